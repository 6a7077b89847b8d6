// The heating statements window opened on every kind of heating file: a
// sound one, one that can only be read (its mode or an administrator's lock,
// a folder that can only be read, a read-only disk), one damaged in its
// header or in a page, another program's database, an empty one, a folder in
// its place and none at all. What can be read is shown whole; what cannot be
// done is refused naming the file; a file the window does not open is told
// and left byte for byte as it was.

#include "heating/bazaincalzire.h"
#include "heating/fisierincalzire.h"
#include "heating/frmgrid.h"
#include "platform/grid/grid.h"
#include "support/discdetest.h"
#include "support/incalzire.h"
#include "support/textromana.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <functional>
#include <iostream>
#include <map>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace kestrova;

namespace {

// The file's bytes, as a fingerprint; empty when it cannot be read.
QByteArray Amprenta(const QString& cale)
{
    QFile f(cale);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// Every cell of the grid, row by row.
QStringList Celule(Grid& g)
{
    QStringList c;
    for (int r = 0; r < g.Rows(); ++r)
        for (int k = 0; k < g.Cols(); ++k)
            c << g.Cell(r, k).Text();
    return c;
}

// Overwrites `n` bytes of the file from `pozitie`.
void Strica(const QString& cale, qint64 pozitie, qint64 n)
{
    QFile f(cale);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(f.seek(pozitie));
    ASSERT_EQ(f.write(QByteArray(n, '\xA5')), n);
}

// A count read from the file at `cale`.
int Numar(const QString& cale, const QString& sql)
{
    Database d;
    d.open(cale);
    return d.scalar(sql).toInt();
}

// The file as a program killed in WAL mode leaves it: `sql` run on it, its
// commits still in the "-wal" beside it.
void InWal(const QString& cale, const QString& sql)
{
    const pid_t p = fork();
    ASSERT_GE(p, 0);
    if (p == 0) {
        sqlite3* h = nullptr;
        sqlite3_open(QFile::encodeName(cale).constData(), &h);
        const int rc = sqlite3_exec(h, (QStringLiteral("PRAGMA journal_mode = WAL; ") + sql).toUtf8().constData(),
                                    nullptr, nullptr, nullptr);
        _exit(rc == SQLITE_OK ? 0 : 1);
    }
    int stare = 0;
    waitpid(p, &stare, 0);
    ASSERT_EQ(WEXITSTATUS(stare), 0);
    ASSERT_TRUE(QFile::exists(cale + QStringLiteral("-wal")));
}

// The modes shown in each case: wood, individual gas, collective gas (of
// one code) and the statistical report; the first three archive.
constexpr int kModuri[] = {3, 6, 13, 4};

class FisierIncalzireTest : public test::FixtureIncalzire {
protected:
    // The window of a mode over the heating file of CaleBD, its statement
    // laid out (mode 13: the code "A%1" chosen).
    std::unique_ptr<frmGrid> Fereastra(int mod)
    {
        auto f = std::make_unique<frmGrid>(mod);
        if (!f->Deschide())
            return nullptr;
        if (mod == 13) {
            f->cboCodAbonat->setEditText(QStringLiteral("A%1"));
            f->cboCodAbonat_Click();
        }
        return f;
    }
    // Standard data in a file of its own folder under `dir`, with CaleBD
    // pointing there; `inc` closed.
    QString FisierIn(const QString& nume)
    {
        Standard();
        primarie(QStringLiteral("Vrancea"), QStringLiteral("Valea Mare"), QStringLiteral("Ion Popescu"));
        inc.close();
        const QString folder = dir.file(nume);
        EXPECT_TRUE(QDir().mkpath(folder));
        EXPECT_TRUE(QFile::copy(incalzire::CaleFisier(dir.path()), incalzire::CaleFisier(folder)));
        setariInMemorie().CaleBD = folder;
        return incalzire::CaleFisier(folder);
    }
};

// A file that can be read but not written shows every statement as the
// same file writable does; "Arhivare" is refused, before anything is asked,
// with the reason naming the file or its folder; the file is left byte for
// byte as it was, with no journal beside it. As root, whom the permission
// bits do not stop, the file and folder are locked as an administrator locks
// them (immutable); the read-only disk needs a mount.
TEST_F(FisierIncalzireTest, AFileThatCanOnlyBeReadIsShownWholeAndItsArchivingRefusedNamingIt)
{
    const QString cale = FisierIn(QStringLiteral("scris"));
    std::map<int, QStringList> scrise;
    std::map<int, int> cereri;
    for (int mod : kModuri) {
        const auto f = Fereastra(mod);
        ASSERT_TRUE(f);
        scrise[mod] = Celule(*f->grid);
        cereri[mod] = f->NrCereri;
    }
    ASSERT_EQ(cereri[3], 5);
    ASSERT_EQ(cereri[6], 3);
    ASSERT_EQ(cereri[13], 2);

    test::DiscDeTest disc(dir.file(QStringLiteral("disc")));
    const struct {
        const char* nume;
        bool folder;   // the folder read-only, not the file
        bool disc;     // on the read-only disk
    } cazuri[] = {{"file", false, false}, {"folder", true, false}, {"read-only disk", false, true}};
    for (const auto& c : cazuri) {
        SCOPED_TRACE(c.nume);
        QString folder = dir.file(QString::fromLatin1(c.nume).replace(u' ', u'_'));
        if (c.disc) {
            if (!disc.ok()) {
                std::cout << "[ SKIPPED  ] read-only disk: " << disc.motiv().toStdString() << "\n";
                continue;
            }
            folder = disc.cale();
        }
        ASSERT_TRUE(QDir().mkpath(folder));
        const QString copie = incalzire::CaleFisier(folder);
        ASSERT_TRUE(QFile::copy(cale, copie));
        std::optional<test::DoarCitire> blocat;
        if (c.disc)
            ASSERT_TRUE(disc.DoarCitire(true));
        else
            blocat.emplace(c.folder ? folder : copie, c.folder);
        if (blocat && !blocat->ok()) {
            std::cout << "[ SKIPPED  ] " << c.nume << ": it cannot be made read-only here\n";
            continue;
        }
        const QByteArray inainte = Amprenta(copie);
        setariInMemorie().CaleBD = folder;
        const QString motiv = c.folder || c.disc
                                  ? QStringLiteral("dosarul %1 este doar pentru citire").arg(QDir::toNativeSeparators(folder))
                                  : QStringLiteral("fisierul %1 este doar pentru citire").arg(QDir::toNativeSeparators(copie));
        for (int mod : kModuri) {
            SCOPED_TRACE(mod);
            sui->clear();
            const auto f = Fereastra(mod);
            ASSERT_TRUE(f) << sui->messages().join("\n").toStdString();
            EXPECT_EQ(sui->messages(), QStringList()) << "opened without a word";
            EXPECT_EQ(f->NrCereri, cereri[mod]);
            EXPECT_EQ(Celule(*f->grid), scrise[mod]);
            if (f->cmdSave->isHidden())
                continue;
            f->cmdSave->click();
            ASSERT_EQ(sui->messages().size(), 1) << "no question, no name asked";
            EXPECT_TRUE(sui->messages()[0].startsWith(QStringLiteral("Nu se poate face arhivarea: ") + motiv))
                << sui->messages()[0].toStdString();
            EXPECT_EQ(test::MotivNeromanesc(sui->messages()[0]), QString());
        }
        EXPECT_EQ(Amprenta(copie), inainte);
        EXPECT_FALSE(QFile::exists(copie + QStringLiteral("-journal")));
        if (c.disc)
            disc.DoarCitire(false);
    }
}

// A file the window does not open is told once, naming it (or its folder),
// with what was found, that nothing was changed and what to do, in the
// clerk's words; the window stays closed and the file keeps every byte.
TEST_F(FisierIncalzireTest, AFileTheWindowCannotUseIsToldNamedAndLeftAsItWas)
{
    const QString cale = FisierIn(QStringLiteral("date"));
    const QString folder = QFileInfo(cale).absolutePath();
    const QString nuSchimbat = QStringLiteral("Nu s-a schimbat nimic in fisier");
    // A page of a table in the middle of the file.
    qint64 pagina = 0, marime = 0;
    {
        Database db;
        db.open(cale, Database::OpenMode::ReadOnly);
        pagina = db.scalar(QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = 'Cereri'")).toLongLong();
        marime = db.scalar(QStringLiteral("PRAGMA page_size")).toLongLong();
    }
    ASSERT_GT(pagina, 1);
    const QString original = dir.file(QStringLiteral("original.db"));
    ASSERT_TRUE(QFile::copy(cale, original));
    const struct {
        const char* nume;
        std::function<void()> fa;
        QStringList spune; // what the message holds, besides the file's name
    } cazuri[] = {
        {"damaged header", [&] { Strica(cale, 0, 100); },
         {QStringLiteral("Fisierul nu este o baza de date a programului."), nuSchimbat,
          QStringLiteral("Chemati persoana care se ocupa de calculatoare")}},
        {"damaged page", [&] { Strica(cale, (pagina - 1) * marime, 64); },
         {QStringLiteral("Baza de date este deteriorata."), nuSchimbat,
          QStringLiteral("Chemati persoana care se ocupa de calculatoare")}},
        {"another program's database",
         [&] {
             QFile::remove(cale);
             QFile::copy(BD().file(), cale);
         },
         {QStringLiteral("nu este o baza de date a ajutoarelor de incalzire: nu are tabela Sesiuni."), nuSchimbat}},
        {"a folder in its place",
         [&] {
             QFile::remove(cale);
             QDir().mkpath(cale);
         },
         {QStringLiteral("este un dosar, nu un fisier.")}},
        {"missing", [&] { QFile::remove(cale); },
         {QStringLiteral("Nu exista baza de date a ajutoarelor de incalzire \"Incalzire.db\" in folderul ")}},
        {"unreadable",
         [&] {
             if (::geteuid() != 0)
                 QFile::setPermissions(cale, QFileDevice::WriteOwner);
         },
         {QStringLiteral("nu poate fi citita (verificati drepturile de acces).")}},
    };
    for (const auto& c : cazuri) {
        SCOPED_TRACE(c.nume);
        if (std::string(c.nume) == "unreadable" && ::geteuid() == 0) {
            std::cout << "[ SKIPPED  ] unreadable: root reads every file\n";
            continue;
        }
        c.fa();
        const QByteArray inainte = Amprenta(cale);
        const bool era = QFileInfo::exists(cale);
        for (int mod : {3, 16}) {
            sui->clear();
            frmGrid f(mod);
            EXPECT_FALSE(f.Deschide());
            ASSERT_EQ(sui->messages().size(), 1) << sui->messages().join("\n").toStdString();
            const QString mesaj = sui->messages()[0];
            EXPECT_TRUE(mesaj.contains(QDir::toNativeSeparators(std::string(c.nume) == "missing" ? folder : cale)))
                << mesaj.toStdString();
            for (const QString& s : c.spune)
                EXPECT_EQ(mesaj.count(s), 1) << mesaj.toStdString();
            EXPECT_EQ(mesaj.count(QStringLiteral("baza de date a programului")),
                      qsizetype(std::string(c.nume) == "damaged header" ? 1 : 0))
                << "the reason once";
            EXPECT_EQ(test::MotivNeromanesc(mesaj), QString()) << mesaj.toStdString();
        }
        EXPECT_EQ(QFileInfo::exists(cale), era) << "nothing made in its place";
        EXPECT_EQ(Amprenta(cale), inainte);
        EXPECT_FALSE(QFile::exists(cale + QStringLiteral("-journal")));
        // The sound file back for the next case.
        QFile::setPermissions(cale, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        QDir(cale).removeRecursively();
        QFile::remove(cale);
        ASSERT_TRUE(QFile::copy(original, cale));
    }
}

// A heating file that lacks one of its tables, or columns of one (another
// layout), is not completed with empty ones (a statement would show 0 where
// its rows were): the window says so once, naming the file and what it
// lacks, and opens nothing; the file keeps every byte, also when a program
// left it in another journal mode with its "-wal" beside it (the "-wal"
// too). Whole again, in that journal mode, it opens and is written.
TEST_F(FisierIncalzireTest, AFileLackingATableOrColumnIsToldAndNeverCompleted)
{
    const QString cale = FisierIn(QStringLiteral("lipsa"));
    const QString wal = cale + QStringLiteral("-wal");
    const QString original = dir.file(QStringLiteral("original.db"));
    ASSERT_TRUE(QFile::copy(cale, original));
    struct Caz {
        QStringList sql;
        QString spus;
    };
    std::vector<Caz> cazuri;
    for (const auto& t : incalzire::Tabele())
        if (!incalzire::TabelaEsentiala(t.nume))
            cazuri.push_back({{QStringLiteral("DROP TABLE ") + t.nume}, QStringLiteral("nu are tabela %1 (").arg(t.nume)});
    cazuri.push_back({{QStringLiteral("ALTER TABLE Cereri DROP COLUMN Lege416")},
                      QStringLiteral("nu are coloana Lege416 a tabelei Cereri")});
    cazuri.push_back({{QStringLiteral("ALTER TABLE CereriGaz DROP COLUMN CodAbonat"),
                       QStringLiteral("ALTER TABLE CereriGaz DROP COLUMN TipAbonatGaz")},
                      QStringLiteral("nu are coloanele CodAbonat, TipAbonatGaz ale tabelei CereriGaz")});
    const auto puneOriginalul = [&] {
        for (const QString& f : {cale, wal, cale + QStringLiteral("-shm")})
            QFile::remove(f);
        ASSERT_TRUE(QFile::copy(original, cale));
    };
    for (const Caz& c : cazuri) {
        for (const bool inWal : {false, true}) {
            SCOPED_TRACE(c.sql.join("; ").toStdString() + (inWal ? ", left in WAL mode" : ""));
            puneOriginalul();
            if (inWal) {
                InWal(cale, c.sql.join(QStringLiteral("; ")));
            } else {
                Database d;
                d.open(cale);
                for (const QString& sql : c.sql)
                    d.exec(sql);
            }
            const QByteArray inainte = Amprenta(cale), walInainte = Amprenta(wal);
            for (int mod : {3, 6}) {
                sui->clear();
                frmGrid f(mod);
                EXPECT_FALSE(f.Deschide());
                ASSERT_EQ(sui->messages().size(), 1) << sui->messages().join("\n").toStdString();
                const QString mesaj = sui->messages()[0];
                EXPECT_TRUE(mesaj.contains(QDir::toNativeSeparators(cale))) << mesaj.toStdString();
                EXPECT_TRUE(mesaj.contains(c.spus)) << mesaj.toStdString();
                EXPECT_EQ(mesaj.count(QStringLiteral("Nu s-a schimbat nimic in fisier")), 1) << mesaj.toStdString();
                EXPECT_EQ(test::MotivNeromanesc(mesaj), QString()) << mesaj.toStdString();
            }
            EXPECT_EQ(Amprenta(cale), inainte);
            EXPECT_EQ(Amprenta(wal), walInainte);
            EXPECT_EQ(QFile::exists(wal), inWal);
            EXPECT_FALSE(QFile::exists(cale + QStringLiteral("-journal")));
        }
    }

    // Whole, left in WAL mode: shown whole, and its archive written.
    puneOriginalul();
    InWal(cale, QStringLiteral("UPDATE Cereri SET Localitate = Localitate"));
    sui->clear();
    const auto f = Fereastra(3);
    ASSERT_TRUE(f) << sui->messages().join("\n").toStdString();
    EXPECT_EQ(f->NrCereri, 5);
    const int centralizatoare = Numar(cale, QStringLiteral("SELECT COUNT(*) FROM Centralizatoare"));
    sui->answer(Answer::Yes).text(QStringLiteral("Lemne ianuarie"));
    f->cmdSave_Click();
    EXPECT_EQ(Numar(cale, QStringLiteral("SELECT COUNT(*) FROM Centralizatoare")), centralizatoare + 1)
        << sui->messages().join("\n").toStdString();
}

// A file found damaged is refused with the reason said once, and marked
// for the other PCs that share it; replaced by its copy, as the message
// asks, it opens and is written again without a restart.
TEST_F(FisierIncalzireTest, ADamagedFileReplacedByItsCopyIsUsedAgainWithoutARestart)
{
    const QString cale = FisierIn(QStringLiteral("inlocuit"));
    const QString copie = dir.file(QStringLiteral("copie.db"));
    ASSERT_TRUE(QFile::copy(cale, copie));
    qint64 pagina = 0;
    {
        // A commit after the copy was made, then the damage.
        Database db;
        db.open(cale);
        db.exec(QStringLiteral("INSERT INTO Sesiuni (SesiuneID, AnActiv, Activ) VALUES (99, 1990, 0)"));
        pagina = db.scalar(QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = 'Cereri'")).toLongLong();
    }
    Strica(cale, (pagina - 1) * 4096, 64);
    const QByteArray inainte = Amprenta(cale);
    for (int i = 0; i < 2; ++i) {
        sui->clear();
        frmGrid f(3);
        EXPECT_FALSE(f.Deschide());
        ASSERT_EQ(sui->messages().size(), 1);
        const QString mesaj = sui->messages()[0];
        EXPECT_EQ(mesaj.count(QStringLiteral("Baza de date este deteriorata")), 1) << mesaj.toStdString();
        EXPECT_EQ(mesaj.count(QStringLiteral("Nu s-a schimbat nimic in fisier")), 1) << mesaj.toStdString();
        EXPECT_EQ(mesaj.count(QStringLiteral("nu s-a salvat nimic")), 0) << mesaj.toStdString();
    }
    EXPECT_EQ(Amprenta(cale), inainte);
    EXPECT_TRUE(QFile::exists(MarcaDeteriorare(cale)));

    ASSERT_TRUE(QFile::remove(cale));
    ASSERT_TRUE(QFile::copy(copie, cale));
    sui->clear();
    const auto f = Fereastra(3);
    ASSERT_TRUE(f) << sui->messages().join("\n").toStdString();
    EXPECT_EQ(sui->messages(), QStringList());
    const int centralizatoare = Numar(cale, QStringLiteral("SELECT COUNT(*) FROM Centralizatoare"));
    sui->answer(Answer::Yes).text(QStringLiteral("Lemne ianuarie"));
    f->cmdSave_Click();
    EXPECT_EQ(Numar(cale, QStringLiteral("SELECT COUNT(*) FROM Centralizatoare")), centralizatoare + 1)
        << sui->messages().join("\n").toStdString();
    EXPECT_FALSE(QFile::exists(MarcaDeteriorare(cale))) << "the void mark is removed";
}

// An empty file (no byte at all, or a database without a table) is not made
// a heating database without a word: the clerk is asked, naming the file and
// what was found. No leaves it as it was and opens nothing; Yes makes the new
// heating database and the window opens on it (with no season yet). A file
// or folder that cannot be written is told so, naming it, without a question.
TEST_F(FisierIncalzireTest, AnEmptyFileIsMadeAHeatingDatabaseOnlyWhenTheClerkSaysSo)
{
    inc.close();
    const QString cale = incalzire::CaleFisier(dir.path());
    const struct {
        const char* nume;
        const char* gasit;
        std::function<void()> fa;
    } cazuri[] = {
        {"no byte", "este gol (0 octeti)",
         [&] {
             QFile f(cale);
             ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
         }},
        {"no table", "nu are nici o tabela",
         [&] {
             QFile::remove(cale);
             Database db;
             db.open(cale, Database::OpenMode::Create);
             db.exec(QStringLiteral("PRAGMA user_version = 7"));
         }},
    };
    for (const auto& c : cazuri) {
        for (const char* raspuns : {"No", "Yes", "a read-only file", "a read-only folder"}) {
            SCOPED_TRACE(testing::Message() << c.nume << ", " << raspuns);
            c.fa();
            const QByteArray inainte = Amprenta(cale);
            const bool da = std::string(raspuns) != "No";
            const bool doarCitire = std::string(raspuns).starts_with("a read-only");
            const bool dosar = std::string(raspuns) == "a read-only folder";
            std::optional<test::DoarCitire> blocat;
            if (doarCitire) {
                blocat.emplace(dosar ? dir.path() : cale, dosar);
                if (!blocat->ok()) {
                    std::cout << "[ SKIPPED  ] the file cannot be made read-only here\n";
                    continue;
                }
            }
            sui->clear();
            sui->answer(da ? Answer::Yes : Answer::No);
            frmGrid f(3);
            const bool deschis = f.Deschide();
            ASSERT_GE(sui->shown().size(), 1);
            const auto& primul = sui->shown()[0];
            EXPECT_TRUE(primul.text.contains(QDir::toNativeSeparators(cale)));
            EXPECT_TRUE(primul.text.contains(QString::fromLatin1(c.gasit))) << primul.text.toStdString();
            EXPECT_EQ(test::MotivNeromanesc(primul.text), QString());
            if (doarCitire) {
                // A file that cannot be made a database is told so, unasked.
                EXPECT_FALSE(deschis);
                EXPECT_EQ(Amprenta(cale), inainte);
                ASSERT_EQ(sui->shown().size(), 1);
                EXPECT_NE(primul.buttons, MsgButtons::YesNo);
                EXPECT_TRUE(primul.text.contains(
                    QStringLiteral("Baza de date noua a ajutoarelor de incalzire nu poate fi facuta in el: %1 %2 "
                                   "este doar pentru citire")
                        .arg(dosar ? QStringLiteral("dosarul") : QStringLiteral("fisierul"),
                             QDir::toNativeSeparators(dosar ? dir.path() : cale))))
                    << primul.text.toStdString();
                EXPECT_TRUE(primul.text.endsWith(QStringLiteral("Nu s-a schimbat nimic in fisier.")));
                continue;
            }
            EXPECT_EQ(primul.buttons, MsgButtons::YesNo);
            EXPECT_EQ(primul.defaultButton, Answer::No);
            if (!da) {
                EXPECT_FALSE(deschis);
                EXPECT_EQ(Amprenta(cale), inainte);
                EXPECT_EQ(sui->messages().size(), 1);
            } else {
                EXPECT_TRUE(deschis);
                EXPECT_EQ(sui->messages().value(1), incalzire::MesajFaraSesiune());
                Database db;
                db.open(cale);
                for (const auto& t : incalzire::Tabele())
                    EXPECT_TRUE(db.tableExists(t.nume)) << t.nume.toStdString();
            }
            EXPECT_FALSE(QFile::exists(cale + QStringLiteral("-journal")));
        }
    }
}

} // namespace
