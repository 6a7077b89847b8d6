#include "core/frmlogin.h"

#include "core/globals.h"
#include "core/parola.h"
#include "platform/ini/fileinihelper.h"
#include "platform/ui/butoane.h"
#include "platform/ui/fieldbehaviour.h"
#include "platform/ui/ui.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kestrova {

namespace {
QLineEdit* campParola(QWidget* parent, const char* name)
{
    auto* t = new QLineEdit(parent);
    t->setObjectName(QString::fromLatin1(name));
    t->setEchoMode(QLineEdit::Password);
    return t;
}

bool scrieParola(const QString& valoare)
{
    FileIniHelper ini;
    if (!ini.WriteIni(CaleSetari(), QStringLiteral("Generale"), QStringLiteral("pass"), valoare)) {
        showError(75, QStringLiteral("Fisierul de setari nu poate fi scris: ") + CaleSetari());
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
    cmdOK = Buton(this, "cmdOK", QStringLiteral("&OK"), QStringLiteral("Alt-O: Validare"));
    cmdCancel = Buton(this, "cmdCancel", QStringLiteral("&Renunta"), QStringLiteral("ESC sau ALT-R: Inchide fereastra"));

    auto* tot = new QVBoxLayout(this);
    tot->addWidget(new QLabel(QStringLiteral("Introduceti parola:"), this));
    auto* form = new QFormLayout;
    auto* eticheta = new QLabel(QStringLiteral("&Parola:"), this);
    eticheta->setBuddy(txtPassword);
    form->addRow(eticheta, txtPassword);
    tot->addLayout(form);
    auto* butoane = new QHBoxLayout;
    butoane->addStretch();
    butoane->addWidget(cmdOK);
    butoane->addWidget(cmdCancel);
    tot->addLayout(butoane);

    connect(cmdOK, &QPushButton::clicked, this, &frmLogin::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmLogin::cmdCancel_Click);
    FieldBehaviour::attach(this);
    FereastraFixa(this, cmdOK);
}

void frmLogin::cmdOK_Click()
{
    const QString tastata = txtPassword->text();
    if (ParolaCorecta(Parola, tastata)) {
        if (ParolaInClar(Parola)) {
            // A password left in the clear by an older version is stored as a hash from now on.
            const QString hash = HashParola(tastata);
            if (scrieParola(hash))
                Parola = hash;
        }
        OK = true;
        accept();
        return;
    }
    ui().message(QStringLiteral("Parola gresita, mai incercati!"), MsgIcon::None, QStringLiteral("Login"));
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
    cmdOK = Buton(this, "cmdOK", QStringLiteral("&OK"), QStringLiteral("Alt-O: Salvare date"));
    cmdReset = Buton(this, "cmdReset", QStringLiteral("&Sterge parola"), QStringLiteral("ALT-S: Sterge parola"));
    cmdCancel = Buton(this, "cmdCancel", QStringLiteral("&Renunta"), QStringLiteral("ESC sau ALT-R: Inchide fereastra"));

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Parola veche:"), txtPassOld);
    form->addRow(QStringLiteral("Parola noua:"), txtPassNew);
    form->addRow(QStringLiteral("Rescriere parola noua:"), txtPassRenew);
    auto* butoane = new QHBoxLayout;
    butoane->addWidget(cmdReset);
    butoane->addStretch();
    butoane->addWidget(cmdOK);
    butoane->addWidget(cmdCancel);
    auto* tot = new QVBoxLayout(this);
    tot->addLayout(form);
    tot->addLayout(butoane);

    connect(cmdOK, &QPushButton::clicked, this, &frmParola::cmdOK_Click);
    connect(cmdReset, &QPushButton::clicked, this, &frmParola::cmdReset_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    FieldBehaviour::attach(this);
    FereastraFixa(this, cmdOK);
}

void frmParola::cmdOK_Click()
{
    if (!ParolaCorecta(Parola, txtPassOld->text())) {
        ui().message(QStringLiteral("Parola veche este incorecta!"));
        return;
    }
    const QString noua = txtPassNew->text().trimmed();
    if (noua.isEmpty()) {
        ui().message(QStringLiteral("Parola noua inexistenta!"));
        return;
    }
    if (noua != txtPassRenew->text().trimmed()) {
        ui().message(QStringLiteral("Parola noua trebuie sa fie la fel in cele doua casute de text!"));
        return;
    }
    const QString hash = HashParola(noua);
    if (!scrieParola(hash))
        return;
    Parola = hash;
    accept();
}

void frmParola::cmdReset_Click()
{
    if (!ParolaCorecta(Parola, txtPassOld->text())) {
        ui().message(QStringLiteral(
            "Parola veche este incorecta! Pentru a putea sterge parola trebuie sa o scrieti pe ce veche mai intai"));
        return;
    }
    if (!scrieParola(QString()))
        return;
    Parola.clear();
    accept();
}

} // namespace kestrova
