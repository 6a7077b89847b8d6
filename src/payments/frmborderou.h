#pragma once
// The payment list window: the clerk chooses the applications' state, the
// allowance type and up to two orders; OK builds the list in the window's
// grid (previewed, printed, or saved as a grid file from there), Export
// writes it to a workbook of the office program of the settings.

#include "payments/listaplata.h"
#include "reports/fereastrarapoarte.h"

#include <optional>

namespace kestrova {

// The panel has no page format, printer or month count; its application
// type list is the allowance type's, cboTipAloc.
class frmBorderou : public BazaRapoarte {
    Q_OBJECT
public:
    explicit frmBorderou(QWidget* parent = nullptr);
    ~frmBorderou() override;

    QComboBox* cboTipAloc;
    QPushButton* cmdExportGrid;
    QLabel* Label2;
    QLineEdit* txtCodFiscal;
    QLabel* Label3;
    QLineEdit* txtNumeAsSoc;

    // The choices as the controls stand.
    plati::OptiuniListaPlata Optiuni() const;

    void cmdOK_Click();
    void cmdExport_Click();
    void cmdExportGrid_Click();
    // The fiscal-code check of the town hall's code shown by the window.
    bool VerificaCodFiscal();

private:
    void IncarcaDatePrimarie();
    void InitGrid();
    // A4 landscape, the margins 1.4, 0.5, 0.5 and 1.0 cm; the printer stays.
    void SetarePagina() override;
    // Both lists need a choice before a list is built.
    bool listeAlese();
    // The records the grid was laid out from: printed as they are, and
    // exported as they are while the choices stand; what another PC deleted
    // or changed since is asked about first.
    std::optional<plati::ListaPlataCitita> m_lista;
};

} // namespace kestrova
