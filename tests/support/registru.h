/*
 * Gives each test a database file of its own: SetUp resets the globals, points the program's paths
 * at a temporary folder and opens a new database there, and TearDown lets it go before resetting
 * the globals again. The static helpers write rows straight through BD(), so they work only
 * between those two steps. Rows are tied by shared keys: an application's id is also its family's
 * id and, unless a holder is given, the holder's, which lets dosar() build a whole application
 * from one number.
 */
#pragma once
// A small register for the main window's tests: a new seeded database in a
// temporary program folder, opened as BD(), and helpers that add families,
// persons, applications, inquiries, decisions and certificates.

#include "core/bd/bazanoua.h"
#include "core/globals.h"
#include "platform/db/database.h"
#include "support/testsupport.h"

#include <QDate>
#include <QFile>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

namespace kestrova::test {

// Input for cerere(). The state and the type start with values, 2 and 1, so a test that wants them
// empty has to assign std::nullopt.
struct Cerere {
    qint64 id = 0;
    // Left empty, the id is stored as the number, so an application without a number cannot be
    // made this way.
    std::optional<qint64> nr;
    std::optional<int> stare = 2;
    std::optional<int> tip = 1;
    // The holder; 0 means the application's own id.
    qint64 titular = 0;
    QDate data;
    std::optional<double> venit;
    std::optional<double> cuantum;
    std::optional<int> membri;
    std::optional<int> copii;
    // A null string is stored as NULL, an empty one that is not null as empty text.
    QString nr2;
};

class Registru : public ::testing::Test {
protected:
    TempFolder dir;
    ScopedUi sui;
    // Declared after dir and so destroyed before it: the database is let go while its folder still
    // exists.
    std::unique_ptr<ScopedBD> bd;

    void SetUp() override
    {
        ResetGlobals();
        InitLuni();
        CaleAplicatie = dir.path();
        setariInMemorie().CaleBD = dir.path();
        bd = std::make_unique<ScopedBD>(CreeazaBazaNoua(dir.path(), dataDir()));
    }
    void TearDown() override
    {
        bd.reset();
        ResetGlobals();
    }

    // The register found damaged, as a read meets a damaged page: a table
    // of its own whose first page is overwritten, read once. The other
    // tables read as before; from then on nothing is written to the file.
    static void StricaRegistrul()
    {
        BD().exec(QStringLiteral("CREATE TABLE Stricata (ID INTEGER PRIMARY KEY, Text TEXT)"));
        {
            // One transaction for all the rows. They hold 200 x 200 = 40,000 characters, so with
            // pages of 4096 bytes the table spreads over many pages and its first page only leads
            // to the others; losing it loses the whole table.
            Tranzactie t(BD());
            for (int i = 1; i <= 200; ++i)
                BD().exec(QStringLiteral("INSERT INTO Stricata (ID, Text) VALUES (?, ?)"), {i, QString(200, u'x')});
            t.commit();
        }
        // Page number and page size must be asked for now, while the database is still open and
        // readable.
        const qint64 pagina =
            BD().scalar(QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = 'Stricata'")).toLongLong();
        const qint64 marime = BD().scalar(QStringLiteral("PRAGMA page_size")).toLongLong();
        const QString cale = BD().file();
        // Closed before the file is changed, so that the next read takes the page from the disk
        // and not from this connection's cache.
        BD().close();
        {
            QFile f(cale);
            ASSERT_TRUE(f.open(QIODevice::ReadWrite));
            // SQLite counts pages from 1: page 5 with pages of 4096 bytes begins at byte 16384. A
            // failed ASSERT leaves only this function; the calling test goes on.
            ASSERT_TRUE(f.seek((pagina - 1) * marime));
            // The page's header is at its start, and 0xA5 is none of SQLite's page types. The
            // block's end closes the file, which writes the bytes out before the database opens
            // again.
            f.write(QByteArray(64, '\xA5'));
        }
        BD().open(cale);
        // The sum needs the text of every row, so the read has to go through the damaged page.
        EXPECT_THROW(BD().query(QStringLiteral("SELECT SUM(LENGTH(Text)) FROM Stricata")), DbError);
        ASSERT_TRUE(BD().damaged());
    }

    static void primarie(const QString& denumire)
    {
        BD().exec(QStringLiteral("INSERT INTO DatePrimarie (Denumire) VALUES (?)"), {denumire});
    }
    static void persoana(qint64 id, const QString& nume, const QString& prenume, const QString& cnp = {})
    {
        BD().exec(QStringLiteral("INSERT INTO Membrii (MembruID, Nume, Prenume, CNP) VALUES (?, ?, ?, ?)"),
                  {id, nume, prenume, cnp.isEmpty() ? Param() : Param(cnp)});
    }
    static void familie(qint64 id, const QString& localitate = QStringLiteral("Loc"), const QString& strada = {},
                        const QString& nr = {}, const QString& sc = {}, const QString& ap = {},
                        const QString& nrDosar2 = {})
    {
        // Tests for null, not for empty: an argument left out becomes NULL, while an empty literal
        // is stored as empty text.
        const auto opt = [](const QString& s) { return s.isNull() ? Param() : Param(s); };
        BD().exec(QStringLiteral("INSERT INTO Familii (FamilieID, Localitate, Strada, Nr, Sc, Ap, NrDosar2) "
                                 "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                  {id, opt(localitate), opt(strada), opt(nr), opt(sc), opt(ap), opt(nrDosar2)});
    }
    // The id fills both CerereID and FamilieID, so the family belonging to it is the one added by
    // familie() with the same id.
    static void cerere(const Cerere& c)
    {
        BD().exec(QStringLiteral("INSERT INTO Cereri (CerereID, FamilieID, NrCerere, NrCerere2, Stare, TipCerere, "
                                 "MembruID1, DataCerere, VenitTotal, Cuantum, NrMembrii, NrCopii) "
                                 "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                  {c.id, c.id, c.nr ? Param(*c.nr) : Param(c.id), c.nr2.isNull() ? Param() : Param(c.nr2), c.stare,
                   c.tip, c.titular ? c.titular : c.id, c.data, c.venit, c.cuantum, c.membri, c.copii});
    }
    // A whole application: family, holder and application with one key.
    static void dosar(qint64 id, const QString& nume, const QString& prenume, const QString& cnp, int stare = 2,
                      std::optional<qint64> nr = std::nullopt, int tip = 1)
    {
        familie(id);
        persoana(id, nume, prenume, cnp);
        Cerere c;
        c.id = id;
        c.nr = nr;
        c.stare = stare;
        c.tip = tip;
        cerere(c);
    }
    static void ancheta(qint64 id, qint64 cerere, const QDate& data, const QString& membri = {}, const QString& motiv = {})
    {
        BD().exec(QStringLiteral("INSERT INTO Anchete (AnchetaID, CerereID, DataAncheta, NrMembrii, Motiv) VALUES (?, ?, ?, ?, ?)"),
                  {id, cerere, data, membri, motiv});
    }
    // Month and year are taken from the date: 15 March 2024 is stored with Luna 3 and An 2024. An
    // invalid date gives 0 for both.
    static void dispozitie(qint64 id, qint64 cerere, qint64 nr, const QDate& data, std::optional<int> actiune,
                           std::optional<double> cuantum = std::nullopt)
    {
        BD().exec(QStringLiteral("INSERT INTO Dispozitii (DispozitieID, CerereID, NrDisp, DataDisp, Actiune, Cuantum, Luna, An) "
                                 "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                  {id, cerere, nr, data, actiune, cuantum, data.month(), data.year()});
    }
    // Application 1 of a family of twelve with long names, the holder, a
    // partner and ten children turning 18 from 2028 on: the tallest the
    // application editor and its household windows get.
    static void familieDeDoisprezece()
    {
        primarie(QStringLiteral("Primaria Sfantu Gheorghe"));
        dosar(1, QStringLiteral("Constantinescu-Dumitrescu"), QStringLiteral("Ana-Maria Alexandra"),
              QStringLiteral("2880520270034"));
        // dosar() leaves both counts empty, so they are set here: holder, partner and ten children
        // make 12.
        BD().exec(QStringLiteral("UPDATE Cereri SET NrMembrii = 12, NrCopii = 10 WHERE CerereID = 1"));
        BD().exec(QStringLiteral("INSERT INTO CereriMembrii (CerereID, MembruID, RudenieID, OcupatieID) VALUES (1, 1, 1, 7)"));
        persoana(2, QStringLiteral("Constantinescu-Dumitrescu"), QStringLiteral("Gheorghe"), QStringLiteral("1850101270034"));
        BD().exec(QStringLiteral("INSERT INTO CereriMembrii (CerereID, MembruID, RudenieID, OcupatieID) VALUES (1, 2, 2, 1)"));
        // The children take the keys 10 to 19, clear of the adults' 1 and 2, and their dates run
        // from 1 January 2028 to 1 January 2037.
        for (int i = 0; i < 10; ++i) {
            persoana(10 + i, QStringLiteral("Constantinescu-Dumitrescu"), QStringLiteral("Copil %1").arg(i + 1),
                     QStringLiteral("5%10101270034").arg(10 + i));
            BD().exec(QStringLiteral("INSERT INTO CereriMembrii (CerereID, MembruID, RudenieID, Data18Ani, Motiv) "
                                     "VALUES (1, ?, 3, ?, 'implinirea varstei de 18 ani')"),
                      {10 + i, QDate(2028 + i, 1, 1)});
        }
    }
    static void adeverinta(qint64 id, qint64 cerere, qint64 membru, const QDate& expira, std::optional<int> curenta = 1)
    {
        BD().exec(QStringLiteral("INSERT INTO Adeverinte (AdevID, CerereID, MembruID, TipAdeverinta, DataExpAdev, AdvCurenta) "
                                 "VALUES (?, ?, ?, 3, ?, ?)"),
                  {id, cerere, membru, expira, curenta});
    }
};

} // namespace kestrova::test
