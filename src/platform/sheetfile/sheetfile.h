#pragma once
// Spreadsheet files written from a grid sheet: .xlsx (libxlsxwriter) and .ods
// (OpenDocument XML in a zip). One sheet per file; grid cell (r, c), r and c
// from 1, goes to row r, column c (column 1 = A); the fixed row and column
// stay out. A Number cell whose text is a plain number ("1234.50" or
// "1234,50") is stored as a number shown with the same decimals; every other cell is text, so a
// CNP keeps its leading digits. A Formula cell is stored as its formula with
// the value it computes to, so a viewer that does not recalculate shows it. A merged range carries the text the grid shows
// for it in its first cell.
//
// Carried over: fonts (name, size, bold, italic, underline), alignments,
// wrap and multi-line texts, background colours, thin and thick lines and
// diagonals, column widths (0 hides the column), row heights (0 hides the
// row; a row without its own height gets the grid's default, so a workbook
// paginates as the grid prints; a row whose wrapped text takes more lines in
// the office program's layout than that holds is grown to hold them, in both
// formats), paper, orientation, margins and print scale, the rows repeated
// atop every page. Grid sizes are pixels
// at 96 per inch: a width of n characters is 7n + 5 pixels, a height of p
// points is 4p/3 pixels, and the files get characters and points back.
//
// A column is at least as wide as its widest number, measured in the cells'
// fonts (grid::fittedColumnWidths): the writers run inside a GUI application.
//
// A file is written whole or not at all (ScrieIntreg, platform/ini/
// scriereintreaga.h): a failed or cancelled write leaves no file and never a
// half-written one.

#include "platform/grid/sheet.h"
#include "platform/ini/scriereintreaga.h"

#include <QDateTime>
#include <QString>

namespace kestrova {
class Progress;
}

namespace kestrova::sheetfile {

enum class Format { Xlsx, Ods };

// ok, cancelled by the clerk ("Renunt": no file was written), or failed with
// the reason for the message.
using Rezultat = RezultatScriere;

// Writes the sheet. The progress window, when given, is told the sheet row
// written; a cancel there stops the write and leaves no file.
Rezultat ScrieXlsx(const grid::Sheet& sheet, const QString& path, Progress* progress = nullptr);
Rezultat ScrieOds(const grid::Sheet& sheet, const QString& path, Progress* progress = nullptr);
Rezultat Scrie(const grid::Sheet& sheet, const QString& path, Format format, Progress* progress = nullptr);

// Grid pixels for the spreadsheet measures the reports are written in: a
// column width in characters (7 pixels each plus 5; under one character,
// 12 pixels per character) and a row height in points. 0 or less gives 0,
// which hides the column or row.
int PixeliLatime(double caractere);
int PixeliInaltime(double puncte);

// ".xlsx" or ".ods".
QString Extensie(Format format);

// The clerk's documents folder (where the exports go), created when missing;
// empty when it cannot be had.
QString FolderDocumente();

// A text made fit for a file name: characters that no file name may hold
// become "-", leading and trailing blanks and dots go.
QString NumeFisierPermis(const QString& text);

// The path of a new workbook in the folder: "<title, file-safe> <yyyy-MM-dd
// HHmmss>" with the format's extension, followed by " (2)", " (3)" ... when
// that file (or its office lock file) is already there.
QString FisierNou(const QString& folder, const QString& titlu, Format format,
                  const QDateTime& moment = QDateTime::currentDateTime());
// The same for a file of another kind, `extensie` with its dot (".txt").
QString FisierNou(const QString& folder, const QString& titlu, const QString& extensie, const QDateTime& moment);

// The office lock file of a document: ".~lock.NAME#" beside it.
QString FisierBlocare(const QString& path);
// The document is open in an office program (its lock file is there).
bool EsteDeschis(const QString& path);

} // namespace kestrova::sheetfile
