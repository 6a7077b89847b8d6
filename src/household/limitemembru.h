#pragma once
// The input limits of the person editor (frmAddMembru), the strictest of the
// windows that edit a person: the texts a saved person and her place in an
// application may hold. The imports refuse a longer text by the same limit.

#include <QString>

namespace kestrova {

// The limit of the person editor's field that edits a text column of
// Membrii or CereriMembrii: the column's size, or the window's own smaller
// limit (a surname keeps 20 characters, a first name 30); the column's size
// for a column the editor has no field of; 0 for one that is no text.
int LimitaCampMembru(const QString& tabela, const QString& coloana);

} // namespace kestrova
