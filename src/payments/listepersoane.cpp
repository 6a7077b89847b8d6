#include "payments/listepersoane.h"

#include "platform/grid/raportgrid.h"
#include "platform/grid/sheetrender.h"
#include "reports/cadrulista.h"
#include "reports/fereastrarapoarte.h"
#include "reports/listecereri.h"

namespace kestrova::plati {

using namespace rapoarte;

namespace {

const CadruLista& cadruPersoane()
{
    static const CadruLista c = [] {
        constexpr Aliniere St = Aliniere::Stanga, Ce = Aliniere::Centru, Dr = Aliniere::Dreapta;
        using grid::ValueKind;
        CadruLista k;
        k.titlu = QStringLiteral("LISTA");
        k.subtitlu = QStringLiteral("persoanelor");
        k.coloane = {
            {QStringLiteral("Nr. Crt."), 30, Dr, 4, Dr, ValueKind::Number},
            {QStringLiteral("Nr dosar"), 60, Dr, 6, Dr, ValueKind::Number},
            {QStringLiteral("Nr/Data cerere"), 130, Dr, 16, Dr, ValueKind::Text},
            {QStringLiteral("Nume si Prenume"), 200, St, 31, St, ValueKind::Text},
            {QStringLiteral("CNP"), 110, Ce, 16, Ce, ValueKind::Text},
            {QStringLiteral("Nr copii"), 60, Dr, 6, Dr, ValueKind::Number},
        };
        // "As Social," and the name in column 5, over columns 4 to 6.
        k.coloanaSubsol = 5;
        k.subsolDe = 4;
        k.subsolPana = 6;
        k.doarGrila = true;
        return k;
    }();
    return c;
}

} // namespace

bool ListaPersoane(Database& db, grid::Sheet& foaie, const OptiuniRaport& o, int codStare)
{
    ScriereLista lista(db, foaie, Mediu::Grila, cadruPersoane(), o);
    Params p;
    QString conditii;
    if (codStare == 2) {
        conditii = QStringLiteral(" AND C.Stare IN (2,6,7,8)");
    } else if (codStare != 0) {
        conditii = QStringLiteral(" AND C.Stare = ?");
        p << codStare;
    }
    if (o.tipCerere == 1 || o.tipCerere == 2) {
        conditii += QStringLiteral(" AND C.TipCerere = ?");
        p << o.tipCerere;
    }
    // The columns read, by position.
    enum { NrDosar, NrCerere, DataCerere, NrCopii, Nume, Prenume, Cnp };
    const Rows rows = db.query(QStringLiteral("SELECT F.NrDosar, C.NrCerere, C.DataCerere, C.NrCopii, M.Nume, M.Prenume,"
                                              " M.CNP FROM Cereri AS C JOIN Familii AS F ON F.FamilieID = C.FamilieID"
                                              " JOIN Membrii AS M ON M.MembruID = C.MembruID1 WHERE 1 = 1")
                                   + conditii + ClauzaOrdonare(o.ordine0, o.ordine1),
                               p);
    const int total = int(rows.size());
    for (int i = 0; i < total; ++i) {
        if (!lista.Pas(i + 1, total))
            return false;
        const Row& r = rows[i];
        lista.Rand({TextLaPozitie(r, NrDosar), TextNrDataCerere(r, NrCerere, DataCerere),
                    TextNume(TextLaPozitie(r, Nume), TextLaPozitie(r, Prenume)), TextLaPozitie(r, Cnp),
                    TextLaPozitie(r, NrCopii)});
    }
    lista.Incheie();
    return true;
}

bool FoaieCopii7Ani(Database& db, grid::Sheet& foaie, const OptiuniRaport& o)
{
    if (!Copii7AniCnpIntreg(db, foaie, Mediu::Foaie, o))
        return false;
    grid::SetarePaginaExcel(foaie, 1, true);
    grid::orientByShape(foaie);
    return true;
}

QString TitluCopii7Ani()
{
    return TipuriRaport().at(8);
}

} // namespace kestrova::plati
