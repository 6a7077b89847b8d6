#include "reference/unelteincalzire.h"

#include "platform/ui/numartastat.h"

#include "core/asteptare.h"
#include "core/bd/createbd.h"
#include "core/bd/liste.h"
#include "core/functii.h"
#include "core/scrierebloc.h"
#include "heating/fisierincalzire.h"
#include "platform/db/database.h"
#include "platform/db/eroarebd.h"
#include "platform/db/identitate.h"
#include "platform/ini/jurnal.h"
#include "platform/ui/ui.h"
#include "reference/mentenanta.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <algorithm>
#include <functional>
#include <memory>

namespace kestrova::unelteincalzire {

namespace {

const QString FisierIncalzire = QStringLiteral("Incalzire.db");
const QString FisierBazaGaz = QStringLiteral("BazaGaz.mdb");

// A table and the fields a tool reads or writes in it.
struct Structura {
    QString tabela;
    QStringList campuri;
};

// The first table of `structura` that is missing, or that lacks fields,
// named in a message; true when all are there.
bool VerificaStructura(const Database& db, const QString& fisier, const std::vector<Structura>& structura,
                       bool cuMesaj = true)
{
    for (const Structura& s : structura) {
        if (!db.tableExists(s.tabela)) {
            if (cuMesaj)
                ui().message(QStringLiteral("Lipseste tabela %1 din fisierul %2.").arg(s.tabela, fisier),
                             MsgIcon::Critical);
            return false;
        }
        QStringList lipsa;
        for (const QString& camp : s.campuri)
            if (!db.columnExists(s.tabela, camp))
                lipsa << camp;
        if (!lipsa.isEmpty()) {
            if (cuMesaj)
                ui().message((lipsa.size() == 1 ? QStringLiteral("Lipseste campul %1 din tabela %2 a fisierului %3.")
                                                : QStringLiteral("Lipsesc campurile %1 din tabela %2 a fisierului %3."))
                                 .arg(lipsa.join(QStringLiteral(", ")), s.tabela, fisier),
                             MsgIcon::Critical);
            return false;
        }
    }
    return true;
}

// The words of another file put at the path of the heating file while a
// tool of this window works on it: what the file at the path is, that the
// tool wrote nothing, and what to do here, in the maintenance window.
QString TextAltFisierIncalzire(const QString& fisier, bool faraIdentitate)
{
    // Where the file came from is not known: its identity may be gone or
    // given anew as well as another file's. The advice fits both.
    const QString nativ = QDir::toNativeSeparators(fisier);
    const QString cum = faraIdentitate
        ? QStringLiteral("Baza de date a ajutoarelor de incalzire %1 nu mai are, in timpul operatiei, semnul de "
                         "recunoastere al fisierului deschis pentru operatie")
        : QStringLiteral("Baza de date a ajutoarelor de incalzire %1 are, in timpul operatiei, alt semn de "
                         "recunoastere decat fisierul deschis pentru operatie: este alt fisier, sau acelasi fisier "
                         "caruia i s-a dat alt semn");
    return cum.arg(nativ)
        + QStringLiteral(". Programul nu a scris nimic in el: nu s-a modificat nimic. Daca este fisierul cu care "
                         "lucrati, faceti din nou operatia din fereastra Mentenanta. Numai daca nu este, puneti la loc "
                         "fisierul cu care lucrati si faceti apoi din nou operatia.");
}

// Opens a file of the database folder that must already be there; a
// missing file is a message naming it and false. The file is never created.
// The heating file is known by what it says it is from then on, as the
// heating window knows it: another file put at its path meanwhile is
// refused by every statement, naming it in this window's words.
bool DeschideFisier(Database& db, const QString& caleBD, const QString& nume, bool cuMesaj = true)
{
    const QString cale = QDir(caleBD).filePath(nume);
    if (!QFileInfo(cale).isFile()) {
        if (cuMesaj)
            ui().message(QStringLiteral("Fisierul %1 nu exista in %2.").arg(nume, QDir::toNativeSeparators(caleBD)),
                         MsgIcon::Critical);
        return false;
    }
    // Another PC's lock is waited for in sight, with "Renunt".
    AsteptareInVedere(db);
    db.open(cale);
    if (nume == FisierIncalzire)
        incalzire::UrmaresteFisierul(db, CitesteIdentitate(db), TextAltFisierIncalzire);
    return true;
}

// The question before rows are changed; No is the default.
bool Confirma(const QString& intrebare)
{
    return ui().yesNo(intrebare, MsgIcon::Question, {}, Answer::No);
}

// The dated copy of a file made before it is changed; removed again when
// the change did not happen (refused, stopped, done on another PC), so a
// copy beside the file always stands before a change.
struct CopieInainte {
    QString cale;
    bool pastrata = false;
    CopieInainte() = default;
    CopieInainte(const CopieInainte&) = delete;
    CopieInainte& operator=(const CopieInainte&) = delete;
    ~CopieInainte()
    {
        if (!pastrata && !cale.isEmpty())
            QFile::remove(cale);
    }
};

// A dated copy of the file beside it, before it is changed; when it cannot
// be made the clerk is told why and nothing is changed.
bool CopiazaInainte(Database& db, const QString& nume, CopieInainte& copie)
{
    try {
        copie.cale = db.backup();
        return true;
    } catch (const DbError& e) {
        // Another file at the path is no failure of the copy: what it is,
        // is what the clerk reads.
        if (e.kind() == DbError::Kind::Replaced) {
            ui().message(e.description(), MsgIcon::Critical);
            return false;
        }
        ui().message(QStringLiteral("Nu s-a putut face copia fisierului %1, de aceea nu s-a modificat nimic.\n%2")
                         .arg(nume, e.description()),
                     MsgIcon::Critical);
        return false;
    }
}

void MesajOprit()
{
    ui().message(QStringLiteral("Operatia a fost oprita. Nu s-a modificat nimic."), MsgIcon::Information);
}

// A failure of the file at `fisier` (the heating file, or another file of
// the database folder), naming it.
QString TextEroare(const QString& fisier, const DbError& e)
{
    if (QFileInfo(fisier).fileName() == FisierIncalzire)
        return incalzire::MesajEroare(fisier, e);
    // A failure that names its file already (a wait given up) is not preceded by it again.
    if (e.description().contains(QDir::toNativeSeparators(fisier)))
        return e.description();
    return QStringLiteral("Fisierul %1: ").arg(QDir::toNativeSeparators(fisier)) + e.description();
}

void MesajEroare(const QString& fisier, const DbError& e)
{
    JurnalizeazaEroare(QStringLiteral("%1: eroarea %2").arg(fisier).arg(e.number()));
    ui().message(TextEroare(fisier, e), MsgIcon::Critical);
}

void MesajEroare(const DbError& e)
{
    showError(e.number(), e.description());
}

// Before anything is asked or copied: a file that cannot be written (found
// damaged, or only to be read) is refused, naming it; `actiune` is what was
// asked for ("numerotarea dispozitiilor"). True when refused.
bool FisierNescris(Database& db, const QString& actiune)
{
    if (db.damaged()) {
        MesajEroare(db.file(), EroareDeteriorata());
        return true;
    }
    if (const std::optional<QString> motiv = VerificaScriere(db)) {
        ui().message(QStringLiteral("Nu se poate face %1: %2 Nu s-a schimbat nimic in fisier.").arg(actiune, *motiv),
                     MsgIcon::Warning);
        return true;
    }
    return false;
}

// Read again under the write lock, nothing is left of what the clerk agreed
// to change: another PC did it in between.
void FacutaPeAltCalculator(const QString& facuta)
{
    ui().message(mentenanta::MesajFacutaPeAltCalculator(facuta), MsgIcon::Information);
}

const QString DispozitiiFacute = QStringLiteral("Cererile alese au primit numarul de dispozitie");

// A whole number as the fields give it, read whole; 0 for a text that is
// not one (the fields keep the focus until it is).
qint64 NumarIntreg(const QString& text)
{
    return CitesteNumar(text, FormatNumar{}).intreg();
}

// Walks the neighbours of the ascending numbers; `eroare` is told each pair
// that is not at least 1 apart.
NumereLipsa CautaNumereLipsa(const std::vector<qint64>& numere, const std::function<void(qint64, qint64)>& eroare)
{
    NumereLipsa r;
    for (std::size_t i = 1; i < numere.size(); ++i) {
        const qint64 a = numere[i - 1];
        const qint64 b = numere[i];
        if (b - a < 1) {
            ++r.erori;
            if (eroare)
                eroare(a, b);
        } else if (b - a == 2) {
            r.linii << QString::number(a + 1);
        } else if (b - a > 2) {
            r.linii << QStringLiteral("%1 - %2").arg(a + 1).arg(b - 1);
        }
    }
    r.maxim = numere.empty() ? 0 : numere.back();
    return r;
}

// The choice of applications of the decision numbering, as a condition
// over Cereri with its parameters.
struct Selectie {
    QString conditie;
    Params parametri;
};

Selectie SelectieDispozitie(const CampuriDispozitie& c)
{
    Selectie s;
    s.conditie = QStringLiteral(" WHERE NrCerere >= ? AND NrCerere <= ? AND SesiuneID = ? AND TipID = ?");
    s.parametri = {NumarIntreg(c.nrCerere1), NumarIntreg(c.nrCerere2), *c.sesiuneId, c.tipIncalzire};
    if (!c.siCeleNumerotate)
        s.conditie += QStringLiteral(" AND (NrDispozitie IS NULL OR NrDispozitie = 0 OR NrDispozitie = '')");
    if (c.faraCuantumZero)
        s.conditie += QStringLiteral(" AND Cuantum <> 0");
    return s;
}

} // namespace

std::vector<incalzire::Sesiune> Sesiuni(const QString& caleBD)
{
    std::vector<incalzire::Sesiune> sesiuni;
    try {
        Database inc;
        if (!DeschideFisier(inc, caleBD, FisierIncalzire, false)
            || !VerificaStructura(inc, FisierIncalzire, {{QStringLiteral("Sesiuni"),
                                                         {QStringLiteral("SesiuneID"), QStringLiteral("AnActiv"),
                                                          QStringLiteral("Activ")}}},
                                  false))
            return sesiuni;
        for (const Row& r : inc.query(QStringLiteral("SELECT SesiuneID, AnActiv, Activ FROM Sesiuni "
                                                     "ORDER BY AnActiv, SesiuneID"))) {
            incalzire::Sesiune s;
            s.id = r.integer(QStringLiteral("SesiuneID"));
            if (!r.isNull(QStringLiteral("AnActiv")))
                s.anActiv = static_cast<int>(r.integer(QStringLiteral("AnActiv")));
            s.activ = r.boolean(QStringLiteral("Activ"));
            sesiuni.push_back(s);
        }
    } catch (const DbError& e) {
        MesajEroare(QDir(caleBD).filePath(FisierIncalzire), e);
        sesiuni.clear();
    }
    return sesiuni;
}

NumereLipsa NumereNealocate(const std::vector<qint64>& numere)
{
    return CautaNumereLipsa(numere, {});
}

std::optional<NumereLipsa> NumereNealocateDinFisier(const QString& caleBD, int tipIncalzire)
{
    if (tipIncalzire == 0) {
        ui().message(QStringLiteral("Selectati tipul de incalzire pentru care doriti sa faceti verificarea!"));
        return std::nullopt;
    }
    try {
        Database inc;
        if (!DeschideFisier(inc, caleBD, FisierIncalzire)
            || !VerificaStructura(inc, FisierIncalzire,
                                  {{QStringLiteral("Sesiuni"), {QStringLiteral("SesiuneID"), QStringLiteral("Activ")}},
                                   {QStringLiteral("Cereri"),
                                    {QStringLiteral("NrCerere"), QStringLiteral("SesiuneID"), QStringLiteral("TipID")}}}))
            return std::nullopt;
        const std::optional<incalzire::Sesiune> sesiune = incalzire::SesiuneCurenta(inc);
        if (!sesiune) {
            ui().message(QStringLiteral("Nu este setata perioada de lucru activa. Sunati la tel: 0700-111222"));
            return std::nullopt;
        }
        std::vector<qint64> numere;
        inc.forEach(QStringLiteral("SELECT NrCerere FROM Cereri WHERE SesiuneID = ? AND TipID = ? "
                                   "AND NrCerere IS NOT NULL ORDER BY NrCerere"),
                    {sesiune->id, tipIncalzire},
                    [&](const Row& r) { numere.push_back(r.integer(QStringLiteral("NrCerere"))); });
        return CautaNumereLipsa(numere, [](qint64 a, qint64 b) {
            ui().message(QStringLiteral("Intre numerele de cerere %1 si %2 diferenta nu poate fi mai mica decat 1!")
                             .arg(a)
                             .arg(b),
                         MsgIcon::Critical);
        });
    } catch (const DbError& e) {
        MesajEroare(QDir(caleBD).filePath(FisierIncalzire), e);
        return std::nullopt;
    }
}

std::optional<std::pair<QString, CampDispozitie>> ValidareDispozitie(const CampuriDispozitie& c)
{
    using R = std::pair<QString, CampDispozitie>;
    if (!c.sesiuneId)
        return R{QStringLiteral("An incorect. Selectati din lista un an existent"), CampDispozitie::An};
    if (c.luna < 1 || c.luna > 12)
        return R{QStringLiteral("Luna incorecta. Selectati din lista o luna existenta"), CampDispozitie::Luna};
    if (c.tipIncalzire == 0)
        return R{QStringLiteral("Tip Incalzire incorect. Selectati din lista un tip existent"),
                 CampDispozitie::TipIncalzire};
    const QString faraNumar = QStringLiteral("Nu puteti salva datele inainte de a introduce Numarul Dispozitiei");
    if (c.optiune == 0 && NumarIntreg(c.nrDispozitie) == 0)
        return R{faraNumar, CampDispozitie::NrDispozitie};
    if (c.optiune == 1 && NumarIntreg(c.nrDispozitie1) == 0)
        return R{faraNumar, CampDispozitie::NrDispozitie1};
    if (NumarIntreg(c.nrCerere1) == 0)
        return R{QStringLiteral("Nu puteti salva datele inainte de a introduce Numar Cerere de inceput"),
                 CampDispozitie::NrCerere1};
    if (NumarIntreg(c.nrCerere2) == 0)
        return R{QStringLiteral("Nu puteti salva datele inainte de a introduce Numar Cerere de final"),
                 CampDispozitie::NrCerere2};
    return std::nullopt;
}

bool NumeroteazaDispozitii(const QString& caleBD, const CampuriDispozitie& c)
{
    if (const auto eroare = ValidareDispozitie(c)) {
        ui().message(eroare->first);
        return false;
    }
    if (c.optiune != 0 && c.optiune != 1) {
        ui().message(QStringLiteral("Alegeti modul de numerotare!"));
        return false;
    }
    try {
        Database inc;
        if (!DeschideFisier(inc, caleBD, FisierIncalzire)
            || !VerificaStructura(inc, FisierIncalzire,
                                  {{QStringLiteral("Cereri"),
                                    {QStringLiteral("CerereID"), QStringLiteral("NrCerere"), QStringLiteral("SesiuneID"),
                                     QStringLiteral("TipID"), QStringLiteral("NrDispozitie"),
                                     QStringLiteral("DataDispozitie"), QStringLiteral("Cuantum")}}}))
            return false;

        const Selectie s = SelectieDispozitie(c);
        const qint64 n = inc.scalar(QStringLiteral("SELECT COUNT(*) FROM Cereri") + s.conditie, s.parametri).toLongLong();
        if (n == 0) {
            ui().message(QStringLiteral("Nu exista cereri de numerotat pentru datele alese. Nu s-a modificat nimic."));
            return false;
        }
        if (FisierNescris(inc, QStringLiteral("numerotarea dispozitiilor")))
            return false;
        // A file of an earlier program is given its identity before the
        // question, as the heating window gives it: the file the clerk
        // agrees to change is the one numbered.
        incalzire::UrmaresteFisierul(inc, DaIdentitate(inc, TipFisier::Incalzire), TextAltFisierIncalzire);
        if (!Confirma(QStringLiteral("Se vor modifica %1 cereri din fisierul %2. Continuati?").arg(n).arg(FisierIncalzire)))
            return false;
        CopieInainte copie;
        if (!CopiazaInainte(inc, FisierIncalzire, copie))
            return false;

        const bool cuData = c.data.isValid();
        Tranzactie t(inc);
        if (c.optiune == 0) {
            Params p{NumarIntreg(c.nrDispozitie)};
            if (cuData)
                p << c.data;
            p << s.parametri;
            // The selection is made again by the statement, under the write lock.
            if (inc.exec(QStringLiteral("UPDATE Cereri SET NrDispozitie = ?")
                             + (cuData ? QStringLiteral(", DataDispozitie = ?") : QString()) + s.conditie,
                         p)
                == 0) {
                FacutaPeAltCalculator(DispozitiiFacute);
                return false;
            }
            t.commit();
            copie.pastrata = true;
        } else {
            QList<qint64> chei;
            inc.forEach(QStringLiteral("SELECT CerereID FROM Cereri") + s.conditie
                            + QStringLiteral(" ORDER BY NrCerere, CerereID"),
                        s.parametri, [&](const Row& r) { chei << r.integer(QStringLiteral("CerereID")); });
            if (chei.isEmpty()) {
                FacutaPeAltCalculator(DispozitiiFacute);
                return false;
            }
            const QString update = cuData
                                       ? QStringLiteral("UPDATE Cereri SET NrDispozitie = ?, DataDispozitie = ? WHERE CerereID = ?")
                                       : QStringLiteral("UPDATE Cereri SET NrDispozitie = ? WHERE CerereID = ?");
            const qint64 primul = NumarIntreg(c.nrDispozitie1);
            const int total = static_cast<int>(chei.size());
            const std::unique_ptr<Progress> progres =
                ui().progress(QStringLiteral("Se numeroteaza dispozitiile..."), total, QStringLiteral("Mentenanta"));
            ScriereBlocuri scriere(inc, *progres);
            bool continua = true;
            for (int k = 0; k < total && continua; ++k) {
                Params p{primul + k};
                if (cuData)
                    p << c.data;
                p << chei[k];
                continua = scriere.adauga(update, p);
            }
            if (!continua || !scriere.incheie(total)) {
                MesajOprit();
                return false;
            }
            t.commit();
            copie.pastrata = true;
            ui().message(QStringLiteral("Au fost modificate %1 cereri\nUltimul nr de dispozitie alocate este: %2")
                             .arg(total)
                             .arg(primul + total - 1));
        }
        ui().message(QStringLiteral("Actualizarea a avut loc cu succes!"));
        return true;
    } catch (const DbError& e) {
        MesajEroare(QDir(caleBD).filePath(FisierIncalzire), e);
        return false;
    }
}

namespace {

// A person of MAR_09 not yet in Membrii.
struct PersoanaNoua {
    QString nume, prenume, cnp, serie, numar;
    std::optional<int> tipAct;
};

// The identity-document kind of an AI code, compared exactly once trimmed.
std::optional<int> TipActDinCod(const QString& ai)
{
    static const std::pair<const char*, int> coduri[] = {
        {"BI", 1}, {"CN", 7}, {"CI", 2}, {"CIB", 2}, {"CIP", 3}, {"CP", 3}, {"PC", 3},
    };
    const QString cod = ai.trimmed();
    for (const auto& [text, tip] : coduri)
        if (cod == QLatin1String(text))
            return tip;
    return std::nullopt;
}

bool ExistaCnp(const Database& db, const QString& cnp)
{
    return db.first(QStringLiteral("SELECT 1 FROM Membrii WHERE CNP = ?"), {cnp}).has_value();
}

// Every person is named, one a line: a long list shows its start in the
// box and the whole of it under "Detalii".
QString Lista(const QStringList& linii)
{
    return linii.join(u'\n');
}

} // namespace

bool ImportaMar09(Database& db)
{
    try {
        const QString fisier = QFileInfo(db.file()).fileName();
        if (!VerificaStructura(db, fisier,
                               {{QStringLiteral("MAR_09"),
                                 {QStringLiteral("DOSAR"), QStringLiteral("Nume"), QStringLiteral("Prenume"),
                                  QStringLiteral("CNP"), QStringLiteral("AI"), QStringLiteral("SAI"),
                                  QStringLiteral("NRAI")}}}))
            return false;

        // The persons to add: each CNP once, in DOSAR order, when Membrii
        // does not hold it yet.
        const auto citeste = [&db](QStringList& repetati) {
            std::vector<PersoanaNoua> noi;
            QSet<QString> vazute;
            db.forEach(QStringLiteral("SELECT Nume, Prenume, CNP, AI, SAI, NRAI FROM MAR_09 ORDER BY DOSAR"), {},
                       [&](const Row& r) {
                           PersoanaNoua p{r.text(QStringLiteral("Nume")), r.text(QStringLiteral("Prenume")),
                                          r.text(QStringLiteral("CNP")).trimmed(), r.text(QStringLiteral("SAI")),
                                          r.text(QStringLiteral("NRAI")), TipActDinCod(r.text(QStringLiteral("AI")))};
                           if (vazute.contains(p.cnp.toUpper()) || ExistaCnp(db, p.cnp)) {
                               repetati << QStringLiteral("%1 %2, CNP %3").arg(p.nume, p.prenume, p.cnp);
                               return;
                           }
                           vazute.insert(p.cnp.toUpper());
                           noi.push_back(std::move(p));
                       });
            return noi;
        };

        QStringList repetati;
        const qsizetype deAdaugat = citeste(repetati).size();
        if (deAdaugat == 0) {
            ui().message(QStringLiteral("Nu exista persoane noi in tabela MAR_09. Nu s-a adaugat nimic."));
            return false;
        }
        if (!Confirma(QStringLiteral("Se vor adauga %1 persoane din tabela MAR_09 in Membrii. Continuati?").arg(deAdaugat)))
            return false;

        // Read again under the write lock: a person another PC added
        // meanwhile is repeated, not added twice.
        Tranzactie t(db);
        repetati.clear();
        const std::vector<PersoanaNoua> noi = citeste(repetati);
        if (noi.empty()) {
            FacutaPeAltCalculator(QStringLiteral("Persoanele din tabela MAR_09 au fost adaugate in Membrii"));
            return false;
        }
        const qint64 primaCheie = db.nextKey(QStringLiteral("Membrii"), QStringLiteral("MembruID"));
        const int total = static_cast<int>(noi.size());
        const std::unique_ptr<Progress> progres =
            ui().progress(QStringLiteral("Se adauga persoanele din MAR_09..."), total, QStringLiteral("Mentenanta"));
        QStringList actNecunoscut;
        const QString insert = QStringLiteral("INSERT INTO Membrii (MembruID, Nume, Prenume, CNP, TipAct, SerieBI, NrBI) "
                                              "VALUES (?, ?, ?, ?, ?, ?, ?)");
        ScriereBlocuri scriere(db, *progres);
        bool continua = true;
        for (int k = 0; k < total && continua; ++k) {
            const PersoanaNoua& p = noi[static_cast<std::size_t>(k)];
            if (!p.tipAct)
                actNecunoscut << QStringLiteral("%1 %2, CNP %3").arg(p.nume, p.prenume, p.cnp);
            continua = scriere.adauga(insert, {primaCheie + k, p.nume, p.prenume, p.cnp, p.tipAct, p.serie, p.numar});
        }
        if (!continua || !scriere.incheie(total)) {
            MesajOprit();
            return false;
        }
        t.commit();

        QStringList parti;
        parti << QStringLiteral("Au fost adaugate %1 persoane in Membrii.").arg(total);
        if (!repetati.isEmpty())
            parti << QStringLiteral("Membru Repetat (nu au fost adaugati):\n") + Lista(repetati);
        if (!actNecunoscut.isEmpty())
            parti << QStringLiteral("Act necunoscut (adaugati fara tip de act):\n") + Lista(actNecunoscut);
        ui().message(parti.join(QStringLiteral("\n\n")));
        ui().message(QStringLiteral("Finalizat"));
        return total > 0;
    } catch (const DbError& e) {
        MesajEroare(e);
        return false;
    }
}

bool ReparaBazaGaz(const QString& caleBD)
{
    try {
        Database gaz;
        if (!DeschideFisier(gaz, caleBD, FisierBazaGaz)
            || !VerificaStructura(gaz, FisierBazaGaz,
                                  {{QStringLiteral("Sheet2"), {QStringLiteral("Nr"), QStringLiteral("Field")}}}))
            return false;

        // A row whose Nr already ends in "/" and its trimmed Field was fixed
        // before: a second run leaves it as it is.
        const QString conditie = QStringLiteral(
            " WHERE Field <> '' AND substr(COALESCE(Nr, ''), -(length(trim(Field)) + 1)) <> '/' || trim(Field)");
        const qint64 n = gaz.scalar(QStringLiteral("SELECT COUNT(*) FROM Sheet2") + conditie).toLongLong();
        if (n == 0) {
            ui().message(QStringLiteral("Nu exista randuri de modificat in tabela Sheet2 a fisierului %1.")
                             .arg(FisierBazaGaz));
            return false;
        }
        if (FisierNescris(gaz, QStringLiteral("modificarea fisierului ") + FisierBazaGaz))
            return false;
        if (!Confirma(QStringLiteral("Se vor modifica %1 randuri din tabela Sheet2 a fisierului %2. Continuati?")
                          .arg(n)
                          .arg(FisierBazaGaz)))
            return false;
        CopieInainte copie;
        if (!CopiazaInainte(gaz, FisierBazaGaz, copie))
            return false;
        Tranzactie t(gaz);
        const int modificate =
            gaz.exec(QStringLiteral("UPDATE Sheet2 SET Nr = COALESCE(Nr, '') || '/' || trim(Field)") + conditie);
        if (modificate == 0) {
            FacutaPeAltCalculator(QStringLiteral("Randurile tabelei Sheet2 a fisierului %1 au fost modificate")
                                      .arg(FisierBazaGaz));
            return false;
        }
        t.commit();
        copie.pastrata = true;
        ui().message(QStringLiteral("Au fost modificate %1 randuri din tabela Sheet2.").arg(modificate));
        return modificate > 0;
    } catch (const DbError& e) {
        MesajEroare(QDir(caleBD).filePath(FisierBazaGaz), e);
        return false;
    }
}

} // namespace kestrova::unelteincalzire
