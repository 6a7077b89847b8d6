// The decision editor: the pre-fill by the application's state, the
// relabelling by kind, the checks and the record it writes.
#include "bazadecizii.h"
#include "decisions/frmaddanchete.h"
#include "decisions/frmadddispozitie.h"
#include "support/tastare.h"
#include "platform/ui/dataoptionala.h"
#include "platform/ui/listacodata.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QTest>

using namespace kestrova;
using namespace kestrova::test;

namespace {

// Reads records back and sets list fields by code, so the tests can compare codes and stored
// values without depending on list positions.
class Dispozitie : public BazaDecizii {
protected:
    static Row citeste(qint64 id)
    {
        return BD().one(QStringLiteral("SELECT * FROM Dispozitii WHERE DispozitieID = ?"), {id});
    }
    // No selection reads as 0, which lets the case tables write "no kind" as a number.
    static int cod(const QComboBox* c) { return c->currentIndex() < 0 ? 0 : c->currentData().toInt(); }
    // findData gives -1 for a code the list does not hold, and setCurrentIndex(-1) then clears the
    // selection.
    static void alege(QComboBox* c, int codAles) { c->setCurrentIndex(c->findData(codAles)); }
};

} // namespace

// Opens a new decision on an application in each state and compares the fields before anything is
// typed.
TEST_F(Dispozitie, AddModePreFillFollowsTheApplicationsState)
{
    struct Caz {
        int stare;
        bool decizieAnterioara;
        int tip;
        const char* suma;
        const char* sumaNoua;
    };
    // State 2 proposes kind 1 with the application's 120.5 as the amount. State 7 or 8 proposes
    // kind 2: the amount is then the one decided before and 120.5 goes to the new amount, or the
    // first stays empty when there is no earlier decision. States 1 and 9 propose no kind.
    const Caz cazuri[] = {
        {2, false, 1, "120.5", ""}, {3, false, 3, "120.5", ""}, {4, false, 5, "120.5", ""},
        {5, false, 4, "120.5", ""}, {6, false, 6, "120.5", ""}, {7, true, 2, "100", "120.5"},
        {8, true, 2, "100", "120.5"}, {7, false, 2, "", "120.5"}, {1, false, 0, "120.5", ""},
        {9, false, 0, "120.5", ""},
    };
    qint64 id = 0;
    for (const Caz& c : cazuri) {
        // A new application for each case, so decisions stored for one case do not reach the next.
        ++id;
        SCOPED_TRACE(c.stare);
        cerereCu(id, c.stare, 120.5, QDate(2013, 4, 15), QDate(2013, 6, 20), QStringLiteral("motivul starii"));
        if (c.decizieAnterioara) {
            // Two earlier decisions, of 90 and then 100: the expected 100 shows that the later one
            // supplies the old amount.
            dispozitie(id * 10, id, 1, QDate(2013, 5, 1), 1, 90);
            dispozitie(id * 10 + 1, id, 2, QDate(2013, 5, 2), 1, 100);
        }
        frmAddDispozitie f(ModEditare::Adaugare, id);
        EXPECT_EQ(cod(f.cboDispoz[0]), c.tip);
        EXPECT_EQ(f.txtDispoz[2]->text(), c.suma);
        EXPECT_EQ(f.txtDispoz[3]->text(), c.sumaNoua);
        // Month 6 and year 2013 come from the second date given to cerereCu, 20.06.2013, and not
        // from the application's date in April.
        EXPECT_EQ(cod(f.cboDispoz[1]), 6);
        EXPECT_EQ(f.txtDispoz[1]->text(), "2013");
        EXPECT_EQ(f.txtDispoz[4]->text(), "motivul starii");
        EXPECT_EQ(f.txtDispoz[0]->text(), "");
        EXPECT_EQ(f.lblNrCerere->text(), QString::number(id));
        EXPECT_EQ(f.lblDataCerere->text(), "15.04.2013");
        EXPECT_EQ(f.dtpData[0]->date(), QDate::currentDate());
        EXPECT_EQ(f.windowTitle(), "Adaugare dispozitii");
        EXPECT_EQ(f.lblInfo->text(), "Adaugare Dispozitie");
        if (c.tip == 0) {
            EXPECT_FALSE(f.picMiddle->isHidden());
            EXPECT_EQ(f.lblModificarea->text(), "se stabileste suma de:");
            EXPECT_EQ(f.lblMotiv->text(), "Motivul suspendarii:");
            // With no kind proposed, OK is refused until the clerk picks one.
            f.cmdOK_Click();
            EXPECT_EQ(sui->messages().last(), "Tip Dispozitie incorect. Selectati un tip din lista!");
            EXPECT_EQ(f.result(), QDialog::Rejected);
        }
    }
    EXPECT_EQ(BD().scalar("SELECT COUNT(*) FROM Dispozitii WHERE DispozitieID < 10").toInt(), 0);
}

// An application deleted by another PC before the window opened: said once,
// and the window closes as soon as it shows.
TEST_F(Dispozitie, MissingApplicationSaysSoAndTheWindowCloses)
{
    // No application 77 was stored; the message is already there when the constructor returns,
    // before the window is shown.
    frmAddDispozitie f(ModEditare::Adaugare, 77);
    EXPECT_EQ(sui->messages(), QStringList{"Aceasta cerere a fost stearsa de alt utilizator. Modificarile dvs. nu pot "
                                           "avea loc. Aceasta fereastra se va inchide!"});
    f.show();
    // The closing needs the event loop, which QTRY_VERIFY keeps running until the window is hidden
    // or the time is up.
    QTRY_VERIFY(!f.isVisible());
    EXPECT_EQ(f.result(), QDialog::Rejected);
    EXPECT_EQ(BD().scalar("SELECT COUNT(*) FROM Dispozitii").toInt(), 0);
}

// The application deleted by another PC while the clerk fills a new
// inquiry or decision: the first OK says so (and nothing else), writes
// nothing and closes the window.
TEST_F(Dispozitie, OkAfterTheApplicationWasDeletedSaysSoFirstAndWritesNothing)
{
    // The same steps for both editors, since each makes this check in its own cmdOK_Click.
    for (const bool dispozitie : {true, false}) {
        SCOPED_TRACE(dispozitie ? "decision" : "inquiry");
        // Each round uses its own application, because the round deletes it.
        const qint64 id = dispozitie ? 1 : 2;
        cerereCu(id, 2, 50, QDate(2013, 4, 15), QDate(2013, 4, 15), {}, 2);
        membru(id, 100 + id, cnp(QDate(2015, 5, int(id))));
        std::unique_ptr<QDialog> f;
        if (dispozitie) {
            // The typed pointer is needed to reach the fields; f then owns the window and deletes
            // it at the end of the round.
            auto* d = new frmAddDispozitie(ModEditare::Adaugare, id);
            alege(d->cboDispoz[0], 1);
            // May 2014 lies after the application's April 2013, so the period gives no reason for
            // a refusal.
            alege(d->cboDispoz[1], 5);
            tasteaza(d->txtDispoz[1], "2014");
            f.reset(d);
        } else {
            auto* a = new frmAddAnchete(ModEditare::Adaugare, id);
            a->txtCerere[0]->setText(QStringLiteral("Ion"));
            f.reset(a);
        }
        {
            // A second connection to the same file, so the editor's own connection takes no part
            // in the deletion. The block ends its life before OK is pressed.
            Database altPC;
            altPC.open(BD().file());
            altPC.exec("DELETE FROM Cereri WHERE CerereID = ?", {id});
        }
        // Drops what was said while the window opened; the comparison below then covers only what
        // OK says.
        sui->clear();
        if (dispozitie)
            static_cast<frmAddDispozitie*>(f.get())->cmdOK_Click();
        else
            static_cast<frmAddAnchete*>(f.get())->cmdOK_Click();
        // Comparing the whole list also proves that no second message follows from the other
        // checks.
        EXPECT_EQ(sui->messages(), QStringList{"Aceasta cerere a fost stearsa de alt utilizator. Modificarile dvs. nu "
                                               "pot avea loc. Aceasta fereastra se va inchide!"});
        EXPECT_EQ(f->result(), QDialog::Rejected);
        EXPECT_EQ(BD().scalar("SELECT COUNT(*) FROM Dispozitii").toInt(), 0);
        EXPECT_EQ(BD().scalar("SELECT COUNT(*) FROM Anchete").toInt(), 0);
    }
}

// One window goes through the kinds in the order of the table, and that order matters: a kind that
// leaves a caption alone shows what the kind before it set.
TEST_F(Dispozitie, RelabellingByKind)
{
    // State 1 proposes no kind, so the relabelling starts from an unselected list.
    cerereCu(1, 1, 10, QDate(2013, 4, 15));
    frmAddDispozitie f(ModEditare::Adaugare, 1);
    struct Caz {
        int tip;
        const char* modificarea;
        bool sumaNoua;
        const char* motiv;
        bool motivVizibil;
        bool panou;
    };
    // Kinds 3 to 5 leave the amount captions as the previous kind set them.
    const Caz cazuri[] = {
        {2, "se modifica suma de:", true, "Motivul modificarii", true, true},
        {1, "se stabileste suma de:", false, "Motivul modificarii", false, true},
        {3, "se stabileste suma de:", false, "Motivul suspendarii", true, false},
        {4, "se stabileste suma de:", false, "Motivul respingerii", true, false},
        {5, "se stabileste suma de:", false, "Motivul incetarii", true, false},
        {6, "cu suma de:", false, "Motivul reluarii", true, true},
    };
    // Kind 2 writes "se modifica suma de:", kind 1 puts "se stabileste suma de:" back, and 3, 4
    // and 5 keep it. With 2 placed directly before 3, the expected captions would differ.
    for (const Caz& c : cazuri) {
        SCOPED_TRACE(c.tip);
        alege(f.cboDispoz[0], c.tip);
        EXPECT_EQ(f.lblModificarea->text(), c.modificarea);
        // The window is not shown here, so isVisible would be false for each field; isHidden tells
        // whether the field itself was hidden.
        EXPECT_EQ(!f.txtDispoz[3]->isHidden(), c.sumaNoua);
        EXPECT_EQ(!f.lblInSuma->isHidden(), c.sumaNoua);
        EXPECT_EQ(f.lblMotiv->text(), c.motiv);
        EXPECT_EQ(!f.lblMotiv->isHidden(), c.motivVizibil);
        EXPECT_EQ(!f.txtDispoz[4]->isHidden(), c.motivVizibil);
        EXPECT_EQ(!f.picMiddle->isHidden(), c.panou);
    }
}

TEST_F(Dispozitie, ChecksInTheirOrderAgainstTheApplicationDate)
{
    // April 2013 is the limit that the periods below are compared with.
    cerereCu(1, 2, 50, QDate(2013, 4, 15), QDate(2013, 4, 15));
    struct Caz {
        int tip;
        int luna;
        const char* an;
        const char* mesaj; // nothing: saved
    };
    // The first failing check decides the message: kind, month, a blank year, then the period. The
    // month counts only within the application's year: 3/2013 is refused for its month, 1/2012 for
    // its year although the month is lower too, and 3/2014 is saved. The application's own month,
    // 4/2013, is accepted.
    const Caz cazuri[] = {
        {0, 3, "2013", "Tip Dispozitie incorect. Selectati un tip din lista!"},
        {1, 0, "2013", "Selectati o luna corecta!"},
        {1, 3, "  ", "Nu puteti salva datele inainte de a introduce Anul"},
        {1, 3, "2013", "Luna dispozitiei nu poate fi mai mica decat luna depunerii cererii"},
        {1, 12, "2012", "Anul dispozitiei nu poate fi mai mic decat anul depunerii cererii"},
        {1, 1, "2012", "Anul dispozitiei nu poate fi mai mic decat anul depunerii cererii"},
        {1, 4, "2013", nullptr},
        {1, 3, "2014", nullptr},
    };
    for (const Caz& c : cazuri) {
        SCOPED_TRACE(c.an);
        sui->clear();
        frmAddDispozitie f(ModEditare::Adaugare, 1);
        alege(f.cboDispoz[0], c.tip);
        alege(f.cboDispoz[1], c.luna);
        tasteaza(f.txtDispoz[1], c.an);
        // Counted again for each case, because the accepted ones leave their row in the table.
        const int inainte = BD().scalar("SELECT COUNT(*) FROM Dispozitii").toInt();
        f.cmdOK_Click();
        const int dupa = BD().scalar("SELECT COUNT(*) FROM Dispozitii").toInt();
        if (c.mesaj) {
            EXPECT_EQ(sui->messages(), QStringList{c.mesaj});
            EXPECT_EQ(dupa, inainte);
            // A refusal must not end the window as accepted, or the caller would take the decision
            // as saved.
            EXPECT_NE(f.result(), QDialog::Accepted);
        } else {
            EXPECT_EQ(sui->messages(), QStringList{});
            EXPECT_EQ(dupa, inainte + 1);
            EXPECT_EQ(f.result(), QDialog::Accepted);
        }
    }
}

// Follows two records through the editor: a grant with the proposed values, then a modification
// that is reopened and turned into a grant.
TEST_F(Dispozitie, RecordPerKindAndTheFirstKey)
{
    cerereCu(1, 2, 50, QDate(2013, 4, 15), QDate(2013, 4, 15), QStringLiteral("acordat"));
    {
        frmAddDispozitie f(ModEditare::Adaugare, 1);
        // The number is optional: an empty field is stored as 0, not as null.
        tasteaza(f.txtDispoz[0], "");
        // The decimal comma is accepted here and the point further down; both give 12.5.
        tasteaza(f.txtDispoz[2], "12,5");
        f.dtpData[0]->setDate(QDate(2013, 5, 2));
        f.cmdOK_Click();
        ASSERT_EQ(f.result(), QDialog::Accepted);
    }
    // The table was empty, so the first decision gets key 1.
    Row r = citeste(1);
    EXPECT_EQ(r.integer("CerereID"), 1);
    EXPECT_EQ(r.integer("NrDisp"), 0);
    EXPECT_EQ(r.date("DataDisp"), QDate(2013, 5, 2));
    // The start is the first day of the chosen month and year, 4 and 2013, and does not follow the
    // decision's own date, 2 May.
    EXPECT_EQ(r.date("DinData"), QDate(2013, 4, 1));
    EXPECT_EQ(r.integer("Luna"), 4);
    EXPECT_EQ(r.integer("An"), 2013);
    EXPECT_EQ(r.integer("Actiune"), 1);
    EXPECT_EQ(r.value("Cuantum").toDouble(), 12.5);
    // A grant has no old amount, so the column stays null.
    EXPECT_TRUE(r.isNull("CuantumVechi"));
    EXPECT_EQ(r.text("Motiv"), "acordat"); // hidden, saved all the same

    // A modification, then changed to a grant: CuantumVechi stays.
    {
        frmAddDispozitie f(ModEditare::Adaugare, 1);
        alege(f.cboDispoz[0], 2);
        tasteaza(f.txtDispoz[0], "17");
        // For a modification this field holds the old amount and the next one the new: 12.5 goes
        // to CuantumVechi and 80 to Cuantum.
        tasteaza(f.txtDispoz[2], "12.5");
        tasteaza(f.txtDispoz[3], "80");
        tasteaza(f.txtDispoz[4], "venit schimbat");
        f.cmdOK_Click();
        ASSERT_EQ(f.result(), QDialog::Accepted);
    }
    r = citeste(2);
    EXPECT_EQ(r.integer("NrDisp"), 17);
    EXPECT_EQ(r.value("CuantumVechi").toDouble(), 12.5);
    EXPECT_EQ(r.value("Cuantum").toDouble(), 80);
    {
        // Reopening must put the two amounts back into the same fields they were typed in.
        frmAddDispozitie f(ModEditare::Modificare, 2);
        EXPECT_EQ(f.windowTitle(), "Modificare Dispozitie");
        EXPECT_EQ(f.lblInfo->text(), "Modificare Dispozitie");
        EXPECT_EQ(cod(f.cboDispoz[0]), 2);
        EXPECT_EQ(f.txtDispoz[2]->text(), "12.5");
        EXPECT_EQ(f.txtDispoz[3]->text(), "80");
        EXPECT_EQ(f.txtDispoz[0]->text(), "17");
        EXPECT_EQ(cod(f.cboDispoz[1]), 4);
        alege(f.cboDispoz[0], 1);
        // Once the kind is a grant, the same field means the amount granted: 95 replaces the 80 in
        // Cuantum, while the 12.5 in CuantumVechi is left as it was.
        tasteaza(f.txtDispoz[2], "95");
        f.cmdOK_Click();
        ASSERT_EQ(f.result(), QDialog::Accepted);
    }
    r = citeste(2);
    EXPECT_EQ(r.integer("Actiune"), 1);
    EXPECT_EQ(r.value("Cuantum").toDouble(), 95);
    EXPECT_EQ(r.value("CuantumVechi").toDouble(), 12.5);
    // Still two rows: the edit changed its record and did not add another.
    EXPECT_EQ(BD().scalar("SELECT COUNT(*) FROM Dispozitii").toInt(), 2);
}

TEST_F(Dispozitie, EditOfAVanishedDecisionClosesWithNothingWritten)
{
    cerereCu(1, 2, 50, QDate(2013, 4, 15), QDate(2013, 4, 15));
    dispozitie(5, 1, 3, QDate(2013, 5, 1), 1, 50);
    frmAddDispozitie f(ModEditare::Modificare, 5);
    // Deleted after the window has loaded the record, so only the check made at OK can notice it.
    BD().exec("DELETE FROM Dispozitii");
    f.cmdOK_Click();
    EXPECT_EQ(sui->messages(), QStringList{"Aceasta Dispozitie a fost stearsa de alt utilizator. Modificarile dvs. nu "
                                           "pot avea loc. Aceasta fereastra se va inchide!"});
    EXPECT_EQ(f.result(), QDialog::Rejected);
    // An edit of a vanished record must not bring it back as a new row.
    EXPECT_EQ(BD().scalar("SELECT COUNT(*) FROM Dispozitii").toInt(), 0);
}

// A number put into the fields without the keys (which hold the field) is
// refused at OK, whole and named, never read by its first digits.
TEST_F(Dispozitie, NumberFieldsTakeOnlyNumbersOfTheirSize)
{
    cerereCu(1, 2, 50, QDate(2013, 4, 15));
    // camp is the index in txtDispoz: 0 the number, 1 the year, 2 the amount. Each text would give
    // a plausible value if it were cut short: "20a" would read as 20, "9999,5" as 9999 and
    // "1.234,56" as 1.234.
    const struct {
        int camp;
        const char* text;
        const char* mesaj;
    } cazuri[] = {
        {1, "20a", "An: \"20a\" nu este un numar. Campul primeste doar cifre."},
        {1, "20145", "An: \"20145\" nu poate fi pastrat. Campul primeste cel mult 4 cifre."},
        {0, "123456789", "Nr dispozitie: \"123456789\" nu poate fi pastrat. Campul primeste cel mult 8 cifre."},
        {0, "9999,5", "Nr dispozitie: \"9999,5\" nu poate fi pastrat. Campul primeste un numar intreg, fara zecimale."},
        {2, "1.234,56", "Suma: \"1.234,56\" nu poate fi pastrat. Nu se scriu puncte intre mii: scrieti 1234,56."},
    };
    for (const auto& c : cazuri) {
        SCOPED_TRACE(c.text);
        frmAddDispozitie f(ModEditare::Adaugare, 1);
        // A valid month and year come first, so the tested text is the only thing wrong. When the
        // year is the tested field, the next typing replaces 2014.
        alege(f.cboDispoz[1], 5);
        tasteaza(f.txtDispoz[1], "2014");
        tasteaza(f.txtDispoz[static_cast<std::size_t>(c.camp)], c.text);
        sui->clear();
        f.cmdOK_Click();
        EXPECT_EQ(sui->messages(), QStringList{c.mesaj});
        EXPECT_NE(f.result(), QDialog::Accepted);
        // The cursor is placed in the refused field, so the clerk can correct it at once.
        // focusWidget gives the window's own focus field even while the window is not shown.
        EXPECT_EQ(f.focusWidget(), f.txtDispoz[static_cast<std::size_t>(c.camp)]);
    }
    EXPECT_EQ(BD().scalar("SELECT COUNT(*) FROM Dispozitii").toInt(), 0);
}

// A stored decision without a date shows an empty date and keeps none after OK.
TEST_F(Dispozitie, AStoredDecisionWithoutADateKeepsNone)
{
    cerereCu(1, 2, 50, QDate(2013, 4, 15), QDate(2013, 4, 15));
    // DataDisp is left out of the insert, so the stored value is null.
    BD().exec("INSERT INTO Dispozitii (DispozitieID, CerereID, NrDisp, DinData, Luna, An, Actiune, Cuantum) "
              "VALUES (5, 1, 3, '2013-05-01', 5, 2013, 1, 50)");
    frmAddDispozitie f(ModEditare::Modificare, 5);
    // A date field that fell back to today would write today's date into the record at the next
    // OK.
    EXPECT_TRUE(f.dtpData[0]->esteGoala());
    f.cmdOK_Click();
    ASSERT_EQ(f.result(), QDialog::Accepted) << sui->messages().join(" | ").toStdString();
    // Saving an unchanged record must keep the null.
    EXPECT_TRUE(citeste(5).isNull("DataDisp"));
}

// A kind typed into the list relabels the window as picking it does.
TEST_F(Dispozitie, ATypedKindRelabelsTheWindow)
{
    cerereCu(1, 1, 10, QDate(2013, 4, 15));
    frmAddDispozitie f(ModEditare::Adaugare, 1);
    // Keys go to the widget with the focus, so the window has to be shown and active before
    // anything is typed.
    f.show();
    Activa(&f);
    f.cboDispoz[0]->setFocus();
    QTest::qWait(5);
    Tasteaza("modif");
    // The first letters are enough: "modif" is completed to the whole entry.
    EXPECT_EQ(f.cboDispoz[0]->currentText(), "modificare");
    // The captions change while the list still has the focus, before Tab is pressed.
    EXPECT_EQ(f.lblModificarea->text(), "se modifica suma de:");
    EXPECT_FALSE(f.txtDispoz[3]->isHidden());
    Apasa(Qt::Key_Tab);
    EXPECT_EQ(f.lblMotiv->text(), "Motivul modificarii");
    // Leaving the field keeps the completed kind, so its code is the one OK would store.
    EXPECT_EQ(f.cboDispoz[0]->cod(), ActiuneModificare);
}

// A decision number is given once a year (the year of the decision's date,
// of its start when it has none), whichever way the decision is stored; a
// decision keeps the number it has, also one an older decision shares.
TEST_F(Dispozitie, ADecisionNumberIsGivenOnceAYear)
{
    // The last argument is the application's number, 3 here and 12 below; the refusals name that
    // number and not the key.
    cerereCu(1, 2, 50, QDate(2025, 1, 10), QDate(2025, 1, 10), {}, 1, 1, 3);
    cerereCu(2, 2, 60, QDate(2025, 1, 10), QDate(2025, 1, 10), {}, 1, 1, 12);
    // The same number in 2026 and in 2025, both valid, because the years differ. The cases below
    // try to bring them into one year.
    dispozitie(50, 2, 9500, QDate(2026, 1, 10), 1, 60);
    dispozitie(51, 2, 9500, QDate(2025, 3, 1), 1, 60);
    // Without a date: numbered in the year it starts.
    BD().exec("INSERT INTO Dispozitii (DispozitieID, CerereID, NrDisp, DinData, Luna, An, Actiune, Cuantum) "
              "VALUES (52, 2, 9600, '2026-02-01', 2, 2026, 1, 60)");
    // Two imported decisions that share a number.
    dispozitie(53, 1, 700, QDate(2026, 2, 1), 1, 50);
    dispozitie(54, 2, 700, QDate(2026, 2, 3), 1, 60);

    const QString alegeti = " Alegeti alt numar!";
    // The cases run in order on one database, so what one saves is seen by the next. A missing
    // number does not count as given: it is saved twice in 2026. Decision 51 keeps its number
    // 9500, but its date moves from 2025 to 2026, where decision 50 has it, so it is refused.
    // Decision 53 may keep the 700 it shares with 54, but may not take 9500.
    const struct Caz {
        const char* ce;
        qint64 dispozitie; // 0: a new one on application nr 3
        const char* nr;
        QDate data;        // no date: An 2026
        const char* refuz; // nothing: saved
    } cazuri[] = {
        {"new, a number of the year", 0, "9500", QDate(2026, 5, 2),
         "Numarul de dispozitie 9500 a fost deja dat in anul 2026 (cererea nr. 12)."},
        {"new, no date, started in the year", 0, "9500", QDate(),
         "Numarul de dispozitie 9500 a fost deja dat in anul 2026 (cererea nr. 12)."},
        {"new, dated, a number given without a date", 0, "9600", QDate(2026, 7, 1),
         "Numarul de dispozitie 9600 a fost deja dat in anul 2026 (cererea nr. 12)."},
        {"new, the same number in another year", 0, "9500", QDate(2027, 1, 5), nullptr},
        {"new, a free number", 0, "9501", QDate(2026, 5, 2), nullptr},
        {"new, no number", 0, "", QDate(2026, 5, 2), nullptr},
        {"new, no number again", 0, "", QDate(2026, 5, 3), nullptr},
        {"edited, its own number", 50, "9500", QDate(2026, 1, 11), nullptr},
        {"edited, a number it shares with an imported one", 53, "700", QDate(2026, 2, 1), nullptr},
        {"edited, a number of the year", 53, "9500", QDate(2026, 2, 1),
         "Numarul de dispozitie 9500 a fost deja dat in anul 2026 (cererea nr. 12)."},
        {"edited, its number moved into a year that gave it", 51, "9500", QDate(2026, 3, 1),
         "Numarul de dispozitie 9500 a fost deja dat in anul 2026 (cererea nr. 12)."},
        {"edited, a free number", 54, "701", QDate(2026, 2, 3), nullptr},
    };
    for (const Caz& c : cazuri) {
        SCOPED_TRACE(c.ce);
        sui->clear();
        const int numar = BD().scalar("SELECT COUNT(*) FROM Dispozitii").toInt();
        const auto numarSiData = [](qint64 id) { return citeste(id).text("NrDisp") + "/" + citeste(id).text("DataDisp"); };
        // Kept for an edit only, to prove later that a refusal left the row as it was.
        const QString randInainte = c.dispozitie ? numarSiData(c.dispozitie) : QString();
        std::unique_ptr<frmAddDispozitie> f = c.dispozitie
                                                  ? std::make_unique<frmAddDispozitie>(ModEditare::Modificare, c.dispozitie)
                                                  : std::make_unique<frmAddDispozitie>(ModEditare::Adaugare, 1);
        tasteaza(f->txtDispoz[0], c.nr);
        // An invalid date in the table means none, so the field is emptied; a new decision would
        // otherwise keep the current date it opens with.
        if (c.data.isValid())
            f->dtpData[0]->setData(c.data);
        else
            f->dtpData[0]->goleste();
        // The start is February 2026 in each case, which gives the year when there is no date. The
        // case dated 5 January 2027 is saved despite this start, because the date comes first.
        tasteaza(f->txtDispoz[1], "2026");
        alege(f->cboDispoz[1], 2);
        f->cmdOK_Click();
        if (c.refuz) {
            EXPECT_EQ(sui->messages(), QStringList{QString::fromLatin1(c.refuz) + alegeti});
            EXPECT_NE(f->result(), QDialog::Accepted);
            // For a new decision the row count shows that nothing was added; for an edit the row
            // itself is compared as well.
            EXPECT_EQ(BD().scalar("SELECT COUNT(*) FROM Dispozitii").toInt(), numar);
            if (c.dispozitie) {
                EXPECT_EQ(numarSiData(c.dispozitie), randInainte);
            }
        } else {
            EXPECT_EQ(sui->messages(), QStringList{});
            ASSERT_EQ(f->result(), QDialog::Accepted);
            // A new decision is found by the highest key, since it was the last one added.
            const Row r =
                citeste(c.dispozitie ? c.dispozitie : BD().scalar("SELECT MAX(DispozitieID) FROM Dispozitii").toLongLong());
            EXPECT_EQ(r.integer("NrDisp"), QString::fromLatin1(c.nr).toLongLong()); // no number: 0
            EXPECT_EQ(r.date("DataDisp"), c.data);
        }
    }
}
