// A sheet one page wide at a legible size: columns that share the page
// before the scale takes the font below 7 pt.

#include "platform/grid/pagefit.h"
#include "platform/grid/sheetrender.h"
#include "support/anexalata.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QTextLayout>
#include <QTextOption>
#include <QSizeF>
#include <QStringList>
#include <gtest/gtest.h>
#include <numeric>

using namespace kestrova;
using namespace kestrova::grid;

namespace {

const QString Adresa = QStringLiteral("Sfantu Gheorghe de Campie, satul Valea Dulce Mare, str. Bulevardul Mihail "
                                      "Kogalniceanu si Ionel Teodoreanu, nr. 123A, sc. C, ap. 145");

// A4 upright with the report margins, Arial 10, rows of 18: a running
// number, then `texte` wrapped columns of `latime` pixels holding an
// address, on `randuri` rows; with `titlu`, a one-line heading merged over
// the first two text columns in row 1.
Sheet foaie(int texte, int latime, int randuri, bool titlu = false)
{
    Sheet s;
    s.SetDefaultFont(QStringLiteral("Arial"), 10, false);
    s.SetDefaultRowHeight(18);
    s.SetCols(texte + 2);
    s.SetRows(1);
    s.Column(1).SetWidth(20);
    for (int c = 2; c <= texte + 1; ++c)
        s.Column(c).SetWidth(latime);
    s.AddItem(QString());
    if (titlu) {
        s.Range(1, 2, 1, 3).Merge();
        s.Cell(1, 2).SetText(QStringLiteral("Situatia centralizata a beneficiarilor de alocatie pentru sustinerea "
                                            "familiei din comuna, pe luna curenta"));
    }
    for (int r = 0; r < randuri; ++r) {
        QStringList rand{QString::number(100000 + r)};
        for (int c = 0; c < texte; ++c)
            rand << Adresa;
        s.AddItem(rand);
    }
    s.Range(2, 2, s.Rows() - 1, texte + 1).SetWrapText(true);
    s.PageSetup().Orientation = Portrait;
    s.PageSetup().SetMargins(1.4, 0.5, 0.5, 1.0);
    s.PageSetup().FitToWidth = true;
    return s;
}

double latimeTiparita(const std::vector<int>& w)
{
    return std::accumulate(w.begin() + 1, w.end(), 0.0);
}

TEST(PageFit, ColumnsShareThePageBeforeTheFontGoesBelowSevenPoints)
{
    const double pagina = printableSize(foaie(1, 100, 1).PageSetup()).width();
    const struct {
        const char* caz;
        int texte, latime;
        bool titlu;
        bool ingusteaza;
    } cazuri[] = {
        // Scaled to 0.75 (7.5 pt): left to the scale.
        {"scaling suffices", 3, 313, false, false},
        // 0.45 at its own widths: the text columns give room.
        {"texts give room", 5, 330, false, true},
        // The heading over them wraps inside its narrower range.
        {"merged heading", 5, 330, true, true},
        // Fits the page as it is.
        {"fits", 2, 200, false, false},
    };
    for (const auto& c : cazuri) {
        SCOPED_TRACE(c.caz);
        Sheet s = foaie(c.texte, c.latime, 3, c.titlu);
        const std::vector<int> inainte = fittedColumnWidths(s);
        const Sheet neschimbata = s;
        EXPECT_EQ(fitColumnsToPage(s), c.ingusteaza);
        const std::vector<int> dupa = fittedColumnWidths(s);
        if (!c.ingusteaza) {
            EXPECT_EQ(dupa, inainte);
            continue;
        }
        // One page wide at no less than 7 pt, the running numbers whole.
        EXPECT_LE(latimeTiparita(dupa), pagina / minimumPrintScale(s) + 1);
        // The grid draws a 10 pt font in 13 whole pixels: 9.75 pt before the scale.
        EXPECT_NEAR(9.75 * minimumPrintScale(s), MinPrintedPoints, 1e-9);
        EXPECT_EQ(dupa[1], inainte[1]);
        // The widest gave the room, alike; each text's rows grew to hold it.
        for (int k = 2; k <= c.texte + 1; ++k) {
            EXPECT_LT(dupa[k], inainte[k]);
            EXPECT_EQ(dupa[k], dupa[2]);
        }
        const QFontMetricsF fm(paintFont(s.DefaultFont(), 96));
        for (int r = 2; r < s.Rows(); ++r)
            EXPECT_GT(s.RowHeight(r), neschimbata.RowHeight(r)) << r;
        if (c.titlu) {
            EXPECT_TRUE(s.wrap(1, 2));
            EXPECT_GE(s.RowHeight(1), 2 * fm.lineSpacing());
        }
    }
}

TEST(PageFit, ColumnsNeverGiveMoreThanTheirValuesAllow)
{
    // Long numbers and a one-word text cannot wrap: the columns keep their
    // widths, the page is scaled below 7 pt, still one page wide.
    Sheet s = foaie(0, 0, 0);
    constexpr int coloane = 12;
    s.SetCols(coloane + 1);
    for (int c = 1; c <= coloane; ++c)
        s.Column(c).SetWidth(40);
    for (int r = 0; r < 3; ++r) {
        QStringList rand;
        for (int k = 0; k < coloane / 4; ++k)
            rand << QString::number(1234567890123LL + r) << QStringLiteral("Alexandramariamagdalenaeugenia")
                 << QStringLiteral("1234567890,50") << QStringLiteral("18.03.2024");
        s.AddItem(rand);
    }
    s.Range(2, 1, s.Rows() - 1, coloane).SetWrapText(true);
    const std::vector<int> inainte = fittedColumnWidths(s);
    ASSERT_GT(latimeTiparita(inainte), printableSize(s.PageSetup()).width() / minimumPrintScale(s));
    EXPECT_FALSE(fitColumnsToPage(s));
    EXPECT_EQ(fittedColumnWidths(s), inainte);
    const PrintedPages pagini(s);
    for (int p = 1; p <= pagini.count(); ++p)
        EXPECT_TRUE(pagini.span(p).firstCol == 1 && pagini.span(p).lastCol == coloane) << p;
}

TEST(PageFit, OnPaperAWordBreaksOnlyWhereWholeWordsWouldPrintBelowSevenPoints)
{
    // Whole words fit the page at 7 pt: no column breaks its words.
    {
        Sheet intregi = foaie(5, 330, 3);
        Sheet rupte = intregi;
        ASSERT_TRUE(fitColumnsToPage(intregi));
        ASSERT_TRUE(fitColumnsToPage(rupte, true));
        EXPECT_EQ(fittedColumnWidths(rupte), fittedColumnWidths(intregi));
        for (int c = 1; c < rupte.Cols(); ++c)
            EXPECT_FALSE(rupte.Column(c).BreaksWords()) << c;
    }
    // Numbers and 30-letter names too wide for the page at 7 pt even one
    // word a line: the names' columns break the names, the numbers stay
    // whole, and each row is as high as the painting lays the name out.
    Sheet s = foaie(0, 0, 0);
    constexpr int coloane = 12;
    const QString nume = QStringLiteral("Alexandramariamagdalenaeugenia");
    s.SetCols(coloane + 1);
    for (int c = 1; c <= coloane; ++c)
        s.Column(c).SetWidth(40);
    for (int r = 0; r < 3; ++r) {
        QStringList rand;
        for (int k = 0; k < coloane / 4; ++k)
            rand << QString::number(1234567890123LL + r) << nume << QStringLiteral("1234567890,50")
                 << QStringLiteral("18.03.2024");
        s.AddItem(rand);
    }
    s.Range(2, 1, s.Rows() - 1, coloane).SetWrapText(true);
    const std::vector<int> inainte = fittedColumnWidths(s);
    ASSERT_TRUE(fitColumnsToPage(s, true));
    const std::vector<int> dupa = fittedColumnWidths(s);
    EXPECT_LE(latimeTiparita(dupa), printableSize(s.PageSetup()).width() / minimumPrintScale(s) + 1);
    QImage hartie(10, 10, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&hartie);
    p.setFont(paintFont(s.DefaultFont(), 96));
    QTextOption rupere;
    rupere.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    for (int c = 1; c <= coloane; ++c) {
        SCOPED_TRACE(c);
        const bool numar = c % 4 != 2;
        EXPECT_EQ(s.Column(c).BreaksWords(), !numar);
        if (numar) {
            EXPECT_EQ(dupa[c], inainte[c]);
            continue;
        }
        EXPECT_LT(dupa[c], textWidth(nume, s.DefaultFont()));
        const double inalt = p.boundingRect(QRectF(0, 0, dupa[c] - 4, 1e6), nume, rupere).height();
        EXPECT_GE(inalt, 2 * QFontMetricsF(p.font()).lineSpacing());
        for (int r = 2; r < s.Rows(); ++r)
            EXPECT_GE(s.RowHeight(r), inalt + 2) << r;
    }
}

// The lines the grid paints a wrapped text in, in a column `latime` wide.
QStringList liniiPictate(const Sheet& s, const QString& text, int latime)
{
    QTextLayout layout(text, paintFont(s.DefaultFont(), 96));
    QTextOption rupere;
    rupere.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(rupere);
    QStringList linii;
    layout.beginLayout();
    for (QTextLine l = layout.createLine(); l.isValid(); l = layout.createLine()) {
        l.setLineWidth(latime - 4);
        linii << text.mid(l.textStart(), l.textLength());
    }
    layout.endLayout();
    return linii;
}

TEST(PageFit, EveryColumnKeepsItsLongestWordWhereThePageHoldsThemAll)
{
    // A4 upright at 7 pt holds about 1,030 pixels of Arial 10. A line
    // breaks after a hyphen: a column of names joined by hyphens needs no
    // more than its longest part, and the columns of plain surnames keep
    // theirs whole; columns of one word of 35 letters (no real word) give
    // room where the page cannot hold every word whole, some of them
    // keeping theirs as far as the page allows.
    const QString prenume = QStringLiteral("Ana-Maria-Ioana-Elena-Sorina-Diana");
    const QString nume = QStringLiteral("Constantinescu Ionescu");
    const QString compuse = QStringLiteral("Constantinescu-Popovici Dumitrescu-Stanciulescu");
    const QString lung = QStringLiteral("Ioanaelisabetaalexandrinamariaelena");
    const struct {
        const char* caz;
        QStringList coloane;
    } cazuri[] = {
        {"first names joined by hyphens beside surnames",
         QStringList(6, prenume) + QStringList(6, nume)},
        {"compound surnames", QStringList(8, compuse)},
        {"compound surnames beside words no page holds", QStringList(4, compuse) + QStringList(4, lung)},
    };
    for (const auto& k : cazuri) {
        SCOPED_TRACE(k.caz);
        Sheet s = foaie(0, 0, 0);
        const int coloane = int(k.coloane.size());
        s.SetCols(coloane + 1);
        for (int c = 1; c <= coloane; ++c)
            s.Column(c).SetWidth(250);
        for (int r = 0; r < 3; ++r)
            s.AddItem(k.coloane);
        s.Range(2, 1, s.Rows() - 1, coloane).SetWrapText(true);
        // Their words whole, hyphens and all, are wider than the page.
        const double pagina = printableSize(s.PageSetup()).width() / minimumPrintScale(s);
        double intregi = 0;
        for (const QString& t : k.coloane) {
            int cel = 0;
            for (const QString& cuvant : t.split(u' '))
                cel = std::max(cel, textWidth(cuvant, s.DefaultFont()));
            intregi += cel;
        }
        ASSERT_GT(intregi, pagina);
        ASSERT_TRUE(fitColumnsToPage(s, true));
        const std::vector<int> dupa = fittedColumnWidths(s);
        EXPECT_LE(latimeTiparita(dupa), pagina + 1);
        // The page holds some of the long words whole, not all of them.
        int lungi = 0, rupte = 0;
        for (int c = 1; c <= coloane; ++c) {
            SCOPED_TRACE(c);
            const QStringList linii = liniiPictate(s, s.text(2, c), dupa[c]);
            if (s.text(2, c) == lung) {
                ++lungi;
                rupte += linii.size() > 1 ? 1 : 0;
                continue;
            }
            // Every line ends between two words or after a hyphen: none
            // breaks inside a word.
            for (qsizetype i = 0; i + 1 < linii.size(); ++i)
                EXPECT_TRUE(linii[i].endsWith(u' ') || linii[i].endsWith(u'-')) << linii.join(u'|').toStdString();
        }
        if (lungi > 0) {
            EXPECT_GE(rupte, 1);
        }
    }
}

TEST(PageFit, AWordBreaksInsideOnlyWhereNoColumnHasWidthToSpare)
{
    // The width each column needs to keep every piece of its texts a line
    // never breaks inside whole (its words, its numbers), as the grid or
    // an office program breaks the lines.
    const auto intregi = [](const Sheet& s, int c, bool birou) {
        int nevoie = 0;
        for (int r = 1; r < s.Rows(); ++r) {
            const QString& t = s.text(r, c);
            const FontSpec font = s.cellFont(r, c);
            nevoie = std::max(nevoie, isNumberText(t) ? textWidth(t, font)
                                      : birou         ? widestWord(t, font)
                                                      : widestUnbreakable(t, font));
        }
        return nevoie;
    };
    const struct {
        const char* caz;
        int coloane;
        bool birou;      // fitted for a workbook
        bool rupte;      // some word must break
        QStringList intregi; // words that print whole
    } cazuri[] = {
        // Annex 3's 24 columns: the widest words break, all at one width,
        // the shorter words of the names and addresses stay whole.
        {"annex 3 on paper", 24, false, true, {"MIHĂIŢĂ", "SFÂNTU", "CÂMPIE,", "OFICIUL", "POŞTAL"}},
        {"annex 3 in a workbook", 24, true, true, {}},
        // Annex 4's 21 columns less the dates: every word whole.
        {"fewer columns on paper", 16, false, false,
         {"ŞĂMÂNŢĂ", "MĂMĂLIGĂ-", "ÎNŢĂRCĂTORUL-", "ÎNŢĂRCĂTORUL", "MĂGUREŞTI-"}},
        {"fewer columns in a workbook", 16, true, false,
         {"ŞĂMÂNŢĂ", "MĂMĂLIGĂ-", "ÎNŢĂRCĂTORUL-", "ÎNŢĂRCĂTORUL", "MĂGUREŞTI-"}},
    };
    for (const auto& k : cazuri) {
        SCOPED_TRACE(k.caz);
        Sheet s = test::AnexaLata(k.coloane, 2);
        const double pagina = printableSize(s.PageSetup()).width() / minimumPrintScale(s, k.birou);
        std::vector<int> nevoi(size_t(s.Cols()), 0);
        double toate = 0;
        for (int c = 1; c < s.Cols(); ++c)
            toate += nevoi[c] = intregi(s, c, k.birou);
        ASSERT_EQ(toate > pagina, k.rupte) << toate << " of " << pagina;
        ASSERT_TRUE(fitColumnsToPage(s, true, k.birou));
        const std::vector<int> dupa = fittedColumnWidths(s);
        EXPECT_LE(latimeTiparita(dupa), pagina + 1);
        bool rupt = false;
        for (int c = 1; c < s.Cols(); ++c)
            rupt = rupt || dupa[c] < nevoi[c];
        EXPECT_EQ(rupt, k.rupte);
        // Where a column breaks its words, no column is wider than its own
        // need: the page has no width left anywhere.
        for (int c = 1; c < s.Cols() && rupt; ++c)
            EXPECT_LE(dupa[c], nevoi[c] + 1) << "column " << c << " keeps width to spare";
        // The words of the names and addresses the page holds whole, as
        // the grid paints the lines.
        if (!k.birou) {
            QStringList cuvinte;
            for (int c = 1; c < s.Cols(); ++c)
                for (const QString& linie : liniiPictate(s, s.text(2, c), dupa[c]))
                    cuvinte << linie.split(u' ', Qt::SkipEmptyParts);
            for (const QString& cuvant : k.intregi)
                EXPECT_TRUE(std::any_of(cuvinte.begin(), cuvinte.end(), [&](const QString& c) { return c.startsWith(cuvant); }))
                    << "broken: " << cuvant.toStdString() << " in " << cuvinte.join(u'|').toStdString();
        }
    }
}

// Where the page cannot hold every word whole, the columns get their
// longest words whole first, those that need the least room for it first,
// as far as the page allows: a double surname and a long locality beside a
// wide column keep one of them whole where sharing one width would break
// both.
TEST(PageFit, TheLongestWordsAreGivenWholeFirstWhereThePageAllows)
{
    const QString nume = QStringLiteral("Stanciulescu-Hategan Dumitrescu");
    const QString localitate = QStringLiteral("Odorheiu Secuiesc, satul Bradesti");
    for (const bool birou : {false, true}) {
        SCOPED_TRACE(birou ? "workbook" : "paper");
        Sheet s = foaie(0, 0, 0);
        s.SetCols(4);
        const FontSpec font = s.DefaultFont();
        const auto nevoie = [&](const QString& t) { return birou ? widestWord(t, font) : widestUnbreakable(t, font); };
        const int mic = std::min(nevoie(nume), nevoie(localitate));
        const int mare = std::max(nevoie(nume), nevoie(localitate));
        ASSERT_LT(mare, 2 * mic);
        // The wide column's one-line text leaves the two words less than
        // they need together, more than the smaller one and half the other.
        const double pagina = printableSize(s.PageSetup()).width() / minimumPrintScale(s, birou);
        const int lat = int(pagina) - mic - mare / 2 - 4;
        s.Column(1).SetWidth(lat);
        s.Column(2).SetWidth(250);
        s.Column(3).SetWidth(250);
        for (int r = 0; r < 3; ++r)
            s.AddItem({QString(300, u'x'), nume, localitate});
        s.Range(2, 2, s.Rows() - 1, 3).SetWrapText(true);
        ASSERT_TRUE(fitColumnsToPage(s, true, birou));
        const std::vector<int> dupa = fittedColumnWidths(s);
        EXPECT_LE(latimeTiparita(dupa), pagina + 1);
        EXPECT_EQ(dupa[1], lat);
        const int intreaga = nevoie(nume) == mic ? 2 : 3;
        EXPECT_GE(dupa[intreaga], mic) << "the word that fits is broken";
        EXPECT_LT(dupa[5 - intreaga], mare);
    }
}

TEST(PageFit, AnOfficeProgramBreaksALineAtABlankAndAfterAHyphenBetweenLetters)
{
    const FontSpec arial{QStringLiteral("Arial"), 10, false, false, false};
    const struct {
        const char* text;
        const char* cuvant; // the widest piece it prints whole
    } cazuri[] = {
        {"Popescu-Dumitrescu", "Dumitrescu"},
        {"Constantinescu-Pop Ana", "Constantinescu-"},
        {"Venit net/persoana", "net/persoana"},
        {"Bloc A-12", "A-12"},
    };
    for (const auto& c : cazuri)
        EXPECT_EQ(widestWord(QString::fromUtf8(c.text), arial), widestWord(QString::fromUtf8(c.cuvant), arial))
            << c.text;
}

TEST(PageFit, ThePrintedPagesFitACopyAndLeaveTheSheetAsItIs)
{
    Sheet s = foaie(5, 330, 40, true);
    const Sheet inainte = s;
    const PrintedPages pagini(s);
    EXPECT_EQ(fittedColumnWidths(s), fittedColumnWidths(inainte));
    for (int r = 1; r < s.Rows(); ++r)
        EXPECT_EQ(s.RowHeight(r), inainte.RowHeight(r));
    // Every page holds every column; the rows grown on paper take more
    // pages than the sheet's own heights would.
    Sheet potrivita = s;
    ASSERT_TRUE(fitColumnsToPage(potrivita));
    const PrintedPages asteptate(potrivita);
    EXPECT_EQ(pagini.count(), asteptate.count());
    for (int p = 1; p <= pagini.count(); ++p) {
        EXPECT_EQ(pagini.span(p), asteptate.span(p)) << p;
        EXPECT_TRUE(pagini.span(p).firstCol == 1 && pagini.span(p).lastCol == 6) << p;
    }
}

TEST(PageFit, AWrappedMergedRangeGrowsItsLastRow)
{
    Sheet s;
    s.SetDefaultFont(QStringLiteral("Arial"), 10, false);
    s.SetDefaultRowHeight(18);
    s.SetCols(4);
    s.SetRows(4);
    s.Column(1).SetWidth(60);
    s.Column(2).SetWidth(60);
    s.Column(3).SetWidth(200);
    const QString nume = QStringLiteral("Popescu-Dumitrescu Mariana Alexandra Ecaterina Ana");
    const struct {
        int r1, r2;
        bool wrap;
        int creste; // the row that grows, 0 none
    } cazuri[] = {
        {1, 1, true, 1},
        {1, 2, true, 2},
        {1, 1, false, 0}, // a one-line text is left as it is
    };
    const QFontMetricsF fm(paintFont(s.DefaultFont(), 96));
    for (const auto& c : cazuri) {
        Sheet f = s;
        f.Range(c.r1, 1, c.r2, 2).Merge();
        f.Cell(c.r1, 1).SetText(nume);
        f.Cell(c.r1, 1).SetWrapText(c.wrap);
        f.Cell(c.r1, 3).SetText(QStringLiteral("x"));
        fitMergedRowHeights(f, 1, 3);
        for (int r = 1; r <= 3; ++r) {
            if (r == c.creste)
                EXPECT_GE(f.RowHeight(c.r1) + (c.r2 > c.r1 ? f.RowHeight(c.r2) : 0), 3 * fm.lineSpacing()) << r;
            else
                EXPECT_EQ(f.RowHeight(r), 18) << r;
        }
    }
}

} // namespace
