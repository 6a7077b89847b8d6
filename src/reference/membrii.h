#pragma once
// The persons of every application (Membrii) as the persons list shows them,
// and the list's search: the first row whose cell begins with the typed text.

#include "platform/db/database.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace kestrova::membrii {

// One person: Nume, Prenume, CNP, the short name of the identity document's
// kind ("" for a kind TipuriActe does not hold), SerieBI, NrBI.
struct Persoana {
    qint64 cheie = 0;
    QStringList texte;
};

// Every person, in key order, the document kind joined in the same query.
std::vector<Persoana> Toate(Database& db);

// The position of the first cell whose search key (CheieCautare: letters
// without regard to case or Romanian marks) begins with the key of the text
// trimmed; a cell beginning with a blank matches no text that does not. An
// empty or blank text matches the first cell; -1 when none matches.
// `chei` are the cells' search keys in the list's order.
int PrimaPotrivire(const QStringList& chei, const QString& text);

} // namespace kestrova::membrii
