// The write stage of the imports, inside the caller's transaction: the
// register import copies the rows of its families from the copy attached to
// the database, by statements over a block of families at a time, under the
// keys and numbers planned (importregistru.h); the foreign register's import
// writes the rows of its plan in blocks (importstrainintern.h).

#include "import/importregistru.h"
#include "import/importstrainintern.h"

#include "core/scrierebloc.h"
#include "platform/db/fisiere.h"
#include "import/importverificare.h"

#include <algorithm>
#include <limits>

namespace kestrova::importregistru {

namespace {

// The statement that copies the rows of one table from the copy for the
// new keys from ? to ?: `din` joins the copy's table (as s) to the keys (as
// h), `coloana` gives the value of each column written. `marca`, when
// given, is the table's column of the row's mark: every row written is a
// new state of its key here and draws a new one, whatever the copy holds
// there or whether it has the column at all.
QString copiere(const Tabel& t, const QString& din, const std::function<QString(int)>& coloana, const QString& ordine,
                const QString& marca = {})
{
    QStringList nume, valori;
    bool marcata = false;
    for (int i = 0; i < t.coloane.size(); ++i) {
        nume << Database::quoteName(t.coloane[i]);
        const bool eMarca = !marca.isEmpty() && t.coloane[i].compare(marca, Qt::CaseInsensitive) == 0;
        valori << (eMarca ? QStringLiteral("marca_noua()") : coloana(i));
        marcata = marcata || eMarca;
    }
    if (!marca.isEmpty() && !marcata) {
        nume << Database::quoteName(marca);
        valori << QStringLiteral("marca_noua()");
    }
    return QStringLiteral("INSERT INTO main.%1 (%2) SELECT %3 FROM %4 WHERE h.nou BETWEEN ? AND ? ORDER BY %5")
        .arg(Database::quoteName(t.nume), nume.join(QStringLiteral(", ")), valori.join(QStringLiteral(", ")), din, ordine);
}

// A column of the copy as it is written: a date kept as its day
// ("2014-03-01 00:00:00" is stored as "2014-03-01"), any other value as it is.
QString valoare(const Tabel& t, int i, const QString& c)
{
    if (t.catalog[i] && t.catalog[i]->tip == catalog::Tip::Date)
        return QStringLiteral("CASE WHEN length(%1) > 10 AND typeof(%1) = 'text' THEN substr(%1, 1, 10) ELSE %1 END").arg(c);
    return c;
}

// A person's name as it is written: without the blanks around it, as the
// person editor saves it (QString::trimmed: blanks, tabs, line breaks, the
// no-break space).
QString numeTaiat(const QString& c)
{
    return QStringLiteral("CASE WHEN typeof(%1) = 'text' THEN trim(%1, char(32, 9, 10, 11, 12, 13, 133, 160)) ELSE %1 END")
        .arg(c);
}

// A column naming a person, as it is written: the person's key here
// (found by persoaneAici, or by the shift); NULL, 0 and what is no key
// stay as they are.
QString persoana(const Tabel& t, int i, const std::optional<Decalaj>& d)
{
    const QString c = QStringLiteral("s.") + Database::quoteName(t.coloane[i]);
    if (d) {
        // The key read as cheiePersoanaSql reads it: a number as it is, a
        // text or a real as the whole number it holds.
        const QString intre = QStringLiteral("CASE WHEN %1 BETWEEN %2 AND %3 THEN %1 + %4 ELSE %5 END");
        const QString text = QStringLiteral("CAST(trim(%1) AS INTEGER)").arg(c);
        return QStringLiteral("(CASE WHEN typeof(%1) = 'integer' THEN %2 ELSE %3 END)")
            .arg(c, intre.arg(c).arg(d->de).arg(d->pana).arg(d->cu).arg(c),
                 intre.arg(text).arg(d->de).arg(d->pana).arg(d->cu).arg(c));
    }
    return QStringLiteral("COALESCE(m%1.nou, %2)").arg(i).arg(c);
}

// The joins that find the persons' keys here for the columns `persoane` of
// the copy's row `s` (temp.import_persoane: one row per key of the file);
// none when a shift gives them.
QString persoaneAici(const Tabel& t, const std::vector<bool>& persoane, const std::optional<Decalaj>& d)
{
    if (d)
        return {};
    QString j;
    for (int i = 0; i < t.coloane.size(); ++i)
        if (persoane[static_cast<std::size_t>(i)])
            j += QStringLiteral(" LEFT JOIN temp.import_persoane AS m%1 ON m%1.vechi = %2")
                     .arg(i)
                     .arg(cheiePersoanaSql(QStringLiteral("s.") + Database::quoteName(t.coloane[i])));
    return j;
}

// A dossier's or application's number as it is written: the new one the
// family got (column `nou` of the keys, 0 for none), or the file's.
// A number the file does not hold (NULL, an empty text) is written as 0.
QString numarNou(const Tabel& t, int i, const QString& c, const char* nou)
{
    const QString v = valoare(t, i, c);
    return QStringLiteral("COALESCE(NULLIF(h.%1, 0), CASE WHEN %2 IS NULL OR trim(%2) = '' THEN 0 ELSE %2 END)")
        .arg(QString::fromLatin1(nou), v);
}

// Whether the column is the table's row id (its one INTEGER PRIMARY KEY):
// a row written without it gets the largest plus one.
bool cheieRand(const Database& db, const QString& tabela, const QString& coloana)
{
    int chei = 0;
    bool aCheie = false;
    for (const ColumnInfo& c : db.columns(tabela))
        if (c.primaryKey) {
            ++chei;
            aCheie = aCheie
                || (c.name.compare(coloana, Qt::CaseInsensitive) == 0 && c.type.compare(QStringLiteral("INTEGER"), Qt::CaseInsensitive) == 0);
        }
    return chei == 1 && aCheie;
}

// How many families (or persons) one copying statement takes: a fraction of
// a second of work, after which the progress window is told.
constexpr qint64 FamiliiPeBloc = 2000;

} // namespace

QString Import::scrisa(int tabel, const Tabel& t, int i, const QString& c) const
{
    // Every value of a date column the reading passed over is a day alone.
    return m_zileCuOra.contains({tabel, i}) ? valoare(t, i, c) : c;
}

// The rows of temp.import_cereri: each family's new key from `prima` on,
// its keys in the file and its new numbers (0: the file's own).
void Import::scrieCereri(const std::vector<qint64>& noi, qint64 prima)
{
    m_db.exec(QStringLiteral("INSERT INTO temp.import_cereri (nou, vechi, dosar, nrdosar, nrcerere) "
                             "SELECT ? + k, cerere, dosar, 0, 0 FROM temp.import_familii ORDER BY k"),
              {prima});
    m_mers.tine();
    // The families that get a new number.
    std::vector<std::array<qint64, 3>> schimbate; // the new number, the first key, the family's place
    for (std::size_t k = 0; k < noi.size(); ++k)
        if (noi[k] > 0)
            schimbate.push_back({noi[k], prima, static_cast<qint64>(k)});
    scrieNumere(m_db, QStringLiteral("UPDATE temp.import_cereri SET nrdosar = CASE WHEN (SELECT f.nrdosar > 0 FROM "
                                     "temp.import_familii AS f WHERE f.k = ?3) THEN ?1 ELSE 0 END, nrcerere = CASE WHEN "
                                     "(SELECT f.nrcerere > 0 FROM temp.import_familii AS f WHERE f.k = ?3) THEN ?1 ELSE 0 END "
                                     "WHERE nou = ?2 + ?3"),
                schimbate, [&] { m_mers.tine(); });
}

// ---- write: the statements that copy the rows of the families from the
// copy, each over the new keys of a stretch of families (PasCopiere).
std::vector<PasCopiere> Import::pasiDeCopiere(qint64 primaPersoana, qint64 primaFamilie, qint64 nrFamilii)
{
    const QString copie = SchemaCopie + QStringLiteral(".");
    const auto dinCopie = [&](const Tabel& t, const char* h, const QString& legatura) {
        return QStringLiteral("temp.%1 AS h JOIN %2%3 AS s ON s.%4")
            .arg(QString::fromLatin1(h), copie, Database::quoteName(t.nume), legatura);
    };
    std::vector<PasCopiere> pasi;
    RezultatImport& rez = m_rez;
    const std::optional<Decalaj>& cuDecalaj = m_decalaj;
    const qint64 ultimaFamilie = primaFamilie + nrFamilii - 1;
    if (rez.Persoane > 0) {
        const Tabel& t = m_tPersoane;
        const int k = t.pozitie(cheia(Membrii));
        // A one-line text of the catalogue comes trimmed already: as it
        // stands (randNepermis let no blank around it) or cleaned in its place.
        std::vector<bool> nume = t.fara({QStringLiteral("Nume"), QStringLiteral("Prenume")});
        for (std::size_t i = 0; i < nume.size(); ++i)
            nume[i] = nume[i] && !(t.catalog[i] && t.catalog[i]->tip == catalog::Tip::Text);
        pasi.push_back({copiere(t, dinCopie(t, "import_persoane_noi", Database::quoteName(cheia(Membrii)) + QStringLiteral(" = h.vechi")),
                                [&](int i) {
                                    return i == k ? QStringLiteral("h.nou")
                                         : nume[i] ? numeTaiat(sursa(TPersoane, t, i))
                                                   : scrisa(TPersoane, t, i, sursa(TPersoane, t, i));
                                },
                                QStringLiteral("h.nou")),
                        primaPersoana, primaPersoana + rez.Persoane - 1});
    }
    if (nrFamilii > 0) {
        {
            const Tabel& t = m_tDosare;
            const int k = t.pozitie(cheia(Familii));
            const int nr = t.pozitie(QStringLiteral("NrDosar"));
            pasi.push_back({copiere(t, dinCopie(t, "import_cereri", Database::quoteName(cheia(Familii)) + QStringLiteral(" = h.dosar")),
                                    [&](int i) {
                                        const QString c = sursa(TDosare, t, i);
                                        return i == k ? QStringLiteral("h.nou") : i == nr ? numarNou(t, i, c, "nrdosar") : scrisa(TDosare, t, i, c);
                                    },
                                    QStringLiteral("h.nou")),
                            primaFamilie, ultimaFamilie});
        }
        {
            const Tabel& t = m_tCereri;
            const std::vector<bool> cheie = t.fara({cheia(Cereri), QStringLiteral("FamilieID")});
            const std::vector<bool> titular = t.fara({QStringLiteral("MembruID1"), QStringLiteral("MembruID2")});
            const int nr = t.pozitie(QStringLiteral("NrCerere"));
            pasi.push_back({copiere(t, dinCopie(t, "import_cereri", Database::quoteName(cheia(Cereri)) + QStringLiteral(" = h.vechi")) + persoaneAici(t, titular, cuDecalaj),
                                    [&](int i) {
                                        const QString c = sursa(TCereri, t, i);
                                        return cheie[i]     ? QStringLiteral("h.nou")
                                               : titular[i] ? persoana(t, i, cuDecalaj)
                                               : i == nr    ? numarNou(t, i, c, "nrcerere")
                                                            : scrisa(TCereri, t, i, c);
                                    },
                                    QStringLiteral("h.nou"), QStringLiteral("Versiune")),
                            primaFamilie, ultimaFamilie});
        }
        {
            const Tabel& t = m_tLegaturi;
            const int c = t.pozitie(QStringLiteral("CerereID"));
            const int m = t.pozitie(QStringLiteral("MembruID"));
            pasi.push_back({copiere(t, dinCopie(t, "import_cereri", QStringLiteral("CerereID = h.vechi")) + persoaneAici(t, t.fara({QStringLiteral("MembruID")}), cuDecalaj),
                                    [&](int i) {
                                        return i == c ? QStringLiteral("h.nou") : i == m ? persoana(t, i, cuDecalaj) : scrisa(TLegaturi, t, i, sursa(TLegaturi, t, i));
                                    },
                                    QStringLiteral("h.nou, s.MembruID, s.rowid")),
                            primaFamilie, ultimaFamilie, false, 0, &rez.Legaturi});
        }
    }
    rez.Alte.clear();
    for (std::size_t i = 0; i < m_tAlte.size(); ++i)
        rez.Alte << std::pair<QString, int>(QString::fromLatin1(tabeleFamilie()[i].eticheta), 0);
    for (std::size_t i = 0; i < m_tAlte.size() && nrFamilii > 0; ++i) {
        const Tabel& t = m_tAlte[i];
        const TabelFamilie& tf = tabeleFamilie()[i];
        const int c = t.pozitie(QStringLiteral("CerereID"));
        if (t.gol() || c < 0)
            continue;
        // The rows of an application in the order the file gives them.
        const QString ordine = QStringLiteral("h.nou, s.") + QString::fromLatin1(tf.cheie ? tf.cheie : "rowid");
        const int k = tf.cheie ? t.pozitie(QString::fromLatin1(tf.cheie)) : -1;
        QStringList persoane;
        for (const char* p : tf.persoane)
            persoane << QString::fromLatin1(p);
        const std::vector<bool> dePersoana = t.fara(persoane);
        // The own key, largest plus one row after row in the order written:
        // a key that is the table's row id takes it by itself.
        const bool randNou = k >= 0 && cheieRand(m_db, t.nume, t.coloane[k]);
        pasi.push_back({copiere(t, dinCopie(t, "import_cereri", QStringLiteral("CerereID = h.vechi")) + persoaneAici(t, dePersoana, cuDecalaj),
                                [&](int j) {
                                    if (j == c)
                                        return QStringLiteral("h.nou");
                                    if (j == k)
                                        return randNou ? QStringLiteral("NULL")
                                                       : QStringLiteral("? + ROW_NUMBER() OVER (ORDER BY %1) - 1").arg(ordine);
                                    const int tabel = TAlte + static_cast<int>(i);
                                    return dePersoana[j] ? persoana(t, j, cuDecalaj) : scrisa(tabel, t, j, sursa(tabel, t, j));
                                },
                                ordine),
                        primaFamilie, ultimaFamilie, k >= 0 && !randNou,
                        k >= 0 && !randNou ? m_db.nextKey(t.nume, QString::fromLatin1(tf.cheie)) : 0, &rez.Alte[i].second});
    }
    return pasi;
}

// ---- write: every statement, a block of families at a time, the window
// told after each block.
void Import::copiaza(std::vector<PasCopiere>& pasi)
{
    qint64 deFacut = 0, facute = 0;
    for (const PasCopiere& p : pasi)
        deFacut += p.ultima - p.prima + 1;
    for (PasCopiere& p : pasi) {
        for (qint64 dela = p.prima; dela <= p.ultima; dela += FamiliiPeBloc) {
            const qint64 panala = std::min(p.ultima, dela + FamiliiPeBloc - 1);
            Params valori;
            if (p.areCheie)
                valori << p.cheie;
            valori << dela << panala;
            const int scrise = m_db.exec(p.sql, valori);
            p.cheie += scrise;
            if (p.numar)
                *p.numar += scrise;
            facute += panala - dela + 1;
            m_mers.intre(PasPlanificat, Mers::Pasi, facute, deFacut, true);
        }
    }
}

// ---- write: what each application is known by at the next import of the file.
void Import::noteazaSemnaturile(qint64 primaFamilie)
{
    m_db.exec(QStringLiteral("INSERT INTO CereriImportate (CerereID, NrCerere, DataCerere, CNP) "
                             "SELECT ? + k, nrcerere, datacerere, cnp FROM temp.import_familii ORDER BY k"),
              {primaFamilie});
}

// The decisions of the families about to be written (temp.import_cereri)
// whose number and year a decision of this register has too: they keep the
// number they were signed with and are named in the end message. The year
// of a decision's number is its date's, or its An without a date.
void Import::dispozitiiComune(qint64 familii)
{
    const auto it = std::find_if(m_tAlte.begin(), m_tAlte.end(), [](const Tabel& t) { return t.nume == QStringLiteral("Dispozitii"); });
    if (familii == 0 || it == m_tAlte.end() || it->pozitie(QStringLiteral("NrDisp")) < 0
        || it->pozitie(QStringLiteral("CerereID")) < 0)
        return;
    const auto an = [](const QDate& data, qint64 an) { return data.isValid() ? data.year() : an; };
    QSet<std::pair<qint64, qint64>> aici;
    m_db.forEachRow(QStringLiteral("SELECT NrDisp, DataDisp, An FROM main.Dispozitii WHERE NrDisp > 0"), {},
                    [&](const RowView& r) {
                        m_mers.tine();
                        aici.insert({an(r.date(1), r.integer(2)), r.integer(0)});
                    });
    if (aici.isEmpty())
        return;
    const auto coloana = [&](const char* c) {
        return it->pozitie(QString::fromLatin1(c)) >= 0 ? QStringLiteral("s.") + QString::fromLatin1(c) : QStringLiteral("NULL");
    };
    const QString nrCerere = m_tCereri.pozitie(QStringLiteral("NrCerere")) >= 0 ? QStringLiteral("c.NrCerere") : QStringLiteral("0");
    m_db.forEachRow(QStringLiteral("SELECT s.NrDisp, %1, %2, COALESCE(NULLIF(h.nrcerere, 0), %3) FROM temp.import_cereri AS h "
                                   "JOIN %4.Dispozitii AS s ON s.CerereID = h.vechi "
                                   "JOIN %4.Cereri AS c ON c.CerereID = h.vechi WHERE s.NrDisp > 0 ORDER BY h.nou, s.rowid")
                        .arg(coloana("DataDisp"), coloana("An"), nrCerere, SchemaCopie),
                    {}, [&](const RowView& r) {
                        m_mers.tine();
                        const qint64 nr = r.integer(0), anul = an(r.date(1), r.integer(2));
                        if (aici.contains({anul, nr}))
                            m_rez.DispozitiiComune << QStringLiteral("dispozitia nr. %1 din anul %2, cererea nr. %3")
                                                          .arg(nr)
                                                          .arg(anul)
                                                          .arg(TextValoare(r.value(3)));
                    });
}

} // namespace kestrova::importregistru

// ---- the foreign register's writing (importstrainintern.h)

namespace kestrova::importstrain {

// The rows planned, copied from the temporary tables by statements over a
// few thousand persons or families each, the window told after each.
void Import::scrie(Mers& mers)
{
    mers.eticheta(QStringLiteral("Se importa persoanele si familiile registrului strain..."));
    // A statement over the persons' places (the new persons' keys grow with
    // them), or the families' places, from `prima` to `ultima`. A row the
    // register would not take stops the statement where it is (OR FAIL) and
    // the caller's transaction undoes the import whole: the rows the
    // statement changed are then not noted apart (a statement journal of
    // every index page a block touches) to be undone alone.
    struct Pas {
        QString sql;
        qint64 prima, ultima;
        Params inainte; // the values bound before the two ends of a block
        // The persons' rows, bound by their keys (temp.strain_p's ord, rising
        // with their places) from the first of a block to its last.
        bool persoane = false;
    };
    // A family's numbers: its own, or the new ones it takes (strain_nr,
    // as a rule empty and then not looked in).
    const bool numereNoi = m_db.first(QStringLiteral("SELECT 1 FROM temp.strain_nr LIMIT 1")).has_value();
    const QString dinFamilii = numereNoi ? QStringLiteral("FROM temp.strain_fam AS f LEFT JOIN temp.strain_nr AS n ON n.k = f.k "
                                                          "WHERE f.k BETWEEN ? AND ? ORDER BY f.k")
                                         : QStringLiteral("FROM temp.strain_fam AS f WHERE f.k BETWEEN ? AND ? ORDER BY f.k");
    const QString numar = numereNoi ? QStringLiteral("COALESCE(n.nr, f.nrdosar)") : QStringLiteral("f.nrdosar");
    const qint64 k = m_primaFamilie, ultima = m_familii - 1;
    // The links of each family, one of each of its member rows (from prim
    // to ultim), in their order: a plain family's made of the row as it is
    // (simpla), another's as it was decided (strain_leg, under the row's
    // place). Of one kind alone, as a rule, the other is not looked in.
    QString legaturi;
    {
        const bool decise = m_db.first(QStringLiteral("SELECT 1 FROM temp.strain_leg LIMIT 1")).has_value();
        const bool simple = m_db.first(QStringLiteral("SELECT 1 FROM temp.strain_fam WHERE simpla LIMIT 1")).has_value();
        const QStringList dinRand = valoriLegatura(QStringLiteral("x"), true);
        const char* const dinDecise[] = {"membru", "rudid", "rud", "ocupid", "ocup"};
        QStringList valori;
        for (int i = 0; i < dinRand.size(); ++i) {
            const QString decisa = QStringLiteral("l.") + QString::fromLatin1(dinDecise[i]);
            valori << (!decise  ? dinRand[i]
                       : !simple ? decisa
                                 : QStringLiteral("CASE WHEN f.simpla THEN %1 ELSE %2 END").arg(dinRand[i], decisa));
        }
        legaturi = QStringLiteral("SELECT ? + f.k, %1, 0 FROM temp.strain_fam AS f ").arg(valori.join(QStringLiteral(", ")));
        if (!simple)
            legaturi += QStringLiteral("CROSS JOIN temp.strain_leg AS l ON l.ord BETWEEN f.prim AND f.ultim WHERE f.k BETWEEN ? "
                                       "AND ? ORDER BY f.k, l.ord");
        else
            legaturi += QStringLiteral("CROSS JOIN temp.strain_f AS x ON x.ord BETWEEN f.prim AND f.ultim %1%2WHERE f.k BETWEEN ? "
                                       "AND ? ORDER BY f.k, x.ord")
                            .arg(legaturaDin(QStringLiteral("x"), true),
                                 decise ? QStringLiteral("LEFT JOIN temp.strain_leg AS l ON l.ord = CASE WHEN f.simpla THEN NULL "
                                                         "ELSE x.ord END ")
                                        : QString());
    }
    const std::vector<Pas> pasi = {
        {QStringLiteral("INSERT OR FAIL INTO Membrii (MembruID, Nume, Prenume, CNP, TipAct, SerieBI, NrBI, ID, id_loc, "
                        "id_strada, id_nr_postal, id_nr_bloc, id_nr_ap, scara) SELECT %1, p.nume, p.prenume, p.cnp, 2, "
                        "p.serie, p.nrbi, p.rid, p.id_loc, p.id_strada, p.id_nr_postal, p.id_nr_bloc, p.id_nr_ap, p.scara "
                        "FROM temp.strain_p AS p WHERE p.dnou IS NULL AND p.ord BETWEEN ? AND ? ORDER BY p.ord")
             .arg(m_cheieNoua),
         1, m_rez.Persoane > 0 ? m_persoaneCitite : 0, {}, true},
        {QStringLiteral("INSERT OR FAIL INTO Familii (FamilieID, NrDosar, Judet, Localitate, Strada, Nr, Ap) SELECT ? + f.k, "
                        "%1, ?, ?, f.strada, f.nr, f.ap ")
                 .arg(numar)
             + dinFamilii,
         0, ultima, {k, m_judet, m_localitate}},
        {QStringLiteral("INSERT OR FAIL INTO Cereri (CerereID, FamilieID, NrCerere, MembruID1, MembruID2, Stare, VenitTotal, "
                        "NrMembrii, NrCopii, Cuantum, TipCerere, Lege416, Versiune) SELECT ? + f.k, ? + f.k, %1, f.titular, "
                        "f.titular, 2, import_lei(f.venit), f.membri, 0, 0, 0, 0, marca_noua() ")
                 .arg(numar)
             + dinFamilii,
         0, ultima, {k, k}},
        // The links of each family (legaturi), and its incomes, under its
        // place among the families read (g), in the order of the families.
        {QStringLiteral("INSERT OR FAIL INTO CereriMembrii (CerereID, MembruID, RudenieID, Rudenie, OcupatieID, Ocupatie, "
                        "TipMembru) ")
             + legaturi,
         0, ultima, {k}},
        {QStringLiteral("INSERT OR FAIL INTO Venituri (CerereID, CodVenit, Valoare) SELECT ? + f.k, v.cod, "
                        "import_lei(v.suma) FROM temp.strain_fam AS f CROSS JOIN temp.strain_gv AS v ON v.g = f.g WHERE "
                        "f.k BETWEEN ? AND ? ORDER BY f.k, v.cod"),
         0, ultima, {k}},
        {QStringLiteral("INSERT OR FAIL INTO CereriImportate (CerereID, NrCerere, DataCerere, CNP) SELECT ? + f.k, f.nrdosar, "
                        "NULL, f.cnp FROM temp.strain_fam AS f WHERE f.k BETWEEN ? AND ? ORDER BY f.k"),
         0, ultima, {k}},
    };
    constexpr qint64 PeBloc = 2000;
    qint64 deFacut = 0, facute = 0;
    for (const Pas& p : pasi)
        deFacut += std::max<qint64>(0, p.ultima - p.prima + 1);
    for (const Pas& p : pasi) {
        // The key of the next person's row.
        qint64 dupa = p.persoane ? m_db.scalar(QStringLiteral("SELECT MIN(ord) FROM temp.strain_p")).toLongLong() : 0;
        for (qint64 dela = p.prima; dela <= p.ultima; dela += PeBloc) {
            const qint64 panala = std::min(p.ultima, dela + PeBloc - 1);
            if (p.persoane) {
                const QVariant ultimul = m_db.scalar(QStringLiteral("SELECT ord FROM temp.strain_p WHERE ord >= ? ORDER BY "
                                                                    "ord LIMIT 1 OFFSET ?"),
                                                     {dupa, panala - dela});
                const qint64 pana = ultimul.isNull() ? std::numeric_limits<qint64>::max() : ultimul.toLongLong();
                m_db.exec(p.sql, p.inainte + Params{dupa, pana});
                if (pana < std::numeric_limits<qint64>::max())
                    dupa = pana + 1;
            } else {
                m_db.exec(p.sql, p.inainte + Params{dela, panala});
            }
            facute += panala - dela + 1;
            mers.intre(PasPlanificat, Mers::Pasi, facute, deFacut, true);
        }
    }
    if (!mers.sfarsit())
        throw Oprit{};
}

// Inside the caller's transaction: what the foreign tables of `schema` give,
// written into db under keys and numbers drawn now.
StareRegistru stareRegistru(const Database& db)
{
    return {versiuneDate(db), primeleChei(db)};
}

RezultatImport scrie(Database& db, const QString& schema, Mers& mers, const std::shared_ptr<PlanStrain>& plan)
{
    // The count's plan, when no other connection has written the register
    // since the count began: its keys are those drawn now.
    if (plan && plan->db == &db && plan->import && stareRegistru(db) == plan->stare) {
        mers.eticheta(QStringLiteral("Se pregateste importul..."));
        mers.la(PasPlanificat, true);
        plan->import->scrie(mers);
        return plan->rez;
    }
    PrimeleChei chei;
    chei.membru = db.nextKey(QStringLiteral("Membrii"), QStringLiteral("MembruID"));
    chei.familie = std::max(db.nextKey(QStringLiteral("Familii"), QStringLiteral("FamilieID")),
                            db.nextKey(QStringLiteral("Cereri"), QStringLiteral("CerereID")));
    mers.eticheta(QStringLiteral("Se pregateste importul..."));
    Import import(db, schema, {&mers, PasNumarat, PasPlanificat});
    const RezultatImport rez = import.planifica(chei);
    if (rez.stare == RezultatImport::Stare::Importat)
        import.scrie(mers);
    return rez;
}

} // namespace kestrova::importstrain
