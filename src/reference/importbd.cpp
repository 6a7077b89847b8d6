#include "reference/importbd.h"
#include "reference/importregistru.h"
#include "reference/mersimport.h"
#include "reference/importstrain.h"
#include "reference/importmesaje.h"
#include "reference/importverificare.h"
#include "reference/persoanecnp.h"

#include "core/asteptare.h"
#include "core/bd/catalog.h"
#include "core/bd/createbd.h"
#include "core/globals.h"
#include "platform/db/dataiso.h"
#include "platform/db/fisiere.h"
#include "platform/ui/redamemoria.h"
#include "platform/ui/ui.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <algorithm>
#include <array>
#include <cmath>
#include <compare>
#include <functional>
#include <limits>
#include <memory>
#include <stdexcept>
#include <vector>

namespace kestrova::importregistru {

QString nativ(const QString& fisier)
{
    return QDir::toNativeSeparators(QFileInfo(fisier).absoluteFilePath());
}

QString caText(const QVariant& v)
{
    return v.isNull() ? QStringLiteral("-") : TextValoare(v);
}

// Whether a dossier's or application's number of the file is none: NULL, an
// empty text or 0. It is written as 0, the register's "no number", and said.
bool faraNumar(const QVariant& v)
{
    if (v.isNull())
        return true;
    const QString t = TextValoare(v).trimmed();
    return t.isEmpty() || t == QStringLiteral("0");
}

// A number of the file as the clerk finds it on the dossier: "nr. 12", or
// "fara numar".
QString numarFisier(const QVariant& v)
{
    if (faraNumar(v))
        return QStringLiteral("fara numar");
    const QString t = TextValoare(v).trimmed();
    return QStringLiteral("nr. ") + TextInMesaj(t);
}

QString cheia(const QString& tabela)
{
    const catalog::Coloana* c = catalog::TabelaDupaNume(tabela).cheie();
    return c ? c->nume : QString();
}

RezultatImport refuz(const QString& motiv)
{
    RezultatImport r;
    r.stare = RezultatImport::Stare::Refuzat;
    r.motiv = motiv;
    return r;
}

RezultatImport renuntat()
{
    RezultatImport r;
    r.stare = RezultatImport::Stare::Renuntat;
    return r;
}

const std::vector<TabelFamilie>& tabeleFamilie()
{
    static const std::vector<TabelFamilie> t = {
        {"Venituri", "CerereID, rowid", nullptr, {}, "Venituri"},
        {"BifeText", "CerereID, rowid", nullptr, {}, "Bunuri"},
        {"Locuinte", "CerereID, rowid", nullptr, {}, "Locuinte"},
        {"CMIesiti", "CerereID, rowid", nullptr, {"MembruID"}, "Membri iesiti"},
        {"Anchete", "AnchetaID", "AnchetaID", {}, "Anchete"},
        {"Dispozitii", "DispozitieID", "DispozitieID", {"BeneficiarID"}, "Dispozitii"},
        {"Adeverinte", "AdevID", "AdevID", {"MembruID"}, "Adeverinte"},
        {"IstoricCereri", "CerereID, rowid", nullptr, {}, "Istoric cereri"},
    };
    return t;
}

namespace {

// NrCerere, DataCerere and the holder's CNP, as one text.
QString semnatura(const QVariant& nrCerere, const QDate& data, const QString& cnp)
{
    return QStringLiteral("%1|%2|%3").arg(nrCerere.toLongLong()).arg(data.toString(Qt::ISODate), cnp.trimmed());
}

// NrCerere, DataCerere and the holder's CNP of every application, as one
// text each: as the application holds them, and, for an application an
// import brought, as the other register held them (a new number it got
// here, or a change made here since, leaves it known).
QSet<QString> semnaturiCereri(const Database& db)
{
    QSet<QString> v;
    db.forEachRow(QStringLiteral("SELECT C.NrCerere, C.DataCerere, M.CNP FROM Cereri AS C "
                                 "LEFT JOIN Membrii AS M ON M.MembruID = C.MembruID1 "
                                 "UNION ALL SELECT NrCerere, DataCerere, CNP FROM CereriImportate"),
                  {}, [&](const RowView& r) { v.insert(semnatura(r.value(0), r.date(1), r.text(2))); });
    return v;
}

} // namespace

// ---- check: why each person cannot come (the values, the person editor's
// rules, a CNP another name holds), or the person of this register it is.
void Import::verificaPersoanele()
{
    PersoaneDupaCnp cnpuri(m_db);
    QHash<qint64, int> locul; // key in the file -> its place among the persons
    for (int i = 0; i < static_cast<int>(m_persoane.size()); ++i) {
        PersoanaFisier& p = m_persoane[i];
        p.existenta.reset();
        p.aceeasi = -1;
        // As the person editor would save it: names and a valid CNP.
        if (!p.gresit)
            p.gresit = PersoanaNepermisa(p.nume, p.prenume, p.cnp);
        if (p.gresit)
            continue;
        locul.insert(p.cheie, i);
        using Fel = PersoaneDupaCnp::Potrivire::Fel;
        const PersoaneDupaCnp::Potrivire r = cnpuri.Potriveste(p.cheie, p.cnp, p.nume, p.prenume, QStringLiteral("fisier"));
        switch (r.fel) {
        case Fel::Noua: break;
        case Fel::DinRegistru: p.existenta = r.cheie; break;
        case Fel::CaPrima: p.aceeasi = locul.value(r.cheie, -1); break;
        case Fel::Refuzata: p.gresit = r.motiv; break;
        }
    }
}

// ---- check: each family whole, or left out with why; those already here
// counted. The families that come, by their application's index, and what
// each is known by at a later import; or why nothing can come.
std::optional<QString> Import::verificaFamiliile(const QString& fisier, std::vector<int>& familii,
                                                 std::vector<Semnatura>& semnaturi)
{
    RezultatImport& rez = m_rez;
    // An application's state is one of this register's states (the list
    // of states, when it has any): the lists and payments go by it.
    QSet<qint64> stari;
    m_db.forEachRow(QStringLiteral("SELECT DataID FROM DateGen WHERE Tip = 1"), {},
                    [&](const RowView& r) { stari.insert(r.integer(0)); });
    for (const Referinta& r : m_referinte)
        if (const std::optional<QString> m = lipsaPersoana(r.persoana))
            m_cereri[r.cerere].problema.retine(r.loc, (r.eticheta.isNull() && r.loc.etapa == EtapaLegaturi
                                                           ? QStringLiteral("membrul %1: ").arg(r.persoana)
                                                           : r.eticheta)
                                                          + *m);
    const QSet<QString> existente = semnaturiCereri(m_db);
    // The persons of each application's member links, and who is in an
    // application already: one person in one application.
    std::vector<std::vector<qint64>> membri(m_cereri.size());
    for (const Referinta& r : m_referinte)
        if (r.loc.etapa == EtapaLegaturi)
            membri[r.cerere].push_back(r.persoana);
    PersoaneInCereri inCereri(m_db);
    for (const DosarFisier& d : m_dosare) {
        const auto it = m_cerereDosar.constFind(d.cheie);
        if (it == m_cerereDosar.constEnd()) {
            rez.Omise << QStringLiteral("dosarul %1 (strada %2): nu are nici o cerere in fisier")
                             .arg(numarFisier(d.nr), d.strada.isEmpty() ? QStringLiteral("-") : d.strada);
            continue;
        }
        CerereFisier& c = m_cereri[*it];
        c.inclusa = false;
        if (!stari.isEmpty() && c.stare && !stari.contains(*c.stare))
            c.problema.retine({EtapaStare, 0, 0}, QStringLiteral("Stare: starea %1 nu exista in lista starilor").arg(*c.stare));
        if (d.gresit)
            c.problema.retine({EtapaDosar, 0, 0}, QStringLiteral("dosarul: ") + *d.gresit);
        if (c.problema.are()) {
            rez.Omise << numeFamilie(c) + QStringLiteral(": ") + c.problema.text;
            ++rez.FamiliiOmise;
            continue;
        }
        // Brought by an earlier import of the file (or typed here): the same
        // number, date and holder's CNP.
        const QString cnpTitular = c.titular ? m_persoane[m_persoana.value(*c.titular)].cnp : QString();
        if (existente.contains(semnatura(c.nr, c.data, cnpTitular))) {
            ++rez.Existente;
            continue;
        }
        if (const std::optional<QString> deCe = inAltaCerere(c, *it, membri, inCereri)) {
            rez.Omise << numeFamilie(c) + QStringLiteral(": ") + *deCe;
            ++rez.FamiliiOmise;
            continue;
        }
        c.inclusa = true;
        if (faraNumar(d.nr) || faraNumar(c.nr))
            rez.FaraNumar << numeFamilie(c);
        familii.push_back(*it);
        semnaturi.push_back({c.nr.toLongLong(), c.data, cnpTitular.trimmed()});
    }
    if (familii.empty() && rez.Existente == 0)
        return ((m_cereri.empty() && m_dosare.empty()
                          ? QStringLiteral("Fisierul %1 nu contine nici o familie. Nu s-a importat nimic.")
                          : QStringLiteral("Nici o familie din fisierul %1 nu se poate importa. Nu s-a importat nimic."))
                         .arg(nativ(fisier))
                     + ListaFaraNumar(rez.FaraNumar) + ListaOmise(rez.Omise));
    if (familii.empty())
        return (QStringLiteral("%1 din fisierul %2 exista deja in baza de date (acelasi numar, aceeasi "
                                    "data si acelasi CNP al titularului): fisierul pare importat deja. Nu s-a "
                                    "importat nimic.")
                         .arg(Numarat(rez.Existente, QStringLiteral("cerere"), QStringLiteral("cereri")))
                         .arg(nativ(fisier))
                     + ListaOmise(rez.Omise));
    return std::nullopt;
}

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
                numereFamilii(familii, numereNoi, 1));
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
            if (m_cereri[r.cerere].inclusa)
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
    scrieNumere(m_db, QStringLiteral("INSERT INTO temp.import_persoane (vechi, nou) VALUES (?, ?)"), harta);
    scrieNumere(m_db, QStringLiteral("INSERT INTO temp.import_persoane_noi (vechi, nou) VALUES (?, ?)"), noi);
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
                    numereFamilii(familii, numereNoi, primaFamilie));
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

RezultatImport Import::scrie(const QString& fisier, bool doarNumara)
{
    m_mers.eticheta(QStringLiteral("Se pregateste importul..."));
    // A count leaves the import as it was read.
    const RezultatImport citit = m_rez;
    verificaPersoanele();
    m_mers.la(PasCitit + 10, true);
    std::vector<int> familii;
    std::vector<Semnatura> semnaturi;
    if (const std::optional<QString> nimic = verificaFamiliile(fisier, familii, semnaturi))
        return refuz(*nimic);
    const std::vector<qint64> numereNoi = planificaNumerele(familii);
    if (doarNumara) {
        const RezultatImport numarat = numara(familii, numereNoi);
        m_rez = citit;
        return numarat;
    }
    const qint64 primaPersoana = planificaPersoanele();
    const qint64 primaFamilie = planificaFamiliile(familii, numereNoi);
    m_mers.la(PasPlanificat, true);

    m_mers.eticheta(QStringLiteral("Se importa persoanele, dosarele si cererile..."));
    const qint64 nrFamilii = static_cast<qint64>(familii.size());
    std::vector<PasCopiere> pasi = pasiDeCopiere(primaPersoana, primaFamilie, nrFamilii);
    dispozitiiComune(nrFamilii);
    copiaza(pasi);
    noteazaSemnaturile(semnaturi, primaFamilie);
    m_db.exec(QStringLiteral("DROP TABLE temp.import_persoane"));
    m_db.exec(QStringLiteral("DROP TABLE temp.import_persoane_noi"));
    m_db.exec(QStringLiteral("DROP TABLE temp.import_cereri"));
    if (!m_mers.sfarsit())
        return renuntat();
    m_rez.stare = RezultatImport::Stare::Importat;
    return m_rez;
}

// Why the family cannot come as the member editor would let the clerk save
// it: an application without members, or a member who is in another
// application already (of this register, or of a family the import takes);
// or nothing, its members then held by it.
std::optional<QString> Import::inAltaCerere(const CerereFisier& c, int index, const std::vector<std::vector<qint64>>& membri,
                                            PersoaneInCereri& inCereri) const
{
    if (c.membri == 0)
        return QStringLiteral("cererea nu are nici un membru in fisier");
    QStringList cnpuri;
    for (const qint64 k : membri[static_cast<std::size_t>(index)]) {
        const PersoanaFisier& p = m_persoane[m_persoana.value(k)];
        if (const std::optional<QString> alta = inCereri.Refuz(p.cnp))
            return QStringLiteral("membrul %1: ").arg(TextInMesaj((p.nume + u' ' + p.prenume).trimmed())) + *alta;
        cnpuri << p.cnp;
    }
    for (const QString& cnp : cnpuri)
        inCereri.Adauga(cnp, numeFamilie(c));
    return std::nullopt;
}

} // namespace kestrova::importregistru

namespace kestrova {

using namespace importregistru;

namespace {

// Asked before anything is written, when numbers would change or decisions
// share a number (RezultatImport counted, not written): whether to go on.
using Intrebare = std::function<bool(const RezultatImport&)>;

// ImportaCopie under the caller's progress window.
RezultatImport importaCopie(Database& db, const QString& copie, const QString& fisier, Mers& mers,
                            const Intrebare& intreaba)
{
    Import import(db, mers);
    {
        // The upgrade works on the copy.
        Database sursa;
        const QString neimportabil = QStringLiteral("Fisierul %1 nu poate fi importat: ").arg(nativ(fisier));
        try {
            sursa.open(copie);
            VerificaTabeleProgram(sursa);
            if (!sursa.tableExists(CereriMembrii))
                return refuz(neimportabil + QStringLiteral("fisierul nu are tabela %1 a programului").arg(CereriMembrii));
            ActualizareSchema(sursa);
        } catch (const DbError& e) {
            return refuz(neimportabil + e.description());
        }
        mers.la(PasActualizat, true);
        import.citesteCopia(sursa);
    }

    // The copy is read by the statements that write its rows.
    try {
        attachReadOnly(db, copie, SchemaCopie);
    } catch (const DbError& e) {
        return refuz(QStringLiteral("Fisierul %1 nu poate fi importat: %2").arg(nativ(fisier), e.description()));
    }
    struct Desprinde {
        Database& db;
        ~Desprinde()
        {
            try {
                detach(db, SchemaCopie);
            } catch (const DbError&) {
            }
        }
    } desprinde{db};
    // The question outside the transaction: no other PC waits on the clerk.
    if (intreaba) {
        const RezultatImport numarat = import.scrie(fisier, true);
        if (numarat.stare == RezultatImport::Stare::Refuzat)
            return numarat;
        const bool deSpus = !numarat.NumereSchimbate.isEmpty() || !numarat.DispozitiiComune.isEmpty()
            || !numarat.FaraNumar.isEmpty() || !numarat.Omise.isEmpty() || numarat.Existente > 0;
        if (deSpus && !intreaba(numarat))
            return renuntat();
    }
    // The write lock first, then the test of what is here already: of two
    // PCs importing the same file at once the second finds the first one's rows.
    Tranzactie tranzactie(db);
    RezultatImport r = import.scrie(fisier);
    if (r.stare == RezultatImport::Stare::Importat)
        tranzactie.commit();
    return r;
}

} // namespace

RezultatImport ImportaCopieSubFereastra(Database& db, const QString& copie, const QString& fisier, Mers& mers,
                                        const std::function<bool(const RezultatImport&)>& intreaba)
{
    struct Reda {
        ~Reda() { RedaMemoria(); }
    } reda;
    try {
        return importaCopie(db, copie, fisier, mers, intreaba);
    } catch (const Oprit&) {
        return renuntat();
    }
}

namespace {

std::unique_ptr<Progress> fereastraImport()
{
    return FereastraImport(QStringLiteral("Se copiaza fisierul..."));
}

} // namespace

RezultatImport ImportaBaza(Database& db, const QString& fisier)
{
    const std::unique_ptr<Progress> progres = fereastraImport();
    Mers mers(*progres);
    const CopieImport copie;
    if (!copie.valida())
        return refuz(QStringLiteral("Nu s-a putut face copia temporara a fisierului %1: %2").arg(nativ(fisier), copie.eroare()));
    try {
        mers.la(0, true);
        if (const std::optional<QString> motiv = CopiazaSubFereastra(db, fisier, copie.fisier(), &mers))
            return refuz(*motiv);
    } catch (const Oprit&) {
        return renuntat();
    }
    return ImportaCopieSubFereastra(db, copie.fisier(), fisier, mers);
}

RezultatImport ImportaCopie(Database& db, const QString& copie, const QString& fisier)
{
    const std::unique_ptr<Progress> progres = fereastraImport();
    Mers mers(*progres);
    return ImportaCopieSubFereastra(db, copie, fisier, mers);
}

} // namespace kestrova
