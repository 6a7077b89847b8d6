#pragma once
// The blocks of page 12, page 13 and the payment commitment.

#include "platform/canvas/pagecanvas.h"
#include "printforms/cererepag13.h"
#include "printforms/contexttiparire.h"

namespace kestrova::CererePag13 {


// ---- page 12 ----
void DeseneazaModPlata(PageCanvas& t, const ListeFormular& liste, double X, double Y, int subtire, int groasa);
void DeseneazaDeclaratie(PageCanvas& t, double X, double Y, int subtire, int groasa);
// The documents of `acte`; moves Y down 5.5 mm per row drawn.
void DeseneazaActe(PageCanvas& t, const QStringList& acte, double X, double& Y, int subtire, int groasa);
void CompleteazaPagina12(PageCanvas& t, const ContextTiparire& ctx, double X, double Y);

// ---- page 13 ----
void DeseneazaAnchetaCap5(PageCanvas& t, double X, double Y, int subtire, int groasa);
void DeseneazaAnchetaCap6(PageCanvas& t, double X, double Y, int subtire, int groasa);
void DeseneazaAnchetaCap7(PageCanvas& t, double X, double Y, int subtire, int groasa);
void DeseneazaAnchetaCap8(PageCanvas& t, const ListeFormular& liste, double X, double Y, int subtire, int groasa);

// ---- payment commitment ----
// The window that draws the commitment: the application form (kind 1 the
// filled text, 3 the blank text, other kinds nothing) or the modification
// form (kind 1 the filled text, any other the blank text).
enum class FereastraAngajament { Cerere, Modificare };
void TiparesteAngajament(PageCanvas& t, ContextTiparire& ctx, FereastraAngajament fereastra);
// The page body at (X, Y): letterhead, logos, title, then the filled or the blank text.
void DeseneazaAngajament(PageCanvas& t, const ContextTiparire& ctx, double X, double Y, int subtire, int groasa,
                         bool completat);
void DeseneazaAngajamentGol(PageCanvas& t, const ListeFormular& liste, double X, double Y, int subtire, int groasa);
// The benefits text by the executable's base name and the holder's three flags.
QString GetBeneficii(const QString& executabil, bool vmg, bool alocatie, bool incalzire);

} // namespace kestrova::CererePag13
