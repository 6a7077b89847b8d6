#include "platform/rtf/rtf.h"

#include "platform/ini/sablonlipsa.h"
#include "platform/ini/scriereintreaga.h"
#include "platform/ui/ui.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>
#include <QStringEncoder>
#include <algorithm>
#include <cstdint>
#include <utility>

namespace kestrova::rtf {

std::optional<Sablon> imparte(const QByteArray& text)
{
    const QByteArray marcaj(kMarcaj);
    const qsizetype p = text.lastIndexOf(marcaj);
    if (p < 0)
        return std::nullopt;
    const qsizetype inceputCorp = p + marcaj.size();
    if (text.size() - inceputCorp < 3)
        return std::nullopt;
    Sablon s;
    s.antet = text.left(inceputCorp);
    s.corp = text.mid(inceputCorp, text.size() - inceputCorp - 3);
    return s;
}

std::optional<Sablon> CitesteSablon(const QString& caleSablon, const QString& copie)
{
    QFile f(caleSablon);
    if (!QFileInfo::exists(caleSablon)) {
        ui().message(MesajSablonLipsa(caleSablon, QStringLiteral("documentul nu s-a facut"), copie));
        return std::nullopt;
    }
    const QString ceFaceti = QStringLiteral(", asa ca documentul nu s-a facut. Inlocuiti-l cu sablonul cu acelasi nume "
                                            "din folderul acte al programului sau chemati persoana care se ocupa de "
                                            "calculatoare.");
    if (!QFileInfo(caleSablon).isFile() || !f.open(QIODevice::ReadOnly)) {
        ui().message(QStringLiteral("Fisierul sablon ") + caleSablon + QStringLiteral(" nu poate fi citit") + ceFaceti);
        return std::nullopt;
    }
    std::optional<Sablon> s = imparte(f.readAll());
    if (!s)
        ui().message(QStringLiteral("Fisierul sablon ") + caleSablon
                     + QStringLiteral(" are format gresit (nu este un document RTF intreg)") + ceFaceti);
    return s;
}

namespace {

// Romanian s and t with the comma below, each with its cedilla spelling.
constexpr std::pair<char16_t, char16_t> kVirgulaSedila[] = {
    {u'\u0219', u'\u015F'}, {u'\u0218', u'\u015E'}, {u'\u021B', u'\u0163'}, {u'\u021A', u'\u0162'}};

// `c` spelled with the comma below (`virgula`) or with the cedilla.
char16_t ortografie(char16_t c, bool virgula)
{
    for (const auto& [cuVirgula, cuSedila] : kVirgulaSedila) {
        if (c == (virgula ? cuSedila : cuVirgula))
            return virgula ? cuVirgula : cuSedila;
    }
    return c;
}

// The Windows-1250 byte of a character, or '?' when it has none. Romanian
// ș and ț (comma below) fall back to ş and ţ, as the office writes them.
char octetAnsi(char16_t c)
{
    c = ortografie(c, false);
    thread_local QStringEncoder enc("windows-1250", QStringConverter::Flag::Stateless);
    const QChar qc(c);
    const QByteArray b = enc.encode(QStringView(&qc, 1));
    if (enc.hasError()) {
        enc.resetState();
        return '?';
    }
    return b.size() == 1 && static_cast<unsigned char>(b[0]) >= 0x80 ? b[0] : '?';
}

} // namespace

QByteArray escape(const QString& valoare)
{
    QByteArray out;
    out.reserve(valoare.size() + 8);
    static const char hex[] = "0123456789abcdef";
    for (qsizetype i = 0; i < valoare.size(); ++i) {
        // One spelling in a document: s and t with the comma below, as the
        // templates write them, also for a value typed with the cedilla.
        const char16_t c = ortografie(valoare[i].unicode(), true);
        if (c == u'\\' || c == u'{' || c == u'}') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c == u'\r' || c == u'\n') {
            if (c == u'\r' && i + 1 < valoare.size() && valoare[i + 1] == u'\n')
                ++i;
            out += "\\line ";
        } else if (c == u'\t') {
            out += "\\tab ";
        } else if (c < 0x20 || c == 0x7f) {
            // other control characters have no place in a document
        } else if (c < 0x80) {
            out += static_cast<char>(c);
        } else {
            out += "\\u";
            out += QByteArray::number(static_cast<int>(static_cast<std::int16_t>(c)));
            const char b = octetAnsi(c);
            if (b == '?') {
                out += '?';
            } else {
                const auto u = static_cast<unsigned char>(b);
                out += "\\'";
                out += hex[u >> 4];
                out += hex[u & 0xf];
            }
        }
    }
    return out;
}

QByteArray completeaza(const QByteArray& corp, const Valori& valori)
{
    // The distinct placeholder lengths, longest first.
    QList<qsizetype> lungimi;
    QHash<QByteArray, QByteArray> escapate;
    escapate.reserve(valori.size());
    for (auto it = valori.cbegin(); it != valori.cend(); ++it) {
        if (it.key().isEmpty() || it.key()[0] != '#')
            continue;
        escapate.insert(it.key(), escape(it.value()));
        if (!lungimi.contains(it.key().size()))
            lungimi.append(it.key().size());
    }
    std::sort(lungimi.begin(), lungimi.end(), std::greater<>());

    QByteArray out;
    out.reserve(corp.size() + corp.size() / 4);
    qsizetype i = 0;
    while (i < corp.size()) {
        const qsizetype h = corp.indexOf('#', i);
        if (h < 0) {
            out.append(corp.constData() + i, corp.size() - i);
            break;
        }
        out.append(corp.constData() + i, h - i);
        bool inlocuit = false;
        for (qsizetype l : lungimi) {
            if (h + l > corp.size())
                continue;
            const auto gasit = escapate.constFind(QByteArray::fromRawData(corp.constData() + h, l));
            if (gasit != escapate.cend()) {
                out += gasit.value();
                i = h + l;
                inlocuit = true;
                break;
            }
        }
        if (!inlocuit) {
            out += '#';
            i = h + 1;
        }
    }
    return out;
}

QByteArray document(const QByteArray& antet, const QList<QByteArray>& corpuri)
{
    qsizetype marime = antet.size() + 1;
    for (const QByteArray& c : corpuri)
        marime += c.size() + 5;
    QByteArray out;
    out.reserve(marime);
    out += antet;
    for (qsizetype i = 0; i < corpuri.size(); ++i) {
        if (i > 0)
            out += "\\page";
        out += corpuri[i];
    }
    out += '}';
    return out;
}

QString fisierBlocare(const QString& cale)
{
    const QFileInfo fi(cale);
    return fi.dir().filePath(QStringLiteral(".~lock.") + fi.fileName() + QLatin1Char('#'));
}

MediuBlocare mediuCurent()
{
    MediuBlocare m;
    m.gazda = QSysInfo::machineHostName();
    QFile stat(QStringLiteral("/proc/stat"));
    if (stat.open(QIODevice::ReadOnly)) {
        for (const QByteArray& rand : stat.readAll().split('\n'))
            if (rand.startsWith("btime ")) {
                m.pornireSistem = QDateTime::fromSecsSinceEpoch(rand.mid(6).trimmed().toLongLong());
                break;
            }
    }
    const QStringList procese = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& pid : procese) {
        QFile comm(QStringLiteral("/proc/") + pid + QStringLiteral("/comm"));
        if (!comm.open(QIODevice::ReadOnly))
            continue;
        const QByteArray nume = comm.readAll().trimmed();
        if (nume == "soffice.bin" || nume == "soffice" || nume == "oosplash") {
            m.sofficePornit = true;
            break;
        }
    }
    return m;
}

bool blocareParasita(const QByteArray& continut, const QDateTime& scris, const MediuBlocare& mediu)
{
    if (scris.isValid() && mediu.pornireSistem.isValid() && scris < mediu.pornireSistem)
        return true;
    const QList<QByteArray> campuri = continut.split(',');
    if (campuri.size() < 3)
        return false;
    const QString gazda = QString::fromUtf8(campuri[2]).trimmed();
    return !gazda.isEmpty() && gazda.compare(mediu.gazda, Qt::CaseInsensitive) == 0 && !mediu.sofficePornit;
}

bool documentDeschis(const QString& cale, QString* blocare)
{
    const QString lock = fisierBlocare(cale);
    if (blocare)
        *blocare = lock;
    QFile f(lock);
    if (!f.exists())
        return false;
    QByteArray continut;
    if (f.open(QIODevice::ReadOnly)) {
        continut = f.read(4096);
        f.close();
    }
    if (blocareParasita(continut, QFileInfo(lock).lastModified(), mediuCurent()))
        return !QFile::remove(lock);
    return true;
}

bool scrie(const QString& cale, const QByteArray& text, QString* eroare)
{
    const RezultatScriere r = ScrieOcteti(cale, text);
    if (!r.ok && eroare)
        *eroare = r.eroare;
    return r.ok;
}

} // namespace kestrova::rtf
