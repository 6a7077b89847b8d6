#pragma once
// A small register for the certificate tests: the main window's register
// helpers plus household members with their kinship, school situation and
// occupation, and certificates with every column.

#include "support/registru.h"

#include <optional>

namespace kestrova::test {

struct BazaActe : Registru {
    // A person in an application: kinship, school situation (list 33), occupation (list 3).
    static void membru(qint64 cerere, qint64 id, const QString& nume, const QString& prenume, int rudenie,
                       int studii = 0, int ocupatie = 0, const QString& cnp = {})
    {
        if (!BD().first(QStringLiteral("SELECT 1 FROM Membrii WHERE MembruID = ?"), {id}))
            persoana(id, nume, prenume, cnp);
        BD().exec(QStringLiteral("INSERT INTO CereriMembrii (CerereID, MembruID, RudenieID, Studii, OcupatieID) "
                                 "VALUES (?, ?, ?, ?, ?)"),
                  {cerere, id, rudenie, studii, ocupatie});
    }
    // A certificate of any kind, number and dates.
    static void act(qint64 id, qint64 cerere, qint64 membru, std::optional<int> tip, const QString& nr,
                    const QDate& expira, std::optional<int> curenta = 1, const QDate& data = {},
                    const QDate& depusa = {})
    {
        BD().exec(QStringLiteral("INSERT INTO Adeverinte (AdevID, CerereID, MembruID, TipAdeverinta, NrAdev, "
                                 "DataAdeverinta, DataDepunerii, DataExpAdev, AdvCurenta) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                  {id, cerere, membru, tip, nr, data, depusa, expira, curenta});
    }
    // "AdevID:current" of every certificate, in key order.
    static QStringList curente()
    {
        QStringList v;
        for (const Row& r : BD().query(QStringLiteral("SELECT AdevID, AdvCurenta FROM Adeverinte ORDER BY AdevID")))
            v << QString::number(r.integer(QStringLiteral("AdevID"))) + u':' +
                     (r.isNull(QStringLiteral("AdvCurenta")) ? QStringLiteral("-") : r.text(QStringLiteral("AdvCurenta")));
        return v;
    }
};

} // namespace kestrova::test
