#pragma once
// frmPrint: the application form or the social inquiry of one application
// (filled or blank) page by page on the preview, printed on the chosen
// printer.

#include "printforms/contexttiparire.h"
#include "printforms/fereastraformular.h"
#include "printforms/paginiformular.h"

#include <QStringList>

namespace kestrova {

class frmPrint : public FereastraFormular {
    Q_OBJECT
public:
    // `tip`: the number of a kind of the application form or the social
    // inquiry (TipFormularDinCod, 1 to 4); the application `cerereID` for
    // the filled kinds.
    frmPrint(int tip, qint64 cerereID, QWidget* parent = nullptr);

    const int Tip; // the number it was opened with; its kind is the context's
    const PlanPagini& plan() const { return m_plan; }
    ContextTiparire& context() { return m_ctx; }

protected:
    void TiparestePagina(PageCanvas& tinta, int pagina) override;

private:
    ContextTiparire m_ctx;
    PlanPagini m_plan;
};

// "--formular TIP [CERERE_ID]": checks the arguments (the usage, "Selectati
// mai intai o cerere!", "Nu exista cererea <id>.") and shows the window.
void DeschideFormular(const QStringList& argumente);

} // namespace kestrova
