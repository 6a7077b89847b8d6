// The heating-aid database: made from the catalogue, never completed (a
// file that lacks tables is told), the fixture and the generated trial data.

#include "core/raport/sesiune.h"
#include "gendata/incalzire.h"
#include "heating/bazaincalzire.h"
#include "support/incalzire.h"

#include <QFile>

using namespace kestrova;

namespace {

// The catalogue itself drives the loop, so a table or column added there is checked without a
// change here.
TEST(BazaIncalzire, ANewFileGetsEveryTableWithItsColumnsAndIndexes)
{
    test::TempFolder dir;
    Database db;
    incalzire::DeschideBaza(db, dir.path());
    EXPECT_TRUE(QFile::exists(dir.file(QStringLiteral("Incalzire.db"))));
    for (const catalog::Tabela& t : incalzire::Tabele()) {
        ASSERT_TRUE(db.tableExists(t.nume)) << t.nume.toStdString();
        // The first word of the column's definition is its type: a definition such as "INTEGER
        // PRIMARY KEY" would give "INTEGER".
        for (const catalog::Coloana& c : t.coloane)
            EXPECT_EQ(db.columnType(t.nume, c.nume), catalog::DefinitieColoana(c).section(QLatin1Char(' '), 0, 0))
                << (t.nume + QLatin1Char('.') + c.nume).toStdString();
    }
    EXPECT_TRUE(db.isUnique(QStringLiteral("Cereri"), QStringLiteral("CerereID")));
    EXPECT_TRUE(db.isUnique(QStringLiteral("Centralizatoare"), QStringLiteral("CentralizatorID")));
    const QStringList indexuri = [&] {
        QStringList l;
        // sqlite_master also lists the indexes SQLite makes by itself, so the test looks for names
        // and does not compare the whole list.
        for (const Row& r : db.query(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index'")))
            l << r.text(QStringLiteral("name"));
        return l;
    }();
    EXPECT_TRUE(indexuri.contains(QStringLiteral("IX_Cereri_SesiuneID_TipID")));
    EXPECT_TRUE(indexuri.contains(QStringLiteral("IX_CereriGaz_CerereID")));
    EXPECT_TRUE(indexuri.contains(QStringLiteral("IX_CereriVelna_CerereID")));
}

// A file made elsewhere is never completed: one that lacks tables or
// columns is a DbError naming each, and keeps every byte; a whole file with
// columns of its own keeps them and its rows, and gets only the lookup
// indexes it lacks, once.
TEST(BazaIncalzire, AnExistingFileIsNeverCompletedOnlyItsIndexesAdded)
{
    test::TempFolder dir;
    const QString cale = dir.file(QStringLiteral("Incalzire.db"));
    // Reads the whole file afresh at each call, so two results can be compared byte for byte. A
    // file that cannot be opened gives an empty array.
    const auto octeti = [&] {
        QFile f(cale);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    {
        // The inner block ends this object's life before the bytes are read, so that the
        // comparison starts from a finished file.
        Database db;
        db.open(cale, Database::OpenMode::Create);
        // One table with only part of its columns, and no other table at all: a single error has
        // to report both kinds of lack. Vechi is a column the catalogue does not have.
        db.exec(QStringLiteral("CREATE TABLE Cereri (CerereID INTEGER PRIMARY KEY, Cuantum CURRENCY, Vechi TEXT)"));
        db.exec(QStringLiteral("INSERT INTO Cereri VALUES (7, 54, 'pastrat')"));
    }
    const QByteArray inainte = octeti();
    Database db;
    try {
        incalzire::DeschideBaza(db, dir.path());
        // Reached only if the opening did not throw. It records the failure and lets the test go
        // on to the checks after the catch.
        ADD_FAILURE() << "completed";
    } catch (const DbError& e) {
        EXPECT_EQ(e.kind(), DbError::Kind::Schema);
        for (const char* lipsa : {"tabela Sesiuni (sesiunile)", "tabela CereriGaz (contractele de gaz ale cererilor)",
                                  "tabela Membrii (beneficiarii)", "ale tabelei Cereri"})
            EXPECT_TRUE(e.description().contains(QString::fromLatin1(lipsa))) << e.description().toStdString();
        // The missing columns are listed with commas between them. Cuantum exists in the file, so
        // it must not turn up in that list.
        EXPECT_TRUE(e.description().contains(QStringLiteral("MembruID, SesiuneID, TipID"))) << e.description().toStdString();
        EXPECT_FALSE(e.description().contains(QStringLiteral("Cuantum,")));
    }
    // The failed opening has to leave the object closed, because the same db is used again below
    // for the whole file.
    EXPECT_FALSE(db.isOpen());
    EXPECT_EQ(octeti(), inainte);

    // Whole, with a column of its own and no index: the indexes come in.
    QFile::remove(cale);
    {
        // Starting from a file made by DeschideBaza guarantees that every table and column is
        // there. Only then are the extra column and row added and the indexes dropped, so the
        // indexes are the sole thing lacking.
        Database nou;
        incalzire::DeschideBaza(nou, dir.path());
        nou.exec(QStringLiteral("ALTER TABLE Cereri ADD COLUMN Vechi TEXT"));
        nou.exec(QStringLiteral("INSERT INTO Cereri (CerereID, Vechi) VALUES (7, 'pastrat')"));
        for (const char* ix : {"IX_Cereri_SesiuneID_TipID", "IX_CereriGaz_CerereID", "IX_CereriVelna_CerereID"})
            nou.exec(QStringLiteral("DROP INDEX %1").arg(QString::fromLatin1(ix)));
    }
    incalzire::DeschideBaza(db, dir.path());
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT Vechi FROM Cereri WHERE CerereID = 7")).toString(), QStringLiteral("pastrat"));
    // The name pattern leaves out SQLite's own indexes, whose names begin with sqlite_. Three
    // means that each dropped index came back once.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'index' AND name LIKE 'IX_%'")).toInt(), 3);
    // The file is closed before its bytes are read, so that they hold everything the connection
    // wrote.
    db.close();
    // A second opening writes nothing.
    const QByteArray intreg = octeti();
    // All three indexes exist by now, so this opening has nothing to add and the bytes must stay
    // equal.
    incalzire::DeschideBaza(db, dir.path());
    db.close();
    EXPECT_EQ(octeti(), intreg);
}

TEST(BazaIncalzire, AFolderThatCannotHoldTheFileIsADbErrorAndLeavesItClosed)
{
    test::TempFolder dir;
    // The path of an ordinary file is passed as the folder, so no database file can be made
    // beneath it.
    const QString fisier = dir.write(QStringLiteral("nu-e-dosar"), "x");
    Database db;
    EXPECT_THROW(incalzire::DeschideBaza(db, fisier), DbError);
    EXPECT_FALSE(db.isOpen());
}

// One case: the session rows to insert as id, year and active flag, then the expected id and year.
// An empty asteptat means that no session is found, while an empty an beside a set asteptat means
// a session found without a year.
struct CazSesiune {
    const char* nume;
    std::vector<std::tuple<qint64, std::optional<int>, bool>> randuri;
    std::optional<qint64> asteptat;
    std::optional<int> an;
};

// GoogleTest finds this overload by the type's namespace and prints the case's name in failure
// messages in place of the raw bytes.
void PrintTo(const CazSesiune& c, std::ostream* os) { *os << c.nume; }

// The fixture has the same name as the function under test, which is why the test body calls it
// with the incalzire:: prefix.
class SesiuneCurenta : public test::FixtureIncalzire, public ::testing::WithParamInterface<CazSesiune> {};

TEST_P(SesiuneCurenta, IsTheActiveRowWithTheLargestId)
{
    for (const auto& [id, an, activ] : GetParam().randuri)
        sesiune(id, an, activ);
    const auto s = incalzire::SesiuneCurenta(inc);
    // This must be an ASSERT: once both sides agree on having a value, the expected id can be
    // dereferenced below.
    ASSERT_EQ(s.has_value(), GetParam().asteptat.has_value());
    if (s) {
        EXPECT_EQ(s->id, *GetParam().asteptat);
        EXPECT_EQ(s->anActiv, GetParam().an);
    }
}

// The case "doua" inserts id 3 before 1 and 2 and still expects 3, so neither the first nor the
// last row inserted decides, and both 2 and 3 are active. The names become part of the test names,
// so they must be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cazuri, SesiuneCurenta,
    ::testing::Values(CazSesiune{"niciuna", {}, std::nullopt, std::nullopt},
                      CazSesiune{"inactive", {{1, 2006, false}, {2, 2007, false}}, std::nullopt, std::nullopt},
                      CazSesiune{"una", {{1, 2006, false}, {2, 2007, true}}, 2, 2007},
                      CazSesiune{"doua", {{3, 2008, true}, {1, 2006, false}, {2, 2007, true}}, 3, 2008},
                      CazSesiune{"farAn", {{4, std::nullopt, true}}, 4, std::nullopt}),
    [](const auto& i) { return std::string(i.param.nume); });


} // namespace

namespace {

// The generated trial data: what the statements need to show something in
// every mode.
TEST(GenereazaIncalzire, GivesTwoSessionsAScaleAndEveryKindOfApplication)
{
    test::TempFolder dir;
    gendata::OptiuniIncalzire o;
    o.cereri = 600;
    // A fixed day keeps the result independent of when the test runs. For January 2024 the active
    // year expected below is 2023, the year before.
    o.azi = QDate(2024, 1, 20);
    gendata::RezumatIncalzire r;
    const QString cale = gendata::CreeazaIncalzire(dir.path(), o, &r);
    // The three counts must add up to the number asked for, so every application is counted under
    // one kind and none is lost.
    EXPECT_EQ(r.lemne + r.gazIndividual + r.gazColectiv, 600);
    EXPECT_GT(r.lemne, 0);
    EXPECT_GT(r.gazIndividual, 0);
    EXPECT_GT(r.gazColectiv, 0);
    EXPECT_GT(r.arhivate, 0);
    Database db;
    db.open(cale);
    const auto s = incalzire::SesiuneCurenta(db);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->anActiv, 2023);
    const auto n = [&](const char* sql) { return db.scalar(QString::fromLatin1(sql)).toLongLong(); };
    EXPECT_EQ(n("SELECT COUNT(*) FROM Barem WHERE SesiuneID = 2 AND Tip = 1"), 9);
    EXPECT_EQ(n("SELECT COUNT(*) FROM Barem WHERE SesiuneID = 2 AND Tip = 2 AND \"min\" = -1"), 1);
    // The join checks the links to the members: an application without a member would lower the
    // count below 600, and a member found twice would raise it.
    EXPECT_EQ(n("SELECT COUNT(*) FROM Cereri C JOIN Membrii M ON M.MembruID = C.MembruID"), 600);
    EXPECT_EQ(n("SELECT COUNT(*) FROM Cereri WHERE TipID = 2 AND CerereID NOT IN (SELECT CerereID FROM CereriGaz)"), 0);
    EXPECT_GT(n("SELECT COUNT(*) FROM CereriVelna"), 0);
    EXPECT_GT(n("SELECT COUNT(DISTINCT CodAbonat) FROM CereriGaz WHERE TipAbonatGaz = 1"), 1);
    // The exact number of such rows does not matter to the test, only that the data holds at least
    // one.
    EXPECT_GT(n("SELECT COUNT(*) FROM Cereri WHERE TipCerere = 2 AND Diferenta < 0"), 0);
    EXPECT_GT(n("SELECT COUNT(*) FROM Cereri WHERE TipID = 2 AND Cuantum = 0"), 0);
    // Archived rows point at a centralizer of their own kind.
    EXPECT_EQ(n("SELECT COUNT(*) FROM Cereri C JOIN Centralizatoare Z ON Z.CentralizatorID = C.CentralizatorID "
                "WHERE C.TipID = 1 AND Z.Tip <> 1"),
              0);
    // A second run on the same folder refuses and leaves the file.
    EXPECT_THROW(gendata::CreeazaIncalzire(dir.path(), o), DbError);
    EXPECT_TRUE(QFile::exists(cale));
}

TEST(GenereazaIncalzire, TheBenchmarkDataHasExactlyThatManyWoodApplicationsInTheMonth)
{
    test::TempFolder dir;
    // The variable points the cache at this test's own folder. It is cleared straight after the
    // call so that later tests do not inherit a folder that is gone.
    qputenv("KESTROVA_BENCH_DIR", dir.path().toUtf8());
    const QString folder = gendata::IncalzireCache(300, 1);
    qunsetenv("KESTROVA_BENCH_DIR");
    Database db;
    db.open(incalzire::CaleFisier(folder));
    // strftime gives the month as text, "01" for January, so it is cast to a number before the
    // comparison with 1. The 300 and the 1 are the arguments passed to IncalzireCache.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM Cereri WHERE TipID = 1 AND SesiuneID = 2 AND "
                                       "CAST(strftime('%m', DataCurenta) AS INTEGER) = 1")).toInt(),
              300);
    // Wood applications must have no gas contract rows, so the join has to come out empty.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM CereriGaz G JOIN Cereri C ON C.CerereID = G.CerereID "
                                       "WHERE C.TipID = 1")).toInt(),
              0);
}

} // namespace

namespace {

using FixtureStandard = test::FixtureIncalzire;

// The shared fixture loads into the schema the program makes, and the system
// database beside it has no town hall.
TEST_F(FixtureStandard, LoadsIntoTheProgramsSchema)
{
    Standard();
    // These totals are tied to the rows that Standard() loads, so a row added to or taken from
    // that set means changing them here.
    EXPECT_EQ(inc.scalar(QStringLiteral("SELECT COUNT(*) FROM Cereri")).toInt(), 25);
    EXPECT_EQ(inc.scalar(QStringLiteral("SELECT COUNT(*) FROM CereriGaz")).toInt(), 14);
    EXPECT_EQ(inc.scalar(QStringLiteral("SELECT COUNT(*) FROM Barem")).toInt(), 36);
    EXPECT_EQ(incalzire::SesiuneCurenta(inc)->id, 2);
    EXPECT_EQ(BD().scalar(QStringLiteral("SELECT COUNT(*) FROM DatePrimarie")).toInt(), 0);
    // The row must exist and its centralizer must be NULL. A stored 0 would not satisfy the
    // condition.
    EXPECT_TRUE(inc.first(QStringLiteral("SELECT 1 FROM Cereri WHERE CerereID = 102 AND CentralizatorID IS NULL")));
    // Compared as text because of the leading zero: kept as a number, the value would come back as
    // 700101000101.
    EXPECT_EQ(inc.scalar(QStringLiteral("SELECT CNP FROM Membrii WHERE MembruID = 101")).toString(),
              QStringLiteral("0700101000101"));
}

} // namespace
