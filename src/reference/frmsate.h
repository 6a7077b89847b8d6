#pragma once
// The streets and villages of the locality: the list frmSate and the dialog
// frmAdSate that adds or changes one street with its post office and code.

#include "reference/fereastralista.h"
#include "reference/listenume.h"

#include <QDialog>
#include <array>

class QLabel;
class QLineEdit;

namespace kestrova {

class frmSate : public FereastraLista {
    Q_OBJECT
public:
    explicit frmSate(QWidget* parent = nullptr);

    int Adaug = 0;         // the dialog's mode: 1 add, 2 change
    bool ESTE_OK = false;  // the last dialog saved

    void cmdAdd_Click() override;
    void cmdEdit_Click() override;
    void cmdDelete_Click() override;

protected:
    RanduriLista CitesteRanduri() override;
};

class frmAdSate : public QDialog {
    Q_OBJECT
public:
    // Mode 1 adds a street, mode 2 changes the street with that key.
    frmAdSate(int adaug, qint64 cheie, QWidget* parent = nullptr);

    // 0 the name, 1 the post office, 2 the postal code.
    std::array<QLabel*, 3> lblLabel{};
    std::array<QLineEdit*, 3> txtText{};
    QPushButton* cmdOK;
    QPushButton* cmdCancel;

    void cmdOK_Click();
    qint64 CheieSalvata() const { return m_cheie; }

private:
    int m_adaug;
    qint64 m_cheie;
    std::optional<listenume::Strada> m_incarcat;  // the street as it was loaded for a change
};

} // namespace kestrova
