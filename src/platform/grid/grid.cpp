/*
 * Shows a Sheet as a scrolling, editable grid and puts the same sheet on a printer, in a preview
 * or in a PDF file. A change marks the geometry dirty and asks for a repaint; ensureGeometry
 * rebuilds the row and column positions when something next needs them. Moves by key and mouse go
 * through moveTo, which commits an open editor, lets listeners redirect or refuse the move, then
 * scrolls to the cell. Printing lays the sheet out as PrintedPages, and the preview first makes
 * blank pages, then draws those in view.
 */
#include "platform/grid/grid.h"

#include "platform/grid/pagefit.h"
#include "platform/grid/printers.h"
#include "platform/ini/scriereintreaga.h"
#include "platform/ui/fieldbehaviour.h"
#include "platform/ui/numarat.h"
#include "platform/ui/redamemoria.h"
#include "platform/ui/ui.h"

#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QHash>
#include <QKeyEvent>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QScopedValueRollback>
#include <QLineEdit>
#include <QPainter>
#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrintPreviewDialog>
#include <memory>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStandardPaths>
#include <QToolBar>
#include <QToolButton>
#include <QScrollBar>
#include <algorithm>

namespace kestrova {

using namespace grid;

Grid::Grid(QWidget* parent) : QAbstractScrollArea(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    // Qt does not erase the viewport before a paint, so paintEvent has to cover every pixel
    // itself; its frame starts with a fill of the whole viewport for that reason.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    // Move events arrive only while a button is held, which is all that mouseMoveEvent needs for
    // dragging a selection.
    viewport()->setMouseTracking(false);
    horizontalScrollBar()->setSingleStep(20);
    verticalScrollBar()->setSingleStep(20);
}

Grid::~Grid() = default;

// Only the Sheet base is replaced: the grid's own state, such as the read-only flag, stays. Text
// being typed is dropped first, since it belongs to a cell of the old sheet, and the current cell
// and the anchor are then pulled inside the new size.
void Grid::SetSheet(const Sheet& sheet)
{
    CancelEdit();
    static_cast<Sheet&>(*this) = sheet;
    clampCurrent();
}

// Switching to read-only discards the text in an open editor rather than committing it. canEdit
// looks at the flag only when an editor is opened, so one already open has to be closed here.
void Grid::SetReadOnly(bool on)
{
    if (on)
        CancelEdit();
    m_readOnly = on;
}

// ------------------------------------------------------------ geometry

void Grid::changed(Change ch)
{
    // Noted before the AutoRedraw test, so a size change made while redrawing is off is still
    // known to the next ensureGeometry.
    if (ch == Change::Geometry)
        m_geoDirty = true;
    if (!AutoRedraw())
        return;
    m_frameCurrent = false; // the next paint shows the sheet as it is now
    if (m_geoDirty) {
        clampCurrent();
        // The edited cell may have gone with its row or column. The editor is then cancelled, as a
        // commit would write to a cell that no longer exists.
        if (m_editor && (m_editRow >= Rows() || m_editCol >= Cols()))
            CancelEdit();
    }
    viewport()->update();
}

void Grid::ensureGeometry()
{
    if (!m_geoDirty)
        return;
    // Cleared before the work, not after: setting the scroll ranges can scroll the view, which
    // places the editor through CellRect and so comes back here. With the flag still set that
    // would build the geometry again inside itself.
    m_geoDirty = false;
    m_geo.build(*this);
    updateScrollBars();
    if (m_editor)
        placeEditor();
}

// Rounded up, so a fraction of a pixel in the last column is not cut off: 300.2 gives 301.
int Grid::ColumnsWidth()
{
    ensureGeometry();
    return int(std::ceil(m_geo.width()));
}

// The left edge of the first scrolling column is the width of all frozen ones. colLeft has one
// entry more than there are columns, so the index is valid even with every column frozen. The
// geometry is used as it stands: callers bring it up to date first.
double Grid::frozenWidth() const
{
    const int f = std::clamp(FrozenCols(), 0, m_geo.cols());
    return m_geo.colLeft[f];
}

double Grid::headerHeight() const
{
    return m_geo.rows() > 0 ? m_geo.rowHeight(0) : 0;
}

// The range is the part of the body that does not fit. With a sheet 1000 high, a header of 20 and
// a viewport of 300, the body is 980, its window 280, so the bar runs 0 to 700 with a page of 280.
// A body that fits gives the range 0 to 0.
void Grid::updateScrollBars()
{
    const QSize vp = viewport()->size();
    const double bodyH = m_geo.height() - headerHeight();
    const double bodyW = m_geo.width() - frozenWidth();
    const int vRange = std::max(0, int(std::ceil(bodyH - (vp.height() - headerHeight()))));
    const int hRange = std::max(0, int(std::ceil(bodyW - (vp.width() - frozenWidth()))));
    verticalScrollBar()->setRange(0, vRange);
    verticalScrollBar()->setPageStep(std::max(1, vp.height() - int(headerHeight())));
    horizontalScrollBar()->setRange(0, hRange);
    horizontalScrollBar()->setPageStep(std::max(1, vp.width() - int(frozenWidth())));
}

// Turns a sheet position into a viewport one; col tells only whether the position scrolls. With
// 100 pixels frozen and the bar at 30, sheet x 250 in a scrolling column shows at 100 + 250 - 100
// - 30 = 220, while a frozen column keeps its sheet x.
double Grid::viewX(double sheetX, int col) const
{
    if (col < FrozenCols())
        return sheetX;
    return frozenWidth() + sheetX - m_geo.colLeft[std::min(FrozenCols(), m_geo.cols())] - horizontalScrollBar()->value();
}

// The same for rows, where only row 0 stays fixed. A sheet with just the header has no rowTop of a
// body row to measure from, so its positions are returned unchanged.
double Grid::viewY(double sheetY, int row) const
{
    if (row < 1 || m_geo.rows() < 2)
        return sheetY;
    return headerHeight() + sheetY - m_geo.rowTop[1] - verticalScrollBar()->value();
}

void Grid::resizeEvent(QResizeEvent* e)
{
    QAbstractScrollArea::resizeEvent(e);
    // The scroll ranges depend on the viewport's size, and ensureGeometry is what sets them and
    // moves the editor; without the flag it would return at once.
    m_geoDirty = true;
    ensureGeometry();
}

// The editor is a child widget and does not move with the painted cells, so it is placed again.
// The distances are not used: header and frozen columns stay where they are, so the whole viewport
// is painted anew.
void Grid::scrollContentsBy(int, int)
{
    if (m_editor)
        placeEditor();
    viewport()->update();
}

// In viewport coordinates, and the whole area for a cell inside a merge. An index out of range or
// a hidden cell gives an empty rectangle; a cell merely scrolled away gives one outside the
// visible part, so callers cannot read visibility from it.
QRect Grid::CellRect(int row, int col)
{
    ensureGeometry();
    if (row < 0 || col < 0 || row >= m_geo.rows() || col >= m_geo.cols())
        return {};
    CellRange area{row, col, row, col};
    if (auto m = mergeAt(row, col))
        area = *m;
    const double x1 = viewX(m_geo.colLeft[area.c1], area.c1);
    const double y1 = viewY(m_geo.rowTop[area.r1], area.r1);
    const double x2 = x1 + m_geo.colLeft[area.c2 + 1] - m_geo.colLeft[area.c1];
    const double y2 = y1 + m_geo.rowTop[area.r2 + 1] - m_geo.rowTop[area.r1];
    if (x2 <= x1 || y2 <= y1)
        return {};
    return QRectF(QPointF(x1, y1), QPointF(x2, y2)).toAlignedRect();
}

// The answer has the column in x and the row in y, the reverse of the (row, col) order used
// elsewhere, and is (-1, -1) where there is no cell.
QPoint Grid::CellAt(const QPoint& pos)
{
    ensureGeometry();
    if (m_geo.rows() == 0 || m_geo.cols() == 0)
        return {-1, -1};
    int row, col;
    if (pos.y() < headerHeight())
        row = 0;
    else if (m_geo.rows() < 2)
        return {-1, -1};
    else {
        // Undoes viewY. With a header of 20, rowTop[1] also 20 and the bar at 50, a click at y 100
        // is sheet y 100 - 20 + 20 + 50 = 150. The space below the last row is ruled out before
        // rowAt is asked.
        const double y = pos.y() - headerHeight() + m_geo.rowTop[1] + verticalScrollBar()->value();
        if (y >= m_geo.height())
            return {-1, -1};
        row = m_geo.rowAt(y);
    }
    if (pos.x() < frozenWidth())
        col = m_geo.colAt(pos.x());
    else {
        // The body's left edge shows sheet x = frozenWidth() + scroll.
        const double x = pos.x() + horizontalScrollBar()->value();
        if (x >= m_geo.width())
            return {-1, -1};
        col = m_geo.colAt(x);
    }
    return {col, row};
}

// ------------------------------------------------------------ painting

void Grid::paintQuadrant(QPainter& p, const QRectF& clip, double dx, double dy, int r1, int r2, int c1, int c2)
{
    // Lets paintEvent ask for all four quadrants without cases of its own: with no frozen columns,
    // the two frozen quadrants come with width 0 and columns 0 to -1, and end here.
    if (clip.width() <= 0 || clip.height() <= 0 || r2 < r1 || c2 < c1)
        return;
    PaintOptions opt;
    opt.deviceDpi = viewport()->logicalDpiY();
    opt.gridLines = Style().ShowGridLines;
    opt.gridColor = Style().GridColor;
    opt.selection = Selection();
    opt.selectionColor = Style().BackColorSel;
    opt.fixedColor = Style().BackColorFixed;
    p.save();
    // The clip is given in viewport coordinates, so it has to be set before the translation. It is
    // also what keeps a partly scrolled cell from being drawn over the header or the frozen
    // columns.
    p.setClipRect(clip);
    p.translate(dx, dy);
    paintCells(p, *this, m_geo, r1, r2, c1, c2, opt);
    p.restore();
}

void Grid::paintEvent(QPaintEvent*)
{
    QPainter p(viewport());
    // With redrawing off, the last finished frame is copied out again, so a sheet being filled is
    // not seen half done. If no current frame exists yet, the sheet is painted as it is.
    if (!AutoRedraw() && m_frameCurrent) {
        p.drawPixmap(0, 0, m_frame);
        return;
    }
    ensureGeometry();
    const QSize vp = viewport()->size();
    // The frame is painted over in place; a new one only when the size changed.
    if (m_frame.size() != vp * devicePixelRatioF() || m_frame.devicePixelRatio() != devicePixelRatioF()) {
        // Sized in device pixels, then told its ratio, so the drawing below can use widget units:
        // a viewport of 800 x 600 at ratio 1.5 has a pixmap of 1200 x 900.
        m_frame = QPixmap(vp * devicePixelRatioF());
        m_frame.setDevicePixelRatio(devicePixelRatioF());
    }
    QPainter fp(&m_frame);
    fp.fillRect(QRect(QPoint(0, 0), vp), Style().BackColorBkg);
    if (m_geo.rows() > 0 && m_geo.cols() > 0) {
        const int f = std::clamp(FrozenCols(), 0, m_geo.cols());
        const double fw = frozenWidth();
        const double hh = headerHeight();
        const double sx = m_geo.colLeft[f] + horizontalScrollBar()->value(); // sheet x at the body's left
        const double sy = (m_geo.rows() > 1 ? m_geo.rowTop[1] : hh) + verticalScrollBar()->value();
        const int bodyC1 = f < m_geo.cols() ? m_geo.colAt(sx) : m_geo.cols();
        const int bodyC2 = m_geo.colAt(sx + vp.width() - fw);
        // At least row 1, since row 0 belongs to the header quadrant and must not show in the body
        // too.
        const int bodyR1 = m_geo.rows() > 1 ? std::max(1, m_geo.rowAt(sy)) : 1;
        const int bodyR2 = m_geo.rowAt(sy + vp.height() - hh);
        // The shift that brings sheet positions to the viewport. With 100 pixels frozen and the
        // bar at 30, sx is 130 and dx is -30, so sheet x 130 lands at 100, the body's left edge.
        const double dx = fw - sx, dy = hh - sy;
        // Body, frozen columns, header row, corner.
        paintQuadrant(fp, QRectF(fw, hh, vp.width() - fw, vp.height() - hh), dx, dy, bodyR1, bodyR2, bodyC1, bodyC2);
        paintQuadrant(fp, QRectF(0, hh, fw, vp.height() - hh), 0, dy, bodyR1, bodyR2, 0, f - 1);
        paintQuadrant(fp, QRectF(fw, 0, vp.width() - fw, hh), dx, 0, 0, 0, bodyC1, bodyC2);
        paintQuadrant(fp, QRectF(0, 0, fw, hh), 0, 0, 0, 0, 0, f - 1);
        if (Style().Appearance == 1) {
            // Raised fixed cells.
            auto bevel = [&](const QRect& rc) {
                if (rc.isEmpty())
                    return;
                fp.setPen(QColor(255, 255, 255, 160));
                fp.drawLine(rc.topLeft(), rc.topRight());
                fp.drawLine(rc.topLeft(), rc.bottomLeft());
                fp.setPen(QColor(0, 0, 0, 90));
                fp.drawLine(rc.bottomLeft(), rc.bottomRight());
                fp.drawLine(rc.topRight(), rc.bottomRight());
            };
            // Column headers get the bevel if they are frozen or in the scrolled range; the ones
            // between f and bodyC1 are scrolled out of sight behind the frozen part.
            for (int c = 0; c <= bodyC2 && c < m_geo.cols(); ++c)
                if (c < f || c >= bodyC1)
                    bevel(CellRect(0, c).adjusted(0, 0, -1, -1));
            for (int r = bodyR1; r <= bodyR2 && m_geo.cols() > 0; ++r)
                bevel(CellRect(r, 0).adjusted(0, 0, -1, -1));
        }
        if (Style().ShowFocusRect && hasFocus() && !m_editor) {
            QRect rc = CellRect(m_row, m_col);
            if (!rc.isEmpty()) {
                QPen pen(Qt::black);
                pen.setStyle(Qt::DotLine);
                fp.setPen(pen);
                fp.setBrush(Qt::NoBrush);
                fp.drawRect(rc.adjusted(1, 1, -2, -2));
            }
        }
    }
    // The painter must let go of the pixmap before that pixmap is drawn on the viewport.
    fp.end();
    p.drawPixmap(0, 0, m_frame);
    m_frameCurrent = true;
}

// ------------------------------------------------------------ current cell and selection

CellRange Grid::Selection() const
{
    // The anchor stays where the selection began and the current cell is its moving end, so either
    // may be the greater. Anchor (5, 3) with current cell (2, 4) gives rows 2 to 5 and columns 3
    // to 4.
    return CellRange{std::min(m_anchorRow, m_row), std::min(m_anchorCol, m_col), std::max(m_anchorRow, m_row),
                     std::max(m_anchorCol, m_col)};
}

void Grid::SetSelection(int r1, int c1, int r2, int c2)
{
    // (r2, c2) becomes the current cell, and moveTo puts the anchor on it too; the anchor is set
    // to the first corner only afterwards. Listeners therefore get SelChange twice, first for the
    // single cell, then for the range. A refused move leaves the selection as it was.
    if (!moveTo(r2, c2, false))
        return;
    m_anchorRow = std::clamp(r1, 1, std::max(1, Rows() - 1));
    m_anchorCol = std::clamp(c1, std::min(FrozenCols(), Cols() - 1), Cols() - 1);
    emitSelChange();
    viewport()->update();
}

void Grid::SetActiveCell(int row, int col)
{
    moveTo(row, col, false);
}

// Brings the current cell and the anchor back inside the sheet after its size changed: in a sheet
// of 10 rows a current row of 15 becomes 9. No signal is sent and no listener can refuse, unlike
// in moveTo.
void Grid::clampCurrent()
{
    const int minCol = std::min(std::max(FrozenCols(), 1), std::max(Cols() - 1, 0));
    m_row = std::clamp(m_row, std::min(1, Rows() - 1), std::max(Rows() - 1, 0));
    m_col = std::clamp(m_col, minCol, std::max(Cols() - 1, 0));
    m_anchorRow = std::clamp(m_anchorRow, std::min(1, Rows() - 1), std::max(Rows() - 1, 0));
    m_anchorCol = std::clamp(m_anchorCol, minCol, std::max(Cols() - 1, 0));
}

// Changes the current cell, with the position clamped to the body. False means nothing moved,
// because the sheet has no body row or a listener cancelled. A move to the cell already current
// still returns true, and collapses the selection unless extend is set.
bool Grid::moveTo(int row, int col, bool extend)
{
    if (Rows() < 2 || Cols() < 1)
        return false;
    const int minCol = std::min(std::max(FrozenCols(), 1), Cols() - 1);
    row = std::clamp(row, 1, Rows() - 1);
    col = std::clamp(col, minCol, Cols() - 1);
    if (row != m_row || col != m_col) {
        // The typed text goes into the sheet before AfterEdit is sent, so its listeners read the
        // new value, and before m_row and m_col change.
        if (m_editor)
            CommitEdit();
        int newRow = row, newCol = col;
        bool cancel = false;
        // A listener of AfterEdit may itself move the current cell. The flag keeps that inner move
        // from sending AfterEdit again, which could go on without end.
        if (!m_inMove) {
            m_inMove = true;
            emit AfterEdit(m_row, m_col, newRow, newCol, cancel);
            m_inMove = false;
        }
        if (cancel)
            return false;
        // Listeners may have set another target through newRow and newCol, so the position is
        // clamped a second time.
        m_row = std::clamp(newRow, 1, Rows() - 1);
        m_col = std::clamp(newCol, minCol, Cols() - 1);
    }
    // When extending, the anchor keeps its place and the selection stretches from it to the new
    // cell.
    if (!extend) {
        m_anchorRow = m_row;
        m_anchorCol = m_col;
    }
    ensureVisible(m_row, m_col);
    emitSelChange();
    viewport()->update();
    return true;
}

void Grid::emitSelChange()
{
    const CellRange s = Selection();
    emit SelChange(s.r1, s.c1, s.r2, s.c2);
}

// Steps over rows of no height. If none is left in that direction, the starting row comes back,
// which callers take as the end: from row 3 with row 4 hidden a step down gives 5, and from the
// last row it gives that row again.
int Grid::nextVisibleRow(int from, int step) const
{
    int r = from + step;
    while (r >= 1 && r < m_geo.rows() && m_geo.rowHeight(r) <= 0)
        r += step;
    if (r < 1 || r >= Rows())
        return from;
    return r;
}

// The same for columns. A start one place outside the range is allowed, as tabToCell uses it: from
// Cols() with step -1 it finds the last visible column.
int Grid::nextVisibleCol(int from, int step) const
{
    int c = from + step;
    while (c >= FrozenCols() && c < Cols() && columnWidth(c) == 0)
        c += step;
    if (c < std::max(1, FrozenCols()) || c >= Cols())
        return from;
    return c;
}

bool Grid::moveBy(int dRow, int dCol, bool extend)
{
    ensureGeometry();
    int r = m_row, c = m_col;
    // In a merged area, a move down or right starts from the area's far edge; from its first cell,
    // one step would land inside the same area.
    if (auto m = mergeAt(r, c)) {
        if (dRow > 0) r = m->r2;
        if (dCol > 0) c = m->c2;
    }
    // One visible row at a time, so hidden rows do not count. At the edge the row stops changing
    // and the steps left do nothing, which is how a page move ends on the last visible row.
    for (int i = 0; i < std::abs(dRow); ++i)
        r = nextVisibleRow(r, dRow > 0 ? 1 : -1);
    for (int i = 0; i < std::abs(dCol); ++i)
        c = nextVisibleCol(c, dCol > 0 ? 1 : -1);
    return moveTo(r, c, extend);
}

namespace {

// Scrolls the least that shows the span [start, end) in `visible` pixels;
// a span longer than the view shows its start.
void scrollIntoView(QScrollBar* bar, double start, double end, double visible)
{
    // With the bar at 100 and 200 pixels visible, a span of 280 to 320 ends past 300, so the bar
    // goes to min(280, 320 - 200) = 120. A span of 280 to 520 gives min(280, 320) = 280, its
    // start.
    if (start < bar->value())
        bar->setValue(int(start));
    else if (end > bar->value() + visible)
        bar->setValue(int(std::ceil(std::min(start, end - visible))));
}

} // namespace

void Grid::ensureVisible(int row, int col)
{
    ensureGeometry();
    if (row < 1 || row >= m_geo.rows() || col >= m_geo.cols())
        return;
    const QSize vp = viewport()->size();
    // Measured from the top of row 1, since the bar's 0 stands for the first body row right under
    // the header.
    const double top = m_geo.rowTop[row] - m_geo.rowTop[1];
    const double bottom = m_geo.rowTop[row + 1] - m_geo.rowTop[1];
    const double visH = vp.height() - headerHeight();
    scrollIntoView(verticalScrollBar(), top, bottom, visH);
    // Frozen columns are in view at any scroll position, so the horizontal bar is left alone.
    if (col < FrozenCols())
        return;
    const double fx = m_geo.colLeft[std::min(FrozenCols(), m_geo.cols())];
    const double left = m_geo.colLeft[col] - fx;
    const double right = m_geo.colLeft[col + 1] - fx;
    const double visW = vp.width() - frozenWidth();
    scrollIntoView(horizontalScrollBar(), left, right, visW);
}

// ------------------------------------------------------------ editing

bool Grid::canEdit(int row, int col) const
{
    // The header row, column 0, frozen columns and hidden columns cannot be edited, whatever the
    // read-only flag says.
    return !m_readOnly && row >= 1 && row < Rows() && col >= std::max(1, FrozenCols()) && col < Cols()
        && columnWidth(col) > 0;
}

bool Grid::StartEdit()
{
    return openEditor(nullptr);
}

// Opens the editor on the current cell: with the cell's text when replaceWith is null, otherwise
// empty with replaceWith typed in. An editor already open counts as success and is left as it is.
// False means the cell cannot be edited or a listener of EditStart cancelled.
bool Grid::openEditor(const QString* replaceWith)
{
    if (m_editor)
        return true;
    if (!canEdit(m_row, m_col))
        return false;
    bool cancel = false;
    emit EditStart(m_row, m_col, cancel);
    if (cancel)
        return false;
    // The edited cell is remembered apart from the current one, because clampCurrent may move the
    // current cell while the editor is open; the commit must still reach the cell the text belongs
    // to.
    m_editRow = m_row;
    m_editCol = m_col;
    m_editor = new QLineEdit(viewport());
    m_editor->setFrame(false);
    m_editor->setFont(paintFont(cellFont(m_row, m_col), 96));
    // The grid sees the editor's keys before the editor does, so Return, Tab, Escape and the up
    // and down arrows can act on the grid.
    m_editor->installEventFilter(this);
    // A message names the cell by its row: the first text left of it, else its column's heading.
    QString nume = text(0, m_col).simplified();
    for (int c = 0; c < m_col; ++c)
        if (const QString t = text(m_row, c).simplified(); columnWidth(c) > 0 && !t.isEmpty()) {
            // A text over 70 characters is cut to 67 and three dots, 70 in all. Hidden columns are
            // passed over, as the clerk cannot see their text.
            nume = t.size() > 70 ? t.left(67) + QStringLiteral("...") : t;
            break;
        }
    m_editor->setAccessibleName(nume);
    // A cell holds one line of printable characters, as a field does.
    FieldBehaviour::unRand(m_editor);
    // The cell's text is in the editor before its listeners look at it.
    if (!replaceWith)
        m_editor->setText(text(m_row, m_col));
    emit EditorOpened(m_editor);
    placeEditor();
    m_editor->show();
    m_editor->setFocus();
    // The character that opened the editor is typed into it, as the next ones are.
    if (replaceWith)
        m_editor->insert(*replaceWith);
    // The cursor goes to the end with nothing selected, so the next key adds to the text instead
    // of replacing it.
    m_editor->end(false);
    viewport()->update();
    return true;
}

void Grid::placeEditor()
{
    if (!m_editor)
        return;
    QRect rc = CellRect(m_editRow, m_editCol);
    // One pixel less on each side keeps the cell's own lines visible around the editor.
    m_editor->setGeometry(rc.adjusted(1, 1, -1, -1));
}

void Grid::CommitEdit()
{
    if (!m_editor)
        return;
    QLineEdit* ed = m_editor;
    // Cleared before the widget is touched: hiding it and moving the focus can lead back into the
    // grid, where a second commit must find no editor and return at once.
    m_editor = nullptr;
    const QString value = ed->text();
    ed->removeEventFilter(this);
    ed->hide();
    // Not deleted directly, since the commit may come from eventFilter while this same editor's
    // key event is still being delivered.
    ed->deleteLater();
    // An unchanged text is not written back, so opening and closing an editor leaves the cell
    // untouched.
    if (value != text(m_editRow, m_editCol)) {
        Cell(m_editRow, m_editCol).SetText(value);
        m_geoDirty = true; // a longer number widens its column
    }
    setFocus();
    viewport()->update();
}

// Closes the editor as CommitEdit does, but never writes its text to the sheet.
void Grid::CancelEdit()
{
    if (!m_editor)
        return;
    QLineEdit* ed = m_editor;
    m_editor = nullptr;
    ed->removeEventFilter(this);
    ed->hide();
    ed->deleteLater();
    setFocus();
    viewport()->update();
}

namespace {
// The character a key types, 8 for Backspace, or 0 for a key that types nothing printable, such as
// an arrow. Only the first UTF-16 unit of the event's text is looked at.
int charCode(const QKeyEvent* e)
{
    if (e->key() == Qt::Key_Backspace)
        return 8;
    const QString t = e->text();
    if (t.isEmpty() || !t[0].isPrint())
        return 0;
    return t[0].unicode();
}
} // namespace

bool Grid::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_editor || event->type() != QEvent::KeyPress)
        return QAbstractScrollArea::eventFilter(watched, event);
    auto* e = static_cast<QKeyEvent*>(event);
    int key = e->key();
    // Listeners may change the key: 0 swallows it, and another key code takes its place in the
    // switch below.
    emit KeyDown(key, e->modifiers());
    if (key == 0)
        return true;
    const bool shift = e->modifiers() & Qt::ShiftModifier;
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        CommitEdit();
        moveBy(1, 0, false);
        return true;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        tab(key == Qt::Key_Tab && !shift);
        return true;
    case Qt::Key_Up:
    // A one-line editor has no use for up and down, so they commit and move. Left and right are
    // not handled here and stay with the editor, to move its cursor.
    case Qt::Key_Down:
        CommitEdit();
        moveBy(key == Qt::Key_Up ? -1 : 1, 0, shift);
        return true;
    case Qt::Key_Escape:
        CancelEdit();
        return true;
    default:
        break;
    }
    int code = charCode(e);
    if (code == 0)
        return false;
    const int original = code;
    // A listener may refuse the character by setting 0, or replace it. An unchanged one goes on to
    // the editor as the original event; a replaced one is inserted by hand and the event stopped,
    // or both characters would appear.
    emit KeyPress(code);
    if (code == 0)
        return true;
    // The editor is checked again because a listener of KeyPress may have closed it.
    if (code != original && m_editor) {
        if (code == 8)
            m_editor->backspace();
        else
            m_editor->insert(QString(QChar(code)));
        return true;
    }
    return false;
}

// Handles keys while the grid itself has the focus; with an editor open, eventFilter gets them
// first. Listeners of KeyDown and KeyPress can change or swallow a key here too.
void Grid::keyPressEvent(QKeyEvent* e)
{
    int key = e->key();
    emit KeyDown(key, e->modifiers());
    if (key == 0)
        return;
    const bool shift = e->modifiers() & Qt::ShiftModifier;
    const bool ctrl = e->modifiers() & Qt::ControlModifier;
    ensureGeometry();
    // The number of default-height rows that fit under the header, at least one: a viewport of 420
    // with a header of 20 and rows of 20 gives 20.
    const int page = std::max(1, int((viewport()->height() - headerHeight()) / std::max(1, effectiveDefaultRowHeight(*this))));
    switch (key) {
    case Qt::Key_Up: moveBy(-1, 0, shift); return;
    case Qt::Key_Down: moveBy(1, 0, shift); return;
    case Qt::Key_Left: moveBy(0, -1, shift); return;
    case Qt::Key_Right: moveBy(0, 1, shift); return;
    case Qt::Key_PageUp: moveBy(-page, 0, shift); return;
    case Qt::Key_PageDown: moveBy(page, 0, shift); return;
    // Column 1 is only a request; moveTo raises it to the first column that is not frozen.
    case Qt::Key_Home: moveTo(ctrl ? 1 : m_row, 1, shift); return;
    case Qt::Key_End: moveTo(ctrl ? Rows() - 1 : m_row, Cols() - 1, shift); return;
    case Qt::Key_Return:
    case Qt::Key_Enter: moveBy(1, 0, false); return;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: tab(key == Qt::Key_Tab && !shift); return;
    case Qt::Key_F2: StartEdit(); return;
    default: break;
    }
    int code = charCode(e);
    // Keys that type nothing, and combinations with Ctrl, go to the base class, so a shortcut
    // never opens the editor.
    if (code == 0 || ctrl) {
        QAbstractScrollArea::keyPressEvent(e);
        return;
    }
    emit KeyPress(code);
    // Backspace is announced to the listeners but does not open an editor.
    if (code == 0 || code == 8)
        return;
    const QString typed = QString(QChar(code));
    openEditor(&typed);
}

bool Grid::focusNextPrevChild(bool next)
{
    // Tab moves between cells while the grid has the focus, and out of the
    // grid from its last cell (Shift+Tab, its first).
    if (hasFocus() || m_editor) {
        // Qt offers Tab here before keyPressEvent would see it. It is turned back into a key event
        // so that KeyDown listeners get it like any other key. True is returned even when the
        // focus leaves the grid, as tab has already moved it.
        QKeyEvent ev(QEvent::KeyPress, next ? Qt::Key_Tab : Qt::Key_Backtab, Qt::NoModifier);
        keyPressEvent(&ev);
        return true;
    }
    return QAbstractScrollArea::focusNextPrevChild(next);
}

// Moves to the next or previous visible cell, going on to the neighbouring row at the end of one.
// False means there is no further cell and the focus should leave the grid.
bool Grid::tabToCell(bool next)
{
    if (Rows() < 2 || Cols() < 2)
        return false; // no cell: Tab goes on
    ensureGeometry();
    int r = m_row, c = m_col;
    if (auto m = mergeAt(r, c); m && next)
        c = m->c2;
    // Getting the same column back means the row has ended. With five visible columns, the first
    // of them frozen, Tab on (2, 4) finds no column 5 and goes to (3, 1).
    int col = nextVisibleCol(c, next ? 1 : -1);
    int row = r;
    if (col == c) {
        // The end of a row: on to the next row's first cell (the previous row's last).
        row = nextVisibleRow(r, next ? 1 : -1);
        if (row == r)
            return false;
        const int first = std::max(1, FrozenCols());
        col = next ? nextVisibleCol(first - 1, 1) : nextVisibleCol(Cols(), -1);
        if (col < first || col >= Cols())
            return false;
    }
    moveTo(row, col, false);
    // True even if a listener refused the move: a next cell exists, so the focus stays in the
    // grid.
    return true;
}

void Grid::tab(bool next)
{
    // Committed before the search for the next cell, so the text is kept whether Tab moves on or
    // leaves the grid.
    CommitEdit();
    if (!tabToCell(next))
        LeaveGrid(next);
}

void Grid::LeaveGrid(bool next)
{
    CommitEdit();
    // The window's own Tab from the grid, past the grid's own parts (its editor, scroll bars).
    setFocus(Qt::OtherFocusReason);
    // The base class is called by name, because the grid's own override would turn this into a
    // move between cells again.
    QAbstractScrollArea::focusNextPrevChild(next);
}

void Grid::mousePressEvent(QMouseEvent* e)
{
    setFocus();
    if (e->button() != Qt::LeftButton)
        return;
    const QPoint cell = CellAt(e->position().toPoint());
    const int col = cell.x(), row = cell.y();
    if (row < 0 || col < 0)
        return;
    const bool shift = e->modifiers() & Qt::ShiftModifier;
    if (col == 0 && row >= 1) {
        // A row header selects the row.
        if (moveTo(row, Cols() - 1, false))
            SetSelection(shift ? m_anchorRow : row, std::max(1, FrozenCols()), row, Cols() - 1);
        return;
    }
    // A click on a column's heading selects its body rows, 1 to the last, and makes the last one
    // current. moveTo is tried first, so a refusal by a listener leaves the selection alone.
    if (row == 0 && col >= 1) {
        if (moveTo(Rows() - 1, col, false))
            SetSelection(1, col, Rows() - 1, col);
        return;
    }
    // Dragging starts only from an accepted move; after a refusal, moving the mouse with the
    // button down selects nothing.
    m_dragging = moveTo(row, col, shift);
}

void Grid::mouseMoveEvent(QMouseEvent* e)
{
    if (!m_dragging || !(e->buttons() & Qt::LeftButton))
        return;
    const QPoint cell = CellAt(e->position().toPoint());
    // Over the headers or outside the cells the selection keeps its last extent until the mouse is
    // back on a body cell.
    if (cell.y() >= 1 && cell.x() >= 1)
        moveTo(cell.y(), cell.x(), true);
}

void Grid::mouseDoubleClickEvent(QMouseEvent* e)
{
    const QPoint cell = CellAt(e->position().toPoint());
    // The first click has already tried to move here. If a listener refused it or sent it
    // elsewhere, the cell under the mouse is not the current one and no editor opens.
    if (cell.y() == m_row && cell.x() == m_col)
        StartEdit();
}

void Grid::focusOutEvent(QFocusEvent* e)
{
    QAbstractScrollArea::focusOutEvent(e);
    // Repainted so the dotted focus rectangle goes away.
    viewport()->update();
}

// ------------------------------------------------------------ printing

namespace {
// An empty name gives the system's default printer. The type is a parameter so that the preview
// can have its own QPrinter subclass set up the same way.
template <typename Printer = QPrinter>
std::unique_ptr<Printer> printerFor(const QString& name)
{
    std::unique_ptr<Printer> printer;
    if (!name.isEmpty())
        printer = std::make_unique<Printer>(QPrinterInfo::printerInfo(name), QPrinter::HighResolution);
    else
        printer = std::make_unique<Printer>(QPrinter::HighResolution);
    return printer;
}

// A preview, print or PDF of more pages than this shows its progress, page
// by page, with "Renunt".
constexpr int PaginiCuProgres = 100;

// The progress window of a long run of pages (none for a few).
class ProgresPagini {
public:
    ProgresPagini(int pagini, const QString& text, const QString& titlu)
    {
        // Exactly 100 pages still run without a window; 101 show one.
        if (pagini > PaginiCuProgres)
            m_progres = ui().progress(text.arg(Numarat(pagini, QStringLiteral("pagina"), QStringLiteral("pagini"))),
                                      pagini, titlu);
    }
    // `gata` pages done; false once the clerk pressed "Renunt".
    bool pagina(int gata) { return !m_progres || m_progres->step(gata); }
    bool activ() const { return m_progres != nullptr; }

private:
    std::unique_ptr<Progress> m_progres;
};

// How many of the pages first..last (last 0: to the end) are drawn.
int PaginiDinInterval(const PrintedPages& pagini, int first, int last)
{
    const int count = pagini.count();
    // Out-of-range limits are pulled in, never refused. Of 10 pages, first 3 with last 0 gives 8
    // pages, last 50 counts as 10, and last 2 becomes 3, a single page.
    first = std::clamp(first, 1, count);
    last = last <= 0 ? count : std::clamp(last, first, count);
    return last - first + 1;
}

// Cancelling is kept apart from failing, so that PrintAll does not report a fault for a run the
// clerk stopped.
enum class Tiparit { Tot, Renuntat, Esuat };

// Pages first..last on a printer already set up. "Renunt" aborts the
// printer's job; where the printer writes a file, that file is removed.
Tiparit TiparestePagini(QPrinter& printer, const PrintedPages& pagini, int first, int last)
{
    ProgresPagini progres(PaginiDinInterval(pagini, first, last), QStringLiteral("Se tiparesc cele %1 ..."),
                          QStringLiteral("Tiparire"));
    bool renuntat = false;
    // The callback's false stops renderPages, whose result alone would not tell a cancel from a
    // fault; renuntat records which it was, and is therefore tested first.
    const bool ok = renderPages(printer, pagini, first, last, [&](int gata) {
        if (progres.pagina(gata))
            return true;
        renuntat = true;
        printer.abort();
        return false;
    });
    if (renuntat) {
        if (!printer.outputFileName().isEmpty())
            QFile::remove(printer.outputFileName());
        return Tiparit::Renuntat;
    }
    // The printer's state is asked as well, so an error or abort it reports counts as a failure
    // even after every page was drawn.
    return ok && printer.printerState() != QPrinter::Error && printer.printerState() != QPrinter::Aborted
               ? Tiparit::Tot
               : Tiparit::Esuat;
}

// Pages first..last to a PDF file, whole or not at all.
RezultatScriere ScriePdf(const PrintedPages& pagini, const QString& cale, int first, int last)
{
    ProgresPagini progres(PaginiDinInterval(pagini, first, last),
                          QStringLiteral("Se scriu cele %1 in fisierul PDF ..."), FisierPdf());
    return renderPdf(cale, pagini, first, last, [&](int gata) { return progres.pagina(gata); });
}

// Thrown by the preview's printer when the clerk cancels the progress: it
// ends the pages, and is caught where they started.
struct PrevizualizareOprita {};

// The preview's printer. Each new page of a preview is a step of the
// progress window; Cancel stops there.
class ImprimantaPrevizualizare : public QPrinter {
public:
    using QPrinter::QPrinter;

    bool newPage() override
    {
        // The counter starts at 1 because the first page comes with the painter, without a call
        // here. Outside the blank-page run of deseneaza m_progres is null, and pages are added
        // without any check.
        if (m_progres && !m_progres->pagina(++m_pagina))
            throw PrevizualizareOprita{};
        return QPrinter::newPage();
    }

    // The pages of the sheet; false when the clerk cancelled. For the
    // preview's view the pages are only counted and left blank: the view
    // draws each when it shows it (PaginiLaVedere). Printed from the
    // preview, they are drawn whole, as the grid prints them.
    bool deseneaza(const Sheet& sheet)
    {
        // Dropped at the start, so that after a cancel or a print pagini() gives none instead of
        // the pages of an earlier layout.
        m_pagini.reset();
        std::shared_ptr<const PrintedPages> pagini;
        try {
            pagini = aseazaPaginile(sheet);
        } catch (const PrevizualizareOprita&) {
            return false;
        }
        // The preview's pages are recorded pictures.
        if (paintEngine()->type() != QPaintEngine::Picture)
            return TiparestePagini(*this, *pagini, 1, 0) != Tiparit::Renuntat;
        ProgresPagini progres(pagini->count(), QStringLiteral("Se pregatesc cele %1 ale previzualizarii ..."),
                              QStringLiteral("Previzualizare"));
        // Points to a local object, so it has to be null again before this method returns; both
        // the normal path and the cancel pass the line that clears it.
        m_progres = progres.activ() ? &progres : nullptr;
        m_pagina = 1;
        bool gata = true;
        try {
            // Set before the painter starts, so that page 1 already has this layout.
            setPageLayout(pagini->layout());
            QPainter p(this);
            for (int i = 2; i <= pagini->count(); ++i)
                newPage();
            // Kept only once all the blank pages exist, as the view later pairs its papers with
            // these pages one to one.
            m_pagini = pagini;
        } catch (const PrevizualizareOprita&) {
            gata = false;
        }
        m_progres = nullptr;
        return gata;
    }

    // The pages the preview shows last, none after a cancel.
    std::shared_ptr<const PrintedPages> pagini() const { return m_pagini; }

private:
    // The pages laid out. A sheet too wide for its page has its columns
    // share the page and its rows measured again (seconds for a list of
    // thousands of rows): the progress window is made as that fitting
    // starts, answers every few thousand rows of it, and its "Renunt" stops
    // there.
    static std::shared_ptr<const PrintedPages> aseazaPaginile(const Sheet& sheet)
    {
        std::unique_ptr<Progress> progres;
        auto pagini = std::make_shared<const PrintedPages>(sheet, [&](int trecute) {
            if (!progres)
                progres = ui().progress(QStringLiteral("Se aseaza randurile in paginile previzualizarii ..."), FitPasses,
                                        QStringLiteral("Previzualizare"));
            // Held one below the end, so the window does not count as finished before the layout
            // is; the last step comes after the constructor returns.
            if (!progres->step(std::min(trecute, FitPasses - 1)))
                throw PrevizualizareOprita{};
        });
        if (progres && !progres->step(FitPasses))
            throw PrevizualizareOprita{};
        return pagini;
    }

    // Borrowed from deseneaza for the length of one run; null when no progress window is shown.
    ProgresPagini* m_progres = nullptr;
    int m_pagina = 1;
    std::shared_ptr<const PrintedPages> m_pagini;
};

// Draws the preview's pages on its view as they come into sight, over the
// blank papers the view shows: only the pages on the screen are ever drawn,
// whatever the count. The view's papers are its scene's items, one a page
// in the order of the pages.
class PaginiLaVedere : public QObject {
public:
    PaginiLaVedere(QPrintPreviewWidget* previzualizare, ImprimantaPrevizualizare* imprimanta)
        : QObject(previzualizare), m_imprimanta(imprimanta),
          m_vedere(previzualizare->findChild<QGraphicsView*>())
    {
        // The view is found by its type among the preview's children. If there is none, nothing is
        // hooked up and the papers stay blank.
        if (!m_vedere)
            return;
        m_vedere->viewport()->installEventFilter(this);
        connect(previzualizare, &QPrintPreviewWidget::previewChanged, this, &PaginiLaVedere::actualizeaza);
    }

protected:
    bool eventFilter(QObject* obiect, QEvent* e) override
    {
        // The flag lets the event sent again below reach the view itself instead of coming back
        // into this branch. An empty m_foi also means m_pagini may be null, so nothing past this
        // line may run then.
        if (e->type() != QEvent::Paint || m_inDesen || m_foi.isEmpty())
            return false;
        {
            // The view paints its papers first.
            const QScopedValueRollback inDesen(m_inDesen, true);
            QCoreApplication::sendEvent(obiect, e);
        }
        const QRegion zona = static_cast<QPaintEvent*>(e)->region();
        QPainter p(m_vedere->viewport());
        const qreal dpi = m_imprimanta->resolution();
        const QRect hartie = m_pagini->layout().paintRectPixels(int(dpi));
        for (QGraphicsItem* foaie : m_vedere->items(zona.boundingRect())) {
            // 0 stands for an item that is not one of the papers, which is why pages are numbered
            // from 1.
            const int pagina = m_foi.value(foaie);
            if (pagina == 0)
                continue;
            // Leads from the paper's own units, the printer's pixels, through the scene to the
            // pixels of the screen.
            const QTransform t = foaie->sceneTransform() * m_vedere->viewportTransform();
            // Too small to read (all the pages at once): the papers alone.
            if (t.mapRect(QRectF(hartie)).height() < PaperMinimPeEcran)
                continue;
            p.save();
            // The repaint region is in screen pixels, so it is set before the transform; the
            // paper's printable area is in page units, so it is added after it.
            p.setClipRegion(zona);
            p.setTransform(t);
            p.setClipRect(hartie, Qt::IntersectClip);
            p.translate(hartie.topLeft());
            m_pagini->paint(p, pagina, dpi);
            p.restore();
        }
        // The view has already had this event through sendEvent; passing it on would paint the
        // blank papers over the pages.
        return true;
    }

private:
    // A page shorter than this on the screen (pixels) is left blank.
    static constexpr double PaperMinimPeEcran = 60;

    // After the preview laid out its pages anew: which paper is which page.
    void actualizeaza()
    {
        // The view also reports changes such as a new zoom. The same PrintedPages means the papers
        // are still those already matched.
        if (m_pagini == m_imprimanta->pagini())
            return;
        m_pagini = m_imprimanta->pagini();
        m_foi.clear();
        if (!m_pagini)
            return;
        const QList<QGraphicsItem*> foi = m_vedere->scene()->items(Qt::AscendingOrder);
        // If papers and pages do not match in number, none is matched: blank papers are better
        // than a page drawn on the wrong one.
        if (foi.size() != m_pagini->count())
            return;
        for (int i = 0; i < foi.size(); ++i)
            m_foi.insert(foi[i], i + 1);
    }

    ImprimantaPrevizualizare* m_imprimanta;
    QGraphicsView* m_vedere;
    std::shared_ptr<const PrintedPages> m_pagini;
    QHash<QGraphicsItem*, int> m_foi;
    bool m_inDesen = false;
};

} // namespace

// Makes the preview with its own printer, deleted when the dialog is destroyed. The dialog deletes
// itself on close unless the caller turns that off, as PrintPreview does. A zoom of 0 or less
// keeps the dialog's own zoom; 150 means a factor of 1.5.
QPrintPreviewDialog* Grid::createPreviewDialog(int zoom)
{
    CommitEdit();
    ImprimantaPrevizualizare* raw = printerFor<ImprimantaPrevizualizare>(CurrentPrinter()).release();
    auto* dlg = new QPrintPreviewDialog(raw, this);
    dlg->setAttribute(Qt::WA_DeleteOnClose);
    dlg->setWindowTitle(QStringLiteral("Previzualizare"));
    // The pages belong to the printer: they go with it.
    connect(dlg, &QObject::destroyed, dlg, [raw] {
        delete raw;
        RedaMemoria();
    });
    // Sent both to fill the preview and to print from it; the type of the paint engine tells
    // which. Closing after a cancel is queued, since the dialog is still in the middle of making
    // its pages when this runs.
    connect(dlg, &QPrintPreviewDialog::paintRequested, this, [this, raw, dlg](QPrinter*) {
        // Printed from the preview rather than drawn for it: checked as
        // PrintAll checks, after the printer dialog.
        if (raw->paintEngine()->type() != QPaintEngine::Picture && !printAllowed())
            return;
        // Cancelled: the preview closes rather than show part of the pages.
        if (!raw->deseneaza(*this))
            QMetaObject::invokeMethod(dlg, &QDialog::reject, Qt::QueuedConnection);
    });
    // Beside the print button: the same pages to a PDF file. Without a
    // printer (or with the PDF choice current) the print button does that too.
    auto* pdf = new QAction(FisierPdf(), dlg);
    pdf->setObjectName(QStringLiteral("actFisierPdf"));
    // The preview closes once the file is written; after a cancel or a failed write it stays open.
    connect(pdf, &QAction::triggered, dlg, [this, dlg] {
        if (SavePdf())
            dlg->accept();
    });
    // QPrintPreviewDialog gives no access to its print action, so it is looked for by its text,
    // translated in the dialog's own context as Qt does.
    const QString textPrint = QCoreApplication::translate("QPrintPreviewDialog", "Print");
    for (QToolBar* bara : dlg->findChildren<QToolBar*>()) {
        for (QAction* a : bara->actions()) {
            if (a->text() != textPrint)
                continue;
            if (PrintsToPdf()) {
                // Only the dialog's own handling of the button is cut; the button then starts the
                // PDF action instead.
                disconnect(a, &QAction::triggered, dlg, nullptr);
                connect(a, &QAction::triggered, pdf, &QAction::trigger);
            }
            bara->insertAction(nullptr, pdf);
            // Reached by the keys as every button is: its standard key, a
            // letter, and Tab (the bar's buttons take no focus by themselves).
            a->setShortcut(QKeySequence::Print);
            a->setToolTip(a->toolTip() + QStringLiteral(" (Ctrl+P)"));
            pdf->setShortcut(QKeySequence(Qt::ALT | Qt::Key_F));
            pdf->setToolTip(pdf->toolTip() + QStringLiteral(" (Alt+F)"));
            break;
        }
        for (QAction* a : bara->actions())
            if (QWidget* buton = bara->widgetForAction(a); buton && qobject_cast<QToolButton*>(buton))
                buton->setFocusPolicy(Qt::StrongFocus);
    }
    if (auto* view = dlg->findChild<QPrintPreviewWidget*>()) {
        new PaginiLaVedere(view, raw);
        if (zoom > 0) {
            view->setZoomMode(QPrintPreviewWidget::CustomZoom);
            view->setZoomFactor(zoom / 100.0);
        }
    }
    dlg->resize(900, 700);
    return dlg;
}

// Column 0 does not count as content, nor do hidden rows and columns. Row 0 does, so a sheet with
// only its headings can still be printed.
bool Grid::NothingToPrint() const
{
    for (int r = 0; r < Rows(); ++r) {
        if (!rowHasText(r) || (RowHasOwnHeight(r) && RowHeight(r) <= 0))
            continue;
        for (int c = 1; c < Cols(); ++c)
            if (!textView(r, c).trimmed().isEmpty() && columnWidth(c) != 0)
                return false;
    }
    return true;
}

// True means the clerk has already been told, so callers just return.
bool Grid::refusedAsEmpty() const
{
    if (!NothingToPrint())
        return false;
    ui().message(MesajNimicDeTiparit(), MsgIcon::Warning);
    return true;
}

void Grid::PrintPreview(int zoom)
{
    if (refusedAsEmpty())
        return;
    // Shown through the Ui service like every modal window of the program.
    std::unique_ptr<QPrintPreviewDialog> dlg(createPreviewDialog(zoom));
    // The unique_ptr owns the dialog here; if closing deleted it as well, it would be destroyed
    // twice.
    dlg->setAttribute(Qt::WA_DeleteOnClose, false);
    dlg->setObjectName(QStringLiteral("PrintPreview"));
    ui().execDialog(*dlg);
}

// Hands ok back unchanged, so callers can return the result directly.
bool Grid::reportPrintFault(bool ok, const QString& printer)
{
    if (!ok)
        ui().message(QStringLiteral("Tiparirea pe imprimanta \"%1\" nu a reusit.").arg(printer), MsgIcon::Critical);
    return ok;
}

bool Grid::PrintPages(QPrinter& printer, int first, int last)
{
    // Text still in the editor is put in the sheet first, so it is on the paper too.
    CommitEdit();
    return TiparestePagini(printer, PrintedPages(*this), first, last) == Tiparit::Tot;
}

bool Grid::PrintAll()
{
    if (refusedAsEmpty())
        return false;
    // Comes before printAllowed, because SavePdf asks that itself; the other order would ask
    // twice.
    if (PrintsToPdf())
        return SavePdf();
    if (!printAllowed())
        return false;
    const QString name = CurrentPrinter();
    auto printer = printerFor(name);
    CommitEdit();
    const Tiparit tiparit = TiparestePagini(*printer, PrintedPages(*this), 1, 0);
    return tiparit != Tiparit::Renuntat && reportPrintFault(tiparit == Tiparit::Tot, name);
}

bool Grid::PrintPage(int page)
{
    if (refusedAsEmpty())
        return false;
    // Counted before anything is printed, so a page that does not exist is reported rather than
    // pulled into range, as the printing helpers would do.
    const int count = PageCount();
    if (page < 1 || page > count) {
        ui().message(QStringLiteral("Pagina %1 nu exista. Grila are %2.")
                         .arg(page)
                         .arg(Numarat(count, QStringLiteral("pagina"), QStringLiteral("pagini"))),
                     MsgIcon::Warning);
        return false;
    }
    if (PrintsToPdf())
        return SavePdf(page, page);
    if (!printAllowed())
        return false;
    const QString name = CurrentPrinter();
    auto printer = printerFor(name);
    return reportPrintFault(PrintPages(*printer, page, page), name);
}

// Being const, it commits no open editor, so text still being typed is not in the file. It shows
// no message about the result either, and the caller has only the returned value to go by.
bool Grid::ExportPdf(const QString& path, int first, int last) const
{
    return ScriePdf(PrintedPages(*this), path, first, last).ok;
}

bool Grid::SavePdf(int first, int last)
{
    CommitEdit();
    if (refusedAsEmpty())
        return false;
    QString nume = window()->windowTitle().trimmed();
    // The window's title serves as the suggested file name, with characters a file name cannot
    // hold replaced: "Lista 1/2" becomes "Lista 1-2".
    for (QChar& ch : nume)
        if (ch.unicode() < 32 || QStringLiteral("/\\:*?\"<>|").contains(ch))
            ch = u'-';
    if (nume.isEmpty())
        nume = QStringLiteral("Raport");
    // An empty path means no file was chosen, and nothing is written or reported.
    const QString cale = AlegeFisierPdf(nume + QStringLiteral(".pdf"));
    if (cale.isEmpty())
        return false;
    if (!printAllowed())
        return false;
    const PrintedPages pagini(*this);
    const RezultatScriere scris = ScriePdf(pagini, cale, first, last);
    // A cancel is tested before the failure, so stopping the progress brings no error message.
    if (scris.anulat)
        return false;
    if (!scris) {
        ui().message(MesajNescris(cale, scris), MsgIcon::Critical);
        return false;
    }
    // The count comes from the same clamping as the pages written, so the message is right for
    // limits such as last 0.
    ui().message(MesajPdfSalvat(cale, PaginiDinInterval(pagini, first, last)), MsgIcon::Information, FisierPdf());
    return true;
}

} // namespace kestrova
