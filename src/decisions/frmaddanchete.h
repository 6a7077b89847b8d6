#pragma once
// The social inquiry editor: one inquiry at the family's home, added to an
// application or changed. The opener gives the mode and the key (the
// application's CerereID to add, the inquiry's AnchetaID to change); the
// dialog is accepted when it saved its row, rejected otherwise.

#include "decisions/calculexpirare.h"

#include <QDialog>
#include <array>
#include <cstdint>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kestrova {

class frmAddAnchete : public QDialog {
    Q_OBJECT
public:
    frmAddAnchete(std::uint8_t adaug, qint64 cheie, QWidget* parent = nullptr);

    qint64 CerereID = 0;

    QLabel* lblInfo;
    std::array<QDateEdit*, 1> dtpData{};
    std::array<QLineEdit*, 12> txtCerere{};
    std::array<QComboBox*, 4> cboCerere{};
    QLabel* lblDataExp;
    QLabel* lblMotiv;
    QLabel* lblNrMembrii;
    QLabel* lblNrCopii;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;

    // Recomputes the validity from the inquiry date and fills the four labels.
    Expirare Recalculeaza();
    void cmdOK_Click();
    void cmdCancel_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void AfisAncheta();
    bool VerificaControale();
    void scrie();

    std::uint8_t Adaug;
    qint64 AnchetaID = 0;
};

} // namespace kestrova
