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

// The window active, as the window system makes it when the clerk comes to
// it (a window just shown becomes active only once the system says so; on a
// busy machine that can take a while).
inline bool Activa(QWidget* fereastra)
{
    if (QApplication::activeWindow() == fereastra->window())
        return true;
    fereastra->activateWindow();
    const bool activa = QTest::qWaitForWindowActive(fereastra, 30000);
    EXPECT_TRUE(activa) << "the window never became active";
    return activa;
}

// The field focused in its active window, as it is when the clerk's keys
// reach it: without the window active a field gets no focus, and what its
// focus arms (select all, a box held until its text is mended) is not armed.
// False, with a failure, when the focus does not come.
inline bool Focalizeaza(QWidget* camp, Qt::FocusReason motiv = Qt::OtherFocusReason)
{
    if (!Activa(camp->window()))
        return false;
    camp->setFocus(motiv);
    const bool focalizat = QTest::qWaitFor([camp] { return camp->hasFocus(); }, 30000);
    EXPECT_TRUE(focalizat) << "no focus in " << camp->objectName().toStdString();
    return focalizat;
}

// A message over the window, read and closed by the clerk: it takes the
// focus from the window while it is the active window, and the window is
// active again once it has closed, as the window system makes it.
inline void MesajPeste(QWidget* fereastra)
{
    QDialog mesaj(fereastra);
    QTimer ceas;
    ceas.setInterval(5);
    QObject::connect(&ceas, &QTimer::timeout, &mesaj, [&mesaj] {
        if (mesaj.isActiveWindow())
            mesaj.accept();
    });
    ceas.start();
    // A message that never becomes active is closed all the same, and the test fails.
    QTimer::singleShot(30000, &mesaj, [&mesaj] {
        ADD_FAILURE() << "the message never became the active window";
        mesaj.reject();
    });
    mesaj.exec();
    Activa(fereastra);
}

// Brings the focus into `camp` the given way; false when that way does not
// lead to it in this window (Enter from a button before it).
inline bool Intra(Intrare cum, QWidget* camp)
{
    ArataPagina(camp);
    // The clerk's keys and clicks reach a window that is active.
    if (!Activa(camp->window()))
        return false;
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
        if (!Focalizeaza(inainte, Qt::TabFocusReason))
            return false;
        QTest::keyClick(inainte, cum == Intrare::Tab ? Qt::Key_Tab : Qt::Key_Return);
        break;
    }
    case Intrare::MesajInchis: {
        if (!Focalizeaza(camp))
            return false;
        MesajPeste(camp->window());
        break;
    }
    }
    // The focus arrives (a click's, a Tab's) as the window's events are
    // handled; then what the field's focus queued (select all) runs.
    // A field that never takes it is the test's own finding, reported by what it checks next.
    static_cast<void>(QTest::qWaitFor([camp] { return camp->hasFocus() || camp->isAncestorOf(QApplication::focusWidget()); }, 5000));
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
