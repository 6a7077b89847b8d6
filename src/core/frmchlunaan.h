#pragma once
#include <QDialog>

class QLineEdit;
class QPushButton;

namespace kestrova {

// Changing the active month and year: only a month that has a payment
// month in the database can become active.
class frmChLunaAn : public QDialog {
    Q_OBJECT
public:
    explicit frmChLunaAn(QWidget* parent = nullptr);

    QLineEdit* txtLuna;
    QLineEdit* txtAn;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;

    void cmdOK_Click();
};

} // namespace kestrova
