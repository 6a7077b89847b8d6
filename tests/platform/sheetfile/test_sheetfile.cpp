// Spreadsheet files without the office program: the package, writes that
// fail or are cancelled, file names and lock files, and the export path
// with each office setting.

#include "core/exportfoaie.h"
#include "core/globals.h"
#include "fixture.h"
#include "platform/ini/fileinihelper.h"
#include "platform/sheetfile/sheetcells.h"
#include "platform/sheetfile/sheetfile.h"
#include "platform/sheetfile/writing.h"
#include "support/discdetest.h"
#include "support/testsupport.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

using namespace kestrova;
using sheetfile::Format;

namespace {

QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The names in a folder, hidden ones included.
QStringList entries(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

grid::Sheet bigSheet(int rows)
{
    grid::Sheet s;
    s.SetCols(4);
    s.SetRows(rows + 1);
    for (int r = 1; r <= rows; ++r)
        s.Cell(r, 1).SetText(QString::number(r));
    return s;
}

} // namespace

TEST(SheetFile, OdsPackageStartsWithTheStoredMimetype)
{
    test::TempFolder dir;
    const QString path = dir.file("a.ods");
    ASSERT_TRUE(sheetfile::ScrieOds(test::sheetFixture(), path).ok);

    // The first bytes of the file are the mimetype entry, uncompressed.
    const QByteArray bytes = readAll(path);
    ASSERT_GT(bytes.size(), 80);
    EXPECT_EQ(bytes.mid(30, 8), "mimetype");
    EXPECT_EQ(bytes.mid(38, 46), "application/vnd.oasis.opendocument.spreadsheet");

    int error = 0;
    zip_t* zip = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &error);
    ASSERT_NE(zip, nullptr);
    zip_stat_t st;
    ASSERT_EQ(zip_stat_index(zip, 0, 0, &st), 0);
    EXPECT_STREQ(st.name, "mimetype");
    EXPECT_EQ(st.comp_method, ZIP_CM_STORE);
    for (const char* name : {"META-INF/manifest.xml", "content.xml", "styles.xml"})
        EXPECT_GE(zip_name_locate(zip, name, 0), 0) << name;
    zip_discard(zip);
}

// One part of a package written, or empty.
QByteArray zipEntry(const QString& path, const char* name)
{
    int error = 0;
    zip_t* zip = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &error);
    if (!zip)
        return {};
    QByteArray out;
    if (zip_file_t* f = zip_fopen(zip, name, 0)) {
        char buffer[4096];
        for (zip_int64_t n; (n = zip_fread(f, buffer, sizeof buffer)) > 0;)
            out.append(buffer, qsizetype(n));
        zip_fclose(f);
    }
    zip_discard(zip);
    return out;
}

TEST(SheetFile, APrintScaleNeverTakesTheFontBelowSevenPoints)
{
    test::TempFolder dir;
    const struct {
        double font;
        int zoom;
        int written; // 100: none written
    } cases[] = {
        {8, 70, 88},   // 5.6 pt raised to 7.04
        {10, 80, 80},  // 8 pt as it was
        {10, 65, 70},
        {8, 100, 100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.zoom);
        grid::Sheet s = bigSheet(3);
        s.SetDefaultFont(QStringLiteral("Arial"), c.font, false);
        s.PageSetup().FitToWidth = false;
        s.PageSetup().Zoom = c.zoom;
        ASSERT_TRUE(sheetfile::ScrieOds(s, dir.file("a.ods")).ok);
        ASSERT_TRUE(sheetfile::ScrieXlsx(s, dir.file("a.xlsx")).ok);
        const QByteArray ods = zipEntry(dir.file("a.ods"), "styles.xml");
        const QByteArray xlsx = zipEntry(dir.file("a.xlsx"), "xl/worksheets/sheet1.xml");
        ASSERT_FALSE(ods.isEmpty());
        ASSERT_FALSE(xlsx.isEmpty());
        EXPECT_TRUE(ods.contains("style:scale-to=\"" + QByteArray::number(c.written) + "%\"")) << ods.toStdString();
        EXPECT_EQ(xlsx.contains("scale=\"" + QByteArray::number(c.written) + '"'), c.written != 100)
            << xlsx.toStdString();
    }
}

TEST(SheetFile, NumberCellsOnlyWhenTheTextIsAPlainNumber)
{
    struct Case {
        const char* text;
        bool number;
        double value;
        int decimals;
    };
    const Case cases[] = {
        {"1234.50", true, 1234.5, 2}, {"-82", true, -82, 0}, {"+3.125", true, 3.125, 3}, {" 7 ", true, 7, 0},
        {"12.5x", false, 0, 0},       {"12,5", true, 12.5, 1}, {"", false, 0, 0},       {"-", false, 0, 0},
        {"1e5", false, 0, 0},         {".5", true, 0.5, 1},    {"-245,82", true, -245.82, 2},
        {"1.234,56", false, 0, 0},    {"1,2,3", false, 0, 0},
    };
    for (const Case& c : cases) {
        double value = 0;
        int decimals = -1;
        EXPECT_EQ(sheetfile::SheetCells::parseNumber(QString::fromLatin1(c.text), value, decimals), c.number) << c.text;
        if (c.number) {
            EXPECT_DOUBLE_EQ(value, c.value) << c.text;
            EXPECT_EQ(decimals, c.decimals) << c.text;
        }
    }
}

TEST(SheetFile, SpreadsheetMeasuresInGridPixels)
{
    const QList<QPair<double, int>> widths = {{25, 180}, {8.43, 64}, {1, 12}, {0.5, 6}, {0, 0}, {-3, 0}};
    for (const auto& [chars, pixels] : widths)
        EXPECT_EQ(sheetfile::PixeliLatime(chars), pixels) << chars;
    const QList<QPair<double, int>> heights = {{30, 40}, {12.75, 17}, {15, 20}, {0, 0}};
    for (const auto& [points, pixels] : heights)
        EXPECT_EQ(sheetfile::PixeliInaltime(points), pixels) << points;
}

// A write that cannot finish leaves no file (and no temporary one) and says why;
// a file already at the target stays as it was.
TEST(SheetFile, FailedWritesLeaveNoFile)
{
    for (Format format : {Format::Xlsx, Format::Ods}) {
        SCOPED_TRACE(sheetfile::Extensie(format).toStdString());
        test::TempFolder dir;
        const grid::Sheet sheet = test::sheetFixture();

        // A folder that is not there, and a "folder" that is a file.
        const QString missing = dir.file("nu-exista/raport" + sheetfile::Extensie(format));
        sheetfile::Rezultat r = sheetfile::Scrie(sheet, missing, format);
        EXPECT_FALSE(r.ok);
        EXPECT_FALSE(r.eroare.isEmpty());
        EXPECT_FALSE(QFileInfo::exists(missing));
        const QString notFolder = dir.write("fisier", "x") + "/raport" + sheetfile::Extensie(format);
        r = sheetfile::Scrie(sheet, notFolder, format);
        EXPECT_FALSE(r.ok);
        EXPECT_FALSE(r.eroare.isEmpty());

        // The whole file is written, then the target cannot be replaced
        // (a folder stands there): nothing is left behind.
        const QString blocked = dir.file("ocupat" + sheetfile::Extensie(format));
        ASSERT_TRUE(QDir().mkpath(blocked + "/continut"));
        r = sheetfile::Scrie(sheet, blocked, format);
        EXPECT_FALSE(r.ok);
        EXPECT_TRUE(r.eroare.contains("ocupat")) << r.eroare.toStdString();
        EXPECT_TRUE(QFileInfo(blocked).isDir());
        EXPECT_EQ(entries(dir.path()), (QStringList{"fisier", "ocupat" + sheetfile::Extensie(format)}));
    }
}

// The disk fills up in the middle of a write (a file size limit stands in for
// it): no file is left, the earlier one stays, and the cause is given.
TEST(SheetFile, DiskFullLeavesNoFile)
{
    const grid::Sheet sheet = bigSheet(20000);
    for (Format format : {Format::Xlsx, Format::Ods}) {
        SCOPED_TRACE(sheetfile::Extensie(format).toStdString());
        test::TempFolder dir;
        const QString path = dir.write("raport" + sheetfile::Extensie(format), "vechi");

        rlimit old{};
        ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
        const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = old;
        small.rlim_cur = 16 * 1024;
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
        const sheetfile::Rezultat r = sheetfile::Scrie(sheet, path, format);
        setrlimit(RLIMIT_FSIZE, &old);
        std::signal(SIGXFSZ, oldHandler);

        EXPECT_FALSE(r.ok);
        EXPECT_FALSE(r.anulat);
        EXPECT_FALSE(r.eroare.isEmpty());
        EXPECT_EQ(readAll(path), "vechi");
        EXPECT_EQ(entries(dir.path()), QStringList{"raport" + sheetfile::Extensie(format)});
    }
}

// A real full disk: a small memory file system mounted for the test (only
// where this process may mount one). The clerk reads that the disk is full,
// in place of the zip library's error code, and nothing is left on it.
TEST(SheetFile, AFullDiskIsNamed)
{
    test::TempFolder dir;
    const test::DiscDeTest disc(dir.file("mic"), 32);
    if (!disc.ok())
        GTEST_SKIP() << disc.motiv().toStdString();
    const QString mic = disc.cale();

    const grid::Sheet sheet = bigSheet(20000);
    for (Format format : {Format::Xlsx, Format::Ods}) {
        SCOPED_TRACE(sheetfile::Extensie(format).toStdString());
        const QString path = QDir(mic).filePath("raport" + sheetfile::Extensie(format));
        const sheetfile::Rezultat r = sheetfile::Scrie(sheet, path, format);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.eroare, "Discul este plin.");
        EXPECT_EQ(entries(mic), QStringList());
    }
    // A sheet that fits is written there as ever.
    EXPECT_TRUE(sheetfile::Scrie(bigSheet(10), QDir(mic).filePath("mic.ods"), Format::Ods).ok);
}

// A write that was killed leaves its temporary files; the next write into
// the folder removes them, but not those of a write still running (in
// another copy of the program) nor anything else.
TEST(SheetFile, TheNextWriteRemovesWhatAKilledWriteLeft)
{
    test::TempFolder dir;
    const QStringList ramase = {".raport.xlsx.AbC123.part", ".raport.ods.XyZ789.part",
                                ".raport.ods.XyZ789.part.Qw12Er", ".lista.ods.Mn34Op.part.Zx56Cv"};
    const QStringList straine = {".ascuns", "descarcare.part", "notite.txt", ".raport.xlsx.scurt.part"};
    const QStringList inLucru = {".alt.ods.Held12.part", ".alt.ods.Held12.part.Zz99Yy"};
    for (const QStringList& nume : {ramase, straine, inLucru})
        for (const QString& n : nume)
            dir.write(n, "x");
    const FisierTinut alt(dir.file(inLucru[0]));
    ASSERT_TRUE(alt.tinut());

    ASSERT_TRUE(sheetfile::Scrie(bigSheet(10), dir.file("nou.xlsx"), Format::Xlsx).ok);
    QStringList ramas = straine + inLucru;
    ramas << "nou.xlsx";
    ramas.sort();
    EXPECT_EQ(entries(dir.path()), ramas);
}

// What a written .xlsx is checked against before it counts as written.
TEST(SheetFile, PackageCheckFindsCutFiles)
{
    test::TempFolder dir;
    auto zipOf = [&](const QString& name, const QList<QPair<const char*, QByteArray>>& parts) {
        const QString path = dir.file(name);
        int error = 0;
        zip_t* zip = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
        for (const auto& [part, bytes] : parts) {
            zip_source_t* src = zip_source_buffer(zip, bytes.constData(), zip_uint64_t(bytes.size()), 0);
            zip_file_add(zip, part, src, 0);
        }
        zip_close(zip);
        return path;
    };
    const QByteArray whole = "<?xml version=\"1.0\"?>\n<worksheet a=\"1\"><row/></worksheet>\n";
    const QByteArray cut = "<?xml version=\"1.0\"?>\n<worksheet a=\"1\"><row/></works";
    const QString good = zipOf("bun.xlsx", {{"xl/sheet1.xml", whole}, {"docProps/x.bin", "abc"}});
    EXPECT_EQ(sheetfile::detail::checkPackage(good), QString());
    EXPECT_FALSE(sheetfile::detail::checkPackage(zipOf("taiat.xlsx", {{"xl/sheet1.xml", cut}})).isEmpty());
    EXPECT_FALSE(sheetfile::detail::checkPackage(zipOf("gol.xlsx", {})).isEmpty());
    const QByteArray bytes = readAll(good);
    EXPECT_FALSE(sheetfile::detail::checkPackage(dir.write("scurt.xlsx", bytes.left(bytes.size() - 10))).isEmpty());
    EXPECT_FALSE(sheetfile::detail::checkPackage(dir.write("text.xlsx", "nu e zip")).isEmpty());
}

TEST(SheetFile, CancelLeavesTheEarlierFileAlone)
{
    for (Format format : {Format::Xlsx, Format::Ods}) {
        SCOPED_TRACE(sheetfile::Extensie(format).toStdString());
        test::TempFolder dir;
        test::ScopedUi ui;
        const QString path = dir.write("raport" + sheetfile::Extensie(format), "vechi");
        ui->cancelProgressAt(512);
        auto progress = kestrova::ui().progress("Se scrie", 2000);
        const sheetfile::Rezultat r = sheetfile::Scrie(bigSheet(2000), path, format, progress.get());
        EXPECT_FALSE(r.ok);
        EXPECT_TRUE(r.anulat);
        EXPECT_EQ(readAll(path), "vechi");
        EXPECT_EQ(entries(dir.path()), QStringList{"raport" + sheetfile::Extensie(format)});

        // Not cancelled: the progress window is told every step up to the last row.
        ui->clear();
        auto progress2 = kestrova::ui().progress("Se scrie", 2000);
        EXPECT_TRUE(sheetfile::Scrie(bigSheet(2000), path, format, progress2.get()).ok);
        EXPECT_EQ(ui->shown().back().lastStep, 2000);
        EXPECT_NE(readAll(path), "vechi");
    }
}

TEST(SheetFile, NewWorkbookNamesNeverMeetAnExistingOrOpenFile)
{
    test::TempFolder dir;
    const QDateTime moment(QDate(2026, 3, 5), QTime(14, 7, 9));
    EXPECT_EQ(QFileInfo(sheetfile::FisierNou(dir.path(), "Cereri / stare: aprobate?", Format::Xlsx, moment)).fileName(),
              "Cereri - stare- aprobate- 2026-03-05 140709.xlsx");
    EXPECT_EQ(QFileInfo(sheetfile::FisierNou(dir.path(), "", Format::Ods, moment)).fileName(), "2026-03-05 140709.ods");

    dir.write("Lista 2026-03-05 140709.ods", "x");
    dir.write(".~lock.Lista 2026-03-05 140709 (2).ods#", "x"); // open, though its file is gone
    EXPECT_EQ(QFileInfo(sheetfile::FisierNou(dir.path(), "Lista", Format::Ods, moment)).fileName(),
              "Lista 2026-03-05 140709 (3).ods");
    EXPECT_EQ(QFileInfo(sheetfile::FisierNou(dir.path(), "Lista", Format::Xlsx, moment)).fileName(),
              "Lista 2026-03-05 140709.xlsx");

    EXPECT_EQ(sheetfile::NumeFisierPermis(" .Anexa 3 - Noi/Vechi. "), "Anexa 3 - Noi-Vechi");
    EXPECT_EQ(QFileInfo(sheetfile::FisierBlocare(dir.file("ANEXA7.xlsx"))).fileName(), ".~lock.ANEXA7.xlsx#");
}

// The export path: HOME is a temporary folder, so the documents folder is
// HOME/Documents; PATH decides which office programs are "installed".
class ExportFoaie : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_home = qgetenv("HOME");
        m_path = qgetenv("PATH");
        m_config = qgetenv("XDG_CONFIG_HOME");
        qputenv("HOME", QFile::encodeName(m_dir.path()));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_dir.file(".config")));
        m_appWord = setari().AppWord;
    }
    void TearDown() override
    {
        qputenv("HOME", m_home);
        qputenv("PATH", m_path);
        qputenv("XDG_CONFIG_HOME", m_config);
        setariInMemorie().AppWord = m_appWord;
    }
    // Only these programs are on PATH (stand-ins that do nothing).
    void installed(const QStringList& programs)
    {
        const QString bin = m_dir.file("bin");
        QDir().mkpath(bin);
        for (const QString& p : programs) {
            const QString f = m_dir.write("bin/" + p, "#!/bin/sh\n");
            QFile::setPermissions(f, QFile::permissions(f) | QFile::ExeOwner | QFile::ExeUser);
        }
        qputenv("PATH", QFile::encodeName(bin));
    }
    QString documents() const { return m_dir.file("Documents"); }
    QStringList written() const
    {
        return QDir(documents()).entryList({"*.xlsx", "*.ods"}, QDir::Files | QDir::Hidden);
    }

    test::TempFolder m_dir;
    test::ScopedUi m_ui;
    QByteArray m_home, m_path, m_config;
    std::uint8_t m_appWord = 0;
};

TEST_F(ExportFoaie, EachOfficeSettingWritesItsFormatAndOpensIt)
{
    // LibreOffice: an .ods opened in soffice.
    installed({"soffice"});
    setariInMemorie().AppWord = 2;
    ASSERT_TRUE(Functii::ExportaFoaie(test::sheetFixture(), "Cereri aprobate"));
    ASSERT_EQ(m_ui->shown().size(), 2); // progress, then the program
    const auto opened = m_ui->shown().back();
    EXPECT_EQ(opened.kind, ScriptedUi::Kind::StartProgram);
    EXPECT_EQ(opened.text, m_dir.file("bin/soffice"));
    ASSERT_EQ(opened.arguments.size(), 1);
    EXPECT_TRUE(QFileInfo(opened.arguments[0]).fileName().startsWith("Cereri aprobate 20"));
    EXPECT_TRUE(opened.arguments[0].endsWith(".ods"));
    EXPECT_EQ(QFileInfo(opened.arguments[0]).absolutePath(), documents());
    EXPECT_TRUE(QFileInfo::exists(opened.arguments[0]));

    // The office's own spreadsheet program: an .xlsx opened by the desktop.
    m_ui->clear();
    setariInMemorie().AppWord = 1;
    ASSERT_TRUE(Functii::ExportaFoaie(test::sheetFixture(), "Cereri aprobate"));
    EXPECT_EQ(m_ui->shown().back().kind, ScriptedUi::Kind::OpenExternal);
    EXPECT_TRUE(m_ui->shown().back().text.endsWith(".xlsx"));
    EXPECT_TRUE(QFileInfo::exists(m_ui->shown().back().text));

    // The other suite's program, when it is there.
    installed({"et"});
    m_ui->clear();
    setariInMemorie().AppWord = 4;
    ASSERT_TRUE(Functii::ExportaFoaie(test::sheetFixture(), "Lista"));
    EXPECT_EQ(m_ui->shown().back().kind, ScriptedUi::Kind::StartProgram);
    EXPECT_EQ(m_ui->shown().back().text, m_dir.file("bin/et"));
    EXPECT_EQ(written().size(), 3);
    EXPECT_TRUE(m_ui->messages().isEmpty());
}

TEST_F(ExportFoaie, MissingProgramIsToldAndNothingIsWritten)
{
    struct Case {
        int appWord;
        QString message;
        MsgIcon icon;
    };
    const Case cases[] = {
        {2, "Nu aveti instalat Open/Libre Office! ", MsgIcon::Information},
        {4, "Setati din optiuni aplicatia corecta pt export (Office, KingSoft, etc)!", MsgIcon::None},
        {5, "Setati din optiuni aplicatia corecta pt export (Office, KingSoft, etc)!", MsgIcon::None},
        {3, "Setati din optiuni aplicatia corecta pt export (Office, KingSoft, etc)!", MsgIcon::None},
    };
    installed({});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.appWord);
        m_ui->clear();
        setariInMemorie().AppWord = std::uint8_t(c.appWord);
        EXPECT_FALSE(Functii::ExportaFoaie(test::sheetFixture(), "Lista"));
        EXPECT_EQ(m_ui->messages(), QStringList{c.message});
        EXPECT_EQ(m_ui->shown().front().icon, c.icon);
        EXPECT_EQ(m_ui->shown().front().title, QString());
        EXPECT_TRUE(written().isEmpty());
    }
}

TEST_F(ExportFoaie, FixedCopyIsRefusedWhileOpenAndReplacedOtherwise)
{
    installed({"soffice"});
    setariInMemorie().AppWord = 2;
    QDir().mkpath(documents());
    const QString copy = documents() + "/A23BAS_ASF.ods";
    m_dir.write("Documents/A23BAS_ASF.ods", "vechi");
    m_dir.write("Documents/.~lock.A23BAS_ASF.ods#", "x");

    EXPECT_FALSE(Functii::ExportaFoaieFixa(test::sheetFixture(), "A23BAS_ASF", "Inchideti mai intai ods-ul deschis anterior"));
    EXPECT_EQ(m_ui->messages(), QStringList{"Inchideti mai intai ods-ul deschis anterior"});
    EXPECT_EQ(readAll(copy), "vechi");

    QFile::remove(documents() + "/.~lock.A23BAS_ASF.ods#");
    m_ui->clear();
    EXPECT_TRUE(Functii::ExportaFoaieFixa(test::sheetFixture(), "A23BAS_ASF", "Inchideti mai intai ods-ul deschis anterior"));
    EXPECT_TRUE(m_ui->messages().isEmpty());
    EXPECT_TRUE(readAll(copy).startsWith("PK"));
    EXPECT_EQ(m_ui->shown().back().arguments, QStringList{copy});
}

TEST_F(ExportFoaie, FailuresAfterTheChoiceAreReported)
{
    installed({"soffice"});
    setariInMemorie().AppWord = 2;
    // The documents folder cannot be made: a file stands in its place.
    m_dir.write("Documents", "x");
    EXPECT_FALSE(Functii::ExportaFoaie(test::sheetFixture(), "Lista"));
    ASSERT_EQ(m_ui->messages().size(), 1);
    QFile::remove(documents());

    // A fixed copy that cannot be replaced: the cause is shown.
    QDir().mkpath(documents() + "/Lista.ods/x");
    m_ui->clear();
    EXPECT_FALSE(Functii::ExportaFoaieFixa(test::sheetFixture(), "Lista", "deschis"));
    ASSERT_EQ(m_ui->messages().size(), 1);
    EXPECT_TRUE(m_ui->messages()[0].startsWith("Fisierul " + documents() + "/Lista.ods nu a putut fi scris"))
        << m_ui->messages()[0].toStdString();

    // Written, but the program does not start.
    m_ui->clear();
    m_ui->externalSucceeds = false;
    EXPECT_FALSE(Functii::ExportaFoaie(test::sheetFixture(), "Lista"));
    ASSERT_EQ(m_ui->messages().size(), 1);
    EXPECT_TRUE(m_ui->messages()[0].endsWith("a fost scris, dar nu a putut fi deschis.")) << m_ui->messages()[0].toStdString();
    EXPECT_EQ(written().size(), 1);
}
