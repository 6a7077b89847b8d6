#pragma once
// The rows of the application list as a model for the list view. A list
// filled from its keys reads the texts of its rows a page at a time, when the
// view shows them or the program asks for them; a sort by a column reads
// every row first. The list's own sort (a click on a column title) is kept here.

#include "mainwindow/listacereri.h"

#include <QAbstractTableModel>
#include <QList>
#include <optional>
#include <vector>

namespace kestrova {

// The holder's cell of a row whose application another PC deleted.
QString TextCerereStearsa();
// The holder's cell of a row that could not be read (a damaged register).
QString TextCerereNecitita();

class ModelCereri : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ModelCereri(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    // Sorts by the column, ascending (the order is not used): the date by
    // date, the number and amount columns by value, the others by text.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

    // Replaces every row (sorted again when a sort is in force).
    void Umple(QList<RandCerere> randuri);
    // Replaces every row by the applications of these keys, in this order;
    // their texts are read when needed (StrSat is the word before a street).
    void Umple(const QList<qint64>& cereri, const QString& strSat);
    // Appends the applications of these keys at the end, in this order, their
    // texts read when needed, as Umple does; for a list kept in its own
    // order (no sort in force).
    void AdaugaChei(const QList<qint64>& cereri);
    // Appends one row; returns its position.
    int Adauga(const RandCerere& rand);
    // Rewrites the row at the position with a freshly built row. When the
    // holder or the kind are unknown their cells keep their former texts.
    void Rescrie(int pozitie, const RandCerere& rand);
    void Sterge(int pozitie);
    void Goleste();

    const RandCerere& rand(int pozitie) const;
    QString celula(int pozitie, int coloana) const { return rand(pozitie).celula(coloana); }
    qint64 cerereId(int pozitie) const { return m_randuri.at(pozitie).CerereID; }
    // The position of the application's row, or -1.
    int pozitia(qint64 cerereId) const;
    // Why the rows marked Necitit could not be read (the last such failure).
    const std::optional<DbError>& EroareCitire() const { return m_eroareCitire; }

    // The column the rows are sorted by, or -1 when the list keeps the order it was given.
    int coloanaSortare() const { return m_coloanaSortare; }
    void OpresteSortarea() { m_coloanaSortare = -1; }

private:
    // Sorts by the column in force; returns the former position of each row.
    std::vector<std::size_t> sorteaza();
    // Reads the rows not yet read among those from `de` to `pana`.
    void citeste(int de, int pana) const;

    mutable QList<RandCerere> m_randuri;
    mutable std::optional<DbError> m_eroareCitire;
    QString m_strSat;
    int m_coloanaSortare = -1;
};

} // namespace kestrova
