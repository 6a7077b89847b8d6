/*
 * Works out until when an inquiry holds and why, from its date and the members' CNPs. CnpMembri
 * fetches the CNPs through the shared BD() connection; CalculExpirare turns each into an 18th
 * birthday and compares it with the inquiry date and with the limit from SaseLuniDupa. The member
 * and child counts come out of the same pass.
 */
#include "decisions/calculexpirare.h"

#include "core/functii.h"
#include "platform/db/database.h"

namespace kestrova {

QDate SaseLuniDupa(const QDate& data)
{
    int luna = data.month() + 6;
    int an = data.year();
    if (luna > 12) {
        luna -= 12;
        ++an;
    }
    // The days are added to the first of the month because a date such as 31 February would be
    // invalid.
    return QDate(an, luna, 1).addDays(data.day() - 1);
}

QString Expirare::textMotiv() const
{
    switch (motiv) {
    case Motiv::SaseLuni: return QStringLiteral("valabilitate 6 luni");
    case Motiv::Majorat: return QStringLiteral("implinirea varstei de 18 ani");
    case Motiv::Incetata: break;
    }
    return {};
}

Expirare CalculExpirare(const QDate& dataAncheta, const QStringList& cnpuri)
{
    Expirare e;
    const QDate sase = SaseLuniDupa(dataAncheta);
    bool dupaSaseLuni = false;
    QDate ultimMajorat;
    for (const QString& cnp : cnpuri) {
        ++e.membri;
        const QDate majorat = Functii::DataNasteriiDinCNP(cnp, true);
        if (!majorat.isValid())
            continue;
        // An 18th birthday exactly on the six-month limit falls to the second branch; one on the
        // inquiry date itself no longer counts as a child.
        if (majorat > sase) {
            ++e.copii;
            dupaSaseLuni = true;
        } else if (majorat > dataAncheta) {
            ++e.copii;
            if (!ultimMajorat.isValid() || majorat > ultimMajorat)
                ultimMajorat = majorat;
        }
    }
    if (dupaSaseLuni) {
        e.sfarsit = sase;
        e.motiv = Expirare::Motiv::SaseLuni;
    } else if (ultimMajorat.isValid()) {
        e.sfarsit = ultimMajorat;
        e.motiv = Expirare::Motiv::Majorat;
    }
    return e;
}

QStringList CnpMembri(qint64 cerereId)
{
    QStringList cnpuri;
    const Rows randuri = BD().query(
        QStringLiteral("SELECT M.MembruID, M.CNP FROM Membrii AS M INNER JOIN CereriMembrii AS CM "
                       "ON M.MembruID = CM.MembruID WHERE CM.CerereID = ?"),
        {cerereId});
    for (const Row& r : randuri)
        cnpuri << r.text(QStringLiteral("CNP"));
    return cnpuri;
}

} // namespace kestrova
