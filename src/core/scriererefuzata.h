#pragma once
// A write that is certain to be refused is refused before anything is asked
// or picked for it: the clerk never answers a question, names a file or
// picks one only to be told then that nothing could be written.

namespace kestrova {

class Database;

// The file of `db` was found damaged (Database::damaged), so none of its
// writes can go through: the clerk is told so (TextBazaDeteriorata) and the
// answer is true. False when the write may be tried.
bool ScriereRefuzata(const Database& db);
// The same for the register, BD().
bool ScriereRefuzata();

} // namespace kestrova
