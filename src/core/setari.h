#pragma once
// The settings of "setari105.ini": one typed value, read once at start-up
// (CitesteSetari) and reached through setari(). A window that changes a
// setting goes through SchimbaSetari, which saves what changed.

#include "platform/ini/fileinihelper.h"

#include <QString>
#include <array>
#include <cstdint>
#include <optional>

namespace kestrova {

// The members keep the names of their keys (the key in brackets where it differs).
// The working month ([Setari] LunaSetata, AnSetat) is kept by core/lunaactiva.
struct Setari {
    // [Generale]
    // The database folder (CaleBD), read by the start-up before the database opens.
    QString CaleBD;
    QString Parola; // (pass)
    std::uint8_t OpresteActualizareAutomata = 0;
    QString StrSat;
    std::uint8_t AfisSerieStatPlata = 0;
    std::uint8_t Anexa2ExportWord = 0;
    // Written by the options window; the start-up does not read it.
    QString CuloareVenit;
    std::uint8_t ReteaSetat = 0;
    std::uint8_t MotivDinCereri = 0; // (Motiv)
    std::uint8_t LoadTipCerere = 0;
    std::uint8_t DataCerereTiparita = 0;
    std::uint8_t NotificareActe = 0;
    std::uint8_t NrCerereInAncheta = 0;
    std::uint8_t NrCerereTiparita = 0;
    QString ServerCerere;
    // The update server's base address (ends with "/").
    QString ServerActualizare;
    // [Fonturi] (FontSize0, FontName0, FontB0, FontI0, FontU0)
    std::array<std::uint8_t, 1> FontSize{};
    std::array<QString, 1> FontName{};
    std::array<std::uint8_t, 1> FontB{};
    std::array<std::uint8_t, 1> FontI{};
    std::array<std::uint8_t, 1> FontU{};
    // [Afisari]
    std::uint8_t AfisCereri = 0;
    // [Fisiere] (Anexa3, Anexa4, StatPlata)
    QString FisierAnexa3;
    QString FisierAnexa4;
    QString FisierStatPlata;
    // [Ordonari]
    QString NrCerereAnexa3;
    // [Borderou], [Raport]
    std::uint8_t HeightRowBorderou = 0;
    std::uint8_t HeightRowRaport = 0;
    // The one town hall whose reports window offers the two statement buttons:
    // its locality (compared trimmed, in any letter case) or its fiscal code
    // (compared as text). Empty: no town hall.
    QString LocalitateBAS;
    QString CodFiscalBAS;
    // [App]
    std::uint8_t AppWord = 0;
    // [Cereri]
    std::uint8_t Cerere13Pag = 0;
    std::uint8_t Ancheta14Pag = 0;
    std::uint8_t AngajamentPlata = 0;
    std::uint8_t CertificarePrimar = 0;

    // Not in the file.
    // The heating-aid window's default grid row height; nothing sets it, so it
    // stays 0 (the grid's normal height).
    std::uint8_t HeightRowGrid = 0;
    // Set True by start-up and by nothing else.
    bool FormatAnexaNou = false;

    bool operator==(const Setari&) const = default;
};

// The settings in use.
const Setari& setari();
// The settings changed in memory only, with no file behind: the start-up
// and tests. Windows go through SchimbaSetari.
Setari& setariInMemorie();

// Which keys a change writes: those whose value changed, or also every key of
// the options window (its save writes all it shows).
enum class CheiScrise { Schimbate, Optiuni };
// Writes the keys (chei) of noi to the settings file in one write and, once
// written, makes noi the settings in use. Returns false when the file could
// not be written: the settings in use then stay what the file holds, and
// `motiv`, when given, gets why (for MesajNescris).
bool SchimbaSetari(const Setari& noi, CheiScrise chei = CheiScrise::Schimbate, QString* motiv = nullptr);

// The message of settings that could not be written (`motiv` as the write
// gave it): the settings file, the cause, that the settings stayed as they
// were and what the clerk can do. The file's place is the program folder,
// so no other folder is offered.
QString MesajSetariNescrise(const QString& motiv);

// The lenient number reading of settings values: leading blanks skipped, an
// optional sign, the digits at the front with an optional "." decimal part;
// a text that does not begin with a number counts as 0. The result is taken
// to the nearest whole number (halves to even).
long long NumarSetare(const QString& text);

// A whole number that fits [min, max], or nothing.
std::optional<long long> NumarInLimite(const QString& text, long long min, long long max);

// Reads every key of the settings file into the settings in use (and the
// working month), applies the defaults and writes the main defaults back. A
// stored number that does not fit its member (a Byte above 255, a month above
// 12, a year beyond 16 bits) loads as the key's default.
void CitesteSetari(FileIniHelper& ini);

} // namespace kestrova
