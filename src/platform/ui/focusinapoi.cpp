#include "platform/ui/focusinapoi.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace kestrova {

namespace {

const char* const ProprietateDeschizator = "kestrovaDeschizator";

// A window of the program's: not a list, menu, tip or splash over it.
bool EsteFereastra(const QWidget* w)
{
    if (!w || !w->isWindow())
        return false;
    const Qt::WindowType tip = w->windowType();
    return tip == Qt::Window || tip == Qt::Dialog || tip == Qt::Sheet || tip == Qt::Tool;
}

class FocusInapoi : public QObject {
public:
    explicit FocusInapoi(QObject* parent) : QObject(parent) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Show && event->type() != QEvent::Hide)
            return false;
        auto* w = qobject_cast<QWidget*>(watched);
        if (!EsteFereastra(w) || event->spontaneous())
            return false;
        if (event->type() == QEvent::Show) {
            ++m_aratate;
            // The clerk works by keys: the field that has the focus is drawn
            // so from the opening on, not only after the first Tab.
            w->setAttribute(Qt::WA_KeyboardFocusChange);
            QWidget* activa = QApplication::activeWindow();
            if (activa && activa != w && EsteFereastra(activa))
                w->setProperty(ProprietateDeschizator, QVariant::fromValue(QPointer<QObject>(activa)));
            return false;
        }
        // Hidden: when the keys were in it (or in no window, as after a
        // question answered just before it closed), they go to its opener
        // once the window system is done with the closing.
        // (A window already hidden, a question just answered, has them no more.)
        QWidget* activa = QApplication::activeWindow();
        if (activa && activa != w && activa->isVisible() && !w->isAncestorOf(activa))
            return false;
        QPointer<QWidget> deschizator(Deschizator(w));
        if (!deschizator)
            return false;
        QTimer::singleShot(0, deschizator, [this, deschizator, aratate = m_aratate] {
            QWidget* d = deschizator.data();
            // A window shown since (the next one the opener opens) has the keys.
            if (!d || !d->isVisible() || aratate != m_aratate)
                return;
            QWidget* activa = QApplication::activeWindow();
            if (activa && activa != d && activa->isVisible())
                return; // another window took the keys meanwhile
            // A modal window still open keeps them.
            if (QWidget* modala = QApplication::activeModalWidget(); modala && modala != d)
                return;
            d->activateWindow();
            d->raise();
        });
        return false;
    }

private:
    quint64 m_aratate = 0; // windows shown so far
};

} // namespace

QWidget* Deschizator(const QWidget* fereastra)
{
    const QWidget* w = fereastra;
    for (int pas = 0; w && pas < 32; ++pas) {
        QWidget* d = qobject_cast<QWidget*>(w->property(ProprietateDeschizator).value<QPointer<QObject>>().data());
        if (!d && w->parentWidget())
            d = w->parentWidget()->window();
        if (d && d != fereastra && d->isVisible())
            return d;
        w = d;
    }
    return nullptr;
}

void InstaleazaFocusInapoi()
{
    static QPointer<QObject> instalat;
    if (instalat || !qApp)
        return;
    instalat = new FocusInapoi(qApp);
    qApp->installEventFilter(instalat);
}

} // namespace kestrova
