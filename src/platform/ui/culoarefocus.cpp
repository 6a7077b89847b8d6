/*
 * Colours a field's background light cyan while it has the keyboard focus and white once it loses
 * it. Both entry points work through event filters: one watches a single widget, the other a whole
 * window, including widgets added later. The filters are children of the widget they serve, so Qt
 * deletes them with it, and they let the events go on to their target.
 */
#include "platform/ui/culoarefocus.h"

#include <QAbstractItemView>
#include <QChildEvent>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QObject>
#include <QPalette>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>

namespace kestrova {

namespace {

void seteazaFundal(QWidget* w, bool focus)
{
    QPalette p = w->palette();
    // Losing the focus sets plain white; a colour the widget had before is not restored.
    const QColor culoare = focus ? QColor(192, 255, 255) : QColor(Qt::white);
    p.setColor(QPalette::Base, culoare);
    p.setColor(QPalette::Button, culoare);
    w->setPalette(p);
    // An editable combo's inner editor gets the palette here, since colorat() turns it down.
    if (auto* cb = qobject_cast<QComboBox*>(w); cb && cb->lineEdit())
        cb->lineEdit()->setPalette(p);
}

bool esteFocus(QEvent* event, bool& focus)
{
    if (event->type() != QEvent::FocusIn && event->type() != QEvent::FocusOut)
        return false;
    focus = event->type() == QEvent::FocusIn;
    return true;
}

// One field.
class FiltruCamp : public QObject {
public:
    explicit FiltruCamp(QObject* parent) : QObject(parent) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        bool focus = false;
        if (esteFocus(event, focus))
            seteazaFundal(static_cast<QWidget*>(watched), focus);
        return QObject::eventFilter(watched, event);
    }
};

// A whole window, following the widgets added to it.
class FiltruFereastra : public QObject {
public:
    explicit FiltruFereastra(QWidget* fereastra) : QObject(fereastra) { install(fereastra); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        bool focus = false;
        if (event->type() == QEvent::ChildAdded) {
            QObject* child = static_cast<QChildEvent*>(event)->child();
            // A child just added may still be under construction, its class not yet known to
            // qobject_cast. So any widget gets the filter, and colorat() decides when a focus
            // event comes.
            if (child && child->isWidgetType())
                install(child);
        } else if (esteFocus(event, focus) && colorat(watched)) {
            seteazaFundal(static_cast<QWidget*>(watched), focus);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    static bool colorat(QObject* o)
    {
        if (qobject_cast<QLineEdit*>(o))
            return !qobject_cast<QComboBox*>(o->parent()); // a combo's editor follows its combo
        // A box of several lines too: read-only, it shows no cursor, so
        // its colour is all that shows the focus.
        return qobject_cast<QComboBox*>(o) || qobject_cast<QAbstractItemView*>(o) || qobject_cast<QPlainTextEdit*>(o)
            || qobject_cast<QTextEdit*>(o);
    }
    void install(QObject* object)
    {
        // Qt keeps one entry per filter object, so installing again on the same widget does not
        // double the calls.
        object->installEventFilter(this);
        for (QObject* child : object->children())
            if (child->isWidgetType())
                install(child);
    }
};

} // namespace

void CuloareFocus(QWidget* camp)
{
    camp->installEventFilter(new FiltruCamp(camp));
}

void CuloareFocusFereastra(QWidget* fereastra)
{
    new FiltruFereastra(fereastra);
}

} // namespace kestrova
