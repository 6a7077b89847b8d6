#pragma once
// Exports a report sheet as a spreadsheet file and opens it for the clerk.
// The settings (AppWord) choose the program: OpenOffice/LibreOffice (2) gets
// an .ods file opened in its Calc, every other choice an .xlsx file opened
// through AplicatieExcel/DeschideFoaie. Files go to the clerk's documents
// folder; a long write shows the progress window, and "Renunt" leaves no file.
// An export takes its sheet: once written, the sheet is let go and the
// memory the report and the write took is handed back to the system before
// the file opens (the caller's sheet is left empty).

#include "platform/grid/sheet.h"
#include "platform/sheetfile/sheetfile.h"

#include <QString>
#include <optional>

namespace kestrova::Functii {

// A new workbook "<report type> <yyyy-MM-dd HHmmss>" (never a file already
// there or open). False when nothing was opened: no program, a failed or
// cancelled write (the clerk has been told why, except for a cancel).
// `cale`, when given, receives the path of the file once it is written.
bool ExportaFoaie(grid::Sheet&& foaie, const QString& tipRaport, QString* cale = nullptr);

// A workbook under a fixed name (without extension: the format adds it),
// replaced at every export. While the earlier copy is still open in an office
// program (its lock file is beside it) `mesajDeschis` is shown and nothing
// is written. A `format` given is written and opened whatever AppWord says
// (an .ods in the office suite's Calc).
bool ExportaFoaieFixa(grid::Sheet&& foaie, const QString& nume, const QString& mesajDeschis,
                      std::optional<sheetfile::Format> format = std::nullopt);

} // namespace kestrova::Functii
