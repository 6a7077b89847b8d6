#include "core/setari.h"

#include "core/globals.h"

#include <QDate>

#include <cmath>
#include <cstdint>
#include <limits>

namespace kestrova {

long long NumarSetare(const QString& text)
{
    qsizetype i = 0;
    while (i < text.size() && (text[i] == u' ' || text[i] == u'\t'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) {
        negative = text[i] == u'-';
        ++i;
    }
    QString digits;
    while (i < text.size() && text[i].isDigit() && text[i].unicode() < 128)
        digits += text[i++];
    if (i < text.size() && text[i] == u'.') {
        digits += u'.';
        ++i;
        while (i < text.size() && text[i].isDigit() && text[i].unicode() < 128)
            digits += text[i++];
    }
    bool ok = false;
    const double v = digits.toDouble(&ok);
    if (!ok)
        return 0;
    // Far beyond any setting: keep it out of range rather than overflowing.
    if (v > 9.0e15)
        return negative ? std::numeric_limits<long long>::min() : std::numeric_limits<long long>::max();
    const long long r = static_cast<long long>(std::nearbyint(v));
    return negative ? -r : r;
}

std::optional<long long> NumarInLimite(const QString& text, long long min, long long max)
{
    const long long v = NumarSetare(text);
    if (v < min || v > max)
        return std::nullopt;
    return v;
}

namespace {

// Reads from the file as loaded once; the defaults to store are written
// together at the end.
struct Cititor {
    IniValues valori;
    mutable QList<IniEntry> deScris;

    QString text(const char* section, const char* key) const
    {
        return valori.value(QString::fromLatin1(section), QString::fromLatin1(key));
    }
    void write(const char* section, const char* key, const QString& value) const
    {
        deScris.append({QString::fromLatin1(section), QString::fromLatin1(key), value});
    }
    // A Byte key: empty, 0 or out of range gives the default; writeBack stores it.
    std::uint8_t byte(const char* section, const char* key, std::uint8_t def = 0, bool writeBack = false) const
    {
        const auto v = NumarInLimite(text(section, key), 0, 255);
        if (v && *v != 0)
            return static_cast<std::uint8_t>(*v);
        if (writeBack && def != 0)
            write(section, key, QString::number(def));
        return def;
    }
    QString str(const char* section, const char* key, const QString& def = {}, bool writeBack = false) const
    {
        const QString v = text(section, key);
        if (!v.isEmpty() || def.isEmpty())
            return v;
        if (writeBack)
            write(section, key, def);
        return def;
    }
};

} // namespace

void CitesteSetari(FileIniHelper& ini)
{
    const QString fisier = CaleSetari();
    const Cititor c{ini.ReadAll(fisier), {}};

    // 1.
    Parola = c.str("Generale", "pass");
    NrCerereAnexa3 = c.str("Ordonari", "NrCerereAnexa3");
    // 2.
    FontSize[0] = c.byte("Fonturi", "FontSize0", 10, true);
    FontName[0] = c.str("Fonturi", "FontName0", QStringLiteral("Times New Roman"), true);
    FontB[0] = c.byte("Fonturi", "FontB0");
    FontI[0] = c.byte("Fonturi", "FontI0");
    FontU[0] = c.byte("Fonturi", "FontU0");
    // 3. The list of applications is always filled.
    AfisCereri = c.byte("Afisari", "AfisCereri");
    AfisCereri = 1;
    // 4.
    FisierAnexa3 = c.str("Fisiere", "Anexa3", QStringLiteral("Centralizator.xls"), true);
    FisierAnexa4 = c.str("Fisiere", "Anexa4", QStringLiteral("Statistica.xls"), true);
    FisierStatPlata = c.str("Fisiere", "StatPlata", QStringLiteral("StatPlata.xls"), true);
    // 5.
    Anexa2ExportWord = c.byte("Generale", "Anexa2ExportWord");
    StrSat = c.str("Generale", "StrSat");
    AfisSerieStatPlata = c.byte("Generale", "AfisSerieStatPlata");
    ReteaSetat = c.byte("Generale", "ReteaSetat");
    MotivDinCereri = c.byte("Generale", "Motiv");
    // 6.
    HeightRowBorderou = c.byte("Borderou", "HeightRowBorderou", 36, true);
    HeightRowRaport = c.byte("Raport", "HeightRowRaport", 36, true);
    LocalitateBAS = c.str("Raport", "LocalitateBAS");
    CodFiscalBAS = c.str("Raport", "CodFiscalBAS");
    // 7.
    // A new settings file proposes the word processor of this platform:
    // Word on Windows, LibreOffice Writer elsewhere.
#ifdef Q_OS_WIN
    AppWord = c.byte("App", "AppWord", 1, true);
#else
    AppWord = c.byte("App", "AppWord", 2, true);
#endif
    // 8. Defaults in memory only; a month outside 1-12 or a year that does
    // not fit counts as not set. Until the clerk chooses one, the active
    // month is today's: the month a new database carries among its payment
    // months.
    const QDate azi = QDate::currentDate();
    const auto luna = NumarInLimite(c.text("Setari", "LunaSetata"), 1, 12);
    LunaSetata = static_cast<std::uint8_t>(luna ? *luna : azi.month());
    const auto an = NumarInLimite(c.text("Setari", "AnSetat"), 1, std::numeric_limits<std::int16_t>::max());
    AnSetat = static_cast<std::int16_t>(an ? *an : azi.year());
    // 9.
    LoadTipCerere = c.byte("Generale", "LoadTipCerere");
    DataCerereTiparita = c.byte("Generale", "DataCerereTiparita", 1, true);
    Cerere13Pag = c.byte("Cereri", "Cerere13Pag");
    Ancheta14Pag = c.byte("Cereri", "Ancheta14Pag");
    NotificareActe = c.byte("Generale", "NotificareActe");
    AngajamentPlata = c.byte("Cereri", "AngajamentPlata");
    CertificarePrimar = c.byte("Cereri", "CertificarePrimar");
    NrCerereInAncheta = c.byte("Generale", "NrCerereInAncheta");
    NrCerereTiparita = c.byte("Generale", "NrCerereTiparita");
    // 10.
    ServerCerere = c.str("Generale", "ServerCerere");
    if (ServerCerere.isEmpty())
        ServerCerere = ServerCerereImplicit;
    ServerActualizare = c.str("Generale", "ServerActualizare");
    if (ServerActualizare.isEmpty())
        ServerActualizare = ServerActualizareImplicit();
    // 11.
    OpresteActualizareAutomata = c.byte("Generale", "OpresteActualizareAutomata");

    if (!c.deScris.isEmpty())
        ini.WriteIni(fisier, c.deScris);
}

} // namespace kestrova
