// The modification-form window: its page count by the changed members and
// the commitment, pages printed alone in any order, all pages to the chosen
// printer (a PDF file here) with the printer named afterwards, the empty
// printer list, and the switch that opens it.

#include "anexa1afixture.h"
#include "core/bd/catalog.h"
#include "core/globals.h"
#include "printforms/dictmembrii.h"
#include "printforms/frmprintm.h"

#include <QApplication>
#include <QComboBox>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace kestrova {
namespace {

// Gives back standard output only. A program that cannot start, or writes nothing, yields an empty
// string, which the helpers below turn into -1 pages or an empty page, so the failure shows up in
// the test's own expectation.
QString ruleaza(const QString& program, const QStringList& argumente)
{
    QProcess p;
    p.start(program, argumente);
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Takes the number after "Pages:" in what pdfinfo writes. Without such a line, as for a file that
// does not exist, the result is -1, which no expected page count can equal.
int paginiPdf(const QString& fisier)
{
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(ruleaza(QStringLiteral("pdfinfo"), {fisier}));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// The text of one page with every blank removed.
QString textPagina(const QString& fisier, int pagina)
{
    // The same number for -f and -l limits the output to one page, counted from 1 within the file;
    // the final "-" sends the text to standard output, where ruleaza reads it.
    QString s = ruleaza(QStringLiteral("pdftotext"), {QStringLiteral("-f"), QString::number(pagina), QStringLiteral("-l"),
                                                      QString::number(pagina), fisier, QStringLiteral("-")});
    // Pieces of a name drawn apart may come back with blanks between them, so names are searched
    // without any. The form feed after a page goes too, so an empty result means a page with no
    // text.
    s.remove(QRegularExpression(QStringLiteral("\\s")));
    return s;
}

// Sends whatever the form windows print to one PDF file in the test's folder. Each print writes
// that same file, so a test must read it before it prints again.
class FereastraPrintM : public test::Anexa1aFixture {
protected:
    QString pdf;

    void SetUp() override
    {
        Anexa1aFixture::SetUp();
        pdf = dir.file(QStringLiteral("anexa1a.pdf"));
        // The printer's name is ignored: whichever is chosen, a new QPrinter set to the same PDF
        // file is handed to the caller, who owns it.
        FereastraFormular::SetFabricaImprimanta([this](const QString&) {
            auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
            p->setOutputFormat(QPrinter::PdfFormat);
            p->setOutputFileName(pdf);
            return p;
        });
    }
    void TearDown() override
    {
        // The factory is set on the class and captures this fixture, which is destroyed after each
        // test; left in place, it would hold a dangling pointer.
        FereastraFormular::SetFabricaImprimanta(nullptr);
        Anexa1aFixture::TearDown();
    }
    // Replaces the window's list with one known entry, so the messages can be compared word for
    // word on a machine with any printers. The "Fisier PDF..." entry goes as well, so the test of
    // that choice does not call this.
    static void oImprimanta(frmPrintM& f)
    {
        f.cboPrinters->clear();
        f.cboPrinters->addItem(QStringLiteral("Imprimanta PDF"));
        f.cboPrinters->setCurrentIndex(0);
    }
};

TEST_F(FereastraPrintM, PageCountFollowsTheChangedMembersAndTheCommitment)
{
    aplicatie();
    // Four pages hold up to four changes: one on page 2 and three on page 3. Each further three,
    // or part of three, add a page: 7 is three over, so 5 pages; 8 is four over, so 6.
    const struct {
        int membri;
        int pagini;
    } cazuri[] = {{0, 4}, {4, 4}, {5, 5}, {7, 5}, {8, 6}};
    for (const auto& c : cazuri) {
        SCOPED_TRACE(c.membri);
        // Both deletions clear the changes of the previous case; otherwise the counts would add up
        // from one case to the next.
        BD().exec(QStringLiteral("DELETE FROM CMIesiti"));
        BD().exec(QStringLiteral("DELETE FROM CereriMembrii WHERE StareMembru = 2"));
        for (int i = 0; i < c.membri; ++i) {
            // The persons of earlier cases are not deleted here, so each case has its own range:
            // 5000 to 5004 for five members, 7000 to 7006 for seven.
            const qint64 id = 1000 * c.membri + i;
            persoanaCompleta(id, QStringLiteral("N"), QStringLiteral("P"));
            // Leaving and entering members alternate, so the count has to take in both kinds: five
            // members are three entered and two left.
            if (i % 2)
                iesit(id, 3, 3, 0, 1);
            else
                intrat(id, 3, 1, 0, 1);
        }
        setariInMemorie().AngajamentPlata = 0;
        {
            frmPrintM f(1, Cerere);
            EXPECT_EQ(f.windowTitle(), QStringLiteral("Anexa 1a"));
            EXPECT_EQ(f.dictMembrii().Count(), c.membri);
            EXPECT_EQ(f.nrPagini(), c.pagini);
            // The last page button carries the last page's number, so the buttons follow the count
            // too.
            EXPECT_EQ(f.optPag.back()->text(), QStringLiteral("Pag. %1").arg(c.pagini));
        }
        setariInMemorie().AngajamentPlata = 1;
        EXPECT_EQ(frmPrintM(1, Cerere).nrPagini(), c.pagini + 1);
        // The blank form of the application counts its changes too.
        EXPECT_EQ(frmPrintM(3, Cerere).nrPagini(), c.pagini + 1);
    }
    // With no application there are no changes to count, and the blank form keeps its four pages.
    setariInMemorie().AngajamentPlata = 0;
    EXPECT_EQ(frmPrintM(3, 0).nrPagini(), 4);
    EXPECT_TRUE(sui->messages().isEmpty());
}

TEST_F(FereastraPrintM, PagePrintedAloneTakesItsOwnMembers)
{
    aplicatie();
    schimbati(4);
    frmPrintM f(1, Cerere);
    oImprimanta(f);
    // Page 3 alone, then page 2 alone.
    f.optPag[2]->click();
    // Page 3 goes first, so its members cannot depend on page 2 having been printed before it.
    f.cmdPrint->click();
    // The file holds just the page printed, so form page 3 is page 1 here. It is read now because
    // the next print overwrites it.
    const QString p3 = textPagina(pdf, 1);
    f.optPag[1]->click();
    f.cmdPrint->click();
    const QString p2 = textPagina(pdf, 1);
    for (const char* n : {"NUME2", "NUME3", "NUME4"}) {
        EXPECT_TRUE(p3.contains(QString::fromUtf8(n))) << n;
        EXPECT_FALSE(p2.contains(QString::fromUtf8(n))) << n;
    }
    EXPECT_TRUE(p2.contains(QStringLiteral("NUME1")));
    EXPECT_FALSE(p3.contains(QStringLiteral("NUME1")));
    EXPECT_EQ(sui->messages(), QStringList(2, QStringLiteral("Pagina a fost trimisa la imprimanta Imprimanta PDF.")));
}

// A dwelling model as long as its list's column takes leaves page 2 no room
// for the first member: the member pages take the members three to a page
// from the first, and the window counts the page that adds.
TEST_F(FereastraPrintM, AModelTooLongForPage2SendsTheFirstMemberToTheMemberPages)
{
    aplicatie();
    schimbati(4);
    BD().exec(QStringLiteral("DELETE FROM DateGen WHERE Tip = 4"));
    // The phrase has 31 characters with its blank; twenty make 620, cut to the column's size.
    BD().exec(QStringLiteral("INSERT INTO DateGen (Tip, DataID, Continut, Ordine) VALUES (4, 1, ?, 1)"),
              {QStringLiteral("LOCUINTA DE SERVICIU ATRIBUITA ").repeated(20).left(
                  catalog::MarimeText(QStringLiteral("DateGen"), QStringLiteral("Continut")))});
    setariInMemorie().AngajamentPlata = 0;
    frmPrintM f(1, Cerere);
    // One more than the usual four for four members: page 3 takes members 1 to 3 and page 4 the
    // fourth.
    ASSERT_EQ(f.nrPagini(), 5);
    oImprimanta(f);
    f.cmdPrintTot->click();
    ASSERT_EQ(paginiPdf(pdf), 5);
    const QString p2 = textPagina(pdf, 2), p3 = textPagina(pdf, 3), p4 = textPagina(pdf, 4);
    for (const char* n : {"NUME1", "NUME2", "NUME3"}) {
        EXPECT_FALSE(p2.contains(QString::fromUtf8(n))) << n;
        EXPECT_TRUE(p3.contains(QString::fromUtf8(n))) << n;
    }
    EXPECT_TRUE(p4.contains(QStringLiteral("NUME4")));
    EXPECT_FALSE(p3.contains(QStringLiteral("NUME4")));
}

TEST_F(FereastraPrintM, AllPagesOnTheChosenPrinterThenItsName)
{
    aplicatie();
    schimbati(8);
    setariInMemorie().AngajamentPlata = 1;
    frmPrintM f(1, Cerere);
    // Eight members make six pages and the commitment the seventh.
    ASSERT_EQ(f.nrPagini(), 7);
    oImprimanta(f);
    f.cmdPrintTot->click();
    EXPECT_EQ(paginiPdf(pdf), 7);
    for (int p = 1; p <= 7; ++p)
        EXPECT_FALSE(textPagina(pdf, p).isEmpty()) << p;
    // A titled message says what went where.
    ASSERT_EQ(sui->shown().size(), 1);
    EXPECT_EQ(sui->shown()[0].title, QStringLiteral("Tiparire formular"));
    EXPECT_EQ(sui->shown()[0].text, QStringLiteral("Cele 7 pagini au fost trimise la imprimanta Imprimanta PDF."));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    // Odd and even pages.
    sui->clear();
    // Of seven pages, 1, 3, 5 and 7 are odd and 2, 4 and 6 even, hence four and then three.
    f.cmdPrintImpar->click();
    EXPECT_EQ(paginiPdf(pdf), 4);
    f.cmdPrintPar->click();
    EXPECT_EQ(paginiPdf(pdf), 3);
    EXPECT_EQ(sui->messages(), QStringList({QStringLiteral("Cele 4 pagini au fost trimise la imprimanta Imprimanta PDF."),
                                            QStringLiteral("Cele 3 pagini au fost trimise la imprimanta Imprimanta PDF.")}));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    setariInMemorie().AngajamentPlata = 0;
}

TEST_F(FereastraPrintM, EmptyPrinterListAsksForAPrinter)
{
    frmPrintM f(3, 0);
    f.show();
    QApplication::setActiveWindow(&f);
    f.cboPrinters->clear();
    // The focus starts on the button, so finding it on the list afterwards shows that the refusal
    // moved it there.
    f.cmdPrintTot->setFocus();
    f.cmdPrintTot->click();
    EXPECT_EQ(sui->messages(), QStringList{QStringLiteral("Selectati o imprimanta din lista!")});
    EXPECT_EQ(f.focusWidget(), f.cboPrinters);
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(FereastraPrintM, SwitchArguments)
{
    aplicatie();
    // Each case gives the arguments, the start of the expected message and whether the window
    // opens. Without a number "1a" is refused while "1a-gol" opens; a number that is not one, or
    // an argument too many, brings the usage text.
    const struct {
        QStringList argumente;
        const char* mesaj;
        bool fereastra;
    } cazuri[] = {
        {{"1a"}, "Selectati mai intai o cerere!", false},
        {{"1a", "77"}, "Nu exista cererea 77.", false},
        {{"1a-gol", "77"}, "Nu exista cererea 77.", false},
        {{"1a", "x"}, "Folosire", false},
        {{"1a", "50", "9"}, "Folosire", false},
        {{"1a", "50"}, nullptr, true},
        {{"1a-gol"}, nullptr, true},
        {{"1a-gol", "50"}, nullptr, true},
    };
    for (const auto& c : cazuri) {
        SCOPED_TRACE(c.argumente.join(QLatin1Char(' ')).toStdString());
        sui->clear();
        int deschise = 0;
        // Counts the openings and answers Rejected, so the dialog ends without a user. It is
        // registered anew each round because it refers to that round's counter.
        sui->onDialog(QStringLiteral("frmPrintM"), [&deschise](QDialog&) {
            ++deschise;
            return int(QDialog::Rejected);
        });
        DeschideFormularM(c.argumente);
        EXPECT_EQ(deschise, c.fereastra ? 1 : 0);
        if (c.mesaj) {
            ASSERT_EQ(sui->messages().size(), 1);
            EXPECT_TRUE(sui->messages().front().startsWith(QString::fromUtf8(c.mesaj)));
        } else {
            EXPECT_TRUE(sui->messages().isEmpty());
        }
    }
}

// Written to a PDF file, the message after the print names the pages and the file.
TEST_F(FereastraPrintM, TheFilePdfChoiceNamesTheFileWritten)
{
    aplicatie();
    schimbati(2);
    frmPrintM f(1, Cerere);
    // This family has no dossier number: the application's own goes in the name.
    EXPECT_EQ(f.numePdf(), QStringLiteral("Anexa 1a cerere %1.pdf").arg(Cerere));
    f.cboPrinters->setCurrentIndex(f.cboPrinters->findText(QStringLiteral("Fisier PDF...")));
    const QString cale = dir.file(QStringLiteral("modificari.pdf"));
    // The file dialog's answer has to be ready before the click that opens it.
    sui->text(cale);
    f.cmdPrintTot->click();
    // The commitment setting is not fixed in this test, so the expected count comes from the
    // window itself.
    EXPECT_EQ(paginiPdf(cale), f.nrPagini());
    EXPECT_FALSE(QFile::exists(pdf)) << "the printer was not used";
    ASSERT_EQ(sui->shown().size(), 2); // the file dialog, then the message
    EXPECT_EQ(sui->shown()[1].title, QStringLiteral("Tiparire formular"));
    EXPECT_EQ(sui->shown()[1].text, QStringLiteral("Cele %1 pagini au fost salvate in fisierul PDF:\n").arg(f.nrPagini()) +
                                         QDir::toNativeSeparators(cale));
}

} // namespace
} // namespace kestrova
