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

int UltimaPagM3(int membri)
{
    // The smallest whole number not below (n - 4) / 3, plus 2.
    return (NrMembriModif(membri) - 4 + 2) / 3 + 2;
}

int NumarPagini(int membri, bool angajamentPlata) { return UltimaPagM3(membri) + 2 + (angajamentPlata ? 1 : 0); }

int IndexMembruA1(int pagina) { return pagina <= 1 ? 1 : (pagina - 1) * 3 - 1; }

void TiparestePagina(PageCanvas& Tinta, ContextTiparire& ctx, int pagina)
{
    const int u = UltimaPagM3(ctx.DictMembrii ? ctx.DictMembrii->Count() : 0);
    if (pagina == 0) {
        CerereM12::TiparestePagM1(Tinta, ctx);
    } else if (pagina == 1) {
        ctx.IndexMembruA1 = 1;
        CerereM12::TiparestePagM2(Tinta, ctx);
    } else if (pagina >= 2 && pagina <= u) {
        ctx.IndexMembruA1 = IndexMembruA1(pagina);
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
