#pragma once
// SQL functions the imports' statements use, so that a foreign value is
// taken inside SQLite as the C++ code takes it, without the row crossing
// into C++:
//   import_cheie(x)  a foreign key as importstrain::cheie gives it (12, 12.0
//                    and "12" are "12"; NULL is '');
//   import_text(x)   a value as a one-line field takes it, trimmed
//                    (importstrain::trim: TextPeUnRand, then trimmed; NULL is '').
// Plain values (whole numbers, texts of printable characters with no blank
// around them) take the short way; any other goes through the C++ function
// itself, so the two never differ.

namespace kestrova {

class Database;

// Registers the functions on db's connection (and on every one opened after).
void FunctiiSqlImport(Database& db);

} // namespace kestrova
