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
    if (incarcat)
        VerificaNeschimbat(std::optional<QVariantList>(Valori(PrimulRand(db))), *incarcat, RandTinut::Primarie);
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
