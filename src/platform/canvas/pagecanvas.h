#pragma once
// A page canvas in millimetres from the top-left corner (on paper: of the
// printable area), with the retained drawing state of a picture box: the
// font, the pen, the current position. A page routine draws one page on any
// canvas: the preview image, the printer (or a PDF file), or a recording
// kept for the tests.
//
//       t.FontName = QStringLiteral("Times New Roman"); t.FontSize = 10; t.FontBold = true;
//       t.CurrentX = 25; t.CurrentY = 30; t.Print(QStringLiteral("Nr dosar"));
//       t.DrawStyle = 2; t.Line(75, 40, 120, 40); t.DrawStyle = 0;
//
// Text is placed by its top-left corner and is never wrapped or clipped.
// Fonts are in points, pen widths in device units (pixels on the preview,
// dots on paper); lines are cosmetic. Text metrics are unhinted and the
// same on every target, so `TextWidth` does not depend on where the page goes.

#include <QColor>
#include <QImage>
#include <QString>
#include <functional>
#include <memory>

class QPainter;
class QPrinter;

namespace kestrova {

// The drawing state a canvas keeps from one operation to the next.
struct StareCanvas {
    double CurrentX = 0;
    double CurrentY = 0;
    QString FontName = QStringLiteral("Times New Roman");
    double FontSize = 10;
    bool FontBold = false;
    bool FontItalic = false;
    bool FontUnderline = false;
    int DrawWidth = 1;   // device units
    int DrawStyle = 0;   // 0 solid, 2 dotted
    QColor ForeColor = Qt::black;

    friend bool operator==(const StareCanvas&, const StareCanvas&) = default;
};

class PageCanvas : public StareCanvas {
public:
    virtual ~PageCanvas() = default;

    // The preview picture (cleared by the page routines) or paper.
    virtual bool isPreview() const = 0;

    // Clears the page (the preview) and puts the current position at the corner.
    void Cls();
    // A segment, or with `box` the outline of the rectangle with these corners.
    void Line(double x1, double y1, double x2, double y2, bool box = false);
    void Circle(double cx, double cy, double raza);
    // The picture stretched to w × h mm with its top-left corner at (x, y).
    void PaintPicture(const QImage& imagine, double x, double y, double w, double h);
    // Writes the text at (CurrentX, CurrentY); then, as a picture box does,
    // the position moves to the start of the next line (CurrentX 0,
    // CurrentY one line lower).
    void Print(const QString& text);

    // Width and height of a text in the current font, in mm.
    double TextWidth(const QString& text) const;
    double TextHeight() const;

    // Back to the state of a fresh canvas (Times New Roman 10, plain, black,
    // width 1, solid, position at the corner); draws nothing.
    void ResetStare() { static_cast<StareCanvas&>(*this) = StareCanvas(); }

    // The face drawn for a face name: the name itself when it is installed,
    // otherwise its metric-compatible substitute ("Times New Roman":
    // Liberation Serif; "Arial", "MS Sans Serif": Liberation Sans;
    // "Monotype Corsiva": Z003).
    static QString FataEfectiva(const QString& numeFont);
    // The test of an installed face used by FataEfectiva (by default the
    // font database's families; an empty function restores it); the
    // program installs its own.
    static void SetTestFont(std::function<bool(const QString&)> test);

protected:
    virtual void faCls() = 0;
    virtual void faLinie(double x1, double y1, double x2, double y2, bool box) = 0;
    virtual void faCerc(double cx, double cy, double raza) = 0;
    virtual void faImagine(const QImage& imagine, double x, double y, double w, double h) = 0;
    virtual void faText(const QString& text) = 0;
};

// A canvas over a QPainter: device units per mm, an origin in device units.
class CanvasPictor : public PageCanvas {
public:
    CanvasPictor(QPainter* pictor, double unitatiPeMm) : m_p(pictor), m_k(unitatiPeMm) {}
    double unitatiPeMm() const { return m_k; }

protected:
    void faLinie(double x1, double y1, double x2, double y2, bool box) override;
    void faCerc(double cx, double cy, double raza) override;
    void faImagine(const QImage& imagine, double x, double y, double w, double h) override;
    void faText(const QString& text) override;
    void setPictor(QPainter* p) { m_p = p; }
    QPainter* pictor() const { return m_p; }

private:
    void aplicaCreion();
    QPainter* m_p;
    double m_k;
};

// The preview: an A4 portrait image at screen resolution (96 dpi: 794 ×
// 1123 pixels), kept until it is cleared. The window shows it as picPrint.
class CanvasPrevizualizare : public CanvasPictor {
public:
    explicit CanvasPrevizualizare(double dpi = 96);
    ~CanvasPrevizualizare() override;
    bool isPreview() const override { return true; }
    const QImage& imagine() const { return m_imagine; }

protected:
    void faCls() override;

private:
    QImage m_imagine;
    std::unique_ptr<QPainter> m_pictor;
};

// Paper: a printer (or a PDF file) set to A4 portrait at 600 dpi, so the
// widths 7 and 3 are 0.30 and 0.13 mm. The job starts with the canvas;
// NewPage starts a new sheet, EndDoc ends the job (also the destructor).
class CanvasImprimanta : public CanvasPictor {
public:
    explicit CanvasImprimanta(QPrinter& imprimanta);
    ~CanvasImprimanta() override;
    bool isPreview() const override { return false; }
    // False when the printer could not start the job.
    bool activ() const;
    void NewPage();
    // False when the printer reports the job's end failed.
    bool EndDoc();

    // Sets a printer to A4 portrait, 600 dpi, one copy, colour off.
    static void PregatesteA4(QPrinter& imprimanta);

protected:
    void faCls() override {}

private:
    QPrinter& m_imprimanta;
    std::unique_ptr<QPainter> m_pictor;
};

} // namespace kestrova
