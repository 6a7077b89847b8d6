#pragma once
// The current heating season (session): the Sesiuni row marked Activ, the
// largest id when several are marked. Every statement, the archive and the
// statistical report use its id.

#include <QString>
#include <optional>

namespace kestrova {
class Database;
}

namespace kestrova::incalzire {

struct Sesiune {
    qint64 id = 0;
    // The calendar year in which the season's cold months begin; nothing
    // when the row holds none.
    std::optional<int> anActiv;
};

// The current session of the heating-aid database; nothing when no row is
// marked Activ.
std::optional<Sesiune> SesiuneCurenta(const Database& db);

// AnActiv of the session with that id; nothing when there is no such
// session or it holds no year.
std::optional<int> AnActivSesiune(const Database& db, qint64 sesiuneID);

// The message shown when there is no current session.
QString MesajFaraSesiune();

} // namespace kestrova::incalzire
