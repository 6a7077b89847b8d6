/*
 * Fills a sheet with one of two person lists. The holders' list builds its SQL condition and its
 * parameters side by side, queries the rows and hands them to a list writer started before the
 * query. The children's list is written by the shared report code and gets its page setup here
 * once that has succeeded.
 */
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
    // Built on the first call and kept until the program ends, so the reference handed to the list
    // writer stays valid.
    static const CadruLista c = [] {
        CadruLista k;
        k.titlu = QStringLiteral("LISTA");
        k.subtitlu = QStringLiteral("persoanelor");
        k.coloane = ColoaneListaPersoane();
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
    // Question marks and parameters must keep the same order: code 4 with type 1 gives two marks
    // and p = 4, 1, while code 2 adds no parameter.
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
    const Rows rows = db.query(QStringLiteral("SELECT ") + ColoanePersoane()
                                   + QStringLiteral(" FROM Cereri AS C JOIN Familii AS F ON F.FamilieID = C.FamilieID"
                                                    " JOIN Membrii AS M ON M.MembruID = C.MembruID1 WHERE 1 = 1")
                                   + conditii + ClauzaOrdonare(o.ordine0, o.ordine1),
                               p);
    return ScriePersoane(lista, rows);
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
