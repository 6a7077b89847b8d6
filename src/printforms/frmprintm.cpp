/*
 * Opens the modification form's window in three steps: the arguments become a kind and an
 * application number, the constructor loads the changed members and the form's data into one
 * context, and the page count is worked out from them. Each page drawn later reads that same
 * context. Loading therefore has to come before Incarca, which is told how many pages there are.
 */
#include "printforms/frmprintm.h"

#include "core/functii.h"
#include "platform/canvas/pagecanvas.h"
#include "platform/db/database.h"
#include "platform/ui/ui.h"
#include "printforms/cererem12pag2.h"
#include "printforms/dictmembrii.h"
#include "printforms/paginim.h"

#include <memory>

namespace kestrova {

frmPrintM::frmPrintM(int tip, qint64 cerereID, QWidget* parent)
    : FereastraFormular(parent),
      Tip(tip),
      m_ctx(ContextTiparire::DinSetari(tip == 1 ? TipFormular::ModificareCompletata : TipFormular::ModificareGoala,
                                       cerereID))
{
    setObjectName(QStringLiteral("frmPrintM"));
    PageCanvas::SetTestFont(Functii::FontInstalat);
    auto dict = std::make_shared<DictMembrii>();
    try {
        *dict = DictMembrii::Citeste(cerereID);
    } catch (const DbError& e) {
        SpuneNecitite(e);
    }
    // After a DbError this is still an empty dictionary rather than a null pointer, so Count()
    // below and dictMembrii() can dereference it.
    m_ctx.DictMembrii = dict;
    const DescriereFormular& d = *DescrierePentru(m_ctx.TipFormular);
    // The form's data are read once here; the pages draw from them.
    const auto date = CitesteDate(d.completat ? cerereID : 0);
    // The context needs its members and data before Pagina2TineMembrul is asked, and its one
    // answer goes to both UltimaPagM3 and NumarPagini so that the two agree.
    m_ctx.Date = date;
    const bool membruPePag2 = CerereM12::Pagina2TineMembrul(m_ctx);
    m_ultimaPagM3 = PaginiM::UltimaPagM3(dict->Count(), membruPePag2);

    // After a print the window names the printer used.
    SpuneImprimanta();

    SetNumePdf(d.numePdf, d.completat ? cerereID : 0, *date);
    Incarca(PaginiM::NumarPagini(dict->Count(), d.angajament && m_ctx.AngajamentPlata != 0, membruPePag2), d.titlu);
}

void frmPrintM::TiparestePagina(PageCanvas& tinta, int pagina)
{
    PaginiM::TiparestePagina(tinta, m_ctx, pagina);
}

void DeschideFormularM(const QStringList& argumente)
{
    const QString forma = argumente.value(0);
    const bool gol = forma == QLatin1String("1a-gol");
    bool idOk = true;
    const qint64 cerereID = argumente.size() > 1 ? argumente.at(1).toLongLong(&idOk) : 0;
    // An id such as "12x" fails in toLongLong and "0" fails the range test, so both get the usage
    // text. A lone "1a" passes with id 0 and is told below to select an application.
    if ((!gol && forma != QLatin1String("1a")) || argumente.size() > 2 || !idOk ||
        (argumente.size() > 1 && cerereID <= 0)) {
        ui().message(QStringLiteral("Folosire: Kestrova105 --formular 1a CERERE_ID\n"
                                    "          Kestrova105 --formular 1a-gol [CERERE_ID]"));
        return;
    }
    if (!gol && cerereID == 0) {
        ui().message(QStringLiteral("Selectati mai intai o cerere!"));
        return;
    }
    if (cerereID != 0) {
        if (!PaginiM::CerereaExistaSauSpune(cerereID))
            return;
    }
    // The constructor treats only 1 as the filled kind, so 3 selects the blank one.
    frmPrintM f(gol ? 3 : 1, cerereID);
    if (f.DateCitite())
        ui().execDialog(f);
}

} // namespace kestrova
