#pragma once
// The register of the decision and inquiry tests: the main window's small
// register plus application dates, states and members with CNPs.

#include "support/registru.h"

#include <QDialog>
#include <QLineEdit>

namespace kestrova::test {

class BazaDecizii : public Registru {
protected:
    void SetUp() override
    {
        Registru::SetUp();
        lunaActivaInMemorie().Luna = 3;
        lunaActivaInMemorie().An = 2024;
    }
    // An application of the given state, amount, date, state date and reason.
    static void cerereCu(qint64 id, int stare, std::optional<double> cuantum, const QDate& data,
                         const QDate& dataStare = {}, const QString& motiv = {}, std::optional<int> copii = 1,
                         int tip = 1, std::optional<qint64> nr = std::nullopt)
    {
        familie(id);
        persoana(id, QStringLiteral("Pop"), QStringLiteral("Ion"));
        Cerere c;
        c.id = id;
        c.nr = nr;
        c.stare = stare;
        c.tip = tip;
        c.data = data;
        c.cuantum = cuantum;
        c.copii = copii;
        cerere(c);
        BD().exec(QStringLiteral("UPDATE Cereri SET DataStare = ?, MotivStare = ? WHERE CerereID = ?"),
                  {dataStare, motiv.isNull() ? Param() : Param(motiv), id});
    }
    // A CNP of someone born on that day.
    static QString cnp(const QDate& nastere)
    {
        return QString(nastere.year() >= 2000 ? u'5' : u'1') + nastere.toString(QStringLiteral("yyMMdd")) +
               QStringLiteral("123456");
    }
    // A member of the application born on that day (or with that CNP).
    static void membru(qint64 cerere, qint64 id, const QString& cnpText)
    {
        persoana(id, QStringLiteral("Pop"), QStringLiteral("Copil"), cnpText);
        BD().exec(QStringLiteral("INSERT INTO CereriMembrii (CerereID, MembruID) VALUES (?, ?)"), {cerere, id});
    }
    static void tasteaza(QLineEdit* t, const QString& text)
    {
        t->clear();
        t->insert(text);
    }
};

} // namespace kestrova::test
