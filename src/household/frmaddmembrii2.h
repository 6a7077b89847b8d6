#pragma once

#include "household/membru.h"
#include "platform/ui/modeditare.h"

#include <QDialog>
#include <array>

class QLineEdit;
class QPushButton;

namespace kestrova {

// A small editor of one person of Membrii: names, CNP, identity document
// series and number, issuing authority. It writes the database itself: in
// add mode (1) a new person with the next MembruID, linked to the
// application `cerereID` in CereriMembrii when one is given; in edit mode (2)
// the person `membruID`. No window of the system opens it.
class frmAddMembrii2 : public QDialog {
    Q_OBJECT
public:
    frmAddMembrii2(ModEditare mod, qint64 membruID = 0, qint64 cerereID = 0, QWidget* parent = nullptr);

    // 0 Nume, 1 Prenume, 2 CNP, 3 Seria, 4 Nr, 5 Eliberat de.
    std::array<QLineEdit*, 6> txtMembru{};
    QPushButton* cmdOK;
    QPushButton* cmdCancel;

    // The person written by OK (the new key in add mode).
    qint64 MembruID() const { return m_membruID; }

    bool VerificaControale();
    void cmdOK_Click();
    void done(int r) override;

private:
    void InitControale();
    void AfisDatePersoana();
    // Check 4: the CNP belongs to another person; false after the message.
    bool VerificaCNPUnic();

    ModEditare m_mod;
    qint64 m_membruID;
    qint64 m_cerereID;
    std::optional<DatePersoana> m_incarcat;  // the person as it was loaded for a change
    bool m_inchis = false;                   // OK or Cancel has closed the window
};

} // namespace kestrova
