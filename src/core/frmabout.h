#pragma once
#include <QDialog>
#include <QStringList>

class QLabel;
class QPushButton;

namespace kestrova {

// Programs that show information about the computer, tried in order.
extern QStringList ProgrameInfoSistem;

class frmAbout : public QDialog {
    Q_OBJECT
public:
    explicit frmAbout(QWidget* parent = nullptr);

    QLabel* picIcon;
    QLabel* lblTitle;
    QLabel* lblVersion;
    QLabel* lblInfoFirma;
    QLabel* lblDisclaimer;
    QPushButton* cmdSysInfo;
    QPushButton* cmdOK;

    // Starts the system-information program, or says it is missing.
    void StartSysInfo();
};

} // namespace kestrova
