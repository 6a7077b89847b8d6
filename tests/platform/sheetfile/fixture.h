#pragma once
// The sheet the spreadsheet tests write: texts, numbers, a CNP that must stay
// text, a two-line text, blanks, overlapping and inner-text merges, a hidden
// column and row, thin and thick lines, a background, Romanian letters, page
// setup.

#include "platform/grid/sheet.h"
#include "platform/sheetfile/sheetfile.h"

namespace kestrova::test {

inline grid::Sheet sheetFixture()
{
    using namespace kestrova::grid;
    Sheet s;
    s.SetCols(7);
    s.SetRows(10);
    // Row 1: a heading merged over A1:D1.
    s.Cell(1, 1).SetText(QStringLiteral("Primăria Şerbăneşti – situaţie în luna câmpului"));
    s.Range(1, 1, 1, 4).Merge();
    s.Range(1, 1, 1, 1).SetFontBold(true);
    s.Range(1, 1, 1, 1).SetFontSize(12);
    s.Cell(1, 1).SetAlignment(Align::CenterMiddle);
    // Row 2-3: the text of A2:B3 stands in B3, not in its first cell.
    s.Cell(3, 2).SetText(QStringLiteral("Text interior"));
    s.Range(2, 1, 3, 2).Merge();
    // C2:D2 is merged, then D2:E3 overlaps it and replaces it: C2 stands alone.
    s.Cell(2, 3).SetText(QStringLiteral("C2 singur"));
    s.Range(2, 3, 2, 4).Merge();
    s.Cell(2, 4).SetText(QStringLiteral("Suprapus"));
    s.Range(2, 4, 3, 5).Merge();
    // Row 4: titles.
    const QStringList titles = {"Nr.", "Nume", "CNP", "Suma", "Observatii", "ascuns"};
    for (int c = 1; c <= 6; ++c)
        s.Cell(4, c).SetText(titles[c - 1]);
    s.Range(4, 1, 4, 6).SetFontBold(true);
    s.Range(4, 1, 4, 6).SetAlignment(Align::CenterMiddle);
    s.SetRowHeight(4, sheetfile::PixeliInaltime(30));
    // Rows 5-7: data.
    auto row = [&s](int r, const QString& nr, const QString& nume, const QString& cnp, const QString& suma,
                    const QString& obs) {
        s.Cell(r, 1).SetText(nr);
        s.Cell(r, 1).SetKind(ValueKind::Number);
        s.Cell(r, 2).SetText(nume);
        s.Cell(r, 3).SetText(cnp);
        s.Cell(r, 4).SetText(suma);
        s.Cell(r, 4).SetKind(ValueKind::Number);
        s.Cell(r, 5).SetText(obs);
    };
    row(5, "1", QStringLiteral("Ţărână Îonuţ-Ştefan"), "1850101400011", "1234.50", QStringLiteral("Linia unu\nLinia doi"));
    row(6, "2", QStringLiteral("Âncuţa Mărăşescu"), "0850101400011", "-82", QStringLiteral("  doua  spatii "));
    row(7, "3", QStringLiteral("Ion"), "6000229400012", "12.5x", QStringLiteral("şţăîâ ŞŢĂÎÂ"));
    s.Cell(5, 6).SetText(QStringLiteral("nu se vede"));
    s.Cell(4, 4).SetBackColor(RgbValue(65535)); // yellow
    s.Cell(9, 1).SetText(QStringLiteral("rand ascuns"));
    s.SetRowHeight(9, 0);
    s.Cell(5, 5).SetWrapText(true);
    s.Column(6).SetWidth(0);
    s.Column(2).SetWidth(sheetfile::PixeliLatime(25));
    // Lines: thin between the rows and columns of the table, thick around it.
    s.Range(4, 1, 7, 5).SetBorders(InsideHorizontal, Thin);
    s.Range(4, 1, 7, 5).SetBorders(InsideVertical, Thin);
    s.Range(4, 1, 7, 5).SetBorders(EdgeTop, Thick);
    s.Range(4, 1, 7, 5).SetBorders(EdgeBottom, Thick);
    s.Range(4, 1, 7, 5).SetBorders(EdgeLeft, Thin);
    s.Range(4, 1, 7, 5).SetBorders(EdgeRight, Thin);
    s.PageSetup().PaperSize = PaperA3;
    s.PageSetup().Orientation = Landscape;
    s.PageSetup().SetMargins(1.5, 1.0, 2.0, 2.5);
    s.PageSetup().Zoom = 80;
    s.PageSetup().FitToWidth = false;
    return s;
}

} // namespace kestrova::test
