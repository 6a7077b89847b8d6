// The certificate windows as real widgets: the list of certificates that
// expire this month, the pupils' certificates window and its certificate editor.
#include "platform/ui/fieldbehaviour.h"
#include "application/frmaddcerere.h"
#include "baza.h"
#include "household/adeverintebd.h"
#include "household/frmadadeverinte.h"
#include "household/frmadeverinte.h"
#include "household/frmlistaacteexpira.h"
#include "platform/ui/dataoptionala.h"
#include "platform/ui/listacodata.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <functional>

using namespace kestrova;
using namespace kestrova::test;

namespace {

QStringList rand(QTreeWidget* l, int i)
{
    QStringList v;
    for (int c = 0; c < l->columnCount(); ++c)
        v << l->topLevelItem(i)->text(c);
    return v;
}

QStringList coloana(QTreeWidget* l, int c)
{
    QStringList v;
    for (int i = 0; i < l->topLevelItemCount(); ++i)
        v << l->topLevelItem(i)->text(c);
    return v;
}

void selecteaza(QTreeWidget* l, int i)
{
    l->setCurrentItem(l->topLevelItem(i));
    l->topLevelItem(i)->setSelected(true);
}

int selectat(QTreeWidget* l)
{
    QTreeWidgetItem* it = l->currentItem();
    return it && it->isSelected() ? l->indexOfTopLevelItem(it) : -1;
}

class ListaActe : public BazaActe {
protected:
    int ascunderi = 0;
    std::unique_ptr<frmListaActeExpira> deschide()
    {
        return std::make_unique<frmListaActeExpira>([this] { ++ascunderi; }, nullptr, &frmAddCerere::EditeazaLaMembru);
    }
};

class Adeverinte : public BazaActe {
protected:
    void SetUp() override
    {
        BazaActe::SetUp();
        lunaActivaInMemorie().Luna = 12;
        lunaActivaInMemorie().An = 2024;
    }
};

using EditorAdeverinta = BazaActe;

} // namespace

// ---- the expiring certificates ----

TEST_F(ListaActe, TodaysMonthAndEachRowOpensItsOwnApplication)
{
    const QDate azi = QDate::currentDate();
    // The active month is another one: it does not count.
    lunaActivaInMemorie().Luna = azi.addMonths(6).month();
    lunaActivaInMemorie().An = azi.addMonths(6).year();
    dosar(1, "Zamfir", "Ion", {});
    dosar(2, "Avram", "Ana", {});
    membru(1, 7, "Mihai", "Dan", 3);
    membru(2, 7, "Mihai", "Dan", 3);
    act(1, 1, 7, 3, "1", azi);
    act(2, 2, 7, 3, "2", azi);
    act(3, 1, 1, 3, "3", azi.addMonths(6));
    auto f = deschide();
    EXPECT_EQ(f->windowTitle(), "Lista Membrilor ale caror acte expira in luna " + NumeLuni[azi.month()]);
    const QString tip = BD().scalar("SELECT Continut FROM DateGen WHERE Tip = 30 AND DataID = 3").toString();
    const QString data = adeverinte::TextDataExpira(azi);
    ASSERT_EQ(f->lstV->topLevelItemCount(), 2);
    EXPECT_EQ(rand(f->lstV, 0), (QStringList{"7", "1", "Mihai Dan", tip, data}));
    EXPECT_EQ(rand(f->lstV, 1), (QStringList{"7", "2", "Mihai Dan", tip, data}));
    EXPECT_FALSE(f->Timer1->isActive());
    EXPECT_EQ(ascunderi, 0);

    QList<qint64> deschise;
    sui->onDialog("frmAddCerere", [&](QDialog& d) {
        deschise << static_cast<frmAddCerere&>(d).CerereID();
        EXPECT_EQ(f->Adaug, ModEditare::Modificare);
        EXPECT_TRUE(f->AutoOpen);
        EXPECT_EQ(f->TargetID, "7");
        return int(QDialog::Rejected);
    });
    for (int i : {1, 0}) {
        selecteaza(f->lstV, i);
        f->lstV_DblClick();
    }
    EXPECT_EQ(deschise, (QList<qint64>{2, 1}));
    EXPECT_FALSE(f->Adaug);
    EXPECT_FALSE(f->AutoOpen);
    EXPECT_FALSE(f->ESTE_OK);

    // No row chosen.
    f->lstV->clearSelection();
    f->lstV_DblClick();
    EXPECT_EQ(sui->messages().last(), "Selectati o cerere");
    EXPECT_EQ(deschise.size(), 2);
}

TEST_F(ListaActe, ARefillAfterASaveAndAVanishedApplication)
{
    const QDate azi = QDate::currentDate();
    dosar(1, "Zamfir", "Ion", {});
    dosar(2, "Avram", "Ana", {});
    act(1, 1, 1, 3, "1", azi);
    act(2, 2, 2, 3, "2", azi);
    auto f = deschide();
    ASSERT_EQ(f->lstV->topLevelItemCount(), 2);

    // The application of the first row went meanwhile: said, and the list is read again.
    BD().exec("DELETE FROM Adeverinte WHERE CerereID = 2");
    BD().exec("DELETE FROM Cereri WHERE CerereID = 2");
    selecteaza(f->lstV, 0);
    f->lstV_DblClick();
    EXPECT_EQ(sui->messages().last(), "Cererea a fost stearsa de alt utilizator. A fost scoasa din lista.");
    EXPECT_TRUE(sui->dialogsShown().isEmpty());
    EXPECT_EQ(coloana(f->lstV, 2), (QStringList{"Zamfir Ion"}));

    // The save renewed the last certificate: the list empties, the notice
    // is hidden and the window closes a quarter of a second later.
    sui->onDialog("frmAddCerere", [&](QDialog&) {
        BD().exec("UPDATE Adeverinte SET AdvCurenta = 0");
        return int(QDialog::Accepted);
    });
    f->show();
    selecteaza(f->lstV, 0);
    f->lstV_DblClick();
    EXPECT_TRUE(f->ESTE_OK);
    EXPECT_EQ(f->lstV->topLevelItemCount(), 0);
    EXPECT_EQ(ascunderi, 1);
    ASSERT_TRUE(f->Timer1->isActive());
    EXPECT_EQ(f->Timer1->interval(), 250);
    EXPECT_TRUE(f->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(!f->isVisible(), 2000);
    EXPECT_EQ(ascunderi, 2);
    EXPECT_EQ(f->result(), QDialog::Rejected);
}

// ---- the pupils' certificates ----

TEST_F(Adeverinte, PupilsWithTheirAgeAndTheTextSort)
{
    dosar(1, "Popescu", "Ion", {}, 2, 9);
    membru(1, 11, "Popescu", "Maria", 3, 4, 0, "5090315123456"); // grade IX
    membru(1, 12, "Popescu", "Dan", 3, 1, 0, "5200101123456");   // pre-school
    membru(1, 13, "Popescu", "Elena", 4, 0, 9, "6041201123456"); // adult, student
    membru(1, 14, "Popescu", "Vasile", 4, 0, 7);                 // adult, at home
    dosar(2, "Avram", "Ana", {}, 3, 10);
    membru(2, 21, "Avram", "Ilie", 3, 3);                        // no CNP
    frmAdeverinte f;
    EXPECT_EQ(f.windowTitle(), "Adeverinte");
    EXPECT_EQ(f.lblInfo->text(), "Evidenta adeverinte");
    ASSERT_EQ(f.lvwCereri->topLevelItemCount(), 3);
    // Ages on 1 January 2025, the month after the active December 2024.
    EXPECT_EQ(rand(f.lvwCereri, 0), (QStringList{"1", "9", "Popescu Ion", "Popescu Maria", "15 Martie 2009", "15"}));
    EXPECT_EQ(rand(f.lvwCereri, 1), (QStringList{"1", "9", "Popescu Ion", "Popescu Elena", "1 Decembrie 2004", "20"}));
    EXPECT_EQ(rand(f.lvwCereri, 2), (QStringList{"2", "10", "Avram Ana", "Avram Ilie", "", ""}));
    EXPECT_EQ(f.lvwCereri->topLevelItem(1)->data(0, Qt::UserRole).toLongLong(), 13);
    // The window opens with its first pupil chosen: the row the list
    // highlights is the one whose certificates show (Maria has none).
    EXPECT_EQ(f.lvwCereri->currentItem(), f.lvwCereri->topLevelItem(0));
    EXPECT_TRUE(f.lvwCereri->topLevelItem(0)->isSelected());
    EXPECT_EQ(f.CerereID, 1);
    EXPECT_EQ(f.MembruID, 11);
    EXPECT_EQ(f.lvwAdev->topLevelItemCount(), 0);
    for (QPushButton* b : {f.cmdAdd, f.cmdClose})
        EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
    for (QPushButton* b : {f.cmdEdit, f.cmdDelete})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    f.cmdEdit_Click();
    EXPECT_EQ(sui->messages().last(), "Selectati mai intai o adeverinta");

    // Texts: "10" before "9"; a second click keeps the order.
    for (int i = 0; i < 2; ++i) {
        f.lvwCereri_ColumnClick(1);
        EXPECT_EQ(coloana(f.lvwCereri, 1), (QStringList{"10", "9", "9"}));
    }
    f.lvwCereri_ColumnClick(3);
    EXPECT_EQ(coloana(f.lvwCereri, 3), (QStringList{"Avram Ilie", "Popescu Elena", "Popescu Maria"}));

    // Choosing a pupil shows his or her certificates.
    act(1, 1, 13, 3, "44", QDate(2025, 6, 30), 1, QDate(2024, 9, 15), QDate(2024, 9, 20));
    selecteaza(f.lvwCereri, 1);
    EXPECT_EQ(f.CerereID, 1);
    EXPECT_EQ(f.MembruID, 13);
    ASSERT_EQ(f.lvwAdev->topLevelItemCount(), 1);
    const QString tip = BD().scalar("SELECT Continut FROM DateGen WHERE Tip = 30 AND DataID = 3").toString();
    EXPECT_EQ(rand(f.lvwAdev, 0),
              (QStringList{"1", "44", "20 Septembrie 2024", "15 Septembrie 2024", "30 Iunie 2025", tip}));
}

TEST_F(Adeverinte, PupilsBornAfterTheActiveMonthGiveOneNotice)
{
    // An active month long past: the list still opens, with one notice for
    // all the negative ages rather than a box per pupil.
    lunaActivaInMemorie().Luna = 1;
    lunaActivaInMemorie().An = 2013;
    dosar(1, "Popescu", "Ion", {}, 2, 9);
    membru(1, 11, "Popescu", "Maria", 3, 3, 0, "6150315123456");
    membru(1, 12, "Popescu", "Dan", 3, 3, 0, "5160101123456");
    membru(1, 13, "Popescu", "Ana", 3, 4, 0, "6000101123456");
    frmAdeverinte f;
    ASSERT_EQ(f.lvwCereri->topLevelItemCount(), 3);
    EXPECT_EQ(coloana(f.lvwCereri, 5), (QStringList{"-3", "-3", "13"}));
    EXPECT_EQ(sui->messages(),
              QStringList{"Varsta e negativa pentru ca Luna setata este anterioara lunii nasterii!"});
}

// On a register found damaged a deletion is refused before its question.
TEST_F(Adeverinte, OnADamagedRegisterADeletionAsksNothingAndDeletesNothing)
{
    dosar(1, "Popescu", "Ion", {});
    membru(1, 11, "Popescu", "Maria", 3, 4);
    act(1, 1, 11, 3, "1", QDate(2015, 1, 31));
    StricaRegistrul();
    frmAdeverinte f;
    selecteaza(f.lvwCereri, 0);
    selecteaza(f.lvwAdev, 0);
    sui->clear();
    sui->answer(Answer::Yes);
    f.cmdDelete_Click();
    EXPECT_EQ(sui->messages(), QStringList{TextBazaDeteriorata()});
    EXPECT_FALSE(sui->allRepliesUsed());
    EXPECT_EQ(f.lvwAdev->topLevelItemCount(), 1);
    EXPECT_EQ(BD().scalar("SELECT COUNT(*) FROM Adeverinte").toInt(), 1);
}

TEST_F(Adeverinte, DeletingTheMiddleTheLastAndTheOnlyCertificate)
{
    dosar(1, "Popescu", "Ion", {});
    membru(1, 11, "Popescu", "Maria", 3, 4);
    act(1, 1, 11, 3, "1", QDate(2015, 1, 31));
    act(2, 1, 11, 3, "2", QDate(2015, 2, 28));
    act(3, 1, 11, 3, "3", QDate());
    frmAdeverinte f;
    selecteaza(f.lvwCereri, 0);
    EXPECT_EQ(coloana(f.lvwAdev, 1), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(sui->messages(), (QStringList{"Adeverinta fara data expirarii"}));
    EXPECT_EQ(rand(f.lvwAdev, 2)[4], "");

    // No: nothing goes.
    selecteaza(f.lvwAdev, 1);
    sui->answer(Answer::No);
    f.cmdDelete_Click();
    EXPECT_EQ(sui->messages().last(), "Sigur doriti sa stergeti datele adeverintei 2 ?");
    EXPECT_EQ(sui->shown().last().defaultButton, Answer::No);
    EXPECT_EQ(f.lvwAdev->topLevelItemCount(), 3);

    // The middle one: the one that followed is selected.
    sui->answer(Answer::Yes);
    QTest::keyClick(f.lvwAdev, Qt::Key_Delete);
    EXPECT_EQ(coloana(f.lvwAdev, 1), (QStringList{"1", "3"}));
    EXPECT_EQ(selectat(f.lvwAdev), 1);
    // The last one: the one before is selected.
    sui->answer(Answer::Yes);
    f.cmdDelete_Click();
    EXPECT_EQ(coloana(f.lvwAdev, 1), (QStringList{"1"}));
    EXPECT_EQ(selectat(f.lvwAdev), 0);
    EXPECT_TRUE(f.cmdEdit->isEnabled());
    // The first was not current; with the others gone it is.
    EXPECT_EQ(curente(), (QStringList{"1:1"}));

    // Gone meanwhile: said, and the list is read again.
    BD().exec("DELETE FROM Adeverinte");
    sui->answer(Answer::Yes);
    f.cmdDelete_Click();
    EXPECT_EQ(sui->messages().last(), adeverinte::RandNegasit());
    EXPECT_EQ(f.lvwAdev->topLevelItemCount(), 0);
    EXPECT_FALSE(f.cmdEdit->isEnabled());

    // The only one.
    act(4, 1, 11, 3, "4", QDate(2016, 1, 31));
    selecteaza(f.lvwCereri, 0);
    f.lvwCereri_ItemClick();
    ASSERT_EQ(f.lvwAdev->topLevelItemCount(), 1);
    EXPECT_TRUE(f.cmdDelete->isEnabled());
    selecteaza(f.lvwAdev, 0);
    sui->answer(Answer::Yes);
    f.cmdDelete_Click();
    EXPECT_EQ(f.lvwAdev->topLevelItemCount(), 0);
    EXPECT_FALSE(f.cmdEdit->isEnabled());
    EXPECT_FALSE(f.cmdDelete->isEnabled());
    EXPECT_TRUE(curente().isEmpty());
    // Delete and Enter with nothing to act on.
    QTest::keyClick(f.lvwAdev, Qt::Key_Delete);
    EXPECT_EQ(sui->messages().last(), "Selectati mai intai o adeverinta");
    EXPECT_TRUE(sui->allRepliesUsed());
}

// The pupil's application deleted on another PC while the window shows its
// certificates: whatever the clerk does next (choose the pupil again,
// change, delete or add a certificate) tells the deletion as the main list
// does, once, and takes the application's pupils and certificates out; the
// other applications' pupils stay.
TEST_F(Adeverinte, AnApplicationDeletedElsewhereIsToldAndItsRowsDropped)
{
    const struct {
        const char* ce;
        std::function<void(frmAdeverinte&)> fa;
    } cazuri[] = {
        {"pupil chosen again", [](frmAdeverinte& f) { f.lvwCereri_ItemClick(); }},
        {"change", [](frmAdeverinte& f) { f.cmdEdit_Click(); }},
        {"delete", [](frmAdeverinte& f) { f.cmdDelete_Click(); }},
        {"add, the dialog's save", [](frmAdeverinte& f) { f.cmdAdd_Click(); }},
    };
    for (const auto& c : cazuri) {
        SCOPED_TRACE(c.ce);
        Tranzactie t(BD());
        dosar(1, "Popescu", "Ion", {}, 2, 51);
        membru(1, 11, "Popescu", "Maria", 3, 4, 8);
        membru(1, 12, "Popescu", "Dan", 3, 4, 9);
        dosar(2, "Avram", "Ana", {}, 2, 52);
        membru(2, 21, "Avram", "Ioana", 3, 4, 8);
        act(1, 1, 11, 3, "1", QDate(2015, 1, 31));
        act(2, 1, 11, 3, "2", QDate(2015, 2, 28));
        frmAdeverinte f;
        ASSERT_EQ(coloana(f.lvwCereri, 1), (QStringList{"51", "51", "52"}));
        selecteaza(f.lvwCereri, 0);
        ASSERT_EQ(f.lvwAdev->topLevelItemCount(), 2);
        selecteaza(f.lvwAdev, 1);
        // The other PC deletes application 1 (its certificates go with it).
        BD().exec("DELETE FROM Adeverinte WHERE CerereID = 1");
        BD().exec("DELETE FROM CereriMembrii WHERE CerereID = 1");
        BD().exec("DELETE FROM Cereri WHERE CerereID = 1");
        sui->clear();
        sui->answer(Answer::Yes); // the delete's question
        sui->onDialog("frmAdAdeverinte", [](QDialog& d) {
            auto& e = static_cast<frmAdAdeverinte&>(d);
            e.txtNrAdev->setText("3");
            e.cboTipAdev->setCod(3);
            e.dtpDataExp->setData(QDate(2015, 6, 30));
            e.cmdOK_Click();
            return d.result();
        });
        c.fa(f);
        const QStringList mesaje = sui->messages().filter("stearsa de alt utilizator");
        ASSERT_EQ(mesaje.size(), 1) << sui->messages().join('|').toStdString();
        EXPECT_TRUE(mesaje[0] == "Cererea nr. 51 a fost stearsa de alt utilizator. A fost scoasa din lista."
                    || mesaje[0].startsWith("Aceasta cerere a fost stearsa de alt utilizator."))
            << mesaje[0].toStdString();
        EXPECT_FALSE(sui->messages().contains(adeverinte::RandNegasit()));
        EXPECT_EQ(coloana(f.lvwCereri, 1), (QStringList{"52"}));
        EXPECT_EQ(f.lvwAdev->topLevelItemCount(), 0);
        EXPECT_FALSE(f.cmdEdit->isEnabled());
        EXPECT_FALSE(f.cmdDelete->isEnabled());
        EXPECT_EQ(f.CerereID, 0);
        EXPECT_EQ(BD().scalar("SELECT COUNT(*) FROM Adeverinte").toInt(), 0);
        t.rollback();
    }
}

TEST_F(Adeverinte, AddAndChangeThroughTheEditorAndTheResizeRule)
{
    dosar(1, "Popescu", "Ion", {}, 2, 51);
    membru(1, 11, "Popescu", "Maria", 3, 4);
    act(5, 1, 11, 3, "1", QDate(2015, 1, 31));
    frmAdeverinte f;
    f.show();
    selecteaza(f.lvwCereri, 0);

    sui->onDialog("frmAdAdeverinte", [](QDialog& d) {
        auto& e = static_cast<frmAdAdeverinte&>(d);
        EXPECT_EQ(e.windowTitle(), "Adaugare adeverinta");
        EXPECT_EQ(e.lblNrCerere->text(), "51");
        EXPECT_EQ(e.lblTitular->text(), "Popescu Ion");
        EXPECT_EQ(e.lblElev->text(), "Popescu Maria");
        EXPECT_EQ(e.dtpDataAdev->data(), QDate::currentDate());
        EXPECT_TRUE(e.dtpDataExp->esteGoala());
        e.txtNrAdev->setText("2");
        e.cboTipAdev->setCod(3);
        e.dtpDataExp->setData(QDate(2015, 6, 30));
        e.cmdOK_Click();
        return d.result();
    });
    f.cmdAdd_Click();
    EXPECT_TRUE(f.ESTE_OK);
    EXPECT_EQ(coloana(f.lvwAdev, 0), (QStringList{"5", "6"}));
    EXPECT_EQ(selectat(f.lvwAdev), 1);
    EXPECT_EQ(curente(), (QStringList{"5:0", "6:1"}));

    // A cancelled change still reads the list again and keeps the position.
    selecteaza(f.lvwAdev, 0);
    BD().exec("UPDATE Adeverinte SET NrAdev = '9' WHERE AdevID = 5");
    sui->onDialog("frmAdAdeverinte", [](QDialog& d) {
        auto& e = static_cast<frmAdAdeverinte&>(d);
        EXPECT_EQ(e.windowTitle(), "Modificare adeverinta");
        EXPECT_EQ(e.txtNrAdev->text(), "9");
        EXPECT_EQ(e.cboTipAdev->cod(), 3);
        EXPECT_EQ(e.dtpDataExp->data(), QDate(2015, 1, 31));
        EXPECT_TRUE(e.dtpDataDep->esteGoala());
        e.cmdCancel_Click();
        return d.result();
    });
    QTest::keyClick(f.lvwAdev, Qt::Key_Return);
    EXPECT_FALSE(f.ESTE_OK);
    EXPECT_EQ(coloana(f.lvwAdev, 1), (QStringList{"9", "2"}));
    EXPECT_EQ(selectat(f.lvwAdev), 0);

    // Gone before the change: said, nothing opened, the list read again.
    BD().exec("DELETE FROM Adeverinte WHERE AdevID = 5");
    const int deschise = int(sui->dialogsShown().size());
    f.cmdEdit_Click();
    EXPECT_EQ(sui->messages().last(), adeverinte::RandNegasit());
    EXPECT_EQ(sui->dialogsShown().size(), deschise);
    EXPECT_EQ(coloana(f.lvwAdev, 0), (QStringList{"6"}));

    // The pupils' list follows the width and keeps its height; Iesire stays at the right edge.
    f.resize(900, 600);
    QApplication::processEvents();
    const int inaltime = f.lvwCereri->height();
    const int dreapta = f.width() - f.cmdClose->mapTo(&f, QPoint(f.cmdClose->width(), 0)).x();
    f.resize(1100, 700);
    QApplication::processEvents();
    EXPECT_EQ(f.lvwCereri->height(), inaltime);
    EXPECT_GT(f.lvwCereri->width(), 1000);
    EXPECT_EQ(f.width() - f.cmdClose->mapTo(&f, QPoint(f.cmdClose->width(), 0)).x(), dreapta);
    EXPECT_GT(f.lvwAdev->height(), 200);
}

// ---- the certificate editor ----

TEST_F(EditorAdeverinta, ChecksAndAWriteThatFails)
{
    dosar(1, "Popescu", "Ion", {});
    membru(1, 11, "Popescu", "Maria", 3, 4);
    frmAdAdeverinte e(ModEditare::Adaugare, 1, 11, std::nullopt);
    e.show();
    e.txtNrAdev->setText("   ");
    e.cmdOK_Click();
    EXPECT_EQ(sui->messages().last(), "Nu ati introdus numarul adeverintei");
    e.txtNrAdev->setText(" 12 ");
    // No expiry date: asked for, so the certificate can become current and expire.
    e.cmdOK_Click();
    EXPECT_EQ(sui->messages().last(), "Nu ati introdus data expirarii adeverintei");
    e.dtpDataExp->setData(QDate(2015, 6, 30));
    e.cmdOK_Click();
    EXPECT_EQ(sui->messages().last(), "Selectati din lista: Tip Adev!");
    EXPECT_TRUE(e.isVisible());
    EXPECT_EQ(LimitaTastare(e.txtNrAdev), 8);

    // The write fails: said, nothing stored, ESTE_OK stays false and the dialog stays open.
    BD().exec("CREATE TRIGGER refuz BEFORE INSERT ON Adeverinte BEGIN SELECT RAISE(ABORT, 'refuzat'); END");
    e.cboTipAdev->setCod(3);
    e.cmdOK_Click();
    EXPECT_TRUE(sui->messages().last().contains("a ramas cum era")) << sui->messages().last().toStdString();
    EXPECT_FALSE(e.ESTE_OK);
    EXPECT_TRUE(e.isVisible());
    EXPECT_TRUE(curente().isEmpty());

    BD().exec("DROP TRIGGER refuz");
    e.cmdOK_Click();
    EXPECT_TRUE(e.ESTE_OK);
    EXPECT_EQ(e.result(), QDialog::Accepted);
    EXPECT_EQ(e.AdevID(), 1);
    const Row r = BD().one("SELECT * FROM Adeverinte");
    EXPECT_EQ(r.text("NrAdev"), "12");
    EXPECT_EQ(r.integer("AdvCurenta"), 1);
    EXPECT_EQ(r.date("DataAdeverinta"), QDate::currentDate());
    EXPECT_TRUE(r.isNull("DataDepunerii"));
    EXPECT_EQ(r.date("DataExpAdev"), QDate(2015, 6, 30));

    // One stored without an expiry date gets one before its change is saved,
    // and the list stops telling of it.
    BD().exec("UPDATE Adeverinte SET DataExpAdev = NULL");
    frmAdeverinte lista;
    selecteaza(lista.lvwCereri, 0);
    EXPECT_EQ(sui->messages().last(), "Adeverinta fara data expirarii");
    selecteaza(lista.lvwAdev, 0);
    sui->clear();
    sui->onDialog("frmAdAdeverinte", [](QDialog& d) {
        auto& m = static_cast<frmAdAdeverinte&>(d);
        EXPECT_TRUE(m.dtpDataExp->esteGoala());
        m.cmdOK_Click();
        m.dtpDataExp->setData(QDate(2016, 6, 30));
        m.cmdOK_Click();
        return d.result();
    });
    lista.cmdEdit_Click();
    EXPECT_EQ(sui->messages(), QStringList{"Nu ati introdus data expirarii adeverintei"});
    EXPECT_EQ(BD().one("SELECT DataExpAdev FROM Adeverinte").date("DataExpAdev"), QDate(2016, 6, 30));
}

TEST_F(ListaActe, OpensReadableAndCentredOnTheMainWindow)
{
    const QDate azi = QDate::currentDate();
    dosar(1, "Zamfir", "Ion", {});
    membru(1, 7, "Constantinescu-Dumitrescu", "Alexandra Maria", 3);
    act(1, 1, 7, 3, "1", azi);
    QWidget principala;
    principala.setGeometry(QGuiApplication::primaryScreen()->availableGeometry().adjusted(40, 30, -40, -30));
    principala.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&principala));
    frmListaActeExpira f([] {}, &principala);
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    QTest::qWait(20);
    // Centred on the main window.
    const QPoint abatere = f.frameGeometry().center() - principala.frameGeometry().center();
    EXPECT_LE(abatere.manhattanLength(), 4) << abatere.x() << "," << abatere.y();
    // Every text of every column whole, the date too, and a dozen rows in view.
    ASSERT_EQ(f.lstV->topLevelItemCount(), 1);
    const QFontMetrics fm(f.lstV->font());
    int coloane = 0;
    for (int c = 1; c < f.lstV->columnCount(); ++c) {
        const int text = std::max(fm.horizontalAdvance(f.lstV->topLevelItem(0)->text(c)),
                                  fm.horizontalAdvance(f.lstV->headerItem()->text(c)));
        EXPECT_GT(f.lstV->columnWidth(c), text) << c;
        coloane += c + 1 < f.lstV->columnCount() ? f.lstV->columnWidth(c) : text;
    }
    EXPECT_GT(f.lstV->viewport()->width(), coloane);
    EXPECT_GE(f.lstV->viewport()->height(), 12 * f.lstV->sizeHintForRow(0));
    EXPECT_LE(f.width(), principala.width());
    EXPECT_LE(f.height(), principala.height());
}
