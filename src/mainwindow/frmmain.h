#pragma once
// The main window: the register of applications with its search, the
// inquiries and decisions of the selected application, the menus that open
// every other window, the status bar and the notice of certificates that
// expire this month. The only window that is not modal.

#include "mainwindow/listacereri.h"
#include "mainwindow/panounotificare.h"
#include "platform/db/database.h"
#include "platform/ui/masuri.h"
#include "platform/ui/modeditare.h"
#include "platform/ui/ui.h"

#include <QMainWindow>
#include <array>
#include <cstdint>
#include <optional>

class QAction;
class QButtonGroup;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
class QStackedWidget;
class QStatusBar;
class QTimer;
class QTreeView;
class QTreeWidget;

namespace kestrova {

class DataOptionala;
class ModelCereri;

class frmMain : public QMainWindow {
    Q_OBJECT
public:
    explicit frmMain(QWidget* parent = nullptr);
    ~frmMain() override;

    // The opening; runs once, at the first show when nobody called it
    // before. False after a failure was reported.
    bool Form_Load();

    // What the clerk reads when she touches a row whose application another
    // PC deleted: "Cererea nr. 12 a fost stearsa ..."; the row leaves the list.
    static QString MesajCerereDisparuta(const QString& nrCerere);
    // What the panes' label says when the selected application cannot be read.
    static QString TextPanouriNecitite();

    // ---- state of the window ----
    // The window's own commands keep here what they work on; the dialogs it
    // opens receive their mode and key from it and report saved or
    // cancelled, they read none of these.
    // The Cereri row of the selected or last shown application; nothing
    // when that application is no longer there.
    std::optional<Row> RecCereri;
    // The Familii row of that application; after a filling of the list, the
    // family of its last row.
    std::optional<Row> RecFam;
    // The inquiries and decisions of the application shown in the panes, newest first.
    Rows RecAnchete;
    Rows RecDispozitii;
    // Dialog mode: 1 add, 2 edit, 0 after an edit.
    std::optional<ModEditare> Adaug;  // while an editor opened from here is open
    // The last dialog's outcome: saved.
    bool ESTE_OK = false;
    // Never set by this window: false.
    bool AutoOpen = false;
    // The batch commands: the mode, and the decision-number range, kind,
    // state and month chosen in the decision selection dialog.
    qint32 ModTiparAnexa2 = 0;
    qint32 NrActMin = 0;
    qint32 NrActMax = 0;
    std::uint8_t TipDisp = 0;
    std::uint8_t StatutDisp = 0;
    std::uint8_t LunaDisp = 0;

    // A current certificate of an application with a current right expires this month.
    bool ActeCareExpira();

    // The controls other windows may reach: the application list, the
    // notice of expiring certificates and the timer of its slide.
    QTreeView* lvwCereri;
    PanouNotificare* picNotific;
    QTimer* Timer1;

protected:
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Tests reach the controls and run the steps through this.
    friend struct frmMainTest;

    // ---- controls ----
    // search frame
    QGroupBox* fraCaut;
    std::array<QLineEdit*, 6> txtCauta{};
    std::array<QLabel*, 6> lblCauta{};
    QComboBox* cboStrada;
    QLabel* lblStrada;
    QListWidget* lstStare;
    QPushButton* cmdCauta;
    QLabel* lblRezul;
    QPushButton* cmdExit;
    QPushButton* Command1;
    QGroupBox* fraTarvo;
    // button bar
    QWidget* picSus;
    QPushButton* cmdAdd;
    QPushButton* cmdEdit;
    QPushButton* cmdDelete;
    QPushButton* cmdCerere;
    QPushButton* cmdSelect;
    QPushButton* cmdPrintAncheta;
    QPushButton* cmdFisaCalcul;
    QPushButton* cmdDeclaratie;
    DataOptionala* dtpDataFisa;   // empty: the sheet carries the day it is made
    QLabel* lblDataFisa;
    // application list (lvwCereri above)
    ModelCereri* modelCereri;
    // page buttons and pages
    std::array<QPushButton*, 4> opt{};
    QButtonGroup* grupOpt;
    QLabel* lblExplic;
    QStackedWidget* pagini;
    std::array<QWidget*, 4> picMain{};
    QTreeWidget* lvwAnchete;
    QWidget* picJos;
    QPushButton* cmdAddAncheta;
    QPushButton* cmdEditAncheta;
    QPushButton* cmdDelAncheta;
    QTreeWidget* lvwDispozitii;
    QWidget* picJos2;
    QPushButton* cmdAddDisp;
    QPushButton* cmdEditDisp;
    QPushButton* cmdDelDisp;
    QPushButton* cmdPrintDisp;
    QTreeWidget* lvwPlati = nullptr;      // made when its page is first shown
    QTreeWidget* lvwAdeverinte = nullptr; // the same
    // status bar: panels 1 to 5 are sbrPanel[0] to sbrPanel[4]
    QStatusBar* sbrMain;
    std::array<QLabel*, 5> sbrPanel{};
    // start-up timer (the notice and its timer above)
    QTimer* TimerMSG_UPD;

    // ---- menus ----
    QMenu* mnuDataGen;
    QAction* mnuDatePrimarie;
    QAction* mnuBarem;
    QAction* mnuJudete;
    QAction* mnuSate;
    QAction* mnuMotive;
    QAction* mnuSetLunaCurenta;
    QAction* mnuISR;
    QAction* mnuGenAnNou;
    QAction* mnuMeniu2;
    QAction* mnuExit;
    QMenu* mnuActe;
    QAction* mnuCerereGoala;
    QAction* mnucerereMod;
    QAction* mnuAnchetaGoala;
    QAction* mnuCerereSelectata;
    // The printed forms: of the selected application, and blank.
    QAction* mnuFormularCerere;
    QAction* mnuFormularAncheta;
    QAction* mnuFormularModificari;
    QAction* mnuFormularCerereGol;
    QAction* mnuFormularAnchetaGol;
    QAction* mnuFormularModificariGol;
    // The application list's own menu: the printed forms of the selected application.
    QMenu* mnuListaCereri;
    QMenu* mnuBD;
    QAction* mnuAdev;
    QAction* mnuMembrii;
    QAction* mnuToateDisp;
    QAction* mnuAnexa2;
    QMenu* mnuRapoarte;
    QAction* mnuFisa;
    QAction* mnuBorderou;
    QAction* mnuRap;
    QAction* mnuRap2;
    QAction* mnuIncalzire;
    QMenu* mnuIntretinere;
    QAction* mnuPassword;
    QAction* mnuMentenanta;
    QAction* mnuImport;
    QAction* mnuM1;
    QAction* mnuOptiuni;
    QMenu* mnuAjutor;
    QAction* mnuContinut;
    QAction* mnuIndex;
    QAction* mnuAjutor1;
    QAction* mnuAbout;
    QMenu* mnuExit2;
    QMenu* mnuCerere;
    QAction* mnuAnexa1;
    QAction* mnuAnexa1a;

    // ---- building, opening and layout (frmmain.cpp) ----
    void construiesteCautarea();
    void construiesteBaraButoane();
    void construiestePagini();
    void construiestePaginaGoala(int index);
    void construiesteBaraStare();
    void AfisTitlu();
    void VerificaNrCereri(bool activ);
    void AfisVersiune();
    void opt_Click(int index);
    void ArataPagina(int index);
    // The place of the notice: its resting place, or the start of its
    // slide while the slide runs.
    void PozitioneazaNotificare();
    // The button states.
    void ActiveazaButoane(bool activ);
    void ActiveazaButoaneAnchete(bool activ);
    void ActiveazaButoaneDispozitii(bool activ);
    // Shows the notice, draws its two lines for this month and starts its slide.
    void ArataNotificare();
    void Timer1_Timer();
    // Opens the list of the certificates that expire this month.
    void picNotific_Click();

    // ---- application list and search (frmmainlista.cpp) ----
    // The columns' widths: the design widths scaled to the font in use, each
    // wide enough for its title and the longest usual value of its column;
    // the address takes what is left of the list's width.
    void InitColoaneCereri();
    // The address column gets the width the other columns leave.
    void LatimeAdresa();
    // Every application into the list. A long register shows its first
    // page and the count of all its applications at once; the other keys
    // follow once the list has first been painted (CompleteazaLista).
    void IncarcaCereri();
    // The whole register into the list as at the start, whatever AfisCereri
    // says: its first page at once, its count, the other keys left for
    // CompleteazaLista.
    void IncarcaToateCererile();
    // Appends the keys the start-up left for later, when some are left
    // (true then). Whatever changes, sorts or counts the whole list calls it first.
    bool CompleteazaLista();
    // After the list's first paint (or a minimised start): the window's icon
    // and the keys the start-up left for later.
    void DupaPrimulDesen();
    // Shows the applications of these keys, selects the first one and shows its application in
    // the panes (RecCereri follows it); no rows empty the panes.
    void AfisListaCereri(const QList<qint64>& randuri);
    // Reads the listed applications' rows again, in the order shown, the
    // selected row staying selected (amounts changed by a recalculation).
    void RecitesteRandurile();
    // lblRezul counts the rows of the list (" o cerere", "25 cereri").
    void AfisNrCereri();
    // Builds the application's row: a new last row, or the selected row
    // rewritten when Adaug is 2.
    void AdaugaRandCerere(qint64 cerereId);
    // A click on the title of a column (1 = "ID", 2 = "Nr cerere", ...).
    void lvwCereri_ColumnClick(int pozitie);
    // The row the list stands on (its current row), or -1.
    int randCurent() const;
    // The current row when it is also selected, or -1.
    int randSelectat() const;
    // The selected application's row, or -1: the list is empty, the
    // database is not reachable, or no row is selected (`faraSelectie`
    // shown then, when given).
    int randCerere(const QString& faraSelectie = {}, MsgIcon icon = MsgIcon::None);
    // Selects a row and brings it into view.
    void selecteazaRand(int r);
    // RecCereri := the application's row as stored now (nothing when gone).
    void CitesteCerere(qint64 id);
    // CitesteCerere; a row gone meanwhile (deleted on another PC) is told,
    // taken out of the list, and gives false.
    bool CitesteCerereGasita(qint64 id);
    // Takes the row at the position out of the list: the count, the
    // selection and the panes follow.
    void ScoateRandul(int r);
    // Once a window told that an application was deleted on another PC
    // (SpuneCerereStearsa): every row whose application is no longer in
    // the register leaves the list; the count, the selection (the row now
    // at the place of a selected row taken out), RecCereri and the panes of
    // an application taken out follow.
    void ScoateCererileSterse();
    void lvwCereri_ItemClick();
    void lvwCereri_DblClick();
    void lvwCereri_KeyDown(int key);
    void IncarcaStari();
    void IncarcaStrazi();
    void cmdCauta_Click();
    ListaCereri::Filtru ConstruiesteFiltru() const;
    void StergeFiltre();

    // ---- inquiry and decision panes (frmmainpanouri.cpp) ----
    void InitColoaneAnchete();
    void InitColoaneDispozitii();
    // The panes of the application; one that cannot be read leaves both
    // panes saying so (PanouriNecitite) and passes its DbError on.
    void AfisAnchete(qint64 cerereId);
    void AfisDispozitii(qint64 cerereId);
    void afisAnchete(qint64 cerereId);
    void afisDispozitii(qint64 cerereId);
    void lvwDispozitii_DblClick();
    QString numeSolicitant(qint64 cerereId) const;
    // Empties both panes (no application shown) and disables their buttons.
    void golestePanouri();
    // The selected application could not be read: both panes empty, their
    // label saying so (TextPanouriNecitite).
    void PanouriNecitite();
    // lblExplic names the owner of the page in front.
    void afiseazaExplicatia();
    void cmdAddAncheta_Click();
    void cmdEditAncheta_Click();
    void cmdDelAncheta_Click();
    void cmdAddDisp_Click();
    void cmdEditDisp_Click();
    void cmdDelDisp_Click();
    // The add, edit and delete commands of the inquiry and decision panes.
    enum class Panou { Anchete, Dispozitii };
    void adaugaInPanou(Panou panou);
    void modificaInPanou(Panou panou);
    void stergeDinPanou(Panou panou);
    // The pane filled again for the application; false after a failure told.
    bool reafiseazaPanou(Panou panou, qint64 cerereId);

    // ---- menus and commands (frmmaincomenzi.cpp) ----
    void construiesteMeniuri();
    void AfisLunaActiva();
    void mnuSetLunaCurenta_Click();
    void mnuDatePrimarie_Click();
    void mnuRap_Click();
    void mnuOptiuni_Click();
    void Command1_Click();
    void mnuISR_Click();
    // "Adeverinte scolarizare...": the pupils' school certificates.
    void mnuAdev_Click();
    void mnuExit_Click();
    void cmdExit_Click();
    void mnuExit2_Click();
    void cmdSelect_Click();
    // Panels are numbered from 1.
    void sbrMain_PanelDblClick(int panou);
    void TimerMSG_UPD_Timer();
    void cmdAdd_Click();
    void cmdEdit_Click();
    void cmdDelete_Click();
    // The checks before a web form or a document of the selected
    // application: the database, a row, its selection, the application
    // still there (RecCereri is re-read). Its key, or nothing after a
    // failed check.
    std::optional<qint64> CerereFormularWeb();
    void cmdCerere_Click();
    void cmdPrintAncheta_Click();
    // The web forms: of the selected application, and blank.
    void mnuAnexa1_Click();
    void mnuAnexa1a_Click();
    void mnuCerereGoala_Click();
    void mnucerereMod_Click();
    void mnuAnchetaGoala_Click();
    // The printed forms, page by page with print and PDF: kinds 1 and 2 (the
    // selected application's application form and inquiry) and 3 and 4
    // (blank); the modification form of the selected application, or blank.
    void DeschideFormular(int tip);
    void DeschideFormularModificari(bool completat);
    // The entries of the selected application's printed forms follow the selection.
    void ActiveazaFormulare();

    // ---- documents (frmmaindocumente.cpp) ----
    // The calculation sheet ("FisaCerere.rtf"; also "Fisa de calcul ...")
    // and the income declaration ("Declar.rtf") of the selected application.
    void cmdFisaCalcul_Click();
    void mnuFisa_Click() { cmdFisaCalcul_Click(); }
    void cmdDeclaratie_Click();
    void cmdPrintDisp_Click();
    // "Generare dispozitii ..." and "Tiparire toate dispozitiile ...": after
    // the decision selection dialog's OK, the chosen decisions in one
    // document "Disp.rtf". While a batch runs its entry reads "Opreste
    // tiparirea"; choosing it then stops the batch.
    void mnuToateDisp_Click();
    void mnuAnexa2_Click();
    // The decision selection dialog; true after its OK, with its choice in
    // the batch members.
    bool AlegeLotDispozitii();
    bool OprireTiparire = false;
    // The option and the application-number range chosen in the decision
    // selection dialog, for the batch printing.
    int OptiuneAnexa2 = 0;
    qint32 NrCerereMin = 0;
    qint32 NrCerereMax = 0;

    bool m_incarcat = false;
    // Laying out the address column (its own resize must not start it again).
    bool m_latimeAdresa = false;
    int m_adresaMinima = 0;
    // What lblExplic says on each page: whose inquiries and decisions they are.
    QString m_explicAnchete;
    QString m_explicDispozitii;
    bool m_umplere = false;
    // The list shows the first keys of the start-up only: the kind they are
    // of, the last key shown and how many applications there are in all.
    bool m_listaIncompleta = false;
    std::uint8_t m_tipLista = 0;
    qint64 m_ultimaCheie = 0;
    qint64 m_nrTotal = 0;
    QTimer* m_completare;
    // The list has been painted once.
    bool m_desenat = false;
    bool m_areIcoana = false;
    // The application whose inquiries and decisions the panes show, or 0.
    qint64 m_cerereAfisata = 0;
    // Rows taken out of the list so far (ScoateRandul), and their count when
    // the clerk last pressed a mouse button or a key on the list: a right
    // click whose own selection took its row out opens no menu.
    int m_randuriScoase = 0;
    // ScoateCererileSterse is at work (a row it selects runs the list's own checks).
    bool m_scoatere = false;
    int m_scoaseLaApasare = 0;
    // The selected application could not be read (0: it was, or none is).
    qint64 m_cerereNecitita = 0;
    QTimer* m_ceas;
};

} // namespace kestrova
