#pragma once
// The mayor's decision as a document: the template of its kind filled with
// the town hall's, the application's, the decision's and the holder's data.

#include "platform/rtf/rtf.h"

#include <QDate>
#include <QString>
#include <optional>

namespace kestrova {

class Database;

// The template of a decision kind (Dispozitii.Actiune 1 to 6); empty for
// any other kind.
QString SablonDispozitie(int actiune);

// The date as the documents write it: 05.03.2014.
QString TextData(const QDate& data);

// The placeholder values of a decision, read from `db`. Nothing after the
// clerk has been told why no document can be made.
std::optional<rtf::Valori> ValoriDispozitie(Database& db, qint64 dispozitieID);

// Fills the body of a decision template; false after telling the clerk why.
bool CompleteazaDispozitie(qint64 dispozitieID, QByteArray& corp);

} // namespace kestrova
