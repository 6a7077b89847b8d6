#pragma once
// Many decisions in one document: each filled from the template of the
// chosen kind, one page each, written only when every one was filled.

#include <QList>
#include <QString>
#include <optional>

namespace kestrova {

// Which decisions a batch prints.
struct SelectieLot {
    enum class Mod {
        // The decisions of a kind numbered NrMin to NrMax whose start date
        // falls in month Luna of year An, of applications of type TipCerere,
        // in number order.
        DupaNrDispozitie,
        // For each application numbered NrMin to NrMax, in number order, its
        // latest decision of the kind.
        DupaNrCerere,
    };
    Mod mod = Mod::DupaNrDispozitie;
    int Actiune = 0;   // decision kind 1 to 6
    qint64 NrMin = 0;
    qint64 NrMax = 0;
    int Luna = 0;
    int An = 0;
    int TipCerere = 0;
};

struct RezultatLot {
    int numar = 0;                // decisions written
    QList<qint64> faraDispozitie; // application numbers with no decision of the kind
};

// Selects, fills and writes the batch to `caleDocument` through the
// progress window (Cancel "Opreste tiparirea"), reading in one transaction.
// Nothing is written when the selection is empty, the template cannot be
// read, the clerk cancels, a decision cannot be filled or the previous
// document is still open: the clerk is told (naming the decision that
// stopped the batch) and the result is nothing. DbError reaches the caller.
std::optional<RezultatLot> ScrieLotDispozitii(const SelectieLot& selectie, const QString& caleDocument,
                                              const QString& titlu = {});

// Opens a written batch: as DeschideDocument, except that with AppWord 3
// the clerk is told "Aceasta varianta nu e finalizata!" and nothing opens.
void DeschideLot(const QString& caleDocument);

// The message that lists the applications of a batch without a decision of
// its kind; empty when there is none.
QString MesajFaraDispozitie(const QList<qint64>& nrCereri);

} // namespace kestrova
