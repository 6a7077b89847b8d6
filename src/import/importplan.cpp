// The plan stage of the imports: what each brings, nothing written yet:
// the persons' keys, the families' keys and numbers (NumereImport) and the
// rows to write.

#include "import/importmesaje.h"
#include "import/importregistru.h"
#include "import/importstrainintern.h"
#include "import/numereimport.h"
#include "household/workingset.h"
#include "reference/persoanecnp.h"

// ---- the foreign register's plan (importstrainintern.h)

namespace kestrova::importstrain {

namespace {

// Dossier and application numbers (one number for both, a taken one
// replaced by the next free one: NumereImport) and every row of the
// families that come, under keys from `primaFamilie` on.
void planificaFamiliile(Plan& plan, std::vector<FamilieStraina>& familii, const Registrul& aici, const Database& registru,
                        qint64 primaFamilie)
{
    RezultatImport& rez = plan.rez;
    NumereImport numere(registru);
    for (const FamilieStraina& f : familii)
        numere.Adauga(f.nrDosar, f.nrDosar);
    const std::vector<qint64> noi = numere.Imparte(
        [&](std::size_t i) { return QStringLiteral("familia ") + TextInMesaj(familii[i].titular); }, rez.NumereSchimbate);

    std::vector<Scriere> cereri, legaturi, venituri, importate;
    qint64 k = primaFamilie;
    for (std::size_t i = 0; i < familii.size(); ++i, ++k) {
        const FamilieStraina& f = familii[i];
        const qint64 nr = noi[i] > 0 ? noi[i] : f.nrDosar;
        plan.scrieri.push_back({&SqlDosar, {k, nr, aici.judet, aici.localitate, f.strada ? Param(*f.strada) : Param(),
                                            f.nr ? Param(*f.nr) : Param(), f.ap ? Param(*f.ap) : Param()}});
        // The total income as the application editor makes it of the incomes written.
        std::array<Currency, SetLucruCerere::NrVenituri> peCod{};
        for (auto it = f.venitPeCod.cbegin(); it != f.venitPeCod.cend(); ++it)
            if (it.key() >= 1 && it.key() <= static_cast<qint64>(peCod.size()))
                peCod[static_cast<std::size_t>(it.key() - 1)] = it.value();
        cereri.push_back({&SqlCerere, {k, k, nr, f.titularID, f.titularID, SetLucruCerere::TotalVenituri(peCod), f.membri}});
        importate.push_back({&SqlImportata, {k, f.nrDosar, f.cnpTitular}});
        ++rez.Dosare;
        ++rez.Cereri;
        if (f.nrDosar == 0)
            rez.FaraNumar << QStringLiteral("familia ") + f.cine;
        if (!f.nr)
            ++rez.FaraNrCasa;
        if (!f.ap)
            ++rez.FaraNrAp;
        for (const Params& l : f.legaturi) {
            legaturi.push_back({&SqlLegatura, Params{k} + l});
            ++rez.Legaturi;
        }
        for (auto it = f.venitPeCod.cbegin(); it != f.venitPeCod.cend(); ++it) {
            venituri.push_back({&SqlVenit, {k, it.key(), it.value()}});
            ++rez.Venituri;
        }
    }
    for (std::vector<Scriere>* v : {&cereri, &legaturi, &venituri, &importate})
        std::move(v->begin(), v->end(), std::back_inserter(plan.scrieri));
}

// Why nothing of the foreign register would be written, once checked.
std::optional<QString> nimicDeScris(const RezultatImport& rez, qsizetype familii)
{
    // A later run brings families or nothing: a person alone would be a
    // person in no application.
    const bool rulareUlterioara = rez.PersoaneDeja > 0 || rez.Existente > 0;
    if (familii > 0 || (rez.Persoane > 0 && !rulareUlterioara))
        return std::nullopt;
    if (rez.PersoaneDeja > 0)
        return (rez.PersoaneDeja == 1 ? QStringLiteral("1 persoana din dbo_persoane este deja")
                                      : QStringLiteral("%1 din dbo_persoane sunt deja")
                                            .arg(Numarat(rez.PersoaneDeja, QStringLiteral("persoana"), QStringLiteral("persoane"))))
            + QStringLiteral(" in registru (acelasi ID): registrul strain a fost importat deja. Nu s-a importat nimic.")
            + ListaNumePastrate(rez.NumePastrate) + ListaOmise(rez.Omise);
    if (rez.Existente > 0)
        return QStringLiteral("Familiile registrului strain sunt deja in registru: registrul strain a fost importat "
                              "deja. Nu s-a importat nimic.")
            + ListaNumePastrate(rez.NumePastrate) + ListaOmise(rez.Omise);
    return QStringLiteral("Din registrul strain nu se poate importa nici o persoana si nici o familie. Nu s-a importat "
                          "nimic.")
        + ListaOmise(rez.Omise);
}

} // namespace

// Every foreign person: the person an earlier run brought, this register's
// person of the same CNP and name, a new person (written by the plan), or
// left out with why.
PersoaneStraine planificaPersoane(Plan& plan, const CititStrain& c, const Registrul& aici, const Database& registru,
                                  qint64 primaCheie, const std::function<void()>& unul, const std::function<void()>& tine)
{
    RezultatImport& rez = plan.rez;
    PersoaneStraine p;
    PersoaneDupaCnp cnpuri(registru, tine);
    qint64 urmator = primaCheie;
    for (const Row& r : c.persoane) {
        unul();
        const QString id = cheie(r.value(QStringLiteral("id")));
        if (p.membru.contains(id) || p.gresita.contains(id))
            continue; // a second row of the same id, said with the first
        p.cnp.insert(id, trim(r.value(QStringLiteral("cui"))));
        if (const auto adusa = aici.persoaneAduse.constFind(id); adusa != aici.persoaneAduse.cend()) {
            p.membru.insert(id, *adusa);
            ++rez.PersoaneDeja;
            // A name corrected in the foreign register since: the person
            // keeps the name it has here (names compared as the search does).
            const auto& [nume, prenume] = aici.numeAduse.value(id);
            const QString acolo = trim(r.value(QStringLiteral("Nume"))), acoloPrenume = trim(r.value(QStringLiteral("Prenume")));
            if (CheieCautare(nume) != CheieCautare(acolo) || CheieCautare(prenume) != CheieCautare(acoloPrenume))
                rez.NumePastrate << QStringLiteral("persoana %1: %2 (in registrul strain: %3)")
                                        .arg(id, TextInMesaj((nume + u' ' + prenume).trimmed()),
                                             TextInMesaj((acolo + u' ' + acoloPrenume).trimmed()));
            continue;
        }
        std::optional<QString> gresit = persoanaGresita(r, id, c.ori.value(id));
        std::optional<PersoaneDupaCnp::Potrivire> potrivire;
        if (!gresit) {
            potrivire = cnpuri.Potriveste(id.toLongLong(), trim(r.value(QStringLiteral("cui"))),
                                          trim(r.value(QStringLiteral("Nume"))), trim(r.value(QStringLiteral("Prenume"))),
                                          QStringLiteral("dbo_persoane"));
            if (potrivire->fel == PersoaneDupaCnp::Potrivire::Fel::Refuzata)
                gresit = QStringLiteral("CNP: ") + potrivire->motiv;
        }
        if (gresit) {
            rez.Omise << QStringLiteral("persoana %1: ").arg(id.isEmpty() ? QStringLiteral("fara id") : id) + *gresit;
            p.gresita.insert(id, *gresit);
            continue;
        }
        using Fel = PersoaneDupaCnp::Potrivire::Fel;
        if (potrivire->fel == Fel::DinRegistru) {
            p.membru.insert(id, potrivire->cheie);
            ++rez.PersoaneExistente;
            continue;
        }
        if (potrivire->fel == Fel::CaPrima) {
            // The same person twice in the foreign register: one person here.
            p.membru.insert(id, p.membru.value(QString::number(potrivire->cheie)));
            continue;
        }
        const qint64 nou = urmator++;
        p.membru.insert(id, nou);
        const auto numar = [&](const char* col) { return param(*numarSauGol(r.value(QString::fromLatin1(col)))); };
        plan.scrieri.push_back({&SqlMembru,
                                {nou, trim(r.value(QStringLiteral("Nume"))), trim(r.value(QStringLiteral("Prenume"))),
                                 r.value(QStringLiteral("cui")), trim(r.value(QStringLiteral("act_serie"))),
                                 trim(r.value(QStringLiteral("act_numar"))), numar("id"), numar("id_loc"),
                                 numar("id_strada"), numar("id_nr_postal"), numar("id_nr_bloc"), numar("id_nr_ap"),
                                 r.value(QStringLiteral("scara"))}});
        ++rez.Persoane;
    }
    return p;
}

// What the foreign tables of `schema` in `strain` bring into the register of
// `registru`, nothing written: read, each person and family checked, then
// planned. The two are one database when the foreign tables are in the
// register's file or attached to it.
Plan planifica(const Database& registru, const Database& strain, const QString& schema, PrimeleChei chei,
               const Etape& etape)
{
    Plan plan;
    plan.rez.stare = RezultatImport::Stare::Importat; // what the writing will report, unless refused below
    // The reading of the tables is a tenth of the stage, the persons and
    // families the rest; the window is told between the tables read.
    etape.la(0, 100, true);
    const CititStrain citit = citesteStrain(strain, schema, etape);
    if (citit.familie.isEmpty())
        return refuzPlan(QStringLiteral("Registrul strain nu are nici o familie: tabela dbo_familie este goala. Nu s-a "
                                        "importat nimic."));
    const Registrul aici = citesteRegistrul(registru);
    if (aici.judet.isEmpty() || aici.localitate.isEmpty())
        return refuzPlan(QStringLiteral("Introduceti mai intai datele primariei (judetul si localitatea): dosarele "
                                        "importate le primesc. Nu s-a importat nimic."));
    const qint64 deFacut = citit.persoane.size() + citit.familie.size();
    qint64 facute = 0;
    const auto unul = [&] {
        ++facute;
        etape.la(deFacut / 9 + facute, deFacut + deFacut / 9);
    };
    // The reads of the register tell the window where it stands.
    const auto tine = [&] {
        if (etape.mers)
            etape.mers->tine();
    };
    const PersoaneStraine persoane = planificaPersoane(plan, citit, aici, registru, chei.membru, unul, tine);
    PersoaneInCereri inCereri(registru, tine);
    std::vector<FamilieStraina> familii = verificaFamiliile(plan.rez, {citit, aici, persoane, inCereri}, inCereri, unul);
    if (const std::optional<QString> nimic = nimicDeScris(plan.rez, static_cast<qsizetype>(familii.size())))
        return refuzPlan(*nimic);
    planificaFamiliile(plan, familii, aici, registru, chei.familie);
    etape.la(1, 1, true);
    return plan;
}

// The first keys of the new rows as they would be drawn now, for a count:
// the largest of the register's plus one.
PrimeleChei primeleChei(const Database& db)
{
    const auto urmatoarea = [&](const char* sql) { return db.scalar(QString::fromLatin1(sql)).toLongLong(); };
    PrimeleChei chei;
    chei.membru = urmatoarea("SELECT COALESCE(MAX(MembruID), 0) + 1 FROM Membrii");
    chei.familie = std::max(urmatoarea("SELECT COALESCE(MAX(FamilieID), 0) + 1 FROM Familii"),
                            urmatoarea("SELECT COALESCE(MAX(CerereID), 0) + 1 FROM Cereri"));
    return chei;
}

} // namespace kestrova::importstrain

// ---- the register import's plan (importregistru.h)

namespace kestrova::importregistru {

// ---- plan: the dossier and application numbers, a taken one giving way to
// a free one (NumereImport); 0 for a family that keeps its own.
std::vector<qint64> Import::planificaNumerele(const std::vector<int>& familii)
{
    NumereImport numere(m_db);
    for (const int i : familii)
        numere.Adauga(m_dosare[m_dosar.value(m_cereri[i].dosar)].nrDosar, m_cereri[i].nr.toLongLong());
    return numere.Imparte(
        [&](std::size_t k) {
            const QString titular = numeTitular(m_cereri[familii[k]].titular);
            return titular.isEmpty() ? QStringLiteral("familia fara titular") : QStringLiteral("familia ") + titular;
        },
        m_rez.NumereSchimbate);
}

// What the import would write, told before the question: the numbers that
// change, the decisions that share a number, nothing written.
RezultatImport Import::numara(const std::vector<int>& familii, const std::vector<qint64>& numereNoi)
{
    // The decisions that share a number and year with the register's:
    // the families' keys as they would be written, nothing else.
    m_db.exec(QStringLiteral("CREATE TEMP TABLE import_cereri (nou INTEGER PRIMARY KEY, vechi INTEGER NOT NULL, "
                             "dosar INTEGER NOT NULL, nrdosar INTEGER NOT NULL, nrcerere INTEGER NOT NULL)"));
    struct Sterge {
        Database& db;
        ~Sterge()
        {
            try {
                db.exec(QStringLiteral("DROP TABLE IF EXISTS temp.import_cereri"));
            } catch (const DbError&) {
            }
        }
    } sterge{m_db};
    scrieNumere(m_db, QStringLiteral("INSERT INTO temp.import_cereri (nou, vechi, dosar, nrdosar, nrcerere) "
                                     "VALUES (?, ?, ?, ?, ?)"),
                numereFamilii(familii, numereNoi, 1), [&] { m_mers.tine(); });
    dispozitiiComune(static_cast<qint64>(familii.size()));
    RezultatImport numarat = m_rez;
    numarat.stare = RezultatImport::Stare::Importat; // what would be written
    numarat.Cereri = static_cast<int>(familii.size());
    return numarat;
}

// ---- plan: the persons the families bring, under new keys above this
// register's largest in the order of the file's (temp.import_persoane: every
// person's key here; temp.import_persoane_noi: the new ones). The first new key.
qint64 Import::planificaPersoanele()
{
    RezultatImport& rez = m_rez;
    std::vector<int> folosite;
    {
        std::vector<bool> folosita(m_persoane.size(), false);
        for (const Referinta& r : m_referinte)
            if (m_mers.tine(); m_cereri[r.cerere].inclusa)
                folosita[m_persoana.value(r.persoana)] = true;
        // Persons of the file no family brings.
        std::vector<bool> adusa(m_persoane.size(), false);
        for (std::size_t i = 0; i < m_persoane.size(); ++i)
            if (folosita[i]) {
                folosite.push_back(static_cast<int>(i));
                adusa[m_persoane[i].aceeasi >= 0 ? m_persoane[i].aceeasi : i] = true;
            }
        for (std::size_t i = 0; i < m_persoane.size(); ++i) {
            const PersoanaFisier& p = m_persoane[i];
            if (!adusa[p.aceeasi >= 0 ? p.aceeasi : i] && !p.existenta)
                ++rez.PersoaneNeaduse;
        }
    }
    m_referinte = {};

    // ---- new keys, above this register's largest, in the order of the file's
    m_db.exec(QStringLiteral("CREATE TEMP TABLE import_persoane (vechi INTEGER PRIMARY KEY, nou INTEGER NOT NULL)"));
    m_db.exec(QStringLiteral("CREATE TEMP TABLE import_persoane_noi (nou INTEGER PRIMARY KEY, vechi INTEGER NOT NULL)"));
    std::vector<std::array<qint64, 2>> harta, noi; // old key, new key
    {
        std::vector<qint64> membru(m_persoane.size(), 0);
        std::vector<bool> areCheie(m_persoane.size(), false);
        qint64 urmatorul = m_db.nextKey(Membrii, cheia(Membrii));
        const auto nou = [&](int i) {
            membru[i] = urmatorul++;
            areCheie[i] = true;
            noi.push_back({m_persoane[i].cheie, membru[i]});
            ++rez.Persoane;
        };
        for (const int i : folosite) {
            m_mers.tine();
            if (const std::optional<qint64>& e = m_persoane[i].existenta) {
                membru[i] = *e;
                areCheie[i] = true;
                ++rez.PersoaneExistente;
                continue;
            }
            if (m_persoane[i].aceeasi < 0)
                nou(i);
        }
        for (const int i : folosite) {
            const int prima = m_persoane[i].aceeasi;
            if (prima < 0)
                continue;
            // The first of its CNP is brought by no family: it comes for this one.
            if (!areCheie[prima])
                nou(prima);
            membru[i] = membru[prima];
            areCheie[i] = true;
        }
        for (std::size_t i = 0; i < m_persoane.size(); ++i)
            if (areCheie[i])
                harta.push_back({m_persoane[i].cheie, membru[i]});
    }
    scrieNumere(m_db, QStringLiteral("INSERT INTO temp.import_persoane (vechi, nou) VALUES (?, ?)"), harta,
                [&] { m_mers.tine(); });
    scrieNumere(m_db, QStringLiteral("INSERT INTO temp.import_persoane_noi (vechi, nou) VALUES (?, ?)"), noi,
                [&] { m_mers.tine(); });
    return noi.empty() ? 0 : noi.front()[1];
}

// ---- plan: the families under new keys from the register's largest plus
// one (temp.import_cereri, with their new numbers); what was read goes once
// they are planned. The first family's key.
qint64 Import::planificaFamiliile(const std::vector<int>& familii, const std::vector<qint64>& numereNoi)
{
    RezultatImport& rez = m_rez;
    const qint64 primaFamilie = std::max(m_db.nextKey(Familii, cheia(Familii)), m_db.nextKey(Cereri, cheia(Cereri)));
    // A family's new dossier and application numbers, 0 for the file's own.
    m_db.exec(QStringLiteral("CREATE TEMP TABLE import_cereri (nou INTEGER PRIMARY KEY, vechi INTEGER NOT NULL, "
                             "dosar INTEGER NOT NULL, nrdosar INTEGER NOT NULL, nrcerere INTEGER NOT NULL)"));
    {
        for (const int i : familii) {
            const CerereFisier& c = m_cereri[i];
            const DosarFisier& d = m_dosare[m_dosar.value(c.dosar)];
            ++rez.Dosare;
            ++rez.Cereri;
            if (d.faraNr)
                ++rez.FaraNrCasa;
            if (d.faraAp)
                ++rez.FaraNrAp;
        }
        scrieNumere(m_db, QStringLiteral("INSERT INTO temp.import_cereri (nou, vechi, dosar, nrdosar, nrcerere) "
                                         "VALUES (?, ?, ?, ?, ?)"),
                    numereFamilii(familii, numereNoi, primaFamilie), [&] { m_mers.tine(); });
    }
    // What was read is not needed any more.
    m_persoane = {};
    m_persoana = {};
    m_cereri = {};
    m_cerere = {};
    m_cerereDosar = {};
    m_cereriFisier = {};
    m_dosare = {};
    m_dosar = {};
    return primaFamilie;
}

} // namespace kestrova::importregistru
