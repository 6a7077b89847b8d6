#pragma once
// Bulk generation of grant decisions: one decision per application of one
// type, in NrCerere order, numbered on from a start number. Everything is
// written in one transaction: a stop or an error leaves Dispozitii as it was.

#include <QDate>
#include <functional>

namespace kestrova {

struct ParametriGenerare {
    int tipCerere = 0;    // Cereri.TipCerere
    QDate dataDisp;       // DataDisp of every decision
    int luna = 0;         // Luna, month of DinData
    int an = 0;           // An, year of DinData (four digits)
    qint32 nrStart = 0;   // NrDisp of the first decision
};

struct RezultatGenerare {
    qint32 numar = 0;          // decisions written
    qint32 nrStart = 0;
    qint32 nrUltim = 0;        // nrStart + numar - 1
    qint64 primaCerere = 0;    // NrCerere of the first and last application served
    qint64 ultimaCerere = 0;
    bool oprit = false;        // the clerk stopped it: nothing was written
};

// `pas(i, total)` is told each application before it is written (i from 1)
// and returns false to stop. Database failures are thrown as DbError after
// the rollback.
RezultatGenerare GenereazaDispozitii(const ParametriGenerare& p,
                                     const std::function<bool(int pas, int total)>& pas = {});

} // namespace kestrova
