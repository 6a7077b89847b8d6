#include "decisions/generaredispozitii.h"

#include "decisions/dispozitiebd.h"
#include "platform/db/database.h"

namespace kestrova {

RezultatGenerare GenereazaDispozitii(const ParametriGenerare& p, const std::function<bool(int, int)>& pas)
{
    RezultatGenerare r;
    r.nrStart = p.nrStart;
    r.nrUltim = p.nrStart - 1;
    const QDate dinData(p.an, p.luna, 1);

    Tranzactie t(BD());
    const Rows cereri = BD().query(
        QStringLiteral("SELECT CerereID, NrCerere, Cuantum FROM Cereri WHERE TipCerere = ? ORDER BY NrCerere"),
        {p.tipCerere});
    const int total = static_cast<int>(cereri.size());
    qint64 cheie = BD().nextKey(QStringLiteral("Dispozitii"), QStringLiteral("DispozitieID"));
    const QString sql = QStringLiteral(
        "INSERT INTO Dispozitii (DispozitieID, CerereID, NrDisp, DataDisp, DinData, Actiune, Cuantum, An, Luna) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
    constexpr int Bucata = 1000;
    QList<Params> randuri;
    randuri.reserve(std::min(total, Bucata));
    qint32 nr = p.nrStart;
    for (int i = 0; i < total; ++i) {
        const Row& c = cereri[i];
        if (pas && !pas(i + 1, total)) {
            r = RezultatGenerare{};
            r.nrStart = p.nrStart;
            r.nrUltim = p.nrStart - 1;
            r.oprit = true;
            return r; // the transaction rolls back
        }
        if (i == 0)
            r.primaCerere = c.integer(QStringLiteral("NrCerere"));
        r.ultimaCerere = c.integer(QStringLiteral("NrCerere"));
        randuri.push_back({cheie++, c.integer(QStringLiteral("CerereID")), nr, p.dataDisp, dinData,
                           static_cast<int>(ActiuneAcordare), c.currency(QStringLiteral("Cuantum")), p.an, p.luna});
        ++nr;
        ++r.numar;
        if (randuri.size() >= Bucata) {
            BD().execMany(sql, randuri);
            randuri.clear();
        }
    }
    if (!randuri.isEmpty())
        BD().execMany(sql, randuri);
    t.commit();
    r.nrUltim = nr - 1;
    return r;
}

} // namespace kestrova
