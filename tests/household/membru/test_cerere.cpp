// The application editor's member commands open the member editor: add,
// change and remove members with their certificates in the working set.
#include "application/frmaddcerere.h"
#include "household/frmaddmembru.h"
#include "membrutest.h"
#include "platform/grid/grid.h"
#include "platform/ui/listacodata.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

using namespace kestrova;
using namespace kestrova::test;

TEST_F(BazaMembri, ApplicationEditorAddsChangesAndRemovesMembersThroughTheMemberEditor)
{
    CaleAplicatie = dir.path();
    InitLuni();
    SetLucru().Goleste();
    frmAddCerere e(1);
    e.Form_Load();
    EXPECT_TRUE(e.cmdAdd->isEnabled());
    e.cboCerere[3]->setCurrentIndex(0);

    struct Nou {
        QString cnp, prenume;
        int rudenie;
    };
    Nou urmator;
    QStringList rudenii;
    ecran().onDialog("frmAddMembru", [&](QDialog& d) {
        auto& m = static_cast<frmAddMembru&>(d);
        rudenii << QString::number(m.cboMembru[0]->count());
        if (urmator.cnp.isEmpty())
            return int(QDialog::Rejected); // Cancel
        m.cboCNP->setEditText(urmator.cnp);
        m.cboCNP_LostFocus();
        m.txtMembru[0]->setText("Popescu");
        m.txtMembru[1]->setText(urmator.prenume);
        m.cboMembru[0]->setCod(urmator.rudenie);
        m.cmdOK_Click();
        return m.result();
    });
    for (const Nou& n : {Nou{CnpValid("185030540001"), "Ion", 1}, Nou{CnpValid("287121240001"), "Ana", 2},
                         Nou{CnpValid("510041540001"), "Mia", 3}}) {
        urmator = n;
        e.cmdAdd_Click();
    }
    EXPECT_EQ(rudenii, (QStringList{"1", "10", "10"})) << "the first member is the entitled person";
    ASSERT_EQ(e.lvw->topLevelItemCount(), 3);
    ASSERT_EQ(SetLucru().MembriCerere.size(), 3u);
    EXPECT_EQ(SetLucru().MembriCerere[0].RudenieText, "TITULARUL");
    EXPECT_EQ(SetLucru().MembriCerere[2].Data18Ani, QDate(2028, 4, 15)) << "the child's end date from the CNP";
    EXPECT_TRUE(e.cmdEdit->isEnabled());

    // Cancel adds nothing.
    urmator = {};
    e.cmdAdd_Click();
    EXPECT_EQ(e.lvw->topLevelItemCount(), 3);

    // Changing the second member rewrites its row.
    e.lvw->setCurrentItem(e.lvw->topLevelItem(1));
    urmator = {CnpValid("287121240001"), "Ioana", 2};
    e.cmdEdit_Click();
    EXPECT_EQ(e.ElemMat, 1);
    EXPECT_EQ(SetLucru().MembriCerere[1].Prenume, "Ioana");
    EXPECT_EQ(e.lvw->topLevelItem(1)->text(2), "Ioana");

    // Removing it.
    ecran().answer(Answer::Yes);
    e.cmdDelete_Click();
    ASSERT_EQ(SetLucru().MembriCerere.size(), 2u);
    EXPECT_EQ(SetLucru().MembriCerere[1].Prenume, "Mia");
    e.close();
    SetLucru().Goleste();
}
