// Certificates in the database, without windows: the current certificates
// that expire in a month, the pupils of the applications and their ages,
// and the save and delete of a certificate with the current-flag rule.
#include "baza.h"
#include "household/adeverinte.h"
#include "household/adeverintebd.h"

using namespace kestrova;
using namespace kestrova::test;
using namespace kestrova::adeverinte;

namespace {

using ActeDinBaza = BazaActe;
using EleviDinBaza = BazaActe;
using SalvareAdeverinta = BazaActe;

QStringList cereri(const QList<ActExpira>& acte)
{
    QStringList v;
    for (const ActExpira& a : acte)
        v << QString::number(a.CerereID) + u'/' + QString::number(a.MembruID);
    return v;
}

} // namespace

TEST(Curente, LatestExpiryIsCurrentTiesAllNoDateOldest)
{
    const QDate a(2015, 1, 31), b(2015, 2, 1);
    struct Caz {
        const char* nume;
        std::vector<QDate> expirari;
        std::vector<bool> curente;
    };
    const Caz cazuri[] = {
        {"latest wins", {a, b}, {false, true}},
        {"ties all current", {b, a, b}, {true, false, true}},
        {"no date is the oldest", {QDate(), a}, {false, true}},
        {"only no dates: all current", {QDate(), QDate()}, {true, true}},
        {"none", {}, {}},
    };
    for (const Caz& c : cazuri) {
        SCOPED_TRACE(c.nume);
        EXPECT_EQ(Curente(c.expirari), c.curente);
    }
}

// States 2, 6, 7 and 8 hold a right; 3, 4 and 5 do not. Only current
// certificates count, only in the month asked, only with a family.
TEST_F(ActeDinBaza, OnlyCurrentCertificatesOfApplicationsWithARightInThatMonth)
{
    const QDate martie(2015, 3, 5);
    int id = 0;
    for (int stare : {2, 3, 4, 5, 6, 7, 8}) {
        ++id;
        dosar(id, "Nume" + QString::number(id), "P", {}, stare);
        act(id, id, id, 3, "1", martie);
    }
    dosar(20, "Zece", "A", {}, 2);
    act(20, 20, 20, 3, "1", martie, 0);                   // not current
    act(21, 20, 20, 3, "1", martie, std::nullopt);        // no flag
    act(22, 20, 20, 4, "1", QDate(2015, 4, 1), 1);        // next month
    act(23, 20, 20, 5, "1", QDate(2015, 2, 28), 1);       // month before
    act(24, 20, 20, 6, "1", QDate(2016, 3, 5), 1);        // the same month a year later
    persoana(30, "Fara", "Familie");
    Cerere c;
    c.id = 30;
    cerere(c);
    BD().exec("UPDATE Cereri SET FamilieID = 999 WHERE CerereID = 30");
    act(30, 30, 30, 3, "1", martie);

    EXPECT_EQ(cereri(ActeCareExpira(QDate(2015, 3, 31))), (QStringList{"1/1", "5/5", "6/6", "7/7"}));
    EXPECT_TRUE(ExistaActeCareExpira(QDate(2015, 3, 1)));
    EXPECT_EQ(cereri(ActeCareExpira(QDate(2015, 4, 30))), (QStringList{"20/20"}));
    EXPECT_TRUE(ActeCareExpira(QDate(2015, 5, 1)).isEmpty());
    EXPECT_FALSE(ExistaActeCareExpira(QDate(2015, 5, 1)));
}

TEST_F(ActeDinBaza, RowsByNameEachWithItsOwnApplicationAndTexts)
{
    dosar(1, "Zamfir", "Ion", {});
    dosar(2, "Avram", "Ana", {});
    membru(1, 7, "Mihai", "Dan", 3);
    membru(2, 7, "Mihai", "Dan", 3);
    act(1, 1, 1, 3, "1", QDate(2015, 3, 5));
    act(2, 1, 7, 3, "1", QDate(2015, 3, 20));
    act(3, 2, 7, 1, "1", QDate(2015, 3, 1));
    act(4, 2, 2, 99, "1", QDate(2015, 3, 31));

    const QList<ActExpira> acte = ActeCareExpira(QDate(2015, 3, 15));
    // The member of two applications is listed twice, each time with its own application.
    EXPECT_EQ(cereri(acte), (QStringList{"2/2", "2/7", "1/7", "1/1"}));
    ASSERT_EQ(acte.size(), 4);
    EXPECT_EQ(acte[0].Membru, "Avram Ana");
    EXPECT_EQ(acte[0].Tip, "");  // a kind missing from list 30
    EXPECT_EQ(acte[2].Membru, "Mihai Dan");
    EXPECT_EQ(acte[2].Tip, BD().scalar("SELECT Continut FROM DateGen WHERE Tip = 30 AND DataID = 3").toString());
    EXPECT_FALSE(acte[2].Tip.isEmpty());
    EXPECT_EQ(TextDataExpira(acte[3].DataExpAdev), "05-03-2015");
    EXPECT_EQ(TextDataExpira(QDate()), "");
}

// Pupils: a child at school (kinship of a child, school situation 3 or 4),
// or anyone whose occupation is pupil or student.
TEST_F(EleviDinBaza, ChildrenAtSchoolAndMembersWithAPupilsOccupation)
{
    dosar(1, "Popescu", "Ion", {});
    membru(1, 11, "Popescu", "Maria", 3, 4);      // child, grade IX-XII
    membru(1, 12, "Popescu", "Dan", 3, 1);        // child, pre-school
    membru(1, 13, "Popescu", "Elena", 4, 0, 9);   // adult, student
    membru(1, 14, "Popescu", "Vasile", 4, 0, 7);  // adult, at home
    dosar(2, "Avram", "Ana", {}, 5);
    membru(2, 21, "Avram", "Ilie", 9, 3);         // child in foster care, grade I-VIII
    membru(2, 22, "Avram", "Radu", 4, 4);         // an adult's school situation does not count
    membru(2, 23, "Avram", "Vlad", 3, 3, 8);      // both rules: listed once
    dosar(3, "Fara", "Titular", {});
    membru(3, 31, "Fara", "Copil", 3, 4);
    BD().exec("UPDATE Cereri SET MembruID1 = 999 WHERE CerereID = 3"); // the holder is missing

    const std::vector<Elev> elevi = adeverinte::Elevi();
    QStringList v;
    for (const Elev& e : elevi)
        v << QString::number(e.CerereID) + u'/' + QString::number(e.MembruID);
    EXPECT_EQ(v, (QStringList{"1/11", "1/13", "2/21", "2/23"}));
    ASSERT_FALSE(elevi.empty());
    EXPECT_EQ(elevi[0].NrCerere, "1");
    EXPECT_EQ(elevi[0].Titular(), "Popescu Ion");
    EXPECT_EQ(elevi[0].Nume(), "Popescu Maria");
}

TEST_F(EleviDinBaza, AgeOnTheFirstDayOfTheMonthAfterTheActiveMonth)
{
    EXPECT_EQ(DataVarsta(12, 2024), QDate(2025, 1, 1));
    EXPECT_EQ(DataVarsta(3, 2015), QDate(2015, 4, 1));
    const QDate ref = DataVarsta(12, 2024);
    struct Caz {
        const char* cnp;
        const char* data;
        const char* varsta;
    };
    const Caz cazuri[] = {
        {"5090315123456", "15 Martie 2009", "15"},   // birthday later in the year
        {"6101201123456", "1 Decembrie 2010", "14"}, // birthday just before the reference date
        {"", "", ""},
        {"   ", "", ""},
    };
    for (const Caz& c : cazuri) {
        SCOPED_TRACE(c.cnp);
        const VarstaElev v = Varsta(c.cnp, ref);
        EXPECT_EQ(v.DataNasterii, c.data);
        EXPECT_EQ(v.Varsta, c.varsta);
    }
    EXPECT_TRUE(sui->messages().isEmpty());
    // A month that cannot be: no date and no age.
    const VarstaElev v = Varsta("5091315123456", ref);
    EXPECT_EQ(v.DataNasterii, "");
    EXPECT_EQ(v.Varsta, "");
}

TEST_F(SalvareAdeverinta, NewKeysNumberTrimmedAndNullDatesStayNull)
{
    dosar(1, "Popescu", "Ion", {});
    membru(1, 11, "Popescu", "Maria", 3, 4);
    Adeverinta a;
    a.CerereID = 1;
    a.MembruID = 11;
    a.TipAdeverinta = 3;
    a.NrAdev = "  12.3 ";
    a.DataAdeverinta = QDate(2015, 1, 10);
    EXPECT_EQ(SalveazaAdeverinta(BD(), a), 1);
    const Row r = BD().one("SELECT * FROM Adeverinte WHERE AdevID = 1");
    EXPECT_EQ(r.text("NrAdev"), "12.3");
    EXPECT_EQ(r.integer("CerereID"), 1);
    EXPECT_EQ(r.integer("MembruID"), 11);
    EXPECT_EQ(r.date("DataAdeverinta"), QDate(2015, 1, 10));
    EXPECT_TRUE(r.isNull("DataDepunerii"));
    EXPECT_TRUE(r.isNull("DataExpAdev"));
    EXPECT_EQ(r.integer("AdvCurenta"), 1); // the only one of its kind

    act(40, 1, 1, 3, "9", QDate(2015, 1, 1));
    a.AdevID = 0;
    EXPECT_EQ(SalveazaAdeverinta(BD(), a), 41);

    // A change keeps the row's application and member, and a Null stays Null.
    Adeverinta b = *CitesteAdeverinta(1);
    b.CerereID = 40;
    b.MembruID = 40;
    b.NrAdev = "7";
    EXPECT_EQ(SalveazaAdeverinta(BD(), b), 1);
    const Row s = BD().one("SELECT * FROM Adeverinte WHERE AdevID = 1");
    EXPECT_EQ(s.text("NrAdev"), "7");
    EXPECT_EQ(s.integer("CerereID"), 1);
    EXPECT_EQ(s.integer("MembruID"), 11);
    EXPECT_TRUE(s.isNull("DataDepunerii"));
}

// The member editor's rule over the stored certificates of one application,
// member and kind: a renewed certificate becomes current and the older one
// not, so the renewal reaches the expiring list and the old one leaves it.
TEST_F(SalvareAdeverinta, TheCurrentFlagFollowsEveryWriteAndDelete)
{
    dosar(1, "Popescu", "Ion", {});
    membru(1, 11, "Popescu", "Maria", 3, 4);
    dosar(2, "Avram", "Ana", {});
    membru(2, 11, "Popescu", "Maria", 3, 4);
    act(1, 1, 11, 3, "1", QDate(2015, 3, 31));     // current, expires in March
    act(2, 1, 11, 4, "2", QDate(2015, 1, 31));     // another kind
    act(3, 2, 11, 3, "3", QDate(2014, 12, 31), 1); // another application
    ASSERT_EQ(cereri(ActeCareExpira(QDate(2015, 3, 1))), (QStringList{"1/11"}));

    Adeverinta renoire;
    renoire.CerereID = 1;
    renoire.MembruID = 11;
    renoire.TipAdeverinta = 3;
    renoire.NrAdev = "5";
    renoire.DataExpAdev = QDate(2015, 9, 30);
    EXPECT_EQ(SalveazaAdeverinta(BD(), renoire), 4);
    EXPECT_EQ(curente(), (QStringList{"1:0", "2:1", "3:1", "4:1"}));
    EXPECT_TRUE(ActeCareExpira(QDate(2015, 3, 1)).isEmpty());
    EXPECT_EQ(cereri(ActeCareExpira(QDate(2015, 9, 1))), (QStringList{"1/11"}));

    // The same expiry (a register that holds two from before the rule of
    // the same certificate; a change keeping its kind and date is never
    // refused): both current. A date compared as a date, not a text ("01.10"
    // would sort before "30.09").
    BD().exec("UPDATE Adeverinte SET DataExpAdev = '2015-09-30' WHERE AdevID = 1");
    Adeverinta a = *CitesteAdeverinta(1);
    a.NrAdev = "6";
    SalveazaAdeverinta(BD(), a);
    EXPECT_EQ(curente(), (QStringList{"1:1", "2:1", "3:1", "4:1"}));
    a.DataExpAdev = QDate(2015, 10, 1);
    SalveazaAdeverinta(BD(), a);
    EXPECT_EQ(curente(), (QStringList{"1:1", "2:1", "3:1", "4:0"}));
    // Moved back onto the other's kind and date: the same certificate, refused.
    Adeverinta dubla = a;
    dubla.DataExpAdev = QDate(2015, 9, 30);
    EXPECT_THROW(SalveazaAdeverinta(BD(), dubla), AdeverintaExistenta);
    EXPECT_EQ(curente(), (QStringList{"1:1", "2:1", "3:1", "4:0"}));

    // Moved to the other kind: both kinds are set again.
    a.TipAdeverinta = 4;
    SalveazaAdeverinta(BD(), a);
    EXPECT_EQ(curente(), (QStringList{"1:1", "2:0", "3:1", "4:1"}));

    // Deleting the current one makes the one before current again.
    StergeAdeverinta(BD(), 1);
    EXPECT_EQ(curente(), (QStringList{"2:1", "3:1", "4:1"}));
}

TEST_F(SalvareAdeverinta, ARowGoneMeanwhileIsReportedAndNothingIsWritten)
{
    dosar(1, "Popescu", "Ion", {});
    act(1, 1, 1, 3, "1", QDate(2015, 3, 31));
    Adeverinta a = *CitesteAdeverinta(1);
    BD().exec("DELETE FROM Adeverinte");
    a.NrAdev = "2";
    try {
        SalveazaAdeverinta(BD(), a);
        FAIL() << "no error";
    } catch (const DbError& e) {
        EXPECT_EQ(e.kind(), DbError::Kind::RowGone);
    }
    EXPECT_TRUE(curente().isEmpty());
    EXPECT_THROW(StergeAdeverinta(BD(), 1), DbError);
    EXPECT_FALSE(CitesteAdeverinta(1).has_value());

    // A write that fails part-way leaves nothing behind.
    act(2, 1, 1, 3, "1", QDate(2015, 3, 31), 1);
    BD().exec("CREATE TRIGGER nu_curent BEFORE UPDATE OF AdvCurenta ON Adeverinte BEGIN SELECT RAISE(ABORT, 'refuzat'); END");
    Adeverinta b;
    b.CerereID = 1;
    b.MembruID = 1;
    b.TipAdeverinta = 3;
    b.NrAdev = "3";
    b.DataExpAdev = QDate(2016, 1, 1);
    EXPECT_THROW(SalveazaAdeverinta(BD(), b), DbError);
    EXPECT_EQ(curente(), (QStringList{"2:1"}));
}

// Another PC changes one field of a certificate the certificates window
// shows: the save is refused naming the field by the window's caption and
// its values as the window shows them (the kind by its text, dates
// dd.mm.yyyy), never a column's name or the kind's code; a change of the
// clerk's own over an unchanged row is written.
TEST_F(SalvareAdeverinta, ARefusalNamesEachFieldAsTheWindowShowsIt)
{
    dosar(1, "Popescu", "Ion", {});
    membru(1, 11, "Popescu", "Maria", 3, 4);
    const auto tip = [](int cod) {
        return BD().one("SELECT Continut FROM DateGen WHERE Tip = 30 AND DataID = ?", {cod}).text("Continut");
    };
    ASSERT_FALSE(tip(3).isEmpty());
    ASSERT_FALSE(tip(4).isEmpty());
    const struct {
        const char* altPC;
        QString schimbare;
        QStringList coloane; // names the message must not hold
    } cazuri[] = {
        {"UPDATE Adeverinte SET NrAdev = '11'", "Nr adev \"10\" a devenit \"11\"", {"NrAdev"}},
        {"UPDATE Adeverinte SET DataAdeverinta = '2015-01-11'", "Data adev \"10.01.2015\" a devenit \"11.01.2015\"",
         {"DataAdeverinta", "2015-01"}},
        {"UPDATE Adeverinte SET DataDepunerii = '2015-01-13'", "Data depunerii \"12.01.2015\" a devenit \"13.01.2015\"",
         {"DataDepunerii"}},
        {"UPDATE Adeverinte SET DataExpAdev = NULL", "Data expirarii \"31.03.2015\" a devenit nimic", {"DataExpAdev"}},
        {"UPDATE Adeverinte SET TipAdeverinta = 4",
         QStringLiteral("Tip Adev \"%1\" a devenit \"%2\"").arg(tip(3), tip(4)), {"TipAdeverinta", "\"3\"", "\"4\""}},
        {"UPDATE Adeverinte SET TipAdeverinta = 99",
         QStringLiteral("Tip Adev \"%1\" a devenit \"o valoare care nu este in lista\"").arg(tip(3)),
         {"TipAdeverinta", "99"}},
    };
    for (const auto& c : cazuri) {
        SCOPED_TRACE(c.altPC);
        BD().exec("DELETE FROM Adeverinte");
        act(1, 1, 11, 3, "10", QDate(2015, 3, 31), 1, QDate(2015, 1, 10), QDate(2015, 1, 12));
        const std::optional<Adeverinta> incarcat = CitesteAdeverinta(1);
        Adeverinta a = *incarcat;
        a.NrAdev = "20";
        BD().exec(c.altPC);
        const QString inainte = BD().one("SELECT * FROM Adeverinte WHERE AdevID = 1").text("NrAdev");
        try {
            SalveazaAdeverinta(BD(), a, incarcat);
            ADD_FAILURE() << "not refused";
        } catch (const RandModificat& e) {
            EXPECT_EQ(e.mesaj(), MesajModificat(RandTinut::Adeverinta) + "\n\nSchimbat pe alt calculator: " + c.schimbare
                                     + u'.');
            const QString campuri = e.mesaj().mid(e.mesaj().indexOf("\n\n"));
            for (const QString& k : c.coloane)
                EXPECT_FALSE(campuri.contains(k)) << k.toStdString();
        }
        EXPECT_EQ(BD().one("SELECT * FROM Adeverinte WHERE AdevID = 1").text("NrAdev"), inainte);
        EXPECT_FALSE(BD().inTransaction());
    }
    // Loaded again, the clerk's number is written.
    const std::optional<Adeverinta> incarcat = CitesteAdeverinta(1);
    Adeverinta a = *incarcat;
    a.NrAdev = "20";
    SalveazaAdeverinta(BD(), a, incarcat);
    EXPECT_EQ(BD().one("SELECT NrAdev FROM Adeverinte WHERE AdevID = 1").text("NrAdev"), "20");
}
