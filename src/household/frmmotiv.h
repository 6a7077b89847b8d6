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

class ListaCodata;

// Why a member leaves the family, and the member's income from work with its
// currency: asked when the editor removes the member at position `elem` of
// MembriCerere. OK writes the member's MotivID, suma and TipValuta and
// nothing else; the window has no Cancel button, and closing it in any
// other way changes nothing.
class frmMotiv : public QDialog {
    Q_OBJECT
public:
    frmMotiv(SetLucruCerere& set, int elem, QWidget* parent = nullptr);

    // 11 the reason (list 35), 15 the currency (list 34).
    ListaCodata* cboMembru11;
    ListaCodata* cboMembru15;
    QGroupBox* Frame1;
    // 0 "Nu", 1 "Da, in suma de".
    std::array<QCheckBox*, 2> chkVenit{};
    QLineEdit* txtMembru19;
    QPushButton* cmdOK;

    void cmdOK_Click();

private:
    void chkVenit_Click(int index, bool bifat);

    SetLucruCerere& m_set;
    int m_elem;
};

} // namespace kestrova
