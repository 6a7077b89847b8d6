#include "webform/frmupdate.h"

#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>
#include <QTimer>

#include <functional>

namespace kestrova {

namespace {

// "1.536" of the Romanian writing, in KB rounded up.
QString KB(qint64 octeti)
{
    return QLocale(QLocale::Romanian, QLocale::Romania).toString((octeti + 1023) / 1024);
}

} // namespace

frmUpdate::frmUpdate(const Updater::Mediu& mediu, bool actualizat, bool verificaProgram, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), m_mediu(mediu), m_verificaProgram(verificaProgram)
{
    setObjectName(QStringLiteral("frmUpdate"));
    setWindowTitle(QStringLiteral("Actualizare"));

    // The frame over the whole window, the label inside it.
    Shape1 = new QFrame(this);
    Shape1->setObjectName(QStringLiteral("Shape1"));
    Shape1->setFrameStyle(QFrame::Box | QFrame::Plain);
    Shape1->setLineWidth(2);
    Label1 = new QLabel(actualizat ? QStringLiteral("Aplicatie actualizata.")
                                   : QStringLiteral("Actualizare aplicatie . . ."),
                        Shape1);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont font(QStringLiteral("Verdana"));
    font.setPointSize(12);
    font.setBold(true);
    Label1->setFont(font);
    Label1->setAlignment(Qt::AlignCenter);

    // The download's progress and its end, hidden until it begins.
    Progres = new QProgressBar(Shape1);
    Progres->setObjectName(QStringLiteral("Progres"));
    Progres->setTextVisible(false);
    LabelProgres = new QLabel(Shape1);
    LabelProgres->setObjectName(QStringLiteral("LabelProgres"));
    LabelProgres->setAlignment(Qt::AlignCenter);
    cmdRenunt = new QPushButton(QStringLiteral("Renunt"), Shape1);
    cmdRenunt->setObjectName(QStringLiteral("cmdRenunt"));
    cmdRenunt->setAutoDefault(false);
    connect(cmdRenunt, &QPushButton::clicked, this, &frmUpdate::cmdRenunt_Click);
    for (QWidget* w : {static_cast<QWidget*>(Progres), static_cast<QWidget*>(LabelProgres), static_cast<QWidget*>(cmdRenunt)})
        w->hide();

    auto* interior = new QGridLayout(Shape1);
    interior->setContentsMargins(24, 18, 24, 18);
    interior->addWidget(Label1, 0, 0, 1, 2);
    interior->addWidget(Progres, 1, 0, 1, 2);
    interior->addWidget(LabelProgres, 2, 0);
    interior->addWidget(cmdRenunt, 2, 1, Qt::AlignRight);
    auto* l = new QGridLayout(this);
    l->setContentsMargins(3, 3, 3, 3);
    l->addWidget(Shape1);

    Timer = new QTimer(this);
    Timer->setObjectName(QStringLiteral("Timer"));
    Timer->setSingleShot(true);
    Timer->setInterval(1000);
    connect(Timer, &QTimer::timeout, this, &frmUpdate::Timer_Timer);

    // The download's figures, read from the requests' thread a few times a second.
    m_ceasProgres = new QTimer(this);
    m_ceasProgres->setInterval(100);
    connect(m_ceasProgres, &QTimer::timeout, this, &frmUpdate::arataProgres);

    // The thresholds as they were, to store only a different text.
    m_praguri = Updater::PraguriStocate();
}

frmUpdate::~frmUpdate()
{
    opreste();
}

void frmUpdate::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    Timer->start();
}

void frmUpdate::Timer_Timer()
{
    Timer->stop();
    if (m_fir || m_terminat)
        return;
    m_ocazie = Updater::Ocazie{QDeadlineTimer(Updater::TermenIntrebariMs), &m_oprire,
                               [this](qint64 primit, qint64 anuntat) {
                                   m_anuntat = anuntat;
                                   m_primit = primit;
                               }};
    m_ceasProgres->start();
    porneste([this] {
        if (m_verificaProgram)
            m_program = Updater::DescarcaProgram(m_mediu, m_ocazie);
        if (m_program != Updater::Rezultat::Facut && m_program != Updater::Rezultat::Renuntat && !m_oprire.load())
            m_praguriServer = Updater::DescarcaPraguri(m_mediu, ocaziePraguri());
    });
}

Updater::Ocazie frmUpdate::ocaziePraguri() const
{
    // The thresholds within what is left of the questions' deadline: a
    // server that let it pass counts as down and is asked nothing more. A
    // program's download is no question: the clerk watched it with "Renunt"
    // for as long as it took, from a server that had answered, so after one
    // the thresholds have a deadline of their own, as its signature has.
    Updater::Ocazie o = m_ocazie;
    if (m_primit.load() >= 0)
        o.sfarsit = QDeadlineTimer(Updater::TermenIntrebariMs);
    return o;
}

void frmUpdate::porneste(const std::function<void()>& lucru)
{
    m_fir.reset(QThread::create(lucru));
    m_fir->setObjectName(QStringLiteral("frmUpdate"));
    connect(m_fir.get(), &QThread::finished, this, &frmUpdate::sfarsit);
    m_fir->start();
}

void frmUpdate::arataProgres()
{
    const qint64 primit = m_primit.load();
    if (primit < 0 || m_terminat)
        return;
    const qint64 anuntat = m_anuntat.load();
    if (!cmdRenunt->isVisible()) {
        // The window grows around them and stays where it is, in the middle
        // of the screen. Its centre is taken before they show: showing them
        // grows it at once, from its top-left corner.
        const QPoint centru = frameGeometry().center();
        for (QWidget* w : {static_cast<QWidget*>(Progres), static_cast<QWidget*>(LabelProgres), static_cast<QWidget*>(cmdRenunt)})
            w->show();
        cmdRenunt->setFocus();
        adjustSize();
        QRect locul = frameGeometry();
        locul.moveCenter(centru);
        move(locul.topLeft());
    }
    if (anuntat > 0) {
        // The bar counts in KB: a program of up to 200 MB stays within an int.
        Progres->setRange(0, static_cast<int>((anuntat + 1023) / 1024));
        Progres->setValue(static_cast<int>(std::min(primit, anuntat) / 1024));
        LabelProgres->setText(QStringLiteral("%1 KB din %2 KB").arg(KB(primit), KB(anuntat)));
    } else {
        Progres->setRange(0, 0); // no size announced: the bar only shows it goes on
        LabelProgres->setText(QStringLiteral("%1 KB").arg(KB(primit)));
    }
}

void frmUpdate::sfarsit()
{
    if (m_terminat)
        return;
    m_fir->wait();
    if (m_program == Updater::Rezultat::Facut) {
        m_program = Updater::PornesteProgramNou(m_mediu);
        if (m_program != Updater::Rezultat::Facut && !m_oprire.load()) {
            // The new program did not start: the thresholds, as after any
            // other failure of the update.
            porneste([this] { m_praguriServer = Updater::DescarcaPraguri(m_mediu, ocaziePraguri()); });
            return;
        }
    }
    m_terminat = true;
    m_ceasProgres->stop();
    RezultatProgram = m_program;
    if (RezultatProgram != Updater::Rezultat::Facut)
        RezultatPraguri = Updater::StocheazaPraguri(m_praguriServer, m_praguri);
    accept();
}

void frmUpdate::opreste()
{
    m_oprire = true;
    if (m_fir)
        m_fir->wait();
}

void frmUpdate::cmdRenunt_Click()
{
    if (m_terminat)
        return;
    m_terminat = true;
    m_ceasProgres->stop();
    // The requests end at once; what the download saved, if it got that
    // far, is not started.
    opreste();
    if (m_program == Updater::Rezultat::Facut)
        Updater::StergeProgramNou(m_mediu);
    RezultatProgram = m_verificaProgram ? Updater::Rezultat::Renuntat : Updater::Rezultat::Neschimbat;
    RezultatPraguri = Updater::Rezultat::Neschimbat;
    accept();
}

void frmUpdate::reject()
{
    cmdRenunt_Click();
}

} // namespace kestrova
