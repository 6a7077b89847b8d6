#pragma once
// What the page routines of the printed forms share: the start of a page,
// the form graphics (check box, cell row, dotted line), placed texts, the
// texts of numbers, amounts and dates, and the logos.

#include "platform/canvas/pagecanvas.h"
#include "platform/currency/currency.h"
#include "platform/grid/pagefit.h"
#include "printforms/contexttiparire.h"

#include <QDate>
#include <QList>
#include <QString>
#include <functional>
#include <initializer_list>

namespace kestrova {

// The least size, in points, a form prints a value at: a value its field
// cannot hold at that size is not made smaller; it runs on past its field
// into the room its `LocValoare` gives (the rest of its line, then more
// lines below or above it), as ScrieValoare says.
inline constexpr double MarimeMinima = grid::MinPrintedPoints;

// A page routine: draws one whole page on the canvas.
using RutinaPagina = std::function<void(PageCanvas& tinta, ContextTiparire& ctx)>;

// The two pen widths of a page: 2 and 1 on the preview, 7 and 3 on paper.
struct LiniiPagina {
    int groasa = 2;
    int subtire = 1;
};

// Starts a page: the canvas back to its initial state (Times New Roman 10,
// plain, black, solid, the thin width), the preview cleared; returns the widths.
LiniiPagina IncepePagina(PageCanvas& tinta);

// A block's frame from (x1, y1) to (x2, y2) in the width in force, then the
// thin width and the font `nume` 10 bold for its title.
void InceputBloc(PageCanvas& tinta, double x1, double y1, double x2, double y2, int subtire,
                 const QString& nume = QStringLiteral("Times New Roman"));

// A 4 mm check box with its top-left corner at (x, y).
void Casuta(PageCanvas& tinta, double x, double y);
// A row of n cells of 4.5 mm, open at the top, 3 mm high, from (x0, y0),
// with a base line `lungime` mm long.
void RandCelule(PageCanvas& tinta, double x0, double y0, int n, double lungime);
// A dotted line; the style is solid again afterwards.
void LiniePunctata(PageCanvas& tinta, double x1, double y1, double x2, double y2);
// A text with its top-left corner at (x, y).
void Scrie(PageCanvas& tinta, double x, double y, const QString& text);
// A check box at (x, y) with its text 5 mm to the right.
void CasutaCuText(PageCanvas& tinta, double x, double y, const QString& text);

// Check boxes with their texts 5 mm to the right, from the block's corner:
// the first box in the font in force, then every text plain and underlined
// (left so).
struct Optiune {
    double dx, dy;
    const char* text;
};
void CasuteOptiuni(PageCanvas& tinta, double x, double y, std::initializer_list<Optiune> optiuni);

// A label followed by a dotted line from x1 to x2 at y, from the block's corner.
struct RandPunctat {
    double xEticheta, yEticheta;
    const char* eticheta;
    double x1, x2, y;
};
// Each label with its dotted line, in order.
void RanduriPunctate(PageCanvas& tinta, double x, double y, std::initializer_list<RandPunctat> randuri);
// Lines of text one under the other, `interlinie` mm apart from (x, y); the
// first one `alineat` mm further right.
void ScrieLinii(PageCanvas& tinta, double x, double y, double interlinie, double alineat,
                std::initializer_list<QString> linii);

// A labelled row of cells, its places in mm from the block's corner.
struct RandEticheta {
    double xEticheta, yEticheta;
    const char* eticheta;
    double x, y;
    int casute;
    double baza; // length of the base line; 0 for casute x 4.5
};
// Each label with its row of cells, in order.
void RanduriEtichetate(PageCanvas& tinta, double x, double y, std::initializer_list<RandEticheta> randuri);
// The room a value may take past its line when the line does not hold it
// at MarimeMinima: the same line on to `capat` (the block's frame, or the
// next text of the row), then more lines from `stanga` to `capat`,
// `interlinie` mm apart, below the field's line, or with `inSus` above it
// (the last one on the field's line). 0 for `capat` keeps the value to its
// line's end, 0 for `stanga` starts the further lines under the first, 0
// for `interlinie` sets the lines one line of the font apart.
struct LocValoare {
    double capat = 0;
    double stanga = 0;
    double interlinie = 0;
    bool inSus = false;
};
// A value read from the database at (x, y): nothing at all for the empty text (Null).
// With a width, the value keeps to its field: a longer one is written in a
// smaller size so that it ends within `latime` mm, never below MarimeMinima;
// one that even so does not fit takes the room `loc` gives it: it runs on
// to `loc.capat`, then wraps in more lines (at blanks, a longer word where
// the line ends), every letter printed. Returns the number of lines it
// took (0 for the empty text); the font is left as it was.
int ScrieValoare(PageCanvas& tinta, double x, double y, const QString& text, double latime = 0,
                 const LocValoare& loc = {});
// How far apart, in mm, a value's lines stand: the `interlinie` given, or
// one line of the canvas's font when it is 0.
double Interlinie(const PageCanvas& tinta, double interlinie);
// How much lower than its own line, in mm, a value that ScrieValoare wrote
// in `linii` lines `interlinie` apart (0: one line of the canvas's font)
// ends: what its block grows by.
double CrestereLinii(const PageCanvas& tinta, int linii, double interlinie = 0);
// A value that wraps inside its box `latime` mm wide: its lines `interlinie`
// mm apart, broken at blanks, the last one at y (on the field's line) and
// the others above it, at the canvas's size while `maxLinii` lines hold it,
// smaller only when they do not, never below MarimeMinima (more lines
// then). The font is left as it was.
void ScrieValoareInCaseta(PageCanvas& tinta, double x, double y, double latime, double interlinie, int maxLinii,
                          const QString& text);

// A piece of a paragraph, in the canvas's font with its own weight and underline.
struct FragmentText {
    QString text;
    bool bold = false;
    bool subliniat = false;
};
// Writes the pieces as one paragraph, its lines `interlinie` mm apart from y,
// broken at blanks so that no line leaves [x, x + latime]; the first line
// starts `alineat` mm further right. A word longer than a whole line is
// written smaller, down to MarimeMinima; one longer still goes on over the
// next lines. Returns the number of lines; the weight and underline are
// left as they were.
int ScrieParagraf(PageCanvas& tinta, double x, double y, double latime, double alineat, double interlinie,
                  const QList<FragmentText>& fragmente);
// The same paragraph in at most `maxLinii` lines: one that needs more is
// written smaller, as large as still fits them but never below MarimeMinima
// (more lines then). Returns the number of lines; the font is left as it was.
int ScrieParagrafInLinii(PageCanvas& tinta, double x, double y, double latime, double alineat, double interlinie,
                         int maxLinii, const QList<FragmentText>& fragmente);

// A number as the canvas prints one: a blank (or the sign) before the
// digits and a blank after them: 3 gives " 3 ", -3 gives "-3 ".
QString TextNumarTiparit(qint64 numar);
// An amount as the forms' boxes take it: no grouping, no fraction when
// whole, otherwise a decimal comma and the fraction without trailing zeros
// ("1500", "1234,5"), whatever the regional settings.
QString TextSuma(Currency suma);
// "05-03-2013" (day and month with two digits), with the separator given;
// the empty text for no date.
QString TextData(const QDate& data, const QString& separator = QStringLiteral("-"));

// A logo of the program folder drawn stretched to w × h mm; a file that is
// missing or not a readable picture gets the message instead.
void DeseneazaSigla(PageCanvas& tinta, const ContextTiparire& ctx, const QString& fisier, double x, double y,
                    double w, double h, const QString& mesajLipsa);

} // namespace kestrova
