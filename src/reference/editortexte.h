#pragma once
// The editor of a reference list's record made of a few texts (a reason, a
// street): a label and a field a text, each limited by its catalogue column,
// the OK/Cancel row, the title by the mode. A change shows the record as it
// was loaded; OK saves it through the window's plain code, a refusal is
// shown and the first field takes the focus.

#include "platform/ui/modeditare.h"
#include "reference/listenume.h"

#include <QDialog>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;

namespace kestrova {

class EditorTexte : public QDialog {
    Q_OBJECT
public:
    struct Camp {
        QString eticheta;
        const char* coloana;  // in `tabel`
        int limita;           // the window's own limit (0: the column's)
    };

    qint64 CheieSalvata() const { return m_cheie; }

    std::vector<QLabel*> lblLabel;
    std::vector<QLineEdit*> txtText;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;

    void cmdOK_Click();

protected:
    EditorTexte(ModEditare mod, qint64 cheie, const QString& tabel, const std::vector<Camp>& campuri,
                const QString& titluAdaugare, const QString& titluModificare, QWidget* parent);
    // Called last by the window's constructor: a change loads its record
    // (a database error is shown), then what is shown counts as unchanged.
    void Porneste();
    // Reads the record for a change and shows it.
    virtual void Incarca() = 0;
    // Saves what is typed (key 0 for a new record).
    virtual listenume::Salvare Salveaza(qint64 cheie) = 0;

    ModEditare m_mod;
    qint64 m_cheie;
};

} // namespace kestrova
