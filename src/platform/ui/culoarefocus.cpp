#include "platform/ui/culoarefocus.h"

#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QObject>
#include <QPalette>
#include <QWidget>

namespace kestrova {

namespace {

class FiltruCuloare : public QObject {
public:
    explicit FiltruCuloare(QObject* parent) : QObject(parent) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
            auto* w = static_cast<QWidget*>(watched);
            QPalette p = w->palette();
            p.setColor(QPalette::Base, event->type() == QEvent::FocusIn ? QColor(192, 255, 255) : QColor(Qt::white));
            w->setPalette(p);
            if (auto* cb = qobject_cast<QComboBox*>(w); cb && cb->lineEdit())
                cb->lineEdit()->setPalette(p);
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

void CuloareFocus(QWidget* camp)
{
    camp->installEventFilter(new FiltruCuloare(camp));
}

} // namespace kestrova
