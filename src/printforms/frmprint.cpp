/*
 * Ties one form type and one application to the preview window: the constructor reads the data,
 * plans the pages from them and loads the window, which then asks for pages one by one.
 * DeschideFormular checks the command's arguments before opening it.
 */
#include "printforms/frmprint.h"

#include "platform/canvas/pagecanvas.h"
#include "platform/db/database.h"
#include "platform/ui/ui.h"
#include "core/functii.h"
#include "printforms/paginim.h"

namespace kestrova {

// An unknown code opens as CerereGoala, while Tip keeps the code given.
frmPrint::frmPrint(int tip, qint64 cerereID, QWidget* parent)
    : FereastraFormular(parent), Tip(tip),
      m_ctx(ContextTiparire::DinSetari(TipFormularDinCod(tip).value_or(TipFormular::CerereGoala), cerereID))
{
    setObjectName(QStringLiteral("frmPrint"));
    PageCanvas::SetTestFont(Functii::FontInstalat);
    const DescriereFormular& d = *DescrierePentru(m_ctx.TipFormular);
    // The form's data are read once here; the pages draw from them.
    const auto date = CitesteDate(d.completat ? cerereID : 0);
    m_ctx.Date = date;
    m_plan = CalculeazaPagini(m_ctx, static_cast<int>(date->Copii.size()), static_cast<int>(date->AltiMajori.size()));
    SetNumePdf(d.numePdf, d.completat ? cerereID : 0, *date);
    // Comes last, because showing page 1 needs m_ctx and m_plan filled.
    Incarca(m_plan.nrPagini, d.titlu);
}

void frmPrint::TiparestePagina(PageCanvas& tinta, int pagina)
{
    // The qualifier is needed: the bare name would find this method.
    kestrova::TiparestePagina(tinta, m_ctx, m_plan, pagina);
}

void DeschideFormular(const QStringList& argumente)
{
    bool ok = false;
    const std::optional<TipFormular> tip = TipFormularDinCod(argumente.value(0).toInt(&ok));
    qint64 cerereID = 0;
    bool idOk = true;
    if (argumente.size() > 1)
        cerereID = argumente.value(1).toLongLong(&idOk);
    // A missing type fails toInt and lands here too; an ID, once given, must be positive.
    if (!ok || !tip || !idOk || argumente.size() > 2 || (argumente.size() > 1 && cerereID <= 0)) {
        ui().message(QStringLiteral("Folosire: Kestrova105 --formular TIP [CERERE_ID]\n"
                                    "TIP: 1 cerere completata, 2 ancheta completata, 3 cerere necompletata, "
                                    "4 ancheta necompletata."));
        return;
    }
    if (EsteCompletat(*tip)) {
        if (cerereID <= 0) {
            ui().message(QStringLiteral("Selectati mai intai o cerere!"));
            return;
        }
        if (!PaginiM::CerereaExistaSauSpune(cerereID))
            return;
    }
    frmPrint f(static_cast<int>(*tip), cerereID);
    // The constructor has already read the data, so a failed read ends here without a window.
    if (f.DateCitite())
        ui().execDialog(f);
}

} // namespace kestrova
