#pragma once
// A window on a short screen (a laptop's 1366 × 768): it opens inside the
// screen's free area and stays inside it when parts of it appear; what does
// not fit scrolls.

#include <QScrollArea>
#include <QSize>

class QWidget;

namespace kestrova {

// The room a window's inside may take on its screen: the screen's area
// without the task bar, less the window's frame (a title bar and edges, or
// the real frame once the window manager has framed the window, when it is
// larger). The same whenever it is asked.
QSize LocPeEcran(const QWidget* fereastra);

// A window's size, kept to the room its screen leaves it.
QSize MarimePeEcran(const QWidget* fereastra, QSize dorita);

// Moves a shown window back inside its screen's free area where its frame
// stands out of it (it grew, or was placed too low).
void AduceInEcran(QWidget* fereastra);

// The parts of a window that scroll when the screen cannot hold them, the
// rows outside it (its header, its OK row) staying in sight. It asks for
// what the parts need, or for what the screen leaves beside the window's
// other rows when that is less; when parts appear it asks again, the window
// grows as far as the screen lets it, and the window is kept inside the
// screen. Put it in the window's top-level layout.
class PartiDerulante : public QScrollArea {
    Q_OBJECT
public:
    PartiDerulante(QWidget* parti, QWidget* parent);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    // The parts' sizes are counted again (lists widened to rows just loaded).
    void Recalculeaza();

protected:
    bool eventFilter(QObject* obiect, QEvent* e) override;

private:
    QSize potrivit(QSize nevoie) const;
    QWidget* m_fereastra = nullptr; // the window whose showing and resizes are watched
    bool m_aratata = false;         // the window was shown once
    mutable QSize m_loc;            // the room the parts' sizes were last counted in
};

} // namespace kestrova
