#include "household/frmlistaacteexpira.h"

#include "application/frmaddcerere.h"
#include "core/functii.h"
#include "core/globals.h"
#include "household/adeverintebd.h"
#include "platform/db/database.h"
#include "platform/ui/fereastralistare.h"
#include "platform/ui/ui.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QHeaderView>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace kestrova {

namespace {

int dinTwips(int twips)
{
    return twips / 15;
}

} // namespace

frmListaActeExpira::frmListaActeExpira(std::function<void()> ascundeNotificare, QWidget* parent)
    : QDialog(parent), m_ascundeNotificare(std::move(ascundeNotificare))
{
    setObjectName(QStringLiteral("frmListaActeExpira"));
    const QDate azi = QDate::currentDate();
    setWindowTitle(QStringLiteral("Lista Membrilor ale caror acte expira in luna ") +
                   NumeLuni[static_cast<std::size_t>(azi.month())]);

    lstV = ListaRaport(this, "lstV");
    lstV->setHeaderLabels({QStringLiteral("ID"), QStringLiteral("#"), QStringLiteral("Membru"),
                           QStringLiteral("Tip Act"), QStringLiteral("Data Exp")});
    lstV->setColumnHidden(0, true);
    lstV->header()->setStretchLastSection(true);
    lstV->setToolTip(QStringLiteral("Dublu click pe membru pentru detalii."));
    connect(lstV, &QTreeWidget::itemDoubleClicked, this, [this] { lstV_DblClick(); });

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(250);
    connect(Timer1, &QTimer::timeout, this, &frmListaActeExpira::Timer1_Timer);

    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(4, 4, 4, 4);
    l->addWidget(lstV);
    AfisLista();

    // Wide enough for the longest texts of its rows.
    int latime = std::max({dinTwips(1200), lstV->header()->defaultSectionSize(),
                           QFontMetrics(lstV->font()).horizontalAdvance(QStringLiteral("00-00-0000")) + 16});
    for (int c = 1; c < 4; ++c)
        latime += lstV->columnWidth(c);
    resize(latime + lstV->verticalScrollBar()->sizeHint().width() + 2 * lstV->frameWidth() + 8 + 4, 300);

    // The lower right corner of the screen.
    if (const QScreen* s = QGuiApplication::primaryScreen()) {
        const QRect ecran = s->availableGeometry();
        move(ecran.right() - frameGeometry().width() - dinTwips(50),
             ecran.bottom() - frameGeometry().height() - dinTwips(700));
    }
}

void frmListaActeExpira::AfisLista()
{
    const QDate azi = QDate::currentDate();
    QList<adeverinte::ActExpira> acte;
    try {
        acte = adeverinte::ActeCareExpira(azi);
    } catch (const DbError& e) {
        showError(e.number(), e.description());
        return;
    }
    if (acte.isEmpty()) {
        if (m_ascundeNotificare)
            m_ascundeNotificare();
        Timer1->start();
    }
    lstV->clear();
    int nr = 1;
    for (const adeverinte::ActExpira& a : acte) {
        auto* it = new QTreeWidgetItem(lstV);
        it->setText(0, QString::number(a.MembruID));
        it->setData(0, Qt::UserRole, a.CerereID);
        it->setText(1, QString::number(nr++));
        it->setText(2, a.Membru);
        it->setText(3, a.Tip);
        it->setText(4, adeverinte::TextDataExpira(a.DataExpAdev));
    }
    // The design's widths, or more when a text needs it; the last column
    // takes what is left.
    const int latimi[] = {0, 400, 2500, 1900};
    for (int c = 1; c < 4; ++c) {
        lstV->resizeColumnToContents(c);
        lstV->setColumnWidth(c, std::max(dinTwips(latimi[c]), lstV->columnWidth(c) + 12));
    }
}

void frmListaActeExpira::lstV_DblClick()
{
    if (lstV->topLevelItemCount() == 0)
        return;
    if (!Functii::VerificaBD())
        return;
    QTreeWidgetItem* it = lstV->currentItem();
    if (!it || !it->isSelected() || it->text(0).isEmpty()) {
        ui().message(QStringLiteral("Selectati o cerere"), MsgIcon::Information);
        return;
    }
    // The row's own application (a member may be listed for several).
    const qint64 cerereId = it->data(0, Qt::UserRole).toLongLong();
    try {
        if (!BD().first(QStringLiteral("SELECT 1 FROM Cereri WHERE CerereID = ?"), {cerereId})) {
            ui().message(adeverinte::RandNegasit());
            AfisLista();
            return;
        }
    } catch (const DbError& e) {
        showError(e.number(), e.description());
        return;
    }
    Adaug = 2;
    AutoOpen = true;
    TargetID = it->text(0);
    ESTE_OK = false;
    {
        frmAddCerere editor(Adaug, cerereId, this);
        editor.DeschideMembruAutomat(TargetID);
        ESTE_OK = ui().execDialog(editor) == QDialog::Accepted;
    }
    Adaug = 0;
    AutoOpen = false;
    if (ESTE_OK)
        AfisLista();
}

void frmListaActeExpira::Timer1_Timer()
{
    Timer1->stop();
    if (m_ascundeNotificare)
        m_ascundeNotificare();
    reject();
}

} // namespace kestrova
