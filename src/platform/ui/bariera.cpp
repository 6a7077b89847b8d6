#include "platform/ui/bariera.h"
#include "platform/ui/valoaretinuta.h"

#include <QAbstractButton>
#include <QLabel>
#include <QAction>
#include <QCursor>
#include <QPushButton>
#include <QShortcut>
#include <QToolButton>
#include <QScreen>
#include <QToolTip>
#include <algorithm>
#include <limits>

namespace kestrova {

namespace {

const char* const ProprietateTrece = "treceBariera";

bool inWidget(const QWidget* w, const QWidget* tinta)
{
    for (; w; w = w->parentWidget())
        if (w == tinta)
            return true;
    return false;
}

bool trece(const QWidget* w)
{
    for (; w && !w->isWindow(); w = w->parentWidget())
        if (w->property(ProprietateTrece).toBool())
            return true;
    return false;
}

QRect global(const QWidget* w)
{
    return QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
}

// The tip's own window, while it shows.
QWidget* fereastraSfat()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->inherits("QTipLabel") && w->isVisible())
            return w;
    return nullptr;
}

QString textEticheta(const QLabel* l)
{
    QString t = l->text();
    t.remove(u'&');
    t = t.trimmed();
    while (t.endsWith(u':') || t.endsWith(u'*'))
        t.chop(1);
    return t.trimmed();
}

} // namespace

bool Bariera::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type t = event->type();
    if (t != QEvent::MouseButtonPress && t != QEvent::MouseButtonDblClick && t != QEvent::MouseButtonRelease
        && t != QEvent::Wheel)
        return false;
    auto* w = qobject_cast<QWidget*>(watched);
    // The field, its text line and arrow, and the windows it opens (its calendar).
    if (!w || !m_camp || w->window() != m_camp->window() || inWidget(w, m_camp) || trece(w))
        return false;
    // The wheel over another field would change its value (a combo's choice): refused, with the tip.
    if (t == QEvent::Wheel)
        m_refuza(false, nullptr);
    else
        m_refuza(t != QEvent::MouseButtonRelease, w);
    return true;
}

void TreceBariera(QWidget* buton)
{
    buton->setProperty(ProprietateTrece, true);
}

void ArataSfatCamp(QWidget* camp, const QString& text)
{
    // A tip shown or moved under the mouse pointer is hidden at once: the
    // widget under the pointer is left for the tip (the pointer rests where
    // the clerk last clicked, another field, while the keys brought her
    // here). No place of the tip holds the pointer, its first one neither:
    // a tip shown at the pointer stands beside it.
    const QPoint mouse = QCursor::pos();
    QToolTip::showText(mouse, text, camp);
    QWidget* sfat = fereastraSfat();
    if (!sfat)
        return;
    // What the clerk must still read or press: the window's buttons and the
    // texts above the field (a prompt's question).
    QList<QRect> butoane;
    for (const QAbstractButton* b : camp->window()->findChildren<QAbstractButton*>())
        if (b->isVisible())
            butoane << global(b);
    for (const QLabel* l : camp->window()->findChildren<QLabel*>())
        if (l->isVisible() && !l->text().trimmed().isEmpty() && global(l).bottom() < global(camp).top())
            butoane << global(l);
    const auto acopera = [&](const QRect& r) {
        return r.contains(mouse)
               || std::any_of(butoane.begin(), butoane.end(), [&](const QRect& b) { return b.intersects(r); });
    };
    const QRect c = global(camp);
    const QSize s = sfat->size();
    // Each place moved inside the screen, so the tip is read whole (a field
    // near the screen's edge would send it past the edge).
    const QScreen* ecran = camp->screen();
    const QRect liber = ecran ? ecran->availableGeometry() : QRect();
    const auto inEcran = [&](QPoint p) {
        if (liber.isEmpty())
            return p;
        p.setX(std::clamp(p.x(), liber.left(), std::max(liber.left(), liber.right() + 1 - s.width())));
        p.setY(std::clamp(p.y(), liber.top(), std::max(liber.top(), liber.bottom() + 1 - s.height())));
        return p;
    };
    // Under the field (as far below it as a tip below the pointer), above
    // it, right of it, left of it, under its window, above it; none over
    // the field itself.
    const QRect f = camp->window()->frameGeometry();
    const QPoint sub(c.left() + 2, c.bottom() + 1 + 16);
    const QPoint locuri[] = {sub,
                             QPoint(c.left(), c.top() - s.height()),
                             QPoint(c.right() + 1, c.top()),
                             QPoint(c.left() - s.width(), c.top()),
                             QPoint(c.left(), f.bottom() + 1),
                             QPoint(c.left(), f.top() - s.height())};
    for (const QPoint& loc : locuri) {
        const QPoint p = inEcran(loc);
        if (!acopera(QRect(p, s)) && !QRect(p, s).intersects(c)) {
            if (p != sfat->pos())
                sfat->move(p);
            return;
        }
    }
    // Nowhere free: under the field, or where the pointer is not.
    QPoint p = inEcran(sub);
    if (QRect(p, s).contains(mouse))
        p = sfat->pos();
    if (p != sfat->pos())
        sfat->move(p);
}

QString NumeCamp(const QWidget* camp)
{
    // A field whose label names more than it (a cell of a table of fields,
    // a grid's cell by its row) carries its own name.
    if (!camp->accessibleName().isEmpty())
        return camp->accessibleName();
    const QWidget* fereastra = camp->window();
    const QList<QLabel*> etichete = fereastra->findChildren<QLabel*>();
    for (const QLabel* l : etichete)
        if (l->buddy() == camp && !textEticheta(l).isEmpty())
            return textEticheta(l);
    // The closest label on the field's row to its left, else just above it.
    const QRect c = global(camp);
    const QLabel* ales = nullptr;
    int distanta = std::numeric_limits<int>::max();
    for (const QLabel* l : etichete) {
        if (!l->isVisible() || textEticheta(l).isEmpty() || l->text().contains(u'\n'))
            continue;
        const QRect r = global(l);
        int d = std::numeric_limits<int>::max();
        if (r.right() <= c.left() + 2 && r.center().y() >= c.top() && r.center().y() <= c.bottom())
            d = c.left() - r.right();
        else if (r.bottom() <= c.top() + 2 && r.left() <= c.center().x() && r.right() >= c.left())
            d = 4 * (c.top() - r.bottom()) + 1; // a label above is taken only when none stands beside
        if (d >= 0 && d < distanta && d < 400) {
            distanta = d;
            ales = l;
        }
    }
    return ales ? textEticheta(ales) : QString();
}

bool EsteButon(const QWidget* w)
{
    for (; w && !w->isWindow(); w = w->parentWidget())
        if (qobject_cast<const QPushButton*>(w) || qobject_cast<const QToolButton*>(w))
            return true;
    return false;
}

bool ApasaButon(const QWidget* camp, const QKeyEvent* key)
{
    if (!camp || key->key() == Qt::Key_Alt || key->key() == 0 || key->key() == Qt::Key_unknown)
        return false;
    const QKeySequence tasta(key->keyCombination());
    const QWidget* fereastra = camp->window();
    for (const QAbstractButton* b : fereastra->findChildren<QAbstractButton*>())
        if (b->window() == fereastra && b->isVisible() && b->isEnabled()
            && (QKeySequence::mnemonic(b->text()) == tasta || b->shortcut() == tasta))
            return true;
    for (const QShortcut* s : fereastra->findChildren<QShortcut*>())
        if (s->isEnabled() && s->keys().contains(tasta))
            return true;
    for (const QAction* a : fereastra->findChildren<QAction*>())
        if (a->isEnabled() && a->shortcuts().contains(tasta))
            return true;
    return false;
}

bool EsteButonOk(const QWidget* w)
{
    for (; w && !w->isWindow(); w = w->parentWidget())
        if (const auto* b = qobject_cast<const QPushButton*>(w))
            return b->isDefault();
    return false;
}

} // namespace kestrova
