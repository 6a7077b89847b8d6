#pragma once
// The plan of the modification form ("Anexa 1a"): page 1, page 2 with the
// first changed member, one member page for every three changed members
// after the first (at least one), the last page, and the payment
// commitment when it is asked for. Dwelling models too long for page 2 to
// hold the first member leave it to the member pages.

#include <QtGlobal>

namespace kestrova {
class PageCanvas;
struct ContextTiparire;
}

namespace kestrova::PaginiM {

// The number of changed members the plan counts: at least 4.
int NrMembriModif(int membri);
// `membruPePag2` false: page 2 does not hold the first member's block
// (CerereM12::Pagina2TineMembrul), the member pages take it, three
// members to a page from key 1 (at least one page).
// The 0-based index of the last member page.
int UltimaPagM3(int membri, bool membruPePag2 = true);
// The number of pages.
int NumarPagini(int membri, bool angajamentPlata, bool membruPePag2 = true);
// The key of the first member of a member page (2, 5, 8, ..., or 1, 4,
// 7, ... without the member on page 2); 1 on page 2.
int IndexMembruA1(int pagina, bool membruPePag2 = true);

// Draws the page of 0-based index `pagina`: sets the context's
// IndexMembruA1 first for page 2 and the member pages, so pages may be
// drawn in any order. An index of no page draws nothing.
void TiparestePagina(PageCanvas& Tinta, ContextTiparire& ctx, int pagina);

// Whether the application exists.
bool ExistaCererea(qint64 cerereID);
// The same for a form window about to open: when not, the message "Nu
// exista cererea <id>." or the database error is shown.
bool CerereaExistaSauSpune(qint64 cerereID);

} // namespace kestrova::PaginiM
