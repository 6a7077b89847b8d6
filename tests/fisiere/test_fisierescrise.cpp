// Every writer of the program on a disk that is full and on one that can
// only be read: the write is refused and said in Romanian (never "salvat"),
// and the folder is left as it was: an older file of the name whole, no file
// where there was none, no temporary file.

#include "decisions/deschidedocument.h"
#include "platform/db/database.h"
#include "platform/db/fisiere.h"
#include "platform/grid/grid.h"
#include "platform/grid/printers.h"
#include "platform/ini/fileinihelper.h"
#include "platform/ini/scriereintreaga.h"
#include "platform/sheetfile/sheetfile.h"
#include "printforms/formularfixture.h"
#include "printforms/frmprint.h"
#include "printforms/frmprintm.h"
#include "support/discdetest.h"
#include "support/textromana.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <functional>
#include <gtest/gtest.h>
#include <iostream>

using namespace kestrova;

namespace {

// A file that cannot be opened reads as "(lipsa)", so a missing file is told apart from an empty
// one.
QByteArray continut(const QString& cale)
{
    QFile f(cale);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(lipsa)");
}

// Name and bytes of every file of the folder, hidden ones too.
QStringList fisiere(const QString& folder)
{
    QStringList r;
    const QDir d(folder);
    // Sorted by name, so that two listings of an unchanged folder are equal as lists. Hidden and
    // system files count because a leftover temporary file may be one.
    for (const QString& n : d.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name))
        r << n + QStringLiteral(" ") + QString::number(qHash(continut(d.filePath(n))));
    return r;
}

// A sheet with text in rows 1 to randuri and columns 1 to 3. Row 0 and column 0 stay without text,
// hence the one extra row and the fourth column: foaie(200) has 201 rows and 600 filled cells.
grid::Sheet foaie(int randuri)
{
    grid::Sheet s;
    s.SetCols(4);
    s.SetRows(randuri + 1);
    for (int r = 1; r <= randuri; ++r)
        for (int c = 1; c <= 3; ++c)
            s.Cell(r, c).SetText(QStringLiteral("Rand %1 coloana %2").arg(r).arg(c));
    return s;
}

// Holds the one list of writers that both tests go through, each wrapped to the same form: a path
// in, success or failure out, and the message the clerk would read. A new writer added to the list
// is thus tried on the full disk, on the read-only one and on one with room.
class FisiereScrise : public test::FormularFixture {
protected:
    // One writer: writes `cale` and says whether it wrote. `mesaj` gets what
    // the clerk reads of a failure, where the writer tells one.
    struct Scriitor {
        const char* nume;
        QString fisier; // the name written in the folder
        std::function<bool(const QString& cale, QString* mesaj)> scrie;
        bool areVechi = true; // an older file of the name may be there (false: the target must be new)
        bool spune = true;    // the writer itself tells the failure
    };

    // Built anew at each call. The lambdas keep copies of the local helpers, which are gone once
    // this returns, but they also hold the fixture's this, so the list may not outlive the test.
    std::vector<Scriitor> scriitori()
    {
        // Takes the recorded messages and empties the record, so that one writer's words are not
        // read as the next one's.
        const auto mesajeUi = [this](QString* mesaj) {
            *mesaj = sui->messages().join(QStringLiteral("\n"));
            sui->clear();
        };
        // A form window's pages, all of them, to the PDF file named in the save dialog.
        const auto inPdf = [=, this](FereastraFormular& f, const QString& cale, QString* mesaj) {
            // Choosing the PDF entry among the printers makes Tipareste write a file. It then asks
            // for a name, so the path has to be waiting as the dialog's answer before the call.
            f.cboPrinters->setCurrentIndex(f.cboPrinters->findText(FisierPdf()));
            sui->clear();
            sui->text(cale);
            const bool ok = f.Tipareste(AlegerePagini::Toate);
            mesajeUi(mesaj);
            return ok;
        };
        // For writers that return a RezultatScriere: a failure is worded by MesajNescris, and a
        // success leaves the message as it was.
        const auto dinRezultat = [](const RezultatScriere& r, const QString& cale, QString* mesaj) {
            if (!r)
                *mesaj = MesajNescris(cale, r);
            return r.ok;
        };
        return {
            {"form window: Formular cerere (Anexa 1), all pages to a PDF", QStringLiteral("cerere.pdf"),
             [=](const QString& cale, QString* mesaj) {
                 // The second argument is application 1, which both tests store with
                 // cerereCompleta(1, 11); the blank forms below pass 0 instead.
                 frmPrint f(1, 1);
                 return inPdf(f, cale, mesaj);
             }},
            {"form window: blank inquiry to a PDF", QStringLiteral("ancheta.pdf"),
             [=](const QString& cale, QString* mesaj) {
                 frmPrint f(4, 0);
                 return inPdf(f, cale, mesaj);
             }},
            {"form window: blank Anexa 1a to a PDF", QStringLiteral("anexa1a.pdf"),
             [=](const QString& cale, QString* mesaj) {
                 frmPrintM f(3, 0);
                 return inPdf(f, cale, mesaj);
             }},
            {"report grid: Fisier PDF...", QStringLiteral("raport.pdf"),
             [=, this](const QString& cale, QString* mesaj) {
                 Grid g;
                 // Assigns only the sheet part of the Grid, which fills its cells and leaves the
                 // rest of the object alone.
                 static_cast<grid::Sheet&>(g) = foaie(200);
                 sui->clear();
                 sui->text(cale);
                 const bool ok = g.SavePdf();
                 mesajeUi(mesaj);
                 return ok;
             }},
            {"grid file (.cel) of the payment list", QStringLiteral("borderou.cel"),
             [=](const QString& cale, QString* mesaj) {
                 const grid::Sheet s = foaie(200);
                 // SaveFile answers only yes or no; the reason is fetched from LastError and
                 // worded the way the program tells other failed writes.
                 const bool ok = s.SaveFile(cale);
                 if (!ok)
                     *mesaj = MesajNescris(cale, RezultatScriere::Esuat(s.LastError()));
                 return ok;
             }},
            {"workbook .xlsx", QStringLiteral("lista.xlsx"),
             [=](const QString& cale, QString* mesaj) {
                 return dinRezultat(sheetfile::Scrie(foaie(200), cale, sheetfile::Format::Xlsx), cale, mesaj);
             }},
            {"workbook .ods", QStringLiteral("lista.ods"),
             [=](const QString& cale, QString* mesaj) {
                 return dinRezultat(sheetfile::Scrie(foaie(200), cale, sheetfile::Format::Ods), cale, mesaj);
             }},
            {"RTF document (decisions, sheets, declarations)", QStringLiteral("dispozitie.rtf"),
             [=, this](const QString& cale, QString* mesaj) {
                 sui->clear();
                 const bool ok = ScrieDocument(cale, QByteArray(20000, 'x'));
                 mesajeUi(mesaj);
                 // A document held open is not what failed.
                 EXPECT_FALSE(mesaj->contains(QStringLiteral("Inchideti documentul"))) << mesaj->toStdString();
                 return ok;
             }},
            {"settings file", QStringLiteral("setari105.ini"),
             [](const QString& cale, QString* mesaj) {
                 QString motiv;
                 // WriteIni returns a number, where 0 means not written; the reason comes back
                 // through motiv.
                 const bool ok = FileIniHelper().WriteIni(cale, QStringLiteral("Generale"), QStringLiteral("CaleBD"),
                                                          QString(20000, u'x'), &motiv)
                                 != 0;
                 if (!ok)
                     *mesaj = MesajNescris(cale, RezultatScriere::Esuat(motiv));
                 return ok;
             }},
            {"web form's data file", QStringLiteral("date.js"),
             [](const QString& cale, QString* mesaj) {
                 QString motiv;
                 const bool ok = writeAnsiFile(cale, QString(20000, u'x'), &motiv);
                 if (!ok) // as the web form's build tells it
                     *mesaj = MesajNescris(cale, RezultatScriere::Esuat(motiv));
                 return ok;
             }},
            {"import's private copy of a register", QStringLiteral("Kestrova105.mdb"),
             [](const QString& cale, QString* mesaj) {
                 try {
                     // This writer reports failure by throwing, so the exception is turned into
                     // false and its description serves as the message. Its target must be new, so
                     // the entry ends with areVechi false and no older file is laid down for it.
                     copyDatabaseFile(BD().file(), cale);
                     return true;
                 } catch (const DbError& e) {
                     *mesaj = e.description();
                     return false;
                 }
             },
             false},
            {"a template copied beside the database", QStringLiteral("acte.txt"),
             [=, this](const QString& cale, QString* mesaj) {
                 // The source is written outside the disc folder, so only the copy meets the full
                 // or read-only disk.
                 const QString sursa = dir.write(QStringLiteral("sursa.txt"), QByteArray(20000, 'x'));
                 return dinRezultat(CopiazaFisier(sursa, cale), cale, mesaj);
             }},
        };
    }
};

} // namespace

TEST_F(FisiereScrise, EveryWriterRefusesAFullOrReadOnlyDiskAndKeepsTheOlderFile)
{
    cerereCompleta(1, 11);
    membru(1, 11, 1);
    struct Disc {
        const char* nume;
        bool plin;
        QString cauza; // what the message names
    };
    // plin chooses how the disc is prepared, and cauza is the text that a writer's message must
    // hold for it: a full disk may not be told as a read-only one, nor the other way round.
    const Disc discuri[] = {
        {"a full disk", true, QStringLiteral("Discul este plin.")},
        {"a disk that can only be read", false, QStringLiteral("poate fi doar citit")},
    };
    // Counts the finished pairs of writer and disk, for the check at the end.
    int incercate = 0;
    for (const Scriitor& s : scriitori()) {
        for (const Disc& d : discuri) {
            SCOPED_TRACE(std::string(s.nume) + ", " + d.nume);
            // Each pair gets a new disc at the same path; the previous one is gone at the end of
            // its pass.
            test::DiscDeTest disc(dir.file(QStringLiteral("disc")));
            // Where such a disc cannot be made, the whole test is skipped with the reason, not
            // just this pair.
            if (!disc.ok()) {
                std::cout << "skipped: " << disc.motiv().toStdString() << '\n';
                GTEST_SKIP() << disc.motiv().toStdString();
            }
            const QString cale = QDir(disc.cale()).filePath(s.fisier);
            if (s.areVechi) {
                // Written before the disc is filled or locked, as it could not be afterwards. The
                // block ends the QFile's life, which closes it and puts its bytes on the disc.
                QFile vechi(cale);
                ASSERT_TRUE(vechi.open(QIODevice::WriteOnly));
                vechi.write("fisierul mai vechi");
            }
            ASSERT_TRUE(d.plin ? disc.Umple() : disc.DoarCitire(true));
            // Taken after the disc is prepared, so whatever the filling put in the folder belongs
            // to the state that must be kept.
            const QStringList inainte = fisiere(disc.cale());

            QString mesaj;
            EXPECT_FALSE(s.scrie(cale, &mesaj));
            // Names and content hashes together: a new file, a leftover temporary one, a missing
            // one or changed bytes each make the lists differ.
            EXPECT_EQ(fisiere(disc.cale()), inainte);
            if (s.areVechi) {
                // Not a repeat of the list: a file that could not be read before or after would
                // give "(lipsa)" both times and compare equal there.
                EXPECT_EQ(continut(cale), QByteArray("fisierul mai vechi"));
            }
            if (s.spune) {
                EXPECT_TRUE(mesaj.contains(d.cauza)) << mesaj.toStdString();
                EXPECT_FALSE(mesaj.contains(QStringLiteral("salvat"), Qt::CaseInsensitive)) << mesaj.toStdString();
                // Romanian words alone; what stayed as it was and what to do.
                EXPECT_EQ(test::MotivNeromanesc(mesaj), QString()) << mesaj.toStdString();
                // Only where an older file was laid down can the message say that it stayed as it
                // was.
                if (s.areVechi) {
                    EXPECT_TRUE(mesaj.contains(QStringLiteral("Fisierul mai vechi cu acest nume a ramas cum era.")))
                        << mesaj.toStdString();
                    EXPECT_TRUE(mesaj.contains(QStringLiteral("incercati din nou"))) << mesaj.toStdString();
                }
            }
            ++incercate;
            // Writing is allowed again before disc is destroyed at the end of the pass, so that
            // its files can be removed.
            if (!d.plin)
                disc.DoarCitire(false);
        }
    }
    // Shows that no pair was passed over: with the 12 writers of the list, 24 are expected.
    EXPECT_EQ(incercate, 2 * int(scriitori().size()));
}

// The same writers on a disk with room: the file is written, a PDF is whole
// and its confirmation names the file.
TEST_F(FisiereScrise, WithRoomEveryWriterWritesItsFile)
{
    cerereCompleta(1, 11);
    membru(1, 11, 1);
    for (const Scriitor& s : scriitori()) {
        SCOPED_TRACE(s.nume);
        // A folder of its own for each writer, so the listing below must hold exactly one name; a
        // temporary file left after a successful write fails it.
        test::TempFolder folder;
        const QString cale = folder.file(s.fisier);
        QString mesaj;
        EXPECT_TRUE(s.scrie(cale, &mesaj)) << mesaj.toStdString();
        EXPECT_TRUE(QFileInfo(cale).size() > 0);
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{s.fisier});
        if (cale.endsWith(QStringLiteral(".pdf"))) {
            // VerificaPdf gives back what is wrong with the file, so an empty string means that
            // the PDF is whole.
            EXPECT_EQ(VerificaPdf(cale), QString());
            // The message shows the path with the platform's own separators, so the expected text
            // is converted in the same way.
            EXPECT_TRUE(mesaj.contains(QStringLiteral(" in fisierul PDF:\n") + QDir::toNativeSeparators(cale)))
                << mesaj.toStdString();
        }
    }
}
