// The window kit: the OK/Cancel row and the coded list's stored codes.
#include "platform/ui/butoane.h"
#include "platform/ui/listacodata.h"
#include "platform/ui/renuntare.h"
#include "scriptedui/scriptedui.h"
#include "support/testsupport.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace kestrova;

TEST(BaraOkRenunt, OkBeforeCancelAndCancelAsksBeforeLosingWhatWasTyped)
{
    test::ScopedUi sui;
    QDialog d;
    auto* camp = new QLineEdit(&d);
    const BaraOkRenunt b = CreeazaBaraOkRenunt(&d, {.ok = QStringLiteral("&Salvare"), .sugestieOk = QStringLiteral("Alt-S")});
    auto* l = new QVBoxLayout(&d);
    l->addWidget(camp);
    l->addWidget(b.bara);
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));

    EXPECT_EQ(b.cmdOK->objectName(), QStringLiteral("cmdOK"));
    EXPECT_EQ(b.cmdCancel->objectName(), QStringLiteral("cmdCancel"));
    EXPECT_EQ(b.cmdOK->text(), QStringLiteral("&Salvare"));
    EXPECT_EQ(b.cmdCancel->text(), QStringLiteral("&Renunt"));
    EXPECT_FALSE(b.cmdOK->autoDefault());
    EXPECT_FALSE(b.cmdCancel->autoDefault());
    EXPECT_LT(b.cmdOK->geometry().x(), b.cmdCancel->geometry().x());

    // Nothing typed: Cancel closes at once. Typed work: asked, No keeps it open.
    Renuntare::attach(&d);
    camp->setText(QStringLiteral("scris"));
    sui->answer(Answer::No);
    b.cmdCancel->click();
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(sui->messages(), QStringList{Renuntare::Intrebare});
    sui->answer(Answer::Yes);
    b.cmdCancel->click();
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(d.result(), QDialog::Rejected);
}

TEST(ListaCodata, AStoredCodeTheListDoesNotHoldIsKeptAndShownByItsNumber)
{
    ListaCodata cbo;
    cbo.adauga(1, QStringLiteral("casa"));
    cbo.adauga(2, QStringLiteral("bloc"));
    struct Caz {
        qint64 cod;
        QString text;
    };
    for (const Caz& c : {Caz{2, QStringLiteral("bloc")}, Caz{99, QStringLiteral("99")}, Caz{0, QString()},
                         Caz{1, QStringLiteral("casa")}}) {
        cbo.alegeCod(c.cod);
        EXPECT_EQ(cbo.cod(), c.cod) << c.cod;
        EXPECT_EQ(cbo.text(), c.text) << c.cod;
    }
    cbo.alegeCod(99);
    EXPECT_EQ(cbo.count(), 3) << "the kept code has one row, however often it is shown";
}

TEST(BaraOkRenunt, AtTheMarginsOkTakesTheLeftEdgeAndStillOnlyDoesWhatTheDialogConnects)
{
    test::ScopedUi sui;
    QDialog d;
    const BaraOkRenunt b = CreeazaBaraOkRenunt(&d, {}, AsezareButoane::LaMargini);
    auto* l = new QVBoxLayout(&d);
    l->addWidget(b.bara);
    d.resize(600, 100);
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    EXPECT_LT(b.cmdOK->geometry().x(), 30);
    EXPECT_TRUE(b.cmdOK->isDefault());
    EXPECT_GT(b.cmdCancel->geometry().right(), b.bara->width() - 30);
    int apasat = 0;
    QObject::connect(b.cmdOK, &QPushButton::clicked, &d, [&] { ++apasat; });
    b.cmdOK->click();
    EXPECT_EQ(apasat, 1);
    EXPECT_TRUE(d.isVisible()) << "OK closes nothing by itself";
}
