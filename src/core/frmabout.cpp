/*
 * Shows the about window: title, version, contact text and two buttons. The constructor builds the
 * widgets, nests them in layouts and connects OK to closing the window and the other button to
 * StartSysInfo, which runs the first system-information program it can find and start.
 */
#include "core/frmabout.h"

#include "platform/ui/butoane.h"
#include "platform/ui/fieldbehaviour.h"
#include "platform/ui/ui.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStandardPaths>
#include <QStyle>
#include <QVBoxLayout>

namespace kestrova {

// The order is the order of preference. The list is a changeable global that StartSysInfo reads at
// each press, so a change made elsewhere counts from the next press.
QStringList ProgrameInfoSistem = {QStringLiteral("hardinfo"), QStringLiteral("kinfocenter"),
                                  QStringLiteral("gnome-system-monitor"), QStringLiteral("lshw-gtk")};

frmAbout::frmAbout(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("Despre programul Quenmar - Alocatia pentru sustinerea familiei"));

    picIcon = new QLabel(this);
    picIcon->setObjectName(QStringLiteral("picIcon"));
    picIcon->setPixmap(style()->standardIcon(QStyle::SP_DesktopIcon).pixmap(48, 48));
    lblTitle = new QLabel(QStringLiteral("Quenmar"), this);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    // A copy of the label's font is changed and set back, so the title grows with the desktop's
    // own size: 10 points become 16.
    QFont titlu = lblTitle->font();
    titlu.setPointSize(titlu.pointSize() + 6);
    titlu.setBold(true);
    lblTitle->setFont(titlu);
    // Each arg fills the lowest marker still left, so the order of the calls is the order of the
    // numbers: 2, 0 and 7 give "Versiunea 2.0.7".
    lblVersion = new QLabel(QStringLiteral("Versiunea %1.%2.%3")
                                .arg(KESTROVA_VERSION_MAJOR)
                                .arg(KESTROVA_VERSION_MINOR)
                                .arg(KESTROVA_VERSION_PATCH),
                            this);
    lblVersion->setObjectName(QStringLiteral("lblVersion"));
    lblInfoFirma = new QLabel(QStringLiteral("Realizat de echipa Kestrova\n"
                                             "E-mail: suport@kestrova.ro\n"
                                             "Telefon: 0700-111222, 0700-111223"),
                              this);
    lblInfoFirma->setObjectName(QStringLiteral("lblInfoFirma"));
    lblDisclaimer = new QLabel(QStringLiteral("Toate drepturile rezervate 2010-2026 Kestrova"), this);
    lblDisclaimer->setObjectName(QStringLiteral("lblDisclaimer"));
    cmdSysInfo = Buton(this, "cmdSysInfo", QStringLiteral("&Informatii despre calculator"),
                       QStringLiteral("Afiseaza o ferestra cu informatii despre sistemul Dvs."));
    cmdOK = Buton(this, "cmdOK", QStringLiteral("&OK"), QStringLiteral("ALT-O: Inchide ferestra"));

    auto* sus = new QHBoxLayout;
    sus->addWidget(picIcon, 0, Qt::AlignTop);
    auto* texte = new QVBoxLayout;
    texte->addWidget(lblTitle);
    texte->addWidget(lblVersion);
    texte->addWidget(lblInfoFirma);
    sus->addLayout(texte, 1);
    auto* butoane = new QVBoxLayout;
    butoane->addWidget(cmdOK);
    butoane->addWidget(cmdSysInfo);
    auto* jos = new QHBoxLayout;
    jos->addWidget(lblDisclaimer, 1);
    jos->addLayout(butoane);
    // Built with the window as parent, this layout becomes the window's own, and the nested
    // layouts added to it place their widgets in the same window.
    auto* tot = new QVBoxLayout(this);
    tot->addLayout(sus);
    tot->addLayout(jos);

    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(cmdSysInfo, &QPushButton::clicked, this, &frmAbout::StartSysInfo);
    FieldBehaviour::attach(this);
    FereastraFixa(this, cmdOK);
}

void frmAbout::StartSysInfo()
{
    for (const QString& program : ProgrameInfoSistem) {
        const QString cale = QStandardPaths::findExecutable(program);
        // A program that is found but does not start does not end the search; the next name is
        // tried.
        if (!cale.isEmpty() && ui().startProgram(cale, {}))
            return;
    }
    // Reached only when no name in the list was both found and started.
    ui().message(QStringLiteral("System Information Is Unavailable At This Time"));
}

} // namespace kestrova
