#pragma once
// A canvas that draws nothing and keeps every operation with its millimetres
// and the drawing state in force, for the tests of the page routines.

#include "platform/canvas/pagecanvas.h"

#include <QList>

namespace kestrova {

struct OperatieCanvas {
    enum class Tip { Cls, Linie, Dreptunghi, Cerc, Imagine, Text };
    Tip tip = Tip::Linie;
    // Linie: from (x1, y1) to (x2, y2); Dreptunghi: the two corners;
    // Cerc: the centre (x1, y1) and the radius; Imagine: the corner and
    // (x2, y2) the far corner; Text: its top-left corner and (x2, y2) the
    // far corner of its box (TextWidth, TextHeight).
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    double raza = 0;
    QString text;
    StareCanvas stare; // the state in force when the operation was made
};

class RecordingCanvas : public PageCanvas {
public:
    explicit RecordingCanvas(bool previzualizare = true) : m_preview(previzualizare) {}
    bool isPreview() const override { return m_preview; }

    const QList<OperatieCanvas>& operatii() const { return m_op; }
    QList<OperatieCanvas> operatii(OperatieCanvas::Tip tip) const;
    // The texts written, in order.
    QStringList texte() const;
    void goleste() { m_op.clear(); }

protected:
    void faCls() override;
    void faLinie(double x1, double y1, double x2, double y2, bool box) override;
    void faCerc(double cx, double cy, double raza) override;
    void faImagine(const QImage& imagine, double x, double y, double w, double h) override;
    void faText(const QString& text) override;

private:
    void adauga(OperatieCanvas::Tip tip, double x1, double y1, double x2, double y2, double raza = 0,
                const QString& text = {});
    bool m_preview;
    QList<OperatieCanvas> m_op;
};

} // namespace kestrova
