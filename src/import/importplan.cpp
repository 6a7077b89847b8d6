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

namespace {

QString dinCopie(const QString& tabela)
{
    return SchemaCopie + u'.' + Database::quoteName(tabela);
}

} // namespace

// ---- plan: the dossier and application numbers, a taken one giving way to
// a free one (NumereImport); 0 for a family that keeps its own.
std::vector<qint64> Import::planificaNumerele()
{
    NumereImport numere(m_db);
    m_db.forEachRow(QStringLiteral("SELECT nrdosar, nrcerere FROM temp.import_familii ORDER BY k"), {},
                    [&](const RowView& r) {
                        m_mers.tine();
                        numere.Adauga(r.integer(0), r.integer(1));
                    });
    return numere.Imparte(
        [&](std::size_t k) {
            const QVariant t = m_db.scalar(QStringLiteral("SELECT titular FROM temp.import_familii WHERE k = ?"),
                                           {static_cast<qint64>(k)});
            const QString titular = numeTitular(t.isNull() ? std::nullopt : std::optional<qint64>(t.toLongLong()));
            return titular.isEmpty() ? QStringLiteral("familia fara titular") : QStringLiteral("familia ") + titular;
        },
        m_rez.NumereSchimbate);
}

// What the import would write, told before the question: the numbers that
// change, the decisions that share a number, nothing written.
RezultatImport Import::numara(const std::vector<qint64>& numereNoi)
{
    // The decisions that share a number and year with the register's:
    // the families' keys as they would be written, nothing else.
    m_db.exec(QStringLiteral("CREATE TEMP TABLE import_cereri (nou INTEGER PRIMARY KEY, vechi INTEGER NOT NULL, "
                             "dosar INTEGER NOT NULL, nrdosar INTEGER NOT NULL, nrcerere INTEGER NOT NULL)"));
    scrieCereri(numereNoi, 1);
    dispozitiiComune(m_familii);
    RezultatImport numarat = m_rez;
    numarat.stare = RezultatImport::Stare::Importat; // what would be written
    numarat.Cereri = static_cast<int>(m_familii);
    return numarat;
}

// ---- plan: the persons the families bring, under new keys above this
// register's largest in the order of the file's (temp.import_persoane: every
// person's key here; temp.import_persoane_noi: the new ones). The first new key.
qint64 Import::planificaPersoanele()
{
    RezultatImport& rez = m_rez;
    // The persons the families that come name.
    m_db.exec(QStringLiteral("CREATE TEMP TABLE import_folosite (cheie INTEGER PRIMARY KEY)"));
    const auto folosite = [&](const Tabel& t, const QString& coloana) {
        if (t.gol() || t.pozitie(coloana) < 0 || t.pozitie(QStringLiteral("CerereID")) < 0)
            return;
        const QString k = cheiePersoanaSql(QStringLiteral("s.") + Database::quoteName(coloana));
        m_db.exec(QStringLiteral("INSERT OR IGNORE INTO temp.import_folosite (cheie) SELECT %1 FROM temp.import_familii AS f "
                                 "JOIN %2 AS s ON s.CerereID = f.cerere WHERE s.%3 IS NOT NULL AND %1 <> 0")
                      .arg(k, dinCopie(t.nume), Database::quoteName(coloana)));
        m_mers.tine();
    };
    folosite(m_tCereri, QStringLiteral("MembruID1"));
    folosite(m_tCereri, QStringLiteral("MembruID2"));
    folosite(m_tLegaturi, QStringLiteral("MembruID"));
    for (std::size_t i = 0; i < m_tAlte.size(); ++i)
        for (const char* p : tabeleFamilie()[i].persoane)
            folosite(m_tAlte[i], QString::fromLatin1(p));
    // Persons of the file no family brings: neither they nor the first
    // of the file with their CNP and name, nor are they this register's.
    const qint64 aduse = m_db.scalar(QStringLiteral("SELECT COUNT(*) FROM temp.import_folosite")).toLongLong();
    if (!m_db.first(QStringLiteral("SELECT 1 FROM temp.import_pm"))) {
        // Every person new and its own: those brought are the persons named.
        rez.PersoaneNeaduse += static_cast<int>(m_persoane - aduse);
    } else {
        m_db.exec(QStringLiteral("CREATE TEMP TABLE import_aduse (cheie INTEGER PRIMARY KEY)"));
        m_db.exec(QStringLiteral("INSERT OR IGNORE INTO temp.import_aduse (cheie) SELECT COALESCE(m.aceeasi, f.cheie) FROM "
                                 "temp.import_folosite AS f LEFT JOIN temp.import_pm AS m ON m.cheie = f.cheie"));
        rez.PersoaneNeaduse += static_cast<int>(
            m_db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 AS p LEFT JOIN temp.import_pm AS m ON m.cheie = p.MembruID "
                                       "WHERE m.existenta IS NULL AND NOT EXISTS (SELECT 1 FROM temp.import_aduse AS a "
                                       "WHERE a.cheie = COALESCE(m.aceeasi, p.MembruID))")
                          .arg(dinCopie(Membrii)))
                .toLongLong());
    }
    m_mers.tine();

    // ---- new keys, above this register's largest, in the order of the file's
    m_db.exec(QStringLiteral("CREATE TEMP TABLE import_persoane (vechi INTEGER PRIMARY KEY, nou INTEGER NOT NULL)"));
    m_db.exec(QStringLiteral("CREATE TEMP TABLE import_persoane_noi (nou INTEGER PRIMARY KEY, vechi INTEGER NOT NULL)"));
    qint64 urmatorul = m_db.nextKey(Membrii, cheia(Membrii));
    const qint64 prima = urmatorul;
    // A new person: neither this register's nor the same as an earlier one
    // of the file; the keys follow each other from the row before the first.
    m_db.exec(QStringLiteral("INSERT INTO temp.import_persoane_noi (nou, vechi) VALUES (?, 0)"), {urmatorul - 1});
    const int noi = m_db.exec(QStringLiteral("INSERT INTO temp.import_persoane_noi (vechi) SELECT f.cheie FROM "
                                             "temp.import_folosite AS f WHERE NOT EXISTS (SELECT 1 FROM temp.import_pm AS m "
                                             "WHERE m.cheie = f.cheie) ORDER BY f.cheie"));
    m_db.exec(QStringLiteral("DELETE FROM temp.import_persoane_noi WHERE nou = ?"), {urmatorul - 1});
    urmatorul += noi;
    rez.Persoane += noi;
    m_mers.tine();
    m_db.exec(QStringLiteral("INSERT INTO temp.import_persoane (vechi, nou) SELECT vechi, nou FROM temp.import_persoane_noi"));
    rez.PersoaneExistente += m_db.exec(QStringLiteral("INSERT INTO temp.import_persoane (vechi, nou) SELECT f.cheie, m.existenta FROM "
                                                      "temp.import_folosite AS f JOIN temp.import_pm AS m ON m.cheie = f.cheie "
                                                      "WHERE m.existenta IS NOT NULL"));
    m_mers.tine();
    // A person the file holds twice takes the key of the first of its CNP
    // and name, which comes for it when no family brings it itself.
    std::vector<std::array<qint64, 2>> aceleasi; // the person, the first
    m_db.forEachRow(QStringLiteral("SELECT f.cheie, m.aceeasi FROM temp.import_folosite AS f JOIN temp.import_pm AS m ON "
                                   "m.cheie = f.cheie WHERE m.aceeasi IS NOT NULL ORDER BY f.cheie"),
                    {}, [&](const RowView& r) { aceleasi.push_back({r.integer(0), r.integer(1)}); });
    for (const auto& [k, primul] : aceleasi) {
        m_mers.tine();
        const QVariant v = m_db.scalar(QStringLiteral("SELECT nou FROM temp.import_persoane WHERE vechi = ?"), {primul});
        qint64 cheie = v.isNull() ? 0 : v.toLongLong();
        if (v.isNull()) {
            cheie = urmatorul++;
            ++rez.Persoane;
            m_db.exec(QStringLiteral("INSERT INTO temp.import_persoane_noi (nou, vechi) VALUES (?, ?)"), {cheie, primul});
            m_db.exec(QStringLiteral("INSERT INTO temp.import_persoane (vechi, nou) VALUES (?, ?)"), {primul, cheie});
        }
        m_db.exec(QStringLiteral("INSERT INTO temp.import_persoane (vechi, nou) VALUES (?, ?)"), {k, cheie});
    }
    return urmatorul > prima ? prima : 0;
}

// ---- plan: the families under new keys from the register's largest plus
// one (temp.import_cereri, with their new numbers). The first family's key.
qint64 Import::planificaFamiliile(const std::vector<qint64>& numereNoi)
{
    RezultatImport& rez = m_rez;
    const qint64 primaFamilie = std::max(m_db.nextKey(Familii, cheia(Familii)), m_db.nextKey(Cereri, cheia(Cereri)));
    // A family's new dossier and application numbers, 0 for the file's own.
    m_db.exec(QStringLiteral("CREATE TEMP TABLE import_cereri (nou INTEGER PRIMARY KEY, vechi INTEGER NOT NULL, "
                             "dosar INTEGER NOT NULL, nrdosar INTEGER NOT NULL, nrcerere INTEGER NOT NULL)"));
    rez.Dosare += static_cast<int>(m_familii);
    rez.Cereri += static_cast<int>(m_familii);
    rez.FaraNrCasa += static_cast<int>(m_faraNr);
    rez.FaraNrAp += static_cast<int>(m_faraAp);
    scrieCereri(numereNoi, primaFamilie);
    return primaFamilie;
}

} // namespace kestrova::importregistru
