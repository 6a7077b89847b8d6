#pragma once
// "Selectati modul de tiparire a dispozitiilor": which decisions the main
// window prints (left half), and the bulk generation of grant decisions for
// one application type (right half). Accepted on OK with the choice in the
// public members; the generation can run any number of times before.

#include <QDialog>
#include <array>
#include <cstdint>

class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace kestrova {

class DataOptionala;
class ListaCodata;

class frmAnexa2 : public QDialog {
    Q_OBJECT
public:
    explicit frmAnexa2(QWidget* parent = nullptr);

    // The choice handed back on OK.
    std::uint8_t StatutDisp = 0;
    std::uint8_t TipDisp = 0;
    std::uint8_t LunaDisp = 0;
    qint32 NrActMin = 0;
    qint32 NrActMax = 0;
    int Optiune = 0;         // the option button chosen, 0 to 3
    qint32 NrCerereMin = 0;
    qint32 NrCerereMax = 0;

    // print selection
    std::array<ListaCodata*, 1> cboCerere{};
    ListaCodata* cboTipDisp;
    std::array<QRadioButton*, 4> opt{};
    ListaCodata* cboLuna;
    QLineEdit* txtCerereMin;
    QLineEdit* txtCerereMax;
    QLineEdit* txtDispozitieMin;
    QLineEdit* txtDispozitieMax;
    QComboBox* cboOrder;
    // generation
    ListaCodata* cboTipCerere;
    std::array<DataOptionala*, 1> dtpData{};
    std::array<ListaCodata*, 2> cboDispoz{};   // only index 1 is used
    std::array<QLineEdit*, 2> txtDispoz{};
    QPushButton* cmdGenerate;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;

    void cmdGenerate_Click();
    void cmdOK_Click();
};

} // namespace kestrova
