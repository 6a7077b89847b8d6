// The main window's menus and commands: the menu bar, the reference-data
// and maintenance windows, the exit, the status bar's double-clicks, the
// start-up timer, adding, editing and deleting an application, and the web
// forms.

#include "mainwindow/frmmain.h"
#include "core/scriererefuzata.h"

#include "application/frmaddcerere.h"
#include "application/salvarecerere.h"
#include "core/frmabout.h"
#include "core/frmchlunaan.h"
#include "core/frmlogin.h"
#include "core/frmoptiuni.h"
#include "core/functii.h"
#include "core/inregistrarestearsa.h"
#include "core/globals.h"
#include "heating/deschidereincalzire.h"
#include "household/frmadeverinte.h"
#include "mainwindow/modelcereri.h"
#include "payments/frmborderou.h"
#include "platform/ui/intrebareireversibila.h"
#include "platform/ui/ui.h"
#include "printforms/frmprint.h"
#include "printforms/frmprintm.h"
#include "reference/frmbarembun.h"
#include "reference/frmdateprimarie2.h"
#include "reference/frmgenerarean.h"
#include "reference/frmisr.h"
#include "reference/frmmembrii.h"
#include "reference/frmmentenanta.h"
#include "import/importbd.h"
#include "reports/frmrapoarte.h"
#include "reference/frmmotive.h"
#include "reference/frmsate.h"
#include "webform/formularweb.h"
#include "webform/frmupdatelog.h"
#include "webform/updater.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>
#include <QKeySequence>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <QTreeView>
#include <algorithm>

namespace kestrova {

namespace {

QAction* intrare(QMenu* meniu, const char* nume, const char* text, bool activa = false)
{
    QAction* a = meniu->addAction(QString::fromLatin1(text));
    a->setObjectName(QString::fromLatin1(nume));
    a->setEnabled(activa);
    return a;
}

QAction* separator(QMenu* meniu, const char* nume)
{
    QAction* a = meniu->addSeparator();
    a->setObjectName(QString::fromLatin1(nume));
    return a;
}

QMenu* meniu(QMenuBar* bara, const char* nume, const char* titlu)
{
    QMenu* m = bara->addMenu(QString::fromLatin1(titlu));
    m->setObjectName(QString::fromLatin1(nume));
    m->menuAction()->setObjectName(QString::fromLatin1(nume));
    return m;
}

// A window of a menu entry, opened modal over the main window.
template <class Fereastra>
void DeschideDialog(QWidget* parinte)
{
    Fereastra f(parinte);
    ui().execDialog(f);
}

// The menu entry `a` opens the window `Fereastra` over `parinte`.
template <class Fereastra>
void LaDialog(QAction* a, QWidget* parinte)
{
    QObject::connect(a, &QAction::triggered, parinte, [parinte] { DeschideDialog<Fereastra>(parinte); });
}

} // namespace

// ---------------------------------------------------------------------------
// The menus

void frmMain::construiesteMeniuri()
{
    QMenuBar* bara = menuBar();

    mnuDataGen = meniu(bara, "mnuDataGen", "Date &generale");
    mnuDatePrimarie = intrare(mnuDataGen, "mnuDatePrimarie", "&Datele primariei...", true);
    mnuBarem = intrare(mnuDataGen, "mnuBarem", "&Nivel venituri...", true);
    mnuJudete = intrare(mnuDataGen, "mnuJudete", "&Judete...");
    mnuJudete->setVisible(false);
    mnuSate = intrare(mnuDataGen, "mnuSate", "&Sate/strazi...", true);
    mnuMotive = intrare(mnuDataGen, "mnuMotive", "&Motive...", true);
    mnuSetLunaCurenta = intrare(mnuDataGen, "mnuSetLunaCurenta", "Setare &luna curenta...", true);
    mnuISR = intrare(mnuDataGen, "mnuISR", "&Valoare ISR", true);
    mnuGenAnNou = intrare(mnuDataGen, "mnuGenAnNou", "&Generare An Nou...", true);
    mnuMeniu2 = separator(mnuDataGen, "mnuMeniu2");
    mnuExit = intrare(mnuDataGen, "mnuExit", "&Iesire", true);

    mnuActe = meniu(bara, "mnuActe", "Act&e");
    mnuCerereGoala = intrare(mnuActe, "mnuCerereGoala", "Listare &Cerere Goala ...", true);
    mnucerereMod = intrare(mnuActe, "mnucerereMod", "Listare Cerere &modificare Goala", true);
    mnuAnchetaGoala = intrare(mnuActe, "mnuAnchetaGoala", "Listare &Ancheta Goala ...", true);
    mnuCerereSelectata = intrare(mnuActe, "mnuCerereSelectata", "Listare Cerere &Selectata ...");
    mnuCerereSelectata->setVisible(false);
    separator(mnuActe, "mnuActe1");
    mnuFormularCerere = intrare(mnuActe, "mnuFormularCerere", "&Formular cerere (Anexa 1)");
    mnuFormularAncheta = intrare(mnuActe, "mnuFormularAncheta", "Formular ancheta s&ociala");
    mnuFormularModificari = intrare(mnuActe, "mnuFormularModificari", "Formular mod&ificari (Anexa 1a)");
    separator(mnuActe, "mnuActe2");
    mnuFormularCerereGol = intrare(mnuActe, "mnuFormularCerereGol", "Formular cerere &necompletat", true);
    mnuFormularAnchetaGol = intrare(mnuActe, "mnuFormularAnchetaGol", "Formular ancheta sociala necom&pletat", true);
    mnuFormularModificariGol =
        intrare(mnuActe, "mnuFormularModificariGol", "Formular mo&dificari necompletat", true);
    mnuListaCereri = new QMenu(this);
    mnuListaCereri->setObjectName(QStringLiteral("mnuListaCereri"));
    mnuListaCereri->addActions({mnuFormularCerere, mnuFormularAncheta, mnuFormularModificari});
    lvwCereri->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(lvwCereri, &QWidget::customContextMenuRequested, this, [this](const QPoint& loc) {
        // The click that asked for the menu selected a row another PC had
        // deleted (said, and the row taken out: the row now under the mouse
        // is another family's), or one that cannot be read: no menu.
        const bool scos = m_randuriScoase != m_scoaseLaApasare;
        m_scoaseLaApasare = m_randuriScoase;
        const int r = randSelectat();
        if (scos || (r >= 0 && m_cerereNecitita == modelCereri->cerereId(r)))
            return;
        ActiveazaFormulare();
        mnuListaCereri->popup(lvwCereri->viewport()->mapToGlobal(loc));
    });

    // Shift+F10 and the Menu key open the list's menu over its current row,
    // the same way (the Menu key would otherwise come as a menu asked for
    // at a point, with nothing highlighted).
    auto* meniuTastatura = new QShortcut(lvwCereri);
    meniuTastatura->setKeys({QKeySequence(Qt::SHIFT | Qt::Key_F10), QKeySequence(Qt::Key_Menu)});
    meniuTastatura->setContext(Qt::WidgetWithChildrenShortcut);
    connect(meniuTastatura, &QShortcut::activated, this, [this] {
        const QModelIndex curent = lvwCereri->currentIndex();
        const QPoint loc = curent.isValid() ? lvwCereri->visualRect(curent).center() : QPoint(0, 0);
        emit lvwCereri->customContextMenuRequested(loc);
        // Opened by keys: its first entry that can be chosen is highlighted,
        // so Enter or the arrows act at once.
        if (mnuListaCereri->isVisible())
            for (QAction* a : mnuListaCereri->actions())
                if (a->isVisible() && a->isEnabled() && !a->isSeparator()) {
                    mnuListaCereri->setActiveAction(a);
                    break;
                }
    });

    mnuBD = meniu(bara, "mnuBD", "&Baza date");
    mnuAdev = intrare(mnuBD, "mnuAdev", "&Adeverinte scolarizare...", true);
    mnuMembrii = intrare(mnuBD, "mnuMembrii", "&Membrii...", true);
    mnuToateDisp = intrare(mnuBD, "mnuToateDisp", "&Generare dispozitii ...", true);
    mnuAnexa2 = intrare(mnuBD, "mnuAnexa2", "&Tiparire toate dispozitiile ...", true);

    mnuRapoarte = meniu(bara, "mnuRapoarte", "&Rapoarte");
    mnuFisa = intrare(mnuRapoarte, "mnuFisa", "&Fisa de calcul ...", true);
    mnuBorderou = intrare(mnuRapoarte, "mnuBorderou", "&Borderou...", true);
    mnuRap = intrare(mnuRapoarte, "mnuRap", "&Rapoarte ...", true);
    mnuRap2 = intrare(mnuRapoarte, "mnuRap2", "Rapoarte&2 ...");
    mnuRap2->setVisible(false);
    mnuIncalzire = intrare(mnuRapoarte, "mnuIncalzire", "&Ajutoare incalzire...", true);

    mnuIntretinere = meniu(bara, "mnuIntretinere", "I&ntretinere");
    mnuPassword = intrare(mnuIntretinere, "mnuPassword", "&Parola...", true);
    mnuMentenanta = intrare(mnuIntretinere, "mnuMentenanta", "&Mentenanta...", true);
    mnuImport = intrare(mnuIntretinere, "mnuImport", "&Import din alta baza de date...", true);
    mnuM1 = separator(mnuIntretinere, "mnuM1");
    mnuOptiuni = intrare(mnuIntretinere, "mnuOptiuni", "&Optiuni...", true);

    mnuAjutor = meniu(bara, "mnuAjutor", "A&jutor");
    mnuContinut = intrare(mnuAjutor, "mnuContinut", "&Continut");
    mnuIndex = intrare(mnuAjutor, "mnuIndex", "&Index");
    mnuAjutor1 = separator(mnuAjutor, "mnuAjutor1");
    mnuAbout = intrare(mnuAjutor, "mnuAbout", "&Despre program ...", true);
    mnuAjutor->menuAction()->setVisible(false);

    mnuExit2 = meniu(bara, "mnuExit2", "Iesire");
    mnuExit2->menuAction()->setVisible(false);

    mnuCerere = meniu(bara, "mnuCerere", "Cerere");
    mnuAnexa1 = intrare(mnuCerere, "mnuAnexa1", "Anexa &1", true);
    mnuAnexa1a = intrare(mnuCerere, "mnuAnexa1a", "Anexa 1&a", true);
    mnuCerere->menuAction()->setVisible(false);

    connect(mnuSetLunaCurenta, &QAction::triggered, this, &frmMain::mnuSetLunaCurenta_Click);
    connect(mnuDatePrimarie, &QAction::triggered, this, &frmMain::mnuDatePrimarie_Click);
    LaDialog<frmBaremBun>(mnuBarem, this);
    LaDialog<frmSate>(mnuSate, this);
    LaDialog<frmMotive>(mnuMotive, this);
    LaDialog<frmMembrii>(mnuMembrii, this);
    LaDialog<frmMentenanta>(mnuMentenanta, this);
    // The same import as the hidden Command1 (another register, or the
    // foreign register's dbo_ tables), reachable by a clerk.
    connect(mnuImport, &QAction::triggered, this, &frmMain::Command1_Click);
    connect(mnuRap, &QAction::triggered, this, &frmMain::mnuRap_Click);
    LaDialog<frmBorderou>(mnuBorderou, this);
    connect(mnuISR, &QAction::triggered, this, &frmMain::mnuISR_Click);
    LaDialog<frmGenerareAn>(mnuGenAnNou, this);
    connect(mnuToateDisp, &QAction::triggered, this, &frmMain::mnuToateDisp_Click);
    connect(mnuAnexa2, &QAction::triggered, this, &frmMain::mnuAnexa2_Click);
    connect(mnuAdev, &QAction::triggered, this, &frmMain::mnuAdev_Click);
    connect(mnuFisa, &QAction::triggered, this, &frmMain::mnuFisa_Click);
    connect(mnuExit, &QAction::triggered, this, &frmMain::mnuExit_Click);
    LaDialog<frmParola>(mnuPassword, this);
    connect(mnuOptiuni, &QAction::triggered, this, &frmMain::mnuOptiuni_Click);
    LaDialog<frmAbout>(mnuAbout, this);
    connect(mnuCerereGoala, &QAction::triggered, this, &frmMain::mnuCerereGoala_Click);
    connect(mnucerereMod, &QAction::triggered, this, &frmMain::mnucerereMod_Click);
    connect(mnuAnchetaGoala, &QAction::triggered, this, &frmMain::mnuAnchetaGoala_Click);
    connect(mnuAnexa1, &QAction::triggered, this, &frmMain::mnuAnexa1_Click);
    connect(mnuAnexa1a, &QAction::triggered, this, &frmMain::mnuAnexa1a_Click);
    connect(mnuFormularCerere, &QAction::triggered, this, [this] { DeschideFormular(1); });
    connect(mnuFormularAncheta, &QAction::triggered, this, [this] { DeschideFormular(2); });
    connect(mnuFormularModificari, &QAction::triggered, this, [this] { DeschideFormularModificari(true); });
    connect(mnuFormularCerereGol, &QAction::triggered, this, [this] { DeschideFormular(3); });
    connect(mnuFormularAnchetaGol, &QAction::triggered, this, [this] { DeschideFormular(4); });
    connect(mnuFormularModificariGol, &QAction::triggered, this, [this] { DeschideFormularModificari(false); });
    connect(mnuIncalzire, &QAction::triggered, this, [this] { DeschideIncalzire(this); });
}


void frmMain::mnuAdev_Click()
{
    DeschideDialog<frmAdeverinte>(this);
}


// ---------------------------------------------------------------------------
// Menus, status bar, start-up timer, exit

void frmMain::AfisLunaActiva()
{
    const QString luna = lunaActiva().Luna >= 1 && lunaActiva().Luna <= 12 ? NumeLuni[lunaActiva().Luna] : QString();
    sbrPanel[2]->setText(QStringLiteral(" LUNA ACTIVA: ") + luna + u' ' + QString::number(lunaActiva().An) + u' ');
}

void frmMain::mnuSetLunaCurenta_Click()
{
    frmChLunaAn f(this);
    ui().execDialog(f);
    // Written again whatever the window did.
    AfisLunaActiva();
}

// The town hall's window makes the caption be read again, saved or not (the
// other reference-data windows receive nothing and hand nothing back).
void frmMain::mnuDatePrimarie_Click()
{
    frmDatePrimarie2 f(this);
    ui().execDialog(f);
    try {
        AfisTitlu();
    } catch (const DbError& e) {
        showError(e.number(), e.description());
    }
}

// The reports window; after it recomputes the current certificates the
// notice of expiring ones is raised as at start-up.
void frmMain::mnuRap_Click()
{
    frmRapoarte f(
        [this] {
            if (setari().NotificareActe != 0 && ActeCareExpira())
                ArataNotificare();
        },
        this);
    ui().execDialog(f);
}

// The options window; the notice of expiring certificates ticked there
// shows at once, as it does at start-up.
void frmMain::mnuOptiuni_Click()
{
    const bool notificareInainte = setari().NotificareActe != 0;
    frmOptiuni f(this);
    ui().execDialog(f);
    if (notificareInainte || setari().NotificareActe == 0)
        return;
    try {
        if (ActeCareExpira())
            ArataNotificare();
    } catch (const DbError& e) {
        showError(e.number(), e.description());
    }
}

// The import of another register, or of a foreign register's dbo_ tables;
// its button stays hidden, the menu entry runs it too.
void frmMain::Command1_Click()
{
    if (!ImportDinAltaBaza())
        return;
    // The imported applications are listed at once, with the register's new count.
    IncarcaToateCererile();
    try {
        CompleteazaLista();
    } catch (const DbError& e) {
        showError(e.number(), e.description());
    }
}

void frmMain::mnuISR_Click()
{
    frmISR f(this);
    if (ui().execDialog(f) != QDialog::Accepted)
        return;
    // The recalculation changed the amounts the list shows.
    try {
        RecitesteRandurile();
    } catch (const DbError& e) {
        showError(e.number(), e.description());
    }
}

void frmMain::mnuExit_Click()
{
    mnuExit2_Click();
}

void frmMain::cmdExit_Click()
{
    mnuExit2_Click();
}

void frmMain::mnuExit2_Click()
{
    if (ui().ask(QStringLiteral("Sigur vreti sa parasiti programul?"), MsgButtons::YesNo, MsgIcon::Question, {},
                 Answer::Yes) != Answer::Yes)
        return;
    QApplication::closeAllWindows();
    if (QThread::currentThread()->loopLevel() > 0)
        QCoreApplication::exit(0);
}

void frmMain::cmdSelect_Click()
{
    const QPoint loc(Twips(5100), Twips(3450) + (menuBar()->isVisible() ? menuBar()->height() : 0));
    mnuCerere->popup(mapToGlobal(loc));
}

void frmMain::sbrMain_PanelDblClick(int panou)
{
    switch (panou) {
    case 3:
        mnuSetLunaCurenta_Click();
        break;
    case 5: {
        frmUpdateLog istoric;
        ui().execDialog(istoric);
        break;
    }
    default:
        break;
    }
}

void frmMain::TimerMSG_UPD_Timer()
{
    TimerMSG_UPD->stop();
    CompleteazaLista();
    // The web form's decorative font: Monotype Corsiva, or the free Z003 that
    // the install brings in its place; without either the server's file is
    // fetched and opened once the clerk has read why.
    const bool faraFont = Updater::FontFormular().isEmpty();
    if (faraFont)
        ui().message(QStringLiteral("Fontul 'Monotype Corsiva' nu este instalat."), MsgIcon::Information);
    // The web form's files are checked beside the window, which never waits
    // for the server: the buttons come on as soon as the files are there.
    auto* verificare = new Updater::VerificareFormularWeb(cmdCerere, cmdSelect, modelCereri->rowCount(), faraFont,
                                                          Updater::MediuProgram(), this);
    cmdPrintAncheta->setEnabled(cmdCerere->isEnabled());
    connect(verificare, &Updater::VerificareFormularWeb::gata, this,
            [this] { cmdPrintAncheta->setEnabled(cmdCerere->isEnabled()); });
}


// ---------------------------------------------------------------------------
// Adding, editing and deleting an application

void frmMain::cmdAdd_Click()
{
    CompleteazaLista();
    if (!Functii::VerificaBD())
        return;
    Adaug = ModEditare::Adaugare;
    // Only this showing's outcome counts.
    ESTE_OK = false;
    frmAddCerere editor(ModEditare::Adaugare, 0, this);
    ESTE_OK = ui().execDialog(editor) == QDialog::Accepted;
    if (!ESTE_OK)
        return;
    const qint64 id = editor.CerereID();
    try {
        CitesteCerere(id);
        AdaugaRandCerere(id);
    } catch (const DbError& e) {
        showError(e.number(), e.description());
        return;
    }
    ActiveazaButoane(true);
    AfisNrCereri();
    selecteazaRand(modelCereri->pozitia(id));
    lvwCereri->setFocus();
}

int frmMain::randCerere(const QString& faraSelectie, MsgIcon icon)
{
    if (modelCereri->rowCount() == 0 || !Functii::VerificaBD())
        return -1;
    const int r = randSelectat();
    if (r < 0 && !faraSelectie.isEmpty())
        ui().message(faraSelectie, icon);
    return r;
}

void frmMain::cmdEdit_Click()
{
    const int r = randCerere(QStringLiteral("Selectati o cerere"), MsgIcon::Information);
    if (r < 0)
        return;
    const qint64 id = modelCereri->rand(r).CerereID;
    try {
        if (!CitesteCerereGasita(id))
            return;
        RecFam = ListaCereri::Familia(RecCereri->integer(QStringLiteral("FamilieID")));
    } catch (const DbError& e) {
        showError(e.number(), e.description());
        return;
    }
    Adaug = ModEditare::Modificare;
    ESTE_OK = false;
    {
        frmAddCerere editor(ModEditare::Modificare, id, this);
        ESTE_OK = ui().execDialog(editor) == QDialog::Accepted;
    }
    if (ESTE_OK) {
        try {
            CitesteCerere(id);
            AdaugaRandCerere(id);
        } catch (const DbError& e) {
            showError(e.number(), e.description());
        }
        lvwCereri->setFocus();
        // Rows deleted elsewhere may have left the list meanwhile.
        selecteazaRand(modelCereri->pozitia(id));
    }
    Adaug.reset();
}

void frmMain::cmdDelete_Click()
{
    CompleteazaLista();
    const int r = randCerere(QStringLiteral("Selectati o cerere"));
    if (r < 0)
        return;
    const qint64 id = modelCereri->rand(r).CerereID;
    try {
        if (!CitesteCerereGasita(id))
            return;
        if (ScriereRefuzata())
            return;
        if (!confirmIrreversible(QStringLiteral("Sigur doriti sa stergeti cererea ")
                                 + modelCereri->celula(r, ColNrCerere).trimmed() + QStringLiteral(" ?")))
            return;
        StergeCerere(BD(), id);
    } catch (const DbError& e) {
        // Deleted meanwhile by another PC after the question: gone all the same.
        if (e.kind() == DbError::Kind::RowGone) {
            SpuneCerereStearsa(MesajCerereDisparuta(modelCereri->celula(r, ColNrCerere).trimmed()));
            return;
        }
        showError(e.number(), e.description());
        return;
    }
    ScoateRandul(r);
}



std::optional<qint64> frmMain::CerereFormularWeb()
{
    if (!Functii::VerificaBD())
        return std::nullopt;
    if (modelCereri->rowCount() == 0)
        return std::nullopt;
    const int r = randSelectat();
    if (r < 0) {
        ui().message(QStringLiteral("Selecati mai intai o cerere!"));
        return std::nullopt;
    }
    const qint64 id = modelCereri->rand(r).CerereID;
    try {
        if (!CitesteCerereGasita(id))
            return std::nullopt;
    } catch (const DbError& e) {
        showError(e.number(), e.description());
        return std::nullopt;
    }
    return id;
}

void frmMain::cmdCerere_Click()
{
    const auto id = CerereFormularWeb();
    if (!id)
        return;
    const bool modificare = RecCereri->integer(QStringLiteral("Stare")) == 7;
    Functii::DeschideFormularWeb(*id, modificare ? Functii::FormularCerere1a : Functii::FormularCerere);
}

void frmMain::cmdPrintAncheta_Click()
{
    if (const auto id = CerereFormularWeb())
        Functii::DeschideFormularWeb(*id, Functii::FormularAncheta);
}

void frmMain::mnuAnexa1_Click()
{
    if (const auto id = CerereFormularWeb())
        Functii::DeschideFormularWeb(*id, Functii::FormularCerere);
}

void frmMain::mnuAnexa1a_Click()
{
    if (const auto id = CerereFormularWeb())
        Functii::DeschideFormularWeb(*id, Functii::FormularCerere1a);
}

void frmMain::mnuCerereGoala_Click()
{
    Functii::DeschideFormularWeb(0, Functii::FormularCerere);
}

void frmMain::mnucerereMod_Click()
{
    Functii::DeschideFormularWeb(0, Functii::FormularCerere1a);
}

void frmMain::mnuAnchetaGoala_Click()
{
    Functii::DeschideFormularWeb(0, Functii::FormularAncheta);
}

void frmMain::DeschideFormular(int tip)
{
    qint64 id = 0;
    if (tip == 1 || tip == 2) {
        const auto ales = CerereFormularWeb();
        if (!ales)
            return;
        id = *ales;
    }
    frmPrint f(tip, id, this);
    // Data that could not be read (told) are never shown as an empty form.
    if (f.DateCitite())
        ui().execDialog(f);
}

void frmMain::DeschideFormularModificari(bool completat)
{
    qint64 id = 0;
    if (completat) {
        const auto ales = CerereFormularWeb();
        if (!ales)
            return;
        id = *ales;
    }
    frmPrintM f(completat ? 1 : 3, id, this);
    if (f.DateCitite())
        ui().execDialog(f);
}

void frmMain::ActiveazaFormulare()
{
    const bool ales = randSelectat() >= 0;
    for (QAction* a : {mnuFormularCerere, mnuFormularAncheta, mnuFormularModificari})
        a->setEnabled(ales);
}

} // namespace kestrova
