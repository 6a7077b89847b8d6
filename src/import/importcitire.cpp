// The read stage of the imports: the register import reads every table of
// the copy once, keeping only what decides the families (importregistru.h);
// the foreign register's import reads its nine tables and what the register
// holds that its plan needs (importstrainintern.h).

#include "import/functiisql.h"
#include "import/importregistru.h"
#include "import/importstrainintern.h"
#include "import/functiisql.h"
#include "import/importverificare.h"
#include "import/importregistrusql.h"
#include "import/numereimport.h"
#include "import/persoanesql.h"
#include "application/salvarecerere.h"
#include "platform/db/fisiere.h"
#include "platform/ui/fieldbehaviour.h"
#include "household/comun.h"
#include "household/workingset.h"

namespace kestrova::importregistru {

namespace {

// A table of the copy as the import takes it: the columns it has in this
// database too, in this database's order.
Tabel tabel(const Database& db, const QString& nume)
{
    Tabel t;
    t.nume = nume;
    const QStringList dinCopie = columnsIn(db, SchemaCopie, nume);
    if (dinCopie.isEmpty() || !db.tableExists(nume))
        return t;
    QSet<QString> dinSursa;
    for (const QString& c : dinCopie)
        dinSursa.insert(c.toLower());
    // An application's mark is this register's own: every row written
    // draws a new one (pasiDeCopiere), so the copy's is neither read nor
    // checked.
    const auto marca = [&nume](const QString& c) {
        return nume.compare(Cereri, Qt::CaseInsensitive) == 0 && c.compare(QStringLiteral("Versiune"), Qt::CaseInsensitive) == 0;
    };
    for (const ColumnInfo& c : db.columns(nume))
        if (dinSursa.contains(c.name.toLower()) && !marca(c.name))
            t.coloane << c.name;
    for (const QString& c : t.coloane)
        t.catalog.push_back(ColoanaCatalog(nume, c));
    return t;
}

// A key as the file holds it (0 for what is no number).
qint64 cheieDin(const RowView& r, int i)
{
    return i < 0 ? 0 : r.value(i).toLongLong();
}

// The person a value names: nothing for NULL and 0 (no person), the key
// otherwise; a value that is no whole number is an error (nullopt twice).
std::optional<std::optional<qint64>> persoanaDin(const QVariant& v)
{
    if (v.isNull())
        return std::optional<qint64>();
    bool ok = false;
    const qint64 n = v.typeId() == QMetaType::LongLong ? (ok = true, v.toLongLong()) : v.toString().trimmed().toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return n == 0 ? std::optional<qint64>() : std::optional<qint64>(n);
}

// The copy's table, as SQL.
QString dinCopie(const QString& tabela)
{
    return SchemaCopie + u'.' + Database::quoteName(tabela);
}

} // namespace

Import::~Import()
{
    stergeTabeleleRularii();
    for (const char* t : {"import_c", "import_gresite", "import_inlocuiri"})
        try {
            m_db.exec(QStringLiteral("DROP TABLE IF EXISTS temp.%1").arg(QString::fromLatin1(t)));
        } catch (const DbError&) {
        }
}

void Import::stergeTabeleleRularii()
{
    for (const char* t : {"import_pm", "import_familii", "import_folosite", "import_aduse", "import_persoane",
                          "import_persoane_noi", "import_cereri", "import_deja"})
        try {
            m_db.exec(QStringLiteral("DROP TABLE IF EXISTS temp.%1").arg(QString::fromLatin1(t)));
        } catch (const DbError&) {
        }
}

QString Import::numeTitular(const std::optional<qint64>& titular) const
{
    if (!titular)
        return {};
    const std::optional<Row> p = m_db.first(
        QStringLiteral("SELECT Nume, Prenume FROM %1 WHERE MembruID = ?").arg(dinCopie(Membrii)), {*titular});
    if (!p)
        return {};
    return TextInMesaj(
        (TextPeUnRand(p->text(QStringLiteral("Nume"))).trimmed() + u' ' + TextPeUnRand(p->text(QStringLiteral("Prenume"))).trimmed())
            .trimmed());
}

QString Import::numeFamilie(const QVariant& nrDosar, const QVariant& nrCerere, const QString& titular)
{
    return QStringLiteral("familia din dosarul %1, cererea %2").arg(numarFisier(nrDosar), numarFisier(nrCerere))
        + (titular.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(titular));
}

QString Import::numeFamilieCererii(qint64 cerere) const
{
    const std::optional<Row> c = m_db.first(QStringLiteral("SELECT c.NrCerere, d.NrDosar, c.MembruID1 FROM %1 AS c "
                                                           "LEFT JOIN %2 AS d ON d.FamilieID = c.FamilieID WHERE c.CerereID = ?")
                                                .arg(dinCopie(Cereri), dinCopie(Familii)),
                                            {cerere});
    if (!c)
        return {};
    const std::optional<std::optional<qint64>> titular = persoanaDin(c->value(2));
    return numeFamilie(c->value(1), c->value(0), numeTitular(titular ? *titular : std::nullopt));
}

QString Import::coloaneVerificare(const QString& coloana) const
{
    const QString k = cheiePersoanaSql(coloana);
    return QStringLiteral("%1, %3, EXISTS (SELECT 1 FROM %2 AS p WHERE p.MembruID = %1)")
        .arg(k, dinCopie(Membrii),
             m_gresite ? QStringLiteral("(SELECT g.motiv FROM temp.import_gresite AS g WHERE g.cheie = %1)").arg(k)
                       : QStringLiteral("NULL"));
}

std::optional<QString> Import::lipsaPersoana(qint64 k, const RowView& r, int i) const
{
    QString motiv;
    bool inFisier = false;
    if (r.storage(i) == RowView::Storage::Integer && r.integer(i) == k) {
        inFisier = r.integer(i + 2) != 0;
        motiv = r.isNull(i + 1) ? QString() : r.text(i + 1);
    } else {
        // A key the file writes otherwise than as a number: looked up as read.
        inFisier = m_db.first(QStringLiteral("SELECT 1 FROM %1 WHERE MembruID = ?").arg(dinCopie(Membrii)), {k}).has_value();
        if (const std::optional<Row> g = m_db.first(QStringLiteral("SELECT motiv FROM temp.import_gresite WHERE cheie = ?"), {k}))
            motiv = g->text(QStringLiteral("motiv"));
    }
    if (!inFisier)
        return QStringLiteral("persoana %1 lipseste").arg(k);
    if (!motiv.isEmpty())
        return QStringLiteral("persoana %1: ").arg(k) + motiv;
    return std::nullopt;
}

std::optional<QString> Import::randNepermis(int tabel, const Tabel& t, const RowView& r, const std::vector<bool>& fara)
{
    for (int i = 0; i < t.coloane.size(); ++i) {
        if (fara[i] || !t.catalog[i])
            continue;
        const RowView::Storage s = r.storage(i);
        if (s == RowView::Storage::Null || SigurPermisa(*t.catalog[i], r, i, s))
            continue;
        const ValoareCitita v = CitesteValoareIn(t.catalog[i], r.value(i));
        if (v.refuz)
            return v.refuz;
        if (t.catalog[i]->tip == catalog::Tip::Date)
            m_zileCuOra.insert({tabel, i});
        // The row id of the copy's row comes last (citeste).
        if (v.valoare)
            inlocuieste(tabel, i, r.integer(r.size() - 1), *v.valoare);
    }
    return std::nullopt;
}

void Import::inlocuieste(int tabel, int coloana, qint64 rand, const QVariant& valoare)
{
    m_coloaneInlocuite.insert({tabel, coloana});
    m_inlocuiri << Params{tabel, coloana, rand, Param(valoare)};
    if (m_inlocuiri.size() == 2000)
        scrieInlocuirile();
}

void Import::scrieInlocuirile()
{
    if (m_inlocuiri.isEmpty())
        return;
    m_db.execMany(QStringLiteral("INSERT OR REPLACE INTO temp.import_inlocuiri (t, c, r, v) VALUES (?, ?, ?, ?)"), m_inlocuiri);
    m_inlocuiri.clear();
}

QString Import::sursa(int tabel, const Tabel& t, int i) const
{
    const QString c = QStringLiteral("s.") + Database::quoteName(t.coloane[i]);
    if (!m_coloaneInlocuite.contains({tabel, i}))
        return c;
    const QString x = QStringLiteral("temp.import_inlocuiri AS x WHERE x.t = %1 AND x.c = %2 AND x.r = s.rowid").arg(tabel).arg(i);
    return QStringLiteral("(CASE WHEN EXISTS (SELECT 1 FROM %1) THEN (SELECT x.v FROM %1) ELSE %2 END)").arg(x, c);
}

void Import::citeste(const Tabel& t, const QString& ordine, const QString& extra, const QString& legaturi,
                     const std::function<void(const RowView&)>& fa, const QString& bun)
{
    QStringList nume;
    for (const QString& c : t.coloane)
        nume << QStringLiteral("s.") + Database::quoteName(c);
    if (!extra.isEmpty())
        nume << extra;
    // The copy's row id last: where a value written in place of the row's goes.
    nume << QStringLiteral("s.rowid");
    QStringList dupa;
    for (const QString& c : ordine.split(QStringLiteral(", ")))
        dupa << QStringLiteral("s.") + c;
    // A row that needs no look stays in SQLite: the copy's table is read
    // through, and only the rows looked at are sorted.
    m_db.forEachRow(QStringLiteral("SELECT %1 FROM %2 AS s%6 %3 %5 ORDER BY %4")
                        .arg(nume.join(QStringLiteral(", ")), dinCopie(t.nume), legaturi, dupa.join(QStringLiteral(", ")),
                             bun.isEmpty() ? QString() : QStringLiteral("WHERE (%1) IS NOT 1").arg(bun),
                             bun.isEmpty() ? QString() : QStringLiteral(" NOT INDEXED")),
                    {}, fa);
    tabelCitit(t);
}

void Import::tabelCitit(const Tabel& t)
{
    m_cititeTabele += m_randuri.value(t.nume);
    m_citite = m_cititeTabele;
}

QString Import::randSigur(const Tabel& t, const std::vector<bool>& fara) const
{
    QStringList coloane;
    for (int i = 0; i < t.coloane.size(); ++i)
        if (!fara[static_cast<std::size_t>(i)] && t.catalog[static_cast<std::size_t>(i)])
            coloane << t.coloane[i];
    return RandSigurSql(t.nume, coloane, QStringLiteral("s"));
}

QString Import::persoanaBuna(const QString& coloana) const
{
    // A key stored as a number (lipsaPersoana's first way): none for 0,
    // otherwise a person of the file whose own row came.
    return QStringLiteral("(%1 IS NULL OR (typeof(%1) = 'integer' AND (%1 = 0 OR (EXISTS (SELECT 1 FROM %2 AS p WHERE "
                          "p.MembruID = %1)%3))))")
        .arg(coloana, dinCopie(Membrii),
             m_gresite ? QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM temp.import_gresite AS g WHERE g.cheie = %1)").arg(coloana)
                       : QString());
}

QString Import::randInCerere(const Tabel& t, const QString& ordine)
{
    // Before the row, in the order: the rows of its application that are
    // less in the first column that tells them apart, NULL the least, the
    // row id last.
    QStringList coloane;
    for (const QString& c : ordine.split(QStringLiteral(", ")))
        if (c.compare(QStringLiteral("CerereID"), Qt::CaseInsensitive) != 0 && c.compare(QStringLiteral("rowid"), Qt::CaseInsensitive) != 0)
            coloane << c;
    QString inainte = QStringLiteral("y.rowid < s.rowid");
    for (auto c = coloane.crbegin(); c != coloane.crend(); ++c)
        inainte = QStringLiteral("(y.%1 < s.%1 OR (y.%1 IS NULL AND s.%1 IS NOT NULL) OR (y.%1 IS s.%1 AND %2))").arg(*c, inainte);
    return QStringLiteral("1 + (SELECT COUNT(*) FROM %1 AS y WHERE y.CerereID = s.CerereID AND %2)").arg(dinCopie(t.nume), inainte);
}

void Import::citesteCopia()
{
    AdaugaFunctiileCitirii(m_db);
    m_tPersoane = tabel(m_db, Membrii);
    m_tDosare = tabel(m_db, Familii);
    m_tCereri = tabel(m_db, Cereri);
    m_tLegaturi = tabel(m_db, CereriMembrii);
    for (const TabelFamilie& tf : tabeleFamilie())
        m_tAlte.push_back(tabel(m_db, QString::fromLatin1(tf.tabela)));
    const auto randuri = [&](const Tabel& t) {
        const qint64 n = t.gol() ? 0 : m_db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(dinCopie(t.nume))).toLongLong();
        m_randuri.insert(t.nume, n);
        return n;
    };
    m_persoane = randuri(m_tPersoane);
    const qint64 dosare = randuri(m_tDosare), legaturi = randuri(m_tLegaturi);
    m_deCitit += m_persoane + dosare + randuri(m_tCereri) + legaturi;
    m_deVerificat = dosare + legaturi;
    for (const Tabel& t : m_tAlte)
        m_deCitit += randuri(t);

    // Tables an earlier import could not drop (its connection busy) go first.
    m_db.exec(QStringLiteral("DROP TABLE IF EXISTS temp.import_gresite"));
    m_db.exec(QStringLiteral("DROP TABLE IF EXISTS temp.import_c"));
    m_db.exec(QStringLiteral("DROP TABLE IF EXISTS temp.import_inlocuiri"));
    stergeTabeleleRularii();
    m_db.exec(QStringLiteral("CREATE TEMP TABLE import_gresite (cheie INTEGER PRIMARY KEY, motiv TEXT NOT NULL)"));
    m_db.exec(QStringLiteral("CREATE TEMP TABLE import_c (cheie INTEGER PRIMARY KEY, dosar INTEGER NOT NULL UNIQUE)"));
    m_db.exec(QStringLiteral("CREATE TEMP TABLE import_inlocuiri (t INTEGER NOT NULL, c INTEGER NOT NULL, r INTEGER NOT NULL, "
                             "v, PRIMARY KEY (t, c, r)) WITHOUT ROWID"));
    m_inlocuiri.clear();
    m_coloaneInlocuite.clear();
    m_zileCuOra.clear();

    m_mers.eticheta(QStringLiteral("Se citesc familiile din fisier..."));
    // The window is told after each table as well.
    const auto citit = [&] { m_mers.intre(PasActualizat, PasCitit, m_citite, m_deCitit, true); };
    citestePersoane();
    citit();
    citesteDosare();
    citit();
    citesteCereri();
    citit();
    citesteLegaturi();
    citit();
    for (std::size_t i = 0; i < m_tAlte.size(); ++i) {
        citesteAlte(i);
        citit();
    }
    scrieInlocuirile();
    cnpuriDublate();
    m_mers.la(PasCitit, true);
}

// The persons whose own row cannot come: a value the program would not
// store, or what the person editor would not save (names, a valid CNP).
void Import::citestePersoane()
{
    if (m_tPersoane.gol())
        return;
    const int k = m_tPersoane.pozitie(cheia(Membrii));
    const int nume = m_tPersoane.pozitie(QStringLiteral("Nume"));
    const int prenume = m_tPersoane.pozitie(QStringLiteral("Prenume"));
    const int cnp = m_tPersoane.pozitie(QStringLiteral("CNP"));
    const std::vector<bool> fara = m_tPersoane.fara({cheia(Membrii)});
    // As the person editor takes them: one-line texts, cleaned (TextPeUnRand), trimmed.
    const auto text = [](const RowView& r, int i) { return i < 0 ? QString() : TextPeUnRand(r.text(i)).trimmed(); };
    // A row needs no look when its values are settled (randSigur) and its
    // names and CNP are one-line texts the person editor takes as they stand.
    QString bun;
    const auto unRand = [&](int i) { return i >= 0 && m_tPersoane.catalog[i] && m_tPersoane.catalog[i]->tip == catalog::Tip::Text; };
    if (unRand(nume) && unRand(prenume) && unRand(cnp))
        bun = QStringLiteral("%1 AND s.%2 <> '' AND s.%3 <> '' AND import_cnp_bun(s.%4)")
                  .arg(randSigur(m_tPersoane, fara), Database::quoteName(m_tPersoane.coloane[nume]),
                       Database::quoteName(m_tPersoane.coloane[prenume]), Database::quoteName(m_tPersoane.coloane[cnp]));
    // After the table's columns: whether the CNP is no text of 13
    // characters, which may be another's once trimmed (cnpuriDublate). A
    // row passed over holds a valid CNP, which is such a text.
    const int n = m_tPersoane.coloane.size();
    const QString extra = cnp < 0 ? QString()
                                  : QStringLiteral("typeof(s.%1) NOT IN ('text', 'null') OR length(s.%1) <> 13")
                                        .arg(Database::quoteName(m_tPersoane.coloane[cnp]));
    QList<Params> gresite;
    citeste(
        m_tPersoane, Database::quoteName(cheia(Membrii)), extra, {},
        [&](const RowView& r) {
            randCitit();
            if (cnp >= 0 && r.integer(n) != 0)
                m_cnpDublate.insert(TextPeUnRand(r.text(cnp)).trimmed());
            std::optional<QString> g = randNepermis(TPersoane, m_tPersoane, r, fara);
            if (!g)
                g = PersoanaNepermisa(text(r, nume), text(r, prenume), text(r, cnp));
            if (g)
                gresite << Params{cheieDin(r, k), *g};
        },
        bun);
    m_db.execMany(QStringLiteral("INSERT OR REPLACE INTO temp.import_gresite (cheie, motiv) VALUES (?, ?)"), gresite);
    m_gresite = !gresite.isEmpty();
}

void Import::citesteDosare()
{
    if (m_tDosare.gol())
        return;
    const int k = m_tDosare.pozitie(cheia(Familii));
    const std::vector<bool> fara = m_tDosare.fara({cheia(Familii)});
    citeste(
        m_tDosare, Database::quoteName(cheia(Familii)), {}, {},
        [&](const RowView& r) {
            randCitit();
            if (std::optional<QString> g = randNepermis(TDosare, m_tDosare, r, fara))
                m_dosareGresite.insert(cheieDin(r, k), *g);
        },
        randSigur(m_tDosare, fara));
    // The application of each dossier: the first of the file's that names it.
    if (!m_tCereri.gol())
        m_db.exec(QStringLiteral("INSERT INTO temp.import_c (cheie, dosar) SELECT MIN(c.CerereID), c.FamilieID FROM %1 AS c "
                                 "JOIN %2 AS d ON d.FamilieID = c.FamilieID GROUP BY c.FamilieID")
                      .arg(dinCopie(Cereri), dinCopie(Familii)));
}

void Import::citesteCereri()
{
    const Tabel& t = m_tCereri;
    if (t.gol())
        return;
    const int k = t.pozitie(cheia(Cereri));
    const int nr = t.pozitie(QStringLiteral("NrCerere"));
    const int data = t.pozitie(QStringLiteral("DataCerere"));
    const int titulari[] = {t.pozitie(QStringLiteral("MembruID1")), t.pozitie(QStringLiteral("MembruID2"))};
    const std::vector<bool> fara =
        t.fara({cheia(Cereri), QStringLiteral("FamilieID"), QStringLiteral("MembruID1"), QStringLiteral("MembruID2")});
    // After the table's columns: whether it is its dossier's application,
    // whether its dossier is in the file, the first application of that
    // dossier; then the holder's and the partner's checks.
    const int n = t.coloane.size();
    QString extra = QStringLiteral("i.cheie IS NOT NULL, d.FamilieID IS NOT NULL, a.cheie");
    for (const int j : titulari)
        extra += QStringLiteral(", ") + coloaneVerificare(QStringLiteral("s.") + Database::quoteName(j < 0 ? QStringLiteral("CerereID") : t.coloane[j]));
    const QString legaturi = QStringLiteral("LEFT JOIN temp.import_c AS i ON i.cheie = s.CerereID "
                                            "LEFT JOIN %1 AS d ON d.FamilieID = s.FamilieID "
                                            "LEFT JOIN temp.import_c AS a ON a.dosar = s.FamilieID")
                                 .arg(dinCopie(Familii));
    // An application needs no look when it is its dossier's, its values
    // are settled, its date a stored one from 1900 on and its holder and
    // partner persons it may name.
    QString bun;
    if (data >= 0) {
        const QString d = QStringLiteral("s.") + Database::quoteName(t.coloane[data]);
        bun = QStringLiteral("i.cheie IS NOT NULL AND %1 AND typeof(%2) = 'text' AND %2 GLOB '[0-9][0-9][0-9][0-9]-*' "
                             "AND substr(%2, 1, 4) >= '1900'")
                  .arg(randSigur(t, fara), d);
        for (const int j : titulari)
            if (j >= 0)
                bun += QStringLiteral(" AND ") + persoanaBuna(QStringLiteral("s.") + Database::quoteName(t.coloane[j]));
    }
    citeste(t, Database::quoteName(cheia(Cereri)), extra, legaturi, [&](const RowView& r) {
        randCitit();
        // An application that no dossier takes: a family left out, named by
        // its number and its holder.
        if (r.integer(n) == 0) {
            std::optional<qint64> titular;
            if (titulari[0] >= 0)
                if (const std::optional<std::optional<qint64>> p = persoanaDin(r.value(titulari[0])); p && *p)
                    titular = **p;
            const QString nume = numeTitular(titular);
            m_rez.Omise << QStringLiteral("cererea %1").arg(numarFisier(nr < 0 ? QVariant() : r.value(nr)))
                    + (nume.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(nume)) + QStringLiteral(": ")
                    + (r.integer(n + 1) == 0 ? QStringLiteral("dosarul ei lipseste din fisier")
                                             : QStringLiteral("dosarul ei are deja o cerere in fisier (%1)")
                                                   .arg(numeFamilieCererii(r.integer(n + 2))));
            ++m_rez.FamiliiOmise;
            return;
        }
        const qint64 cheie = cheieDin(r, k);
        Problema problema;
        if (const std::optional<QString> g = randNepermis(TCereri, t, r, fara))
            problema.retine({EtapaCerere, 0, 0}, *g);
        // The editor saves no application without its date; a year before
        // 1900 is the stored form of no date.
        else if (const QVariant d = data < 0 ? QVariant() : r.value(data);
                 d.isNull() || d.toString().trimmed().isEmpty() || d.toString().trimmed().left(4).toInt() < 1900)
            problema.retine({EtapaCerere, 0, 0},
                            QStringLiteral("%1: ").arg(QStringLiteral("DataCerere"))
                                + (d.isNull() || d.toString().trimmed().isEmpty()
                                       ? QString()
                                       : QStringLiteral("valoarea \"%1\" nu este o data (anul e inainte de 1900). ")
                                             .arg(caText(d)))
                                + QString::fromLatin1(MesajFaraDataCerere));
        // The holder and the partner: a value that is no key is named by the row's check.
        for (int j = 0; j < 2; ++j) {
            if (titulari[j] < 0)
                continue;
            const std::optional<std::optional<qint64>> p = persoanaDin(r.value(titulari[j]));
            const Loc loc{EtapaTitular + j, 0, 0};
            if (!p)
                problema.retine(loc, QStringLiteral("%1: valoarea \"%2\" nu este o persoana")
                                         .arg(t.coloane[titulari[j]], caText(r.value(titulari[j]))));
            else if (*p)
                if (const std::optional<QString> m = lipsaPersoana(**p, r, n + 3 + 3 * j))
                    problema.retine(loc, *m);
        }
        if (problema.are())
            m_probleme.insert(cheie, problema);
    }, bun);
}

void Import::citesteLegaturi()
{
    const Tabel& t = m_tLegaturi;
    if (t.gol())
        return;
    const int c = t.pozitie(QStringLiteral("CerereID"));
    const int m = t.pozitie(QStringLiteral("MembruID"));
    const std::vector<bool> fara = t.fara({QStringLiteral("CerereID"), QStringLiteral("MembruID")});
    const int n = t.coloane.size();
    // After the table's columns: whether its application is the one of a
    // dossier, whether it is in the file at all; the member's checks; the
    // row's place among its application's.
    const QString ordine = QStringLiteral("CerereID, MembruID, rowid");
    const QString extra = QStringLiteral("i.cheie IS NOT NULL, CASE WHEN i.cheie IS NOT NULL THEN 1 ELSE EXISTS (SELECT 1 "
                                         "FROM %1 AS x WHERE x.CerereID = s.CerereID) END, %2, %3")
                              .arg(dinCopie(Cereri), coloaneVerificare(QStringLiteral("s.MembruID")), randInCerere(t, ordine));
    // A row needs no look when its application is in the file and not
    // taken, or is taken and the row's values are settled and it names a
    // person it may name.
    const QString bun =
        QStringLiteral("CASE WHEN i.cheie IS NULL THEN EXISTS (SELECT 1 FROM %1 AS x WHERE x.CerereID = s.CerereID) "
                       "ELSE %2 AND s.MembruID IS NOT NULL AND s.MembruID <> 0 AND %3 END")
            .arg(dinCopie(Cereri), randSigur(t, fara), persoanaBuna(QStringLiteral("s.MembruID")));
    citeste(t, ordine, extra,
            QStringLiteral("LEFT JOIN temp.import_c AS i ON i.cheie = s.CerereID"), [&](const RowView& r) {
                randCitit();
                const qint64 rand = r.integer(n + 5);
                const QVariant membru = m < 0 ? QVariant() : r.value(m);
                if (r.integer(n + 1) == 0) {
                    m_rez.Omise << QStringLiteral("membrul %1 al cererii %2: cererea %2 lipseste")
                                       .arg(caText(membru), caText(r.value(c)));
                    return;
                }
                if (r.integer(n) == 0)
                    return;
                const qint64 k = cheieDin(r, c);
                const auto eticheta = [&] { return QStringLiteral("membrul %1: ").arg(caText(membru)); };
                std::optional<std::pair<Loc, QString>> gasit;
                if (const std::optional<QString> g = randNepermis(TLegaturi, t, r, fara)) {
                    gasit = {{EtapaLegaturi, rand, 0}, eticheta() + *g};
                } else if (const std::optional<std::optional<qint64>> p = persoanaDin(membru); !p || !*p) {
                    gasit = {{EtapaLegaturi, rand, 1}, eticheta() + QStringLiteral("nu este o persoana")};
                } else if (const std::optional<QString> lipsa = lipsaPersoana(**p, r, n + 2)) {
                    // A key read as a number is told as that number.
                    gasit = {{EtapaLegaturi, rand, 2},
                             (membru.typeId() == QMetaType::LongLong ? QStringLiteral("membrul %1: ").arg(**p) : eticheta())
                                 + *lipsa};
                }
                if (gasit)
                    m_probleme[k].retine(gasit->first, gasit->second);
            }, bun);
}

void Import::citesteAlte(std::size_t i)
{
    const Tabel& t = m_tAlte[i];
    const TabelFamilie& tf = tabeleFamilie()[i];
    const int c = t.pozitie(QStringLiteral("CerereID"));
    if (t.gol() || c < 0)
        return;
    QStringList inlocuite{QStringLiteral("CerereID")};
    if (tf.cheie)
        inlocuite << QString::fromLatin1(tf.cheie);
    std::vector<int> persoane;
    const int n = t.coloane.size();
    QString extra = QStringLiteral("i.cheie IS NOT NULL, CASE WHEN i.cheie IS NOT NULL THEN 1 ELSE EXISTS (SELECT 1 FROM "
                                   "%1 AS x WHERE x.CerereID = s.CerereID) END")
                        .arg(dinCopie(Cereri));
    for (const char* p : tf.persoane) {
        inlocuite << QString::fromLatin1(p);
        persoane.push_back(t.pozitie(QString::fromLatin1(p)));
        extra += QStringLiteral(", ") + coloaneVerificare(QStringLiteral("s.") + Database::quoteName(persoane.back() < 0 ? QStringLiteral("CerereID") : QString::fromLatin1(p)));
    }
    const std::vector<bool> fara = t.fara(inlocuite);
    const int etapa = EtapaAlte + static_cast<int>(i);
    const QString eticheta = t.nume + QStringLiteral(": ");
    // The incomes of an application, read in its order: the editor takes
    // the first row of each code and adds codes 1 to 78 up into its "Total
    // venituri" (SetLucruCerere::TotalVenituri), which keeps CifreSuma digits.
    struct Venituri {
        Import& import;
        const Tabel& t;
        int cod, valoare;
        qint64 cerere = 0;
        std::array<bool, SetLucruCerere::NrVenituri> vazut{};
        std::array<Currency, SetLucruCerere::NrVenituri> peCod{};
        void adauga(qint64 k, const RowView& r, int etapa, qint64 rand)
        {
            if (k != cerere) {
                cerere = k;
                vazut.fill(false);
                peCod.fill(Currency());
            }
            if (r.isNull(cod) || r.isNull(valoare))
                return;
            const auto citit = [&](int i) {
                const RowView::Storage s = r.storage(i);
                if (s == RowView::Storage::Integer)
                    return std::optional<Currency>(Currency::fromLei(r.integer(i)));
                return CitesteValoareIn(t.catalog[i], r.value(i)).suma;
            };
            const std::optional<Currency> c = citit(cod);
            if (!c || c->raw() % Currency::Scale != 0)
                return;
            const qint64 n = c->wholeLei();
            if (n < 1 || n > static_cast<qint64>(peCod.size()) || vazut[static_cast<std::size_t>(n - 1)])
                return;
            vazut[static_cast<std::size_t>(n - 1)] = true;
            const std::optional<Currency> v = citit(valoare);
            if (!v)
                return;
            peCod[static_cast<std::size_t>(n - 1)] = *v;
            const Currency total = SetLucruCerere::TotalVenituri(peCod);
            if (!IncapeInCifreSuma(total))
                import.m_probleme[k].retine({etapa, rand, 0},
                                            QStringLiteral("Venituri: totalul veniturilor cererii ar fi %1 lei, iar "
                                                           "\"Total venituri\" al cererii are cel mult %2 cifre inainte de virgula")
                                                .arg(total.toPlainString())
                                                .arg(CifreSuma));
        }
    };
    std::optional<Venituri> venituri;
    if (t.nume == QStringLiteral("Venituri") && t.pozitie(QStringLiteral("CodVenit")) >= 0
        && t.pozitie(QStringLiteral("Valoare")) >= 0 && t.catalog[t.pozitie(QStringLiteral("CodVenit"))]
        && t.catalog[t.pozitie(QStringLiteral("Valoare"))])
        venituri.emplace(Venituri{*this, t, t.pozitie(QStringLiteral("CodVenit")), t.pozitie(QStringLiteral("Valoare"))});
    // Last, the row's place among its application's.
    const int locRand = n + 2 + 3 * static_cast<int>(persoane.size());
    extra += QStringLiteral(", ") + randInCerere(t, QString::fromLatin1(tf.ordine));
    // A row needs no look when its application is in the file and not
    // taken, or is taken and the row's values are settled and it names
    // persons it may name; an income, when besides its application's
    // incomes are all numbers, adding up far below what "Total venituri"
    // keeps (of those, the ones looked at add up to no more).
    QString bun = QStringLiteral("CASE WHEN i.cheie IS NULL THEN EXISTS (SELECT 1 FROM %1 AS x WHERE x.CerereID = s.CerereID) "
                                 "ELSE %2")
                      .arg(dinCopie(Cereri), randSigur(t, fara));
    for (std::size_t j = 0; j < persoane.size(); ++j)
        if (persoane[j] >= 0)
            bun += QStringLiteral(" AND ") + persoanaBuna(QStringLiteral("s.") + Database::quoteName(t.coloane[persoane[j]]));
    if (venituri) {
        const QString cod = Database::quoteName(t.coloane[venituri->cod]);
        const QString valoare = Database::quoteName(t.coloane[venituri->valoare]);
        bun += QStringLiteral(" AND (SELECT min(typeof(v.%2) IN ('integer', 'null') AND typeof(v.%3) IN ('integer', 'real', "
                              "'null')) AND total(abs(CAST(v.%3 AS REAL))) < 999999000 FROM %1 AS v WHERE v.CerereID = s.CerereID)")
                   .arg(dinCopie(t.nume), cod, valoare);
    }
    bun += QStringLiteral(" END");
    QSet<qint64> spuse;
    citeste(t, QString::fromLatin1(tf.ordine), extra, QStringLiteral("LEFT JOIN temp.import_c AS i ON i.cheie = s.CerereID"),
            [&](const RowView& r) {
                randCitit();
                const qint64 rand = r.integer(locRand);
                const qint64 k = cheieDin(r, c);
                if (r.integer(n + 1) == 0) {
                    if (!spuse.contains(k)) {
                        spuse.insert(k);
                        m_rez.Omise << QStringLiteral("%1 ale cererii %2: cererea %2 lipseste").arg(t.nume, caText(r.value(c)));
                    }
                    return;
                }
                if (r.integer(n) == 0)
                    return;
                if (const std::optional<QString> g = randNepermis(TAlte + static_cast<int>(i), t, r, fara)) {
                    m_probleme[k].retine({etapa, rand, 0}, eticheta + *g);
                    return;
                }
                if (venituri)
                    venituri->adauga(k, r, etapa, rand);
                for (std::size_t j = 0; j < persoane.size(); ++j) {
                    if (persoane[j] < 0)
                        continue;
                    const Loc loc{etapa, rand, 1 + static_cast<int>(j)};
                    const std::optional<std::optional<qint64>> p = persoanaDin(r.value(persoane[j]));
                    if (!p) {
                        m_probleme[k].retine(loc, eticheta + QStringLiteral("%1 nu este o persoana").arg(QString::fromLatin1(tf.persoane[j])));
                        return;
                    }
                    if (*p)
                        if (const std::optional<QString> lipsa = lipsaPersoana(**p, r, n + 2 + 3 * static_cast<int>(j)))
                            m_probleme[k].retine(loc, eticheta + *lipsa);
                }
            }, bun);
}

// The CNPs that more than one person of the file holds (every CNP not
// written plainly, not a text of 13 characters, which may be another's
// once trimmed, was kept as the persons were read).
void Import::cnpuriDublate()
{
    if (m_tPersoane.gol() || m_tPersoane.pozitie(QStringLiteral("CNP")) < 0)
        return;
    const QString sql = QStringLiteral("SELECT CNP FROM %1 WHERE CNP IS NOT NULL GROUP BY CNP HAVING COUNT(*) > 1").arg(dinCopie(Membrii));
    m_db.forEachRow(sql, {}, [&](const RowView& r) {
        m_mers.tine();
        m_cnpDublate.insert(TextPeUnRand(r.text(0)).trimmed());
    });
}

} // namespace kestrova::importregistru

// ---- the foreign register's reading (importstrainintern.h)

namespace kestrova::importstrain {


// The temporary tables of the import (importstrainintern.h):
// strain_p       every row of dbo_persoane in the order of its ids, under
//                a key rising with them (ord: the id itself as a rule,
//                Import::persoanaCu) and its place (ordonat, or ord when
//                read sorted): the key as the foreign register wrote it,
//                what a new person gets, why its own row cannot come, and
//                the decision of the few persons the plan does not take as
//                plainly new (dnou 0, with dmembru and dmotiv; 2 for a twin
//                id's later rows);
// strain_val     the first row of each key of the lists (t: 1 streets,
//                2 postal numbers, 3 apartments, 4 kinships, 5 occupations);
// strain_doc     the same of the dossier documents of a person;
// strain_v       every income row, by person;
// strain_f       the rows of dbo_familie by holder, then member;
// strain_fadus   the families an earlier run brought: number and holder's CNP,
//                and the application here that holds it;
// strain_adus    the persons an earlier run brought: foreign key and CNP;
// strain_pdup    the ids dbo_persoane holds more than once: how often, the first row;
// then the view strain_pm (each person's decision, over strain_p) with
// strain_pn (the places of the persons that take no new key), strain_rud
// and strain_ocup (the kinships and occupations as a link takes them),
// strain_fam, strain_leg, strain_gv (the families that come, the links of
// those decided one by one, and their incomes) and strain_nr (their new
// numbers).
void Import::stergeTabelele()
{
    try {
        m_db.exec(QStringLiteral("DROP VIEW IF EXISTS temp.strain_pm"));
    } catch (const DbError&) {
    }
    for (const char* t : {"strain_p", "strain_val", "strain_doc", "strain_v", "strain_f", "strain_fadus", "strain_adus", "strain_pdup", "strain_pn", "strain_prau",
                          "strain_rud", "strain_ocup", "strain_fam", "strain_leg", "strain_gv", "strain_nr"})
        try {
            m_db.exec(QStringLiteral("DROP TABLE IF EXISTS temp.%1").arg(QString::fromLatin1(t)));
        } catch (const DbError&) {
        }
}

namespace {

// The persons of the foreign register, into temp.strain_p (Import::citeste).
// Kept out of line, so that an instruction count can name it.
[[gnu::noinline]] CheiPersoane citestePersoanele(Database& db, const QString& schema, const Etape& etape)
{
    db.exec(QStringLiteral("CREATE TEMP TABLE strain_p (ord INTEGER PRIMARY KEY, ordonat INTEGER, id TEXT NOT NULL, "
                           "gresit TEXT, nume, prenume, cnp TEXT NOT NULL, serie, nrbi, rid, id_loc, id_strada, id_nr_postal, "
                           "id_nr_bloc, id_nr_ap, scara, kstrada TEXT, kbloc TEXT, kap TEXT, numele TEXT, dnou INTEGER, dmembru INTEGER, "
                           "dmotiv TEXT, poate INTEGER)"));
    // The rows that are not plain, few as a rule: found again without
    // reading every row.
    db.exec(QStringLiteral("CREATE INDEX temp.strain_p_rau ON strain_p (ord) WHERE numele = ''"));
    // And those that cannot come (set below), fewer still.
    db.exec(QStringLiteral("CREATE INDEX temp.strain_p_gresit ON strain_p (ord) WHERE gresit IS NOT NULL"));
    // And those whose CNP another row may hold too (poate), as they are read
    // (import_poate_repeta over the CNPs as they come): a plain row's CNP is
    // the one it keeps; the others, their CNP set as it is read, are all
    // looked at.
    db.exec(QStringLiteral("CREATE INDEX temp.strain_p_poate ON strain_p (ord) WHERE poate"));

    // The persons, a person's values as they will be written, in the order
    // of their ids. A row whose every value is plainly good comes by one
    // statement, as it is (import_persoana_simpla: trim and cheie leave its
    // values as they are, persoanaGresita finds nothing in it); every other
    // row comes raw, its numele an empty text, and is then read here and set
    // as persoanaGresita, trim, cheie and numarSauGol take it, its numele
    // with it (a plain row's is its names': numele()). The raw row keeps
    // what they read: its id in rid, its texts in their columns (a series or
    // number NULL as an empty text, which trim takes alike).
    FunctiiSqlPersoane(db);
    QStringList coloane;
    for (const char* c : ColoanePersoane)
        coloane << QString::fromLatin1(c);
    // Rows written in the order of their ids, as a file is as a rule, are
    // taken in the order of their row ids, the order the sort by id would
    // keep them in, without the sort: looked at as they are read
    // (import_in_ordine: row ids that follow each other, none missing, and
    // no id before the one of the row before it), and read again sorted by
    // id when they are not.
    const QString persoane = tabel(schema, "dbo_persoane");
    // A whole number goes into a column of text as its digits (cheie). A
    // CNP NULL is an empty text, which trim takes alike. The keys of the
    // address lists (kstrada, kbloc, kap) are set for the rows that are not
    // plain; a plain row's are its address keys' digits (cheieAdresa).
    //
    // Rows read in the order of their row ids keep it under their keys
    // (import_ord), which are their ids themselves when these are whole
    // numbers rising from row to row, as a rule: a person is then found by
    // her id as by her row, with no index of the ids. Rows read sorted are
    // under their places.
    const auto copiaza = [&](bool dupaRand) {
        const qint64 primul =
            dupaRand ? db.scalar(QStringLiteral("SELECT COALESCE(MIN(rowid), 0) FROM %1").arg(persoane)).toLongLong() : 0;
        db.exec(QStringLiteral("INSERT INTO temp.strain_p (%5id, gresit, nume, prenume, cnp, serie, nrbi, rid, id_loc, "
                               "id_strada, id_nr_postal, id_nr_bloc, id_nr_ap, scara, numele, ordonat, poate) "
                               "SELECT %6COALESCE(id, ''), NULL, Nume, Prenume, COALESCE(cui, ''), COALESCE(act_serie, ''), "
                               "COALESCE(act_numar, ''), id, id_loc, id_strada, id_nr_postal, id_nr_bloc, id_nr_ap, scara, "
                               "CASE WHEN import_persoana_simpla(%1) THEN NULL ELSE '' END, %4, "
                               "import_poate_repeta(COALESCE(cui, ''), 0) FROM %2 ORDER BY %3")
                    .arg(coloane.join(QStringLiteral(", ")), persoane, dupaRand ? QStringLiteral("rowid") : QStringLiteral("id"),
                         dupaRand ? QStringLiteral("import_in_ordine(rowid, id, 0)") : QStringLiteral("NULL"),
                         dupaRand ? QStringLiteral("ord, ") : QString(),
                         dupaRand ? QStringLiteral("import_ord(rowid, id, %1), ").arg(primul) : QString()));
        etape.tine();
    };
    bool inOrdine = areRowid(db, schema, QStringLiteral("dbo_persoane"));
    bool dupaId = false;
    if (inOrdine) {
        copiaza(true);
        // The last row read tells whether every row came in order: its
        // number is the number of rows (none lost count on the way). Its
        // key, whether every row is under its id.
        const std::optional<Row> ultimul =
            db.first(QStringLiteral("SELECT ordonat = (SELECT COUNT(*) FROM temp.strain_p), ord < %1 FROM temp.strain_p "
                                    "ORDER BY ord DESC LIMIT 1")
                         .arg(PesteIdSql));
        inOrdine = ultimul && ultimul->value(0).toLongLong() != 0;
        dupaId = inOrdine && ultimul->value(1).toLongLong() != 0;
        if (!inOrdine)
            db.exec(QStringLiteral("DELETE FROM temp.strain_p"));
    }
    if (!inOrdine)
        copiaza(false);
    etape.tine();
    {
        Bloc bloc(db,
                  QStringLiteral("UPDATE temp.strain_p SET id = ?, gresit = ?, nume = ?, prenume = ?, cnp = ?, serie = ?, "
                                 "nrbi = ?, rid = ?, id_loc = ?, id_strada = ?, id_nr_postal = ?, id_nr_bloc = ?, id_nr_ap = ?, "
                                 "scara = ?, kstrada = ?, kbloc = ?, kap = ?, numele = ?, poate = 1 WHERE ord = ?"),
                  etape);
        // The raw row's columns in the order of ColoanePersoane, then its place.
        // Their places first, so that the rows are read from a table the
        // setting of them leaves as it is.
        db.exec(QStringLiteral("DROP TABLE IF EXISTS temp.strain_prau"));
        db.exec(QStringLiteral("CREATE TEMP TABLE strain_prau (ord INTEGER PRIMARY KEY)"));
        db.exec(QStringLiteral("INSERT INTO temp.strain_prau (ord) SELECT ord FROM temp.strain_p INDEXED BY strain_p_rau WHERE "
                               "numele = ''"));
        db.forEachRow(QStringLiteral("SELECT p.rid, p.nume, p.prenume, p.cnp, p.serie, p.nrbi, p.id_loc, p.id_strada, "
                                     "p.id_nr_postal, p.id_nr_bloc, p.id_nr_ap, p.scara, p.ord FROM temp.strain_prau AS w "
                                     "JOIN temp.strain_p AS p ON p.ord = w.ord ORDER BY w.ord"),
                      {}, [&](const RowView& r) {
                          const QString id = cheie(r, 0);
                          const std::optional<QString> gresit = persoanaGresita(r, id, 1);
                          const auto numar = [&](int i) {
                              const std::optional<std::optional<qint64>> n = numarSauGol(r.value(i));
                              return n ? param(*n) : Param();
                          };
                          bloc.adauga({id, gresit ? Param(*gresit) : Param(), trim(r.value(1)), trim(r.value(2)),
                                       trim(r.value(3)), trim(r.value(4)), trim(r.value(5)), numar(0), numar(6), numar(7),
                                       numar(8), numar(9), numar(10),
                                       r.value(11).isNull() ? Param() : Param(trim(r.value(11))),
                                       cheie(r, 7), cheie(r, 8), cheie(r, 10), numePersoana(r), r.integer(12)});
                      });
        bloc.goleste();
        db.exec(QStringLiteral("DROP TABLE temp.strain_prau"));
    }
    return {inOrdine, dupaId};
}

} // namespace

void Import::citeste()
{
    stergeTabelele();
    m_db.exec(QStringLiteral("CREATE TEMP TABLE strain_val (t INTEGER NOT NULL, id TEXT NOT NULL, cod, nume, "
                             "PRIMARY KEY (t, id)) WITHOUT ROWID"));
    m_db.exec(QStringLiteral("CREATE TEMP TABLE strain_doc (id TEXT PRIMARY KEY, nume) WITHOUT ROWID"));
    m_db.exec(QStringLiteral("CREATE TEMP TABLE strain_v (ord INTEGER PRIMARY KEY, id TEXT NOT NULL, sursa, valoare)"));
    m_db.exec(QStringLiteral("CREATE TEMP TABLE strain_f (ord INTEGER PRIMARY KEY, h TEXT NOT NULL, m TEXT NOT NULL, rid, "
                             "rud TEXT, ocup TEXT)"));

    m_chei = citestePersoanele(m_db, m_schema, m_etape);
    m_etape.la(4, 100, true);

    citesteFamiliile();
}

// The lists, the incomes and the rows of dbo_familie, copied by statements
// with the foreign keys taken as cheie() takes them, so that no row crosses
// into C++.
void Import::citesteFamiliile()
{
    FunctiiSqlImport(m_db);
    // The lists: the first row of each key, in the order the table gives
    // them; a row without a key is none (the rows without one, kept first
    // under the empty key, are dropped after).
    const auto lista = [&](int t, const char* cheia, const char* nume, const char* tabela, const char* unde) {
        m_db.exec(QStringLiteral("INSERT OR IGNORE INTO temp.strain_val (t, id, cod, nume) SELECT %1, import_cheie(s.%2), s.%2, "
                                 "s.%3 FROM %4 AS s%5")
                      .arg(t)
                      .arg(QString::fromLatin1(cheia), QString::fromLatin1(nume), tabel(m_schema, tabela), QString::fromLatin1(unde)));
        m_etape.tine();
    };
    lista(1, "id", "Nume", "dbo_strazi", "");
    lista(2, "id_nr_postal", "Nume", "dbo_blocuri", "");
    lista(3, "id", "Nume", "dbo_apartamente", "");
    lista(4, "id", "Nume", "dbo_valori_relatie_rudenie", "");
    lista(5, "id", "Nume", "dbo_valori_ocupatie", "");
    // The dossier documents, by far the largest list, in a table of their own.
    m_db.exec(QStringLiteral("INSERT OR IGNORE INTO temp.strain_doc (id, nume) SELECT import_cheie(s.id_pers_doc), s.nr_doc FROM "
                             "%1 AS s WHERE s.id_tip_doc = 2")
                  .arg(tabel(m_schema, "dbo_documente_persoane")));
    m_etape.tine();
    m_db.exec(QStringLiteral("DELETE FROM temp.strain_val WHERE id = ''"));
    m_db.exec(QStringLiteral("DELETE FROM temp.strain_doc WHERE id = ''"));
    m_db.exec(QStringLiteral("INSERT INTO temp.strain_v (id, sursa, valoare) SELECT import_cheie(s.id_pers), s.id_sursa_venit, "
                             "s.Valoare FROM %1 AS s")
                  .arg(tabel(m_schema, "dbo_venituri_familie")));
    m_etape.tine();
    m_db.exec(QStringLiteral("CREATE INDEX temp.strain_v_id ON strain_v (id)"));
    m_etape.la(7, 100, true);
    // By holder, then member, then row, as the foreign register stores them;
    // the keys taken as cheie() takes them after.
    m_db.exec(QStringLiteral("INSERT INTO temp.strain_f (h, m, rid, rud, ocup) SELECT import_cheie(s.id_pers_titular), "
                             "import_cheie(s.id_pers_membru), s.id, import_cheie(s.id_relatie_rudenie), "
                             "import_cheie(s.id_ocupatie) FROM %1 AS s ORDER BY s.id_pers_titular, s.id_pers_membru, s.id")
                  .arg(tabel(m_schema, "dbo_familie")));
    m_etape.la(10, 100, true);
}

// What the register holds that the plan needs: the town hall's county and
// locality, the list of incomes, and what an earlier run of a foreign
// register brought: its persons by their foreign key and CNP together (a
// foreign key says only which row of its own file a person was: another
// file may number other people alike), its families by their dossier
// number and holder's CNP.
void Import::citesteRegistrul()
{
    if (const std::optional<Row> p = m_db.first(QStringLiteral("SELECT Judet, Localitate FROM DatePrimarie"))) {
        m_judet = p->text(QStringLiteral("Judet")).trimmed();
        m_localitate = p->text(QStringLiteral("Localitate")).trimmed();
    }
    m_db.forEachRow(QStringLiteral("SELECT CodVenit FROM ListaVenituri"), {},
                    [&](const RowView& v) { m_coduriVenit.insert(v.integer(0)); });
    m_db.exec(QStringLiteral("CREATE TEMP TABLE strain_adus (id TEXT NOT NULL, cnp TEXT NOT NULL, membru INTEGER NOT NULL, "
                             "nume TEXT, prenume TEXT, PRIMARY KEY (id, cnp))"));
    // A text the trimming leaves as it is (a one-line field's clean text is
    // trimmed already), or NULL: taken by the statement; the rows that hold
    // another are read here.
    FunctiiSqlImport(m_db);
    const auto curat = [](const char* c) {
        return QStringLiteral("(%1 IS NULL OR (typeof(%1) = 'text' AND import_text(%1) = %1 COLLATE BINARY))")
            .arg(QString::fromLatin1(c));
    };
    if (m_db.columnExists(QStringLiteral("Membrii"), QStringLiteral("ID"))) {
        // Of the rows of one id and CNP the first (the lowest MembruID) is kept.
        const QString curate = curat("CNP") + QStringLiteral(" AND ") + curat("Nume") + QStringLiteral(" AND ") + curat("Prenume");
        m_db.exec(QStringLiteral("INSERT OR IGNORE INTO temp.strain_adus (id, cnp, membru, nume, prenume) SELECT "
                                 "import_cheie(ID), COALESCE(CNP, ''), MembruID, COALESCE(Nume, ''), COALESCE(Prenume, '') "
                                 "FROM Membrii WHERE ID IS NOT NULL AND %1 ORDER BY MembruID")
                      .arg(curate));
        m_etape.tine();
        Bloc bloc(m_db,
                  QStringLiteral("INSERT INTO temp.strain_adus (id, cnp, membru, nume, prenume) VALUES (?, ?, ?, ?, ?) "
                                 "ON CONFLICT (id, cnp) DO UPDATE SET membru = excluded.membru, nume = excluded.nume, "
                                 "prenume = excluded.prenume WHERE excluded.membru < strain_adus.membru"),
                  m_etape);
        m_db.forEachRow(QStringLiteral("SELECT ID, MembruID, Nume, Prenume, CNP FROM Membrii WHERE ID IS NOT NULL AND NOT (%1) "
                                       "ORDER BY MembruID")
                            .arg(curate),
                        {}, [&](const RowView& v) {
                            bloc.adauga({cheie(v, 0), v.text(4).trimmed(), v.integer(1), v.text(2).trimmed(),
                                         v.text(3).trimmed()});
                        });
        bloc.goleste();
    }
    // (Of the applications of one number and CNP, the first.)
    m_db.exec(QStringLiteral("CREATE TEMP TABLE strain_fadus (nr INTEGER NOT NULL, cnp TEXT NOT NULL, cerere INTEGER, "
                             "PRIMARY KEY (nr, cnp))"));
    {
        const QString simplu = QStringLiteral("typeof(NrCerere) = 'integer' AND typeof(CNP) = 'text' AND CNP <> '' AND ") + curat("CNP");
        m_db.exec(QStringLiteral("INSERT OR IGNORE INTO temp.strain_fadus (nr, cnp, cerere) SELECT NrCerere, CNP, CerereID FROM "
                                 "CereriImportate WHERE DataCerere IS NULL AND %1 ORDER BY CerereID")
                      .arg(simplu));
        Bloc bloc(m_db,
                  QStringLiteral("INSERT INTO temp.strain_fadus (nr, cnp, cerere) VALUES (?, ?, ?) ON CONFLICT (nr, cnp) DO "
                                 "UPDATE SET cerere = excluded.cerere WHERE excluded.cerere < strain_fadus.cerere"),
                  m_etape);
        m_db.forEachRow(QStringLiteral("SELECT NrCerere, CNP, CerereID FROM CereriImportate WHERE DataCerere IS NULL AND NOT (%1)")
                            .arg(simplu),
                        {}, [&](const RowView& v) {
                            const QString cnp = v.text(1).trimmed();
                            if (!cnp.isEmpty())
                                bloc.adauga({v.integer(0), cnp, v.integer(2)});
                        });
        bloc.goleste();
    }
}

} // namespace kestrova::importstrain
