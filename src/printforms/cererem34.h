#pragma once
// The member pages and the last page of the modification form.

namespace kestrova {
class PageCanvas;
struct ContextTiparire;
struct ListeFormular;
}

namespace kestrova::CerereM34 {

// A member page: three member blocks from key IndexMembruA1; the page that
// holds the last key carries chapter V with the family's total income.
void TiparestePagM3(PageCanvas& Tinta, ContextTiparire& ctx);
void DeseneazaCap5(PageCanvas& Tinta, double X, double Y, int LatimeSubtire, int LatimeGroasa);

// The questions of a member block.
void DeseneazaIntratIesit(PageCanvas& Tinta, double X, double Y, int LatimeSubtire, int LatimeGroasa);
void DeseneazaRudenie(PageCanvas& Tinta, double X, double Y, int LatimeSubtire, int LatimeGroasa);
void DeseneazaMotiv(PageCanvas& Tinta, double X, double Y, int LatimeSubtire, int LatimeGroasa);
void DeseneazaVenitMunca(PageCanvas& Tinta, double X, double Y, int LatimeSubtire, int LatimeGroasa);

// The last page: chapters VI to VIII, filled for kind 1.
void TiparestePagM4(PageCanvas& Tinta, ContextTiparire& ctx);
void DeseneazaCap6(PageCanvas& Tinta, double X, double Y, int LatimeSubtire, int LatimeGroasa);
void DeseneazaCap7(PageCanvas& Tinta, double X, double Y, int LatimeSubtire, int LatimeGroasa);
void DeseneazaCap8(PageCanvas& Tinta, const ListeFormular& liste, double X, double Y, int LatimeSubtire, int LatimeGroasa);
void CompleteazaPagina4M(PageCanvas& Tinta, ContextTiparire& ctx, double X, double Y);

} // namespace kestrova::CerereM34
