/*
 * Numbers the pages of a form whose length depends on its members, and draws one by its 0-based
 * index. UltimaPagM3 finds the last member page; NumarPagini and TiparestePagina both count the
 * closing pages from it, so they must get the same member count and the same answer on whether
 * page 2 holds a member.
 */
#include "printforms/paginim.h"

#include "printforms/cererem12.h"
#include "printforms/cererem12pag2.h"
#include "printforms/cererem34.h"
#include "printforms/cererepag13.h"
#include "printforms/cererepag13blocuri.h"
#include "printforms/dictmembrii.h"
#include "platform/db/database.h"
#include "platform/ui/ui.h"

#include <algorithm>

namespace kestrova::PaginiM {

int NrMembriModif(int membri) { return std::max(membri, 4); }

int UltimaPagM3(int membri, bool membruPePag2)
{
    // The smallest whole number not below (n - 4) / 3, plus 2; without the
    // member on page 2, not below n / 3 (three blank blocks at least), plus 1.
    if (!membruPePag2)
        return (std::max(membri, 3) + 2) / 3 + 1;
    return (NrMembriModif(membri) - 4 + 2) / 3 + 2;
}

int NumarPagini(int membri, bool angajamentPlata, bool membruPePag2)
{
    return UltimaPagM3(membri, membruPePag2) + 2 + (angajamentPlata ? 1 : 0);
}

// The first member on a page, counted from 1, at three a page from index 2 on. Index 3 starts with
// member 5 when page 2 holds one, otherwise with member 4.
int IndexMembruA1(int pagina, bool membruPePag2)
{
    if (pagina <= 1)
        return 1;
    return membruPePag2 ? (pagina - 1) * 3 - 1 : (pagina - 2) * 3 + 1;
}

void TiparestePagina(PageCanvas& Tinta, ContextTiparire& ctx, int pagina)
{
    // Page 0 needs neither this nor u, so the context is not asked for it.
    const bool pePag2 = pagina == 0 || CerereM12::Pagina2TineMembrul(ctx);
    const int u = UltimaPagM3(ctx.DictMembrii ? ctx.DictMembrii->Count() : 0, pePag2);
    if (pagina == 0) {
        CerereM12::TiparestePagM1(Tinta, ctx);
    } else if (pagina == 1) {
        ctx.IndexMembruA1 = 1;
        CerereM12::TiparestePagM2(Tinta, ctx);
    } else if (pagina >= 2 && pagina <= u) {
        ctx.IndexMembruA1 = IndexMembruA1(pagina, pePag2);
        CerereM34::TiparestePagM3(Tinta, ctx);
    } else if (pagina == u + 1) {
        CerereM34::TiparestePagM4(Tinta, ctx);
    } else if (pagina == u + 2) {
        // Filled for kind 1, blank for any other kind of this form.
        CererePag13::TiparesteAngajament(Tinta, ctx, CererePag13::FereastraAngajament::Modificare);
    }
}

bool ExistaCererea(qint64 cerereID)
{
    return BD().first(QStringLiteral("SELECT CerereID FROM Cereri WHERE CerereID = ?"), {cerereID}).has_value();
}

// False means that the user has already been shown a message, for a missing application and for a
// database error alike.
bool CerereaExistaSauSpune(qint64 cerereID)
{
    try {
        if (ExistaCererea(cerereID))
            return true;
        ui().message(QStringLiteral("Nu exista cererea ") + QString::number(cerereID) + QLatin1Char('.'));
    } catch (const DbError& e) {
        showError(e.number(), e.description());
    }
    return false;
}

} // namespace kestrova::PaginiM
