// The windows that write a row another window or PC may hold at the same
// time: each save compares the row with what its window loaded and writes
// nothing when it changed meanwhile, telling the clerk a message that names
// what changed; a save over an unchanged row goes through. What the
// dossier window and the person editor write also raises the version of the
// applications that hold the family or the person.

#include "household/membru.h"
#include "household/versiunecerere.h"
#include "reference/barem.h"
#include "reference/dosare.h"
#include "reference/listenume.h"
#include "reference/luniplata.h"
#include "reference/parametri.h"
#include "reference/primarie.h"
#include "support/registru.h"

#include <functional>
#include <gtest/gtest.h>

using namespace kestrova;

namespace {

class RandModificatTest : public test::Registru {
protected:
    static qint64 numar(const QString& sql) { return BD().scalar(sql).toLongLong(); }
    static QString text(const QString& sql) { return BD().scalar(sql).toString(); }

    // The message a save ends with: "" when it wrote.
    static QString mesaj(const std::function<void()>& salveaza)
    {
        try {
            salveaza();
        } catch (const RandModificat& e) {
            return e.mesaj();
        }
        return {};
    }
    static QString mesaj(const listenume::Salvare& s) { return s.refuz.value_or(QString()); }
};

// Each window: what it loads, the change another PC makes meanwhile, the
// clerk's save with what was loaded, and the row as the database holds it.
struct Fereastra {
    const char* nume;
    RandTinut ce;
    // Loads the row as the window does; returns the window's save.
    std::function<std::function<QString()>()> deschide;
    std::function<void()> altPC;
    std::function<QString()> rand;
    // How the refusal names the other PC's change: the field, its value as
    // loaded and as it is now.
    QString schimbare;
};

TEST_F(RandModificatTest, ASaveOverARowChangedSinceItWasLoadedIsRefusedAndWritesNothing)
{
    familie(1, "Vadeni", "Lalelelor", "3", "", "22");
    BD().exec("UPDATE Familii SET NrDosar = 46, Judet = 'Braila' WHERE FamilieID = 1");
    persoana(1, "Popescu", "Ion", "1800101123456");
    BD().exec("INSERT INTO Motive (MotivID, Denumire) VALUES (1, 'Venit depasit')");
    BD().exec("INSERT INTO Strazi (StradaID, Denumire, OfPostal, CodPostal) VALUES (1, 'Garii', '1', '810001')");
    const qint64 luna = *luniplata::AdaugaLuna(BD(), 2030, 5).cheie;
    primarie("Primaria Vadeni");
    const QDate inceput(2014, 11, 1);
    const Row r = BD().one("SELECT Tip, Suma, NrPers FROM Barem WHERE DataInceput = '2014-11-01' ORDER BY rowid");
    const barem::Celula celula{int(r.integer("Tip")), r.currency("Suma"), int(r.integer("NrPers"))};

    const Fereastra ferestre[] = {
        {"dossier", RandTinut::Dosar,
         [] {
             const std::optional<dosare::Dosar> incarcat = dosare::Citeste(BD(), 1);
             return std::function<QString()>([incarcat] {
                 dosare::Dosar d = *incarcat;
                 d.texte[dosare::Ap] = QStringLiteral("77");
                 return mesaj([&] { dosare::Salveaza(BD(), d, false, incarcat); });
             });
         },
         [] { BD().exec("UPDATE Familii SET NrDosar = 999 WHERE FamilieID = 1"); },
         [] { return text("SELECT NrDosar || '/' || Ap FROM Familii WHERE FamilieID = 1"); },
         "Schimbat pe alt calculator: Nr dosar \"46\" a devenit \"999\"."},
        {"person", RandTinut::Persoana,
         [] {
             const DatePersoana incarcat = CitestePersoana(BD(), 1);
             return std::function<QString()>([incarcat] {
                 DatePersoana p = incarcat;
                 p.Campuri[1] = QStringLiteral("Vasile");
                 return mesaj([&] { SalveazaPersoana(BD(), p, 1, 0, incarcat); });
             });
         },
         [] { BD().exec("UPDATE Membrii SET NrBI = '654321' WHERE MembruID = 1"); },
         [] { return text("SELECT Prenume || '/' || NrBI FROM Membrii WHERE MembruID = 1"); },
         "Datele persoanei Popescu Ion (CNP 1800101123456) au fost schimbate pe alt calculator: Nr "
         "nimic a devenit \"654321\"."},
        {"reason", RandTinut::Motiv,
         [] {
             const std::optional<listenume::Motiv> incarcat = listenume::CitesteMotiv(BD(), 1);
             return std::function<QString()>(
                 [incarcat] { return mesaj(listenume::SalveazaMotiv(BD(), {1, "Venit peste prag"}, incarcat)); });
         },
         [] { BD().exec("UPDATE Motive SET Denumire = 'Alt motiv' WHERE MotivID = 1"); },
         [] { return text("SELECT Denumire FROM Motive WHERE MotivID = 1"); },
         "Schimbat pe alt calculator: Denumire motiv \"Venit depasit\" a devenit \"Alt motiv\"."},
        {"street", RandTinut::Strada,
         [] {
             const std::optional<listenume::Strada> incarcat = listenume::CitesteStrada(BD(), 1);
             return std::function<QString()>([incarcat] {
                 return mesaj(listenume::SalveazaStrada(BD(), {1, "Garii", "2", "810002"}, incarcat));
             });
         },
         [] { BD().exec("UPDATE Strazi SET CodPostal = '810099' WHERE StradaID = 1"); },
         [] { return text("SELECT OfPostal || '/' || CodPostal FROM Strazi WHERE StradaID = 1"); },
         "Schimbat pe alt calculator: Cod Postal \"810001\" a devenit \"810099\"."},
        {"payment month", RandTinut::LunaPlata,
         [luna] {
             const std::optional<luniplata::RandLuna> incarcat = luniplata::Rand(BD(), luna);
             return std::function<QString()>([luna, incarcat] {
                 return luniplata::ModificaLuna(BD(), luna, 2030, 7, 2014, 11, incarcat).value_or(QString());
             });
         },
         [luna] { BD().exec("UPDATE StatePlata SET Luna = 6 WHERE StatPlataID = ?", {luna}); },
         [luna] { return text(QStringLiteral("SELECT An || '/' || Luna FROM StatePlata WHERE StatPlataID = %1").arg(luna)); },
         "Schimbat pe alt calculator: Luna \"Mai\" a devenit \"Iunie\"."},
        {"town hall", RandTinut::Primarie,
         [] {
             const QVariantList incarcat = primarie::Valori(primarie::PrimulRand(BD()));
             return std::function<QString()>([incarcat] {
                 return mesaj([&] {
                     primarie::Salveaza(BD(), {{"Primar", Param("Ion Ionescu")}}, "Braila", "Vadeni", incarcat);
                 });
             });
         },
         [] { BD().exec("UPDATE DatePrimarie SET Secretar = 'Ana Pop'"); },
         [] { return text("SELECT COALESCE(Primar, '') || '/' || COALESCE(Secretar, '') FROM DatePrimarie"); },
         "Schimbat pe alt calculator: Secretar nimic a devenit \"Ana Pop\"."},
        {"scale", RandTinut::Coeficienti,
         [inceput, celula] {
             const std::vector<std::optional<Currency>> incarcati = {barem::Coeficient(BD(), inceput, celula)};
             return std::function<QString()>([inceput, celula, incarcati] {
                 return mesaj([&] {
                     barem::ScrieCoeficienti(BD(), inceput, {{celula, Currency::fromRaw(5000)}},
                                             incarcati);
                 });
             });
         },
         [inceput, celula] {
             barem::ScrieCoeficienti(BD(), inceput, {{celula, Currency::fromRaw(3000)}});
         },
         [inceput, celula] { return barem::Coeficient(BD(), inceput, celula)->toPlainString(); },
         QStringLiteral("Schimbat pe alt calculator: Coeficientul (tip %1, clasa %2, %3 copii) \"%4\" a devenit \"0,3\".")
             .arg(celula.tip)
             .arg(celula.suma.toPlainString().replace(u'.', u','))
             .arg(celula.nrPers)
             .arg(barem::Coeficient(BD(), inceput, celula)->toPlainString().replace(u'.', u','))},
        {"income thresholds", RandTinut::Praguri,
         [] {
             const ParametruCitit incarcat = CitesteParametru(BD(), "PRAGURI_VENIT");
             return std::function<QString()>([incarcat] {
                 return mesaj([&] {
                     Tranzactie t(BD());
                     ScrieParametruNeschimbat(BD(), "PRAGURI_VENIT", "210.2|560", incarcat, RandTinut::Praguri);
                     t.commit();
                 });
             });
         },
         [] { BD().exec("UPDATE DateGen SET Continut = '211|557.03' WHERE Denumire = 'PRAGURI_VENIT'"); },
         [] { return text("SELECT Continut FROM DateGen WHERE Denumire = 'PRAGURI_VENIT'"); },
         "Schimbat pe alt calculator: Prag 1 \"210,2\" a devenit \"211\"."},
    };
    for (const Fereastra& f : ferestre) {
        SCOPED_TRACE(f.nume);
        // Another PC changes the row while the window shows it: refused.
        std::function<QString()> salveaza = f.deschide();
        f.altPC();
        const QString schimbat = f.rand();
        // Every refusal names the field the other PC changed, with its value
        // as loaded and as it is now.
        EXPECT_EQ(salveaza(), MesajModificat(f.ce) + QStringLiteral("\n\n") + f.schimbare);
        EXPECT_EQ(f.rand(), schimbat);
        EXPECT_FALSE(BD().inTransaction());
        // Loaded again, the clerk's change is written.
        salveaza = f.deschide();
        EXPECT_EQ(salveaza(), QString());
        EXPECT_NE(f.rand(), schimbat);
    }
}

// A save of what each window loaded, with nothing changed, writes no row
// and raises no application's version: another PC's window that holds a
// change of the same row (or of the application) then saves it.
TEST_F(RandModificatTest, AnUnchangedSaveWritesNothingAndRaisesNoVersion)
{
    dosar(1, "Popescu", "Ion", "1800101123456");
    BD().exec("UPDATE Familii SET NrDosar = 46, Judet = 'Braila', Strada = 'Garii', Ap = '22' WHERE FamilieID = 1");
    BD().exec("UPDATE Membrii SET SerieBI = 'XR', NrBI = '123456' WHERE MembruID = 1");
    BD().exec("INSERT INTO CereriMembrii (CerereID, MembruID, RudenieID) VALUES (1, 1, 1)");
    BD().exec("UPDATE Cereri SET Versiune = 8 WHERE CerereID = 1");
    BD().exec("INSERT INTO Motive (MotivID, Denumire) VALUES (1, 'Venit depasit')");
    BD().exec("INSERT INTO Strazi (StradaID, Denumire, OfPostal, CodPostal) VALUES (1, 'Garii', '1', '810001')");
    const qint64 luna = *luniplata::AdaugaLuna(BD(), 2030, 5).cheie;
    primarie("Primaria Vadeni");
    primarie::Salveaza(BD(), {{"Primar", Param("Ion Ionescu")}, {"CodFiscal", Param("4242")}}, "Braila", "Vadeni");
    const QDate inceput(2014, 11, 1);
    const Row r = BD().one("SELECT Tip, Suma, NrPers FROM Barem WHERE DataInceput = '2014-11-01' ORDER BY rowid");
    const barem::Celula celula{int(r.integer("Tip")), r.currency("Suma"), int(r.integer("NrPers"))};

    const struct {
        const char* nume;
        std::function<void()> salveaza; // loads the row as its window does and saves it unchanged
    } ferestre[] = {
        {"dossier",
         [] {
             const std::optional<dosare::Dosar> d = dosare::Citeste(BD(), 1);
             dosare::Salveaza(BD(), *d, false, d);
         }},
        {"person",
         [] {
             const DatePersoana p = CitestePersoana(BD(), 1);
             SalveazaPersoana(BD(), p, 1, 1, p);
         }},
        {"reason",
         [] {
             const std::optional<listenume::Motiv> m = listenume::CitesteMotiv(BD(), 1);
             EXPECT_FALSE(listenume::SalveazaMotiv(BD(), *m, m).refuz);
         }},
        {"street",
         [] {
             const std::optional<listenume::Strada> s = listenume::CitesteStrada(BD(), 1);
             EXPECT_FALSE(listenume::SalveazaStrada(BD(), *s, s).refuz);
         }},
        {"payment month",
         [luna] {
             const std::optional<luniplata::RandLuna> l = luniplata::Rand(BD(), luna);
             EXPECT_FALSE(luniplata::ModificaLuna(BD(), luna, 2030, 5, 2014, 11, l));
         }},
        {"town hall",
         [] {
             const QVariantList v = primarie::Valori(primarie::PrimulRand(BD()));
             // As the window hands its fields over: the number as a number, the texts as shown.
             primarie::Salveaza(BD(), {{"Denumire", Param("Primaria Vadeni")}, {"Primar", Param("Ion Ionescu")},
                                       {"CodFiscal", Param(qint64(4242))}, {"Secretar", Param(QString())}},
                                "Braila", "Vadeni", v);
         }},
        {"scale",
         [inceput, celula] {
             const std::optional<Currency> c = barem::Coeficient(BD(), inceput, celula);
             barem::ScrieCoeficienti(BD(), inceput, {{celula, *c}}, std::vector<std::optional<Currency>>{c});
         }},
        {"income thresholds",
         [] {
             const ParametruCitit p = CitesteParametru(BD(), "PRAGURI_VENIT");
             Tranzactie t(BD());
             ScrieParametruNeschimbat(BD(), "PRAGURI_VENIT", *p.continut, p, RandTinut::Praguri);
             t.commit();
         }},
        {"ISR",
         [] {
             const ParametruCitit p = CitesteParametru(BD(), "ISR");
             Tranzactie t(BD());
             ScrieParametruNeschimbat(BD(), "ISR", *p.continut, p, RandTinut::Isr);
             t.commit();
         }},
    };
    for (const auto& f : ferestre) {
        SCOPED_TRACE(f.nume);
        const qint64 scrise = numar("SELECT total_changes()");
        ASSERT_NO_THROW(f.salveaza());
        EXPECT_EQ(numar("SELECT total_changes()"), scrise) << "no row written";
        EXPECT_EQ(numar("SELECT Versiune FROM Cereri WHERE CerereID = 1"), 8);
        EXPECT_FALSE(BD().inTransaction());
    }
}

// Each refusal names its own record: no two records share a message, and
// only the application's speaks of the application.
TEST_F(RandModificatTest, EachRefusalNamesItsOwnRecord)
{
    const struct {
        RandTinut ce;
        const char* inceput;
    } cazuri[] = {
        {RandTinut::Cerere, "Cererea a fost modificata pe alt calculator"},
        {RandTinut::Persoana, "Persoana a fost modificata pe alt calculator"},
        {RandTinut::Dosar, "Dosarul a fost modificat pe alt calculator"},
        {RandTinut::Motiv, "Motivul a fost modificat pe alt calculator"},
        {RandTinut::Strada, "Aceasta strada / sat a fost modificata pe alt calculator"},
        {RandTinut::LunaPlata, "Luna de plata a fost modificata pe alt calculator"},
        {RandTinut::Primarie, "Datele primariei au fost modificate pe alt calculator"},
        {RandTinut::Coeficienti, "Coeficientii baremului au fost modificati pe alt calculator"},
        {RandTinut::Praguri, "Pragurile de venit au fost modificate pe alt calculator"},
        {RandTinut::Isr, "Valoarea ISR a fost modificata pe alt calculator"},
    };
    QStringList toate;
    for (const auto& c : cazuri) {
        const QString m = MesajModificat(c.ce);
        EXPECT_TRUE(m.startsWith(QString::fromLatin1(c.inceput))) << m.toStdString();
        EXPECT_FALSE(toate.contains(m)) << m.toStdString();
        toate << m;
    }
    EXPECT_EQ(MesajCerereModificata(), toate[0]);
}

TEST_F(RandModificatTest, TheDossierAndThePersonRaiseTheirApplicationsVersions)
{
    dosar(1, "Popescu", "Ion", "1800101123456");
    dosar(2, "Ionescu", "Ana", "2800101123456");
    persoana(3, "Popescu", "Maria", "2900101123456");
    BD().exec("INSERT INTO CereriMembrii (CerereID, MembruID, RudenieID) VALUES (1, 1, 1), (1, 3, 2), (2, 2, 1)");
    const auto versiuni = [] {
        return text("SELECT group_concat(COALESCE(Versiune, 0), ',') FROM (SELECT Versiune FROM Cereri ORDER BY CerereID)");
    };
    EXPECT_EQ(versiuni(), "0,0");

    dosare::Dosar d = *dosare::Citeste(BD(), 2);
    d.texte[dosare::NrDosar] = QStringLiteral("5");
    d.texte[dosare::Judet] = QStringLiteral("Braila");
    dosare::Salveaza(BD(), d, false, dosare::Citeste(BD(), 2));
    EXPECT_EQ(versiuni(), "0,1");

    // A partner, linked only through CereriMembrii.
    DatePersoana p = CitestePersoana(BD(), 3);
    p.Campuri[3] = QStringLiteral("XR");
    SalveazaPersoana(BD(), p, 3, 0, CitestePersoana(BD(), 3));
    EXPECT_EQ(versiuni(), "1,1");

    // A new person added to application 2.
    SalveazaPersoana(BD(), {{"Ionescu", "Dan", "", "", "", ""}}, std::nullopt, 2);
    EXPECT_EQ(versiuni(), "1,2");
}

} // namespace
