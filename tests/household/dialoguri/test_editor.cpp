// The application editor's household buttons open the dialogs on the working
// set, and the editor's fields follow what they store.

#include "application/frmaddcerere.h"
#include "core/bd/bazanoua.h"
#include "core/globals.h"
#include "household/frmaddacte.h"
#include "household/frmaddlocuinta.h"
#include "household/frmaddmembru.h"
#include "household/frmaddvenituri.h"
#include "household/frmbife.h"
#include "household/frmmotiv.h"
#include "household/workingset.h"
#include "platform/db/database.h"
#include "platform/grid/grid.h"
#include "platform/ui/dataoptionala.h"
#include "platform/ui/listacodata.h"
#include "support/registru.h"
#include "support/tastare.h"
#include "support/testsupport.h"

#include <QApplication>
#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QLabel>
#include <QTimer>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace kestrova;

namespace {

// The parse result is dereferenced unchecked, so the text must be a valid amount, written with a
// dot as in "750.5".
Currency C(const char* text)
{
    return *Currency::parse(QString::fromLatin1(text));
}

// The clerk types into a grid cell and presses Enter.
void tasteaza(Grid* g, int rand, int col, const QString& text)
{
    g->SetActiveCell(rand, col);
    // The target is looked up again for each key. The first key goes to the grid itself, and once
    // that has opened a line edit, the rest must go there. isHidden() asks whether the editor
    // itself was hidden, not whether its window is on screen, so an editor in a window that is not
    // shown still counts.
    const auto editor = [g]() -> QWidget* {
        for (QLineEdit* e : g->findChildren<QLineEdit*>())
            if (!e->isHidden())
                return e;
        return g;
    };
    for (const QChar ch : text)
        QTest::keyClick(editor(), ch.toLatin1());
    QTest::keyClick(editor(), Qt::Key_Return);
}

// Each test starts from the same stored request 7 and an empty working set. The working set is
// shared by the editor and its dialogs and outlives a single test, so it is emptied both before
// and after, or one test's incomes and goods would reach the next.
class EditorGospodarie : public test::Registru {
protected:
    void SetUp() override
    {
        Registru::SetUp();
        lunaActivaInMemorie().Luna = 3;
        lunaActivaInMemorie().An = 2015;
        SetLucru().Goleste();
        // A two-parent family of four with two children under 18, no income yet.
        BD().exec("INSERT INTO Familii (FamilieID, NrDosar, Judet, Localitate, Strada, Nr) "
                  "VALUES (7, 123, 'Braila', 'Vadeni', 'Ulmului', '12')");
        // NrMembrii and NrCopii must agree with the four members and two children inserted below,
        // since the per-member income and the expected amounts rest on them. Cuantum starts at 0,
        // so an amount seen later comes from a calculation.
        BD().exec("INSERT INTO Cereri (CerereID, FamilieID, NrCerere, DataCerere, Stare, DataStare, NrMembrii, NrCopii, "
                  "Cuantum, TipCerere, ModPlata, Bife, ActeBife, A1Solicita) "
                  "VALUES (7, 7, 456, '2015-02-14', 2, '2015-03-01', 4, 2, 0, 1, 1, '0000000000', '', 'Nu')");
        BD().exec("INSERT INTO Membrii (MembruID, Nume, Prenume, CNP) VALUES (11, 'Pop', 'Ana', '2850315091234'), "
                  "(12, 'Pop', 'Ion', '1820704091234'), (13, 'Pop', 'Mihai', '5100223091234'), "
                  "(14, 'Pop', 'Elena', '6080101091234')");
        // Data18Ani is the child's birth date plus 18 years and agrees with the CNP above: 5100223
        // is 23 February 2010, which gives 2028-02-23. The adults have NULL.
        BD().exec("INSERT INTO CereriMembrii (CerereID, MembruID, RudenieID, OcupatieID, Data18Ani) VALUES "
                  "(7, 11, 1, 1, NULL), (7, 12, 2, 1, NULL), (7, 13, 3, 0, '2028-02-23'), (7, 14, 3, 0, '2026-01-01')");
    }
    void TearDown() override
    {
        Registru::TearDown();
        SetLucru().Goleste();
    }
};

} // namespace

TEST_F(EditorGospodarie, ButoaneleDeschidDialoguriileSiCampurileUrmeaza)
{
    frmAddCerere e(ModEditare::Modificare, 7);
    e.Form_Load();
    // The fields are read afresh at each call. In the checks below, 12 is the total income, 13 the
    // income per member, 14 the amount granted and 15 the number of members.
    const auto txt = [&](int i) { return e.txtCerere[std::size_t(i)]->text(); };
    // click() on a disabled button does nothing, so a button left disabled here would keep its
    // dialog from opening in the steps below.
    for (QPushButton* b : {e.cmdVenit, e.cmdBife, e.cmdLocuinta, e.cmdActe})
        EXPECT_TRUE(b->isEnabled()) << b->objectName().toStdString();
    ASSERT_EQ(txt(15), "4");

    // Incomes: 800 lei for four members, 200 each: class 0.4, two children,
    // 0.328 x 525.5 rounded up.
    sui->onDialog("frmAddVenituri", [](QDialog& d) {
        // The cast is unchecked and relies on the name given to onDialog belonging to this class.
        // The handler is registered before the click because click() runs the button's slot before
        // it returns.
        auto& w = static_cast<frmAddVenituri&>(d);
        // One amount is typed with a comma and the other with a dot, and both must be read as
        // decimals: 750.5 + 49.5 = 800.
        tasteaza(w.grid, 4, 2, "750,5");
        tasteaza(w.grid, 78, 2, "49.5");
        w.cmdOK->click();
        return w.result();
    });
    e.cmdVenit->click();
    EXPECT_EQ(txt(12), "800");
    EXPECT_EQ(txt(13), "200");
    // 0.328 x 525.5 = 172.364, which rounds up to 173.
    EXPECT_EQ(txt(14), "173");
    // Grid rows count from one and the array from zero, so row 4 is stored at index 3 and row 78
    // at index 77.
    EXPECT_EQ(SetLucru().VenituriCerere[3], C("750.5"));
    EXPECT_EQ(SetLucru().VenituriCerere[77], C("49.5"));

    // Goods: two hectares at 1500 EUR are over the 2500 EUR of a family; then one is not.
    const auto bunuri = [&](const char* cantitate) {
        sui->onDialog("frmBife", [cantitate](QDialog& d) {
            auto& w = static_cast<frmBife&>(d);
            const auto& nr = w.NrBife();
            // The row is found through the item number, since the grid's order is the dialog's
            // own. The position in NrBife() counts from zero and the grid row from one, hence the
            // + 1. Item 13 has to be in the list, otherwise the row would fall past its end.
            const int rand = int(std::find(nr.begin(), nr.end(), 13) - nr.begin()) + 1;
            tasteaza(w.grid, rand, 5, cantitate);
            w.cmdOK->click();
            return w.result();
        });
        e.cmdBife->click();
    };
    bunuri("2");
    // Valued goods start at item 11, so item 13 is held at index 13 - 11 = 2.
    EXPECT_EQ(SetLucru().BifeValori[2], C("2"));
    // 2 x 1500 = 3000 EUR is over the limit and takes the amount to 0. With one hectare, 1500 EUR,
    // the next step must bring back the same 173, so the refusal may not wipe the incomes.
    EXPECT_EQ(txt(14), "0");
    bunuri("1");
    EXPECT_EQ(txt(14), "173");

    // Dwelling and documents edit the working set only.
    sui->onDialog("frmAddLocuinta", [](QDialog& d) {
        auto& w = static_cast<frmAddLocuinta&>(d);
        w.chkLocuinta[1]->setChecked(true);
        w.txtNrCamere->setText("2");
        w.cmdOK->click();
        return w.result();
    });
    e.cmdLocuinta->click();
    // The dialogs must leave the editor's own mode as it was, because the save further down has to
    // update request 7.
    EXPECT_EQ(e.Adaug, ModEditare::Modificare);
    EXPECT_TRUE(SetLucru().LocuinteCerere[1].Bifat);
    EXPECT_EQ(SetLucru().LocuintaCerere.NrCamere, 2);
    sui->onDialog("frmAddActe", [](QDialog& d) {
        auto& w = static_cast<frmAddActe&>(d);
        w.lstBife->item(1)->setCheckState(Qt::Checked);
        w.cmdOK->click();
        return w.result();
    });
    e.cmdActe->click();
    // One character stands for each of the 28 documents, in list order: item(1) is the second, so
    // the 1 is in second place.
    EXPECT_EQ(SetLucru().ActeBife, "01" + QString(26, u'0'));

    // The partner leaves with a reason and an income: the dialog writes the
    // selected member, the editor moves it to the leavers.
    const int codMotiv = int(BD().scalar("SELECT DataID FROM DateGen WHERE Tip = 35 ORDER BY rowid").toLongLong());
    e.lvw->setCurrentItem(e.lvw->topLevelItem(1));
    e.lvw->topLevelItem(1)->setSelected(true);
    // The leaver is picked by position, so this stops the test if the list order changes and
    // another member would be removed.
    ASSERT_EQ(e.lvw->topLevelItem(1)->text(2), "Ion");
    // The answer and the dialog handler are both set up before cmdDelete is clicked, as the
    // removal runs to its end inside that click.
    sui->answer(Answer::Yes);
    sui->onDialog("frmMotiv", [](QDialog& d) {
        auto& w = static_cast<frmMotiv&>(d);
        // Index 0 is expected to be the first reason by rowid, the one read into codMotiv.
        w.cboMembru11->setCurrentIndex(0);
        // click() emits clicked as a user's press does, while setChecked() would emit only the
        // toggle signals.
        w.chkVenit[1]->click();
        w.txtMembru19->setText("1200,5");
        w.cmdOK->click();
        return w.result();
    });
    e.cmdDelete->click();
    ASSERT_EQ(SetLucru().MembriIesiti.size(), 1u);
    EXPECT_EQ(SetLucru().MembriIesiti[0].MembruID, 12);
    EXPECT_EQ(SetLucru().MembriIesiti[0].MotivID, codMotiv);
    EXPECT_EQ(SetLucru().MembriIesiti[0].Suma, C("1200.5"));
    EXPECT_EQ(txt(15), "3");
    EXPECT_EQ(SetLucru().MembriCerere.size(), 3u);
    // The household's income stays 800 and is now shared by three. The leaver's 1200.5 is kept
    // with him and is not added to it. 0.3 x 525.5 = 157.65, rounded up to 158.
    EXPECT_EQ(txt(14), "158");
    // The list is compared whole and in order, so a dialog opened twice or one not asked for also
    // fails here.
    EXPECT_EQ(sui->dialogsShown(),
              (QStringList{"frmAddVenituri", "frmBife", "frmBife", "frmAddLocuinta", "frmAddActe", "frmMotiv"}));

    // Saved, and found again as it was entered.
    const SetLucruCerere salvat = SetLucru();
    sui->clear();
    e.show();
    e.cmdOK_Click();
    ASSERT_EQ(e.result(), int(QDialog::Accepted)) << sui->messages().join(" | ").toStdString();
    EXPECT_EQ(BD().scalar("SELECT Cuantum FROM Cereri WHERE CerereID = 7").toString(), txt(14));
    EXPECT_EQ(BD().scalar("SELECT Valoare FROM Venituri WHERE CerereID = 7 AND CodVenit = 4").toDouble(), 750.5);
    // The tables use their own numbering: the good at index 2, item 13 in the dialog, is expected
    // under NrBifa 11. Incomes and dwellings are stored under index + 1, so 4 and 2 in the
    // neighbouring queries.
    EXPECT_EQ(BD().scalar("SELECT Valoare FROM BifeText WHERE CerereID = 7 AND NrBifa = 11").toDouble(), 1.0);
    EXPECT_EQ(BD().scalar("SELECT COUNT(*) FROM Locuinte WHERE CerereID = 7 AND Cod = 2").toInt(), 1);
    EXPECT_EQ(BD().scalar("SELECT MotivID FROM CMIesiti WHERE CerereID = 7 AND MembruID = 12").toInt(), codMotiv);

    frmAddCerere din(ModEditare::Modificare, 7);
    din.Form_Load();
    // Loading the second editor refills the shared working set from the database. The comparison
    // works because salvat is a copy taken before the save, not a reference to that set.
    const SetLucruCerere regasit = SetLucru();
    EXPECT_EQ(regasit.VenituriCerere, salvat.VenituriCerere);
    EXPECT_EQ(regasit.BifeValori, salvat.BifeValori);
    EXPECT_EQ(regasit.Bife, salvat.Bife);
    EXPECT_EQ(regasit.ActeBife, salvat.ActeBife);
    EXPECT_EQ(regasit.LocuintaCerere, salvat.LocuintaCerere);
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(regasit.LocuinteCerere[std::size_t(i)].Bifat, salvat.LocuinteCerere[std::size_t(i)].Bifat) << i;
    ASSERT_EQ(regasit.MembriIesiti.size(), 1u);
    EXPECT_EQ(regasit.MembriIesiti[0].Suma, C("1200.5"));
    // Three members left, 800 / 3 lei each: class 1.06, 0.3 x 525.5 rounded up.
    EXPECT_EQ(din.txtCerere[14]->text(), "158");
}

// How the clerk reaches a grid cell before typing into it.
enum class Intrare { Click, EnterDinRandulDeSus, SagetaJos, MesajInchis };

// The clerk reaches the cell (row, col) and types the text key by key into
// whatever has the focus, the event loop running between the keys as it
// does for a person at the keyboard.
void tasteazaCaOmul(Grid* g, int rand, int col, const QString& text, Intrare cum)
{
    // The focus is asked for at each key, because it passes from the grid to the cell's editor
    // once typing begins. A window of the application must be active, or there is no focus widget
    // to send keys to.
    const auto focus = [] { return QApplication::focusWidget(); };
    switch (cum) {
    case Intrare::Click: {
        const QRect r = g->CellRect(rand, col);
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, r.center());
        break;
    }
    // Enter and Down are expected to move one row down in the same column, so these two ways need
    // a row above the target.
    case Intrare::EnterDinRandulDeSus:
        g->SetActiveCell(rand - 1, col);
        g->setFocus();
        QTest::keyClick(focus(), Qt::Key_Return);
        break;
    case Intrare::SagetaJos:
        g->SetActiveCell(rand - 1, col);
        g->setFocus();
        QTest::keyClick(focus(), Qt::Key_Down);
        break;
    case Intrare::MesajInchis: {
        g->SetActiveCell(rand, col);
        // A failed ASSERT leaves this helper only. The calling test goes on, and its own checks on
        // the cell then fail.
        ASSERT_TRUE(test::Focalizeaza(g));
        test::MesajPeste(g->window());
        break;
    }
    }
    // The waits let queued focus and editor events run, so the active cell is checked, and the
    // next key sent, once they have settled.
    QTest::qWait(20);
    EXPECT_EQ(g->ActiveRow(), rand);
    EXPECT_EQ(g->ActiveCol(), col);
    for (const QChar ch : text) {
        QTest::keyClick(focus(), ch.toLatin1());
        QTest::qWait(5);
    }
    QTest::keyClick(focus(), Qt::Key_Return);
    QTest::qWait(5);
}

TEST_F(EditorGospodarie, SumeleTastateInGrilePastreazaPrimaCifra)
{
    frmAddCerere e(ModEditare::Modificare, 7);
    e.show();
    e.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&e));
    const auto deschisa = [](QDialog& d) {
        d.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&d));
    };
    for (Intrare cum : {Intrare::Click, Intrare::EnterDinRandulDeSus, Intrare::SagetaJos, Intrare::MesajInchis}) {
        SCOPED_TRACE(int(cum));
        // Incomes: 1200 typed into the first kind's cell is 1200, and so is the total.
        sui->onDialog("frmAddVenituri", [&](QDialog& d) {
            auto& w = static_cast<frmAddVenituri&>(d);
            deschisa(d);
            tasteazaCaOmul(w.grid, 4, 2, "1200", cum);
            EXPECT_EQ(w.grid->Cell(4, 2).Text(), "1200");
            EXPECT_EQ(w.lblTotalVenituri->text(), "Total venituri: 1200 lei");
            w.cmdOK->click();
            return w.result();
        });
        // The cell is given an old value before each round, replacing the 1200 of the previous
        // one. Typing must overwrite it, giving neither 51200 nor 200, and a dialog that stored
        // nothing would leave 5.
        SetLucru().VenituriCerere[3] = C("5");
        e.cmdVenit->click();
        EXPECT_EQ(SetLucru().VenituriCerere[3], C("1200"));
        EXPECT_EQ(e.txtCerere[12]->text(), "1200");

        // Goods: 25 typed is 25.
        std::size_t bifa = 0;
        sui->onDialog("frmBife", [&](QDialog& d) {
            auto& w = static_cast<frmBife&>(d);
            // The handler sets bifa while the click below is running, and it is read after the
            // click returns. Grid row 3 is entry 2 of the list; if that is item 13, for example,
            // the value is at index 2.
            bifa = std::size_t(w.NrBife()[2] - 11); // the valued goods start at item 11
            deschisa(d);
            tasteazaCaOmul(w.grid, 3, 5, "25", cum);
            EXPECT_EQ(w.grid->Cell(3, 5).Text(), "25");
            w.cmdOK->click();
            return w.result();
        });
        e.cmdBife->click();
        EXPECT_EQ(SetLucru().BifeValori[bifa], C("25"));
    }
}

TEST_F(EditorGospodarie, DateleTastateInFerestreSuntCeleTastate)
{
    frmAddCerere e(ModEditare::Adaugare, 0);
    frmAddMembru m(SetLucru(), ModEditare::Adaugare, 0);
    struct Camp {
        const char* nume;
        QDialog* fereastra;
        QDateEdit* camp;
    };
    const Camp campuri[] = {
        {"data cererii", &e, e.dtpData[0]},
        {"data statutului", &e, e.dtpData[1]},
        {"data actului de identitate", &m, m.dtpData[0]},
    };
    // Dates are typed day first: 03.02.2019 is 3 February, not 2 March. The last one has no
    // separators, so the field must split 15, 11 and 2026 by itself.
    const struct {
        const char* tastat;
        QDate data;
    } date[] = {{"01.12.2026", QDate(2026, 12, 1)}, {"03.02.2019", QDate(2019, 2, 3)}, {"15112026", QDate(2026, 11, 15)}};
    for (const Camp& c : campuri) {
        // Fields of the window already open reuse it. Otherwise both are hidden first, so that a
        // single window competes for activation and focus.
        if (!c.fereastra->isVisible()) {
            e.hide();
            m.hide();
            c.fereastra->show();
            test::Activa(c.fereastra);
        }
        for (test::Intrare cum : {test::Intrare::Click, test::Intrare::Tab, test::Intrare::Enter,
                                  test::Intrare::MesajInchis}) {
            for (const auto& d : date) {
                SCOPED_TRACE(std::string(c.nume) + " " + test::NumeIntrare(cum) + " " + d.tastat);
                // The reset date is none of the expected ones, so a value left from the previous
                // round cannot pass for the typed one.
                c.camp->setDate(QDate(2020, 6, 15));
                if (!test::Intra(cum, c.camp))
                    continue; // no field before it that Enter leaves
                ASSERT_TRUE(c.camp->hasFocus());
                test::Tasteaza(QString::fromLatin1(d.tastat));
                // Tab leaves the field, so the date is checked after the field has finished with
                // the typed text.
                test::Apasa(Qt::Key_Tab);
                EXPECT_FALSE(c.camp->hasFocus());
                EXPECT_EQ(c.camp->date(), d.data);
            }
        }
    }
    m.hide();
    // The application date typed drives the status date, as one picked does.
    e.show();
    test::Activa(&e);
    ASSERT_TRUE(test::Intra(test::Intrare::Tab, e.dtpData[0]));
    test::Tasteaza("31.12.2026");
    // The field is not left here, so the status date has to follow while typing. The last day of
    // the year also makes it roll over into 2027.
    EXPECT_EQ(e.DataCerere(), QDate(2026, 12, 31));
    EXPECT_EQ(e.DataStare(), QDate(2027, 1, 1));
}

// Every combo of the editors opens a list in which each row is whole.
TEST_F(EditorGospodarie, ListeleComboArataRandurileIntregi)
{
    frmAddCerere e(ModEditare::Modificare, 7);
    frmAddMembru m(SetLucru(), ModEditare::Adaugare, 0);
    frmAddLocuinta l(SetLucru());
    frmMotiv mo(SetLucru(), 0);
    int verificate = 0;
    for (QDialog* d : std::initializer_list<QDialog*>{&e, &m, &l, &mo}) {
        d->show();
        test::Activa(d);
        for (QComboBox* c : d->findChildren<QComboBox*>()) {
            if (c->count() == 0 || !c->isEnabled())
                continue;
            // A combo on a page that is not current is not visible, so its page is brought up
            // first. One that stays invisible after that is skipped.
            test::ArataPagina(c);
            if (!c->isVisible())
                continue;
            SCOPED_TRACE((d->objectName() + " " + c->objectName()).toStdString());
            // A click on the combo's arrow, as the clerk opens it.
            QTest::mouseClick(c, Qt::LeftButton, {}, QPoint(c->width() - 6, c->height() / 2));
            QTest::qWait(10);
            QAbstractItemView* v = c->view();
            ASSERT_TRUE(v && v->isVisible());
            // The texts are measured with the list's own font, which may differ from the combo's,
            // and compared with the viewport, which leaves out frame and scroll bar.
            const QFontMetrics fm(v->font());
            int cel_mai_lung = 0;
            for (int i = 0; i < c->count(); ++i)
                cel_mai_lung = std::max(cel_mai_lung, fm.horizontalAdvance(c->itemText(i)));
            EXPECT_GE(v->viewport()->width(), cel_mai_lung);
            // The open list is a popup that takes mouse input, so it is closed before the next
            // combo is clicked.
            c->hidePopup();
            QTest::qWait(5);
            ++verificate;
        }
        d->hide();
    }
    // The loop skips empty, disabled and invisible combos, so without this minimum the test could
    // pass having checked none.
    EXPECT_GE(verificate, 10);
}
