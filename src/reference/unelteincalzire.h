#pragma once
// Tools of the maintenance window over the heating-aid tables: the heating-aid
// file "Incalzire.db" in the database folder (its working periods and its
// applications), the persons table MAR_09 and the file "BazaGaz.mdb".
//
// Each tool checks its file, tables and fields first and names what is
// missing; it copies a file before changing it, asks before changing rows and
// says how it ended, all through ui(). None of them creates a file. What a
// tool changes is selected again under the write lock: when another PC made
// the change after the question, the clerk is told so and nothing changes.

#include "core/raport/sesiune.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>
#include <vector>

namespace kestrova {

class Database;

namespace unelteincalzire {

// The working periods of Incalzire.db for the year list of the window, in
// the order the list shows them; empty when the file or the table is
// missing (the window then has nothing to pick).
std::vector<incalzire::Sesiune> Sesiuni(const QString& caleBD);

// The gaps between application numbers given in ascending order: one line
// per gap ("6", "9 - 11"), the largest number (0 for none) and how many
// neighbours were not at least 1 apart.
struct NumereLipsa {
    QStringList linii;
    qint64 maxim = 0;
    int erori = 0;
};
NumereLipsa NumereNealocate(const std::vector<qint64>& numere);

// The gaps of the current working period's applications (SesiuneCurenta) of one heating
// type (1 wood, 2 gas) in Incalzire.db; nothing when the tool stopped with
// a message (no file, no table, no active period).
std::optional<NumereLipsa> NumereNealocateDinFisier(const QString& caleBD, int tipIncalzire);

// The fields of the decision numbering, as the window holds them.
struct CampuriDispozitie {
    std::optional<qint64> sesiuneId; // cboAn's choice
    int luna = 0;                    // cboLuna's choice, 1..12, 0 for none
    int tipIncalzire = 0;            // cboTipIncalzire's choice, 0 for none
    int optiune = -1;                // optDispozitie: 0 one number, 1 consecutive, -1 none chosen
    QString nrDispozitie;            // txtNrDispozitie
    QString nrDispozitie1;           // txtNrDispozitie1
    QString nrCerere1;               // txtNrCerere1
    QString nrCerere2;               // txtNrCerere2
    QDate data;                      // dtp; invalid when empty
    bool siCeleNumerotate = false;   // chk(0)
    bool faraCuantumZero = false;    // chk(1)
};

enum class CampDispozitie { An, Luna, TipIncalzire, NrDispozitie, NrDispozitie1, NrCerere1, NrCerere2 };

// The checks of the numbering in their order: the first failure's message
// and the field to put the focus in, or nothing when all pass.
std::optional<std::pair<QString, CampDispozitie>> ValidareDispozitie(const CampuriDispozitie& c);

// Gives the selected applications of Incalzire.db their decision number and
// date; messages through ui(). The checks of ValidareDispozitie are made
// again (their message shown); with no option chosen it says "Alegeti modul
// de numerotare!" and changes nothing. An empty date keeps the stored
// DataDispozitie. True when rows were changed.
bool NumeroteazaDispozitii(const QString& caleBD, const CampuriDispozitie& c);

// Adds the persons of the MAR_09 table of the given database to Membrii,
// each CNP once; persons already there and unknown document kinds are
// listed at the end. The caller copies the database first. True when
// persons were added.
bool ImportaMar09(Database& db);

// Appends "/" and the trimmed Field to Nr in the rows of Sheet2 in
// "BazaGaz.mdb" of the database folder whose Field is not empty; a row
// whose Nr already ends so is left alone, so a second run changes nothing.
// True when rows were changed.
bool ReparaBazaGaz(const QString& caleBD);

} // namespace unelteincalzire
} // namespace kestrova
