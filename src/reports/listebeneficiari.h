#pragma once
// The lists of beneficiaries: the applications reaching six months and the
// children and adults of the applications in payment, built in the list
// frame (cadrulista.h) for the grid or a workbook.

#include "reports/raport.h"

#include <QDate>
#include <QString>
#include <optional>

namespace kestrova::rapoarte {

// ---- applications reaching six months ----

// The month count typed in the window ("Nr luni", FormatNrLuni), read
// whole (an empty field is 0); nothing when it is not a number of 0..600.
std::optional<int> NrLuniCereri6Luni(const QString& text);
// The calendar month the grid lists: `nrLuni` months before the working
// month (day 1 of that month).
QDate LunaCereri6Luni(int nrLuni, int luna, int an);
// Report type 15: the applications in payment filed in the month the month
// count gives, in the grid and in the workbook alike (a count outside 0..600
// shows its message and builds nothing: false, as a cancelled list).
bool Cereri6Luni(Database& db, grid::Sheet& foaie, Mediu mediu, const OptiuniRaport& o);

// ---- children and adults ----

// The age of a listed person at the working month, as a list row shows it.
struct VarstaLista {
    QString text;          // empty when the CNP gives no birth date
    bool semnalata = false; // no birth date, or a negative age
};
// At the first day of the month after the working month, by year and month.
VarstaLista VarstaInLista(const QString& cnp, const QDate& referinta);

// Report types 17 and 18: one row per link of a child (kinship 3, 6-10) or
// of an adult (1, 2, 4, 5) to an application in payment, with the
// application's holder and the age. Rows whose CNP gives no birth date or a
// negative age are counted in one message at the end; the children grid
// also shows the count of its rows and, when it differs, the children the
// allowance counts in the applications listed (not when it is built to be
// copied into a workbook: no workbook version shows them).
bool ListaCopii(Database& db, grid::Sheet& foaie, Mediu mediu, const OptiuniRaport& o);
bool ListaAdulti(Database& db, grid::Sheet& foaie, Mediu mediu, const OptiuniRaport& o);

} // namespace kestrova::rapoarte
