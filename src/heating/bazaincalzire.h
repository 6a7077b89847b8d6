#pragma once
// The heating-aid data: its own SQLite file "Incalzire.db" in the database
// folder, because its tables (Cereri, Membrii, Barem) clash with the
// system's. The tables are catalogue data, created the same way as the
// system's. A file that lacks any of them is told, never completed with
// empty tables (a statement would show 0 where its rows were lost).

#include "core/bd/catalog.h"

#include <QString>
#include <QStringList>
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

// What the file lacks of the tables and columns the statements read, in the
// clerk's words ("tabela CereriGaz (contractele de gaz)", "coloana Lege416
// a tabelei Cereri"); empty when it holds them all. A file of another
// layout (an older or a newer one) lacks some of them.
QStringList Lipsuri(const Database& db);

// The tables, those every statement reads, without which a file is no heating database.
bool TabelaEsentiala(const QString& nume);

// Makes a new heating database in a file without tables: every table and
// index, in one transaction.
void CreeazaSchema(Database& db);

// Adds the lookup indexes a whole file lacks (the program's own, for
// speed); writes nothing when it has them all. Its tables are never
// completed: a file that lacks any (Lipsuri) is a DbError of kind Schema
// naming them, and is left as it was.
void CompleteazaSchema(Database& db);

// Opens (creating when missing) "Incalzire.db" in the folder on `db`: a new
// or empty file is made a heating database, a whole one gets the indexes it
// lacks. Failures are DbError (a file that lacks tables or columns: kind
// Schema); `db` is closed again then.
void DeschideBaza(Database& db, const QString& folder);

} // namespace kestrova::incalzire
