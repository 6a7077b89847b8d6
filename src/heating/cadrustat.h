#pragma once
// What every heating-aid statement shares: the texts of a statement row (the
// address, the row number, the decision, the contract holder, the amounts),
// the town hall's row, the grid preparation, and the frame of a statement in
// the window's grid and in a workbook sheet: the header block, the title,
// subtitle and period rows, the column titles, the table's lines, the TOTAL
// row and the signature block.
//
// Grid layout (cells as row, column): "ROMANIA" (2,2), "Judet" (3,2) with the
// county in (3,3), the mayor's label in (4,2) with the locality in (4,4),
// the title in row 7, the subtitle in row 9, "Perioada" in row 10, the
// column titles in row 12, the first statement row 13, then the TOTAL row,
// an empty row, "PRIMAR," and the mayor's name under it, centred over the
// columns the name needs from column 5 on (the empty ones before them too
// when it is wider than the rest of the row; wrapped when wider than the
// whole row).

#include "platform/currency/currency.h"
#include "platform/db/database.h"
#include "platform/grid/sheet.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace kestrova::incalzire {

// --- row texts -------------------------------------------------------------

// Locality, then ", <StrSat> <street>", ", nr. ", ", sc. ", ", ap. ",
// ", sect. " for each part that holds something. Only a Null locality is
// left out, so an empty one leaves the address starting with ", ".
QString AdresaRand(const Row& r);
// The row number: the field NrCerereAnexa3 names ("NrCerere" or
// "NrDispozitie"; empty when Null), any other setting the running number.
QString NrCrtRand(const Row& r, qint64 nrCurent);
// "152/ 05.01.2008", or the number alone without a date.
QString DispozitieRand(const Row& r);
// The gas contract holder: the beneficiary when NumeAbonat is the empty
// text, NumeAbonat otherwise (a Null one gives the empty text).
QString TitularContract(const Row& r);
// "Nume Prenume", "Serie NrAct".
QString NumeRand(const Row& r);
QString ActRand(const Row& r);
// An amount as statements show it: "150,00", "95,50"; a Null field is empty.
QString Suma(Currency c);
QString SumaCamp(const Row& r, const QString& coloana);

// Merges row r from c1 over at least c2 and over as many further columns as
// the text of (r, c1) needs in its font (hidden columns add nothing), at most
// to the last column, so a name or period is shown whole and never runs over
// its neighbours.
void ImbinaPentruText(grid::Sheet& g, int r, int c1, int c2);
// A field of row r merged so, underlined all along; a text wider than the
// field wraps inside it, its row grown to hold the lines.
void CampSubliniat(grid::Sheet& g, int r, int c1, int c2);

// --- town hall ---------------------------------------------------------------

// The town hall's row of BD(); without one the message "Dupa ce iesiti din
// aceasta fereastra Introduceti datele primariei!" and nothing.
std::optional<Row> PrimariaStat();

// --- grid ----------------------------------------------------------------------

// Clears the grid from row 1, column 1 on, switches its redrawing off, the
// window's grid look, the settings' grid font (FontName, FontSize, FontB)
// and the default row height HeightRowGrid.
void FormatareGrid(grid::Sheet& g);

// Empties the grid of a statement whose data could not be read: no cell,
// figure or total of the part read stays; its redrawing back on.
void GolesteGrid(grid::Sheet& g);

struct CadruGrid {
    int coloane = 11;                // the column count, column 0 included
    QString etichetaPrimar;          // the label in (4,2)
    int titluC1 = 3, titluC2 = 7;    // the merged title cells of row 7
    QString titlu;                   // empty: row 7 stays empty
    QString subtitlu;                // row 9, merged over columns 1 to 8
    int perioadaColoana = 0;         // the column of "Perioada" in row 10, 0 none
    QList<int> perioadaDreapta;      // columns of row 10 right-aligned
    int perioadaC1 = 5, perioadaC2 = 6; // the merged, empty period field
    QStringList titluriColoane;      // row 12 from column 1
    std::optional<QString> subAbonat; // row 11 merged over 2 to 7 (the collective statement), with this text
};

// Rows 1 to 12 of a statement; the grid has been prepared (FormatareGrid).
void AntetGrid(grid::Sheet& g, const CadruGrid& c, const std::optional<Row>& primarie);
// The statement row: a list of fields from column 1.
void RandGrid(grid::Sheet& g, const QStringList& campuri);
// After the TOTAL row: the table's lines from row 12 to the TOTAL row
// (texts wrapped up to column `wrapPana`), the signature block, redrawing on.
void IncheieGrid(grid::Sheet& g, int wrapPana, const std::optional<Row>& primarie);

// --- workbook sheet ------------------------------------------------------------

struct CadruFoaie {
    QList<double> latimi;            // column widths in characters, from column 1
    QString etichetaPrimar;          // (4,2)
    bool imbinaLocalitate = true;    // (4,4) to (4,6) merged
    bool dreapta52 = false;          // (5,2) right-aligned
    int titluC1 = 3, titluC2 = 3;    // the title cell (merged when wider than one)
    QString titlu;
    QString subtitlu;                // row 9, merged over 1 to 8
    int perioadaColoana = 4;         // "Perioada"
    int perioadaC1 = 5, perioadaC2 = 6; // the period field
    QString perioada;                // its text, if any
    QStringList titluriColoane;      // row 12
    std::optional<QString> subAbonat; // row 11 merged over 2 to 7
    bool numeDreapta = true;         // (name row, 1) right-aligned
};

// Rows 1 to 12 of a workbook statement.
void AntetFoaie(grid::Sheet& f, const CadruFoaie& c, const std::optional<Row>& primarie);
// A TOTAL cell: the sum formula over rows 13 to the row above, its value
// computed; with no rows the number 0 (as an amount, "0,00").
void TotalFoaie(grid::Sheet& f, int randTotal, int coloana, Currency suma);
// The table's lines from row 12 to the TOTAL row over columns 1 to
// `ultimaColoana`, then "PRIMAR" three rows under the TOTAL row and the
// mayor's name under it.
void IncheieFoaie(grid::Sheet& f, int randTotal, int ultimaColoana, const CadruFoaie& c,
                  const std::optional<Row>& primarie);

// "A".."Z", "AA"...
QString LiteraColoana(int c);

// Writes the workbook into the documents folder, opens it in the office
// program and tells the clerk the file's path; false when nothing was opened
// (the clerk has been told why, except for a cancel).
bool ExportaStat(grid::Sheet&& f, const QString& nume);

} // namespace kestrova::incalzire
