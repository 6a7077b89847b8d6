#pragma once
// The pupils' school certificates: the pupils of every application above
// (adeverinte::Elevi, with the birth date and the age on the first day of
// the month after the active month), the certificates of the chosen pupil
// below. Adding and changing go through frmAdAdeverinte; deleting happens
// here. Every action finds the certificate by its key, and a certificate
// gone meanwhile is reported and the list read again.

#include "platform/ui/modeditare.h"

#include <QDialog>
#include <optional>
#include <cstdint>

class QLabel;
class QPushButton;
class QTreeWidget;

namespace kestrova {

class frmAdeverinte : public QDialog {
    Q_OBJECT
public:
    explicit frmAdeverinte(QWidget* parent = nullptr);

    QWidget* picSus;
    QLabel* lblInfo;
    // Pupils: 0 "ID" (hidden: the application's key; the pupil's key is
    // kept as the row's Qt::UserRole), 1 "Nr Cerere", 2 "Nume Titular",
    // 3 "Nume Scolar", 4 "Data nast", 5 "Varsta".
    QTreeWidget* lvwCereri;
    // Certificates: 0 "ID" (hidden: AdevID), 1 "Nr Adev", 2 "Data Dep",
    // 3 "Data Adev", 4 "Data expirarii", 5 "Tip adeverinta".
    QTreeWidget* lvwAdev;
    QWidget* picJos;
    QPushButton* cmdAdd;
    QPushButton* cmdEdit;
    QPushButton* cmdDelete;
    QPushButton* cmdClose;

    // The chosen pupil's application and member; 0 until one is chosen.
    qint64 CerereID = 0;
    qint64 MembruID = 0;
    // The mode handed to the certificate editor: 1 add, 2 change.
    std::optional<ModEditare> Adaug;  // while the certificate dialog is open
    // The certificate editor's last outcome: true saved.
    bool ESTE_OK = false;

    void InitListe();
    void AfisElevi();
    void AfisAdeverinte(qint64 cerereId, qint64 membruId);
    void lvwCereri_ItemClick();
    void lvwCereri_ColumnClick(int coloana);
    void cmdAdd_Click();
    void cmdEdit_Click();
    void cmdDelete_Click();
    void cmdClose_Click();
    void lvwAdev_DblClick();
    void lvwAdev_KeyDown(int tasta);

private:
    // The certificates of the pupil; an application deleted on another PC
    // is taken out instead (told when `spuneStearsa`).
    void afisAdeverinte(qint64 cerereId, qint64 membruId, bool spuneStearsa);
    // When the application is gone: its pupils out of the list, no
    // certificate shown, no pupil chosen; told when `spune`. True then.
    bool scoateCerereaStearsa(qint64 cerereId, bool spune);
    // The certificate of row `poz` was not found: its application deleted
    // on another PC is told as such, else the row alone.
    void certificatPierdut(int poz);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int randAdevSelectat() const; // -1 when none
    void selecteazaAdev(int pozitie);
};

} // namespace kestrova
