#pragma once
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace kestrova {

// The folder picker: the chosen folder, or the empty text when cancelled.
QString BrowseForFolder(QWidget* owner, const QString& title, const QString& startFolder = {});

// Choosing the folder of the database. Saving stores [Generale] CaleBD and
// tells the clerk that the program closes; the opener then ends the program.
class frmGeneral : public QDialog {
    Q_OBJECT
public:
    explicit frmGeneral(QWidget* parent = nullptr);
    // 2: the database folder (the only mode in use).
    quint8 Tip = 2;

    QLabel* lbl;
    QLineEdit* Txt;
    QPushButton* cmdBrowse;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;

    void cmdBrowse_Click();
    void cmdOK_Click();

protected:
    void showEvent(QShowEvent* e) override;
};

} // namespace kestrova
