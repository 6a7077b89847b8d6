#pragma once
// The dossiers: the list frmDosare, its editor frmAddDosare (the dossier
// number and the address), and the window frmDispozitii, which has its
// layout and no behaviour.

#include "reference/dosare.h"
#include "reference/fereastralista.h"

#include <QDialog>
#include <array>

class QGroupBox;
class QLineEdit;
class QTreeWidget;

namespace kestrova {

class frmDosare : public FereastraLista {
    Q_OBJECT
public:
    explicit frmDosare(QWidget* parent = nullptr);

    void cmdAdd_Click() override;
    void cmdEdit_Click() override;
    void cmdDelete_Click() override;

protected:
    RanduriLista CitesteRanduri() override;

private:
    // The selected dossier's key, after checking it is still stored (a
    // dossier deleted meanwhile: the message, then the list read again).
    std::optional<qint64> dosarSelectat(const QString& faraSelectie);
};

class frmAddDosare : public QDialog {
    Q_OBJECT
public:
    // Adds a dossier, or changes the one with that key.
    frmAddDosare(ModEditare mod, qint64 cheie, QWidget* parent = nullptr);

    QLabel* lblInfo;
    std::array<QLineEdit*, 7> txtMembru{};
    QPushButton* cmdOK;
    QPushButton* cmdCancel;

    void cmdOK_Click();
    bool VerificaControale();
    qint64 CheieSalvata() const { return m_cheie; }

private:
    ModEditare m_mod;
    qint64 m_cheie;
    std::optional<dosare::Dosar> m_incarcat;  // the dossier as it was loaded for a change
};

class frmDispozitii : public QDialog {
    Q_OBJECT
public:
    explicit frmDispozitii(QWidget* parent = nullptr);

    QGroupBox* fraCerere;
    QTreeWidget* lvw;
    QWidget* picJos;
    QPushButton* cmdAdd;
    QPushButton* cmdEdit;
    QPushButton* cmdDelete;
    QPushButton* cmdPrint;
    QPushButton* cmdClose;
};

} // namespace kestrova
