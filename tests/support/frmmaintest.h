/*
 * Wraps a main window in an object that holds references to the window's own members and forwards
 * calls to its methods, so a test works on the live window and not on a copy of its state. A test
 * gets the wrapper from interior(), reads or sets controls through the references, calls a step
 * directly and then looks at the outcome through the same references. The wrapper owns nothing, so
 * the window must outlive it.
 */
#pragma once
// The main window's inner parts as its tests and benchmarks reach them: its
// controls, and the steps they run without a click.

#include "mainwindow/frmmain.h"

namespace kestrova {

// The references are bound to the window's pointer members, not to the widgets, so a pointer the
// window assigns later is seen here too. A copy of the wrapper is a second view of the same
// window. A reference added here also needs its line in the constructor's list, since it cannot
// stay unbound.
struct frmMainTest {
    explicit frmMainTest(frmMain& fereastra)
        : f(fereastra),
          fraCaut(f.fraCaut),
          txtCauta(f.txtCauta),
          cboStrada(f.cboStrada),
          lstStare(f.lstStare),
          cmdCauta(f.cmdCauta),
          lblRezul(f.lblRezul),
          cmdAdd(f.cmdAdd),
          cmdEdit(f.cmdEdit),
          cmdDelete(f.cmdDelete),
          cmdCerere(f.cmdCerere),
          cmdSelect(f.cmdSelect),
          cmdPrintAncheta(f.cmdPrintAncheta),
          cmdFisaCalcul(f.cmdFisaCalcul),
          cmdDeclaratie(f.cmdDeclaratie),
          dtpDataFisa(f.dtpDataFisa),
          modelCereri(f.modelCereri),
          opt(f.opt),
          lblExplic(f.lblExplic),
          pagini(f.pagini),
          picMain(f.picMain),
          lvwAnchete(f.lvwAnchete),
          cmdAddAncheta(f.cmdAddAncheta),
          cmdEditAncheta(f.cmdEditAncheta),
          cmdDelAncheta(f.cmdDelAncheta),
          lvwDispozitii(f.lvwDispozitii),
          cmdAddDisp(f.cmdAddDisp),
          cmdEditDisp(f.cmdEditDisp),
          cmdDelDisp(f.cmdDelDisp),
          cmdPrintDisp(f.cmdPrintDisp),
          sbrPanel(f.sbrPanel),
          TimerMSG_UPD(f.TimerMSG_UPD),
          mnuSetLunaCurenta(f.mnuSetLunaCurenta),
          mnuExit(f.mnuExit),
          mnuCerereGoala(f.mnuCerereGoala),
          mnucerereMod(f.mnucerereMod),
          mnuAnchetaGoala(f.mnuAnchetaGoala),
          mnuAdev(f.mnuAdev),
          mnuToateDisp(f.mnuToateDisp),
          mnuAnexa2(f.mnuAnexa2),
          mnuFisa(f.mnuFisa),
          mnuPassword(f.mnuPassword),
          mnuOptiuni(f.mnuOptiuni),
          mnuAbout(f.mnuAbout),
          mnuExit2(f.mnuExit2),
          mnuCerere(f.mnuCerere),
          mnuAnexa1(f.mnuAnexa1),
          mnuAnexa1a(f.mnuAnexa1a),
          OptiuneAnexa2(f.OptiuneAnexa2)
    {
    }

    // Must stay the first member: members are initialised in the order of their declaration, and
    // the references below are bound through f.
    frmMain& f;
    QGroupBox*& fraCaut;
    // The array's size is part of its type, so changing the number of fields in frmMain stops this
    // from compiling until it is changed here too.
    std::array<QLineEdit*, 6>& txtCauta;
    QComboBox*& cboStrada;
    QListWidget*& lstStare;
    QPushButton*& cmdCauta;
    QLabel*& lblRezul;
    QPushButton*& cmdAdd;
    QPushButton*& cmdEdit;
    QPushButton*& cmdDelete;
    QPushButton*& cmdCerere;
    QPushButton*& cmdSelect;
    QPushButton*& cmdPrintAncheta;
    QPushButton*& cmdFisaCalcul;
    QPushButton*& cmdDeclaratie;
    DataOptionala*& dtpDataFisa;
    ModelCereri*& modelCereri;
    std::array<QPushButton*, 4>& opt;
    QLabel*& lblExplic;
    QStackedWidget*& pagini;
    std::array<QWidget*, 4>& picMain;
    QTreeWidget*& lvwAnchete;
    QPushButton*& cmdAddAncheta;
    QPushButton*& cmdEditAncheta;
    QPushButton*& cmdDelAncheta;
    QTreeWidget*& lvwDispozitii;
    QPushButton*& cmdAddDisp;
    QPushButton*& cmdEditDisp;
    QPushButton*& cmdDelDisp;
    QPushButton*& cmdPrintDisp;
    std::array<QLabel*, 5>& sbrPanel;
    QTimer*& TimerMSG_UPD;
    QAction*& mnuSetLunaCurenta;
    QAction*& mnuExit;
    QAction*& mnuCerereGoala;
    QAction*& mnucerereMod;
    QAction*& mnuAnchetaGoala;
    QAction*& mnuAdev;
    QAction*& mnuToateDisp;
    QAction*& mnuAnexa2;
    QAction*& mnuFisa;
    QAction*& mnuPassword;
    QAction*& mnuOptiuni;
    QAction*& mnuAbout;
    QMenu*& mnuExit2;
    QMenu*& mnuCerere;
    QAction*& mnuAnexa1;
    QAction*& mnuAnexa1a;
    // A plain int and not a pointer: a value written here lands in the window's own member at
    // once.
    int& OptiuneAnexa2;

    // The calls go straight to the window's methods, without the button's signal, so they run even
    // while the button is disabled or hidden.
    void cmdCauta_Click() { f.cmdCauta_Click(); }
    void lvwCereri_ColumnClick(int pozitie) { f.lvwCereri_ColumnClick(pozitie); }
    void AdaugaRandCerere(qint64 cerereId) { f.AdaugaRandCerere(cerereId); }
    void IncarcaCereri() { f.IncarcaCereri(); }
    bool CompleteazaLista() { return f.CompleteazaLista(); }
    // Const covers the wrapper alone: f is a reference, so the window behind it can still be
    // changed.
    int randSelectat() const { return f.randSelectat(); }
    void ActiveazaButoane(bool activ) { f.ActiveazaButoane(activ); }
    // The application whose inquiries and decisions the panes show, or 0.
    qint64 CerereAfisata() const { return f.m_cerereAfisata; }
    // What lblExplic says on the decisions page.
    QString ExplicDispozitii() const { return f.m_explicDispozitii; }
    // Runs the timer's step at once, without waiting for an interval; forwarding the call neither
    // starts nor stops a timer.
    void Timer1_Timer() { f.Timer1_Timer(); }
    void TimerMSG_UPD_Timer() { f.TimerMSG_UPD_Timer(); }
    // If a handler opens a dialog with its own loop, the call returns only after that dialog
    // closes, so a test has to arrange the answer beforehand.
    void cmdAdd_Click() { f.cmdAdd_Click(); }
    void cmdEdit_Click() { f.cmdEdit_Click(); }
    void cmdDelete_Click() { f.cmdDelete_Click(); }
    void cmdExit_Click() { f.cmdExit_Click(); }
    void cmdAddAncheta_Click() { f.cmdAddAncheta_Click(); }
    void cmdAddDisp_Click() { f.cmdAddDisp_Click(); }
    void cmdEditDisp_Click() { f.cmdEditDisp_Click(); }
    void cmdDelDisp_Click() { f.cmdDelDisp_Click(); }
    void cmdDelAncheta_Click() { f.cmdDelAncheta_Click(); }
    void cmdPrintDisp_Click() { f.cmdPrintDisp_Click(); }
};

// The inner parts of this window.
inline frmMainTest interior(frmMain& f) { return frmMainTest(f); }

} // namespace kestrova
