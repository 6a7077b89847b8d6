/*
 * Builds, once, the fixed table that tells the statements window how each mode behaves, and finds
 * a mode's row by its number. Small builder functions fill the rows: a plain one sets the shared
 * fields, and two others add what archivable centralizers and statistical reports need on top.
 * Callers get read-only views or pointers into that one static table, so a row stays valid until
 * the program ends and must not be freed.
 */
#include "heating/moduri.h"

#include "heating/arhiva.h"
#include "heating/selectii.h"

#include <array>

namespace kestrova::incalzire {

namespace {

// The arguments follow the field order of DescriereMod, because the result is a positional
// aggregate; a field inserted in the middle of the struct shifts them. tipArhiva and portret are
// not passed and keep their defaults, 0 and false.
DescriereMod mod(ModStat m, int numar, const char* nume, const char* titlu, FelStat fel, std::uint8_t tip,
                 ControaleMod controale, bool laDeschidere, bool laOrdonare, bool cuExport)
{
    return {m, numar, QString::fromLatin1(nume), QString::fromLatin1(titlu), fel, tip, controale, laDeschidere,
            laOrdonare, cuExport};
}

// A current centralizer, which Arhivare stores as that kind.
DescriereMod centralizator(DescriereMod d, std::uint8_t tipArhiva)
{
    // Both fields are set together so that a mode showing cmdSave also has a kind to archive
    // under. d is a copy, so the shared control constants below stay as they are.
    d.controale.arhivare = true;
    d.tipArhiva = tipArhiva;
    return d;
}

DescriereMod statistic(ModStat m, int numar, const char* nume, const char* titlu, std::uint8_t tipIncalzire)
{
    // Here tip holds the heating kind (1 or 2), not a Stat value, so it can only be read together
    // with fel. No order lists are shown, hence laOrdonare is false.
    DescriereMod d = mod(m, numar, nume, titlu, FelStat::Anexa4, tipIncalzire, {.filtruStatistica = true}, true,
                         false, true);
    d.portret = true;
    return d;
}

constexpr ControaleMod CuOrdonari{.ordonari = true};
constexpr ControaleMod CuLemne{.ordonari = true, .douaPerioade = true};
// For gas modes whose selection reads extrage. Mode 11 takes CuOrdonari instead, since the gas
// selection for Stat::Pozitive ignores that choice.
constexpr ControaleMod CuFiltruGaz{.ordonari = true, .filtruGaz = true};
// Modes 13 and 14 pair this with laDeschidere false: their selection needs a subscriber code.
constexpr ControaleMod CuCoduri{.ordonari = true, .coduri = true};

} // namespace

std::span<const DescriereMod> TabelModuri()
{
    using enum ModStat;
    // The size must match the rows: an extra row does not compile, while a size too large adds
    // blank rows numbered 0, which a lookup of 0 would then find.
    static const std::array<DescriereMod, 16> tabel = {
        centralizator(mod(CentralizatorLemne, 3, "Centralizator lemne", "Situatie centralizatoare (Anexa 3) - lemne",
                          FelStat::Lemne, Stat::Centralizator, CuLemne, true, true, true),
                      Arhiva::Lemne),
        statistic(RaportStatisticLemne, 4, "Raport statistic lemne", "Raport statistic (Anexa 4) - lemne", 1),
        mod(StatPlataLemne, 5, "Stat de plata lemne", "Stat de plata - lemne", FelStat::Lemne, Stat::Plata, CuLemne,
            true, true, true),
        centralizator(mod(CentralizatorGaz, 6, "Centralizator gaz individual",
                          "Situatie centralizatoare: consumatori individuali - gaz", FelStat::Gaz,
                          Stat::Centralizator, CuFiltruGaz, true, true, true),
                      Arhiva::GazIndividual),
        statistic(RaportStatisticGaz, 7, "Raport statistic gaz", "Raport statistic (Anexa 4) - gaz", 2),
        mod(StatPlataGaz, 8, "Stat de plata gaz", "Stat de plata - gaz", FelStat::Gaz, Stat::Plata, CuFiltruGaz, true,
            true, true),
        // The wood decisions have no workbook.
        mod(DispozitiiPozitiveLemne, 9, "Dispozitii pozitive lemne", "Stat de plata: dispozitii pozitive - lemne",
            FelStat::Lemne, Stat::Pozitive, CuOrdonari, true, true, false),
        mod(DispozitiiNegativeLemne, 10, "Dispozitii negative lemne", "Stat de plata: dispozitii negative - lemne",
            FelStat::Lemne, Stat::Negative, CuOrdonari, true, true, false),
        mod(DispozitiiNoiGaz, 11, "Dispozitii noi gaz", "Stat de plata: dispozitii noi - gaz", FelStat::Gaz,
            Stat::Pozitive, CuOrdonari, true, true, true),
        mod(DispozitiiModificareGaz, 12, "Dispozitii de modificare gaz",
            "Stat de plata: dispozitii de modificare - gaz", FelStat::Gaz, Stat::Negative, CuFiltruGaz, true, true,
            true),
        centralizator(mod(CentralizatorGazColectiv, 13, "Centralizator gaz colectiv",
                          "Situatie centralizatoare: consumatori colectivi - gaz", FelStat::GazColectiv,
                          Stat::Centralizator, CuCoduri, false, true, true),
                      Arhiva::GazColectiv),
        mod(StatPlataGazColectiv, 14, "Stat de plata gaz colectiv", "Stat de plata: consumatori colectivi - gaz",
            FelStat::GazColectiv, Stat::Plata, CuCoduri, false, true, true),
        mod(CentralizatorArhivat, 15, "Centralizator arhivat", "", FelStat::Arhivat, Stat::CentralizatorArhivat,
            CuOrdonari, true, true, true),
        mod(StatPlataArhivat, 16, "Stat de plata arhivat", "Stat de plata arhivat - lemne", FelStat::Arhivat,
            Stat::PlataArhivata, CuOrdonari, true, true, true),
        mod(DispozitiiIncetareGaz, 17, "Dispozitii de incetare gaz", "Stat de plata: dispozitii de incetare - gaz",
            FelStat::Gaz, Stat::Incetari, CuOrdonari, true, true, true),
        // No archive here: a centralizer of every gas consumer has no kind;
        // no workbook either.
        mod(CentralizatorGazToti, 20, "Centralizator gaz (toti)",
            "Situatie centralizatoare: toti (consumatori colectivi + individuali) - gaz", FelStat::Gaz, Stat::Toti,
            CuFiltruGaz, true, true, false),
    };
    return tabel;
}

const DescriereMod* DescrierePentruMod(int numar)
{
    // Searched by numar because the numbers have gaps and cannot serve as an index: 20 is found at
    // index 15, while 18 matches no row and gives null.
    for (const DescriereMod& d : TabelModuri())
        if (d.numar == numar)
            return &d;
    return nullptr;
}

} // namespace kestrova::incalzire
