// The plan stage of the imports: what each brings, nothing written yet:
// the persons' keys, the families' keys and numbers (NumereImport) and the
// rows to write.

#include "import/importmesaje.h"
#include "import/importregistru.h"
#include "import/importstrainintern.h"
#include "import/numereimport.h"
#include "import/persoanesql.h"
#include "household/workingset.h"
#include "reference/persoanecnp.h"

#include <QScopeGuard>

// ---- the foreign register's plan (importstrainintern.h)

namespace kestrova::importstrain {

namespace {

// Why nothing of the foreign register would be written, once checked.
std::optional<QString> nimicDeScris(const RezultatImport& rez, qint64 familii)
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
            + ListaNumePastrate(rez.NumePastrate) + ListaMembriLipsa(rez.MembriLipsa) + ListaOmise(rez.Omise);
    if (rez.Existente > 0)
        return QStringLiteral("Familiile registrului strain sunt deja in registru: registrul strain a fost importat "
                              "deja. Nu s-a importat nimic.")
            + ListaNumePastrate(rez.NumePastrate) + ListaMembriLipsa(rez.MembriLipsa) + ListaOmise(rez.Omise);
    return QStringLiteral("Din registrul strain nu se poate importa nici o persoana si nici o familie. Nu s-a importat "
                          "nimic.")
        + ListaOmise(rez.Omise);
}

} // namespace

Import::Import(Database& db, const QString& schema, const Etape& etape)
    : m_db(db), m_temporare(db), m_schema(schema), m_etape(etape)
{
}

QString Import::persoanaCu(const QString& p, const QString& id) const
{
    // The key compared with the row's as a number, then as the text it is.
    return m_chei.dupaId ? QStringLiteral("%1.ord = %2 AND %1.id = %2").arg(p, id) : QStringLiteral("%1.id = %2").arg(p, id);
}

QString Import::locul(const QString& p) const
{
    return p + (m_chei.ordonat ? QStringLiteral(".ordonat") : QStringLiteral(".ord"));
}

QString Import::legaturaDin(const QString& f, bool scrise) const
{
    return (scrise && m_sir ? QString()
                            : QStringLiteral("LEFT JOIN temp.strain_pm AS pm ON %1 ")
                                  .arg(persoanaCu(QStringLiteral("pm"), f + QStringLiteral(".m"))))
        + QStringLiteral("LEFT JOIN temp.strain_rud AS r ON r.id = %1.rud LEFT JOIN temp.strain_ocup AS o ON o.id = %1.ocup ")
              .arg(f);
}

QStringList Import::valoriLegatura(const QString& f, bool scrise) const
{
    // A person that comes, under her id (the digits of a whole number): her
    // key is her id moved by the shift.
    return {scrise && m_sir ? QStringLiteral("CAST(%1.m AS INTEGER) + %2").arg(f).arg(*m_sir) : QStringLiteral("pm.membru"),
            QStringLiteral("COALESCE(r.cod, 0)"), QStringLiteral("COALESCE(r.txt, '-')"), QStringLiteral("COALESCE(o.cod, 0)"),
            QStringLiteral("COALESCE(o.txt, '-')")};
}

Import::~Import()
{
    stergeTabelele();
}

// Every foreign person (the first row of each id): the person an earlier
// run brought (the same id and CNP), this register's person of the same CNP
// and name, a new person under the next key from `primaCheie`, or left out
// with why (the view temp.strain_pm).
//
// A person plainly new (its own row good, its id once in the file, its CNP
// no other row's, neither an earlier run's id nor the register's CNP) is
// decided by the statements alone; only the others are read here, in the
// order of the file, and matched (PersoaneDupaCnp) into temp.strain_pc. The
// new persons of both kinds then take their keys in the order of the file,
// and the same person met twice the key of the first. Only the decisions
// of the persons that take no new key are written (into their rows of
// temp.strain_p); a new person's key is worked out from her row's place.
void Import::planificaPersoane(qint64 primaCheie)
{
    RezultatImport& rez = m_rez;
    // The tables of this stage alone, gone when it ends however it ends.
    const auto sterge = [this] {
        for (const char* t : {"strain_pcnp", "strain_pposibil", "strain_rcnp", "strain_pc"})
            try {
                m_db.exec(QStringLiteral("DROP TABLE IF EXISTS temp.%1").arg(QString::fromLatin1(t)));
            } catch (const DbError&) {
            }
    };
    sterge();
    const auto laSfarsit = qScopeGuard(sterge);
    const auto facute = [&](qint64 n) {
        m_facute += n;
        m_etape.la(m_deFacut / 9 + m_facute, m_deFacut + m_deFacut / 9, true);
    };

    // The CNPs another person of the file holds too: sought among the few
    // that may be held twice (poate), not by sorting them all.
    m_db.exec(QStringLiteral("CREATE TEMP TABLE strain_pcnp (cnp TEXT PRIMARY KEY)"));
    m_db.exec(QStringLiteral("CREATE TEMP TABLE strain_pposibil (cnp TEXT PRIMARY KEY) WITHOUT ROWID"));
    FunctiiSqlPersoane(m_db);
    m_db.exec(QStringLiteral("INSERT OR IGNORE INTO temp.strain_pposibil (cnp) SELECT cnp FROM temp.strain_p INDEXED BY "
                             "strain_p_poate WHERE poate AND cnp <> ''"));
    if (m_db.first(QStringLiteral("SELECT 1 FROM temp.strain_pposibil LIMIT 1")))
        m_db.exec(QStringLiteral("INSERT INTO temp.strain_pcnp (cnp) SELECT p.cnp FROM temp.strain_p AS p CROSS JOIN "
                                 "temp.strain_pposibil AS c ON c.cnp = p.cnp GROUP BY p.cnp HAVING COUNT(*) > 1"));
    m_etape.tine();
    // The ids dbo_persoane holds more than once, with their first row: the
    // rest of a twin id is looked at by its first row alone. Filled only
    // once the persons' keys show an id twice (below): as a rule none is.
    m_db.exec(QStringLiteral("CREATE TEMP TABLE strain_pdup (id TEXT PRIMARY KEY, ori INTEGER NOT NULL, prim INTEGER NOT NULL)"));
    // A person is found by her id through one index, made once the rows
    // are in (far cheaper than kept up row by row); by her row alone when
    // the rows are under their ids, each once. Unique as a rule: an id
    // twice makes it fail, and the twin ids are then known.
    m_db.exec(QStringLiteral("DROP INDEX IF EXISTS temp.strain_p_id"));
    bool dublate = false;
    try {
        if (!m_chei.dupaId)
            m_db.exec(QStringLiteral("CREATE UNIQUE INDEX temp.strain_p_id ON strain_p (id)"));
    } catch (const DbError& e) {
        if (e.kind() != DbError::Kind::Constraint)
            throw;
        dublate = true;
        m_db.exec(QStringLiteral("CREATE INDEX temp.strain_p_id ON strain_p (id)"));
        m_db.exec(QStringLiteral("INSERT INTO temp.strain_pdup (id, ori, prim) SELECT id, COUNT(*), MIN(ord) FROM "
                                 "temp.strain_p GROUP BY id HAVING COUNT(*) > 1"));
    }
    m_etape.tine();
    m_persoaneCitite = m_db.scalar(QStringLiteral("SELECT COUNT(*) FROM temp.strain_p")).toLongLong();
    // One person per CNP, made anew when the persons are decided again.
    std::optional<PersoaneDupaCnp> cnpuri;
    cnpuri.emplace(m_db, [&] { m_etape.tine(); });
    // The register's CNPs stored with blanks around them, which its index
    // does not find trimmed.
    m_db.exec(QStringLiteral("CREATE TEMP TABLE strain_rcnp (cnp TEXT PRIMARY KEY)"));
    {
        QList<Params> cnp;
        for (const QString& c : cnpuri->CnpuriCuBlancuri())
            cnp << Params{c};
        m_db.execMany(QStringLiteral("INSERT INTO temp.strain_rcnp (cnp) VALUES (?)"), cnp);
    }

    // The persons that are not plainly new, decided here: the register's or
    // an earlier run's (membru), left out (motiv), new (nou 1, its key given
    // below), or the same as the person `prim` of the file met before.
    m_db.exec(QStringLiteral("CREATE TEMP TABLE strain_pc (ord INTEGER PRIMARY KEY, id TEXT NOT NULL, membru INTEGER, "
                             "motiv TEXT, nou INTEGER NOT NULL, prim TEXT)"));
    // Each lookup of a table this file leaves empty (the rule: no twin id,
    // no CNP twice, a first run, no CNP with blanks in the register) is
    // left out of the statements.
    const auto are = [&](const char* tabela) {
        return m_db.first(QStringLiteral("SELECT 1 FROM temp.%1 LIMIT 1").arg(QString::fromLatin1(tabela))).has_value();
    };
    const bool repetate = are("strain_pcnp"), aduse = are("strain_adus"), cuBlancuri = are("strain_rcnp");
    QStringList legaturi, simplu;
    if (aduse) {
        legaturi << QStringLiteral("LEFT JOIN temp.strain_adus AS a ON a.id = p.id AND a.cnp = p.cnp AND p.cnp <> '' ");
        simplu << QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM temp.strain_adus AS b WHERE b.id = p.id)");
    }
    if (repetate) {
        legaturi << QStringLiteral("LEFT JOIN temp.strain_pcnp AS rep ON rep.cnp = p.cnp ");
        simplu << QStringLiteral(" AND rep.cnp IS NULL");
    }
    if (cuBlancuri)
        simplu << QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM temp.strain_rcnp AS rc WHERE rc.cnp = p.cnp)");
    // A register without a person has none of the file's CNPs: the
    // persons' rows are then read only when their own row is wrong, and
    // only those (temp.strain_p_gresit).
    const bool registruGol = !m_db.first(QStringLiteral("SELECT 1 FROM main.Membrii LIMIT 1")).has_value();
    qint64 citite = 0, noi = 0, laFel = 0;
    m_db.exec(QStringLiteral("CREATE TEMP TABLE strain_pn (ord INTEGER PRIMARY KEY, n INTEGER NOT NULL)"));
    // Every person decided, the twin ids known (`dublate`): the number of
    // the persons (an id twice counts once).
    const auto hotaraste = [&]() -> qint64 {
        citite = noi = laFel = 0;
        QStringList legaturiAcum = legaturi, simpluAcum = simplu;
        if (dublate) {
            legaturiAcum.prepend(QStringLiteral("LEFT JOIN temp.strain_pdup AS dup ON dup.id = p.id "));
            simpluAcum.prepend(QStringLiteral(" AND dup.id IS NULL"));
        }
        {
            Bloc bloc(m_db, QStringLiteral("INSERT INTO temp.strain_pc (ord, id, membru, motiv, nou, prim) VALUES (?, ?, ?, ?, ?, ?)"),
                      m_etape);
            m_db.forEachRow(
                QStringLiteral("SELECT p.ord, p.id, p.cnp, p.nume, p.prenume, p.gresit, ")
                    + (dublate ? QStringLiteral("COALESCE(dup.ori, 1), ") : QStringLiteral("1, "))
                    + (aduse ? QStringLiteral("a.membru, a.nume, a.prenume, (SELECT b.cnp FROM temp.strain_adus AS b WHERE "
                                              "b.id = p.id ORDER BY b.membru LIMIT 1), ")
                             : QStringLiteral("NULL, NULL, NULL, NULL, "))
                    + (registruGol ? QStringLiteral("NULL, NULL, NULL, ") : QStringLiteral("r.MembruID, r.Nume, r.Prenume, "))
                    + (repetate ? QStringLiteral("rep.cnp IS NOT NULL ") : QStringLiteral("0 "))
                    + QStringLiteral("FROM temp.strain_p AS p ") + legaturiAcum.join(QString())
                    + (registruGol ? QStringLiteral("WHERE ")
                                   : QStringLiteral("LEFT JOIN main.Membrii AS r ON p.cnp <> '' AND r.MembruID = %1 WHERE ")
                                         .arg(PersoaneDupaCnp::CautareSql(QStringLiteral("p.cnp"))))
                    + (dublate ? QStringLiteral("(dup.id IS NULL OR p.ord = dup.prim) AND ") : QString())
                    + (registruGol && simpluAcum.isEmpty()
                           ? QStringLiteral("p.gresit IS NOT NULL")
                           : QStringLiteral("NOT (p.gresit IS NULL") + (registruGol ? QString() : QStringLiteral(" AND r.MembruID IS NULL"))
                                 + simpluAcum.join(QString()) + QStringLiteral(")"))
                    + QStringLiteral(" ORDER BY p.ord"),
                {}, [&](const RowView& r) {
                    unul();
                    ++citite;
                    const qint64 ord = r.integer(0);
                    const QString id = r.text(1), cnp = r.text(2), nume = r.text(3), prenume = r.text(4);
                    // Brought by an earlier run of this file: the same row (its id)
                    // of the same person (its CNP). An id alone is another file's row.
                    if (!r.isNull(7)) {
                        bloc.adauga({ord, id, r.integer(7), Param(), 0, Param()});
                        ++rez.PersoaneDeja;
                        // A name corrected in the foreign register since: the person
                        // keeps the name it has here (names compared as the search does).
                        const QString aici = r.text(8), aiciPrenume = r.text(9);
                        if (CheieCautare(aici) != CheieCautare(nume) || CheieCautare(aiciPrenume) != CheieCautare(prenume))
                            rez.NumePastrate << QStringLiteral("persoana %1: %2 (in registrul strain: %3)")
                                                    .arg(id, TextInMesaj((aici + u' ' + aiciPrenume).trimmed()),
                                                         TextInMesaj((nume + u' ' + prenume).trimmed()));
                        return;
                    }
                    std::optional<QString> gresit;
                    if (const qint64 ori = r.integer(6); ori > 1)
                        gresit = QStringLiteral("id-ul %1 apare de %2 ori in dbo_persoane").arg(id).arg(ori);
                    else if (!r.isNull(5))
                        gresit = r.text(5);
                    using Fel = PersoaneDupaCnp::Potrivire::Fel;
                    PersoaneDupaCnp::Potrivire potrivire;
                    if (!gresit) {
                        // The register's person of the CNP, found by the statement.
                        PersoaneDupaCnp::Gasita gasita{cnp, std::nullopt, r.text(12), r.text(13)};
                        if (!r.isNull(11))
                            gasita.cheie = r.integer(11);
                        potrivire = cnpuri->Potriveste(id.toLongLong(), cnp, nume, prenume, QStringLiteral("dbo_persoane"),
                                                      r.integer(14) != 0, gasita);
                        if (potrivire.fel == Fel::Refuzata)
                            gresit = QStringLiteral("CNP: ") + potrivire.motiv;
                    }
                    if (gresit) {
                        // Its id names another person here: both CNPs said, the
                        // clerk tells the two apart.
                        if (!r.isNull(10) && r.text(10) != cnp)
                            *gresit += QStringLiteral(" (ID-ul %1 este in registru al altei persoane, cu CNP-ul %2; in "
                                                      "registrul strain CNP-ul este %3)")
                                           .arg(id, TextInMesaj(r.text(10)),
                                                cnp.isEmpty() ? QStringLiteral("gol") : TextInMesaj(cnp));
                        rez.Omise << QStringLiteral("persoana %1: ").arg(id.isEmpty() ? QStringLiteral("fara id") : id) + *gresit;
                        bloc.adauga({ord, id, Param(), *gresit, 0, Param()});
                        return;
                    }
                    if (potrivire.fel == Fel::DinRegistru) {
                        bloc.adauga({ord, id, potrivire.cheie, Param(), 0, Param()});
                        ++rez.PersoaneExistente;
                        return;
                    }
                    if (potrivire.fel == Fel::CaPrima) {
                        // The same person twice in the foreign register: one person here.
                        bloc.adauga({ord, id, Param(), Param(), 0, QString::number(potrivire.cheie)});
                        ++laFel;
                        return;
                    }
                    bloc.adauga({ord, id, Param(), Param(), 1, Param()});
                    ++noi;
                });
            bloc.goleste();
        }

        // Every person's decision, the plainly new ones and those decided above
        // alike: the new persons numbered in the order of the file. The rows of
        // temp.strain_p are at places 1, 2, ... (locul): a new person's key is
        // its place less the rows before it that are no new person
        // (temp.strain_pn, their number up to each: those decided otherwise
        // above, and the rest of a twin id), few as a rule.
        const bool sarite = dublate || citite > noi;
        if (sarite)
            m_db.exec(QStringLiteral("INSERT INTO temp.strain_pn (ord, n) SELECT ord, ROW_NUMBER() OVER (ORDER BY ord) FROM "
                                     "(SELECT ord FROM temp.strain_pc WHERE nou = 0 UNION ALL SELECT p.ord FROM temp.strain_pdup "
                                     "AS d JOIN temp.strain_p AS p ON p.id = d.id WHERE p.ord <> d.prim)"));
        m_cheieNoua = QString::number(primaCheie - 1) + QStringLiteral(" + ") + locul(QStringLiteral("p"))
            + (sarite ? QStringLiteral(" - COALESCE((SELECT n.n FROM temp.strain_pn AS n WHERE n.ord < p.ord ORDER BY n.ord DESC "
                                       "LIMIT 1), 0)")
                      : QString());
        // The decisions kept with their rows: those of the persons decided
        // above that take no new key, and the rest of a twin id left out.
        if (citite > noi)
            m_db.exec(QStringLiteral("UPDATE temp.strain_p SET dnou = 0, dmembru = (SELECT c.membru FROM temp.strain_pc AS c "
                                     "WHERE c.ord = strain_p.ord), dmotiv = (SELECT c.motiv FROM temp.strain_pc AS c WHERE "
                                     "c.ord = strain_p.ord) WHERE ord IN (SELECT ord FROM temp.strain_pc WHERE nou = 0)"));
        const qint64 faraCheie = !dublate ? 0
                                        : m_db.exec(QStringLiteral("UPDATE temp.strain_p SET dnou = 2 WHERE ord IN (SELECT p.ord "
                                                                   "FROM temp.strain_pdup AS d JOIN temp.strain_p AS p ON p.id = "
                                                                   "d.id WHERE p.ord <> d.prim)"));
        m_decise = citite - noi;
        return m_persoaneCitite - faraCheie;
    };
    const qint64 persoane = hotaraste();
    rez.Persoane += static_cast<int>(noi + persoane - citite);
    facute(persoane - citite);
    // Each person's decision as the families and the writing read it: the
    // first row of each id, a new person's key worked out from its place.
    // When every person is new (as a rule), that is all: a person found by
    // her id is then read from the index alone.
    m_db.exec(QStringLiteral("DROP VIEW IF EXISTS temp.strain_pm"));
    if (m_decise == 0 && !dublate)
        m_db.exec(QStringLiteral("CREATE TEMP VIEW strain_pm AS SELECT p.id AS id, p.ord AS ord, %1 AS membru, NULL AS motiv, "
                                 "p.cnp AS cnp, 1 AS nou FROM temp.strain_p AS p")
                      .arg(m_cheieNoua));
    else
        m_db.exec(QStringLiteral("CREATE TEMP VIEW strain_pm AS SELECT p.id AS id, p.ord AS ord, CASE WHEN p.dnou IS NULL THEN "
                                 "%1 ELSE p.dmembru END AS membru, p.dmotiv AS motiv, p.cnp AS cnp, p.dnou IS NULL AS nou "
                                 "FROM temp.strain_p AS p%2")
                      .arg(m_cheieNoua, dublate ? QStringLiteral(" WHERE p.dnou IS NOT 2") : QString()));
    // Every person new, the rows under their ids as they rise row after row
    // (CheiPersoane::dupaId), the ids a run without gaps: a person's place
    // is her id's in the run, and her key (m_cheieNoua) her id moved by one
    // shift, which the writing of the links uses without reading her row.
    m_sir.reset();
    if (m_decise == 0 && !dublate && m_chei.dupaId && m_persoaneCitite > 0) {
        const std::optional<Row> capete =
            m_db.first(QStringLiteral("SELECT (SELECT MIN(ord) FROM temp.strain_p), ord, ordonat FROM temp.strain_p ORDER BY ord "
                                      "DESC LIMIT 1"));
        const qint64 de = capete->value(0).toLongLong(), pana = capete->value(1).toLongLong();
        qint64 cu = 0, ultima = 0;
        if (pana - de + 1 == m_persoaneCitite && capete->value(2).toLongLong() == m_persoaneCitite
            && !__builtin_sub_overflow(primaCheie, de, &cu) && !__builtin_add_overflow(pana, cu, &ultima))
            m_sir = cu;
    }
    // The same person met again: the key of the first, new before it.
    if (laFel > 0)
        m_db.exec(QStringLiteral("UPDATE temp.strain_p SET dmembru = (SELECT f.membru FROM temp.strain_pc AS c JOIN "
                                 "temp.strain_pm AS f ON %1 WHERE c.ord = strain_p.ord) WHERE ord IN (SELECT ord "
                                 "FROM temp.strain_pc WHERE prim IS NOT NULL)")
                      .arg(persoanaCu(QStringLiteral("f"), QStringLiteral("c.prim"))));
    m_etape.tine();
}

// Dossier and application numbers of the families that come (one number
// for both, a taken one replaced by the next free one: NumereImport), in
// temp.strain_nr.
void Import::planificaNumerele()
{
    NumereImport numere(m_db);
    m_db.forEachRow(QStringLiteral("SELECT nrdosar FROM temp.strain_fam ORDER BY k"), {}, [&](const RowView& r) {
        numere.Adauga(r.integer(0), r.integer(0));
    });
    m_etape.tine();
    const std::vector<qint64> noi = numere.Imparte(
        [&](std::size_t i) {
            return QStringLiteral("familia ")
                + TextInMesaj(m_db.scalar(QStringLiteral("SELECT %1 FROM temp.strain_fam AS f JOIN temp.strain_p AS p "
                                                         "ON p.ord = f.pord WHERE f.k = ?")
                                              .arg(numele(QStringLiteral("p"))),
                                          {static_cast<qint64>(i)})
                                  .toString());
        },
        m_rez.NumereSchimbate);
    m_db.exec(QStringLiteral("CREATE TEMP TABLE strain_nr (k INTEGER PRIMARY KEY, nr INTEGER NOT NULL)"));
    Bloc bloc(m_db, QStringLiteral("INSERT INTO temp.strain_nr (k, nr) VALUES (?, ?)"), m_etape);
    for (std::size_t i = 0; i < noi.size(); ++i)
        if (noi[i] > 0)
            bloc.adauga({static_cast<qint64>(i), noi[i]});
    bloc.goleste();
}

RezultatImport Import::planifica(PrimeleChei chei)
{
    m_rez = RezultatImport();
    m_rez.stare = RezultatImport::Stare::Importat; // what the writing will report, unless refused below
    m_primaPersoana = chei.membru;
    m_primaFamilie = chei.familie;
    // The reading of the tables is a tenth of the stage, the persons and
    // families the rest; the window is told between the tables read.
    m_etape.la(0, 100, true);
    citeste();
    if (!m_db.first(QStringLiteral("SELECT 1 FROM temp.strain_f")))
        return RezultatImport::refuzat(QStringLiteral("Registrul strain nu are nici o familie: tabela dbo_familie este "
                                                      "goala. Nu s-a importat nimic."));
    citesteRegistrul();
    if (m_judet.isEmpty() || m_localitate.isEmpty())
        return RezultatImport::refuzat(QStringLiteral("Introduceti mai intai datele primariei (judetul si localitatea): "
                                                      "dosarele importate le primesc. Nu s-a importat nimic."));
    m_deFacut = m_db.scalar(QStringLiteral("SELECT (SELECT COUNT(*) FROM temp.strain_p) + (SELECT COUNT(*) FROM temp.strain_f)"))
                    .toLongLong();
    m_facute = 0;
    planificaPersoane(chei.membru);
    verificaFamiliile();
    if (const std::optional<QString> nimic = nimicDeScris(m_rez, m_familii))
        return RezultatImport::refuzat(*nimic, m_rez);
    planificaNumerele();
    m_etape.la(1, 1, true);
    return m_rez;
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
    const bool faraPm = !m_db.first(QStringLiteral("SELECT 1 FROM temp.import_pm"));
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
    if (faraPm) {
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
                                             "temp.import_folosite AS f %1 ORDER BY f.cheie")
                                  .arg(faraPm ? QString()
                                              : QStringLiteral("WHERE NOT EXISTS (SELECT 1 FROM temp.import_pm AS m WHERE "
                                                               "m.cheie = f.cheie)")));
    m_db.exec(QStringLiteral("DELETE FROM temp.import_persoane_noi WHERE nou = ?"), {urmatorul - 1});
    urmatorul += noi;
    rez.Persoane += noi;
    m_mers.tine();
    m_db.exec(QStringLiteral("INSERT INTO temp.import_persoane (vechi, nou) SELECT vechi, nou FROM temp.import_persoane_noi"));
    const int existente = m_db.exec(QStringLiteral("INSERT INTO temp.import_persoane (vechi, nou) SELECT f.cheie, m.existenta FROM "
                                                   "temp.import_folosite AS f JOIN temp.import_pm AS m ON m.cheie = f.cheie "
                                                   "WHERE m.existenta IS NOT NULL"));
    rez.PersoaneExistente += existente;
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
    // Every person brought new, the first key given to the least of the
    // file's and on in their order: when the file's keys are a run without
    // gaps, each key here is the file's moved by one shift.
    m_decalaj.reset();
    if (noi > 0 && existente == 0 && aceleasi.empty()) {
        // The same rows as import_persoane_noi, there by their file's key.
        const qint64 de = m_db.scalar(QStringLiteral("SELECT MIN(vechi) FROM temp.import_persoane")).toLongLong();
        const qint64 pana = m_db.scalar(QStringLiteral("SELECT MAX(vechi) FROM temp.import_persoane")).toLongLong();
        qint64 cu = 0;
        if (static_cast<quint64>(pana) - static_cast<quint64>(de) + 1 == static_cast<quint64>(noi)
            && !__builtin_sub_overflow(prima, de, &cu))
            m_decalaj = Decalaj{de, pana, cu};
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
