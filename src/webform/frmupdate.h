#pragma once
// The update window: shown while the program checks the update server at
// start-up. One second after it opens it asks for a newer program and the
// income thresholds, under one deadline (Updater::TermenIntrebariMs), on a
// thread of its own; the program's download shows what has come of its size
// with "Renunt", which ends it and lets the start go on at once. After a
// download that did not end in a new program, the thresholds have a
// deadline of their own.

#include "webform/updater.h"

#include <QDialog>

#include <atomic>
#include <functional>
#include <memory>

class QFrame;
class QLabel;
class QProgressBar;
class QPushButton;
class QThread;
class QTimer;

namespace kestrova {

class frmUpdate : public QDialog {
    Q_OBJECT
public:
    // `actualizat`: the restart that installed a new program has finished.
    // `verificaProgram`: the server is asked for a newer program (not after
    // a swap that failed in this session).
    frmUpdate(const Updater::Mediu& mediu, bool actualizat, bool verificaProgram = true, QWidget* parent = nullptr);
    ~frmUpdate() override;

    QLabel* Label1;
    QFrame* Shape1;
    QTimer* Timer;
    // Shown once the program's download begins.
    QProgressBar* Progres;
    QLabel* LabelProgres;
    QPushButton* cmdRenunt;

    // What the tick did; Facut for the program means this copy must end.
    Updater::Rezultat RezultatProgram = Updater::Rezultat::Neschimbat;
    Updater::Rezultat RezultatPraguri = Updater::Rezultat::Neschimbat;

    // Starts the requests; the window closes itself when they end.
    void Timer_Timer();
    // "Renunt": the requests stop and the window closes at once.
    void cmdRenunt_Click();

    // Esc and the window's closing are "Renunt".
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void arataProgres();
    // What the thresholds are asked under.
    Updater::Ocazie ocaziePraguri() const;
    // The requests' thread; `sfarsit` runs on the window's when it ends.
    void porneste(const std::function<void()>& lucru);
    void sfarsit();
    void opreste();

    Updater::Mediu m_mediu;
    bool m_verificaProgram = true;
    QString m_praguri; // the thresholds the database held when the window opened

    // Written by the requests' thread, read by the window.
    std::atomic<bool> m_oprire{false};
    std::atomic<qint64> m_primit{-1};
    std::atomic<qint64> m_anuntat{-1};
    Updater::Ocazie m_ocazie; // the questions' deadline, "Renunt", the progress
    std::unique_ptr<QThread> m_fir;
    QTimer* m_ceasProgres = nullptr;
    Updater::Rezultat m_program = Updater::Rezultat::Neschimbat;
    Updater::PraguriServer m_praguriServer;
    bool m_terminat = false;
};

} // namespace kestrova
