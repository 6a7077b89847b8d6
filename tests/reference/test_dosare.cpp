/*
 * Exercises the dossier functions (check, save, read, delete) directly and then through the
 * windows built on them, against the Familii and Cereri tables. Rows that a test needs ready, or
 * that another PC is supposed to have changed, are written by plain SQL behind the window's back.
 * The clerk is played by handlers and answers registered on sui, and these must be in place before
 * the click that needs them, because the click returns only once the dialog is over. What a window
 * did is then read from its model, its selection, the messages shown and the row count.
 */
#include "platform/ui/fieldbehaviour.h"
#include "reference/dosare.h"
#include "reference/frmdosare.h"
#include "support/registru.h"
#include "support/tastare.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeView>
#include <QTreeWidget>

using namespace kestrova;
using namespace kestrova::test;

namespace {

// The helpers bypass dosare::Salveaza, so a test picks its own keys, can leave gaps between them
// and can store a NULL.
struct Dosare : Registru {
    // A dossier with its number and address; NULL for a null text.
    static void dosarNr(qint64 id, std::optional<qint64> nr, const QString& judet = QStringLiteral("Cluj"),
                        const QString& strada = {})
    {
        // The test is isNull, not isEmpty: the default argument is a null QString and becomes
        // NULL, whereas an empty but non-null text would be stored as an empty text.
        BD().exec("INSERT INTO Familii (FamilieID, NrDosar, Judet, Localitate, Strada) VALUES (?, ?, ?, 'Dej', ?)",
                  {id, nr, judet, strada.isNull() ? Param() : Param(strada)});
    }
    // An application tied to a dossier by familie is what makes that dossier undeletable; nr is
    // the number the refusal quotes, not the key.
    static void cerereIn(qint64 id, qint64 familie, qint64 nr)
    {
        BD().exec("INSERT INTO Cereri (CerereID, FamilieID, NrCerere) VALUES (?, ?, ?)", {id, familie, nr});
    }
    static qint64 numar() { return BD().scalar("SELECT COUNT(*) FROM Familii").toLongLong(); }
    // Reads one column from top to bottom in the order shown. Column 0 is the key, so the editor's
    // field i appears in column i + 1: the number in 1, the street (field 3) in 4.
    static QStringList coloana(const frmDosare& f, int c)
    {
        QStringList l;
        for (int r = 0; r < f.model->rowCount(); ++r)
            l << f.model->Text(r, c);
        return l;
    }
    // The editor filled with the fields given (index, text) and then OK or Cancel.
    void editor(std::vector<std::pair<int, QString>> campuri, bool ok = true)
    {
        (*sui).onDialog("frmAddDosare", [campuri, ok](QDialog& d) {
            // campuri and ok are captured by copy because this runs later, when the dialog opens,
            // and editor() has returned by then. The cast is unchecked and relies on the handler
            // being registered under the editor's own name.
            auto& f = static_cast<frmAddDosare&>(d);
            // Fields that are not given keep what the editor loaded, so {{3, "Lunga"}} changes the
            // street alone.
            for (const auto& [i, t] : campuri)
                f.txtMembru[static_cast<std::size_t>(i)]->setText(t);
            if (ok)
                f.cmdOK->click();
            else
                f.reject();
            return d.result();
        });
    }
};

// Fills the texts from the first field on and leaves the rest null: three texts set the number,
// Judet and Localitate. The array holds seven, and nothing here stops an eighth.
dosare::Dosar dd(std::initializer_list<const char*> texte)
{
    dosare::Dosar d;
    std::size_t i = 0;
    for (const char* t : texte)
        d.texte[i++] = QString::fromUtf8(t);
    return d;
}

} // namespace

TEST_F(Dosare, TheEditorsChecksStopAtTheFirstRefusedField)
{
    // One character over the 50 that Strada takes; the other length cases are also one over, 7
    // against 6 for Nr and 6 against 5 for Ap.
    const QString lung51(51, u'x');
    struct Caz {
        dosare::Dosar d;
        std::optional<dosare::Camp> camp;
        QString mesaj;
    } cazuri[] = {
        {dd({"", "Cluj", "Dej"}), dosare::NrDosar, "Nu puteti salva datele inainte de a introduce Nr. Dosarului"},
        {dd({"  ", "", ""}), dosare::NrDosar, "Nu puteti salva datele inainte de a introduce Nr. Dosarului"},
        {dd({"12", "   ", "Dej"}), dosare::Judet, "Nu puteti salva datele inainte de a introduce Judetul"},
        {dd({"12", "Cluj", " "}), dosare::Localitate, "Nu puteti salva datele inainte de a introduce Localitatea"},
        {dd({"12a", "Cluj", "Dej"}), dosare::NrDosar, "Nr. Dosarului trebuie sa fie un numar!"},
        {dd({"1 2", "Cluj", "Dej"}), dosare::NrDosar, "Nr. Dosarului trebuie sa fie un numar!"},
        // Larger than the column holds.
        {dd({"99999999999", "Cluj", "Dej"}), dosare::NrDosar, "Nr. Dosarului trebuie sa fie un numar!"},
        {dd({"12", "Cluj", "Dej", "", "1234567"}), dosare::Nr, "Campul Nr poate avea cel mult 6 caractere!"},
        {dd({"12", "Cluj", "Dej", "", "", "", "123456"}), dosare::Ap, "Campul Ap poate avea cel mult 5 caractere!"},
        {[&] { auto d = dd({"12", "Cluj", "Dej"}); d.texte[dosare::Strada] = lung51; return d; }(), dosare::Strada,
         "Campul Strada poate avea cel mult 50 caractere!"},
        // Blanks around the parts are no fault, nor are quotes or "%".
        {dd({"7", " Cluj ", "D'ej %", "  Lunga  ", "1%", "A'", "_"}), std::nullopt, {}},
    };
    for (const Caz& c : cazuri) {
        const std::optional<dosare::Refuz> r = dosare::Verifica(c.d);
        SCOPED_TRACE(c.d.texte[0].toStdString() + "|" + c.d.texte[1].toStdString());
        // Must be an ASSERT: with a refusal where none was expected, the code below would
        // dereference an empty c.camp.
        ASSERT_EQ(r.has_value(), c.camp.has_value());
        if (r) {
            EXPECT_EQ(r->camp, *c.camp);
            EXPECT_EQ(r->mesaj, c.mesaj);
        }
    }
}

TEST_F(Dosare, SavingTakesTheNextKeyAndStoresTheTextsAsTyped)
{
    // The last argument tells a new dossier (true) from a changed one (false), and the result is
    // the key. The empty table gives 1; after the row with key 40 the next is 41, so gaps are not
    // filled.
    EXPECT_EQ(dosare::Salveaza(BD(), dd({"15", " Cluj", "Dej ", "Lunga'%", "3b", "", ""}), true), 1);
    dosarNr(40, 1);
    EXPECT_EQ(dosare::Salveaza(BD(), dd({"16", "Cluj", "Dej"}), true), 41);
    const std::optional<dosare::Dosar> d = dosare::Citeste(BD(), 1);
    ASSERT_TRUE(d);
    // The blanks in " Cluj" and "Dej " come back untrimmed. QString treats null and empty as
    // equal, so this does not tell whether an empty part is stored as NULL.
    EXPECT_EQ(d->texte, (std::array<QString, 7>{"15", " Cluj", "Dej ", "Lunga'%", "3b", "", ""}));

    dosare::Dosar m = *d;
    // The number is stored as a number, so the leading zeros go and 99 is read back.
    m.texte[dosare::NrDosar] = "0099";
    EXPECT_EQ(dosare::Salveaza(BD(), m, false), 1);
    EXPECT_EQ(BD().scalar("SELECT NrDosar FROM Familii WHERE FamilieID = 1").toLongLong(), 99);

    // A dossier another PC deleted is not written back.
    m.cheie = 77;
    // Written out instead of EXPECT_THROW because the kind of the error matters too; FAIL() leaves
    // the test if nothing was thrown.
    try {
        dosare::Salveaza(BD(), m, false);
        FAIL();
    } catch (const DbError& e) {
        EXPECT_EQ(e.kind(), DbError::Kind::RowGone);
    }
    // Keys 1, 40 and 41: the save refused for key 77 did not turn into an insert.
    EXPECT_EQ(numar(), 3);
}

TEST_F(Dosare, ADossierWithApplicationsIsNotDeletedAndTheRefusalNamesThem)
{
    dosarNr(1, 5);
    dosarNr(2, 6);
    // Number 15 goes in before 12, under the lower key, so the "12, 15" expected below shows that
    // the refusal sorts by application number.
    cerereIn(10, 1, 15);
    cerereIn(11, 1, 12);
    cerereIn(12, 2, 30);
    BD().exec("DELETE FROM Cereri WHERE CerereID = 12");
    // Three outcomes are told apart in this test: a returned text is a refusal, nullopt means
    // deleted, and a dossier already gone throws. The third argument is only the number to quote,
    // here 5 for key 1.
    EXPECT_EQ(dosare::Sterge(BD(), 1, "5"),
              "Dosarul 5 nu poate fi sters pentru ca exista cereri nesterse in el (cererile nr. 12, 15)");
    EXPECT_EQ(numar(), 2);
    EXPECT_EQ(dosare::Sterge(BD(), 2, "6"), std::nullopt);
    EXPECT_EQ(numar(), 1);
    EXPECT_THROW(dosare::Sterge(BD(), 2, "6"), DbError);
}

TEST_F(Dosare, TheListAddsChangesAndSelectsTheSavedRow)
{
    frmDosare f;
    EXPECT_EQ(f.model->rowCount(), 0);
    EXPECT_FALSE(f.cmdEdit->isEnabled());
    EXPECT_FALSE(f.cmdDelete->isEnabled());

    // The first dossier of an empty table gets the key 1.
    editor({{0, "101"}, {1, "Cluj"}, {2, "Dej"}});
    f.cmdAdd->click();
    EXPECT_TRUE(f.ESTE_OK);
    EXPECT_EQ(f.CheieSelectata(), 1);
    EXPECT_TRUE(f.cmdEdit->isEnabled());
    // The open list does not know of this row until the next save makes it read the table again;
    // the dossier then added gets key 6.
    dosarNr(5, 105, "Alba", QString());  // Strada, Nr, Sc, Ap NULL
    editor({{0, "102"}, {1, "Cluj"}, {2, "Dej"}});
    f.cmdAdd->click();
    EXPECT_EQ(coloana(f, 0), (QStringList{"1", "5", "6"}));
    EXPECT_EQ(f.PozitieSelectata(), 2);
    EXPECT_EQ(coloana(f, 4), (QStringList{"", "", ""}));

    // A refused check keeps the editor open; cancelled, nothing is saved.
    (*sui).onDialog("frmAddDosare", [](QDialog& d) {
        auto& e = static_cast<frmAddDosare&>(d);
        e.txtMembru[0]->setText("103");
        e.cmdOK->click();
        // The refused OK must leave the dialog undecided; without the reject() that follows, the
        // handler would hand back a dialog nobody had closed.
        EXPECT_NE(e.result(), QDialog::Accepted);
        e.reject();
        return d.result();
    });
    f.cmdAdd->click();
    EXPECT_FALSE(f.ESTE_OK);
    EXPECT_EQ(numar(), 3);
    EXPECT_EQ((*sui).messages().last(), "Nu puteti salva datele inainte de a introduce Judetul");

    // Changing the middle row; cancelled or saved, the same position stays selected.
    f.SelecteazaPozitie(1);
    (*sui).onDialog("frmAddDosare", [](QDialog& d) {
        auto& e = static_cast<frmAddDosare&>(d);
        EXPECT_EQ(e.windowTitle(), "Modificare date Dosar");
        EXPECT_EQ(e.lblInfo->text(), "Modificare Dosar");
        EXPECT_EQ(e.txtMembru[0]->text(), "105");
        EXPECT_EQ(e.txtMembru[3]->text(), "");
        e.reject();
        return d.result();
    });
    f.cmdEdit->click();
    // The flag was not left over from an earlier success: each cancelled dialog has to bring it
    // back to false.
    EXPECT_FALSE(f.ESTE_OK);
    EXPECT_EQ(f.PozitieSelectata(), 1);
    editor({{3, "Lunga"}});
    // Return on the list opens the same editor as the Modificare button.
    QTest::keyClick(f.lvw, Qt::Key_Return);
    EXPECT_TRUE(f.ESTE_OK);
    EXPECT_EQ(f.PozitieSelectata(), 1);
    EXPECT_EQ(coloana(f, 4), (QStringList{"", "Lunga", ""}));
}

TEST_F(Dosare, DeletionAsksWithNoAsDefaultAndSelectsTheRowThatTakesItsPlace)
{
    // Keys 1 to 3 carry the numbers 101 to 103, so position p holds key p + 1; the application
    // below blocks the middle one.
    for (int i = 1; i <= 3; ++i)
        dosarNr(i, 100 + i);
    cerereIn(10, 2, 77);
    frmDosare f;

    // No row selected: the message of each action, nothing else.
    f.lvw->selectionModel()->clear();
    // click() does nothing on a disabled button, so the messages expected here also show that both
    // buttons stay enabled while rows exist but none is selected.
    f.cmdEdit->click();
    f.cmdDelete->click();
    EXPECT_EQ((*sui).messages(), (QStringList{"Selectati mai intai un dosar!", "Selectati mai intai un dosar"}));
    (*sui).clear();

    // In use: refused without a question, naming the application.
    f.SelecteazaPozitie(1);
    QTest::keyClick(f.lvw, Qt::Key_Delete);
    EXPECT_EQ((*sui).messages(),
              QStringList{"Dosarul 102 nu poate fi sters pentru ca exista cereri nesterse in el (cererile nr. 77)"});
    EXPECT_EQ(numar(), 3);
    (*sui).clear();

    // No keeps it; the question's default is No.
    f.SelecteazaPozitie(2);
    (*sui).answer(Answer::No);
    f.cmdDelete->click();
    // An ASSERT, since the next lines index the first message shown.
    ASSERT_EQ((*sui).shown().size(), 1);
    EXPECT_EQ((*sui).shown()[0].text, "Sigur doriti sa stergeti datele dosarului 103 ?");
    EXPECT_EQ((*sui).shown()[0].defaultButton, Answer::No);
    EXPECT_EQ(numar(), 3);

    // The last row deleted: the new last row is selected.
    (*sui).answer(Answer::Yes);
    f.cmdDelete->click();
    EXPECT_EQ(coloana(f, 1), (QStringList{"101", "102"}));
    EXPECT_EQ(f.PozitieSelectata(), 1);
    // The first row deleted: the row that moved up is selected.
    f.SelecteazaPozitie(0);
    (*sui).answer(Answer::Yes);
    f.cmdDelete->click();
    EXPECT_EQ(coloana(f, 1), QStringList{"102"});
    EXPECT_EQ(f.PozitieSelectata(), 0);
    // The only row gone: an empty list, Modificare and Stergere disabled.
    BD().exec("DELETE FROM Cereri");
    (*sui).answer(Answer::Yes);
    f.cmdDelete->click();
    EXPECT_EQ(f.model->rowCount(), 0);
    EXPECT_FALSE(f.cmdEdit->isEnabled());
    EXPECT_FALSE(f.cmdDelete->isEnabled());
}

TEST_F(Dosare, ADossierAnotherPcDeletedIsReportedAndTheListReadAgain)
{
    dosarNr(1, 101);
    dosarNr(2, 102);
    frmDosare f;
    const std::function<void()> actiuni[] = {
        [&] { f.cmdEdit->click(); },
        [&] { f.cmdDelete->click(); },
        // Gone while the editor was open (its handler below).
        [&] { f.cmdEdit->click(); },
    };
    // Taken by reference on purpose: the third action is recognised below by its address, and a
    // copy would never match, leaving the deletion inside the editor untested.
    for (const auto& actiune : actiuni) {
        // Deleting before inserting gives the same start in each round, whether row 2 is still
        // there (the first) or was removed by the round before.
        BD().exec("DELETE FROM Familii WHERE FamilieID = 2");
        dosarNr(2, 102);
        // The list has to show row 2 before it is deleted behind its back, or there would be
        // nothing stale to act on.
        f.Reincarca();
        f.SelecteazaPozitie(1);
        (*sui).clear();
        if (&actiune == &actiuni[2]) {
            (*sui).onDialog("frmAddDosare", [](QDialog& d) {
                // By now the editor has loaded the dossier, so opening succeeds and it is the save
                // on OK that finds the row gone.
                BD().exec("DELETE FROM Familii WHERE FamilieID = 2");
                auto& e = static_cast<frmAddDosare&>(d);
                e.txtMembru[1]->setText("Alba");
                e.cmdOK->click();
                return d.result();
            });
        } else {
            BD().exec("DELETE FROM Familii WHERE FamilieID = 2");
        }
        actiune();
        EXPECT_EQ((*sui).messages(), QStringList{"Dosarul a fost sters de alt utilizator!"});
        EXPECT_EQ(coloana(f, 1), QStringList{"101"});
        EXPECT_EQ(f.PozitieSelectata(), 0);
    }
}

TEST_F(Dosare, TheEditorsFieldsTakeWhatTheyMayAndCapitaliseTheAddress)
{
    frmAddDosare e(ModEditare::Adaugare, 0);
    e.show();
    Activa(&e);
    EXPECT_EQ(e.windowTitle(), "Adaugare date Dosar");
    EXPECT_EQ(e.lblInfo->text(), "Adaugare Dosar nou");
    // Indexed by field. These agree with the lengths that dosare::Verifica accepts: 50 for the
    // address names, 6 for Nr, 5 for Ap.
    const int limite[] = {5, 50, 50, 50, 6, 5, 5};
    // The dossier's number counts its digits (below), not its characters.
    for (std::size_t i = 1; i < 7; ++i)
        EXPECT_EQ(LimitaTastare(e.txtMembru[i]), limite[i]) << i;

    // Judet, Localitate and Strada get a capital first letter; the short fields stay as typed, and
    // "007" keeps its zeros.
    struct Caz {
        int camp;
        const char* tastat;
        const char* ramas;  // after the field is left
    } cazuri[] = {
        {0, "007", "007"}, {1, "cluj-n. 2", "Cluj-n. 2"}, {2, "dej", "Dej"},
        {3, "lunga", "Lunga"}, {4, "3bis", "3bis"}, {5, "a", "a"}, {6, "b", "b"},
    };
    for (const Caz& c : cazuri) {
        QLineEdit* t = e.txtMembru[static_cast<std::size_t>(c.camp)];
        t->setFocus();
        t->clear();
        // Sent key by key, as a clerk would type, because setText would not pass through the
        // handling of keys.
        QTest::keyClicks(t, QString::fromLatin1(c.tastat));
        // The final text is settled on leaving, so focus must really move: the last field goes to
        // the first, the others to the last.
        e.txtMembru[c.camp == 6 ? 0 : 6]->setFocus();
        EXPECT_EQ(t->text(), QString::fromLatin1(c.ramas)) << c.tastat;
    }
    // What is not a number of five digits shows as typed and keeps the field
    // until it is corrected or dropped (Esc).
    QLineEdit* nr = e.txtMembru[0];
    for (const char* tastat : {"1a2 .-3", "1234567"}) {
        nr->setFocus();
        nr->clear();
        QTest::keyClicks(nr, QString::fromLatin1(tastat));
        e.txtMembru[6]->setFocus();
        // The focus may come back only after further events are processed, hence the wait of up to
        // five seconds instead of an immediate check.
        EXPECT_TRUE(QTest::qWaitFor([&] { return nr->hasFocus(); }, 5000)) << tastat;
        EXPECT_EQ(nr->text(), QString::fromLatin1(tastat));
        QTest::keyClick(nr, Qt::Key_Escape);
        EXPECT_NE(nr->text(), QString::fromLatin1(tastat));
    }
}

TEST_F(Dosare, TheDispositionsWindowHasOnlyItsLayout)
{
    frmDispozitii f;
    EXPECT_EQ(f.windowTitle(), "Dispozitii de modificare");
    EXPECT_EQ(f.fraCerere->title(), "Datele cererii");
    EXPECT_EQ(f.lvw->topLevelItemCount(), 0);
    EXPECT_EQ(f.cmdPrint->text(), "Ti&parire");
    for (QPushButton* b : {f.cmdAdd, f.cmdEdit, f.cmdDelete, f.cmdPrint})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    // Shown first, since a window never shown would pass the last check without cmdClose doing
    // anything.
    f.show();
    f.cmdClose->click();
    EXPECT_FALSE(f.isVisible());
}
