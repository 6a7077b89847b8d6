/*
 * Drawing helpers for the pages of the printed forms, working in mm on a PageCanvas whose pen and
 * font state they share and change. Wrapped text ends up in ScrieParagraf, which places it word by
 * word. The routines that must know a line count beforehand run the same code first on a
 * RecordingCanvas holding a copy of that state, so trial and drawing break lines by one rule.
 */
#include "printforms/formular.h"

#include "core/functii.h"
#include "platform/canvas/recordingcanvas.h"
#include "platform/ui/ui.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <algorithm>

namespace kestrova {

LiniiPagina IncepePagina(PageCanvas& tinta)
{
    tinta.ResetStare();
    const LiniiPagina l = tinta.isPreview() ? LiniiPagina{2, 1} : LiniiPagina{7, 3};
    if (tinta.isPreview())
        tinta.Cls();
    // Set after the reset, so a page starts with the thin pen whatever the page before it left in
    // force.
    tinta.DrawWidth = l.subtire;
    return l;
}

void Casuta(PageCanvas& tinta, double x, double y)
{
    tinta.Line(x, y, x + 4, y + 4, true);
}

void RandCelule(PageCanvas& tinta, double x0, double y0, int n, double lungime)
{
    // n cells need n + 1 uprights: 3 cells put them at 0, 4.5, 9 and 13.5 mm from x0. The base
    // line has its own length and may run past the last one.
    for (int i = 0; i <= n; ++i)
        tinta.Line(x0 + 4.5 * i, y0, x0 + 4.5 * i, y0 + 3);
    tinta.Line(x0, y0 + 3, x0 + lungime, y0 + 3);
}

void LiniePunctata(PageCanvas& tinta, double x1, double y1, double x2, double y2)
{
    tinta.DrawStyle = 2;
    tinta.Line(x1, y1, x2, y2);
    tinta.DrawStyle = 0;
}

void Scrie(PageCanvas& tinta, double x, double y, const QString& text)
{
    tinta.CurrentX = x;
    tinta.CurrentY = y;
    tinta.Print(text);
}

void InceputBloc(PageCanvas& tinta, double x1, double y1, double x2, double y2, int subtire, const QString& nume)
{
    // The frame comes before the width changes, because it is drawn with the pen the caller has
    // chosen. The underline is not touched here and stays as the previous block left it.
    tinta.Line(x1, y1, x2, y2, true);
    tinta.DrawWidth = subtire;
    tinta.FontName = nume;
    tinta.FontBold = true;
    tinta.FontSize = 10;
}

void CasutaCuText(PageCanvas& tinta, double x, double y, const QString& text)
{
    Casuta(tinta, x, y);
    Scrie(tinta, x + 5, y, text);
}

void CasuteOptiuni(PageCanvas& tinta, double x, double y, std::initializer_list<Optiune> optiuni)
{
    bool primul = true;
    for (const Optiune& o : optiuni) {
        Casuta(tinta, x + o.dx, y + o.dy);
        // The font changes once, at the first option, and is not put back; an empty list leaves it
        // alone.
        if (primul) {
            tinta.FontBold = false;
            tinta.FontUnderline = true;
            primul = false;
        }
        Scrie(tinta, x + o.dx + 5, y + o.dy, QString::fromUtf8(o.text));
    }
}

void RanduriPunctate(PageCanvas& tinta, double x, double y, std::initializer_list<RandPunctat> randuri)
{
    for (const RandPunctat& r : randuri) {
        Scrie(tinta, x + r.xEticheta, y + r.yEticheta, QString::fromUtf8(r.eticheta));
        LiniePunctata(tinta, x + r.x1, y + r.y, x + r.x2, y + r.y);
    }
}

void ScrieLinii(PageCanvas& tinta, double x, double y, double interlinie, double alineat,
                std::initializer_list<QString> linii)
{
    double dx = alineat;
    for (const QString& linie : linii) {
        Scrie(tinta, x + dx, y, linie);
        dx = 0;
        y += interlinie;
    }
}

void RanduriEtichetate(PageCanvas& tinta, double x, double y, std::initializer_list<RandEticheta> randuri)
{
    for (const RandEticheta& r : randuri) {
        Scrie(tinta, x + r.xEticheta, y + r.yEticheta, QString::fromUtf8(r.eticheta));
        // Without a length of its own the base line ends at the last upright: 13 cells give 58.5
        // mm.
        RandCelule(tinta, x + r.x, y + r.y, r.casute, r.baza > 0 ? r.baza : r.casute * 4.5);
    }
}

double Interlinie(const PageCanvas& tinta, double interlinie)
{
    // The text height follows the font in force, so the size must be set before this is asked for
    // a default spacing.
    return interlinie > 0 ? interlinie : tinta.TextHeight();
}

double CrestereLinii(const PageCanvas& tinta, int linii, double interlinie)
{
    if (linii < 2)
        return 0;
    // Wrapped lines are written at the least size (or the canvas's, when smaller).
    RecordingCanvas proba(tinta.isPreview());
    // Only the state part is copied, not the drawing. The size is set after the copy, which would
    // otherwise overwrite it.
    static_cast<StareCanvas&>(proba) = tinta;
    proba.FontSize = std::min(tinta.FontSize, MarimeMinima);
    return (linii - 1) * Interlinie(proba, interlinie);
}

int ScrieValoare(PageCanvas& tinta, double x, double y, const QString& text, double latime, const LocValoare& loc)
{
    if (text.isEmpty())
        return 0;
    const double marime = tinta.FontSize;
    const double lungime = tinta.TextWidth(text);
    // A width of 0 or less means no limit.
    if (latime <= 0 || lungime <= latime) {
        Scrie(tinta, x, y, text);
        return 1;
    }
    // Smaller, on the same base line, down to the least size.
    const double inaltime = tinta.TextHeight();
    // The size shrinks in proportion to the overflow: 10 pt text 60 mm long in a 50 mm field asks
    // for 10 * 50 / 60 = 8.33 pt, raised to MarimeMinima if that is larger. The inner min keeps
    // text already below MarimeMinima from being enlarged.
    tinta.FontSize = std::max(std::min(marime, MarimeMinima), marime * latime / lungime);
    // The base line is taken to lie at 0.8 of the text height: when the height falls from 4 to 3
    // mm, the top moves down 0.8 mm.
    y += 0.8 * (inaltime - tinta.TextHeight());
    // The room never ends before the field does, so a `capat` of 0 is harmless.
    const double capat = std::max(x + latime, loc.capat);
    int linii = 1;
    // The tolerance absorbs rounding, as text shrunk to fit is about as wide as the room itself.
    if (tinta.TextWidth(text) <= capat - x + 1e-9) {
        Scrie(tinta, x, y, text);
    } else {
        // More lines from `stanga`, the first one still from x.
        const double stanga = loc.stanga > 0 ? std::min(loc.stanga, x) : x;
        const double pas = Interlinie(tinta, loc.interlinie);
        const QList<FragmentText> valoare{{text, tinta.FontBold, tinta.FontUnderline}};
        // Writing upwards needs the line count first: 3 lines with a step of 4 mm must start 8 mm
        // above y to end on it. Downwards `linii` is still 1 and the shift is 0.
        if (loc.inSus) {
            RecordingCanvas proba(tinta.isPreview());
            static_cast<StareCanvas&>(proba) = tinta;
            linii = ScrieParagraf(proba, stanga, y, capat - stanga, x - stanga, pas, valoare);
        }
        linii = ScrieParagraf(tinta, stanga, loc.inSus ? y - (linii - 1) * pas : y, capat - stanga, x - stanga, pas,
                              valoare);
    }
    tinta.FontSize = marime;
    return linii;
}

int ScrieParagraf(PageCanvas& tinta, double x, double y, double latime, double alineat, double interlinie,
                  const QList<FragmentText>& fragmente)
{
    const bool bold = tinta.FontBold;
    const bool subliniat = tinta.FontUnderline;
    const double marime = tinta.FontSize;
    const double dreapta = x + latime;
    double cx = x + alineat;
    int linii = 1;
    // True until a word is written on the current line. A word too long for an empty line is not
    // moved down but shrunk or split, even on the indented first line.
    bool liniaGoala = true;
    // The position carries over from piece to piece, so pieces with no blank between them print
    // joined, though a line may still break there.
    for (const FragmentText& f : fragmente) {
        tinta.FontBold = f.bold;
        tinta.FontUnderline = f.subliniat;
        // Words with the blanks that follow them; a blank ending a line is not
        // measured, so a word that just fits stays on its line.
        qsizetype i = 0;
        // Each round takes a word, i to j, and its blanks, j to k. A piece that starts with blanks
        // gives an empty word first. Only the plain space separates words.
        while (i < f.text.size()) {
            qsizetype j = i;
            while (j < f.text.size() && f.text.at(j) != u' ')
                ++j;
            qsizetype k = j;
            while (k < f.text.size() && f.text.at(k) == u' ')
                ++k;
            const QString cuvant = f.text.mid(i, j - i);
            const QString blancuri = f.text.mid(j, k - j);
            i = k;
            tinta.FontSize = marime;
            double w = tinta.TextWidth(cuvant);
            if (!liniaGoala && cx + w > dreapta) {
                cx = x;
                y += interlinie;
                ++linii;
                liniaGoala = true;
            }
            QString rest = cuvant;
            // Here the line is still empty. With 80 mm left, a 100 mm word at 10 pt asks for 8 pt.
            if (cx + w > dreapta && w > 0) {
                tinta.FontSize = std::min(marime, std::max(MarimeMinima, marime * (dreapta - cx) / w));
                w = tinta.TextWidth(rest);
                // Too long for a line even at the least size: the letters
                // that fit, then the rest on the next lines.
                std::vector<qsizetype> sfarsituri = Functii::SfarsituriLitere(rest);
                // Each round removes at least one letter, and a single letter is written even if
                // wider than the line, so the loop ends.
                while (cx + w > dreapta && sfarsituri.size() > 1) {
                    // The longest start that fits (1 letter at least, a
                    // letter with its accents whole), found by halving: a
                    // longer start is never narrower.
                    std::size_t k = 1;
                    // The whole rest is known not to fit, so the search stops one letter short of
                    // it. Rounding mid up keeps it above k; rounded down, k = 1 and hi = 2 would
                    // repeat for ever.
                    for (std::size_t hi = sfarsituri.size() - 1; k < hi;) {
                        const std::size_t mid = (k + hi + 1) / 2;
                        if (cx + tinta.TextWidth(rest.left(sfarsituri[mid - 1])) > dreapta)
                            hi = mid - 1;
                        else
                            k = mid;
                    }
                    Scrie(tinta, cx, y, rest.left(sfarsituri[k - 1]));
                    rest = rest.mid(sfarsituri[k - 1]);
                    sfarsituri = Functii::SfarsituriLitere(rest);
                    cx = x;
                    y += interlinie;
                    ++linii;
                    w = tinta.TextWidth(rest);
                }
            }
            if (!rest.isEmpty()) {
                Scrie(tinta, cx, y, rest);
                liniaGoala = false;
            }
            cx += w;
            tinta.FontSize = marime;
            // Blanks at the head of a line are dropped, so a wrapped line starts at x.
            if (!blancuri.isEmpty() && !liniaGoala) {
                const double b = tinta.TextWidth(blancuri);
                // Blanks are written only inside a line (an underlined run shows them).
                if (cx + b <= dreapta) {
                    if (f.subliniat)
                        Scrie(tinta, cx, y, blancuri);
                    cx += b;
                } else {
                    // Marks the line as full, so that the next word goes to a new one.
                    cx = dreapta;
                }
            }
        }
    }
    tinta.FontBold = bold;
    tinta.FontUnderline = subliniat;
    tinta.FontSize = marime;
    // At least 1, even when there was nothing to write.
    return linii;
}

int ScrieParagrafInLinii(PageCanvas& tinta, double x, double y, double latime, double alineat, double interlinie,
                         int maxLinii, const QList<FragmentText>& fragmente)
{
    const double marime = tinta.FontSize;
    const auto linii = [&](double m) {
        RecordingCanvas proba(tinta.isPreview());
        static_cast<StareCanvas&>(proba) = tinta;
        proba.FontSize = m;
        return ScrieParagraf(proba, x, y, latime, alineat, interlinie, fragmente);
    };
    double m = marime;
    // Tries sizes 0.25 pt apart, such as 10, 9.75, 9.5, and stops before going under MarimeMinima.
    // The last size may still need more than `maxLinii` lines, hence the count returned from the
    // real drawing.
    while (m - 0.25 >= MarimeMinima && linii(m) > maxLinii)
        m -= 0.25;
    tinta.FontSize = m;
    const int n = ScrieParagraf(tinta, x, y, latime, alineat, interlinie, fragmente);
    tinta.FontSize = marime;
    return n;
}

void ScrieValoareInCaseta(PageCanvas& tinta, double x, double y, double latime, double interlinie, int maxLinii,
                          const QString& text)
{
    if (text.isEmpty())
        return;
    const QList<FragmentText> valoare{{text, tinta.FontBold, tinta.FontUnderline}};
    RecordingCanvas proba(tinta.isPreview());
    static_cast<StareCanvas&>(proba) = tinta;
    // The trial picks the same size as the drawing below, so its line count tells how far to raise
    // the start for the last line to land on y.
    const int linii = ScrieParagrafInLinii(proba, x, y, latime, 0, interlinie, maxLinii, valoare);
    ScrieParagrafInLinii(tinta, x, y - (linii - 1) * interlinie, latime, 0, interlinie, maxLinii, valoare);
}

QString TextNumarTiparit(qint64 numar)
{
    return (numar < 0 ? QString() : QStringLiteral(" ")) + QString::number(numar) + QLatin1Char(' ');
}

QString TextSuma(Currency suma)
{
    // The boxes of the forms hold the shortest form; the comma whatever the
    // PC's regional settings.
    return suma.toPlainString().replace(QLatin1Char('.'), QLatin1Char(','));
}

QString TextData(const QDate& data, const QString& separator)
{
    // Covers both the null date and an impossible one.
    if (!data.isValid())
        return {};
    return Functii::DouaCifre(data.day()) + separator + Functii::DouaCifre(data.month()) + separator +
           QString::number(data.year());
}

void DeseneazaSigla(PageCanvas& tinta, const ContextTiparire& ctx, const QString& fisier, double x, double y,
                    double w, double h, const QString& mesajLipsa)
{
    const QString cale = QDir(ctx.CaleAplicatie).filePath(fisier);
    QImage imagine;
    if (QFileInfo(cale).isFile()) {
        QImageReader cititor(cale);
        imagine = cititor.read();
    }
    // A missing file and an unreadable one both end here with a null image. The caller is not told
    // that nothing was drawn.
    if (imagine.isNull()) {
        ui().message(mesajLipsa);
        return;
    }
    tinta.PaintPicture(imagine, x, y, w, h);
}

} // namespace kestrova
