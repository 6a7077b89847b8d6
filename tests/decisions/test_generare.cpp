// Bulk generation of grant decisions and the print selection of frmAnexa2.
#include "bazadecizii.h"
#include "decisions/frmanexa2.h"
#include "decisions/generaredispozitii.h"
#include "platform/ui/dataoptionala.h"
#include "platform/ui/listacodata.h"
#include "support/altpclamijloc.h"
#include "support/altpcscrie.h"
#include "support/douapc.h"
#include "support/textintreg.h"

#include <QComboBox>
#include <QLineEdit>
#include <QDateEdit>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRadioButton>
#include <functional>
#include <limits>

using namespace kestrova;
using namespace kestrova::test;

namespace {

// Grants of type `tip` dated 20.02.2013 from March 2013, numbered from 100.
void completeazaGenerare(frmAnexa2& f, int tip = 1)
{
    // findData gives -1 for a code the list does not hold, and setCurrentIndex(-1) clears the
    // choice. A wrong `tip` therefore shows up as the window's "Selectati tipul cererii!", not as
    // a crash.
    f.cboTipCerere->setCurrentIndex(f.cboTipCerere->findData(tip));
    f.dtpData[0]->setDate(QDate(2013, 2, 20));
    f.cboDispoz[1]->setCurrentIndex(f.cboDispoz[1]->findData(3));
    // insert() puts the text through the field's validator and length limit as typing would. The
    // year goes in as two digits, "13", and the decisions written from it carry An 2013, so the
    // short form of the year is covered by the tests that generate.
    for (auto [camp, text] : {std::pair{f.txtDispoz[1], "13"}, std::pair{f.txtDispoz[0], "100"}}) {
        camp->clear();
        camp->insert(QString::fromLatin1(text));
    }
}

// The fixture's applications are entered so that CerereID order and NrCerere order differ: by
// NrCerere 5, 9, 12 the applications are 2, 3, 1. A generation that followed the IDs would fail
// the tests. The amounts 100, 0 and 75.25 cover a whole, a zero and a fractional value.
class Generare : public BazaDecizii {
protected:
    void SetUp() override
    {
        BazaDecizii::SetUp();
        // Three applications of type 1 with NrCerere 12, 5 and 9, one of type 2.
        cerereCu(1, 2, 100, QDate(2013, 1, 1), {}, {}, 1, 1, 12);
        cerereCu(2, 4, 0, QDate(2013, 1, 1), {}, {}, 1, 1, 5);
        cerereCu(3, 5, 75.25, QDate(2013, 1, 1), {}, {}, 1, 1, 9);
        // The one application of type 2. It must stay out of a generation for type 1, and the test
        // for an empty type deletes it.
        cerereCu(4, 2, 60, QDate(2013, 1, 1), {}, {}, 1, 2, 1);
    }
    static void alege(QComboBox* c, int cod) { c->setCurrentIndex(c->findData(cod)); }
    // The work is in a free function because the child test GenerareConcurenta.Copil fills the
    // same window without this fixture.
    static void completeaza(frmAnexa2& f, int tip = 1) { completeazaGenerare(f, tip); }
    // Gives each decision as one line of text, in DispozitieID order, so a whole register can be
    // compared at once. For example, "9:2:100:2013-02-20:2013-03-01:1:0:2013:3" is decision 9 on
    // application 2, number 100, dated 20.02.2013, from 01.03.2013, kind 1, amount 0, for March
    // 2013.
    static QStringList decizii()
    {
        QStringList out;
        for (const Row& r : BD().query("SELECT * FROM Dispozitii ORDER BY DispozitieID"))
            out << QStringLiteral("%1:%2:%3:%4:%5:%6:%7:%8:%9")
                       .arg(r.integer("DispozitieID"))
                       .arg(r.integer("CerereID"))
                       .arg(r.integer("NrDisp"))
                       .arg(r.date("DataDisp").toString(Qt::ISODate))
                       .arg(r.date("DinData").toString(Qt::ISODate))
                       .arg(r.integer("Actiune"))
                       .arg(r.currency("Cuantum").toPlainString())
                       .arg(r.integer("An"))
                       .arg(r.integer("Luna"));
        return out;
    }
};

} // namespace

TEST_F(Generare, OneGrantPerApplicationInNumberOrderAfterTheClerkAgrees)
{
    // A grant on the type 2 application, outside this generation. With decision 8 below it makes
    // the two rows that must survive, and the generated IDs go on from 9.
    dispozitie(7, 4, 1, QDate(2012, 1, 1), 1, 60);
    // A modification for the month is no grant: application 5 still gets one.
    dispozitie(8, 2, 7, QDate(2013, 2, 1), 2, 0);
    // Moves the modification to March 2013, the very month generated. Only its kind, 2, then tells
    // it apart from a grant, which is what the test needs to check.
    BD().exec("UPDATE Dispozitii SET DinData = '2013-03-01', An = 2013, Luna = 3 WHERE DispozitieID = 8");
    frmAnexa2 f;
    completeaza(f);
    // Declined: nothing written.
    sui->answer(Answer::No);
    f.cmdGenerate_Click();
    EXPECT_EQ(sui->messages(), QStringList{"Se vor genera 3 dispozitii de acordare, de la nr 100 la nr 102.\r\nContinuati?"});
    // The question's default button must be "Nu", so that a hasty Enter writes nothing.
    EXPECT_EQ(sui->shown().last().defaultButton, Answer::No);
    // Still the two decisions entered above.
    EXPECT_EQ(decizii().size(), 2);

    sui->clear();
    sui->answer(Answer::Yes);
    f.cmdGenerate_Click();
    // mid(2) skips the two decisions entered above. Numbers follow NrCerere: 5, 9, 12 are
    // applications 2, 3, 1 and get 100, 101, 102. The zero amount of application 2 still gives a
    // grant.
    EXPECT_EQ(decizii().mid(2), (QStringList{"9:2:100:2013-02-20:2013-03-01:1:0:2013:3",
                                             "10:3:101:2013-02-20:2013-03-01:1:75.25:2013:3",
                                             "11:1:102:2013-02-20:2013-03-01:1:100:2013:3"}));
    EXPECT_EQ(sui->messages(), (QStringList{"Se vor genera 3 dispozitii de acordare, de la nr 100 la nr 102.\r\nContinuati?",
                                            "Au fost generate : 3 dispozitii, de la nr 100 la nr 102",
                                            "A pornit de la NrCerere: 5 pana la NrCerere: 12"}));
    // shown() also holds the progress window, which messages() leaves out. Index 1 puts it after
    // the question and before the two closing messages, and its maximum is the number of
    // decisions.
    ASSERT_EQ(sui->shown()[1].kind, ScriptedUi::Kind::Progress);
    EXPECT_EQ(sui->shown()[1].maximum, 3);
}

// On a register found damaged the generation is refused before its question:
// nothing asked, nothing written.
TEST_F(Generare, OnADamagedRegisterNothingIsAskedOrGenerated)
{
    // The damage is done before the window opens, so the window has to open on a damaged register
    // and refuse only when the button is pressed.
    StricaRegistrul();
    frmAnexa2 f;
    completeaza(f);
    // Drops whatever was shown while the window opened, so the list below holds what the button
    // alone brought.
    sui->clear();
    sui->answer(Answer::Yes);
    f.cmdGenerate_Click();
    EXPECT_EQ(sui->messages(), QStringList{TextBazaDeteriorata()});
    // The queued "Da" is left over, which proves that no question took it.
    EXPECT_FALSE(sui->allRepliesUsed());
    EXPECT_TRUE(decizii().isEmpty());
}

// Run again, the generation leaves out the applications that hold a grant for
// the month and refuses a start whose numbers the year already gave.
TEST_F(Generare, ASecondRunGivesNoApplicationTwoGrantsAndNoNumberTwice)
{
    frmAnexa2 f;
    completeaza(f);
    sui->answer(Answer::Yes);
    f.cmdGenerate_Click();
    ASSERT_EQ(decizii().size(), 3);
    const QString sarite =
        "Nu s-au generat dispozitii pentru 3 cereri care au deja o dispozitie de acordare pentru luna aleasa.";
    const QString nimic =
        "Toate cererile de acest tip au deja o dispozitie de acordare pentru luna aleasa. Nu a fost generata nici o "
        "dispozitie.";

    // One step of a sequence on the same window and register. Each step starts from the rows and
    // field values the earlier ones left, so their order matters and a step cannot be moved or run
    // alone.
    struct Pas {
        const char* ce;
        std::function<void(frmAnexa2&)> pregateste;
        std::optional<Answer> raspuns; // to the question, when one is asked
        QStringList mesaje;
        QStringList noi; // NrDisp:NrCerere of the decisions written
    };
    // The first run gave 100, 101 and 102 to NrCerere 5, 9 and 12. That is why the second step,
    // starting at 102, is told that application 12 holds the number.
    const QList<Pas> pasi = {
        {"the same run again: nothing left, nothing asked", [](frmAnexa2&) {}, {}, {nimic}, {}},
        {"a new application, numbers from 102: 102 is taken this year",
         [](frmAnexa2& f) {
             cerereCu(5, 2, 30, QDate(2013, 1, 1), {}, {}, 1, 1, 20);
             tasteaza(f.txtDispoz[0], "102");
         },
         {},
         {"Numarul de dispozitie 102 a fost deja dat in anul 2013 (cererea nr. 12). Alegeti alt numar de inceput!"},
         {}},
        {"from 103: only the new application", [](frmAnexa2& f) { tasteaza(f.txtDispoz[0], "103"); }, Answer::Yes,
         {"Se va genera o dispozitie de acordare, cu nr 103.\r\n"
          "Sunt lasate deoparte 3 cereri care au deja o dispozitie de acordare pentru luna aleasa.\r\nContinuati?",
          "Au fost generate : 1 dispozitii, de la nr 103 la nr 103", "A pornit de la NrCerere: 20 pana la NrCerere: 20",
          sarite},
         {"103:20"}},
        {"the next month, dated in the next year: its numbers start again", [](frmAnexa2& f) {
             // The year field is left alone; the month and the decision date change. Numbers 100
             // to 102 were given with dates in 2013, so with a date in 2014 they are free again,
             // and the four applications take 100 to 103.
             f.cboDispoz[1]->setCurrentIndex(f.cboDispoz[1]->findData(4));
             f.dtpData[0]->setDate(QDate(2014, 1, 5));
             tasteaza(f.txtDispoz[0], "100");
         },
         Answer::Yes,
         {"Se vor genera 4 dispozitii de acordare, de la nr 100 la nr 103.\r\nContinuati?",
          "Au fost generate : 4 dispozitii, de la nr 100 la nr 103", "A pornit de la NrCerere: 5 pana la NrCerere: 20"},
         {"100:5", "101:9", "102:12", "103:20"}},
    };
    for (const Pas& p : pasi) {
        SCOPED_TRACE(p.ce);
        sui->clear();
        // A step without an answer expects no question, so none is queued for it.
        if (p.raspuns)
            sui->answer(*p.raspuns);
        // The highest ID before the step marks where its own decisions begin; the query below
        // reads those above it. The rows that `pregateste` may add are applications, so they do
        // not disturb the mark.
        const qint64 inainte = BD().scalar("SELECT MAX(DispozitieID) FROM Dispozitii").toLongLong();
        p.pregateste(f);
        f.cmdGenerate_Click();
        EXPECT_EQ(sui->messages(), p.mesaje);
        QStringList noi;
        for (const Row& r : BD().query("SELECT D.NrDisp, C.NrCerere FROM Dispozitii D JOIN Cereri C ON C.CerereID = "
                                       "D.CerereID WHERE D.DispozitieID > ? ORDER BY D.DispozitieID",
                                       {inainte}))
            noi << QStringLiteral("%1:%2").arg(r.integer("NrDisp")).arg(r.integer("NrCerere"));
        EXPECT_EQ(noi, p.noi);
    }
    // One grant per application and month.
    EXPECT_EQ(BD().scalar("SELECT COUNT(*) FROM (SELECT CerereID, DinData FROM Dispozitii GROUP BY CerereID, DinData "
                          "HAVING COUNT(*) > 1)")
                  .toInt(),
              0);

    // Numbers taken between the question and the writing: checked again inside
    // the writing transaction, nothing written.
    ParametriGenerare p;
    // Calls the writing function directly, without the window's check before the question. Four
    // applications have no grant for May 2014, so starting at 98 they would take 98 to 101, while
    // 100 to 103 were already given with dates in 2014.
    p.tipCerere = 1;
    p.dataDisp = QDate(2014, 1, 6);
    p.luna = 5;
    p.an = 2014;
    p.nrStart = 98;
    const RezultatGenerare r = GenereazaDispozitii(p);
    ASSERT_TRUE(r.ocupat);
    // 98 and 99 are free, so 100 is the first number in the way.
    EXPECT_EQ(r.ocupat->nrDisp, 100);
    EXPECT_EQ(r.ocupat->an, 2014);
    EXPECT_EQ(r.numar, 0);
    // Not even the decisions that could have had 98 and 99 remain: the batch is written whole or
    // not at all.
    EXPECT_EQ(BD().scalar("SELECT COUNT(*) FROM Dispozitii WHERE Luna = 5").toInt(), 0);
}

TEST_F(Generare, NoApplicationOfTheTypeWritesNothing)
{
    // Removes the fixture's application 4, so type 2 can still be chosen in the list but has no
    // applications.
    BD().exec("DELETE FROM Cereri WHERE TipCerere = 2");
    frmAnexa2 f;
    completeaza(f, 2);
    f.cmdGenerate_Click();
    EXPECT_EQ(decizii(), QStringList{});
    EXPECT_EQ(sui->messages(), QStringList{"Nu exista nici o cerere de acest tip. Nu a fost generata nici o dispozitie."});
    EXPECT_EQ(sui->shown().size(), 1); // no question, no progress window
}

// Redrawn for every decision, the progress window took longer than the
// writing: it is told of the first and the last decision and a few times a
// second in between.
TEST_F(Generare, TheProgressWindowIsToldAFewTimesASecondNotForEachDecision)
{
    // Writes the steps into a list it does not own. The generation may destroy its progress window
    // before returning, and the list in UiNumarat is still there to be read.
    struct Numarat : Progress {
        QList<int>& pasi;
        explicit Numarat(QList<int>& p) : pasi(p) {}
        bool step(int value) override
        {
            pasi.append(value);
            return true;
        }
        void setLabel(const QString&) override {}
        bool cancelled() const override { return false; }
    };
    struct UiNumarat : ScriptedUi {
        QList<int> pasi;
        int maxim = 0;
        std::unique_ptr<Progress> progress(const QString&, int maximum, const QString&) override
        {
            maxim = maximum;
            return std::make_unique<Numarat>(pasi);
        }
    };
    {
        // One transaction for the 2000 rows, as a commit for each would make the preparation slow.
        // With the fixture's three, type 1 then has 2003 applications.
        Tranzactie t(BD());
        for (int i = 10; i < 2010; ++i)
            cerereCu(i, 2, 50, QDate(2013, 1, 1), {}, {}, 1, 1, 1000 + i);
        t.commit();
    }
    ParametriGenerare p;
    p.tipCerere = 1;
    p.dataDisp = QDate(2013, 2, 20);
    p.luna = 3;
    p.an = 2013;
    p.nrStart = 100;
    // setUi takes ownership, so the plain pointer is kept to reach the counters afterwards. It is
    // valid only until the former Ui is put back.
    auto* numarat = new UiNumarat;
    std::unique_ptr<Ui> inainte = setUi(std::unique_ptr<Ui>(numarat));
    QElapsedTimer ceas;
    ceas.start();
    const RezultatGenerare r = GenereazaCuProgres(p);
    const qint64 ms = ceas.elapsed();
    // Copied out before setUi below, which hands back the counting Ui as a temporary and so
    // destroys it together with its list.
    const QList<int> pasi = numarat->pasi;
    const int maxim = numarat->maxim;
    setUi(std::move(inainte));
    ASSERT_EQ(r.numar, 2003);
    EXPECT_EQ(maxim, 2003);
    ASSERT_FALSE(pasi.isEmpty());
    EXPECT_EQ(pasi.first(), 1);
    EXPECT_EQ(pasi.last(), 2003);
    // The limit grows with the time taken: the first and last step, plus one for each full 100 ms.
    // A run of 450 ms may report 2 + 4 = 6 steps, so a slow machine does not fail the test.
    EXPECT_LE(pasi.size(), 2 + ms / 100) << ms << " ms";
}

TEST_F(Generare, CancelOrAFailureLeavesTheDecisionsAsTheyWere)
{
    // A decision that must survive both the cancelling and the failure, so an emptied table would
    // not pass for an untouched one.
    dispozitie(7, 4, 1, QDate(2012, 1, 1), 1, 60);
    const QStringList inainte = decizii();
    {
        frmAnexa2 f;
        completeaza(f);
        sui->answer(Answer::Yes);
        // Stops at the second of three decisions, when the generation is already under way.
        sui->cancelProgressAt(2);
        f.cmdGenerate_Click();
        EXPECT_EQ(decizii(), inainte);
        EXPECT_EQ(sui->messages().mid(1), QStringList{"Generarea a fost oprita. Nu a fost salvata nici o dispozitie."});
    }
    sui->clear();
    // Refuses number 101, the second of 100 to 102. The failure then comes after a first insert
    // has gone through, and that one has to be undone as well.
    BD().exec("CREATE TRIGGER refuza BEFORE INSERT ON Dispozitii WHEN NEW.NrDisp = 101 "
              "BEGIN SELECT RAISE(ABORT, 'refuzat'); END");
    {
        frmAnexa2 f;
        completeaza(f);
        sui->answer(Answer::Yes);
        f.cmdGenerate_Click();
        EXPECT_EQ(decizii(), inainte);
        // The question, then one message about the failure.
        ASSERT_EQ(sui->messages().size(), 2);
        EXPECT_TRUE(sui->messages().last().contains("a ramas cum era")) << sui->messages().last().toStdString();
    }
}

// Another PC writes the register when the clerk says "Da": the generation
// waits under the waiting window and goes on by itself once the other PC
// lets go; "Renunt" there writes nothing and says so, once.
TEST_F(Generare, AnotherPcsWriteIsWaitedForInSight)
{
    const QStringList inainte = decizii();
    // "Renunt" goes first because it leaves the register unchanged. The other pass writes three
    // decisions, after which its month would have nothing left to generate.
    for (const bool renunta : {true, false}) {
        SCOPED_TRACE(renunta ? "Renunt" : "let go");
        sui->clear();
        frmAnexa2 f;
        completeaza(f);
        // Taken after the window is filled, so the first thing to meet the other PC's write is the
        // generation itself.
        AltPCScrie altPC;
        // The callback runs while the waiting window is up. In the "let go" pass it releases the
        // other PC there, so the generation must go on without another click.
        const AsteptariVazute vazute([&] {
            if (!renunta)
                altPC.Elibereaza();
        });
        sui->answer(Answer::Yes);
        // Cancels at value 0, in the waiting window, before a decision has been counted.
        if (renunta)
            sui->cancelProgressAt(0);
        f.cmdGenerate_Click();
        EXPECT_EQ(FerestreAsteptare(*sui), 1);
        // In the "Renunt" pass the callback released nothing, so the other PC is let go here,
        // before the register is read.
        altPC.Elibereaza();
        if (renunta) {
            EXPECT_EQ(decizii(), inainte);
            ASSERT_EQ(sui->messages().size(), 2);
            EXPECT_TRUE(sui->messages()[1].contains("nu s-a salvat nimic")) << sui->messages()[1].toStdString();
        } else {
            EXPECT_EQ(decizii().size(), inainte.size() + 3);
            EXPECT_EQ(sui->messages().mid(1, 1), QStringList{"Au fost generate : 3 dispozitii, de la nr 100 la nr 102"});
        }
    }
}

// A generation larger than the connection keeps in memory waits for
// another PC's read in its middle (a small page cache stands in for a
// large register): "Renunt" there, at the wait's first coming or when it
// comes back after another PC's write let it go, ends the generation at
// once; no decision is written and the clerk reads so, with one window
// for each wait.
TEST_F(Generare, RenuntEndsALargeGenerationWhereverItWaits)
{
    {
        Tranzactie t(BD());
        for (int i = 10; i < 2010; ++i)
            cerereCu(i, 2, 50, QDate(2013, 1, 1), {}, {}, 1, 1, 1000 + i);
        t.commit();
    }
    const QStringList inainte = decizii();
    // Kept so that each pass can put the connection's cache back after shrinking it.
    const int cache = BD().scalar("PRAGMA cache_size").toInt();
    using Sfarsit = AltPCLaMijloc::Sfarsit;
    for (const Sfarsit sf : {Sfarsit::Renunta, Sfarsit::RenuntaLaADouaVenire}) {
        SCOPED_TRACE(sf == Sfarsit::Renunta ? "at its first coming" : "when it came back");
        // With 20 pages SQLite has to write changed pages to the file before the commit, and for
        // that it needs the other connection's read to end. This brings the wait into the middle
        // of the generation.
        BD().query("PRAGMA cache_size = 20");
        sui->clear();
        frmAnexa2 f;
        completeaza(f);
        {
            // The inner block ends the other connection's part before the checks below read the
            // register through BD().
            AltPCLaMijloc altPC(BD(), sf, QStringLiteral("Dispozitii"));
            sui->answer(Answer::Yes);
            f.cmdGenerate_Click();
            EXPECT_EQ(altPC.ferestre(), sf == Sfarsit::Renunta ? 1 : 2);
            // Counted through the other PC's connection, which would see decisions that had
            // reached the file.
            EXPECT_EQ(altPC.alt().scalar("SELECT COUNT(*) FROM Dispozitii").toInt(), inainte.size());
        }
        // An abandoned generation must also close its transaction, or the next pass would start
        // inside it.
        EXPECT_FALSE(BD().inTransaction());
        EXPECT_EQ(decizii(), inainte);
        ASSERT_EQ(sui->messages().size(), 2) << sui->messages().join(" | ").toStdString();
        EXPECT_TRUE(sui->messages()[1].contains("nu s-a salvat nimic")) << sui->messages()[1].toStdString();
        BD().query(QStringLiteral("PRAGMA cache_size = %1").arg(cache));
    }
    // Free again: the same generation writes every decision.
    sui->clear();
    frmAnexa2 f;
    completeaza(f);
    sui->answer(Answer::Yes);
    f.cmdGenerate_Click();
    // The cancelled passes left no lock or half-done state behind. The generation has 2003
    // applications to write for, well above the 1000 asked for here.
    EXPECT_GT(decizii().size(), inainte.size() + 1000);
}

TEST_F(Generare, MissingFieldsAreNamedBeforeAnythingIsWritten)
{
    // Each case spoils one field of a window otherwise filled correctly, so the message can come
    // from that field alone. A single space as the start number counts as missing.
    const struct {
        void (*strica)(frmAnexa2&);
        const char* mesaj;
    } cazuri[] = {
        {[](frmAnexa2& f) { f.cboTipCerere->setCurrentIndex(-1); }, "Selectati tipul cererii!"},
        {[](frmAnexa2& f) { f.cboDispoz[1]->setCurrentIndex(-1); }, "Selectati o luna corecta!"},
        {[](frmAnexa2& f) { tasteaza(f.txtDispoz[1], ""); }, "Nu puteti genera dispozitiile inainte de a introduce Anul"},
        {[](frmAnexa2& f) { tasteaza(f.txtDispoz[0], " "); },
         "Nu puteti genera dispozitiile inainte de a introduce numarul de inceput"},
    };
    for (const auto& c : cazuri) {
        sui->clear();
        // A new window for each case, so a field spoiled earlier cannot bring its own message
        // first.
        frmAnexa2 f;
        completeaza(f);
        c.strica(f);
        f.cmdGenerate_Click();
        EXPECT_EQ(sui->messages(), QStringList{c.mesaj});
    }
    EXPECT_EQ(decizii(), QStringList{});
}

TEST_F(Generare, PrintSelectionHandsBackTheChoiceOrNamesWhatIsMissing)
{
    frmAnexa2 f;
    EXPECT_EQ(f.cboLuna->currentData().toInt(), 3); // the active month
    EXPECT_EQ(f.cboCerere[0]->count(), 6);
    EXPECT_EQ(f.cboDispoz[1]->currentIndex(), -1);
    EXPECT_EQ(f.dtpData[0]->date(), QDate::currentDate());
    // With nothing chosen, the missing decision kind is named first. The calls below fill one
    // choice at a time and so fix the order of the checks: kind, application type, month.
    f.cmdOK_Click();
    EXPECT_EQ(sui->messages(), QStringList{"Tip Dispozitie incorect. Selectati un tip din lista!"});
    // The decision kind is chosen in cboCerere[0] and comes back as StatutDisp, while cboTipDisp
    // holds the application type and comes back as TipDisp. The names suggest otherwise, so take
    // care when wiring either of them.
    alege(f.cboCerere[0], 5);
    f.cmdOK_Click();
    EXPECT_EQ(sui->messages().last(), "Selectati tipul cererii!");
    alege(f.cboTipDisp, 2);
    f.cboLuna->setCurrentIndex(-1);
    f.cmdOK_Click();
    EXPECT_EQ(sui->messages().last(), "Selectati o luna corecta!");
    // The three refusals must leave the window open, not accepted.
    EXPECT_NE(f.result(), QDialog::Accepted);
    alege(f.cboLuna, 11);
    f.opt[1]->setChecked(true);
    tasteaza(f.txtCerereMin, "3");
    // 70000 does not fit in 16 bits, so a narrower field or conversion would be caught here.
    tasteaza(f.txtDispozitieMax, "70000");
    f.cmdOK_Click();
    ASSERT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(f.StatutDisp, 5);
    EXPECT_EQ(f.TipDisp, 2);
    EXPECT_EQ(f.LunaDisp, 11);
    EXPECT_EQ(f.NrActMin, std::numeric_limits<qint32>::min()); // blank: no lower bound
    EXPECT_EQ(f.NrActMax, 70000);
    EXPECT_EQ(f.Optiune, 1);
    EXPECT_EQ(f.NrCerereMin, 3);
    // The upper bound left blank becomes the largest qint32, so a range with one end filled stays
    // open at the other.
    EXPECT_EQ(f.NrCerereMax, std::numeric_limits<qint32>::max());
}

// Two PCs generating at once (support/douapc.h): each child opens the
// register, generates through the window, agreeing to the question, and hands
// back what it was told.
TEST(GenerareConcurenta, Copil)
{
    // Without a register handed over by the parent this test ends at once and passes, which is
    // what happens when the whole suite is run.
    const QString bd = CopilDouaPC::Registru();
    if (bd.isEmpty())
        return;
    ScopedUi sui;
    // There is no fixture in the child process, so the globals, the months and the paths have to
    // be set here before the register is opened and the window built.
    ResetGlobals();
    InitLuni();
    CaleAplicatie = setariInMemorie().CaleBD = QFileInfo(bd).absolutePath();
    ScopedBD deschisa(bd);
    frmAnexa2 f;
    completeazaGenerare(f);
    sui->answer(Answer::Yes);
    // Reported when everything but the click is done, so the two children's generations start as
    // close together as possible.
    CopilDouaPC::Gata();
    f.cmdGenerate_Click();
    // The messages go back as one text joined with "|", which the parent relies on when it looks
    // for one message following another.
    CopilDouaPC::Rezultat(sui->messages().join(u'|'));
}

TEST_F(Generare, TwoPCsAtOnceGiveOneGrantPerApplicationAndNoNumberTwice)
{
    {
        Tranzactie t(BD());
        // 300 more applications, NrCerere 1010 to 1309. With the fixture's three that makes 303,
        // hence the numbers 100 to 402 expected below.
        for (int i = 10; i < 310; ++i)
            cerereCu(i, 2, 50, QDate(2013, 1, 1), {}, {}, 1, 1, 1000 + i);
        t.commit();
    }
    // Both read the register and are asked before either can write.
    QStringList spuse = DouaPCDeodata(QStringLiteral("GenerareConcurenta.Copil"), BD().file(), QString(), dir);
    // Either child may win, so the swap below puts the one that generated first before the texts
    // are compared.
    ASSERT_EQ(spuse.size(), 2);
    // One wrote every grant, the other none and says so.
    if (!spuse[0].contains("Au fost generate"))
        spuse.swapItemsAt(0, 1);
    EXPECT_TRUE(spuse[0].contains("Au fost generate : 303 dispozitii, de la nr 100 la nr 402|"
                                  "A pornit de la NrCerere: 5 pana la NrCerere: 1309"))
        << spuse[0].toStdString();
    // The leading "|" shows that something was told before this message: the second PC had been
    // asked its question and found the grants taken only when it came to write.
    EXPECT_TRUE(spuse[1].endsWith("|Toate cererile de acest tip au deja o dispozitie de acordare pentru luna aleasa. "
                                  "Nu a fost generata nici o dispozitie."))
        << spuse[1].toStdString();
    // Equal counts of rows, applications and numbers rule out doubles of either sort. With 100 as
    // the lowest and 402 as the highest, 303 distinct numbers also leave no gap.
    const Row n = BD().one("SELECT COUNT(*) AS Toate, COUNT(DISTINCT CerereID) AS Cereri, COUNT(DISTINCT NrDisp) AS "
                           "Numere, MIN(NrDisp) AS Primul, MAX(NrDisp) AS Ultimul FROM Dispozitii");
    EXPECT_EQ(n.integer("Toate"), 303);
    EXPECT_EQ(n.integer("Cereri"), 303);
    EXPECT_EQ(n.integer("Numere"), 303);
    EXPECT_EQ(n.integer("Primul"), 100);
    EXPECT_EQ(n.integer("Ultimul"), 402);
}

// The generation's fields show their longest values whole, in the
// application's font and in bold: a year of four digits, a decision number
// of nine.
TEST_F(Generare, TheYearAndTheStartNumberShowWhole)
{
    for (const bool bold : {false, true}) {
        SCOPED_TRACE(bold ? "bold" : "normal");
        // Set up before the window is built, so its layout is made with the bold font, and held
        // until the end of the pass.
        std::optional<FontAplicatieBold> gros;
        if (bold)
            gros.emplace();
        frmAnexa2 f;
        f.show();
        // Lets the pending layout and show events run, so the fields have their real widths when
        // measured.
        QCoreApplication::processEvents();
        const struct {
            QLineEdit* camp;
            const char* text;
        } cazuri[] = {{f.txtDispoz[1], "2027"}, {f.txtDispoz[0], "123456789"}};
        for (const auto& c : cazuri) {
            c.camp->setText(QString::fromLatin1(c.text));
            // setText cuts a text longer than the field's maximum length, so this checks that the
            // value fits by length before its width is checked.
            EXPECT_EQ(c.camp->text(), QString::fromLatin1(c.text));
            EXPECT_TRUE(TextIntregInCamp(*c.camp, c.camp->text())) << c.text;
        }
    }
}
