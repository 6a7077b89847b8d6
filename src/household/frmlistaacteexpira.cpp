/*
 * Shows the members whose certificates expire in the current calendar month and opens the
 * application behind a row on a double click. AfisLista fills the list, first from the constructor
 * and again after a save or when an application turns out to be deleted. If it finds nothing, it
 * hides the opener's notice and starts a timer that closes the window. The public fields describe
 * the opening in progress while the callback runs.
 */
#include "household/frmlistaacteexpira.h"

#include "core/functii.h"
#include "core/globals.h"
#include "core/inregistrarestearsa.h"
#include "household/adeverintebd.h"
#include "platform/db/database.h"
#include "platform/ui/masuri.h"
#include "platform/ui/panoulistare.h"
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

frmListaActeExpira::frmListaActeExpira(std::function<void()> ascundeNotificare, QWidget* parent,
                                       DeschideCerere deschideCerere)
    : QDialog(parent), m_ascundeNotificare(std::move(ascundeNotificare)), m_deschideCerere(std::move(deschideCerere))
{
    setObjectName(QStringLiteral("frmListaActeExpira"));
    const QDate azi = QDate::currentDate();
    // The month, 1 to 12, is used as the index unshifted, so NumeLuni must hold January at
    // position 1.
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

    // Every column whole, and rows enough to read the list without scrolling
    // for a usual month; never larger than the main window (or the screen).
    // Shown, it is centred on the main window, as a dialog of it.
    const QFontMetrics fm(lstV->font());
    // The last column stretches, so its present width says nothing about what it needs; a sample
    // date is measured instead, and only columns 1 to 3 are added from the list.
    int latime = fm.horizontalAdvance(QStringLiteral("00-00-0000")) + 24;
    for (int c = 1; c < 4; ++c)
        latime += lstV->columnWidth(c);
    latime += lstV->verticalScrollBar()->sizeHint().width() + 2 * lstV->frameWidth() + 8;
    // An empty list has no row to measure, so the font's height stands in.
    const int rand = std::max(fm.height() + 6, lstV->topLevelItemCount() ? lstV->sizeHintForRow(0) : 0);
    // 5 members still get room for 12 rows, while 35 get 20 and a scroll bar.
    const int randuri = std::clamp(lstV->topLevelItemCount(), 12, 20);
    int inaltime = lstV->header()->sizeHint().height() + randuri * rand + 2 * lstV->frameWidth() + 8;
    QRect limita;
    if (parent)
        limita = parent->window()->geometry();
    if (const QScreen* s = parent ? parent->screen() : QGuiApplication::primaryScreen())
        limita = limita.isValid() ? limita.intersected(s->availableGeometry()) : s->availableGeometry();
    if (limita.isValid()) {
        // At most nine tenths of the limit: a main window 1000 pixels wide allows 900.
        latime = std::min(latime, limita.width() * 9 / 10);
        inaltime = std::min(inaltime, limita.height() * 9 / 10);
    }
    resize(latime, inaltime);
}

void frmListaActeExpira::AfisLista()
{
    const QDate azi = QDate::currentDate();
    QList<adeverinte::ActExpira> acte;
    try {
        acte = adeverinte::ActeCareExpira(azi);
    } catch (const DbError& e) {
        showError(e.number(), e.description());
        // Leaves before the list is cleared, so a failed read keeps the earlier rows and does not
        // start the closing timer.
        return;
    }
    if (acte.isEmpty()) {
        if (m_ascundeNotificare)
            m_ascundeNotificare();
        // The window is not closed directly, because this also runs from the constructor, before
        // the window is shown. The method goes on, so that old rows are cleared.
        Timer1->start();
    }
    lstV->clear();
    int nr = 1;
    for (const adeverinte::ActExpira& a : acte) {
        auto* it = new QTreeWidgetItem(lstV);
        it->setText(0, QString::number(a.MembruID));
        // The application's key travels with the row because the member's key alone would not tell
        // which of several applications is meant.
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
        // The contents' width plus 12 pixels wins over the design width when it is larger.
        lstV->setColumnWidth(c, std::max(Twips(latimi[c]), lstV->columnWidth(c) + 12));
    }
}

void frmListaActeExpira::lstV_DblClick()
{
    if (lstV->topLevelItemCount() == 0 || !m_deschideCerere)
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
        // Confirms that the application still exists before the editor is opened on it; a missing
        // row arrives as a DbError of kind RowGone.
        CereInregistrarea(BD(), QStringLiteral("Cereri"), QStringLiteral("CerereID"), cerereId);
    } catch (const DbError& e) {
        if (e.kind() == DbError::Kind::RowGone) {
            // Deleted on another PC: told as the application's deletion, its rows read away.
            SpuneCerereStearsa(MesajCerereScoasaDinLista({}));
            // Reading again can delete the row that `it` points to, so the method must not use it
            // afterwards and returns.
            AfisLista();
        } else {
            showError(e.number(), e.description());
        }
        return;
    }
    // The opening state is set before the callback, which runs while these fields hold, and the
    // mode and AutoOpen are cleared once it returns.
    Adaug = ModEditare::Modificare;
    AutoOpen = true;
    TargetID = it->text(0);
    ESTE_OK = false;
    ESTE_OK = m_deschideCerere(this, cerereId, TargetID);
    Adaug.reset();
    AutoOpen = false;
    // A save may have changed an expiry date, so the row may no longer belong here; if it was the
    // last one, this also starts the closing timer.
    if (ESTE_OK)
        AfisLista();
}

void frmListaActeExpira::Timer1_Timer()
{
    // QTimer repeats by default; stopping it makes this a single run.
    Timer1->stop();
    if (m_ascundeNotificare)
        m_ascundeNotificare();
    reject();
}

} // namespace kestrova
