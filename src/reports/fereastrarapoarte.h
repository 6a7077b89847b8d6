#pragma once
// What the reports window decides without a widget: its fixed lists and the
// statement buttons' town hall (what each report type shows and how it is
// exported is its row in TabelRapoarte).

#include "reports/raport.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace kestrova {

class Database;

namespace rapoarte {

// The texts of the report types, in the order of the type list.
const QStringList& TipuriRaport();
// The ordering lists: the first has four items, the second also "Nr".
QStringList OrdonariRaport(bool cuNr);
const QStringList& TipuriCerere();
const QStringList& FormatePagina();

// The town hall (its DatePrimarie row) for which the two statement buttons
// show: its trimmed locality matches `localitateBAS` in any letter case, or
// its trimmed fiscal code equals `codFiscalBAS` as text. An empty setting
// matches nothing; no row, nothing.
bool ArataButoaneBAS(const QString& localitate, const QString& codFiscal, const QString& localitateBAS,
                     const QString& codFiscalBAS);
// The same over the database's town-hall row and the settings.
bool ArataButoaneBAS(Database& db);

// The type whose grid list comes after a deferred recompute (the window's
// wait message and timer).
constexpr int TipActeExpira = int(TipRaport::ActeExpira);

} // namespace rapoarte
} // namespace kestrova
