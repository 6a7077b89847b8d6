// Pages 1 to 7 of every kind printed to a PDF file and read back with
// pdftotext; pdftoppm leaves one PNG per page and kind in the build
// folder's artefacte/formulare, to look at.

#include "formularfixture.h"
#include "printforms/paginiformular.h"
#include "support/calcreader.h"

#include <QDir>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>
#include <map>

using namespace kestrova;

namespace {

// Reads back one sheet: -f and -l carry the same number, counted from 1, and the final "-" sends
// the text to standard output. The outcome of the wait is not looked at, so a tool that does not
// run gives an empty string, and the checks for printed labels then fail.
QString pdftotext(const QString& fisier, int pagina)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-f"), QString::number(pagina), QStringLiteral("-l"),
                                          QString::number(pagina), QStringLiteral("-layout"), fisier, QStringLiteral("-")});
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Names and codes are written a letter to a box, so pdftotext may return "I O N E S C U"; without
// the white space the value can be searched as one word.
QString faraSpatii(QString s)
{
    s.remove(QRegularExpression(QStringLiteral("\\s")));
    return s;
}

class FormularPdf : public test::FormularFixture {};

} // namespace

// Kinds 1 and 2 are filled from application 10, kinds 3 and 4 are blank; 1 and 3 are the
// application, 2 and 4 the inquiry. The titles and labels must stand in every kind, the data only
// in the filled ones.
TEST_F(FormularPdf, EveryKindReadsBackWithItsTitlesLabelsAndData)
{
    cerereCompleta(10, 11,
                   {{QStringLiteral("GospodLoc"), 1},
                    {QStringLiteral("Polita"), true},
                    {QStringLiteral("SocietatePolita"), QStringLiteral("ASIROM")},
                    {QStringLiteral("NrPolita"), QStringLiteral("P77")}});
    membru(10, 11, 1, {{QStringLiteral("Nume"), QStringLiteral("IONESCU")}, {QStringLiteral("Prenume"), QStringLiteral("MARIA")}},
           {{QStringLiteral("Venit"), Currency::fromLei(1500)}});
    // The partner and the child get surnames of their own, so that finding them on page 3 cannot
    // be owed to the entitled person's IONESCU.
    membru(10, 12, 2, {{QStringLiteral("Nume"), QStringLiteral("IONESCUPARTENER")}});
    membru(10, 13, 3, {{QStringLiteral("Nume"), QStringLiteral("IONESCUCOPIL")}},
           {{QStringLiteral("UScolara"), QStringLiteral("SCOALA2")}});
    // Income code 4 has its row on page 7, the last sheet drawn here.
    insereaza(QStringLiteral("Venituri"),
              {{QStringLiteral("CerereID"), 10}, {QStringLiteral("CodVenit"), 4}, {QStringLiteral("Valoare"), Currency::fromLei(2345)}});
    setariInMemorie().NrCerereTiparita = 1;

    const QString artefacte = QStringLiteral(KESTROVA_ARTEFACTE);
    for (const int tip : {1, 2, 3, 4}) {
        SCOPED_TRACE(tip);
        ContextTiparire ctx = context(tip, tip <= 2 ? 10 : 0);
        // A blank form has no family to count, so the plan is made from the default counts.
        const NumarMembri n = tip <= 2 ? NumaraMembri(10) : NumarMembri();
        const PlanPagini plan = CalculeazaPagini(ctx, n.copii, n.majori);
        // An index from 0, taken from the plan because extra pages for children and adults push
        // this sheet back: with ultimaPagMajori 5 it is 7, the eighth sheet of the file.
        const int ultima = plan.ultimaPagMajori + 2; // page 7
        const QString fisier = dir.file(QStringLiteral("formular%1.pdf").arg(tip));
        {
            // The canvas and then the printer are destroyed at the end of this block, so the PDF
            // is finished before pdftotext opens it.
            QPrinter pdf(QPrinter::HighResolution);
            pdf.setOutputFormat(QPrinter::PdfFormat);
            pdf.setOutputFileName(fisier);
            CanvasImprimanta::PregatesteA4(pdf);
            CanvasImprimanta t(pdf);
            for (int p = 0; p <= ultima; ++p) {
                // The printer starts with a sheet already open; a NewPage before page 0 would
                // leave an empty one in front and shift every number read below.
                if (p > 0)
                    t.NewPage();
                TiparestePagina(t, ctx, plan, p);
            }
        }
        const bool cerere = tip == 1 || tip == 3;
        const bool date = tip <= 2;
        const QString p1 = pdftotext(fisier, 1);
        EXPECT_TRUE(p1.contains(cerere ? QStringLiteral("Anexa nr.1 la Normele metodologice")
                                       : QStringLiteral("Anexa nr.2 la Normele metodologice")));
        EXPECT_TRUE(p1.contains(cerere ? QStringLiteral("CERERE - DECLARATIE PE PROPRIA RASPUNDERE")
                                       : QStringLiteral("ANCHETA SOCIALA")));
        EXPECT_TRUE(p1.contains(QStringLiteral("Cod numeric personal")));
        EXPECT_TRUE(p1.contains(QStringLiteral("Domiciliul/Date de contact:")));
        // Compared with `date`, not just expected: a filled form must show the value and a blank
        // one must not, even though application 10 is in the database.
        EXPECT_EQ(faraSpatii(p1).contains(QStringLiteral("IONESCU")), date);
        EXPECT_EQ(faraSpatii(p1).contains(QStringLiteral("1800101080011")), date);
        EXPECT_EQ(faraSpatii(p1).contains(QStringLiteral("Morii")), date);
        const QString p2 = pdftotext(fisier, 2);
        EXPECT_TRUE(p2.contains(cerere ? QStringLiteral("Cap. 2.") : QStringLiteral("Cap. 1.")));
        EXPECT_TRUE(p2.contains(QStringLiteral("Date despre persoana indreptatita")));
        EXPECT_EQ(faraSpatii(p2).contains(QStringLiteral("MARIA")), date);
        EXPECT_EQ(faraSpatii(p2).contains(QStringLiteral("1500lei")), date);
        const QString p3 = pdftotext(fisier, 3);
        EXPECT_TRUE(p3.contains(QStringLiteral("Date despre familia persoanei indreptatite")));
        EXPECT_EQ(faraSpatii(p3).contains(QStringLiteral("IONESCUPARTENER")), date);
        EXPECT_EQ(faraSpatii(p3).contains(QStringLiteral("IONESCUCOPIL")), date);
        EXPECT_EQ(faraSpatii(p3).contains(QStringLiteral("SCOALA2")), date);
        // pdftotext counts from 1 and the plan from 0, so `ultima` names here the sheet before the
        // last one drawn, and `ultima + 1` the last.
        const QString p6 = pdftotext(fisier, ultima);
        EXPECT_TRUE(p6.contains(QStringLiteral("Regimul juridic al locuintei")));
        // The one label checked with letters outside ASCII: they must come back from the PDF as
        // the same characters.
        EXPECT_TRUE(p6.contains(QStringLiteral("modificări și completări")));
        EXPECT_EQ(faraSpatii(p6).contains(QStringLiteral("ASIROM")), date);
        const QString p7 = pdftotext(fisier, ultima + 1);
        EXPECT_TRUE(p7.contains(QStringLiteral("SALARIUL SI ALTE DREPTURI SALARIALE")));
        EXPECT_TRUE(p7.contains(QStringLiteral("Venitul realizat** lei")));
        EXPECT_EQ(faraSpatii(p7).contains(QStringLiteral("2345")), date);

        // The PDF and the pictures of its pages.
        const QString pastrat = test::keepPages(fisier, artefacte);
        // An empty answer means the pages were kept; otherwise it is the text shown with the
        // failure.
        EXPECT_TRUE(pastrat.isEmpty()) << pastrat.toStdString();
    }
}

// A name typed with a combining accent ("A" + U+0301) prints on the page as
// the precomposed one does: the accent in the letter's box, never a box of
// its own. The boxes of page 1 read back word by word (pdftotext -bbox).
TEST_F(FormularPdf, ALetterWithItsCombiningAccentTakesOneBox)
{
    cerereCompleta(10, 11);
    // One accent above its letter and one below: A with U+0301 composes to U+00C1, S with U+0327
    // to U+015E.
    membru(10, 11, 1, {{QStringLiteral("Nume"), QString::fromUtf8("A\u0301NA")},
                       {QStringLiteral("Prenume"), QString::fromUtf8("S\u0327TEFANIA")}});
    ContextTiparire ctx = context(1, 10);
    const NumarMembri n = NumaraMembri(10);
    const PlanPagini plan = CalculeazaPagini(ctx, n.copii, n.majori);
    const QString fisier = dir.file(QStringLiteral("accent.pdf"));
    {
        QPrinter pdf(QPrinter::HighResolution);
        pdf.setOutputFormat(QPrinter::PdfFormat);
        pdf.setOutputFileName(fisier);
        CanvasImprimanta::PregatesteA4(pdf);
        CanvasImprimanta t(pdf);
        TiparestePagina(t, ctx, plan, 0);
        t.NewPage();
        TiparestePagina(t, ctx, plan, 1);
    }
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), fisier, QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished(60000));
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    // The words of each line in their order across it (pdftotext reads a
    // line's far end apart when a label stands between).
    const QRegularExpression cuvant(
        QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\"[^>]*>([^<]*)</word>"));
    // The key is (yMin, xMin), the reverse of the order captured, so that walking the map goes
    // down the page and, at equal height, left to right.
    std::map<std::pair<double, double>, QString> dupaLoc;
    for (auto it = cuvant.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        // Composed word by word, before the joining: a letter and accent read as one word become
        // one character, while an accent that came back as a separate word stays apart and fails
        // the checks below.
        dupaLoc[{m.captured(2).toDouble(), m.captured(1).toDouble()}] = m.captured(3).normalized(QString::NormalizationForm_C);
    }
    QStringList cuvinte;
    for (const auto& [loc, text] : dupaLoc)
        cuvinte << text;
    ASSERT_FALSE(cuvinte.isEmpty());
    for (const QString& c : cuvinte) {
        const QChar::Category cat = c.at(0).category();
        // A stray accent may be read back as the combining mark or as its spacing form, U+00B4 for
        // the acute and U+00B8 for the cedilla.
        EXPECT_FALSE(cat == QChar::Mark_NonSpacing || c.at(0) == u'\u00B4' || c.at(0) == u'\u00B8')
            << "a box of its own: " << c.toStdString();
    }
    // Joined with nothing between, since each boxed letter may come back as a word of its own.
    const QString tot = cuvinte.join(QString());
    EXPECT_TRUE(tot.contains(QString::fromUtf8("\u00C1NA"))) << tot.toStdString();
    EXPECT_TRUE(tot.contains(QString::fromUtf8("\u015ETEFANIA"))) << cuvinte.join(u' ').toStdString();
}
