#pragma once
// Another PC's lock waited for in sight. Once a Database is given a window
// (SeteazaAsteptare), every statement of it that finds the file locked by
// another PC waits, after a moment, under that window: it goes on by itself
// as soon as the lock is free, and fails as a busy DbError whose
// description is TextAsteptareOprita(its file) once the window says the clerk gave
// the wait up (a transaction then rolls back as on any error). Without a
// window the wait is the connection's busy timeout and nothing is shown.

#include "platform/db/database.h"

#include <QString>
#include <functional>
#include <memory>

namespace kestrova {

// A wait as the clerk sees it: made once a statement has waited a moment,
// told every few tens of milliseconds while the wait lasts, destroyed when
// the statement goes on or fails. tine() answers false once the clerk gave
// up. It must not use the database (a statement of it meanwhile fails as
// busy).
class AsteptareVazuta {
public:
    virtual ~AsteptareVazuta() = default;
    virtual bool tine() = 0;
};
using FereastraAsteptare = std::function<std::unique_ptr<AsteptareVazuta>()>;

// The window `db`'s waits are shown under from now on, also after the file
// is opened again; nullptr for none.
void SeteazaAsteptare(Database& db, FereastraAsteptare fereastra);

// What a statement on the database file `fisier` whose wait the clerk gave
// up says, naming the file.
QString TextAsteptareOprita(const QString& fisier);

} // namespace kestrova
