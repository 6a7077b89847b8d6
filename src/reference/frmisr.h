#pragma once
// The ISR window: a new social reference indicator is stored together with
// the recalculation of every current amount, in one transaction.

#include "reference/parametri.h"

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

private:
    // The ISR row as the window loaded it: a save over a row changed
    // meanwhile is refused.
    std::optional<ParametruCitit> m_incarcat;
};

} // namespace kestrova
