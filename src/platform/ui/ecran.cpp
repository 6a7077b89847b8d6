#include "platform/ui/ecran.h"

#include "platform/ui/masuri.h"

#include <QBoxLayout>
#include <QEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QStyle>
#include <algorithm>

namespace kestrova {

namespace {

QRect LocLiber(const QWidget* fereastra)
{
    const QScreen* ecran = fereastra->window()->screen();
    if (!ecran)
        ecran = QGuiApplication::primaryScreen();
    return ecran ? ecran->availableGeometry() : QRect();
}

} // namespace

QSize LocPeEcran(const QWidget* fereastra)
{
    const QWidget* w = fereastra->window();
    const QRect loc = LocLiber(w);
    if (loc.isEmpty())
        return QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    // The title bar and the edges, until the window manager has framed the window.
    QSize cadru(Twips(150), Twips(600));
    if (w->isVisible() && w->frameGeometry() != w->geometry())
        cadru = w->frameGeometry().size() - w->geometry().size();
    return (loc.size() - cadru).expandedTo(QSize(0, 0));
}

QSize MarimePeEcran(const QWidget* fereastra, QSize dorita)
{
    return dorita.boundedTo(LocPeEcran(fereastra));
}

void AduceInEcran(QWidget* fereastra)
{
    QWidget* w = fereastra->window();
    const QRect loc = LocLiber(w);
    const QRect cadru = w->frameGeometry();
    if (loc.isEmpty() || loc.contains(cadru))
        return;
    QPoint p = cadru.topLeft();
    p.setX(std::max(loc.left(), std::min(p.x(), loc.right() + 1 - cadru.width())));
    p.setY(std::max(loc.top(), std::min(p.y(), loc.bottom() + 1 - cadru.height())));
    w->move(p); // a window's position is that of its frame
}

PartiDerulante::PartiDerulante(QWidget* parti, QWidget* parent) : QScrollArea(parent)
{
    setObjectName(QStringLiteral("scrParti"));
    setFrameShape(QFrame::NoFrame);
    setWidgetResizable(true);
    setFocusPolicy(Qt::NoFocus); // Tab goes to the fields, which it brings into sight
    setWidget(parti);
    parti->installEventFilter(this);
    if (parent) {
        m_fereastra = parent->window();
        m_fereastra->installEventFilter(this);
    }
}

QSize PartiDerulante::potrivit(QSize nevoie) const
{
    QSize loc = LocPeEcran(this);
    // What the window's other rows (header, OK row) and its margins take.
    if (const QLayout* l = window()->layout()) {
        const QMargins m = l->contentsMargins();
        loc -= QSize(m.left() + m.right(), m.top() + m.bottom());
        if (const auto* cutie = qobject_cast<const QBoxLayout*>(l)) {
            const bool vertical =
                cutie->direction() == QBoxLayout::TopToBottom || cutie->direction() == QBoxLayout::BottomToTop;
            int altele = 0;
            for (int i = 0; i < cutie->count(); ++i) {
                QLayoutItem* e = cutie->itemAt(i);
                if (e->widget() == this || e->isEmpty())
                    continue;
                const QSize h = e->sizeHint();
                altele += (vertical ? h.height() : h.width()) + std::max(0, cutie->spacing());
            }
            (vertical ? loc.rheight() : loc.rwidth()) -= altele;
        }
    }
    // A scroll bar takes its room beside the parts it scrolls.
    const int bara = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    if (nevoie.height() > loc.height())
        nevoie.rwidth() += bara;
    if (nevoie.width() > loc.width())
        nevoie.rheight() += bara;
    return nevoie.boundedTo(loc).expandedTo(QSize(3 * bara, 3 * bara));
}

QSize PartiDerulante::minimumSizeHint() const
{
    return widget() ? potrivit(widget()->minimumSizeHint()) : QScrollArea::minimumSizeHint();
}

QSize PartiDerulante::sizeHint() const
{
    return minimumSizeHint();
}

void PartiDerulante::Recalculeaza()
{
    if (QWidget* parti = widget()) {
        for (QWidget* w : parti->findChildren<QWidget*>())
            w->updateGeometry();
        if (parti->layout())
            parti->layout()->invalidate();
    }
    updateGeometry();
}

bool PartiDerulante::eventFilter(QObject* obiect, QEvent* e)
{
    if (obiect == widget() && e->type() == QEvent::LayoutRequest) {
        // Parts appeared or left: the window asks again, up to the screen's room.
        updateGeometry();
    } else if (obiect == m_fereastra && e->type() == QEvent::Show && !m_aratata) {
        // Shown at what its parts ask now, not at a size a passing state of
        // them (panels not hidden yet while the window was built) asked for.
        m_aratata = true;
        m_fereastra->adjustSize();
        // Once shown, the parts are polished and laid out as they show: the
        // window takes the size they ask for then.
        QMetaObject::invokeMethod(
            this,
            [this] {
                m_fereastra->adjustSize();
                AduceInEcran(m_fereastra);
            },
            Qt::QueuedConnection);
    } else if (obiect == m_fereastra && e->type() == QEvent::Resize && m_fereastra->isVisible()) {
        // Once the window has taken its new size, it is kept inside the screen.
        QMetaObject::invokeMethod(
            this, [this] { AduceInEcran(m_fereastra); }, Qt::QueuedConnection);
    }
    return QScrollArea::eventFilter(obiect, e);
}

} // namespace kestrova
