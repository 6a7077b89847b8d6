/*
 * Checks the database that CreeazaBazaNoua makes against the catalogue, the expected keys,
 * relations and seed rows, and checks the list and template files that go with it. Tests on
 * BazaNoua start with such a database already made in the fixture's folder and opened, and reach
 * it through BD(). Tests on DosarBD get only the folder, so that they can make the database
 * themselves, let the making fail, or set up other folders first. Two of them also redirect
 * CaleAplicatie, which is shared state, and put the old value back on their last line. The
 * catalogue test at the end needs neither folder nor database.
 */
#include "bdtest.h"

#include "core/bd/createbd.h"
#include "platform/db/identitate.h"

#include <QFileInfo>

using namespace kestrova;
using namespace kestrova::test;

namespace {

struct BazaNoua : DosarBD {
    // Held by pointer because it can be built only in SetUp, once the file it opens has been made.
    std::unique_ptr<ScopedBD> bd;
    void SetUp() override
    {
        DosarBD::SetUp();
        CreeazaBazaNoua(dir.path());
        bd = std::make_unique<ScopedBD>(fisierBD());
    }
    void TearDown() override
    {
        // Reverse order of SetUp: the database object goes first, while the folder fixture under
        // it is still in place.
        bd.reset();
        DosarBD::TearDown();
    }
    // toLongLong turns a value that is not a number into 0, so an expected 0 is met by a NULL
    // result as well as by a count of none.
    qint64 numar(const char* sql, const Params& p = {}) { return BD().scalar(sql, p).toLongLong(); }
};

} // namespace

TEST_F(BazaNoua, HoldsEveryTableAndColumnOfTheCatalogue)
{
    int tabele = 0;
    for (const catalog::Tabela& t : catalog::Tabele()) {
        ++tabele;
        // Stops at the first missing table, since the column checks below would only repeat that
        // failure for each of its columns.
        ASSERT_TRUE(BD().tableExists(t.nume)) << t.nume.toStdString();
        // The equal count together with the name checks below rules out extra columns as well as
        // missing ones.
        EXPECT_EQ(BD().columns(t.nume).size(), int(t.coloane.size())) << t.nume.toStdString();
        for (const catalog::Coloana& c : t.coloane)
            EXPECT_TRUE(BD().columnExists(t.nume, c.nume)) << (t.nume + "." + c.nume).toStdString();
    }
    // Beyond the catalogue only the file's identity, the register's from its making.
    EXPECT_EQ(BD().tables().size(), tabele + 1) << "no table beyond the catalogue and the identity";
    const IdentitateFisier id = CitesteIdentitate(BD());
    EXPECT_EQ(id.tip, quint32(TipFisier::Registru));
    EXPECT_FALSE(id.cheie.isEmpty());
    // The loop follows the catalogue, so a table dropped from the catalogue and the database alike
    // would pass it. The fixed number catches that: 29 catalogue tables, hence 30 in the file with
    // the identity.
    EXPECT_EQ(tabele, 29);

    // Types of a sample of columns, one per original kind.
    struct Tip { const char* tabela; const char* coloana; const char* tip; };
    const Tip tipuri[] = {
        {"Cereri", "Stare", "INTEGER"},       {"Cereri", "Cuantum", "CURRENCY"},
        {"Cereri", "DataCerere", "DATETEXT"}, {"Cereri", "VenitPeMembru", "CURRENCY"},
        {"Membrii", "CNP", "TEXT"},           {"Locuinte", "Suprafata", "REAL"},
        {"Barem", "Suma", "REAL"},            {"ListaVenituri", "Denumire", "TEXT"},
        {"Cereri", "Polita", "INTEGER"},      {"Adeverinte", "AdevID", "INTEGER"},
    };
    for (const Tip& t : tipuri)
        EXPECT_EQ(BD().columnType(t.tabela, t.coloana), t.tip) << t.tabela << "." << t.coloana;
}

TEST_F(BazaNoua, KeysAreUnique)
{
    const char* chei[][2] = {
        {"Familii", "FamilieID"},    {"Cereri", "CerereID"},     {"Membrii", "MembruID"},
        {"Dispozitii", "DispozitieID"}, {"Anchete", "AnchetaID"}, {"StatePlata", "StatPlataID"},
        {"Strazi", "StradaID"},      {"Adeverinte", "AdevID"},   {"Motive", "MotivID"},
        {"Politii", "PolitiaID"},    {"Scoli", "ScoalaID"},      {"LocScolare", "LocScolaraID"},
        {"ListaVenituri", "CodVenit"}, {"ListaBife", "NrBifa"},  {"ListaActe", "NrAct"},
    };
    for (const auto& k : chei)
        EXPECT_TRUE(BD().isUnique(k[0], k[1])) << k[0] << "." << k[1];
    // Tables without a key of their own.
    EXPECT_FALSE(BD().isUnique("CereriMembrii", "CerereID"));
    // An application may have several incomes and several persons, so its number has to be allowed
    // to repeat here; a unique index would refuse the second row.
    EXPECT_FALSE(BD().isUnique("Venituri", "CerereID"));

    BD().exec("INSERT INTO Familii (FamilieID) VALUES (1)");
    // Caught by hand rather than with EXPECT_THROW, because the kind of the error matters too: a
    // failure for another reason, such as a wrong statement, must not pass as a refused key.
    try {
        BD().exec("INSERT INTO Familii (FamilieID) VALUES (1)");
        FAIL() << "a second family with the same key was stored";
    } catch (const DbError& e) {
        EXPECT_EQ(e.kind(), DbError::Kind::Constraint);
    }
}

TEST_F(BazaNoua, RelationsCascadeFromApplicationsAndPersons)
{
    // Each row reads dependent table, its column, parent table, parent column.
    const char* relatii[][4] = {
        {"CMIesiti", "MembruID", "Membrii", "MembruID"},  {"CMIesiti", "CerereID", "Cereri", "CerereID"},
        {"Venituri", "CerereID", "Cereri", "CerereID"},   {"Locuinte", "CerereID", "Cereri", "CerereID"},
        {"Adeverinte", "CerereID", "Cereri", "CerereID"}, {"Adeverinte", "MembruID", "Membrii", "MembruID"},
        {"IstoricCereri", "CerereID", "Cereri", "CerereID"}, {"BifeText", "CerereID", "Cereri", "CerereID"},
        {"CereriImportate", "CerereID", "Cereri", "CerereID"},
    };
    int total = 0;
    // The sum over all tables must equal the nine rows above. As each of those is then found by
    // name, there is no room for a relation that is not listed.
    for (const QString& t : BD().tables())
        total += BD().foreignKeys(t).size();
    EXPECT_EQ(total, 9);
    for (const auto& r : relatii)
        EXPECT_TRUE(BD().foreignKeyExists(r[0], r[1], r[2], r[3])) << r[0] << "." << r[1];

    // Two applications with their families, persons and every dependent row.
    for (int id : {1, 2}) {
        // Parents go in before their dependents, since the relations are enforced at each insert.
        // Family, application and person share the same number, so a WHERE on 1 or 2 picks out one
        // whole set.
        BD().exec("INSERT INTO Familii (FamilieID) VALUES (?)", {id});
        BD().exec("INSERT INTO Cereri (CerereID, FamilieID) VALUES (?, ?)", {id, id});
        BD().exec("INSERT INTO Membrii (MembruID, Nume) VALUES (?, 'X')", {id});
        BD().exec("INSERT INTO CereriMembrii (CerereID, MembruID) VALUES (?, ?)", {id, id});
        BD().exec("INSERT INTO Venituri (CerereID, CodVenit, Valoare) VALUES (?, 4, 1000)", {id});
        BD().exec("INSERT INTO Locuinte (CerereID, Cod) VALUES (?, 1)", {id});
        BD().exec("INSERT INTO BifeText (CerereID, NrBifa, Valoare) VALUES (?, 9, 2)", {id});
        BD().exec("INSERT INTO IstoricCereri (CerereID, Tranzactie) VALUES (?, 1)", {id});
        BD().exec("INSERT INTO CMIesiti (CerereID, MembruID) VALUES (?, ?)", {id, id});
        BD().exec("INSERT INTO Adeverinte (AdevID, CerereID, MembruID) VALUES (?, ?, ?)", {id, id, id});
        BD().exec("INSERT INTO CereriImportate (CerereID, NrCerere) VALUES (?, 7)", {id});
    }
    BD().exec("DELETE FROM Cereri WHERE CerereID = 1");
    // Application 2 is the control: its row must survive in each table, which shows that the
    // delete followed the key and did not empty the table.
    for (const char* t : {"Venituri", "Locuinte", "BifeText", "IstoricCereri", "CMIesiti", "Adeverinte", "CereriImportate"}) {
        EXPECT_EQ(numar(qPrintable(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE CerereID = 1").arg(t))), 0) << t;
        EXPECT_EQ(numar(qPrintable(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE CerereID = 2").arg(t))), 1) << t;
    }
    EXPECT_EQ(numar("SELECT COUNT(*) FROM Familii WHERE FamilieID = 1"), 1) << "families are not in a relation";
    // CereriMembrii has no relation to Cereri, so the link row stays behind after its application
    // is gone. Code that deletes an application has to remove such rows itself.
    EXPECT_EQ(numar("SELECT COUNT(*) FROM CereriMembrii WHERE CerereID = 1"), 1);
    EXPECT_EQ(numar("SELECT COUNT(*) FROM Membrii WHERE MembruID = 1"), 1);

    // A person's certificates and departures go with the person.
    BD().exec("DELETE FROM Membrii WHERE MembruID = 2");
    EXPECT_EQ(numar("SELECT COUNT(*) FROM Adeverinte"), 0);
    EXPECT_EQ(numar("SELECT COUNT(*) FROM CMIesiti"), 0);
    EXPECT_EQ(numar("SELECT COUNT(*) FROM Venituri WHERE CerereID = 2"), 1);

    // A dependent row without its application is refused.
    try {
        BD().exec("INSERT INTO Venituri (CerereID, CodVenit) VALUES (99, 1)");
        FAIL() << "an income of a missing application was stored";
    } catch (const DbError& e) {
        EXPECT_EQ(e.kind(), DbError::Kind::Constraint);
    }
}

TEST_F(BazaNoua, RequestFlagsRefuseTheEmptyText)
{
    // Both a filled text and a column left out of the insert are accepted; only the empty text is
    // refused.
    BD().exec("INSERT INTO Cereri (CerereID, A1Solicita) VALUES (1, '010')");
    BD().exec("INSERT INTO Cereri (CerereID) VALUES (2)");
    // QString("") is empty but not null, unlike QString(), so the parameter is an empty text and
    // not a missing value.
    EXPECT_THROW(BD().exec("INSERT INTO Cereri (CerereID, A1Solicita) VALUES (3, ?)", {QString("")}), DbError);
    EXPECT_EQ(numar("SELECT COUNT(*) FROM Cereri WHERE CerereID = 3"), 0);
}

TEST_F(BazaNoua, HoldsTheSeedsAndTheLists)
{
    EXPECT_EQ(numar("SELECT COUNT(*) FROM ListaVenituri"), 78);
    EXPECT_EQ(numar("SELECT COUNT(*) FROM ListaBife"), 85);
    EXPECT_EQ(numar("SELECT COUNT(*) FROM ListaActe"), 28);
    EXPECT_EQ(numar("SELECT COUNT(*) FROM Barem"), 48);
    EXPECT_EQ(BD().one("SELECT Continut FROM DateGen WHERE Denumire = 'ISR'").text("Continut"), "525.5");
    // Two amounts in one text, parted by a bar. The comparison is on the exact text, so a decimal
    // comma or a rounded figure would fail.
    EXPECT_EQ(BD().one("SELECT Continut FROM DateGen WHERE Denumire = 'PRAGURI_VENIT'").text("Continut"),
              "210.2|557.03");
    EXPECT_EQ(numar("SELECT MAX(DataID) FROM DateGen WHERE Tip = 30"), 9);
    // The codes the system relies on are there, once each.
    EXPECT_EQ(numar("SELECT COUNT(*) FROM (SELECT Tip, DataID FROM DateGen WHERE Tip > 0 GROUP BY Tip, DataID "
                 "HAVING COUNT(*) > 1)"),
              0);
    // Each pair is a Tip and the last code needed in it. {1, 8} asks for 8 rows with DataID from 1
    // to 8; as the check above excludes repeats, that means each of the codes 1 to 8 is present.
    // Codes beyond the last one are allowed.
    const int liste[][2] = {{1, 8}, {2, 10}, {4, 7}, {6, 4}, {11, 2}, {12, 2}, {20, 6}, {22, 4}, {24, 3},
                            {25, 3}, {26, 2}, {27, 3}, {34, 4}, {35, 6}, {36, 2}};
    for (const auto& l : liste)
        EXPECT_EQ(numar("SELECT COUNT(*) FROM DateGen WHERE Tip = ? AND DataID BETWEEN 1 AND ?", {l[0], l[1]}), l[1])
            << "list " << l[0];
    EXPECT_EQ(numar("SELECT COUNT(*) FROM TipuriActe"), numar("SELECT COUNT(*) FROM DateGen WHERE Tip = 28"));
    // Nothing to tell the clerk while a new database is made.
    EXPECT_TRUE(ecran().messages().isEmpty()) << ecran().messages().join("\n").toStdString();
}

TEST_F(DosarBD, NewDatabaseIsRefusedOverAnExistingFileOrWithoutListFiles)
{
    CreeazaBazaNoua(dir.path());
    // The time of the file is compared after the refused call, to show that the existing database
    // was not written to before the error.
    const QDateTime inainte = QFileInfo(fisierBD()).lastModified();
    EXPECT_THROW(CreeazaBazaNoua(dir.path()), DbError);
    EXPECT_EQ(QFileInfo(fisierBD()).lastModified(), inainte);

    // A list folder with a short file: nothing is created.
    TempFolder alt;
    TempFolder liste;
    // The other two lists are copied as shipped, so that the short bife.txt is what makes the call
    // fail.
    for (const char* f : {"venituri.txt", "acte.txt"})
        QFile::copy(QDir(dataDir()).filePath(f), liste.file(f));
    liste.write("bife.txt", "Tip$Cod$Denumire$Valoare\r\nBI$1$Cladiri$0\r\n");
    EXPECT_THROW(CreeazaBazaNoua(alt.path(), liste.path()), DbError);
    EXPECT_FALSE(QFileInfo::exists(alt.file("Kestrova105.mdb")));
    // The failed making must not leave a connection open behind it either.
    EXPECT_FALSE(BD().isOpen());
}

TEST_F(DosarBD, ShippedListFilesAreWindowsTextWithTheirStructure)
{
    struct Fisier { const char* nume; int linii; };
    // bife.txt has 86 lines for the 85 rows of ListaBife because its first line holds the column
    // names. The other two have as many lines as their tables have rows.
    for (const Fisier& f : {Fisier{"venituri.txt", 78}, Fisier{"bife.txt", 86}, Fisier{"acte.txt", 28}}) {
        QFile file(QDir(dataDir()).filePath(f.nume));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        EXPECT_EQ(bytes.count("\r\n"), f.linii) << f.nume;
        // With both counts equal, no LF stands without a CR before it.
        EXPECT_EQ(bytes.count('\n'), f.linii) << f.nume << ": every line ends with CR LF";
        // The cast is needed because char may be signed: a byte above 127 would then be negative
        // and pass the test for less than 128.
        for (char c : bytes)
            ASSERT_TRUE(static_cast<unsigned char>(c) < 128) << f.nume << ": texts are written without diacritics";
    }
    // Goods 1 to 10 are the exclusion items (no value), 11 to 85 are valued.
    CreeazaBazaNoua(dir.path());
    ScopedBD bd(fisierBD());
    // The two counts, 10 and 75, add up to the 85 rows of the list, so no item falls outside both
    // groups.
    EXPECT_EQ(BD().scalar("SELECT COUNT(*) FROM ListaBife WHERE NrBifa <= 10 AND Valoare = 0").toInt(), 10);
    EXPECT_EQ(BD().scalar("SELECT COUNT(*) FROM ListaBife WHERE NrBifa > 10 AND Valoare > 0").toInt(), 75);
    EXPECT_EQ(BD().scalar("SELECT COUNT(*) FROM ListaBife WHERE Tip = '' OR Denumire = ''").toInt(), 0);
}

TEST_F(DosarBD, TemplatesGoIntoTheDatabaseFolderAndTheOfficesOwnStay)
{
    TempFolder program;
    QDir().mkpath(program.file("acte"));
    program.write("acte/acordare.rtf", "{\\rtf1 nou}");
    program.write("acte/fisa.rtf", "{\\rtf1 fisa}");
    program.write("acte/note.txt", "nu e sablon");
    QDir().mkpath(program.file("Rapoarte"));
    program.write("Rapoarte/Anexa3.xml", "<R nou=\"1\"/>");
    program.write("Rapoarte/Alta.xml", "<R/>");
    program.write("Rapoarte/Anexa3.cel", "nu e sablon");
    // CaleAplicatie outlives the test, so its value is kept here and set back at the end.
    // CopiazaSabloane takes only the target folder as argument and finds the templates through
    // this path.
    const QString inainte = CaleAplicatie;
    CaleAplicatie = program.path();

    QDir().mkpath(dir.file("acte"));
    // The office's files differ in content from the program's files of the same name, so an
    // overwrite would show in the comparisons below.
    dir.write("acte/acordare.rtf", "{\\rtf1 al primariei}");
    QDir().mkpath(dir.file("Rapoarte"));
    dir.write("Rapoarte/Alta.xml", "<R primarie=\"1\"/>");
    EXPECT_TRUE(CopiazaSabloane(dir.path()).isEmpty());
    // A file that cannot be opened reads as "(lipsa)", which keeps a missing file apart from an
    // empty one. Names are taken from the acte folder, hence the "../" for those in Rapoarte.
    const auto citeste = [this](const char* nume) {
        QFile f(dir.file(QStringLiteral("acte/") + nume));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(lipsa)");
    };
    EXPECT_EQ(citeste("acordare.rtf"), "{\\rtf1 al primariei}");
    EXPECT_EQ(citeste("fisa.rtf"), "{\\rtf1 fisa}");
    // Only templates are copied: .rtf from acte and .xml from Rapoarte. The .txt and .cel files
    // placed beside them must not arrive.
    EXPECT_EQ(citeste("note.txt"), "(lipsa)");
    EXPECT_EQ(citeste("../Rapoarte/Anexa3.xml"), "<R nou=\"1\"/>");
    EXPECT_EQ(citeste("../Rapoarte/Alta.xml"), "<R primarie=\"1\"/>");
    EXPECT_EQ(citeste("../Rapoarte/Anexa3.cel"), "(lipsa)");

    // "acte" taken by a file: said, nothing else touched.
    TempFolder alt;
    alt.write("acte", "x");
    const QStringList erori = CopiazaSabloane(alt.path());
    // Asserted, not just expected, because the next line reads the first element of the list.
    ASSERT_EQ(erori.size(), 1);
    EXPECT_TRUE(erori[0].contains("nu poate fi creat")) << erori[0].toStdString();
    CaleAplicatie = inainte;
}

// A new database's folder gets the list files it was filled from, which the
// start-up check reloads its lists from; the office's own file stays.
TEST_F(DosarBD, TheListFilesGoBesideANewDatabase)
{
    TempFolder program;
    // The lists are moved out of the database folder into the program's, so a list found in the
    // database folder later was put there by the calls under test. The renames are asserted
    // because the comparisons below read the moved files.
    const QStringList liste = {"venituri.txt", "bife.txt", "acte.txt"};
    for (const QString& f : liste)
        ASSERT_TRUE(QFile::rename(dir.file(f), program.file(f)));
    const QString inainte = CaleAplicatie;
    CaleAplicatie = program.path();
    // Written with a capital on purpose: an office file whose name differs only in case still
    // counts as present. Where the file system tells the two names apart, a second acte.txt beside
    // it would be a failure.
    dir.write("Acte.txt", "al primariei\r\n");

    CreeazaBazaNoua(dir.path());
    EXPECT_TRUE(CopiazaSabloane(dir.path()).isEmpty());
    const auto citeste = [](const QString& cale) {
        QFile f(cale);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(lipsa)");
    };
    EXPECT_EQ(citeste(dir.file("venituri.txt")), citeste(program.file("venituri.txt")));
    EXPECT_EQ(citeste(dir.file("bife.txt")), citeste(program.file("bife.txt")));
    EXPECT_EQ(citeste(dir.file("Acte.txt")), "al primariei\r\n");
    EXPECT_FALSE(QFileInfo::exists(dir.file("acte.txt")));
    CaleAplicatie = inainte;
}

TEST(Catalog, FieldLimitsComeFromTheColumnSizeAndTheWindowsOwnLimit)
{
    struct Caz {
        const char* tabela;
        const char* coloana;
        int limitaFereastra;
        int limita;
    };
    // The result is the smaller of the column size and the window's limit, where 0 means no limit.
    // CNP has size 13, so 0 and 20 both give 13, while 10 stays 10. MembruID sets no text limit
    // and unknown names do not either, so the window's own figure comes back: 7 gives 7, 5 gives
    // 5, 0 gives 0.
    const Caz cazuri[] = {
        {"Membrii", "CNP", 0, 13},  {"Membrii", "CNP", 20, 13}, {"membrii", "cnp", 10, 10},
        {"Membrii", "MembruID", 0, 0}, {"Membrii", "MembruID", 7, 7}, {"Nicaieri", "CNP", 0, 0},
        {"Membrii", "Nicaieri", 5, 5},
    };
    for (const Caz& c : cazuri)
        EXPECT_EQ(catalog::LimitaText(c.tabela, c.coloana, c.limitaFereastra), c.limita)
            << c.tabela << "." << c.coloana << " / " << c.limitaFereastra;
}
