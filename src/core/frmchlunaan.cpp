#include "core/frmchlunaan.h"

#include "core/globals.h"
#include "core/setari.h"
#include "platform/db/database.h"
#include "platform/ini/fileinihelper.h"
#include "platform/ui/butoane.h"
#include "platform/ui/fieldbehaviour.h"
#include "platform/ui/ui.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kestrova {

frmChLunaAn::frmChLunaAn(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmChLunaAn"));
    setWindowTitle(QStringLiteral("Schimbare Luna si An"));
    txtLuna = new QLineEdit(QString::number(LunaSetata), this);
    txtLuna->setObjectName(QStringLiteral("txtLuna"));
    txtAn = new QLineEdit(QString::number(AnSetat), this);
    txtAn->setObjectName(QStringLiteral("txtAn"));
    cmdOK = Buton(this, "cmdOK", QStringLiteral("&OK"), QStringLiteral("Alt-O: Salvare date"));
    cmdCancel = Buton(this, "cmdCancel", QStringLiteral("&Renunta"), QStringLiteral("ESC sau ALT-R: Inchide fereastra"));

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Luna"), txtLuna);
    form->addRow(QStringLiteral("Anul"), txtAn);
    auto* butoane = new QHBoxLayout;
    butoane->addStretch();
    butoane->addWidget(cmdOK);
    butoane->addWidget(cmdCancel);
    auto* tot = new QVBoxLayout(this);
    tot->addLayout(form);
    tot->addLayout(butoane);

    connect(cmdOK, &QPushButton::clicked, this, &frmChLunaAn::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    FieldBehaviour::attach(this);
    FereastraFixa(this, cmdOK);
}

void frmChLunaAn::cmdOK_Click()
{
    // The lenient reading of the typed text; a fraction such as "3.5" stays a
    // fraction and finds no payment month.
    const auto citeste = [](const QString& text) {
        qsizetype i = 0;
        while (i < text.size() && text[i] == u' ')
            ++i;
        qsizetype j = i;
        while (j < text.size() && (text[j].isDigit() || text[j] == u'.'))
            ++j;
        bool ok = false;
        const double v = text.mid(i, j - i).toDouble(&ok);
        return ok ? v : 0.0;
    };
    const double luna = citeste(txtLuna->text());
    if (luna < 1 || luna > 12) {
        ui().message(QStringLiteral("Luna incorecta!"));
        txtLuna->setFocus();
        return;
    }
    const double an = citeste(txtAn->text());
    if (an < 2008 || an > 2500) {
        ui().message(QStringLiteral("An incorect!"));
        txtAn->setFocus();
        return;
    }
    bool exista = false;
    try {
        exista = BD().first(QStringLiteral("SELECT 1 FROM StatePlata WHERE An = ? AND Luna = ?"), {an, luna}).has_value();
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
    LunaSetata = static_cast<std::uint8_t>(luna);
    AnSetat = static_cast<std::int16_t>(an);
    FileIniHelper ini;
    const bool scris = ini.WriteIni(CaleSetari(), QStringLiteral("Setari"), QStringLiteral("LunaSetata"),
                                    QString::number(LunaSetata))
                       && ini.WriteIni(CaleSetari(), QStringLiteral("Setari"), QStringLiteral("AnSetat"),
                                       QString::number(AnSetat));
    if (!scris)
        showError(75, QStringLiteral("Fisierul de setari nu poate fi scris: ") + CaleSetari());
    accept();
}

} // namespace kestrova
