#include "decisions/lotdispozitii.h"

#include "core/globals.h"
#include "decisions/deschidedocument.h"
#include "decisions/documentdispozitie.h"
#include "platform/db/database.h"
#include "platform/rtf/rtf.h"
#include "platform/ui/ui.h"

#include <QDate>
#include <QDir>

namespace kestrova {

namespace {

struct DispozitieLot {
    qint64 DispozitieID = 0;
    qint64 NrDisp = 0;
    qint64 NrCerere = 0;
};

QString NumeDispozitie(const DispozitieLot& d)
{
    return QStringLiteral("dispozitia nr. %1 (cererea nr. %2)").arg(d.NrDisp).arg(d.NrCerere);
}

QList<DispozitieLot> Selecteaza(Database& db, const SelectieLot& s, QList<qint64>& faraDispozitie)
{
    QList<DispozitieLot> lot;
    if (s.mod == SelectieLot::Mod::DupaNrDispozitie) {
        const QDate inceput(s.An, s.Luna, 1);
        if (!inceput.isValid())
            return lot;
        const Rows rows = db.query(
            QStringLiteral("SELECT D.DispozitieID, D.NrDisp, C.NrCerere FROM Cereri AS C INNER JOIN Dispozitii AS D "
                           "ON C.CerereID = D.CerereID WHERE D.NrDisp >= ? AND D.NrDisp <= ? AND D.Actiune = ? "
                           "AND D.DinData >= ? AND D.DinData <= ? AND C.TipCerere = ? "
                           "ORDER BY D.NrDisp, D.DispozitieID"),
            {s.NrMin, s.NrMax, s.Actiune, inceput, inceput.addMonths(1).addDays(-1), s.TipCerere});
        for (const Row& r : rows)
            lot.append({r.integer(QStringLiteral("DispozitieID")), r.integer(QStringLiteral("NrDisp")),
                        r.integer(QStringLiteral("NrCerere"))});
        return lot;
    }
    const Rows rows = db.query(
        QStringLiteral("SELECT C.NrCerere, D.DispozitieID, D.NrDisp FROM Cereri AS C LEFT JOIN Dispozitii AS D "
                       "ON D.DispozitieID = (SELECT X.DispozitieID FROM Dispozitii AS X WHERE X.CerereID = C.CerereID "
                       "AND X.Actiune = ? ORDER BY X.DataDisp DESC, X.DispozitieID DESC LIMIT 1) "
                       "WHERE C.NrCerere >= ? AND C.NrCerere <= ? ORDER BY C.NrCerere, C.CerereID"),
        {s.Actiune, s.NrMin, s.NrMax});
    for (const Row& r : rows) {
        if (r.isNull(QStringLiteral("DispozitieID")))
            faraDispozitie.append(r.integer(QStringLiteral("NrCerere")));
        else
            lot.append({r.integer(QStringLiteral("DispozitieID")), r.integer(QStringLiteral("NrDisp")),
                        r.integer(QStringLiteral("NrCerere"))});
    }
    return lot;
}

} // namespace

void DeschideLot(const QString& caleDocument)
{
    if (AppWord == 3) {
        ui().message(QStringLiteral("Aceasta varianta nu e finalizata!"));
        return;
    }
    DeschideDocument(caleDocument);
}

QString MesajFaraDispozitie(const QList<qint64>& nrCereri)
{
    constexpr int kMaxRanduri = 20;
    QStringList randuri;
    for (qsizetype i = 0; i < nrCereri.size() && i < kMaxRanduri; ++i)
        randuri << QStringLiteral("Cererea nr %1 nu are dispozitie!").arg(nrCereri[i]);
    if (nrCereri.size() > kMaxRanduri)
        randuri << QStringLiteral("... si inca %1 cereri fara dispozitie.").arg(nrCereri.size() - kMaxRanduri);
    return randuri.join(QStringLiteral("\r\n"));
}

std::optional<RezultatLot> ScrieLotDispozitii(const SelectieLot& selectie, const QString& caleDocument,
                                              const QString& titlu)
{
    const QString numeSablon = SablonDispozitie(selectie.Actiune);
    if (numeSablon.isEmpty()) {
        ui().message(QStringLiteral("Tip Dispozitie incorect. Selectati un tip din lista!"));
        return std::nullopt;
    }

    RezultatLot rezultat;
    QList<QByteArray> corpuri;
    std::optional<rtf::Sablon> sablon;
    {
        // One read of the register: every decision as it stood when the batch began.
        Tranzactie citire(BD());
        const QList<DispozitieLot> lot = Selecteaza(BD(), selectie, rezultat.faraDispozitie);
        const QString fara = MesajFaraDispozitie(rezultat.faraDispozitie);
        if (!fara.isEmpty())
            ui().message(fara);
        if (lot.isEmpty()) {
            ui().message(QStringLiteral("Nu exista nici o dispozitie de tiparit. Faceti o alta selectie!"));
            return std::nullopt;
        }
        sablon = rtf::CitesteSablon(QDir(CaleBD).filePath(QStringLiteral("acte/") + numeSablon));
        if (!sablon)
            return std::nullopt;

        std::unique_ptr<Progress> progres =
            ui().progress(QStringLiteral("Se tiparesc dispozitiile ..."), static_cast<int>(lot.size()), titlu);
        progres->setCancelText(QStringLiteral("Opreste tiparirea"));
        corpuri.reserve(lot.size());
        for (qsizetype i = 0; i < lot.size(); ++i) {
            if (!progres->step(static_cast<int>(i))) {
                progres.reset();
                ui().message(QStringLiteral("Tiparirea a fost oprita inainte de ") + NumeDispozitie(lot[i]) +
                             QStringLiteral(". Nu a fost scris nici un document."));
                return std::nullopt;
            }
            const std::optional<rtf::Valori> valori = ValoriDispozitie(BD(), lot[i].DispozitieID);
            if (!valori) {
                progres.reset();
                ui().message(QStringLiteral("Tiparirea s-a oprit la ") + NumeDispozitie(lot[i]) +
                             QStringLiteral(". Nu a fost scris nici un document."));
                return std::nullopt;
            }
            corpuri.append(rtf::completeaza(sablon->corp, *valori));
        }
        progres->step(static_cast<int>(lot.size()));
        citire.rollback();
    }
    if (!ScrieDocument(caleDocument, rtf::document(sablon->antet, corpuri)))
        return std::nullopt;
    rezultat.numar = static_cast<int>(corpuri.size());
    return rezultat;
}

} // namespace kestrova
