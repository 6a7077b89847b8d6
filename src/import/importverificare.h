#pragma once
// The check stage shared by both imports from another register: whether a
// value and a person would pass the program's own editors. A family comes in only as the clerk could have
// saved it; what these checks refuse keeps the family out, listed with why.

#include "core/bd/catalog.h"
#include "platform/currency/currency.h"
#include "platform/db/database.h"

#include <QString>
#include <QVariant>
#include <optional>

namespace kestrova {

// A value as the other file holds it, for the messages: a whole number
// too large for a key in all its digits, not in powers of ten.
QString TextValoare(const QVariant& v);

// The column `coloana` of `tabela` in the catalogue, or null when the
// catalogue does not know it.
const catalog::Coloana* ColoanaCatalog(const QString& tabela, const QString& coloana);

// A value of another file as the program's editors take it into the column
// `c`: a number given as text read by the one number reader (CitesteNumar:
// "1,5" one and a half, "1.000" held as a field holds it), a one-line text
// cleaned as a typed or pasted one is (TextPeUnRand); `refuz` says why the
// save would refuse it, `valoare` is what is stored when it is not `v`
// itself (an empty text in a number column: NULL), `suma` an amount read.
struct ValoareCitita {
    std::optional<QString> refuz;
    std::optional<QVariant> valoare;
    std::optional<Currency> suma;
};
ValoareCitita CitesteValoareIn(const catalog::Coloana* c, const QVariant& v);

// Why `v`, read from another file, cannot be stored in the column `c` as the
// program's own save would store it, read as CitesteValoareIn reads it (see
// ValoareNepermisa, importbd.h); nothing for a good value, for NULL and for
// a column the catalogue does not know (null).
std::optional<QString> ValoareNepermisaIn(const catalog::Coloana* c, const QVariant& v);

// Whether ValoareNepermisaIn surely finds nothing in the value at `i` of
// the row, stored as `s`: the common stored forms (a whole number in range,
// a short clean text, a stored date, a non-negative amount), told without
// making a QVariant. What this does not settle goes to ValoareNepermisaIn.
bool SigurPermisa(const catalog::Coloana& c, const RowView& r, int i, RowView::Storage s);
// The same of a text given by its UTF-8 bytes, for a column of text: a
// short clean text, which ValoareNepermisaIn takes as it is.
bool TextSigurPermis(const catalog::Coloana& c, QByteArrayView b);
// The same for a value handed to an SQL function (an SQL NULL: false, as
// for a row's NULL).
bool SigurPermisa(const catalog::Coloana& c, sqlite3_value* v);
// The same, its SQLite type (sqlite3_value_type) known already.
bool SigurPermisa(const catalog::Coloana& c, sqlite3_value* v, int tip);

// Why the person editor would not save a person of these names and CNP
// (trimmed): a surname or first name left empty, no CNP, a CNP that is not
// a valid personal numeric code. Each reason starts with the field's name.
std::optional<QString> PersoanaNepermisa(const QString& nume, const QString& prenume, const QString& cnp);

} // namespace kestrova
