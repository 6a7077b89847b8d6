// The two-period wood statement and the second gas statement, in the grid
// and in a workbook sheet, on the statements' shared frame and row texts.
// A missing amount or month count shows an empty cell and adds nothing to
// the row's total over both periods or to the TOTAL row, which always show
// a number.

#include "heating/variante.h"

#include "core/globals.h"
#include "heating/cadrustat.h"
#include "heating/fisierincalzire.h"
#include "platform/ui/ui.h"

#include <QHash>
#include <functional>

namespace kestrova::incalzire {

namespace {

using grid::Align::CenterMiddle;
using grid::Align::RightMiddle;
using grid::ValueKind;

const QString TitluCentralizator = QStringLiteral("SITUATIA CENTRALIZATOARE");
const QString TitluPlata = QStringLiteral("STAT DE PLATA");
const QString SubtitluLemne = QStringLiteral(
    "privind beneficiarii si cuantumul pentru incalzirea locuintei cu lemne, carbuni, combustibili petrolieri");
const QString SubtitluGaz =
    QStringLiteral("privind beneficiarii si cuantumul pentru incalzirea locuintei cu gaze naturale");
const QString EtichetaPrimar = QStringLiteral("Primar comuna/oras/municipiu/sector mun.");

bool esteCentralizator(std::uint8_t tip) { return tip == Stat::Centralizator || tip == Stat::CentralizatorArhivat; }
bool estePlata(std::uint8_t tip) { return tip == Stat::Plata || tip == Stat::PlataArhivata; }

// The leading space belongs to the year, so a label without a year has no trailing blank. For
// 2011, plus 0 gives " 2011" and plus 1 gives " 2012".
QString an(const std::optional<int>& y, int plus)
{
    return y ? QStringLiteral(" ") + QString::number(*y + plus) : QString();
}

// A monthly amount and its months: the amount, the months and their
// product, each none when its field is Null.
struct Perioada {
    std::optional<Currency> cuantum;
    std::optional<qint64> luni;
    std::optional<Currency> valoare() const
    {
        // Either field missing leaves the product unknown, which shows as an empty cell instead of
        // a misleading 0. An amount of 100 over 3 months gives 300.
        if (!cuantum || !luni)
            return std::nullopt;
        return *cuantum * *luni;
    }
};

// Null is tested before each read because it must stay distinct from a stored 0: Null ends as an
// empty cell, 0 as a written number.
Perioada perioada(const Row& r, const QString& cuantum, const QString& luni)
{
    Perioada p;
    if (!r.isNull(cuantum))
        p.cuantum = r.currency(cuantum);
    if (!r.isNull(luni))
        p.luni = r.integer(luni);
    return p;
}

QString text(const std::optional<Currency>& c) { return c ? Suma(*c) : QString(); }
QString text(const std::optional<qint64>& n) { return n ? QString::number(*n) : QString(); }

// The sums of the TOTAL row: a missing value adds nothing.
struct Sume {
    // Month counts have no sum here, and their columns stay blank in the TOTAL row.
    Currency cuantum1, valoare1, cuantum2, valoare2, total;
};

// One wood row's periods and its total over both: a period without a
// record (or without an amount or months) counts 0, so an application paid
// only in November - December still has its full total.
struct RandLemne {
    Perioada p1, p2;
    // With 100 for 2 months in the first period and no record for the second, the total is 200 + 0
    // = 200.
    Currency total() const { return p1.valoare().value_or(Currency()) + p2.valoare().value_or(Currency()); }
    // The monthly amount is added even when its months are missing: 100 with Null months adds 100
    // to cuantum1 and 0 to valoare1. The amount and value totals therefore need not cover the same
    // rows.
    void adauga(Sume& s) const
    {
        s.cuantum1 = s.cuantum1 + p1.cuantum.value_or(Currency());
        s.valoare1 = s.valoare1 + p1.valoare().value_or(Currency());
        s.cuantum2 = s.cuantum2 + p2.cuantum.value_or(Currency());
        s.valoare2 = s.valoare2 + p2.valoare().value_or(Currency());
        s.total = s.total + total();
    }
};

// The second period comes with the row (the first CereriVelna row of its
// application, read with it).
RandLemne randLemne(const Row& r)
{
    return {perioada(r, QStringLiteral("Cuantum"), QStringLiteral("NrLuni")),
            perioada(r, QStringLiteral("Cuantum2"), QStringLiteral("NrLuni2"))};
}

// The order is that of the grid's columns, the first title belonging to column 1.
// FoaieStatLemne2Perioade removes the identity act and the signature by their positions, 3 and 13,
// so a title inserted here means changing those numbers and both width lists.
const QStringList TitluriLemne = {
    QStringLiteral("NR. CRT"),
    QStringLiteral("TITULARUL AJUTORULUI"),
    QStringLiteral("CNP"),
    QStringLiteral("SERIE SI NR ACT"),
    QStringLiteral("NUMAR DISPOZITIE PRIMAR"),
    QStringLiteral("ADRESA TITULAR"),
    QStringLiteral("CUANTUMUL LUNAR AL AJUTORULUI STABILIT PRIN DISPOZITIE A PRIMARULUI -LEI-"),
    QStringLiteral("PERIOADA PENTRU CARE SE ACORDA AJUTORUL  -LUNI- "),
    QStringLiteral("VALOARE TOTALA A AJUTORULUI ACORDAT  -LEI- "),
    QStringLiteral("CUANTUMUL LUNAR AL AJUTORULUI STABILIT PRIN DISPOZITIE A PRIMARULUI -LEI-"),
    QStringLiteral("PERIOADA PENTRU CARE SE ACORDA AJUTORUL  -LUNI- "),
    QStringLiteral("VALOARE TOTALA A AJUTORULUI ACORDAT  -LEI- "),
    QStringLiteral("TOTAL NOV - MARTIE  -LEI- "),
    QStringLiteral("SEMNATURA"),
};

// FoaieStatGazV2 takes the identity act out at position 5 and the signature at 9, so these
// positions must stay in step with its removeAt calls.
const QStringList TitluriGazPlata = {
    QStringLiteral("nr. crt"),
    QStringLiteral("cod titular de contract"),
    QStringLiteral("titular de contract"),
    QStringLiteral("beneficiar ajutor incalzire"),
    QStringLiteral("CNP"),
    QStringLiteral("Serie si nr act"),
    QStringLiteral("numar dispozitie a primarului"),
    QStringLiteral("adresa beneficiar ajutor"),
    QStringLiteral("cuantum ajutor stabilit de primar pentru beneficiar"),
    QStringLiteral("Semnatura"),
};

// The grid's redraw comes back on, also when a database failure is thrown.
template <typename F>
qint64 inGrila(grid::Sheet& g, F desen)
{
    struct Redesenare {
        grid::Sheet& g;
        ~Redesenare()
        {
            g.Refresh();
            g.SetAutoRedraw(true);
        }
    } redesenare{g};
    return desen();
}

void celula(grid::Sheet& f, int r, int c, const QString& t, ValueKind k = ValueKind::Text)
{
    f.Cell(r, c).SetText(t);
    // An empty cell keeps its default kind, so a missing amount is not marked as a number without
    // any digits.
    if (!t.isEmpty())
        f.Cell(r, c).SetKind(k);
}

// The beneficiary's columns from `col` on: name, CNP, the identity act on the
// paying layout only, the decision and the address; returns the next column.
int celuleBeneficiar(grid::Sheet& f, int rand, int col, const Row& r, bool plata)
{
    // Starting at column 2, the paying layout fills 2 to 6 and returns 7; the centralizing one
    // skips the act, fills 2 to 5 and returns 6. The amount columns of both workbook statements
    // depend on this shift.
    celula(f, rand, col++, NumeRand(r));
    celula(f, rand, col++, r.text(QStringLiteral("CNP")));
    if (plata)
        celula(f, rand, col++, ActRand(r));
    celula(f, rand, col++, DispozitieRand(r));
    celula(f, rand, col++, AdresaRand(r));
    return col;
}

// Fills a workbook with `umple` from the heating file `bd` and opens it in
// the office program under `nume`; data that cannot be read is told naming
// the file and nothing is opened.
bool exporta(const Database& bd, const std::function<bool(grid::Sheet&)>& umple, const QString& nume)
{
    grid::Sheet foaie;
    try {
        // A false result means that the filling function refused the kind and has already shown
        // its message, so nothing more is said here.
        if (!umple(foaie))
            return false;
    } catch (const DbError& e) {
        ui().message(MesajNecitit(bd, e, QStringLiteral("nu s-a facut nici un document")), MsgIcon::Critical);
        return false;
    }
    // This call stands outside the try, so the message about unreadable data covers only failures
    // raised while the sheet is being filled.
    return ExportaStat(std::move(foaie), nume);
}

} // namespace

QString MesajFaraMacheta(std::uint8_t tip)
{
    return QStringLiteral("Situatia de tipul %1 nu are macheta pentru export: nu se creeaza nici un document.")
        .arg(tip);
}

// Column widths and alignments are set first, then the frame, the rows, the TOTAL row and the
// closing block. Kinds differ only in widths, title and selected rows: the column numbers are the
// same for all of them.
qint64 AfisStatLemne2Perioade(std::uint8_t tip, const ContextStat& c, grid::Sheet& g)
{
    return inGrila(g, [&]() -> qint64 {
        FormatareGrid(g);
        g.SetCols(15);
        g.SetRows(13);
        // The index is the column number, so entry 0 is a placeholder. The -1 makes the loop leave
        // column 4 alone, because its width depends on the kind and on a setting.
        const int latimi[15] = {0, 38, 190, 100, -1, 110, 220, 110, 100, 90, 100, 100, 100, 100, 60};
        for (int col = 1; col <= 14; ++col)
            if (latimi[col] >= 0)
                g.Column(col).SetWidth(latimi[col]);
        if (esteCentralizator(tip)) {
            // Zero width hides the identity act and the signature without removing their columns,
            // so the row lists below need no separate form for the centralizing kinds.
            g.Column(4).SetWidth(0);
            g.Column(14).SetWidth(0);
        } else if (estePlata(tip)) {
            // The identity act is shown on paying statements only when the AfisSerieStatPlata
            // setting is not 0; its text is put in the row either way.
            g.Column(4).SetWidth(setari().AfisSerieStatPlata != 0 ? 85 : 0);
        }
        g.Column(1).SetAlignment(CenterMiddle);
        for (int col = 7; col <= 13; ++col)
            g.Column(col).SetAlignment(RightMiddle);

        const std::optional<Row> primarie = PrimariaStat();
        CadruGrid cadru;
        cadru.coloane = 15;
        cadru.etichetaPrimar = EtichetaPrimar;
        // A kind outside the paying, centralizing, increase and decrease ones gets an empty title
        // and is still listed, unlike in the workbook form, which refuses it.
        cadru.titlu = estePlata(tip) ? TitluPlata
                      : (esteCentralizator(tip) || tip == Stat::Pozitive || tip == Stat::Negative) ? TitluCentralizator
                                                                                                  : QString();
        cadru.subtitlu = SubtitluLemne;
        cadru.perioadaColoana = 4;
        cadru.perioadaDreapta = {4};
        cadru.titluriColoane = TitluriLemne;
        AntetGrid(g, cadru, primarie);

        const Rows randuri = SqlStatLemne(*c.bd, tip, c.selectie);
        // The grid shows these fixed period texts in the months columns, the same on every row;
        // the workbook sheet writes the month counts there instead. For 2011 they read "NOV - DEC
        // 2011" and "IAN - MAR 2012".
        const QString noiDec = QStringLiteral("NOV - DEC") + an(c.anActiv, 0);
        const QString ianMar = QStringLiteral("IAN - MAR") + an(c.anActiv, 1);
        Sume s;
        qint64 nr = 1;
        for (const Row& r : randuri) {
            const RandLemne v = randLemne(r);
            v.adauga(s);
            // The thirteen values follow the titles up to the total over both periods; the
            // fourteenth title, the signature, gets no value. Amounts go through text() and may be
            // empty, while the total goes straight through Suma and is always a number.
            RandGrid(g, {NrCrtRand(r, nr), NumeRand(r), r.text(QStringLiteral("CNP")), ActRand(r), DispozitieRand(r),
                         AdresaRand(r), text(v.p1.cuantum), noiDec, text(v.p1.valoare()), text(v.p2.cuantum), ianMar,
                         text(v.p2.valoare()), Suma(v.total())});
            ++nr;
        }
        // The empty strings keep each sum under its own column, including the blanks below the two
        // period texts.
        RandGrid(g, {QString(), QStringLiteral("TOTAL"), QString(), QString(), QString(), QString(), Suma(s.cuantum1),
                     QString(), Suma(s.valoare1), Suma(s.cuantum2), QString(), Suma(s.valoare2), Suma(s.total)});
        IncheieGrid(g, 8, primarie);
        // Counts the selected rows only, without the TOTAL row.
        return randuri.size();
    });
}

bool FoaieStatLemne2Perioade(std::uint8_t tip, const ContextStat& c, grid::Sheet& f)
{
    const bool plata = estePlata(tip);
    // The kind is checked before the sheet is touched or the database read, so a refused kind
    // leaves the sheet as it was.
    if (!plata && !esteCentralizator(tip)) {
        ui().message(MesajFaraMacheta(tip));
        return false;
    }
    // The centralizing layout has neither the identity act nor the signature.
    QStringList titluri = TitluriLemne;
    CadruFoaie cadru;
    if (plata) {
        // Fourteen widths, one for each title. The identity act keeps its column at width 0 when
        // the setting is off, so the amounts start at column 7 in both cases.
        cadru.latimi = {4, 20, 13.3, setari().AfisSerieStatPlata != 0 ? 9.0 : 0.0, 15.5, 30, 12, 12, 12, 12, 12, 12, 12, 10};
    } else {
        cadru.latimi = {4, 20, 13.3, 15.5, 30, 12, 12, 12, 12, 12, 12, 12};
        // The higher position goes first: removing 3 first would move the signature from 13 to 12,
        // and the second removal would miss it. Twelve titles remain, matching the twelve widths
        // above.
        titluri.removeAt(13);
        titluri.removeAt(3);
    }
    const int n = int(cadru.latimi.size());
    f.SetRows(1);
    cadru.etichetaPrimar = EtichetaPrimar;
    cadru.titluC1 = cadru.titluC2 = 3;
    cadru.titlu = plata ? TitluPlata : TitluCentralizator;
    cadru.subtitlu = SubtitluLemne;
    cadru.titluriColoane = titluri;
    const std::optional<Row> primarie = PrimariaStat();
    AntetFoaie(f, cadru, primarie);

    const Rows randuri = SqlStatLemne(*c.bd, tip, c.selectie);
    // Rows count from 0 and the data starts at row 13. With 20 applications the sheet gets 38
    // rows: data in 13 to 32, TOTAL in 33 and four rows, 34 to 37, left below it.
    f.SetRows(13 + int(randuri.size()) + 5);
    // Column of the first amount: 7 with the identity act, 6 without.
    const int a = plata ? 7 : 6;
    Sume s;
    // The loop advances before writing, so the first application lands in row 13. With no
    // applications the TOTAL row itself takes row 13.
    int rand = 12;
    qint64 nr = 1;
    for (const Row& r : randuri) {
        ++rand;
        const RandLemne v = randLemne(r);
        v.adauga(s);
        int col = 1;
        celula(f, rand, col++, NrCrtRand(r, nr));
        // The returned column is not used, because the amounts are placed from `a`. The two must
        // agree: starting at 2, this call ends just before 7 with the act and before 6 without it.
        celuleBeneficiar(f, rand, col, r, plata);
        celula(f, rand, a, text(v.p1.cuantum), ValueKind::Number);
        celula(f, rand, a + 1, text(v.p1.luni), ValueKind::Number);
        celula(f, rand, a + 2, text(v.p1.valoare()), ValueKind::Number);
        celula(f, rand, a + 3, text(v.p2.cuantum), ValueKind::Number);
        celula(f, rand, a + 4, text(v.p2.luni), ValueKind::Number);
        celula(f, rand, a + 5, text(v.p2.valoare()), ValueKind::Number);
        // The seven figures take columns 7 to 13 on the paying layout, leaving 14 for the
        // signature, and 6 to 12 on the centralizing one, where the total is the last column.
        celula(f, rand, a + 6, Suma(v.total()), ValueKind::Number);
        ++nr;
    }
    const int total = rand + 1;
    // Offsets 1 and 4 are skipped because they hold month counts. The sums gathered in the loop
    // are handed over with each cell.
    TotalFoaie(f, total, a, s.cuantum1);
    TotalFoaie(f, total, a + 2, s.valoare1);
    TotalFoaie(f, total, a + 3, s.cuantum2);
    TotalFoaie(f, total, a + 5, s.valoare2);
    TotalFoaie(f, total, a + 6, s.total);
    // Starts one row above TOTAL, so the last application's row wraps too; with no applications
    // that is row 12, above the data.
    f.Range(total - 1, 1, total, n).SetWrapText(true);
    IncheieFoaie(f, total, n, cadru, primarie);
    return true;
}

bool ExportStatLemne2Perioade(std::uint8_t tip, const ContextStat& c)
{
    // The lambda can hold tip and c by reference because exporta calls it before returning.
    return exporta(*c.bd, [&](grid::Sheet& foaie) { return FoaieStatLemne2Perioade(tip, c, foaie); },
                   QStringLiteral("Situatie lemne doua perioade"));
}

// Works in the same order as the wood statement, but each row has a single amount, Cuantum, which
// is listed and summed as it stands, without multiplying by months.
qint64 AfisStatGazV2(std::uint8_t tip, const ContextStat& c, grid::Sheet& g)
{
    return inGrila(g, [&]() -> qint64 {
        FormatareGrid(g);
        g.SetCols(11);
        g.SetRows(13);
        // Covers columns 1 to 5 only. Columns 6 and 10, the identity act and the signature, are
        // sized by kind below; a kind neither paying nor centralizing leaves both at the width
        // they already have.
        const int latimi[6] = {0, 38, 90, 150, 150, 100};
        for (int col = 1; col <= 5; ++col)
            g.Column(col).SetWidth(latimi[col]);
        if (estePlata(tip)) {
            g.Column(6).SetWidth(setari().AfisSerieStatPlata != 0 ? 74 : 0);
            g.Column(10).SetWidth(60);
        } else if (esteCentralizator(tip)) {
            g.Column(6).SetWidth(0);
            g.Column(10).SetWidth(0);
        }
        g.Column(7).SetWidth(112);
        g.Column(8).SetWidth(190);
        g.Column(9).SetWidth(82);
        g.Column(1).SetAlignment(CenterMiddle);
        g.Column(9).SetAlignment(RightMiddle);

        const std::optional<Row> primarie = PrimariaStat();
        CadruGrid cadru;
        cadru.coloane = 11;
        // Joined without a space, so the label ends in "mun.Bucuresti". The workbook sheet uses
        // the label without this ending.
        cadru.etichetaPrimar = EtichetaPrimar + QStringLiteral("Bucuresti");
        // The centralizing title is chosen by the number range 1 to 5, not by the named kinds used
        // in the wood statement. The paying kinds are tested first, and a kind that meets neither
        // test gets an empty title.
        cadru.titlu = estePlata(tip) ? TitluPlata : (tip >= 1 && tip <= 5) ? TitluCentralizator : QString();
        cadru.subtitlu = SubtitluGaz;
        cadru.perioadaColoana = 4;
        cadru.perioadaDreapta = {4};
        cadru.titluriColoane = TitluriGazPlata;
        AntetGrid(g, cadru, primarie);

        const Rows randuri = SqlStatGaz(*c.bd, tip, c.selectie);
        Currency total;
        qint64 nr = 1;
        for (const Row& r : randuri) {
            total = total + r.currency(QStringLiteral("Cuantum")); // Null adds nothing
            // Nine values for ten titles: the signature column gets none. TOTAL below uses the
            // same nine places, so its sum falls under the amount.
            RandGrid(g, {NrCrtRand(r, nr), r.text(QStringLiteral("CodAbonat")), TitularContract(r), NumeRand(r),
                         r.text(QStringLiteral("CNP")), ActRand(r), DispozitieRand(r), AdresaRand(r),
                         SumaCamp(r, QStringLiteral("Cuantum"))});
            ++nr;
        }
        RandGrid(g, {QString(), QStringLiteral("TOTAL"), QString(), QString(), QString(), QString(), QString(),
                     QString(), Suma(total)});
        IncheieGrid(g, 8, primarie);
        return randuri.size();
    });
}

bool FoaieStatGazV2(std::uint8_t tip, const ContextStat& c, grid::Sheet& f)
{
    const bool plata = estePlata(tip);
    if (!plata && !esteCentralizator(tip)) {
        ui().message(MesajFaraMacheta(tip));
        return false;
    }
    CadruFoaie cadru;
    QStringList titluri = TitluriGazPlata;
    if (plata) {
        // Ten widths against eight below. As in the wood sheet, a hidden identity act keeps its
        // place at width 0, so the amount stays in column 9.
        cadru.latimi = {4, 10, 20, 20, 13.3, setari().AfisSerieStatPlata != 0 ? 9.0 : 0.0, 15.5, 20, 12, 10};
    } else {
        cadru.latimi = {4, 10, 20, 20, 13.3, 15.5, 20, 12};
        // Removed from the back, so that position 5 still means the identity act after the
        // signature has gone.
        titluri.removeAt(9);
        titluri.removeAt(5);
    }
    const int n = int(cadru.latimi.size());
    f.SetRows(1);
    cadru.etichetaPrimar = EtichetaPrimar;
    cadru.imbinaLocalitate = false;
    cadru.titluC1 = 3;
    cadru.titluC2 = 7;
    cadru.titlu = plata ? TitluPlata : TitluCentralizator;
    cadru.subtitlu = SubtitluGaz;
    // For 2011 this gives "noiembrie 2011 - martie 2012"; without a session year it is "noiembrie
    // - martie", since an() then returns nothing, not even the space.
    cadru.perioada = QStringLiteral("noiembrie") + an(c.anActiv, 0) + QStringLiteral(" - martie") + an(c.anActiv, 1);
    cadru.titluriColoane = titluri;
    cadru.numeDreapta = false;
    const std::optional<Row> primarie = PrimariaStat();
    AntetFoaie(f, cadru, primarie);

    const Rows randuri = SqlStatGaz(*c.bd, tip, c.selectie);
    f.SetRows(13 + int(randuri.size()) + 5);
    Currency total;
    int rand = 12;
    qint64 nr = 1;
    for (const Row& r : randuri) {
        ++rand;
        total = total + r.currency(QStringLiteral("Cuantum"));
        int col = 1;
        celula(f, rand, col++, NrCrtRand(r, nr));
        celula(f, rand, col++, r.text(QStringLiteral("CodAbonat")));
        celula(f, rand, col++, TitularContract(r));
        // Here the returned column is used for the amount: from column 4 on, the beneficiary's
        // cells end before 9 with the identity act and before 8 without it.
        col = celuleBeneficiar(f, rand, col, r, plata);
        celula(f, rand, col, SumaCamp(r, QStringLiteral("Cuantum")), ValueKind::Number);
        ++nr;
    }
    const int totalRand = rand + 1;
    // The column is written out again and must equal the one celuleBeneficiar returned in the
    // loop, which is not available when there are no rows.
    TotalFoaie(f, totalRand, plata ? 9 : 8, total);
    f.Range(totalRand, 1, totalRand, n).SetWrapText(true);
    IncheieFoaie(f, totalRand, n, cadru, primarie);
    return true;
}

bool ExportStatGazV2(std::uint8_t tip, const ContextStat& c)
{
    return exporta(*c.bd, [&](grid::Sheet& foaie) { return FoaieStatGazV2(tip, c, foaie); },
                   QStringLiteral("Situatie gaz"));
}

} // namespace kestrova::incalzire
