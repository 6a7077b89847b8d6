// The application editor's member commands open the member editor: add,
// change and remove members with their certificates in the working set.
#include "application/frmaddcerere.h"
#include "household/frmaddact.h"
#include "household/frmaddmembru.h"
#include "household/frmmotiv.h"
#include "membrutest.h"
#include "platform/grid/grid.h"
#include "platform/ui/listacodata.h"

#include <QLabel>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

using namespace kestrova;
using namespace kestrova::test;

TEST_F(BazaMembri, ApplicationEditorAddsChangesAndRemovesMembersThroughTheMemberEditor)
{
    CaleAplicatie = dir.path();
    InitLuni();
    // The application editor works on the global working set, not on the fixture's own, so it is
    // emptied before and after the test to leave nothing for others.
    SetLucru().Goleste();
    frmAddCerere e(ModEditare::Adaugare);
    e.Form_Load();
    EXPECT_TRUE(e.cmdAdd->isEnabled());
    e.cboCerere[3]->setCurrentIndex(0);

    struct Nou {
        QString cnp, prenume;
        int rudenie;
    };
    // The handler below reads this through a reference, so one registered handler enters a
    // different member at each opening. An empty CNP makes it cancel.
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
        // Kinship 3 is a child, and the member editor's OK refuses a child without a school
        // situation.
        if (urmator.rudenie == 3)
            m.cboMembru[12]->setCod(1); // prescolar
        m.cmdOK_Click();
        return m.result();
    });
    for (const Nou& n : {Nou{CnpValid("185030540001"), "Ion", 1}, Nou{CnpValid("287121240001"), "Ana", 2},
                         Nou{CnpValid("510041540001"), "Mia", 3}}) {
        urmator = n;
        e.cmdAdd_Click();
    }
    // While no member is entered the kinship list has a single row; from the second member on it
    // has ten.
    EXPECT_EQ(rudenii, (QStringList{"1", "10", "10"})) << "the first member is the entitled person";
    ASSERT_EQ(e.lvw->topLevelItemCount(), 3);
    ASSERT_EQ(SetLucru().MembriCerere.size(), 3u);
    EXPECT_EQ(SetLucru().MembriCerere[0].RudenieText, "SOLICITANT") << "the kinship list's text for code 1";
    EXPECT_EQ(e.lvw->topLevelItem(0)->text(5), "SOLICITANT");
    // The digits 5 10 04 15 of the code give 15 April 2010, and eighteen years later is 15 April
    // 2028.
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
    // ElemMat is the zero-based position of the changed member, the same as its row in the list.
    EXPECT_EQ(e.ElemMat, 1);
    EXPECT_EQ(SetLucru().MembriCerere[1].Prenume, "Ioana");
    EXPECT_EQ(e.lvw->topLevelItem(1)->text(2), "Ioana");

    // Removing it: the leaving-member dialog is confirmed as it opens.
    ecran().answer(Answer::Yes);
    ecran().onDialog("frmMotiv", [](QDialog& d) {
        static_cast<frmMotiv&>(d).cmdOK->click();
        return d.result();
    });
    e.cmdDelete_Click();
    ASSERT_EQ(SetLucru().MembriCerere.size(), 2u);
    // The members after the removed one move up, so Mia goes from position 2 to 1.
    EXPECT_EQ(SetLucru().MembriCerere[1].Prenume, "Mia");
    e.close();
    SetLucru().Goleste();
}

TEST_F(BazaMembri, MembersWithCertificatesAreSavedWithTheApplicationAndShownAgain)
{
    CaleAplicatie = dir.path();
    InitLuni();
    SetLucru().Goleste();
    const QString cnp = CnpValid("185030540001");
    // The member's row and age as entered, and as shown once the application is opened again.
    QStringList rand;
    QString varsta;
    {
        // The end of the block destroys this editor before the second one opens the stored
        // application.
        frmAddCerere e(ModEditare::Adaugare);
        e.Form_Load();
        e.show();
        e.txtCerere[0]->setText("500");
        e.txtCerere[1]->setText("600");
        e.txtCerere[5]->setText("Vadeni");
        e.txtCerere[6]->setText("Braila");
        for (int i : {1, 2, 3, 4})
            e.cboCerere[static_cast<std::size_t>(i)]->setCurrentIndex(0);
        ecran().onDialog("frmAddMembru", [&](QDialog& d) {
            auto& m = static_cast<frmAddMembru&>(d);
            m.cboCNP->setEditText(cnp);
            m.cboCNP_LostFocus();
            varsta = m.lblVarsta->text();
            m.txtMembru[0]->setText("Popescu");
            m.txtMembru[1]->setText("Ion");
            m.cmdAddRand_Click();
            m.cmdOK_Click();
            return m.result();
        });
        // This dialog opens from inside the member editor's handler, by cmdAddRand_Click. Both
        // handlers must therefore be registered before cmdAdd_Click starts the chain.
        ecran().onDialog("frmAddAct", [&](QDialog& d) {
            auto& a = static_cast<frmAddAct&>(d);
            a.cboTipAct->setCod(2);
            a.txtNrAct->setText("77");
            a.dtpExpirare->setDate(QDate(2015, 12, 31));
            a.cmdOK_Click();
            return a.result();
        });
        e.cmdAdd_Click();
        ASSERT_EQ(SetLucru().MembriCerere.size(), 1u);
        // Taken before the save, while the list shows the member as just entered, to be compared
        // column by column with the list filled from the stored application.
        for (int c = 1; c <= 12; ++c)
            rand << e.lvw->topLevelItem(0)->text(c);
        e.cmdOK_Click();
        ASSERT_EQ(e.result(), int(QDialog::Accepted)) << ecran().messages().join("; ").toStdString();
    }
    // The join finds a row only if the certificate was saved with the key of a stored member, so
    // it checks the link along with the values.
    const Row a = BD().one("SELECT A.TipAdeverinta, A.NrAdev, A.DataExpAdev, A.AdvCurenta, M.CNP FROM Adeverinte A "
                           "JOIN Membrii M ON M.MembruID = A.MembruID");
    EXPECT_EQ(a.integer("TipAdeverinta"), 2);
    EXPECT_EQ(a.text("NrAdev"), "77");
    EXPECT_EQ(a.date("DataExpAdev"), QDate(2015, 12, 31));
    EXPECT_EQ(a.integer("AdvCurenta"), 1);
    EXPECT_EQ(a.text("CNP"), cnp);

    // Opened again: the member editor shows the stored certificate with its key.
    const qint64 cerere = BD().scalar("SELECT CerereID FROM Cereri").toLongLong();
    frmAddCerere e(ModEditare::Modificare, cerere);
    e.Form_Load();
    QStringList dupa;
    for (int c = 1; c <= 12; ++c)
        dupa << e.lvw->topLevelItem(0)->text(c);
    EXPECT_EQ(dupa, rand) << "kinship, birth date and the rest read the same after the save";
    // The list dupa begins with column 1, so index 4 is column 5, the kinship, and index 9 is
    // column 10, the birth date.
    EXPECT_EQ(dupa[4], "SOLICITANT");
    EXPECT_EQ(dupa[9], "5 Martie 1985");
    QStringList randuri;
    QString titlu, varstaLaModificare;
    ecran().onDialog("frmAddMembru", [&](QDialog& d) {
        auto& m = static_cast<frmAddMembru&>(d);
        titlu = m.windowTitle();
        varstaLaModificare = m.lblVarsta->text();
        // Columns 1, 3 and 6 are the certificate's key, number and expiry; row 0 holds no
        // certificate.
        for (int r = 1; r < m.Grid->Rows(); ++r)
            randuri << m.Grid->text(r, 1) + "|" + m.Grid->text(r, 3) + "|" + m.Grid->text(r, 6);
        return int(QDialog::Rejected);
    });
    e.lvw->setCurrentItem(e.lvw->topLevelItem(0));
    e.cmdEdit_Click();
    // The key is given during the save, so it is read from the table rather than expected as a
    // fixed number.
    const QString adevId = BD().scalar("SELECT AdevID FROM Adeverinte").toString();
    EXPECT_EQ(randuri, QStringList{adevId + "|77|31.12.2015"});
    EXPECT_EQ(titlu, "Modificare membru");
    EXPECT_EQ(varstaLaModificare, varsta);
    // Guards the comparison above: two labels showing just the caption would be equal too.
    EXPECT_NE(varsta, "Varsta:");
    e.close();
    SetLucru().Goleste();
}
