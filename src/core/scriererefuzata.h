#pragma once
// A write that is certain to be refused is refused before anything is asked
// or picked for it: the clerk never answers a question, names a file or
// picks one only to be told then that nothing could be written.
//
// Looked at when the clerk asks for the write, not when its window opened:
// a file, its folder or its disk made readable only since then is found,
// although the connection opened before could still write into the file.
// Every writer of the register and of the heating file asks here, each in
// its own words.

#include <QString>
#include <functional>
#include <optional>

namespace kestrova {

class Database;

// Why no write of `db` can go through now.
struct MotivRefuz {
    // The file was found damaged (Database::damaged).
    bool deteriorat = false;
    // Else the file, its folder or its disk can only be read: MotivNescriere's
    // words, naming the file or its folder.
    QString nescriere;
};

// Why a write of `db` would be refused now; nothing when it may be tried.
// Asks the system, writes nothing.
std::optional<MotivRefuz> MotivRefuzScriere(const Database& db);

// The file of `db` cannot be written now (MotivRefuzScriere): the clerk is
// told so, in the register's words (TextBazaDeteriorata, TextNescriere), and
// the answer is true. False when the write may be tried.
bool ScriereRefuzata(const Database& db);
// The same for the register, BD().
bool ScriereRefuzata();
// The same check told in the words of another file's writer (`text`, of the
// reason found).
bool ScriereRefuzata(const Database& db, const std::function<QString(const MotivRefuz&)>& text);

} // namespace kestrova
