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
#include <QStyle>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>
#include <numeric>

namespace kestrova {

ModelLista::ModelLista(const QStringList& antete, QObject* parent) : QAbstractTableModel(parent), m_antete(antete) {}

int ModelLista::rowCount(const QModelIndex& parinte) const
{
    return parinte.isValid() ? 0 : static_cast<int>(m_ordine.size());
}

int ModelLista::columnCount(const QModelIndex& parinte) const
{
    return parinte.isValid() ? 0 : static_cast<int>(m_antete.size());
}

QVariant ModelLista::data(const QModelIndex& index, int rol) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    if (rol == Qt::DisplayRole)
        return Text(index.row(), index.column());
    if (rol == Qt::UserRole && index.column() == 0)
        return Cheie(index.row());
    return {};
}

QVariant ModelLista::headerData(int sectiune, Qt::Orientation orientare, int rol) const
{
    if (orientare == Qt::Horizontal && rol == Qt::DisplayRole && sectiune >= 0 && sectiune < m_antete.size())
        return m_antete[sectiune];
    return QAbstractTableModel::headerData(sectiune, orientare, rol);
}

bool ModelLista::setHeaderData(int sectiune, Qt::Orientation orientare, const QVariant& valoare, int rol)
{
    if (orientare != Qt::Horizontal || (rol != Qt::EditRole && rol != Qt::DisplayRole) || sectiune < 0
        || sectiune >= m_antete.size())
        return false;
    m_antete[sectiune] = valoare.toString();
    emit headerDataChanged(orientare, sectiune, sectiune);
    return true;
}

const QString& ModelLista::textRand(int rand, int coloana) const
{
    static const QString gol;
    const QStringList& t = m_randuri[static_cast<std::size_t>(rand)].texte;
    return coloana >= 1 && coloana <= t.size() ? t[coloana - 1] : gol;
}

QString ModelLista::Text(int pozitie, int coloana) const
{
    const int rand = m_ordine[static_cast<std::size_t>(pozitie)];
    return coloana == 0 ? QString::number(m_randuri[static_cast<std::size_t>(rand)].cheie) : textRand(rand, coloana);
}

qint64 ModelLista::Cheie(int pozitie) const
{
    return m_randuri[static_cast<std::size_t>(m_ordine[static_cast<std::size_t>(pozitie)])].cheie;
}

int ModelLista::PozitieCheie(qint64 cheie) const
{
    for (std::size_t p = 0; p < m_ordine.size(); ++p)
        if (m_randuri[static_cast<std::size_t>(m_ordine[p])].cheie == cheie)
            return static_cast<int>(p);
    return -1;
}

void ModelLista::SeteazaCheieSortare(std::function<QString(const QString&)> cheie)
{
    m_functieCheie = std::move(cheie);
    m_chei.clear();
}

const QString& ModelLista::cheieRand(int rand, int coloana) const
{
    if (!m_functieCheie)
        return textRand(rand, coloana);
    if (m_chei.size() < static_cast<std::size_t>(m_antete.size()))
        m_chei.resize(static_cast<std::size_t>(m_antete.size()));
    std::vector<QString>& chei = m_chei[static_cast<std::size_t>(coloana)];
    if (chei.size() != m_randuri.size()) {
        chei.clear();
        chei.reserve(m_randuri.size());
        for (std::size_t r = 0; r < m_randuri.size(); ++r)
            chei.push_back(m_functieCheie(textRand(static_cast<int>(r), coloana)));
    }
    return chei[static_cast<std::size_t>(rand)];
}

const QString& ModelLista::CheieSortare(int pozitie, int coloana) const
{
    return cheieRand(m_ordine[static_cast<std::size_t>(pozitie)], coloana);
}

void ModelLista::ordoneaza()
{
    if (m_coloana < 0 || m_coloana >= columnCount()) {
        std::iota(m_ordine.begin(), m_ordine.end(), 0);
        return;
    }
    const bool crescator = m_sens == Qt::AscendingOrder;
    if (m_coloana == 0) {
        std::stable_sort(m_ordine.begin(), m_ordine.end(), [&](int a, int b) {
            const qint64 x = m_randuri[static_cast<std::size_t>(a)].cheie;
            const qint64 y = m_randuri[static_cast<std::size_t>(b)].cheie;
            return crescator ? x < y : y < x;
        });
        return;
    }
    cheieRand(0, m_coloana);  // the keys made before the comparisons
    std::stable_sort(m_ordine.begin(), m_ordine.end(), [&](int a, int b) {
        const QString& x = cheieRand(a, m_coloana);
        const QString& y = cheieRand(b, m_coloana);
        return crescator ? x < y : y < x;
    });
}

void ModelLista::sort(int coloana, Qt::SortOrder ordine)
{
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // The selected row and the current one follow their rows.
    const QModelIndexList vechi = persistentIndexList();
    std::vector<int> randuri;
    randuri.reserve(static_cast<std::size_t>(vechi.size()));
    for (const QModelIndex& i : vechi)
        randuri.push_back(m_ordine[static_cast<std::size_t>(i.row())]);
    m_coloana = coloana;
    m_sens = ordine;
    ordoneaza();
    if (!vechi.isEmpty()) {
        std::vector<int> pozitie(m_ordine.size());
        for (std::size_t p = 0; p < m_ordine.size(); ++p)
            pozitie[static_cast<std::size_t>(m_ordine[p])] = static_cast<int>(p);
        QModelIndexList noi;
        noi.reserve(vechi.size());
        for (qsizetype k = 0; k < vechi.size(); ++k)
            noi << index(pozitie[static_cast<std::size_t>(randuri[static_cast<std::size_t>(k)])], vechi[k].column());
        changePersistentIndexList(vechi, noi);
    }
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void ModelLista::Incarca(std::vector<RandLista> randuri)
{
    beginResetModel();
    m_randuri = std::move(randuri);
    m_ordine.resize(m_randuri.size());
    std::iota(m_ordine.begin(), m_ordine.end(), 0);
    m_chei.clear();
    ordoneaza();
    endResetModel();
}

// ---------------------------------------------------------------------------

FereastraLista::FereastraLista(const QString& titlu, const QString& antet, const QStringList& coloane,
                               const QList<int>& latimiTwips, QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(titlu);

    const PanouInfo panou = CreeazaPanouInfo(this, antet);
    picSus = panou.picSus;
    imgInfo = panou.imgInfo;
    lblInfo = panou.lblInfo;

    model = new ModelLista(QStringList{QStringLiteral("ID")} + coloane, this);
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
    // A sorted list stays sorted by its column; the headings are left as they are.
    model->Incarca(std::move(randuri));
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
    return model->Cheie(p);
}

int FereastraLista::PozitieSelectata() const
{
    const QModelIndexList sel = lvw->selectionModel()->selectedRows();
    return sel.isEmpty() ? -1 : sel.first().row();
}

bool FereastraLista::SelecteazaCheie(qint64 cheie)
{
    const int p = model->PozitieCheie(cheie);
    if (p < 0)
        return false;
    SelecteazaPozitie(p);
    return true;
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
