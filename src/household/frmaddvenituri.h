#pragma once
#include "household/workingset.h"

#include <QDialog>
#include <optional>
#include <vector>

class QLabel;
class QPushButton;

namespace kestrova {

class ColoanaSume;
class Grid;

// The household's monthly incomes, one amount per income kind of
// ListaVenituri, edited in the working set's VenituriCerere (position
// CodVenit - 1, kinds 1 to 78). OK stores the amounts of the kinds shown;
// Cancel, or closing the window, changes nothing.
class frmAddVenituri : public QDialog {
    Q_OBJECT
public:
    explicit frmAddVenituri(SetLucruCerere& set, QWidget* parent = nullptr);

    Grid* grid;
    QLabel* lblTotalVenituri;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;

    // The income kind (CodVenit) on each grid row; row r is element r - 1.
    const std::vector<int>& Coduri() const { return m_coduri; }
    // The total of the amounts in the grid; nothing when it does not fit.
    std::optional<Currency> Total() const;

    void cmdOK_Click();

private:
    void IncarcaGrid();
    void AfisVenituri();
    void AfisTotal();

    SetLucruCerere& m_set;
    ColoanaSume* m_sume = nullptr;
    std::vector<int> m_coduri;
    // The kinds of income could not be read: no total is shown, OK writes nothing.
    bool m_necitit = false;
};

} // namespace kestrova
