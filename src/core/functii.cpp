/*
 * Checks and decodes the personal numeric code, works out ages, turns dates, amounts and names
 * into text and back, and chooses and starts the spreadsheet program for an export. The functions
 * keep no state of their own; they read shared state from elsewhere, namely the settings, the
 * month names in NumeLuni and the path of the database file. Number reading comes in two kinds:
 * the digit reader of the code functions takes whatever leading digits it finds, while amounts go
 * through Currency::parse or CitesteNumar, which can refuse a text. Functions that return text
 * have an appending twin where lists write many records. For an export, AplicatieExcel has to
 * succeed first, and its result is then handed to DeschideFoaie.
 */
#include "core/functii.h"

#include "platform/ui/numartastat.h"

#include "core/globals.h"
#include "platform/ini/fileinihelper.h"
#include "platform/ui/ui.h"

#include <algorithm>
#include <QFontDatabase>
#include <QTextBoundaryFinder>
#include <QStandardPaths>

namespace kestrova::Functii {

namespace {

// The lenient value of a text: blanks skipped, the leading digits taken,
// 0 when there are none.
long long valoare(QStringView text)
{
    // An empty or non-numeric text gives 0, so callers that must tell "00" from "no digits" have
    // to check the digits themselves. Reading stops once the value passes 10^12, which keeps a
    // long run of digits from overflowing.
    qsizetype i = 0;
    while (i < text.size() && text[i] == u' ')
        ++i;
    long long v = 0;
    bool any = false;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
        v = v * 10 + (text[i].unicode() - u'0');
        any = true;
        if (v > 1'000'000'000'000LL)
            break;
    }
    return any ? v : 0;
}

int zileMaxime(int luna)
{
    // February allows 29 because only the month is known here, not the year.
    switch (luna) {
    case 2: return 29;
    case 4: case 6: case 9: case 11: return 30;
    default: return 31;
    }
}

bool judetValid(int cod)
{
    return (cod >= 1 && cod <= 47) || cod == 51 || cod == 52 || cod == 99;
}

int secol(QChar c)
{
    // First digits other than 1, 2, 5 and 6 give 0, which leaves a bare two-digit year for
    // dataIngaduitoare to place in a century.
    switch (c.unicode()) {
    case u'1': case u'2': return 1900;
    case u'5': case u'6': return 2000;
    default: return 0;
    }
}

// A date from year, month and day where a month of 0 is December of the
// year before, a day of 0 the last day of the month before, and a day past
// the end of its month runs on.
QDate dataIngaduitoare(int an, int luna, int zi)
{
    // Two-digit years turn at 30: 29 becomes 2029, 30 becomes 1930.
    if (an < 100)
        an += an < 30 ? 2000 : 1900;
    // Starting from 1 January and adding months, then days, never builds an impossible date on the
    // way. For 2015, month 2, day 30: 1 February plus 29 days is 2 March 2015. Month 0 steps back
    // to December 2014.
    return QDate(an, 1, 1).addMonths(luna - 1).addDays(zi - 1);
}

// Also guards against the empty text, so callers may read the first character afterwards.
bool incepeCuCifra(const QString& cnp)
{
    return !cnp.isEmpty() && cnp[0] >= u'0' && cnp[0] <= u'9';
}

} // namespace

bool EsteCifra(const QString& c)
{
    return c.size() == 1 && c[0] >= u'0' && c[0] <= u'9';
}

bool IntreLimite(const QString& text, double jos, double sus)
{
    // A text without digits counts as 0, so it passes whenever 0 lies within the limits.
    const double v = static_cast<double>(valoare(text));
    return v >= jos && v <= sus;
}

// The checks run from the plainest fault to the subtlest and stop at the first failure. The later
// ones rely on the earlier: the length and digit tests make the fixed positions (month at 3, day
// at 5, county at 7) and the digit arithmetic below valid.
bool ValidareCNP(const QString& cnp, bool afiseazaMesaje)
{
    auto esec = [&](const char* motiv) {
        if (afiseazaMesaje)
            ui().message(QStringLiteral("CNP invalid.\r\n") + QString::fromLatin1(motiv), MsgIcon::None,
                         QStringLiteral("CNP"));
        return false;
    };
    // A blank typed or pasted among the digits is the reason, whatever the length.
    if (std::any_of(cnp.begin(), cnp.end(), [](QChar ch) { return ch.isSpace(); }))
        return esec("Codul numeric personal are un spatiu intre cifre. Scrieti cele 13 cifre fara spatii.");
    if (cnp.size() != 13)
        return esec("Nr caractere insuficiente");
    for (qsizetype i = 0; i < cnp.size(); ++i)
        if (!EsteCifra(cnp.mid(i, 1)))
            return esec("Codul numeric personal nu este un numar");
    if (!IntreLimite(cnp.mid(3, 2), 1, 12))
        return esec("LUNA nasterii din CNP nu este una valida.");
    const int luna = static_cast<int>(valoare(cnp.mid(3, 2)));
    if (!IntreLimite(cnp.mid(5, 2), 1, zileMaxime(luna)))
        return esec("ZIUA nasterii din CNP nu este una valida.");
    if (!judetValid(static_cast<int>(valoare(cnp.mid(7, 2)))))
        return esec("CNP-ul e posibil sa aiba codul judetului incorect.");
    // The first twelve digits are multiplied by these weights and summed; the remainder by 11 must
    // equal the thirteenth digit. Twelve digits of 1 give 63, remainder 8, so the last digit must
    // be 8. A remainder of 10 does not fit in one digit and counts as 1: a sum of 230 asks for a
    // final 1.
    static const int ponderi[12] = {2, 7, 9, 1, 4, 6, 3, 5, 8, 2, 7, 9};
    int suma = 0;
    for (int i = 0; i < 12; ++i)
        suma += (cnp[i].unicode() - u'0') * ponderi[i];
    int control = suma % 11;
    if (control == 10)
        control = 1;
    if (control != cnp[12].unicode() - u'0')
        return esec("CNP-ul e posibil sa aiba codul judetului incorect.");
    return true;
}

// Does not call ValidareCNP: neither the length nor the control digit is looked at, and a code cut
// short reads its absent parts as 0. "185" therefore gives year 1985, month 0, day 0, which rolls
// back to 30 November 1984.
QDate DataNasteriiDinCNP(const QString& cnp, bool la18Ani, bool afiseazaMesaje)
{
    if (!incepeCuCifra(cnp))
        return {};
    const QStringView c(cnp);
    int an = secol(cnp[0]) + static_cast<int>(valoare(c.mid(1, 2)));
    const int luna = static_cast<int>(valoare(c.mid(3, 2)));
    const int zi = static_cast<int>(valoare(c.mid(5, 2)));
    // Only values too large are refused; a month or day of 0 passes and is rolled back by
    // dataIngaduitoare.
    if (luna > 12) {
        if (afiseazaMesaje)
            ui().message(QStringLiteral("Luna incorecta"));
        return {};
    }
    if (zi > 31) {
        if (afiseazaMesaje)
            ui().message(QStringLiteral("Zi incorecta"));
        return {};
    }
    // The years are added before the date is built, so a birthday on 29 February 2004 gives 1
    // March 2022.
    if (la18Ani)
        an += 18;
    return dataIngaduitoare(an, luna, zi);
}

// Stricter than DataNasteriiDinCNP: one non-digit anywhere or a month outside 1 to 12 gives the
// empty text. The month must be in range because it indexes NumeLuni.
QString DataNasteriiDinCNPText(const QString& cnp)
{
    if (!incepeCuCifra(cnp))
        return {};
    for (const QChar c : cnp)
        if (c < u'0' || c > u'9')
            return {};
    const int an = secol(cnp[0]) + static_cast<int>(valoare(cnp.mid(1, 2)));
    bool anyNonZero = false;
    for (const QChar c : cnp)
        anyNonZero = anyNonZero || c != u'0';
    if (!anyNonZero)
        return {};
    const int luna = static_cast<int>(valoare(cnp.mid(3, 2)));
    if (luna < 1 || luna > 12)
        return {};
    // The month names are filled on first need; an empty January is taken to mean they are not
    // there yet.
    if (NumeLuni[1].isEmpty())
        InitLuni();
    // Passing the day through a number drops its leading zero: "05" is written as 5.
    return QString::number(valoare(cnp.mid(5, 2))) + u' ' + NumeLuni[luna] + u' ' + QString::number(an);
}

int VarstaLaData(const QDate& dataReferinta, const QDate& dataNasterii, const QString& cnp)
{
    // A birth year before 1900 is treated like an absent date. The code passed in is not decoded;
    // it only decides which message appears.
    if (!dataNasterii.isValid() || dataNasterii.year() < 1900) {
        ui().message(cnp.isEmpty() ? QStringLiteral("Nu s-a transmis Data Nasterii")
                                   : QStringLiteral("Partea asta nu e facuta inca!"));
        return 0;
    }
    const int varsta = VarstaInAni(dataReferinta, dataNasterii);
    if (varsta < 0)
        ui().message(QStringLiteral("Varsta e negativa pentru ca Luna setata este anterioara lunii nasterii!"));
    return varsta;
}

int VarstaInAni(const QDate& dataReferinta, const QDate& dataNasterii)
{
    int varsta = dataReferinta.year() - dataNasterii.year();
    // For a birth in March 1985, any day of March 2014 gives 28 and any day of April 2014 gives
    // 29.
    if (dataReferinta.month() <= dataNasterii.month())
        --varsta;
    return varsta;
}

bool VerificaBD()
{
    FileIniHelper ini;
    switch (ini.FileStatus(CaleFisierBD())) {
    case FileIniHelper::StatusOk:
        return true;
    case FileIniHelper::StatusMissing:
        ui().message(QStringLiteral("Baza de date nu a fost gasita. Probabil nu functioneaza reteaua. Verificati!"));
        return false;
    case FileIniHelper::StatusUnreachable:
        ui().message(QStringLiteral("Locatia bazei de date nu e corecta. Probabil nu functioneaza reteaua. Verificati!"));
        return false;
    default:
        // Any other status also means the database cannot be used, but no message is shown for it.
        return false;
    }
}

QString TextDataLunga(const QDate& data)
{
    if (!data.isValid())
        return {};
    // NumeLuni must already be filled when this is called; unlike DataNasteriiDinCNPText, nothing
    // here fills it.
    return QString::number(data.day()) + u' ' + NumeLuni[static_cast<std::size_t>(data.month())] + u' ' +
           QString::number(data.year());
}

QString TextDataScurta(const QDate& data)
{
    QString t;
    AdaugaDataScurta(t, data);
    return t;
}

void AdaugaDataScurta(QString& t, const QDate& data)
{
    if (!data.isValid())
        return;
    int an = 0, luna = 0, zi = 0;
    data.getDate(&an, &luna, &zi);
    // The fixed ten-character form below has room for exactly four year digits, so other years go
    // through Qt's formatting.
    if (an < 0 || an > 9999) {
        t += data.toString(QStringLiteral("dd.MM.yyyy"));
        return;
    }
    // Written digit by digit: a list writes one for every record.
    const QChar text[10] = {QChar(u'0' + zi / 10),          QChar(u'0' + zi % 10),         QChar(u'.'),
                            QChar(u'0' + luna / 10),        QChar(u'0' + luna % 10),       QChar(u'.'),
                            QChar(u'0' + an / 1000),        QChar(u'0' + an / 100 % 10),   QChar(u'0' + an / 10 % 10),
                            QChar(u'0' + an % 10)};
    t.append(text, 10);
}

QString DouaCifre(int numar)
{
    const QString t = QString::number(numar);
    if (t.size() == 1)
        return u'0' + t;
    // Numbers whose text is longer than two characters fall through to the empty text.
    if (t.size() == 2)
        return t;
    return {};
}

QString FormatSuma(Currency suma)
{
    QString t;
    AdaugaSuma(t, suma);
    return t;
}

void AdaugaSuma(QString& t, Currency suma)
{
    // Worked on the whole number of bani, never through the locale, and
    // written digit by digit from the right (a list writes one per record).
    const std::int64_t bani = suma.roundedHalfEven(2).raw() / (Currency::Scale / 100);
    // The sign is dropped in unsigned arithmetic because the smallest 64-bit value has no positive
    // counterpart in the signed type.
    std::uint64_t rest = bani < 0 ? std::uint64_t(0) - std::uint64_t(bani) : std::uint64_t(bani);
    constexpr int kLungime = 24; // a sign, 20 digits, the comma
    QChar text[kLungime];
    int i = kLungime;
    // Exactly two digits are written, even when they are zeros, so 1200 bani end in "00".
    for (int zecimala = 0; zecimala < 2; ++zecimala, rest /= 10)
        text[--i] = QChar(u'0' + int(rest % 10));
    text[--i] = u',';
    // The body runs at least once, which puts a 0 before the comma for amounts under one leu: 5
    // bani give "0,05".
    do {
        text[--i] = QChar(u'0' + int(rest % 10));
        rest /= 10;
    } while (rest > 0);
    if (bani < 0)
        text[--i] = u'-';
    t.append(text + i, kLungime - i);
}

QString PrimaLiteraMare(const QString& text)
{
    if (text.isEmpty())
        return text;
    return text.left(1).toUpper() + text.mid(1);
}

namespace {
bool separatorCuvant(QChar c)
{
    // The hyphen is not among the separators; NumeProprii deals with it by splitting the text.
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\v' || c == u'\f' || c == QChar(0);
}

QString properCase(const QString& text)
{
    QString out;
    out.reserve(text.size());
    bool inceput = true;
    for (const QChar c : text) {
        // Each character is cased according to the one before it, so runs of blanks are kept as
        // they are.
        out += inceput ? c.toUpper() : c.toLower();
        inceput = separatorCuvant(c);
    }
    return out;
}
} // namespace

QString NumeProprii(const QString& text)
{
    if (!text.contains(u'-'))
        return properCase(text);
    QString out;
    // Each piece gets back the hyphen that the split removed, and the surplus one after the last
    // piece is cut off below. Empty pieces survive, so "a--b" becomes "A--B".
    for (const QString& bucata : text.split(u'-'))
        out += properCase(bucata + u'-');
    out.chop(1);
    return out;
}

void ImparteNume(const QString& text, QString& inainte, QString& dupa)
{
    const qsizetype blank = text.indexOf(u' ');
    if (blank < 0)
        return;
    inainte = text.left(blank);
    // Only the first blank is dropped; further blanks stay at the start or inside of the second
    // part.
    dupa = text.mid(blank + 1);
}

QString CuvantStrada(const QString& strSat)
{
    const QString t = strSat.trimmed();
    // The prompt is compared after trimming and without regard to case, so "str/sat: " also counts
    // as no word.
    return t.compare(QLatin1String("Str/Sat:"), Qt::CaseInsensitive) == 0 ? QString() : t;
}

QString PrefixStrada(const QString& strSat)
{
    const QString cuvant = CuvantStrada(strSat);
    return cuvant.isEmpty() ? QString() : cuvant + QLatin1Char(' ');
}

QString TaieParanteza(const QString& text)
{
    const qsizetype p = text.indexOf(u'(');
    if (p < 0)
        return text.trimmed();
    return text.left(p).trimmed();
}

std::vector<qsizetype> SfarsituriLitere(const QString& text)
{
    std::vector<qsizetype> sfarsituri;
    // The number of UTF-16 units is an upper bound for the number of letters, so the vector does
    // not grow in the loop.
    sfarsituri.reserve(static_cast<std::size_t>(text.size()));
    QTextBoundaryFinder litere(QTextBoundaryFinder::Grapheme, text);
    // The finder returns -1 after the last boundary, which ends the loop; an empty text gives an
    // empty list.
    for (qsizetype p = litere.toNextBoundary(); p > 0; p = litere.toNextBoundary())
        sfarsituri.push_back(p);
    return sfarsituri;
}

void SirInVector(const QString& text, std::vector<QString>& vector)
{
    vector.clear();
    qsizetype inceput = 0;
    // Each end is also the start of the next letter, so the pieces joined together give the whole
    // text again.
    for (const qsizetype sfarsit : SfarsituriLitere(text)) {
        vector.push_back(text.mid(inceput, sfarsit - inceput));
        inceput = sfarsit;
    }
}

std::int64_t RotunjireSus(Currency valoare)
{
    return valoare.ceilLei().wholeLei();
}

Currency ValoareCy(const QString& text)
{
    // A text that cannot be read and a true 0 look the same to the caller; VenitTastat is the one
    // that tells them apart.
    return Currency::parse(text).value_or(Currency());
}

FormatNumar FormatVenit()
{
    return FormatNumar{4};
}

std::optional<Currency> VenitTastat(const QString& text)
{
    const NumarCitit n = CitesteNumar(text, FormatNumar{4, true});
    // An empty field means no income and gives 0, whereas a refused text leaves the result without
    // a value.
    if (n.gol)
        return Currency();
    return n.valoare;
}

Praguri ImpartePraguri(const QString& text)
{
    Praguri p;
    const QStringList bucati = text.split(u'|');
    // Pieces after the second are ignored: "100|200|300" gives 100 and 200.
    if (bucati.size() < 2)
        return p;
    const auto jos = Currency::parse(bucati[0]);
    const auto sus = Currency::parse(bucati[1]);
    // Both numbers are stored or neither is, so a failed split leaves the thresholds at their
    // defaults with ok false.
    if (!jos || !sus)
        return p;
    p.ok = true;
    p.jos = *jos;
    p.sus = *sus;
    return p;
}

namespace {
QString cautaProgram(const QStringList& nume)
{
    // The order of the names is the order of preference, and an empty list gives an empty path.
    for (const QString& n : nume) {
        const QString cale = QStandardPaths::findExecutable(n);
        if (!cale.isEmpty())
            return cale;
    }
    return {};
}
} // namespace

// The output is written only on the paths that return true; after a refusal it keeps what the
// caller had in it.
bool AplicatieExcel(AplicatieFoaie& aplicatie)
{
    const QString mesajAplicatie =
        QStringLiteral("Setati din optiuni aplicatia corecta pt export (Office, KingSoft, etc)!");
    switch (setari().AppWord) {
    // The program list stays empty here, which is what later makes DeschideFoaie use the desktop's
    // default.
    case 1:
        // The office's spreadsheet program: whatever the desktop opens spreadsheets with.
        aplicatie = {QStringLiteral("Excel.Application"), {}};
        return true;
    case 2:
        ui().message(QStringLiteral("Exportul nu functioneaza deocamdata pt OpenOffice"));
        return false;
    case 4:
    case 5: {
        const QStringList programe = {QStringLiteral("et"), QStringLiteral("wps")};
        // One of the two programs has to be found before the export starts, so the clerk learns of
        // a wrong setting before any work is done. Settings 4 and 5 differ only in the name they
        // put in progId.
        if (cautaProgram(programe).isEmpty()) {
            ui().message(mesajAplicatie);
            return false;
        }
        aplicatie = {setari().AppWord == 4 ? QStringLiteral("et.Application") : QStringLiteral("Ket.Application"), programe};
        return true;
    }
    default:
        ui().message(mesajAplicatie);
        return false;
    }
}

bool DeschideFoaie(const AplicatieFoaie& aplicatie, const QString& fisier)
{
    // The search is repeated at opening time. If the list is empty or its programs can no longer
    // be found, the file goes to the desktop's default program instead.
    const QString program = cautaProgram(aplicatie.programe);
    if (!program.isEmpty())
        return ui().startProgram(program, {fisier});
    return ui().openExternal(fisier);
}

bool FontInstalat(const QString& numeFont)
{
    const QStringList familii = QFontDatabase::families();
    for (const QString& f : familii) {
        if (f.compare(numeFont, Qt::CaseInsensitive) == 0)
            return true;
        // A family that several foundries provide is listed as "Z003 [urw]".
        const qsizetype turnatorie = f.lastIndexOf(QStringLiteral(" ["));
        // For "Z003 [urw]" the bracket part starts at position 4, so "Z003" is compared. The
        // closing bracket must end the name and some text must precede the opening one, otherwise
        // the family counts only under its full name.
        if (turnatorie > 0 && f.endsWith(u']') && QStringView(f).left(turnatorie).compare(numeFont, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

} // namespace kestrova::Functii
