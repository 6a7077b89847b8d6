#pragma once
#include <QDialog>

class QLineEdit;
class QPushButton;

namespace kestrova {

// Asks for the program password at start-up. OK is true once the right
// password was given.
class frmLogin : public QDialog {
    Q_OBJECT
public:
    explicit frmLogin(QWidget* parent = nullptr);
    bool OK = false;

    QLineEdit* txtPassword;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;

    void cmdOK_Click();
    void cmdCancel_Click();
};

// Changing, setting or removing the program password.
class frmParola : public QDialog {
    Q_OBJECT
public:
    explicit frmParola(QWidget* parent = nullptr);

    QLineEdit* txtPassOld;
    QLineEdit* txtPassNew;
    QLineEdit* txtPassRenew;
    QPushButton* cmdOK;
    QPushButton* cmdReset;
    QPushButton* cmdCancel;

    void cmdOK_Click();
    void cmdReset_Click();
};

} // namespace kestrova
