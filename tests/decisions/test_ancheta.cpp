// The inquiry editor: the validity rule, the checks in their order and the
// record it writes.
#include "bazadecizii.h"
#include "decisions/calculexpirare.h"
#include "decisions/frmaddanchete.h"
#include "decisions/frmadddispozitie.h"
#include "support/tabelastricata.h"
#include "support/tastare.h"
#include "platform/ui/dataoptionala.h"
#include "platform/ui/listacodata.h"
#include "platform/ui/renuntare.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace kestrova;
using namespace kestrova::test;

namespace {

// Exercises the inquiry editor from its date arithmetic up to the row stored in Anchete.
// SaseLuniDupa and CalculExpirare are called as plain functions. The remaining tests first store
// an application with its members, then build frmAddAnchete for it and drive it by setting widgets
// or by simulated keys and clicks. Pressing OK either refuses with a message or writes the row, so
// the tests compare the messages, result() and the stored columns. The recorder sui gathers
// messages from every step, which is why it is cleared just before the step whose messages are
// compared.
class Ancheta : public BazaDecizii {
protected:
    // Selects by the code held as item data, not by position. findData gives -1 for a code that is
    // not in the list, which leaves the box without a selection.
    static void alege(QComboBox* c, int cod) { c->setCurrentIndex(c->findData(cod)); }
    // Fills every field the checks ask for.
    static void completeaza(frmAddAnchete& f)
    {
        tasteaza(f.txtCerere[0], "ionescu maria");
        tasteaza(f.txtCerere[1], "2");
        tasteaza(f.txtCerere[2], "45.5");
        alege(f.cboCerere[0], 1);
        alege(f.cboCerere[1], 2);
        // Box 2 is skipped on purpose of the checks: OK accepts a form without it, and
        // RecordAndEditDisplay relies on it staying unselected.
        alege(f.cboCerere[3], 1);
    }
};

} // namespace

// The day number is kept and any excess runs into the next month, unlike QDate::addMonths, which
// stops at the month's last day.
TEST(SaseLuni, DaysPastTheMonthsEndCarryOver)
{
    // 31 August plus six months would be 31 February; 2024 has 29 days there, so the two extra
    // days give 2 March. 31 March leads to 31 September, one day too many, hence 1 October. 30
    // June fits into December and stays on the 30th.
    const struct {
        QDate de;
        QDate pana;
    } cazuri[] = {
        {QDate(2023, 8, 31), QDate(2024, 3, 2)},
        {QDate(2023, 8, 29), QDate(2024, 2, 29)},
        {QDate(2023, 7, 15), QDate(2024, 1, 15)},
        {QDate(2023, 3, 31), QDate(2023, 10, 1)},
        {QDate(2023, 6, 30), QDate(2023, 12, 30)},
    };
    for (const auto& c : cazuri)
        EXPECT_EQ(SaseLuniDupa(c.de), c.pana) << c.de.toString().toStdString();
}

// The validity ends six months after the inquiry if some child is still a minor beyond that date,
// otherwise on the last eighteenth birthday. With no child at all there is no end date and the
// reason is Incetata.
TEST_F(Ancheta, ValidityByTheChildrensEighteenthBirthdays)
{
    using M = Expirare::Motiv;
    // Born in 1980, so an adult on every date in the table: counted among the members, never among
    // the children.
    const QString adult = cnp(QDate(1980, 1, 1));
    const struct {
        QDate data;
        QStringList cnpuri;
        QDate sfarsit;
        M motiv;
        int copii;
    } cazuri[] = {
        {QDate(2023, 8, 31), {adult, cnp(QDate(2010, 5, 5))}, QDate(2024, 3, 2), M::SaseLuni, 1},
        {QDate(2023, 8, 29), {adult, cnp(QDate(2010, 5, 5))}, QDate(2024, 2, 29), M::SaseLuni, 1},
        {QDate(2023, 7, 15), {cnp(QDate(2010, 5, 5))}, QDate(2024, 1, 15), M::SaseLuni, 1},
        // turning 18 within the six months: the latest of those birthdays
        {QDate(2024, 1, 15), {adult, cnp(QDate(2006, 5, 10))}, QDate(2024, 5, 10), M::Majorat, 1},
        {QDate(2024, 1, 15), {cnp(QDate(2006, 6, 20)), cnp(QDate(2006, 5, 10))}, QDate(2024, 6, 20), M::Majorat, 2},
        // on the six-month date: still the birthday rule
        {QDate(2024, 1, 15), {cnp(QDate(2006, 7, 15))}, QDate(2024, 7, 15), M::Majorat, 1},
        // one child beyond the six months decides
        {QDate(2024, 1, 15), {cnp(QDate(2006, 2, 1)), cnp(QDate(2015, 1, 1))}, QDate(2024, 7, 15), M::SaseLuni, 2},
        // 18 on the inquiry date itself: not a child
        {QDate(2024, 1, 15), {adult, cnp(QDate(2006, 1, 15))}, QDate(), M::Incetata, 0},
        {QDate(2024, 1, 15), {}, QDate(), M::Incetata, 0},
    };
    int i = 0;
    for (const auto& c : cazuri) {
        SCOPED_TRACE(i++);
        const Expirare e = CalculExpirare(c.data, c.cnpuri);
        EXPECT_EQ(e.sfarsit, c.sfarsit);
        EXPECT_EQ(e.motiv, c.motiv);
        EXPECT_EQ(e.copii, c.copii);
        // Members are counted from the whole list of CNPs, adults included, so an ended case can
        // still have members: the adult with the child who has just turned 18 gives two members
        // and no children.
        EXPECT_EQ(e.membri, c.cnpuri.size());
    }
}

TEST_F(Ancheta, LabelsFollowTheDateAndNoChildClearsTheReason)
{
    cerereCu(1, 2, 100, QDate(2023, 1, 10));
    membru(1, 101, cnp(QDate(1980, 1, 1)));
    membru(1, 102, cnp(QDate(2010, 5, 5)));
    frmAddAnchete f(ModEditare::Adaugare, 1);
    EXPECT_EQ(f.lblNrMembrii->text(), "2");
    EXPECT_EQ(f.lblNrCopii->text(), "1");
    // These three labels are already filled by the constructor; nothing has been recalculated by
    // the test yet.
    EXPECT_EQ(f.lblMotiv->text(), "valabilitate 6 luni");
    f.dtpData[0]->setDate(QDate(2023, 8, 31));
    // The date is set from code and the field never loses focus here, so the test asks for the
    // recalculation itself.
    f.Recalculeaza();
    EXPECT_EQ(f.lblDataExp->text(), "02.03.2024");
    // The child born in May 2010 is 19 on this date, so no minor is left, the reason is emptied
    // and the count falls to zero.
    f.dtpData[0]->setDate(QDate(2030, 1, 1));
    f.Recalculeaza();
    EXPECT_EQ(f.lblDataExp->text(), "Cererea este INCETATA!");
    EXPECT_EQ(f.lblMotiv->text(), "");
    EXPECT_EQ(f.lblNrCopii->text(), "0");
    EXPECT_EQ(sui->messages().last(), "La aceasta data nu mai exista nici un copil, deci Ancheta e lipsita de sens!");
}

// The members cannot be read when the date is left (a damaged page): the
// error is told and the labels show nothing, not the validity and counts of
// the date shown before.
TEST_F(Ancheta, LabelsTheMembersCannotGiveShowNothing)
{
    cerereCu(1, 2, 100, QDate(2023, 1, 10));
    membru(1, 101, cnp(QDate(1980, 1, 1)));
    membru(1, 102, cnp(QDate(2010, 5, 5)));
    frmAddAnchete f(ModEditare::Adaugare, 1);
    // The labels must hold text before the damage, otherwise finding them empty at the end would
    // prove nothing.
    ASSERT_EQ(f.lblNrMembrii->text(), "2");
    // Done only after the form is built, because the constructor has to read the members
    // successfully first.
    StricaTabela(BD().file(), "CereriMembrii");
    sui->clear();
    f.dtpData[0]->setDate(QDate(2023, 8, 31));
    // The window is never shown, so it has no real focus to lose; the event is sent by hand to set
    // off what leaving the date does.
    QFocusEvent iesire(QEvent::FocusOut);
    QApplication::sendEvent(f.dtpData[0], &iesire);
    EXPECT_EQ(sui->messages().size(), 1);
    for (const QLabel* l : {f.lblDataExp, f.lblMotiv, f.lblNrMembrii, f.lblNrCopii})
        EXPECT_EQ(l->text(), "") << l->objectName().toStdString();
}

// Each case spoils one field of an otherwise complete form, so exactly one message is expected:
// the check for that field speaks and the save stops there.
TEST_F(Ancheta, ChecksInTheirOrder)
{
    // The application records one child and has one member who is a child, so the warning about
    // differing counts has no cause to appear among the compared messages.
    cerereCu(1, 2, 100, QDate(2023, 1, 10), {}, {}, 1);
    membru(1, 102, cnp(QDate(2015, 5, 5)));
    // The lambdas capture nothing, which lets them convert to plain function pointers. Blanks
    // alone count as a missing name, and a room count of \".\" or \"0\" is refused like an empty
    // one.
    const struct {
        void (*strica)(frmAddAnchete&);
        const char* mesaj;
    } cazuri[] = {
        {[](frmAddAnchete& f) { tasteaza(f.txtCerere[0], "   "); },
         "Nu puteti salva datele inainte de a introduce Numele Intocmitorului"},
        {[](frmAddAnchete& f) { tasteaza(f.txtCerere[1], "."); },
         "Nu puteti salva datele inainte de a introduce Numarul de camere"},
        {[](frmAddAnchete& f) { tasteaza(f.txtCerere[1], "0"); },
         "Nu puteti salva datele inainte de a introduce Numarul de camere"},
        {[](frmAddAnchete& f) { tasteaza(f.txtCerere[2], ""); },
         "Nu puteti salva datele inainte de a introduce Suprafata"},
        {[](frmAddAnchete& f) { f.cboCerere[0]->setCurrentIndex(-1); }, "Tipul locuintei incorect. Selectati din lista!"},
        {[](frmAddAnchete& f) { f.cboCerere[1]->setCurrentIndex(-1); },
         "Regim juridic incorect. Selectati un Regim juridic din lista!"},
        {[](frmAddAnchete& f) { f.cboCerere[3]->setCurrentIndex(-1); },
         "Detine in proprietate incorect. Selectati din lista: 'in proprietate' sau 'in folosinta'!"},
    };
    for (const auto& c : cazuri) {
        SCOPED_TRACE(c.mesaj);
        frmAddAnchete f(ModEditare::Adaugare, 1);
        completeaza(f);
        c.strica(f);
        // Filling and spoiling the form may leave messages of their own; what is compared comes
        // from OK alone.
        sui->clear();
        f.cmdOK_Click();
        EXPECT_EQ(sui->messages(), QStringList{c.mesaj});
        EXPECT_NE(f.result(), QDialog::Accepted);
    }
    // All the cases share one database, so a single count at the end covers every refused save.
    EXPECT_EQ(BD().scalar("SELECT COUNT(*) FROM Anchete").toInt(), 0);
}

TEST_F(Ancheta, WarningsLetTheSaveGoOnAndTheEmptyValidityIsStored)
{
    // The application claims two children, while the member born in May 2000 is 23 on the inquiry
    // date. The form therefore counts none, which raises both the mismatch warning and the ones
    // about missing children.
    cerereCu(1, 2, 100, QDate(2023, 1, 10), {}, {}, 2);
    membru(1, 101, cnp(QDate(1980, 1, 1)));
    membru(1, 102, cnp(QDate(2000, 5, 5)));
    frmAddAnchete f(ModEditare::Adaugare, 1);
    completeaza(f);
    f.dtpData[0]->setDate(QDate(2023, 9, 1));
    sui->clear();
    f.cmdOK_Click();
    ASSERT_EQ(f.result(), QDialog::Accepted);
    const QString faraCopii = "La aceasta data nu mai exista nici un copil, deci Ancheta e lipsita de sens!";
    // The order matters as well as the texts: the mismatch comes first, and the message about no
    // children is given twice during one OK, around the advice to change the date or give up.
    EXPECT_EQ(sui->messages(),
              (QStringList{"Numarul de copii din Ancheta nu coincide cu numarul de copii din Cerere. Verificati cauza in "
                           "Cerere!",
                           faraCopii,
                           "Pentru Data Selectata nu mai sunt copii, asa ca ancheta nu are sens! Fie schimbati Data "
                           "Anchetei, fie Renuntati",
                           faraCopii}));
    const Row r = BD().one("SELECT * FROM Anchete");
    EXPECT_EQ(r.integer("AnchetaID"), 1);
    // An ended application has no validity date, so the column stays null while the reason is
    // stored as empty text and the count as \"0\".
    EXPECT_TRUE(r.isNull("DataExpirarii"));
    EXPECT_EQ(r.text("Motiv"), "");
    EXPECT_EQ(r.text("NrCopii"), "0");
    EXPECT_EQ(r.text("NrMembrii"), "2");

    // Reopened: the ended application, never a date of 1899.
    sui->clear();
    frmAddAnchete g(ModEditare::Modificare, 1);
    EXPECT_EQ(g.lblDataExp->text(), "Cererea este INCETATA!");
    EXPECT_EQ(g.windowTitle(), "Modificare Ancheta");
    // Merely opening such an inquiry must not repeat the warnings given when it was saved.
    EXPECT_EQ(sui->messages(), QStringList{});
}

TEST_F(Ancheta, RecordAndEditDisplay)
{
    cerereCu(1, 2, 100, QDate(2023, 1, 10), {}, {}, 1);
    membru(1, 101, cnp(QDate(1980, 1, 1)));
    membru(1, 102, cnp(QDate(2010, 5, 5)));
    {
        // The inner scope destroys the adding form before the record is read and opened again for
        // editing.
        frmAddAnchete f(ModEditare::Adaugare, 1);
        completeaza(f);
        f.dtpData[0]->setDate(QDate(2023, 8, 31));
        // The blanks around each text are there to show that it is trimmed before storing: \" text
        // 3 \" comes back as \"text 3\". Fields 0 to 2 keep what completeaza typed.
        for (int i = 3; i < 12; ++i)
            tasteaza(f.txtCerere[static_cast<std::size_t>(i)], QStringLiteral(" text %1 ").arg(i));
        f.cmdOK_Click();
        ASSERT_EQ(f.result(), QDialog::Accepted);
    }
    Row r = BD().one("SELECT * FROM Anchete");
    EXPECT_EQ(r.integer("CerereID"), 1);
    EXPECT_EQ(r.date("DataAncheta"), QDate(2023, 8, 31));
    EXPECT_EQ(r.text("Intocmitor"), "ionescu maria"); // capitalised only when the field is left
    EXPECT_EQ(r.date("DataExpirarii"), QDate(2024, 3, 2));
    EXPECT_EQ(r.text("Motiv"), "valabilitate 6 luni");
    EXPECT_EQ(r.text("NrCamere"), "2");
    EXPECT_EQ(r.text("SuprUtila"), "45.5");
    EXPECT_EQ(r.integer("TipLocuinta"), 1);
    EXPECT_EQ(r.integer("RegimJuridic"), 2);
    // Box 2 was never chosen. It is stored as null and must come back below as no selection, not
    // as the first entry of the list.
    EXPECT_TRUE(r.isNull("TipLocuire"));
    EXPECT_EQ(r.integer("TipDetinere"), 1);
    EXPECT_EQ(r.text("Bunuri"), "text 3");
    EXPECT_EQ(r.text("Aspecte"), "text 11");

    frmAddAnchete g(ModEditare::Modificare, 1);
    EXPECT_EQ(g.cboCerere[2]->currentIndex(), -1);
    EXPECT_EQ(g.cboCerere[1]->currentData().toInt(), 2);
    EXPECT_EQ(g.lblDataExp->text(), "02.03.2024");
    EXPECT_EQ(g.txtCerere[11]->text(), "text 11");
    // The test does not call Recalculeaza after this change, yet OK must store the validity of the
    // new date: 29 August plus six months is 29 February 2024, not the earlier 2 March.
    g.dtpData[0]->setDate(QDate(2023, 8, 29));
    tasteaza(g.txtCerere[1], "3");
    g.cmdOK_Click();
    ASSERT_EQ(g.result(), QDialog::Accepted);
    r = BD().one("SELECT * FROM Anchete");
    EXPECT_EQ(r.date("DataExpirarii"), QDate(2024, 2, 29));
    EXPECT_EQ(r.text("NrCamere"), "3");
    // Still one row: saving in edit mode updates the inquiry instead of adding a second one.
    EXPECT_EQ(BD().scalar("SELECT COUNT(*) FROM Anchete").toInt(), 1);
}

// The inquiry's and the decision's dates typed by the clerk are the dates stored.
TEST_F(Ancheta, DatesTypedIntoTheInquiryAndTheDecisionAreStored)
{
    cerereCu(1, 2, 100, QDate(2023, 1, 10), QDate(2023, 2, 1), {}, 1);
    membru(1, 101, cnp(QDate(1980, 1, 1)));
    membru(1, 102, cnp(QDate(2010, 5, 5)));
    int zi = 1;
    // The date field is entered in each of these ways, since the way focus arrives can decide
    // where the typed digits land.
    for (Intrare cum : {Intrare::Click, Intrare::Tab, Intrare::Enter, Intrare::MesajInchis}) {
        SCOPED_TRACE(NumeIntrare(cum));
        // Raised before use, so the rounds type 2, 3, 4 and 5 August. A date left over from an
        // earlier round cannot pass for the current one.
        ++zi;
        const QDate data(2023, 8, zi);
        const QString tastat = data.toString("dd.MM.yyyy");
        {
            frmAddAnchete f(ModEditare::Adaugare, 1);
            completeaza(f);
            // A preset different from every typed date: if the typing were lost, 15 June would be
            // stored and the comparison would fail.
            f.dtpData[0]->setDate(QDate(2023, 6, 15));
            f.show();
            Activa(&f);
            // When Intra returns false, typing and saving are skipped for this way of entering.
            if (Intra(cum, f.dtpData[0])) {
                ASSERT_TRUE(f.dtpData[0]->hasFocus());
                Tasteaza(tastat);
                // Leaves the field so that the typed text is taken over. cmdOK_Click is called
                // directly and moves no focus, unlike a click on the button.
                Apasa(Qt::Key_Tab);
                f.cmdOK_Click();
                ASSERT_EQ(f.result(), QDialog::Accepted) << sui->messages().join(" | ").toStdString();
                // Rows pile up over the rounds, so the highest key picks the one just saved.
                EXPECT_EQ(BD().one("SELECT DataAncheta FROM Anchete ORDER BY AnchetaID DESC LIMIT 1").date("DataAncheta"),
                          data);
            }
        }
        {
            // The same typing is repeated in the decision's form, on the same application, with
            // its amount given using a decimal comma.
            frmAddDispozitie f(ModEditare::Adaugare, 1);
            tasteaza(f.txtDispoz[2], "12,5");
            f.dtpData[0]->setDate(QDate(2023, 6, 15));
            f.show();
            Activa(&f);
            if (Intra(cum, f.dtpData[0])) {
                ASSERT_TRUE(f.dtpData[0]->hasFocus());
                Tasteaza(tastat);
                Apasa(Qt::Key_Tab);
                f.cmdOK_Click();
                ASSERT_EQ(f.result(), QDialog::Accepted) << sui->messages().join(" | ").toStdString();
                EXPECT_EQ(BD().one("SELECT DataDisp FROM Dispozitii ORDER BY DispozitieID DESC LIMIT 1").date("DataDisp"),
                          data);
            }
        }
    }
}

TEST_F(Ancheta, EditOfAVanishedInquiryClosesWithNothingWritten)
{
    cerereCu(1, 2, 100, QDate(2023, 1, 10), {}, {}, 1);
    membru(1, 102, cnp(QDate(2015, 5, 5)));
    ancheta(5, 1, QDate(2023, 6, 1));
    frmAddAnchete f(ModEditare::Modificare, 5);
    completeaza(f);
    // Removes the row behind the open form, as another user would. The form was completed first so
    // that the field checks do not stop OK before it reaches the missing row.
    BD().exec("DELETE FROM Anchete");
    sui->clear();
    f.cmdOK_Click();
    EXPECT_EQ(sui->messages(), QStringList{"Aceasta Ancheta a fost stearsa de alt utilizator. Modificarile dvs. nu pot "
                                           "avea loc. Aceasta fereastra se va inchide!"});
    EXPECT_EQ(f.result(), QDialog::Rejected);
    // The vanished inquiry must not be brought back by an insert.
    EXPECT_EQ(BD().scalar("SELECT COUNT(*) FROM Anchete").toInt(), 0);
}

// A stored inquiry without a date shows an empty date, and OK asks for one
// instead of storing a date nobody typed.
TEST_F(Ancheta, AStoredInquiryWithoutADateAsksForOne)
{
    cerereCu(1, 2, 100, QDate(2023, 1, 10), {}, {}, 1);
    membru(1, 102, cnp(QDate(2015, 5, 5)));
    ancheta(5, 1, QDate());
    frmAddAnchete f(ModEditare::Modificare, 5);
    completeaza(f);
    EXPECT_TRUE(f.dtpData[0]->esteGoala());
    sui->clear();
    f.cmdOK_Click();
    EXPECT_EQ(sui->messages().last(), "Nu puteti salva datele inainte de a Data Ancheta");
    EXPECT_NE(f.result(), QDialog::Accepted);
    // The refused OK must leave the column null in the stored row too.
    EXPECT_TRUE(BD().one("SELECT DataAncheta FROM Anchete WHERE AnchetaID = 5").isNull("DataAncheta"));
}

// A new inquiry whose OK was refused, then left without a change (by Esc or
// a click on Renunt), closes without asking; with the family's children or
// without any. Something typed still asks.
TEST_F(Ancheta, ARefusedOkLeavesNothingToAskAbout)
{
    cerereCu(1, 2, 100, QDate(2023, 1, 10), {}, {}, 1);
    membru(1, 101, cnp(QDate(1980, 1, 1)));
    membru(1, 102, cnp(QDate(2015, 5, 5)));
    // The second application has only an adult member and records no children, so its form starts
    // in the state where messages about missing children can arise.
    cerereCu(2, 2, 101, QDate(2023, 1, 10), {}, {}, 0);
    membru(2, 103, cnp(QDate(1980, 1, 1)));
    const auto clic = [](QWidget* w) {
        // Press and release are separated by short waits so that the events caused by the change
        // of focus are handled in between, as with a clerk's click.
        QTest::mousePress(w, Qt::LeftButton);
        QTest::qWait(30);
        QTest::mouseRelease(w, Qt::LeftButton);
        QTest::qWait(30);
    };
    for (qint64 cerere : {1, 2})
        for (bool esc : {true, false}) {
            SCOPED_TRACE(std::to_string(cerere) + (esc ? " Esc" : " Renunt"));
            frmAddAnchete f(ModEditare::Adaugare, cerere);
            f.show();
            Activa(&f);
            // Starting inside the date field makes the click on OK also leave that field, so its
            // recalculation runs although nothing was typed.
            ASSERT_TRUE(Intra(Intrare::Click, f.dtpData[0]));
            clic(f.cmdOK);
            // Looks for the refusal among the messages instead of comparing the whole list, since
            // the childless application may add others.
            ASSERT_TRUE(sui->messages().contains("Nu puteti salva datele inainte de a introduce Numele Intocmitorului"))
                << sui->messages().join(" | ").toStdString();
            sui->clear();
            if (esc)
                Apasa(Qt::Key_Escape);
            else
                clic(f.cmdCancel);
            EXPECT_FALSE(sui->messages().contains(Renuntare::Intrebare)) << sui->messages().join(" | ").toStdString();
            EXPECT_FALSE(f.isVisible());
            sui->clear();
        }

    frmAddAnchete f(ModEditare::Adaugare, 1);
    f.show();
    Activa(&f);
    clic(f.cmdOK);
    ASSERT_TRUE(Intra(Intrare::Click, f.txtCerere[3]));
    Tasteaza("tv");
    sui->clear();
    // The answer is set before the key is pressed because the question is asked while Esc is being
    // handled. No keeps the form open.
    sui->answer(Answer::No);
    Apasa(Qt::Key_Escape);
    EXPECT_EQ(sui->messages(), QStringList{Renuntare::Intrebare});
    EXPECT_TRUE(f.isVisible());
}

// A stored inquiry whose date is typed over and given back (Esc, or the same
// date typed again) keeps the validity, reason and counts it was stored with:
// OK leaves its row as it was.
TEST_F(Ancheta, ADateGivenBackLeavesTheStoredInquiryAsItWas)
{
    cerereCu(1, 2, 100, QDate(2023, 1, 10), {}, {}, 1);
    membru(1, 101, cnp(QDate(1980, 1, 1)));
    membru(1, 102, cnp(QDate(2015, 5, 5)));
    // As an import stores them: not what the editor computes for the date.
    BD().exec("INSERT INTO Anchete (AnchetaID, CerereID, DataAncheta, Intocmitor, DataExpirarii, Motiv, NrMembrii, "
              "NrCopii, TipLocuinta, RegimJuridic, TipDetinere, NrCamere, SuprUtila) VALUES (5, 1, '2026-01-15', "
              "'Ionescu Maria', '2026-07-15', 'Ancheta initiala', '3', '1', 1, 2, 1, '2', '45')");
    // Reads the row afresh on each call as a list of texts, so the state before and after a save
    // can be compared in one step.
    const auto rand = [] {
        const Row r = BD().one("SELECT * FROM Anchete WHERE AnchetaID = 5");
        QStringList out;
        for (const char* c : {"DataAncheta", "DataExpirarii", "Motiv", "NrMembrii", "NrCopii", "Intocmitor"})
            out << r.text(QString::fromLatin1(c));
        return out;
    };
    const QStringList stocat = rand();
    // 31 February is no real day and \"150\" is an unfinished date, so Esc must restore the stored
    // one. 1 March is valid and is really taken over before the old date is typed back.
    const struct {
        const char* ce;
        const char* tastat;
        Qt::Key tasta;
    } cazuri[] = {
        {"a date that is no day, Esc", "31022026", Qt::Key_Escape},
        {"a partial date, Esc", "150", Qt::Key_Escape},
        {"another date, then the same date again", "01032026", Qt::Key_Tab},
    };
    for (const auto& c : cazuri) {
        SCOPED_TRACE(c.ce);
        sui->clear();
        frmAddAnchete f(ModEditare::Modificare, 5);
        f.show();
        Activa(&f);
        ASSERT_TRUE(Intra(Intrare::Click, f.dtpData[0]));
        Tasteaza(c.tastat);
        Apasa(c.tasta);
        // Checks that the other date did replace the stored reason and the three members with
        // computed values; only then does typing 15 January again show that the stored ones
        // return.
        if (c.tasta == Qt::Key_Tab) {
            EXPECT_EQ(f.lblMotiv->text(), "valabilitate 6 luni");
            EXPECT_EQ(f.lblNrMembrii->text(), "2");
            ASSERT_TRUE(Intra(Intrare::Click, f.dtpData[0]));
            Tasteaza("15012026");
            Apasa(Qt::Key_Tab);
        }
        EXPECT_EQ(f.dtpData[0]->data(), QDate(2026, 1, 15));
        EXPECT_EQ(f.lblDataExp->text(), "15.07.2026");
        EXPECT_EQ(f.lblMotiv->text(), "Ancheta initiala");
        EXPECT_EQ(f.lblNrMembrii->text(), "3");
        EXPECT_EQ(f.lblNrCopii->text(), "1");
        QTest::mouseClick(f.cmdOK, Qt::LeftButton);
        ASSERT_EQ(f.result(), QDialog::Accepted) << sui->messages().join(" | ").toStdString();
        EXPECT_EQ(rand(), stocat);
    }

    // Another date saved: the validity, reason and counts of that date.
    frmAddAnchete f(ModEditare::Modificare, 5);
    f.show();
    Activa(&f);
    ASSERT_TRUE(Intra(Intrare::Click, f.dtpData[0]));
    Tasteaza("01032026");
    // No Tab this time: the click goes straight from the date to OK, and the typed date must still
    // be taken over. 1 March gives 1 September, with two members and one child counted from the
    // family.
    QTest::mouseClick(f.cmdOK, Qt::LeftButton);
    ASSERT_EQ(f.result(), QDialog::Accepted) << sui->messages().join(" | ").toStdString();
    EXPECT_EQ(rand(), (QStringList{"2026-03-01", "2026-09-01", "valabilitate 6 luni", "2", "1", "Ionescu Maria"}));
}
