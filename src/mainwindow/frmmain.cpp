#include "mainwindow/frmmain.h"

#include "application/frmaddcerere.h"
#include "application/salvarecerere.h"
#include "core/frmabout.h"
#include "core/frmchlunaan.h"
#include "core/frmlogin.h"
#include "core/frmoptiuni.h"
#include "core/functii.h"
#include "core/globals.h"
#include "household/frmadeverinte.h"
#include "household/frmlistaacteexpira.h"
#include "mainwindow/modelcereri.h"
#include "platform/ui/panoulistare.h"
#include "platform/ui/dataoptionala.h"
#include "platform/ui/ui.h"
#include "reference/frmbarembun.h"
#include "reference/frmdateprimarie2.h"
#include "reference/frmgenerarean.h"
#include "reference/frmisr.h"
#include "webform/formularweb.h"
#include "webform/frmupdatelog.h"
#include "webform/updater.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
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
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QScopeGuard>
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

const QString TitluProgram = QStringLiteral("Vendral: ");
// The supplier's contact line of status panel 4.
const QString LinieContact = QStringLiteral(" Asistenta tehnica: 0700-111222, suport@kestrova.ro ");
const QString MesajNegasit = QStringLiteral("Randul curent nu a fost gasit. Dati clic pe Cauta!");

QPushButton* buton(QWidget* parent, const char* nume, const QString& text, int latimeTwips, int inaltimeTwips = 495)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(nume));
    b->setMinimumWidth(Twips(latimeTwips));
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
    l->addStretch(1);
    auto* v = new QVBoxLayout(pagina);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    v->addWidget(lista, 1);
    v->addWidget(bara);
}

QTreeWidget* listaPanou(QWidget* parent, const char* nume)
{
    return ListaRaport(parent, nume);
}

void coloane(QTreeWidget* l, const std::initializer_list<std::pair<const char*, int>>& c)
{
    QStringList titluri;
    for (const auto& [titlu, latime] : c)
        titluri << QString::fromLatin1(titlu);
    l->setColumnCount(static_cast<int>(titluri.size()));
    l->setHeaderLabels(titluri);
    // The design's widths are meant for the 8-point system font, 13 pixels
    // high; a title always shows whole.
    const double scara = std::max(1.0, QFontMetrics(l->font()).height() / 13.0);
    int i = 0;
    for (const auto& [titlu, latime] : c) {
        if (latime == 0)
            l->setColumnHidden(i, true);
        else
            l->setColumnWidth(i, std::max(qRound(Twips(latime) * scara), l->header()->sectionSizeHint(i)));
        ++i;
    }
}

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

// Ends the program: at once when its event loop runs, otherwise as soon as it starts.
void inchideProgramul(int cod)
{
    if (QThread::currentThread()->loopLevel() > 0)
        QCoreApplication::exit(cod);
    else
        QMetaObject::invokeMethod(qApp, [cod] { QCoreApplication::exit(cod); }, Qt::QueuedConnection);
}

} // namespace

// ---------------------------------------------------------------------------
// Controls whose window is not built yet

QSet<QString>& frmMain::ComenziNeconstruite()
{
    static QSet<QString> nume = {
    };
    return nume;
}

void frmMain::Activeaza(QWidget* control, bool activ)
{
    control->setEnabled(activ && !ComenziNeconstruite().contains(control->objectName()));
}

// ---------------------------------------------------------------------------
// The notice panel

PanouNotificare::PanouNotificare(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("picNotific"));
    setFixedSize(Twips(3975), Twips(765));
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPointSizeF(8.25);
    f.setBold(true);
    setFont(f);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(255, 255, 225));
    p.setColor(QPalette::WindowText, QColor(0, 0, 128));
    setPalette(p);
}

void PanouNotificare::Deseneaza(const QString& linia1, const QString& linia2)
{
    m_linia1 = linia1;
    m_linia2 = linia2;
    // The design's size, or more when the font in use needs it for the whole text.
    const QFontMetrics fm(font());
    const int margine = Twips(150);
    setFixedSize(std::max({Twips(3975), margine + fm.horizontalAdvance(linia1) + margine,
                           Twips(1050) + fm.horizontalAdvance(linia2) + margine}),
                 std::max(Twips(765), Twips(400) + fm.height() + Twips(100)));
    update();
}

void PanouNotificare::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setPen(palette().color(QPalette::WindowText));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    const int urcare = p.fontMetrics().ascent();
    p.drawText(Twips(150), Twips(150) + urcare, m_linia1);
    p.drawText(Twips(1050), Twips(400) + urcare, m_linia2);
}

void PanouNotificare::mousePressEvent(QMouseEvent*)
{
    emit clicked();
}

// ---------------------------------------------------------------------------
// Building the window

frmMain::frmMain(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(TitluProgram);
    setWindowIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    resize(Twips(14775), Twips(8265) + 60);
    setWindowState(Qt::WindowMaximized);

    auto* centru = new QWidget(this);
    centru->setObjectName(QStringLiteral("centru"));
    setCentralWidget(centru);

    construiesteCautarea();
    construiesteBaraButoane();

    modelCereri = new ModelCereri(this);
    lvwCereri = new QTreeView(centru);
    lvwCereri->setObjectName(QStringLiteral("lvwCereri"));
    lvwCereri->setModel(modelCereri);
    lvwCereri->setRootIsDecorated(false);
    lvwCereri->setUniformRowHeights(true);
    lvwCereri->setAllColumnsShowFocus(true);
    lvwCereri->setItemsExpandable(false);
    lvwCereri->setSelectionMode(QAbstractItemView::SingleSelection);
    lvwCereri->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvwCereri->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvwCereri->header()->setSectionsClickable(true);
    lvwCereri->header()->setSectionsMovable(false);
    lvwCereri->header()->setStretchLastSection(false);
    lvwCereri->installEventFilter(this);
    lvwCereri->viewport()->installEventFilter(this);
    connect(lvwCereri->header(), &QHeaderView::sectionResized, this, [this](int coloana) {
        if (coloana != ColAdresa)
            LatimeAdresa();
    });
    connect(lvwCereri->header(), &QHeaderView::sectionClicked, this,
            [this](int coloana) { lvwCereri_ColumnClick(coloana + 1); });
    connect(lvwCereri->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        if (!m_umplere)
            lvwCereri_ItemClick();
    });
    connect(lvwCereri, &QAbstractItemView::doubleClicked, this, [this] { lvwCereri_DblClick(); });

    construiestePagini();

    auto* tot = new QVBoxLayout(centru);
    tot->setContentsMargins(Twips(30), Twips(30), Twips(30), 0);
    tot->setSpacing(Twips(30));
    tot->addWidget(fraCaut);
    tot->addWidget(picSus);
    tot->addWidget(lvwCereri, 1);
    auto* randOpt = new QHBoxLayout;
    randOpt->setSpacing(0);
    for (QPushButton* b : opt)
        randOpt->addWidget(b);
    randOpt->addSpacing(Twips(5490 - 5445));
    randOpt->addWidget(lblExplic, 1);
    tot->addSpacing(Twips(300));
    tot->addLayout(randOpt);
    tot->addWidget(pagini);

    construiesteBaraStare();
    construiesteMeniuri();

    picNotific = new PanouNotificare(this);
    picNotific->hide();
    Activeaza(picNotific, true);
    picNotific->setCursor(picNotific->isEnabled() ? Qt::PointingHandCursor : Qt::ArrowCursor);
    connect(picNotific, &PanouNotificare::clicked, this, &frmMain::picNotific_Click);

    TimerMSG_UPD = new QTimer(this);
    TimerMSG_UPD->setObjectName(QStringLiteral("TimerMSG_UPD"));
    TimerMSG_UPD->setInterval(1567);
    connect(TimerMSG_UPD, &QTimer::timeout, this, &frmMain::TimerMSG_UPD_Timer);
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(100);
    connect(Timer1, &QTimer::timeout, this, &frmMain::Timer1_Timer);
}

frmMain::~frmMain() = default;

void frmMain::construiesteCautarea()
{
    fraCaut = new QGroupBox(centralWidget());
    fraCaut->setObjectName(QStringLiteral("fraCaut"));
    fraCaut->setFixedHeight(Twips(2865));

    static const char* const etichete[6] = {"CNP", "Nume", "Prenume", "Nr cerere", "Nr", "Nr dosar"};
    for (int i = 0; i < 6; ++i) {
        const auto k = static_cast<std::size_t>(i);
        txtCauta[k] = new QLineEdit(fraCaut);
        txtCauta[k]->setObjectName(QStringLiteral("txtCauta(%1)").arg(i));
        lblCauta[k] = new QLabel(QString::fromLatin1(etichete[i]), fraCaut);
        lblCauta[k]->setObjectName(QStringLiteral("lblCauta(%1)").arg(i));
        lblCauta[k]->setBuddy(txtCauta[k]);
        connect(txtCauta[k], &QLineEdit::returnPressed, this, &frmMain::cmdCauta_Click);
    }
    txtCauta[0]->setMaxLength(13);
    cboStrada = new QComboBox(fraCaut);
    cboStrada->setObjectName(QStringLiteral("cboStrada"));
    cboStrada->setEditable(true);
    cboStrada->installEventFilter(this);
    lblStrada = new QLabel(QStringLiteral("Str /sat"), fraCaut);
    lblStrada->setObjectName(QStringLiteral("lblStrada"));

    lstStare = new QListWidget(fraCaut);
    lstStare->setObjectName(QStringLiteral("lstStare"));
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
    Command1->setEnabled(false); // it has no command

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
    for (QWidget* w : {static_cast<QWidget*>(lblStrada), static_cast<QWidget*>(cboStrada),
                       static_cast<QWidget*>(lblCauta[4]), static_cast<QWidget*>(txtCauta[4])})
        w->hide();
    campuri->setRowStretch(rand + 1, 1);

    auto* stanga = new QWidget(fraCaut);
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
    cmdSelect = buton(picSus, "cmdSelect", QStringLiteral(" v"), 315);
    cmdSelect->setMaximumWidth(Twips(315) + 8);
    cmdPrintAncheta = buton(picSus, "cmdPrintAncheta", QStringLiteral("Tiparire Ancheta"), 1695);
    cmdFisaCalcul = buton(picSus, "cmdFisaCalcul", QStringLiteral("Fisa de calcul"), 1815);
    cmdDeclaratie = buton(picSus, "cmdDeclaratie", QStringLiteral("&Declaratie"), 1815);
    for (QPushButton* b : {cmdEdit, cmdDelete, cmdCerere, cmdSelect, cmdPrintAncheta, cmdFisaCalcul, cmdDeclaratie})
        b->setEnabled(false);
    Activeaza(cmdAdd, true);
    lblDataFisa = new QLabel(QStringLiteral("Data emiterii fisei"), picSus);
    lblDataFisa->setObjectName(QStringLiteral("lblDataFisa"));
    lblDataFisa->hide();
    dtpDataFisa = new DataOptionala(picSus);
    dtpDataFisa->setObjectName(QStringLiteral("dtpDataFisa"));
    dtpDataFisa->Goleste();
    dtpDataFisa->hide();

    auto* l = new QHBoxLayout(picSus);
    l->setContentsMargins(Twips(60), Twips(30), Twips(60), Twips(30));
    l->setSpacing(Twips(60));
    l->addWidget(cmdAdd);
    l->addWidget(cmdEdit);
    l->addWidget(cmdDelete);
    l->addWidget(cmdCerere);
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
        grupOpt->addButton(b, i);
        opt[static_cast<std::size_t>(i)] = b;
    }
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
    cmdAddAncheta = buton(picJos, "cmdAddAncheta", QStringLiteral("Ancheta noua"), 1425);
    cmdEditAncheta = buton(picJos, "cmdEditAncheta", QStringLiteral("Modificare ancheta"), 1965);
    cmdDelAncheta = buton(picJos, "cmdDelAncheta", QStringLiteral("Stergere ancheta"), 1695);
    aseazaPanou(picMain[0], lvwAnchete, picJos, 150, {cmdAddAncheta, cmdEditAncheta, cmdDelAncheta});
    for (QPushButton* b : {cmdAddAncheta, cmdEditAncheta, cmdDelAncheta})
        Activeaza(b, true);
    connect(cmdAddAncheta, &QPushButton::clicked, this, &frmMain::cmdAddAncheta_Click);
    connect(cmdEditAncheta, &QPushButton::clicked, this, &frmMain::cmdEditAncheta_Click);
    connect(cmdDelAncheta, &QPushButton::clicked, this, &frmMain::cmdDelAncheta_Click);

    // decisions
    lvwDispozitii = listaPanou(picMain[1], "lvwDispozitii");
    picJos2 = new QWidget(picMain[1]);
    picJos2->setObjectName(QStringLiteral("picJos2"));
    picJos2->setFixedHeight(Twips(645));
    cmdAddDisp = buton(picJos2, "cmdAddDisp", QStringLiteral("Dispozitie noua"), 1635);
    cmdEditDisp = buton(picJos2, "cmdEditDisp", QStringLiteral("Modificare dispozitie"), 1965);
    cmdDelDisp = buton(picJos2, "cmdDelDisp", QStringLiteral("Stergere dispozitie"), 1695);
    cmdPrintDisp = buton(picJos2, "cmdPrintDisp", QStringLiteral("Tiparire Dispozitie"), 1695);
    aseazaPanou(picMain[1], lvwDispozitii, picJos2, 60, {cmdAddDisp, cmdEditDisp, cmdDelDisp, cmdPrintDisp});
    for (QPushButton* b : {cmdAddDisp, cmdEditDisp, cmdDelDisp, cmdPrintDisp})
        Activeaza(b, true);
    connect(cmdAddDisp, &QPushButton::clicked, this, &frmMain::cmdAddDisp_Click);
    connect(cmdEditDisp, &QPushButton::clicked, this, &frmMain::cmdEditDisp_Click);
    connect(cmdDelDisp, &QPushButton::clicked, this, &frmMain::cmdDelDisp_Click);
    connect(cmdPrintDisp, &QPushButton::clicked, this, &frmMain::cmdPrintDisp_Click);
    connect(lvwDispozitii, &QTreeWidget::itemDoubleClicked, this, [this] { lvwDispozitii_DblClick(); });

    // payments and certificates: nothing fills them
    lvwPlati = listaPanou(picMain[2], "lvwPlati");
    lvwAdeverinte = listaPanou(picMain[3], "lvwAdeverinte");
    for (int i : {2, 3}) {
        auto* v = new QVBoxLayout(picMain[static_cast<std::size_t>(i)]);
        v->setContentsMargins(0, 0, 0, 0);
        v->addWidget(i == 2 ? lvwPlati : lvwAdeverinte);
    }
    pagini->setCurrentIndex(0);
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
        p->installEventFilter(this);
        sbrPanel[static_cast<std::size_t>(i)] = p;
    }
    sbrMain->addWidget(sbrPanel[0]);
    sbrMain->addWidget(sbrPanel[1]);
    sbrMain->addWidget(sbrPanel[2]);
    sbrMain->addWidget(sbrPanel[3], 1);
    sbrMain->addPermanentWidget(sbrPanel[4]);
    sbrPanel[4]->hide();

    m_ceas = new QTimer(this);
    m_ceas->setInterval(1000);
    const auto ora = [this] { sbrPanel[1]->setText(QStringLiteral(" ") + QTime::currentTime().toString(QStringLiteral("HH:mm")) + QStringLiteral(" ")); };
    connect(m_ceas, &QTimer::timeout, this, ora);
    ora();
    m_ceas->start();
}

void frmMain::construiesteMeniuri()
{
    QMenuBar* bara = menuBar();

    mnuDataGen = meniu(bara, "mnuDataGen", "Date generale");
    mnuDatePrimarie = intrare(mnuDataGen, "mnuDatePrimarie", "Datele primariei...", true);
    mnuBarem = intrare(mnuDataGen, "mnuBarem", "Nivel venituri...", true);
    mnuJudete = intrare(mnuDataGen, "mnuJudete", "Judete...");
    mnuJudete->setVisible(false);
    mnuSate = intrare(mnuDataGen, "mnuSate", "Sate/strazi...");
    mnuMotive = intrare(mnuDataGen, "mnuMotive", "Motive...");
    mnuSetLunaCurenta = intrare(mnuDataGen, "mnuSetLunaCurenta", "Setare luna curenta...", true);
    mnuISR = intrare(mnuDataGen, "mnuISR", "Valoare ISR", true);
    mnuGenAnNou = intrare(mnuDataGen, "mnuGenAnNou", "Generare An Nou...", true);
    mnuMeniu2 = separator(mnuDataGen, "mnuMeniu2");
    mnuExit = intrare(mnuDataGen, "mnuExit", "Iesire", true);

    mnuActe = meniu(bara, "mnuActe", "Acte");
    mnuCerereGoala = intrare(mnuActe, "mnuCerereGoala", "Listare Cerere Goala ...", true);
    mnucerereMod = intrare(mnuActe, "mnucerereMod", "Listare Cerere modificare Goala", true);
    mnuAnchetaGoala = intrare(mnuActe, "mnuAnchetaGoala", "Listare Ancheta Goala ...", true);
    mnuCerereSelectata = intrare(mnuActe, "mnuCerereSelectata", "Listare Cerere Selectata ...");
    mnuCerereSelectata->setVisible(false);

    mnuBD = meniu(bara, "mnuBD", "Baza date");
    mnuAdev = intrare(mnuBD, "mnuAdev", "Adeverinte scolarizare...", true);
    mnuMembrii = intrare(mnuBD, "mnuMembrii", "Membrii...");
    mnuToateDisp = intrare(mnuBD, "mnuToateDisp", "Generare dispozitii ...", true);
    mnuAnexa2 = intrare(mnuBD, "mnuAnexa2", "Tiparire toate dispozitiile ...", true);

    mnuRapoarte = meniu(bara, "mnuRapoarte", "Rapoarte");
    mnuFisa = intrare(mnuRapoarte, "mnuFisa", "Fisa de calcul ...", true);
    mnuBorderou = intrare(mnuRapoarte, "mnuBorderou", "Borderou...");
    mnuRap = intrare(mnuRapoarte, "mnuRap", "Rapoarte ...");
    mnuRap2 = intrare(mnuRapoarte, "mnuRap2", "Rapoarte2 ...");
    mnuRap2->setVisible(false);

    mnuIntretinere = meniu(bara, "mnuIntretinere", "Intretinere");
    mnuPassword = intrare(mnuIntretinere, "mnuPassword", "Parola...", true);
    mnuMentenanta = intrare(mnuIntretinere, "mnuMentenanta", "Mentenanta...");
    mnuM1 = separator(mnuIntretinere, "mnuM1");
    mnuOptiuni = intrare(mnuIntretinere, "mnuOptiuni", "Optiuni...", true);

    mnuAjutor = meniu(bara, "mnuAjutor", "Ajutor");
    mnuContinut = intrare(mnuAjutor, "mnuContinut", "Continut");
    mnuIndex = intrare(mnuAjutor, "mnuIndex", "Index");
    mnuAjutor1 = separator(mnuAjutor, "mnuAjutor1");
    mnuAbout = intrare(mnuAjutor, "mnuAbout", "Despre program ...", true);
    mnuAjutor->menuAction()->setVisible(false);

    mnuExit2 = meniu(bara, "mnuExit2", "Iesire");
    mnuExit2->menuAction()->setVisible(false);

    mnuCerere = meniu(bara, "mnuCerere", "Cerere");
    mnuAnexa1 = intrare(mnuCerere, "mnuAnexa1", "Anexa 1", true);
    mnuAnexa1a = intrare(mnuCerere, "mnuAnexa1a", "Anexa 1a", true);
    mnuCerere->menuAction()->setVisible(false);

    connect(mnuSetLunaCurenta, &QAction::triggered, this, &frmMain::mnuSetLunaCurenta_Click);
    connect(mnuDatePrimarie, &QAction::triggered, this, &frmMain::mnuDatePrimarie_Click);
    connect(mnuBarem, &QAction::triggered, this, &frmMain::mnuBarem_Click);
    connect(mnuISR, &QAction::triggered, this, &frmMain::mnuISR_Click);
    connect(mnuGenAnNou, &QAction::triggered, this, &frmMain::mnuGenAnNou_Click);
    connect(mnuToateDisp, &QAction::triggered, this, &frmMain::mnuToateDisp_Click);
    connect(mnuAnexa2, &QAction::triggered, this, &frmMain::mnuAnexa2_Click);
    connect(mnuAdev, &QAction::triggered, this, &frmMain::mnuAdev_Click);
    connect(mnuFisa, &QAction::triggered, this, &frmMain::mnuFisa_Click);
    connect(mnuExit, &QAction::triggered, this, &frmMain::mnuExit_Click);
    connect(mnuPassword, &QAction::triggered, this, &frmMain::mnuPassword_Click);
    connect(mnuOptiuni, &QAction::triggered, this, &frmMain::mnuOptiuni_Click);
    connect(mnuAbout, &QAction::triggered, this, &frmMain::mnuAbout_Click);
    connect(mnuCerereGoala, &QAction::triggered, this, &frmMain::mnuCerereGoala_Click);
    connect(mnucerereMod, &QAction::triggered, this, &frmMain::mnucerereMod_Click);
    connect(mnuAnchetaGoala, &QAction::triggered, this, &frmMain::mnuAnchetaGoala_Click);
    connect(mnuAnexa1, &QAction::triggered, this, &frmMain::mnuAnexa1_Click);
    connect(mnuAnexa1a, &QAction::triggered, this, &frmMain::mnuAnexa1a_Click);
}

// ---------------------------------------------------------------------------
// Opening and layout

void frmMain::showEvent(QShowEvent* e)
{
    QMainWindow::showEvent(e);
    if (!m_incarcat)
        Form_Load();
    PozitioneazaNotificare();
}

bool frmMain::Form_Load()
{
    if (m_incarcat)
        return true;
    m_incarcat = true;
    try {
        InitColoaneCereri();
        InitColoaneAnchete();
        InitColoaneDispozitii();
        IncarcaStrazi();
        AfisTitlu();
        IncarcaCereri();
        IncarcaStari();
        const QDate azi = QDate::currentDate();
        sbrPanel[0]->setText(QStringLiteral(" %1 %2 %3 ")
                                 .arg(azi.day())
                                 .arg(NumeLuni[static_cast<std::size_t>(azi.month())])
                                 .arg(azi.year()));
        AfisLunaActiva();
        sbrPanel[3]->setText(LinieContact);
        AfisVersiune();
        if (NotificareActe != 0 && ActeCareExpira())
            ArataNotificare();
        TimerMSG_UPD->start();
        return true;
    } catch (const DbError& e) {
        QApplication::restoreOverrideCursor();
        showError(e.number(), e.description());
        inchideProgramul(1);
        return false;
    }
}

void frmMain::AfisTitlu()
{
    const std::optional<Row> primarie = BD().first(QStringLiteral("SELECT Denumire FROM DatePrimarie"));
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
    const qint64 nrTot = BD().scalar(QStringLiteral("SELECT COUNT(CerereID) AS NrTot FROM Cereri")).toLongLong();
    ActiveazaButoane(nrTot != 0);
    Activeaza(cmdAdd, activ);
}

void frmMain::AfisVersiune()
{
    // The version file is installed beside the program.
    QFile f(QDir(CaleAplicatie).filePath(QStringLiteral("version.txt")));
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
    if (index >= 0 && index < pagini->count())
        pagini->setCurrentIndex(index);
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
    const int left = exterior.width() - picNotific->width() - Twips(270) - dx;
    int top = exterior.height() - Twips(600) - dy + sub;
    if (!Timer1->isActive())
        top = exterior.height() - Twips(1670) - dy + sub;
    picNotific->move(left, top);
    picNotific->raise();
}

// ---------------------------------------------------------------------------
// Application list

void frmMain::InitColoaneCereri()
{
    QHeaderView* h = lvwCereri->header();
    const QFontMetrics fm(lvwCereri->font());
    // The design's widths are meant for the 8-point system font, 13 pixels high.
    const double scara = std::max(1.0, fm.height() / 13.0);
    // A cell's text sits between the view's margins, one on each side.
    const int margini =
        2 * (lvwCereri->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, lvwCereri) + 1) + Twips(90);
    // The longest usual value of each column.
    QString dataLunga;
    for (int luna = 1; luna <= 12; ++luna) {
        const QString d = QStringLiteral("28 ") + NumeLuni[static_cast<std::size_t>(luna)] + QStringLiteral(" 2026");
        if (fm.horizontalAdvance(d) > fm.horizontalAdvance(dataLunga))
            dataLunga = d;
    }
    QString stareLunga;
    for (const QString& stare : ListaCereri::NumeLista(1))
        if (fm.horizontalAdvance(stare) > fm.horizontalAdvance(stareLunga))
            stareLunga = stare;
    std::array<QString, NrColoaneCereri> probe;
    probe[ColNrCerere] = QStringLiteral("000000 N0000 C0000");
    probe[ColTip] = QStringLiteral("Cu sot");
    probe[ColStare] = stareLunga;
    probe[ColData] = dataLunga;
    probe[ColCNP] = QStringLiteral("0000000000000");
    probe[ColVenitTotal] = QStringLiteral("00000.00");
    probe[ColCuantum] = QStringLiteral("0000.00");
    probe[ColNrMembrii] = QStringLiteral("00");
    probe[ColNrCopii] = QStringLiteral("00");
    // A title keeps its whole text when the sort mark shows beside it.
    const bool semn = h->isSortIndicatorShown();
    h->setSortIndicatorShown(true);
    for (int i = 0; i < NrColoaneCereri; ++i) {
        const auto k = static_cast<std::size_t>(i);
        const int latime = ListaCereri::ColoaneCereri[k].latime;
        if (latime == 0) {
            lvwCereri->setColumnHidden(i, true);
            continue;
        }
        int w = std::max(qRound(Twips(latime) * scara), h->sectionSizeHint(i));
        if (!probe[k].isEmpty())
            w = std::max(w, fm.horizontalAdvance(probe[k]) + margini);
        h->resizeSection(i, w);
        if (i == ColAdresa)
            m_adresaMinima = w;
    }
    h->setSortIndicatorShown(semn);
    LatimeAdresa();
}

void frmMain::LatimeAdresa()
{
    if (m_latimeAdresa || m_adresaMinima == 0)
        return;
    m_latimeAdresa = true;
    QHeaderView* h = lvwCereri->header();
    int altele = 0;
    for (int i = 0; i < NrColoaneCereri; ++i)
        if (i != ColAdresa && !h->isSectionHidden(i))
            altele += h->sectionSize(i);
    h->resizeSection(ColAdresa, std::max(m_adresaMinima, lvwCereri->viewport()->width() - altele));
    m_latimeAdresa = false;
}

void frmMain::IncarcaCereri()
{
    RecFam = BD().first(QStringLiteral("SELECT * FROM Familii"));
    if (LoadTipCerere == 0)
        RecCereri = BD().first(QStringLiteral("SELECT * FROM Cereri"));
    else
        RecCereri = BD().first(QStringLiteral("SELECT * FROM Cereri WHERE TipCerere = ?"), {LoadTipCerere});
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (AfisCereri == 1) {
        try {
            AfisListaCereri(ListaCereri::CheiToate(LoadTipCerere));
        } catch (const DbError& e) {
            QApplication::restoreOverrideCursor();
            showError(e.number(), e.description());
            return;
        }
    }
    QApplication::restoreOverrideCursor();
}

void frmMain::AfisListaCereri(const QList<qint64>& randuri)
{
    m_umplere = true;
    const auto gata = qScopeGuard([this] { m_umplere = false; });
    if (randuri.isEmpty()) {
        // Nothing listed: the panes show nobody's inquiries and decisions.
        modelCereri->Goleste();
        ActiveazaButoane(false);
        lblRezul->setText(QStringLiteral(" Nu exista nici o cerere"));
        golestePanouri();
        return;
    }
    ActiveazaButoane(true);
    const qint64 ultimul = randuri.last();
    modelCereri->Umple(randuri, StrSat);
    // The first row is selected and the panes show its application, after
    // the start-up filling and after every search alike.
    lvwCereri->selectionModel()->setCurrentIndex(modelCereri->index(0, ColNrCerere),
                                                 QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    lvwCereri->scrollToTop();
    AfisNrCereri();
    const qint64 primul = modelCereri->cerereId(0);
    CitesteCerere(primul);
    RecFam = BD().first(
        QStringLiteral("SELECT F.* FROM Familii AS F INNER JOIN Cereri AS C ON F.FamilieID = C.FamilieID WHERE C.CerereID = ?"),
        {ultimul});
    m_umplere = false;
    AfisAnchete(primul);
    AfisDispozitii(primul);
}

void frmMain::AfisNrCereri()
{
    const int nr = modelCereri->rowCount();
    lblRezul->setText(nr == 1 ? QStringLiteral(" o cerere\r\n") : QString::number(nr) + QStringLiteral(" cereri\r\n"));
}

void frmMain::AdaugaRandCerere(qint64 cerereId)
{
    const std::optional<RandCerere> rand = ListaCereri::Rand(cerereId, StrSat);
    if (!rand)
        return;
    RecFam = BD().first(
        QStringLiteral("SELECT F.* FROM Familii AS F INNER JOIN Cereri AS C ON F.FamilieID = C.FamilieID WHERE C.CerereID = ?"),
        {cerereId});
    if (Adaug == 2) {
        const int r = randSelectat();
        if (r >= 0)
            modelCereri->Rescrie(r, *rand);
    } else {
        modelCereri->Adauga(*rand);
    }
}

void frmMain::lvwCereri_ColumnClick(int pozitie)
{
    QHeaderView* h = lvwCereri->header();
    if (pozitie == ColNrCerere + 1) {
        modelCereri->OpresteSortarea();
        h->setSortIndicatorShown(false);
        cmdCauta_Click();
        return;
    }
    if (pozitie < 1 || pozitie > NrColoaneCereri)
        return;
    const int coloana = pozitie - 1;
    m_umplere = true;
    modelCereri->sort(coloana);
    m_umplere = false;
    h->setSortIndicator(coloana, Qt::AscendingOrder);
    h->setSortIndicatorShown(true);
}

int frmMain::randCurent() const
{
    const QModelIndex i = lvwCereri->selectionModel()->currentIndex();
    return i.isValid() ? i.row() : -1;
}

int frmMain::randSelectat() const
{
    const int r = randCurent();
    if (r < 0 || !lvwCereri->selectionModel()->isRowSelected(r, {}))
        return -1;
    return r;
}

// ---------------------------------------------------------------------------
// Search

void frmMain::IncarcaStari()
{
    lstStare->clear();
    const Rows stari = BD().query(QStringLiteral("SELECT DataID, Continut FROM DateGen WHERE Tip = 1 ORDER BY Ordine, DataID"));
    for (const Row& r : stari) {
        auto* item = new QListWidgetItem(r.value(1).toString(), lstStare);
        item->setData(Qt::UserRole, r.value(0).toLongLong());
    }
    for (int i : {1, 2})
        if (i < lstStare->count())
            lstStare->item(i)->setSelected(true);
}

ListaCereri::Filtru frmMain::ConstruiesteFiltru() const
{
    ListaCereri::Filtru f;
    f.CNP = txtCauta[0]->text();
    f.Nume = txtCauta[1]->text();
    f.Prenume = txtCauta[2]->text();
    f.NrCerere = txtCauta[3]->text();
    for (int i = 0; i < lstStare->count(); ++i)
        if (lstStare->item(i)->isSelected())
            f.Stari << lstStare->item(i)->data(Qt::UserRole).toLongLong();
    f.TipCerere = LoadTipCerere;
    return f;
}

void frmMain::StergeFiltre()
{
    cboStrada->setCurrentIndex(-1);
    cboStrada->setEditText(QString());
    for (QLineEdit* t : txtCauta)
        t->clear();
}

void frmMain::cmdCauta_Click()
{
    if (!Functii::VerificaBD())
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const auto cursor = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
    const ListaCereri::Filtru filtru = ConstruiesteFiltru();
    if (ListaCereri::ConstruiesteFiltru(filtru).NrCerereInvalid) {
        // No application number is anything but a number: nothing matches.
        try {
            AfisListaCereri({});
        } catch (const DbError& e) {
            showError(e.number(), e.description());
        }
        ui().message(QStringLiteral("Nr cerere trebuie sa fie un numar. Nu exista nici o cerere cu acest numar."));
        return;
    }
    QList<qint64> randuri;
    try {
        randuri = ListaCereri::CheiCauta(filtru);
    } catch (const DbError& e) {
        if (e.kind() == DbError::Kind::Unreachable || e.kind() == DbError::Kind::Missing)
            ui().message(QStringLiteral("Locatia bazei de date nu e corecta sau reteaua nu functioneaza. Verificati!"));
        else
            ui().message(QStringLiteral("Eroare: %1 %2").arg(e.number()).arg(e.description()));
        return;
    }
    try {
        AfisListaCereri(randuri);
    } catch (const DbError& e) {
        showError(e.number(), e.description());
    }
    StergeFiltre();
}

QString frmMain::TaieParanteza(const QString& text)
{
    return ListaCereri::TaieParanteza(text);
}

// ---------------------------------------------------------------------------
// Inquiries and decisions

void frmMain::InitColoaneAnchete()
{
    coloane(lvwAnchete, {{"ID", 0}, {"Data", 1800}, {"Nr membrii", 800}, {"Nr copii", 800},
                         {"Data expirarii", 1800}, {"Motivul expirarii", 4000}});
}

void frmMain::InitColoaneDispozitii()
{
    coloane(lvwDispozitii, {{"ID", 0}, {"Nr disp", 700}, {"Data", 1800}, {"Tip decizie", 2000},
                            {"Cuantum", 1000}, {"Luna", 1700}, {"Anul", 1000}});
}

QString frmMain::numeSolicitant(qint64 cerereId) const
{
    const int r = modelCereri->pozitia(cerereId);
    if (r >= 0)
        return modelCereri->celula(r, ColSolicitant);
    const std::optional<Row> m = BD().first(
        QStringLiteral("SELECT M.Nume, M.Prenume FROM Cereri AS C INNER JOIN Membrii AS M ON C.MembruID1 = M.MembruID "
                       "WHERE C.CerereID = ?"),
        {cerereId});
    return m ? m->text(QStringLiteral("Nume")) + u' ' + m->text(QStringLiteral("Prenume")) : QString();
}

void frmMain::golestePanouri()
{
    lvwAnchete->clear();
    lvwDispozitii->clear();
    RecAnchete.clear();
    RecDispozitii.clear();
    m_cerereAfisata = 0;
    ActiveazaButoaneAnchete(false);
    ActiveazaButoaneDispozitii(false);
    m_explicAnchete.clear();
    m_explicDispozitii.clear();
    afiseazaExplicatia();
}

void frmMain::afiseazaExplicatia()
{
    switch (pagini->currentIndex()) {
    case 0: lblExplic->setText(m_explicAnchete); break;
    case 1: lblExplic->setText(m_explicDispozitii); break;
    default: lblExplic->clear(); break;
    }
}

void frmMain::AfisAnchete(qint64 cerereId)
{
    lvwAnchete->clear();
    m_cerereAfisata = cerereId;
    if (modelCereri->rowCount() == 0)
        return;
    RecAnchete = BD().query(QStringLiteral("SELECT * FROM Anchete WHERE CerereID = ? ORDER BY DataAncheta DESC"), {cerereId});
    if (RecAnchete.isEmpty()) {
        ActiveazaButoaneAnchete(false);
        m_explicAnchete.clear();
        afiseazaExplicatia();
        return;
    }
    QTreeWidgetItem* ultimul = nullptr;
    for (const Row& r : RecAnchete) {
        const QString id = QString::number(r.integer(QStringLiteral("AnchetaID")));
        ultimul = new QTreeWidgetItem(lvwAnchete, QStringList{
            id,
            ListaCereri::TextDataScurta(r.date(QStringLiteral("DataAncheta"))),
            ListaCereri::TextNumar(r.value(QStringLiteral("NrMembrii"))),
            ListaCereri::TextNumar(r.value(QStringLiteral("NrCopii"))),
            ListaCereri::TextDataScurta(r.date(QStringLiteral("DataExpirarii"))),
            r.text(QStringLiteral("Motiv")),
        });
    }
    ActiveazaButoaneAnchete(true);
    lvwAnchete->setCurrentItem(ultimul);
    lvwAnchete->scrollToItem(ultimul);
    m_explicAnchete = QStringLiteral("Anchetele lui ") + numeSolicitant(cerereId) + u'.';
    afiseazaExplicatia();
}

void frmMain::AfisDispozitii(qint64 cerereId)
{
    lvwDispozitii->clear();
    m_cerereAfisata = cerereId;
    if (modelCereri->rowCount() == 0)
        return;
    RecDispozitii =
        BD().query(QStringLiteral("SELECT * FROM Dispozitii WHERE CerereID = ? ORDER BY DataDisp DESC"), {cerereId});
    if (RecDispozitii.isEmpty()) {
        ActiveazaButoaneDispozitii(false);
        m_explicDispozitii.clear();
        afiseazaExplicatia();
        return;
    }
    const QHash<qint64, QString> tipuri = ListaCereri::NumeLista(20);
    QTreeWidgetItem* ultimul = nullptr;
    for (const Row& r : RecDispozitii) {
        const QVariant actiune = r.value(QStringLiteral("Actiune"));
        ultimul = new QTreeWidgetItem(lvwDispozitii, QStringList{
            QString::number(r.integer(QStringLiteral("DispozitieID"))),
            ListaCereri::TextNumar(r.value(QStringLiteral("NrDisp"))),
            ListaCereri::TextDataScurta(r.date(QStringLiteral("DataDisp"))),
            actiune.isValid() ? tipuri.value(actiune.toLongLong()) : QString(),
            ListaCereri::TextNumar(r.value(QStringLiteral("Cuantum"))),
            ListaCereri::TextNumar(r.value(QStringLiteral("Luna"))),
            ListaCereri::TextNumar(r.value(QStringLiteral("An"))),
        });
    }
    ActiveazaButoaneDispozitii(true);
    lvwDispozitii->setCurrentItem(ultimul);
    lvwDispozitii->scrollToItem(ultimul);
    m_explicDispozitii = QStringLiteral("Dispozitiile lui ") + numeSolicitant(cerereId) + u'.';
    afiseazaExplicatia();
}

void frmMain::lvwCereri_ItemClick()
{
    if (modelCereri->rowCount() == 0)
        return;
    if (!Functii::VerificaBD())
        return;
    const int r = randSelectat();
    if (r < 0)
        return;
    const qint64 id = modelCereri->rand(r).CerereID;
    try {
        CitesteCerere(id);
        if (!RecCereri) {
            ui().message(MesajNegasit);
            return;
        }
        AfisAnchete(id);
        AfisDispozitii(id);
    } catch (const DbError& e) {
        showError(e.number(), e.description());
    }
}

// The keys and double-clicks run a command only while its button is enabled.
void frmMain::lvwCereri_DblClick()
{
    if (cmdEdit->isEnabled())
        cmdEdit_Click();
}

void frmMain::lvwCereri_KeyDown(int key)
{
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (cmdEdit->isEnabled())
            cmdEdit_Click();
        break;
    case Qt::Key_Delete:
        if (cmdDelete->isEnabled())
            cmdDelete_Click();
        break;
    case Qt::Key_A:
        if (cmdAdd->isEnabled())
            cmdAdd_Click();
        break;
    default:
        break;
    }
}

void frmMain::lvwDispozitii_DblClick()
{
    if (cmdEditDisp->isEnabled())
        cmdEditDisp_Click();
}

bool frmMain::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
        if (watched == lvwCereri) {
            if (enter || key == Qt::Key_Delete || key == Qt::Key_A) {
                lvwCereri_KeyDown(key);
                return true;
            }
        } else if ((watched == lstStare || watched == cboStrada) && enter) {
            cmdCauta_Click();
            return true;
        }
    } else if (event->type() == QEvent::Resize && watched == lvwCereri->viewport()) {
        LatimeAdresa();
    } else if (event->type() == QEvent::MouseButtonDblClick) {
        for (std::size_t i = 0; i < sbrPanel.size(); ++i)
            if (watched == sbrPanel[i]) {
                sbrMain_PanelDblClick(static_cast<int>(i) + 1);
                return true;
            }
    }
    return QMainWindow::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------
// Streets, buttons, notice

void frmMain::IncarcaStrazi()
{
    cboStrada->clear();
    for (const ListaCereri::Strada& s : ListaCereri::Strazi())
        cboStrada->addItem(s.Denumire, s.StradaID);
    cboStrada->setCurrentIndex(-1);
}

void frmMain::ActiveazaButoane(bool activ)
{
    Activeaza(cmdEdit, activ);
    Activeaza(cmdDelete, activ);
    const QDir program(CaleAplicatie);
    if (QFileInfo(program.filePath(QStringLiteral("Acte/sql_cerere.txt"))).isFile() &&
        QFileInfo(program.filePath(QStringLiteral("StartCerereWeb.html"))).isFile()) {
        Activeaza(cmdCerere, activ);
        Activeaza(cmdSelect, activ);
        Activeaza(cmdPrintAncheta, activ);
    }
    // The sheet and the declaration are both of the selected application.
    Activeaza(cmdFisaCalcul, activ);
    Activeaza(cmdDeclaratie, activ);
    Activeaza(cmdAddAncheta, activ);
    Activeaza(cmdAddDisp, activ);
}

void frmMain::ActiveazaButoaneAnchete(bool activ)
{
    Activeaza(cmdEditAncheta, activ);
    Activeaza(cmdDelAncheta, activ);
}

void frmMain::ActiveazaButoaneDispozitii(bool activ)
{
    Activeaza(cmdEditDisp, activ);
    Activeaza(cmdDelDisp, activ);
    Activeaza(cmdPrintDisp, activ);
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
    Timer1->start();
    PozitioneazaNotificare();
}

void frmMain::Timer1_Timer()
{
    const QRect exterior = frameGeometry();
    const int dy = geometry().y() - exterior.y();
    const int sub = menuBar()->isVisible() ? menuBar()->height() : 0;
    const int limita = exterior.height() - Twips(1670) - dy + sub;
    if (picNotific->y() > limita)
        picNotific->move(picNotific->x(), picNotific->y() - Twips(60));
    else
        Timer1->stop();
}

void frmMain::picNotific_Click()
{
    frmListaActeExpira f(
        [this] {
            Timer1->stop();
            picNotific->hide();
        },
        this);
    ui().execDialog(f);
}

void frmMain::mnuAdev_Click()
{
    frmAdeverinte f(this);
    ui().execDialog(f);
}

// ---------------------------------------------------------------------------
// Menus, status bar, start-up timer, exit

void frmMain::AfisLunaActiva()
{
    const QString luna = LunaSetata >= 1 && LunaSetata <= 12 ? NumeLuni[LunaSetata] : QString();
    sbrPanel[2]->setText(QStringLiteral(" LUNA ACTIVA: ") + luna + u' ' + QString::number(AnSetat) + u' ');
}

void frmMain::mnuSetLunaCurenta_Click()
{
    frmChLunaAn f(this);
    ui().execDialog(f);
    // Written again whatever the window did.
    AfisLunaActiva();
}

// The reference-data windows receive nothing and hand nothing back; the town
// hall's window makes the caption be read again, saved or not.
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

void frmMain::mnuBarem_Click()
{
    frmBaremBun f(this);
    ui().execDialog(f);
}

void frmMain::mnuISR_Click()
{
    frmISR f(this);
    ui().execDialog(f);
}

void frmMain::mnuGenAnNou_Click()
{
    frmGenerareAn f(this);
    ui().execDialog(f);
}

void frmMain::mnuPassword_Click()
{
    frmParola f(this);
    ui().execDialog(f);
}

void frmMain::mnuOptiuni_Click()
{
    frmOptiuni f(this);
    ui().execDialog(f);
}

void frmMain::mnuAbout_Click()
{
    frmAbout f(this);
    ui().execDialog(f);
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
    Updater::ActualizeazaFormularWeb(cmdCerere, cmdSelect, modelCereri->rowCount());
    Activeaza(cmdPrintAncheta, cmdCerere->isEnabled());
    // The web form's decorative font: Monotype Corsiva, or the free Z003 that
    // the install brings in its place.
    if (Updater::FontFormular().isEmpty()) {
        ui().message(QStringLiteral("Fontul 'Monotype Corsiva' nu este instalat."), MsgIcon::Information);
        Updater::InstaleazaFont();
    }
}

// ---------------------------------------------------------------------------
// Commands of the application, inquiry and decision buttons. Adding, editing,
// deleting, the web forms and the documents are wired in with their windows.

namespace {

// Selects a row of the application list and brings it into view.
void selecteazaRand(frmMain& f, int r)
{
    if (r < 0 || r >= f.modelCereri->rowCount())
        return;
    const QModelIndex i = f.modelCereri->index(r, ColNrCerere);
    f.lvwCereri->selectionModel()->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    f.lvwCereri->scrollTo(i);
}

} // namespace

void frmMain::cmdAdd_Click()
{
    if (!Functii::VerificaBD())
        return;
    Adaug = 1;
    // Only this showing's outcome counts.
    ESTE_OK = false;
    frmAddCerere editor(Adaug, 0, this);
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
    selecteazaRand(*this, modelCereri->pozitia(id));
    lvwCereri->setFocus();
}

void frmMain::cmdEdit_Click()
{
    if (modelCereri->rowCount() == 0)
        return;
    if (!Functii::VerificaBD())
        return;
    const int r = randSelectat();
    if (r < 0) {
        ui().message(QStringLiteral("Selectati o cerere"), MsgIcon::Information);
        return;
    }
    const qint64 id = modelCereri->rand(r).CerereID;
    try {
        CitesteCerere(id);
        if (!RecCereri) {
            ui().message(MesajNegasit);
            return;
        }
        RecFam = BD().first(QStringLiteral("SELECT * FROM Familii WHERE FamilieID = ?"),
                            {RecCereri->integer(QStringLiteral("FamilieID"))});
    } catch (const DbError& e) {
        showError(e.number(), e.description());
        return;
    }
    Adaug = 2;
    ESTE_OK = false;
    {
        frmAddCerere editor(Adaug, id, this);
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
        selecteazaRand(*this, r);
    }
    Adaug = 0;
}

void frmMain::cmdDelete_Click()
{
    if (modelCereri->rowCount() == 0)
        return;
    if (!Functii::VerificaBD())
        return;
    const int r = randSelectat();
    if (r < 0) {
        ui().message(QStringLiteral("Selectati o cerere"));
        return;
    }
    const qint64 id = modelCereri->rand(r).CerereID;
    try {
        CitesteCerere(id);
        if (!RecCereri) {
            ui().message(MesajNegasit);
            return;
        }
        if (!ui().yesNo(QStringLiteral("Sigur doriti sa stergeti cererea ") + modelCereri->celula(r, ColNrCerere).trimmed()
                            + QStringLiteral(" ?"),
                        MsgIcon::Question, {}, Answer::No))
            return;
        StergeCerere(BD(), id);
    } catch (const DbError& e) {
        // A row deleted meanwhile by another PC: nothing to say, the list keeps it until the next search.
        if (e.kind() == DbError::Kind::RowGone) {
            RecCereri.reset();
            return;
        }
        ui().message(QStringLiteral("Eroare Tarvexo din \"Delete Cereri\" ") + QString::number(e.number()) + u' '
                     + e.description());
        return;
    }
    RecCereri.reset();
    modelCereri->Sterge(r);
    const int ramase = modelCereri->rowCount();
    if (ramase == 0) {
        ActiveazaButoane(false);
        lblRezul->setText(QStringLiteral("0 cereri"));
    } else {
        selecteazaRand(*this, std::min(r, ramase - 1));
    }
    lvwCereri->setFocus();
    lblRezul->setText(QString::number(ramase) + QStringLiteral(" cereri"));
}


// ---------------------------------------------------------------------------
// Web forms

void frmMain::CitesteCerere(qint64 id)
{
    RecCereri = BD().first(QStringLiteral("SELECT * FROM Cereri WHERE CerereID = ?"), {id});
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
        CitesteCerere(id);
    } catch (const DbError& e) {
        showError(e.number(), e.description());
        return std::nullopt;
    }
    if (!RecCereri) {
        ui().message(MesajNegasit);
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





} // namespace kestrova
