#pragma once
// The certificate dialog of the member editor: adds a certificate to the
// editor's grid, or changes the row the editor hands over, in memory. The
// member editor's Adaug says which; for a change its
// TextRand holds the row's texts and RowSelectat the row.

#include "platform/ui/modeditare.h"

#include <QDate>
#include <QDialog>
#include <array>
#include <cstdint>

class QDateEdit;
class QLineEdit;
class QPushButton;

namespace kestrova {

class DataOptionala;
class ListaCodata;
class frmAddMembru;

class frmAddAct : public QDialog {
    Q_OBJECT
public:
    explicit frmAddAct(frmAddMembru& membru, QWidget* parent = nullptr);

    // A row of the same kind with the same expiry date is in the grid (the
    // clerk is told). mod: "adaugare" or "modificare"; any other text: false.
    bool ExistaDubluri(const QString& mod);

    ListaCodata* cboTipAct;
    QLineEdit* txtNrAct;
    std::array<DataOptionala*, 2> dtpData{}; // certificate date, filing date
    QDateEdit* dtpExpirare;                  // expiry date, always a date
    QPushButton* cmdOK;
    QPushButton* cmdCancel;

    void cmdOK_Click();
    void cmdCancel_Click();

private:
    void scrieRand();

    frmAddMembru& m_membru;
    ModEditare m_mod;
    QDate m_expirareInitiala;
};

} // namespace kestrova
