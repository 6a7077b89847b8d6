#include "reference/importstrain.h"

#include "core/scrierebloc.h"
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

// Inside the caller's transaction: what the foreign tables of `schema` give,
// written into db.
RezultatImport scrie(Database& db, const QString& schema)
{
    RezultatImport rez;

    // The foreign persons' ids already in the register: imported before.
    const qint64 deja = db.scalar(QStringLiteral("SELECT COUNT(*) FROM Membrii WHERE ID IN (SELECT id FROM %1)")
                                      .arg(tabel(schema, "dbo_persoane")))
                            .toLongLong();
    if (deja > 0)
        return refuz(QStringLiteral("%1 persoane din dbo_persoane sunt deja in registru (acelasi ID): registrul strain "
                                    "a fost importat deja. Nu s-a importat nimic.")
                         .arg(deja));

    const std::optional<Row> primarie = db.first(QStringLiteral("SELECT Judet, Localitate FROM DatePrimarie"));
    const QString judet = primarie ? primarie->text(QStringLiteral("Judet")).trimmed() : QString();
    const QString localitate = primarie ? primarie->text(QStringLiteral("Localitate")).trimmed() : QString();
    if (judet.isEmpty() || localitate.isEmpty())
        return refuz(QStringLiteral("Introduceti mai intai datele primariei (judetul si localitatea): dosarele "
                                    "importate le primesc. Nu s-a importat nimic."));

    const Rows persoane = db.query(QStringLiteral("SELECT id, Nume, Prenume, cui, act_serie, act_numar, id_loc, id_strada, "
                                                  "id_nr_postal, id_nr_bloc, id_nr_ap, scara FROM %1 ORDER BY id")
                                       .arg(tabel(schema, "dbo_persoane")));
    const QHash<QString, Row> persoanaDupaId = primulDupa(persoane, QStringLiteral("id"));
    const QHash<QString, Row> documente = primulDupa(
        db.query(QStringLiteral("SELECT id_pers_doc, nr_doc FROM %1 WHERE id_tip_doc = 2")
                     .arg(tabel(schema, "dbo_documente_persoane"))),
        QStringLiteral("id_pers_doc"));
    const auto dupaId = [&](const char* t, const char* coloana) {
        return primulDupa(db.query(QStringLiteral("SELECT * FROM %1").arg(tabel(schema, t))), QString::fromLatin1(coloana));
    };
    const QHash<QString, Row> strazi = dupaId("dbo_strazi", "id");
    const QHash<QString, Row> blocuri = dupaId("dbo_blocuri", "id_nr_postal");
    const QHash<QString, Row> apartamente = dupaId("dbo_apartamente", "id");
    const QHash<QString, Row> rudenii = dupaId("dbo_valori_relatie_rudenie", "id");
    const QHash<QString, Row> ocupatii = dupaId("dbo_valori_ocupatie", "id");
    const QHash<QString, Row> venituri = dupaId("dbo_venituri_familie", "id_pers");
    const Rows familie = db.query(QStringLiteral("SELECT id_pers_titular, id_pers_membru, id_relatie_rudenie, id_ocupatie "
                                                 "FROM %1 ORDER BY id_pers_titular, id_pers_membru")
                                      .arg(tabel(schema, "dbo_familie")));
    // The income codes the application editor shows, when the register has its list.
    QSet<qint64> coduriVenit;
    for (const Row& r : db.query(QStringLiteral("SELECT CodVenit FROM ListaVenituri")))
        coduriVenit.insert(r.integer(QStringLiteral("CodVenit")));

    std::vector<Scriere> plan;

    // Persons: one person per CNP, as the person editor keeps them.
    QHash<QString, QString> cnpAici; // CNP -> the name of the person of this register
    for (const Row& r : db.query(QStringLiteral("SELECT Nume, Prenume, CNP FROM Membrii ORDER BY MembruID"))) {
        const QString cnp = r.text(QStringLiteral("CNP")).trimmed();
        if (!cnp.isEmpty() && !cnpAici.contains(cnp))
            cnpAici.insert(cnp, r.text(QStringLiteral("Nume")).trimmed() + u' ' + r.text(QStringLiteral("Prenume")).trimmed());
    }
    QHash<QString, QString> cnpStrain; // CNP -> id of the foreign person brought with it
    QHash<QString, qint64> membru; // foreign id -> MembruID
    qint64 urmator = db.nextKey(QStringLiteral("Membrii"), QStringLiteral("MembruID"));
    for (const Row& r : persoane) {
        const QString id = cheie(r.value(QStringLiteral("id")));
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
            const QString cnp = trim(r.value(QStringLiteral("cui")));
            if (cnpAici.contains(cnp))
                return QStringLiteral("CNP: CNP-ul %1 este in registru al persoanei %2").arg(cnp, cnpAici.value(cnp));
            if (cnpStrain.contains(cnp))
                return QStringLiteral("CNP: CNP-ul %1 este si al persoanei %2 din dbo_persoane").arg(cnp, cnpStrain.value(cnp));
            return std::nullopt;
        }();
        if (gresit) {
            rez.Omise << QStringLiteral("persoana %1: ").arg(id) + *gresit;
            continue;
        }
        const qint64 nou = urmator++;
        if (!membru.contains(id))
            membru.insert(id, nou);
        if (const QString cnp = trim(r.value(QStringLiteral("cui"))); !cnp.isEmpty())
            cnpStrain.insert(cnp, id);
        const auto numar = [&](const char* c) { return param(*numarSauGol(r.value(QString::fromLatin1(c)))); };
        plan.push_back({&SqlMembru,
                        {nou, trim(r.value(QStringLiteral("Nume"))), trim(r.value(QStringLiteral("Prenume"))),
                         r.value(QStringLiteral("cui")), trim(r.value(QStringLiteral("act_serie"))),
                         trim(r.value(QStringLiteral("act_numar"))), numar("id"), numar("id_loc"), numar("id_strada"),
                         numar("id_nr_postal"), numar("id_nr_bloc"), numar("id_nr_ap"), r.value(QStringLiteral("scara"))}});
        ++rez.Persoane;
    }

    // Families: the rows of one holder follow each other.
    qint64 familieNoua = std::max(db.nextKey(QStringLiteral("Familii"), QStringLiteral("FamilieID")),
                                  db.nextKey(QStringLiteral("Cereri"), QStringLiteral("CerereID")));
    for (qsizetype inceput = 0; inceput < familie.size();) {
        const QString h = cheie(familie[inceput].value(QStringLiteral("id_pers_titular")));
        qsizetype sfarsit = inceput;
        while (sfarsit < familie.size() && cheie(familie[sfarsit].value(QStringLiteral("id_pers_titular"))) == h)
            ++sfarsit;
        const QList<Row> randuri = familie.mid(inceput, sfarsit - inceput);
        inceput = sfarsit;

        if (!persoanaDupaId.contains(h)) {
            rez.Omise << QStringLiteral("Familie not: ") + h;
            continue;
        }
        if (!membru.contains(h)) {
            rez.Omise << QStringLiteral("INCORECT. Trebuie sa existe obligatoriu titularul (familia %1)").arg(h);
            continue;
        }
        const Row titular = persoanaDupaId.value(h);
        const QString numeFamilie = QStringLiteral("Familia %1: ").arg(h);

        // The dossier.
        const std::optional<Row> doc =
            documente.contains(h) ? std::optional<Row>(documente.value(h)) : std::nullopt;
        const QString nrDoc = doc ? trim(doc->value(QStringLiteral("nr_doc"))) : QString();
        std::optional<QString> gresit = ValoareNepermisa(QStringLiteral("Familii"), QStringLiteral("NrDosar"), nrDoc);
        const qint64 nrDosar = nrDoc.toLongLong();
        const auto gaseste = [&](const QHash<QString, Row>& t, const char* coloana) -> std::optional<QString> {
            const QString k = cheie(titular.value(QString::fromLatin1(coloana)));
            if (!t.contains(k))
                return std::nullopt;
            return trim(t.value(k).value(QStringLiteral("Nume")));
        };
        const std::optional<QString> strada = gaseste(strazi, "id_strada");
        const std::optional<QString> nr = gaseste(blocuri, "id_nr_postal");
        const std::optional<QString> ap = gaseste(apartamente, "id_nr_ap");
        for (const auto& [coloana, valoare] : {std::pair{"Strada", strada}, std::pair{"Nr", nr}, std::pair{"Ap", ap}})
            if (!gresit && valoare)
                gresit = ValoareNepermisa(QStringLiteral("Familii"), QString::fromLatin1(coloana), *valoare);
        if (!gresit)
            gresit = ValoareNepermisa(QStringLiteral("Cereri"), QStringLiteral("NrMembrii"), qlonglong(randuri.size()));
        if (gresit) {
            rez.Omise << numeFamilie + *gresit;
            continue;
        }

        const qint64 k = familieNoua++;
        const qint64 titularID = membru.value(h);
        plan.push_back({&SqlDosar, {k, nrDosar, judet, localitate, strada ? Param(*strada) : Param(),
                                    nr ? Param(*nr) : Param(), ap ? Param(*ap) : Param()}});
        plan.push_back({&SqlCerere, {k, k, nrDosar, titularID, titularID, qlonglong(randuri.size())}});
        ++rez.Dosare;
        ++rez.Cereri;
        if (!nr)
            ++rez.FaraNrCasa;
        if (!ap)
            ++rez.FaraNrAp;

        // The members, and the first income of each.
        QMap<qint64, Currency> venitPeCod;
        for (const Row& m : randuri) {
            const QString idMembru = cheie(m.value(QStringLiteral("id_pers_membru")));
            if (!membru.contains(idMembru)) {
                rez.Omise << QStringLiteral("Familia %1 nu are membrul %2").arg(h, idMembru);
                continue;
            }
            const QString numeMembru = QStringLiteral("Familia %1, membrul %2: ").arg(h, idMembru);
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
                rez.Omise << numeMembru + *legaturaGresita;
                continue;
            }
            plan.push_back({&SqlLegatura, {k, membru.value(idMembru), rudenie.cod, rudenie.text, ocupatie.cod, ocupatie.text}});
            ++rez.Legaturi;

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
                rez.Omise << numeMembru + QStringLiteral("venitul nu s-a importat: ") + *venitGresit;
                continue;
            }
            if (lei > Currency())
                venitPeCod[c] = venitPeCod.value(c) + lei;
        }
        for (auto it = venitPeCod.cbegin(); it != venitPeCod.cend(); ++it) {
            plan.push_back({&SqlVenit, {k, it.key(), it.value()}});
            ++rez.Venituri;
        }
    }

    const int total = static_cast<int>(plan.size());
    std::unique_ptr<Progress> progres =
        ui().progress(QStringLiteral("Se importa persoanele si familiile registrului strain..."), total,
                      QStringLiteral("Import"));
    ScriereBlocuri scriere(db, *progres);
    RezultatImport renuntat;
    renuntat.stare = RezultatImport::Stare::Renuntat;
    for (Scriere& s : plan)
        if (!scriere.adauga(*s.sql, std::move(s.valori)))
            return renuntat;
    if (!scriere.incheie(total))
        return renuntat;
    rez.stare = RezultatImport::Stare::Importat;
    return rez;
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

MarimeStraina NumaraStrain(const Database& db, const QString& schema)
{
    MarimeStraina m;
    m.persoane = db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(tabel(schema, "dbo_persoane"))).toLongLong();
    m.familii = db.scalar(QStringLiteral("SELECT COUNT(DISTINCT id_pers_titular) FROM %1").arg(tabel(schema, "dbo_familie")))
                    .toLongLong();
    return m;
}

RezultatImport ImportaRegistruStrain(Database& db, const QString& schema)
{
    if (const std::optional<QString> lipsa = LipsuriStraine(db, schema))
        return refuz(*lipsa);
    // The write lock first: of two PCs importing at once the second finds
    // the first one's persons and is refused.
    Tranzactie t(db);
    for (const ColoanaProprie& c : ColoaneProprii)
        if (!db.columnExists(QString::fromLatin1(c.tabela), QString::fromLatin1(c.coloana)))
            db.addColumn(QString::fromLatin1(c.tabela), QString::fromLatin1(c.coloana), QString::fromLatin1(c.definitie));
    RezultatImport r = scrie(db, schema);
    if (r.stare == RezultatImport::Stare::Importat)
        t.commit();
    return r;
}

RezultatImport ImportaRegistruStrainDinCopie(Database& db, const QString& copie, const QString& fisier)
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
    return ImportaRegistruStrain(db, schema);
}

} // namespace kestrova
