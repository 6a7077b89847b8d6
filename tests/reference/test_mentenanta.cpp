#include "application/datecalculbd.h"
#include "household/adeverinte.h"
#include "reference/frmbarembun.h"
#include "reference/frmgenerarean.h"
#include "reference/frmisr.h"
#include "reference/frmmentenanta.h"
#include "reference/frmmotive.h"
#include "reference/mentenanta.h"
#include "support/douapc.h"
#include "support/registru.h"

#include "platform/ui/dataoptionala.h"
#include "platform/ui/listacodata.h"

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QRadioButton>
#include <stdexcept>
#include <tuple>

using namespace kestrova;
using namespace kestrova::test;
namespace m = kestrova::mentenanta;

namespace {

Currency C(const char* text)
{
    return *Currency::parse(QString::fromLatin1(text));
}

const QDate Nov2014(2014, 11, 1);

struct Mentenanta : Registru {
    void SetUp() override
    {
        Registru::SetUp();
        lunaActivaInMemorie().Luna = 11;
        lunaActivaInMemorie().An = 2014;
    }
    ScriptedUi& ecran() { return *sui; }

    static void cerere(qint64 id, int stare, int tip = 1, int copii = 2, const char* venit = "100",
                       const QDate& dataCerere = QDate(2014, 11, 5), const QDate& dataStare = QDate())
    {
        BD().exec("INSERT INTO Cereri (CerereID, FamilieID, NrCerere, Stare, TipCerere, NrCopii, VenitPeMembru, "
                  "DataCerere, DataStare, Cuantum, MotivStare) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 999, 'vechi')",
                  {id, id, 100 + id, stare, tip, copii, C(venit), dataCerere, dataStare});
    }
    static void membru(qint64 cerere, qint64 id, int rudenie)
    {
        BD().exec("INSERT OR IGNORE INTO Membrii (MembruID, Nume) VALUES (?, 'X')", {id});
        BD().exec("INSERT INTO CereriMembrii (CerereID, MembruID, RudenieID) VALUES (?, ?, ?)", {cerere, id, rudenie});
    }
    // A certificate; the expiry date as stored text (NULL for nullptr).
    static void act(qint64 id, std::optional<qint64> cerere, qint64 membru, std::optional<int> tip, const char* expira,
                    std::optional<int> curenta)
    {
        BD().exec("INSERT INTO Adeverinte (AdevID, CerereID, MembruID, TipAdeverinta, DataExpAdev, AdvCurenta) "
                  "VALUES (?, ?, ?, ?, ?, ?)",
                  {id, cerere, membru, tip, expira ? Param(QString::fromLatin1(expira)) : Param(), curenta});
    }
    static Row cerereDb(qint64 id)
    {
        return BD().one("SELECT * FROM Cereri WHERE CerereID = ?", {id});
    }
    // Everything the corrections may change, as text.
    static QStringList stare()
    {
        QStringList s;
        for (const char* sql : {"SELECT * FROM Cereri ORDER BY CerereID",
                                "SELECT * FROM CereriMembrii ORDER BY CerereID, MembruID",
                                "SELECT * FROM Adeverinte ORDER BY AdevID", "SELECT * FROM ListaBife ORDER BY rowid",
                                "SELECT * FROM DateGen ORDER BY rowid"})
            for (const Row& r : BD().query(QString::fromLatin1(sql))) {
                QStringList v;
                for (int i = 0; i < r.size(); ++i)
                    // A mark drawn by a run is told apart from the small
                    // ones the register was made with, not by its value.
                    v << (r.columnName(i).compare(QStringLiteral("Versiune"), Qt::CaseInsensitive) == 0
                                  && std::abs(r.value(i).toLongLong()) > 1000000
                              ? QStringLiteral("marca noua")
                              : r.value(i).toString());
                s << v.join(u'|');
            }
        return s;
    }
    QString ultimulMesaj() { return ecran().messages().value(ecran().messages().size() - 1); }

    // Applications of every state filed in the working month, members of
    // both old kinship codes, certificates flagged wrong: something for
    // every correction to change. Returns a copy of the register as made.
    QString registruDeCorectat()
    {
        int membruId = 1;
        for (qint64 id = 1; id <= 24; ++id) {
            cerere(id, int((id - 1) % 8) + 1, 1, 2, "100", QDate(2014, 11, int(id)),
                   id % 3 ? QDate() : QDate(2014, 12, 1));
            for (const int r : {1, 2, 3, 4})
                membru(id, membruId++, r);
            act(id, id, membruId - 2, 3, "2015-06-01", 0);
        }
        return BD().backup();
    }
    // Works from here on in a new copy of `original` named `nume`.
    void deschideCopie(const QString& original, const QString& nume)
    {
        const QString f = dir.file(nume);
        ASSERT_TRUE(QFile::copy(original, f));
        bd.reset();
        bd = std::make_unique<ScopedBD>(f);
    }
};

// ---- the amount of 1 November 2014 ----

struct CazCuantum {
    const char* caz;
    QDate data;
    int copii;
    int tip;
    const char* venit;
    std::optional<const char*> asteptat; // nothing: no scale row
};

TEST_F(Mentenanta, CuantumNoiembrie2014DupaClasaSiCopii)
{
    // A coefficient with four decimals shows the amount is not rounded to whole lei.
    BD().exec("UPDATE Barem SET Barem = 0.1233 WHERE Tip = 2 AND NrPers = 1 AND Suma = 0.4 AND DataInceput = '2014-11-01'");
    const CazCuantum cazuri[] = {
        {"fara copii, orice venit", Nov2014, 0, 1, "5000", "0"},
        {"fara copii, tip necunoscut", Nov2014, 0, 9, "50", "0"},
        {"6 copii: randul de 4", Nov2014, 6, 1, "100", "328"},     // 0.656 x 500
        {"4 copii", Nov2014, 4, 1, "100", "328"},
        {"venit exact 200: clasa 0.4", Nov2014, 1, 1, "200", "82"}, // 0.164 x 500
        {"200.01: clasa 1.06", Nov2014, 1, 1, "200.01", "75"},      // 0.15 x 500
        {"exact 530: clasa 1.06", Nov2014, 2, 1, "530", "150"},
        {"530.01: nimic", Nov2014, 2, 1, "530.01", "0"},
        {"monoparental", Nov2014, 3, 2, "600", "0"},
        {"zecimalele pastrate", Nov2014, 1, 2, "10", "61.65"},      // 0.1233 x 500
        {"inainte de iulie 2013: 370 in clasa 0.74", QDate(2013, 6, 1), 1, 1, "370", "25"},
        {"inainte de iulie 2013: 370.01 nimic", QDate(2013, 6, 1), 1, 1, "370.01", "0"},
        {"din iulie 2013: 530", QDate(2013, 7, 1), 1, 2, "530", "60"}, // 0.12 x 500
        {"tip fara barem", Nov2014, 1, 3, "100", std::nullopt},
        {"data fara barem", QDate(2011, 1, 1), 1, 1, "100", std::nullopt},
    };
    DateCalculRulare date(BD());
    for (const CazCuantum& c : cazuri) {
        SCOPED_TRACE(c.caz);
        const std::optional<Currency> r = m::CuantumNoiembrie2014(date, c.data, c.copii, c.tip, C(c.venit));
        ASSERT_EQ(r.has_value(), c.asteptat.has_value());
        if (r) {
            EXPECT_EQ(*r, C(*c.asteptat)) << r->toPlainString().toStdString();
        }
    }
}

// ---- the change of 1 November 2014 ----

TEST_F(Mentenanta, Noiembrie2014SchimbaCererileInPlata)
{
    for (const bool pastreaza : {false, true}) {
        SCOPED_TRACE(pastreaza ? "chkVeche bifat" : "chkVeche nebifat");
        BD().exec("DELETE FROM Cereri");
        ecran().clear();
        const QDate depusa(2014, 3, 10);
        for (const auto& [id, stare] : {std::pair{1, 1}, {2, 2}, {3, 6}, {4, 7}, {5, 8}, {6, 3}, {7, 5}})
            cerere(id, stare, 1, 2, "100", depusa, QDate(2014, 3, 10));
        BD().exec("UPDATE Cereri SET DataStare = '2014-11-01' WHERE CerereID = 6");
        ecran().answer(Answer::Yes).answer(Answer::Yes);

        EXPECT_EQ(m::GenereazaCereri1Nov2014(BD(), pastreaza), 5);

        for (qint64 id = 1; id <= 5; ++id) {
            const Row r = cerereDb(id);
            EXPECT_EQ(r.integer("Stare"), 7);
            EXPECT_EQ(r.text("MotivStare"), "Modificarea nivelului lunar al ASF");
            EXPECT_EQ(r.date("DataStare"), Nov2014);
            EXPECT_EQ(r.date("DataCerere"), pastreaza ? depusa : Nov2014);
            EXPECT_EQ(r.currency("Cuantum"), C("164")); // 0.328 x 500
        }
        for (const auto& [id, stare] : {std::pair{6, 3}, {7, 5}}) {
            const Row r = cerereDb(id);
            EXPECT_EQ(r.integer("Stare"), stare);
            EXPECT_EQ(r.currency("Cuantum"), C("999"));
            EXPECT_EQ(r.date("DataCerere"), depusa);
        }
        const QStringList mesaje = ecran().messages();
        ASSERT_EQ(mesaje.size(), 5);
        // Every state has its line, ": 0" when it has no application.
        EXPECT_TRUE(mesaje[0].contains(": 0\n")) << mesaje[0].toStdString();
        EXPECT_TRUE(mesaje[0].endsWith("--------------------------\nTotal: 7\nTotal bune: 4")) << mesaje[0].toStdString();
        EXPECT_TRUE(mesaje[1].startsWith("Din 1 noiembrie 2014\n"));
        EXPECT_TRUE(mesaje[1].endsWith("\n-------------------\nTotal: 1")) << mesaje[1].toStdString();
        EXPECT_EQ(mesaje[2], "Merg mai departe?");
        EXPECT_EQ(mesaje[3], "Nr cereri bune (de schimbat): 5\nSe vor modifica 5 cereri. Continuati?");
        EXPECT_EQ(mesaje[4], "Au fost create 5 cereri de modificare cu Data de 1 noiembrie 2014");
        EXPECT_EQ(ecran().shown()[2].defaultButton, Answer::No);
        EXPECT_EQ(ecran().shown()[3].defaultButton, Answer::No);
    }
}

TEST_F(Mentenanta, Noiembrie2014SeOpresteFaraSaSchimbe)
{
    cerere(1, 2);
    cerere(2, 6, 9); // a family type the scale does not know
    const QStringList inainte = stare();

    ecran().answer(Answer::No);
    EXPECT_FALSE(m::GenereazaCereri1Nov2014(BD(), false));
    EXPECT_EQ(ultimulMesaj(), "Merg mai departe?");

    lunaActivaInMemorie().Luna = 10;
    ecran().answer(Answer::Yes);
    EXPECT_FALSE(m::GenereazaCereri1Nov2014(BD(), false));
    EXPECT_EQ(ultimulMesaj(), "Seteaza luna si an corect!");
    lunaActivaInMemorie().Luna = 11;

    ecran().answer(Answer::Yes);
    EXPECT_FALSE(m::GenereazaCereri1Nov2014(BD(), false));
    EXPECT_TRUE(ultimulMesaj().contains("cererea nr 102")) << ultimulMesaj().toStdString();
    EXPECT_TRUE(ecran().allRepliesUsed());
    EXPECT_EQ(stare(), inainte);
}

// ---- No, Cancel and a failed copy, for every correction ----

struct Corectie {
    const char* nume;
    std::function<bool(const m::Copie&)> ruleaza; // true when it wrote
    int intrebariInainte;                         // questions answered Yes before the count question
};

TEST_F(Mentenanta, NuRenuntSauCopieEsuataNuSchimbaNimic)
{
    // Rows for every correction to change.
    cerere(1, 2, 1, 2, "100", QDate(2014, 11, 3));
    cerere(2, 3);
    membru(1, 1, 3);
    membru(1, 2, 4);
    act(1, 1, 1, 3, "2015-01-01", 1);
    act(2, 1, 1, 3, "2015-06-01", 0);
    const QString folderBife = QDir(dir.path()).filePath("bife");
    QDir().mkpath(folderBife);
    QFile::copy(QDir(dataDir()).filePath("bife.txt"), QDir(folderBife).filePath("bife.txt"));
    BD().exec("DELETE FROM ListaBife WHERE NrBifa > 10");

    const Corectie corectii[] = {
        {"1 nov 2014", [](const m::Copie& c) { return m::GenereazaCereri1Nov2014(BD(), false, c).has_value(); }, 1},
        {"data stare", [](const m::Copie& c) { return m::RecalculareDataStare(BD(), false, c).has_value(); }, 0},
        {"rudenie", [](const m::Copie& c) { return m::RecalculRudenie(BD(), c).has_value(); }, 0},
        {"stare", [](const m::Copie& c) { return m::RecalculStare(BD(), c).has_value(); }, 0},
        {"acte", [](const m::Copie& c) { return m::RecalculActe(BD(), c).has_value(); }, 0},
        {"bunuri", [&](const m::Copie& c) { return m::IncarcaListaBunuri(BD(), folderBife, c); }, 0},
    };
    const QStringList inainte = stare();
    for (const Corectie& k : corectii) {
        SCOPED_TRACE(k.nume);
        const auto intrebari = [&](Answer ultima) {
            for (int i = 0; i < k.intrebariInainte; ++i)
                ecran().answer(Answer::Yes);
            ecran().answer(ultima);
        };
        int copii = 0;
        const m::Copie numara = [&] { ++copii; return true; };

        ecran().clear();
        intrebari(Answer::No);
        EXPECT_FALSE(k.ruleaza(numara));
        EXPECT_TRUE(ultimulMesaj().contains("Se vor modifica ")) << ultimulMesaj().toStdString();
        EXPECT_TRUE(ultimulMesaj().endsWith("Continuati?"));
        EXPECT_EQ(ecran().shown().last().defaultButton, Answer::No);
        EXPECT_EQ(copii, 0);
        EXPECT_EQ(stare(), inainte);

        ecran().clear();
        intrebari(Answer::Yes);
        m::CopieOdata esuata([]() -> QString { throw DbError(DbError::Kind::Full, "Discul este plin."); });
        EXPECT_FALSE(k.ruleaza([&] { return esuata(); }));
        EXPECT_EQ(ultimulMesaj(), m::MesajCopieEsuata("Discul este plin."));
        EXPECT_EQ(stare(), inainte);

        if (std::string(k.nume) == "bunuri")
            continue; // the reload has its own transaction and no progress window
        // Cancel after everything was written: the whole run is rolled back.
        ecran().clear();
        intrebari(Answer::Yes);
        ecran().cancelProgressAt(1);
        EXPECT_FALSE(k.ruleaza(numara));
        EXPECT_EQ(copii, 1);
        EXPECT_EQ(stare(), inainte);
        EXPECT_TRUE(ecran().allRepliesUsed());
    }
}

TEST_F(Mentenanta, CopiaSeFaceOdataSiSeReincearcaDupaEsec)
{
    int apeluri = 0;
    bool reuseste = false;
    m::CopieOdata copie([&]() -> QString {
        ++apeluri;
        if (!reuseste)
            throw DbError(DbError::Kind::Unreachable, "Folderul nu poate fi scris.");
        return "/x/copie.mdb";
    });
    EXPECT_FALSE(copie());
    EXPECT_EQ(ecran().messages(), QStringList{m::MesajCopieEsuata("Folderul nu poate fi scris.")});
    reuseste = true;
    EXPECT_TRUE(copie());
    EXPECT_TRUE(copie());
    EXPECT_EQ(apeluri, 2);
    EXPECT_EQ(copie.cale(), "/x/copie.mdb");
}

// ---- state date ----

TEST_F(Mentenanta, DataStareDinDataCererii)
{
    const QDate setata(2014, 11, 20);
    for (const bool suprascrie : {false, true}) {
        SCOPED_TRACE(suprascrie ? "suprascrie" : "doar fara data");
        BD().exec("DELETE FROM Cereri");
        ecran().clear();
        cerere(1, 2, 1, 2, "100", QDate(2014, 11, 3));               // no state date
        cerere(2, 2, 1, 2, "100", QDate(2014, 11, 30), setata);      // already set
        cerere(3, 2, 1, 2, "100", QDate(2014, 10, 31));              // another month
        cerere(4, 6, 1, 2, "100", QDate(2014, 11, 4));               // not granted
        cerere(5, 2, 1, 2, "100", QDate(2014, 12, 1));               // the next month
        ecran().answer(Answer::Yes);
        const int asteptat = suprascrie ? 2 : 1;
        EXPECT_EQ(m::RecalculareDataStare(BD(), suprascrie), asteptat);
        EXPECT_EQ(cerereDb(1).date("DataStare"), QDate(2014, 11, 3));
        EXPECT_EQ(cerereDb(2).date("DataStare"), suprascrie ? QDate(2014, 11, 30) : setata);
        for (qint64 id : {3, 4, 5})
            EXPECT_FALSE(cerereDb(id).date("DataStare").isValid());
        EXPECT_EQ(ultimulMesaj(), QStringLiteral("A fost modificata Data Stare la %1 cereri").arg(asteptat));
        EXPECT_TRUE(ecran().messages()[0].startsWith(QStringLiteral("Se vor modifica %1 cereri").arg(asteptat)));
    }
}

// ---- kinship ----

TEST_F(Mentenanta, RudeniaSeMutaOdataIntrUnPas)
{
    cerere(1, 2);
    cerere(2, 2);
    int id = 1;
    for (const int r : {1, 2, 3, 4, 3, 4, 4, 5})
        membru(id <= 4 ? 1 : 2, id, r), ++id;
    ecran().answer(Answer::Yes);

    EXPECT_EQ(m::RecalculRudenie(BD()), 5);

    QList<qint64> dupa;
    for (const Row& r : BD().query("SELECT RudenieID FROM CereriMembrii ORDER BY MembruID"))
        dupa << r.integer("RudenieID");
    EXPECT_EQ(dupa, (QList<qint64>{1, 2, 2, 3, 2, 3, 3, 5}));
    const QStringList mesaje = ecran().messages();
    ASSERT_EQ(mesaje.size(), 2);
    EXPECT_EQ(mesaje[0], "Se vor modifica 5 rudenii:\n"
                         "2 de la 3 (COPIL NATURAL) la 2 (PARTENER)\n"
                         "3 de la 4 (ALTA RUDA ADULTA) la 3 (COPIL NATURAL)\n"
                         "Continuati?");
    EXPECT_EQ(mesaje[1], "A fost modificat rudenie de la 3(COPIL NATURAL) la 2(PARTENER) la 2 cereri\n"
                         "A fost modificat rudenie de la 4(ALTA RUDA ADULTA) la 3(COPIL NATURAL) la 3 cereri");
    EXPECT_EQ(BD().scalar("SELECT Continut FROM DateGen WHERE Denumire = 'RUDENIE_MIGRATA'").toString(),
              QDate::currentDate().toString(Qt::ISODate));

    // A second run would move the former 4s on to 2: refused.
    ecran().clear();
    const QStringList inainte = stare();
    EXPECT_FALSE(m::RecalculRudenie(BD()));
    EXPECT_EQ(stare(), inainte);
    ASSERT_EQ(ecran().messages().size(), 1);
    EXPECT_TRUE(ecran().messages()[0].contains(QDate::currentDate().toString("dd.MM.yyyy")))
        << ecran().messages()[0].toStdString();
}

// ---- state ----

TEST_F(Mentenanta, DoarStarea3DevineRespinsa)
{
    int id = 1;
    for (const int s : {1, 2, 3, 4, 5, 3, 6, 7, 8})
        cerere(id++, s);
    ecran().answer(Answer::Yes);
    EXPECT_EQ(m::RecalculStare(BD()), 2);
    QList<qint64> stari;
    for (const Row& r : BD().query("SELECT Stare FROM Cereri ORDER BY CerereID"))
        stari << r.integer("Stare");
    EXPECT_EQ(stari, (QList<qint64>{1, 2, 5, 4, 5, 5, 6, 7, 8}));
    EXPECT_EQ(ultimulMesaj(), "A fost modifcat Stare = 5 la 2 cereri");
}

// The question names the two states as the register's own list of states
// names them, so the clerk sees what the applications of code 3 are here.
TEST_F(Mentenanta, IntrebareaStariiNumesteStarileDupaListaRegistrului)
{
    struct Caz {
        const char* caz;
        const char* schimbare; // on the list of states, kept for the cases after it
        const char* intrebare;
    };
    const Caz cazuri[] = {
        {"lista instalata", "",
         "Se vor modifica 2 cereri din Stare = 3 (SUSPENDAT) in Stare = 5 (RESPINS). Continuati?"},
        {"alte denumiri", "UPDATE DateGen SET Continut = 'IN ASTEPTARE' WHERE Tip = 1 AND DataID = 3",
         "Se vor modifica 2 cereri din Stare = 3 (IN ASTEPTARE) in Stare = 5 (RESPINS). Continuati?"},
        {"cod lipsa din lista", "DELETE FROM DateGen WHERE Tip = 1 AND DataID = 5",
         "Se vor modifica 2 cereri din Stare = 3 (IN ASTEPTARE) in Stare = 5. Continuati?"},
    };
    cerere(1, 3);
    cerere(2, 3);
    for (const Caz& c : cazuri) {
        SCOPED_TRACE(c.caz);
        if (*c.schimbare)
            BD().exec(QString::fromLatin1(c.schimbare));
        ecran().clear();
        ecran().answer(Answer::No);
        EXPECT_FALSE(m::RecalculStare(BD()));
        EXPECT_EQ(ecran().messages(), QStringList{QString::fromLatin1(c.intrebare)});
    }
}

// ---- current certificates ----

TEST_F(Mentenanta, ActeCurenteCaRegulaEditorului)
{
    // Flags as stored are deliberately wrong; groups are application, member, kind.
    cerere(1, 2);
    cerere(2, 2);
    persoana(1, "A", "B");
    persoana(2, "C", "D");
    act(1, 1, 1, 3, "2015-01-01", 1);
    act(2, 1, 1, 3, "2015-06-01", 0);
    act(3, 1, 1, 3, "2015-06-01", std::nullopt); // tie with 2: both current
    act(4, 1, 1, 1, nullptr, 1);                 // no date, beside a date: not current
    act(5, 1, 1, 1, "2014-02-01", 0);
    act(6, 1, 1, 2, nullptr, 0);                 // no row of the kind has a date: all current
    act(7, 1, 1, 2, "2015-02-30", 0);            // not a date
    act(8, 1, 2, 3, "2014-01-01", 0);            // another member
    act(9, 2, 1, 3, "2016-01-01", 0);            // the same member in another application
    act(10, 2, 1, 3, "2014-01-01", 1);
    act(11, 1, 1, std::nullopt, "2020-01-01", 1); // no kind: never current
    act(12, 1, 1, 3, "1899-12-30", 1);           // the empty date of old files
    act(13, 1, 1, 4, "2015-03-01 00:00:00", 0);

    // What the member editor's rule gives each group.
    QMap<qint64, int> asteptat;
    QMap<std::tuple<qint64, qint64, qint64>, QList<std::pair<qint64, QDate>>> grupuri;
    for (const Row& r : BD().query("SELECT * FROM Adeverinte ORDER BY AdevID")) {
        if (r.isNull("TipAdeverinta")) {
            asteptat[r.integer("AdevID")] = 0;
            continue;
        }
        grupuri[{r.integer("CerereID"), r.integer("MembruID"), r.integer("TipAdeverinta")}].append(
            {r.integer("AdevID"), r.date("DataExpAdev")});
    }
    int curente = 0;
    for (const auto& g : grupuri) {
        std::vector<QDate> date;
        for (const auto& a : g)
            date.push_back(a.second);
        const std::vector<bool> f = adeverinte::Curente(date);
        for (qsizetype i = 0; i < g.size(); ++i) {
            asteptat[g[i].first] = f[std::size_t(i)] ? 1 : 0;
            curente += f[std::size_t(i)] ? 1 : 0;
        }
    }
    ASSERT_EQ(curente, 8); // 2, 3, 5, 6, 7, 8, 9 and 13
    ecran().answer(Answer::Yes);

    EXPECT_EQ(m::RecalculActe(BD()), curente);

    for (const Row& r : BD().query("SELECT AdevID, AdvCurenta FROM Adeverinte ORDER BY AdevID"))
        EXPECT_EQ(r.value("AdvCurenta").toInt(), asteptat.value(r.integer("AdevID"))) << "AdevID " << r.integer("AdevID");
    EXPECT_EQ(ultimulMesaj(), QStringLiteral("Au fost refacute %1 adeverinte.").arg(curente));

    // Run again: nothing to change, no question.
    ecran().clear();
    EXPECT_EQ(m::RecalculActe(BD()), curente);
    EXPECT_EQ(ecran().messages(), QStringList{QStringLiteral("Au fost refacute %1 adeverinte.").arg(curente)});
}

// ---- goods list ----

TEST_F(Mentenanta, ListaBunurilorRefacutaDupaIntrebare)
{
    const QString folder = QDir(dir.path()).filePath("bife");
    QDir().mkpath(folder);
    QFile::copy(QDir(dataDir()).filePath("bife.txt"), QDir(folder).filePath("bife.txt"));
    BD().exec("DELETE FROM ListaBife WHERE NrBifa > 10");
    ecran().answer(Answer::Yes);
    int copii = 0;
    EXPECT_TRUE(m::IncarcaListaBunuri(BD(), folder, [&] { ++copii; return true; }));
    EXPECT_EQ(copii, 1);
    EXPECT_EQ(BD().scalar("SELECT COUNT(*) FROM ListaBife").toInt(), 85);
    EXPECT_EQ(ecran().messages().first(), "Se vor modifica cele 10 randuri ale listei de bunuri, refacute din bife.txt. "
                                          "Continuati?");
    EXPECT_EQ(ultimulMesaj(), "Lista bunuri  a fost refacuta.");
}

// A file the reload cannot take is refused before the clerk is asked
// anything: no question, no copy of the register, the list as it was.
TEST_F(Mentenanta, ListaBunurilorDintrUnFisierStricatRefuzataFaraIntrebare)
{
    const QByteArray antet = "Tip$Cod$Denumire$Valoare\r\n";
    const auto bife = [&](int randRau, const QByteArray& linie) {
        QByteArray b = antet;
        for (int k = 1; k <= 85; ++k)
            b += k == randRau ? linie + "\r\n" : "TE$" + QByteArray::number(k) + "$Teren " + QByteArray::number(k) + "$10\r\n";
        return b;
    };
    const auto deteriorat = [&](const QString& defect) {
        return "Fisierul " + dir.file("bife.txt") + " este deteriorat (" + defect
             + "), asa ca tabela ListaBife a ramas neschimbata. Reinstalati programul sau chemati persoana care se "
               "ocupa de calculatoare.";
    };
    const struct {
        const char* nume;
        QByteArray continut;
        QString refuz;
    } cazuri[] = {
        {"gol", "", "Fisierul bife.txt este gol!"},
        {"scurt", antet + "TE$1$Teren$10\r\n", deteriorat("are 2 randuri, trebuie 86")},
        {"valoare", bife(40, "TE$40$Teren 40$zece"), deteriorat("randul 41 este gresit: \"TE$40$Teren 40$zece\"; valoarea \"zece\" nu poate fi citita: campul "
                                                          "primeste doar un numar, cu virgula pentru zecimale")},
        {"denumire", bife(85, "TE$85$ $10"), deteriorat("randul 86 este gresit: \"TE$85$ $10\"; denumirea lipseste")},
        // "...$10" cut to "...$1": every line in its shape, the last one without its end.
        {"taiat", bife(0, {}).chopped(3), deteriorat("se termina in mijlocul randului 86, fara sfarsit de rand")},
    };
    BD().exec("UPDATE ListaBife SET Denumire = 'pastrata'");
    const QStringList inainte = stare();
    frmMentenanta f;
    for (const auto& c : cazuri) {
        SCOPED_TRACE(c.nume);
        dir.write("bife.txt", c.continut);
        ecran().clear();
        f.Command3->click();
        EXPECT_EQ(ecran().messages(), QStringList{c.refuz});
        ASSERT_EQ(ecran().shown().size(), 1);
        EXPECT_EQ(ecran().shown()[0].buttons, MsgButtons::Ok) << "no question";
        EXPECT_EQ(stare(), inainte);
        EXPECT_EQ(QDir(dir.path()).entryList({"*_copie_*"}, QDir::Files), QStringList());
    }
}

// ---- the window ----

QStringList Copii(const QString& folder)
{
    return QDir(folder).entryList({"*_copie_*"}, QDir::Files);
}

TEST_F(Mentenanta, FereastraCopiazaBazaLaPrimaRulare)
{
    cerere(1, 3);
    cerere(2, 3);
    frmMentenanta f;
    ecran().answer(Answer::Yes);
    f.cmdRecalculStare->click();
    ASSERT_EQ(Copii(dir.path()).size(), 1);
    EXPECT_EQ(QFileInfo(f.CaleCopie()).absolutePath(), QFileInfo(BD().file()).absolutePath());
    EXPECT_EQ(cerereDb(1).integer("Stare"), 5);
    {
        // The copy holds the database as it was before the run.
        Database copie;
        copie.open(f.CaleCopie());
        EXPECT_EQ(copie.scalar("SELECT COUNT(*) FROM Cereri WHERE Stare = 3").toInt(), 2);
    }

    cerere(3, 3);
    ecran().answer(Answer::Yes);
    f.cmdRecalculStare->click();
    EXPECT_EQ(Copii(dir.path()).size(), 1);
    EXPECT_EQ(cerereDb(3).integer("Stare"), 5);
    EXPECT_TRUE(ecran().allRepliesUsed());
}

TEST_F(Mentenanta, ImportulEstePrimaRulareCuCopie)
{
    // The import writes the program's database too: its first run that adds
    // persons copies it first, and a correction after it does not copy again.
    // A run that adds nobody leaves no copy.
    cerere(1, 3);
    frmMentenanta f(nullptr, false);
    f.cmdImport->click();
    EXPECT_EQ(Copii(dir.path()).size(), 0) << ecran().messages().join(" | ").toStdString();
    BD().exec("CREATE TABLE MAR_09 (DOSAR INTEGER, Nume TEXT, Prenume TEXT, CNP TEXT, AI TEXT, SAI TEXT, NRAI TEXT)");
    BD().exec("INSERT INTO MAR_09 VALUES (1, 'Pop', 'Ion', '1850305400011', 'CI', 'XB', '1000')");
    ecran().answer(Answer::Yes);
    f.cmdImport->click();
    EXPECT_EQ(BD().scalar("SELECT COUNT(*) FROM Membrii WHERE CNP = '1850305400011'").toInt(), 1)
        << ecran().messages().join(" | ").toStdString();
    EXPECT_EQ(Copii(dir.path()).size(), 1);
    ecran().answer(Answer::Yes);
    f.cmdRecalculStare->click();
    EXPECT_EQ(Copii(dir.path()).size(), 1);
    EXPECT_EQ(cerereDb(1).integer("Stare"), 5);
}

TEST_F(Mentenanta, FereastraFaraCopieNuSchimbaNimic)
{
    cerere(1, 3);
    DoarCitire blocat(dir.path(), true);
    if (!blocat.ok())
        GTEST_SKIP() << "the folder cannot be made read-only here";
    frmMentenanta f;
    ecran().answer(Answer::Yes);
    f.cmdRecalculStare->click();
    EXPECT_EQ(cerereDb(1).integer("Stare"), 3);
    EXPECT_TRUE(f.CaleCopie().isEmpty());
    // Told before the question, with the true cause: the folder takes no
    // copy and no journal.
    EXPECT_TRUE(ultimulMesaj().startsWith("Baza de date ")) << ultimulMesaj().toStdString();
    EXPECT_TRUE(ultimulMesaj().contains("este doar pentru citire")) << ultimulMesaj().toStdString();
}

// The register made readable only after a window that writes it opened
// (the connection the program holds could still write into the file): each
// writer of these windows, asked to write, tells it before any question,
// naming the file and the cause, and writes nothing, not even a journal.
// Root, whom the permission bits do not stop, is stopped by the immutable
// attribute (DoarCitire).
TEST_F(Mentenanta, EveryWriterTellsARegisterMadeReadOnlyAfterItsWindowOpenedBeforeAsking)
{
    cerere(1, 3);
    const QString cale = BD().file();
    const QString nativ = QDir::toNativeSeparators(cale);
    const QString mesaj = "Baza de date " + nativ + " nu poate fi scrisa: fisierul " + nativ
                          + " este doar pentru citire. Nu s-a salvat nimic, iar datele se pot citi in continuare. "
                            "Cereti persoanei care se ocupa de calculatoare sa faca din nou posibila scrierea, apoi "
                            "incercati din nou.";
    const auto octeti = [&] {
        QFile q(cale);
        return q.open(QIODevice::ReadOnly) ? q.readAll() : QByteArray();
    };
    // Each writer: its window opened, then the write it is asked for.
    const struct {
        const char* nume;
        std::function<std::function<void()>(std::unique_ptr<QDialog>&)> deschide;
    } cazuri[] = {
        {"a correction of the maintenance window",
         [](std::unique_ptr<QDialog>& w) {
             auto* f = new frmMentenanta;
             w.reset(f);
             return [f] { f->cmdRecalculStare->click(); };
         }},
        {"the ISR and the amounts recalculated with it",
         [](std::unique_ptr<QDialog>& w) {
             auto* f = new frmISR;
             w.reset(f);
             return [f] {
                 f->txtValoare->setText("600");
                 f->cmdOK_Click();
             };
         }},
        {"the income thresholds",
         [](std::unique_ptr<QDialog>& w) {
             auto* f = new frmBaremBun;
             w.reset(f);
             return [f] {
                 f->txtPrag1->setText("300");
                 f->txtPrag2->setText("600");
                 f->cmdSave_Click();
             };
         }},
        {"a year of payment months",
         [](std::unique_ptr<QDialog>& w) {
             auto* f = new frmGenerareAn;
             w.reset(f);
             return [f] {
                 f->txtAn->setText("2031");
                 f->cmdGenerare_Click();
             };
         }},
        {"a payment month",
         [](std::unique_ptr<QDialog>& w) {
             auto* f = new frmAddLuna(ModEditare::Adaugare, 0);
             w.reset(f);
             return [f] {
                 f->txtAddLuna[0]->setText("2031");
                 f->cboLuna->alege(0);
                 f->cmdOK_Click();
             };
         }},
        {"a reason of the list",
         [](std::unique_ptr<QDialog>& w) {
             auto* f = new frmAdMotive(ModEditare::Adaugare, 0);
             w.reset(f);
             return [f] {
                 f->txtText[0]->setText("Motiv nou");
                 f->cmdOK_Click();
             };
         }},
    };
    for (const auto& c : cazuri) {
        SCOPED_TRACE(c.nume);
        std::unique_ptr<QDialog> fereastra;
        const std::function<void()> scrie = c.deschide(fereastra);
        const QByteArray inainte = octeti();
        ecran().clear();
        {
            DoarCitire blocat(cale, false);
            if (!blocat.ok())
                GTEST_SKIP() << "the register cannot be made read-only here";
            ecran().answer(Answer::Yes);
            scrie();
            EXPECT_EQ(ecran().messages(), QStringList{mesaj});
            EXPECT_FALSE(ecran().allRepliesUsed()) << "asked";
            EXPECT_EQ(octeti(), inainte);
            EXPECT_FALSE(QFile::exists(cale + "-journal"));
        }
    }
    EXPECT_EQ(cerereDb(1).integer("Stare"), 3);
}

TEST_F(Mentenanta, FereastraTaburiSiControale)
{
    for (const bool ascunse : {true, false}) {
        frmMentenanta f(nullptr, ascunse);
        f.show();
        EXPECT_EQ(f.windowTitle(), "Mentenanta");
        for (QPushButton* b : {f.cmdImport, f.Command1, f.cmdNrCerere})
            EXPECT_EQ(b->isVisible(), !ascunse) << b->objectName().toStdString();
        EXPECT_TRUE(f.opt[0]->isChecked());
        EXPECT_TRUE(f.pic[0]->isVisible());
        EXPECT_FALSE(f.pic[1]->isVisible());
        EXPECT_EQ(f.cboTipIncalzire->parentWidget(), f.pic[0]);

        f.opt[1]->click();
        EXPECT_TRUE(f.opt[1]->isChecked());
        EXPECT_FALSE(f.opt[0]->isChecked());
        EXPECT_FALSE(f.pic[0]->isVisible());
        EXPECT_TRUE(f.pic[1]->isVisible());
        EXPECT_EQ(f.cboTipIncalzire->parentWidget(), f.pic[1]);
        EXPECT_TRUE(f.cboTipIncalzire->isVisible());
        EXPECT_TRUE(f.lblTipIncalzire->isVisible());

        f.opt[0]->click();
        EXPECT_TRUE(f.pic[0]->isVisible());
        EXPECT_FALSE(f.pic[1]->isVisible());
        EXPECT_EQ(f.lblTipIncalzire->parentWidget(), f.pic[0]);
    }
}

TEST_F(Mentenanta, FereastraListeleSiDispozitia)
{
    frmMentenanta f(nullptr, false);
    f.show();
    EXPECT_TRUE(f.dtp->esteGoala());
    ASSERT_EQ(f.cboLuna->count(), 12);
    EXPECT_EQ(f.cboLuna->itemText(0), "Ianuarie");
    EXPECT_EQ(f.cboLuna->itemData(11).toLongLong(), 12);
    ASSERT_EQ(f.cboTipIncalzire->count(), 2);
    EXPECT_EQ(f.cboTipIncalzire->itemText(0), "Lemne");
    EXPECT_EQ(f.cboTipIncalzire->itemData(1).toLongLong(), 2);
    EXPECT_EQ(f.cboTipIncalzire->cod(), 0);

    f.opt[1]->click();
    f.activateWindow();
    EXPECT_FALSE(f.txtNrDispozitie->isEnabled());
    EXPECT_FALSE(f.txtNrDispozitie1->isEnabled());
    f.optDispozitie[1]->click();
    EXPECT_FALSE(f.txtNrDispozitie->isEnabled());
    EXPECT_TRUE(f.txtNrDispozitie1->isEnabled());
    f.optDispozitie[0]->click();
    EXPECT_TRUE(f.txtNrDispozitie->isEnabled());
    EXPECT_FALSE(f.txtNrDispozitie1->isEnabled());

    // The unallocated numbers need a heating type first.
    f.opt[0]->click();
    f.cmdNrCerere->click();
    EXPECT_EQ(ultimulMesaj(), "Selectati tipul de incalzire pentru care doriti sa faceti verificarea!");
}

} // namespace

// ---- two PCs at once ----

namespace {

// The corrections two PCs may start together, by the name the child is given.
struct CorectieDouaPC {
    const char* ce;
    std::optional<int> (*fa)(const m::Copie&);
    const char* facuta; // what the PC that comes second is told
};

const CorectieDouaPC CorectiiDouaPC[] = {
    {"rudenie", [](const m::Copie& c) { return m::RecalculRudenie(BD(), c); },
     "Rudeniile au fost mutate (3 la 2, 4 la 3) intre timp, pe alt calculator. Nu s-a modificat nimic."},
    {"noiembrie", [](const m::Copie& c) { return m::GenereazaCereri1Nov2014(BD(), false, c); },
     "Cererile de modificare cu Data de 1 noiembrie 2014 au fost create intre timp, pe alt calculator. "
     "Nu s-a modificat nimic."},
    {"datastare", [](const m::Copie& c) { return m::RecalculareDataStare(BD(), true, c); },
     "Data Stare a fost modificata intre timp, pe alt calculator. Nu s-a modificat nimic."},
    {"stare", [](const m::Copie& c) { return m::RecalculStare(BD(), c); },
     "Cererile din Stare = 3 au fost trecute in Stare = 5 intre timp, pe alt calculator. Nu s-a modificat nimic."},
    {"acte", [](const m::Copie& c) { return m::RecalculActe(BD(), c); },
     "Adeverintele curente au fost refacute intre timp, pe alt calculator. Nu s-a modificat nimic."},
};

const CorectieDouaPC& Corectie(const QString& ce)
{
    for (const CorectieDouaPC& c : CorectiiDouaPC)
        if (ce == QLatin1String(c.ce))
            return c;
    throw std::logic_error("no such correction");
}

} // namespace

// The other PC: runs the correction it is told in November 2014, agreeing
// to every question, and hands back its messages.
TEST(MentenantaDouaPC, Copil)
{
    const QString bd = CopilDouaPC::Registru();
    if (bd.isEmpty())
        return;
    ScopedUi sui;
    ResetGlobals();
    InitLuni();
    lunaActivaInMemorie().Luna = 11;
    lunaActivaInMemorie().An = 2014;
    CaleAplicatie = setariInMemorie().CaleBD = QFileInfo(bd).absolutePath();
    ScopedBD deschisa(bd);
    sui->answer(Answer::Yes).answer(Answer::Yes);
    CopilDouaPC::Gata();
    Corectie(CopilDouaPC::Ce()).fa({});
    CopilDouaPC::Rezultat(sui->messages().join(u'|'));
}

// Two PCs start the same correction together: the register changes as
// after one run, and the PC that writes second is told it was done.
TEST_F(Mentenanta, DouaPCDeodataSchimbaOdata)
{
    const QString original = registruDeCorectat();

    for (const CorectieDouaPC& c : CorectiiDouaPC) {
        SCOPED_TRACE(c.ce);
        // What one run gives, on a copy.
        const QString una = dir.file(QStringLiteral("una-%1.mdb").arg(c.ce));
        const QString doua = dir.file(QStringLiteral("doua-%1.mdb").arg(c.ce));
        ASSERT_TRUE(QFile::copy(original, una));
        ASSERT_TRUE(QFile::copy(original, doua));
        bd.reset();
        bd = std::make_unique<ScopedBD>(una);
        ecran().clear();
        ecran().answer(Answer::Yes).answer(Answer::Yes);
        ASSERT_GT(c.fa({}).value_or(0), 0);
        const QString sfarsit = ultimulMesaj();
        const QStringList oRulare = stare();

        bd.reset();
        bd = std::make_unique<ScopedBD>(doua);
        QStringList spuse = DouaPCDeodata("MentenantaDouaPC.Copil", doua, QString::fromLatin1(c.ce), dir);
        ASSERT_EQ(spuse.size(), 2);
        const QStringList dupa = stare();
        QStringList diferente; // row by row: two PCs / one run
        for (qsizetype i = 0; i < std::max(dupa.size(), oRulare.size()); ++i)
            if (dupa.value(i) != oRulare.value(i))
                diferente << dupa.value(i) + QStringLiteral("  /  ") + oRulare.value(i);
        EXPECT_EQ(diferente, QStringList());
        // One ends as a single run does, the other was told; each was asked first.
        if (spuse[0].endsWith(QString::fromLatin1(c.facuta)))
            std::swap(spuse[0], spuse[1]);
        EXPECT_TRUE(spuse[0].endsWith(u'|' + sfarsit)) << spuse[0].toStdString();
        EXPECT_TRUE(spuse[1].endsWith(u'|' + QString::fromLatin1(c.facuta))) << spuse[1].toStdString();
        EXPECT_TRUE(spuse[1].contains("Continuati?|")) << spuse[1].toStdString();
    }
}

namespace {

// A clerk who is slow to answer: while the question "... Continuati?" is
// open, another PC runs what `altPC` holds (once). Installed for the life
// of the object over the test's own Ui.
class IntrebareLunga : public ScriptedUi {
public:
    std::function<void()> altPC;
    Answer ask(const QString& text, MsgButtons buttons, MsgIcon icon, const QString& title,
               std::optional<Answer> defaultButton) override
    {
        if (text.endsWith(QLatin1String("Continuati?")) && altPC)
            std::exchange(altPC, nullptr)();
        return ScriptedUi::ask(text, buttons, icon, title, defaultButton);
    }
};

struct CuIntrebareLunga {
    IntrebareLunga* ui = new IntrebareLunga;
    std::unique_ptr<Ui> inainte = setUi(std::unique_ptr<Ui>(ui));
    ~CuIntrebareLunga() { setUi(std::move(inainte)); }
};

} // namespace

// Another PC makes the change while the question is open: the clerk who
// then agrees is told so before the register is copied, and nothing is
// copied or written.
TEST_F(Mentenanta, FacutaPeAltCalculatorInTimpulIntrebariiNuMaiCopiaza)
{
    const QString original = registruDeCorectat();
    for (const CorectieDouaPC& c : CorectiiDouaPC) {
        SCOPED_TRACE(c.ce);
        deschideCopie(original, QStringLiteral("intrebare-%1.mdb").arg(c.ce));
        CuIntrebareLunga lunga;
        for (int i = 0; i < 4; ++i)
            lunga.ui->answer(Answer::Yes);
        QStringList dupaAltPC;
        lunga.ui->altPC = [&] {
            ASSERT_GT(c.fa({}).value_or(0), 0);
            dupaAltPC = stare();
        };
        int copii = 0;
        EXPECT_FALSE(c.fa([&] { ++copii; return true; }));
        EXPECT_EQ(copii, 0);
        EXPECT_EQ(lunga.ui->messages().value(lunga.ui->messages().size() - 1), QString::fromLatin1(c.facuta));
        EXPECT_FALSE(dupaAltPC.isEmpty());
        EXPECT_EQ(stare(), dupaAltPC);
    }
}

// Another PC makes the change while this one copies the register: found
// done under the write lock, the run writes nothing and its copy goes; a
// copy made by an earlier run that wrote stays whatever comes after it.
TEST_F(Mentenanta, CopiaUneiRulariCareNuSchimbaNimicSeSterge)
{
    const QString original = registruDeCorectat();
    for (const CorectieDouaPC& c : CorectiiDouaPC) {
        SCOPED_TRACE(c.ce);
        deschideCopie(original, QStringLiteral("copie-%1.mdb").arg(c.ce));
        bool altPC = true;
        int facute = 0;
        m::CopieOdata copie([&] {
            if (std::exchange(altPC, false)) {
                EXPECT_GT(c.fa({}).value_or(0), 0); // the other PC, while this one copies
            }
            return dir.write(QStringLiteral("copia-%1-%2").arg(c.ce).arg(++facute), "copie");
        });
        const auto ruleaza = [&](const m::Copie& k) { return c.fa(k).has_value(); };
        ecran().clear();
        for (int i = 0; i < 4; ++i)
            ecran().answer(Answer::Yes);
        EXPECT_FALSE(copie.Ruleaza(ruleaza));
        EXPECT_EQ(ultimulMesaj(), QString::fromLatin1(c.facuta));
        EXPECT_EQ(facute, 1);
        EXPECT_TRUE(copie.cale().isEmpty());
        EXPECT_FALSE(QFile::exists(dir.file(QStringLiteral("copia-%1-1").arg(c.ce))));

        // The next run copies again; its copy stays after it wrote, and
        // after a later run that changed nothing.
        deschideCopie(original, QStringLiteral("copie-%1-2.mdb").arg(c.ce));
        ecran().clear();
        ecran().answer(Answer::Yes).answer(Answer::Yes);
        EXPECT_TRUE(copie.Ruleaza(ruleaza));
        const QString pastrata = dir.file(QStringLiteral("copia-%1-2").arg(c.ce));
        EXPECT_EQ(copie.cale(), pastrata);
        deschideCopie(original, QStringLiteral("copie-%1-3.mdb").arg(c.ce));
        ecran().clear();
        if (std::string(c.ce) == "noiembrie")
            ecran().answer(Answer::Yes);
        ecran().answer(Answer::No);
        EXPECT_FALSE(copie.Ruleaza(ruleaza));
        EXPECT_EQ(copie.cale(), pastrata);
        EXPECT_TRUE(QFile::exists(pastrata));
        EXPECT_EQ(facute, 2);
    }
}
