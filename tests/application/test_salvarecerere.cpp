// The check before a save, the save in one transaction, the network lock
// file and the application delete, over a new database and without the window.
#include "application/blocaresalvare.h"
#include "application/incarcarecerere.h"
#include "application/salvarecerere.h"
#include "core/bd/bazanoua.h"
#include "core/bd/createbd.h"
#include "core/db/bdtest.h"
#include "core/globals.h"
#include "household/adeverintebd.h"
#include "household/membru.h"
#include "household/workingset.h"
#include "import/importbd.h"
#include "platform/db/database.h"
#include "reference/dosare.h"
#include "support/altpclaintrebare.h"
#include "support/douapc.h"
#include "support/registru.h"
#include "support/testsupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <algorithm>
#include <functional>
#include <utility>
#include <gtest/gtest.h>

#include <unistd.h>

using namespace kestrova;

namespace {

Currency C(const char* text)
{
    return *Currency::parse(QString::fromLatin1(text));
}

MembruCerere membru(const char* nume, const char* cnp, std::uint8_t rudenie)
{
    MembruCerere m;
    m.Nume = QString::fromLatin1(nume);
    m.Prenume = QStringLiteral("Ana");
    m.CNP = QString::fromLatin1(cnp);
    m.RudenieID = rudenie;
    return m;
}

// A valid new application of a holder and a partner, numbered 10 and 20.
void cerereValida(CampuriCerere& c, SetLucruCerere& set)
{
    c.ModCerere = ModEditare::Adaugare;
    c.text(Camp::NrDosar) = QStringLiteral("10");
    c.text(Camp::NrCerere) = QStringLiteral("20");
    c.text(Camp::Localitate) = QStringLiteral("Vadeni");
    c.text(Camp::Judet) = QStringLiteral("Braila");
    c.text(Camp::NrCopii) = QStringLiteral("0");
    c.text(Camp::LuniRetro) = QStringLiteral("0");
    c.codCerere = {std::nullopt, 1, 3, 1, 2, std::nullopt, std::nullopt};
    c.dtpData = {QDate(2015, 1, 15), QDate(2015, 2, 1)};
    set.MembriCerere = {membru("Pop", "2850315091234", 1), membru("Pop", "1820704091234", 2)};
    c.randuriLvw = 2;
}

class Salvare_ : public test::Registru {
protected:
    CampuriCerere c;
    SetLucruCerere set;

    void SetUp() override
    {
        Registru::SetUp();
        lunaActivaInMemorie().Luna = 3;
        lunaActivaInMemorie().An = 2015;
        cerereValida(c, set);
    }
    static qint64 numar(const char* sql, const Params& p = {})
    {
        return BD().scalar(QString::fromLatin1(sql), p).toLongLong();
    }

    // Every row of every table, as text: "the database exactly as before".
    static QString continut()
    {
        QString out;
        for (const QString& t : BD().tables()) {
            out += t + u'\n';
            for (const Row& r : BD().query(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(Database::quoteName(t)))) {
                for (int i = 0; i < r.size(); ++i)
                    out += (r.value(i).isNull() ? QStringLiteral("NULL") : u'\'' + r.value(i).toString() + u'\'') + u'|';
                out += u'\n';
            }
        }
        return out;
    }

    // A copy of the program on another PC (salvare_proces), ready for commands.
    void porneste(QProcess& p, const QString& pc, int primul, int cate = 15)
    {
        p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p.start(QStringLiteral(KESTROVA_SALVARE_PROCES),
                {dir.path(), pc, QString::number(primul), QString::number(cate)});
        EXPECT_TRUE(p.waitForStarted(30000));
    }
    static QString linie(QProcess& p)
    {
        while (!p.canReadLine())
            if (!p.waitForReadyRead(60000))
                return QString();
        return QString::fromUtf8(p.readLine()).trimmed();
    }
    static QString comanda(QProcess& p, const char* text)
    {
        p.write(QByteArray(text) + '\n');
        return linie(p);
    }
    // Both PCs told there is nothing more, and ended well.
    static void inchide(QProcess& a, QProcess& b)
    {
        for (QProcess* p : {&a, &b})
            p->closeWriteChannel();
        for (QProcess* p : {&a, &b}) {
            EXPECT_TRUE(p->waitForFinished(60000));
            EXPECT_EQ(p->exitCode(), 0);
        }
    }

    // The application as the editor loads it.
    static SetLucruCerere incarca(qint64 id)
    {
        SetLucruCerere r;
        const ListeMembri liste = ListeMembri::Citeste(BD());
        IncarcaDateCerere(BD(), BD().one(QStringLiteral("SELECT * FROM Cereri WHERE CerereID = ?"), {id}), r);
        r.MembriCerere = IncarcaMembri(BD(), id, liste).membri;
        r.MembriIesiti = IncarcaIesiti(BD(), id, liste);
        return r;
    }

    static void familieSiCerere(qint64 id, qint64 nrDosar, qint64 nrCerere)
    {
        BD().exec(QStringLiteral("INSERT INTO Familii (FamilieID, NrDosar, Localitate) VALUES (?, ?, 'X')"), {id, nrDosar});
        BD().exec(QStringLiteral("INSERT INTO Cereri (CerereID, FamilieID, NrCerere, A1Solicita) VALUES (?, ?, ?, '000')"),
                  {id, id, nrCerere});
    }
};

// ---------------------------------------------------------------------------
// The check

TEST_F(Salvare_, CheckStopsAtTheFirstFailureInItsOrderWithTheFieldToCorrect)
{
    familieSiCerere(5, 12, 30);
    using K = Tinta::Control;
    struct Caz {
        const char* nume;
        std::function<void(CampuriCerere&, SetLucruCerere&)> strica;
        QString mesaj;
        K control;
        int index;
    };
    const QString lung31(31, u'x');
    const Caz cazuri[] = {
        {"blank dossier", [](auto& c, auto&) { c.text(Camp::NrDosar) = QStringLiteral("  "); },
         "Nu puteti salva datele inainte de a introduce Numarul Dosarului", K::Txt, 0},
        {"no application number", [](auto& c, auto&) { c.text(Camp::NrCerere).clear(); },
         "Nu puteti salva datele inainte de a introduce Numarul Cererii", K::Txt, 1},
        {"dossier of another family, read as 12", [](auto& c, auto&) { c.text(Camp::NrDosar) = QStringLiteral("012"); },
         "Numarul 012 a fost alocat altui dosar", K::Txt, 0},
        {"number of another application", [](auto& c, auto&) { c.text(Camp::NrCerere) = QStringLiteral("30"); },
         "Numarul 30 a fost alocat altei cereri", K::Txt, 1},
        {"no application date", [](auto& c, auto&) { c.dtpData[0] = QDate(); },
         "Nu puteti salva datele inainte de a Data cererea", K::Data, 0},
        {"blank locality", [](auto& c, auto&) { c.text(Camp::Localitate) = QStringLiteral(" "); },
         "Nu puteti salva datele inainte de a introduce Localitatea", K::Txt, 5},
        {"no county", [](auto& c, auto&) { c.text(Camp::Judet).clear(); },
         "Nu puteti salva datele inainte de a introduce Judetul", K::Txt, 6},
        {"no representation", [](auto& c, auto&) { c.cod(Lista::ReprLegal).reset(); },
         "Selectati din lista: Reprezentant legal!", K::Combo, 1},
        {"no payment mode", [](auto& c, auto&) { c.cod(Lista::ModPlata).reset(); },
         "Selectati din lista: Modalitati de plata!", K::Combo, 2},
        {"no kind", [](auto& c, auto&) { c.cod(Lista::TipCerere).reset(); },
         "Tip cerere incorect. Selectati din lista: famile cu sot/sotie sau famile monoparentala!", K::Combo, 3},
        {"no state", [](auto& c, auto&) { c.cod(Lista::Stare).reset(); },
         "Statut incorect. Selectati din lista un statut corect", K::Combo, 4},
        {"no state date", [](auto& c, auto&) { c.dtpData[1] = QDate(); },
         "Nu puteti salva datele inainte de a scrie Data Aprobarii/Repunerii/etc", K::Data, 1},
        {"no member", [](auto& c, auto& s) { s.MembriCerere.clear(); c.randuriLvw = 0; },
         "Este obligatorie adaugarea titularului cererii", K::CmdAdd, 0},
        {"two holders", [](auto&, auto& s) { s.MembriCerere[1].RudenieID = 1; },
         "Cererea trebuie sa aiba exact un titular. Corectati", K::Lvw, -1},
        {"second partner among three",
         [](auto& c, auto& s) { s.MembriCerere.push_back(membru("Pop", "", 2)); c.randuriLvw = 3; },
         "Cererea nu poate sa aiba mai mult de un partener. Corectati", K::Lvw, -1},
        {"member without kinship",
         [](auto& c, auto& s) { s.MembriCerere.push_back(membru("Pop", "", 0)); c.randuriLvw = 3; },
         "Un membru din lista nu are grad de rudenie (titular, sot/sotie, copil sau alt adult). Deschideti-l si "
         "alegeti gradul de rudenie!", K::Lvw, -1},
        {"months back beyond a byte", [](auto& c, auto&) { c.text(Camp::LuniRetro) = QStringLiteral("300"); },
         "Valoarea 300 din campul \"Nr luni retroactiv\" nu este permisa: trebuie sa fie intre 0 si 255.", K::Txt, 22},
        {"bank longer than its column", [&](auto& c, auto&) { c.text(Camp::Banca) = lung31; },
         "Campul \"Deschis la banca\" are 31 caractere, iar in baza de date incap cel mult 30. Scurtati-l!", K::Txt,
         11},
        {"issuing office longer than its column", [&](auto&, auto& s) { s.MembriCerere[1].Eliberat = lung31; },
         "Membrul Pop Ana: Campul \"Eliberat\" are 31 caractere, iar in baza de date incap cel mult 30. Scurtati-l!",
         K::Lvw, 1},
        {"certificate number longer than its column",
         [](auto&, auto& s) {
             AdeverintaMembru a;
             a.NrAdev = QString(16, u'7');
             a.DataExpAdev = QDate(2015, 6, 30);
             s.MembriCerere[0].Adeverinte.push_back(a);
         },
         "Membrul Pop Ana: Campul \"NrAdev\" are 16 caractere, iar in baza de date incap cel mult 15. Scurtati-l!",
         K::Lvw, 0},
    };
    const QString inainte = continut();
    for (const Caz& caz : cazuri) {
        SCOPED_TRACE(caz.nume);
        CampuriCerere cc = c;
        SetLucruCerere ss = set;
        caz.strica(cc, ss);
        sui->clear();
        const Verificare v = VerificaControale(BD(), cc, ss);
        EXPECT_FALSE(v.ok);
        EXPECT_FALSE(v.inchide);
        EXPECT_EQ(sui->messages(), QStringList{caz.mesaj});
        EXPECT_EQ(v.tinta.control, caz.control);
        EXPECT_EQ(v.tinta.index, caz.index);
    }
    EXPECT_EQ(continut(), inainte);
}

TEST_F(Salvare_, CheckPassesAHouseholdWithOtherAdultsAndAnEditKeepingItsOwnNumbers)
{
    set.MembriCerere.push_back(membru("Pop", "", 5));
    c.randuriLvw = 3;
    EXPECT_TRUE(VerificaControale(BD(), c, set).ok);
    EXPECT_TRUE(sui->messages().isEmpty());

    familieSiCerere(5, 10, 20);
    c.ModCerere = ModEditare::Modificare;
    c.CerereID = 5;
    c.FamilieID = 5;
    EXPECT_TRUE(VerificaControale(BD(), c, set).ok);
    EXPECT_TRUE(sui->messages().isEmpty());

    // Deleted from another PC meanwhile: the editor closes.
    BD().exec(QStringLiteral("DELETE FROM Cereri WHERE CerereID = 5"));
    const Verificare v = VerificaControale(BD(), c, set);
    EXPECT_FALSE(v.ok);
    EXPECT_TRUE(v.inchide);
    EXPECT_EQ(sui->messages(), QStringList{"Aceasta cerere a fost stearsa de alt utilizator. Modificarile dvs. nu pot "
                                           "avea loc. Aceasta fereastra se va inchide!"});
}

// One flag per document of the list: a list grown past 30 documents is saved.
TEST_F(Salvare_, CheckTakesTheFlagsOfADocumentsListLongerThan30)
{
    c.randuriLvw = 2;
    set.ActeBife = QString("10").repeated(20);
    EXPECT_TRUE(VerificaControale(BD(), c, set).ok);
    EXPECT_TRUE(sui->messages().isEmpty()) << sui->messages().join(" | ").toStdString();
    set.ActeBife = QString(256, u'1');
    EXPECT_FALSE(VerificaControale(BD(), c, set).ok);
    EXPECT_EQ(sui->messages(),
              QStringList{"Campul \"ActeBife\" are 256 caractere, iar in baza de date incap cel mult 255. Scurtati-l!"});
}

// ---------------------------------------------------------------------------
// The save

TEST_F(Salvare_, NewAndEditedApplicationsRoundTrip)
{
    BD().exec(QStringLiteral("INSERT INTO Strazi (StradaID, Denumire, LocalitateID) VALUES (4, 'ULMULUI', 1)"));
    const qint64 strazi = numar("SELECT COUNT(*) FROM Strazi");
    c.text(Lista::Strada) = QStringLiteral(" Ulmului ");
    c.text(Lista::MotivStare) = QStringLiteral("Venituri mici");
    c.text(Camp::Nr) = QStringLiteral(" 12A ");
    c.text(Camp::VenitTotal) = QStringLiteral("1000,5");
    c.text(Camp::VenitPeMembru) = QStringLiteral("500.25");
    c.text(Camp::NrDosar2) = QStringLiteral("N7");
    c.text(Camp::NrCerere2) = QStringLiteral("C7");
    c.chkIncalzire = true;
    c.chkVmg_s = true;
    c.chkSupl_s = true;
    MembruCerere& t = set.MembriCerere[0];
    t.Eliberat = QStringLiteral("SPCLEP Braila");
    t.DataElib = QDate(2010, 6, 1);
    t.Venit = C("850.75");
    t.MotivStare = QStringLiteral("Angajat");
    AdeverintaMembru a;
    a.TipAdeverinta = 3;
    a.NrAdev = QStringLiteral("123/2014");
    a.DataExpAdev = QDate(2015, 12, 31);
    a.AdvCurenta = 1;
    AdeverintaMembru faraData;
    faraData.NrAdev = QStringLiteral("9");
    t.Adeverinte = {a, faraData};
    MembruCerere copil = membru("Pop", "", 3);
    copil.UScolara = QStringLiteral("Scoala 1");
    copil.LocScoala = QStringLiteral("Vadeni");
    copil.Data18Ani = QDate(2028, 2, 23);
    set.MembriCerere.push_back(copil);
    set.MembriCerere.push_back(copil); // the same new school twice: one row
    c.randuriLvw = 4;
    set.VenituriCerere[0] = C("600.5");
    set.VenituriCerere[5] = C("-3");
    set.BifeValori[0] = C("1.5");
    set.LocuinteCerere[1].Bifat = true;
    set.LocuintaCerere.NrCamere = 3;
    set.LocuintaCerere.SocietatePolita = QStringLiteral("Asirom");
    set.Bife = QStringLiteral("0000000000");
    set.LunaGospod = 4;

    const Salvare s = SalveazaCerere(BD(), c, set);
    ASSERT_EQ(s.rezultat, RezultatSalvare::Salvat) << sui->messages().join(QStringLiteral(" / ")).toStdString();
    // The first application of an empty register: one key for both.
    EXPECT_EQ(s.CerereID, 1);
    const Row cerere = BD().one(QStringLiteral("SELECT * FROM Cereri WHERE CerereID = 1"));
    EXPECT_EQ(cerere.integer(QStringLiteral("FamilieID")), 1);
    EXPECT_EQ(cerere.integer(QStringLiteral("NrCerere")), 20);
    EXPECT_EQ(cerere.text(QStringLiteral("NrCerere2")), QStringLiteral("C7"));
    EXPECT_EQ(cerere.date(QStringLiteral("DataStare")), QDate(2015, 2, 1));
    EXPECT_EQ(cerere.currency(QStringLiteral("VenitTotal")), C("1000.5"));
    EXPECT_EQ(cerere.currency(QStringLiteral("VenitPeMembru")), C("500.25"));
    EXPECT_EQ(cerere.integer(QStringLiteral("NrMembrii")), 4);
    EXPECT_EQ(cerere.text(QStringLiteral("A1Solicita")), QStringLiteral("101"));
    EXPECT_TRUE(cerere.boolean(QStringLiteral("Inc")));
    EXPECT_EQ(cerere.text(QStringLiteral("MotivStare")), QStringLiteral("Venituri mici"));
    EXPECT_EQ(cerere.text(QStringLiteral("ActeBife")), QString());
    const Row familie = BD().one(QStringLiteral("SELECT * FROM Familii WHERE FamilieID = 1"));
    EXPECT_EQ(familie.integer(QStringLiteral("NrDosar")), 10);
    EXPECT_EQ(familie.text(QStringLiteral("Strada")), QStringLiteral("Ulmului"));
    EXPECT_EQ(familie.text(QStringLiteral("Nr")), QStringLiteral("12A"));
    // Lookup names: a street in another case is the same street; new names once each.
    EXPECT_EQ(numar("SELECT COUNT(*) FROM Strazi"), strazi);
    EXPECT_EQ(numar("SELECT COUNT(*) FROM Scoli WHERE Denumire = 'Scoala 1'"), 1);
    EXPECT_EQ(numar("SELECT COUNT(*) FROM LocScolare WHERE Denumire = 'Vadeni'"), 1);
    EXPECT_EQ(numar("SELECT COUNT(*) FROM Politii WHERE Denumire = 'SPCLEP Braila' AND LocalitateID = 1"), 1);
    EXPECT_EQ(numar("SELECT COUNT(*) FROM Motive WHERE Denumire IN ('Venituri mici', 'Angajat')"), 2);
    // A certificate number stays its text; one without any date is not stored.
    EXPECT_EQ(BD().scalar(QStringLiteral("SELECT NrAdev FROM Adeverinte")).toString(), QStringLiteral("123/2014"));
    EXPECT_EQ(numar("SELECT COUNT(*) FROM Adeverinte"), 1);
    EXPECT_GT(numar("SELECT AdevID FROM Adeverinte"), 0);

    // Read back as the editor reads an application.
    SetLucruCerere r = incarca(1);
    ASSERT_EQ(r.MembriCerere.size(), 4u);
    EXPECT_EQ(r.MembriCerere[0].CNP, QStringLiteral("2850315091234"));
    EXPECT_EQ(r.MembriCerere[0].Eliberat, QStringLiteral("SPCLEP Braila"));
    EXPECT_EQ(r.MembriCerere[0].DataElib, QDate(2010, 6, 1));
    EXPECT_EQ(r.MembriCerere[0].Venit, C("850.75"));
    ASSERT_EQ(r.MembriCerere[0].Adeverinte.size(), 1u);
    EXPECT_EQ(r.MembriCerere[0].Adeverinte[0].NrAdev, QStringLiteral("123/2014"));
    EXPECT_EQ(r.MembriCerere[2].UScolara, QStringLiteral("Scoala 1"));
    EXPECT_EQ(r.MembriCerere[2].Data18Ani, QDate(2028, 2, 23));
    // Two children without CNP are two persons.
    EXPECT_NE(r.MembriCerere[2].MembruID, r.MembriCerere[3].MembruID);
    EXPECT_EQ(r.VenituriCerere[0], C("600.5"));
    EXPECT_EQ(r.VenituriCerere[5], Currency());
    EXPECT_EQ(r.BifeValori[0], C("1.5"));
    EXPECT_EQ(numar("SELECT NrBifa FROM BifeText"), 9);
    EXPECT_TRUE(r.LocuinteCerere[1].Bifat);
    EXPECT_EQ(r.LocuintaCerere.SocietatePolita, QStringLiteral("Asirom"));
    EXPECT_EQ(r.LunaGospod, 4);
    EXPECT_EQ(numar("SELECT MembruID1 FROM Cereri"), r.MembriCerere[0].MembruID);
    EXPECT_EQ(numar("SELECT MembruID2 FROM Cereri"), r.MembriCerere[1].MembruID);

    // Edit: the loaded application changed and saved again. The partner
    // leaves; the holder is found by CNP and overwritten; a leaver who was
    // never stored is passed over.
    const qint64 persoane = numar("SELECT COUNT(*) FROM Membrii");
    c.ModCerere = ModEditare::Modificare;
    c.CerereID = 1;
    c.FamilieID = 1;
    c.text(Camp::Localitate) = QStringLiteral("Tecuci");
    MembruIesit iesit;
    iesit.MembruID = r.MembriCerere[1].MembruID;
    iesit.RudenieID = 2;
    iesit.MotivID = 3;
    iesit.Suma = C("120.4");
    iesit.TipValuta = 1;
    MembruIesit necunoscut = iesit;
    necunoscut.MembruID = 0;
    r.MembriIesiti = {iesit, necunoscut};
    r.MembriCerere.erase(r.MembriCerere.begin() + 1);
    r.MembriCerere[0].Nume = QStringLiteral("Popescu");
    r.MembriCerere[0].Adeverinte[0].AdevID = 0; // as the member editor leaves it
    c.randuriLvw = 3;
    sui->clear();
    const Salvare s2 = SalveazaCerere(BD(), c, r);
    ASSERT_EQ(s2.rezultat, RezultatSalvare::Salvat) << sui->messages().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(s2.CerereID, 1);
    EXPECT_EQ(numar("SELECT COUNT(*) FROM Cereri"), 1);
    EXPECT_EQ(numar("SELECT COUNT(*) FROM CereriMembrii WHERE CerereID = 1"), 3);
    // The two children without CNP are added again; the holder is not.
    EXPECT_EQ(numar("SELECT COUNT(*) FROM Membrii"), persoane + 2);
    EXPECT_EQ(numar("SELECT COUNT(*) FROM Membrii WHERE CNP = '2850315091234'"), 1);
    EXPECT_EQ(BD().scalar(QStringLiteral("SELECT Nume FROM Membrii WHERE CNP = '2850315091234'")).toString(),
              QStringLiteral("Popescu"));
    EXPECT_EQ(numar("SELECT MembruID2 FROM Cereri"), 0);
    EXPECT_EQ(BD().scalar(QStringLiteral("SELECT Localitate FROM Familii")).toString(), QStringLiteral("Tecuci"));
    const SetLucruCerere r2 = incarca(1);
    ASSERT_EQ(r2.MembriIesiti.size(), 1u);
    EXPECT_EQ(r2.MembriIesiti[0].MembruID, iesit.MembruID);
    EXPECT_EQ(r2.MembriIesiti[0].Suma, C("120.4"));
    EXPECT_EQ(r2.MembriCerere[0].Adeverinte.size(), 1u);
}

TEST_F(Salvare_, AFailureHalfWayLeavesTheDatabaseAsItWasAndReleasesTheLock)
{
    familieSiCerere(5, 11, 21);
    BD().exec(QStringLiteral("CREATE TRIGGER esec BEFORE INSERT ON Venituri BEGIN SELECT RAISE(ABORT, 'venit refuzat'); END"));
    set.VenituriCerere[0] = C("100");
    set.MembriCerere[0].Eliberat = QStringLiteral("Politia Noua");
    c.text(Lista::Strada) = QStringLiteral("Strada Noua");
    setariInMemorie().ReteaSetat = 1;
    sui->answer(Answer::Yes);
    const QString inainte = continut();
    const Salvare s = SalveazaCerere(BD(), c, set);
    EXPECT_EQ(s.rezultat, RezultatSalvare::Eroare);
    EXPECT_EQ(continut(), inainte);
    ASSERT_FALSE(sui->messages().isEmpty());
    EXPECT_TRUE(sui->messages().last().contains(QStringLiteral("a ramas cum era"))) << sui->messages().last().toStdString();
    EXPECT_FALSE(QFile::exists(QDir(setari().CaleBD).filePath(QStringLiteral("snet.txt"))));

    // The same in edit mode, where the member links are rewritten before the incomes.
    BD().exec(QStringLiteral("INSERT INTO Membrii (MembruID, Nume, CNP) VALUES (50, 'Vechi', '1111111111111')"));
    BD().exec(QStringLiteral("INSERT INTO CereriMembrii (CerereID, MembruID, RudenieID) VALUES (5, 50, 1)"));
    c.ModCerere = ModEditare::Modificare;
    c.CerereID = 5;
    c.FamilieID = 5;
    c.text(Camp::NrDosar) = QStringLiteral("11");
    c.text(Camp::NrCerere) = QStringLiteral("21");
    sui->answer(Answer::Yes);
    const QString editare = continut();
    EXPECT_EQ(SalveazaCerere(BD(), c, set).rezultat, RezultatSalvare::Eroare);
    EXPECT_EQ(continut(), editare);
    EXPECT_FALSE(QFile::exists(QDir(setari().CaleBD).filePath(QStringLiteral("snet.txt"))));
}

TEST_F(Salvare_, KeysPast16BitsAndNumbersTakenMeanwhile)
{
    // A register of more than 32,767 families goes on saving.
    familieSiCerere(32767, 1, 1);
    EXPECT_EQ(ScrieCerere(BD(), c, set, {}), 32768);

    // Past the check, another PC took the number: refused inside the transaction.
    BD().exec(QStringLiteral("DELETE FROM Cereri"));
    BD().exec(QStringLiteral("DELETE FROM Familii"));
    familieSiCerere(3, 1, 20);
    const QString dupa = continut();
    try {
        ScrieCerere(BD(), c, set, {});
        ADD_FAILURE() << "saved over a number taken";
    } catch (const RefuzSalvare& r) {
        EXPECT_EQ(r.mesaj(), QStringLiteral("Numarul 20 a fost alocat altei cereri"));
        EXPECT_EQ(r.tinta().index, 1);
    }
    EXPECT_EQ(continut(), dupa);
    EXPECT_FALSE(BD().inTransaction());

    // Registers whose applications outlived their family: the new key is
    // beyond both tables.
    BD().exec(QStringLiteral("INSERT INTO Cereri (CerereID, FamilieID, NrCerere, A1Solicita) VALUES (9, 9, 99, '000')"));
    c.text(Camp::NrCerere) = QStringLiteral("40");
    EXPECT_EQ(ScrieCerere(BD(), c, set, {}), 10);
}

// ---------------------------------------------------------------------------
// The network lock

TEST_F(Salvare_, NetworkLockQuestionAndAnotherPcsSave)
{
    const QString snet = QDir(setari().CaleBD).filePath(QStringLiteral("snet.txt"));
    // Single computer: no lock, no question.
    ASSERT_EQ(SalveazaCerere(BD(), c, set).rezultat, RezultatSalvare::Salvat);
    EXPECT_FALSE(sui->messages().contains(QStringLiteral("Salvati?")));
    EXPECT_FALSE(QFile::exists(snet));

    setariInMemorie().ReteaSetat = 1;
    // Another family: its own numbers and persons.
    c.text(Camp::NrDosar) = QStringLiteral("11");
    c.text(Camp::NrCerere) = QStringLiteral("21");
    set.MembriCerere = {membru("Rus", "2850315091235", 1), membru("Rus", "1820704091235", 2)};
    // No: nothing written, the lock released.
    sui->clear();
    sui->answer(Answer::No);
    EXPECT_EQ(SalveazaCerere(BD(), c, set).rezultat, RezultatSalvare::Oprit);
    EXPECT_EQ(sui->messages(), QStringList{"Salvati?"});
    EXPECT_EQ(numar("SELECT COUNT(*) FROM Cereri"), 1);
    EXPECT_FALSE(QFile::exists(snet));

    // Another PC is saving: the message, nothing written, no question.
    {
        BlocareSalvare alt(setari().CaleBD, QStringLiteral("PC-GHISEU2"));
        ASSERT_TRUE(alt.Ia());
        sui->clear();
        EXPECT_EQ(SalveazaCerere(BD(), c, set).rezultat, RezultatSalvare::Oprit);
        EXPECT_EQ(sui->messages(),
                  QStringList{"Tocmai se salveaza pe alt calculator. Asteptati putin si dati 'OK' din nou!"});
        EXPECT_EQ(numar("SELECT COUNT(*) FROM Cereri"), 1);
        EXPECT_TRUE(QFile::exists(snet));
    }
    // OK again once it has ended.
    EXPECT_FALSE(QFile::exists(snet));
    sui->clear();
    sui->answer(Answer::Yes);
    EXPECT_EQ(SalveazaCerere(BD(), c, set).rezultat, RezultatSalvare::Salvat);
    EXPECT_EQ(numar("SELECT COUNT(*) FROM Cereri"), 2);
    EXPECT_FALSE(QFile::exists(snet));

    // A register found damaged: told at once, before the question, and no lock taken.
    StricaRegistrul();
    c.text(Camp::NrDosar) = QStringLiteral("12");
    c.text(Camp::NrCerere) = QStringLiteral("22");
    sui->clear();
    sui->answer(Answer::Yes);
    EXPECT_EQ(SalveazaCerere(BD(), c, set).rezultat, RezultatSalvare::Oprit);
    EXPECT_EQ(sui->messages(), QStringList{TextBazaDeteriorata()});
    EXPECT_FALSE(sui->allRepliesUsed());
    EXPECT_EQ(numar("SELECT COUNT(*) FROM Cereri"), 2);
    EXPECT_FALSE(QFile::exists(snet));
}

TEST_F(Salvare_, ALockLeftByAStoppedSaveIsTakenOverAfterTellingTheClerk)
{
    const QString snet = QDir(setari().CaleBD).filePath(QStringLiteral("snet.txt"));
    const auto lasa = [&](const QString& pc, qint64 pid, const QDateTime& cand, const QDateTime& fisier) {
        QFile f(snet);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write((pc + u'\n' + QString::number(pid) + u'\n' + cand.toString(Qt::ISODate) + u'\n').toUtf8());
        f.flush();
        ASSERT_TRUE(f.setFileTime(fisier, QFileDevice::FileModificationTime));
    };
    const QDateTime acum = QDateTime::currentDateTimeUtc();
    struct Caz {
        const char* nume;
        QString pc;
        qint64 pid;
        QDateTime cand;
        QDateTime fisier; // the file's own time, as the share keeps it
        bool preluat;
    };
    const qint64 viu = static_cast<qint64>(::getppid());
    const QDateTime maine = acum.addDays(1);
    const Caz cazuri[] = {
        {"another PC, a minute ago", QStringLiteral("PC-GHISEU2"), 1, acum.addSecs(-60), acum.addSecs(-60), false},
        {"another PC, ten minutes ago", QStringLiteral("PC-GHISEU2"), 1, acum.addSecs(-600), acum.addSecs(-600), true},
        {"this PC, its process gone", QStringLiteral("PC-ACESTA"), 999999999, acum, acum, true},
        {"this PC, another copy still saving", QStringLiteral("PC-ACESTA"), viu, acum, acum, false},
        // A PC whose clock runs a day ahead: its time is not believed, the file's is.
        {"a PC a day ahead, saving now", QStringLiteral("PC-GHISEU2"), 1, maine, acum, false},
        {"a PC a day ahead, ten minutes ago", QStringLiteral("PC-GHISEU2"), 1, maine.addSecs(-600), acum.addSecs(-600),
         true},
        // The share's clock ahead instead: the written time counts.
        {"a share a day ahead, ten minutes ago", QStringLiteral("PC-GHISEU2"), 1, acum.addSecs(-600), maine, true},
        {"a share a day ahead, saving now", QStringLiteral("PC-GHISEU2"), 1, acum.addSecs(-5), maine, false},
        // No believable time at all: nobody can wait for it.
        {"both a day ahead", QStringLiteral("PC-GHISEU2"), 1, maine, maine, true},
    };
    for (const Caz& caz : cazuri) {
        SCOPED_TRACE(caz.nume);
        lasa(caz.pc, caz.pid, caz.cand, caz.fisier);
        sui->clear();
        {
            BlocareSalvare b(setari().CaleBD, QStringLiteral("PC-ACESTA"));
            EXPECT_EQ(b.Ia(), caz.preluat);
            EXPECT_EQ(sui->messages().size(), caz.preluat ? 1 : 0);
            if (caz.preluat) {
                EXPECT_TRUE(sui->messages().value(0).startsWith(QStringLiteral("Salvarea inceputa pe calculatorul ")
                                                                + caz.pc));
            }
        }
        // Released when taken over; left alone when not.
        EXPECT_EQ(QFile::exists(snet), !caz.preluat);
        QFile::remove(snet);
    }
    // An empty file as older versions kept it: free once it is old.
    {
        QFile f(snet);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.close();
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        f.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime);
    }
    sui->clear();
    BlocareSalvare b(setari().CaleBD, QStringLiteral("PC-ACESTA"));
    EXPECT_TRUE(b.Ia());
    EXPECT_TRUE(sui->messages().isEmpty());
}

// The register found damaged on one PC is written by no other: two copies
// of the program that had it open before (and saved into it then) refuse
// their next save with the damage's words, and the file keeps every byte.
TEST_F(Salvare_, ARegisterFoundDamagedOnOnePCIsWrittenByNoOther)
{
    const qint64 pagina = numar("SELECT rootpage FROM sqlite_master WHERE name = 'Judete'");
    const qint64 marime = numar("PRAGMA page_size");
    bd.reset();
    QProcess a, b;
    porneste(a, QStringLiteral("PC-A"), 100);
    porneste(b, QStringLiteral("PC-B"), 200);
    ASSERT_EQ(linie(a), QStringLiteral("gata"));
    ASSERT_EQ(linie(b), QStringLiteral("gata"));
    EXPECT_EQ(comanda(a, "o-data"), QStringLiteral("salvat"));

    // A page of a table the save does not read.
    const auto octeti = [] {
        QFile f(CaleFisierBD());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    {
        QFile f(CaleFisierBD());
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.seek((pagina - 1) * marime));
        f.write(QByteArray(marime, '\xA5'));
    }
    const QByteArray inainte = octeti();
    // This PC meets the damage.
    bd = std::make_unique<ScopedBD>(CaleFisierBD());
    try {
        BD().query(QStringLiteral("SELECT * FROM Judete"));
        ADD_FAILURE() << "read";
    } catch (const DbError& e) {
        EXPECT_EQ(e.kind(), DbError::Kind::Damaged);
    }
    bd.reset();
    for (QProcess* p : {&a, &b}) {
        EXPECT_EQ(comanda(*p, "o-data"), QStringLiteral("eroare"));
        const QString mesaj = comanda(*p, "mesaj");
        EXPECT_TRUE(mesaj.contains(QStringLiteral("Baza de date este deteriorata"))) << mesaj.toStdString();
        EXPECT_EQ(mesaj.count(QStringLiteral("nu s-a salvat nimic"), Qt::CaseInsensitive), 1) << mesaj.toStdString();
    }
    inchide(a, b);
    EXPECT_EQ(octeti(), inainte);
}

// Two copies of the program save into the same database folder at once.
TEST_F(Salvare_, TwoProcessesSavingAtOnceKeepTheRegisterConsistent)
{
    bd.reset(); // the helpers open the file themselves
    QProcess a, b;
    porneste(a, QStringLiteral("PC-A"), 100);
    porneste(b, QStringLiteral("PC-B"), 200);
    ASSERT_EQ(linie(a), QStringLiteral("gata"));
    ASSERT_EQ(linie(b), QStringLiteral("gata"));

    // A holds the lock, stopped at its question: B gets the message and saves nothing.
    a.write("tine\n");
    ASSERT_EQ(linie(a), QStringLiteral("intrebare"));
    b.write("o-data\n");
    EXPECT_EQ(linie(b), QStringLiteral("ocupat"));
    a.write("da\n");
    EXPECT_EQ(linie(a), QStringLiteral("salvat"));
    b.write("o-data\n");
    EXPECT_EQ(linie(b), QStringLiteral("salvat"));

    // Then both at once, pressing OK again whenever the other is saving.
    a.write("toate\n");
    b.write("toate\n");
    const QString ra = linie(a);
    const QString rb = linie(b);
    EXPECT_TRUE(ra.startsWith(QStringLiteral("terminat"))) << ra.toStdString();
    EXPECT_TRUE(rb.startsWith(QStringLiteral("terminat"))) << rb.toStdString();
    inchide(a, b);

    bd = std::make_unique<ScopedBD>(CaleFisierBD());
    // 1 + 15 applications from each, every one whole, keys unique, one
    // person per CNP.
    EXPECT_EQ(numar("SELECT COUNT(*) FROM Cereri"), 32);
    EXPECT_EQ(numar("SELECT COUNT(DISTINCT CerereID) FROM Cereri"), 32);
    EXPECT_EQ(numar("SELECT COUNT(*) FROM Familii"), 32);
    EXPECT_EQ(numar("SELECT COUNT(*) FROM Cereri C LEFT JOIN Familii F ON F.FamilieID = C.FamilieID "
                    "WHERE F.FamilieID IS NULL"), 0);
    EXPECT_EQ(numar("SELECT COUNT(*) FROM Cereri WHERE (SELECT COUNT(*) FROM CereriMembrii M WHERE M.CerereID = "
                    "Cereri.CerereID) <> 3"), 0);
    EXPECT_EQ(numar("SELECT COUNT(*) FROM (SELECT CNP FROM Membrii GROUP BY CNP HAVING COUNT(*) > 1)"), 0);
    EXPECT_EQ(numar("SELECT COUNT(DISTINCT NrCerere) FROM Cereri"), 32);
    EXPECT_FALSE(QFile::exists(QDir(dir.path()).filePath(QStringLiteral("snet.txt"))));
}

// ---------------------------------------------------------------------------
// A person shared by applications

// A member whose CNP is a person of another application, whatever that
// application's state, is saved as that same person: no second person row,
// the person in both applications, with what this save typed. The clerk is
// asked only when the person joined that application after she typed the
// CNP (the member editor told her nothing then): Yes saves, No writes
// nothing and keeps her on the member. A person the edited application
// already had, and a person in no application, are saved without a word.
TEST_F(Salvare_, APersonOfAnotherApplicationIsTheSamePersonHere)
{
    const QString bunic = QStringLiteral("1400101091234");
    // Application 5 (number 51) holds the grandparent; application 7 (number
    // 71) its holder alone; application 8 (number 81) a holder who is also a
    // member of application 5; person 62 was in an application no more.
    familieSiCerere(5, 50, 51);
    familieSiCerere(7, 70, 71);
    familieSiCerere(8, 80, 81);
    // The grandparent's identity as the clerks type it: what they save
    // changes nothing of him.
    BD().exec(QStringLiteral("INSERT INTO Membrii (MembruID, Nume, Prenume, CNP, SerieBI) VALUES "
                             "(60, 'Bunic', 'Vasile', ?, 'XR'), (70, 'Rus', 'Dan', '1700101091234', NULL), "
                             "(80, 'Lup', 'Ion', '1800101091234', NULL), (62, 'Iesit', 'Ion', '1620101091234', NULL)"),
              {bunic});
    BD().exec(QStringLiteral("INSERT INTO CereriMembrii (CerereID, MembruID, RudenieID) VALUES (5, 60, 1), (7, 70, 1), "
                             "(8, 80, 1), (5, 80, 5)"));
    const QString laBunic = QStringLiteral("CNP-ul acestei persoane exista in Baza de Date la Bunic Vasile, cererea nr: 51");
    const auto editata = [&](qint64 id) {
        c.ModCerere = ModEditare::Modificare;
        c.CerereID = c.FamilieID = id;
        c.text(Camp::NrDosar) = QString::number(id * 10);
        c.text(Camp::NrCerere) = QString::number(id * 10 + 1);
        const SetLucruCerere s = incarca(id);
        set.MembriCerere = s.MembriCerere;
        set.VersiuneCerere = s.VersiuneCerere;
    };
    // The grandparent as the member editor stores him: `spus` when it told
    // the clerk, as she typed the CNP, that he is in application 51.
    const auto bunicul = [](bool spus) {
        MembruCerere m = membru("Bunic", "1400101091234", 5);
        m.Prenume = QStringLiteral("Vasile");
        m.SerieBI = QStringLiteral("XR");
        m.InAltaCerere = spus;
        return m;
    };
    struct Caz {
        const char* nume;
        int stare; // of application 51: 1 in payment, 4 ended, 5 rejected
        std::function<void()> pregateste;
        int intrebat; // the member asked about; -1: no question
        Answer raspuns;
        bool salvat;
    };
    const Caz cazuri[] = {
        {"ended, a new application", 4, [&] { set.MembriCerere.push_back(bunicul(true)); }, -1, Answer::Yes, true},
        {"rejected, a new application", 5, [&] { set.MembriCerere.push_back(bunicul(true)); }, -1, Answer::Yes, true},
        {"in payment, a new application", 1, [&] { set.MembriCerere.push_back(bunicul(true)); }, -1, Answer::Yes, true},
        {"joined after the CNP was typed, an edited application, No",
         1,
         [&] {
             editata(7);
             set.MembriCerere.push_back(bunicul(false));
         },
         1, Answer::No, false},
        {"in payment, an edited application adding him",
         1,
         [&] {
             editata(7);
             set.MembriCerere.push_back(bunicul(true));
         },
         -1, Answer::Yes, true},
        {"joined after the CNP was typed, first of a new application, No", 4,
         [&] { set.MembriCerere.insert(set.MembriCerere.begin(), bunicul(false)); }, 0, Answer::No, false},
        {"joined after the CNP was typed, a new application, Yes", 5, [&] { set.MembriCerere.push_back(bunicul(false)); },
         2, Answer::Yes, true},
        {"an edited application keeping a member another application has too",
         1,
         [&] {
             editata(8);
             c.text(Camp::Telefon) = QStringLiteral("0740123456");
         },
         -1, Answer::Yes, true},
        {"a new application with a person in no application", 1,
         [&] { set.MembriCerere.push_back(membru("Iesit", "1620101091234", 5)); }, -1, Answer::Yes, true},
    };
    int nr = 100;
    qint64 cuBunicul = 1; // the applications that list him
    for (const Caz& caz : cazuri) {
        SCOPED_TRACE(caz.nume);
        c = {};
        set = {};
        cerereValida(c, set);
        c.text(Camp::NrDosar) = QString::number(++nr);
        c.text(Camp::NrCerere) = QString::number(nr);
        // A holder and a partner of its own.
        set.MembriCerere[0].CNP = QStringLiteral("2850315%1").arg(nr, 6, 10, QLatin1Char('0'));
        set.MembriCerere[1].CNP = QStringLiteral("1820704%1").arg(nr, 6, 10, QLatin1Char('0'));
        BD().exec(QStringLiteral("UPDATE Cereri SET Stare = ? WHERE CerereID = 5"), {caz.stare});
        caz.pregateste();
        c.randuriLvw = int(set.MembriCerere.size());
        const bool areBunicul = std::any_of(set.MembriCerere.begin(), set.MembriCerere.end(),
                                            [&](const MembruCerere& m) { return m.CNP == bunic; });
        const QString inainte = continut();
        sui->clear();
        if (caz.intrebat >= 0)
            sui->answer(caz.raspuns);
        const Salvare s = SalveazaCerere(BD(), c, set);
        const QStringList spuse = sui->messages();
        if (caz.intrebat >= 0) {
            ASSERT_EQ(spuse.size(), 1) << spuse.join(" / ").toStdString();
            EXPECT_TRUE(spuse[0].startsWith(laBunic + u'\n')) << spuse[0].toStdString();
            EXPECT_EQ(sui->shown().last().buttons, MsgButtons::YesNo);
        } else {
            EXPECT_TRUE(spuse.isEmpty()) << spuse.join(" / ").toStdString();
        }
        EXPECT_TRUE(sui->allRepliesUsed());
        if (caz.salvat) {
            EXPECT_EQ(s.rezultat, RezultatSalvare::Salvat);
            cuBunicul += areBunicul ? 1 : 0;
        } else {
            EXPECT_EQ(s.rezultat, RezultatSalvare::Oprit);
            EXPECT_EQ(s.tinta.control, Tinta::Control::Lvw);
            EXPECT_EQ(s.tinta.index, caz.intrebat);
            EXPECT_EQ(continut(), inainte);
        }
        EXPECT_FALSE(BD().inTransaction());
        // One person a CNP: the grandparent is still row 60, in every
        // application that lists him, and holds what the last save typed.
        EXPECT_EQ(numar("SELECT COUNT(*) FROM (SELECT CNP FROM Membrii GROUP BY CNP HAVING COUNT(*) > 1)"), 0);
        EXPECT_EQ(numar("SELECT GROUP_CONCAT(MembruID) FROM Membrii WHERE CNP = ?", {bunic}), 60);
        EXPECT_EQ(numar("SELECT COUNT(*) FROM CereriMembrii WHERE MembruID = 60"), cuBunicul);
    }
    EXPECT_EQ(cuBunicul, 6);
    EXPECT_EQ(BD().scalar(QStringLiteral("SELECT Prenume || ' ' || SerieBI FROM Membrii WHERE MembruID = 60")).toString(),
              QStringLiteral("Vasile XR"));
    // The person in no application was taken as it was, not added again.
    EXPECT_EQ(numar("SELECT COUNT(*) FROM Membrii WHERE CNP = '1620101091234'"), 1);
    EXPECT_EQ(numar("SELECT COUNT(*) FROM CereriMembrii WHERE MembruID = 62"), 1);
    EXPECT_EQ(numar("SELECT COUNT(*) FROM CereriMembrii WHERE MembruID = 80"), 2);
}

} // namespace

// The other PC of TwoPCsSavingOneNewPersonStoreHerOnce: a new application of
// numbers and a holder of its own, with the grandparent's CNP checked as the
// member editor checks it when typed (in no application on either PC); then
// OK, answering Yes if asked. Hands back the outcome, the application's
// number, what the CNP was when typed and the messages.
TEST(SalvareDouaPC, Copil)
{
    const QString bd = test::CopilDouaPC::Registru();
    if (bd.isEmpty())
        return;
    test::ScopedUi sui;
    ResetGlobals();
    InitLuni();
    lunaActivaInMemorie().Luna = 3;
    lunaActivaInMemorie().An = 2015;
    CaleAplicatie = setariInMemorie().CaleBD = QFileInfo(bd).absolutePath();
    ScopedBD deschisa(bd);
    const int pc = test::CopilDouaPC::Care();
    CampuriCerere c;
    SetLucruCerere set;
    cerereValida(c, set);
    c.text(Camp::NrDosar) = QString::number(11 + pc);
    c.text(Camp::NrCerere) = QString::number(21 + pc);
    set.MembriCerere = {membru(pc == 0 ? "Pop" : "Rus", pc == 0 ? "2850315091234" : "2850315091235", 1),
                        membru("Bunic", "1400101091234", 5)};
    c.randuriLvw = 2;
    const bool liber = !CautaCnpInCereri(BD(), QStringLiteral("1400101091234"));
    set.MembriCerere[1].InAltaCerere = !liber;
    sui->answer(Answer::Yes);
    test::CopilDouaPC::Gata();
    const Salvare s = SalveazaCerere(BD(), c, set);
    test::CopilDouaPC::Rezultat(QStringLiteral("%1 %2 %3|")
                                    .arg(s.rezultat == RezultatSalvare::Salvat ? "salvat" : "oprit")
                                    .arg(c.text(Camp::NrCerere))
                                    .arg(liber ? "liber" : "luat")
                                + sui->messages().join(u'|'));
}

namespace {

// Two PCs type the same new CNP into a new application each and press OK
// at once, both past every check made before the write: one stores the
// person; the other finds her in the first's application, which its clerk
// was not told of, asks, and on Yes lists the same person. One person row,
// in both applications.
TEST_F(Salvare_, TwoPCsSavingOneNewPersonStoreHerOnce)
{
    QStringList spuse = test::DouaPCDeodata("SalvareDouaPC.Copil", BD().file(), {}, dir);
    ASSERT_EQ(spuse.size(), 2);
    std::sort(spuse.begin(), spuse.end(), [](const QString& a, const QString& b) { return a.size() < b.size(); });
    ASSERT_TRUE(spuse[0].startsWith(QStringLiteral("salvat "))) << spuse.join(" / ").toStdString();
    const QString primul = spuse[0].section(u' ', 1, 1);
    const QString alDoilea = primul == QStringLiteral("21") ? QStringLiteral("22") : QStringLiteral("21");
    EXPECT_EQ(spuse[0], QStringLiteral("salvat %1 liber|").arg(primul));
    EXPECT_TRUE(spuse[1].startsWith(QStringLiteral("salvat %1 liber|CNP-ul acestei persoane exista in Baza de Date la "
                                                   "Bunic Ana, cererea nr: %2\n")
                                        .arg(alDoilea, primul)))
        << spuse[1].toStdString();
    EXPECT_EQ(numar("SELECT COUNT(*) FROM Cereri"), 2);
    EXPECT_EQ(numar("SELECT COUNT(*) FROM Membrii WHERE CNP = '1400101091234'"), 1);
    EXPECT_EQ(numar("SELECT COUNT(*) FROM CereriMembrii CM JOIN Membrii M ON M.MembruID = CM.MembruID "
                    "WHERE M.CNP = '1400101091234'"),
              2);
    EXPECT_EQ(numar("SELECT COUNT(*) FROM Membrii"), 3);
}

// ---------------------------------------------------------------------------
// An import and an open editor

// A file of another register in `folder` with a family for each
// {number, surname, first name, CNP}: its holder alone, dossier and
// application of that number.
QString fisierDeImportat(const QString& folder, const QList<QStringList>& familii)
{
    QDir().mkpath(folder);
    const QString fisier = QDir(folder).filePath(QStringLiteral("Kestrova105.mdb"));
    test::CreeazaGeneratieVeche(fisier);
    Database s;
    s.open(fisier);
    ActualizareSchema(s);
    qint64 id = 10;
    for (const QStringList& f : familii) {
        s.exec(QStringLiteral("INSERT INTO Membrii (MembruID, Nume, Prenume, CNP) VALUES (?, ?, ?, ?)"), {id, f[1], f[2], f[3]});
        s.exec(QStringLiteral("INSERT INTO Familii (FamilieID, NrDosar, Strada) VALUES (?, ?, 'Florilor')"), {id, f[0]});
        s.exec(QStringLiteral("INSERT INTO Cereri (CerereID, FamilieID, NrCerere, DataCerere, MembruID1, Stare, NrMembrii) "
                              "VALUES (?, ?, ?, '2016-01-01', ?, 2, 1)"),
               {id, id, f[0], id});
        s.exec(QStringLiteral("INSERT INTO CereriMembrii (CerereID, MembruID, RudenieID) VALUES (?, ?, 1)"), {id, id});
        ++id;
    }
    return fisier;
}

// The clerk typed Ionescu Vasile's CNP (free then) into a new application;
// an import brings him in a family of its own before OK: OK tells her of the
// imported application and asks; No writes nothing, Yes saves him as the
// imported person. And the other way: the editor saves Ionescu Elena while
// the import's question is open; after "Da" the import brings her family
// too, with the person the editor saved: one person, two applications.
TEST_F(Salvare_, AnImportAndAnOpenEditorKeepOnePersonForACnp)
{
    const QString vasile = QStringLiteral("1700101011002"), elena = QStringLiteral("2700101011012");
    set.MembriCerere[0] = membru("Ionescu", "1700101011002", 1);
    ASSERT_FALSE(CautaCnpInCereri(BD(), vasile)); // as the member editor found it when typed
    const QString primul = fisierDeImportat(dir.file("primul"), {{"501", "Ionescu", "Vasile", vasile}});
    const RezultatImport r = ImportaBaza(BD(), primul);
    ASSERT_EQ(r.stare, RezultatImport::Stare::Importat) << r.motiv.toStdString();
    const QString anunt = QStringLiteral("CNP-ul acestei persoane exista in Baza de Date la Ionescu Vasile, cererea nr: 501");
    const QString inainte = continut();
    sui->clear();
    sui->answer(Answer::No);
    Salvare s = SalveazaCerere(BD(), c, set);
    EXPECT_EQ(s.rezultat, RezultatSalvare::Oprit);
    EXPECT_EQ(s.tinta.control, Tinta::Control::Lvw);
    EXPECT_EQ(s.tinta.index, 0);
    ASSERT_EQ(sui->messages().size(), 1);
    EXPECT_TRUE(sui->messages()[0].startsWith(anunt + u'\n')) << sui->messages()[0].toStdString();
    EXPECT_EQ(continut(), inainte);
    sui->clear();
    sui->answer(Answer::Yes);
    s = SalveazaCerere(BD(), c, set);
    EXPECT_EQ(s.rezultat, RezultatSalvare::Salvat);
    EXPECT_TRUE(sui->allRepliesUsed());
    EXPECT_EQ(numar("SELECT COUNT(*) FROM CereriMembrii CM JOIN Membrii M ON M.MembruID = CM.MembruID WHERE M.CNP = ?",
                    {vasile}),
              2);

    // A number of the file taken here: the import asks before it writes.
    familieSiCerere(90, 601, 601);
    const QString alDoilea = fisierDeImportat(
        dir.file("al-doilea"), {{"601", "Ionescu", "Elena", elena}, {"602", "Marin", "Ioana", "2750101011031"}});
    auto* ecran = new test::UiAltPCLaIntrebare;
    std::unique_ptr<Ui> vechi = setUi(std::unique_ptr<Ui>(ecran));
    const auto inapoi = qScopeGuard([&] { setUi(std::move(vechi)); });
    ecran->text(alDoilea).answer(Answer::Yes);
    bool salvata = false;
    ecran->inceput = QStringLiteral("Din fisierul");
    ecran->actiune = [&] {
        // The editor on another PC: application 30 with Ionescu Elena.
        Database altPC;
        altPC.open(BD().file());
        CampuriCerere e;
        SetLucruCerere se;
        cerereValida(e, se);
        e.text(Camp::NrDosar) = QStringLiteral("30");
        e.text(Camp::NrCerere) = QStringLiteral("30");
        se.MembriCerere = {membru("Ionescu", "2700101011012", 1)};
        se.MembriCerere[0].Prenume = QStringLiteral("Elena");
        e.randuriLvw = 1;
        salvata = SalveazaCerere(altPC, e, se).rezultat == RezultatSalvare::Salvat;
    };
    ImportDinAltaBaza();
    EXPECT_TRUE(salvata);
    EXPECT_TRUE(ecran->allRepliesUsed());
    ASSERT_FALSE(ecran->messages().isEmpty());
    EXPECT_FALSE(ecran->messages().last().contains(QStringLiteral("CNP-ul acestei persoane exista")))
        << ecran->messages().last().toStdString();
    EXPECT_EQ(numar("SELECT COUNT(*) FROM Cereri C JOIN Membrii M ON M.MembruID = C.MembruID1 WHERE M.CNP = '2750101011031'"), 1);
    for (const auto& [cnp, cereri] : {std::pair{vasile, 2}, std::pair{elena, 2}}) {
        SCOPED_TRACE(cnp.toStdString());
        EXPECT_EQ(numar("SELECT COUNT(*) FROM Membrii WHERE CNP = ?", {cnp}), 1);
        EXPECT_EQ(numar("SELECT COUNT(*) FROM CereriMembrii CM JOIN Membrii M ON M.MembruID = CM.MembruID WHERE M.CNP = ?",
                        {cnp}),
                  cereri);
    }
}

// ---------------------------------------------------------------------------
// Two clerks on one application

// An application open in the editor is saved only while nothing has changed
// it since it was loaded: not another editor's save, not a certificate saved
// or deleted in the certificates window, not its dossier changed in the
// dossier window nor one of its persons in the person editor. A refused save
// writes nothing (the other window's values stay) and tells the clerk why;
// every save draws a new mark.
TEST_F(Salvare_, AnApplicationChangedSinceItWasLoadedIsNotWrittenOver)
{
    ASSERT_EQ(SalveazaCerere(BD(), c, set).rezultat, RezultatSalvare::Salvat);
    EXPECT_NE(numar("SELECT Versiune FROM Cereri WHERE CerereID = 1"), 0);
    c.ModCerere = ModEditare::Modificare;
    c.CerereID = 1;
    c.FamilieID = 1;
    const qint64 titular = numar("SELECT MembruID1 FROM Cereri WHERE CerereID = 1");

    struct Caz {
        const char* nume;
        std::function<void()> schimbare;
        bool refuzat;
    };
    const Caz cazuri[] = {
        {"nothing changed meanwhile", [] {}, false},
        {"another editor saved",
         [&] {
             CampuriCerere alt = c;
             alt.text(Camp::Telefon) = QStringLiteral("0740123456");
             SetLucruCerere altSet = incarca(1);
             alt.randuriLvw = int(altSet.MembriCerere.size());
             ASSERT_EQ(SalveazaCerere(BD(), alt, altSet).rezultat, RezultatSalvare::Salvat);
         },
         true},
        {"a certificate added in the certificates window",
         [&] {
             adeverinte::Adeverinta a;
             a.CerereID = 1;
             a.MembruID = titular;
             a.TipAdeverinta = 1;
             a.NrAdev = QStringLiteral("7");
             a.DataExpAdev = QDate(2015, 6, 30);
             adeverinte::SalveazaAdeverinta(BD(), a);
         },
         true},
        {"a certificate deleted there",
         [&] { adeverinte::StergeAdeverinta(BD(), numar("SELECT MAX(AdevID) FROM Adeverinte")); }, true},
        {"the dossier's number and apartment changed in the dossier window",
         [&] {
             const std::optional<dosare::Dosar> incarcat = dosare::Citeste(BD(), 1);
             ASSERT_TRUE(incarcat);
             dosare::Dosar d = *incarcat;
             d.texte[dosare::NrDosar] = QStringLiteral("999");
             d.texte[dosare::Ap] = QStringLiteral("77");
             dosare::Salveaza(BD(), d, false, incarcat);
             EXPECT_EQ(BD().scalar("SELECT NrDosar || '/' || Ap FROM Familii WHERE FamilieID = 1").toString(), "999/77");
         },
         true},
        {"the holder's first name and ID number changed in the person editor",
         [&] {
             const DatePersoana incarcat = CitestePersoana(BD(), titular);
             DatePersoana p = incarcat;
             p.Campuri[1] = QStringLiteral("Vasile");
             p.Campuri[4] = QStringLiteral("654321");
             SalveazaPersoana(BD(), p, titular, 0, incarcat);
         },
         true},
    };
    for (const Caz& caz : cazuri) {
        SCOPED_TRACE(caz.nume);
        // The clerk opens the application and adds a child.
        SetLucruCerere deschis = incarca(1);
        deschis.MembriCerere.push_back(membru("Pop", "", 3));
        c.randuriLvw = int(deschis.MembriCerere.size());
        const qint64 versiune = numar("SELECT Versiune FROM Cereri WHERE CerereID = 1");
        EXPECT_EQ(deschis.VersiuneCerere, versiune);

        caz.schimbare();
        const QString inainte = continut();
        sui->clear();
        const Salvare s = SalveazaCerere(BD(), c, deschis);
        if (caz.refuzat) {
            EXPECT_EQ(s.rezultat, RezultatSalvare::Oprit);
            const QString spus = sui->messages().value(sui->messages().size() - 1);
            EXPECT_TRUE(spus.startsWith(QStringLiteral("Cererea a fost modificata pe alt calculator dupa ce ati "
                                                       "deschis-o. Inchideti si deschideti-o din nou.")))
                << spus.toStdString();
            // A person changed there is named, with what changed.
            EXPECT_EQ(spus.contains(QStringLiteral("\n\nDatele persoanei Pop Ana (CNP 2850315091234) au fost schimbate "
                                                   "pe alt calculator: Prenume \"Ana\" a devenit \"Vasile\"; Nr "
                                                   "nimic a devenit \"654321\".")),
                      QString::fromLatin1(caz.nume).contains(QStringLiteral("person editor")))
                << spus.toStdString();
            EXPECT_EQ(continut(), inainte);
            EXPECT_FALSE(BD().inTransaction());
        } else {
            EXPECT_EQ(s.rezultat, RezultatSalvare::Salvat) << sui->messages().join(QStringLiteral(" / ")).toStdString();
            EXPECT_NE(numar("SELECT Versiune FROM Cereri WHERE CerereID = 1"), versiune);
            EXPECT_EQ(numar("SELECT COUNT(*) FROM CereriMembrii WHERE CerereID = 1"), c.randuriLvw);
        }
    }

    // An application of a register from before marks (none stored) is at
    // 0 and saves a change, which gives it a mark.
    BD().exec(QStringLiteral("UPDATE Cereri SET Versiune = NULL"));
    const SetLucruCerere vechi = incarca(1);
    EXPECT_EQ(vechi.VersiuneCerere, 0);
    c.randuriLvw = int(vechi.MembriCerere.size());
    c.text(Camp::Telefon) = QStringLiteral("0239000000");
    EXPECT_EQ(SalveazaCerere(BD(), c, vechi).rezultat, RezultatSalvare::Salvat);
    EXPECT_NE(numar("SELECT Versiune FROM Cereri WHERE CerereID = 1"), 0);
}

// OK on an application the clerk did not change writes nothing and keeps its
// version, also where the register holds NULL for what the save stores as
// "" or 0; a value the save would store otherwise (an amount the
// calculation now gives differently, a field typed) is a change, written
// with a new version.
TEST_F(Salvare_, AnOkThatChangesNothingWritesNothing)
{
    c.text(Camp::Telefon) = QStringLiteral("0239111111");
    set.MembriCerere.push_back(membru("Pop", "5100101091234", 3));
    set.MembriCerere[0].Adeverinte = {AdeverintaMembru{0, 1, QStringLiteral("5"), QDate(2014, 9, 1), {},
                                                       QDate(2015, 3, 1), 1},
                                      AdeverintaMembru{0, 1, QStringLiteral("4"), QDate(2014, 3, 1), {},
                                                       QDate(2014, 9, 1), 0}};
    set.VenituriCerere[0] = C("600");
    set.BifeValori[2] = C("2");
    set.LocuinteCerere[1].Bifat = true;
    c.randuriLvw = 3;
    ASSERT_EQ(SalveazaCerere(BD(), c, set).rezultat, RezultatSalvare::Salvat);
    c.ModCerere = ModEditare::Modificare;
    c.CerereID = 1;
    c.FamilieID = 1;
    const auto octeti = [] {
        QFile f(CaleFisierBD());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };

    struct Caz {
        const char* nume;
        const char* inainte;                 // what the register holds before the OK
        std::function<void(CampuriCerere&)> tastat;
        bool scrisa;
    };
    const Caz cazuri[] = {
        {"nothing changed", nullptr, {}, false},
        {"NULL where the save stores \"\" and 0",
         "UPDATE Familii SET Bloc = NULL, Mobil = NULL, NrDosar2 = NULL;"
         "UPDATE Cereri SET Cont = NULL, NrCerere2 = NULL, LuniRetro = NULL, NrPolita = NULL, Polita = NULL;"
         "UPDATE Membrii SET SerieBI = NULL, Dizabilitate = NULL;"
         "UPDATE CereriMembrii SET Repetent = NULL, TaraAfara1 = NULL, Suma = NULL;"
         "UPDATE Adeverinte SET AdvCurenta = NULL WHERE AdvCurenta = 0",
         {}, false},
        {"an amount stored other than the calculation gives", "UPDATE Cereri SET Cuantum = Cuantum + 1", {}, true},
        {"a field typed", nullptr, [](CampuriCerere& t) { t.text(Camp::Ap) = QStringLiteral("7"); }, true},
    };
    for (const Caz& caz : cazuri) {
        SCOPED_TRACE(caz.nume);
        if (caz.inainte)
            for (const QString& sql : QString::fromLatin1(caz.inainte).split(u';'))
                BD().exec(sql);
        // The clerk opens the application and presses OK.
        const SetLucruCerere deschis = incarca(1);
        CampuriCerere campuri = CampuriDinRanduri(BD().one(QStringLiteral("SELECT * FROM Cereri WHERE CerereID = 1")),
                                                  BD().one(QStringLiteral("SELECT * FROM Familii WHERE FamilieID = 1")));
        campuri.ModCerere = ModEditare::Modificare;
        campuri.CerereID = campuri.FamilieID = 1;
        campuri.randuriLvw = int(deschis.MembriCerere.size());
        if (caz.tastat)
            caz.tastat(campuri);
        const qint64 versiune = deschis.VersiuneCerere;
        const QString continutInainte = continut();
        const QByteArray fisierInainte = octeti();

        const Salvare s = SalveazaCerere(BD(), campuri, deschis);
        ASSERT_EQ(s.rezultat, RezultatSalvare::Salvat) << sui->messages().join(QStringLiteral(" / ")).toStdString();
        EXPECT_EQ(s.CerereID, 1);
        EXPECT_EQ(s.Scrisa, caz.scrisa);
        EXPECT_FALSE(BD().inTransaction());
        if (caz.scrisa) {
            EXPECT_NE(numar("SELECT Versiune FROM Cereri WHERE CerereID = 1"), versiune);
            EXPECT_NE(continut(), continutInainte);
        } else {
            EXPECT_EQ(numar("SELECT Versiune FROM Cereri WHERE CerereID = 1"), versiune);
            EXPECT_EQ(continut(), continutInainte);
            EXPECT_EQ(octeti(), fisierInainte);
        }
    }
}

// Clerks A and B open application 1 on two PCs; A adds a child and saves,
// then B changes the phone and saves: B is refused and A's child stays.
// B opens it again and saves the phone over A's version.
TEST_F(Salvare_, TwoClerksOnOneApplicationTheLaterSaveIsRefused)
{
    c.text(Camp::Telefon) = QStringLiteral("0239111111");
    ASSERT_EQ(SalveazaCerere(BD(), c, set).rezultat, RezultatSalvare::Salvat);
    bd.reset(); // the helpers open the file themselves

    QProcess a, b;
    porneste(a, QStringLiteral("PC-A"), 100);
    porneste(b, QStringLiteral("PC-B"), 200);
    ASSERT_EQ(linie(a), QStringLiteral("gata"));
    ASSERT_EQ(linie(b), QStringLiteral("gata"));
    EXPECT_EQ(comanda(a, "deschide 1"), QStringLiteral("deschis"));
    EXPECT_EQ(comanda(b, "deschide 1"), QStringLiteral("deschis"));

    a.write("copil\n");
    EXPECT_EQ(comanda(a, "salveaza"), QStringLiteral("salvat"));
    b.write("telefon 0740123456\n");
    EXPECT_EQ(comanda(b, "salveaza"), QStringLiteral("modificata"));
    // Pressing OK again changes nothing: the application stays A's.
    EXPECT_EQ(comanda(b, "salveaza"), QStringLiteral("modificata"));
    {
        ScopedBD citire(CaleFisierBD());
        EXPECT_EQ(numar("SELECT COUNT(*) FROM CereriMembrii WHERE CerereID = 1"), 3);
        EXPECT_EQ(BD().scalar(QStringLiteral("SELECT Telefon FROM Familii WHERE FamilieID = 1")).toString(),
                  QStringLiteral("0239111111"));
    }

    EXPECT_EQ(comanda(b, "deschide 1"), QStringLiteral("deschis"));
    b.write("telefon 0740123456\n");
    EXPECT_EQ(comanda(b, "salveaza"), QStringLiteral("salvat"));
    inchide(a, b);

    bd = std::make_unique<ScopedBD>(CaleFisierBD());
    EXPECT_EQ(numar("SELECT COUNT(*) FROM CereriMembrii WHERE CerereID = 1"), 3);
    EXPECT_EQ(BD().scalar(QStringLiteral("SELECT Telefon FROM Familii WHERE FamilieID = 1")).toString(),
              QStringLiteral("0740123456"));
}

// Clerks A and B open application 1 on two PCs; A presses OK without a
// change: the register stays byte for byte as it was, and B's change is
// then saved, not refused as a change made on another PC.
TEST_F(Salvare_, AnUnchangedOkOnOnePcLeavesTheOtherPcFreeToSave)
{
    c.text(Camp::Telefon) = QStringLiteral("0239111111");
    set.VenituriCerere[0] = C("600");
    ASSERT_EQ(SalveazaCerere(BD(), c, set).rezultat, RezultatSalvare::Salvat);
    bd.reset(); // the helpers open the file themselves
    const auto octeti = [] {
        QFile f(CaleFisierBD());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };

    QProcess a, b;
    porneste(a, QStringLiteral("PC-A"), 100);
    porneste(b, QStringLiteral("PC-B"), 200);
    ASSERT_EQ(linie(a), QStringLiteral("gata"));
    ASSERT_EQ(linie(b), QStringLiteral("gata"));
    EXPECT_EQ(comanda(a, "deschide 1"), QStringLiteral("deschis"));
    EXPECT_EQ(comanda(b, "deschide 1"), QStringLiteral("deschis"));

    const QByteArray inainte = octeti();
    const qint64 marca = [] {
        ScopedBD citire(CaleFisierBD());
        return numar("SELECT Versiune FROM Cereri WHERE CerereID = 1");
    }();
    EXPECT_EQ(comanda(a, "salveaza"), QStringLiteral("salvat"));
    EXPECT_EQ(octeti(), inainte);
    b.write("telefon 0740123456\n");
    EXPECT_EQ(comanda(b, "salveaza"), QStringLiteral("salvat"));
    inchide(a, b);

    bd = std::make_unique<ScopedBD>(CaleFisierBD());
    EXPECT_EQ(BD().scalar(QStringLiteral("SELECT Telefon FROM Familii WHERE FamilieID = 1")).toString(),
              QStringLiteral("0740123456"));
    EXPECT_NE(numar("SELECT Versiune FROM Cereri WHERE CerereID = 1"), marca);
}

// The register's backup put back (copied over the file, or moved in its
// place) while clerk A holds an application open: the rows go back in time,
// and B's next save makes a state the register never held before. It never
// carries the mark A loaded, so A's OK is refused and B's change stays,
// also where the key A holds names another family by then (an application
// added after the backup, and another one added under the same key since).
TEST_F(Salvare_, ABackupPutBackNeverLetsAnotherStateCarryTheMarkAClerkLoaded)
{
    c.text(Camp::Telefon) = QStringLiteral("0239111111");
    ASSERT_EQ(SalveazaCerere(BD(), c, set).rezultat, RezultatSalvare::Salvat);
    const QString titular = BD().scalar("SELECT M.CNP FROM Membrii M JOIN Cereri C ON C.MembruID1 = M.MembruID "
                                        "WHERE C.CerereID = 1").toString();
    bd.reset(); // the helpers open the file themselves
    const QString copie = dir.file(QStringLiteral("copie.mdb"));
    ASSERT_TRUE(QFile::copy(CaleFisierBD(), copie));
    const auto pune = [&](bool mutat) {
        if (mutat) {
            const QString t = CaleFisierBD() + QStringLiteral(".nou");
            QFile::remove(t);
            ASSERT_TRUE(QFile::copy(copie, t));
            ASSERT_EQ(::rename(QFile::encodeName(t).constData(), QFile::encodeName(CaleFisierBD()).constData()), 0);
        } else {
            QFile f(CaleFisierBD());
            QFile d(copie);
            ASSERT_TRUE(d.open(QIODevice::ReadOnly));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::ExistingOnly));
            ASSERT_EQ(f.write(d.readAll()), d.size());
        }
    };
    const auto citeste = [](const char* sql) {
        ScopedBD citire(CaleFisierBD());
        return BD().scalar(QString::fromLatin1(sql)).toString();
    };
    const QByteArray nouaB1 = "noua 31 " + titular.toLatin1();
    const QByteArray nouaB2 = "noua 32 " + titular.toLatin1();
    const struct {
        const char* nume;
        bool mutat;
        bool cheieNoua; // A holds an application added after the backup
    } cazuri[] = {
        {"copied over the file", false, false},
        {"moved in its place", true, false},
        {"copied over, the key taken again", false, true},
        {"moved, the key taken again", true, true},
    };
    for (const auto& caz : cazuri) {
        SCOPED_TRACE(caz.nume);
        pune(true);
        QProcess a, b;
        porneste(a, QStringLiteral("PC-A"), 100);
        porneste(b, QStringLiteral("PC-B"), 200);
        ASSERT_EQ(linie(a), QStringLiteral("gata"));
        ASSERT_EQ(linie(b), QStringLiteral("gata"));
        const char* cheie = "deschide 1";
        if (caz.cheieNoua) {
            EXPECT_EQ(comanda(b, nouaB1.constData()), QStringLiteral("preluat"));
            EXPECT_EQ(comanda(b, "salveaza"), QStringLiteral("salvat"));
            ASSERT_EQ(citeste("SELECT MAX(CerereID) FROM Cereri"), "2");
            cheie = "deschide 2";
        } else {
            EXPECT_EQ(comanda(b, "deschide 1"), QStringLiteral("deschis"));
            b.write("telefon 0740000001\n");
            EXPECT_EQ(comanda(b, "salveaza"), QStringLiteral("salvat"));
        }
        // A loads the state B made and types a number.
        EXPECT_EQ(comanda(a, cheie), QStringLiteral("deschis"));
        a.write("telefon 0740000009\n");

        pune(caz.mutat);
        if (caz.cheieNoua) {
            EXPECT_EQ(comanda(b, nouaB2.constData()), QStringLiteral("preluat"));
            EXPECT_EQ(comanda(b, "salveaza"), QStringLiteral("salvat"));
        } else {
            EXPECT_EQ(comanda(b, "deschide 1"), QStringLiteral("deschis"));
            b.write("telefon 0740000002\n");
            EXPECT_EQ(comanda(b, "salveaza"), QStringLiteral("salvat"));
        }
        EXPECT_EQ(comanda(a, "salveaza"), QStringLiteral("modificata"));
        inchide(a, b);
        if (caz.cheieNoua) {
            EXPECT_EQ(citeste("SELECT NrCerere FROM Cereri WHERE CerereID = 2"), "32");
            EXPECT_NE(citeste("SELECT Telefon FROM Familii WHERE FamilieID = 2"), "0740000009");
        } else {
            EXPECT_EQ(citeste("SELECT Telefon FROM Familii WHERE FamilieID = 1"), "0740000002");
        }
    }
}

// Clerk B holds application 1 open in the editor with a changed phone while,
// on this PC, a window that writes the application's rows is saved without a
// change: the application editor, the certificates window, the person
// editor and the dossier window. None writes a row or raises the
// application's version (8 stays 8), so B's save goes through.
TEST_F(Salvare_, AnUnchangedSaveInAnyWindowLeavesTheOtherPcsEditorFreeToSave)
{
    c.text(Camp::Telefon) = QStringLiteral("0239111111");
    set.VenituriCerere[0] = C("600");
    AdeverintaMembru a;
    a.TipAdeverinta = 3;
    a.NrAdev = QStringLiteral("10");
    a.DataAdeverinta = QDate(2015, 1, 10);
    a.DataExpAdev = QDate(2015, 9, 1);
    a.AdvCurenta = 1;
    set.MembriCerere[0].Adeverinte = {a};
    ASSERT_EQ(SalveazaCerere(BD(), c, set).rezultat, RezultatSalvare::Salvat);
    BD().exec("UPDATE Cereri SET Versiune = 8 WHERE CerereID = 1");
    bd.reset(); // the helpers open the file themselves

    const struct {
        const char* fereastra;
        std::function<void()> neschimbat; // on this PC, over the register open
    } cazuri[] = {
        {"certificates window",
         [] {
             const std::optional<adeverinte::Adeverinta> adev = adeverinte::CitesteAdeverinta(
                 BD().scalar("SELECT AdevID FROM Adeverinte WHERE CerereID = 1").toLongLong());
             ASSERT_TRUE(adev);
             adeverinte::SalveazaAdeverinta(BD(), *adev, adev);
         }},
        {"person editor",
         [] {
             const qint64 id = BD().scalar("SELECT MembruID1 FROM Cereri WHERE CerereID = 1").toLongLong();
             const DatePersoana p = CitestePersoana(BD(), id);
             SalveazaPersoana(BD(), p, id, 1, p);
         }},
        {"dossier window",
         [] {
             const std::optional<dosare::Dosar> d = dosare::Citeste(BD(), 1);
             dosare::Salveaza(BD(), *d, false, d);
         }},
        {"application editor", {}},
    };
    for (const auto& caz : cazuri) {
        SCOPED_TRACE(caz.fereastra);
        QProcess a, b;
        porneste(b, QStringLiteral("PC-B"), 200);
        ASSERT_EQ(linie(b), QStringLiteral("gata"));
        EXPECT_EQ(comanda(b, "deschide 1"), QStringLiteral("deschis"));
        if (caz.neschimbat) {
            ScopedBD aici(CaleFisierBD());
            ASSERT_NO_THROW(caz.neschimbat());
            EXPECT_EQ(numar("SELECT Versiune FROM Cereri WHERE CerereID = 1"), 8);
        } else {
            porneste(a, QStringLiteral("PC-A"), 100);
            ASSERT_EQ(linie(a), QStringLiteral("gata"));
            EXPECT_EQ(comanda(a, "deschide 1"), QStringLiteral("deschis"));
            EXPECT_EQ(comanda(a, "salveaza"), QStringLiteral("salvat"));
        }
        // A number of its own each time: B changes the phone it loaded.
        const QByteArray telefon = "telefon 074000000" + QByteArray::number(int(&caz - cazuri)) + '\n';
        b.write(telefon);
        EXPECT_EQ(comanda(b, "salveaza"), QStringLiteral("salvat"));
        if (caz.neschimbat) {
            b.closeWriteChannel();
            EXPECT_TRUE(b.waitForFinished(60000));
            EXPECT_EQ(b.exitCode(), 0);
        } else {
            inchide(a, b);
        }
        ScopedBD citire(CaleFisierBD());
        EXPECT_EQ(BD().scalar(QStringLiteral("SELECT Telefon FROM Familii WHERE FamilieID = 1")).toString(),
                  QString::fromLatin1(telefon.mid(8).trimmed()));
        // B's save drew a new mark; the next case starts from 8 again.
        EXPECT_NE(numar("SELECT Versiune FROM Cereri WHERE CerereID = 1"), 8);
        BD().exec("UPDATE Cereri SET Versiune = 8 WHERE CerereID = 1");
    }
}

// Another PC changes one field of an application the editor holds (its own
// row, its family's, a member's, a certificate, the household dialogs' rows,
// a person, a member who left): the save is refused naming exactly that
// field, by the caption the editor or the household dialog shows and with
// its values as shown there (a list's text, dates dd.mm.yyyy, amounts with a
// decimal comma, boxes "da" or "nu"), never a column's name or a code.
TEST_F(Salvare_, ARefusalNamesEachChangedFieldAsTheEditorAndItsDialogsShowIt)
{
    ASSERT_EQ(SalveazaCerere(BD(), c, set).rezultat, RezultatSalvare::Salvat);
    c.ModCerere = ModEditare::Modificare;
    c.CerereID = 1;
    c.FamilieID = 1;
    // The stored application the clerk opens: a family, a holder and a
    // partner with their fields, a certificate, an income, goods, a
    // dwelling, documents and a member who left.
    BD().exec("UPDATE Familii SET Telefon = '0239111222', Strada = 'Garii', NrR = '5' WHERE FamilieID = 1");
    BD().exec("UPDATE Cereri SET VenitTotal = 600.5, Cuantum = 120, NrMembrii = 2, ReprLegal = 1, ModPlata = 1,"
              " GospodLoc = 1, RegimJuridLoc = 1, TipDobandire = 1, TipLocuinta = 1, TipIncalzire = 1, NrCamere = 2,"
              " Polita = 1, SocietatePolita = 'Asirom', NrPolita = '123', DataStartPolita = '2015-01-01',"
              " DataStopPolita = '2015-12-31', AcoperaRiscuri = 0, Bife = '0000000000', ActeBife = '000', VMG = 1,"
              " Inc = 0, Supl = 0, A1Solicita = '100', LuniRetro = 0 WHERE CerereID = 1");
    const qint64 titular = numar("SELECT MembruID FROM Membrii WHERE CNP = '2850315091234'");
    const qint64 partener = numar("SELECT MembruID FROM Membrii WHERE CNP = '1820704091234'");
    BD().exec("UPDATE CereriMembrii SET CetatenieID = 1, StCivila = 2, Studii = 3, OcupatieID = 1, StareMembru = 1,"
              " Venit = 100, Suma = 0, TipValuta = 0, VMG = 0, Diminuare20 = 0, LucreazaAfara = 0 WHERE MembruID = ?",
              {partener});
    BD().exec("UPDATE Membrii SET TipAct = 1 WHERE MembruID = ?", {titular});
    BD().exec("INSERT INTO Adeverinte (AdevID, CerereID, MembruID, TipAdeverinta, NrAdev, DataExpAdev, AdvCurenta)"
              " VALUES (1, 1, ?, 3, '10', '2015-06-30', 1)",
              {titular});
    BD().exec("DELETE FROM Venituri WHERE CerereID = 1");
    BD().exec("INSERT INTO Venituri (CerereID, CodVenit, Valoare) VALUES (1, 1, 600.5)");
    BD().exec("DELETE FROM BifeText WHERE CerereID = 1");
    BD().exec("INSERT INTO BifeText (CerereID, NrBifa, Valoare) VALUES (1, 9, 2)");
    BD().exec("DELETE FROM Locuinte WHERE CerereID = 1");
    BD().exec("INSERT INTO Locuinte (CerereID, Cod) VALUES (1, 1)");
    BD().exec("INSERT INTO Membrii (MembruID, Nume, Prenume, CNP) VALUES (50, 'Rus', 'Ion', '1700101123456')");
    BD().exec("INSERT INTO CMIesiti (CerereID, MembruID, RudenieID, MotivID, Suma, TipValuta) VALUES (1, 50, 3, 1, 100, 1)");

    // The texts of the lists as the windows show them.
    const auto lista = [](int tip, int cod) {
        return BD().scalar("SELECT Continut FROM DateGen WHERE Tip = ? AND DataID = ? ORDER BY Ordine, DataID LIMIT 1",
                           {tip, cod}).toString();
    };
    const auto nume = [](const char* sql) { return BD().scalar(QString::fromLatin1(sql)).toString().simplified(); };
    for (const auto& [tip, cod] : std::initializer_list<std::pair<int, int>>{{30, 3}, {30, 4}, {34, 1}, {35, 1}, {36, 2}})
        ASSERT_FALSE(lista(tip, cod).isEmpty()) << tip << "/" << cod;
    const QString tipuriAdev = lista(30, 3);
    const QString valuta = lista(34, 1);
    const QString motiv = lista(35, 1);
    const QString venit = nume("SELECT Denumire FROM ListaVenituri WHERE CodVenit = 1");
    const QString bun = nume("SELECT Denumire FROM ListaBife WHERE NrBifa = 11");
    const QString bifa = nume("SELECT Denumire FROM ListaBife WHERE NrBifa = 2");
    const QString act = nume("SELECT Denumire FROM ListaActe ORDER BY NrAct LIMIT 1");
    const QString tit = QStringLiteral("Membrul Pop Ana (CNP 2850315091234): ");
    const QString par = QStringLiteral("Membrul Pop Ana (CNP 1820704091234): ");
    const QString persoana = QStringLiteral("Datele persoanei Pop Ana (CNP 2850315091234) au fost schimbate pe alt "
                                            "calculator: ");

    const struct {
        QString altPC;       // what the other PC writes
        QString schimbare;   // the field, its value as loaded and as it is now
        QStringList coloane; // names the message must not hold
        bool persoanei = false;
    } cazuri[] = {
        // The editor's own fields.
        {"UPDATE Familii SET Telefon = '0744555666'", "Telefon \"0239111222\" a devenit \"0744555666\"", {"FamilieID"}},
        {"UPDATE Familii SET Strada = 'Morii'", "Sat/Str \"Garii\" a devenit \"Morii\"", {"Strada"}},
        {"UPDATE Familii SET NrR = '6'", "Nr (resedinta) \"5\" a devenit \"6\"", {"NrR"}},
        {"UPDATE Cereri SET DataCerere = '2015-01-16'", "Data \"15.01.2015\" a devenit \"16.01.2015\"",
         {"DataCerere", "2015-01"}},
        {"UPDATE Cereri SET TipCerere = 2",
         "pt acordarea \"alocatiei pt familiile cu sot, etc\" a devenit \"alocatiei de sustinere pentru familia "
         "monoparentala\"",
         {"TipCerere", "\"2\""}},
        {"UPDATE Cereri SET Stare = 3", "Statut cerere \"ACORDAT\" a devenit \"SUSPENDAT\"", {"Stare ", "\"3\""}},
        {"UPDATE Cereri SET DataStare = '2015-03-01'", "Statut cerere (data) \"01.02.2015\" a devenit \"01.03.2015\"",
         {"DataStare"}},
        {"UPDATE Cereri SET MotivStare = 'Venit depasit'", "Motiv nimic a devenit \"Venit depasit\"", {"MotivStare"}},
        {"UPDATE Cereri SET ReprLegal = 2",
         "Reprezentant legal al \"IN CALITATE DE REPREZENTANT AL FAMILIEI\" a devenit \"IN NUMELE PERSOANEI "
         "INDREPTATITE\"",
         {"ReprLegal"}},
        {"UPDATE Cereri SET ModPlata = 2", "Modalitati de plata \"MANDAT POSTAL\" a devenit \"CONT BANCAR\"", {"ModPlata"}},
        {"UPDATE Cereri SET VenitTotal = 700", "Total venituri \"600,50\" a devenit \"700,00\"", {"VenitTotal", "600.5"}},
        {"UPDATE Cereri SET Cuantum = 125", "Cuantum \"120,00\" a devenit \"125,00\"", {"Cuantum \"120\""}},
        {"UPDATE Cereri SET NrMembrii = 3", "Nr membrii \"2\" a devenit \"3\"", {"NrMembrii"}},
        {"UPDATE Cereri SET Cont = 'RO49AAAA1B31007593840000'", "Numar cont bancar nimic a devenit "
                                                                "\"RO49AAAA1B31007593840000\"",
         {"Cont \""}},
        {"UPDATE Cereri SET LuniRetro = 2", "Nr luni retroactiv \"0\" a devenit \"2\"", {"LuniRetro"}},
        {"UPDATE Cereri SET VMG = 0", "Vmg (beneficiaza) \"da\" a devenit \"nu\"", {"VMG", "\"1\""}},
        {"UPDATE Cereri SET A1Solicita = '110'", "Inc. (solicita) \"nu\" a devenit \"da\"", {"A1Solicita", "110"}},
        // The dwelling dialog's.
        {"UPDATE Cereri SET GospodLoc = 2",
         "Locuinta: Locuieste \"NUMAI CU MEMBRII FAMILIEI\" a devenit \"IMPREUNA CU ALTA PERSOANA SINGURA SAU FAMILIE\"",
         {"GospodLoc"}},
        {"UPDATE Cereri SET RegimJuridLoc = 2",
         "Locuinta: Regim juridic \"PROPRIETATE PERSONALA\" a devenit \"IN INCHIRIERE (PUBLIC/PRIVAT)\"",
         {"RegimJuridLoc"}},
        {"UPDATE Cereri SET TipIncalzire = 2",
         "Locuinta: Tip Incalzire \"ENERGIE TERMICA IN SISTEM CENTRALIZAT\" a devenit \"GAZE NATURALE\"",
         {"TipIncalzire"}},
        {"UPDATE Cereri SET NrCamere = 3", "Locuinta: Nr. Camere \"2\" a devenit \"3\"", {"NrCamere"}},
        {"UPDATE Cereri SET Polita = 0", "Locuinta: Are incheiata polita de asigurare \"da\" a devenit \"nu\"",
         {"Polita \""}},
        {"UPDATE Cereri SET DataStopPolita = '2015-06-30'", "Locuinta: pana la data \"31.12.2015\" a devenit \"30.06.2015\"",
         {"DataStopPolita"}},
        {"INSERT INTO Locuinte (CerereID, Cod) VALUES (1, 3)", "Locuinta: Apartament la bloc \"nu\" a devenit \"da\"",
         {"Locuinta tip", "Cod"}},
        // The incomes, goods and documents dialogs'.
        {"UPDATE Venituri SET Valoare = 601.5 WHERE CodVenit = 1",
         QStringLiteral("Venituri: %1 \"600,50\" a devenit \"601,50\"").arg(venit), {"CodVenit", "Venit cod"}},
        {"UPDATE BifeText SET Valoare = 3 WHERE NrBifa = 9", QStringLiteral("Bunuri: %1 \"2\" a devenit \"3\"").arg(bun),
         {"NrBifa", "Bunul nr"}},
        {"UPDATE Cereri SET Bife = '0100000000'", QStringLiteral("Bunuri: %1 \"nu\" a devenit \"da\"").arg(bifa),
         {"Bife \"", "0100000000"}},
        {"UPDATE Cereri SET ActeBife = '100'", QStringLiteral("Acte: %1 \"nu\" a devenit \"da\"").arg(act),
         {"ActeBife", "\"100\""}},
        // A member's fields, as the member editor shows them.
        {"UPDATE CereriMembrii SET CetatenieID = 2 WHERE MembruID = " + QString::number(partener),
         par + "Cetatenie \"romana\" a devenit \"a unui stat membru ue/see\"", {"CetatenieID"}},
        {"UPDATE CereriMembrii SET TaraCetatenie = 'Italia' WHERE MembruID = " + QString::number(partener),
         par + "Tara (cetatenie) nimic a devenit \"Italia\"", {"TaraCetatenie"}},
        {"UPDATE CereriMembrii SET StCivila = 1 WHERE MembruID = " + QString::number(partener),
         par + "Stare civila \"necasatorit(a)\" a devenit \"casatorit(a)\"", {"StCivila"}},
        {"UPDATE CereriMembrii SET Studii = 2 WHERE MembruID = " + QString::number(partener),
         par + "Studii \"studii medii\" a devenit \"studii generale\"", {"\"3\""}},
        {"UPDATE CereriMembrii SET OcupatieID = 3 WHERE MembruID = " + QString::number(partener),
         par + "Profesie \"salariat\" a devenit \"somer\"", {"OcupatieID"}},
        {"UPDATE CereriMembrii SET LucreazaAfara = 1 WHERE MembruID = " + QString::number(partener),
         par + "Daca a lucrat afara tarii in ultimii 2 ani \"nu\" a devenit \"da\"", {"LucreazaAfara"}},
        {"UPDATE CereriMembrii SET Perioada1 = '2014' WHERE MembruID = " + QString::number(partener),
         par + "Perioada 1 (daca a lucrat afara tarii in ultimii 2 ani) nimic a devenit \"2014\"", {"Perioada1"}},
        {"UPDATE CereriMembrii SET StareMembru = 2 WHERE MembruID = " + QString::number(partener),
         par + QStringLiteral("Statut membru \"%1\" a devenit \"%2\"").arg(lista(36, 1).toLower(), lista(36, 2).toLower()),
         {"StareMembru"}},
        {"UPDATE CereriMembrii SET DataStare = '2015-03-01' WHERE MembruID = " + QString::number(partener),
         par + "Statut membru (data) nimic a devenit \"01.03.2015\"", {"DataStare"}},
        {"UPDATE CereriMembrii SET Venit = 150 WHERE MembruID = " + QString::number(partener),
         par + "Venituri din luna anterioara \"100,00\" a devenit \"150,00\"", {"Venit \""}},
        {"UPDATE CereriMembrii SET Suma = 150, TipValuta = 1 WHERE MembruID = " + QString::number(partener),
         par + QStringLiteral("Realizeaza venituri din munca? \"nu\" a devenit \"da, in suma de 150,00 %1\"").arg(valuta),
         {"Suma", "TipValuta"}},
        {"UPDATE CereriMembrii SET VMG = 1 WHERE MembruID = " + QString::number(partener),
         par + "Ajutor social \"nu\" a devenit \"da\"", {"VMG"}},
        {"UPDATE CereriMembrii SET Diminuare20 = 1 WHERE MembruID = " + QString::number(partener),
         par + "10 - 19 absente (absente) \"nu\" a devenit \"da\"", {"Diminuare20"}},
        {"UPDATE CereriMembrii SET MotivID = 1 WHERE MembruID = " + QString::number(partener),
         par + QStringLiteral("Motivul schimbarii nimic a devenit \"%1\"").arg(motiv), {"MotivID"}},
        {"UPDATE CereriMembrii SET RudenieID = 4 WHERE MembruID = " + QString::number(partener),
         par + "Rudenie \"partener\" a devenit \"alta ruda adulta\"", {"RudenieID"}},
        // A member's certificate, as the member editor's grid shows it.
        {"UPDATE Adeverinte SET TipAdeverinta = 4 WHERE AdevID = 1",
         tit + QStringLiteral("Nr Adev 10 \"Tip Adeverinta %1, Data Exp 30.06.2015\" a devenit \"Tip Adeverinta %2, Data "
                              "Exp 30.06.2015\"")
                   .arg(tipuriAdev, lista(30, 4)),
         {"TipAdeverinta", "tip 3", "tip 4"}},
        // The member who left, as her list and the reason she left show her.
        {"UPDATE CMIesiti SET Suma = 200 WHERE MembruID = 50",
         QStringLiteral("Membrul iesit Rus Ion (CNP 1700101123456) \"Rudenie %1, Motivul schimbarii %2, Venit 100,00 %3\" "
                        "a devenit \"Rudenie %1, Motivul schimbarii %2, Venit 200,00 %3\"")
             .arg(lista(2, 3), motiv, valuta),
         {"RudenieID", "MotivID", "TipValuta", "rudenie 3"}},
        // A person's identity, named under her own heading.
        {"UPDATE Membrii SET TipAct = 2 WHERE MembruID = " + QString::number(titular),
         "Tip act \"carte de identitate\" a devenit \"buletin de identitate\"", {"TipAct", "\"1\""}, true},
        {"UPDATE Membrii SET DataElib = '2010-01-01' WHERE MembruID = " + QString::number(titular),
         "Data (eliberat) nimic a devenit \"01.01.2010\"", {"DataElib", "2010-01"}, true},
        {"UPDATE Membrii SET Dizabilitate = 1 WHERE MembruID = " + QString::number(titular),
         "Grad de dizabilitate \"nu\" a devenit \"da\"", {"Dizabilitate \""}, true},
        {"UPDATE Membrii SET NrBI = '123' WHERE MembruID = " + QString::number(titular), "Nr nimic a devenit \"123\"",
         {"NrBI"}, true},
    };
    for (const auto& caz : cazuri) {
        SCOPED_TRACE(caz.altPC.toStdString());
        // The clerk opens the application; another PC writes meanwhile.
        SetLucruCerere deschis = incarca(1);
        deschis.CampuriIncarcate = CampuriCerereAfisate(BD(), BD().one("SELECT * FROM Cereri WHERE CerereID = 1"),
                                                        BD().one("SELECT * FROM Familii WHERE FamilieID = 1"), deschis);
        BD().exec(caz.altPC);
        BD().exec("UPDATE Cereri SET Versiune = COALESCE(Versiune, 0) + 1 WHERE CerereID = 1");
        sui->clear();
        c.randuriLvw = int(deschis.MembriCerere.size());
        EXPECT_EQ(SalveazaCerere(BD(), c, deschis).rezultat, RezultatSalvare::Oprit);
        const QString spus = sui->messages().value(sui->messages().size() - 1);
        EXPECT_EQ(spus, MesajCerereModificata() + QStringLiteral("\n\n")
                            + (caz.persoanei ? persoana : QStringLiteral("Schimbat pe alt calculator: ")) + caz.schimbare
                            + u'.');
        const QString campuri = spus.mid(spus.indexOf(QStringLiteral("\n\n")));
        for (const QString& k : caz.coloane)
            EXPECT_FALSE(campuri.contains(k)) << k.toStdString();
    }
    // A column no window shows is named by none: the refusal says only that
    // the application changed.
    for (const char* altPC : {"UPDATE Familii SET CodDosar = 'X7'", "UPDATE Familii SET Etaj = '2'",
                              "UPDATE Cereri SET LunaGospod = 3", "UPDATE Cereri SET NrLucratori = 4",
                              "UPDATE Cereri SET Lege416 = 1", "UPDATE CereriMembrii SET Scutit = 1"}) {
        SCOPED_TRACE(altPC);
        SetLucruCerere deschis = incarca(1);
        deschis.CampuriIncarcate = CampuriCerereAfisate(BD(), BD().one("SELECT * FROM Cereri WHERE CerereID = 1"),
                                                        BD().one("SELECT * FROM Familii WHERE FamilieID = 1"), deschis);
        BD().exec(altPC);
        BD().exec("UPDATE Cereri SET Versiune = COALESCE(Versiune, 0) + 1 WHERE CerereID = 1");
        sui->clear();
        c.randuriLvw = int(deschis.MembriCerere.size());
        EXPECT_EQ(SalveazaCerere(BD(), c, deschis).rezultat, RezultatSalvare::Oprit);
        EXPECT_EQ(sui->messages().value(sui->messages().size() - 1), MesajCerereModificata());
    }
}

// Clerks A and B open application 1; A changes the phone and saves, B adds
// a child and presses OK: B is refused with the field A changed, its value
// as B loaded it and as it is now.
TEST_F(Salvare_, TheRefusalNamesTheFieldAnotherPcChangedWithBothValues)
{
    c.text(Camp::Telefon) = QStringLiteral("0239111111");
    ASSERT_EQ(SalveazaCerere(BD(), c, set).rezultat, RezultatSalvare::Salvat);
    bd.reset();

    QProcess a, b;
    porneste(a, QStringLiteral("PC-A"), 100);
    porneste(b, QStringLiteral("PC-B"), 200);
    ASSERT_EQ(linie(a), QStringLiteral("gata"));
    ASSERT_EQ(linie(b), QStringLiteral("gata"));
    EXPECT_EQ(comanda(a, "deschide 1"), QStringLiteral("deschis"));
    EXPECT_EQ(comanda(b, "deschide 1"), QStringLiteral("deschis"));
    a.write("telefon 0741111111\n");
    EXPECT_EQ(comanda(a, "salveaza"), QStringLiteral("salvat"));
    b.write("copil\n");
    EXPECT_EQ(comanda(b, "salveaza"), QStringLiteral("modificata"));
    const QString mesaj = comanda(b, "mesaj");
    EXPECT_TRUE(mesaj.startsWith(QString(MesajCerereModificata()).replace(u'\n', u'|'))) << mesaj.toStdString();
    EXPECT_TRUE(mesaj.contains(QStringLiteral("Schimbat pe alt calculator: Telefon \"0239111111\" a devenit "
                                              "\"0741111111\".")))
        << mesaj.toStdString();
    inchide(a, b);
}

// OK on an application that another PC deletes after the OK found it there
// and before the save could write (here while "Salvati?" is open; on a
// single PC while the save waits for the other's write to end): the first
// OK says the application was deleted by another user and closes the
// editor, and nothing of it is written back, whether its family went with
// it or stays with another application.
TEST_F(Salvare_, ASaveMeetingADeletionSaysSoTheFirstTime)
{
    const QString stearsa = QStringLiteral("Aceasta cerere a fost stearsa de alt utilizator. Modificarile dvs. nu pot "
                                           "avea loc. Aceasta fereastra se va inchide!");
    ASSERT_EQ(SalveazaCerere(BD(), c, set).rezultat, RezultatSalvare::Salvat);
    setariInMemorie().ReteaSetat = 1;
    for (const bool familiaRamane : {false, true}) {
        SCOPED_TRACE(familiaRamane ? "the family stays" : "the family goes");
        c = {};
        set = {};
        cerereValida(c, set);
        qint64 id = 1;
        if (familiaRamane) {
            // A new application, and another of its family.
            sui->answer(Answer::Yes);
            const Salvare noua = SalveazaCerere(BD(), c, set);
            ASSERT_EQ(noua.rezultat, RezultatSalvare::Salvat);
            id = noua.CerereID;
            BD().exec(QStringLiteral("INSERT INTO Cereri (CerereID, FamilieID, NrCerere, A1Solicita) VALUES (50, ?, 31, '000')"),
                      {id});
        }
        c.ModCerere = ModEditare::Modificare;
        c.CerereID = c.FamilieID = id;
        set = incarca(id);
        c.randuriLvw = int(set.MembriCerere.size());
        c.text(Camp::Telefon) = QStringLiteral("0740123456");

        auto* ecran = new test::UiAltPCLaIntrebare;
        std::unique_ptr<Ui> vechi = setUi(std::unique_ptr<Ui>(ecran));
        const auto inapoi = qScopeGuard([&] { setUi(std::move(vechi)); });
        ecran->answer(Answer::Yes);
        ecran->inceput = QStringLiteral("Salvati?");
        ecran->actiune = [&] {
            Database altPC;
            altPC.open(BD().file());
            StergeCerere(altPC, id);
        };
        const Salvare s = SalveazaCerere(BD(), c, set);
        EXPECT_EQ(s.rezultat, RezultatSalvare::Inchide);
        EXPECT_EQ(ecran->messages(), (QStringList{QStringLiteral("Salvati?"), stearsa}));
        EXPECT_FALSE(BD().inTransaction());
        EXPECT_EQ(numar("SELECT COUNT(*) FROM Cereri WHERE CerereID = ?", {id}), 0);
        EXPECT_EQ(numar("SELECT COUNT(*) FROM CereriMembrii WHERE CerereID = ?", {id}), 0);
        EXPECT_EQ(numar("SELECT COUNT(*) FROM Familii WHERE FamilieID = ?", {id}), familiaRamane ? 1 : 0);
        EXPECT_EQ(numar("SELECT COUNT(*) FROM Familii WHERE Telefon = '0740123456'"), 0);
        EXPECT_FALSE(QFile::exists(QDir(setari().CaleBD).filePath(QStringLiteral("snet.txt"))));
    }
}

// ---------------------------------------------------------------------------
// A person's identity, shared by the applications that list her

// Pop Ana (holder of application 20) is typed into a new application 22 as
// a grandparent; the member editor filled her identity from the register.
// Saving her with a changed identity asks first, naming the fields and
// application 20: No writes nothing and goes back to her; Yes renames her
// everywhere and raises application 20's version. A field another PC
// changed after she was taken over is named as such; one the clerk did not
// change keeps the other PC's value, and no question is asked for it.
TEST_F(Salvare_, ChangingTheIdentityOfAPersonOtherApplicationsListAsksFirst)
{
    const QString ana = QStringLiteral("2850315091234");
    ASSERT_EQ(SalveazaCerere(BD(), c, set).rezultat, RezultatSalvare::Salvat);
    const qint64 versiune = numar("SELECT Versiune FROM Cereri WHERE NrCerere = 20");
    // Her identity taken over as the register holds it now; then the
    // clerk's surname, if any.
    const auto nouaCuAna = [&](const char* nume) {
        c = {};
        set = {};
        cerereValida(c, set);
        c.text(Camp::NrDosar) = QStringLiteral("12");
        c.text(Camp::NrCerere) = QStringLiteral("22");
        set.MembriCerere = {membru("Rus", "2900101091234", 1), membru("Pop", "2850315091234", 5)};
        MembruCerere& m = set.MembriCerere[1];
        const Row r = BD().one(QStringLiteral("SELECT MembruID, Nume, Prenume FROM Membrii WHERE CNP = ?"), {ana});
        m.Nume = r.text("Nume");
        m.Prenume = r.text("Prenume");
        m.IdentitateIncarcata = IdentitateMembru(m, r.integer("MembruID"));
        m.InAltaCerere = true; // the member editor told her clerk
        if (nume)
            m.Nume = QString::fromLatin1(nume);
    };
    const auto numele = [&] {
        return BD().scalar(QStringLiteral("SELECT Nume || ' ' || Prenume FROM Membrii WHERE CNP = ?"), {ana}).toString();
    };

    nouaCuAna("Rusu");
    sui->clear();
    sui->answer(Answer::No);
    Salvare s = SalveazaCerere(BD(), c, set);
    EXPECT_EQ(s.rezultat, RezultatSalvare::Oprit);
    EXPECT_EQ(s.tinta.control, Tinta::Control::Lvw);
    EXPECT_EQ(s.tinta.index, 1);
    EXPECT_EQ(sui->messages(),
              QStringList{"Datele persoanei Pop Ana (CNP 2850315091234) se schimba:\n- Nume: \"Pop\" devine \"Rusu\"\n\n"
                          "Schimbarea se face si in cererea nr. 20, unde persoana este membru.\n\nSalvati cererea? "
                          "(Nu: va intoarceti la cerere, nesalvata.)"});
    EXPECT_EQ(numar("SELECT COUNT(*) FROM Cereri WHERE NrCerere = 22"), 0);
    EXPECT_EQ(numele(), "Pop Ana");
    EXPECT_FALSE(BD().inTransaction());

    sui->clear();
    sui->answer(Answer::Yes);
    s = SalveazaCerere(BD(), c, set);
    EXPECT_EQ(s.rezultat, RezultatSalvare::Salvat);
    EXPECT_EQ(sui->messages().size(), 1);
    EXPECT_EQ(numele(), "Rusu Ana");
    EXPECT_EQ(numar("SELECT COUNT(*) FROM Membrii WHERE CNP = ?", {ana}), 1);
    EXPECT_NE(numar("SELECT Versiune FROM Cereri WHERE NrCerere = 20"), versiune);

    // Taken over unchanged while another PC corrects her first name: no
    // question, and the correction stays.
    StergeCerere(BD(), numar("SELECT CerereID FROM Cereri WHERE NrCerere = 22"));
    nouaCuAna(nullptr);
    {
        Database altPC;
        altPC.open(BD().file());
        altPC.exec(QStringLiteral("UPDATE Membrii SET Prenume = 'Anca' WHERE CNP = ?"), {ana});
    }
    sui->clear();
    s = SalveazaCerere(BD(), c, set);
    EXPECT_EQ(s.rezultat, RezultatSalvare::Salvat);
    EXPECT_TRUE(sui->messages().isEmpty()) << sui->messages().join(" | ").toStdString();
    EXPECT_EQ(numele(), "Rusu Anca");

    // The clerk changes the surname another PC changed after she took her
    // over: the question says so; Yes writes the clerk's.
    StergeCerere(BD(), numar("SELECT CerereID FROM Cereri WHERE NrCerere = 22"));
    nouaCuAna("Rusescu");
    {
        Database altPC;
        altPC.open(BD().file());
        altPC.exec(QStringLiteral("UPDATE Membrii SET Nume = 'Russu' WHERE CNP = ?"), {ana});
    }
    sui->clear();
    sui->answer(Answer::Yes);
    s = SalveazaCerere(BD(), c, set);
    EXPECT_EQ(s.rezultat, RezultatSalvare::Salvat);
    ASSERT_EQ(sui->messages().size(), 1);
    EXPECT_TRUE(sui->messages()[0].contains(
        "- Nume: \"Russu\" (scris pe alt calculator dupa ce ati preluat persoana) devine \"Rusescu\""))
        << sui->messages()[0].toStdString();
    EXPECT_EQ(numele(), "Rusescu Anca");
}

// Three PCs: A opens application 20, B application 21, both listing Pop
// Ana; C starts application 30 and types her CNP. A corrects her surname
// and saves (asked, Yes). B's OK is refused, naming what changed; C's OK
// keeps A's correction (C changed nothing of her). Then C, starting
// application 31, changes her surname while A changes her first name: each
// keeps the other's change.
TEST_F(Salvare_, ACorrectionOfAPersonOnOnePcIsNeverUndoneByAnother)
{
    const QString ana = QStringLiteral("2850315091234");
    ASSERT_EQ(SalveazaCerere(BD(), c, set).rezultat, RezultatSalvare::Salvat);
    c.text(Camp::NrDosar) = QStringLiteral("11");
    c.text(Camp::NrCerere) = QStringLiteral("21");
    set.MembriCerere = {membru("Pop", "2850315091234", 1)};
    set.MembriCerere[0].InAltaCerere = true;
    c.randuriLvw = 1;
    ASSERT_EQ(SalveazaCerere(BD(), c, set).rezultat, RezultatSalvare::Salvat);
    const qint64 doi = numar("SELECT CerereID FROM Cereri WHERE NrCerere = 21");
    bd.reset(); // the helpers open the file themselves

    QProcess a, b, pc3;
    porneste(a, QStringLiteral("PC-A"), 100);
    porneste(b, QStringLiteral("PC-B"), 200);
    porneste(pc3, QStringLiteral("PC-C"), 300);
    for (QProcess* p : {&a, &b, &pc3})
        ASSERT_EQ(linie(*p), QStringLiteral("gata"));
    EXPECT_EQ(comanda(a, "deschide 1"), QStringLiteral("deschis"));
    EXPECT_EQ(comanda(b, QStringLiteral("deschide %1").arg(doi).toUtf8().constData()), QStringLiteral("deschis"));
    EXPECT_EQ(comanda(pc3, "noua 30 2850315091234"), QStringLiteral("preluat"));

    a.write("nume 2850315091234 Popescu\n");
    EXPECT_EQ(comanda(a, "salveaza"), QStringLiteral("salvat"));
    EXPECT_EQ(comanda(a, "intrebari"),
              QStringLiteral("1 Datele persoanei Pop Ana (CNP 2850315091234) se schimba:|- Nume: \"Pop\" devine "
                             "\"Popescu\"||Schimbarea se face si in cererea nr. 21, unde persoana este membru.||"
                             "Salvati cererea? (Nu: va intoarceti la cerere, nesalvata.)"));
    b.write("telefon 0740123456\n");
    EXPECT_EQ(comanda(b, "salveaza"), QStringLiteral("modificata"));
    EXPECT_EQ(comanda(pc3, "salveaza"), QStringLiteral("salvat"));
    EXPECT_EQ(comanda(pc3, "intrebari"), QStringLiteral("0"));

    EXPECT_EQ(comanda(pc3, "noua 31 2850315091234"), QStringLiteral("preluat"));
    EXPECT_EQ(comanda(a, "deschide 1"), QStringLiteral("deschis"));
    a.write("prenume 2850315091234 Maria\n");
    EXPECT_EQ(comanda(a, "salveaza"), QStringLiteral("salvat"));
    pc3.write("nume 2850315091234 Popa\n");
    EXPECT_EQ(comanda(pc3, "salveaza"), QStringLiteral("salvat"));
    EXPECT_TRUE(comanda(pc3, "intrebari").startsWith(QStringLiteral("1 Datele persoanei Popescu Maria (CNP "
                                                                    "2850315091234) se schimba:|- Nume: \"Popescu\" "
                                                                    "devine \"Popa\"||Schimbarea se face si in "
                                                                    "cererile nr. 20, 21, 30, unde")));
    for (QProcess* p : {&a, &b, &pc3})
        p->closeWriteChannel();
    for (QProcess* p : {&a, &b, &pc3}) {
        EXPECT_TRUE(p->waitForFinished(60000));
        EXPECT_EQ(p->exitCode(), 0);
    }

    bd = std::make_unique<ScopedBD>(CaleFisierBD());
    EXPECT_EQ(numar("SELECT COUNT(*) FROM Membrii WHERE CNP = ?", {ana}), 1);
    EXPECT_EQ(BD().scalar(QStringLiteral("SELECT Nume || ' ' || Prenume FROM Membrii WHERE CNP = ?"), {ana}).toString(),
              QStringLiteral("Popa Maria"));
    EXPECT_EQ(numar("SELECT COUNT(*) FROM CereriMembrii CM JOIN Membrii M ON M.MembruID = CM.MembruID WHERE M.CNP = ?",
                    {ana}),
              4);
    EXPECT_EQ(BD().scalar(QStringLiteral("SELECT Telefon FROM Familii WHERE NrDosar = 11")).toString(), QString());
}

// ---------------------------------------------------------------------------
// The delete

TEST_F(Salvare_, DeleteRemovesTheApplicationEverywhereAndKeepsWhatOthersUse)
{
    // Family 1 holds applications 1 and 2; person 11 belongs to both.
    BD().exec(QStringLiteral("INSERT INTO Familii (FamilieID, NrDosar) VALUES (1, 1), (3, 3)"));
    BD().exec(QStringLiteral("INSERT INTO Cereri (CerereID, FamilieID, NrCerere, A1Solicita) VALUES "
                             "(1, 1, 1, '000'), (2, 1, 2, '000'), (3, 3, 3, '000')"));
    BD().exec(QStringLiteral("INSERT INTO Membrii (MembruID, Nume) VALUES (11, 'Comun'), (12, 'Doar1'), (13, 'Iesit2'), "
                             "(14, 'Adev2'), (31, 'Doar3')"));
    BD().exec(QStringLiteral("INSERT INTO CereriMembrii (CerereID, MembruID, RudenieID) VALUES (1, 11, 1), (1, 12, 3), "
                             "(1, 13, 2), (1, 14, 3), (2, 11, 1), (3, 31, 1)"));
    BD().exec(QStringLiteral("INSERT INTO CMIesiti (CerereID, MembruID, RudenieID) VALUES (2, 13, 2), (1, 12, 3)"));
    BD().exec(QStringLiteral("INSERT INTO Adeverinte (AdevID, CerereID, MembruID, DataExpAdev) VALUES "
                             "(1, 1, 12, '2015-01-01'), (2, 2, 14, '2015-01-01')"));
    for (const char* sql : {"INSERT INTO Venituri (CerereID, CodVenit, Valoare) VALUES (1, 1, 5)",
                            "INSERT INTO Locuinte (CerereID, Cod) VALUES (1, 1)",
                            "INSERT INTO BifeText (CerereID, NrBifa, Valoare) VALUES (1, 9, 1)",
                            "INSERT INTO Anchete (AnchetaID, CerereID) VALUES (1, 1)",
                            "INSERT INTO Dispozitii (DispozitieID, CerereID) VALUES (1, 1)",
                            "INSERT INTO IstoricCereri (CerereID, Tranzactie) VALUES (1, 1)"})
        BD().exec(QString::fromLatin1(sql));

    StergeCerere(BD(), 1);
    for (const char* t : {"Cereri", "CereriMembrii", "Venituri", "Locuinte", "BifeText", "Anchete", "Dispozitii",
                          "IstoricCereri", "CMIesiti", "Adeverinte"})
        EXPECT_EQ(numar(qPrintable(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE CerereID = 1").arg(QString::fromLatin1(t)))), 0) << t;
    // 12 belonged to application 1 alone; 11 is a member, 13 a leaver and 14 a
    // certificate holder of application 2.
    EXPECT_EQ(numar("SELECT COUNT(*) FROM Membrii WHERE MembruID IN (11, 13, 14)"), 3);
    EXPECT_EQ(numar("SELECT COUNT(*) FROM Membrii WHERE MembruID = 12"), 0);
    EXPECT_EQ(numar("SELECT COUNT(*) FROM CMIesiti WHERE CerereID = 2"), 1);
    EXPECT_EQ(numar("SELECT COUNT(*) FROM Adeverinte WHERE CerereID = 2"), 1);
    EXPECT_EQ(numar("SELECT COUNT(*) FROM Familii WHERE FamilieID = 1"), 1);

    // The family's last application takes the family with it.
    StergeCerere(BD(), 3);
    EXPECT_EQ(numar("SELECT COUNT(*) FROM Familii WHERE FamilieID = 3"), 0);
    EXPECT_EQ(numar("SELECT COUNT(*) FROM Membrii WHERE MembruID = 31"), 0);

    // Gone already (another PC): RowGone, nothing changed.
    const QString inainte = continut();
    try {
        StergeCerere(BD(), 3);
        ADD_FAILURE();
    } catch (const DbError& e) {
        EXPECT_EQ(e.kind(), DbError::Kind::RowGone);
    }
    EXPECT_EQ(continut(), inainte);
}

} // namespace
