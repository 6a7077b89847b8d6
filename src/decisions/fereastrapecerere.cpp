#include "decisions/fereastrapecerere.h"

#include "core/functii.h"
#include "core/inregistrarestearsa.h"
#include "household/versiunecerere.h"
#include "platform/db/database.h"
#include "platform/ui/butoane.h"
#include "platform/ui/panouinfo.h"
#include "platform/ui/renuntare.h"
#include "platform/ui/ui.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>

namespace kestrova {

FereastraPeCerere::FereastraPeCerere(ModEditare mod, qint64 cheie, const QString& nume, const QString& titlu,
                                     const QString& antet, QWidget* parent)
    : QDialog(parent), Adaug(mod)
{
    setObjectName(nume);
    setWindowTitle(titlu);
    if (Adaug == ModEditare::Modificare)
        Cheie = cheie;
    else
        CerereID = cheie;

    const PanouInfo sus = CreeazaPanouInfo(this, antet);
    picSus = sus.picSus;
    lblInfo = sus.lblInfo;
    const BaraOkRenunt jos = CreeazaBaraOkRenunt(this, {.sugestieOk = QStringLiteral("Alt-O: Salvare date")});
    bara = jos.bara;
    cmdOK = jos.cmdOK;
    cmdCancel = jos.cmdCancel;
}

void FereastraPeCerere::Porneste(const std::function<void()>& incarca, const QString& titluModificare,
                                 const QString& mesajStearsa)
{
    try {
        incarca();
        if (Adaug == ModEditare::Modificare) {
            setWindowTitle(titluModificare);
            lblInfo->setText(titluModificare);
        }
    } catch (const DbError& e) {
        if (InchideDacaStearsa(e, this, mesajStearsa)) {
            // Deleted on another PC before the window opened: said once; the
            // opener does not show it, and one that does sees it close.
            m_stearsa = true;
            QMetaObject::invokeMethod(this, &QDialog::reject, Qt::QueuedConnection);
        } else {
            showError(e.number(), e.description());
        }
        // What could not be read is not written over with the fields' defaults.
        cmdOK->setEnabled(false);
    }
    Renuntare::attach(this);
}

void FereastraPeCerere::Salveaza(const std::function<bool()>& salveaza, const QString& mesajStearsa)
{
    if (!Functii::VerificaBD())
        return;
    // A row another PC changed since the window loaded it is told naming
    // what changed, and the window stays open with what was typed.
    bool salvat = false;
    if (!SalvareReusita([&] { salvat = salveaza(); },
                        [&](const DbError& e) { return InchideDacaStearsa(e, this, mesajStearsa); })
        || !salvat)
        return;
    accept();
}

} // namespace kestrova
