/*
 * Lays out the heating-aid statements for wood, for individual gas consumers and for those behind
 * one collective subscriber, as a screen grid or as a workbook sheet. The Afis functions size the
 * grid, fill a CadruGrid for the heading, write the rows and a total, and return the row count.
 * The Foaie functions do the like on a new sheet, or return nothing for a kind they have no layout
 * for. Both sides read through the same SqlStat functions, and the statement kind decides the
 * title and whether the identity act and the signature have a place.
 */
#include "heating/statincalzire.h"

#include "core/globals.h"
#include "heating/cadrustat.h"
#include "platform/ui/ui.h"

#include <functional>

namespace kestrova::incalzire {

using grid::Align::CenterMiddle;
using grid::Align::RightMiddle;

namespace {

// The wordings below serve both a statement's grid and its workbook sheet, so a change here
// reaches both.
const QString kSubtitluLemne = QStringLiteral(
    "privind beneficiarii si cuantumul pentru incalzirea locuintei cu lemne, carbuni, combustibili petrolieri");
const QString kSubtitluGaz =
    QStringLiteral("privind beneficiarii si cuantumul pentru incalzirea locuintei cu gaze naturale");
const QString kCentralizator = QStringLiteral("SITUATIA CENTRALIZATOARE");
const QString kPlata = QStringLiteral("STAT DE PLATA");
// FoaieStatGaz uses this label as well, in spite of its name; AfisStatGaz and the two collective
// functions spell out their own.
const QString kEtichetaLemne = QStringLiteral("Primar comuna/oras/municipiu/sector mun.");

const QString kTitluCuantumLemne =
    QStringLiteral("CUANTUMUL LUNAR AL AJUTORULUI STABILIT PRIN DISPOZITIE A PRIMARULUI -LEI-");
const QString kTitluLuni = QStringLiteral("PERIOADA PENTRU CARE SE ACORDA AJUTORUL  -LUNI- ");
const QString kTitluValoare = QStringLiteral("VALOARE TOTALA A AJUTORULUI ACORDAT  -LEI- ");
const QString kTitluCuantumGaz = QStringLiteral("cuantum ajutor stabilit de primar pentru beneficiar");

// The layout hangs on the kind and not on the rows: kind 12 lists the same rows as kind 5, yet is
// laid out for payment.
bool estePlata(std::uint8_t tip)
{
    return tip == Stat::Plata || tip == Stat::PlataArhivata;
}

// Takes {column, width} pairs. Columns not named keep their width, so a caller can spread the
// widths over several calls, and a width of 0 hides a column without moving the ones after it.
void latimi(grid::Sheet& g, std::initializer_list<std::pair<int, int>> l)
{
    for (const auto& [c, w] : l)
        g.Column(c).SetWidth(w);
}

// The frame of a grid with the number, name and CNP first: `coloane` columns
// and the heading rows; the identity act (column 4) and the signature (the
// last column, `latimeSemnatura` wide) are hidden on the centralizing layout
// and shown on the paying one, the act only by the setting.
void cadruGrid(grid::Sheet& g, std::uint8_t tip, int coloane, int latimeSemnatura)
{
    // Runs ahead of the sizes and widths, so that those set below and by the caller have the last
    // word.
    FormatareGrid(g);
    g.SetCols(coloane);
    // Rows count from 0, so this gives rows 0 to 12; in the workbook sheets, too, the statement's
    // rows begin at 13.
    g.SetRows(13);
    latimi(g, {{1, 38}, {2, 190}, {3, 100}});
    // Columns also count from 0: 11 columns put the signature in column 10, and 9 put it in column
    // 8.
    const int semnatura = coloane - 1;
    // Kinds outside both branches, such as 3 and 4, leave these two columns at the width they
    // already have.
    if (tip == Stat::Centralizator || tip == Stat::CentralizatorArhivat)
        latimi(g, {{4, 0}, {semnatura, 0}});
    else if (estePlata(tip))
        latimi(g, {{4, setari().AfisSerieStatPlata ? 85 : 0}, {semnatura, latimeSemnatura}});
}

// A cell of a workbook row: a text, or a number when `numar`.
struct Celula {
    // The text as it will be written; an empty one leaves the cell untouched.
    QString text;
    bool numar = false;
};

// Writes the i-th cell, counted from 0, into column i + 1 of row r. An empty text is skipped but
// still uses up its column: of the texts "1", "" and "5", the last goes to column 3.
void scrieRand(grid::Sheet& f, int r, const QList<Celula>& celule)
{
    // Row r exists only when Rows() is greater than r, so writing row 13 of a 13-row sheet first
    // grows it to 14. The sheet is never made shorter here.
    if (f.Rows() <= r)
        f.SetRows(r + 1);
    for (int i = 0; i < celule.size(); ++i) {
        if (celule[i].text.isEmpty())
            continue;
        f.Cell(r, i + 1).SetText(celule[i].text);
        if (celule[i].numar)
            f.Cell(r, i + 1).SetKind(grid::ValueKind::Number);
    }
}

// The row number as a workbook value: a number unless it is a decision's.
Celula nrCrt(const Row& r, qint64 n)
{
    const QString t = NrCrtRand(r, n);
    bool ok = false;
    // ok stays false for an empty text or one that is not a whole number, and the cell is then
    // plain text. When NrCerereAnexa3 is NrDispozitie, in any letter case, even "12" is kept as
    // text.
    t.toLongLong(&ok);
    return {t, ok && setari().NrCerereAnexa3.compare(QLatin1String("NrDispozitie"), Qt::CaseInsensitive) != 0};
}

// Cuantum × NrLuni, nothing when either is Null.
std::optional<Currency> valoare(const Row& r)
{
    // Null is kept apart from zero: a row without an amount or a number of months has no value at
    // all, while 100 over 5 months gives 500.
    if (r.isNull(QStringLiteral("Cuantum")) || r.isNull(QStringLiteral("NrLuni")))
        return std::nullopt;
    return r.currency(QStringLiteral("Cuantum")) * r.integer(QStringLiteral("NrLuni"));
}

// No value becomes an empty text, which scrieRand skips, so the workbook cell stays blank and does
// not show a 0.
QString textValoare(const std::optional<Currency>& v)
{
    return v ? Suma(*v) : QString();
}

QString textCamp(const Row& r, const QString& c)
{
    return r.isNull(c) ? QString() : r.value(c).toString();
}

// The rows of a gas statement from row 13: `primele` gives a row's first
// cells, then come the act (the payment statement only), the decision, the
// address and the amount; under them the total in column `coloanaTotal`
// and the end of the sheet over `coloane` columns.
void randuriGaz(grid::Sheet& f, const Rows& randuri, bool plata,
                const std::function<QList<Celula>(const Row&, qint64)>& primele, int coloanaTotal, int coloane,
                const CadruFoaie& c, const std::optional<Row>& primarie)
{
    // Holds the last row written, so it starts one above the first. Three rows fill 13 to 15 and
    // put the total in 16; with no rows the total stands in 13.
    int rand = 12;
    qint64 n = 1;
    Currency suma;
    for (const Row& r : randuri) {
        ++rand;
        suma += r.currency(QStringLiteral("Cuantum"));
        QList<Celula> celule = primele(r, n);
        // The act pushes the decision, the address and the amount one column to the right, so the
        // caller must pass a coloanaTotal one higher for a payment statement.
        if (plata)
            celule << Celula{ActRand(r)};
        celule << Celula{DispozitieRand(r)} << Celula{AdresaRand(r)} << Celula{SumaCamp(r, QStringLiteral("Cuantum")), true};
        scrieRand(f, rand, celule);
        ++n;
    }
    const int total = rand + 1;
    TotalFoaie(f, total, coloanaTotal, suma);
    IncheieFoaie(f, total, coloane, c, primarie);
}

} // namespace

// --------------------------------------------------------------------- wood

int AfisStatLemne(grid::Sheet& g, std::uint8_t tip, const Database& db, const ParametriSelectie& p)
{
    // Columns 4 and 10 get their widths in cadruGrid, by kind; the call after it adds only columns
    // 5 to 9.
    cadruGrid(g, tip, 11, 60);
    latimi(g, {{5, 110}, {6, 220}, {7, 110}, {8, 100}, {9, 90}});
    g.Column(1).SetAlignment(CenterMiddle);
    for (int c : {7, 8, 9})
        g.Column(c).SetAlignment(RightMiddle);

    const std::optional<Row> primarie = PrimariaStat();
    CadruGrid c;
    c.coloane = 11;
    c.etichetaPrimar = kEtichetaLemne;
    c.titluC1 = 3;
    c.titluC2 = 7;
    // Kinds 6 and 7 reach the default, which leaves the title and the period column as CadruGrid
    // initialises them.
    switch (tip) {
    case Stat::Centralizator:
    case Stat::Pozitive:
    case Stat::Negative:
    case Stat::CentralizatorArhivat:
        c.titlu = kCentralizator;
        c.perioadaColoana = 3;
        break;
    case Stat::Plata:
    case Stat::PlataArhivata:
        c.titlu = kPlata;
        c.perioadaColoana = 4;
        break;
    default:
        break;
    }
    c.subtitlu = kSubtitluLemne;
    c.perioadaDreapta = {3, 4};
    // Ten headings whatever the kind: the grid hides the act and the signature by width alone, so
    // the cells written below keep the same positions in every layout.
    c.titluriColoane = {QStringLiteral("NR. CRT"), QStringLiteral("TITULARUL AJUTORULUI"), QStringLiteral("CNP"),
                        QStringLiteral("SERIE SI NR ACT"), QStringLiteral("NUMAR DISPOZITIE PRIMAR"),
                        QStringLiteral("ADRESA TITULAR"), kTitluCuantumLemne, kTitluLuni, kTitluValoare,
                        QStringLiteral("SEMNATURA")};
    AntetGrid(g, c, primarie);

    const Rows randuri = SqlStatLemne(db, tip, p);
    Currency sumaCuantum, sumaValoare;
    qint64 n = 1;
    for (const Row& r : randuri) {
        const auto v = valoare(r);
        sumaCuantum += r.currency(QStringLiteral("Cuantum"));
        // A row without a value still counts in the total of the amounts: 100 over 5 months and
        // 200 with Null months give totals of 300 and 500.
        if (v)
            sumaValoare += *v;
        RandGrid(g, {NrCrtRand(r, n), NumeRand(r), r.text(QStringLiteral("CNP")), ActRand(r), DispozitieRand(r),
                     AdresaRand(r), SumaCamp(r, QStringLiteral("Cuantum")), textCamp(r, QStringLiteral("NrLuni")),
                     textValoare(v)});
        ++n;
    }
    // The empty texts hold places, so that the two totals fall in columns 7 and 9, under the
    // amounts and the values.
    RandGrid(g, {QString(), QStringLiteral("TOTAL"), QString(), QString(), QString(), QString(), Suma(sumaCuantum),
                 QString(), Suma(sumaValoare)});
    IncheieGrid(g, 8, primarie);
    // The total row is not counted, so an empty statement returns 0 although its heading and total
    // are drawn.
    return int(randuri.size());
}

std::optional<grid::Sheet> FoaieStatLemne(std::uint8_t tip, const Database& db, const ParametriSelectie& p)
{
    const bool plata = estePlata(tip);
    // Left before anything is read. Kinds 3 and 4 have a titled grid in AfisStatLemne but no
    // workbook, so the caller must be ready for nothing.
    if (!plata && tip != Stat::Centralizator && tip != Stat::CentralizatorArhivat)
        return std::nullopt;
    const std::optional<Row> primarie = PrimariaStat();
    CadruFoaie c;
    c.etichetaPrimar = kEtichetaLemne;
    c.titluC1 = c.titluC2 = 3;
    c.titlu = plata ? kPlata : kCentralizator;
    c.subtitlu = kSubtitluLemne;
    c.perioadaColoana = 4;
    // The centralizing sheet leaves the act and the signature out instead of hiding them: 8
    // columns against 10. Widths, headings and the cells of the loop below must keep the same
    // order. With AfisSerieStatPlata off, the act has width 0 but still takes column 4 and is
    // still written.
    if (plata) {
        c.latimi = {4, 20, 13.3, setari().AfisSerieStatPlata ? 9.0 : 0.0, 15.5, 30, 12, 12, 12, 10};
        c.titluriColoane = {QStringLiteral("NR. CRT"), QStringLiteral("TITULARUL AJUTORULUI"), QStringLiteral("CNP"),
                            QStringLiteral("SERIE SI NR ACT"), QStringLiteral("NUMAR DISPOZITIE PRIMAR"),
                            QStringLiteral("ADRESA TITULAR"), kTitluCuantumLemne, kTitluLuni, kTitluValoare,
                            QStringLiteral("SEMNATURA")};
    } else {
        c.latimi = {4, 20, 13.3, 15.5, 30, 12, 12, 12};
        c.titluriColoane = {QStringLiteral("NR. CRT"), QStringLiteral("TITULARUL AJUTORULUI"), QStringLiteral("CNP"),
                            QStringLiteral("NUMAR DISPOZITIE PRIMAR"), QStringLiteral("ADRESA TITULAR"),
                            kTitluCuantumLemne, kTitluLuni, kTitluValoare};
    }
    grid::Sheet f;
    AntetFoaie(f, c, primarie);

    const Rows randuri = SqlStatLemne(db, tip, p);
    // Rows are numbered as in randuriGaz, which has no place for the months, the value and the
    // second total that wood needs.
    int rand = 12;
    qint64 n = 1;
    Currency sumaCuantum, sumaValoare;
    for (const Row& r : randuri) {
        ++rand;
        const auto v = valoare(r);
        sumaCuantum += r.currency(QStringLiteral("Cuantum"));
        if (v)
            sumaValoare += *v;
        QList<Celula> celule{nrCrt(r, n), {NumeRand(r)}, {r.text(QStringLiteral("CNP"))}};
        if (plata)
            celule << Celula{ActRand(r)};
        celule << Celula{DispozitieRand(r)} << Celula{AdresaRand(r)}
               << Celula{SumaCamp(r, QStringLiteral("Cuantum")), true}
               << Celula{textCamp(r, QStringLiteral("NrLuni")), true} << Celula{textValoare(v), true};
        scrieRand(f, rand, celule);
        ++n;
    }
    const int total = rand + 1;
    // The act shifts these columns too: the paying sheet has the amount in 7, the value in 9 and
    // the signature last in 10; the centralizing one has them in 6 and 8, the value being its last
    // column.
    const int ultima = plata ? 10 : 8;
    TotalFoaie(f, total, plata ? 7 : 6, sumaCuantum);
    TotalFoaie(f, total, plata ? 9 : 8, sumaValoare);
    IncheieFoaie(f, total, ultima, c, primarie);
    return f;
}

// ---------------------------------------------------------------------- gas

int AfisStatGaz(grid::Sheet& g, std::uint8_t tip, const Database& db, const ParametriSelectie& p)
{
    // Set up without cadruGrid, because the subscriber's code and the contract holder come before
    // the beneficiary and move the act to column 6. Here the signature is hidden for kinds 1 and 5
    // and shown for the rest.
    FormatareGrid(g);
    g.SetCols(11);
    g.SetRows(13);
    latimi(g, {{1, 38}, {2, 90}, {3, 150}, {4, 150}, {5, 100}});
    if (tip == Stat::Centralizator || tip == Stat::CentralizatorArhivat)
        latimi(g, {{6, 0}, {10, 0}});
    else
        latimi(g, {{6, setari().AfisSerieStatPlata ? 74 : 0}, {10, 60}});
    latimi(g, {{7, 112}, {8, 190}, {9, 82}});
    g.Column(1).SetAlignment(CenterMiddle);
    g.Column(9).SetAlignment(RightMiddle);

    const std::optional<Row> primarie = PrimariaStat();
    CadruGrid c;
    c.etichetaPrimar = QStringLiteral("Primar comuna/oras/municipiu/sector mun.Bucuresti");
    // Every kind but 11 and 12, Toti included, takes the centralizing title.
    c.titlu = estePlata(tip) ? kPlata : kCentralizator;
    // The kinds that list part of the applications say which part.
    static constexpr std::pair<std::uint8_t, const char*> kParti[] = {
        {Stat::Pozitive, " - cereri noi"}, {Stat::Negative, " - cereri modificate"},
        {Stat::Incetari, " - incetari"},   {Stat::Toti, " - toti"}};
    c.subtitlu = kSubtitluGaz;
    // No kind stands twice in kParti, so at most one ending is added: kind 6 ends in " -
    // incetari", while 1, 5, 11 and 12 keep the plain subtitle.
    for (const auto& [felul, parte] : kParti)
        if (felul == tip)
            c.subtitlu += QLatin1String(parte);
    c.perioadaColoana = 4;
    c.perioadaDreapta = {4};
    c.titluriColoane = {QStringLiteral("nr. crt"), QStringLiteral("cod titular de contract"),
                        QStringLiteral("titular de contract"), QStringLiteral("beneficiar ajutor incalzire"),
                        QStringLiteral("CNP"), QStringLiteral("Serie si nr act"),
                        QStringLiteral("numar dispozitie a primarului"), QStringLiteral("adresa beneficiar ajutor"),
                        kTitluCuantumGaz, QStringLiteral("Semnatura")};
    AntetGrid(g, c, primarie);

    const Rows randuri = SqlStatGaz(db, tip, p);
    Currency suma;
    qint64 n = 1;
    for (const Row& r : randuri) {
        suma += r.currency(QStringLiteral("Cuantum"));
        RandGrid(g, {NrCrtRand(r, n), r.text(QStringLiteral("CodAbonat")), TitularContract(r), NumeRand(r),
                     r.text(QStringLiteral("CNP")), ActRand(r), DispozitieRand(r), AdresaRand(r),
                     SumaCamp(r, QStringLiteral("Cuantum"))});
        ++n;
    }
    // Eight texts come before the sum, which puts it in column 9 under the amounts.
    RandGrid(g, {QString(), QStringLiteral("TOTAL"), QString(), QString(), QString(), QString(), QString(), QString(),
                 Suma(suma)});
    IncheieGrid(g, 8, primarie);
    return int(randuri.size());
}

std::optional<grid::Sheet> FoaieStatGaz(std::uint8_t tip, const Database& db, const ParametriSelectie& p,
                                        std::optional<int> anActiv)
{
    const bool plata = estePlata(tip);
    // The kinds laid out in eight columns, without act and signature. Unlike wood, kinds 3, 4 and
    // 6 have a workbook here; kind 7 is in neither group and returns nothing.
    const bool scurt = tip == Stat::Centralizator || tip == Stat::Pozitive || tip == Stat::Negative ||
                       tip == Stat::CentralizatorArhivat || tip == Stat::Incetari;
    if (!plata && !scurt)
        return std::nullopt;
    const std::optional<Row> primarie = PrimariaStat();
    CadruFoaie c;
    c.etichetaPrimar = kEtichetaLemne;
    c.imbinaLocalitate = false;
    c.dreapta52 = true;
    c.titluC1 = 3;
    c.titluC2 = 7;
    c.titlu = plata ? kPlata : kCentralizator;
    c.subtitlu = kSubtitluGaz;
    c.perioadaColoana = 4;
    // A year of 2023 gives "noiembrie 2023 - martie 2024"; without a year c.perioada keeps its
    // initial value.
    if (anActiv)
        c.perioada = QStringLiteral("noiembrie %1 - martie %2").arg(*anActiv).arg(*anActiv + 1);
    c.numeDreapta = false;
    if (plata) {
        c.latimi = {4, 10, 20, 20, 13.3, setari().AfisSerieStatPlata ? 9.0 : 0.0, 15.5, 30, 12, 10};
        c.titluriColoane = {QStringLiteral("nr. crt"), QStringLiteral("cod titular de contract"),
                            QStringLiteral("titular de contract"), QStringLiteral("beneficiar ajutor incalzire"),
                            QStringLiteral("CNP"), QStringLiteral("Serie si nr act"),
                            QStringLiteral("numar dispozitie a primarului"), QStringLiteral("adresa beneficiar ajutor"),
                            kTitluCuantumGaz, QStringLiteral("Semnatura")};
    } else {
        c.latimi = {4, 10, 20, 20, 13.3, 15.5, 30, 12};
        c.titluriColoane = {QStringLiteral("nr. crt"), QStringLiteral("cod titular de contract"),
                            QStringLiteral("titular de contract"), QStringLiteral("beneficiar ajutor incalzire"),
                            QStringLiteral("CNP"), QStringLiteral("numar dispozitie a primarului"),
                            QStringLiteral("adresa beneficiar ajutor"), kTitluCuantumGaz};
    }
    grid::Sheet f;
    AntetFoaie(f, c, primarie);
    const Rows randuri = SqlStatGaz(db, tip, p);
    randuriGaz(
        f, randuri, plata,
        [](const Row& r, qint64 n) {
            // Fills columns 1 to 5, and randuriGaz goes on from 6. The amount therefore lands in 9
            // with the act and in 8 without it, as the total column passed below must say; on the
            // paying sheet column 10 stays blank for the signature.
            return QList<Celula>{nrCrt(r, n), {r.text(QStringLiteral("CodAbonat"))}, {TitularContract(r)},
                                 {NumeRand(r)}, {r.text(QStringLiteral("CNP"))}};
        },
        plata ? 9 : 8, plata ? 10 : 8, c, primarie);
    return f;
}

// --------------------------------------------------------------- collective

std::optional<QString> TextAbonat(const Database& db, const QString& cod)
{
    // No code chosen (an archived centralizer names no subscriber): nothing
    // to look up and nothing to say.
    if (cod.isEmpty())
        return std::nullopt;
    // A code can stand on many applications; the one with the lowest rowid supplies the name and
    // the address, even if later ones differ.
    const auto r = db.first(QStringLiteral("SELECT CodAbonat, NumeAbonat, AdresaAbonat FROM CereriGaz "
                                           "WHERE CodAbonat = ? ORDER BY rowid LIMIT 1"),
                            {cod});
    // The message appears at each call, so laying out the grid and then the workbook for an
    // unknown code shows it twice.
    if (!r) {
        ui().message(QStringLiteral("Nu exista in baza de date codul de abonat: ") + cod, MsgIcon::None,
                     QStringLiteral("Kestrova105"));
        return std::nullopt;
    }
    // Only warns: the text is built all the same. A name that is present but blank raises the
    // message, a Null one does not.
    if (!r->isNull(QStringLiteral("NumeAbonat")) && r->text(QStringLiteral("NumeAbonat")).trimmed().isEmpty())
        ui().message(QStringLiteral("Nu exista denumirea abonatului (clientului) in baza de date"), MsgIcon::None,
                     QStringLiteral("Kestrova105"));
    return QStringLiteral("Cod titular contract: ") + r->text(QStringLiteral("CodAbonat")) + QStringLiteral(" ; ") +
           r->text(QStringLiteral("NumeAbonat")) + QStringLiteral("   ") + r->text(QStringLiteral("AdresaAbonat"));
}


int AfisStatGazColectiv(grid::Sheet& g, std::uint8_t tip, const QString& cod, const Database& db,
                        const ParametriSelectie& p)
{
    // Column 8 is the signature. The rows carry no subscriber columns, since the one subscriber is
    // named in the heading through subAbonat.
    cadruGrid(g, tip, 9, 76);
    latimi(g, {{5, 112}, {6, 328}, {7, 110}});
    g.Column(1).SetAlignment(CenterMiddle);
    g.Column(7).SetAlignment(RightMiddle);
    g.Column(8).SetAlignment(RightMiddle);

    const std::optional<Row> primarie = PrimariaStat();
    // Selected ahead of TextAbonat, so a DbError from the selection comes before any message about
    // the subscriber.
    const Rows randuri = SqlStatGazColectiv(db, tip, cod, p);
    CadruGrid c;
    c.coloane = 9;
    c.etichetaPrimar = QStringLiteral("Primar comuna/oras/municipiu");
    c.titluC1 = 2;
    c.titluC2 = 7;
    // Kinds 6 and 7 match neither test and keep the title CadruGrid starts with.
    if (estePlata(tip))
        c.titlu = kPlata;
    else if (tip == Stat::Centralizator || tip == Stat::CentralizatorArhivat || tip == Stat::Pozitive ||
             tip == Stat::Negative)
        c.titlu = kCentralizator;
    c.subtitlu = kSubtitluGaz;
    c.perioadaColoana = 3;
    c.perioadaDreapta = {3};
    c.perioadaC1 = 4;
    c.perioadaC2 = 6;
    // An unknown or empty code gives an empty subscriber text and does not stop the statement.
    c.subAbonat = TextAbonat(db, cod).value_or(QString());
    c.titluriColoane = {QStringLiteral("nr. crt"), QStringLiteral("beneficiar ajutor incalzire"), QStringLiteral("CNP"),
                        QStringLiteral("Serie si nr Act"), QStringLiteral("numar dispozitie a primarului"),
                        QStringLiteral("adresa beneficiar ajutor"), kTitluCuantumGaz, QStringLiteral("Semnatura")};
    AntetGrid(g, c, primarie);

    Currency suma;
    qint64 n = 1;
    for (const Row& r : randuri) {
        suma += r.currency(QStringLiteral("Cuantum"));
        RandGrid(g, {NrCrtRand(r, n), NumeRand(r), r.text(QStringLiteral("CNP")), ActRand(r), DispozitieRand(r),
                     AdresaRand(r), SumaCamp(r, QStringLiteral("Cuantum"))});
        ++n;
    }
    RandGrid(g, {QString(), QStringLiteral("TOTAL"), QString(), QString(), QString(), QString(), Suma(suma)});
    IncheieGrid(g, 8, primarie);
    return int(randuri.size());
}

std::optional<grid::Sheet> FoaieStatGazColectiv(std::uint8_t tip, const QString& cod, const Database& db,
                                                const ParametriSelectie& p)
{
    const bool plata = estePlata(tip);
    // Other kinds leave here, before the selection and before TextAbonat can show a message.
    if (!plata && tip != Stat::Centralizator && tip != Stat::CentralizatorArhivat)
        return std::nullopt;
    const std::optional<Row> primarie = PrimariaStat();
    const Rows randuri = SqlStatGazColectiv(db, tip, cod, p);
    CadruFoaie c;
    c.etichetaPrimar = QStringLiteral("Primar comuna/oras/municipiu");
    c.titluC1 = 2;
    c.titluC2 = 7;
    c.titlu = plata ? kPlata : kCentralizator;
    c.subtitlu = kSubtitluGaz;
    c.perioadaColoana = 3;
    c.perioadaC1 = 4;
    c.perioadaC2 = 6;
    c.numeDreapta = false;
    c.subAbonat = TextAbonat(db, cod).value_or(QString());
    if (plata) {
        // Eight columns with the act and the signature, six without. The last column passed to
        // randuriGaz below repeats these counts, so they must change together.
        c.latimi = {4, 20, 13.3, setari().AfisSerieStatPlata ? 9.0 : 0.0, 15.5, 40, 12, 10};
        c.titluriColoane = {QStringLiteral("nr. crt"), QStringLiteral("beneficiar ajutor incalzire"),
                            QStringLiteral("CNP"), QStringLiteral("Serie si nr Act"),
                            QStringLiteral("numar dispozitie a primarului"), QStringLiteral("adresa beneficiar ajutor"),
                            kTitluCuantumGaz, QStringLiteral("Semnatura")};
    } else {
        c.latimi = {4, 20, 13, 15.5, 40, 12};
        c.titluriColoane = {QStringLiteral("nr. crt"), QStringLiteral("beneficiar ajutor incalzire"),
                            QStringLiteral("CNP"), QStringLiteral("numar dispozitie a primarului"),
                            QStringLiteral("adresa beneficiar ajutor"), kTitluCuantumGaz};
    }
    grid::Sheet f;
    AntetFoaie(f, c, primarie);
    randuriGaz(
        f, randuri, plata,
        [](const Row& r, qint64 n) {
            // Only three cells come first here, so the amount and its total fall in column 7 with
            // the act and in 6 without it.
            return QList<Celula>{nrCrt(r, n), {NumeRand(r)}, {r.text(QStringLiteral("CNP"))}};
        },
        plata ? 7 : 6, plata ? 8 : 6, c, primarie);
    return f;
}

} // namespace kestrova::incalzire
