/*
 * Turns a batch of decisions into one RTF document. The template is chosen by the kind of decision
 * and read first; then, inside a single transaction, the batch is selected and the template body
 * is filled once for each decision. Messages are gathered as text during that read and shown after
 * it. The result is empty whenever no document was written; otherwise it carries the number
 * printed and what was left out. Opening the finished document is a separate call.
 */
#include "decisions/lotdispozitii.h"

#include "core/functii.h"
#include "core/globals.h"
#include "core/lunaactiva.h"
#include "decisions/deschidedocument.h"
#include "decisions/documentdispozitie.h"
#include "decisions/sabloanedocumente.h"
#include "platform/db/database.h"
#include "platform/rtf/rtf.h"
#include "platform/ui/ui.h"

#include <QDate>
#include <QDir>

namespace kestrova {

namespace {

// DispozitieID is the key the values are read by; the two numbers serve only to name the decision
// in messages.
struct DispozitieLot {
    qint64 DispozitieID = 0;
    qint64 NrDisp = 0;
    qint64 NrCerere = 0;
};

QString NumeDispozitie(const DispozitieLot& d)
{
    return QStringLiteral("dispozitia nr. %1 (cererea nr. %2)").arg(d.NrDisp).arg(d.NrCerere);
}

// Selects the batch in one of two ways. By decision number, it takes decisions of one action and
// application type whose rights start in the chosen month, and leaves faraDispozitie untouched. By
// application number, it takes one decision per application, ignores month, year and type, and
// records in faraDispozitie the applications that have none.
QList<DispozitieLot> Selecteaza(Database& db, const SelectieLot& s, QList<qint64>& faraDispozitie)
{
    QList<DispozitieLot> lot;
    if (s.mod == SelectieLot::Mod::DupaNrDispozitie) {
        // An impossible month or year gives an empty batch, which the caller reports as nothing to
        // print.
        const QDate inceput(s.An, s.Luna, 1);
        if (!inceput.isValid())
            return lot;
        // Both ends of the month are included: for February 2023 the bounds are the 1st and the
        // 28th. A decision without DinData fails the comparison and is not selected.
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
    // The subquery picks the decision with the latest DataDisp, and on equal dates the highest
    // DispozitieID: of numbers 7 and 9 dated the same day, 9 is printed. The condition on the
    // action stands inside the join, so an application without a match still returns a row.
    // Actiune is the first parameter because its placeholder comes first in the text.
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

// Every line of a message: a long one shows its start in the box and the
// whole of it under "Detalii".
QString Randuri(const QStringList& randuri)
{
    return randuri.join(QStringLiteral("\r\n"));
}

// The line of a decision left out of a batch: its name, then why.
QString MotivNetiparita(const DispozitieLot& d, const QStringList& mesaje)
{
    // The capital is set before the comparison below, which is case sensitive and expects a reason
    // that opens with the name as a sentence would.
    QString nume = NumeDispozitie(d);
    nume[0] = nume[0].toUpper();
    QString motiv = mesaje.join(QStringLiteral("\r\n"));
    if (motiv.isEmpty())
        motiv = QStringLiteral("nu poate fi tiparita.");
    // Most reasons already start with the decision's name.
    return motiv.startsWith(nume) ? motiv : nume + QStringLiteral(": ") + motiv;
}

} // namespace

// Only January seen from an active December moves to the next year: with December 2024 active,
// month 1 gives 2025 and month 11 gives 2024.
int AnulLuniiDrepturilor(int luna, const LunaAn& activa)
{
    return activa.Luna == 12 && luna == 1 ? activa.An + 1 : activa.An;
}

void DeschideLot(const QString& caleDocument)
{
    if (setari().AppWord == 3) {
        ui().message(QStringLiteral("Aceasta varianta nu e finalizata!"));
        return;
    }
    DeschideDocument(caleDocument);
}

// An empty list gives an empty text, which the caller takes as nothing to say.
QString MesajFaraDispozitie(const QList<qint64>& nrCereri)
{
    QStringList randuri;
    for (const qint64 nr : nrCereri)
        randuri << QStringLiteral("Cererea nr %1 nu are dispozitie!").arg(nr);
    return Randuri(randuri);
}

std::optional<RezultatLot> ScrieLotDispozitii(const SelectieLot& selectie, const QString& caleDocument,
                                              const QString& titlu)
{
    const QString numeSablon = SablonDispozitie(selectie.Actiune);
    if (numeSablon.isEmpty()) {
        ui().message(QStringLiteral("Tip Dispozitie incorect. Selectati un tip din lista!"));
        return std::nullopt;
    }

    // Read before the transaction starts, so a template that cannot be read ends the batch without
    // locking the database.
    const std::optional<rtf::Sablon> sablon = CitesteSablonDocument(numeSablon);
    if (!sablon)
        return std::nullopt;

    // One read of the register: every decision as it stood when the batch
    // began. What the clerk is told waits until the read (and with it the
    // lock on the database) and the progress window are over.
    RezultatLot rezultat;
    QList<QByteArray> corpuri;
    QStringList avertismente;
    QStringList netiparite;
    // Once filled, it means that no document will be written. It is kept as text and shown only
    // after the block below has ended.
    QString oprire;
    {
        Tranzactie citire(BD());
        const QList<DispozitieLot> lot = Selecteaza(BD(), selectie, rezultat.faraDispozitie);
        if (lot.isEmpty())
            oprire = QStringLiteral("Nu exista nici o dispozitie de tiparit. Faceti o alta selectie!");
        // Stays null for an empty batch; the loop then has no turns, and the final step tests the
        // pointer.
        std::unique_ptr<Progress> progres;
        if (!lot.isEmpty()) {
            progres = ui().progress(QStringLiteral("Se tiparesc dispozitiile ..."), static_cast<int>(lot.size()), titlu);
            progres->setCancelText(QStringLiteral("Opreste tiparirea"));
        }
        corpuri.reserve(lot.size());
        for (qsizetype i = 0; i < lot.size(); ++i) {
            // Told how many are finished, so 3 decisions give 0, 1 and 2 here and 3 after the
            // loop. A stop leaves by break, not return, so that the window closes and the
            // transaction ends before the clerk is told.
            if (!progres->step(static_cast<int>(i))) {
                oprire = QStringLiteral("Tiparirea a fost oprita inainte de ") + NumeDispozitie(lot[i]) +
                         QStringLiteral(". Nu a fost scris nici un document.");
                break;
            }
            // Holds the reasons when no values come back, and warnings about a printed decision
            // when they do.
            QStringList mesaje;
            const std::optional<rtf::Valori> valori = ValoriDispozitie(BD(), lot[i].DispozitieID, &mesaje);
            if (!valori) {
                // Left out; the others still print.
                rezultat.netiparite.append(lot[i].DispozitieID);
                netiparite << MotivNetiparita(lot[i], mesaje);
                continue;
            }
            avertismente += mesaje;
            corpuri.append(rtf::completeaza(sablon->corp, *valori));
        }
        if (progres && oprire.isEmpty())
            progres->step(static_cast<int>(lot.size()));
        progres.reset();
        // The transaction only read, so there is nothing to commit.
        citire.rollback();
    }
    const QString fara = MesajFaraDispozitie(rezultat.faraDispozitie);
    if (!fara.isEmpty())
        ui().message(fara);
    if (!oprire.isEmpty()) {
        ui().message(oprire);
        return std::nullopt;
    }
    const auto listaNetiparite = [&netiparite](const QString& antet) {
        ui().message(antet + QStringLiteral("\r\n") + Randuri(netiparite),
                     MsgIcon::Warning);
    };
    // Reached only with a batch that was not empty and not stopped, so having no bodies means
    // every decision in it was left out.
    if (corpuri.isEmpty()) {
        listaNetiparite(QStringLiteral("Nu a putut fi tiparita nici o dispozitie. Nu a fost scris nici un document."));
        return std::nullopt;
    }
    if (!ScrieDocument(caleDocument, rtf::document(sablon->antet, corpuri)))
        return std::nullopt;
    // What was left out, once the others are written.
    if (!netiparite.isEmpty())
        listaNetiparite((netiparite.size() == 1 ? QStringLiteral("O dispozitie nu a putut fi tiparita; ")
                                                : QStringLiteral("Nu au putut fi tiparite %1 dispozitii; ").arg(netiparite.size()))
                        + (corpuri.size() == 1 ? QStringLiteral("cealalta este in document.")
                                               : QStringLiteral("celelalte %1 sunt in document.").arg(corpuri.size())));
    if (!avertismente.isEmpty())
        ui().message(Randuri(avertismente), MsgIcon::Warning);
    // Counts only what is in the document: of 5 decisions with 1 left out, 4.
    rezultat.numar = static_cast<int>(corpuri.size());
    return rezultat;
}

} // namespace kestrova
