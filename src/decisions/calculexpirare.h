#pragma once
// How long a social inquiry stays valid, from its date and the CNPs of the
// application's members: six months while a child stays under 18 beyond
// them, otherwise the day the last child turns 18; no date at all when no
// member is a child on the inquiry date (the application has ended).

#include <QDate>
#include <QString>
#include <QStringList>

namespace kestrova {

// The date six months after `data`: the month carries into the next year and
// a day past the month's end carries into the following month (31.08.2023
// gives 02.03.2024, 29.08.2023 gives 29.02.2024).
QDate SaseLuniDupa(const QDate& data);

struct Expirare {
    enum class Motiv { SaseLuni, Majorat, Incetata };
    QDate sfarsit;   // no date when Incetata
    Motiv motiv = Motiv::Incetata;
    int copii = 0;
    int membri = 0;

    // "valabilitate 6 luni", "implinirea varstei de 18 ani", "" when ended.
    QString textMotiv() const;
};

// Members are given by their CNPs; a CNP with an impossible month or day makes
// DataNasteriiDinCNP say so, and that member is not a child.
Expirare CalculExpirare(const QDate& dataAncheta, const QStringList& cnpuri);
// The CNPs of every person linked to the application.
QStringList CnpMembri(qint64 cerereId);

} // namespace kestrova
