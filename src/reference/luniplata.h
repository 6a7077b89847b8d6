#pragma once
// The payment months (StatePlata): one row per month of a year. The checks
// that the windows make before writing, as texts for the clerk.

#include "platform/db/database.h"

#include <QString>
#include <optional>
#include <vector>

namespace kestrova::luniplata {

// The months of the year that have no row and those that have more than
// one, each name followed by the separator.
struct LuniAn {
    QString lipsa;
    QString dubluri;
    bool areRanduri = false;
};
LuniAn Luni(Database& db, int an, const QString& separatorLipsa, const QString& separatorDubluri);

// The full list of missing months (a year without rows).
QString TotiLunile(const QString& separator);

// The check before a year is generated: nothing when the year may be
// generated (a year with no rows whose year before is complete, or any year
// when the table holds no month at all), else the message for the clerk.
std::optional<QString> VerificaLuniAn(Database& db, int an);

// Adds the twelve months of the year (in one transaction, keys MAX + 1
// onwards) after the check; the check's message when it refuses.
std::optional<QString> GenereazaAn(Database& db, int an);

// The captions of the payment month dialog's year and month: the refusal
// of a save names the fields by them.
inline constexpr const char* EtichetaAn = "Anul";
inline constexpr const char* EtichetaLuna = "Luna";

// One payment month's row.
struct RandLuna {
    qint64 cheie = 0;  // StatPlataID
    qint64 luna = 0;
    qint64 an = 0;
    QString anText;    // An as stored ("" for none)
    bool operator==(const RandLuna&) const = default;
};
std::optional<RandLuna> Rand(Database& db, qint64 cheie);

// The year of the last row added (the largest key); nothing for an empty table.
std::optional<int> UltimulAn(Database& db);

// The rows of one year by month, or of every year (`an` empty) by key.
std::vector<RandLuna> Randuri(Database& db, std::optional<int> an);

// Adds the month (its key MAX + 1), refusing a year and month that have a
// row: the new key, or the refusal for the clerk.
struct Adaugare {
    std::optional<qint64> cheie;
    std::optional<QString> refuz;
};
Adaugare AdaugaLuna(Database& db, int an, int luna);

// Moves the row to the year and month, refusing when another row has them,
// and keeping the active month (activaAn, activaLuna) among the payment
// months. The refusal for the clerk, or nothing when written. A row gone
// meanwhile is DbError RowGone; one changed since the dialog loaded it
// (`incarcat`) is refused with MesajModificat(RandTinut::LunaPlata) and the
// fields changed. A row already at the year and month is not written.
std::optional<QString> ModificaLuna(Database& db, qint64 cheie, int an, int luna, int activaAn, int activaLuna,
                                    const std::optional<RandLuna>& incarcat = std::nullopt);

// Deletes the row (DbError RowGone when it is gone).
void StergeLuna(Database& db, qint64 cheie);

} // namespace kestrova::luniplata
