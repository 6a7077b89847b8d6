#pragma once
// The tables of a database file and their columns, read in one statement:
// one read transaction, so a start on a network folder pays one round trip
// for the whole layout rather than two for every table.

#include "platform/db/database.h"

#include <QHash>
#include <QSet>
#include <QString>

namespace kestrova {

struct SchemaFisier {
    // Table name in lower case -> its column names in lower case.
    QHash<QString, QSet<QString>> coloane;
    // The file's user_version, read in the same statement (0: none set).
    qint64 marca = 0;

    bool areTabela(const QString& tabela) const { return coloane.contains(tabela.toLower()); }
    bool areColoana(const QString& tabela, const QString& coloana) const
    {
        const auto it = coloane.constFind(tabela.toLower());
        return it != coloane.constEnd() && it->contains(coloana.toLower());
    }
};

SchemaFisier CitesteSchema(const Database& db);

} // namespace kestrova
