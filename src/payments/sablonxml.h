#pragma once
// XML report templates: a file that lays out one report in a report grid
// (default font and row height, size, the queries whose first records feed
// the report, row heights, columns, then ranges and cells with merges,
// fonts, lines and texts).
//
//   sablon::Sablon s;
//   if (auto e = sablon::CitesteSablon(cale, {grid.Rows(), grid.Cols()}, s)) ... e->linie, e->cauza
//   sablon::Seturi seturi;
//   if (auto e = sablon::RuleazaInterogari(s, BD(), ordonare, seturi)) ...
//   sablon::PicteazaSablon(grid, s, seturi);
//
// Reading checks the whole file before anything is painted: well-formed
// XML, the five sections PROPRIETATI, RECORDSETS, ROWHEIGHTS, COLOANE and
// ELEMENTE (found by name under the root, in any order), the attributes
// taken by position, whole numbers, font sizes and yes/no values, every
// recordset a text reads, and every row and column inside the grid. The
// queries then run read-only; painting cannot fail.

#include "platform/grid/sheet.h"

#include <QString>
#include <QStringList>
#include <map>
#include <optional>
#include <vector>

#include <QVariant>

namespace kestrova {
class Database;
class IniValues;
}

namespace kestrova::sablon {

// Why a template cannot be painted; linie 0 when no line applies (a file
// that is not there or cannot be read).
struct EroareSablon {
    int linie = 0;
    QString cauza;
    // A query that does more than read, as the template gives it: the
    // database refused it before it ran.
    QString comandaRefuzata = {};
    // The file is not there, or is there and cannot be read.
    enum class Fisier { Citit, Lipsa, Necitit };
    Fisier fisier = Fisier::Citit;
};

// "Fisierul <cale> are cod XML invalid (linia N: cauza), asa ca ..." or, for
// a refused query, "Fisierul <cale> contine o comanda care nu citeste:
// <query>, asa ca ...", with the program's copy of the template to put back
// (MesajSablonDeteriorat); a file that is not there told as missing, with
// the same copy (MesajSablonLipsa), and one that cannot be read as such.
QString MesajSablonInvalid(const QString& cale, const EroareSablon& eroare);

// --- the readings of the format -------------------------------------------

// A whole number: an optional sign, digits, and a fraction after "." or ","
// (whatever the PC's regional settings say), taken to the nearest whole
// number, halves to even; blanks around it allowed. Nothing for other text.
std::optional<long long> NumarIntreg(const QString& text);
// A number with its fraction, read the same way (font sizes).
std::optional<double> NumarZecimal(const QString& text);
// "True"/"False" in any letter case, or a number (0 false, else true).
std::optional<bool> ValoareDaNu(const QString& text);

// Alignment code of the grid: horizontal "left" 5, "center" 9, "right" 13,
// vertical "top" 0, "center" 1, "bottom" 2; other words count 0.
int AliniereCelula(const QString& orizontal, const QString& vertical);
// Edge code: "EdgeLeft" 0 ... "DiagonalDown" 7; other words the left edge.
int MarginePozitie(const QString& cuvant);
// Line: "Thin" 1, "Thick" 2, else 0 (no line).
int MargineGrosime(const QString& cuvant);
// A row from its reference and addend: "Rand1" the table's first row,
// "rows" the last row, otherwise the reference's leading number; plus the
// addend's leading number, taken to the nearest whole number. Nothing when
// the sum leaves the 16-bit range.
std::optional<int> CalcRand(const QString& referinta, const QString& adaos, int primulRandTabel, int ultimulRand);
// The same for a column, with "cols" the last column.
std::optional<int> CalcColoana(const QString& referinta, const QString& adaos, int ultimaColoana);

// An address list "prefix,field,prefix,field,": its pairs in order; text
// after the last comma and a prefix without its field are dropped.
struct PerecheAdresa {
    QString prefix, camp;
};
std::vector<PerecheAdresa> ImparteLista(const QString& lista);

// --- the template -----------------------------------------------------------

struct Proprietate {
    enum Fel { FontNume, FontMarime, FontBold, FontItalic, FontSubliniat, InaltimeRand, NrCol, NrRand };
    Fel fel;
    QString text = {};
    double numar = 0;
    bool daNu = false;
};

struct Interogare {
    int numar = 0;
    QString sql; // as the template writes it, with its placeholders
    int linie = 0;
};

struct TextSablon {
    std::optional<int> nrrec;
    int sepnum = 0;
    bool compadres = false;
    QString text;
};

struct Actiune {
    enum Fel { Merge, FontNume, FontMarime, FontBold, FontItalic, Wrap, Margine, Text };
    Fel fel;
    QString text = {};
    double marime = 0;
    bool daNu = false;
    int margine = 0, linie = 0;
    TextSablon textSablon = {};
};

// A RANGE (a block) or a CELL (one cell), resolved.
struct Element {
    grid::CellRange bloc;
    int aliniere = -1; // -1: none set
    std::vector<Actiune> actiuni;
};

struct Coloana {
    int coloana = 0, latime = 0, aliniere = 0;
};

struct Sablon {
    std::vector<Proprietate> proprietati; // in document order
    QString fisierSetari;                 // FILENAMESETARI
    std::vector<Interogare> interogari;   // those the numbering keeps, by number
    std::vector<std::pair<int, int>> inaltimiRanduri; // row, height
    std::vector<Coloana> coloane;
    std::vector<Element> elemente;
};

// The grid's size before painting: a template without NRRAND or NRCOL
// keeps it.
struct Dimensiuni {
    int randuri = 0, coloane = 0;
};

// Reads and checks the whole file into `sablon`; the error otherwise.
std::optional<EroareSablon> CitesteSablon(const QString& cale, const Dimensiuni& grila, Sablon& sablon);

// --- queries ---------------------------------------------------------------

// One recordset: its columns and its first row (none when it has no rows).
struct SetDate {
    QStringList coloane;
    std::vector<QVariant> valori; // empty: no row
    bool areCamp(const QString& nume) const;
    // Nothing when the field is missing; a null QVariant when the value is Null
    // or there is no row.
    std::optional<QVariant> valoare(const QString& nume) const;
};
using Seturi = std::map<int, SetDate>;

// The ORDER BY that "{sOrder}" becomes from the two ordering lists'
// positions (1 "NrCerere", 2 "Nume, Prenume", 3 "Strada"; the second list
// also 4 "Nr"): nothing when the first has none or position 0.
QString ClauzaOrdonareSablon(int ordine0, int ordine1);

// The query to run: "{sOrder}" becomes `ordonare`, "{}" goes,
// "{LunaSetata}" and "{AnSetat}" become the working month (1-12) and year
// the main window shows (LunaSetata, AnSetat), any other "{name}" becomes
// the key `name` of the section [Setari] of `setari` read as a whole number
// 0 to 255 (a missing key 0). Unbalanced braces or a value out of range is
// an error.
std::optional<QString> ParseazaSQL(const QString& sql, const QString& ordonare, const IniValues* setari,
                                   QString* eroare);

// Runs the template's queries (read-only, one statement each) with the
// settings file of the template (a relative name from the program folder).
// A query that would write, set a pragma, attach or vacuum is refused and
// changes nothing (Database::queryReadOnly).
std::optional<EroareSablon> RuleazaInterogari(const Sablon& sablon, Database& db, const QString& ordonare,
                                              Seturi& seturi);

// A field's value as the report shows it: Null "", dates dd.mm.yyyy,
// whole numbers as they are, fractional ones as amounts (Functii::FormatSuma:
// "1234,50").
QString TextValoare(const QVariant& v);
// The field's text, or " The field <name> is not exist".
QString ValoareCamp(const SetDate& set, const QString& nume);
// The address of an address list over one recordset.
QString CompuneAdresa(const SetDate& set, const QString& lista);

// Paints a read template with its recordsets into the sheet (the caller has
// prepared the sheet's look).
void PicteazaSablon(grid::Sheet& foaie, const Sablon& sablon, const Seturi& seturi);

// The whole painting: read and check, run the queries, then the report look
// (InitGrid from the grid settings), the template, a refresh. On any
// failure the message of MesajSablonInvalid shows and the sheet is left as
// it was; false then.
bool IncarcaSablonXML(grid::Sheet& foaie, Database& db, const QString& cale, int ordine0, int ordine1);

} // namespace kestrova::sablon
