// Every amount stays inside its boxes and its row: the amount primitive at
// each kind of place the forms give it, and the income pages filled with
// amounts of every length, each amount inside the row its table draws.

#include "cerneala.h"
#include "formularfixture.h"

#include "printforms/cerere8910blocuri.h"
#include "printforms/pagina7.h"
#include "printforms/formular.h"
#include "printforms/suma.h"

#include <gtest/gtest.h>

using namespace kestrova;
using namespace kestrova::test;

namespace {

// Amounts of 1 to 18 characters, as the forms write them: a family's total
// and a chapter's total of seven, the largest amount of six digits, a total
// of eight digits, the largest the amount editors take (fifteen digits of
// lei and the bani).
const char* const Sume[] = {"5",       "15",       "0,5",       "1500",      "123,4",      "1234,5",
                            "1007,92", "3883,67",  "1008,43",   "654321,5",  "999999,99",  "77999999,22",
                            "999999999999999,99"};

// How near a letter may come to a box's edge or a row's rule: half a thick
// pen (0.30 mm on paper) and a hair of paper.
constexpr double Rezerva = 0.2;

// The letters of every text inside the place and clear of its rules; in a
// place of boxes, each text inside one box, clear of its edges; no two texts
// over each other.
void VerificaInLoc(const RecordingCanvas& t, const LocSuma& loc, double pas, const QString& unde)
{
    const QList<OperatieCanvas> ops = t.operatii(OperatieCanvas::Tip::Text);
    ASSERT_FALSE(ops.isEmpty()) << unde.toStdString();
    for (qsizetype i = 0; i < ops.size(); ++i) {
        const QRectF l = LitereText(ops[i]);
        const std::string text = unde.toStdString() + " \"" + ops[i].text.toStdString() + "\"";
        EXPECT_GE(l.left(), loc.stanga + Rezerva) << text;
        EXPECT_LE(l.right(), loc.dreapta - Rezerva) << text;
        EXPECT_GE(l.top(), loc.sus + Rezerva) << text;
        EXPECT_LE(l.bottom(), loc.jos - Rezerva) << text;
        if (loc.casute) {
            for (double x = loc.stanga + pas; x < loc.dreapta - 1; x += pas)
                EXPECT_FALSE(l.left() - Rezerva < x && x < l.right() + Rezerva) << text << " on the box edge " << x;
        }
        // Left to right along a line; a later line below the earlier.
        if (i > 0 && ops[i - 1].y1 == ops[i].y1) {
            EXPECT_LE(ops[i - 1].x2, ops[i].x1 + 1e-9) << text;
        } else if (i > 0) {
            EXPECT_GT(ops[i].y1, ops[i - 1].y1) << text;
            EXPECT_LE(LitereText(ops[i - 1]).bottom(), l.top() + 1e-9) << text << ": lines over each other";
        }
    }
}

} // namespace

// The places of the forms: the income table's six boxes of 5 mm in its
// 3.75 mm rows and in a tall row, the four cells of a person's income, the
// five cells of the family's total, the four cells of a member's income and
// the goods' quantity column (no boxes).
TEST(ScrieSuma, EveryLengthStaysInsideItsBoxesAndItsRow)
{
    struct Loc {
        const char* unde;
        const char* font;
        double marime;
        double x, y, pas;
        LocSuma loc;
        int lungimeMaxima = 99; // the longest amount the place holds inside it at the least size
    };
    const Loc locuri[] = {
        {"income table, 3.75 mm row", "MS Sans Serif", 11, 185, 79, 5, {158, 188, 79, 82.75}},
        {"income table, tall row", "MS Sans Serif", 11, 185, 35, 5, {158, 188, 27, 45.25}},
        {"income table, page 9", "MS Sans Serif", 9, 185, 81.5, 5, {158, 188, 81.5, 85.1}},
        // Three lines of the least size need 0.1 mm more than this 7 mm row.
        {"person's income", "MS Sans Serif", 11, 160, 201, 4.5, {145, 163, 199.5, 206.5}, 11},
        {"family total", "MS Sans Serif", 10, 125, 271, 4.5, {105, 127.5, 269, 279}},
        {"member's income", "MS Sans Serif", 8, 110, 277.5, 4.5, {95, 113.25, 276.5, 284}},
        // A longer quantity would need a second line that its 4 mm row cannot
        // give: the goods pages move the column's left rule for it instead.
        {"goods quantity", "Times New Roman", 10, 190, 222, 2, {183, 195, 222, 226, false}, 9},
    };
    for (const Loc& l : locuri) {
        for (const char* s : Sume) {
            RecordingCanvas t;
            t.FontName = QString::fromLatin1(l.font);
            t.FontBold = true;
            t.FontSize = l.marime;
            ScrieSuma(t, QString::fromLatin1(s), l.x, l.y, l.pas, l.loc);
            const QString unde = QString::fromLatin1(l.unde) + QStringLiteral(": ") + QString::fromLatin1(s);
            // Never below the least size a form prints (nor the page's, when smaller).
            for (const OperatieCanvas& op : t.operatii(OperatieCanvas::Tip::Text))
                EXPECT_GE(op.stare.FontSize, std::min(l.marime, MarimeMinima) - 1e-9) << unde.toStdString();
            if (static_cast<int>(qstrlen(s)) <= l.lungimeMaxima)
                VerificaInLoc(t, l.loc, l.pas, unde);
            EXPECT_EQ(t.texte().join(QString()), QString::fromLatin1(s)) << unde.toStdString();
            EXPECT_EQ(t.FontSize, l.marime) << "the font is left as it was";
        }
    }
}

// An amount that fits keeps the form's layout: one character per box, the
// last one at x, in the size of the page. A longer one shares the same six
// boxes from the right, the comma with its digit, the first boxes taking
// what is left over; the whole group used, every share in the middle of its
// box, in one size.
TEST(ScrieSuma, FittingAmountsKeepOneCharacterPerBox)
{
    RecordingCanvas t;
    t.FontName = QStringLiteral("MS Sans Serif");
    t.FontBold = true;
    t.FontSize = 11;
    const LocSuma inalt{158, 188, 27, 45.25};
    ScrieSuma(t, QStringLiteral("1234,5"), 185, 35, 5, inalt);
    QList<double> x;
    for (const OperatieCanvas& op : t.operatii(OperatieCanvas::Tip::Text)) {
        x << op.x1;
        EXPECT_EQ(op.stare.FontSize, 11);
        EXPECT_DOUBLE_EQ(op.y1, 35);
    }
    EXPECT_EQ(x, QList<double>({160, 165, 170, 175, 180, 185}));

    struct Lung {
        const char* suma;
        QStringList casute;
    };
    const Lung lungi[] = {
        {"3883,67", {"3", "8", "8", "3,", "6", "7"}},
        {"999999,99", {"99", "99", "9", "9,", "9", "9"}},
        {"77999999,22", {"77", "99", "99", "99,", "2", "2"}},
    };
    for (const Lung& l : lungi) {
        t.goleste();
        ScrieSuma(t, QString::fromLatin1(l.suma), 185, 35, 5, inalt);
        const QList<OperatieCanvas> ops = t.operatii(OperatieCanvas::Tip::Text);
        QStringList scrise;
        for (qsizetype i = 0; i < ops.size(); ++i) {
            scrise << ops[i].text;
            EXPECT_NEAR((ops[i].x1 + ops[i].x2) / 2, 158 + 5 * i + 2.5, 1e-6) << l.suma << ": in the middle of its box";
            EXPECT_EQ(ops[i].stare.FontSize, ops[0].stare.FontSize) << l.suma;
            EXPECT_LE(ops[i].stare.FontSize, 11) << l.suma;
        }
        EXPECT_EQ(scrise, l.casute) << l.suma;
    }

    t.goleste();
    ScrieSuma(t, QString(), 185, 35, 5, inalt);
    EXPECT_TRUE(t.operatii().isEmpty());
}

namespace {

class PaginiVenituri : public FormularFixture {
protected:
    // Application 1 with every income code at the amount given.
    static void venituri(const QString& suma)
    {
        BD().exec(QStringLiteral("DELETE FROM Venituri"));
        for (int cod = 1; cod <= 81; ++cod)
            BD().exec(QStringLiteral("INSERT INTO Venituri (CerereID, CodVenit, Valoare) VALUES (1, ?, ?)"),
                      {cod, *Currency::parse(suma)});
    }
};

// The income pages 7 to 10: each amount inside the amount column and inside
// the row the table's rules close around it.
TEST_F(PaginiVenituri, EveryAmountInsideItsRowOnPages7To10)
{
    cerereCompleta(1, 11);
    membru(1, 11, 1);
    for (const char* s : Sume) {
        venituri(QString::fromLatin1(s).replace(QLatin1Char(','), QLatin1Char('.')));
        ContextTiparire ctx = context(1, 1);
        const NumarMembri n = NumaraMembri(1);
        const PlanPagini plan = CalculeazaPagini(ctx, n.copii, n.majori);
        int sume = 0;
        for (int p = 0; p < plan.nrPagini; ++p) {
            RecordingCanvas t(false);
            TiparestePagina(t, ctx, plan, p);
            if (!t.texte().contains(QStringLiteral("Venitul realizat** lei")))
                continue;
            // The amount column: x 158 to 188 on every income page.
            const RanduriColoana randuri([&t](PageCanvas& r) {
                for (const OperatieCanvas& op : t.operatii()) {
                    if (op.tip == OperatieCanvas::Tip::Linie)
                        r.Line(op.x1, op.y1, op.x2, op.y2);
                    else if (op.tip == OperatieCanvas::Tip::Dreptunghi)
                        r.Line(op.x1, op.y1, op.x2, op.y2, true);
                }
            }, 158, 188);
            for (const OperatieCanvas& op : t.operatii(OperatieCanvas::Tip::Text)) {
                if (op.stare.FontName != QLatin1String("MS Sans Serif") || op.x1 < 150 || op.text == QLatin1String("X"))
                    continue;
                ++sume;
                const QRectF l = LitereText(op);
                RecordingCanvas masura;
                static_cast<StareCanvas&>(masura) = op.stare;
                // The row around the letters' middle.
                const LocSuma loc = randuri.Loc(masura, l.center().y() - masura.TextHeight() / 2);
                const std::string unde = std::string(s) + ", page " + std::to_string(p + 1) + " \"" +
                                         op.text.toStdString() + "\" at y " + std::to_string(op.y1);
                EXPECT_GE(op.x1, 158.0) << unde;
                EXPECT_LE(op.x2, 188.0) << unde;
                EXPECT_GE(l.top(), loc.sus + Rezerva) << unde;
                EXPECT_LE(l.bottom(), loc.jos - Rezerva) << unde;
                for (double xc = 163; xc < 188; xc += 5)
                    EXPECT_FALSE(l.left() - Rezerva < xc && xc < l.right() + Rezerva) << unde << " on the box edge " << xc;
            }
        }
        // Codes 1 to 78 and the two totals (79 to 81 have no boxes).
        EXPECT_GE(sume, 80) << s;
    }
}

} // namespace
