/*
 * Shows records as a list with a hidden key column and runs the change and delete actions on the
 * selected row. CitesteRanduri supplies the rows as a RanduriLista, which packs their texts into
 * one string. ModelLista keeps the rows in the order read and sorts only m_ordine, which holds the
 * row number at each shown position; methods that take a position go through it, those that take a
 * row do not. After a change or a deletion Reincarca reads all rows again and restores the
 * selection by key or by position.
 */
#include "reference/fereastralista.h"
#include "core/scriererefuzata.h"

#include "platform/db/database.h"
#include "platform/ui/butoane.h"
#include "platform/ui/masuri.h"
#include "platform/ui/panoulistare.h"
#include "platform/ui/ui.h"
#include "platform/ui/culoarefocus.h"

#include <QApplication>
#include <QFontMetrics>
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

void TexteInsirate::reserve(qsizetype texte, qsizetype litere)
{
    m_capete.reserve(static_cast<std::size_t>(texte));
    m_text.reserve(litere);
}

// Appends the text to one common string and notes where it ends. Views handed out earlier may
// dangle afterwards, because the string can move as it grows.
void TexteInsirate::Adauga(QStringView text)
{
    m_text.append(text);
    m_capete.push_back(m_text.size());
}

QStringView TexteInsirate::operator[](qsizetype i) const
{
    // A text runs from the end of the one before it to its own end: "ab", "" and "cde" give the
    // ends 2, 2 and 5, so text 1 is empty and text 2 covers letters 2 to 4.
    const qsizetype inceput = i == 0 ? 0 : m_capete[static_cast<std::size_t>(i - 1)];
    return QStringView(m_text).sliced(inceput, m_capete[static_cast<std::size_t>(i)] - inceput);
}

void RanduriLista::Adauga(qint64 cheie, const QStringList& texte)
{
    m_chei.push_back(cheie);
    // Noted before the row's texts are added, so it is the index of the first of them; a row
    // without texts gets the index where the next row starts.
    m_primul.push_back(m_texte.size());
    for (const QString& t : texte)
        m_texte.Adauga(t);
}

// Rows may have different numbers of texts, so the next row's first index is the bound. With three
// texts in row 0 and two in row 1 the first indices are 0 and 3, and asking row 0 for text 3 gives
// an empty view, not row 1's first text. `rand` itself is not checked.
QStringView RanduriLista::Text(qsizetype rand, int i) const
{
    const auto r = static_cast<std::size_t>(rand);
    const qsizetype urmatorul = r + 1 < m_primul.size() ? m_primul[r + 1] : m_texte.size();
    return i >= 0 && m_primul[r] + i < urmatorul ? m_texte[m_primul[r] + i] : QStringView();
}

ModelLista::ModelLista(const QStringList& antete, QObject* parent) : QAbstractTableModel(parent), m_antete(antete) {}

int ModelLista::rowCount(const QModelIndex& parinte) const
{
    // A valid parent is a cell, and cells have no children: the model is a flat table even though
    // a tree view shows it.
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
    // Takes the display role as well as the edit role, and changes only headings that exist.
    if (orientare != Qt::Horizontal || (rol != Qt::EditRole && rol != Qt::DisplayRole) || sectiune < 0
        || sectiune >= m_antete.size())
        return false;
    m_antete[sectiune] = valoare.toString();
    emit headerDataChanged(orientare, sectiune, sectiune);
    return true;
}

QStringView ModelLista::textRand(int rand, int coloana) const
{
    // Column 0 is the key, so the row's texts begin at column 1; for column 0 the index becomes -1
    // and the view is empty.
    return m_randuri.Text(rand, coloana - 1);
}

QString ModelLista::Text(int pozitie, int coloana) const
{
    // From the shown position to the row's number in the order read; the position must be within
    // the list.
    const int rand = m_ordine[static_cast<std::size_t>(pozitie)];
    return coloana == 0 ? QString::number(m_randuri.Cheie(rand)) : textRand(rand, coloana).toString();
}

// Candidates for the widest text of a column, found by letter count in two passes. In a
// proportional font a slightly shorter text can be wider, so the second pass also takes texts up
// to three letters short of the longest: with a longest of 20, those of 17 and more. It stops
// after `cate` texts.
QStringList ModelLista::TexteLungi(int coloana, int cate) const
{
    const qsizetype n = m_randuri.size();
    qsizetype lungime = 0;
    for (qsizetype r = 0; r < n; ++r)
        lungime = std::max(lungime, m_randuri.Text(r, coloana - 1).size());
    QStringList texte;
    for (qsizetype r = 0; r < n && texte.size() < cate; ++r) {
        const QStringView t = m_randuri.Text(r, coloana - 1);
        // The test for empty matters when the longest text has three letters or fewer, because an
        // empty one would then pass the length test.
        if (!t.isEmpty() && t.size() + 3 >= lungime)
            texte << t.toString();
    }
    return texte;
}

qint64 ModelLista::Cheie(int pozitie) const
{
    return m_randuri.Cheie(m_ordine[static_cast<std::size_t>(pozitie)]);
}

int ModelLista::PozitieCheie(qint64 cheie) const
{
    // Searches in shown order, so the result is a position for the view and not a row number.
    for (std::size_t p = 0; p < m_ordine.size(); ++p)
        if (m_randuri.Cheie(m_ordine[p]) == cheie)
            return static_cast<int>(p);
    return -1;
}

void ModelLista::SeteazaCheieSortare(std::function<QString(QStringView)> cheie)
{
    m_functieCheie = std::move(cheie);
    // The cached keys came from the previous function and their number would still match the rows,
    // so they have to be dropped here. The list is not sorted again until the next sort or load.
    m_chei.clear();
}

// Gives the text a row is sorted by: the cell's own text, or the key made from it by the function
// set. Keys are made for a whole column on first use and stored by row number, not by position, so
// a new order leaves them valid.
QStringView ModelLista::cheieRand(int rand, int coloana) const
{
    if (!m_functieCheie)
        return textRand(rand, coloana);
    // Sized for all columns at once, so that making another column's keys later does not move
    // those already made.
    if (m_chei.size() < static_cast<std::size_t>(m_antete.size()))
        m_chei.resize(static_cast<std::size_t>(m_antete.size()));
    TexteInsirate& chei = m_chei[static_cast<std::size_t>(coloana)];
    // Made for all rows in one go: ordoneaza holds views into these keys while it asks for the
    // next row's, and a string still growing would leave them dangling.
    if (chei.size() != m_randuri.size()) {
        chei = {};
        chei.reserve(m_randuri.size(), 16 * m_randuri.size());
        for (qsizetype r = 0; r < m_randuri.size(); ++r)
            chei.Adauga(m_functieCheie(textRand(static_cast<int>(r), coloana)));
    }
    return chei[rand];
}

QStringView ModelLista::CheieSortare(int pozitie, int coloana) const
{
    return cheieRand(m_ordine[static_cast<std::size_t>(pozitie)], coloana);
}

// Puts m_ordine in the order of the current column and direction. Sorting is stable and starts
// from the present order, so rows with equal keys keep the places they had relative to each other.
void ModelLista::ordoneaza()
{
    // No valid sort column means the order in which the rows were read.
    if (m_coloana < 0 || m_coloana >= columnCount()) {
        std::iota(m_ordine.begin(), m_ordine.end(), 0);
        return;
    }
    const bool crescator = m_sens == Qt::AscendingOrder;
    if (m_coloana == 0) {
        // The key column is compared as numbers, so 9 comes before 10. Descending swaps the
        // operands instead of reversing the result, which keeps equal rows in order.
        std::stable_sort(m_ordine.begin(), m_ordine.end(), [&](int a, int b) {
            const qint64 x = m_randuri.Cheie(a);
            const qint64 y = m_randuri.Cheie(b);
            return crescator ? x < y : y < x;
        });
        return;
    }
    // The rows' keys beside their numbers, so that comparing reads them in
    // place; their first eight letters, packed in two numbers, decide most
    // comparisons (and all between keys no longer than that).
    struct Element {
        quint64 inceput[2];
        QStringView cheie;
        int rand;
    };
    const auto litere = [](QStringView t, qsizetype de) {
        // The first letter goes into the highest 16 bits, so comparing the numbers compares the
        // letters from left to right. Missing letters count as 0: "ab" gives 0x0061006200000000,
        // below the 0x0061006200630000 of "abc".
        quint64 v = 0;
        for (qsizetype i = de; i < de + 4; ++i)
            v = (v << 16) | (i < t.size() ? t[i].unicode() : 0u);
        return v;
    };
    std::vector<Element> e;
    e.reserve(m_ordine.size());
    for (int r : m_ordine) {
        const QStringView c = cheieRand(r, m_coloana);
        e.push_back({{litere(c, 0), litere(c, 4)}, c, r});
    }
    const auto inainte = [](const Element& a, const Element& b) {
        if (a.inceput[0] != b.inceput[0])
            return a.inceput[0] < b.inceput[0];
        if (a.inceput[1] != b.inceput[1])
            return a.inceput[1] < b.inceput[1];
        // Reached when the first eight letters agree. Two keys this short can then differ only in
        // zero letters at the end, so their lengths decide; otherwise the whole keys are compared.
        if (a.cheie.size() <= 8 && b.cheie.size() <= 8)
            return a.cheie.size() < b.cheie.size();  // past the end: letters 0
        return a.cheie < b.cheie;
    };
    if (crescator)
        std::stable_sort(e.begin(), e.end(), inainte);
    else
        std::stable_sort(e.begin(), e.end(), [&](const Element& a, const Element& b) { return inainte(b, a); });
    for (std::size_t p = 0; p < e.size(); ++p)
        m_ordine[p] = e[p].rand;
}

void ModelLista::sort(int coloana, Qt::SortOrder ordine)
{
    // Must come before the persistent indexes are read, because views may save theirs in answer to
    // this signal.
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // The selected row and the current one follow their rows.
    const QModelIndexList vechi = persistentIndexList();
    std::vector<int> randuri;
    randuri.reserve(static_cast<std::size_t>(vechi.size()));
    // The row numbers are noted while m_ordine still has the old order; after sorting, the old
    // positions would lead to other rows.
    for (const QModelIndex& i : vechi)
        randuri.push_back(m_ordine[static_cast<std::size_t>(i.row())]);
    m_coloana = coloana;
    m_sens = ordine;
    ordoneaza();
    if (!vechi.isEmpty()) {
        // The inverse of m_ordine: for the order 2, 0, 1 it holds 1, 2, 0, so an index that was on
        // row 0 moves to position 1.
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

void ModelLista::Incarca(RanduriLista randuri)
{
    beginResetModel();
    m_randuri = std::move(randuri);
    // One entry for each row, numbered afresh in the order read, so no row number from the former
    // set is left and ties fall in reading order.
    m_ordine.resize(static_cast<std::size_t>(m_randuri.size()));
    std::iota(m_ordine.begin(), m_ordine.end(), 0);
    // A new set with as many rows as the old would pass cheieRand's size test, so the old keys
    // must go before ordoneaza asks for any.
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

    // The key takes column 0 of the model, so the caller's first column is column 1 here and
    // wherever a column number is passed.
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
    LatimiColoaneTwips(lvw, latimiTwips, 1);
    latimeMinimaLista();
    // Enter and Delete pressed in the list reach eventFilter only through this.
    lvw->installEventFilter(this);
    connect(lvw, &QTreeView::doubleClicked, this, [this] { cmdEdit_Click(); });

    CreeazaPanouButoane(this, picJos, cmdAdd, cmdEdit, cmdDelete, cmdClose);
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
    // The model is still empty, so Edit and Delete start disabled until Reincarca brings rows.
    actualizeazaButoane();
}

void FereastraLista::LatimeColoana(int coloana, const QString& proba)
{
    LatesteColoana(lvw, coloana, {proba});
    latimeMinimaLista();
}

void FereastraLista::LatimeColoanaDupaRanduri(int coloana)
{
    // The widest of the longest texts by the font alone; only it is laid
    // out as a cell.
    const QFontMetrics fm(lvw->font());
    QString lat;
    // Starts below zero, so the first text is taken whatever its width. An empty column leaves
    // `lat` empty and keeps the width it had.
    int latime = -1;
    for (const QString& t : model->TexteLungi(coloana, 200))
        if (const int w = fm.horizontalAdvance(t); w > latime) {
            latime = w;
            lat = t;
        }
    if (!lat.isEmpty())
        LatesteColoana(lvw, coloana, {lat});
    latimeMinimaLista();
}

void FereastraLista::latimeMinimaLista()
{
    // The list is at least as wide as its visible columns.
    lvw->setMinimumWidth(LatimeColoaneVizibile(lvw));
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
            // After the first click the view sorts by itself, and this handler has nothing left to
            // do.
            if (lvw->isSortingEnabled())
                return;
            // Set before sorting is turned on, because turning it on sorts at once by the column
            // and direction the indicator shows.
            lvw->header()->setSortIndicator(coloana, Qt::AscendingOrder);
            lvw->setSortingEnabled(true);
        });
}

int FereastraLista::NrRanduri() const
{
    return model->rowCount();
}

// Reads the rows again and selects `cheie` if it is still there, else the row at `pozitie`; a
// negative position selects nothing. Returns false when the reading failed.
bool FereastraLista::Reincarca(std::optional<qint64> cheie, int pozitie)
{
    RanduriLista randuri;
    try {
        // Read into a local first: on an error the list on screen keeps its former rows.
        randuri = CitesteRanduri();
    } catch (const DbError& e) {
        showError(e.number(), e.description());
        return false;
    }
    // A sorted list stays sorted by its column; the headings are left as they are.
    model->Incarca(std::move(randuri));
    actualizeazaButoane();
    // The position is cut to the last row: after deleting position 4 of five rows, position 3 is
    // selected. In an empty list this gives -1, which SelecteazaPozitie ignores.
    if (!(cheie && SelecteazaCheie(*cheie)) && pozitie >= 0)
        SelecteazaPozitie(qMin(pozitie, model->rowCount() - 1));
    return true;
}

void FereastraLista::ModificaSelectat(const QString& neselectat, const QString& sters,
                                      const std::function<bool(qint64)>& exista,
                                      const std::function<void(qint64)>& deschide)
{
    const std::optional<qint64> cheie = selectataSau(neselectat);
    if (!cheie)
        return;
    // Taken now because loading the rows resets the model and with it the selection.
    const int pozitie = PozitieSelectata();
    try {
        // The list may be older than the database, so the record is looked up again before its
        // editor opens; when it is gone, the reload takes it off the list.
        if (!exista(*cheie)) {
            ui().message(sters);
            Reincarca(std::nullopt, pozitie);
            return;
        }
    } catch (const DbError& e) {
        showError(e.number(), e.description());
        return;
    }
    deschide(*cheie);
    // Done whether or not the editor saved. The key is tried first, since a new text can move the
    // row in a sorted list.
    Reincarca(*cheie, pozitie);
}

bool FereastraLista::DeschideEditor(ModEditare mod, QDialog& editor)
{
    // Tells the mode only while the editor is open and is cleared afterwards, whereas ESTE_OK
    // keeps the result.
    Adaug = mod;
    ESTE_OK = ui().execDialog(editor) == QDialog::Accepted;
    Adaug.reset();
    return ESTE_OK;
}

void FereastraLista::StergeSelectat(const QString& neselectat, const QString& sters,
                                    const std::function<bool(qint64 cheie, const QString& nume)>& sterge)
{
    const std::optional<qint64> cheie = selectataSau(neselectat);
    if (!cheie)
        return;
    // Every list's deletion asks first: a register that cannot be written is told before.
    if (ScriereRefuzata())
        return;
    const int pozitie = PozitieSelectata();
    try {
        // False from `sterge` leaves the list as it is, without a reload. Column 1, the first
        // visible one, supplies the name passed to it.
        if (!sterge(*cheie, model->Text(pozitie, 1)))
            return;
    } catch (const DbError& e) {
        // A record already gone is reported by `sters` and still leads to the reload below, which
        // removes its row; other errors leave the list untouched.
        if (e.kind() != DbError::Kind::RowGone) {
            showError(e.number(), e.description());
            return;
        }
        ui().message(sters);
    }
    // The row that moved up into its place, or the new last row.
    Reincarca(std::nullopt, pozitie);
}

std::optional<qint64> FereastraLista::selectataSau(const QString& neselectat) const
{
    const std::optional<qint64> cheie = CheieSelectata();
    if (!cheie)
        ui().message(neselectat);
    return cheie;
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
    // The list allows a single selection, so the first selected row is the only one; -1 means
    // none.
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
    // Column 1 because column 0 is hidden.
    const QModelIndex idx = model->index(pozitie, 1);
    lvw->setCurrentIndex(idx);
    lvw->selectionModel()->select(idx, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    lvw->scrollTo(idx);
    lvw->setFocus();
}

void FereastraLista::actualizeazaButoane()
{
    // Depends on there being rows, not on a selection; an action started with nothing selected
    // gets its message from selectataSau.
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
            // Enter is consumed even when Edit is disabled; passed on, it could reach the dialog
            // and press its default button.
            return true;
        }
        if (k->key() == Qt::Key_Delete) {
            if (cmdDelete->isEnabled())
                cmdDelete_Click();
            return true;
        }
        // Asked after Enter and Delete, so TastaLista does not get those two keys.
        if (TastaLista(k))
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace kestrova
