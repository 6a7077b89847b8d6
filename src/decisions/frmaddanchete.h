#pragma once
// The social inquiry editor: one inquiry at the family's home, added to an
// application or changed. The opener gives the mode and the key (the
// application's CerereID to add, the inquiry's AnchetaID to change); the
// dialog is accepted when it saved its row, rejected otherwise.

#include "decisions/anchetabd.h"
#include "decisions/calculexpirare.h"
#include "decisions/fereastrapecerere.h"

#include <array>
#include <optional>

class QLabel;
class QLineEdit;

namespace kestrova {

class DataOptionala;
class ListaCodata;

class frmAddAnchete : public FereastraPeCerere {
    Q_OBJECT
public:
    frmAddAnchete(ModEditare mod, qint64 cheie, QWidget* parent = nullptr);

    std::array<DataOptionala*, 1> dtpData{};
    std::array<QLineEdit*, 12> txtCerere{};
    std::array<ListaCodata*, 4> cboCerere{};
    QLabel* lblDataExp;
    QLabel* lblMotiv;
    QLabel* lblNrMembrii;
    QLabel* lblNrCopii;

    // The validity of the inquiry date in the four labels: computed, except
    // that a stored inquiry at the date it was stored with shows (and keeps)
    // the validity, reason and counts it was stored with.
    Expirare Recalculeaza();
    void cmdOK_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void AfisAncheta();
    DateAncheta DinCampuri() const;
    // The stored inquiry as the window loaded it: the save writes over it
    // only while the row is still as loaded.
    std::optional<DateAncheta> m_incarcat;

    // A stored inquiry's date and what it was stored with.
    struct CalculStocat {
        QDate data;
        QString dataExp, motiv, membri, copii; // the labels' texts
        Expirare expirare;
    };
    std::optional<CalculStocat> m_stocat;
    QDate m_dataCalcul; // the date the labels show the validity of
};

} // namespace kestrova
