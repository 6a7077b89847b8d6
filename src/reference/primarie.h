#pragma once
// The save of the town hall's data: the DatePrimarie row every reader uses
// (the first, read through core/raport/primarie.h), with the county and the
// locality kept as the first rows of Judete and Localitati. The three tables
// are written in one transaction.

#include "core/raport/primarie.h"
#include "platform/db/database.h"

#include <QHash>
#include <QString>
#include <array>

namespace kestrova {

namespace primarie {

// A field of the town hall's data: its column of DatePrimarie and its
// caption in the window "Date Primarie 2", where every field is required
// (the window adds the mark "(*)"). A refusal of a save names the field by
// the caption, in either window.
struct Camp {
    const char* coloana;
    const char* eticheta;
};
// The text fields, in the order of the window's txtText(0..12).
inline constexpr std::array<Camp, 13> CampuriText{{
    {"Denumire", "Denumire"},
    {"CodFiscal", "Cod Fiscal"},
    {"CodJudet", "Cod Judet"},
    {"Judet", "Judet"},
    {"Localitate", "Localitate"},
    {"Str", "Str."},
    {"Nr", "Nr."},
    {"Primar", "Primar"},
    {"Secretar", "Secretar"},
    {"AsSocial", "As. Social"},
    {"CNPAsSocial", "CNP As. Social"},
    {"OfPostal", "Of. Postal"},
    {"CodPostal", "Cod Postal"},
}};
// The kind of locality, a list between the county and the locality.
inline constexpr Camp CampTipLocalitate{"TipLocalitate", "Tip Localitate"};
// Its entries, by code 1, 2 and 3.
inline constexpr std::array<const char*, 3> TipuriLocalitate{"Comuna", "Oras", "Municipiu"};
// The text of a kind of locality as the list shows it (TextCod): none for
// no kind (0), TextInAfaraListei for a code the list lacks.
QString TextTipLocalitate(qint64 cod);
// The columns only the older window shows, each in a field of its own: the
// e-mail address and the police station.
inline constexpr std::array<Camp, 2> CampuriAlte{{{"Email", "E-mail"}, {"Politia", "Politia"}}};
// The caption of a column of DatePrimarie; "" for a column no window names.
QString EtichetaColoana(const QString& coloana);

// Writes the values (by column name) into the first DatePrimarie row, or a
// new one when the table is empty, then the county into the first row of
// Judete and the locality into the first row of Localitati (a new row with
// key 1 when the table is empty), all in one transaction. Refused with
// RandModificat, nothing written, when the first row is no longer as the
// window loaded it (`incarcat`, from Valori), naming each field changed
// with both values. A save that changes none of the three writes nothing.
void Salveaza(Database& db, const QList<QPair<QString, Param>>& valori, const QString& judet,
              const QString& localitate, const std::optional<QVariantList>& incarcat = std::nullopt);

} // namespace primarie

} // namespace kestrova
