#pragma once
// The decision editor: one mayor's decision on one application, added to the
// application or changed. The opener gives the mode and the key (the
// application's CerereID to add, the decision's DispozitieID to change); the
// dialog is accepted when it saved its row, rejected otherwise.

#include "decisions/dispozitiebd.h"
#include "decisions/fereastrapecerere.h"

#include <array>

class QLabel;
class QLineEdit;
class QWidget;

namespace kestrova {

class DataOptionala;
class ListaCodata;

class frmAddDispozitie : public FereastraPeCerere {
    Q_OBJECT
public:
    frmAddDispozitie(ModEditare mod, qint64 cheie, QWidget* parent = nullptr);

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

    void cmdOK_Click();

private:
    void IncarcaListe();
    void AfisDateCerere();
    void AfisDispozitie();
    void Afiseaza(const DateDispozitie& d);
    DateDispozitie DinCampuri() const;
    // The stored decision as the window loaded it: the save writes over it
    // only while the row is still as loaded.
    std::optional<DateDispozitie> m_incarcat;
    void cboDispoz_Click();
};

} // namespace kestrova
