#include "decisions/generaredispozitii.h"

#include "decisions/dispozitiebd.h"
#include "platform/db/database.h"
#include "platform/ui/ui.h"

#include <QElapsedTimer>
#include <QSet>
#include <memory>

namespace kestrova {

namespace {

// The applications of the type and which of them already hold a grant whose
// rights start in the chosen month. Dispozitii has no index: one pass over
// it, not one per application.
struct Cereri {
    Rows deServit;
    qint32 sarite = 0;
};

Cereri CitesteCereri(Database& db, const ParametriGenerare& p)
{
    const QDate inceput(p.an, p.luna, 1);
    QSet<qint64> cuDispozitie;
    for (const Row& r : db.query(
             QStringLiteral("SELECT DISTINCT CerereID FROM Dispozitii WHERE Actiune = ? AND "
                            "((DinData >= ? AND DinData <= ?) OR (DinData IS NULL AND An = ? AND Luna = ?))"),
             {static_cast<int>(ActiuneAcordare), inceput, inceput.addMonths(1).addDays(-1), p.an, p.luna}))
        cuDispozitie.insert(r.integer(QStringLiteral("CerereID")));
    Cereri c;
    const Rows toate = db.query(
        QStringLiteral("SELECT CerereID, NrCerere, Cuantum FROM Cereri WHERE TipCerere = ? ORDER BY NrCerere, CerereID"),
        {p.tipCerere});
    c.deServit.reserve(toate.size());
    for (const Row& r : toate) {
        if (cuDispozitie.contains(r.integer(QStringLiteral("CerereID"))))
            ++c.sarite;
        else
            c.deServit.push_back(r);
    }
    return c;
}

std::optional<NumarOcupat> PrimulOcupat(Database& db, const ParametriGenerare& p, qint32 numar)
{
    if (numar <= 0)
        return std::nullopt;
    return PrimulNumarOcupat(db, p.nrStart, static_cast<qint64>(p.nrStart) + numar - 1, AnNumerotare(p));
}

} // namespace

int AnNumerotare(const ParametriGenerare& p)
{
    return p.dataDisp.isValid() ? p.dataDisp.year() : p.an;
}

PlanGenerare PlanificaGenerare(Database& db, const ParametriGenerare& p)
{
    const Cereri c = CitesteCereri(db, p);
    PlanGenerare plan;
    plan.numar = static_cast<qint32>(c.deServit.size());
    plan.sarite = c.sarite;
    plan.nrStart = p.nrStart;
    plan.nrUltim = p.nrStart + plan.numar - 1;
    plan.ocupat = PrimulOcupat(db, p, plan.numar);
    return plan;
}

RezultatGenerare GenereazaDispozitii(const ParametriGenerare& p, const std::function<bool(int, int)>& pas)
{
    RezultatGenerare gol;
    gol.nrStart = p.nrStart;
    gol.nrUltim = p.nrStart - 1;
    const QDate dinData(p.an, p.luna, 1);

    // BEGIN IMMEDIATE: what is read here (the decisions already held, the
    // numbers already given) stays true until the commit, whichever PC
    // generates at the same time.
    Tranzactie t(BD());
    const Cereri cereri = CitesteCereri(BD(), p);
    gol.sarite = cereri.sarite;
    const int total = static_cast<int>(cereri.deServit.size());
    if (std::optional<NumarOcupat> ocupat = PrimulOcupat(BD(), p, total)) {
        gol.ocupat = ocupat;
        return gol; // the transaction rolls back
    }
    RezultatGenerare r = gol;
    qint64 cheie = BD().nextKey(QStringLiteral("Dispozitii"), QStringLiteral("DispozitieID"));
    const QString sql = QStringLiteral(
        "INSERT INTO Dispozitii (DispozitieID, CerereID, NrDisp, DataDisp, DinData, Actiune, Cuantum, An, Luna) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
    constexpr int Bucata = 1000;
    QList<Params> randuri;
    randuri.reserve(std::min(total, Bucata));
    // The two dates are the same for every decision: made text once.
    const Param dataDisp(p.dataDisp);
    const Param din(dinData);
    qint32 nr = p.nrStart;
    for (int i = 0; i < total; ++i) {
        const Row& c = cereri.deServit[i];
        if (pas && !pas(i + 1, total)) {
            gol.sarite = 0;
            gol.oprit = true;
            return gol; // the transaction rolls back
        }
        if (i == 0)
            r.primaCerere = c.integer(QStringLiteral("NrCerere"));
        r.ultimaCerere = c.integer(QStringLiteral("NrCerere"));
        randuri.push_back({cheie++, c.integer(QStringLiteral("CerereID")), nr, dataDisp, din,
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

RezultatGenerare GenereazaCuProgres(const ParametriGenerare& p)
{
    // The window is told of the first decision, then a few times a second and
    // of the last: redrawing it for every decision would cost more than the
    // writing. Cancel is seen as often.
    constexpr qint64 IntervalMs = 200;
    std::unique_ptr<Progress> progres;
    QElapsedTimer ceas;
    return GenereazaDispozitii(p, [&](int pas, int total) {
        if (!progres)
            progres = ui().progress(QStringLiteral("Generare dispozitii ..."), total);
        else if (pas < total && ceas.elapsed() < IntervalMs)
            return true;
        ceas.start();
        return progres->step(pas);
    });
}

} // namespace kestrova
