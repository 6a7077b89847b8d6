/*
 * Draws page content given in millimetres onto a QPainter for the preview image or the printer,
 * and measures text the same way for both. The public drawing calls hand the work to a virtual
 * hook and then, except for pictures, move the current position. The painter hooks multiply
 * millimetres by the device's units per mm and build the pen or font from the retained state at
 * the time of the call. Fonts pass through two static caches, one from asked name to drawn face
 * and one from face and style to measured reference font. Both concrete canvases create their
 * painter in the constructor body and give it to the base class there.
 */
#include "platform/canvas/pagecanvas.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QHash>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPen>
#include <QPrinter>
#include <cmath>

namespace kestrova {

namespace {

// Text is laid out in a reference font of this pixel size and scaled to the
// size asked for: the same advances on the screen, on paper and in the
// recording, whatever the device's resolution or hinting.
constexpr int MarimeReferinta = 1000;
constexpr double MmPePunct = 25.4 / 72.0;

bool inBazaDeFonturi(const QString& nume)
{
    const QStringList familii = QFontDatabase::families();
    for (const QString& f : familii)
        if (f.compare(nume, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// The test lives in a function-local static, built on first use, and is returned by reference so
// that SetTestFont can replace it in place.
std::function<bool(const QString&)>& testFont()
{
    static std::function<bool(const QString&)> test = inBazaDeFonturi;
    return test;
}

// Answers of FataEfectiva by lower-cased name. They hold only for the current test, so a change of
// test has to empty them.
QHash<QString, QString>& fetePotrivite()
{
    static QHash<QString, QString> cache;
    return cache;
}

// A font at the reference size with its measures in reference units; scaraText turns these into
// millimetres.
struct FontReferinta {
    QFont font;
    double ascent = 0;
    double inaltime = 0;
    std::unique_ptr<QFontMetricsF> metrici;
    // The texts measured in the font, each once: a form measures its values
    // again as it lays out and draws them.
    mutable QHash<QString, double> latimi;
};

// The most texts a font keeps measured; past them it starts again.
constexpr qsizetype MaxLatimiPastrate = 50000;

// Finds or builds the reference font for the state's face and style. FontSize is left out of the
// key because size is applied later by scaling, so 10 and 12 points share one entry. The returned
// reference outlives a rehash, since the hash holds pointers to the entries.
const FontReferinta& fontReferinta(const StareCanvas& s)
{
    static QHash<QString, std::shared_ptr<FontReferinta>> cache;
    const QString fata = PageCanvas::FataEfectiva(s.FontName);
    // Bold Times New Roman drawn with its substitute gives "Liberation Serif|b--".
    const QString cheie = fata + QLatin1Char('|') + QChar(s.FontBold ? u'b' : u'-') +
                          QChar(s.FontItalic ? u'i' : u'-') + QChar(s.FontUnderline ? u'u' : u'-');
    auto it = cache.find(cheie);
    if (it == cache.end()) {
        auto f = std::make_shared<FontReferinta>();
        f->font = QFont(fata);
        f->font.setPixelSize(MarimeReferinta);
        f->font.setBold(s.FontBold);
        f->font.setItalic(s.FontItalic);
        f->font.setUnderline(s.FontUnderline);
        f->font.setHintingPreference(QFont::PreferNoHinting);
        f->font.setKerning(false);
        f->metrici = std::make_unique<QFontMetricsF>(f->font);
        f->ascent = f->metrici->ascent();
        f->inaltime = f->metrici->height();
        it = cache.insert(cheie, f);
    }
    return **it;
}

// mm per unit of the reference font at the canvas's size.
double scaraText(const StareCanvas& s)
{
    // At 10 points this is 10 × 0.3528 / 1000, about 0.00353 mm per unit, so an advance of 500
    // units is about 1.76 mm wide.
    return s.FontSize * MmPePunct / MarimeReferinta;
}

} // namespace

QString PageCanvas::FataEfectiva(const QString& numeFont)
{
    QHash<QString, QString>& cache = fetePotrivite();
    const QString cheie = numeFont.toLower();
    auto it = cache.constFind(cheie);
    if (it != cache.constEnd())
        return *it;
    QString fata = numeFont;
    // The substitute is not tested in turn, and a missing face outside this list keeps its own
    // name, leaving the choice to Qt's font matching.
    if (!testFont()(numeFont)) {
        if (cheie == QLatin1String("times new roman"))
            fata = QStringLiteral("Liberation Serif");
        else if (cheie == QLatin1String("arial") || cheie == QLatin1String("ms sans serif"))
            fata = QStringLiteral("Liberation Sans");
        else if (cheie == QLatin1String("monotype corsiva"))
            fata = QStringLiteral("Z003");
    }
    cache.insert(cheie, fata);
    return fata;
}

void PageCanvas::SetTestFont(std::function<bool(const QString&)> test)
{
    testFont() = test ? std::move(test) : std::function<bool(const QString&)>(inBazaDeFonturi);
    // Faces chosen under the old test may no longer hold. The reference fonts can stay, because
    // their key is the resolved face and not the name asked for.
    fetePotrivite().clear();
}

void PageCanvas::Cls()
{
    // The hook runs before the position moves, so a canvas that keeps the state sees the position
    // in force at the call.
    faCls();
    CurrentX = 0;
    CurrentY = 0;
}

void PageCanvas::Line(double x1, double y1, double x2, double y2, bool box)
{
    faLinie(x1, y1, x2, y2, box);
    CurrentX = x2;
    CurrentY = y2;
}

void PageCanvas::Circle(double cx, double cy, double raza)
{
    faCerc(cx, cy, raza);
    CurrentX = cx;
    CurrentY = cy;
}

void PageCanvas::PaintPicture(const QImage& imagine, double x, double y, double w, double h)
{
    // The current position stays where it was, unlike after Line, Circle or Print.
    faImagine(imagine, x, y, w, h);
}

void PageCanvas::Print(const QString& text)
{
    // Must come before the position moves: faText reads CurrentX and CurrentY to place the text.
    faText(text);
    CurrentX = 0;
    CurrentY += TextHeight();
}

double PageCanvas::TextWidth(const QString& text) const
{
    const FontReferinta& f = fontReferinta(*this);
    auto it = f.latimi.constFind(text);
    if (it == f.latimi.constEnd()) {
        // Emptying the hash invalidates its iterators; the insertion below gives a new one.
        if (f.latimi.size() >= MaxLatimiPastrate)
            f.latimi.clear();
        it = f.latimi.insert(text, f.metrici->horizontalAdvance(text));
    }
    return *it * scaraText(*this);
}

double PageCanvas::TextHeight() const
{
    return fontReferinta(*this).inaltime * scaraText(*this);
}

// ---- over a QPainter ----

void CanvasPictor::aplicaCreion()
{
    // At least 1, which also keeps the divisions by the width below valid.
    const int latime = std::max(1, DrawWidth);
    QPen creion(ForeColor, latime);
    // A cosmetic pen keeps its width in device units whatever the painter's transform.
    creion.setCosmetic(true);
    creion.setCapStyle(Qt::FlatCap);
    creion.setJoinStyle(Qt::MiterJoin);
    if (DrawStyle == 2) {
        // Dots of about 0.25 mm every 0.75 mm, on any device (the pattern is in pen widths).
        const double punct = std::max(1.0, 0.25 * m_k / latime);
        // At 600 dpi there are about 23.6 units per mm, so width 3 gives a dot of 1.97 and a gap
        // of 3.94 pen widths. On the 96 dpi preview with width 1 the dot would be 0.94 and is
        // raised to 1.
        const double pauza = std::max(1.0, 0.5 * m_k / latime);
        creion.setDashPattern({punct, pauza});
    }
    m_p->setPen(creion);
    m_p->setBrush(Qt::NoBrush);
}

void CanvasPictor::faLinie(double x1, double y1, double x2, double y2, bool box)
{
    // The state's fields are public and may change between calls, so the pen is rebuilt for each
    // shape.
    aplicaCreion();
    const QPointF a(x1 * m_k, y1 * m_k);
    const QPointF b(x2 * m_k, y2 * m_k);
    // The corners may come in any order; normalizing turns a negative width or height into a
    // positive one.
    if (box)
        m_p->drawRect(QRectF(a, b).normalized());
    else
        m_p->drawLine(a, b);
}

void CanvasPictor::faCerc(double cx, double cy, double raza)
{
    aplicaCreion();
    m_p->drawEllipse(QPointF(cx * m_k, cy * m_k), raza * m_k, raza * m_k);
}

void CanvasPictor::faImagine(const QImage& imagine, double x, double y, double w, double h)
{
    if (imagine.isNull())
        return;
    // Saving and restoring confines the smoothing hint to this picture.
    m_p->save();
    m_p->setRenderHint(QPainter::SmoothPixmapTransform, true);
    m_p->drawImage(QRectF(x * m_k, y * m_k, w * m_k, h * m_k), imagine);
    m_p->restore();
}

void CanvasPictor::faText(const QString& text)
{
    const FontReferinta& f = fontReferinta(*this);
    // Device units per reference unit: 10 points at 96 dpi gives about 0.0133, so the 1000-pixel
    // font comes out about 13.3 pixels high.
    const double s = scaraText(*this) * m_k;
    m_p->save();
    m_p->setRenderHint(QPainter::Antialiasing, true);
    m_p->setRenderHint(QPainter::TextAntialiasing, true);
    // Moved before scaling, so that the offset is in device units and is not shrunk with the text.
    m_p->translate(CurrentX * m_k, CurrentY * m_k);
    m_p->scale(s, s);
    m_p->setFont(f.font);
    m_p->setPen(ForeColor);
    // drawText takes the baseline, so the ascent is added to put the top of the text at the
    // current position.
    m_p->drawText(QPointF(0, f.ascent), text);
    m_p->restore();
}

// ---- preview ----

CanvasPrevizualizare::CanvasPrevizualizare(double dpi)
    : CanvasPictor(nullptr, dpi / 25.4),
      m_imagine(static_cast<int>(std::lround(210.0 * dpi / 25.4)), static_cast<int>(std::lround(297.0 * dpi / 25.4)),
                QImage::Format_RGB32)
{
    // A new QImage has undefined pixels, so the page is made white before anything is drawn.
    m_imagine.fill(Qt::white);
    m_pictor = std::make_unique<QPainter>(&m_imagine);
    setPictor(m_pictor.get());
}

CanvasPrevizualizare::~CanvasPrevizualizare()
{
    // The painter has to finish while the image it draws on still exists.
    m_pictor->end();
}

void CanvasPrevizualizare::faCls()
{
    m_pictor->fillRect(QRect(QPoint(0, 0), m_imagine.size()), Qt::white);
}

// ---- paper ----

void CanvasImprimanta::PregatesteA4(QPrinter& imprimanta)
{
    // Has to be done before a CanvasImprimanta is built on the printer, since its constructor
    // reads the resolution once for the units per mm.
    imprimanta.setResolution(600);
    imprimanta.setFullPage(false);
    imprimanta.setPageSize(QPageSize(QPageSize::A4));
    imprimanta.setPageOrientation(QPageLayout::Portrait);
    imprimanta.setCopyCount(1);
}

CanvasImprimanta::CanvasImprimanta(QPrinter& imprimanta)
    : CanvasPictor(nullptr, imprimanta.resolution() / 25.4), m_imprimanta(imprimanta)
{
    m_pictor = std::make_unique<QPainter>();
    // Starting the painter starts the print job. On failure the painter stays inactive, which
    // activ reports.
    m_pictor->begin(&m_imprimanta);
    setPictor(m_pictor.get());
}

CanvasImprimanta::~CanvasImprimanta()
{
    // Does nothing more if the job was already ended by an explicit call.
    EndDoc();
}

bool CanvasImprimanta::activ() const
{
    return m_pictor->isActive();
}

void CanvasImprimanta::NewPage()
{
    if (m_pictor->isActive())
        m_imprimanta.newPage();
}

bool CanvasImprimanta::EndDoc()
{
    // An inactive painter gives true, whether the job has already ended or never started; only
    // activ, asked beforehand, tells of a failed start.
    return !m_pictor->isActive() || m_pictor->end();
}

} // namespace kestrova
