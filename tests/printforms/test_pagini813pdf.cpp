// The later pages of every kind and page 1 of the modification form printed
// to PDF and read back with pdftotext; pdftoppm leaves their PNGs in the
// build folder's artefacte/formulare, to look at.

#include "pagini813fixture.h"
#include "printforms/cererem12.h"
#include "printforms/paginiformular.h"
#include "support/calcreader.h"

#include <QDir>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace kestrova;
using namespace kestrova::test;

namespace {

// Asks for a single page by giving the same number to -f and -l. The number counts from 1 within
// the PDF just written, not by the form's own page numbers. The final "-" sends the text to
// standard output. If the program cannot start, the result is an empty string and the checks for
// required words fail.
QString pdftotext(const QString& fisier, int pagina)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-f"), QString::number(pagina), QStringLiteral("-l"),
                                          QString::number(pagina), QStringLiteral("-layout"), fisier,
                                          QStringLiteral("-")});
    // The output is read only after the process ends; read earlier, it could be cut short.
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Text printed one character to a box can come back with gaps, such as "1 2 3 4 , 5". Dropping all
// white space gives "1234,5" to search for; it also joins neighbouring words, hence the search for
// "PopIon" below.
QString faraSpatii(QString s)
{
    s.remove(QRegularExpression(QStringLiteral("\\s")));
    return s;
}

// Adds nothing to the fixture; it only gives these tests a suite name of their own.
class Pagini813Pdf : public Pagini813 {};

} // namespace

TEST_F(Pagini813Pdf, LaterPagesOfEveryKindReadBack)
{
    primarieCompleta();
    aplicatie(2);
    seteaza(QStringLiteral("ActeBife"), QStringLiteral("11"));
    seteaza(QStringLiteral("ModPlata"), 2);
    seteaza(QStringLiteral("Banca"), QStringLiteral("BANCATEST"));
    // The two incomes add up to 1234,5 + 77 = 1311,5, and half of that is 655,75. Page 10 is
    // searched for both figures, so a change here must be carried over there.
    venit(30, QStringLiteral("1234.5"));
    venit(60, QStringLiteral("77"));
    BD().exec(QStringLiteral("UPDATE CereriMembrii SET VMG = 1"));

    const QString artefacte = QStringLiteral(KESTROVA_ARTEFACTE);
    // Kinds 1 and 3 are applications, 2 and 4 inquiries; 1 and 2 are filled in, 3 and 4 blank.
    for (const int tip : {1, 2, 3, 4}) {
        SCOPED_TRACE(tip);
        ContextTiparire ctx = context(tip, tip <= 2 ? 1 : 0);
        // Set for the inquiries too, although only an application gets a page for it.
        ctx.AngajamentPlata = 1;
        ctx.NumeExecutabil = QStringLiteral("Kestrova105");
        const NumarMembri n = tip <= 2 ? NumaraMembri(1) : NumarMembri();
        const PlanPagini plan = CalculeazaPagini(ctx, n.copii, n.majori);
        // A page index counted from 0. A blank form has its last adults page at index 5, so
        // printing starts at index 8.
        const int prima = plan.ultimaPagMajori + 3; // page 8
        const QString fisier = dir.file(QStringLiteral("pagini813-%1.pdf").arg(tip));
        {
            // The canvas and then the printer are destroyed at the end of this block, which
            // completes the PDF before pdftotext opens it.
            QPrinter pdf(QPrinter::HighResolution);
            pdf.setOutputFormat(QPrinter::PdfFormat);
            pdf.setOutputFileName(fisier);
            CanvasImprimanta::PregatesteA4(pdf);
            CanvasImprimanta t(pdf);
            for (int p = prima; p < plan.nrPagini; ++p) {
                // The printer already starts on a first page, so a new one is asked for only
                // between pages. One more at the start would shift every page number read below.
                if (p > prima)
                    t.NewPage();
                TiparestePagina(t, ctx, plan, p);
            }
        }
        const bool cerere = tip == 1 || tip == 3;
        const bool date = tip <= 2;
        const QString p8 = pdftotext(fisier, 1);
        EXPECT_TRUE(p8.contains(QStringLiteral("VENITURI DIN INVESTITII")));
        EXPECT_TRUE(p8.contains(QStringLiteral("PENSII AGRICULTORI")));
        // Compared with date instead of just expected: the amount must appear on a filled form and
        // must be absent from a blank one.
        EXPECT_EQ(faraSpatii(p8).contains(QStringLiteral("1234,5")), date);
        const QString p9 = pdftotext(fisier, 2);
        EXPECT_TRUE(p9.contains(QStringLiteral("VENITURI DIN ACTIVITATI AGRICOLE")));
        const QString p10 = pdftotext(fisier, 3);
        EXPECT_TRUE(p10.contains(QStringLiteral("VENIT LUNAR TOTAL AL FAMILIEI")));
        EXPECT_TRUE(p10.contains(QStringLiteral("Terenuri, animale si pasari din gospodarie")));
        EXPECT_EQ(faraSpatii(p10).contains(QStringLiteral("1311,5")), date);
        EXPECT_EQ(faraSpatii(p10).contains(QStringLiteral("655,75")), date);
        const QString p11 = pdftotext(fisier, 4);
        EXPECT_TRUE(p11.contains(QStringLiteral("75")));
        // Pages 8 to 11 are the first four in the file. An application goes on with page 12 and
        // the commitment, while an inquiry puts page 13 before page 12, so its page 12 is the
        // sixth.
        const QString p12 = pdftotext(fisier, cerere ? 5 : 6);
        EXPECT_TRUE(p12.contains(QStringLiteral("ataseaza urmatoarele documente:")));
        // The notice wraps inside its frame: its words in order, whatever the lines.
        EXPECT_EQ(p12.simplified().contains(QStringLiteral("SPAS Floresti/ANPIS/AJPIS")), cerere);
        // Only the filled application shows the bank; the filled inquiry must not, though it is
        // printed from the same data.
        EXPECT_EQ(faraSpatii(p12).contains(QStringLiteral("BANCATEST")), tip == 1);
        if (cerere) {
            const QString angajament = pdftotext(fisier, 6);
            EXPECT_TRUE(angajament.contains(QStringLiteral("ANGAJAMENT DE PLATA")));
            EXPECT_TRUE(angajament.contains(QStringLiteral("SERVICIUL PUBLIC DE ASISTENTA SOCIALA")));
            EXPECT_EQ(faraSpatii(angajament).contains(QStringLiteral("PopIon")), tip == 1);
            EXPECT_EQ(faraSpatii(angajament).contains(QStringLiteral("VMG,ASF")), tip == 1);
        } else {
            const QString p13 = pdftotext(fisier, 5);
            EXPECT_TRUE(p13.contains(QStringLiteral("Cap. 8. - Concluzii")));
            EXPECT_TRUE(p13.contains(QStringLiteral("SPAS Floresti/ANPIS/AJPIS")));
        }
        // An empty answer means success; otherwise the text returned becomes the failure message.
        const QString pastrat = keepPages(fisier, artefacte);
        EXPECT_TRUE(pastrat.isEmpty()) << pastrat.toStdString();
    }

    // Page 1 of the modification form, filled and blank.
    for (const int tip : {1, 0}) {
        const QString fisier = dir.file(QStringLiteral("modificare-%1.pdf").arg(tip));
        {
            QPrinter pdf(QPrinter::HighResolution);
            pdf.setOutputFormat(QPrinter::PdfFormat);
            pdf.setOutputFileName(fisier);
            CanvasImprimanta::PregatesteA4(pdf);
            CanvasImprimanta t(pdf);
            ContextTiparire ctx = context(tip);
            // Called directly, with no page plan, since just this one page is printed.
            CerereM12::TiparestePagM1(t, ctx);
        }
        const QString m1 = pdftotext(fisier, 1);
        EXPECT_TRUE(m1.contains(QStringLiteral("Anexa nr.1a la Normele metodologice")));
        EXPECT_TRUE(m1.contains(QStringLiteral("PLATI SI INSPECTIE SOCIALA")));
        EXPECT_TRUE(m1.contains(QStringLiteral("Domiciliul conform act de identitate:")));
        EXPECT_EQ(faraSpatii(m1).contains(QStringLiteral("1800101123456")), tip == 1);
        const QString pastrat = keepPages(fisier, artefacte);
        EXPECT_TRUE(pastrat.isEmpty()) << pastrat.toStdString();
    }
}
