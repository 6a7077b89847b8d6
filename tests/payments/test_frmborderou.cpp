// The payment list window: its lists and town-hall fields, the checks of
// OK and Export, the page answers, the pages as they print, and the grid
// file it saves.

#include "fixturaplata.h"
#include "payments/frmborderou.h"
#include "platform/grid/grid.h"
#include "platform/grid/printers.h"
#include "support/altpcscrie.h"
#include "support/calcreader.h"
#include "platform/grid/raportgrid.h"
#include "platform/grid/sheetrender.h"
#include "platform/sheetfile/sheetfile.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include "support/textintreg.h"
#include <gtest/gtest.h>

using namespace kestrova;
using namespace kestrova::test;

namespace kestrova::test {
// The window on a laptop's screen.
QSize EcranProgram()
{
    return {1366, 768};
}
} // namespace kestrova::test

namespace {

QString ruleaza(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(60000))
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

class FereastraBorderou : public FixturaPlata {
protected:
    void SetUp() override
    {
        FixturaPlata::SetUp();
        setariInMemorie().AppWord = 2;
        m_home = qgetenv("HOME");
        m_path = qgetenv("PATH");
        m_config = qgetenv("XDG_CONFIG_HOME");
        qputenv("HOME", QFile::encodeName(dir.file("home")));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir.file("home/.config")));
        // Only a stand-in LibreOffice is installed.
        const QString f = dir.write("bin/soffice", "#!/bin/sh\n");
        QFile::setPermissions(f, QFile::permissions(f) | QFile::ExeOwner | QFile::ExeUser);
        qputenv("PATH", QFile::encodeName(dir.file("bin")) + ":" + m_path);
    }
    void TearDown() override
    {
        m_fereastra.reset();
        qputenv("HOME", m_home);
        qputenv("PATH", m_path);
        qputenv("XDG_CONFIG_HOME", m_config);
        FixturaPlata::TearDown();
    }

    frmBorderou& deschide()
    {
        m_fereastra = std::make_unique<frmBorderou>();
        m_fereastra->show();
        QApplication::setActiveWindow(m_fereastra.get());
        return *m_fereastra;
    }
    static void alege(frmBorderou& w, int stare, int tip, int ordine0 = -1, int ordine1 = -1)
    {
        w.cboTipRaport->setCurrentIndex(stare);
        w.cboTipAloc->setCurrentIndex(tip);
        w.cboOrd[0]->setCurrentIndex(ordine0);
        w.cboOrd[1]->setCurrentIndex(ordine1);
    }
    QStringList fisiere() const
    {
        return QDir(dir.file("home/Documents")).entryList({"*.xlsx", "*.ods"}, QDir::Files);
    }
    static QStringList texte(const QComboBox* c)
    {
        QStringList t;
        for (int i = 0; i < c->count(); ++i)
            t << c->itemText(i);
        return t;
    }

    std::unique_ptr<frmBorderou> m_fereastra;
    QByteArray m_home, m_path, m_config;
};

} // namespace

TEST_F(FereastraBorderou, OpensWithItsListsUnchosenAndTheTownHallsData)
{
    frmBorderou& w = deschide();
    EXPECT_EQ(w.windowTitle(), "Borderou");
    EXPECT_EQ(texte(w.cboTipRaport),
              (QStringList{"Toate cererile", "In plata", "Suspendate", "Incetate", "Respinse"}));
    EXPECT_EQ(texte(w.cboTipAloc), (QStringList{"Toate alocatiile", "Aloc complementare", "Aloc monoparentale"}));
    for (QComboBox* c : {w.cboOrd[0], w.cboOrd[1]})
        EXPECT_EQ(texte(c), (QStringList{"Ordinea introducerii datelor", "NrCerere", "Nume", "Strada"}));
    for (QComboBox* c : {w.cboTipRaport, w.cboTipAloc, w.cboOrd[0], w.cboOrd[1]}) {
        EXPECT_EQ(c->currentIndex(), -1) << c->objectName().toStdString();
        EXPECT_FALSE(c->isEditable()) << c->objectName().toStdString();
    }
    EXPECT_EQ(w.txtCodFiscal->text(), "4305");
    EXPECT_EQ(w.txtNumeAsSoc->text(), "Maria Ionescu");
    EXPECT_EQ(w.lblAnexa3->text(), "Ordonare 1 dupa:");
    EXPECT_EQ(w.Label1->text(), "Ordonare 2 dupa:");
    EXPECT_EQ(w.Label2->text(), "Cod Fiscal");
    EXPECT_EQ(w.Label3->text(), "Nume As Social");
    EXPECT_EQ(w.cmdExportGrid->text(), "E&xport Grid"); // its letter: Alt+X
    EXPECT_EQ(w.grid->Cols(), 5);
    EXPECT_EQ(w.grid->Rows(), 30);
    EXPECT_TRUE(sui->messages().isEmpty());
    // Widening the window widens the grid; the fields stay where they are.
    const QPoint camp = w.txtCodFiscal->pos();
    const int latime = w.grid->width();
    w.resize(w.width() + 200, w.height());
    QApplication::processEvents();
    EXPECT_EQ(w.grid->width(), latime + 200);
    EXPECT_EQ(w.txtCodFiscal->pos(), camp);
}

TEST_F(FereastraBorderou, WithoutTownHallDataItWarnsAndStillOpens)
{
    BD().exec("DELETE FROM DatePrimarie");
    frmBorderou& w = deschide();
    EXPECT_EQ(sui->messages(), QStringList{"Introduceti mai intai datele primariei si abia apoi continuati!"});
    EXPECT_TRUE(w.txtCodFiscal->text().isEmpty());
    EXPECT_TRUE(w.txtNumeAsSoc->text().isEmpty());
}

TEST_F(FereastraBorderou, OkAndExportBothNeedAStateAndAType)
{
    dosar(1, "Popescu", "Ion", "1800101123456");
    struct Caz {
        const char* buton;
        int stare, tip;
        const char* mesaj;
        const char* focus;
    };
    const Caz cazuri[] = {
        {"cmdOK", -1, -1, "Selectati din lista un tip de raport!", "cboTipRaport"},
        {"cmdOK", -1, 0, "Selectati din lista un tip de raport!", "cboTipRaport"},
        {"cmdOK", 1, -1, "Selectati din lista un tip de alocatie!", "cboTipAloc"},
        {"cmdExport", -1, -1, "Selectati din lista un tip de raport!", "cboTipRaport"},
        {"cmdExport", 1, -1, "Selectati din lista un tip de alocatie!", "cboTipAloc"},
    };
    frmBorderou& w = deschide();
    for (const Caz& c : cazuri) {
        SCOPED_TRACE(std::string(c.buton) + " " + c.mesaj);
        sui->clear();
        alege(w, c.stare, c.tip);
        w.cmdClose->setFocus();
        w.findChild<QPushButton*>(c.buton)->click();
        EXPECT_EQ(sui->messages(), QStringList{c.mesaj});
        ASSERT_TRUE(w.focusWidget());
        EXPECT_EQ(w.focusWidget()->objectName(), c.focus);
        EXPECT_EQ(w.grid->Rows(), 30);
        EXPECT_TRUE(w.grid->text(1, 1).isEmpty());
        EXPECT_TRUE(fisiere().isEmpty());
    }

    // Both chosen, no order: OK builds the list, Export writes the workbook
    // and leaves the grid as it was.
    sui->clear();
    alege(w, 0, 0);
    w.cmdOK->click();
    EXPECT_TRUE(sui->messages().isEmpty());
    EXPECT_EQ(w.grid->text(4, 1), "BORDEROU");
    EXPECT_EQ(w.grid->text(9, 3), "Popescu Ion");
    EXPECT_TRUE(w.grid->AutoRedraw());
    const grid::Sheet inainte = w.grid->sheet();
    w.cmdExport->click();
    EXPECT_EQ(fisiere().size(), 1);
    EXPECT_TRUE(w.grid->sheet() == inainte);
}

TEST_F(FereastraBorderou, ADatabaseFaultIsToldAndTheWindowStays)
{
    dosar(1, "Popescu", "Ion", "1800101123456");
    frmBorderou& w = deschide();
    alege(w, 0, 0);
    BD().exec("ALTER TABLE Cereri RENAME COLUMN Lege416 TO Lege");
    w.cmdOK->click();
    ASSERT_EQ(sui->messages().size(), 1);
    EXPECT_EQ(w.grid->Rows(), 30);
    EXPECT_EQ(w.grid->Cols(), 5);
    EXPECT_TRUE(w.grid->AutoRedraw());
    EXPECT_TRUE(w.isVisible());
}

TEST_F(FereastraBorderou, PrintOnePageReadsTheAnswerAsANumber)
{
    struct Caz {
        std::optional<QString> raspuns; // nothing: Cancel
        int pagina;                     // 0: nothing printed
    };
    // A page number read whole: "2.5" or "3abc" is named, never page 2 or 3.
    const Caz cazuri[] = {{"3", 3}, {"2.5", 0}, {"3.5", 0}, {"3abc", 0}, {"2e1", 0}, {"", 0}, {"abc", 0}, {std::nullopt, 0}};
    frmBorderou& w = deschide();
    QList<int> tiparite;
    w.tiparire().tipareste = [&](int pagina) {
        tiparite.append(pagina);
        return true;
    };
    for (const Caz& c : cazuri) {
        SCOPED_TRACE(c.raspuns.value_or("<Renunt>").toStdString());
        tiparite.clear();
        sui->clear();
        w.grid->PageSetup() = grid::PageSettings{};
        w.grid->PageSetup().PaperSize = grid::PaperA3;
        if (c.raspuns)
            sui->text(*c.raspuns);
        else
            sui->cancelText();
        w.cmdPrintPage->click();
        // An empty QList of numbers is checked by isEmpty(): Qt 6.4's operator== hands memcmp the null data of
        // a list that never held anything (UBSan's "null pointer passed as argument").
        if (c.pagina)
            EXPECT_EQ(tiparite, QList<int>{c.pagina});
        else
            EXPECT_TRUE(tiparite.isEmpty()) << testing::PrintToString(tiparite);
        const bool numit = c.raspuns && !c.raspuns->trimmed().isEmpty() && !c.pagina;
        ASSERT_EQ(sui->shown().size(), numit ? 2 : 1);
        EXPECT_EQ(sui->messages().size(), numit ? 1 : 0);
        EXPECT_EQ(sui->shown()[0].text, "Introduceti nr paginii pe care doriti sa o tipariti");
        EXPECT_EQ(sui->shown()[0].title, "?");
        // The page is set up (A4 landscape, fixed margins) only when something prints.
        const grid::PageSettings& p = w.grid->PageSetup();
        EXPECT_EQ(p.PaperSize, c.pagina ? grid::PaperA4 : grid::PaperA3);
        if (c.pagina) {
            EXPECT_EQ(p.Orientation, grid::Landscape);
            EXPECT_EQ(p.LeftMargin, 1.4);
            EXPECT_EQ(p.RightMargin, 0.5);
            EXPECT_EQ(p.TopMargin, 0.5);
            EXPECT_EQ(p.BottomMargin, 1.0);
        }
    }
    // Print all: No prints nothing, Yes the whole grid.
    tiparite.clear();
    sui->clear();
    sui->answer(Answer::No).answer(Answer::Yes);
    w.cmdPrint->click();
    w.cmdPrint->click();
    EXPECT_EQ(tiparite, QList<int>{0});
    EXPECT_EQ(sui->messages(), (QStringList{"Doriti sa tipariti toate paginile?", "Doriti sa tipariti toate paginile?"}));
}

TEST_F(FereastraBorderou, PagesPrintWholeRowsWithTheFooterOnTheLast)
{
    Tranzactie tr(BD());
    for (qint64 id = 1; id <= 60; ++id) {
        familie(id, "Floresti", "Lunga", QString::number(id));
        persoana(id, QStringLiteral("Titular%1").arg(id, 2, 10, QLatin1Char('0')), "Ion", "1800101123456");
        Cerere c;
        c.id = id;
        c.cuantum = 100;
        cerere(c);
    }
    tr.commit();
    frmBorderou& w = deschide();
    alege(w, 0, 0, 2, 0);
    w.cmdOK->click();
    const QString pdf = dir.file("pagini.pdf");
    w.tiparire().tipareste = [&](int pagina) { return w.grid->ExportPdf(pdf, pagina ? pagina : 1, pagina); };
    sui->answer(Answer::Yes);
    w.cmdPrint->click();
    ASSERT_TRUE(QFile::exists(pdf));
    const QString info = ruleaza("pdfinfo", {pdf});
    int pagini = 0;
    for (const QString& rand : info.split('\n'))
        if (rand.startsWith("Pages:"))
            pagini = rand.mid(6).trimmed().toInt();
    ASSERT_GT(pagini, 1);
    // A4 landscape: 842 by 595 points.
    EXPECT_TRUE(info.contains(QRegularExpression("Page size:\\s+84[12](\\.\\d+)? x 595"))) << info.toStdString();

    // Every record on exactly one page, in order; the total and the social
    // worker on the last.
    QStringList tot;
    for (int p = 1; p <= pagini; ++p)
        tot << ruleaza("pdftotext", {"-f", QString::number(p), "-l", QString::number(p), pdf, "-"});
    const QString toate = tot.join('\f');
    qsizetype inainte = -1;
    for (int id = 1; id <= 60; ++id) {
        const QString nume = QStringLiteral("Titular%1").arg(id, 2, 10, QLatin1Char('0'));
        EXPECT_EQ(toate.count(nume), 1) << nume.toStdString();
        const qsizetype unde = toate.indexOf(nume);
        EXPECT_GT(unde, inainte) << nume.toStdString();
        inainte = unde;
    }
    EXPECT_TRUE(tot.first().contains("BORDEROU"));
    EXPECT_TRUE(tot.last().contains("TOTAL GENERAL"));
    EXPECT_TRUE(tot.last().contains("6000,00"));
    EXPECT_TRUE(tot.last().contains("Maria Ionescu"));

    // One page alone: page 2 is the second page of the whole.
    QFile::remove(pdf);
    sui->text("2");
    w.cmdPrintPage->click();
    EXPECT_EQ(ruleaza("pdftotext", {pdf, "-"}).trimmed(), tot[1].trimmed());
}

TEST_F(FereastraBorderou, ExportGridSavesWhereTheClerkChooses)
{
    frmBorderou& w = deschide();
    const QString documente = sheetfile::FolderDocumente();
    ASSERT_FALSE(documente.isEmpty());
    const QString cale = dir.file("ales.cel");

    // Before any OK the empty grid is saved; a second save replaces it.
    sui->text(cale);
    w.cmdExportGrid->click();
    ASSERT_EQ(sui->shown().size(), 1);
    EXPECT_EQ(sui->shown()[0].kind, ScriptedUi::Kind::SaveFile);
    EXPECT_EQ(sui->shown()[0].arguments.value(0), QDir(documente).filePath("BorderouASF.cel"));
    grid::Sheet citit;
    ASSERT_TRUE(citit.OpenFile(cale)) << citit.LastError().toStdString();
    EXPECT_EQ(citit.Rows(), 30);

    dosar(1, "Popescu", "Ion", "1800101123456");
    alege(w, 0, 0);
    w.cmdOK->click();
    sui->text(cale);
    w.cmdExportGrid->click();
    ASSERT_TRUE(citit.OpenFile(cale));
    EXPECT_EQ(citit.text(9, 3), "Popescu Ion");
    EXPECT_EQ(citit.Rows(), w.grid->Rows());

    // Cancel saves nothing; a folder that is not there is told with the path.
    sui->clear();
    sui->cancelText();
    w.cmdExportGrid->click();
    EXPECT_TRUE(sui->messages().isEmpty());
    const QString gresit = dir.file("lipsa/BorderouASF.cel");
    sui->text(gresit);
    w.cmdExportGrid->click();
    ASSERT_EQ(sui->messages().size(), 1);
    EXPECT_TRUE(sui->messages()[0].startsWith("Fisierul " + QDir::toNativeSeparators(gresit) + " nu a putut fi scris:\n"))
        << sui->messages()[0].toStdString();
    EXPECT_GT(sui->messages()[0].size(), QString("Fisierul " + gresit + " nu a putut fi scris:\n").size());
    EXPECT_FALSE(QFile::exists(gresit));
}

TEST_F(FereastraBorderou, TheSocialWorkerUnderTheListComesFromTheTable)
{
    dosar(1, "Popescu", "Ion", "1800101123456");
    frmBorderou& w = deschide();
    w.txtNumeAsSoc->setText("Altcineva");
    alege(w, 0, 0);
    w.cmdOK->click();
    EXPECT_EQ(w.grid->text(12, 7), "Maria Ionescu");
}

TEST_F(FereastraBorderou, TheFiscalCodeCheckReadsTheWindowsField)
{
    frmBorderou& w = deschide();
    EXPECT_TRUE(w.VerificaCodFiscal());
    w.txtCodFiscal->setText("RO");
    w.cmdClose->setFocus();
    EXPECT_FALSE(w.VerificaCodFiscal());
    EXPECT_EQ(sui->messages(), QStringList{"Introduceti codul fiscal!"});
    EXPECT_EQ(w.focusWidget(), w.txtCodFiscal);
}

// At its opening size the window shows the list's last column, the amounts,
// whole: in the default fonts and with the application's and the grid's
// fonts bold.
TEST_F(FereastraBorderou, TheAmountsColumnShowsWholeAtTheOpeningSize)
{
    familie(1, "Floresti", "Lunga", "1");
    persoana(1, "Constantinescu-Dumitrescu", "Ana-Maria", "2880520270034");
    Cerere c;
    c.id = 1;
    c.cuantum = 1676;
    cerere(c);
    for (const bool bold : {false, true}) {
        SCOPED_TRACE(bold ? "bold" : "normal");
        std::optional<FontAplicatieBold> gros;
        if (bold)
            gros.emplace();
        setariInMemorie().FontB[0] = bold ? 255 : 0;
        frmBorderou& w = deschide();
        alege(w, 0, 0, 2, 0);
        w.cmdOK->click();
        QCoreApplication::processEvents();
        int rand = -1;
        for (int r = 1; r < w.grid->Rows() && rand < 0; ++r)
            if (w.grid->text(r, 9).contains("1676"))
                rand = r;
        ASSERT_GE(rand, 0);
        w.grid->horizontalScrollBar()->setValue(0);
        const QRect celula = w.grid->CellRect(rand, 9);
        ASSERT_FALSE(celula.isEmpty());
        EXPECT_LE(celula.right(), w.grid->viewport()->width() - 1);
        const QFontMetrics fm(grid::paintFont(w.grid->cellFont(rand, 9), 96));
        EXPECT_LE(fm.horizontalAdvance(w.grid->text(rand, 9)), celula.width()) << w.grid->text(rand, 9).toStdString();
        EXPECT_TRUE(w.screen()->availableGeometry().contains(w.frameGeometry()));
    }
}

// Another PC deletes or changes an application after the list was laid
// out: the export and the print use the rows the grid shows, and ask first,
// naming each such application out of the list's count; "Nu" writes
// nothing, "Da" the rows as laid out. Nothing changed: no question.
TEST_F(FereastraBorderou, PrintAndExportAskAboutApplicationsChangedElsewhere)
{
    dosar(1, "Popescu", "Ion", "1800101123456");
    dosar(5, "Lazar", "Carmen", "2800101123457");
    dosar(7, "Marin", "Ana", "2800101123458");
    ASSERT_TRUE(SetCurrentPrinter(FisierPdf()));
    struct Caz {
        const char* nume;
        const char* sql;
        int cereri;       // the list's applications
        const char* spus; // the question's line; empty: none
    };
    const Caz cazuri[] = {
        {"nothing changed", "", 3, ""},
        {"an application deleted", "DELETE FROM Cereri WHERE CerereID = 5", 3, "(Lazar Carmen) a fost stearsa"},
        {"an application changed", "UPDATE Cereri SET Versiune = IFNULL(Versiune, 0) + 1 WHERE CerereID = 7", 2,
         "(Marin Ana) a fost modificata"},
    };
    frmBorderou& w = deschide();
    alege(w, 0, 0);
    for (const Caz& c : cazuri) {
        SCOPED_TRACE(c.nume);
        sui->clear();
        w.cmdOK->click();
        ASSERT_TRUE(sui->messages().isEmpty()) << sui->messages().join('\n').toStdString();
        const QString numeRand = c.cereri == 3 ? QStringLiteral("Lazar Carmen") : QStringLiteral("Marin Ana");
        if (*c.sql)
            test::ScrieAltPC(QString::fromLatin1(c.sql));
        const QString pdf = dir.file(QStringLiteral("%1.pdf").arg(QString::fromLatin1(c.nume).replace(u' ', u'_')));
        const qsizetype scrise = fisiere().size();
        if (!*c.spus) {
            w.cmdExport->click();
            EXPECT_EQ(fisiere().size(), scrise + 1);
            sui->answer(Answer::Yes).text(pdf);
            w.cmdPrint->click();
            EXPECT_TRUE(QFile::exists(pdf));
            EXPECT_TRUE(sui->allRepliesUsed());
            continue;
        }
        const QString intrebare = QStringLiteral("Lista afisata are %1 cereri; pe alt calculator").arg(c.cereri);
        // Export: "Nu" writes nothing; "Da" the workbook.
        sui->answer(Answer::No);
        w.cmdExport->click();
        EXPECT_EQ(fisiere().size(), scrise);
        ASSERT_FALSE(sui->messages().isEmpty());
        EXPECT_TRUE(sui->messages().last().startsWith(intrebare)) << sui->messages().last().toStdString();
        EXPECT_TRUE(sui->messages().last().contains(QString::fromUtf8(c.spus)));
        sui->answer(Answer::Yes);
        w.cmdExport->click();
        EXPECT_EQ(fisiere().size(), scrise + 1);
        // The grid file: "Nu" writes none.
        const QString cel = dir.file(QStringLiteral("%1.cel").arg(c.cereri));
        sui->text(cel).answer(Answer::No);
        w.cmdExportGrid->click();
        EXPECT_FALSE(QFile::exists(cel));
        EXPECT_TRUE(sui->messages().last().contains(QString::fromUtf8(c.spus)));
        // Print: "Nu" writes no PDF; "Da" one with the rows the grid shows.
        sui->answer(Answer::Yes).text(pdf).answer(Answer::No);
        w.cmdPrint->click();
        EXPECT_FALSE(QFile::exists(pdf));
        EXPECT_TRUE(sui->messages().last().contains(QString::fromUtf8(c.spus)));
        sui->answer(Answer::Yes).text(pdf).answer(Answer::Yes);
        w.cmdPrint->click();
        EXPECT_TRUE(sui->allRepliesUsed());
        ASSERT_TRUE(QFile::exists(pdf));
        EXPECT_TRUE(pdfText(pdf).simplified().contains(numeRand));
    }
}

// Every table the payment list prints from is in the check before its
// print, its workbook and its grid file: another PC saves a value of an
// application shown as its windows save it (the application, its family,
// its holder, its account: the value and a new mark for every application
// that holds it; the town hall's data of the heading: the value alone): the
// question names it, "Nu" writes nothing. The same change made through this
// PC's own connection, or a town-hall field the list does not print, asks
// nothing.
TEST_F(FereastraBorderou, EveryTableTheListPrintsIsInTheCheckBeforeItsPrintAndExport)
{
    dosar(1, "Popescu", "Ion", "1800101123456");
    dosar(7, "Marin", "Ana", "2800101123458");
    ASSERT_TRUE(SetCurrentPrinter(FisierPdf()));
    const QString marcaCererii = QStringLiteral("UPDATE Cereri SET Versiune = random() WHERE CerereID = 7");
    struct Tabela {
        const char* nume;
        QStringList sql;  // on application 7, its family 7 and its holder 7
        const char* spus; // the question's line; empty: no question
    };
    const Tabela tabele[] = {
        {"the application", {"UPDATE Cereri SET Cuantum = Cuantum + 1, NrCopii = 3 WHERE CerereID = 7", marcaCererii},
         "- cererea nr. 7 (Marin Ana) a fost modificata"},
        {"its family",
         {"UPDATE Familii SET Strada = 'Alta' WHERE FamilieID = 7",
          "UPDATE Cereri SET Versiune = random() WHERE FamilieID = 7"},
         "- cererea nr. 7 (Marin Ana) a fost modificata"},
        {"its holder",
         {"UPDATE Membrii SET CNP = '2800101123459' WHERE MembruID = 7",
          "UPDATE Cereri SET Versiune = random() WHERE MembruID1 = 7 OR CerereID IN "
          "(SELECT CerereID FROM CereriMembrii WHERE MembruID = 7)"},
         "- cererea nr. 7 (Marin Ana) a fost modificata"},
        {"its account", {"UPDATE Cereri SET Cont = 'RO49AAAA1B31007593840000', Banca = 'BT' WHERE CerereID = 7",
                         marcaCererii},
         "- cererea nr. 7 (Marin Ana) a fost modificata"},
        {"the town hall's data of the heading", {"UPDATE DatePrimarie SET Judet = Judet || 'x'"},
         "- datele primariei au fost modificate (judetul)"},
        {"the town hall's social worker", {"UPDATE DatePrimarie SET AsSocial = AsSocial || 'x'"},
         "- datele primariei au fost modificate (asistentul social)"},
        {"a town-hall field the list does not print", {"UPDATE DatePrimarie SET Email = 'x@y.ro'"}, ""},
    };
    frmBorderou& w = deschide();
    alege(w, 0, 0);
    int n = 0;
    for (const Tabela& t : tabele) {
        SCOPED_TRACE(t.nume);
        sui->clear();
        w.cmdOK->click();
        ASSERT_TRUE(sui->messages().isEmpty()) << sui->messages().join('\n').toStdString();
        const QString pdf = dir.file(QStringLiteral("tabel%1.pdf").arg(++n));
        // This PC's own change: nothing asked.
        for (const QString& s : t.sql)
            BD().exec(s);
        const qsizetype scrise = fisiere().size();
        sui->answer(Answer::Yes).text(pdf);
        w.cmdPrint->click();
        EXPECT_TRUE(sui->allRepliesUsed());
        EXPECT_TRUE(QFile::remove(pdf));
        w.cmdExport->click();
        EXPECT_EQ(fisiere().size(), scrise + 1);

        for (const QString& s : t.sql)
            test::ScrieAltPC(s);
        sui->clear();
        if (!*t.spus) {
            sui->answer(Answer::Yes).text(pdf);
            w.cmdPrint->click();
            EXPECT_TRUE(sui->allRepliesUsed());
            EXPECT_TRUE(QFile::exists(pdf));
            for (const QString& m : sui->messages())
                EXPECT_FALSE(m.contains("pe alt calculator")) << m.toStdString();
            continue;
        }
        // Export, grid file and print: "Nu" writes nothing, each naming it.
        sui->answer(Answer::No);
        w.cmdExport->click();
        EXPECT_EQ(fisiere().size(), scrise + 1);
        ASSERT_FALSE(sui->messages().isEmpty());
        EXPECT_TRUE(sui->messages().last().startsWith("Lista afisata are 2 cereri; pe alt calculator"))
            << sui->messages().last().toStdString();
        EXPECT_TRUE(sui->messages().last().contains(QString::fromUtf8(t.spus))) << sui->messages().last().toStdString();
        const QString cel = dir.file(QStringLiteral("tabel%1.cel").arg(n));
        sui->text(cel).answer(Answer::No);
        w.cmdExportGrid->click();
        EXPECT_FALSE(QFile::exists(cel));
        EXPECT_TRUE(sui->messages().last().contains(QString::fromUtf8(t.spus)));
        sui->answer(Answer::Yes).text(pdf).answer(Answer::No);
        w.cmdPrint->click();
        EXPECT_FALSE(QFile::exists(pdf));
        EXPECT_TRUE(sui->messages().last().contains(QString::fromUtf8(t.spus)));
        EXPECT_TRUE(sui->allRepliesUsed());
    }
}

// Each list of the window opened by Alt+Down with no row chosen shows its
// first row highlighted; Down then Enter takes the second, Enter alone the
// first.
TEST_F(FereastraBorderou, AListOpenedByTheKeysStartsOnItsFirstRow)
{
    frmBorderou& w = deschide();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    for (QComboBox* c : {w.cboTipRaport, w.cboTipAloc, w.cboOrd[0], w.cboOrd[1]}) {
        for (const bool jos : {false, true}) {
            SCOPED_TRACE(c->objectName().toStdString() + (jos ? ", Down" : ", Enter"));
            c->setCurrentIndex(-1);
            c->setFocus();
            ASSERT_TRUE(QTest::qWaitFor([&] { return c->hasFocus(); }, 5000));
            QTest::keyClick(c, Qt::Key_Down, Qt::AltModifier);
            ASSERT_TRUE(QTest::qWaitFor([&] { return c->view()->isVisible(); }, 5000));
            EXPECT_EQ(c->view()->currentIndex().row(), 0);
            EXPECT_TRUE(c->view()->selectionModel()->isSelected(c->view()->currentIndex()));
            if (jos)
                QTest::keyClick(c->view(), Qt::Key_Down);
            QTest::keyClick(c->view(), Qt::Key_Return);
            ASSERT_TRUE(QTest::qWaitFor([&] { return !c->view()->isVisible(); }, 5000));
            EXPECT_EQ(c->currentIndex(), jos ? 1 : 0);
        }
    }
}
