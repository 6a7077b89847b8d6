#pragma once
// The second reports window: OK paints the report template "Anexa3.xml" of
// the database folder's "Rapoarte" into the grid, Export writes the list of
// children turning seven (report type 8) to a workbook, and the page,
// preview and print buttons work on whatever the grid holds.

#include <QDialog>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace kestrova {

class Grid;
class TiparireGrid;

class frmRapoarte2 : public QDialog {
    Q_OBJECT
public:
    explicit frmRapoarte2(QWidget* parent = nullptr);
    ~frmRapoarte2() override;

    QWidget* picSus;
    QComboBox* cboTipRaport;
    QComboBox* cboTipCerere;
    QLabel* lblAnexa3;
    QLabel* Label1;
    QComboBox* cboOrd[2];
    QLabel* lblNrLuni;
    QLineEdit* txtNrLuni;
    QCheckBox* chkPortret;
    QLabel* Label9;
    QComboBox* cboFormatPagina;
    QComboBox* cboPrinter;
    QPushButton* cmdOK;
    QPushButton* cmdExport;
    QPushButton* cmdPreview;
    QPushButton* cmdPrint;
    QPushButton* cmdPrintPage;
    QPushButton* cmdClose;
    Grid* grid;

    // The preview and print buttons' actions over the grid.
    TiparireGrid& tiparire() { return *m_tiparire; }

    void cboTipRaport_Click();
    void cmdOK_Click();
    void cmdExport_Click();

    // Paints a report template into the grid; a template that cannot be
    // read or run is told and leaves the grid as it was.
    bool IncarcaSablonXML(const QString& cale);
    // The list of persons of a state (0 all, 2 with a current right, another
    // that state) with the window's type of application and orderings.
    void AfisListaPersoane(int codStare);
    // The list of children turning seven as a workbook.
    void ExportCopii7AniExcel();
    // The window has no fiscal-code field: always "Introduceti codul
    // fiscal!" and false.
    bool VerificaCodFiscal();

private:
    void incarcaListe();
    void verificaDatePrimarie();
    void setariPagina();

    std::unique_ptr<TiparireGrid> m_tiparire;
};

} // namespace kestrova
