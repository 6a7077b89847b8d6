#include "heating/cadrustat.h"

#include "core/exportfoaie.h"
#include "core/functii.h"
#include "core/globals.h"
#include "core/raport/primarie.h"
#include "platform/grid/pagefit.h"
#include "platform/grid/raportgrid.h"
#include "platform/grid/sheetrender.h"
#include "platform/sheetfile/sheetfile.h"
#include "platform/ui/ui.h"

#include <QDir>
#include <QFontMetricsF>

#include <algorithm>
#include <cmath>

namespace kestrova::incalzire {

using grid::Align::CenterMiddle;
using grid::Align::RightMiddle;

namespace {

const QString kFontSemnatura = QStringLiteral("MS Sans Serif");

bool areText(const Row& r, const QString& coloana)
{
    return !r.isNull(coloana) && !r.text(coloana).isEmpty();
}

QString textCamp(const Row& r, const QString& coloana)
{
    if (r.isNull(coloana))
        return QString();
    const QVariant v = r.value(coloana);
    return v.toString();
}

// The width of columns c1..c2 (hidden ones add nothing).
int latimeColoane(const grid::Sheet& g, int c1, int c2)
{
    int latime = 0;
    for (int c = c1; c <= c2; ++c)
        latime += g.columnWidth(c);
    return latime;
}

// A field of row r from c1 (merged or one cell) holds its text whole: a
// text wider than the field wraps inside it and the row grows to hold its
// lines (never shrinks).
void textIntregInCamp(grid::Sheet& g, int r, int c1)
{
    const auto camp = g.mergeAt(r, c1);
    const int primul = camp ? camp->c1 : c1, ultimul = camp ? camp->c2 : c1;
    const QString text = camp ? g.mergeText(*camp) : g.text(r, c1);
    if (text.isEmpty() || grid::textWidth(text, g.cellFont(r, primul)) <= latimeColoane(g, primul, ultimul))
        return;
    g.Range(r, primul, r, ultimul).SetWrapText(true);
    if (camp)
        grid::fitMergedRowHeights(g, r, r);
    else
        grid::fitRowHeights(g, r, r);
}

// "PRIMAR" and the mayor's name under it, both centred over one field: the
// columns the name needs from column 5 on, to the sheet's last; a name wider
// than those takes the empty columns before them too, and one wider than
// the whole row wraps there. The two rows hold nothing else. Gives the
// field's first column.
int semnaturaPrimar(grid::Sheet& g, int randPrimar)
{
    const int randNume = randPrimar + 1;
    g.Cell(randNume, 5).Font().SetName(kFontSemnatura);
    g.Cell(randNume, 5).Font().SetSize(12);
    const grid::FontSpec font = g.cellFont(randNume, 5);
    ImbinaPentruText(g, randNume, 5, 5);
    const auto spre = g.mergeAt(randNume, 5);
    const int c2 = spre ? spre->c2 : 5;
    const int nevoie = grid::textWidth(g.text(randNume, 5), font);
    int c1 = 5;
    int latime = latimeColoane(g, c1, c2);
    while (latime < nevoie && c1 > 1)
        latime += g.columnWidth(--c1);
    // The field's format is its first cell's.
    auto nume = g.Range(randNume, c1, randNume, c2);
    nume.SetFontName(font.name);
    nume.SetFontSize(font.size);
    nume.SetAlignment(CenterMiddle);
    g.Range(randPrimar, c1, randPrimar, c2).SetAlignment(CenterMiddle);
    if (c2 > c1) {
        nume.Merge();
        g.Range(randPrimar, c1, randPrimar, c2).Merge();
    }
    textIntregInCamp(g, randNume, c1);
    return c1;
}

// A label that keeps its merged cells of row r (a value follows them in the
// next column): wider than the cells, it wraps onto as many lines as it
// needs and the row grows to hold them (never shrinks). Broken a little
// narrower than the cells, as the printed page may break a line earlier.
void etichetaIntreaga(grid::Sheet& g, int r, int c1, int c2)
{
    const QString text = g.text(r, c1);
    const grid::FontSpec font = g.cellFont(r, c1);
    const int latime = latimeColoane(g, c1, c2);
    if (text.isEmpty() || grid::textWidth(text, font) <= latime)
        return;
    g.Range(r, c1, r, c2).SetWrapText(true);
    constexpr double margine = 2; // the cell's padding on each side
    const QFontMetricsF fm(grid::paintFont(font, 96));
    const double loc = (latime - 2 * margine) * 0.96;
    const double inalt = fm.boundingRect(QRectF(0, 0, loc, 1e6), Qt::TextWordWrap, text).height() + 2 + 2 * margine;
    const int avea = g.RowHasOwnHeight(r) ? g.RowHeight(r) : grid::effectiveDefaultRowHeight(g);
    g.SetRowHeight(r, std::max(avea, int(std::ceil(inalt))));
}

// The county, underlined, in the cells its text needs (from column 3 to
// at most the sheet's last); longer than the page's width, it wraps there
// and its row grows to hold it.
void judetIntreg(grid::Sheet& g)
{
    CampSubliniat(g, 3, 3, 3);
}

} // namespace

void ImbinaPentruText(grid::Sheet& g, int r, int c1, int c2)
{
    const int nevoie = grid::textWidth(g.text(r, c1), g.cellFont(r, c1));
    int c = c1;
    int latime = g.columnWidth(c1);
    while ((c < c2 || latime < nevoie) && c + 1 < g.Cols()) {
        ++c;
        latime += g.columnWidth(c);
    }
    if (c > c1)
        g.Range(r, c1, r, c).Merge();
}

void CampSubliniat(grid::Sheet& g, int r, int c1, int c2)
{
    ImbinaPentruText(g, r, c1, c2);
    const auto camp = g.mergeAt(r, c1);
    g.Range(r, c1, r, camp ? camp->c2 : c1).SetBorders(grid::EdgeBottom, grid::Thin);
    textIntregInCamp(g, r, c1);
}

QString AdresaRand(const Row& r)
{
    QString a;
    if (!r.isNull(QStringLiteral("Localitate")))
        a = r.text(QStringLiteral("Localitate"));
    if (areText(r, QStringLiteral("Strada")))
        a += QStringLiteral(", ") + Functii::PrefixStrada(setari().StrSat) + r.text(QStringLiteral("Strada"));
    if (areText(r, QStringLiteral("Nr")))
        a += QStringLiteral(", nr. ") + r.text(QStringLiteral("Nr"));
    if (areText(r, QStringLiteral("Sc")))
        a += QStringLiteral(", sc. ") + r.text(QStringLiteral("Sc"));
    if (areText(r, QStringLiteral("Ap")))
        a += QStringLiteral(", ap. ") + r.text(QStringLiteral("Ap"));
    if (areText(r, QStringLiteral("Sector")))
        a += QStringLiteral(", sect. ") + r.text(QStringLiteral("Sector"));
    return a;
}

QString NrCrtRand(const Row& r, qint64 nrCurent)
{
    // Only the two fields the options offer; any other setting numbers the rows.
    if (setari().NrCerereAnexa3.compare(QLatin1String("NrCerere"), Qt::CaseInsensitive) == 0)
        return textCamp(r, QStringLiteral("NrCerere"));
    if (setari().NrCerereAnexa3.compare(QLatin1String("NrDispozitie"), Qt::CaseInsensitive) == 0)
        return textCamp(r, QStringLiteral("NrDispozitie"));
    return QString::number(nrCurent);
}

QString DispozitieRand(const Row& r)
{
    const QString nr = r.text(QStringLiteral("NrDispozitie"));
    const QDate d = r.date(QStringLiteral("DataDispozitie"));
    if (!d.isValid())
        return nr;
    return nr + QStringLiteral("/ ") + Functii::TextDataScurta(d);
}

QString TitularContract(const Row& r)
{
    if (r.isNull(QStringLiteral("NumeAbonat")))
        return QString();
    const QString nume = r.text(QStringLiteral("NumeAbonat"));
    return nume.isEmpty() ? NumeRand(r) : nume;
}

QString NumeRand(const Row& r)
{
    return r.text(QStringLiteral("Nume")) + QLatin1Char(' ') + r.text(QStringLiteral("Prenume"));
}

QString ActRand(const Row& r)
{
    return r.text(QStringLiteral("Serie")) + QLatin1Char(' ') + r.text(QStringLiteral("NrAct"));
}

QString Suma(Currency c)
{
    return Functii::FormatSuma(c);
}

QString SumaCamp(const Row& r, const QString& coloana)
{
    return r.isNull(coloana) ? QString() : Suma(r.currency(coloana));
}

std::optional<Row> PrimariaStat()
{
    std::optional<Row> r = primarie::PrimulRand(BD());
    if (!r)
        ui().message(QStringLiteral("Dupa ce iesiti din aceasta fereastra Introduceti datele primariei!"), MsgIcon::None,
                     QStringLiteral("Kestrova105"));
    return r;
}

void FormatareGrid(grid::Sheet& g)
{
    if (g.Rows() > 1)
        g.Range(1, 1, g.Rows() - 1, g.Cols() - 1).Clear();
    g.SetAutoRedraw(false);
    g.SetStyle(grid::StilRaport());
    g.SetDefaultFont(setari().FontName[0], setari().FontSize[0], setari().FontB[0] != 0);
    g.SetDefaultRowHeight(setari().HeightRowGrid);
    g.PageSetup().SetRepeatRows(0, 0);
    g.PageSetup().FooterRow = 0;
}

void GolesteGrid(grid::Sheet& g)
{
    FormatareGrid(g);
    g.SetRows(1);
    g.SetAutoRedraw(true);
    g.Refresh();
}

void AntetGrid(grid::Sheet& g, const CadruGrid& c, const std::optional<Row>& primarie)
{
    g.Cell(2, 2).SetText(QStringLiteral("ROMANIA"));
    g.Cell(3, 2).SetText(QStringLiteral("Judet"));
    g.Cell(3, 3).Font().SetName(kFontSemnatura);
    g.Cell(3, 3).Font().SetSize(12);
    if (primarie) {
        g.Cell(3, 3).SetText(primarie->text(QStringLiteral("Judet")));
        g.Cell(4, 4).SetText(primarie->text(QStringLiteral("Localitate")));
    }
    judetIntreg(g);
    g.Range(4, 2, 4, 3).Merge();
    g.Cell(4, 2).SetText(c.etichetaPrimar);
    etichetaIntreaga(g, 4, 2, 3);
    g.Cell(4, 4).Font().SetName(kFontSemnatura);
    g.Cell(4, 4).Font().SetSize(12);
    // A long locality takes the free cells after it.
    CampSubliniat(g, 4, 4, 6);

    g.Range(7, c.titluC1, 7, c.titluC2).Merge();
    g.Cell(7, c.titluC1).Font().SetBold(true);
    g.Cell(7, c.titluC1).SetAlignment(CenterMiddle);
    g.Cell(7, c.titluC1).Font().SetSize(14);
    if (!c.titlu.isEmpty())
        g.Cell(7, c.titluC1).SetText(c.titlu);

    g.Cell(9, 1).SetText(c.subtitlu);
    g.Range(9, 1, 9, 8).Merge();
    g.Cell(9, 1).Font().SetBold(true);
    g.Cell(9, 1).SetAlignment(CenterMiddle);

    if (c.perioadaColoana > 0)
        g.Cell(10, c.perioadaColoana).SetText(QStringLiteral("Perioada"));
    g.SetRowHeight(10, 30);
    for (int col : c.perioadaDreapta)
        g.Cell(10, col).SetAlignment(RightMiddle);
    g.Range(10, c.perioadaC1, 10, c.perioadaC2).Merge();
    g.Cell(10, c.perioadaC1).SetAlignment(CenterMiddle);

    // The subscriber's line wraps inside its field, its row grown to hold it.
    if (c.subAbonat) {
        g.Range(11, 2, 11, 7).Merge();
        g.Cell(11, 2).SetText(*c.subAbonat);
        textIntregInCamp(g, 11, 2);
    }

    g.SetRowHeight(12, 115);
    for (int i = 0; i < c.titluriColoane.size(); ++i)
        g.Cell(12, i + 1).SetText(c.titluriColoane[i]);
    auto titluri = g.Range(12, 1, 12, g.Cols() - 1);
    titluri.SetWrapText(true);
    titluri.SetAlignment(CenterMiddle);
    // The column titles head every printed page.
    g.PageSetup().SetRepeatRows(12, 12);
}

void RandGrid(grid::Sheet& g, const QStringList& campuri)
{
    g.AddItem(campuri);
}

void IncheieGrid(grid::Sheet& g, int wrapPana, const std::optional<Row>& primarie)
{
    const int total = g.Rows() - 1;
    g.Range(12, 1, total, wrapPana).SetWrapText(true);
    // Rows grow to hold their wrapped names and addresses.
    grid::fitRowHeights(g, 13, total);
    auto tabel = g.Range(12, 1, total, g.Cols() - 1);
    for (int latura = grid::EdgeLeft; latura <= grid::InsideHorizontal; ++latura)
        tabel.SetBorders(latura, grid::Thin);

    g.AddItem(QStringList{});
    // The mayor's signature prints on one page with the last record.
    g.PageSetup().FooterRow = g.Rows() - 1;
    g.AddItem(QStringList{QString(), QString(), QString(), QString(), QStringLiteral("PRIMAR,")});
    g.AddItem(QStringList{QString(), QString(), QString(), QString(),
                          primarie ? primarie->text(QStringLiteral("Primar")) : QString()});
    const int ultim = g.Rows() - 1;
    // The empty cells before the name's field are one.
    const int camp = semnaturaPrimar(g, ultim - 1);
    if (camp > 2) {
        g.Range(ultim, 1, ultim, camp - 1).Merge();
        g.Cell(ultim, 1).SetAlignment(RightMiddle);
    }
    g.Refresh();
    g.SetAutoRedraw(true);
}

namespace {

void asiguraRand(grid::Sheet& f, int r)
{
    if (f.Rows() <= r)
        f.SetRows(r + 1);
}

} // namespace

void AntetFoaie(grid::Sheet& f, const CadruFoaie& c, const std::optional<Row>& primarie)
{
    f.SetCols(std::max<int>(int(c.latimi.size()), 8) + 1);
    asiguraRand(f, 12);
    for (int i = 0; i < c.latimi.size(); ++i)
        f.Column(i + 1).SetWidth(sheetfile::PixeliLatime(c.latimi[i]));
    f.Cell(2, 2).SetText(QStringLiteral("ROMANIA"));
    f.Cell(3, 2).SetText(QStringLiteral("Judet"));
    f.Cell(3, 3).Font().SetName(kFontSemnatura);
    f.Cell(3, 3).Font().SetSize(12);
    f.Range(4, 2, 4, 3).Merge();
    if (primarie) {
        f.Cell(3, 3).SetText(primarie->text(QStringLiteral("Judet")));
        f.Cell(4, 4).SetText(primarie->text(QStringLiteral("Localitate")));
    }
    judetIntreg(f);
    f.Cell(4, 2).SetText(c.etichetaPrimar);
    etichetaIntreaga(f, 4, 2, 3);
    f.Cell(4, 4).Font().SetName(kFontSemnatura);
    f.Cell(4, 4).Font().SetSize(12);
    // A merged locality takes the free cells a long name needs; one left
    // alone runs on over the empty cells after it.
    if (c.imbinaLocalitate)
        CampSubliniat(f, 4, 4, 6);
    else
        f.Range(4, 4, 4, 4).SetBorders(grid::EdgeBottom, grid::Thin);
    if (c.dreapta52)
        f.Cell(5, 2).SetAlignment(RightMiddle);

    if (c.titluC2 > c.titluC1)
        f.Range(7, c.titluC1, 7, c.titluC2).Merge();
    f.Cell(7, c.titluC1).Font().SetBold(true);
    f.Cell(7, c.titluC1).SetAlignment(CenterMiddle);
    f.Cell(7, c.titluC1).Font().SetSize(14);
    f.Cell(7, c.titluC1).SetText(c.titlu);

    f.Cell(9, 1).SetText(c.subtitlu);
    f.Range(9, 1, 9, 8).Merge();
    f.Cell(9, 1).Font().SetBold(true);
    f.Cell(9, 1).SetAlignment(CenterMiddle);

    f.Cell(10, c.perioadaColoana).SetText(QStringLiteral("Perioada"));
    f.Cell(10, c.perioadaColoana).SetAlignment(RightMiddle);
    f.Cell(10, c.perioadaC1).SetAlignment(CenterMiddle);
    if (!c.perioada.isEmpty())
        f.Cell(10, c.perioadaC1).SetText(c.perioada);
    // The period's field takes the columns its text needs, past a hidden one.
    ImbinaPentruText(f, 10, c.perioadaC1, c.perioadaC2);

    if (c.subAbonat) {
        f.Range(11, 2, 11, 7).Merge();
        f.Cell(11, 2).SetText(*c.subAbonat);
        textIntregInCamp(f, 11, 2);
    }

    f.SetRowHeight(12, sheetfile::PixeliInaltime(110));
    for (int i = 0; i < c.titluriColoane.size(); ++i)
        f.Cell(12, i + 1).SetText(c.titluriColoane[i]);
    if (!c.titluriColoane.isEmpty()) {
        auto titluri = f.Range(12, 1, 12, int(c.titluriColoane.size()));
        titluri.SetAlignment(CenterMiddle);
        titluri.SetWrapText(true);
    }
}

QString LiteraColoana(int c)
{
    QString s;
    while (c > 0) {
        const int rest = (c - 1) % 26;
        s.prepend(QChar(u'A' + rest));
        c = (c - 1) / 26;
    }
    return s;
}

bool ExportaStat(grid::Sheet&& f, const QString& nume)
{
    QString cale;
    if (!Functii::ExportaFoaie(std::move(f), nume, &cale))
        return false;
    ui().message(QStringLiteral("Documentul a fost salvat in fisierul:\n") + QDir::toNativeSeparators(cale),
                 MsgIcon::Information);
    return true;
}

void TotalFoaie(grid::Sheet& f, int randTotal, int coloana, Currency suma)
{
    asiguraRand(f, randTotal);
    const int primul = 13;
    if (randTotal <= primul) {
        f.Cell(randTotal, coloana).SetText(Suma(Currency()));
        f.Cell(randTotal, coloana).SetKind(grid::ValueKind::Number);
        return;
    }
    const QString litera = LiteraColoana(coloana);
    f.Cell(randTotal, coloana)
        .SetFormula(QStringLiteral("=SUM(%1%2:%1%3)").arg(litera).arg(primul).arg(randTotal - 1), Suma(suma));
}

void IncheieFoaie(grid::Sheet& f, int randTotal, int ultimaColoana, const CadruFoaie& c,
                  const std::optional<Row>& primarie)
{
    asiguraRand(f, randTotal + 4);
    f.Cell(randTotal, 2).SetText(QStringLiteral("TOTAL"));
    if (ultimaColoana > 0) {
        auto tabel = f.Range(12, 1, randTotal, ultimaColoana);
        for (int latura = grid::EdgeLeft; latura <= grid::InsideHorizontal; ++latura)
            tabel.SetBorders(latura, grid::Thin);
    }
    // Names, addresses and decisions wrap in their columns, in rows grown
    // to hold them.
    if (ultimaColoana > 0 && randTotal > 13) {
        f.Range(13, 1, randTotal - 1, ultimaColoana).SetWrapText(true);
        grid::fitRowHeights(f, 13, randTotal - 1);
    }
    f.Cell(randTotal + 3, 5).SetText(QStringLiteral("PRIMAR"));
    f.Cell(randTotal + 4, 5).SetText(primarie ? primarie->text(QStringLiteral("Primar")) : QString());
    // (The name's field, when it starts in column 1, centres it all the same.)
    if (c.numeDreapta)
        f.Cell(randTotal + 4, 1).SetAlignment(RightMiddle);
    semnaturaPrimar(f, randTotal + 3);

    // On paper: the grid's margins, the column titles atop every page, the
    // orientation that the table's width asks for, one page wide.
    grid::PageSettings& pagina = f.PageSetup();
    pagina.PaperSize = grid::PaperA4;
    pagina.SetMargins(1.4, 0.5, 0.5, 1.0);
    pagina.SetRepeatRows(12, 12);
    // The total and the mayor's signature print on one page with the last
    // record.
    pagina.FooterRow = randTotal;
    grid::orientByShape(f);
}

} // namespace kestrova::incalzire
