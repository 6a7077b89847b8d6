/*
 * Checks how a report template in XML becomes a painted sheet: first the readers of its numbers,
 * words, addresses and placeholders, then whole templates through IncarcaSablonXML, and last the
 * installed annex-3 template on a generated register. The Sabloane tests put a template together
 * in Sectiuni, and picteaza writes it to sablon.xml and paints it over a sheet that already holds
 * a report. Success must replace that old report; failure must leave the sheet as it was and put
 * one message in sui. Settings, working month and program folder are globals, so tests that depend
 * on them set them before painting.
 */
#include "core/functii.h"
#include "core/globals.h"
#include "gendata/registru.h"
#include "payments/sablonxml.h"
#include "platform/grid/sheetrender.h"
#include "platform/ini/fileinihelper.h"
#include "support/registru.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QRegularExpression>
#include <functional>
#include <gtest/gtest.h>

using namespace kestrova;
using namespace kestrova::sablon;

namespace {

// The five sections of a template, in the usual order unless a test says
// otherwise.
struct Sectiuni {
    // Counts take in row 0 and column 0: with 7 and 20 the last column is 6 and the last row 19,
    // which is what "cols" and "rows" stand for in the elements.
    QString proprietati = QStringLiteral("<NRCOL>7</NRCOL><NRRAND>20</NRRAND>");
    // Recordset 1 is also the one addresses are composed from. Tests that need other data append a
    // recordset 2 and keep this one.
    QString recordsets = QStringLiteral("<S n=\"1\">SELECT Denumire, Str, Nr, AsSocial, CodPostal FROM DatePrimarie</S>");
    QString randuri;
    QString coloane;
    QString elemente;

    QString xml(bool inversat = false) const
    {
        const QStringList s = {
            QStringLiteral("<PROPRIETATI>") + proprietati + QStringLiteral("</PROPRIETATI>"),
            QStringLiteral("<RECORDSETS>") + recordsets + QStringLiteral("</RECORDSETS>"),
            QStringLiteral("<ROWHEIGHTS>") + randuri + QStringLiteral("</ROWHEIGHTS>"),
            QStringLiteral("<COLOANE>") + coloane + QStringLiteral("</COLOANE>"),
            QStringLiteral("<ELEMENTE>") + elemente + QStringLiteral("</ELEMENTE>"),
        };
        QStringList ordine = s;
        // Reversed, the elements come before the recordsets and properties they depend on, so a
        // reader that worked strictly from top to bottom would fail.
        if (inversat)
            std::reverse(ordine.begin(), ordine.end());
        return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<R>\n") + ordine.join(u'\n')
             + QStringLiteral("\n</R>\n");
    }
};

class Sabloane : public test::Registru {
protected:
    void SetUp() override
    {
        test::Registru::SetUp();
        setariInMemorie().FontSize[0] = 10;
        setariInMemorie().HeightRowRaport = 36;
        // Nr is Null and CodPostal an empty text on purpose: in an address the first drops out
        // with its prefix, the second keeps its prefix.
        BD().exec("INSERT INTO DatePrimarie (Denumire, Localitate, Str, Nr, AsSocial, CodPostal) "
                  "VALUES ('Primaria Vadeni', 'Vadeni', 'Lalelelor', NULL, 'Maria Ionescu', '')");
        // A and B are halves that round to different sides (6.5 to 6, 7.5 to 8), C has letters
        // after its number, and Mare is past 255, the most a placeholder takes.
        dir.write("setari.ini", "[Setari]\r\nA=6.5\r\nB=7.5\r\nC=12abc\r\nMare=300\r\nMinus=-1\r\n");
    }

    // The sheet a report window holds before the painting.
    static grid::Sheet grilaInitiala()
    {
        // The old text and the merge are there to be seen: they must be gone after a painting and
        // still be there after a refusal. The size differs from the template's 7 by 20 for the
        // same reason.
        grid::Sheet g;
        g.SetCols(5);
        g.SetRows(30);
        g.Cell(1, 1).SetText(QStringLiteral("raportul de dinainte"));
        g.Range(2, 1, 2, 3).Merge();
        return g;
    }

    // Paints the template text; `ok` tells whether it painted.
    grid::Sheet picteaza(const QString& xml, bool* ok = nullptr, int ordine0 = -1, int ordine1 = -1)
    {
        // The same file is written over each time, so the path in the messages is always that of
        // sablon.xml in the test's folder.
        const QString cale = dir.write(QStringLiteral("sablon.xml"), xml.toUtf8());
        // A fresh sheet for every call, so nothing painted by one template can reach the next
        // comparison.
        grid::Sheet g = grilaInitiala();
        const bool p = IncarcaSablonXML(g, BD(), cale, ordine0, ordine1);
        if (ok)
            *ok = p;
        return g;
    }
};

} // namespace

TEST(SablonCitiri, NumbersAndWordsOfTheFormat)
{
    // Whole numbers take "." and "," whatever the regional settings say.
    QLocale::setDefault(QLocale(QLocale::Romanian, QLocale::Romania));
    // The default locale holds for the whole process; it is set to C again after the number checks
    // so that the Romanian one does not reach later tests.
    struct CazNumar {
        const char* text;
        std::optional<long long> intreg;
    };
    // Halves go to the even neighbour: 2.5 gives 2, 3,5 gives 4 and -1.5 gives -2. Trailing
    // letters, a second separator, an exponent or an empty text give no value at all, unlike the
    // settings file, where 12abc counts as 12.
    const CazNumar numere[] = {{"12", 12},    {" 12 ", 12},  {"2.5", 2},    {"2,5", 2},  {"3,5", 4},
                               {"-1.5", -2},  {"7,0", 7},    {"12abc", {}}, {"", {}},    {"1.2.3", {}},
                               {"abc", {}},   {"1e3", {}}};
    for (const CazNumar& c : numere)
        EXPECT_EQ(NumarIntreg(QString::fromUtf8(c.text)), c.intreg) << c.text;
    EXPECT_EQ(NumarZecimal("10,5"), 10.5);
    EXPECT_EQ(NumarZecimal("10.5"), 10.5);
    QLocale::setDefault(QLocale::c());

    // Words count in any letter case and a number is true unless it is zero, with either decimal
    // sign. Anything else has no value, which a template reports as an error instead of taking it
    // for false.
    const std::pair<const char*, std::optional<bool>> daNu[] = {
        {"True", true}, {"tRUE", true}, {"false", false}, {"0", false}, {"-1", true}, {"0,0", false}, {"da", {}}, {"", {}}};
    for (const auto& [text, v] : daNu)
        EXPECT_EQ(ValoareDaNu(text), v) << text;

    // Alignment, edge and line words are exact.
    EXPECT_EQ(AliniereCelula("left", "top"), 5);
    // The codes expected here and below fit a sum: 4, 8 or 12 for left, center or right plus 1, 2
    // or 3 for top, center or bottom. So center with center is 8 + 2 = 10, and right with center
    // is 14. Words in another letter case give 0.
    EXPECT_EQ(AliniereCelula("center", "center"), 10);
    EXPECT_EQ(AliniereCelula("right", "bottom"), 15);
    EXPECT_EQ(AliniereCelula("Left", "Center"), 0);
    EXPECT_EQ(MarginePozitie("EdgeBottom"), 3);
    EXPECT_EQ(MarginePozitie("DiagonalDown"), 7);
    // An unknown edge is 0 and no error; the border case further down shows that 0 is then drawn
    // as the left edge.
    EXPECT_EQ(MarginePozitie("edgebottom"), 0);
    EXPECT_EQ(MargineGrosime("Thick"), 2);
    EXPECT_EQ(MargineGrosime("thin"), 0);

    // Rows: the words, leading numbers of both parts, the sum rounded,
    // and the 16-bit limit.
    EXPECT_EQ(CalcRand("rows", "-1", 8, 19), 18);
    // The arguments are the row, the addend, the table's first row and the last row: Rand1 with 2
    // is 8 + 2 = 10. An unknown word counts as 0, so "rand1" leaves only the addend, 2.
    EXPECT_EQ(CalcRand("Rand1", "2", 8, 19), 10);
    EXPECT_EQ(CalcRand("rand1", "2", 8, 19), 2);
    EXPECT_EQ(CalcRand("cols", "", 8, 19), 0);
    // The sum is rounded, not its parts: 2.5 + 0.5 is 3, whereas rounding each half to even first
    // would give 2 + 0.
    EXPECT_EQ(CalcRand("2.5", "0.5", 0, 19), 3);
    EXPECT_EQ(CalcRand("3x", "1y", 0, 19), 4);
    // 32768 no longer fits a signed 16-bit number, so there is no row, which is different from row
    // 0.
    EXPECT_EQ(CalcRand("32767", "1", 0, 19), std::nullopt);
    EXPECT_EQ(CalcColoana("cols", "-1", 6), 5);
    EXPECT_EQ(CalcColoana("", "", 6), 0);
}

TEST(SablonCitiri, AddressListsNeedTheirFinalComma)
{
    SetDate s;
    s.coloane = {"Strada", "Nr", "Bloc", "Ap"};
    // Bloc is Null and Ap is an empty text; the two are treated differently below.
    s.valori = {QVariant("A"), QVariant(5), QVariant(), QVariant("")};
    EXPECT_EQ(CompuneAdresa(s, "str.,Strada,nr.,Nr,"), "str. A, nr. 5");
    // The list is read as pairs of prefix and field, each part ended by a comma. Without the last
    // comma the field Nr is not complete and its whole pair is left out; with a single pair
    // nothing remains.
    EXPECT_EQ(CompuneAdresa(s, "str.,Strada,nr.,Nr"), "str. A");
    EXPECT_EQ(CompuneAdresa(s, "str.,Strada"), "");
    // A Null field leaves its pair out; an empty text keeps its prefix; a
    // missing field is skipped; an empty prefix adds no blank.
    EXPECT_EQ(CompuneAdresa(s, "bl.,Bloc,ap.,Ap,x,Lipsa,,Strada,"), "ap. , A");
    SetDate gol;
    // Columns without values stand for a recordset that has no row; the address is then empty,
    // without prefixes.
    gol.coloane = s.coloane;
    EXPECT_EQ(CompuneAdresa(gol, "str.,Strada,"), "");
}

TEST(SablonCitiri, PlaceholdersFromTheSettingsFile)
{
    test::TempFolder dir;
    // D stands under another section and is not found, so {D} becomes 0 like a key that is
    // missing. Mare is 256 here, the first value past the limit. LunaSetata is 3 so that an answer
    // of 12 can only come from the working month.
    dir.write("s.ini", "[Setari]\r\nA=6.5\r\nB=7.5\r\nC=12abc\r\nMare=256\r\nLunaSetata=3\r\n[Alta]\r\nD=9\r\n");
    lunaActivaInMemorie().Luna = 12;
    lunaActivaInMemorie().An = 2025;
    const IniValues v = FileIniHelper().ReadAll(dir.file("s.ini"));
    struct Caz {
        const char* sql;
        const char* rezultat; // nullptr: a template error
    };
    const Caz cazuri[] = {
        {"SELECT {A}, {B}, {C}, {D}, {A}", "SELECT 6, 8, 12, 0, 6"},
        {"SELECT 1{}", "SELECT 1"},
        {"SELECT 1 FROM T", "SELECT 1 FROM T"},
        // Keys are found whatever their letter case, as in every settings file.
        {"SELECT {a}", "SELECT 6"},
        {"SELECT * FROM T{sOrder}", "SELECT * FROM T ORDER BY Nume, Prenume, Strada"},
        {"SELECT {Mare}", nullptr},
        // The working month and year come from what the main window shows,
        // not from the file, and the year is past 255.
        {"SELECT {LunaSetata}, {AnSetat}", "SELECT 12, 2025"},
        {"SELECT {A", nullptr},
        {"SELECT A}", nullptr},
        {"SELECT {{A}}", nullptr},
    };
    for (const Caz& c : cazuri) {
        QString eroare;
        // Orders 2 and 3 make the clause that replaces {sOrder}: name, which brings the first name
        // with it, then street. The clause begins with its own blank, so the placeholder can stand
        // right after the table's name.
        const std::optional<QString> sql = ParseazaSQL(c.sql, ClauzaOrdonareSablon(2, 3), &v, &eroare);
        // A refused text must give both no SQL and a reason, since the reason ends up in the
        // message to the clerk.
        if (c.rezultat)
            EXPECT_EQ(sql, QString(c.rezultat)) << c.sql;
        else
            EXPECT_TRUE(!sql && !eroare.isEmpty()) << c.sql;
    }
    // The orders: none for the order of entry; the second list adds "Nr".
    EXPECT_EQ(ClauzaOrdonareSablon(0, 2), "");
    EXPECT_EQ(ClauzaOrdonareSablon(-1, -1), "");
    EXPECT_EQ(ClauzaOrdonareSablon(1, 0), " ORDER BY NrCerere");
    EXPECT_EQ(ClauzaOrdonareSablon(3, 4), " ORDER BY Strada, Nr");
}

// Each case changes the default template through sablon and looks at the painted sheet through
// verifica. All of them must paint: what is odd in these templates is part of the format, not an
// error.
TEST_F(Sabloane, EdgeCasesOfTheFormat)
{
    struct Caz {
        const char* nume;
        std::function<void(Sectiuni&)> sablon;
        std::function<void(const grid::Sheet&)> verifica;
    };
    const auto text = [](const char* xml) { return QString::fromUtf8(xml); };
    const QList<Caz> cazuri = {
        {"a RANGE with hAlign only sets no alignment; a column always gets one",
         [&](Sectiuni& s) {
             s.coloane = text("<C w=\"50\" h=\"Left\" v=\"middle\">2</C><C w=\"70\" h=\"right\" v=\"bottom\">3</C>");
             s.elemente = text("<RANGE r1=\"2\" c1=\"2\" r2=\"3\" c2=\"3\" hAlign=\"center\"/>"
                               "<RANGE r1=\"4\" c1=\"2\" r2=\"4\" c2=\"3\" hAlign=\"center\" vAlign=\"top\"/>");
         },
         [](const grid::Sheet& g) {
             // "Left" and "middle" are not the exact words, so the column gets alignment 0. The
             // RANGE that has only hAlign leaves its cells at -1, with no alignment of their own.
             EXPECT_EQ(g.columnAlignment(2), 0);
             EXPECT_EQ(g.columnWidth(2), 50);
             EXPECT_EQ(g.columnAlignment(3), 15);
             EXPECT_EQ(g.format(2, 2).alignment, -1);
             EXPECT_EQ(g.format(4, 3).alignment, 9);
         }},
        {"CELL takes the row and addend of the element before it",
         [&](Sectiuni& s) {
             // The first CELL has no place of its own and takes row 3 + 1 = 4 and column 2 from
             // the RANGE. The second changes the addend to 2, giving row 5, and the third keeps
             // both. The later RANGE without an addend starts again from 0, so "d" lands in row 3
             // + 1 = 4.
             s.elemente = text("<RANGE r1=\"3\" offsetr1=\"1\" c1=\"2\"/>"
                               "<CELL><TEXT>a</TEXT></CELL>"
                               "<CELL offsetr=\"2\" c=\"3\"><TEXT>b</TEXT></CELL>"
                               "<CELL c=\"4\"><TEXT>c</TEXT></CELL>"
                               "<RANGE r1=\"3\" c1=\"1\"/><CELL offsetr=\"1\"><TEXT>d</TEXT></CELL>");
         },
         [](const grid::Sheet& g) {
             EXPECT_EQ(g.text(4, 2), "a");
             EXPECT_EQ(g.text(5, 3), "b");
             EXPECT_EQ(g.text(5, 4), "c");
             EXPECT_EQ(g.text(4, 1), "d");
         }},
        {"rows less one, Rand1 plus two, cols",
         [&](Sectiuni& s) {
             s.proprietati += text("<RAND1TABEL>8</RAND1TABEL>");
             s.elemente = text("<CELL r=\"rows\" offsetr=\"-1\" c=\"cols\"><TEXT>jos</TEXT></CELL>"
                               "<RANGE r1=\"Rand1\" offsetr1=\"2\" c1=\"1\" r2=\"Rand1\" offsetr2=\"2\" c2=\"cols\"><MERGE/></RANGE>");
         },
         [](const grid::Sheet& g) {
             // The last row is 19 and the addend -1, hence 18; the last column is 6. The merge has
             // its row from Rand1, 8 + 2 = 10, and runs to column 6.
             EXPECT_EQ(g.text(18, 6), "jos");
             EXPECT_EQ(g.mergeAt(10, 3), (grid::CellRange{10, 1, 10, 6}));
         }},
        {"field texts: a missing field, Null, dates, whole numbers and amounts",
         [&](Sectiuni& s) {
             // D is a text in the database's date form and must come out as a date. 1000.0 keeps
             // two decimals because it is not stored as a whole number, while 7 stays "7"; V and W
             // check the rounding to two decimals on both sides of zero.
             s.recordsets += text("<S n=\"2\">SELECT '2013-03-05' AS D, 12.5 AS N, 1000.0 AS M, 7 AS I, NULL AS Z,"
                                  " 245.8167 AS V, -31.196 AS W</S>");
             s.elemente = text("<CELL r=\"1\" c=\"1\"><TEXT nrrec=\"2\">Lipsa</TEXT></CELL>"
                               "<CELL c=\"2\"><TEXT nrrec=\"2\">D</TEXT></CELL>"
                               "<CELL c=\"3\"><TEXT nrrec=\"2\">n</TEXT></CELL>"
                               "<CELL c=\"4\"><TEXT nrrec=\"2\">M</TEXT></CELL>"
                               "<CELL c=\"5\"><TEXT nrrec=\"2\">I</TEXT></CELL>"
                               "<CELL c=\"6\"><TEXT>x</TEXT><TEXT nrrec=\"2\">Z</TEXT></CELL>"
                               "<CELL r=\"2\" c=\"1\"><TEXT nrrec=\"1\">Nr</TEXT></CELL>"
                               "<CELL c=\"2\"><TEXT nrrec=\"2\">V</TEXT></CELL>"
                               "<CELL c=\"3\"><TEXT nrrec=\"2\">W</TEXT></CELL>");
         },
         [](const grid::Sheet& g) {
             // A field the query does not have is no template error: the painting goes on and the
             // cell itself says so.
             EXPECT_EQ(g.text(1, 1), " The field Lipsa is not exist");
             EXPECT_EQ(g.text(1, 2), "05.03.2013");
             // The template asks for "n" and the query names the column N: field names are found
             // in any letter case.
             EXPECT_EQ(g.text(1, 3), "12,50");
             EXPECT_EQ(g.text(1, 4), "1000,00");
             EXPECT_EQ(g.text(2, 2), "245,82");
             EXPECT_EQ(g.text(2, 3), "-31,20");
             EXPECT_EQ(g.text(1, 5), "7");
             // The Null field comes after "x" in the same cell and still replaces it, leaving the
             // cell empty.
             EXPECT_EQ(g.text(1, 6), "");
             EXPECT_EQ(g.text(2, 1), "");
         }},
        {"addresses and name splits",
         [&](Sectiuni& s) {
             s.recordsets += text("<S n=\"2\">SELECT 'Popescu' AS Nume</S>");
             s.elemente = text(
                 "<CELL r=\"1\" c=\"1\"><TEXT nrrec=\"2\" compadres=\"True\">str.,Str,nr.,Nr,cod,CodPostal,</TEXT></CELL>"
                 "<CELL c=\"2\"><TEXT nrrec=\"1\" compadres=\"True\" sepnum=\"2\">AsSocial</TEXT></CELL>"
                 "<CELL c=\"3\"><TEXT nrrec=\"1\" sepnum=\"1\">AsSocial</TEXT></CELL>"
                 "<CELL c=\"4\"><TEXT nrrec=\"2\" sepnum=\"1\">Nume</TEXT></CELL>"
                 "<CELL c=\"5\"><TEXT nrrec=\"2\" sepnum=\"2\">Nume</TEXT></CELL>"
                 "<CELL c=\"6\"><TEXT>ramane</TEXT><TEXT nrrec=\"2\" sepnum=\"3\">Nume</TEXT></CELL>"
                 "<CELL r=\"2\" c=\"1\"><TEXT nrrec=\"1\" compadres=\"1\">nr.,Nr,</TEXT></CELL>"
                 "<CELL c=\"2\"><TEXT nrrec=\"1\" compadres=\"1\" sepnum=\"3\">str.,Str,</TEXT></CELL>"
                 "<CELL c=\"3\"><TEXT>intai</TEXT><TEXT>apoi</TEXT></CELL>");
         },
         [](const grid::Sheet& g) {
             // Addresses come from recordset 1, whatever nrrec says.
             EXPECT_EQ(g.text(1, 1), "str. Lalelelor, cod ");
             // A sepnum of 1 or 2 splits the field even where compadres is set; with 3 the address
             // is composed as usual, as cell (2, 2) shows.
             EXPECT_EQ(g.text(1, 2), "Ionescu");
             EXPECT_EQ(g.text(1, 3), "Maria");
             EXPECT_EQ(g.text(1, 4), "Popescu");
             // A name of one word has no second part, so part 2 is empty. A sepnum of 3 on a plain
             // field writes nothing, which is why "ramane" stays in the cell after this one.
             EXPECT_EQ(g.text(1, 5), "");
             EXPECT_EQ(g.text(1, 6), "ramane");
             EXPECT_EQ(g.text(2, 1), "");
             EXPECT_EQ(g.text(2, 2), "str. Lalelelor");
             EXPECT_EQ(g.text(2, 3), "apoi");
         }},
        {"a recordset without rows gives empty texts",
         [&](Sectiuni& s) {
             // The query gives its columns but no row. Known fields and addresses are then empty,
             // while a field outside the columns is still reported in its cell.
             s.recordsets = text("<S n=\"1\">SELECT Denumire, Str FROM DatePrimarie WHERE 0</S>");
             s.elemente = text("<CELL r=\"1\" c=\"1\"><TEXT nrrec=\"1\">Denumire</TEXT></CELL>"
                               "<CELL c=\"2\"><TEXT nrrec=\"1\" compadres=\"1\">str.,Str,</TEXT></CELL>"
                               "<CELL c=\"3\"><TEXT nrrec=\"1\" sepnum=\"2\">Denumire</TEXT></CELL>"
                               "<CELL c=\"4\"><TEXT nrrec=\"1\">Lipsa</TEXT></CELL>");
         },
         [](const grid::Sheet& g) {
             EXPECT_EQ(g.text(1, 1), "");
             EXPECT_EQ(g.text(1, 2), "");
             EXPECT_EQ(g.text(1, 3), "");
             EXPECT_EQ(g.text(1, 4), " The field Lipsa is not exist");
         }},
        {"lower-case border words: the left edge, no line",
         [&](Sectiuni& s) {
             s.elemente = text("<RANGE r1=\"2\" c1=\"2\" r2=\"3\" c2=\"3\">"
                               "<BORDER e=\"edgebottom\">Thick</BORDER><BORDER e=\"EdgeTop\">thin</BORDER>"
                               "<BORDER e=\"EdgeRight\">Thin</BORDER></RANGE>");
         },
         [](const grid::Sheet& g) {
             EXPECT_EQ(g.vLine(2, 2), grid::Thick);
             EXPECT_EQ(g.hLine(4, 2), grid::LineNone);
             EXPECT_EQ(g.hLine(2, 2), grid::LineNone);
             EXPECT_EQ(g.vLine(3, 4), grid::Thin);
         }},
        {"recordsets 2 then 1, placeholders and {}",
         [&](Sectiuni& s) {
             s.proprietati += text("<FILENAMESETARI>setari.ini</FILENAMESETARI>");
             // Recordset 2 comes first and is lost once the lower number 1 is loaded; that is fine
             // here because the elements use only recordset 1. A comment between two entries is
             // allowed, loose text is not.
             s.recordsets = text("<S n=\"2\">SELECT 'doi' AS X</S><!-- comentariu -->\n"
                                 "<S n=\"1\">SELECT {A} AS A, {B} AS B, {C} AS C, {Lipsa} AS L, {A}{} AS A2</S>");
             s.elemente = text("<CELL r=\"1\" c=\"1\"><TEXT nrrec=\"1\">A</TEXT></CELL><CELL c=\"2\"><TEXT nrrec=\"1\">B</TEXT></CELL>"
                               "<CELL c=\"3\"><TEXT nrrec=\"1\">C</TEXT></CELL><CELL c=\"4\"><TEXT nrrec=\"1\">L</TEXT></CELL>"
                               "<CELL c=\"5\"><TEXT nrrec=\"1\">A2</TEXT></CELL>");
         },
         [](const grid::Sheet& g) {
             EXPECT_EQ(g.text(1, 1), "6");
             EXPECT_EQ(g.text(1, 2), "8");
             EXPECT_EQ(g.text(1, 3), "12");
             EXPECT_EQ(g.text(1, 4), "0");
             EXPECT_EQ(g.text(1, 5), "6");
         }},
        {"properties act in order; numbers take a comma",
         [&](Sectiuni& s) {
             // The second NRCOL wins, 7,0 read as 7. The default row height is a whole number, so
             // 20,5 becomes 20 by rounding to even, while font sizes keep their half point. An
             // unknown property is passed over.
             s.proprietati = text("<NRCOL>4</NRCOL><NRCOL>7,0</NRCOL><NRRAND>20</NRRAND><DEFAULTROWHEIGHT>20,5</DEFAULTROWHEIGHT>"
                                  "<DEFAULTFONT>Tahoma</DEFAULTFONT><DEFAULTFONTSIZE>10,5</DEFAULTFONTSIZE>"
                                  "<DEFAULTFONTBOLD>true</DEFAULTFONTBOLD><DEFAULTFONTITALIC>0</DEFAULTFONTITALIC>"
                                  "<NECUNOSCUT>x</NECUNOSCUT>");
             s.randuri = text("<R h=\"44\">3</R>");
             s.elemente = text("<RANGE r1=\"1\" c1=\"1\" r2=\"1\" c2=\"2\"><FONTSIZE>12.5</FONTSIZE><WRAP>1</WRAP>"
                               "<FONTNAME>Courier</FONTNAME><FONTITALIC>True</FONTITALIC></RANGE>"
                               "<CELL r=\"2\" c=\"2\" hAlign=\"right\" vAlign=\"center\"><FONTBOLD>False</FONTBOLD><TEXT>  t  </TEXT></CELL>");
         },
         [](const grid::Sheet& g) {
             EXPECT_EQ(g.Cols(), 7);
             EXPECT_EQ(g.Rows(), 20);
             EXPECT_EQ(g.DefaultRowHeight(), 20);
             EXPECT_EQ(g.DefaultFont().name, "Tahoma");
             EXPECT_EQ(g.DefaultFont().size, 10.5);
             EXPECT_TRUE(g.DefaultFont().bold);
             EXPECT_EQ(g.RowHeight(3), 44);
             EXPECT_EQ(g.cellFont(1, 2).size, 12.5);
             EXPECT_EQ(g.cellFont(1, 2).name, "Courier");
             EXPECT_TRUE(g.cellFont(1, 2).italic);
             EXPECT_TRUE(g.wrap(1, 1));
             // The template's default font is bold, so this cell is plain only if its own False
             // overrides the default.
             EXPECT_FALSE(g.cellFont(2, 2).bold);
             EXPECT_EQ(g.text(2, 2), "t");
             EXPECT_EQ(g.alignment(2, 2), 14);
             // The old report went.
             EXPECT_EQ(g.text(1, 1), "");
             EXPECT_TRUE(g.merges().empty());
         }},
    };
    for (const Caz& c : cazuri) {
        SCOPED_TRACE(c.nume);
        Sectiuni s;
        c.sablon(s);
        bool ok = false;
        const grid::Sheet g = picteaza(s.xml(), &ok);
        // ASSERT, because the checks of the case mean nothing on a sheet that was not painted.
        ASSERT_TRUE(ok) << sui->messages().join("\n").toStdString();
        c.verifica(g);
        // The same template with its sections in another order paints the same.
        EXPECT_EQ(picteaza(s.xml(true)), g);
        // Painting must leave redrawing switched on, or a window would go on showing the old
        // report.
        EXPECT_TRUE(g.AutoRedraw());
    }
    EXPECT_TRUE(sui->messages().isEmpty());
}

TEST_F(Sabloane, OrderPlaceholderFollowsTheWindowsLists)
{
    // Entered so that the order of entry and the order by name begin with different persons; the
    // two named Albu differ only in the first name.
    persoana(1, "Zaharia", "Ion");
    persoana(2, "Albu", "Ana");
    persoana(3, "Albu", "Aurel");
    Sectiuni s;
    s.recordsets = "<S n=\"1\">SELECT Nume || ' ' || Prenume AS N FROM Membrii{sOrder}</S>";
    s.elemente = "<CELL r=\"1\" c=\"1\"><TEXT nrrec=\"1\">N</TEXT></CELL>";
    EXPECT_EQ(picteaza(s.xml(), nullptr, 0, 2).text(1, 1), "Zaharia Ion");
    EXPECT_EQ(picteaza(s.xml(), nullptr, 2, 0).text(1, 1), "Albu Ana");
    // The clause stands where the placeholder is: what follows it still counts.
    s.recordsets = "<S n=\"1\">SELECT Nume || ' ' || Prenume AS N FROM Membrii{sOrder} DESC</S>";
    // Order 2 sorts by name and then first name, and the DESC that follows applies to the last of
    // them only: still Albu first, but Aurel before Ana.
    EXPECT_EQ(picteaza(s.xml(), nullptr, 2, 0).text(1, 1), "Albu Aurel");
}

TEST_F(Sabloane, BrokenTemplatesAreToldWithTheirLineAndTheGridStays)
{
    struct Caz {
        const char* nume;
        QString xml;
        int linie; // the line the message names; 0 none
        const char* cauza;
    };
    // Starts from the default template and changes one thing, so the message can only be about
    // that change.
    const auto cu = [](const std::function<void(Sectiuni&)>& f) {
        Sectiuni s;
        f(s);
        return s.xml();
    };
    // The sections start on line 3 of the document.
    const QList<Caz> cazuri = {
        {"not well-formed", "<R>\n<PROPRIETATI>\n<NRCOL>7</NRCOL>\n</R>", 4, ""},
        {"no root", "", -1, ""},
        {"a section missing",
         "<R>\n<PROPRIETATI/><RECORDSETS/><ROWHEIGHTS/><COLOANE/><elemente/>\n</R>", 1, "ELEMENTE"},
        {"an entry without its attribute", cu([](Sectiuni& s) { s.recordsets += "<S>SELECT 1</S>"; }), 4, "atributul 1"},
        {"a column with two attributes", cu([](Sectiuni& s) { s.coloane = "<C w=\"5\" h=\"left\">1</C>"; }), 6,
         "atributul 3"},
        {"a count that is no number", cu([](Sectiuni& s) { s.proprietati = "<NRCOL>sapte</NRCOL>"; }), 3, "sapte"},
        {"a yes/no that is neither",
         cu([](Sectiuni& s) { s.elemente = "<CELL r=\"1\" c=\"1\"><FONTBOLD>da</FONTBOLD></CELL>"; }), 7, "da"},
        {"a font size that is no number",
         cu([](Sectiuni& s) { s.elemente = "<RANGE r1=\"1\" c1=\"1\"><FONTSIZE>mare</FONTSIZE></RANGE>"; }), 7, "mare"},
        {"a recordset never loaded",
         cu([](Sectiuni& s) { s.elemente = "<CELL r=\"1\" c=\"1\"><TEXT nrrec=\"3\">X</TEXT></CELL>"; }), 7, "3"},
        {"a recordset discarded by a lower number",
         cu([](Sectiuni& s) {
             // Loading number 1 after number 2 discards 2, so an element that then asks for 2 is
             // an error on its own line.
             s.recordsets = "<S n=\"2\">SELECT 1 AS X</S><S n=\"1\">SELECT 1 AS X</S>";
             s.elemente = "<CELL r=\"1\" c=\"1\"><TEXT nrrec=\"2\">X</TEXT></CELL>";
         }),
         7, "2"},
        {"an address without recordset 1",
         cu([](Sectiuni& s) {
             s.recordsets = "<S n=\"2\">SELECT 1 AS X</S>";
             s.elemente = "<CELL r=\"1\" c=\"1\"><TEXT nrrec=\"2\" compadres=\"1\">a,X,</TEXT></CELL>";
         }),
         7, "setul de date 1"},
        {"sepnum beyond a byte",
         cu([](Sectiuni& s) { s.elemente = "<CELL r=\"1\" c=\"1\"><TEXT nrrec=\"1\" sepnum=\"256\">X</TEXT></CELL>"; }), 7,
         "256"},
        {"a cell below the grid", cu([](Sectiuni& s) { s.elemente = "<CELL r=\"20\" c=\"1\"/>"; }), 7, "randul 20"},
        {"cols without NRCOL",
         cu([](Sectiuni& s) {
             // Without a column count the last column works out as 0 - 1 = -1, which is the column
             // the message names.
             s.proprietati = "<NRRAND>20</NRRAND>";
             s.elemente = "<CELL r=\"1\" c=\"cols\"/>";
         }),
         7, "coloana -1"},
        {"a row height outside the grid", cu([](Sectiuni& s) { s.randuri = "<R h=\"20\">25</R>"; }), 5, "randul 25"},
        {"a row beyond 16 bits", cu([](Sectiuni& s) { s.elemente = "<CELL r=\"32767\" offsetr=\"5\" c=\"1\"/>"; }), 7,
         "depaseste"},
        {"a setting out of range",
         cu([](Sectiuni& s) {
             // Mare is 300 in the settings file, above the 255 a placeholder may hold, so the
             // error belongs to the recordset's line and names the key.
             s.proprietati += "<FILENAMESETARI>setari.ini</FILENAMESETARI>";
             s.recordsets = "<S n=\"1\">SELECT {Mare} AS X</S>";
         }),
         4, "Mare"},
        {"an unclosed placeholder", cu([](Sectiuni& s) { s.recordsets = "<S n=\"1\">SELECT {A AS X</S>"; }), 4,
         "acolada"},
        {"a query the database refuses", cu([](Sectiuni& s) { s.recordsets = "<S n=\"1\">SELEC 1</S>"; }), 4, ""},
        {"text between entries", cu([](Sectiuni& s) { s.coloane = "x<C w=\"5\" h=\"l\" v=\"t\">1</C>"; }), 6, "text"},
    };
    for (const Caz& c : cazuri) {
        SCOPED_TRACE(c.nume);
        sui->clear();
        // Starts as true, so that only an answer from picteaza can make it false.
        bool ok = true;
        const grid::Sheet g = picteaza(c.xml, &ok);
        EXPECT_FALSE(ok);
        // Many of the faults are in ELEMENTE, the last section, found when properties and
        // recordsets have already been read; even then nothing may have been changed in the sheet.
        EXPECT_EQ(g, grilaInitiala());
        ASSERT_EQ(sui->messages().size(), 1);
        const QString m = sui->messages().first();
        EXPECT_TRUE(m.startsWith("Fisierul " + dir.file("sablon.xml") + " are cod XML invalid")) << m.toStdString();
        EXPECT_TRUE(m.endsWith("), asa ca raportul nu s-a facut. Reinstalati programul sau chemati persoana care se "
                               "ocupa de calculatoare."))
            << m.toStdString();
        // -1 skips the line check, used for the empty document. An empty cauza is found in any
        // message, so those cases check only the line and the frame of the message.
        if (c.linie >= 0) {
            EXPECT_TRUE(m.contains(QStringLiteral("linia %1:").arg(c.linie))) << m.toStdString();
        }
        EXPECT_TRUE(m.contains(QString::fromUtf8(c.cauza))) << m.toStdString();
    }

    // A file that is not there is told as missing, with the program's own
    // copy to take it from (or, without one, to reinstall the program); one
    // that is there but cannot be read (a folder of its name) as such. None
    // as invalid XML; the grid stays.
    const QString folderBd = dir.file("bd");
    const QString folderProgram = dir.file("program");
    QDir().mkpath(folderBd + "/Rapoarte");
    QDir().mkpath(folderProgram + "/Rapoarte");
    // The message names the program's own copy under this folder, but only if the copy is really
    // there; the cases below add and remove it.
    CaleAplicatie = folderProgram;
    const QString cale = folderBd + "/Rapoarte/Anexa3.xml";
    const QString copie = folderProgram + "/Rapoarte/Anexa3.xml";
    const struct {
        const char* caz;
        bool copie, folder;
        QString mesaj;
    } lipsa[] = {
        {"missing, the program has its copy", true, false,
         "Fisierul " + cale + " nu exista, asa ca raportul nu s-a facut. Copiati fisierul " + copie
             + " al programului in folderul " + folderBd + "/Rapoarte sau chemati persoana care se ocupa de "
               "calculatoare."},
        {"missing, the program's copy too", false, false,
         "Fisierul " + cale + " nu exista, asa ca raportul nu s-a facut. Reinstalati programul sau chemati persoana "
                              "care se ocupa de calculatoare."},
        {"unreadable", true, true,
         "Fisierul " + cale + " nu poate fi citit (verificati drepturile de acces), asa ca raportul nu s-a facut."},
    };
    for (const auto& c : lipsa) {
        SCOPED_TRACE(c.caz);
        // Each case starts without the copy left by the one before. The last case must have it,
        // because the shortened templates after the loop are made from that file.
        QFile::remove(copie);
        if (c.copie) {
            ASSERT_TRUE(QFile::copy(QDir(test::dataDir()).filePath("Rapoarte/Anexa3.xml"), copie));
        }
        if (c.folder) {
            // A folder with the template's name exists but cannot be read as a file, and this
            // works the same whatever rights the user running the tests has.
            ASSERT_TRUE(QDir().mkpath(cale));
        }
        sui->clear();
        grid::Sheet g = grilaInitiala();
        EXPECT_FALSE(IncarcaSablonXML(g, BD(), cale, -1, -1));
        EXPECT_EQ(g, grilaInitiala());
        EXPECT_EQ(sui->messages(), QStringList{c.mesaj});
        // Without this the folder would still stand where the shortened template is written below.
        QDir(cale).removeRecursively();
    }

    // The shipped template cut short is damaged, and the program's copy is
    // the one to put back.
    QFile sursa(copie);
    ASSERT_TRUE(sursa.open(QIODevice::ReadOnly));
    const QByteArray intreg = sursa.readAll();
    // One cut falls well inside the template and one close to its end, where nearly all of it has
    // been read. In both the document ends with elements still open.
    for (const double parte : {0.4, 0.98}) {
        SCOPED_TRACE(parte);
        QFile f(cale);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(intreg.left(qsizetype(intreg.size() * parte)));
        f.close();
        sui->clear();
        grid::Sheet g = grilaInitiala();
        EXPECT_FALSE(IncarcaSablonXML(g, BD(), cale, -1, -1));
        EXPECT_EQ(g, grilaInitiala());
        ASSERT_EQ(sui->messages().size(), 1);
        const QString m = sui->messages().first();
        // The line depends on where the cut falls, so the message is checked only up to the word
        // before the number.
        EXPECT_TRUE(m.startsWith("Fisierul " + cale + " are cod XML invalid (linia ")) << m.toStdString();
        EXPECT_TRUE(m.endsWith("), asa ca raportul nu s-a facut. Copiati fisierul " + copie + " al programului in folderul "
                               + folderBd + "/Rapoarte sau chemati persoana care se ocupa de calculatoare."))
            << m.toStdString();
    }
}

// What is wrong with a template is told in the system's words, whatever
// the XML reader or the database said (in English) of it.
TEST_F(Sabloane, WhatIsWrongIsToldInRomanian)
{
    const auto cu = [](const char* recordsets) {
        Sectiuni s;
        s.recordsets = QString::fromUtf8(recordsets);
        return s.xml();
    };
    // The number after RECORDSETS in a message is the n of the entry, not its place: the query on
    // the table that is not there has n 2 and is the only entry.
    const struct {
        const char* nume;
        QString xml;
        const char* cauza;
    } cazuri[] = {
        {"two statements", cu("<S n=\"1\">SELECT 1 AS X; SELECT 2 AS Y</S>"),
         "RECORDSETS 1: intrarea contine mai multe comenzi SQL; fiecare intrare are o singura comanda SELECT"},
        {"a word SQL does not know", cu("<S n=\"1\">SELEC 1</S>"), "RECORDSETS 1: comanda SQL este gresita langa \"SELEC\""},
        {"a table that is not there", cu("<S n=\"2\">SELECT X FROM Lipsa</S>"),
         "RECORDSETS 2: tabelul Lipsa nu exista in baza de date"},
        {"a column that is not there", cu("<S n=\"1\">SELECT Lipsa FROM Membrii</S>"), "RECORDSETS 1: coloana Lipsa nu exista"},
        {"a query cut short", cu("<S n=\"1\">SELECT (1</S>"), "RECORDSETS 1: comanda SQL este incompleta"},
        {"a function that is not there", cu("<S n=\"1\">SELECT Nz(Nume, '') FROM Membrii</S>"),
         "RECORDSETS 1: functia Nz nu exista"},
        {"tags that do not match", "<R>\n<PROPRIETATI>\n</PROPRIETATE>\n</R>",
         "linia 3: eticheta de inchidere nu se potriveste cu cea deschisa"},
        {"a document cut short", "<R>\n<PROPRIETATI>\n", "documentul se termina inainte de inchiderea tuturor elementelor"},
        {"an attribute twice", "<R>\n<PROPRIETATI a=\"1\" a=\"2\"/>\n</R>", "linia 2: atributul a apare de doua ori"},
        {"a bare ampersand", "<R>\n<PROPRIETATI>A & B</PROPRIETATI>\n</R>", "linia 2: "},
        {"content after the root", "<R/>\n<R/>", "linia 2: dupa elementul radacina mai urmeaza continut"},
    };
    // Whole words only, in any letter case: the Romanian "documentul" does not count as
    // "document", nor "functia" as "function".
    static const QRegularExpression engleza(
        "\\b(the|not|no|such|error|near|syntax|expected|unexpected|mismatch|premature|document|tag|statements?|"
        "unable|execute|exist|function|column|table)\\b",
        QRegularExpression::CaseInsensitiveOption);
    for (const auto& c : cazuri) {
        SCOPED_TRACE(c.nume);
        sui->clear();
        bool ok = true;
        picteaza(c.xml, &ok);
        EXPECT_FALSE(ok);
        ASSERT_EQ(sui->messages().size(), 1);
        const QString m = sui->messages().first();
        EXPECT_TRUE(m.contains(QString::fromUtf8(c.cauza))) << m.toStdString();
        // The path is taken out first, since the name of a temporary folder could itself contain
        // one of the words.
        EXPECT_FALSE(QString(m).remove(dir.file("sablon.xml")).contains(engleza)) << m.toStdString();
    }
}

// A template's queries only read: whatever a query tries, the database
// file keeps its rows and its journal mode (a WAL file on a network folder
// breaks the register), and no file appears anywhere. A statement the
// database refuses as not reading is told so, naming the statement.
TEST_F(Sabloane, QueriesThatWriteChangeNothingOnDisk)
{
    persoana(1, "Zaharia", "Ion");
    const QString alt = dir.file("alt.mdb");
    const QString copie = dir.file("copie.mdb");
    // The last case is told as a broken template and not as a refused statement, because its fault
    // is that one entry holds two commands. In all the others the message must repeat the
    // statement word for word.
    const struct {
        QString sql;
        bool refuzata; // told as a statement that does not read; else as a broken template
    } cazuri[] = {
        {"DELETE FROM Membrii", true},
        {"WITH x AS (SELECT 1) DELETE FROM Membrii", true},
        {"UPDATE Membrii SET Nume = 'Y'", true},
        {"DROP TABLE Membrii", true},
        {"PRAGMA journal_mode=WAL", true},
        {"PRAGMA query_only = OFF", true},
        {"ATTACH '" + alt + "' AS a", true},
        {"VACUUM INTO '" + copie + "'", true},
        {"VACUUM", true},
        {"SELECT load_extension('mod_spatialite')", true},
        {"BEGIN", true},
        {"CREATE TEMP TABLE t (x)", true},
        {"SELECT 1 AS X; DELETE FROM Membrii", false},
    };
    // Made before the folder is listed, so that the template written by each case is not counted
    // as a new file.
    dir.write(QStringLiteral("sablon.xml"), "");
    const QStringList fisiere = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
    for (const auto& c : cazuri) {
        SCOPED_TRACE(c.sql.toStdString());
        sui->clear();
        Sectiuni s;
        // Quotes and angle brackets in the SQL have to be escaped to stand in XML; the reader
        // turns them back, so the message shows c.sql as it is written in the table.
        s.recordsets = QStringLiteral("<S n=\"1\">") + c.sql.toHtmlEscaped() + QStringLiteral("</S>");
        bool ok = true;
        EXPECT_EQ(picteaza(s.xml(), &ok), grilaInitiala());
        EXPECT_FALSE(ok);
        ASSERT_EQ(sui->messages().size(), 1);
        const QString m = sui->messages().first();
        if (c.refuzata)
            EXPECT_EQ(m, "Fisierul " + dir.file("sablon.xml") + " contine o comanda care nu citeste: " + c.sql
                             + ", asa ca raportul nu s-a facut. Reinstalati programul sau chemati persoana care se "
                               "ocupa de calculatoare.");
        else
            EXPECT_TRUE(m.startsWith("Fisierul " + dir.file("sablon.xml") + " are cod XML invalid")) << m.toStdString();
        // A refused write must not be reported as a problem with access rights, which would send
        // the clerk after the wrong cause.
        EXPECT_FALSE(m.contains("drepturile de acces")) << m.toStdString();

        EXPECT_EQ(BD().scalar("SELECT COUNT(*) FROM Membrii WHERE Nume = 'Zaharia'").toInt(), 1);
        // Any file left by ATTACH, VACUUM INTO, a journal or a WAL would make the two lists
        // differ; hidden files are listed too.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), fisiere);
        // The file's own header: 1 and 1 for a rollback journal, 2 and 2 for WAL.
        QFile f(BD().file());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        // Bytes 18 and 19 of the file are read from disk, apart from the program's connection, so
        // a changed mode shows even if that connection does not report it.
        EXPECT_EQ(f.read(20).mid(18, 2), QByteArray("\x01\x01", 2));
    }
    EXPECT_EQ(BD().scalar("PRAGMA journal_mode").toString(), "delete");
    // The program's own connection still writes.
    EXPECT_EQ(BD().exec("UPDATE Membrii SET Prenume = 'Ioan' WHERE MembruID = 1"), 1);
}

// The installed annex-3 template on a generated register: the town hall,
// its address, the social worker split in two, the count and total of the
// rights granted in the working month and year the main window shows (no
// month in the settings file, a year that need not be this one), on one page.
TEST(Anexa3, PaintsOnAGeneratedRegister)
{
    // The folder is declared before the database, so it is destroyed after it, when the file in it
    // is no longer open.
    test::TempFolder dir;
    test::ScopedUi sui;
    // There is no fixture here, so the test puts the globals in a known state first and only then
    // sets what it needs.
    ResetGlobals();
    InitLuni();
    CaleAplicatie = dir.path();
    setariInMemorie().CaleBD = dir.path();
    setariInMemorie().FontSize[0] = 10;
    setariInMemorie().HeightRowRaport = 36;
    gendata::Optiuni o;
    o.familii = 120;
    const QString fisier = gendata::CreeazaRegistru(dir.path(), o);
    ScopedBD bd(fisier);
    QDir().mkpath(dir.file("Rapoarte"));
    ASSERT_TRUE(QFile::copy(QDir(test::dataDir()).filePath("Rapoarte/Anexa3.xml"), dir.file("Rapoarte/Anexa3.xml")));

    // The month with the most rights granted, in the earliest year that has
    // any: not this year's month.
    const Row luna = BD().query("SELECT CAST(strftime('%Y', DataStare) AS INTEGER) AS A,"
                                " CAST(strftime('%m', DataStare) AS INTEGER) AS L, COUNT(*) AS N,"
                                " TOTAL(Cuantum) AS T FROM Cereri WHERE Stare = 2 AND DataStare IS NOT NULL"
                                " GROUP BY A, L ORDER BY A, N DESC, L LIMIT 1")
                         .value(0);
    // value(0) gives an empty row when no right was granted; the test stops here instead of
    // comparing against nothing.
    ASSERT_TRUE(luna.size());
    ASSERT_GT(luna.integer("N"), 0);
    // The template gets its month and year from here, and the count and total found by the query
    // above are those of the same month.
    lunaActivaInMemorie().Luna = std::uint8_t(luna.integer("L"));
    lunaActivaInMemorie().An = std::int16_t(luna.integer("A"));
    const QString an = QString::number(lunaActiva().An);
    const int l = lunaActiva().Luna;
    // The settings file knows no working month.
    dir.write("setari105.ini", "[Setari]\r\nAltaCheie=3\r\n");

    // With both postal fields Null the address ends after the number, and the social worker's two
    // words are what the split at the bottom of the page needs.
    BD().exec("UPDATE DatePrimarie SET Str = 'Unirii', Nr = '7', CodPostal = NULL, OfPostal = NULL,"
              " AsSocial = 'Maria Ionescu', Primar = 'Ion Pop', Judet = 'Cluj', Localitate = 'Vadeni'");
    grid::Sheet g;
    // Sizes other than the template's, so the 7 and 20 checked below can only come from the
    // template.
    g.SetCols(5);
    g.SetRows(30);
    ASSERT_TRUE(IncarcaSablonXML(g, BD(), dir.file("Rapoarte/Anexa3.xml"), -1, -1))
        << sui->messages().join("\n").toStdString();
    EXPECT_EQ(g.Cols(), 7);
    EXPECT_EQ(g.Rows(), 20);
    EXPECT_EQ(g.text(1, 1), QStringLiteral("ROMÂNIA"));
    EXPECT_EQ(g.text(2, 2), "Cluj");
    EXPECT_EQ(g.text(3, 2), "Vadeni");
    EXPECT_EQ(g.text(4, 2), "str. Unirii, nr. 7");
    // The month always has two digits: March of 2024 would read 03.2024.
    EXPECT_EQ(g.text(9, 1), QStringLiteral("%1.%2").arg(l, 2, 10, QChar(u'0')).arg(an));
    EXPECT_EQ(g.text(12, 2), luna.text("N"));
    EXPECT_EQ(g.text(12, 4), Functii::FormatSuma(luna.currency("T")));
    // Checked apart from FormatSuma, so an amount without its decimal comma fails even if both
    // sides were formatted alike.
    EXPECT_TRUE(g.text(12, 4).contains(u',')) << g.text(12, 4).toStdString();
    EXPECT_EQ(g.text(16, 1), "Ion Pop");
    EXPECT_EQ(g.text(16, 5), "Maria");
    EXPECT_EQ(g.text(16, 6), "Ionescu");
    EXPECT_EQ(g.hLine(11, 3), grid::Thick);
    EXPECT_EQ(g.hLine(13, 3), grid::Thick);
    EXPECT_EQ(g.hLine(12, 3), grid::Thin);
    EXPECT_EQ(grid::pageCount(g), 1);
    EXPECT_TRUE(sui->messages().isEmpty());
}
