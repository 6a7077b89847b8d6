// Pages 8 to 13 of the application form and the inquiry, the payment
// commitment and page 1 of the modification form, drawn on a recording
// canvas over a small register.

#include "pagini813fixture.h"
#include "printforms/cerere8910blocuri.h"
#include "printforms/cererem12.h"
#include "printforms/cererepag13blocuri.h"

#include <QLocale>
#include <functional>
#include <gtest/gtest.h>

using namespace kestrova;
using namespace kestrova::test;

namespace {

using Pagina = std::function<void(PageCanvas&, ContextTiparire&)>;

// The context comes in by value while Pagina takes it by reference, so whatever a page changes in
// it stays in this copy and cannot reach the next drawing. The preview flag chooses between screen
// and paper recording; screen is the default.
RecordingCanvas deseneaza(const Pagina& pagina, ContextTiparire ctx, bool preview = true)
{
    RecordingCanvas t(preview);
    pagina(t, ctx);
    return t;
}

// The font by which the tests pick the filled-in values out of a page: texteInFont keeps the texts
// in this font, and counts such as caractere(scrise) then rest on values alone.
const QString Sans = QStringLiteral("MS Sans Serif");

// Tells whether a point falls in some small rectangle of the page. The left and top edges belong
// to the box, with 1e-6 of slack for rounding, and the right and bottom edges do not: a box from
// 28 to 32 accepts x = 28 and refuses x = 32.
bool inCutie(const RecordingCanvas& t, double x, double y)
{
    for (const OperatieCanvas& op : t.operatii(OperatieCanvas::Tip::Dreptunghi)) {
        // A rectangle may have been recorded from either corner, so its edges are put in order
        // before they are compared.
        const double x1 = std::min(op.x1, op.x2), x2 = std::max(op.x1, op.x2);
        const double y1 = std::min(op.y1, op.y2), y2 = std::max(op.y1, op.y2);
        // The width limit of 6 keeps frames and tables from counting as check boxes; without it a
        // mark anywhere inside a large frame would pass. The height is not limited.
        if (x >= x1 - 1e-6 && x < x2 && y >= y1 - 1e-6 && y < y2 && x2 - x1 <= 6)
            return true;
    }
    return false;
}

// Every "X" written lies inside a check box drawn on the same page.
void marcileInCutii(const RecordingCanvas& t)
{
    for (const OperatieCanvas& op : t.operatii(OperatieCanvas::Tip::Text))
        if (op.text == QStringLiteral("X")) {
            // EXPECT rather than ASSERT, so one stray mark does not hide the others. A page with
            // no "X" passes, so the tests that need marks also compare their positions.
            EXPECT_TRUE(inCutie(t, op.x1, op.y1)) << "X at " << op.x1 << ", " << op.y1;
        }
}

// Turns one operation into a line of text, so that two pages can be compared as string lists and a
// failure shows readable differences. Coordinates keep three decimals, which absorbs floating
// point noise. The text colour is not included, so a comparison by these lines does not see it.
QString descriere(const OperatieCanvas& op, bool latimiNormalizate)
{
    int w = op.stare.DrawWidth;
    // Maps the pen widths used on paper to those of the preview: 3 becomes 1, 7 becomes 2, and
    // other widths stay as they are. With this a paper recording can equal a preview recording.
    if (latimiNormalizate)
        w = w == 3 ? 1 : w == 7 ? 2 : w;
    // Text and font name go in through one two-argument call, which fills %6 and %7 together, so a
    // "%7" inside the written text is not taken for the place of the font name.
    return QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8 %9 w%10 s%11")
        .arg(int(op.tip))
        .arg(op.x1, 0, 'f', 3)
        .arg(op.y1, 0, 'f', 3)
        .arg(op.x2, 0, 'f', 3)
        .arg(op.y2, 0, 'f', 3)
        .arg(op.text, op.stare.FontName)
        .arg(op.stare.FontSize)
        .arg(QString::number(op.stare.FontBold) + QString::number(op.stare.FontItalic) +
             QString::number(op.stare.FontUnderline))
        .arg(w)
        .arg(op.stare.DrawStyle);
}

// Keeps the drawing order, so two pages are equal only if they draw the same things in the same
// sequence. Cls is left out because a preview records it and a paper drawing does not, as the last
// test checks.
QStringList descrieri(const RecordingCanvas& t, bool latimiNormalizate = false)
{
    QStringList r;
    for (const OperatieCanvas& op : t.operatii())
        if (op.tip != OperatieCanvas::Tip::Cls)
            r << descriere(op, latimiNormalizate);
    return r;
}

// Where the ink of a text ends: its trailing blanks print nothing.
double sfarsitCerneala(const OperatieCanvas& op)
{
    // A text's width depends on the font in force when it was written, so a fresh canvas is given
    // the recorded state before it measures. Only the StareCanvas part is assigned; the list of
    // operations of the new canvas is not touched.
    RecordingCanvas m;
    static_cast<StareCanvas&>(m) = op.stare;
    QString text = op.text;
    while (text.endsWith(QLatin1Char(' ')))
        text.chop(1);
    // Trailing blanks were cut, but leading ones still count, since they push the ink to the
    // right. For "ab  " the result is x1 plus the width of "ab".
    return op.x1 + m.TextWidth(text);
}

// Pairs a page drawer with the name that failure traces show for it.
struct PaginaNumita {
    const char* nume;
    Pagina pagina;
};

// The pages under test, built once and shared. The tests address them by position: page 8 is at 0,
// page 13 at 5 and the commitment at 6, so index = page number - 8 for the numbered pages.
// Inserting or reordering entries would make those tests draw another page; new entries belong at
// the end.
const std::vector<PaginaNumita>& paginiNoi()
{
    static const std::vector<PaginaNumita> p{
        {"page 8", [](PageCanvas& t, ContextTiparire& c) { Cerere8910::TiparestePag8(t, c); }},
        {"page 9", [](PageCanvas& t, ContextTiparire& c) { Cerere8910::TiparestePag9(t, c); }},
        {"page 10", [](PageCanvas& t, ContextTiparire& c) { Cerere8910::TiparestePag10(t, c); }},
        {"page 11", [](PageCanvas& t, ContextTiparire& c) { Cerere8910::TiparestePag11(t, c); }},
        {"page 12", [](PageCanvas& t, ContextTiparire& c) { CererePag13::TiparestePag12(t, c); }},
        {"page 13", [](PageCanvas& t, ContextTiparire& c) { CererePag13::TiparestePag13(t, c); }},
        {"commitment", [](PageCanvas& t, ContextTiparire& c) { CererePag13::TiparesteAngajament(t, c); }},
    };
    return p;
}

} // namespace

// ---- Income pages ----

TEST_F(Pagini813, EachIncomePageWritesOnlyItsOwnCodesRightAligned)
{
    // Three incomes, each meant for a different page: code 5 for page 7, 30 for page 8 and 60 for
    // page 9. Page 10 lists no code but adds all three: 100 + 1234.5 + 1234567.25 = 1235901.75.
    primarieCompleta();
    aplicatie();
    venit(5, QStringLiteral("100"));
    venit(30, QStringLiteral("1234.5"));
    venit(60, QStringLiteral("1234567.25"));
    for (const char* separator : {".", ","}) {
        // QLocale::setDefault acts on the whole process, so the drawing code sees each setting in
        // turn: English with a decimal point, then Romanian with a decimal comma.
        QLocale::setDefault(QLocale(QString::fromLatin1(separator) == QStringLiteral(".") ? QLocale::English
                                                                                            : QLocale::Romanian));
        // The regional settings change nothing: a decimal comma either way.
        const QString sep = QStringLiteral(",");
        SCOPED_TRACE(separator);
        struct Caz {
            int pagina;
            double y;
            QString text;
            double primulX;
        };
        // Six characters one per box, the last at 185; ten as one run
        // inside the six boxes (158 to 188).
        const Caz cazuri[] = {
            {8, 25 + 90, QStringLiteral("1234") + sep + QStringLiteral("5"), 160},
            {9, 25 + 86.5, QStringLiteral("1234567") + sep + QStringLiteral("25"), 0},
        };
        for (const Caz& c : cazuri) {
            const auto t = deseneaza(paginiNoi()[c.pagina - 8].pagina, context(1));
            const auto scrise = texteInFont(t, Sans);
            // The amount is looked up by its row's y, so a value written on a wrong row gives an
            // empty or different text here.
            const SumaScrisa r = sumaLa(scrise, c.y);
            EXPECT_EQ(r.text, c.text) << "page " << c.pagina;
            if (c.primulX > 0) {
                // One character per box, 5 apart and right-aligned: "1234,5" has six characters,
                // so the first stands at 185 - 5 * 5 = 160.
                EXPECT_DOUBLE_EQ(r.ultimulX, 185);
                EXPECT_DOUBLE_EQ(r.primulX, c.primulX);
            } else {
                // "1234567,25" has ten characters for six boxes, so no fixed start is required,
                // only that the whole run stays between the outer edges.
                EXPECT_GE(r.primulX, 158);
                EXPECT_LE(r.dreapta, 188);
            }
            // Nothing else: neither code 5 (page 7) nor the other page's code.
            EXPECT_EQ(caractere(scrise), c.text.size()) << "page " << c.pagina;
        }
        // Page 10: the totals alone.
        const auto t = deseneaza(paginiNoi()[2].pagina, context(1));
        const auto scrise = texteInFont(t, Sans);
        // Total and net per member agree here because the sum is divided by a single member. Both
        // rows together must account for every character in the value font, 2 * 10 = 20.
        const QString total = QStringLiteral("1235901") + sep + QStringLiteral("75");
        EXPECT_EQ(sumaLa(scrise, 108).text, total);
        EXPECT_EQ(sumaLa(scrise, 115).text, total);
        EXPECT_EQ(caractere(scrise), 2 * total.size());
    }
}

// Covers the two amounts at the foot of the income table: the sum of all incomes at y 108 and that
// sum divided by the member count at y 115. With no incomes both rows show "0", but with no
// members the net row stays blank while the total is still written.
TEST_F(Pagini813, FamilyTotalAndNetPerMember)
{
    // primulXNet follows from the length of the net text, with the last character at 185 and steps
    // of 5: "333,33" starts at 160, "0,13" at 185 - 3 * 5 = 170, and "0" at 185 itself. It is not
    // used when net is empty.
    struct Caz {
        const char* nume;
        QStringList venituri;
        int membri;
        QString total;
        QString net;
        double primulXNet;
    };
    const Caz cazuri[] = {
        {"1000 over three", {QStringLiteral("400"), QStringLiteral("600")}, 3, QStringLiteral("1000"),
         QStringLiteral("333,33"), 160},
        {"no incomes", {}, 1, QStringLiteral("0"), QStringLiteral("0"), 185},
        // 0.12505 exactly: one rounding gives 0.13, rounding to four decimals first would give 0.12.
        {"a half after the second decimal", {QStringLiteral("0.2501")}, 2, QStringLiteral("0,2501"),
         QStringLiteral("0,13"), 170},
        {"no member rows", {QStringLiteral("50")}, 0, QStringLiteral("50"), QString(), 0},
    };
    for (const Caz& c : cazuri) {
        SCOPED_TRACE(c.nume);
        // Each case starts from empty tables, so that aplicatie can insert the same family and
        // application again. Incomes and member links are removed before the application, members
        // and family they belong to.
        BD().exec(QStringLiteral("DELETE FROM Venituri"));
        BD().exec(QStringLiteral("DELETE FROM CereriMembrii"));
        BD().exec(QStringLiteral("DELETE FROM Cereri"));
        BD().exec(QStringLiteral("DELETE FROM Membrii"));
        BD().exec(QStringLiteral("DELETE FROM Familii"));
        aplicatie(c.membri);
        // Makes the member count zero whatever aplicatie inserted, which is the case where there
        // is nothing to divide by.
        if (c.membri == 0)
            BD().exec(QStringLiteral("DELETE FROM CereriMembrii"));
        // Codes run upward from 72, one per income, so the two incomes of the first case are
        // separate rows and the total has to add them.
        int cod = 72;
        for (const QString& v : c.venituri)
            venit(cod++, v);
        // Kind 2, the inquiry, is used here, while the previous test drew the same page for kind
        // 1; both must fill in the amounts.
        const auto t = deseneaza(paginiNoi()[2].pagina, context(2));
        const auto scrise = texteInFont(t, Sans);
        EXPECT_EQ(sumaLa(scrise, 108).text, c.total);
        EXPECT_DOUBLE_EQ(sumaLa(scrise, 108).ultimulX, 185);
        const SumaScrisa net = sumaLa(scrise, 115);
        EXPECT_EQ(net.text, c.net);
        if (!c.net.isEmpty()) {
            EXPECT_DOUBLE_EQ(net.primulX, c.primulXNet);
            EXPECT_DOUBLE_EQ(net.ultimulX, 185);
        }
    }
    // Rounding must work on negative sums as well: -1000 / 3 = -333.33..., which becomes -333.33
    // and not -333.34.
    EXPECT_EQ(Cerere8910::VenitNetPeMembru(Currency::fromLei(-1000), 3), -*Currency::parse(QStringLiteral("333.33")));
}

// Follows goods from the register to the paper. Ticked goods come from the string in Bife, one
// character per good, and counted goods from BifeText by NrBifa. The counted goods run over two
// pages, so the test checks both sides of the page break.
TEST_F(Pagini813, GoodsMarksAndQuantitiesLandInTheirBoxesAndRows)
{
    aplicatie();
    // Only the first and the tenth character are set, so the ends of the ticked list are tested
    // and any shift by one moves a mark.
    seteaza(QStringLiteral("Bife"), QStringLiteral("1000000001"));
    // The four numbers are the ends of each page's share: 9 and 20 are the first and last counted
    // goods on page 10, 21 and 83 the first and last on page 11.
    BD().exec(QStringLiteral("INSERT INTO BifeText (CerereID, NrBifa, Valoare) VALUES (1, 9, 2.5), (1, 20, 4), "
                             "(1, 21, 17), (1, 83, 3)"));
    QLocale::setDefault(QLocale(QLocale::Romanian));

    const auto p10 = deseneaza(paginiNoi()[2].pagina, context(1));
    QList<QPair<double, double>> marci;
    for (const OperatieCanvas& op : p10.operatii(OperatieCanvas::Tip::Text))
        if (op.text == QStringLiteral("X"))
            marci.append({op.x1, op.y1});
    // The first box (the fixed first line of the immovable goods) and the last listed movable good.
    EXPECT_EQ(marci, (QList<QPair<double, double>>{{28, 136}, {28, 207}}));
    marcileInCutii(p10);

    const auto scrise = texteInFont(p10, Sans);
    QList<double> xCantitate;
    // Quantities may sit up to 0.6 above the row's y, hence the window instead of an exact
    // comparison. The rows are 4 apart, so the window cannot take in a neighbouring row.
    for (const OperatieCanvas& op : scrise)
        if (op.y1 > 222 - 0.6 && op.y1 < 222 + 1e-6)
            xCantitate.append(op.x1);
    // One character every 2 units with the last at 190: the three characters of "2,5" stand at
    // 186, 188 and 190.
    EXPECT_EQ(xCantitate, (QList<double>{186, 188, 190}));
    EXPECT_EQ(randLa(scrise, 222).text, QStringLiteral("2,5"));
    // NrBifa 20 is the twelfth counted good, the last row of page 10; 21 is the first row of page 11.
    EXPECT_EQ(randLa(scrise, 222 + 44).text, QStringLiteral("4"));

    const auto p11 = deseneaza(paginiNoi()[3].pagina, context(1));
    QList<OperatieCanvas> cantitati11;
    for (const OperatieCanvas& op : p11.operatii(OperatieCanvas::Tip::Text))
        if (op.stare.FontBold)
            cantitati11.append(op);
    // On page 11 the bold texts are the quantities. Good 21 is on the first row, at y 20, and good
    // 83 is 62 rows further down, at 20 + 4 * 62 = 268.
    EXPECT_EQ(randLa(cantitati11, 20).text, QStringLiteral("17"));
    EXPECT_DOUBLE_EQ(randLa(cantitati11, 20).ultimulX, 190);
    EXPECT_EQ(randLa(cantitati11, 20 + 4 * 62).text, QStringLiteral("3"));
    // One operation per character: two for "17" and one for "3". Anything more would be a quantity
    // of page 10 repeated here.
    EXPECT_EQ(cantitati11.size(), 3);
    // The rows are numbered 13 to 75 on page 11.
    EXPECT_TRUE(p11.texte().contains(QStringLiteral(" 13 ")));
    EXPECT_TRUE(p11.texte().contains(QStringLiteral(" 75 ")));
    EXPECT_FALSE(p11.texte().contains(QStringLiteral(" 76 ")));
}

// The number of rows belongs to the form and not to the lists in the register. With goods above 40
// and documents above 5 removed, page 11 must still reach row 75 and page 12 still number its
// documents up to 28.
TEST_F(Pagini813, ShortListsStillDrawEveryRow)
{
    BD().exec(QStringLiteral("DELETE FROM ListaBife WHERE NrBifa > 40"));
    BD().exec(QStringLiteral("DELETE FROM ListaActe WHERE NrAct > 5"));
    const auto p11 = deseneaza(paginiNoi()[3].pagina, context(3));
    EXPECT_TRUE(p11.texte().contains(QStringLiteral(" 75 ")));
    // 63 rows: a top rule each, the closing rule, two column rules.
    EXPECT_EQ(p11.operatii(OperatieCanvas::Tip::Linie).size(), 63 + 3);
    const auto p12 = deseneaza(paginiNoi()[4].pagina, context(3));
    EXPECT_TRUE(p12.texte().contains(QStringLiteral("28.")));
}

// The table is drawn before the kind is judged, so an unknown kind still gives a complete grid,
// without quantities and with one message. The blank kind 4 also leaves out the quantities, but
// says nothing.
TEST_F(Pagini813, Page11WithAnUnknownKindDrawsTheEmptyTableThenSaysSo)
{
    aplicatie();
    BD().exec(QStringLiteral("INSERT INTO BifeText (CerereID, NrBifa, Valoare) VALUES (1, 21, 17)"));
    struct Caz {
        int tip;
        bool cantitate;
        QStringList mesaje;
    };
    const Caz cazuri[] = {
        {1, true, {}},
        {4, false, {}},
        {0, false, {QStringLiteral("Tip transmis incorect!")}},
        {7, false, {QStringLiteral("Tip transmis incorect!")}},
    };
    for (const Caz& c : cazuri) {
        SCOPED_TRACE(c.tip);
        // Messages pile up in the shared recorder, so they are cleared before each kind; otherwise
        // the message for kind 0 would also be counted for kind 7.
        sui->clear();
        const auto t = deseneaza(paginiNoi()[3].pagina, context(c.tip));
        EXPECT_TRUE(t.texte().contains(QStringLiteral(" 75 ")));
        int ingrosate = 0;
        for (const OperatieCanvas& op : t.operatii(OperatieCanvas::Tip::Text))
            ingrosate += op.stare.FontBold ? 1 : 0;
        // The quantity 17 is written as two separate bold characters, hence 2 when it is filled in
        // and 0 otherwise.
        EXPECT_EQ(ingrosate, c.cantitate ? 2 : 0);
        EXPECT_EQ(sui->messages(), c.mesaje);
    }
}

// Each drawer changes the canvas state and the next one starts from what it finds. Drawing a page
// on a new canvas shows whether it sets the state it needs itself or relies on an earlier page.
// Changing the font or pen at the end of a drawer can therefore alter what follows it.
TEST_F(Pagini813, IncomeDrawersLeaveTheFontTheNextOneReliesOn)
{
    // Drawn alone, pages 10 and 11 look as in the usual sequence: thin
    // income lines, the goods table in Times New Roman 10.
    const auto p10 = deseneaza(paginiNoi()[2].pagina, context(3), false);
    // Only lines above y 25 + 95 = 120 belong to the income table; the goods below may use other
    // widths. The page is drawn for paper, where the thin pen is 3 and not 1.
    for (const OperatieCanvas& op : p10.operatii(OperatieCanvas::Tip::Linie))
        if (op.y1 < 25 + 95) {
            ASSERT_EQ(op.stare.DrawWidth, 3);
        }
    const auto p11 = deseneaza(paginiNoi()[3].pagina, context(3), false);
    for (const OperatieCanvas& op : p11.operatii(OperatieCanvas::Tip::Text)) {
        EXPECT_EQ(op.stare.FontName, QStringLiteral("Times New Roman"));
        EXPECT_EQ(op.stare.FontSize, 10);
    }
    // The totals labels are bold 10, every other text of the income table regular 8.
    const auto p8 = deseneaza(paginiNoi()[0].pagina, context(3));
    for (const OperatieCanvas& op : p8.operatii(OperatieCanvas::Tip::Text)) {
        EXPECT_EQ(op.stare.FontSize, 8) << op.text.toStdString();
        EXPECT_FALSE(op.stare.FontBold) << op.text.toStdString();
    }
    // Only the labels that begin with "VENIT " are checked on page 10, since the goods table on
    // the same page uses other fonts.
    for (const OperatieCanvas& op : p10.operatii(OperatieCanvas::Tip::Text))
        if (op.text.startsWith(QStringLiteral("VENIT "))) {
            EXPECT_TRUE(op.stare.FontBold && op.stare.FontSize == 10);
        }
}

// ---- Page 12 and page 13 ----

TEST_F(Pagini813, Page12MarksPaymentModeDateAndName)
{
    primarieCompleta();
    aplicatie();
    // The first and third documents are ticked, which gives the marks at y 123.5 and 134.5 in
    // every case below. The marks for the payment mode come on top of these.
    seteaza(QStringLiteral("ActeBife"), QStringLiteral("1010"));
    seteaza(QStringLiteral("NumeTitularCont"), QStringLiteral("Pop Ion"));
    seteaza(QStringLiteral("Cont"), QStringLiteral("RO49AAAA"));
    seteaza(QStringLiteral("Banca"), QStringLiteral("BCR"));
    // Payment mode and date option are independent. Mode 1 marks y 19, mode 2 marks y 26 and alone
    // writes the bank details; mode 3 and no mode mark nothing. Date option 1 leaves the date
    // blank, 2 writes the application's date, 3 another date.
    struct Caz {
        std::optional<int> modPlata;
        int optiuneData;
        QList<QPair<double, double>> marci;
        bool banca;
        QString data;
    };
    const QList<QPair<double, double>> acte{{33, 123.5}, {33, 134.5}};
    const Caz cazuri[] = {
        {1, 1, acte + QList<QPair<double, double>>{{31, 19}}, false, QString()},
        {2, 2, acte + QList<QPair<double, double>>{{31, 26}}, true, QStringLiteral("05-03-2013")},
        {3, 3, acte, false, QStringLiteral("09-11-2024")},
        {std::nullopt, 2, acte, false, QStringLiteral("05-03-2013")},
    };
    for (const Caz& c : cazuri) {
        SCOPED_TRACE(testing::Message() << "ModPlata " << c.modPlata.value_or(-1));
        seteaza(QStringLiteral("ModPlata"), c.modPlata);
        ContextTiparire ctx = context(1);
        ctx.DataCerereTiparita = std::uint8_t(c.optiuneData);
        const auto t = deseneaza(paginiNoi()[4].pagina, ctx);
        QList<QPair<double, double>> marci;
        for (const OperatieCanvas& op : t.operatii(OperatieCanvas::Tip::Text))
            if (op.text == QStringLiteral("X"))
                marci.append({op.x1, op.y1});
        // The order in which the marks are drawn does not matter here, so both lists are sorted by
        // y before comparison. The y values within a case are all different, so the order is
        // unambiguous.
        std::sort(marci.begin(), marci.end(), [](auto a, auto b) { return a.second < b.second; });
        auto asteptat = c.marci;
        std::sort(asteptat.begin(), asteptat.end(), [](auto a, auto b) { return a.second < b.second; });
        EXPECT_EQ(marci, asteptat);
        marcileInCutii(t);
        const auto texte = t.operatii(OperatieCanvas::Tip::Text);
        EXPECT_EQ(randLa(texte, 26).text.contains(QStringLiteral("Pop Ion")), c.banca);
        EXPECT_EQ(randLa(texte, 33).text.contains(QStringLiteral("RO49AAAA")), c.banca);
        EXPECT_EQ(randLa(texte, 40).text.contains(QStringLiteral("BCR")), c.banca);
        const RandScris data = randLa(texte, 93.5);
        EXPECT_EQ(data.text, c.data);
        if (!c.data.isEmpty()) {
            // The date has ten characters in steps of 2.5: the last stands at 42 + 9 * 2.5 = 64.5.
            EXPECT_DOUBLE_EQ(data.primulX, 42);
            EXPECT_DOUBLE_EQ(data.ultimulX, 64.5);
        }
        // The name under the declaration is written for every payment mode, unlike the account
        // holder's name at y 26, which needs mode 2.
        EXPECT_EQ(randLa(texte, 101).text, QStringLiteral("Pop Ion"));
    }
}

// For the inquiry kinds page 12 starts directly with the documents, so the whole list moves up:
// the first mark is at y 12.5 instead of 123.5. Payment data is stored on purpose, to show that
// its absence from the page comes from the kind and not from missing values.
TEST_F(Pagini813, Page12OnTheInquiryIsTheDocumentsListAtTheTop)
{
    aplicatie();
    seteaza(QStringLiteral("ActeBife"), QStringLiteral("1"));
    seteaza(QStringLiteral("ModPlata"), 2);
    seteaza(QStringLiteral("Banca"), QStringLiteral("BCR"));
    for (int tip : {2, 4}) {
        SCOPED_TRACE(tip);
        const auto t = deseneaza(paginiNoi()[4].pagina, context(tip));
        const auto texte = t.operatii(OperatieCanvas::Tip::Text);
        ASSERT_FALSE(texte.isEmpty());
        // A mark may be recorded before the first words, so leading marks are skipped to find
        // where the text begins. Their number is checked as well: one for the filled kind 2, none
        // for the blank kind 4, although the same document is ticked in both.
        int primul = 0;
        while (texte[primul].text == QStringLiteral("X"))
            ++primul;
        EXPECT_EQ(texte[primul].text, QStringLiteral("Se"));
        EXPECT_DOUBLE_EQ(texte[primul].x1, 40);
        EXPECT_DOUBLE_EQ(texte[primul].y1, 5);
        EXPECT_EQ(primul, tip == 2 ? 1 : 0);
        if (tip == 2) {
            EXPECT_DOUBLE_EQ(texte[0].x1, 33);
            EXPECT_DOUBLE_EQ(texte[0].y1, 12.5);
        }
        EXPECT_FALSE(t.texte().contains(QStringLiteral("Mandat postal")));
        // The list is searched for an entry that is exactly "B", which is what the bank name would
        // leave if it were written one letter at a time.
        EXPECT_FALSE(t.texte().contains(QStringLiteral("B")));
        marcileInCutii(t);
    }
}

// The service's name is built from the town hall row: with a row but no locality the prefix is
// still "SPAS /", and without a row the prefix is dropped. The extra county line compares the
// county exactly, so "CLUJ" brings it and "Cluj" does not.
TEST_F(Pagini813, PersonalDataNoticeNamesTheServiceAndTheCountyOffice)
{
    struct Caz {
        const char* nume;
        std::optional<QString> localitate;
        QString judet;
        bool primarie;
        QString linie;
        bool cluj;
    };
    const QString rest = QStringLiteral("ANPIS/AJPIS cu respectarea prevederilor Regulamentului (UE) 2016/679  privind");
    const Caz cazuri[] = {
        {"Cluj", QStringLiteral("Floresti"), QStringLiteral("CLUJ"), true, QStringLiteral("SPAS Floresti/") + rest,
         true},
        {"county in small letters", QStringLiteral("Floresti"), QStringLiteral("Cluj"), true,
         QStringLiteral("SPAS Floresti/") + rest, false},
        {"no locality", std::nullopt, QStringLiteral("CLUJ"), true, QStringLiteral("SPAS /") + rest, true},
        {"no town hall", std::nullopt, QString(), false, rest, false},
    };
    for (const Caz& c : cazuri) {
        SCOPED_TRACE(c.nume);
        BD().exec(QStringLiteral("DELETE FROM DatePrimarie"));
        if (c.primarie)
            BD().exec(QStringLiteral("INSERT INTO DatePrimarie (Denumire, Localitate, Judet) VALUES ('P', ?, ?)"),
                      {c.localitate, c.judet});
        // The notice wraps inside its frame, a word a text: its words in order.
        const auto cuvinte = [](const RecordingCanvas& t) { return t.texte().join(u' ').simplified(); };
        // Blank kinds are used, with no application in the register: the notice depends on the
        // town hall only and must be on empty forms too. Page 12 carries the county line when it
        // applies, page 13 never does.
        const auto p12 = deseneaza(paginiNoi()[4].pagina, context(3));
        EXPECT_TRUE(cuvinte(p12).contains((c.linie + QStringLiteral(" protectia")).simplified()));
        EXPECT_TRUE(p12.texte().contains(QStringLiteral("Pentru informatii suplimentare puteti accesa www.mmanpis.ro")));
        EXPECT_EQ(p12.texte().contains(QStringLiteral("sau cluj.mmanpis.ro")), c.cluj);
        const auto p13 = deseneaza(paginiNoi()[5].pagina, context(4));
        EXPECT_TRUE(cuvinte(p13).contains(c.linie.simplified()));
        EXPECT_FALSE(p13.texte().contains(QStringLiteral("sau cluj.mmanpis.ro")));
    }
}

// Kind 2 is drawn with an application present and kind 4 as a blank, and both must give the same
// operations in the same order: nothing on page 13 may come from the application.
TEST_F(Pagini813, Page13IsTheSameForBothInquiryKinds)
{
    primarieCompleta();
    aplicatie();
    const auto a = deseneaza(paginiNoi()[5].pagina, context(2));
    const auto b = deseneaza(paginiNoi()[5].pagina, context(4));
    EXPECT_EQ(descrieri(a), descrieri(b));
    EXPECT_TRUE(a.texte().contains(QStringLiteral("Cap. 8. - Concluzii")));
    // The chapter 8 title takes the font chapter 7 left.
    for (const OperatieCanvas& op : a.operatii(OperatieCanvas::Tip::Text))
        if (op.text == QStringLiteral("Cap. 8. - Concluzii")) {
            EXPECT_TRUE(op.stare.FontBold && op.stare.FontItalic && op.stare.FontUnderline);
        }
}

// ---- Payment commitment ----

TEST(GetBeneficii, FollowsTheExecutableName)
{
    // The executable's name fixes one benefit that is listed whatever its flag says: ASF for
    // Kestrova105, VMG for Kestrova416, heating aid for Kestrova. The flags add others, in the
    // order VMG, ASF, heating. The name is matched exactly, so "kestrova105" and an unknown name
    // give an empty text even with all flags set.
    struct Caz {
        const char* exe;
        bool vmg, asf, incalzire;
        const char* text;
    };
    const Caz cazuri[] = {
        {"Kestrova105", true, false, true, "VMG , ASF , AJUTOR ÎNCALZIRE"},
        {"Kestrova105", false, false, false, "ASF"},
        {"Kestrova105", false, true, false, "ASF"},
        {"Kestrova416", true, false, true, "VMG , AJUTOR ÎNCALZIRE"},
        {"Kestrova416", false, true, false, "VMG , ASF"},
        {"Kestrova416", false, false, false, "VMG"},
        {"Kestrova", true, false, true, "VMG , AJUTOR ÎNCALZIRE"},
        {"Kestrova", false, true, false, "ASF , AJUTOR ÎNCALZIRE"},
        {"Kestrova", false, false, false, "AJUTOR ÎNCALZIRE"},
        {"kestrova105", true, true, true, ""},
        {"Altul", true, true, true, ""},
    };
    for (const Caz& c : cazuri)
        EXPECT_EQ(CererePag13::GetBeneficii(QString::fromUtf8(c.exe), c.vmg, c.asf, c.incalzire), QString::fromUtf8(c.text))
            << c.exe << c.vmg << c.asf << c.incalzire;
}

// The pieces of the sentence are placed one after another, so each start depends on the width of
// what stands before it. Long, short and missing values are tried, because a fixed position would
// leave a gap with one and an overlap with another.
TEST_F(Pagini813, CommitmentPiecesStandInOrderWithoutOverlap)
{
    primarieCompleta();
    aplicatie();
    BD().exec(QStringLiteral("UPDATE CereriMembrii SET VMG = 1, Alocatie = 1, Incalzire = 1"));
    struct Caz {
        const char* nume;
        std::optional<QString> numeTitular, prenume, localitate, strada, nr;
    };
    const Caz cazuri[] = {
        {"long", QStringLiteral("Constantinescu"), QStringLiteral("Ana-Maria"), QStringLiteral("Sanmartinu Sarbesc"),
         QStringLiteral("Bulevardul Independentei"), QStringLiteral("123A")},
        {"short", QStringLiteral("Ax"), QStringLiteral("Io"), QStringLiteral("Ip"), QStringLiteral("Mare"),
         QStringLiteral("1")},
        {"null", std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt},
        {"number without street", QStringLiteral("Pop"), QStringLiteral("Ion"), std::nullopt, std::nullopt,
         QStringLiteral("7")},
    };
    for (const Caz& c : cazuri) {
        SCOPED_TRACE(c.nume);
        BD().exec(QStringLiteral("UPDATE Membrii SET Nume = ?, Prenume = ? WHERE MembruID = 1"),
                  {c.numeTitular, c.prenume});
        BD().exec(QStringLiteral("UPDATE Familii SET Localitate = ?, Strada = ?, Nr = ? WHERE FamilieID = 1"),
                  {c.localitate, c.strada, c.nr});
        ContextTiparire ctx = context(1);
        ctx.NumeExecutabil = QStringLiteral("Kestrova105");
        const auto t = deseneaza(paginiNoi()[6].pagina, ctx);
        // The three lines that hold variable data. Pieces made only of blanks are skipped, as they
        // leave no ink to collide with.
        for (double y : {116.0, 122.0, 128.0}) {
            QList<OperatieCanvas> linie;
            for (const OperatieCanvas& op : t.operatii(OperatieCanvas::Tip::Text))
                if (std::abs(op.y1 - y) < 1e-6 && !op.text.trimmed().isEmpty())
                    linie.append(op);
            // With fewer than two pieces the loop below would compare nothing and pass, so the
            // test stops here instead.
            ASSERT_GE(linie.size(), 2) << y;
            // Compares neighbours in the order they were drawn, which also proves that they were
            // drawn from left to right. Touching is allowed, with 1e-6 for rounding.
            for (int i = 1; i < linie.size(); ++i)
                EXPECT_LE(sfarsitCerneala(linie[i - 1]), linie[i].x1 + 1e-6)
                    << y << ": \"" << linie[i - 1].text.toStdString() << "\" runs into \"" << linie[i].text.toStdString()
                    << "\"";
        }
        // The sentence is written word by word.
        const QString texte = t.texte().join(u' ');
        EXPECT_TRUE(texte.contains(QStringLiteral("VMG , ASF , AJUTOR ÎNCALZIRE")));
        // Only the last case has a number without a street; the address must then go straight to
        // the number, with no street name and no locality.
        if (!c.strada && c.nr) {
            EXPECT_TRUE(texte.contains(QStringLiteral(", nr. 7, jud CLUJ")));
        }
    }
}

// The same drawer serves two windows that understand the kinds differently. From the application
// window, kind 1 is filled, 3 is blank, and 2 and 4 draw no text; from the modification window, 1
// and 5 are filled, 3 and 6 blank.
TEST_F(Pagini813, CommitmentTextDependsOnTheWindowThatDrawsIt)
{
    primarieCompleta();
    aplicatie();
    using F = CererePag13::FereastraAngajament;
    // The search is for a whole entry of the text list. The filled form writes this word as a
    // piece of its own, while the blank form writes it together with its dotted lines as one text,
    // so neither expected value matches the other form.
    const QString completat = QStringLiteral("Subsemnatul");
    const QString gol = QStringLiteral("Subsemnatul ................................................ domiciliat /a în "
                                       "..............................................");
    struct Caz {
        F fereastra;
        int tip;
        QString text; // empty: an empty page
    };
    const Caz cazuri[] = {
        {F::Cerere, 1, completat}, {F::Cerere, 3, gol},   {F::Cerere, 2, QString()}, {F::Cerere, 4, QString()},
        {F::Modificare, 1, completat}, {F::Modificare, 5, completat}, {F::Modificare, 6, gol}, {F::Modificare, 3, gol},
    };
    for (const Caz& c : cazuri) {
        SCOPED_TRACE(testing::Message() << int(c.fereastra) << " kind " << c.tip);
        ContextTiparire ctx = context(c.tip);
        RecordingCanvas t;
        CererePag13::TiparesteAngajament(t, ctx, c.fereastra);
        if (c.text.isEmpty()) {
            EXPECT_TRUE(t.texte().isEmpty());
            continue;
        }
        EXPECT_TRUE(t.texte().contains(c.text));
        // The blank and the filled commitment say the same words.
        const QString tot = t.texte().join(u' ').simplified();
        EXPECT_TRUE(tot.contains(QStringLiteral("din oricare din beneficiile mentionate mai sus"))) << tot.toStdString();
        EXPECT_TRUE(t.texte().contains(QStringLiteral("ANGAJAMENT DE PLATA")));
        EXPECT_TRUE(t.texte().contains(QStringLiteral("FLORESTI")));
        EXPECT_TRUE(t.texte().contains(QStringLiteral("Ionescu Maria")));
        EXPECT_EQ(t.operatii(OperatieCanvas::Tip::Imagine).size(), 2);
        for (const OperatieCanvas& op : t.operatii(OperatieCanvas::Tip::Text))
            if (op.text.contains(QStringLiteral("@"))) {
                EXPECT_EQ(op.stare.ForeColor, QColor(Qt::blue));
            }
    }
}

// Date option 1 leaves the date empty, 2 takes it from DataCerere, and 3 writes a date that does
// not come from the application. If DataCerere is NULL, option 2 leaves the place blank instead of
// printing some default.
TEST_F(Pagini813, CommitmentDateAndMissingHolder)
{
    primarieCompleta();
    aplicatie();
    for (int optiune : {1, 2, 3}) {
        ContextTiparire ctx = context(1);
        ctx.DataCerereTiparita = std::uint8_t(optiune);
        const auto t = deseneaza(paginiNoi()[6].pagina, ctx);
        const RandScris data = randLa(t.operatii(OperatieCanvas::Tip::Text), 171);
        EXPECT_EQ(data.text, optiune == 1 ? QString() : optiune == 2 ? QStringLiteral("05-03-2013")
                                                                    : QStringLiteral("09-11-2024"));
        if (optiune != 1) {
            EXPECT_DOUBLE_EQ(data.primulX, 46);
        }
    }
    BD().exec(QStringLiteral("UPDATE Cereri SET DataCerere = NULL"));
    ContextTiparire ctx = context(1);
    ctx.DataCerereTiparita = 2;
    EXPECT_EQ(randLa(deseneaza(paginiNoi()[6].pagina, ctx).operatii(OperatieCanvas::Tip::Text), 171).text, QString());

    // Without member links the application has no holder. The title is already drawn by then, but
    // the sentence and the date are not, and a single message tells the user why.
    BD().exec(QStringLiteral("DELETE FROM CereriMembrii"));
    const auto t = deseneaza(paginiNoi()[6].pagina, context(1));
    EXPECT_EQ(sui->messages(), QStringList{QStringLiteral("Cererea selectata nu are titular")});
    EXPECT_TRUE(t.texte().contains(QStringLiteral("ANGAJAMENT DE PLATA")));
    EXPECT_FALSE(t.texte().contains(QStringLiteral("Subsemnatul")));
    EXPECT_FALSE(t.texte().contains(QStringLiteral("Data")));
}

// ---- Modification form page 1 ----

TEST_F(Pagini813, ModificationPage1CapacityMarkAndChapterII)
{
    // ReprLegal decides two things on this page: which capacity is marked, and whether chapter II
    // repeats the holder's data. The marks do not follow the numbers: value 2 is at y 186, above
    // value 1 at 192, and 3 is at 199. Value 0 marks nothing but still fills chapter II; 3 and
    // NULL leave it empty.
    primarieCompleta();
    aplicatie();
    struct Caz {
        std::optional<int> reprLegal;
        std::optional<double> yMarca;
        bool cap2;
    };
    const Caz cazuri[] = {
        {0, std::nullopt, true}, {1, 192, true}, {2, 186, true}, {3, 199, false}, {std::nullopt, std::nullopt, false},
    };
    for (const Caz& c : cazuri) {
        SCOPED_TRACE(c.reprLegal.value_or(-1));
        seteaza(QStringLiteral("ReprLegal"), c.reprLegal);
        RecordingCanvas t;
        ContextTiparire ctx = context(1);
        CerereM12::TiparestePagM1(t, ctx);
        QList<double> marci;
        for (const OperatieCanvas& op : t.operatii(OperatieCanvas::Tip::Text))
            if (op.text == QStringLiteral("X"))
                marci.append(op.y1);
        // An empty QList of numbers is checked by isEmpty(): Qt 6.4's operator== hands memcmp the null data of
        // a list that never held anything (UBSan's "null pointer passed as argument").
        if (c.yMarca)
            EXPECT_EQ(marci, QList<double>{*c.yMarca});
        else
            EXPECT_TRUE(marci.isEmpty()) << testing::PrintToString(marci);
        marcileInCutii(t);
        const auto scrise = texteInFont(t, Sans);
        // The holder's name in chapter I, and in chapter II when it is filled.
        EXPECT_EQ(randLa(scrise, 116.5).text, QStringLiteral("Pop"));
        EXPECT_EQ(randLa(scrise, 216.5).text, c.cap2 ? QStringLiteral("Pop") : QString());
        EXPECT_EQ(randLa(scrise, 126.25).text, QStringLiteral("1800101123456"));
        EXPECT_EQ(randLa(scrise, 153.5).text, QStringLiteral("Eroilor"));
        EXPECT_EQ(randLa(scrise, 253.5).text, c.cap2 ? QStringLiteral("Eroilor") : QString());
    }
}

TEST_F(Pagini813, ModificationPage1Cells)
{
    primarieCompleta();
    aplicatie();
    RecordingCanvas t;
    ContextTiparire ctx = context(1);
    CerereM12::TiparestePagM1(t, ctx);
    const auto scrise = texteInFont(t, Sans);
    // The 13-digit code from the first of its 16 cells, one cell each.
    const RandScris cnp = randLa(scrise, 126.25);
    // The first cell starts at 66.75 and each is 4.5 wide, so the thirteenth digit stands at 66.75
    // + 12 * 4.5 = 120.75 and the last three of the 16 cells stay empty.
    EXPECT_DOUBLE_EQ(cnp.primulX, 25 + 20 + 21.75);
    EXPECT_DOUBLE_EQ(cnp.ultimulX, 25 + 20 + 21.75 + 12 * 4.5);
    // Sc and Ap right-aligned into their last cells; the issue date without separators.
    QList<OperatieCanvas> sc, ap;
    // Both values are on the same row, so they are told apart by content and place: the single
    // letter "A" for one, the range from 140 to 160 for the other.
    for (const OperatieCanvas& op : scrise)
        if (std::abs(op.y1 - 158.5) < 1e-6) {
            if (op.text == QStringLiteral("A"))
                sc.append(op);
            if (op.x1 > 140 && op.x1 < 160)
                ap.append(op);
        }
    ASSERT_EQ(sc.size(), 1);
    EXPECT_DOUBLE_EQ(sc[0].x1, 25 + 81.5);
    ASSERT_EQ(ap.size(), 2);
    EXPECT_DOUBLE_EQ(ap[1].x1, 25 + 132.5);
    // The date closes its row, so only the last eight characters are compared and whatever is
    // written before it is ignored. Day, month and year follow each other: 07, 04, 2010.
    EXPECT_EQ(randLa(scrise, 139.5).text.right(8), QStringLiteral("07042010"));
    // Dossier number and date beside their labels.
    EXPECT_TRUE(t.texte().contains(QStringLiteral("77")));
    EXPECT_TRUE(t.texte().contains(QStringLiteral("05-03-2013")));
    EXPECT_TRUE(t.texte().contains(QStringLiteral("Floresti")));
    EXPECT_TRUE(sui->messages().isEmpty());
}

// Two kinds of missing data with different results. An unknown document kind gives a message but
// the holder is still filled in; a missing holder leaves the grid and the header, and no personal
// value is written.
TEST_F(Pagini813, ModificationPage1WithoutHolderOrDocumentKind)
{
    primarieCompleta();
    aplicatie();
    BD().exec(QStringLiteral("UPDATE Membrii SET TipAct = 99"));
    {
        RecordingCanvas t;
        ContextTiparire ctx = context(1);
        CerereM12::TiparestePagM1(t, ctx);
        EXPECT_EQ(sui->messages(),
                  QStringList{QStringLiteral("Pentru TipAct = 99 nu exista date in tabela DateGen. Sunati la 0700-111222")});
        EXPECT_EQ(randLa(texteInFont(t, Sans), 116.5).text, QStringLiteral("Pop"));
    }
    BD().exec(QStringLiteral("DELETE FROM CereriMembrii"));
    RecordingCanvas t;
    ContextTiparire ctx = context(1);
    CerereM12::TiparestePagM1(t, ctx);
    // The message of the first part is still in the recorder, so only the last one is compared.
    EXPECT_EQ(sui->messages().last(), QStringLiteral("Cererea selectata nu are titular"));
    // The locality of the header stays; nothing else is filled.
    const auto scrise = texteInFont(t, Sans);
    ASSERT_EQ(scrise.size(), 1);
    EXPECT_EQ(scrise[0].text, QStringLiteral("Floresti"));
    EXPECT_TRUE(t.texte().contains(QStringLiteral("Cap. II")));
}

// ---- Every new page ----

TEST_F(Pagini813, BlankKindsDrawTheSameWithAndWithoutAnApplication)
{
    // A blank form must not depend on the register. Each page is drawn first with application 0 on
    // empty tables, then with an application that has documents, goods and an income, so that any
    // value that slips through shows up as a difference.
    primarieCompleta();
    for (int tip : {3, 4}) {
        for (const PaginaNumita& p : paginiNoi()) {
            SCOPED_TRACE(testing::Message() << p.nume << " kind " << tip);
            const QStringList fara = descrieri(deseneaza(p.pagina, context(tip, 0)));
            aplicatie();
            seteaza(QStringLiteral("ActeBife"), QStringLiteral("1111"));
            seteaza(QStringLiteral("Bife"), QStringLiteral("1111111111"));
            venit(30, QStringLiteral("50"));
            const QStringList cu = descrieri(deseneaza(p.pagina, context(tip, 1)));
            EXPECT_EQ(fara, cu);
            // Removes the application again, because the next page's first drawing must find none.
            BD().exec(QStringLiteral("DELETE FROM Venituri"));
            BD().exec(QStringLiteral("DELETE FROM CereriMembrii"));
            BD().exec(QStringLiteral("DELETE FROM Cereri"));
            BD().exec(QStringLiteral("DELETE FROM Membrii"));
            BD().exec(QStringLiteral("DELETE FROM Familii"));
        }
    }
    // The modification page is not in paginiNoi, so it is compared separately. It takes the
    // context by reference and needs a named variable, which is filled anew for the second
    // drawing.
    RecordingCanvas fara, cu;
    ContextTiparire ctx = context(3, 0);
    CerereM12::TiparestePagM1(fara, ctx);
    aplicatie();
    ctx = context(3, 1);
    CerereM12::TiparestePagM1(cu, ctx);
    EXPECT_EQ(descrieri(fara), descrieri(cu));
}

// What the user sees in the preview must be what comes out on paper. Each page is drawn both ways
// for the four kinds, with marks, payment data, three members and incomes present, so that the
// filled parts are compared as well.
TEST_F(Pagini813, PreviewAndPrinterDifferOnlyInPenWidths)
{
    primarieCompleta();
    aplicatie(3);
    seteaza(QStringLiteral("ActeBife"), QStringLiteral("1101"));
    seteaza(QStringLiteral("Bife"), QStringLiteral("0110000011"));
    seteaza(QStringLiteral("ModPlata"), 2);
    seteaza(QStringLiteral("ReprLegal"), 1);
    venit(22, QStringLiteral("812.25"));
    venit(64, QStringLiteral("12"));
    venit(77, QStringLiteral("9.5"));
    // A copy, because the shared list is constant and other tests rely on its contents; the
    // modification page is added to this copy only.
    std::vector<PaginaNumita> pagini = paginiNoi();
    pagini.push_back({"modification page 1", [](PageCanvas& t, ContextTiparire& c) { CerereM12::TiparestePagM1(t, c); }});
    for (int tip : {1, 2, 3, 4}) {
        for (const PaginaNumita& p : pagini) {
            SCOPED_TRACE(testing::Message() << p.nume << " kind " << tip);
            const auto ecran = deseneaza(p.pagina, context(tip), true);
            const auto hartie = deseneaza(p.pagina, context(tip), false);
            // Only the paper side has its widths mapped, 3 to 1 and 7 to 2. The preview must
            // already use the small ones, so a paper width used on screen is reported as a
            // difference.
            EXPECT_EQ(descrieri(ecran), descrieri(hartie, true));
            EXPECT_FALSE(ecran.operatii(OperatieCanvas::Tip::Cls).isEmpty());
            EXPECT_TRUE(hartie.operatii(OperatieCanvas::Tip::Cls).isEmpty());
            marcileInCutii(ecran);
        }
    }
}
