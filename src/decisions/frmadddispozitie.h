#pragma once
// The decision editor: one mayor's decision on one application, added to the
// application or changed. The opener gives the mode and the key (the
// application's CerereID to add, the decision's DispozitieID to change); the
// dialog is accepted when it saved its row, rejected otherwise.

#include <QDialog>
#include <array>
#include <cstdint>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace kestrova {

// Decision kinds (DateGen list 20, Dispozitii.Actiune).
enum ActiuneDispozitie : int {
    ActiuneAcordare = 1,
    ActiuneModificare = 2,
    ActiuneSuspendare = 3,
    ActiuneRespingere = 4,
    ActiuneIncetare = 5,
    ActiuneReluare = 6,
};

// The kind a new decision takes from the application's state; 0 for none.
int ActiuneDinStare(qint64 stare);

class frmAddDispozitie : public QDialog {
    Q_OBJECT
public:
    frmAddDispozitie(std::uint8_t adaug, qint64 cheie, QWidget* parent = nullptr);

    qint64 CerereID = 0;

    QLabel* lblInfo;
    std::array<QComboBox*, 2> cboDispoz{};
    std::array<QLineEdit*, 5> txtDispoz{};
    std::array<QDateEdit*, 1> dtpData{};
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
    void cmdCancel_Click();

private:
    void IncarcaListe();
    void AfisDateCerere();
    void AfisDispozitie();
    bool VerificaControale();
    void cboDispoz_Click();
    bool scrie();

    std::uint8_t Adaug;
    qint64 DispozitieID = 0;
};

} // namespace kestrova
