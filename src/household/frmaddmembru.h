#pragma once
// The member editor: one member of the application held by the application
// editor's working set, with the member's certificates. It writes nothing to
// the database: OK validates and stores the member into the working set,
// Cancel (or the window's close box) leaves the working set as it was.
//
//   frmAddMembru w(SetLucru(), 1, 0);        // 1 add, 2 change the member at position ElemMat
//   if (ui().execDialog(w) == QDialog::Accepted) ... w.ElemMat() is the position written
//
// The certificate dialog (frmAddAct) works on this window's grid and its
// public Adaug, TextRand and RowSelectat. The rules without the window (the
// checks, the copy between a member and the fields, the CNP lookups) are in
// membru.h.

#include "household/listemembri.h"
#include "household/membru.h"
#include "household/workingset.h"
#include "platform/ui/modeditare.h"

#include <QDate>
#include <QDialog>
#include <QString>
#include <array>
#include <cstdint>
#include <optional>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kestrova {

class DataOptionala;
class Grid;
class ListaCodata;
class PartiDerulante;

class frmAddMembru : public QDialog {
    Q_OBJECT
public:
    // Adds a member (written after the last one), or changes the member at
    // position elemMat of the working set.
    frmAddMembru(SetLucruCerere& set, ModEditare mod, int elemMat, QWidget* parent = nullptr);
    ~frmAddMembru() override;

    // Opens the window modally; the position written, or nothing when cancelled.
    static std::optional<int> Deschide(SetLucruCerere& set, ModEditare mod, int elemMat, QWidget* parent = nullptr);

    // What the application editor reads after the window closed.
    bool ESTE_OK_Cerere() const { return m_esteOkCerere; }
    int ElemMat() const { return m_elemMat; }

    // Handed to the certificate dialog.
    QString TextRand;
    int RowSelectat = 0;
    ModEditare Adaug = ModEditare::Adaugare;  // add a certificate, or change one
    bool ESTE_OK = false;    // set false when the certificate dialog closes without storing

    ModEditare ModMembru() const { return m_modMembru; }
    int PozMembru() const { return m_pozMembru; }
    QDate DataNastCNP;

    // The certificates of the kind: the current flag marked again.
    void AdeverintaCurenta(const QString& tip);
    // The validation of OK; false after a message, with the focus on the field.
    bool VerificaControale();
    // Copies the controls into the member at the position.
    void SalveazaMembru(int index);
    // Shows the member at PozMembru.
    void AfisMembru();
    // What leaving the CNP field does (age, duplicates, person lookup), when
    // the code was changed since it was last judged; nothing for an empty one.
    void cboCNP_LostFocus();
    // The validity and other-application check of the CNP; false after a message.
    bool VerificaCNPAltaCerere();

    // Controls, named as the window's controls.
    ListaCodata* cboCNP;
    QLabel* lblDataNast;
    QLabel* lblVarsta;
    QLabel* lblInfo;
    std::array<QLineEdit*, 20> txtMembru{};   // 4 and 8 unused
    std::array<ListaCodata*, 17> cboMembru{};
    std::array<QCheckBox*, 14> chkMembru{};
    std::array<QCheckBox*, 2> chkVenit{};
    std::array<DataOptionala*, 3> dtpData{};
    QWidget* picTitular;
    QWidget* picElev;
    QWidget* picCetatenie;
    QWidget* picResedinta;
    QWidget* picDrepturi;
    QWidget* picLocuieste;
    QWidget* picLucreaza;
    QGroupBox* Frame1;
    QGroupBox* Frame2;
    kestrova::Grid* Grid;
    // The member's data and certificates; they scroll on a screen too short for them.
    PartiDerulante* scrParti;
    QPushButton* cmdAddRand;
    QPushButton* cmdModAct;
    QPushButton* cmdDelRand;
    QPushButton* cmdIstoricAdv;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;

    void cmdOK_Click();
    void cmdCancel_Click();
    void cmdAddRand_Click();
    void cmdModAct_Click();
    void cmdDelRand_Click();
    void cmdIstoricAdv_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void construiesteFereastra();
    void InitGrid();
    void InitControale();
    void IncarcaCNP();
    void IncarcaListe();
    void conecteaza();
    // What the controls hold, and writing it back (each change raising the
    // window's own reactions).
    CampuriMembru citesteCampuri() const;
    void scrieCampuri(const CampuriMembru& c);
    // The member's own position in the working set; -1 when adding.
    int pozitiaProprie() const;
    void aplicaRudenie();
    void regulaScolara();
    void chkVenit_Click(int index);

    SetLucruCerere& m_set;
    ListeMembri m_liste;     // the kinship texts as stored
    ModEditare m_modMembru;
    int m_pozMembru;
    bool m_esteOkCerere = false;
    int m_elemMat = 0;
    bool m_plecareCnp = false;
    // The code as last judged on leaving the field (as shown at opening before).
    QString m_cnpJudecat;
    // The CNP (trimmed) that the check on leaving the field found as a member
    // of an application (what its notice tells of); empty when none.
    QString m_cnpInAltaCerere;
    // The person's identity as taken over from the register (the member's
    // own, or the one her typed CNP found).
    std::optional<IdentitatePersoana> m_identitate;
    // The stored school situation the list does not hold, kept as shown; 0 none.
    qint64 m_situatiePastrata = 0;
};

} // namespace kestrova
