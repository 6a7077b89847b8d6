// The web form's data file: the value codes, the query list, the three
// lines of the file and its failures.
#include "core/globals.h"
#include "platform/ini/fileinihelper.h"
#include "support/registru.h"
#include "support/textromana.h"
#include "webform/formularweb.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

using namespace kestrova;
using namespace kestrova::test;
using namespace kestrova::Functii;

namespace {

// A file that can't be opened reads as "<lipsa>", so a missing data file fails a comparison
// differently from an empty one.
QByteArray citeste(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<lipsa>");
}

// The fixture ties the tests to one data file, FisierDateWeb in the fixture's own folder. date()
// reads it again at each call, so it shows what the last Sql2Json call left on disk.
class DateWeb : public Registru {
protected:
    QString fisier() const { return dir.file(FisierDateWeb); }
    QByteArray date() const { return citeste(fisier()); }
    void setari(const QString& nume, const QByteArray& continut) const { dir.write(nume, continut); }
};

} // namespace

TEST(StrToHex, TheUtf8BytesOfEveryLetterAsTyped)
{
    // Each UTF-8 byte becomes two upper case hex digits, with one space between bytes and none at
    // the ends. "ăş" is two letters of two bytes each, so it gives four pairs. Text made only of
    // spaces is trimmed to nothing and gives an empty code.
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
        {QString::fromUtf8("ăş"), "C4 83 C5 9F"},
        {QString::fromUtf8("șȚ"), "C8 99 C8 9A"}, // comma below kept as typed
        {QString::fromUtf8("ñã"), "C3 B1 C3 A3"}, // letters Windows-1250 lacks
        {QString::fromUtf8("a€"), "61 E2 82 AC"},
        {QString::fromUtf8("😀"), "F0 9F 98 80"}, // two UTF-16 units, one letter
    };
    for (const auto& c : cazuri)
        EXPECT_EQ(StrToHex(c.text), c.hex) << c.text.toStdString();

    // No length limit.
    const QString lung(40000, u'z');
    // 40000 one-byte letters give 40000 pairs of digits and 39999 spaces between them: 119999
    // characters.
    EXPECT_EQ(StrToHex(lung).size(), 40000 * 3 - 1);
}

TEST(Sql2Json, SplittingTheQueryList)
{
    // A ";" ends a statement, and what follows the last one is dropped, be it a line end or a tail
    // of words. A list without any ";" is one statement, even when it is a single space. The empty
    // piece between two ";" is kept, so that Sql2Json can refuse it instead of shifting the
    // results that the page reads by position.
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
    // An HTML parser looks for "</script" without regard to JavaScript strings, so the "<" itself
    // has to be written as an escape.
    EXPECT_EQ(TextScript("</script>"), "\\x3C/script>");
    EXPECT_EQ(TextScript(QString::fromUtf8("ş\u2028\u2029\t")), "\\u015f\\u2028\\u2029\\x09");
}

TEST_F(DateWeb, RowsOfEachStatementAsHexCodedJson)
{
    primarie("Primaria Test");
    dosar(7, QString::fromUtf8("Popă"), "Ion", "1850101123456");
    dosar(8, "Ana", "Maria", "2900202123457");
    // The income and the date are set to values whose text form differs from the stored one: 525.5
    // must come out as "525,5", while the date is formatted by the query itself.
    BD().exec("UPDATE Cereri SET VenitTotal = 525.5, DataCerere = '2024-03-05' WHERE CerereID = 7");

    // Four statements must give four inner arrays in the same order. Application 7 and member 7
    // share their number, so the one placeholder serves both tables. The last statement spells the
    // placeholder in lower case: it isn't replaced and comes back as the literal text.
    const QString lista =
        "SELECT Nume, Prenume FROM Membrii WHERE MembruID = ${CerereID};"
        "SELECT VenitTotal AS V, strftime('%d.%m.%Y', DataCerere) AS D, NULL AS Gol, '' AS E, '   ' AS B, 12 AS I "
        "FROM Cereri WHERE CerereID = ${CerereID};"
        "SELECT MembruID FROM Membrii ORDER BY MembruID;"
        "SELECT '${cerereid}' AS t;";
    const QString json = Sql2Json(lista, false, {}, 7);
    // NULL, an empty text and a text of spaces all become "", so the page can't tell them apart.
    // The key is still written, and the integer 12 is coded as the text "12", which is "31 32".
    EXPECT_EQ(json, QString::fromUtf8("[[{\"Nume\":\"50 6F 70 C4 83\",\"Prenume\":\"49 6F 6E\"}],"
                                      "[{\"V\":\"35 32 35 2C 35\",\"D\":\"30 35 2E 30 33 2E 32 30 32 34\","
                                      "\"Gol\":\"\",\"E\":\"\",\"B\":\"\",\"I\":\"31 32\"}],"
                                      "[{\"MembruID\":\"37\"},{\"MembruID\":\"38\"}],"
                                      "[{\"t\":\"24 7B 63 65 72 65 72 65 69 64 7D\"}]]"))
        << sui->messages().join("|").toStdString();
    // With the second argument false the JSON is only returned and no data file is written.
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
    // dct carries DataCerereTiparita and nct carries NrCerereTiparita, here 2 and 1 from the ini
    // text below.
    const QByteArray setLinie = "SETARI_INI='dct:2;nct:1;';\r\n";
    const QByteArray ini = "[Generale]\r\nDataCerereTiparita=2\r\nNrCerereTiparita=1\r\n";

    // The first number in the program's name picks the settings file: "K416v105" reads
    // setari416.ini and ignores setari105.ini, and "Kestrova" has no number and reads none.
    // Without the settings file its whole line is left out, and so is the context line when the
    // context is blank. Spaces around the context are trimmed.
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
        // Both settings files are removed first, otherwise one left by the previous case would add
        // a SETARI_INI line to the cases that expect none.
        QFile::remove(dir.file("setari105.ini"));
        QFile::remove(dir.file("setari416.ini"));
        if (c.fisierSetari)
            setari(c.fisierSetari, ini);
        EXPECT_EQ(Sql2Json("SELECT 1 AS x;", true, c.context, 0, c.program), "[[{\"x\":\"31\"}]]");
        // Comparing the whole file also shows that each run replaces the previous content and
        // doesn't append to it.
        EXPECT_EQ(date(), c.asteptat) << c.program << " " << (c.fisierSetari ? c.fisierSetari : "-");
    }

    // Missing keys give empty values.
    setari("setari105.ini", "[Generale]\r\n");
    // The settings file exists but lacks both keys, so the line stays, with nothing after each
    // colon. That differs from a missing file, which gives no line at all.
    Sql2Json("SELECT 1 AS x", true, {}, 0, "Kestrova105");
    EXPECT_EQ(date(), "SETARI_INI='dct:;nct:;';\r\n" + dateLinie);
}

TEST_F(DateWeb, SettingsAndServerAddressCannotBreakOutOfTheScript)
{
    // The first value holds a quote that would close the JavaScript string and ends in a backslash
    // that would escape the character after it. The second tries to close the script element.
    setari("setari105.ini", "[Generale]\r\nDataCerereTiparita=1';alert(1);//\\\r\nNrCerereTiparita=</script><script>x()\r\n");
    setariInMemorie().ServerCerere = QString::fromUtf8("https://a'b\\c\r\nd</script>ş");
    // LinieContext puts the form's hash and the ServerCerere setting into the context line, so the
    // setting has to be changed before this call. Sql2Json writes the context as it gets it, and
    // the escaping of the address is already done by then.
    Sql2Json("SELECT 1 AS x", true, LinieContext(FormularCerere1a), 0, "Kestrova105");
    const QByteArray f = date();
    EXPECT_EQ(f, "SETARI_INI='dct:1\\';alert(1);//\\\\;nct:\\x3C/script>\\x3Cscript>x();';\r\n"
                 "location.hash='#cerere_1a_asf_vmg';SERVER_CERERE='https://a\\'b\\\\c\\r\\nd\\x3C/script>\\u015f';\r\n"
                 "DRELVO_OUTPUT=[[{\"x\":\"31\"}]]\r\n");
    // Plain ASCII reads the same whichever of the usual code pages the browser assumes. The cast
    // matters where char is signed: a byte such as 0xC5 would be negative there and would pass the
    // comparison.
    for (const char ch : f)
        EXPECT_LT(static_cast<unsigned char>(ch), 0x80);
}

TEST_F(DateWeb, FailuresAreReportedAndKeepTheOldFile)
{
    dosar(1, "Ion", "Pop", "1850101123456");
    // This marker content must survive each failing case below, including those where the first
    // statement is good and a later part is refused.
    dir.write(FisierDateWeb, "vechi");
    // The box holds the description in Romanian; an error's number and the
    // source go to the log.
    const struct {
        QString lista;
        // Tells whether the log line must carry an error number. Column names are compared without
        // regard to case, so x and X in one statement clash.
        bool cuNumar;
    } cazuri[] = {
        {"SELECT * FROM NuExista;", true},
        {"SELECT 1 AS x;;", false},                // nothing between two ";"
        {"SELECT 1 AS x, 2 AS X;", true},          // two columns of one name
        {"SELECT Nume, Nume FROM Membrii;", true},
        {"DELETE FROM Cereri;", true},
        {"UPDATE Membrii SET Nume = 'X';", true},
        {"SELEC 1;", true},
    };
    for (const auto& [lista, cuNumar] : cazuri) {
        // Messages are cleared for each case, so that the count of one below belongs to this
        // statement list alone.
        sui->clear();
        const test::JurnalPrins jurnal;
        // A failure returns an empty string, which a caller can tell from "[]", the result of an
        // empty list.
        EXPECT_EQ(Sql2Json(lista, true, "ctx", 0, "Kestrova105"), "") << lista.toStdString();
        ASSERT_EQ(sui->shown().size(), 1) << lista.toStdString();
        const auto& m = sui->shown().first();
        EXPECT_EQ(m.title, "Formularul web nu s-a facut");
        EXPECT_EQ(m.icon, MsgIcon::Critical);
        EXPECT_EQ(test::MotivNeromanesc(m.text), QString()) << m.text.toStdString();
        ASSERT_FALSE(jurnal.linii().isEmpty());
        // The pattern asks for a number other than zero and for the program's name in brackets at
        // the end. It is compared with cuNumar, so the case without a number must fail to match.
        EXPECT_EQ(QRegularExpression("^Eroarea -?[1-9]\\d*: .+ \\[Kestrova105\\]$").match(jurnal.linii().last()).hasMatch(), cuNumar)
            << jurnal.linii().last().toStdString();
        EXPECT_EQ(date(), "vechi");
    }
    // The refused DELETE and UPDATE must have left the data as dosar made it: one application, and
    // the member's name still "Ion".
    EXPECT_EQ(BD().scalar("SELECT COUNT(*) FROM Cereri").toInt(), 1);
    EXPECT_EQ(BD().scalar("SELECT Nume FROM Membrii").toString(), "Ion");
}

namespace {

// A filled application: town hall, family, two members, incomes, dwelling,
// goods, an inquiry and a member who left.
void cerereCompleta(qint64 id)
{
    BD().exec("INSERT INTO DatePrimarie (Denumire, Judet, Localitate, Primar) VALUES ('Primaria Vadeni', 'Brasov', 'Vadeni', 'Ion Primar')");
    BD().exec("INSERT INTO Familii (FamilieID, NrDosar2, Localitate, Strada, Nr) VALUES (?, 'D-12', 'Vadeni', 'Lunga', '4')", {id});
    // Members 1 and 2 are joined to the application below, while member 3 appears only among those
    // who left. The members' result must therefore have two rows, not three.
    BD().exec("INSERT INTO Membrii (MembruID, Nume, Prenume, CNP, TipAct, SerieBI, NrBI) VALUES "
              "(1, 'Popescu', 'Ion', '1850101123456', 1, 'BV', '123456'), (2, 'Popescu', 'Ana', '6100101123456', 4, 'XX', '1'), "
              "(3, 'Plecat', 'Vasile', '1700101123456', 1, 'BV', '9')");
    // The id is bound twice because the family was given the same number as the application.
    BD().exec("INSERT INTO Cereri (CerereID, FamilieID, NrCerere, DataCerere, MembruID1, Stare, MotivStare, DataStare, "
              "VenitTotal, Cuantum, ModPlata, TipLocuinta, NrCamere) VALUES (?, ?, 77, '2024-03-05', 1, 7, 'venit nou', '2024-04-01', "
              "525.5, 120, 1, 1, 2)", {id, id});
    // Data18Ani agrees with the CNPs: 1850101 means born on 1985-01-01 and 18 in 2003, and 6100101
    // means born on 2010-01-01 and 18 in 2028.
    BD().exec("INSERT INTO CereriMembrii (CerereID, MembruID, RudenieID, OcupatieID, CetatenieID, Data18Ani) VALUES "
              "(?, 1, 1, 1, 1, '2003-01-01'), (?, 2, 3, 8, 1, '2028-01-01')", {id, id});
    // The two incomes, 500 and 25.5, add up to the VenitTotal of 525.5 stored above.
    BD().exec("INSERT INTO Venituri (CerereID, CodVenit, Valoare) VALUES (?, 1, 500), (?, 5, 25.5)", {id, id});
    BD().exec("INSERT INTO Locuinte (CerereID, Cod, NrCamere, Suprafata) VALUES (?, 1, 2, 48.5)", {id});
    BD().exec("INSERT INTO BifeText (CerereID, NrBifa, Valoare) VALUES (?, 9, 1.5)", {id});
    // Of the two inquiries the second has both the later date and the higher number. Its author is
    // the one expected in the first row of the result.
    BD().exec("INSERT INTO Anchete (AnchetaID, CerereID, DataAncheta, Intocmitor, Motiv, Igiena) VALUES "
              "(1, ?, '2024-01-10', 'Vechi', 'vechi', ''), (2, ?, '2024-03-10', 'Maria Asistent', 'se acorda', 'buna')", {id, id});
    BD().exec("INSERT INTO CMIesiti (CerereID, MembruID, RudenieID, MotivID) VALUES (?, 3, 4, 4)", {id});
}

// No data file is written here. When Sql2Json fails, its empty string parses to an empty array, so
// callers check the size before they index.
QJsonArray ruleaza(const QString& text, qint64 id)
{
    return QJsonDocument::fromJson(Sql2Json(text, false, {}, id).toUtf8()).array();
}

// Undoes StrToHex: "35 32 35 2C 35" gives the bytes of "525,5". A missing key also decodes to an
// empty text, so the presence of a column has to be checked apart.
QString decodat(const QJsonValue& v)
{
    QByteArray b;
    for (const QString& h : v.toString().split(u' ', Qt::SkipEmptyParts))
        b.append(static_cast<char>(h.toInt(nullptr, 16)));
    return QString::fromUtf8(b);
}

} // namespace

TEST_F(DateWeb, ShippedQueryFileGivesWhatThePageReads)
{
    QString text;
    ASSERT_TRUE(readAnsiFile(dataDir() + "/Acte/sql_cerere.txt", &text));
    // The next step joins the file into one line, where an SQL "--" comment would swallow all the
    // statements after it.
    EXPECT_FALSE(text.contains("--"));
    // The line ends are removed and nothing is put in their place, so words on two lines of the
    // query file need a space of their own between them.
    text.remove("\r\n");
    // The number doesn't fit in 32 bits, so a key cut short anywhere on the way would find no
    // rows.
    cerereCompleta(40000000001LL);

    // The columns the page reads, result by result.
    const QStringList coloane[] = {
        {"Denumire", "Judet", "Localitate", "Primar"},
        {"NrCerere", "DataCerere", "StareText", "MotivStare", "DataStare", "VenitTotal", "VenitPeMembru", "NrDosar",
         "NrDosar2", "Localitate", "Strada", "Nr", "ModPlataText", "Cont", "TipLocuintaText", "A1Solicita"},
        {"Nume", "Prenume", "CNP", "RudenieID", "RudenieText", "TipActText", "SerieBI", "NrBI", "OcupatieText",
         "UScolara", "Data18Ani", "CetatenieText"},
        {"Denumire", "Valoare"},
        {"Cod", "NrCamere", "Suprafata"},
        {"NrBifa", "Denumire", "Valoare"},
        {"DataAncheta", "Intocmitor", "Motiv", "Igiena", "Bunuri", "Nevoi", "Aspecte", "StareSanatate"},
        {"Nume", "Prenume", "CNP", "RudenieText", "MotivText"},
        {"NrBifa", "Tip", "Denumire"},
    };
    const QJsonArray plin = ruleaza(text, 40000000001LL);
    ASSERT_TRUE(sui->messages().isEmpty()) << sui->messages().join("|").toStdString();
    ASSERT_EQ(plin.size(), 9);
    for (int i = 0; i < 9; ++i) {
        SCOPED_TRACE(i);
        // The first row is read just below, so a result without rows must stop the test here.
        ASSERT_FALSE(plin[i].toArray().isEmpty());
        const QJsonObject r = plin[i].toArray()[0].toObject();
        // Only missing columns fail, and extra ones are accepted. A NULL value still has its key,
        // so an empty field doesn't count as a missing column.
        for (const QString& c : coloane[i])
            EXPECT_TRUE(r.contains(c)) << c.toStdString();
    }
    // Takes the result's position in the query file, the row within it and the column, and gives
    // the decoded text.
    const auto val = [&](int i, int rand, const char* c) { return decodat(plin[i].toArray()[rand].toObject()[c]); };
    EXPECT_EQ(val(1, 0, "DataCerere"), "05.03.2024");
    EXPECT_EQ(val(1, 0, "StareText"), "MODIFICARE CUANTUM");
    EXPECT_EQ(val(1, 0, "VenitTotal"), "525,5");
    EXPECT_EQ(plin[2].toArray().size(), 2);
    EXPECT_EQ(val(2, 0, "Prenume"), "Ion");
    EXPECT_EQ(val(2, 1, "RudenieText"), "COPIL NATURAL");
    EXPECT_EQ(val(2, 0, "Data18Ani"), "01.01.2003");
    EXPECT_EQ(val(3, 1, "Valoare"), "25,5");
    EXPECT_EQ(val(4, 0, "Suprafata"), "48,5");
    // BifeText 9 is ListaBife 11.
    EXPECT_EQ(val(5, 0, "NrBifa"), "11");
    EXPECT_EQ(val(5, 0, "Denumire"), BD().scalar("SELECT Denumire FROM ListaBife WHERE NrBifa = 11").toString());
    EXPECT_EQ(val(6, 0, "Intocmitor"), "Maria Asistent");
    EXPECT_EQ(val(7, 0, "MotivText"), "PLECAT LA MUNCA IN STRAINATATE");

    // A blank form: the town hall and the whole goods list to tick by hand.
    const QJsonArray gol = ruleaza(text, 0);
    ASSERT_EQ(gol.size(), 9);
    EXPECT_EQ(gol[0].toArray().size(), 1);
    // Results 1 to 7 depend on the application and are empty for id 0. The first and the last
    // don't, and are checked apart.
    for (int i = 1; i < 8; ++i)
        EXPECT_TRUE(gol[i].toArray().isEmpty()) << i;
    EXPECT_EQ(gol[8].toArray().size(), BD().scalar("SELECT COUNT(*) FROM ListaBife").toInt());
}

// Numbers reach the page as a Romanian PC writes them: a decimal comma, no
// thousands separator, every stored decimal (the page rounds amounts).
TEST_F(DateWeb, NumbersCarryTheDecimalComma)
{
    struct Caz { const char* sql; const char* text; };
    // The value's type decides, not its look: the number 1268.22 gets a comma, while the quoted
    // '1.5' is text and keeps its point. A whole real such as 12.0 loses its decimals.
    const Caz cazuri[] = {
        {"1268.22", "1268,22"}, {"260.3", "260,3"}, {"252.1075", "252,1075"}, {"1500000.5", "1500000,5"},
        {"-3.5", "-3,5"}, {"0.0001", "0,0001"}, {"12", "12"}, {"12.0", "12"}, {"'1.5'", "1.5"},
    };
    for (const Caz& c : cazuri) {
        const QJsonArray r = ruleaza(QStringLiteral("SELECT %1 AS n;").arg(c.sql), 0);
        ASSERT_EQ(r.size(), 1);
        EXPECT_EQ(decodat(r[0].toArray()[0].toObject()["n"]), c.text) << c.sql;
    }
}
