// The inquiry and decision panes' commands of the main window.
#include "bazadecizii.h"
#include "decisions/frmaddanchete.h"
#include "decisions/frmadddispozitie.h"
#include "decisions/frmanexa2.h"
#include "mainwindow/frmmain.h"
#include "mainwindow/modelcereri.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QPushButton>
#include <QTreeView>
#include <QTreeWidget>

using namespace kestrova;
using namespace kestrova::test;

namespace {

class Panouri : public BazaDecizii {
protected:
    std::unique_ptr<frmMain> w;

    void SetUp() override
    {
        BazaDecizii::SetUp();
        AfisCereri = 1;
        primarie("P");
    }
    void TearDown() override
    {
        w.reset();
        BazaDecizii::TearDown();
    }
    frmMain& deschide()
    {
        w = std::make_unique<frmMain>();
        w->show();
        sui->clear();
        return *w;
    }
    void selecteaza(int rand)
    {
        w->lvwCereri->selectionModel()->setCurrentIndex(w->modelCereri->index(rand, ColNrCerere),
                                                        QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    static QStringList chei(QTreeWidget* l)
    {
        QStringList out;
        for (int i = 0; i < l->topLevelItemCount(); ++i)
            out << l->topLevelItem(i)->text(0);
        return out;
    }
    static void alegeRand(QTreeWidget* l, int i)
    {
        l->setCurrentItem(l->topLevelItem(i));
        l->topLevelItem(i)->setSelected(true);
    }
    // The clerk saves a grant of 10 lei from April 2013 in the decision editor.
    void salveazaDispozitia()
    {
        sui->onDialog("frmAddDispozitie", [](QDialog& d) {
            auto& f = static_cast<frmAddDispozitie&>(d);
            f.cboDispoz[0]->setCurrentIndex(f.cboDispoz[0]->findData(1));
            f.cboDispoz[1]->setCurrentIndex(f.cboDispoz[1]->findData(4));
            tasteaza(f.txtDispoz[1], "2013");
            tasteaza(f.txtDispoz[2], "10");
            f.cmdOK_Click();
            return f.result();
        });
    }
    void renuntaLaDispozitie()
    {
        sui->onDialog("frmAddDispozitie", [](QDialog& d) {
            static_cast<frmAddDispozitie&>(d).cmdCancel_Click();
            return d.result();
        });
    }
};

} // namespace

TEST_F(Panouri, NewDecisionNeedsASelectedApplicationWithChildren)
{
    frmMain& f = deschide();
    f.cmdAddDisp_Click(); // empty list
    EXPECT_EQ(sui->messages(), QStringList{});
    EXPECT_EQ(sui->dialogsShown(), QStringList{});

    cerereCu(1, 2, 50, QDate(2013, 4, 15), QDate(2013, 4, 15), {}, 1);
    cerereCu(2, 2, 50, QDate(2013, 4, 15), QDate(2013, 4, 15), {}, std::nullopt);
    cerereCu(3, 2, 50, QDate(2013, 4, 15), QDate(2013, 4, 15), {}, 0);
    deschide();
    w->lvwCereri->selectionModel()->clearSelection();
    w->cmdAddDisp_Click();
    EXPECT_EQ(sui->messages(), QStringList{"Selectati o cerere"});
    EXPECT_EQ(sui->shown().last().icon, MsgIcon::Information);
    for (int rand : {1, 2}) {
        sui->clear();
        selecteaza(rand);
        w->cmdAddDisp_Click();
        EXPECT_EQ(sui->messages(),
                  QStringList{"Nu se poate creea dispozitia pentru ca in cerere inca nu au fost introdusi copiii!"});
    }
    sui->clear();
    selecteaza(0);
    BD().exec("DELETE FROM Cereri WHERE CerereID = 1");
    w->cmdAddDisp_Click();
    EXPECT_EQ(sui->messages(), QStringList{"Cererea selectata a fost stearsa de alt utilizator! Dati clic pe Cauta"});
    EXPECT_EQ(sui->dialogsShown(), QStringList{});
}

TEST_F(Panouri, PaneIsRefilledOnlyAfterASave)
{
    cerereCu(1, 2, 50, QDate(2013, 4, 15), QDate(2013, 4, 15), {}, 1);
    frmMain& f = deschide();
    selecteaza(0);
    EXPECT_EQ(f.lvwDispozitii->topLevelItemCount(), 0);
    EXPECT_FALSE(f.cmdEditDisp->isEnabled());

    // Another PC adds a decision; a cancelled dialog does not show it.
    dispozitie(40, 1, 9, QDate(2013, 1, 1), 1, 5);
    renuntaLaDispozitie();
    f.cmdAddDisp_Click();
    EXPECT_FALSE(f.ESTE_OK);
    EXPECT_EQ(f.Adaug, 1);
    EXPECT_EQ(f.lvwDispozitii->topLevelItemCount(), 0);

    salveazaDispozitia();
    f.cmdAddDisp_Click();
    EXPECT_TRUE(f.ESTE_OK);
    EXPECT_EQ(chei(f.lvwDispozitii), (QStringList{"41", "40"}));
    EXPECT_TRUE(f.cmdEditDisp->isEnabled());

    // Edit by double-click: the dialog edits the chosen decision.
    qint64 editata = 0;
    sui->onDialog("frmAddDispozitie", [&editata](QDialog& d) {
        auto& e = static_cast<frmAddDispozitie&>(d);
        editata = e.CerereID;
        tasteaza(e.txtDispoz[0], "77");
        e.cmdOK_Click();
        return e.result();
    });
    alegeRand(f.lvwDispozitii, 0);
    emit f.lvwDispozitii->itemDoubleClicked(f.lvwDispozitii->topLevelItem(0), 0);
    EXPECT_EQ(editata, 1);
    EXPECT_EQ(f.Adaug, 0);
    EXPECT_EQ(BD().scalar("SELECT NrDisp FROM Dispozitii WHERE DispozitieID = 41").toInt(), 77);
    EXPECT_EQ(f.lvwDispozitii->topLevelItem(0)->text(1), "77");
}

TEST_F(Panouri, EditNeedsASelectedDecisionThatIsStillThere)
{
    cerereCu(1, 2, 50, QDate(2013, 4, 15), QDate(2013, 4, 15), {}, 1);
    dispozitie(1, 1, 5, QDate(2013, 5, 1), 1, 10);
    frmMain& f = deschide();
    selecteaza(0);
    f.lvwDispozitii->clearSelection();
    f.cmdEditDisp_Click();
    EXPECT_EQ(sui->messages(), QStringList{"Selectati o dispozitie"});

    // Gone from the database meanwhile: the editor says so and nothing is refreshed.
    sui->clear();
    alegeRand(f.lvwDispozitii, 0);
    BD().exec("DELETE FROM Dispozitii");
    sui->onDialog("frmAddDispozitie", [](QDialog& d) {
        static_cast<frmAddDispozitie&>(d).cmdOK_Click();
        return d.result();
    });
    f.cmdEditDisp_Click();
    EXPECT_EQ(sui->messages(), QStringList{"Aceasta Dispozitie a fost stearsa de alt utilizator. Modificarile dvs. nu "
                                           "pot avea loc. Aceasta fereastra se va inchide!"});
    EXPECT_FALSE(f.ESTE_OK);
    EXPECT_EQ(chei(f.lvwDispozitii), QStringList{"1"});
}

TEST_F(Panouri, DeleteAsksThenSelectsTheNeighbour)
{
    cerereCu(1, 2, 50, QDate(2013, 4, 15), QDate(2013, 4, 15), {}, 1);
    for (int i = 1; i <= 3; ++i)
        dispozitie(i, 1, 10 + i, QDate(2013, i, 1), 1, 10);
    frmMain& f = deschide();
    selecteaza(0);
    ASSERT_EQ(chei(f.lvwDispozitii), (QStringList{"3", "2", "1"}));

    // No: nothing happens.
    alegeRand(f.lvwDispozitii, 1);
    sui->answer(Answer::No);
    f.cmdDelDisp_Click();
    ASSERT_EQ(sui->shown().size(), 1);
    EXPECT_EQ(sui->shown()[0].text, "Sigur doriti sa stergeti dispozitia 12 ?");
    EXPECT_EQ(sui->shown()[0].buttons, MsgButtons::YesNo);
    EXPECT_EQ(sui->shown()[0].defaultButton, Answer::No);
    EXPECT_EQ(BD().scalar("SELECT COUNT(*) FROM Dispozitii").toInt(), 3);

    // The middle one, then the last one: the neighbour is selected.
    sui->answer(Answer::Yes);
    f.cmdDelDisp_Click();
    EXPECT_EQ(chei(f.lvwDispozitii), (QStringList{"3", "1"}));
    EXPECT_EQ(f.lvwDispozitii->currentItem()->text(0), "1");
    sui->answer(Answer::Yes);
    f.cmdDelDisp_Click();
    EXPECT_EQ(chei(f.lvwDispozitii), QStringList{"3"});
    EXPECT_EQ(f.lvwDispozitii->currentItem()->text(0), "3");
    EXPECT_TRUE(f.lvwDispozitii->currentItem()->isSelected());

    // The only one: the pane's buttons go off.
    sui->answer(Answer::Yes);
    f.cmdDelDisp_Click();
    EXPECT_EQ(f.lvwDispozitii->topLevelItemCount(), 0);
    EXPECT_FALSE(f.cmdEditDisp->isEnabled());
    EXPECT_FALSE(f.cmdDelDisp->isEnabled());
    EXPECT_EQ(BD().scalar("SELECT COUNT(*) FROM Dispozitii").toInt(), 0);

    // Empty pane: nothing at all.
    sui->clear();
    f.cmdDelDisp_Click();
    EXPECT_EQ(sui->shown().size(), 0);
}

TEST_F(Panouri, InquiryCommandsRunThoughTheirButtonsAreHidden)
{
    cerereCu(1, 2, 50, QDate(2013, 4, 15), QDate(2013, 4, 15), {}, 1);
    membru(1, 102, cnp(QDate(2015, 5, 5)));
    ancheta(1, 1, QDate(2013, 3, 5), "3");
    frmMain& f = deschide();
    selecteaza(0);
    EXPECT_TRUE(f.cmdAddAncheta->isHidden());
    sui->onDialog("frmAddAnchete", [](QDialog& d) {
        auto& a = static_cast<frmAddAnchete&>(d);
        tasteaza(a.txtCerere[0], "Ion");
        tasteaza(a.txtCerere[1], "2");
        tasteaza(a.txtCerere[2], "40");
        for (int i : {0, 1, 3})
            a.cboCerere[static_cast<std::size_t>(i)]->setCurrentIndex(0);
        a.cmdOK_Click();
        return a.result();
    });
    f.cmdAddAncheta_Click();
    EXPECT_EQ(chei(f.lvwAnchete), (QStringList{"2", "1"}));

    alegeRand(f.lvwAnchete, 1);
    f.lvwAnchete->topLevelItem(1)->setSelected(true);
    sui->answer(Answer::Yes);
    f.cmdDelAncheta_Click();
    EXPECT_TRUE(sui->messages().last().startsWith("Sigur doriti sa stergeti ancheta 05.03.2013"));
    EXPECT_EQ(chei(f.lvwAnchete), QStringList{"2"});

    f.lvwAnchete->clearSelection();
    sui->clear();
    f.cmdEditAncheta_Click();
    EXPECT_EQ(sui->messages(), QStringList{"Selectati o ancheta"});
    sui->clear();
    f.cmdDelAncheta_Click();
    EXPECT_EQ(sui->messages(), QStringList{"Selectati o ancheta!"});
}

TEST_F(Panouri, SelectionDialogHandsItsChoiceToTheMainWindow)
{
    frmMain& f = deschide();
    EXPECT_TRUE(f.mnuAnexa2->isEnabled());
    EXPECT_TRUE(f.mnuToateDisp->isEnabled());
    sui->onDialog("frmAnexa2", [](QDialog& d) {
        auto& a = static_cast<frmAnexa2&>(d);
        a.cboCerere[0]->setCurrentIndex(a.cboCerere[0]->findData(2));
        a.cboTipDisp->setCurrentIndex(a.cboTipDisp->findData(1));
        tasteaza(a.txtDispozitieMin, "40000");
        tasteaza(a.txtDispozitieMax, "40010");
        a.cmdOK_Click();
        return a.result();
    });
    f.mnuAnexa2->trigger();
    EXPECT_TRUE(f.ESTE_OK);
    EXPECT_EQ(f.StatutDisp, 2);
    EXPECT_EQ(f.TipDisp, 1);
    EXPECT_EQ(f.LunaDisp, 3);
    EXPECT_EQ(f.NrActMin, 40000);
    EXPECT_EQ(f.NrActMax, 40010);
    EXPECT_EQ(f.OptiuneAnexa2, 0);
}
