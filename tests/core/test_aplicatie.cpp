/*
 * Runs clicks through LivrareSigura: the first throws a DbError, the second a CurrencyOverflow,
 * and a last action succeeds. The outcome is read from the returned value and from the messages
 * the scripted UI records.
 */
#include "core/aplicatie.h"
#include "platform/currency/currency.h"
#include "platform/db/database.h"
#include "support/testsupport.h"
#include "support/textromana.h"

#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace kestrova;

// A click whose action lets a database error out is reported with the
// standard message, and what follows the click still runs.
TEST(Aplicatie, ErrorsEscapingAWindowActionAreReportedNotFatal)
{
    test::ScopedUi sui;
    QPushButton b;
    b.show();
    int apasari = 0;
    QObject::connect(&b, &QPushButton::clicked, [&] {
        ++apasari;
        if (apasari == 1)
            throw DbError(DbError::Kind::Busy, QStringLiteral("Baza de date este ocupata de alt calculator."), 5);
        throw CurrencyOverflow();
    });
    const auto clic = [&] {
        QTest::mouseClick(&b, Qt::LeftButton);
        // Returns true, so the false expected below can only come from LivrareSigura handling the
        // exception.
        return true;
    };
    EXPECT_FALSE(LivrareSigura(clic));
    EXPECT_FALSE(LivrareSigura(clic));
    EXPECT_TRUE(LivrareSigura([] { return true; }));
    // The second click still reached the handler after the first one threw; the third action
    // presses nothing.
    EXPECT_EQ(apasari, 2);
    ASSERT_EQ(sui->messages().size(), 2);
    EXPECT_EQ(sui->messages()[0], QStringLiteral("Baza de date este ocupata de alt calculator."));
    EXPECT_TRUE(sui->messages()[1].startsWith(QStringLiteral("O suma a iesit prea mare"))) << sui->messages()[1].toStdString();
    EXPECT_EQ(test::MesajeNeromanesti(sui->messages()), QStringList());
}
