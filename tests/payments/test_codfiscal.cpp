// The fiscal-code check of the payment list and the second reports window.

#include "payments/codfiscal.h"
#include "support/testsupport.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

using namespace kestrova;

// A code counts only from its leading digits: blanks before them are skipped and reading stops at
// the first other character, so "43 05" gives 43. Zero means no usable code, whether the text is
// empty, starts with a letter or a minus sign, or holds only zeros.
TEST(CodFiscal, TheCodeIsTheNumberItStartsWith)
{
    struct Caz {
        const char* text;
        qint64 numar;
    };
    const Caz cazuri[] = {
        {"", 0},
        {"abc", 0},
        {"RO4305", 0},
        {"0", 0},
        {"000", 0},
        {"4305", 4305},
        {"  4305", 4305},
        {"4305RO", 4305},
        {"43 05", 43},
        {"-12", 0},
        // Longer than any number keeps the digits that fit, never wraps to 0.
        {"99999999999999999999999", 999999999999999999},
    };
    for (const Caz& c : cazuri)
        EXPECT_EQ(NumarCodFiscal(QString::fromLatin1(c.text)), c.numar) << c.text;
}

TEST(CodFiscal, AMissingCodeIsToldAndTheFieldTakesTheFocus)
{
    struct Caz {
        const char* text;
        bool bun;
    };
    // " 17RO" passes because it reads as 17; "RO17" and "0" both read as 0 and are refused like an
    // empty field.
    const Caz cazuri[] = {{"4305", true}, {" 17RO", true}, {"", false}, {"RO17", false}, {"0", false}};
    for (const Caz& c : cazuri) {
        SCOPED_TRACE(c.text);
        test::ScopedUi sui;
        QWidget w;
        // Holds the focus before each check, so a refusal must visibly move it and an accepted
        // code must leave it alone.
        auto* alt = new QPushButton(&w);
        auto* txt = new QLineEdit(QString::fromLatin1(c.text), &w);
        auto* l = new QVBoxLayout(&w);
        l->addWidget(alt);
        l->addWidget(txt);
        w.show();
        QApplication::setActiveWindow(&w);
        alt->setFocus();
        EXPECT_EQ(VerificaCodFiscal(txt), c.bun);
        EXPECT_EQ(sui->messages(), c.bun ? QStringList{} : QStringList{"Introduceti codul fiscal!"});
        // focusWidget() gives the window's own focus child, even if the window isn't active.
        EXPECT_EQ(w.focusWidget(), c.bun ? static_cast<QWidget*>(alt) : txt);
    }
    // Without a field the check still answers.
    test::ScopedUi sui;
    EXPECT_FALSE(VerificaCodFiscal(nullptr));
    EXPECT_EQ(sui->messages(), QStringList{"Introduceti codul fiscal!"});
}
