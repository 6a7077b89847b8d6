#include "platform/ini/sablonlipsa.h"

#include <QFileInfo>

namespace kestrova {

QString MesajSablonLipsa(const QString& cale, const QString& nefacut, const QString& copie)
{
    const QString ceFaceti = QStringLiteral(" sau chemati persoana care se ocupa de calculatoare.");
    QString mesaj = QStringLiteral("Fisierul ") + cale + QStringLiteral(" nu exista, asa ca ") + nefacut + QStringLiteral(". ");
    const QFileInfo sursa(copie);
    if (copie.isEmpty() || !sursa.isFile() || sursa.absoluteFilePath() == QFileInfo(cale).absoluteFilePath())
        return mesaj + QStringLiteral("Reinstalati programul") + ceFaceti;
    return mesaj + QStringLiteral("Copiati fisierul ") + copie + QStringLiteral(" al programului in folderul ")
         + QFileInfo(cale).absolutePath() + ceFaceti;
}

} // namespace kestrova
