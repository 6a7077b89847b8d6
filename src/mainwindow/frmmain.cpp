/*
 * Builds the main window's controls, connects them to their slots and takes the window from its
 * first show to a loaded register. The constructor first makes the central widget, then the groups
 * of controls, because later steps place or connect what earlier ones created. Loading waits for
 * Form_Load, which the first show event starts if it has not already run. The first paint of the
 * list, caught in eventFilter, starts a timer that leads to the work put off until then. The
 * notice shares Timer1 between placing and sliding: whether it runs decides where the notice is
 * put.
 */
#include "mainwindow/frmmain.h"

#include "application/frmaddcerere.h"
#include "core/functii.h"
#include "core/globals.h"
#include "core/inregistrarestearsa.h"
#include "core/raport/primarie.h"
#include "household/frmlistaacteexpira.h"
#include "mainwindow/modelcereri.h"
#include "platform/ui/fieldbehaviour.h"
#include "platform/ui/dataoptionala.h"
#include "platform/ui/panoulistare.h"
#include "platform/ui/ui.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QKeySequence>
#include <QPushButton>
#include <QStackedWidget>
#include <QStatusBar>
#include <QStyle>
#include <QThread>
#include <QTime>
#include <QTimer>
#include <QTreeView>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace kestrova {

namespace {

// Prefix of the window title; AfisTitlu puts the town hall's name, or a no-data text, after it.
const QString TitluProgram = QStringLiteral("Vendral: ");
// The supplier's contact line of status panel 4.
const QString LinieContact = QStringLiteral(" Asistenta tehnica: 0700-111222, suport@kestrova.ro ");

// Both sizes are given in twips and set minimums only, so a layout may still make the button
// larger.
QPushButton* buton(QWidget* parent, const char* nume, const QString& text, int latimeTwips, int inaltimeTwips = 495)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(nume));
    // Never narrower than its caption: a smaller window keeps every caption whole.
    b->setMinimumWidth(std::max(Twips(latimeTwips), b->sizeHint().width()));
    b->setMinimumHeight(Twips(inaltimeTwips));
    return b;
}

// A pane of the lower pages: its list above, its bar of buttons below.
void aseazaPanou(QWidget* pagina, QTreeWidget* lista, QWidget* bara, int stangaTwips,
                 std::initializer_list<QPushButton*> butoane)
{
    auto* l = new QHBoxLayout(bara);
    l->setContentsMargins(Twips(stangaTwips), Twips(60), 0, Twips(60));
    for (QPushButton* b : butoane)
        l->addWidget(b);
    // The stretch takes the spare width, which keeps the buttons together at the left.
    l->addStretch(1);
    auto* v = new QVBoxLayout(pagina);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    // Only the list has a stretch factor, so it gets the height that the fixed bar leaves.
    v->addWidget(lista, 1);
    v->addWidget(bara);
}

QTreeWidget* listaPanou(QWidget* parent, const char* nume)
{
    return ListaRaport(parent, nume);
}

// Ends the program: at once when its event loop runs, otherwise as soon as it starts.
void inchideProgramul(int cod)
{
    // QCoreApplication::exit has no effect before the event loop runs. A failure during an early
    // load would then leave the program open, so in that case the call is queued and runs when the
    // loop starts. The code is captured by value because the lambda outlives this call.
    if (QThread::currentThread()->loopLevel() > 0)
        QCoreApplication::exit(cod);
    else
        QMetaObject::invokeMethod(qApp, [cod] { QCoreApplication::exit(cod); }, Qt::QueuedConnection);
}

} // namespace

QString frmMain::MesajCerereDisparuta(const QString& nrCerere)
{
    return MesajCerereScoasaDinLista(nrCerere);
}

// ---------------------------------------------------------------------------
// Building the window

frmMain::frmMain(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(TitluProgram);
    resize(Twips(14775), Twips(8265) + 60);
    // The size set just before is the one the window returns to when it is no longer maximized.
    setWindowState(Qt::WindowMaximized);

    auto* centru = new QWidget(this);
    centru->setObjectName(QStringLiteral("centru"));
    setCentralWidget(centru);

    // Both builders parent their frames to centralWidget(), so the central widget must already be
    // set.
    construiesteCautarea();
    construiesteBaraButoane();

    modelCereri = new ModelCereri(this);
    // Told by any window that an application was deleted on another PC:
    // every row deleted elsewhere leaves the list.
    AscultaCereriSterse(this, [this] { ScoateCererileSterse(); });
    lvwCereri = new QTreeView(centru);
    lvwCereri->setObjectName(QStringLiteral("lvwCereri"));
    lvwCereri->setModel(modelCereri);
    lvwCereri->setRootIsDecorated(false);
    // Lets the view measure one row instead of all of them, which matters for a long register; it
    // holds only while all rows have the same height.
    lvwCereri->setUniformRowHeights(true);
    lvwCereri->setAllColumnsShowFocus(true);
    lvwCereri->setItemsExpandable(false);
    lvwCereri->setSelectionMode(QAbstractItemView::SingleSelection);
    lvwCereri->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvwCereri->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvwCereri->header()->setSectionsClickable(true);
    lvwCereri->header()->setSectionsMovable(false);
    lvwCereri->header()->setStretchLastSection(false);
    // The filter sits on two objects because keys reach the view itself, while mouse presses,
    // paints and resizes arrive at its viewport.
    lvwCereri->installEventFilter(this);
    lvwCereri->viewport()->installEventFilter(this);
    // The address column takes the width the others leave. Its own resize is skipped, since
    // LatimeAdresa causes it and would be started again by it.
    connect(lvwCereri->header(), &QHeaderView::sectionResized, this, [this](int coloana) {
        if (coloana != ColAdresa)
            LatimeAdresa();
    });
    // Qt counts sections from 0 and the handler from 1: a click on section 0 is passed on as
    // column 1, "ID".
    connect(lvwCereri->header(), &QHeaderView::sectionClicked, this,
            [this](int coloana) { lvwCereri_ColumnClick(coloana + 1); });
    // The selection model belongs to the model set above: another setModel would bring a new one
    // and lose this connection. m_umplere holds back only lvwCereri_ItemClick; the form entries
    // follow the selection in either case.
    connect(lvwCereri->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        if (!m_umplere)
            lvwCereri_ItemClick();
        ActiveazaFormulare();
    });
    connect(lvwCereri, &QAbstractItemView::doubleClicked, this, [this] { lvwCereri_DblClick(); });

    // Makes the page buttons, lblExplic and pagini, which the layout below places, so it has to
    // run first.
    construiestePagini();

    auto* tot = new QVBoxLayout(centru);
    tot->setContentsMargins(Twips(30), Twips(30), Twips(30), 0);
    tot->setSpacing(Twips(30));
    tot->addWidget(fraCaut);
    tot->addWidget(picSus);
    // Only the list stretches: the search frame, the button bar and the pages have fixed heights,
    // so a taller window shows more rows.
    tot->addWidget(lvwCereri, 1);
    auto* randOpt = new QHBoxLayout;
    randOpt->setSpacing(0);
    // All four buttons go into the row; the hidden ones take no space in it.
    for (QPushButton* b : opt)
        randOpt->addWidget(b);
    randOpt->addSpacing(Twips(5490 - 5445));
    randOpt->addWidget(lblExplic, 1);
    tot->addSpacing(Twips(300));
    tot->addLayout(randOpt);
    tot->addWidget(pagini);

    construiesteBaraStare();
    construiesteMeniuri();

    // A child of the window itself and in no layout, so it floats over the controls;
    // PozitioneazaNotificare has to place it by hand.
    picNotific = new PanouNotificare(this);
    picNotific->hide();
    picNotific->setCursor(Qt::PointingHandCursor);
    connect(picNotific, &PanouNotificare::clicked, this, &frmMain::picNotific_Click);

    TimerMSG_UPD = new QTimer(this);
    TimerMSG_UPD->setObjectName(QStringLiteral("TimerMSG_UPD"));
    // Only prepared here: Form_Load starts this timer after its loading steps have succeeded.
    TimerMSG_UPD->setInterval(1567);
    connect(TimerMSG_UPD, &QTimer::timeout, this, &frmMain::TimerMSG_UPD_Timer);
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // One step of the notice's slide every 100 ms, from ArataNotificare until Timer1_Timer finds
    // it in place.
    Timer1->setInterval(100);
    connect(Timer1, &QTimer::timeout, this, &frmMain::Timer1_Timer);
}

// The controls made here are direct or indirect children of the window, so Qt deletes them with
// it.
frmMain::~frmMain() = default;

void frmMain::construiesteCautarea()
{
    fraCaut = new QGroupBox(centralWidget());
    fraCaut->setObjectName(QStringLiteral("fraCaut"));
    fraCaut->setFixedHeight(Twips(2865));

    // The position in this table is the field's index everywhere: in txtCauta, lblCauta, the grid
    // and the tab order. Reordering it would put captions beside the wrong fields.
    static const char* const etichete[6] = {"CNP", "Nume", "Prenume", "Nr cerere", "Nr", "Nr dosar"};
    for (int i = 0; i < 6; ++i) {
        const auto k = static_cast<std::size_t>(i);
        txtCauta[k] = new QLineEdit(fraCaut);
        txtCauta[k]->setObjectName(QStringLiteral("txtCauta(%1)").arg(i));
        lblCauta[k] = new QLabel(QString::fromLatin1(etichete[i]), fraCaut);
        lblCauta[k]->setObjectName(QStringLiteral("lblCauta(%1)").arg(i));
        lblCauta[k]->setBuddy(txtCauta[k]);
        // Enter in any of these fields runs the same search as the button.
        connect(txtCauta[k], &QLineEdit::returnPressed, this, &frmMain::cmdCauta_Click);
    }
    // A CNP has 13 digits.
    LimitaTastare(txtCauta[0], 13);
    for (QLineEdit* t : txtCauta)
        FieldBehaviour::spuneLimita(t);
    cboStrada = new QComboBox(fraCaut);
    cboStrada->setObjectName(QStringLiteral("cboStrada"));
    cboStrada->setEditable(true);
    // A combo box has no returnPressed signal of its own, so eventFilter turns Enter into a search
    // here and in lstStare.
    cboStrada->installEventFilter(this);
    lblStrada = new QLabel(QStringLiteral("Str /sat"), fraCaut);
    lblStrada->setObjectName(QStringLiteral("lblStrada"));

    lstStare = new QListWidget(fraCaut);
    lstStare->setObjectName(QStringLiteral("lstStare"));
    // Each click switches one state on or off, so several can be chosen without holding Ctrl.
    lstStare->setSelectionMode(QAbstractItemView::MultiSelection);
    lstStare->installEventFilter(this);

    cmdCauta = new QPushButton(QStringLiteral("&Cauta"), fraCaut);
    cmdCauta->setObjectName(QStringLiteral("cmdCauta"));
    cmdCauta->setToolTip(QStringLiteral("ALT-C: Cautare date conform filtrelor setate"));
    cmdCauta->setMinimumHeight(Twips(495));
    // Its width stays whatever the result text under it.
    cmdCauta->setFixedWidth(std::max(Twips(1215), cmdCauta->sizeHint().width()));
    connect(cmdCauta, &QPushButton::clicked, this, &frmMain::cmdCauta_Click);
    lblRezul = new QLabel(fraCaut);
    lblRezul->setObjectName(QStringLiteral("lblRezul"));
    QFont bold = lblRezul->font();
    bold.setBold(true);
    lblRezul->setFont(bold);

    cmdExit = new QPushButton(QStringLiteral("&Iesire"), fraCaut);
    cmdExit->setObjectName(QStringLiteral("cmdExit"));
    cmdExit->hide();
    connect(cmdExit, &QPushButton::clicked, this, &frmMain::cmdExit_Click);
    Command1 = new QPushButton(QStringLiteral("Command1"), fraCaut);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->hide();
    connect(Command1, &QPushButton::clicked, this, &frmMain::Command1_Click);

    fraTarvo = new QGroupBox(fraCaut);
    fraTarvo->setObjectName(QStringLiteral("fraTarvo"));
    fraTarvo->setFixedSize(Twips(3705), Twips(2505));
    auto* credite = new QLabel(QStringLiteral("Kestrova105\n"
                                              "Registrul cererilor pentru\n"
                                              "alocatia de sustinere a familiei\n\n"
                                              "Realizat de echipa Kestrova\n"
                                              "Telefon: 0700-111222\n"
                                              "E-mail: suport@kestrova.ro"),
                               fraTarvo);
    credite->setObjectName(QStringLiteral("lblCredite"));
    credite->setAlignment(Qt::AlignCenter);
    auto* lc = new QVBoxLayout(fraTarvo);
    lc->addWidget(credite);

    auto* campuri = new QGridLayout;
    // Index 4, "Nr", is left out because it stands beside the street in the last row.
    const int ordine[] = {0, 1, 2, 3, 5};
    int rand = 0;
    for (const int i : ordine) {
        campuri->addWidget(lblCauta[static_cast<std::size_t>(i)], rand, 0);
        campuri->addWidget(txtCauta[static_cast<std::size_t>(i)], rand, 1);
        ++rand;
    }
    campuri->addWidget(lblStrada, rand, 0);
    campuri->addWidget(cboStrada, rand, 1);
    campuri->addWidget(lblCauta[4], rand, 2);
    campuri->addWidget(txtCauta[4], rand, 3);
    // The street controls keep their cells, but hidden widgets take no room, so their row closes
    // up. An explicit hide also stays in force when the frame is shown.
    for (QWidget* w : {static_cast<QWidget*>(lblStrada), static_cast<QWidget*>(cboStrada),
                       static_cast<QWidget*>(lblCauta[4]), static_cast<QWidget*>(txtCauta[4])})
        w->hide();
    // After the five fields rand is 5, the street's row; stretching the empty row 6 keeps the
    // fields at the top.
    campuri->setRowStretch(rand + 1, 1);

    auto* stanga = new QWidget(fraCaut);
    // setLayout moves the fields, created on fraCaut, under this widget, so its maximum width
    // limits the whole column.
    stanga->setLayout(campuri);
    stanga->setMaximumWidth(Twips(3600));

    auto* dreaptaCautare = new QVBoxLayout;
    dreaptaCautare->addWidget(cmdCauta, 0, Qt::AlignLeft);
    dreaptaCautare->addWidget(lblRezul);
    dreaptaCautare->addStretch(1);
    dreaptaCautare->addWidget(cmdExit);
    dreaptaCautare->addWidget(Command1);

    auto* l = new QHBoxLayout(fraCaut);
    l->addWidget(stanga);
    l->addWidget(lstStare);
    lstStare->setMaximumWidth(Twips(2400));
    l->addLayout(dreaptaCautare);
    l->addStretch(1);
    l->addWidget(fraTarvo, 0, Qt::AlignRight | Qt::AlignTop);

    // Each call puts its second widget right after its first, so the chain has to be built from
    // front to back. It passes from field 3 to field 5 because field 4 is hidden.
    setTabOrder(txtCauta[0], txtCauta[1]);
    setTabOrder(txtCauta[1], txtCauta[2]);
    setTabOrder(txtCauta[2], txtCauta[3]);
    setTabOrder(txtCauta[3], txtCauta[5]);
    setTabOrder(txtCauta[5], lstStare);
    setTabOrder(lstStare, cmdCauta);
}

void frmMain::construiesteBaraButoane()
{
    picSus = new QWidget(centralWidget());
    picSus->setObjectName(QStringLiteral("picSus"));
    picSus->setFixedHeight(Twips(585));
    // Alt+C is the search's: editing and printing take other letters.
    cmdAdd = buton(picSus, "cmdAdd", QStringLiteral("Cerere nou&a"), 1335);
    cmdEdit = buton(picSus, "cmdEdit", QStringLiteral("C&orectare cerere selectata"), 1695);
    cmdDelete = buton(picSus, "cmdDelete", QStringLiteral("&Stergere cerere selectata"), 1845);
    cmdCerere = buton(picSus, "cmdCerere", QStringLiteral("&Tiparire cerere selectata"), 1815);
    cmdSelect = buton(picSus, "cmdSelect", QStringLiteral(" &v"), 315);
    // The narrow pop-up button beside its command, not a full-width button.
    cmdSelect->setMinimumWidth(Twips(315));
    cmdSelect->setMaximumWidth(Twips(315) + 8);
    cmdPrintAncheta = buton(picSus, "cmdPrintAncheta", QStringLiteral("Tiparire Anc&heta"), 1695);
    cmdFisaCalcul = buton(picSus, "cmdFisaCalcul", QStringLiteral("&Fisa de calcul"), 1815);
    cmdDeclaratie = buton(picSus, "cmdDeclaratie", QStringLiteral("&Declaratie"), 1815);
    // These commands need an application, so they wait for ActiveazaButoane. cmdAdd is not among
    // them: VerificaNrCereri sets it by another condition.
    for (QPushButton* b : {cmdEdit, cmdDelete, cmdCerere, cmdSelect, cmdPrintAncheta, cmdFisaCalcul, cmdDeclaratie})
        b->setEnabled(false);
    lblDataFisa = new QLabel(QStringLiteral("Data emiterii fisei"), picSus);
    lblDataFisa->setObjectName(QStringLiteral("lblDataFisa"));
    lblDataFisa->hide();
    dtpDataFisa = new DataOptionala(picSus);
    dtpDataFisa->setObjectName(QStringLiteral("dtpDataFisa"));
    dtpDataFisa->goleste();
    dtpDataFisa->hide();

    auto* l = new QHBoxLayout(picSus);
    l->setContentsMargins(Twips(60), Twips(30), Twips(60), Twips(30));
    l->setSpacing(Twips(60));
    l->addWidget(cmdAdd);
    l->addWidget(cmdEdit);
    l->addWidget(cmdDelete);
    l->addWidget(cmdCerere);
    // The negative space cancels the layout's own spacing except for one pixel, so the pop-up
    // button stands right against cmdCerere.
    l->addSpacing(-Twips(60) + 1);
    l->addWidget(cmdSelect);
    l->addWidget(cmdPrintAncheta);
    l->addWidget(cmdFisaCalcul);
    l->addWidget(cmdDeclaratie);
    l->addWidget(lblDataFisa);
    l->addWidget(dtpDataFisa);
    l->addStretch(1);

    connect(cmdAdd, &QPushButton::clicked, this, &frmMain::cmdAdd_Click);
    connect(cmdEdit, &QPushButton::clicked, this, &frmMain::cmdEdit_Click);
    connect(cmdDelete, &QPushButton::clicked, this, &frmMain::cmdDelete_Click);
    connect(cmdCerere, &QPushButton::clicked, this, &frmMain::cmdCerere_Click);
    connect(cmdSelect, &QPushButton::clicked, this, &frmMain::cmdSelect_Click);
    connect(cmdPrintAncheta, &QPushButton::clicked, this, &frmMain::cmdPrintAncheta_Click);
    connect(cmdFisaCalcul, &QPushButton::clicked, this, &frmMain::cmdFisaCalcul_Click);
    connect(cmdDeclaratie, &QPushButton::clicked, this, &frmMain::cmdDeclaratie_Click);
}

void frmMain::construiestePagini()
{
    static const char* const titluri[4] = {"Anchete", "Dispozitii", "Plati", "Adeverinte"};
    grupOpt = new QButtonGroup(this);
    grupOpt->setExclusive(true);
    for (int i = 0; i < 4; ++i) {
        auto* b = new QPushButton(QString::fromLatin1(titluri[i]), centralWidget());
        b->setObjectName(QStringLiteral("opt(%1)").arg(i));
        b->setCheckable(true);
        b->setFixedSize(Twips(1365), Twips(345));
        // The id equals the page's index in pagini: idClicked passes it to opt_Click, which shows
        // the page of that index.
        grupOpt->addButton(b, i);
        opt[static_cast<std::size_t>(i)] = b;
    }
    // setChecked does not emit idClicked, so opt_Click does not run here; the matching page is
    // chosen at the end of this method.
    opt[0]->setChecked(true);
    opt[2]->hide();
    opt[3]->hide();
    connect(grupOpt, &QButtonGroup::idClicked, this, &frmMain::opt_Click);

    lblExplic = new QLabel(centralWidget());
    lblExplic->setObjectName(QStringLiteral("lblExplic"));
    lblExplic->setMinimumWidth(Twips(5535));

    pagini = new QStackedWidget(centralWidget());
    pagini->setObjectName(QStringLiteral("pagini"));
    pagini->setFixedHeight(Twips(2265));
    for (int i = 0; i < 4; ++i) {
        auto* p = new QWidget(pagini);
        p->setObjectName(QStringLiteral("picMain(%1)").arg(i));
        picMain[static_cast<std::size_t>(i)] = p;
        pagini->addWidget(p);
    }

    // inquiries
    lvwAnchete = listaPanou(picMain[0], "lvwAnchete");
    picJos = new QWidget(picMain[0]);
    picJos->setObjectName(QStringLiteral("picJos"));
    picJos->setFixedHeight(Twips(645));
    cmdAddAncheta = buton(picJos, "cmdAddAncheta", QStringLiteral("Ancheta no&ua"), 1425);
    cmdEditAncheta = buton(picJos, "cmdEditAncheta", QStringLiteral("&Modificare ancheta"), 1965);
    cmdDelAncheta = buton(picJos, "cmdDelAncheta", QStringLiteral("Stergere ancheta"), 1695);
    // Every letter of its caption is another control's: a key of its own.
    cmdDelAncheta->setShortcut(QKeySequence(Qt::ALT | Qt::Key_W));
    cmdDelAncheta->setToolTip(QStringLiteral("ALT-W: Stergere ancheta"));
    aseazaPanou(picMain[0], lvwAnchete, picJos, 150, {cmdAddAncheta, cmdEditAncheta, cmdDelAncheta});
    connect(cmdAddAncheta, &QPushButton::clicked, this, &frmMain::cmdAddAncheta_Click);
    connect(cmdEditAncheta, &QPushButton::clicked, this, &frmMain::cmdEditAncheta_Click);
    connect(cmdDelAncheta, &QPushButton::clicked, this, &frmMain::cmdDelAncheta_Click);

    // decisions
    lvwDispozitii = listaPanou(picMain[1], "lvwDispozitii");
    picJos2 = new QWidget(picMain[1]);
    picJos2->setObjectName(QStringLiteral("picJos2"));
    picJos2->setFixedHeight(Twips(645));
    // Alt+U and Alt+M are also used on the inquiries page. They do not clash, because only the
    // page in front is visible and hidden buttons do not answer their shortcuts.
    cmdAddDisp = buton(picJos2, "cmdAddDisp", QStringLiteral("Dispozitie no&ua"), 1635);
    cmdEditDisp = buton(picJos2, "cmdEditDisp", QStringLiteral("&Modificare dispozitie"), 1965);
    cmdDelDisp = buton(picJos2, "cmdDelDisp", QStringLiteral("Stergere dispo&zitie"), 1695);
    cmdPrintDisp = buton(picJos2, "cmdPrintDisp", QStringLiteral("Tiparire Dis&pozitie"), 1695);
    aseazaPanou(picMain[1], lvwDispozitii, picJos2, 60, {cmdAddDisp, cmdEditDisp, cmdDelDisp, cmdPrintDisp});
    connect(cmdAddDisp, &QPushButton::clicked, this, &frmMain::cmdAddDisp_Click);
    connect(cmdEditDisp, &QPushButton::clicked, this, &frmMain::cmdEditDisp_Click);
    connect(cmdDelDisp, &QPushButton::clicked, this, &frmMain::cmdDelDisp_Click);
    connect(cmdPrintDisp, &QPushButton::clicked, this, &frmMain::cmdPrintDisp_Click);
    connect(lvwDispozitii, &QTreeWidget::itemDoubleClicked, this, [this] { lvwDispozitii_DblClick(); });

    // payments and certificates: nothing fills them, and their buttons are
    // hidden; their lists are made when their page is first shown
    pagini->setCurrentIndex(0);
}

void frmMain::construiestePaginaGoala(int index)
{
    // A reference to the member itself, so the assignment below also records that the page is
    // built and a second visit returns at once. The index must be 2 or 3: anything but 2 is taken
    // for the certificates page.
    QTreeWidget*& lista = index == 2 ? lvwPlati : lvwAdeverinte;
    if (lista)
        return;
    lista = listaPanou(picMain[static_cast<std::size_t>(index)], index == 2 ? "lvwPlati" : "lvwAdeverinte");
    // A widget takes only one layout, another reason why this part must run once for each page.
    auto* v = new QVBoxLayout(picMain[static_cast<std::size_t>(index)]);
    v->setContentsMargins(0, 0, 0, 0);
    v->addWidget(lista);
}

void frmMain::construiesteBaraStare()
{
    sbrMain = new QStatusBar(this);
    sbrMain->setObjectName(QStringLiteral("sbrMain"));
    sbrMain->setSizeGripEnabled(true);
    setStatusBar(sbrMain);
    for (int i = 0; i < 5; ++i) {
        auto* p = new QLabel(sbrMain);
        p->setObjectName(QStringLiteral("sbrPanel(%1)").arg(i + 1));
        p->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
        p->setMinimumHeight(Twips(435) - 8);
        // QLabel has no double-click signal, so eventFilter watches the panels.
        p->installEventFilter(this);
        sbrPanel[static_cast<std::size_t>(i)] = p;
    }
    sbrMain->addWidget(sbrPanel[0]);
    sbrMain->addWidget(sbrPanel[1]);
    sbrMain->addWidget(sbrPanel[2]);
    sbrMain->addWidget(sbrPanel[3], 1);
    sbrMain->addPermanentWidget(sbrPanel[4]);
    // Stays hidden unless AfisVersiune can read the version file.
    sbrPanel[4]->hide();

    m_completare = new QTimer(this);
    m_completare->setSingleShot(true);
    // With a zero interval it fires as soon as the waiting events have been handled, and only once
    // for each start.
    m_completare->setInterval(0);
    connect(m_completare, &QTimer::timeout, this, [this] { DupaPrimulDesen(); });
    m_ceas = new QTimer(this);
    // The panel shows minutes only, but a tick every second keeps it at most about a second behind
    // the clock.
    m_ceas->setInterval(1000);
    const auto ora = [this] { sbrPanel[1]->setText(QStringLiteral(" ") + QTime::currentTime().toString(QStringLiteral("HH:mm")) + QStringLiteral(" ")); };
    connect(m_ceas, &QTimer::timeout, this, ora);
    // Fills the panel now, because the timer's first tick comes a second later.
    ora();
    m_ceas->start();
}


// ---------------------------------------------------------------------------
// Opening and layout

void frmMain::showEvent(QShowEvent* e)
{
    QMainWindow::showEvent(e);
    // Form_Load may have been called before the window was shown, and later shows must not load
    // again.
    if (!m_incarcat)
        Form_Load();
    // Started minimised: nothing is painted, the taskbar shows the icon.
    if (isMinimized())
        DupaPrimulDesen();
    // The frame's size is counted in frameGeometry only once the window has been shown, so the
    // notice is placed again here.
    PozitioneazaNotificare();
}

void frmMain::DupaPrimulDesen()
{
    // The window's icon: the style looks it up in the desktop's icon theme
    // first, which on a desktop costs more than the whole list's first page.
    if (!m_areIcoana) {
        // This method can run several times, since paints bring it back while keys are left for
        // later; the icon is set only the first time.
        m_areIcoana = true;
        setWindowIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    }
    CompleteazaLista();
}

bool frmMain::Form_Load()
{
    if (m_incarcat)
        return true;
    // Set before the steps run, so that a show event arriving during them does not start a second
    // load. It stays set after a failure too, when the program is being closed.
    m_incarcat = true;
    try {
        // The columns are set up before any rows are put under them.
        InitColoaneCereri();
        InitColoaneAnchete();
        InitColoaneDispozitii();
        IncarcaStrazi();
        AfisTitlu();
        IncarcaCereri();
        IncarcaStari();
        const QDate azi = QDate::currentDate();
        // NumeLuni is indexed with the month number itself, 1 to 12: for March, entry 3 is read.
        sbrPanel[0]->setText(QStringLiteral(" %1 %2 %3 ")
                                 .arg(azi.day())
                                 .arg(NumeLuni[static_cast<std::size_t>(azi.month())])
                                 .arg(azi.year()));
        AfisLunaActiva();
        sbrPanel[3]->setText(LinieContact);
        AfisVersiune();
        // The setting is tested first, so the register is not searched for expiring certificates
        // when the notice is turned off.
        if (setari().NotificareActe != 0 && ActeCareExpira())
            ArataNotificare();
        TimerMSG_UPD->start();
        return true;
    } catch (const DbError& e) {
        // A step that failed may have left its wait cursor on. Without an override cursor this
        // call does nothing.
        QApplication::restoreOverrideCursor();
        showError(e.number(), e.description());
        // This only asks for the end: control still returns through showEvent, and the loop stops
        // afterwards with code 1.
        inchideProgramul(1);
        return false;
    }
}

void frmMain::AfisTitlu()
{
    // Without a row of town hall data the title says so, the clerk is asked to enter it, and new
    // applications stay blocked.
    const std::optional<Row> primarie = primarie::PrimulRand(BD());
    if (primarie) {
        setWindowTitle(TitluProgram + primarie->text(QStringLiteral("Denumire")));
        VerificaNrCereri(true);
    } else {
        setWindowTitle(TitluProgram + QStringLiteral("Nu exista date!"));
        ui().message(QStringLiteral("Introduceti datele primariei!"));
        VerificaNrCereri(false);
    }
}

void frmMain::VerificaNrCereri(bool activ)
{
    // Two separate conditions: commands on an application need one to exist, adding one needs the
    // town hall's data. With the data entered and an empty register, cmdAdd is enabled and cmdEdit
    // is not.
    ActiveazaButoane(ListaCereri::ExistaCereri());
    cmdAdd->setEnabled(activ);
}

void frmMain::AfisVersiune()
{
    // The version file is installed beside the program.
    QFile f(QDir(CaleAplicatie).filePath(QStringLiteral("version.txt")));
    // A file that is missing or cannot be opened is no failure: the version panel simply stays
    // hidden.
    if (!f.exists() || !f.open(QIODevice::ReadOnly))
        return;
    // The file ends with CR LF: only the version is shown.
    sbrPanel[4]->setText(QStringLiteral("Versiune: ") + QString::fromLatin1(f.readAll()).trimmed());
    sbrPanel[4]->show();
}

void frmMain::opt_Click(int index)
{
    ArataPagina(index);
}

void frmMain::ArataPagina(int index)
{
    // An index out of range leaves the page as it is; the label is refreshed in either case.
    if (index >= 0 && index < pagini->count()) {
        // The lists of these two pages are made on their first visit, before the page comes to the
        // front.
        if (index == 2 || index == 3)
            construiestePaginaGoala(index);
        pagini->setCurrentIndex(index);
    }
    afiseazaExplicatia();
}

void frmMain::resizeEvent(QResizeEvent* e)
{
    QMainWindow::resizeEvent(e);
    if (isMinimized())
        return;
    PozitioneazaNotificare();
}

void frmMain::PozitioneazaNotificare()
{
    // Outer size of the window, and where its own area begins inside the frame.
    const QRect exterior = frameGeometry();
    const QRect interior = geometry();
    const int dx = interior.x() - exterior.x();
    const int dy = interior.y() - exterior.y();
    // The design places the notice in the area under the menu bar.
    const int sub = menuBar()->isVisible() ? menuBar()->height() : 0;
    // move() counts from the window's inner area, while the distance is measured from the outer
    // edge, so the frame's offset is taken off. With an outer width of 1000, a notice 250 wide, a
    // margin of 18 and a frame of 8, left is 1000 - 250 - 18 - 8 = 724.
    const int left = exterior.width() - picNotific->width() - Twips(270) - dx;
    // The start of the slide, with the notice's top 600 twips above the outer bottom edge. Once
    // Timer1 has stopped, the resting place at 1670 twips replaces it; a resize during the slide
    // therefore begins it again.
    int top = exterior.height() - Twips(600) - dy + sub;
    if (!Timer1->isActive())
        top = exterior.height() - Twips(1670) - dy + sub;
    picNotific->move(left, top);
    // The notice shares its parent with the central widget, so it is brought to the front to stay
    // uncovered.
    picNotific->raise();
}


bool frmMain::eventFilter(QObject* watched, QEvent* event)
{
    // What the list's menu asks of the click or key that calls it.
    if ((event->type() == QEvent::MouseButtonPress && watched == lvwCereri->viewport())
        || (event->type() == QEvent::KeyPress && watched == lvwCereri))
        m_scoaseLaApasare = m_randuriScoase;
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
        if (watched == lvwCereri) {
            // These keys are consumed, so the view does not also act on them, as its search by
            // typed letter would on A. Other keys go on to the view, and the arrows still move the
            // selection.
            if (enter || key == Qt::Key_Delete || key == Qt::Key_A) {
                lvwCereri_KeyDown(key);
                return true;
            }
        } else if ((watched == lstStare || watched == cboStrada) && enter) {
            cmdCauta_Click();
            return true;
        }
    } else if (event->type() == QEvent::Resize && watched == lvwCereri->viewport()) {
        // The viewport also narrows when a vertical scroll bar appears without the window changing
        // size, so its own resize is watched.
        LatimeAdresa();
    } else if (event->type() == QEvent::Paint && watched == lvwCereri->viewport() && (!m_desenat || m_listaIncompleta)) {
        // The list is painted (the first time, or with keys left for later):
        // what the frame does not need follows once what the paint leaves
        // queued (the frame brought to the screen) and the window system's
        // waiting events have been handled.
        m_desenat = true;
        // A further paint before the timer fires only restarts it. The paint event itself is not
        // consumed and goes on to the view.
        QMetaObject::invokeMethod(m_completare, qOverload<>(&QTimer::start), Qt::QueuedConnection);
    } else if (event->type() == QEvent::MouseButtonDblClick) {
        for (std::size_t i = 0; i < sbrPanel.size(); ++i)
            if (watched == sbrPanel[i]) {
                // The array counts from 0 and the handler from 1: a double click on sbrPanel[3],
                // the contact line, is reported as panel 4.
                sbrMain_PanelDblClick(static_cast<int>(i) + 1);
                return true;
            }
    }
    return QMainWindow::eventFilter(watched, event);
}


void frmMain::ActiveazaButoane(bool activ)
{
    cmdEdit->setEnabled(activ);
    cmdDelete->setEnabled(activ);
    const QDir program(CaleAplicatie);
    // These three commands need both files beside the program. When one is missing they are left
    // untouched rather than disabled, and so keep the disabled state that construiesteBaraButoane
    // gave them.
    if (QFileInfo(program.filePath(QStringLiteral("Acte/sql_cerere.txt"))).isFile() &&
        QFileInfo(program.filePath(QStringLiteral("StartCerereWeb.html"))).isFile()) {
        cmdCerere->setEnabled(activ);
        cmdSelect->setEnabled(activ);
        cmdPrintAncheta->setEnabled(activ);
    }
    // The sheet and the declaration are both of the selected application.
    cmdFisaCalcul->setEnabled(activ);
    cmdDeclaratie->setEnabled(activ);
    cmdAddAncheta->setEnabled(activ);
    cmdAddDisp->setEnabled(activ);
    // The menu entries of the printed forms are brought up to date together with the buttons.
    ActiveazaFormulare();
}

// cmdAddAncheta is not switched here: adding needs only an application, while these two work on an
// existing inquiry.
void frmMain::ActiveazaButoaneAnchete(bool activ)
{
    cmdEditAncheta->setEnabled(activ);
    cmdDelAncheta->setEnabled(activ);
}

// As with the inquiries, cmdAddDisp is left out because it does not need an existing decision.
void frmMain::ActiveazaButoaneDispozitii(bool activ)
{
    cmdEditDisp->setEnabled(activ);
    cmdDelDisp->setEnabled(activ);
    cmdPrintDisp->setEnabled(activ);
}

bool frmMain::ActeCareExpira()
{
    return ListaCereri::ActeCareExpira(QDate::currentDate());
}

void frmMain::ArataNotificare()
{
    const QDate azi = QDate::currentDate();
    picNotific->Deseneaza(QStringLiteral("Aveti acte care expira in luna ") +
                              NumeLuni[static_cast<std::size_t>(azi.month())] + QStringLiteral(" !"),
                          QStringLiteral("Click pentru a detalii."));
    picNotific->show();
    // Must come before the placing: PozitioneazaNotificare picks the start of the slide only while
    // Timer1 runs. In the other order the notice would appear at its resting place and the first
    // tick would stop the timer.
    Timer1->start();
    PozitioneazaNotificare();
}

void frmMain::Timer1_Timer()
{
    const QRect exterior = frameGeometry();
    const int dy = geometry().y() - exterior.y();
    const int sub = menuBar()->isVisible() ? menuBar()->height() : 0;
    // The same resting place as in PozitioneazaNotificare, worked out at each tick because the
    // window may have been resized. The two formulas must change together, or the notice would
    // jump at the next resize.
    const int limita = exterior.height() - Twips(1670) - dy + sub;
    // The way from 600 to 1670 twips is 1070, so at 60 a tick the slide takes about 18 ticks,
    // nearly two seconds. The last step may pass the limit by less than one step.
    if (picNotific->y() > limita)
        picNotific->move(picNotific->x(), picNotific->y() - Twips(60));
    else
        Timer1->stop();
}

void frmMain::picNotific_Click()
{
    // The notice is not hidden here but by the function handed to the dialog, so it stays until
    // the dialog calls it. Stopping the timer as well ends a slide still under way. The dialog is
    // a local object and lives until execDialog returns.
    frmListaActeExpira f(
        [this] {
            Timer1->stop();
            picNotific->hide();
        },
        this, &frmAddCerere::EditeazaLaMembru);
    ui().execDialog(f);
}

} // namespace kestrova
