#pragma once
// The decision editor: one mayor's decision on one application, added to the
// application or changed. The opener gives the mode and the key (the
// application's CerereID to add, the decision's DispozitieID to change); the
// dialog is accepted when it saved its row, rejected otherwise.

#include "decisions/dispozitiebd.h"

#include <QDialog>
#include <array>
#include <cstdint>

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace kestrova {

class DataOptionala;
class ListaCodata;

class frmAddDispozitie : public QDialog {
    Q_OBJECT
public:
    frmAddDispozitie(std::uint8_t adaug, qint64 cheie, QWidget* parent = nullptr);

    qint64 CerereID = 0;

    QLabel* lblInfo;
    std::array<ListaCodata*, 2> cboDispoz{};
    std::array<QLineEdit*, 5> txtDispoz{};
    std::array<DataOptionala*, 1> dtpData{};
    QLabel* lblNrCerere;
    QLabel* lblDataCerere;
    QWidget* picMiddle;
    QLabel* lblModificarea;
    QLabel* lblLei;
    QLabel* lblInSuma;
    QLabel* lblInSumaLei;
    QLabel* lblMotiv;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;

    void cmdOK_Click();

private:
    void IncarcaListe();
    void AfisDateCerere();
    void AfisDispozitie();
    void Afiseaza(const DateDispozitie& d);
    DateDispozitie DinCampuri() const;
    void cboDispoz_Click();

    std::uint8_t Adaug;
    qint64 DispozitieID = 0;
};

} // namespace kestrova
