#include "application/datecalculbd.h"
#include "application/frmaddcerere.h"
#include "bazareferinta.h"
#include "gendata/registru.h"
#include "household/workingset.h"
#include "reference/frmisr.h"
#include "reference/recalculare.h"
#include "platform/db/asteptarebaza.h"
#include "support/altpclamijloc.h"

#include <QLineEdit>
#include <QPushButton>

using namespace kestrova;
using namespace kestrova::test;

namespace {

const QDate Iun2013(2013, 6, 30);
const QDate Iul2013(2013, 7, 1);
const QDate Mar2015(2015, 3, 1);

struct Copil {
    bool d20 = false;
    bool d50 = false;
    QDate majorat = QDate(2030, 1, 1);  // Data18Ani
    int repetent = 0;
    int rudenie = 3;
};

// What is stored with one application. The income per member is stored as
// VenitPeMembru with no number of members unless `total` is given.
struct Fapte {
    int stare = 2;
    int tip = 1;
    QDate dataStare = Mar2015;
    QDate dataCerere = Mar2015;
    std::optional<const char*> venit = "100";
    std::optional<const char*> total;  // VenitTotal, with nrMembrii
    int nrMembrii = 0;
    int copii = 2;                     // children under 18, without flags
    std::vector<Copil> altiCopii;
    const char* bife = "0000000000";
    std::vector<std::pair<int, const char*>> bunuri;  // BifeText: NrBifa, quantity
    std::optional<const char*> cuantum = "999";
};

struct Recalculare : BazaReferinta {
    qint64 urmatorul = 1;
    qint64 membru = 1;

    qint64 cerere(const Fapte& f)
    {
        const qint64 id = urmatorul++;
        BD().exec("INSERT INTO Cereri (CerereID, Stare, TipCerere, DataCerere, DataStare, VenitTotal, VenitPeMembru,"
                  " NrMembrii, NrCopii, Bife, Cuantum) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 7, ?, ?)",
                  {id, f.stare, f.tip, f.dataCerere, f.dataStare, f.total ? Param(C(*f.total)) : Param(),
                   f.venit ? Param(C(*f.venit)) : Param(), f.total ? Param(f.nrMembrii) : Param(), f.bife,
                   f.cuantum ? Param(C(*f.cuantum)) : Param()});
        const auto adauga = [&](int rudenie, const QDate& majorat, int repetent, bool d20, bool d50) {
            const qint64 m = membru++;
            BD().exec("INSERT INTO Membrii (MembruID, Nume) VALUES (?, 'X')", {m});
            BD().exec("INSERT INTO CereriMembrii (CerereID, MembruID, RudenieID, Data18Ani, Repetent, Diminuare20,"
                      " Diminuare50) VALUES (?, ?, ?, ?, ?, ?, ?)",
                      {id, m, rudenie, majorat, repetent, d20 ? 1 : 0, d50 ? 1 : 0});
        };
        // The holder's flags reduce nothing: only children's do.
        adauga(1, QDate(), 0, true, true);
        for (int i = 0; i < f.copii; ++i)
            adauga(3, QDate(2030, 1, 1), 0, false, false);
        for (const Copil& c : f.altiCopii)
            adauga(c.rudenie, c.majorat, c.repetent, c.d20, c.d50);
        for (const auto& [nr, cantitate] : f.bunuri)
            BD().exec("INSERT INTO BifeText (CerereID, NrBifa, Valoare) VALUES (?, ?, ?)", {id, nr, C(cantitate)});
        return id;
    }
    static Currency cuantum(qint64 id)
    {
        return BD().one("SELECT Cuantum FROM Cereri WHERE CerereID = ?", {id}).currency("Cuantum");
    }
    static std::vector<Currency> toate()
    {
        std::vector<Currency> v;
        for (const Row& r : BD().query("SELECT Cuantum FROM Cereri ORDER BY CerereID"))
            v.push_back(r.currency("Cuantum"));
        return v;
    }
    // The window's confirmation with the two boxes.
    void confirma(const QString& valoare, const QString& zecimale)
    {
        frmISR f;
        f.txtValoare->setText(valoare);
        f.txtZecimale->setText(zecimale);
        f.cmdOK->click();
    }
};

struct CazCerere {
    const char* descriere;
    Fapte fapte;
    const char* asteptat;  // at ISR 525.5, active month March 2015
};

Fapte fapte(int tip, const QDate& dataStare, std::optional<const char*> venit, int copii, std::vector<Copil> alti = {})
{
    Fapte f;
    f.tip = tip;
    f.dataStare = dataStare;
    f.venit = venit;
    f.copii = copii;
    f.altiCopii = std::move(alti);
    return f;
}

} // namespace

TEST_F(Recalculare, AmountsByClassScaleRoundingAndReductions)
{
    const std::vector<CazCerere> cazuri = {
        // Before 01.07.2013 the classes end at 200 and 370 (the 2012 scale: 0.12 and 0.1 for two children).
        {"200 old", fapte(1, Iun2013, "200", 2), "64"},        // 0.12 * 525.5 = 63.06
        {"200.01 old", fapte(1, Iun2013, "200.01", 2), "53"},  // 0.1 * 525.5 = 52.55
        {"370 old", fapte(1, Iun2013, "370", 2), "53"},
        {"370.01 old", fapte(1, Iun2013, "370.01", 2), "0"},
        // From 01.07.2013 the thresholds 210.2 and 557.03 (the 2013 scale: 0.16 and 0.132).
        {"200 new", fapte(1, Iul2013, "200", 2), "85"},        // 84.08
        {"370 new", fapte(1, Iul2013, "370", 2), "70"},        // 69.366
        {"threshold 1", fapte(1, Mar2015, "210.2", 2), "173"},  // 0.328: 172.364
        {"threshold 2", fapte(1, Mar2015, "557.03", 2), "158"}, // 0.3: 157.65
        {"above threshold 2", fapte(1, Mar2015, "557.04", 2), "0"},
        {"five children", fapte(2, Mar2015, "100", 5), "450"},  // NrPers 4: 0.856 * 525.5 = 449.828
        // The worked example: 173, less 17.2364 (rounded 17), less 60.3274 (rounded 60).
        {"one child 20%", fapte(1, Mar2015, "100", 1, {{true, false}}), "156"},
        {"one child both", fapte(1, Mar2015, "100", 1, {{true, true}}), "113"},
        {"two children 20%", fapte(1, Mar2015, "100", 0, {{true, false}, {true, false}}), "139"},  // 34.4728 -> 34
    };
    std::vector<qint64> ids;
    for (const CazCerere& c : cazuri)
        ids.push_back(cerere(c.fapte));
    // States with a current right other than 2, and states without one.
    Fapte f6 = fapte(1, Mar2015, "100", 2);
    f6.stare = 6;
    Fapte f8 = f6;
    f8.stare = 8;
    const qint64 s6 = cerere(f6);
    const qint64 s8 = cerere(f8);
    std::vector<qint64> neatinse;
    for (int stare : {0, 1, 3, 4, 5, 9}) {
        Fapte f = fapte(1, Mar2015, "100", 2);
        f.stare = stare;
        neatinse.push_back(cerere(f));
    }

    const RezultatRecalculare r = SchimbaIsr(BD(), "525.5");
    ASSERT_EQ(r.stare, RezultatRecalculare::Stare::Recalculat) << ecran().messages().join(" | ").toStdString();
    EXPECT_EQ(r.NrCereri, static_cast<int>(cazuri.size()) + 2);
    EXPECT_EQ(r.NrZero, 2);
    EXPECT_EQ(r.NrModificate, r.NrCereri);
    for (std::size_t i = 0; i < cazuri.size(); ++i)
        EXPECT_EQ(cuantum(ids[i]), C(cazuri[i].asteptat)) << cazuri[i].descriere;
    EXPECT_EQ(cuantum(s6), C("173"));
    EXPECT_EQ(cuantum(s8), C("173"));
    for (qint64 id : neatinse)
        EXPECT_EQ(cuantum(id), C("999")) << id;
}

// The facts the editor weighs beside the scale: the whole household, not
// the stored counts. Each application gets the editor's amount, 0 included,
// and none stops the others.
TEST_F(Recalculare, EveryApplicationGetsTheEditorsAmountFromItsHousehold)
{
    const auto cu = [](Fapte f, auto schimba) {
        schimba(f);
        return f;
    };
    const Fapte baza = fapte(1, Mar2015, "100", 2);  // 0.328 * 525.5 -> 173
    const std::vector<CazCerere> cazuri = {
        {"plain", baza, "173"},
        {"exclusion item ticked", cu(baza, [](Fapte& f) { f.bife = "0000010000"; }), "0"},
        {"goods over the limit", cu(baza, [](Fapte& f) { f.bunuri = {{9, "4"}}; }), "0"},  // 4 ha * 750 EUR
        {"goods within the limit", cu(baza, [](Fapte& f) { f.bunuri = {{9, "3"}}; }), "173"},
        {"a child came of age", cu(baza, [](Fapte& f) { f.altiCopii = {{false, false, QDate(2015, 2, 28)}}; }), "173"},
        {"turns 18 in the active month", cu(baza, [](Fapte& f) { f.altiCopii = {{false, false, Mar2015}}; }), "259"},
        {"repeating child", cu(baza, [](Fapte& f) { f.altiCopii = {{false, false, QDate(2030, 1, 1), 1}}; }), "173"},
        {"grandchild counts", cu(baza, [](Fapte& f) { f.altiCopii = {{false, false, QDate(2030, 1, 1), 0, 8}}; }), "259"},
        {"no children", fapte(1, Mar2015, "100", 0), "0"},
        {"only children of age", cu(fapte(1, Mar2015, "100", 0),
                                     [](Fapte& f) { f.altiCopii = {{false, false, QDate(2014, 1, 1)}}; }), "0"},
        {"no family type", cu(baza, [](Fapte& f) { f.tip = 0; }), "0"},
        {"no state date", cu(baza, [](Fapte& f) { f.dataStare = QDate(); }), "0"},
        {"state date before the scales", cu(baza, [](Fapte& f) { f.dataStare = QDate(2011, 12, 31); }), "0"},
        // The scale and the class by the state date, whatever the application's date.
        {"filed 2013, state 2015", cu(baza, [](Fapte& f) { f.dataCerere = QDate(2013, 5, 1); }), "173"},
        {"filed 2015, state 2013", cu(baza, [](Fapte& f) { f.dataStare = Iul2013; }), "85"},
        // No stored income per member is 0, the lowest class.
        {"no income stored", cu(baza, [](Fapte& f) { f.venit = std::nullopt; }), "173"},
        // The editor divides the stored total by the stored number of members.
        {"total over members", cu(baza, [](Fapte& f) {
             f.venit = "100";
             f.total = "2400";
             f.nrMembrii = 4;  // 600: above threshold 2
         }), "0"},
        {"total over no members", cu(baza, [](Fapte& f) {
             f.total = "2400";
             f.nrMembrii = 0;  // the stored 100 stays
         }), "173"},
        {"no amount stored", cu(baza, [](Fapte& f) { f.cuantum = std::nullopt; }), "173"},
    };
    std::vector<qint64> ids;
    for (const CazCerere& c : cazuri)
        ids.push_back(cerere(c.fapte));
    // The applications' marks: a changed amount draws its application a new
    // one (a list shown on another PC asks before its print), an unchanged
    // one none.
    const auto marci = [] {
        QStringList m;
        for (const Row& r : BD().query("SELECT IFNULL(Versiune, 0) FROM Cereri ORDER BY CerereID"))
            m << r.value(0).toString();
        return m;
    };
    const QStringList inainte = marci();

    confirma("525", "5");
    EXPECT_EQ(isr(), "525.5");
    for (std::size_t i = 0; i < cazuri.size(); ++i)
        EXPECT_EQ(cuantum(ids[i]), C(cazuri[i].asteptat)) << cazuri[i].descriere;
    for (std::size_t i = 0; i < cazuri.size(); ++i)
        EXPECT_FALSE(BD().scalar("SELECT Cuantum FROM Cereri WHERE CerereID = ?", {ids[i]}).isNull()) << i;

    int zero = 0;
    for (const CazCerere& c : cazuri)
        zero += QString(c.asteptat) == "0";
    // Every stored amount was 999 or none: all changed.
    EXPECT_EQ(ecran().messages(),
              QStringList{QString("A fost recalculat cuantumul pentru %1 cereri.\nCereri cu cuantum 0: %2.\n"
                                  "Cereri al caror cuantum s-a modificat: %1.\nISR folosit: 525,5 lei.")
                              .arg(cazuri.size())
                              .arg(zero)});

    const QStringList dupa = marci();
    ASSERT_EQ(dupa.size(), inainte.size());
    for (qsizetype i = 0; i < dupa.size(); ++i)
        EXPECT_NE(dupa[i], inainte[i]) << cazuri[std::size_t(i)].descriere;

    // The same ISR again: nothing changes, no mark is drawn.
    ecran().clear();
    const RezultatRecalculare r = SchimbaIsr(BD(), "525.5");
    EXPECT_EQ(r.NrModificate, 0);
    EXPECT_EQ(r.NrZero, zero);
    EXPECT_EQ(marci(), dupa);
}

TEST_F(Recalculare, IsrOf500KeepsFractionsAndHalfReductionsGoToEven)
{
    // 0.123 for three children; one-child rows of the 1.06 class at 0.105 and 0.115.
    BD().exec("UPDATE Barem SET Barem = 0.123 WHERE DataInceput = '2014-11-01' AND Tip = 1 AND Suma = 0.4 AND NrPers = 3");
    BD().exec("UPDATE Barem SET Barem = 0.105 WHERE DataInceput = '2014-11-01' AND Tip = 2 AND Suma = 1.06 AND NrPers = 1");
    BD().exec("UPDATE Barem SET Barem = 0.115 WHERE DataInceput = '2014-11-01' AND Tip = 1 AND Suma = 1.06 AND NrPers = 1");
    const qint64 fractie = cerere(fapte(1, Mar2015, "100", 3));
    const qint64 r105 = cerere(fapte(2, Mar2015, "300", 1, {{true, false}}));  // 0.408 * 500 = 204, less 10.5 -> 10
    const qint64 r115 = cerere(fapte(1, Mar2015, "300", 1, {{true, false}}));  // 0.3 * 500 = 150, less 11.5 -> 12

    ASSERT_EQ(SchimbaIsr(BD(), "500").stare, RezultatRecalculare::Stare::Recalculat);
    EXPECT_EQ(cuantum(fractie), C("61.5"));
    EXPECT_EQ(cuantum(r105), C("194"));
    EXPECT_EQ(cuantum(r115), C("138"));

    ASSERT_EQ(SchimbaIsr(BD(), "500.5").stare, RezultatRecalculare::Stare::Recalculat);
    EXPECT_EQ(cuantum(fractie), C("62"));  // 61.5615 rounded up
}

TEST_F(Recalculare, CancelAndFailedWriteLeaveIsrAndAmountsAsBefore)
{
    cerere(fapte(1, Mar2015, "100", 2));
    cerere(fapte(1, Mar2015, "100", 0));
    cerere(fapte(1, Mar2015, "100", 2));
    const auto inainte = toate();

    // Cancel in the progress window.
    ecran().cancelProgressAt(1);
    confirma("600", "0");
    EXPECT_EQ(isr(), "525.5");
    EXPECT_EQ(toate(), inainte);
    ASSERT_FALSE(ecran().shown().isEmpty());
    EXPECT_EQ(ecran().shown()[0].kind, ScriptedUi::Kind::Progress);
    EXPECT_EQ(ecran().shown()[0].maximum, 3);
    EXPECT_EQ(ecran().messages(), QStringList{"Nu s-a modificat nici un cuantum."});

    // A write that fails half-way.
    ecran().clear();
    BD().exec("CREATE TRIGGER refuza BEFORE UPDATE OF Cuantum ON Cereri WHEN NEW.CerereID = 3"
              " BEGIN SELECT RAISE(ABORT, 'refuzat'); END");
    confirma("600", "0");
    EXPECT_EQ(isr(), "525.5");
    EXPECT_EQ(toate(), inainte);
    EXPECT_TRUE(ecran().messages().first().contains("a ramas cum era")) << ecran().messages().first().toStdString();
    EXPECT_EQ(ecran().messages().last(), "Nu s-a modificat nici un cuantum.");

    // Once the trigger is gone the same confirmation recalculates everything.
    BD().exec("DROP TRIGGER refuza");
    ecran().clear();
    confirma("600", "0");
    EXPECT_EQ(isr(), "600");
    EXPECT_EQ(toate(), (std::vector<Currency>{C("197"), C("0"), C("197")}));  // 0.328 * 600 = 196.8
    EXPECT_EQ(ecran().messages(), QStringList{"A fost recalculat cuantumul pentru 3 cereri.\nCereri cu cuantum 0: 1.\n"
                                              "Cereri al caror cuantum s-a modificat: 3.\nISR folosit: 600 lei."});
}

TEST_F(Recalculare, ThresholdsThatCannotBeReadStopBeforeAnythingIsWritten)
{
    cerere(fapte(1, Mar2015, "100", 2));
    const struct {
        const char* text;
        const char* mesaj;
    } cazuri[] = {
        {"", "Nu sunt definite praguri venit!"},
        {"210.2", "Format praguri gresit!"},
        {"abc|557", "Format praguri gresit!\nPragurile trebuie sa fie numere."},
    };
    for (const auto& c : cazuri) {
        ecran().clear();
        BD().exec("UPDATE DateGen SET Continut = ? WHERE Denumire = 'PRAGURI_VENIT'", {c.text});
        confirma("600", "0");
        EXPECT_EQ(ecran().messages(), (QStringList{c.mesaj, "Nu s-a modificat nici un cuantum."})) << c.text;
        EXPECT_EQ(isr(), "525.5");
        EXPECT_EQ(cuantum(1), C("999"));
    }
}

TEST_F(Recalculare, IsrWindowLoadsAndComposesTheStoredText)
{
    const struct {
        const char* stocat;
        const char* valoare;
        const char* zecimale;
    } incarcari[] = {
        {"525.5", "525", "5"},
        {"525", "525", "000"},
        {"5.2.5", "5", "000"},
    };
    for (const auto& c : incarcari) {
        BD().exec("UPDATE DateGen SET Continut = ? WHERE Denumire = 'ISR'", {c.stocat});
        frmISR f;
        EXPECT_EQ(f.txtValoare->text(), c.valoare) << c.stocat;
        EXPECT_EQ(f.txtZecimale->text(), c.zecimale) << c.stocat;
    }
    BD().exec("DELETE FROM DateGen WHERE Denumire = 'ISR'");
    {
        frmISR f;
        EXPECT_EQ(f.txtValoare->text(), "0");
        EXPECT_EQ(f.txtZecimale->text(), "000");
    }

    const struct {
        const char* valoare;
        const char* zecimale;
        const char* text;  // nullptr: refused
        const char* mesaj = nullptr; // the ISR a refusal names
    } compuneri[] = {
        {"0525", "000", "525"}, {"525", "5", "525.5"}, {"525", "050", "525.050"}, {"525", "", "525"},
        {"1", "000", "1"},      {"0", "999", nullptr, "0,999"}, {"", "", nullptr, "0"},
        // Typed whole in the lei box: shown in the two boxes, named as one number.
        {".5", "000", nullptr, "0,5"}, {"0,5", "000", nullptr, "0,5"},
    };
    for (const auto& c : compuneri) {
        ecran().clear();
        confirma(c.valoare, c.zecimale);
        if (c.text) {
            // A missing row is added as the seed adds it.
            EXPECT_EQ(isr(), c.text) << c.valoare << "," << c.zecimale;
            // The message names the ISR used, with a decimal comma.
            EXPECT_EQ(ecran().messages(), QStringList{"A fost recalculat cuantumul pentru 0 cereri.\n"
                                                      "Cereri cu cuantum 0: 0.\n"
                                                      "Cereri al caror cuantum s-a modificat: 0.\nISR folosit: "
                                                      + QString::fromLatin1(c.text).replace('.', ',') + " lei."});
        } else {
            // The box and why: the ISR the two boxes hold is under a leu.
            EXPECT_EQ(ecran().messages(), QStringList{"ISR invalid.\nCampul \"Valoare\": ISR-ul " + QString::fromLatin1(c.mesaj)
                                                      + " este mai mic de 1 leu."});
            EXPECT_EQ(ecran().shown()[0].icon, MsgIcon::Warning);
        }
    }
    EXPECT_EQ(BD().scalar("SELECT COUNT(*) FROM DateGen WHERE Denumire = 'ISR'").toInt(), 1);

    // A letter or a comma pasted into a box shows, and OK names it: nothing
    // is stored or recalculated from a number not typed.
    const QString stocat = isr();
    frmISR f;
    const struct {
        QLineEdit* camp;
        const char* text;
        const char* mesaj;
    } lipite[] = {{f.txtValoare, "12a", "Campul \"Valoare\": \"12a\" nu este un numar. Campul primeste doar un numar, cu virgula pentru zecimale."},
                  {f.txtValoare, "99999", "Campul \"Valoare\": \"99999\" nu poate fi pastrat. Campul primeste cel mult 4 cifre."},
                  {f.txtZecimale, "1,5", "Campul \"Valoare, zecimalele\": \"1,5\" nu este corect. Campul primeste doar cifre."}};
    for (const auto& l : lipite) {
        f.txtValoare->setText("525");
        f.txtZecimale->setText("5");
        l.camp->clear();
        l.camp->insert(l.text);
        EXPECT_EQ(l.camp->text(), l.text);
        ecran().clear();
        f.cmdOK_Click();
        EXPECT_EQ(ecran().messages(), QStringList{l.mesaj});
        EXPECT_EQ(isr(), stocat);
    }
}

// A generated register of 2,000 families made in `dir`, the program's
// folder, as of 10 December 2024.
static QString RegistruGenerat(const TempFolder& dir)
{
    InitLuni();
    CaleAplicatie = dir.path();
    setariInMemorie().CaleBD = dir.path();
    gendata::Optiuni o;
    o.familii = 2000;
    o.azi = QDate(2024, 12, 10);
    return gendata::CreeazaRegistru(dir.path(), o);
}

// On a generated register every current application, once recalculated,
// stores what the application editor computes when it opens the application
// and confirms it: the editor's own load and calculation, one window per
// application.
TEST(RecalculareRegistru, EveryCurrentAmountEqualsTheEditorsOnAGeneratedRegister)
{
    ResetGlobals();
    TempFolder dir;
    ScopedUi sui;
    ScopedBD bd(RegistruGenerat(dir));
    lunaActivaInMemorie().Luna = 12;
    lunaActivaInMemorie().An = 2024;
    // Facts the generator leaves out: reduced children, an application
    // without a state date, numbers of members that disagree with the
    // stored income per member.
    BD().exec("UPDATE CereriMembrii SET Diminuare20 = 1 WHERE RudenieID = 3 AND MembruID % 13 = 0");
    BD().exec("UPDATE CereriMembrii SET Diminuare50 = 1 WHERE RudenieID = 3 AND MembruID % 17 = 0");
    BD().exec("UPDATE CereriMembrii SET Repetent = 1 WHERE RudenieID = 3 AND MembruID % 19 = 0");
    BD().exec("UPDATE Cereri SET DataStare = NULL WHERE CerereID % 97 = 0");
    BD().exec("UPDATE Cereri SET NrMembrii = NrMembrii + 1 WHERE CerereID % 11 = 0");
    BD().exec("UPDATE Cereri SET VenitPeMembru = NULL, NrMembrii = NULL WHERE CerereID % 23 = 0");

    const RezultatRecalculare r = SchimbaIsr(BD(), "612.75");
    ASSERT_EQ(r.stare, RezultatRecalculare::Stare::Recalculat) << (*sui).messages().join(" | ").toStdString();
    const Rows curente = BD().query("SELECT CerereID, Cuantum FROM Cereri WHERE Stare IN (2, 6, 7, 8) ORDER BY CerereID");
    ASSERT_EQ(r.NrCereri, curente.size());
    EXPECT_GT(r.NrCereri, 1000);
    // The register holds applications the editor gives 0 (goods, exclusion
    // items, children of age, incomes above the thresholds) and others.
    EXPECT_GT(r.NrZero, 50);
    EXPECT_LT(r.NrZero, r.NrCereri / 2);
    EXPECT_GT(r.NrModificate, r.NrCereri / 2);

    int diferite = 0;
    for (const Row& rand : curente) {
        const qint64 id = rand.integer("CerereID");
        frmAddCerere editor(ModEditare::Modificare, id);
        editor.Form_Load();
        const CampuriCerere c = editor.Campuri();
        // As the editor's OK computes the amount it stores.
        const Currency asteptat =
            CalculCuantum(SetLucru(), c.txtCerere[13], c.codCerere[3].value_or(0), c.dtpData[1]).Cuantum;
        if (rand.currency("Cuantum") != asteptat && ++diferite <= 10)
            ADD_FAILURE() << "CerereID " << id << ": stored " << rand.currency("Cuantum").toPlainString().toStdString()
                          << ", editor " << asteptat.toPlainString().toStdString();
    }
    EXPECT_EQ(diferite, 0);
    ResetGlobals();
}

// The recalculation of a large register writes more than the connection
// keeps in memory, so it waits for another PC's read in its middle, not
// only at its commit (a small page cache stands in for 50,000 families).
// "Renunt" at that wait, at its first coming or when it comes back after
// another PC's write let it go, ends the run at once with nothing written
// and says so; let go, the run writes every amount.
TEST(RecalculareRegistru, RenuntEndsTheRunWhereverItWaitsForAnotherPc)
{
    ResetGlobals();
    TempFolder dir;
    ScopedUi sui;
    ScopedBD bd(RegistruGenerat(dir));
    lunaActivaInMemorie().Luna = 12;
    lunaActivaInMemorie().An = 2024;
    const auto sume = [](Database& db) {
        return db.scalar("SELECT group_concat(Cuantum, ',') FROM (SELECT Cuantum FROM Cereri ORDER BY CerereID)")
            .toString();
    };
    using Sfarsit = test::AltPCLaMijloc::Sfarsit;
    const char* isr[] = {"612.75", "613.5", "614.25"};
    int rulari = 0;
    for (const Sfarsit sf : {Sfarsit::Renunta, Sfarsit::RenuntaLaADouaVenire, Sfarsit::Lasa}) {
        SCOPED_TRACE(int(sf));
        const QString inainte = sume(BD());
        BD().query("PRAGMA cache_size = 20");
        const QString text = QString::fromLatin1(isr[rulari++]);
        {
            test::AltPCLaMijloc altPC(BD(), sf, QStringLiteral("Cereri"));
            if (sf == Sfarsit::Lasa) {
                const RezultatRecalculare r = SchimbaIsr(BD(), text);
                EXPECT_EQ(r.stare, RezultatRecalculare::Stare::Recalculat);
                EXPECT_GT(r.NrModificate, 100);
            } else {
                try {
                    SchimbaIsr(BD(), text);
                    ADD_FAILURE() << "written past Renunt";
                } catch (const DbError& e) {
                    EXPECT_EQ(e.kind(), DbError::Kind::Busy);
                    EXPECT_EQ(e.description(), TextAsteptareOprita(BD().file()));
                }
                EXPECT_FALSE(BD().inTransaction());
                EXPECT_EQ(sume(altPC.alt()), inainte);
            }
            EXPECT_EQ(altPC.ferestre(), sf == Sfarsit::RenuntaLaADouaVenire ? 2 : 1);
        }
        EXPECT_EQ(sume(BD()) == inainte, sf != Sfarsit::Lasa);
        BD().query("PRAGMA cache_size = -2000");
    }
    ResetGlobals();
}
