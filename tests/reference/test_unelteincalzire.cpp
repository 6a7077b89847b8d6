/*
 * Exercises the maintenance tools for the heating-aid file, for BazaGaz.mdb and for the MAR_09
 * table against real SQLite files in a temporary folder. The fixtures build the files and queue
 * the answers to the tool's questions in sui; a test then calls one tool and compares the stored
 * rows, the exact messages and the safety copies left in the folder. Answers have to be queued
 * before the call, because the tool asks its question while it runs. The last two tests belong
 * together: one starts the other in separate processes, so that two writers meet on the same file.
 */
#include "reference/unelteincalzire.h"
#include "heating/bazaincalzire.h"
#include "platform/db/asteptarebaza.h"
#include "platform/db/identitate.h"
#include "support/altpclaintrebare.h"
#include "support/douapc.h"
#include "support/registru.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <functional>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace kestrova;
using namespace kestrova::test;
namespace ui_ = kestrova::unelteincalzire;

namespace {

// One application of the heating-aid file.
struct CerereInc {
    // The defaults describe a new application that the tools would pick up: active period 2, type
    // 1, no decision number, no date, amount 100. So {3, 5} is CerereID 3 with NrCerere 5, and a
    // test spells out further values just where they matter.
    CerereInc(qint64 id, qint64 nr, qint64 sesiune = 2, int tip = 1, std::optional<qint64> nrDisp = std::nullopt,
              QDate dataDisp = {}, std::optional<double> cuantum = 100)
        : id(id), nr(nr), sesiune(sesiune), tip(tip), nrDisp(nrDisp), dataDisp(dataDisp), cuantum(cuantum)
    {
    }
    qint64 id;
    qint64 nr;
    qint64 sesiune;
    int tip;
    // No value is stored as NULL. Both NULL and 0 mean "not numbered yet" to the numbering tool,
    // and the tests use both; another number, such as 40, protects the application unless
    // renumbering is asked for.
    std::optional<qint64> nrDisp;
    QDate dataDisp;
    // An amount of 0 matters to the numbering: with faraCuantumZero set, such an application is
    // left out.
    std::optional<double> cuantum;
};

// The register (BD(), CaleBD) and beside it the heating-aid file and
// "BazaGaz.mdb", made by the test when it needs them.
struct Incalzire : Registru {
    QString incalzire() const { return dir.file("Incalzire.db"); }
    QString bazaGaz() const { return dir.file("BazaGaz.mdb"); }

    // Incalzire.db with its two tables; session 2 (2024) is the active one
    // (with `ambeleActive` session 1 is marked too).
    void fisierIncalzire(const std::vector<CerereInc>& cereri,
                         const QString& cereriSql = {}, bool activa = true, bool ambeleActive = false) const
    {
        // The connection is local, so it is closed when the function returns and the tool under
        // test opens a file that nobody here still holds.
        Database db;
        db.open(incalzire(), Database::OpenMode::Create);
        db.exec("CREATE TABLE Sesiuni (SesiuneID INTEGER PRIMARY KEY, AnActiv INTEGER, Activ INTEGER)");
        // Activ holds -1 for true and 0 for false, so readers have to accept -1 as "marked".
        db.exec("INSERT INTO Sesiuni VALUES (1, 2023, ?), (2, 2024, ?)", {ambeleActive ? -1 : 0, activa ? -1 : 0});
        // A test can pass its own CREATE TABLE to leave a field out. It must then pass no
        // applications, since the INSERT below names all seven fields.
        db.exec(!cereriSql.isEmpty() ? cereriSql
                                     : QStringLiteral("CREATE TABLE Cereri (CerereID INTEGER PRIMARY KEY, NrCerere INTEGER, "
                                                      "SesiuneID INTEGER, TipID INTEGER, NrDispozitie INTEGER, "
                                                      "DataDispozitie TEXT, Cuantum REAL)"));
        // The table must not exist already when this function runs, so a test that calls it once
        // per case removes the file first.
        for (const CerereInc& c : cereri)
            db.exec("INSERT INTO Cereri (CerereID, NrCerere, SesiuneID, TipID, NrDispozitie, DataDispozitie, Cuantum) "
                    "VALUES (?, ?, ?, ?, ?, ?, ?)",
                    {c.id, c.nr, c.sesiune, c.tip, c.nrDisp, c.dataDisp, c.cuantum});
    }
    // NrDispozitie and DataDispozitie of every application, by CerereID.
    std::vector<std::pair<qint64, QDate>> dispozitii() const
    {
        // A NULL number comes back as 0 and a NULL date as an invalid QDate, so the expected lists
        // write {0, QDate()} for an application nobody touched and cannot tell NULL from 0.
        Database db;
        db.open(incalzire());
        std::vector<std::pair<qint64, QDate>> v;
        for (const Row& r : db.query("SELECT NrDispozitie, DataDispozitie FROM Cereri ORDER BY CerereID"))
            v.emplace_back(r.integer("NrDispozitie"), r.date("DataDispozitie"));
        return v;
    }
    QStringList fisiere() const
    {
        // Hidden files are listed too, so a leftover whose name starts with a dot is noticed.
        // Sorting makes two listings comparable with a plain ==.
        QStringList l = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
        l.sort();
        return l;
    }
    QStringList copii(const QString& inceput) const
    {
        // Matches the safety copies by their name, for example "Incalzire_copie_" and whatever
        // follows; the working file itself does not match.
        return QDir(dir.path()).entryList({inceput + QStringLiteral("_copie_*")}, QDir::Files);
    }
    // Questions count as messages as well, so after a confirmed run the first entry is the
    // "Continuati?" text.
    QStringList mesaje() { return sui->messages(); }
};

// ---------------------------------------------------------------------------
// Unallocated numbers

TEST(NumereNealocate, GapsBetweenAscendingNumbers)
{
    struct Caz {
        std::vector<qint64> numere;
        QStringList linii;
        // The last number read, not the largest: 9, 5, 7 gives 7.
        qint64 maxim;
        int erori;
    };
    // Each number is compared with the one before it. In 1, 2, 5, 7, 8, 12 the step from 2 to 5
    // gives "3 - 4", the step from 5 to 7 gives the single "6" and the step from 8 to 12 gives "9
    // - 11". Nothing is reported below the first number, so {7} has no gaps. A neighbour that is
    // equal or smaller counts as one error and the comparison continues from it.
    const Caz cazuri[] = {
        {{1, 2, 5, 7, 8, 12}, {"3 - 4", "6", "9 - 11"}, 12, 0},
        {{7}, {}, 7, 0},
        {{}, {}, 0, 0},
        {{1, 2, 3}, {}, 3, 0},
        {{3, 3, 5}, {"4"}, 5, 1},          // a repeated number: one error, the walk goes on
        {{1, 4, 4, 4, 6}, {"2 - 3", "5"}, 6, 2},
        {{9, 5, 7}, {"6"}, 7, 1},          // a falling pair is an error too
        {{100, 103}, {"101 - 102"}, 103, 0},
    };
    for (const Caz& c : cazuri) {
        const ui_::NumereLipsa r = ui_::NumereNealocate(c.numere);
        EXPECT_EQ(r.linii, c.linii) << c.maxim;
        EXPECT_EQ(r.maxim, c.maxim);
        EXPECT_EQ(r.erori, c.erori) << c.maxim;
    }
}

TEST_F(Incalzire, UnallocatedNumbersOfTheActivePeriodAndHeatingType)
{
    // Application 7 has number 3 in period 1. If the period were not checked, the first gap for
    // type 1 would shrink from "3 - 4" to "4". The rows of type 2 would likewise fill 4 and 6.
    fisierIncalzire({
        {1, 1}, {2, 2}, {3, 5}, {4, 7}, {5, 8}, {6, 12},
        {7, 3, 1},                          // another period
        {8, 4, 2, 2}, {9, 4, 2, 2}, {10, 6, 2, 2}, // gas, a repeated number
    });
    const auto lemne = ui_::NumereNealocateDinFisier(dir.path(), 1);
    ASSERT_TRUE(lemne);
    EXPECT_EQ(lemne->linii, QStringList({"3 - 4", "6", "9 - 11"}));
    EXPECT_EQ(lemne->maxim, 12);
    EXPECT_TRUE(mesaje().isEmpty());

    const auto gaz = ui_::NumereNealocateDinFisier(dir.path(), 2);
    ASSERT_TRUE(gaz);
    EXPECT_EQ(gaz->linii, QStringList({"5"}));
    EXPECT_EQ(gaz->maxim, 6);
    // The numbers of type 2 are 4, 4, 6. The repeated pair is reported in a message that names
    // both neighbours, yet the result is still returned with the gap 5 and the maximum 6.
    ASSERT_EQ(mesaje().size(), 1);
    EXPECT_TRUE(mesaje()[0].contains("4 si 4")) << mesaje()[0].toStdString();
}

TEST_F(Incalzire, UnallocatedNumbersStopWithTheirMessages)
{
    struct Caz {
        const char* nume;
        std::function<void()> pregateste;
        int tip;
        QString mesaj;
    };
    // The case without a file has to stay last: the check after the loop looks at the folder as
    // that case left it, and would catch a tool that creates the database by opening it.
    const Caz cazuri[] = {
        {"no heating type", [&] { fisierIncalzire({{1, 1}}); }, 0,
         "Selectati tipul de incalzire pentru care doriti sa faceti verificarea!"},
        {"no active period", [&] { fisierIncalzire({{1, 1}}, {}, false); }, 1,
         "Nu este setata perioada de lucru activa. Sunati la tel: 0700-111222"},
        {"no file", [] {}, 1, "Fisierul Incalzire.db nu exista in " + QDir::toNativeSeparators(dir.path()) + "."},
    };
    for (const Caz& c : cazuri) {
        SCOPED_TRACE(c.nume);
        QFile::remove(incalzire());
        sui->clear();
        c.pregateste();
        // A stop is told by the empty optional, which differs from a result with no gaps: that one
        // has a value and an empty list of lines.
        EXPECT_FALSE(ui_::NumereNealocateDinFisier(dir.path(), c.tip));
        EXPECT_EQ(mesaje(), QStringList{c.mesaj});
    }
    EXPECT_FALSE(QFile::exists(incalzire())); // never created
}

// ---------------------------------------------------------------------------
// Missing file, tables and fields: every tool names what it lacks and
// changes nothing.

TEST_F(Incalzire, EachToolNamesTheMissingFileTableOrField)
{
    const QString cale = QDir::toNativeSeparators(dir.path());
    // Every field is filled in validly, so the refusal can come from the file alone and not from
    // the check of the form.
    const auto numeroteaza = [&] {
        ui_::CampuriDispozitie c;
        c.sesiuneId = 2;
        c.luna = 1;
        c.tipIncalzire = 1;
        c.optiune = 0;
        c.nrDispozitie = "5";
        c.nrCerere1 = "1";
        c.nrCerere2 = "10";
        return ui_::NumeroteazaDispozitii(dir.path(), c);
    };
    const auto nealocate = [&] { return ui_::NumereNealocateDinFisier(dir.path(), 1).has_value(); };
    const auto gaz = [&] { return ui_::ReparaBazaGaz(dir.path()); };
    const auto mar = [&] { return ui_::ImportaMar09(BD()); };
    // Cereri has the fields the gap search needs, so the missing Sesiuni table is the one thing
    // left to complain about.
    const auto faraSesiuni = [&] {
        Database db;
        db.open(incalzire(), Database::OpenMode::Create);
        db.exec("CREATE TABLE Cereri (CerereID INTEGER, NrCerere INTEGER, SesiuneID INTEGER, TipID INTEGER)");
    };
    // Returns a preparation step for the table of cases. The text is captured by value because the
    // parameter is gone by the time the step runs; a reference to it would dangle.
    const auto sheet2 = [&](const char* sql) {
        return [&, sql] {
            Database db;
            db.open(bazaGaz(), Database::OpenMode::Create);
            if (*sql)
                db.exec(sql);
        };
    };
    struct Caz {
        const char* nume;
        std::function<void()> pregateste;
        std::function<bool()> unealta;
        QString mesaj;
    };
    const Caz cazuri[] = {
        {"numbering, no file", [] {}, numeroteaza, "Fisierul Incalzire.db nu exista in " + cale + "."},
        {"numbering, no NrDispozitie",
         [&] {
             // NrDispozitie2 is there on purpose: a check that looks for the field name as a part
             // of the table's text would take it for NrDispozitie and miss that the field is
             // lacking.
             fisierIncalzire({}, "CREATE TABLE Cereri (CerereID INTEGER PRIMARY KEY, NrCerere INTEGER, SesiuneID "
                                 "INTEGER, TipID INTEGER, DataDispozitie TEXT, Cuantum REAL, NrDispozitie2 INTEGER)");
         },
         numeroteaza, "Lipseste campul NrDispozitie din tabela Cereri a fisierului Incalzire.db."},
        {"numbers, no Sesiuni", faraSesiuni, nealocate, "Lipseste tabela Sesiuni din fisierul Incalzire.db."},
        {"numbers, no TipID",
         [&] { fisierIncalzire({}, "CREATE TABLE Cereri (CerereID INTEGER, NrCerere INTEGER, SesiuneID INTEGER)"); },
         nealocate, "Lipseste campul TipID din tabela Cereri a fisierului Incalzire.db."},
        {"BazaGaz, no file", [] {}, gaz, "Fisierul BazaGaz.mdb nu exista in " + cale + "."},
        {"BazaGaz, no Sheet2", sheet2("CREATE TABLE Sheet1 (Nr TEXT, Field TEXT)"), gaz,
         "Lipseste tabela Sheet2 din fisierul BazaGaz.mdb."},
        {"BazaGaz, no Field", sheet2("CREATE TABLE Sheet2 (Nr TEXT, F1 TEXT)"), gaz,
         "Lipseste campul Field din tabela Sheet2 a fisierului BazaGaz.mdb."},
        {"MAR_09, no table", [] {}, mar, "Lipseste tabela MAR_09 din fisierul Kestrova105.mdb."},
        {"MAR_09, no AI nor NRAI",
         [] { BD().exec("CREATE TABLE MAR_09 (DOSAR INTEGER, Nume TEXT, Prenume TEXT, CNP TEXT, SAI TEXT)"); }, mar,
         "Lipsesc campurile AI, NRAI din tabela MAR_09 a fisierului Kestrova105.mdb."},
    };
    // Each case starts without the two files and without MAR_09, so what one case built cannot
    // satisfy the check that the next case wants to fail.
    for (const Caz& c : cazuri) {
        SCOPED_TRACE(c.nume);
        QFile::remove(incalzire());
        QFile::remove(bazaGaz());
        BD().exec("DROP TABLE IF EXISTS MAR_09");
        sui->clear();
        c.pregateste();
        // Taken after the preparation, so the files the case made itself are part of the picture
        // and any difference afterwards comes from the tool.
        const QStringList inainte = fisiere();
        EXPECT_FALSE(c.unealta());
        EXPECT_EQ(mesaje(), QStringList{c.mesaj});
        EXPECT_EQ(fisiere(), inainte); // no file made, no copy
    }
    // The year list is only empty.
    QFile::remove(incalzire());
    sui->clear();
    EXPECT_TRUE(ui_::Sesiuni(dir.path()).empty());
    // Now the file exists but has no Sesiuni table. The year list treats this like the missing
    // file: an empty list and no message, where the tools above stop with one.
    faraSesiuni();
    EXPECT_TRUE(ui_::Sesiuni(dir.path()).empty());
    EXPECT_TRUE(mesaje().isEmpty());
}

TEST_F(Incalzire, WorkingPeriodsForTheYearList)
{
    fisierIncalzire({});
    // The periods come in the order of their ids, and the stored -1 of period 2 has to read as
    // true.
    const std::vector<incalzire::Sesiune> s = ui_::Sesiuni(dir.path());
    ASSERT_EQ(s.size(), 2u);
    EXPECT_EQ(s[0].id, 1);
    EXPECT_EQ(s[0].anActiv, 2023);
    EXPECT_FALSE(s[0].activ);
    EXPECT_EQ(s[1].id, 2);
    EXPECT_EQ(s[1].anActiv, 2024);
    EXPECT_TRUE(s[1].activ);
}

// Opening the maintenance window reads the working periods and writes
// nothing: a heating file a program left in WAL mode (its last period still
// in the "-wal" beside it) keeps every byte, and its "-wal".
TEST_F(Incalzire, ReadingThePeriodsWritesNothingIntoTheFile)
{
    fisierIncalzire({});
    // The WAL has to be left by a process that ends without closing its connection, because SQLite
    // moves the WAL into the database and deletes it when the last connection closes normally. A
    // child process can end that way without disturbing the test itself.
    const pid_t p = fork();
    ASSERT_GE(p, 0);
    if (p == 0) {
        sqlite3* h = nullptr;
        sqlite3_open(QFile::encodeName(incalzire()).constData(), &h);
        // _exit ends the child at once, with no destructors and no return into the test runner, so
        // the "-wal" stays behind. The exit code is the result of sqlite3_exec, where 0 is
        // SQLITE_OK, and the parent checks it.
        _exit(sqlite3_exec(h, "PRAGMA journal_mode = WAL; INSERT INTO Sesiuni VALUES (3, 2025, 0)", nullptr, nullptr,
                           nullptr));
    }
    int stare = 0;
    waitpid(p, &stare, 0);
    ASSERT_EQ(WEXITSTATUS(stare), 0);
    const auto octeti = [](const QString& cale) {
        QFile f(cale);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const QString wal = incalzire() + "-wal";
    const QByteArray fisier = octeti(incalzire()), jurnal = octeti(wal);
    // Without this the comparison at the end could pass with two empty arrays and prove nothing.
    ASSERT_FALSE(jurnal.isEmpty());
    // Two periods come from the helper and the third was written in WAL mode by the child, so a
    // count of 3 shows that the "-wal" is read and not skipped.
    EXPECT_EQ(ui_::Sesiuni(dir.path()).size(), 3u);
    EXPECT_EQ(octeti(incalzire()), fisier);
    EXPECT_EQ(octeti(wal), jurnal);
}

// Two periods marked active: the maintenance tool works on the one the
// heating statements show, the largest.
TEST_F(Incalzire, TwoMarkedPeriodsTheToolTakesTheStatementsPeriod)
{
    // Period 1 has the numbers 1 and 3, period 2 has 1, 2 and 5. Reading both together would leave
    // "4" as the only gap, so the expected "3 - 4" also rules out a mix of the two.
    fisierIncalzire({{1, 1, 1}, {2, 3, 1}, {3, 1, 2}, {4, 2, 2}, {5, 5, 2}}, {}, true, true);
    Database inc;
    inc.open(incalzire());
    // The choice of the period is checked by itself first, so a failure further down points to the
    // tool and not to this function.
    const std::optional<incalzire::Sesiune> curenta = incalzire::SesiuneCurenta(inc);
    ASSERT_TRUE(curenta);
    EXPECT_EQ(curenta->id, 2);
    EXPECT_EQ(curenta->anActiv, 2024);
    inc.close();

    const auto lemne = ui_::NumereNealocateDinFisier(dir.path(), 1);
    ASSERT_TRUE(lemne);
    EXPECT_EQ(lemne->linii, QStringList({"3 - 4"})); // period 1 would give "2" up to 3
    EXPECT_EQ(lemne->maxim, 5);
    EXPECT_TRUE(mesaje().isEmpty());
}

// ---------------------------------------------------------------------------
// Decision numbering

ui_::CampuriDispozitie Campuri(int optiune, const char* nr, const char* de, const char* la)
{
    // Builds a form that passes the check for period 2 and type 1, provided the numbers passed in
    // are good. Callers that need a date or one of the two filters set them on the result.
    ui_::CampuriDispozitie c;
    c.sesiuneId = 2;
    c.luna = 11;
    c.tipIncalzire = 1;
    // Option 0 gives one number to all chosen applications and reads nrDispozitie; option 1 gives
    // consecutive numbers and reads its start from nrDispozitie1. The number is therefore put in
    // the field that belongs to the option.
    c.optiune = optiune;
    (optiune == 1 ? c.nrDispozitie1 : c.nrDispozitie) = QString::fromUtf8(nr);
    c.nrCerere1 = QString::fromUtf8(de);
    c.nrCerere2 = QString::fromUtf8(la);
    return c;
}

TEST(ValidareDispozitie, ChecksInOrderWithTheFieldToFocus)
{
    using F = ui_::CampDispozitie;
    struct Caz {
        const char* nume;
        std::function<void(ui_::CampuriDispozitie&)> schimba;
        std::optional<F> camp;
        const char* mesaj;
    };
    // The first two failing cases break two fields each, which fixes the order: the year is
    // reported before the month, and the month before the heating type. Numbers must be whole and
    // above 0, so " 0 ", "12/2024" and "0.9" are refused. A form with no option passes here;
    // NumeroteazaDispozitii itself stops on it with its own message.
    const Caz cazuri[] = {
        {"all good", [](auto&) {}, std::nullopt, ""},
        {"no year, no month", [](auto& c) { c.sesiuneId.reset(); c.luna = 0; }, F::An,
         "An incorect. Selectati din lista un an existent"},
        {"no month", [](auto& c) { c.luna = 0; c.tipIncalzire = 0; }, F::Luna,
         "Luna incorecta. Selectati din lista o luna existenta"},
        {"no heating type", [](auto& c) { c.tipIncalzire = 0; }, F::TipIncalzire,
         "Tip Incalzire incorect. Selectati din lista un tip existent"},
        {"one number, text", [](auto& c) { c.nrDispozitie = "abc"; }, F::NrDispozitie,
         "Nu puteti salva datele inainte de a introduce Numarul Dispozitiei"},
        {"one number, 0", [](auto& c) { c.nrDispozitie = " 0 "; }, F::NrDispozitie,
         "Nu puteti salva datele inainte de a introduce Numarul Dispozitiei"},
        // A number is read whole, never by its first digits.
        {"a number and more", [](auto& c) { c.nrDispozitie = "12/2024"; }, F::NrDispozitie,
         "Nu puteti salva datele inainte de a introduce Numarul Dispozitiei"},
        {"consecutive, empty", [](auto& c) { c.optiune = 1; c.nrDispozitie1 = ""; }, F::NrDispozitie1,
         "Nu puteti salva datele inainte de a introduce Numarul Dispozitiei"},
        {"consecutive ignores the other field", [](auto& c) { c.optiune = 1; c.nrDispozitie = ""; c.nrDispozitie1 = "3"; },
         std::nullopt, ""},
        {"no option: no number needed", [](auto& c) { c.optiune = -1; c.nrDispozitie = ""; }, std::nullopt, ""},
        {"first application", [](auto& c) { c.nrCerere1 = "x1"; }, F::NrCerere1,
         "Nu puteti salva datele inainte de a introduce Numar Cerere de inceput"},
        {"last application", [](auto& c) { c.nrCerere2 = "0.9"; }, F::NrCerere2,
         "Nu puteti salva datele inainte de a introduce Numar Cerere de final"},
    };
    for (const Caz& c : cazuri) {
        SCOPED_TRACE(c.nume);
        // Each case spoils a fresh valid form, so changes do not add up from one case to the next.
        ui_::CampuriDispozitie campuri = Campuri(0, "5", "1", "10");
        c.schimba(campuri);
        const auto r = ui_::ValidareDispozitie(campuri);
        // This has to be an ASSERT: once both sides agree, reading *c.camp inside the branch below
        // is allowed.
        ASSERT_EQ(r.has_value(), c.camp.has_value());
        if (r) {
            EXPECT_EQ(r->second, *c.camp);
            EXPECT_EQ(r->first, QString::fromUtf8(c.mesaj));
        }
    }
}

TEST_F(Incalzire, ConsecutiveNumbersFollowTheApplicationNumbers)
{
    const QDate vechi(2024, 1, 5);
    // Applications 4 to 7 each fail one condition: already numbered, other type, other period,
    // number above 8. The ids are out of step with NrCerere on purpose, so numbering by CerereID
    // would give a different result.
    fisierIncalzire({
        {1, 7, 2, 1, 0, vechi}, {2, 3, 2, 1, std::nullopt, vechi}, {3, 5, 2, 1, 0, vechi},
        {4, 4, 2, 1, 40, vechi},            // already numbered
        {5, 6, 2, 2, 0, vechi},             // gas
        {6, 6, 1, 1, 0, vechi},             // another period
        {7, 9, 2, 1, 0, vechi},             // out of the range
    });
    sui->answer(Answer::Yes);
    EXPECT_TRUE(ui_::NumeroteazaDispozitii(dir.path(), Campuri(1, "100", "3", "8")));
    // NrCerere 3, 5, 7 get 100, 101, 102; the empty date keeps the stored one.
    const std::vector<std::pair<qint64, QDate>> dupa = {{102, vechi}, {100, vechi}, {101, vechi}, {40, vechi},
                                                        {0, vechi},   {0, vechi},   {0, vechi}};
    // The list is by CerereID, hence 102 first: application 1 has NrCerere 7 and comes third in
    // the numbering. Application 4 lies inside the range with NrCerere 4 but keeps 40 and uses up
    // no number, so 100 to 102 have no hole.
    EXPECT_EQ(dispozitii(), dupa);
    EXPECT_EQ(mesaje(), QStringList({"Se vor modifica 3 cereri din fisierul Incalzire.db. Continuati?",
                                     "Au fost modificate 3 cereri\nUltimul nr de dispozitie alocate este: 102",
                                     "Actualizarea a avut loc cu succes!"}));
    // The preselected button is No, so pressing Enter on the question leaves the file as it is.
    EXPECT_EQ(sui->shown()[0].defaultButton, Answer::No);
    // A run that changes rows leaves exactly one safety copy beside the file.
    EXPECT_EQ(copii("Incalzire").size(), 1);
}

TEST_F(Incalzire, NumberingTakesTheChosenApplications)
{
    const QDate vechi(2024, 1, 5);
    const QDate nou(2024, 11, 20);
    const std::vector<CerereInc> cereri = {
        {1, 1, 2, 1, 0, vechi, 50}, {2, 2, 2, 1, 7, vechi, 50}, {3, 3, 2, 1, std::nullopt, QDate(), 0},
    };
    struct Caz {
        const char* nume;
        int optiune;
        bool siNumerotate;
        bool faraZero;
        QDate data;
        std::vector<std::pair<qint64, QDate>> dupa;
    };
    // Application 2 already has number 7 and application 3 has the amount 0, so each flag decides
    // about one row. An invalid date means "keep the stored one". In the last case application 1
    // gets 9, application 2 keeps 7 because renumbering is off, and application 3 is skipped for
    // its amount and stays at 0.
    const Caz cazuri[] = {
        {"one number, new ones only", 0, false, false, QDate(), {{9, vechi}, {7, vechi}, {9, QDate()}}},
        {"one number with a date", 0, false, false, nou, {{9, nou}, {7, vechi}, {9, nou}}},
        {"one number, numbered too", 0, true, false, QDate(), {{9, vechi}, {9, vechi}, {9, QDate()}}},
        {"one number, no amount 0", 0, true, true, nou, {{9, nou}, {9, nou}, {0, QDate()}}},
        {"consecutive, numbered too", 1, true, false, nou, {{9, nou}, {10, nou}, {11, nou}}},
        {"consecutive, no amount 0", 1, false, true, QDate(), {{9, vechi}, {7, vechi}, {0, QDate()}}},
    };
    for (const Caz& c : cazuri) {
        SCOPED_TRACE(c.nume);
        // The previous case changed the numbers, so the file is built again from the same three
        // applications.
        QFile::remove(incalzire());
        fisierIncalzire(cereri);
        sui->clear();
        sui->answer(Answer::Yes);
        ui_::CampuriDispozitie campuri = Campuri(c.optiune, "9", "1", "3");
        campuri.siCeleNumerotate = c.siNumerotate;
        campuri.faraCuantumZero = c.faraZero;
        campuri.data = c.data;
        EXPECT_TRUE(ui_::NumeroteazaDispozitii(dir.path(), campuri));
        EXPECT_EQ(dispozitii(), c.dupa);
        EXPECT_EQ(mesaje().last(), "Actualizarea a avut loc cu succes!");
    }
}

TEST_F(Incalzire, NumberingThatChangesNothing)
{
    // The applications are stored with NULL in both fields, which dispozitii() reads as 0 and an
    // invalid date.
    const std::vector<std::pair<qint64, QDate>> inainte = {{0, QDate()}, {0, QDate()}, {0, QDate()}};
    struct Caz {
        const char* nume;
        std::function<void()> pregateste;
        ui_::CampuriDispozitie campuri;
        QStringList mesaje;
    };
    ui_::CampuriDispozitie faraOptiune = Campuri(0, "9", "1", "3");
    faraOptiune.optiune = -1;
    const QString intrebare = "Se vor modifica 3 cereri din fisierul Incalzire.db. Continuati?";
    const QString oprit = "Operatia a fost oprita. Nu s-a modificat nimic.";
    // Each case stops one step later: at the option, at the check of the form, at the selection,
    // at the question, and during the writing. A cancel at 3 arrives when all three applications
    // have been gone through, and even then every row must be back as it was.
    const Caz cazuri[] = {
        {"no option", [] {}, faraOptiune, {"Alegeti modul de numerotare!"}},
        {"a check fails", [] {}, Campuri(1, "", "1", "3"),
         {"Nu puteti salva datele inainte de a introduce Numarul Dispozitiei"}},
        {"nothing selected", [] {}, Campuri(0, "9", "50", "60"),
         {"Nu exista cereri de numerotat pentru datele alese. Nu s-a modificat nimic."}},
        {"answer No", [&] { sui->answer(Answer::No); }, Campuri(0, "9", "1", "3"), {intrebare}},
        {"Cancel at the start", [&] { sui->answer(Answer::Yes).cancelProgressAt(0); }, Campuri(1, "9", "1", "3"),
         {intrebare, oprit}},
        {"Cancel at the end", [&] { sui->answer(Answer::Yes).cancelProgressAt(3); }, Campuri(1, "9", "1", "3"),
         {intrebare, oprit}},
    };
    for (const Caz& c : cazuri) {
        SCOPED_TRACE(c.nume);
        QFile::remove(incalzire());
        // Copies are removed before each case, so one found afterwards can be blamed on the run
        // just made.
        for (const QString& f : copii("Incalzire"))
            QFile::remove(dir.file(f));
        fisierIncalzire({{1, 1}, {2, 2}, {3, 3}});
        sui->clear();
        c.pregateste();
        EXPECT_FALSE(ui_::NumeroteazaDispozitii(dir.path(), c.campuri));
        EXPECT_EQ(mesaje(), c.mesaje);
        EXPECT_EQ(dispozitii(), inainte);
        // In the cases with a queued answer this proves that the question was really asked; the
        // earlier stops queue nothing.
        EXPECT_TRUE(sui->allRepliesUsed());
        // A copy made for a change that did not happen does not stay.
        EXPECT_TRUE(copii("Incalzire").isEmpty());
    }
}

// A numbering whose write is certain to be refused (a file or folder that
// can only be read, a file found damaged) is refused before the question,
// naming the heating file or its folder; a file another PC holds is waited
// for in sight and "Renunt" ends the wait, naming the file. Nothing is
// asked, no copy is left beside it and the file keeps every byte.
TEST_F(Incalzire, NumberingThatCannotWriteIsRefusedBeforeTheQuestionNamingTheFile)
{
    const auto octeti = [&] {
        QFile f(incalzire());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const QString fisier = QDir::toNativeSeparators(incalzire());
    const QString folder = QDir::toNativeSeparators(dir.path());
    // Both objects live outside the cases because the lock and the read-only state must last from
    // the preparation until the tool has returned. The loop ends them itself.
    Database altPC;
    std::unique_ptr<DoarCitire> doarCitire;
    const struct {
        const char* nume;
        std::function<bool()> pregateste; // false: not possible here
        QStringList spune;
    } cazuri[] = {
        {"a read-only file",
         [&] {
             doarCitire = std::make_unique<DoarCitire>(incalzire(), false);
             return doarCitire->ok();
         },
         {QStringLiteral("Nu se poate face numerotarea dispozitiilor: fisierul ") + fisier,
          QStringLiteral("Nu s-a schimbat nimic in fisier.")}},
        {"a read-only folder",
         [&] {
             doarCitire = std::make_unique<DoarCitire>(dir.path(), true);
             return doarCitire->ok();
         },
         {QStringLiteral("Nu se poate face numerotarea dispozitiilor: dosarul ") + folder,
          QStringLiteral("Nu s-a schimbat nimic in fisier.")}},
        {"held by another PC, Renunt",
         [&] {
             // A second connection plays the other PC: its exclusive transaction keeps the file
             // locked, so the tool has to wait. The cancel queued at 0 stands for pressing
             // "Renunt" at the first step of that wait.
             altPC.open(incalzire());
             altPC.exec("BEGIN EXCLUSIVE");
             sui->cancelProgressAt(0);
             return true;
         },
         {TextAsteptareOprita(incalzire())}},
        // Last: this process keeps a file found damaged from being written.
        {"a damaged page",
         [&] {
             // SQLite numbers its pages from 1, so a root page 3 with pages of 4096 bytes begins
             // at byte 8192. Overwriting the first 64 bytes there destroys the header of the page
             // that holds Cereri, while the schema stays readable. The connection is closed before
             // the raw write, so the values are read from the intact file.
             qint64 pagina = 0, marime = 0;
             {
                 Database db;
                 db.open(incalzire());
                 pagina = db.scalar("SELECT rootpage FROM sqlite_master WHERE name = 'Cereri'").toLongLong();
                 marime = db.scalar("PRAGMA page_size").toLongLong();
             }
             QFile f(incalzire());
             return f.open(QIODevice::ReadWrite) && f.seek((pagina - 1) * marime) && f.write(QByteArray(64, '\xA5')) == 64;
         },
         {fisier, QStringLiteral("Nu s-a schimbat nimic in fisier")}},
    };
    for (const auto& c : cazuri) {
        SCOPED_TRACE(c.nume);
        QFile::remove(incalzire());
        fisierIncalzire({{1, 1}, {2, 2}, {3, 3}});
        sui->clear();
        // Where the read-only state cannot be set up, the case is skipped and does not fail; the
        // reset undoes what may have been set.
        if (!c.pregateste()) {
            doarCitire.reset();
            continue;
        }
        // Read after the preparation, so for the damaged file the expected bytes include the
        // damage: the tool must not repair or touch it either.
        const QByteArray inainte = octeti();
        // A Yes is queued although no question is expected. If it is still unused afterwards, the
        // refusal came before the question.
        sui->answer(Answer::Yes);
        EXPECT_FALSE(ui_::NumeroteazaDispozitii(dir.path(), Campuri(0, "9", "1", "3")));
        ASSERT_EQ(mesaje().size(), 1) << mesaje().join(u'\n').toStdString();
        for (const QString& parte : c.spune)
            EXPECT_TRUE(mesaje()[0].contains(parte)) << mesaje()[0].toStdString();
        EXPECT_FALSE(sui->allRepliesUsed()) << "asked";
        EXPECT_TRUE(copii("Incalzire").isEmpty());
        // Only the case with the lock opens this connection. The lock has to go before the next
        // case deletes and rebuilds the file.
        if (altPC.isOpen()) {
            altPC.exec("ROLLBACK");
            altPC.close();
        }
        // The read-only state ends here, since the next case must be able to remove the file and
        // create it again in the same folder.
        doarCitire.reset();
        EXPECT_EQ(octeti(), inainte);
    }
}

// A file put at the path of Incalzire.db by another PC (a process of its
// own, by a move) while the numbering asks "Continuati?": another heating
// file, one of an earlier program that says nothing of itself, or a file
// that is no heating file, is refused naming the file, with nothing written
// into it and no copy left beside it; the same file put back from its copy
// is numbered. The refusal says what happened here, in the maintenance
// window: no failed copy, no word of a statement shown or of a window to
// open again.
TEST_F(Incalzire, ANumberingMeetingAnotherFileAtThePathIsRefusedNamingIt)
{
    const QString fisier = QDir::toNativeSeparators(incalzire());
    // A heating file as the program makes it, with three new applications
    // of the active period.
    const auto fisierIntreg = [](const QString& cale, bool cuIdentitate) {
        // An old file is removed first because the schema is created from nothing. Two files made
        // here hold the same applications but differ in their recognition mark, so what separates
        // them for the tool is the mark and not the rows.
        QFile::remove(cale);
        Database db;
        db.open(cale, Database::OpenMode::Create);
        incalzire::CreeazaSchema(db);
        db.exec("INSERT INTO Sesiuni (SesiuneID, AnActiv, Activ) VALUES (2, 2024, -1)");
        for (int i = 1; i <= 3; ++i)
            db.exec("INSERT INTO Cereri (CerereID, NrCerere, SesiuneID, TipID, Cuantum) VALUES (?, ?, 2, 1, 100)", {i, i});
        // As an earlier program made it: nothing in it says what it is.
        if (!cuIdentitate) {
            db.exec("DROP TABLE IF EXISTS IdentitateFisier");
            db.exec("PRAGMA application_id = 0");
        }
    };
    const auto octeti = [](const QString& cale) {
        QFile f(cale);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const auto numerotate = [this] {
        Database db;
        db.open(incalzire());
        // Answers 0 for a file without Cereri, so the check also works after the file that is no
        // heating file has been moved into place.
        return db.tableExists("Cereri") ? db.scalar("SELECT COUNT(*) FROM Cereri WHERE NrDispozitie = '9'").toInt() : 0;
    };
    // The replacement files wait in a folder of their own, so they do not show up among the files
    // and copies counted beside Incalzire.db.
    TempFolder alte;
    const struct {
        const char* nume;
        std::function<QString()> fa; // the file put at the path
        QString mesaj;               // the start of the refusal; empty: numbered
    } cazuri[] = {
        {"another heating file",
         [&] {
             fisierIntreg(alte.file("alt.db"), true);
             return alte.file("alt.db");
         },
         "Baza de date a ajutoarelor de incalzire " + fisier
             + " are, in timpul operatiei, alt semn de recunoastere decat fisierul deschis pentru operatie: este alt "
               "fisier, sau acelasi fisier caruia i s-a dat alt semn. Programul nu a scris nimic in el: nu s-a "
               "modificat nimic. Daca este fisierul cu care lucrati, faceti din nou operatia din fereastra Mentenanta. "
               "Numai daca nu este, puneti la loc fisierul cu care lucrati si faceti apoi din nou operatia."},
        {"a heating file of an earlier program",
         [&] {
             fisierIntreg(alte.file("vechi.db"), false);
             return alte.file("vechi.db");
         },
         "Baza de date a ajutoarelor de incalzire " + fisier
             + " nu mai are, in timpul operatiei, semnul de recunoastere al fisierului deschis pentru operatie. "
               "Programul nu a scris nimic in el: nu s-a modificat nimic. Daca este fisierul cu care lucrati, faceti "
               "din nou operatia din fereastra Mentenanta. Numai daca nu este, puneti la loc fisierul cu care lucrati "
               "si faceti apoi din nou operatia."},
        {"a file that is no heating file",
         [&] {
             QFile::remove(alte.file("strain.db"));
             Database db;
             db.open(alte.file("strain.db"), Database::OpenMode::Create);
             db.exec("CREATE TABLE Altceva (x INTEGER)");
             return alte.file("strain.db");
         },
         "Fisierul " + fisier + " nu este o baza de date a ajutoarelor de incalzire: nu are tabela Sesiuni. Nu s-a "
                                "schimbat nimic in fisier. Verificati ce fisier se afla in folderul bazei de date."},
        {"its own copy put back",
         [&] {
             // A copy made byte by byte carries the same mark as the open file. The tool therefore
             // accepts it, although it is a different file on the disk.
             QFile::remove(alte.file("copie.db"));
             EXPECT_TRUE(QFile::copy(incalzire(), alte.file("copie.db")));
             return alte.file("copie.db");
         },
         {}},
    };
    for (const auto& c : cazuri) {
        SCOPED_TRACE(c.nume);
        for (const QString& f : copii("Incalzire"))
            QFile::remove(dir.file(f));
        // This must come before c.fa(), because the last case copies the file made here.
        fisierIntreg(incalzire(), true);
        const QString pus = c.fa();
        auto* ecran = new UiAltPCLaIntrebare;
        // setUi takes ownership of the new screen and hands back the one in use. The raw pointer
        // stays valid only until the old screen is put back.
        std::unique_ptr<Ui> vechi = setUi(std::unique_ptr<Ui>(ecran));
        ecran->answer(Answer::Yes);
        // The action is tied to the question that begins with this text, so the swap falls between
        // the selection of the applications and the writing.
        ecran->inceput = "Se vor modifica 3 cereri";
        QByteArray dupaMutare;
        // The move is made by a child process, as another PC would do it, and the child leaves
        // with _exit so that it does not go on running the tests. rename replaces the file in one
        // step. The bytes are read right after it, before the tool continues, as the state that
        // must survive.
        ecran->actiune = [&] {
            const pid_t p = fork();
            if (p == 0)
                _exit(::rename(QFile::encodeName(pus).constData(), QFile::encodeName(incalzire()).constData()) == 0 ? 0 : 1);
            int stare = 0;
            waitpid(p, &stare, 0);
            ASSERT_EQ(WEXITSTATUS(stare), 0);
            dupaMutare = octeti(incalzire());
        };
        const bool numerotat = ui_::NumeroteazaDispozitii(dir.path(), Campuri(0, "9", "1", "3"));
        // The messages are copied out before the old screen returns, because the temporary one is
        // destroyed by that exchange.
        const QStringList spuse = ecran->messages();
        setUi(std::move(vechi));
        ASSERT_FALSE(spuse.isEmpty());
        EXPECT_EQ(spuse[0], "Se vor modifica 3 cereri din fisierul Incalzire.db. Continuati?");
        // An empty text marks the case that has to succeed: three applications with number 9 and
        // one safety copy kept.
        if (c.mesaj.isEmpty()) {
            EXPECT_TRUE(numerotat) << spuse.join(" | ").toStdString();
            EXPECT_EQ(numerotate(), 3);
            EXPECT_EQ(copii("Incalzire").size(), 1);
            continue;
        }
        EXPECT_FALSE(numerotat);
        ASSERT_EQ(spuse.size(), 2) << spuse.join(" | ").toStdString();
        EXPECT_EQ(spuse[1], c.mesaj);
        for (const char* alaFerestreiStatelor : {"copia", "situatia", "inchideti fereastra", "deschideti-o"})
            EXPECT_FALSE(spuse[1].contains(QLatin1String(alaFerestreiStatelor), Qt::CaseInsensitive))
                << alaFerestreiStatelor;
        EXPECT_EQ(octeti(incalzire()), dupaMutare) << "nothing written into the file put there";
        EXPECT_EQ(numerotate(), 0);
        EXPECT_TRUE(copii("Incalzire").isEmpty());
        // The listing includes hidden files, so an unfinished copy would be found under a dotted
        // name too.
        EXPECT_TRUE(fisiere().filter(".part").isEmpty());
    }
}

// ---------------------------------------------------------------------------
// BazaGaz

TEST_F(Incalzire, BazaGazAppendsTheFieldOnceAndARerunIsHarmless)
{
    {
        Database db;
        db.open(bazaGaz(), Database::OpenMode::Create);
        db.exec("CREATE TABLE Sheet2 (Nr TEXT, Field TEXT)");
        db.exec("INSERT INTO Sheet2 VALUES ('12', ' A '), ('5', ''), ('7', NULL), ('3/B', 'B'), (NULL, 'C'), "
                "('8', 'bis')");
    }
    // NULL is written out as a word, so that a missing number is not mistaken for an empty text.
    // The order by rowid keeps the rows as they were inserted.
    const auto numere = [&] {
        Database db;
        db.open(bazaGaz());
        QStringList l;
        for (const Row& r : db.query("SELECT Nr FROM Sheet2 ORDER BY rowid"))
            l << (r.isNull("Nr") ? QStringLiteral("NULL") : r.text("Nr"));
        return l;
    };
    const QStringList initial = numere();
    // The field is trimmed and appended after a slash: '12' with ' A ' gives "12/A". An empty or
    // NULL field changes nothing, and '3/B' already ends in its field. A NULL number is treated as
    // empty text and gives "/C". That makes three changed rows, the count in the question.
    const QStringList reparat = {"12/A", "5", "7", "3/B", "/C", "8/bis"};

    // Refusing the question must also leave no copy behind, which the three checks below confirm
    // before the real run.
    sui->answer(Answer::No);
    EXPECT_FALSE(ui_::ReparaBazaGaz(dir.path()));
    EXPECT_EQ(numere(), initial);
    EXPECT_TRUE(copii("BazaGaz").isEmpty());

    sui->clear();
    sui->answer(Answer::Yes);
    EXPECT_TRUE(ui_::ReparaBazaGaz(dir.path()));
    EXPECT_EQ(numere(), reparat);
    EXPECT_EQ(mesaje(), QStringList({"Se vor modifica 3 randuri din tabela Sheet2 a fisierului BazaGaz.mdb. Continuati?",
                                     "Au fost modificate 3 randuri din tabela Sheet2."}));
    // The copy holds the rows as they were.
    const QStringList c = copii("BazaGaz");
    // An ASSERT, because the first entry is used right after it.
    ASSERT_EQ(c.size(), 1);
    Database copie;
    copie.open(dir.file(c[0]));
    EXPECT_EQ(copie.scalar("SELECT Nr FROM Sheet2 WHERE Field = ' A '").toString(), "12");

    // No answer is queued, since no question should come. Every row now has an empty field or ends
    // in it, so nothing is left to change; the count of copies stays at 1 because a run without
    // work makes none.
    sui->clear();
    EXPECT_FALSE(ui_::ReparaBazaGaz(dir.path()));
    EXPECT_EQ(numere(), reparat);
    EXPECT_EQ(mesaje(), QStringList{"Nu exista randuri de modificat in tabela Sheet2 a fisierului BazaGaz.mdb."});
    EXPECT_EQ(copii("BazaGaz").size(), 1);
}

// ---------------------------------------------------------------------------
// MAR_09

struct Mar09 : Incalzire {
    void SetUp() override
    {
        // The base has to be set up first: it opens the register that the CREATE TABLE is run on.
        Incalzire::SetUp();
        BD().exec("CREATE TABLE MAR_09 (DOSAR INTEGER, Nume TEXT, Prenume TEXT, CNP TEXT, AI TEXT, SAI TEXT, NRAI TEXT)");
    }
    // Adds one source row. The first name is 'Ion' and the series 'XB' for everybody, and the
    // number of the act is the dossier number times 1000, so a stored act number leads back to its
    // row: 5000 belongs to dossier 5.
    static void sursa(int dosar, const char* nume, const char* cnp, const char* ai)
    {
        BD().exec("INSERT INTO MAR_09 VALUES (?, ?, 'Ion', ?, ?, 'XB', ?)", {dosar, nume, cnp, ai, dosar * 1000});
    }
    struct Persoana {
        qint64 id;
        QString nume;
        QString cnp;
        // Empty when TipAct is NULL, which is how a person with an unknown act is stored. Keeping
        // it apart from 0 lets the comparison tell the two.
        std::optional<qint64> tipAct;
        bool operator==(const Persoana&) const = default;
    };
    static std::vector<Persoana> membrii()
    {
        std::vector<Persoana> v;
        for (const Row& r : BD().query("SELECT MembruID, Nume, CNP, TipAct FROM Membrii ORDER BY MembruID"))
            v.push_back({r.integer("MembruID"), r.text("Nume"), r.text("CNP"),
                         r.isNull("TipAct") ? std::nullopt : std::optional<qint64>(r.integer("TipAct"))});
        return v;
    }
};

// GoogleTest finds this function by the namespace of its argument, so it must stay in the
// namespace that encloses Mar09. With it a failed comparison shows readable persons and not raw
// bytes.
void PrintTo(const Mar09::Persoana& p, std::ostream* os)
{
    *os << p.id << ' ' << p.nume.toStdString() << ' ' << p.cnp.toStdString() << ' '
        << (p.tipAct ? std::to_string(*p.tipAct) : "NULL");
}

TEST_F(Mar09, PersonsAddedInDossierOrderEachCnpOnce)
{
    // Read in DOSAR order, not in the order stored.
    sursa(5, "Pop", "2", " CIB ");
    sursa(1, "Ana", "1", "BI");
    sursa(9, "Rus", "2", "CI");     // the CNP of dossier 5
    sursa(7, "Dan", " 3 ", "bi");   // small letters match no code
    sursa(8, "Ene", "4", "CN");
    sursa(6, "Ilie", "5", "PC");
    sursa(4, "Mos", "6", "CIP");
    sursa(3, "Cic", "7", "CP");
    sursa(2, "Zet", "8", "XX");
    sui->answer(Answer::Yes);
    EXPECT_TRUE(ui_::ImportaMar09(BD()));
    // Nine rows give eight persons, with ids given in DOSAR order: dossier 1 is id 1, dossier 8 is
    // id 8, and dossier 9 is left out because dossier 5 brought its CNP first. The act is trimmed
    // but its letters must match: " CIB " gives 2, PC, CIP and CP give 3, while "bi" and "XX" give
    // no type. The CNP " 3 " is stored trimmed.
    const std::vector<Persoana> asteptat = {
        {1, "Ana", "1", 1}, {2, "Zet", "8", std::nullopt}, {3, "Cic", "7", 3}, {4, "Mos", "6", 3},
        {5, "Pop", "2", 2}, {6, "Ilie", "5", 3},          {7, "Dan", "3", std::nullopt}, {8, "Ene", "4", 7},
    };
    EXPECT_EQ(membrii(), asteptat);
    EXPECT_EQ(BD().scalar("SELECT SerieBI || '-' || NrBI FROM Membrii WHERE MembruID = 5").toString(), "XB-5000");
    EXPECT_EQ(mesaje(), QStringList({"Se vor adauga 8 persoane din tabela MAR_09 in Membrii. Continuati?",
                                     "Au fost adaugate 8 persoane in Membrii.\n\n"
                                     "Membru Repetat (nu au fost adaugati):\nRus Ion, CNP 2\n\n"
                                     "Act necunoscut (adaugati fara tip de act):\nZet Ion, CNP 8\nDan Ion, CNP 3",
                                     "Finalizat"}));
    EXPECT_EQ(sui->shown()[0].defaultButton, Answer::No);

    // A second run finds everybody there.
    sui->clear();
    // No answer is queued: with every CNP already in Membrii the tool stops before it asks.
    EXPECT_FALSE(ui_::ImportaMar09(BD()));
    EXPECT_EQ(mesaje(), QStringList{"Nu exista persoane noi in tabela MAR_09. Nu s-a adaugat nimic."});
    EXPECT_EQ(membrii(), asteptat);
}

TEST_F(Mar09, KeysFollowTheLargestAndPersonsAlreadyThereAreListed)
{
    // This person has CNP 1 before the import, so Ana counts as repeated although no other source
    // row has her CNP. The new key is the largest plus one, 41, and the skipped row uses up no
    // key.
    persoana(40, "Vechi", "Ion", "1");
    sursa(1, "Ana", "1", "BI");
    sursa(2, "Bob", "2", "BI");
    sui->answer(Answer::Yes);
    EXPECT_TRUE(ui_::ImportaMar09(BD()));
    EXPECT_EQ(membrii(), (std::vector<Persoana>{{40, "Vechi", "1", std::nullopt}, {41, "Bob", "2", 1}}));
    EXPECT_TRUE(mesaje()[1].contains("Membru Repetat (nu au fost adaugati):\nAna Ion, CNP 1"))
        << mesaje()[1].toStdString();
}

TEST_F(Mar09, EveryRepeatedPersonAndEveryUnknownActIsNamed)
{
    // More of each than a box shows: every one named, in DOSAR order (the
    // box shows the start, its "Detalii" the whole message).
    const int n = 45;
    std::vector<QByteArray> nume;
    for (int i = 1; i <= n; ++i)
        nume.push_back("Nou" + QByteArray::number(i));
    // Each CNP comes twice: in dossiers 1 to 45 with an unknown act and in 1001 to 1045 with a
    // known one. In DOSAR order the first set is added without a type and the whole second set is
    // repeated, so both lists reach 45 names from 90 rows.
    for (int i = 1; i <= n; ++i) {
        const QByteArray cnp = QByteArray::number(i);
        sursa(i, nume[i - 1].constData(), cnp.constData(), "XX");            // act unknown
        sursa(1000 + i, nume[i - 1].constData(), cnp.constData(), "BI");     // the same CNP again
    }
    sui->answer(Answer::Yes);
    EXPECT_TRUE(ui_::ImportaMar09(BD()));
    ASSERT_EQ(mesaje().size(), 3);
    // Blank lines separate the three parts of the result: the count, the repeated persons and the
    // unknown acts.
    const QStringList parti = mesaje()[1].split("\n\n");
    ASSERT_EQ(parti.size(), 3);
    QStringList repetati{"Membru Repetat (nu au fost adaugati):"}, acte{"Act necunoscut (adaugati fara tip de act):"};
    for (int i = 1; i <= n; ++i) {
        repetati << QStringLiteral("%1 Ion, CNP %2").arg(QString::fromLatin1(nume[i - 1])).arg(i);
        acte << QStringLiteral("%1 Ion, CNP %2").arg(QString::fromLatin1(nume[i - 1])).arg(i);
    }
    EXPECT_EQ(parti[1].split('\n'), repetati);
    EXPECT_EQ(parti[2].split('\n'), acte);
    // The phrase would stand for names left out of a shortened list.
    EXPECT_FALSE(mesaje()[1].contains("si inca"));
}

TEST_F(Mar09, NoOrCancelAddsNobody)
{
    {
        // One transaction around the 1200 rows avoids a separate commit, with its write to the
        // disk, for each of them.
        Tranzactie t(BD());
        for (int i = 1; i <= 1200; ++i)
            sursa(i, "P", QByteArray::number(i).constData(), "BI");
        t.commit();
    }
    struct Caz {
        const char* nume;
        std::function<void()> raspunde;
        // A No leaves just the question; a cancel adds a second message that tells of the stop.
        int mesaje;
    };
    // The cancels fall at half of the 1200 persons and at the very end. The table must be empty in
    // both cases, so the import counts as a whole or not at all.
    const Caz cazuri[] = {
        {"No", [&] { sui->answer(Answer::No); }, 1},
        {"Cancel half-way", [&] { sui->answer(Answer::Yes).cancelProgressAt(600); }, 2},
        {"Cancel at the end", [&] { sui->answer(Answer::Yes).cancelProgressAt(1200); }, 2},
    };
    for (const Caz& c : cazuri) {
        SCOPED_TRACE(c.nume);
        sui->clear();
        c.raspunde();
        EXPECT_FALSE(ui_::ImportaMar09(BD()));
        EXPECT_EQ(BD().scalar("SELECT COUNT(*) FROM Membrii").toInt(), 0);
        EXPECT_EQ(mesaje().size(), c.mesaje);
        EXPECT_EQ(mesaje()[0], "Se vor adauga 1200 persoane din tabela MAR_09 in Membrii. Continuati?");
    }
    sui->clear();
    // The same 1200 persons are still new, which shows that the stopped runs left nothing behind
    // that would make them look repeated.
    sui->answer(Answer::Yes);
    EXPECT_TRUE(ui_::ImportaMar09(BD()));
    EXPECT_EQ(BD().scalar("SELECT COUNT(*) FROM Membrii").toInt(), 1200);
}

} // namespace

// ---------------------------------------------------------------------------
// Two PCs at once

// The other PC: runs the tool it is told over the files of the folder of
// the file it was given, agreeing to the question, and hands back its
// messages.
TEST(UnelteDouaPC, Copil)
{
    // In an ordinary run of the test program no file is handed over, so the test ends at once and
    // passes. It does its work only when started by the two-PC test below.
    const QString fisier = CopilDouaPC::Registru();
    if (fisier.isEmpty())
        return;
    // This test has no fixture, so the screen, the globals, the months and the paths are set up
    // here before a tool may run.
    ScopedUi sui;
    ResetGlobals();
    InitLuni();
    const QString folder = QFileInfo(fisier).absolutePath();
    CaleAplicatie = setariInMemorie().CaleBD = folder;
    sui->answer(Answer::Yes);
    const QString ce = CopilDouaPC::Ce();
    // The import works on the open register, while the other tools take the folder and open their
    // file themselves. In every branch Gata() stands directly before the tool, so the preparation
    // is over by the time the two processes start on the rows.
    if (ce == "mar09") {
        ScopedBD deschisa(fisier);
        CopilDouaPC::Gata();
        ui_::ImportaMar09(BD());
    } else if (ce == "bazagaz") {
        CopilDouaPC::Gata();
        ui_::ReparaBazaGaz(folder);
    } else {
        CopilDouaPC::Gata();
        ui_::NumeroteazaDispozitii(folder, ce == "consecutiv" ? Campuri(1, "100", "1", "3") : Campuri(0, "9", "1", "3"));
    }
    // The messages travel back as one text joined with '|', which is why the parent compares
    // endings that begin with that sign.
    CopilDouaPC::Rezultat(sui->messages().join(u'|'));
}

// Two PCs start the same tool together: the rows change once, and the PC
// that writes second is told another PC did it.
TEST_F(Mar09, TwoPCsAtOnceChangeOnceAndTheSecondIsTold)
{
    const auto numere = [&] {
        Database db;
        db.open(bazaGaz());
        QStringList l;
        for (const Row& r : db.query("SELECT Nr FROM Sheet2 ORDER BY rowid"))
            l << r.text("Nr");
        return l;
    };
    const auto persoane = [] {
        QStringList l;
        for (const Persoana& p : membrii())
            l << QStringLiteral("%1 %2").arg(p.id).arg(p.cnp);
        return l;
    };
    // Returned as texts, like the two readers above, so that one table of cases can hold all
    // three.
    const auto numerotate = [&] {
        QStringList l;
        for (const auto& [nr, data] : dispozitii())
            l << QString::number(nr);
        return l;
    };
    struct Caz {
        const char* ce;
        std::function<QString()> pregateste; // the file the two PCs change
        std::function<QStringList()> dupa;
        QStringList asteptat;
        QString sfarsit; // the last message of the PC that changes the rows
        QString facuta;  // what the other is told
    };
    const QString dispozitiiFacute =
        "Cererile alese au primit numarul de dispozitie intre timp, pe alt calculator. Nu s-a modificat nimic.";
    // The fourth application lies outside the range 1 to 3 and must stay at 0. In the consecutive
    // case a second pass over the same rows would give 103 to 105, so 100 to 102 prove that the
    // numbers were handed out once.
    const Caz cazuri[] = {
        {"dispozitie",
         [&] {
             fisierIncalzire({{1, 1}, {2, 2}, {3, 3}, {4, 4}});
             return incalzire();
         },
         numerotate, {"9", "9", "9", "0"}, "Actualizarea a avut loc cu succes!", dispozitiiFacute},
        {"consecutiv",
         [&] {
             // The case before left its numbered file at this path.
             QFile::remove(incalzire());
             fisierIncalzire({{1, 1}, {2, 2}, {3, 3}, {4, 4}});
             return incalzire();
         },
         numerotate, {"100", "101", "102", "0"}, "Actualizarea a avut loc cu succes!",
         dispozitiiFacute},
        {"bazagaz",
         [&] {
             Database db;
             db.open(bazaGaz(), Database::OpenMode::Create);
             db.exec("CREATE TABLE Sheet2 (Nr TEXT, Field TEXT)");
             db.exec("INSERT INTO Sheet2 VALUES ('12', 'A'), ('5', ''), ('8', 'bis')");
             return bazaGaz();
         },
         numere, {"12/A", "5", "8/bis"}, "Au fost modificate 2 randuri din tabela Sheet2.",
         "Randurile tabelei Sheet2 a fisierului BazaGaz.mdb au fost modificate intre timp, pe alt calculator. "
         "Nu s-a modificat nimic."},
        {"mar09",
         [&] {
             sursa(1, "Ana", "1", "BI");
             sursa(2, "Bob", "2", "BI");
             return BD().file();
         },
         persoane, {"1 1", "2 2"}, "Finalizat",
         "Persoanele din tabela MAR_09 au fost adaugate in Membrii intre timp, pe alt calculator. "
         "Nu s-a modificat nimic."},
    };
    for (const Caz& c : cazuri) {
        SCOPED_TRACE(c.ce);
        const QString fisier = c.pregateste();
        // The first argument has to match the name of the test above, which each of the two
        // processes runs on this file.
        QStringList spuse = DouaPCDeodata("UnelteDouaPC.Copil", fisier, QString::fromLatin1(c.ce), dir);
        ASSERT_EQ(spuse.size(), 2);
        EXPECT_EQ(c.dupa(), c.asteptat);
        // Which process writes first is not fixed, so the answers are put in order: the one that
        // changed the rows first, the one that was told second.
        if (spuse[0].endsWith(c.facuta))
            std::swap(spuse[0], spuse[1]);
        EXPECT_TRUE(spuse[0].endsWith(u'|' + c.sfarsit)) << spuse[0].toStdString();
        EXPECT_TRUE(spuse[1].endsWith(u'|' + c.facuta)) << spuse[1].toStdString();
        // The second process was asked too, so it had found rows to change and noticed the other's
        // work only after its Yes.
        EXPECT_TRUE(spuse[1].contains("Continuati?|")) << spuse[1].toStdString();
    }
}
