#pragma once
// The reports of the reports window: one builder per report type, filling a
// sheet for one medium. The window reads its options into `OptiuniRaport`,
// prepares the sheet (the grid, or a scratch sheet for a workbook), calls the
// builder of the chosen type and shows, prints or exports what it built.

#include "core/raport/cereriafisate.h"
#include "core/raport/mediu.h"
#include "platform/grid/sheet.h"

#include <QDate>
#include <QList>
#include <QString>

#include <functional>
#include <span>

namespace kestrova {

class Database;

namespace rapoarte {

// The window's options at the moment OK or Export is pressed.
struct OptiuniRaport {
    int tip = -1;               // cboTipRaport position: a TipRaport, -1 none
    int ordine0 = -1;           // cboOrd(0) position, -1 none
    int ordine1 = -1;           // cboOrd(1) position, -1 none
    int tipCerere = -1;         // cboTipCerere position: 0 Toate, 1 Complementare, 2 Monoparentale; -1 none
    bool membrii = false;       // chkMembrii shown and ticked
    QString nrLuni;             // txtNrLuni as typed
    QList<int> stari;           // codes of the states selected in lstStare
    QString nrBorderou;         // txtNrBord as typed
    QDate dataBorderou;         // dtpBorderou, invalid when empty
    int formatPagina = 1;       // cboFormatPagina position: 0 A3, 1 A4, 2 A5, -1 none
    bool portret = false;       // chkPortret
    int luna = 1;               // working month 1..12 (LunaSetata)
    int an = 2013;              // working year (AnSetat)
    // The day the report runs: a certificate is valid in the pupils lists
    // when it expires after it.
    QDate azi = QDate::currentDate();
    // Run after the current-certificate flags were recomputed (the main
    // window's notice of expiring certificates); may be empty.
    std::function<void()> dupaRecalculareActe;
    // Built in the grid to be copied into a workbook (the export with
    // LibreOffice): what only the grid version shows the clerk after the
    // list (the children's count check) is left out.
    bool pentruFoaie = false;
    // Where a grid list names the applications it lays out, so that its
    // window asks about those deleted or changed on another PC before the
    // list prints (the window calls Incepe first); null for none.
    CereriAfisate* afisate = nullptr;
};

// Builds one report into `foaie` (whose previous content the builder
// replaces) and returns true; false when the clerk cancelled the progress
// window, the sheet then being left empty. Messages go through ui();
// database failures are thrown as DbError.
using Constructor = std::function<bool(Database& db, grid::Sheet& foaie, Mediu mediu, const OptiuniRaport& o)>;

// A report type whose Export (when the office program is not LibreOffice)
// writes and opens a file of its own, instead of the window's workbook of
// the builder's sheet: true when it opened one.
using Exportator = std::function<bool(Database& db, const OptiuniRaport& o)>;

// The report types of the type list, in its order (a type's value is its
// position in the list).
enum class TipRaport {
    ToateCererile,
    InPlata,
    Suspendate,
    Incetate,
    Respinse,
    Copii18Ani,
    CuAdeverinte,
    FaraAdeverinte,
    Copii7Ani,
    Anexa3PlatiNoiRepuneri,
    Anexa3Noi,
    Anexa3Repuneri,
    Anexa4ModificariIncetari,
    Anexa4Suspendari,
    Anexa4Toate,
    Cereri6Luni,
    ActeExpira,
    ListaCopii,
    ListaAdulti,
    ListaBeneficiari,
    BorderouBeneficiari,
    ListaMembrii,
};

// The option controls a report type shows.
struct OptiuniAratate {
    bool tipCerere = false; // cboTipCerere
    bool membrii = false;   // chkMembrii
    bool nrLuni = false;    // lblNrLuni, txtNrLuni
    bool borderou = false;  // dataNrFrame
    bool operator==(const OptiuniAratate&) const = default;
};

// Everything the reports window knows of one report type.
struct DescriereRaport {
    TipRaport tip;
    QString text;            // its item in the type list, and its workbook's name
    Constructor constructor; // empty for a type that has no builder yet
    Exportator exportator;   // empty for the types exported as the builder's sheet
    // The export when the office program is not LibreOffice: the workbook
    // version, or for the types without one the grid version.
    Mediu mediuExport = Mediu::Foaie;
    // With LibreOffice the report is built in the grid and the grid is
    // copied, except for these types, whose workbook has a layout of its own
    // and is written as such.
    bool foaieProprie = false;
    OptiuniAratate optiuni;
    int codAnexa = 0;        // the annex code (1..6) of an annex 3 or 4 type, else 0
};

// The report types, one row each, in the order of TipRaport.
std::span<const DescriereRaport> TabelRapoarte();
// The row of a type list position, or null outside the list.
const DescriereRaport* DescrierePentru(int tip);

// The builder of a report type, or an empty function for a type that has none.
Constructor ConstructorPentru(int tip);

} // namespace rapoarte
} // namespace kestrova
