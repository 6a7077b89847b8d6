// The import of a foreign register from its dbo_ tables: a small foreign
// register in the database file (or in a file of its own) comes in as
// persons, dossiers, applications, member links and incomes; what cannot
// come in is listed; a second run, missing tables or columns, no town-hall
// data, a cancel and a failure change nothing.

#include "import/importconcurent.h"
#include "import/numeimport.h"
#include "import/importmesaje.h"
#include "import/importstrain.h"
#include "import/importstrainintern.h"
#include "import/importverificare.h"
#include "import/persoanesql.h"
#include "core/functii.h"
#include "import/functiisql.h"
#include "import/familiisql.h"
#include "import/mersimport.h"
#include "platform/ui/valoaretinuta.h"
#include "support/dialogreal.h"
#include "support/registru.h"
#include "gendata/registru.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>
#include <sqlite3.h>

using namespace kestrova;
using namespace kestrova::test;

namespace {

// The nine foreign tables with a small register, written into `db`.
// `fara` leaves out a table ("dbo_strazi") or a column ("dbo_persoane.scara").
void CreeazaRegistruStrain(Database& db, const QString& fara = {})
{
    const std::pair<const char*, const char*> tabele[] = {
        {"dbo_persoane", "id INTEGER, Nume TEXT, Prenume TEXT, cui TEXT, act_serie TEXT, act_numar TEXT, id_loc INTEGER, "
                         "id_strada INTEGER, id_nr_postal INTEGER, id_nr_bloc INTEGER, id_nr_ap INTEGER, scara TEXT"},
        {"dbo_familie", "id INTEGER, id_pers_titular INTEGER, id_pers_membru INTEGER, id_relatie_rudenie INTEGER, "
                        "id_ocupatie INTEGER"},
        {"dbo_documente_persoane", "id_pers_doc INTEGER, id_tip_doc INTEGER, nr_doc TEXT"},
        {"dbo_strazi", "id INTEGER, Nume TEXT"},
        {"dbo_blocuri", "id_nr_postal INTEGER, Nume TEXT"},
        {"dbo_apartamente", "id INTEGER, Nume TEXT"},
        {"dbo_valori_relatie_rudenie", "id INTEGER, Nume TEXT"},
        {"dbo_valori_ocupatie", "id INTEGER, Nume TEXT"},
        {"dbo_venituri_familie", "id_pers INTEGER, id_sursa_venit, Valoare"},
    };
    for (const auto& [nume, coloane] : tabele) {
        const QString t = QString::fromLatin1(nume);
        if (fara == t)
            continue;
        QStringList c = QString::fromLatin1(coloane).split(QStringLiteral(", "));
        if (fara.startsWith(t + u'.'))
            c.erase(std::remove_if(c.begin(), c.end(),
                                   [&](const QString& d) { return d.section(u' ', 0, 0) == fara.section(u'.', 1); }),
                    c.end());
        db.exec(QStringLiteral("CREATE TABLE %1 (%2)").arg(t, c.join(QStringLiteral(", "))));
    }
    // The rows of a table left whole.
    const auto pune = [&](const char* t, const char* randuri) {
        const QString tabela = QString::fromLatin1(t);
        if (fara != tabela && !fara.startsWith(tabela + u'.'))
            db.exec(QStringLiteral("INSERT INTO %1 VALUES %2").arg(tabela, QString::fromLatin1(randuri)));
    };
    // Family 1: holder 1, his wife 2, their child 3, at Florilor 5, ap. 3,
    // dossier 501. Family 4: holder 4 at Morii without house or apartment
    // number, without a dossier document. Family 6: a holder whose name is
    // too long for the register. Family 50: a holder who is not a person.
    // Person 5 is in no family and has the CNP of a person already
    // registered, under another name.
    pune("dbo_persoane",
         "(1, ' Ionescu ', ' Vasile ', '1700101011002', ' AB ', ' 100100 ', 7, 10, 20, NULL, 30, 'A'),"
         "(2, 'Ionescu', 'Elena', '2700101011012', 'AB', '100101', 7, 10, 20, NULL, 30, NULL),"
         "(3, 'Ionescu', 'Mihai', '5100101011028', NULL, NULL, 7, 10, 20, NULL, 30, NULL),"
         "(4, 'Marin', 'Ioana', '2750101011031', 'CD', '200', 7, 11, 99, NULL, 98, NULL),"
         "(5, 'Stan', 'Gheorghe', '1800101010015', 'EF', '400', 7, 11, NULL, NULL, NULL, NULL)");
    pune("dbo_persoane",
         (std::string("(6, '") + std::string(300, 'N') + "', 'Ion', '1900101011064', 'GH', '500', 7, 11, NULL, NULL, NULL, NULL)")
             .c_str());
    pune("dbo_familie", "(1, 1, 1, 1, 1), (2, 1, 2, 2, 1), (3, 1, 3, 3, 2), (4, 4, 4, 1, 9), (5, 6, 6, 2, 1), (6, 50, 5, 1, 1)");
    pune("dbo_documente_persoane", "(1, 1, '999'), (1, 2, ' 501 '), (1, 2, '502')");
    pune("dbo_strazi", "(10, ' Florilor '), (11, 'Morii')");
    pune("dbo_blocuri", "(20, ' 5 ')");
    pune("dbo_apartamente", "(30, ' 3 ')");
    pune("dbo_valori_relatie_rudenie",
         ("(1, 'titular'), (2, 'sotie'), (3, '" + std::string(100, 'c') + "')").c_str());
    pune("dbo_valori_ocupatie", ("(1, 'salariat'), (2, '" + std::string(60, 'o') + "')").c_str());
    pune("dbo_venituri_familie", "(1, 5, 900), (1, 6, 10), (2, 5, 100.5), (4, 5, 0)");
}

struct ImportStrain : Registru {
    void SetUp() override
    {
        Registru::SetUp();
        BD().exec("DELETE FROM DatePrimarie");
        BD().exec("INSERT INTO DatePrimarie (Denumire, Judet, Localitate) VALUES ('Primaria Lunca', 'Iasi', 'Lunca')");
        // The register's own: application 1 of Pop Ion, CNP 1800101010015.
        dosar(1, "Pop", "Ion", "1800101010015", 2, 101);
    }

    // Everything the import may write, row by row, and the register's columns.
    static QStringList instantaneu()
    {
        QStringList out;
        for (const char* t : {"Membrii", "Familii", "Cereri", "CereriMembrii", "Venituri"}) {
            QStringList coloane;
            for (const ColumnInfo& c : BD().columns(QString::fromLatin1(t)))
                coloane << c.name;
            out << QString::fromLatin1(t) + ":" + coloane.join(',');
            for (const Row& r : BD().query(QStringLiteral("SELECT * FROM %1").arg(t))) {
                QStringList v;
                for (int i = 0; i < r.size(); ++i)
                    v << r.value(i).toString();
                out << QString::fromLatin1(t) + ":" + v.join('|');
            }
        }
        out.sort();
        return out;
    }
    static qint64 numar(const QString& sql, const Params& p = {}) { return BD().scalar(sql, p).toLongLong(); }
    ScriptedUi& ecran() { return *sui; }
};

QByteArray continut(const QString& fisier)
{
    QFile f(fisier);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

const char* const MesajAsteptat =
    "Import terminat.\nPersoane: 4\nDosare: 2\nCereri: 2\nMembri in cereri: 4\nVenituri: 2\n"
    "1 fara numar de casa\n1 fara numar apartament\n\n"
    "Familii fara numar de dosar sau de cerere (primesc numarul 0): 1\n"
    "- familia 4 (Marin Ioana, fara numar de dosar)\n\n"
    "Randuri neimportate: 4\n"
    "- persoana 5: CNP: CNP-ul 1800101010015 este in registru al persoanei Pop Ion\n"
    "- persoana 6: Nume: textul \"NNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNN...\" are 300 caractere, iar programul "
    "pastreaza cel mult 20\n"
    "- INCORECT. Trebuie sa existe obligatoriu titularul (familia 6 (NNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNN..., fara "
    "numar de dosar)): Nume: textul \"NNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNN...\" are 300 caractere, iar programul "
    "pastreaza cel mult 20\n"
    "- Familie not: 50 (fara numar de dosar)";

} // namespace

// The statements take a foreign value as the C++ code takes it: a key
// (12, 12.0 and " 12" are one key) and a one-line text, short way or not.
TEST_F(ImportStrain, TheStatementsTakeAForeignKeyAndTextAsTheCodeDoes)
{
    FunctiiSqlImport(BD());
    BD().exec("CREATE TEMP TABLE valori (v)");
    const QStringList texte = {
        "12", "0", "007", " 12 ", "+12", "-3", "12.0", "12,5", "abc", "", "  ", "9223372036854775807",
        "99999999999999999999", "Ionescu", " Ionescu", "Ionescu ", "Ștefan Țăran", "Linie\nNoua", "A\tB",
        QString::fromUtf8("Pop\u202E"), QString::fromUtf8("Pop\u200Bescu"), QString::fromUtf8("\u00A0Ana\u00A0"),
        QString::fromUtf8("Ψ\u0590"), "x\r\ny"};
    for (const QString& t : texte)
        BD().exec("INSERT INTO temp.valori (v) VALUES (?)", {t});
    BD().exec("INSERT INTO temp.valori (v) VALUES (NULL), (12), (-7), (0), (12.0), (12.5), (-0.0), (1e20), (x'4142'), "
              "(x'')");
    int randuri = 0;
    BD().forEachRow("SELECT v, import_cheie(v), import_text(v), typeof(import_cheie(v)), typeof(import_text(v)) "
                    "FROM temp.valori ORDER BY rowid",
                    {}, [&](const RowView& r) {
                        ++randuri;
                        const QVariant v = r.value(0);
                        EXPECT_EQ(r.text(3), "text") << v.toString().toStdString();
                        EXPECT_EQ(r.text(4), "text") << v.toString().toStdString();
                        EXPECT_EQ(r.text(1), importstrain::cheie(v)) << v.toString().toStdString();
                        EXPECT_EQ(r.text(1), importstrain::cheie(r, 0)) << v.toString().toStdString();
                        EXPECT_EQ(r.text(2), importstrain::trim(v)) << v.toString().toStdString();
                    });
    EXPECT_EQ(randuri, texte.size() + 10);
}

// A dossier number the statements take as it is must be the number the
// check one by one reads of it (trimmed, through the typed-number reader,
// which the dossier's column holds); any other value is left to that check.
TEST_F(ImportStrain, ADossierNumberTakenAsItIsIsTheOneTheReaderReads)
{
    FunctiiSqlFamilii(BD());
    BD().exec("CREATE TEMP TABLE valori (v)");
    for (const char* t : {"1", "7", "999999999", "1000000000", "01", "0", "", " 1", "1 ", "1.000", "1,5", "12a", "+5", "-5",
                          "٣", "1e3", "00", "123456789", "9999999999"})
        BD().exec("INSERT INTO temp.valori (v) VALUES (?)", {QString::fromUtf8(t)});
    BD().exec("INSERT INTO temp.valori (v) VALUES (NULL), (1), (0), (-3), (999999999), (1000000000), (7.0), (7.5), (x'31')");
    const catalog::Coloana* nrDosar = ColoanaCatalog(QStringLiteral("Familii"), QStringLiteral("NrDosar"));
    QStringList luate;
    BD().forEachRow("SELECT v, import_nr_dosar(v, 999999999) FROM temp.valori ORDER BY rowid", {}, [&](const RowView& r) {
        const QVariant v = r.value(0);
        SCOPED_TRACE(v.toString().toStdString());
        if (r.isNull(1))
            return;
        const QString text = importstrain::trim(v);
        EXPECT_FALSE(CitesteValoareIn(nrDosar, text).refuz);
        EXPECT_EQ(CitesteNumarTastat(text, FormatNumar{}).intreg(), r.integer(1));
        EXPECT_GE(r.integer(1), 1);
        luate << v.toString() + u'|' + QString::fromLatin1(v.typeName());
    });
    // The plain numbers, as text and as whole numbers, and nothing else.
    EXPECT_EQ(luate.join(", "), "1|QString, 7|QString, 999999999|QString, 123456789|QString, 1|qlonglong, "
                                "999999999|qlonglong");
}

TEST_F(ImportStrain, PersonsFamiliesLinksAndIncomesComeInAsTheForeignRegisterHoldsThem)
{
    CreeazaRegistruStrain(BD());
    ecran().answer(Answer::Yes);
    ImportDinAltaBaza();
    EXPECT_TRUE(ecran().allRepliesUsed());
    const QStringList mesaje = ecran().messages();
    ASSERT_EQ(mesaje.size(), 2) << mesaje.join("\n---\n").toStdString();
    EXPECT_TRUE(mesaje[0].startsWith("Baza de date contine tabelele dbo_ ale unui registru strain: 6 persoane si 4 "
                                     "familii."))
        << mesaje[0].toStdString();
    // The question before the import: "Nu" its default.
    EXPECT_EQ(std::find_if(ecran().shown().begin(), ecran().shown().end(),
                           [](const ScriptedUi::Shown& s) {
                               return s.kind == ScriptedUi::Kind::Message && s.buttons != MsgButtons::Ok;
                           })->defaultButton,
              Answer::No);
    EXPECT_EQ(mesaje[1], MesajAsteptat) << mesaje[1].toStdString();
    EXPECT_EQ(ecran().shown().last().title, "Import");

    // Persons under new keys from 2 on, in the order of their ids, with the
    // foreign keys in the import's own columns.
    struct Persoana {
        qint64 id;
        qint64 membruID;
        const char* nume;
        const char* prenume;
        const char* cnp;
        const char* serie;
        const char* nr;
        qint64 strada;
        const char* scara;
    };
    const Persoana persoane[] = {
        {1, 2, "Ionescu", "Vasile", "1700101011002", "AB", "100100", 10, "A"},
        {2, 3, "Ionescu", "Elena", "2700101011012", "AB", "100101", 10, ""},
        {3, 4, "Ionescu", "Mihai", "5100101011028", "", "", 10, ""},
        {4, 5, "Marin", "Ioana", "2750101011031", "CD", "200", 11, ""},
    };
    for (const Persoana& p : persoane) {
        SCOPED_TRACE(p.id);
        const Row r = BD().one("SELECT * FROM Membrii WHERE ID = ?", {p.id});
        EXPECT_EQ(r.integer("MembruID"), p.membruID);
        EXPECT_EQ(r.text("Nume"), p.nume);
        EXPECT_EQ(r.text("Prenume"), p.prenume);
        EXPECT_EQ(r.text("CNP"), p.cnp);
        EXPECT_EQ(r.integer("TipAct"), 2);
        EXPECT_EQ(r.text("SerieBI"), p.serie);
        EXPECT_EQ(r.text("NrBI"), p.nr);
        EXPECT_EQ(r.integer("id_loc"), 7);
        EXPECT_EQ(r.integer("id_strada"), p.strada);
        EXPECT_TRUE(r.isNull("id_nr_bloc"));
        EXPECT_EQ(r.text("scara"), p.scara);
    }
    // The CNP of a person already registered: one person per CNP, as the person editor keeps them.
    EXPECT_EQ(numar("SELECT COUNT(*) FROM Membrii"), 1 + 4);
    EXPECT_EQ(numar("SELECT COUNT(*) FROM Membrii WHERE CNP = '1800101010015'"), 1);

    // Dossiers and applications under one key each, from 2 on.
    struct Familie {
        qint64 cheie;
        qint64 nrDosar;
        const char* strada;
        QVariant nr, ap;
        qint64 titular;
        qint64 membri;
        const char* venitTotal; // of its incomes, as the application editor adds them up
    };
    const Familie familii[] = {
        {2, 501, "Florilor", "5", "3", 2, 3, "1010.5"},
        {3, 0, "Morii", QVariant(), QVariant(), 5, 1, "0"},
    };
    for (const Familie& f : familii) {
        SCOPED_TRACE(f.cheie);
        const Row d = BD().one("SELECT * FROM Familii WHERE FamilieID = ?", {f.cheie});
        EXPECT_EQ(d.integer("NrDosar"), f.nrDosar);
        EXPECT_EQ(d.text("Judet"), "Iasi");
        EXPECT_EQ(d.text("Localitate"), "Lunca");
        EXPECT_EQ(d.text("Strada"), f.strada);
        EXPECT_EQ(d.value("Nr"), f.nr);
        EXPECT_EQ(d.value("Ap"), f.ap);
        EXPECT_TRUE(d.isNull("Sc"));
        const Row c = BD().one("SELECT * FROM Cereri WHERE CerereID = ?", {f.cheie});
        EXPECT_EQ(c.integer("FamilieID"), f.cheie);
        EXPECT_EQ(c.integer("NrCerere"), f.nrDosar);
        EXPECT_EQ(c.integer("MembruID1"), f.titular);
        EXPECT_EQ(c.integer("MembruID2"), f.titular);
        EXPECT_EQ(c.integer("Stare"), 2);
        EXPECT_EQ(c.integer("NrMembrii"), f.membri);
        EXPECT_EQ(c.integer("NrCopii"), 0);
        EXPECT_EQ(c.currency("Cuantum"), Currency());
        EXPECT_EQ(c.currency("VenitTotal"), *Currency::parse(QString::fromLatin1(f.venitTotal)));
        EXPECT_EQ(c.integer("TipCerere"), 0);
        EXPECT_FALSE(c.boolean("Lege416"));
        EXPECT_FALSE(c.date("DataCerere").isValid());
    }

    // Links: the foreign kinship and occupation keys unchanged, their texts
    // cut to 80 and 50, "-" and 0 for a key without a value.
    QStringList legaturi;
    for (const Row& r : BD().query("SELECT L.*, M.ID FROM CereriMembrii L JOIN Membrii M ON M.MembruID = L.MembruID "
                                   "WHERE L.CerereID > 1 ORDER BY L.CerereID, M.ID"))
        legaturi << QStringLiteral("%1:%2:%3:%4:%5:%6:%7")
                        .arg(r.integer("CerereID"))
                        .arg(r.integer("ID"))
                        .arg(r.integer("RudenieID"))
                        .arg(r.text("Rudenie"))
                        .arg(r.integer("OcupatieID"))
                        .arg(r.text("Ocupatie"))
                        .arg(r.integer("TipMembru"));
    EXPECT_EQ(legaturi, QStringList({"2:1:1:titular:1:salariat:0", "2:2:2:sotie:1:salariat:0",
                                     "2:3:3:" + QString(80, 'c') + ":2:" + QString(50, 'o') + ":0", "3:4:1:titular:0:-:0"}));

    // Incomes: every row of every member, the amounts of one source added up.
    const Rows venituri = BD().query("SELECT * FROM Venituri WHERE CerereID > 1 ORDER BY CodVenit");
    ASSERT_EQ(venituri.size(), 2);
    EXPECT_EQ(venituri[0].integer("CerereID"), 2);
    EXPECT_EQ(venituri[0].integer("CodVenit"), 5);
    EXPECT_EQ(venituri[0].currency("Valoare"), *Currency::parse(QStringLiteral("1000.5")));
    EXPECT_EQ(venituri[1].integer("CerereID"), 2);
    EXPECT_EQ(venituri[1].integer("CodVenit"), 6);
    EXPECT_EQ(venituri[1].currency("Valoare"), *Currency::parse(QStringLiteral("10")));

    // A second run is refused and changes nothing.
    const QStringList dupa = instantaneu();
    const RezultatImport aDoua = ImportaRegistruStrain(BD());
    EXPECT_EQ(aDoua.stare, RezultatImport::Stare::Refuzat);
    EXPECT_TRUE(aDoua.motiv.startsWith("4 persoane din dbo_persoane sunt deja in registru (acelasi ID): registrul "
                                       "strain a fost importat deja. Nu s-a importat nimic.\n\nRanduri neimportate: 4\n"))
        << aDoua.motiv.toStdString();
    EXPECT_EQ(instantaneu(), dupa);
}

// The foreign tables in a file of their own: the same import, the file read
// through a copy and never changed.
TEST_F(ImportStrain, AForeignRegisterInAFileOfItsOwnComesInTheSameWay)
{
    TempFolder alt;
    const QString fisier = alt.file("strain.db");
    {
        Database s;
        s.open(fisier, Database::OpenMode::Create);
        CreeazaRegistruStrain(s);
    }
    const QByteArray octeti = continut(fisier);
    ecran().text(fisier).answer(Answer::Yes);
    ImportDinAltaBaza();
    EXPECT_TRUE(ecran().allRepliesUsed());
    const QStringList mesaje = ecran().messages();
    ASSERT_EQ(mesaje.size(), 2) << mesaje.join("\n---\n").toStdString();
    EXPECT_EQ(mesaje[0], "Fisierul " + QDir::toNativeSeparators(fisier)
                             + " contine tabelele dbo_ ale unui registru strain: 6 persoane si 4 familii. Se vor adauga "
                               "in registru persoanele, cate un dosar si o cerere aprobata pentru fiecare familie, cu "
                               "membrii si veniturile lor.\nSe adauga acum 2 familii.\n1 familie nu are in registrul strain numar de dosar sau "
                               "de cerere: primeste numarul 0.\n2 familii nu se vor importa: de ce, mai jos (lista se "
                               "arata si la sfarsit).\n\n"
                             + QString::fromUtf8(MesajAsteptat).section("\n\n", 1) + "\n\nImportati registrul strain?");
    EXPECT_EQ(mesaje[1], MesajAsteptat) << mesaje[1].toStdString();
    // The question before the import: "Nu" its default.
    EXPECT_EQ(std::find_if(ecran().shown().begin(), ecran().shown().end(),
                           [](const ScriptedUi::Shown& s) {
                               return s.kind == ScriptedUi::Kind::Message && s.buttons != MsgButtons::Ok;
                           })->defaultButton,
              Answer::No);
    EXPECT_EQ(numar("SELECT COUNT(*) FROM Cereri"), 3);
    EXPECT_EQ(continut(fisier), octeti);
    // Nothing of the foreign register stays attached.
    EXPECT_FALSE(BD().tableExists("dbo_persoane"));
    EXPECT_ANY_THROW(BD().query("SELECT COUNT(*) FROM strain.dbo_persoane"));
}

// What cannot be imported is refused with its reason, and the database is as
// it was, its columns included.
TEST_F(ImportStrain, RefusalsNameTheirReasonAndChangeNothing)
{
    struct Caz {
        const char* nume;
        std::function<void()> pregateste;
        QString mesaj;
    };
    const Caz cazuri[] = {
        {"a missing table", [] { CreeazaRegistruStrain(BD(), "dbo_strazi"); },
         "Registrul strain nu poate fi importat: lipseste tabela dbo_strazi. Nu s-a importat nimic."},
        {"a missing column", [] { CreeazaRegistruStrain(BD(), "dbo_persoane.scara"); },
         "Registrul strain nu poate fi importat: lipseste coloana dbo_persoane.scara. Nu s-a importat nimic."},
        {"no town-hall data",
         [] {
             CreeazaRegistruStrain(BD());
             BD().exec("DELETE FROM DatePrimarie");
         },
         "Introduceti mai intai datele primariei (judetul si localitatea): dosarele importate le primesc. Nu s-a "
         "importat nimic."},
    };
    for (const Caz& c : cazuri) {
        SCOPED_TRACE(c.nume);
        Tranzactie t(BD());
        c.pregateste();
        const QStringList inainte = instantaneu();
        const RezultatImport r = ImportaRegistruStrain(BD());
        EXPECT_EQ(r.stare, RezultatImport::Stare::Refuzat);
        EXPECT_EQ(r.motiv, c.mesaj);
        EXPECT_EQ(instantaneu(), inainte);
    }
}

// Values the person and income editors refuse stay out and are listed:
// a second name under one CNP, a control character in a name, an income
// that cannot be read, is negative or is not in the list of incomes. A
// family comes whole or not at all: one that names a person who stayed out,
// one person twice, or a member whose income stayed out, stays out and is
// listed by its holder's key, name and dossier number. The same CNP and
// name twice in the foreign register is one person.
TEST_F(ImportStrain, PersonsAndIncomesTheEditorsRefuseAreLeftOutAndListed)
{
    CreeazaRegistruStrain(BD());
    BD().exec("INSERT INTO dbo_persoane (id, Nume, Prenume, cui) VALUES (20, 'Dobre', 'Ana', '2850101324569'), "
              "(21, 'Dobre', 'Maria', '2850101324569'), (22, ?, 'Ion', '1850101010227'), "
              "(23, 'Dobre', 'Ion', '1850101010235'), (24, 'DOBRE ', ' ana', '2850101324569'), "
              "(25, 'Dobre', 'Paul', '1850101010251'), (26, 'Lazar', 'Ion', '1850101010261'), "
              "(27, 'Lazar', 'Ana', '2850101010271'), (28, 'Lazar', 'Dan', '1850101010286'), "
              "(29, 'Lazar', 'Eva', '2850101010296')",
              {QString(QChar(0)) + QChar(0x200B)});
    BD().exec("INSERT INTO dbo_familie VALUES (10, 20, 20, 1, 1), (11, 20, 21, 3, 1), (12, 22, 22, 1, 1), "
              "(13, 23, 23, 1, 1), (14, 24, 24, 1, 1), (15, 25, 25, 1, 1), (16, 25, 20, 2, 1), (17, 25, 24, 3, 1), "
              "(18, 26, 26, 1, 1), (19, 26, 27, 2, 1), (30, 28, 28, 1, 1), (31, 29, 29, 1, 1)");
    BD().exec("INSERT INTO dbo_documente_persoane VALUES (20, 2, '71'), (26, 2, '72')");
    // The first income of a member: 27's amount is no number, 28's source
    // is no number, 29's source is not in the list; 26's own income is good.
    BD().exec("INSERT INTO dbo_venituri_familie VALUES (23, 5, -500), (26, 5, 300), (27, 5, 'nu e numar'), "
              "(28, 'x', 100), (29, 200, 100)");
    const RezultatImport r = ImportaRegistruStrain(BD());
    ASSERT_EQ(r.stare, RezultatImport::Stare::Importat) << r.motiv.toStdString();
    for (const char* rand :
         {"persoana 21: CNP: CNP-ul 2850101324569 este si al persoanei 20 din dbo_persoane",
          "persoana 22: Nume: Nu puteti salva datele inainte de a introduce Numele",
          "Familia 20 (Dobre Ana, dosarul nr. 71) nu s-a importat: nu are membrul 21 (CNP: CNP-ul 2850101324569 este "
          "si al persoanei 20 din dbo_persoane)",
          "INCORECT. Trebuie sa existe obligatoriu titularul (familia 22 (Ion, fara numar de dosar)): Nume: Nu puteti "
          "salva datele inainte de a introduce Numele",
          "Familia 23 (Dobre Ion, fara numar de dosar) nu s-a importat: membrul 23: venitul: Valoare: valoarea "
          "\"-500\" nu poate fi negativa",
          "Familia 25 (Dobre Paul, fara numar de dosar) nu s-a importat: membrii 20 si 24 sunt aceeasi persoana "
          "(acelasi CNP si nume)",
          "Familia 26 (Lazar Ion, dosarul nr. 72) nu s-a importat: membrul 27: venitul: Valoare: valoarea \"nu e "
          "numar\" nu poate fi citita ca numar: Campul primeste doar un numar, cu virgula pentru zecimale.",
          "Familia 28 (Lazar Dan, fara numar de dosar) nu s-a importat: membrul 28: venitul: CodVenit: valoarea \"x\" "
          "nu poate fi citita ca numar: Campul primeste doar cifre.",
          "Familia 29 (Lazar Eva, fara numar de dosar) nu s-a importat: membrul 29: venitul: sursa de venit "
          "\"200\" nu este in lista veniturilor"})
        EXPECT_TRUE(r.Omise.toate().contains(QString::fromUtf8(rand))) << rand << "\n" << r.Omise.toate().join('\n').toStdString();
    // Nothing of a family left out: no dossier, no income of another member.
    EXPECT_EQ(numar("SELECT COUNT(*) FROM Venituri WHERE Valoare = 300"), 0);
    EXPECT_EQ(r.FamiliiOmise, 9); // with families 6 and 50 of the small register
    EXPECT_EQ(numar("SELECT COUNT(*) FROM Membrii WHERE CNP = '2850101324569'"), 1);
    EXPECT_EQ(numar("SELECT COUNT(*) FROM Membrii WHERE CNP = '1850101010227'"), 0);

    // The applications by their holder's foreign key: 20, 22, 23, 25, 26,
    // 28 and 29 stay out; 24 is the person 20.
    QStringList cereri;
    for (const Row& c : BD().query("SELECT M.ID, C.NrMembrii, (SELECT COUNT(*) FROM CereriMembrii L WHERE L.CerereID = "
                                   "C.CerereID) AS Legaturi, (SELECT COUNT(*) FROM Venituri V WHERE V.CerereID = "
                                   "C.CerereID) AS Venituri FROM Cereri C JOIN Membrii M ON M.MembruID = C.MembruID1 "
                                   "WHERE M.ID >= 20 ORDER BY C.CerereID"))
        cereri << QStringLiteral("%1:%2:%3:%4")
                      .arg(c.integer("ID"))
                      .arg(c.integer("NrMembrii"))
                      .arg(c.integer("Legaturi"))
                      .arg(c.integer("Venituri"));
    EXPECT_EQ(cereri, QStringList({"20:1:1:0"}));
}

// Into a register in use: its dossier and application numbers and one of
// its CNPs come again in the foreign register, in the database file or in a
// file of its own. No number above 0 is held twice afterwards, each family
// is whole, and the question and the end message say what was done.
struct ImportStrainInRegistru : ImportStrain, ::testing::WithParamInterface<bool> {};

TEST_P(ImportStrainInRegistru, TakenNumbersGetTheNextFreeOnesAndAKnownCnpIsTheRegistersPerson)
{
    const bool inFisierPropriu = GetParam();
    // The register: Pop Ion's dossier 501 (application 101), Dinu Ana's
    // dossier 900 and application 777.
    BD().exec("UPDATE Familii SET NrDosar = 501 WHERE FamilieID = 1");
    dosar(2, "Dinu", "Ana", "2900101012009", 2, 777);
    BD().exec("UPDATE Familii SET NrDosar = 900 WHERE FamilieID = 2");

    // Beside family 1 (501, taken by a dossier) and family 4 (no number):
    // family 30 with 777 (taken by an application) and the child 31, whose
    // CNP is Pop Ion's under his name; families 40 and 45 both with 950,
    // above every number of the register; family 60 with person 5, who holds
    // Pop Ion's CNP under another name.
    TempFolder alt;
    const QString fisier = alt.file("strain.db");
    Database propriu;
    if (inFisierPropriu)
        propriu.open(fisier, Database::OpenMode::Create);
    Database& s = inFisierPropriu ? propriu : BD();
    CreeazaRegistruStrain(s);
    s.exec("INSERT INTO dbo_persoane (id, Nume, Prenume, cui) VALUES (30, 'Vlad', 'Dan', '1850101010307'), "
           "(31, ' pop ', 'ION', '1800101010015'), (40, 'Toma', 'Ilie', '1850101010403'), "
           "(45, 'Radu', 'Vasile', '1850101010454'), (60, 'Enache', 'Maria', '2850101010608')");
    s.exec("INSERT INTO dbo_familie VALUES (20, 30, 30, 1, 1), (21, 30, 31, 3, 1), (22, 40, 40, 1, 1), "
           "(23, 45, 45, 1, 1), (24, 60, 60, 1, 1), (25, 60, 5, 3, 1)");
    s.exec("INSERT INTO dbo_documente_persoane VALUES (30, 2, '777'), (40, 2, '950'), (45, 2, ' 950'), (60, 2, '960')");
    propriu.close();

    if (inFisierPropriu)
        ecran().text(fisier);
    ecran().answer(Answer::Yes);
    ImportDinAltaBaza();
    EXPECT_TRUE(ecran().allRepliesUsed());
    const QStringList mesaje = ecran().messages();
    ASSERT_EQ(mesaje.size(), 2) << mesaje.join("\n---\n").toStdString();
    EXPECT_TRUE(mesaje[0].contains(
        "cu membrii si veniturile lor.\nSe adauga acum 5 familii.\n1 familie nu are in registrul strain numar de dosar sau de cerere: primeste "
        "numarul 0.\n3 familii au un numar de dosar sau de cerere care este deja folosit in registru sau la o "
        "alta familie din registrul strain: primesc ca numar de dosar si de cerere urmatoarele numere libere, dupa "
        "cel mai mare numar din registru. La sfarsit se arata numarul vechi si cel nou al fiecareia.\n"
        "3 familii nu se vor importa: de ce, mai jos (lista se arata si la sfarsit).\n\nFamilii fara numar de dosar sau "
        "de cerere (primesc numarul 0): 1\n- familia 4 (Marin Ioana, fara numar de dosar)\n\nRanduri neimportate: 5\n"))
        << mesaje[0].toStdString();
    for (const char* parte :
         {"Persoane care erau deja in registru (acelasi CNP si nume): 1\n",
          "fara numar apartament\n\n"
          "Familii fara numar de dosar sau de cerere (primesc numarul 0): 1\n"
          "- familia 4 (Marin Ioana, fara numar de dosar)\n\n"
          "Numere de dosar sau de cerere deja folosite, inlocuite cu numere noi la dosar si la cerere: 3\n"
          "- familia Ionescu Vasile: 501 -> 951\n"
          "- familia Vlad Dan: 777 -> 952\n"
          "- familia Radu Vasile: 950 -> 953\n\n"
          "Randuri neimportate",
          "\n- Familia 60 (Enache Maria, dosarul nr. 960) nu s-a importat: nu are membrul 5 (CNP: CNP-ul "
          "1800101010015 este in registru al persoanei Pop Ion)"})
        EXPECT_TRUE(mesaje[1].contains(QString::fromUtf8(parte))) << parte << "\n---\n" << mesaje[1].toStdString();

    // No number above 0 twice, among dossiers or among applications.
    EXPECT_EQ(numar("SELECT COUNT(*) FROM (SELECT NrDosar FROM Familii WHERE NrDosar > 0 GROUP BY NrDosar "
                    "HAVING COUNT(*) > 1)"),
              0);
    EXPECT_EQ(numar("SELECT COUNT(*) FROM (SELECT NrCerere FROM Cereri WHERE NrCerere > 0 GROUP BY NrCerere "
                    "HAVING COUNT(*) > 1)"),
              0);
    // Each imported family by its holder's foreign key: its dossier and
    // application number, its members and its links.
    QStringList familii;
    for (const Row& c : BD().query("SELECT M.ID, F.NrDosar, C.NrCerere, C.NrMembrii, (SELECT COUNT(*) FROM "
                                   "CereriMembrii L WHERE L.CerereID = C.CerereID) AS Legaturi FROM Cereri C "
                                   "JOIN Familii F ON F.FamilieID = C.FamilieID JOIN Membrii M ON M.MembruID = "
                                   "C.MembruID1 WHERE C.CerereID > 2 ORDER BY C.CerereID"))
        familii << QStringLiteral("%1:%2/%3:%4/%5")
                       .arg(c.integer("ID"))
                       .arg(c.integer("NrDosar"))
                       .arg(c.integer("NrCerere"))
                       .arg(c.integer("NrMembrii"))
                       .arg(c.integer("Legaturi"));
    EXPECT_EQ(familii, QStringList({"1:951/951:3/3", "4:0/0:1/1", "30:952/952:2/2", "40:950/950:1/1", "45:953/953:1/1"}));
    // The child 31 is Pop Ion of the register, in his family's links.
    EXPECT_EQ(numar("SELECT COUNT(*) FROM Membrii WHERE CNP = '1800101010015'"), 1);
    EXPECT_EQ(numar("SELECT COUNT(*) FROM CereriMembrii L JOIN Cereri C ON C.CerereID = L.CerereID JOIN Membrii M "
                    "ON M.MembruID = C.MembruID1 WHERE M.ID = 30 AND L.MembruID = 1"),
              1);
    // The register's own rows as they were.
    EXPECT_EQ(numar("SELECT NrDosar FROM Familii WHERE FamilieID = 1"), 501);
    EXPECT_EQ(numar("SELECT NrCerere FROM Cereri WHERE CerereID = 2"), 777);
}

INSTANTIATE_TEST_SUITE_P(, ImportStrainInRegistru, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& i) {
                             return i.param ? std::string("InAFileOfItsOwn") : std::string("InTheDatabaseFile");
                         });

TEST_F(ImportStrain, ACancelOrAFailureHalfWayChangesNothing)
{
    CreeazaRegistruStrain(BD());
    const QStringList inainte = instantaneu();

    // "Renunt" once the persons are written.
    ecran().cancelProgressAt(3);
    RezultatImport r = ImportaRegistruStrain(BD());
    EXPECT_EQ(r.stare, RezultatImport::Stare::Renuntat);
    EXPECT_EQ(instantaneu(), inainte);

    // A write of the member links refused after the rest went in.
    BD().exec("CREATE TRIGGER refuza BEFORE INSERT ON Venituri BEGIN SELECT RAISE(ABORT, 'refuzat'); END");
    ecran().clear();
    ecran().answer(Answer::Yes);
    ImportDinAltaBaza();
    // The refusal's own text goes to the log; the clerk reads that nothing came in.
    EXPECT_TRUE(ecran().messages().last().contains("Nu s-a importat nimic: registrul a ramas cum era."))
        << ecran().messages().last().toStdString();
    EXPECT_EQ(instantaneu(), inainte);

    // "Anulare" at the question: nothing at all, said as the register import
    // says it; "Nu" goes on to the file picker.
    ecran().clear();
    ecran().answer(Answer::Cancel);
    ImportDinAltaBaza();
    EXPECT_EQ(ecran().messages().size(), 2);
    EXPECT_EQ(ecran().messages().last(), "Importul a fost oprit. Nu s-a importat nimic.");
    ecran().clear();
    ecran().answer(Answer::No).cancelText();
    ImportDinAltaBaza();
    EXPECT_TRUE(ecran().allRepliesUsed());
    EXPECT_EQ(instantaneu(), inainte);
}

// The second PC of the test below; nothing in an ordinary run.
TEST(ImportStrainConcurent, Copil)
{
    RuleazaCopilImport();
}

TEST_F(ImportStrain, TwoPCsImportingAtOnceBringTheForeignRegisterInOnce)
{
    CreeazaRegistruStrain(BD());
    TempFolder lucru;
    const QList<ImportCopil> r = DouaImporturiDeodata("ImportStrainConcurent.Copil", BD().file(), {}, lucru);
    ASSERT_EQ(r.size(), 2);
    QStringList stari{r[0].stare, r[1].stare};
    stari.sort();
    EXPECT_EQ(stari, QStringList({"Importat", "Refuzat"})) << r[0].motiv.toStdString() << r[1].motiv.toStdString();
    // The CNP of a person already registered: one person per CNP, as the person editor keeps them.
    EXPECT_EQ(numar("SELECT COUNT(*) FROM Membrii"), 1 + 4);
    EXPECT_EQ(numar("SELECT COUNT(*) FROM Membrii WHERE CNP = '1800101010015'"), 1);
    EXPECT_EQ(numar("SELECT COUNT(*) FROM Cereri"), 1 + 2);
}

// "Renunt" at any stage of the import of a file of its own: while it is
// copied, checked, read and counted (before the question), while the
// families are planned and after any block of rows written (after "Da"), and
// at the very end. One window is up from the moment the file is chosen, the
// question asked over it, and the register stays as it was. Once the file is
// in, a second run is refused before the question.
TEST_F(ImportStrain, RenuntAtAnyStageFromTheChosenFileLeavesTheRegisterAsItWas)
{
    TempFolder alt;
    const QString fisier = alt.file("strain.db");
    {
        Database s;
        s.open(fisier, Database::OpenMode::Create);
        CreeazaRegistruStrain(s);
    }
    const QStringList inainte = instantaneu();
    // "Nu" at the question: said as the register import says it.
    ecran().text(fisier).answer(Answer::No);
    ImportDinAltaBaza();
    EXPECT_TRUE(ecran().allRepliesUsed());
    EXPECT_EQ(ecran().messages().last(), "Importul a fost oprit. Nu s-a importat nimic.");
    EXPECT_EQ(instantaneu(), inainte);
    // The question comes once the count reached step 500.
    for (const int pas : {1, 101, 151, 400, 500, 501, 560, 601, 800, 999, 1000}) {
        SCOPED_TRACE(pas);
        ecran().clear();
        ecran().text(fisier);
        if (pas > 500)
            ecran().answer(Answer::Yes);
        ecran().cancelProgressAt(pas);
        ImportDinAltaBaza();
        EXPECT_TRUE(ecran().allRepliesUsed());
        ASSERT_FALSE(ecran().messages().isEmpty());
        EXPECT_EQ(ecran().messages().last(), "Importul a fost oprit. Nu s-a importat nimic.");
        QList<ScriptedUi::Kind> feluri;
        for (const ScriptedUi::Shown& s : ecran().shown())
            feluri << s.kind;
        EXPECT_EQ(feluri.mid(0, 2), (QList<ScriptedUi::Kind>{ScriptedUi::Kind::OpenFile, ScriptedUi::Kind::Progress}));
        EXPECT_EQ(feluri.count(ScriptedUi::Kind::Progress), 1);
        const ScriptedUi::Shown& fereastra = ecran().shown()[1];
        EXPECT_GE(fereastra.lastStep, pas);
        if (pas < fereastra.maximum) {
            EXPECT_LT(fereastra.lastStep, std::min(fereastra.maximum, pas + 250));
        }
        EXPECT_EQ(instantaneu(), inainte);
    }

    ecran().clear();
    ecran().text(fisier).answer(Answer::Yes);
    ImportDinAltaBaza();
    EXPECT_TRUE(ecran().messages().last().startsWith("Import terminat.")) << ecran().messages().last().toStdString();
    const QStringList dupa = instantaneu();
    ecran().clear();
    ecran().text(fisier);
    ImportDinAltaBaza();
    EXPECT_TRUE(ecran().allRepliesUsed());
    ASSERT_EQ(ecran().messages().size(), 1);
    EXPECT_TRUE(ecran().messages()[0].startsWith("4 persoane din dbo_persoane sunt deja in registru (acelasi ID): registrul "
                                                 "strain a fost importat deja. Nu s-a importat nimic."));
    EXPECT_EQ(instantaneu(), dupa);
}

// The foreign tables in the database file: counted under the window before
// the question, "Renunt" there asks nothing; once imported, a second run is
// refused before the question.
TEST_F(ImportStrain, InTheDatabaseFileTheCountIsUnderTheWindowAndASecondRunIsRefusedBeforeTheQuestion)
{
    CreeazaRegistruStrain(BD());
    const QStringList inainte = instantaneu();
    ecran().cancelProgressAt(1);
    ImportDinAltaBaza();
    EXPECT_EQ(ecran().messages(), QStringList{"Importul a fost oprit. Nu s-a importat nimic."});
    EXPECT_EQ(instantaneu(), inainte);

    ecran().clear();
    ecran().answer(Answer::Yes);
    ImportDinAltaBaza();
    EXPECT_TRUE(ecran().allRepliesUsed());
    QList<ScriptedUi::Kind> feluri;
    for (const ScriptedUi::Shown& s : ecran().shown())
        feluri << s.kind;
    EXPECT_EQ(feluri, (QList<ScriptedUi::Kind>{ScriptedUi::Kind::Progress, ScriptedUi::Kind::Message, ScriptedUi::Kind::Message}));
    EXPECT_EQ(ecran().shown()[0].lastStep, ecran().shown()[0].maximum);
    const QStringList dupa = instantaneu();
    ecran().clear();
    ecran().answer(Answer::No);
    ImportDinAltaBaza();
    EXPECT_TRUE(ecran().allRepliesUsed());
    ASSERT_EQ(ecran().messages().size(), 1);
    EXPECT_TRUE(ecran().messages()[0].startsWith("4 persoane din dbo_persoane sunt deja in registru (acelasi ID): registrul "
                                                 "strain a fost importat deja. Nu s-a importat nimic."));
    EXPECT_TRUE(ecran().messages()[0].endsWith("\n\nAlegeti o alta baza de date din care se importa?"));
    EXPECT_EQ(instantaneu(), dupa);
}

namespace {

// A foreign register of `familii` families of two (holder and partner),
// each with its dossier document, address and the holder's income.
void RegistruStrainDe(Database& db, int familii)
{
    CreeazaRegistruStrain(db);
    db.exec("DELETE FROM dbo_persoane");
    db.exec("DELETE FROM dbo_familie");
    db.exec("DELETE FROM dbo_documente_persoane");
    db.exec("DELETE FROM dbo_venituri_familie");
    for (int i = 1; i <= familii; ++i) {
        const int titular = 100 + 2 * i, partener = titular + 1;
        db.exec("INSERT INTO dbo_persoane VALUES (?, 'Familia', ?, ?, 'XY', ?, 7, 10, 20, NULL, 30, NULL), "
                "(?, 'Familia', ?, ?, 'XY', ?, 7, 10, 20, NULL, 30, NULL)",
                {titular, QStringLiteral("Titular%1").arg(i), gendata::CNP(QDate(1970, 1, 1), true, 1 + titular / 1000, titular % 1000),
                 QString::number(titular), partener, QStringLiteral("Partener%1").arg(i),
                 gendata::CNP(QDate(1970, 1, 1), false, 1 + partener / 1000, partener % 1000), QString::number(partener)});
        db.exec("INSERT INTO dbo_familie VALUES (?, ?, ?, 1, 1), (?, ?, ?, 2, 1)",
                {2 * i, titular, titular, 2 * i + 1, titular, partener});
        db.exec("INSERT INTO dbo_documente_persoane VALUES (?, 2, ?)", {titular, QString::number(i)});
        db.exec("INSERT INTO dbo_venituri_familie VALUES (?, 5, 250)", {titular});
    }
}

} // namespace

// A disk that fills up in the middle of a statement of the writing: nothing
// comes, the register is as it was, the clerk is told; once there is room,
// the same file comes whole on the same connection.
TEST_F(ImportStrain, ADiskFullInTheMiddleOfTheWritingLeavesTheRegisterAsItWas)
{
    TempFolder alt;
    const QString fisier = alt.file("strain.db");
    {
        Database s;
        s.open(fisier, Database::OpenMode::Create);
        Tranzactie t(s);
        RegistruStrainDe(s, 1500);
        t.commit();
    }
    const QStringList inainte = instantaneu();
    const qint64 importate = numar("SELECT COUNT(*) FROM CereriImportate");
    // Room for a few blocks of the persons, not for all of them.
    BD().query(QStringLiteral("PRAGMA max_page_count = %1").arg(numar("PRAGMA page_count") + 40));
    ecran().text(fisier).answer(Answer::Yes);
    ImportDinAltaBaza();
    BD().query("PRAGMA max_page_count = 1000000");
    EXPECT_TRUE(ecran().allRepliesUsed());
    ASSERT_FALSE(ecran().messages().isEmpty());
    EXPECT_TRUE(ecran().messages().last().startsWith("Importul nu s-a putut face: Discul este plin."))
        << ecran().messages().last().toStdString();
    EXPECT_TRUE(ecran().messages().last().contains("Nu s-a importat nimic: registrul a ramas cum era."));
    EXPECT_EQ(instantaneu(), inainte);
    EXPECT_EQ(numar("SELECT COUNT(*) FROM CereriImportate"), importate);

    ecran().clear();
    ecran().text(fisier).answer(Answer::Yes);
    ImportDinAltaBaza();
    EXPECT_TRUE(ecran().messages().last().startsWith("Import terminat.")) << ecran().messages().last().toStdString();
    EXPECT_EQ(numar("SELECT COUNT(*) FROM Membrii WHERE ID IS NOT NULL"), 3000);
    EXPECT_EQ(numar("SELECT COUNT(*) FROM CereriImportate"), importate + 1500);
}

// A family left out by an income it cannot read comes in once the file is
// mended: the rerun finds the persons the first run brought by their
// foreign key and the families by their holder, brings that family alone
// with those persons, and says so in its question; a third run is refused.
TEST_F(ImportStrain, AFamilyLeftOutComesInOnALaterRunWithNoPersonTwice)
{
    RegistruStrainDe(BD(), 3);
    // Family 104's holder: a second income row that cannot be read.
    BD().exec("INSERT INTO dbo_venituri_familie VALUES (104, 5, 'nu e numar')");
    RezultatImport r = ImportaRegistruStrain(BD());
    ASSERT_EQ(r.stare, RezultatImport::Stare::Importat) << r.motiv.toStdString();
    EXPECT_EQ(r.Persoane, 6);
    EXPECT_EQ(r.Cereri, 2);
    EXPECT_EQ(r.Omise.toate(), QStringList{"Familia 104 (Familia Titular2, dosarul nr. 2) nu s-a importat: membrul 104: venitul "
                                   "2 din 2: Valoare: valoarea \"nu e numar\" nu poate fi citita ca numar: Campul primeste "
                                   "doar un numar, cu virgula pentru zecimale."});

    BD().exec("UPDATE dbo_venituri_familie SET Valoare = 700 WHERE id_pers = 104 AND Valoare = 'nu e numar'");
    ecran().answer(Answer::Yes);
    ImportDinAltaBaza();
    EXPECT_TRUE(ecran().allRepliesUsed());
    QStringList mesaje = ecran().messages();
    ASSERT_EQ(mesaje.size(), 2) << mesaje.join("\n---\n").toStdString();
    EXPECT_TRUE(mesaje[0].contains("\nUn import anterior a adus deja 6 persoane si 2 familii, care raman asa cum sunt (o "
                                   "persoana nu se adauga a doua oara). Se adauga acum 1 familie.\n"))
        << mesaje[0].toStdString();
    EXPECT_TRUE(mesaje[1].startsWith("Import terminat.\nPersoane: 0\nDosare: 1\nCereri: 1\nMembri in cereri: 2\nVenituri: 1\n"
                                     "Persoane aduse deja de un import anterior: 6\n"))
        << mesaje[1].toStdString();
    // Every foreign person once; family 104 with its two members and both incomes of its holder.
    EXPECT_EQ(numar("SELECT COUNT(*) FROM Membrii WHERE ID IS NOT NULL"), 6);
    EXPECT_EQ(numar("SELECT COUNT(DISTINCT ID) FROM Membrii WHERE ID IS NOT NULL"), 6);
    const qint64 cerere = numar("SELECT C.CerereID FROM Cereri C JOIN Membrii M ON M.MembruID = C.MembruID1 WHERE M.ID = 104");
    EXPECT_EQ(numar("SELECT COUNT(*) FROM Cereri C JOIN Membrii M ON M.MembruID = C.MembruID1 WHERE M.ID = 104"), 1);
    EXPECT_EQ(numar("SELECT COUNT(*) FROM CereriMembrii L JOIN Membrii M ON M.MembruID = L.MembruID "
                    "WHERE L.CerereID = ? AND M.ID IN (104, 105)",
                    {cerere}),
              2);
    EXPECT_EQ(BD().one("SELECT Valoare FROM Venituri WHERE CerereID = ? AND CodVenit = 5", {cerere}).currency("Valoare"),
              *Currency::parse(QStringLiteral("950")));
    EXPECT_EQ(numar("SELECT COUNT(*) FROM Cereri"), 1 + 3);

    const QStringList dupa = instantaneu();
    ecran().clear();
    ecran().answer(Answer::No);
    ImportDinAltaBaza();
    mesaje = ecran().messages();
    ASSERT_EQ(mesaje.size(), 1) << mesaje.join("\n---\n").toStdString();
    EXPECT_TRUE(mesaje[0].startsWith("6 persoane din dbo_persoane sunt deja in registru (acelasi ID)")) << mesaje[0].toStdString();
    EXPECT_EQ(instantaneu(), dupa);
}

// Two foreign registers number different people alike (another commune's,
// or one renumbered since): the second, imported after the first, is known
// by its CNPs, never by its ids. Every person already here stays as it was,
// each application of the second run holds only the persons its own family
// names, none of its families is taken for one already here, and each is
// accounted for: come, or left out and named (a person whose CNP this
// register holds under another name, its id another person's here, named
// with both CNPs). Either file a second time brings nothing.
TEST_F(ImportStrain, ASecondRegisterNumberingOtherPeopleAlikeBringsItsOwnPersons)
{
    TempFolder alt;
    const QString primul = alt.file("primul.db"), alDoilea = alt.file("aldoilea.db");
    {
        Database s;
        s.open(primul, Database::OpenMode::Create);
        RegistruStrainDe(s, 3);
    }
    {
        // The same ids 102-107, other people: born in 1985, named Alt...; the
        // same dossier numbers. Partner 105 carries the CNP of Pop Ion, this
        // register's, under another name.
        Database s;
        s.open(alDoilea, Database::OpenMode::Create);
        RegistruStrainDe(s, 3);
        for (const Row& p : s.query("SELECT id FROM dbo_persoane"))
            s.exec("UPDATE dbo_persoane SET Nume = 'Alt', cui = ? WHERE id = ?",
                   {gendata::CNP(QDate(1985, 5, 5), p.integer("id") % 2 == 0, 2, p.integer("id")), p.integer("id")});
        s.exec("UPDATE dbo_persoane SET cui = '1800101010015' WHERE id = 105");
    }
    RezultatImport r = ImportaRegistruStrainDinCopie(BD(), primul, primul);
    ASSERT_EQ(r.stare, RezultatImport::Stare::Importat) << r.motiv.toStdString();
    ASSERT_EQ(r.Cereri, 3);
    const auto persoane = [] {
        QStringList out;
        for (const Row& p : BD().query("SELECT MembruID, Nume, Prenume, CNP, ID FROM Membrii ORDER BY MembruID"))
            out << QStringLiteral("%1|%2|%3|%4|%5")
                       .arg(p.integer("MembruID"))
                       .arg(p.text("Nume"), p.text("Prenume"), p.text("CNP"))
                       .arg(p.integer("ID"));
        return out;
    };
    const QStringList inainte = persoane();
    const qint64 ultimaCerere = numar("SELECT MAX(CerereID) FROM Cereri");

    const MarimeStraina m = [&] {
        Database c;
        c.open(alDoilea);
        return NumaraStrain(c, SchemaPrincipala, &BD());
    }();
    EXPECT_FALSE(m.refuz);
    EXPECT_EQ(m.existente, 0);
    EXPECT_EQ(m.persoaneDeja, 0);
    EXPECT_EQ(m.familiiNoi, 2);
    r = ImportaRegistruStrainDinCopie(BD(), alDoilea, alDoilea);
    ASSERT_EQ(r.stare, RezultatImport::Stare::Importat) << r.motiv.toStdString();
    EXPECT_EQ(r.Existente, 0);
    EXPECT_EQ(r.PersoaneDeja, 0);
    EXPECT_EQ(r.PersoaneExistente, 0);
    EXPECT_EQ(r.Persoane, 5);
    // Every family of the file: come, or named.
    EXPECT_EQ(r.Cereri, 2);
    EXPECT_EQ(r.FamiliiOmise, 1);
    const QString cnp105 = gendata::CNP(QDate(1970, 1, 1), false, 1, 105);
    EXPECT_EQ(r.Omise.toate(),
              QStringList({"persoana 105: CNP: CNP-ul 1800101010015 este in registru al persoanei Pop Ion (ID-ul 105 este "
                           "in registru al altei persoane, cu CNP-ul " + cnp105
                               + "; in registrul strain CNP-ul este 1800101010015)",
                           "Familia 104 (Alt Titular2, dosarul nr. 2) nu s-a importat: nu are membrul 105 (CNP: CNP-ul "
                           "1800101010015 este in registru al persoanei Pop Ion (ID-ul 105 este in registru al altei "
                           "persoane, cu CNP-ul " + cnp105 + "; in registrul strain CNP-ul este 1800101010015))"}))
        << r.Omise.toate().join('\n').toStdString();
    // The persons here before, as they were.
    EXPECT_EQ(persoane().mid(0, inainte.size()), inainte);
    // The holder of the family left out comes as a person in no
    // application: named in the question and in the end message as that
    // family's, which the list of what does not come names below.
    const QStringList faraCerere{"persoana 104 (Alt Titular2): familia ei nu se importa, vezi mai jos"};
    EXPECT_EQ(m.persoaneFaraCerere.toate(), faraCerere);
    EXPECT_EQ(r.PersoaneFaraCerere.toate(), faraCerere);
    for (const QString& text : {IntrebareStrain(m), MesajImport(r)}) {
        EXPECT_TRUE(text.contains("care nu intra in nici o cerere (se adauga fara cerere): 1\n- persoana 104 (Alt Titular2): "
                                  "familia ei nu se importa, vezi mai jos\n\nRanduri neimportate: 2\n"))
            << text.toStdString();
        EXPECT_FALSE(text.contains("Familii deja in registru")) << text.toStdString();
    }
    // Each application of the run: its holder and members the second file's
    // persons of that family, by CNP and name, and none other.
    QMap<QString, QStringList> asteptat; // the holder's CNP -> the members' CNPs and names
    {
        Database s;
        s.open(alDoilea);
        for (const Row& f : s.query("SELECT T.cui AS t, M.cui AS m, M.Nume || ' ' || M.Prenume AS nume FROM dbo_familie F "
                                    "JOIN dbo_persoane T ON T.id = F.id_pers_titular JOIN dbo_persoane M ON M.id = "
                                    "F.id_pers_membru WHERE F.id_pers_titular <> 104 ORDER BY M.cui"))
            asteptat[f.text("t")] << f.text("m") + ' ' + f.text("nume");
    }
    QMap<QString, QStringList> venite;
    for (const Row& l : BD().query("SELECT T.CNP AS t, M.CNP AS m, M.Nume || ' ' || M.Prenume AS nume FROM Cereri C "
                                   "JOIN Membrii T ON T.MembruID = C.MembruID1 JOIN CereriMembrii L ON L.CerereID = "
                                   "C.CerereID JOIN Membrii M ON M.MembruID = L.MembruID WHERE C.CerereID > ? ORDER BY M.CNP",
                                   {ultimaCerere}))
        venite[l.text("t")] << l.text("m") + ' ' + l.text("nume");
    EXPECT_EQ(venite, asteptat);
    EXPECT_EQ(numar("SELECT COUNT(*) FROM (SELECT MembruID FROM CereriMembrii GROUP BY MembruID HAVING COUNT(*) > 1)"), 0);

    // Either file again: nothing comes.
    const QStringList dupa = instantaneu();
    for (const QString& fisier : {alDoilea, primul}) {
        SCOPED_TRACE(fisier.toStdString());
        r = ImportaRegistruStrainDinCopie(BD(), fisier, fisier);
        EXPECT_EQ(r.stare, RezultatImport::Stare::Refuzat);
        EXPECT_TRUE(r.motiv.contains("registrul strain a fost importat deja")) << r.motiv.toStdString();
        EXPECT_EQ(instantaneu(), dupa);
    }
}

// A second file of the same foreign register gives families already here
// a member their applications lack: a new child of family 104, and person
// 103 (partner of family 102, here already) in family 106 too. Each
// application stays as it is (it may be approved, its aid computed on its
// members); the child comes as a person in no application; the question,
// the end message and a refusal name each such family with the members it
// lacks, and the list of persons in no application names neither of them,
// only the person the file puts in no family.
TEST_F(ImportStrain, AFamilyHereThatTheNextFileGivesAMemberStaysAsItIsAndIsNamedWithIt)
{
    TempFolder alt;
    const QString primul = alt.file("primul.db"), copil = alt.file("copil.db"), alDoilea = alt.file("aldoilea.db");
    const QString cnpCopil = gendata::CNP(QDate(2015, 6, 1), false, 1, 200);
    // The first file's three families; the second's, the same with the new
    // members, and (`familieNoua`) a fourth family and a person in no family.
    const auto fisier = [&](const QString& cale, bool membriNoi, bool familieNoua) {
        Database s;
        s.open(cale, Database::OpenMode::Create);
        RegistruStrainDe(s, familieNoua ? 4 : 3);
        if (membriNoi) {
            s.exec("INSERT INTO dbo_persoane VALUES (200, 'Familia', 'Copil2', ?, NULL, NULL, 7, 10, 20, NULL, 30, NULL)",
                   {cnpCopil});
            s.exec("INSERT INTO dbo_familie VALUES (100, 104, 200, 3, 2), (101, 106, 103, 2, 1)");
        }
        if (familieNoua)
            s.exec("INSERT INTO dbo_persoane VALUES (201, 'Fara', 'Familie', ?, NULL, NULL, 7, 10, 20, NULL, 30, NULL)",
                   {gendata::CNP(QDate(1990, 2, 2), true, 1, 201)});
    };
    fisier(primul, false, false);
    fisier(copil, true, false);
    fisier(alDoilea, true, true);
    RezultatImport r = ImportaRegistruStrainDinCopie(BD(), primul, primul);
    ASSERT_EQ(r.stare, RezultatImport::Stare::Importat) << r.motiv.toStdString();
    ASSERT_EQ(r.Cereri, 3);
    // Each application by its holder's foreign id: its members' ids.
    const auto membri = [] {
        QMap<qint64, QList<qint64>> out;
        for (const Row& l : BD().query("SELECT T.ID AS t, M.ID AS m FROM Cereri C JOIN Membrii T ON T.MembruID = C.MembruID1 "
                                       "JOIN CereriMembrii L ON L.CerereID = C.CerereID JOIN Membrii M ON M.MembruID = "
                                       "L.MembruID WHERE T.ID IS NOT NULL ORDER BY T.ID, M.ID"))
            out[l.integer("t")] << l.integer("m");
        return out;
    };
    const QMap<qint64, QList<qint64>> aduse = membri();
    ASSERT_EQ(aduse.value(104), (QList<qint64>{104, 105}));
    ASSERT_EQ(aduse.value(106), (QList<qint64>{106, 107}));

    const QString lipsa = "Familii deja in registru carora le lipseste un membru din fisier (cererea ramane asa cum este; "
                          "adaugati-l din fereastra cererii): 2\n"
                          "- Familia 104 (Familia Titular2, dosarul nr. 2): Familia Copil2 (persoana 200)\n"
                          "- Familia 106 (Familia Titular3, dosarul nr. 3): Familia Partener1 (persoana 103)";
    // Nothing but the new members: refused, the families named all the same.
    const QStringList inainte = instantaneu();
    r = ImportaRegistruStrainDinCopie(BD(), copil, copil);
    EXPECT_EQ(r.stare, RezultatImport::Stare::Refuzat);
    EXPECT_TRUE(r.motiv.contains("registrul strain a fost importat deja. Nu s-a importat nimic.\n\n" + lipsa))
        << r.motiv.toStdString();
    EXPECT_EQ(instantaneu(), inainte);

    const MarimeStraina m = [&] {
        Database c;
        c.open(alDoilea);
        return NumaraStrain(c, SchemaPrincipala, &BD());
    }();
    ASSERT_FALSE(m.refuz) << m.refuz->toStdString();
    EXPECT_EQ(m.existente, 3);
    EXPECT_EQ(m.familiiNoi, 1);
    r = ImportaRegistruStrainDinCopie(BD(), alDoilea, alDoilea);
    ASSERT_EQ(r.stare, RezultatImport::Stare::Importat) << r.motiv.toStdString();
    EXPECT_EQ(r.Existente, 3);
    EXPECT_EQ(r.Cereri, 1);
    EXPECT_EQ(r.Persoane, 4); // the fourth family's two, the child and the person in no family
    for (const QStringList& lista : {m.membriLipsa.toate(), r.MembriLipsa.toate()})
        EXPECT_EQ(lista, QStringList({"Familia 104 (Familia Titular2, dosarul nr. 2): Familia Copil2 (persoana 200)",
                                      "Familia 106 (Familia Titular3, dosarul nr. 3): Familia Partener1 (persoana 103)"}));
    const QStringList faraCerere{"persoana 201 (Fara Familie)"};
    EXPECT_EQ(m.persoaneFaraCerere.toate(), faraCerere);
    EXPECT_EQ(r.PersoaneFaraCerere.toate(), faraCerere);
    const QString intrebare = IntrebareStrain(m);
    EXPECT_TRUE(intrebare.contains("\nLa 2 familii deja in registru, cererile din registru nu au toti membrii din fisier: "
                                   "raman asa cum sunt. Se arata mai jos.\n"))
        << intrebare.toStdString();
    for (const QString& text : {intrebare, MesajImport(r)})
        EXPECT_TRUE(text.contains("\n\n" + lipsa + "\n\nPersoane din registrul strain care nu intra in nici o cerere (se "
                                  "adauga fara cerere): 1\n- persoana 201 (Fara Familie)"))
            << text.toStdString();

    // The applications here keep their members; the child is a person in
    // no application, once.
    const QMap<qint64, QList<qint64>> dupa = membri();
    for (const qint64 titular : {102, 104, 106})
        EXPECT_EQ(dupa.value(titular), aduse.value(titular)) << titular;
    EXPECT_EQ(dupa.value(108), (QList<qint64>{108, 109}));
    EXPECT_EQ(numar("SELECT COUNT(*) FROM Membrii WHERE CNP = ? AND ID = 200", {cnpCopil}), 1);
    EXPECT_EQ(numar("SELECT COUNT(*) FROM CereriMembrii L JOIN Membrii M ON M.MembruID = L.MembruID WHERE M.CNP = ?",
                    {cnpCopil}),
              0);
}

// A foreign person under a CNP this register holds is this register's
// person when the search would take the names for one; a new person comes
// with the blanks around its names gone, found by the search.
TEST_F(ImportStrain, NamesAreComparedAsTheSearchComparesThemAndComeTrimmed)
{
    RegistruStrainDe(BD(), 0);
    const int n = static_cast<int>(std::size(CazuriNume));
    const auto cnp = CnpCazNume;
    for (int i = 0; i < n; ++i) {
        const CazNume& c = CazuriNume[i];
        if (c.registruNume)
            persoana(20 + i, QString::fromUtf8(c.registruNume), QString::fromUtf8(c.registruPrenume), cnp(i));
        const qint64 k = 300 + i;
        BD().exec("INSERT INTO dbo_persoane (id, Nume, Prenume, cui) VALUES (?, ?, ?, ?)",
                  {k, QString::fromUtf8(c.nume), QString::fromUtf8(c.prenume), cnp(i)});
        BD().exec("INSERT INTO dbo_familie VALUES (?, ?, ?, 1, 1)", {k, k, k});
        BD().exec("INSERT INTO dbo_documente_persoane VALUES (?, 2, ?)", {k, QString::number(600 + i)});
    }
    const RezultatImport r = ImportaRegistruStrain(BD());
    ASSERT_EQ(r.stare, RezultatImport::Stare::Importat) << r.motiv.toStdString();
    VerificaCazuriNume(r, 2); // the person, and the family it keeps out
}

// A person whose every value is plainly good is taken by the statements
// alone, any other is read in C++; where the two meet they agree. Persons at
// each edge of a plain row: each comes with exactly the values written,
// under the next key in the order of the ids whichever way it was taken, is
// the person it is the same as, or is left out with its reason, the reasons
// listed in the order of the ids. The ids are written as a converter may
// write them, in a column of no type; the table is in their order.
TEST_F(ImportStrain, APersonAtTheEdgeOfAPlainRowComesOrIsLeftOutAsAnyOther)
{
    const auto cnp = [](int i) { return gendata::CNP(QDate(1971, 2, 3), i % 2 == 0, 4, i); };
    // The person editor keeps 20 characters of a surname (the column, 255).
    const int marime = 20;
    const QString lung = QString(marime, u'N'), preaLung = QString(marime + 1, u'N');
    QString gresit = cnp(17);
    gresit[12] = QChar(u'0' + (gresit[12].digitValue() + 1) % 10);
    const QVariant nul;
    struct Caz {
        const char* ce;
        QVariant id, nume, prenume, cui, serie, strada, scara;
        // The person it is, as Membrii holds it (MembruID|Nume|Prenume|CNP|
        // SerieBI|NrBI|ID|id_strada|scara), or the line it is left out with.
        QString vine;
    };
    const Caz cazuri[] = {
        {"plain", 10, "Ionescu", "Ana", cnp(10), "AB", 5, "B", "4|Ionescu|Ana|" + cnp(10) + "|AB|10|10|5|B"},
        {"a surname of the column's size", 11, lung, "Ana", cnp(11), "AB", 5, nul,
         "5|" + lung + "|Ana|" + cnp(11) + "|AB|11|11|5|"},
        {"a surname one over", 12, preaLung, "Ana", cnp(12), "AB", 5, nul,
         QStringLiteral("persoana 12: Nume: textul \"%1\" are %2 caractere, iar programul pastreaza cel mult %3")
             .arg(preaLung)
             .arg(marime + 1)
             .arg(marime)},
        {"a surname of the column's size in letters with marks", 13, QString(marime, u'Ș'), "Ana", cnp(13), "AB", 5, nul,
         "6|" + QString(marime, u'Ș') + "|Ana|" + cnp(13) + "|AB|13|13|5|"},
        {"blanks around the names", 14, " Pop ", "\tIon ", cnp(14), " AB", 5, nul,
         "7|Pop|Ion|" + cnp(14) + "|AB|14|14|5|"},
        {"a control character", 15, QStringLiteral("Po") + QChar(1) + "p", "Ion", cnp(15), "AB", 5, nul,
         "8|Pop|Ion|" + cnp(15) + "|AB|15|15|5|"},
        {"an invisible character", 16, QStringLiteral("Pop") + QChar(0x200B) + "escu", "Ion", cnp(16), "AB", 5, nul,
         "9|Popescu|Ion|" + cnp(16) + "|AB|16|16|5|"},
        {"a wrong check digit", 17, "Pop", "Ion", gresit, "AB", 5, nul,
         "persoana 17: CNP: CNP-ul \"" + gresit + "\" este gresit"},
        {"a blank after the CNP", 18, "Pop", "Ion", cnp(18) + " ", "AB", 5, nul, "10|Pop|Ion|" + cnp(18) + "|AB|18|18|5|"},
        {"an id stored as 20.0", 20.0, "Pop", "Ion", cnp(20), "AB", 5, nul, "11|Pop|Ion|" + cnp(20) + "|AB|20|20|5|"},
        {"a street key written as text", 22, "Pop", "Ion", cnp(22), "AB", "7", nul, "12|Pop|Ion|" + cnp(22) + "|AB|22|22|7|"},
        {"a street key that is no number", 23, "Pop", "Ion", cnp(23), "AB", "7a", nul,
         "persoana 23: id_strada: valoarea \"7a\" nu este un numar intreg"},
        {"a CNP twice, the same name: the first", 24, "Marin", "Ion", cnp(24), "AB", 5, nul,
         "13|Marin|Ion|" + cnp(24) + "|AB|24|24|5|"},
        {"a CNP twice, the same name: the second", 25, " MARIN", "ion", cnp(24), "CD", 6, nul,
         "13|Marin|Ion|" + cnp(24) + "|AB|24|24|5|"},
        {"a CNP twice, another name: the first", 26, "Marin", "Dan", cnp(26), "AB", 5, nul,
         "14|Marin|Dan|" + cnp(26) + "|AB|26|26|5|"},
        {"a CNP twice, another name: the second", 27, "Marin", "Eva", cnp(26), "AB", 5, nul,
         "persoana 27: CNP: CNP-ul " + cnp(26) + " este si al persoanei 26 din dbo_persoane"},
        {"the register's CNP, the same name", 28, "Pop", "Ion", "1800101010015", "AB", 5, nul, "1|Pop|Ion|1800101010015|||||"},
        {"the register's CNP, another name", 29, "Pop", "Vasile", "1800101010015", "AB", 5, nul,
         "persoana 29: CNP: CNP-ul 1800101010015 este in registru al persoanei Pop Ion"},
        {"a CNP the register holds with blanks, the same name", 30, "Dinu", "Ana", cnp(30), "AB", 5, nul,
         "2|Dinu|Ana| " + cnp(30) + "  |||||"},
        {"a CNP the register holds with blanks, another name", 31, "Dinu", "Ion", cnp(31), "AB", 5, nul,
         "persoana 31: CNP: CNP-ul " + cnp(31) + " este in registru al persoanei Dinu Eva"},
        {"an id twice", 32, "Pop", "Ion", cnp(32), "AB", 5, nul, "persoana 32: id-ul 32 apare de 2 ori in dbo_persoane"},
        {"the id again", 32, "Pop", "Dan", cnp(42), "AB", 5, nul, QString()},
        {"no series, a staircase with a blank before it", 33, "Pop", "Ion", cnp(33), nul, 5, " A",
         "15|Pop|Ion|" + cnp(33) + "||33|33|5|A"},
        {"no surname", 34, nul, "Ion", cnp(34), "AB", 5, nul,
         "persoana 34: Nume: Nu puteti salva datele inainte de a introduce Numele"},
        {"plain after them", 35, "Stan", "Maria", cnp(35), "EF", nul, "C", "16|Stan|Maria|" + cnp(35) + "|EF|35|35||C"},
        {"a first name past the editor's 30", 36, "Pop", QString(31, u'P'), cnp(36), "AB", 5, nul,
         "persoana 36: Prenume: textul \"" + QString(31, u'P') + "\" are 31 caractere, iar programul pastreaza cel mult 30"},
        {"an identity card series past the editor's 3", 37, "Pop", "Ion", cnp(37), "ABCD", 5, nul,
         "persoana 37: SerieBI: textul \"ABCD\" are 4 caractere, iar programul pastreaza cel mult 3"},
        // Ids written as text come after those stored as numbers.
        {"an id written \" 21 \"", " 21 ", "Pop", "Ion", cnp(21), "AB", 5, nul, "17|Pop|Ion|" + cnp(21) + "|AB|21|21|5|"},
        {"an id written 19.0", "19.0", "Pop", "Ion", cnp(19), "AB", 5, nul,
         "persoana 19.0: id: valoarea \"19.0\" nu este un numar intreg"},
        {"an id of letters", "abc", "Pop", "Ion", cnp(40), "AB", 5, nul,
         "persoana abc: id: valoarea \"abc\" nu este un numar intreg"},
    };
    // The rows written in the order of their ids, and in the reverse order.
    for (const bool invers : {false, true}) {
        SCOPED_TRACE(invers);
        Tranzactie t(BD());
        RegistruStrainDe(BD(), 0);
        BD().exec("DROP TABLE dbo_persoane");
        BD().exec("CREATE TABLE dbo_persoane (id, Nume TEXT, Prenume TEXT, cui TEXT, act_serie TEXT, act_numar TEXT, id_loc, "
                  "id_strada, id_nr_postal, id_nr_bloc, id_nr_ap, scara TEXT)");
        // The register: Pop Ion (key 1, 1800101010015) and two persons whose
        // CNPs are stored with blanks around them.
        persoana(2, "Dinu", "Ana", " " + cnp(30) + "  ");
        persoana(3, "Dinu", "Eva", cnp(31) + " ");
        std::vector<const Caz*> ordine;
        for (const Caz& c : cazuri)
            ordine.push_back(&c);
        if (invers)
            std::reverse(ordine.begin(), ordine.end());
        for (const Caz* c : ordine)
            BD().exec("INSERT INTO dbo_persoane (id, Nume, Prenume, cui, act_serie, act_numar, id_loc, id_strada, scara) "
                      "VALUES (?, ?, ?, ?, ?, ?, 7, ?, ?)",
                      {c->id, c->nume, c->prenume, c->cui, c->serie, c->id.toString().trimmed().section(u'.', 0, 0), c->strada,
                       c->scara});
        // One family, so that the file is one to import.
        BD().exec("INSERT INTO dbo_familie VALUES (1, 10, 10, 1, 1)");
        const RezultatImport r = ImportaRegistruStrain(BD());
        ASSERT_EQ(r.stare, RezultatImport::Stare::Importat) << r.motiv.toStdString();
        QStringList omise;
        for (const Caz& c : cazuri) {
            SCOPED_TRACE(c.ce);
            if (c.vine.startsWith("persoana ")) {
                omise << c.vine;
                EXPECT_EQ(numar("SELECT COUNT(*) FROM Membrii WHERE ID = ?", {c.id.toString().section(u'.', 0, 0)}), 0);
                continue;
            }
            if (c.vine.isEmpty())
                continue;
            QStringList randuri;
            for (const Row& m : BD().query("SELECT MembruID, Nume, Prenume, CNP, SerieBI, NrBI, ID, id_strada, scara "
                                           "FROM Membrii WHERE trim(CNP) = ?",
                                           {c.cui.toString().trimmed()})) {
                QStringList v;
                for (int i = 0; i < m.size(); ++i)
                    v << m.value(i).toString();
                randuri << v.join(u'|');
            }
            EXPECT_EQ(randuri, QStringList{c.vine});
        }
        // The reasons in the order of the ids (the table's).
        EXPECT_EQ(r.Omise.toate().filter(QRegularExpression("^persoana ")), omise);
        EXPECT_EQ(r.Persoane, 14);
        EXPECT_EQ(r.PersoaneExistente, 2);
    }
}

// The persons take their keys in the order of their ids, however the rows
// of dbo_persoane lie: rows out of that order, row ids with a gap, ids of
// several kinds, a twin id, a person left out, a table without row ids; in
// a register with a person and in one without any.
TEST_F(ImportStrain, PersonsTakeTheirKeysInTheOrderOfTheirIdsHoweverTheRowsLie)
{
    struct Caz {
        const char* ce;
        bool faraRowid;
        std::vector<std::pair<int, QVariant>> randuri; // row id, id
        QList<qint64> chei;                            // the ids, in the order of the new keys
    };
    const QList<qint64> toate{1, 2, 3, 4};
    const Caz cazuri[] = {
        {"in order", false, {{1, 1}, {2, 2}, {3, 3}, {4, 4}}, toate},
        {"the last two the other way", false, {{1, 1}, {2, 2}, {3, 4}, {4, 3}}, toate},
        {"the first after the second", false, {{1, 2}, {2, 1}, {3, 3}, {4, 4}}, toate},
        {"a row id missing, an id going down across it", false, {{1, 1}, {2, 2}, {5, 4}, {6, 3}}, toate},
        {"a row id missing, the ids in order", false, {{1, 1}, {2, 2}, {5, 3}, {6, 4}}, toate},
        {"a real between whole numbers", false, {{1, 1}, {2, 3.0}, {3, 2}, {4, 4}}, toate},
        {"ids written as texts the other way", false, {{1, "1"}, {2, "2"}, {3, "4"}, {4, "3"}}, toate},
        {"a twin id", false, {{1, 1}, {2, 2}, {3, 2}, {4, 3}}, {1, 3}},
        {"a twin id out of order", false, {{1, 2}, {2, 1}, {3, 3}, {4, 2}}, {1, 3}},
        {"ids rising with gaps", false, {{1, 1}, {2, 20}, {3, 35}, {4, qlonglong(1099511627775)}}, {1, 20, 35, 1099511627775}},
        {"ids rising, the last beyond the keys kept", false, {{1, 1}, {2, 20}, {3, 35}, {4, qlonglong(1099511627776)}},
         {1, 20, 35, 1099511627776}},
        {"whole numbers, the last a text", false, {{1, 1}, {2, 2}, {3, 3}, {4, "4"}}, toate},
        {"whole numbers from a row id past the first", false, {{7, 1}, {8, 2}, {9, 3}, {10, 4}}, toate},
        // Id 9 has no surname.
        {"a person left out", false, {{1, 1}, {2, 9}, {3, 2}, {4, 3}, {5, 4}}, toate},
        {"a table without row ids", true, {{0, 3}, {0, 4}, {0, 2}, {0, 1}}, toate},
    };
    for (const bool gol : {false, true})
    for (const Caz& c : cazuri) {
        SCOPED_TRACE(c.ce);
        SCOPED_TRACE(gol);
        Tranzactie t(BD());
        if (gol)
            for (const char* tabela : {"CereriMembrii", "Venituri", "Cereri", "Familii", "Membrii"})
                BD().exec(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(tabela)));
        RegistruStrainDe(BD(), 0);
        BD().exec("DROP TABLE dbo_persoane");
        BD().exec(QStringLiteral("CREATE TABLE dbo_persoane (id, Nume TEXT, Prenume TEXT, cui TEXT%1, act_serie TEXT, "
                                 "act_numar TEXT, id_loc, id_strada, id_nr_postal, id_nr_bloc, id_nr_ap, scara TEXT)%2")
                      .arg(c.faraRowid ? QStringLiteral(" PRIMARY KEY") : QString(),
                           c.faraRowid ? QStringLiteral(" WITHOUT ROWID") : QString()));
        int i = 0;
        for (const auto& [rand, id] : c.randuri) {
            ++i;
            // The CNPs go down as the rows go on: a table kept by its CNP
            // holds them the other way.
            const QString cnp = gendata::CNP(QDate(1971, 2, 3), i % 2 == 0, 4, 50 - i);
            if (c.faraRowid)
                BD().exec("INSERT INTO dbo_persoane (id, Nume, Prenume, cui, act_serie, act_numar, id_loc) VALUES "
                          "(?, 'Pop', ?, ?, 'AB', ?, 7)",
                          {id, QStringLiteral("Ion%1").arg(i), cnp, QString::number(i)});
            else
                BD().exec("INSERT INTO dbo_persoane (rowid, id, Nume, Prenume, cui, act_serie, act_numar, id_loc) VALUES "
                          "(?, ?, ?, ?, ?, 'AB', ?, 7)",
                          {rand, id, id == 9 ? QVariant() : QVariant("Pop"), QStringLiteral("Ion%1").arg(i), cnp, QString::number(i)});
        }
        // The family of 1, with its dossier, and the person of the last id as its member.
        BD().exec("INSERT INTO dbo_familie VALUES (1, 1, 1, 1, 1)");
        BD().exec("INSERT INTO dbo_familie VALUES (2, 1, ?, 1, 1)", {c.chei.last()});
        BD().exec("INSERT INTO dbo_documente_persoane VALUES (1, 2, '501')");
        const RezultatImport r = ImportaRegistruStrain(BD());
        ASSERT_EQ(r.stare, RezultatImport::Stare::Importat) << r.motiv.toStdString();
        // Its links name the persons of their ids, however their keys were worked out.
        QList<qint64> membri;
        for (const Row& m : BD().query("SELECT m.ID FROM CereriMembrii AS l JOIN Membrii AS m ON m.MembruID = l.MembruID WHERE "
                                       "l.CerereID = (SELECT MAX(CerereID) FROM Cereri) ORDER BY l.rowid"))
            membri << m.value(0).toLongLong();
        EXPECT_EQ(membri, (QList<qint64>{1, c.chei.last()}));
        // The temporary tables' cache and the clearing of their deleted
        // pages handed back: the connection's own.
        EXPECT_EQ(numar("PRAGMA temp.cache_size"), numar("PRAGMA main.cache_size"));
        EXPECT_EQ(numar("PRAGMA temp.secure_delete"), numar("PRAGMA main.secure_delete"));
        QList<qint64> chei;
        for (const Row& m : BD().query("SELECT ID FROM Membrii WHERE ID IS NOT NULL ORDER BY MembruID"))
            chei << m.value(0).toLongLong();
        EXPECT_EQ(chei, c.chei);
        EXPECT_EQ(numar("SELECT MIN(MembruID) FROM Membrii WHERE ID IS NOT NULL"), gol ? 1 : 2);
        EXPECT_EQ(numar("SELECT MAX(MembruID) - MIN(MembruID) + 1 FROM Membrii WHERE ID IS NOT NULL"), c.chei.size());
        EXPECT_EQ(r.Omise.toate().filter(QRegularExpression("^persoana 9: Nume")).size(), c.randuri.size() == 5 ? 1 : 0);
    }
}

// The CNPs that may be held twice, told in one pass: every text met again
// is told, and among a hundred thousand texts met once none is.
TEST_F(ImportStrain, TheTextsMetAgainAreToldAndNoOther)
{
    FunctiiSqlPersoane(BD());
    BD().exec("CREATE TEMP TABLE texte (x TEXT)");
    BD().exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 100000) "
              "INSERT INTO temp.texte (x) SELECT printf('%013d', i * 7919) FROM n");
    // Again: fifty of them, one of them twice more.
    BD().exec("INSERT INTO temp.texte (x) SELECT x FROM temp.texte WHERE rowid % 2000 = 7");
    BD().exec("INSERT INTO temp.texte (x) SELECT x FROM temp.texte WHERE rowid = 7");
    EXPECT_EQ(numar("SELECT COUNT(*) FROM temp.texte WHERE import_poate_repeta(x, 0)"), 51);
    EXPECT_EQ(numar("SELECT COUNT(*) FROM temp.texte WHERE rowid <= 100000 AND import_poate_repeta(x, 0)"), 0);
    BD().exec("DROP TABLE temp.texte");
}

// The check of a CNP the statements use agrees with the person editor's:
// every month, day and county code, each check digit, and what is no CNP.
TEST(ImportStrainCnp, ThePlainCheckOfACnpAgreesWithThePersonEditors)
{
    int valide = 0;
    for (int luna = 0; luna <= 13; ++luna)
        for (int zi = 0; zi <= 32; ++zi)
            for (int judet = 0; judet <= 99; ++judet)
                for (int control = 0; control <= 9; ++control) {
                    const auto doua = [](int n) { return QStringLiteral("%1").arg(n, 2, 10, QChar(u'0')); };
                    const QString cnp = "185" + doua(luna) + doua(zi) + doua(judet) + "123" + QString::number(control);
                    const bool valid = Functii::ValidareCNP(cnp, false);
                    ASSERT_EQ(CnpValidSimplu(cnp.toLatin1()), valid) << cnp.toStdString();
                    valide += valid;
                }
    EXPECT_GT(valide, 0);
    for (const char* nu : {"", "185010104123", "18501010412345", "185010104123a", "1850101 41234", "x850101041234"})
        EXPECT_EQ(CnpValidSimplu(QByteArray(nu)), Functii::ValidareCNP(QString::fromLatin1(nu), false)) << nu;
}

// Nothing of a later run is silent: the first run's question says how many
// families come; a new family whose income has no amount is left out and
// named, and a later run with no family that can come is refused with
// nothing written (its new persons would be in no application); a name
// corrected in the foreign register is said, the person keeping the
// register's name (a change of case alone is no other name).
TEST_F(ImportStrain, ALaterRunBringsFamiliesOrNothingAndSaysWhichNamesStay)
{
    RegistruStrainDe(BD(), 3);
    ecran().answer(Answer::Yes);
    ImportDinAltaBaza();
    QStringList mesaje = ecran().messages();
    ASSERT_EQ(mesaje.size(), 2) << mesaje.join("\n---\n").toStdString();
    EXPECT_TRUE(mesaje[0].contains("cu membrii si veniturile lor.\nSe adauga acum 3 familii.\n\nImportati registrul strain?"))
        << mesaje[0].toStdString();

    // Family 108, new since, its holder's second income without an amount;
    // 102's surname corrected, 104's first name in capitals.
    for (const int id : {108, 109})
        BD().exec("INSERT INTO dbo_persoane VALUES (?, 'Familia', ?, ?, 'XY', ?, 7, 10, 20, NULL, 30, NULL)",
                  {id, id == 108 ? QStringLiteral("Titular4") : QStringLiteral("Partener4"),
                   gendata::CNP(QDate(1970, 1, 1), id == 108, 1, id), QString::number(id)});
    BD().exec("INSERT INTO dbo_familie VALUES (8, 108, 108, 1, 1), (9, 108, 109, 2, 1)");
    BD().exec("INSERT INTO dbo_documente_persoane VALUES (108, 2, '4')");
    BD().exec("INSERT INTO dbo_venituri_familie VALUES (108, 5, 250), (108, 6, NULL)");
    BD().exec("UPDATE dbo_persoane SET Nume = 'Familiaa' WHERE id = 102");
    BD().exec("UPDATE dbo_persoane SET Prenume = 'TITULAR2' WHERE id = 104");
    const char* const Pastrat = "\n- persoana 102: Familia Titular1 (in registrul strain: Familiaa Titular1)";
    const QStringList inainte = instantaneu();
    ecran().clear();
    ecran().answer(Answer::No);
    ImportDinAltaBaza();
    EXPECT_TRUE(ecran().allRepliesUsed());
    mesaje = ecran().messages();
    ASSERT_EQ(mesaje.size(), 1) << mesaje.join("\n---\n").toStdString();
    for (const char* parte :
         {"sunt deja in registru (acelasi ID): registrul strain a fost importat deja. Nu s-a importat nimic.",
          "\n\nPersoane cu alt nume in registrul strain decat in registru (raman cu numele din registru): 1", Pastrat,
          "\n- Familia 108 (Familia Titular4, dosarul nr. 4) nu s-a importat: membrul 108: venitul 2 din 2: Valoare: "
          "venitul nu are suma (valoarea lipseste)"})
        EXPECT_TRUE(mesaje[0].contains(QString::fromLatin1(parte))) << parte << "\n---\n" << mesaje[0].toStdString();
    EXPECT_FALSE(mesaje[0].contains("persoana 104")) << mesaje[0].toStdString();
    EXPECT_EQ(instantaneu(), inainte);
    EXPECT_EQ(numar("SELECT COUNT(*) FROM Membrii WHERE ID IN (108, 109)"), 0);

    // Mended, the family comes, and the names kept are said before and after.
    BD().exec("UPDATE dbo_venituri_familie SET Valoare = 300 WHERE id_pers = 108 AND Valoare IS NULL");
    ecran().clear();
    ecran().answer(Answer::Yes);
    ImportDinAltaBaza();
    EXPECT_TRUE(ecran().allRepliesUsed());
    mesaje = ecran().messages();
    ASSERT_EQ(mesaje.size(), 2) << mesaje.join("\n---\n").toStdString();
    EXPECT_TRUE(mesaje[0].contains("Se adauga acum 1 familie.\n1 persoana adusa deja are acum alt nume in registrul "
                                   "strain: ramane cu numele din registru. Se arata mai jos."))
        << mesaje[0].toStdString();
    for (const QString& m : mesaje)
        EXPECT_TRUE(m.contains(QString::fromLatin1(Pastrat))) << m.toStdString();
    EXPECT_EQ(BD().one("SELECT Nume FROM Membrii WHERE ID = 102").text("Nume"), "Familia");
    EXPECT_EQ(numar("SELECT COUNT(*) FROM Cereri C JOIN Membrii M ON M.MembruID = C.MembruID1 WHERE M.ID = 108"), 1);
    EXPECT_EQ(BD().one("SELECT C.VenitTotal FROM Cereri C JOIN Membrii M ON M.MembruID = C.MembruID1 WHERE M.ID = 108")
                  .currency("VenitTotal"),
              *Currency::parse(QStringLiteral("550")));
}

// Once the foreign tables of the register are imported, the menu still
// reaches the file chooser: the clerk reads why they cannot come again and
// picks another file, whose families come.
TEST_F(ImportStrain, AfterTheRegistersOwnForeignTablesAreImportedAnotherFileCanStillBeChosen)
{
    RegistruStrainDe(BD(), 2);
    ASSERT_EQ(ImportaRegistruStrain(BD()).stare, RezultatImport::Stare::Importat);
    TempFolder alt;
    const QString fisier = alt.file("strain.db");
    {
        Database s;
        s.open(fisier, Database::OpenMode::Create);
        RegistruStrainDe(s, 3);
    }
    ecran().clear();
    ecran().answer(Answer::Yes).text(fisier).answer(Answer::Yes);
    EXPECT_TRUE(ImportDinAltaBaza());
    EXPECT_TRUE(ecran().allRepliesUsed());
    const QStringList mesaje = ecran().messages();
    ASSERT_EQ(mesaje.size(), 3) << mesaje.join("\n---\n").toStdString();
    EXPECT_TRUE(mesaje[0].contains("registrul strain a fost importat deja")) << mesaje[0].toStdString();
    EXPECT_TRUE(mesaje[0].endsWith("\n\nAlegeti o alta baza de date din care se importa?")) << mesaje[0].toStdString();
    EXPECT_TRUE(mesaje[1].contains("Se adauga acum 1 familie.")) << mesaje[1].toStdString();
    EXPECT_TRUE(mesaje[2].startsWith("Import terminat.\nPersoane: 2\nDosare: 1\nCereri: 1\n")) << mesaje[2].toStdString();
    EXPECT_EQ(numar("SELECT COUNT(*) FROM Cereri"), 1 + 3);
}

// The register under another PC's write (its lock held): from the menu the
// progress window is up, with "Renunt", within a second, the wait one of its
// steps; "Renunt" ends the wait at once, nothing read or written; the lock
// released, the import goes on to the file chooser. With and without the
// foreign tables in the register.
TEST_F(ImportStrain, UnderAnotherPCsWriteTheImportWaitsUnderItsWindowAndRenuntEndsTheWait)
{
    struct Caz {
        const char* ce;
        bool strain;   // the register holds a foreign register's tables
        bool renunt;   // "Renunt" pressed; otherwise the lock is released
    } cazuri[] = {
        {"a register of its own, Renunt", false, true},
        {"a register of its own, the lock released", false, false},
        // Last: the foreign tables stay in the register.
        {"foreign tables in the register, Renunt", true, true},
    };
    for (const Caz& c : cazuri) {
        SCOPED_TRACE(c.ce);
        if (c.strain)
            RegistruStrainDe(BD(), 2);
        const QStringList inainte = instantaneu();
        sqlite3* altPC = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(BD().file()).constData(), &altPC), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(altPC, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
        const auto elibereaza = [&] {
            if (!altPC)
                return;
            sqlite3_exec(altPC, "ROLLBACK", nullptr, nullptr, nullptr);
            sqlite3_close(altPC);
            altPC = nullptr;
        };

        const CuDialoguriReale reale;
        QElapsedTimer ceas;
        qint64 fereastraLa = -1, sfarsitLa = -1;
        QString eticheta;
        QStringList vazute;
        std::deque<Clerc::Pas> pasi;
        pasi.push_back({0, [&](QDialog* d) {
                            sfarsitLa = ceas.elapsed();
                            if (auto* box = qobject_cast<QMessageBox*>(d)) {
                                vazute << box->text();
                                QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
                            } else {
                                vazute << QString::fromLatin1(d->metaObject()->className());
                                d->reject();
                            }
                        }});
        Clerc clerc(pasi);
        QTimer priveste;
        priveste.setInterval(20);
        QObject::connect(&priveste, &QTimer::timeout, [&] {
            if (fereastraLa >= 0)
                return;
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* p = qobject_cast<QProgressDialog*>(w); p && p->isVisible()) {
                    fereastraLa = ceas.elapsed();
                    eticheta = p->labelText();
                    if (!c.renunt) {
                        elibereaza();
                        return;
                    }
                    for (QPushButton* b : p->findChildren<QPushButton*>())
                        if (b->text() == "Renunt")
                            QTest::mouseClick(b, Qt::LeftButton);
                }
        });
        priveste.start();
        ceas.start();
        EXPECT_FALSE(ImportDinAltaBaza());
        priveste.stop();
        elibereaza();

        EXPECT_TRUE(clerc.toatePasii());
        ASSERT_GE(fereastraLa, 0) << "no progress window while the register was locked";
        // Up within a second (room left for a loaded machine), the wait over
        // long before the lock's own timeout.
        EXPECT_LT(fereastraLa, 2500);
        // The register waited for is named.
        EXPECT_EQ(eticheta, QStringLiteral("Baza de date %1 este folosita acum de alt calculator: se asteapta "
                                           "eliberarea ei...")
                                .arg(QDir::toNativeSeparators(BD().file())));
        EXPECT_LT(sfarsitLa, fereastraLa + 5000);
        EXPECT_EQ(vazute, QStringList{c.renunt ? QStringLiteral("Importul a fost oprit. Nu s-a importat nimic.")
                                               : QStringLiteral("QFileDialog")});
        EXPECT_EQ(instantaneu(), inainte);
        EXPECT_EQ(ProgreseVizibile(), 0);
    }
}

// What the person and member editors refuse keeps a family out, listed by
// its holder's key, name and dossier number before anything is written,
// and the other family of the register still comes; nothing of the family
// left out is an application's. A member who is a person of another
// application (of the register, or of a family taken before) is no
// refusal: the family comes, and that CNP stays one person, a member of
// both applications.
TEST_F(ImportStrain, AFamilyComesOnlyAsTheEditorsWouldSaveIt)
{
    const QString numeLung = QString(300, u'S');
    // The families of RegistruStrainDe(2): 102 (dossier 1, members 102 and
    // 103) and 104 (dossier 2, members 104 and 105).
    const QString familia102 = QStringLiteral("Familia 102 (Familia Titular1, dosarul nr. 1) nu s-a importat: ");
    struct Caz {
        const char* nume;
        QString sql;
        QString rand;       // the line of the family left out; empty: none is
        qint64 vin = 1;     // families that come
        qint64 familii = 2; // the families the question names: the holders of the file
    };
    const Caz cazuri[] = {
        {"blank surname", "UPDATE dbo_persoane SET Nume = '  ' WHERE id = 103",
         familia102 + "nu are membrul 103 (Nume: Nu puteti salva datele inainte de a introduce Numele)"},
        {"NULL surname", "UPDATE dbo_persoane SET Nume = NULL WHERE id = 103",
         familia102 + "nu are membrul 103 (Nume: Nu puteti salva datele inainte de a introduce Numele)"},
        {"CNP with a letter", "UPDATE dbo_persoane SET cui = '270010101A103' WHERE id = 103",
         familia102 + "nu are membrul 103 (CNP: CNP-ul \"270010101A103\" este gresit)"},
        {"CNP of 12 digits", "UPDATE dbo_persoane SET cui = '270010101103' WHERE id = 103",
         familia102 + "nu are membrul 103 (CNP: CNP-ul \"270010101103\" este gresit)"},
        {"empty CNP", "UPDATE dbo_persoane SET cui = '' WHERE id = 103",
         familia102 + "nu are membrul 103 (CNP: Nu puteti salva datele inainte de a introduce CNP-ul)"},
        {"wrong check digit", "UPDATE dbo_persoane SET cui = substr(cui, 1, 12) || ((substr(cui, 13, 1) + 1) % 10) WHERE id = 103",
         QString()},
        {"the same id twice", "INSERT INTO dbo_persoane (id, Nume, Prenume, cui) VALUES (103, 'Alt', 'Om', '1850101010016')",
         familia102 + "nu are membrul 103 (id-ul 103 apare de 2 ori in dbo_persoane)"},
        {"a member with no key", "INSERT INTO dbo_familie VALUES (91, 102, NULL, 2, 1)",
         familia102 + "randul 91 din dbo_familie nu are membru (id_pers_membru este gol)"},
        {"a staircase longer than its column",
         QStringLiteral("UPDATE dbo_persoane SET scara = '%1' WHERE id = 103").arg(numeLung),
         familia102 + "nu are membrul 103 (scara: textul \"" + QString(40, u'S')
             + "...\" are 300 caractere, iar programul pastreaza cel mult 10)"},
        {"rows with no holder", "INSERT INTO dbo_familie VALUES (92, NULL, 105, 2, 1)",
         "Randurile din dbo_familie cu id 92 nu au titular (id_pers_titular este gol)", 2},
        {"rows with a blank holder", "INSERT INTO dbo_familie VALUES (92, '  ', 105, 2, 1)",
         "Randurile din dbo_familie cu id 92 nu au titular (id_pers_titular este gol)", 2},
        {"the same CNP and name twice in the family",
         "INSERT INTO dbo_persoane (id, Nume, Prenume, cui) SELECT 106, ' FAMILIA', 'partener1 ', cui FROM dbo_persoane "
         "WHERE id = 103; INSERT INTO dbo_familie VALUES (94, 102, 106, 2, 1)",
         familia102 + "membrii 103 si 106 sunt aceeasi persoana (acelasi CNP si nume)"},
        {"the same CNP, once with a blank before it, and name twice in the family",
         "INSERT INTO dbo_persoane (id, Nume, Prenume, cui) SELECT 106, 'Familia', 'Partener1', ' ' || cui FROM dbo_persoane "
         "WHERE id = 103; INSERT INTO dbo_familie VALUES (94, 102, 106, 2, 1)",
         familia102 + "membrii 103 si 106 sunt aceeasi persoana (acelasi CNP si nume)"},
        {"a member who holds another family", "INSERT INTO dbo_familie VALUES (93, 103, 103, 1, 1)", "", 3, 3},
        {"a member of an application of the register",
         "UPDATE dbo_persoane SET Nume = 'Pop', Prenume = 'Ion', cui = '1800101010015' WHERE id = 103", "", 2},
    };
    // Pop Ion is a member of the register's application 101.
    BD().exec("INSERT INTO CereriMembrii (CerereID, MembruID, RudenieID) VALUES (1, 1, 1)");
    for (const Caz& c : cazuri) {
        SCOPED_TRACE(c.nume);
        Tranzactie t(BD());
        RegistruStrainDe(BD(), 2);
        for (const QString& sql : c.sql.split(';'))
            BD().exec(sql);
        QString rand = c.rand;
        if (rand.isNull()) // the CNP as the update left it
            rand = familia102 + QStringLiteral("nu are membrul 103 (CNP: CNP-ul \"%1\" este gresit)")
                                    .arg(BD().scalar("SELECT cui FROM dbo_persoane WHERE id = 103").toString());
        const QString cnp103 = BD().scalar("SELECT cui FROM dbo_persoane WHERE id = 103").toString();
        const MarimeStraina m = NumaraStrain(BD());
        const RezultatImport r = ImportaRegistruStrain(BD());
        ASSERT_EQ(r.stare, RezultatImport::Stare::Importat) << r.motiv.toStdString();
        if (rand.isEmpty()) {
            // The person of that CNP once, a member of two applications.
            EXPECT_FALSE(m.omise.toate().join('\n').contains("Familia 10")) << m.omise.toate().join('\n').toStdString();
            EXPECT_FALSE(r.Omise.toate().join('\n').contains("Familia 10")) << r.Omise.toate().join('\n').toStdString();
            EXPECT_EQ(numar("SELECT COUNT(*) FROM Membrii WHERE CNP = ?", {cnp103}), 1);
            EXPECT_EQ(numar("SELECT COUNT(*) FROM CereriMembrii L JOIN Membrii M ON M.MembruID = L.MembruID WHERE M.CNP = ?",
                            {cnp103}),
                      2);
        } else {
            EXPECT_TRUE(m.omise.toate().contains(rand)) << m.omise.toate().join('\n').toStdString();
            EXPECT_TRUE(r.Omise.toate().contains(rand)) << r.Omise.toate().join('\n').toStdString();
            // Nothing of the family left out is an application's.
            EXPECT_EQ(numar("SELECT COUNT(*) FROM (SELECT MembruID FROM CereriMembrii GROUP BY MembruID HAVING COUNT(*) > 1)"), 0);
        }
        EXPECT_EQ(r.Cereri, c.vin);
        EXPECT_EQ(m.familii, c.familii);
        // No person twice in an application, and no application without its holder among its members.
        EXPECT_EQ(numar("SELECT COUNT(*) FROM (SELECT CerereID FROM CereriMembrii GROUP BY CerereID, MembruID HAVING COUNT(*) > 1)"),
                  0);
        EXPECT_EQ(numar("SELECT COUNT(*) FROM Cereri C WHERE CerereID > 1 AND NOT EXISTS (SELECT 1 FROM CereriMembrii L "
                        "WHERE L.CerereID = C.CerereID AND L.MembruID = C.MembruID1)"),
                  0);
        EXPECT_EQ(numar("SELECT COUNT(*) FROM Cereri C WHERE CerereID > 1 AND NrMembrii <> (SELECT COUNT(*) FROM "
                        "CereriMembrii L WHERE L.CerereID = C.CerereID)"),
                  0);
    }
}

// What the foreign register gives is taken as the editors take it: the
// incomes of one source and the application's total within the nine digits
// of the incomes window and of "Total venituri", an amount given as text read
// as typed ("1,5" one and a half, a thousands dot held), every text cleaned
// as a one-line field cleans it. A family that would not be kept so is left
// out and listed with why, in the menu's question and end message; the
// others come as meant.
TEST_F(ImportStrain, AmountsNumbersAndTextsComeAsTheEditorsMeanThem)
{
    const QString familia102 = QStringLiteral("Familia 102 (Familia Titular1, dosarul nr. 1) nu s-a importat: ");
    // What family 102 holds once imported: its total, its incomes by code,
    // its persons' names and series, its street and its kinships.
    const auto familia = [] {
        const std::optional<Row> c =
            BD().first("SELECT C.CerereID, C.VenitTotal, C.NrCerere, F.Strada FROM Cereri C JOIN Familii F ON F.FamilieID "
                       "= C.FamilieID JOIN Membrii M ON M.MembruID = C.MembruID1 WHERE M.ID = 102");
        if (!c)
            return QStringLiteral("-");
        QStringList v{c->value("VenitTotal").toString(), c->value("NrCerere").toString(), c->text("Strada")};
        for (const Row& r : BD().query("SELECT CodVenit, Valoare FROM Venituri WHERE CerereID = ? ORDER BY CodVenit",
                                       {c->integer("CerereID")}))
            v << r.value("CodVenit").toString() + '=' + r.value("Valoare").toString();
        for (const Row& r : BD().query("SELECT M.Nume, M.Prenume, M.SerieBI, L.Rudenie FROM CereriMembrii L JOIN Membrii M "
                                       "ON M.MembruID = L.MembruID WHERE L.CerereID = ? ORDER BY M.ID",
                                       {c->integer("CerereID")}))
            v << r.text("Nume") + '/' + r.text("Prenume") + '/' + r.text("SerieBI") + '/' + r.text("Rudenie");
        return v.join('|');
    };
    const QString membri = QStringLiteral("Familia/Titular1/XY/titular|Familia/Partener1/XY/sotie");
    struct Caz {
        const char* nume;
        QString sql;
        QString rand; // the line of family 102 left out; empty: it comes
        QString vine = {}; // what family 102 holds when it comes
    };
    const Caz cazuri[] = {
        {"an income of nine digits", "UPDATE dbo_venituri_familie SET Valoare = 999999999 WHERE id_pers = 102", {},
         "999999999|1|Florilor|5=999999999|" + membri},
        {"one source adding up to ten digits",
         "UPDATE dbo_venituri_familie SET Valoare = 999999999 WHERE id_pers = 102;"
         "INSERT INTO dbo_venituri_familie VALUES (103, 5, 999999999)",
         familia102 + "membrul 103: veniturile din sursa 5 adunate ar fi 1999999998 lei, iar suma unui venit are cel "
                      "mult 9 cifre inainte de virgula"},
        {"two sources whose total has ten digits",
         "UPDATE dbo_venituri_familie SET Valoare = 999999999.9999 WHERE id_pers = 102;"
         "INSERT INTO dbo_venituri_familie VALUES (103, 6, 1500)",
         "Familia 102 (Familia Titular1, dosarul nr. 1) nu s-a importat: totalul veniturilor ar fi 1000001499.9999 lei, "
         "iar \"Total venituri\" al cererii are cel mult 9 cifre inainte de virgula"},
        {"an amount with a decimal comma", "UPDATE dbo_venituri_familie SET Valoare = '1,5' WHERE id_pers = 102", {},
         "1.5|1|Florilor|5=1.5|" + membri},
        {"an amount with a decimal dot", "UPDATE dbo_venituri_familie SET Valoare = ' 2.25 ' WHERE id_pers = 102", {},
         "2.25|1|Florilor|5=2.25|" + membri},
        {"an amount with a thousands dot", "UPDATE dbo_venituri_familie SET Valoare = '1.000' WHERE id_pers = 102",
         familia102 + "membrul 102: venitul: Valoare: valoarea \"1.000\" nu poate fi citita ca numar: Punctul poate "
                      "desparti miile sau zecimalele: scrieti 1000 sau 1,000."},
        {"an amount of 1.500", "UPDATE dbo_venituri_familie SET Valoare = '1.500' WHERE id_pers = 102",
         familia102 + "membrul 102: venitul: Valoare: valoarea \"1.500\" nu poate fi citita ca numar: Punctul poate "
                      "desparti miile sau zecimalele: scrieti 1500 sau 1,500."},
        {"a source given as text", "UPDATE dbo_venituri_familie SET id_sursa_venit = ' 6 ' WHERE id_pers = 102", {},
         "250|1|Florilor|6=250|" + membri},
        {"a dossier number with a thousands dot", "UPDATE dbo_documente_persoane SET nr_doc = '1.000' WHERE id_pers_doc = 102",
         "Familia 102 (Familia Titular1, dosarul nr. 1.000): NrDosar: valoarea \"1.000\" nu poate fi citita ca numar: "
         "Nu se scriu puncte intre mii: scrieti 1000."},
        {"names with a line feed, a carriage return and a tab",
         "UPDATE dbo_persoane SET Nume = 'Linie' || char(10) || 'Noua', Prenume = char(9) || 'Ta' || char(13) || 'b' "
         "WHERE id = 103",
         {}, "250|1|Florilor|5=250|Familia/Titular1/XY/titular|Linie Noua/Ta b/XY/sotie"},
        {"names with a right-to-left override and a zero-width space",
         "UPDATE dbo_persoane SET Nume = 'Ab' || char(8238) || 'c', Prenume = 'Zero' || char(8203) || 'width', "
         "act_serie = char(8203) || 'XY' WHERE id = 103",
         {}, "250|1|Florilor|5=250|Familia/Titular1/XY/titular|Abc/Zerowidth/XY/sotie"},
        {"a street, a kinship and a CNP with invisible characters",
         "UPDATE dbo_strazi SET Nume = 'Flori' || char(8203) || 'lor' || char(10) || 'Noi' WHERE id = 10;"
         "UPDATE dbo_valori_relatie_rudenie SET Nume = 'so' || char(9) || 'tie' WHERE id = 2;"
         "UPDATE dbo_persoane SET cui = char(8206) || cui || char(10) WHERE id = 103",
         {}, "250|1|Florilor Noi|5=250|Familia/Titular1/XY/titular|Familia/Partener1/XY/so tie"},
        {"a surname of invisible characters alone",
         "UPDATE dbo_persoane SET Nume = char(8203) || char(8238) || char(10) WHERE id = 103",
         familia102 + "nu are membrul 103 (Nume: Nu puteti salva datele inainte de a introduce Numele)"},
    };
    for (const Caz& c : cazuri) {
        SCOPED_TRACE(c.nume);
        Tranzactie t(BD());
        RegistruStrainDe(BD(), 2);
        for (const QString& sql : c.sql.split(';'))
            BD().exec(sql);
        const QString cnp103 = BD().scalar("SELECT cui FROM dbo_persoane WHERE id = 103").toString();
        // Through the menu: the question, "Da", the end message.
        ecran().clear();
        ecran().answer(Answer::Yes);
        ImportDinAltaBaza();
        EXPECT_TRUE(ecran().allRepliesUsed());
        const QStringList mesaje = ecran().messages();
        ASSERT_EQ(mesaje.size(), 2) << mesaje.join("\n---\n").toStdString();
        EXPECT_TRUE(mesaje[1].startsWith("Import terminat.")) << mesaje[1].toStdString();
        if (c.rand.isEmpty()) {
            for (const QString& m : mesaje)
                EXPECT_FALSE(m.contains("Randuri neimportate")) << m.toStdString();
            EXPECT_EQ(familia(), c.vine);
            EXPECT_EQ(numar("SELECT COUNT(*) FROM Membrii WHERE CNP = ?", {cnp103.trimmed().remove(QChar(8206))}), 1);
        } else {
            for (const QString& m : mesaje)
                EXPECT_TRUE(m.contains("\n- " + c.rand)) << m.toStdString();
            EXPECT_EQ(familia(), QStringLiteral("-"));
        }
        // Family 104 comes whatever family 102 holds.
        EXPECT_EQ(numar("SELECT COUNT(*) FROM Cereri WHERE CerereID > 1"), c.rand.isEmpty() ? 2 : 1);
    }
}

// The count's plan is written as it is when the register is as it was; a
// write of another PC between the question and the import (here a person
// under the CNP of partner 103, another name, and an application under a
// higher key) makes the import plan again: the family of that CNP is left
// out, and the keys are drawn above the other PC's.
TEST_F(ImportStrain, TheCountsPlanIsWrittenOnlyWhileTheRegisterIsAsItWas)
{
    for (const bool altPC : {false, true}) {
        SCOPED_TRACE(altPC);
        BD().exec("DELETE FROM CereriImportate");
        BD().exec("DELETE FROM Cereri WHERE CerereID > 1");
        BD().exec("DELETE FROM Familii WHERE FamilieID > 1");
        BD().exec("DELETE FROM Membrii WHERE MembruID > 1");
        for (const QString& t : BD().tables())
            if (t.startsWith("dbo_"))
                BD().exec(QStringLiteral("DROP TABLE %1").arg(t));
        RegistruStrainDe(BD(), 2);
        std::shared_ptr<PlanStrain> plan;
        const MarimeStraina m = NumaraStrain(BD(), SchemaPrincipala, nullptr, nullptr, &plan);
        ASSERT_FALSE(m.refuz);
        ASSERT_TRUE(plan);
        EXPECT_EQ(m.familiiNoi, 2);
        const QString cnp103 = BD().scalar("SELECT cui FROM dbo_persoane WHERE id = 103").toString();
        if (altPC) {
            Database alt;
            alt.open(BD().file());
            alt.exec("INSERT INTO Membrii (MembruID, Nume, Prenume, CNP) VALUES (500, 'Alt', 'Nume', ?)", {cnp103});
            alt.exec("INSERT INTO Familii (FamilieID, NrDosar) VALUES (500, 900)");
            alt.exec("INSERT INTO Cereri (CerereID, FamilieID, NrCerere, MembruID1, Stare) VALUES (500, 500, 900, 500, 2)");
        }
        const std::unique_ptr<Progress> progres = FereastraImport(QStringLiteral("Import"));
        Mers mers(*progres);
        const RezultatImport r = ImportaRegistruStrain(BD(), SchemaPrincipala, mers, plan);
        ASSERT_EQ(r.stare, RezultatImport::Stare::Importat) << r.motiv.toStdString();
        EXPECT_EQ(r.Cereri, altPC ? 1 : 2);
        EXPECT_EQ(numar("SELECT COUNT(*) FROM Membrii WHERE CNP = ?", {cnp103}), 1);
        EXPECT_EQ(numar("SELECT MIN(CerereID) FROM Cereri WHERE CerereID > 1"), altPC ? 500 : 2);
        if (altPC) {
            EXPECT_EQ(numar("SELECT MIN(CerereID) FROM Cereri WHERE CerereID > 500"), 501);
        }
    }
}

// A foreign register without a family says so and brings nothing.
TEST_F(ImportStrain, ARegisterWithNoFamilySaysSo)
{
    RegistruStrainDe(BD(), 1);
    BD().exec("DELETE FROM dbo_familie");
    const QStringList inainte = instantaneu();
    const RezultatImport r = ImportaRegistruStrain(BD());
    EXPECT_EQ(r.stare, RezultatImport::Stare::Refuzat);
    EXPECT_EQ(r.motiv, "Registrul strain nu are nici o familie: tabela dbo_familie este goala. Nu s-a importat nimic.");
    EXPECT_EQ(instantaneu(), inainte);
}

// A foreign register of 20 families, in the database file or in a file of
// its own, through the menu with the program's real dialogs: the question
// comes before the progress window's half second is up, the clerk reads it
// for 1.5 s and presses "Da" with the mouse. No progress window came over
// it, and the families are in.
struct ImportStrainCuDialoguriReale : ImportStrain, ::testing::WithParamInterface<bool> {};

TEST_P(ImportStrainCuDialoguriReale, TwentyFamiliesComeInAfterDaPressedInTheRealQuestion)
{
    const bool inFisierPropriu = GetParam();
    TempFolder alt;
    const QString fisier = alt.file("strain.db");
    if (inFisierPropriu) {
        Database s;
        s.open(fisier, Database::OpenMode::Create);
        RegistruStrainDe(s, 20);
    } else {
        RegistruStrainDe(BD(), 20);
    }
    const CuDialoguriReale reale;
    QString intrebare, sfarsit;
    std::deque<Clerc::Pas> pasi;
    if (inFisierPropriu)
        pasi.push_back({0, [&](QDialog* d) {
                            auto* fisiere = qobject_cast<QFileDialog*>(d);
                            auto* nume = d->findChild<QLineEdit*>("fileNameEdit");
                            ASSERT_TRUE(fisiere && nume);
                            fisiere->setDirectory(QFileInfo(fisier).path());
                            QTest::keyClicks(nume, QFileInfo(fisier).fileName());
                            EXPECT_TRUE(ApasaButon(d, "Deschide"));
                        }});
    pasi.push_back({1500, [&](QDialog* d) {
                        auto* box = qobject_cast<QMessageBox*>(d);
                        ASSERT_NE(box, nullptr);
                        intrebare = box->text();
                        QTest::mouseClick(box->button(QMessageBox::Yes), Qt::LeftButton);
                    }});
    pasi.push_back({0, [&](QDialog* d) {
                        auto* box = qobject_cast<QMessageBox*>(d);
                        ASSERT_NE(box, nullptr);
                        sfarsit = box->text();
                        QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
                    }});
    Clerc clerc(pasi);
    EXPECT_TRUE(ImportDinAltaBaza());
    EXPECT_TRUE(clerc.toatePasii());
    ASSERT_EQ(clerc.vazute().size(), pasi.size());
    for (const Clerc::Vazut& v : clerc.vazute()) {
        SCOPED_TRACE(v.clasa.toStdString());
        EXPECT_FALSE(v.progresPeste);
        EXPECT_FALSE(v.altaDeasupra);
        EXPECT_FALSE(v.blocat);
    }
    EXPECT_TRUE(intrebare.contains("40 de persoane si 20 de familii.")) << intrebare.toStdString();
    EXPECT_TRUE(intrebare.contains("Importati registrul strain?")) << intrebare.toStdString();
    EXPECT_TRUE(sfarsit.startsWith("Import terminat.\nPersoane: 40\nDosare: 20\nCereri: 20\nMembri in cereri: 40\n"
                                   "Venituri: 20\n"))
        << sfarsit.toStdString();
    EXPECT_EQ(numar("SELECT COUNT(*) FROM Cereri"), 1 + 20);
    EXPECT_EQ(ProgreseVizibile(), 0);
}

INSTANTIATE_TEST_SUITE_P(, ImportStrainCuDialoguriReale, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& i) {
                             return i.param ? std::string("InAFileOfItsOwn") : std::string("InTheDatabaseFile");
                         });

// A 300-family import whose every dossier number is taken: the end message
// in the program's real message box shows its start, and its "Detalii..."
// hold every renumbered family, old and new number, none cut.
TEST_F(ImportStrain, TheEndMessageStaysShortAndItsFileListsEveryRenumberedFamily)
{
    const DocumenteTemporare acasa;
    RegistruStrainDe(BD(), 300);
    for (int i = 1; i <= 300; ++i)
        BD().exec("INSERT INTO Familii (FamilieID, NrDosar) VALUES (?, ?)", {1000 + i, i});
    const CuDialoguriReale reale;
    QString text, detalii;
    std::deque<Clerc::Pas> pasi;
    pasi.push_back({0, [&](QDialog* d) {
                        auto* box = qobject_cast<QMessageBox*>(d);
                        ASSERT_NE(box, nullptr);
                        QTest::mouseClick(box->button(QMessageBox::Yes), Qt::LeftButton);
                    }});
    // The end: the file is not opened ("Nu").
    pasi.push_back({0, [&](QDialog* d) {
                        auto* box = qobject_cast<QMessageBox*>(d);
                        ASSERT_NE(box, nullptr);
                        text = box->text();
                        detalii = box->detailedText();
                        ASSERT_NE(box->button(QMessageBox::No), nullptr);
                        QTest::mouseClick(box->button(QMessageBox::No), Qt::LeftButton);
                    }});
    Clerc clerc(pasi);
    EXPECT_TRUE(ImportDinAltaBaza());
    EXPECT_TRUE(clerc.toatePasii());
    EXPECT_TRUE(text.startsWith("Import terminat.\nPersoane: 600\nDosare: 300\n")) << text.toStdString();
    EXPECT_LT(text.count(u'\n'), 40);
    // The box keeps a path whole on its line with word joiners.
    const QString tot = QString(detalii.isEmpty() ? text : detalii).remove(QChar(0x2060));
    // Whole in the box: no "Detalii...".
    EXPECT_TRUE(detalii.isEmpty()) << detalii.toStdString();
    EXPECT_TRUE(tot.contains("\n\nNumere de dosar sau de cerere deja folosite, inlocuite cu numere noi la dosar si la "
                             "cerere: 300 (toate, in fisierul de mai jos)\n\n"))
        << tot.toStdString();
    EXPECT_FALSE(tot.contains("Titular1:")) << tot.toStdString();
    const QStringList fisiere = QDir(acasa.folder()).entryList({"Import *.txt"}, QDir::Files);
    ASSERT_EQ(fisiere.size(), 1);
    const QString liste = QDir(acasa.folder()).filePath(fisiere[0]);
    EXPECT_TRUE(tot.contains(QStringLiteral("Listele intregi sunt in fisierul %1.").arg(liste))) << tot.toStdString();
    QFile f(liste);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString scris = QString::fromUtf8(f.readAll());
    for (int i = 1; i <= 300; ++i) {
        const QString rand = QStringLiteral("\n- familia Familia Titular%1: %1 -> %2\n").arg(i).arg(300 + i);
        EXPECT_TRUE(scris.contains(rand)) << rand.toStdString();
    }
    EXPECT_EQ(numar("SELECT COUNT(*) FROM Cereri WHERE NrCerere BETWEEN 301 AND 600"), 300);
}

// A family comes by one of two ways: the families whose every value the
// editors take as it is are decided by statements over many families at
// once, the others one by one, with the words of what keeps them out. At
// each edge of what the editors take (an amount, a sum of one code, the
// total, a code, a kinship or occupation, a member, a dossier number, the
// address's texts) family 102 comes with exactly these rows, or is left out
// with exactly this reason; and the same when its dossier number is given
// with blanks around it (" 1 "), which only the one-by-one way reads.
TEST_F(ImportStrain, AFamilyComesAlikeByEitherWayAtEveryEdge)
{
    const QString familia102 = QStringLiteral("Familia 102 (Familia Titular1, dosarul nr. 1) nu s-a importat: ");
    // Family 102 as written: its dossier, its application (the total and
    // how it is stored), its member links in their order and its incomes
    // in their order; "-" when it did not come.
    const auto familia = [] {
        const std::optional<Row> c = BD().first(
            "SELECT C.CerereID, F.NrDosar, F.Strada, F.Nr, F.Ap, C.NrCerere, C.VenitTotal, typeof(C.VenitTotal) AS tip, "
            "C.NrMembrii FROM Cereri C JOIN Familii F ON F.FamilieID = C.FamilieID JOIN Membrii M ON M.MembruID = "
            "C.MembruID1 WHERE M.ID = 102");
        if (!c)
            return QStringLiteral("-");
        QStringList v;
        for (const char* k : {"NrDosar", "Strada", "Nr", "Ap", "NrCerere", "VenitTotal", "tip", "NrMembrii"})
            v << c->value(QString::fromLatin1(k)).toString();
        for (const Row& r : BD().query("SELECT M.ID, L.RudenieID, L.Rudenie, L.OcupatieID, L.Ocupatie FROM CereriMembrii L "
                                       "JOIN Membrii M ON M.MembruID = L.MembruID WHERE L.CerereID = ? ORDER BY L.rowid",
                                       {c->integer("CerereID")}))
            v << QStringLiteral("%1:%2 %3:%4 %5")
                     .arg(r.value(0).toString(), r.value(1).toString(), r.value(2).toString(), r.value(3).toString(),
                          r.value(4).toString());
        for (const Row& r : BD().query("SELECT CodVenit, Valoare, typeof(Valoare) FROM Venituri WHERE CerereID = ? ORDER BY rowid",
                                       {c->integer("CerereID")}))
            v << QStringLiteral("%1=%2 %3").arg(r.value(0).toString(), r.value(1).toString(), r.value(2).toString());
        return v.join('|');
    };
    // What family 102 is today: its dossier, its application, its two members, its income.
    const auto vine = [](const QString& adresa, const QString& venit, const QString& membri, const QString& venituri) {
        return QStringLiteral("1|%1|1|%2|2|%3|%4").arg(adresa, venit, membri, venituri);
    };
    const QString adresa = QStringLiteral("Florilor|5|3");
    const QString membri = QStringLiteral("102:1 titular:1 salariat|103:2 sotie:1 salariat");
    // The application editor keeps 50 characters of a street, 10 of a house
    // or apartment number: a longer text is one it could not hold.
    const QString strada = QString(50, u'S'), stradaLunga = QString(51, u'S');
    const QString lungCuDiacritice = QString(50, QChar(0x0219));
    const QString nr = QString(10, u'S'), nrLung = QString(11, u'S');
    const QString faraTip = QStringLiteral("ALTER TABLE dbo_familie RENAME TO familie_veche;"
                                           "CREATE TABLE dbo_familie (id, id_pers_titular, id_pers_membru, id_relatie_rudenie, "
                                           "id_ocupatie);"
                                           "INSERT INTO dbo_familie SELECT * FROM familie_veche ORDER BY rowid;"
                                           "DROP TABLE familie_veche;");
    struct Caz {
        const char* nume;
        QString sql;
        QString rand;  // the line of family 102 left out; empty: it comes
        QString scris = {}; // family 102 as written when it comes
    };
    const Caz cazuri[] = {
        {"as it is", "", {}, vine(adresa, "250|integer", membri, "5=250 integer")},
        // The holder's row then is one the plan reads in C++, which keys its address.
        {"a holder's surname with a blank after it", "UPDATE dbo_persoane SET Nume = Nume || ' ' WHERE id = 102", {},
         vine(adresa, "250|integer", membri, "5=250 integer")},
        {"an income of nine digits", "UPDATE dbo_venituri_familie SET Valoare = 999999999 WHERE id_pers = 102", {},
         vine(adresa, "999999999|integer", membri, "5=999999999 integer")},
        {"an income of ten digits", "UPDATE dbo_venituri_familie SET Valoare = 1000000000 WHERE id_pers = 102",
         familia102 + "membrul 102: venitul: Valoare: valoarea \"1000000000\" are mai mult de 9 cifre inainte de virgula"},
        {"two incomes of one code up to the last digit",
         "UPDATE dbo_venituri_familie SET Valoare = 999999999.9998 WHERE id_pers = 102;"
         "INSERT INTO dbo_venituri_familie VALUES (103, 5, 0.0001)",
         {}, vine(adresa, "999999999.9999|real", membri, "5=999999999.9999 real")},
        {"two incomes of one code one past the last digit",
         "UPDATE dbo_venituri_familie SET Valoare = 999999999.9999 WHERE id_pers = 102;"
         "INSERT INTO dbo_venituri_familie VALUES (103, 5, 0.0001)",
         familia102 + "membrul 103: veniturile din sursa 5 adunate ar fi 1000000000 lei, iar suma unui venit are cel mult "
                      "9 cifre inainte de virgula"},
        {"a total of nine digits", "UPDATE dbo_venituri_familie SET Valoare = 999999998 WHERE id_pers = 102;"
                                   "INSERT INTO dbo_venituri_familie VALUES (103, 6, 1)",
         {}, vine(adresa, "999999999|integer", membri, "5=999999998 integer|6=1 integer")},
        {"a total of ten digits, each code of nine",
         "UPDATE dbo_venituri_familie SET Valoare = 999999999 WHERE id_pers = 102;"
         "INSERT INTO dbo_venituri_familie VALUES (103, 6, 1)",
         familia102 + "totalul veniturilor ar fi 1000000000 lei, iar \"Total venituri\" al cererii are cel mult 9 cifre "
                      "inainte de virgula"},
        {"incomes of one code added, a zero one left out",
         "INSERT INTO dbo_venituri_familie VALUES (103, 5, 0.5), (103, 6, 0), (102, 7, 1.25)", {},
         vine(adresa, "251.75|real", membri, "5=250.5 real|7=1.25 real")},
        {"an income code as the text \"5\"", "UPDATE dbo_venituri_familie SET id_sursa_venit = '5' WHERE id_pers = 102", {},
         vine(adresa, "250|integer", membri, "5=250 integer")},
        {"an income code as the text \"5.0\"", "UPDATE dbo_venituri_familie SET id_sursa_venit = '5.0' WHERE id_pers = 102",
         familia102 + "membrul 102: venitul: CodVenit: valoarea \"5.0\" nu poate fi citita ca numar: Campul primeste un "
                      "numar intreg, fara zecimale."},
        {"an income code not in the list", "UPDATE dbo_venituri_familie SET id_sursa_venit = 99 WHERE id_pers = 102",
         familia102 + "membrul 102: venitul: sursa de venit \"99\" nu este in lista veniturilor"},
        {"an amount as the text \"1.000\"", "UPDATE dbo_venituri_familie SET Valoare = '1.000' WHERE id_pers = 102",
         familia102 + "membrul 102: venitul: Valoare: valoarea \"1.000\" nu poate fi citita ca numar: Punctul poate "
                      "desparti miile sau zecimalele: scrieti 1000 sau 1,000."},
        {"an amount as the text \"1,5\"", "UPDATE dbo_venituri_familie SET Valoare = '1,5' WHERE id_pers = 102", {},
         vine(adresa, "1.5|real", membri, "5=1.5 real")},
        {"a negative amount", "UPDATE dbo_venituri_familie SET Valoare = -1 WHERE id_pers = 102",
         familia102 + "membrul 102: venitul: Valoare: valoarea \"-1\" nu poate fi negativa"},
        {"no amount", "UPDATE dbo_venituri_familie SET Valoare = NULL WHERE id_pers = 102",
         familia102 + "membrul 102: venitul: Valoare: venitul nu are suma (valoarea lipseste)"},
        {"a kinship beyond its column",
         "UPDATE dbo_valori_relatie_rudenie SET id = 300 WHERE id = 2;"
         "UPDATE dbo_familie SET id_relatie_rudenie = 300 WHERE id_pers_membru = 103",
         familia102 + "membrul 103: RudenieID: valoarea \"300\" nu este intre 0 si 255"},
        {"a kinship of 255", "UPDATE dbo_valori_relatie_rudenie SET id = 255 WHERE id = 2;"
                             "UPDATE dbo_familie SET id_relatie_rudenie = 255 WHERE id_pers_membru = 103",
         {}, vine(adresa, "250|integer", "102:1 titular:1 salariat|103:255 sotie:1 salariat", "5=250 integer")},
        {"a kinship with a fraction", "UPDATE dbo_valori_relatie_rudenie SET id = 2.5 WHERE id = 2;"
                                      "UPDATE dbo_familie SET id_relatie_rudenie = 2.5 WHERE id_pers_membru = 103",
         familia102 + "membrul 103: RudenieID: valoarea \"2.5\" nu este un numar intreg"},
        {"an occupation as a text that is no number",
         "INSERT INTO dbo_valori_ocupatie VALUES ('x1', 'elev');"
         "UPDATE dbo_familie SET id_ocupatie = 'x1' WHERE id_pers_membru = 103",
         familia102 + "membrul 103: OcupatieID: valoarea \"x1\" nu poate fi citita ca numar: Campul primeste doar "
                      "cifre."},
        {"a kinship and an occupation missing from their lists",
         "UPDATE dbo_familie SET id_relatie_rudenie = 7, id_ocupatie = 8 WHERE id_pers_membru = 103", {},
         vine(adresa, "250|integer", "102:1 titular:1 salariat|103:0 -:0 -", "5=250 integer")},
        {"kinship names of 80 and 81 characters",
         QStringLiteral("UPDATE dbo_valori_relatie_rudenie SET Nume = '%1' WHERE id = 1;"
                        "UPDATE dbo_valori_relatie_rudenie SET Nume = '%2' WHERE id = 2")
             .arg(QString(80, u'r'), QString(80, u'R') + u'x'),
         {}, vine(adresa, "250|integer", QStringLiteral("102:1 %1:1 salariat|103:2 %2:1 salariat").arg(QString(80, u'r'), QString(80, u'R')),
                  "5=250 integer")},
        {"an occupation name of 50 letters with diacritics and one more",
         QStringLiteral("UPDATE dbo_valori_ocupatie SET Nume = '%1' WHERE id = 1").arg(QString(51, QChar(0x021B))), {},
         vine(adresa, "250|integer",
              QStringLiteral("102:1 titular:1 %1|103:2 sotie:1 %1").arg(QString(50, QChar(0x021B))), "5=250 integer")},
        {"a member missing", "INSERT INTO dbo_familie VALUES (95, 102, 999, 2, 1)",
         familia102 + "nu are membrul 999 (lipseste din dbo_persoane)"},
        // (In a column of no type, which keeps a text as it is.)
        {"a member given as the text \"0103\"",
         faraTip + "UPDATE dbo_familie SET id_pers_membru = '0103' WHERE id_pers_membru = 103", {},
         vine(adresa, "250|integer", membri, "5=250 integer")},
        {"a member given as the text \"103.0\"",
         faraTip + "UPDATE dbo_familie SET id_pers_membru = '103.0' WHERE id_pers_membru = 103",
         familia102 + "nu are membrul 103.0 (lipseste din dbo_persoane)"},
        {"a member twice", "INSERT INTO dbo_familie VALUES (96, 102, 103, 2, 1)", familia102 + "membrul 103 apare de doua ori"},
        {"one person under two ids",
         "INSERT INTO dbo_persoane (id, Nume, Prenume, cui) SELECT 106, Nume, Prenume, cui FROM dbo_persoane WHERE id = 103;"
         "INSERT INTO dbo_familie VALUES (94, 102, 106, 2, 1)",
         familia102 + "membrii 103 si 106 sunt aceeasi persoana (acelasi CNP si nume)"},
        {"a street of its column's size",
         QStringLiteral("INSERT INTO dbo_strazi VALUES (12, '%1'); UPDATE dbo_persoane SET id_strada = 12 WHERE id = 102").arg(strada),
         {}, vine(strada + "|5|3", "250|integer", membri, "5=250 integer")},
        {"a street one longer",
         QStringLiteral("INSERT INTO dbo_strazi VALUES (12, '%1'); UPDATE dbo_persoane SET id_strada = 12 WHERE id = 102").arg(stradaLunga),
         QStringLiteral("Familia 102 (Familia Titular1, dosarul nr. 1): Strada: textul \"%1...\" are 51 caractere, iar programul "
                        "pastreaza cel mult 50")
             .arg(QString(40, u'S'))},
        {"a street of its column's size in letters of two bytes",
         QStringLiteral("INSERT INTO dbo_strazi VALUES (12, '%1'); UPDATE dbo_persoane SET id_strada = 12 WHERE id = 102")
             .arg(lungCuDiacritice),
         {}, vine(lungCuDiacritice + "|5|3", "250|integer", membri, "5=250 integer")},
        {"a house number of its column's size and blanks around it",
         QStringLiteral("INSERT INTO dbo_blocuri VALUES (21, '  %1 '); UPDATE dbo_persoane SET id_nr_postal = 21 WHERE id = 102").arg(nr),
         {}, vine("Florilor|" + nr + "|3", "250|integer", membri, "5=250 integer")},
        {"a house number one longer",
         QStringLiteral("INSERT INTO dbo_blocuri VALUES (21, '%1'); UPDATE dbo_persoane SET id_nr_postal = 21 WHERE id = 102").arg(nrLung),
         QStringLiteral("Familia 102 (Familia Titular1, dosarul nr. 1): Nr: textul \"%1\" are 11 caractere, iar programul "
                        "pastreaza cel mult 10")
             .arg(nrLung)},
        {"an apartment of its column's size",
         QStringLiteral("INSERT INTO dbo_apartamente VALUES (31, '%1'); UPDATE dbo_persoane SET id_nr_ap = 31 WHERE id = 102").arg(nr),
         {}, vine("Florilor|5|" + nr, "250|integer", membri, "5=250 integer")},
        {"an apartment one longer",
         QStringLiteral("INSERT INTO dbo_apartamente VALUES (31, '%1'); UPDATE dbo_persoane SET id_nr_ap = 31 WHERE id = 102").arg(nrLung),
         QStringLiteral("Familia 102 (Familia Titular1, dosarul nr. 1): Ap: textul \"%1\" are 11 caractere, iar programul "
                        "pastreaza cel mult 10")
             .arg(nrLung)},
        {"an address missing from the lists", "UPDATE dbo_persoane SET id_strada = 77, id_nr_postal = 78, id_nr_ap = NULL WHERE id = 102",
         {}, vine("||", "250|integer", membri, "5=250 integer")},
        {"an empty street name", "INSERT INTO dbo_strazi VALUES (12, '  '); UPDATE dbo_persoane SET id_strada = 12 WHERE id = 102",
         {}, vine("|5|3", "250|integer", membri, "5=250 integer")},
    };
    for (const Caz& c : cazuri) {
        SCOPED_TRACE(c.nume);
        // What the import makes of family 102 with its dossier number given
        // as `numar`: what is written, what is counted and listed.
        const auto importa = [&](const char* numar) {
            Tranzactie t(BD());
            RegistruStrainDe(BD(), 2);
            BD().exec("UPDATE dbo_documente_persoane SET nr_doc = ? WHERE id_pers_doc = 102", {QString::fromLatin1(numar)});
            for (const QString& sql : c.sql.split(';', Qt::SkipEmptyParts))
                BD().exec(sql);
            const MarimeStraina m = NumaraStrain(BD());
            const RezultatImport r = ImportaRegistruStrain(BD());
            EXPECT_EQ(r.stare, RezultatImport::Stare::Importat) << r.motiv.toStdString();
            EXPECT_EQ(m.omise.toate(), r.Omise.toate());
            return std::pair{familia(), QStringLiteral("%1 dosare, %2 membri, %3 venituri, %4 fara nr, %5 fara ap\n")
                                            .arg(r.Dosare)
                                            .arg(r.Legaturi)
                                            .arg(r.Venituri)
                                            .arg(r.FaraNrCasa)
                                            .arg(r.FaraNrAp)
                                     + r.Omise.toate().join('\n')};
        };
        const auto [scris, spus] = importa("1");
        if (c.rand.isEmpty()) {
            EXPECT_EQ(scris, c.scris);
            EXPECT_FALSE(spus.contains("Familia 102")) << spus.toStdString();
        } else {
            EXPECT_EQ(scris, QStringLiteral("-"));
            EXPECT_TRUE(spus.contains("\n" + c.rand)) << spus.toStdString();
        }
        const auto [scrisCuBlancuri, spusCuBlancuri] = importa(" 1 ");
        EXPECT_EQ(scrisCuBlancuri, scris);
        EXPECT_EQ(spusCuBlancuri, spus);
    }
}
