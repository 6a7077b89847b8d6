#pragma once
// The mayor's decision as a document: the template of its kind filled with
// the town hall's, the application's, the decision's and the holder's data.

#include "platform/currency/currency.h"
#include "platform/rtf/rtf.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace kestrova {

class Database;
class Row;

// The template of a decision kind (Dispozitii.Actiune 1 to 6); empty for
// any other kind.
QString SablonDispozitie(int actiune);

// A number as the documents write it, with a decimal comma and no trailing
// zeros: 0,328.
QString TextNumar(const Currency& valoare);
// An amount in lei as the documents write it: 150,50.
QString TextSuma(const Currency& suma);

// Whether a decision kind prints the scale amount (grant, modification,
// resumption); the others are printed whatever the income and the children.
bool ArataBarem(int actiune);

// The town hall's kind of place as the documents write it: "comuna" and, in
// the genitive, "comunei"; both empty when the kind is not set.
struct TipLocalitate {
    QString nominativ;
    QString genitiv;
};
TipLocalitate TipulLocalitatii(const Row& primarie);
// The town hall's locality after its kind in the genitive, "comunei X"
// ("X" alone when the kind is not set).
QString LocalitateGenitiv(const Row& primarie);

// Male when the CNP starts with 1, 3, 5 or 7 (born 1900-1999, 1800-1899,
// 2000-2099, or a foreign resident).
bool EsteBarbat(const QString& cnp);

// A family's address as the documents write it (core/adresa.h), with the
// settings' street word, or "str." when they hold none.
QString AdresaFamiliei(const Row& familie);

// The placeholder values of a decision, read from `db`. Nothing after the
// clerk has been told why no document can be made. With `mesaje` what the
// clerk is to be told (why not, or a warning) goes there instead.
std::optional<rtf::Valori> ValoriDispozitie(Database& db, qint64 dispozitieID, QStringList* mesaje = nullptr);

// Fills a body with the values `valori` reads from the database; false
// when it gives nothing (it told the clerk why) or the database fails
// (reported).
bool CompleteazaCorp(QByteArray& corp, const std::function<std::optional<rtf::Valori>(Database&)>& valori);

// Fills the body of a decision template; false after telling the clerk why.
bool CompleteazaDispozitie(qint64 dispozitieID, QByteArray& corp);

// The word forms by the holder's sex a decision fills ("#sex1#": "domnul"
// or "doamna", ...).
QList<QByteArray> CampuriSex();

} // namespace kestrova
