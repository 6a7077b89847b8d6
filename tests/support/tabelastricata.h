#pragma once
// A register with one table damaged, as a bad sector or a torn write leaves
// it: the table's first page is overwritten, the rest of the file reads as
// before. The file's change counter is moved on, so a connection that holds
// the register open (BD()) reads the damaged page at its next statement
// instead of the page it keeps in its cache. Every read of the table then
// fails as damaged; the other tables read as before.

#include "platform/db/database.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QtEndian>
#include <gtest/gtest.h>

namespace kestrova::test {

inline void StricaTabela(const QString& fisier, const QString& tabela)
{
    qint64 pagina = 0, marime = 0;
    {
        Database db;
        db.open(fisier, Database::OpenMode::ReadOnly);
        pagina = db.scalar(QStringLiteral("SELECT rootpage FROM sqlite_master WHERE type = 'table' AND name = ?"),
                           {tabela})
                     .toLongLong();
        marime = db.scalar(QStringLiteral("PRAGMA page_size")).toLongLong();
    }
    ASSERT_GT(pagina, 1) << tabela.toStdString();
    QFile f(fisier);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.seek((pagina - 1) * marime));
    ASSERT_EQ(f.write(QByteArray(marime, '\xA5')), marime);
    // The change counter (bytes 24 to 27 of the header, big-endian).
    ASSERT_TRUE(f.seek(24));
    const QByteArray contor = f.read(4);
    ASSERT_EQ(contor.size(), 4);
    const quint32 urmator = qFromBigEndian<quint32>(contor.constData()) + 1;
    char octeti[4];
    qToBigEndian(urmator, octeti);
    ASSERT_TRUE(f.seek(24));
    ASSERT_EQ(f.write(octeti, 4), 4);
}

} // namespace kestrova::test
