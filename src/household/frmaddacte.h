#pragma once
#include "household/workingset.h"

#include <QDialog>

class QListWidget;
class QPushButton;

namespace kestrova {

// The documents of ListaActe handed in with the application: one tick per
// document, kept in the working set's ActeBife ("1" handed in, "0" not, one
// character per document in NrAct order). OK rewrites ActeBife with exactly
// one character per document; Cancel, or closing the window, changes nothing.
class frmAddActe : public QDialog {
    Q_OBJECT
public:
    explicit frmAddActe(SetLucruCerere& set, QWidget* parent = nullptr);

    QListWidget* lstBife;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;

    void cmdOK_Click();

private:
    void IncarcaActe();

    SetLucruCerere& m_set;
};

} // namespace kestrova
