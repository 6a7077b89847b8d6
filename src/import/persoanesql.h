#pragma once
// A SQL function of the foreign register's import, so that a person whose
// every value is plainly good is taken inside SQLite, without its row
// crossing into C++:
//   import_persoana_simpla(id, Nume, Prenume, cui, act_serie, act_numar,
//                          id_loc, id_strada, id_nr_postal, id_nr_bloc,
//                          id_nr_ap, scara)
// (the columns of dbo_persoane in the order of ColoanePersoane) is 1 when
// the row holds only values the import writes as they are and in which
// importstrain::persoanaGresita finds nothing: the id a stored whole number;
// the names, CNP, series and number short clean texts of Membrii's columns
// (TextSigurPermis), the names not empty, the CNP a valid one of 13 digits,
// the series and number NULL as well; the address keys stored whole numbers
// or NULL; the staircase NULL or a short clean text. It is 0 for any other
// row, which the import reads in C++ as it reads every row.
//   import_poate_repeta(text, 0)
// is 1 when the text may be one met before in the same run of the statement
// (the second argument a constant, under which the run keeps what it met):
// always at the second row of a text, at another row very seldom (a text
// whose bits texts met before set), so that the texts held twice are sought
// among few, and as a rule not at all when no text is held twice.
//   import_in_ordine(rowid, id, 0)
// is the number of rows met so far by the same run of the statement (read
// in the order of their row ids; the third argument a constant, as above)
// while they have row ids one after the other and ids that never go down
// as SQLite orders them (NULL first, then numbers, then texts), and 0 from
// the first row that breaks that on: the last row's number is the number
// of rows read only when all of them were in order. Ids whose order it cannot tell for sure (a whole
// number beside a real, two different texts, which a collation may order
// either way, a blob) count as out of order.
//   import_ord(rowid, id, primul)
// is a key for the row, rising with the rows read in the order of their
// row ids from `primul` (the least) on: the id itself while every row so
// far, from the first, had row ids one after the other and whole-number
// ids rising, each within PesteIdSql of 0; from the first row that breaks
// that on, twice PesteIdSql and more (or NULL, SQLite's next row id, past
// that). Every key below PesteIdSql, every row is under its id.

#include <QByteArrayView>

namespace kestrova {

class Database;

// The bound of the ids import_ord keeps as keys.
inline constexpr long long PesteIdSql = 1LL << 40;

// Registers the function on db's connection (and on every one opened after).
void FunctiiSqlPersoane(Database& db);

// Whether the 13 characters of `cnp` are a valid personal numeric code as
// Functii::ValidareCNP finds it, told from its bytes: digits only, a month
// and a day that can be, a county code the program knows, its check digit.
bool CnpValidSimplu(QByteArrayView cnp);

} // namespace kestrova
