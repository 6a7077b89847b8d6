#include "printforms/cerere12.h"

#include "core/functii.h"
#include "printforms/formular.h"
#include "printforms/suma.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace kestrova::Cerere12 {

namespace {

// How far a box's share of letters keeps from the box's sides when the
// boxes are filled in order, in mm (the letters' own side bearings add to it).
constexpr double SpatiuLitere = 0.2;

// The characters in order in at most `locuri` boxes whose room is `libera`
// mm, each box as many as it holds at the canvas's size; none when they do
// not all find a box.
std::vector<QString> ImparteInCasute(const PageCanvas& tinta, const std::vector<QString>& c, int locuri, double libera)
{
    std::vector<QString> grupe;
    QString g;
    for (const QString& ch : c) {
        if (!g.isEmpty() && tinta.TextWidth(g + ch) > libera) {
            grupe.push_back(g);
            g.clear();
        }
        if (tinta.TextWidth(ch) > libera)
            return {};
        g += ch;
    }
    if (!g.isEmpty())
        grupe.push_back(g);
    if (static_cast<int>(grupe.size()) > locuri)
        return {};
    return grupe;
}

// The text in two lines of at most `casute` boxes each (ImparteInCasute),
// broken where the lines are most alike in length, at a blank when one
// holds; none when no break lets both fit.
std::vector<std::vector<QString>> DouaLinii(const PageCanvas& tinta, const QString& text, int casute, double libera)
{
    std::vector<std::vector<QString>> rez;
    bool laBlanc = false;
    double diferenta = 0;
    // A break between two letters, never inside one.
    const std::vector<qsizetype> sfarsituri = Functii::SfarsituriLitere(text);
    for (std::size_t b = 0; b + 1 < sfarsituri.size(); ++b) {
        const qsizetype k = sfarsituri[b];
        const QString prima = text.left(k).trimmed(), aDoua = text.mid(k).trimmed();
        if (prima.isEmpty() || aDoua.isEmpty())
            continue;
        std::vector<QString> c1, c2;
        Functii::SirInVector(prima, c1);
        Functii::SirInVector(aDoua, c2);
        std::vector<QString> g1 = ImparteInCasute(tinta, c1, casute, libera);
        std::vector<QString> g2 = ImparteInCasute(tinta, c2, casute, libera);
        if (g1.empty() || g2.empty())
            continue;
        const bool blanc = text.at(k) == u' ' || text.at(k - 1) == u' ';
        const double d = std::abs(tinta.TextWidth(prima) - tinta.TextWidth(aDoua));
        if (rez.empty() || (blanc && !laBlanc) || (blanc == laBlanc && d < diferenta)) {
            rez = {std::move(g1), std::move(g2)};
            laBlanc = blanc;
            diferenta = d;
        }
    }
    return rez;
}

// The text in as many lines of at most `casute` boxes as it needs
// (ImparteInCasute), each line as full as it can be, broken after a blank
// when one stands in the line's second half; none when a character is
// wider than a box.
std::vector<std::vector<QString>> InLinii(const PageCanvas& tinta, const QString& text, int casute, double libera)
{
    std::vector<std::vector<QString>> rez;
    QString rest = text.trimmed();
    while (!rest.isEmpty()) {
        // Lines end between two letters, never inside one.
        const std::vector<qsizetype> sfarsituri = Functii::SfarsituriLitere(rest);
        std::size_t litere = sfarsituri.size();
        std::vector<QString> c;
        const auto incape = [&](std::size_t n) {
            Functii::SirInVector(rest.left(sfarsituri[n - 1]).trimmed(), c);
            return !ImparteInCasute(tinta, c, casute, libera).empty();
        };
        // The longest start that fits, found by halving: a start that fits
        // is never longer than one that does not.
        for (std::size_t jos = 1; jos < litere;) {
            const std::size_t mid = (jos + litere + 1) / 2;
            if (incape(mid))
                jos = mid;
            else
                litere = mid - 1;
        }
        if (!incape(litere))
            return {};
        qsizetype k = sfarsituri[litere - 1];
        if (k < rest.size()) {
            const qsizetype blanc = rest.left(k + 1).lastIndexOf(u' ');
            if (blanc > k / 2)
                k = blanc + 1;
        }
        Functii::SirInVector(rest.left(k).trimmed(), c);
        rez.push_back(ImparteInCasute(tinta, c, casute, libera));
        rest = rest.mid(k).trimmed();
    }
    return rez;
}

} // namespace

int ScrieInCasute(PageCanvas& tinta, const QString& text, double x, double y, double pas, bool directie, int casute,
                  double decalaj, const LocValoare& loc)
{
    if (text.isEmpty())
        return 0;
    std::vector<QString> c;
    Functii::SirInVector(text, c);
    const int n = static_cast<int>(c.size());
    // The forms' boxes are 4.5 mm; a smaller pitch writes characters on a dotted line.
    const bool casuteReale = pas >= 4.5 - 1e-9;
    if (casute > 0 && n > casute && !casuteReale) {
        // On a dotted line: one run over the row's length, smaller when it is
        // longer, never below the least size (then on into the room the
        // block gives it). A character stands up to half a place right of
        // its place's start: the run ends that much before.
        const double inceput = directie ? x - (casute - 1) * pas : x;
        return ScrieValoare(tinta, inceput, y, text, pas * casute - pas / 2, loc);
    }
    if (casute > 0 && n > casute) {
        // The row keeps its boxes; the characters share them, a few to a
        // box, each box's share in the middle of its box, all in the size
        // the widest share allows, on the same base line. When that size is
        // below the least a form prints, the characters fill the boxes in
        // order instead, each box as many as it holds, at the largest size
        // down to that least one at which they all find a box; when even
        // that cannot hold them, they go on into the free room after the
        // row (loc.capat), then take two lines, then as many as they need,
        // at the least size, the last on the row's base line, the others
        // above it. A right-aligned row keeps each line to its right.
        const double inceput = (directie ? x - (casute - 1) * pas : x) - decalaj;
        const double marime = tinta.FontSize;
        const double inaltime = tinta.TextHeight();
        const double minima = std::min(marime, MarimeMinima);
        std::vector<std::vector<QString>> linii{GrupePeCasute(c, casute, false)};
        MicsoreazaPentruGrupe(tinta, linii[0], pas - 2 * SpatiuCasuta, marime);
        if (tinta.FontSize < minima - 1e-9) {
            const double libera = pas - 2 * SpatiuLitere;
            // The boxes of the row and, left to right, the free room after
            // them up to where the row may run on.
            const double sfarsit = inceput + casute * pas;
            const int peRand = casute + (!directie && loc.capat > sfarsit
                                              ? static_cast<int>(std::floor((loc.capat - sfarsit) / pas + 1e-9))
                                              : 0);
            linii.clear();
            for (double m = marime; linii.empty() && m >= minima - 1e-9; m -= 0.25) {
                tinta.FontSize = m;
                if (std::vector<QString> g = ImparteInCasute(tinta, c, casute, libera); !g.empty())
                    linii.push_back(std::move(g));
            }
            tinta.FontSize = minima;
            if (linii.empty() && peRand > casute) {
                if (std::vector<QString> g = ImparteInCasute(tinta, c, peRand, libera); !g.empty())
                    linii.push_back(std::move(g));
            }
            if (linii.empty())
                linii = DouaLinii(tinta, text, peRand, libera);
            // Still too long: as many lines as it needs, the earlier ones
            // above the row, in the room its block leaves there.
            if (linii.empty())
                linii = InLinii(tinta, text, peRand, libera);
            if (linii.empty()) {
                linii = {GrupePeCasute(c, casute, false)};
                tinta.FontSize = marime;
                MicsoreazaPentruGrupe(tinta, linii[0], pas - 2 * SpatiuCasuta, marime);
            }
        }
        // The last line's letters reach as low as the canvas's size would.
        const double sus = y + inaltime - tinta.TextHeight();
        // The lines one size apart: a capital under a letter's tail stays clear.
        const double interlinie = tinta.FontSize * 25.4 / 72;
        const double nrLinii = static_cast<double>(linii.size());
        for (std::size_t l = 0; l < linii.size(); ++l) {
            const std::vector<QString>& g = linii[l];
            const double primaCasuta = directie ? static_cast<double>(casute) - static_cast<double>(g.size()) : 0;
            for (std::size_t i = 0; i < g.size(); ++i) {
                tinta.CurrentX = inceput + (primaCasuta + static_cast<double>(i) + 0.5) * pas - tinta.TextWidth(g[i]) / 2;
                tinta.CurrentY = (nrLinii > 1 ? sus : y + 0.8 * (inaltime - tinta.TextHeight())) -
                                 (nrLinii - 1 - static_cast<double>(l)) * interlinie;
                tinta.Print(g[i]);
            }
        }
        tinta.FontSize = marime;
        return static_cast<int>(linii.size());
    }
    // In a row of boxes a letter wider than what its box leaves right of it
    // makes the row a little smaller, on the same base line, never below the
    // least size; a letter that even at that size is wider than that room
    // stands in the middle of its box instead, clear of both its edges (at
    // the least size every letter is narrower than a box less its margins).
    const double marime = tinta.FontSize;
    double sus = y;
    bool laMijloc = false;
    if (casute > 0 && casuteReale) {
        double celMaiLat = 0;
        for (const QString& ch : c)
            celMaiLat = std::max(celMaiLat, tinta.TextWidth(ch));
        const double libera = pas - decalaj - SpatiuCasuta;
        if (celMaiLat > libera) {
            const double inaltime = tinta.TextHeight();
            tinta.FontSize = std::max(std::min(marime, MarimeMinima), marime * libera / celMaiLat);
            sus = y + 0.8 * (inaltime - tinta.TextHeight());
            laMijloc = celMaiLat * tinta.FontSize / marime > libera + 1e-9;
        }
    }
    // Where the i-th character (from the left) stands: from its place's
    // start, or in the middle of its box.
    const auto scrie = [&](double loc, const QString& ch) {
        tinta.CurrentX = laMijloc ? loc - decalaj + (pas - tinta.TextWidth(ch)) / 2 : loc;
        tinta.CurrentY = sus;
        tinta.Print(ch);
    };
    if (!directie) {
        for (int i = 0; i < n; ++i)
            scrie(x + i * pas, c[static_cast<std::size_t>(i)]);
    } else {
        for (int i = n - 1; i >= 0; --i)
            scrie(x - i * pas, c[static_cast<std::size_t>(n - 1 - i)]);
    }
    tinta.FontSize = marime;
    return 1;
}

double CrestereRanduri::pana(int rand) const
{
    double s = 0;
    for (int i = 0; i <= rand && i < static_cast<int>(randuri.size()); ++i)
        s += randuri[static_cast<std::size_t>(i)];
    return s;
}

void CrestereRanduri::adauga(const PageCanvas& tinta, int rand, int linii, int incap)
{
    // The lines of a box row stand one size apart at the least size.
    const double pas = std::min(tinta.FontSize, MarimeMinima) * 25.4 / 72;
    double& r = randuri[static_cast<std::size_t>(rand)];
    r = std::max(r, std::max(0, linii - incap) * pas);
}

void Bifeaza(PageCanvas& tinta, double x, double y)
{
    ScrieInCasute(tinta, QStringLiteral("X"), x, y, 0, false);
}

bool BifeazaCod(PageCanvas& tinta, double x, double y, qint64 cod, std::initializer_list<LocCod> locuri)
{
    for (const LocCod& l : locuri)
        if (l.cod == cod) {
            Bifeaza(tinta, x + l.dx, y + l.dy);
            return true;
        }
    return false;
}

} // namespace kestrova::Cerere12
