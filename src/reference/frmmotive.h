#pragma once
// The reasons of an application's state: the list frmMotive and the dialog
// frmAdMotive that adds or changes one reason.

#include "reference/fereastralista.h"
#include "reference/listenume.h"

#include <QDialog>
#include <array>

class QLabel;
class QLineEdit;

namespace kestrova {

class frmMotive : public FereastraLista {
    Q_OBJECT
public:
    explicit frmMotive(QWidget* parent = nullptr);

    int Adaug = 0;         // the dialog's mode: 1 add, 2 change
    bool ESTE_OK = false;  // the last dialog saved

    void cmdAdd_Click() override;
    void cmdEdit_Click() override;
    void cmdDelete_Click() override;

protected:
    RanduriLista CitesteRanduri() override;
};

class frmAdMotive : public QDialog {
    Q_OBJECT
public:
    // Mode 1 adds a reason, mode 2 changes the reason with that key.
    frmAdMotive(int adaug, qint64 cheie, QWidget* parent = nullptr);

    std::array<QLabel*, 1> lblLabel{};
    std::array<QLineEdit*, 1> txtText{};
    QPushButton* cmdOK;
    QPushButton* cmdCancel;

    void cmdOK_Click();
    qint64 CheieSalvata() const { return m_cheie; }

private:
    int m_adaug;
    qint64 m_cheie;
    std::optional<listenume::Motiv> m_incarcat;  // the reason as it was loaded for a change
};

} // namespace kestrova
