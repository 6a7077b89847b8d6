// The read stage of the imports: the register import reads every table of
// the copy once, keeping only what decides the families (importregistru.h);
// the foreign register's import reads its nine tables and what the register
// holds that its plan needs (importstrainintern.h).

#include "import/importregistru.h"
#include "import/importstrainintern.h"
#include "import/importverificare.h"
#include "import/numereimport.h"

namespace kestrova::importregistru {

namespace {

// The columns a table has in this database that the copy has too, in this
// database's order.
QStringList coloaneComune(const Database& db, const Database& sursa, const QString& tabela)
{
    QSet<QString> dinSursa;
    for (const ColumnInfo& c : sursa.columns(tabela))
        dinSursa.insert(c.name.toLower());
    QStringList comune;
    for (const ColumnInfo& c : db.columns(tabela))
        if (dinSursa.contains(c.name.toLower()))
            comune << c.name;
    return comune;
}

Tabel tabel(const Database& db, const Database& sursa, const QString& nume)
{
    Tabel t;
    t.nume = nume;
    if (!sursa.tableExists(nume) || !db.tableExists(nume))
        return t;
    t.coloane = coloaneComune(db, sursa, nume);
    for (const QString& c : t.coloane)
        t.catalog.push_back(ColoanaCatalog(nume, c));
    return t;
}

// A key as the file holds it (0 for what is no number).
qint64 cheieDin(const RowView& r, int i)
{
    return i < 0 ? 0 : r.value(i).toLongLong();
}

// Every row of the table, in `ordine`, handed to `fa` as it is read.
void citeste(const Database& sursa, const Tabel& t, const QString& ordine,
             const std::function<void(const RowView&)>& fa)
{
    QStringList nume;
    for (const QString& c : t.coloane)
        nume << Database::quoteName(c);
    sursa.forEachRow(QStringLiteral("SELECT %1 FROM %2 ORDER BY %3")
                         .arg(nume.join(QStringLiteral(", ")), Database::quoteName(t.nume), ordine),
                     {}, fa);
}

std::optional<QString> randNepermis(const Tabel& t, const RowView& r, const std::vector<bool>& fara)
{
    for (int i = 0; i < t.coloane.size(); ++i) {
        if (fara[i] || !t.catalog[i])
            continue;
        const RowView::Storage s = r.storage(i);
        if (s == RowView::Storage::Null || SigurPermisa(*t.catalog[i], r, i, s))
            continue;
        if (std::optional<QString> m = ValoareNepermisaIn(t.catalog[i], r.value(i)))
            return m;
    }
    return std::nullopt;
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

} // namespace

void Import::citesteCopia(const Database& sursa)
{
    m_tPersoane = tabel(m_db, sursa, Membrii);
    m_tDosare = tabel(m_db, sursa, Familii);
    m_tCereri = tabel(m_db, sursa, Cereri);
    m_tLegaturi = tabel(m_db, sursa, CereriMembrii);
    for (const TabelFamilie& tf : tabeleFamilie())
        m_tAlte.push_back(tabel(m_db, sursa, QString::fromLatin1(tf.tabela)));
    const auto randuri = [&](const Tabel& t) {
        return t.gol() ? 0 : sursa.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(Database::quoteName(t.nume))).toLongLong();
    };
    const qint64 persoane = randuri(m_tPersoane), dosare = randuri(m_tDosare), cereri = randuri(m_tCereri),
                 legaturi = randuri(m_tLegaturi);
    m_deCitit += persoane + dosare + cereri + legaturi;
    // What is kept of the rows is made room for once: a table of hundreds of
    // thousands of rows would otherwise be copied to twice its room as it grows.
    qint64 referinte = 2 * cereri + legaturi;
    for (std::size_t i = 0; i < m_tAlte.size(); ++i) {
        const qint64 n = randuri(m_tAlte[i]);
        m_deCitit += n;
        referinte += n * static_cast<qint64>(tabeleFamilie()[i].persoane.size());
    }
    m_persoane.reserve(static_cast<std::size_t>(persoane));
    m_persoana.reserve(persoane);
    m_dosare.reserve(static_cast<std::size_t>(dosare));
    m_dosar.reserve(dosare);
    m_cereri.reserve(static_cast<std::size_t>(std::min(cereri, dosare)));
    m_referinte.reserve(static_cast<std::size_t>(referinte));

    m_mers.eticheta(QStringLiteral("Se citesc familiile din fisier..."));
    // The window is told after each table as well.
    const auto citit = [&] { m_mers.intre(PasActualizat, PasCitit, m_citite, m_deCitit, true); };
    citestePersoane(sursa);
    citit();
    citesteDosare(sursa);
    citit();
    citesteCereri(sursa);
    citit();
    citesteLegaturi(sursa);
    citit();
    for (std::size_t i = 0; i < m_tAlte.size(); ++i) {
        citesteAlte(sursa, i);
        citit();
    }
    m_mers.la(PasCitit, true);
}

void Import::citestePersoane(const Database& sursa)
{
    const int k = m_tPersoane.pozitie(cheia(Membrii));
    const int nume = m_tPersoane.pozitie(QStringLiteral("Nume"));
    const int prenume = m_tPersoane.pozitie(QStringLiteral("Prenume"));
    const int cnp = m_tPersoane.pozitie(QStringLiteral("CNP"));
    const std::vector<bool> fara = m_tPersoane.fara({cheia(Membrii)});
    const auto text = [](const RowView& r, int i) { return i < 0 ? QString() : r.text(i).trimmed(); };
    citeste(sursa, m_tPersoane, Database::quoteName(cheia(Membrii)), [&](const RowView& r) {
        PersoanaFisier p;
        p.cheie = cheieDin(r, k);
        p.gresit = randNepermis(m_tPersoane, r, fara);
        p.cnp = text(r, cnp);
        p.nume = text(r, nume);
        p.prenume = text(r, prenume);
        m_persoana.insert(p.cheie, static_cast<int>(m_persoane.size()));
        m_persoane.push_back(std::move(p));
        randCitit();
    });
}

void Import::citesteDosare(const Database& sursa)
{
    const int k = m_tDosare.pozitie(cheia(Familii));
    const int nr = m_tDosare.pozitie(QStringLiteral("Nr"));
    const int ap = m_tDosare.pozitie(QStringLiteral("Ap"));
    const int nrDosar = m_tDosare.pozitie(QStringLiteral("NrDosar"));
    const int strada = m_tDosare.pozitie(QStringLiteral("Strada"));
    const std::vector<bool> fara = m_tDosare.fara({cheia(Familii)});
    const auto gol = [](const RowView& r, int i) { return i < 0 || r.text(i).trimmed().isEmpty(); };
    citeste(sursa, m_tDosare, Database::quoteName(cheia(Familii)), [&](const RowView& r) {
        DosarFisier d;
        d.cheie = cheieDin(r, k);
        d.nrDosar = cheieDin(r, nrDosar);
        d.nr = nrDosar < 0 ? QVariant() : r.value(nrDosar);
        d.strada = strada < 0 ? QString() : r.text(strada).trimmed();
        d.faraNr = gol(r, nr);
        d.faraAp = gol(r, ap);
        d.gresit = randNepermis(m_tDosare, r, fara);
        m_dosar.insert(d.cheie, static_cast<int>(m_dosare.size()));
        m_dosare.push_back(std::move(d));
        randCitit();
    });
}

void Import::citesteCereri(const Database& sursa)
{
    const Tabel& t = m_tCereri;
    const int k = t.pozitie(cheia(Cereri));
    const int fam = t.pozitie(QStringLiteral("FamilieID"));
    const int nr = t.pozitie(QStringLiteral("NrCerere"));
    const int data = t.pozitie(QStringLiteral("DataCerere"));
    const int stare = t.pozitie(QStringLiteral("Stare"));
    const int titulari[] = {t.pozitie(QStringLiteral("MembruID1")), t.pozitie(QStringLiteral("MembruID2"))};
    const std::vector<bool> fara =
        t.fara({cheia(Cereri), QStringLiteral("FamilieID"), QStringLiteral("MembruID1"), QStringLiteral("MembruID2")});
    citeste(sursa, t, Database::quoteName(cheia(Cereri)), [&](const RowView& r) {
        randCitit();
        const qint64 cheie = cheieDin(r, k);
        m_cereriFisier.insert(cheie);
        const qint64 f = cheieDin(r, fam);
        // An application that no dossier takes: a family left out, named by
        // its number and its holder.
        const auto omisa = [&](const QString& deCe) {
            std::optional<qint64> titular;
            if (titulari[0] >= 0)
                if (const std::optional<std::optional<qint64>> p = persoanaDin(r.value(titulari[0])); p && *p)
                    titular = **p;
            const QString nume = numeTitular(titular);
            m_rez.Omise << QStringLiteral("cererea %1").arg(numarFisier(nr < 0 ? QVariant() : r.value(nr)))
                    + (nume.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(nume)) + QStringLiteral(": ") + deCe;
            ++m_rez.FamiliiOmise;
        };
        if (fam < 0 || r.isNull(fam) || !m_dosar.contains(f)) {
            omisa(QStringLiteral("dosarul ei lipseste din fisier"));
            return;
        }
        if (m_cerereDosar.contains(f)) {
            omisa(QStringLiteral("dosarul ei are deja o cerere in fisier (%1)").arg(numeFamilie(m_cereri[m_cerereDosar.value(f)])));
            return;
        }
        CerereFisier c;
        c.cheie = cheie;
        c.dosar = f;
        c.nr = nr < 0 ? QVariant() : r.value(nr);
        c.data = data < 0 ? QDate() : r.date(data);
        if (stare >= 0 && !r.isNull(stare))
            c.stare = r.value(stare).toLongLong();
        if (const std::optional<QString> g = randNepermis(t, r, fara))
            c.problema.retine({EtapaCerere, 0, 0}, *g);
        const int index = static_cast<int>(m_cereri.size());
        // The holder and the partner: a value that is no key is named by the row's check.
        for (int j = 0; j < 2; ++j) {
            if (titulari[j] < 0)
                continue;
            const std::optional<std::optional<qint64>> p = persoanaDin(r.value(titulari[j]));
            const Loc loc{EtapaTitular + j, 0, 0};
            if (!p)
                c.problema.retine(loc, QStringLiteral("%1: valoarea \"%2\" nu este o persoana")
                                           .arg(t.coloane[titulari[j]], caText(r.value(titulari[j]))));
            else if (*p)
                m_referinte.push_back({index, loc, **p, {}});
            if (j == 0 && p && *p)
                c.titular = **p;
        }
        m_cerereDosar.insert(f, index);
        m_cerere.insert(cheie, index);
        m_cereri.push_back(std::move(c));
    });
}

void Import::citesteLegaturi(const Database& sursa)
{
    const Tabel& t = m_tLegaturi;
    const int c = t.pozitie(QStringLiteral("CerereID"));
    const int m = t.pozitie(QStringLiteral("MembruID"));
    const std::vector<bool> fara = t.fara({QStringLiteral("CerereID"), QStringLiteral("MembruID")});
    qint64 rand = 0;
    citeste(sursa, t, QStringLiteral("CerereID, MembruID, rowid"), [&](const RowView& r) {
        randCitit();
        ++rand;
        const qint64 k = cheieDin(r, c);
        const QVariant membru = m < 0 ? QVariant() : r.value(m);
        if (!m_cereriFisier.contains(k)) {
            m_rez.Omise << QStringLiteral("membrul %1 al cererii %2: cererea %2 lipseste")
                               .arg(caText(membru), caText(r.value(c)));
            return;
        }
        const auto it = m_cerere.constFind(k);
        if (it == m_cerere.constEnd())
            return;
        CerereFisier& cerere = m_cereri[*it];
        ++cerere.membri;
        const auto eticheta = [&] { return QStringLiteral("membrul %1: ").arg(caText(membru)); };
        if (const std::optional<QString> g = randNepermis(t, r, fara)) {
            cerere.problema.retine({EtapaLegaturi, rand, 0}, eticheta() + *g);
            return;
        }
        const std::optional<std::optional<qint64>> p = persoanaDin(membru);
        if (!p || !*p)
            cerere.problema.retine({EtapaLegaturi, rand, 1}, eticheta() + QStringLiteral("nu este o persoana"));
        else
            // A key read as a number is told as that number (the usual case: no text kept).
            m_referinte.push_back(
                {*it, {EtapaLegaturi, rand, 2}, **p, membru.typeId() == QMetaType::LongLong ? QString() : eticheta()});
    });
}

void Import::citesteAlte(const Database& sursa, std::size_t i)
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
    for (const char* p : tf.persoane) {
        inlocuite << QString::fromLatin1(p);
        persoane.push_back(t.pozitie(QString::fromLatin1(p)));
    }
    const std::vector<bool> fara = t.fara(inlocuite);
    const int etapa = EtapaAlte + static_cast<int>(i);
    const QString eticheta = t.nume + QStringLiteral(": ");
    QSet<qint64> spuse;
    qint64 rand = 0;
    citeste(sursa, t, QString::fromLatin1(tf.ordine), [&](const RowView& r) {
        randCitit();
        ++rand;
        const qint64 k = cheieDin(r, c);
        if (!m_cereriFisier.contains(k)) {
            if (!spuse.contains(k)) {
                spuse.insert(k);
                m_rez.Omise << QStringLiteral("%1 ale cererii %2: cererea %2 lipseste").arg(t.nume, caText(r.value(c)));
            }
            return;
        }
        const auto it = m_cerere.constFind(k);
        if (it == m_cerere.constEnd())
            return;
        CerereFisier& cerere = m_cereri[*it];
        if (const std::optional<QString> g = randNepermis(t, r, fara)) {
            cerere.problema.retine({etapa, rand, 0}, eticheta + *g);
            return;
        }
        for (std::size_t j = 0; j < persoane.size(); ++j) {
            if (persoane[j] < 0)
                continue;
            const Loc loc{etapa, rand, 1 + static_cast<int>(j)};
            const std::optional<std::optional<qint64>> p = persoanaDin(r.value(persoane[j]));
            if (!p) {
                cerere.problema.retine(loc, eticheta + QStringLiteral("%1 nu este o persoana").arg(QString::fromLatin1(tf.persoane[j])));
                return;
            }
            if (*p)
                m_referinte.push_back({*it, loc, **p, eticheta});
        }
    });
}

} // namespace kestrova::importregistru

// ---- the foreign register's reading (importstrainintern.h)

namespace kestrova::importstrain {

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
        registru.forEachRow(QStringLiteral("SELECT ID, MembruID, Nume, Prenume FROM Membrii WHERE ID IS NOT NULL ORDER BY MembruID"),
                            {}, [&](const RowView& v) {
                                const QString id = cheie(v.value(0));
                                if (!r.persoaneAduse.contains(id)) {
                                    r.persoaneAduse.insert(id, v.integer(1));
                                    r.numeAduse.insert(id, {v.text(2).trimmed(), v.text(3).trimmed()});
                                }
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

} // namespace kestrova::importstrain
