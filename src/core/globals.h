#pragma once
// The program-wide globals: the folders and file names, and every setting
// loaded from "setari105.ini" at start-up. The windows that change a setting
// write its key and its global in the same action.

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

namespace kestrova {

// The program folder (where the executable, the settings file and the
// documents written by the program live). Set at start-up; tests point it
// at a temporary folder.
extern QString CaleAplicatie;
// The database folder: also the folder of templates, list files and the lock file.
extern QString CaleBD;
// The database file name inside CaleBD.
extern QString NumeBD;
// "setari105.ini"
extern const QString NumeFisierSetari;
// Full path of the settings file in the program folder.
QString CaleSetari();
// Full path of the database file: CaleBD and NumeBD.
QString CaleFisierBD();

// [Generale]
extern QString Parola;
extern std::uint8_t OpresteActualizareAutomata;
extern QString StrSat;
extern std::uint8_t AfisSerieStatPlata;
extern std::uint8_t Anexa2ExportWord;
extern QString CuloareVenit;
extern std::uint8_t ReteaSetat;
extern std::uint8_t MotivDinCereri;
extern std::uint8_t LoadTipCerere;
extern std::uint8_t DataCerereTiparita;
extern std::uint8_t NotificareActe;
extern std::uint8_t NrCerereInAncheta;
extern std::uint8_t NrCerereTiparita;
extern QString ServerCerere;
// The update server's base address (ends with "/").
extern QString ServerActualizare;
// [Setari]
extern std::uint8_t LunaSetata;
extern std::int16_t AnSetat;
// [Fonturi]
extern std::array<std::uint8_t, 1> FontSize;
extern std::array<QString, 1> FontName;
extern std::array<std::uint8_t, 1> FontB;
extern std::array<std::uint8_t, 1> FontI;
extern std::array<std::uint8_t, 1> FontU;
// [Afisari]
extern std::uint8_t AfisCereri;
// [Fisiere]
extern QString FisierAnexa3;
extern QString FisierAnexa4;
extern QString FisierStatPlata;
// [Ordonari]
extern QString NrCerereAnexa3;
// [Borderou], [Raport]
extern std::uint8_t HeightRowBorderou;
extern std::uint8_t HeightRowRaport;
// The heating-aid window's default grid row height; nothing sets it, so it
// stays 0 (the grid's normal height).
extern std::uint8_t HeightRowGrid;
// The one town hall whose reports window offers the two statement buttons:
// its locality (compared trimmed, in any letter case) or its fiscal code
// (compared as text). Empty: no town hall.
extern QString LocalitateBAS;
extern QString CodFiscalBAS;
// [App]
extern std::uint8_t AppWord;
// [Cereri]
extern std::uint8_t Cerere13Pag;
extern std::uint8_t Ancheta14Pag;
extern std::uint8_t AngajamentPlata;
extern std::uint8_t CertificarePrimar;

// Set True by start-up and by nothing else.
extern bool FormatAnexaNou;

// The twelve month names, indexed 1 to 12 (index 0 is empty). Filled by InitLuni.
extern std::array<QString, 13> NumeLuni;
void InitLuni();

// The form server used when [Generale] ServerCerere is empty.
extern const QString ServerCerereImplicit;
// The update server used when [Generale] ServerActualizare is empty.
QString ServerActualizareImplicit();
// Puts a test server's address in place of the office's (empty: the
// office's again). Only tests call it, so that no test reaches the office.
void InlocuiesteServerActualizareImplicit(const QString& adresa);

// Puts every global back to its state before start-up (for tests).
void ResetGlobals();

} // namespace kestrova
