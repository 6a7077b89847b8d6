#include "application/datecalculbd.h"
#include "bazareferinta.h"
#include "reference/frmisr.h"
#include "reference/recalculare.h"

#include <QLineEdit>
#include <QPushButton>

using namespace kestrova;
using namespace kestrova::test;

namespace {

struct Copil {
    bool d20 = false;
    bool d50 = false;
};

struct CazCerere {
    const char* descriere;
    int tip;
    QDate data;
    std::optional<const char*> venit;
    int nrCopii;
    std::vector<Copil> copii;  // flagged children
    const char* asteptat;      // at ISR 525.5
};

struct Recalculare : BazaReferinta {
    qint64 urmatorul = 1;

    qint64 cerere(int stare, int tip, const QDate& data, std::optional<const char*> venit, int nrCopii,
                  const std::vector<Copil>& copii = {}, const char* cuantum = "999")
    {
        const qint64 id = urmatorul++;
        BD().exec("INSERT INTO Cereri (CerereID, Stare, TipCerere, DataCerere, VenitPeMembru, NrCopii, Cuantum)"
                  " VALUES (?, ?, ?, ?, ?, ?, ?)",
                  {id, stare, tip, data, venit ? Param(C(*venit)) : Param(), nrCopii, C(cuantum)});
        // Parents and an unflagged child, which reduce nothing.
        BD().exec("INSERT INTO CereriMembrii (CerereID, MembruID, RudenieID, Diminuare20, Diminuare50) VALUES (?, ?, 1, 1, 1)",
                  {id, id * 100});
        BD().exec("INSERT INTO CereriMembrii (CerereID, MembruID, RudenieID) VALUES (?, ?, 3)", {id, id * 100 + 1});
        int n = 2;
        for (const Copil& c : copii)
            BD().exec("INSERT INTO CereriMembrii (CerereID, MembruID, RudenieID, Diminuare20, Diminuare50)"
                      " VALUES (?, ?, ?, ?, ?)",
                      {id, id * 100 + n++, n % 2 ? 3 : 8, c.d20 ? 1 : 0, c.d50 ? 1 : 0});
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
    // The run as frmISR makes it: the new ISR and the amounts in one transaction.
    RezultatRecalculare ruleaza(const QString& textIsr)
    {
        Tranzactie t(BD());
        BD().exec("UPDATE DateGen SET Continut = ? WHERE Denumire = 'ISR'", {textIsr});
        DateCalculRulare date(BD());
        date.setIsr(textIsr);
        const RezultatRecalculare r = RecalculeazaCuantumuri(BD(), date);
        if (r.stare == RezultatRecalculare::Stare::Recalculat)
            t.commit();
        return r;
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

const QDate Iun2013(2013, 6, 30);
const QDate Iul2013(2013, 7, 1);
const QDate Mar2015(2015, 3, 1);

} // namespace

TEST_F(Recalculare, AmountsByClassScaleRoundingAndReductions)
{
    const std::vector<CazCerere> cazuri = {
        // Before 01.07.2013 the classes end at 200 and 370 (the 2012 scale: 0.12 and 0.1 for two children).
        {"200 old", 1, Iun2013, "200", 2, {}, "64"},        // 0.12 * 525.5 = 63.06
        {"200.01 old", 1, Iun2013, "200.01", 2, {}, "53"},  // 0.1 * 525.5 = 52.55
        {"370 old", 1, Iun2013, "370", 2, {}, "53"},
        {"370.01 old", 1, Iun2013, "370.01", 2, {}, "0"},
        // From 01.07.2013 the thresholds 210.2 and 557.03 (the 2013 scale: 0.16 and 0.132).
        {"200 new", 1, Iul2013, "200", 2, {}, "85"},        // 84.08
        {"200.01 new", 1, Iul2013, "200.01", 2, {}, "85"},
        {"370 new", 1, Iul2013, "370", 2, {}, "70"},        // 69.366
        {"370.01 new", 1, Iul2013, "370.01", 2, {}, "70"},
        {"threshold 1", 1, Mar2015, "210.2", 2, {}, "173"},  // 0.328: 172.364
        {"threshold 2", 1, Mar2015, "557.03", 2, {}, "158"}, // 0.3: 157.65
        {"above threshold 2", 1, Mar2015, "557.04", 2, {}, "0"},
        {"null income", 1, Mar2015, std::nullopt, 2, {}, "0"},
        {"five children", 2, Mar2015, "100", 5, {}, "450"},  // NrPers 4: 0.856 * 525.5 = 449.828
        // The worked example: 173, less 17.2364 (rounded 17), less 60.3274 (rounded 60).
        {"one child 20%", 1, Mar2015, "100", 2, {{true, false}}, "156"},
        {"one child both", 1, Mar2015, "100", 2, {{true, true}}, "113"},
        {"two children 20%", 1, Mar2015, "100", 2, {{true, false}, {true, false}}, "139"},  // 34.4728 -> 34
    };
    std::vector<qint64> ids;
    for (const CazCerere& c : cazuri)
        ids.push_back(cerere(2, c.tip, c.data, c.venit, c.nrCopii, c.copii));
    // States with a current right other than 2, and states without one.
    const qint64 s6 = cerere(6, 1, Mar2015, "100", 2);
    const qint64 s8 = cerere(8, 1, Mar2015, "100", 2);
    std::vector<qint64> neatinse;
    for (int stare : {0, 1, 3, 4, 5, 9})
        neatinse.push_back(cerere(stare, 1, Mar2015, "100", 0));

    const RezultatRecalculare r = ruleaza("525.5");
    ASSERT_EQ(r.stare, RezultatRecalculare::Stare::Recalculat) << ecran().messages().join(" | ").toStdString();
    EXPECT_EQ(r.NrCereri, static_cast<int>(cazuri.size()) + 2);
    for (std::size_t i = 0; i < cazuri.size(); ++i)
        EXPECT_EQ(cuantum(ids[i]), C(cazuri[i].asteptat)) << cazuri[i].descriere;
    EXPECT_EQ(cuantum(s6), C("173"));
    EXPECT_EQ(cuantum(s8), C("173"));
    for (qint64 id : neatinse)
        EXPECT_EQ(cuantum(id), C("999")) << id;
}

TEST_F(Recalculare, IsrOf500KeepsFractionsAndHalfReductionsGoToEven)
{
    // 0.123 for three children; one-child rows of the 1.06 class at 0.105 and 0.115.
    BD().exec("UPDATE Barem SET Barem = 0.123 WHERE DataInceput = '2014-11-01' AND Tip = 1 AND Suma = 0.4 AND NrPers = 3");
    BD().exec("UPDATE Barem SET Barem = 0.105 WHERE DataInceput = '2014-11-01' AND Tip = 2 AND Suma = 1.06 AND NrPers = 1");
    BD().exec("UPDATE Barem SET Barem = 0.115 WHERE DataInceput = '2014-11-01' AND Tip = 1 AND Suma = 1.06 AND NrPers = 1");
    const qint64 fractie = cerere(2, 1, Mar2015, "100", 3);
    const qint64 r105 = cerere(2, 2, Mar2015, "300", 2, {{true, false}});  // 0.408 * 500 = 204, less 10.5 -> 10
    const qint64 r115 = cerere(2, 1, Mar2015, "300", 2, {{true, false}});  // 0.3 * 500 = 150, less 11.5 -> 12

    ASSERT_EQ(ruleaza("500").stare, RezultatRecalculare::Stare::Recalculat);
    EXPECT_EQ(cuantum(fractie), C("61.5"));
    EXPECT_EQ(cuantum(r105), C("194"));
    EXPECT_EQ(cuantum(r115), C("138"));

    ASSERT_EQ(ruleaza("500.5").stare, RezultatRecalculare::Stare::Recalculat);
    EXPECT_EQ(cuantum(fractie), C("62"));  // 61.5615 rounded up
}

TEST_F(Recalculare, OnlyApplicationsDatedFromTheGivenDay)
{
    const qint64 vechi = cerere(2, 1, QDate(2015, 2, 28), "100", 2);
    const qint64 nou = cerere(2, 1, Mar2015, "100", 2);
    DateCalculRulare date(BD());
    const RezultatRecalculare r = RecalculeazaCuantumuri(BD(), date, Mar2015);
    ASSERT_EQ(r.stare, RezultatRecalculare::Stare::Recalculat);
    EXPECT_EQ(r.NrCereri, 1);
    EXPECT_EQ(cuantum(vechi), C("999"));
    EXPECT_EQ(cuantum(nou), C("173"));
}

TEST_F(Recalculare, StopCancelAndFailedWriteLeaveIsrAndAmountsAsBefore)
{
    cerere(2, 1, Mar2015, "100", 2);
    const qint64 faraCopii = cerere(2, 1, Mar2015, "100", 0);
    cerere(2, 1, Mar2015, "100", 2);
    const auto inainte = toate();

    // The second of three has no children: nothing is written, the message names it.
    confirma("600", "0");
    EXPECT_EQ(isr(), "525.5");
    EXPECT_EQ(toate(), inainte);
    ASSERT_GE(ecran().shown().size(), 2);
    EXPECT_EQ(ecran().shown()[0].text,
              QString("CerereID %1 fara copii sau data cerere mai mica de 01.11.2014 !").arg(faraCopii));
    EXPECT_EQ(ecran().shown()[0].title, ":(");
    EXPECT_EQ(ecran().shown()[0].icon, MsgIcon::Critical);
    EXPECT_EQ(ecran().messages().last(), "Nu s-a modificat nici un cuantum.");

    // Others failing likewise (no family type, no date, before the first scale) are counted.
    ecran().clear();
    cerere(2, 0, Mar2015, "100", 2);
    cerere(2, 1, QDate(), "100", 2);
    cerere(2, 1, QDate(2011, 12, 31), "100", 2);
    confirma("600", "0");
    EXPECT_TRUE(ecran().messages().first().startsWith(QString("CerereID %1 ").arg(faraCopii)));
    EXPECT_TRUE(ecran().messages().first().contains("Inca 3 cereri"));
    EXPECT_EQ(isr(), "525.5");
    BD().exec("DELETE FROM Cereri WHERE CerereID > 3");
    BD().exec("UPDATE Cereri SET NrCopii = 2");

    // Cancel in the progress window.
    ecran().clear();
    ecran().cancelProgressAt(2);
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
    EXPECT_TRUE(ecran().messages().first().contains("refuzat"));
    EXPECT_EQ(ecran().messages().last(), "Nu s-a modificat nici un cuantum.");

    // Once the trigger is gone the same confirmation recalculates everything.
    BD().exec("DROP TRIGGER refuza");
    ecran().clear();
    confirma("600", "0");
    EXPECT_EQ(isr(), "600");
    EXPECT_EQ(toate(), (std::vector<Currency>{C("197"), C("197"), C("197")}));  // 0.328 * 600 = 196.8
    EXPECT_EQ(ecran().messages(), QStringList{"A fost recalculat cuantumul pentru 3 cereri."});
}

TEST_F(Recalculare, ThresholdsThatCannotBeReadStopBeforeAnythingIsWritten)
{
    cerere(2, 1, Mar2015, "100", 2);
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

TEST_F(Recalculare, EditorAndEngineAgreeOnTheSameFacts)
{
    SetLucruCerere set;
    MembruCerere m;
    m.RudenieID = 1;
    set.MembriCerere.push_back(m);
    m.RudenieID = 3;
    m.Data18Ani = QDate(2030, 1, 1);
    set.MembriCerere.push_back(m);
    m.Diminuare50 = 1;
    set.MembriCerere.push_back(m);
    const QDate data(2016, 5, 10);
    const Currency editor = CalculCuantum(set, "300", 2, data, nullptr);

    const qint64 id = cerere(2, 2, data, "300", 2, {{false, true}});
    ASSERT_EQ(ruleaza("525.5").stare, RezultatRecalculare::Stare::Recalculat);
    EXPECT_EQ(cuantum(id), editor);
    EXPECT_EQ(editor, C("161"));  // 0.408 * 525.5 = 214.404 -> 215, less 0.5 * 107.202 = 53.601 -> 54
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
    } compuneri[] = {
        {"0525", "000", "525"}, {"525", "5", "525.5"}, {"525", "050", "525.050"}, {"525", "", "525"},
        {"1", "000", "1"},      {"0", "999", nullptr}, {"", "", nullptr},
    };
    for (const auto& c : compuneri) {
        ecran().clear();
        confirma(c.valoare, c.zecimale);
        if (c.text) {
            // A missing row is added as the seed adds it.
            EXPECT_EQ(isr(), c.text) << c.valoare << "," << c.zecimale;
            EXPECT_EQ(ecran().messages(), QStringList{"A fost recalculat cuantumul pentru 0 cereri."});
        } else {
            EXPECT_EQ(ecran().messages(), QStringList{"ISR invalid."});
            EXPECT_EQ(ecran().shown()[0].icon, MsgIcon::Warning);
        }
    }
    EXPECT_EQ(BD().scalar("SELECT COUNT(*) FROM DateGen WHERE Denumire = 'ISR'").toInt(), 1);

    // Letters cannot be typed or pasted into the boxes.
    frmISR f;
    f.txtValoare->clear();
    f.txtValoare->insert("12a");
    EXPECT_EQ(f.txtValoare->text(), "");
    f.txtZecimale->clear();
    f.txtZecimale->insert("1,5");
    EXPECT_EQ(f.txtZecimale->text(), "");
}
