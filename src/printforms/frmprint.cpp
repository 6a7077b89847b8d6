#include "printforms/frmprint.h"

#include "platform/canvas/pagecanvas.h"
#include "platform/db/database.h"
#include "platform/ui/ui.h"
#include "core/functii.h"
#include "printforms/paginim.h"

namespace kestrova {

frmPrint::frmPrint(int tip, qint64 cerereID, QWidget* parent)
    : FereastraFormular(parent), Tip(tip), m_ctx(ContextTiparire::DinSetari(tip, cerereID))
{
    setObjectName(QStringLiteral("frmPrint"));
    PageCanvas::SetTestFont(Functii::FontInstalat);
    NumarMembri n;
    if (tip == 1 || tip == 2) {
        try {
            n = NumaraMembri(cerereID);
        } catch (const DbError& e) {
            showError(e.number(), e.description());
        }
    }
    m_plan = CalculeazaPagini(m_ctx, n.copii, n.majori);
    const QString document = m_ctx.esteCerere() ? QStringLiteral("Cerere") : QStringLiteral("Ancheta sociala");
    SetNumePdf(document, m_ctx.completat() ? cerereID : 0);
    Incarca(m_plan.nrPagini, QStringLiteral("Anexa 1"));
}

void frmPrint::TiparestePagina(PageCanvas& tinta, int pagina)
{
    kestrova::TiparestePagina(tinta, m_ctx, m_plan, pagina);
}

void DeschideFormular(const QStringList& argumente)
{
    bool ok = false;
    const int tip = argumente.value(0).toInt(&ok);
    qint64 cerereID = 0;
    bool idOk = true;
    if (argumente.size() > 1)
        cerereID = argumente.value(1).toLongLong(&idOk);
    if (!ok || tip < 1 || tip > 4 || !idOk || argumente.size() > 2 || (argumente.size() > 1 && cerereID <= 0)) {
        ui().message(QStringLiteral("Folosire: Kestrova105 --formular TIP [CERERE_ID]\n"
                                    "TIP: 1 cerere completata, 2 ancheta completata, 3 cerere necompletata, "
                                    "4 ancheta necompletata."));
        return;
    }
    if (tip == 1 || tip == 2) {
        if (cerereID <= 0) {
            ui().message(QStringLiteral("Selectati mai intai o cerere!"));
            return;
        }
        try {
            if (!PaginiM::ExistaCererea(cerereID)) {
                ui().message(QStringLiteral("Nu exista cererea ") + QString::number(cerereID) + QLatin1Char('.'));
                return;
            }
        } catch (const DbError& e) {
            showError(e.number(), e.description());
            return;
        }
    }
    frmPrint f(tip, cerereID);
    ui().execDialog(f);
}

} // namespace kestrova
