/*
 * Takes an RTF template through to a written document and tells whether that document is open
 * elsewhere. CitesteSablon reads the file, has DefectSablon check it and splits it with imparte;
 * completeaza then fills the body with values passed through escape, and document joins the header
 * and the filled bodies for scrie to write. Necunoscute walks a body by the same matching rules as
 * completeaza, so the two must change together. documentDeschis judges LibreOffice's lock file
 * with what mediuCurent finds on this machine. Nothing here calls it before scrie: that order is
 * left to the caller.
 */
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
    // The last marker counts because the marker's text may also occur earlier in the header. It is
    // 12 bytes long: found at 100 in a text of 500, it gives a header of 112 bytes and a body of
    // 500 - 112 - 3 = 385.
    const QByteArray marcaj(kMarcaj);
    const qsizetype p = text.lastIndexOf(marcaj);
    if (p < 0)
        return std::nullopt;
    const qsizetype inceputCorp = p + marcaj.size();
    // Exactly three bytes after the marker are accepted and give an empty body. The three are cut
    // by count and not looked at, so a template has to end in "}" and a two-byte line break.
    if (text.size() - inceputCorp < 3)
        return std::nullopt;
    Sablon s;
    s.antet = text.left(inceputCorp);
    s.corp = text.mid(inceputCorp, text.size() - inceputCorp - 3);
    return s;
}

namespace {

// Why the groups of an RTF text are not whole, or empty. Escaped braces
// ("\{", "\}") and the bytes of "\binN" are no group's.
QString DefectGrupuri(const QByteArray& t)
{
    // The walk below relies on this start: the first byte takes the depth to 1, so the depth can't
    // go below zero before the walk stops at 0.
    if (!t.startsWith("{\\rtf"))
        return QStringLiteral("nu este un document RTF");
    const auto litera = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    const qsizetype n = t.size();
    int adancime = 0;
    qsizetype i = 0;
    for (; i < n; ++i) {
        const char c = t[i];
        if (c == '\\') {
            // Both bytes are passed over together, so in "\\{" the second backslash is not taken
            // for an escape of the brace, and that brace opens a group.
            if (i + 1 < n && !litera(t[i + 1])) {
                ++i; // a control symbol: "\{", "\}", "\\", "\'", ...
                continue;
            }
            qsizetype j = i + 1;
            while (j < n && litera(t[j]))
                ++j;
            const QByteArray cuvant = t.mid(i + 1, j - i - 1);
            qsizetype k = j;
            if (k < n && t[k] == '-')
                ++k;
            while (k < n && t[k] >= '0' && t[k] <= '9')
                ++k;
            if (cuvant == "bin") {
                // A number that is missing or too large for the type reads as 0, and then no bytes
                // are skipped.
                const long long octeti = t.mid(j, k - j).toLongLong();
                if (k < n && t[k] == ' ')
                    ++k;
                // The data may hold braces, so it is jumped over: in "\bin5 ab}cd" k goes from 6
                // to 11. The cap at n - k keeps a count larger than the text from running past its
                // end.
                if (octeti > 0)
                    k += static_cast<qsizetype>(std::min<long long>(octeti, n - k));
                // One less than the next position, since the loop's own ++i follows.
                i = k - 1;
            } else {
                i = k - 1;
            }
            continue;
        }
        if (c == '{') {
            ++adancime;
        } else if (c == '}') {
            // The first group is the whole document, so its closing brace ends the walk and i
            // stays on it for the check of what follows.
            if (--adancime == 0)
                break;
        }
    }
    if (adancime > 0)
        return QStringLiteral("se opreste inainte de sfarsitul documentului");
    // Starts after the closing brace. Spaces, tabs and NUL bytes are let through here as well as
    // line breaks.
    for (++i; i < n; ++i) {
        if (t[i] != '\r' && t[i] != '\n' && t[i] != ' ' && t[i] != '\t' && t[i] != '\0')
            return QStringLiteral("are text dupa sfarsitul documentului");
    }
    return {};
}

} // namespace

QString DefectSablon(const QByteArray& text, const QList<QByteArray>& campuri)
{
    // The order matters for the message: broken groups are reported before a missing header, and
    // placeholders are looked for last, since they need the split.
    if (QString defect = DefectGrupuri(text); !defect.isEmpty())
        return defect;
    const std::optional<Sablon> s = imparte(text);
    if (!s)
        return QStringLiteral("nu are antetul documentelor programului");
    QStringList lipsa;
    for (const QByteArray& camp : campuri)
        if (!s->corp.contains(camp))
            lipsa << QString::fromLatin1(camp);
    if (lipsa.size() == 1)
        return QStringLiteral("nu are campul ") + lipsa.first();
    if (!lipsa.isEmpty())
        return QStringLiteral("nu are campurile ") + lipsa.join(QStringLiteral(", "));
    return {};
}

namespace {

// The whole text of a file, or nothing when it cannot be read.
std::optional<QByteArray> CitesteFisier(const QString& cale)
{
    QFile f(cale);
    // isFile() turns away a folder of that name.
    if (!QFileInfo(cale).isFile() || !f.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray text = f.readAll();
    // readAll gives back what it had read before a failure, so only the error state tells a
    // partial text from a whole one. An empty file is a success with an empty text.
    if (f.error() != QFileDevice::NoError)
        return std::nullopt;
    return text;
}

} // namespace

std::optional<Sablon> CitesteSablon(const QString& caleSablon, const QList<QByteArray>& campuri, const QString& copie)
{
    const QString nefacut = QStringLiteral("documentul nu s-a facut");
    // The program's own copy is offered to put back only when it is whole
    // with every placeholder itself.
    QString copieBuna;
    // Absolute paths are compared so that a template is not offered as the replacement for itself,
    // even when one path is relative.
    if (!copie.isEmpty() && QFileInfo(copie).absoluteFilePath() != QFileInfo(caleSablon).absoluteFilePath()) {
        if (const std::optional<QByteArray> t = CitesteFisier(copie); t && DefectSablon(*t, campuri).isEmpty())
            copieBuna = copie;
    }
    // Tested apart from reading, so that a missing file and an unreadable one get different
    // messages.
    if (!QFileInfo::exists(caleSablon)) {
        ui().message(MesajSablonLipsa(caleSablon, nefacut, copieBuna));
        return std::nullopt;
    }
    const std::optional<QByteArray> text = CitesteFisier(caleSablon);
    if (!text) {
        ui().message(MesajSablonDeteriorat(caleSablon, QStringLiteral("nu poate fi citit"), nefacut, copieBuna));
        return std::nullopt;
    }
    if (const QString defect = DefectSablon(*text, campuri); !defect.isEmpty()) {
        ui().message(MesajSablonDeteriorat(caleSablon, QStringLiteral("este deteriorat (") + defect + u')', nefacut,
                                           copieBuna));
        return std::nullopt;
    }
    // Has a value here: DefectSablon has already split these same bytes with success.
    return imparte(*text);
}

namespace {

// Romanian s and t with the comma below, each with its cedilla spelling.
constexpr std::pair<char16_t, char16_t> kVirgulaSedila[] = {
    {u'\u0219', u'\u015F'}, {u'\u0218', u'\u015E'}, {u'\u021B', u'\u0163'}, {u'\u021A', u'\u0162'}};

// `c` spelled with the comma below (`virgula`) or with the cedilla.
char16_t ortografie(char16_t c, bool virgula)
{
    for (const auto& [cuVirgula, cuSedila] : kVirgulaSedila) {
        // With virgula true, U+015F becomes U+0219; with false, the reverse. A character already
        // in the wanted spelling, or not in the table, comes back unchanged.
        if (c == (virgula ? cuSedila : cuVirgula))
            return virgula ? cuVirgula : cuSedila;
    }
    return c;
}

// The Windows-1250 byte of a character, or '?' when it has none. Romanian
// ș and ț (comma below) fall back to ş and ţ, as the office writes them.
char octetAnsi(char16_t c)
{
    // Windows-1250 has bytes for the cedilla letters but none for the comma-below ones: U+0219 is
    // looked up as U+015F and gives 0xBA.
    c = ortografie(c, false);
    thread_local QStringEncoder enc("windows-1250", QStringConverter::Flag::Stateless);
    const QChar qc(c);
    const QByteArray b = enc.encode(QStringView(&qc, 1));
    if (enc.hasError()) {
        // The error would otherwise stay set in this thread's encoder and turn the following
        // characters into "?" too.
        enc.resetState();
        return '?';
    }
    // The caller handles ASCII itself, so a result that is not one byte of 0x80 or more counts as
    // no match.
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
            // CR LF is one line break, not two; a lone CR or a lone LF makes one as well. The
            // space after "\line" ends the control word and is not shown as text.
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

namespace {

// The length of the placeholder-shaped text at `i` of `corp` (Necunoscute's
// shape: as many "#" after the word as before it, or fewer), 0 for none.
qsizetype formaCamp(const QByteArray& corp, qsizetype i)
{
    const auto litera = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
    const auto dinCuvant = [&](char c) { return litera(c) || (c >= '0' && c <= '9') || c == '_' || c == '/' || c == '-'; };
    const qsizetype n = corp.size();
    qsizetype j = i;
    while (j < n && corp[j] == '#')
        ++j;
    const qsizetype inainte = j - i;
    if (inainte == 0 || j >= n || !litera(corp[j]))
        return 0;
    qsizetype k = j;
    while (k < n && dinCuvant(corp[k]))
        ++k;
    qsizetype dupa = 0;
    // Stops at the number of "#" found in front: "##Nume##" gives 8, while "#Nume##" gives 6 and
    // leaves the last "#" to be looked at on its own.
    while (k + dupa < n && dupa < inainte && corp[k + dupa] == '#')
        ++dupa;
    return dupa == 0 ? 0 : k + dupa - i;
}

} // namespace

QList<QByteArray> Necunoscute(const QByteArray& corp, const QList<QByteArray>& cunoscute)
{
    QList<QByteArray> gasite;
    qsizetype i = 0;
    while ((i = corp.indexOf('#', i)) >= 0) {
        // A known placeholder here is filled whole.
        qsizetype cunoscut = 0;
        // The longest match wins, as in completeaza, whatever the order of the list; an empty
        // entry can't win, since its size is not above 0.
        for (const QByteArray& k : cunoscute)
            if (k.size() > cunoscut && QByteArrayView(corp).sliced(i).startsWith(k))
                cunoscut = k.size();
        if (cunoscut > 0) {
            i += cunoscut;
            continue;
        }
        const qsizetype forma = formaCamp(corp, i);
        if (forma == 0) {
            ++i;
            continue;
        }
        const QByteArray text = corp.mid(i, forma);
        if (!gasite.contains(text))
            gasite.append(text);
        // Jumps over the whole shape. With "#Nume#" known, "##Nume##" is reported as one text and
        // the known placeholder inside it is not looked at.
        i += forma;
    }
    return gasite;
}

QByteArray completeaza(const QByteArray& corp, const Valori& valori)
{
    // The distinct placeholder lengths, longest first.
    QList<qsizetype> lungimi;
    QHash<QByteArray, QByteArray> escapate;
    escapate.reserve(valori.size());
    for (auto it = valori.cbegin(); it != valori.cend(); ++it) {
        // The scan below stops only at "#", so a key that starts otherwise could never match.
        if (it.key().isEmpty() || it.key()[0] != '#')
            continue;
        // Escaped once here, however often the placeholder occurs in the body.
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
        // Trying the longer lengths first makes "#A#B#" win over "#A#" where both are keys and
        // both fit.
        for (qsizetype l : lungimi) {
            if (h + l > corp.size())
                continue;
            // The lookup key points into corp without a copy, which holds because it lives only
            // for this search.
            const auto gasit = escapate.constFind(QByteArray::fromRawData(corp.constData() + h, l));
            if (gasit != escapate.cend()) {
                out += gasit.value();
                // Continues in corp after the placeholder. The value went to out, so a "#" typed
                // in it is not taken for a placeholder.
                i = h + l;
                inlocuit = true;
                break;
            }
        }
        if (!inlocuit) {
            // An unknown placeholder stays whole as the template has it: no
            // known one inside it is filled ("##Nume##").
            const qsizetype forma = formaCamp(corp, h);
            // At least one byte is kept, so the loop moves on: in "#12 #Nume#" the first "#" is
            // copied alone and "#Nume#" can still be filled.
            const qsizetype pastrat = forma > 0 ? forma : 1;
            out.append(corp.constData() + h, pastrat);
            i = h + pastrat;
        }
    }
    return out;
}

QByteArray document(const QByteArray& antet, const QList<QByteArray>& corpuri)
{
    // One byte for the closing brace and five for each "\page"; the first body has none, so this
    // is slightly more than needed.
    qsizetype marime = antet.size() + 1;
    for (const QByteArray& c : corpuri)
        marime += c.size() + 5;
    QByteArray out;
    out.reserve(marime);
    out += antet;
    for (qsizetype i = 0; i < corpuri.size(); ++i) {
        // No space follows "\page", so a later body must begin with something that ends a control
        // word, such as a backslash, a brace or a line break. An empty list gives just the header
        // and "}".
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
    // If the file can't be opened, pornireSistem stays invalid and blocareParasita leaves out its
    // test of the time.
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
        // Folders of /proc that are not processes have no such file, and a process may end between
        // the listing and this line; both are passed over.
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
    // Enough by itself, whatever the lock contains, even nothing. Without both times the decision
    // falls to the host name.
    if (scris.isValid() && mediu.pornireSistem.isValid() && scris < mediu.pornireSistem)
        return true;
    const QList<QByteArray> campuri = continut.split(',');
    // Too few fields to name a host, so the lock is taken as live.
    if (campuri.size() < 3)
        return false;
    const QString gazda = QString::fromUtf8(campuri[2]).trimmed();
    // A lock from another computer stays live here, since sofficePornit tells only about processes
    // on this one.
    return !gazda.isEmpty() && gazda.compare(mediu.gazda, Qt::CaseInsensitive) == 0 && !mediu.sofficePornit;
}

bool documentDeschis(const QString& cale, QString* blocare)
{
    const QString lock = fisierBlocare(cale);
    // Set before the first return, so the caller has the path also when the answer is false.
    if (blocare)
        *blocare = lock;
    QFile f(lock);
    if (!f.exists())
        return false;
    QByteArray continut;
    // When the lock can't be opened the content stays empty, and then only its time can show it to
    // be stale.
    if (f.open(QIODevice::ReadOnly)) {
        continut = f.read(4096);
        // Closed before the removal below, since Windows does not delete a file that is still held
        // open this way.
        f.close();
    }
    if (blocareParasita(continut, QFileInfo(lock).lastModified(), mediuCurent()))
        return !QFile::remove(lock);
    return true;
}

bool scrie(const QString& cale, const QByteArray& text, QString* eroare)
{
    const RezultatScriere r = ScrieOcteti(cale, text);
    // On success eroare keeps whatever it held, so the caller should go by the returned value.
    if (!r.ok && eroare)
        *eroare = r.eroare;
    return r.ok;
}

} // namespace kestrova::rtf
