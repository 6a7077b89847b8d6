/*
 * Looks up heating-aid sessions with one-row queries and words the refusals for when a session is
 * needed and none fits. Nothing is kept between calls, so a caller reads the current session just
 * before acting and passes it to RefuzSesiuneInchisa with the id its window was opened for.
 */
#include "core/raport/sesiune.h"

#include "platform/db/database.h"

namespace kestrova::incalzire {

std::optional<Sesiune> SesiuneCurenta(const Database& db)
{
    const auto r = db.first(QStringLiteral("SELECT SesiuneID, AnActiv FROM Sesiuni WHERE Activ <> 0 "
                                           "ORDER BY SesiuneID DESC LIMIT 1"));
    if (!r)
        return std::nullopt;
    Sesiune s;
    s.id = r->integer(QStringLiteral("SesiuneID"));
    s.activ = true;
    // A NULL year leaves anActiv empty, which keeps it apart from a stored 0.
    if (!r->isNull(QStringLiteral("AnActiv")))
        s.anActiv = static_cast<int>(r->integer(QStringLiteral("AnActiv")));
    return s;
}

std::optional<int> AnActivSesiune(const Database& db, qint64 sesiuneID)
{
    const auto r = db.first(QStringLiteral("SELECT AnActiv FROM Sesiuni WHERE SesiuneID = ?"), {sesiuneID});
    // Activ is not looked at here: the year of a closed session is found as well.
    if (!r || r->isNull(QStringLiteral("AnActiv")))
        return std::nullopt;
    return static_cast<int>(r->integer(QStringLiteral("AnActiv")));
}

QString MesajFaraSesiune()
{
    return QStringLiteral("Nu exista nici o sesiune activa in baza de date a ajutoarelor de incalzire!");
}

QString MesajExportFaraSesiune()
{
    return MesajFaraSesiunePentru(QStringLiteral("exportul"));
}

QString MesajFaraSesiunePentru(const QString& actiune)
{
    return QStringLiteral("Nu exista nici o sesiune activa in baza de date a ajutoarelor de incalzire, motiv pentru "
                          "care nu se poate face ")
           + actiune + u'.';
}

std::optional<QString> RefuzSesiuneInchisa(qint64 deschisa, const std::optional<Sesiune>& curenta,
                                           const QString& actiune)
{
    if (!curenta)
        return MesajFaraSesiunePentru(actiune);
    // The id alone decides: a window opened for session 7 passes while 7 is current and is refused
    // once 8 is.
    if (curenta->id == deschisa)
        return std::nullopt;
    return QStringLiteral("Sesiunea activa a ajutoarelor de incalzire s-a schimbat de cand a fost deschisa fereastra, "
                          "motiv pentru care nu se poate face ")
           + actiune + QStringLiteral(". Inchideti fereastra si deschideti-o din nou.");
}

} // namespace kestrova::incalzire
