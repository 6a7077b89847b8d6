#pragma once
// The baseline of a workbook export: the same cells written by the file
// libraries alone, no sheet and no look of the program's: libxlsxwriter
// (row by row, as the program writes) with one format for texts and one
// for numbers, or an OpenDocument
// content.xml zipped with libzip. The cells are read from the built sheet
// once, outside the measure.
//
//     const bench::CeluleBrute celule = bench::CeluleFoii(foaie);
//     for (auto _ : state) bench::ScrieXlsxBrut(celule, cale);

#include <QByteArray>
#include <QString>
#include <vector>

namespace kestrova::grid {
class Sheet;
}

namespace kestrova::bench {

// One non-empty cell, rows and columns from 0, in row order.
struct CelulaBruta {
    int rand = 0, coloana = 0;
    bool numar = false;
    double valoare = 0;
    QByteArray text; // UTF-8
};
using CeluleBrute = std::vector<CelulaBruta>;

// Every non-empty cell of the sheet (its fixed row and column left out):
// a number where the cell is of the number kind and reads as one.
CeluleBrute CeluleFoii(const grid::Sheet& foaie);

bool ScrieXlsxBrut(const CeluleBrute& celule, const QString& cale);
bool ScrieOdsBrut(const CeluleBrute& celule, const QString& cale);
// The baseline of printing a sheet: the same cells drawn by a bare QPainter
// on an A4 landscape PDF writer, as many pages as the sheet prints, the rows
// shared out evenly, each cell's text in a box of one column width with a
// line under each row.
bool PdfBrut(const CeluleBrute& celule, int pagini, const QString& cale);

} // namespace kestrova::bench
