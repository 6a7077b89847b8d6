/*
 * Builds the settings and database paths from a folder and a file name, and keeps the month names
 * and server addresses. Both paths are computed at each call, so a changed folder or NumeBD counts
 * from the next call. CaleAplicatie must be set before CaleSetari is called, and setari().CaleBD
 * before CaleFisierBD.
 */
#include "core/globals.h"

#include "platform/db/asteptarebaza.h"
#include "platform/db/database.h"

#include <QDir>

namespace kestrova {

QString CaleAplicatie;
QString NumeBD = QStringLiteral("Kestrova105.mdb");
const QString NumeFisierSetari = QStringLiteral("setari105.ini");

QString CaleSetari()
{
    return QDir(CaleAplicatie).filePath(NumeFisierSetari);
}

QString CaleFisierBD()
{
    // With CaleBD "D:/Date" and the default name this gives "D:/Date/Kestrova105.mdb".
    return QDir(setari().CaleBD).filePath(NumeBD);
}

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
    // Must stay the same name as in the definition of NumeBD above.
    NumeBD = QStringLiteral("Kestrova105.mdb");
    setariInMemorie() = Setari{};
    lunaActivaInMemorie() = LunaAn{};
    NumeLuni = {};
    // The start-up's waiting window for another PC's lock.
    SeteazaAsteptare(BD(), nullptr);
}

} // namespace kestrova
