#pragma once
// The heating-aid data: its own SQLite file "Incalzire.db" in the database
// folder, because its tables (Cereri, Membrii, Barem) clash with the
// system's. The tables are catalogue data, created the same way as the
// system's; opening the file adds the tables and indexes that are missing
// and never alters an existing one.

#include "core/bd/catalog.h"

#include <QString>
#include <vector>

namespace kestrova {
class Database;
}

namespace kestrova::incalzire {

// "Incalzire.db"
QString NumeFisier();
// The file's path in a database folder.
QString CaleFisier(const QString& folder);

// The tables of the heating-aid data.
const std::vector<catalog::Tabela>& Tabele();
// The table of that name; throws std::out_of_range when unknown.
const catalog::Tabela& TabelaDupaNume(const QString& nume);

// Creates the tables and indexes that are missing, in one transaction.
void CompleteazaSchema(Database& db);

// Opens (creating when missing) "Incalzire.db" in the folder on `db` and
// completes its schema. Failures are DbError; `db` is closed again then.
void DeschideBaza(Database& db, const QString& folder);

} // namespace kestrova::incalzire
