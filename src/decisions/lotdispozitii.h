#pragma once
// Many decisions in one document: each filled from the template of the
// chosen kind, one page each. A decision that cannot be filled is left out
// and named to the clerk; the others are printed.

#include <QList>
#include <QString>
#include <optional>

namespace kestrova {

struct LunaAn;

// Which decisions a batch prints.
struct SelectieLot {
    enum class Mod {
        // The decisions of a kind numbered NrMin to NrMax whose start date
        // falls in month Luna of year An (see AnulLuniiDrepturilor), of
        // applications of type TipCerere, in number order.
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
    QList<qint64> netiparite;     // DispozitieID of the decisions that could not be filled
};

// The year of the month a clerk picks for the start of the rights while
// `activa` is the working month: the working year, except that the month
// right after December is the coming January, where the rights of the
// decisions made in December start.
int AnulLuniiDrepturilor(int luna, const LunaAn& activa);


// Selects, fills and writes the batch to `caleDocument` through the
// progress window (Cancel "Opreste tiparirea"), reading in one transaction.
// The decisions that cannot be filled are left out and listed to the clerk
// with the reason after the batch. Nothing is written when the selection is
// empty, the template cannot be read, the clerk cancels, no decision could be
// filled or the previous document is still open: the clerk is told and the
// result is nothing. DbError reaches the caller.
std::optional<RezultatLot> ScrieLotDispozitii(const SelectieLot& selectie, const QString& caleDocument,
                                              const QString& titlu = {});

// Opens a written batch: as DeschideDocument, except that with AppWord 3
// the clerk is told "Aceasta varianta nu e finalizata!" and nothing opens.
void DeschideLot(const QString& caleDocument);

// The message that lists the applications of a batch without a decision of
// its kind; empty when there is none.
QString MesajFaraDispozitie(const QList<qint64>& nrCereri);

} // namespace kestrova
