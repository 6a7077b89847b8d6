#pragma once
// How an import keeps its temporary tables on the register's connection
// while it lasts, handed back as they were when it ends.
//
// The temporary tables, a few MB for a file of tens of thousands of
// families, are kept in a page cache of 8 MB (2 MB otherwise), so that they
// go to their file seldom: the memory an import takes stays bounded
// whatever the file's size. Their pages, once dropped, are cleared only
// where that costs no writing of its own (secure_delete FAST): the
// temporary file is gone with the connection, and clearing them, each page
// noted first in the temporary schema's journal, was as much writing again
// as the tables themselves. The register keeps its own settings.

#include <QtGlobal>

namespace kestrova {

class Database;

class TabeleTemporare {
public:
    explicit TabeleTemporare(Database& db);
    ~TabeleTemporare();
    TabeleTemporare(const TabeleTemporare&) = delete;
    TabeleTemporare& operator=(const TabeleTemporare&) = delete;

private:
    Database& m_db;
    qint64 m_cache = 0;         // the temporary schema's cache before
    qint64 m_stergereSigura = 1; // and how its deleted pages were cleared
};

} // namespace kestrova
