#pragma once
// The layout every reference-data list window shares: a top panel with an
// icon and a heading, a report-style list whose first column "ID" (hidden)
// holds the row's key, and a bottom panel with Adaugare, Modificare,
// Stergere and Iesire. Change and Delete are disabled while the list is
// empty; a double click or Enter changes the selected row and the Delete key
// deletes it. After a saved dialog the window re-reads its rows and selects
// the saved row by its key, scrolled into view.

#include <QDialog>
#include <QStringList>
#include <optional>
#include <vector>

class QBoxLayout;
class QKeyEvent;
class QLabel;
class QPushButton;
class QStandardItemModel;
class QTreeView;

namespace kestrova {

class FereastraLista : public QDialog {
    Q_OBJECT
public:
    // `coloane` are the visible columns after "ID", with their widths in twips.
    FereastraLista(const QString& titlu, const QString& antet, const QStringList& coloane,
                   const QList<int>& latimiTwips, QWidget* parent = nullptr);

    QWidget* picSus;
    QLabel* imgInfo;
    QLabel* lblInfo;
    QTreeView* lvw;
    QStandardItemModel* model;
    QWidget* picJos;
    QPushButton* cmdAdd;
    QPushButton* cmdEdit;
    QPushButton* cmdDelete;
    QPushButton* cmdClose;

    struct Rand {
        qint64 cheie = 0;
        QStringList texte;  // one per visible column
    };

    // Reads the rows again and selects the row with that key (or, when it is
    // not listed, the row at that position, the last one at most). False
    // after a database error, which was shown; the list then keeps its rows.
    bool Reincarca(std::optional<qint64> cheie = std::nullopt, int pozitie = -1);
    std::optional<qint64> CheieSelectata() const;
    int PozitieSelectata() const;  // -1 when none
    bool SelecteazaCheie(qint64 cheie);
    void SelecteazaPozitie(int pozitie);
    int NrRanduri() const;

    // Clicking a column heading sorts the list by it (until then the rows
    // stay in the order they were read).
    void PermiteSortare(bool da);

    virtual void cmdAdd_Click() = 0;
    virtual void cmdEdit_Click() = 0;
    virtual void cmdDelete_Click() = 0;

protected:
    // The rows of the list, read from the database (DbError on failure).
    virtual std::vector<Rand> CitesteRanduri() = 0;
    // A key of the list that is not Enter or Delete; true when handled.
    virtual bool TastaLista(QKeyEvent*) { return false; }

    bool eventFilter(QObject* watched, QEvent* event) override;

    // Room beside the list for a window's own controls.
    QBoxLayout* panouLateral;

private:
    void actualizeazaButoane();
};

} // namespace kestrova
