#pragma once
#include "household/workingset.h"

#include <QDialog>
#include <optional>
#include <vector>

class QLineEdit;
class QListWidget;
class QPushButton;

namespace kestrova {

class ColoanaSume;
class Grid;

// The goods that bear on the right to the allowance: the exclusion items of
// ListaBife (NrBifa 1 to 10) ticked in a list, written to the working set's
// Bife, and the valued goods (NrBifa 11 to 85) with the quantities held,
// written to BifeValori (position NrBifa - 11), with their total value in EUR.
// The list can be previewed and printed on A4. OK stores; Cancel, or closing
// the window, changes nothing.
class frmBife : public QDialog {
    Q_OBJECT
public:
    explicit frmBife(SetLucruCerere& set, QWidget* parent = nullptr);

    QListWidget* lstBife;
    Grid* grid;
    QLineEdit* txtVenituri;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;
    QPushButton* cmdPreview;
    QPushButton* cmdPrint;

    // The goods item (NrBifa) on each grid row, from row 1.
    const std::vector<int>& NrBife() const { return m_nrBife; }
    // The total value in EUR of the quantities in the grid; nothing when it
    // does not fit (which counts as over every limit).
    std::optional<Currency> Total() const;

    void cmdOK_Click();
    void cmdPreview_Click();
    void cmdPrint_Click();
    // The print layout and back.
    void FormatTiparire();
    void FormatEcran();

private:
    void IncarcaLista();
    void IncarcaGrid();
    void AfisTotal();
    int randTotal() const;
    void liniiTiparire(bool tiparire);
    bool coloaneSiRanduri(bool tiparire);

    SetLucruCerere& m_set;
    ColoanaSume* m_sume = nullptr;
    std::vector<int> m_nrBife;
    std::vector<Currency> m_valori;
    // The goods could not be read: no total is shown, OK writes nothing.
    bool m_necitit = false;
};

} // namespace kestrova
