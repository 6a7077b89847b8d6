/*
 * Turns the finding that a row is gone into a message, a notice to listeners and a closed window.
 * The two Cere functions throw a RowGone error when their row is missing; an editor catches it and
 * hands it to InchideDacaStearsa, which picks the message and rejects the dialog. For an
 * application the message goes through SpuneCerereStearsa, which then runs the callbacks
 * registered with AscultaCereriSterse.
 */
#include "core/inregistrarestearsa.h"

#include "platform/db/database.h"
#include "platform/ui/ui.h"

#include <QDialog>
#include <QPointer>
#include <utility>
#include <vector>

namespace kestrova {

QString MesajInregistrareStearsa(const QString& fel)
{
    return QStringLiteral("Aceasta ") + fel
           + QStringLiteral(" a fost stearsa de alt utilizator. Modificarile dvs. nu pot avea loc. Aceasta fereastra se "
                            "va inchide!");
}

QString MesajCerereScoasaDinLista(const QString& nrCerere)
{
    return (nrCerere.isEmpty() ? QStringLiteral("Cererea") : QStringLiteral("Cererea nr. ") + nrCerere)
           + QStringLiteral(" a fost stearsa de alt utilizator. A fost scoasa din lista.");
}

namespace {

std::vector<std::pair<QPointer<QObject>, std::function<void()>>>& ascultatori()
{
    static std::vector<std::pair<QPointer<QObject>, std::function<void()>>> a;
    return a;
}

} // namespace

void SpuneCerereStearsa(const QString& mesaj)
{
    ui().message(mesaj);
    auto& a = ascultatori();
    std::erase_if(a, [](const auto& p) { return p.first.isNull(); });
    // A listener may add or drop listeners: the ones of this moment run.
    const auto acum = a;
    // The copied QPointer is tested at each step, because an earlier callback may have destroyed a
    // later listener.
    for (const auto& [cine, asculta] : acum)
        if (cine && asculta)
            asculta();
}

void AscultaCereriSterse(QObject* cine, std::function<void()> asculta)
{
    auto& a = ascultatori();
    // One entry per object: registering again replaces the earlier callback, and an empty function
    // just removes it.
    std::erase_if(a, [cine](const auto& p) { return p.first.isNull() || p.first == cine; });
    if (asculta)
        a.emplace_back(cine, std::move(asculta));
}

void CereInregistrarea(Database& db, const QString& tabela, const QString& coloanaCheie, qint64 cheie)
{
    // The names become part of the SQL text, since identifiers cannot be bound as parameters; only
    // the key is bound.
    const qint64 n = db.scalar(QStringLiteral("SELECT COUNT(%1) FROM %2 WHERE %1 = ?").arg(coloanaCheie, tabela), {cheie})
                         .toLongLong();
    if (n == 0)
        throw DbError(DbError::Kind::RowGone, QStringLiteral("%1 %2 nu mai exista in baza de date.").arg(tabela).arg(cheie));
}

void CereCererea(Database& db, qint64 cerereId)
{
    if (!db.first(QStringLiteral("SELECT 1 FROM Cereri WHERE CerereID = ?"), {cerereId}))
        throw CerereStearsa();
}

bool InchideDacaStearsa(const DbError& e, QDialog* fereastra, const QString& mesaj)
{
    if (e.kind() != DbError::Kind::RowGone)
        return false;
    // The type is tested because kind() is RowGone for both cases.
    if (dynamic_cast<const CerereStearsa*>(&e))
        SpuneCerereStearsa(MesajInregistrareStearsa(QStringLiteral("cerere")));
    else
        ui().message(mesaj);
    fereastra->reject();
    return true;
}

} // namespace kestrova
