#pragma once
#include <QMainWindow>

namespace kestrova {

// The main window: the hub from which every other window opens.
class frmMain : public QMainWindow {
    Q_OBJECT
public:
    explicit frmMain(QWidget* parent = nullptr);
};

} // namespace kestrova
