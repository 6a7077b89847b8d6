#pragma once
// The heating-aid statistical report ("RAPORT STATISTIC", Anexa 4) of one
// heating kind (1 wood, coal and petroleum fuels; 2 natural gas): the scale
// of the current session, the frame of titles and headings, and the counts of
// beneficiaries by amount, months and household size and of applications and
// aids at the month ends of the cold season. The same rows and columns serve
// the window's grid and the scratch sheet of the workbook.
//
//   BaremAnexa4 barem = IncarcaBarem(inc, tip, sesiune);
//   CadruAnexa4(grila, Mediu::Grila, tip, barem, localitate, azi);
//   CeluleGrila celule(grila);
//   CalculAnexa4(inc, {tip, sesiune, extrage}, barem, celule);

#include "core/raport/mediu.h"
#include "platform/currency/currency.h"
#include "platform/db/database.h"
#include "platform/grid/sheet.h"

#include <QDate>
#include <QString>
#include <array>
#include <optional>

namespace kestrova::incalzire {

// The scale as the report uses it: nine bracket labels and ten amount slots.
// Slots 0 and 1 belong to the lowest bracket (its second amount, for the
// households under law 416, then its amount); slot k + 1 is the amount of
// scale row k. A slot without an amount stays empty and counts nothing.
struct BaremAnexa4 {
    std::array<QString, 9> IntervaleBarem;
    std::array<QString, 10> CuantumBarem;
    std::array<std::optional<Currency>, 10> sume;
    // Rows read (all of them, also past the ninth).
    int randuri = 0;
    bool gol() const { return randuri == 0; }
};

// Reads the scale of the kind and session from Barem, highest amount first.
// Every load starts from empty arrays. No row: "Nu exista Baremul pentru
// perioada curenta"; more than nine rows: the first nine and a message
// saying so. Database failures are thrown as DbError.
BaremAnexa4 IncarcaBarem(Database& inc, int tip, qint64 sesiune);

// Where the counts go: a count for a cell of the report, addressed as the
// frame addresses it. A count of 0 is an empty cell.
class CeluleAnexa4 {
public:
    virtual ~CeluleAnexa4() = default;
    virtual void write(int row, int column, qint64 value) = 0;
};

// The window's grid: the count as the cell's text.
class CeluleGrila : public CeluleAnexa4 {
public:
    explicit CeluleGrila(grid::Sheet& grila) : m_grila(grila) {}
    void write(int row, int column, qint64 value) override;

private:
    grid::Sheet& m_grila;
};

// The workbook's sheet: the count as a number.
class CeluleFoaie : public CeluleAnexa4 {
public:
    explicit CeluleFoaie(grid::Sheet& foaie) : m_foaie(foaie) {}
    void write(int row, int column, qint64 value) override;

private:
    grid::Sheet& m_foaie;
};

struct OptiuniAnexa4 {
    int tip = 1;          // heating kind
    qint64 sesiune = 0;   // the current session S
    int extrage = 0;      // chkExtrage: 1 takes S - 1 as well; 0 and 2 do not
};

// The report's cells: rows 10 to 65, columns 6 to 12 (beneficiaries by
// amount group, months and household size, their totals) and rows 69 and
// 70, columns 4 to 9 (applications filed and aids approved at the month
// ends of the season of AnActiv of S; October to December over S and S - 1
// whatever chkExtrage says). A group whose slot is empty gets empty cells;
// a session without AnActiv gets a message and no season counts.
void CalculAnexa4(Database& inc, const OptiuniAnexa4& o, const BaremAnexa4& barem, CeluleAnexa4& tinta);

// The season year: AnActiv of the session; none when the session has no
// row or no year.
std::optional<int> AnSezon(Database& inc, qint64 sesiune);

// The queries the counts come from: one per amount group that has a slot
// (rows N months, M household size, Nr count), one for the totals, and one
// row over every application the report counts in both sessions: the first
// whose amount SQL cannot read as a number (Necitibila, Null for none) and,
// with a season year, the twelve season counts (C69_4 .. C70_9).
struct InterogareAnexa4 {
    enum : int { Totaluri = -1, Sezon = -2 };
    int grupa = Totaluri; // 0..9, or Totaluri, or Sezon
    QString sql;
    Params parametri;
};
QList<InterogareAnexa4> InterogariAnexa4(const OptiuniAnexa4& o, const BaremAnexa4& barem, std::optional<int> an);

// The row of the first count of amount group k (0..9) and the row of n
// months (1..5) in it.
constexpr int RandGrupa(int k, int n) { return 15 + 5 * k - n; }

// The report goes to the window's grid or to a workbook.
using rapoarte::Mediu;

// The texts of the frame, shared by both media.
QString SubtitluAnexa4(int tip);

// The frame of the report in 76 rows and 13 columns, after clearing what
// the sheet held: titles, headings, the scale, the month texts, the tables
// of the season and of the payments, in grid pixels and the grid's look
// (Grila) or in the workbook's characters and points (Foaie). `localitate`
// is the town hall's, none when DatePrimarie has no row; month and year come
// from `azi` (month names from NumeLuni).
void CadruAnexa4(grid::Sheet& f, Mediu mediu, int tip, const BaremAnexa4& barem,
                 const std::optional<QString>& localitate, const QDate& azi);

// The whole report: scale, frame and counts, into the grid (redraw off
// until it is done, then on and refreshed) or into a scratch sheet for a
// workbook. The town hall is read from `bd`. An empty DatePrimarie is told
// and leaves the locality empty. Database failures are thrown as DbError
// (the grid's redraw is switched back on first). Returns the scale it
// loaded.
BaremAnexa4 RaportAnexa4(Database& inc, Database& bd, grid::Sheet& f, Mediu mediu, const OptiuniAnexa4& o,
                  const QDate& azi);

} // namespace kestrova::incalzire
