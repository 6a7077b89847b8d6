#include "decisions/fereastrapecerere.h"

#include "core/functii.h"
#include "core/inregistrarestearsa.h"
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

void FereastraPeCerere::Porneste(const std::function<void()>& incarca, const QString& titluModificare)
{
    try {
        incarca();
        if (Adaug == ModEditare::Modificare) {
            setWindowTitle(titluModificare);
            lblInfo->setText(titluModificare);
        }
    } catch (const CerereStearsa& e) {
        // Deleted on another PC before the window opened: said once, and the
        // window closes as soon as it shows.
        InchideDacaStearsa(e, this, {});
        QMetaObject::invokeMethod(this, &QDialog::reject, Qt::QueuedConnection);
    } catch (const DbError& e) {
        // What could not be read is not written over with the fields' defaults.
        cmdOK->setEnabled(false);
        showError(e.number(), e.description());
    }
    Renuntare::attach(this);
}

void FereastraPeCerere::Salveaza(const std::function<bool()>& salveaza, const QString& mesajStearsa)
{
    if (!Functii::VerificaBD())
        return;
    try {
        if (!salveaza())
            return;
    } catch (const DbError& e) {
        if (!InchideDacaStearsa(e, this, mesajStearsa))
            showError(e.number(), e.description());
        return;
    }
    accept();
}

} // namespace kestrova
