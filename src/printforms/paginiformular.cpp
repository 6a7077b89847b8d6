/*
 * Turns the form kind, its options and the member counts into a page plan, and the plan into the
 * drawing call for one page. CalculeazaPagini takes counts such as those from NumaraMembri and
 * fixes where the children and adult pages end; RutinaPaginii places the later pages relative to
 * those two indexes, and TiparestePagina calls the routine it names. The plan and the page index
 * must therefore belong to the same form kind. PaginiDeTiparit lists the indexes to print for a
 * choice of pages.
 */
#include "printforms/paginiformular.h"
#include "printforms/pagina6.h"
#include "printforms/pagina1.h"
#include "printforms/pagina7.h"
#include "printforms/pagina2.h"

#include "platform/db/database.h"
#include "printforms/cerere12.h"
#include "printforms/cerere345.h"
#include "printforms/cerere67.h"
#include "printforms/cerere8910.h"
#include "printforms/cererepag13.h"

namespace kestrova {

PlanPagini CalculeazaPagini(const ContextTiparire& ctx, int c, int a)
{
    PlanPagini p;
    const DescriereFormular* d = DescrierePentru(ctx.TipFormular);
    // An unknown form kind, or one with no pages after the adults, gives a plan of zeros.
    if (!d || d->paginiDupaMajori == 0)
        return p;
    const bool planFix = d->completat && (d->document == DocumentFormular::Cerere ? ctx.Cerere13Pag == 1
                                                                                   : ctx.Ancheta14Pag == 1);
    if (d->completat) {
        if (planFix) {
            // The fixed plan keeps one children page and two adult pages for up to 4 of each and
            // grows beyond that. 5 children give 6 / 3 - 1 = 1 extra page, 8 give 2; 5 adults give
            // 6 / 2 - 2 = 1 extra.
            const int ec = c > 4 ? (c + 1) / 3 - 1 : 0;
            const int ea = a > 4 ? (a + 1) / 2 - 2 : 0;
            p.ultimaPagCopii = 3 + ec;
            p.ultimaPagMajori = p.ultimaPagCopii + 2 + ea;
        } else {
            // One child is left out of the count and the others go three to a page, rounded up: 4
            // children end at index 3, 5 at index 4. With 0 or 1 the result is 2, so the plan has
            // no children page. Adults go two to a page.
            p.ultimaPagCopii = (c + 1) / 3 + 2;
            p.ultimaPagMajori = p.ultimaPagCopii + (a + 1) / 2;
        }
    } else {
        p.ultimaPagCopii = 3;
        p.ultimaPagMajori = 5;
    }
    // The buttons cover exactly the pages of the dispatch: up to page 12 of
    // the application, page 13 of the inquiry.
    p.nrPagini = p.ultimaPagMajori + d->paginiDupaMajori;
    // Adds one index at the end. On the application that is offset 8 after the adults, where
    // RutinaPaginii has the Angajament page.
    if (d->angajament && ctx.AngajamentPlata != 0)
        ++p.nrPagini;
    return p;
}

// Does not look at nrPagini, so a caller must keep `pagina` below it: offset 8 of the application
// gives Angajament even when the plan has no such page.
RutinaFormular RutinaPaginii(TipFormular tip, const PlanPagini& plan, int pagina)
{
    const int c = plan.ultimaPagCopii;
    const int m = plan.ultimaPagMajori;
    const bool ancheta = EsteAncheta(tip);
    if (pagina == 0)
        return RutinaFormular::Pag1;
    if (pagina == 1)
        return RutinaFormular::Pag2;
    if (pagina == 2)
        return RutinaFormular::Pag3;
    // Empty when c is 2, and the adult range below is empty when m equals c; the index then falls
    // through to the next group.
    if (pagina >= 3 && pagina <= c)
        return RutinaFormular::PagCopii;
    if (pagina >= c + 1 && pagina <= m)
        return RutinaFormular::PagMajori;
    // With m = 6, index 7 is Pag6 and index 13 is Pag12 on the application but Pag13 on the
    // inquiry.
    switch (pagina - m) {
    case 1: return RutinaFormular::Pag6;
    case 2: return RutinaFormular::Pag7;
    case 3: return RutinaFormular::Pag8;
    case 4: return RutinaFormular::Pag9;
    case 5: return RutinaFormular::Pag10;
    case 6: return RutinaFormular::Pag11;
    case 7: return ancheta ? RutinaFormular::Pag13 : RutinaFormular::Pag12;
    case 8: return ancheta ? RutinaFormular::Pag12 : RutinaFormular::Angajament;
    default: return RutinaFormular::Niciuna;
    }
}

void TiparestePagina(PageCanvas& tinta, ContextTiparire& ctx, const PlanPagini& plan, int pagina)
{
    switch (RutinaPaginii(ctx.TipFormular, plan, pagina)) {
    case RutinaFormular::Niciuna: break;
    case RutinaFormular::Pag1: Cerere12::TiparestePag1(tinta, ctx); break;
    case RutinaFormular::Pag2: Cerere12::TiparestePag2(tinta, ctx); break;
    case RutinaFormular::Pag3: Cerere345::TiparestePag3(tinta, ctx); break;
    case RutinaFormular::PagCopii: Cerere345::TiparestePagCopii(tinta, ctx, pagina); break;
    // The adult pages start after the last children page, which varies with the plan, so that
    // index is passed along.
    case RutinaFormular::PagMajori:
        Cerere345::TiparestePagMajori(tinta, ctx, pagina, plan.ultimaPagCopii);
        break;
    case RutinaFormular::Pag6: Cerere67::TiparestePag6(tinta, ctx); break;
    case RutinaFormular::Pag7: Cerere67::TiparestePag7(tinta, ctx); break;
    case RutinaFormular::Pag8: Cerere8910::TiparestePag8(tinta, ctx); break;
    case RutinaFormular::Pag9: Cerere8910::TiparestePag9(tinta, ctx); break;
    case RutinaFormular::Pag10: Cerere8910::TiparestePag10(tinta, ctx); break;
    case RutinaFormular::Pag11: Cerere8910::TiparestePag11(tinta, ctx); break;
    case RutinaFormular::Pag12: CererePag13::TiparestePag12(tinta, ctx); break;
    case RutinaFormular::Pag13: CererePag13::TiparestePag13(tinta, ctx); break;
    case RutinaFormular::Angajament: CererePag13::TiparesteAngajament(tinta, ctx); break;
    }
}

NumarMembri NumaraMembri(qint64 cerereID)
{
    NumarMembri n;
    // Other kinship codes enter neither count. An application with no matching members gives 0.
    n.copii = static_cast<int>(BD().scalar(QStringLiteral("SELECT Count(M.MembruID) FROM Membrii AS M INNER JOIN "
                                                          "CereriMembrii AS CM ON M.MembruID = CM.MembruID "
                                                          "WHERE CM.RudenieID IN (3,6,7,8,9,10) AND CM.CerereID = ?"),
                                           {cerereID})
                                      .toLongLong());
    n.majori = static_cast<int>(BD().scalar(QStringLiteral("SELECT Count(M.MembruID) FROM Membrii AS M INNER JOIN "
                                                           "CereriMembrii AS CM ON M.MembruID = CM.MembruID "
                                                           "WHERE CM.RudenieID IN (4,5) AND CM.CerereID = ?"),
                                            {cerereID})
                                       .toLongLong());
    return n;
}

QList<int> PaginiDeTiparit(AlegerePagini alegere, int nrPagini, int paginaCurenta)
{
    QList<int> p;
    switch (alegere) {
    case AlegerePagini::Curenta:
        // Checked against 0 but not against nrPagini.
        p.append(paginaCurenta < 0 ? 0 : paginaCurenta);
        break;
    case AlegerePagini::Impare:
        // Odd and even refer to page numbers from 1, so the odd pages have even indexes: 5 pages
        // give 0, 2, 4 here and 1, 3 below.
        for (int i = 0; i < nrPagini; i += 2)
            p.append(i);
        break;
    case AlegerePagini::Pare:
        for (int i = 1; i < nrPagini; i += 2)
            p.append(i);
        break;
    case AlegerePagini::Toate:
        for (int i = 0; i < nrPagini; ++i)
            p.append(i);
        break;
    }
    return p;
}

} // namespace kestrova
