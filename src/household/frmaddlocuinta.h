#pragma once
#include "household/workingset.h"

#include <QDialog>
#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace kestrova {

class DataOptionala;
class ListaCodata;

// The dwelling of the application open in the editor: the kinds of dwelling
// (LocuinteCerere positions 0 to 6, codes 1 to 7; position 7 is kept as
// loaded), the number of rooms, five coded characteristics and the dwelling
// insurance policy (LocuintaCerere). OK stores without checks; Cancel, or
// closing the window, changes nothing.
class frmAddLocuinta : public QDialog {
    Q_OBJECT
public:
    explicit frmAddLocuinta(SetLucruCerere& set, QWidget* parent = nullptr);

    std::array<QCheckBox*, 7> chkLocuinta{};
    QLineEdit* txtNrCamere;
    // 0 Mod Dobandire (list 32), 1 Regim juridic (5), 2 Locuieste (26),
    // 3 Tip Locuinta (29), 4 Tip Incalzire (6).
    std::array<ListaCodata*, 5> cboLocuinta{};
    // 0 a policy exists, 1 it covers the compulsory risks.
    std::array<QCheckBox*, 2> chkPolita{};
    QGroupBox* fraPolita;
    // 0 insurer, 1 policy number.
    std::array<QLineEdit*, 2> txtLocuinta{};
    // 0 valid from, 1 valid until.
    std::array<DataOptionala*, 2> dtpData{};
    QPushButton* cmdOK;
    QPushButton* cmdCancel;

    void cmdOK_Click();

private:
    void IncarcaListe();
    void AfisLocuinta();

    SetLucruCerere& m_set;
};

} // namespace kestrova
