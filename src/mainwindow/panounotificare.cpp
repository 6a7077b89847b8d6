/*
 * Shows a two-line notice in a framed coloured box and emits clicked() when the mouse is pressed
 * on it. Deseneaza() stores the lines and sizes the box for them, and paintEvent() draws them
 * later at the same offsets, so the offsets in the two methods must change together.
 */
#include "mainwindow/panounotificare.h"

#include "platform/ui/masuri.h"

#include <QPainter>
#include <algorithm>

namespace kestrova {

PanouNotificare::PanouNotificare(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("picNotific"));
    setFixedSize(Twips(3975), Twips(765));
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPointSizeF(8.25);
    f.setBold(true);
    setFont(f);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(255, 255, 225));
    p.setColor(QPalette::WindowText, QColor(0, 0, 128));
    setPalette(p);
}

void PanouNotificare::Deseneaza(const QString& linia1, const QString& linia2)
{
    m_linia1 = linia1;
    m_linia2 = linia2;
    // The design's size, or more when the font in use needs it for the whole text.
    const QFontMetrics fm(font());
    const int margine = Twips(150);
    setFixedSize(std::max({Twips(3975), margine + fm.horizontalAdvance(linia1) + margine,
                           Twips(1050) + fm.horizontalAdvance(linia2) + margine}),
                 std::max(Twips(765), Twips(400) + fm.height() + Twips(100)));
    // Asked for explicitly, since new lines that leave the size unchanged would not cause a
    // repaint.
    update();
}

void PanouNotificare::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setPen(palette().color(QPalette::WindowText));
    // A one-pixel outline reaches one pixel past its rectangle on the right and bottom, so it is
    // drawn one smaller to stay visible.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    // drawText takes the baseline, so the ascent turns a line's top into it.
    const int urcare = p.fontMetrics().ascent();
    p.drawText(Twips(150), Twips(150) + urcare, m_linia1);
    p.drawText(Twips(1050), Twips(400) + urcare, m_linia2);
}

void PanouNotificare::mousePressEvent(QMouseEvent*)
{
    emit clicked();
}

} // namespace kestrova
