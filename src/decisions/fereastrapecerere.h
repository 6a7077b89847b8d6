#pragma once
// What the editors of a record that belongs to an application (an inquiry,
// a decision) share: added to the application the opener names by its
// CerereID, or changed by the record's own key; the information header and
// the OK/Cancel row; the load when the window opens and the save on OK,
// each reporting a database error (a record another PC deleted closes the
// window). The dialog is accepted when it saved its row.

#include "platform/ui/modeditare.h"

#include <QDialog>
#include <functional>

class QLabel;
class QPushButton;
class QWidget;

namespace kestrova {

class FereastraPeCerere : public QDialog {
    Q_OBJECT
public:
    qint64 CerereID = 0;

    QLabel* lblInfo;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;

    // Its record (or the application it was to be added to) was found
    // deleted on another PC when the window was made: the clerk was told, and
    // the opener does not show the window.
    bool Stearsa() const { return m_stearsa; }

protected:
    // `titlu` is the window's caption and heading while it adds.
    FereastraPeCerere(ModEditare mod, qint64 cheie, const QString& nume, const QString& titlu, const QString& antet,
                      QWidget* parent);

    // Called last by the window's constructor: `incarca` fills the lists
    // and the fields; a change then shows `titluModificare` as caption and
    // heading. What is shown now counts as unchanged. A record `incarca`
    // finds gone (DbError RowGone) is told with `mesajStearsa` (its
    // application's deletion with the application's message), and the
    // window is not opened (Stearsa).
    void Porneste(const std::function<void()>& incarca, const QString& titluModificare, const QString& mesajStearsa);
    // OK: `salveaza` checks and stores (false when it refused, having said
    // why); the window closes accepted once it stored.
    void Salveaza(const std::function<bool()>& salveaza, const QString& mesajStearsa);

    QWidget* picSus;
    QWidget* bara;  // the OK/Cancel row
    ModEditare Adaug;
    qint64 Cheie = 0;  // the record's key while it changes

private:
    bool m_stearsa = false;
};

} // namespace kestrova
