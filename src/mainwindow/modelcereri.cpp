#include "mainwindow/modelcereri.h"

#include <QBrush>
#include <QColor>
#include <algorithm>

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
        return r.Celule.at(static_cast<std::size_t>(index.column()));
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
    sorteaza();
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void ModelCereri::sorteaza()
{
    if (m_coloanaSortare < 0)
        return;
    const auto c = static_cast<std::size_t>(m_coloanaSortare);
    std::stable_sort(m_randuri.begin(), m_randuri.end(), [c](const RandCerere& a, const RandCerere& b) {
        return QString::compare(a.Celule[c], b.Celule[c], Qt::CaseInsensitive) < 0;
    });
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
    const auto c = static_cast<std::size_t>(m_coloanaSortare);
    const auto it = std::upper_bound(m_randuri.begin(), m_randuri.end(), rand, [c](const RandCerere& a, const RandCerere& b) {
        return QString::compare(a.Celule[c], b.Celule[c], Qt::CaseInsensitive) < 0;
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
        nou.Celule[ColTip] = r.Celule[ColTip];
    if (!nou.AreTitular) {
        nou.Celule[ColSolicitant] = r.Celule[ColSolicitant];
        nou.Celule[ColCNP] = r.Celule[ColCNP];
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
