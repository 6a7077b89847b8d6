#pragma once
// The member editor's certificate grid: one row per certificate of the
// member, kept in memory while the editor is open and copied into the
// member's certificates on the editor's OK.
//
// Columns: 0 fixed; 1 the key AdevID (hidden, empty for a certificate added
// in the editor); 2 the kind's text, with the kind's code as the cell's tag;
// 3 the number; 4, 5, 6 the certificate, filing and expiry dates as
// dd.MM.yyyy text (empty for no date); 7 the current flag "1"/"0" (hidden).

#include "household/workingset.h"
#include "platform/grid/sheet.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <vector>

namespace kestrova::adeverinte {

enum Coloana { ColID = 1, ColTip = 2, ColNr = 3, ColData = 4, ColDepunere = 5, ColExpirare = 6, ColCurenta = 7,
               NrColoane = 8 };

// The date a cell's text stands for; no date for an empty or unreadable text.
QDate DataDinText(const QString& text);

// The kinds of certificate (list 30), code to text.
QHash<int, QString> TipuriAdeverinte();

// The headers of the grid's shown columns.
inline constexpr const char* AntetTip = "Tip Adeverinta";
inline constexpr const char* AntetNr = "Nr Adev";
inline constexpr const char* AntetData = "Data Adev";
inline constexpr const char* AntetDepunere = "Data Dep";
inline constexpr const char* AntetExpirare = "Data Exp";
// Columns, headers and widths of an empty grid with its header row only.
void PregatesteGrid(grid::Sheet& g);
// Appends one row per certificate, in the order given.
void AfisAdeverinte(grid::Sheet& g, const std::vector<AdeverintaMembru>& adeverinte, const QHash<int, QString>& tipuri);
// The certificates the grid holds, in grid order.
std::vector<AdeverintaMembru> AdeverinteDinGrid(const grid::Sheet& g);

// The rule of the current certificate, for the certificates of one kind
// (one member, one application): those whose expiry date is the latest are
// current, ties all of them; no date counts as older than every date (so
// when none has a date, all are current). One flag per date, in order.
std::vector<bool> Curente(const std::vector<QDate>& expirari);

// Among the rows of the kind (by its text), the current ones by Curente get
// "1" in the current column, the others "0". Rows of other kinds are left alone.
void AdeverintaCurenta(grid::Sheet& g, const QString& tip);
// The number of rows of the kind.
int NumarAdeverinte(const QString& tip, const grid::Sheet& g);

// The rule of the same certificate, in the member editor and the
// certificates window alike: a member's application holds one certificate
// of a kind with a given expiry date. A certificate added, or changed to
// another kind or expiry date, is refused when another of the member's
// certificates in the application has that kind and date; a change that
// keeps both is never refused. The message naming the kind and the date.
QString MesajAdeverintaExistenta(const QString& tip, const QDate& expirare);

} // namespace kestrova::adeverinte
