#pragma once
// The payment list window: the clerk chooses the applications' state, the
// allowance type and up to two orders; OK builds the list in the window's
// grid (previewed, printed, or saved as a grid file from there), Export
// writes it to a workbook of the office program of the settings.

#include "payments/listaplata.h"

#include <QDialog>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace kestrova {

class Grid;
class TiparireGrid;

class frmBorderou : public QDialog {
    Q_OBJECT
public:
    explicit frmBorderou(QWidget* parent = nullptr);
    ~frmBorderou() override;

    QWidget* picSus;
    QPushButton* cmdPrint;
    QPushButton* cmdPrintPage;
    QPushButton* cmdPreview;
    QPushButton* cmdExport;
    QComboBox* cboTipRaport;
    QComboBox* cboTipAloc;
    QPushButton* cmdOK;
    QLabel* lblAnexa3;
    QLabel* Label1;
    QComboBox* cboOrd[2];
    QPushButton* cmdClose;
    QPushButton* cmdExportGrid;
    QLabel* Label2;
    QLineEdit* txtCodFiscal;
    QLabel* Label3;
    QLineEdit* txtNumeAsSoc;
    Grid* grid;

    // The preview and print buttons' actions over the grid.
    TiparireGrid& tiparire() { return *m_tiparire; }

    // The choices as the controls stand.
    plati::OptiuniListaPlata Optiuni() const;

    void cmdOK_Click();
    void cmdExport_Click();
    void cmdExportGrid_Click();
    // The fiscal-code check of the town hall's code shown by the window.
    bool VerificaCodFiscal();

private:
    void IncarcaListe();
    void IncarcaDatePrimarie();
    void InitGrid();
    void SetariPagina();
    // Both lists need a choice before a list is built.
    bool listeAlese();

    std::unique_ptr<TiparireGrid> m_tiparire;
};

} // namespace kestrova
