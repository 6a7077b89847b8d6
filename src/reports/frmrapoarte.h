#pragma once
// The reports window: the clerk chooses a report type and its options, OK
// builds the report in the window's grid (previewed and printed from there),
// Export writes it to a workbook of the office program of the settings. A
// report type without a builder yet is shown disabled in the list.

#include "reports/fereastrarapoarte.h"
#include "reports/raport.h"

#include <functional>

class QGroupBox;
class QListWidget;
class QTimer;

namespace kestrova {

class DataOptionala;

class frmRapoarte : public BazaRapoarte {
    Q_OBJECT
public:
    // The builders of the report types (rapoarte::ConstructorPentru unless a
    // test gives its own).
    using Constructori = std::function<rapoarte::Constructor(int tip)>;

    // dupaRecalculareActe runs after the expiring-certificates report has
    // recomputed the current certificates (the main window's notice); may
    // be empty.
    explicit frmRapoarte(std::function<void()> dupaRecalculareActe = {}, QWidget* parent = nullptr,
                         Constructori constructori = {});
    ~frmRapoarte() override;

    QCheckBox* chkMembrii;
    QGroupBox* dataNrFrame;
    QLineEdit* txtNrBord;
    DataOptionala* dtpBorderou;
    QListWidget* lstStare;
    QPushButton* cmdBAS[2];
    QLabel* lblMesaj;
    QTimer* Timer1;

    // The options as the controls stand.
    rapoarte::OptiuniRaport Optiuni() const;

    // The window on the Annex 7 list alone (no type of the list reaches it):
    // the list is built in the grid at once, OK builds it again and Export
    // writes its workbook "ANEXA7".
    void ArataAnexa7();

    void cboTipRaport_Click();
    void cmdOK_Click();
    void cmdExport_Click();
    // The statement buttons: 0 "A23 BAS", 1 "A25 BAS".
    void cmdBAS_Click(int index);
    void Timer1_Timer();

private:
    void incarcaListe();
    // Builds the type in the grid; with `copiaza` the grid is then exported.
    void construiesteInGrila(int tip, bool copiaza);
    void ruleazaInGrila(int tip, bool copiaza);
    // The grid's sheet as a workbook of the office program, titled by the type.
    void exportaGrila(int tip, const rapoarte::OptiuniRaport& o);
    // Before a workbook read anew from the register while the grid shows
    // the same list: the question about what another PC changed since
    // (true when nothing did, the grid shows another list, or Yes).
    bool documentNouAcceptat();

    std::function<void()> m_dupaRecalculareActe;
    Constructori m_constructori;
    // What the timer builds: the type and whether its grid goes to Calc.
    int m_tipAmanat = -1;
    bool m_copiazaAmanat = false;
    bool m_anexa7 = false;
    // The type and the options of the list the grid shows (-1: none).
    int m_tipAfisat = -1;
    rapoarte::OptiuniRaport m_optiuniAfisate;
};

} // namespace kestrova
