// The web form's data file: the value codes, the query list, the three
// lines of the file and its failures.
#include "core/globals.h"
#include "platform/ini/fileinihelper.h"
#include "webform/formularweb.h"
#include "mainwindow/registru.h"

#include <QFile>
#include <QRegularExpression>

using namespace kestrova;
using namespace kestrova::test;
using namespace kestrova::Functii;

namespace {

QByteArray citeste(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<lipsa>");
}

class DateWeb : public Registru {
protected:
    QString fisier() const { return dir.file(FisierDateWeb); }
    QByteArray date() const { return citeste(fisier()); }
    void setari(const QString& nume, const QByteArray& continut) const { dir.write(nume, continut); }
};

} // namespace

TEST(StrToHex, CodesOfTheCodePage)
{
    const struct {
        QString text;
        QString hex;
    } cazuri[] = {
        {"abc", "61 62 63"},
        {"a b", "61 20 62"},
        {"05.03.2024", "30 35 2E 30 33 2E 32 30 32 34"},
        {QString(), ""},
        {"", ""},
        {"    ", ""},
        {"  x  ", "78"},
        {"\tx", "09 78"},       // only spaces are trimmed
        {"\n", "0A"},
        {QString::fromUtf8("ăîâşţ"), "E3 EE E2 BA FE"},
        {QString::fromUtf8("ĂÎÂŞŢ"), "C3 CE C2 AA DE"},
        {QString::fromUtf8("șțȘȚ"), "BA FE AA DE"}, // comma below as cedilla
        {QString::fromUtf8("a€"), "61 80"},
        {QString::fromUtf8("x中y"), "78 3F 79"},     // outside the code page
        {QString::fromUtf8("😀"), "3F"},           // one character, two UTF-16 units
    };
    for (const auto& c : cazuri)
        EXPECT_EQ(StrToHex(c.text), c.hex) << c.text.toStdString();

    // No length limit.
    const QString lung(40000, u'z');
    EXPECT_EQ(StrToHex(lung).size(), 40000 * 3 - 1);
}

TEST(Sql2Json, SplittingTheQueryList)
{
    const struct {
        QString lista;
        QStringList bucati;
    } cazuri[] = {
        {"", {}},
        {"SELECT 1", {"SELECT 1"}},
        {"SELECT 1;", {"SELECT 1"}},
        {"SELECT 1; \r\n", {"SELECT 1"}},
        {"SELECT 1;SELECT 2; coada fara punct si virgula", {"SELECT 1", "SELECT 2"}},
        {"SELECT 1;;SELECT 2;", {"SELECT 1", "", "SELECT 2"}},
        {" ", {" "}},
    };
    for (const auto& c : cazuri)
        EXPECT_EQ(ImparteInterogari(c.lista), c.bucati) << c.lista.toStdString();
}

TEST(TextScript, NothingEndsTheStringOrTheScript)
{
    EXPECT_EQ(TextScript("abc"), "abc");
    EXPECT_EQ(TextScript("a'b\"c\\d"), "a\\'b\\\"c\\\\d");
    EXPECT_EQ(TextScript("x\r\ny"), "x\\r\\ny");
    EXPECT_EQ(TextScript("</script>"), "\\x3C/script>");
    EXPECT_EQ(TextScript(QString::fromUtf8("ş\u2028\u2029\t")), "\\u015f\\u2028\\u2029\\x09");
}

TEST_F(DateWeb, RowsOfEachStatementAsHexCodedJson)
{
    primarie("Primaria Test");
    dosar(7, QString::fromUtf8("Popă"), "Ion", "1850101123456");
    dosar(8, "Ana", "Maria", "2900202123457");
    BD().exec("UPDATE Cereri SET VenitTotal = 525.5, DataCerere = '2024-03-05' WHERE CerereID = 7");

    const QString lista =
        "SELECT Nume, Prenume FROM Membrii WHERE MembruID = ${CerereID};"
        "SELECT VenitTotal AS V, strftime('%d.%m.%Y', DataCerere) AS D, NULL AS Gol, '' AS E, '   ' AS B, 12 AS I "
        "FROM Cereri WHERE CerereID = ${CerereID};"
        "SELECT MembruID FROM Membrii ORDER BY MembruID;"
        "SELECT '${cerereid}' AS t;";
    const QString json = Sql2Json(lista, false, {}, 7);
    EXPECT_EQ(json, QString::fromUtf8("[[{\"Nume\":\"50 6F 70 E3\",\"Prenume\":\"49 6F 6E\"}],"
                                      "[{\"V\":\"35 32 35 2E 35\",\"D\":\"30 35 2E 30 33 2E 32 30 32 34\","
                                      "\"Gol\":\"\",\"E\":\"\",\"B\":\"\",\"I\":\"31 32\"}],"
                                      "[{\"MembruID\":\"37\"},{\"MembruID\":\"38\"}],"
                                      "[{\"t\":\"24 7B 63 65 72 65 72 65 69 64 7D\"}]]"))
        << sui->messages().join("|").toStdString();
    EXPECT_FALSE(QFile::exists(fisier()));
    EXPECT_TRUE(sui->messages().isEmpty());

    // A blank form: id 0 finds nothing; an empty list holds no statement.
    EXPECT_EQ(Sql2Json("SELECT * FROM Cereri WHERE CerereID = ${CerereID};SELECT 1 AS x WHERE 0;"
                       "SELECT * FROM Membrii WHERE MembruID = ${CerereID};",
                       false, {}, 0),
              "[[],[],[]]");
    EXPECT_EQ(Sql2Json("", false, {}), "[]");
    // Keys are 64-bit.
    EXPECT_EQ(Sql2Json("SELECT ${CerereID} + 0 AS k", false, {}, 5000000000LL), "[[{\"k\":\"35 30 30 30 30 30 30 30 30 30\"}]]");
    // Column names are written as JSON text.
    EXPECT_EQ(Sql2Json(QString::fromUtf8("SELECT 1 AS [a\\b\tş]"), false, {}), "[[{\"a\\\\b\\u0009\\u015f\":\"31\"}]]");
}

TEST_F(DateWeb, TheThreeLinesOfTheDataFile)
{
    const QString context = "location.hash='#cerere_asf_vmg';SERVER_CERERE='';";
    const QByteArray dateLinie = "DRELVO_OUTPUT=[[{\"x\":\"31\"}]]\r\n";
    const QByteArray ctxLinie = context.toLatin1() + "\r\n";
    const QByteArray setLinie = "SETARI_INI='dct:2;nct:1;';\r\n";
    const QByteArray ini = "[Generale]\r\nDataCerereTiparita=2\r\nNrCerereTiparita=1\r\n";

    const struct {
        const char* program;
        const char* fisierSetari; // written into the program folder, or none
        QString context;
        QByteArray asteptat;
    } cazuri[] = {
        {"Kestrova105", "setari105.ini", context, setLinie + ctxLinie + dateLinie},
        {"Kestrova105", "setari105.ini", "   ", setLinie + dateLinie},
        {"Kestrova105", nullptr, context, ctxLinie + dateLinie},
        {"Kestrova105", "setari416.ini", context, ctxLinie + dateLinie},
        {"Kestrova416", "setari416.ini", context, setLinie + ctxLinie + dateLinie},
        {"K416v105", "setari416.ini", context, setLinie + ctxLinie + dateLinie},
        {"K416v105", "setari105.ini", context, ctxLinie + dateLinie},
        {"Kestrova", "setari105.ini", context, ctxLinie + dateLinie},
        {"Kestrova105", "setari105.ini", "  " + context + "  ", setLinie + ctxLinie + dateLinie},
    };
    for (const auto& c : cazuri) {
        QFile::remove(dir.file("setari105.ini"));
        QFile::remove(dir.file("setari416.ini"));
        if (c.fisierSetari)
            setari(c.fisierSetari, ini);
        EXPECT_EQ(Sql2Json("SELECT 1 AS x;", true, c.context, 0, c.program), "[[{\"x\":\"31\"}]]");
        EXPECT_EQ(date(), c.asteptat) << c.program << " " << (c.fisierSetari ? c.fisierSetari : "-");
    }

    // Missing keys give empty values.
    setari("setari105.ini", "[Generale]\r\n");
    Sql2Json("SELECT 1 AS x", true, {}, 0, "Kestrova105");
    EXPECT_EQ(date(), "SETARI_INI='dct:;nct:;';\r\n" + dateLinie);
}

TEST_F(DateWeb, SettingsAndServerAddressCannotBreakOutOfTheScript)
{
    setari("setari105.ini", "[Generale]\r\nDataCerereTiparita=1';alert(1);//\\\r\nNrCerereTiparita=</script><script>x()\r\n");
    ServerCerere = QString::fromUtf8("https://a'b\\c\r\nd</script>ş");
    Sql2Json("SELECT 1 AS x", true, LinieContext(FormularCerere1a), 0, "Kestrova105");
    const QByteArray f = date();
    EXPECT_EQ(f, "SETARI_INI='dct:1\\';alert(1);//\\\\;nct:\\x3C/script>\\x3Cscript>x();';\r\n"
                 "location.hash='#cerere_1a_asf_vmg';SERVER_CERERE='https://a\\'b\\\\c\\r\\nd\\x3C/script>\\u015f';\r\n"
                 "DRELVO_OUTPUT=[[{\"x\":\"31\"}]]\r\n");
    for (const char ch : f)
        EXPECT_LT(static_cast<unsigned char>(ch), 0x80);
}

TEST_F(DateWeb, FailuresAreReportedAndKeepTheOldFile)
{
    dosar(1, "Ion", "Pop", "1850101123456");
    dir.write(FisierDateWeb, "vechi");
    const QString cazuri[] = {
        "SELECT * FROM NuExista;",
        "SELECT 1 AS x;;",                         // empty piece between two ";"
        "SELECT 1 AS x, 2 AS X;",                  // two columns of one name
        "SELECT Nume, Nume FROM Membrii;",
        "DELETE FROM Cereri;",
        "UPDATE Membrii SET Nume = 'X';",
        "SELEC 1;",
    };
    for (const QString& lista : cazuri) {
        sui->clear();
        EXPECT_EQ(Sql2Json(lista, true, "ctx", 0, "Kestrova105"), "") << lista.toStdString();
        ASSERT_EQ(sui->shown().size(), 1) << lista.toStdString();
        const auto& m = sui->shown().first();
        EXPECT_EQ(m.title, "Eroare Sql2Json");
        EXPECT_EQ(m.icon, MsgIcon::Critical);
        EXPECT_TRUE(QRegularExpression("^-?\\d+, .+,Kestrova105$").match(m.text).hasMatch()) << m.text.toStdString();
        EXPECT_EQ(date(), "vechi");
    }
    EXPECT_EQ(BD().scalar("SELECT COUNT(*) FROM Cereri").toInt(), 1);
    EXPECT_EQ(BD().scalar("SELECT Nume FROM Membrii").toString(), "Ion");
}
