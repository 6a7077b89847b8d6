#pragma once
// A new, empty database as the installer leaves it: every table of the
// catalogue, the rows of the lookup lists, the three list tables, the seeds
// of the upgrade. Used by kestrova-initdb and by tests that need a database.

#include "platform/db/database.h"

#include <QString>
#include <functional>
#include <QStringList>

namespace kestrova {

// Creates "Kestrova105.mdb" in the folder and returns its path. The list
// files are read from folderListe, or, when that is empty, from the first
// of: the folder itself, the program folder (CaleAplicatie, then the
// executable's folder and its sibling "bin"). Refuses
// (DbError) when the file exists already, the folder is not a folder or
// cannot be written, or the list files are missing or broken. The database
// is built under a temporary name in the folder and renamed when complete:
// a failure, or a stop, half-way never leaves a "Kestrova105.mdb" behind.
// BD() is not touched. `dupaTabele`, when given, runs once the tables exist,
// before they are filled.
QString CreeazaBazaNoua(const QString& folder, const QString& folderListe = {},
                        const std::function<void()>& dupaTabele = {});

// The folder CreeazaBazaNoua would take the list files from; empty when none
// holds all three.
QString GasesteFolderListe(const QString& folder);

// The document templates beside the program (CaleAplicatie/acte, *.rtf) go
// into the database folder's "acte", and the report templates
// (CaleAplicatie/Rapoarte, *.xml) into its "Rapoarte", each folder created
// when missing; the list files venituri.txt, bife.txt and acte.txt go beside
// the database, from the folder CreeazaBazaNoua takes them from. A template
// or list file already there is the office's own and stays. Returns what
// could not be done, one text each.
QStringList CopiazaSabloane(const QString& folderBD);

// The rows the installed database carries: the lookup lists that the
// upgrade does not seed, the short names of identity documents and the
// twelve payment months of the current year.
void DateInstalate(Database& db);

// The occupations list (list 3) of a database made by the earlier installer
// becomes today's, while no member uses the codes 2 to 11 whose meaning
// changes; otherwise it is left alone and a note goes to the log.
void ActualizeazaOcupatii(Database& db);

// Once for a database, recorded by the parameter row "CODURI_FORMULAR": the
// codes of a database made with the earlier lists take the forms' meaning.
// The incomes of an income list that is still the earlier file move to the
// form's code of the same income (amounts meeting in one code added up) and
// the list takes today's texts; the civil status (21), heating (6) and
// dwelling regime (5) lists, while they hold the earlier installer's texts,
// are renumbered with every column that stores them. A list of other texts
// keeps its codes.
void ActualizeazaCoduriFormular(Database& db);

} // namespace kestrova
