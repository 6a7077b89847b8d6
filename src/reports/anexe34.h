#pragma once
// The decision annexes 3 and 4 of the working month ("BORDEROU"): the
// applications whose state changed in the month, each with its latest
// decision and its street's postal data, in the layout of "Anexa nr.3"
// (codes 1, 3, 4) or "Anexa nr.4" (codes 2, 5, 6), built in the report grid
// or in a scratch sheet written as a workbook.

#include "platform/db/database.h"
#include "reports/raport.h"

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <vector>

namespace kestrova::rapoarte {

// The annex code of a report type (the table's, 1..6 for the annex types),
// 0 for any other type.
int CodAnexa(int tip);
// 3 for the codes 1, 3 and 4, else 4.
int NumarAnexa(int cod);

// One listed application, its values as the annex writes them (a missing
// value is the empty text).
struct RandAnexa {
    qint64 cerereId = 0;
    qint64 versiune = 0; // Cereri.Versiune (Null 0), for OptiuniRaport::afisate
    int stare = 0;
    QString nume, prenume, cnp;
    QString strada, nr, bloc, sc, etaj, ap, localitate;
    QString ofPostal, codPostal; // of the first street of that name
    QString nrCopii;
    QString tipFamilie;          // "2" both parents, "1" single parent
    QString venit, nrCerere;
    QString cuantumCerere;       // the application's own amount
    QString dataStart;           // DataStare
    // The latest decision (by date, an undated one last, ties to the
    // highest key); all empty without a decision.
    QString nrDisp, dataDisp;
    QString cuantumVechi;        // empty when 0
    QString cuantumDisp;
    // The decision's NrDisp, DataDisp, CuantumVechi and Cuantum as stored
    // (Null without one), for OptiuniRaport::afisate.
    QVariantList dispozitie;
};

// The applications of the code's states whose DataStare lies in the working
// month and year, ordered by the ordering combos (the order of entry
// without a choice).
std::vector<RandAnexa> RanduriAnexa(Database& db, int cod, const OptiuniRaport& o);
// The one query behind those rows and its bound values.
struct InterogareAnexa {
    QString sql;
    Params parametri;
};
InterogareAnexa Interogare(int cod, const OptiuniRaport& o);

// The annex layouts. The older one (22 columns, without the decision's date
// and the start date) is the program's earlier form of the same annexes.
enum class FormatAnexa { Nou, Vechi };

// The cells of a row from column 1 (the running number first): 24, or 22 in
// the older layout, which leaves out the decision's date and the start date.
// The workbook writes the old amount on every row of codes 2 and 5; the grid
// only on changes of amount or holder. The older grid writes no amount on a
// termination or suspension of codes 2 and 5.
QStringList ValoriAnexa(const RandAnexa& r, int cod, int nrCrt, Mediu mediu,
                        FormatAnexa format = FormatAnexa::Nou);

// Builds the annex of the code into the sheet for the medium: the grid
// version (grid sizes) or the workbook version (spreadsheet sizes, numbers
// as numbers, printed one page wide). False when the clerk cancelled (the sheet is
// then empty) or the layout is not built.
bool Anexa34(Database& db, grid::Sheet& foaie, Mediu mediu, const OptiuniRaport& o, int cod,
             FormatAnexa format = FormatAnexa::Nou);
inline bool RaportAnexa34Nou(Database& db, grid::Sheet& foaie, const OptiuniRaport& o, int cod)
{
    return Anexa34(db, foaie, Mediu::Grila, o, cod);
}
inline bool ExportAnexa34Nou(Database& db, grid::Sheet& foaie, const OptiuniRaport& o, int cod)
{
    return Anexa34(db, foaie, Mediu::Foaie, o, cod);
}

// The older layout: the same annexes in 22 columns, titles from row 13.
inline bool RaportAnexa34(Database& db, grid::Sheet& foaie, const OptiuniRaport& o, int cod)
{
    return Anexa34(db, foaie, Mediu::Grila, o, cod, FormatAnexa::Vechi);
}
inline bool ExportAnexa34(Database& db, grid::Sheet& foaie, const OptiuniRaport& o, int cod)
{
    return Anexa34(db, foaie, Mediu::Foaie, o, cod, FormatAnexa::Vechi);
}

// The builder of the annex of a code: the current layout while
// FormatAnexaNou is set (as start-up sets it), else the older one; the flag
// is read at each run.
Constructor ConstructorAnexa(int cod);

// With LibreOffice the annex workbook goes under a fixed name:
// "Asf_Anexa<n>_" and the type's text from its 10th character with "/" as
// "+"; while that copy is open, the message and nothing written.
QString NumeFisierAnexa(int tip, const QString& textTip);
QString MesajAnexaDeschisa(const QString& textTip);

} // namespace kestrova::rapoarte
