/*
 * Pins down the shared helpers one by one: personal codes and the dates and ages drawn from them,
 * names and amounts as text, the database file check, the spreadsheet setting, fonts and vector
 * removal. Most tests walk a table of inputs and expected results. A ScopedUi collects what would
 * have been shown, so a refusal is checked both by its return value and by the exact message, and
 * silence is checked as well. Helpers that depend on settings read them from the globals, which
 * those tests change first and reset at the end.
 */
#include "core/functii.h"
#include "core/globals.h"
#include "support/testsupport.h"

#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QLocale>

#include <gtest/gtest.h>

using namespace kestrova;
using namespace kestrova::Functii;

namespace {
const char* const Lunii = "LUNA nasterii din CNP nu este una valida.";
const char* const Zi = "ZIUA nasterii din CNP nu este una valida.";
// Also the answer to a wrong control digit, so a row expecting it may have a perfectly good
// county.
const char* const Judet = "CNP-ul e posibil sa aiba codul judetului incorect.";
const char* const Lungime = "Nr caractere insuficiente";
const char* const Numar = "Codul numeric personal nu este un numar";
const char* const Spatiu = "Codul numeric personal are un spatiu intre cifre. Scrieti cele 13 cifre fara spatii.";
} // namespace

// The rows also fix the order of the checks. A blank is reported before the length (the code with
// one inside has 14 characters) and before the digits are examined (another has exactly 13); a
// wrong month is reported before the county.
TEST(ValidareCNP, TableOfCodes)
{
    struct Case { const char* cnp; const char* reason; };  // nullptr: valid
    // Read 1850305401236 as 1, 85 03 05, 40, 123, 6: century digit, date, county, serial, control.
    // The first twelve digits weighted by 279146358279 add up to 193, and 193 mod 11 = 6. For
    // 185030540004 the sum is 186, remainder 10, which is written as 1.
    const Case cases[] = {
        {"1850305401236", nullptr},        // 5 March 1985, county 40
        {"2900229400010", nullptr},        // 29 February passes in any year
        {"6121231990016", nullptr},        // county 99
        {"5000430520040", nullptr},        // county 52, 30 April
        {"1850305400041", nullptr},        // remainder 10 needs control digit 1
        {"1850305400040", Judet},          // ... and fails with 0
        {"1850305401237", Judet},          // wrong control digit: the county text
        {"7100101479992", nullptr},        // century digit 7 is not examined
        {"3000101000002", Judet},          // county 00
        {"185030540123", Lungime}, {"18503054012360", Lungime}, {"", Lungime},
        // A blank among the digits, whatever length it gives.
        {"1850305 401236", Spatiu}, {"185030 401236", Spatiu}, {"1850305401236 ", Spatiu},
        {"A850305401236", Numar}, {"185030540123X", Numar}, {"18503054O1236", Numar},
        {"1850005401236", Lunii}, {"1851305401236", Lunii},
        {"1850230401236", Zi}, {"1850431401236", Zi}, {"1850300401236", Zi},
        {"1850305481236", Judet}, {"1850305501236", Judet}, {"1850305531236", Judet},
    };
    for (const Case& c : cases) {
        // A new one for each code, so the message count starts from zero.
        test::ScopedUi sui;
        const bool ok = ValidareCNP(c.cnp, true);
        EXPECT_EQ(ok, c.reason == nullptr) << c.cnp;
        if (c.reason) {
            ASSERT_EQ(sui->messages().size(), 1) << c.cnp;
            EXPECT_EQ(sui->messages()[0], QString("CNP invalid.\r\n") + c.reason) << c.cnp;
            EXPECT_EQ(sui->shown()[0].title, QString("CNP"));
        } else {
            EXPECT_TRUE(sui->messages().isEmpty()) << c.cnp;
        }
    }
    // With false as second argument the verdict is the same but nothing is shown.
    test::ScopedUi quiet;
    EXPECT_FALSE(ValidareCNP("1850305401237", false));
    EXPECT_TRUE(quiet->messages().isEmpty());
}

// More lenient than ValidareCNP: 1850431401236 is refused there for its day, while here the
// surplus day runs on into May. Only a month above 12 or a day above 31 brings a message; an empty
// code or one with a letter gives an invalid date in silence.
TEST(DataNasteriiDinCNP, CenturiesLenientDatesAndBadCodes)
{
    // la18 asks for the date 18 years later. The years are added before the date is built, so 29
    // February 2008 becomes 1 March 2026, a common year, and code year 15 becomes 33, which is
    // then read as 1933 and not 2033.
    struct Case { const char* cnp; bool la18; QDate expected; const char* message; };
    const Case cases[] = {
        {"1850305401236", false, QDate(1985, 3, 5), nullptr},
        {"1850305401236", true, QDate(2003, 3, 5), nullptr},
        {"6121231990016", false, QDate(2012, 12, 31), nullptr},
        {"2900229400010", false, QDate(1990, 3, 1), nullptr},   // 29 Feb of a common year runs on
        {"5080229400010", true, QDate(2026, 3, 1), nullptr},    // 29 Feb 2008 + 18 years
        {"1850005401236", false, QDate(1984, 12, 5), nullptr},  // month 00: December of the year before
        {"1850431401236", false, QDate(1985, 5, 1), nullptr},   // 31 April is 1 May
        {"3850305401236", false, QDate(1985, 3, 5), nullptr},   // no century: two-digit year 85
        {"3150305401236", false, QDate(2015, 3, 5), nullptr},   // two-digit year 15
        {"3150305401236", true, QDate(1933, 3, 5), nullptr},    // 18 added before the two-digit reading: 33
        {"1851305401236", false, QDate(), "Luna incorecta"},
        {"1850332401236", false, QDate(), "Zi incorecta"},
        {"", false, QDate(), nullptr},
        {"X850305401236", false, QDate(), nullptr},
    };
    for (const Case& c : cases) {
        test::ScopedUi sui;
        EXPECT_EQ(DataNasteriiDinCNP(c.cnp, c.la18), c.expected) << c.cnp;
        EXPECT_EQ(sui->messages(), c.message ? QStringList{c.message} : QStringList{}) << c.cnp;
        // The quiet form: the same date, no message.
        sui->clear();
        // The third argument silences the messages; left out, as above, they are shown.
        EXPECT_EQ(DataNasteriiDinCNP(c.cnp, c.la18, false), c.expected) << c.cnp;
        EXPECT_TRUE(sui->messages().isEmpty()) << c.cnp;
    }
}

// Unlike the date form, a code whose first digit gives no century keeps its two-digit year: "85"
// and not 1985. The day loses its leading zero.
TEST(DataNasteriiDinCNPText, Texts)
{
    InitLuni();
    EXPECT_EQ(DataNasteriiDinCNPText("1850305401236"), QString("5 Martie 1985"));
    EXPECT_EQ(DataNasteriiDinCNPText("6121231990016"), QString("31 Decembrie 2012"));
    EXPECT_EQ(DataNasteriiDinCNPText("3850305401236"), QString("5 Martie 85"));
    EXPECT_EQ(DataNasteriiDinCNPText("0000000000000"), QString());
    EXPECT_EQ(DataNasteriiDinCNPText(""), QString());
    // The letter stands after the birth date, yet there is no text: the whole code must be digits.
    EXPECT_EQ(DataNasteriiDinCNPText("18503054012X6"), QString());
    EXPECT_EQ(DataNasteriiDinCNPText("1851305401236"), QString());
}

// The age is the difference of the years, less one unless the month is already past the birth
// month. For March 2010, 31 March 2028 gives 18 - 1 = 17 although the 20th has gone by, and 1
// April gives 18.
TEST(VarstaLaData, MonthsCountDaysDoNot)
{
    test::ScopedUi sui;
    const QDate born(2010, 3, 20);
    EXPECT_EQ(VarstaLaData(QDate(2028, 3, 31), born, "x"), 17);
    EXPECT_EQ(VarstaLaData(QDate(2028, 4, 1), born, "x"), 18);
    EXPECT_EQ(VarstaLaData(QDate(2028, 2, 1), born, "x"), 17);
    EXPECT_TRUE(sui->messages().isEmpty());
    // The same rule below zero: 2009 - 2010 = -1, and January is not past March, so -2. The
    // negative age is returned as well as reported.
    EXPECT_EQ(VarstaLaData(QDate(2009, 1, 1), born, "x"), -2);
    EXPECT_EQ(VarstaLaData(QDate(2020, 1, 1), QDate(), ""), 0);
    EXPECT_EQ(VarstaLaData(QDate(2020, 1, 1), QDate(), "1850305401236"), 0);
    // One message for each of the last three calls, in the order they were made.
    EXPECT_EQ(sui->messages(),
              QStringList({"Varsta e negativa pentru ca Luna setata este anterioara lunii nasterii!",
                           "Nu s-a transmis Data Nasterii", "Partea asta nu e facuta inca!"}));
}

TEST(Functii, TextHelpers)
{
    struct Case { int n; const char* text; };
    // Only 0 to 9 get a zero in front; -5 stays as it is and 100, too long for two digits, gives
    // an empty text.
    for (const Case& c : {Case{0, "00"}, Case{9, "09"}, Case{10, "10"}, Case{12, "12"}, Case{-5, "-5"}, Case{100, ""}})
        EXPECT_EQ(DouaCifre(c.n), QString(c.text)) << c.n;

    EXPECT_EQ(PrimaLiteraMare("popescu"), QString("Popescu"));
    // Only the first letter is touched here, whereas NumeProprii below also lowers the rest: "ION"
    // becomes "Ion".
    EXPECT_EQ(PrimaLiteraMare("pOP"), QString("POP"));
    EXPECT_EQ(PrimaLiteraMare(""), QString());
    EXPECT_EQ(PrimaLiteraMare(QString::fromUtf8("ştefan")), QString::fromUtf8("Ştefan"));

    EXPECT_EQ(NumeProprii("ION"), QString("Ion"));
    // A hyphen, a blank or a tab starts a new word, and the separator itself is kept.
    EXPECT_EQ(NumeProprii("ana-maria popescu"), QString("Ana-Maria Popescu"));
    EXPECT_EQ(NumeProprii("-"), QString("-"));
    EXPECT_EQ(NumeProprii("ion\tvasile"), QString("Ion\tVasile"));

    // Filled beforehand to show that a name without a blank leaves both outputs untouched; a
    // caller has to give them their defaults first.
    QString a = "a", b = "b";
    ImparteNume("Ion", a, b);
    EXPECT_EQ(a, QString("a"));
    EXPECT_EQ(b, QString("b"));
    // Cut at the first blank only, so all further names stay together in the second part. A
    // leading blank therefore makes the first part empty.
    ImparteNume("Ion Vasile Pop", a, b);
    EXPECT_EQ(a, QString("Ion"));
    EXPECT_EQ(b, QString("Vasile Pop"));
    ImparteNume(" Ion", a, b);
    EXPECT_EQ(a, QString());
    EXPECT_EQ(b, QString("Ion"));

    EXPECT_EQ(TaieParanteza("  Salariu (net)"), QString("Salariu"));
    EXPECT_EQ(TaieParanteza("  Pensie  "), QString("Pensie"));
    EXPECT_EQ(TaieParanteza("(nimic)"), QString());
    // The cut is at the first bracket, and the blanks around what remains are dropped.
    EXPECT_EQ(TaieParanteza("a (b) (c)"), QString("a"));

    EXPECT_EQ(TextDataScurta(QDate(2014, 3, 5)), QString("05.03.2014"));
    EXPECT_EQ(TextDataScurta(QDate(2024, 12, 31)), QString("31.12.2024"));
    EXPECT_EQ(TextDataScurta(QDate()), QString());

    // The old content is replaced, not added to, and an empty text leaves an empty vector.
    std::vector<QString> v{"x"};
    SirInVector("101", v);
    EXPECT_EQ(v, (std::vector<QString>{"1", "0", "1"}));
    SirInVector("", v);
    EXPECT_TRUE(v.empty());
}

TEST(Functii, NumbersAreExactAndLocaleFree)
{
    // up is the next whole number towards plus infinity, so -3.5 gives -3 and 1.0001 gives 2.
    // amount has two decimals, with exact halves going to the even digit: 0.125 is "0,12" but
    // 0.135 is "0,14". A value that rounds to zero loses its minus sign.
    struct Case { const char* in; std::int64_t up; const char* amount; };
    const Case cases[] = {
        {"5", 5, "5,00"}, {"5.01", 6, "5,01"}, {"388.87", 389, "388,87"}, {"1.0001", 2, "1,00"},
        {"40000.5", 40001, "40000,50"}, {"0", 0, "0,00"}, {"-3.5", -3, "-3,50"}, {"557,03", 558, "557,03"},
        {"86.182", 87, "86,18"}, {"245.8167", 246, "245,82"}, {"31.196", 32, "31,20"}, {"54.5", 55, "54,50"},
        {"-0.004", 0, "0,00"}, {"-0.0051", 0, "-0,01"}, {"-245.8167", -245, "-245,82"}, {"0.125", 1, "0,12"},
        {"0.135", 1, "0,14"}, {"99.995", 100, "100,00"}, {"123456789012.345", 123456789013, "123456789012,34"},
    };
    // The PC's regional settings change nothing.
    const QLocale inainte;
    // One locale writes decimals with a point and another with a comma; both input forms must be
    // read alike, and the output must have the comma, under each of them.
    for (const QLocale& locale : {QLocale::c(), QLocale(QLocale::English, QLocale::UnitedStates),
                                  QLocale(QLocale::Romanian, QLocale::Romania)}) {
        QLocale::setDefault(locale);
        for (const Case& c : cases) {
            EXPECT_EQ(RotunjireSus(ValoareCy(c.in)), c.up) << c.in;
            EXPECT_EQ(FormatSuma(ValoareCy(c.in)), QString(c.amount)) << c.in << " " << locale.name().toStdString();
        }
    }
    // The default locale belongs to the whole process and would otherwise stay Romanian for later
    // tests.
    QLocale::setDefault(inainte);
    // Text that can't be read gives the same value as no text, without an error, so a caller can't
    // tell it from a real zero.
    EXPECT_EQ(ValoareCy(""), Currency());
    EXPECT_EQ(ValoareCy("abc"), Currency());
    EXPECT_EQ(ValoareCy("525.5"), ValoareCy("525,5"));

    // Two limits separated by a bar. jos and sus are compared only when ok is true. "a|b" has to
    // fail even though ValoareCy would turn each half into zero, so ok is the one sign that the
    // limits are real.
    struct P { const char* text; bool ok; const char* jos; const char* sus; };
    for (const P& p : {P{"210.2|557.03", true, "210.2", "557.03"}, P{"210,2|557", true, "210.2", "557"},
                       P{"|", false, "0", "0"}, P{"210.2", false, "0", "0"}, P{"a|b", false, "0", "0"},
                       P{"", false, "0", "0"}}) {
        const Praguri r = ImpartePraguri(p.text);
        EXPECT_EQ(r.ok, p.ok) << p.text;
        if (p.ok) {
            EXPECT_EQ(r.jos, ValoareCy(p.jos));
            EXPECT_EQ(r.sus, ValoareCy(p.sus));
        }
    }
}

// The prefix is the trimmed word plus one blank, but nothing at all when there is no word, so an
// address without one doesn't begin with a blank.
TEST(Functii, TheStreetWordOfAnAddress)
{
    struct Caz {
        const char* strSat;
        const char* cuvant;
        const char* prefix;
    };
    const Caz cazuri[] = {
        {"str.", "str.", "str. "}, {" Sat ", "Sat", "Sat "}, {"", "", ""}, {"  ", "", ""},
        // The options window's prompt, stored by older versions unasked.
        {"Str/Sat:", "", ""}, {"str/sat:", "", ""},
    };
    for (const Caz& k : cazuri) {
        SCOPED_TRACE(k.strSat);
        EXPECT_EQ(Functii::CuvantStrada(QString::fromLatin1(k.strSat)), QString::fromLatin1(k.cuvant));
        EXPECT_EQ(Functii::PrefixStrada(QString::fromLatin1(k.strSat)), QString::fromLatin1(k.prefix));
    }
}

TEST(Functii, VerificaBDByFileStatus)
{
    test::TempFolder dir;
    // The folder exists but holds no database yet, which is reported differently from a missing
    // folder further down.
    setariInMemorie().CaleBD = dir.path();
    {
        test::ScopedUi sui;
        EXPECT_FALSE(VerificaBD());
        EXPECT_EQ(sui->messages(),
                  QStringList{"Baza de date nu a fost gasita. Probabil nu functioneaza reteaua. Verificati!"});
    }
    // One letter is no database, and still the check passes: it looks at whether the file is
    // there, not at what it contains.
    dir.write(NumeBD, "x");
    {
        test::ScopedUi sui;
        EXPECT_TRUE(VerificaBD());
        EXPECT_TRUE(sui->messages().isEmpty());
    }
    setariInMemorie().CaleBD = dir.file("gone");
    {
        test::ScopedUi sui;
        EXPECT_FALSE(VerificaBD());
        EXPECT_EQ(sui->messages(),
                  QStringList{"Locatia bazei de date nu e corecta. Probabil nu functioneaza reteaua. Verificati!"});
    }
    setariInMemorie().CaleBD = dir.path();
    // The name has to be free before a folder can be created under it.
    QFile::remove(dir.file(NumeBD));
    QDir().mkpath(dir.file(NumeBD));  // a folder where the file should be: status 10, no message
    {
        test::ScopedUi sui;
        // A failure without a message: callers must go by the return value.
        EXPECT_FALSE(VerificaBD());
        EXPECT_TRUE(sui->messages().isEmpty());
    }
    ResetGlobals();
}

TEST(Functii, AplicatieExcelBySetting)
{
    const char* const fara = "Setati din optiuni aplicatia corecta pt export (Office, KingSoft, etc)!";
    struct Case { int appWord; bool ok; const char* message; };
    const Case cases[] = {
        {1, true, nullptr},
        {2, false, "Exportul nu functioneaza deocamdata pt OpenOffice"},
        {3, false, fara},
        {6, false, fara},
    };
    for (const Case& c : cases) {
        test::ScopedUi sui;
        // The setting is stored in a byte, hence the cast from the table's int.
        setariInMemorie().AppWord = static_cast<std::uint8_t>(c.appWord);
        AplicatieFoaie app;
        EXPECT_EQ(AplicatieExcel(app), c.ok) << c.appWord;
        EXPECT_EQ(sui->messages(), c.message ? QStringList{c.message} : QStringList{}) << c.appWord;
    }
    // The loop ended on 6, a refused value, and DeschideFoaie needs an app that AplicatieExcel has
    // accepted.
    setariInMemorie().AppWord = 1;
    AplicatieFoaie app;
    ASSERT_TRUE(AplicatieExcel(app));
    test::ScopedUi sui;
    // The ScopedUi records the request to open, so no outside program starts; the test creates no
    // such file.
    EXPECT_TRUE(DeschideFoaie(app, "/tmp/lista.xlsx"));
    EXPECT_EQ(sui->shown().last().kind, ScriptedUi::Kind::OpenExternal);
    ResetGlobals();
}

TEST(Functii, FontInstalatIgnoresCase)
{
    const QStringList families = QFontDatabase::families();
    if (families.isEmpty())
        GTEST_SKIP() << "no fonts on this machine";
    // Uses a family this machine really has, changed to capitals, so the result doesn't depend on
    // which fonts are installed.
    EXPECT_TRUE(FontInstalat(families.first().toUpper()));
    EXPECT_FALSE(FontInstalat("No Such Font Family 123"));
    // A family several foundries provide is listed with the foundry in
    // brackets ("Z003 [urw]") and still found by its name.
    for (const QString& f : families)
        if (f.endsWith(u']')) {
            EXPECT_TRUE(FontInstalat(f.left(f.lastIndexOf(" [")))) << f.toStdString();
            // One letter short ("Z00" for "Z003") must not be found: the whole name has to match,
            // not its beginning.
            EXPECT_FALSE(FontInstalat(f.left(f.lastIndexOf(" [")).chopped(1))) << f.toStdString();
        }
}

TEST(MemberArrays, RemoveAndEmpty)
{
    // The inner vector shows that elements move as a whole when one is removed, and not just their
    // ids.
    struct M { int id; std::vector<int> adeverinte; };
    std::vector<M> v;
    EXPECT_FALSE(EsteInitializat(v));
    EXPECT_EQ(NrElemente(v), 0);
    // Removing from an empty vector changes nothing and returns false.
    EXPECT_FALSE(StergeElement(v, 0));
    v = {{1, {10}}, {2, {20}}, {3, {30}}};
    ASSERT_TRUE(StergeElement(v, 0));
    ASSERT_EQ(NrElemente(v), 2);
    EXPECT_EQ(v[0].id, 2);
    EXPECT_EQ(v[0].adeverinte, std::vector<int>{20});
    EXPECT_EQ(v[1].id, 3);
    v.push_back({4, {}});
    ASSERT_TRUE(StergeElement(v, 2));  // the last: the others untouched
    EXPECT_EQ(v[0].id, 2);
    EXPECT_EQ(v[1].id, 3);
    // Two elements are left here, so index 7 removes id 3 and the next line removes id 2. Were the
    // large index ignored, one element would remain and the check for empty below would fail.
    ASSERT_TRUE(StergeElement(v, 7));  // beyond the end removes the last
    ASSERT_TRUE(StergeElement(v, 0));  // the only one
    EXPECT_FALSE(EsteInitializat2(v));
    // Filled again, because the removals above had already emptied it and GolesteVector would have
    // nothing to do.
    v = {{5, {}}};
    GolesteVector(v);
    EXPECT_FALSE(EsteInitializat3(v));
}
