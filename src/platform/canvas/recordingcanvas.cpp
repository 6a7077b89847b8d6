/*
 * Turns the drawing calls into a list of operations that can be filtered by kind or read back as
 * texts. The public methods of PageCanvas reach the hooks here, and each hook passes its
 * coordinates to adauga, which appends one record. Operations stay in call order until the list is
 * emptied.
 */
#include "platform/canvas/recordingcanvas.h"

#include <QStringList>

namespace kestrova {

QList<OperatieCanvas> RecordingCanvas::operatii(OperatieCanvas::Tip tip) const
{
    QList<OperatieCanvas> rez;
    for (const OperatieCanvas& op : m_op)
        if (op.tip == tip)
            rez.append(op);
    return rez;
}

QStringList RecordingCanvas::texte() const
{
    QStringList rez;
    for (const OperatieCanvas& op : m_op)
        if (op.tip == OperatieCanvas::Tip::Text)
            rez.append(op.text);
    return rez;
}

void RecordingCanvas::adauga(OperatieCanvas::Tip tip, double x1, double y1, double x2, double y2, double raza,
                             const QString& text)
{
    OperatieCanvas op;
    op.tip = tip;
    op.x1 = x1;
    op.y1 = y1;
    op.x2 = x2;
    op.y2 = y2;
    op.raza = raza;
    op.text = text;
    // Copies just the drawing-state part of this canvas, before the calling method moves the
    // position.
    op.stare = *this;
    m_op.append(std::move(op));
}

void RecordingCanvas::faCls()
{
    adauga(OperatieCanvas::Tip::Cls, 0, 0, 0, 0);
}

void RecordingCanvas::faLinie(double x1, double y1, double x2, double y2, bool box)
{
    adauga(box ? OperatieCanvas::Tip::Dreptunghi : OperatieCanvas::Tip::Linie, x1, y1, x2, y2);
}

void RecordingCanvas::faCerc(double cx, double cy, double raza)
{
    adauga(OperatieCanvas::Tip::Cerc, cx, cy, cx, cy, raza);
}

void RecordingCanvas::faImagine(const QImage&, double x, double y, double w, double h)
{
    // The size becomes a far corner: x 10 and w 30 are kept as x1 10 and x2 40. The pixels are not
    // kept.
    adauga(OperatieCanvas::Tip::Imagine, x, y, x + w, y + h);
}

void RecordingCanvas::faText(const QString& text)
{
    adauga(OperatieCanvas::Tip::Text, CurrentX, CurrentY, CurrentX + TextWidth(text), CurrentY + TextHeight(), 0, text);
}

} // namespace kestrova
