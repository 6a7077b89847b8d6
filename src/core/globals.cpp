#include "core/globals.h"

#include <QDir>

namespace kestrova {

QString CaleAplicatie;
QString CaleBD;
QString NumeBD = QStringLiteral("Kestrova105.mdb");
const QString NumeFisierSetari = QStringLiteral("setari105.ini");

QString CaleSetari()
{
    return QDir(CaleAplicatie).filePath(NumeFisierSetari);
}

QString CaleFisierBD()
{
    return QDir(CaleBD).filePath(NumeBD);
}

QString Parola;
std::uint8_t OpresteActualizareAutomata = 0;
QString StrSat;
std::uint8_t AfisSerieStatPlata = 0;
std::uint8_t Anexa2ExportWord = 0;
QString CuloareVenit;
std::uint8_t ReteaSetat = 0;
std::uint8_t MotivDinCereri = 0;
std::uint8_t LoadTipCerere = 0;
std::uint8_t DataCerereTiparita = 0;
std::uint8_t NotificareActe = 0;
std::uint8_t NrCerereInAncheta = 0;
std::uint8_t NrCerereTiparita = 0;
QString ServerCerere;
QString ServerActualizare;
std::uint8_t LunaSetata = 0;
std::int16_t AnSetat = 0;
std::array<std::uint8_t, 1> FontSize{};
std::array<QString, 1> FontName{};
std::array<std::uint8_t, 1> FontB{};
std::array<std::uint8_t, 1> FontI{};
std::array<std::uint8_t, 1> FontU{};
std::uint8_t AfisCereri = 0;
QString FisierAnexa3;
QString FisierAnexa4;
QString FisierStatPlata;
QString NrCerereAnexa3;
std::uint8_t HeightRowBorderou = 0;
std::uint8_t HeightRowRaport = 0;
std::uint8_t HeightRowGrid = 0;
QString LocalitateBAS;
QString CodFiscalBAS;
std::uint8_t AppWord = 0;
std::uint8_t Cerere13Pag = 0;
std::uint8_t Ancheta14Pag = 0;
std::uint8_t AngajamentPlata = 0;
std::uint8_t CertificarePrimar = 0;
bool FormatAnexaNou = false;
std::array<QString, 13> NumeLuni{};

const QString ServerCerereImplicit = QStringLiteral("https://formular.kestrova.ro/");

namespace {
QString serverActualizareTest;
} // namespace

QString ServerActualizareImplicit()
{
    if (!serverActualizareTest.isEmpty())
        return serverActualizareTest;
    return QStringLiteral("https://actualizare.kestrova.ro/");
}

void InlocuiesteServerActualizareImplicit(const QString& adresa)
{
    serverActualizareTest = adresa;
}

void InitLuni()
{
    NumeLuni = {QString(), QStringLiteral("Ianuarie"), QStringLiteral("Februarie"), QStringLiteral("Martie"),
                QStringLiteral("Aprilie"), QStringLiteral("Mai"), QStringLiteral("Iunie"), QStringLiteral("Iulie"),
                QStringLiteral("August"), QStringLiteral("Septembrie"), QStringLiteral("Octombrie"),
                QStringLiteral("Noiembrie"), QStringLiteral("Decembrie")};
}

void ResetGlobals()
{
    CaleAplicatie.clear();
    CaleBD.clear();
    NumeBD = QStringLiteral("Kestrova105.mdb");
    Parola.clear();
    OpresteActualizareAutomata = 0;
    StrSat.clear();
    AfisSerieStatPlata = Anexa2ExportWord = 0;
    CuloareVenit.clear();
    ReteaSetat = MotivDinCereri = LoadTipCerere = DataCerereTiparita = NotificareActe = 0;
    NrCerereInAncheta = NrCerereTiparita = 0;
    ServerCerere.clear();
    ServerActualizare.clear();
    LunaSetata = 0;
    AnSetat = 0;
    FontSize = {};
    FontName = {};
    FontB = FontI = FontU = {};
    AfisCereri = 0;
    FisierAnexa3.clear();
    FisierAnexa4.clear();
    FisierStatPlata.clear();
    NrCerereAnexa3.clear();
    HeightRowBorderou = HeightRowRaport = AppWord = 0;
    HeightRowGrid = 0;
    LocalitateBAS.clear();
    CodFiscalBAS.clear();
    Cerere13Pag = Ancheta14Pag = AngajamentPlata = CertificarePrimar = 0;
    FormatAnexaNou = false;
    NumeLuni = {};
}

} // namespace kestrova
