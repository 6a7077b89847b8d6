#pragma once
// The layout every reference-data list window shares: a top panel with an
// icon and a heading, a report-style list whose first column "ID" (hidden)
// holds the row's key, and a bottom panel with Adaugare, Modificare,
// Stergere and Iesire. Change and Delete are disabled while the list is
// empty; a double click or Enter changes the selected row and the Delete key
// deletes it. After a saved dialog the window re-reads its rows and selects
// the saved row by its key, scrolled into view.

#include "platform/ui/modeditare.h"

#include <QAbstractTableModel>
#include <QDialog>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

class QBoxLayout;
class QKeyEvent;
class QLabel;
class QPushButton;
class QTreeView;

namespace kestrova {

// Texts one after another in one buffer, each found by its end.
class TexteInsirate {
public:
    void reserve(qsizetype texte, qsizetype litere);
    void Adauga(QStringView text);
    qsizetype size() const { return static_cast<qsizetype>(m_capete.size()); }
    QStringView operator[](qsizetype i) const;

private:
    QString m_text;
    std::vector<qsizetype> m_capete;
};

// The rows of a list as they were read: each row's key and the texts of its
// visible columns, kept in one buffer (a large list costs no allocation per cell).
class RanduriLista {
public:
    void Adauga(qint64 cheie, const QStringList& texte);
    qsizetype size() const { return static_cast<qsizetype>(m_chei.size()); }
    qint64 Cheie(qsizetype rand) const { return m_chei[static_cast<std::size_t>(rand)]; }
    // Text i of the row ("" past its last text).
    QStringView Text(qsizetype rand, int i) const;

private:
    std::vector<qint64> m_chei;
    std::vector<qsizetype> m_primul;  // per row: the index of its first text
    TexteInsirate m_texte;
};

// The rows of a list window as they were read: column 0 is the key, column
// i the row's text i - 1, handed to the view only for the cells it shows.
// Sorting reorders the positions, never the rows, and is stable; a sorted
// list read again is sorted again by the same column. Rows compare by their
// cells' texts, or by a sort key made from each text (made once per column,
// when the list is first sorted by it).
class ModelLista : public QAbstractTableModel {
    Q_OBJECT
public:
    ModelLista(const QStringList& antete, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parinte = {}) const override;
    int columnCount(const QModelIndex& parinte = {}) const override;
    QVariant data(const QModelIndex& index, int rol = Qt::DisplayRole) const override;
    QVariant headerData(int sectiune, Qt::Orientation orientare, int rol = Qt::DisplayRole) const override;
    bool setHeaderData(int sectiune, Qt::Orientation orientare, const QVariant& valoare,
                       int rol = Qt::EditRole) override;
    // Column -1: back to the order the rows were read in.
    void sort(int coloana, Qt::SortOrder ordine = Qt::AscendingOrder) override;

    void Incarca(RanduriLista randuri);
    qint64 Cheie(int pozitie) const;
    // The cell's text; column 0 is the key written out.
    QString Text(int pozitie, int coloana) const;
    int PozitieCheie(qint64 cheie) const;  // -1 when not listed
    void SeteazaCheieSortare(std::function<QString(QStringView)> cheie);
    // The longest texts of a visible column, those within three characters
    // of the longest, at most `cate` of them: the widest is among them.
    QStringList TexteLungi(int coloana, int cate) const;
    // The key the rows are compared by in that visible column.
    QStringView CheieSortare(int pozitie, int coloana) const;
    int ColoanaSortare() const { return m_coloana; }

private:
    QStringView textRand(int rand, int coloana) const;
    QStringView cheieRand(int rand, int coloana) const;
    void ordoneaza();

    QStringList m_antete;
    RanduriLista m_randuri;
    std::vector<int> m_ordine;  // position -> row as read
    std::function<QString(QStringView)> m_functieCheie;
    mutable std::vector<TexteInsirate> m_chei;  // per column, per row as read; empty until needed
    int m_coloana = -1;
    Qt::SortOrder m_sens = Qt::AscendingOrder;
};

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
    ModelLista* model;
    QWidget* picJos;
    QPushButton* cmdAdd;
    QPushButton* cmdEdit;
    QPushButton* cmdDelete;
    QPushButton* cmdClose;

    std::optional<ModEditare> Adaug;  // while an editor of the list is open: what it does
    bool ESTE_OK = false;             // the last editor saved

    // Reads the rows again and selects the row with that key (or, when it is
    // not listed, the row at that position, the last one at most). False
    // after a database error, which was shown; the list then keeps its rows.
    bool Reincarca(std::optional<qint64> cheie = std::nullopt, int pozitie = -1);
    std::optional<qint64> CheieSelectata() const;
    int PozitieSelectata() const;  // -1 when none
    // Opens the editor of the selected row: with none selected `neselectat`
    // is shown; a row `exista` no longer finds (another PC deleted it) gives
    // `sters` and the list is read again; otherwise `deschide` opens the
    // editor and the list is read again keeping the row.
    void ModificaSelectat(const QString& neselectat, const QString& sters, const std::function<bool(qint64)>& exista,
                          const std::function<void(qint64)>& deschide);
    // Opens the editor modally with Adaug set to `mod`; true (ESTE_OK) when it saved.
    bool DeschideEditor(ModEditare mod, QDialog& editor);
    // The list's adding editor (`Editor(mod, cheie, parent)`); a saved row
    // is read again and selected.
    template <class Editor>
    void AdaugaCu()
    {
        Editor d(ModEditare::Adaugare, 0, this);
        if (DeschideEditor(ModEditare::Adaugare, d))
            Reincarca(d.CheieSalvata());
    }
    // ModificaSelectat opening `Editor` on the selected row.
    template <class Editor>
    void ModificaCu(const QString& neselectat, const QString& sters, const std::function<bool(qint64)>& exista)
    {
        ModificaSelectat(neselectat, sters, exista, [this](qint64 cheie) {
            Editor d(ModEditare::Modificare, cheie, this);
            DeschideEditor(ModEditare::Modificare, d);
        });
    }
    // Deletes the selected row: with none selected `neselectat` is shown;
    // `sterge` asks and deletes (false when it asked no further or refused);
    // a row another PC deleted meanwhile gives `sters`, another database
    // error is shown and the list is left as it is. Afterwards the list is
    // read again, the row that moved up into the place selected.
    void StergeSelectat(const QString& neselectat, const QString& sters,
                        const std::function<bool(qint64 cheie, const QString& nume)>& sterge);
    bool SelecteazaCheie(qint64 cheie);
    void SelecteazaPozitie(int pozitie);
    int NrRanduri() const;

    // Widens a visible column (1 is the first after "ID") to show `proba`,
    // a value as wide as its widest, and its heading whole; the list's
    // minimum width follows.
    void LatimeColoana(int coloana, const QString& proba);
    // The same for the widest text the column holds now.
    void LatimeColoanaDupaRanduri(int coloana);

    // Clicking a column heading sorts the list by it (until then the rows
    // stay in the order they were read); clicking it again reverses the order.
    void PermiteSortare(bool da);

    virtual void cmdAdd_Click() = 0;
    virtual void cmdEdit_Click() = 0;
    virtual void cmdDelete_Click() = 0;

protected:
    // The rows of the list, read from the database (DbError on failure).
    virtual RanduriLista CitesteRanduri() = 0;
    // A key of the list that is not Enter or Delete; true when handled.
    virtual bool TastaLista(QKeyEvent*) { return false; }

    bool eventFilter(QObject* watched, QEvent* event) override;

    // Room beside the list for a window's own controls.
    QBoxLayout* panouLateral;

private:
    void actualizeazaButoane();
    void latimeMinimaLista();
    // The selected row's key; with none selected `neselectat` is shown.
    std::optional<qint64> selectataSau(const QString& neselectat) const;
};

} // namespace kestrova
