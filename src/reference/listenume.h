#pragma once
// The reasons (Motive) and the streets and villages (Strazi): the rows of
// their list windows, and the checks and writes of their dialogs. A name is
// compared trimmed and in any letter case (Romanian letters included), as a
// bound value, never as a pattern.

#include "platform/db/database.h"

#include <QString>
#include <optional>
#include <vector>

namespace kestrova::listenume {

// The captions of the fields of the reason's and the street's dialogs: the
// refusal of a save names the fields by them.
inline constexpr const char* EtichetaMotiv = "Denumire motiv";
inline constexpr const char* EtichetaStrada = "Nume strada / sat";
inline constexpr const char* EtichetaOfPostal = "Oficiul Postal";
inline constexpr const char* EtichetaCodPostal = "Cod Postal";

// A list's row that another PC deleted meanwhile: the list is read again.
QString MesajRandSters();

// Two names are the same when they differ only in blanks around them and
// in letter case.
bool AcelasiNume(const QString& a, const QString& b);

// What a save did: the key of the row written, or the refusal for the clerk
// (nothing written). A row another PC deleted meanwhile is DbError RowGone;
// one changed since the dialog loaded it (`incarcat`) is refused with
// MesajModificat of the reason or the street.
struct Salvare {
    std::optional<qint64> cheie;
    std::optional<QString> refuz;
};

struct Motiv {
    qint64 cheie = 0;  // MotivID; 0 for a new reason
    QString denumire;
    bool operator==(const Motiv&) const = default;
};
// In the order the table returns them (a new reason comes last).
std::vector<Motiv> Motive(Database& db);
std::optional<Motiv> CitesteMotiv(Database& db, qint64 cheie);
// Adds (cheie 0, key MAX + 1 under the write lock) or changes the reason,
// its name stored trimmed; refuses an empty name and the name of another reason.
Salvare SalveazaMotiv(Database& db, const Motiv& m, const std::optional<Motiv>& incarcat = std::nullopt);
// Deletes the reason (applications keep their texts). RowGone when it is gone.
void StergeMotiv(Database& db, qint64 cheie);

struct Strada {
    qint64 cheie = 0;  // StradaID; 0 for a new street
    QString denumire;
    QString ofPostal;
    QString codPostal;
    bool operator==(const Strada&) const = default;
};
std::vector<Strada> Strazi(Database& db);
std::optional<Strada> CitesteStrada(Database& db, qint64 cheie);
// Adds (LocalitateID left empty) or changes the street, its three texts
// stored trimmed; refuses an empty name and the name of another street.
Salvare SalveazaStrada(Database& db, const Strada& s, const std::optional<Strada>& incarcat = std::nullopt);
// Nothing when no family has the street's name in Familii.Strada; else the
// refusal, naming the street and the first dossier numbers.
std::optional<QString> RefuzStergereStrada(Database& db, const QString& denumire);
// Deletes the street after the same test, made again under the write lock:
// the refusal when a family took the name meanwhile. RowGone when it is gone.
std::optional<QString> StergeStrada(Database& db, qint64 cheie);

} // namespace kestrova::listenume
