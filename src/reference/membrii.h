#pragma once
// The persons of every application (Membrii) as the persons list shows them,
// and the list's search: the first row whose cell begins with the typed text.

#include "platform/db/database.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace kestrova::membrii {

// Every person, in key order, the document kind joined in the same query,
// handed to `fa` as read: the key and the texts Nume, Prenume, CNP, the short
// name of the identity document's kind ("" for a kind TipuriActe does not
// hold), SerieBI, NrBI.
void Toate(Database& db, const std::function<void(qint64 cheie, const QStringList& texte)>& fa);

// The position of the first cell whose search key (CheieCautare: letters
// without regard to case or Romanian marks) begins with the key of the text
// trimmed; a cell beginning with a blank matches no text that does not. An
// empty or blank text matches the first cell; -1 when none matches.
// `cheie(i)` is the search key of the cell at position i of `numar`.
int PrimaPotrivire(int numar, const std::function<QStringView(int)>& cheie, const QString& text);

} // namespace kestrova::membrii
