#pragma once
// The certificate editor of the pupils' certificates window: adds a
// certificate of one pupil of one application, or changes one, straight in
// the database (adeverinte::SalveazaAdeverinta, which also sets the current
// flags of the kind again). The opener says add or change and hands the
// application, the pupil and, for a change, the stored certificate; ESTE_OK
// is true only after the row was written. OK asks for the number and the
// expiry date and for a kind chosen from the list; a certificate the pupil
// already holds in the application (its kind and expiry date) is refused as
// the member editor refuses it, here or on another PC.

#include "household/adeverintebd.h"
#include "platform/ui/modeditare.h"

#include <QDialog>
#include <cstdint>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace kestrova {

class DataOptionala;
class ListaCodata;

class frmAdAdeverinte : public QDialog {
    Q_OBJECT
public:
    // Adds a certificate, or changes `adev`.
    frmAdAdeverinte(ModEditare mod, qint64 cerereId, qint64 membruId,
                    const std::optional<adeverinte::Adeverinta>& adev, QWidget* parent = nullptr);

    QLabel* lblNrCerere;
    QLabel* lblTitular;
    QLabel* lblElev;
    QLineEdit* txtNrAdev;
    DataOptionala* dtpDataAdev;
    DataOptionala* dtpDataDep;
    DataOptionala* dtpDataExp;
    ListaCodata* cboTipAdev;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;

    // True once the certificate was written.
    bool ESTE_OK = false;
    // The key of the certificate written (0 before).
    qint64 AdevID() const { return m_adevId; }
    // The application (or the certificate to change) was found deleted on
    // another PC and the clerk told so: at the opening (Stearsa: the opener
    // does not show the window) or by the save.
    bool SpusCerereStearsa() const { return m_cerereStearsa; }
    bool Stearsa() const { return m_stearsa; }

    void cmdOK_Click();
    void cmdCancel_Click();

private:
    void incarca(const std::optional<adeverinte::Adeverinta>& adev);

    ModEditare m_mod;
    qint64 m_cerereId;
    qint64 m_membruId;
    qint64 m_adevId = 0;
    // The certificate as the opener read it for the change: the save writes
    // over it only while the row is still as loaded.
    std::optional<adeverinte::Adeverinta> m_incarcat;
    bool m_cerereStearsa = false;
    bool m_stearsa = false;
};

} // namespace kestrova
