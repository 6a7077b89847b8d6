#include "platform/ini/fileinihelper.h"
#include "support/testsupport.h"

#include <QDir>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>
#include <memory>
#include <thread>

using kestrova::FileIniHelper;
using kestrova::test::TempFolder;

namespace {
QByteArray readBytes(const QString& path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}
} // namespace

TEST(FileIniHelper, MissingFileSectionOrKeyReadsEmpty)
{
    TempFolder dir;
    FileIniHelper ini;
    EXPECT_EQ(ini.ReadIni(dir.file("none.ini"), "Generale", "CaleBD"), QString());
    const QString f = dir.write("a.ini", "[Generale]\r\nCaleBD=C:\\date\r\n");
    EXPECT_EQ(ini.ReadIni(f, "Setari", "CaleBD"), QString());
    EXPECT_EQ(ini.ReadIni(f, "Generale", "pass"), QString());
}

TEST(FileIniHelper, SectionsAndKeysIgnoreCaseAndBlanks)
{
    TempFolder dir;
    FileIniHelper ini;
    const QString f = dir.write("a.ini",
                                "; comment\r\n[GENERALE]\r\n  CaleBD =  \\\\server\\share \r\nx\r\n"
                                "[Setari]\r\nLunaSetata=5\r\n[generale]\r\nOther=1\r\n");
    EXPECT_EQ(ini.ReadIni(f, "generale", "calebd"), QString("\\\\server\\share"));
    EXPECT_EQ(ini.ReadIni(f, "SETARI", "lunasetata"), QString("5"));
}

TEST(FileIniHelper, WritingKeepsEveryOtherLine)
{
    TempFolder dir;
    FileIniHelper ini;
    const QString f = dir.write("a.ini",
                                "; keep me\r\n[Generale]\r\npass=\r\nCaleBD=X\r\n\r\n[Setari]\r\nAnSetat=2020\r\n");
    ini.WriteIni(f, "generale", "CALEBD", "D:\\date noi");    // replace, keep the key's case? the line is rewritten
    ini.WriteIni(f, "Generale", "StrSat", "Str.");              // new key at the end of its section
    ini.WriteIni(f, "Fonturi", "FontSize0", "10");              // new section
    EXPECT_EQ(readBytes(f),
              QByteArray("; keep me\r\n[Generale]\r\npass=\r\nCALEBD=D:\\date noi\r\nStrSat=Str.\r\n\r\n"
                         "[Setari]\r\nAnSetat=2020\r\n[Fonturi]\r\nFontSize0=10\r\n"));
    EXPECT_EQ(ini.ReadIni(f, "Generale", "CaleBD"), QString("D:\\date noi"));
}

TEST(FileIniHelper, WriteCreatesFileAndStoresValuesUnescapedInWindows1250)
{
    TempFolder dir;
    FileIniHelper ini;
    const QString f = dir.file("new.ini");
    const QString value = QString::fromUtf8("Şos. Ştefan cel Mare; a=b \"x\" ţ");
    EXPECT_EQ(ini.WriteIni(f, "Generale", "StrSat", value), 1);
    EXPECT_EQ(ini.ReadIni(f, "Generale", "StrSat"), value);
    const QByteArray bytes = readBytes(f);
    EXPECT_TRUE(bytes.startsWith("[Generale]\r\nStrSat=\xAA" "os."));
    // Comma-below letters are stored as their cedilla forms.
    ini.WriteIni(f, "Generale", "StrSat", QString::fromUtf8("Ș"));
    EXPECT_EQ(ini.ReadIni(f, "Generale", "StrSat"), QString::fromUtf8("Ş"));
    // A letter the code page lacks (a folder chosen by the clerk) is kept:
    // the file is then UTF-8 with its mark, every key read back as written.
    const QString folder = QString::fromUtf8("/srv/Ibáñez Conceição/bd");
    EXPECT_EQ(ini.WriteIni(f, "Generale", "CaleBD", folder), 1);
    EXPECT_EQ(ini.ReadIni(f, "Generale", "CaleBD"), folder);
    EXPECT_EQ(ini.ReadIni(f, "Generale", "StrSat"), QString::fromUtf8("Ş"));
    EXPECT_TRUE(readBytes(f).startsWith("\xEF\xBB\xBF[Generale]"));
    // Without such a letter the file is Windows-1250 again.
    ini.WriteIni(f, "Generale", "CaleBD", "D:\\date");
    EXPECT_TRUE(readBytes(f).startsWith("[Generale]\r\nStrSat=\xAA"));
}

TEST(FileIniHelper, FileStatusTellsMissingFileFromUnreachableFolder)
{
    TempFolder dir;
    FileIniHelper ini;
    const QString file = dir.write("Kestrova105.mdb", "x");
    struct Case { QString path; int status; };
    const Case cases[] = {
        {file, 0},
        {dir.file("absent.mdb"), 1},
        {dir.file("no-such-folder/Kestrova105.mdb"), 2},
        {dir.path(), 10},
        {QString(), 10},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ini.FileStatus(c.path), c.status) << c.path.toStdString();
}

TEST(FileIniHelper, TextFilesRoundTrip)
{
    TempFolder dir;
    FileIniHelper ini;
    const QString f = dir.file("Disp.rtf");
    EXPECT_TRUE(ini.WriteTextFile(f, "{\\rtf1 Decizie}"));
    EXPECT_EQ(ini.ReadTextFile(f), QString("{\\rtf1 Decizie}"));
    EXPECT_FALSE(ini.WriteTextFile(dir.file("missing/x.rtf"), "x"));
    EXPECT_EQ(ini.ReadTextFile(dir.file("missing.rtf")), QString());
}

TEST(FileIniHelper, AByteOrderMarkOrUtf8TextIsReadAndWrittenBackAsWindows1250)
{
    TempFolder dir;
    FileIniHelper ini;
    // Saved by a text editor as UTF-8 with a byte-order mark.
    const QString f = dir.write("bom.ini", "\xEF\xBB\xBF[Generale]\r\npass=x\r\nStrSat=\xC8\x98os.\r\n");
    EXPECT_EQ(ini.ReadIni(f, "Generale", "pass"), QString("x"));
    EXPECT_EQ(ini.ReadIni(f, "Generale", "StrSat"), QString::fromUtf8("Șos."));
    EXPECT_EQ(ini.ReadAll(f).value("GENERALE", "PASS"), QString("x"));
    // Written back once, without the mark and without a second [Generale].
    ini.WriteIni(f, "Generale", "CaleBD", "D:\\date");
    EXPECT_EQ(readBytes(f), QByteArray("[Generale]\r\npass=x\r\nStrSat=\xAAos.\r\nCaleBD=D:\\date\r\n"));

    // UTF-8 without a mark is recognised by its bytes; Windows-1250 stays Windows-1250.
    const QString u = dir.write("utf8.ini", "[Generale]\r\nStrSat=\xC5\x9E" "os.\r\n");
    EXPECT_EQ(ini.ReadIni(u, "Generale", "StrSat"), QString::fromUtf8("Şos."));
    const QString w = dir.write("ansi.ini", "[Generale]\r\nStrSat=\xAA" "os. \xFE\r\n");
    EXPECT_EQ(ini.ReadIni(w, "Generale", "StrSat"), QString::fromUtf8("Şos. ţ"));
}

TEST(FileIniHelper, ReadAllGivesWhatReadIniGivesKeyByKey)
{
    TempFolder dir;
    FileIniHelper ini;
    const QString f = dir.write("a.ini",
                                "x=fara sectiune\r\n; [Generale]\r\n[ Generale ]\r\n  CaleBD =  \\\\server\\share \r\n"
                                "CaleBD=al doilea\r\nfara egal\r\n=fara cheie\r\n[Setari]\nLunaSetata=5\n"
                                "[generale]\r\nOther=1\r\ncalebd=al treilea\r");
    const kestrova::IniValues v = ini.ReadAll(f);
    struct Case { const char* section; const char* key; };
    const Case cases[] = {{"Generale", "CaleBD"}, {"generale", "other"}, {"Setari", "LunaSetata"},
                          {"", "x"}, {"Generale", "fara egal"}, {"Generale", ""}, {"Lipsa", "CaleBD"}};
    for (const Case& c : cases)
        EXPECT_EQ(v.value(c.section, c.key), ini.ReadIni(f, c.section, c.key)) << c.section << "/" << c.key;
    EXPECT_EQ(v.value("Generale", "CaleBD"), QString("\\\\server\\share"));
    EXPECT_TRUE(ini.ReadAll(dir.file("lipsa.ini")).value("Generale", "CaleBD").isEmpty());
}

TEST(FileIniHelper, TwoProgramsWritingAtOnceLoseNoKey)
{
    TempFolder dir;
    const QString f = dir.write("setari105.ini", "[Generale]\r\nCaleBD=X\r\n");
    constexpr int N = 300;
    QProcess a, b;
    const QString go = dir.file("go");
    a.start(SCRIITOR_INI, {f, "a", QString::number(N), dir.file("gata-a"), go});
    b.start(SCRIITOR_INI, {f, "b", QString::number(N), dir.file("gata-b"), go});
    ASSERT_TRUE(a.waitForStarted(60000));
    ASSERT_TRUE(b.waitForStarted(60000));
    // Both wait until each is ready, then start together.
    QDeadlineTimer limita(120000);
    while (!(QFileInfo::exists(dir.file("gata-a")) && QFileInfo::exists(dir.file("gata-b"))) && !limita.hasExpired())
        QThread::msleep(5);
    dir.write("go", "");
    ASSERT_TRUE(a.waitForFinished(240000));
    ASSERT_TRUE(b.waitForFinished(240000));
    EXPECT_EQ(a.exitCode(), 0) << "writes reported failed";
    EXPECT_EQ(b.exitCode(), 0) << "writes reported failed";

    FileIniHelper ini;
    const kestrova::IniValues v = ini.ReadAll(f);
    int lipsa = 0;
    for (int i = 1; i <= N; ++i)
        for (const char* p : {"a", "b"})
            if (v.value("Test", p + QString::number(i)) != QString::number(i))
                ++lipsa;
    EXPECT_EQ(lipsa, 0);
    EXPECT_EQ(v.value("Generale", "CaleBD"), QString("X"));
    EXPECT_FALSE(QFileInfo::exists(f + ".lock"));
}

TEST(FileIniHelper, AWriteThatCannotTakeTheLockFailsAndChangesNothing)
{
    TempFolder dir;
    const QString f = dir.write("setari105.ini", "[Generale]\r\nCaleBD=X\r\n");
    // Another program holds the lock (a live process: this one).
    QLockFile alt(f + ".lock");
    ASSERT_TRUE(alt.tryLock(0));
    // A second lock object in the same process cannot take it either.
    FileIniHelper ini;
    QElapsedTimer t;
    t.start();
    QString motiv;
    EXPECT_EQ(ini.WriteIni(f, "Generale", "CaleBD", "Y", &motiv), 0);
    EXPECT_GE(t.elapsed(), FileIniHelper::LockWaitMs - 500);
    EXPECT_EQ(motiv, QString("Alt program scrie in fisier de mai mult de 10 secunde: incercati din nou."));
    EXPECT_EQ(readBytes(f), QByteArray("[Generale]\r\nCaleBD=X\r\n"));
    alt.unlock();
    EXPECT_EQ(ini.WriteIni(f, "Generale", "CaleBD", "Y"), 1);
}

// A program killed between making its lock file and writing its name into it
// leaves the file empty. While the program lives (it holds the file) a write
// waits for it; once it is gone the lock is taken over at once, not after
// the 30 seconds a lock of unknown age is waited for.
TEST(FileIniHelper, AnEmptyLockWhoseWriterIsGoneIsTakenOverAtOnce)
{
    TempFolder dir;
    const QString f = dir.write("setari105.ini", "[Generale]\r\nCaleBD=X\r\n");
    const QString blocare = dir.write("setari105.ini.lock", "");
    FileIniHelper ini;
    QElapsedTimer t;
    t.start();
    EXPECT_EQ(ini.WriteIni(f, "Generale", "CaleBD", "Y"), 1);
    EXPECT_LT(t.elapsed(), 5000);
    EXPECT_FALSE(QFileInfo::exists(blocare));

    // The writer is still there, and ends a moment later.
    dir.write("setari105.ini.lock", "");
    auto scriitor = std::make_unique<kestrova::FisierTinut>(blocare);
    ASSERT_TRUE(scriitor->tinut());
    EXPECT_TRUE(kestrova::FisierTinut::EsteTinut(blocare));
    std::thread sfarsit([&scriitor] {
        QThread::msleep(1500);
        scriitor.reset();
    });
    t.restart();
    EXPECT_EQ(ini.WriteIni(f, "Generale", "CaleBD", "Z"), 1);
    const qint64 asteptat = t.elapsed();
    sfarsit.join();
    EXPECT_GE(asteptat, 1400);
    EXPECT_LT(asteptat, 8000);
    EXPECT_EQ(ini.ReadIni(f, "Generale", "CaleBD"), QString("Z"));
    EXPECT_FALSE(QFileInfo::exists(blocare));
}
