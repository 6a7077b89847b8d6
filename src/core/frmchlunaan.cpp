/*
 * Lets the clerk change the month and year the program works in. The window opens with the active
 * month, and OK runs a chain of checks: the typed numbers, the payment months in the database,
 * then the saving itself. A step that fails shows a message and leaves the window open, so accept
 * is reached only once SchimbaLunaActiva has succeeded.
 */
#include "core/frmchlunaan.h"

#include "core/globals.h"
#include "core/lunaactiva.h"
#include "core/setari.h"
#include "platform/db/database.h"
#include "platform/ini/fileinihelper.h"
#include "platform/ini/scriereintreaga.h"
#include "platform/ui/butoane.h"
#include "platform/ui/renuntare.h"
#include "platform/ui/fieldbehaviour.h"
#include "platform/ui/ui.h"

#include <QFormLayout>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kestrova {

frmChLunaAn::frmChLunaAn(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmChLunaAn"));
    setWindowTitle(QStringLiteral("Schimbare Luna si An"));
    txtLuna = new QLineEdit(QString::number(lunaActiva().Luna), this);
    txtLuna->setObjectName(QStringLiteral("txtLuna"));
    txtAn = new QLineEdit(QString::number(lunaActiva().An), this);
    txtAn->setObjectName(QStringLiteral("txtAn"));
    FieldBehaviour::numar(txtLuna, FormatNumar{0, false, 2});
    FieldBehaviour::numar(txtAn, FormatNumar{0, false, 4});
    const BaraOkRenunt bara = CreeazaBaraOkRenunt(
        this, {.sugestieOk = QStringLiteral("Alt-O: Salvare date")});
    cmdOK = bara.cmdOK;
    cmdCancel = bara.cmdCancel;

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Luna"), txtLuna);
    form->addRow(QStringLiteral("Anul"), txtAn);
    auto* tot = new QVBoxLayout(this);
    tot->addLayout(form);
    tot->addWidget(bara.bara);

    connect(cmdOK, &QPushButton::clicked, this, &frmChLunaAn::cmdOK_Click);
    FieldBehaviour::attach(this);
    FereastraFixa(this, cmdOK);
    Renuntare::attach(this);
}

void frmChLunaAn::cmdOK_Click()
{
    // Each is read whole, as typed: "11,5" is no month, never month 11.
    const NumarCitit lunaTastata = CitesteNumar(txtLuna->text(), FormatNumar{});
    const NumarCitit anTastat = CitesteNumar(txtAn->text(), FormatNumar{});
    // Text that is no number becomes 0, which lies outside both ranges below, so it gets the same
    // message as a month such as 13.
    const qint64 luna = lunaTastata.ok() ? lunaTastata.intreg() : 0;
    const qint64 an = anTastat.ok() ? anTastat.intreg() : 0;
    if (luna < 1 || luna > 12) {
        ui().message(QStringLiteral("Luna incorecta!"));
        txtLuna->setFocus();
        return;
    }
    // Both ends are allowed. The range also keeps the year within the 16 bits it is later cast to.
    if (an < 2008 || an > 2500) {
        ui().message(QStringLiteral("An incorect!"));
        txtAn->setFocus();
        return;
    }
    // Declared outside the try because it is tested after it; a failed query returns from the
    // catch and is never taken for a missing month.
    bool exista = false;
    try {
        exista = ExistaLunaPlata(BD(), static_cast<double>(an), static_cast<double>(luna));
    } catch (const DbError& e) {
        // The window stays open with what was typed.
        showError(e.number(), e.description());
        return;
    }
    if (!exista) {
        ui().message(QStringLiteral("Luna aleasa nu exista in lunile de plata. Adaugati-o din Lunile de plata."));
        txtLuna->setFocus();
        return;
    }
    // Filled with the reason when the save fails. The casts below lose nothing, since the checks
    // above leave only 1 to 12 and 2008 to 2500.
    QString motiv;
    // A month not written is not used: the window stays open with what was typed.
    if (!SchimbaLunaActiva(static_cast<std::uint8_t>(luna), static_cast<std::int16_t>(an), &motiv)) {
        ui().message(MesajSetariNescrise(motiv), MsgIcon::Critical);
        return;
    }
    accept();
}

} // namespace kestrova
