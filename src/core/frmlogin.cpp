/*
 * Asks for the program password at login and lets the clerk change or remove it. Both windows test
 * the typed text against setari().Parola with ParolaCorecta, and whatever is stored goes through
 * scrieParola, which saves the settings and reports a failure. frmLogin gives its outcome in OK as
 * well as in the dialog result, while frmParola closes with accept only after the new value is
 * saved.
 */
#include "core/frmlogin.h"
#include "core/setari.h"

#include "core/globals.h"
#include "core/parola.h"
#include "platform/ini/fileinihelper.h"
#include "platform/ini/scriereintreaga.h"
#include "platform/ui/butoane.h"
#include "platform/ui/renuntare.h"
#include "platform/ui/fieldbehaviour.h"
#include "platform/ui/ordinetab.h"
#include "platform/ui/ui.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kestrova {

namespace {
// Makes a password field whose typed characters are masked; the name becomes its object name.
QLineEdit* campParola(QWidget* parent, const char* name)
{
    auto* t = new QLineEdit(parent);
    t->setObjectName(QString::fromLatin1(name));
    t->setEchoMode(QLineEdit::Password);
    return t;
}

// Changes only Parola, in a copy of the settings, and leaves it to SchimbaSetari to save the copy.
// On a failure the clerk has already been told why, so callers need only the result.
bool scrieParola(const QString& valoare)
{
    Setari noi = setari();
    noi.Parola = valoare;
    QString motiv;
    if (!SchimbaSetari(noi, CheiScrise::Schimbate, &motiv)) {
        ui().message(MesajSetariNescrise(motiv), MsgIcon::Critical);
        return false;
    }
    return true;
}
} // namespace

frmLogin::frmLogin(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmLogin"));
    setWindowTitle(QStringLiteral("Login"));
    txtPassword = campParola(this, "txtPassword");
    // Cancel leaves OK false: only the right password sets it.
    const BaraOkRenunt bara = CreeazaBaraOkRenunt(
        this, {.sugestieOk = QStringLiteral("Alt-O: Validare")});
    cmdOK = bara.cmdOK;
    cmdCancel = bara.cmdCancel;

    auto* tot = new QVBoxLayout(this);
    tot->addWidget(new QLabel(QStringLiteral("Introduceti parola:"), this));
    auto* form = new QFormLayout;
    auto* eticheta = new QLabel(QStringLiteral("&Parola:"), this);
    eticheta->setBuddy(txtPassword);
    form->addRow(eticheta, txtPassword);
    tot->addLayout(form);
    tot->addWidget(bara.bara);

    connect(cmdOK, &QPushButton::clicked, this, &frmLogin::cmdOK_Click);
    FieldBehaviour::attach(this);
    FereastraFixa(this, cmdOK);
}

void frmLogin::cmdOK_Click()
{
    const QString tastata = txtPassword->text();
    // Tested before ParolaCorecta, which would have to compute with the damaged value. The window
    // closes instead of asking again, since no typed password can help until the stored line is
    // removed.
    if (ParolaDeteriorata(setari().Parola)) {
        // Never computed: a forged iteration count would freeze the login.
        ui().message(QStringLiteral("Parola salvata este deteriorata si nu poate fi verificata. Administratorul trebuie "
                                    "sa stearga linia pass din sectiunea [Generale] a fisierului ")
                         + CaleSetari() + QStringLiteral(" si sa seteze parola din nou."),
                     MsgIcon::Critical, QStringLiteral("Login"));
        OK = false;
        reject();
        return;
    }
    if (ParolaCorecta(setari().Parola, tastata)) {
        // Reached only after the typed text proved right, so the hash made here is that of the
        // real password.
        if (ParolaInClar(setari().Parola)) {
            // A password left in the clear by an older version is stored as a hash from now on.
            const QString hash = HashParola(tastata);
            // The result is not needed: the password was right, so the login goes on even if the
            // hash could not be saved, and the clear one is then converted at a later login.
            scrieParola(hash);
        }
        // Set before accept, which ends the dialog and gives control back to the opener that reads
        // it.
        OK = true;
        accept();
        return;
    }
    ui().message(QStringLiteral("Parola gresita, mai incercati!"), MsgIcon::None, QStringLiteral("Login"));
    // The window stays open with the wrong text selected, so the next key typed replaces it.
    txtPassword->setFocus();
    txtPassword->selectAll();
}

void frmLogin::cmdCancel_Click()
{
    OK = false;
    reject();
}

frmParola::frmParola(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmParola"));
    setWindowTitle(QStringLiteral("Setare parola"));
    txtPassOld = campParola(this, "txtPassOld");
    txtPassNew = campParola(this, "txtPassNew");
    txtPassRenew = campParola(this, "txtPassRenew");
    const BaraOkRenunt bara = CreeazaBaraOkRenunt(
        this, {.sugestieOk = QStringLiteral("Alt-O: Salvare date")});
    cmdOK = bara.cmdOK;
    cmdCancel = bara.cmdCancel;
    cmdReset = Buton(this, "cmdReset", QStringLiteral("&Sterge parola"), QStringLiteral("ALT-S: Sterge parola"));

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Parola veche:"), txtPassOld);
    form->addRow(QStringLiteral("Parola noua:"), txtPassNew);
    form->addRow(QStringLiteral("Rescriere parola noua:"), txtPassRenew);
    auto* butoane = new QHBoxLayout;
    butoane->addWidget(cmdReset);
    // The stretch keeps "Sterge parola" at the left edge and pushes OK and Renunt to the right.
    butoane->addStretch();
    butoane->addWidget(bara.bara);
    auto* tot = new QVBoxLayout(this);
    tot->addLayout(form);
    tot->addLayout(butoane);

    connect(cmdOK, &QPushButton::clicked, this, &frmParola::cmdOK_Click);
    connect(cmdReset, &QPushButton::clicked, this, &frmParola::cmdReset_Click);
    // Tab as the window reads: the three fields, "Sterge parola" at the
    // left of the bottom row, then OK and Renunt.
    OrdineTab(this);
    FieldBehaviour::attach(this);
    FereastraFixa(this, cmdOK);
    Renuntare::attach(this);
}

void frmParola::cmdOK_Click()
{
    // The old password is asked for even when none is set yet; what passes in that case is up to
    // ParolaCorecta.
    if (!ParolaCorecta(setari().Parola, txtPassOld->text())) {
        ui().message(QStringLiteral("Parola veche este incorecta!"));
        return;
    }
    // Trimmed before the test for empty, so a password of spaces alone is refused. The repeated
    // one is trimmed too: "abc " and "abc" count as equal, and "abc" is what gets hashed.
    const QString noua = txtPassNew->text().trimmed();
    if (noua.isEmpty()) {
        ui().message(QStringLiteral("Parola noua inexistenta!"));
        return;
    }
    if (noua != txtPassRenew->text().trimmed()) {
        ui().message(QStringLiteral("Parola noua trebuie sa fie la fel in cele doua casute de text!"));
        return;
    }
    // Made only after the checks have passed; the settings receive the hash, not the typed text.
    const QString hash = HashParola(noua);
    if (!scrieParola(hash))
        return;
    accept();
}

void frmParola::cmdReset_Click()
{
    // Removing asks for the old password just as changing does, so an unattended window is not
    // enough to drop it.
    if (!ParolaCorecta(setari().Parola, txtPassOld->text())) {
        ui().message(QStringLiteral(
            "Parola veche este incorecta! Pentru a putea sterge parola trebuie sa o scrieti pe ce veche mai intai"));
        return;
    }
    // Removing stores an empty value through the same save, and the window closes only if that
    // succeeds.
    if (!scrieParola(QString()))
        return;
    accept();
}

} // namespace kestrova
