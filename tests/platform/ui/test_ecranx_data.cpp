// A date field on a real X screen, by keys and clicks through the X server:
// the field that may be empty (filled and empty) and a plain date edit with
// the typing of a date and a calendar. A date becomes the field's value only
// when it is typed whole or a day is picked in the calendar. A coded list
// there takes a row only for letters that complete to it.
#include "platform/ui/dataoptionala.h"
#include "platform/ui/fieldbehaviour.h"
#include "platform/ui/listacodata.h"
#include "support/ecranx.h"
#include "support/tastare.h"

#include <QApplication>
#include <QAbstractItemView>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QTest>
#include <QToolTip>
#include <QVBoxLayout>
#include <functional>
#include <gtest/gtest.h>

namespace kestrova::test {
bool PeEcranX()
{
    return true;
}
} // namespace kestrova::test

using namespace kestrova;
namespace x = kestrova::test::x;

namespace {

// A window with a line and the field under it (its calendar opens below).
struct Fereastra {
    QDialog d;
    QDateTimeEdit* camp = nullptr;
    QLineEdit* alta = nullptr;

    explicit Fereastra(QDateTimeEdit* c) : camp(c)
    {
        auto* l = new QVBoxLayout(&d);
        alta = new QLineEdit(&d);
        l->addWidget(alta);
        c->setParent(&d);
        l->addWidget(c);
        d.resize(300, 120);
        d.show();
        test::Activa(&d);
    }
};

struct Camp {
    const char* nume;
    std::function<QDateTimeEdit*()> fa;
    QDate tinuta;  // what the field holds
    QDate deLa;    // the day its calendar opens on
    QString text;  // what the field shows
};

std::vector<Camp> campuri()
{
    const QDate d(2018, 11, 13);
    return {
        {"DataOptionala with a date",
         [d] {
             auto* c = new DataOptionala;
             c->setData(d);
             return c;
         },
         d, d, QStringLiteral("13.11.2018")},
        {"DataOptionala, empty", [] { return new DataOptionala; }, QDate(1899, 12, 31), QDate::currentDate(),
         QStringLiteral(" ")},
        {"a date edit",
         [d] {
             auto* c = new QDateEdit(d);
             c->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
             c->setCalendarPopup(true);
             TastareData(c);
             return c;
         },
         d, d, QStringLiteral("13.11.2018")},
    };
}

} // namespace

// The calendar: moving through it and leaving it (Esc, or a click outside
// it) changes nothing; Enter on a day, or a click on a day, takes that day.
TEST(DataPeEcran, TheCalendarChangesTheDateOnlyWhenADayIsPicked)
{
    struct Secventa {
        const char* nume;
        std::function<void(Fereastra&)> fa; // the calendar open
        int zile;                            // the day taken, from the one the calendar opened on; -1: none
    };
    const Secventa secvente[] = {
        {"Esc", [](Fereastra&) { ASSERT_TRUE(x::Tasta(QStringLiteral("Escape"))); }, -1},
        {"arrows, Esc", [](Fereastra&) { ASSERT_TRUE(x::Tasta(QStringLiteral("Down Down Left Escape"))); }, -1},
        {"arrows, a click outside the calendar",
         [](Fereastra& f) {
             ASSERT_TRUE(x::Tasta(QStringLiteral("Down Right")));
             ASSERT_TRUE(x::Click(f.alta));
         },
         -1},
        {"Enter", [](Fereastra&) { ASSERT_TRUE(x::Tasta(QStringLiteral("Return"))); }, 0},
        {"arrows, Enter", [](Fereastra&) { ASSERT_TRUE(x::Tasta(QStringLiteral("Down Right Return"))); }, 8},
    };
    for (const Camp& c : campuri()) {
        SCOPED_TRACE(c.nume);
        for (const Secventa& s : secvente) {
            SCOPED_TRACE(s.nume);
            Fereastra f(c.fa());
            int schimbari = 0;
            QObject::connect(f.camp, &QDateTimeEdit::dateChanged, [&schimbari] { ++schimbari; });
            ASSERT_TRUE(x::DeschideCalendarul(f.camp));
            s.fa(f);
            ASSERT_TRUE(x::CalendarInchis(f.camp));
            if (s.zile < 0) {
                EXPECT_EQ(f.camp->date(), c.tinuta);
                EXPECT_EQ(test::Linia(f.camp)->text(), c.text);
                EXPECT_EQ(schimbari, 0);
            } else {
                const QDate aleasa = c.deLa.addDays(s.zile);
                EXPECT_EQ(f.camp->date(), aleasa);
                EXPECT_EQ(schimbari, aleasa == c.tinuta ? 0 : 1);
            }
        }
    }
}

// A date refused, then whatever the clerk clicks or types that is not a
// whole date: the field keeps its date; Esc shows it again (or the empty
// field); a whole date typed is then taken.
TEST(DataPeEcran, ARefusedDateLeavesTheFieldItsDateUntilAWholeDateIsTyped)
{
    struct Secventa {
        const char* nume;
        std::function<void(Fereastra&)> fa;
    };
    const Secventa secvente[] = {
        {"a click in the text, Ctrl+A, a letter",
         [](Fereastra& f) {
             QLineEdit* l = test::Linia(f.camp);
             ASSERT_TRUE(x::Click(l, QPoint(l->width() / 4, l->height() / 2)));
             ASSERT_TRUE(x::Tasta(QStringLiteral("ctrl+a a")));
         }},
        {"a double click in the text, the other field clicked",
         [](Fereastra& f) {
             QLineEdit* l = test::Linia(f.camp);
             ASSERT_TRUE(x::Click(l, QPoint(l->width() / 3, l->height() / 2)));
             ASSERT_TRUE(x::Click(l, QPoint(l->width() / 3, l->height() / 2)));
             ASSERT_TRUE(x::Click(f.alta));
             EXPECT_TRUE(f.camp->hasFocus());
         }},
        {"the calendar opened and closed with Esc",
         [](Fereastra& f) {
             ASSERT_TRUE(x::DeschideCalendarul(f.camp));
             ASSERT_TRUE(x::Tasta(QStringLiteral("Up Escape")));
             ASSERT_TRUE(x::CalendarInchis(f.camp));
         }},
        {"Backspace and Enter",
         [](Fereastra&) { ASSERT_TRUE(x::Tasta(QStringLiteral("BackSpace BackSpace Return Tab"))); }},
    };
    for (const Camp& c : campuri()) {
        SCOPED_TRACE(c.nume);
        for (const Secventa& s : secvente) {
            SCOPED_TRACE(s.nume);
            Fereastra f(c.fa());
            int schimbari = 0;
            QObject::connect(f.camp, &QDateTimeEdit::dateChanged, [&schimbari] { ++schimbari; });
            ASSERT_TRUE(x::Click(test::Linia(f.camp)));
            ASSERT_TRUE(x::Scrie(QStringLiteral("31.04.2026")));
            ASSERT_TRUE(x::Tasta(QStringLiteral("Tab")));
            ASSERT_TRUE(f.camp->hasFocus());
            s.fa(f);
            EXPECT_EQ(f.camp->date(), c.tinuta);
            EXPECT_EQ(schimbari, 0);
            ASSERT_TRUE(x::Tasta(QStringLiteral("Escape")));
            EXPECT_EQ(f.camp->date(), c.tinuta);
            EXPECT_EQ(test::Linia(f.camp)->text(), c.text);
            ASSERT_TRUE(x::Scrie(QStringLiteral("30.04.2026")));
            EXPECT_EQ(f.camp->date(), QDate(2026, 4, 30));
            EXPECT_EQ(schimbari, 1);
        }
    }
}

// The middle button pastes the text chosen elsewhere (the X selection) as
// the keys and the menu paste: a whole date is the field's, a date with text
// after it is held whole with its tip until Esc gives the field its date back.
TEST(DataPeEcran, TheMiddleButtonPastesOnlyAWholeDate)
{
    const struct {
        const char* lipit;
        QDate data; // taken; invalid: held
    } cazuri[] = {
        {"15.03.2026", QDate(2026, 3, 15)},
        {"01.12.2026x", {}},
        {"01.12.2026 abc", {}},
    };
    for (const Camp& c : campuri()) {
        SCOPED_TRACE(c.nume);
        for (const auto& k : cazuri) {
            SCOPED_TRACE(k.lipit);
            Fereastra f(c.fa());
            // Text chosen elsewhere, the field clicked with the middle button.
            ASSERT_TRUE(x::Click(f.alta));
            QApplication::clipboard()->setText(QString::fromLatin1(k.lipit), QClipboard::Selection);
            ASSERT_TRUE(QApplication::clipboard()->supportsSelection());
            QLineEdit* l = test::Linia(f.camp);
            ASSERT_TRUE(x::Click(l, l->rect().center(), 2));
            if (k.data.isValid()) {
                EXPECT_EQ(f.camp->date(), k.data);
                continue;
            }
            EXPECT_EQ(f.camp->date(), c.tinuta);
            EXPECT_EQ(l->text(), QString::fromLatin1(k.lipit));
            ASSERT_TRUE(x::Tasta(QStringLiteral("Tab")));
            EXPECT_TRUE(f.camp->hasFocus());
            EXPECT_TRUE(QTest::qWaitFor([&] { return QToolTip::isVisible(); }, 5000));
            EXPECT_EQ(QToolTip::text(), TextDataNeterminata(QString::fromLatin1(k.lipit)));
            ASSERT_TRUE(x::Tasta(QStringLiteral("Escape")));
            EXPECT_EQ(f.camp->date(), c.tinuta);
            EXPECT_EQ(l->text(), c.text);
        }
    }
}

// An empty coded list by X keys: a blank is held with the list's tip (Tab
// stays, Esc empties it again), Delete leaves it empty, letters that
// complete to a row take that row; none chooses the first row by itself.
TEST(ListaPeEcranX, ABlankOrDeleteNeverChoosesTheFirstRow)
{
    struct Caz {
        const char* nume;
        const char* taste;
        bool tinut;
        const char* text;
        qint64 cod;
    };
    const Caz cazuri[] = {
        {"a blank", "space", true, " ", 0},
        {"two blanks", "space space", true, "  ", 0},
        {"Delete", "Delete", false, "", 0},
        {"BackSpace", "BackSpace", false, "", 0},
        {"letters that complete to a row", "s u", false, "SUSPENDAT", 2},
    };
    QDialog d;
    auto* lista = new ListaCodata(&d);
    lista->adauga(1, QStringLiteral("IN PLATA"));
    lista->adauga(2, QStringLiteral("SUSPENDAT"));
    auto* dupa = new QLineEdit(&d);
    auto* l = new QVBoxLayout(&d);
    l->addWidget(lista);
    l->addWidget(dupa);
    FieldBehaviour::attach(&d);
    d.resize(300, 100);
    d.show();
    ASSERT_TRUE(test::Activa(&d));
    for (const Caz& c : cazuri) {
        SCOPED_TRACE(c.nume);
        // Emptied while the focus is elsewhere: what Esc gives back is what it showed when the focus came.
        dupa->setFocus();
        lista->alege(-1);
        lista->setFocus();
        ASSERT_TRUE(QTest::qWaitFor([&] { return lista->hasFocus(); }, 5000));
        ASSERT_TRUE(x::Tasta(QString::fromLatin1(c.taste)));
        ASSERT_TRUE(x::Tasta(QStringLiteral("Tab")));
        EXPECT_EQ(lista->hasFocus(), c.tinut);
        EXPECT_EQ(lista->text(), QString::fromLatin1(c.text));
        EXPECT_EQ(lista->cod(), c.cod);
        if (c.tinut) {
            EXPECT_TRUE(QToolTip::isVisible());
            ASSERT_TRUE(x::Tasta(QStringLiteral("Escape")));
            EXPECT_EQ(lista->text(), QString());
            EXPECT_EQ(lista->cod(), 0);
        }
    }
}

// A list opened by the keys shows its current row highlighted (the first
// when none is chosen), and the keys go on from the row shown: Enter takes
// it, Down takes the next one. A coded list and a plain one alike.
TEST(ListaPeEcranX, TheOpenListStartsOnTheRowItShows)
{
    struct Caz {
        const char* nume;
        bool codata;   // a coded list (editable), else a plain combo
        int ales;      // the row chosen before the list opens (-1: none)
        const char* taste;
        int rand;      // the row chosen after
    };
    const Caz cazuri[] = {
        {"coded, none chosen, Enter", true, -1, "Return", 0},
        {"coded, none chosen, Down", true, -1, "Down Return", 1},
        {"coded, second row, Enter", true, 1, "Return", 1},
        {"coded, second row, Down", true, 1, "Down Return", 2},
        {"plain, none chosen, Enter", false, -1, "Return", 0},
        {"plain, none chosen, Down", false, -1, "Down Return", 1},
        {"plain, second row, Down", false, 1, "Down Return", 2},
    };
    for (const Caz& c : cazuri) {
        SCOPED_TRACE(c.nume);
        QDialog d;
        QComboBox* lista = nullptr;
        if (c.codata) {
            auto* lc = new ListaCodata(&d);
            lc->adauga(1, QStringLiteral("IN PLATA"));
            lc->adauga(2, QStringLiteral("SUSPENDAT"));
            lc->adauga(3, QStringLiteral("INCETAT"));
            lc->alege(c.ales);
            lista = lc;
        } else {
            lista = new QComboBox(&d);
            lista->addItems({QStringLiteral("Toate"), QStringLiteral("Alocatie"), QStringLiteral("Complementara")});
            lista->setCurrentIndex(c.ales);
        }
        auto* l = new QVBoxLayout(&d);
        l->addWidget(lista);
        l->addWidget(new QLineEdit(&d));
        FieldBehaviour::attach(&d);
        d.resize(300, 100);
        d.show();
        ASSERT_TRUE(test::Activa(&d));
        lista->setFocus();
        ASSERT_TRUE(QTest::qWaitFor([&] { return lista->hasFocus(); }, 5000));
        ASSERT_TRUE(x::Tasta(QStringLiteral("alt+Down")));
        ASSERT_TRUE(QTest::qWaitFor([&] { return lista->view()->isVisible(); }, 5000));
        const int shown = c.ales < 0 ? 0 : c.ales;
        EXPECT_EQ(lista->view()->currentIndex().row(), shown);
        EXPECT_TRUE(lista->view()->selectionModel()->isSelected(lista->view()->currentIndex()));
        ASSERT_TRUE(x::Tasta(QString::fromLatin1(c.taste)));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !lista->view()->isVisible(); }, 5000));
        EXPECT_EQ(lista->currentIndex(), c.rand);
        EXPECT_EQ(lista->currentText(), lista->itemText(c.rand));
    }
}
