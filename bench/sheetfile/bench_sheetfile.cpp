// Spreadsheet files from a 50,000-row report sheet, each beside the bare
// write of the same cells (the library alone, no sheet, one format per kind).

#include "platform/sheetfile/sheetfile.h"

#include <benchmark/benchmark.h>
#include <xlsxwriter.h>
#include <zip.h>

#include <QBuffer>
#include <QGuiApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QXmlStreamWriter>

using namespace kestrova;

namespace {

constexpr int kRows = 50000;
constexpr int kCols = 7;

struct Row {
    QString nume, cnp, adresa, stare;
    double suma;
    int copii, numar;
};

const std::vector<Row>& rows()
{
    static const std::vector<Row> data = [] {
        std::vector<Row> v;
        v.reserve(kRows);
        for (int i = 0; i < kRows; ++i)
            v.push_back({QStringLiteral("Popescu Ştefan-Mărţişor %1").arg(i),
                         QStringLiteral("%1").arg(1850101400000LL + i * 7919LL % 100000000LL),
                         QStringLiteral("Str. Bisericii nr. %1, bl. A%2").arg(i % 300).arg(i % 17),
                         i % 3 ? QStringLiteral("Aprobat") : QStringLiteral("In plata"), 82 + (i % 500) * 0.5,
                         i % 5, i + 1});
        return v;
    }();
    return data;
}

// The report: a heading of merged rows, titles, the rows with thin lines,
// a thick line under the last, a footer merge.
const grid::Sheet& reportSheet()
{
    static const grid::Sheet sheet = [] {
        grid::Sheet s;
        const int header = 3;
        s.SetCols(kCols + 1);
        s.SetRows(header + kRows + 3);
        s.Range(1, 1, 2, kCols).Merge();
        s.Cell(1, 1).SetText(QStringLiteral("Situatia cererilor de alocatie\npe luna curenta"));
        s.Range(1, 1, 1, 1).SetFontBold(true);
        s.Range(1, 1, 1, 1).SetAlignment(grid::Align::CenterMiddle);
        const QStringList titles = {"Nr.", "Nume si prenume", "CNP", "Adresa", "Stare", "Suma", "Copii"};
        for (int c = 1; c <= kCols; ++c)
            s.Cell(header, c).SetText(titles[c - 1]);
        s.Range(header, 1, header, kCols).SetFontBold(true);
        const auto& data = rows();
        for (int i = 0; i < kRows; ++i) {
            const int r = header + 1 + i;
            const Row& d = data[i];
            s.Cell(r, 1).SetText(QString::number(d.numar));
            s.Cell(r, 1).SetKind(grid::ValueKind::Number);
            s.Cell(r, 2).SetText(d.nume);
            s.Cell(r, 3).SetText(d.cnp);
            s.Cell(r, 4).SetText(d.adresa);
            s.Cell(r, 5).SetText(d.stare);
            s.Cell(r, 6).SetText(QString::number(d.suma, 'f', 2));
            s.Cell(r, 6).SetKind(grid::ValueKind::Number);
            s.Cell(r, 7).SetText(QString::number(d.copii));
            s.Cell(r, 7).SetKind(grid::ValueKind::Number);
        }
        s.Range(header, 1, header + kRows, kCols).SetBorders(grid::InsideHorizontal, grid::Thin);
        s.Range(header, 1, header + kRows, kCols).SetBorders(grid::InsideVertical, grid::Thin);
        s.Range(header, 1, header + kRows, kCols).SetBorders(grid::EdgeBottom, grid::Thick);
        for (int c = 1; c <= kCols; ++c)
            s.Column(c).SetWidth(sheetfile::PixeliLatime(c == 2 || c == 4 ? 30 : 12));
        const int foot = header + kRows + 2;
        s.Range(foot, 5, foot, 7).Merge();
        s.Cell(foot, 5).SetText(QStringLiteral("As Social,"));
        return s;
    }();
    return sheet;
}

QString target(const QTemporaryDir& dir, const char* name)
{
    return dir.filePath(QString::fromLatin1(name));
}

void WriteXlsx(benchmark::State& state)
{
    const grid::Sheet& sheet = reportSheet();
    QTemporaryDir dir;
    for (auto _ : state) {
        if (!sheetfile::ScrieXlsx(sheet, target(dir, "raport.xlsx")))
            state.SkipWithError("write failed");
    }
    state.counters["bytes"] = double(QFile(target(dir, "raport.xlsx")).size());
}

// The same cells straight into libxlsxwriter: one format per column kind.
void BareXlsx(benchmark::State& state)
{
    const auto& data = rows();
    QTemporaryDir dir;
    const QByteArray path = QFile::encodeName(target(dir, "bare.xlsx"));
    for (auto _ : state) {
        lxw_workbook_options options{};
        lxw_workbook* book = workbook_new_opt(path.constData(), &options);
        lxw_worksheet* ws = workbook_add_worksheet(book, nullptr);
        lxw_format* text = workbook_add_format(book);
        format_set_border(text, LXW_BORDER_THIN);
        lxw_format* number = workbook_add_format(book);
        format_set_border(number, LXW_BORDER_THIN);
        format_set_num_format(number, "0.00");
        for (int i = 0; i < kRows; ++i) {
            const Row& d = data[i];
            const lxw_row_t r = lxw_row_t(3 + i);
            worksheet_write_number(ws, r, 0, d.numar, text);
            worksheet_write_string(ws, r, 1, d.nume.toUtf8().constData(), text);
            worksheet_write_string(ws, r, 2, d.cnp.toUtf8().constData(), text);
            worksheet_write_string(ws, r, 3, d.adresa.toUtf8().constData(), text);
            worksheet_write_string(ws, r, 4, d.stare.toUtf8().constData(), text);
            worksheet_write_number(ws, r, 5, d.suma, number);
            worksheet_write_number(ws, r, 6, d.copii, text);
        }
        if (workbook_close(book) != LXW_NO_ERROR)
            state.SkipWithError("write failed");
    }
}

void WriteOds(benchmark::State& state)
{
    const grid::Sheet& sheet = reportSheet();
    QTemporaryDir dir;
    for (auto _ : state) {
        if (!sheetfile::ScrieOds(sheet, target(dir, "raport.ods")))
            state.SkipWithError("write failed");
    }
    state.counters["bytes"] = double(QFile(target(dir, "raport.ods")).size());
}

// The same cells as plain OpenDocument XML (one style name per cell), zipped.
void BareOds(benchmark::State& state)
{
    const auto& data = rows();
    QTemporaryDir dir;
    const QByteArray path = QFile::encodeName(target(dir, "bare.ods"));
    static const QByteArray mime("application/vnd.oasis.opendocument.spreadsheet");
    for (auto _ : state) {
        QByteArray content("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<office:document-content "
                           "xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
                           "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" "
                           "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" office:version=\"1.2\">"
                           "<office:body><office:spreadsheet>");
        {
            QBuffer buffer(&content);
            buffer.open(QIODevice::WriteOnly | QIODevice::Append);
            QXmlStreamWriter w(&buffer);
            w.writeStartElement(QStringLiteral("table:table"));
            auto cell = [&](const QString& text) {
                w.writeStartElement(QStringLiteral("table:table-cell"));
                w.writeAttribute(QStringLiteral("table:style-name"), QStringLiteral("ce1"));
                w.writeAttribute(QStringLiteral("office:value-type"), QStringLiteral("string"));
                w.writeTextElement(QStringLiteral("text:p"), text);
                w.writeEndElement();
            };
            auto number = [&](double v) {
                w.writeEmptyElement(QStringLiteral("table:table-cell"));
                w.writeAttribute(QStringLiteral("table:style-name"), QStringLiteral("ce2"));
                w.writeAttribute(QStringLiteral("office:value-type"), QStringLiteral("float"));
                w.writeAttribute(QStringLiteral("office:value"), QString::number(v, 'g', QLocale::FloatingPointShortest));
            };
            for (const Row& d : data) {
                w.writeStartElement(QStringLiteral("table:table-row"));
                number(d.numar);
                cell(d.nume);
                cell(d.cnp);
                cell(d.adresa);
                cell(d.stare);
                number(d.suma);
                number(d.copii);
                w.writeEndElement();
            }
            w.writeEndElement();
            w.setDevice(nullptr);
        }
        content += "</office:spreadsheet></office:body></office:document-content>";
        int error = 0;
        zip_t* zip = zip_open(path.constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
        zip_int64_t i = zip_file_add(zip, "mimetype", zip_source_buffer(zip, mime.constData(), mime.size(), 0), 0);
        zip_set_file_compression(zip, zip_uint64_t(i), ZIP_CM_STORE, 0);
        zip_file_add(zip, "content.xml", zip_source_buffer(zip, content.constData(), content.size(), 0), 0);
        if (zip_close(zip) != 0)
            state.SkipWithError("write failed");
    }
}

} // namespace

BENCHMARK(WriteXlsx)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BareXlsx)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(WriteOds)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BareOds)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv)
{
    // The writers measure numbers in the cells' fonts, as in the program.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    reportSheet(); // built once, outside the measures
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
