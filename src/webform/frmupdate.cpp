#include "webform/frmupdate.h"

#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QTimer>

namespace kestrova {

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
    auto* interior = new QGridLayout(Shape1);
    interior->setContentsMargins(24, 18, 24, 18);
    interior->addWidget(Label1);
    auto* l = new QGridLayout(this);
    l->setContentsMargins(3, 3, 3, 3);
    l->addWidget(Shape1);

    Timer = new QTimer(this);
    Timer->setObjectName(QStringLiteral("Timer"));
    Timer->setSingleShot(true);
    Timer->setInterval(1000);
    connect(Timer, &QTimer::timeout, this, &frmUpdate::Timer_Timer);

    // The thresholds as they were, to store only a different text.
    m_praguri = Updater::PraguriStocate();
}

void frmUpdate::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    Timer->start();
}

void frmUpdate::Timer_Timer()
{
    Timer->stop();
    // The requests keep the window waiting: it is drawn before they start.
    repaint();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    if (m_verificaProgram)
        RezultatProgram = Updater::VerificaProgram(m_mediu);
    if (RezultatProgram != Updater::Rezultat::Facut)
        RezultatPraguri = Updater::ActualizeazaPraguri(m_mediu, m_praguri);
    accept();
}

} // namespace kestrova
