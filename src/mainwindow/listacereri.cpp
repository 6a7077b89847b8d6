/*
 * Builds the rows of the application list from the database and answers the lookups that go with
 * it. SqlLista writes one SELECT whose text cells arrive packed in a single string; CitesteRanduri
 * runs it, and construiesteRand turns each record into a RandCerere, where Imparte notes where the
 * cells start and vedere cuts them out on demand. ConstruiesteFiltru turns typed search values
 * into a condition with its parameters, which Cauta uses for full rows and CheiCauta for keys
 * alone. Throughout, parameters must be bound in the order in which their placeholders stand in
 * the SQL.
 */
#include "mainwindow/listacereri.h"

#include "core/bd/catalog.h"
#include "core/functii.h"
#include "core/globals.h"
#include "household/adeverintebd.h"

#include <QSet>

namespace kestrova::ListaCereri {

// Entries stand in the order of ColoanaCereri. The array's size is fixed, so a forgotten entry
// would still compile and leave a last column with a null title.
const std::array<Coloana, NrColoaneCereri> ColoaneCereri = {{
    {"ID", 0},
    {"Nr cerere", 700},
    {"Tip", 1000},
    {"Stare", 1000},
    {"Data", 1800},
    {"Solicitant", 2000},
    {"CNP", 1700},
    {"Adresa", 1700},
    {"V. total", 1000},
    {"Cuantum", 1000},
    {"Nr. membrii", 1000},
    {"Nr. copii", 1000},
}};

namespace {

// Positions of the columns that SqlLista selects.
enum : int {
    // The record is read by position, so this order must change together with the SELECT list in
    // SqlLista. MembruID is selected only to learn whether the holder's row was found.
    qCerereID = 0,
    qTipCerere,
    qStare,
    qData,
    qMembruID,
    qTexte,
};

// Where each column's text lives inside RandCerere::Texte (-1: not there).
constexpr std::array<int, NrColoaneCereri> PozitieInTexte = {-1, 0, -1, -1, -1, 1, 2, 3, 4, 5, 6, 7};

// A row of SqlLista, read in place on its statement.
RandCerere construiesteRand(const RowView& r, const QHash<qint64, QString>& stari)
{
    // Everything is copied out of the record here, so the finished row no longer depends on the
    // statement.
    RandCerere rand;
    rand.CerereID = r.value(qCerereID).toLongLong();
    if (auto tip = TextTip(r.value(qTipCerere))) {
        rand.Tip = *tip;
        rand.TipCunoscut = true;
    }
    const QVariant stare = r.value(qStare);
    // A code that has no name in the list gives an empty text, not an error.
    if (stare.isValid())
        rand.Stare = stari.value(stare.toLongLong());
    const qint64 data = r.value(qData).toLongLong();
    // A missing date reads as 0, and a date before 1 January 1900 is turned into 0 too; celula
    // shows both as an empty cell.
    rand.Data = data >= 19000101 ? static_cast<qint32>(data) : 0;
    // With the LEFT JOIN an application without a holder row still arrives, with NULL here.
    rand.AreTitular = !r.isNull(qMembruID);
    rand.Texte = r.value(qTexte).toString();
    // Must come after Texte is set: until then the cell starts are all 0 and vedere would find
    // each cell empty.
    rand.Imparte();
    rand.culoare = CuloareStare(stare);
    return rand;
}

} // namespace

} // namespace kestrova::ListaCereri

namespace kestrova {

// Records the start of each of the 8 packed cells, plus a ninth entry that closes the last one.
// For "12", separator, "Pop" (6 characters) the starts are 0 and 3, and the remaining entries are
// 7, one past the end.
void RandCerere::Imparte()
{
    std::size_t k = 0;
    m_inceput[0] = 0;
    // Stops after the seventh separator, when the eighth cell's start is known; a further
    // separator would simply remain inside the last cell.
    for (qsizetype i = 0; i < Texte.size() && k + 1 < m_inceput.size() - 1; ++i)
        if (Texte.at(i).unicode() == Separator)
            m_inceput[++k] = static_cast<qint32>(i + 1);
    // A text with fewer cells leaves the missing ones empty.
    while (k + 1 < m_inceput.size() - 1)
        m_inceput[++k] = static_cast<qint32>(Texte.size() + 1);
    // Acts as the start of a cell after the last, as if a separator followed the text, so vedere
    // can work out the end of the eighth cell like the others.
    m_inceput.back() = static_cast<qint32>(Texte.size() + 1);
}

void RandCerere::SeteazaTexte(const QStringList& celule)
{
    QStringList curate;
    // A separator inside a cell would push the cells after it one place along, so it becomes a
    // blank, as SqlLista does in SQL.
    for (const QString& c : celule)
        curate << QString(c).replace(QChar(Separator), u' ');
    Texte = curate.join(QChar(Separator));
    Imparte();
}

// The view points into Texte and must not be used after Texte changes or the row is gone. Column
// numbers out of range and columns that are not packed give an empty view.
QStringView RandCerere::vedere(int coloana) const
{
    if (coloana < 0 || coloana >= NrColoaneCereri)
        return {};
    const int p = ListaCereri::PozitieInTexte[static_cast<std::size_t>(coloana)];
    if (p < 0)
        return {};
    const qsizetype de = std::min<qsizetype>(m_inceput[static_cast<std::size_t>(p)], Texte.size());
    // The next cell's start less one leaves out the separator. In the 6-character text "12",
    // separator, "Pop", cell 0 runs from 0 to 3 - 1 = 2 and cell 1 from 3 to 7 - 1 = 6; a missing
    // cell has both ends cut down to 6 and is empty.
    const qsizetype pana = std::min<qsizetype>(m_inceput[static_cast<std::size_t>(p) + 1] - 1, Texte.size());
    return pana > de ? QStringView(Texte).mid(de, pana - de) : QStringView();
}

QString RandCerere::celula(int coloana) const
{
    switch (coloana) {
    case ColID:
        return QString::number(CerereID);
    case ColTip:
        return Tip;
    case ColStare:
        return Stare;
    case ColData:
        // The digits are taken apart by division: 20240315 gives 2024, then 202403 % 100 = 3, then
        // 15.
        return Data == 0 ? QString() : Functii::TextDataLunga(QDate(Data / 10000, Data / 100 % 100, Data % 100));
    default:
        return vedere(coloana).toString();
    }
}

} // namespace kestrova

namespace kestrova::ListaCereri {

// ---- cell texts ----

std::optional<QString> TextTip(const QVariant& tipCerere)
{
    if (!tipCerere.isValid())
        return std::nullopt;
    // A null value converts to 0, which is no known kind, so it ends in the default case.
    switch (tipCerere.toLongLong()) {
    case 1:
        return QStringLiteral("Cu sot");
    case 2:
        return QStringLiteral("Mono");
    default:
        return std::nullopt;
    }
}

QString TextNumar(const QVariant& valoare)
{
    if (!valoare.isValid() || valoare.isNull())
        return {};
    // The type held by the variant decides, not the value: 3 held as an integer gives "3", while
    // 3.0 held as a double is formatted as an amount.
    switch (valoare.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Long:
        return QString::number(valoare.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float: {
        // Fractional values of the register are amounts in lei.
        const std::optional<Currency> c = Currency::fromDoubleChecked(valoare.toDouble());
        // A double that cannot be made into a Currency is still shown, with up to 15 significant
        // digits.
        return c ? Functii::FormatSuma(*c) : QString::number(valoare.toDouble(), 'g', 15);
    }
    default:
        // A number kept as text (the inquiry's counts are typed texts).
        return valoare.toString();
    }
}

RandCerere::Culoare CuloareStare(const QVariant& stare)
{
    if (!stare.isValid())
        return RandCerere::Culoare::Implicita;
    // A null state converts to 0 and so keeps the list's own colour.
    switch (stare.toLongLong()) {
    case 3:
    case 4:
    case 5:
        return RandCerere::Culoare::Rosie;
    case 2:
    case 6:
        return RandCerere::Culoare::Neagra;
    default:
        return RandCerere::Culoare::Implicita;
    }
}

// ---- reading the list ----

QHash<qint64, QString> NumeLista(int tip)
{
    QHash<qint64, QString> nume;
    const Rows rows = BD().query(QStringLiteral("SELECT DataID, Continut FROM DateGen WHERE Tip = ?"), {tip});
    for (const Row& r : rows) {
        const qint64 cod = r.value(0).toLongLong();
        // insert would overwrite an existing entry, so the test is what lets the first row of a
        // code win.
        if (!nume.contains(cod))
            nume.insert(cod, r.value(1).toString());
    }
    return nume;
}

// The street word's placeholder stands in the SELECT list, before any in the condition, so it must
// be bound first; CitesteRanduri sees to that. The condition may use the aliases C, M and F.
// IFNULL around the joined parts matters because in SQL one NULL operand makes a whole || result
// NULL, which would lose all the packed cells of the row.
QString SqlLista(bool doarCuTitular, const QString& conditie, bool ordonatDupaNr)
{
    // The texts are joined by the database in one pass over the rows, the
    // cells separated by the character 31 (which a text of a cell never
    // holds: it is shown as a blank). The one value bound here is the word
    // written before a street with its blank (Functii::PrefixStrada). Numbers come as the plain text of
    // the stored value; the date as the number yyyymmdd.
    QString sql = QStringLiteral(
        "SELECT C.CerereID, C.TipCerere, C.Stare, CAST(strftime('%Y%m%d', C.DataCerere) AS INTEGER), M.MembruID, "
        "REPLACE(IFNULL(C.NrCerere, '') || ' ' || IFNULL(F.NrDosar2, '') || ' ' || IFNULL(C.NrCerere2, ''), char(31), ' ')"
        " || char(31) || CASE WHEN M.MembruID IS NULL THEN '' ELSE REPLACE(IFNULL(M.Nume, '') || ' ' || IFNULL(M.Prenume, ''), char(31), ' ') END"
        " || char(31) || REPLACE(IFNULL(M.CNP, ''), char(31), ' ')"
        " || char(31) || REPLACE(IFNULL(F.Localitate, '')"
        " || CASE WHEN F.Strada <> '' THEN ', ' || ? || F.Strada ELSE '' END"
        " || CASE WHEN F.Nr <> '' THEN ', nr. ' || F.Nr ELSE '' END"
        " || CASE WHEN F.Sc <> '' THEN ', sc. ' || F.Sc ELSE '' END"
        " || CASE WHEN F.Ap <> '' THEN ', ap. ' || F.Ap ELSE '' END, char(31), ' ')"
        " || char(31) || IFNULL(CAST(C.VenitTotal AS TEXT), '0')"
        " || char(31) || IFNULL(CAST(C.Cuantum AS TEXT), '')"
        " || char(31) || IFNULL(CAST(C.NrMembrii AS TEXT), '')"
        " || char(31) || IFNULL(CAST(C.NrCopii AS TEXT), '') "
        "FROM Cereri AS C ");
    // INNER drops applications whose holder row does not exist; LEFT keeps them with an empty
    // holder cell.
    sql += doarCuTitular ? QStringLiteral("INNER JOIN Membrii AS M ON C.MembruID1 = M.MembruID ")
                         : QStringLiteral("LEFT JOIN Membrii AS M ON C.MembruID1 = M.MembruID ");
    sql += QStringLiteral("LEFT JOIN Familii AS F ON F.FamilieID = C.FamilieID");
    if (!conditie.isEmpty())
        sql += QStringLiteral(" WHERE ") + conditie;
    // The key settles the order among equal application numbers. Chei uses the same ordering, so
    // keys and rows line up.
    if (ordonatDupaNr)
        sql += QStringLiteral(" ORDER BY C.NrCerere, C.CerereID");
    return sql;
}

// Expects SQL from SqlLista, as it puts the street word ahead of the caller's parameters and reads
// the columns by position. The state names are loaded once per call, not once per row.
QList<RandCerere> CitesteRanduri(const QString& sql, const Params& params, const QString& strSat)
{
    const QHash<qint64, QString> stari = NumeLista(1);
    Params toti;
    toti.reserve(params.size() + 1);
    toti << Functii::PrefixStrada(strSat);
    toti << params;
    QList<RandCerere> randuri;
    BD().forEachRow(sql, toti, [&](const RowView& r) { randuri.push_back(construiesteRand(r, stari)); });
    return randuri;
}

QList<RandCerere> Toate(std::uint8_t tipCerere, const QString& strSat)
{
    if (tipCerere == 0)
        return CitesteRanduri(SqlLista(false, {}, false), {}, strSat);
    return CitesteRanduri(SqlLista(false, QStringLiteral("C.TipCerere = ?"), false), {tipCerere}, strSat);
}

// Uses the same query as the full list, so a row read again on its own has the same cells as in
// the list.
std::optional<RandCerere> Rand(qint64 cerereId, const QString& strSat)
{
    const QList<RandCerere> r = CitesteRanduri(SqlLista(false, QStringLiteral("C.CerereID = ?"), false), {cerereId}, strSat);
    if (r.isEmpty())
        return std::nullopt;
    return r.first();
}

// Picks between two ways of reading by the share of the register asked for. With 5000
// applications, 2500 or more keys lead to one full pass that is then filtered; fewer are fetched
// by key in blocks.
QList<RandCerere> RanduriDupaId(const QList<qint64>& cereri, const QString& strSat)
{
    if (cereri.isEmpty())
        return {};
    // Half the register or more: one pass over every row costs less than
    // finding each row by its key.
    if (cereri.size() * 2 >= BD().scalar(QStringLiteral("SELECT COUNT(*) FROM Cereri")).toLongLong()) {
        // A hash set keeps the test for each row cheap, where searching the list of keys would
        // cost more with every key asked for.
        const QSet<qint64> dorite(cereri.cbegin(), cereri.cend());
        QList<RandCerere> toate = Toate(0, strSat);
        toate.removeIf([&](const RandCerere& r) { return !dorite.contains(r.CerereID); });
        return toate;
    }
    // In blocks, to stay well within the bound values one statement takes.
    constexpr qsizetype Bloc = 1000;
    QList<RandCerere> randuri;
    randuri.reserve(cereri.size());
    for (qsizetype de = 0; de < cereri.size(); de += Bloc) {
        // The last block may be shorter: 2500 keys make blocks of 1000, 1000 and 500. Each
        // statement binds one value more than its block has keys, for the street word.
        const qsizetype n = std::min(Bloc, cereri.size() - de);
        Params p;
        p.reserve(n);
        for (qsizetype i = de; i < de + n; ++i)
            p << cereri.at(i);
        // Writes one placeholder per key, "?,?,?" for three, which takes 2n - 1 characters.
        QString semne = QStringLiteral("?");
        semne.reserve(2 * n);
        for (qsizetype i = 1; i < n; ++i)
            semne += QStringLiteral(",?");
        randuri << CitesteRanduri(SqlLista(false, QStringLiteral("C.CerereID IN (") + semne + u')', false), p, strSat);
    }
    return randuri;
}

namespace {

// The application keys of a list query: the same rows as SqlLista with the
// same arguments, in the same order (a list without a number order comes in
// key order, the order of the table's own scan), without reading their texts.
QList<qint64> Chei(bool doarCuTitular, const QString& conditie, bool ordonatDupaNr, const Params& params,
                   const QString& limita = {})
{
    // Only C is joined by default, and M only with doarCuTitular, so a condition that names M
    // needs that flag and one that names F cannot be used here.
    QString sql = QStringLiteral("SELECT C.CerereID FROM Cereri AS C");
    if (doarCuTitular)
        sql += QStringLiteral(" INNER JOIN Membrii AS M ON C.MembruID1 = M.MembruID");
    if (!conditie.isEmpty())
        sql += QStringLiteral(" WHERE ") + conditie;
    sql += ordonatDupaNr ? QStringLiteral(" ORDER BY C.NrCerere, C.CerereID") : QStringLiteral(" ORDER BY C.CerereID");
    // Comes last in the SQL, so a value bound for the limit follows the condition's parameters.
    sql += limita;
    // Stepped through on the statement, each key read as a number, not held
    // as rows: at start-up this is the whole register.
    QList<qint64> chei;
    BD().forEachRow(sql, params, [&chei](const RowView& r) { chei << r.integer(0); });
    return chei;
}

} // namespace

QList<qint64> CheiToate(std::uint8_t tipCerere)
{
    if (tipCerere == 0)
        return Chei(false, {}, false, {});
    return Chei(false, QStringLiteral("C.TipCerere = ?"), false, {tipCerere});
}

// Lets the keys be read in portions by passing the last key received as the next dupaCheie. With
// keys 3, 5, 9 and 12, asking for 2 after 5 gives 9 and 12. Going on from a key rather than an
// offset means that rows deleted meanwhile do not shift the next portion. SQLite takes a negative
// LIMIT as no limit.
QList<qint64> CheiToate(std::uint8_t tipCerere, qint64 dupaCheie, qint64 cate)
{
    const QString limita = QStringLiteral(" LIMIT ?");
    if (tipCerere == 0)
        return Chei(false, QStringLiteral("C.CerereID > ?"), false, {dupaCheie, cate}, limita);
    return Chei(false, QStringLiteral("C.TipCerere = ? AND C.CerereID > ?"), false, {tipCerere, dupaCheie, cate}, limita);
}

// Counts Cereri without the joins, because the LEFT JOINs behind Toate drop no application.
qint64 NrCereri(std::uint8_t tipCerere)
{
    if (tipCerere == 0)
        return BD().scalar(QStringLiteral("SELECT COUNT(*) FROM Cereri")).toLongLong();
    return BD().scalar(QStringLiteral("SELECT COUNT(*) FROM Cereri WHERE TipCerere = ?"), {tipCerere}).toLongLong();
}

QSet<qint64> CheiExistente()
{
    QSet<qint64> chei;
    BD().forEach(QStringLiteral("SELECT CerereID FROM Cereri"), {},
                 [&chei](const Row& r) { chei.insert(r.value(0).toLongLong()); });
    return chei;
}

// ---- search ----

Conditie ConstruiesteFiltru(const Filtru& filtru)
{
    Conditie c;
    QStringList parti;
    // A text longer than its column cannot begin a stored value: it is cut
    // to the column's size before it reaches SQL.
    const auto taiat = [](const QString& valoare, const char* coloana) {
        const int marime = catalog::MarimeText(QStringLiteral("Membrii"), QString::fromLatin1(coloana));
        return marime > 0 ? valoare.left(marime) : valoare;
    };
    if (!filtru.CNP.isEmpty()) {
        parti << QStringLiteral("M.CNP LIKE ? ESCAPE '\\'");
        // The cut is made before escaping, since escape characters lengthen the text and would
        // otherwise count towards the column's size.
        c.Parametri << EscapeLike(taiat(filtru.CNP, "CNP")) + u'%';
    }
    // Names match without regard to case, nor to the marks of the Romanian
    // letters (ă â î ș ş ț ţ match a i s t).
    const auto nume = [&](const QString& coloana, const QString& valoare, const char* numeColoana) {
        if (valoare.isEmpty())
            return;
        parti << QStringLiteral("cheie_cautare(%1) LIKE ? ESCAPE '\\'").arg(coloana);
        c.Parametri << CautaPrefix(taiat(valoare, numeColoana));
    };
    nume(QStringLiteral("M.Nume"), filtru.Nume, "Nume");
    nume(QStringLiteral("M.Prenume"), filtru.Prenume, "Prenume");
    // A number equal to the one typed (blanks around it aside).
    const auto numar = [&](const QString& valoare, const QString& conditie, bool& invalid) {
        if (valoare.isEmpty())
            return;
        bool ok = false;
        // " 15 " is read as 15, while "15a" or a text of blanks alone fails.
        const qint64 nr = valoare.trimmed().toLongLong(&ok);
        if (ok) {
            parti << conditie;
            c.Parametri << nr;
        } else {
            // No condition is added in this case, so Text alone would match more than was asked;
            // the flag is what tells the caller to return nothing.
            invalid = true;
        }
    };
    numar(filtru.NrCerere, QStringLiteral("C.NrCerere = ?"), c.NrCerereInvalid);
    // The dossier number is looked up in a subquery instead of through the alias F, so the same
    // condition also works in Chei, which does not join Familii.
    numar(filtru.NrDosar, QStringLiteral("C.FamilieID IN (SELECT FamilieID FROM Familii WHERE NrDosar = ?)"),
          c.NrDosarInvalid);
    if (!filtru.Stari.isEmpty()) {
        QStringList semne;
        for (const qint64 stare : filtru.Stari) {
            semne << QStringLiteral("?");
            c.Parametri << stare;
        }
        parti << QStringLiteral("C.Stare IN (") + semne.join(u',') + u')';
    }
    if (filtru.TipCerere != 0) {
        parti << QStringLiteral("C.TipCerere = ?");
        c.Parametri << filtru.TipCerere;
    }
    c.Text = parti.join(QStringLiteral(" AND "));
    return c;
}

// Asks for applications with a holder row because the condition may test the holder's CNP and
// names through M.
QList<RandCerere> Cauta(const Filtru& filtru, const QString& strSat)
{
    const Conditie c = ConstruiesteFiltru(filtru);
    if (c.NrCerereInvalid || c.NrDosarInvalid)
        return {};
    return CitesteRanduri(SqlLista(true, c.Text, true), c.Parametri, strSat);
}

// Passes the same condition, holder rule and ordering as Cauta, which is what keeps the two
// results in step.
QList<qint64> CheiCauta(const Filtru& filtru)
{
    const Conditie c = ConstruiesteFiltru(filtru);
    if (c.NrCerereInvalid || c.NrDosarInvalid)
        return {};
    return Chei(true, c.Text, true, c.Parametri);
}

// ---- others ----

std::optional<Row> Cererea(qint64 cerereId)
{
    return BD().first(QStringLiteral("SELECT * FROM Cereri WHERE CerereID = ?"), {cerereId});
}

// Gives nothing both when the application is gone and when its family row does not exist.
std::optional<Row> FamiliaCererii(qint64 cerereId)
{
    return BD().first(
        QStringLiteral("SELECT F.* FROM Familii AS F INNER JOIN Cereri AS C ON F.FamilieID = C.FamilieID WHERE C.CerereID = ?"),
        {cerereId});
}

std::optional<Row> Familia(qint64 familieId)
{
    return BD().first(QStringLiteral("SELECT * FROM Familii WHERE FamilieID = ?"), {familieId});
}

std::optional<Row> PrimaFamilie()
{
    // No order is asked for, so this is whichever row the database reaches first.
    return BD().first(QStringLiteral("SELECT * FROM Familii"));
}

std::optional<Row> PrimaCerere(std::uint8_t tipCerere)
{
    if (tipCerere == 0)
        return BD().first(QStringLiteral("SELECT * FROM Cereri"));
    return BD().first(QStringLiteral("SELECT * FROM Cereri WHERE TipCerere = ?"), {tipCerere});
}

bool ExistaCereri()
{
    // LIMIT 1 ends the search at the first application found.
    return BD().first(QStringLiteral("SELECT 1 FROM Cereri WHERE CerereID IS NOT NULL LIMIT 1")).has_value();
}

QString NumeTitular(qint64 cerereId)
{
    const std::optional<Row> m = BD().first(
        QStringLiteral("SELECT M.Nume, M.Prenume FROM Cereri AS C INNER JOIN Membrii AS M ON C.MembruID1 = M.MembruID "
                       "WHERE C.CerereID = ?"),
        {cerereId});
    // The inner join means that a missing application and a missing holder both end in the empty
    // text.
    return m ? m->text(QStringLiteral("Nume")) + u' ' + m->text(QStringLiteral("Prenume")) : QString();
}

QList<Stare> Stari()
{
    QList<Stare> out;
    // Ordine sets the order and DataID settles ties. Unlike NumeLista, a code that appears twice
    // would be listed twice.
    for (const Row& r : BD().query(QStringLiteral("SELECT DataID, Continut FROM DateGen WHERE Tip = 1 ORDER BY Ordine, DataID")))
        out.append({r.value(0).toLongLong(), r.value(1).toString()});
    return out;
}

QList<Strada> Strazi()
{
    QList<Strada> out;
    for (const Row& r : BD().query(QStringLiteral("SELECT StradaID, Denumire FROM Strazi")))
        out.push_back({r.value(0).toLongLong(), r.value(1).toString()});
    return out;
}

bool ActeCareExpira(const QDate& azi)
{
    return adeverinte::ExistaActeCareExpira(azi);
}

} // namespace kestrova::ListaCereri
