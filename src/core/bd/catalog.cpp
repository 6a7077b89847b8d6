/*
 * Holds the database layout as one in-memory description and turns it into SQL. The tables are
 * built once on first use, the relations stand beside them, and the index list starts from the
 * relations' child columns. CreeazaSchema walks this data in a single transaction: it renders
 * columns through DefinitieCreare and DefinitieColoana, appends the foreign keys and then creates
 * the indexes. The upgrade steps in createbd.cpp take their column definitions from here too, and
 * MarcaSchema hashes the tables, relations and indexes in order, so even moving a column makes an
 * existing database go through the whole check again.
 */
#include "core/bd/catalog.h"

#include "platform/db/database.h"

#include <algorithm>
#include <stdexcept>

namespace kestrova::catalog {

namespace {

// A column of the installed generation that is not a key. CreeazaSchema includes it for both
// generations, and VerificaTabeleProgram reports a file that lacks it.
Coloana B(const char* nume, Tip tip, int marime = 0)
{
    return Coloana{QString::fromLatin1(nume), tip, marime, Sursa::Baza, false, true};
}
// A column the upgrade adds. It must also be named in a step of PasiSchema: one that stands only
// here would reach new databases, but existing ones would never get it.
Coloana U(const char* nume, Tip tip, int marime = 0)
{
    return Coloana{QString::fromLatin1(nume), tip, marime, Sursa::Actualizare, false, true};
}
Coloana CheieB(const char* nume, Tip tip)
{
    return Coloana{QString::fromLatin1(nume), tip, 0, Sursa::Baza, true, true};
}
// A key the upgrade creates. It has to be the first column of its table, because creeazaTabela
// makes the table from coloane.front() alone and adauga adds the rest without PRIMARY KEY, which
// SQLite cannot add to a table afterwards.
Coloana CheieU(const char* nume, Tip tip)
{
    return Coloana{QString::fromLatin1(nume), tip, 0, Sursa::Actualizare, true, true};
}

constexpr Tip Boolean = Tip::Boolean;
constexpr Tip Byte = Tip::Byte;
constexpr Tip Integer = Tip::Integer;
constexpr Tip Long = Tip::Long;
constexpr Tip Cy = Tip::Currency;
constexpr Tip Single = Tip::Single;
constexpr Tip Double = Tip::Double;
constexpr Tip Date = Tip::Date;
constexpr Tip Text = Tip::Text;
constexpr Tip Memo = Tip::Memo;

// Base text columns whose size the program does not fix.
constexpr int TextLiber = 255;

// The order of the rows matters: columns are created in the order listed, and the first column of
// a table from the upgrade is the one its step creates the table with. A base table may mix both
// origins; an older file then has the table but not yet its U columns.
std::vector<Tabela> construiesteTabele()
{
    std::vector<Tabela> t;

    t.push_back({"Familii", Sursa::Baza, {
        CheieB("FamilieID", Integer),
        U("NrDosar", Long), U("NrDosar2", Text, 10), U("CodDosar", Text, 15),
        B("Judet", Text, TextLiber), B("Localitate", Text, TextLiber), B("Strada", Text, TextLiber),
        B("Nr", Text, TextLiber), U("Bloc", Text, 15), B("Sc", Text, TextLiber), U("Etaj", Text, 10),
        B("Ap", Text, TextLiber), U("Telefon", Text, 15), U("Mobil", Text, 15),
        U("JudetR", Text, 50), U("LocalitateR", Text, 50), U("StradaR", Text, 50), U("NrR", Text, 10),
        U("BlocR", Text, 50), U("ScR", Text, 10), U("ApR", Text, 10), U("EtR", Text, 10),
    }});

    // Built apart from the list because the helpers set permiteGol to true; with false,
    // DefinitieColoana adds a check against the empty text.
    Coloana a1 = U("A1Solicita", Text, 3);
    a1.permiteGol = false;
    t.push_back({"Cereri", Sursa::Baza, {
        CheieB("CerereID", Integer), B("FamilieID", Integer), B("NrCerere", Long), U("NrCerere2", Text, 10),
        B("DataCerere", Date), B("MembruID1", Integer), B("MembruID2", Integer), B("Stare", Byte),
        U("MotivStare", Text, 50), U("DataStare", Date), U("VenitTotal", Cy), U("VenitPeMembru", Cy),
        B("NrMembrii", Integer), B("NrCopii", Integer), B("Cuantum", Cy),
        U("TipCerere", Byte), U("ReprLegal", Byte), U("ModPlata", Byte), U("NumeTitularCont", Text, 34),
        U("Cont", Text, 32), U("Banca", Text, 30), U("Gospodarire", Byte), U("LunaGospod", Byte),
        U("GospodLoc", Byte), U("RegimJuridLoc", Byte), U("TipIncalzire", Byte), U("TipLocuinta", Byte),
        U("Bife", Text, 30), U("Polita", Boolean), U("SocietatePolita", Text, 50), U("NrPolita", Text, 15),
        U("DataStartPolita", Date), U("DataStopPolita", Date), U("AcoperaRiscuri", Boolean), U("NrCamere", Byte),
        U("ActeBife", Text, 255), U("TipDobandire", Byte), U("LuniRetro", Byte),
        U("VMG", Boolean), U("Inc", Boolean), U("Supl", Boolean), a1,
        // Raised by every change of the application's rows: a save checks
        // that the application is still as the clerk loaded it.
        U("Versiune", Long),
        // Read by the Annex 7 list only; no window of the program edits them.
        U("DataStart", Date), U("DataStop", Date), U("NrLucratori", Integer),
        // Law 416: read by the payment list, written by the import of another
        // register; Null counts as no.
        U("Lege416", Boolean),
    }});

    t.push_back({"Membrii", Sursa::Baza, {
        CheieB("MembruID", Integer), B("Nume", Text, TextLiber), B("Prenume", Text, TextLiber), B("CNP", Text, 13),
        U("TipAct", Byte), B("SerieBI", Text, TextLiber), B("NrBI", Text, TextLiber), U("Eliberat", Text, 30),
        U("DataElib", Date), U("Politie", Text, 50), U("Dizabilitate", Byte),
    }});

    // The table has no key and stands in no relation, so the database neither refuses a repeated
    // CerereID and MembruID pair nor removes these rows with their application; that is left to
    // the code that writes them. In an older file RudenieID and OcupatieID may still be called
    // CodRudenie and CodOcupatie until the upgrade renames them.
    t.push_back({"CereriMembrii", Sursa::Baza, {
        B("CerereID", Integer), B("MembruID", Integer), B("RudenieID", Byte), B("OcupatieID", Byte),
        U("CetatenieID", Byte), U("TaraCetatenie", Text, 30), U("ResedintaID", Byte), U("LocResedinta", Text, 30),
        U("TaraResedinta", Text, 30), U("StCivila", Byte), U("Studii", Byte), U("DrAsSociala", Byte),
        U("LucreazaAfara", Boolean), U("Perioada1", Text, 50), U("Perioada2", Text, 50),
        U("TaraAfara1", Text, 30), U("TaraAfara2", Text, 30), U("LocuitAfara", Boolean),
        U("Perioada11", Text, 50), U("Perioada22", Text, 50), U("TaraAfara11", Text, 30), U("TaraAfara22", Text, 30),
        U("UScolara", Text, 50), U("LocScoala", Text, 50), U("Clasa", Text, 30), U("RealizeazaVenit", Boolean),
        U("Repetent", Byte), U("Abandon", Byte), U("Peste20abs", Byte), U("Diminuare20", Byte),
        U("Diminuare50", Byte), B("Data18Ani", Date), B("Motiv", Text, TextLiber), U("Stare", Byte),
        U("MotivStare", Text, 30), U("DataStare", Date), U("MotivID", Integer), U("StareMembru", Byte),
        U("Suma", Cy), U("TipValuta", Integer), U("Venit", Cy), U("VMG", Byte), U("Alocatie", Byte),
        U("Incalzire", Byte), U("TipIncalzTrecut", Byte),
        // The member is exempt from work (Annex 7 list); Null counts as not exempt.
        U("Scutit", Boolean),
    }});

    // RudenieID is an Integer here but a Byte in CereriMembrii. SQLite stores both as INTEGER, yet
    // IntervalColoana gives them different ranges.
    t.push_back({"CMIesiti", Sursa::Actualizare, {
        U("CerereID", Integer), U("MembruID", Integer), U("RudenieID", Integer), U("MotivID", Integer),
        U("Suma", Cy), U("TipValuta", Integer),
    }});

    t.push_back({"Venituri", Sursa::Actualizare, {U("CerereID", Integer), U("CodVenit", Byte), U("Valoare", Cy)}});

    t.push_back({"Locuinte", Sursa::Actualizare, {
        U("CerereID", Integer), U("Cod", Byte), U("NrCamere", Byte), U("Suprafata", Single),
    }});

    t.push_back({"BifeText", Sursa::Actualizare, {U("CerereID", Integer), U("NrBifa", Byte), U("Valoare", Cy)}});

    // AdvCurenta is a computed flag. CompleteazaAdvCurenta sets it, while no row holds it, on the
    // certificate of a member and kind with the latest DataExpAdev, the higher AdevID winning a
    // tie: of two that expire on 2020-03-01 and 2020-06-01, the second gets 1.
    t.push_back({"Adeverinte", Sursa::Actualizare, {
        CheieU("AdevID", Long), U("CerereID", Integer), U("MembruID", Integer), U("TipAdeverinta", Byte),
        U("NrAdev", Text, 15), U("DataAdeverinta", Date), U("DataExpAdev", Date), U("DataDepunerii", Date),
        U("AdvCurenta", Byte),
    }});

    // One row: the count of writes to the certificates (raised by triggers
    // for every writer) and the count and day of the last recompute of the
    // current flags over the whole table.
    t.push_back({"StareAdeverinte", Sursa::Actualizare, {
        U("Schimbari", Long), U("Recalculat", Long), U("DataRecalcul", Date),
    }});

    t.push_back({"IstoricCereri", Sursa::Actualizare, {
        U("CerereID", Integer), U("Tranzactie", Byte), U("DataTranzactie", Date), U("MotivTranzactie", Text, 255),
    }});

    // The applications an import of another register brought: their number,
    // date and holder's CNP as that register held them, so that a later
    // import of it knows them whatever number they got here.
    t.push_back({"CereriImportate", Sursa::Actualizare, {
        CheieU("CerereID", Integer), U("NrCerere", Long), U("DataCerere", Date), U("CNP", Text, 13),
    }});

    t.push_back({"Dispozitii", Sursa::Baza, {
        CheieB("DispozitieID", Long), B("CerereID", Integer), B("NrDisp", Long), B("DataDisp", Date),
        B("DinData", Date), B("Luna", Byte), B("An", Integer), B("Actiune", Byte), B("Cuantum", Cy),
        B("CuantumVechi", Cy), B("Motiv", Text, TextLiber), B("BeneficiarID", Long),
        U("NumeTitularVechi", Text, 50), U("DataStop", Date),
    }});

    // NrMembrii, NrCopii and NrCamere are text here although Cereri keeps them as numbers, so SQL
    // compares them as text: '10' sorts before '9'.
    t.push_back({"Anchete", Sursa::Baza, {
        CheieB("AnchetaID", Long), B("CerereID", Integer), B("DataAncheta", Date), B("Intocmitor", Text, TextLiber),
        B("DataExpirarii", Date), B("Motiv", Text, TextLiber), B("NrMembrii", Text, TextLiber),
        B("NrCopii", Text, TextLiber), B("TipLocuinta", Byte), B("RegimJuridic", Byte), B("TipLocuire", Byte),
        B("TipDetinere", Byte), B("NrCamere", Text, TextLiber), B("SuprUtila", Text, TextLiber),
        B("Bunuri", Text, TextLiber), B("Igiena", Text, TextLiber), B("Teren", Text, TextLiber),
        B("Cladiri", Text, TextLiber), B("Spatii", Text, TextLiber), B("AlteBunuri", Text, TextLiber),
        B("StareSanatate", Text, TextLiber), B("Nevoi", Text, TextLiber), B("Aspecte", Text, TextLiber),
    }});

    t.push_back({"StatePlata", Sursa::Baza, {CheieB("StatPlataID", Long), B("Luna", Byte), B("An", Integer)}});

    // A list entry is found by Tip and DataID, a parameter by Denumire. The pair cannot be made
    // unique, since the parameters "ISR" and "PRAGURI_VENIT" are both stored with Tip 0 and DataID
    // 0.
    t.push_back({"DateGen", Sursa::Baza, {
        B("Denumire", Text, TextLiber), B("Tip", Integer), B("DataID", Integer), B("Continut", Text, TextLiber),
        B("Ordine", Integer), U("CuloareBkg", Long),
    }});

    t.push_back({"DatePrimarie", Sursa::Baza, {
        B("Denumire", Text, TextLiber), U("CodFiscal", Text, 50), U("CodJudet", Text, 5), B("Judet", Text, TextLiber),
        B("Localitate", Text, TextLiber), B("Str", Text, TextLiber), B("Nr", Text, TextLiber),
        B("Primar", Text, TextLiber), B("Secretar", Text, TextLiber), U("AsSocial", Text, 50),
        U("CNPAsSocial", Text, 13), U("OfPostal", Text, 10), U("CodPostal", Text, 10), U("TipLocalitate", Byte),
        U("Email", Text, 50), U("Politia", Text, 30),
    }});

    // No key: adaugaBarem recognises a row by Tip, NrPers, Suma and DataInceput together, so
    // changing how one of these is stored could make it add the scales a second time.
    t.push_back({"Barem", Sursa::Baza, {
        B("Tip", Byte), B("Descriere", Text, TextLiber), B("NrPers", Byte), B("Suma", Double), B("Barem", Double),
        B("PerPers", Boolean), B("BaremPerPers", Double), U("DataInceput", Date), U("DataStop", Date),
    }});

    t.push_back({"Strazi", Sursa::Baza, {
        CheieB("StradaID", Integer), B("Denumire", Text, TextLiber), B("LocalitateID", Integer),
        U("OfPostal", Text, 50), U("CodPostal", Text, 50),
    }});

    // In these three lists the id is an ordinary column, so repeated ids are accepted and cheie()
    // returns null.
    t.push_back({"Judete", Sursa::Baza, {B("JudetID", Integer), B("Denumire", Text, TextLiber)}});
    t.push_back({"Localitati", Sursa::Baza, {B("LocalitateID", Integer), B("Denumire", Text, TextLiber)}});
    t.push_back({"TipuriActe", Sursa::Baza, {B("TipActID", Integer), B("DenScurt", Text, TextLiber)}});

    t.push_back({"Motive", Sursa::Actualizare, {CheieU("MotivID", Integer), U("Denumire", Text, 50)}});
    t.push_back({"Politii", Sursa::Actualizare, {
        CheieU("PolitiaID", Integer), U("Denumire", Text, 50), U("LocalitateID", Integer),
    }});
    t.push_back({"Scoli", Sursa::Actualizare, {
        CheieU("ScoalaID", Integer), U("Denumire", Text, 50), U("LocalitateID", Integer),
    }});
    t.push_back({"LocScolare", Sursa::Actualizare, {CheieU("LocScolaraID", Byte), U("Denumire", Text, 50)}});

    // A Memo has size 0, so LimitaText falls back on the window's own limit for this Denumire.
    t.push_back({"ListaVenituri", Sursa::Actualizare, {CheieU("CodVenit", Byte), U("Denumire", Memo)}});
    // A table renamed from the older "Bife" does not gain this PRIMARY KEY by the renaming;
    // asiguraCheie makes NrBifa unique afterwards, once no code is repeated.
    t.push_back({"ListaBife", Sursa::Actualizare, {
        CheieU("NrBifa", Byte), U("Tip", Text, 2), U("Cod", Integer), U("Denumire", Text, 255), U("Valoare", Cy),
    }});
    t.push_back({"ListaActe", Sursa::Actualizare, {CheieU("NrAct", Byte), U("Denumire", Text, 255)}});

    return t;
}

} // namespace

// The pointer leads into the coloane vector, so it is valid only while that table lives unchanged;
// for tables taken from Tabele() that is the whole run. Case is ignored, as SQLite does for column
// names.
const Coloana* Tabela::coloana(const QString& n) const
{
    for (const Coloana& c : coloane)
        if (c.nume.compare(n, Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

// Returns the first column marked as key, or null for a table such as Venituri. A table may mark
// one at most, since SQLite refuses two PRIMARY KEY columns in one CREATE TABLE.
const Coloana* Tabela::cheie() const
{
    for (const Coloana& c : coloane)
        if (c.cheie)
            return &c;
    return nullptr;
}

const std::vector<Tabela>& Tabele()
{
    // Initialised once, even when several threads make the first call, and never changed after, so
    // references and pointers into it can be kept.
    static const std::vector<Tabela> tabele = construiesteTabele();
    return tabele;
}

const std::vector<Relatie>& Relatii()
{
    // The fields are name, parent table, parent column, child table, child column. All are
    // strings, so swapped pairs would still compile but turn the foreign key round. The parent
    // column must be a key or unique, as SQLite demands of a referenced column.
    static const std::vector<Relatie> relatii = {
        {"CMIesitiMembrii", "Membrii", "MembruID", "CMIesiti", "MembruID"},
        {"CMIesitiCereri", "Cereri", "CerereID", "CMIesiti", "CerereID"},
        {"CereriVenituri", "Cereri", "CerereID", "Venituri", "CerereID"},
        {"CereriLocuinte", "Cereri", "CerereID", "Locuinte", "CerereID"},
        {"CereriAdeverinte", "Cereri", "CerereID", "Adeverinte", "CerereID"},
        {"MembriiAdeverinte", "Membrii", "MembruID", "Adeverinte", "MembruID"},
        {"CereriIstoricCereri", "Cereri", "CerereID", "IstoricCereri", "CerereID"},
        {"CereriBifeText", "Cereri", "CerereID", "BifeText", "CerereID"},
        {"CereriCereriImportate", "Cereri", "CerereID", "CereriImportate", "CerereID"},
    };
    return relatii;
}

const std::vector<Index>& Indexuri()
{
    static const std::vector<Index> indexuri = [] {
        std::vector<Index> v;
        // SQLite does not index the child side of a foreign key by itself; without these, deleting
        // or renumbering an application would read its child tables from end to end.
        for (const Relatie& r : Relatii())
            v.push_back({r.tabelaStraina, r.coloanaStraina});
        // These columns hold ids but belong to no relation, so the loop above does not cover them.
        v.push_back({QStringLiteral("CereriMembrii"), QStringLiteral("CerereID")});
        v.push_back({QStringLiteral("CereriMembrii"), QStringLiteral("MembruID")});
        v.push_back({QStringLiteral("Anchete"), QStringLiteral("CerereID")});
        v.push_back({QStringLiteral("Dispozitii"), QStringLiteral("CerereID")});
        // The application save finds persons by CNP and checks the dossier
        // and application numbers.
        v.push_back({QStringLiteral("Membrii"), QStringLiteral("CNP")});
        // The indexes are not unique: the database accepts a repeated dossier or application
        // number, and the check belongs to the save.
        v.push_back({QStringLiteral("Familii"), QStringLiteral("NrDosar")});
        v.push_back({QStringLiteral("Cereri"), QStringLiteral("NrCerere")});
        // Every start deletes the certificates dated before 1900: found
        // through this index, not by reading every certificate.
        v.push_back({QStringLiteral("Adeverinte"), QStringLiteral("DataAdeverinta")});
        return v;
    }();
    return indexuri;
}

// Run for a new complete database and again as an upgrade step. IF NOT EXISTS looks at the name
// alone, for example IX_Membrii_CNP, so an index of that name with other columns would be kept as
// it is.
void CreeazaIndexuri(Database& db)
{
    for (const Index& i : Indexuri())
        if (db.columnExists(i.tabela, i.coloana))
            db.exec(QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2 (%3)")
                        .arg(Database::quoteName(i.nume()), Database::quoteName(i.tabela),
                             Database::quoteName(i.coloana)));
}

// An unknown name raises std::out_of_range, which the upgrade's handlers for DbError do not catch:
// a misspelt table in a step stops the upgrade instead of being shown as a message.
const Tabela& TabelaDupaNume(const QString& nume)
{
    for (const Tabela& t : Tabele())
        if (t.nume.compare(nume, Qt::CaseInsensitive) == 0)
            return t;
    throw std::out_of_range("unknown table " + nume.toStdString());
}

const Coloana& ColoanaDupaNume(const QString& tabela, const QString& coloana)
{
    const Coloana* c = TabelaDupaNume(tabela).coloana(coloana);
    if (!c)
        throw std::out_of_range("unknown column " + tabela.toStdString() + "." + coloana.toStdString());
    return *c;
}

// Searches by itself instead of calling TabelaDupaNume, because an unknown table must give 0 here
// and not an exception.
int MarimeText(const QString& tabela, const QString& coloana)
{
    for (const Tabela& t : Tabele())
        if (t.nume.compare(tabela, Qt::CaseInsensitive) == 0) {
            const Coloana* c = t.coloana(coloana);
            return c ? c->marime : 0;
        }
    return 0;
}

// For Membrii.CNP, of size 13, a window limit of 20 gives 13 and a limit of 10 gives 10. For an
// unknown column or a Memo, 40 gives 40, and a negative limit counts as none and gives 0.
int LimitaText(const QString& tabela, const QString& coloana, int limitaFereastra)
{
    const int marime = MarimeText(tabela, coloana);
    if (marime > 0 && limitaFereastra > 0)
        return std::min(marime, limitaFereastra);
    return marime > 0 ? marime : std::max(limitaFereastra, 0);
}

// Both ends are included. A truth value written as -1 falls outside the Boolean range, so a writer
// has to turn it into 1 first.
std::optional<Interval> IntervalColoana(const Coloana& c)
{
    switch (c.tip) {
    case Tip::Boolean:
        return Interval{0, 1};
    case Tip::Byte:
        return Interval{0, 255};
    case Tip::Integer:
        return Interval{-32768, 32767};
    case Tip::Long:
        // The LL suffix makes the literal 64-bit before the minus applies; 2147483648 does not fit
        // a 32-bit int.
        return Interval{-2147483648LL, 2147483647LL};
    default:
        return std::nullopt;
    }
}

const Relatie& RelatieDupaNume(const QString& nume)
{
    for (const Relatie& r : Relatii())
        if (r.nume.compare(nume, Qt::CaseInsensitive) == 0)
            return r;
    throw std::out_of_range("unknown relation " + nume.toStdString());
}

// Must stay valid in ALTER TABLE ADD COLUMN, which adauga uses on tables that already hold rows;
// hence no NOT NULL and no PRIMARY KEY here.
QString DefinitieColoana(const Coloana& c)
{
    QString tip;
    switch (c.tip) {
    case Tip::Boolean:
    case Tip::Byte:
    case Tip::Integer:
    case Tip::Long:
        tip = QStringLiteral("INTEGER");
        break;
    case Tip::Currency:
        // SQLite does not know this type name and gives the column numeric affinity, so a whole
        // amount is kept as an integer and 12.5 as a real.
        tip = QStringLiteral("CURRENCY");
        break;
    case Tip::Single:
    case Tip::Double:
        tip = QStringLiteral("REAL");
        break;
    case Tip::Date:
        tip = QStringLiteral("DATETEXT"); // TEXT affinity: ISO dates stay text
        break;
    case Tip::Text:
    case Tip::Memo:
        // NOCASE makes SQL comparisons ignore the case of ASCII letters only: 'Popescu' equals
        // 'POPESCU', but letters with diacritics still differ by case. A query that needs the
        // exact text must ask for COLLATE BINARY, as corecteazaText does.
        tip = QStringLiteral("TEXT COLLATE NOCASE");
        break;
    }
    // Null passes this check, because SQLite refuses a row only when the expression is false; rows
    // that exist when the column is added hold Null and stay valid.
    if (!c.permiteGol && (c.tip == Tip::Text || c.tip == Tip::Memo))
        tip += QStringLiteral(" CHECK (%1 <> '')").arg(Database::quoteName(c.nume));
    return tip;
}

// The catalogue's keys are whole numbers, so a key reads INTEGER PRIMARY KEY. SQLite treats that
// as the row's own number and assigns it when an insert leaves it out.
QString DefinitieCreare(const Coloana& c)
{
    QString def = Database::quoteName(c.nume) + QLatin1Char(' ') + DefinitieColoana(c);
    if (c.cheie)
        def += QStringLiteral(" PRIMARY KEY");
    return def;
}

// CREATE TABLE is issued without IF NOT EXISTS, so a table already present makes the call fail
// before the commit.
void CreeazaSchema(Database& db, Generatie generatie)
{
    const bool completa = generatie == Generatie::Completa;
    Tranzactie tr(db);
    for (const Tabela& t : Tabele()) {
        if (!completa && t.sursa == Sursa::Actualizare)
            continue;
        QStringList parti;
        // For the installed generation the columns are filtered as well as the tables: Familii
        // gets 7 of its 22. A base table therefore needs at least one base column, or the CREATE
        // TABLE would have an empty list.
        for (const Coloana& c : t.coloane)
            if (completa || c.sursa == Sursa::Baza)
                parti << DefinitieCreare(c);
        // SQLite wants table constraints after the column definitions, so this runs once the
        // columns are in. The table names are compared with case here, unlike in the lookups: a
        // relation spelt differently from its table would be left out without an error. The
        // cascades act only on connections that have foreign keys switched on.
        if (completa) {
            for (const Relatie& r : Relatii())
                if (r.tabelaStraina == t.nume)
                    parti << QStringLiteral("CONSTRAINT %1 FOREIGN KEY (%2) REFERENCES %3 (%4) "
                                            "ON UPDATE CASCADE ON DELETE CASCADE")
                                 .arg(Database::quoteName(r.nume), Database::quoteName(r.coloanaStraina),
                                      Database::quoteName(r.tabelaPrimara), Database::quoteName(r.coloanaPrimara));
        }
        db.exec(QStringLiteral("CREATE TABLE %1 (%2)").arg(Database::quoteName(t.nume), parti.join(QStringLiteral(", "))));
    }
    // Comes after the loop because CreeazaIndexuri passes over columns that do not exist yet. The
    // installed generation gets no indexes; the upgrade adds them.
    if (completa)
        CreeazaIndexuri(db);
    tr.commit();
}

} // namespace kestrova::catalog
