#pragma once
// The mouse barrier of a field that keeps the focus until its value is whole.

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>
#include <functional>

namespace kestrova {

// While a field holds an unfinished value (a date partly typed, a number
// field holding what is not a number), a press of the mouse anywhere else in
// the field's window is refused: the clerk finishes the value, corrects it,
// or drops it (Esc) before doing anything else.
class Bariera : public QObject {
public:
    // `refuza` is told of each refused press (true) and of its release (false).
    Bariera(QObject* parent, QWidget* camp, std::function<void(bool)> refuza)
        : QObject(parent), m_camp(camp), m_refuza(std::move(refuza))
    {
    }

    void activa(bool da)
    {
        if (da == m_activa)
            return;
        m_activa = da;
        if (da)
            qApp->installEventFilter(this);
        else
            qApp->removeEventFilter(this);
    }

    ~Bariera() override { activa(false); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type t = event->type();
        if (t != QEvent::MouseButtonPress && t != QEvent::MouseButtonDblClick && t != QEvent::MouseButtonRelease)
            return false;
        auto* w = qobject_cast<QWidget*>(watched);
        if (!w || !m_camp || w->window() != m_camp->window() || inCamp(w))
            return false;
        m_refuza(t != QEvent::MouseButtonRelease);
        return true;
    }

private:
    // The field, its text line and arrow, and the windows it opens (its calendar).
    bool inCamp(const QWidget* w) const
    {
        for (; w; w = w->parentWidget())
            if (w == m_camp)
                return true;
        return false;
    }

    QPointer<QWidget> m_camp;
    std::function<void(bool)> m_refuza;
    bool m_activa = false;
};

} // namespace kestrova
