#pragma once
// Page 2 of the modification form: the benefits, the dwelling chapter, the
// heating and the first changed member; the member block and the member
// record that the member pages share.

#include "platform/currency/currency.h"
#include "printforms/blocurilocuinta.h"
#include "printforms/dateformular.h"

#include <QString>

namespace kestrova {
class PageCanvas;
struct ContextTiparire;
}

namespace kestrova::CerereM12 {

// One entry of the changed-members list as a record; empty: 0 and "".
struct MembruA1 {
    qint64 MembruID = 0;
    int RudenieID = 0;
    QString MotivID;
    Currency suma;
    int TipValuta = 0;
    QString IntratIesit;
};

// The record of an entry "MembruID|RudenieID|MotivID|suma|TipValuta|intrat".
// A malformed entry shows the message titled "convertMembrii error" and
// gives the fields read before the fault.
MembruA1 convertMembrii(const QString& Intrare);

// Writes a member's data (its row among `date`'s members) into the member
// block whose fill origin is (X, Y) (the block's point plus (20, 9)).
// Faults are shown titled "PopuleazaMembruA1" and never reach the caller.
void PopuleazaMembruA1(const DateFormular& date, const MembruA1& Membru, PageCanvas& Tinta, double X, double Y);

// The whole member block at (X, Y); number 0 prints no number.
void DeseneazaMembru(PageCanvas& Tinta, int NrMembru, double X, double Y, int LatimeSubtire, int LatimeGroasa);

// Whether page 2 holds the first member's block above the sheet's margin
// with the dwelling models of the context: models long enough move it to
// the first member page.
bool Pagina2TineMembrul(const ContextTiparire& ctx);

// Page 2, filled for kind 1 with the application of the context and the
// member of key IndexMembruA1 (when the page holds its block).
void TiparestePagM2(PageCanvas& Tinta, ContextTiparire& ctx);

// The page's sections and its fill.
// `modele`: the dwelling models' growth (MasoaraModele); what stands under them moves down by it.
// `cuMembru` false: the first member is left to the member pages.
void CompleteazaPagina2M(PageCanvas& Tinta, ContextTiparire& ctx, double X0, double Y0,
                         const Cerere67::CrestereModele& modele = {}, bool cuMembru = true);
void DeseneazaBeneficii(PageCanvas& Tinta, double X, double Y, int LatimeSubtire, int LatimeGroasa,
                        const QString& Cheie);
// `crestere`: how much taller the model rows made the chapter's frame.
void DeseneazaCap3(PageCanvas& Tinta, double X, double Y, int LatimeSubtire, int LatimeGroasa, double crestere = 0);
void DeseneazaPolita(PageCanvas& Tinta, double X, double Y, int LatimeSubtire, int LatimeGroasa);
void DeseneazaIncalzire(PageCanvas& Tinta, double X, double Y, int LatimeSubtire, int LatimeGroasa);
void DeseneazaCap4(PageCanvas& Tinta, double X, double Y, int LatimeSubtire, int LatimeGroasa);

} // namespace kestrova::CerereM12
