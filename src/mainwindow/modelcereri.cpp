#include "mainwindow/modelcereri.h"

#include <QBrush>
#include <QColor>
#include <algorithm>
#include <vector>

namespace kestrova {

ModelCereri::ModelCereri(QObject* parent) : QAbstractTableModel(parent) {}

int ModelCereri::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_randuri.size());
}

int ModelCereri::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : NrColoaneCereri;
}

QVariant ModelCereri::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_randuri.size() || index.column() >= NrColoaneCereri)
        return {};
    const RandCerere& r = m_randuri.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
        return r.celula(index.column());
    case Qt::ForegroundRole:
        switch (r.culoare) {
        case RandCerere::Culoare::Rosie:
            return QBrush(QColor(255, 0, 0));
        case RandCerere::Culoare::Neagra:
            return QBrush(QColor(0, 0, 0));
        case RandCerere::Culoare::Implicita:
            return {};
        }
        return {};
    default:
        return {};
    }
}

QVariant ModelCereri::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < NrColoaneCereri)
        return QString::fromLatin1(ListaCereri::ColoaneCereri[static_cast<std::size_t>(section)].titlu);
    return QAbstractTableModel::headerData(section, orientation, role);
}

void ModelCereri::sort(int column, Qt::SortOrder)
{
    if (column < 0 || column >= NrColoaneCereri)
        return;
    m_coloanaSortare = column;
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const std::vector<std::size_t> ordine = sorteaza();
    // The selected and current rows follow their applications.
    std::vector<int> pozitieNoua(ordine.size());
    for (std::size_t i = 0; i < ordine.size(); ++i)
        pozitieNoua[ordine[i]] = static_cast<int>(i);
    const QModelIndexList vechi = persistentIndexList();
    QModelIndexList noi;
    noi.reserve(vechi.size());
    for (const QModelIndex& i : vechi)
        noi << (i.isValid() && static_cast<std::size_t>(i.row()) < pozitieNoua.size()
                    ? index(pozitieNoua[static_cast<std::size_t>(i.row())], i.column())
                    : QModelIndex());
    changePersistentIndexList(vechi, noi);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

std::vector<std::size_t> ModelCereri::sorteaza()
{
    if (m_coloanaSortare < 0 || m_randuri.isEmpty())
        return {};
    const int c = m_coloanaSortare;
    const bool inTexte = RandCerere::InTexte(c);
    const auto n = static_cast<std::size_t>(m_randuri.size());
    // The texts of the other columns are made once for the sort.
    std::vector<QString> chei;
    if (!inTexte) {
        chei.reserve(n);
        for (const RandCerere& r : m_randuri)
            chei.push_back(r.celula(c));
    }
    const auto cheie = [&](std::size_t i) {
        return inTexte ? m_randuri.at(static_cast<qsizetype>(i)).vedere(c) : QStringView(chei[i]);
    };
    std::vector<std::size_t> ordine(n);
    for (std::size_t i = 0; i < n; ++i)
        ordine[i] = i;
    std::stable_sort(ordine.begin(), ordine.end(), [&](std::size_t a, std::size_t b) {
        return cheie(a).compare(cheie(b), Qt::CaseInsensitive) < 0;
    });
    QList<RandCerere> sortate;
    sortate.reserve(m_randuri.size());
    for (const std::size_t i : ordine)
        sortate.push_back(std::move(m_randuri[static_cast<qsizetype>(i)]));
    m_randuri = std::move(sortate);
    return ordine;
}

void ModelCereri::Umple(QList<RandCerere> randuri)
{
    beginResetModel();
    m_randuri = std::move(randuri);
    sorteaza();
    endResetModel();
}

int ModelCereri::Adauga(const RandCerere& rand)
{
    if (m_coloanaSortare < 0) {
        const int poz = static_cast<int>(m_randuri.size());
        beginInsertRows({}, poz, poz);
        m_randuri.push_back(rand);
        endInsertRows();
        return poz;
    }
    // A sorted list takes the new row at its place in the order.
    const int c = m_coloanaSortare;
    const auto it = std::upper_bound(m_randuri.begin(), m_randuri.end(), rand, [c](const RandCerere& a, const RandCerere& b) {
        return QString::compare(a.celula(c), b.celula(c), Qt::CaseInsensitive) < 0;
    });
    const int poz = static_cast<int>(it - m_randuri.begin());
    beginInsertRows({}, poz, poz);
    m_randuri.insert(poz, rand);
    endInsertRows();
    return poz;
}

void ModelCereri::Rescrie(int pozitie, const RandCerere& rand)
{
    if (pozitie < 0 || pozitie >= m_randuri.size())
        return;
    RandCerere& r = m_randuri[pozitie];
    RandCerere nou = rand;
    if (!nou.TipCunoscut)
        nou.Tip = r.Tip;
    if (!nou.AreTitular) {
        QStringList celule;
        for (const int c : RandCerere::ColoaneTexte)
            celule << (c == ColSolicitant || c == ColCNP ? r.celula(c) : nou.celula(c));
        nou.SeteazaTexte(celule);
    }
    r = std::move(nou);
    emit dataChanged(index(pozitie, 0), index(pozitie, NrColoaneCereri - 1));
}

void ModelCereri::Sterge(int pozitie)
{
    if (pozitie < 0 || pozitie >= m_randuri.size())
        return;
    beginRemoveRows({}, pozitie, pozitie);
    m_randuri.removeAt(pozitie);
    endRemoveRows();
}

void ModelCereri::Goleste()
{
    beginResetModel();
    m_randuri.clear();
    endResetModel();
}

int ModelCereri::pozitia(qint64 cerereId) const
{
    for (int i = 0; i < m_randuri.size(); ++i)
        if (m_randuri.at(i).CerereID == cerereId)
            return i;
    return -1;
}

} // namespace kestrova
