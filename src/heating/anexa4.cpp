// The statistical report: its scale, its frame in both media and its counts.
// The counts come from a few grouped queries (one per amount group, one for
// the totals, one for the season) whose rows are added up into the cells; a
// slot is compared as an amount, bound, and the dates as ISO text.

#include "heating/anexa4.h"

#include "core/functii.h"
#include "core/globals.h"
#include "core/raport/primarie.h"
#include "heating/cadrustat.h"
#include "heating/selectii.h"
#include "platform/grid/raportgrid.h"
#include "platform/sheetfile/sheetfile.h"
#include "platform/ui/ui.h"

namespace kestrova::incalzire {

namespace {

const Currency MinimFaraLimita = Currency::fromLei(-1);

// A whole number as the database gives it, or nothing (Null, a fraction).
std::optional<qint64> intreg(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return std::nullopt;
    bool ok = false;
    const double d = v.toDouble(&ok);
    if (!ok || d != static_cast<double>(static_cast<qint64>(d)))
        return std::nullopt;
    return static_cast<qint64>(d);
}

} // namespace

BaremAnexa4 IncarcaBarem(Database& inc, int tip, qint64 sesiune)
{
    BaremAnexa4 b;
    const Rows randuri = inc.query(QStringLiteral("SELECT \"min\", \"max\", Cuantum, Cuantum2 FROM Barem "
                                                  "WHERE Tip = ? AND SesiuneID = ? ORDER BY Cuantum DESC"),
                                   {tip, sesiune});
    b.randuri = int(randuri.size());
    if (randuri.isEmpty()) {
        ui().message(QStringLiteral("Nu exista Baremul pentru perioada curenta"));
        return b;
    }
    const int folosite = std::min<int>(int(randuri.size()), int(b.IntervaleBarem.size()));
    for (int i = 0; i < folosite; ++i) {
        const Row& r = randuri[i];
        const Currency minim = r.currency(QStringLiteral("min"));
        const QString maxim = Functii::FormatSuma(r.currency(QStringLiteral("max")));
        if (minim == MinimFaraLimita) {
            b.IntervaleBarem[i] = QStringLiteral("pana la ") + maxim;
            const Currency c2 = r.currency(QStringLiteral("Cuantum2")); // Null counts as 0
            b.CuantumBarem[i] = Functii::FormatSuma(c2);
            b.sume[i] = c2;
        } else {
            b.IntervaleBarem[i] = Functii::FormatSuma(minim) + QStringLiteral(" - ") + maxim;
        }
        const Currency c = r.currency(QStringLiteral("Cuantum"));
        b.CuantumBarem[i + 1] = Functii::FormatSuma(c);
        b.sume[i + 1] = c;
    }
    if (randuri.size() > folosite)
        ui().message(QStringLiteral("Baremul perioadei curente are %1 intervale; raportul statistic arata "
                                    "doar primele %2.")
                         .arg(randuri.size())
                         .arg(folosite));
    return b;
}

void CeluleGrila::write(int row, int column, qint64 value)
{
    m_grila.Cell(row, column).SetText(value == 0 ? QString() : QString::number(value));
}

void CeluleFoaie::write(int row, int column, qint64 value)
{
    grid::CellRef c = m_foaie.Cell(row, column);
    c.SetText(value == 0 ? QString() : QString::number(value));
    c.SetKind(value == 0 ? grid::ValueKind::Text : grid::ValueKind::Number);
}

namespace {

// Counts of one block of five month rows: [n][0] all household sizes,
// [n][1 + m] m members (0..4), [n][6] more than 4; n from 1 to 5.
struct Bloc {
    qint64 v[6][7] = {};
};

// Household size as the columns take it: 0 to 4 as they are, 5 for more
// than 4, Null for anything else (counted in column 6 only).
const QString Marime = QStringLiteral(
    "CASE WHEN NrMembrii IN (0, 1, 2, 3, 4) THEN NrMembrii WHEN NrMembrii > 4 THEN 5 END");

struct Filtru {
    QString sql;
    Params parametri;
};

// Not finalised, of the kind, of S or of S and S - 1.
Filtru filtru(const OptiuniAnexa4& o, bool ambeleSesiuni)
{
    Filtru f{QStringLiteral(" AND IFNULL(Finalizat, 0) = 0 AND TipID = ?"), {o.tip}};
    if (ambeleSesiuni) {
        f.sql += QStringLiteral(" AND SesiuneID IN (?, ?)");
        f.parametri << o.sesiune << o.sesiune - 1;
    } else {
        f.sql += QStringLiteral(" AND SesiuneID = ?");
        f.parametri << o.sesiune;
    }
    return f;
}

// Adds the rows (N months, M size, Nr count) to the block; the counts of
// any number of months go to `toate` when given.
void aduna(Database& inc, const QString& sql, const Params& p, Bloc& b, qint64* toate = nullptr)
{
    inc.forEach(sql, p, [&](const Row& r) {
        const qint64 nr = r.integer(QStringLiteral("Nr"));
        const std::optional<qint64> m = intreg(r.value(QStringLiteral("M")));
        if (toate) {
            toate[0] += nr;
            if (m)
                toate[1 + *m] += nr;
        }
        const std::optional<qint64> n = intreg(r.value(QStringLiteral("N")));
        if (!n || *n < 1 || *n > 5)
            return;
        b.v[*n][0] += nr;
        if (m)
            b.v[*n][1 + *m] += nr;
    });
}

void scrieBloc(CeluleAnexa4& t, const Bloc& b, int primulRand)
{
    for (int n = 5; n >= 1; --n)
        for (int c = 0; c < 7; ++c)
            t.write(primulRand + 5 - n, 6 + c, b.v[n][c]);
}

} // namespace

std::optional<int> AnSezon(Database& inc, qint64 sesiune)
{
    const std::optional<Row> r = inc.first(QStringLiteral("SELECT AnActiv FROM Sesiuni WHERE SesiuneID = ?"),
                                           {sesiune});
    if (!r)
        return std::nullopt;
    const std::optional<qint64> an = intreg(r->value(QStringLiteral("AnActiv")));
    if (!an || *an < 1900 || *an > 9998)
        return std::nullopt;
    return int(*an);
}

QList<InterogareAnexa4> InterogariAnexa4(const OptiuniAnexa4& o, const BaremAnexa4& barem, std::optional<int> an)
{
    QList<InterogareAnexa4> lista;
    const bool extrage = o.extrage == 1;
    const Filtru comun = filtru(o, extrage);
    const QString inceput = QStringLiteral("SELECT NrLuni AS N, ") + Marime +
                            QStringLiteral(" AS M, COUNT(CerereID) AS Nr FROM Cereri WHERE ");

    // Amount groups: group 0 the households under law 416, group 1 the others.
    for (int k = 0; k < 10; ++k) {
        if (!barem.sume[k])
            continue;
        QString sql = inceput + QStringLiteral("NrLuni IN (1, 2, 3, 4, 5) AND ROUND(Cuantum, 4) = ?") + comun.sql;
        if (k == 0)
            sql += QStringLiteral(" AND IFNULL(Lege416, 0) <> 0");
        else if (k == 1)
            sql += QStringLiteral(" AND IFNULL(Lege416, 0) = 0");
        sql += QStringLiteral(" GROUP BY N, M");
        lista.append({k, sql, Params{*barem.sume[k]} + comun.parametri});
    }

    // Totals by months (rows 60 to 64) and the grand total (row 65).
    lista.append({InterogareAnexa4::Totaluri,
                  inceput + QStringLiteral("Cuantum <> 0") + comun.sql + QStringLiteral(" GROUP BY N, M"),
                  comun.parametri});

    // One row over every application the report counts (both sessions):
    // the first whose amount SQL cannot read as a number, and with a season
    // year the month ends of the season, one sum per cell of rows 69 and 70.
    QStringList coloane{QStringLiteral("MIN(CASE WHEN typeof(Cuantum) IN ('text', 'blob') THEN CerereID END) AS Necitibila")};
    Params p;
    const Filtru ambele = filtru(o, true);
    const auto sezon = [&] {
        lista.append({InterogareAnexa4::Sezon,
                      QStringLiteral("SELECT ") + coloane.join(QStringLiteral(", ")) +
                          QStringLiteral(" FROM Cereri WHERE 1 = 1") + ambele.sql,
                      p + ambele.parametri});
        return lista;
    };
    if (!an)
        return sezon();
    const int y = *an, n = y + 1;
    struct Fereastra {
        QString camp;
        QDate de, pana; // no lower date: invalid
    };
    const Fereastra ferestre[6] = {
        {QStringLiteral("Data"), QDate(), QDate(y, 10, 31)},
        {QStringLiteral("Data"), QDate(y, 11, 1), QDate(y, 11, 30)},
        {QStringLiteral("DataCurenta"), QDate(y, 12, 1), QDate(y, 12, 31)},
        {QStringLiteral("DataCurenta"), QDate(n, 1, 1), QDate(n, 1, 31)},
        {QStringLiteral("DataCurenta"), QDate(n, 2, 1), QDate(n, 2, QDate(n, 2, 1).daysInMonth())},
        {QStringLiteral("DataCurenta"), QDate(n, 3, 1), QDate(n, 3, 31)},
    };
    for (int rand = 69; rand <= 70; ++rand)
        for (int i = 0; i < 6; ++i) {
            const Fereastra& f = ferestre[i];
            QString cond;
            if (f.de.isValid()) {
                cond = f.camp + QStringLiteral(" >= ? AND ") + f.camp + QStringLiteral(" <= ?");
                p << f.de << f.pana;
            } else {
                cond = f.camp + QStringLiteral(" <= ?");
                p << f.pana;
            }
            // October to December over both sessions, January to March as chkExtrage says.
            if (i >= 3 && !extrage) {
                cond += QStringLiteral(" AND SesiuneID = ?");
                p << o.sesiune;
            }
            if (rand == 70)
                cond += QStringLiteral(" AND Cuantum <> 0");
            coloane << QStringLiteral("SUM(CASE WHEN %1 THEN 1 ELSE 0 END) AS C%2_%3").arg(cond).arg(rand).arg(i + 4);
        }
    return sezon();
}

void CalculAnexa4(Database& inc, const OptiuniAnexa4& o, const BaremAnexa4& barem, CeluleAnexa4& tinta)
{
    const std::optional<int> an = AnSezon(inc, o.sesiune);
    const QList<InterogareAnexa4> interogari = InterogariAnexa4(o, barem, an);
    // The row over every application the report counts (both sessions: the
    // season's rows take the one before) is read first: an amount SQL
    // cannot compare as a number refuses the report before any count.
    std::optional<Row> sezon;
    for (const InterogareAnexa4& q : interogari)
        if (q.grupa == InterogareAnexa4::Sezon)
            sezon = inc.one(q.sql, q.parametri);
    if (sezon && !sezon->isNull(QStringLiteral("Necitibila")))
        RefuzaSumaNecitibila(inc, sezon->integer(QStringLiteral("Necitibila")));
    Bloc grupe[10];
    Bloc total;
    qint64 general[7] = {};
    for (const InterogareAnexa4& q : interogari) {
        if (q.grupa >= 0)
            aduna(inc, q.sql, q.parametri, grupe[q.grupa]);
        else if (q.grupa == InterogareAnexa4::Totaluri)
            aduna(inc, q.sql, q.parametri, total, general);
    }
    // A group without a slot keeps its cells empty.
    for (int k = 0; k < 10; ++k)
        scrieBloc(tinta, grupe[k], RandGrupa(k, 5));
    scrieBloc(tinta, total, 60);
    for (int c = 0; c < 7; ++c)
        tinta.write(65, 6 + c, general[c]);

    if (!an) {
        ui().message(QStringLiteral("Sesiunea curenta nu are completat anul (AnActiv): numarul cererilor "
                                    "depuse si al ajutoarelor aprobate la sfarsitul lunilor nu se "
                                    "calculeaza."));
        return;
    }
    for (int rand = 69; rand <= 70; ++rand)
        for (int c = 4; c <= 9; ++c)
            tinta.write(rand, c, sezon->integer(QStringLiteral("C%1_%2").arg(rand).arg(c)));
}

QString SubtitluAnexa4(int tip)
{
    switch (tip) {
    case 1:
        return QStringLiteral("privind acordarea ajutoarelor pentru incalzirea locuintei cu lemne, carbuni, "
                              "combustibili petrolieri");
    case 2: return QStringLiteral("privind acordarea ajutoarelor pentru incalzirea locuintei cu gaz");
    default: return {};
    }
}

void CadruAnexa4(grid::Sheet& f, Mediu mediu, int tip, const BaremAnexa4& b,
                 const std::optional<QString>& localitate, const QDate& azi)
{
    const bool grila = mediu == Mediu::Grila;
    if (f.Rows() > 1 && f.Cols() > 1)
        f.Range(1, 1, f.Rows() - 1, f.Cols() - 1).Clear();
    f.SetCols(13);
    f.SetRows(76);

    if (grila) {
        f.SetDefaultFont(QStringLiteral("Times New Roman"), 9, true);
        grid::GridStyle stil = grid::StilRaport();
        stil.BackColorFixedSel = QColor(110, 180, 230);
        f.SetStyle(stil);
        f.SetDefaultRowHeight(16);
    }
    // Widths: grid pixels, or the workbook's characters.
    const int latimiGrila[13] = {0, 1, 63, 65, 60, 75, 60, 60, 60, 60, 60, 60, 60};
    const double latimiFoaie[13] = {0, 1, 7, 7, 7, 8, 8, 8, 8, 8, 8, 8, 8};
    for (int c = 1; c <= 12; ++c)
        f.Column(c).SetWidth(grila ? latimiGrila[c] : sheetfile::PixeliLatime(latimiFoaie[c]));
    auto inaltime = [&](int r, int valoare) {
        f.SetRowHeight(r, grila ? valoare : sheetfile::PixeliInaltime(valoare));
    };

    auto text = [&](int r, int c, const QString& t) { f.Cell(r, c).SetText(t); };
    auto uneste = [&](int r1, int c1, int r2, int c2, const QString& t = {}) {
        f.Range(r1, c1, r2, c2).Merge();
        if (!t.isEmpty())
            text(r1, c1, t);
    };
    auto chenar = [&](int r1, int c1, int r2, int c2, int exterior, int interior) {
        grid::RangeRef z = f.Range(r1, c1, r2, c2);
        for (int e : {grid::EdgeTop, grid::EdgeBottom, grid::EdgeLeft, grid::EdgeRight})
            z.SetBorders(e, exterior);
        z.SetBorders(grid::InsideHorizontal, interior);
        z.SetBorders(grid::InsideVertical, interior);
    };
    auto subliniere = [&](int r, int c1, int c2) { f.Range(r, c1, r, c2).SetBorders(grid::EdgeBottom, grid::Thin); };

    // Town hall, title, subject, month and year.
    text(1, 2, QStringLiteral("Primaria"));
    // A long locality takes the cells after it, underlined all along.
    text(1, 3, localitate.value_or(QString()));
    CampSubliniat(f, 1, 3, 4);
    uneste(3, 6, 3, 8, QStringLiteral("RAPORT STATISTIC"));
    uneste(4, 2, 4, 12, SubtitluAnexa4(tip));
    text(5, 5, QStringLiteral("in luna"));
    uneste(5, 6, 5, 7, azi.isValid() ? NumeLuni[azi.month()] : QString());
    subliniere(5, 6, 7);
    text(5, 8, QStringLiteral("anul"));
    uneste(5, 9, 5, 10, azi.isValid() ? QString::number(azi.year()) : QString());
    if (!grila)
        f.Cell(5, 9).SetKind(grid::ValueKind::Number);
    subliniere(5, 9, 10);

    // Lines and alignment of the tables.
    chenar(7, 2, 65, 12, grid::Thin, grid::Thin);
    grid::RangeRef tabele = f.Range(7, 2, 74, 12);
    tabele.SetAlignment(grila ? grid::Align::CenterMiddle : grid::Align::Center + grid::Align::Bottom);
    tabele.SetWrapText(true);

    // Headings.
    uneste(7, 2, 9, 3, QStringLiteral("Venit net mediu lunar pe membru de familie sau persoana singura (lei)"));
    uneste(7, 4, 9, 4, QStringLiteral("Cuantum ajutor incalzire (lei)"));
    uneste(7, 5, 9, 5, QStringLiteral("Numar luni"));
    uneste(7, 6, 7, 12, QStringLiteral("Numar beneficiari"));
    uneste(8, 6, 9, 6, QStringLiteral("Total din care"));
    uneste(8, 7, 8, 12, QStringLiteral("Familii cu"));
    // The column headings head every printed page of their table (to the
    // grand total), never the tables under it.
    f.PageSetup().SetRepeatRows(7, 9);
    f.PageSetup().RepeatUntilRow = 65;
    inaltime(9, 32);
    const QString marimi[6] = {QStringLiteral("Persoana singura"), QStringLiteral("2 membri"),
                               QStringLiteral("3 membri"),        QStringLiteral("4 membri"),
                               QStringLiteral("5 membri"),        QStringLiteral("> 5 membri")};
    for (int i = 0; i < 6; ++i)
        text(9, 7 + i, marimi[i]);

    // The scale: label 0 over the two groups of the lowest bracket, then one
    // label per group; the month texts of every group and of the totals.
    uneste(10, 2, 19, 3, b.IntervaleBarem[0]);
    for (int j = 1; j <= 8; ++j)
        uneste(RandGrupa(j + 1, 5), 2, RandGrupa(j + 1, 1), 3, b.IntervaleBarem[j]);
    for (int k = 0; k < 10; ++k)
        uneste(RandGrupa(k, 5), 4, RandGrupa(k, 1), 4, b.CuantumBarem[k]);
    for (int r = 10; r <= 64; ++r)
        text(r, 5, QString::number(5 - (r - 10) % 5) + QStringLiteral(" luni"));
    uneste(60, 2, 64, 4, QStringLiteral("TOTAL"));
    uneste(65, 2, 65, 5, QStringLiteral("TOTAL GENERAL"));

    // Applications and aids at the month ends of the season.
    uneste(67, 2, 68, 3);
    uneste(67, 4, 67, 9, QStringLiteral("La data de"));
    const QString date[6] = {QStringLiteral("31 oct."), QStringLiteral("30 nov."), QStringLiteral("31 dec."),
                             QStringLiteral("31 ian."), QStringLiteral("28 febr."), QStringLiteral("31 mar.")};
    for (int i = 0; i < 6; ++i)
        text(68, 4 + i, date[i]);
    inaltime(69, 32);
    inaltime(70, 32);
    uneste(69, 2, 69, 3, QStringLiteral("Numar total de cereri depuse"));
    uneste(70, 2, 70, 3, QStringLiteral("Numar total ajutoare aprobate"));
    chenar(67, 2, 68, 9, grid::Thick, grid::Thick);
    chenar(69, 2, 70, 9, grid::Thick, grid::Thin);
    f.Range(69, 4, 70, 4).SetBorders(grid::EdgeLeft, grid::Thick);

    // Payments: headings only.
    uneste(72, 2, 72, 3, QStringLiteral("3.2. Sume platite"));
    inaltime(73, 64);
    uneste(73, 2, 74, 3, QStringLiteral("PLATI"));
    const QString plati[6] = {QStringLiteral("La inceputul sezonului rece"), QStringLiteral("In luna noiembrie"),
                              QStringLiteral("In luna decembrie"),           QStringLiteral("In luna ianuarie"),
                              QStringLiteral("In luna februarie"),           QStringLiteral("In luna martie")};
    for (int i = 0; i < 6; ++i)
        text(73, 4 + i, plati[i]);
    chenar(73, 2, 74, 9, grid::Thick, grid::Thin);
    f.Range(73, 4, 74, 4).SetBorders(grid::EdgeLeft, grid::Thick);
}

BaremAnexa4 RaportAnexa4(Database& inc, Database& bd, grid::Sheet& f, Mediu mediu, const OptiuniAnexa4& o,
                  const QDate& azi)
{
    const bool grila = mediu == Mediu::Grila;
    // The grid is drawn once, at the end, and never left with its redraw
    // off, whatever stops the report.
    struct Redesenare {
        grid::Sheet& f;
        bool activ;
        ~Redesenare()
        {
            if (activ) {
                f.Refresh();
                f.SetAutoRedraw(true);
            }
        }
    } redesenare{f, grila};
    if (grila)
        f.SetAutoRedraw(false);

    const BaremAnexa4 barem = IncarcaBarem(inc, o.tip, o.sesiune);
    std::optional<QString> localitate;
    if (const std::optional<Row> p = primarie::PrimulRand(bd))
        localitate = p->text(QStringLiteral("Localitate"));
    else
        ui().message(QStringLiteral("Dupa ce iesiti din aceasta fereastra Introduceti datele primariei!"));
    CadruAnexa4(f, mediu, o.tip, barem, localitate, azi);
    if (grila) {
        CeluleGrila celule(f);
        CalculAnexa4(inc, o, barem, celule);
    } else {
        CeluleFoaie celule(f);
        CalculAnexa4(inc, o, barem, celule);
    }
    return barem;
}

} // namespace kestrova::incalzire
