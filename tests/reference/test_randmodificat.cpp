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

// Saves report a refusal in three ways: by throwing RandModificat, in the refuz of a
// listenume::Salvare, or as an optional text from ModificaLuna. The two mesaj overloads, and
// value_or for the months, turn all three into one string, empty when the save went through, so a
// single loop can check every window.
class RandModificatTest : public test::Registru {
protected:
    // A NULL result becomes 0 here, so a count or version read through this helper can't tell NULL
    // from zero.
    static qint64 numar(const QString& sql) { return BD().scalar(sql).toLongLong(); }
    // A NULL result becomes an empty string. In SQL a NULL joined with || makes the whole
    // expression NULL, so queries that join columns which may be unset wrap them in COALESCE.
    static QString text(const QString& sql) { return BD().scalar(sql).toString(); }

    // The message a save ends with: "" when it wrote.
    static QString mesaj(const std::function<void()>& salveaza)
    {
        // Only RandModificat counts as a refusal. Any other exception, such as a database error,
        // passes through and fails the test instead of being taken for a message.
        try {
            salveaza();
        } catch (const RandModificat& e) {
            return e.mesaj();
        }
        return {};
    }
    // The listenume saves return their refusal instead of throwing it, so refuz is unwrapped here;
    // an absent one means the row was written.
    static QString mesaj(const listenume::Salvare& s) { return s.refuz.value_or(QString()); }
};

// Each window: what it loads, the change another PC makes meanwhile, the
// clerk's save with what was loaded, and the row as the database holds it.
struct Fereastra {
    const char* nume;
    // Picks the opening sentence, through MesajModificat; the field part that follows it comes
    // from schimbare.
    RandTinut ce;
    // Loads the row as the window does; returns the window's save.
    std::function<std::function<QString()>()> deschide;
    // Runs after deschide and before the save that deschide returned. It writes through the same
    // BD() connection, so the other PC is simulated by the order of the calls alone.
    std::function<void()> altPC;
    // Where the clerk and the other PC change different columns, the text joins both, as in
    // "46/22" for NrDosar and Ap. One comparison then shows that the refused save left neither
    // column altered.
    std::function<QString()> rand;
    // How the refusal names the other PC's change: the field, its value as
    // loaded and as it is now.
    QString schimbare;
};

// Each window goes through two rounds: load, foreign change, refused save; then load again and
// save with success. The second round proves that the refusal came from the stale copy and not
// from the clerk's values.
TEST_F(RandModificatTest, ASaveOverARowChangedSinceItWasLoadedIsRefusedAndWritesNothing)
{
    familie(1, "Vadeni", "Lalelelor", "3", "", "22");
    // These are the loaded values the dossier's refusal has to quote, so NrDosar must be 46 before
    // the row is opened.
    BD().exec("UPDATE Familii SET NrDosar = 46, Judet = 'Braila' WHERE FamilieID = 1");
    persoana(1, "Popescu", "Ion", "1800101123456");
    BD().exec("INSERT INTO Motive (MotivID, Denumire) VALUES (1, 'Venit depasit')");
    BD().exec("INSERT INTO Strazi (StradaID, Denumire, OfPostal, CodPostal) VALUES (1, 'Garii', '1', '810001')");
    // The key is dereferenced at once, so the month must really have been added; the seeded data
    // must not already hold May 2030 in a way that makes AdaugaLuna give no key.
    const qint64 luna = *luniplata::AdaugaLuna(BD(), 2030, 5).cheie;
    primarie("Primaria Vadeni");
    const QDate inceput(2014, 11, 1);
    // The cell is taken from the seeded scale instead of being written out here, so its type,
    // amount and number of persons are sure to match an existing row. Ordering by rowid makes the
    // choice repeatable.
    const Row r = BD().one("SELECT Tip, Suma, NrPers FROM Barem WHERE DataInceput = '2014-11-01' ORDER BY rowid");
    const barem::Celula celula{int(r.integer("Tip")), r.currency("Suma"), int(r.integer("NrPers"))};

    // The whole array is built before any altPC runs. The scale's expected text reads its
    // coefficient while building, so it quotes the value before the change; reading it later would
    // give 0,3 on both sides.
    const Fereastra ferestre[] = {
        {"dossier", RandTinut::Dosar,
         [] {
             // The loaded row is captured by value in the returned save. It therefore stays as it
             // was at load time when altPC changes the database, which is what makes the copy
             // stale.
             const std::optional<dosare::Dosar> incarcat = dosare::Citeste(BD(), 1);
             return std::function<QString()>([incarcat] {
                 // The edit goes into a second copy, so incarcat remains the untouched basis of
                 // the comparison. The clerk changes Ap while the other PC changes NrDosar: a save
                 // must be refused even when the two edits don't touch the same field.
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
                 // The 1 is the MembruID of the row loaded above. The argument after it is an
                 // application's key where one is given, as at the end of the last test; here it
                 // is 0. The last argument is the row as loaded, against which the save compares.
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
                 // The clerk changes both postal fields while the other PC changes CodPostal
                 // alone. The refusal must name only what differs between the loaded and the
                 // current row, not what the clerk typed.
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
                 // ModificaLuna gives no text when it wrote, which value_or turns into the empty
                 // string the loop expects. The clerk asks for month 7 and the other PC sets 6, so
                 // the final row tells whose write stands.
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
                     // The county and locality are passed apart from the column list. The last
                     // argument is the list of values read at load time; the clerk sets Primar and
                     // the other PC sets Secretar, so the refusal has to come from a column the
                     // clerk did not send.
                     primarie::Salveaza(BD(), {{"Primar", Param("Ion Ionescu")}}, "Braila", "Vadeni", incarcat);
                 });
             });
         },
         [] { BD().exec("UPDATE DatePrimarie SET Secretar = 'Ana Pop'"); },
         [] { return text("SELECT COALESCE(Primar, '') || '/' || COALESCE(Secretar, '') FROM DatePrimarie"); },
         "Schimbat pe alt calculator: Secretar nimic a devenit \"Ana Pop\"."},
        {"scale", RandTinut::Coeficienti,
         [inceput, celula] {
             // The loaded coefficients go in a list parallel to the cells being written, one entry
             // for each cell in the same order. Each is optional, so a cell without a coefficient
             // can be represented too.
             const std::vector<std::optional<Currency>> incarcati = {barem::Coeficient(BD(), inceput, celula)};
             return std::function<QString()>([inceput, celula, incarcati] {
                 return mesaj([&] {
                     // Raw currency counts ten-thousandths: 5000 is 0.5, and the 3000 the other PC
                     // writes is the 0,3 quoted in the expected message.
                     barem::ScrieCoeficienti(BD(), inceput, {{celula, Currency::fromRaw(5000)}},
                                             incarcati);
                 });
             });
         },
         [inceput, celula] {
             // Called without loaded coefficients, so this write has nothing to compare with and
             // goes through, as a change made elsewhere must.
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
                     // A refusal throws out of this block before commit is reached, and the
                     // Tranzactie then ends with its scope. The loop's inTransaction check relies
                     // on this: a transaction left open would spill into the next window's round.
                     Tranzactie t(BD());
                     // Both thresholds share one text, separated by a bar. Loaded as 210.2|557.03,
                     // the clerk alters the second part and the other PC the first, so the stored
                     // text differs as a whole while the message names Prag 1 alone.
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
        // This must stay between the load and the save. Run before deschide, the change would be
        // part of the loaded row and the save would succeed.
        f.altPC();
        // Read after the other PC's change, so the check below compares with that PC's row and not
        // with the one first loaded.
        const QString schimbat = f.rand();
        // Every refusal names the field the other PC changed, with its value
        // as loaded and as it is now.
        EXPECT_EQ(salveaza(), MesajModificat(f.ce) + QStringLiteral("\n\n") + f.schimbare);
        EXPECT_EQ(f.rand(), schimbat);
        // Checked after the refusal because a transaction still open here would hide unfinished
        // work from the comparison above, which reads through the same connection.
        EXPECT_FALSE(BD().inTransaction());
        // Loaded again, the clerk's change is written.
        salveaza = f.deschide();
        EXPECT_EQ(salveaza(), QString());
        // An empty message alone would not prove a write; the row itself must also have moved on
        // from the other PC's state.
        EXPECT_NE(f.rand(), schimbat);
    }
}

// Another PC changes each field a window shows, one at a time: the refusal
// names the field by the caption its window shows (the dossier's, the
// person's, the reason's, the street's, the payment month's, the
// thresholds' and the ISR's) and gives its values as the window shows them
// (a month by its name, a decimal comma), never a column's or a key's name.
TEST_F(RandModificatTest, ARefusalNamesEachFieldAsItsWindowShowsIt)
{
    familie(1, "Vadeni", "Lalelelor", "3", "", "22");
    BD().exec("UPDATE Familii SET NrDosar = 46, Judet = 'Braila' WHERE FamilieID = 1");
    persoana(1, "Popescu", "Ion", "1800101123456");
    // The identity fields get values first so that the cases can quote an old one; clearing
    // Eliberat later also covers the wording for a field that became empty.
    BD().exec("UPDATE Membrii SET SerieBI = 'XR', NrBI = '123456', Eliberat = 'Spclep' WHERE MembruID = 1");
    BD().exec("INSERT INTO Motive (MotivID, Denumire) VALUES (1, 'Venit depasit')");
    BD().exec("INSERT INTO Strazi (StradaID, Denumire, OfPostal, CodPostal) VALUES (1, 'Garii', '1', '810001')");
    const qint64 luna = *luniplata::AdaugaLuna(BD(), 2030, 5).cheie;

    // Each window's save over the row as it loads it now, with a change of the clerk's.
    const auto dosar = [] {
        // Each call reads the row anew, which lets several cases share one opener although earlier
        // cases have already changed that row.
        const std::optional<dosare::Dosar> incarcat = dosare::Citeste(BD(), 1);
        return std::function<QString()>([incarcat] {
            dosare::Dosar d = *incarcat;
            d.texte[dosare::Ap] = QStringLiteral("77");
            return mesaj([&] { dosare::Salveaza(BD(), d, false, incarcat); });
        });
    };
    const auto persoanaDeschisa = [] {
        const DatePersoana incarcat = CitestePersoana(BD(), 1);
        return std::function<QString()>([incarcat] {
            DatePersoana p = incarcat;
            p.Campuri[1] = QStringLiteral("Vasile");
            return mesaj([&] { SalveazaPersoana(BD(), p, 1, 0, incarcat); });
        });
    };
    const auto motiv = [] {
        const std::optional<listenume::Motiv> incarcat = listenume::CitesteMotiv(BD(), 1);
        return std::function<QString()>(
            [incarcat] { return mesaj(listenume::SalveazaMotiv(BD(), {1, "Venit peste prag"}, incarcat)); });
    };
    const auto strada = [] {
        const std::optional<listenume::Strada> incarcat = listenume::CitesteStrada(BD(), 1);
        return std::function<QString()>(
            [incarcat] { return mesaj(listenume::SalveazaStrada(BD(), {1, "Garii", "2", "810002"}, incarcat)); });
    };
    const auto lunaPlata = [luna] {
        // The month is loaded as the case finds it, including month 13 for the last of these
        // cases, so a value outside the list must be loadable without an error.
        const std::optional<luniplata::RandLuna> incarcat = luniplata::Rand(BD(), luna);
        return std::function<QString()>([luna, incarcat] {
            return luniplata::ModificaLuna(BD(), luna, 2030, 7, 2014, 11, incarcat).value_or(QString());
        });
    };
    // Gives back an opener for one parameter, which in turn gives back a save. The names and
    // values are captured as pointers, which is sound because the callers pass string literals; a
    // temporary string's buffer would be gone by the time the save runs.
    const auto parametru = [](const char* denumire, const char* valoare, RandTinut ce) {
        return [=] {
            const ParametruCitit incarcat = CitesteParametru(BD(), denumire);
            return std::function<QString()>([=] {
                return mesaj([&] {
                    Tranzactie t(BD());
                    ScrieParametruNeschimbat(BD(), denumire, valoare, incarcat, ce);
                    t.commit();
                });
            });
        };
    };
    const auto praguri = parametru("PRAGURI_VENIT", "300|600", RandTinut::Praguri);
    const auto isrDeschis = parametru("ISR", "600", RandTinut::Isr);

    const auto schimbat = [](const char* campuri) {
        return QStringLiteral("Schimbat pe alt calculator: ") + QString::fromUtf8(campuri) + u'.';
    };
    // The person's message names the record by name and CNP as they were loaded. When the change
    // is the name itself, the old one appears: the Nume case says Popescu Ion, and the next case,
    // loaded after it, says Pop Ion.
    const auto persoanaSchimbata = [](const char* cine, const char* campuri) {
        return QStringLiteral("Datele persoanei ") + QString::fromUtf8(cine)
               + QStringLiteral(" au fost schimbate pe alt calculator: ") + QString::fromUtf8(campuri) + u'.';
    };
    // The order of the cases matters. Nothing is restored between them, so each old value is what
    // the previous change left: Luna goes from 5 to 6 and then to 13, and the second threshold
    // case starts from 211|557.03 because the first one wrote it.
    const struct {
        RandTinut ce;
        std::function<std::function<QString()>()> deschide;
        QString altPC;       // what the other PC writes
        QString schimbare;   // the message's part after the record's
        QStringList coloane; // names that part must not hold
    } cazuri[] = {
        {RandTinut::Dosar, dosar, "UPDATE Familii SET NrDosar = 999 WHERE FamilieID = 1",
         schimbat("Nr dosar \"46\" a devenit \"999\""), {"NrDosar"}},
        {RandTinut::Dosar, dosar, "UPDATE Familii SET Judet = 'Galati' WHERE FamilieID = 1",
         schimbat("Judet \"Braila\" a devenit \"Galati\""), {"FamilieID"}},
        {RandTinut::Dosar, dosar, "UPDATE Familii SET Localitate = 'Chiscani' WHERE FamilieID = 1",
         schimbat("Localitate \"Vadeni\" a devenit \"Chiscani\""), {"FamilieID"}},
        {RandTinut::Dosar, dosar, "UPDATE Familii SET Strada = 'Garii' WHERE FamilieID = 1",
         schimbat("Strada \"Lalelelor\" a devenit \"Garii\""), {"FamilieID"}},
        {RandTinut::Dosar, dosar, "UPDATE Familii SET Nr = '4' WHERE FamilieID = 1", schimbat("Nr \"3\" a devenit \"4\""),
         {"FamilieID"}},
        {RandTinut::Dosar, dosar, "UPDATE Familii SET Sc = 'B' WHERE FamilieID = 1", schimbat("Scara nimic a devenit \"B\""),
         {"Sc "}},
        {RandTinut::Dosar, dosar, "UPDATE Familii SET Ap = '23' WHERE FamilieID = 1", schimbat("Ap \"22\" a devenit \"23\""),
         {"FamilieID"}},
        {RandTinut::Persoana, persoanaDeschisa, "UPDATE Membrii SET Nume = 'Pop' WHERE MembruID = 1",
         persoanaSchimbata("Popescu Ion (CNP 1800101123456)", "Nume \"Popescu\" a devenit \"Pop\""), {"MembruID"}},
        {RandTinut::Persoana, persoanaDeschisa, "UPDATE Membrii SET Prenume = 'Ioan' WHERE MembruID = 1",
         persoanaSchimbata("Pop Ion (CNP 1800101123456)", "Prenume \"Ion\" a devenit \"Ioan\""), {"MembruID"}},
        {RandTinut::Persoana, persoanaDeschisa, "UPDATE Membrii SET CNP = '1800101123457' WHERE MembruID = 1",
         persoanaSchimbata("Pop Ioan (CNP 1800101123456)", "CNP \"1800101123456\" a devenit \"1800101123457\""), {"MembruID"}},
        {RandTinut::Persoana, persoanaDeschisa, "UPDATE Membrii SET SerieBI = 'XB' WHERE MembruID = 1",
         persoanaSchimbata("Pop Ioan (CNP 1800101123457)", "Seria \"XR\" a devenit \"XB\""), {"SerieBI"}},
        {RandTinut::Persoana, persoanaDeschisa, "UPDATE Membrii SET NrBI = '654321' WHERE MembruID = 1",
         persoanaSchimbata("Pop Ioan (CNP 1800101123457)", "Nr \"123456\" a devenit \"654321\""), {"NrBI"}},
        {RandTinut::Persoana, persoanaDeschisa, "UPDATE Membrii SET Eliberat = NULL WHERE MembruID = 1",
         persoanaSchimbata("Pop Ioan (CNP 1800101123457)", "Eliberat de \"Spclep\" a devenit nimic"), {"Eliberat:", "Eliberat \""}},
        {RandTinut::Motiv, motiv, "UPDATE Motive SET Denumire = 'Alt motiv' WHERE MotivID = 1",
         schimbat("Denumire motiv \"Venit depasit\" a devenit \"Alt motiv\""), {"MotivID", "Denumire \""}},
        {RandTinut::Strada, strada, "UPDATE Strazi SET Denumire = 'Garii Noi' WHERE StradaID = 1",
         schimbat("Nume strada / sat \"Garii\" a devenit \"Garii Noi\""), {"Denumire"}},
        {RandTinut::Strada, strada, "UPDATE Strazi SET OfPostal = '3' WHERE StradaID = 1",
         schimbat("Oficiul Postal \"1\" a devenit \"3\""), {"OfPostal"}},
        {RandTinut::Strada, strada, "UPDATE Strazi SET CodPostal = '810099' WHERE StradaID = 1",
         schimbat("Cod Postal \"810001\" a devenit \"810099\""), {"CodPostal"}},
        {RandTinut::LunaPlata, lunaPlata, QStringLiteral("UPDATE StatePlata SET Luna = 6 WHERE StatPlataID = %1").arg(luna),
         schimbat("Luna \"Mai\" a devenit \"Iunie\""), {"StatPlataID"}},
        // A month outside the year is said so, never shown by its number.
        {RandTinut::LunaPlata, lunaPlata, QStringLiteral("UPDATE StatePlata SET Luna = 13 WHERE StatPlataID = %1").arg(luna),
         schimbat("Luna \"Iunie\" a devenit \"o valoare care nu este in lista\""), {"13"}},
        {RandTinut::LunaPlata, lunaPlata, QStringLiteral("UPDATE StatePlata SET An = 2031 WHERE StatPlataID = %1").arg(luna),
         schimbat("Anul \"2030\" a devenit \"2031\""), {"StatPlataID"}},
        {RandTinut::Praguri, praguri, "UPDATE DateGen SET Continut = '211|557.03' WHERE Denumire = 'PRAGURI_VENIT'",
         schimbat("Prag 1 \"210,2\" a devenit \"211\""), {"PRAGURI_VENIT", "210.2"}},
        {RandTinut::Praguri, praguri, "UPDATE DateGen SET Continut = '211|560.5' WHERE Denumire = 'PRAGURI_VENIT'",
         schimbat("Prag 2 \"557,03\" a devenit \"560,5\""), {"PRAGURI_VENIT", "210.2"}},
        {RandTinut::Isr, isrDeschis, "UPDATE DateGen SET Continut = '530.25' WHERE Denumire = 'ISR'",
         schimbat("Valoare \"525,5\" a devenit \"530,25\""), {"ISR", "Continut"}},
    };
    for (const auto& c : cazuri) {
        SCOPED_TRACE(c.altPC.toStdString());
        // The save is refused in each case, so the clerk's values never reach the row and only the
        // other PC's changes build up from case to case.
        const std::function<QString()> salveaza = c.deschide();
        BD().exec(c.altPC);
        const QString m = salveaza();
        EXPECT_EQ(m, MesajModificat(c.ce) + QStringLiteral("\n\n") + c.schimbare) << m.toStdString();
        // The fields' part of the message (the first names the record).
        const QString campuri = m.mid(m.indexOf(QStringLiteral("\n\n")));
        // Some entries carry a following character to avoid false hits: "Sc " catches the bare
        // column name, and "Denumire \"" lets the caption Denumire motiv pass while rejecting the
        // column's name put straight before a value.
        for (const QString& k : c.coloane)
            EXPECT_FALSE(campuri.contains(k)) << k.toStdString();
        EXPECT_FALSE(BD().inTransaction());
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
    // A mark other than zero makes both a raise and a reset visible in the check after each save.
    BD().exec("UPDATE Cereri SET Versiune = 8 WHERE CerereID = 1");
    BD().exec("INSERT INTO Motive (MotivID, Denumire) VALUES (1, 'Venit depasit')");
    BD().exec("INSERT INTO Strazi (StradaID, Denumire, OfPostal, CodPostal) VALUES (1, 'Garii', '1', '810001')");
    const qint64 luna = *luniplata::AdaugaLuna(BD(), 2030, 5).cheie;
    primarie("Primaria Vadeni");
    // No loaded values are given, so this seeds the row without a comparison. CodFiscal is written
    // as the text 4242 here and handed over as a number further down; the two must count as equal
    // for the save to find nothing changed.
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
             // The same person serves as the new data and as the loaded row, and application 1 is
             // named this time. Even with the application given, its version must stay at 8 when
             // nothing differs.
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
             // Year 2030 and month 5 are those given to AdaugaLuna above, so the call asks for
             // what the row already holds. A returned text would be a refusal, hence the check for
             // none.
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
             // The coefficient just read is both the value to write and the loaded one, so no cell
             // differs. Dereferencing it requires that the cell exists, which holds because it was
             // taken from the scale's own row.
             barem::ScrieCoeficienti(BD(), inceput, {{celula, *c}}, std::vector<std::optional<Currency>>{c});
         }},
        {"income thresholds",
         [] {
             const ParametruCitit p = CitesteParametru(BD(), "PRAGURI_VENIT");
             Tranzactie t(BD());
             // The stored text is written back exactly as read, since a reformatted number would
             // already be a different text. The parameter must exist for its content to be
             // dereferenced.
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
        // SQLite's total_changes() counts the rows inserted, updated or deleted on this connection
        // since it was opened. An UPDATE that stores the same values still counts, so this catches
        // needless writes that comparing the rows would miss.
        const qint64 scrise = numar("SELECT total_changes()");
        // A refusal here would mean that an untouched row was judged changed, for example through
        // a number compared with its text, and the assertion stops the test at that window.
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
        // The check has to come before the message is added to the list, or each message would
        // find itself.
        EXPECT_FALSE(toate.contains(m)) << m.toStdString();
        toate << m;
    }
    // Index 0 is the application's message only because RandTinut::Cerere heads the table; a case
    // added above it would break this line.
    EXPECT_EQ(MesajCerereModificata(), toate[0]);
}

TEST_F(RandModificatTest, TheDossierAndThePersonRaiseTheirApplicationsVersions)
{
    dosar(1, "Popescu", "Ion", "1800101123456");
    dosar(2, "Ionescu", "Ana", "2800101123456");
    persoana(3, "Popescu", "Maria", "2900101123456");
    // Application 1 holds persons 1 and 3, application 2 holds person 2. The two share nobody, so
    // each save below must move exactly one mark.
    BD().exec("INSERT INTO CereriMembrii (CerereID, MembruID, RudenieID) VALUES (1, 1, 1), (1, 3, 2), (2, 2, 1)");
    // Which applications drew a new mark since the last look: "1" for one
    // that did, in the order of their keys.
    QStringList marci;
    // Each call also replaces the remembered marks, so its answer covers only what happened since
    // the previous call. An extra call between a save and its check would make the raise
    // disappear.
    const auto schimbate = [&marci] {
        // COALESCE is needed because group_concat skips NULL values: a version never set would
        // drop out and shift the later applications to the wrong position.
        const QStringList acum = text("SELECT group_concat(COALESCE(Versiune, 0), ',') FROM "
                                      "(SELECT Versiune FROM Cereri ORDER BY CerereID)")
                                     .split(u',');
        QStringList s;
        // The length test protects the first call, when marci is still empty; each application
        // then counts as changed.
        for (qsizetype i = 0; i < acum.size(); ++i)
            s << (i < marci.size() && marci[i] == acum[i] ? QStringLiteral("0") : QStringLiteral("1"));
        marci = acum;
        return s.join(u',');
    };
    // This first call fills marci and its answer is dropped, since with nothing remembered it
    // reports "1,1".
    schimbate();
    EXPECT_EQ(marci.join(u','), "0,0");

    dosare::Dosar d = *dosare::Citeste(BD(), 2);
    d.texte[dosare::NrDosar] = QStringLiteral("5");
    d.texte[dosare::Judet] = QStringLiteral("Braila");
    // The row is read a second time for the comparison. Nothing was written since the first read,
    // so it equals what d was copied from before its two fields were changed.
    dosare::Salveaza(BD(), d, false, dosare::Citeste(BD(), 2));
    EXPECT_EQ(schimbate(), "0,1");

    // A partner, linked only through CereriMembrii.
    DatePersoana p = CitestePersoana(BD(), 3);
    p.Campuri[3] = QStringLiteral("XR");
    SalveazaPersoana(BD(), p, 3, 0, CitestePersoana(BD(), 3));
    // The application argument was 0, so application 1 can only have been found through the
    // person's link to it. Application 2 shows 0 although the dossier raised it earlier, because
    // that raise was already taken in by the previous call.
    EXPECT_EQ(schimbate(), "1,0");

    // A new person added to application 2.
    SalveazaPersoana(BD(), {{"Ionescu", "Dan", "", "", "", ""}}, std::nullopt, 2);
    // With no key and no loaded row there is nothing to compare, so the person is inserted, and
    // the application given as the last argument is the one whose version rises.
    EXPECT_EQ(schimbate(), "0,1");
}

} // namespace
