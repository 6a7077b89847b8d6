#include "reference/fereastralista.h"

#include "platform/db/database.h"
#include "platform/ui/butoane.h"
#include "platform/ui/masuri.h"
#include "platform/ui/panoulistare.h"
#include "platform/ui/ui.h"
#include "platform/ui/culoarefocus.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>
#include <QStyle>
#include <QTreeView>
#include <QVBoxLayout>

namespace kestrova {

FereastraLista::FereastraLista(const QString& titlu, const QString& antet, const QStringList& coloane,
                               const QList<int>& latimiTwips, QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(titlu);

    const PanouInfo panou = CreeazaPanouInfo(this, antet);
    picSus = panou.picSus;
    imgInfo = panou.imgInfo;
    lblInfo = panou.lblInfo;

    model = new QStandardItemModel(0, static_cast<int>(coloane.size()) + 1, this);
    model->setHorizontalHeaderLabels(QStringList{QStringLiteral("ID")} + coloane);
    lvw = new QTreeView(this);
    lvw->setObjectName(QStringLiteral("lvw"));
    lvw->setModel(model);
    lvw->setRootIsDecorated(false);
    lvw->setUniformRowHeights(true);
    lvw->setAllColumnsShowFocus(true);
    lvw->setSelectionMode(QAbstractItemView::SingleSelection);
    lvw->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvw->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvw->setColumnHidden(0, true);  // the key, width 0
    // The list is at least as wide as its visible columns.
    int latime = 0;
    for (int i = 0; i < latimiTwips.size(); ++i) {
        lvw->setColumnWidth(i + 1, Twips(latimiTwips[i]));
        latime += Twips(latimiTwips[i]);
    }
    lvw->setMinimumWidth(latime + 2 * lvw->frameWidth()
                         + lvw->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, lvw));
    lvw->installEventFilter(this);
    connect(lvw, &QTreeView::doubleClicked, this, [this] { cmdEdit_Click(); });

    const PanouButoane butoane = CreeazaPanouButoane(this);
    picJos = butoane.picJos;
    cmdAdd = butoane.cmdAdd;
    cmdEdit = butoane.cmdEdit;
    cmdDelete = butoane.cmdDelete;
    cmdClose = butoane.cmdClose;
    connect(cmdAdd, &QPushButton::clicked, this, [this] { cmdAdd_Click(); });
    connect(cmdEdit, &QPushButton::clicked, this, [this] { cmdEdit_Click(); });
    connect(cmdDelete, &QPushButton::clicked, this, [this] { cmdDelete_Click(); });
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);

    // The list fills the space between the two panels.
    auto* corp = new QHBoxLayout;
    corp->addWidget(lvw, 1);
    panouLateral = new QVBoxLayout;
    corp->addLayout(panouLateral);
    auto* tot = new QVBoxLayout(this);
    tot->setContentsMargins(0, 0, 0, 0);
    tot->addWidget(picSus);
    auto* mijloc = new QVBoxLayout;
    mijloc->setContentsMargins(6, 0, 6, 0);
    mijloc->addLayout(corp);
    tot->addLayout(mijloc, 1);
    tot->addWidget(picJos);
    CuloareFocusFereastra(this);
    actualizeazaButoane();
}

void FereastraLista::PermiteSortare(bool da)
{
    // The rows keep the order they were read in until a heading is clicked:
    // sorting turned on at once would sort them by the hidden key.
    disconnect(lvw->header(), &QHeaderView::sectionClicked, this, nullptr);
    lvw->setSortingEnabled(false);
    lvw->header()->setSectionsClickable(da);
    if (da)
        connect(lvw->header(), &QHeaderView::sectionClicked, this, [this](int coloana) {
            if (lvw->isSortingEnabled())
                return;
            lvw->header()->setSortIndicator(coloana, Qt::AscendingOrder);
            lvw->setSortingEnabled(true);
        });
}

int FereastraLista::NrRanduri() const
{
    return model->rowCount();
}

bool FereastraLista::Reincarca(std::optional<qint64> cheie, int pozitie)
{
    std::vector<Rand> randuri;
    try {
        randuri = CitesteRanduri();
    } catch (const DbError& e) {
        showError(e.number(), e.description());
        return false;
    }
    // Filled unsorted, then sorted once (turning sorting off and on also
    // switches the headings' clicks, so a list not sorted yet is left alone).
    const bool sortat = lvw->isSortingEnabled();
    if (sortat)
        lvw->setSortingEnabled(false);
    model->removeRows(0, model->rowCount());
    for (const Rand& r : randuri) {
        QList<QStandardItem*> celule;
        auto* id = new QStandardItem(QString::number(r.cheie));
        id->setData(r.cheie, Qt::UserRole);
        celule << id;
        for (const QString& t : r.texte)
            celule << new QStandardItem(t);
        model->appendRow(celule);
    }
    if (sortat)
        lvw->setSortingEnabled(true);
    actualizeazaButoane();
    if (!(cheie && SelecteazaCheie(*cheie)) && pozitie >= 0)
        SelecteazaPozitie(qMin(pozitie, model->rowCount() - 1));
    return true;
}

std::optional<qint64> FereastraLista::CheieSelectata() const
{
    const int p = PozitieSelectata();
    if (p < 0)
        return std::nullopt;
    return model->item(p, 0)->data(Qt::UserRole).toLongLong();
}

int FereastraLista::PozitieSelectata() const
{
    const QModelIndexList sel = lvw->selectionModel()->selectedRows();
    return sel.isEmpty() ? -1 : sel.first().row();
}

bool FereastraLista::SelecteazaCheie(qint64 cheie)
{
    for (int i = 0; i < model->rowCount(); ++i)
        if (model->item(i, 0)->data(Qt::UserRole).toLongLong() == cheie) {
            SelecteazaPozitie(i);
            return true;
        }
    return false;
}

void FereastraLista::SelecteazaPozitie(int pozitie)
{
    if (pozitie < 0 || pozitie >= model->rowCount())
        return;
    const QModelIndex idx = model->index(pozitie, 1);
    lvw->setCurrentIndex(idx);
    lvw->selectionModel()->select(idx, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    lvw->scrollTo(idx);
    lvw->setFocus();
}

void FereastraLista::actualizeazaButoane()
{
    const bool randuri = model->rowCount() > 0;
    cmdEdit->setEnabled(randuri);
    cmdDelete->setEnabled(randuri);
}

bool FereastraLista::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == lvw && event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            if (cmdEdit->isEnabled())
                cmdEdit_Click();
            return true;
        }
        if (k->key() == Qt::Key_Delete) {
            if (cmdDelete->isEnabled())
                cmdDelete_Click();
            return true;
        }
        if (TastaLista(k))
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace kestrova
