#include "reference/importstrain.h"

#include "core/bd/catalog.h"
#include "reference/importmesaje.h"
#include "reference/importverificare.h"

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

const QString SqlImportata =
    QStringLiteral("INSERT INTO CereriImportate (CerereID, NrCerere, DataCerere, CNP) VALUES (?, ?, NULL, ?)");

// A family that comes whole: what its dossier, application, member links and
// incomes get, the keys and the number given when it is written.
struct FamilieStraina {
    QString h;          // the holder's key in the foreign register
    QString titular;    // the holder's name, for the end message
    QString cine;       // the family in words: holder's key, name and dossier number
    QString cnpTitular; // what the family is known by at a later run, with its number
    qint64 nrDosar = 0; // the foreign dossier number, 0 without one
    std::optional<QString> strada, nr, ap;
    qint64 titularID = 0;
    qint64 membri = 0;
    QList<Params> legaturi; // each without the application's key, which goes first
    QStringList cnpuri;     // of its members
    QMap<qint64, Currency> venitPeCod;
};

// The first keys of the new rows: drawn again inside the writing transaction.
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

// The window, when there is one, told from `deLa` to `panaLa`.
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

// ---- read: the foreign tables, each once

struct CititStrain {
    Rows persoane;                // by ascending id
    QHash<QString, int> persoana; // id -> its first row
    QHash<QString, int> ori;      // id -> how many rows hold it
    QHash<QString, Row> documente, strazi, blocuri, apartamente, rudenii, ocupatii;
    QHash<QString, QList<Row>> venituri; // every income row of a person
    Rows familie;                        // by holder, then member
};

CititStrain citesteStrain(const Database& strain, const QString& schema, const Etape& etape)
{
    CititStrain c;
    c.persoane = strain.query(QStringLiteral("SELECT id, Nume, Prenume, cui, act_serie, act_numar, id_loc, id_strada, "
                                             "id_nr_postal, id_nr_bloc, id_nr_ap, scara FROM %1 ORDER BY id")
                                  .arg(tabel(schema, "dbo_persoane")));
    for (int i = 0; i < c.persoane.size(); ++i) {
        const QString id = cheie(c.persoane[i].value(0));
        if (!c.persoana.contains(id))
            c.persoana.insert(id, i);
        ++c.ori[id];
    }
    etape.la(5, 100, true);
    c.documente = primulDupa(strain.query(QStringLiteral("SELECT id_pers_doc, nr_doc FROM %1 WHERE id_tip_doc = 2")
                                              .arg(tabel(schema, "dbo_documente_persoane"))),
                             QStringLiteral("id_pers_doc"));
    const auto dupaId = [&](const char* t, const char* coloana) {
        return primulDupa(strain.query(QStringLiteral("SELECT * FROM %1").arg(tabel(schema, t))), QString::fromLatin1(coloana));
    };
    c.strazi = dupaId("dbo_strazi", "id");
    c.blocuri = dupaId("dbo_blocuri", "id_nr_postal");
    c.apartamente = dupaId("dbo_apartamente", "id");
    c.rudenii = dupaId("dbo_valori_relatie_rudenie", "id");
    c.ocupatii = dupaId("dbo_valori_ocupatie", "id");
    for (const Row& r : strain.query(QStringLiteral("SELECT id_pers, id_sursa_venit, Valoare FROM %1")
                                         .arg(tabel(schema, "dbo_venituri_familie"))))
        c.venituri[cheie(r.value(0))] << r;
    etape.la(7, 100, true);
    c.familie = strain.query(QStringLiteral("SELECT id, id_pers_titular, id_pers_membru, id_relatie_rudenie, id_ocupatie "
                                            "FROM %1 ORDER BY id_pers_titular, id_pers_membru, id")
                                 .arg(tabel(schema, "dbo_familie")));
    etape.la(10, 100, true);
    return c;
}

// What the register holds that the plan needs: the town hall's county and
// locality, the list of incomes, and what an earlier run of a foreign
// register brought (its persons by their foreign key, its families by
// their holder).
struct Registrul {
    QString judet, localitate;
    QSet<qint64> coduriVenit;
    QHash<QString, qint64> persoaneAduse; // foreign id -> MembruID
    QSet<QString> titulariAdusi;          // foreign ids of the holders of applications
    QSet<QString> familiiAduse;           // "number|holder's CNP" of the families brought
};

Registrul citesteRegistrul(const Database& registru)
{
    Registrul r;
    if (const std::optional<Row> p = registru.first(QStringLiteral("SELECT Judet, Localitate FROM DatePrimarie"))) {
        r.judet = p->text(QStringLiteral("Judet")).trimmed();
        r.localitate = p->text(QStringLiteral("Localitate")).trimmed();
    }
    registru.forEachRow(QStringLiteral("SELECT CodVenit FROM ListaVenituri"), {},
                        [&](const RowView& v) { r.coduriVenit.insert(v.integer(0)); });
    if (registru.columnExists(QStringLiteral("Membrii"), QStringLiteral("ID"))) {
        registru.forEachRow(QStringLiteral("SELECT ID, MembruID FROM Membrii WHERE ID IS NOT NULL ORDER BY MembruID"), {},
                            [&](const RowView& v) {
                                const QString id = cheie(v.value(0));
                                if (!r.persoaneAduse.contains(id))
                                    r.persoaneAduse.insert(id, v.integer(1));
                            });
        registru.forEachRow(QStringLiteral("SELECT M.ID FROM Cereri AS C JOIN Membrii AS M ON M.MembruID = C.MembruID1 "
                                           "WHERE M.ID IS NOT NULL"),
                            {}, [&](const RowView& v) { r.titulariAdusi.insert(cheie(v.value(0))); });
    }
    registru.forEachRow(QStringLiteral("SELECT NrCerere, CNP FROM CereriImportate WHERE DataCerere IS NULL"), {},
                        [&](const RowView& v) {
                            r.familiiAduse.insert(QString::number(v.integer(0)) + u'|' + v.text(1).trimmed());
                        });
    return r;
}

// ---- check and plan the persons: each as the person editor would take it

struct PersoaneStraine {
    QHash<QString, qint64> membru;   // foreign id -> MembruID
    QHash<QString, QString> gresita; // foreign id -> why it did not come
    QHash<QString, QString> cnp;     // foreign id -> its CNP, trimmed
};

QString numePersoana(const Row& r)
{
    return (trim(r.value(QStringLiteral("Nume"))) + u' ' + trim(r.value(QStringLiteral("Prenume")))).trimmed();
}

// Why a foreign person cannot come, its CNP aside (PersoaneDupaCnp).
std::optional<QString> persoanaGresita(const Row& r, const QString& id, int ori)
{
    if (ori > 1)
        return QStringLiteral("id-ul %1 apare de %2 ori in dbo_persoane").arg(id).arg(ori);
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
    if (std::optional<QString> m = PersoanaNepermisa(trim(r.value(QStringLiteral("Nume"))),
                                                     trim(r.value(QStringLiteral("Prenume"))), trim(r.value(QStringLiteral("cui")))))
        return m;
    for (const char* c : {"id_loc", "id_strada", "id_nr_postal", "id_nr_bloc", "id_nr_ap"})
        if (!numarSauGol(r.value(QString::fromLatin1(c))))
            return QStringLiteral("%1: valoarea \"%2\" nu este un numar intreg")
                .arg(QString::fromLatin1(c), r.value(QString::fromLatin1(c)).toString().left(40));
    // The staircase holds what the dossier's staircase holds.
    if (const catalog::Coloana* sc = ColoanaCatalog(QStringLiteral("Familii"), QStringLiteral("Sc"))) {
        catalog::Coloana scara = *sc;
        scara.nume = QStringLiteral("scara");
        if (std::optional<QString> m = ValoareNepermisaIn(&scara, r.value(QStringLiteral("scara"))))
            return m;
    }
    return std::nullopt;
}

// Every foreign person: the person an earlier run brought, this register's
// person of the same CNP and name, a new person (written by the plan), or
// left out with why.
PersoaneStraine planificaPersoane(Plan& plan, const CititStrain& c, const Registrul& aici, const Database& registru,
                                  qint64 primaCheie, const std::function<void()>& unul)
{
    RezultatImport& rez = plan.rez;
    PersoaneStraine p;
    PersoaneDupaCnp cnpuri(registru);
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

// ---- check the families: each whole, as the editors would let the clerk
// save it, or left out with why

// What the family check needs besides the family's rows.
struct Context {
    const CititStrain& citit;
    const Registrul& aici;
    const PersoaneStraine& persoane;
    const PersoaneInCereri& inCereri;
};

// A member's every income row, added up by source into the family's
// incomes; why a row cannot come, or nothing.
std::optional<QString> venituriMembru(QMap<qint64, Currency>& venitPeCod, const QList<Row>& randuri,
                                      const QSet<qint64>& coduri)
{
    for (qsizetype i = 0; i < randuri.size(); ++i) {
        const QVariant cod = randuri[i].value(QStringLiteral("id_sursa_venit"));
        const QVariant suma = randuri[i].value(QStringLiteral("Valoare"));
        std::optional<QString> gresit = ValoareNepermisa(QStringLiteral("Venituri"), QStringLiteral("CodVenit"), cod);
        if (!gresit)
            gresit = ValoareNepermisa(QStringLiteral("Venituri"), QStringLiteral("Valoare"), suma);
        const qint64 c = cheie(cod).toLongLong();
        if (!gresit && (cheie(cod).isEmpty() || (!coduri.isEmpty() && !coduri.contains(c))))
            gresit = QStringLiteral("CodVenit: sursa de venit \"%1\" nu este in lista veniturilor").arg(cheie(cod));
        const Currency lei = gresit ? Currency() : currencyFromDb(suma);
        if (!gresit && lei < Currency())
            gresit = QStringLiteral("Valoare: venitul %1 este negativ").arg(suma.toString());
        if (gresit)
            return (randuri.size() > 1 ? QStringLiteral("venitul %1 din %2: ").arg(i + 1).arg(randuri.size())
                                       : QStringLiteral("venitul: "))
                + *gresit;
        if (lei > Currency())
            venitPeCod[c] = venitPeCod.value(c) + lei;
    }
    return std::nullopt;
}

// The members of the family, every one of them or the family stays out:
// each a person that came, in no other application, with its kinship,
// occupation and incomes.
std::optional<QString> membriFamiliei(FamilieStraina& f, const QList<Row>& randuri, const Context& x)
{
    QHash<qint64, QString> legat; // MembruID -> the member's foreign key
    for (const Row& m : randuri) {
        const QString idMembru = cheie(m.value(QStringLiteral("id_pers_membru")));
        if (idMembru.isEmpty())
            return QStringLiteral("randul %1 din dbo_familie nu are membru (id_pers_membru este gol)")
                .arg(cheie(m.value(QStringLiteral("id"))).isEmpty() ? QStringLiteral("fara id") : cheie(m.value(QStringLiteral("id"))));
        if (!x.persoane.membru.contains(idMembru))
            return QStringLiteral("nu are membrul %1 (%2)")
                .arg(idMembru, x.persoane.gresita.contains(idMembru) ? x.persoane.gresita.value(idMembru)
                                                                      : QStringLiteral("lipseste din dbo_persoane"));
        const qint64 membruID = x.persoane.membru.value(idMembru);
        if (legat.contains(membruID))
            return legat.value(membruID) == idMembru
                ? QStringLiteral("membrul %1 apare de doua ori").arg(idMembru)
                : QStringLiteral("membrii %1 si %2 sunt aceeasi persoana (acelasi CNP si nume)").arg(legat.value(membruID), idMembru);
        legat.insert(membruID, idMembru);
        const QString cnp = x.persoane.cnp.value(idMembru);
        if (const std::optional<QString> alta = x.inCereri.Refuz(cnp)) {
            const int rand = x.citit.persoana.value(idMembru, -1);
            return QStringLiteral("membrul %1 (%2): %3")
                .arg(idMembru, rand < 0 ? QString() : TextInMesaj(numePersoana(x.citit.persoane[rand])), *alta);
        }
        f.cnpuri << cnp;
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
        const Valoare rudenie = valoare(x.citit.rudenii, "id_relatie_rudenie", 80);
        const Valoare ocupatie = valoare(x.citit.ocupatii, "id_ocupatie", 50);
        std::optional<QString> gresit = ValoareNepermisa(QStringLiteral("CereriMembrii"), QStringLiteral("RudenieID"), rudenie.cod);
        if (!gresit)
            gresit = ValoareNepermisa(QStringLiteral("CereriMembrii"), QStringLiteral("OcupatieID"), ocupatie.cod);
        if (gresit)
            return QStringLiteral("membrul %1: ").arg(idMembru) + *gresit;
        f.legaturi << Params{membruID, rudenie.cod, rudenie.text, ocupatie.cod, ocupatie.text};
        if (const std::optional<QString> v = venituriMembru(f.venitPeCod, x.citit.venituri.value(idMembru), x.aici.coduriVenit))
            return QStringLiteral("membrul %1: ").arg(idMembru) + *v;
    }
    return std::nullopt;
}

// One family of the foreign register, the rows of one holder: whether it
// comes (`f` filled), is here already, or is left out (the line said).
enum class Familia { Vine, Adusa, Omisa };

Familia verificaFamilia(FamilieStraina& f, const QList<Row>& randuri, const Context& x, QString& deCe)
{
    const QString h = cheie(randuri.first().value(QStringLiteral("id_pers_titular")));
    f.h = h;
    if (h.isEmpty()) {
        QStringList ids;
        for (const Row& r : randuri)
            ids << (r.value(QStringLiteral("id")).isNull() ? QStringLiteral("-") : TextInMesaj(cheie(r.value(QStringLiteral("id")))));
        deCe = QStringLiteral("Randurile din dbo_familie cu id %1 nu au titular (id_pers_titular este gol)")
                   .arg(ids.join(QStringLiteral(", ")));
        return Familia::Omisa;
    }
    // The dossier's number, by which the clerk finds the family too.
    const QString nrDoc = x.citit.documente.contains(h) ? trim(x.citit.documente.value(h).value(QStringLiteral("nr_doc"))) : QString();
    const QString dosarul = nrDoc.isEmpty() || nrDoc == QStringLiteral("0") ? QStringLiteral("fara numar de dosar")
                                                                          : QStringLiteral("dosarul nr. ") + TextInMesaj(nrDoc);
    const int randTitular = x.citit.persoana.value(h, -1);
    if (randTitular < 0) {
        deCe = QStringLiteral("Familie not: ") + h + QStringLiteral(" (%1)").arg(dosarul);
        return Familia::Omisa;
    }
    const Row& titular = x.citit.persoane[randTitular];
    f.titular = numePersoana(titular);
    f.cnpTitular = x.persoane.cnp.value(h);
    f.cine = QStringLiteral("%1 (%2, %3)").arg(h, TextInMesaj(f.titular), dosarul);
    f.nrDosar = nrDoc.toLongLong();
    // Brought by an earlier run: its holder is an application's, or its
    // number and holder's CNP were noted.
    if (x.aici.titulariAdusi.contains(h)
        || x.aici.familiiAduse.contains(QString::number(f.nrDosar) + u'|' + f.cnpTitular))
        return Familia::Adusa;
    if (!x.persoane.membru.contains(h)) {
        deCe = QStringLiteral("INCORECT. Trebuie sa existe obligatoriu titularul (familia %1)").arg(f.cine)
            + (x.persoane.gresita.contains(h) ? QStringLiteral(": ") + x.persoane.gresita.value(h) : QString());
        return Familia::Omisa;
    }
    const auto gaseste = [&](const QHash<QString, Row>& t, const char* coloana) -> std::optional<QString> {
        const QString k = cheie(titular.value(QString::fromLatin1(coloana)));
        if (!t.contains(k))
            return std::nullopt;
        return trim(t.value(k).value(QStringLiteral("Nume")));
    };
    f.strada = gaseste(x.citit.strazi, "id_strada");
    f.nr = gaseste(x.citit.blocuri, "id_nr_postal");
    f.ap = gaseste(x.citit.apartamente, "id_nr_ap");
    f.titularID = x.persoane.membru.value(h);
    f.membri = randuri.size();
    std::optional<QString> gresit = ValoareNepermisa(QStringLiteral("Familii"), QStringLiteral("NrDosar"), nrDoc);
    for (const auto& [coloana, valoare] : {std::pair{"Strada", f.strada}, std::pair{"Nr", f.nr}, std::pair{"Ap", f.ap}})
        if (!gresit && valoare)
            gresit = ValoareNepermisa(QStringLiteral("Familii"), QString::fromLatin1(coloana), *valoare);
    if (!gresit)
        gresit = ValoareNepermisa(QStringLiteral("Cereri"), QStringLiteral("NrMembrii"), qlonglong(randuri.size()));
    if (gresit) {
        deCe = QStringLiteral("Familia %1: ").arg(f.cine) + *gresit;
        return Familia::Omisa;
    }
    if (const std::optional<QString> lipsa = membriFamiliei(f, randuri, x)) {
        deCe = QStringLiteral("Familia %1 nu s-a importat: ").arg(f.cine) + *lipsa;
        return Familia::Omisa;
    }
    return Familia::Vine;
}

// Every family of the foreign register, the rows of one holder following
// each other: those that come, in the order of their holders.
std::vector<FamilieStraina> verificaFamiliile(RezultatImport& rez, const Context& x, PersoaneInCereri& inCereri,
                                              const std::function<void()>& unul)
{
    const Rows& familie = x.citit.familie;
    std::vector<FamilieStraina> familii;
    for (qsizetype inceput = 0; inceput < familie.size();) {
        const QString h = cheie(familie[inceput].value(QStringLiteral("id_pers_titular")));
        qsizetype sfarsit = inceput;
        while (sfarsit < familie.size() && cheie(familie[sfarsit].value(QStringLiteral("id_pers_titular"))) == h)
            ++sfarsit;
        for (qsizetype i = inceput; i < sfarsit; ++i)
            unul();
        FamilieStraina f;
        QString deCe;
        switch (verificaFamilia(f, familie.mid(inceput, sfarsit - inceput), x, deCe)) {
        case Familia::Adusa: ++rez.Existente; break;
        case Familia::Omisa:
            rez.Omise << deCe;
            ++rez.FamiliiOmise;
            break;
        case Familia::Vine:
            for (const QString& cnp : f.cnpuri)
                inCereri.Adauga(cnp, QStringLiteral("familia ") + f.cine);
            familii.push_back(std::move(f));
            break;
        }
        inceput = sfarsit;
    }
    return familii;
}

// ---- plan: numbers, keys and the rows written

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
        cereri.push_back({&SqlCerere, {k, k, nr, f.titularID, f.titularID, f.membri}});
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
    if (rez.Persoane > 0 || familii > 0)
        return std::nullopt;
    if (rez.PersoaneDeja > 0)
        return (rez.PersoaneDeja == 1 ? QStringLiteral("1 persoana din dbo_persoane este deja")
                                      : QStringLiteral("%1 din dbo_persoane sunt deja")
                                            .arg(Numarat(rez.PersoaneDeja, QStringLiteral("persoana"), QStringLiteral("persoane"))))
            + QStringLiteral(" in registru (acelasi ID): registrul strain a fost importat deja. Nu s-a importat nimic.")
            + ListaOmise(rez.Omise);
    if (rez.Existente > 0)
        return QStringLiteral("Familiile registrului strain sunt deja in registru: registrul strain a fost importat "
                              "deja. Nu s-a importat nimic.")
            + ListaOmise(rez.Omise);
    return QStringLiteral("Din registrul strain nu se poate importa nici o persoana si nici o familie. Nu s-a importat "
                          "nimic.")
        + ListaOmise(rez.Omise);
}

// What the foreign tables of `schema` in `strain` bring into the register of
// `registru`, nothing written: read, each person and family checked, then
// planned. The two are one database when the foreign tables are in the
// register's file or attached to it.
Plan planifica(const Database& registru, const Database& strain, const QString& schema, PrimeleChei chei,
               const Etape& etape = {})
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
    const PersoaneStraine persoane = planificaPersoane(plan, citit, aici, registru, chei.membru, unul);
    PersoaneInCereri inCereri(registru);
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
    return QStringLiteral("Registrul strain nu poate fi importat: %1 %2. Nu s-a importat nimic.")
        .arg(tabele.size() + coloane.size() == 1 ? QStringLiteral("lipseste") : QStringLiteral("lipsesc"),
             parti.join(QStringLiteral("; ")));
}

MarimeStraina NumaraStrain(const Database& db, const QString& schema, const Database* registru, Mers* mers)
{
    MarimeStraina m;
    m.persoane = db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(tabel(schema, "dbo_persoane"))).toLongLong();
    m.familii = db.scalar(QStringLiteral("SELECT COUNT(DISTINCT id_pers_titular) FROM %1").arg(tabel(schema, "dbo_familie")))
                    .toLongLong();
    if (mers)
        mers->eticheta(QStringLiteral("Se citeste registrul strain..."));
    // The keys as they would be drawn now: a new person is never taken for one of the register's.
    const Database& aici = registru ? *registru : db;
    const Plan plan = planifica(aici, db, schema, primeleChei(aici), {mers, PasVerificat, PasNumarat});
    if (mers)
        mers->la(PasNumarat, true);
    if (plan.rez.stare == RezultatImport::Stare::Refuzat)
        m.refuz = plan.rez.motiv;
    m.numereFolosite = static_cast<int>(plan.rez.NumereSchimbate.size());
    m.familiiOmise = plan.rez.FamiliiOmise;
    m.omise = plan.rez.Omise;
    m.faraNumar = plan.rez.FaraNumar;
    m.familiiNoi = plan.rez.Cereri;
    m.existente = plan.rez.Existente;
    m.persoaneDeja = plan.rez.PersoaneDeja;
    return m;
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
