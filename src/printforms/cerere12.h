#pragma once
// Pages 1 and 2 of the application form and of the social inquiry: their
// block drawers, the person-field writers shared with the member pages, the
// fills, and the primitive that writes one character per box.
//
// A drawer draws one block at (x, y) mm and takes the pen widths thin,
// thick; a writer writes one kind of data from an open row at (x, y). The
// canvas keeps its font and pen from one block to the next, so the order of
// the calls is part of a page's look.

#include "platform/canvas/pagecanvas.h"
#include "printforms/dateformular.h"
#include "printforms/contexttiparire.h"

#include <initializer_list>

namespace kestrova::Cerere12 {


// Writes the text one character per box of `pas` mm at y: left to right
// from x, or with `directie` right-aligned so that the last character stands
// at x. The empty text draws nothing and leaves the position alone.
// `casute` is the number of boxes of the row (0: not bounded): a longer text
// stays inside the same row, its characters closer together and smaller so
// each fits its place; the font is left as it was.
void ScrieInCasute(PageCanvas& tinta, const QString& text, double x, double y, double pas, bool directie,
                   int casute = 0);
// The option mark "X" at (x, y).
void Bifeaza(PageCanvas& tinta, double x, double y);
// The place of one code among a question's boxes, from its corner.
struct LocCod {
    qint64 cod;
    double dx, dy;
};
// Marks the box of `cod`; false (and no mark) for a code that has none.
bool BifeazaCod(PageCanvas& tinta, double x, double y, qint64 cod, std::initializer_list<LocCod> locuri);

// ---- page routines ----
void TiparestePag1(PageCanvas& tinta, ContextTiparire& ctx);
void TiparestePag2(PageCanvas& tinta, ContextTiparire& ctx);

// ---- drawers of page 1 ----
// The labels "Nr dosar" / "Data cerere" (also on page 1 of the modification form).
void DeseneazaNrDosarData(PageCanvas& tinta, double x, double y, int subtire, int groasa, TipFormular tipFormular);
// The framed header of the forms' first pages: the town hall and the agency,
// the logos placed from the page module's origin (origineX, origineY).
void DeseneazaCasetaAntet(PageCanvas& tinta, const ContextTiparire& ctx, double x, double y, double origineX,
                          double origineY, int subtire, int groasa);
void DeseneazaAntet(PageCanvas& tinta, const ContextTiparire& ctx, double x, double y, int subtire, int groasa,
                    TipFormular tipFormular);
void DeseneazaSolicitant(PageCanvas& tinta, double x, double y, int subtire, int groasa, TipFormular tipFormular);
// The citizenship question under the identity rows of a person (bold on
// entry; plain afterwards).
void DeseneazaCetatenie(PageCanvas& tinta, double x, double y);
void DeseneazaActIdentitate(PageCanvas& tinta, double x, double y, int subtire, int groasa);
void DeseneazaTipuriActe(PageCanvas& tinta, double x, double y, int subtire, int groasa);
void DeseneazaDomiciliu(PageCanvas& tinta, double x, double y, int subtire, int groasa);
void DeseneazaResedinta(PageCanvas& tinta, double x, double y, int subtire, int groasa, TipFormular tipFormular);
// Moves y 6 mm lower on the inquiry kinds (written back).
void DeseneazaCalitate(PageCanvas& tinta, double x, double& y, int subtire, int groasa, TipFormular tipFormular);

// ---- fills of page 1 ----
void CompleteazaPagina1(PageCanvas& tinta, const ContextTiparire& ctx, double x, double y, TipFormular tipFormular);
// The dossier number and the application date beside the labels "Nr dosar" /
// "Data cerere" whose left edge is xEtichete.
void CompleteazaNrDosar(PageCanvas& tinta, const ContextTiparire& ctx, const Inregistrare& recFamilie, double xEtichete,
                        double y);
// Where those values start: a blank after the longer label.
double XValoriNrDosar(PageCanvas& tinta, double xEtichete);
void CompleteazaResedinta(PageCanvas& tinta, const Inregistrare& recPersoana, double x, double y, TipFormular tipFormular);
void BifeazaCalitate(PageCanvas& tinta, const Inregistrare& recFamilie, double x, double y, TipFormular tipFormular);

// ---- person-field writers (pages 1, 2 and the member pages) ----
// `blocPersoana` true for the person blocks of page 2 and the member pages.
void ScrieIdentitate(PageCanvas& tinta, const ListeFormular& liste, const Inregistrare& recPersoana, double x, double y, bool blocPersoana);
void ScrieDomiciliu(PageCanvas& tinta, const Inregistrare& recFamilie, double x, double y);
void ScrieStudii(PageCanvas& tinta, const Inregistrare& recPersoana, double x, double y);
void ScrieOcupatie(PageCanvas& tinta, const ListeFormular& liste, const Inregistrare& recPersoana, double x, double y);
void ScrieLucratStrainatate(PageCanvas& tinta, const Inregistrare& recPersoana, double x, double y);
void ScrieLocuitStrainatate(PageCanvas& tinta, const Inregistrare& recPersoana, double x, double y);
void ScrieVenit(PageCanvas& tinta, const Inregistrare& recPersoana, double x, double y);
void ScrieDizabilitate(PageCanvas& tinta, const Inregistrare& recPersoana, double x, double y);

// ---- person-block drawers (page 2 and the member pages) ----
// `nrPersoana` 0 prints no number.
void DeseneazaDatePersonale(PageCanvas& tinta, int nrPersoana, double x, double y, int subtire, int groasa);
void DeseneazaLocuitAfara(PageCanvas& tinta, double x, double y, int subtire, int groasa);
void DeseneazaLucratAfara(PageCanvas& tinta, double x, double y, int subtire, int groasa);
void DeseneazaStudii(PageCanvas& tinta, double x, double y, int subtire, int groasa);
void DeseneazaOcupatie(PageCanvas& tinta, double x, double y, int subtire, int groasa);
void DeseneazaVenituriTotale(PageCanvas& tinta, double x, double y, int subtire, int groasa);
void DeseneazaDizabilitate(PageCanvas& tinta, double x, double y, int subtire, int groasa);

// ---- page 2 ----
void DeseneazaAntetPag2(PageCanvas& tinta, double x, double y, int subtire, int groasa, TipFormular tipFormular);
void DeseneazaStareCivila(PageCanvas& tinta, double x, double y, int subtire, int groasa);
void DeseneazaDrepturiAsistenta(PageCanvas& tinta, double x, double y, int subtire, int groasa);
void CompleteazaPagina2(PageCanvas& tinta, const ContextTiparire& ctx, double y);
void ScrieStareCivila(PageCanvas& tinta, const Inregistrare& recPersoana, double x, double y);
void ScrieDrepturiAsistenta(PageCanvas& tinta, const Inregistrare& recPersoana, double x, double y);

} // namespace kestrova::Cerere12
