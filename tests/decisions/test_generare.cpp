// Bulk generation of grant decisions and the print selection of frmAnexa2.
#include "bazadecizii.h"
#include "decisions/frmanexa2.h"
#include "decisions/generaredispozitii.h"
#include "platform/ui/dataoptionala.h"
#include "platform/ui/listacodata.h"

#include <QComboBox>
#include <QDateEdit>
#include <QRadioButton>

using namespace kestrova;
using namespace kestrova::test;

namespace {

class Generare : public BazaDecizii {
protected:
    void SetUp() override
    {
        BazaDecizii::SetUp();
        // Three applications of type 1 with NrCerere 12, 5 and 9, one of type 2.
        cerereCu(1, 2, 100, QDate(2013, 1, 1), {}, {}, 1, 1, 12);
        cerereCu(2, 4, 0, QDate(2013, 1, 1), {}, {}, 1, 1, 5);
        cerereCu(3, 5, 75.25, QDate(2013, 1, 1), {}, {}, 1, 1, 9);
        cerereCu(4, 2, 60, QDate(2013, 1, 1), {}, {}, 1, 2, 1);
    }
    static void alege(QComboBox* c, int cod) { c->setCurrentIndex(c->findData(cod)); }
    static void completeaza(frmAnexa2& f, int tip = 1)
    {
        alege(f.cboTipCerere, tip);
        f.dtpData[0]->setDate(QDate(2013, 2, 20));
        alege(f.cboDispoz[1], 3);
        tasteaza(f.txtDispoz[1], "13");
        tasteaza(f.txtDispoz[0], "100");
    }
    static QStringList decizii()
    {
        QStringList out;
        for (const Row& r : BD().query("SELECT * FROM Dispozitii ORDER BY DispozitieID"))
            out << QStringLiteral("%1:%2:%3:%4:%5:%6:%7:%8:%9")
                       .arg(r.integer("DispozitieID"))
                       .arg(r.integer("CerereID"))
                       .arg(r.integer("NrDisp"))
                       .arg(r.date("DataDisp").toString(Qt::ISODate))
                       .arg(r.date("DinData").toString(Qt::ISODate))
                       .arg(r.integer("Actiune"))
                       .arg(r.currency("Cuantum").toPlainString())
                       .arg(r.integer("An"))
                       .arg(r.integer("Luna"));
        return out;
    }
};

} // namespace

TEST_F(Generare, OneGrantPerApplicationInNumberOrderThenTheTwoMessages)
{
    dispozitie(7, 4, 1, QDate(2012, 1, 1), 1, 60);
    frmAnexa2 f;
    completeaza(f);
    f.cmdGenerate_Click();
    EXPECT_EQ(decizii(), (QStringList{"7:4:1:2012-01-01::1:60:2012:1", "8:2:100:2013-02-20:2013-03-01:1:0:2013:3",
                                      "9:3:101:2013-02-20:2013-03-01:1:75.25:2013:3",
                                      "10:1:102:2013-02-20:2013-03-01:1:100:2013:3"}));
    EXPECT_EQ(sui->messages(), (QStringList{"Au fost generate : 3 dispozitii, de la nr 100 la nr 102",
                                            "A pornit de la NrCerere: 5 pana la NrCerere: 12"}));
    ASSERT_EQ(sui->shown().first().kind, ScriptedUi::Kind::Progress);
    EXPECT_EQ(sui->shown().first().maximum, 3);

    // A second run gives every application one more grant.
    tasteaza(f.txtDispoz[0], "200");
    f.cmdGenerate_Click();
    EXPECT_EQ(BD().scalar("SELECT COUNT(*) FROM Dispozitii WHERE CerereID = 2").toInt(), 2);
    EXPECT_EQ(BD().scalar("SELECT MAX(NrDisp) FROM Dispozitii").toInt(), 202);
    EXPECT_EQ(BD().scalar("SELECT MAX(DispozitieID) FROM Dispozitii").toInt(), 13);
}

TEST_F(Generare, NoApplicationOfTheTypeWritesNothing)
{
    BD().exec("DELETE FROM Cereri WHERE TipCerere = 2");
    frmAnexa2 f;
    completeaza(f, 2);
    f.cmdGenerate_Click();
    EXPECT_EQ(decizii(), QStringList{});
    EXPECT_EQ(sui->messages(), (QStringList{"Au fost generate : 0 dispozitii, de la nr 100 la nr 99",
                                            "A pornit de la NrCerere: 0 pana la NrCerere: 0"}));
}

TEST_F(Generare, CancelOrAFailureLeavesTheDecisionsAsTheyWere)
{
    dispozitie(7, 4, 1, QDate(2012, 1, 1), 1, 60);
    const QStringList inainte = decizii();
    {
        frmAnexa2 f;
        completeaza(f);
        sui->cancelProgressAt(2);
        f.cmdGenerate_Click();
        EXPECT_EQ(decizii(), inainte);
        EXPECT_EQ(sui->messages(), QStringList{"Generarea a fost oprita. Nu a fost salvata nici o dispozitie."});
    }
    sui->clear();
    BD().exec("CREATE TRIGGER refuza BEFORE INSERT ON Dispozitii WHEN NEW.NrDisp = 101 "
              "BEGIN SELECT RAISE(ABORT, 'refuzat'); END");
    {
        frmAnexa2 f;
        completeaza(f);
        f.cmdGenerate_Click();
        EXPECT_EQ(decizii(), inainte);
        ASSERT_EQ(sui->messages().size(), 1);
        EXPECT_TRUE(sui->messages().first().contains("refuzat"));
    }
}

TEST_F(Generare, MissingFieldsAreNamedBeforeAnythingIsWritten)
{
    const struct {
        void (*strica)(frmAnexa2&);
        const char* mesaj;
    } cazuri[] = {
        {[](frmAnexa2& f) { f.cboTipCerere->setCurrentIndex(-1); }, "Selectati tipul cererii!"},
        {[](frmAnexa2& f) { f.cboDispoz[1]->setCurrentIndex(-1); }, "Selectati o luna corecta!"},
        {[](frmAnexa2& f) { tasteaza(f.txtDispoz[1], ""); }, "Nu puteti genera dispozitiile inainte de a introduce Anul"},
        {[](frmAnexa2& f) { tasteaza(f.txtDispoz[0], " "); },
         "Nu puteti genera dispozitiile inainte de a introduce numarul de inceput"},
    };
    for (const auto& c : cazuri) {
        sui->clear();
        frmAnexa2 f;
        completeaza(f);
        c.strica(f);
        f.cmdGenerate_Click();
        EXPECT_EQ(sui->messages(), QStringList{c.mesaj});
    }
    EXPECT_EQ(decizii(), QStringList{});
}

TEST_F(Generare, PrintSelectionHandsBackTheChoiceOrNamesWhatIsMissing)
{
    frmAnexa2 f;
    EXPECT_EQ(f.cboLuna->currentData().toInt(), 3); // the active month
    EXPECT_EQ(f.cboCerere[0]->count(), 6);
    EXPECT_EQ(f.cboDispoz[1]->currentIndex(), -1);
    EXPECT_EQ(f.dtpData[0]->date(), QDate::currentDate());
    f.cmdOK_Click();
    EXPECT_EQ(sui->messages(), QStringList{"Tip Dispozitie incorect. Selectati un tip din lista!"});
    alege(f.cboCerere[0], 5);
    f.cmdOK_Click();
    EXPECT_EQ(sui->messages().last(), "Selectati tipul cererii!");
    alege(f.cboTipDisp, 2);
    f.cboLuna->setCurrentIndex(-1);
    f.cmdOK_Click();
    EXPECT_EQ(sui->messages().last(), "Selectati o luna corecta!");
    EXPECT_NE(f.result(), QDialog::Accepted);
    alege(f.cboLuna, 11);
    f.opt[1]->setChecked(true);
    tasteaza(f.txtCerereMin, "3");
    tasteaza(f.txtDispozitieMax, "70000");
    f.cmdOK_Click();
    ASSERT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(f.StatutDisp, 5);
    EXPECT_EQ(f.TipDisp, 2);
    EXPECT_EQ(f.LunaDisp, 11);
    EXPECT_EQ(f.NrActMin, 0);
    EXPECT_EQ(f.NrActMax, 70000);
    EXPECT_EQ(f.Optiune, 1);
    EXPECT_EQ(f.NrCerereMin, 3);
}
