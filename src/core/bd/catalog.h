#pragma once
// The catalogue of the database: every table, its columns with their types,
// the keys and the relations, as data. It builds a new database, tells the
// schema upgrade the type of every column it adds, and lets tests build the
// installed generation that the upgrade starts from.
//
// Column types keep the original kinds (Byte, Integer, Text(n), ...); in
// SQLite they become INTEGER, TEXT COLLATE NOCASE, DATETEXT (ISO text), CURRENCY
// (a plain number) and REAL. The sizes of text columns are the input limits
// of the fields that edit them (MarimeText, LimitaText) and the checks of the
// saves; SQLite itself does not enforce them.

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <vector>

namespace kestrova {
class Database;
}

namespace kestrova::catalog {

// The type codes of the original helpers.
enum class Tip {
    Boolean = 1,
    Byte = 2,
    Integer = 3,
    Long = 4,
    Currency = 5,
    Single = 6,
    Double = 7,
    Date = 8,
    Text = 10,
    Memo = 12,
};

// Where a column or table comes from: the installed database, or the
// schema upgrade that adds it when it is missing.
enum class Sursa { Baza, Actualizare };

struct Coloana {
    QString nume;
    Tip tip;
    int marime = 0;          // Text(n); 0 for other types
    Sursa sursa = Sursa::Baza;
    bool cheie = false;      // the table's key: PRIMARY KEY
    bool permiteGol = true;  // false: the empty text is refused
};

struct Tabela {
    QString nume;
    Sursa sursa = Sursa::Baza;
    std::vector<Coloana> coloane;

    const Coloana* coloana(const QString& nume) const;
    const Coloana* cheie() const;
};

struct Relatie {
    QString nume;
    QString tabelaPrimara;
    QString coloanaPrimara;
    QString tabelaStraina;
    QString coloanaStraina;
};

// A lookup index on one column: the child column of every relation and the
// columns by which an application's rows are read.
struct Index {
    QString tabela;
    QString coloana;
    QString nume() const { return QStringLiteral("IX_") + tabela + QLatin1Char('_') + coloana; }
};

const std::vector<Tabela>& Tabele();
const std::vector<Relatie>& Relatii();
const std::vector<Index>& Indexuri();
// Creates the lookup indexes that are missing (tables or columns that do not
// exist yet are passed over).
void CreeazaIndexuri(Database& db);
const Tabela& TabelaDupaNume(const QString& nume); // throws std::out_of_range when unknown
// The column of a table; throws std::out_of_range when either is unknown.
const Coloana& ColoanaDupaNume(const QString& tabela, const QString& coloana);
// The size of a text column (Text(n)); 0 for another type or an unknown column.
int MarimeText(const QString& tabela, const QString& coloana);
// The input limit of a field that edits the column: the smaller of the
// column's size and the window's own limit, either being 0 for none; 0 when
// there is neither.
int LimitaText(const QString& tabela, const QString& coloana, int limitaFereastra = 0);

// The values a whole-number column holds: Byte 0 to 255, Integer 16-bit,
// Long 32-bit, Boolean 0 or 1. SQLite keeps any 64-bit number, so writers
// check against this; nothing for the other types.
struct Interval {
    std::int64_t min;
    std::int64_t max;
};
std::optional<Interval> IntervalColoana(const Coloana& c);
const Relatie& RelatieDupaNume(const QString& nume);

// The SQL definition of a column when it is added: "INTEGER",
// "TEXT COLLATE NOCASE", ..., with the check of a column that refuses the
// empty text. Keys are declared by CREATE TABLE (see DefinitieCreare).
QString DefinitieColoana(const Coloana& c);
// The SQL definition of a column in CREATE TABLE (with PRIMARY KEY for a key).
QString DefinitieCreare(const Coloana& c);

enum class Generatie {
    Completa, // every table, column and relation of the catalogue
    Instalata // the installed generation: base tables with their base columns, no relations
};

// Creates the tables of the generation in an empty database, in one transaction.
void CreeazaSchema(Database& db, Generatie generatie);

} // namespace kestrova::catalog
