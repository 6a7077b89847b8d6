// The page canvas: the same text metrics on every target, the state kept
// from one operation to the next, the font substitutes, and what the
// preview image and a PDF file actually hold.

#include "platform/canvas/pagecanvas.h"
#include "platform/canvas/recordingcanvas.h"
#include "support/testsupport.h"

#include <QFile>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace kestrova;

// Checks the page canvas by setting its public state fields, calling drawing operations and then
// inspecting what each target holds. The recording target is read back as a list of operations,
// each with its own copy of the state, the preview as pixels, and the PDF through the external
// programs pdfinfo and pdftotext. Widths are compared across all three targets through the common
// PageCanvas interface. Each test builds its own canvases, but the font lookup hook is static and
// shared, so the test that installs it also clears it.
TEST(Canvas, TextWidthIsTheSameOnPreviewPaperAndRecording)
{
    test::TempFolder dir;
    QPrinter pdf(QPrinter::HighResolution);
    // Page, format and file name are set before the canvas is built, because QPrinter does not let
    // them change while printing is active.
    CanvasImprimanta::PregatesteA4(pdf);
    pdf.setOutputFormat(QPrinter::PdfFormat);
    pdf.setOutputFileName(dir.file(QStringLiteral("latimi.pdf")));
    CanvasImprimanta hartie(pdf);
    CanvasPrevizualizare ecran;
    RecordingCanvas inregistrare;

    struct Caz {
        const char* font;
        double marime;
        bool bold;
        const char* text;
    };
    const Caz cazuri[] = {
        {"Times New Roman", 10, false, "Cod numeric personal"},
        {"Times New Roman", 12, true, "UNITATEA ADMINISTRATIV TERITORIALA"},
        {"Monotype Corsiva", 15, true, "CERERE - DECLARATIE PE PROPRIA RASPUNDERE "},
        {"MS Sans Serif", 9, true, "POPESCU-ŢĂRANU ŞTEFANIA"},
        {"Arial", 8, false, "1234,5"},
    };
    for (const Caz& c : cazuri) {
        double latimi[3];
        // The order matters to the checks below: index 0 is paper, 1 the preview and 2 the
        // recording.
        PageCanvas* tinte[3] = {&hartie, &ecran, &inregistrare};
        for (int i = 0; i < 3; ++i) {
            tinte[i]->FontName = QString::fromUtf8(c.font);
            tinte[i]->FontSize = c.marime;
            tinte[i]->FontBold = c.bold;
            latimi[i] = tinte[i]->TextWidth(QString::fromUtf8(c.text));
        }
        SCOPED_TRACE(c.text);
        // Equal widths alone would also pass if every target returned zero, so one of them must
        // first show a plausible width.
        EXPECT_GT(latimi[0], 5.0);
        EXPECT_DOUBLE_EQ(latimi[0], latimi[1]);
        EXPECT_DOUBLE_EQ(latimi[0], latimi[2]);
    }
    // Twice the size, twice the width.
    inregistrare.FontSize = 10;
    // The recording canvas still has the font of the last case, plain Arial; only the size changes
    // between the two measurements.
    const double w10 = inregistrare.TextWidth(QStringLiteral("Numele"));
    inregistrare.FontSize = 20;
    EXPECT_NEAR(inregistrare.TextWidth(QStringLiteral("Numele")), 2 * w10, 1e-9);
}

TEST(Canvas, OperationsKeepTheirMillimetresAndTheStateInForce)
{
    RecordingCanvas t;
    // A fresh canvas: Times New Roman 10, plain, black, width 1, solid.
    EXPECT_EQ(static_cast<const StareCanvas&>(t), StareCanvas());

    t.DrawWidth = 7;
    // The final true turns the two points into opposite corners of a rectangle, recorded as
    // Dreptunghi instead of Linie.
    t.Line(10, 20, 30, 40, true);
    // Changing the pen after the rectangle must not reach back into it: op[0] has to keep width 7
    // while op[1] gets 3.
    t.DrawWidth = 3;
    t.DrawStyle = 2;
    t.Line(50, 60, 70, 60);
    t.DrawStyle = 0;
    t.FontName = QStringLiteral("Monotype Corsiva");
    t.FontBold = true;
    t.FontSize = 15;
    t.CurrentX = 65;
    t.CurrentY = 66;
    t.Print(QStringLiteral("ANCHETA SOCIALA "));
    // Taken before Circle, so the later check on the line advance depends on Print alone.
    const double y = t.CurrentY;
    t.Circle(44, 60, 7.5);

    const auto& op = t.operatii();
    // An assertion that stops the test, since the lines below index up to op[3].
    ASSERT_EQ(op.size(), 4);
    EXPECT_EQ(op[0].tip, OperatieCanvas::Tip::Dreptunghi);
    EXPECT_EQ(op[0].stare.DrawWidth, 7);
    EXPECT_DOUBLE_EQ(op[0].x2, 30);
    EXPECT_DOUBLE_EQ(op[0].y2, 40);
    EXPECT_EQ(op[1].tip, OperatieCanvas::Tip::Linie);
    EXPECT_EQ(op[1].stare.DrawStyle, 2);
    EXPECT_EQ(op[1].stare.DrawWidth, 3);
    EXPECT_EQ(op[2].tip, OperatieCanvas::Tip::Text);
    EXPECT_DOUBLE_EQ(op[2].x1, 65);
    EXPECT_DOUBLE_EQ(op[2].y1, 66);
    EXPECT_EQ(op[2].stare.FontName, QStringLiteral("Monotype Corsiva"));
    EXPECT_TRUE(op[2].stare.FontBold);
    EXPECT_EQ(op[2].stare.DrawStyle, 0);
    // TextWidth measures with the state now in force, which works here because the font has not
    // changed since Print. The trailing space counts on both sides.
    EXPECT_NEAR(op[2].x2 - op[2].x1, t.TextWidth(QStringLiteral("ANCHETA SOCIALA ")), 1e-9);
    EXPECT_EQ(op[3].tip, OperatieCanvas::Tip::Cerc);
    EXPECT_DOUBLE_EQ(op[3].raza, 7.5);

    // Print moves to the start of the next line, as a picture box does.
    EXPECT_GT(y, 66);

    t.Cls();
    EXPECT_EQ(t.operatii().back().tip, OperatieCanvas::Tip::Cls);
    EXPECT_DOUBLE_EQ(t.CurrentX, 0);
    EXPECT_DOUBLE_EQ(t.CurrentY, 0);
    // Font, size and pen were all changed above, so equality with a default state shows that they
    // are restored too, not just the position.
    t.ResetStare();
    EXPECT_EQ(static_cast<const StareCanvas&>(t), StareCanvas());
}

TEST(Canvas, MissingFacesTakeTheirSubstitutes)
{
    const std::function<bool(const QString&)> nimic = [](const QString&) { return false; };
    // The predicate answers whether a face is installed. Answering no for everything makes the
    // result independent of the fonts on the machine.
    PageCanvas::SetTestFont(nimic);
    // Requested face, then the face drawn. The lower-case entry shows that the match ignores case,
    // and the last one that a face with no substitute keeps its own name.
    const std::pair<const char*, const char*> cazuri[] = {
        {"Times New Roman", "Liberation Serif"},
        {"times new roman", "Liberation Serif"},
        {"Arial", "Liberation Sans"},
        {"MS Sans Serif", "Liberation Sans"},
        {"Monotype Corsiva", "Z003"},
        {"DejaVu Sans", "DejaVu Sans"},
    };
    for (const auto& [cerut, fata] : cazuri)
        EXPECT_EQ(PageCanvas::FataEfectiva(QString::fromUtf8(cerut)), QString::fromUtf8(fata)) << cerut;
    // An installed face is drawn as itself.
    PageCanvas::SetTestFont([](const QString& n) { return n == QLatin1String("Arial"); });
    EXPECT_EQ(PageCanvas::FataEfectiva(QStringLiteral("Arial")), QStringLiteral("Arial"));
    // Having Arial installed does not redirect MS Sans Serif to it; its substitute stays
    // Liberation Sans.
    EXPECT_EQ(PageCanvas::FataEfectiva(QStringLiteral("MS Sans Serif")), QStringLiteral("Liberation Sans"));
    // Clears the static hook so that later tests do not inherit it. The checks above are EXPECT,
    // which carry on after a failure, so this line is still reached.
    PageCanvas::SetTestFont(nullptr);
}

TEST(Canvas, PreviewIsAnA4ImageKeptUntilCleared)
{
    CanvasPrevizualizare t;
    // A4 at 96 dpi: 210 / 25.4 * 96 = 793.7 and 297 / 25.4 * 96 = 1122.5, rounded to 794 by 1123.
    EXPECT_EQ(t.imagine().size(), QSize(794, 1123));
    t.DrawWidth = 2;
    t.Line(10, 50, 100, 50);
    // 50 mm at 96 dpi is pixel row 189.
    EXPECT_EQ(qGray(t.imagine().pixel(200, 189)), 0);
    // Row 150 is about 39.7 mm down, well above the line, so it must still be white paper.
    EXPECT_EQ(qGray(t.imagine().pixel(200, 150)), 255);
    // The dotted line leaves gaps; the solid one none.
    t.DrawWidth = 1;
    t.DrawStyle = 2;
    t.Line(10, 80, 100, 80);
    int albe = 0;
    // The line runs from about column 37.8 to 378, so columns 40 to 369 stay inside its ends and
    // any light pixel is a gap. Row 302 is 80 mm: 80 / 25.4 * 96 = 302.4.
    for (int x = 40; x < 370; ++x)
        albe += qGray(t.imagine().pixel(x, 302)) > 128 ? 1 : 0;
    EXPECT_GT(albe, 50);
    t.Cls();
    // The same pixel that was black under the solid line, so white here proves the drawing was
    // erased.
    EXPECT_EQ(qGray(t.imagine().pixel(200, 189)), 255);
}

TEST(Canvas, PaperGoesToA4PagesReadableAsText)
{
    test::TempFolder dir;
    const QString fisier = dir.file(QStringLiteral("pagini.pdf"));
    {
        // The inner block ends the lives of the canvas and then the printer before the file is
        // read by the tools below.
        QPrinter pdf(QPrinter::HighResolution);
        CanvasImprimanta::PregatesteA4(pdf);
        pdf.setOutputFormat(QPrinter::PdfFormat);
        pdf.setOutputFileName(fisier);
        CanvasImprimanta t(pdf);
        ASSERT_TRUE(t.activ());
        t.FontName = QStringLiteral("Times New Roman");
        t.CurrentX = 20;
        t.CurrentY = 20;
        t.Print(QStringLiteral("Pagina intai"));
        t.Line(20, 30, 190, 30);
        // The only page break, which is why pdfinfo must report two pages.
        t.NewPage();
        t.FontName = QStringLiteral("MS Sans Serif");
        t.FontBold = true;
        t.CurrentX = 20;
        t.CurrentY = 20;
        // Letters outside ASCII must survive as text in the PDF, not merely as drawn shapes, for
        // pdftotext to return them.
        t.Print(QStringLiteral("Ştefan Ţăranu"));
        t.EndDoc();
    }
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {fisier});
    // If pdfinfo is not installed or takes over 30 seconds, this fails the test rather than
    // skipping it.
    ASSERT_TRUE(info.waitForFinished(30000));
    const QString i = QString::fromUtf8(info.readAllStandardOutput());
    // The word boundary keeps a count such as 20 from passing as 2.
    EXPECT_TRUE(i.contains(QRegularExpression(QStringLiteral("Pages:\\s+2\\b")))) << i.toStdString();
    EXPECT_TRUE(i.contains(QStringLiteral("(A4)"))) << i.toStdString();
    QProcess text;
    // The dash makes pdftotext write to standard output instead of a file.
    text.start(QStringLiteral("pdftotext"), {fisier, QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished(30000));
    const QString t = QString::fromUtf8(text.readAllStandardOutput());
    EXPECT_TRUE(t.contains(QStringLiteral("Pagina intai"))) << t.toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Ştefan Ţăranu"))) << t.toStdString();
}
