// The pages drawn from a form's data filled by hand, with no database: the
// values land in their fields.

#include "platform/canvas/recordingcanvas.h"
#include "printforms/cerere12.h"
#include "printforms/pagina2.h"
#include "printforms/cerere8910.h"
#include "printforms/contexttiparire.h"
#include "printforms/dateformular.h"
#include "support/testsupport.h"

#include <QMap>
#include <gtest/gtest.h>
#include <memory>

using namespace kestrova;

namespace {

// The texts written at height y between x1 and x2, joined left to right.
QString RandLa(const RecordingCanvas& t, double y, double x1, double x2)
{
    QMap<double, QString> dupaX;
    for (const OperatieCanvas& op : t.operatii(OperatieCanvas::Tip::Text))
        // An amount stands up to half a millimetre higher in a low row, off its rule.
        if (op.y1 > y - 0.6 && op.y1 < y + 0.01 && op.x1 >= x1 && op.x1 <= x2)
            dupaX.insert(op.x1, op.text);
    return QStringList(dupaX.values()).join(QString());
}

ContextTiparire Context(TipFormular tip, const DateFormular& date)
{
    ContextTiparire ctx;
    ctx.TipFormular = tip;
    ctx.CerereID = 7;
    ctx.Date = std::make_shared<const DateFormular>(date);
    return ctx;
}

DateFormular Familie()
{
    DateFormular d;
    d.Familie = Inregistrare()
                    .set(QStringLiteral("MembruID1"), 3)
                    .set(QStringLiteral("Strada"), QStringLiteral("MORII"))
                    .set(QStringLiteral("Localitate"), QStringLiteral("DEJ"));
    d.Titular = Inregistrare()
                    .set(QStringLiteral("Nume"), QStringLiteral("POPA"))
                    .set(QStringLiteral("Prenume"), QStringLiteral("ION"))
                    .set(QStringLiteral("CNP"), QStringLiteral("1800101123456"))
                    .set(QStringLiteral("StCivila"), 2)
                    .set(QStringLiteral("OcupatieID"), 1);
    d.Liste.Ocupatii = {{1, QStringLiteral("salariat")}};
    return d;
}

} // namespace

TEST(DateFormular, Page2TakesTheEntitledPersonFromTheValue)
{
    RecordingCanvas t;
    ContextTiparire ctx = Context(TipFormular::CerereCompletata, Familie());
    Cerere12::TiparestePag2(t, ctx);
    // Name, first name and personal code in their boxes, the street on the address row.
    EXPECT_EQ(RandLa(t, 30.5, 54, 200), QStringLiteral("POPA"));
    EXPECT_EQ(RandLa(t, 35.5, 58, 200), QStringLiteral("ION"));
    EXPECT_EQ(RandLa(t, 40.25, 66, 200), QStringLiteral("1800101123456"));
    EXPECT_EQ(RandLa(t, 88.5, 87, 200), QStringLiteral("MORII"));
    // Married: the mark in the second box of the civil status.
    EXPECT_EQ(RandLa(t, 123.25, 100, 102), QStringLiteral("X"));

    // The blank kind prints none of it.
    RecordingCanvas gol;
    ContextTiparire ctxGol = Context(TipFormular::CerereGoala, Familie());
    Cerere12::TiparestePag2(gol, ctxGol);
    EXPECT_FALSE(gol.texte().contains(QStringLiteral("P")));
    EXPECT_TRUE(RandLa(gol, 30.5, 54, 200).isEmpty());
}

TEST(DateFormular, Page10AddsTheIncomesAndSharesThemByMember)
{
    DateFormular d = Familie();
    d.Venituri = {{72, *Currency::parse(QStringLiteral("100.5"))},
                  {73, *Currency::parse(QStringLiteral("200"))},
                  {74, std::nullopt}};
    d.NrMembri = 4;
    d.Liste.Bunuri = {{3, QStringLiteral("Autoturism")}, {4, QStringLiteral("Motocicleta")}};
    d.CantitatiBunuri = {{9, *Currency::parse(QStringLiteral("2"))}};
    RecordingCanvas t;
    ContextTiparire ctx = Context(TipFormular::AnchetaCompletata, d);
    Cerere8910::TiparestePag10(t, ctx);
    // Each amount right-aligned at x 185 on its code's row, a Null amount nowhere.
    EXPECT_EQ(RandLa(t, 36.5, 150, 190), QStringLiteral("100,5"));
    EXPECT_EQ(RandLa(t, 46.75, 150, 190), QStringLiteral("200"));
    EXPECT_TRUE(RandLa(t, 53.25, 150, 190).isEmpty());
    // The total and the income per member (300.50 / 4 = 75.125, halves to even).
    EXPECT_EQ(RandLa(t, 108, 150, 190), QStringLiteral("300,5"));
    EXPECT_EQ(RandLa(t, 115, 150, 190), QStringLiteral("75,12"));
    // The goods list from the value, and the first counted good's quantity.
    EXPECT_TRUE(t.texte().contains(QStringLiteral("Autoturism")));
    EXPECT_TRUE(t.texte().contains(QStringLiteral("Motocicleta")));
    EXPECT_EQ(RandLa(t, 222, 185, 195), QStringLiteral("2"));
}
