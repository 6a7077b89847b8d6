#pragma once
#include "platform/ui/listacodata.h"

#include <QDialog>
#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;

namespace kestrova {

// The options of this PC: every control edits one settings global; OK
// writes every key to the settings file.
class frmOptiuni : public QDialog {
    Q_OBJECT
public:
    explicit frmOptiuni(QWidget* parent = nullptr);

    std::array<QRadioButton*, 2> opt{};
    QStackedWidget* paginii;
    std::array<QWidget*, 2> pic{};
    // page 0
    QCheckBox* chk_update_off;
    QCheckBox* chkNotifActe;
    QCheckBox* chkMotiv;
    ListaCodata* cboAppWord;
    QLineEdit* txtHeightRowRaport;
    QLineEdit* txtHeightRowBorderou;
    QCheckBox* chkReteaSetat;
    QLabel* lblFundal;
    QPushButton* cmdCuloare;
    QPushButton* cmdDelColor;
    QCheckBox* chkNrCerere;
    QCheckBox* chkNrCerereInAncheta;
    QCheckBox* chkCertificare;
    QCheckBox* chkAngPlata;
    QCheckBox* chkAncheta14Pag;
    QCheckBox* chkCerere13Pag;
    ListaCodata* cboDataCerere;
    QLineEdit* txtStrSat;
    QComboBox* cboNrCerereAnexa3;
    std::array<QPushButton*, 1> cmdFont{};
    std::array<QLabel*, 1> lblFont{};
    std::array<QLabel*, 1> lblFont1{};
    // page 1
    QLineEdit* txtServerCerere;
    QCheckBox* chkAnexa2ExportWord;
    QCheckBox* chkSerieStatPlata;
    QLineEdit* txtAnexa3;
    QLineEdit* txtAnexa4;
    QLineEdit* txtStatPlata;
    QCheckBox* chkAfisCereri;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;

    void opt_Click(int index);
    void cmdCuloare_Click();
    void cmdDelColor_Click();
    void cmdFont_Click(int index);
    void cmdOK_Click();

private:
    void afiseazaFont();
    // The window's own copy of the grid font while it is open.
    std::array<QString, 1> m_fontName;
    std::array<int, 1> m_fontSize{};
    std::array<bool, 1> m_fontB{}, m_fontI{}, m_fontU{};
    // The colour of the income fields as chosen in the window ("" none).
    QString m_culoareVenit;
};

// A colour as the settings file stores it (red + green*256 + blue*65536) and back.
QString CuloareInText(const QColor& c);
QColor CuloareDinText(const QString& text);

} // namespace kestrova
