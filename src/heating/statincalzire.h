#pragma once
// The six heating-aid statements: wood, individual gas and collective gas,
// each laid out in the window's grid and as a workbook sheet, on the frames
// of cadrustat.h. The grid statements return the number of applications
// listed (the window's NrCereri); the workbook statements give the sheet,
// which Export writes and opens through Functii::ExportaFoaie.
//
// Amounts are added as Currency; a Null amount or month count shows empty
// and adds 0. Workbook TOTAL cells hold the sum formula with its value,
// texts stay texts (CNP, codes, decisions) and amounts are numbers.

#include "heating/selectii.h"
#include "platform/grid/sheet.h"

#include <QString>
#include <cstdint>
#include <optional>

namespace kestrova::incalzire {

int AfisStatLemne(grid::Sheet& g, std::uint8_t tip, const Database& db, const ParametriSelectie& p);
int AfisStatGaz(grid::Sheet& g, std::uint8_t tip, const Database& db, const ParametriSelectie& p);
// Row 11 names the subscriber of `cod`. The window gives the archived kinds
// 5 and 12 the empty code: an archived centralizer may hold the consumers
// of several subscribers, so it names none of them.
int AfisStatGazColectiv(grid::Sheet& g, std::uint8_t tip, const QString& cod, const Database& db,
                        const ParametriSelectie& p);

// Nothing for a kind without a workbook layout (wood 3, 4; gas 7; collective
// 3, 4, 6, 7).
std::optional<grid::Sheet> FoaieStatLemne(std::uint8_t tip, const Database& db, const ParametriSelectie& p);
// The period "noiembrie Y - martie Y+1" comes from the session's year;
// without one the period stays empty.
std::optional<grid::Sheet> FoaieStatGaz(std::uint8_t tip, const Database& db, const ParametriSelectie& p,
                                        std::optional<int> anActiv);
std::optional<grid::Sheet> FoaieStatGazColectiv(std::uint8_t tip, const QString& cod, const Database& db,
                                                const ParametriSelectie& p);

// The row-11 text of a collective statement for the subscriber code, with
// the look-up's messages ("Nu exista in baza de date codul de abonat: ...",
// "Nu exista denumirea abonatului (clientului) in baza de date"); nothing
// when the code is unknown.
std::optional<QString> TextAbonat(const Database& db, const QString& cod);

} // namespace kestrova::incalzire
