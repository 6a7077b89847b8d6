#pragma once
// Reading back what LibreOffice Calc made of a spreadsheet file: the file is
// converted by Calc headless to flat OpenDocument (.fods), which is read here
// into cells, merges, lines, columns, rows and page setup as Calc holds them.

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <vector>

namespace kestrova::test {

struct CalcStyle {
    // Line widths in points per side (0: none).
    double top = 0, bottom = 0, left = 0, right = 0;
    bool bold = false;
    double fontSize = 0;
    bool wrap = false;
    QString horizontal; // fo:text-align: "start", "center", "end" or ""
    QString background; // "#rrggbb", or "" for none
};

struct CalcCell {
    QString type;  // office:value-type: "string", "float" or "" for an empty cell
    QString value; // office:value of numbers
    QString formula; // table:formula as Calc keeps it ("of:=SUM([.G13:.G15])"), "" for none
    QString text;  // the text shown, paragraphs joined by "\n"
    QString style;
    int colSpan = 1, rowSpan = 1;
    bool covered = false;
};

struct CalcSheet {
    // cells[row][col], both from 1; missing cells are empty.
    QMap<int, QMap<int, CalcCell>> cells;
    QMap<QString, CalcStyle> styles;
    QMap<int, bool> hiddenColumns, hiddenRows;
    QMap<int, double> columnWidthIn, rowHeightIn;
    // The first table's page: "landscape"/"portrait", sizes in inches, scale
    // "80%", or fitted to a number of pages wide ("1").
    QString orientation, scale, pagesWide;
    double pageWidthIn = 0, pageHeightIn = 0, marginLeftIn = 0, marginTopIn = 0;

    CalcCell cell(int row, int col) const { return cells.value(row).value(col); }
    CalcStyle style(int row, int col) const { return styles.value(cell(row, col).style); }
    // "A1:D1"-style names of the merged ranges, in reading order.
    QStringList merges() const;
};

// Converts the files with one Calc run (its own profile folder under
// `work`) to .fods (or the format named, "pdf" say) in `work`; the error
// text is empty on success.
QString convertWithCalc(const QStringList& files, const QString& work, const QString& format = QStringLiteral("fods"));
// The page count of a PDF (pdfinfo), -1 when it cannot be read.
int pdfPages(const QString& path);
// The text of pages first..last of a PDF (pdftotext -layout; 0 for last:
// to the end), pages ended by a form feed.
QString pdfText(const QString& path, int first = 1, int last = 0);
// A word of a PDF and its box on its page (from 1), in points from the
// page's top left corner, as pdftotext -bbox gives it, with the page's size.
struct PdfWord {
    int page = 0;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    QString text;
    double pageWidth = 0, pageHeight = 0;
};
QList<PdfWord> pdfWords(const QString& path);
// The size, in points, of every run of text a PDF written by LibreOffice
// shows, as its own font operators give it (LibreOffice sets each run's
// printed size in its "Tf", scale and zoom applied), with the page it is
// on (from 1); empty when the file cannot be read.
struct PdfTextSize {
    int page = 0;
    double points = 0;
};
QList<PdfTextSize> pdfTextSizes(const QString& path);
// The first word of the PDF that does not print whole on its page, as
// pdftoppm renders the pages (into `work`), with why, or "" when every
// word does: a rule runs through it (across its letters, or down through
// them), or a part of it holds no ink (its cell cut it off: a row too low
// for its lines, a column too narrow, a word printed outside its cell). A
// PDF's text carries a word whether or not its cell clips it; the picture
// shows what a reader sees. Words of fewer than two letters or digits are
// left out.
QString clippedWord(const QString& path, const QList<PdfWord>& words, const QString& work);
// Keeps a copy of the PDF in `folder` (where it is not there already) and
// its pages as PNG pictures beside it (pdftoppm at 100 dpi), for a person to
// look at; "" or why not.
QString keepPages(const QString& path, const QString& folder);

// Reads a .fods file; false with `error` set when it cannot.
bool readFods(const QString& path, CalcSheet& sheet, QString& error);
// "A1" for row 1, column 1.
QString cellName(int row, int col);

} // namespace kestrova::test
