#include "reference/primarie.h"

#include "household/versiunecerere.h"

#include <QStringList>

namespace kestrova::primarie {

namespace {

// The first row of a one-row table gets the name; an empty table gets a row with key 1.
void scrieUnRand(Database& db, const QString& tabela, const QString& cheie, const QString& denumire)
{
    const QString t = Database::quoteName(tabela);
    const QString k = Database::quoteName(cheie);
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

void Salveaza(Database& db, const QList<QPair<QString, Param>>& valori, const QString& judet,
              const QString& localitate, const std::optional<QVariantList>& incarcat)
{
    QStringList coloane;
    QStringList seturi;
    Params parametri;
    for (const auto& [coloana, valoare] : valori) {
        coloane << Database::quoteName(coloana);
        seturi << Database::quoteName(coloana) + QStringLiteral(" = ?");
        parametri << valoare;
    }
    Tranzactie t(db);
    const std::optional<Row> acum = PrimulRand(db);
    // The row's fields by its columns, as the window lists them; a row the
    // window found missing shows every field empty.
    QStringList nume;
    for (const ColumnInfo& c : db.columns(QStringLiteral("DatePrimarie")))
        nume << c.name;
    const auto campuri = [&nume](const QVariantList& v) {
        CampuriTinute c;
        for (qsizetype i = 0; i < nume.size(); ++i)
            c.push_back({nume[i], i < v.size() ? textFromDb(v[i]) : QString()});
        return c;
    };
    if (incarcat)
        VerificaNeschimbat(std::optional<QVariantList>(Valori(acum)), *incarcat, RandTinut::Primarie, campuri);
    // Everything as it is already: nothing is written.
    if (acum) {
        bool aceleasi = primaDenumire(db, QStringLiteral("Judete")) == judet
                        && primaDenumire(db, QStringLiteral("Localitati")) == localitate;
        for (const auto& [coloana, valoare] : valori)
            aceleasi = aceleasi && acum->has(coloana) && textFromDb(acum->value(coloana)) == textFromDb(valoare.value());
        if (aceleasi)
            return;
    }
    const int n = db.exec(QStringLiteral("UPDATE DatePrimarie SET %1 WHERE rowid = (SELECT MIN(rowid) FROM DatePrimarie)")
                              .arg(seturi.join(QStringLiteral(", "))),
                          parametri);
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
    t.commit();
}

} // namespace kestrova::primarie
