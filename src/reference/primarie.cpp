/*
 * Saves the town hall's row together with the names of its county and locality, and gives the
 * captions and texts used to report a conflict. Salveaza reads the current row inside its
 * transaction, compares it with what the window loaded, stops early when nothing differs, and
 * otherwise updates or inserts in the three tables before the single commit.
 */
#include "reference/primarie.h"

#include "core/listedategen.h"
#include "household/versiunecerere.h"

#include <QStringList>

namespace kestrova::primarie {

namespace {

// The first row of a one-row table gets the name; an empty table gets a row with key 1.
void scrieUnRand(Database& db, const QString& tabela, const QString& cheie, const QString& denumire)
{
    // Table and column names cannot be bound as parameters, so they are quoted and placed in the
    // text.
    const QString t = Database::quoteName(tabela);
    const QString k = Database::quoteName(cheie);
    // On an empty table MIN(rowid) is NULL, which equals no rowid; the update then changes 0 rows
    // and the insert below follows.
    const int n = db.exec(QStringLiteral("UPDATE %1 SET Denumire = ? WHERE rowid = (SELECT MIN(rowid) FROM %1)").arg(t),
                          {denumire});
    if (n == 0)
        db.exec(QStringLiteral("INSERT INTO %1 (%2, Denumire) VALUES (1, ?)").arg(t, k), {denumire});
}

// The first row of a one-row table's name ("" when it has none).
QString primaDenumire(Database& db, const QString& tabela)
{
    const std::optional<Row> r = db.first(
        QStringLiteral("SELECT Denumire FROM %1 ORDER BY rowid LIMIT 1").arg(Database::quoteName(tabela)));
    return r ? r->text(QStringLiteral("Denumire")) : QString();
}

} // namespace

QString TextTipLocalitate(qint64 cod)
{
    QList<ElementLista> lista;
    // Codes start at 1 while the array starts at 0, so "Oras" at index 1 gets code 2.
    for (std::size_t i = 0; i < TipuriLocalitate.size(); ++i)
        lista.append({qint64(i) + 1, QString::fromLatin1(TipuriLocalitate[i])});
    return TextCod(lista, cod);
}

QString EtichetaColoana(const QString& coloana)
{
    const auto gaseste = [&coloana](const Camp& c) {
        return coloana.compare(QLatin1StringView(c.coloana), Qt::CaseInsensitive) == 0;
    };
    for (const Camp& c : CampuriText)
        if (gaseste(c))
            return QString::fromLatin1(c.eticheta);
    for (const Camp& c : CampuriAlte)
        if (gaseste(c))
            return QString::fromLatin1(c.eticheta);
    if (gaseste(CampTipLocalitate))
        return QString::fromLatin1(CampTipLocalitate.eticheta);
    return {};
}

void Salveaza(Database& db, const QList<QPair<QString, Param>>& valori, const QString& judet,
              const QString& localitate, const std::optional<QVariantList>& incarcat)
{
    QStringList coloane;
    QStringList seturi;
    Params parametri;
    // The three lists grow together, so the n-th placeholder of either statement below takes the
    // n-th value.
    for (const auto& [coloana, valoare] : valori) {
        coloane << Database::quoteName(coloana);
        seturi << Database::quoteName(coloana) + QStringLiteral(" = ?");
        parametri << valoare;
    }
    Tranzactie t(db);
    const std::optional<Row> acum = PrimulRand(db);
    // The row's fields by their captions, the kind of locality by its text,
    // as the windows show them; a row the window found missing shows every
    // field empty. A column no window names is not the clerk's.
    QStringList nume;
    // The values are matched to these names by position, so the lists given to campuri must follow
    // the table's column order.
    for (const ColumnInfo& c : db.columns(QStringLiteral("DatePrimarie")))
        nume << c.name;
    const auto campuri = [&nume](const QVariantList& v) {
        CampuriTinute c;
        for (qsizetype i = 0; i < nume.size(); ++i) {
            const QString eticheta = EtichetaColoana(nume[i]);
            if (eticheta.isEmpty())
                continue;
            // A list shorter than the columns, or an empty one, yields null values here instead of
            // reading past its end.
            const QVariant valoare = i < v.size() ? v[i] : QVariant();
            if (nume[i].compare(QLatin1StringView(CampTipLocalitate.coloana), Qt::CaseInsensitive) == 0)
                c.push_back(CampCodat(eticheta, TextTipLocalitate(valoare.toLongLong()), valoare.toLongLong()));
            else
                c.push_back({eticheta, textFromDb(valoare)});
        }
        return c;
    };
    if (incarcat)
        VerificaNeschimbat(std::optional<QVariantList>(Valori(acum)), *incarcat, RandTinut::Primarie, campuri);
    // Everything as it is already: nothing is written.
    if (acum) {
        // An empty Judete or Localitati table reads as "", so an empty name counts as unchanged
        // there and adds no row.
        bool aceleasi = primaDenumire(db, QStringLiteral("Judete")) == judet
                        && primaDenumire(db, QStringLiteral("Localitati")) == localitate;
        // Values are compared as database text, so a number and its text form count as equal. A
        // column the row lacks makes the save go on.
        for (const auto& [coloana, valoare] : valori)
            aceleasi = aceleasi && acum->has(coloana) && textFromDb(acum->value(coloana)) == textFromDb(valoare.value());
        if (aceleasi)
            return;
    }
    const int n = db.exec(QStringLiteral("UPDATE DatePrimarie SET %1 WHERE rowid = (SELECT MIN(rowid) FROM DatePrimarie)")
                              .arg(seturi.join(QStringLiteral(", "))),
                          parametri);
    // No row was updated, so the table is empty; the same parameters serve the insert because its
    // columns stand in the same order.
    if (n == 0) {
        QStringList semne;
        for (int i = 0; i < coloane.size(); ++i)
            semne << QStringLiteral("?");
        db.exec(QStringLiteral("INSERT INTO DatePrimarie (%1) VALUES (%2)")
                    .arg(coloane.join(QStringLiteral(", ")), semne.join(QStringLiteral(", "))),
                parametri);
    }
    scrieUnRand(db, QStringLiteral("Judete"), QStringLiteral("JudetID"), judet);
    scrieUnRand(db, QStringLiteral("Localitati"), QStringLiteral("LocalitateID"), localitate);
    // The names are written before this commit, so an exception from either call leaves the
    // DatePrimarie change uncommitted too.
    t.commit();
}

} // namespace kestrova::primarie
