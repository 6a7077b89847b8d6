// The modification form printed to a PDF file, every page read back with
// pdftotext; pdftoppm leaves the pictures of its pages in the build
// folder's artefacte/formulare, to look at.

#include "anexa1afixture.h"
#include "core/globals.h"
#include "platform/canvas/pagecanvas.h"
#include "printforms/contexttiparire.h"
#include "printforms/dictmembrii.h"
#include "printforms/paginim.h"
#include "support/calcreader.h"

#include <QDir>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace kestrova {
namespace {

// Reads back a single page by giving the same number as first and last page; the final dash sends
// the text to standard output. Pages count from 1 here but from 0 in TiparestePagina, so the page
// drawn with p = 4 is read with pagina 5. If the tool does not start or prints nothing, the result
// is an empty string and the heading checks fail.
QString pdftotext(const QString& fisier, int pagina)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-f"), QString::number(pagina), QStringLiteral("-l"),
                                          QString::number(pagina), QStringLiteral("-layout"), fisier,
                                          QStringLiteral("-")});
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Drops all whitespace so that a value still matches when the extracted layout puts gaps between
// its characters. The text sought must then be written without spaces too: the account holder
// TITULAR ION is looked up as TITULARION.
QString faraSpatii(QString s)
{
    s.remove(QRegularExpression(QStringLiteral("\\s")));
    return s;
}

class Anexa1aPdf : public test::Anexa1aFixture {};

TEST_F(Anexa1aPdf, EveryPageReadsBackWithItsChaptersAndMembers)
{
    // The 2345 given here is looked for again on page 4, and the five changed members supply the
    // NUME5 expected there.
    aplicatie(2345);
    schimbati(5);
    BD().exec(QStringLiteral("UPDATE Cereri SET ModPlata = 2, NumeTitularCont = 'TITULAR ION', Cont = 'RO49BTRL', "
                             "Banca = 'BT', GospodLoc = 1, NrCamere = 2, Polita = 1, SocietatePolita = 'ASIROM', "
                             "NrPolita = 'P77' WHERE CerereID = ?"),
              {Cerere});
    BD().exec(QStringLiteral("INSERT INTO DatePrimarie (Denumire, Localitate, Judet) VALUES ('Primaria', 'Turda', 'CLUJ')"));
    setariInMemorie().DataCerereTiparita = 2;

    const QString artefacte = QStringLiteral(KESTROVA_ARTEFACTE);
    // Both form types must show the same headings, but only type 1 carries the stored data; type 3
    // must come out without it.
    for (const int tip : {1, 3}) {
        SCOPED_TRACE(tip);
        ContextTiparire ctx = ContextTiparire::DinSetari(static_cast<TipFormular>(tip), Cerere);
        ctx.DictMembrii = std::make_shared<DictMembrii>(DictMembrii::Citeste(Cerere));
        ctx.Date = std::make_shared<const DateFormular>(DateFormular::Citeste(Cerere));
        const int n = PaginiM::NumarPagini(ctx.DictMembrii->Count(), false);
        // Stops the whole test on a mismatch, since the checks below are tied to fixed page
        // numbers from 1 to 5.
        ASSERT_EQ(n, 5);
        const QString fisier = dir.file(QStringLiteral("anexa1a-%1.pdf").arg(tip));
        {
            // The inner block destroys the canvas first and then the printer, so painting has
            // ended before pdftotext opens the file.
            QPrinter pdf(QPrinter::HighResolution);
            pdf.setOutputFormat(QPrinter::PdfFormat);
            pdf.setOutputFileName(fisier);
            CanvasImprimanta::PregatesteA4(pdf);
            CanvasImprimanta t(pdf);
            for (int p = 0; p < n; ++p) {
                // Breaks go only between pages, four for five pages; one before the first page
                // would shift every page number checked below.
                if (p > 0)
                    t.NewPage();
                PaginiM::TiparestePagina(t, ctx, p);
            }
        }
        const bool date = tip == 1;
        const QString p1 = pdftotext(fisier, 1);
        EXPECT_TRUE(p1.contains(QStringLiteral("Anexa nr.1a la Normele metodologice")));

        const QString p2 = pdftotext(fisier, 2);
        for (const char* s : {"Care beneficiaza de:", "Capitolul III. - Date privind locuinta persoanei îndreptatite:",
                              "Familia se incalzeste cu:", "Capitolul IV - Date noi privind membrii de familie"})
            EXPECT_TRUE(p2.contains(QString::fromUtf8(s))) << s;
        // Comparing with date tests both directions: the value must be present for type 1 and
        // absent for type 3.
        EXPECT_EQ(faraSpatii(p2).contains(QStringLiteral("NUME1")), date);
        EXPECT_EQ(faraSpatii(p2).contains(QStringLiteral("ASIROM")), date);

        const QString p3 = pdftotext(fisier, 3);
        EXPECT_TRUE(p3.contains(QStringLiteral("Relatia de rudenie cu beneficiarul?")));
        EXPECT_EQ(faraSpatii(p3).contains(QStringLiteral("PRENUME3")), date);
        // With five members the member chapter runs on to page 4, so chapter V must not start
        // before that page.
        EXPECT_FALSE(p3.contains(QStringLiteral("Capitolul V:")));
        const QString p4 = pdftotext(fisier, 4);
        EXPECT_EQ(faraSpatii(p4).contains(QStringLiteral("NUME5")), date);
        EXPECT_TRUE(p4.contains(QStringLiteral("Capitolul V: Date noi privind veniturile familiei")));
        EXPECT_EQ(faraSpatii(p4).contains(QStringLiteral("2345")), date);

        const QString p5 = pdftotext(fisier, 5);
        for (const char* s : {"Capitolul VI: Daca au aparut date noi", "Cap. VII. Pentru cazul",
                              "Cap. VIII : Declaratia", "SPAS Turda/ANPIS/AJPIS", "www.mmanpis.ro",
                              "sau cluj.mmanpis.ro ."})
            EXPECT_TRUE(p5.simplified().contains(QString::fromUtf8(s))) << s; // the notice wraps: words in order
        EXPECT_EQ(faraSpatii(p5).contains(QStringLiteral("RO49BTRL")), date);
        EXPECT_EQ(faraSpatii(p5).contains(QStringLiteral("TITULARION")), date);
        EXPECT_EQ(faraSpatii(p5).contains(QStringLiteral("05-03-2014")), date);

        // An empty result counts as success; any other text is shown as the failure message.
        const QString pastrat = test::keepPages(fisier, artefacte);
        EXPECT_TRUE(pastrat.isEmpty()) << pastrat.toStdString();
    }
    EXPECT_TRUE(sui->messages().isEmpty()) << sui->messages().join(QLatin1Char('|')).toStdString();
}

} // namespace
} // namespace kestrova
