// The primitives every page routine is made of: characters one per box,
// the digit boxes of an amount, the form graphics and the texts of numbers,
// amounts and dates.

#include "platform/canvas/recordingcanvas.h"
#include "printforms/cerere12.h"
#include "printforms/cerere67.h"
#include "printforms/formular.h"
#include "core/functii.h"
#include "support/testsupport.h"

#include <QLocale>
#include <gtest/gtest.h>

using namespace kestrova;

namespace {

QList<double> pozitiiX(const RecordingCanvas& t)
{
    QList<double> x;
    for (const OperatieCanvas& op : t.operatii(OperatieCanvas::Tip::Text))
        x.append(op.x1);
    return x;
}

} // namespace

TEST(ScrieInCasute, OneCharacterPerBoxInBothDirections)
{
    struct Caz {
        const char* text;
        double x;
        double pas;
        bool directie;
        QList<double> asteptat;
    };
    const Caz cazuri[] = {
        {"1234", 100, 5, false, {100, 105, 110, 115}},
        {"1234", 100, 5, true, {85, 90, 95, 100}},
        {"X", 40, 0, false, {40}},
        {"X", 40, 4.5, true, {40}},
        {"12", 81, 4.5, true, {76.5, 81}},
        {"Şiş", 10, 3, false, {10, 13, 16}},
    };
    for (const Caz& c : cazuri) {
        RecordingCanvas t;
        Cerere12::ScrieInCasute(t, QString::fromUtf8(c.text), c.x, 7, c.pas, c.directie);
        SCOPED_TRACE(testing::Message() << c.text << (c.directie ? " right-aligned" : ""));
        EXPECT_EQ(pozitiiX(t), c.asteptat);
        // The characters in their order, each by itself, all on one row.
        EXPECT_EQ(t.texte().join(QString()), QString::fromUtf8(c.text));
        for (const OperatieCanvas& op : t.operatii())
            EXPECT_DOUBLE_EQ(op.y1, 7);
    }
}

namespace {

// The letters of a text as a reader sees them (graphemes).
QStringList litere(const QString& text)
{
    std::vector<QString> v;
    Functii::SirInVector(text, v);
    return QStringList(v.begin(), v.end());
}

// Whether a text written by itself starts with a mark that belongs to the
// letter before it (a combining accent, an emoji's skin tone or joiner).
bool incepeCuSemn(const QString& text)
{
    if (text.isEmpty())
        return false;
    const char32_t c = text.toUcs4().first();
    const QChar::Category cat = QChar::category(c);
    return cat == QChar::Mark_NonSpacing || cat == QChar::Mark_SpacingCombining || cat == QChar::Mark_Enclosing
        || c == 0x200D || (c >= 0x1F3FB && c <= 0x1F3FF) || QChar::isLowSurrogate(text.at(0).unicode());
}

} // namespace

// A box holds one letter as a reader sees it: a letter with its combining
// accents, a letter outside the 16-bit range, an emoji with its skin tone.
// One to a box, shared among fewer boxes, in two lines, or broken over the
// lines of a value, no accent or mark stands apart from its letter.
TEST(ScrieInCasute, EveryBoxHoldsALetterAsAReaderSeesIt)
{
    const struct {
        const char* nume;
        QString text;
        int litere;
    } cazuri[] = {
        {"combining acute", QString::fromUtf8("A\u0301NA"), 3},
        {"precomposed", QString::fromUtf8("\u00C1NA"), 3},
        {"two marks on one letter", QString::fromUtf8("S\u0327\u0306TEFAN"), 6},
        {"a letter beyond 16 bits", QString::fromUtf8("\U0001D400BC"), 3},
        {"emoji with a skin tone", QString::fromUtf8("\U0001F44D\U0001F3FDOK"), 3},
        {"emoji joined", QString::fromUtf8("\U0001F469\u200D\U0001F467X"), 2},
    };
    for (const auto& c : cazuri) {
        SCOPED_TRACE(c.nume);
        const QStringList l = litere(c.text);
        ASSERT_EQ(l.size(), c.litere);
        EXPECT_EQ(l.join(QString()), c.text);
        // One to a box, both directions, in a row just as long as the letters.
        for (const bool directie : {false, true}) {
            RecordingCanvas t;
            t.FontSize = 10;
            Cerere12::ScrieInCasute(t, c.text, directie ? 100 : 10, 7, 4.5, directie, c.litere);
            EXPECT_EQ(t.texte(), l) << (directie ? "right-aligned" : "");
            const QList<double> x = pozitiiX(t);
            for (qsizetype i = 1; i < x.size(); ++i)
                EXPECT_NEAR(x[i] - x[i - 1], 4.5, 1e-9);
        }
        // Shared among fewer boxes: a box's share is whole letters.
        const QString lung = c.text + c.text + c.text;
        for (const int casute : {c.litere, 2}) {
            RecordingCanvas t;
            t.FontSize = 10;
            Cerere12::ScrieInCasute(t, lung, 10, 7, 4.5, false, casute, 1, LocValoare{200});
            EXPECT_EQ(t.texte().join(QString()), lung) << casute << " boxes";
            for (const QString& bucata : t.texte())
                EXPECT_FALSE(incepeCuSemn(bucata)) << casute << " boxes: " << bucata.toStdString();
        }
        // A value too long for its line, broken inside its one word.
        RecordingCanvas t;
        t.FontSize = 10;
        const QString cuvant = lung + lung + lung + lung;
        ScrieValoare(t, 10, 7, cuvant, 12, LocValoare{22, 10});
        EXPECT_GT(t.texte().size(), 1);
        EXPECT_EQ(t.texte().join(QString()), cuvant);
        for (const QString& bucata : t.texte())
            EXPECT_FALSE(incepeCuSemn(bucata)) << bucata.toStdString();
    }
}

TEST(ScrieInCasute, EmptyTextLeavesTheCanvasUntouched)
{
    RecordingCanvas t;
    t.CurrentX = 12;
    t.CurrentY = 34;
    Cerere12::ScrieInCasute(t, QString(), 100, 50, 5, false);
    Cerere12::ScrieInCasute(t, QString(), 100, 50, 5, true);
    EXPECT_TRUE(t.operatii().isEmpty());
    EXPECT_DOUBLE_EQ(t.CurrentX, 12);
    EXPECT_DOUBLE_EQ(t.CurrentY, 34);
}

TEST(DeseneazaCasuteSuma, SixEdgesInThePenTheCallerSet)
{
    RecordingCanvas t;
    t.DrawWidth = 7;
    Cerere67::DeseneazaCasuteSuma(t, 120, 40, 46, 3, 7);
    const auto linii = t.operatii(OperatieCanvas::Tip::Linie);
    ASSERT_EQ(linii.size(), 6);
    for (int i = 0; i < 6; ++i) {
        EXPECT_DOUBLE_EQ(linii[i].x1, 120 + 5 * i);
        EXPECT_DOUBLE_EQ(linii[i].x2, 120 + 5 * i);
        EXPECT_DOUBLE_EQ(linii[i].y1, 40);
        EXPECT_DOUBLE_EQ(linii[i].y2, 46);
        EXPECT_EQ(linii[i].stare.DrawWidth, 7);
    }
}

TEST(FormGraphics, BoxCellRowAndDottedLine)
{
    RecordingCanvas t;
    Casuta(t, 43, 152);
    RandCelule(t, 39, 141, 34, 153.5);
    LiniePunctata(t, 133, 162, 185, 162);
    const auto& op = t.operatii();
    // The box: one 4 mm square outline.
    ASSERT_EQ(op[0].tip, OperatieCanvas::Tip::Dreptunghi);
    EXPECT_DOUBLE_EQ(op[0].x2 - op[0].x1, 4);
    EXPECT_DOUBLE_EQ(op[0].y2 - op[0].y1, 4);
    // The cell row: 35 ticks 3 mm high and a base line 153.5 mm long, open at the top.
    ASSERT_EQ(op.size(), 1 + 35 + 1 + 1);
    for (int i = 0; i <= 34; ++i) {
        EXPECT_DOUBLE_EQ(op[1 + i].x1, 39 + 4.5 * i);
        EXPECT_DOUBLE_EQ(op[1 + i].y2 - op[1 + i].y1, 3);
    }
    EXPECT_DOUBLE_EQ(op[36].y1, 144);
    EXPECT_DOUBLE_EQ(op[36].x2 - op[36].x1, 153.5);
    // The dotted line, and solid lines again after it.
    EXPECT_EQ(op[37].stare.DrawStyle, 2);
    EXPECT_EQ(t.DrawStyle, 0);
}

TEST(FormTexts, NumbersAmountsAndDates)
{
    EXPECT_EQ(TextNumarTiparit(3), QStringLiteral(" 3 "));
    EXPECT_EQ(TextNumarTiparit(0), QStringLiteral(" 0 "));
    EXPECT_EQ(TextNumarTiparit(12), QStringLiteral(" 12 "));
    EXPECT_EQ(TextNumarTiparit(-2), QStringLiteral("-2 "));

    const QLocale vechi;
    QLocale::setDefault(QLocale(QLocale::Romanian, QLocale::Romania));
    const std::pair<Currency, const char*> sume[] = {
        {Currency::fromLei(1500), "1500"},
        {Currency::fromLei(0), "0"},
        {Currency::fromRaw(12345000), "1234,5"},
        {Currency::fromRaw(15), "0,0015"},
        {Currency::fromRaw(-31000), "-3,1"},
        {Currency::fromLei(1234567), "1234567"},
    };
    for (const auto& [suma, text] : sume)
        EXPECT_EQ(TextSuma(suma), QString::fromUtf8(text));
    for (const QLocale& l : {QLocale(QLocale::English, QLocale::UnitedStates), QLocale::c()}) {
        QLocale::setDefault(l);
        EXPECT_EQ(TextSuma(Currency::fromRaw(12345000)), QStringLiteral("1234,5"));
    }
    QLocale::setDefault(vechi);

    EXPECT_EQ(TextData(QDate(2013, 3, 5)), QStringLiteral("05-03-2013"));
    EXPECT_EQ(TextData(QDate(2015, 7, 1)), QStringLiteral("01-07-2015"));
    EXPECT_EQ(TextData(QDate(2010, 12, 25), QString()), QStringLiteral("25122010"));
    EXPECT_EQ(TextData(QDate()), QString());
}

TEST(PageStart, EveryPageStartsFromTheInitialState)
{
    for (const bool preview : {true, false}) {
        RecordingCanvas t(preview);
        t.FontName = QStringLiteral("Monotype Corsiva");
        t.FontBold = true;
        t.DrawWidth = 7;
        t.DrawStyle = 2;
        const LiniiPagina l = IncepePagina(t);
        StareCanvas initiala;
        initiala.DrawWidth = preview ? 1 : 3;
        EXPECT_EQ(static_cast<const StareCanvas&>(t), initiala);
        EXPECT_EQ(l.groasa, preview ? 2 : 7);
        EXPECT_EQ(l.subtire, preview ? 1 : 3);
        // Only the preview is cleared.
        EXPECT_EQ(t.operatii(OperatieCanvas::Tip::Cls).size(), preview ? 1 : 0);
    }
}
