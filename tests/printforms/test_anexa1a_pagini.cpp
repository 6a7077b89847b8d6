// The modification form's pages 2 to 4 on the recording canvas: a member's
// data and marks, the member pages with their numbers and chapter V, the
// pages drawn in any order, blank pages.

#include "platform/canvas/recordingcanvas.h"
#include "printforms/cererem12pag2.h"
#include "printforms/cererem34.h"
#include "printforms/contexttiparire.h"
#include "printforms/dictmembrii.h"
#include "printforms/formular.h"
#include "printforms/paginim.h"
#include "anexa1afixture.h"

#include <QPointF>
#include <algorithm>
#include <QMap>
#include <gtest/gtest.h>
#include <memory>

namespace kestrova {
namespace {

using test::Anexa1aFixture;

// The option marks written, relative to (x0, y0).
QList<QPointF> Marci(const RecordingCanvas& t, double x0, double y0)
{
    // The marks keep the order in which they were drawn. Tests that compare whole lists therefore
    // check the drawing order too.
    QList<QPointF> m;
    for (const OperatieCanvas& op : t.operatii(OperatieCanvas::Tip::Text))
        if (op.text == QLatin1String("X"))
            m.append(QPointF(op.x1 - x0, op.y1 - y0));
    return m;
}

// Marks ("X") that lie in no check box or mark cell of the page: the small
// rectangles, and the cells split off a row by a vertical line near its
// left edge. A mark may start up to 0.5 mm above its cell: the room and
// model rows stand 0.25 mm below the marks' rows.
QStringList SemneInAfara(const RecordingCanvas& t)
{
    // A cell with its corners in order: x1, y1 the upper left, x2, y2 the lower right.
    struct Celula {
        double x1, y1, x2, y2;
    };
    QList<Celula> celule;
    const auto linii = t.operatii(OperatieCanvas::Tip::Linie);
    for (const OperatieCanvas& d : t.operatii(OperatieCanvas::Tip::Dreptunghi)) {
        // A rectangle may be recorded from any corner, so its sides are put in order before they
        // are measured.
        const double x1 = std::min(d.x1, d.x2), x2 = std::max(d.x1, d.x2);
        const double y1 = std::min(d.y1, d.y2), y2 = std::max(d.y1, d.y2);
        if (x2 - x1 <= 6 && y2 - y1 <= 6.5)
            celule.append({x1, y1, x2, y2});
        // The line must run exactly from the rectangle's top to its bottom, hence the plain
        // equality, and stand at most 5 mm inside the left edge. A row from x 20 to 90 with such a
        // line at 24 gives the cell 20 to 24; a line on the left edge itself gives none.
        for (const OperatieCanvas& l : linii)
            if (l.x1 == l.x2 && l.x1 > x1 && l.x1 <= x1 + 5 && std::min(l.y1, l.y2) == y1 &&
                std::max(l.y1, l.y2) == y2)
                celule.append({x1, y1, l.x1, y2});
    }
    QStringList afara;
    for (const OperatieCanvas& op : t.operatii(OperatieCanvas::Tip::Text)) {
        if (op.text != QLatin1String("X"))
            continue;
        // The mark must start inside the cell, with 0.01 mm of play at the left and 0.5 mm at the
        // top, and may end up to 0.5 mm past the right edge. For a cell whose top is at 74, a mark
        // at 73.6 is accepted and one at 73.4 is not.
        const bool gasit = std::any_of(celule.begin(), celule.end(), [&op](const Celula& k) {
            return op.x1 >= k.x1 - 0.01 && op.y1 >= k.y1 - 0.5 && op.x1 < k.x2 && op.y1 < k.y2 &&
                   op.x2 <= k.x2 + 0.5;
        });
        // The position is returned as text, so a failed comparison with the empty list shows where
        // each stray mark stands.
        if (!gasit)
            afara << QStringLiteral("(%1, %2)").arg(op.x1).arg(op.y1);
    }
    return afara;
}

// All characters written, in order, as one text.
QString Tot(const RecordingCanvas& t) { return t.texte().join(QString()); }

// Draws one member's data straight onto a canvas, without the form's dispatch. X and Y are the
// fill origin of the first block on a member page, and expected marks are given relative to them.
class MembruA1Test : public Anexa1aFixture {
protected:
    static constexpr double X = 45;
    static constexpr double Y = 14;

    // The lists and the member's row as the window reads them.
    static DateFormular date(qint64 membruID)
    {
        DateFormular d;
        d.Liste = DateFormular::CitesteListe();
        // A person who is not in the register leaves Membri empty; the missing person's test
        // depends on that.
        if (const std::optional<Row> r = BD().first(QStringLiteral("SELECT * FROM Membrii WHERE MembruID = ?"), {membruID}))
            d.Membri.emplace(membruID, *r);
        return d;
    }
    QList<QPointF> marci(const CerereM12::MembruA1& m, RecordingCanvas* t = nullptr)
    {
        // A test that wants only the marks passes no canvas and the local one is used; one that
        // also looks at the texts passes its own.
        RecordingCanvas local;
        RecordingCanvas& c = t ? *t : local;
        CerereM12::PopuleazaMembruA1(date(m.MembruID), m, c, X, Y);
        return Marci(c, X, Y);
    }
    static CerereM12::MembruA1 membru(int rudenie, const char* motiv = "0", const char* sens = "", double suma = 0,
                                      int valuta = 0)
    {
        // Id 12 is the person SetUp writes. The defaults leave reason, direction, amount and
        // currency without a mark of their own, so a test sees just what it sets, plus the "Nu" of
        // a zero amount.
        CerereM12::MembruA1 m;
        m.MembruID = 12;
        m.RudenieID = rudenie;
        m.MotivID = QString::fromUtf8(motiv);
        m.suma = Currency::fromDouble(suma);
        m.TipValuta = valuta;
        m.IntratIesit = QString::fromUtf8(sens);
        return m;
    }
    void SetUp() override
    {
        Anexa1aFixture::SetUp();
        persoanaCompleta(12, QStringLiteral("POPESCU"), QStringLiteral("ANA"));
    }
};

// The "Nu" income mark every zero-income member gets.
const QPointF Nu(-15, 71.5);

TEST_F(MembruA1Test, KinshipMarks)
{
    // The three kinship boxes share one row and differ only in x. Code 2 marks the partner, 4 and
    // 5 the other adult, 3 and 6 to 10 the child; 0, 1 and 11 mark nothing.
    const QPointF partener(41, 41.5), adult(66, 41.5), copil(103.25, 41.5);
    const struct {
        int rudenie;
        QList<QPointF> marci;
    } cazuri[] = {{0, {}},           {1, {}},        {2, {partener}}, {3, {copil}}, {4, {adult}}, {5, {adult}},
                  {6, {copil}},      {7, {copil}},   {8, {copil}},    {9, {copil}}, {10, {copil}}, {11, {}}};
    for (const auto& c : cazuri) {
        SCOPED_TRACE(c.rudenie);
        // The income mark is drawn after the kinship mark, so it goes last in the expected list.
        QList<QPointF> asteptat = c.marci;
        asteptat.append(Nu);
        EXPECT_EQ(marci(membru(c.rudenie)), asteptat);
    }
    EXPECT_TRUE(sui->messages().isEmpty());
}

TEST_F(MembruA1Test, ReasonAndEnteredLeftMarks)
{
    // Kinship 1 has no mark, which leaves only the direction and the reason. The direction is
    // compared with its case: "intrat" marks x -15 and "iesit" x 66, while "Intrat" and "IESIT"
    // mark none. Reasons 1, 3, 5 and 6 stand on the upper row (50.5), 2 and 4 on the lower (56.5),
    // and 0 and 7 have no box.
    const struct {
        const char* motiv;
        const char* sens;
        QList<QPointF> marci;
    } cazuri[] = {
        {"0", "intrat", {{-15, 32.5}}},       {"1", "iesit", {{66, 32.5}, {41, 50.5}}},
        {"2", "Intrat", {{41, 56.5}}},        {"3", "", {{66, 50.5}}},
        {"4", "intrat", {{-15, 32.5}, {66, 56.5}}}, {"5", "IESIT", {{83, 50.5}}},
        {"6", "iesit", {{66, 32.5}, {103.25, 50.5}}}, {"7", "intrat", {{-15, 32.5}}},
    };
    for (const auto& c : cazuri) {
        SCOPED_TRACE(testing::Message() << c.motiv << " " << c.sens);
        QList<QPointF> asteptat = c.marci;
        asteptat.append(Nu);
        EXPECT_EQ(marci(membru(1, c.motiv, c.sens)), asteptat);
    }
}

TEST_F(MembruA1Test, IncomeRoundedHalfToEvenWithItsCurrency)
{
    // Both 1234.5 and 1235.5 are halves: the first goes down to 1234 and the second up to 1236,
    // where rounding half up would give 1235 for the first. Currencies 1 to 4 each have a box and
    // 5 has none, though its amount is still written. A zero amount gets neither digits nor a
    // currency mark, even with currency 2.
    const QPointF da(-1, 71.5);
    const struct {
        double suma;
        int valuta;
        const char* cifre;
        QList<QPointF> marci;
    } cazuri[] = {
        {0, 2, "", {Nu}},
        {1234.5, 1, "1234", {da, {66, 65.5}}},
        {1234.5, 2, "1234", {da, {66, 71.5}}},
        {1235.5, 3, "1236", {da, {103.25, 65.5}}},
        {1235.5, 4, "1236", {da, {103.25, 71.5}}},
        {1235.5, 5, "1236", {da}},
    };
    for (const auto& c : cazuri) {
        SCOPED_TRACE(testing::Message() << c.suma << " " << c.valuta);
        RecordingCanvas t;
        EXPECT_EQ(marci(membru(1, "0", "", c.suma, c.valuta), &t), c.marci);
        // The digits right-aligned, the last at X + 45.
        QString cifre;
        double ultimX = 0;
        // The digits stand at Y + 70.5, while the marks of this part stand at 65.5 and 71.5, so
        // the height alone keeps an "X" out of the number.
        for (const OperatieCanvas& op : t.operatii(OperatieCanvas::Tip::Text))
            if (qFuzzyCompare(op.y1, Y + 70.5)) {
                cifre += op.text;
                ultimX = op.x1;
            }
        EXPECT_EQ(cifre, QString::fromUtf8(c.cifre));
        // With no digits written there is no last position to check.
        if (!cifre.isEmpty()) {
            EXPECT_DOUBLE_EQ(ultimX, X + 45);
        }
    }
}

TEST_F(MembruA1Test, IdentityWrittenAndEmptyFieldsSkipped)
{
    RecordingCanvas t;
    marci(membru(3, "1", "intrat"), &t);
    // The texts are joined first because a field may be written one character at a time; no single
    // recorded text need hold the whole name.
    const QString tot = Tot(t);
    for (const char* s : {"POPESCU", "ANA", "1800101123456", "CI", "KB", "123456", "SPCLEP Cluj",
                          "05032015"})
        EXPECT_TRUE(tot.contains(QString::fromUtf8(s))) << s;
    EXPECT_TRUE(sui->messages().isEmpty());

    // Null issue date, series, issuer and document kind: nothing for them, the
    // rest and every mark printed, no message.
    BD().exec(QStringLiteral("UPDATE Membrii SET DataElib = NULL, SerieBI = NULL, Eliberat = '', TipAct = NULL "
                             "WHERE MembruID = 12"));
    RecordingCanvas t2;
    // The order is direction, kinship, reason, income: entered, child, reason 1, no income. Empty
    // identity fields take none of them away.
    EXPECT_EQ(marci(membru(3, "1", "intrat"), &t2),
              (QList<QPointF>{{-15, 32.5}, {103.25, 41.5}, {41, 50.5}, Nu}));
    const QString tot2 = Tot(t2);
    EXPECT_TRUE(tot2.contains(QStringLiteral("POPESCU")));
    EXPECT_TRUE(tot2.contains(QStringLiteral("123456")));
    EXPECT_FALSE(tot2.contains(QStringLiteral("KB")));
    EXPECT_FALSE(tot2.contains(QStringLiteral("CI")));
    // The issue date was the only field of this person with 2015 in it, so its absence shows that
    // no part of the date was written.
    EXPECT_FALSE(tot2.contains(QStringLiteral("2015")));
    EXPECT_TRUE(sui->messages().isEmpty());
}

TEST_F(MembruA1Test, DocumentKindOutOfTheListAndMissingPersonAreReported)
{
    BD().exec(QStringLiteral("UPDATE Membrii SET TipAct = 99 WHERE MembruID = 12"));
    RecordingCanvas t;
    // The unknown document kind costs one message and nothing else: the marks and the issue date
    // are still written.
    EXPECT_EQ(marci(membru(2, "0", "iesit"), &t), (QList<QPointF>{{66, 32.5}, {41, 41.5}, Nu}));
    EXPECT_TRUE(Tot(t).contains(QStringLiteral("05032015")));
    ASSERT_EQ(sui->shown().size(), 1);
    EXPECT_EQ(sui->shown().front().title, QStringLiteral("PopuleazaMembruA1"));
    EXPECT_EQ(sui->shown().front().icon, MsgIcon::Critical);

    // Cleared so that the count below covers only the second case.
    sui->clear();
    // Direction, kinship, reason and amount are all set, so a member without a person row would
    // have marks to draw. The canvas must stay empty all the same, with one message.
    CerereM12::MembruA1 lipsa = membru(2, "1", "iesit", 10, 1);
    lipsa.MembruID = 999;
    RecordingCanvas t2;
    CerereM12::PopuleazaMembruA1(date(lipsa.MembruID), lipsa, t2, X, Y);
    EXPECT_TRUE(t2.operatii().isEmpty());
    ASSERT_EQ(sui->shown().size(), 1);
    EXPECT_EQ(sui->shown().front().title, QStringLiteral("PopuleazaMembruA1"));
}

// Pages drawn through the form's dispatch.
class PaginiMTest : public Anexa1aFixture {
protected:
    // Kept between the pages of a test. Drawing a page renews only Date; the member list and the
    // options stay as the test last set them.
    ContextTiparire ctx;

    void pregateste(int membri, int tip = 1, std::optional<double> venit = 1500)
    {
        // The rows go in before the list and the data are read, as both are read from the register
        // here. The ids are fixed, so a second call in one test needs goleste() first. A test that
        // adds members afterwards must read DictMembrii again.
        aplicatie(venit);
        schimbati(membri);
        ctx.TipFormular = static_cast<TipFormular>(tip);
        ctx.CerereID = Cerere;
        ctx.DictMembrii = std::make_shared<DictMembrii>(DictMembrii::Citeste(Cerere));
        ctx.Date = std::make_shared<const DateFormular>(DateFormular::Citeste(Cerere));
    }
    // Page `index` drawn from the application as it stands now (as a window opened now reads it).
    RecordingCanvas pagina(int index, bool previzualizare = true)
    {
        // Read for the id now in ctx, so a test may change a row, or set CerereID to 0, between
        // two pages. The index counts from 0: 1 is page 2 of the form and 2 the first member page.
        ctx.Date = std::make_shared<const DateFormular>(DateFormular::Citeste(ctx.CerereID));
        RecordingCanvas t(previzualizare);
        PaginiM::TiparestePagina(t, ctx, index);
        return t;
    }
    // The member numbers printed ("2.") on a page.
    static QStringList Numere(const RecordingCanvas& t)
    {
        QStringList n;
        // Up to three digits and the full stop are taken, such as "2." or "100.". An empty text
        // already fails at endsWith, before its first character is asked for.
        for (const OperatieCanvas& op : t.operatii(OperatieCanvas::Tip::Text))
            if (op.text.endsWith(QLatin1Char('.')) && op.text.size() <= 4 && op.text.at(0).isDigit())
                n.append(op.text);
        return n;
    }
    static bool AreCap5(const RecordingCanvas& t)
    {
        // The heading has to be one recorded text, equal to the whole string; part of it does not
        // count.
        return t.texte().contains(
            QStringLiteral("Capitolul V: Date noi privind veniturile familiei (din tara sau strainatate):"));
    }
};

TEST_F(PaginiMTest, MemberPagesCarryTheirMembersAndChapterVOnTheLast)
{
    // Key 1 belongs to page 2 of the form, and the member page at index p starts at key 3p - 4:
    // index 2 holds 2 to 4, index 3 holds 5 to 7. With one member the first member page is still
    // drawn, numbered but empty. Chapter V moves on with the last member page, so it leaves index
    // 2 when a fifth member appears.
    const struct {
        int membri;
        int pagina;
        QStringList numere;
        QStringList nume;
        QStringList absenti;
        bool cap5;
    } cazuri[] = {
        {1, 2, {"2.", "3.", "4."}, {}, {"NUME1"}, true},
        {4, 2, {"2.", "3.", "4."}, {"NUME2", "NUME3", "NUME4"}, {"NUME1"}, true},
        {5, 2, {"2.", "3.", "4."}, {"NUME2", "NUME3", "NUME4"}, {"NUME5"}, false},
        {5, 3, {"5.", "6.", "7."}, {"NUME5"}, {"NUME4"}, true},
    };
    for (const auto& c : cazuri) {
        SCOPED_TRACE(testing::Message() << c.membri << " members, page " << c.pagina);
        goleste();
        // Names and keys agree: of 5 members, 1 and 2 left and 3 to 5 entered. The list puts those
        // who left first, each group by id, so NUME5 has key 5.
        pregateste(c.membri);
        const RecordingCanvas t = pagina(c.pagina);
        EXPECT_EQ(Numere(t), c.numere);
        // Three blocks on every member page.
        EXPECT_EQ(t.texte().count(QStringLiteral("Relatia de rudenie cu beneficiarul?")), 3);
        const QString tot = Tot(t);
        for (const QString& n : c.nume)
            EXPECT_TRUE(tot.contains(n)) << n.toStdString();
        for (const QString& n : c.absenti)
            EXPECT_FALSE(tot.contains(n)) << n.toStdString();
        EXPECT_EQ(AreCap5(t), c.cap5);
        EXPECT_TRUE(sui->messages().isEmpty());
    }
}

TEST_F(PaginiMTest, TotalIncomeRightAlignedInChapterV)
{
    // Decimals are written with a comma. A zero income is written as "0", whereas a Null one
    // leaves the cells empty.
    const struct {
        std::optional<double> venit;
        const char* text;
    } cazuri[] = {{0, "0"}, {15000.5, "15000,5"}, {1234567, "1234567"}, {1500.5, "1500,5"}, {std::nullopt, ""}};
    for (const auto& c : cazuri) {
        SCOPED_TRACE(c.text);
        goleste();
        // With two members, index 2 is the last member page and so the one with chapter V.
        pregateste(2, 1, c.venit);
        const RecordingCanvas t = pagina(2);
        QString scris;
        double ultimX = 0;
        double primX = 0;
        double dreapta = 0;
        // This window of height and x picks out the amount alone.
        for (const OperatieCanvas& op : t.operatii(OperatieCanvas::Tip::Text))
            if (op.y1 > 268 && op.y1 < 274 && op.x1 >= 100) {
                if (scris.isEmpty())
                    primX = op.x1;
                scris += op.text;
                ultimX = op.x1;
                dreapta = op.x2;
            }
        EXPECT_EQ(scris, QString::fromLatin1(c.text));
        // The five cells are 4.5 mm wide, and a character stands 2 mm inside its own. The last
        // cell starts at 123, so a lone "0" stands at 125, and five digits would start at 125 - 4
        // * 4.5 = 107. "1500,5" has six characters and is only held to the outer edges.
        if (scris.size() > 5) {
            // Longer than the five cells (105 to 127.5): one run inside them.
            EXPECT_GE(primX, 105);
            EXPECT_LE(dreapta, 127.5);
        } else if (!scris.isEmpty()) {
            EXPECT_DOUBLE_EQ(ultimX, 125);
            EXPECT_DOUBLE_EQ(primX, 125 - 4.5 * (scris.size() - 1));
        }
        EXPECT_TRUE(AreCap5(t));
    }
}

TEST_F(PaginiMTest, MembersWithoutAnAmountOrReasonKeepTheirEnteredLeftMark)
{
    // Two members left and two entered, none with an income from work: no
    // amount and no currency stored; the second one who left has no reason
    // either (an older row).
    aplicatie();
    for (qint64 id = 101; id <= 104; ++id)
        persoanaCompleta(id, QStringLiteral("NUME%1").arg(id), QStringLiteral("PRENUME%1").arg(id));
    // Only 101 gets a reason; for 102 an empty Param is bound, which stores Null. Suma and
    // TipValuta are left out of the statement in both inserts.
    for (qint64 id : {101, 102})
        BD().exec(QStringLiteral("INSERT INTO CMIesiti (CerereID, MembruID, RudenieID, MotivID) VALUES (?, ?, 3, ?)"),
                  {Cerere, id, id == 101 ? Param(3) : Param()});
    for (qint64 id : {103, 104})
        BD().exec(QStringLiteral("INSERT INTO CereriMembrii (CerereID, MembruID, RudenieID, OcupatieID, Data18Ani, "
                                 "StareMembru, MotivID) VALUES (?, ?, 3, 1, '2000-01-01', 2, 1)"),
                  {Cerere, id});
    // The context is filled by hand because pregateste() would add members of its own, with
    // amounts and currencies stored.
    ctx.TipFormular = TipFormular::ModificareCompletata;
    ctx.CerereID = Cerere;
    ctx.DictMembrii = std::make_shared<DictMembrii>(DictMembrii::Citeste(Cerere));
    ctx.Date = std::make_shared<const DateFormular>(DateFormular::Citeste(Cerere));

    // Page 2 holds the first member (left); the member page the next three,
    // their blocks' fill origins 83 mm apart from (45, 14).
    const QList<QPointF> p2 = Marci(pagina(1), 0, 0);
    // Origin (0, 0) keeps the marks in page coordinates, as the blocks of the two pages start at
    // different places.
    const QList<QPointF> p3 = Marci(pagina(2), 0, 0);
    // The fill origin of the member block on page 2 is at 207, so its "left" mark is expected at
    // (111, 239.5).
    const double yA1 = 10 + 197;
    EXPECT_TRUE(p2.contains(QPointF(45 + 66, yA1 + 32.5))) << "left, page 2";
    // Keys follow the list: 102, who left, is in block 1, then 103 and 104, who entered, in blocks
    // 2 and 3. Block 2 starts at 14 + 83 = 97, which puts its mark at 129.5.
    EXPECT_TRUE(p3.contains(QPointF(45 + 66, 14 + 32.5))) << "left, block 1";
    EXPECT_TRUE(p3.contains(QPointF(45 - 15, 14 + 83 + 32.5))) << "entered, block 2";
    EXPECT_TRUE(p3.contains(QPointF(45 - 15, 14 + 166 + 32.5))) << "entered, block 3";
    // Each block says "Nu" to an income from work.
    EXPECT_EQ(p3.count(QPointF(45 - 15, 14 + 71.5)) + p3.count(QPointF(45 - 15, 14 + 83 + 71.5))
                  + p3.count(QPointF(45 - 15, 14 + 166 + 71.5)),
              3);
    EXPECT_TRUE(sui->messages().isEmpty()) << sui->messages().join(QLatin1Char('\n')).toStdString();
}

TEST_F(PaginiMTest, PagesDrawnInAnyOrderTakeTheirOwnKeys)
{
    // Four members put key 1 on index 1 and keys 2 to 4 on index 2. The later page is drawn first
    // and once more at the end: equal texts show that a page takes its keys from its index and not
    // from what was drawn before it.
    pregateste(4);
    const RecordingCanvas p3 = pagina(2);
    const RecordingCanvas p2 = pagina(1);
    const RecordingCanvas p3b = pagina(2);
    for (const char* n : {"NUME2", "NUME3", "NUME4"}) {
        EXPECT_TRUE(Tot(p3).contains(QString::fromUtf8(n)));
        EXPECT_FALSE(Tot(p2).contains(QString::fromUtf8(n)));
    }
    EXPECT_TRUE(Tot(p2).contains(QStringLiteral("NUME1")));
    EXPECT_FALSE(Tot(p3).contains(QStringLiteral("NUME1")));
    EXPECT_EQ(p3.texte(), p3b.texte());
}

TEST_F(PaginiMTest, BlankPagesNumberedFromTheirFirstKey)
{
    // Form kind 3 is drawn blank, yet the number of members still decides how many member pages
    // there are: with 8, chapter V waits for index 4, whose blocks are numbered 8 to 10.
    const struct {
        int membri;
        int pagina;
        QStringList numere;
        bool cap5;
    } cazuri[] = {
        {0, 2, {"2.", "3.", "4."}, true},
        {8, 2, {"2.", "3.", "4."}, false},
        {8, 3, {"5.", "6.", "7."}, false},
        {8, 4, {"8.", "9.", "10."}, true},
    };
    for (const auto& c : cazuri) {
        SCOPED_TRACE(testing::Message() << c.membri << " members, page " << c.pagina);
        goleste();
        pregateste(c.membri, 3);
        const RecordingCanvas t = pagina(c.pagina);
        EXPECT_EQ(Numere(t), c.numere);
        EXPECT_EQ(AreCap5(t), c.cap5);
        // No data on a blank page.
        EXPECT_TRUE(Marci(t, 0, 0).isEmpty());
        EXPECT_FALSE(Tot(t).contains(QStringLiteral("NUME")));
    }
}

TEST_F(PaginiMTest, EveryMarkOfAFilledPageLiesInABox)
{
    // Each coded field through its codes, one form per set of values.
    const struct {
        // The columns vary together, so five rows are enough to bring up the codes listed without
        // drawing each combination. The dwelling codes 1 to 8 come in pairs, and the last form has
        // none.
        int gospod, camere, regim, dobandire, tipLoc, incalzire, modPlata;
        bool polita;
        QList<int> locuinte;
    } cazuri[] = {
        {1, 1, 1, 1, 1, 1, 1, true, {1, 2}},
        {2, 2, 2, 2, 2, 2, 2, false, {3, 4}},
        {1, 3, 1, 1, 1, 3, 4, true, {5, 6}},
        {2, 4, 2, 2, 2, 4, 1, false, {7, 8}},
        {1, 7, 1, 1, 1, 1, 2, true, {}},
    };
    for (const auto& c : cazuri) {
        SCOPED_TRACE(testing::Message() << c.camere << " rooms, heating " << c.incalzire << ", payment " << c.modPlata);
        goleste();
        // Zero changed members leaves just the application and its holder; the members below use
        // ids from 200 on, apart from the holder's 50.
        pregateste(0);
        // Members of every kinship, reason, currency and direction.
        for (int i = 0; i < 10; ++i) {
            // The codes run off i: i = 5 is person 205, who left, with kinship 6, reason 6, amount
            // 500 and currency 2. i = 0 has a zero amount and so covers the "Nu" box.
            const qint64 id = 200 + i;
            persoanaCompleta(id, QStringLiteral("M"), QStringLiteral("P"));
            if (i % 2)
                iesit(id, 1 + i, 1 + i % 6, i * 100.0, 1 + i % 4);
            else
                intrat(id, 1 + i, 1 + i % 6, i * 100.0, 1 + i % 4);
        }
        // pregateste() read the list while it was still empty. Without this second reading the ten
        // members would not be on the pages.
        ctx.DictMembrii = std::make_shared<DictMembrii>(DictMembrii::Citeste(Cerere));
        BD().exec(QStringLiteral("UPDATE Cereri SET GospodLoc = ?, NrCamere = ?, RegimJuridLoc = ?, TipDobandire = ?, "
                                 "TipLocuinta = ?, TipIncalzire = ?, ModPlata = ?, Polita = ?, SocietatePolita = 'S', "
                                 "NrPolita = '1', DataStartPolita = '2014-03-05', Cont = 'RO', Banca = 'B', "
                                 "NumeTitularCont = 'T' WHERE CerereID = ?"),
                  {c.gospod, c.camere, c.regim, c.dobandire, c.tipLoc, c.incalzire, c.modPlata, c.polita, Cerere});
        BD().exec(QStringLiteral("UPDATE CereriMembrii SET VMG = 1, Alocatie = 1, Incalzire = 1 WHERE RudenieID = 1"));
        for (const int cod : c.locuinte)
            BD().exec(QStringLiteral("INSERT INTO Locuinte (CerereID, Cod) VALUES (?, ?)"), {Cerere, cod});
        // UltimaPagM3 gives the index of the last member page, and one more is the closing page.
        // Ten members end at index 4, so the pages drawn are 1 to 5.
        const int ultima = PaginiM::UltimaPagM3(ctx.DictMembrii->Count()) + 1;
        for (int p = 1; p <= ultima; ++p) {
            SCOPED_TRACE(p);
            const RecordingCanvas t = pagina(p);
            EXPECT_EQ(SemneInAfara(t), QStringList());
        }
    }
    EXPECT_TRUE(sui->messages().isEmpty());
}

TEST_F(PaginiMTest, PageTwoRoomsAndInsurance)
{
    pregateste(0);
    // The room marks stand at x 100 (X0 + 99 with X0 = 1), in the room
    // boxes (checked for every page with SemneInAfara above).
    const auto camere = [](const RecordingCanvas& t) {
        // Only the x is tested, so a mark drawn in the room column at a wrong height still shows
        // up in the result.
        QList<double> y;
        for (const QPointF& m : Marci(t, 0, 0))
            if (qFuzzyCompare(m.x(), 100.0))
                y.append(m.y());
        return y;
    };
    // The boxes are 4.25 mm apart: 1 room at 74, 4 rooms at 74 + 3 * 4.25 = 86.75. Five rooms and
    // more share the last box at 91, while Null and 0 mark none.
    const struct {
        std::optional<int> nrCamere;
        QList<double> y;
    } cazuri[] = {{std::nullopt, {}}, {0, {}}, {1, {74}}, {4, {86.75}}, {5, {91}}, {9, {91}}};
    for (const auto& c : cazuri) {
        SCOPED_TRACE(c.nrCamere.value_or(-1));
        BD().exec(QStringLiteral("UPDATE Cereri SET NrCamere = ? WHERE CerereID = ?"), {c.nrCamere, Cerere});
        EXPECT_EQ(camere(pagina(1)), c.y);
    }

    // Insurance: Null counts as none; held with Null texts and no date marks
    // "Da" alone; a whole policy writes its insurer, number and date.
    const QPointF nu(74, 131), da(96.75, 131);
    BD().exec(QStringLiteral("UPDATE Cereri SET Polita = NULL WHERE CerereID = ?"), {Cerere});
    RecordingCanvas t = pagina(1);
    EXPECT_TRUE(Marci(t, 0, 0).contains(nu));
    EXPECT_FALSE(Marci(t, 0, 0).contains(da));
    BD().exec(QStringLiteral("UPDATE Cereri SET Polita = 1, SocietatePolita = NULL, NrPolita = NULL, "
                             "DataStartPolita = NULL WHERE CerereID = ?"),
              {Cerere});
    // The texts without an insurer are kept for the last check, which shows that "ASIG" comes from
    // the row and not from the page's layout.
    const QStringList inainte = pagina(1).texte();
    t = pagina(1);
    EXPECT_TRUE(Marci(t, 0, 0).contains(da));
    EXPECT_FALSE(Marci(t, 0, 0).contains(nu));
    BD().exec(QStringLiteral("UPDATE Cereri SET SocietatePolita = 'ASIG', NrPolita = 'P7', "
                             "DataStartPolita = '2014-03-05' WHERE CerereID = ?"),
              {Cerere});
    const QString tot = Tot(pagina(1));
    for (const char* s : {"ASIG", "P7", "05-03-2014"})
        EXPECT_TRUE(tot.contains(QString::fromUtf8(s))) << s;
    EXPECT_FALSE(inainte.join(QString()).contains(QStringLiteral("ASIG")));

    // Without an application the page keeps its layout and writes no data.
    ctx.CerereID = 0;
    EXPECT_TRUE(Marci(pagina(1), 0, 0).isEmpty());
    EXPECT_TRUE(sui->messages().isEmpty());
}

TEST_F(PaginiMTest, LastPagePaymentModeAndSignatureDate)
{
    pregateste(0);
    // Holder, account and bank stay the same through the cases, so whether a panel shows them
    // depends on the payment mode alone.
    BD().exec(QStringLiteral("UPDATE Cereri SET NumeTitularCont = 'TIT', Cont = 'RO49', Banca = 'BT' WHERE CerereID = ?"),
              {Cerere});
    // A fixed day, so that the date of option 3 can be compared with a known text.
    ctx.Azi = QDate(2026, 12, 1);
    const int ultima = PaginiM::UltimaPagM3(0) + 1;
    // The characters written at a height, left to right, from x on.
    const auto rand = [](const RecordingCanvas& t, double y, double x0) {
        // The texts are joined in the order they were drawn. The limit x0 leaves out whatever
        // stands at the same height further left.
        QString s;
        for (const OperatieCanvas& op : t.operatii(OperatieCanvas::Tip::Text))
            if (qFuzzyCompare(op.y1, y) && op.x1 >= x0 - 0.01)
                s += op.text;
        return s;
    };
    // Modes 1, 2 and 4 mark the rows at 55, 65 and 86; 3 and Null mark none. Only 2 and 4 write
    // the account, each in its own panel. Date option 2 prints the application's date, 3 prints
    // Azi, and 0 and 1 print nothing; option 2 with no application date leaves the line empty.
    const struct {
        std::optional<int> modPlata;
        int optiuneData;
        bool faraDataCerere;
        QList<QPointF> marci;
        const char* personal; // the account texts of each panel
        const char* card;
        const char* data;
    } cazuri[] = {
        {1, 1, false, {{34, 55}}, "", "", ""},
        {2, 2, false, {{34, 65}}, "TITRO49BT", "", "05-03-2014"},
        {4, 3, false, {{34, 86}}, "", "TITRO49BT", "01-12-2026"},
        {3, 2, true, {}, "", "", ""},
        {std::nullopt, 0, false, {}, "", "", ""},
    };
    for (const auto& c : cazuri) {
        SCOPED_TRACE(testing::Message() << c.modPlata.value_or(-1) << " option " << c.optiuneData);
        BD().exec(QStringLiteral("UPDATE Cereri SET ModPlata = ?, DataCerere = ? WHERE CerereID = ?"),
                  {c.modPlata, c.faraDataCerere ? QDate() : QDate(2014, 3, 5), Cerere});
        ctx.DataCerereTiparita = static_cast<std::uint8_t>(c.optiuneData);
        const RecordingCanvas t = pagina(ultima);
        EXPECT_EQ(Marci(t, 0, 0), c.marci);
        // The holder starts further right, at 99, than the account and the bank at 72. Joined, the
        // three rows read "TIT" + "RO49" + "BT".
        EXPECT_EQ(rand(t, 64, 99) + rand(t, 70, 72) + rand(t, 76, 72), QString::fromUtf8(c.personal));
        EXPECT_EQ(rand(t, 85, 99) + rand(t, 91, 72) + rand(t, 97, 72), QString::fromUtf8(c.card));
        EXPECT_EQ(rand(t, 165, 43), QString::fromUtf8(c.data));
        // The holder's name on the name line, three blanks between its parts.
        EXPECT_EQ(rand(t, 157.5, 63), QStringLiteral("TITULAR   ION"));
    }
    // Without the holder's row no name, and nothing else is missing.
    BD().exec(QStringLiteral("DELETE FROM CereriMembrii WHERE RudenieID = 1"));
    // The membership row is gone but the person is still in Membrii, so the name must be reached
    // through the membership of kinship 1.
    EXPECT_EQ(rand(pagina(ultima), 157.5, 63), QString());
    ctx.CerereID = 0;
    EXPECT_TRUE(Marci(pagina(ultima), 0, 0).isEmpty());
    EXPECT_TRUE(sui->messages().isEmpty());
}

TEST_F(PaginiMTest, BlankPagesTheSameWithAndWithoutAnApplication)
{
    // Three members and form kind 3 make index 2 the only member page and 3 the closing one. ctx
    // keeps its member list when the id becomes 0, so both drawings have the same pages.
    pregateste(3, 3);
    for (int p = 1; p <= 3; ++p) {
        SCOPED_TRACE(p);
        ctx.CerereID = Cerere;
        const RecordingCanvas cu = pagina(p);
        ctx.CerereID = 0;
        const RecordingCanvas fara = pagina(p);
        EXPECT_EQ(cu.texte(), fara.texte());
        // Lines and frames have no text, so their number is compared as well.
        EXPECT_EQ(cu.operatii().size(), fara.operatii().size());
    }
}

TEST_F(PaginiMTest, PreviewAndPrinterDifferOnlyInPenWidthsAndClearing)
{
    // Five members make two member pages, indexes 2 and 3, with the closing page at 4. The
    // insurance and account data put filled fields into the comparison too.
    pregateste(5);
    BD().exec(QStringLiteral("UPDATE Cereri SET ModPlata = 2, Cont = 'RO49', Banca = 'BT', Polita = 1, "
                             "SocietatePolita = 'ASIG', NrPolita = '77' WHERE CerereID = ?"),
              {Cerere});
    for (int p = 1; p <= 4; ++p) {
        SCOPED_TRACE(p);
        const RecordingCanvas ecran = pagina(p, true);
        const RecordingCanvas hartie = pagina(p, false);
        // The screen drawing has one more operation, its clearing. Taken out, operation i of one
        // list answers to operation i of the other.
        QList<OperatieCanvas> e;
        for (const OperatieCanvas& op : ecran.operatii())
            if (op.tip != OperatieCanvas::Tip::Cls)
                e.append(op);
        const QList<OperatieCanvas>& h = hartie.operatii();
        EXPECT_EQ(ecran.operatii(OperatieCanvas::Tip::Cls).size(), 1);
        EXPECT_TRUE(hartie.operatii(OperatieCanvas::Tip::Cls).isEmpty());
        // A stop and not just a failure, because the loop reads h at the indexes of e.
        ASSERT_EQ(e.size(), h.size());
        for (int i = 0; i < e.size(); ++i) {
            EXPECT_EQ(e[i].text, h[i].text);
            EXPECT_DOUBLE_EQ(e[i].x1, h[i].x1);
            EXPECT_DOUBLE_EQ(e[i].y2, h[i].y2);
            // 1 and 2 on the screen, 3 and 7 on paper.
            // (the page's first frame takes the width the page starts with).
            if (e[i].stare.DrawWidth == 2)
                EXPECT_EQ(h[i].stare.DrawWidth, 7) << i;
            else
                EXPECT_TRUE(h[i].stare.DrawWidth == 3 || h[i].stare.DrawWidth == e[i].stare.DrawWidth) << i;
        }
    }
}

// The telephone and the mobile rows are boxes of one shape: a number written
// in both stands alike in each, the mobile's 79 mm right of the telephone's
// (its boxes' distance), whether it fills the boxes or holds more characters
// than they are.
TEST_F(PaginiMTest, TheMobileStandsInItsBoxesAsTheTelephoneDoes)
{
    pregateste(0);
    // The first number has 10 characters and the second 15, with a plus sign, so that both ways of
    // writing a number are drawn.
    for (const char* numar : {"0268111222", "+40744123456789"}) {
        SCOPED_TRACE(numar);
        BD().exec(QStringLiteral("UPDATE Familii SET Telefon = ?, Mobil = ? WHERE FamilieID = ?"),
                  {QString::fromLatin1(numar), QString::fromLatin1(numar), Cerere});
        const RecordingCanvas t = pagina(0);
        // The writings of the number's characters: the base line where they
        // make the number twice, left to right.
        const QString cifre = QString::fromLatin1(numar);
        // Texts whose y2 agrees to a hundredth of a millimetre make one line: 45.001 and 45.004
        // both give 4500. Other fields made of the same digits are collected here too and drop out
        // below.
        QMap<int, QList<OperatieCanvas>> peLinii;
        for (const OperatieCanvas& op : t.operatii(OperatieCanvas::Tip::Text))
            if (!op.text.isEmpty()
                && std::all_of(op.text.begin(), op.text.end(), [&](QChar ch) { return cifre.contains(ch); }))
                peLinii[qRound(op.y2 * 100)].append(op);
        QList<OperatieCanvas> scrise;
        for (QList<OperatieCanvas> linie : peLinii) {
            // Sorted by x, the telephone's characters come before the mobile's, whichever row was
            // drawn first. linie is a copy, so the map keeps its own order.
            std::sort(linie.begin(), linie.end(), [](const auto& a, const auto& b) { return a.x1 < b.x1; });
            QString tot;
            for (const OperatieCanvas& op : linie)
                tot += op.text;
            // Both fields hold the same number, so their shared line reads it twice over:
            // "02681112220268111222".
            if (tot == cifre + cifre)
                scrise = linie;
        }
        // Stops the test here, since with no such line the comparisons below would have nothing to
        // pair.
        ASSERT_FALSE(scrise.isEmpty()) << "the number is not written twice on one line";
        // The first half is taken for the telephone and the second for the mobile. The split holds
        // when both are written in the same number of pieces, which the two comparisons after the
        // loop confirm.
        const qsizetype n = scrise.size() / 2;
        QString telefon, mobil;
        for (qsizetype i = 0; i < n; ++i) {
            telefon += scrise[i].text;
            mobil += scrise[n + i].text;
            EXPECT_NEAR(scrise[n + i].x1 - scrise[i].x1, 79.0, 0.01) << scrise[i].text.toStdString();
        }
        EXPECT_EQ(telefon, cifre);
        EXPECT_EQ(mobil, cifre);
    }
}

} // namespace
} // namespace kestrova
