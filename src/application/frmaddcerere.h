#pragma once
// The application editor: the window in which one application is created or
// changed, with its family's addresses, its type, payment, state and dates,
// the household members and the members who left. It works on the working
// set (SetLucru()); nothing reaches the database before the save. Only one
// editor is open at a time (Instanta()). The household dialogs never reach
// the editor: it opens them on the working set and reads back what they
// stored there.
//
// Opening: the opener makes the window with the mode (1 add, 2 edit) and, for
// an edit, the application's key, and shows it through ui().execDialog(). The
// result is QDialog::Accepted once the application was saved (CerereID() is
// then its key, the new one after an add), Rejected otherwise (Cancel,
// Escape, the title-bar box, an application deleted meanwhile). Closing the
// window, however it closes, empties the working set.

#include "application/campuricerere.h"
#include "application/incarcarecerere.h"
#include "application/salvarecerere.h"
#include "household/workingset.h"
#include "platform/currency/currency.h"
#include "platform/db/database.h"
#include "platform/ui/dataoptionala.h"
#include "platform/ui/listacodata.h"
#include "platform/ui/modeditare.h"

#include <QDate>
#include <QDialog>
#include <array>
#include <cstdint>
#include <optional>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

namespace kestrova {

class PartiDerulante;

class frmAddCerere : public QDialog {
    Q_OBJECT
public:
    // The household dialogs the editor opens.
    enum class DialogGospodarie { Membru, Motiv, Venituri, Bife, Locuinta, Acte };

    frmAddCerere(ModEditare modCerere, qint64 cerereId = 0, QWidget* parent = nullptr);
    ~frmAddCerere() override;

    // The open editor, or null. Only one is open at a time: a second one
    // replaces the first here, and the one that closes last leaves null.
    static frmAddCerere* Instanta();

    // Opened from the list of expiring certificates: the member whose key
    // (as text) is targetId is opened a quarter of a second after the window shows.
    void DeschideMembruAutomat(const QString& targetId);

    // Opens the stored application cerereId over parent for editing, at the
    // member whose key (as text) is targetId; true when the clerk saved it.
    static bool EditeazaLaMembru(QWidget* parent, qint64 cerereId, const QString& targetId);

    // The opening sequence: lists, then the defaults of a new application or
    // the stored application with its members and the members who left. Runs
    // once, at the first show when nobody called it before.
    void Form_Load();

    // ---- public members read and written by the household dialogs ----
    // Position in MembriCerere of the member being edited, and after the
    // member dialog's OK, of the member it stored.
    int ElemMat = 0;
    // The mode handed to a household dialog.
    ModEditare Adaug = ModEditare::Adaugare;
    // The outcome of the member dialog's last showing: true saved.
    bool ESTE_OK = false;

    // ---- state of the window ----
    ModEditare ModCerere() const { return m_modCerere; }
    // The application's key: edit mode, or after a save; 0 before an add is saved.
    qint64 CerereID() const { return m_cerereId; }
    // The stored rows the editor opened (edit mode): the save rewrites them.
    const std::optional<Row>& RecCerere() const { return m_recCerere; }
    const std::optional<Row>& RecFamilie() const { return m_recFamilie; }
    // False after a load that failed part-way: the window does not hold the
    // whole stored application, and saving it would overwrite what it missed.
    bool IncarcareCompleta() const { return m_incarcareCompleta; }

    // ---- controls ----
    // txtCerere(0..30); 25 to 28 do not exist (null). By name: txt(Camp::...).
    // The residence address (Picture3, its street list and six fields) is made
    // when it is first shown or asked for by txt(), cbo() or a save that
    // points at it; until then its entries here are null and the editor keeps
    // their texts, which it loads, checks and saves as any other field's.
    std::array<QLineEdit*, 31> txtCerere{};
    // By name: cbo(Lista::...).
    std::array<ListaCodata*, 7> cboCerere{};
    QLineEdit* txt(Camp camp);
    ListaCodata* cbo(Lista lista);
    std::array<DataOptionala*, 2> dtpData{};
    QCheckBox* chkVmg;
    QCheckBox* chkIncalzire;
    QCheckBox* chkSupl;
    QCheckBox* chkVmg_s;
    QCheckBox* chkIncalzire_s;
    QCheckBox* chkSupl_s;
    std::array<QRadioButton*, 2> opt{};
    QStackedWidget* picAdresa;
    QWidget* Picture1;   // domicile
    QWidget* Picture3 = nullptr; // residence; null until it is made
    QWidget* picPlata;   // bank account
    QWidget* Picture2;   // incomes and amount
    QTreeWidget* lvw;
    // Under the members list: the children the amount leaves out for want of
    // a school situation; hidden while there are none.
    QLabel* lblCopiiNenumarati;
    QTreeWidget* lvwIesiti;
    QPushButton* cmdAdd;
    QPushButton* cmdEdit;
    QPushButton* cmdDelete;
    QPushButton* cmdVenit;
    QPushButton* cmdBife;
    QPushButton* cmdLocuinta;
    QPushButton* cmdActe;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;
    // Everything above the OK row; it scrolls on a screen too short for it.
    PartiDerulante* scrParti = nullptr;
    QTimer* Timer1;

    // ---- the editor's procedures ----
    // The first day of the month after the date.
    static QDate PrimaZiLunaUrmatoare(const QDate& data);
    // The numbers the fields hold: "." and "," are both decimal separators.
    static Currency ValoareCamp(const QLineEdit* camp);
    // An amount as the fields show it ("." separator, no trailing zeros).
    static QString TextSuma(Currency suma);
    // The income per member as txtCerere(13) shows it: at most two decimals.
    static QString TextVenitPeMembru(Currency venit);
    // The income per member whole, as the amount and the save use it.
    QString VenitPeMembru() const;

    // The code of the chosen entry of a coded combo, 0 when none is chosen.
    int Cod(int indexCombo) const;
    // The application date and the state date; no date when empty.
    QDate DataCerere() const;
    QDate DataStare() const;

    void InitControale();
    void IncarcaStraziMotive();
    void IncarcaListe();
    void IncarcaTipCerere();
    void InitListe();
    void InitCerereNoua();
    // The stored application into the window and the working set.
    void AfisDate(const Row& cerere, const std::optional<Row>& familie);
    // The fields of a stored application into the window.
    void AfisCampuri(const CampuriCerere& c);
    void AfisMembrii();
    void AfisIesiti();
    // Recount of the children after the members load, by the calculation's
    // own rule; a count that differs from the stored one is announced.
    void VerificaNrCopii(const Row& cerere);

    // Draws the row of member ElemMat: a new last row (mod 1) or row ElemMat rewritten.
    void AfisRandMembru(int mod);
    void ActualizeazaNrMembri();
    void ActualizeazaCuantum();

    // ---- handlers ----
    void txtCerere_Change(int index);
    void txtVenitTotal_LostFocus();
    void cboCerere_Click(int index);
    void cboCerere_LostFocus(int index);
    void dtpData_Change(int index);
    void opt_Click(int index);
    void cmdAdd_Click();
    void cmdEdit_Click();
    void cmdDelete_Click();
    void MutaInIesiti();
    void lvwIesiti_KeyDown(int key);
    void cmdVenit_Click();
    void cmdBife_Click();
    void cmdLocuinta_Click();
    void cmdActe_Click();
    void Timer1_Timer();
    // The save: the check, the network lock, the transaction; the window
    // closes once the application is written and stays open otherwise.
    void cmdOK_Click();
    // The number checks the editor also runs when the focus leaves the two
    // number fields; only the warning counts there.
    bool VerificaNrDosar();
    bool VerificaNrCerere();
    // What the fields hold, for the check and the save.
    CampuriCerere Campuri() const;
    // Empties the working set; runs whenever the window closes.
    void Form_Unload();

    // The selected row of lvw (current and selected), or -1.
    int RandSelectatMembri() const;

protected:
    // Shows the dialog modally; it edits the working set in place (the member
    // dialog also sets ElemMat and ESTE_OK).
    virtual void ArataDialog(DialogGospodarie dialog);
    // The part of the application the dialog shows was read: true; else
    // the clerk is told it cannot be read (MesajParteNecitita) and false.
    bool ParteCitita(DialogGospodarie dialog);

    void showEvent(QShowEvent* e) override;
    void setVisible(bool vizibil) override;
    void done(int r) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void construieste();
    QWidget* construiesteAntet();
    QWidget* construiesteAdresa();
    QWidget* construiesteCerere();
    QWidget* construiesteMembri();
    // The residence address page, made once; its fields take the texts kept for them.
    void construiesteResedinta();
    // The field or list as made so far: null for the residence address before it is made.
    QLineEdit* campFacut(Camp camp) const { return txtCerere[Index(camp)]; }
    ListaCodata* listaFacuta(Lista lista) const { return cboCerere[Index(lista)]; }
    // The field's input limit (InitControale).
    void limiteaza(Camp camp);
    void limiteaza(Lista lista);
    // The text of a field or list, also of one not made yet.
    QString textCamp(Camp camp) const;
    QString textLista(Lista lista) const;
    void scrieTextLista(Lista lista, const QString& text);
    void conecteaza();
    void scrieText(Camp camp, const QString& text);
    // Keeps the income per member whole and shows it rounded.
    void scrieVenitPeMembru(const QString& exact);
    bool verificaTip();
    // Chooses the usual row of the representative and payment lists (others: none).
    void alegeImplicit(Lista lista);
    void arataIesit(const MembruIesit& m);
    void activeazaButoaneMembri();
    void mutaFocus(const Tinta& tinta);

    ModEditare m_modCerere;
    qint64 m_cerereId;
    std::optional<Row> m_recCerere;
    std::optional<Row> m_recFamilie;
    bool m_incarcat = false;
    bool m_incarcare = false;          // the load is writing the fields
    bool m_venitTastat = false;        // "Total venituri" typed since its amount was calculated
    bool m_incarcareCompleta = true;
    bool m_listeAlese = false;         // the stored codes are chosen in their lists
    QString m_targetId;
    std::optional<ListeMembri> m_liste;
    SetLucruCerere m_setIncarcat;      // the working set as the load left it
    QString m_venitPeMembru;           // txtCerere(13) unrounded
    // The texts of the residence address while it is not made (by txtCerere
    // index; the street list's in m_stradaR).
    std::array<QString, 31> m_texteResedinta{};
    QString m_stradaR;
};

} // namespace kestrova
