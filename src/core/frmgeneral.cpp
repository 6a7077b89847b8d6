/*
 * Lets the clerk choose the database folder and keeps it in the settings file. showEvent loads the
 * stored folder, the browse button may replace the text, and OK writes it and announces the
 * closing. Tip is read both at showing and at OK, so it has to be set before the window is shown.
 */
#include "core/frmgeneral.h"
#include "core/setari.h"

#include "core/globals.h"
#include "platform/ini/fileinihelper.h"
#include "platform/ini/scriereintreaga.h"
#include "platform/ui/butoane.h"
#include "platform/ui/renuntare.h"
#include "platform/ui/fieldbehaviour.h"
#include "platform/ui/ui.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kestrova {

// The owner widget is not used: ui() shows the picker, and its answer is passed on unchanged.
QString BrowseForFolder(QWidget*, const QString& title, const QString& startFolder)
{
    return ui().chooseFolder(title, startFolder);
}

frmGeneral::frmGeneral(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmGeneral"));
    lbl = new QLabel(this);
    lbl->setObjectName(QStringLiteral("lbl"));
    Txt = new QLineEdit(this);
    Txt->setObjectName(QStringLiteral("Txt"));
    // Room for a long folder path.
    Txt->setMinimumWidth(Txt->fontMetrics().horizontalAdvance(QLatin1Char('x')) * 55);
    // Alt+A, as Alt+R is Renunt's.
    cmdBrowse = Buton(this, "cmdBrowse", QStringLiteral("R&asfoire ..."));
    TexteButoane texte;
    texte.sugestieRenunt.clear();
    const BaraOkRenunt bara = CreeazaBaraOkRenunt(this, texte);
    cmdOK = bara.cmdOK;
    cmdCancel = bara.cmdCancel;

    auto* cale = new QHBoxLayout;
    cale->addWidget(Txt, 1);
    cale->addWidget(cmdBrowse);
    auto* tot = new QVBoxLayout(this);
    tot->addWidget(lbl);
    tot->addLayout(cale);
    tot->addWidget(bara.bara);

    connect(cmdBrowse, &QPushButton::clicked, this, &frmGeneral::cmdBrowse_Click);
    connect(cmdOK, &QPushButton::clicked, this, &frmGeneral::cmdOK_Click);
    FieldBehaviour::attach(this);
    FereastraFixa(this, cmdOK);
    Renuntare::attach(this);
}

void frmGeneral::showEvent(QShowEvent* e)
{
    // Filled here and not in the constructor, because the opener can set Tip only after
    // construction. Each showing reads the file again and replaces what was typed.
    if (Tip == 2) {
        setWindowTitle(QStringLiteral("Selectati locatia Bazei de Date"));
        lbl->setText(QStringLiteral("Selectati locatia Bazei de Date"));
        FileIniHelper ini;
        Txt->setText(ini.ReadIni(CaleSetari(), QStringLiteral("Generale"), QStringLiteral("CaleBD")));
        // The stored folder is the starting point, not a change.
        Renuntare::a(this)->retine();
    }
    QDialog::showEvent(e);
}

void frmGeneral::cmdBrowse_Click()
{
    // A typed folder that does not exist would be no place to start from, so the picker then opens
    // at the home folder.
    const QString start = QDir(Txt->text().trimmed()).exists() ? Txt->text().trimmed() : QDir::homePath();
    const QString ales =
        BrowseForFolder(this, QStringLiteral("Selectati Folderul/directorul in care este baza de date..."), start);
    // An empty answer means the picker was cancelled, and the typed text stays.
    if (!ales.isEmpty())
        Txt->setText(QDir::toNativeSeparators(ales));
}

void frmGeneral::cmdOK_Click()
{
    const QString cale = Txt->text().trimmed();
    // An empty text writes nothing, so the stored folder stays as it was.
    if (Tip == 2 && !cale.isEmpty()) {
        FileIniHelper ini;
        QString motiv;
        if (!ini.WriteIni(CaleSetari(), QStringLiteral("Generale"), QStringLiteral("CaleBD"), cale, &motiv)) {
            ui().message(MesajSetariNescrise(motiv), MsgIcon::Critical);
            // Leaves before the closing message, so the program is not ended over a folder that
            // was not saved.
            return;
        }
    }
    ui().message(QStringLiteral("Programul se va inchide. Dati clic pe OK si reporniti-l din nou"));
    accept();
}

} // namespace kestrova
