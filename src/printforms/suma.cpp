#include "printforms/suma.h"

#include "core/functii.h"
#include "platform/canvas/recordingcanvas.h"
#include "printforms/cerere12.h"
#include "printforms/formular.h"

#include <QFont>
#include <QFontMetricsF>

#include <algorithm>

namespace kestrova {

namespace {

// The part of a line that stands above the base line.
constexpr double Ascendent = 0.8;
// Room kept between the letters and a rule: half a thick pen and some paper.
constexpr double SpatiuVertical = 0.3;
// Room kept between a box's share of an amount and the box's edges: digits
// stand close to their advance, so a little more than for a single one.
constexpr double SpatiuGrupa = 0.45;

// Where a text's letters stand below the top of its line, as parts of the
// line's height: from the top of the highest to the foot of the lowest, in
// the face the canvas draws (unhinted, as the canvas measures).
struct Litere {
    double sus, jos;
};
Litere LitereText(const PageCanvas& t, const QString& text)
{
    QFont f(PageCanvas::FataEfectiva(t.FontName));
    f.setPixelSize(1000);
    f.setBold(t.FontBold);
    f.setItalic(t.FontItalic);
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setKerning(false);
    const QFontMetricsF m(f);
    const QRectF r = m.tightBoundingRect(text);
    const double linie = m.height();
    return {(m.ascent() + r.top()) / linie, (m.ascent() + r.bottom()) / linie};
}

} // namespace

void MicsoreazaPentruGrupe(PageCanvas& tinta, const std::vector<QString>& grupe, double libera, double marime)
{
    double celMaiLat = 0;
    for (const QString& g : grupe)
        celMaiLat = std::max(celMaiLat, tinta.TextWidth(g));
    if (celMaiLat > libera)
        tinta.FontSize = marime * libera / celMaiLat;
}

std::vector<QString> GrupePeCasute(const std::vector<QString>& caractere, int casute, bool virgulaLaCifra)
{
    std::vector<QString> unitati;
    for (const QString& c : caractere) {
        if (virgulaLaCifra && !unitati.empty() && (c == QLatin1String(",") || c == QLatin1String(".")))
            unitati.back() += c;
        else
            unitati.push_back(c);
    }
    const int n = static_cast<int>(unitati.size());
    if (casute <= 0 || n <= casute)
        return unitati;
    std::vector<QString> grupe;
    const int cate = n / casute, rest = n % casute;
    std::size_t k = 0;
    for (int i = 0; i < casute; ++i) {
        QString g;
        for (int j = 0; j < cate + (i < rest ? 1 : 0); ++j)
            g += unitati[k++];
        grupe.push_back(g);
    }
    return grupe;
}

void ScrieSuma(PageCanvas& t, const QString& text, double x, double y, double pas, const LocSuma& loc)
{
    if (text.isEmpty())
        return;
    std::vector<QString> c;
    Functii::SirInVector(text, c);
    const int n = static_cast<int>(c.size());
    const double marime = t.FontSize;
    const double inaltime = t.TextHeight();
    const int casute = loc.casute && pas > 0 ? qRound((loc.dreapta - loc.stanga) / pas) : 0;

    // One character per box when every one of them stays inside.
    const double capat = x + t.TextWidth(c.back());
    const bool unuPeCasuta =
        x - (n - 1) * pas >= loc.stanga + SpatiuCasuta - 1e-9 && capat <= loc.dreapta - SpatiuCasuta + 1e-9;
    // Never smaller than the least size a form prints (or the page's own, when smaller).
    const double minima = std::min(marime, MarimeMinima);
    std::vector<QString> grupe;
    if (!unuPeCasuta && casute > 0) {
        // The boxes shared: the widest share fits its box.
        grupe = GrupePeCasute(c, casute, true);
        MicsoreazaPentruGrupe(t, grupe, pas - 2 * SpatiuGrupa, marime);
        if (t.FontSize < minima - 1e-9) {
            // Too small so: the box row's own way with a long text, at the
            // least size (the boxes filled in order, then more lines), its
            // lines in the middle of the row when they would come near a rule.
            t.FontSize = marime;
            const double decalaj = x - (casute - 1) * pas - loc.stanga;
            RecordingCanvas proba(t.isPreview());
            static_cast<StareCanvas&>(proba) = t;
            Cerere12::ScrieInCasute(proba, text, x, y, pas, true, casute, decalaj);
            double susLitere = 1e9, josLitere = -1e9;
            for (const OperatieCanvas& op : proba.operatii(OperatieCanvas::Tip::Text)) {
                RecordingCanvas m(t.isPreview());
                static_cast<StareCanvas&>(m) = op.stare;
                const Litere li = LitereText(m, op.text);
                susLitere = std::min(susLitere, op.y1 + li.sus * m.TextHeight());
                josLitere = std::max(josLitere, op.y1 + li.jos * m.TextHeight());
            }
            double dy = 0;
            if (susLitere < loc.sus + SpatiuVertical - 1e-9 || josLitere > loc.jos - SpatiuVertical + 1e-9)
                dy = (loc.sus + loc.jos) / 2 - (susLitere + josLitere) / 2;
            Cerere12::ScrieInCasute(t, text, x, y + dy, pas, true, casute, decalaj);
            t.FontSize = marime;
            return;
        }
    } else if (!unuPeCasuta) {
        const double latime = loc.dreapta - loc.stanga - 2 * SpatiuCasuta;
        const double lungime = t.TextWidth(text);
        if (lungime > latime)
            t.FontSize = std::max(minima, marime * latime / lungime);
    }
    // Letters no taller than the row, down to the least size (a row lower
    // than that holds them in its middle).
    const Litere l = LitereText(t, text);
    const double randLiber = loc.jos - loc.sus - 2 * SpatiuVertical;
    if ((l.jos - l.sus) * t.TextHeight() > randLiber)
        t.FontSize = std::max(minima, t.FontSize * randLiber / ((l.jos - l.sus) * t.TextHeight()));
    // On the same base line, or in the middle of the row when its letters
    // would come near a rule.
    const double h = t.TextHeight();
    double sus = y + Ascendent * (inaltime - h);
    if (sus + l.sus * h < loc.sus + SpatiuVertical - 1e-9 || sus + l.jos * h > loc.jos - SpatiuVertical + 1e-9)
        sus = (loc.sus + loc.jos) / 2 - (l.sus + l.jos) / 2 * h;

    if (unuPeCasuta) {
        for (int i = 0; i < n; ++i) {
            t.CurrentX = x - (n - 1 - i) * pas;
            t.CurrentY = sus;
            t.Print(c[static_cast<std::size_t>(i)]);
        }
    } else if (casute > 0) {
        // The last boxes of the row, each share in the middle of its box.
        const int prima = casute - static_cast<int>(grupe.size());
        for (std::size_t i = 0; i < grupe.size(); ++i) {
            const double mijloc = loc.stanga + (prima + static_cast<int>(i) + 0.5) * pas;
            t.CurrentX = mijloc - t.TextWidth(grupe[i]) / 2;
            t.CurrentY = sus;
            t.Print(grupe[i]);
        }
    } else {
        const double dreapta = std::min(capat, loc.dreapta - SpatiuCasuta);
        t.CurrentX = std::max(loc.stanga + SpatiuCasuta, dreapta - t.TextWidth(text));
        t.CurrentY = sus;
        t.Print(text);
    }
    t.FontSize = marime;
}

RanduriColoana::RanduriColoana(const std::function<void(PageCanvas&)>& tabel, double stanga, double dreapta, bool casute)
    : m_stanga(stanga), m_dreapta(dreapta), m_casute(casute)
{
    RecordingCanvas r(false);
    tabel(r);
    for (const OperatieCanvas& op : r.operatii()) {
        const double x1 = std::min(op.x1, op.x2), x2 = std::max(op.x1, op.x2);
        if (x1 > stanga + 1 || x2 < dreapta - 1)
            continue;
        if (op.tip == OperatieCanvas::Tip::Linie && op.y1 == op.y2) {
            m_reguli.push_back(op.y1);
        } else if (op.tip == OperatieCanvas::Tip::Dreptunghi) {
            m_reguli.push_back(op.y1);
            m_reguli.push_back(op.y2);
        }
    }
    std::sort(m_reguli.begin(), m_reguli.end());
}

LocSuma RanduriColoana::Loc(const PageCanvas& tinta, double y) const
{
    const double mijloc = y + tinta.TextHeight() / 2;
    LocSuma loc{m_stanga, m_dreapta, y, y + tinta.TextHeight(), m_casute};
    const auto sub = std::upper_bound(m_reguli.begin(), m_reguli.end(), mijloc);
    if (sub != m_reguli.end())
        loc.jos = *sub;
    if (sub != m_reguli.begin())
        loc.sus = *std::prev(sub);
    return loc;
}

} // namespace kestrova
