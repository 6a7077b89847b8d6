// The decision's and the inquiry's saves without their windows: a row
// deleted by another PC between the checks and the write.
#include "bazadecizii.h"
#include "decisions/anchetabd.h"
#include "decisions/dispozitiebd.h"
#include "decisions/frmaddanchete.h"
#include "decisions/frmadddispozitie.h"
#include "application/salvarecerere.h"
#include "core/globals.h"
#include "core/inregistrarestearsa.h"
#include "household/adeverintebd.h"
#include "household/membru.h"
#include "support/douapc.h"
#include "support/tabelastricata.h"

#include <functional>
#include <QPushButton>

using namespace kestrova;
using namespace kestrova::test;

namespace {

// Fixture of the tests that call the check and save functions directly on a test register, so that
// a row can change or vanish between the two. It adds nothing to its base; the tests lean on the
// base's register, its recorded messages and its row makers such as cerereCu, ancheta and
// dispozitie.
class Salvari : public BazaDecizii {};

// New rows of application 1, as their windows fill them.
DateDispozitie dispozitieNoua()
{
    // The row's own id keeps its default, which marks a new row; the deleted-row test sets
    // DispozitieID = 5 to mean a change of a stored one.
    DateDispozitie d;
    d.CerereID = 1;
    d.Actiune = ActiuneAcordare;
    d.Luna = 5;
    d.An = QStringLiteral("2013");
    return d;
}
DateAncheta anchetaNoua()
{
    DateAncheta a;
    a.CerereID = 1;
    a.DataAncheta = QDate(2013, 5, 2);
    a.Intocmitor = QStringLiteral("Ion");
    return a;
}
// The member is a parameter because the callers differ: 1 where the register holds no application
// at all, 2 in the two-PC child, whose parent calls membru(1, 2, ...) first.
adeverinte::Adeverinta adeverintaNoua(qint64 membru)
{
    adeverinte::Adeverinta a;
    a.CerereID = 1;
    a.MembruID = membru;
    a.TipAdeverinta = 1;
    a.DataExpAdev = QDate(2013, 9, 1);
    return a;
}

} // namespace

// An editor whose row could not be read (a damaged page) tells the error
// and writes nothing over the row: its OK is disabled, never a save of the
// fields' defaults.
TEST_F(Salvari, AnEditorThatCouldNotReadItsRowWritesNothingOverIt)
{
    // Each case pairs the table to damage with the editor that reads it. The ids 5 and 6 must
    // match the rows the loop stores below.
    const struct {
        const char* tabela;
        // A factory and not a ready dialog: the editor reads its row as it is built, so it may be
        // built only after the table is damaged.
        std::function<std::unique_ptr<QDialog>()> deschide;
    } cazuri[] = {
        {"Anchete", [] { return std::make_unique<frmAddAnchete>(ModEditare::Modificare, 5); }},
        {"Dispozitii", [] { return std::make_unique<frmAddDispozitie>(ModEditare::Modificare, 6); }},
    };
    for (const auto& c : cazuri) {
        SCOPED_TRACE(c.tabela);
        TempFolder folder;
        // Damage stays in the file, so each case gets its own register. The old one is closed
        // first: a plain assignment would build the new ScopedBD before destroying the old, and
        // the two would overlap.
        bd.reset();
        bd = std::make_unique<ScopedBD>(CreeazaBazaNoua(folder.path(), dataDir()));
        cerereCu(1, 2, 50, QDate(2013, 4, 15), QDate(2013, 4, 15), {}, 1);
        ancheta(5, 1, QDate(2013, 5, 2));
        dispozitie(6, 1, 40, QDate(2013, 5, 2), ActiuneAcordare, 50);
        // Damaged only after both rows are stored, so the row is there and it is the reading that
        // fails.
        StricaTabela(BD().file(), c.tabela);
        // Drops what the preparation may have said, so that the count below covers the opening of
        // the editor alone.
        sui->clear();
        const std::unique_ptr<QDialog> f = c.deschide();
        // Exactly one message: silence would hide the error, and a second one would mean it was
        // told twice.
        EXPECT_EQ(sui->messages().size(), 1) << sui->messages().join(" | ").toStdString();
        auto* ok = f->findChild<QPushButton*>(QStringLiteral("cmdOK"));
        ASSERT_NE(ok, nullptr);
        EXPECT_FALSE(ok->isEnabled());
        // The register lies in this pass's folder, while bd belongs to the fixture and would
        // outlive it; it is closed here, before the folder is removed.
        bd.reset();
    }
}

TEST_F(Salvari, ASaveOverARowDeletedMeanwhileWritesNothing)
{
    // Application 1 is stored, so the missing row is the one thing wrong. Without the application
    // the save would fail as CerereStearsa, which the next test covers.
    cerereCu(1, 2, 50, QDate(2013, 4, 15), QDate(2013, 4, 15), {}, 1);
    DateDispozitie d;
    // An id with no row behind it: no decision or inquiry is stored in this test, which is the
    // state another PC's deletion leaves.
    d.DispozitieID = 5;
    d.CerereID = 1;
    d.Actiune = ActiuneAcordare;
    d.Luna = 5;
    d.An = QStringLiteral("2013");
    DateAncheta a;
    a.AnchetaID = 5;
    a.CerereID = 1;
    a.DataAncheta = QDate(2013, 5, 2);
    const struct {
        const char* tabela;
        std::function<void()> salveaza;
    } cazuri[] = {
        {"Dispozitii", [&d] { SalveazaDispozitie(BD(), d); }},
        {"Anchete", [&a] { SalveazaAncheta(BD(), a); }},
    };
    for (const auto& c : cazuri) {
        SCOPED_TRACE(c.tabela);
        try {
            c.salveaza();
            // Records the failure without leaving the loop, so the other table is still tried.
            ADD_FAILURE() << "saved";
        } catch (const DbError& e) {
            // The kind matters, not just that a DbError came: a lock or a damaged file must not
            // pass for a deleted row.
            EXPECT_EQ(e.kind(), DbError::Kind::RowGone);
        }
        // The tables start empty, so a count of 1 would mean that the save turned the lost update
        // into an insert.
        EXPECT_EQ(BD().scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(c.tabela)).toInt(), 0);
        // The exception must leave no transaction open, or the next case would run inside this
        // one's.
        EXPECT_FALSE(BD().inTransaction());
    }
}

// Every row written under an application, saved after another PC deleted
// the application (after the window's checks): refused inside its
// transaction as the application's deletion, nothing written.
TEST_F(Salvari, ARowUnderAnApplicationDeletedMeanwhileIsNeverWritten)
{
    // No cerereCu in this test: that application 1 does not exist stands for its deletion by
    // another PC.
    const DateDispozitie d = dispozitieNoua();
    const DateAncheta a = anchetaNoua();
    const adeverinte::Adeverinta adev = adeverintaNoua(1);
    DatePersoana p;
    // The third value is the CNP by which the last check of this test looks for the person.
    p.Campuri = {QStringLiteral("Rus"), QStringLiteral("Ana"), QStringLiteral("2850315091234"), {}, {}, {}};
    const struct {
        const char* tabela;
        std::function<void()> salveaza;
    } cazuri[] = {
        {"Dispozitii", [&d] { SalveazaDispozitie(BD(), d); }},
        {"Anchete", [&a] { SalveazaAncheta(BD(), a); }},
        {"Adeverinte", [&adev] { adeverinte::SalveazaAdeverinta(BD(), adev); }},
        {"CereriMembrii", [&p] { SalveazaPersoana(BD(), p, std::nullopt, 1); }},
    };
    for (const auto& c : cazuri) {
        SCOPED_TRACE(c.tabela);
        // The type of the exception is the whole expectation, so its handler is empty; an
        // exception of an unrelated type escapes and fails the test.
        try {
            c.salveaza();
            ADD_FAILURE() << "saved";
        } catch (const CerereStearsa&) {
        }
        EXPECT_EQ(BD().scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(c.tabela)).toInt(), 0);
        EXPECT_FALSE(BD().inTransaction());
    }
    // For the person the loop counts only CereriMembrii. This looks for the person's own row in
    // Membrii, so a save that wrote one table and was refused at the other would show.
    EXPECT_EQ(BD().scalar(QStringLiteral("SELECT COUNT(*) FROM Membrii WHERE CNP = '2850315091234'")).toInt(), 0);
}

// One PC deletes application 1 while another saves a new decision, inquiry
// or certificate for it, both past the checks before their writes: whichever
// writes first, no row is left under an application that is not there, and
// a save that came second was told the application is gone.
TEST(SalvariDouaPC, Copil)
{
    // The parent test starts this one by name through DouaPCDeodata and hands it a register. Run
    // without one, it ends here and passes.
    const QString bd = CopilDouaPC::Registru();
    if (bd.isEmpty())
        return;
    // A plain TEST has no fixture, so the child sets up its own user interface, globals and open
    // register.
    ScopedUi sui;
    ResetGlobals();
    ScopedBD deschisa(bd);
    // The table name that the parent passes; it chooses which kind of row the second child saves.
    const QString ce = CopilDouaPC::Ce();
    QString rezultat = QStringLiteral("salvat");
    // Child 0 deletes and the other saves. The parent relies on these roles when it reads spuse[0]
    // and spuse[1].
    if (CopilDouaPC::Care() == 0) {
        // Called directly before the write in both children, with all preparation done, so that
        // the two writes are what meet.
        CopilDouaPC::Gata();
        StergeCerere(BD(), 1);
        rezultat = QStringLiteral("sters");
    } else {
        const DateDispozitie d = dispozitieNoua();
        const DateAncheta a = anchetaNoua();
        const adeverinte::Adeverinta adev = adeverintaNoua(2);
        try {
            // The window's checks pass before the other PC deletes.
            if (ce == QStringLiteral("Dispozitii")) {
                // A false result means that the check found nothing to object to. It runs before
                // Gata(), while application 1 is still there, so the refusal has to come from the
                // save itself.
                EXPECT_FALSE(VerificaDispozitie(BD(), d));
            }
            CopilDouaPC::Gata();
            if (ce == QStringLiteral("Dispozitii"))
                SalveazaDispozitie(BD(), d);
            else if (ce == QStringLiteral("Anchete"))
                SalveazaAncheta(BD(), a);
            else
                adeverinte::SalveazaAdeverinta(BD(), adev);
        } catch (const CerereStearsa&) {
            // The answer of a save that came second. If nothing is thrown, the starting value
            // "salvat" stands.
            rezultat = QStringLiteral("stearsa");
        } catch (const DbError& e) {
            // Other database errors are sent back as their text. The parent accepts only "salvat"
            // or "stearsa", so it fails and prints that text.
            rezultat = e.description();
        }
    }
    CopilDouaPC::Rezultat(rezultat);
}

// Plays the race once for each table, with two runs of SalvariDouaPC.Copil on this test's
// register. Either may write first, so the test accepts both orders and checks what must hold
// after each.
TEST_F(Salvari, TwoPCsDeletingAndWritingUnderOneApplicationLeaveNoOrphan)
{
    for (const char* tabela : {"Dispozitii", "Anchete", "Adeverinte"}) {
        SCOPED_TRACE(tabela);
        // A pass leaves the register changed, so each starts from empty tables. Rows that belong
        // to an application go before Cereri, so no step leaves them without their parent.
        for (const char* t : {"Dispozitii", "Anchete", "Adeverinte", "CereriMembrii", "Cereri", "Familii", "Membrii"})
            BD().exec(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(t)));
        // Stored again in each pass, because the previous pass's child deleted application 1.
        cerereCu(1, 2, 50, QDate(2013, 4, 15), QDate(2013, 4, 15), {}, 1);
        membru(1, 2, cnp(QDate(2010, 1, 1)));
        const QStringList spuse = DouaPCDeodata(QStringLiteral("SalvariDouaPC.Copil"), BD().file(),
                                                QString::fromLatin1(tabela), dir);
        // Stops here if an answer is missing, since both are indexed below.
        ASSERT_EQ(spuse.size(), 2);
        EXPECT_EQ(spuse[0], QStringLiteral("sters"));
        // Save first, then delete: "salvat", and the deletion must take the new row along. Delete
        // first, then save: "stearsa". The deleting child must succeed in both orders.
        EXPECT_TRUE(spuse[1] == QStringLiteral("salvat") || spuse[1] == QStringLiteral("stearsa"))
            << spuse[1].toStdString();
        // Application 1 was the only one and is deleted by now, so any row left in the table is
        // counted, whichever child wrote first.
        EXPECT_EQ(BD().scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE CerereID NOT IN (SELECT CerereID FROM "
                                             "Cereri)")
                                  .arg(QString::fromLatin1(tabela)))
                      .toInt(),
                  0);
    }
}

// Another PC changes one field of a stored decision or inquiry while its
// editor shows it: the save is refused, naming the field by the editor's
// caption and its values as the editor shows them (a list's text, a month's
// name, a date dd.mm.yyyy, an amount with a decimal comma), never a column's
// name or a stored code.
TEST_F(Salvari, ARefusalNamesEachFieldAsTheEditorShowsIt)
{
    cerereCu(1, 2, 50, QDate(2013, 4, 15), QDate(2013, 4, 15), {}, 1);
    // A modification (from 50 to 60.50 lei) and an inquiry, each as its editor loads it.
    const auto dispozitie = [] {
        // Works in two steps. The call stores a fresh row and loads it as the editor would; the
        // function it returns then edits the loaded copy and runs the check, so another PC's
        // change fits between them.
        BD().exec("DELETE FROM Dispozitii");
        BD().exec("INSERT INTO Dispozitii (DispozitieID, CerereID, NrDisp, DataDisp, DinData, Luna, An, Actiune,"
                  " Cuantum, CuantumVechi, Motiv) VALUES (6, 1, 40, '2013-05-02', '2013-05-01', 5, 2013, 2, 60.5, 50,"
                  " 'venit nou')");
        const std::optional<DateDispozitie> incarcat = CitesteDispozitie(BD(), 6);
        return std::function<void()>([incarcat] {
            DateDispozitie d = *incarcat;
            // The clerk's own edit, which the refusal must not report. When the other PC sets
            // Motiv to 'alt venit', the message goes from "venit nou" to "alt venit" and "venit
            // schimbat" does not appear.
            d.Motiv = QStringLiteral("venit schimbat");
            // The row as loaded goes along as the last argument; the check compares it with the
            // stored row and throws RandModificat. No save is called.
            VerificaDispozitie(BD(), d, incarcat);
        });
    };
    const auto ancheta = [] {
        BD().exec("DELETE FROM Anchete");
        // Motiv is stored empty on purpose: its case expects the old value to be told as the word
        // nimic, without quotes.
        BD().exec("INSERT INTO Anchete (AnchetaID, CerereID, DataAncheta, Intocmitor, DataExpirarii, Motiv, NrMembrii,"
                  " NrCopii, TipLocuinta, RegimJuridic, TipLocuire, TipDetinere, NrCamere, SuprUtila, Bunuri, Igiena,"
                  " Teren, Cladiri, Spatii, AlteBunuri, StareSanatate, Nevoi, Aspecte) VALUES (5, 1, '2013-05-02',"
                  " 'Ion', '2013-11-02', '', '2', '1', 1, 1, 1, 1, '2', '40', 'frigider', 'bune', '500 mp', 'casa',"
                  " 'doua camere', 'nu', 'buna', 'nu', 'nimic deosebit')");
        const std::optional<DateAncheta> incarcat = CitesteAncheta(BD(), 5);
        return std::function<void()>([incarcat] {
            DateAncheta a = *incarcat;
            a.Intocmitor = QStringLiteral("Maria");
            VerificaAncheta(BD(), a, [] { return Expirare{}; }, incarcat);
        });
    };
    const struct {
        RandTinut ce;
        // A function that gives a function: the outer one loads the row, the inner one checks it
        // after the other PC's change.
        std::function<std::function<void()>()> deschide;
        const char* altPC;
        // The expected text without its final full stop. One changed column can give several
        // parts: under Actiune 2, Suma shows CuantumVechi (50,00) and Suma noua shows Cuantum
        // (60,50); under 6, Suma shows Cuantum, so it goes from 50,00 to 60,50 and Suma noua
        // becomes nimic.
        const char* schimbare;
        // Some names end in a space and a quote because the caption begins with the same letters:
        // a bare Motiv would be found in "Motivul modificarii", while Motiv followed by a quoted
        // value can only be the column. Cladiri has an empty list, since its caption is the
        // column's name.
        QStringList coloane; // names the message must not hold
    } cazuri[] = {
        {RandTinut::Dispozitie, dispozitie, "UPDATE Dispozitii SET NrDisp = 41", "Nr dispozitie \"40\" a devenit \"41\"",
         {"NrDisp"}},
        {RandTinut::Dispozitie, dispozitie, "UPDATE Dispozitii SET DataDisp = '2013-05-03'",
         "Data dispozitie \"02.05.2013\" a devenit \"03.05.2013\"", {"DataDisp", "2013-05"}},
        {RandTinut::Dispozitie, dispozitie, "UPDATE Dispozitii SET DinData = '2013-06-01'",
         "Incepand cu luna \"Mai\" a devenit \"Iunie\"", {"DinData", "\"5\""}},
        {RandTinut::Dispozitie, dispozitie, "UPDATE Dispozitii SET DinData = '2014-05-01'",
         "anul \"2013\" a devenit \"2014\"", {"DinData"}},
        {RandTinut::Dispozitie, dispozitie, "UPDATE Dispozitii SET CuantumVechi = 51.25",
         "Suma \"50,00\" a devenit \"51,25\"", {"CuantumVechi", "51.25"}},
        {RandTinut::Dispozitie, dispozitie, "UPDATE Dispozitii SET Cuantum = 70", "Suma noua \"60,50\" a devenit \"70,00\"",
         {"Cuantum", "60.5"}},
        {RandTinut::Dispozitie, dispozitie, "UPDATE Dispozitii SET Motiv = 'alt venit'",
         "Motivul modificarii \"venit nou\" a devenit \"alt venit\"", {"Motiv \""}},
        // Another kind reads the amounts as that kind does.
        {RandTinut::Dispozitie, dispozitie, "UPDATE Dispozitii SET Actiune = 6",
         "Tip dispozitie \"modificare\" a devenit \"repunere in plata\"; Suma \"50,00\" a devenit \"60,50\"; Suma noua "
         "\"60,50\" a devenit nimic",
         {"Actiune", "\"2\"", "\"6\""}},
        {RandTinut::Ancheta, ancheta, "UPDATE Anchete SET DataAncheta = '2013-05-03'",
         "Data efectuarii anchetei \"02.05.2013\" a devenit \"03.05.2013\"", {"DataAncheta"}},
        {RandTinut::Ancheta, ancheta, "UPDATE Anchete SET Intocmitor = 'Ana'", "Intocmita de \"Ion\" a devenit \"Ana\"",
         {"Intocmitor"}},
        {RandTinut::Ancheta, ancheta, "UPDATE Anchete SET DataExpirarii = '2013-12-02'",
         "Ancheta valabila pana la data \"02.11.2013\" a devenit \"02.12.2013\"", {"DataExpirarii"}},
        {RandTinut::Ancheta, ancheta, "UPDATE Anchete SET Motiv = 'implinirea varstei de 18 ani'",
         "Motivul expirarii nimic a devenit \"implinirea varstei de 18 ani\"", {"Motiv \""}},
        {RandTinut::Ancheta, ancheta, "UPDATE Anchete SET NrMembrii = '3'", "Nr membrii in familie \"2\" a devenit \"3\"",
         {"NrMembrii"}},
        {RandTinut::Ancheta, ancheta, "UPDATE Anchete SET NrCopii = '2'",
         "din care copii pana la 18 ani \"1\" a devenit \"2\"", {"NrCopii"}},
        {RandTinut::Ancheta, ancheta, "UPDATE Anchete SET TipLocuinta = 3",
         "Tipul locuintei \"casa cu curte\" a devenit \"apartament la bloc\"", {"TipLocuinta", "\"3\""}},
        {RandTinut::Ancheta, ancheta, "UPDATE Anchete SET RegimJuridic = 2",
         "Regim juridic \"proprietate personala\" a devenit \"in inchiriere (public/privat)\"", {"RegimJuridic"}},
        {RandTinut::Ancheta, ancheta, "UPDATE Anchete SET TipLocuire = 2",
         "Locuieste impreuna cu alte \"nu locuieste cu alte persoane\" a devenit \"cu alte persoane\"",
         {"TipLocuire", "3."}},
        {RandTinut::Ancheta, ancheta, "UPDATE Anchete SET TipDetinere = 2",
         "Familia detine in proprietate \"in proprietate\" a devenit \"in folosinta\"", {"TipDetinere", "4."}},
        // A code its list lacks is said so, never shown as a number.
        {RandTinut::Ancheta, ancheta, "UPDATE Anchete SET TipDetinere = 9",
         "Familia detine in proprietate \"in proprietate\" a devenit \"o valoare care nu este in lista\"",
         {"TipDetinere", "9"}},
        {RandTinut::Ancheta, ancheta, "UPDATE Anchete SET NrCamere = '3'", "Nr camere \"2\" a devenit \"3\"",
         {"NrCamere", "(*)"}},
        {RandTinut::Ancheta, ancheta, "UPDATE Anchete SET SuprUtila = '45'", "Suprafata (mp) \"40\" a devenit \"45\"",
         {"SuprUtila"}},
        {RandTinut::Ancheta, ancheta, "UPDATE Anchete SET Bunuri = 'televizor'",
         "Bunuri folosinta indelungata \"frigider\" a devenit \"televizor\"", {"Bunuri \""}},
        {RandTinut::Ancheta, ancheta, "UPDATE Anchete SET Igiena = 'rele'", "Conditii de igiena \"bune\" a devenit \"rele\"",
         {"Igiena"}},
        {RandTinut::Ancheta, ancheta, "UPDATE Anchete SET Teren = '1 ha'", "Terenuri \"500 mp\" a devenit \"1 ha\"",
         {"Teren \""}},
        {RandTinut::Ancheta, ancheta, "UPDATE Anchete SET Cladiri = 'anexa'", "Cladiri \"casa\" a devenit \"anexa\"", {}},
        {RandTinut::Ancheta, ancheta, "UPDATE Anchete SET Spatii = 'o camera'",
         "Spatii locative \"doua camere\" a devenit \"o camera\"", {"Spatii \""}},
        {RandTinut::Ancheta, ancheta, "UPDATE Anchete SET AlteBunuri = 'bicicleta'",
         "Alte bunuri \"nu\" a devenit \"bicicleta\"", {"AlteBunuri"}},
        {RandTinut::Ancheta, ancheta, "UPDATE Anchete SET StareSanatate = 'rea'",
         "Starea de sanatate a membrilor \"buna\" a devenit \"rea\"", {"StareSanatate", "5."}},
        {RandTinut::Ancheta, ancheta, "UPDATE Anchete SET Nevoi = 'dieta'",
         "Nevoi speciale ale membrilor \"nu\" a devenit \"dieta\"", {"Nevoi \"", "6."}},
        {RandTinut::Ancheta, ancheta, "UPDATE Anchete SET Aspecte = 'datorii'",
         "Alte aspecte constatate \"nimic deosebit\" a devenit \"datorii\"", {"Aspecte \"", "B."}},
    };
    for (const auto& c : cazuri) {
        SCOPED_TRACE(c.altPC);
        // Must come before the other PC's statement: loaded after it, the copy would equal the
        // stored row and nothing would be refused.
        const std::function<void()> salveaza = c.deschide();
        BD().exec(QString::fromLatin1(c.altPC));
        QString mesaj;
        try {
            salveaza();
            ADD_FAILURE() << "not refused";
        } catch (const RandModificat& e) {
            mesaj = e.mesaj();
        }
        // Equality and not a search, so a field named in addition to the expected ones fails too.
        EXPECT_EQ(mesaj, MesajModificat(c.ce) + QStringLiteral("\n\nSchimbat pe alt calculator: ")
                             + QString::fromUtf8(c.schimbare) + u'.');
        // Only the part from the first blank line on is searched, so the wording of the heading
        // cannot trip the list of forbidden names.
        const QString campuri = mesaj.mid(mesaj.indexOf(QStringLiteral("\n\n")));
        for (const QString& k : c.coloane)
            EXPECT_FALSE(campuri.contains(k)) << k.toStdString();
    }
}
