/*
 * Builds the list in two passes over the database, and the order of the passes sets the keys.
 * Adauga turns each row into one text through Bucata and appends it, so with two members who left
 * and one who entered, the entrant gets key 3.
 */
#include "printforms/dictmembrii.h"

#include "platform/db/database.h"

namespace kestrova {

namespace {

// A field as the list writes it: "" for no value, whole numbers in
// decimal, amounts in their plain form with ".".
QString Bucata(const Row& r, const QString& coloana, bool suma = false)
{
    // Tested before the conversion, so that a Null gives an empty piece and not a 0.
    if (r.isNull(coloana))
        return {};
    return suma ? r.currency(coloana).toPlainString() : QString::number(r.integer(coloana));
}

void Adauga(DictMembrii& d, const Rows& randuri, const QString& sens)
{
    // The pieces are read by position, so an empty one keeps its separators: member 12 of kinship
    // 3, without reason or amount, with TipValuta 1, gives "12|3|||1|intrat".
    for (const Row& r : randuri)
        d.Add(QStringList{Bucata(r, QStringLiteral("MembruID")), Bucata(r, QStringLiteral("RudenieID")),
                          Bucata(r, QStringLiteral("MotivID")), Bucata(r, QStringLiteral("Suma"), true),
                          Bucata(r, QStringLiteral("TipValuta")), sens}
                  .join(QLatin1Char('|')));
}

} // namespace

DictMembrii DictMembrii::Citeste(qint64 cerereID)
{
    DictMembrii d;
    if (cerereID == 0)
        return d;
    Adauga(d,
           BD().query(QStringLiteral("SELECT MembruID, RudenieID, MotivID, Suma, TipValuta FROM CMIesiti "
                                     "WHERE CerereID = ? ORDER BY MembruID"),
                      {cerereID}),
           QStringLiteral("iesit"));
    Adauga(d,
           BD().query(QStringLiteral("SELECT MembruID, RudenieID, MotivID, Suma, TipValuta FROM CereriMembrii "
                                     "WHERE CerereID = ? AND StareMembru = 2 ORDER BY MembruID"),
                      {cerereID}),
           QStringLiteral("intrat"));
    return d;
}

} // namespace kestrova
