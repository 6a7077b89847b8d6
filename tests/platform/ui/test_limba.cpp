// The program speaks Romanian on a PC set to another language: Qt's own
// menus and the calendar show Romanian texts once the language is installed.
#include "platform/ui/limbaromana.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QLineEdit>
#include <QMenu>
#include <QTableView>
#include <QToolButton>
#include <gtest/gtest.h>
#include <memory>

using namespace kestrova;

namespace {

QStringList texte(const QMenu& meniu)
{
    QStringList t;
    for (const QAction* a : meniu.actions())
        if (!a->isSeparator())
            t << a->text().section(u'\t', 0, 0);
    return t;
}

struct LimbaRomana : ::testing::Test {
    static void SetUpTestSuite()
    {
        // A PC whose own language is not Romanian.
        QLocale::setDefault(QLocale::c());
        InstaleazaLimbaRomana(*QCoreApplication::instance());
    }
};

} // namespace

TEST_F(LimbaRomana, TheFieldsRightClickMenuIsRomanian)
{
    QLineEdit camp(QStringLiteral("text"));
    const std::unique_ptr<QMenu> meniu(camp.createStandardContextMenu());
    EXPECT_EQ(texte(*meniu), (QStringList{"&Anuleaza", "&Reface", "&Taie", "&Copiaza", "&Lipeste", "&Sterge",
                                          "Selecteaza t&ot"}));
}

TEST_F(LimbaRomana, TheCalendarShowsRomanianMonthsAndDays)
{
    QCalendarWidget calendar;
    calendar.setSelectedDate(QDate(2024, 1, 15));
    calendar.show();
    auto* luna = calendar.findChild<QToolButton*>(QStringLiteral("qt_calendar_monthbutton"));
    ASSERT_NE(luna, nullptr);
    EXPECT_EQ(luna->text().toLower(), QStringLiteral("ianuarie"));
    auto* zile = calendar.findChild<QTableView*>(QStringLiteral("qt_calendar_calendarview"));
    ASSERT_NE(zile, nullptr);
    QStringList antet;
    for (int c = 0; c < zile->model()->columnCount(); ++c)
        antet << zile->model()->index(0, c).data().toString();
    antet.removeAll(QString());
    ASSERT_EQ(antet.size(), 7);
    // The week starts on Monday ("luni"), in Romanian.
    EXPECT_TRUE(antet.first().startsWith(QStringLiteral("lu"), Qt::CaseInsensitive)) << antet.join(u' ').toStdString();
    EXPECT_FALSE(antet.join(u' ').contains(QStringLiteral("Mon")));
}

TEST_F(LimbaRomana, AmountsTheProgramFormatsItselfAreNotChanged)
{
    // Qt's number texts and readings stay those of the C locale, on which
    // the program's own amount and date handling relies.
    EXPECT_EQ(QString::number(587.45), QStringLiteral("587.45"));
    EXPECT_DOUBLE_EQ(QStringLiteral("587.45").toDouble(), 587.45);
    EXPECT_EQ(QDate(2024, 3, 5).toString(QStringLiteral("dd.MM.yyyy")), QStringLiteral("05.03.2024"));
    EXPECT_EQ(QLocale().decimalPoint(), QStringLiteral(","));
}
