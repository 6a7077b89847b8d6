#include "bdtest.h"

#include "core/bd/createbd.h"

using namespace kestrova;
using namespace kestrova::test;

namespace {

// An older database opened as BD(), with CaleBD holding the list files.
struct BazaVeche : DosarBD {
    std::unique_ptr<ScopedBD> bd;
    void SetUp() override
    {
        DosarBD::SetUp();
        CreeazaGeneratieVeche(fisierBD());
        bd = std::make_unique<ScopedBD>(fisierBD());
    }
    void TearDown() override
    {
        bd.reset();
        DosarBD::TearDown();
    }
    qint64 numar(const char* sql, const Params& p = {}) { return BD().scalar(sql, p).toLongLong(); }
    // The step of the upgrade that makes the table or column.
    static int pasul(const char* tabela, const char* coloana = "")
    {
        for (const ObiectActualizare& o : ObiecteActualizare())
            if (o.tabela == QLatin1String(tabela) && o.coloana == QLatin1String(coloana))
                return o.pas;
        ADD_FAILURE() << tabela << "." << coloana << " is made by no step";
        return 0;
    }
    // The table without one column, its rows kept: the column dropped, or
    // (a key or indexed column) the table made again from its other columns.
    static void faraColoana(Database& d, const QString& tabela, const QString& coloana)
    {
        try {
            d.dropColumn(tabela, coloana);
            return;
        } catch (const DbError&) {
        }
        QStringList rest;
        for (const ColumnInfo& c : d.columns(tabela))
            if (c.name.compare(coloana, Qt::CaseInsensitive) != 0)
                rest << Database::quoteName(c.name);
        const QString t = Database::quoteName(tabela);
        d.exec(QStringLiteral("CREATE TABLE fara_coloana AS SELECT %1 FROM %2").arg(rest.join(", "), t));
        d.exec(QStringLiteral("DROP TABLE %1").arg(t));
        d.exec(QStringLiteral("ALTER TABLE fara_coloana RENAME TO %1").arg(t));
    }
    // A row in every table that has none: the clerk's data the file holds.
    static void unRandInFiecareTabela(Database& d)
    {
        d.exec("PRAGMA foreign_keys = OFF");
        for (const QString& t : d.tables())
            if (!d.first(QStringLiteral("SELECT 1 FROM %1").arg(Database::quoteName(t))))
                d.exec(QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(Database::quoteName(t)));
    }
    DescriereSchema schemaNoua()
    {
        TempFolder alt;
        Database nou;
        nou.open(CreeazaBazaNoua(alt.path(), dir.path()));
        return Descrie(nou);
    }
    // Everything a run could change: the schema text and every row.
    QStringList instantaneu()
    {
        QStringList out;
        for (const Row& r : BD().query("SELECT type, name, sql FROM sqlite_master ORDER BY name"))
            out << r.text("type") + r.text("name") + r.text("sql");
        for (const QString& t : BD().tables())
            for (const Row& r : BD().query(QStringLiteral("SELECT * FROM %1").arg(Database::quoteName(t)))) {
                QStringList v;
                for (int i = 0; i < r.size(); ++i)
                    v << r.value(i).toString();
                out << t + ":" + v.join('|');
            }
        out.sort();
        return out;
    }
};

} // namespace

TEST_F(BazaVeche, UpgradeReachesTheSchemaOfANewDatabase)
{
    ASSERT_FALSE(BD().columnExists("Cereri", "NrLucratori"));
    ASSERT_FALSE(BD().columnExists("CereriMembrii", "Scutit"));
    ASSERT_FALSE(BD().columnExists("Cereri", "Lege416"));
    ActualizareBD();
    const DescriereSchema actualizata = Descrie(BD());
    const std::string diferente = Diferente(actualizata, schemaNoua());
    EXPECT_TRUE(diferente.empty()) << diferente;
    // The description sees collations, checks, keys and relations.
    EXPECT_EQ(actualizata.coloane.at("cereri").at("a1solicita"), "TEXT NOCASE NOTEMPTY");
    EXPECT_EQ(actualizata.coloane.at("cereri").at("datastare"), "DATETEXT");
    // The columns only the Annex 7 list and the payment list read.
    for (const auto& [tabela, coloana, tip] : {std::tuple{"cereri", "datastart", "DATETEXT"},
                                               {"cereri", "datastop", "DATETEXT"},
                                               {"cereri", "nrlucratori", "INTEGER"},
                                               {"cererimembrii", "scutit", "INTEGER"},
                                               {"cereri", "lege416", "INTEGER"}})
        EXPECT_EQ(actualizata.coloane.at(tabela).at(coloana), tip) << tabela << "." << coloana;
    EXPECT_TRUE(actualizata.chei.count("listaacte.nract"));
    EXPECT_TRUE(actualizata.relatii.count("bifetext.cerereid->cereri.cerereid cascade/cascade"));
    EXPECT_EQ(actualizata.relatii.size(), 9u);
    for (const char* c : {"VenitPermanent", "VenitVanzari", "VenitAlte", "PlataNatura"})
        EXPECT_FALSE(BD().columnExists("Cereri", c)) << c;
    EXPECT_FALSE(BD().tableExists("Bife"));
    EXPECT_FALSE(BD().columnExists("DatePrimarie", "Tribunal"));
    // The lookup indexes of a new database are there too.
    const auto indexuri = [](Database& db) {
        QStringList v;
        for (const Row& r : db.query("SELECT tbl_name, sql FROM sqlite_master WHERE type = 'index' AND name LIKE 'IX!_%' "
                                     "ESCAPE '!' ORDER BY name"))
            v << r.text("tbl_name") + ": " + r.text("sql");
        return v;
    };
    TempFolder alt;
    Database nou;
    nou.open(CreeazaBazaNoua(alt.path(), dir.path()));
    EXPECT_EQ(indexuri(BD()), indexuri(nou));
    EXPECT_TRUE(indexuri(BD()).join('\n').contains("\"Dispozitii\" (\"CerereID\")")) << indexuri(BD()).join('\n').toStdString();
    // So are the triggers that count the writes to the certificates, and
    // in both every insert, change and delete counts.
    const auto declansatoare = [](Database& db) {
        QStringList v;
        for (const Row& r : db.query("SELECT tbl_name, sql FROM sqlite_master WHERE type = 'trigger' ORDER BY name"))
            v << r.text("tbl_name") + ": " + r.text("sql");
        return v;
    };
    EXPECT_EQ(declansatoare(BD()), declansatoare(nou));
    for (Database* db : {&BD(), &nou}) {
        db->exec("INSERT INTO Familii (FamilieID) VALUES (901)");
        db->exec("INSERT INTO Cereri (CerereID, FamilieID) VALUES (901, 901)");
        db->exec("INSERT INTO Membrii (MembruID) VALUES (901)");
        const qint64 inainte = db->scalar("SELECT Schimbari FROM StareAdeverinte").toLongLong();
        db->exec("INSERT INTO Adeverinte (AdevID, CerereID, MembruID) VALUES (901, 901, 901)");
        db->exec("UPDATE Adeverinte SET NrAdev = 'x' WHERE AdevID = 901");
        db->exec("DELETE FROM Adeverinte WHERE AdevID = 901");
        EXPECT_EQ(db->scalar("SELECT Schimbari FROM StareAdeverinte").toLongLong(), inainte + 3);
        EXPECT_EQ(db->scalar("SELECT COUNT(*) FROM StareAdeverinte").toLongLong(), 1);
    }
}

TEST_F(BazaVeche, SchemaStepsAloneNeedNoListFilesAndSeedNothing)
{
    for (const char* f : {"venituri.txt", "bife.txt", "acte.txt"})
        ASSERT_TRUE(QFile::remove(dir.file(f))) << f;
    BD().exec("INSERT INTO Cereri (CerereID, VenitPermanent, VenitAlte) VALUES (1, 100, 20.5)");
    BD().exec("INSERT INTO CereriMembrii (CerereID, MembruID, CodRudenie) VALUES (1, 1, 3)");
    const qint64 dateGen = numar("SELECT COUNT(*) FROM DateGen");
    ActualizareSchema();
    TempFolder alt;
    Database nou;
    nou.open(CreeazaBazaNoua(alt.path(), dataDir()));
    const std::string diferente = Diferente(Descrie(BD()), Descrie(nou));
    EXPECT_TRUE(diferente.empty()) << diferente;
    // The rows the schema steps move are moved; lists and seeds are not touched.
    EXPECT_EQ(BD().one("SELECT VenitTotal FROM Cereri").currency("VenitTotal"), Currency::parse(QStringLiteral("120.5")));
    EXPECT_EQ(numar("SELECT RudenieID FROM CereriMembrii"), 3);
    for (const char* t : {"ListaVenituri", "ListaBife", "ListaActe", "Barem"})
        EXPECT_EQ(numar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(t).toUtf8()), 0) << t;
    EXPECT_EQ(numar("SELECT COUNT(*) FROM DateGen"), dateGen);
    EXPECT_EQ(BD().scalar("SELECT Continut FROM DateGen WHERE Tip = 2 AND DataID = 3").toString(), "COPIL");
}

TEST_F(BazaVeche, ASecondRunChangesNothingAndSaysNothing)
{
    BD().exec("INSERT INTO Cereri (CerereID, VenitPermanent) VALUES (1, 100)");
    ActualizareBD();
    const QStringList dupaPrima = instantaneu();
    ecran().clear();
    ActualizareBD();
    EXPECT_EQ(instantaneu(), dupaPrima);
    EXPECT_TRUE(ecran().messages().isEmpty()) << ecran().messages().join("\n").toStdString();
    EXPECT_EQ(numar("SELECT COUNT(*) FROM Barem"), 48);
    EXPECT_EQ(numar("SELECT COUNT(*) FROM DateGen WHERE Denumire IN ('ISR', 'PRAGURI_VENIT')"), 2);
}

TEST_F(BazaVeche, FormerIncomeColumnsMoveIntoTheTotalOnce)
{
    struct Caz { int id; QVariant permanent; QVariant alte; QVariant vanzari; const char* total; };
    const Caz cazuri[] = {
        {1, 1000.5, 200.25, 999, "1200.75"}, // sales income is not added
        {2, QVariant(), 150, QVariant(), "150"}, // a missing amount counts as 0
        {3, 0.1, 0.2, QVariant(), "0.3"},
        {4, QVariant(), QVariant(), QVariant(), "0"},
    };
    for (const Caz& c : cazuri)
        BD().exec("INSERT INTO Cereri (CerereID, VenitPermanent, VenitAlte, VenitVanzari) VALUES (?, ?, ?, ?)",
                  {c.id, c.permanent, c.alte, c.vanzari});
    ActualizareBD();
    for (const Caz& c : cazuri)
        EXPECT_EQ(BD().one("SELECT VenitTotal FROM Cereri WHERE CerereID = ?", {c.id}).currency("VenitTotal"),
                  *Currency::parse(QString::fromLatin1(c.total)))
            << c.id;
    EXPECT_EQ(ecran().messages().count("4 cereri calculate"), 1);
    ecran().clear();
    ActualizareBD();
    EXPECT_FALSE(ecran().messages().contains("4 cereri calculate"));
}

TEST_F(BazaVeche, RenamedMemberColumnsKeepTheirValues)
{
    BD().exec("INSERT INTO CereriMembrii (CerereID, MembruID, CodRudenie, CodOcupatie) VALUES (1, 1, 3, 0), "
              "(1, 2, 1, 2)");
    ActualizareBD();
    const Rows r = BD().query("SELECT RudenieID, OcupatieID FROM CereriMembrii ORDER BY MembruID");
    ASSERT_EQ(r.size(), 2);
    EXPECT_EQ(r[0].integer("RudenieID"), 3);
    EXPECT_EQ(r[1].integer("RudenieID"), 1);
    EXPECT_EQ(r[1].integer("OcupatieID"), 2);
}

TEST_F(BazaVeche, OldGoodsTableKeepsItsRowsUnderTheNewName)
{
    for (int i = 1; i <= 85; ++i)
        BD().exec("INSERT INTO Bife (NrBifa, Denumire) VALUES (?, ?)", {i, QStringLiteral("bun %1").arg(i)});
    ActualizareBD();
    EXPECT_EQ(BD().one("SELECT Denumire FROM ListaBife WHERE NrBifa = 85").text("Denumire"), "bun 85")
        << "85 rows: no reload, the rows stay";
    for (const char* c : {"Tip", "Cod", "Valoare"})
        EXPECT_TRUE(BD().columnExists("ListaBife", c)) << c;
    EXPECT_TRUE(BD().isUnique("ListaBife", "NrBifa"));
}

TEST_F(BazaVeche, WithoutAnyGoodsTableAnEmptyOneIsCreatedAndLoaded)
{
    BD().exec("DROP TABLE Bife");
    ActualizareBD();
    EXPECT_EQ(numar("SELECT COUNT(*) FROM ListaBife"), 85);
    EXPECT_TRUE(ecran().messages().contains("In tabela ListaBife exista 0 randuri"));
}

// A table or column of the installed database missing: the upgrade names
// every one (tables, and columns under their table) before any step, and
// the file keeps every byte; what later versions added (a table such as
// Motive) is not asked for. Put back, the next start completes the upgrade.
TEST_F(BazaVeche, ATableOrColumnOfTheInstalledDatabaseMissingIsToldBeforeAnyStep)
{
    const struct {
        const char* nume;
        std::vector<const char*> sql;
        const char* spus;
    } cazuri[] = {
        {"a table", {"DROP TABLE Strazi"}, "fisierul nu are tabela Strazi a programului"},
        {"two tables", {"DROP TABLE Strazi", "DROP TABLE Anchete"}, "fisierul nu are tabelele Anchete, Strazi ale programului"},
        {"a column", {"ALTER TABLE Dispozitii DROP COLUMN Actiune"}, "tabela Dispozitii nu are coloana Actiune"},
        {"a table and columns",
         {"DROP TABLE StatePlata", "ALTER TABLE Membrii DROP COLUMN CNP", "ALTER TABLE Membrii DROP COLUMN NrBI"},
         "fisierul nu are tabela StatePlata a programului; tabela Membrii nu are coloanele CNP, NrBI"},
    };
    const QString original = dir.file("original.mdb");
    bd.reset();
    ASSERT_TRUE(QFile::copy(fisierBD(), original));
    const auto octeti = [](const QString& cale) {
        QFile f(cale);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    for (const auto& c : cazuri) {
        SCOPED_TRACE(c.nume);
        QFile::remove(fisierBD());
        ASSERT_TRUE(QFile::copy(original, fisierBD()));
        {
            Database d;
            d.open(fisierBD());
            for (const char* sql : c.sql)
                d.exec(sql);
        }
        const QByteArray inainte = octeti(fisierBD());
        bd = std::make_unique<ScopedBD>(fisierBD());
        try {
            ActualizareBD();
            ADD_FAILURE() << "upgraded";
        } catch (const DbError& e) {
            EXPECT_EQ(e.kind(), DbError::Kind::Schema);
            EXPECT_EQ(e.description(), QString::fromLatin1(c.spus));
        }
        EXPECT_FALSE(BD().inTransaction());
        bd.reset();
        EXPECT_EQ(octeti(fisierBD()), inainte) << "no step ran";
        EXPECT_FALSE(QFile::exists(fisierBD() + "-journal"));
    }

    // Put back (here the sound file): the upgrade runs whole.
    QFile::remove(fisierBD());
    ASSERT_TRUE(QFile::copy(original, fisierBD()));
    bd = std::make_unique<ScopedBD>(fisierBD());
    ActualizareBD();
    const std::string diferente = Diferente(Descrie(BD()), schemaNoua());
    EXPECT_TRUE(diferente.empty()) << diferente;
}

namespace {

// A database of the generation before the current-certificate flag: the
// certificates table exists without AdvCurenta and without its relations.
struct CuAdeverinte : BazaVeche {
    void SetUp() override
    {
        BazaVeche::SetUp();
        // The steps up to the one before the flag (27).
        AplicaPasiPanaLa(BD(), pasul("Adeverinte", "AdvCurenta") - 1);
        ASSERT_TRUE(BD().tableExists("Adeverinte"));
        ASSERT_FALSE(BD().columnExists("Adeverinte", "AdvCurenta"));
        BD().exec("INSERT INTO Cereri (CerereID) VALUES (1)");
        BD().exec("INSERT INTO Membrii (MembruID) VALUES (1), (2)");
    }
    void adev(int id, int membru, int tip, QVariant data, QVariant exp, QVariant depunere)
    {
        BD().exec("INSERT INTO Adeverinte (AdevID, CerereID, MembruID, TipAdeverinta, DataAdeverinta, DataExpAdev, "
                  "DataDepunerii) VALUES (?, 1, ?, ?, ?, ?, ?)",
                  {id, membru, tip, data, exp, depunere});
    }
    QList<qint64> curente()
    {
        QList<qint64> ids;
        for (const Row& r : BD().query("SELECT AdevID FROM Adeverinte WHERE AdvCurenta = 1 ORDER BY AdevID"))
            ids << r.integer("AdevID");
        return ids;
    }
};

} // namespace

TEST_F(CuAdeverinte, CertificatesWithoutDatesGoAndTheLatestOfEachKindBecomesCurrent)
{
    const QString zero = "1899-12-30";
    adev(1, 1, 1, "2014-01-10", "2014-07-10", "2014-01-12");
    adev(2, 1, 1, "2014-07-01", "2015-01-01", "2014-07-02"); // latest of kind 1
    adev(3, 1, 3, "2014-02-01", "2014-03-01", "2014-02-01"); // only one of kind 3
    adev(4, 1, 2, zero, zero, zero);                         // no certificate: deleted
    adev(5, 2, 1, zero, QVariant(), zero);                   // a Null date keeps the row
    adev(6, 2, 1, zero, "2014-05-01", zero);                 // a real date keeps the row
    // List 30 is seeded only later in the same start: the kinds come from the certificates.
    ASSERT_EQ(numar("SELECT COUNT(*) FROM DateGen WHERE Tip = 30"), 0);

    ActualizareBD();
    EXPECT_EQ(numar("SELECT COUNT(*) FROM Adeverinte WHERE AdevID = 4"), 0);
    EXPECT_EQ(numar("SELECT COUNT(*) FROM Adeverinte"), 5);
    EXPECT_EQ(curente(), (QList<qint64>{2, 3, 6}));
    EXPECT_TRUE(BD().foreignKeyExists("Adeverinte", "MembruID", "Membrii", "MembruID"));

    // Later starts do not fill the flag again.
    BD().exec("UPDATE Adeverinte SET AdvCurenta = NULL WHERE AdevID = 2");
    ActualizareBD();
    EXPECT_EQ(curente(), (QList<qint64>{3, 6}));

    // A later start, with the lookup indexes made, still deletes a new
    // dateless certificate and keeps the others.
    adev(7, 1, 2, zero, zero, zero);
    ActualizareBD();
    EXPECT_EQ(numar("SELECT COUNT(*) FROM Adeverinte WHERE AdevID = 7"), 0);
    EXPECT_EQ(numar("SELECT COUNT(*) FROM Adeverinte"), 5);
}

TEST_F(CuAdeverinte, CertificatesWithoutTheirApplicationStopTheRelation)
{
    adev(1, 1, 1, "2014-01-10", "2014-07-10", "2014-01-12");
    BD().exec("UPDATE Adeverinte SET CerereID = 77");
    EXPECT_THROW(ActualizareBD(), DbError);
    EXPECT_EQ(numar("SELECT COUNT(*) FROM Adeverinte"), 1) << "the rows are kept";
    EXPECT_FALSE(BD().foreignKeyExists("Adeverinte", "CerereID", "Cereri", "CerereID"));
}

TEST_F(BazaVeche, LookupSeedAddsMissingValuesAndFixesThreeTexts)
{
    BD().exec("INSERT INTO DateGen (Denumire, Tip, DataID, Continut, Ordine) VALUES ('TIPACT', 30, 1, 'Somaj', 1), "
              "('TIPACT', 30, 5, 'Pensii', 5), ('ISR', 0, 0, '600', 0)");
    BD().exec("UPDATE DateGen SET Continut = 'MAMA/TATA' WHERE Tip = 2 AND DataID = 1");
    CompleteazaDateGen();
    EXPECT_EQ(numar("SELECT COUNT(*) FROM DateGen WHERE Tip = 30"), 9);
    EXPECT_EQ(BD().one("SELECT Continut FROM DateGen WHERE Tip = 30 AND DataID = 1").text("Continut"), "Somaj")
        << "an existing value keeps the office's text";
    EXPECT_EQ(BD().one("SELECT Continut FROM DateGen WHERE Denumire = 'ISR'").text("Continut"), "600");
    EXPECT_EQ(BD().one("SELECT Continut FROM DateGen WHERE Denumire = 'PRAGURI_VENIT'").text("Continut"),
              "210.2|557.03");
    EXPECT_EQ(BD().one("SELECT Continut FROM DateGen WHERE Tip = 2 AND DataID = 1").text("Continut"), "MAMA/TATA");
    EXPECT_EQ(BD().one("SELECT Continut FROM DateGen WHERE Tip = 2 AND DataID = 2").text("Continut"), "PARTENER");
    const Row copil = BD().one("SELECT Continut, Ordine FROM DateGen WHERE Tip = 2 AND DataID = 3");
    EXPECT_EQ(copil.text("Continut"), "COPIL NATURAL");
    EXPECT_EQ(copil.integer("Ordine"), 6);
    EXPECT_EQ(BD().one("SELECT Continut FROM DateGen WHERE Tip = 26 AND DataID = 2").text("Continut"),
              "IMPREUNA CU ALTA PERSOANA SINGURA SAU FAMILIE");
    EXPECT_EQ(numar("SELECT COUNT(*) FROM DateGen WHERE Tip = 26 AND DataID = 3"), 0);
    EXPECT_EQ(numar("SELECT COUNT(*) FROM DateGen WHERE Tip = 1 AND DataID IN (7, 8) AND Ordine = 7"), 2);

    const qint64 randuri = numar("SELECT COUNT(*) FROM DateGen");
    CompleteazaDateGen();
    EXPECT_EQ(numar("SELECT COUNT(*) FROM DateGen"), randuri);
}

TEST_F(BazaVeche, TextFixesSkipMissingOrNullRows)
{
    BD().exec("DELETE FROM DateGen WHERE Tip = 2 AND DataID = 2");
    BD().exec("DELETE FROM DateGen WHERE Tip = 26");
    BD().exec("UPDATE DateGen SET Continut = NULL WHERE Tip = 2 AND DataID = 3");
    EXPECT_NO_THROW(CompleteazaDateGen());
    EXPECT_EQ(numar("SELECT COUNT(*) FROM DateGen WHERE Tip = 2 AND DataID = 2"), 0);
    EXPECT_TRUE(BD().one("SELECT Continut FROM DateGen WHERE Tip = 2 AND DataID = 3").isNull("Continut"));
    EXPECT_EQ(numar("SELECT COUNT(*) FROM DateGen WHERE Tip = 2 AND DataID BETWEEN 6 AND 10"), 5);
}

TEST_F(BazaVeche, ScaleSeedAddsTheThreeScalesAndClosesTheOlderOnes)
{
    ActualizareBD(); // adds the validity columns
    BD().exec("DELETE FROM Barem");
    CompleteazaBarem();
    EXPECT_EQ(numar("SELECT COUNT(*) FROM Barem"), 48);

    // The office's changes: an amount of the current scale, a closing date of the 2013 scale.
    BD().exec("UPDATE Barem SET Barem = 0.17 WHERE DataInceput = '2014-11-01' AND Tip = 1 AND NrPers = 1 AND Suma = 0.4");
    BD().exec("UPDATE Barem SET DataStop = '2014-12-31' WHERE DataInceput = '2013-07-01'");
    CompleteazaBarem();
    EXPECT_EQ(numar("SELECT COUNT(*) FROM Barem"), 48);
    EXPECT_EQ(BD().one("SELECT Barem FROM Barem WHERE DataInceput = '2014-11-01' AND Tip = 1 AND NrPers = 1 AND "
                       "Suma = ?",
                       {*Currency::parse(u"0.4")})
                  .currency("Barem"),
              *Currency::parse(u"0.17"));
    EXPECT_EQ(numar("SELECT COUNT(*) FROM Barem WHERE DataInceput = '2013-07-01' AND DataStop = '2014-10-31'"), 16);
    EXPECT_EQ(numar("SELECT COUNT(*) FROM Barem WHERE DataInceput = '2012-01-01' AND DataStop = '2013-06-30'"), 16);
    EXPECT_EQ(numar("SELECT COUNT(*) FROM Barem WHERE DataInceput = '2014-11-01' AND DataStop IS NULL"), 16);

    // For any date from 2012 on, exactly one row applies per family kind,
    // number of children and income class of the scale in force.
    struct Zi { QDate data; const char* clase[2]; };
    const Zi zile[] = {
        {QDate(2012, 1, 1), {"0.4", "0.74"}},  {QDate(2013, 6, 30), {"0.4", "0.74"}},
        {QDate(2013, 7, 1), {"0.4", "1.06"}},  {QDate(2014, 10, 31), {"0.4", "1.06"}},
        {QDate(2014, 11, 1), {"0.4", "1.06"}}, {QDate(2030, 5, 5), {"0.4", "1.06"}},
    };
    for (const Zi& z : zile)
        for (int tip : {1, 2})
            for (int nr = 1; nr <= 4; ++nr)
                for (const char* clasa : z.clase)
                    EXPECT_EQ(numar("SELECT COUNT(*) FROM Barem WHERE Tip = ? AND NrPers = ? AND Suma = ? AND "
                                    "DataInceput <= ? AND (DataStop >= ? OR DataStop IS NULL)",
                                    {tip, nr, *Currency::parse(QString::fromLatin1(clasa)), z.data, z.data}),
                              1)
                        << z.data.toString(Qt::ISODate).toStdString() << " tip " << tip << " nr " << nr << " " << clasa;
    // The worked example of the calculation: 0.164 x 525.5 is exactly 86.182.
    const Currency barem = BD().one("SELECT Barem FROM Barem WHERE DataInceput = '2014-11-01' AND Tip = 1 AND "
                                    "NrPers = 1 AND Suma = 1.06")
                               .currency("Barem");
    EXPECT_EQ(barem, *Currency::parse(u"0.15"));
    const Currency unu = BD().one("SELECT Barem FROM Barem WHERE DataInceput = '2014-11-01' AND Tip = 2 AND "
                                  "NrPers = 4 AND Suma = 0.4")
                             .currency("Barem");
    EXPECT_EQ(unu * *Currency::parse(u"525.5"), *Currency::parse(u"449.828"));
}

// Rows of the scales that another program deleted come back at the next
// seed, each once and with its own values; the rows still there are left as
// they are, whatever their other columns hold.
TEST_F(BazaVeche, ScaleSeedAddsBackOnlyTheRowsMissing)
{
    ActualizareBD();
    BD().exec("DELETE FROM Barem");
    CompleteazaBarem();
    BD().exec("UPDATE Barem SET Descriere = 'SCHIMBAT' WHERE DataInceput = '2013-07-01' AND Tip = 2");
    struct Caz { const char* sters; qint64 ramase; };
    const Caz cazuri[] = {
        {"DataInceput = '2014-11-01' AND Tip = 2 AND NrPers = 3 AND Suma = 1.06", 47},
        {"DataInceput = '2012-01-01' AND Suma = 0.74", 40},
        {"DataInceput = '2014-11-01' AND Tip = 1", 40},
        {"NrPers = 4", 36},
    };
    for (const Caz& c : cazuri) {
        BD().exec(QStringLiteral("DELETE FROM Barem WHERE ") + QString::fromLatin1(c.sters));
        ASSERT_EQ(numar("SELECT COUNT(*) FROM Barem"), c.ramase) << c.sters;
        CompleteazaBarem();
        EXPECT_EQ(numar("SELECT COUNT(*) FROM Barem"), 48) << c.sters;
        EXPECT_EQ(numar("SELECT COUNT(*) FROM (SELECT 1 FROM Barem GROUP BY Tip, NrPers, Suma, DataInceput "
                        "HAVING COUNT(*) > 1)"),
                  0)
            << c.sters;
    }
    EXPECT_EQ(BD().one("SELECT Barem FROM Barem WHERE DataInceput = '2014-11-01' AND Tip = 2 AND NrPers = 3 AND "
                       "Suma = 1.06")
                  .currency("Barem"),
              *Currency::parse(u"0.612"));
    EXPECT_EQ(numar("SELECT COUNT(*) FROM Barem WHERE DataInceput = '2012-01-01' AND Suma = 0.74 AND "
                    "DataStop = '2013-06-30'"),
              8);
    // Kept: the rows of 2013 with four children were deleted and added back.
    EXPECT_EQ(numar("SELECT COUNT(*) FROM Barem WHERE DataInceput = '2013-07-01' AND Tip = 2 AND "
                    "Descriere = 'SCHIMBAT'"),
              6);
}

// The documents' flags outgrow 30 characters once the documents list does:
// a database whose Cereri.ActeBife was declared with a size of 30 is
// upgraded to the catalogue's column, every application keeping its flags.
TEST_F(BazaVeche, DocumentFlagsDeclaredWithASizeOf30AreWidenedKeepingTheirValues)
{
    ActualizareBD();
    BD().exec("ALTER TABLE Cereri DROP COLUMN ActeBife");
    BD().exec("ALTER TABLE Cereri ADD COLUMN ActeBife TEXT(30)");
    const QString treizeci = QString("10").repeated(15);
    BD().exec("INSERT INTO Cereri (CerereID, ActeBife) VALUES (1, ?), (2, '0101'), (3, NULL), (4, '')", {treizeci});
    ASSERT_EQ(BD().columnType("Cereri", "ActeBife"), "TEXT(30)");
    ecran().clear();

    ActualizareBD();
    EXPECT_TRUE(ecran().messages().isEmpty()) << ecran().messages().join("\n").toStdString();
    const std::string diferente = Diferente(Descrie(BD()), schemaNoua());
    EXPECT_TRUE(diferente.empty()) << diferente;
    const Rows r = BD().query("SELECT CerereID, ActeBife FROM Cereri ORDER BY CerereID");
    ASSERT_EQ(r.size(), 4);
    EXPECT_EQ(r[0].text("ActeBife"), treizeci);
    EXPECT_EQ(r[1].text("ActeBife"), "0101");
    EXPECT_TRUE(r[2].isNull("ActeBife"));
    EXPECT_EQ(r[3].value("ActeBife").toString(), "");
    EXPECT_FALSE(r[3].isNull("ActeBife"));
    EXPECT_GE(catalog::ColoanaDupaNume("Cereri", "ActeBife").marime, 255);  // one flag per document, NrAct a byte

    // A second run finds the column as the catalogue has it and changes nothing.
    const QStringList dupa = instantaneu();
    ActualizareBD();
    EXPECT_EQ(instantaneu(), dupa);
}

TEST_F(BazaVeche, AMarkedDatabaseIsCheckedAgainAfterAnyChangeOfItsSchema)
{
    EXPECT_FALSE(SchemaLaZi()) << "an older database carries no mark";
    ActualizareBD();
    ASSERT_TRUE(SchemaLaZi());
    // What another program may do to the file after the mark: each change
    // makes the next start run every step, which repairs it and marks again.
    struct Caz {
        const char* schimbare;
        const char* verificare; // counts 1 once repaired
    };
    const Caz cazuri[] = {
        {"DROP INDEX IX_Dispozitii_CerereID", "SELECT COUNT(*) FROM sqlite_master WHERE name = 'IX_Dispozitii_CerereID'"},
        // A column of the last step: a file that an older program stopped in it.
        {"ALTER TABLE StareAdeverinte DROP COLUMN DataRecalcul",
         "SELECT COUNT(*) FROM pragma_table_info('StareAdeverinte') WHERE name = 'DataRecalcul'"},
        {"DROP TRIGGER TR_Adeverinte_DELETE", "SELECT COUNT(*) FROM sqlite_master WHERE name = 'TR_Adeverinte_DELETE'"},
        // Another version of the program marked it (its own steps and catalogue).
        {"PRAGMA user_version = 7", "SELECT 1"},
        // A VACUUM, which rewrites the file, counts as a change of the schema.
        {"VACUUM", "SELECT 1"},
    };
    for (const Caz& c : cazuri) {
        BD().exec(c.schimbare);
        EXPECT_FALSE(SchemaLaZi()) << c.schimbare;
        ActualizareBD();
        EXPECT_EQ(numar(c.verificare), 1) << c.schimbare;
        EXPECT_TRUE(SchemaLaZi()) << c.schimbare;
    }
    const std::string diferente = Diferente(Descrie(BD()), schemaNoua());
    EXPECT_TRUE(diferente.empty()) << diferente;
    // Rows written after the mark do not touch the schema.
    BD().exec("INSERT INTO Familii (FamilieID) VALUES (1)");
    BD().exec("INSERT INTO Cereri (CerereID, FamilieID) VALUES (1, 1)");
    EXPECT_TRUE(SchemaLaZi());
}

TEST_F(BazaVeche, AMatchingMarkSkipsTheSchemaStepsButNotTheCertificateRows)
{
    // An older schema that (only for this test) carries the mark: the schema
    // steps are passed over, so the missing columns stay missing, while the
    // certificate rows are still seen to.
    AplicaPasiPanaLa(BD(), pasul("Adeverinte", "AdvCurenta"));
    BD().exec("INSERT INTO Cereri (CerereID) VALUES (1)");
    BD().exec("INSERT INTO Membrii (MembruID) VALUES (1)");
    BD().exec("INSERT INTO Adeverinte (AdevID, CerereID, MembruID, TipAdeverinta, DataAdeverinta, DataExpAdev, "
              "DataDepunerii) VALUES (1, 1, 1, 1, '2014-01-10', '2014-07-10', '2014-01-12'), "
              "(2, 1, 1, 2, '1899-12-30', '1899-12-30', '1899-12-30')");
    BD().exec(QStringLiteral("PRAGMA user_version = %1").arg(MarcaSchema()));
    ASSERT_TRUE(SchemaLaZi());
    // (The check would find the marked file incomplete: it lacks the steps
    // every marking program ran.)
    ActualizareSchema(BD(), VerificareSchema::Facuta);
    EXPECT_FALSE(BD().columnExists("Cereri", "NrLucratori"));
    EXPECT_FALSE(BD().tableExists("CereriImportate"));
    EXPECT_EQ(numar("SELECT COUNT(*) FROM Adeverinte WHERE AdevID = 2"), 0) << "the dateless certificate goes";
    EXPECT_EQ(numar("SELECT AdvCurenta FROM Adeverinte WHERE AdevID = 1"), 1) << "the flag is filled the first time";

    // The mark of the program before it (none): every step runs.
    BD().exec("PRAGMA user_version = 0");
    ActualizareSchema();
    EXPECT_TRUE(BD().columnExists("Cereri", "NrLucratori"));
    EXPECT_TRUE(BD().tableExists("CereriImportate"));
    EXPECT_TRUE(SchemaLaZi());
}

// Every table and column the upgrade can make, each taken from a register
// brought wholly up to date whose every table holds a row, marked by the
// whole check or not: a file that holds a later step and lacks it is
// incomplete, not older. It is refused naming what it lacks, before any
// step, and every file beside it keeps every byte; only what a step
// computes from the file (the current flag, the versions, the count of the
// certificates' writes) is made again.
TEST_F(BazaVeche, AFileHoldingALaterStepButLackingWhatAnEarlierOneMakesIsRefusedUnchanged)
{
    bd.reset();
    TempFolder sursa;
    const QString intreaga = CreeazaBazaNoua(sursa.path(), dir.path());
    {
        Database d;
        d.open(intreaga);
        unRandInFiecareTabela(d);
    }
    ASSERT_GT(ObiecteActualizare().size(), 100u);
    int calculate = 0;
    for (const bool marcat : {true, false})
    for (const ObiectActualizare& o : ObiecteActualizare()) {
        const std::string nume = (o.tabela + "." + o.coloana).toStdString();
        SCOPED_TRACE(nume);
        SCOPED_TRACE(marcat ? "marked" : "unmarked");
        QFile::remove(fisierBD());
        ASSERT_TRUE(QFile::copy(intreaga, fisierBD()));
        {
            Database d;
            d.open(fisierBD());
            d.exec("PRAGMA foreign_keys = OFF");
            d.exec("PRAGMA legacy_alter_table = ON"); // the triggers name the table while it is made again
            if (!marcat)
                d.exec("PRAGMA user_version = 0");
            if (o.coloana.isEmpty()) {
                d.exec(QStringLiteral("DROP TABLE %1").arg(Database::quoteName(o.tabela)));
                // The count of the certificates' writes comes with its triggers.
                if (o.tabela == "StareAdeverinte")
                    for (const char* cand : {"INSERT", "UPDATE", "DELETE"})
                        d.exec(QStringLiteral("DROP TRIGGER TR_Adeverinte_%1").arg(cand));
            } else {
                ASSERT_TRUE(d.first(QStringLiteral("SELECT 1 FROM %1").arg(Database::quoteName(o.tabela))))
                    << "the table holds a row";
                faraColoana(d, o.tabela, o.coloana);
            }
        }
        const auto inainte = FisiereDinFolder(dir.path());
        bd = std::make_unique<ScopedBD>(fisierBD());
        ecran().clear();
        if (o.calculat) {
            ++calculate;
            EXPECT_NO_THROW(ActualizareBD());
            EXPECT_TRUE(o.coloana.isEmpty() ? BD().tableExists(o.tabela) : BD().columnExists(o.tabela, o.coloana));
            bd.reset();
            continue;
        }
        try {
            ActualizareBD();
            ADD_FAILURE() << "completed";
        } catch (const DbError& e) {
            EXPECT_EQ(e.kind(), DbError::Kind::Schema);
            EXPECT_EQ(e.description(), o.coloana.isEmpty()
                                           ? QStringLiteral("fisierul nu are tabela %1 a programului").arg(o.tabela)
                                           : QStringLiteral("tabela %1 nu are coloana %2").arg(o.tabela, o.coloana));
        }
        EXPECT_TRUE(ecran().messages().isEmpty()) << ecran().messages().join("\n").toStdString();
        bd.reset();
        EXPECT_EQ(FisiereDinFolder(dir.path()), inainte) << "nothing written";
    }
    EXPECT_EQ(calculate, 2 * 5) << "the flag, the versions, the write count's table and its two columns after the first";
}

// A file whose newest layout is a step that makes more than one thing,
// lacking one column of that step that holds the clerk's data, in a table
// with rows: every step runs whole in one transaction, so it is no file
// the step stopped in, but one that lost the column. It is refused naming
// the column, with every byte kept, at each such step (a step that makes
// one column alone leaves nothing that tells its file from an older one:
// the walk above, where a later step is there, covers it).
TEST_F(BazaVeche, AColumnOfTheClerksDataMissingAtTheFilesLastStepMakesItIncomplete)
{
    const QString veche = dir.file("veche.mdb");
    bd.reset();
    ASSERT_TRUE(QFile::copy(fisierBD(), veche));
    std::map<int, int> obiectePePas;
    for (const ObiectActualizare& o : ObiecteActualizare())
        ++obiectePePas[o.pas];
    int cazuri = 0;
    for (const ObiectActualizare& o : ObiecteActualizare()) {
        if (o.coloana.isEmpty() || o.calculat || obiectePePas[o.pas] < 2)
            continue;
        ++cazuri;
        SCOPED_TRACE((o.tabela + "." + o.coloana).toStdString());
        QFile::remove(fisierBD());
        ASSERT_TRUE(QFile::copy(veche, fisierBD()));
        {
            Database d;
            d.open(fisierBD());
            if (o.pas > pasul("ListaBife"))
                d.renameTable("Bife", "ListaBife");
            AplicaPasiPanaLa(d, o.pas);
            unRandInFiecareTabela(d);
            faraColoana(d, o.tabela, o.coloana);
        }
        const auto inainte = FisiereDinFolder(dir.path());
        bd = std::make_unique<ScopedBD>(fisierBD());
        try {
            ActualizareBD();
            ADD_FAILURE() << "the column made again, empty";
        } catch (const DbError& e) {
            EXPECT_EQ(e.kind(), DbError::Kind::Schema);
            EXPECT_EQ(e.description(), QStringLiteral("tabela %1 nu are coloana %2").arg(o.tabela, o.coloana));
        }
        bd.reset();
        EXPECT_EQ(FisiereDinFolder(dir.path()), inainte) << "nothing written";
    }
    EXPECT_GT(cazuri, 50);
}

// The newest steps gone together from a register this program brought to
// date (its mark says so): the Law 416 flag of its applications is missing,
// not yet to come. The same layout without the mark cannot be told from a
// register of a program before those steps, which gets them.
TEST_F(BazaVeche, AMarkedRegisterLackingTheLastStepsIsIncompleteAnUnmarkedOneIsOlder)
{
    bd.reset();
    TempFolder sursa;
    const QString intreaga = CreeazaBazaNoua(sursa.path(), dir.path());
    for (const bool marcat : {true, false}) {
        SCOPED_TRACE(marcat ? "marked" : "unmarked");
        QFile::remove(fisierBD());
        ASSERT_TRUE(QFile::copy(intreaga, fisierBD()));
        {
            Database d;
            d.open(fisierBD());
            d.exec("PRAGMA foreign_keys = OFF");
            d.exec("INSERT INTO Familii (FamilieID) VALUES (1)");
            d.exec("INSERT INTO Cereri (CerereID, FamilieID, Lege416) VALUES (1, 1, 1)");
            d.exec("DROP TABLE StareAdeverinte");
            for (const char* cand : {"INSERT", "UPDATE", "DELETE"})
                d.exec(QStringLiteral("DROP TRIGGER TR_Adeverinte_%1").arg(cand));
            faraColoana(d, "Cereri", "Lege416");
            if (!marcat)
                d.exec("PRAGMA user_version = 0");
        }
        const auto inainte = FisiereDinFolder(dir.path());
        bd = std::make_unique<ScopedBD>(fisierBD());
        if (marcat) {
            try {
                ActualizareBD();
                ADD_FAILURE() << "the Law 416 column made again, empty";
            } catch (const DbError& e) {
                EXPECT_EQ(e.description(), QStringLiteral("tabela Cereri nu are coloana Lege416"));
            }
            bd.reset();
            EXPECT_EQ(FisiereDinFolder(dir.path()), inainte) << "nothing written";
        } else {
            ASSERT_NO_THROW(ActualizareBD());
            EXPECT_TRUE(BD().columnExists("Cereri", "Lege416"));
            EXPECT_TRUE(BD().tableExists("StareAdeverinte"));
            bd.reset();
        }
    }
}

// A file whose layout stops whole after some step (an older program's) is
// brought up to date whole: only what the steps after it make is added.
TEST_F(BazaVeche, AFileThatStopsAfterAStepIsBroughtUpToDateWhole)
{
    const int pasi[] = {pasul("CMIesiti"), pasul("Venituri", "Valoare"), pasul("Adeverinte"), pasul("BifeText", "Valoare"),
                        pasul("Adeverinte", "AdvCurenta"), pasul("Cereri", "Lege416")};
    const QString veche = dir.file("veche.mdb");
    bd.reset();
    ASSERT_TRUE(QFile::copy(fisierBD(), veche));
    for (const int pas : pasi) {
        SCOPED_TRACE(pas);
        QFile::remove(fisierBD());
        ASSERT_TRUE(QFile::copy(veche, fisierBD()));
        {
            Database d;
            d.open(fisierBD());
            // The goods list took its name in its step.
            if (pas > pasul("ListaBife"))
                d.renameTable("Bife", "ListaBife");
            AplicaPasiPanaLa(d, pas);
            unRandInFiecareTabela(d);
        }
        bd = std::make_unique<ScopedBD>(fisierBD());
        ASSERT_NO_THROW(ActualizareBD());
        const std::string diferente = Diferente(Descrie(BD()), schemaNoua());
        EXPECT_TRUE(diferente.empty()) << diferente;
        bd.reset();
    }
}

// The steps make every table and column the catalogue says the upgrade
// adds, each once, and nothing of the installed database.
TEST(PasiActualizare, EveryAddedTableAndColumnOfTheCatalogueIsMadeByOneStep)
{
    std::map<QString, int> facute;
    int pas = 0;
    for (const ObiectActualizare& o : ObiecteActualizare()) {
        EXPECT_GE(o.pas, pas) << "in the order of the steps";
        pas = o.pas;
        ++facute[(o.tabela + "." + o.coloana).toLower()];
    }
    for (const catalog::Tabela& t : catalog::Tabele()) {
        const bool tabelaFacuta = facute.count((t.nume + ".").toLower()) > 0;
        EXPECT_EQ(tabelaFacuta, t.sursa == catalog::Sursa::Actualizare) << t.nume.toStdString();
        for (const catalog::Coloana& c : t.coloane) {
            const QString cheie = (t.nume + "." + c.nume).toLower();
            const int ori = facute.count(cheie) ? facute[cheie] : 0;
            // A table the upgrade makes comes with its first column.
            const int asteptat = c.sursa == catalog::Sursa::Baza || (tabelaFacuta && &c == &t.coloane.front()) ? 0 : 1;
            EXPECT_EQ(ori, asteptat) << cheie.toStdString();
        }
    }
}
