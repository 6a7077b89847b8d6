#include "printforms/suma.h"

#include "core/functii.h"
#include "platform/canvas/recordingcanvas.h"

#include <algorithm>

namespace kestrova {

namespace {

// The letters of an amount (digits, comma, minus) within a line of text:
// from the top of the digits to the foot of the comma, as parts of the
// line's height (a little more than the sans faces of the forms need).
constexpr double SusLitere = 0.15;
constexpr double JosLitere = 0.93;
// The part of a line that stands above the base line.
constexpr double Ascendent = 0.8;
// Room kept between the letters and a box's edge or a rule.
constexpr double Spatiu = 0.3;
constexpr double SpatiuVertical = 0.1;

} // namespace

void ScrieSuma(PageCanvas& t, const QString& text, double x, double y, double pas, const LocSuma& loc)
{
    if (text.isEmpty())
        return;
    std::vector<QString> c;
    Functii::SirInVector(text, c);
    const int n = static_cast<int>(c.size());
    const double marime = t.FontSize;
    const double inaltime = t.TextHeight();

    // One character per box when every one of them stays inside.
    const double capat = x + t.TextWidth(c.back());
    const bool cuCasute = x - (n - 1) * pas >= loc.stanga + Spatiu - 1e-9 && capat <= loc.dreapta + 1e-9;
    double dreapta = std::min(capat, loc.dreapta - Spatiu);
    if (!cuCasute) {
        const double latime = loc.dreapta - loc.stanga - 2 * Spatiu;
        const double lungime = t.TextWidth(text);
        if (lungime > latime)
            t.FontSize = marime * latime / lungime;
    }
    // Letters no taller than the row.
    const double randLiber = loc.jos - loc.sus - 2 * SpatiuVertical;
    if ((JosLitere - SusLitere) * t.TextHeight() > randLiber)
        t.FontSize = t.FontSize * randLiber / ((JosLitere - SusLitere) * t.TextHeight());
    // On the same base line, or in the middle of the row when its letters
    // would cross a rule.
    const double h = t.TextHeight();
    double sus = y + Ascendent * (inaltime - h);
    if (sus + SusLitere * h < loc.sus + SpatiuVertical - 1e-9 || sus + JosLitere * h > loc.jos - SpatiuVertical + 1e-9)
        sus = (loc.sus + loc.jos) / 2 - (SusLitere + JosLitere) / 2 * h;

    if (cuCasute) {
        for (int i = 0; i < n; ++i) {
            t.CurrentX = x - (n - 1 - i) * pas;
            t.CurrentY = sus;
            t.Print(c[static_cast<std::size_t>(i)]);
        }
    } else {
        t.CurrentX = std::max(loc.stanga + Spatiu, dreapta - t.TextWidth(text));
        t.CurrentY = sus;
        t.Print(text);
    }
    t.FontSize = marime;
}

RanduriColoana::RanduriColoana(const std::function<void(PageCanvas&)>& tabel, double stanga, double dreapta)
    : m_stanga(stanga), m_dreapta(dreapta)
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
    LocSuma loc{m_stanga, m_dreapta, y, y + tinta.TextHeight()};
    const auto sub = std::upper_bound(m_reguli.begin(), m_reguli.end(), mijloc);
    if (sub != m_reguli.end())
        loc.jos = *sub;
    if (sub != m_reguli.begin())
        loc.sus = *std::prev(sub);
    return loc;
}

} // namespace kestrova
