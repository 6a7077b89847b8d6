/*
 * Flattens a sheet into a list of its filled cells and writes that list as an xlsx workbook, an
 * OpenDocument spreadsheet or a PDF, calling the file libraries directly. The list is built once
 * and then only read, so one list can feed repeated runs. The writers depend on its row order: two
 * of them emit rows strictly forwards, and the PDF takes its row count from the last cell.
 */
#include "scrierebruta.h"

#include "platform/grid/sheet.h"
#include "platform/sheetfile/sheetcells.h"

#include <QFile>
#include <QFont>
#include <QPainter>
#include <QPdfWriter>
#include <algorithm>
#include <xlsxwriter.h>
#include <zip.h>

namespace kestrova::bench {

CeluleBrute CeluleFoii(const grid::Sheet& foaie)
{
    CeluleBrute celule;
    for (int r = 1; r < foaie.Rows(); ++r) {
        for (int c = 1; c < foaie.Cols(); ++c) {
            const QString text = foaie.text(r, c);
            if (text.isEmpty())
                continue;
            CelulaBruta x;
            // Row 0 and column 0 of the sheet are skipped, so cell (1, 1) becomes (0, 0) here.
            x.rand = r - 1;
            x.coloana = c - 1;
            int zecimale = 0;
            // Both tests must hold: a text cell that looks like a number stays text, and a number
            // cell that does not parse falls back to its text.
            x.numar = foaie.kind(r, c) == grid::ValueKind::Number
                      && sheetfile::SheetCells::parseNumber(text, x.valoare, zecimale);
            if (!x.numar)
                x.text = text.toUtf8();
            celule.push_back(std::move(x));
        }
    }
    return celule;
}

bool ScrieXlsxBrut(const CeluleBrute& celule, const QString& cale)
{
    // Row by row with the strings inline, the mode a large sheet is written in.
    lxw_workbook_options optiuni{};
    optiuni.constant_memory = LXW_TRUE;
    lxw_workbook* carte = workbook_new_opt(QFile::encodeName(cale).constData(), &optiuni);
    if (!carte)
        return false;
    lxw_worksheet* foaie = workbook_add_worksheet(carte, nullptr);
    lxw_format* text = workbook_add_format(carte);
    format_set_border(text, LXW_BORDER_THIN);
    lxw_format* numar = workbook_add_format(carte);
    format_set_border(numar, LXW_BORDER_THIN);
    format_set_num_format(numar, "0.00");
    // With constant_memory, libxlsxwriter flushes a row once a later one starts, so a cell of an
    // earlier row could no longer be written.
    for (const CelulaBruta& c : celule) {
        if (c.numar)
            worksheet_write_number(foaie, lxw_row_t(c.rand), lxw_col_t(c.coloana), c.valoare, numar);
        else
            worksheet_write_string(foaie, lxw_row_t(c.rand), lxw_col_t(c.coloana), c.text.constData(), text);
    }
    // Closing writes the file and frees the workbook with its sheet and formats; none of these
    // pointers may be used afterwards.
    return workbook_close(carte) == LXW_NO_ERROR;
}

namespace {

// A line break closes one paragraph and opens the next, so the caller must already have a text:p
// open and close it afterwards.
void adaugaEscapat(QByteArray& xml, const QByteArray& text)
{
    for (char ch : text) {
        switch (ch) {
        case '<': xml += "&lt;"; break;
        case '>': xml += "&gt;"; break;
        case '&': xml += "&amp;"; break;
        case '\n': xml += "</text:p><text:p>"; break;
        default: xml += ch; break;
        }
    }
}

} // namespace

bool ScrieOdsBrut(const CeluleBrute& celule, const QString& cale)
{
    static const QByteArray mime("application/vnd.oasis.opendocument.spreadsheet");
    QByteArray xml("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<office:document-content "
                   "xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
                   "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" "
                   "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" office:version=\"1.2\">"
                   "<office:body><office:spreadsheet><table:table table:name=\"Foaie1\">");
    xml.reserve(qsizetype(celule.size()) * 80);
    // The row now open (-1 for none) and the next column to be written in it.
    int rand = -1, coloana = 0;
    for (const CelulaBruta& c : celule) {
        if (c.rand != rand) {
            if (rand >= 0)
                xml += "</table:table-row>";
            // Skipped rows become one repeated empty row: from row 2 to row 5 the count is 5 - 2 -
            // 1 = 2.
            if (c.rand > rand + 1)
                xml += "<table:table-row table:number-rows-repeated=\"" + QByteArray::number(c.rand - rand - 1)
                       + "\"><table:table-cell/></table:table-row>";
            xml += "<table:table-row>";
            rand = c.rand;
            coloana = 0;
        }
        // After column 0 the next free column is 1, so a cell in column 3 is preceded by 2 empty
        // ones.
        if (c.coloana > coloana)
            xml += "<table:table-cell table:number-columns-repeated=\"" + QByteArray::number(c.coloana - coloana)
                   + "\"/>";
        if (c.numar) {
            xml += "<table:table-cell table:style-name=\"ce2\" office:value-type=\"float\" office:value=\"";
            xml += QByteArray::number(c.valoare, 'g', 15);
            xml += "\"/>";
        } else {
            xml += "<table:table-cell table:style-name=\"ce1\" office:value-type=\"string\"><text:p>";
            adaugaEscapat(xml, c.text);
            xml += "</text:p></table:table-cell>";
        }
        coloana = c.coloana + 1;
    }
    if (rand >= 0)
        xml += "</table:table-row>";
    xml += "</table:table></office:spreadsheet></office:body></office:document-content>";

    int eroare = 0;
    zip_t* zip = zip_open(QFile::encodeName(cale).constData(), ZIP_CREATE | ZIP_TRUNCATE, &eroare);
    if (!zip)
        return false;
    // The mimetype entry goes first and uncompressed, as OpenDocument packages expect. The final 0
    // of zip_source_buffer leaves the bytes owned here, and libzip reads them at zip_close, so xml
    // must live until then.
    const zip_int64_t i = zip_file_add(zip, "mimetype", zip_source_buffer(zip, mime.constData(), mime.size(), 0), 0);
    zip_set_file_compression(zip, zip_uint64_t(i), ZIP_CM_STORE, 0);
    zip_file_add(zip, "content.xml", zip_source_buffer(zip, xml.constData(), zip_uint64_t(xml.size()), 0), 0);
    return zip_close(zip) == 0;
}

bool PdfBrut(const CeluleBrute& celule, int pagini, const QString& cale)
{
    if (celule.empty())
        return false;
    const int randuri = celule.back().rand + 1;
    // Division rounded up: 101 rows on 4 pages give (101 + 3) / 4 = 26 rows a page. A page count
    // below 1 is taken as 1.
    const int peePagina = std::max(1, (randuri + std::max(pagini, 1) - 1) / std::max(pagini, 1));
    QPdfWriter pdf(cale);
    pdf.setPageSize(QPageSize(QPageSize::A4));
    pdf.setPageOrientation(QPageLayout::Landscape);
    pdf.setResolution(600);
    QPainter p(&pdf);
    if (!p.isActive())
        return false;
    p.setFont(QFont(QStringLiteral("Arial"), 9));
    p.scale(600.0 / 96.0, 600.0 / 96.0);
    constexpr int Latime = 100, Inaltime = 18, Margine = 40;
    int pagina = 0;
    for (const CelulaBruta& c : celule) {
        if (c.rand / peePagina != pagina) {
            pagina = c.rand / peePagina;
            pdf.newPage();
        }
        const int y = Margine + (c.rand % peePagina) * Inaltime;
        const int x = Margine + c.coloana * Latime;
        const QString text = c.numar ? QString::number(c.valoare, 'f', 2) : QString::fromUtf8(c.text);
        p.drawText(QRect(x, y, Latime, Inaltime), Qt::AlignLeft | Qt::AlignVCenter, text);
        p.drawLine(x, y + Inaltime, x + Latime, y + Inaltime);
    }
    return p.end();
}

} // namespace kestrova::bench
