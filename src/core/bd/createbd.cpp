#include "core/bd/createbd.h"

#include "core/bd/bazanoua.h"
#include "core/bd/catalog.h"
#include "core/bd/liste.h"
#include "platform/db/schemafisier.h"
#include "platform/ui/ui.h"

#include <QCryptographicHash>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <algorithm>
#include <QTemporaryFile>
#include <functional>
#include <span>

namespace kestrova {

namespace {

// Columns an older database holds under a former name; the upgrade renames
// them, and until then they count as there.
struct Redenumire {
    const char* tabela;
    const char* vechi;
    const char* nou;
};
const Redenumire Redenumiri[] = {
    {"CereriMembrii", "CodRudenie", "RudenieID"},
    {"CereriMembrii", "CodOcupatie", "OcupatieID"},
};

using catalog::Sursa;

// The schema helpers of the upgrade, on one database. Table, column and
// relation names come from this file and the catalogue only.
class Actualizare {
public:
    explicit Actualizare(Database& db, std::function<void(const QString&)> spune = {}) : m_db(db), m_spune(std::move(spune)) {}

    // One step: its changes in one transaction, its messages after the commit.
    void pas(const std::function<void()>& f)
    {
        m_mesaje.clear();
        {
            Tranzactie tr(m_db);
            f();
            tr.commit();
        }
        const QStringList mesaje = m_mesaje;
        m_mesaje.clear();
        for (const QString& m : mesaje)
            if (m_spune)
                m_spune(m);
            else
                ui().message(m);
    }
    void mesaj(const QString& text) { m_mesaje << text; }

    bool ExistaTabela(const QString& tabela)
    {
        try {
            return m_db.tableExists(tabela);
        } catch (const DbError& e) {
            raporteaza(e);
            return false;
        }
    }

    bool ExistaCamp(const QString& tabela, const QString& camp)
    {
        try {
            return m_db.columnExists(tabela, camp);
        } catch (const DbError& e) {
            raporteaza(e);
            return false;
        }
    }

    bool ExistaRelatie(const QString& nume)
    {
        const catalog::Relatie& r = catalog::RelatieDupaNume(nume);
        try {
            return m_db.foreignKeyExists(r.tabelaStraina, r.coloanaStraina, r.tabelaPrimara, r.coloanaPrimara);
        } catch (const DbError& e) {
            raporteaza(e);
            return false;
        }
    }

    // The names of the table's columns in lower case, read once for a list
    // of columns (a start-up on a database already brought to date only reads).
    QSet<QString> campuri(const QString& tabela)
    {
        QSet<QString> nume;
        try {
            for (const ColumnInfo& c : m_db.columns(tabela))
                nume.insert(c.name.toLower());
        } catch (const DbError& e) {
            raporteaza(e);
        }
        return nume;
    }

    // Adds each column that is missing, with the catalogue's type.
    void adauga(const QString& tabela, const std::vector<const char*>& campuri)
    {
        const catalog::Tabela& t = catalog::TabelaDupaNume(tabela);
        const QSet<QString> existente = this->campuri(tabela);
        for (const char* c : campuri) {
            const QString camp = QString::fromLatin1(c);
            if (existente.contains(camp.toLower()))
                continue;
            const catalog::Coloana* col = t.coloana(camp);
            if (!col)
                throw DbError(DbError::Kind::Other, QStringLiteral("Coloana %1.%2 lipseste din catalog").arg(tabela, camp));
            m_db.addColumn(tabela, col->nume, catalog::DefinitieColoana(*col));
        }
    }

    // Removes each column that is still there; a failure is reported and the upgrade goes on.
    void sterge(const QString& tabela, const std::vector<const char*>& campuri)
    {
        const QSet<QString> existente = this->campuri(tabela);
        for (const char* c : campuri) {
            const QString camp = QString::fromLatin1(c);
            if (!existente.contains(camp.toLower()))
                continue;
            try {
                m_db.dropColumn(tabela, camp);
            } catch (const DbError& e) {
                mesaj(QStringLiteral("Coloana %2 a tabelului %1 nu a putut fi stearsa la aducerea la zi a bazei de "
                                     "date:\n")
                          .arg(tabela, camp)
                      + TextEroare(e.number(), e.description(), QStringLiteral("Kestrova105")));
            }
        }
    }

    // A text column declared with a size of its own ("TEXT(30)", "VARCHAR(30)", as an
    // older or imported database may have it) is declared again as the catalogue's text,
    // keeping its values; a column already declared so is left alone.
    void redeclaraText(const QString& tabela, const char* c)
    {
        const QString camp = QString::fromLatin1(c);
        if (!ExistaCamp(tabela, camp))
            return;
        const QString tip = m_db.columnType(tabela, camp).trimmed();
        if (tip.compare(QStringLiteral("TEXT"), Qt::CaseInsensitive) == 0)
            return;
        const catalog::Coloana* col = catalog::TabelaDupaNume(tabela).coloana(camp);
        if (!col)
            throw DbError(DbError::Kind::Other, QStringLiteral("Coloana %1.%2 lipseste din catalog").arg(tabela, camp));
        const QString nou = camp + QStringLiteral("_nou");
        m_db.addColumn(tabela, nou, catalog::DefinitieColoana(*col));
        m_db.exec(QStringLiteral("UPDATE %1 SET %2 = %3")
                      .arg(Database::quoteName(tabela), Database::quoteName(nou), Database::quoteName(camp)));
        m_db.dropColumn(tabela, camp);
        m_db.renameColumn(tabela, nou, camp);
    }

    void redenumesteCamp(const QString& tabela, const QString& vechi, const QString& nou)
    {
        if (ExistaCamp(tabela, vechi) && !ExistaCamp(tabela, nou))
            m_db.renameColumn(tabela, vechi, nou);
    }

    // Creates the table with its first column (the key, for tables that have one).
    void creeazaTabela(const QString& tabela)
    {
        if (ExistaTabela(tabela))
            return;
        const catalog::Tabela& t = catalog::TabelaDupaNume(tabela);
        m_db.exec(QStringLiteral("CREATE TABLE %1 (%2)")
                      .arg(Database::quoteName(t.nume), catalog::DefinitieCreare(t.coloane.front())));
    }

    void creeazaRelatie(const QString& nume)
    {
        if (ExistaRelatie(nume))
            return;
        const catalog::Relatie& r = catalog::RelatieDupaNume(nume);
        m_db.addForeignKey(r.tabelaStraina, r.nume, r.coloanaStraina, r.tabelaPrimara, r.coloanaPrimara);
    }

    // The key of a list table is made unique when its rows allow it (a list
    // with repeated codes is reloaded from its file first).
    void asiguraCheie(const QString& tabela)
    {
        const catalog::Coloana* cheie = catalog::TabelaDupaNume(tabela).cheie();
        if (!cheie || !ExistaCamp(tabela, cheie->nume) || m_db.isUnique(tabela, cheie->nume))
            return;
        const QString k = Database::quoteName(cheie->nume);
        const bool repetate = m_db.first(QStringLiteral("SELECT 1 FROM %1 WHERE %2 IS NOT NULL GROUP BY %2 HAVING COUNT(*) > 1")
                                             .arg(Database::quoteName(tabela), k))
                                  .has_value();
        if (!repetate)
            m_db.ensureUnique(tabela, cheie->nume);
    }

private:
    void raporteaza(const DbError& e)
    {
        // The description; the number and the source go to the log.
        ui().message(TextEroare(e.number(), e.description(), QStringLiteral("Kestrova105")));
    }

    Database& m_db;
    std::function<void(const QString&)> m_spune;
    QStringList m_mesaje;
};

// The income migration: VenitTotal = VenitPermanent + VenitAlte, a missing
// amount counting as 0; the former columns go in the same transaction, so
// the migration happens exactly once.
void CalculVenitTotal(Database& db, Actualizare& a)
{
    int nr = 0;
    const bool areAlte = db.columnExists(QStringLiteral("Cereri"), QStringLiteral("VenitAlte"));
    const QString sql = areAlte ? QStringLiteral("SELECT CerereID, VenitPermanent, VenitAlte FROM Cereri")
                                : QStringLiteral("SELECT CerereID, VenitPermanent, 0 AS VenitAlte FROM Cereri");
    for (const Row& r : db.query(sql)) {
        Currency total;
        try {
            total = r.currency(QStringLiteral("VenitPermanent")) + r.currency(QStringLiteral("VenitAlte"));
        } catch (const CurrencyOverflow&) {
            throw DbError(DbError::Kind::Other, QStringLiteral("Venitul total al cererii %1 nu este o suma de bani valida")
                                                    .arg(r.integer(QStringLiteral("CerereID"))));
        }
        db.exec(QStringLiteral("UPDATE Cereri SET VenitTotal = ? WHERE CerereID = ?"),
                {total, r.value(QStringLiteral("CerereID"))});
        ++nr;
    }
    a.sterge(QStringLiteral("Cereri"), {"VenitPermanent", "VenitVanzari", "VenitAlte"});
    a.mesaj(QStringLiteral("%1 cereri calculate").arg(nr));
}

// Certificates whose three dates all lie before 1900 are no certificates.
void StergeAdeverinteFaraDate(Database& db)
{
    db.exec(QStringLiteral("DELETE FROM Adeverinte WHERE DataAdeverinta < '1900-01-01' AND DataExpAdev < "
                           "'1900-01-01' AND DataDepunerii < '1900-01-01'"));
}

// The goods list's table in the oldest databases, renamed by step 24.
constexpr const char* TabelaBifeVeche = "Bife";

// One step of the schema upgrade as data: the tables it creates (each with
// its first column), the columns it adds table by table, the relations it
// creates, in that order, and what else it does before and after them. What
// the steps make is read from here by the upgrade and by the check of what a
// file must hold (VerificaTabeleProgram), so the two never disagree.
struct PasSchema {
    std::vector<const char*> tabele;
    std::vector<std::pair<const char*, std::vector<const char*>>> coloane;
    std::vector<const char*> relatii;
    std::function<void(Actualizare&, Database&)> inainte;
    std::function<void(Actualizare&, Database&)> dupa;
};

const std::vector<PasSchema>& PasiSchema()
{
    using Fa = std::function<void(Actualizare&, Database&)>;
    static const std::vector<PasSchema> pasi = {
        // 1-3
        {{}, {{"Familii", {"NrDosar2"}}}, {}, {}, {}},
        {{}, {{"Cereri", {"NrCerere2"}}}, {}, {}, {}},
        {{},
         {{"Familii", {"NrDosar", "CodDosar", "Bloc", "Etaj", "Telefon", "Mobil", "JudetR", "LocalitateR", "StradaR",
                       "NrR", "BlocR", "ScR", "ApR", "EtR"}}},
         {}, {}, {}},
        // 4
        {{},
         {{"DatePrimarie", {"CodFiscal", "AsSocial", "TipLocalitate", "CodJudet", "Email", "OfPostal", "CodPostal",
                            "CNPAsSocial", "Politia"}}},
         {}, {}, Fa([](Actualizare& a, Database&) { a.sterge(QStringLiteral("DatePrimarie"), {"Tribunal"}); })},
        // 5
        {{}, {{"DateGen", {"CuloareBkg"}}}, {}, {}, {}},
        // 6, 7
        {{}, {{"Cereri", {"MotivStare", "DataStare", "VenitTotal", "VenitPeMembru"}}}, {}, {},
         Fa([](Actualizare& a, Database&) { a.sterge(QStringLiteral("Cereri"), {"PlataNatura"}); })},
        {{},
         {{"Cereri", {"ReprLegal", "ModPlata", "NumeTitularCont", "Cont", "Banca", "Gospodarire", "LunaGospod",
                      "GospodLoc", "RegimJuridLoc", "TipIncalzire", "TipLocuinta", "Bife", "TipCerere"}}},
         {}, {}, {}},
        // 8: the migration takes the former income columns with it.
        {{}, {}, {}, Fa([](Actualizare& a, Database& db) {
             if (a.ExistaCamp(QStringLiteral("Cereri"), QStringLiteral("VenitPermanent")))
                 CalculVenitTotal(db, a);
         }), {}},
        // 9
        {{}, {{"Cereri", {"LuniRetro"}}}, {},
         Fa([](Actualizare& a, Database&) { a.sterge(QStringLiteral("Cereri"), {"VenitPermanent", "VenitVanzari", "VenitAlte"}); }),
         {}},
        // 10: the two columns of a former name take their new one first.
        {{},
         {{"CereriMembrii", {"CetatenieID", "TaraCetatenie", "ResedintaID", "LocResedinta", "TaraResedinta", "StCivila",
                             "Studii", "DrAsSociala", "LucreazaAfara", "UScolara", "Clasa", "RealizeazaVenit", "Stare",
                             "MotivStare", "DataStare"}}},
         {},
         Fa([](Actualizare& a, Database&) {
             for (const Redenumire& r : Redenumiri)
                 a.redenumesteCamp(QString::fromLatin1(r.tabela), QString::fromLatin1(r.vechi), QString::fromLatin1(r.nou));
         }),
         Fa([](Actualizare& a, Database&) {
             a.sterge(QStringLiteral("CereriMembrii"), {"CodVenit", "VenitPermanent", "CodVenitAlte", "VenitAlte"});
         })},
        // 11
        {{}, {{"Membrii", {"TipAct", "Eliberat", "DataElib", "Politie"}}}, {}, {}, {}},
        // 12
        {{}, {{"Dispozitii", {"NumeTitularVechi", "DataStop"}}, {"Barem", {"DataInceput", "DataStop"}}}, {}, {}, {}},
        // 13
        {{"CMIesiti"},
         {{"CMIesiti", {"MembruID", "RudenieID", "MotivID", "Suma", "TipValuta"}},
          {"CereriMembrii", {"MotivID", "Suma", "TipValuta", "StareMembru", "Diminuare20", "Diminuare50"}}},
         {"CMIesitiMembrii", "CMIesitiCereri"}, {}, {}},
        // 14
        {{"Venituri"}, {{"Venituri", {"CodVenit", "Valoare"}}}, {"CereriVenituri"}, {}, {}},
        // 15
        {{"Locuinte"}, {{"Locuinte", {"Cod", "NrCamere", "Suprafata"}}}, {"CereriLocuinte"}, {}, {}},
        // 16
        {{"ListaVenituri"}, {{"ListaVenituri", {"Denumire"}}}, {}, {}, {}},
        // 17
        {{"Adeverinte"},
         {{"Adeverinte", {"CerereID", "MembruID", "TipAdeverinta", "NrAdev", "DataAdeverinta", "DataExpAdev",
                          "DataDepunerii"}}},
         {"CereriAdeverinte", "MembriiAdeverinte"}, {}, {}},
        // 18
        {{"IstoricCereri"}, {{"IstoricCereri", {"Tranzactie", "DataTranzactie", "MotivTranzactie"}}},
         {"CereriIstoricCereri"}, {}, {}},
        // 19
        {{"Politii", "Scoli", "Motive"},
         {{"Politii", {"Denumire", "LocalitateID"}}, {"Scoli", {"Denumire", "LocalitateID"}}, {"Motive", {"Denumire"}}},
         {}, {}, {}},
        // 20
        {{}, {{"Strazi", {"OfPostal", "CodPostal"}}}, {}, {}, {}},
        // 21, 22, 23
        {{},
         {{"Cereri", {"VMG", "Inc", "Supl", "A1Solicita", "ActeBife", "TipDobandire", "Polita", "SocietatePolita",
                      "NrPolita", "DataStartPolita", "DataStopPolita", "AcoperaRiscuri", "NrCamere"}}},
         {}, {}, {}},
        {{}, {{"Membrii", {"Dizabilitate"}}}, {}, {}, {}},
        {{},
         {{"CereriMembrii", {"Perioada1", "TaraAfara1", "Perioada2", "TaraAfara2", "LocuitAfara", "Perioada11",
                             "TaraAfara11", "Perioada22", "TaraAfara22", "Venit", "TipIncalzTrecut", "VMG", "Alocatie",
                             "Incalzire", "LocScoala", "Repetent", "Abandon", "Peste20abs"}}},
         {}, {}, {}},
        // 24: the goods list of an older database (Bife) takes its new name.
        {{"ListaBife"}, {{"ListaBife", {"NrBifa", "Denumire", "Valoare", "Tip", "Cod"}}}, {},
         Fa([](Actualizare& a, Database& db) {
             if (!a.ExistaTabela(QStringLiteral("ListaBife")) && a.ExistaTabela(QString::fromLatin1(TabelaBifeVeche)))
                 db.renameTable(QString::fromLatin1(TabelaBifeVeche), QStringLiteral("ListaBife"));
         }),
         Fa([](Actualizare& a, Database&) { a.asiguraCheie(QStringLiteral("ListaBife")); })},
        // 25
        {{"BifeText"}, {{"BifeText", {"NrBifa", "Valoare"}}}, {"CereriBifeText"}, {}, {}},
        // 26
        {{"LocScolare", "ListaActe"}, {{"LocScolare", {"Denumire"}}, {"ListaActe", {"Denumire"}}}, {}, {}, {}},
        // 27
        {{}, {{"Adeverinte", {"AdvCurenta"}}}, {}, {}, {}},
        // 28: certificates whose three dates all lie before 1900 are no
        // certificates; 29: the first filling of the current flag.
        {{}, {}, {}, Fa([](Actualizare&, Database& db) { StergeAdeverinteFaraDate(db); }), {}},
        {{}, {}, {}, Fa([](Actualizare&, Database& db) { CompleteazaAdvCurenta(db); }), {}},
        // What the applications an import brought were in the register they
        // came from (before the indexes: its relation has one).
        {{"CereriImportate"}, {{"CereriImportate", {"NrCerere", "DataCerere", "CNP"}}}, {"CereriCereriImportate"}, {},
         {}},
        // Lookup indexes, so an application's rows are found without reading whole tables.
        {{}, {}, {}, Fa([](Actualizare&, Database& db) { catalog::CreeazaIndexuri(db); }), {}},
        // The documents' flags: one per ListaActe row, more than 30 once the list grows.
        {{}, {}, {}, Fa([](Actualizare& a, Database&) { a.redeclaraText(QStringLiteral("Cereri"), "ActeBife"); }), {}},
        // The version of each application, for saves from two PCs.
        {{}, {{"Cereri", {"Versiune"}}}, {}, {}, {}},
        // The columns of the Annex 7 list: the application's period and
        // workers, the member's exemption from work.
        {{}, {{"Cereri", {"DataStart", "DataStop", "NrLucratori"}}, {"CereriMembrii", {"Scutit"}}}, {}, {}, {}},
        // Law 416 of each application (the payment list).
        {{}, {{"Cereri", {"Lege416"}}}, {}, {}, {}},
        // The count of writes to the certificates: every insert, change or
        // delete, by any PC and any code, raises it, so the current flags of
        // the whole table are set again only after something changed.
        {{"StareAdeverinte"}, {{"StareAdeverinte", {"Schimbari", "Recalculat", "DataRecalcul"}}}, {}, {},
         Fa([](Actualizare&, Database& db) {
             if (!db.first(QStringLiteral("SELECT 1 FROM StareAdeverinte")))
                 db.exec(QStringLiteral("INSERT INTO StareAdeverinte (Schimbari) VALUES (0)"));
             for (const char* cand : {"INSERT", "UPDATE", "DELETE"})
                 db.exec(QStringLiteral("CREATE TRIGGER IF NOT EXISTS TR_Adeverinte_%1 AFTER %1 ON Adeverinte BEGIN"
                                        " UPDATE StareAdeverinte SET Schimbari = COALESCE(Schimbari, 0) + 1; END")
                             .arg(QString::fromLatin1(cand)));
         })},
    };
    return pasi;
}

// The tables and columns whose values a step computes from what the file
// holds, so that one missing from a file of a later layout is made again and
// filled rather than making the file incomplete: the current flag (filled by
// step 29 while no certificate holds it), the applications' versions (a
// count the saves raise, Null reading as 0) and the count of the
// certificates' writes (its row and triggers made by its step, the flags set
// again at the next look). Every other table and column holds the clerk's data.
bool Calculat(const QString& tabela, const QString& coloana)
{
    static const std::pair<const char*, const char*> calculate[] = {
        {"Adeverinte", "AdvCurenta"}, {"Cereri", "Versiune"},           {"StareAdeverinte", ""},
        {"StareAdeverinte", "Schimbari"}, {"StareAdeverinte", "Recalculat"}, {"StareAdeverinte", "DataRecalcul"},
    };
    return std::any_of(std::begin(calculate), std::end(calculate), [&](const auto& c) {
        return tabela.compare(QLatin1String(c.first), Qt::CaseInsensitive) == 0
               && coloana.compare(QLatin1String(c.second), Qt::CaseInsensitive) == 0;
    });
}

// The table whose step every program that marks a file (its user_version,
// MarcaSchema) had: a file carrying a mark was brought whole through it once.
constexpr const char* TabelaPrimeiMarci = "StareAdeverinte";

// The step a row of the table runs: its changes in one transaction.
void facePas(Actualizare& a, Database& db, const PasSchema& p)
{
    a.pas([&] {
        if (p.inainte)
            p.inainte(a, db);
        for (const char* t : p.tabele)
            a.creeazaTabela(QString::fromLatin1(t));
        for (const auto& [tabela, coloane] : p.coloane)
            a.adauga(QString::fromLatin1(tabela), coloane);
        for (const char* r : p.relatii)
            a.creeazaRelatie(QString::fromLatin1(r));
        if (p.dupa)
            p.dupa(a, db);
    });
}

} // namespace

// The revision of the schema steps below. Raise it with every step added or
// changed: a database marked by an earlier revision is checked in full again.
constexpr int RevizieSchema = 2;

// The mark that ActualizareSchema leaves in the file's user_version after a
// whole check: a hash of the steps' revision, the catalogue and the file's
// schema cookie. SQLite raises the cookie with every change of a table,
// column, index or trigger, by any program (an older copy on another PC, a
// VACUUM, a tool), so such a change, another catalogue or another revision
// each give another mark, and the next start checks everything again.
qint64 MarcaSchema(Database& db)
{
    QCryptographicHash h(QCryptographicHash::Sha1);
    const auto text = [&h](const QString& t) {
        h.addData(QByteArrayView(reinterpret_cast<const char*>(t.utf16()), t.size() * 2));
        h.addData("\n");
    };
    const auto numar = [&h](qint64 n) { h.addData(QByteArrayView(reinterpret_cast<const char*>(&n), sizeof n)); };
    numar(RevizieSchema);
    numar(db.scalar(QStringLiteral("PRAGMA schema_version")).toLongLong());
    for (const catalog::Tabela& t : catalog::Tabele()) {
        text(t.nume);
        for (const catalog::Coloana& c : t.coloane) {
            text(c.nume);
            for (const qint64 n : {static_cast<qint64>(c.tip), static_cast<qint64>(c.marime), static_cast<qint64>(c.sursa),
                                   static_cast<qint64>(c.cheie), static_cast<qint64>(c.permiteGol)})
                numar(n);
        }
    }
    for (const catalog::Relatie& r : catalog::Relatii())
        for (const QString* t : {&r.nume, &r.tabelaPrimara, &r.coloanaPrimara, &r.tabelaStraina, &r.coloanaStraina})
            text(*t);
    for (const catalog::Index& i : catalog::Indexuri()) {
        text(i.tabela);
        text(i.coloana);
    }
    const QByteArray d = h.result();
    // 31 bits, never 0 (the value of a file no check has marked).
    const qint64 marca = ((static_cast<quint8>(d[0]) & 0x7f) << 24) | (static_cast<quint8>(d[1]) << 16)
                         | (static_cast<quint8>(d[2]) << 8) | static_cast<quint8>(d[3]);
    return marca == 0 ? 1 : marca;
}

const std::vector<ObiectActualizare>& ObiecteActualizare()
{
    static const std::vector<ObiectActualizare> obiecte = [] {
        std::vector<ObiectActualizare> v;
        int nr = 0;
        for (const PasSchema& p : PasiSchema()) {
            ++nr;
            for (const char* t : p.tabele)
                v.push_back({nr, QString::fromLatin1(t), {}, Calculat(QString::fromLatin1(t), {})});
            for (const auto& [tabela, coloane] : p.coloane) {
                const QString t = QString::fromLatin1(tabela);
                // A table made by the step comes with its first column.
                const bool facuta = std::any_of(p.tabele.begin(), p.tabele.end(),
                                                [&t](const char* x) { return t == QLatin1String(x); });
                for (const char* c : coloane) {
                    const QString col = QString::fromLatin1(c);
                    if (facuta && catalog::TabelaDupaNume(t).coloane.front().nume == col)
                        continue;
                    v.push_back({nr, t, col, Calculat(t, col)});
                }
            }
        }
        return v;
    }();
    return obiecte;
}

void VerificaTabeleProgram(Database& db)
{
    VerificaTabeleProgram(CitesteSchema(db));
}

void VerificaTabeleProgram(const SchemaFisier& schema)
{
    // A column an older database holds under its former name is there: the
    // upgrade renames it; so is the goods list under its former name.
    const auto are = [&schema](const QString& tabela, const QString& coloana) {
        if (coloana.isEmpty())
            return schema.areTabela(tabela)
                   || (tabela == QLatin1String("ListaBife") && schema.areTabela(QString::fromLatin1(TabelaBifeVeche)));
        if (schema.areColoana(tabela, coloana))
            return true;
        for (const Redenumire& r : Redenumiri)
            if (tabela == QLatin1String(r.tabela) && coloana == QLatin1String(r.nou)
                && schema.areColoana(tabela, QString::fromLatin1(r.vechi)))
                return true;
        return tabela == QLatin1String("ListaBife") && !schema.areTabela(tabela)
               && schema.areColoana(QString::fromLatin1(TabelaBifeVeche), coloana);
    };
    // The upgrade adds a table or column only to a file whose layout comes
    // from before the step that makes it. The file's layout is the last step
    // of which it holds something, or, for a file that carries a mark of
    // this program's whole check, at least the step every marking program
    // ran. Each step runs in one transaction, so a file this program wrote
    // holds every step up to its layout whole: a file without a table or
    // column of the installed database, or of a step up to its layout, is
    // incomplete and not completed with empty ones. Only what a step
    // computes from the file (Calculat) is made again, and filled.
    int ultimulPas = 0;
    QHash<QString, const ObiectActualizare*> obiect; // "table" or "table.column", in lower case
    // What a step made shows that it ran; a former name shows that it did not.
    for (const ObiectActualizare& o : ObiecteActualizare()) {
        obiect.insert(o.coloana.isEmpty() ? o.tabela.toLower() : (o.tabela + u'.' + o.coloana).toLower(), &o);
        if (o.coloana.isEmpty() ? schema.areTabela(o.tabela) : schema.areColoana(o.tabela, o.coloana))
            ultimulPas = std::max(ultimulPas, o.pas);
        if (schema.marca != 0 && o.coloana.isEmpty() && o.tabela == QLatin1String(TabelaPrimeiMarci))
            ultimulPas = std::max(ultimulPas, o.pas);
    }
    const auto ceruta = [&](const QString& cheie, catalog::Sursa sursa) {
        if (sursa == catalog::Sursa::Baza)
            return true;
        const auto it = obiect.constFind(cheie.toLower());
        return it != obiect.constEnd() && (*it)->pas <= ultimulPas && !(*it)->calculat;
    };
    QStringList tabele, coloane;
    for (const catalog::Tabela& t : catalog::Tabele()) {
        if (!are(t.nume, {})) {
            if (ceruta(t.nume, t.sursa))
                tabele << t.nume;
            continue;
        }
        QStringList lipsa;
        for (const catalog::Coloana& c : t.coloane)
            if (!are(t.nume, c.nume) && ceruta(t.nume + u'.' + c.nume, c.sursa))
                lipsa << c.nume;
        if (lipsa.size() == 1)
            coloane << QStringLiteral("tabela %1 nu are coloana %2").arg(t.nume, lipsa[0]);
        else if (!lipsa.isEmpty())
            coloane << QStringLiteral("tabela %1 nu are coloanele %2").arg(t.nume, lipsa.join(QStringLiteral(", ")));
    }
    // A file without the core tables is another program's: those name it,
    // the rest says nothing more.
    const QStringList nucleu = {QStringLiteral("Cereri"), QStringLiteral("Familii"), QStringLiteral("Membrii"),
                                QStringLiteral("DateGen")};
    if (tabele.contains(nucleu[0]) || tabele.contains(nucleu[1])) {
        tabele.removeIf([&](const QString& t) { return !nucleu.contains(t); });
        coloane.clear();
    }
    QStringList lipsuri;
    if (tabele.size() == 1)
        lipsuri << QStringLiteral("fisierul nu are tabela %1 a programului").arg(tabele[0]);
    else if (!tabele.isEmpty())
        lipsuri << QStringLiteral("fisierul nu are tabelele %1 ale programului").arg(tabele.join(QStringLiteral(", ")));
    lipsuri << coloane;
    if (!lipsuri.isEmpty())
        throw DbError(DbError::Kind::Schema, lipsuri.join(QStringLiteral("; ")));
}

std::optional<QString> VerificaScriere(Database& db)
{
    try {
        Tranzactie tr(db);
        // Changes a page, so SQLite opens its journal beside the file; never committed.
        db.exec(QStringLiteral("CREATE TABLE kestrova_proba_scriere (x INTEGER)"));
        tr.rollback();
        return std::nullopt;
    } catch (const DbError& e) {
        const QFileInfo fisier(db.file());
        const QString dosar = QDir::toNativeSeparators(fisier.absolutePath());
        // Tried rather than read from the permission bits: a share or an
        // administrator's lock may refuse what the bits allow.
        QTemporaryFile proba(QDir(fisier.absolutePath()).filePath(QStringLiteral("proba_scriere_XXXXXX.tmp")));
        if (!proba.open())
            return QStringLiteral("dosarul %1 este doar pentru citire, iar programul trebuie sa scrie in el jurnalul "
                                  "bazei de date. Cereti administratorului dreptul de scriere in dosar.")
                .arg(dosar);
        proba.close();
        QFile f(db.file());
        if (!f.open(QIODevice::ReadWrite))
            return QStringLiteral("fisierul %1 este doar pentru citire. Cereti administratorului dreptul de scriere "
                                  "pe fisier.")
                .arg(QDir::toNativeSeparators(db.file()));
        throw e;
    }
}

bool SchemaLaZi(Database& db)
{
    return db.scalar(QStringLiteral("PRAGMA user_version")).toLongLong() == MarcaSchema(db);
}

void ActualizareSchema(Database& db, VerificareSchema verificare, const std::function<void(const QString&)>& spune)
{
    if (verificare == VerificareSchema::Face)
        VerificaTabeleProgram(db);
    Actualizare a(db, spune);
    // A file this program's schema check has already brought to date, and
    // whose schema nothing has changed since, needs none of the steps but
    // the two of the certificates' rows (28, 29), which run at every start.
    if (SchemaLaZi(db)) {
        a.pas([&] { StergeAdeverinteFaraDate(db); });
        a.pas([&] { CompleteazaAdvCurenta(db); });
        return;
    }
    for (const PasSchema& p : PasiSchema())
        facePas(a, db, p);
    // Every step done: the next start takes the short way.
    db.exec(QStringLiteral("PRAGMA user_version = %1").arg(MarcaSchema(db)));
}

void ActualizareBD(Database& db, VerificareSchema verificare)
{
    ActualizareSchema(db, verificare);
    Actualizare a(db);
    // 30: each reload replaces its table in a transaction of its own.
    IncarcaListaVenituri(db);
    IncarcaListaBife(db);
    IncarcaListaActe(db);
    a.pas([&] {
        a.asiguraCheie(QStringLiteral("ListaVenituri"));
        a.asiguraCheie(QStringLiteral("ListaBife"));
        a.asiguraCheie(QStringLiteral("ListaActe"));
    });
    // 31, 32
    CompleteazaDateGen(db);
    CompleteazaBarem(db);
    // The occupation codes of today's list.
    a.pas([&] { ActualizeazaOcupatii(db); });
    // The income and list codes of the forms, once.
    ActualizeazaCoduriFormular(db);
}

void CompleteazaAdvCurenta(Database& db)
{
    Tranzactie tr(db);
    if (db.first(QStringLiteral("SELECT 1 FROM Adeverinte WHERE AdvCurenta = 1"))) {
        tr.commit();
        return;
    }
    // The number of certificate kinds is the largest code of list 30; before
    // the list is seeded, the kinds the certificates themselves use.
    QVariant k = db.scalar(QStringLiteral("SELECT MAX(DataID) FROM DateGen WHERE Tip = 30"));
    if (k.isNull())
        k = db.scalar(QStringLiteral("SELECT MAX(TipAdeverinta) FROM Adeverinte"));
    if (!k.isNull()) {
        db.exec(QStringLiteral(
                    "UPDATE Adeverinte SET AdvCurenta = 1 WHERE AdevID IN ("
                    " SELECT AdevID FROM (SELECT AdevID, ROW_NUMBER() OVER (PARTITION BY MembruID, TipAdeverinta"
                    "  ORDER BY DataExpAdev DESC, AdevID DESC) AS Loc FROM Adeverinte"
                    "  WHERE MembruID IS NOT NULL AND TipAdeverinta BETWEEN 1 AND ?) WHERE Loc = 1)"),
                {k.toLongLong()});
    }
    tr.commit();
}

namespace {

struct RandDateGen {
    const char* denumire;
    int tip;
    int dataId;
    const char* continut;
    int ordine;
};

// Values that later versions added, in the order they are seeded.
const RandDateGen RanduriNoi[] = {
    {"STATUT", 1, 7, "MODIFICARE CUANTUM", 7},
    {"STATUT", 1, 8, "SCHIMBARE TITULAR", 7},
    {"TIPLOCUINTA", 29, 1, "TIP A", 1},
    {"TIPLOCUINTA", 29, 2, "TIP B", 2},
    {"TIPACT", 30, 1, "AJOFM (somaj)", 1},
    {"TIPACT", 30, 2, "Finante", 2},
    {"TIPACT", 30, 3, "de la scoala (pt elevi)", 3},
    {"TIPACT", 30, 4, "medicala (pt scutire de munca)", 4},
    {"TIPACT", 30, 5, "Pensie", 5},
    {"RESEDINTA_DISP", 31, 1, "CU DOMICILIU IN", 1},
    {"RESEDINTA_DISP", 31, 2, "CU RESEDINTA IN", 2},
    {"RESEDINTA_DISP", 31, 3, "CARE LOCUIESTE IN", 3},
    {"TIPACT", 30, 6, "venit net", 6},
    {"TIPACT", 30, 7, "Adeverinta de venit agricol", 7},
    {"TIPACT", 30, 8, "Ancheta sociala", 8},
    {"TIPACT", 30, 9, "Declaratie notar", 9},
    {"INCALZIRE", 6, 4, "EN. ELECTRICA", 4},
    {"SITSCOLARA", 22, 4, "SUPERIOARE", 4},
    {"REPREZENTANT", 27, 3, "IN NUME PROPRIU", 0},
    {"TIPDOBANDIRE", 32, 1, "CUMPARARE", 1},
    {"TIPDOBANDIRE", 32, 2, "MOSTENIRE", 2},
    {"SITSCOLARAELEV", 33, 1, "PRESCOLAR", 1},
    {"SITSCOLARAELEV", 33, 2, "FARA STUDII", 2},
    {"SITSCOLARAELEV", 33, 3, "ELEV CL I-VIII", 3},
    {"SITSCOLARAELEV", 33, 4, "ELEV CL IX-XII", 4},
    {"RUDENIE", 2, 6, "COPIL IN TUTELA", 7},
    {"RUDENIE", 2, 7, "COPIL ADOPTAT", 8},
    {"RUDENIE", 2, 8, "COPIL IN CURATELA", 9},
    {"RUDENIE", 2, 9, "COPIL IN PLASAMENT FAMILIAL", 10},
    {"RUDENIE", 2, 10, "COPIL INCREDINTAT SPRE ADOPTIE", 11},
    {"TIPVALUTA", 34, 1, "LEI", 1},
    {"TIPVALUTA", 34, 2, "LIRE STERLINE", 2},
    {"TIPVALUTA", 34, 3, "DOLARI", 3},
    {"TIPVALUTA", 34, 4, "EURO", 4},
    {"MOTIV", 35, 1, "NOU NASCUT", 1},
    {"MOTIV", 35, 2, "ANGAJAT", 2},
    {"MOTIV", 35, 3, "DECES", 3},
    {"MOTIV", 35, 4, "PLECAT LA MUNCA IN STRAINATATE", 4},
    {"MOTIV", 35, 5, "CASATORIE", 5},
    {"MOTIV", 35, 6, "DESPARTIT IN FAPT", 6},
    {"STAREMEMBRU", 36, 1, "MEMBRU NEMODIFICAT", 1},
    {"STAREMEMBRU", 36, 2, "MEMBRU NOU", 2},
};

// A stored text that is not exactly the given one is set to it; a missing
// row or a Null text is left alone.
void corecteazaText(Database& db, int tip, int dataId, const char* text, std::optional<int> ordine = std::nullopt)
{
    const QString t = QString::fromLatin1(text);
    if (ordine)
        db.exec(QStringLiteral("UPDATE DateGen SET Continut = ?, Ordine = ? WHERE Tip = ? AND DataID = ? "
                               "AND Continut IS NOT NULL AND Continut <> ? COLLATE BINARY"),
                {t, *ordine, tip, dataId, t});
    else
        db.exec(QStringLiteral("UPDATE DateGen SET Continut = ? WHERE Tip = ? AND DataID = ? "
                               "AND Continut IS NOT NULL AND Continut <> ? COLLATE BINARY"),
                {t, tip, dataId, t});
}

void adaugaParametru(Database& db, const char* nume, const char* valoare)
{
    if (db.first(QStringLiteral("SELECT 1 FROM DateGen WHERE Denumire = ?"), {nume}))
        return;
    db.exec(QStringLiteral("INSERT INTO DateGen (Denumire, Tip, DataID, Continut, Ordine) VALUES (?, 0, 0, ?, 0)"),
            {nume, valoare});
}

} // namespace

void CompleteazaDateGen(Database& db)
{
    Tranzactie tr(db);
    // The codes already there, read once (this runs at every start).
    QSet<std::pair<qint64, qint64>> existente;
    db.forEachRow(
        QStringLiteral("SELECT Tip, DataID FROM DateGen WHERE typeof(Tip) = 'integer' AND typeof(DataID) = 'integer'"), {},
        [&existente](const RowView& r) { existente.insert({r.integer(0), r.integer(1)}); });
    for (const RandDateGen& r : RanduriNoi) {
        if (existente.contains({r.tip, r.dataId}))
            continue;
        db.exec(QStringLiteral("INSERT INTO DateGen (Denumire, Tip, DataID, Continut, Ordine) VALUES (?, ?, ?, ?, ?)"),
                {r.denumire, r.tip, r.dataId, r.continut, r.ordine});
        existente.insert({r.tip, r.dataId});
    }
    corecteazaText(db, 2, 2, "PARTENER");
    corecteazaText(db, 2, 3, "COPIL NATURAL", 6);
    corecteazaText(db, 26, 2, "IMPREUNA CU ALTA PERSOANA SINGURA SAU FAMILIE");
    db.exec(QStringLiteral("DELETE FROM DateGen WHERE Tip = 26 AND DataID = 3"));
    adaugaParametru(db, "ISR", "525.5");
    adaugaParametru(db, "PRAGURI_VENIT", "210.2|557.03");
    tr.commit();
}

namespace {

struct LinieBarem {
    int tip;
    const char* descriere;
    const char* suma;
    const char* barem[4]; // for 1, 2, 3 and 4 or more children
};

void adaugaBarem(Database& db, const QDate& inceput, std::span<const LinieBarem> linii)
{
    // The period's rows are looked up in one statement (this runs at every
    // start, and usually finds them all); the ones missing are added in order.
    Params p;
    QString valori;
    int nrRand = 0;
    for (const LinieBarem& l : linii) {
        const Currency suma = *Currency::parse(QString::fromLatin1(l.suma));
        for (int nr = 1; nr <= 4; ++nr) {
            p << nrRand++ << l.tip << nr << suma;
            valori += valori.isEmpty() ? QStringLiteral("(?, ?, ?, ?)") : QStringLiteral(", (?, ?, ?, ?)");
        }
    }
    p << inceput;
    QSet<qint64> lipsa;
    db.forEachRow(QStringLiteral("SELECT V.column1 FROM (VALUES %1) AS V WHERE NOT EXISTS (SELECT 1 FROM Barem AS B "
                                 "WHERE B.Tip = V.column2 AND B.NrPers = V.column3 AND B.Suma = V.column4 "
                                 "AND B.DataInceput = ?)")
                      .arg(valori),
                  p, [&lipsa](const RowView& r) { lipsa.insert(r.integer(0)); });
    if (lipsa.isEmpty())
        return;
    nrRand = 0;
    for (const LinieBarem& l : linii) {
        const Currency suma = *Currency::parse(QString::fromLatin1(l.suma));
        for (int nr = 1; nr <= 4; ++nr) {
            if (!lipsa.contains(nrRand++))
                continue;
            db.exec(QStringLiteral("INSERT INTO Barem (Tip, Descriere, NrPers, Barem, Suma, PerPers, BaremPerPers, "
                                   "DataInceput) VALUES (?, ?, ?, ?, ?, 0, 0, ?)"),
                    {l.tip, l.descriere, nr, *Currency::parse(QString::fromLatin1(l.barem[nr - 1])), suma, inceput});
        }
    }
}

void inchideBarem(Database& db, const QDate& inceput, const QDate& sfarsit)
{
    db.exec(QStringLiteral("UPDATE Barem SET DataStop = ? WHERE DataInceput = ? AND (DataStop IS NULL OR DataStop <> ?)"),
            {sfarsit, inceput, sfarsit});
}

} // namespace

// The scales of each period; a period that a later one follows is closed the
// day before the later one starts.
struct PerioadaBarem {
    QDate inceput;
    LinieBarem linii[4];
};

void CompleteazaBarem(Database& db)
{
    const PerioadaBarem perioade[] = {
        {QDate(2012, 1, 1),
         {
             {1, "COMPLEMENTAR", "0.4", {"0.06", "0.12", "0.18", "0.24"}},
             {1, "COMPLEMENTAR", "0.74", {"0.05", "0.1", "0.15", "0.2"}},
             {2, "COMPLEMENTAR", "0.4", {"0.1", "0.2", "0.3", "0.4"}},
             {2, "COMPLEMENTAR", "0.74", {"0.09", "0.18", "0.27", "0.36"}},
         }},
        {QDate(2013, 7, 1),
         {
             {1, "COMPLEMENTAR", "0.4", {"0.08", "0.16", "0.24", "0.32"}},
             {1, "COMPLEMENTAR", "1.06", {"0.066", "0.132", "0.198", "0.264"}},
             {2, "MONOPARENTAL", "0.4", {"0.13", "0.26", "0.39", "0.52"}},
             {2, "MONOPARENTAL", "1.06", {"0.12", "0.24", "0.36", "0.48"}},
         }},
        {QDate(2014, 11, 1),
         {
             {1, "COMPLEMENTAR", "0.4", {"0.164", "0.328", "0.492", "0.656"}},
             {1, "COMPLEMENTAR", "1.06", {"0.15", "0.3", "0.45", "0.6"}},
             {2, "MONOPARENTAL", "0.4", {"0.214", "0.428", "0.642", "0.856"}},
             {2, "MONOPARENTAL", "1.06", {"0.204", "0.408", "0.612", "0.816"}},
         }},
    };
    Tranzactie tr(db);
    for (std::size_t i = 0; i < std::size(perioade); ++i) {
        adaugaBarem(db, perioade[i].inceput, perioade[i].linii);
        if (i + 1 < std::size(perioade))
            inchideBarem(db, perioade[i].inceput, perioade[i + 1].inceput.addDays(-1));
    }
    tr.commit();
}

} // namespace kestrova
