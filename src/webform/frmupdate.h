#pragma once
// The update window: shown while the program checks the update server at
// start-up. One second after it opens it checks for a newer program and the
// income thresholds, then closes.

#include "webform/updater.h"

#include <QDialog>

class QFrame;
class QLabel;
class QTimer;

namespace kestrova {

class frmUpdate : public QDialog {
    Q_OBJECT
public:
    // `actualizat`: the restart that installed a new program has finished.
    // `verificaProgram`: the server is asked for a newer program (not after
    // a swap that failed in this session).
    frmUpdate(const Updater::Mediu& mediu, bool actualizat, bool verificaProgram = true, QWidget* parent = nullptr);

    QLabel* Label1;
    QFrame* Shape1;
    QTimer* Timer;

    // What the tick did; Facut for the program means this copy must end.
    Updater::Rezultat RezultatProgram = Updater::Rezultat::Neschimbat;
    Updater::Rezultat RezultatPraguri = Updater::Rezultat::Neschimbat;

    void Timer_Timer();

protected:
    void showEvent(QShowEvent* event) override;

private:
    Updater::Mediu m_mediu;
    bool m_verificaProgram = true;
    QString m_praguri; // the thresholds the database held when the window opened
};

} // namespace kestrova
