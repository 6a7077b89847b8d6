/*
 * Tests the months kept in StatePlata through the window that lists them and generates a year of
 * twelve, and the dialog that adds or changes one month. Rows are put in before the window is
 * built, because it reads the table and reports missing or doubled months as it opens. Most
 * expectations lean on the active month, March 2015, held in memory and not in the table. The last
 * two tests belong together: one starts the other, Copil, as two PCs working on the same database
 * file, then compares their messages and the rows written.
 */
#include "bazareferinta.h"
#include "reference/frmgenerarean.h"
#include "reference/luniplata.h"
#include "support/douapc.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeView>

using namespace kestrova;
using namespace kestrova::test;

namespace {

struct LuniPlata : BazaReferinta {
    void SetUp() override
    {
        BazaReferinta::SetUp();
        BD().exec("DELETE FROM StatePlata");
    }
    // Adds one row for each month given, without the checks of the windows, so a month given twice
    // makes a doubled month.
    static void an(int an, std::initializer_list<int> luni)
    {
        for (int m : luni) {
            // COALESCE turns the NULL that MAX gives on an empty table into 0, so the first key is
            // 1. It is asked again for each row, which keeps the keys consecutive.
            const qint64 id = BD().scalar("SELECT COALESCE(MAX(StatPlataID), 0) + 1 FROM StatePlata").toLongLong();
            BD().exec("INSERT INTO StatePlata (StatPlataID, Luna, An) VALUES (?, ?, ?)", {id, m, an});
        }
    }
    static void anComplet(int y) { an(y, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}); }
    // Counts rows, not different months, so a doubled month counts twice.
    static qint64 numar(int y)
    {
        return BD().scalar("SELECT COUNT(*) FROM StatePlata WHERE An = ?", {y}).toLongLong();
    }
    static QStringList lista(const frmGenerareAn& f)
    {
        QStringList l;
        for (int r = 0; r < f.model->rowCount(); ++r)
            l << f.model->Text(r, 1) + " " + f.model->Text(r, 2);
        return l;
    }
    // The tests read 0 as "no such row". For a doubled month any of its rows may be returned, so
    // it is used where the month is there once.
    static qint64 cheie(int y, int m)
    {
        return BD().scalar("SELECT StatPlataID FROM StatePlata WHERE An = ? AND Luna = ?", {y, m}).toLongLong();
    }
    // The month dialog, filled and confirmed by the clerk.
    void dialogLuna(const QString& an, int luna)
    {
        // Only sets up the dialog; it opens at the next click on Add or Change. The values are
        // captured by copy because the handler runs after this method has returned.
        ecran().onDialog("frmAddLuna", [an, luna](QDialog& d) {
            auto& f = static_cast<frmAddLuna&>(d);
            f.txtAddLuna[0]->setText(an);
            // Months count from 1 and list positions from 0, so March (3) is position 2.
            f.cboLuna->setCurrentIndex(luna - 1);
            f.cmdOK->click();
            return d.result();
        });
    }
};

} // namespace

TEST_F(LuniPlata, OpeningProposesTheNextYearOrListsMissingAndDoubledMonths)
{
    {
        // An empty table: the active year, an empty list the dialog can add to.
        frmGenerareAn f;
        EXPECT_TRUE(ecran().messages().isEmpty());
        EXPECT_EQ(f.txtAn->text(), "2015");
        EXPECT_EQ(f.model->rowCount(), 0);
        EXPECT_FALSE(f.cmdEdit->isEnabled());
        EXPECT_FALSE(f.cmdDelete->isEnabled());
        // Scripted before the click, as the dialog runs while click() is still in progress.
        dialogLuna("2015", 3);
        f.cmdAdd->click();
        EXPECT_EQ(lista(f), QStringList{"Martie 2015"});
        EXPECT_TRUE(f.cmdEdit->isEnabled());
    }
    BD().exec("DELETE FROM StatePlata");
    anComplet(2014);
    {
        frmGenerareAn f;
        EXPECT_TRUE(ecran().messages().isEmpty());
        EXPECT_EQ(f.txtAn->text(), "2015");
        EXPECT_EQ(f.model->rowCount(), 12);
        EXPECT_EQ(lista(f).first(), "Ianuarie 2014");
        EXPECT_TRUE(f.lvw->isColumnHidden(0));
    }
    ecran().clear();
    // March and April are missing while February and December are doubled. That still makes twelve
    // rows, so a check that only counted rows would find nothing wrong.
    an(2015, {1, 2, 2, 5, 6, 7, 8, 9, 10, 11, 12, 12});
    {
        frmGenerareAn f;
        // Missing months are told before doubled ones. The commas and blanks at the ends are part
        // of the texts and are compared exactly.
        EXPECT_EQ(ecran().messages(),
                  (QStringList{"Pentru anul 2015 nu exista lunile: Martie, Aprilie, . Corectati!",
                               "Pentru anul 2015 lunile: Februarie, Decembrie, se gasesc de mai multe ori. Corectati! "}));
        EXPECT_EQ(f.txtAn->text(), "2015");
        f.chkTotiAnii->click();
        // With the box ticked both years are listed: 12 rows of 2014 and 12 of 2015.
        EXPECT_EQ(f.model->rowCount(), 24);
    }
}

TEST_F(LuniPlata, GenerationRefusalsAndTwelveConsecutiveKeys)
{
    // Each year has its own state: 2014 is complete, 2016 has two months, 2017 has two months
    // doubled and the rest missing, 2019 is complete but for a second May.
    anComplet(2014);
    an(2016, {1, 2});
    an(2017, {3, 3, 4, 4});
    an(2019, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 5});
    ecran().clear();
    frmGenerareAn f;
    // Drops what the window reported while opening, so that only messages of the clicks are
    // compared.
    ecran().clear();
    // The year asked is checked first, then the year before it. Asking for 2018 shows that missing
    // months win over doubled ones: 2017 has both faults and only the missing months are told.
    const struct {
        const char* an;
        const char* mesaj;
    } refuzuri[] = {
        {"2008", "Introduceti un an mai mare decat 2009!"},
        {"2014", "Anul 2014 exista."},
        {"2016", "Pentru anul 2016 nu exista lunile: Martie, Aprilie, Mai, Iunie, Iulie, August, Septembrie, "
                 "Octombrie, Noiembrie, Decembrie, . Corectati!"},
        {"2009", "Pentru anul 2008 nu exista lunile: Ianuarie, Februarie, Martie, Aprilie, Mai, Iunie, Iulie, "
                 "August, Septembrie, Octombrie, Noiembrie, Decembrie, . Corectati!"},
        {"2018", "Pentru anul 2017 nu exista lunile: Ianuarie, Februarie, Mai, Iunie, Iulie, August, Septembrie, "
                 "Octombrie, Noiembrie, Decembrie, . Corectati!"},
        {"2020", "Pentru anul 2019 lunile: Mai,se gasesc de mai multe ori. Corectati!"},
    };
    const qint64 randuri = BD().scalar("SELECT COUNT(*) FROM StatePlata").toLongLong();
    for (const auto& r : refuzuri) {
        ecran().clear();
        f.txtAn->setText(r.an);
        f.cmdGenerare->click();
        EXPECT_EQ(ecran().messages(), QStringList{r.mesaj}) << r.an;
    }
    // Not one of the refusals may have written a row.
    EXPECT_EQ(BD().scalar("SELECT COUNT(*) FROM StatePlata").toLongLong(), randuri);

    // Doubled months of the previous year, with "," and no blank.
    BD().exec("DELETE FROM StatePlata WHERE An = 2017");
    anComplet(2017);
    // A second March and April on top of a complete year leave doubling as the only fault.
    an(2017, {3, 4});
    ecran().clear();
    f.txtAn->setText("2018");
    f.cmdGenerare->click();
    EXPECT_EQ(ecran().messages(), QStringList{"Pentru anul 2017 lunile: Martie,Aprilie,se gasesc de mai multe ori. Corectati!"});

    // A year after a complete one: twelve rows, consecutive keys from MAX + 1, listed even with "Toti anii".
    f.chkTotiAnii->click();
    // The largest key over all years, since the new rows of 2015 are numbered after those of the
    // later years already there.
    const qint64 max = BD().scalar("SELECT MAX(StatPlataID) FROM StatePlata").toLongLong();
    ecran().clear();
    f.txtAn->setText("2015");
    f.cmdGenerare->click();
    EXPECT_EQ(ecran().messages(), QStringList{"Generarea a avut loc cu succes!"});
    const Rows noi = BD().query("SELECT StatPlataID, Luna FROM StatePlata WHERE An = 2015 ORDER BY Luna");
    ASSERT_EQ(noi.size(), 12);
    for (int m = 0; m < 12; ++m) {
        EXPECT_EQ(noi[m].integer("Luna"), m + 1);
        EXPECT_EQ(noi[m].integer("StatPlataID"), max + 1 + m);
    }
    EXPECT_EQ(f.model->rowCount(), 12);
    EXPECT_EQ(lista(f).last(), "Decembrie 2015");
    EXPECT_TRUE(f.chkTotiAnii->isChecked());
}

TEST_F(LuniPlata, MonthDialogChecksAndSelection)
{
    anComplet(2014);
    frmGenerareAn f;

    const struct {
        ModEditare mod;
        const char* an;
        int luna;  // 0: none chosen
        const char* mesaj;
    } refuzuri[] = {
        {ModEditare::Adaugare, "2008", 3, "Introduceti un an mai mare decat 2010!"},
        {ModEditare::Adaugare, "", 3, "Introduceti un an mai mare decat 2010!"},
        {ModEditare::Adaugare, "2014", 0, "Selectati luna pe care doriti sa o adaugati!"},
        {ModEditare::Adaugare, "2014", 5, "Anul 2014, luna Mai exista!"},
        {ModEditare::Modificare, "2014", 6, "Pentru anul 2014 si luna Iunie exista deja pe un alt rand. Corectati!!"},
    };
    for (const auto& r : refuzuri) {
        ecran().clear();
        // The dialog is built for May 2014 in each case, so the last one tries to turn May into
        // June, which another row holds.
        frmAddLuna d(r.mod, cheie(2014, 5));
        // Shown directly and not run as a modal dialog, so the test can see that it stays open
        // after a refusal.
        d.show();
        d.txtAddLuna[0]->setText(r.an);
        // A luna of 0 gives position -1, which leaves the combo box without a choice.
        d.cboLuna->setCurrentIndex(r.luna - 1);
        d.cmdOK->click();
        EXPECT_EQ(ecran().messages(), QStringList{r.mesaj}) << r.an << " " << r.luna;
        EXPECT_TRUE(d.isVisible());
    }
    EXPECT_EQ(numar(2014), 12);
    {
        frmAddLuna d(ModEditare::Modificare, cheie(2014, 5));
        EXPECT_EQ(d.windowTitle(), "Modificare luna ");
        EXPECT_EQ(d.txtAddLuna[0]->text(), "2014");
        EXPECT_EQ(d.cboLuna->currentText(), "Mai");
        // The check for an existing month must leave out the row being changed, or saving it
        // untouched would be refused.
        d.cmdOK->click();  // its own year and month: saved
        EXPECT_EQ(d.result(), QDialog::Accepted);
    }

    // 2009 and 2010 pass the year check; the saved row is listed and selected by its key.
    ecran().clear();
    dialogLuna("2009", 7);
    f.cmdAdd->click();
    // The list moves to the year of the added row; the months of 2014 are no longer shown.
    EXPECT_EQ(lista(f), QStringList{"Iulie 2009"});
    EXPECT_EQ(f.CheieSelectata(), cheie(2009, 7));

    // Change May 2014 into August 2010: the list follows the row.
    f.chkTotiAnii->click();
    // The list showed only 2009 until now, so "Toti anii" had to be ticked before May 2014 could
    // be selected. The assertion stops the test, since Change would otherwise act on another row.
    ASSERT_TRUE(f.SelecteazaCheie(cheie(2014, 5)));
    dialogLuna("2010", 8);
    f.cmdEdit->click();
    EXPECT_EQ(f.CheieSelectata(), cheie(2010, 8));
    EXPECT_EQ(numar(2014), 11);

    // A row deleted by another PC.
    const qint64 iunie = cheie(2014, 6);
    ASSERT_TRUE(f.SelecteazaCheie(iunie));
    BD().exec("DELETE FROM StatePlata WHERE StatPlataID = ?", {iunie});
    ecran().clear();
    f.cmdEdit->click();
    EXPECT_EQ(ecran().messages(), QStringList{"Randul curent nu a fost gasit. Dati clic pe Refresh lista!"});
    // The missing row is noticed before the dialog opens, so the clerk does not fill in a form in
    // vain.
    EXPECT_FALSE(ecran().dialogsShown().contains("frmAddLuna"));
}

TEST_F(LuniPlata, DeleteCasesAndTheActiveMonth)
{
    an(2015, {2, 3, 4});
    frmGenerareAn f;
    ecran().clear();

    // Nothing selected.
    f.lvw->clearSelection();
    f.cmdDelete->click();
    EXPECT_EQ(ecran().messages(), QStringList{"Selectati un rand!"});

    // This PC's active month (March 2015) is refused.
    ecran().clear();
    // February, March and April stand at positions 0, 1 and 2, so this is March.
    f.SelecteazaPozitie(1);
    f.cmdDelete->click();
    EXPECT_EQ(ecran().messages(),
              QStringList{"Luna Martie 2015 este luna activa. Alegeti alta luna activa inainte de a o sterge!"});
    EXPECT_EQ(numar(2015), 3);

    // No keeps the row; Yes deletes it and selects the row that moved up.
    ecran().clear();
    f.SelecteazaPozitie(0);
    ecran().answer(Answer::No);
    f.cmdDelete->click();
    EXPECT_EQ(numar(2015), 3);
    ecran().answer(Answer::Yes);
    f.cmdDelete->click();
    // The same question twice: the first answered No, the second Yes.
    EXPECT_EQ(ecran().messages(), (QStringList{"Sigur doriti sa stergeti luna Februarie 2015?", "Sigur doriti sa stergeti luna Februarie 2015?"}));
    EXPECT_EQ(ecran().shown().last().defaultButton, Answer::No);
    EXPECT_EQ(lista(f), (QStringList{"Martie 2015", "Aprilie 2015"}));
    EXPECT_EQ(f.PozitieSelectata(), 0);

    // A row deleted by another PC meanwhile.
    ecran().clear();
    f.SelecteazaPozitie(1);
    BD().exec("DELETE FROM StatePlata WHERE An = 2015 AND Luna = 4");
    f.cmdDelete->click();
    // The message stands alone, so the row is looked up before any question is asked.
    EXPECT_EQ(ecran().messages(), QStringList{"Randul curent nu a fost gasit. Dati clic pe Refresh lista!"});

    // The last row: the list empties and Change and Delete are disabled.
    lunaActivaInMemorie().Luna = 1;
    // March is the one row left in the table and was the active month, so another month is made
    // active to allow its deletion. Refresh then drops April, which was still listed.
    f.cmdRefresh->click();
    ASSERT_EQ(f.model->rowCount(), 1);
    f.SelecteazaPozitie(0);
    ecran().answer(Answer::Yes);
    // The Delete key takes the same way as the button, question included.
    QTest::keyClick(f.lvw, Qt::Key_Delete);
    EXPECT_EQ(f.model->rowCount(), 0);
    EXPECT_FALSE(f.cmdEdit->isEnabled());
    EXPECT_FALSE(f.cmdDelete->isEnabled());

    // The "A" key of the list opens the dialog to add.
    ecran().onDialog("frmAddLuna", [](QDialog& d) {
        static_cast<frmAddLuna&>(d).cmdCancel->click();
        return d.result();
    });
    QTest::keyClick(f.lvw, Qt::Key_A);
    EXPECT_EQ(ecran().dialogsShown().last(), "frmAddLuna");
    // A cancelled dialog must leave this flag down.
    EXPECT_FALSE(f.Adaug);
}

TEST_F(LuniPlata, FramesOpenCollapsedAndToggleOnAClick)
{
    frmGenerareAn f;
    f.show();
    EXPECT_FALSE(f.CadruDeschis(f.fraModOre));
    EXPECT_FALSE(f.CadruDeschis(f.fraModSalar));
    // The click lands 5 pixels below the top edge of the frame, near its title, and must open this
    // frame only.
    QTest::mouseClick(f.fraModOre, Qt::LeftButton, {}, QPoint(10, 5));
    EXPECT_TRUE(f.CadruDeschis(f.fraModOre));
    EXPECT_FALSE(f.CadruDeschis(f.fraModSalar));
    QTest::mouseClick(f.fraModOre, Qt::LeftButton, {}, QPoint(10, 5));
    EXPECT_FALSE(f.CadruDeschis(f.fraModOre));
    EXPECT_FALSE(f.cmdModificareNrOre->isEnabled());
    // Every key shows; the year is a whole number, the hours and salary have decimals.
    f.txtAn->clear();
    // insert() applies the field's validator, if there is one, and drops text it finds invalid.
    // Text that appears unchanged was therefore accepted as typed.
    f.txtAn->insert("20a");
    EXPECT_EQ(f.txtAn->text(), "20a");
    f.txtOreMunca->insert("8,5");
    EXPECT_EQ(f.txtOreMunca->text(), "8,5");
    f.txtLunaModOre->insert("1.");
    EXPECT_EQ(f.txtLunaModOre->text(), "1.");
}

TEST_F(LuniPlata, AnEmptyTableGeneratesTheYearAsked)
{
    frmGenerareAn f;
    EXPECT_EQ(f.txtAn->text(), "2015");  // the active year
    ecran().clear();
    f.txtAn->setText("2026");
    // With no rows at all there is no previous year to complete, so 2026 is generated although
    // 2025 is missing.
    f.cmdGenerare->click();
    EXPECT_EQ(ecran().messages(), QStringList{"Generarea a avut loc cu succes!"});
    EXPECT_EQ(numar(2026), 12);
    EXPECT_EQ(lista(f).first(), "Ianuarie 2026");
    // From then on a year needs the year before it complete.
    ecran().clear();
    f.txtAn->setText("2028");
    f.cmdGenerare->click();
    // value(0) gives an empty text when there is no message, so the check fails instead of reading
    // past the end of the list.
    EXPECT_TRUE(ecran().messages().value(0).startsWith("Pentru anul 2027 nu exista lunile: Ianuarie"));
    EXPECT_EQ(numar(2028), 0);
}

TEST_F(LuniPlata, TheActiveMonthIsNotChangedAway)
{
    an(2015, {2, 3, 4});
    frmGenerareAn f;
    const qint64 martie = cheie(2015, 3);
    // The keys are looked up here, before any case has changed a row. The move of February to May
    // comes last, so that May is still free when the first case tries it.
    struct {
        qint64 rand;
        const char* an;
        int luna;
        const char* mesaj;  // nullptr: saved
    } cazuri[] = {
        {martie, "2015", 5, "Luna Martie 2015 este luna activa. Alegeti alta luna activa inainte de a o modifica!"},
        {martie, "2016", 3, "Luna Martie 2015 este luna activa. Alegeti alta luna activa inainte de a o modifica!"},
        {martie, "2015", 3, nullptr},           // saved as it was
        {cheie(2015, 2), "2015", 3, "Pentru anul 2015 si luna Martie exista deja pe un alt rand. Corectati!!"},
        {cheie(2015, 2), "2015", 5, nullptr},   // another month moves freely
    };
    for (const auto& c : cazuri) {
        ecran().clear();
        ASSERT_TRUE(f.SelecteazaCheie(c.rand));
        // The handler returns the dialog's own result, so after a refused OK the window sees a
        // dialog that was not accepted and ESTE_OK must be false.
        dialogLuna(c.an, c.luna);
        f.cmdEdit->click();
        if (c.mesaj)
            EXPECT_EQ(ecran().messages(), QStringList{c.mesaj}) << c.an << " " << c.luna;
        else
            EXPECT_TRUE(ecran().messages().isEmpty()) << ecran().messages().join(" | ").toStdString();
        EXPECT_EQ(f.ESTE_OK, c.mesaj == nullptr);
    }
    // The month is still in the same row, not in a new one.
    EXPECT_EQ(cheie(2015, 3), martie);
    EXPECT_EQ(numar(2015), 3);
    // February's row has become May: nothing is found under the old month, and the count of 3 is
    // unchanged.
    EXPECT_EQ(cheie(2015, 2), 0);
    EXPECT_NE(cheie(2015, 5), 0);
}

TEST_F(LuniPlata, TabAndEnterGoFromTheYearToTheMonth)
{
    for (const Qt::Key tasta : {Qt::Key_Tab, Qt::Key_Return}) {
        frmAddLuna d(ModEditare::Adaugare, 0);
        d.show();
        d.activateWindow();
        // Keyboard focus is only given inside the active window, so the key presses must wait for
        // it.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
        d.txtAddLuna[0]->setFocus();
        QTest::keyClicks(d.txtAddLuna[0], "2026");
        QTest::keyClick(d.txtAddLuna[0], tasta);
        EXPECT_EQ(QApplication::focusWidget(), d.cboLuna) << tasta;
        // The month chosen by keyboard, then OK.
        QTest::keyClick(d.cboLuna, Qt::Key_Down);
        // From no choice at all, Down picks the first entry, January.
        EXPECT_EQ(d.cboLuna->currentIndex(), 0);
        d.cmdOK->click();
        EXPECT_EQ(d.result(), QDialog::Accepted) << ecran().messages().join(" | ").toStdString();
        EXPECT_EQ(cheie(2026, 1), d.CheieSalvata());
        // January 2026 was just saved; left there, it would make the second pass fail as an
        // existing month.
        BD().exec("DELETE FROM StatePlata");
    }
}

// The other PC: generates the year 2016 ("an") or adds March 2016 through the
// month dialog ("luna"), and hands back its messages.
TEST(LuniPlataDouaPC, Copil)
{
    // The name is empty in an ordinary run of the tests, where this case has nothing to do and
    // passes at once.
    const QString bd = CopilDouaPC::Registru();
    if (bd.isEmpty())
        return;
    // A plain TEST has no fixture, so the screen, the globals, the month names and the active
    // month are prepared here by hand before the database is opened.
    ScopedUi sui;
    ResetGlobals();
    InitLuni();
    lunaActivaInMemorie().Luna = 3;
    lunaActivaInMemorie().An = 2015;
    CaleAplicatie = setariInMemorie().CaleBD = QFileInfo(bd).absolutePath();
    ScopedBD deschisa(bd);
    frmGenerareAn f;
    sui->clear();
    if (CopilDouaPC::Ce() == "an") {
        f.txtAn->setText("2016");
        // Called once everything is prepared, so that only the click under test follows and the
        // two PCs meet at the write.
        CopilDouaPC::Gata();
        f.cmdGenerare->click();
    } else {
        frmAddLuna d(ModEditare::Adaugare, 0);
        d.show();
        d.txtAddLuna[0]->setText("2016");
        d.cboLuna->setCurrentIndex(2);
        CopilDouaPC::Gata();
        d.cmdOK->click();
    }
    // No messages give an empty text, which is what the parent expects from the PC that added the
    // month.
    CopilDouaPC::Rezultat(sui->messages().join(u'|'));
}

// Two PCs generate the same year, or add the same month, at once: the rows
// are there once, and the second PC is told they exist.
TEST_F(LuniPlata, TwoPCsAtOnceWriteTheMonthsOnce)
{
    const struct {
        const char* ce;
        const char* reusit;  // what the PC that writes is told
        const char* refuzat; // what the other is told
        QList<qint64> luni;  // the months of 2016 afterwards
    } cazuri[] = {
        {"an", "Generarea a avut loc cu succes!", "Anul 2016 exista.", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
        {"luna", "", "Anul 2016, luna Martie exista!", {1, 2, 3}},
    };
    for (const auto& c : cazuri) {
        SCOPED_TRACE(c.ce);
        BD().exec("DELETE FROM StatePlata");
        // Generating 2016 needs a complete 2015 before it.
        anComplet(2015);
        if (QByteArray(c.ce) == "luna")
            an(2016, {1, 2});
        // The first key free for new rows: 13 when only 2015 is there, 15 when January and
        // February 2016 follow it.
        const qint64 primaCheie = BD().scalar("SELECT MAX(StatPlataID) + 1 FROM StatePlata").toLongLong();

        QStringList spuse = DouaPCDeodata("LuniPlataDouaPC.Copil", BD().file(), QString::fromLatin1(c.ce), dir);
        QStringList asteptat{QString::fromLatin1(c.reusit), QString::fromLatin1(c.refuzat)};
        // Either PC may come first, so both lists are sorted before they are compared.
        spuse.sort();
        asteptat.sort();
        EXPECT_EQ(spuse, asteptat);
        QList<qint64> luni, chei;
        // Read in key order, so the comparison of months also shows that the keys follow the
        // calendar.
        for (const Row& r : BD().query("SELECT StatPlataID, Luna FROM StatePlata WHERE An = 2016 ORDER BY StatPlataID")) {
            luni << r.integer("Luna");
            chei << r.integer("StatPlataID");
        }
        EXPECT_EQ(luni, c.luni);
        // Consecutive keys after the largest there was.
        EXPECT_EQ(chei.last() - chei.first() + 1, chei.size());
        // A generated year takes twelve keys, 13 to 24, so the last is primaCheie + 11. One added
        // month takes primaCheie itself.
        EXPECT_EQ(chei.last(), primaCheie + (QByteArray(c.ce) == "an" ? 11 : 0));
    }
}
