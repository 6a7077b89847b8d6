#include "import/importbd.h"
#include "import/numereimport.h"
#include "import/importregistru.h"
#include "import/mersimport.h"
#include "import/importstrain.h"
#include "import/importmesaje.h"
#include "import/importverificare.h"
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

RezultatImport Import::scrie(const QString& fisier, bool doarNumara)
{
    m_mers.eticheta(QStringLiteral("Se pregateste importul..."));
    std::vector<qint64> numereNoi;
    // The count's decisions, when no other connection has written the
    // register since the count began: what they found here is still there.
    const bool decis = !doarNumara && m_numarat && importstrain::stareRegistru(m_db) == m_numarat->stare;
    if (decis) {
        m_rez = std::move(m_numarat->rez);
        numereNoi = std::move(m_numarat->numereNoi);
        m_numarat.reset();
        // The count's families under keys from 1: drawn now.
        m_db.exec(QStringLiteral("DROP TABLE IF EXISTS temp.import_cereri"));
        m_mers.la(PasFamiliiVerificate, true);
    } else {
        m_numarat.reset();
        // A count leaves the import as it was read.
        const RezultatImport citit = m_rez;
        // The register as it stands before the count reads any of it: a
        // commit of another connection from here on is seen.
        const importstrain::StareRegistru stare = importstrain::stareRegistru(m_db);
        stergeTabeleleRularii();
        verificaPersoanele();
        m_mers.la(PasVerificatPersoane, true);
        if (const std::optional<QString> nimic = verificaFamiliile(fisier))
            return RezultatImport::refuzat(*nimic, m_rez);
        m_mers.la(PasFamiliiVerificate, true);
        numereNoi = planificaNumerele();
        if (doarNumara) {
            const RezultatImport numarat = numara(numereNoi);
            // Kept for the write: the persons' and families' decisions
            // (temp.import_pm, temp.import_familii) and the numbers.
            m_numarat = Numaratoare{stare, m_rez, numereNoi};
            m_rez = citit;
            return numarat;
        }
    }
    const qint64 primaPersoana = planificaPersoanele();
    const qint64 primaFamilie = planificaFamiliile(numereNoi);
    m_mers.la(PasPlanificat, true);

    m_mers.eticheta(QStringLiteral("Se importa persoanele, dosarele si cererile..."));
    std::vector<PasCopiere> pasi = pasiDeCopiere(primaPersoana, primaFamilie, m_familii);
    // The count told them already, of the register as it stands.
    if (!decis)
        dispozitiiComune(m_familii);
    copiaza(pasi);
    noteazaSemnaturile(primaFamilie);
    stergeTabeleleRularii();
    if (!m_mers.sfarsit())
        return RezultatImport::renuntat();
    m_rez.stare = RezultatImport::Stare::Importat;
    return m_rez;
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
    {
        // The upgrade works on the copy.
        Database sursa;
        const QString neimportabil = QStringLiteral("Fisierul %1 nu poate fi importat: ").arg(CaleInMesaj(fisier));
        try {
            sursa.open(copie);
            try {
                VerificaTabeleProgram(sursa);
            } catch (const DbError& e) {
                // A register of the program that lacks what it must hold
                // is incomplete: nothing of it comes, however much it has.
                if (e.kind() == DbError::Kind::Schema && sursa.tableExists(Cereri) && sursa.tableExists(Familii))
                    throw DbError(DbError::Kind::Schema,
                                  QStringLiteral("registrul din el este incomplet: ") + e.description() + u'.');
                throw;
            }
            if (!sursa.tableExists(CereriMembrii))
                return RezultatImport::refuzat(neimportabil + QStringLiteral("fisierul nu are tabela %1 a programului").arg(CereriMembrii));
            // Brought to today's columns: what the upgrade does to the copy
            // is the import's own work, said on its window, never in a box
            // of its own that the clerk would take for her register's.
            mers.eticheta(QStringLiteral("Se aduce la zi copia fisierului..."));
            ActualizareSchema(sursa, VerificareSchema::Facuta, [](const QString&) {});
            // The application of each dossier is found by its dossier, and
            // the member links of an application are read and written in
            // their order without sorting them.
            if (sursa.columnExists(Cereri, QStringLiteral("FamilieID")))
                sursa.exec(QStringLiteral("CREATE INDEX IF NOT EXISTS import_cereri_dosar ON Cereri (FamilieID, CerereID)"));
            if (sursa.columnExists(CereriMembrii, QStringLiteral("CerereID")) && sursa.columnExists(CereriMembrii, QStringLiteral("MembruID")))
                sursa.exec(QStringLiteral("CREATE INDEX IF NOT EXISTS import_legaturi ON CereriMembrii (CerereID, MembruID)"));
        } catch (const DbError& e) {
            return RezultatImport::refuzat(MesajNeimportabil(fisier, e));
        }
        mers.la(PasActualizat, true);
    }

    // The copy is read, and its rows written, through the database's own connection.
    try {
        attachReadOnly(db, copie, SchemaCopie);
    } catch (const DbError& e) {
        return RezultatImport::refuzat(MesajNeimportabil(fisier, e));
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
    // Made after the guard: its temporary tables go before the copy does.
    Import import(db, mers);
    import.citesteCopia();
    // The question outside the transaction: no other PC waits on the clerk.
    if (intreaba) {
        const RezultatImport numarat = import.scrie(fisier, true);
        if (numarat.stare == RezultatImport::Stare::Refuzat)
            return numarat;
        const bool deSpus = !numarat.NumereSchimbate.isEmpty() || !numarat.DispozitiiComune.isEmpty()
            || !numarat.FaraNumar.isEmpty() || !numarat.Omise.isEmpty() || numarat.Existente > 0;
        if (deSpus && !intreaba(numarat))
            return RezultatImport::renuntat();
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
    const RedaLaSfarsit reda;
    try {
        return importaCopie(db, copie, fisier, mers, intreaba);
    } catch (const Oprit&) {
        return RezultatImport::renuntat();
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
        return RezultatImport::refuzat(QStringLiteral("Nu s-a putut face copia temporara a fisierului %1: %2\nNu s-a importat nimic: registrul a ramas cum era.").arg(CaleInMesaj(fisier), copie.eroare()));
    try {
        mers.la(0, true);
        if (const std::optional<QString> motiv = CopiazaSubFereastra(db, fisier, copie.fisier(), &mers))
            return RezultatImport::refuzat(*motiv);
    } catch (const Oprit&) {
        return RezultatImport::renuntat();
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
