#pragma once
// The update history: the server's list of changes of this program, loaded
// afresh each time the window opens, shown as plain text.

#include "webform/updater.h"

#include <QDialog>

class QPlainTextEdit;

namespace kestrova {

class frmUpdateLog : public QDialog {
    Q_OBJECT
public:
    explicit frmUpdateLog(QWidget* parent = nullptr);
    explicit frmUpdateLog(const Updater::Mediu& mediu, QWidget* parent = nullptr);

    QPlainTextEdit* Txt;
};

} // namespace kestrova
