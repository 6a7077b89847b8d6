#pragma once
// Bulk generation of grant decisions: one decision per application of one
// type, in NrCerere order, numbered on from a start number. An application
// that already holds a grant starting in the chosen month is left out, and
// no number of the range may already belong to a decision of the same year.
// Everything is read, checked and written in one transaction: a stop, a
// number already given or an error leaves Dispozitii as it was.

#include "decisions/dispozitiebd.h"

#include <QDate>
#include <functional>
#include <optional>

namespace kestrova {

class Database;

struct ParametriGenerare {
    int tipCerere = 0;    // Cereri.TipCerere
    QDate dataDisp;       // DataDisp of every decision
    int luna = 0;         // Luna, month of DinData
    int an = 0;           // An, year of DinData (four digits)
    qint32 nrStart = 0;   // NrDisp of the first decision
};

// What a generation would do, read before the clerk is asked.
struct PlanGenerare {
    qint32 numar = 0;     // decisions to write
    qint32 sarite = 0;    // applications left out: they hold a grant for the month
    qint32 nrStart = 0;
    qint32 nrUltim = 0;   // nrStart + numar - 1
    std::optional<NumarOcupat> ocupat; // the lowest number of the range already given
};

struct RezultatGenerare {
    qint32 numar = 0;          // decisions written
    qint32 sarite = 0;         // applications left out: they hold a grant for the month
    qint32 nrStart = 0;
    qint32 nrUltim = 0;        // nrStart + numar - 1
    qint64 primaCerere = 0;    // NrCerere of the first and last application served
    qint64 ultimaCerere = 0;
    bool oprit = false;        // the clerk stopped it: nothing was written
    std::optional<NumarOcupat> ocupat; // a number was already given: nothing was written
};

// The year whose numbering the decisions of a generation take part in: that
// of their date (of their start when they have none).
int AnNumerotare(const ParametriGenerare& p);

PlanGenerare PlanificaGenerare(Database& db, const ParametriGenerare& p);

// `pas(i, total)` is told each decision before it is written (i from 1) and
// returns false to stop. Database failures are thrown as DbError after the
// rollback.
RezultatGenerare GenereazaDispozitii(const ParametriGenerare& p,
                                     const std::function<bool(int pas, int total)>& pas = {});
// The generation as "Genereaza" runs it: under the progress window
// ("Generare dispozitii ..."), told a few times a second, whose Cancel stops
// it. The window is gone when it returns or throws.
RezultatGenerare GenereazaCuProgres(const ParametriGenerare& p);

} // namespace kestrova
