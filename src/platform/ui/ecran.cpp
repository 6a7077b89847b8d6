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

// The frame a window manager puts around a window (a title bar and edges)
// until the one it put is known.
QMargins CadruPresupus()
{
    return QMargins(Twips(75), Twips(525), Twips(75), Twips(75));
}

// The frame around a shown window. What the platform tells of it is true
// only once the window manager has framed the window and taken its last
// size: before that it may be no frame at all, the whole screen (the window
// still a child of the root) or edges below zero (the frame still at the
// window's former size), so that a window fitted at one moment or another
// would get a room as large as the screen, or larger. The frame told is
// taken only when each edge is between none and an eighth of the screen,
// and no edge counts less than the assumed one: the room never depends on
// when it is counted.
QMargins Cadru(const QWidget* w)
{
    const QMargins presupus = CadruPresupus();
    if (!w->isVisible())
        return presupus;
    const QRect f = w->frameGeometry();
    const QRect g = w->geometry();
    const QMargins m(g.left() - f.left(), g.top() - f.top(), f.right() - g.right(), f.bottom() - g.bottom());
    const QRect loc = LocLiber(w);
    const int latMax = loc.width() / 8;
    const int inaltMax = loc.height() / 8;
    if (m.left() < 0 || m.right() < 0 || m.top() < 0 || m.bottom() < 0 || m.left() > latMax || m.right() > latMax
        || m.top() > inaltMax || m.bottom() > inaltMax)
        return presupus;
    return QMargins(std::max(m.left(), presupus.left()), std::max(m.top(), presupus.top()),
                    std::max(m.right(), presupus.right()), std::max(m.bottom(), presupus.bottom()));
}

QSize Latimi(const QMargins& m)
{
    return QSize(m.left() + m.right(), m.top() + m.bottom());
}

} // namespace

QSize LocPeEcran(const QWidget* fereastra)
{
    const QWidget* w = fereastra->window();
    const QRect loc = LocLiber(w);
    if (loc.isEmpty())
        return QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    return (loc.size() - Latimi(Cadru(w))).expandedTo(QSize(0, 0));
}

QSize MarimePeEcran(const QWidget* fereastra, QSize dorita)
{
    return dorita.boundedTo(LocPeEcran(fereastra));
}

void AduceInEcran(QWidget* fereastra)
{
    QWidget* w = fereastra->window();
    const QRect loc = LocLiber(w);
    const QMargins margini = Cadru(w);
    const QRect cadru = w->geometry().marginsAdded(margini);
    if (loc.isEmpty() || loc.contains(cadru))
        return;
    QPoint p = cadru.topLeft();
    p.setX(std::max(loc.left(), std::min(p.x(), loc.right() + 1 - cadru.width())));
    p.setY(std::max(loc.top(), std::min(p.y(), loc.bottom() + 1 - cadru.height())));
    // The frame counted here goes to p: move() places a shown window by the
    // frame Qt knows now, which may not be the one counted (none yet).
    const QPoint cadruQt = w->geometry().topLeft() - w->frameGeometry().topLeft();
    w->move(p + QPoint(margini.left(), margini.top()) - cadruQt);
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
    m_loc = loc;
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
    } else if (obiect == m_fereastra && (e->type() == QEvent::Resize || e->type() == QEvent::Move)
               && m_fereastra->isVisible()) {
        // Once the window has taken its new size, it is kept inside the
        // screen. A frame other than the one its room was counted with (the
        // window manager framed it meanwhile, as a move tells) gives the
        // parts their room again, and the window no more than it.
        const bool redimensionata = e->type() == QEvent::Resize;
        QMetaObject::invokeMethod(
            this,
            [this, redimensionata] {
                if (LocPeEcran(this) != m_loc) {
                    updateGeometry();
                    if (QLayout* l = m_fereastra->layout())
                        l->activate();
                    const QSize marime = MarimePeEcran(m_fereastra, m_fereastra->size());
                    if (marime != m_fereastra->size())
                        m_fereastra->resize(marime);
                }
                if (redimensionata)
                    AduceInEcran(m_fereastra);
            },
            Qt::QueuedConnection);
    }
    return QScrollArea::eventFilter(obiect, e);
}

} // namespace kestrova
