#include "reference/importstrain.h"

#include "core/scrierebloc.h"
#include "reference/mersimport.h"
#include "reference/numereimport.h"
#include "reference/persoanecnp.h"
#include "platform/db/fisiere.h"
#include "platform/ui/ui.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QMap>
#include <QSet>
#include <cmath>
#include <memory>
#include <vector>

namespace kestrova {

namespace {

struct TabelaStraina {
    const char* nume;
    std::vector<const char*> coloane;
};

// The foreign tables and the columns read from each.
const std::vector<TabelaStraina>& tabeleStraine()
{
    static const std::vector<TabelaStraina> t = {
        {"dbo_persoane",
         {"id", "Nume", "Prenume", "cui", "act_serie", "act_numar", "id_loc", "id_strada", "id_nr_postal", "id_nr_bloc",
          "id_nr_ap", "scara"}},
        {"dbo_familie", {"id", "id_pers_titular", "id_pers_membru", "id_relatie_rudenie", "id_ocupatie"}},
        {"dbo_documente_persoane", {"id_pers_doc", "id_tip_doc", "nr_doc"}},
        {"dbo_strazi", {"id", "Nume"}},
        {"dbo_blocuri", {"id_nr_postal", "Nume"}},
        {"dbo_apartamente", {"id", "Nume"}},
        {"dbo_valori_relatie_rudenie", {"id", "Nume"}},
        {"dbo_valori_ocupatie", {"id", "Nume"}},
        {"dbo_venituri_familie", {"id_pers", "id_sursa_venit", "Valoare"}},
    };
    return t;
}

// The import's own columns of the register, added when missing.
struct ColoanaProprie {
    const char* tabela;
    const char* coloana;
    const char* definitie;
};
constexpr ColoanaProprie ColoaneProprii[] = {
    {"Membrii", "ID", "INTEGER"},
    {"Membrii", "id_loc", "INTEGER"},
    {"Membrii", "id_strada", "INTEGER"},
    {"Membrii", "id_nr_postal", "INTEGER"},
    {"Membrii", "id_nr_bloc", "INTEGER"},
    {"Membrii", "id_nr_ap", "INTEGER"},
    {"Membrii", "scara", "TEXT COLLATE NOCASE"},
    {"CereriMembrii", "Rudenie", "TEXT COLLATE NOCASE"},
    {"CereriMembrii", "Ocupatie", "TEXT COLLATE NOCASE"},
    {"CereriMembrii", "TipMembru", "INTEGER"},
};

// Foreign keys compared as the foreign register wrote them: 12, 12.0 and
// "12" are one key. An empty text for NULL.
QString cheie(const QVariant& v)
{
    if (v.isNull())
        return {};
    if (v.typeId() == QMetaType::Double) {
        const double d = v.toDouble();
        if (std::isfinite(d) && d == std::trunc(d) && std::abs(d) < 9e15)
            return QString::number(static_cast<qint64>(d));
    }
    const QString t = v.toString().trimmed();
    bool ok = false;
    const qint64 n = t.toLongLong(&ok);
    return ok ? QString::number(n) : t;
}

QString trim(const QVariant& v)
{
    return v.toString().trimmed();
}

// A whole number or nothing (NULL); a value that is neither is an error.
std::optional<std::optional<qint64>> numarSauGol(const QVariant& v)
{
    const QString k = cheie(v);
    if (k.isEmpty())
        return std::optional<qint64>();
    bool ok = false;
    const qint64 n = k.toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return std::optional<qint64>(n);
}

Param param(const std::optional<qint64>& n)
{
    return n ? Param(*n) : Param();
}

QString tabel(const QString& schema, const char* nume)
{
    return Database::quoteName(schema) + u'.' + Database::quoteName(QString::fromLatin1(nume));
}

// Rows of a foreign table by the key in one column: the first row of each key.
QHash<QString, Row> primulDupa(const Rows& randuri, const QString& coloana)
{
    QHash<QString, Row> out;
    for (const Row& r : randuri) {
        const QString k = cheie(r.value(coloana));
        if (!k.isEmpty() && !out.contains(k))
            out.insert(k, r);
    }
    return out;
}

RezultatImport refuz(const QString& motiv)
{
    RezultatImport r;
    r.stare = RezultatImport::Stare::Refuzat;
    r.motiv = motiv;
    return r;
}

const QString SqlMembru = QStringLiteral(
    "INSERT INTO Membrii (MembruID, Nume, Prenume, CNP, TipAct, SerieBI, NrBI, ID, id_loc, id_strada, id_nr_postal, "
    "id_nr_bloc, id_nr_ap, scara) VALUES (?, ?, ?, ?, 2, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
const QString SqlDosar =
    QStringLiteral("INSERT INTO Familii (FamilieID, NrDosar, Judet, Localitate, Strada, Nr, Ap) VALUES (?, ?, ?, ?, ?, ?, ?)");
const QString SqlCerere = QStringLiteral(
    "INSERT INTO Cereri (CerereID, FamilieID, NrCerere, MembruID1, MembruID2, Stare, VenitTotal, NrMembrii, NrCopii, "
    "Cuantum, TipCerere, Lege416) VALUES (?, ?, ?, ?, ?, 2, 0, ?, 0, 0, 0, 0)");
const QString SqlLegatura = QStringLiteral(
    "INSERT INTO CereriMembrii (CerereID, MembruID, RudenieID, Rudenie, OcupatieID, Ocupatie, TipMembru) "
    "VALUES (?, ?, ?, ?, ?, ?, 0)");
const QString SqlVenit = QStringLiteral("INSERT INTO Venituri (CerereID, CodVenit, Valoare) VALUES (?, ?, ?)");

struct Scriere {
    const QString* sql;
    Params valori;
};

// A family that comes whole: what its dossier, application, member links and
// incomes get, the keys and the number given when it is written.
struct FamilieStraina {
    QString h;        // the holder's key in the foreign register
    QString titular;  // the holder's name, for the end message
    qint64 nrDosar;   // the foreign dossier number, 0 without one
    std::optional<QString> strada, nr, ap;
    qint64 titularID;
    qint64 membri;
    QList<Params> legaturi; // each without the application's key, which goes first
    QMap<qint64, Currency> venitPeCod;
};

// The first keys of the new rows: drawn by the caller inside the writing
// transaction; a plan made only to be counted leaves them at 1.
struct PrimeleChei {
    qint64 membru = 1;
    qint64 familie = 1;
};

struct Plan {
    RezultatImport rez; // Refuzat with the reason, or what will be written
    std::vector<Scriere> scrieri;
};

Plan refuzPlan(const QString& motiv)
{
    return {refuz(motiv), {}};
}

// What the foreign tables of `schema` in `strain` bring into the register of
// `registru`, nothing written. The two are one database when the foreign
// tables are in the register's file or attached to it.
// The window, when there is one, is told from `deLa` to `panaLa`.
struct Etape {
    Mers* mers = nullptr;
    int deLa = 0, panaLa = 0;
    void la(qint64 facut, qint64 total, bool acum = false) const
    {
        if (mers)
            mers->intre(deLa, panaLa, facut, total, acum);
    }
};

// Plan and write on the import's window: the count before the question,
// the plan made again inside the writing transaction, the rows written.
constexpr int PasNumarat = 500;
constexpr int PasPlanificat = 600;

Plan planifica(const Database& registru, const Database& strain, const QString& schema, PrimeleChei chei,
               const Etape& etape = {})
{
    Plan plan;
    RezultatImport& rez = plan.rez;
    rez.stare = RezultatImport::Stare::Importat; // what the writing will report, unless refused below
    // The reading of the tables is a tenth of the stage, the persons and
    // families the rest; the window is told between the tables read.
    etape.la(0, 100, true);

    const Rows persoane = strain.query(QStringLiteral("SELECT id, Nume, Prenume, cui, act_serie, act_numar, id_loc, "
                                                      "id_strada, id_nr_postal, id_nr_bloc, id_nr_ap, scara FROM %1 "
                                                      "ORDER BY id")
                                           .arg(tabel(schema, "dbo_persoane")));
    etape.la(3, 100, true);

    // The foreign persons' ids already in the register: imported before.
    if (registru.columnExists(QStringLiteral("Membrii"), QStringLiteral("ID"))) {
        QSet<QString> aici;
        registru.forEach(QStringLiteral("SELECT ID FROM Membrii WHERE ID IS NOT NULL"), {},
                         [&](const Row& r) { aici.insert(cheie(r.value(0))); });
        qint64 deja = 0;
        for (const Row& r : persoane)
            if (aici.contains(cheie(r.value(QStringLiteral("id")))))
                ++deja;
        if (deja > 0)
            return refuzPlan((deja == 1 ? QStringLiteral("1 persoana din dbo_persoane este deja")
                                        : QStringLiteral("%1 din dbo_persoane sunt deja")
                                              .arg(Numarat(deja, QStringLiteral("persoana"), QStringLiteral("persoane"))))
                             + QStringLiteral(" in registru (acelasi ID): registrul strain a fost importat deja. Nu "
                                              "s-a importat nimic."));
    }

    const std::optional<Row> primarie = registru.first(QStringLiteral("SELECT Judet, Localitate FROM DatePrimarie"));
    const QString judet = primarie ? primarie->text(QStringLiteral("Judet")).trimmed() : QString();
    const QString localitate = primarie ? primarie->text(QStringLiteral("Localitate")).trimmed() : QString();
    if (judet.isEmpty() || localitate.isEmpty())
        return refuzPlan(QStringLiteral("Introduceti mai intai datele primariei (judetul si localitatea): dosarele "
                                        "importate le primesc. Nu s-a importat nimic."));

    etape.la(5, 100, true);
    const QHash<QString, Row> persoanaDupaId = primulDupa(persoane, QStringLiteral("id"));
    const QHash<QString, Row> documente = primulDupa(
        strain.query(QStringLiteral("SELECT id_pers_doc, nr_doc FROM %1 WHERE id_tip_doc = 2")
                         .arg(tabel(schema, "dbo_documente_persoane"))),
        QStringLiteral("id_pers_doc"));
    const auto dupaId = [&](const char* t, const char* coloana) {
        return primulDupa(strain.query(QStringLiteral("SELECT * FROM %1").arg(tabel(schema, t))), QString::fromLatin1(coloana));
    };
    const QHash<QString, Row> strazi = dupaId("dbo_strazi", "id");
    const QHash<QString, Row> blocuri = dupaId("dbo_blocuri", "id_nr_postal");
    const QHash<QString, Row> apartamente = dupaId("dbo_apartamente", "id");
    const QHash<QString, Row> rudenii = dupaId("dbo_valori_relatie_rudenie", "id");
    const QHash<QString, Row> ocupatii = dupaId("dbo_valori_ocupatie", "id");
    const QHash<QString, Row> venituri = dupaId("dbo_venituri_familie", "id_pers");
    etape.la(7, 100, true);
    const Rows familie = strain.query(QStringLiteral("SELECT id_pers_titular, id_pers_membru, id_relatie_rudenie, "
                                                     "id_ocupatie FROM %1 ORDER BY id_pers_titular, id_pers_membru")
                                          .arg(tabel(schema, "dbo_familie")));
    // The income codes the application editor shows, when the register has its list.
    QSet<qint64> coduriVenit;
    for (const Row& r : registru.query(QStringLiteral("SELECT CodVenit FROM ListaVenituri")))
        coduriVenit.insert(r.integer(QStringLiteral("CodVenit")));
    etape.la(10, 100, true);
    const qint64 deFacut = persoane.size() + familie.size();
    qint64 facute = 0;
    const auto unul = [&] {
        ++facute;
        etape.la(deFacut / 9 + facute, deFacut + deFacut / 9);
    };

    // Persons: one person per CNP, as the person editor keeps them; a
    // foreign person the register holds already (same CNP and name) is that
    // person, in the families too.
    PersoaneDupaCnp cnpuri(registru);
    QHash<QString, qint64> membru;          // foreign id -> MembruID
    QHash<QString, QString> persoanaGresita; // foreign id -> why it did not come
    qint64 urmator = chei.membru;
    for (const Row& r : persoane) {
        unul();
        const QString id = cheie(r.value(QStringLiteral("id")));
        std::optional<PersoaneDupaCnp::Potrivire> potrivire;
        const auto gresit = [&]() -> std::optional<QString> {
            if (!numarSauGol(r.value(QStringLiteral("id"))).value_or(std::nullopt))
                return QStringLiteral("id: valoarea \"%1\" nu este un numar intreg").arg(id);
            const std::pair<const char*, QVariant> texte[] = {
                {"Nume", trim(r.value(QStringLiteral("Nume")))},
                {"Prenume", trim(r.value(QStringLiteral("Prenume")))},
                {"CNP", r.value(QStringLiteral("cui"))},
                {"SerieBI", trim(r.value(QStringLiteral("act_serie")))},
                {"NrBI", trim(r.value(QStringLiteral("act_numar")))},
            };
            for (const auto& [coloana, valoare] : texte)
                if (std::optional<QString> m = ValoareNepermisa(QStringLiteral("Membrii"), QString::fromLatin1(coloana), valoare))
                    return m;
            for (const char* c : {"id_loc", "id_strada", "id_nr_postal", "id_nr_bloc", "id_nr_ap"})
                if (!numarSauGol(r.value(QString::fromLatin1(c))))
                    return QStringLiteral("%1: valoarea \"%2\" nu este un numar intreg")
                        .arg(QString::fromLatin1(c), r.value(QString::fromLatin1(c)).toString().left(40));
            potrivire = cnpuri.Potriveste(id.toLongLong(), trim(r.value(QStringLiteral("cui"))),
                                          trim(r.value(QStringLiteral("Nume"))), trim(r.value(QStringLiteral("Prenume"))),
                                          QStringLiteral("dbo_persoane"));
            if (potrivire->fel == PersoaneDupaCnp::Potrivire::Fel::Refuzata)
                return QStringLiteral("CNP: ") + potrivire->motiv;
            return std::nullopt;
        }();
        if (gresit) {
            rez.Omise << QStringLiteral("persoana %1: ").arg(id) + *gresit;
            if (!persoanaGresita.contains(id) && !membru.contains(id))
                persoanaGresita.insert(id, *gresit);
            continue;
        }
        if (potrivire->fel == PersoaneDupaCnp::Potrivire::Fel::DinRegistru) {
            if (!membru.contains(id))
                membru.insert(id, potrivire->cheie);
            ++rez.PersoaneExistente;
            continue;
        }
        if (potrivire->fel == PersoaneDupaCnp::Potrivire::Fel::CaPrima) {
            // The same person twice in the foreign register: one person here.
            if (!membru.contains(id))
                membru.insert(id, membru.value(QString::number(potrivire->cheie)));
            continue;
        }
        const qint64 nou = urmator++;
        if (!membru.contains(id))
            membru.insert(id, nou);
        const auto numar = [&](const char* c) { return param(*numarSauGol(r.value(QString::fromLatin1(c)))); };
        plan.scrieri.push_back({&SqlMembru,
                                {nou, trim(r.value(QStringLiteral("Nume"))), trim(r.value(QStringLiteral("Prenume"))),
                                 r.value(QStringLiteral("cui")), trim(r.value(QStringLiteral("act_serie"))),
                                 trim(r.value(QStringLiteral("act_numar"))), numar("id"), numar("id_loc"),
                                 numar("id_strada"), numar("id_nr_postal"), numar("id_nr_bloc"), numar("id_nr_ap"),
                                 r.value(QStringLiteral("scara"))}});
        ++rez.Persoane;
    }

    // Families, each whole or left out with why: the rows of one holder
    // follow each other.
    std::vector<FamilieStraina> familii;
    for (qsizetype inceput = 0; inceput < familie.size();) {
        const QString h = cheie(familie[inceput].value(QStringLiteral("id_pers_titular")));
        qsizetype sfarsit = inceput;
        while (sfarsit < familie.size() && cheie(familie[sfarsit].value(QStringLiteral("id_pers_titular"))) == h)
            ++sfarsit;
        const QList<Row> randuri = familie.mid(inceput, sfarsit - inceput);
        for (qsizetype i = inceput; i < sfarsit; ++i)
            unul();
        inceput = sfarsit;

        // The dossier's number, by which the clerk finds the family too.
        const std::optional<Row> doc =
            documente.contains(h) ? std::optional<Row>(documente.value(h)) : std::nullopt;
        const QString nrDoc = doc ? trim(doc->value(QStringLiteral("nr_doc"))) : QString();
        const QString dosarul = nrDoc.isEmpty() || nrDoc == QStringLiteral("0") ? QStringLiteral("fara numar de dosar")
                                                                              : QStringLiteral("dosarul nr. ") + TextInMesaj(nrDoc);
        if (!persoanaDupaId.contains(h)) {
            rez.Omise << QStringLiteral("Familie not: ") + h + QStringLiteral(" (%1)").arg(dosarul);
            ++rez.FamiliiOmise;
            continue;
        }
        const Row titular = persoanaDupaId.value(h);
        // The family in the end message: the holder's key in the foreign
        // register, the holder's name and the dossier's number.
        const QString numeTitular = trim(titular.value(QStringLiteral("Nume"))) + u' ' + trim(titular.value(QStringLiteral("Prenume")));
        const QString cine = QStringLiteral("%1 (%2, %3)").arg(h, TextInMesaj(numeTitular.trimmed()), dosarul);
        if (!membru.contains(h)) {
            rez.Omise << QStringLiteral("INCORECT. Trebuie sa existe obligatoriu titularul (familia %1)").arg(cine)
                    + (persoanaGresita.contains(h) ? QStringLiteral(": ") + persoanaGresita.value(h) : QString());
            ++rez.FamiliiOmise;
            continue;
        }
        const QString numeFamilie = QStringLiteral("Familia %1: ").arg(cine);

        // The dossier.
        std::optional<QString> gresit = ValoareNepermisa(QStringLiteral("Familii"), QStringLiteral("NrDosar"), nrDoc);
        const auto gaseste = [&](const QHash<QString, Row>& t, const char* coloana) -> std::optional<QString> {
            const QString k = cheie(titular.value(QString::fromLatin1(coloana)));
            if (!t.contains(k))
                return std::nullopt;
            return trim(t.value(k).value(QStringLiteral("Nume")));
        };
        FamilieStraina f{h,
                         numeTitular.trimmed(),
                         nrDoc.toLongLong(),
                         gaseste(strazi, "id_strada"),
                         gaseste(blocuri, "id_nr_postal"),
                         gaseste(apartamente, "id_nr_ap"),
                         membru.value(h),
                         qint64(randuri.size()),
                         {},
                         {}};
        for (const auto& [coloana, valoare] : {std::pair{"Strada", f.strada}, std::pair{"Nr", f.nr}, std::pair{"Ap", f.ap}})
            if (!gresit && valoare)
                gresit = ValoareNepermisa(QStringLiteral("Familii"), QString::fromLatin1(coloana), *valoare);
        if (!gresit)
            gresit = ValoareNepermisa(QStringLiteral("Cereri"), QStringLiteral("NrMembrii"), qlonglong(randuri.size()));
        if (gresit) {
            rez.Omise << numeFamilie + *gresit;
            ++rez.FamiliiOmise;
            continue;
        }

        // The members, every one of them or the family stays out; the first
        // income of each, which the family cannot come without either.
        QHash<qint64, QString> legat; // MembruID -> the member's foreign key
        std::optional<QString> lipsa;
        for (const Row& m : randuri) {
            const QString idMembru = cheie(m.value(QStringLiteral("id_pers_membru")));
            if (!membru.contains(idMembru)) {
                lipsa = QStringLiteral("nu are membrul %1 (%2)")
                            .arg(idMembru, persoanaGresita.contains(idMembru) ? persoanaGresita.value(idMembru)
                                                                              : QStringLiteral("lipseste din dbo_persoane"));
                break;
            }
            const qint64 membruID = membru.value(idMembru);
            if (legat.contains(membruID)) {
                lipsa = legat.value(membruID) == idMembru
                    ? QStringLiteral("membrul %1 apare de doua ori").arg(idMembru)
                    : QStringLiteral("membrii %1 si %2 sunt aceeasi persoana (acelasi CNP si nume)")
                          .arg(legat.value(membruID), idMembru);
                break;
            }
            legat.insert(membruID, idMembru);
            // A value of a list: its key unchanged and its text cut to the column's size.
            struct Valoare {
                QVariant cod = qlonglong(0);
                QString text = QStringLiteral("-");
            };
            const auto valoare = [&](const QHash<QString, Row>& lista, const char* coloana, int lungime) {
                Valoare v;
                const QString k = cheie(m.value(QString::fromLatin1(coloana)));
                if (lista.contains(k)) {
                    v.cod = lista.value(k).value(QStringLiteral("id"));
                    v.text = lista.value(k).value(QStringLiteral("Nume")).toString().left(lungime);
                }
                return v;
            };
            const Valoare rudenie = valoare(rudenii, "id_relatie_rudenie", 80);
            const Valoare ocupatie = valoare(ocupatii, "id_ocupatie", 50);
            std::optional<QString> legaturaGresita =
                ValoareNepermisa(QStringLiteral("CereriMembrii"), QStringLiteral("RudenieID"), rudenie.cod);
            if (!legaturaGresita)
                legaturaGresita =
                    ValoareNepermisa(QStringLiteral("CereriMembrii"), QStringLiteral("OcupatieID"), ocupatie.cod);
            if (legaturaGresita) {
                lipsa = QStringLiteral("membrul %1: ").arg(idMembru) + *legaturaGresita;
                break;
            }
            f.legaturi << Params{membruID, rudenie.cod, rudenie.text, ocupatie.cod, ocupatie.text};

            if (!venituri.contains(idMembru))
                continue;
            const Row venit = venituri.value(idMembru);
            const QVariant cod = venit.value(QStringLiteral("id_sursa_venit"));
            const QVariant suma = venit.value(QStringLiteral("Valoare"));
            std::optional<QString> venitGresit = ValoareNepermisa(QStringLiteral("Venituri"), QStringLiteral("CodVenit"), cod);
            if (!venitGresit)
                venitGresit = ValoareNepermisa(QStringLiteral("Venituri"), QStringLiteral("Valoare"), suma);
            const qint64 c = cheie(cod).toLongLong();
            if (!venitGresit && (cheie(cod).isEmpty() || (!coduriVenit.isEmpty() && !coduriVenit.contains(c))))
                venitGresit = QStringLiteral("CodVenit: sursa de venit \"%1\" nu este in lista veniturilor").arg(cheie(cod));
            const Currency lei = venitGresit ? Currency() : currencyFromDb(suma);
            if (!venitGresit && lei < Currency())
                venitGresit = QStringLiteral("Valoare: venitul %1 este negativ").arg(suma.toString());
            if (venitGresit) {
                lipsa = QStringLiteral("membrul %1: venitul: ").arg(idMembru) + *venitGresit;
                break;
            }
            if (lei > Currency())
                f.venitPeCod[c] = f.venitPeCod.value(c) + lei;
        }
        if (lipsa) {
            rez.Omise << QStringLiteral("Familia %1 nu s-a importat: ").arg(cine) + *lipsa;
            ++rez.FamiliiOmise;
            continue;
        }
        familii.push_back(std::move(f));
    }

    // Dossier and application numbers: one number for both, a taken one
    // replaced by the next free one (NumereImport).
    NumereImport numere(registru);
    for (const FamilieStraina& f : familii)
        numere.Adauga(f.nrDosar, f.nrDosar);
    const std::vector<qint64> noi = numere.Imparte(
        [&](std::size_t i) { return QStringLiteral("familia ") + TextInMesaj(familii[i].titular); },
        rez.NumereSchimbate);

    std::vector<Scriere> cereri, legaturi, veniturileNoi;
    qint64 k = chei.familie;
    for (std::size_t i = 0; i < familii.size(); ++i, ++k) {
        const FamilieStraina& f = familii[i];
        const qint64 nr = noi[i] > 0 ? noi[i] : f.nrDosar;
        plan.scrieri.push_back({&SqlDosar, {k, nr, judet, localitate, f.strada ? Param(*f.strada) : Param(),
                                            f.nr ? Param(*f.nr) : Param(), f.ap ? Param(*f.ap) : Param()}});
        cereri.push_back({&SqlCerere, {k, k, nr, f.titularID, f.titularID, f.membri}});
        ++rez.Dosare;
        ++rez.Cereri;
        if (!f.nr)
            ++rez.FaraNrCasa;
        if (!f.ap)
            ++rez.FaraNrAp;
        for (const Params& l : f.legaturi) {
            legaturi.push_back({&SqlLegatura, Params{k} + l});
            ++rez.Legaturi;
        }
        for (auto it = f.venitPeCod.cbegin(); it != f.venitPeCod.cend(); ++it) {
            veniturileNoi.push_back({&SqlVenit, {k, it.key(), it.value()}});
            ++rez.Venituri;
        }
    }
    for (std::vector<Scriere>* v : {&cereri, &legaturi, &veniturileNoi})
        std::move(v->begin(), v->end(), std::back_inserter(plan.scrieri));
    etape.la(1, 1, true);
    return plan;
}

// Inside the caller's transaction: what the foreign tables of `schema` give,
// written into db under keys and numbers drawn now.
RezultatImport scrie(Database& db, const QString& schema, Mers& mers)
{
    PrimeleChei chei;
    chei.membru = db.nextKey(QStringLiteral("Membrii"), QStringLiteral("MembruID"));
    chei.familie = std::max(db.nextKey(QStringLiteral("Familii"), QStringLiteral("FamilieID")),
                            db.nextKey(QStringLiteral("Cereri"), QStringLiteral("CerereID")));
    mers.eticheta(QStringLiteral("Se pregateste importul..."));
    Plan plan = planifica(db, db, schema, chei, {&mers, PasNumarat, PasPlanificat});
    if (plan.rez.stare != RezultatImport::Stare::Importat)
        return plan.rez;

    mers.eticheta(QStringLiteral("Se importa persoanele si familiile registrului strain..."));
    const int total = static_cast<int>(plan.scrieri.size());
    Mers::Etapa etapa(mers, PasPlanificat, Mers::Pasi, total);
    ScriereBlocuri scriere(db, etapa);
    for (Scriere& s : plan.scrieri)
        if (!scriere.adauga(*s.sql, std::move(s.valori)))
            throw Oprit{};
    if (!scriere.goleste() || !mers.sfarsit())
        throw Oprit{};
    return plan.rez;
}

RezultatImport renuntat()
{
    RezultatImport r;
    r.stare = RezultatImport::Stare::Renuntat;
    return r;
}

// The caller's work under a window of its own, Renuntat on "Renunt".
template <typename F>
RezultatImport subFereastra(F&& f)
{
    const std::unique_ptr<Progress> progres = FereastraImport(QStringLiteral("Se citeste registrul strain..."));
    Mers mers(*progres);
    try {
        return f(mers);
    } catch (const Oprit&) {
        return renuntat();
    }
}

} // namespace

bool AreTabeleStraine(const Database& db, const QString& schema)
{
    for (const TabelaStraina& t : tabeleStraine())
        if (!columnsIn(db, schema, QString::fromLatin1(t.nume)).isEmpty())
            return true;
    return false;
}

std::optional<QString> LipsuriStraine(const Database& db, const QString& schema)
{
    QStringList tabele, coloane;
    for (const TabelaStraina& t : tabeleStraine()) {
        const QString nume = QString::fromLatin1(t.nume);
        const QStringList are = columnsIn(db, schema, nume);
        if (are.isEmpty()) {
            tabele << nume;
            continue;
        }
        for (const char* c : t.coloane)
            if (!are.contains(QString::fromLatin1(c), Qt::CaseInsensitive))
                coloane << nume + u'.' + QString::fromLatin1(c);
    }
    if (tabele.isEmpty() && coloane.isEmpty())
        return std::nullopt;
    QStringList parti;
    if (!tabele.isEmpty())
        parti << (tabele.size() == 1 ? QStringLiteral("tabela ") : QStringLiteral("tabelele ")) + tabele.join(QStringLiteral(", "));
    if (!coloane.isEmpty())
        parti << (coloane.size() == 1 ? QStringLiteral("coloana ") : QStringLiteral("coloanele "))
                     + coloane.join(QStringLiteral(", "));
    return QStringLiteral("Registrul strain nu poate fi importat: lipsesc %1. Nu s-a importat nimic.")
        .arg(parti.join(QStringLiteral("; ")));
}

MarimeStraina NumaraStrain(const Database& db, const QString& schema, const Database* registru, Mers* mers)
{
    MarimeStraina m;
    m.persoane = db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(tabel(schema, "dbo_persoane"))).toLongLong();
    m.familii = db.scalar(QStringLiteral("SELECT COUNT(DISTINCT id_pers_titular) FROM %1").arg(tabel(schema, "dbo_familie")))
                    .toLongLong();
    if (mers)
        mers->eticheta(QStringLiteral("Se citeste registrul strain..."));
    const Plan plan = planifica(registru ? *registru : db, db, schema, {}, {mers, PasVerificat, PasNumarat});
    if (mers)
        mers->la(PasNumarat, true);
    if (plan.rez.stare == RezultatImport::Stare::Refuzat)
        m.refuz = plan.rez.motiv;
    m.numereFolosite = static_cast<int>(plan.rez.NumereSchimbate.size());
    m.familiiOmise = plan.rez.FamiliiOmise;
    m.omise = plan.rez.Omise;
    return m;
}

QString IntrebareStrain(const MarimeStraina& m)
{
    QString text = QStringLiteral("%1 si %2. Se vor adauga in registru persoanele, cate un dosar si o "
                                  "cerere aprobata pentru fiecare familie, cu membrii si veniturile lor.")
                       .arg(Numarat(m.persoane, QStringLiteral("persoana"), QStringLiteral("persoane")),
                            Numarat(m.familii, QStringLiteral("familie"), QStringLiteral("familii")));
    if (m.numereFolosite > 0)
        text += u'\n' + FrazaNumereSchimbate(m.numereFolosite, QStringLiteral("registrul strain"));
    if (!m.omise.isEmpty()) {
        text += u'\n'
            + (m.familiiOmise == 0   ? QStringLiteral("Unele persoane nu se vor importa")
               : m.familiiOmise == 1 ? QStringLiteral("1 familie nu se va importa")
                                     : QStringLiteral("%1 nu se vor importa")
                                           .arg(Numarat(m.familiiOmise, QStringLiteral("familie"), QStringLiteral("familii"))))
            + QStringLiteral(": de ce, mai jos (lista se arata si la sfarsit).");
        text += ListaOmise(m.omise);
    }
    return text;
}

RezultatImport ImportaRegistruStrain(Database& db, const QString& schema, Mers& mers)
{
    if (const std::optional<QString> lipsa = LipsuriStraine(db, schema))
        return refuz(*lipsa);
    // The write lock first: of two PCs importing at once the second finds
    // the first one's persons and is refused.
    Tranzactie t(db);
    for (const ColoanaProprie& c : ColoaneProprii)
        if (!db.columnExists(QString::fromLatin1(c.tabela), QString::fromLatin1(c.coloana)))
            db.addColumn(QString::fromLatin1(c.tabela), QString::fromLatin1(c.coloana), QString::fromLatin1(c.definitie));
    RezultatImport r = scrie(db, schema, mers);
    if (r.stare == RezultatImport::Stare::Importat)
        t.commit();
    return r;
}

RezultatImport ImportaRegistruStrain(Database& db, const QString& schema)
{
    return subFereastra([&](Mers& mers) { return ImportaRegistruStrain(db, schema, mers); });
}

RezultatImport ImportaRegistruStrainDinCopie(Database& db, const QString& copie, const QString& fisier, Mers& mers)
{
    const QString schema = QStringLiteral("strain");
    try {
        attachReadOnly(db, copie, schema);
    } catch (const DbError& e) {
        return refuz(QStringLiteral("Fisierul %1 nu poate fi importat: %2")
                         .arg(QDir::toNativeSeparators(QFileInfo(fisier).absoluteFilePath()), e.description()));
    }
    struct Desprinde {
        Database& db;
        QString schema;
        ~Desprinde()
        {
            try {
                detach(db, schema);
            } catch (const DbError&) {
            }
        }
    } desprinde{db, schema};
    return ImportaRegistruStrain(db, schema, mers);
}

RezultatImport ImportaRegistruStrainDinCopie(Database& db, const QString& copie, const QString& fisier)
{
    return subFereastra([&](Mers& mers) { return ImportaRegistruStrainDinCopie(db, copie, fisier, mers); });
}

} // namespace kestrova
