/*
 * Builds the clerk's message about an unusable template: both public functions word the opening
 * clause, then one shared helper adds what was not made and advises copying or reinstalling.
 */
#include "platform/ini/sablonlipsa.h"

#include <QFileInfo>

namespace kestrova {

namespace {

// "<inceput>, asa ca <nefacut>. " and where to take the template from.
QString MesajSablon(const QString& cale, const QString& inceput, const QString& nefacut, const QString& copie)
{
    const QString ceFaceti = QStringLiteral(" sau chemati persoana care se ocupa de calculatoare.");
    const QString mesaj = inceput + QStringLiteral(", asa ca ") + nefacut + QStringLiteral(". ");
    const QFileInfo sursa(copie);
    // Compared as absolute paths, so a relative and a full spelling of one file match; the clerk
    // is not told to copy a file onto itself.
    if (copie.isEmpty() || !sursa.isFile() || sursa.absoluteFilePath() == QFileInfo(cale).absoluteFilePath())
        return mesaj + QStringLiteral("Reinstalati programul") + ceFaceti;
    return mesaj + QStringLiteral("Copiati fisierul ") + copie + QStringLiteral(" al programului in folderul ")
         + QFileInfo(cale).absolutePath() + ceFaceti;
}

} // namespace

QString MesajSablonLipsa(const QString& cale, const QString& nefacut, const QString& copie)
{
    return MesajSablon(cale, QStringLiteral("Fisierul ") + cale + QStringLiteral(" nu exista"), nefacut, copie);
}

QString MesajSablonDeteriorat(const QString& cale, const QString& defect, const QString& nefacut, const QString& copie)
{
    // `defect` continues the sentence after the path, so it carries no full stop.
    return MesajSablon(cale, QStringLiteral("Fisierul ") + cale + u' ' + defect, nefacut, copie);
}

} // namespace kestrova
