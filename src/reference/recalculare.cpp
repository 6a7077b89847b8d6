#include "reference/recalculare.h"

#include "platform/ui/ui.h"

#include <QHash>
#include <algorithm>
#include <vector>

namespace kestrova {

namespace {

struct CerereRecalcul {
    qint64 id = 0;
    IntrareBarem intrare;
    Currency cuantum;
};

QString mesajOprire(qint64 cerereID, int altele)
{
    QString text = QStringLiteral("CerereID ") + QString::number(cerereID)
                   + QStringLiteral(" fara copii sau data cerere mai mica de 01.11.2014 !");
    if (altele > 0)
        text += QStringLiteral("\nInca %1 cereri nu pot fi recalculate din acelasi motiv.").arg(altele);
    return text;
}

} // namespace

RezultatRecalculare RecalculeazaCuantumuri(Database& db, DateCalculCuantum& date, const QDate& dinData)
{
    RezultatRecalculare rezultat;

    // The thresholds first: without them no amount from 01.07.2013 on can be computed.
    if (!CitestePraguri(date.PraguriVenit(), rezultat.Mesaje))
        return rezultat;

    Tranzactie tranzactie(db);

    QString sql = QStringLiteral("SELECT CerereID, DataCerere, TipCerere, VenitPeMembru, NrCopii FROM Cereri"
                                 " WHERE Stare IN (2, 6, 7, 8)");
    Params parametri;
    if (dinData.isValid()) {
        sql += QStringLiteral(" AND DataCerere >= ?");
        parametri << dinData;
    }
    sql += QStringLiteral(" ORDER BY CerereID");
    const Rows randuri = db.query(sql, parametri);

    std::vector<CerereRecalcul> cereri;
    cereri.reserve(static_cast<std::size_t>(randuri.size()));
    QHash<qint64, std::size_t> pozitie;
    pozitie.reserve(randuri.size());
    for (const Row& r : randuri) {
        CerereRecalcul c;
        c.id = r.integer(QStringLiteral("CerereID"));
        c.intrare.TipCerere = static_cast<int>(r.integer(QStringLiteral("TipCerere")));
        c.intrare.Data = r.date(QStringLiteral("DataCerere"));
        if (!r.isNull(QStringLiteral("VenitPeMembru")))
            c.intrare.VenitPeMembru = r.currency(QStringLiteral("VenitPeMembru"));
        c.intrare.NrCopii = static_cast<int>(r.integer(QStringLiteral("NrCopii")));
        pozitie.insert(c.id, cereri.size());
        cereri.push_back(std::move(c));
    }

    // The reduction flags of the children of every application of the run, in one query.
    const Rows copii = db.query(
        QStringLiteral("SELECT m.CerereID, m.Diminuare20, m.Diminuare50 FROM CereriMembrii m"
                       " JOIN Cereri c ON c.CerereID = m.CerereID"
                       " WHERE c.Stare IN (2, 6, 7, 8) AND m.RudenieID IN (3, 6, 7, 8, 9, 10)"
                       " AND (m.Diminuare20 > 0 OR m.Diminuare50 > 0)"));
    for (const Row& r : copii) {
        const auto it = pozitie.constFind(r.integer(QStringLiteral("CerereID")));
        if (it == pozitie.constEnd())
            continue;  // dated before dinData
        cereri[*it].intrare.Diminuari.push_back(
            {r.integer(QStringLiteral("Diminuare20")) > 0, r.integer(QStringLiteral("Diminuare50")) > 0});
    }

    // Every amount before any is written.
    std::optional<qint64> primaOprita;
    int alteOprite = 0;
    for (CerereRecalcul& c : cereri) {
        bool oprita = !c.intrare.Data.isValid();
        if (!oprita) {
            const RezultatBarem rb = CalculBarem(c.intrare, date, rezultat.Mesaje);
            oprita = rb.Stare == StareBarem::FaraBarem || rb.Stare == StareBarem::FaraTip;
            if (rb.Stare == StareBarem::Eroare) {
                // The ISR text cannot be read: the same for every application.
                return rezultat;
            }
            c.cuantum = rb.Cuantum;
        }
        if (oprita) {
            if (primaOprita)
                ++alteOprite;
            else
                primaOprita = c.id;
        }
    }
    if (primaOprita) {
        rezultat.Mesaje.push_back({mesajOprire(*primaOprita, alteOprite), MsgIcon::Critical, QStringLiteral(":(")});
        return rezultat;
    }

    const int total = static_cast<int>(cereri.size());
    std::unique_ptr<Progress> progres =
        ui().progress(QStringLiteral("Se recalculeaza cuantumul cererilor..."), total, QStringLiteral("Valoare ISR"));
    // Written in blocks of one prepared statement; the progress window is told between blocks.
    const QString update = QStringLiteral("UPDATE Cereri SET Cuantum = ? WHERE CerereID = ?");
    constexpr int Bloc = 500;
    for (int inceput = 0; inceput < total; inceput += Bloc) {
        if (!progres->step(inceput)) {
            rezultat.stare = RezultatRecalculare::Stare::Renuntat;
            return rezultat;
        }
        QList<Params> bloc;
        const int sfarsit = std::min(total, inceput + Bloc);
        bloc.reserve(sfarsit - inceput);
        for (int i = inceput; i < sfarsit; ++i) {
            const CerereRecalcul& c = cereri[static_cast<std::size_t>(i)];
            bloc.append(Params{c.cuantum, c.id});
        }
        db.execMany(update, bloc);
    }
    if (!progres->step(total)) {
        rezultat.stare = RezultatRecalculare::Stare::Renuntat;
        return rezultat;
    }
    tranzactie.commit();
    rezultat.stare = RezultatRecalculare::Stare::Recalculat;
    rezultat.NrCereri = total;
    return rezultat;
}

} // namespace kestrova
