// The import of another register: an older-generation file with a few
// families goes into the test register under new keys, each family whole or
// not at all; files that cannot or must not be imported, a cancel and a
// failure half-way change nothing, a second run gains nothing, and the chosen
// file itself is never changed.

#include "core/bd/bazanoua.h"
#include "core/bd/createbd.h"
#include "core/db/bdtest.h"
#include "import/importbd.h"
#include "import/importmesaje.h"
#include "import/importregistrusql.h"
#include "import/importverificare.h"
#include "support/altpclaintrebare.h"
#include "support/dialogreal.h"
#include "support/folderprogram.h"
#include "support/registru.h"
#include "support/textromana.h"
#include "gendata/registru.h"
#include "import/importconcurent.h"
#include "import/numeimport.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QProgressDialog>
#include <QScopeGuard>
#include <QPushButton>
#include <QTimer>
#include <QThread>
#include <sqlite3.h>
#include <sys/stat.h>
#include <utime.h>

using namespace kestrova;
using namespace kestrova::test;

namespace {

QByteArray continut(const QString& fisier)
{
    QFile f(fisier);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << fisier.toStdString();
    return f.readAll();
}

// The system's temporary folder as the import sees it, a folder of the test's
// own for its life: what an import leaves there is seen, and nothing of other
// programs is touched.
struct TemporarPropriu {
    TempFolder folder;
    QByteArray inainte = qgetenv("TMPDIR");
    TemporarPropriu() { qputenv("TMPDIR", QFile::encodeName(folder.path())); }
    ~TemporarPropriu()
    {
        if (inainte.isNull())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", inainte);
    }
    // The folders of copies in it.
    QStringList copii() const
    {
        return QDir(folder.path()).entryList({"Kestrova105-*"}, QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
    }
};

// Every row of every table of the register, as text.
QStringList registrul()
{
    QStringList out;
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

struct ImportBD : Registru {
    TempFolder alt;
    QString sursa;

    void SetUp() override
    {
        Registru::SetUp();
        // This register: three applications, the largest person key 7.
        dosar(1, "Pop", "Ion", "1800101010015", 2, 101);
        dosar(2, "Rus", "Ana", "2800101010025", 2, 102);
        dosar(3, "Lup", "Dan", "1800101010031", 2, 103);
        persoana(7, "Pop", "Maria", "2900101010072");
        BD().exec("INSERT INTO CereriMembrii (CerereID, MembruID, RudenieID) VALUES (1, 1, 1), (1, 7, 3)");
        sursa = alt.file("Kestrova105.mdb");
        CreeazaGeneratieVeche(sursa);
        Database s;
        s.open(sursa);
        // Family 10: holder, partner and child; family 11 without a house
        // number; family 12 without an apartment and with a member who is not
        // in the file; person 105 only in an application whose dossier is
        // missing; dossier 13 only with an application whose holder is missing.
        s.exec("INSERT INTO Membrii (MembruID, Nume, Prenume, CNP, SerieBI, NrBI) VALUES "
               "(100, 'Ionescu', 'Vasile', '1700101011002', 'AB', '100100'),"
               "(101, 'Ionescu', 'Elena', '2700101011012', 'AB', '100101'),"
               "(102, 'Ionescu', 'Mihai', '5100101011028', NULL, NULL),"
               "(103, 'Marin', 'Ioana', '2750101011031', 'CD', '200'),"
               "(104, 'Toma', 'Radu', '1750101011046', 'CD', '300'),"
               "(105, 'Stan', 'Gheorghe', '1650101011058', 'EF', '400')");
        s.exec("INSERT INTO Familii (FamilieID, Judet, Localitate, Strada, Nr, Sc, Ap) VALUES "
               "(10, 'Jud', 'Loc', 'Florilor', '5', 'A', '3'),"
               "(11, 'Jud', 'Loc', 'Morii', '  ', NULL, '7'),"
               "(12, 'Jud', 'Loc', 'Lunga', '9', NULL, NULL),"
               "(13, 'Jud', 'Loc', 'Scurta', '1', NULL, '1')");
        s.exec("INSERT INTO Cereri (CerereID, FamilieID, NrCerere, DataCerere, MembruID1, MembruID2, Stare, NrMembrii, "
               "NrCopii, Cuantum, VenitPermanent, VenitAlte) VALUES "
               "(10, 10, 501, '2014-03-01', 100, 101, 2, 3, 1, 82, 900, 100),"
               "(11, 11, 502, '2014-03-02', 103, 103, 6, 1, 0, 0, 300, NULL),"
               "(12, 12, 503, '2014-03-03', 104, 0, 2, 1, 0, 0, NULL, NULL),"
               // An application whose dossier and one whose holder are not in the file.
               "(13, 99, 504, '2014-03-04', 105, 0, 2, 1, 0, 0, NULL, NULL),"
               "(14, 13, 505, '2014-03-05', 555, 0, 2, 1, 0, 0, NULL, NULL)");
        s.exec("INSERT INTO CereriMembrii (CerereID, MembruID, CodRudenie, CodOcupatie) VALUES "
               "(10, 100, 1, 4), (10, 101, 2, 4), (10, 102, 3, 6),"
               "(11, 103, 1, 2), (12, 104, 1, 2),"
               // A member who is not in the file, a link of an application left out.
               "(12, 777, 3, 6), (13, 105, 1, 2)");
        s.close();
    }

    // Everything the import may write, row by row.
    static QStringList instantaneu()
    {
        QStringList out;
        for (const char* t : {"Membrii", "Familii", "Cereri", "CereriMembrii"})
            for (const Row& r : BD().query(QStringLiteral("SELECT * FROM %1").arg(t))) {
                QStringList v;
                for (int i = 0; i < r.size(); ++i)
                    v << r.value(i).toString();
                out << QString::fromLatin1(t) + ":" + v.join('|');
            }
        out.sort();
        return out;
    }
    static qint64 numar(const QString& sql, const Params& p = {}) { return BD().scalar(sql, p).toLongLong(); }

    // The file mended: the member family 12 lacks is added to it.
    void adaugaMembrulLipsa() const
    {
        Database s;
        s.open(sursa);
        s.exec("INSERT INTO Membrii (MembruID, Nume, Prenume, CNP) VALUES (777, 'Toma', 'Ana', '6100101017776')");
    }

    ScriptedUi& ecran() { return *sui; }
    // The clerk picks the file and answers the question before the writing
    // (a file refused before it has none); the messages shown come back.
    // The progress window answers "Renunt" from step `renuntLa` on, if given.
    QStringList importa(const QString& fisier, std::optional<int> renuntLa = std::nullopt,
                        std::optional<Answer> intrebare = Answer::Yes)
    {
        ecran().clear();
        ecran().text(fisier);
        if (intrebare)
            ecran().answer(*intrebare);
        if (renuntLa)
            ecran().cancelProgressAt(*renuntLa);
        ImportDinAltaBaza();
        EXPECT_TRUE(ecran().allRepliesUsed());
        return ecran().messages();
    }
};

} // namespace

TEST_F(ImportBD, FamiliesComeUnderNewKeysWithTheirLinksAndEveryColumn)
{
    const QByteArray inainte = continut(sursa);
    const QStringList mesaje = importa(sursa);
    ASSERT_FALSE(mesaje.isEmpty());
    // The question before the import: "Nu" its default.
    const auto& aratate = ecran().shown();
    const auto intrebare = std::find_if(aratate.begin(), aratate.end(), [](const ScriptedUi::Shown& s) {
        return s.kind == ScriptedUi::Kind::Message && s.buttons == MsgButtons::YesNo;
    });
    ASSERT_NE(intrebare, aratate.end());
    EXPECT_EQ(intrebare->defaultButton, Answer::No);
    EXPECT_EQ(mesaje.last(),
              "Import terminat.\nPersoane: 4\nDosare: 2\nCereri: 2\nMembri in cereri: 4\n"
              "Venituri: 0\nBunuri: 0\nLocuinte: 0\nMembri iesiti: 0\nAnchete: 0\nDispozitii: 0\nAdeverinte: 0\n"
              "Istoric cereri: 0\nPersoane din fisier fara familie importata: 2\n"
              "1 fara numar de casa\n fara numar apartament\n\n"
              "Familii fara numar de dosar sau de cerere (primesc numarul 0): 2\n"
              "- familia din dosarul fara numar, cererea nr. 501 (Ionescu Vasile)\n"
              "- familia din dosarul fara numar, cererea nr. 502 (Marin Ioana)\n\n"
              "Randuri neimportate: 3\n"
              "- cererea nr. 504 (Stan Gheorghe): dosarul ei lipseste din fisier\n"
              "- familia din dosarul fara numar, cererea nr. 503 (Toma Radu): membrul 777: persoana 777 lipseste\n"
              "- familia din dosarul fara numar, cererea nr. 505: persoana 555 lipseste")
        << mesaje.last().toStdString();
    EXPECT_EQ(continut(sursa), inainte);

    // Persons from 8 on in the order of their keys in the file; dossiers and
    // applications from 4 on, each application under its dossier's key.
    // Nothing of the families left out: neither their dossiers nor their persons.
    EXPECT_EQ(numar("SELECT COUNT(*) FROM Membrii"), 4 + 4);
    EXPECT_EQ(numar("SELECT MembruID FROM Membrii WHERE CNP = '1700101011002'"), 8);
    for (const char* cnp : {"1750101011046", "1650101011058"})
        EXPECT_EQ(numar("SELECT COUNT(*) FROM Membrii WHERE CNP = ?", {cnp}), 0) << cnp;
    EXPECT_EQ(numar("SELECT COUNT(*) FROM Familii WHERE Strada IN ('Lunga', 'Scurta')"), 0);
    struct Caz {
        qint64 cheie;
        qint64 nrCerere;
        const char* titular;
        qint64 partener;
        const char* strada;
        QStringList membri; // CNP:RudenieID:OcupatieID
    };
    const Caz cazuri[] = {
        {4, 501, "1700101011002", 9, "Florilor",
         {"1700101011002:1:4", "2700101011012:2:4", "5100101011028:3:6"}},
        {5, 502, "2750101011031", 11, "Morii", {"2750101011031:1:2"}},
    };
    for (const Caz& c : cazuri) {
        SCOPED_TRACE(c.nrCerere);
        const Row r = BD().one("SELECT C.*, F.Strada, M.CNP FROM Cereri C JOIN Familii F ON F.FamilieID = C.FamilieID "
                               "JOIN Membrii M ON M.MembruID = C.MembruID1 WHERE C.NrCerere = ?",
                               {c.nrCerere});
        EXPECT_EQ(r.integer("CerereID"), c.cheie);
        EXPECT_EQ(r.integer("FamilieID"), c.cheie);
        EXPECT_EQ(r.text("CNP"), c.titular);
        EXPECT_EQ(r.integer("MembruID2"), c.partener);
        EXPECT_EQ(r.text("Strada"), c.strada);
        QStringList membri;
        for (const Row& m : BD().query("SELECT M.CNP, L.RudenieID, L.OcupatieID FROM CereriMembrii L "
                                       "JOIN Membrii M ON M.MembruID = L.MembruID WHERE L.CerereID = ? ORDER BY M.CNP",
                                       {c.cheie}))
            membri << QStringLiteral("%1:%2:%3").arg(m.text("CNP")).arg(m.integer("RudenieID")).arg(m.integer("OcupatieID"));
        membri.sort();
        QStringList asteptat = c.membri;
        asteptat.sort();
        EXPECT_EQ(membri, asteptat);
    }
    // Columns as the upgrade leaves them: the former incomes summed, a
    // column the file never had left at its default.
    const Row r = BD().one("SELECT * FROM Cereri WHERE CerereID = 4");
    EXPECT_EQ(r.currency("VenitTotal"), *Currency::parse(QStringLiteral("1000")));
    EXPECT_EQ(r.currency("Cuantum"), *Currency::parse(QStringLiteral("82")));
    EXPECT_EQ(r.date("DataCerere"), QDate(2014, 3, 1));
    EXPECT_EQ(r.integer("Stare"), 2);
    EXPECT_TRUE(r.isNull("TipCerere"));
    EXPECT_EQ(BD().one("SELECT * FROM Familii WHERE FamilieID = 4").text("Sc"), "A");
    EXPECT_EQ(BD().one("SELECT * FROM Membrii WHERE MembruID = 9").text("NrBI"), "100101");
    // The register's own rows are as they were.
    EXPECT_EQ(numar("SELECT COUNT(*) FROM CereriMembrii WHERE CerereID = 1"), 2);
    EXPECT_EQ(numar("SELECT COUNT(*) FROM CereriMembrii"), 2 + 4);

    // The same file again is refused, naming its applications already here.
    const QStringList dupaPrima = instantaneu();
    const QStringList aDoua = importa(sursa, std::nullopt, std::nullopt);
    EXPECT_TRUE(aDoua.last().startsWith("2 cereri din fisierul " + QDir::toNativeSeparators(sursa)))
        << aDoua.last().toStdString();
    EXPECT_TRUE(aDoua.last().contains("fisierul pare importat deja")) << aDoua.last().toStdString();
    // The families still left out are named again.
    EXPECT_TRUE(aDoua.last().endsWith("\n- familia din dosarul fara numar, cererea nr. 505: persoana 555 lipseste"))
        << aDoua.last().toStdString();
    EXPECT_EQ(instantaneu(), dupaPrima);
    EXPECT_EQ(continut(sursa), inainte);

    // The missing member added to the file: its family comes now, alone.
    adaugaMembrulLipsa();
    const RezultatImport a3 = ImportaBaza(BD(), sursa);
    ASSERT_EQ(a3.stare, RezultatImport::Stare::Importat) << a3.motiv.toStdString();
    EXPECT_EQ(a3.Existente, 2);
    EXPECT_EQ(a3.Persoane, 2);
    EXPECT_EQ(a3.Dosare, 1);
    EXPECT_EQ(a3.Legaturi, 2);
    EXPECT_EQ(numar("SELECT COUNT(*) FROM Cereri WHERE NrCerere = 503"), 1);
    EXPECT_EQ(numar("SELECT COUNT(*) FROM Membrii"), 4 + 4 + 2);
    EXPECT_EQ(ImportaBaza(BD(), sursa).stare, RezultatImport::Stare::Refuzat);
    EXPECT_EQ(numar("SELECT COUNT(*) FROM Membrii"), 4 + 4 + 2);
}

TEST_F(ImportBD, FilesThatAreNoOtherRegisterAreRefusedWithNothingChanged)
{
    const QString text = alt.write("lista.mdb", "NrCerere;Nume\r\n1;Pop\r\n");
    const QString faraLegaturi = alt.file("fara_legaturi.mdb");
    ASSERT_TRUE(QFile::copy(sursa, faraLegaturi));
    {
        Database s;
        s.open(faraLegaturi);
        s.exec("DROP TABLE CereriMembrii");
    }
    const QString faraCereri = alt.file("fara_cereri.mdb");
    ASSERT_TRUE(QFile::copy(sursa, faraCereri));
    {
        Database s;
        s.open(faraCereri);
        s.exec("DROP TABLE Cereri");
    }
    // A register of today's layout without its dwellings: incomplete, not older.
    const QString faraLocuinte = alt.file("fara_locuinte.mdb");
    ASSERT_TRUE(QFile::copy(sursa, faraLocuinte));
    {
        Database s;
        s.open(faraLocuinte);
        ActualizareSchema(s);
        s.exec("DROP INDEX IX_Locuinte_CerereID");
        s.exec("DROP TABLE Locuinte");
    }
    // One brought to date by the program (its mark says so) that lost its
    // last two steps: its applications' Law 416 flag is missing, not yet to
    // come, and never brought in empty.
    const QString fara416 = alt.file("fara_416.mdb");
    ASSERT_TRUE(QFile::copy(sursa, fara416));
    {
        Database s;
        s.open(fara416);
        ActualizareSchema(s);
        s.exec("DROP TABLE StareAdeverinte");
        for (const char* cand : {"INSERT", "UPDATE", "DELETE"})
            s.exec(QStringLiteral("DROP TRIGGER TR_Adeverinte_%1").arg(cand));
        s.exec("ALTER TABLE Cereri DROP COLUMN Lege416");
    }
    struct Caz {
        QString fisier;
        QString mesaj;
    };
    const Caz cazuri[] = {
        {text, "nu este o baza de date SQLite"},
        {fara416, "nu poate fi importat: registrul din el este incomplet: tabela Cereri nu are coloana Lege416."},
        {faraLocuinte, "nu poate fi importat: registrul din el este incomplet: fisierul nu are tabela Locuinte a "
                       "programului.\nNu s-a importat nimic: registrul a ramas cum era. Alegeti alt fisier."},
        {BD().file(), "este chiar baza de date in care lucrati"},
        // The same file reached by another path.
        {QFileInfo(BD().file()).absolutePath() + "/./Kestrova105.mdb", "este chiar baza de date in care lucrati"},
        {faraLegaturi, "nu poate fi importat: registrul din el este incomplet: fisierul nu are tabela CereriMembrii a programului"},
        {faraCereri, "nu poate fi importat: fisierul nu are tabela Cereri a programului"},
        {alt.file("nu_exista.mdb"), "nu poate fi citit"},
    };
    const QStringList inainte = instantaneu();
    for (const Caz& c : cazuri) {
        SCOPED_TRACE(c.fisier.toStdString());
        const QByteArray octeti = QFile::exists(c.fisier) ? continut(c.fisier) : QByteArray();
        const auto langa = FisiereDinFolder(alt.path());
        const QStringList mesaje = importa(c.fisier, std::nullopt, std::nullopt);
        EXPECT_EQ(FisiereDinFolder(alt.path()), langa) << "every file beside it as it was";
        ASSERT_EQ(mesaje.size(), 1) << mesaje.join('\n').toStdString();
        EXPECT_TRUE(mesaje[0].contains(c.mesaj)) << mesaje[0].toStdString();
        EXPECT_EQ(ecran().shown().last().icon, MsgIcon::Warning);
        EXPECT_EQ(instantaneu(), inainte);
        if (QFile::exists(c.fisier)) {
            EXPECT_EQ(continut(c.fisier), octeti);
        }
    }
    // Cancelling the picker does nothing at all.
    ecran().clear();
    ecran().cancelText();
    ImportDinAltaBaza();
    EXPECT_TRUE(ecran().messages().isEmpty());
}

TEST_F(ImportBD, CancelOrAFailureHalfWayChangesNothing)
{
    TemporarPropriu temporar;
    const QStringList inainte = instantaneu();
    const QByteArray octeti = continut(sursa);

    // Cancel once the persons are written.
    QStringList mesaje = importa(sursa, 1, std::nullopt);
    EXPECT_EQ(mesaje.last(), "Importul a fost oprit. Nu s-a importat nimic.");
    EXPECT_EQ(instantaneu(), inainte);

    // A write of the member links refused after persons, dossiers and applications went in.
    BD().exec("CREATE TRIGGER refuza BEFORE INSERT ON CereriMembrii BEGIN SELECT RAISE(ABORT, 'refuzat'); END");
    mesaje = importa(sursa);
    // The refusal's own text goes to the log; the clerk reads that nothing came in.
    EXPECT_TRUE(mesaje.last().startsWith("Importul nu s-a putut face: ")) << mesaje.last().toStdString();
    EXPECT_TRUE(mesaje.last().contains("Nu s-a importat nimic: registrul a ramas cum era.")) << mesaje.last().toStdString();
    EXPECT_EQ(test::MotivNeromanesc(mesaje.last()), QString()) << mesaje.last().toStdString();
    EXPECT_EQ(instantaneu(), inainte);
    EXPECT_EQ(continut(sursa), octeti);

    // Without the trigger the same file goes in whole.
    BD().exec("DROP TRIGGER refuza");
    const RezultatImport r = ImportaBaza(BD(), sursa);
    EXPECT_EQ(r.stare, RezultatImport::Stare::Importat);
    EXPECT_EQ(r.Legaturi, 4);
    // No copy of the file stays behind, whichever way the import ended.
    EXPECT_EQ(temporar.copii(), QStringList());
}

// "Renunt" at any stage: while the file is copied, checked, brought up to
// date or read, while its families are decided, after any block of rows
// written, and at the very end. The register is as it was, every table of
// it, and the copy is gone; the window went no further than where the clerk
// pressed. Through the menu the window is up from the moment the file is
// chosen, one window for the whole import.
TEST_F(ImportBD, RenuntAtAnyStageLeavesTheRegisterAsItWasAndNoCopy)
{
    TemporarPropriu temporar;
    const QStringList inainte = registrul();
    const QByteArray octeti = continut(sursa);
    // Copied, checked, brought up to date, each table read, persons
    // decided, families decided, the blocks of rows written, the end.
    for (const int pas : {1, 101, 151, 201, 300, 450, 501, 511, 551, 700, 900, 999, 1000}) {
        SCOPED_TRACE(pas);
        ecran().clear();
        ecran().cancelProgressAt(pas);
        const RezultatImport r = ImportaBaza(BD(), sursa);
        EXPECT_EQ(r.stare, RezultatImport::Stare::Renuntat) << r.motiv.toStdString();
        // One window (the schema upgrade of the older file's copy says what it did besides).
        QList<ScriptedUi::Shown> ferestre;
        for (const ScriptedUi::Shown& s : ecran().shown())
            if (s.kind == ScriptedUi::Kind::Progress)
                ferestre << s;
        ASSERT_EQ(ferestre.size(), 1);
        const ScriptedUi::Shown& fereastra = ferestre.first();
        EXPECT_GE(fereastra.lastStep, pas);
        if (pas < fereastra.maximum) {
            EXPECT_LT(fereastra.lastStep, std::min(fereastra.maximum, pas + 250));
        }
        EXPECT_EQ(registrul(), inainte);
        EXPECT_EQ(temporar.copii(), QStringList());
    }
    EXPECT_EQ(continut(sursa), octeti);

    // Through the menu: the picker, then the window, then the message.
    const QStringList mesaje = importa(sursa, 600);
    ASSERT_FALSE(mesaje.isEmpty());
    EXPECT_EQ(mesaje.last(), "Importul a fost oprit. Nu s-a importat nimic.");
    QList<ScriptedUi::Kind> feluri;
    for (const ScriptedUi::Shown& s : ecran().shown())
        feluri << s.kind;
    ASSERT_GE(feluri.size(), 3);
    EXPECT_EQ(feluri.mid(0, 2), (QList<ScriptedUi::Kind>{ScriptedUi::Kind::OpenFile, ScriptedUi::Kind::Progress}));
    EXPECT_EQ(feluri.count(ScriptedUi::Kind::Progress), 1);
    EXPECT_EQ(registrul(), inainte);
    EXPECT_EQ(temporar.copii(), QStringList());

    // Not stopped, it goes in whole, its window brought to its end.
    importa(sursa);
    EXPECT_EQ(ecran().shown()[1].lastStep, ecran().shown()[1].maximum);
    EXPECT_EQ(numar("SELECT COUNT(*) FROM Cereri WHERE NrCerere IN (501, 502)"), 2);
    EXPECT_EQ(temporar.copii(), QStringList());
}

// The copy of the file and its lock are readable by their user only while
// the import runs (DatabaseCopyFile looks at the copy the moment it exists);
// an import killed half-way leaves it, and the next start removes it (and
// the copies of earlier versions, left an hour ago or more), but never the
// copy of an import still running.
TEST_F(ImportBD, AKilledImportLeavesNoCopyAfterTheNextStart)
{
    TemporarPropriu temporar;
    TempFolder lucru;
    // The register's write lock held: the import copies the file, reads it
    // and waits for the lock, where it is killed.
    Database lacat;
    lacat.open(BD().file());
    auto blocare = std::make_unique<Tranzactie>(lacat);
    QProcess copil;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("KESTROVA_DOUAPC_BD", BD().file());
    env.insert("KESTROVA_DOUAPC_CE", sursa);
    env.insert("KESTROVA_DOUAPC_REZULTAT", lucru.file("rezultat"));
    env.insert("TMPDIR", temporar.folder.path());
    copil.setProcessEnvironment(env);
    copil.setProcessChannelMode(QProcess::ForwardedChannels);
    // Started with a umask that lets others read what it makes.
    const mode_t masca = ::umask(022);
    copil.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=ImportBDConcurent.Copil"});
    ::umask(masca);
    ASSERT_TRUE(copil.waitForStarted());
    QString folder;
    const QDeadlineTimer termen(60000);
    while (!termen.hasExpired() && folder.isEmpty()) {
        for (const QString& f : temporar.copii())
            if (QFile::exists(QDir(temporar.folder.file(f)).filePath("import.lock"))
                && QFile::exists(QDir(temporar.folder.file(f)).filePath("Kestrova105.mdb")))
                folder = temporar.folder.file(f);
        QThread::msleep(20);
    }
    ASSERT_FALSE(folder.isEmpty()) << "the import made no copy";
    EXPECT_TRUE(QFileInfo(folder).fileName().startsWith("Kestrova105-import-"));
    const auto deAltii = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther
                         | QFileDevice::WriteOther | QFileDevice::ExeOther;
    EXPECT_EQ(QFileInfo(folder).permissions() & deAltii, 0);
    for (const char* f : {"Kestrova105.mdb", "import.lock"})
        EXPECT_EQ(QFileInfo(QDir(folder).filePath(f)).permissions() & deAltii, 0) << f;

    // The copies of earlier versions: one left long ago goes, a recent one stays.
    const auto vechi = [&](const QString& nume, const QDateTime& cand) {
        const QString f = temporar.folder.file(nume);
        QDir().mkpath(f);
        const QString copie = alt.write("copie.mdb", "date");
        EXPECT_TRUE(QFile::rename(copie, QDir(f).filePath("Kestrova105.mdb")));
        const utimbuf t{cand.toSecsSinceEpoch(), cand.toSecsSinceEpoch()};
        for (const QString& c : {QDir(f).filePath("Kestrova105.mdb"), f})
            EXPECT_EQ(utime(QFile::encodeName(c).constData(), &t), 0);
    };
    vechi("Kestrova105-aB3dE9", QDateTime::currentDateTime().addSecs(-7200));
    vechi("Kestrova105-xY7kL2", QDateTime::currentDateTime().addSecs(-60));

    // A start while the import runs removes only the old leftover.
    EXPECT_EQ(StergeCopiiRamase(temporar.folder.path()), 1);
    QStringList ramase = temporar.copii();
    ramase.sort();
    EXPECT_EQ(ramase, (QStringList{QFileInfo(folder).fileName(), "Kestrova105-xY7kL2"}));

    copil.kill();
    ASSERT_TRUE(copil.waitForFinished(30000));
    blocare.reset();
    lacat.close();
    EXPECT_TRUE(QFile::exists(QDir(folder).filePath("Kestrova105.mdb")));

    // The next start of the program, from a program folder of its own with
    // a register of its own, ended once its main window is up.
    const FolderProgram program;
    const std::unique_ptr<QProcess> pornire =
        program.porneste({}, program.program.file("raport.txt"), temporar.folder.path());
    ASSERT_TRUE(pornire->waitForFinished(120000));
    EXPECT_EQ(pornire->exitCode(), 0);
    EXPECT_TRUE(QFile::exists(program.program.file("raport.txt")));
    EXPECT_EQ(temporar.copii(), QStringList{"Kestrova105-xY7kL2"});
    EXPECT_FALSE(QFile::exists(folder));
    // The killed import wrote nothing.
    EXPECT_EQ(numar("SELECT COUNT(*) FROM Cereri WHERE NrCerere = 501"), 0);
}

// Into a register in use whose dossier and application numbers the file's
// families hold too: each such family gets the next free number, for its
// dossier and its application alike; a decision keeps its number. The
// question before anything is written counts both, the end message lists
// them (a decision when one of the register has its number in its year). The families are known again by what the
// file held, so a second run still gains nothing and the mended file only
// what was left out.
TEST_F(ImportBD, TakenNumbersGiveWayToFreeOnesAndTheFamiliesAreStillKnownAfterwards)
{
    // The register: dossiers 501-503 with applications 101-103; decision 7 of 2014.
    BD().exec("UPDATE Familii SET NrDosar = FamilieID + 500");
    dispozitie(1, 1, 7, QDate(2014, 5, 2), 1);
    {
        Database s;
        s.open(sursa);
        ActualizareSchema(s);
        // Family 10: dossier 10 (free), application 501 (a dossier's here);
        // family 11: dossier and application 502; decisions 7 of 2014 (the
        // register's number and year), 7 of 2015 and 8 of 2014.
        s.exec("UPDATE Familii SET NrDosar = 10 WHERE FamilieID = 10");
        s.exec("UPDATE Familii SET NrDosar = 502 WHERE FamilieID = 11");
        s.exec("UPDATE Cereri SET NrCerere = 502 WHERE CerereID = 11");
        s.exec("INSERT INTO Dispozitii (DispozitieID, CerereID, NrDisp, DataDisp, An, Luna) VALUES "
               "(1, 10, 7, '2014-06-01', 2014, 6), (2, 10, 7, '2015-06-01', 2015, 6), (3, 11, 8, NULL, 2014, 6)");
    }
    // Asked before anything is written; "Nu" writes nothing.
    const QStringList inainte = instantaneu();
    const QString intrebare =
        "Din fisierul " + QDir::toNativeSeparators(sursa)
        + " se vor adauga in registru 2 familii.\n2 familii au un numar de dosar sau de cerere care este deja folosit "
          "in registru sau la o alta familie din fisier: primesc ca numar de dosar si de cerere urmatoarele numere "
          "libere, dupa cel mai mare numar din registru. La sfarsit se arata numarul vechi si cel nou al fiecareia.\n"
          "1 dispozitie are un numar si un an pe care ii are si o dispozitie din registru: ramane cu numarul cu care a "
          "fost semnata. La sfarsit se arata care.\n"
          "3 familii din fisier nu se vor importa: de ce, mai jos (lista se arata si la sfarsit).\n\n"
          "Randuri neimportate: 3\n"
          "- cererea nr. 504 (Stan Gheorghe): dosarul ei lipseste din fisier\n"
          "- familia din dosarul fara numar, cererea nr. 503 (Toma Radu): membrul 777: persoana 777 lipseste\n"
          "- familia din dosarul fara numar, cererea nr. 505: persoana 555 lipseste\n\n"
          "Importati familiile din fisier?";
    ecran().clear();
    ecran().text(sursa).answer(Answer::No);
    ImportDinAltaBaza();
    EXPECT_EQ(ecran().messages(), (QStringList{intrebare, "Importul a fost oprit. Nu s-a importat nimic."}));
    EXPECT_EQ(instantaneu(), inainte);

    ecran().clear();
    ecran().text(sursa).answer(Answer::Yes);
    ImportDinAltaBaza();
    EXPECT_TRUE(ecran().allRepliesUsed());
    const QStringList mesaje = ecran().messages();
    ASSERT_EQ(mesaje.size(), 2);
    EXPECT_EQ(mesaje[0], intrebare);
    EXPECT_TRUE(mesaje.last().contains("\n\nNumere de dosar sau de cerere deja folosite, inlocuite cu numere noi la "
                                       "dosar si la cerere: 2\n"
                                       "- familia Ionescu Vasile: dosarul 10, cererea 501 -> 504\n"
                                       "- familia Marin Ioana: 502 -> 505\n\n"
                                       "Dispozitii cu un numar si un an pe care ii are si o dispozitie din registru (raman "
                                       "cu numarul cu care au fost semnate): 1\n"
                                       "- dispozitia nr. 7 din anul 2014, cererea nr. 504\n\n"
                                       "Randuri neimportate"))
        << mesaje.last().toStdString();
    for (const char* sql : {"SELECT NrDosar FROM Familii WHERE NrDosar > 0", "SELECT NrCerere FROM Cereri WHERE NrCerere > 0"}) {
        SCOPED_TRACE(sql);
        EXPECT_EQ(numar(QStringLiteral("SELECT COUNT(*) FROM (%1 GROUP BY 1 HAVING COUNT(*) > 1)").arg(sql)), 0);
    }
    QStringList familii;
    for (const Row& r : BD().query("SELECT F.NrDosar, C.NrCerere, M.Nume FROM Cereri C JOIN Familii F ON F.FamilieID = "
                                   "C.FamilieID JOIN Membrii M ON M.MembruID = C.MembruID1 ORDER BY C.CerereID"))
        familii << QStringLiteral("%1/%2 %3").arg(r.integer("NrDosar")).arg(r.integer("NrCerere")).arg(r.text("Nume"));
    EXPECT_EQ(familii, QStringList({"501/101 Pop", "502/102 Rus", "503/103 Lup", "504/504 Ionescu", "505/505 Marin"}));
    EXPECT_EQ(numar("SELECT COUNT(*) FROM Dispozitii WHERE NrDisp = 7"), 3);

    // A second run gains nothing; the mended file brings only family 12.
    const QStringList dupaPrima = instantaneu();
    EXPECT_TRUE(importa(sursa, std::nullopt, std::nullopt).last().contains("fisierul pare importat deja"));
    EXPECT_EQ(instantaneu(), dupaPrima);
    adaugaMembrulLipsa();
    const RezultatImport r = ImportaBaza(BD(), sursa);
    ASSERT_EQ(r.stare, RezultatImport::Stare::Importat) << r.motiv.toStdString();
    EXPECT_EQ(r.Existente, 2);
    EXPECT_EQ(r.Cereri, 1);
    // Its 503 is a dossier's number here.
    EXPECT_EQ(r.NumereSchimbate.toate(), QStringList{"familia Toma Radu: 503 -> 506"});
    EXPECT_EQ(numar("SELECT COUNT(*) FROM Cereri"), 6);
}

// A family is known to be here by its number and date together with its
// holder's CNP: a family of the file without a holder is never taken for an
// application here of the same number and date that has no holder, or whose
// holder has no CNP (the holder of the register's application 506, by
// case). It comes, under a free number.
struct ImportBDFaraCnp : ImportBD, ::testing::WithParamInterface<const char*> {};

TEST_P(ImportBDFaraCnp, ANumberAndADateWithoutAHoldersCnpAreNoFamilyHereAlready)
{
    {
        Database s;
        s.open(sursa);
        s.exec("INSERT INTO Membrii (MembruID, Nume, Prenume, CNP) VALUES (106, 'Dinu', 'Ana', '2800101011061')");
        s.exec("INSERT INTO Familii (FamilieID, Judet, Localitate, Strada) VALUES (14, 'Jud', 'Loc', 'Noua')");
        s.exec("INSERT INTO Cereri (CerereID, FamilieID, NrCerere, DataCerere, MembruID1, MembruID2, Stare, NrMembrii) "
               "VALUES (15, 14, 506, '2014-03-06', NULL, 0, 2, 1)");
        s.exec("INSERT INTO CereriMembrii (CerereID, MembruID, CodRudenie, CodOcupatie) VALUES (15, 106, 1, 2)");
    }
    persoana(8, "Fara", "Cnp");
    BD().exec("INSERT INTO Familii (FamilieID, NrDosar) VALUES (4, 506)");
    BD().exec(QStringLiteral("INSERT INTO Cereri (CerereID, FamilieID, NrCerere, DataCerere, MembruID1, Stare) VALUES "
                             "(4, 4, 506, '2014-03-06', %1, 2)")
                  .arg(QString::fromLatin1(GetParam())));
    const RezultatImport r = ImportaBaza(BD(), sursa);
    ASSERT_EQ(r.stare, RezultatImport::Stare::Importat) << r.motiv.toStdString();
    EXPECT_EQ(r.Existente, 0);
    EXPECT_EQ(r.Cereri, 3) << r.Omise.toate().join('\n').toStdString();
    EXPECT_EQ(numar("SELECT COUNT(*) FROM Cereri C JOIN CereriMembrii L ON L.CerereID = C.CerereID JOIN Membrii M ON "
                    "M.MembruID = L.MembruID WHERE M.CNP = '2800101011061' AND C.NrCerere <> 506 AND C.CerereID > 4"),
              1);
}

INSTANTIATE_TEST_SUITE_P(, ImportBDFaraCnp, ::testing::Values("NULL", "8"),
                         [](const ::testing::TestParamInfo<const char*>& i) {
                             return i.param == std::string("NULL") ? std::string("NoHolderHere")
                                                                   : std::string("AHolderHereWithoutCnp");
                         });

// A family here already whose file, imported again, gives it a member its
// application lacks (a new child of application 501; Ionescu Elena, a
// member of 501 here, in 502 too): the application stays as it is (it may
// be approved, its aid computed on its members), no such member comes (a
// person comes only with a family that brings her), and the refusal, the
// question and the end message name the family with the members it lacks,
// by their names and CNPs. Alike whether the family kept its numbers here or
// got new ones (known then by what the file held).
struct ImportBDMembruNou : ImportBD, ::testing::WithParamInterface<bool> {};

TEST_P(ImportBDMembruNou, AFamilyHereThatTheFileGivesAMemberStaysAsItIsAndIsNamedWithIt)
{
    if (GetParam())
        BD().exec("UPDATE Cereri SET NrCerere = CerereID + 500");
    RezultatImport r = ImportaBaza(BD(), sursa);
    ASSERT_EQ(r.stare, RezultatImport::Stare::Importat) << r.motiv.toStdString();
    ASSERT_EQ(r.Cereri, 2);
    EXPECT_TRUE(r.MembriLipsa.isEmpty());
    // Each application by its holder's CNP: its members' CNPs.
    const auto membri = [] {
        QMap<QString, QStringList> out;
        for (const Row& l : BD().query("SELECT T.CNP AS t, M.CNP AS m FROM Cereri C JOIN Membrii T ON T.MembruID = C.MembruID1 "
                                       "JOIN CereriMembrii L ON L.CerereID = C.CerereID JOIN Membrii M ON M.MembruID = "
                                       "L.MembruID ORDER BY T.CNP, M.CNP"))
            out[l.text("t")] << l.text("m");
        return out;
    };
    const QMap<QString, QStringList> aduse = membri();
    ASSERT_EQ(aduse.value("1700101011002"), QStringList({"1700101011002", "2700101011012", "5100101011028"}));
    ASSERT_EQ(aduse.value("2750101011031"), QStringList{"2750101011031"});

    const QString cnpCopil = gendata::CNP(QDate(2015, 6, 1), false, 1, 106);
    {
        Database s;
        s.open(sursa);
        s.exec("INSERT INTO Membrii (MembruID, Nume, Prenume, CNP) VALUES (106, 'Ionescu', 'Ana', ?)", {cnpCopil});
        s.exec("INSERT INTO CereriMembrii (CerereID, MembruID, CodRudenie, CodOcupatie) VALUES (10, 106, 3, 6), "
               "(11, 101, 3, 6)");
    }
    const QString lipsa = "Familii deja in registru carora le lipseste un membru din fisier (cererea ramane asa cum este; "
                          "adaugati-l din fereastra cererii): 2\n"
                          "- familia din dosarul fara numar, cererea nr. 501 (Ionescu Vasile): Ionescu Ana (CNP " + cnpCopil + ")\n"
                          "- familia din dosarul fara numar, cererea nr. 502 (Marin Ioana): Ionescu Elena (CNP 2700101011012)";
    // Nothing new but the members: refused, the families named all the same.
    const QStringList inainte = instantaneu();
    r = ImportaBaza(BD(), sursa);
    EXPECT_EQ(r.stare, RezultatImport::Stare::Refuzat);
    EXPECT_TRUE(r.motiv.contains("fisierul pare importat deja. Nu s-a importat nimic.\n\n" + lipsa + "\n\nRanduri neimportate"))
        << r.motiv.toStdString();
    EXPECT_EQ(instantaneu(), inainte);

    // With a family that comes: asked, then told.
    adaugaMembrulLipsa();
    const QStringList mesaje = importa(sursa);
    ASSERT_EQ(mesaje.size(), 2) << mesaje.join("\n---\n").toStdString();
    EXPECT_TRUE(mesaje[0].contains("\nLa 2 familii deja in registru, cererile din registru nu au toti membrii din fisier: "
                                   "raman asa cum sunt. Se arata mai jos.\n"))
        << mesaje[0].toStdString();
    for (const QString& text : mesaje)
        EXPECT_TRUE(text.contains("\n\n" + lipsa + "\n\nRanduri neimportate: 2\n")) << text.toStdString();
    EXPECT_TRUE(mesaje[1].startsWith("Import terminat.\nPersoane: 2\nDosare: 1\nCereri: 1\n")) << mesaje[1].toStdString();

    // The applications here keep their members; the child is not brought.
    const QMap<QString, QStringList> dupa = membri();
    for (const QString& titular : aduse.keys())
        EXPECT_EQ(dupa.value(titular), aduse.value(titular)) << titular.toStdString();
    EXPECT_EQ(dupa.value("1750101011046"), QStringList({"1750101011046", "6100101017776"}));
    EXPECT_EQ(numar("SELECT COUNT(*) FROM Membrii WHERE CNP = ?", {cnpCopil}), 0);
}

INSTANTIATE_TEST_SUITE_P(, ImportBDMembruNou, ::testing::Bool(), [](const ::testing::TestParamInfo<bool>& i) {
    return i.param ? std::string("UnderNewNumbers") : std::string("UnderItsNumbers");
});

// The clerk finds a family of the other register by its dossier and
// application numbers and its holder: the question and the end message name
// it so, never by the file's keys (here 2001-2005, far from its numbers). A
// dossier or application number the file does not hold is said, before and
// after, and written as 0, the register's "no number".
TEST_F(ImportBD, FamiliesAreNamedByTheirNumbersAndHolderAndMissingNumbersAreSaid)
{
    TempFolder dir;
    const QString fisier = dir.file("Kestrova105.mdb");
    CreeazaGeneratieVeche(fisier);
    struct Caz {
        qint64 cheie;        // the family's keys in the file
        Param nrDosar, nrCerere;
        const char* nume;
        const char* strica;  // run on the file with the key, or nothing
        const char* lista;   // the list of the messages that names it
        QString rand;        // its line there
    };
    const Caz cazuri[] = {
        {2001, 1, 7, "Avram", "UPDATE Cereri SET Cuantum = -5 WHERE CerereID = ?", "Randuri neimportate",
         "familia din dosarul nr. 1, cererea nr. 7 (Avram Ion): Cuantum: valoarea \"-5\" nu poate fi negativa"},
        {2002, Param(), 8, "Bran", nullptr, "Familii fara numar de dosar sau de cerere (primesc numarul 0)",
         "familia din dosarul fara numar, cererea nr. 8 (Bran Ion)"},
        {2003, 9, Param(), "Cretu", nullptr, "Familii fara numar de dosar sau de cerere (primesc numarul 0)",
         "familia din dosarul nr. 9, cererea fara numar (Cretu Ion)"},
        // 101 is the number of this register's application 1.
        {2004, 101, 10, "Dinu", nullptr, "Numere de dosar sau de cerere deja folosite",
         "familia Dinu Ion: dosarul 101, cererea 10 -> 104"},
        {2005, 11, 11, "Enache", "DELETE FROM Familii WHERE FamilieID = ?", "Randuri neimportate",
         "cererea nr. 11 (Enache Ion): dosarul ei lipseste din fisier"},
    };
    {
        Database s;
        s.open(fisier);
        ActualizareSchema(s);
        for (const Caz& c : cazuri) {
            s.exec("INSERT INTO Membrii (MembruID, Nume, Prenume, CNP) VALUES (?, ?, 'Ion', ?)",
                   {c.cheie, c.nume, gendata::CNP(QDate(1970, 1, 1), true, 1, static_cast<int>(c.cheie % 1000))});
            s.exec("INSERT INTO Familii (FamilieID, NrDosar, Strada) VALUES (?, ?, 'Lunga')", {c.cheie, c.nrDosar});
            s.exec("INSERT INTO Cereri (CerereID, FamilieID, NrCerere, DataCerere, MembruID1, Stare, NrMembrii) "
                   "VALUES (?, ?, ?, '2015-01-01', ?, 2, 1)",
                   {c.cheie, c.cheie, c.nrCerere, c.cheie});
            s.exec("INSERT INTO CereriMembrii (CerereID, MembruID, RudenieID) VALUES (?, ?, 1)", {c.cheie, c.cheie});
            if (c.strica)
                s.exec(QString::fromLatin1(c.strica), {c.cheie});
        }
    }
    ecran().clear();
    ecran().text(fisier).answer(Answer::Yes);
    ImportDinAltaBaza();
    EXPECT_TRUE(ecran().allRepliesUsed());
    const QStringList mesaje = ecran().messages();
    ASSERT_EQ(mesaje.size(), 2) << mesaje.join("\n---\n").toStdString();
    // The question says how many are left out and come without a number, and why.
    for (const char* parte : {"se vor adauga in registru 3 familii.\n"
                              "2 familii nu au in fisier numar de dosar sau de cerere: primesc numarul 0.\n"
                              "1 familie are un numar de dosar sau de cerere care este deja folosit",
                              "\n2 familii din fisier nu se vor importa: de ce, mai jos (lista se arata si la sfarsit)."})
        EXPECT_TRUE(mesaje[0].contains(QString::fromUtf8(parte))) << parte << "\n---\n" << mesaje[0].toStdString();
    for (const Caz& c : cazuri) {
        SCOPED_TRACE(c.cheie);
        const QString lista = QString::fromLatin1(c.lista);
        for (const QString& m : mesaje) {
            // The end message has them all; the question all but the new numbers.
            if (&m == &mesaje[0] && lista.startsWith("Numere"))
                continue;
            const qsizetype i = m.indexOf(QStringLiteral("\n\n") + lista);
            ASSERT_GE(i, 0) << m.toStdString();
            const QStringList randuri = m.mid(i + 2).section(QStringLiteral("\n\n"), 0, 0).split(u'\n');
            EXPECT_TRUE(randuri.contains(QStringLiteral("- ") + c.rand)) << m.toStdString();
        }
    }
    for (const QString& m : mesaje)
        for (const char* cheie : {"2001", "2002", "2003", "2004", "2005"})
            EXPECT_FALSE(m.contains(QString::fromLatin1(cheie))) << cheie << "\n" << m.toStdString();
    QStringList scrise;
    for (const Row& r : BD().query("SELECT M.Nume, typeof(F.NrDosar) || ':' || F.NrDosar, typeof(C.NrCerere) || ':' || "
                                   "C.NrCerere FROM Cereri C JOIN Familii F ON F.FamilieID = C.FamilieID JOIN Membrii M "
                                   "ON M.MembruID = C.MembruID1 WHERE C.CerereID > 3 ORDER BY C.CerereID"))
        scrise << r.value(0).toString() + u' ' + r.value(1).toString() + u'/' + r.value(2).toString();
    EXPECT_EQ(scrise, QStringList({"Bran integer:0/integer:8", "Cretu integer:9/integer:0", "Dinu integer:104/integer:104"}));
}

// A list longer than a message shows goes whole to a text file in the
// clerk's documents: the question and the end (or the refusal) name it, the
// end offers to open it, and it holds every line.
TEST_F(ImportBD, ALongListGoesToAFileTheClerkOpensFromTheMessage)
{
    const DocumenteTemporare acasa;
    const QString documente = acasa.folder();

    for (const bool unaVine : {true, false}) {
        SCOPED_TRACE(unaVine ? "one family comes" : "none comes: refused");
        QDir(documente).removeRecursively();
        TempFolder dir;
        const QString fisier = dir.file("Kestrova105.mdb");
        CreeazaGeneratieVeche(fisier);
        {
            Database s;
            s.open(fisier);
            ActualizareSchema(s);
            // 25 applications whose dossier is not in the file, and one whole family.
            for (int i = unaVine ? 0 : 1; i < 26; ++i) {
                const qint64 cheie = 3000 + i;
                s.exec("INSERT INTO Membrii (MembruID, Nume, Prenume, CNP) VALUES (?, 'Avram', 'Ion', ?)",
                       {cheie, gendata::CNP(QDate(1970, 1, 1), true, 1, 100 + i)});
                if (i == 0)
                    s.exec("INSERT INTO Familii (FamilieID, NrDosar, Strada) VALUES (?, ?, 'Lunga')", {cheie, 700 + i});
                s.exec("INSERT INTO Cereri (CerereID, FamilieID, NrCerere, DataCerere, MembruID1, Stare, NrMembrii) "
                       "VALUES (?, ?, ?, '2015-01-01', ?, 2, 1)",
                       {cheie, i == 0 ? cheie : cheie + 1000, 700 + i, cheie});
                s.exec("INSERT INTO CereriMembrii (CerereID, MembruID, RudenieID) VALUES (?, ?, 1)", {cheie, cheie});
            }
        }
        ecran().clear();
        ecran().text(fisier);
        if (unaVine)
            ecran().answer(Answer::Yes);
        ecran().answer(Answer::Yes);
        ImportDinAltaBaza();
        EXPECT_TRUE(ecran().allRepliesUsed());
        const QStringList fisiere = QDir(documente).entryList({"Import *.txt"}, QDir::Files);
        ASSERT_EQ(fisiere.size(), 1) << fisiere.join(", ").toStdString();
        const QString liste = QDir(documente).filePath(fisiere[0]);
        const QString numit = QStringLiteral("\n\nListele intregi sunt in fisierul %1.").arg(QDir::toNativeSeparators(liste));
        const QStringList mesaje = ecran().messages();
        ASSERT_EQ(mesaje.size(), unaVine ? 2 : 1) << mesaje.join("\n---\n").toStdString();
        // The question and the end name the list by its count; a refusal,
        // which says why, by its first lines too.
        for (const QString& m : mesaje) {
            if (unaVine)
                EXPECT_TRUE(m.contains("\n\nRanduri neimportate: 25 (toate, in fisierul de mai jos)\n\n")) << m.toStdString();
            else
                EXPECT_TRUE(m.contains("\n- cererea nr. 710 (Avram Ion): dosarul ei lipseste din fisier\n- ... si inca 15"))
                    << m.toStdString();
            EXPECT_FALSE(m.contains("cererea nr. 711 ")) << m.toStdString();
            EXPECT_TRUE(m.contains(numit)) << m.toStdString();
        }
        EXPECT_TRUE(mesaje.last().endsWith(numit + "\n\nDeschideti fisierul cu listele?")) << mesaje.last().toStdString();
        const auto& aratate = ecran().shown();
        ASSERT_FALSE(aratate.empty());
        EXPECT_EQ(aratate.back().kind, ScriptedUi::Kind::OpenExternal);
        EXPECT_EQ(aratate.back().text, liste);
        QFile f(liste);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(f.readAll());
        EXPECT_TRUE(text.startsWith(QStringLiteral("Import din fisierul %1, ").arg(QDir::toNativeSeparators(fisier))));
        for (int i = 1; i < 26; ++i)
            EXPECT_TRUE(text.contains(QStringLiteral("\n- cererea nr. %1 (Avram Ion): dosarul ei lipseste din fisier\n")
                                          .arg(700 + i)))
                << i;
        EXPECT_TRUE(text.contains("\nRanduri neimportate: 25\n"));
        // The whole family came with the first file; the second brought nothing.
        EXPECT_EQ(numar("SELECT COUNT(*) FROM Cereri WHERE NrCerere = 700"), 1);
    }
}

// A person of the file under a CNP this register holds is this register's
// person when the search would take the names for one, and a new person
// comes with the blanks around its names gone, found by the search.
TEST_F(ImportBD, NamesAreComparedAsTheSearchComparesThemAndComeTrimmed)
{
    const int n = static_cast<int>(std::size(CazuriNume));
    const auto cnp = CnpCazNume;
    {
        Database s;
        s.open(sursa);
        for (int i = 0; i < n; ++i) {
            const CazNume& c = CazuriNume[i];
            if (c.registruNume)
                persoana(20 + i, QString::fromUtf8(c.registruNume), QString::fromUtf8(c.registruPrenume), cnp(i));
            const qint64 k = 300 + i;
            s.exec("INSERT INTO Membrii (MembruID, Nume, Prenume, CNP) VALUES (?, ?, ?, ?)",
                   {k, QString::fromUtf8(c.nume), QString::fromUtf8(c.prenume), cnp(i)});
            s.exec("INSERT INTO Familii (FamilieID, Strada) VALUES (?, 'Lunga')", {k});
            s.exec("INSERT INTO Cereri (CerereID, FamilieID, NrCerere, DataCerere, MembruID1, Stare, NrMembrii) "
                   "VALUES (?, ?, ?, '2015-01-01', ?, 2, 1)",
                   {k, k, 600 + i, k});
            s.exec("INSERT INTO CereriMembrii (CerereID, MembruID, CodRudenie) VALUES (?, ?, 1)", {k, k});
        }
    }
    const RezultatImport r = ImportaBaza(BD(), sursa);
    ASSERT_EQ(r.stare, RezultatImport::Stare::Importat) << r.motiv.toStdString();
    VerificaCazuriNume(r, 1);
}

// Counted nouns of the imports' questions and messages read as Romanian
// counts them: one is singular, from twenty on "de" comes between (except
// after 101-119, 201-219, ...).
TEST(MesajImport, CountsReadAsRomanianSaysThem)
{
    const std::pair<qint64, const char*> cazuri[] = {
        {0, "0 familii"},     {1, "1 familie"},       {2, "2 familii"},       {19, "19 familii"},
        {20, "20 de familii"}, {99, "99 de familii"}, {100, "100 de familii"}, {101, "101 familii"},
        {119, "119 familii"}, {120, "120 de familii"}, {1000, "1000 de familii"}, {50012, "50012 familii"},
    };
    for (const auto& [n, text] : cazuri)
        EXPECT_EQ(Numarat(n, "familie", "familii"), QString::fromLatin1(text)) << n;

    // One of everything: the question in the singular throughout.
    RezultatImport r;
    r.Cereri = 1;
    r.FaraNumar << "familia din dosarul fara numar, cererea nr. 8 (Bran Ion)";
    r.NumereSchimbate << TextNumarSchimbat({"familia Dinu Ion", 101, 10, 102});
    r.DispozitiiComune << "dispozitia nr. 7 din anul 2014, cererea nr. 102";
    r.Omise << "cererea nr. 11 (Enache Ion): dosarul ei lipseste din fisier";
    r.FamiliiOmise = 1;
    r.Existente = 1;
    const QString intrebare = IntrebareImport("/date/alt.mdb", r);
    EXPECT_EQ(intrebare.left(intrebare.indexOf("\n\n")),
              "Din fisierul /date/alt.mdb se vor adauga in registru 1 familie.\n"
              "1 familie din fisier este deja in registru si ramane asa cum este.\n"
              "1 familie nu are in fisier numar de dosar sau de cerere: primeste numarul 0.\n"
              "1 familie are un numar de dosar sau de cerere care este deja folosit in registru sau la o alta familie "
              "din fisier: primeste ca numar de dosar si de cerere urmatorul numar liber, dupa cel mai mare numar din "
              "registru. La sfarsit se arata numarul ei vechi si cel nou.\n"
              "1 dispozitie are un numar si un an pe care ii are si o dispozitie din registru: ramane cu numarul cu "
              "care a fost semnata. La sfarsit se arata care.\n"
              "1 familie din fisier nu se va importa: de ce, mai jos (lista se arata si la sfarsit).");
    EXPECT_FALSE(intrebare.contains("1 familii"));
    EXPECT_FALSE(intrebare.contains("1 dispozitii"));
}

// A long list of a message shows its start and how many more; every line of
// every list is in the file the message names, in order, whatever copies of
// the lists were made meanwhile.
TEST(MesajImport, LongListsShowTheirStartAndTheFileHoldsThemWhole)
{
    RezultatImport r;
    r.Omise << QStringLiteral("randul 1");
    // A copy taken early goes on with lines of its own, never the other's.
    for (int i = 1; i <= 300; ++i) {
        r.NumereSchimbate << TextNumarSchimbat({QStringLiteral("familia %1").arg(i), i, i, 1000 + i});
        r.DispozitiiComune << QStringLiteral("dispozitia %1").arg(i);
    }
    RezultatImport copie = r;
    for (int i = 2; i <= 300; ++i) {
        r.Omise << QStringLiteral("randul %1").arg(i);
        copie.DispozitiiComune << QStringLiteral("alta %1").arg(i);
    }
    r.FaraNumar << QStringLiteral("familia fara numar");

    const QString m = MesajImport(r);
    EXPECT_TRUE(m.contains("\n\nNumere de dosar sau de cerere deja folosite, inlocuite cu numere noi la dosar si la "
                           "cerere: 300\n- familia 1: 1 -> 1001\n"));
    EXPECT_TRUE(m.contains("\n- familia 10: 10 -> 1010\n- ... si inca 290\n"));
    EXPECT_TRUE(m.contains("\n- dispozitia 10\n- ... si inca 290\n"));
    EXPECT_TRUE(m.endsWith("\n- randul 10\n- ... si inca 290"));
    EXPECT_TRUE(m.contains("(primesc numarul 0): 1\n- familia fara numar\n"));
    EXPECT_FALSE(m.contains("familia 11:"));
    EXPECT_LT(m.count(u'\n'), 60);
    EXPECT_TRUE(ListeLungi(ListeImport(r)));
    EXPECT_FALSE(ListeLungi(ListeIntrebare(RezultatImport())));

    TempFolder folder;
    const QString cale = folder.file("Import 2026-12-18 101500.txt");
    ASSERT_TRUE(ScrieListe(cale, "Import din fisierul /date/alt.mdb", ListeImport(r)).ok);
    // Names and CNPs: its user's alone.
    EXPECT_EQ(QFile::permissions(cale), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser
                                                     | QFileDevice::WriteUser);
    // A folder that cannot be written is said in Romanian, no file left.
    {
        TempFolder ro;
        DoarCitire blocat(ro.path(), true);
        if (blocat.ok()) {
            const RezultatScriere nescris = ScrieListe(ro.file("liste.txt"), "antet", ListeImport(r));
            EXPECT_FALSE(nescris.ok);
            EXPECT_TRUE(nescris.eroare.contains("doar citit") || nescris.eroare.contains("dreptul de a scrie"))
                << nescris.eroare.toStdString();
            EXPECT_TRUE(QDir(ro.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
        }
    }
    QFile f(cale);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList randuri = QString::fromUtf8(f.readAll()).split(u'\n');
    QStringList asteptat{"Import din fisierul /date/alt.mdb", "",
                         "Familii fara numar de dosar sau de cerere (primesc numarul 0): 1", "- familia fara numar", "",
                         "Numere de dosar sau de cerere deja folosite, inlocuite cu numere noi la dosar si la cerere: 300"};
    for (int i = 1; i <= 300; ++i)
        asteptat << QStringLiteral("- familia %1: %1 -> %2").arg(i).arg(1000 + i);
    asteptat << "" << "Dispozitii cu un numar si un an pe care ii are si o dispozitie din registru (raman cu numarul cu "
                      "care au fost semnate): 300";
    for (int i = 1; i <= 300; ++i)
        asteptat << QStringLiteral("- dispozitia %1").arg(i);
    asteptat << "" << "Randuri neimportate: 300";
    for (int i = 1; i <= 300; ++i)
        asteptat << QStringLiteral("- randul %1").arg(i);
    asteptat << "";
    EXPECT_EQ(randuri, asteptat);

    // The copy: its own 300 lines, the first ones shared.
    QStringList alCopiei;
    for (int i = 1; i <= 300; ++i)
        alCopiei << QStringLiteral("dispozitia %1").arg(i);
    for (int i = 2; i <= 300; ++i)
        alCopiei << QStringLiteral("alta %1").arg(i);
    EXPECT_EQ(copie.DispozitiiComune.toate(), alCopiei);
    EXPECT_EQ(copie.Omise.toate(), QStringList{"randul 1"});
    // The first list goes on past the copy's lines: in a file of its own.
    r.DispozitiiComune << QStringLiteral("dispozitia 301");
    QStringList alPrimei = alCopiei.mid(0, 300);
    alPrimei << QStringLiteral("dispozitia 301");
    EXPECT_EQ(r.DispozitiiComune.toate(), alPrimei);
    EXPECT_EQ(copie.DispozitiiComune.toate(), alCopiei);
}

namespace {

struct TabelFamilieTest {
    QString tabela;
    QString cheie;      // its own key, drawn anew
    QStringList persoane; // columns naming a person
    QString suma;       // its amount column
};
const TabelFamilieTest TabeleFamilie[] = {
    {"Venituri", {}, {}, "Valoare"},
    {"BifeText", {}, {}, "Valoare"},
    {"Locuinte", {}, {}, {}},
    {"CMIesiti", {}, {"MembruID"}, "Suma"},
    {"Anchete", "AnchetaID", {}, {}},
    {"Dispozitii", "DispozitieID", {"BeneficiarID"}, "Cuantum"},
    {"Adeverinte", "AdevID", {"MembruID"}, {}},
    {"IstoricCereri", {}, {}, {}},
};

// The clerk in the real file chooser: goes to the file's folder, types its
// name and presses "Deschide".
Clerc::Pas alegeFisierul(const QString& fisier)
{
    return {0, [fisier](QDialog* d) {
                auto* fisiere = qobject_cast<QFileDialog*>(d);
                auto* nume = d->findChild<QLineEdit*>("fileNameEdit");
                ASSERT_TRUE(fisiere && nume);
                fisiere->setDirectory(QFileInfo(fisier).path());
                QTest::keyClicks(nume, QFileInfo(fisier).fileName());
                EXPECT_TRUE(ApasaButon(d, "Deschide"));
            }};
}

// A generated register imported into the test register.
struct ImportRegistruGenerat : Registru {
    static inline std::unique_ptr<TempFolder> folder;
    static inline QString sursa;
    static void SetUpTestSuite()
    {
        // Made while BD() is closed; the generator leaves it closed again.
        ResetGlobals();
        folder = std::make_unique<TempFolder>();
        CaleAplicatie = folder->path();
        gendata::Optiuni o;
        o.familii = 1000;
        o.azi = QDate(2024, 12, 10);
        sursa = gendata::CreeazaRegistru(folder->path(), o);
        // The kinds the generator leaves empty: members who left and the history.
        Database s;
        s.open(sursa);
        s.exec("INSERT INTO CMIesiti (CerereID, MembruID, RudenieID, MotivID, Suma, TipValuta) "
               "SELECT CerereID, MembruID, RudenieID, 1, 12.5, 1 FROM CereriMembrii WHERE CerereID % 7 = 0 AND RudenieID = 3");
        s.exec("INSERT INTO IstoricCereri (CerereID, Tranzactie, DataTranzactie, MotivTranzactie) "
               "SELECT CerereID, 1, DataCerere, 'Depunere' FROM Cereri WHERE CerereID % 5 = 0");
    }
    static void TearDownTestSuite() { folder.reset(); }

    // Every application with what belongs to it, by values and not by keys:
    // its columns, its dossier, its holder and partner, its members with
    // their link columns.
    // The rows of one kind, each by its application's number and its values,
    // the persons it names by their CNP, its own key left out.
    static QStringList randuri(const Database& db, const TabelFamilieTest& t, qint64 dupaCererea)
    {
        QHash<qint64, QString> cnp;
        for (const Row& r : db.query("SELECT MembruID, CNP FROM Membrii"))
            cnp.insert(r.integer("MembruID"), r.text("CNP"));
        QStringList out;
        for (const Row& r : db.query(QStringLiteral("SELECT C.NrCerere AS NrCererii, T.* FROM %1 T JOIN Cereri C ON "
                                                    "C.CerereID = T.CerereID WHERE C.CerereID > ?")
                                         .arg(t.tabela),
                                     {dupaCererea})) {
            QStringList v;
            for (int i = 0; i < r.size(); ++i) {
                const QString c = r.columnName(i);
                if (c == t.cheie || c == "CerereID")
                    continue;
                v << (t.persoane.contains(c) ? cnp.value(r.value(i).toLongLong()) : r.value(i).toString());
            }
            out << v.join('|');
        }
        out.sort();
        return out;
    }

    static QStringList cereri(const Database& db)
    {
        QHash<qint64, QStringList> membri;
        for (const Row& r : db.query("SELECT L.*, M.CNP, M.Nume, M.Prenume, M.SerieBI, M.NrBI FROM CereriMembrii L "
                                     "JOIN Membrii M ON M.MembruID = L.MembruID"))
            membri[r.integer("CerereID")] << QStringList{r.text("CNP"), r.text("Nume"), r.text("Prenume"), r.text("SerieBI"),
                                                         r.text("NrBI"), r.text("RudenieID"), r.text("OcupatieID"),
                                                         r.text("Studii"), r.text("Venit"), r.text("Diminuare50")}
                                                 .join(',');
        QStringList out;
        for (const Row& r : db.query("SELECT C.*, F.NrDosar, F.Strada, F.Nr, F.Ap, F.Telefon, T.CNP AS CNP1, P.CNP AS CNP2 "
                                     "FROM Cereri C JOIN Familii F ON F.FamilieID = C.FamilieID "
                                     "LEFT JOIN Membrii T ON T.MembruID = C.MembruID1 "
                                     "LEFT JOIN Membrii P ON P.MembruID = C.MembruID2")) {
            QStringList v;
            for (int i = 0; i < r.size(); ++i) {
                const QString c = r.columnName(i);
                // Keys, and the mark every row written here draws anew.
                if (c.compare("CerereID", Qt::CaseInsensitive) && c.compare("FamilieID", Qt::CaseInsensitive)
                    && c.compare("MembruID1", Qt::CaseInsensitive) && c.compare("MembruID2", Qt::CaseInsensitive)
                    && c.compare("Versiune", Qt::CaseInsensitive))
                    v << r.value(i).toString();
            }
            QStringList m = membri.value(r.integer("CerereID"));
            m.sort();
            out << v.join('|') + " / " + m.join(" ; ");
        }
        out.sort();
        return out;
    }
};

} // namespace

TEST_F(ImportRegistruGenerat, EveryApplicationArrivesWithItsDossierPersonsMembersAndEveryKindOfItsRows)
{
    // Applications 1 and 5 here: the file's families 1 and 5 come with the
    // numbers after the file's largest.
    dosar(1, "Pop", "Ion", "1800101010015");
    dosar(5, "Rus", "Ana", "2800101010025");
    Database s;
    s.open(sursa);
    // Marks as an older version counted them, the same in every register.
    s.exec("UPDATE Cereri SET Versiune = 1 + CerereID % 3");
    const qint64 persoane = s.scalar("SELECT COUNT(*) FROM Membrii").toLongLong();
    const qint64 legaturi = s.scalar("SELECT COUNT(*) FROM CereriMembrii").toLongLong();
    const qint64 celMaiMare = s.scalar("SELECT MAX(N) FROM (SELECT MAX(NrDosar) AS N FROM Familii UNION ALL "
                                       "SELECT MAX(NrCerere) FROM Cereri)")
                                  .toLongLong();
    s.close();
    // The file as it is expected to arrive.
    TempFolder renumerotat;
    Database asteptata;
    {
        const QString f = renumerotat.file("Kestrova105.mdb");
        ASSERT_TRUE(QFile::copy(sursa, f));
        asteptata.open(f);
        for (const auto& [vechi, nou] : {std::pair<qint64, qint64>{1, celMaiMare + 1}, {5, celMaiMare + 2}}) {
            asteptata.exec("UPDATE Familii SET NrDosar = ? WHERE NrDosar = ?", {nou, vechi});
            asteptata.exec("UPDATE Cereri SET NrCerere = ? WHERE NrCerere = ?", {nou, vechi});
        }
    }
    const QStringList inSursa = cereri(asteptata);
    ASSERT_GE(inSursa.size(), 1000);
    ASSERT_GT(legaturi, inSursa.size());
    const QStringList aici = cereri(BD());

    const RezultatImport r = ImportaBaza(BD(), sursa);
    ASSERT_EQ(r.stare, RezultatImport::Stare::Importat) << r.motiv.toStdString();
    EXPECT_TRUE(r.Omise.isEmpty()) << r.Omise.toate().join('\n').toStdString();
    EXPECT_EQ(r.NumereSchimbate.size(), 2);
    EXPECT_EQ(r.Persoane, persoane);
    EXPECT_EQ(r.Cereri, inSursa.size());
    EXPECT_EQ(r.Legaturi, legaturi);
    QStringList asteptat = aici + inSursa;
    asteptat.sort();
    EXPECT_EQ(cereri(BD()), asteptat);
    // Each application under its dossier's key, above the register's own.
    EXPECT_EQ(BD().scalar("SELECT COUNT(*) FROM Cereri WHERE CerereID <> FamilieID").toLongLong(), 0);
    EXPECT_EQ(BD().scalar("SELECT MIN(CerereID) FROM Cereri WHERE CerereID > 5").toLongLong(), 6);
    // Every application brought carries a mark of its own, none the file's:
    // a state of the row this register never held before.
    s.open(sursa);
    const QSet<qint64> marciSursa = [&] {
        QSet<qint64> m;
        for (const Row& c : s.query("SELECT Versiune FROM Cereri WHERE Versiune IS NOT NULL"))
            m.insert(c.integer("Versiune"));
        return m;
    }();
    s.close();
    ASSERT_FALSE(marciSursa.isEmpty());
    qint64 aduse = 0;
    for (const Row& c : BD().query("SELECT Versiune FROM Cereri WHERE CerereID > 5")) {
        ++aduse;
        EXPECT_FALSE(c.isNull("Versiune"));
        EXPECT_FALSE(marciSursa.contains(c.integer("Versiune")));
    }
    EXPECT_EQ(aduse, inSursa.size());

    // Every kind of row of the families, with the same count, sum and values.
    s.open(sursa);
    qint64 inSursaAlte = 0;
    for (const TabelFamilieTest& t : TabeleFamilie) {
        SCOPED_TRACE(t.tabela.toStdString());
        const QStringList dinSursa = randuri(asteptata, t, 0);
        EXPECT_FALSE(dinSursa.isEmpty());
        const QString numara = QStringLiteral("SELECT COUNT(*) AS N, TOTAL(%1) AS S FROM %2 WHERE CerereID > ?")
                                   .arg(t.suma.isEmpty() ? QStringLiteral("0") : t.suma, t.tabela);
        const Row a = s.one(numara, {0});
        const Row b = BD().one(numara, {5});
        EXPECT_EQ(b.integer("N"), a.integer("N"));
        EXPECT_EQ(b.currency("S"), a.currency("S"));
        inSursaAlte += a.integer("N");
        EXPECT_EQ(randuri(BD(), t, 5), dinSursa);
    }
    qint64 adusAlte = 0;
    for (const auto& [fel, n] : r.Alte)
        adusAlte += n;
    EXPECT_EQ(adusAlte, inSursaAlte);
    // The applications' stored income totals have their incomes behind them.
    EXPECT_EQ(BD().scalar("SELECT COUNT(*) FROM Cereri C WHERE CerereID > 5 AND VenitTotal <> "
                          "(SELECT TOTAL(Valoare) FROM Venituri V WHERE V.CerereID = C.CerereID)")
                  .toLongLong(),
              s.scalar("SELECT COUNT(*) FROM Cereri C WHERE VenitTotal <> "
                       "(SELECT TOTAL(Valoare) FROM Venituri V WHERE V.CerereID = C.CerereID)")
                  .toLongLong());
    s.close();

    // A second run is refused, naming every application.
    const RezultatImport aDoua = ImportaBaza(BD(), sursa);
    EXPECT_EQ(aDoua.stare, RezultatImport::Stare::Refuzat);
    EXPECT_TRUE(aDoua.motiv.startsWith(Numarat(inSursa.size(), "cerere", "cereri") + " din fisierul"))
        << aDoua.motiv.toStdString();
}

// A register brought up from an older generation may hold the inquiries',
// decisions' and certificates' keys as unique columns that are not the row
// id: they are drawn the same way, from the largest plus one, in the order
// of the families and of the file's keys, and every row arrives.
// A small register (20 families) through the menu with the program's real
// dialogs: the question comes before the progress window's half second is
// up, and the clerk reads it for 1.5 s and presses "Da" with the mouse. No
// progress window came over it, and the families are in.
struct ImportRegistruMic : ImportRegistruGenerat {
    static void SetUpTestSuite()
    {
        ResetGlobals();
        folder = std::make_unique<TempFolder>();
        CaleAplicatie = folder->path();
        gendata::Optiuni o;
        o.familii = 20;
        o.azi = QDate(2024, 12, 10);
        sursa = gendata::CreeazaRegistru(folder->path(), o);
    }
};

TEST_F(ImportRegistruMic, TwentyFamiliesComeInAfterDaPressedInTheRealQuestion)
{
    // Applications 1 and 5 here: the file's numbers 1 and 5 are taken, so the clerk is asked.
    dosar(1, "Pop", "Ion", "1800101010015");
    dosar(5, "Rus", "Ana", "2800101010025");
    const CuDialoguriReale reale;
    QString intrebare, sfarsit;
    Clerc clerc({
        alegeFisierul(sursa),
        {1500,
         [&](QDialog* d) {
             auto* box = qobject_cast<QMessageBox*>(d);
             ASSERT_NE(box, nullptr);
             intrebare = box->text();
             QTest::mouseClick(box->button(QMessageBox::Yes), Qt::LeftButton);
         }},
        {0,
         [&](QDialog* d) {
             auto* box = qobject_cast<QMessageBox*>(d);
             ASSERT_NE(box, nullptr);
             sfarsit = box->text();
             QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
         }},
    });
    EXPECT_TRUE(ImportDinAltaBaza());
    EXPECT_TRUE(clerc.toatePasii());
    ASSERT_EQ(clerc.vazute().size(), 3);
    for (const Clerc::Vazut& v : clerc.vazute()) {
        SCOPED_TRACE(v.clasa.toStdString());
        EXPECT_FALSE(v.progresPeste);
        EXPECT_FALSE(v.altaDeasupra);
        EXPECT_FALSE(v.blocat);
    }
    EXPECT_TRUE(intrebare.contains("se vor adauga in registru 20 de familii.")) << intrebare.toStdString();
    EXPECT_TRUE(intrebare.endsWith("Importati familiile din fisier?")) << intrebare.toStdString();
    EXPECT_TRUE(sfarsit.startsWith("Import terminat.\nPersoane: ")) << sfarsit.toStdString();
    EXPECT_EQ(BD().scalar("SELECT COUNT(*) FROM Cereri").toLongLong(), 2 + 20);
    EXPECT_EQ(ProgreseVizibile(), 0);
}

// "Renunt" pressed while the import counts what it would bring (a register
// of 300,000 persons read meanwhile) ends it: the window answers all through
// the count, the clerk is asked nothing, nothing is written.
namespace {

// The menu's import of `fisier` through the real dialogs, "Renunt" pressed
// on its progress window the first time `apasa` holds for it (the window is
// looked at each time it answers); the labels it shows afterwards go to
// `dupa`. The import ends stopped, with nothing written.
void RenuntLaImport(const QString& fisier, const std::function<bool(QProgressDialog*)>& apasa, QStringList* dupa = nullptr)
{
    const qint64 cereri = BD().scalar("SELECT COUNT(*) FROM Cereri").toLongLong();
    const CuDialoguriReale reale;
    QStringList vazute;
    Clerc clerc({
        alegeFisierul(fisier),
        {0,
         [&](QDialog* d) {
             auto* box = qobject_cast<QMessageBox*>(d);
             ASSERT_NE(box, nullptr);
             vazute << box->text();
             QTest::mouseClick(box->button(box->buttons().contains(box->button(QMessageBox::Ok)) ? QMessageBox::Ok
                                                                                                 : QMessageBox::No),
                               Qt::LeftButton);
         }},
    });
    // Looked at each time the program answers (every step of the window).
    bool apasat = false;
    QTimer priveste;
    priveste.setInterval(0);
    QObject::connect(&priveste, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* p = qobject_cast<QProgressDialog*>(w);
            if (!p)
                continue;
            if (apasat && dupa && p->isVisible() && (dupa->isEmpty() || dupa->back() != p->labelText()))
                *dupa << p->labelText();
            if (apasat || !apasa(p))
                continue;
            // The task stands still here, as on a slow disk, until its window
            // is up for the clerk to press "Renunt".
            ASSERT_TRUE(QTest::qWaitFor([p] { return p->isVisible(); }, 20000));
            for (QPushButton* b : p->findChildren<QPushButton*>())
                if (b->text() == "Renunt") {
                    apasat = true;
                    QTest::mouseClick(b, Qt::LeftButton);
                }
        }
    });
    priveste.start();
    EXPECT_FALSE(ImportDinAltaBaza());
    priveste.stop();
    EXPECT_TRUE(apasat);
    EXPECT_TRUE(clerc.toatePasii());
    EXPECT_EQ(vazute, QStringList{"Importul a fost oprit. Nu s-a importat nimic."});
    EXPECT_EQ(BD().scalar("SELECT COUNT(*) FROM Cereri").toLongLong(), cereri);
    EXPECT_EQ(ProgreseVizibile(), 0);
}

} // namespace

TEST_F(ImportRegistruMic, RenuntPressedWhileTheImportCountsEndsIt)
{
    // Application 1 here: the file's number 1 is taken, so the clerk would be asked.
    dosar(1, "Pop", "Ion", "1800101010015");
    BD().exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 300000) "
              "INSERT INTO Membrii (MembruID, Nume, Prenume, CNP) SELECT 1000 + i, 'Nume' || i, 'Prenume', "
              "printf('9%012d', i) FROM n");
    // The clerk presses "Renunt" once the window has answered a few times while it counts.
    int raspunsuri = 0;
    RenuntLaImport(sursa, [&](QProgressDialog* p) { return p->labelText() == "Se pregateste importul..." && ++raspunsuri == 3; });
}

TEST_F(ImportRegistruMic, RenuntPressedWhileALargeFileIsCopiedEndsTheCopyAndWritesNothing)
{
    // The file chosen: the small register with some tens of megabytes beside its families.
    const TempFolder dir;
    const QString mare = dir.file("Kestrova105.mdb");
    ASSERT_TRUE(QFile::copy(sursa, mare));
    {
        Database d;
        d.open(mare);
        d.exec("CREATE TABLE Umplutura (ID INTEGER PRIMARY KEY, Date BLOB)");
        d.exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 320) "
               "INSERT INTO Umplutura (ID, Date) SELECT i, zeroblob(200000) FROM n");
    }
    // "Renunt" once the window shows the copy under way.
    QStringList dupa;
    RenuntLaImport(
        mare, [](QProgressDialog* p) { return p->labelText() == "Se copiaza fisierul..." && p->value() > 0 && p->value() < 50; },
        &dupa);
    // The copy ended there: the window never went on to check the file.
    EXPECT_FALSE(dupa.contains("Se verifica fisierul...")) << dupa.join(" | ").toStdString();
}

TEST_F(ImportRegistruGenerat, OwnKeysThatAreNotTheRowIdAreDrawnInTheSameOrder)
{
    const std::pair<const char*, const char*> tabele[] = {{"Anchete", "AnchetaID"}, {"Dispozitii", "DispozitieID"},
                                                          {"Adeverinte", "AdevID"}};
    BD().exec("PRAGMA foreign_keys = OFF");
    for (const auto& [tabela, cheie] : tabele) {
        const QString sql = BD().scalar("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ?", {tabela}).toString();
        QString unic = sql;
        unic.replace(QStringLiteral("\"%1\" INTEGER PRIMARY KEY").arg(cheie), QStringLiteral("\"%1\" INTEGER UNIQUE").arg(cheie));
        ASSERT_NE(unic, sql) << tabela;
        BD().exec(QStringLiteral("DROP TABLE %1").arg(tabela));
        BD().exec(unic);
    }
    BD().exec("PRAGMA foreign_keys = ON");
    // A number the file does not hold: its rows keep their application numbers.
    dosar(1, "Pop", "Ion", "1800101010015", 2, 900000);
    BD().exec("INSERT INTO Anchete (AnchetaID, CerereID) VALUES (40, 1)");

    const RezultatImport r = ImportaBaza(BD(), sursa);
    ASSERT_EQ(r.stare, RezultatImport::Stare::Importat) << r.motiv.toStdString();
    Database s;
    s.open(sursa);
    for (const auto& [tabela, cheie] : tabele) {
        SCOPED_TRACE(tabela);
        const QString t = QString::fromLatin1(tabela), k = QString::fromLatin1(cheie);
        const qint64 n = s.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(t)).toLongLong();
        ASSERT_GT(n, 0);
        const qint64 prima = t == "Anchete" ? 41 : 1;
        QList<qint64> chei, asteptate;
        for (const Row& x : BD().query(QStringLiteral("SELECT %1 FROM %2 WHERE CerereID > 1 ORDER BY CerereID, %1").arg(k, t)))
            chei << x.integer(k);
        for (qint64 i = 0; i < n; ++i)
            asteptate << prima + i;
        EXPECT_EQ(chei, asteptate);
        const TabelFamilieTest* tf = std::find_if(std::begin(TabeleFamilie), std::end(TabeleFamilie),
                                                  [&](const TabelFamilieTest& x) { return x.tabela == t; });
        EXPECT_EQ(randuri(BD(), *tf, 1), randuri(s, *tf, 0));
    }
}

// The second PC of the test below; nothing in an ordinary run.
TEST(ImportBDConcurent, Copil)
{
    RuleazaCopilImport();
}

// Two PCs importing the same file at the same moment: it comes in once, and
// the second PC is told it is in already.
TEST_F(ImportBD, TwoPCsImportingTheSameFileAtOnceBringItInOnce)
{
    TempFolder lucru;
    const qint64 cereri = numar("SELECT COUNT(*) FROM Cereri");
    const qint64 persoane = numar("SELECT COUNT(*) FROM Membrii");
    const QList<ImportCopil> r = DouaImporturiDeodata("ImportBDConcurent.Copil", BD().file(), sursa, lucru);
    ASSERT_EQ(r.size(), 2);
    QStringList stari{r[0].stare, r[1].stare};
    stari.sort();
    EXPECT_EQ(stari, QStringList({"Importat", "Refuzat"})) << r[0].motiv.toStdString() << r[1].motiv.toStdString();
    const QString refuz = r[0].stare == "Refuzat" ? r[0].motiv : r[1].motiv;
    EXPECT_TRUE(refuz.contains("fisierul pare importat deja")) << refuz.toStdString();
    EXPECT_EQ(numar("SELECT COUNT(*) FROM Cereri"), cereri + 2);
    EXPECT_EQ(numar("SELECT COUNT(*) FROM Membrii"), persoane + 4);
}

// The count the question shows is written as it is while the register is as
// it was. Another PC's write between the question and the writing has the
// families decided again inside the writing, the result as if the clerk had
// been asked after that write: a number of the file taken there, a person
// under a CNP of the file (her name, or another), the same file imported.
TEST_F(ImportBD, AnotherPCsWriteBetweenTheQuestionAndTheWritingIsDecidedAgain)
{
    struct Caz {
        const char* ce;
        std::function<void(Database&)> altPC;
    };
    const std::vector<Caz> cazuri = {
        {"application 501 of family 10's number",
         [](Database& db) {
             db.exec("INSERT INTO Familii (FamilieID, NrDosar) VALUES (40, 501)");
             db.exec("INSERT INTO Membrii (MembruID, Nume, Prenume, CNP) VALUES (40, 'Dinu', 'Ilie', '1600101010040')");
             db.exec("INSERT INTO Cereri (CerereID, FamilieID, NrCerere, MembruID1, Stare) VALUES (40, 40, 501, 40, 2)");
         }},
        {"Ionescu Elena, a member of family 10",
         [](Database& db) {
             db.exec("INSERT INTO Membrii (MembruID, Nume, Prenume, CNP) VALUES (50, 'Ionescu', 'Elena', '2700101011012')");
         }},
        {"the CNP of family 11's holder under another name",
         [](Database& db) {
             db.exec("INSERT INTO Membrii (MembruID, Nume, Prenume, CNP) VALUES (50, 'Alta', 'Persoana', '2750101011031')");
         }},
        {"the same file", [&](Database& db) { ASSERT_EQ(ImportaBaza(db, sursa).stare, RezultatImport::Stare::Importat); }},
    };
    // The register as the fixture made it, put back before each run.
    const QString registru = BD().file();
    const QString inceput = alt.file("inceput.mdb");
    BD().close();
    ASSERT_TRUE(QFile::copy(registru, inceput));
    BD().open(registru);
    // What the import and the other PC wrote (the marks drawn at random aside).
    const auto scrise = [] {
        QStringList out;
        for (const char* sql : {"SELECT 'M', MembruID, Nume, Prenume, CNP FROM Membrii",
                                "SELECT 'F', FamilieID, NrDosar, Strada, Nr, Ap FROM Familii",
                                "SELECT 'C', CerereID, FamilieID, NrCerere, DataCerere, MembruID1, MembruID2, Stare FROM Cereri",
                                "SELECT 'L', CerereID, MembruID, RudenieID FROM CereriMembrii",
                                "SELECT 'I', CerereID, NrCerere, DataCerere, CNP FROM CereriImportate"})
            for (const Row& r : BD().query(QString::fromLatin1(sql))) {
                QStringList v;
                for (int i = 0; i < r.size(); ++i)
                    v << r.value(i).toString();
                out << v.join('|');
            }
        out.sort();
        return out;
    };
    // The clerk's import through the menu, "Da" to the question; the other
    // PC writes before the file is picked or while the question is read.
    // The register afterwards and the end message.
    const auto importa = [&](const Caz& c, bool laIntrebare) {
        BD().close();
        EXPECT_TRUE(QFile::remove(registru));
        EXPECT_TRUE(QFile::copy(inceput, registru));
        BD().open(registru);
        const auto altPC = [&] {
            Database db;
            db.open(registru);
            c.altPC(db);
        };
        auto* ecran = new UiAltPCLaIntrebare;
        std::unique_ptr<Ui> vechi = setUi(std::unique_ptr<Ui>(ecran));
        const auto inapoi = qScopeGuard([&] { setUi(std::move(vechi)); });
        ecran->text(sursa).answer(Answer::Yes);
        if (laIntrebare) {
            ecran->inceput = QStringLiteral("Din fisierul");
            ecran->actiune = altPC;
        } else {
            altPC();
        }
        ImportDinAltaBaza();
        EXPECT_FALSE(ecran->actiune) << "the question was asked";
        const QStringList mesaje = ecran->messages();
        return std::pair(scrise(), mesaje.value(mesaje.size() - 1));
    };
    for (const Caz& c : cazuri) {
        SCOPED_TRACE(c.ce);
        const auto [inainte, mesajInainte] = importa(c, false);
        const auto [laIntrebare, mesaj] = importa(c, true);
        EXPECT_EQ(laIntrebare, inainte);
        EXPECT_EQ(mesaj, mesajInainte);
        // Nothing twice: a person per CNP, a dossier's and an application's number once.
        for (const char* sql : {"SELECT CNP FROM Membrii WHERE CNP <> ''", "SELECT NrDosar FROM Familii WHERE NrDosar > 0",
                                "SELECT NrCerere FROM Cereri WHERE NrCerere > 0"}) {
            SCOPED_TRACE(sql);
            EXPECT_EQ(numar(QStringLiteral("SELECT COUNT(*) FROM (%1 GROUP BY 1 HAVING COUNT(*) > 1)").arg(sql)), 0);
        }
    }
    // What each write changed: family 10 under the next free number, Elena
    // the other PC's person, family 11 left out, the file refused as in.
    const auto [dupaNumar, mesajNumar] = importa(cazuri[0], true);
    EXPECT_TRUE(mesajNumar.contains("- familia Ionescu Vasile: 501 -> 503")) << mesajNumar.toStdString();
    importa(cazuri[1], true);
    EXPECT_EQ(numar("SELECT COUNT(*) FROM CereriMembrii WHERE MembruID = 50"), 1);
    const auto [dupaAltNume, mesajAltNume] = importa(cazuri[2], true);
    EXPECT_EQ(numar("SELECT COUNT(*) FROM Cereri WHERE NrCerere = 502"), 0) << mesajAltNume.toStdString();
    const auto [dupaFisier, mesajFisier] = importa(cazuri[3], true);
    EXPECT_TRUE(mesajFisier.contains("fisierul pare importat deja")) << mesajFisier.toStdString();
}

// A file another program keeps in write-ahead-log mode, its last rows still
// in the log: what comes in is what a reader of the file sees, and the file
// and its log stay as they were.
TEST_F(ImportBD, AFileInWalModeComesInWithTheRowsStillInItsLog)
{
    sqlite3* scriitor = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(sursa).constData(), &scriitor), SQLITE_OK);
    const auto sql = [&](const char* text) {
        EXPECT_EQ(sqlite3_exec(scriitor, text, nullptr, nullptr, nullptr), SQLITE_OK) << text;
    };
    sql("PRAGMA journal_mode = WAL");
    sql("PRAGMA wal_autocheckpoint = 0");
    sql("INSERT INTO Membrii (MembruID, Nume, Prenume, CNP) VALUES (106, 'Dinu', 'Ion', '1600101011065')");
    sql("INSERT INTO Familii (FamilieID, Judet, Localitate, Strada, Nr, Ap) VALUES (14, 'Jud', 'Loc', 'Noua', '2', '2')");
    sql("INSERT INTO Cereri (CerereID, FamilieID, NrCerere, DataCerere, MembruID1, MembruID2, Stare, NrMembrii, NrCopii, "
        "Cuantum) VALUES (15, 14, 506, '2014-03-06', 106, 0, 2, 1, 0, 0)");
    sql("INSERT INTO CereriMembrii (CerereID, MembruID, CodRudenie, CodOcupatie) VALUES (15, 106, 1, 2)");
    ASSERT_TRUE(QFile::exists(sursa + "-wal"));
    const QByteArray fisier = continut(sursa);
    const QByteArray jurnal = continut(sursa + "-wal");

    const RezultatImport r = ImportaBaza(BD(), sursa);
    EXPECT_EQ(continut(sursa), fisier);
    EXPECT_EQ(continut(sursa + "-wal"), jurnal);
    sqlite3_close(scriitor);
    ASSERT_EQ(r.stare, RezultatImport::Stare::Importat) << r.motiv.toStdString();
    EXPECT_EQ(r.Persoane, 5);
    EXPECT_EQ(r.Cereri, 3);
    EXPECT_EQ(numar("SELECT COUNT(*) FROM Cereri C JOIN Familii F ON F.FamilieID = C.FamilieID "
                    "JOIN CereriMembrii L ON L.CerereID = C.CerereID WHERE C.NrCerere = 506 AND F.Strada = 'Noua'"),
              1);
}

// A file another PC is writing (its write lock held): the progress window is
// up, with "Renunt", within a second of the file being chosen, while the
// import waits for the lock; "Renunt" ends the wait at once, nothing written.
TEST_F(ImportBD, ALockedFileIsWaitedForUnderTheProgressWindowAndRenuntStopsTheWait)
{
    sqlite3* scriitor = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(sursa).constData(), &scriitor), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(scriitor, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    const QStringList inainte = instantaneu();

    const CuDialoguriReale reale;
    QElapsedTimer ales;
    qint64 fereastraLa = -1, sfarsitLa = -1;
    QString mesaj, eticheta;
    std::deque<Clerc::Pas> pasi;
    pasi.push_back({0, [&](QDialog* d) {
                        auto* fisiere = qobject_cast<QFileDialog*>(d);
                        auto* nume = d->findChild<QLineEdit*>("fileNameEdit");
                        ASSERT_TRUE(fisiere && nume);
                        fisiere->setDirectory(QFileInfo(sursa).path());
                        QTest::keyClicks(nume, QFileInfo(sursa).fileName());
                        ales.start();
                        EXPECT_TRUE(ApasaButon(d, "Deschide"));
                    }});
    pasi.push_back({0, [&](QDialog* d) {
                        auto* box = qobject_cast<QMessageBox*>(d);
                        ASSERT_NE(box, nullptr);
                        sfarsitLa = ales.elapsed();
                        mesaj = box->text();
                        QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
                    }});
    Clerc clerc(pasi);
    // The clerk presses "Renunt" once the window is up.
    QTimer priveste;
    priveste.setInterval(20);
    QObject::connect(&priveste, &QTimer::timeout, [&] {
        if (fereastraLa >= 0 || !ales.isValid())
            return;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* p = qobject_cast<QProgressDialog*>(w); p && p->isVisible()) {
                fereastraLa = ales.elapsed();
                eticheta = p->labelText();
                for (QPushButton* b : p->findChildren<QPushButton*>())
                    if (b->text() == "Renunt")
                        QTest::mouseClick(b, Qt::LeftButton);
            }
    });
    priveste.start();
    EXPECT_FALSE(ImportDinAltaBaza());
    priveste.stop();
    sqlite3_exec(scriitor, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(scriitor);

    EXPECT_TRUE(clerc.toatePasii());
    ASSERT_GE(fereastraLa, 0) << "no progress window while the file was locked";
    // Up within a second (the bound leaves room for a loaded machine), and
    // the wait over long before the lock's own timeout.
    EXPECT_LT(fereastraLa, 2500);
    EXPECT_EQ(eticheta, "Fisierul este folosit acum de alt calculator: se asteapta eliberarea lui...");
    EXPECT_LT(sfarsitLa, fereastraLa + 5000);
    EXPECT_EQ(mesaj, "Importul a fost oprit. Nu s-a importat nimic.");
    EXPECT_EQ(instantaneu(), inainte);
    EXPECT_EQ(ProgreseVizibile(), 0);
}

// The register cannot take the rows (it can only be read): the clerk reads
// in Romanian what happened, that nothing was imported and the register is
// as it was, and what to do; SQLite's number and English go to the log.
TEST_F(ImportBD, ARegisterThatCannotTakeTheRowsImportsNothingAndSaysSoInRomanian)
{
    const QStringList inainte = instantaneu();
    const test::JurnalPrins jurnal;
    BD().query("PRAGMA query_only = ON"); // stands in for a register that can only be read
    const QStringList mesaje = importa(sursa, std::nullopt, std::nullopt);
    BD().query("PRAGMA query_only = OFF");
    ASSERT_FALSE(mesaje.isEmpty());
    EXPECT_EQ(mesaje.last(), "Importul nu s-a putut face: Baza de date nu poate fi scrisa: nu aveti drept de scriere in ea.\n"
                         "Nu s-a importat nimic: registrul a ramas cum era. Verificati reteaua si drepturile de acces, "
                         "apoi incercati din nou.");
    EXPECT_EQ(test::MesajeNeromanesti(mesaje), QStringList());
    EXPECT_TRUE(jurnal.linii().join('\n').contains("SQLite 8: attempt to write a readonly database"))
        << jurnal.linii().join('\n').toStdString();
    EXPECT_EQ(instantaneu(), inainte);
}

// Every kind of database failure that stops an import or refuses its file:
// what happened, that nothing was imported and the register is as it was,
// and what to do, in Romanian alone.
TEST(MesajeImport, ADatabaseFailureSaysNothingWasImportedAndWhatToDo)
{
    using K = DbError::Kind;
    const struct {
        K fel;
        const char* cauza;
        const char* ceFaceti;
    } cazuri[] = {
        {K::Full, "Discul este plin.", "Faceti loc pe disc si incercati din nou."},
        {K::Busy, "Baza de date este ocupata de alt calculator.", "Incercati din nou peste cateva clipe."},
        {K::Unreachable, "Baza de date nu poate fi citita sau scrisa.", "Verificati reteaua si drepturile de acces"},
        {K::Damaged, "Baza de date este deteriorata.", "Chemati persoana care se ocupa de calculatoare."},
        {K::Constraint, "Baza de date nu a primit datele.", "Incercati din nou."},
    };
    for (const auto& c : cazuri) {
        SCOPED_TRACE(c.cauza);
        // As the database tells it: what happened, then what stayed and what to do.
        const DbError e(c.fel, QString::fromUtf8(c.cauza) + " Baza de date a ramas cum era. Incercati din nou.", 13);
        const QString oprit = MesajImportOprit(e);
        EXPECT_TRUE(oprit.startsWith("Importul nu s-a putut face: " + QString::fromUtf8(c.cauza))) << oprit.toStdString();
        const QString refuzat = MesajNeimportabil("/tmp/sursa.mdb", e);
        EXPECT_TRUE(refuzat.contains(QString::fromUtf8(c.cauza))) << refuzat.toStdString();
        for (const QString& m : {oprit, refuzat}) {
            EXPECT_TRUE(m.contains("Nu s-a importat nimic: registrul a ramas cum era.")) << m.toStdString();
            EXPECT_EQ(test::MotivNeromanesc(m), QString()) << m.toStdString();
        }
        EXPECT_TRUE(oprit.contains(QString::fromUtf8(c.ceFaceti))) << oprit.toStdString();
    }
}

// A damaged file is refused with what its check found; nothing of it comes in.
TEST_F(ImportBD, ADamagedFileIsRefusedWithItsCause)
{
    {
        Database s;
        s.open(sursa);
        Tranzactie t(s);
        for (int i = 200; i < 600; ++i)
            s.exec("INSERT INTO Membrii (MembruID, Nume, Prenume, CNP) VALUES (?, ?, 'Ion', ?)",
                   {i, QString(150, QChar('a' + i % 26)), QString::number(1000000010001LL + i)});
        t.commit();
    }
    {
        QFile f(sursa);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_GT(f.size(), 30 * 4096);
        ASSERT_TRUE(f.seek(f.size() - 12 * 4096));
        f.write(QByteArray(3 * 4096, '\xA5'));
    }
    const QStringList inainte = instantaneu();
    const QStringList mesaje = importa(sursa, std::nullopt, std::nullopt);
    ASSERT_EQ(mesaje.size(), 1) << mesaje.join('\n').toStdString();
    // SQLite's findings go to the log: the clerk reads what happened, that
    // the register is as it was and what to do.
    EXPECT_EQ(mesaje[0], "Fisierul " + QDir::toNativeSeparators(sursa)
                             + " este deteriorat si nu poate fi importat. Nu s-a importat nimic: registrul a ramas cum "
                               "era.\nCereti o copie buna a fisierului si incercati din nou.");
    EXPECT_EQ(instantaneu(), inainte);
}

// A family comes in only as the person and member editors would let the
// clerk save it: a person without a surname or with a CNP that is not
// valid, an application without members, and one CNP twice in the family
// keep the family out, named by its numbers and its holder; the other
// family of the file comes. A person of another application (of the file's
// other family, or of this register: a copy of the register with an
// application's number edited) is no refusal: the family comes and the one
// person of that CNP is a member of both. A file with no family says so.
TEST_F(ImportBD, AFamilyComesOnlyAsTheEditorsWouldSaveIt)
{
    const QString prefix = QStringLiteral("familia din dosarul nr. 821, cererea nr. 821 (Caz Ana): ");
    struct Caz {
        const char* nume;
        const char* sql; // run on the file
        QString motiv;   // after the family's name; null: the family comes
        const char* comun = nullptr; // then the CNP its member shares with the other application
    };
    const Caz cazuri[] = {
        {"blank surname", "UPDATE Membrii SET Nume = '  ' WHERE MembruID = 122",
         "membrul 122: persoana 122: Nume: Nu puteti salva datele inainte de a introduce Numele"},
        {"NULL surname", "UPDATE Membrii SET Nume = NULL WHERE MembruID = 122",
         "membrul 122: persoana 122: Nume: Nu puteti salva datele inainte de a introduce Numele"},
        {"CNP with a wrong check digit", "UPDATE Membrii SET CNP = '5780203400140' WHERE MembruID = 122",
         "membrul 122: persoana 122: CNP: CNP-ul \"5780203400140\" este gresit"},
        {"CNP of 12 digits", "UPDATE Membrii SET CNP = '578020340014' WHERE MembruID = 122",
         "membrul 122: persoana 122: CNP: CNP-ul \"578020340014\" este gresit"},
        {"no CNP", "UPDATE Membrii SET CNP = NULL WHERE MembruID = 122",
         "membrul 122: persoana 122: CNP: Nu puteti salva datele inainte de a introduce CNP-ul"},
        {"an application without members", "DELETE FROM CereriMembrii WHERE CerereID = 21",
         "cererea nu are nici un membru in fisier"},
        {"the same person twice in the family", "INSERT INTO CereriMembrii (CerereID, MembruID, RudenieID) VALUES (21, 122, 3)",
         "membrul Caz Dan: CNP-ul acestei persoane se gaseste deja in lista"},
        {"the same CNP and name twice in the family",
         "INSERT INTO Membrii (MembruID, Nume, Prenume, CNP) VALUES (123, 'CAZ', 'dan', '@dan@');"
         "INSERT INTO CereriMembrii (CerereID, MembruID, RudenieID) VALUES (21, 123, 3)",
         "membrul CAZ dan: CNP-ul acestei persoane se gaseste deja in lista"},
        {"a member of the file's other family", "INSERT INTO CereriMembrii (CerereID, MembruID, RudenieID) VALUES (21, 120, 3)",
         QString(), "@bun@"},
        {"the same CNP and name in both families",
         "INSERT INTO Membrii (MembruID, Nume, Prenume, CNP) VALUES (123, 'BUN', 'ion', '@bun@');"
         "INSERT INTO CereriMembrii (CerereID, MembruID, RudenieID) VALUES (21, 123, 3)",
         QString(), "@bun@"},
        {"a member of an application of this register",
         "UPDATE Membrii SET Nume = 'Pop', Prenume = 'Ion', CNP = '@pop@' WHERE MembruID = 122", QString(), "@pop@"},
    };
    const QString popIon = BD().scalar("SELECT CNP FROM Membrii WHERE MembruID = 1").toString();
    int k = 0;
    for (const Caz& c : cazuri) {
        SCOPED_TRACE(c.nume);
        // Both families new to the register each time: the good one's own
        // number, and persons of their own (a family that came keeps its
        // number 821 and its persons).
        const QString nr = QString::number(820 + 10 * ++k);
        const QString bun = gendata::CNP(QDate(1978, 2, 3), true, 34, 100 + k);
        const QString ana = gendata::CNP(QDate(1978, 2, 3), false, 40, 200 + k);
        const QString dan = gendata::CNP(QDate(1978, 2, 3), true, 40, 300 + k);
        TempFolder dir;
        const QString fisier = dir.file("Kestrova105.mdb");
        CreeazaGeneratieVeche(fisier);
        {
            Database s;
            s.open(fisier);
            ActualizareSchema(s);
            s.exec("INSERT INTO Membrii (MembruID, Nume, Prenume, CNP) VALUES (120, 'Bun', 'Ion', ?), "
                   "(121, 'Caz', 'Ana', ?), (122, 'Caz', 'Dan', ?)",
                   {bun, ana, dan});
            s.exec("INSERT INTO Familii (FamilieID, NrDosar, Strada) VALUES (20, ?, 'Buna'), (21, 821, 'Cazului')", {nr});
            s.exec("INSERT INTO Cereri (CerereID, FamilieID, NrCerere, DataCerere, MembruID1, Stare, NrMembrii) VALUES "
                   "(20, 20, ?, '2016-01-01', 120, 2, 1), (21, 21, 821, '2016-01-01', 121, 2, 2)",
                   {nr});
            s.exec("INSERT INTO CereriMembrii (CerereID, MembruID, RudenieID) VALUES (20, 120, 1), (21, 121, 1), (21, 122, 3)");
            for (const QString& sql :
                 QString::fromLatin1(c.sql).replace("@bun@", bun).replace("@pop@", popIon).replace("@dan@", dan).split(';'))
                s.exec(sql);
        }
        const qint64 persoaneInainte = numar("SELECT COUNT(*) FROM Membrii");
        const RezultatImport r = ImportaBaza(BD(), fisier);
        ASSERT_EQ(r.stare, RezultatImport::Stare::Importat) << r.motiv.toStdString();
        EXPECT_EQ(numar("SELECT COUNT(*) FROM Cereri WHERE NrCerere = ?", {nr}), 1);
        // The application of Caz Ana, when it came.
        const qint64 cerere =
            numar("SELECT C.CerereID FROM Cereri C JOIN Membrii M ON M.MembruID = C.MembruID1 WHERE M.CNP = ?", {ana});
        if (!c.motiv.isNull()) {
            EXPECT_EQ(r.Omise.toate(), QStringList{prefix + QString(c.motiv).replace("@nr@", nr)});
            EXPECT_EQ(cerere, 0);
            EXPECT_EQ(numar("SELECT COUNT(*) FROM (SELECT MembruID FROM CereriMembrii GROUP BY MembruID HAVING COUNT(*) > 1)"), 0);
            continue;
        }
        // Both families come; the shared CNP is one person, a member of both
        // applications.
        const QString comun = QString::fromLatin1(c.comun).replace("@bun@", bun).replace("@pop@", popIon);
        EXPECT_TRUE(r.Omise.isEmpty()) << r.Omise.toate().join('\n').toStdString();
        EXPECT_NE(cerere, 0);
        EXPECT_EQ(numar("SELECT COUNT(*) FROM Membrii WHERE CNP = ?", {comun}), 1);
        const qint64 persoana = numar("SELECT MembruID FROM Membrii WHERE CNP = ?", {comun});
        EXPECT_EQ(numar("SELECT COUNT(*) FROM CereriMembrii WHERE MembruID = ?", {persoana}), 2);
        EXPECT_EQ(numar("SELECT COUNT(*) FROM CereriMembrii WHERE MembruID = ? AND CerereID = ?", {persoana, cerere}), 1);
        // Pop Ion is the register's; the file's other CNP comes once for both families.
        EXPECT_EQ(numar("SELECT COUNT(*) FROM Membrii") - persoaneInainte, comun == popIon ? 2 : 3);
    }

    TempFolder dir;
    const QString gol = dir.file("Kestrova105.mdb");
    CreeazaGeneratieVeche(gol);
    const RezultatImport r = ImportaBaza(BD(), gol);
    EXPECT_EQ(r.stare, RezultatImport::Stare::Refuzat);
    EXPECT_EQ(r.motiv, "Fisierul " + QDir::toNativeSeparators(gol) + " nu contine nici o familie. Nu s-a importat nimic.");
}

// What another register gives is taken as its editors take it: the total
// and the incomes within the nine digits of "Total venituri", a stored total
// that its incomes do not add up to kept as the clerk typed it, an amount
// stored as text read as typed ("1,5" one and a half, a thousands dot held),
// every text cleaned as a one-line field cleans it; an old layout's incomes
// added up by the copy's upgrade, without a box of its own. A family that
// would not be kept so is left out and listed with why, in the question and
// in the end message of the menu's import.
TEST_F(ImportBD, ValuesComeAsTheEditorsMeanThem)
{
    // What family 10 (application 501) holds once imported.
    const auto familia = [] {
        const std::optional<Row> c = BD().first("SELECT C.CerereID, C.VenitTotal, F.Strada FROM Cereri C JOIN Familii F ON "
                                                "F.FamilieID = C.FamilieID WHERE C.NrCerere = 501");
        if (!c)
            return QStringLiteral("-");
        QStringList v{c->value("VenitTotal").toString(), c->text("Strada")};
        for (const Row& r : BD().query("SELECT CodVenit, Valoare, typeof(Valoare) AS t FROM Venituri WHERE CerereID = ? "
                                       "ORDER BY CodVenit",
                                       {c->integer("CerereID")}))
            v << r.value("CodVenit").toString() + '=' + r.value("Valoare").toString() + ' ' + r.text("t");
        for (const Row& r : BD().query("SELECT M.Nume, M.Prenume, M.CNP FROM CereriMembrii L JOIN Membrii M ON M.MembruID "
                                       "= L.MembruID WHERE L.CerereID = ? ORDER BY M.CNP",
                                       {c->integer("CerereID")}))
            v << r.text("Nume") + '/' + r.text("Prenume") + '/' + r.text("CNP");
        return v.join('|');
    };
    const QString membri = QStringLiteral("Ionescu/Vasile/1700101011002|Ionescu/Elena/2700101011012|Ionescu/Mihai/5100101011028");
    const QString omisa = QStringLiteral("familia din dosarul fara numar, cererea nr. 501 (Ionescu Vasile): ");
    struct Caz {
        const char* nume;
        bool vechi;     // the file keeps its old layout; otherwise brought to today's first
        QString sql;    // run on the file
        QString rand;   // the line of family 10 left out; empty: it comes
        QString vine = {}; // what family 10 holds when it comes
    };
    const Caz cazuri[] = {
        {"old incomes adding up to nine digits", true,
         "UPDATE Cereri SET VenitPermanent = 999999998, VenitAlte = 1 WHERE CerereID = 10", {},
         "999999999|Florilor|" + membri},
        {"old incomes adding up to ten digits", true,
         "UPDATE Cereri SET VenitPermanent = 999999999, VenitAlte = 999999999 WHERE CerereID = 10",
         omisa + "VenitTotal: valoarea \"1999999998\" are mai mult de 9 cifre inainte de virgula"},
        {"a total its incomes do not add up to", false,
         "INSERT INTO Venituri (CerereID, CodVenit, Valoare) VALUES (10, 1, 300), (10, 2, 200)", {},
         "1000|Florilor|1=300 integer|2=200 integer|" + membri},
        {"incomes of nine digits adding up to ten", false,
         "INSERT INTO Venituri (CerereID, CodVenit, Valoare) VALUES (10, 1, 999999999), (10, 2, 999999999)",
         omisa + "Venituri: totalul veniturilor cererii ar fi 1999999998 lei, iar \"Total venituri\" al cererii are cel "
                 "mult 9 cifre inainte de virgula"},
        {"amounts stored as text with a comma and a dot", false,
         "ALTER TABLE Venituri DROP COLUMN Valoare; ALTER TABLE Venituri ADD COLUMN Valoare TEXT;"
         "INSERT INTO Venituri (CerereID, CodVenit, Valoare) VALUES (10, 1, '1,5'), (10, 2, ' 2.25 '), (10, 3, '')",
         {}, "1000|Florilor|1=1.5 real|2=2.25 real|3= null|" + membri},
        {"an amount stored as text with a thousands dot", false,
         "ALTER TABLE Venituri DROP COLUMN Valoare; ALTER TABLE Venituri ADD COLUMN Valoare TEXT;"
         "INSERT INTO Venituri (CerereID, CodVenit, Valoare) VALUES (10, 1, '1.000')",
         omisa + "Venituri: Valoare: valoarea \"1.000\" nu poate fi citita ca numar: Punctul poate desparti miile sau "
                 "zecimalele: scrieti 1000 sau 1,000."},
        {"names with a line feed, a carriage return and a tab", true,
         "UPDATE Membrii SET Nume = 'Ione' || char(13, 10) || 'scu', Prenume = char(9) || 'Ele' || char(9) || 'na' "
         "WHERE MembruID = 101",
         {}, "1000|Florilor|Ionescu/Vasile/1700101011002|Ione scu/Ele na/2700101011012|Ionescu/Mihai/5100101011028"},
        {"names, a street and a CNP with direction and invisible characters", true,
         "UPDATE Membrii SET Nume = 'Ion' || char(8238) || 'escu', Prenume = 'Ele' || char(8203) || 'na', "
         "CNP = char(8206) || CNP || char(10) WHERE MembruID = 101;"
         "UPDATE Familii SET Strada = 'Flori' || char(10) || 'lor' || char(8203) WHERE FamilieID = 10",
         {}, "1000|Flori lor|" + membri},
        {"a surname of invisible characters alone", true,
         "UPDATE Membrii SET Nume = char(8203) || char(8238) || char(10) WHERE MembruID = 101",
         omisa + "persoana 101: Nume: Nu puteti salva datele inainte de a introduce Numele"},
    };
    const QString original = alt.file("original.mdb");
    QFile::copy(sursa, original);
    for (const Caz& c : cazuri) {
        SCOPED_TRACE(c.nume);
        // The register as the fixture made it: what an earlier case brought goes.
        for (const char* sql : {"DELETE FROM CereriImportate", "DELETE FROM Venituri WHERE CerereID > 3",
                                "DELETE FROM CereriMembrii WHERE CerereID > 3", "DELETE FROM Cereri WHERE CerereID > 3",
                                "DELETE FROM Familii WHERE FamilieID > 3", "DELETE FROM Membrii WHERE MembruID > 7"})
            BD().exec(sql);
        QFile::remove(sursa);
        QFile::copy(original, sursa);
        {
            Database s;
            s.open(sursa);
            if (!c.vechi)
                ActualizareSchema(s);
            for (const QString& sql : c.sql.split(';'))
                s.exec(sql);
        }
        // Through the menu: the question (the file's other families are
        // left out, so there is one) and the end message, and no box of the
        // copy's upgrade between them.
        const QStringList mesaje = importa(sursa);
        ASSERT_EQ(mesaje.size(), 2) << mesaje.join("\n---\n").toStdString();
        EXPECT_TRUE(mesaje[1].startsWith("Import terminat.")) << mesaje[1].toStdString();
        if (c.rand.isEmpty()) {
            for (const QString& m : mesaje)
                EXPECT_FALSE(m.contains(omisa)) << m.toStdString();
            EXPECT_EQ(familia(), c.vine);
        } else {
            for (const QString& m : mesaje)
                EXPECT_TRUE(m.contains("\n- " + c.rand)) << m.toStdString();
            EXPECT_EQ(familia(), QStringLiteral("-"));
        }
    }
}

// A value the editors refuse keeps its whole family out, listed with its
// key and value as the file holds them; nothing of that family comes, a
// person another family brings still comes, and once the file is mended a
// second run brings those families and nothing twice.
TEST_F(ImportBD, AFamilyWithAValueTheEditorsRefuseStaysOutWholeUntilTheFileIsMended)
{
    struct Caz {
        const char* strica;  // run on the file with its family's keys (?)
        const char* repara;
        QString motiv;       // after "familia din dosarul fara numar, cererea nr. N (Caz Ion): "
    };
    // A name of control and invisible characters alone is no name once cleaned.
    const QString nul = QString(QChar(0)) + QChar(0x200B) + QChar(0x202E);
    const Caz cazuri[] = {
        {"UPDATE Cereri SET Cuantum = -500 WHERE CerereID = ?", "UPDATE Cereri SET Cuantum = 0 WHERE CerereID = ?",
         "Cuantum: valoarea \"-500\" nu poate fi negativa"},
        {"UPDATE Cereri SET NrMembrii = -3 WHERE CerereID = ?", "UPDATE Cereri SET NrMembrii = 1 WHERE CerereID = ?",
         "NrMembrii: valoarea \"-3\" nu poate fi negativ"},
        {"UPDATE Membrii SET Nume = :nul WHERE MembruID = ? + 270", "UPDATE Membrii SET Nume = 'Popescu' WHERE MembruID = ? + 270",
         "persoana 302: Nume: Nu puteti salva datele inainte de a introduce Numele"},
        {"UPDATE Cereri SET DataCerere = '2023-02-28 garbage' WHERE CerereID = ?",
         "UPDATE Cereri SET DataCerere = '2015-01-01' WHERE CerereID = ?",
         "DataCerere: valoarea \"2023-02-28 garbage\" nu este o data"},
        {"INSERT INTO Venituri (CerereID, CodVenit, Valoare) VALUES (?, 1, -500)",
         "UPDATE Venituri SET Valoare = 500 WHERE CerereID = ?", "Venituri: Valoare: valoarea \"-500\" nu poate fi negativa"},
        {"UPDATE Cereri SET NrCerere = '99999999999999999999' WHERE CerereID = ?",
         "UPDATE Cereri SET NrCerere = 605 WHERE CerereID = ?",
         "NrCerere: valoarea \"100000000000000000000\" nu este un numar intreg"},
        {"INSERT INTO Adeverinte (AdevID, CerereID, MembruID, TipAdeverinta) VALUES (900, ?, 999, 1)",
         "UPDATE Adeverinte SET MembruID = ? + 270 WHERE AdevID = 900", "Adeverinte: persoana 999 lipseste"},
        {"UPDATE Membrii SET CNP = '1800101010015' WHERE MembruID = ? + 270",
         "UPDATE Membrii SET CNP = '1700101020374' WHERE MembruID = ? + 270",
         "persoana 307: CNP-ul 1800101010015 este in registru al persoanei Pop Ion"},
        {"UPDATE Membrii SET CNP = '1700101011002' WHERE MembruID = ? + 270",
         "UPDATE Membrii SET CNP = '1700101020382' WHERE MembruID = ? + 270",
         "persoana 308: CNP-ul 1700101011002 este si al persoanei 100 din fisier"},
        {"INSERT INTO Anchete (AnchetaID, CerereID, DataAncheta) VALUES (900, ?, '2023-02-28 garbage')",
         "UPDATE Anchete SET DataAncheta = '2023-02-28' WHERE AnchetaID = 900",
         "Anchete: DataAncheta: valoarea \"2023-02-28 garbage\" nu este o data"},
        // Stored forms that look right and are not: a day the month lacks, a
        // number past its column, a text whose letters are more than its
        // bytes suggest; mended, 50 letters of two bytes each still fit.
        {"UPDATE Cereri SET DataCerere = '2023-02-30' WHERE CerereID = ?",
         "UPDATE Cereri SET DataCerere = '2015-01-01' WHERE CerereID = ?",
         "DataCerere: valoarea \"2023-02-30\" nu este o data"},
        {"UPDATE Cereri SET Stare = 300 WHERE CerereID = ?", "UPDATE Cereri SET Stare = 2 WHERE CerereID = ?",
         "Stare: valoarea \"300\" nu este intre 0 si 255"},
        // An application without its date, which the editor saves none without.
        {"UPDATE Cereri SET DataCerere = '1899-12-30' WHERE CerereID = ?",
         "UPDATE Cereri SET DataCerere = '2015-01-01' WHERE CerereID = ?",
         "DataCerere: valoarea \"1899-12-30\" nu este o data (anul e inainte de 1900). Nu puteti salva datele "
         "inainte de a Data cererea"},
        {"UPDATE Cereri SET DataCerere = NULL WHERE CerereID = ?",
         "UPDATE Cereri SET DataCerere = '2015-01-01' WHERE CerereID = ?",
         "DataCerere: Nu puteti salva datele inainte de a Data cererea"},
        {"UPDATE Cereri SET MotivStare = :lung WHERE CerereID = ?",
         "UPDATE Cereri SET MotivStare = :potrivit WHERE CerereID = ?",
         QStringLiteral("MotivStare: textul \"%1...\" are 51 caractere, iar programul pastreaza cel mult 50")
             .arg(QString(40, QChar(0x0103)))},
        // An income larger than the editors' amount cells and the application's total take.
        {"INSERT INTO Venituri (CerereID, CodVenit, Valoare) VALUES (?, 1, 12345678901234)",
         "UPDATE Venituri SET Valoare = 500 WHERE CerereID = ?",
         "Venituri: Valoare: valoarea \"12345678901234\" are mai mult de 9 cifre inainte de virgula"},
        // Incomes of nine digits each whose total "Total venituri" cannot
        // keep, although the stored total can.
        {"INSERT INTO Venituri (CerereID, CodVenit, Valoare) SELECT ?, c, 999999999 FROM (SELECT 1 AS c UNION ALL SELECT 2)",
         "UPDATE Venituri SET Valoare = 500 WHERE CerereID = ?",
         "Venituri: totalul veniturilor cererii ar fi 1999999998 lei, iar \"Total venituri\" al cererii are cel mult 9 "
         "cifre inainte de virgula"},

    };
    const int n = int(std::size(cazuri));
    {
        Database s;
        s.open(sursa);
        ActualizareSchema(s);
        // A file written by another program may name persons it lacks.
        s.exec("PRAGMA foreign_keys = OFF");
        for (int i = 0; i < n; ++i) {
            const int k = 30 + i;
            s.exec("INSERT INTO Membrii (MembruID, Nume, Prenume, CNP) VALUES (?, 'Caz', 'Ion', ?)",
                   {k + 270, gendata::CNP(QDate(1970, 1, 1), true, 2, k)});
            s.exec("INSERT INTO Familii (FamilieID, Strada) VALUES (?, ?)", {k, QStringLiteral("Caz%1").arg(i)});
            s.exec("INSERT INTO Cereri (CerereID, FamilieID, NrCerere, DataCerere, MembruID1, Stare, NrMembrii) "
                   "VALUES (?, ?, ?, '2015-01-01', ?, 2, 1)",
                   {k, k, 600 + i, k + 270});
            s.exec("INSERT INTO CereriMembrii (CerereID, MembruID, RudenieID) VALUES (?, ?, 1)", {k, k + 270});
            QString sql = QString::fromLatin1(cazuri[i].strica);
            Params p{k};
            if (sql.contains(":nul")) {
                sql.replace(":nul", "?");
                p = {nul, k};
            }
            if (sql.contains(":lung")) {
                sql.replace(":lung", "?");
                p = {QString(51, QChar(0x0103)), k};
            }
            s.exec(sql, p);
        }
        // Family 31 also lists family 10's holder: he comes with family 10,
        // and mended, family 31 lists the same person, no second one.
        s.exec("INSERT INTO CereriMembrii (CerereID, MembruID, RudenieID) VALUES (31, 100, 2)");
        // Family 50's holder is this register's person 2, same CNP and name.
        s.exec("INSERT INTO Membrii (MembruID, Nume, Prenume, CNP) VALUES (350, 'RUS', 'Ana', '2800101010025')");
        s.exec("INSERT INTO Familii (FamilieID, Strada) VALUES (50, 'Aceeasi')");
        s.exec("INSERT INTO Cereri (CerereID, FamilieID, NrCerere, DataCerere, MembruID1, Stare, NrMembrii) "
               "VALUES (50, 50, 650, '2015-01-01', 350, 2, 1)");
        s.exec("INSERT INTO CereriMembrii (CerereID, MembruID, RudenieID) VALUES (50, 350, 1)");
    }
    const qint64 persoaneAici = numar("SELECT COUNT(*) FROM Membrii");
    RezultatImport r = ImportaBaza(BD(), sursa);
    ASSERT_EQ(r.stare, RezultatImport::Stare::Importat) << r.motiv.toStdString();
    for (int i = 0; i < n; ++i) {
        SCOPED_TRACE(i);
        const QString nr = i == 5 ? QStringLiteral("100000000000000000000") : QString::number(600 + i);
        // Named by its numbers and holder as the file holds them (no dossier number), not by its keys.
        const QString rand = QStringLiteral("familia din dosarul fara numar, cererea nr. %1 (%2): ")
                                 .arg(nr, i == 2 ? QStringLiteral("Ion") : QStringLiteral("Caz Ion"))
            + cazuri[i].motiv;
        EXPECT_TRUE(r.Omise.toate().contains(rand)) << rand.toStdString() << "\n" << r.Omise.toate().join('\n').toStdString();
        EXPECT_EQ(numar("SELECT COUNT(*) FROM Familii WHERE Strada = ?", {QStringLiteral("Caz%1").arg(i)}), 0);
        EXPECT_EQ(numar("SELECT COUNT(*) FROM Membrii WHERE Nume = 'Caz'"), 0);
    }
    EXPECT_TRUE(MesajImport(r).contains("cererea nr. 100000000000000000000 (Caz Ion)")) << MesajImport(r).toStdString();
    EXPECT_EQ(r.Dosare, 3);
    EXPECT_EQ(r.PersoaneExistente, 1);
    EXPECT_EQ(numar("SELECT COUNT(*) FROM Membrii"), persoaneAici + 4);
    EXPECT_EQ(numar("SELECT COUNT(*) FROM Membrii WHERE CNP = '2800101010025'"), 1);
    EXPECT_EQ(numar("SELECT MembruID1 FROM Cereri WHERE NrCerere = 650"), 2);
    EXPECT_EQ(numar("SELECT COUNT(*) FROM CereriMembrii WHERE MembruID = 2"), 1);
    EXPECT_EQ(numar("SELECT COUNT(*) FROM Membrii WHERE CNP = '1700101011002'"), 1);

    // Mended, the file brings the families it left out, and only those.
    {
        Database s;
        s.open(sursa);
        for (int i = 0; i < n; ++i) {
            QString sql = QString::fromLatin1(cazuri[i].repara);
            Params p = sql.contains('?') ? Params{30 + i} : Params{};
            if (sql.contains(":potrivit")) {
                sql.replace(":potrivit", "?");
                p = {QString(50, QChar(0x0103)), 30 + i};
            }
            s.exec(sql, p);
        }
    }
    r = ImportaBaza(BD(), sursa);
    ASSERT_EQ(r.stare, RezultatImport::Stare::Importat) << r.motiv.toStdString();
    EXPECT_EQ(r.Existente, 3);
    EXPECT_EQ(r.Dosare, n);
    EXPECT_EQ(r.Persoane, n);
    EXPECT_FALSE(r.Omise.toate().join('\n').contains("cererea nr. 601")) << r.Omise.toate().join('\n').toStdString();
    EXPECT_EQ(numar("SELECT COUNT(*) FROM Membrii WHERE Nume = 'Ionescu' AND Prenume = 'Vasile'"), 1);
    EXPECT_EQ(numar("SELECT COUNT(*) FROM CereriMembrii L JOIN Cereri C ON C.CerereID = L.CerereID JOIN Membrii M ON "
                    "M.MembruID = L.MembruID WHERE C.NrCerere IN (501, 601) AND M.Nume = 'Ionescu' AND M.Prenume = 'Vasile'"),
              2);
    EXPECT_EQ(numar("SELECT COUNT(*) FROM Cereri WHERE MotivStare = ?", {QString(50, QChar(0x0103))}), 1);
    EXPECT_EQ(numar("SELECT COUNT(*) FROM Membrii WHERE Nume IN ('Caz', 'Popescu')"), n);
    EXPECT_EQ(numar("SELECT COUNT(*) FROM Membrii WHERE CNP = '1700101011002'"), 1);
    // The negative, the too long and the two adding up past the total, mended.
    EXPECT_EQ(numar("SELECT COUNT(*) FROM Venituri WHERE Valoare = 500"), 4);
    EXPECT_EQ(numar("SELECT COUNT(*) FROM Adeverinte A JOIN Membrii M ON M.MembruID = A.MembruID "
                    "WHERE M.CNP = '1700101020366'"),
              1);
    const QStringList dupa = instantaneu();
    EXPECT_EQ(ImportaBaza(BD(), sursa).stare, RezultatImport::Stare::Refuzat);
    EXPECT_EQ(instantaneu(), dupa);
}

// The reading of another register passes over inside SQLite the rows whose
// values need no look (import_rand_sigur, import_cnp_bun): only values the
// checks take as they stand, with nothing to refuse, read or clean; every
// other value, each edge of a column among them, goes to the checks.
TEST(ImportRegistruCitire, OnlyValuesTheChecksTakeAsTheyStandArePassedOver)
{
    TempFolder dir;
    Database db;
    db.open(dir.file("functii.db"), Database::OpenMode::Create);
    importregistru::AdaugaFunctiileCitirii(db);
    struct Caz {
        const char* tabela;
        const char* coloana;
        QVariant v;
        bool trecut; // passed over
    };
    const QString a50(50, QChar(0x0103));
    const Caz cazuri[] = {
        // A one-line text of 50: at its length, one over, blanks around or
        // inside it, a control, invisible or direction character, letters
        // of two bytes each, empty.
        {"Cereri", "MotivStare", QString("Motiv bun"), true},
        {"Cereri", "MotivStare", QString(50, 'x'), true},
        {"Cereri", "MotivStare", QString(51, 'x'), false},
        {"Cereri", "MotivStare", QString(" Motiv"), false},
        {"Cereri", "MotivStare", QString("Motiv "), false},
        {"Cereri", "MotivStare", QString("Mo\ttiv"), false},
        {"Cereri", "MotivStare", QString("Mo\ntiv"), false},
        {"Cereri", "MotivStare", QString("Mo") + QChar(1) + "tiv", false},
        {"Cereri", "MotivStare", QString("Mo") + QChar(0x200B) + "tiv", false},
        {"Cereri", "MotivStare", QString("Mo") + QChar(0x202E) + "tiv", false},
        {"Cereri", "MotivStare", QString("Mo") + QChar(0xA0) + "tiv", false},
        {"Cereri", "MotivStare", a50, false},
        {"Cereri", "MotivStare", QString("Ştefan Ţuţea"), true},
        // The same past the first bytes of a longer text.
        {"Cereri", "MotivStare", QString("abcdefghijklmnop") + QChar(1) + "q", false},
        {"Cereri", "MotivStare", QString("abcdefghij") + QChar(0x7F) + "klmnopq", false},
        {"Cereri", "MotivStare", QString("abcdefghijklmnopq") + QChar(0x85) + "rst", false},
        {"Cereri", "MotivStare", QString("abcdefghijklmnopq") + QChar(0x0103) + "rstuvwxyz", true},
        {"Cereri", "MotivStare", QString(""), true},
        {"Cereri", "MotivStare", qlonglong(12), false},
        {"Cereri", "MotivStare", QByteArray("ab"), false},
        // Whole numbers of a Byte and an Integer column: in range, at its
        // ends, past them, negative, as a real or a text.
        {"Cereri", "Stare", qlonglong(255), true},
        {"Cereri", "Stare", qlonglong(0), true},
        {"Cereri", "Stare", qlonglong(256), false},
        {"Cereri", "Stare", qlonglong(-1), false},
        {"Cereri", "NrCopii", qlonglong(32767), true},
        {"Cereri", "NrCopii", qlonglong(32768), false},
        {"Cereri", "NrCopii", 2.0, false},
        {"Cereri", "NrCopii", QString("2"), false},
        {"Cereri", "NrCopii", QString("1.000"), false},
        // Amounts: nine digits, one over, four decimals, negative, as text.
        {"Venituri", "Valoare", qlonglong(999999999), true},
        {"Venituri", "Valoare", qlonglong(1000000000), false},
        {"Venituri", "Valoare", 999999999.9999, true},
        {"Venituri", "Valoare", 1000000000.5, false},
        {"Venituri", "Valoare", 12.5, true},
        {"Venituri", "Valoare", -0.5, false},
        {"Venituri", "Valoare", qlonglong(-1), false},
        {"Venituri", "Valoare", QString("1.000"), false},
        {"Venituri", "Valoare", QString("1,5"), false},
        // Dates: stored, a time after it, a day the month lacks, no date.
        {"Anchete", "DataAncheta", QString("2014-03-01"), true},
        {"Anchete", "DataAncheta", QString("1899-12-30"), true},
        {"Anchete", "DataAncheta", QString("2014-03-01 10:00:00"), false},
        {"Anchete", "DataAncheta", QString("2014-02-30"), false},
        {"Anchete", "DataAncheta", QString(" 2014-03-01"), false},
        {"Anchete", "DataAncheta", QString("01.03.2014"), false},
        {"Anchete", "DataAncheta", qlonglong(20140301), false},
        // A real column: not negative.
        {"Locuinte", "Suprafata", 52.5, true},
        {"Locuinte", "Suprafata", -1.0, false},
        // NULL, and a column the catalogue does not know: nothing to look at.
        {"Cereri", "MotivStare", QVariant(), true},
        {"Cereri", "NuExista", QString(" x\t"), true},
    };
    for (const Caz& c : cazuri) {
        SCOPED_TRACE(QStringLiteral("%1.%2 = %3 (%4)")
                         .arg(c.tabela, c.coloana, c.v.toString(), QString::fromLatin1(c.v.typeName() ? c.v.typeName() : "NULL"))
                         .toStdString());
        const bool trecut =
            db.scalar("SELECT import_rand_sigur(?, ?)", {QStringLiteral("%1:%2").arg(c.tabela, c.coloana), Param(c.v)}).toLongLong() == 1;
        EXPECT_EQ(trecut, c.trecut);
        // What is passed over is what the checks would take as it stands.
        const ValoareCitita citit = CitesteValoareIn(ColoanaCatalog(c.tabela, c.coloana), c.v);
        if (trecut) {
            EXPECT_FALSE(citit.refuz) << citit.refuz->toStdString();
            EXPECT_FALSE(citit.valoare);
        }
    }
    // A row: passed over only when every value is.
    const QString coloane = "Cereri:MotivStare,Stare,NrCopii";
    EXPECT_EQ(db.scalar("SELECT import_rand_sigur(?, 'Motiv', 2, NULL)", {coloane}).toLongLong(), 1);
    EXPECT_EQ(db.scalar("SELECT import_rand_sigur(?, 'Motiv', 300, 1)", {coloane}).toLongLong(), 0);
    EXPECT_EQ(db.scalar("SELECT import_rand_sigur(?, 'Motiv ', 2, 1)", {coloane}).toLongLong(), 0);

    // A CNP: passed over only as the person editor takes it as it stands.
    struct Cnp {
        QVariant v;
        bool trecut;
    };
    const QString bun = gendata::CNP(QDate(1978, 2, 3), true, 40, 301);
    const Cnp cnpuri[] = {
        {bun, true},
        {bun.left(12) + QChar(bun[12].unicode() == u'9' ? u'0' : bun[12].unicode() + 1), false},
        {bun.left(12), false},
        {bun + ' ', false},
        {bun.toLongLong(), false},
        {QVariant(), false},
    };
    for (const Cnp& c : cnpuri) {
        SCOPED_TRACE(c.v.toString().toStdString());
        EXPECT_EQ(db.scalar("SELECT import_cnp_bun(?)", {Param(c.v)}).toLongLong() == 1, c.trecut);
        if (c.trecut) {
            EXPECT_FALSE(PersoanaNepermisa("Caz", "Ion", c.v.toString()));
        }
    }
}

// A text comes whole or keeps its family out, by the limit of the editor
// that keeps it where that is below its column's size: a surname of 21
// characters in a column of 255 is one the person editor could not hold.
TEST_F(ImportBD, ATextLongerThanItsEditorKeepsKeepsTheFamilyOut)
{
    struct Caz {
        const char* tabela; // Membrii (the holder) or Familii
        const char* coloana;
        int limita;         // what the editor keeps
    };
    const Caz cazuri[] = {
        {"Membrii", "Nume", 20},     {"Membrii", "Prenume", 30},   {"Membrii", "SerieBI", 3},
        {"Membrii", "NrBI", 9},      {"Familii", "Judet", 50},     {"Familii", "Localitate", 50},
        {"Familii", "Strada", 50},   {"Familii", "Nr", 10},        {"Familii", "Sc", 10},
        {"Familii", "Ap", 10},
    };
    const int n = int(std::size(cazuri));
    // Each case twice: the editor's limit, which comes, and one over, which stays out.
    const auto valoare = [](const Caz& c, bool peste) { return QString(c.limita + (peste ? 1 : 0), u'x'); };
    {
        Database s;
        s.open(sursa);
        ActualizareSchema(s);
        for (int i = 0; i < 2 * n; ++i) {
            const int k = 30 + i;
            s.exec("INSERT INTO Membrii (MembruID, Nume, Prenume, CNP) VALUES (?, 'Caz', 'Ion', ?)",
                   {k + 270, gendata::CNP(QDate(1970, 1, 1), true, 2, k)});
            s.exec("INSERT INTO Familii (FamilieID, Strada) VALUES (?, 'Caz')", {k});
            s.exec("INSERT INTO Cereri (CerereID, FamilieID, NrCerere, DataCerere, MembruID1, Stare, NrMembrii) "
                   "VALUES (?, ?, ?, '2015-01-01', ?, 2, 1)",
                   {k, k, 600 + i, k + 270});
            s.exec("INSERT INTO CereriMembrii (CerereID, MembruID, RudenieID) VALUES (?, ?, 1)", {k, k + 270});
            const Caz& c = cazuri[i / 2];
            const bool membrii = QString(c.tabela) == "Membrii";
            s.exec(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ?")
                       .arg(c.tabela, c.coloana, membrii ? QStringLiteral("MembruID") : QStringLiteral("FamilieID")),
                   {valoare(c, i % 2 == 1), membrii ? k + 270 : k});
        }
    }
    const RezultatImport r = ImportaBaza(BD(), sursa);
    ASSERT_EQ(r.stare, RezultatImport::Stare::Importat) << r.motiv.toStdString();
    const QString omise = r.Omise.toate().join('\n');
    for (int i = 0; i < 2 * n; ++i) {
        const Caz& c = cazuri[i / 2];
        const bool peste = i % 2 == 1;
        SCOPED_TRACE(QStringLiteral("%1.%2, %3 caractere").arg(c.tabela, c.coloana).arg(valoare(c, peste).size()).toStdString());
        const bool membrii = QString(c.tabela) == "Membrii";
        const qint64 venit = numar(QStringLiteral("SELECT COUNT(*) FROM Cereri C JOIN %1 T ON T.%2 = C.%3 "
                                                  "WHERE C.NrCerere = ? AND T.%4 = ?")
                                       .arg(c.tabela, membrii ? QStringLiteral("MembruID") : QStringLiteral("FamilieID"),
                                            membrii ? QStringLiteral("MembruID1") : QStringLiteral("FamilieID"), c.coloana),
                                   {600 + i, valoare(c, peste)});
        EXPECT_EQ(venit, peste ? 0 : 1);
        const QString motiv = QStringLiteral("%1: textul \"%2\" are %3 caractere, iar programul pastreaza cel mult %4")
                                  .arg(c.coloana, c.limita + 1 > 40 ? QString(40, u'x') + "..." : valoare(c, true))
                                  .arg(c.limita + 1)
                                  .arg(c.limita);
        EXPECT_EQ(omise.contains(QStringLiteral("cererea nr. %1 ").arg(600 + i)), peste) << omise.toStdString();
        if (peste) {
            EXPECT_TRUE(omise.contains(motiv)) << motiv.toStdString() << "\n" << omise.toStdString();
        }
    }
}

// Each family of the file with one value at an edge of its column, in a
// row of each kind the reading looks at (the application, a member link,
// an income, an inquiry): whether the value was passed over in SQLite or
// looked at, the family comes with the value as the checks read it, or
// stays out with the checks' own reason.
TEST_F(ImportBD, ValuesAtTheEdgesOfTheirColumnsComeOrStayOutAsTheChecksSay)
{
    struct Caz {
        const char* tabela;
        const char* coloana;
        QVariant v;
        QVariant scris; // what is stored; invalid: the family stays out
    };
    // Stored as NULL: no value.
    const QVariant Nul = QStringLiteral("<NULL>");
    const QString a50(50, QChar(0x0103));
    const Caz cazuri[] = {
        {"Cereri", "MotivStare", QString(50, 'x'), QString(50, 'x')},
        {"Cereri", "MotivStare", QString(51, 'x'), {}},
        {"Cereri", "MotivStare", a50, a50},
        {"Cereri", "MotivStare", QString(" Motiv "), QString("Motiv")},
        {"Cereri", "MotivStare", QString("Mo\r\ntiv"), QString("Mo tiv")},
        {"Cereri", "MotivStare", QString("Mo") + QChar(1) + QChar(0x200B) + "tiv", QString("Motiv")},
        {"Cereri", "NrCopii", qlonglong(32767), qlonglong(32767)},
        {"Cereri", "NrCopii", qlonglong(32768), {}},
        {"CereriMembrii", "TaraCetatenie", QString(30, 'x'), QString(30, 'x')},
        {"CereriMembrii", "TaraCetatenie", QString(31, 'x'), {}},
        {"CereriMembrii", "TaraCetatenie", QString("Romania\t"), QString("Romania")},
        {"CereriMembrii", "Venit", qlonglong(999999999), qlonglong(999999999)},
        {"CereriMembrii", "Venit", qlonglong(1000000000), {}},
        {"Venituri", "Valoare", qlonglong(999999999), qlonglong(999999999)},
        {"Venituri", "Valoare", qlonglong(1000000000), {}},
        {"Venituri", "Valoare", 999999999.9999, 999999999.9999},
        {"Venituri", "Valoare", -0.5, {}},
        {"Anchete", "DataAncheta", QString("2014-03-01"), QString("2014-03-01")},
        {"Anchete", "DataAncheta", QString("2014-03-01 10:00:00"), QString("2014-03-01")},
        {"Anchete", "DataAncheta", QString("2014-02-30"), {}},
        {"Anchete", "DataAncheta", QString(" 2014-03-01"), QString("2014-03-01")},
        {"Anchete", "DataAncheta", QString(" 2014-03-01 10:00:00 "), QString("2014-03-01")},
        {"Anchete", "DataAncheta", QString("2014-03"), {}},
        {"Anchete", "DataAncheta", QString("   "), Nul},
        // A day written year first with another separator than the dash is
        // not a stored date (the lists would show it as none), with a time
        // after it too; a stored day with a time keeps the day alone.
        {"Cereri", "DataCerere", QString("2025.12.31"), {}},
        {"Cereri", "DataCerere", QString("2025/12/31"), {}},
        {"Cereri", "DataCerere", QString("2025_12_31"), {}},
        {"Cereri", "DataCerere", QString("2025,12,31"), {}},
        {"Cereri", "DataCerere", QString("2025-12.31 10:00"), {}},
        {"Cereri", "DataCerere", QString("2025-12-31 10:00"), QString("2025-12-31")},
        {"Cereri", "DataStare", QString("2025.12.31"), {}},
        {"Cereri", "DataStare", QString("2025-12.31 10:00"), {}},
        {"Cereri", "DataStare", QString("2025-12-31T10:00"), QString("2025-12-31")},
        {"Anchete", "DataAncheta", QString("2014/03/01 10:00:00"), {}},
        // The inquiry editor keeps 50 characters of its author (the column, 255).
        {"Anchete", "Intocmitor", QString(50, 'x'), QString(50, 'x')},
        {"Anchete", "Intocmitor", QString(51, 'x'), {}},
        {"Anchete", "Intocmitor", QString("Ion ") + QChar(0x202E) + "Pop", QString("Ion Pop")},
    };
    const int n = int(std::size(cazuri));
    {
        Database s;
        s.open(sursa);
        ActualizareSchema(s);
        for (int i = 0; i < n; ++i) {
            const int k = 30 + i;
            s.exec("INSERT INTO Membrii (MembruID, Nume, Prenume, CNP) VALUES (?, 'Caz', 'Ion', ?)",
                   {k + 270, gendata::CNP(QDate(1970, 1, 1), true, 2, k)});
            s.exec("INSERT INTO Familii (FamilieID, Strada) VALUES (?, 'Caz')", {k});
            s.exec("INSERT INTO Cereri (CerereID, FamilieID, NrCerere, DataCerere, MembruID1, Stare, NrMembrii) "
                   "VALUES (?, ?, ?, '2015-01-01', ?, 2, 1)",
                   {k, k, 600 + i, k + 270});
            s.exec("INSERT INTO CereriMembrii (CerereID, MembruID, RudenieID) VALUES (?, ?, 1)", {k, k + 270});
            const QString t = QString::fromLatin1(cazuri[i].tabela);
            if (t == "Venituri")
                s.exec("INSERT INTO Venituri (CerereID, CodVenit) VALUES (?, 1)", {k});
            if (t == "Anchete")
                s.exec("INSERT INTO Anchete (AnchetaID, CerereID) VALUES (?, ?)", {900 + i, k});
            s.exec(QStringLiteral("UPDATE %1 SET %2 = ? WHERE CerereID = ?").arg(t, cazuri[i].coloana), {Param(cazuri[i].v), k});
        }
    }
    const RezultatImport r = ImportaBaza(BD(), sursa);
    ASSERT_EQ(r.stare, RezultatImport::Stare::Importat) << r.motiv.toStdString();
    for (int i = 0; i < n; ++i) {
        const Caz& c = cazuri[i];
        SCOPED_TRACE(QStringLiteral("%1.%2 = %3").arg(c.tabela, c.coloana, c.v.toString()).toStdString());
        const QString familia = QStringLiteral("familia din dosarul fara numar, cererea nr. %1 (Caz Ion): ").arg(600 + i);
        // The checks' own verdict on the value.
        const ValoareCitita citit = CitesteValoareIn(ColoanaCatalog(c.tabela, c.coloana), c.v);
        EXPECT_EQ(bool(citit.refuz), !c.scris.isValid());
        const std::optional<Row> scris = BD().first(
            QStringLiteral("SELECT T.%2 AS v, typeof(T.%2) AS tip FROM %1 T JOIN Cereri C ON C.CerereID = T.CerereID "
                           "WHERE C.NrCerere = ?")
                .arg(c.tabela, c.coloana),
            {600 + i});
        if (!c.scris.isValid()) {
            EXPECT_FALSE(scris);
            const QString loc = QString(c.tabela) == "Cereri"          ? QString()
                              : QString(c.tabela) == "CereriMembrii" ? QStringLiteral("membrul %1: ").arg(300 + i)
                                                                     : QString(c.tabela) + ": ";
            const QString rand = familia + loc + citit.refuz.value_or(QString());
            EXPECT_TRUE(r.Omise.toate().contains(rand)) << rand.toStdString() << "\n" << r.Omise.toate().join('\n').toStdString();
            continue;
        }
        ASSERT_TRUE(scris);
        EXPECT_FALSE(r.Omise.toate().join('\n').contains(familia));
        if (c.scris == Nul) {
            EXPECT_EQ(scris->text("tip"), "null");
            continue;
        }
        EXPECT_EQ(scris->value("v"), c.scris);
        EXPECT_EQ(scris->text("tip"), c.scris.typeId() == QMetaType::QString ? "text"
                                      : c.scris.typeId() == QMetaType::Double ? "real"
                                                                               : "integer");
    }
}
