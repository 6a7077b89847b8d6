#pragma once
// Which pages the application form and the social inquiry have, and which
// routine draws each: both fixed by the form kind, the options and the
// number of children and other adults of the application.

#include "platform/canvas/pagecanvas.h"
#include "printforms/contexttiparire.h"

namespace kestrova {

struct PlanPagini {
    int nrPagini = 0;       // N: the page buttons
    int ultimaPagCopii = 0; // C: 0-based index of the last children page
    int ultimaPagMajori = 0;// M: 0-based index of the last other-adults page
};

// The page plan of the application form or the social inquiry, for `copii`
// children and `majori` other adults (both ignored for the blank kinds); no
// pages for the modification form.
PlanPagini CalculeazaPagini(const ContextTiparire& ctx, int copii, int majori);

// The routine that draws the page of 0-based index `pagina`.
enum class RutinaFormular {
    Niciuna, Pag1, Pag2, Pag3, PagCopii, PagMajori, Pag6, Pag7, Pag8, Pag9, Pag10, Pag11, Pag12, Pag13, Angajament
};
RutinaFormular RutinaPaginii(TipFormular tipFormular, const PlanPagini& plan, int pagina);

// Draws page `pagina` on the canvas (nothing for an index no routine has).
void TiparestePagina(PageCanvas& tinta, ContextTiparire& ctx, const PlanPagini& plan, int pagina);

// The counts of children (kinship 3, 6 to 10) and other adults (4, 5) of an application.
struct NumarMembri {
    int copii = 0;
    int majori = 0;
};
NumarMembri NumaraMembri(qint64 cerereID);

// The 0-based indexes that a print button prints.
enum class AlegerePagini { Curenta, Impare, Pare, Toate };
QList<int> PaginiDeTiparit(AlegerePagini alegere, int nrPagini, int paginaCurenta);

} // namespace kestrova
