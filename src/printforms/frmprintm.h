#pragma once
// frmPrintM: the modification form ("Anexa 1a") of one application, filled
// or blank, page by page on the preview, printed on the chosen printer.

#include "printforms/contexttiparire.h"
#include "printforms/fereastraformular.h"

#include <QStringList>

namespace kestrova {

class frmPrintM : public FereastraFormular {
    Q_OBJECT
public:
    // `tip` 1 fills the form from the application `cerereID`; any other
    // kind is the blank form, whose member pages still follow the changed
    // members of `cerereID` when one is given.
    frmPrintM(int tip, qint64 cerereID, QWidget* parent = nullptr);

    const int Tip; // the number it was opened with; its kind is the context's
    ContextTiparire& context() { return m_ctx; }
    const DictMembrii& dictMembrii() const { return *m_ctx.DictMembrii; }
    // The 0-based index of the last member page.
    int UltimaPagM3() const { return m_ultimaPagM3; }

protected:
    void TiparestePagina(PageCanvas& tinta, int pagina) override;

private:
    ContextTiparire m_ctx;
    int m_ultimaPagM3 = 2;
};

// "--formular 1a CERERE_ID" (filled) and "--formular 1a-gol [CERERE_ID]"
// (blank): checks the arguments and shows the window.
void DeschideFormularM(const QStringList& argumente);

} // namespace kestrova
