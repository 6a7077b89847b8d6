#pragma once
// The small procedures every window shares: the personal numeric code (CNP),
// birth dates and ages, the database check, text and number helpers, the
// spreadsheet application choice, the font test and the member arrays.

#include "platform/currency/currency.h"
#include "platform/ui/numartastat.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <vector>

namespace kestrova::Functii {

// ---- CNP, birth dates and ages ----

// One character, a digit 0-9.
bool EsteCifra(const QString& c);
// The lenient numeric value of the text lies within [jos, sus].
bool IntreLimite(const QString& text, double jos, double sus);
// True when the code passes every check; with afiseazaMesaje the first
// failure is explained in a message box titled "CNP".
bool ValidareCNP(const QString& cnp, bool afiseazaMesaje);
// The birth date coded in the CNP, or the date of the 18th birthday. No date
// (an invalid QDate) for a code that does not start with a digit or holds
// an impossible month or day (the last two after a message when
// afiseazaMesaje; a list that counts such codes itself passes false).
QDate DataNasteriiDinCNP(const QString& cnp, bool la18Ani, bool afiseazaMesaje = true);
// "5 Martie 1985", or the empty text when the code holds no usable date.
QString DataNasteriiDinCNPText(const QString& cnp);
// Age in whole years at the reference date; months count, days do not.
// 0 after a message when there is no birth date; a negative age is
// reported and returned.
int VarstaLaData(const QDate& dataReferinta, const QDate& dataNasterii, const QString& cnp);
// The age in whole years at the reference date, by months only (a member born
// in the reference month has not reached the new age yet); no message.
int VarstaInAni(const QDate& dataReferinta, const QDate& dataNasterii);

// ---- Common helpers ----

// The database file can be used; otherwise the clerk is told why (for the
// missing file and the unreachable folder) and false is returned.
bool VerificaBD();
// "5 Martie 2014": the day, the month's name and the year; the empty text for no date.
QString TextDataLunga(const QDate& data);
// "05.03.2014"; the empty text for no date.
QString TextDataScurta(const QDate& data);
// The same written at the end of `t` (nothing for no date).
void AdaugaDataScurta(QString& t, const QDate& data);
// 7 gives "07", 12 gives "12", 100 gives "".
QString DouaCifre(int numar);
// An amount in lei as every list, grid text, printout and document shows
// it: a decimal comma and exactly two decimals, rounded half to even, no
// digit grouping, whatever the PC's regional settings: "12,00", "245,82"
// (of 245.8167), "-3,10".
QString FormatSuma(Currency suma);
// The same written at the end of `t`.
void AdaugaSuma(QString& t, Currency suma);
// The first character in upper case, the rest unchanged.
QString PrimaLiteraMare(const QString& text);
// Proper case, also after each hyphen: "ana-maria popescu" gives "Ana-Maria Popescu".
QString NumeProprii(const QString& text);
// Splits at the first blank; leaves both outputs alone when there is none.
void ImparteNume(const QString& text, QString& inainte, QString& dupa);
// The text before the first "(" trimmed, or the whole text trimmed.
QString TaieParanteza(const QString& text);
// The word an address writes before a street, from the setting StrSat
// ("str."): nothing when the setting holds none, that is when it is empty or
// still the options window's prompt "Str/Sat:", which is no street word.
QString CuvantStrada(const QString& strSat);
// The same word followed by its blank ("str. "), or nothing.
QString PrefixStrada(const QString& strSat);
// One element per letter as a reader sees it, which a form's box holds: a
// grapheme (a letter with its combining accents, a surrogate pair, an emoji
// with its modifiers), never a part of one.
void SirInVector(const QString& text, std::vector<QString>& vector);
// Where each of those letters ends in the text: the position after each, in
// order (the last is the text's size); a text may be cut only there.
std::vector<qsizetype> SfarsituriLitere(const QString& text);
// The smallest whole number not below the value.
std::int64_t RotunjireSus(Currency valoare);
// The number a stored text holds ("525.5" or "525,5"); 0 for an empty or
// non-numeric text.
Currency ValoareCy(const QString& text);
// A typed income: 0 for the empty text, otherwise one plain number (digits
// with at most one "." or "," and an optional sign); nothing for any other
// text ("1.234,56", "1 234", "abc"). A negative number is returned as it is,
// for the reader to refuse.
std::optional<Currency> VenitTastat(const QString& text);
// A member's income as the clerk types it into its field (FieldBehaviour::numar):
// an amount of at most four decimals, not negative.
FormatNumar FormatVenit();

// The income thresholds split into their two numbers. ok is false when the
// text does not hold two numeric pieces separated by "|".
struct Praguri {
    bool ok = false;
    Currency jos;
    Currency sus;
};
Praguri ImpartePraguri(const QString& text);

// Which spreadsheet program takes an export, by the AppWord setting.
struct AplicatieFoaie {
    QString progId;          // the name the setting stands for, e.g. "Excel.Application"
    QStringList programe;    // programs that can open the file, tried in order; empty: the desktop's default
};
// True to go on with the export; fills the output. For a setting that names
// no spreadsheet program (OpenOffice, WordPad, unknown) the clerk is told
// and the result is false.
bool AplicatieExcel(AplicatieFoaie& aplicatie);
// Opens a finished spreadsheet in the chosen program (or the desktop's
// default); false when nothing could open it.
bool DeschideFoaie(const AplicatieFoaie& aplicatie, const QString& fisier);
// A font of that face name is installed (case does not matter).
bool FontInstalat(const QString& numeFont);

// ---- Member arrays ----
// An array is empty when it holds no element; the three tests are one.

template <typename T>
bool EsteInitializat(const std::vector<T>& v) { return !v.empty(); }
template <typename T>
bool EsteInitializat2(const std::vector<T>& v) { return !v.empty(); }
template <typename T>
bool EsteInitializat3(const std::vector<T>& v) { return !v.empty(); }
template <typename T>
int NrElemente(const std::vector<T>& v) { return static_cast<int>(v.size()); }
// Removes the element at the position, moving the later ones down. A
// position past the end removes the last element.
template <typename T>
bool StergeElement(std::vector<T>& v, int pozitie)
{
    if (v.empty() || pozitie < 0)
        return false;
    if (static_cast<std::size_t>(pozitie) >= v.size())
        pozitie = static_cast<int>(v.size()) - 1;
    v.erase(v.begin() + pozitie);
    return true;
}
template <typename T>
void GolesteVector(std::vector<T>& v) { std::vector<T>().swap(v); }

} // namespace kestrova::Functii
