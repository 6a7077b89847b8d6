/*
 * Drives the frmRapoarte2 window through its own controls and public methods and checks what
 * reaches the grid, the disk and the printed pages. SetUp gives each test a working month,
 * town-hall data, a copy of the report template and a private home directory, so nothing depends
 * on the user's own files. Replies to dialogs are queued in sui before the click that opens them,
 * and the messages shown are read back from it afterwards. Printed output is checked as text
 * extracted from a PDF.
 */
#include "core/globals.h"
#include "payments/frmrapoarte2.h"
#include "platform/grid/grid.h"
#include "platform/grid/printers.h"
#include "platform/grid/raportgrid.h"
#include "reports/fereastrarapoarte.h"
#include "support/altpcscrie.h"
#include "support/registru.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace kestrova;

namespace {

// Runs the external pdftotext tool and waits for it, with "-" sending the text to standard output.
// If the tool is missing or takes over 30 seconds, the fixed text returned holds none of the
// strings the tests look for, so their content checks fail instead of hanging. The tool ends each
// page with a form feed, which the tests count as pages.
QString pdftotext(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    if (!p.waitForFinished(30000))
        return QStringLiteral("(pdftotext nu a raspuns)");
    return QString::fromUtf8(p.readAllStandardOutput());
}

class FereastraRapoarte2 : public test::Registru {
protected:
    void SetUp() override
    {
        test::Registru::SetUp();
        setariInMemorie().FontSize[0] = 10;
        setariInMemorie().HeightRowRaport = 36;
        setariInMemorie().AppWord = 1;
        // March 2014 shows in the expected texts ("Luna Martie anul 2014") and is the year against
        // which a child's age of 7 is reckoned.
        lunaActivaInMemorie().Luna = 3;
        lunaActivaInMemorie().An = 2014;
        // Without this row the constructor warns, and tests expecting an empty message list would
        // fail. Street and number come back in the template as "str. Unirii, nr. 7".
        BD().exec("INSERT INTO DatePrimarie (Denumire, Localitate, Judet, Str, Nr, AsSocial, Primar) "
                  "VALUES ('Primaria Vadeni', 'Vadeni', 'Braila', 'Unirii', '7', 'Maria Ionescu', 'Ion Pop')");
        QDir().mkpath(dir.file("Rapoarte"));
        // A copy, because one test deletes the template to see the error; the shared test data
        // must survive that.
        QFile::copy(QDir(test::dataDir()).filePath("Rapoarte/Anexa3.xml"), dir.file("Rapoarte/Anexa3.xml"));
        // The old values are saved before the override. With HOME inside the temporary directory,
        // exported workbooks land where fisiere() looks for them.
        m_home = qgetenv("HOME");
        m_config = qgetenv("XDG_CONFIG_HOME");
        qputenv("HOME", QFile::encodeName(dir.file("home")));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir.file("home/.config")));
    }
    void TearDown() override
    {
        qputenv("HOME", m_home);
        qputenv("XDG_CONFIG_HOME", m_config);
        test::Registru::TearDown();
    }
    // Sets the index and then calls the handler by hand, so the handler runs even when the index
    // was already tip.
    static void alege(frmRapoarte2& w, int tip)
    {
        w.cboTipRaport->setCurrentIndex(tip);
        w.cboTipRaport_Click();
    }
    QStringList fisiere() const
    {
        return QDir(dir.file("home/Documents")).entryList({"*.xlsx", "*.ods"}, QDir::Files);
    }
    // Applications with a holder each, enough for several printed pages.
    static void cereri(int n)
    {
        // A single transaction around all the inserts keeps 150 of them quick. The number is
        // padded to three digits (Nume001, Nume150), so alphabetical and numeric order agree.
        Tranzactie t(BD());
        for (int i = 1; i <= n; ++i)
            dosar(i, QStringLiteral("Nume%1").arg(i, 3, 10, QChar(u'0')), "P", "1800101123456");
        t.commit();
    }
    QByteArray m_home, m_config;
};

} // namespace

TEST_F(FereastraRapoarte2, OpensWithItsListsAndOptions)
{
    frmRapoarte2 w;
    EXPECT_EQ(w.windowTitle(), "Rapoarte");
    EXPECT_EQ(w.cboTipRaport->count(), 18);
    EXPECT_EQ(w.cboTipRaport->itemText(8), "Lista copii care implinesc 7 ani in anul curent");
    EXPECT_EQ(w.cboTipRaport->itemText(17), "Lista copii");
    EXPECT_EQ(w.cboTipRaport->currentIndex(), -1);
    EXPECT_EQ(w.cboTipCerere->count(), 3);
    EXPECT_EQ(w.cboTipCerere->currentIndex(), -1);
    EXPECT_EQ(w.cboOrd[0]->count(), 4);
    EXPECT_EQ(w.cboOrd[1]->count(), 5);
    EXPECT_EQ(w.cboOrd[1]->itemText(4), "Nr");
    EXPECT_EQ(w.cboOrd[0]->currentIndex(), -1);
    EXPECT_EQ(w.cboFormatPagina->currentText(), "A4");
    // The printers and the PDF file, chosen when no printer is installed.
    EXPECT_EQ(w.cboPrinter->count(), InstalledPrinters().size() + 1);
    EXPECT_EQ(w.cboPrinter->itemText(w.cboPrinter->count() - 1), "Fisier PDF...");
    EXPECT_EQ(w.cboPrinter->currentText(), CurrentPrinter().isEmpty() ? QString("Fisier PDF...") : CurrentPrinter());
    EXPECT_EQ(w.txtNrLuni->text(), "6");
    EXPECT_EQ(w.lblAnexa3->text(), "Ordonare 1 dupa:");
    EXPECT_EQ(w.cmdExport->toolTip(), "ALT-E: Exportare catre document Excel");
    EXPECT_TRUE(sui->messages().isEmpty());

    // No town-hall row: the warning each time the window opens.
    BD().exec("DELETE FROM DatePrimarie");
    // The count goes 1, then 2: the second window repeats the warning although the first already
    // gave it.
    for (int i = 0; i < 2; ++i) {
        frmRapoarte2 f;
        EXPECT_EQ(sui->messages().size(), i + 1);
    }
    EXPECT_EQ(sui->messages().last(), "Introduceti mai intai datele primariei si abia apoi continuati!");
}

TEST_F(FereastraRapoarte2, TheTypeShowsItsOptions)
{
    frmRapoarte2 w;
    // isVisible() is false for any child of a hidden window, so without show() the expectations of
    // true could not hold.
    w.show();
    // Each step: the type chosen, then whether the type of application and the months show.
    struct Pas {
        int tip;
        bool tipCerere, nrLuni;
    };
    // The order of steps matters. Type 15 appears twice with different results: after 2 the
    // application type stays visible, after 9 it stays hidden. So 15 turns on the months but
    // leaves the application type as the previous choice had it.
    const Pas pasi[] = {{2, true, false}, {15, true, true}, {9, false, false}, {15, false, true}, {0, true, false},
                        {-1, false, false}};
    for (const Pas& p : pasi) {
        SCOPED_TRACE(p.tip);
        alege(w, p.tip);
        EXPECT_EQ(w.cboTipCerere->isVisible(), p.tipCerere);
        EXPECT_EQ(w.txtNrLuni->isVisible(), p.nrLuni);
        EXPECT_EQ(w.lblNrLuni->isVisible(), p.nrLuni);
    }
}

TEST_F(FereastraRapoarte2, OkPaintsTheTemplateWhateverTheType)
{
    frmRapoarte2 w;
    // A marker text: if it is replaced by the heading, the click really repainted the grid. No
    // report type is chosen yet at this point.
    w.grid->Cell(1, 1).SetText("vechi");
    w.cmdOK->click();
    EXPECT_TRUE(sui->messages().isEmpty()) << sui->messages().join("\n").toStdString();
    EXPECT_EQ(w.grid->Cell(1, 1).Text(), QStringLiteral("ROMÂNIA"));
    EXPECT_EQ(w.grid->Cell(4, 2).Text(), "str. Unirii, nr. 7");
    EXPECT_TRUE(w.grid->AutoRedraw());
    alege(w, 5);
    w.grid->Cell(1, 1).SetText("vechi");
    w.cmdOK->click();
    EXPECT_EQ(w.grid->Cell(1, 1).Text(), QStringLiteral("ROMÂNIA"));

    // A template that is not there: told with its path; the grid stays.
    QFile::remove(dir.file("Rapoarte/Anexa3.xml"));
    // A full copy taken before the failing click, so the comparison below covers the whole sheet
    // and not just one cell.
    const grid::Sheet inainte = w.grid->sheet();
    w.cmdOK->click();
    ASSERT_EQ(sui->messages().size(), 1);
    EXPECT_TRUE(sui->messages()[0].startsWith("Fisierul " + QDir(dir.path()).filePath("Rapoarte/Anexa3.xml")));
    EXPECT_TRUE(w.grid->sheet() == inainte);
}

TEST_F(FereastraRapoarte2, ExportActsOnlyForTheChildrenTurningSeven)
{
    // In the layout of Romanian personal codes, 5 070315 means born on 15 March 2007, so the child
    // turns 7 in the working year 2014 and belongs in the type 8 export.
    persoana(50, "Copil", "Unu", "5070315123456");
    dosar(1, "Titular", "T", "1800101123456");
    BD().exec("INSERT INTO CereriMembrii (CerereID, MembruID, RudenieID) VALUES (1, 50, 3)");
    frmRapoarte2 w;
    // No type: told, nothing written.
    w.cmdExport->click();
    EXPECT_EQ(sui->messages(), QStringList{"Selectati din lista un tip de raport!"});
    EXPECT_TRUE(fisiere().isEmpty());
    // Another type: nothing, and nothing said.
    sui->clear();
    // shown() is checked as well as the files, so a dialog of any kind would fail this, not just a
    // message.
    for (int tip : {0, 5, 9, 17}) {
        alege(w, tip);
        w.cmdExport->click();
    }
    EXPECT_TRUE(sui->shown().isEmpty());
    EXPECT_TRUE(fisiere().isEmpty());
    // Type 8: the workbook, opened for the clerk.
    alege(w, 8);
    w.cmdExport->click();
    ASSERT_EQ(fisiere().size(), 1);
    EXPECT_TRUE(fisiere()[0].startsWith("Lista copii care implinesc 7 ani"));
    ASSERT_FALSE(sui->shown().isEmpty());
    // Opening the file is the last thing shown, so it comes after the workbook was written. The
    // cursor check below makes sure no wait cursor is left behind.
    EXPECT_EQ(sui->shown().back().kind, ScriptedUi::Kind::OpenExternal);
    EXPECT_TRUE(sui->messages().isEmpty());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(FereastraRapoarte2, PrintOnePageByTheTypedNumber)
{
    cereri(150);
    frmRapoarte2 w;
    w.AfisListaPersoane(0);
    w.cboFormatPagina->setCurrentIndex(1);
    ASSERT_GE(w.grid->PageCount(), 4);
    // What each printing puts on paper, read back from its PDF.
    QStringList tiparite;
    // Replaces the step that sends pages to the printer. The argument is a page number, or 0 for
    // the whole list; true reports success. The file name uses the count of prints so far, so two
    // prints within one step do not overwrite each other.
    w.tiparire().tipareste = [&](int pagina) {
        const QString pdf = dir.file(QStringLiteral("pagina%1.pdf").arg(tiparite.size()));
        EXPECT_TRUE(pagina == 0 ? w.grid->ExportPdf(pdf) : w.grid->ExportPdf(pdf, pagina, pagina));
        tiparite << pdftotext(pdf);
        return true;
    };
    struct Caz {
        std::optional<QString> raspuns; // nothing: Cancel
        int pagina;                     // 0: nothing printed
    };
    // A page number read whole: "2.5" is named, never page 2.
    const Caz cazuri[] = {{"2", 2}, {"2.5", 0}, {"3.5", 0}, {"abc", 0}, {std::nullopt, 0}, {"", 0}, {"1", 1}};
    for (const Caz& c : cazuri) {
        SCOPED_TRACE(c.raspuns.value_or("<Renunt>").toStdString());
        tiparite.clear();
        // The reply has to be queued before the click, since the question is asked and answered
        // inside it.
        if (c.raspuns)
            sui->text(*c.raspuns);
        else
            sui->cancelText();
        w.cmdPrintPage->click();
        if (!c.pagina) {
            EXPECT_TRUE(tiparite.isEmpty());
            continue;
        }
        ASSERT_EQ(tiparite.size(), 1);
        // The page's own rows: page 1 has the heading, the others only the
        // title and column titles repeated above their rows.
        EXPECT_EQ(tiparite[0].contains("ROMANIA"), c.pagina == 1);
        EXPECT_TRUE(tiparite[0].contains("persoanelor"));
        // One form feed means one page on paper, so asking for page 2 did not print the pages
        // around it.
        EXPECT_EQ(tiparite[0].count("\f"), 1);
        EXPECT_EQ(w.grid->PageSetup().LeftMargin, 1.4);
        EXPECT_EQ(w.grid->PageSetup().PaperSize, grid::PaperA4);
        EXPECT_EQ(w.grid->PageSetup().Orientation, grid::Landscape);
    }
    // A reply left over would mean that one of the clicks did not ask for a page number.
    EXPECT_TRUE(sui->allRepliesUsed());

    // Page 2 and page 4 are different pages of the list.
    tiparite.clear();
    sui->text("2").text("4");
    w.cmdPrintPage->click();
    w.cmdPrintPage->click();
    ASSERT_EQ(tiparite.size(), 2);
    EXPECT_NE(tiparite[0], tiparite[1]);
    EXPECT_TRUE(tiparite[0].contains("Nume0"));

    // Print all: No prints nothing, Yes every page, portrait when ticked.
    tiparite.clear();
    w.chkPortret->setChecked(true);
    sui->answer(Answer::No).answer(Answer::Yes);
    w.cmdPrint->click();
    w.cmdPrint->click();
    ASSERT_EQ(tiparite.size(), 1);
    // PageCount() is read after the printing, when the grid is already portrait; the page count of
    // the landscape layout could differ.
    EXPECT_EQ(tiparite[0].count("\f"), w.grid->PageCount());
    EXPECT_TRUE(tiparite[0].contains("Nume150 P"));
    EXPECT_EQ(w.grid->PageSetup().Orientation, grid::Portrait);

    // No paper format chosen: the grid keeps its paper.
    w.cboFormatPagina->setCurrentIndex(-1);
    // A3 differs from the A4 used so far, so a print that still imposed a format would show.
    w.grid->PageSetup().PaperSize = grid::PaperA3;
    sui->text("1");
    w.cmdPrintPage->click();
    EXPECT_EQ(w.grid->PageSetup().PaperSize, grid::PaperA3);
}

TEST_F(FereastraRapoarte2, PersonsListAndFiscalCodeCheck)
{
    cereri(3);
    // Just one of the three applications gets type 2, so the list must hold Nume002 in row 9, the
    // first record row, and nothing in row 10.
    BD().exec("UPDATE Cereri SET TipCerere = 2 WHERE CerereID = 2");
    frmRapoarte2 w;
    w.cboTipCerere->setCurrentIndex(2);
    w.cboOrd[0]->setCurrentIndex(2);
    w.AfisListaPersoane(2);
    EXPECT_EQ(w.grid->Cell(9, 4).Text(), "Nume002 P");
    EXPECT_EQ(w.grid->Cell(10, 1).Text(), "");
    EXPECT_EQ(w.grid->Cell(6, 1).Text(), "Luna Martie anul 2014");
    EXPECT_TRUE(w.grid->AutoRedraw());

    EXPECT_FALSE(w.VerificaCodFiscal());
    EXPECT_EQ(sui->messages(), QStringList{"Introduceti codul fiscal!"});
}

// A list of persons laid out in the grid, then an application of it deleted
// or changed on another PC: the print asks first, naming it ("Nu" writes no
// PDF, "Da" the pages as shown). A report template painted over the list
// names no application: its print asks nothing.
TEST_F(FereastraRapoarte2, PrintAsksAboutApplicationsOfTheListChangedElsewhere)
{
    // With the PDF file as printer, each print asks for confirmation and then for a path, which is
    // why the replies below come as Yes followed by text.
    ASSERT_TRUE(SetCurrentPrinter(FisierPdf()));
    cereri(4);
    struct Caz {
        const char* nume;
        int stare;    // the persons' list of this state; -1: the template
        const char* sql;
        const char* spus; // empty: no question
    };
    // The cases share one database and run in order: each deletes or changes a different
    // application (2, 3, 4), so an earlier deletion does not take away what a later case needs.
    // IFNULL lets a version that is still NULL rise to 1.
    const Caz cazuri[] = {
        {"every person, one deleted", 0, "DELETE FROM Cereri WHERE CerereID = 2", "(Nume002 P) a fost stearsa"},
        {"with a right, one changed", 2, "UPDATE Cereri SET Versiune = IFNULL(Versiune, 0) + 1 WHERE CerereID = 3",
         "(Nume003 P) a fost modificata"},
        {"the template over the list", -1, "DELETE FROM Cereri WHERE CerereID = 4", ""},
    };
    frmRapoarte2 w;
    for (const Caz& c : cazuri) {
        SCOPED_TRACE(c.nume);
        sui->clear();
        if (c.stare >= 0) {
            w.AfisListaPersoane(c.stare);
        } else {
            // The list is shown first and then covered, to prove that painting the template also
            // drops the applications remembered for the list.
            w.AfisListaPersoane(0);
            w.cmdOK->click();
            ASSERT_TRUE(sui->messages().isEmpty()) << sui->messages().join('\n').toStdString();
        }
        // Must come after the list is laid out: a change made earlier would already be in what was
        // read, and there would be nothing to ask about.
        test::ScrieAltPC(QString::fromLatin1(c.sql));
        const QString pdf = dir.file(QString::fromLatin1(c.nume).replace(u' ', u'_').replace(u',', u'_') + ".pdf");
        if (!*c.spus) {
            sui->answer(Answer::Yes).text(pdf);
            w.cmdPrint->click();
            EXPECT_TRUE(sui->allRepliesUsed());
            EXPECT_TRUE(QFile::exists(pdf));
            continue;
        }
        sui->answer(Answer::Yes).text(pdf).answer(Answer::No);
        w.cmdPrint->click();
        EXPECT_FALSE(QFile::exists(pdf));
        ASSERT_FALSE(sui->messages().isEmpty());
        const QString intrebare = sui->messages().last();
        EXPECT_TRUE(intrebare.startsWith("Lista afisata are ")) << intrebare.toStdString();
        EXPECT_TRUE(intrebare.contains(QString::fromUtf8(c.spus))) << intrebare.toStdString();
        // Declining did not refresh the list, so the same print asks again; this time the third
        // reply accepts and the file appears.
        sui->answer(Answer::Yes).text(pdf).answer(Answer::Yes);
        w.cmdPrint->click();
        EXPECT_TRUE(sui->allRepliesUsed());
        EXPECT_TRUE(QFile::exists(pdf));
    }
}
