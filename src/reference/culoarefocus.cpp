/*
 * Colours the background of the field that has the focus, through one event filter for a whole
 * window. attach makes the filter a child of the window, which therefore owns it, and install puts
 * it on the window and on the widgets below it, level by level. The filter also sees widgets being
 * added and installs itself on them, so fields created later are covered too.
 */
#include "reference/culoarefocus.h"

#include <QAbstractItemView>
#include <QChildEvent>
#include <QComboBox>
#include <QLineEdit>
#include <QPalette>
#include <QWidget>

namespace kestrova {

namespace {

bool colorat(QObject* o)
{
    if (qobject_cast<QLineEdit*>(o))
        return !qobject_cast<QComboBox*>(o->parent());  // a combo's editor follows its combo
    return qobject_cast<QComboBox*>(o) || qobject_cast<QAbstractItemView*>(o);
}

void seteazaFundal(QWidget* w, const QColor& culoare)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Base, culoare);
    // Text fields and lists take their background from Base, while a combo that cannot be typed in
    // may take it from Button, so both are set.
    p.setColor(QPalette::Button, culoare);
    w->setPalette(p);
}

} // namespace

CuloareFocus::CuloareFocus(QWidget* window) : QObject(window) {}

void CuloareFocus::attach(QWidget* window)
{
    auto* c = new CuloareFocus(window);
    c->install(window);
}

void CuloareFocus::install(QObject* object)
{
    object->installEventFilter(this);
    for (QObject* child : object->children())
        if (child->isWidgetType())
            install(child);
}

bool CuloareFocus::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::ChildAdded: {
        // A child announced here may still be under construction, so only isWidgetType is asked
        // now; colorat tests its class later, when the focus moves.
        QObject* child = static_cast<QChildEvent*>(event)->child();
        if (child && child->isWidgetType())
            install(child);
        break;
    }
    case QEvent::FocusIn:
        if (colorat(watched))
            seteazaFundal(static_cast<QWidget*>(watched), QColor(192, 255, 255));
        break;
    case QEvent::FocusOut:
        if (colorat(watched))
            seteazaFundal(static_cast<QWidget*>(watched), Qt::white);
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace kestrova
