#include "payments/listaplata.h"

#include "core/exportfoaie.h"
#include "core/functii.h"
#include "platform/db/database.h"
#include "platform/grid/raportgrid.h"
#include "platform/grid/sheetrender.h"
#include "reports/cadrulista.h"

namespace kestrova::plati {

using rapoarte::Aliniere;
using rapoarte::ColoanaLista;
using rapoarte::Mediu;
using grid::ValueKind;

namespace {

const QString ToateCererile = QStringLiteral("Toate cererile");

// The order combos' items as SQL, by position.
const QStringList FragmenteOrdonare = {
    QString(),                    // 0 "Ordinea introducerii datelor"
    QStringLiteral("C.NrCerere"), // 1 "NrCerere"
    QStringLiteral("M.Nume"),     // 2 "Nume"
    QStringLiteral("F.Strada"),   // 3 "Strada"
};

// The state condition of a state-list position; none for "Toate cererile"
// and for a position the list does not have.
QString conditieStare(int stare, Params& p)
{
    switch (stare) {
    case 1: return QStringLiteral(" AND C.Stare IN (1,2,6,7,8)");
    case 2: p << 3; break;
    case 3: p << 4; break;
    case 4: p << 5; break;
    default: return {};
    }
    return QStringLiteral(" AND C.Stare = ?");
}

// Every type for position 0; any other position is the type code itself,
// so no choice (-1) matches no application.
QString conditieTip(int tip, Params& p)
{
    if (tip == 0)
        return {};
    p << tip;
    return QStringLiteral(" AND C.TipCerere = ?");
}

// The columns read, by position.
enum { CerereID, NrCerere, DataCerere, Lege416, NrMembrii, NrCopii, Cuantum, Nume, Prenume, Cnp,
       Localitate, Strada, Nr, Sc, Ap };

RandListaPlata inregistrare(const RowView& r)
{
    RandListaPlata x;
    x.cerereId = r.integer(CerereID);
    x.nrData = r.text(NrCerere) + QStringLiteral(" / ") + rapoarte::TextDataLista(r.date(DataCerere));
    x.titular = rapoarte::TextNume(r.text(Nume), r.text(Prenume));
    x.cnp = r.text(Cnp);
    // The payment list always writes "str.", whatever word the settings give.
    x.adresa = rapoarte::TextAdresaCu({r.text(Localitate), r.text(Strada), r.text(Nr), r.text(Sc), r.text(Ap)},
                                      QStringLiteral("str."));
    x.lege416 = !r.isNull(Lege416) && r.integer(Lege416) != 0 ? QStringLiteral("DA") : QStringLiteral("NU");
    x.membri = r.text(NrMembrii);
    x.copii = r.text(NrCopii);
    if (!r.isNull(Cuantum)) {
        x.cuantum = r.currency(Cuantum, QStringLiteral("Cereri.Cuantum"));
        x.suma = Functii::FormatSuma(x.cuantum);
    }
    return x;
}

// The list's rows in its order, read straight from the statement.
std::vector<RandListaPlata> interogare(Database& db, const OptiuniListaPlata& o)
{
    Params p;
    QString conditii = conditieStare(o.stare, p);
    conditii += conditieTip(o.tip, p);
    std::vector<RandListaPlata> rez;
    db.forEachRow(
        QStringLiteral("SELECT C.CerereID, C.NrCerere, C.DataCerere, C.Lege416, C.NrMembrii, C.NrCopii, C.Cuantum,"
                       " M.Nume, M.Prenume, M.CNP, F.Localitate, F.Strada, F.Nr, F.Sc, F.Ap"
                       " FROM Cereri AS C JOIN Familii AS F ON F.FamilieID = C.FamilieID"
                       " JOIN Membrii AS M ON M.MembruID = C.MembruID1 WHERE 1 = 1")
            + conditii
            + rapoarte::ClauzaOrdonareDin(FragmenteOrdonare, FragmenteOrdonare, o.ordine0, o.ordine1,
                                          QStringLiteral("C.CerereID")),
        p, [&](const RowView& r) { rez.push_back(inregistrare(r)); });
    return rez;
}

rapoarte::CadruLista cadru(const OptiuniListaPlata& o)
{
    constexpr Aliniere St = Aliniere::Stanga, Ce = Aliniere::Centru, Dr = Aliniere::Dreapta;
    rapoarte::CadruLista k;
    k.titlu = QStringLiteral("BORDEROU");
    k.subtitlu = QStringLiteral("privind cererile ") + (o.textStare == ToateCererile ? QString() : o.textStare.toLower())
                 + QStringLiteral(" pentru alocatia de sustinere a familiei");
    // Title, grid width and alignment, workbook width and alignment, kind,
    // the workbook's title when it differs.
    k.coloane = {
        ColoanaLista{QStringLiteral("Nr. Crt."), 30, Dr, 4, Ce, ValueKind::Number},
        ColoanaLista{QStringLiteral("Nr/Data cerere"), 120, Dr, 16, Ce, ValueKind::Text,
                     QStringLiteral("Nr cerere / Data cerere")},
        ColoanaLista{QStringLiteral("Titular dosar"), 200, St, 31, St, ValueKind::Text,
                     QStringLiteral("Nume si prenume")},
        ColoanaLista{QStringLiteral("CNP"), 100, Ce, 14, Ce, ValueKind::Text},
        ColoanaLista{QStringLiteral("Adresa"), 200, St, 36, St, ValueKind::Text},
        ColoanaLista{QStringLiteral("Lege 416"), 40, Dr, 6, Ce, ValueKind::Text, QStringLiteral("Legea 416")},
        ColoanaLista{QStringLiteral("Nr Membrii"), 40, Dr, 6, Ce, ValueKind::Number, QStringLiteral("Nr. membrii")},
        ColoanaLista{QStringLiteral("Nr Copii"), 40, Dr, 6, Ce, ValueKind::Number, QStringLiteral("Nr. copii")},
        ColoanaLista{QStringLiteral("Suma"), 60, Dr, 6, Ce, ValueKind::Number},
    };
    k.coloanaSubsol = 5;
    k.subsolDe = 7;
    k.subsolPana = 9;
    return k;
}

constexpr int ColoanaTotal = 5, ColoanaSuma = 9;

} // namespace

QStringList StariListaPlata()
{
    return {ToateCererile, QStringLiteral("In plata"), QStringLiteral("Suspendate"), QStringLiteral("Incetate"),
            QStringLiteral("Respinse")};
}

QStringList TipuriAlocatie()
{
    return {QStringLiteral("Toate alocatiile"), QStringLiteral("Aloc complementare"),
            QStringLiteral("Aloc monoparentale")};
}

QStringList OrdonariListaPlata()
{
    return {QStringLiteral("Ordinea introducerii datelor"), QStringLiteral("NrCerere"), QStringLiteral("Nume"),
            QStringLiteral("Strada")};
}

std::vector<RandListaPlata> RanduriListaPlata(Database& db, const OptiuniListaPlata& o)
{
    return interogare(db, o);
}

bool ListaPlata(Database& db, grid::Sheet& foaie, Mediu mediu, const OptiuniListaPlata& o)
{
    rapoarte::CadruLista k = cadru(o);
    // On screen every record's texts wrap, in rows grown to hold them (the
    // list's closing fits them with its column titles, in one measure).
    if (mediu == Mediu::Grila)
        for (rapoarte::ColoanaLista& c : k.coloane)
            c.impachetat = true;
    rapoarte::OptiuniRaport luna;
    luna.luna = o.luna;
    luna.an = o.an;
    rapoarte::ScriereLista lista(db, foaie, mediu, k, luna);

    const std::vector<RandListaPlata> rows = interogare(db, o);
    const int total = int(rows.size());
    Currency suma;
    for (int i = 0; i < total; ++i) {
        if (!lista.Pas(i + 1, total))
            return false;
        const RandListaPlata& r = rows[size_t(i)];
        lista.Rand({r.nrData, r.titular, r.cnp, r.adresa, r.lege416, r.membri, r.copii, r.suma});
        suma += r.cuantum;
    }
    // The row after the last record is the grid's total row; the workbook
    // leaves it empty.
    const int randTotal = foaie.Rows();
    lista.Incheie();
    if (mediu == Mediu::Grila) {
        foaie.Cell(randTotal, ColoanaTotal).SetText(QStringLiteral("TOTAL GENERAL"));
        foaie.Cell(randTotal, ColoanaSuma).SetText(Functii::FormatSuma(suma));
        foaie.Range(1, 1, foaie.Rows() - 1, ColoanaSuma).SetWrapText(true);
    }
    return true;
}

bool ExportListaPlata(Database& db, const OptiuniListaPlata& o)
{
    grid::Sheet foaie;
    if (!ListaPlata(db, foaie, Mediu::Foaie, o))
        return false;
    foaie.SetAutoRedraw(true);
    grid::SetarePaginaExcel(foaie, 1, true);
    grid::orientByShape(foaie);
    return Functii::ExportaFoaie(std::move(foaie), QStringLiteral("Borderou"));
}

} // namespace kestrova::plati
