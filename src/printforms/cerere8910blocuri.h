#pragma once
// The blocks of pages 8 to 11: the income table's header row and groups,
// the totals, the goods check-list, the fills, and the two writers of page
// 12's fill. The canvas keeps its font and pen from one block to the next,
// so the order of the calls is part of a page's look.

#include "platform/canvas/pagecanvas.h"
#include "platform/currency/currency.h"
#include "printforms/dateformular.h"
#include "printforms/cerere8910.h"
#include "printforms/contexttiparire.h"
#include "printforms/tabelvenituri.h"

#include <map>
#include <optional>

namespace kestrova::Cerere8910 {


// ---- income table (header row, groups of codes, totals) ----
void DeseneazaCapTabelVenituri(PageCanvas& t, double X, double Y, int subtire, int groasa);
// Any group of the table.
void DeseneazaGrupVenituri(PageCanvas& t, const tabelvenituri::Grup& grup, double X, double Y, int subtire,
                           int groasa);
void DeseneazaVenituri21_24(PageCanvas& t, double X, double Y, int subtire, int groasa);
void DeseneazaVenituri25(PageCanvas& t, double X, double Y, int subtire, int groasa);
void DeseneazaVenituri26_30(PageCanvas& t, double X, double Y, int subtire, int groasa);
void DeseneazaVenituri31_41(PageCanvas& t, double X, double Y, int subtire, int groasa);
void DeseneazaVenituri42_45(PageCanvas& t, double X, double Y, int subtire, int groasa);
void DeseneazaVenituri46_49(PageCanvas& t, double X, double Y, int subtire, int groasa);
void DeseneazaVenituri50_59(PageCanvas& t, double X, double Y, int subtire, int groasa);
void DeseneazaVenituri60_63(PageCanvas& t, double X, double Y, int subtire, int groasa);
void DeseneazaVenituri64_65(PageCanvas& t, double X, double Y, int subtire, int groasa);
void DeseneazaVenituri66(PageCanvas& t, double X, double Y, int subtire, int groasa);
void DeseneazaVenituri67_71(PageCanvas& t, double X, double Y, int subtire, int groasa);
void DeseneazaVenituri72(PageCanvas& t, double X, double Y, int subtire, int groasa);
void DeseneazaVenituri73_74(PageCanvas& t, double X, double Y, int subtire, int groasa);
void DeseneazaVenituri75(PageCanvas& t, double X, double Y, int subtire, int groasa);
void DeseneazaVenituri76_78(PageCanvas& t, double X, double Y, int subtire, int groasa);
void DeseneazaVenituri79_81(PageCanvas& t, double X, double Y, int subtire, int groasa);
void DeseneazaTotalVenituri(PageCanvas& t, double X, double Y, int subtire, int groasa);

// ---- goods check-list ----
// `bunuri`: the goods list, NrBifa -> name.
void DeseneazaBunuriDetinute(PageCanvas& t, const std::map<qint64, QString>& bunuri, double X, double Y, int subtire,
                             int groasa);
// The goods tables of pages 10 and 11; `stangaCantitati` the x of the
// quantity column's left rule (0: X + 158, where the form has it).
void DeseneazaGospodarie(PageCanvas& t, const std::map<qint64, QString>& bunuri, double X, double Y, int subtire,
                         int groasa, double stangaCantitati = 0);
void DeseneazaGospodariePag11(PageCanvas& t, const std::map<qint64, QString>& bunuri, double X, double Y, int subtire,
                              int groasa, double stangaCantitati = 0);

// ---- fills ----
void CompleteazaPag8(PageCanvas& t, const ContextTiparire& ctx, double X, double Y);
void CompleteazaPag9(PageCanvas& t, const ContextTiparire& ctx, double X, double Y);
void CompleteazaPag10(PageCanvas& t, const ContextTiparire& ctx, double X, double Y);
void CompleteazaPag11(PageCanvas& t, const ContextTiparire& ctx, double X, double Y);

// The family's total divided by the number of members, rounded once to two
// decimals (halves to even); 0 for no members.
Currency VenitNetPeMembru(Currency total, qint64 membri);

// ---- writers of page 12 ----
// The payment-mode mark and, for a bank account, its holder, number and bank.
void ScrieModPlata(PageCanvas& t, const Inregistrare& cerere, double X, double Y);
// The date by DataCerereTiparita and the holder's name (none without a holder).
void ScrieDataSiNume(PageCanvas& t, const ContextTiparire& ctx, const Inregistrare& cerere, const std::optional<Inregistrare>& titular,
                     double X, double Y);

} // namespace kestrova::Cerere8910
