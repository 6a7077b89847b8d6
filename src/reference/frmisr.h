#pragma once
// The ISR window: a new social reference indicator is stored together with
// the recalculation of every current amount, in one transaction.

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace kestrova {

class frmISR : public QDialog {
    Q_OBJECT
public:
    explicit frmISR(QWidget* parent = nullptr);

    QLabel* Label1;
    QLineEdit* txtValoare;
    QLabel* Label4;
    QLineEdit* txtZecimale;
    QPushButton* cmdOK;

    void Form_Load();
    void cmdOK_Click();
};

} // namespace kestrova
