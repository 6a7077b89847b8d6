/*
 * Loads the settings file into one shared value at start-up and later replaces that value when a
 * window saves. Loading goes through Cititor, which reads from a single copy of the file, turns
 * unusable entries into defaults and queues the ones to store for one write at the end. Saving
 * goes through the cheiSetari table, which compares old and new settings key by key as text. The
 * two paths are separate lists, so a new key has to be added to both. The active month is loaded
 * here too, but is kept outside the shared value.
 */
#include "core/setari.h"

#include "core/globals.h"
#include "core/lunaactiva.h"
#include "platform/ini/scriereintreaga.h"

#include <QDate>
#include <QDir>

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <limits>

namespace kestrova {

long long NumarSetare(const QString& text)
{
    // The text is read from the front and whatever follows the number is ignored: " -12.7abc"
    // gives the digits "12.7" and a minus sign, then 13, then -13.
    qsizetype i = 0;
    while (i < text.size() && (text[i] == u' ' || text[i] == u'\t'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) {
        negative = text[i] == u'-';
        ++i;
    }
    QString digits;
    // isDigit() also accepts the digits of other scripts; the test against 128 keeps to 0-9.
    while (i < text.size() && text[i].isDigit() && text[i].unicode() < 128)
        digits += text[i++];
    if (i < text.size() && text[i] == u'.') {
        digits += u'.';
        ++i;
        while (i < text.size() && text[i].isDigit() && text[i].unicode() < 128)
            digits += text[i++];
    }
    bool ok = false;
    // With no digits gathered, as for an empty text or "abc", the conversion fails and the answer
    // is 0.
    const double v = digits.toDouble(&ok);
    if (!ok)
        return 0;
    // Far beyond any setting: keep it out of range rather than overflowing.
    if (v > 9.0e15)
        return negative ? std::numeric_limits<long long>::min() : std::numeric_limits<long long>::max();
    // Rounding is done on the unsigned value and the sign is put back after: "2.5" gives 2, "3.5"
    // gives 4 and "-2.5" gives -2.
    const long long r = static_cast<long long>(std::nearbyint(v));
    return negative ? -r : r;
}

std::optional<long long> NumarInLimite(const QString& text, long long min, long long max)
{
    // The range is tested after rounding: for 1 to 12, "12.4" passes as 12 while "12.6" becomes 13
    // and is refused. A text without a number counts as 0, so it is refused here when min is 1 and
    // accepted when min is 0.
    const long long v = NumarSetare(text);
    if (v < min || v > max)
        return std::nullopt;
    return v;
}

namespace {

// The single instance behind setari() and setariInMemorie(): a reference taken from either sees
// later changes at once.
Setari setariInUz;

// Every key of the file that the settings hold, with its text as written;
// optiuni: one of the options window's keys, all written by each of its saves.
struct CheieSetare {
    const char* sectiune;
    const char* cheie;
    // Gives the text that is both compared and written, so a value counts as changed when its text
    // differs.
    QString (*text)(const Setari&);
    bool optiuni;
};

// A lambda without captures converts to the plain function pointer of CheieSetare. The Byte
// members are promoted to int in QString::number, so 36 is written as the digits "36" and not as a
// character.
#define KESTROVA_NUMAR(sectiune, cheie, membru, optiuni) \
    {sectiune, cheie, [](const Setari& s) { return QString::number(s.membru); }, optiuni}
#define KESTROVA_TEXT(sectiune, cheie, membru, optiuni) \
    {sectiune, cheie, [](const Setari& s) { return s.membru; }, optiuni}

// In the order the options window writes them.
const CheieSetare cheiSetari[] = {
    KESTROVA_TEXT("Ordonari", "NrCerereAnexa3", NrCerereAnexa3, true),
    KESTROVA_TEXT("Generale", "CuloareVenit", CuloareVenit, true),
    KESTROVA_NUMAR("Fonturi", "FontSize0", FontSize[0], true),
    KESTROVA_TEXT("Fonturi", "FontName0", FontName[0], true),
    KESTROVA_NUMAR("Fonturi", "FontB0", FontB[0], true),
    KESTROVA_NUMAR("Fonturi", "FontI0", FontI[0], true),
    KESTROVA_NUMAR("Fonturi", "FontU0", FontU[0], true),
    KESTROVA_NUMAR("Afisari", "AfisCereri", AfisCereri, true),
    KESTROVA_TEXT("Fisiere", "Anexa3", FisierAnexa3, true),
    KESTROVA_TEXT("Fisiere", "Anexa4", FisierAnexa4, true),
    KESTROVA_TEXT("Fisiere", "StatPlata", FisierStatPlata, true),
    KESTROVA_NUMAR("Generale", "AfisSerieStatPlata", AfisSerieStatPlata, true),
    KESTROVA_NUMAR("Generale", "Anexa2ExportWord", Anexa2ExportWord, true),
    KESTROVA_TEXT("Generale", "StrSat", StrSat, true),
    KESTROVA_NUMAR("Generale", "ReteaSetat", ReteaSetat, true),
    KESTROVA_NUMAR("Generale", "Motiv", MotivDinCereri, true),
    KESTROVA_NUMAR("Borderou", "HeightRowBorderou", HeightRowBorderou, true),
    KESTROVA_NUMAR("Raport", "HeightRowRaport", HeightRowRaport, true),
    KESTROVA_NUMAR("App", "AppWord", AppWord, true),
    KESTROVA_NUMAR("Generale", "DataCerereTiparita", DataCerereTiparita, true),
    KESTROVA_NUMAR("Cereri", "Cerere13Pag", Cerere13Pag, true),
    KESTROVA_NUMAR("Cereri", "Ancheta14Pag", Ancheta14Pag, true),
    KESTROVA_NUMAR("Generale", "NotificareActe", NotificareActe, true),
    KESTROVA_NUMAR("Cereri", "AngajamentPlata", AngajamentPlata, true),
    KESTROVA_NUMAR("Cereri", "CertificarePrimar", CertificarePrimar, true),
    KESTROVA_NUMAR("Generale", "NrCerereInAncheta", NrCerereInAncheta, true),
    KESTROVA_NUMAR("Generale", "NrCerereTiparita", NrCerereTiparita, true),
    KESTROVA_TEXT("Generale", "ServerCerere", ServerCerere, true),
    KESTROVA_NUMAR("Generale", "OpresteActualizareAutomata", OpresteActualizareAutomata, true),
    KESTROVA_TEXT("Generale", "CaleBD", CaleBD, false),
    KESTROVA_TEXT("Generale", "pass", Parola, false),
    KESTROVA_NUMAR("Generale", "LoadTipCerere", LoadTipCerere, false),
    KESTROVA_TEXT("Generale", "ServerActualizare", ServerActualizare, false),
    KESTROVA_TEXT("Raport", "LocalitateBAS", LocalitateBAS, false),
    KESTROVA_TEXT("Raport", "CodFiscalBAS", CodFiscalBAS, false),
};

#undef KESTROVA_NUMAR
#undef KESTROVA_TEXT

// Reads from the file as loaded once; the defaults to store are written
// together at the end.
struct Cititor {
    IniValues valori;
    // Mutable because byte() and str() are const and still queue defaults through write().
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
        // Zero stands for "not set", so a key with a non-zero default cannot be loaded as 0. A
        // FontSize0 of "300" is over 255: 10 is returned and, with writeBack, queued to replace
        // it.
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
        // A stored text is returned exactly as it is, even if it is only blanks; the default takes
        // the place of an empty one alone.
        if (!v.isEmpty() || def.isEmpty())
            return v;
        if (writeBack)
            write(section, key, def);
        return def;
    }
};

} // namespace

const Setari& setari()
{
    return setariInUz;
}

Setari& setariInMemorie()
{
    return setariInUz;
}

bool SchimbaSetari(const Setari& noi, CheiScrise chei, QString* motiv)
{
    QList<IniEntry> deScris;
    for (const CheieSetare& c : cheiSetari) {
        const QString text = c.text(noi);
        // Saving the options writes each key flagged optiuni even if unchanged, while the others,
        // such as CaleBD, still go in just when their text differs.
        if ((chei == CheiScrise::Optiuni && c.optiuni) || text != c.text(setariInUz))
            deScris.append({QString::fromLatin1(c.sectiune), QString::fromLatin1(c.cheie), text});
    }
    // With no key to write the file is left alone and the call succeeds, so a change to a member
    // that has no key, such as HeightRowGrid, is still taken over below.
    const bool scris = deScris.isEmpty() || FileIniHelper().WriteIni(CaleSetari(), deScris, motiv) != 0;
    if (scris)
        setariInUz = noi;
    return scris;
}

QString MesajSetariNescrise(const QString& motiv)
{
    QString text = QStringLiteral("Fisierul %1 nu a putut fi scris:\n%2\nSetarile au ramas cele de dinainte.")
                       .arg(QDir::toNativeSeparators(CaleSetari()), motiv);
    // The cause is recognised by its opening words, here and in the next test. If the writer words
    // it differently, the message falls through to the general advice at the end.
    if (motiv.startsWith(CauzaSistem(ENOSPC, {})))
        return text + QStringLiteral(" Faceti loc pe disc, apoi incercati din nou.");
    if (motiv.startsWith(QStringLiteral("Alt program scrie")))
        return text;
    return text + QStringLiteral(" Chemati persoana care se ocupa de calculatoare: programul trebuie sa poata scrie "
                                 "fisierul de setari din folderul programului.");
}

void CitesteSetari(FileIniHelper& ini)
{
    const QString fisier = CaleSetari();
    const Cititor c{ini.ReadAll(fisier), {}};
    // A reference to the shared value: members are replaced one by one, and those not read below,
    // such as CaleBD and CuloareVenit, keep what they held before the call.
    Setari& s = setariInUz;

    // 1.
    s.Parola = c.str("Generale", "pass");
    s.NrCerereAnexa3 = c.str("Ordonari", "NrCerereAnexa3");
    // 2.
    s.FontSize[0] = c.byte("Fonturi", "FontSize0", 10, true);
    s.FontName[0] = c.str("Fonturi", "FontName0", QStringLiteral("Times New Roman"), true);
    s.FontB[0] = c.byte("Fonturi", "FontB0");
    s.FontI[0] = c.byte("Fonturi", "FontI0");
    s.FontU[0] = c.byte("Fonturi", "FontU0");
    // 3. The list of applications is always filled.
    s.AfisCereri = c.byte("Afisari", "AfisCereri");
    s.AfisCereri = 1;
    // 4.
    s.FisierAnexa3 = c.str("Fisiere", "Anexa3", QStringLiteral("Centralizator.xls"), true);
    s.FisierAnexa4 = c.str("Fisiere", "Anexa4", QStringLiteral("Statistica.xls"), true);
    s.FisierStatPlata = c.str("Fisiere", "StatPlata", QStringLiteral("StatPlata.xls"), true);
    // 5.
    s.Anexa2ExportWord = c.byte("Generale", "Anexa2ExportWord");
    s.StrSat = c.str("Generale", "StrSat");
    s.AfisSerieStatPlata = c.byte("Generale", "AfisSerieStatPlata");
    s.ReteaSetat = c.byte("Generale", "ReteaSetat");
    s.MotivDinCereri = c.byte("Generale", "Motiv");
    // 6.
    s.HeightRowBorderou = c.byte("Borderou", "HeightRowBorderou", 36, true);
    s.HeightRowRaport = c.byte("Raport", "HeightRowRaport", 36, true);
    s.LocalitateBAS = c.str("Raport", "LocalitateBAS");
    s.CodFiscalBAS = c.str("Raport", "CodFiscalBAS");
    // 7.
    // A new settings file proposes the word processor of this platform:
    // Word on Windows, LibreOffice Writer elsewhere.
#ifdef Q_OS_WIN
    s.AppWord = c.byte("App", "AppWord", 1, true);
#else
    s.AppWord = c.byte("App", "AppWord", 2, true);
#endif
    // 8. Defaults in memory only; a month outside 1-12 or a year that does
    // not fit counts as not set. Until the clerk chooses one, the active
    // month is today's: the month a new database carries among its payment
    // months.
    const QDate azi = QDate::currentDate();
    // Month and year fall back separately: a stored month 5 with no year is joined to the current
    // year. An empty month reads as 0 and a 13 is too large, so both give today's month.
    const auto luna = NumarInLimite(c.text("Setari", "LunaSetata"), 1, 12);
    lunaActivaInMemorie().Luna = static_cast<std::uint8_t>(luna ? *luna : azi.month());
    // The upper limit is 32767, the largest value the cast to 16 bits below can keep.
    const auto an = NumarInLimite(c.text("Setari", "AnSetat"), 1, std::numeric_limits<std::int16_t>::max());
    lunaActivaInMemorie().An = static_cast<std::int16_t>(an ? *an : azi.year());
    // 9.
    s.LoadTipCerere = c.byte("Generale", "LoadTipCerere");
    s.DataCerereTiparita = c.byte("Generale", "DataCerereTiparita", 1, true);
    s.Cerere13Pag = c.byte("Cereri", "Cerere13Pag");
    s.Ancheta14Pag = c.byte("Cereri", "Ancheta14Pag");
    s.NotificareActe = c.byte("Generale", "NotificareActe");
    s.AngajamentPlata = c.byte("Cereri", "AngajamentPlata");
    s.CertificarePrimar = c.byte("Cereri", "CertificarePrimar");
    s.NrCerereInAncheta = c.byte("Generale", "NrCerereInAncheta");
    s.NrCerereTiparita = c.byte("Generale", "NrCerereTiparita");
    // 10.
    s.ServerCerere = c.str("Generale", "ServerCerere");
    // Set after str() and not through its default, so this load does not queue the address for the
    // file; ServerActualizare is treated the same way.
    if (s.ServerCerere.isEmpty())
        s.ServerCerere = ServerCerereImplicit;
    s.ServerActualizare = c.str("Generale", "ServerActualizare");
    if (s.ServerActualizare.isEmpty())
        s.ServerActualizare = ServerActualizareImplicit();
    // 11.
    s.OpresteActualizareAutomata = c.byte("Generale", "OpresteActualizareAutomata");

    // The settings in use are complete by now and do not depend on this write. A file with nothing
    // to fill in is not rewritten.
    if (!c.deScris.isEmpty())
        ini.WriteIni(fisier, c.deScris);
}

} // namespace kestrova
