#pragma once
// The grid control: a sheet (sheet.h — cells, formats, merges, lines, sizes,
// page setup, grid files) shown in a scrolling widget, with selection, a
// current cell, optional editing, print preview, printing and PDF output.
//
//   Grid* g = new Grid(parent);
//   g->SetAutoRedraw(false);
//   g->SetCols(7); g->SetRows(8);
//   g->Column(1).SetWidth(50); g->Column(1).SetAlignment(grid::Align::RightMiddle);
//   g->Range(2, 2, 2, 6).Merge();
//   g->Cell(2, 2).SetText("CONSILIUL LOCAL");
//   g->Range(7, 1, 7, 6).SetBorders(grid::EdgeBottom, grid::Thick);
//   g->AddItem("1\tPopescu Ion\t1800101123456");
//   g->Refresh(); g->SetAutoRedraw(true);
//   g->PageSetup().PaperSize = grid::PaperA4; g->PageSetup().SetMargins(1.4, 0.5, 0.5, 1.0);
//   g->PrintPreview(100);
//
// Screen: row 0 and the frozen columns (column 0 and, with SetFrozenCols(n),
// columns up to n-1) stay in place while the rest scrolls. The current cell
// is always a visible cell of row 1 or below, right of the frozen columns;
// the selection is the block between the anchor (where a click or a
// selection started) and the current cell.
//
// Editing (unless ReadOnly): typing a character on the current cell, F2, or
// a double click opens an editor on it. Enter commits and moves one row down,
// Tab to the next cell (on to the next row's first at a row's end; out of
// the grid to the window's next control from its last cell, Shift+Tab the
// other way), the up and down arrows a row; Escape drops the edit;
// leaving the cell commits. Signals, all from direct connections, let the
// window take part (arguments by reference may be changed by the slot):
//   KeyDown(key, modifiers)  before the grid acts on a key; key = 0 drops it.
//                            Qt::Key codes (Enter is Qt::Key_Return or Qt::Key_Enter).
//   KeyPress(code)           for each typed character (Unicode code, Backspace 8)
//                            before it reaches the cell; 0 drops it, another code
//                            replaces it.
//   EditStart(row, col, cancel)  before an edit opens; cancel = true refuses it.
//   EditorOpened(editor)     the cell's editor, made and not yet filled: the
//                            window gives it the typing of its column (the
//                            character that opened it is typed in after).
//   AfterEdit(oldRow, oldCol, newRow, newCol, cancel)  before the current cell
//                            moves to another cell (any edit of the old one is
//                            already stored); the slot may change the target or
//                            cancel the move. A move made from inside this slot
//                            does not signal again.
//   SelChange(firstRow, firstCol, lastRow, lastCol)  after the selection changed.
//
// Printing (sheetrender.h describes the pages): PrintPreview(zoom) shows the
// pages at zoom per cent, with a "Fisier PDF..." action beside its print
// button; PrintAll() and PrintPage(n) print on the program's current printer
// (printers.h), or write a PDF file when that is the PDF choice or no printer
// is installed. Faults — no printer, a page that does not
// exist, a printer that fails — are told to the clerk through the Ui service,
// and the call returns false.

#include "platform/grid/sheet.h"
#include "platform/grid/sheetrender.h"

#include <QAbstractScrollArea>
#include <QPixmap>
#include <functional>

class QLineEdit;
class QPrinter;
class QPrintPreviewDialog;

namespace kestrova {

class Grid : public QAbstractScrollArea, public grid::Sheet {
    Q_OBJECT

public:
    explicit Grid(QWidget* parent = nullptr);
    ~Grid() override;

    // Replaces the whole sheet, as opening a grid file does.
    void SetSheet(const grid::Sheet& sheet);
    grid::Sheet& sheet() { return *this; }
    const grid::Sheet& sheet() const { return *this; }

    bool ReadOnly() const { return m_readOnly; }
    void SetReadOnly(bool on);

    // The current cell.
    int ActiveRow() const { return m_row; }
    int ActiveCol() const { return m_col; }
    // Makes a cell the current one (and the whole selection).
    void SetActiveCell(int row, int col);
    grid::CellRange Selection() const;
    int SelectionFirstRow() const { return Selection().r1; }
    int SelectionLastRow() const { return Selection().r2; }
    int SelectionFirstCol() const { return Selection().c1; }
    int SelectionLastCol() const { return Selection().c2; }
    // Selects a block; its bottom-right cell becomes the current cell.
    void SetSelection(int r1, int c1, int r2, int c2);

    // Opens the editor on the current cell as F2 does; false when not allowed.
    bool StartEdit();
    bool IsEditing() const { return m_editor != nullptr; }
    void CommitEdit();
    void CancelEdit();
    // The focus to the window's next (previous) control, as Tab from the
    // grid's last cell gives it; any edit committed first.
    void LeaveGrid(bool next);

    // The width all the columns take on screen, in pixels.
    int ColumnsWidth();
    // Where a cell is on screen (viewport coordinates; empty when hidden).
    QRect CellRect(int row, int col);
    // The cell at a viewport point, or (-1, -1).
    QPoint CellAt(const QPoint& viewportPos);

    int PageCount() const { return grid::pageCount(*this); }
    // A preview dialog over the current printer, at zoom per cent; the caller
    // shows it. PrintPreview shows it modally.
    QPrintPreviewDialog* createPreviewDialog(int zoom);
    void PrintPreview(int zoom = 100);
    bool PrintAll();
    bool PrintPage(int page);
    // Pages first..last (1-based; last 0 = to the end) on a printer already set up.
    bool PrintPages(QPrinter& printer, int first = 1, int last = 0);
    bool ExportPdf(const QString& path, int first = 1, int last = 0) const;
    // Pages first..last to a PDF file the clerk names in a save dialog (the
    // window's title in the documents folder proposed); false when cancelled
    // or not written (told to the clerk).
    bool SavePdf(int first = 1, int last = 0);
    // Whether no printed cell holds a text: such a grid prints a blank
    // page, so PrintPreview, PrintAll, PrintPage and SavePdf (the preview's
    // too) tell the clerk there is nothing to print, before anything is
    // asked, and print, show and write nothing.
    bool NothingToPrint() const;
    // Asked by PrintAll, PrintPage, SavePdf and the preview's own printing
    // just before the pages go to the printer or the file, after every
    // question and the file or printer dialog: false prints and writes
    // nothing (the check has told the clerk why). None: the pages always go.
    std::function<bool()> BeforePrinting;

signals:
    void KeyDown(int& key, Qt::KeyboardModifiers modifiers);
    void KeyPress(int& code);
    void EditStart(int row, int col, bool& cancel);
    void EditorOpened(QLineEdit* editor);
    void AfterEdit(int oldRow, int oldCol, int& newRow, int& newCol, bool& cancel);
    void SelChange(int firstRow, int firstCol, int lastRow, int lastCol);

protected:
    void changed(Change ch) override;
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void scrollContentsBy(int dx, int dy) override;
    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    void ensureGeometry();
    void updateScrollBars();
    double frozenWidth() const;
    double headerHeight() const;
    // Sheet coordinates to viewport coordinates.
    double viewX(double sheetX, int col) const;
    double viewY(double sheetY, int row) const;
    bool moveTo(int row, int col, bool extend);
    bool moveBy(int dRow, int dCol, bool extend);
    // Tab's next (previous) cell made current; false at the grid's last (first) cell.
    bool tabToCell(bool next);
    // Tab in the grid: the next cell, or out of the grid from its last.
    void tab(bool next);
    int nextVisibleRow(int from, int step) const;
    int nextVisibleCol(int from, int step) const;
    void clampCurrent();
    void ensureVisible(int row, int col);
    bool canEdit(int row, int col) const;
    bool openEditor(const QString* replaceWith);
    void placeEditor();
    void emitSelChange();
    void paintQuadrant(QPainter& p, const QRectF& clip, double dx, double dy, int r1, int r2, int c1, int c2);
    bool reportPrintFault(bool ok, const QString& printer);
    // BeforePrinting's answer; true without one.
    bool printAllowed() const { return !BeforePrinting || BeforePrinting(); }
    // NothingToPrint, told to the clerk.
    bool refusedAsEmpty() const;

    grid::SheetGeometry m_geo;
    bool m_geoDirty = true;
    QPixmap m_frame; // the last frame, shown while redraw is off
    bool m_frameCurrent = false; // no change shown since it was painted
    int m_row = 1, m_col = 1;
    int m_anchorRow = 1, m_anchorCol = 1;
    bool m_readOnly = false;
    bool m_inMove = false;
    bool m_dragging = false;
    QLineEdit* m_editor = nullptr;
    int m_editRow = -1, m_editCol = -1;
};

} // namespace kestrova
