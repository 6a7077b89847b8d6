#pragma once
// The reads of one piece of work (a window loading its lists and its
// record, a save's checks) from one look at the file and one state of it:
// the file at the path is looked at once, as it begins (identitate.h), and
// SQLite's read lock is taken once, at the first read, and held until it
// ends, so another PC's commit waits for it. It ends before the program
// waits for the clerk (a message, a question: its event loop about to
// wait), and before a write transaction begins; the reads after that look
// at the file each as any other. Inside a write transaction it is nothing.

#include <QMetaObject>

namespace kestrova {

class Database;

class CitireUnitara {
public:
    explicit CitireUnitara(Database& db);
    ~CitireUnitara();
    CitireUnitara(const CitireUnitara&) = delete;
    CitireUnitara& operator=(const CitireUnitara&) = delete;

private:
    void incheie();

    Database& m_db;
    bool m_a = false; // this one began the read transaction
    QMetaObject::Connection m_asteptare;
};

} // namespace kestrova
