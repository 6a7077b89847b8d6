#pragma once
// What of a window is out of the clerk's sight on its screen: its frame
// outside the screen's free area, a button cut off by the window or by the
// panel that holds it.

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QRect>
#include <QScreen>
#include <QStringList>
#include <QWidget>

namespace kestrova::test {

// A widget inside a part that scrolls is brought into sight by scrolling.
inline bool InParteDerulanta(const QWidget* w, const QWidget* fereastra)
{
    for (const QWidget* p = w->parentWidget(); p && p != fereastra; p = p->parentWidget())
        if (const auto* d = qobject_cast<const QAbstractScrollArea*>(p->parentWidget()); d && d->viewport() == p)
            return true;
    return false;
}

inline QString TextLoc(const QRect& r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// The part of a widget its window shows (in the window's coordinates): its
// rectangle cut by each panel that holds it, up to a part that scrolls
// (scrolled, the part shows it whole).
inline QRect PartiArata(const QWidget* w)
{
    const QWidget* f = w->window();
    QRect r(w->mapTo(f, QPoint(0, 0)), w->size());
    for (const QWidget* p = w->parentWidget(); p && r.isValid(); p = p->parentWidget()) {
        if (const auto* d = qobject_cast<const QAbstractScrollArea*>(p->parentWidget()); d && d->viewport() == p)
            break;
        r &= QRect(p->mapTo(f, QPoint(0, 0)), p->size());
        if (p == f)
            break;
    }
    return r;
}

// What of a window is out of sight: its frame outside the screen's free
// area, a button not whole inside the window and the panels that hold it.
inline QStringList Afara(QWidget& f)
{
    QStringList afara;
    const QRect ecran = f.screen()->availableGeometry();
    if (!ecran.contains(f.frameGeometry()))
        afara << QStringLiteral("frame ") + TextLoc(f.frameGeometry()) + QStringLiteral(" on ") + TextLoc(ecran);
    for (QAbstractButton* b : f.findChildren<QAbstractButton*>()) {
        if (!b->isVisible() || b->window() != &f || InParteDerulanta(b, &f))
            continue;
        const QRect loc(b->mapTo(&f, QPoint(0, 0)), b->size());
        if (PartiArata(b) != loc)
            afara << b->objectName() + QStringLiteral(" \"") + b->text() + QStringLiteral("\" at ") + TextLoc(loc);
    }
    return afara;
}

} // namespace kestrova::test
