#pragma once
// The part of a recorded text its letters really cover, from the face the
// canvas draws and its metrics (the same reference size the canvas uses).

#include "platform/canvas/recordingcanvas.h"

#include <QFont>
#include <QList>
#include <QFontMetricsF>
#include <QRectF>

namespace kestrova::test {

inline QRectF LitereText(const OperatieCanvas& op)
{
    QFont f(PageCanvas::FataEfectiva(op.stare.FontName));
    f.setPixelSize(1000);
    f.setBold(op.stare.FontBold);
    f.setItalic(op.stare.FontItalic);
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setKerning(false);
    const QFontMetricsF m(f);
    const double k = op.stare.FontSize * 25.4 / 72.0 / 1000.0;
    const QRectF r = m.tightBoundingRect(op.text);
    return {op.x1 + r.left() * k, op.y1 + (m.ascent() + r.top()) * k, r.width() * k, r.height() * k};
}

// The ink of each character of a recorded text, left to right (blanks have
// none and are left out): where a line passes under a short stretch of a
// long text, only the letters above it can touch it.
inline QList<QRectF> LitereCaractere(const OperatieCanvas& op)
{
    QFont f(PageCanvas::FataEfectiva(op.stare.FontName));
    f.setPixelSize(1000);
    f.setBold(op.stare.FontBold);
    f.setItalic(op.stare.FontItalic);
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setKerning(false);
    const QFontMetricsF m(f);
    const double k = op.stare.FontSize * 25.4 / 72.0 / 1000.0;
    QList<QRectF> rez;
    for (qsizetype i = 0; i < op.text.size(); ++i) {
        const QRectF r = m.tightBoundingRect(op.text.mid(i, 1));
        if (r.isEmpty())
            continue;
        const double x = op.x1 + m.horizontalAdvance(op.text.left(i)) * k;
        rez.append({x + r.left() * k, op.y1 + (m.ascent() + r.top()) * k, r.width() * k, r.height() * k});
    }
    return rez;
}

// The base line of a recorded text.
inline double LiniaDeBaza(const OperatieCanvas& op)
{
    QFont f(PageCanvas::FataEfectiva(op.stare.FontName));
    f.setPixelSize(1000);
    f.setBold(op.stare.FontBold);
    f.setItalic(op.stare.FontItalic);
    f.setHintingPreference(QFont::PreferNoHinting);
    return op.y1 + QFontMetricsF(f).ascent() * op.stare.FontSize * 25.4 / 72.0 / 1000.0;
}

} // namespace kestrova::test
