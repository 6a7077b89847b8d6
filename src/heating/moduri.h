#pragma once
// The modes of the heating-aid statements window, one row each: the number
// the menu's choice list and the program's switch (--incalzire N) give,
// the name in that list, the window's title, the statement it builds and
// its kind, the controls it shows and what it does on opening, on a choice
// and on Export and Arhivare.

#include <QString>
#include <cstdint>
#include <span>

namespace kestrova::incalzire {

// The modes, in the order of their numbers.
enum class ModStat {
    CentralizatorLemne,       // 3
    RaportStatisticLemne,     // 4
    StatPlataLemne,           // 5
    CentralizatorGaz,         // 6
    RaportStatisticGaz,       // 7
    StatPlataGaz,             // 8
    DispozitiiPozitiveLemne,  // 9
    DispozitiiNegativeLemne,  // 10
    DispozitiiNoiGaz,         // 11
    DispozitiiModificareGaz,  // 12
    CentralizatorGazColectiv, // 13
    StatPlataGazColectiv,     // 14
    CentralizatorArhivat,     // 15
    StatPlataArhivat,         // 16
    DispozitiiIncetareGaz,    // 17
    CentralizatorGazToti,     // 20
};

// The builders a mode's statement comes from.
enum class FelStat {
    Lemne,       // wood (AfisStatLemne, FoaieStatLemne, the two periods)
    Gaz,         // individual gas (AfisStatGaz, FoaieStatGaz)
    GazColectiv, // the consumers behind one collective subscriber code
    Anexa4,      // the statistical report (AfisAnexa4, ExportAnexa4)
    Arhivat,     // an archived centralizer, by the kind it was archived as
};

// The controls a mode shows besides the print and export buttons.
struct ControaleMod {
    bool ordonari = false;         // the two order lists
    bool douaPerioade = false;     // chkDouaPerioade (wood)
    bool filtruGaz = false;        // chkExtrage: "Se extrag si cei cu Diferenta = 0"
    bool filtruStatistica = false; // chkExtrage: the season before
    bool coduri = false;           // the collective subscriber code list
    bool arhivare = false;         // cmdSave
};

// Everything the window knows of one mode.
struct DescriereMod {
    ModStat mod;
    int numar;          // the mode's number
    QString nume;       // its item in the choice list
    QString titlu;      // the window's title; empty keeps the design's (an archived
                        // centralizer's kind then gives it)
    FelStat fel;
    // The statement kind (Stat:: of heating/selectii.h); for the statistical
    // report the heating kind (1 wood, 2 gas).
    std::uint8_t tip;
    ControaleMod controale;
    bool laDeschidere;  // the statement is laid out as the window opens
    bool laOrdonare;    // an order chosen lays it out again
    bool cuExport;      // Export writes a workbook
    std::uint8_t tipArhiva = 0; // Arhivare's kind (Arhiva:: of heating/arhiva.h), 0 none
    bool portret = false;       // printed upright
};

// The modes, one row each, in the order of ModStat.
std::span<const DescriereMod> TabelModuri();
// The row of a mode number, or null for a number that is no mode.
const DescriereMod* DescrierePentruMod(int numar);

} // namespace kestrova::incalzire
