#pragma once
// The heating season (session) of the heating-aid file "Incalzire.db": a
// Sesiuni row. The current one is the row marked Activ, the largest id when
// several are marked: every statement, the archive, the statistical report
// and the maintenance tools use its id.

#include <QString>
#include <optional>

namespace kestrova {
class Database;
}

namespace kestrova::incalzire {

struct Sesiune {
    qint64 id = 0; // SesiuneID
    // The calendar year in which the season's cold months begin; nothing
    // when the row holds none.
    std::optional<int> anActiv;
    bool activ = false; // marked Activ
};

// The current session of the heating-aid database; nothing when no row is
// marked Activ.
std::optional<Sesiune> SesiuneCurenta(const Database& db);

// AnActiv of the session with that id; nothing when there is no such
// session or it holds no year.
std::optional<int> AnActivSesiune(const Database& db, qint64 sesiuneID);

// The message shown when there is no current session.
QString MesajFaraSesiune();
// The refusal of an export when there is no current session.
QString MesajExportFaraSesiune();
// The refusal of another action on a statement ("tiparirea") when there is
// no current session, worded as the export's.
QString MesajFaraSesiunePentru(const QString& actiune);

// The refusal of an action ("exportul") on a statement laid out for session
// `deschisa`, with `curenta` the current session read now: another PC may
// have closed that session (or opened another) since. Nothing when it is
// still the current one.
std::optional<QString> RefuzSesiuneInchisa(qint64 deschisa, const std::optional<Sesiune>& curenta,
                                           const QString& actiune);

} // namespace kestrova::incalzire
