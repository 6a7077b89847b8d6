#include "reports/listamembrii.h"

#include "core/raport/primarie.h"
#include "platform/grid/pagefit.h"
#include "platform/grid/sheetrender.h"
#include "platform/sheetfile/sheetfile.h"
#include "platform/ui/ui.h"
#include "reports/cadrulista.h"

#include <memory>

namespace kestrova::rapoarte {

namespace {

using grid::ValueKind;
constexpr Aliniere St = Aliniere::Stanga, Ce = Aliniere::Centru, Dr = Aliniere::Dreapta;
constexpr int Coloane = 8;

const CadruLista& cadruGrila()
{
    static const CadruLista c = [] {
        CadruLista k;
        k.titlu = QStringLiteral("LISTA MEMBRII");
        k.subtitlu = QStringLiteral(" ");
        k.coloane = {
            {QStringLiteral("Nr. Crt."), 30, Dr, -1, Dr, ValueKind::Number},
            {QStringLiteral("Nume si Prenume"), 200, Dr, -1, Dr, ValueKind::Text},
            {QStringLiteral("Comuna / Municipiul / Orasul"), 130, Dr, -1, Dr, ValueKind::Text},
            {QStringLiteral("Adresa"), 250, St, -1, St, ValueKind::Text, {}, true},
            {QStringLiteral("CNP"), 120, Ce, -1, Ce, ValueKind::Text},
            {QStringLiteral("BI/CI"), 80, St, -1, St, ValueKind::Text},
            {QStringLiteral("Nr dosar"), 60, St, -1, St, ValueKind::Number},
            {QStringLiteral("Tip beneficiar handicapat/ pensionar/somer/ VMG)"), 165, Ce, -1, Ce, ValueKind::Text},
        };
        // "As Social," and the name in column 5, merged up to the last
        // column so that the name shows whole.
        k.coloanaSubsol = 5;
        k.subsolDe = 5;
        k.subsolPana = Coloane;
        k.doarGrila = true;
        return k;
    }();
    return c;
}

// The columns of the list's reading, by position: the holder's application,
// family and person, then one other member of the application (Null when it
// has none).
enum {
    CerereID, Localitate, Strada, Nr, Bloc, Sc, Ap, NrDosar, Nume, Prenume, Cnp, NrBI, TitularID,
    AreMembru, MembruNume, MembruPrenume, MembruCnp, MembruBI, NrCerere, Versiune
};

const QString DinTitulari = QStringLiteral(
    " FROM Cereri AS C JOIN Familii AS F ON F.FamilieID = C.FamilieID"
    " JOIN CereriMembrii AS CM ON CM.CerereID = C.CerereID AND CM.RudenieID = 1"
    " LEFT JOIN Membrii AS M ON M.MembruID = CM.MembruID");
// The applications in payment.
const QString StariPlata = QStringLiteral(" WHERE C.Stare IN (1,2,6,7,8)");

// The holders of the applications in payment.
int numarTitulari(Database& db)
{
    return int(db.scalar(QStringLiteral("SELECT COUNT(*)") + DinTitulari + StariPlata).toLongLong());
}

// Stops the reading when the clerk cancels.
struct Oprit {};

// The holders of the applications in payment in the order chosen, each
// followed by the other members of its application by name, read one row
// at a time: `titular` gets the holder's row, `membru` each member's (the
// same row, its member columns).
template <typename T, typename M>
void citeste(Database& db, const OptiuniRaport& o, T titular, M membru)
{
    qint64 cerere = 0, persoana = 0;
    bool primul = true;
    db.forEachRow(
        QStringLiteral("SELECT C.CerereID, F.Localitate, F.Strada, F.Nr, F.Bloc, F.Sc, F.Ap, F.NrDosar,"
                       " M.Nume, M.Prenume, M.CNP, M.NrBI, CM.MembruID,"
                       " CX.CerereID, X.Nume, X.Prenume, X.CNP, X.NrBI, C.NrCerere, C.Versiune")
            + DinTitulari
            + QStringLiteral(" LEFT JOIN CereriMembrii AS CX ON CX.CerereID = C.CerereID AND CX.RudenieID > 1"
                             " LEFT JOIN Membrii AS X ON X.MembruID = CX.MembruID")
            + StariPlata
            + ClauzaOrdonare(o.ordine0, o.ordine1,
                             QStringLiteral("C.CerereID, CM.MembruID, X.Nume, X.Prenume, CX.MembruID")),
        {}, [&](const RowView& r) {
            const qint64 c = r.integer(CerereID), p = r.integer(TitularID);
            if (primul || c != cerere || p != persoana) {
                primul = false;
                cerere = c;
                persoana = p;
                titular(r);
            }
            if (!r.isNull(AreMembru))
                membru(r);
        });
}

QString numeMembru(const RowView& r) { return TextNume(r.text(MembruNume), r.text(MembruPrenume)); }

// The workbook's address: the street, then ", nr. ", ", bl. ", ", sc. " and
// ", ap. " with their fields, each only when neither Null nor empty.
QString adresaFoaie(const RowView& r)
{
    QString t = r.text(Strada);
    const std::pair<int, const char*> parti[] = {{Nr, ", nr. "}, {Bloc, ", bl. "}, {Sc, ", sc. "}, {Ap, ", ap. "}};
    for (const auto& [camp, separator] : parti) {
        const QString v = r.text(camp);
        if (!v.isEmpty())
            t += QLatin1String(separator) + v;
    }
    return t;
}

bool grila(Database& db, grid::Sheet& foaie, const OptiuniRaport& o)
{
    const CadruLista& cadru = cadruGrila();
    ScriereLista lista(db, foaie, Mediu::Grila, cadru, o);
    const int total = numarTitulari(db);
    const QString asf = QStringLiteral("ASF");
    QString localitate, adresa, dosar;
    int i = 0;
    try {
        citeste(
            db, o,
            [&](const RowView& t) {
                if (!lista.Pas(++i, total))
                    throw Oprit{};
                localitate = t.text(Localitate);
                adresa = TextAdresa({localitate, t.text(Strada), t.text(Nr), t.text(Sc), t.text(Ap)});
                dosar = t.text(NrDosar);
                const QString nume = TextNume(t.text(Nume), t.text(Prenume));
                const int rand = lista.Rand({nume, localitate, adresa, t.text(Cnp), t.text(NrBI), dosar, asf});
                foaie.Cell(rand, 2).Font().SetBold(true);
                lista.Cerere(t.integer(CerereID), t.value(Versiune), t.text(NrCerere), nume);
            },
            [&](const RowView& m) {
                lista.Rand({numeMembru(m), localitate, adresa, m.text(MembruCnp), m.text(MembruBI), dosar, asf});
            });
    } catch (const Oprit&) {
        return false;
    }
    // The last row is closed on the left as well as below.
    const int ultimul = foaie.Rows() - 1;
    foaie.Range(ultimul, 1, ultimul, Coloane).SetBorders(grid::EdgeLeft, grid::Thick);
    // Thin lines part the columns from the titles down: the locality,
    // right-aligned, would otherwise run into the address beside it, which
    // starts with the same locality.
    foaie.Range(8, 1, ultimul, Coloane).SetBorders(grid::InsideVertical, grid::Thin);
    lista.Incheie();
    return true;
}

bool foaieDeCalcul(Database& db, grid::Sheet& foaie, const OptiuniRaport& o)
{
    using namespace grid::Align;
    constexpr int RandTitluri = 6;

    if (foaie.Rows() > 1 && foaie.Cols() > 1)
        foaie.Range(1, 1, foaie.Rows() - 1, foaie.Cols() - 1).Clear();
    foaie.SetCols(Coloane + 1);
    foaie.SetRows(RandTitluri + 1);
    foaie.SetDefaultFontSize(9);

    struct Coloana {
        const char* titlu;
        double latime;
        int aliniere;
        ValueKind fel;
    };
    const Coloana coloane[Coloane] = {
        {"Nr. Crt.", 5, Right, ValueKind::Number},
        {"Nume si Prenume", 18, Left, ValueKind::Text},
        {"Comuna / Municipiul / Orasul", 15, Left, ValueKind::Text},
        {"Domiciliul sat/str., nr., ap.", 18, Left, ValueKind::Text},
        {"CNP", 13.2, Center, ValueKind::Text},
        {"BI/CI", 10.6, Center, ValueKind::Text},
        {"Nr. de dosar", 6, Right, ValueKind::Number},
        {"Tip beneficiar handicapat/ pensionar/somer/ VMG)", 16, Center, ValueKind::Text},
    };
    for (int c = 1; c <= Coloane; ++c)
        foaie.Column(c).SetWidth(sheetfile::PixeliLatime(coloane[c - 1].latime));
    for (int c = 1; c <= Coloane; ++c)
        foaie.Column(c).SetAlignment(coloane[c - 1].aliniere + Bottom);
    foaie.SetRowHeight(RandTitluri, sheetfile::PixeliInaltime(54));

    const std::optional<Row> primarie = primarie::PrimulRand(db);
    if (o.afisate)
        o.afisate->AdaugaPrimarie(primarie, {QStringLiteral("Judet"), QStringLiteral("Denumire")});
    if (primarie) {
        foaie.Cell(1, 1).SetText(QStringLiteral("Judet"));
        foaie.Cell(1, 2).SetText(primarie->text(QStringLiteral("Judet")));
        foaie.Cell(2, 2).SetText(primarie->text(QStringLiteral("Denumire")));
    } else {
        ui().message(QStringLiteral("Dupa ce iesiti din aceasta fereastra Introduceti datele primariei!"));
    }
    // The county and the town hall span the rest of the page's width, each
    // wrapping in a row grown to hold it.
    for (int r = 1; r <= 2; ++r) {
        foaie.Range(r, 2, r, Coloane).Merge();
        foaie.Cell(r, 2).SetAlignment(Left + Bottom);
        foaie.Cell(r, 2).SetWrapText(true);
    }
    grid::fitMergedRowHeights(foaie, 1, 2);

    foaie.Range(4, 1, 4, Coloane).Merge();
    grid::CellRef titlu = foaie.Cell(4, 1);
    titlu.Font().SetBold(true);
    titlu.Font().SetSize(12);
    titlu.SetAlignment(Center + Bottom);
    titlu.SetText(QStringLiteral("LISTA MEMBRII"));

    grid::RangeRef titluri = foaie.Range(RandTitluri, 1, RandTitluri, Coloane);
    titluri.SetAlignment(Center + Bottom);
    titluri.SetWrapText(true);
    titluri.SetFontBold(true);
    for (int c = 1; c <= Coloane; ++c)
        foaie.Cell(RandTitluri, c).SetText(QString::fromLatin1(coloane[c - 1].titlu));
    // The column titles head every printed page.
    foaie.PageSetup().SetRepeatRows(RandTitluri, RandTitluri);

    const int total = numarTitulari(db);
    std::unique_ptr<Progress> progres = ui().progress(QStringLiteral("Se construieste lista ..."), total);
    int nrCurent = 1;
    const auto rand = [&](const QStringList& campuri) {
        foaie.AddItem(QString::number(nrCurent++) + u'\t' + campuri.join(u'\t'));
        const int r = foaie.Rows() - 1;
        for (int c = 1; c <= Coloane; ++c)
            if (coloane[c - 1].fel != ValueKind::Text)
                foaie.Cell(r, c).SetKind(coloane[c - 1].fel);
        return r;
    };
    const QString asf = QStringLiteral("ASF");
    QString localitate, adresa, dosar;
    int i = 0;
    try {
        citeste(
            db, o,
            [&](const RowView& t) {
                if ((i % 100 == 0 || i + 1 == total) && !progres->step(i + 1))
                    throw Oprit{};
                ++i;
                localitate = t.text(Localitate);
                adresa = adresaFoaie(t);
                dosar = t.text(NrDosar);
                const int r = rand({TextNume(t.text(Nume), t.text(Prenume)), localitate, adresa, t.text(Cnp),
                                    t.text(NrBI), dosar, asf});
                foaie.Cell(r, 2).Font().SetBold(true);
            },
            [&](const RowView& m) {
                rand({numeMembru(m), localitate, adresa, m.text(MembruCnp), m.text(MembruBI), dosar, asf});
            });
    } catch (const Oprit&) {
        foaie.Range(1, 1, foaie.Rows() - 1, Coloane).Clear();
        foaie.SetRows(1);
        return false;
    }

    // Names and addresses wrap in their columns, in rows grown to hold them.
    if (foaie.Rows() - 1 > RandTitluri) {
        for (int c = 1; c <= Coloane; ++c)
            if (coloane[c - 1].fel == ValueKind::Text)
                foaie.Range(RandTitluri + 1, c, foaie.Rows() - 1, c).SetWrapText(true);
        grid::fitRowHeights(foaie, RandTitluri + 1, foaie.Rows() - 1);
    }

    // The table framed whole: thick outside, thin inside.
    grid::RangeRef tabel = foaie.Range(RandTitluri, 1, foaie.Rows() - 1, Coloane);
    for (int e : {grid::EdgeTop, grid::EdgeBottom, grid::EdgeLeft, grid::EdgeRight})
        tabel.SetBorders(e, grid::Thick);
    tabel.SetBorders(grid::InsideHorizontal, grid::Thin);
    tabel.SetBorders(grid::InsideVertical, grid::Thin);
    return true;
}

} // namespace

bool ListaMembrii(Database& db, grid::Sheet& foaie, Mediu mediu, const OptiuniRaport& o)
{
    return mediu == Mediu::Grila ? grila(db, foaie, o) : foaieDeCalcul(db, foaie, o);
}

} // namespace kestrova::rapoarte
