#pragma once
// The maintenance window: one-off bulk corrections of the database on the
// "Recalculari" panel (reference/mentenanta.h) and the heating-aid tools
// (reference/unelteincalzire.h), the decision numbering on the "Dispozitii"
// panel. Two tab buttons show one panel at a time; the heating-type label
// and list always sit on the panel shown.
//
// The window's first run of anything that writes the program's database
// copies the database beside it (Database::backup); without the copy
// nothing is changed and the clerk is told why. Later runs in the same
// window do not copy again. A copy made for a run that then changed nothing
// goes again (CopieOdata::Ruleaza).

#include "reference/mentenanta.h"

#include <QDialog>
#include <array>

class QCheckBox;
class QGridLayout;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace kestrova {

class DataOptionala;
class ListaCodata;

class frmMentenanta : public QDialog {
    Q_OBJECT
public:
    // With `uneltiAscunse` false the hidden tools (cmdImport, Command1,
    // cmdNrCerere) are shown.
    explicit frmMentenanta(QWidget* parent = nullptr, bool uneltiAscunse = true);

    QPushButton* cmdExit;
    std::array<QPushButton*, 2> opt{};  // the tabs "Recalculari", "Dispozitii"
    std::array<QWidget*, 2> pic{};      // their panels
    QLabel* lblTipIncalzire;
    ListaCodata* cboTipIncalzire;

    // "Recalculari"
    QPushButton* cmdCereri;
    QCheckBox* chkVeche;
    QPushButton* cmdRecalculare;
    QCheckBox* chkSuprascrieDataStare;
    QPushButton* cmdRecalculRudenie;
    QPushButton* cmdRecalculStare;
    QPushButton* reCalculActe;
    QPushButton* Command3;
    QPushButton* cmdImport;
    QPushButton* Command1;
    QPushButton* cmdNrCerere;
    QLabel* lblNrCerere;
    QPlainTextEdit* txtNrCerere;
    QLabel* Label2;

    // "Dispozitii"
    QLabel* Label6;
    QLineEdit* txtNrCerere1;
    QLabel* Label7;
    QLineEdit* txtNrCerere2;
    QGroupBox* Frame1;
    QLabel* Label3;
    std::array<QRadioButton*, 2> optDispozitie{};
    QLineEdit* txtNrDispozitie;
    QLineEdit* txtNrDispozitie1;
    std::array<QCheckBox*, 2> chk{};
    QLabel* Label1;
    DataOptionala* dtp;
    QLabel* lbl;
    ListaCodata* cboAn;
    QLabel* lblLuna;
    ListaCodata* cboLuna;
    QLabel* Label4;
    QPlainTextEdit* txtRaport;
    QPushButton* cmdExecuta;

    void Form_Load();
    void opt_Click(int index);
    void AscundePanouri();
    void optDispozitie_Click(int index);
    void DezactiveazaNrDispozitie();

    void cmdCereri_Click();
    void cmdRecalculare_Click();
    void cmdRecalculRudenie_Click();
    void cmdRecalculStare_Click();
    void reCalculActe_Click();
    void Command3_Click();
    void cmdImport_Click();
    void Command1_Click();
    void cmdNrCerere_Click();
    void cmdExecuta_Click();

    // The copy made by the window's first run; empty until then.
    QString CaleCopie() const { return m_copie.cale(); }

private:
    // Runs a change of the program's database behind the window's copy
    // (`fa` is true when it wrote), reporting a database error.
    void Ruleaza(const std::function<bool(const mentenanta::Copie&)>& fa);
    // Where the heating-type pair sits: its row on "Recalculari", its row of
    // the grid on "Dispozitii".
    QHBoxLayout* m_locTip = nullptr;
    QGridLayout* m_grilaDispozitii = nullptr;
    int m_randTip = 0;
    mentenanta::CopieOdata m_copie;
};

} // namespace kestrova
