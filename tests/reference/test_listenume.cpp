/*
 * Tests the lists of reasons (Motive) and streets (Strazi) at two levels: the save, read and
 * delete functions of listenume called directly, and the list windows with their editor dialogs
 * driven by clicks. The fixture empties the tables involved, so a test starts from rows it put
 * there itself and can predict the next key. Saving rules common to both lists run from one table
 * of cases through tabele(). Window tests script answers and dialogs on ecran() before the click
 * that needs them, then compare messages, listed rows, selection and table contents.
 */
#include "platform/ui/fieldbehaviour.h"
#include "bazareferinta.h"
#include "reference/frmmotive.h"
#include "reference/frmsate.h"
#include "reference/listenume.h"
#include "support/tabelastricata.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTest>
#include <QTreeView>

using namespace kestrova;
using namespace kestrova::test;

namespace {

struct ListeNume : BazaReferinta {
    void SetUp() override
    {
        BazaReferinta::SetUp();
        // Rows left in these tables would shift the expected keys and counts: a first save is
        // expected to get key 1.
        BD().exec("DELETE FROM Motive");
        BD().exec("DELETE FROM Strazi");
        BD().exec("DELETE FROM Familii");
    }
    // Inserts directly, without the checks of SalveazaMotiv, so a test can pick the key and leave
    // gaps between keys.
    static void motiv(qint64 id, const QString& nume)
    {
        BD().exec("INSERT INTO Motive (MotivID, Denumire) VALUES (?, ?)", {id, nume});
    }
    static void strada(qint64 id, const QString& nume)
    {
        BD().exec("INSERT INTO Strazi (StradaID, Denumire) VALUES (?, ?)", {id, nume});
    }
    // The address holds the street as text, not as a StradaID, so the link to Strazi is by name
    // alone. A nullopt nrDosar stores a family without a dossier number.
    static void familie(qint64 id, std::optional<qint64> nrDosar, const QString& strada)
    {
        BD().exec("INSERT INTO Familii (FamilieID, NrDosar, Strada) VALUES (?, ?, ?)", {id, nrDosar, strada});
    }
    static QStringList lista(const FereastraLista& f)
    {
        QStringList l;
        for (int r = 0; r < f.model->rowCount(); ++r)
            l << f.model->Text(r, 1);
        return l;
    }
    // An empty text means that no row is selected, which the window reports as a negative
    // position.
    static QString selectat(const FereastraLista& f)
    {
        const int p = f.PozitieSelectata();
        return p < 0 ? QString() : f.model->Text(p, 1);
    }
};

// Both lists keep names the same way; a case runs on each.
struct Tabela {
    // Serves as trace label and is also pasted into SQL text, so it must be the exact table name.
    const char* nume;
    std::function<void(qint64, const QString&)> adauga;
    // Takes key 0 to add a row or an existing key to change that row. The result carries either
    // cheie or refuz, not both.
    std::function<listenume::Salvare(qint64, const QString&)> salveaza;
    // Dereferences the record without a check, so the key must belong to a row that exists.
    std::function<QString(qint64)> denumire;
    // The refusal expected when another row has the name; gol is the one for a name that is blank
    // once trimmed.
    QString exista;
    QString gol;
};

// The lambdas bring both tables to one signature. A street also needs a post office and a code,
// given here with blanks around them so that a test can see them stored as 7001 and 300.
std::vector<Tabela> tabele()
{
    return {
        {"Motive", &ListeNume::motiv,
         [](qint64 k, const QString& n) { return listenume::SalveazaMotiv(BD(), {k, n}); },
         [](qint64 k) { return listenume::CitesteMotiv(BD(), k)->denumire; }, "Acest Motiv exista deja",
         "Nu ati completat denumirea Motivului"},
        {"Strazi", &ListeNume::strada,
         [](qint64 k, const QString& n) { return listenume::SalveazaStrada(BD(), {k, n, " 7001 ", " 300 "}); },
         [](qint64 k) { return listenume::CitesteStrada(BD(), k)->denumire; }, "Aceasta strada / sat exista deja",
         "Nu ati completat denumirea strazii / satului"},
    };
}

} // namespace

// A record the editor could not read (a damaged page) is told and never
// written over with the editor's empty fields: OK is disabled.
TEST_F(ListeNume, AnEditorThatCouldNotReadItsRecordWritesNothingOverIt)
{
    const struct {
        const char* tabela;
        // A function rather than a ready editor, because the editor must be built after the table
        // has been damaged.
        std::function<std::unique_ptr<EditorTexte>()> deschide;
    } cazuri[] = {
        {"Motive", [] { return std::make_unique<frmAdMotive>(ModEditare::Modificare, 1); }},
        {"Strazi", [] { return std::make_unique<frmAdSate>(ModEditare::Modificare, 1); }},
    };
    for (const auto& c : cazuri) {
        SCOPED_TRACE(c.tabela);
        TempFolder folder;
        // Closes the open database first. In the assignment alone, the new ScopedBD would be built
        // while the old one still existed.
        deschisa.reset();
        deschisa = std::make_unique<ScopedBD>(CreeazaBazaNoua(folder.path(), dataDir()));
        motiv(1, "Venituri mari");
        strada(1, "Ulmului");
        // The rows go in before the damage, so record 1 was really there and the failure comes
        // from reading it.
        StricaTabela(BD().file(), c.tabela);
        ecran().clear();
        const std::unique_ptr<EditorTexte> f = c.deschide();
        EXPECT_EQ(ecran().messages().size(), 1) << ecran().messages().join(" | ").toStdString();
        EXPECT_FALSE(f->cmdOK->isEnabled());
        // deschisa belongs to the fixture and would outlive folder, so the database is closed
        // while its directory still exists.
        deschisa.reset();
    }
}

// The next key comes from the rows present, not from a running counter. With 1, 2 and 5 in the
// table the next is 6; the gap at 3 and 4 is not filled.
TEST_F(ListeNume, NewKeysFollowTheLargestKeyTakenUnderTheWriteLock)
{
    for (const Tabela& t : tabele()) {
        SCOPED_TRACE(t.nume);
        EXPECT_EQ(t.salveaza(0, "Primul").cheie, 1);  // an empty table
        t.adauga(2, "Doi");
        t.adauga(5, "Cinci");
        EXPECT_EQ(t.salveaza(0, "Sase").cheie, 6);
        BD().exec(QStringLiteral("DELETE FROM %1 WHERE Denumire = 'Sase'").arg(t.nume));
        EXPECT_EQ(t.salveaza(0, "Alt sase").cheie, 6);  // the largest key deleted is given again
    }
}

TEST_F(ListeNume, NamesAreComparedTrimmedInAnyCaseAndNeverAsPatterns)
{
    struct Caz {
        const char* text;
        qint64 cheie;       // 0 adds; else the row changed
        bool refuzat;
        const char* stocat;  // what the table then holds for the row
    };
    // The order matters, because accepted rows stay for the cases after them. "1%" is a good
    // probe: as a pattern it would match the stored "100%" and be refused. The rename of row 1
    // comes last, since the first two cases need its old name.
    const Caz cazuri[] = {
        {"  Ştefan cel Mare  ", 0, true, nullptr},
        {"ŞTEFAN CEL MARE", 0, true, nullptr},
        {"Stefan cel Mare", 0, false, "Stefan cel Mare"},  // other letters: another name
        {"o'brien", 0, true, nullptr},
        {"O'Brien nou", 0, false, "O'Brien nou"},
        {"100_", 0, false, "100_"},  // as a pattern it would match "100%"
        {"1%", 0, false, "1%"},
        {"Livezii[1]", 0, false, "Livezii[1]"},
        {"   ", 0, true, nullptr},
        {"", 0, true, nullptr},
        {" o'BRIEN ", 2, false, "o'BRIEN"},       // its own name, in other letters
        {"100%", 2, true, nullptr},               // another row's name
        {"  Gării  ", 1, false, "Gării"},
    };
    for (const Tabela& t : tabele()) {
        SCOPED_TRACE(t.nume);
        BD().exec(QStringLiteral("DELETE FROM %1").arg(t.nume));
        t.adauga(1, "Ştefan cel Mare");
        t.adauga(2, "O'Brien");
        t.adauga(3, "100%");
        for (const Caz& c : cazuri) {
            SCOPED_TRACE(c.text);
            // Taken before the save, so that a refusal can be shown to have added no row.
            const qint64 inainte = BD().scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(t.nume)).toLongLong();
            const listenume::Salvare s = t.salveaza(c.cheie, QString::fromUtf8(c.text));
            if (c.refuzat) {
                EXPECT_FALSE(s.cheie);
                // The same trimming that the save applies picks the expected text: "   " must give
                // gol, while "o'brien" must give exista.
                EXPECT_EQ(s.refuz, QString::fromUtf8(c.text).trimmed().isEmpty() ? t.gol : t.exista);
                EXPECT_EQ(BD().scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(t.nume)).toLongLong(), inainte);
            } else {
                // An assertion that stops the test, because the key is dereferenced just below.
                ASSERT_TRUE(s.cheie);
                EXPECT_FALSE(s.refuz);
                EXPECT_EQ(t.denumire(*s.cheie), QString::fromUtf8(c.stocat));
            }
        }
        // No case saves to row 3, so its name must come through the saves of names with wildcards
        // unchanged.
        EXPECT_EQ(t.denumire(3), "100%");
    }
    // The post office and the code are stored trimmed too.
    const listenume::Strada s = *listenume::CitesteStrada(BD(), 1);
    // Row 1 was inserted with a name only, so these values can only come from the rename to
    // "Gării", which passed " 7001 " and " 300 ".
    EXPECT_EQ(s.ofPostal, "7001");
    EXPECT_EQ(s.codPostal, "300");
}

TEST_F(ListeNume, AStreetInAFamilysAddressIsNotDeletedAndTheRefusalNamesTheDossiers)
{
    strada(1, "Ştefan cel Mare");
    strada(2, "1%");
    strada(3, "Morii");
    strada(4, "Livezii");
    // Families 10, 11 and 12 all live on street 1 once blanks and case are ignored. The expected
    // text lists them by dossier number, not by family key: the one without a number first, then
    // 5, then 12.
    familie(10, 12, " ŞTEFAN CEL MARE ");
    familie(11, 5, "ştefan cel mare");
    familie(12, std::nullopt, "Ştefan cel Mare");
    familie(13, 7, "100");           // a pattern "1%" would take it
    familie(14, 8, "Stefan cel Mare");  // another name
    // Twelve dossiers, numbered 100 to 111, so that a list cut short would show.
    for (int i = 0; i < 12; ++i)
        familie(20 + i, 100 + i, "Morii");

    const QString prefix = "Strada / satul %1 nu poate fi sters pentru ca face parte din cel putin o cerere\r\nDosare: ";
    EXPECT_EQ(listenume::StergeStrada(BD(), 1), prefix.arg("Ştefan cel Mare") + "fara numar, 5, 12");
    // Every dossier named, however many.
    const QString toate = "100, 101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 111";
    EXPECT_EQ(listenume::StergeStrada(BD(), 3), prefix.arg("Morii") + toate);
    // The refusal repeats the name as it was passed, here in small letters, while StergeStrada
    // above shows the name stored in Strazi.
    EXPECT_EQ(listenume::RefuzStergereStrada(BD(), "morii"), prefix.arg("morii") + toate);
    // nullopt means the street was deleted. Street "1%" may go although a family has "100" as its
    // street, since the name is not used as a pattern.
    EXPECT_EQ(listenume::StergeStrada(BD(), 2), std::nullopt);
    EXPECT_EQ(listenume::StergeStrada(BD(), 4), std::nullopt);
    EXPECT_EQ(BD().scalar("SELECT COUNT(*) FROM Strazi").toLongLong(), 2);
    // Street 4 went just above, so a second delete must throw RowGone. Without ADD_FAILURE a quiet
    // return would let the test pass.
    try {
        listenume::StergeStrada(BD(), 4);
        ADD_FAILURE() << "a street that is gone";
    } catch (const DbError& e) {
        EXPECT_EQ(e.kind(), DbError::Kind::RowGone);
    }
}

TEST_F(ListeNume, ReasonsWindowAddsChangesAndDeletesWithTheSelectionWhereThePartPutsIt)
{
    frmMotive f;
    EXPECT_EQ(f.windowTitle(), "Motive");
    EXPECT_EQ(f.NrRanduri(), 0);
    EXPECT_FALSE(f.cmdEdit->isEnabled());
    EXPECT_FALSE(f.cmdDelete->isEnabled());

    // Sets up the next dialog only, so it is called before each click that opens one. text is
    // captured by value because the handler runs after scrie has returned.
    const auto scrie = [this](const QString& text, const char* titlu) {
        ecran().onDialog("frmAdMotive", [text, titlu](QDialog& d) {
            auto& a = static_cast<frmAdMotive&>(d);
            EXPECT_EQ(a.windowTitle(), titlu);
            EXPECT_EQ(LimitaTastare(a.txtText[0]), 50);
            a.txtText[0]->setText(text);
            a.cmdOK->click();
            return d.result();
        });
    };
    for (const char* n : {"Venit peste limita", "Dosar incomplet", "Lipsa acte", "Mutat"}) {
        scrie(n, "Adaugare Motiv");
        f.cmdAdd->click();
        EXPECT_TRUE(f.ESTE_OK);
        EXPECT_EQ(selectat(f), n);  // the new reason, selected
    }
    // Four adds to an empty table give keys 1 to 4, and the last one is selected.
    EXPECT_EQ(f.CheieSelectata(), 4);
    EXPECT_TRUE(f.cmdEdit->isEnabled());

    // A refused name keeps the dialog open; Cancel leaves the table as it was.
    ecran().onDialog("frmAdMotive", [](QDialog& d) {
        auto& a = static_cast<frmAdMotive&>(d);
        a.txtText[0]->setText(" dosar INCOMPLET ");
        a.cmdOK->click();
        EXPECT_FALSE(a.result() == QDialog::Accepted);
        return int(QDialog::Rejected);
    });
    f.cmdAdd->click();
    EXPECT_FALSE(f.ESTE_OK);
    EXPECT_EQ(ecran().messages().last(), "Acest Motiv exista deja");
    EXPECT_EQ(f.NrRanduri(), 4);

    // Changing the second row keeps it selected.
    f.SelecteazaPozitie(1);
    scrie("Dosar incomplet (acte)", "Modificare Motiv");
    f.cmdEdit->click();
    EXPECT_EQ(lista(f), (QStringList{"Venit peste limita", "Dosar incomplet (acte)", "Lipsa acte", "Mutat"}));
    EXPECT_EQ(f.PozitieSelectata(), 1);

    // Deleting: the question defaults to No; a middle row gives its place to the next one,
    // the last row to the new last one, the only row leaves an empty list.
    ecran().clear();
    // Answers are scripted before the click, since the question is asked while click() is still
    // running.
    ecran().answer(Answer::No);
    f.cmdDelete->click();
    ASSERT_EQ(ecran().shown().size(), 1);
    EXPECT_EQ(ecran().shown().last().text, "Sigur doriti sa stergeti Motivul Dosar incomplet (acte) ?");
    EXPECT_EQ(ecran().shown().last().defaultButton, Answer::No);
    EXPECT_EQ(f.NrRanduri(), 4);
    ecran().answer(Answer::Yes);
    f.cmdDelete->click();
    EXPECT_EQ(selectat(f), "Lipsa acte");
    // With the second row gone, position 2 is "Mutat", the last of three rows. Deleting it moves
    // the selection up to "Lipsa acte" at position 1.
    f.SelecteazaPozitie(2);
    ecran().answer(Answer::Yes);
    f.cmdDelete->click();
    EXPECT_EQ(selectat(f), "Lipsa acte");
    // Two answers are queued, one for each click: the first removes "Lipsa acte", the second
    // "Venit peste limita".
    ecran().answer(Answer::Yes).answer(Answer::Yes);
    f.cmdDelete->click();
    f.cmdDelete->click();
    EXPECT_EQ(f.NrRanduri(), 0);
    EXPECT_FALSE(f.cmdEdit->isEnabled());
    EXPECT_FALSE(f.cmdDelete->isEnabled());
    // One question answered No and four answered Yes since the screen was cleared.
    EXPECT_EQ(ecran().messages().size(), 5);  // the questions only
    EXPECT_EQ(BD().scalar("SELECT COUNT(*) FROM Motive").toLongLong(), 0);
}

TEST_F(ListeNume, ReasonsListStaysInKeyOrderUntilAHeadingIsClicked)
{
    // The rows go in out of order, and key 10 tells numbers from text: sorted as text it would
    // come before 2. Key order is also the reverse of name order, so the click has a visible
    // effect.
    motiv(2, "Mutat");
    motiv(10, "Decedat");
    motiv(1, "Venit");
    frmMotive f;
    f.show();
    EXPECT_EQ(lista(f), (QStringList{"Venit", "Mutat", "Decedat"}));
    // The header is a scroll area, so the click goes to its viewport, 5 pixels inside the left
    // edge of the name column.
    QTest::mouseClick(f.lvw->header()->viewport(), Qt::LeftButton, {},
                      QPoint(f.lvw->header()->sectionViewportPosition(1) + 5, 5));
    EXPECT_EQ(lista(f), (QStringList{"Decedat", "Mutat", "Venit"}));
}

TEST_F(ListeNume, ARowAnotherPcDeletedIsReportedAndTheListReadAgain)
{
    strada(1, "Morii");
    strada(2, "Livezii");
    strada(3, "Gării");
    frmSate f;
    EXPECT_EQ(f.windowTitle(), "Sate / strazi");

    // Edit of a row gone before the dialog opens.
    f.SelecteazaPozitie(1);
    // Deletes behind the window's back, so "Livezii" is still listed and selected when Change is
    // clicked.
    BD().exec("DELETE FROM Strazi WHERE StradaID = 2");
    f.cmdEdit->click();
    EXPECT_EQ(ecran().messages().last(), listenume::MesajRandSters());
    EXPECT_EQ(lista(f), (QStringList{"Morii", "Gării"}));
    EXPECT_EQ(selectat(f), "Gării");

    // Gone while the dialog is open: the dialog says so and closes, the list is read again.
    f.SelecteazaPozitie(0);
    // The row is deleted inside the handler, after the dialog has read "Morii", so it is the save
    // that finds it gone.
    ecran().onDialog("frmAdSate", [](QDialog& d) {
        auto& a = static_cast<frmAdSate&>(d);
        EXPECT_EQ(a.txtText[0]->text(), "Morii");
        a.txtText[1]->setText("Oficiul 2");
        BD().exec("DELETE FROM Strazi WHERE StradaID = 1");
        a.cmdOK->click();
        return d.result();
    });
    f.cmdEdit->click();
    EXPECT_FALSE(f.ESTE_OK);
    EXPECT_TRUE(ecran().messages().last().startsWith("Aceasta inregistrare a fost stearsa de alt utilizator."));
    EXPECT_EQ(lista(f), QStringList{"Gării"});
    // Only "Gării" is left: the failed save did not put the deleted street back.
    EXPECT_EQ(BD().scalar("SELECT COUNT(*) FROM Strazi").toLongLong(), 1);

    // Deleted meanwhile: no other row goes.
    strada(4, "Viilor");
    // Reads the list again so that it shows "Viilor", with "Gării" (key 3) as the row Delete is to
    // act on.
    f.Reincarca(3);
    BD().exec("DELETE FROM Strazi WHERE StradaID = 3");
    ecran().answer(Answer::Yes);
    f.cmdDelete->click();
    EXPECT_EQ(ecran().messages().last(), listenume::MesajRandSters());
    // "Viilor" is still there, so the delete did not fall on the row next to the missing one.
    EXPECT_EQ(lista(f), QStringList{"Viilor"});
}

TEST_F(ListeNume, StreetsWindowRefusesDeletingAStreetInUseWithoutAsking)
{
    strada(1, "Morii");
    strada(2, "Livezii");
    familie(10, 44, "MORII");
    frmSate f;
    EXPECT_EQ(lista(f), (QStringList{"Morii", "Livezii"}));
    f.SelecteazaPozitie(0);
    f.cmdDelete->click();  // no answer scripted: a question would throw
    // The whole message list is compared, which also proves that no question came before the
    // refusal. The family wrote "MORII", so the case of the letters does not matter.
    EXPECT_EQ(ecran().messages(),
              QStringList{"Strada / satul Morii nu poate fi sters pentru ca face parte din cel putin o cerere\r\nDosare: 44"});
    EXPECT_EQ(f.NrRanduri(), 2);

    // An added street comes last, selected, with LocalitateID left empty.
    ecran().onDialog("frmAdSate", [](QDialog& d) {
        auto& a = static_cast<frmAdSate&>(d);
        EXPECT_EQ(a.windowTitle(), "Adaugare strada / sat");
        EXPECT_EQ(LimitaTastare(a.txtText[0]), 50);
        EXPECT_EQ(LimitaTastare(a.txtText[1]), 50);
        EXPECT_EQ(LimitaTastare(a.txtText[2]), 50);
        // Typed with blanks around it; the list must show the name trimmed.
        a.txtText[0]->setText(" Viilor ");
        a.txtText[1]->setText("Oficiul 1");
        a.txtText[2]->setText("307000");
        a.cmdOK->click();
        return d.result();
    });
    f.cmdAdd->click();
    EXPECT_TRUE(f.ESTE_OK);
    EXPECT_EQ(selectat(f), "Viilor");
    EXPECT_EQ(f.model->Text(2, 3), "307000");
    // The new street has key 3, one more than the largest key inserted above.
    EXPECT_TRUE(BD().scalar("SELECT LocalitateID FROM Strazi WHERE StradaID = 3").isNull());

    // No family lives in "Livezii", so here the question is asked and has to be answered.
    ecran().answer(Answer::Yes);
    f.SelecteazaPozitie(1);
    f.cmdDelete->click();
    EXPECT_EQ(ecran().shown().last().text, "Sigur doriti sa stergeti datele satului/strazii Livezii ?");
    EXPECT_EQ(ecran().shown().last().defaultButton, Answer::No);
    EXPECT_EQ(lista(f), (QStringList{"Morii", "Viilor"}));
    EXPECT_EQ(selectat(f), "Viilor");
}

// The editor of a reason (and of a street) shows a whole text of its limit:
// a stored reason of 50 capitals and a typed one both fit the field.
TEST_F(ListeNume, TheEditorShowsAWholeTextOfItsLimit)
{
    const QString lung = QStringLiteral("CERERE RESPINSA PENTRU VENITURI PESTE LIMITA LEGII");
    // Guards the sample itself: a shorter text would make the width check below too easy.
    ASSERT_EQ(lung.size(), 50);
    motiv(1, lung);
    strada(1, lung);
    const struct {
        const char* tabela;
        std::function<std::unique_ptr<EditorTexte>()> deschide;
    } cazuri[] = {
        {"Motive", [] { return std::make_unique<frmAdMotive>(ModEditare::Modificare, 1); }},
        {"Strazi", [] { return std::make_unique<frmAdSate>(ModEditare::Modificare, 1); }},
        {"Motive, new", [] { return std::make_unique<frmAdMotive>(ModEditare::Adaugare, 0); }},
    };
    for (const auto& c : cazuri) {
        SCOPED_TRACE(c.tabela);
        const std::unique_ptr<EditorTexte> f = c.deschide();
        QLineEdit* t = f->txtText[0];
        t->setText(lung);
        f->show();
        // The field may not have its final width until the window is laid out and shown, so the
        // measuring waits for that.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(f.get()));
        // The room for text inside the frame and the field's own margins.
        const int cadru = t->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, t);
        // With a frame of 2 pixels, a field 400 wide leaves 400 - 4 - 4 - 1 = 391 pixels for the
        // text.
        EXPECT_LE(t->fontMetrics().horizontalAdvance(lung), t->width() - 2 * cadru - 2 * 2 - 1) << t->width();
        f->hide();
    }
}
