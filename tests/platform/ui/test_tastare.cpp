// Typing into date fields and combos' lists, through real key and mouse
// events, with the event loop running between keys as it does for a clerk.
#include "platform/ui/dataoptionala.h"
#include "platform/ui/fieldbehaviour.h"
#include "platform/ui/listacodata.h"
#include "support/tastare.h"
#include "support/testsupport.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QMenu>
#include <QGuiApplication>
#include <QContextMenuEvent>
#include <QClipboard>
#include <QDateEdit>
#include <QDialog>
#include <QAbstractItemView>
#include <QKeySequence>
#include <QLineEdit>
#include <QPushButton>
#include <QToolTip>
#include <tuple>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <functional>
#include <gtest/gtest.h>

using namespace kestrova;

namespace {

using test::Intrare;

QLineEdit* linia(QDateTimeEdit* d)
{
    return d->findChild<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly);
}

struct Fereastra {
    QWidget w;
    QLineEdit* inainte = new QLineEdit("x");
    QLineEdit* dupa = new QLineEdit("y");
    Fereastra(QWidget* camp)
    {
        auto* l = new QVBoxLayout(&w);
        l->addWidget(inainte);
        l->addWidget(camp);
        l->addWidget(dupa);
        FieldBehaviour::attach(&w);
        w.show();
        QApplication::setActiveWindow(&w);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
    }
};

// The clerk opens the field's menu by the mouse and chooses its "Paste";
// false when the menu had none. The menu may pop up after its event.
bool lipesteDinMeniu(QWidget* camp)
{
    bool lipit = false;
    QTimer ceas;
    ceas.setInterval(10);
    QObject::connect(&ceas, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* meniu = qobject_cast<QMenu*>(w);
            // Once the menu is the window with the focus: closed before,
            // the platform could still hand it the focus after it closed,
            // and the field's window would never get it back.
            if (!meniu || !meniu->isVisible() || QGuiApplication::focusWindow() != meniu->windowHandle())
                continue;
            ceas.stop();
            // As a click on the item does: the menu goes first, then its action.
            QAction* lipire = nullptr;
            for (QAction* a : meniu->actions())
                if (a->text().section('\t', 0, 0) == QCoreApplication::translate("QLineEdit", "&Paste"))
                    lipire = a;
            meniu->close();
            if (lipire) {
                lipire->trigger();
                lipit = true;
            }
        }
    });
    ceas.start();
    QContextMenuEvent ev(QContextMenuEvent::Mouse, QPoint(5, 5), camp->mapToGlobal(QPoint(5, 5)));
    QCoreApplication::sendEvent(camp, &ev);
    return QTest::qWaitFor([&] { return lipit; }, 5000);
}

} // namespace

TEST(TastareData, ADateTypedWholeIsKeptWhateverTheWayIn)
{
    // The field starts on another date, or empty.
    const QDate vechi(2020, 6, 15);
    struct Caz {
        const char* tastat;
        QDate asteptat;
    };
    const Caz cazuri[] = {
        {"01.12.2026", QDate(2026, 12, 1)},
        {"03.02.2019", QDate(2019, 2, 3)},
        {"15.11.2026", QDate(2026, 11, 15)},
        {"1.2.2019", QDate(2019, 2, 1)},
        {"01122026", QDate(2026, 12, 1)},
        {"31/12/2030", QDate(2030, 12, 31)},
    };
    for (bool optionala : {true, false}) {
        for (Intrare cum : {Intrare::Click, Intrare::Tab, Intrare::Enter, Intrare::MesajInchis}) {
            for (const Caz& c : cazuri) {
                for (bool gol : {false, true}) {
                    if (gol && !optionala)
                        continue;
                    SCOPED_TRACE(QStringLiteral("%1 %2 %3 %4")
                                     .arg(optionala ? "DataOptionala" : "QDateEdit", test::NumeIntrare(cum), c.tastat,
                                          gol ? "din gol" : "")
                                     .toStdString());
                    QDateEdit* camp = optionala ? new DataOptionala : new QDateEdit;
                    if (!optionala) {
                        camp->setDisplayFormat("dd.MM.yyyy");
                        camp->setCalendarPopup(true);
                    }
                    if (auto* o = qobject_cast<DataOptionala*>(camp))
                        o->setData(gol ? QDate() : vechi);
                    else
                        camp->setDate(vechi);
                    Fereastra f(camp);
                    ASSERT_TRUE(test::Intra(cum, camp));
                    ASSERT_TRUE(camp->hasFocus());
                    test::Tasteaza(QString::fromLatin1(c.tastat));
                    EXPECT_EQ(camp->date(), c.asteptat);
                    EXPECT_EQ(linia(camp)->text(), c.asteptat.toString("dd.MM.yyyy"));
                    // Tab then leaves the field, with the date.
                    QTest::keyClick(camp, Qt::Key_Tab);
                    QTest::qWait(5);
                    EXPECT_TRUE(f.dupa->hasFocus());
                    EXPECT_EQ(camp->date(), c.asteptat);
                }
            }
        }
    }
}

TEST(TastareData, APartialOrImpossibleDateNeverBecomesAnotherDate)
{
    const QDate vechi(2020, 6, 15);
    struct Caz {
        const char* tastat;
        const char* arata; // what the field shows while typed
    };
    const Caz cazuri[] = {
        {"01.12.26", "01.12.26"},  // a year of two digits
        {"0112", "01.12"},
        {"31.02.2026", "31.02.2026"}, // no such day
        {"45", "45"},              // no day 45: shown as typed, never taken
        {"12.13", "12.13"},        // no month 13
        {"5..6", "5.6"},           // one dot between two parts
    };
    for (const Caz& c : cazuri) {
        SCOPED_TRACE(c.tastat);
        auto* camp = new DataOptionala;
        camp->setData(vechi);
        Fereastra f(camp);
        ASSERT_TRUE(test::Intra(Intrare::Tab, camp));
        test::Tasteaza(QString::fromLatin1(c.tastat));
        EXPECT_EQ(linia(camp)->text(), QString::fromLatin1(c.arata));
        EXPECT_EQ(camp->data(), vechi);
        // Tab and Enter keep the clerk in the field to finish the date.
        QTest::keyClick(camp, Qt::Key_Tab);
        QTest::keyClick(camp, Qt::Key_Return);
        EXPECT_TRUE(camp->hasFocus());
        EXPECT_EQ(camp->data(), vechi);
        // Esc puts the old date back; the next date typed is taken.
        QTest::keyClick(camp, Qt::Key_Escape);
        EXPECT_EQ(linia(camp)->text(), QString("15.06.2020"));
        test::Tasteaza("02.03.2021");
        EXPECT_EQ(camp->data(), QDate(2021, 3, 2));
        // Half a date cannot be left by the mouse either; Esc drops it.
        test::Tasteaza("07.0");
        QTest::mouseClick(f.dupa, Qt::LeftButton);
        QTest::qWait(20);
        EXPECT_TRUE(camp->hasFocus());
        EXPECT_EQ(linia(camp)->text(), QString("07.0"));
        QTest::keyClick(camp, Qt::Key_Escape);
        EXPECT_EQ(camp->data(), QDate(2021, 3, 2));
        EXPECT_EQ(linia(camp)->text(), QString("02.03.2021"));
        QTest::mouseClick(f.dupa, Qt::LeftButton);
        QTest::qWait(20);
        EXPECT_TRUE(f.dupa->hasFocus());
    }
}

// A year below 1900 is no date to the register (it is stored as none): a
// plain date field refuses it as typed, as the fields that may be empty do.
TEST(TastareData, AYearBelow1900IsRefusedAsTyped)
{
    for (const bool optionala : {false, true}) {
        SCOPED_TRACE(optionala);
        QDateEdit* camp = optionala ? new DataOptionala : new QDateEdit;
        camp->setDate(QDate(2020, 6, 15));
        Fereastra f(camp);
        ASSERT_TRUE(test::Intra(Intrare::Tab, camp));
        test::Tasteaza("15.03.1850");
        QTest::keyClick(camp, Qt::Key_Tab);
        EXPECT_TRUE(camp->hasFocus());
        EXPECT_EQ(camp->date(), QDate(2020, 6, 15));
        QTest::keyClick(camp, Qt::Key_Escape);
        test::Tasteaza("01.01.1900");
        EXPECT_EQ(camp->date(), QDate(1900, 1, 1));
    }
}

// A date typed whole that is not a day of the calendar keeps the clerk in
// the field, whichever way she tries to leave it or to press OK, and OK
// saves nothing until the date is a day, the field empty, or the old date
// back.
TEST(TastareData, ADateThatIsNotADayKeepsTheFocusAndTheOkUntilItIsOne)
{
    const QDate vechi(2016, 12, 22);
    enum class Iesire { ClicOK, AltO, ClicAltCamp, Tab, Enter };
    const std::pair<Iesire, const char*> iesiri[] = {{Iesire::ClicOK, "click pe OK"},
                                                     {Iesire::AltO, "Alt+O"},
                                                     {Iesire::ClicAltCamp, "click pe alt camp"},
                                                     {Iesire::Tab, "Tab"},
                                                     {Iesire::Enter, "Enter"}};
    enum class Final { Corectat, Golit, Renuntat };
    const std::tuple<Final, const char*, QDate> finaluri[] = {{Final::Corectat, "corectata", QDate(2026, 2, 28)},
                                                              {Final::Golit, "golita", QDate()},
                                                              {Final::Renuntat, "Esc", vechi}};
    for (const auto& [iesire, numeIesire] : iesiri) {
        for (const auto& [final_, numeFinal, salvat] : finaluri) {
            SCOPED_TRACE(std::string(numeIesire) + ", " + numeFinal);
            test::ScopedUi sui;
            QDialog d;
            auto* inainte = new QLineEdit("x");
            auto* camp = new DataOptionala;
            auto* ok = new QPushButton("&OK");
            ok->setDefault(true);
            auto* l = new QVBoxLayout(&d);
            l->addWidget(inainte);
            l->addWidget(camp);
            l->addWidget(ok);
            camp->setData(vechi);
            QDate laOK(1, 1, 1);
            int salvari = 0;
            QObject::connect(ok, &QPushButton::clicked, &d, [&] {
                ++salvari;
                laOK = camp->data();
                d.accept();
            });
            FieldBehaviour::attach(&d);
            d.show();
            test::Activa(&d);
            ASSERT_TRUE(test::Intra(Intrare::Click, camp));
            test::Tasteaza("31022026");
            ASSERT_EQ(linia(camp)->text(), QString("31.02.2026"));
            switch (iesire) {
            case Iesire::ClicOK: QTest::mouseClick(ok, Qt::LeftButton); break;
            case Iesire::AltO: QTest::keyClick(QApplication::focusWidget(), Qt::Key_O, Qt::AltModifier); break;
            case Iesire::ClicAltCamp: QTest::mouseClick(inainte, Qt::LeftButton); break;
            case Iesire::Tab: test::Apasa(Qt::Key_Tab); break;
            case Iesire::Enter: test::Apasa(Qt::Key_Return); break;
            }
            // Past a click the shortcut would animate.
            ASSERT_TRUE(test::ApasareTerminata(&d));
            QTest::qWait(20);
            EXPECT_EQ(salvari, 0);
            EXPECT_TRUE(d.isVisible());
            EXPECT_TRUE(camp->hasFocus());
            EXPECT_EQ(linia(camp)->text(), QString("31.02.2026"));
            // OK, by its click, its Alt key or Enter on the last field, says
            // why it is refused in a message (the tip may be gone or far).
            const bool buton = iesire == Iesire::ClicOK || iesire == Iesire::AltO || iesire == Iesire::Enter;
            EXPECT_EQ(sui->messages(), buton ? QStringList{TextDataNeterminata("31.02.2026")} : QStringList{});
            if (!buton) {
                EXPECT_EQ(QToolTip::text(), TextDataNeterminata("31.02.2026"));
            }
            EXPECT_EQ(TextDataNeterminata("31.02.2026"), QString("Data 31.02.2026 nu exista in calendar: corectati-o sau apasati Esc."));
            switch (final_) {
            case Final::Corectat:
                for (int i = 0; i < 4; ++i)
                    test::Apasa(Qt::Key_Backspace);
                EXPECT_EQ(linia(camp)->text(), QString("31.02."));
                // Still no day: the year is refused at its last digit and shown.
                test::Tasteaza("2026");
                EXPECT_EQ(camp->data(), vechi);
                for (int i = 0; i < 10; ++i)
                    test::Apasa(Qt::Key_Backspace);
                test::Tasteaza("28022026");
                break;
            case Final::Golit: test::Apasa(Qt::Key_Delete); break;
            case Final::Renuntat: test::Apasa(Qt::Key_Escape); break;
            }
            EXPECT_EQ(camp->data(), salvat);
            QTest::mouseClick(ok, Qt::LeftButton);
            QTest::qWait(20);
            EXPECT_EQ(salvari, 1);
            EXPECT_EQ(laOK, salvat);
            EXPECT_FALSE(d.isVisible());
        }
    }
}

// A date pasted is typed: by Ctrl+V, Shift+Insert or the field's menu, a
// date that is not a day ("31.04.2026") or is not whole, or a text that is
// more than a date ("01.12.2026x"), is held whole with its tip like a typed
// one (never 30.04.2026 or the date before the text, never emptied or cut),
// and Esc gives back the date the field had; a whole date pasted is the date.
TEST(TastareData, ADatePastedIsTypedWhateverTheWayIn)
{
    enum class Cale { CtrlV, ShiftInsert, Meniu };
    const std::pair<Cale, const char*> cai[] = {
        {Cale::CtrlV, "Ctrl+V"}, {Cale::ShiftInsert, "Shift+Insert"}, {Cale::Meniu, "meniu"}};
    const struct {
        const char* lipit;
        QDate data;  // the date taken; invalid: held
        QString sfat; // the tip of a date held
    } cazuri[] = {
        {"31.04.2026", {}, "Data 31.04.2026 nu exista in calendar: corectati-o sau apasati Esc."},
        {" 31.04.2026\n", {}, "Data 31.04.2026 nu exista in calendar: corectati-o sau apasati Esc."},
        {"31.04", {}, "Data 31.04 nu este completa: completati-o sau apasati Esc."},
        {"3l.04.2026", {}, TextDataNeterminata("3l.04.2026")},
        {"01.12.2026x", {}, TextDataNeterminata("01.12.2026x")},
        {"01.12.2026 abc", {}, TextDataNeterminata("01.12.2026 abc")},
        {"01.12.20267", {}, TextDataNeterminata("01.12.20267")},
        {"15.03.2026", QDate(2026, 3, 15), {}},
        {"1/2/2019", QDate(2019, 2, 1), {}},
        // Shown as pasted, never its digits read as typed ("20.26.1231").
        {"2026-12-31", {}, TextDataNeterminata("2026-12-31")},
        {"2026.12.31", {}, TextDataNeterminata("2026.12.31")},
        // A day of the calendar before the field's first day is said to be so.
        {"31.12.1899", {}, "Data 31.12.1899 este inainte de 01.01.1900, prima data a campului: corectati-o sau apasati Esc."},
    };
    const QDate vechi(2020, 6, 15);
    for (int fel = 0; fel < 3; ++fel) { // an optional date empty, one holding a date, a required date
        for (const auto& [cale, numeCale] : cai) {
            for (const auto& c : cazuri) {
                SCOPED_TRACE(testing::Message() << fel << " " << numeCale << " " << c.lipit);
                QDateEdit* camp = fel < 2 ? new DataOptionala : new QDateEdit;
                if (auto* o = qobject_cast<DataOptionala*>(camp)) {
                    o->setData(fel == 0 ? QDate() : vechi);
                } else {
                    camp->setDisplayFormat("dd.MM.yyyy");
                    camp->setDate(vechi);
                }
                const QDate inainte = camp->date();
                const QString textInainte = linia(camp)->text();
                Fereastra f(camp);
                ASSERT_TRUE(test::Intra(Intrare::Click, camp));
                QGuiApplication::clipboard()->setText(QString::fromLatin1(c.lipit));
                switch (cale) {
                case Cale::CtrlV: QTest::keyClick(camp, Qt::Key_V, Qt::ControlModifier); break;
                case Cale::ShiftInsert: QTest::keyClick(camp, Qt::Key_Insert, Qt::ShiftModifier); break;
                case Cale::Meniu: EXPECT_TRUE(lipesteDinMeniu(linia(camp))); break;
                }
                // The focus comes back from a closed menu.
                EXPECT_TRUE(QTest::qWaitFor([&] { return camp->hasFocus(); }, 5000));
                if (c.data.isValid()) {
                    EXPECT_EQ(camp->date(), c.data);
                    QTest::keyClick(camp, Qt::Key_Tab);
                    EXPECT_TRUE(f.dupa->hasFocus());
                    continue;
                }
                EXPECT_EQ(camp->date(), inainte);
                EXPECT_EQ(linia(camp)->text(), QString::fromLatin1(c.lipit).trimmed());
                QTest::keyClick(camp, Qt::Key_Tab); // held, with its tip
                EXPECT_TRUE(camp->hasFocus());
                EXPECT_TRUE(QTest::qWaitFor([&] { return QToolTip::isVisible() && QToolTip::text() == c.sfat; }, 5000))
                    << QToolTip::text().toStdString();
                QTest::keyClick(camp, Qt::Key_Escape);
                EXPECT_EQ(camp->date(), inainte);
                EXPECT_EQ(linia(camp)->text(), textInainte);
            }
        }
    }
}

// A blank typed into a field that may be empty, over its date chosen whole
// (on entering it, or right after a date is typed): refused with the tip
// saying how a date is typed, never the blank that empties the field.
TEST(TastareData, ABlankTypedOverTheDateNeverEmptiesTheField)
{
    for (const char* tastat : {" ", "15.03.2026 "}) {
        SCOPED_TRACE(tastat);
        auto* camp = new DataOptionala;
        camp->setData(QDate(2020, 6, 15));
        Fereastra f(camp);
        ASSERT_TRUE(test::Intra(Intrare::Click, camp));
        QToolTip::hideText();
        test::Tasteaza(tastat);
        EXPECT_EQ(camp->data(), QString(tastat).trimmed().isEmpty() ? QDate(2020, 6, 15) : QDate(2026, 3, 15));
        EXPECT_TRUE(QTest::qWaitFor([&] { return QToolTip::isVisible() && QToolTip::text() == TextDataDinCifre(); }, 5000))
            << QToolTip::text().toStdString();
        QTest::keyClick(camp, Qt::Key_Tab);
        EXPECT_TRUE(f.dupa->hasFocus());
        EXPECT_FALSE(camp->esteGoala());
    }
}

// A paste held for what follows a whole date: the tip names the text pasted
// and how a date is typed; a digit typed onto it is refused; Backspace over
// what follows the year gives the date, a day the calendar lacks is still
// refused.
TEST(TastareData, TextAfterADatePastedIsTakenBackByBackspace)
{
    EXPECT_EQ(TextDataNeterminata("01.12.2026x"),
              QString("\"01.12.2026x\" nu este o data. O data se tasteaza din cifre: zi.luna.an, de exemplu "
                      "01.12.2026. Corectati sau apasati Esc."));
    const struct {
        const char* lipit;
        int inapoi;  // Backspaces to the year
        QDate data;  // the date then taken; invalid: still held
    } cazuri[] = {
        {"01.12.2026x", 1, QDate(2026, 12, 1)},
        {"01.12.2026 abc", 4, QDate(2026, 12, 1)},
        {"31.04.2026x", 1, {}},
    };
    for (const auto& c : cazuri) {
        SCOPED_TRACE(c.lipit);
        auto* camp = new DataOptionala;
        camp->setData(QDate(2020, 6, 15));
        Fereastra f(camp);
        ASSERT_TRUE(test::Intra(Intrare::Click, camp));
        QGuiApplication::clipboard()->setText(QString::fromLatin1(c.lipit));
        QTest::keyClick(camp, Qt::Key_V, Qt::ControlModifier);
        QTest::keyClick(camp, Qt::Key_5);
        EXPECT_EQ(linia(camp)->text(), QString::fromLatin1(c.lipit));
        for (int i = 0; i < c.inapoi; ++i)
            QTest::keyClick(camp, Qt::Key_Backspace);
        if (c.data.isValid()) {
            EXPECT_EQ(camp->data(), c.data);
            QTest::keyClick(camp, Qt::Key_Tab);
            EXPECT_TRUE(f.dupa->hasFocus());
        } else {
            EXPECT_EQ(camp->data(), QDate(2020, 6, 15));
            EXPECT_EQ(linia(camp)->text(), QString("31.04.2026"));
            QTest::keyClick(camp, Qt::Key_Tab);
            EXPECT_TRUE(camp->hasFocus());
        }
    }
}

// A text pasted into a field with a limit comes whole, never cut at the
// limit: one longer than the limit, or a code with a character it cannot
// hold, keeps the field with its tip like typed text, until it is corrected
// (the limit then holds again) or Esc gives back what the field had.
TEST(LipireIntreaga, APasteThatDoesNotFitIsHeldWithATipNeverCut)
{
    const QString lung = QString("0722 123 456 ").repeated(16); // 208 characters
    enum class Fel { Text, Cod, Combo };
    const struct {
        const char* ce;
        Fel fel;
        int limita;
        QString lipit;
        QString sfat;
    } cazuri[] = {
        {"Telefon", Fel::Text, 15, lung, TextLimita(15)},
        {"50", Fel::Text, 50, lung, TextLimita(50)},
        {"CNP cu blanc", Fel::Cod, 13, "1850305 400015", "Campul primeste doar cifre, fara blancuri."},
        {"CNP lung", Fel::Cod, 13, "18503054000150", TextLimita(13)},
        {"combo", Fel::Combo, 20, lung, TextLimita(20)},
    };
    for (bool meniu : {false, true}) {
        for (const auto& c : cazuri) {
            SCOPED_TRACE(std::string(c.ce) + (meniu ? " meniu" : " Ctrl+V"));
            QLineEdit* camp = nullptr;
            QWidget* widget = nullptr;
            if (c.fel == Fel::Combo) {
                auto* cb = new QComboBox;
                cb->setEditable(true);
                camp = cb->lineEdit();
                widget = cb;
            } else {
                camp = new QLineEdit;
                widget = camp;
            }
            Fereastra f(widget);
            if (c.fel == Fel::Cod)
                FieldBehaviour::digitsOnly(camp, c.limita);
            else
                LimitaTastare(camp, c.limita);
            camp->setText("12");
            ASSERT_TRUE(test::Intra(Intrare::Click, widget));
            QTest::keyClick(widget, Qt::Key_A, Qt::ControlModifier);
            QGuiApplication::clipboard()->setText(c.lipit);
            if (meniu) {
                EXPECT_TRUE(lipesteDinMeniu(camp));
            } else {
                QTest::keyClick(widget, Qt::Key_V, Qt::ControlModifier);
            }
            EXPECT_TRUE(QTest::qWaitFor([&] { return widget->hasFocus(); }, 5000));
            EXPECT_EQ(camp->text(), c.lipit);
            QTest::keyClick(widget, Qt::Key_Tab);
            EXPECT_TRUE(widget->hasFocus());
            EXPECT_TRUE(QTest::qWaitFor([&] { return QToolTip::isVisible() && QToolTip::text() == SfatCuEsc(c.sfat); }, 5000))
                << QToolTip::text().toStdString();
            QTest::mouseClick(f.dupa, Qt::LeftButton);
            QTest::qWait(20);
            EXPECT_TRUE(widget->hasFocus());
            QTest::keyClick(widget, Qt::Key_Escape);
            EXPECT_EQ(camp->text(), "12");
            EXPECT_TRUE(QTest::qWaitFor([&] { return LimitaTastare(camp) == c.limita; }, 5000));
            // Pasted again and shortened by hand: the field's limit holds again.
            QTest::keyClick(widget, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(widget, Qt::Key_V, Qt::ControlModifier);
            QTest::keyClick(widget, Qt::Key_A, Qt::ControlModifier);
            test::Tasteaza("0722");
            EXPECT_EQ(camp->text(), "0722");
            EXPECT_TRUE(QTest::qWaitFor([&] { return LimitaTastare(camp) == c.limita; }, 5000));
            QTest::keyClick(widget, Qt::Key_Tab);
            EXPECT_FALSE(widget->hasFocus());
        }
    }
}

TEST(TastareData, BackspaceCorrectsAndTheOtherKeysStillWork)
{
    auto* camp = new DataOptionala;
    camp->setData(QDate(2020, 6, 15));
    Fereastra f(camp);
    ASSERT_TRUE(test::Intra(Intrare::Click, camp));
    test::Tasteaza("01.13");
    QTest::keyClick(camp, Qt::Key_Backspace);
    QTest::keyClick(camp, Qt::Key_Backspace);
    test::Tasteaza("11.2019");
    EXPECT_EQ(camp->data(), QDate(2019, 11, 1));
    // The arrows change the date shown, Delete empties the field.
    ASSERT_TRUE(test::Intra(Intrare::Tab, camp));
    QTest::keyClick(camp, Qt::Key_Up);
    EXPECT_EQ(camp->data(), QDate(2019, 11, 2));
    QTest::keyClick(camp, Qt::Key_Delete);
    EXPECT_TRUE(camp->esteGoala());
    // A whole date typed on the last field, then Enter, is what OK finds.
    ASSERT_TRUE(test::Intra(Intrare::Tab, camp));
    test::Tasteaza("09.09.2009");
    EXPECT_EQ(camp->data(), QDate(2009, 9, 9));
}

// The calendar is made when the field first opens it, and an empty field's
// calendar opens on today, a filled one's on its date: opened by a click on
// the arrow, or shown by whoever asks the field for it.
TEST(DataOptionala, TheCalendarOpensOnTodayOrOnTheDateShown)
{
    struct Caz {
        QDate data; // invalid: empty
        bool clic;  // opened by the arrow, else shown through calendarWidget()
    };
    const Caz cazuri[] = {{QDate(), true}, {QDate(2020, 6, 15), true}, {QDate(), false}, {QDate(2019, 2, 3), false}};
    for (const Caz& c : cazuri) {
        SCOPED_TRACE(testing::Message() << c.data.toString(Qt::ISODate).toStdString() << (c.clic ? " click" : " shown"));
        auto* camp = new DataOptionala;
        camp->setData(c.data);
        Fereastra f(camp);
        EXPECT_EQ(camp->findChild<QCalendarWidget*>(), nullptr);
        if (c.clic) {
            QTest::mouseClick(camp, Qt::LeftButton, {}, QPoint(camp->width() - 4, camp->height() / 2));
        } else {
            QCalendarWidget* cal = camp->calendarWidget();
            ASSERT_NE(cal, nullptr);
            cal->window()->show();
        }
        auto* cal = camp->findChild<QCalendarWidget*>();
        ASSERT_NE(cal, nullptr);
        EXPECT_TRUE(cal->isVisible());
        EXPECT_EQ(cal->selectedDate(), c.data.isValid() ? c.data : QDate::currentDate());
        cal->window()->hide();
    }
}

// F4 and Alt+Down on a date field open its calendar, as a list's keys open
// the list, and change no date (Alt+Down stepped the day back): on the date
// field that may be empty, empty or not, and on a plain date edit with a
// calendar; closed, the date stays.
TEST(DataOptionala, F4AndAltDownOpenTheCalendarAndChangeNoDate)
{
    const QKeyCombination taste[] = {QKeyCombination(Qt::Key_F4), QKeyCombination(Qt::AltModifier, Qt::Key_Down)};
    for (const QDate data : {QDate(), QDate(2026, 12, 17)})
        for (const bool simplu : {false, true})
            for (const QKeyCombination tasta : taste) {
                if (simplu && !data.isValid())
                    continue;
                SCOPED_TRACE(testing::Message() << data.toString(Qt::ISODate).toStdString() << (simplu ? " plain " : " ")
                                                << QKeySequence(tasta).toString().toStdString());
                QDateTimeEdit* camp = nullptr;
                if (simplu) {
                    auto* d = new QDateEdit(data);
                    d->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
                    d->setCalendarPopup(true);
                    camp = d;
                } else {
                    auto* d = new DataOptionala;
                    d->setData(data);
                    camp = d;
                }
                Fereastra f(camp);
                camp->setFocus();
                ASSERT_TRUE(QTest::qWaitFor([camp] { return camp->hasFocus(); }, 5000));
                const QDate inainte = camp->date();
                QTest::keyClick(camp, tasta.key(), tasta.keyboardModifiers());
                auto* cal = camp->findChild<QCalendarWidget*>();
                ASSERT_NE(cal, nullptr);
                EXPECT_TRUE(QTest::qWaitFor([cal] { return cal->isVisible(); }, 5000));
                EXPECT_EQ(camp->date(), inainte);
                cal->window()->hide();
                EXPECT_EQ(camp->date(), inainte);
                if (!simplu) {
                    EXPECT_EQ(static_cast<DataOptionala*>(camp)->data(), data);
                }
            }
}

// The drop-down list of a combo, open.
QAbstractItemView* listaDeschisa(QComboBox* c)
{
    QAbstractItemView* v = c->view();
    return v && v->isVisible() ? v : nullptr;
}

TEST(ListaCombo, OpensAsWideAsItsLongestRow)
{
    const QStringList randuri = {"DA", "in concediu pentru cresterea copilului pana la varsta de 2 ani",
                                 "INCHIRIATA DE LA PERSOANE FIZICE", "NU"};
    QWidget w;
    auto* l = new QVBoxLayout(&w);
    auto* simplu = new QComboBox;
    auto* editabil = new QComboBox;
    editabil->setEditable(true);
    auto* codata = new ListaCodata;
    for (QComboBox* c : {simplu, editabil, static_cast<QComboBox*>(codata)}) {
        c->setFixedWidth(90);
        l->addWidget(c);
    }
    FieldBehaviour::attach(&w);
    // Rows come after the window is made, as the editors load their lists.
    simplu->addItems(randuri);
    editabil->addItems(randuri);
    for (int i = 0; i < randuri.size(); ++i)
        codata->adauga(i + 1, randuri[i]);
    w.show();
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    struct Caz {
        QComboBox* c;
        const char* cum;
    };
    for (const Caz& caz : {Caz{simplu, "click"}, Caz{editabil, "F4"}, Caz{codata, "Alt+Jos"}}) {
        SCOPED_TRACE(caz.cum);
        caz.c->setFocus();
        if (caz.cum == std::string("click"))
            QTest::mouseClick(caz.c, Qt::LeftButton);
        else if (caz.cum == std::string("F4"))
            QTest::keyClick(caz.c, Qt::Key_F4);
        else
            QTest::keyClick(caz.c, Qt::Key_Down, Qt::AltModifier);
        QTest::qWait(20);
        QAbstractItemView* v = listaDeschisa(caz.c);
        ASSERT_TRUE(v);
        const QFontMetrics fm(v->font());
        EXPECT_GE(v->viewport()->width(), fm.horizontalAdvance(randuri[1]));
        EXPECT_EQ(caz.c->width(), 90); // the combo itself keeps its size
        caz.c->hidePopup();
    }
}
