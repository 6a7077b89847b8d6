#pragma once
// What the reports window decides without a widget: its fixed lists, the
// option controls each report type shows, the statement buttons' town hall
// and how each type is built for the Export button.

#include "reports/raport.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace kestrova {

class Database;

namespace rapoarte {

// The 22 report types of the type list, in order (a type is its position).
const QStringList& TipuriRaport();
// The ordering lists: the first has four items, the second also "Nr".
QStringList OrdonariRaport(bool cuNr);
const QStringList& TipuriCerere();
const QStringList& FormatePagina();

// The option controls a report type shows.
struct OptiuniAratate {
    bool tipCerere = false; // cboTipCerere: types 0-4
    bool membrii = false;   // chkMembrii: type 1
    bool nrLuni = false;    // lblNrLuni, txtNrLuni: type 15
    bool borderou = false;  // dataNrFrame: type 20
    bool operator==(const OptiuniAratate&) const = default;
};
OptiuniAratate OptiuniPentru(int tip);

// The town hall (its DatePrimarie row) for which the two statement buttons
// show: its trimmed locality matches `localitateBAS` in any letter case, or
// its trimmed fiscal code equals `codFiscalBAS` as text. An empty setting
// matches nothing; no row, nothing.
bool ArataButoaneBAS(const QString& localitate, const QString& codFiscal, const QString& localitateBAS,
                     const QString& codFiscalBAS);
// The same over the database's town-hall row and the settings.
bool ArataButoaneBAS(Database& db);

// The export of a type when the office program is not LibreOffice: its
// workbook version, or for the types without one (5, 6, 7) its grid version.
Mediu MediuExport(int tip);
// With LibreOffice the report is built in the grid and the grid is copied,
// except for these types, whose workbook has a layout of its own and is
// written as such (15, 20, 21).
bool FoaieProprie(int tip);

// The type whose grid list comes after a deferred recompute (the window's
// wait message and timer).
constexpr int TipActeExpira = 16;

} // namespace rapoarte
} // namespace kestrova
