#include "platform/ini/fileinihelper.h"
#include "support/testsupport.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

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
