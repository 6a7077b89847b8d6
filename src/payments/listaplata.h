#pragma once
// The payment list ("BORDEROU"): the applications of a chosen group of
// states and of a chosen allowance type, in the chosen order, each with its
// number and date, holder, CNP, the family's address, law 416, members,
// children and amount, under the town hall's heading and over the social
// worker's name. The grid version closes the rows with the grand total; the
// workbook version has no total. Both read the same records.

#include "platform/currency/currency.h"
#include "platform/grid/sheet.h"
#include "core/raport/cereriafisate.h"
#include "reports/raport.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

namespace kestrova {

class Database;

namespace plati {

// The window's choices as they stand when OK or Export is pressed.
struct OptiuniListaPlata {
    int stare = -1;     // cboTipRaport position (StariListaPlata)
    QString textStare;  // the text cboTipRaport shows
    int tip = -1;       // cboTipAloc position: 0 every type, else the TipCerere code
    int ordine0 = -1;   // cboOrd(0) position, -1 none
    int ordine1 = -1;   // cboOrd(1) position, -1 none
    int luna = 1;       // working month (LunaSetata)
    int an = 2013;      // working year (AnSetat)
    bool operator==(const OptiuniListaPlata&) const = default;
};

// The items of the window's lists, in their order.
QStringList StariListaPlata();
QStringList TipuriAlocatie();
QStringList OrdonariListaPlata();

// One record as its row shows it (columns 2 to 9; the running number is
// the row's own).
struct RandListaPlata {
    qint64 cerereId = 0;
    QString nrData;   // "NrCerere / dd.mm.yyyy  "
    QString titular;  // Nume, a blank, Prenume
    QString cnp;
    QString adresa;
    QString lege416;  // "DA" or "NU"
    QString membri, copii;
    QString suma;     // empty when the application has no amount
    Currency cuantum; // 0 when it has none
};

// The records of the choices, in the list's order (database faults throw DbError).
std::vector<RandListaPlata> RanduriListaPlata(Database& db, const OptiuniListaPlata& o);

// The records of a list as read once, in its order, with the choices they
// were read by and the applications they come from (each named "cererea
// nr. 12 (Pop Ana)", its version kept): a grid laid out from them prints
// and exports them, and tells first what another PC deleted or changed since.
class TexteListaPlata;
struct ListaPlataCitita {
    OptiuniListaPlata optiuni;
    std::shared_ptr<const TexteListaPlata> randuri;
    rapoarte::CereriAfisate cereri;
};
ListaPlataCitita CitesteListaPlata(Database& db, const OptiuniListaPlata& o);

// Builds the list into `foaie` (its earlier content goes) for the grid or a
// workbook; false when the clerk cancelled the progress window, the sheet
// then being left empty. A grid is prepared by the caller (InitGrid) and
// refreshed by it afterwards.
bool ListaPlata(Database& db, grid::Sheet& foaie, rapoarte::Mediu mediu, const OptiuniListaPlata& o);
// The same from records read before; the town hall's data its heading
// shows join what `citita` asks about.
bool ListaPlata(Database& db, grid::Sheet& foaie, rapoarte::Mediu mediu, ListaPlataCitita& citita);

// The workbook version written and opened in the office program of the
// settings; false when nothing was opened.
bool ExportListaPlata(Database& db, const OptiuniListaPlata& o);
bool ExportListaPlata(Database& db, ListaPlataCitita& citita);

} // namespace plati
} // namespace kestrova
