#include "platform/db/database.h"
#include "platform/db/asteptarebaza.h"
#include "platform/db/citireunitara.h"
#include "platform/db/eroarebd.h"
#include "platform/db/fisiere.h"
#include "platform/db/identitate.h"
#include "platform/ini/fileinihelper.h"
#include "support/discdetest.h"
#include "support/testsupport.h"
#include "support/textromana.h"

#include <QDir>
#include <QEventLoop>
#include <QTimer>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include "support/altpclamijloc.h"

#include <gtest/gtest.h>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <csignal>
#include <sqlite3.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <atomic>
#include <thread>
#include <unistd.h>

using namespace kestrova;

namespace {

struct DbFixture : ::testing::Test {
    test::TempFolder dir;
    std::unique_ptr<ScopedBD> open;
    void SetUp() override
    {
        open = std::make_unique<ScopedBD>(dir.file("t.mdb"), Database::OpenMode::Create);
        BD().exec("CREATE TABLE T (ID INTEGER PRIMARY KEY, Nume TEXT COLLATE NOCASE, N INTEGER, "
                  "Suma CURRENCY, Data DATETEXT, Bifat INTEGER)");
    }
    void TearDown() override { open.reset(); }
};

// A register with table A holding the row 'intreg' and table T of 200 rows
// over many pages.
void bazaCuDate(const QString& cale)
{
    ScopedBD db(cale, Database::OpenMode::Create);
    BD().exec("CREATE TABLE A (ID INTEGER PRIMARY KEY, Nume TEXT)");
    BD().exec("INSERT INTO A (ID, Nume) VALUES (1, 'intreg')");
    BD().exec("CREATE TABLE T (ID INTEGER PRIMARY KEY, Nume TEXT)");
    Tranzactie t(BD());
    for (int i = 1; i <= 200; ++i)
        BD().exec("INSERT INTO T (ID, Nume) VALUES (?, ?)", {i, QString(200, 'x')});
    t.commit();
}

// That register with T damaged from the page after `pagina` on.
void bazaStricata(const QString& cale, int pagina)
{
    bazaCuDate(cale);
    QFile f(cale);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.seek(qint64(pagina) * 4096));
    f.write(QByteArray(4 * 4096, '\xA5'));
}

DbError::Kind kindOf(const std::function<void()>& f)
{
    try {
        f();
    } catch (const DbError& e) {
        return e.kind();
    }
    ADD_FAILURE() << "no DbError thrown";
    return DbError::Kind::Other;
}

} // namespace

TEST(DatabaseOpen, OpensWithTheSharedPragmasAndClosesCleanly)
{
    test::TempFolder dir;
    const QString file = dir.file("Kestrova105.mdb");
    {
        ScopedBD db(file, Database::OpenMode::Create);
        EXPECT_TRUE(BD().isOpen());
        EXPECT_EQ(BD().scalar("PRAGMA foreign_keys").toInt(), 1);
        EXPECT_EQ(BD().scalar("PRAGMA journal_mode").toString(), "delete");
        EXPECT_EQ(BD().scalar("PRAGMA synchronous").toInt(), 2); // FULL
        EXPECT_GE(BD().scalar("PRAGMA busy_timeout").toInt(), 10000);
        BD().exec("CREATE TABLE X (A INTEGER)");
    }
    EXPECT_FALSE(BD().isOpen());
    // Reopened as an existing file, the data is there.
    ScopedBD again(file);
    EXPECT_TRUE(BD().tableExists("x"));
}

TEST(DatabaseOpen, FailuresHaveKindsCallersCanTellApart)
{
    test::TempFolder dir;
    EXPECT_EQ(kindOf([&] { BD().open(dir.file("nu-exista.mdb")); }), DbError::Kind::Missing);
    EXPECT_EQ(kindOf([&] { BD().open(dir.file("lipsa/Kestrova105.mdb"), Database::OpenMode::Create); }),
              DbError::Kind::Unreachable);
    const QString junk = dir.write("junk.mdb", QByteArray(4096, 'x'));
    EXPECT_EQ(kindOf([&] { BD().open(junk); }), DbError::Kind::Damaged);
    EXPECT_FALSE(BD().isOpen());
    EXPECT_EQ(kindOf([] { BD().query("SELECT 1"); }), DbError::Kind::Other);
}

// A file opened for reading only is read as it is; every write fails
// without a byte written, and no journal is made beside it (also for root,
// whom the file's permission bits do not stop). A missing file is not made.
TEST(DatabaseOpen, AFileOpenedForReadingOnlyIsReadAndNeverWritten)
{
    test::TempFolder dir;
    const QString file = dir.file("Incalzire.db");
    {
        Database db;
        db.open(file, Database::OpenMode::Create);
        db.exec("CREATE TABLE X (A INTEGER)");
        db.exec("INSERT INTO X (A) VALUES (7)");
    }
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray inainte = f.readAll();
    f.close();
    Database db;
    db.open(file, Database::OpenMode::ReadOnly);
    EXPECT_EQ(db.scalar("SELECT A FROM X").toInt(), 7);
    for (const char* sql : {"INSERT INTO X (A) VALUES (8)", "CREATE TABLE Y (B INTEGER)", "PRAGMA user_version = 3"}) {
        SCOPED_TRACE(sql);
        EXPECT_THROW(
            {
                Tranzactie tr(db);
                db.exec(QString::fromLatin1(sql));
                tr.commit();
            },
            DbError);
    }
    EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM X").toInt(), 1);
    db.close();
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), inainte);
    EXPECT_FALSE(QFile::exists(file + "-journal"));
    EXPECT_EQ(kindOf([&] { db.open(dir.file("lipsa.db"), Database::OpenMode::ReadOnly); }), DbError::Kind::Missing);
    EXPECT_FALSE(QFile::exists(dir.file("lipsa.db")));
}

TEST_F(DbFixture, ValuesAreBoundNeverSpliced)
{
    const QString nasty = "O'Brien'); DROP TABLE T; --";
    BD().exec("INSERT INTO T (ID, Nume) VALUES (?, ?)", {1, nasty});
    EXPECT_TRUE(BD().tableExists("T"));
    EXPECT_EQ(BD().one("SELECT Nume FROM T WHERE Nume = ?", {nasty}).text("nume"), nasty);
    // A wrong parameter count is an error, not a silent NULL.
    EXPECT_THROW(BD().exec("INSERT INTO T (ID, Nume) VALUES (?, ?)", {2}), DbError);
}

TEST_F(DbFixture, NullRulesOnReading)
{
    BD().exec("INSERT INTO T (ID) VALUES (1)");
    const Row r = BD().one("SELECT * FROM T");
    EXPECT_TRUE(r.isNull("Nume"));
    EXPECT_EQ(r.text("Nume"), "");
    EXPECT_FALSE(r.text("Nume").isNull());
    EXPECT_EQ(r.integer("N"), 0);
    EXPECT_EQ(r.real("N"), 0.0);
    EXPECT_FALSE(r.boolean("Bifat"));
    EXPECT_EQ(r.currency("Suma"), Currency());
    EXPECT_FALSE(r.date("Data").isValid());
    EXPECT_FALSE(BD().scalar("SELECT Nume FROM T").isValid());
    EXPECT_THROW(r.text("NuExista"), DbError);
}

TEST_F(DbFixture, WritingNullAndEmptyValues)
{
    BD().exec("INSERT INTO T (ID, Nume, N, Data) VALUES (1, ?, ?, ?)", {QString(), std::nullopt, QDate()});
    const Row r = BD().one("SELECT Nume IS NULL AS a, Nume = '' AS b, N IS NULL AS c, Data IS NULL AS d FROM T");
    EXPECT_FALSE(r.boolean("a")) << "a null QString is stored as the empty text";
    EXPECT_TRUE(r.boolean("b"));
    EXPECT_TRUE(r.boolean("c"));
    EXPECT_TRUE(r.boolean("d"));
    std::optional<int> none;
    std::optional<int> seven = 7;
    BD().exec("UPDATE T SET N = ?, Bifat = ?", {none, seven});
    EXPECT_TRUE(BD().one("SELECT * FROM T").isNull("N"));
    EXPECT_EQ(BD().one("SELECT * FROM T").integer("Bifat"), 7);
}

TEST_F(DbFixture, DatesAreIsoTextAndOldYearsAreNoDate)
{
    struct Case { QDate written; const char* stored; bool readsValid; };
    const Case cases[] = {
        {QDate(2014, 11, 1), "2014-11-01", true},
        {QDate(1900, 1, 1), "1900-01-01", true},
        {QDate(1899, 12, 30), nullptr, false}, // the zero date of the old files
        {QDate(), nullptr, false},
    };
    int id = 0;
    for (const Case& c : cases) {
        BD().exec("INSERT INTO T (ID, Data) VALUES (?, ?)", {++id, c.written});
        const Row r = BD().one("SELECT Data FROM T WHERE ID = ?", {id});
        if (c.stored) {
            EXPECT_EQ(r.value("Data").toString(), c.stored);
        } else {
            EXPECT_TRUE(r.isNull("Data"));
        }
        EXPECT_EQ(r.date("Data").isValid(), c.readsValid);
        if (c.readsValid) {
            EXPECT_EQ(r.date("Data"), c.written);
        }
    }
    // A year below 1900 written by another program reads as no date too.
    BD().exec("INSERT INTO T (ID, Data) VALUES (99, '1899-12-30')");
    EXPECT_FALSE(BD().one("SELECT Data FROM T WHERE ID = 99").date("Data").isValid());
    // Comparisons on dates work on the ISO text.
    EXPECT_EQ(BD().query("SELECT ID FROM T WHERE Data >= ?", {QDate(2000, 1, 1)}).size(), 1);

    // Stored texts as other programs may have left them.
    const std::pair<const char*, QDate> texte[] = {
        {"2024-02-29", QDate(2024, 2, 29)},          {"2024-02-29 13:45:00", QDate(2024, 2, 29)},
        {"2024-02-29T13:45:00", QDate(2024, 2, 29)}, {"2023-02-29", QDate()},
        {"2023-13-01", QDate()},                     {"0000-01-01", QDate()},
        {"1899-12-31", QDate()},                     {"20x4-01-01", QDate()},
        {"2024-1-5", QDate::fromString("2024-1-5", Qt::ISODate)}, {"", QDate()},
    };
    for (const auto& [text, data] : texte) {
        SCOPED_TRACE(text);
        EXPECT_EQ(dateFromDb(QString::fromLatin1(text)), data);
    }
}

TEST_F(DbFixture, AmountsRoundTripExactly)
{
    const char* amounts[] = {"0", "0.0001", "12.5", "-3.1", "557.03", "86.182", "123456789.1234", "-0.0001"};
    int id = 0;
    for (const char* a : amounts) {
        const Currency c = *Currency::parse(QString::fromLatin1(a));
        BD().exec("INSERT INTO T (ID, Suma) VALUES (?, ?)", {++id, c});
        EXPECT_EQ(BD().one("SELECT Suma FROM T WHERE ID = ?", {id}).currency("Suma"), c) << a;
        EXPECT_EQ(BD().query("SELECT ID FROM T WHERE Suma = ?", {c}).size(), 1) << a;
    }
    // An amount with decimals the database's double would give back as
    // another number is refused, nothing written; whole lei of any size go.
    for (const char* a : {"123456789012.5", "-99999999999999.9999"}) {
        const Currency c = *Currency::parse(QString::fromLatin1(a));
        EXPECT_THROW(BD().exec("INSERT INTO T (ID, Suma) VALUES (?, ?)", {++id, c}), DbError) << a;
        EXPECT_FALSE(BD().first("SELECT ID FROM T WHERE ID = ?", {id}).has_value()) << a;
    }
    for (const char* a : {"99999999999.9999", "922337203685477"}) {
        const Currency c = *Currency::parse(QString::fromLatin1(a));
        BD().exec("INSERT INTO T (ID, Suma) VALUES (?, ?)", {++id, c});
        EXPECT_EQ(BD().one("SELECT Suma FROM T WHERE ID = ?", {id}).currency("Suma"), c) << a;
    }
    // Texts holding numbers (parameter rows) read into Currency too.
    BD().exec("UPDATE T SET Nume = '525.5' WHERE ID = 1");
    EXPECT_EQ(BD().one("SELECT Nume FROM T WHERE ID = 1").currency("Nume"), *Currency::parse(u"525.5"));
    BD().exec("UPDATE T SET Nume = 'abc' WHERE ID = 1");
    EXPECT_THROW(BD().one("SELECT Nume FROM T WHERE ID = 1").currency("Nume"), DbError);
}

TEST_F(DbFixture, ColumnNamesAndTextComparisonsIgnoreCase)
{
    BD().exec("INSERT INTO T (ID, Nume, Bifat) VALUES (1, 'Popescu', ?)", {true});
    const Row r = BD().one("SELECT nume AS NUME, bifat FROM t WHERE Nume = ?", {"POPESCU"});
    EXPECT_EQ(r.text("Nume"), "Popescu");
    EXPECT_TRUE(r.boolean("BIFAT"));
    EXPECT_EQ(BD().query("SELECT * FROM T ORDER BY Nume").size(), 1);

    // Of names that differ only in case the first column answers, however the
    // name is spelled, the later columns' own spellings included.
    const Row d = BD().one("SELECT ID AS Cod, 2 AS cod, 3 AS COD, Nume FROM T");
    for (const char* nume : {"Cod", "cod", "COD", "cOD"}) {
        EXPECT_EQ(d.integer(QString::fromLatin1(nume)), 1) << nume;
        EXPECT_TRUE(d.has(QString::fromLatin1(nume))) << nume;
    }
    EXPECT_EQ(d.text("NUME"), "Popescu");
    EXPECT_FALSE(d.has("Numele"));
}

TEST_F(DbFixture, MissingRowsAreRowGone)
{
    EXPECT_FALSE(BD().first("SELECT * FROM T WHERE ID = ?", {5}).has_value());
    EXPECT_EQ(kindOf([] { BD().one("SELECT * FROM T WHERE ID = ?", {5}); }), DbError::Kind::RowGone);
    EXPECT_EQ(kindOf([] { BD().execOne("UPDATE T SET N = 1 WHERE ID = ?", {5}); }), DbError::Kind::RowGone);
    BD().exec("INSERT INTO T (ID) VALUES (5)");
    EXPECT_EQ(BD().execOne("UPDATE T SET N = 1 WHERE ID = ?", {5}), 1);
    EXPECT_EQ(kindOf([] { BD().exec("INSERT INTO T (ID) VALUES (5)"); }), DbError::Kind::Constraint);
}

TEST_F(DbFixture, TransactionCommitsOrRollsBack)
{
    {
        Tranzactie t(BD());
        BD().exec("INSERT INTO T (ID) VALUES (1)");
        t.commit();
    }
    EXPECT_THROW(
        {
            Tranzactie t(BD());
            BD().exec("INSERT INTO T (ID) VALUES (2)");
            BD().exec("INSERT INTO T (ID) VALUES (1)"); // duplicate key: throws
            t.commit();
        },
        DbError);
    EXPECT_FALSE(BD().inTransaction());
    EXPECT_EQ(BD().query("SELECT ID FROM T").size(), 1) << "row 2 was rolled back with the failed change";

    // An exception of any kind rolls back.
    try {
        Tranzactie t(BD());
        BD().exec("INSERT INTO T (ID) VALUES (3)");
        throw std::runtime_error("window error");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(BD().query("SELECT ID FROM T").size(), 1);
}

TEST_F(DbFixture, InnerTransactionsAreSavepoints)
{
    Tranzactie outer(BD());
    BD().exec("INSERT INTO T (ID) VALUES (1)");
    {
        Tranzactie inner(BD());
        BD().exec("INSERT INTO T (ID) VALUES (2)");
    } // rolled back alone
    {
        Tranzactie inner(BD());
        BD().exec("INSERT INTO T (ID) VALUES (3)");
        inner.commit();
    }
    outer.commit();
    QList<qint64> ids;
    for (const Row& r : BD().query("SELECT ID FROM T ORDER BY ID"))
        ids << r.integer("ID");
    EXPECT_EQ(ids, (QList<qint64>{1, 3}));
}

TEST_F(DbFixture, KeysAreLargestPlusOneInsideATransactionOnly)
{
    EXPECT_THROW(BD().nextKey("T", "ID"), DbError);
    Tranzactie t(BD());
    EXPECT_EQ(BD().nextKey("T", "ID"), 1);
    BD().exec("INSERT INTO T (ID) VALUES (?)", {41});
    EXPECT_EQ(BD().nextKey("t", "id"), 42);
    t.commit();
}

TEST_F(DbFixture, AWriterHoldsOffAnotherConnectionUntilItCommits)
{
    // Two PCs: while one takes a key and writes, the other cannot start a
    // writing transaction, so it cannot take the same key.
    Database other;
    other.open(BD().file());
    other.query("PRAGMA busy_timeout = 50");
    Tranzactie t(BD());
    const qint64 key = BD().nextKey("T", "ID");
    EXPECT_EQ(kindOf([&] { Tranzactie t2(other); }), DbError::Kind::Busy);
    BD().exec("INSERT INTO T (ID) VALUES (?)", {key});
    t.commit();
    Tranzactie t2(other);
    EXPECT_EQ(other.nextKey("T", "ID"), key + 1);
}

// Another PC's lock met by each kind of statement, with a window to wait
// under: the window is made once, after a moment; the statement goes on by
// itself once the other PC lets go (at the window's third look, not after
// any time), and the window goes with the statement. Given up at the
// window, the statement fails as given up, its transaction rolls back, and
// the next statement works as before.
TEST_F(DbFixture, AWaitForAnotherPcIsSeenAndEndsWhenItLetsGoOrTheClerkGivesUp)
{
    struct Fereastra : AsteptareVazuta {
        std::function<bool()> la;
        int* deschise;
        explicit Fereastra(int* d, std::function<bool()> f) : la(std::move(f)), deschise(d) { ++*deschise; }
        ~Fereastra() override { --*deschise; }
        bool tine() override { return la(); }
    };
    const struct {
        const char* ce;
        bool exclusiva; // a read waits only for the exclusive lock
        std::function<void()> scrie;
        qint64 randuri; // rows of T once it went through
    } cazuri[] = {
        {"a transaction", false,
         [] {
             Tranzactie t(BD());
             BD().exec("INSERT INTO T (ID) VALUES (?)", {BD().nextKey("T", "ID")});
             t.commit();
         },
         1},
        {"a single statement", false, [] { BD().exec("INSERT INTO T (ID) VALUES (1)"); }, 1},
        {"many rows", false, [] { BD().execMany("INSERT INTO T (ID) VALUES (?)", {{1}, {2}}); }, 2},
        {"a read", true, [] { BD().query("SELECT * FROM T"); }, 0},
        {"a read row by row", true, [] { BD().forEachRow("SELECT * FROM T", {}, [](const RowView&) {}); }, 0},
        {"a transaction under the exclusive lock", true,
         [] {
             Tranzactie t(BD());
             BD().exec("INSERT INTO T (ID) VALUES (1)");
             t.commit();
         },
         1},
    };
    for (const auto& c : cazuri) {
        for (const bool renunta : {false, true}) {
            SCOPED_TRACE(std::string(c.ce) + (renunta ? ", given up" : ", let go"));
            BD().exec("DELETE FROM T");
            Database altPC;
            altPC.open(BD().file());
            altPC.exec(c.exclusiva ? "BEGIN EXCLUSIVE" : "BEGIN IMMEDIATE");
            int deschise = 0, facute = 0, priviri = 0;
            SeteazaAsteptare(BD(), [&]() -> std::unique_ptr<AsteptareVazuta> {
                ++facute;
                return std::make_unique<Fereastra>(&deschise, [&] {
                    EXPECT_EQ(deschise, 1);
                    if (++priviri == 3) {
                        if (renunta)
                            return false;
                        altPC.exec("COMMIT");
                    }
                    return true;
                });
            });
            if (renunta) {
                try {
                    c.scrie();
                    ADD_FAILURE() << "went through a wait given up";
                } catch (const DbError& e) {
                    EXPECT_EQ(e.kind(), DbError::Kind::Busy);
                    EXPECT_EQ(e.description(), TextAsteptareOprita(BD().file()));
                }
                EXPECT_FALSE(BD().inTransaction());
                altPC.exec("COMMIT");
            } else {
                c.scrie();
            }
            EXPECT_EQ(facute, 1);
            EXPECT_EQ(deschise, 0);
            EXPECT_GE(priviri, 3);
            EXPECT_EQ(BD().scalar("SELECT COUNT(*) FROM T").toLongLong(), renunta ? 0 : c.randuri);
            // Free now: no window, and the statement that was given up goes through.
            facute = 0;
            BD().exec("DELETE FROM T");
            c.scrie();
            EXPECT_EQ(facute, 0);
            EXPECT_EQ(BD().scalar("SELECT COUNT(*) FROM T").toLongLong(), c.randuri);
            SeteazaAsteptare(BD(), nullptr);
        }
    }
}

// A write larger than the connection's page cache waits for another PC's
// read in its middle, when it puts pages out to the file: given up there,
// at the wait's first coming or at its second after the first was let go,
// it ends at once with nothing written, as a wait at its beginning or its
// commit does; let go, it writes everything.
TEST_F(DbFixture, AGiveUpEndsAWriteThatWaitsInItsMiddleWhateverItsSize)
{
    using Sfarsit = test::AltPCLaMijloc::Sfarsit;
    const struct {
        const char* ce;
        std::function<void()> scrie;
    } scrieri[] = {
        {"one statement",
         [] {
             Tranzactie t(BD());
             BD().exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 2000) "
                       "INSERT INTO T (ID, Nume) SELECT i, printf('%.400c', 'x') FROM n");
             t.commit();
         }},
        {"a statement a row",
         [] {
             Tranzactie t(BD());
             for (int i = 1; i <= 2000; ++i)
                 BD().exec("INSERT INTO T (ID, Nume) VALUES (?, ?)", {i, QString(400, 'x')});
             t.commit();
         }},
    };
    const int cache = BD().scalar("PRAGMA cache_size").toInt();
    for (const auto& s : scrieri)
        for (const Sfarsit sf : {Sfarsit::Lasa, Sfarsit::Renunta, Sfarsit::RenuntaLaADouaVenire}) {
            SCOPED_TRACE(std::string(s.ce) + " " + std::to_string(int(sf)));
            BD().exec("DELETE FROM T");
            BD().query("PRAGMA cache_size = 10");
            {
                test::AltPCLaMijloc altPC(BD(), sf, "T");
                if (sf == Sfarsit::Lasa) {
                    s.scrie();
                } else {
                    try {
                        s.scrie();
                        ADD_FAILURE() << "went through a wait given up";
                    } catch (const DbError& e) {
                        EXPECT_EQ(e.kind(), DbError::Kind::Busy);
                        EXPECT_EQ(e.description(), TextAsteptareOprita(BD().file()));
                    }
                    EXPECT_FALSE(BD().inTransaction());
                    EXPECT_EQ(altPC.alt().scalar("SELECT COUNT(*) FROM T").toLongLong(), 0);
                }
                EXPECT_EQ(altPC.ferestre(), sf == Sfarsit::RenuntaLaADouaVenire ? 2 : 1);
            }
            EXPECT_EQ(BD().scalar("SELECT COUNT(*) FROM T").toLongLong(), sf == Sfarsit::Lasa ? 2000 : 0);
            // Free again: the same write goes through with no window.
            BD().exec("DELETE FROM T");
            int ferestre = 0;
            SeteazaAsteptare(BD(), [&]() -> std::unique_ptr<AsteptareVazuta> {
                ++ferestre;
                return nullptr;
            });
            s.scrie();
            EXPECT_EQ(ferestre, 0);
            EXPECT_EQ(BD().scalar("SELECT COUNT(*) FROM T").toLongLong(), 2000);
            SeteazaAsteptare(BD(), nullptr);
            BD().query(QStringLiteral("PRAGMA cache_size = %1").arg(cache));
        }
}

// A task that hears the waits itself (DatabaseWatch) has them while it
// lives; after it the database's own waiting window is back.
TEST_F(DbFixture, TheWaitingWindowIsBackAfterATaskThatHeardTheWaitsItself)
{
    struct Fereastra : AsteptareVazuta {
        std::function<bool()> la;
        explicit Fereastra(std::function<bool()> f) : la(std::move(f)) {}
        bool tine() override { return la(); }
    };
    Database altPC;
    altPC.open(BD().file());
    int facute = 0;
    SeteazaAsteptare(BD(), [&]() -> std::unique_ptr<AsteptareVazuta> {
        ++facute;
        return std::make_unique<Fereastra>([&] {
            altPC.exec("COMMIT");
            return true;
        });
    });
    {
        int auzite = 0;
        const DatabaseWatch watch(BD(), [&](bool asteapta) {
            if (asteapta && ++auzite == 2)
                altPC.exec("COMMIT");
            return true;
        });
        altPC.exec("BEGIN IMMEDIATE");
        BD().exec("INSERT INTO T (ID) VALUES (1)");
        EXPECT_EQ(auzite, 2);
        EXPECT_EQ(facute, 0);
    }
    altPC.exec("BEGIN IMMEDIATE");
    BD().exec("INSERT INTO T (ID) VALUES (2)");
    EXPECT_EQ(facute, 1);
    EXPECT_EQ(BD().scalar("SELECT COUNT(*) FROM T").toInt(), 2);
    SeteazaAsteptare(BD(), nullptr);
}

// What the clerk reads of a failure: Romanian words alone, what happened,
// that the database stayed as it was and what to do. SQLite's number and
// English go to the log, never into the description.
TEST_F(DbFixture, FailuresReadInPlainRomanianWithWhatStayedAndWhatToDo)
{
    const auto eroare = [](const std::function<void()>& f) -> std::optional<DbError> {
        try {
            f();
        } catch (const DbError& e) {
            return e;
        }
        return std::nullopt;
    };
    struct Caz {
        const char* nume;
        std::function<std::optional<DbError>()> esec;
        DbError::Kind fel;
        QString cauza;     // what happened, as CauzaEroare gives it
        QString pastrat;   // what stayed as it was
        QString ceFaceti;  // what the clerk can do
        int cod;           // SQLite's primary code, kept for the log (-1: not looked at)
    };
    const QString pastrat = QStringLiteral("Baza de date a ramas cum era.");
    std::vector<Caz> cazuri;
    // Another PC holds the database past the wait.
    cazuri.push_back({"busy", [&] {
                          Database other;
                          other.open(BD().file());
                          other.query("PRAGMA busy_timeout = 50");
                          Tranzactie t(BD());
                          return eroare([&] { Tranzactie t2(other); });
                      },
                      DbError::Kind::Busy, "Baza de date este ocupata de alt calculator.", pastrat,
                      "Incercati din nou peste cateva clipe.", 5});
    // The disk is full (a page limit stands in for it).
    cazuri.push_back({"full", [&] {
                          BD().query("PRAGMA max_page_count = " + QString::number(BD().scalar("PRAGMA page_count").toInt() + 1));
                          const auto e = eroare([] {
                              for (int i = 1; i <= 1000; ++i)
                                  BD().exec("INSERT INTO T (ID, Nume) VALUES (?, ?)", {i, QString(500, 'x')});
                          });
                          BD().query("PRAGMA max_page_count = 1000000");
                          return e;
                      },
                      DbError::Kind::Full, "Discul este plin.", pastrat, "Faceti loc pe disc si incercati din nou.", 13});
    // A refused value: said in Romanian, never as SQLite's "UNIQUE constraint failed".
    cazuri.push_back({"constraint", [&] {
                          BD().exec("INSERT OR IGNORE INTO T (ID) VALUES (1)");
                          return eroare([] { BD().exec("INSERT INTO T (ID) VALUES (1)"); });
                      },
                      DbError::Kind::Constraint,
                      "Baza de date nu a primit datele: o inregistrare cu aceeasi cheie exista deja, sau lipseste "
                      "inregistrarea de care depind.",
                      pastrat, "Verificati datele si incercati din nou.", 19});
    // A database that can only be read (the connection's own switch stands in for it).
    cazuri.push_back({"read only", [&] {
                          BD().query("PRAGMA query_only = ON");
                          const auto e = eroare([] { BD().exec("INSERT INTO T (ID) VALUES (5000)"); });
                          BD().query("PRAGMA query_only = OFF");
                          return e;
                      },
                      DbError::Kind::Unreachable, "Baza de date nu poate fi scrisa: nu aveti drept de scriere in ea.",
                      pastrat, "Verificati reteaua si drepturile de acces, apoi incercati din nou.", 8});
    // A table or column the program asks for and the file has not: a file
    // of another layout, which trying again does not mend.
    for (const char* sql : {"SELECT * FROM Lipsa", "SELECT Lipsa FROM T", "INSERT INTO T (ID, Lipsa) VALUES (9, 1)"}) {
        const QString lipsa = QString(sql).startsWith("SELECT *") ? "tabela Lipsa"
                              : QString(sql).startsWith("SELECT") ? "coloana Lipsa"
                                                                  : "coloana Lipsa a tabelei T";
        cazuri.push_back({sql, [eroare, sql] { return eroare([sql] { BD().exec(sql); }); }, DbError::Kind::Schema,
                          "Baza de date nu are " + lipsa
                              + ", pe care o cere programul: fisierul are alta forma decat o baza de date a programului.",
                          pastrat, "Incercarea din nou nu ajuta", 1});
    }
    // Another statement SQLite refuses.
    cazuri.push_back({"other", [&] { return eroare([] { BD().query("SELECT * FROM T WHERE"); }); },
                      DbError::Kind::Other, "Baza de date nu a putut face operatia ceruta.", pastrat,
                      "Incercati din nou;", -1});
    // Not a database.
    const QString junk = dir.write("junk.mdb", QByteArray(4096, 'x'));
    cazuri.push_back({"not a database", [&] {
                          Database d;
                          return eroare([&] { d.open(junk); });
                      },
                      DbError::Kind::Damaged, "Fisierul nu este o baza de date a programului.",
                      "Nu s-a schimbat nimic in fisier, iar programul nu mai scrie nimic in el",
                      "Chemati persoana care se ocupa de calculatoare", 26});
    for (const Caz& c : cazuri) {
        SCOPED_TRACE(c.nume);
        const std::optional<DbError> e = c.esec();
        ASSERT_TRUE(e) << "no DbError thrown";
        EXPECT_EQ(e->kind(), c.fel);
        if (c.cod >= 0) {
            EXPECT_EQ(e->number() & 0xFF, c.cod);
        }
        EXPECT_EQ(CauzaEroare(*e), c.cauza);
        EXPECT_TRUE(e->description().startsWith(c.cauza + u' ')) << e->description().toStdString();
        EXPECT_TRUE(e->description().contains(c.pastrat)) << e->description().toStdString();
        EXPECT_TRUE(e->description().contains(c.ceFaceti)) << e->description().toStdString();
        EXPECT_EQ(test::MotivNeromanesc(e->description()), QString()) << e->description().toStdString();
        EXPECT_EQ(QString::fromUtf8(e->what()), e->description());
    }
    open.reset();

    // A database whose pages were damaged.
    const QString stricata = dir.file("stricata.mdb");
    bazaStricata(stricata, 2);
    ScopedBD db(stricata);
    const std::optional<DbError> e = eroare([] { BD().query("SELECT SUM(LENGTH(Nume)) FROM T"); });
    ASSERT_TRUE(e);
    EXPECT_EQ(e->kind(), DbError::Kind::Damaged);
    EXPECT_EQ(CauzaEroare(*e), QStringLiteral("Baza de date este deteriorata."));
    EXPECT_EQ(test::MotivNeromanesc(e->description()), QString()) << e->description().toStdString();
}

// A file found damaged is never written again by this process: every
// write (a statement, several at once, a transaction), on the connection
// that found it and on one opened later, is refused with words saying so,
// and the file keeps its bytes; reading what can be read goes on.
TEST(DatabaseDamaged, AFileFoundDamagedIsNeverWrittenAgain)
{
    test::TempFolder dir;
    const QString stricata = dir.file("stricata.mdb");
    bazaStricata(stricata, 4);
    const auto octeti = [&] {
        QFile f(stricata);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const QByteArray inainte = octeti();
    ScopedBD db(stricata);
    // Written before anything showed the damage: SQLite's own business.
    EXPECT_FALSE(BD().damaged());
    EXPECT_EQ(kindOf([] { BD().query("SELECT SUM(LENGTH(Nume)) FROM T"); }), DbError::Kind::Damaged);
    EXPECT_TRUE(BD().damaged());

    const std::function<void(Database&)> scrieri[] = {
        [](Database& d) { d.exec("INSERT INTO A (ID, Nume) VALUES (2, 'nou')"); },
        [](Database& d) { d.exec("UPDATE A SET Nume = 'schimbat'"); },
        [](Database& d) { d.execMany("INSERT INTO A (ID, Nume) VALUES (?, ?)", {{3, "a"}, {4, "b"}}); },
        [](Database& d) { Tranzactie t(d); },
        [](Database& d) { d.exec("CREATE TABLE B (X INTEGER)"); },
    };
    Database alta;
    alta.open(stricata);
    for (Database* d : {&BD(), &alta}) {
        for (const auto& scrie : scrieri) {
            try {
                scrie(*d);
                ADD_FAILURE() << "written";
            } catch (const DbError& e) {
                EXPECT_EQ(e.kind(), DbError::Kind::Damaged);
                EXPECT_EQ(e.description(), TextBazaDeteriorata());
            }
            EXPECT_FALSE(d->inTransaction());
        }
        EXPECT_EQ(d->scalar("SELECT Nume FROM A WHERE ID = 1").toString(), QStringLiteral("intreg"));
    }
    alta.close();
    EXPECT_EQ(octeti(), inainte);
    EXPECT_EQ(test::MotivNeromanesc(TextBazaDeteriorata()), QString());
    EXPECT_TRUE(TextBazaDeteriorata().contains("nu s-a salvat nimic"));

    // Another file of the same process is written as ever.
    ScopedBD buna(dir.file("buna.mdb"), Database::OpenMode::Create);
    BD().exec("CREATE TABLE A (ID INTEGER PRIMARY KEY)");
    Tranzactie t(BD());
    BD().exec("INSERT INTO A (ID) VALUES (1)");
    t.commit();
}

namespace {

QByteArray octetiDin(const QString& cale)
{
    QFile f(cale);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// How a write of another process (another PC) on `cale` ended: 0 refused as
// damaged with the clerk's words, 1 written, 2 anything else.
int scriereAltPC(const QString& cale)
{
    try {
        Database d;
        d.open(cale);
        d.exec("INSERT INTO A (ID, Nume) VALUES (50, 'alt pc')");
        return 1;
    } catch (const DbError& e) {
        return e.kind() == DbError::Kind::Damaged && e.description() == TextBazaDeteriorata() ? 0 : 2;
    }
}

} // namespace

// The damage one PC meets is heeded by every PC sharing the file, before
// its next write: another process that opened the file before the damage
// was met, and one that opens it afterwards, write nothing. The mark is a
// file beside the database, never a byte of it. Once the file is replaced
// by its copy, the mark is void: this process writes it again without a
// restart, and the mark is gone.
TEST(DatabaseDamaged, TheMarkFollowsTheFileOnEveryPCUntilItIsReplaced)
{
    test::TempFolder dir;
    const QString cale = dir.file("Kestrova105.mdb");
    const QString copie = dir.file("copie.mdb");
    bazaCuDate(copie);
    ASSERT_TRUE(QFile::copy(copie, cale));
    {
        // A commit after the copy was made, then the damage.
        ScopedBD db(cale);
        BD().exec("UPDATE A SET Nume = 'dupa copie'");
    }
    {
        QFile f(cale);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.seek(4 * 4096));
        f.write(QByteArray(4 * 4096, '\xA5'));
    }
    const QByteArray inainte = octetiDin(cale);

    // The other PC has the file open before the damage is met here.
    const QString poate = dir.file("poate_scrie");
    const pid_t altPC = fork();
    ASSERT_GE(altPC, 0);
    if (altPC == 0) {
        int rezultat = 2;
        try {
            Database d;
            d.open(cale);
            QFile(dir.file("deschis")).open(QIODevice::WriteOnly);
            for (int i = 0; i < 6000 && !QFile::exists(poate); ++i)
                usleep(10000);
            d.exec("INSERT INTO A (ID, Nume) VALUES (40, 'alt pc')");
            rezultat = 1;
        } catch (const DbError& e) {
            rezultat = e.kind() == DbError::Kind::Damaged && e.description() == TextBazaDeteriorata() ? 0 : 2;
        }
        _exit(rezultat);
    }
    for (int i = 0; i < 6000 && !QFile::exists(dir.file("deschis")); ++i)
        usleep(10000);
    {
        ScopedBD db(cale);
        EXPECT_FALSE(BD().damaged());
        EXPECT_EQ(kindOf([] { BD().query("SELECT SUM(LENGTH(Nume)) FROM T"); }), DbError::Kind::Damaged);
        EXPECT_TRUE(QFile::exists(MarcaDeteriorare(cale)));
        QFile(poate).open(QIODevice::WriteOnly);
        int stare = 0;
        waitpid(altPC, &stare, 0);
        EXPECT_TRUE(WIFEXITED(stare));
        EXPECT_EQ(WEXITSTATUS(stare), 0) << "the other PC, open before the damage was met";
    }
    // A PC that opens it now.
    const pid_t nou = fork();
    ASSERT_GE(nou, 0);
    if (nou == 0)
        _exit(scriereAltPC(cale));
    int stare = 0;
    waitpid(nou, &stare, 0);
    EXPECT_EQ(WEXITSTATUS(stare), 0) << "a PC that opens it after the damage was met";
    EXPECT_EQ(octetiDin(cale), inainte) << "no PC wrote into it";
    EXPECT_FALSE(QFile::exists(cale + "-journal"));

    // Replaced by its copy, as the message asks: written again at once, by
    // this process (also through a connection open since before, which
    // writes the new file, not the one replaced) and by the other PCs.
    Database ramas;
    ramas.open(cale);
    EXPECT_TRUE(ramas.damaged());
    ASSERT_TRUE(QFile::remove(cale));
    ASSERT_TRUE(QFile::copy(copie, cale));
    {
        ScopedBD db(cale);
        EXPECT_FALSE(BD().damaged());
        BD().exec("INSERT INTO A (ID, Nume) VALUES (2, 'dupa inlocuire')");
        EXPECT_EQ(BD().scalar("SELECT COUNT(*) FROM A").toInt(), 2);
    }
    EXPECT_FALSE(QFile::exists(MarcaDeteriorare(cale))) << "a void mark is removed";
    ramas.exec("INSERT INTO A (ID, Nume) VALUES (3, 'conexiune veche')");
    {
        Tranzactie t(ramas);
        ramas.exec("INSERT INTO A (ID, Nume) VALUES (4, 'tranzactie')");
        t.commit();
    }
    ramas.close();
    {
        Database d;
        d.open(cale);
        EXPECT_EQ(d.scalar("SELECT COUNT(*) FROM A").toInt(), 4) << "every write is in the file at its path";
    }
    const pid_t dupa = fork();
    ASSERT_GE(dupa, 0);
    if (dupa == 0)
        _exit(scriereAltPC(cale));
    waitpid(dupa, &stare, 0);
    EXPECT_EQ(WEXITSTATUS(stare), 1) << "the other PC writes the replaced file";
}

// A PC already writing when another meets the damage commits nothing, and
// a file changed since it was marked (written, touched) is still held
// damaged while its pages do not read whole: only a whole file ends a mark.
TEST(DatabaseDamaged, AWriteUnderWayWhenTheDamageIsMetCommitsNothing)
{
    test::TempFolder dir;
    const QString cale = dir.file("stricata.mdb");
    bazaStricata(cale, 4);
    const QByteArray inainte = octetiDin(cale);
    const pid_t altPC = fork();
    ASSERT_GE(altPC, 0);
    if (altPC == 0) {
        int rezultat = 2;
        try {
            Database d;
            d.open(cale);
            Tranzactie t(d);
            d.exec("INSERT INTO A (ID, Nume) VALUES (60, 'in scriere')");
            QFile(dir.file("in_scriere")).open(QIODevice::WriteOnly);
            for (int i = 0; i < 6000 && !QFile::exists(dir.file("marcat")); ++i)
                usleep(10000);
            t.commit();
            rezultat = 1;
        } catch (const DbError& e) {
            rezultat = e.kind() == DbError::Kind::Damaged ? 0 : 2;
        }
        _exit(rezultat);
    }
    for (int i = 0; i < 6000 && !QFile::exists(dir.file("in_scriere")); ++i)
        usleep(10000);
    {
        Database d;
        d.open(cale);
        EXPECT_EQ(kindOf([&] { d.query("SELECT SUM(LENGTH(Nume)) FROM T"); }), DbError::Kind::Damaged);
    }
    ASSERT_TRUE(QFile::exists(MarcaDeteriorare(cale)));
    QFile(dir.file("marcat")).open(QIODevice::WriteOnly);
    int stare = 0;
    waitpid(altPC, &stare, 0);
    EXPECT_EQ(WEXITSTATUS(stare), 0) << "the write under way was committed";
    EXPECT_EQ(octetiDin(cale), inainte);

    // Changed since the mark (another time of change): its pages still do
    // not read whole, so it stays damaged for every PC.
    {
        QFile f(cale);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addSecs(60), QFileDevice::FileModificationTime));
    }
    const pid_t nou = fork();
    ASSERT_GE(nou, 0);
    if (nou == 0)
        _exit(scriereAltPC(cale));
    waitpid(nou, &stare, 0);
    EXPECT_EQ(WEXITSTATUS(stare), 0) << "a changed but still damaged file was written";
    EXPECT_TRUE(QFile::exists(MarcaDeteriorare(cale)));
}

// A file whose size is not a whole number of its pages (cut short, or a
// piece of a page after its end) is damaged at open: refused in the
// clerk's words, marked for the other PCs, and left byte for byte.
TEST(DatabaseDamaged, AFileOfPiecesOfPagesIsDamagedAtOpen)
{
    test::TempFolder dir;
    const QString buna = dir.file("buna.mdb");
    bazaCuDate(buna);
    const qint64 marime = QFileInfo(buna).size();
    ASSERT_EQ(marime % 4096, 0);
    const struct {
        const char* nume;
        qint64 marime;
    } cazuri[] = {{"cut short", marime - 1000}, {"a piece after its end", marime + 17}};
    for (const auto& c : cazuri) {
        SCOPED_TRACE(c.nume);
        const QString cale = dir.file(QString::fromLatin1(c.nume).replace(u' ', u'_') + ".mdb");
        ASSERT_TRUE(QFile::copy(buna, cale));
        ASSERT_TRUE(QFile::resize(cale, c.marime));
        const QByteArray inainte = octetiDin(cale);
        Database d;
        try {
            d.open(cale);
            ADD_FAILURE() << "opened";
        } catch (const DbError& e) {
            EXPECT_EQ(e.kind(), DbError::Kind::Damaged);
            EXPECT_EQ(CauzaEroare(e), QStringLiteral("Baza de date este deteriorata."));
            EXPECT_EQ(e.description().count(QStringLiteral("Nu s-a schimbat nimic in fisier")), 1);
        }
        EXPECT_FALSE(d.isOpen());
        EXPECT_EQ(octetiDin(cale), inainte);
        EXPECT_TRUE(QFile::exists(MarcaDeteriorare(cale)));
    }
    // A sound file opens as ever.
    Database d;
    d.open(buna);
    EXPECT_FALSE(d.damaged());
}

// Opening writes nothing: a file left in another journal mode (WAL, its
// "-wal" beside it holding commits) keeps every byte, and its "-wal", when
// it is opened, read and closed again, also when a check of the caller
// refuses it. The first write brings it to the DELETE journal, with every
// row the "-wal" held.
TEST(DatabaseOpen, OpeningWritesNothingTheFirstWriteSetsTheJournal)
{
    test::TempFolder dir;
    const QString cale = dir.file("Incalzire.db");
    const QString wal = cale + "-wal";
    // A WAL file whose last commits are in its "-wal" (a program killed before its checkpoint).
    const pid_t scriitor = fork();
    ASSERT_GE(scriitor, 0);
    if (scriitor == 0) {
        sqlite3* h = nullptr;
        sqlite3_open(cale.toUtf8().constData(), &h);
        sqlite3_exec(h, "PRAGMA journal_mode = WAL; CREATE TABLE A (ID INTEGER PRIMARY KEY, Nume TEXT);"
                        "PRAGMA wal_checkpoint; INSERT INTO A VALUES (1, 'in wal'); INSERT INTO A VALUES (2, 'tot');",
                     nullptr, nullptr, nullptr);
        _exit(0);
    }
    waitpid(scriitor, nullptr, 0);
    ASSERT_TRUE(QFile::exists(wal));
    const QByteArray fisier = octetiDin(cale), jurnal = octetiDin(wal);
    ASSERT_FALSE(jurnal.isEmpty());
    for (int i = 0; i < 2; ++i) {
        Database d;
        d.open(cale);
        EXPECT_EQ(d.scalar("SELECT COUNT(*) FROM A").toInt(), 2) << "the commits of its -wal are read";
        EXPECT_EQ(databaseProblems(d), QStringList());
        EXPECT_FALSE(d.damaged());
        d.close();
        EXPECT_EQ(octetiDin(cale), fisier);
        EXPECT_EQ(octetiDin(wal), jurnal);
    }
    Database d;
    d.open(cale);
    d.exec("INSERT INTO A VALUES (3, 'scris')");
    EXPECT_EQ(d.scalar("PRAGMA journal_mode").toString(), QStringLiteral("delete"));
    d.close();
    EXPECT_FALSE(QFile::exists(wal));
    d.open(cale);
    EXPECT_EQ(d.scalar("SELECT COUNT(*) FROM A").toInt(), 3);
}

TEST_F(DbFixture, SchemaIntrospectionAndChanges)
{
    EXPECT_TRUE(BD().tableExists("t"));
    EXPECT_FALSE(BD().tableExists("U"));
    EXPECT_TRUE(BD().columnExists("T", "nume"));
    EXPECT_EQ(BD().columnType("T", "Suma"), "CURRENCY");
    EXPECT_EQ(BD().columnType("T", "Lipsa"), "");
    EXPECT_TRUE(BD().isUnique("T", "ID"));
    EXPECT_FALSE(BD().isUnique("T", "N"));

    BD().exec("INSERT INTO T (ID, N) VALUES (1, 10)");
    BD().addColumn("T", "Nou", "TEXT COLLATE NOCASE");
    BD().renameColumn("T", "N", "Numar");
    EXPECT_EQ(BD().one("SELECT Numar FROM T").integer("Numar"), 10) << "contents stay under the new name";
    BD().dropColumn("T", "Nou");
    EXPECT_FALSE(BD().columnExists("T", "Nou"));
    BD().renameTable("T", "U");
    EXPECT_TRUE(BD().tableExists("U"));
    EXPECT_FALSE(BD().tableExists("T"));
    BD().ensureUnique("U", "Numar");
    EXPECT_TRUE(BD().isUnique("U", "Numar"));
    EXPECT_THROW(BD().addColumn("U", "x; DROP TABLE U", "INTEGER"), DbError);
    EXPECT_THROW(Database::quoteName("a\"b"), DbError);
}

TEST_F(DbFixture, AddingAForeignKeyKeepsRowsAndCascades)
{
    BD().exec("CREATE TABLE C (CID INTEGER, Val INTEGER)");
    BD().exec("CREATE INDEX ix_C_Val ON C (Val)");
    BD().exec("CREATE TABLE Scrieri (N INTEGER)");
    BD().exec("INSERT INTO Scrieri (N) VALUES (0)");
    BD().exec("CREATE TRIGGER tr_C AFTER INSERT ON C BEGIN UPDATE Scrieri SET N = N + 1; END");
    BD().exec("INSERT INTO T (ID) VALUES (1), (2)");
    BD().exec("INSERT INTO C (CID, Val) VALUES (1, 10), (1, 11), (2, 20)");
    BD().addForeignKey("C", "TC", "CID", "T", "ID");
    // Its trigger goes on counting.
    BD().exec("INSERT INTO C (CID, Val) VALUES (2, 21)");
    EXPECT_EQ(BD().scalar("SELECT N FROM Scrieri").toInt(), 4);
    BD().exec("DELETE FROM C WHERE Val = 21");
    EXPECT_TRUE(BD().foreignKeyExists("C", "cid", "t", "id"));
    const QList<ForeignKey> fks = BD().foreignKeys("C");
    ASSERT_EQ(fks.size(), 1);
    EXPECT_EQ(fks[0].onDelete, "CASCADE");
    EXPECT_EQ(fks[0].onUpdate, "CASCADE");
    EXPECT_EQ(BD().query("SELECT * FROM C").size(), 3);
    EXPECT_TRUE(BD().scalar("SELECT 1 FROM sqlite_master WHERE name = 'ix_C_Val'").isValid());

    BD().exec("DELETE FROM T WHERE ID = 1");
    EXPECT_EQ(BD().query("SELECT * FROM C").size(), 1);
    BD().exec("UPDATE T SET ID = 5 WHERE ID = 2");
    EXPECT_EQ(BD().one("SELECT CID FROM C").integer("CID"), 5);
    EXPECT_EQ(kindOf([] { BD().exec("INSERT INTO C (CID) VALUES (77)"); }), DbError::Kind::Constraint);
    // The parent cannot be rebuilt this way.
    EXPECT_THROW(BD().addForeignKey("T", "X", "N", "C", "CID"), DbError);
}

TEST_F(DbFixture, AForeignKeyOverOrphanRowsIsRefusedAndChangesNothing)
{
    BD().exec("CREATE TABLE C (CID INTEGER)");
    BD().exec("INSERT INTO C (CID) VALUES (9)");
    EXPECT_EQ(kindOf([] { BD().addForeignKey("C", "TC", "CID", "T", "ID"); }), DbError::Kind::Constraint);
    EXPECT_TRUE(BD().foreignKeys("C").isEmpty());
    EXPECT_EQ(BD().query("SELECT * FROM C").size(), 1);
    EXPECT_FALSE(BD().inTransaction());
}

TEST_F(DbFixture, StoredAmountsThatDoNotFitAreAnErrorNamingTableAndColumn)
{
    struct Caz {
        const char* sql; // the stored value, as SQL
        const char* suma; // nullptr: a DbError
    };
    const Caz cazuri[] = {
        {"1000000000000000", nullptr}, // integer 1e15 lei
        {"930000000000000.0", nullptr}, // real 9.3e14 lei
        {"1e300", nullptr},
        {"'abc'", nullptr},
        {"'99999999999999999999'", nullptr},
        {"922337203685477", "922337203685477"}, // the largest whole lei
        {"-922337203685477", "-922337203685477"},
        {"123456.7891", "123456.7891"},
        {"'12,5'", "12.5"},
    };
    for (const Caz& c : cazuri) {
        BD().exec("DELETE FROM T");
        BD().exec(QStringLiteral("INSERT INTO T (ID, Suma) VALUES (1, %1)").arg(QString::fromLatin1(c.sql)));
        const Row r = BD().one("SELECT ID, Suma FROM T");
        if (c.suma) {
            EXPECT_EQ(r.currency("Suma"), *Currency::parse(QString::fromLatin1(c.suma))) << c.sql;
            continue;
        }
        try {
            r.currency("Suma");
            ADD_FAILURE() << "no error for " << c.sql;
        } catch (const DbError& e) {
            EXPECT_TRUE(e.description().contains("T.Suma")) << e.description().toStdString();
        }
    }
    // A computed column has no table: the error names the column.
    try {
        BD().one("SELECT 1e15 AS Total").currency("Total");
        ADD_FAILURE() << "no error for a computed 1e15";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.description().contains("Total")) << e.description().toStdString();
    }
}

TEST_F(DbFixture, NameSearchIgnoresCaseTheRomanianLettersMarksAndBlanksAroundAndBetween)
{
    const char* nume[] = {"Țăranu", "ŢĂRANU", "Taranu", "ţaranu", "TÂRNOVEANU", "Îonescu", "Ionescu", "ŞTEFĂNESCU",
                          "ștefănescu", "Stefan", "Dragoș", "DRAGOŞ", "Müller", "Ana_Maria", "Ana%", "Ațu",
                          " Marian  Ion ", "MARIAN\tIOANA", "Costea",
                          // "Șerbăn" written with combining marks (NFD): S + U+0326, a + U+0306.
                          "S\xCC\xA6" "erba\xCC\x86n"};
    int id = 0;
    for (const char* n : nume)
        BD().exec("INSERT INTO T (ID, Nume) VALUES (?, ?)", {++id, QString::fromUtf8(n)});
    const auto gasite = [](const char* text) {
        QStringList out;
        for (const Row& r : BD().query("SELECT Nume FROM T WHERE cheie_cautare(Nume) LIKE ? ESCAPE '\\' ORDER BY ID",
                                       {CautaPrefix(QString::fromUtf8(text))}))
            out << r.text("Nume");
        return out.join(u',');
    };
    const struct {
        const char* tastat;
        const char* gasite;
    } cazuri[] = {
        // Typed without marks, or with any of them, in any case.
        {"Taranu", "Țăranu,ŢĂRANU,Taranu,ţaranu"},
        {"taranu", "Țăranu,ŢĂRANU,Taranu,ţaranu"},
        {"ȚĂRANU", "Țăranu,ŢĂRANU,Taranu,ţaranu"},
        {"ţăra", "Țăranu,ŢĂRANU,Taranu,ţaranu"},
        {"TA", "Țăranu,ŢĂRANU,Taranu,ţaranu,TÂRNOVEANU"},
        {"târ", "Țăranu,ŢĂRANU,Taranu,ţaranu,TÂRNOVEANU"},
        {"tarn", "TÂRNOVEANU"},
        {"ion", "Îonescu,Ionescu"},
        {"Îon", "Îonescu,Ionescu"},
        {"stef", "ŞTEFĂNESCU,ștefănescu,Stefan"},
        {"ȘTEFĂ", "ŞTEFĂNESCU,ștefănescu,Stefan"},
        {"stefane", "ŞTEFĂNESCU,ștefănescu"},
        {"dragos", "Dragoș,DRAGOŞ"},
        {"DRAGOŞ", "Dragoș,DRAGOŞ"},
        {"at", "Ațu"},
        // Other letters keep their marks; LIKE's own characters are plain text.
        {"mu", ""},
        {"mü", "Müller"},
        {"MÜL", "Müller"},
        {"ana_", "Ana_Maria"},
        {"ANA%", "Ana%"},
        {"ana", "Ana_Maria,Ana%"},
        // Blanks around and a run of blanks inside, typed or stored, as one blank.
        {"  Costea  ", "Costea"},
        {"\r\nCostea\n", "Costea"},
        {"marian ion", " Marian  Ion "},
        {" MARIAN \t IO", " Marian  Ion ,MARIAN\tIOANA"},
        {"Marian   Ioa", "MARIAN\tIOANA"},
        // A letter written with combining marks, stored or typed, is the letter.
        {"serban", "S\xCC\xA6" "erba\xCC\x86n"},
        {"ȘERBĂN", "S\xCC\xA6" "erba\xCC\x86n"},
        {"S\xCC\xA6tefa\xCC\x86", "ŞTEFĂNESCU,ștefănescu,Stefan"},
    };
    for (const auto& c : cazuri)
        EXPECT_EQ(gasite(c.tastat), QString::fromUtf8(c.gasite)) << c.tastat;
    // The key of the typed text and of the stored one are the same function.
    EXPECT_EQ(CheieCautare(QString::fromUtf8("ŢĂRANU Îşi ÂȘȚ")), QString("taranu isi ast"));
    EXPECT_EQ(BD().scalar("SELECT cheie_cautare(?)", {QString::fromUtf8("ŢĂRANU Îşi ÂȘȚ")}).toString(),
              QString("taranu isi ast"));
    for (const char* t : {" Marian  Ion ", "ȘTEFAN \t POP", "\tIon\n", "   "})
        EXPECT_EQ(BD().scalar("SELECT cheie_cautare(?)", {QString::fromUtf8(t)}).toString(), CheieCautare(QString::fromUtf8(t)))
            << t;
    EXPECT_EQ(CheieCautare(QStringLiteral(" Marian  Ion ")), QStringLiteral("marian ion"));
    // NULL stays NULL.
    EXPECT_TRUE(BD().scalar("SELECT cheie_cautare(NULL)").isNull());
}

// A function of the program's own: the square of a whole number.
void patratSql(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    const sqlite3_int64 n = sqlite3_value_int64(argv[0]);
    sqlite3_result_int64(ctx, n * n);
}

void altaSql(sqlite3_context* ctx, int, sqlite3_value**)
{
    sqlite3_result_null(ctx);
}

TEST_F(DbFixture, AFunctionAddedIsKnownToThisConnectionAndToEveryOneOpenedAfter)
{
    BD().adaugaFunctie("patrat_test", 1, patratSql);
    BD().adaugaFunctie("patrat_test", 1, patratSql);
    EXPECT_EQ(BD().scalar("SELECT patrat_test(7)").toLongLong(), 49);
    // Another connection, and this one opened again at its path.
    {
        Database alta;
        alta.open(dir.file("t.mdb"));
        EXPECT_EQ(alta.scalar("SELECT patrat_test(3)").toLongLong(), 9);
    }
    BD().open(dir.file("t.mdb"));
    EXPECT_EQ(BD().scalar("SELECT patrat_test(-4)").toLongLong(), 16);
    // Another function under a name taken is refused, the first one kept.
    EXPECT_EQ(kindOf([] { BD().adaugaFunctie("patrat_test", 1, altaSql); }), DbError::Kind::Other);
    EXPECT_EQ(BD().scalar("SELECT patrat_test(5)").toLongLong(), 25);
}

TEST_F(DbFixture, OneStatementForManyParameterLists)
{
    for (int id = 1; id <= 3; ++id)
        BD().exec("INSERT INTO T (ID, Suma) VALUES (?, 0)", {id});
    const Currency c = *Currency::parse(u"86.182");
    EXPECT_EQ(BD().execMany("UPDATE T SET Suma = ?, Data = ? WHERE ID = ?",
                            {{c, QDate(2015, 3, 1), 1}, {Currency(), QDate(), 3}, {c, QDate(), 9}}),
              2);
    EXPECT_EQ(BD().one("SELECT Suma FROM T WHERE ID = 1").currency("Suma"), c);
    EXPECT_EQ(BD().one("SELECT Data FROM T WHERE ID = 1").date("Data"), QDate(2015, 3, 1));
    EXPECT_TRUE(BD().one("SELECT Data FROM T WHERE ID = 3").isNull("Data"));
    // A list that fails stops there; inside a transaction nothing stays written.
    {
        Tranzactie t(BD());
        EXPECT_EQ(kindOf([] { BD().execMany("INSERT INTO T (ID) VALUES (?)", {{7}, {1}, {8}}); }),
                  DbError::Kind::Constraint);
    }
    EXPECT_FALSE(BD().first("SELECT * FROM T WHERE ID = 7").has_value());
    EXPECT_FALSE(BD().first("SELECT * FROM T WHERE ID = 8").has_value());
    // Rows of a temporary table outside a transaction: those before the
    // failing one stay, texts stored whole, and no transaction is left open
    // (the next one begins, its rollback undoes only its own).
    BD().exec("CREATE TEMP TABLE tt (k INTEGER PRIMARY KEY, t TEXT)");
    EXPECT_EQ(kindOf([] {
                  BD().execMany("INSERT INTO temp.tt (k, t) VALUES (?, ?)",
                                {{1, QStringLiteral("Știr\u0103 \U0001F600")}, {2, "b"}, {1, "c"}, {3, "d"}});
              }),
              DbError::Kind::Constraint);
    EXPECT_EQ(BD().scalar("SELECT group_concat(k) FROM (SELECT k FROM temp.tt ORDER BY k)").toString(), "1,2");
    EXPECT_EQ(BD().scalar("SELECT t FROM temp.tt WHERE k = 1").toString(), QStringLiteral("Știr\u0103 \U0001F600"));
    EXPECT_EQ(BD().scalar("SELECT length(t) FROM temp.tt WHERE k = 1").toInt(), 7);
    EXPECT_FALSE(BD().inTransaction());
    {
        Tranzactie t(BD());
        BD().exec("INSERT INTO T (ID) VALUES (20)");
        BD().execMany("INSERT INTO temp.tt (k, t) VALUES (?, ?)", {{4, "e"}, {5, "f"}});
    }
    EXPECT_FALSE(BD().first("SELECT * FROM T WHERE ID = 20").has_value());
    EXPECT_EQ(BD().scalar("SELECT COUNT(*) FROM temp.tt").toInt(), 2);
    BD().execMany("INSERT INTO temp.tt (k, t) VALUES (?, ?)", {{4, "e"}, {5, "f"}});
    EXPECT_EQ(BD().scalar("SELECT COUNT(*) FROM temp.tt").toInt(), 4);
    BD().exec("DROP TABLE temp.tt");
}

TEST_F(DbFixture, RowsOneAtATimeFollowTheSameRulesAndLetTheFileGo)
{
    BD().execMany("INSERT INTO T (ID, Nume, N, Data) VALUES (?, ?, ?, ?)",
                  {{1, "Ana", 5, QDate(2015, 3, 1)}, {2, nullptr, nullptr, nullptr}, {3, "Ion", 7, QDate(1899, 1, 1)}});
    struct Vazut {
        QString nume;
        bool numeNull;
        qint64 n;
        QDate data;
    };
    std::vector<Vazut> vazute;
    const qint64 n = BD().forEach("SELECT * FROM T WHERE ID >= ? ORDER BY ID", {1}, [&](const Row& r) {
        vazute.push_back({r.text("nume"), r.isNull("Nume"), r.integer("N"), r.date("Data")});
        EXPECT_EQ(r.size(), 6);
        EXPECT_EQ(r.value(0).toLongLong(), qint64(vazute.size()));
    });
    EXPECT_EQ(n, 3);
    ASSERT_EQ(vazute.size(), 3u);
    EXPECT_EQ(vazute[0].nume, "Ana");
    EXPECT_EQ(vazute[0].data, QDate(2015, 3, 1));
    // A row's NULLs are NULL, not what the row before held in their place.
    EXPECT_TRUE(vazute[1].numeNull);
    EXPECT_EQ(vazute[1].nume, "");
    EXPECT_EQ(vazute[1].n, 0);
    EXPECT_FALSE(vazute[1].data.isValid());
    EXPECT_EQ(vazute[2].n, 7);
    EXPECT_FALSE(vazute[2].data.isValid());
    EXPECT_EQ(BD().forEach("SELECT * FROM T WHERE ID > 9", {}, [](const Row&) { ADD_FAILURE(); }), 0);
    EXPECT_EQ(kindOf([] { BD().forEach("SELECT * FROM Lipsa", {}, [](const Row&) {}); }), DbError::Kind::Schema);

    // Stopped by the caller's exception, the reading lets the file go: another
    // PC can write at once.
    int citite = 0;
    EXPECT_THROW(BD().forEach("SELECT * FROM T ORDER BY ID", {},
                              [&](const Row&) {
                                  if (++citite == 2)
                                      throw std::runtime_error("oprit");
                              }),
                 std::runtime_error);
    EXPECT_EQ(citite, 2);
    Database other;
    other.open(BD().file());
    other.query("PRAGMA busy_timeout = 50");
    EXPECT_EQ(other.exec("UPDATE T SET N = 1 WHERE ID = 1"), 1);
}

// Rows read in place give what the rows of QtSql give, value by value,
// for every kind of stored value.
TEST_F(DbFixture, RowsReadInPlaceReadAsRowsDo)
{
    BD().exec("CREATE TABLE V (ID INTEGER PRIMARY KEY, X)");
    const Params valori[] = {
        {1, nullptr},       {2, 42},           {3, -7},           {4, 12.5},           {5, 2.0},
        {6, 3.25e7},          {7, "Ţăranu"},     {8, ""},           {9, "2015-03-01"},   {10, "2015-03-01 10:20:00"},
        {11, "1899-12-31"}, {12, "2015-02-30"}, {13, "2015-3-1"},  {14, "12,5"},        {15, " 17 "},
        {16, "abc"},        {17, QVariant(QByteArray("\x01x", 2))}, {18, 9223372036854775807LL},
        {19, "２０15-03-01"}, {20, "Str. Mărășești nr. 5"}, {21, "\xEF\xBB\xBF" "abc"},
        {22, -9223372036854775807LL - 1},
    };
    for (const Params& p : valori)
        BD().exec("INSERT INTO V (ID, X) VALUES (?, ?)", p);
    // What each reader gives, or that it throws.
    const auto ce = [](const std::function<QString()>& f) {
        try {
            return f();
        } catch (const DbError&) {
            return QStringLiteral("<eroare>");
        }
    };
    const auto descrie = [&](const auto& valoare, const auto& text, const auto& numar, const auto& suma,
                             const auto& data, bool nul) {
        const QVariant v = valoare();
        return QStringList{QString::fromLatin1(v.typeName()) + ":" + v.toString(), ce(text),
                           ce([&] { return QString::number(numar()); }), ce([&] { return suma().toPlainString(); }),
                           data().toString(Qt::ISODate), nul ? "null" : "valoare"};
    };
    QList<QStringList> randuri, vederi;
    BD().forEach("SELECT X FROM V ORDER BY ID", {}, [&](const Row& r) {
        randuri << descrie([&] { return r.value(0); }, [&] { return r.text("X"); }, [&] { return r.integer("X"); },
                           [&] { return r.currency("X"); }, [&] { return r.date("X"); }, r.isNull("X"));
    });
    const qint64 n = BD().forEachRow("SELECT X FROM V ORDER BY ID", {}, [&](const RowView& r) {
        EXPECT_EQ(r.size(), 1);
        // Written at the end of a text, the same text follows what was there.
        QString dupa = "ab";
        r.appendText(0, dupa);
        EXPECT_EQ(dupa, "ab" + r.text(0));
        vederi << descrie([&] { return r.value(0); }, [&] { return r.text(0); }, [&] { return r.integer(0); },
                          [&] { return r.currency(0, "V.X"); }, [&] { return r.date(0); }, r.isNull(0));
    });
    EXPECT_EQ(n, qint64(std::size(valori)));
    ASSERT_EQ(vederi.size(), randuri.size());
    for (int i = 0; i < randuri.size(); ++i)
        EXPECT_EQ(vederi[i], randuri[i]) << "row " << i + 1;
    // A few of them spelled out.
    EXPECT_EQ(vederi[0], (QStringList{":", "", "0", "0", "", "null"}));
    EXPECT_EQ(vederi[8][4], "2015-03-01");
    EXPECT_EQ(vederi[10][4], "");
    EXPECT_EQ(vederi[13][3], "12.5");

    // Bound values of every kind select what they select in a Row query.
    const QString dupa = "SELECT ID FROM T WHERE Nume = ? AND N = ? AND Suma = ? AND Data = ? AND Bifat = ?";
    BD().exec("INSERT INTO T (ID, Nume, N, Suma, Data, Bifat) VALUES (?, ?, ?, ?, ?, ?)",
              {1, "Ana", 5, Currency::fromRaw(125000), QDate(2015, 3, 1), true});
    const Params cauta = {"ana", 5, Currency::fromRaw(125000), QDate(2015, 3, 1), true};
    qint64 gasit = 0;
    EXPECT_EQ(BD().forEachRow(dupa, cauta, [&](const RowView& r) { gasit = r.integer(0); }), 1);
    EXPECT_EQ(gasit, 1);
    EXPECT_EQ(BD().forEachRow("SELECT ID FROM T WHERE Nume IS ?", {nullptr}, [](const RowView&) {}), 0);
    EXPECT_EQ(BD().forEachRow(dupa, {"ana", 5, 12.5, "2015-03-01", 1}, [](const RowView&) {}), 1);
    EXPECT_EQ(kindOf([&] { BD().forEachRow(dupa, {"ana"}, [](const RowView&) {}); }), DbError::Kind::Other);
    EXPECT_EQ(kindOf([] { BD().forEachRow("SELECT * FROM Lipsa", {}, [](const RowView&) {}); }),
              DbError::Kind::Schema);
    EXPECT_EQ(kindOf([] { BD().forEachRow("SELECT 1; SELECT 2", {}, [](const RowView&) {}); }),
              DbError::Kind::Other);
    EXPECT_EQ(kindOf([] { BD().forEachRow("SELECT 1", {}, [](const RowView& r) { r.integer(1); }); }),
              DbError::Kind::Other);
}

// The same text read again inside its own reading, stopped by the caller,
// or after the schema changed.
TEST_F(DbFixture, RowsReadInPlaceNestStopAndFollowTheSchema)
{
    for (int id = 1; id <= 4; ++id)
        BD().exec("INSERT INTO T (ID, N) VALUES (?, ?)", {id, id * 10});
    const QString toate = "SELECT ID, N FROM T WHERE ID <= ? ORDER BY ID";
    QList<qint64> exterior;
    qint64 interioare = 0;
    BD().forEachRow(toate, {4}, [&](const RowView& r) {
        exterior << r.integer(0);
        interioare += BD().forEachRow(toate, {r.integer(0)}, [](const RowView&) {});
        EXPECT_EQ(r.integer(1), r.integer(0) * 10);
    });
    EXPECT_EQ(exterior, (QList<qint64>{1, 2, 3, 4}));
    EXPECT_EQ(interioare, 1 + 2 + 3 + 4);

    // Stopped by the caller's exception, the reading lets the file go.
    int citite = 0;
    EXPECT_THROW(BD().forEachRow(toate, {4},
                                 [&](const RowView&) {
                                     if (++citite == 2)
                                         throw std::runtime_error("oprit");
                                 }),
                 std::runtime_error);
    EXPECT_EQ(citite, 2);
    {
        Database other;
        other.open(BD().file());
        other.query("PRAGMA busy_timeout = 50");
        EXPECT_EQ(other.exec("UPDATE T SET N = 11 WHERE ID = 1"), 1);
    }
    // The write of the other connection is seen; a column added is read;
    // a table read before can be dropped.
    BD().addColumn("T", "Nou", "TEXT COLLATE NOCASE DEFAULT 'x'");
    QStringList vazut;
    BD().forEachRow("SELECT * FROM T WHERE ID = ?", {1}, [&](const RowView& r) {
        vazut << QString::number(r.integer(2)) << r.text(r.size() - 1);
    });
    EXPECT_EQ(vazut, (QStringList{"11", "x"}));
    BD().exec("CREATE TABLE U (A INTEGER)");
    BD().forEachRow("SELECT A FROM U", {}, [](const RowView&) {});
    BD().exec("DROP TABLE U");
    EXPECT_EQ(kindOf([] { BD().forEachRow("SELECT A FROM U", {}, [](const RowView&) {}); }), DbError::Kind::Schema);
}

TEST_F(DbFixture, RepeatedStatementsGiveEachCallItsOwnValuesAndResult)
{
    const QString insert = "INSERT INTO T (ID, Nume, N) VALUES (?, ?, ?)";
    const QString unul = "SELECT Nume, N FROM T WHERE ID = ?";
    for (int id = 1; id <= 5; ++id)
        BD().exec(insert, {id, QString("P%1").arg(id), id * 10});
    // A value refused does not stay bound for the next run of the same text.
    EXPECT_EQ(kindOf([&] { BD().exec(insert, {1, "dublu", 0}); }), DbError::Kind::Constraint);
    EXPECT_EQ(BD().exec(insert, {6, nullptr, nullptr}), 1);

    struct Caz {
        qint64 id;
        std::optional<QString> nume; // nothing: no such row
        qint64 n;
    };
    const Caz cazuri[] = {{3, "P3", 30}, {1, "P1", 10}, {9, std::nullopt, 0}, {6, "", 0}, {3, "P3", 30}};
    for (const Caz& c : cazuri) {
        SCOPED_TRACE(c.id);
        const std::optional<Row> r = BD().first(unul, {c.id});
        ASSERT_EQ(r.has_value(), c.nume.has_value());
        if (r) {
            EXPECT_EQ(r->text("nume"), *c.nume);
            EXPECT_EQ(r->integer("N"), c.n);
        }
        EXPECT_EQ(BD().scalar("SELECT COUNT(*) FROM T WHERE ID <= ?", {c.id}).toLongLong(), std::min<qint64>(c.id, 6));
    }

    // The same text asked again while its rows are being read (a callback
    // that looks up another row) reads on its own, and the outer reading
    // goes on where it was.
    const QString toate = "SELECT ID, N FROM T WHERE ID <= ? ORDER BY ID";
    QList<qint64> exterior;
    qint64 interioare = 0;
    BD().forEach(toate, {4}, [&](const Row& r) {
        exterior << r.integer("ID");
        interioare += BD().forEach(toate, {r.integer("ID")}, [](const Row&) {});
        EXPECT_EQ(BD().one(unul, {r.integer("ID")}).integer("N"), r.integer("N"));
    });
    EXPECT_EQ(exterior, (QList<qint64>{1, 2, 3, 4}));
    EXPECT_EQ(interioare, 1 + 2 + 3 + 4);
}

TEST_F(DbFixture, RepeatedStatementsFollowSchemaChangesAndHoldNoLock)
{
    BD().exec("INSERT INTO T (ID, Nume, N) VALUES (1, 'a', 5), (2, 'b', 6), (3, 'c', 7)");
    const QString toti = "SELECT * FROM T WHERE ID = ?";
    EXPECT_EQ(BD().one(toti, {1}).size(), 6);
    // A column added is in the next result of the same text.
    BD().addColumn("T", "Nou", "TEXT COLLATE NOCASE DEFAULT 'x'");
    const Row r = BD().one(toti, {2});
    EXPECT_EQ(r.size(), 7);
    EXPECT_EQ(r.text("nou"), "x");

    // Reading the first of several rows, or a rolled-back transaction
    // after reads, leaves nothing running: another PC writes at once.
    ASSERT_TRUE(BD().first("SELECT ID FROM T ORDER BY ID").has_value());
    {
        Tranzactie t(BD());
        EXPECT_EQ(BD().one(toti, {3}).integer("N"), 7);
        BD().exec("UPDATE T SET N = ? WHERE ID = ?", {70, 3});
    }
    EXPECT_EQ(BD().one(toti, {3}).integer("N"), 7);
    {
        Database other;
        other.open(BD().file());
        other.query("PRAGMA busy_timeout = 50");
        EXPECT_EQ(other.exec("UPDATE T SET N = 8 WHERE ID = 1"), 1);
    }
    EXPECT_EQ(BD().one(toti, {1}).integer("N"), 8);

    // A table its repeated statements read can be dropped, and a copy made.
    BD().exec("CREATE TABLE U (A INTEGER)");
    BD().exec("INSERT INTO U (A) VALUES (?)", {1});
    EXPECT_EQ(BD().scalar("SELECT COUNT(*) FROM U").toInt(), 1);
    BD().exec("DROP TABLE U");
    EXPECT_EQ(kindOf([] { BD().scalar("SELECT COUNT(*) FROM U"); }), DbError::Kind::Schema);
    EXPECT_FALSE(BD().backup().isEmpty());
}

TEST_F(DbFixture, ReadOnlyRunnerReadsButNeverWrites)
{
    BD().exec("INSERT INTO T (ID, Nume, N) VALUES (1, 'a', 5), (2, 'b', 6)");
    QStringList cols;
    const Rows r = BD().queryReadOnly("SELECT N AS Zeta, Nume AS Alfa FROM T WHERE ID = ? ORDER BY ID", {2}, &cols);
    EXPECT_EQ(cols, (QStringList{"Zeta", "Alfa"}));
    ASSERT_EQ(r.size(), 1);
    EXPECT_EQ(r[0].columnName(0), "Zeta");
    EXPECT_EQ(r[0].integer("Zeta"), 6);
    // No row still tells the columns.
    BD().queryReadOnly("SELECT ID, Nume FROM T WHERE ID = 0", {}, &cols);
    EXPECT_EQ(cols, (QStringList{"ID", "Nume"}));

    // Statements that do more than read are refused as such and leave the
    // file as it was (its journal mode too, and no file beside it); a
    // second statement after the first, and a blank one, are refused.
    const QStringList inainte = QDir(QFileInfo(BD().file()).absolutePath()).entryList(QDir::Files | QDir::Hidden);
    const QString alt = QFileInfo(BD().file()).absolutePath() + "/alt.db";
    const struct {
        QString sql;
        DbError::Kind fel;
    } refuzate[] = {
        {"DELETE FROM T", DbError::Kind::NotReading},
        {"UPDATE T SET N = 0", DbError::Kind::NotReading},
        {"INSERT INTO T (ID) VALUES (9)", DbError::Kind::NotReading},
        {"DROP TABLE T", DbError::Kind::NotReading},
        {"CREATE TABLE U (X INTEGER)", DbError::Kind::NotReading},
        {"PRAGMA journal_mode = WAL", DbError::Kind::NotReading},
        {"PRAGMA query_only = 0", DbError::Kind::NotReading},
        {"ATTACH '" + alt + "' AS a", DbError::Kind::NotReading},
        {"VACUUM INTO '" + alt + "'", DbError::Kind::NotReading},
        {"SELECT load_extension('x')", DbError::Kind::NotReading},
        {"SELECT 1; DELETE FROM T", DbError::Kind::Other},
        {"", DbError::Kind::Other},
        {"   ", DbError::Kind::Other},
        {"/* nimic */", DbError::Kind::Other},
        {"-- nimic", DbError::Kind::Other},
    };
    for (const auto& r : refuzate) {
        SCOPED_TRACE(r.sql.toStdString());
        try {
            BD().queryReadOnly(r.sql);
            ADD_FAILURE() << "not refused";
        } catch (const DbError& e) {
            EXPECT_EQ(e.kind(), r.fel) << e.description().toStdString();
        }
    }
    EXPECT_EQ(QDir(QFileInfo(BD().file()).absolutePath()).entryList(QDir::Files | QDir::Hidden), inainte);
    EXPECT_EQ(BD().scalar("PRAGMA journal_mode").toString(), "delete");
    // Reading the schema is reading.
    EXPECT_EQ(BD().queryReadOnly("PRAGMA table_info(T)").size(), 6);
    EXPECT_EQ(BD().scalar("SELECT COUNT(*) FROM T").toInt(), 2);
    EXPECT_EQ(BD().scalar("SELECT SUM(N) FROM T").toInt(), 11);
    EXPECT_FALSE(BD().tableExists("U"));
    // The connection writes again afterwards.
    EXPECT_EQ(BD().exec("UPDATE T SET N = 7 WHERE ID = 1"), 1);
}

// ---- copies of the database -------------------------------------------------

namespace {

// The files of a folder, hidden ones included, by name.
QStringList filesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

// Rows of T in a copy, read through a connection of its own.
int rowsIn(const QString& copy)
{
    Database c;
    c.open(copy);
    return c.scalar("SELECT COUNT(*) FROM T").toInt();
}

} // namespace

// Copies are named from the database's name and the time; copies made in
// the same second take the next suffix and never replace an earlier copy
// or a file of the clerk's that happens to have the name.
TEST(DatabaseBackup, CopiesAreDatedAndNeverReplaceAFile)
{
    test::TempFolder dir;
    ScopedBD db(dir.file("Kestrova105.mdb"), Database::OpenMode::Create);
    BD().exec("CREATE TABLE T (ID INTEGER PRIMARY KEY, Nume TEXT COLLATE NOCASE)");
    const QDateTime t(QDate(2025, 3, 14), QTime(15, 30, 5));
    dir.write("Kestrova105_copie_2025-03-14_153007.mdb", "fisierul functionarului");

    struct Case { QDateTime when; const char* name; };
    const Case cases[] = {
        {t, "Kestrova105_copie_2025-03-14_153005.mdb"},
        {t, "Kestrova105_copie_2025-03-14_153005_2.mdb"},
        {t, "Kestrova105_copie_2025-03-14_153005_3.mdb"},
        {t.addSecs(1), "Kestrova105_copie_2025-03-14_153006.mdb"},
        {t.addSecs(2), "Kestrova105_copie_2025-03-14_153007_2.mdb"}, // the name was taken
    };
    int rows = 0;
    QStringList expected = {"Kestrova105.mdb", "Kestrova105_copie_2025-03-14_153007.mdb"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BD().exec("INSERT INTO T (ID, Nume) VALUES (?, ?)", {++rows, QString("rand %1").arg(rows)});
        const QString copy = BD().backup(c.when);
        EXPECT_EQ(copy, dir.file(c.name));
        EXPECT_EQ(rowsIn(copy), rows);
        expected << c.name;
    }
    // Each copy kept what the database held when it was made; nothing else
    // (no temporary file) is left in the folder.
    expected.sort();
    EXPECT_EQ(filesIn(dir.path()), expected);
    for (int i = 0; i < int(std::size(cases)); ++i)
        EXPECT_EQ(rowsIn(dir.file(cases[i].name)), i + 1) << cases[i].name;
    QFile clerks(dir.file("Kestrova105_copie_2025-03-14_153007.mdb"));
    ASSERT_TRUE(clerks.open(QIODevice::ReadOnly));
    EXPECT_EQ(clerks.readAll(), "fisierul functionarului");
    // The copy is a whole database: schema, indexes and text as stored.
    Database c;
    c.open(dir.file(cases[0].name));
    EXPECT_EQ(c.one("SELECT Nume FROM T WHERE Nume = 'RAND 1'").text("Nume"), "rand 1");
    EXPECT_TRUE(c.isUnique("T", "ID"));
}

// Another PC in the middle of a write: the copy holds the database as last
// committed, whole, and the writer commits afterwards as ever.
TEST(DatabaseBackup, ACopyWhileAnotherPCWritesHoldsTheLastCommittedState)
{
    test::TempFolder dir;
    ScopedBD db(dir.file("Kestrova105.mdb"), Database::OpenMode::Create);
    BD().exec("CREATE TABLE T (ID INTEGER PRIMARY KEY, Nume TEXT, N INTEGER)");
    BD().exec("CREATE TABLE U (ID INTEGER PRIMARY KEY, TID INTEGER REFERENCES T (ID))");
    {
        Tranzactie t(BD());
        for (int i = 1; i <= 2000; ++i)
            BD().exec("INSERT INTO T (ID, Nume, N) VALUES (?, ?, ?)", {i, QString(100, 'a'), 1});
        t.commit();
    }
    Database other;
    other.open(BD().file());
    QString copy;
    {
        Tranzactie t(other);
        other.exec("UPDATE T SET N = 2");
        other.exec("DELETE FROM T WHERE ID > 1000");
        other.exec("INSERT INTO U (ID, TID) VALUES (1, 1)");
        copy = BD().backup();
        t.commit();
    }
    Database c;
    c.open(copy);
    const Row r = c.one("SELECT COUNT(*) AS n, SUM(N) AS s, (SELECT COUNT(*) FROM U) AS u FROM T");
    EXPECT_EQ(r.integer("n"), 2000);
    EXPECT_EQ(r.integer("s"), 2000);
    EXPECT_EQ(r.integer("u"), 0);
    EXPECT_EQ(c.scalar("PRAGMA quick_check").toString(), "ok");
    EXPECT_EQ(BD().scalar("SELECT SUM(N) FROM T").toInt(), 2000);
}

// A copy that cannot be made says why and leaves the folder as it was.
TEST(DatabaseBackup, AFailedCopySaysWhyAndLeavesNoFile)
{
    struct Case {
        const char* name;
        // Makes the database in `folder` and readies the failure; returns
        // what undoes it, or nothing when it cannot be readied here.
        std::function<std::shared_ptr<void>(const QString& folder)> ready;
        DbError::Kind kind;
        const char* text; // the description's beginning
    };
    const auto fill = [](const QString& file, int rows) {
        BD().open(file, Database::OpenMode::Create);
        BD().exec("CREATE TABLE T (ID INTEGER PRIMARY KEY, Nume TEXT)");
        Tranzactie t(BD());
        for (int i = 1; i <= rows; ++i)
            BD().exec("INSERT INTO T (ID, Nume) VALUES (?, ?)", {i, QString(200, 'x')});
        t.commit();
    };
    const Case cases[] = {
        {"a folder that cannot be written",
         [&](const QString& folder) -> std::shared_ptr<void> {
             fill(QDir(folder).filePath("Kestrova105.mdb"), 50);
             auto ro = std::make_shared<test::DoarCitire>(folder, true);
             return ro->ok() ? ro : nullptr;
         },
         DbError::Kind::Unreachable, "Copia bazei de date nu a putut fi facuta. In dosarul "},
        {"a full disk",
         [&](const QString& folder) -> std::shared_ptr<void> {
             auto disc = std::make_shared<test::DiscDeTest>(folder, 256);
             if (!disc->ok())
                 return nullptr;
             // The database closed before the disk goes (a pointer that is not
             // null: an empty one reads as "cannot be readied here").
             auto umount = std::shared_ptr<void>(disc.get(), [disc](void*) { BD().close(); });
             fill(QDir(folder).filePath("Kestrova105.mdb"), 600); // about 150k of the 256k
             return umount;
         },
         DbError::Kind::Full, "Copia bazei de date nu a putut fi facuta. Discul este plin."},
        {"a damaged database",
         [&](const QString& folder) -> std::shared_ptr<void> {
             const QString file = QDir(folder).filePath("Kestrova105.mdb");
             fill(file, 200);
             BD().close();
             QFile f(file);
             if (!f.open(QIODevice::ReadWrite) || !f.seek(2 * 4096))
                 return nullptr;
             f.write(QByteArray(4 * 4096, '\xA5'));
             f.close();
             BD().open(file);
             return std::make_shared<int>(0);
         },
         DbError::Kind::Damaged, "Copia bazei de date nu a putut fi facuta. Baza de date este deteriorata."},
        {"a transaction in course",
         [&](const QString& folder) -> std::shared_ptr<void> {
             fill(QDir(folder).filePath("Kestrova105.mdb"), 5);
             return std::make_shared<Tranzactie>(BD());
         },
         DbError::Kind::Other, "Copia bazei de date nu a putut fi facuta. O modificare"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempFolder dir;
        const QString folder = dir.file("date");
        ASSERT_TRUE(QDir().mkpath(folder));
        {
            const std::shared_ptr<void> undo = c.ready(folder);
            if (!undo) {
                std::cout << "skipped here: " << c.name << '\n';
                BD().close();
                continue;
            }
            const QStringList before = filesIn(folder);
            try {
                BD().backup();
                ADD_FAILURE() << "the copy was made";
            } catch (const DbError& e) {
                EXPECT_EQ(e.kind(), c.kind);
                EXPECT_TRUE(e.description().startsWith(c.text)) << e.description().toStdString();
                EXPECT_EQ(test::MotivNeromanesc(e.description()), QString()) << e.description().toStdString();
            }
            // No copy left; the damage met is marked beside the file for every PC.
            QStringList after = filesIn(folder);
            if (c.kind == DbError::Kind::Damaged) {
                EXPECT_TRUE(after.removeOne(QStringLiteral("Kestrova105.mdb.deteriorat")));
            }
            EXPECT_EQ(after, before);
        }
        BD().close();
    }
}

// A backup stopped half-way (a killed program) leaves its hidden ".part" copy
// and its journal beside the database; the next clean-up removes them and
// only them: not a copy
// in the making that another program holds, not the finished copies, not
// another database's leftovers.
TEST(DatabaseBackup, LeftoversOfAStoppedCopyAreRemovedAndNothingElse)
{
    test::TempFolder dir;
    const QString db = dir.file("Kestrova105.mdb");
    {
        ScopedBD open(db, Database::OpenMode::Create);
        BD().exec("CREATE TABLE T (ID INTEGER PRIMARY KEY)");
        BD().backup(QDateTime(QDate(2025, 3, 14), QTime(15, 30, 5)));
    }
    const QByteArray marime(64 * 1024, 'x');
    struct Case {
        const char* name;
        bool removed;
    };
    const Case cases[] = {
        {".Kestrova105_copie_2025-03-14_153006.mdb.Ab12Cd.part", true},
        {".Kestrova105_copie_2025-03-14_153006.mdb.Ab12Cd.part-journal", true},
        {".Kestrova105_copie_2025-03-14_153006_2.mdb.zz99QQ.part", true},
        {".Kestrova105_copie_2025-03-14_153008.mdb.Xy34Zw.part-journal", true}, // its copy already gone
        {".Kestrova105_copie_2025-03-14_153007.mdb.Held01.part", false}, // a copy being written now
        {".Kestrova105_copie_2025-03-14_153007.mdb.Held01.part-journal", false}, // and its journal
        {".Alta_copie_2025-03-14_153006.mdb.Ab12Cd.part", false},       // another database's
        {".Alta_copie_2025-03-14_153006.mdb.Ab12Cd.part-journal", false},
        {".Kestrova105.mdb.Ab12Cd.part", false},                         // not a copy of the database
        {".Kestrova105_copie_2025-03-14_153006.mdb.Ab12Cd.part-wal", false}, // not a name SQLite writes here
        {"Kestrova105_copie_2025-03-14_153005.mdb", false},              // a finished copy
        {"Kestrova105.mdb", false},
    };
    for (const Case& c : cases)
        if (!QFile::exists(dir.file(c.name)))
            dir.write(c.name, marime);
    FisierTinut tinut(dir.file(".Kestrova105_copie_2025-03-14_153007.mdb.Held01.part"));
    ASSERT_TRUE(tinut.tinut());

    EXPECT_EQ(removeBackupLeftovers(db), 4);
    for (const Case& c : cases)
        EXPECT_EQ(QFile::exists(dir.file(c.name)), !c.removed) << c.name;
}

// A program killed in the middle of a backup: its copy in the making stays
// in the folder until the next start removes it.
TEST(DatabaseBackup, ACopyKilledHalfWayIsRemovedByTheNextCleanUp)
{
    test::TempFolder dir;
    const QString db = dir.file("Kestrova105.mdb");
    {
        ScopedBD open(db, Database::OpenMode::Create);
        BD().exec("CREATE TABLE T (ID INTEGER PRIMARY KEY, Nume TEXT)");
        Tranzactie t(BD());
        for (int i = 1; i <= 20000; ++i)
            BD().exec("INSERT INTO T (ID, Nume) VALUES (?, ?)", {i, QString(400, 'n')});
        t.commit();
    }
    // A child process makes copies until it is killed; it is killed once
    // its copy in the making is there.
    const pid_t copil = fork();
    ASSERT_GE(copil, 0);
    if (copil == 0) {
        try {
            Database d;
            d.open(db);
            for (;;)
                d.backup();
        } catch (...) {
        }
        _exit(1);
    }
    // The copy and the journal SQLite keeps beside it while it fills it.
    const QStringList tipare = {".*.part", ".*.part-journal"};
    QStringList resturi;
    for (int i = 0; i < 1000 && resturi.filter("-journal").isEmpty(); ++i) {
        usleep(5000);
        resturi = QDir(dir.path()).entryList(tipare, QDir::Files | QDir::Hidden);
    }
    kill(copil, SIGKILL);
    waitpid(copil, nullptr, 0);
    resturi = QDir(dir.path()).entryList(tipare, QDir::Files | QDir::Hidden);
    ASSERT_FALSE(resturi.isEmpty()) << "the copy was never caught in the making";

    EXPECT_EQ(removeBackupLeftovers(db), resturi.size());
    EXPECT_EQ(QDir(dir.path()).entryList(tipare, QDir::Files | QDir::Hidden), QStringList());
    ScopedBD open(db);
    EXPECT_EQ(BD().scalar("SELECT COUNT(*) FROM T").toInt(), 20000);
}

namespace {

// A database in write-ahead-log mode whose last rows are still in the log:
// a writer keeps its connection open and never checkpoints.
struct BazaWal {
    sqlite3* h = nullptr;
    explicit BazaWal(const QString& file, int rows)
    {
        EXPECT_EQ(sqlite3_open(QFile::encodeName(file).constData(), &h), SQLITE_OK);
        for (const char* sql : {"PRAGMA journal_mode = WAL", "PRAGMA wal_autocheckpoint = 0",
                                "CREATE TABLE T (ID INTEGER PRIMARY KEY, Nume TEXT)"})
            EXPECT_EQ(sqlite3_exec(h, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql;
        for (int i = 1; i <= rows; ++i)
            EXPECT_EQ(sqlite3_exec(h, QStringLiteral("INSERT INTO T VALUES (%1, 'rand %1')").arg(i).toUtf8().constData(),
                                   nullptr, nullptr, nullptr),
                      SQLITE_OK);
    }
    ~BazaWal() { sqlite3_close(h); }
};

QByteArray bytesOf(const QString& file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<lipsa>");
}

} // namespace

// The copy holds what a reader of the file sees, the rows still in the log
// included, and the source and its log are left as they were.
TEST(DatabaseCopyFile, ACopyOfADatabaseInWalModeHoldsEveryCommittedRow)
{
    test::TempFolder dir;
    const QString sursa = dir.file("alta.mdb");
    BazaWal wal(sursa, 50);
    ASSERT_TRUE(QFile::exists(sursa + "-wal"));
    const QByteArray fisier = bytesOf(sursa);
    const QByteArray jurnal = bytesOf(sursa + "-wal");

    // What a plain copy of the file alone misses.
    ASSERT_TRUE(QFile::copy(sursa, dir.file("simpla.mdb")));
    {
        Database d;
        d.open(dir.file("simpla.mdb"));
        ASSERT_FALSE(d.tableExists("T"));
    }

    const QString copie = dir.file("copie.mdb");
    copyDatabaseFile(sursa, copie);
    EXPECT_EQ(rowsIn(copie), 50);
    Database c;
    c.open(copie);
    EXPECT_TRUE(databaseProblems(c).isEmpty());
    c.close();
    EXPECT_EQ(bytesOf(sursa), fisier);
    EXPECT_EQ(bytesOf(sursa + "-wal"), jurnal);
}

// The copy may hold another office's register: it is its user's alone from
// the moment it exists, whatever the umask leaves to others. Another program
// writing the source keeps the copy waiting with its (temporary) file
// already made, and its mode is looked at then.
TEST(DatabaseCopyFile, TheCopyIsItsUsersAloneFromTheMomentItExists)
{
    test::TempFolder dir;
    const QString sursa = dir.file("alta.mdb");
    {
        Database s;
        s.open(sursa, Database::OpenMode::Create);
        s.exec("CREATE TABLE T (ID INTEGER PRIMARY KEY, Nume TEXT)");
        s.exec("INSERT INTO T (Nume) VALUES ('a'), ('b')");
    }
    const mode_t masca = ::umask(022);
    sqlite3* scriitor = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(sursa).constData(), &scriitor), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(scriitor, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);

    const QString copie = dir.file("copie.mdb");
    std::atomic<bool> gata = false;
    QString eroare;
    std::thread copiere([&] {
        try {
            copyDatabaseFile(sursa, copie);
        } catch (const DbError& e) {
            eroare = e.description();
        }
        gata = true;
    });
    // Made under a temporary name beside its own until it is whole.
    const auto facuta = [&] {
        const QStringList f = QDir(dir.path()).entryList({".copie.mdb.*.part"}, QDir::Files | QDir::Hidden);
        return f.isEmpty() ? QString() : dir.file(f[0]);
    };
    QString temporara;
    while ((temporara = facuta()).isEmpty() && !gata)
        std::this_thread::yield();
    const auto deAltii = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
                         | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    const bool aAsteptat = !gata;
    EXPECT_FALSE(QFile::exists(copie)) << "named before it is whole";
    const QFileDevice::Permissions cand = QFileInfo(temporara).permissions();
    sqlite3_exec(scriitor, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(scriitor);
    copiere.join();
    ::umask(masca);
    ASSERT_TRUE(eroare.isEmpty()) << eroare.toStdString();
    EXPECT_TRUE(aAsteptat);
    EXPECT_EQ(cand & deAltii, 0);
    EXPECT_EQ(QFileInfo(copie).permissions() & deAltii, 0);
    EXPECT_EQ(rowsIn(copie), 2);
}

// A copy of several megabytes is told step by step to the caller, who may
// end it: then nothing is left beside the source, neither the copy nor a
// half of it; let run, it is whole.
TEST(DatabaseCopyFile, ALargeCopyIsToldStepByStepAndEndsWholeOrLeavesNothing)
{
    test::TempFolder dir;
    const QString sursa = dir.file("mare.mdb");
    {
        Database d;
        d.open(sursa, Database::OpenMode::Create);
        d.exec("CREATE TABLE T (ID INTEGER PRIMARY KEY, Date BLOB)");
        d.exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 40) "
               "INSERT INTO T (ID, Date) SELECT i, zeroblob(200000) FROM n");
    }
    for (const int oprireLa : {0, 1, 3}) {
        SCOPED_TRACE(oprireLa);
        const QString copie = dir.file(QStringLiteral("copie%1.mdb").arg(oprireLa));
        QList<std::pair<qint64, qint64>> pasi;
        const auto dupaPas = [&](qint64 copiate, qint64 total) {
            pasi << std::pair{copiate, total};
            return oprireLa == 0 || pasi.size() < oprireLa;
        };
        if (oprireLa == 0) {
            copyDatabaseFile(sursa, copie, {}, dupaPas);
            EXPECT_EQ(rowsIn(copie), 40);
            ASSERT_GE(pasi.size(), 4);
            for (qsizetype i = 1; i < pasi.size(); ++i) {
                EXPECT_GT(pasi[i].first, pasi[i - 1].first);
                EXPECT_EQ(pasi[i].second, pasi[0].second);
            }
            EXPECT_LE(pasi.back().first, pasi.back().second);
        } else {
            EXPECT_THROW(copyDatabaseFile(sursa, copie, {}, dupaPas), DbError);
            EXPECT_EQ(pasi.size(), oprireLa);
            EXPECT_FALSE(QFile::exists(copie));
        }
        // Nothing but the source and the whole copy (when let run).
        QStringList asteptate{"mare.mdb"};
        if (oprireLa == 0)
            asteptate.prepend("copie0.mdb");
        EXPECT_EQ(filesIn(dir.path()), asteptate);
        if (oprireLa == 0)
            QFile::remove(copie);
    }
}

TEST(DatabaseCopyFile, WhatCannotBeCopiedSaysWhyAndLeavesNoTarget)
{
    test::TempFolder dir;
    const QString text = dir.write("text.mdb", QByteArray(8192, 'a'));
    const QString existent = dir.write("exista.mdb", "x");
    struct Case {
        QString sursa;
        QString tinta;
        DbError::Kind kind;
    };
    const Case cases[] = {
        {dir.file("nu_exista.mdb"), dir.file("c1.mdb"), DbError::Kind::Missing},
        {text, dir.file("c2.mdb"), DbError::Kind::Damaged},
        {text, existent, DbError::Kind::Other},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sursa.toStdString());
        const bool existaInainte = QFile::exists(c.tinta);
        EXPECT_EQ(kindOf([&] { copyDatabaseFile(c.sursa, c.tinta); }), c.kind);
        EXPECT_EQ(QFile::exists(c.tinta), existaInainte);
    }
}

// The quick check names what is wrong with a damaged file and nothing for a sound one.
TEST(DatabaseCopyFile, ProblemsOfADamagedFileAreNamed)
{
    test::TempFolder dir;
    const QString file = dir.file("Kestrova105.mdb");
    {
        ScopedBD db(file, Database::OpenMode::Create);
        BD().exec("CREATE TABLE T (ID INTEGER PRIMARY KEY, Nume TEXT)");
        BD().exec("CREATE INDEX IX_T_Nume ON T (Nume)");
        Tranzactie t(BD());
        for (int i = 1; i <= 300; ++i)
            BD().exec("INSERT INTO T (ID, Nume) VALUES (?, ?)", {i, QString(200, QChar('a' + i % 26))});
        t.commit();
        EXPECT_TRUE(databaseProblems(BD()).isEmpty());
    }
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite) && f.seek(6 * 4096));
    f.write(QByteArray(2 * 4096, '\xA5'));
    f.close();
    ScopedBD db(file);
    const QStringList p = databaseProblems(BD());
    EXPECT_FALSE(p.isEmpty());
    EXPECT_NE(p.value(0), "ok");
}

// A writer killed in the middle of a change left its journal beside the
// file: the copy holds the last committed state, and the file and the
// journal stay as they were for the next writer to roll back.
TEST(DatabaseCopyFile, AJournalLeftByAStoppedWriterIsRolledBackInTheCopyOnly)
{
    test::TempFolder dir;
    const QString sursa = dir.file("alta.mdb");
    {
        ScopedBD db(sursa, Database::OpenMode::Create);
        BD().exec("CREATE TABLE T (ID INTEGER PRIMARY KEY, Nume TEXT)");
        Tranzactie t(BD());
        for (int i = 1; i <= 2000; ++i)
            BD().exec("INSERT INTO T (ID, Nume) VALUES (?, ?)", {i, QString(200, 'v')});
        t.commit();
    }
    // The writer changes every row with a cache too small to hold them, so
    // changed pages reach the file before the commit, and is killed.
    const pid_t copil = fork();
    ASSERT_GE(copil, 0);
    if (copil == 0) {
        sqlite3* h = nullptr;
        sqlite3_open(QFile::encodeName(sursa).constData(), &h);
        sqlite3_exec(h, "PRAGMA cache_size = 2", nullptr, nullptr, nullptr);
        sqlite3_exec(h, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_exec(h, "UPDATE T SET Nume = 'schimbat'", nullptr, nullptr, nullptr);
        _exit(0); // no commit, no rollback
    }
    waitpid(copil, nullptr, 0);
    ASSERT_TRUE(QFile::exists(sursa + "-journal"));
    const QByteArray fisier = bytesOf(sursa);
    const QByteArray jurnal = bytesOf(sursa + "-journal");

    const QString copie = dir.file("copie.mdb");
    copyDatabaseFile(sursa, copie);
    EXPECT_EQ(bytesOf(sursa), fisier);
    EXPECT_EQ(bytesOf(sursa + "-journal"), jurnal);
    EXPECT_FALSE(QFile::exists(copie + "-journal"));
    Database c;
    c.open(copie);
    EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM T WHERE Nume = ?", {QString(200, 'v')}).toInt(), 2000);
    EXPECT_TRUE(databaseProblems(c).isEmpty());
}

namespace {

// Every file of the folder with its bytes: what a test compares before and
// after.
QMap<QString, QByteArray> fisiereDin(const QString& dosar)
{
    QMap<QString, QByteArray> out;
    for (const QFileInfo& f : QDir(dosar).entryInfoList(QDir::Files | QDir::Hidden | QDir::System))
        out.insert(f.fileName(), octetiDin(f.filePath()));
    return out;
}

// The file at `cale` replaced by `din`: moved over it, or written over it
// in place (the same file of the system, as a copy over it makes it).
void inlocuieste(const QString& din, const QString& cale, bool mutat)
{
    if (mutat) {
        const QString temporar = cale + ".nou";
        ASSERT_TRUE(QFile::copy(din, temporar));
        ASSERT_EQ(::rename(QFile::encodeName(temporar).constData(), QFile::encodeName(cale).constData()), 0);
        return;
    }
    QFile f(cale);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::ExistingOnly));
    f.write(octetiDin(din));
}

} // namespace

// The file at a register's path changed while a connection is open on it,
// by another process or by a copy: only a file whose identity differs, that
// has none, or that fails the checks given for it is refused, by every
// statement, with the words given for it, nothing written into or beside it,
// until another file is at the path. A copy of the same file (other rows,
// another change counter) is read and written anew, never with a page of
// the former one; what leaves the file as it was, or changes only its time,
// costs at most a quiet reopening. Each case is played by another process.
TEST(DatabaseIdentity, OnlyAFileThatIsAnotherIsRefusedWhateverItsTimeOrCounter)
{
    enum class Urmare { Scrie, Refuzat, RefuzatFaraIdentitate };
    struct Caz {
        const char* nume;
        // The other process's work on the folder (`cale` the file, `copie`
        // a copy of it made before, `alta` another file of the same kind).
        std::function<void(const QString& cale, const QString& copie, const QString& alta)> altul;
        Urmare urmare;
        const char* citit; // A's row 1 read after it, for the cases written
    };
    const auto scrieMult = [](Database& d) {
        d.exec("PRAGMA cache_size = 5");
        d.exec("UPDATE T SET Nume = Nume || 'y'");
    };
    const auto copiazaPeste = [](const QString& din, const QString& cale) { inlocuieste(din, cale, false); };
    const auto mutaPeste = [](const QString& din, const QString& cale) { inlocuieste(din, cale, true); };
    const Caz cazuri[] = {
        {"a spilled write rolled back",
         [&](const QString& cale, const QString&, const QString&) {
             Database d;
             d.open(cale);
             Tranzactie t(d);
             scrieMult(d);
             t.rollback();
         },
         Urmare::Scrie, "a"},
        {"a writer killed mid-write, its journal played back",
         [&](const QString& cale, const QString&, const QString&) {
             Database d;
             d.open(cale);
             Tranzactie t(d);
             scrieMult(d);
             _exit(0);
         },
         Urmare::Scrie, "a"},
        {"the file's time touched",
         [](const QString& cale, const QString&, const QString&) {
             ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(cale).constData(), nullptr, 0), 0);
         },
         Urmare::Scrie, "a"},
        {"an identical copy put in place",
         [&](const QString& cale, const QString&, const QString&) {
             const QString t = cale + ".ident";
             ASSERT_TRUE(QFile::copy(cale, t));
             copiazaPeste(t, cale);
         },
         Urmare::Scrie, "a"},
        {"its copy put back by mv", [&](const QString& cale, const QString& copie, const QString&) { mutaPeste(copie, cale); },
         Urmare::Scrie, "copie"},
        {"its copy put back in place with the same counter",
         [&](const QString& cale, const QString& copie, const QString&) { copiazaPeste(copie, cale); }, Urmare::Scrie,
         "copie"},
        {"its copy with a higher counter put in place",
         [&](const QString& cale, const QString& copie, const QString&) {
             {
                 Database d;
                 d.open(copie);
                 for (int i = 0; i < 5; ++i)
                     d.exec("UPDATE A SET Nume = 'copie' WHERE ID = 1");
             }
             copiazaPeste(copie, cale);
         },
         Urmare::Scrie, "copie"},
        {"another file moved over it", [&](const QString& cale, const QString&, const QString& alta) { mutaPeste(alta, cale); },
         Urmare::Refuzat, nullptr},
        {"another file with a higher counter copied over it in place",
         [&](const QString& cale, const QString&, const QString& alta) {
             {
                 Database d;
                 d.open(alta);
                 for (int i = 0; i < 5; ++i)
                     d.exec("UPDATE A SET Nume = 'alta' WHERE ID = 1");
             }
             copiazaPeste(alta, cale);
         },
         Urmare::Refuzat, nullptr},
        {"a file without an identity moved over it",
         [&](const QString& cale, const QString&, const QString& alta) {
             {
                 Database d;
                 d.open(alta);
                 d.exec("DROP TABLE IdentitateFisier");
                 d.exec("PRAGMA application_id = 0");
             }
             mutaPeste(alta, cale);
         },
         Urmare::RefuzatFaraIdentitate, nullptr},
        {"a file failing the checks moved over it",
         [&](const QString& cale, const QString& copie, const QString&) {
             {
                 Database d;
                 d.open(copie);
                 d.exec("UPDATE A SET Nume = 'rea' WHERE ID = 1");
             }
             mutaPeste(copie, cale);
         },
         Urmare::Refuzat, nullptr},
    };
    for (const Caz& c : cazuri) {
        SCOPED_TRACE(c.nume);
        test::TempFolder dir;
        const QString cale = dir.file("Kestrova105.mdb");
        const QString copie = dir.file("copie.mdb");
        const QString alta = dir.file("alta.mdb");
        bazaCuDate(alta);
        bazaCuDate(cale);
        Database a;
        a.open(cale);
        const IdentitateFisier id = DaIdentitate(a, TipFisier::Registru);
        {
            Database d;
            d.open(alta);
            DaIdentitate(d, TipFisier::Registru);
        }
        ASSERT_TRUE(QFile::copy(cale, copie));
        {
            Database d;
            d.open(copie);
            d.exec("UPDATE A SET Nume = 'copie' WHERE ID = 1");
        }
        // A holds pages of the file: its row and the big table read.
        a.exec("UPDATE A SET Nume = 'a' WHERE ID = 1");
        ASSERT_EQ(a.scalar("SELECT COUNT(*) FROM T WHERE LENGTH(Nume) = 200").toInt(), 200);
        int verificari = 0;
        VerificareFisier v;
        v.identitate = id;
        v.fisierNou = [&](Database& d) {
            ++verificari;
            if (d.scalar("SELECT Nume FROM A WHERE ID = 1").toString() == "rea")
                throw DbError(DbError::Kind::Replaced, "nu trece verificarile");
        };
        v.textAlt = [](const QString& f, bool fara) { return QString("alt fisier %1 %2").arg(f).arg(fara); };
        SeteazaVerificareFisier(a, v);

        const pid_t altul = fork();
        ASSERT_GE(altul, 0);
        if (altul == 0) {
            c.altul(cale, copie, alta);
            _exit(::testing::Test::HasFailure() ? 1 : 0);
        }
        int stare = 0;
        waitpid(altul, &stare, 0);
        ASSERT_TRUE(WIFEXITED(stare));
        ASSERT_EQ(WEXITSTATUS(stare), 0);

        const QMap<QString, QByteArray> inainte = fisiereDin(dir.path());
        const QString asteptat = c.urmare == Urmare::Scrie ? QString()
                                                            : QString("alt fisier %1 %2")
                                                                  .arg(cale)
                                                                  .arg(c.urmare == Urmare::RefuzatFaraIdentitate);
        for (int i = 0; i < 2; ++i)
            for (const auto& fa : std::initializer_list<std::function<void()>>{
                     [&] { a.scalar("SELECT Nume FROM A WHERE ID = 1"); },
                     [&] {
                         Tranzactie t(a);
                         a.exec("UPDATE T SET Nume = Nume || 'b' WHERE ID = 7");
                         t.commit();
                     }}) {
                try {
                    fa();
                    if (c.urmare != Urmare::Scrie)
                        ADD_FAILURE() << "another file was used";
                } catch (const DbError& e) {
                    if (c.urmare == Urmare::Scrie)
                        ADD_FAILURE() << "refused: " << e.description().toStdString();
                    else if (std::string(c.nume) == "a file failing the checks moved over it")
                        EXPECT_EQ(e.description(), "nu trece verificarile");
                    else
                        EXPECT_EQ(e.description(), asteptat);
                }
            }
        if (c.urmare != Urmare::Scrie) {
            EXPECT_EQ(fisiereDin(dir.path()), inainte) << "nothing written into or beside another file";
            EXPECT_LE(verificari, 1);
            continue;
        }
        EXPECT_EQ(a.scalar("SELECT Nume FROM A WHERE ID = 1").toString(), c.citit);
        EXPECT_EQ(a.scalar("SELECT LENGTH(Nume) FROM T WHERE ID = 7").toInt(), 202);
        a.close();
        Database d;
        d.open(cale);
        EXPECT_EQ(d.scalar("PRAGMA integrity_check").toString(), "ok");
        EXPECT_EQ(d.scalar("SELECT COUNT(*) FROM T WHERE LENGTH(Nume) = 200").toInt(), 199);
        EXPECT_EQ(CitesteIdentitate(d), id);
        SeteazaVerificareFisier(a, {});
    }
}

// A file refused goes on being refused by the checks' words while it is at
// the path, checked once; the file of the same identity put back is taken
// again without a restart.
TEST(DatabaseIdentity, TheFileOfTheSameIdentityPutBackIsTakenAgain)
{
    test::TempFolder dir;
    const QString cale = dir.file("Kestrova105.mdb");
    const QString copie = dir.file("copie.mdb");
    const QString alta = dir.file("alta.mdb");
    bazaCuDate(alta);
    bazaCuDate(cale);
    Database a;
    a.open(cale);
    VerificareFisier v;
    v.identitate = DaIdentitate(a, TipFisier::Registru);
    SeteazaVerificareFisier(a, v);
    ASSERT_TRUE(QFile::copy(cale, copie));
    {
        Database d;
        d.open(alta);
        DaIdentitate(d, TipFisier::Registru);
    }
    inlocuieste(alta, cale, true);
    EXPECT_EQ(kindOf([&] { a.scalar("SELECT 1"); }), DbError::Kind::Replaced);
    EXPECT_EQ(kindOf([&] { Tranzactie t(a); }), DbError::Kind::Replaced);
    inlocuieste(copie, cale, true);
    Tranzactie t(a);
    a.exec("UPDATE A SET Nume = 'inapoi' WHERE ID = 1");
    t.commit();
    EXPECT_EQ(a.scalar("SELECT Nume FROM A WHERE ID = 1").toString(), "inapoi");
    EXPECT_EQ(test::MotivNeromanesc(TextAltFisier(cale, false)), QString());
    EXPECT_EQ(test::MotivNeromanesc(TextAltFisier(cale, true)), QString());
    SeteazaVerificareFisier(a, {});
}

// The reads of one piece of work under a CitireUnitara come from the file
// looked at as it began, whole, even when another PC moves another file
// over it meanwhile; the first read after it finds the file at the path
// (another register: refused). A write transaction begun under it ends it
// first and looks at the file itself.
TEST(DatabaseIdentity, TheReadsOfOneUnitComeFromTheFileItBeganOn)
{
    test::TempFolder dir;
    const QString cale = dir.file("Kestrova105.mdb");
    const QString copie = dir.file("copie.mdb");
    const QString alta = dir.file("alta.mdb");
    bazaCuDate(alta);
    bazaCuDate(cale);
    Database a;
    a.open(cale);
    VerificareFisier v;
    v.identitate = DaIdentitate(a, TipFisier::Registru);
    SeteazaVerificareFisier(a, v);
    ASSERT_TRUE(QFile::copy(cale, copie));
    {
        Database d;
        d.open(alta);
        DaIdentitate(d, TipFisier::Registru);
        d.exec("UPDATE A SET Nume = 'alta' WHERE ID = 1");
        d.exec("DELETE FROM T WHERE ID > 10");
    }
    {
        const CitireUnitara citire(a);
        EXPECT_EQ(a.scalar("SELECT Nume FROM A WHERE ID = 1").toString(), "intreg");
        inlocuieste(alta, cale, true);
        EXPECT_EQ(a.scalar("SELECT Nume FROM A WHERE ID = 1").toString(), "intreg");
        EXPECT_EQ(a.scalar("SELECT COUNT(*) FROM T").toInt(), 200);
    }
    EXPECT_EQ(kindOf([&] { a.scalar("SELECT Nume FROM A WHERE ID = 1"); }), DbError::Kind::Replaced);
    EXPECT_EQ(kindOf([&] { const CitireUnitara citire(a); }), DbError::Kind::Replaced);
    inlocuieste(copie, cale, true);
    {
        const CitireUnitara citire(a);
        EXPECT_EQ(a.scalar("SELECT COUNT(*) FROM T").toInt(), 200);
        Tranzactie t(a);
        a.exec("UPDATE A SET Nume = 'scris' WHERE ID = 1");
        t.commit();
        EXPECT_EQ(a.scalar("SELECT Nume FROM A WHERE ID = 1").toString(), "scris");
    }
    EXPECT_FALSE(a.inTransaction());
    Database b;
    b.open(cale);
    EXPECT_EQ(b.scalar("SELECT Nume FROM A WHERE ID = 1").toString(), "scris");
    SeteazaVerificareFisier(a, {});
}

// A CitireUnitara holds SQLite's read lock only until the program waits
// (a message read, an event loop with nothing to do): another PC's commit,
// which waits at most a little, goes through meanwhile, and the reads after
// the wait see it.
TEST(DatabaseIdentity, AUnitEndsBeforeTheProgramWaitsSoAnotherPCsCommitGoesThrough)
{
    test::TempFolder dir;
    const QString cale = dir.file("Kestrova105.mdb");
    bazaCuDate(cale);
    Database a;
    a.open(cale);
    const CitireUnitara citire(a);
    EXPECT_EQ(a.scalar("SELECT COUNT(*) FROM T").toInt(), 200);
    int rc = -1;
    QEventLoop bucla;
    QTimer::singleShot(50, &bucla, [&] {
        const pid_t pc = fork();
        if (pc == 0) {
            sqlite3* h = nullptr;
            sqlite3_open(QFile::encodeName(cale).constData(), &h);
            sqlite3_busy_timeout(h, 200);
            _exit(sqlite3_exec(h, "UPDATE A SET Nume = 'alt pc' WHERE ID = 1", nullptr, nullptr, nullptr));
        }
        int stare = 0;
        waitpid(pc, &stare, 0);
        rc = WIFEXITED(stare) ? WEXITSTATUS(stare) : -1;
        bucla.quit();
    });
    bucla.exec();
    EXPECT_EQ(rc, SQLITE_OK);
    EXPECT_EQ(a.scalar("SELECT Nume FROM A WHERE ID = 1").toString(), "alt pc");
}

// A damaged file put back from its copy in place (the same file of the
// system) is read anew by a PC that held pages of the damaged one: what it
// writes next holds nothing it read before, and another PC's write in
// between stays.
TEST(DatabaseIdentity, ADamagedFileCopiedBackInPlaceIsReadAnewBeforeTheNextWrite)
{
    test::TempFolder dir;
    const QString cale = dir.file("Kestrova105.mdb");
    const QString copie = dir.file("copie.mdb");
    bazaCuDate(cale);
    ASSERT_TRUE(QFile::copy(cale, copie));
    Database b;
    b.open(cale);
    b.exec("UPDATE A SET Nume = 'b inainte' WHERE ID = 1");
    {
        QFile f(cale);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.seek(4 * 4096));
        f.write(QByteArray(4 * 4096, '\xA5'));
    }
    EXPECT_EQ(kindOf([&] { b.query("SELECT SUM(LENGTH(Nume)) FROM T"); }), DbError::Kind::Damaged);
    EXPECT_TRUE(b.damaged());
    inlocuieste(copie, cale, false);
    {
        Database a;
        a.open(cale);
        a.exec("INSERT INTO A (ID, Nume) VALUES (2, 'a')");
    }
    {
        Tranzactie t(b);
        b.exec("INSERT INTO A (ID, Nume) VALUES (3, 'b')");
        t.commit();
    }
    Database d;
    d.open(cale);
    EXPECT_EQ(d.scalar("SELECT group_concat(Nume, ',') FROM (SELECT Nume FROM A ORDER BY ID)").toString(),
              "intreg,a,b");
    EXPECT_EQ(d.scalar("PRAGMA integrity_check").toString(), "ok");
    EXPECT_FALSE(QFile::exists(MarcaDeteriorare(cale)));
}

// Something in the way of the damage mark (a folder at its path) is said
// once, and the file is looked at whole once, not at every write.
TEST(DatabaseIdentity, AMarkThatCannotBeRemovedIsSaidOnceAndCheckedOnce)
{
    test::TempFolder dir;
    const QString cale = dir.file("Kestrova105.mdb");
    bazaCuDate(cale);
    ASSERT_TRUE(QDir().mkdir(MarcaDeteriorare(cale)));
    Database db;
    db.open(cale);
    QStringList spuse;
    VerificareFisier v;
    v.anunt = [&](const QString& text) { spuse << text; };
    SeteazaVerificareFisier(db, v);
    // The whole-file look ends in the log's line of the mark not removed.
    int verificari = 0;
    for (int i = 0; i < 5; ++i) {
        test::JurnalPrins jurnal;
        db.exec("INSERT INTO A (ID, Nume) VALUES (?, 'x')", {100 + i});
        verificari += jurnal.linii().filter("nu poate fi sters").size();
    }
    EXPECT_EQ(verificari, 1);
    ASSERT_EQ(spuse.size(), 1);
    EXPECT_TRUE(spuse[0].contains(QDir::toNativeSeparators(MarcaDeteriorare(cale)))) << spuse[0].toStdString();
    EXPECT_TRUE(spuse[0].contains("dosar")) << spuse[0].toStdString();
    EXPECT_EQ(test::MotivNeromanesc(spuse[0]), QString());
    EXPECT_FALSE(db.damaged());
    SeteazaVerificareFisier(db, {});
}

// The same with the PC that met the damage a process of its own: put back
// in place, the file takes another PC's write and then this one's, neither
// lost, nothing of the damaged file written back.
TEST(DatabaseIdentity, TwoPCsAfterADamagedFileIsCopiedBackInPlace)
{
    test::TempFolder dir;
    const QString cale = dir.file("Kestrova105.mdb");
    const QString copie = dir.file("copie.mdb");
    bazaCuDate(cale);
    ASSERT_TRUE(QFile::copy(cale, copie));
    const pid_t pcB = fork();
    ASSERT_GE(pcB, 0);
    if (pcB == 0) {
        int rezultat = 2;
        try {
            Database b;
            b.open(cale);
            b.exec("UPDATE A SET Nume = 'b inainte' WHERE ID = 1");
            QFile f(cale);
            f.open(QIODevice::ReadWrite);
            f.seek(4 * 4096);
            f.write(QByteArray(4 * 4096, '\xA5'));
            f.close();
            try {
                b.query("SELECT SUM(LENGTH(Nume)) FROM T");
            } catch (const DbError&) {
            }
            QFile(dir.file("gata")).open(QIODevice::WriteOnly);
            for (int i = 0; i < 6000 && !QFile::exists(dir.file("scrie")); ++i)
                usleep(10000);
            Tranzactie t(b);
            b.exec("INSERT INTO A (ID, Nume) VALUES (3, 'b')");
            t.commit();
            rezultat = 0;
        } catch (const DbError& e) {
            std::cerr << "PC B: " << e.description().toStdString() << std::endl;
            rezultat = 1;
        }
        _exit(rezultat);
    }
    for (int i = 0; i < 6000 && !QFile::exists(dir.file("gata")); ++i)
        usleep(10000);
    ASSERT_TRUE(QFile::exists(MarcaDeteriorare(cale)));
    inlocuieste(copie, cale, false);
    {
        Database a;
        a.open(cale);
        a.exec("INSERT INTO A (ID, Nume) VALUES (2, 'a')");
    }
    QFile(dir.file("scrie")).open(QIODevice::WriteOnly);
    int stare = 0;
    waitpid(pcB, &stare, 0);
    ASSERT_TRUE(WIFEXITED(stare));
    EXPECT_EQ(WEXITSTATUS(stare), 0);
    Database d;
    d.open(cale);
    EXPECT_EQ(d.scalar("SELECT group_concat(Nume, ',') FROM (SELECT Nume FROM A ORDER BY ID)").toString(),
              "intreg,a,b");
    EXPECT_EQ(d.scalar("PRAGMA integrity_check").toString(), "ok");
}

// What a connection read still holds while its count of other connections'
// commits stands: its own commits leave the count as it is; another
// connection's commit changes it, and so does a copy of the same register
// put at the path, moved over it or written over it in place (the
// connection opened anew counts from its own start, and a count read
// before never stands for the file after).
TEST(DatabaseIdentity, TheCountOfOtherCommitsStandsForTheFileReadOnly)
{
    test::TempFolder dir;
    const QString cale = dir.file("Kestrova105.mdb");
    const QString copie = dir.file("copie.mdb");
    bazaCuDate(cale);
    Database a;
    a.open(cale);
    VerificareFisier v;
    v.identitate = DaIdentitate(a, TipFisier::Registru);
    SeteazaVerificareFisier(a, v);
    ASSERT_TRUE(QFile::copy(cale, copie));

    const qint64 inceput = versiuneDate(a);
    a.exec("UPDATE A SET Nume = 'aici' WHERE ID = 1");
    EXPECT_EQ(versiuneDate(a), inceput);
    {
        Database b;
        b.open(cale);
        b.exec("UPDATE A SET Nume = 'alt PC' WHERE ID = 1");
    }
    const qint64 dupaAltPc = versiuneDate(a);
    EXPECT_NE(dupaAltPc, inceput);
    EXPECT_EQ(versiuneDate(a), dupaAltPc);

    for (const bool mutat : {true, false}) {
        SCOPED_TRACE(mutat ? "moved over it" : "written over it in place");
        const qint64 inainte = versiuneDate(a);
        inlocuieste(copie, cale, mutat);
        EXPECT_NE(versiuneDate(a), inainte);
        EXPECT_EQ(a.scalar("SELECT Nume FROM A WHERE ID = 1").toString(), "intreg");
    }
    SeteazaVerificareFisier(a, {});
}

// Keys go into "IN (...)" lists a few hundred at a time, each group after
// the values bound before it, every key once and in order.
TEST(CheiInGrupuri, EveryKeyOnceInGroupsWithinTheStatementsLimit)
{
    for (const int n : {0, 1, 499, 500, 501, 1001}) {
        SCOPED_TRACE(n);
        QList<qint64> chei;
        for (int i = 0; i < n; ++i)
            chei << 1000 + i;
        QList<qint64> vazute;
        int grupuri = 0;
        CheiInGrupuri(
            chei,
            [&](const QString& semne, const Params& p) {
                ++grupuri;
                ASSERT_GE(p.size(), 2);
                EXPECT_EQ(p.first().value(), QVariant(qint64(7)));
                EXPECT_LE(p.size() - 1, 500);
                EXPECT_EQ(semne.split(u',').size(), p.size() - 1);
                EXPECT_EQ(QString(semne).remove(u'?').remove(u','), QString());
                for (qsizetype i = 1; i < p.size(); ++i)
                    vazute << p[i].value().toLongLong();
            },
            {Param(qint64(7))});
        EXPECT_EQ(vazute, chei);
        EXPECT_EQ(grupuri, (n + 499) / 500);
    }
}
