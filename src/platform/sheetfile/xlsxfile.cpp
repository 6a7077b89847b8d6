// .xlsx through libxlsxwriter.

#include "platform/sheetfile/sheetcells.h"
#include "platform/sheetfile/sheetfile.h"
#include "platform/sheetfile/writing.h"
#include "platform/ini/jurnal.h"
#include "platform/ui/ui.h"

#include <xlsxwriter.h>

#include <QFile>

namespace kestrova::sheetfile {

using namespace kestrova::grid;

namespace {

// Excel keeps at most this many characters in a cell.
constexpr int kMaxCellText = 32767;

uint8_t borderStyle(int line)
{
    return line == Thick ? LXW_BORDER_THICK : line == Thin ? LXW_BORDER_THIN : LXW_BORDER_NONE;
}

class XlsxFormats {
public:
    XlsxFormats(lxw_workbook* book, const SheetCells& cells) : m_book(book), m_cells(cells) {}

    lxw_format* operator[](int style)
    {
        if (style >= int(m_formats.size()))
            m_formats.resize(style + 1, nullptr);
        if (!m_formats[style])
            m_formats[style] = make(m_cells.styles()[style]);
        return m_formats[style];
    }

private:
    lxw_format* make(const CellStyle& s)
    {
        lxw_format* f = workbook_add_format(m_book);
        format_set_font_name(f, s.font.name.toUtf8().constData());
        format_set_font_size(f, s.font.size);
        if (s.font.bold) format_set_bold(f);
        if (s.font.italic) format_set_italic(f);
        if (s.font.underline) format_set_underline(f, LXW_UNDERLINE_SINGLE);
        switch (s.horizontal) {
        case Align::Left: format_set_align(f, LXW_ALIGN_LEFT); break;
        case Align::Center: format_set_align(f, LXW_ALIGN_CENTER); break;
        case Align::Right: format_set_align(f, LXW_ALIGN_RIGHT); break;
        default: break; // general: numbers right, texts left
        }
        format_set_align(f, s.vertical == Align::Top      ? LXW_ALIGN_VERTICAL_TOP
                            : s.vertical == Align::Bottom ? LXW_ALIGN_VERTICAL_BOTTOM
                                                          : LXW_ALIGN_VERTICAL_CENTER);
        if (s.wrap) format_set_text_wrap(f);
        if (s.back >= 0) {
            format_set_pattern(f, LXW_PATTERN_SOLID);
            format_set_bg_color(f, lxw_color_t(s.back));
        }
        if (s.top) format_set_top(f, borderStyle(s.top));
        if (s.bottom) format_set_bottom(f, borderStyle(s.bottom));
        if (s.left) format_set_left(f, borderStyle(s.left));
        if (s.right) format_set_right(f, borderStyle(s.right));
        if (s.diagonalUp || s.diagonalDown) {
            format_set_diag_type(f, s.diagonalUp && s.diagonalDown ? LXW_DIAGONAL_BORDER_UP_DOWN
                                    : s.diagonalUp                 ? LXW_DIAGONAL_BORDER_UP
                                                                   : LXW_DIAGONAL_BORDER_DOWN);
            format_set_diag_border(f, borderStyle(std::max(s.diagonalUp, s.diagonalDown)));
        }
        if (s.decimals >= 0) {
            QByteArray pattern("0");
            if (s.decimals > 0)
                pattern += '.' + QByteArray(s.decimals, '0');
            format_set_num_format(f, pattern.constData());
        }
        return f;
    }

    lxw_workbook* m_book;
    const SheetCells& m_cells;
    std::vector<lxw_format*> m_formats;
};

// Whether `t` reads "_xHHHH_" from `i`: what an office program may take for
// the character HHHH in a cell's text. LibreOffice takes fewer digits too
// ("_x12_"), so any run of hex digits counts; "X" in either case.
bool escapeAt(const QString& t, qsizetype i)
{
    if (i + 3 >= t.size() || t[i] != u'_' || (t[i + 1] != u'x' && t[i + 1] != u'X'))
        return false;
    qsizetype k = i + 2;
    for (; k < t.size(); ++k) {
        const char16_t c = t[k].unicode();
        if (!((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F')))
            break;
    }
    return k > i + 2 && k < t.size() && t[k] == u'_';
}

// The text of a cell as the file holds it: a "_" that starts "_xHHHH_" is
// written as "_x005F_" (the file's own escape of "_"), so the office program
// shows the text as typed, not the character HHHH. (Control characters
// libxlsxwriter writes as "_xHHHH_" itself.) At most Excel's number of
// characters, counted as the file holds them.
QByteArray cellText(const QString& text)
{
    QString t = text.left(kMaxCellText);
    for (;;) {
        QString out;
        out.reserve(t.size());
        for (qsizetype i = 0; i < t.size(); ++i) {
            if (escapeAt(t, i))
                out += QStringLiteral("_x005F");
            out += t[i];
        }
        if (out.size() <= kMaxCellText)
            return out.toUtf8();
        t.chop(out.size() - kMaxCellText);
    }
}

Rezultat writeXlsx(const Sheet& sheet, const QString& path, Progress* progress)
{
    Rezultat result;
    lxw_workbook_options options{};
    options.constant_memory = LXW_TRUE;
    const QByteArray fileName = QFile::encodeName(path);
    lxw_workbook* book = workbook_new_opt(fileName.constData(), &options);
    if (!book) {
        result.eroare = QStringLiteral("Registrul de calcul nu a putut fi facut.");
        return result;
    }
    lxw_worksheet* ws = workbook_add_worksheet(book, nullptr);
    SheetCells cells(sheet);

    const PageSettings& page = cells.page();
    worksheet_set_paper(ws, uint8_t(detail::paperCode(page.PaperSize)));
    if (page.Orientation == Landscape)
        worksheet_set_landscape(ws);
    else
        worksheet_set_portrait(ws);
    constexpr double cmPerInch = 2.54;
    worksheet_set_margins(ws, page.LeftMargin / cmPerInch, page.RightMargin / cmPerInch, page.TopMargin / cmPerInch,
                          page.BottomMargin / cmPerInch);
    if (page.FitToWidth)
        worksheet_fit_to_pages(ws, 1, 0);
    else if (detail::printScale(sheet) != 100)
        worksheet_set_print_scale(ws, uint16_t(detail::printScale(sheet)));
    if (page.HasRepeatRows() && page.RepeatFirstRow <= cells.rows())
        worksheet_repeat_rows(ws, lxw_row_t(page.RepeatFirstRow - 1),
                              lxw_row_t(std::min(page.RepeatLastRow, cells.rows()) - 1));

    // The closing rows print with the last record.
    if (const int pageBreak = detail::footerBreak(cells, Format::Xlsx); pageBreak > 1) {
        lxw_row_t breaks[] = {lxw_row_t(pageBreak - 1), 0};
        worksheet_set_h_pagebreaks(ws, breaks);
    }

    for (int c = 1; c <= cells.cols(); ++c) {
        const int width = cells.columnWidth(c);
        if (width <= 0) {
            lxw_row_col_options hidden{1, 0, 0};
            worksheet_set_column_opt(ws, lxw_col_t(c - 1), lxw_col_t(c - 1), LXW_DEF_COL_WIDTH, nullptr, &hidden);
        } else {
            // A .xlsx gives widths in characters of the workbook's default
            // font, Calibri 11, whose digits the file counts 7 pixels wide
            // and the office program lays out about 7.4 pixels wide (the
            // columns came out 5.5 % to 6.2 % wider than asked for): the
            // file asks for that much less, so the columns print as wide as
            // the sheet's, as a .ods's do.
            constexpr double officeCharacterRatio = 1.058;
            const double pixels = width / officeCharacterRatio;
            const double characters = pixels <= 12 ? pixels / 12 : (pixels - 5) / 7;
            worksheet_set_column(ws, lxw_col_t(c - 1), lxw_col_t(c - 1), characters, nullptr);
        }
    }
    if (sheet.DefaultRowHeight() > 0)
        worksheet_set_default_row(ws, sheet.DefaultRowHeight() * 0.75, LXW_FALSE);

    XlsxFormats formats(book, cells);
    // The workbook keeps one row at a time and writes it out when the next
    // row starts, so every cell is written in its own row's turn: a range
    // merged over several rows has its value written in its first row, its
    // other cells as blanks in theirs, and is declared in its last row (the
    // library's padding of the rows already written is then refused).
    struct OpenMerge {
        lxw_row_t r1, r2;
        lxw_col_t c1, c2;
        lxw_format* format;
    };
    std::vector<OpenMerge> open;
    std::vector<OutCell> row;
    for (int r = 1; r <= cells.rows(); ++r) {
        if (progress && r % detail::kProgressRows == 0 && !progress->step(r)) {
            lxw_workbook_free(book);
            result.anulat = true;
            return result;
        }
        if (const int height = cells.rowHeight(r); height <= 0) {
            lxw_row_col_options hidden{1, 0, 0};
            worksheet_set_row_opt(ws, lxw_row_t(r - 1), LXW_DEF_ROW_HEIGHT, nullptr, &hidden);
        } else {
            worksheet_set_row_pixels(ws, lxw_row_t(r - 1), uint32_t(height), nullptr);
        }
        cells.row(r, row);
        for (const OutCell& cell : row) {
            const lxw_row_t xr = lxw_row_t(cell.row - 1);
            const lxw_col_t xc = lxw_col_t(cell.col - 1);
            lxw_format* f = formats[cell.style];
            if (cell.covered) {
                worksheet_write_blank(ws, xr, xc, f);
                continue;
            }
            if (cell.rowSpan > 1)
                open.push_back({xr, lxw_row_t(xr + cell.rowSpan - 1), xc, lxw_col_t(xc + cell.colSpan - 1), f});
            else if (cell.colSpan > 1)
                worksheet_merge_range(ws, xr, xc, xr, lxw_col_t(xc + cell.colSpan - 1), "", f);
            switch (cell.kind) {
            case OutCell::Kind::Text:
                worksheet_write_string(ws, xr, xc, cellText(cell.text).constData(), f);
                break;
            case OutCell::Kind::Number:
                if (cell.formula.isEmpty())
                    worksheet_write_number(ws, xr, xc, cell.number, f);
                else
                    worksheet_write_formula_num(ws, xr, xc, cell.formula.toUtf8().constData(), f, cell.number);
                break;
            case OutCell::Kind::Empty:
                if (cell.colSpan == 1 || cell.rowSpan > 1)
                    worksheet_write_blank(ws, xr, xc, f);
                break;
            }
        }
        std::erase_if(open, [&](const OpenMerge& m) {
            if (m.r2 != lxw_row_t(r - 1))
                return false;
            worksheet_merge_range(ws, m.r1, m.c1, m.r2, m.c2, "", m.format);
            return true;
        });
    }
    if (progress)
        progress->step(cells.rows());

    const lxw_error error = workbook_close(book);
    if (error != LXW_NO_ERROR) {
        JurnalizeazaEroare(QStringLiteral("libxlsxwriter, %1: %2").arg(path, QString::fromUtf8(lxw_strerror(error))));
        result.eroare = QStringLiteral("Registrul de calcul nu a putut fi scris complet.");
        return result;
    }
    // libxlsxwriter does not notice every failed write (a full disk among
    // them): the file is read back before it counts as written.
    result.eroare = detail::checkPackage(path);
    result.ok = result.eroare.isEmpty();
    return result;
}

} // namespace

Rezultat ScrieXlsx(const Sheet& sheet, const QString& path, Progress* progress)
{
    return ScrieIntreg(path, [&](const QString& temporary) { return writeXlsx(sheet, temporary, progress); });
}

} // namespace kestrova::sheetfile
