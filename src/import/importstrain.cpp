#include "import/importstrain.h"
#include "import/importstrainintern.h"

#include "core/bd/catalog.h"
#include "import/importmesaje.h"
#include "import/importverificare.h"

#include "core/scrierebloc.h"
#include "import/mersimport.h"
#include "import/numereimport.h"
#include "reference/persoanecnp.h"
#include "platform/db/fisiere.h"
#include "platform/ui/redamemoria.h"
#include "platform/ui/ui.h"
#include "platform/ui/fieldbehaviour.h"
#include "platform/ui/numartastat.h"
#include "platform/ui/valoaretinuta.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QMap>
#include <QSet>
#include <cmath>
#include <memory>
#include <optional>
#include <vector>

namespace kestrova::importstrain {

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

QString cheie(const RowView& r, int i)
{
    if (r.storage(i) == RowView::Storage::Integer)
        return QString::number(r.integer(i));
    return cheie(r.value(i));
}

QString trim(const QVariant& v)
{
    return TextPeUnRand(v.toString()).trimmed();
}

// A whole number or nothing (NULL); a value that is neither is an error.
// A number given as text is read by the program's number reader.
std::optional<std::optional<qint64>> numarSauGol(const QVariant& v)
{
    if (v.isNull())
        return std::optional<qint64>();
    if (v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int)
        return std::optional<qint64>(v.toLongLong());
    if (v.typeId() == QMetaType::QString) {
        FormatNumar format;
        format.negativ = true;
        const NumarCitit n = CitesteNumarTastat(v.toString(), format);
        if (n.gol)
            return std::optional<qint64>();
        if (!n.ok())
            return std::nullopt;
        return std::optional<qint64>(n.intreg());
    }
    const QString k = cheie(v);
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

QString cheieAdresa(const QString& p, const char* cheia)
{
    const QString k = QString::fromLatin1(cheia);
    const QString coloana = k == QStringLiteral("kstrada") ? QStringLiteral("id_strada")
        : k == QStringLiteral("kbloc")                     ? QStringLiteral("id_nr_postal")
                                                           : QStringLiteral("id_nr_ap");
    return QStringLiteral("COALESCE(%1.%2, CAST(%1.%3 AS TEXT), '')").arg(p, k, coloana);
}

QString numele(const QString& p)
{
    return QStringLiteral("COALESCE(%1.numele, %1.nume || ' ' || %1.prenume)").arg(p);
}

} // namespace kestrova::importstrain

namespace kestrova {

using namespace importstrain;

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

// The caller's work under a window of its own, Renuntat on "Renunt".
template <typename F>
RezultatImport subFereastra(F&& f)
{
    const std::unique_ptr<Progress> progres = FereastraImport(QStringLiteral("Se citeste registrul strain..."));
    Mers mers(*progres);
    try {
        return f(mers);
    } catch (const Oprit&) {
        return RezultatImport::renuntat();
    }
}

// A file attached for the life of the object.
struct Desprinde {
    Desprinde(Database& db, const QString& schema) : db(db), schema(schema) {}
    ~Desprinde()
    {
        try {
            detach(db, schema);
        } catch (const DbError&) {
        }
    }
    Database& db;
    QString schema;
};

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

MarimeStraina NumaraStrain(Database& db, const QString& schema, Database* registru, Mers* mers,
                           std::shared_ptr<PlanStrain>* planPastrat)
{
    // What the count took goes back to the system.
    const RedaLaSfarsit reda;
    MarimeStraina m;
    m.persoane = db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(tabel(schema, "dbo_persoane"))).toLongLong();
    if (mers)
        mers->eticheta(QStringLiteral("Se citeste registrul strain..."));
    // The plan on the register's connection, the foreign file attached to
    // it read-only when it is another: its temporary tables beside the
    // register's tables.
    Database& aici = registru ? *registru : db;
    QString schemaAici = schema;
    std::optional<Desprinde> desprinde;
    if (&aici != &db) {
        schemaAici = QStringLiteral("strain");
        attachReadOnly(aici, db.file(), schemaAici);
        desprinde.emplace(aici, schemaAici);
    }
    // The keys as they would be drawn now: a new person is never taken for
    // one of the register's. The register as it stands before anything of
    // it is read: a commit of another connection from here on is seen.
    auto pastrat = std::make_shared<PlanStrain>();
    pastrat->db = &aici;
    pastrat->stare = stareRegistru(aici);
    pastrat->import = std::make_unique<importstrain::Import>(aici, schemaAici, Etape{mers, PasVerificat, PasNumarat});
    RezultatImport plan = pastrat->import->planifica(pastrat->stare.chei);
    // The families as the plan reads them: the rows of one holder.
    m.familii = pastrat->import->familiiCitite();
    if (planPastrat && plan.stare == RezultatImport::Stare::Importat) {
        pastrat->rez = plan;
        *planPastrat = std::move(pastrat);
    }
    pastrat.reset();
    if (mers)
        mers->la(PasNumarat, true);
    if (plan.stare == RezultatImport::Stare::Refuzat)
        m.refuz = plan.motiv;
    m.numereFolosite = static_cast<int>(plan.NumereSchimbate.size());
    m.familiiOmise = plan.FamiliiOmise;
    m.omise = plan.Omise;
    m.faraNumar = plan.FaraNumar;
    m.familiiNoi = plan.Cereri;
    m.existente = plan.Existente;
    m.persoaneDeja = plan.PersoaneDeja;
    m.numePastrate = plan.NumePastrate;
    m.persoaneFaraCerere = plan.PersoaneFaraCerere;
    m.membriLipsa = plan.MembriLipsa;
    return m;
}


RezultatImport ImportaRegistruStrain(Database& db, const QString& schema, Mers& mers, std::shared_ptr<PlanStrain> plan)
{
    const RedaLaSfarsit reda;
    if (const std::optional<QString> lipsa = LipsuriStraine(db, schema))
        return RezultatImport::refuzat(*lipsa);
    // The write lock first: of two PCs importing at once the second finds
    // the first one's persons and is refused.
    Tranzactie t(db);
    // The columns each table has, read once: a column added changes the
    // register's layout, which SQLite reads again for the next statement.
    QSet<QString> are;
    for (const char* tabela : {"Membrii", "CereriMembrii"})
        for (const ColumnInfo& c : db.columns(QString::fromLatin1(tabela)))
            are.insert(QString::fromLatin1(tabela) + u'.' + c.name.toLower());
    for (const ColoanaProprie& c : ColoaneProprii)
        if (!are.contains(QString::fromLatin1(c.tabela) + u'.' + QString::fromLatin1(c.coloana).toLower()))
            db.addColumn(QString::fromLatin1(c.tabela), QString::fromLatin1(c.coloana), QString::fromLatin1(c.definitie));
    RezultatImport r = scrie(db, schema, mers, plan);
    if (r.stare == RezultatImport::Stare::Importat)
        t.commit();
    return r;
}

RezultatImport ImportaRegistruStrain(Database& db, const QString& schema)
{
    return subFereastra([&](Mers& mers) { return ImportaRegistruStrain(db, schema, mers); });
}

RezultatImport ImportaRegistruStrainDinCopie(Database& db, const QString& copie, const QString& fisier, Mers& mers,
                                             std::shared_ptr<PlanStrain> plan)
{
    const QString schema = QStringLiteral("strain");
    try {
        attachReadOnly(db, copie, schema);
    } catch (const DbError& e) {
        return RezultatImport::refuzat(MesajNeimportabil(fisier, e));
    }
    const Desprinde desprinde(db, schema);
    return ImportaRegistruStrain(db, schema, mers, std::move(plan));
}

RezultatImport ImportaRegistruStrainDinCopie(Database& db, const QString& copie, const QString& fisier)
{
    return subFereastra([&](Mers& mers) { return ImportaRegistruStrainDinCopie(db, copie, fisier, mers); });
}

} // namespace kestrova
