#pragma once
// The older window of the town hall's data: one entry field for every column
// of DatePrimarie, labelled with the column's name. No menu opens it; the
// program switch --dateprimarie does.

#include <QDialog>
#include <QList>
#include <QVariantList>
#include <optional>

class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kestrova {

class frmDatePrimarie : public QDialog {
    Q_OBJECT
public:
    explicit frmDatePrimarie(QWidget* parent = nullptr);

    QList<QLabel*> lbl;
    QList<QLineEdit*> txtText;  // one per column, in the table's column order
    QStringList Coloane;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;

    void IncarcaDate();
    bool VerificaControale();
    bool Salveaza();

private:
    QLineEdit* camp(const QString& coloana) const;
    QList<bool> m_numar;  // per field: a number column
    QDialogButtonBox* m_butoane;
    std::optional<QVariantList> m_incarcat;  // the town hall's row as it was loaded
};

} // namespace kestrova
