// Pages 1 to 7 drawn on a recording: every mark lands in a box, the blank
// kinds do not depend on the application, preview and paper differ only in
// the pen, each page starts afresh, and the data the fixtures hold is on
// the page where it belongs.

#include "formularfixture.h"
#include "printforms/cerere12.h"
#include "printforms/cerere345.h"
#include "printforms/cerere67.h"
#include "printforms/formular.h"

#include <QLocale>
#include <gtest/gtest.h>

using namespace kestrova;
using Tip = OperatieCanvas::Tip;

namespace {

// One rectangle of the page in page coordinates. celule() fills it with ordered corners (x1 <= x2,
// y1 <= y2), and the strict inside test in semneInAfara() relies on that order.
struct Celula {
    double x1, y1, x2, y2;
};

// The cells a mark may go into: the small rectangles (check boxes) and the
// mark cells split off a row by a vertical line near its left edge.
QList<Celula> celule(const RecordingCanvas& t)
{
    QList<Celula> c;
    const auto dreptunghiuri = t.operatii(Tip::Dreptunghi);
    const auto linii = t.operatii(Tip::Linie);
    for (const OperatieCanvas& d : dreptunghiuri) {
        // A rectangle may be recorded with its corners in either order, so they are sorted before
        // sizes are taken or edges compared.
        const double x1 = std::min(d.x1, d.x2), x2 = std::max(d.x1, d.x2);
        const double y1 = std::min(d.y1, d.y2), y2 = std::max(d.y1, d.y2);
        // The limits tell a check box from a row or a frame: 5 by 5 is taken as a cell, 5 by 7 is
        // not. A larger rectangle can still yield a cell through the divider test below.
        if (x2 - x1 <= 6 && y2 - y1 <= 6.5)
            c.append({x1, y1, x2, y2});
        // The divider must be vertical, at most 5 right of the left edge, and must span exactly
        // the height of the rectangle. A row from x 10 to 190 with such a line at 14 gives the
        // cell 10 to 14. The heights are compared without tolerance, so a divider drawn from
        // slightly different coordinates than its row is not recognised and marks there count as
        // outside.
        for (const OperatieCanvas& l : linii)
            if (l.x1 == l.x2 && l.x1 > x1 && l.x1 <= x1 + 5 && std::min(l.y1, l.y2) == y1 &&
                std::max(l.y1, l.y2) == y2)
                c.append({x1, y1, l.x1, y2});
    }
    return c;
}

// Marks ("X") whose middle lies in no cell of the page.
QStringList semneInAfara(const RecordingCanvas& t)
{
    // The result holds the positions of the stray marks, not a count, so that a failed comparison
    // with an empty list prints where they are.
    const QList<Celula> c = celule(t);
    QStringList rez;
    for (const OperatieCanvas& op : t.operatii(Tip::Text)) {
        // A mark is recognised by its text alone. Data is written one character at a time, so a
        // letter X in a name or a series would be taken for a mark as well; keep that letter out
        // of the test data.
        if (op.text != QLatin1String("X"))
            continue;
        // The middle of the text is tested instead of its corner, so a mark may stick out of its
        // cell a little. The comparisons are strict: a middle lying exactly on a border is
        // outside.
        const double cx = (op.x1 + op.x2) / 2;
        const double cy = (op.y1 + op.y2) / 2;
        bool gasit = false;
        for (const Celula& k : c)
            if (cx > k.x1 && cx < k.x2 && cy > k.y1 && cy < k.y2)
                gasit = true;
        if (!gasit)
            rez << QStringLiteral("(%1, %2)").arg(op.x1).arg(op.y1);
    }
    return rez;
}

int numarSemne(const RecordingCanvas& t)
{
    // Counts texts equal to "X"; longer texts that merely contain the letter do not count.
    return static_cast<int>(t.texte().count(QStringLiteral("X")));
}

// The characters written in the data font at height y, from x0 on, left to right.
QString rand(const RecordingCanvas& t, double y, double x0 = 0, double x1 = 1000)
{
    // The font separates data from the printed labels, which may stand at the same height. Heights
    // match within 0.01 because callers compute them by adding offsets. The lower x limit has the
    // same tolerance, the upper one is inclusive without any.
    QList<OperatieCanvas> ops;
    for (const OperatieCanvas& op : t.operatii(Tip::Text))
        if (std::abs(op.y1 - y) < 0.01 && op.x1 >= x0 - 0.01 && op.x1 <= x1 && op.stare.FontName == QLatin1String("MS Sans Serif"))
            ops.append(op);
    // Sorting by position makes the result independent of the order in which the characters were
    // drawn, so the tests read what a person would read on the paper.
    std::sort(ops.begin(), ops.end(), [](const auto& a, const auto& b) { return a.x1 < b.x1; });
    QString s;
    for (const OperatieCanvas& op : ops)
        s += op.text;
    return s;
}

// Turns one operation and its drawing state into a string, so that whole pages can be compared as
// lists and a difference shows up readable. With cuLatime false the width is written as 0, which
// makes operations differing in pen width alone compare equal.
QString descriere(const OperatieCanvas& op, bool cuLatime)
{
    const StareCanvas& s = op.stare;
    // Size, bold, italic and underline are written without separators: size 8 in plain bold gives
    // "8100". The text and the font name go through a single arg() call, so a place marker inside
    // the text is not filled with the font name.
    return QStringLiteral("%1 %2,%3 %4,%5 r%6 '%7' %8 %9%10%11%12 w%13 s%14")
        .arg(int(op.tip))
        .arg(op.x1)
        .arg(op.y1)
        .arg(op.x2)
        .arg(op.y2)
        .arg(op.raza)
        .arg(op.text, s.FontName)
        .arg(s.FontSize)
        .arg(s.FontBold)
        .arg(s.FontItalic)
        .arg(s.FontUnderline)
        .arg(cuLatime ? s.DrawWidth : 0)
        .arg(s.DrawStyle);
}

// The page as a list in drawing order, which means that two pages with the same marks drawn in a
// different order are not equal. faraCls leaves out the clearing of the canvas, which the preview
// records and the paper does not.
QStringList descriere(const RecordingCanvas& t, bool cuLatime = true, bool faraCls = false)
{
    QStringList d;
    for (const OperatieCanvas& op : t.operatii())
        if (!(faraCls && op.tip == Tip::Cls))
            d << descriere(op, cuLatime);
    return d;
}

// Adds to the shared fixture one generator of filled applications, variant(). Tests that need
// special rows insert them on their own instead.
class Pagini : public test::FormularFixture {
protected:
    // An application whose coded fields take the k-th of their codes: the
    // holder, a partner, six children (every kind of child) and three other adults.
    static void variant(qint64 id, int k)
    {
        // Wraps the number as a boolean parameter, so the yes/no columns receive true or false and
        // not an integer.
        const auto da = [](int v) { return Param(v != 0); };
        // Each code is the remainder of k plus 1, so it runs from 1 to the number of codes and
        // then starts again. For k = 4, ReprLegal is 2, NrCamere 5 and TipIncalzire 1. Polita
        // changes at each k and AcoperaRiscuri at each second k, so k = 0 to 3 gives the four
        // combinations of the two.
        cerereCompleta(id, id + 1,
                       {{QStringLiteral("ReprLegal"), k % 3 + 1},
                        {QStringLiteral("GospodLoc"), k % 2 + 1},
                        {QStringLiteral("NrCamere"), k % 6 + 1},
                        {QStringLiteral("RegimJuridLoc"), k % 2 + 1},
                        {QStringLiteral("TipDobandire"), (k + 1) % 2 + 1},
                        {QStringLiteral("TipLocuinta"), k % 2 + 1},
                        {QStringLiteral("Polita"), da(k % 2)},
                        {QStringLiteral("SocietatePolita"), QStringLiteral("ASIROM")},
                        {QStringLiteral("NrPolita"), QStringLiteral("P-77")},
                        {QStringLiteral("DataStartPolita"), QDate(2024, 1, 1)},
                        {QStringLiteral("DataStopPolita"), QDate(2024, 12, 31)},
                        {QStringLiteral("AcoperaRiscuri"), da((k / 2) % 2)},
                        {QStringLiteral("TipIncalzire"), k % 4 + 1}});
        // Inserts one member whose codes depend on j. Callers shift j from one person to the next,
        // so members of one application differ. The longest cycle is OcupatieID with 11 codes: the
        // holder has j = k, hence eleven variants take the holder through all of them.
        // LucreazaAfara and LocuitAfara are always opposite. An occupation is given to each member
        // because a missing one raises a message.
        const auto persoana = [&](qint64 mid, int rudenie, int j) {
            membru(id, mid, rudenie, {{QStringLiteral("Dizabilitate"), j % 2}, {QStringLiteral("TipAct"), j % 6 + 1}},
                   {{QStringLiteral("CetatenieID"), j % 3 + 1},
                    {QStringLiteral("TaraCetatenie"), QStringLiteral("AUSTRIA")},
                    {QStringLiteral("ResedintaID"), j % 2 + 1},
                    {QStringLiteral("LocResedinta"), QStringLiteral("VIENA")},
                    {QStringLiteral("TaraResedinta"), QStringLiteral("AUSTRIA")},
                    {QStringLiteral("StCivila"), j % 6 + 1},
                    {QStringLiteral("Studii"), j % 4 + 1},
                    {QStringLiteral("OcupatieID"), j % 11 + 1},
                    {QStringLiteral("LucreazaAfara"), da(j % 2)},
                    {QStringLiteral("LocuitAfara"), da((j + 1) % 2)},
                    {QStringLiteral("Perioada1"), QStringLiteral("2021-2022")},
                    {QStringLiteral("TaraAfara1"), QStringLiteral("ITALIA")},
                    {QStringLiteral("Perioada11"), QStringLiteral("2020")},
                    {QStringLiteral("TaraAfara11"), QStringLiteral("SPANIA")},
                    {QStringLiteral("Venit"), Currency::fromRaw(15005000)},
                    {QStringLiteral("DrAsSociala"), j % 3 + 1},
                    {QStringLiteral("VMG"), 1},
                    {QStringLiteral("Alocatie"), 1},
                    {QStringLiteral("Incalzire"), 1},
                    {QStringLiteral("TipIncalzTrecut"), j % 4 + 1},
                    {QStringLiteral("UScolara"), QStringLiteral("SCOALA 2")},
                    {QStringLiteral("LocScoala"), QStringLiteral("ZARNESTI")}});
        };
        // The holder's id must be the one passed to cerereCompleta() above, id + 1. Member ids
        // reach id + 22, so applications need ids further apart than that; the tests use steps of
        // 1000.
        persoana(id + 1, 1, k);
        persoana(id + 2, 2, k + 1);
        // These kinship codes are the children; 4 and 5, used below, are the other adults, 1 is
        // the holder and 2 the partner.
        const int copii[] = {3, 6, 7, 8, 9, 10};
        for (int i = 0; i < 6; ++i)
            persoana(id + 10 + i, copii[i], k + i);
        persoana(id + 20, 4, k + 2);
        persoana(id + 21, 5, k + 3);
        persoana(id + 22, 4, k + 4);
        // Two dwelling codes three steps apart in a cycle of eight, so they never coincide: k = 4
        // gives 5 and 8, k = 6 gives 7 and 2.
        for (const int cod : {k % 8 + 1, (k + 3) % 8 + 1})
            insereaza(QStringLiteral("Locuinte"), {{QStringLiteral("CerereID"), id}, {QStringLiteral("Cod"), cod}});
        // The amount encodes both the row and the variant: code 20 in variant 10 is 2010 lei.
        // Codes stop at 20 because code 21 is printed on the page after the income page.
        for (int cod = 1; cod <= 20; ++cod)
            insereaza(QStringLiteral("Venituri"), {{QStringLiteral("CerereID"), id},
                                                   {QStringLiteral("CodVenit"), cod},
                                                   {QStringLiteral("Valoare"), Currency::fromLei(100 * cod + k)}});
    }
};

} // namespace

TEST_F(Pagini, EveryMarkOfAFilledPageLiesInABoxDrawnOnIt)
{
    // Eleven applications: each coded field goes through all its codes.
    for (int k = 0; k < 11; ++k)
        variant(1000 * (k + 1), k);
    // Kinds 1 and 2 are the ones filled with data; 3 and 4 are their blank counterparts and carry
    // no marks.
    for (const int tip : {1, 2}) {
        for (int k = 0; k < 11; ++k) {
            const ContextTiparire ctx = context(tip, 1000 * (k + 1));
            const NumarMembri n = NumaraMembri(ctx.CerereID);
            const PlanPagini plan = CalculeazaPagini(ctx, n.copii, n.majori);
            // Pages 1 to 7: up to the income page.
            for (int p = 0; p <= plan.ultimaPagMajori + 2; ++p) {
                const RecordingCanvas t = deseneaza(ctx, p);
                SCOPED_TRACE(testing::Message() << "kind " << tip << ", variant " << k << ", page index " << p);
                EXPECT_EQ(semneInAfara(t), QStringList());
                // The last index is the income page, which takes amounts in boxes, so marks are
                // not demanded there. On the pages before it a count of zero would mean that the
                // first check passed merely because nothing was drawn.
                if (p != plan.ultimaPagMajori + 2) {
                    EXPECT_GT(numarSemne(t), 0);
                }
            }
        }
    }
    // Drawing reports missing logos, a missing holder or a missing occupation through messages.
    // None is expected, since the variants supply these data.
    EXPECT_EQ(sui->messages(), QStringList());
}

TEST_F(Pagini, ABlankFormIsTheSameWithOrWithoutAnApplication)
{
    // The application is filled on purpose: if a blank kind read any of its data, the two
    // recordings compared below would differ.
    variant(1000, 4);
    for (const int tip : {3, 4}) {
        const ContextTiparire cu = context(tip, 1000);
        const ContextTiparire fara = context(tip, 0);
        for (int p = 0; p < 8; ++p) {
            SCOPED_TRACE(testing::Message() << "kind " << tip << ", page index " << p);
            const RecordingCanvas a = deseneaza(cu, p);
            EXPECT_EQ(descriere(a), descriere(deseneaza(fara, p)));
            EXPECT_EQ(numarSemne(a), 0);
            // Without this check two empty recordings would be equal and the test would pass with
            // nothing drawn.
            EXPECT_FALSE(a.operatii().isEmpty());
        }
    }
}

TEST_F(Pagini, PreviewAndPaperDifferOnlyInPenWidthsAndClearing)
{
    variant(1000, 5);
    for (const int tip : {1, 2, 3, 4}) {
        const ContextTiparire ctx = context(tip, 1000);
        for (int p = 0; p < 8; ++p) {
            SCOPED_TRACE(testing::Message() << "kind " << tip << ", page index " << p);
            const RecordingCanvas ecran = deseneaza(ctx, p, true);
            const RecordingCanvas hartie = deseneaza(ctx, p, false);
            EXPECT_EQ(ecran.operatii(Tip::Cls).size(), 1);
            EXPECT_EQ(hartie.operatii(Tip::Cls).size(), 0);
            // Widths are neutralised and the clearing is dropped on both sides, so positions,
            // texts, fonts and line styles must match one by one, in the same order.
            EXPECT_EQ(descriere(ecran, false, true), descriere(hartie, false, true));
            // The widths: 2 and 1 on the screen are 7 and 3 on paper.
            QList<OperatieCanvas> e, h;
            // Keeps the shapes whose pen width is compared. The clearing has to go, as it would
            // shift the indices against the paper list, and texts are left out because their width
            // is not part of the rule.
            for (const auto& op : ecran.operatii())
                if (op.tip != Tip::Cls && op.tip != Tip::Text)
                    e.append(op);
            for (const auto& op : hartie.operatii())
                if (op.tip != Tip::Text)
                    h.append(op);
            // This must stop the test, because the loop below uses the same index in both lists.
            ASSERT_EQ(e.size(), h.size());
            // A screen width of 2 must become 7; whatever else was used on the screen must become
            // 3.
            for (int i = 0; i < e.size(); ++i)
                EXPECT_EQ(h[i].stare.DrawWidth, e[i].stare.DrawWidth == 2 ? 7 : 3) << i;
        }
    }
}

TEST_F(Pagini, EachPageStartsFromTheInitialState)
{
    variant(1000, 2);
    for (const int tip : {1, 2, 3, 4}) {
        const ContextTiparire ctx = context(tip, 1000);
        const NumarMembri n = NumaraMembri(1000);
        // One context serves all the calls of a kind, so anything a page might leave in it would
        // be carried into the next call and show up in the comparison.
        ContextTiparire c = ctx;
        const PlanPagini plan = CalculeazaPagini(ctx, n.copii, n.majori);
        for (int p = 0; p < 8; ++p) {
            // The reference: page p drawn first on a new canvas. Any font, pen or style that the
            // page takes over from its predecessor instead of setting it makes the later
            // recordings differ from this one.
            RecordingCanvas singura;
            TiparestePagina(singura, c, plan, p);
            // The same page after every other page, on one canvas.
            for (int inainte = 0; inainte < 8; ++inainte) {
                RecordingCanvas t;
                TiparestePagina(t, c, plan, inainte);
                // Removes the operations of the first page; otherwise the recording would hold
                // both pages and could not equal the single one.
                t.goleste();
                TiparestePagina(t, c, plan, p);
                EXPECT_EQ(descriere(t), descriere(singura)) << "kind " << tip << ", page " << p << " after " << inainte;
            }
        }
    }
}

TEST_F(Pagini, Page1CarriesTheApplicationAndItsOptions)
{
    variant(1000, 1); // residence abroad, an EU citizen, capacity 2
    // The value 1 makes the labels "Nr dosar" and "Data cerere" appear, which the checks below
    // look for. Both options are set before the context is built and the page drawn.
    setariInMemorie().NrCerereTiparita = 1;
    setariInMemorie().NrCerereInAncheta = 1;
    // The two filled kinds share the layout of this page but start at different heights, so
    // expected positions are computed from yAntet.
    struct Caz {
        int tip;
        double yAntet;     // OrigineY
        bool nrInAntet;
    };
    for (const Caz c : {Caz{1, 25, false}, Caz{2, 15, true}}) {
        const RecordingCanvas t = deseneaza(context(c.tip, 1000), 0);
        SCOPED_TRACE(c.tip);
        const QStringList texte = t.texte();
        EXPECT_TRUE(texte.contains(QStringLiteral("Zarnesti")));
        EXPECT_TRUE(texte.contains(QStringLiteral("Nr dosar")));
        EXPECT_TRUE(texte.contains(QStringLiteral("1700")));      // NrDosar
        EXPECT_TRUE(texte.contains(QStringLiteral("05-03-2024"))); // DataCerere
        // Compares a presence with a flag, so it checks both directions: the number must be on the
        // inquiry and must be absent from kind 1, although the option is on in both cases.
        EXPECT_EQ(texte.contains(QStringLiteral("1300")), c.nrInAntet);
        // The name in the surname cells, the CNP in its cells.
        EXPECT_EQ(rand(t, c.yAntet + 35 + 57 + 15.5), QStringLiteral("POPESCU"));
        // The offset gives y = 142.25 for kind 1 (25 + 35 + 57 + 25.25) and 132.25 for kind 2. The
        // thirteen digits sit in separate cells and rand() joins them.
        EXPECT_EQ(rand(t, c.yAntet + 35 + 57 + 25.25), QStringLiteral("1800101080011"));
        // The residence abroad: on the inquiry on the second row of its block.
        const double yRes = c.yAntet + 35 + 157 + 7 + (c.tip == 2 ? 6 : 0);
        // Kind 1 is read at y = 224 from x = 95, kind 2 at y = 220 from x = 70, both up to 120.
        // The x limits keep out data written elsewhere on the same row.
        EXPECT_EQ(rand(t, yRes, 95 - (c.tip == 2 ? 25 : 0), 120), QStringLiteral("VIENA"));
    }
}

TEST_F(Pagini, Page1HeaderFollowsTheOptions)
{
    struct Caz {
        int certificare;
        int nrCerere;
        int tip;
        double xTitlu;
        int cercuri;
        bool etichete;
    };
    // The circle follows CertificarePrimar. On kind 3 that option also moves the title from x = 50
    // to 65, while on kind 4 the title stays at 75. The labels appear for NrCerereTiparita equal
    // to 1 and not for 0 or 2, whatever the kind.
    const Caz cazuri[] = {
        {1, 1, 3, 65, 1, true},  {0, 1, 3, 50, 0, true}, {1, 0, 3, 65, 1, false},
        {0, 2, 3, 50, 0, false}, {1, 1, 4, 75, 1, true}, {0, 0, 4, 75, 0, false},
    };
    for (const Caz& c : cazuri) {
        // The settings are shared by the whole loop, so both are written again for each case
        // before the context is built.
        setariInMemorie().CertificarePrimar = static_cast<std::uint8_t>(c.certificare);
        setariInMemorie().NrCerereTiparita = static_cast<std::uint8_t>(c.nrCerere);
        const RecordingCanvas t = deseneaza(context(c.tip, 0), 0);
        SCOPED_TRACE(testing::Message() << c.certificare << " " << c.nrCerere << " " << c.tip);
        EXPECT_EQ(t.operatii(Tip::Cerc).size(), c.cercuri);
        EXPECT_EQ(t.texte().contains(QStringLiteral("Nr dosar")), c.etichete);
        EXPECT_EQ(t.texte().contains(QStringLiteral("Data cerere")), c.etichete);
        // The title is compared as a whole, so the blank at its end is part of the expected text.
        const QString titlu = c.tip == 3 ? QStringLiteral("CERERE - DECLARATIE PE PROPRIA RASPUNDERE ")
                                         : QStringLiteral("ANCHETA SOCIALA ");
        bool gasit = false;
        for (const OperatieCanvas& op : t.operatii(Tip::Text))
            if (op.text == titlu) {
                gasit = true;
                EXPECT_DOUBLE_EQ(op.x1, c.xTitlu);
                EXPECT_EQ(op.stare.FontName, QStringLiteral("Monotype Corsiva"));
            }
        // The checks inside the loop run only when the title is met; a missing title would
        // otherwise pass unnoticed.
        EXPECT_TRUE(gasit);
        // Both logos, from the program folder.
        EXPECT_EQ(t.operatii(Tip::Imagine).size(), 2);
    }
}

TEST_F(Pagini, MissingOrUnreadableLogosAreReportedAndLeftOut)
{
    // The two logos fail in different ways: this file is absent, the other one exists but holds
    // plain text, so opening it succeeds and decoding does not.
    QFile::remove(QDir(CaleAplicatie).filePath(QStringLiteral("siglaPlati.jpg")));
    QFile f(QDir(CaleAplicatie).filePath(QStringLiteral("sigla_guvern.jpg")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("nu este o imagine");
    // Closing writes the buffered bytes to disk, so the drawing below finds the new content.
    f.close();
    const RecordingCanvas t = deseneaza(context(3, 0), 0);
    EXPECT_EQ(t.operatii(Tip::Imagine).size(), 0);
    // An unreadable file gives the same kind of message as an absent one. The whole list is
    // compared, so the order counts and no further message is allowed.
    EXPECT_EQ(sui->messages(), (QStringList{QStringLiteral("Lipsa sigla Romania"), QStringLiteral("Lipsa sigla plati")}));
}

TEST_F(Pagini, MissingRowsLeaveThePageWithoutData)
{
    // An application whose holder has no membership row, and one that does not exist.
    cerereCompleta(50, 51);
    // The person exists, but no CereriMembrii row ties it to application 50 as holder.
    insereaza(QStringLiteral("Membrii"), {{QStringLiteral("MembruID"), 51}, {QStringLiteral("Nume"), QStringLiteral("FARA")}});
    for (const qint64 id : {50, 999}) {
        // Messages add up over the drawings, so they are cleared to let the check at the end of
        // the pass speak of this application alone.
        sui->clear();
        for (int p = 0; p < 8; ++p) {
            const RecordingCanvas t = deseneaza(context(1, id), p);
            // Application 50 exists and may have marks on later pages, hence the limit to the
            // first three for it. For 999 no page may have any.
            if (id == 999 || p < 3) {
                EXPECT_EQ(numarSemne(t), 0) << id << " " << p;
            }
        }
        // Page 1 names the missing holder; the locality is written all the same.
        // (The dwelling page reads the application alone.)
        const RecordingCanvas t = deseneaza(context(1, id), 0);
        EXPECT_TRUE(t.texte().contains(QStringLiteral("Zarnesti")));
        // Checks both directions: the message is due for application 50 and must not appear for
        // 999, where there is no application at all.
        EXPECT_EQ(sui->messages().contains(QStringLiteral("Cererea selectata nu are titular")), id == 50) << id;
    }
}

TEST_F(Pagini, NullFieldsPrintNothing)
{
    cerereCompleta(60, 61);
    // A foreign citizen abroad with every text Null, no occupation, no document kind.
    insereaza(QStringLiteral("Membrii"), {{QStringLiteral("MembruID"), 61}});
    // The rows are inserted directly with just the codes needed, so columns not listed here are
    // not filled by the test. Citizenship 3, residence 2 and the two work and stay flags open the
    // branches that would print the texts left Null.
    insereaza(QStringLiteral("CereriMembrii"), {{QStringLiteral("CerereID"), 60},
                                                {QStringLiteral("MembruID"), 61},
                                                {QStringLiteral("RudenieID"), 1},
                                                {QStringLiteral("CetatenieID"), 3},
                                                {QStringLiteral("ResedintaID"), 2},
                                                {QStringLiteral("LucreazaAfara"), true},
                                                {QStringLiteral("LocuitAfara"), true}});
    BD().exec(QStringLiteral("UPDATE Familii SET NrDosar = NULL, Judet = NULL, Strada = NULL, Nr = NULL, Bloc = NULL, "
                             "Sc = NULL, Ap = NULL, Localitate = NULL, Telefon = NULL WHERE FamilieID = 60"));
    BD().exec(QStringLiteral("UPDATE DatePrimarie SET Localitate = NULL"));
    BD().exec(QStringLiteral("UPDATE Cereri SET NrCerere = NULL, DataCerere = NULL, Polita = 1 WHERE CerereID = 60"));
    setariInMemorie().NrCerereInAncheta = 1;
    setariInMemorie().NrCerereTiparita = 1;
    // Kinds 2 and 4 are the same form, filled and blank, and both are drawn with the plan computed
    // for the filled one, so an index means the same page in both.
    ContextTiparire completat = context(2, 60);
    ContextTiparire gol = context(4, 0);
    const PlanPagini plan = CalculeazaPagini(completat, 0, 0);
    for (int p = 0; p <= plan.ultimaPagMajori + 2; ++p) {
        // Beyond the texts of the blank form only marks (and page 3's counts) are written.
        RecordingCanvas formular, t;
        TiparestePagina(formular, gol, plan, p);
        TiparestePagina(t, completat, plan, p);
        // The blank texts are used up one by one: a label printed twice on the filled page must
        // also stand twice on the blank one. What remains was added by the data.
        QStringList texteGoale = formular.texte();
        QStringList date;
        for (const QString& text : t.texte())
            if (!texteGoale.removeOne(text) && text != QLatin1String(" 0 ") && text != QLatin1String(" 1 "))
                date << text;
        // The expected list is as long as the remainder and holds nothing but "X", so an empty
        // remainder passes and any other text is shown in the failure.
        EXPECT_EQ(date, QStringList(date.size(), QStringLiteral("X"))) << p;
        EXPECT_EQ(semneInAfara(t), QStringList()) << p;
    }
    // A member without an occupation: the message, no mark.
    EXPECT_TRUE(sui->messages().contains(QStringLiteral("Unul dintre membrii nu are selectata ocupatia!")));
}

TEST_F(Pagini, MembersKeepTheEditorsOrderAndPrintOnce)
{
    cerereCompleta(70, 71);
    membru(70, 71, 1);
    // Five children, stored out of their kinship order.
    const std::tuple<qint64, int, const char*> copii[] = {
        {90, 7, "ADOPTAT"}, {75, 3, "NATURALB"}, {74, 3, "NATURALA"}, {80, 10, "INCREDINTAT"}, {76, 6, "TUTELA"}};
    // The expected order is by kinship code first: id 90 with code 7 comes before id 80 with code
    // 10. Within code 3, 74 precedes 75 although it is stored after it.
    for (const auto& [id, rudenie, nume] : copii)
        membru(70, id, rudenie, {{QStringLiteral("Nume"), QString::fromLatin1(nume)}});
    // Three other adults.
    membru(70, 95, 5, {{QStringLiteral("Nume"), QStringLiteral("MAJORB")}});
    membru(70, 94, 4, {{QStringLiteral("Nume"), QStringLiteral("MAJORA")}});
    membru(70, 96, 4, {{QStringLiteral("Nume"), QStringLiteral("MAJORC")}});
    const ContextTiparire ctx = context(1, 70);
    // Five children: the first is on index 2, the other four take indices 3 and 4 at three to a
    // page. Three adults at two to a page take indices 5 and 6. The fixed indices below depend on
    // this, hence the assertions.
    const PlanPagini plan = CalculeazaPagini(ctx, 5, 3);
    ASSERT_EQ(plan.ultimaPagCopii, 4);
    ASSERT_EQ(plan.ultimaPagMajori, 6);
    QStringList nume;
    // Page 3: child 1; the children pages: three slots 80 mm apart.
    nume << rand(deseneaza(ctx, 2), 10 + 137 + 8 + 2);
    for (int p = 3; p <= 4; ++p) {
        const RecordingCanvas t = deseneaza(ctx, p);
        for (int i = 0; i < 3; ++i)
            nume << rand(t, 10 + 80 * i + 8 + 2);
    }
    // The two empty strings are the unused slots of the second children page. They also show that
    // no child is repeated to fill a page.
    EXPECT_EQ(nume, (QStringList{QStringLiteral("NATURALA"), QStringLiteral("NATURALB"), QStringLiteral("TUTELA"),
                                 QStringLiteral("ADOPTAT"), QStringLiteral("INCREDINTAT"), QString(), QString()}));
    QStringList majori;
    for (int p = 5; p <= 6; ++p) {
        const RecordingCanvas t = deseneaza(ctx, p);
        for (int i = 0; i < 2; ++i)
            majori << rand(t, 10 + 124 * i - 5 + 15.5);
    }
    // MAJORC has kinship code 4 and MAJORB code 5, so the code again outranks the id. The fourth
    // slot must stay empty.
    EXPECT_EQ(majori, (QStringList{QStringLiteral("MAJORA"), QStringLiteral("MAJORC"), QStringLiteral("MAJORB"), QString()}));
    // The counts of page 3: adults with the holder, and the children.
    const QStringList texte = deseneaza(ctx, 2).texte();
    EXPECT_TRUE(texte.contains(QStringLiteral(" 4 ")));
    EXPECT_TRUE(texte.contains(QStringLiteral(" 5 ")));
}

TEST_F(Pagini, DwellingModelsComeFromListFourEvenWhenShort)
{
    // The values must fall: each pass deletes more rows from the same table and nothing is put
    // back between passes. The last one leaves the list empty, and the page must still be drawn.
    for (const int ramase : {7, 3, 0}) {
        BD().exec(QStringLiteral("DELETE FROM DateGen WHERE Tip = 4 AND Ordine > ?"), {ramase});
        // Blank forms: page 6 has the index 6.
        const RecordingCanvas t = deseneaza(context(3, 0), 6);
        int modele = 0;
        // Picks the models by place and size: text starting at x = 36, font size up to 8, height
        // between 28 and 63. Moving the column or enlarging its font means changing this filter as
        // well.
        for (const OperatieCanvas& op : t.operatii(Tip::Text))
            if (op.x1 == 25 + 11 && op.stare.FontSize <= 8 && op.y1 > 28 && op.y1 < 28 + 35)
                ++modele;
        EXPECT_EQ(modele, ramase);
    }
}

TEST_F(Pagini, IncomeLegalTextIsCorrectRomanian)
{
    const QStringList texte = deseneaza(context(4, 0), 6).texte();
    // The texts are joined with line breaks, so a phrase is found only if it lies within one drawn
    // text; one split over two texts would not match.
    const QString lege = texte.join(QLatin1Char('\n'));
    EXPECT_TRUE(lege.contains(QStringLiteral("aprobată cu modificări și completări prin Legea nr. 74/2010")));
    EXPECT_TRUE(lege.contains(QStringLiteral("protectie socială  , cu modificările")));
    // These two characters are what the Central European codes of ă and ş turn into when read as
    // Latin-1, so finding them means the text went through the wrong encoding.
    EXPECT_FALSE(lege.contains(QChar(0x00E3))); // ã
    EXPECT_FALSE(lege.contains(QChar(0x00BA))); // º
    EXPECT_TRUE(texte.contains(QStringLiteral("Cap. 4.")));
}

TEST_F(Pagini, IncomeAmountsOneCharacterPerBoxRightAligned)
{
    // A default-constructed QLocale takes the current default, which is put back at the end. The
    // checks in between are EXPECT and not ASSERT, because an early return would leave the
    // Romanian locale set for the tests that follow.
    const QLocale vechi;
    QLocale::setDefault(QLocale(QLocale::Romanian, QLocale::Romania));
    cerereCompleta(80, 81);
    membru(80, 81, 1);
    // Stored out of code order, so the row has to be chosen by code and not by sequence. Raw
    // values count ten-thousandths: 12345000 is 1234.5, printed with the decimal comma of the
    // Romanian locale.
    const std::pair<int, Currency> venituri[] = {
        {4, Currency::fromLei(1500)}, {1, Currency::fromRaw(12345000)}, {21, Currency::fromLei(99)}, {20, Currency::fromLei(7)}};
    for (const auto& [cod, suma] : venituri)
        insereaza(QStringLiteral("Venituri"),
                  {{QStringLiteral("CerereID"), 80}, {QStringLiteral("CodVenit"), cod}, {QStringLiteral("Valoare"), suma}});
    const ContextTiparire ctx = context(1, 80);
    const PlanPagini plan = CalculeazaPagini(ctx, 0, 0);
    const RecordingCanvas t = deseneaza(ctx, plan.ultimaPagMajori + 2);
    // 1500 in the last four boxes of code 4 (moved up inside its 3.75 mm
    // row, whose rule at 82.75 its letters would cross), 1234,5 in all six
    // of code 1, 7 in the last of code 20.
    double y4 = 0;
    // The exact height of the raised row is looked up instead of assumed. If no data is found
    // there, y4 stays 0 and the lower limit of 78 below fails.
    for (const OperatieCanvas& op : t.operatii(Tip::Text))
        if (op.stare.FontName == QLatin1String("MS Sans Serif") && op.y1 > 77 && op.y1 < 81)
            y4 = op.y1;
    EXPECT_LT(y4, -10 + 89);
    EXPECT_GT(y4, -10 + 88);
    EXPECT_EQ(rand(t, y4, 160, 186), QStringLiteral("1500"));
    // Right alignment: the first digit of 1500 stands near x = 170, leaving the two boxes before
    // it empty.
    EXPECT_EQ(rand(t, y4, 169, 171), QStringLiteral("1"));
    EXPECT_EQ(rand(t, -10 + 45, 159, 186), QStringLiteral("1234,5"));
    EXPECT_EQ(rand(t, -10 + 232), QStringLiteral("7"));
    // Code 21 belongs to the next page: eleven characters of data in all.
    int date = 0;
    for (const OperatieCanvas& op : t.operatii(Tip::Text))
        date += op.stare.FontName == QLatin1String("MS Sans Serif") ? 1 : 0;
    // Four characters of 1500, six of 1234,5 and one of 7. If code 21 were printed here too, its
    // 99 would raise the sum to 13.
    EXPECT_EQ(date, 11);
    QLocale::setDefault(vechi);
}
