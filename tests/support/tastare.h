#pragma once
// The clerk at the keyboard: a field reached by a click, Tab, Enter or the
// closing of a message over it, then a text typed key by key into whatever
// has the focus, with the event loop running between the keys as it does
// for a person (timers queued by a key run before the next one).

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDialog>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <gtest/gtest.h>

namespace kestrova::test {

enum class Intrare { Click, Tab, Enter, MesajInchis };

inline const char* NumeIntrare(Intrare i)
{
    switch (i) {
    case Intrare::Click: return "click";
    case Intrare::Tab: return "Tab";
    case Intrare::Enter: return "Enter";
    case Intrare::MesajInchis: return "mesaj inchis";
    }
    return "";
}

// The widget the focus comes from when Tab (or Enter) reaches `camp`.
inline QWidget* CampulDinainte(QWidget* camp)
{
    for (QWidget* w = camp->previousInFocusChain(); w && w != camp; w = w->previousInFocusChain())
        if (w->window() == camp->window() && !w->focusProxy() && (w->focusPolicy() & Qt::TabFocus) && w->isVisible()
            && w->isEnabled())
            return w;
    return nullptr;
}

// Whether Enter on the widget moves on as Tab does (a field, not a button).
inline bool EnterMutaMaiDeparte(QWidget* w)
{
    return qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractSpinBox*>(w);
}

// Brings the page (of a tab or stacked widget) that holds the field to the front.
inline void ArataPagina(QWidget* camp)
{
    for (QWidget* w = camp; w && !w->isWindow(); w = w->parentWidget())
        if (auto* stiva = qobject_cast<QStackedWidget*>(w->parentWidget()))
            stiva->setCurrentWidget(w);
}

inline void Activa(QWidget* fereastra)
{
    fereastra->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(fereastra));
}

// Brings the focus into `camp` the given way; false when that way does not
// lead to it in this window (Enter from a button before it).
inline bool Intra(Intrare cum, QWidget* camp)
{
    ArataPagina(camp);
    switch (cum) {
    case Intrare::Click: {
        // Right of the middle: on the year of a date, where a typed date must still be whole.
        QWidget* tinta = camp;
        if (qobject_cast<QDateTimeEdit*>(camp))
            tinta = camp->findChild<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly);
        QTest::mouseClick(tinta, Qt::LeftButton, {}, QPoint(tinta->width() * 3 / 4, tinta->height() / 2));
        break;
    }
    case Intrare::Tab:
    case Intrare::Enter: {
        QWidget* inainte = CampulDinainte(camp);
        if (!inainte || (cum == Intrare::Enter && !EnterMutaMaiDeparte(inainte)))
            return false;
        inainte->setFocus(Qt::TabFocusReason);
        QTest::qWait(5);
        QTest::keyClick(inainte, cum == Intrare::Tab ? Qt::Key_Tab : Qt::Key_Return);
        break;
    }
    case Intrare::MesajInchis: {
        camp->setFocus();
        QTest::qWait(5);
        QDialog mesaj(camp->window());
        QTimer::singleShot(20, &mesaj, &QDialog::accept);
        mesaj.exec();
        // The window is active again, as the window system makes it.
        Activa(camp->window());
        break;
    }
    }
    QTest::qWait(20);
    return true;
}

// Types the text into the widget that has the focus.
inline void Tasteaza(const QString& text)
{
    for (const QChar c : text) {
        QWidget* focus = QApplication::focusWidget();
        EXPECT_TRUE(focus);
        if (!focus)
            return;
        // A character with no key of its own on the keyboard (a typographic
        // minus, digits of other scripts) comes as its text, as an input method sends it.
        if (c.unicode() < 128)
            QTest::keyClick(focus, c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, focus, Qt::Key_unknown, QString(c), Qt::NoModifier);
        QTest::qWait(5);
    }
}

// An access key presses its button with a short animation, the button held
// down meanwhile: true once no button of the window is down any more, so
// that the click (if any) has run.
inline bool ApasareTerminata(QWidget* fereastra)
{
    return QTest::qWaitFor(
        [fereastra] {
            const QList<QAbstractButton*> butoane = fereastra->findChildren<QAbstractButton*>();
            return std::none_of(butoane.begin(), butoane.end(), [](QAbstractButton* b) { return b->isDown(); });
        },
        30000);
}

inline void Apasa(Qt::Key tasta)
{
    if (QWidget* focus = QApplication::focusWidget())
        QTest::keyClick(focus, tasta);
    QTest::qWait(5);
}

} // namespace kestrova::test
