/*
 * Holds the rows of the application list, reads their texts in pages and sorts them by one column.
 * A list filled from keys starts with rows that carry just a key; rand() notices an unread row and
 * has citeste() fetch its page, so painting through data() brings the texts in. Sorting needs the
 * texts of the whole list, so sorteaza() reads the rest first, makes one key per row and reorders
 * the rows. Reading happens inside const methods, which is why the rows and the last read error
 * are mutable.
 */
#include "mainwindow/modelcereri.h"

#include "platform/ini/jurnal.h"

#include <QBrush>
#include <QHash>
#include <QColor>
#include <algorithm>
#include <limits>
#include <vector>

namespace kestrova {

namespace {

enum class FelCheie { Text, Numar, Data };

// A column not listed here sorts as text, where "10" comes before "9", so a new numeric column
// needs its own case.
FelCheie felul(int coloana)
{
    switch (coloana) {
    case ColID:
    case ColNrCerere:
    case ColVenitTotal:
    case ColCuantum:
    case ColNrMembrii:
    case ColNrCopii:
        return FelCheie::Numar;
    case ColData:
        return FelCheie::Data;
    default:
        return FelCheie::Text;
    }
}

// The sort key of one cell: a number (the value a number cell begins with,
// the date as yyyymmdd), then its text.
struct Cheie {
    double numar = 0;
    QStringView text;
};

// The number the text begins with ("12" of "12 D4 1"); an empty cell, or
// one that holds no number, comes before every number.
double numarDin(QStringView text)
{
    text = text.trimmed();
    const qsizetype blanc = text.indexOf(u' ');
    bool ok = false;
    const double v = (blanc < 0 ? text : text.first(blanc)).toDouble(&ok);
    // Minus infinity equals itself, so two cells without a number are ordered by their texts.
    return ok ? v : -std::numeric_limits<double>::infinity();
}

// `stocare` keeps a text made for the key while the key is in use.
Cheie cheieDe(const RandCerere& r, int coloana, QString& stocare)
{
    // The key may be a view into the row's own text or into `stocare`, so it is good only while
    // both stay unchanged. A date key has no text: two rows of one day count as equal.
    Cheie k;
    switch (felul(coloana)) {
    case FelCheie::Data:
        k.numar = r.Data;
        return k;
    case FelCheie::Numar:
    case FelCheie::Text:
        if (RandCerere::InTexte(coloana)) {
            k.text = r.vedere(coloana);
        } else {
            stocare = r.celula(coloana);
            k.text = stocare;
        }
        if (felul(coloana) == FelCheie::Numar)
            k.numar = numarDin(k.text);
        return k;
    }
    return k;
}

// Numbers decide first, and texts, whatever their case, when the numbers are equal: "12 A" comes
// before "12 b", and both before "13". In a text column both numbers are 0, so the text alone
// decides.
bool inainte(const Cheie& a, const Cheie& b)
{
    if (a.numar != b.numar)
        return a.numar < b.numar;
    return a.text.compare(b.text, Qt::CaseInsensitive) < 0;
}

} // namespace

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
    const RandCerere& r = rand(index.row());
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
            // Without a colour of its own the row leaves the choice to the view.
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
    // `ordine` gives the old position for each new one and is turned round here: with ordine {2,
    // 0, 1} the old row 0 now stands at 1, so a selection on it moves to row 1.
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
    // An unread row has no texts to make a key from, so the whole list is read here, however long
    // it is.
    citeste(0, static_cast<int>(m_randuri.size()) - 1);
    const int c = m_coloanaSortare;
    const auto n = static_cast<std::size_t>(m_randuri.size());
    // The keys are made once for the sort (with the texts they need).
    std::vector<QString> texte(n);
    std::vector<Cheie> chei(n);
    // Both vectors already have their full size: a key may point into its string in `texte`, which
    // must stay put until the sort ends.
    for (std::size_t i = 0; i < n; ++i)
        chei[i] = cheieDe(m_randuri.at(static_cast<qsizetype>(i)), c, texte[i]);
    std::vector<std::size_t> ordine(n);
    for (std::size_t i = 0; i < n; ++i)
        ordine[i] = i;
    // A stable sort keeps rows with equal keys in their former order, so sorting by holder and
    // then by date leaves each day's rows in holder order.
    std::stable_sort(ordine.begin(), ordine.end(),
                     [&](std::size_t a, std::size_t b) { return inainte(chei[a], chei[b]); });
    QList<RandCerere> sortate;
    sortate.reserve(m_randuri.size());
    // Moving the rows out must wait until the sort is over, because the keys may view their texts.
    for (const std::size_t i : ordine)
        sortate.push_back(std::move(m_randuri[static_cast<qsizetype>(i)]));
    m_randuri = std::move(sortate);
    return ordine;
}

namespace {
// The rows read at a time around the one asked for.
constexpr int Pagina = 128;
} // namespace

void ModelCereri::Umple(const QList<qint64>& cereri, const QString& strSat)
{
    QList<RandCerere> randuri;
    randuri.reserve(cereri.size());
    for (const qint64 id : cereri) {
        RandCerere r;
        r.CerereID = id;
        r.Citit = false;
        randuri.push_back(std::move(r));
    }
    // Set before the rows go in, because a sort in force reads them at once and passes this word
    // on.
    m_strSat = strSat;
    Umple(std::move(randuri));
}

void ModelCereri::AdaugaChei(const QList<qint64>& cereri)
{
    // No keys would give beginInsertRows a last row before its first; with 10 rows and 3 keys the
    // range is 10 to 12.
    if (cereri.isEmpty())
        return;
    const int de = static_cast<int>(m_randuri.size());
    beginInsertRows({}, de, de + static_cast<int>(cereri.size()) - 1);
    m_randuri.reserve(m_randuri.size() + cereri.size());
    for (const qint64 id : cereri) {
        RandCerere r;
        r.CerereID = id;
        r.Citit = false;
        m_randuri.push_back(std::move(r));
    }
    endInsertRows();
}

const RandCerere& ModelCereri::rand(int pozitie) const
{
    const RandCerere& r = m_randuri.at(pozitie);
    if (!r.Citit) {
        // Whole division finds the first row of the page: position 300 gives 256, so rows 256 to
        // 383 are read, or 256 to 309 when the list has 310 rows.
        const int pagina = pozitie / Pagina * Pagina;
        citeste(pagina, std::min(pagina + Pagina, static_cast<int>(m_randuri.size())) - 1);
    }
    return m_randuri.at(pozitie);
}

QString TextCerereStearsa()
{
    return QStringLiteral("(stearsa de alt utilizator)");
}

QString TextCerereNecitita()
{
    return QStringLiteral("(nu poate fi citita)");
}

// Asks for all unread rows of the range in one call, then puts each answer in place by its key, so
// the order of the answers does not matter. It sends no signal to the views: rand() and sorteaza()
// call it before they use the texts.
void ModelCereri::citeste(int de, int pana) const
{
    QList<qint64> chei;
    QHash<qint64, int> pozitii;
    for (int i = std::max(de, 0); i <= pana && i < m_randuri.size(); ++i)
        if (!m_randuri.at(i).Citit) {
            chei << m_randuri.at(i).CerereID;
            pozitii.insert(m_randuri.at(i).CerereID, i);
        }
    if (chei.isEmpty())
        return;
    QList<RandCerere> citite;
    try {
        citite = ListaCereri::RanduriDupaId(chei, m_strSat);
    } catch (const DbError& e) {
        // The rows say they cannot be read, once: they are not asked for
        // again at every paint (the log gets one line), and the window tells
        // the error itself when the clerk chooses one of them.
        JurnalizeazaEroare(QStringLiteral("Randurile listei nu au putut fi citite: ") + e.description());
        m_eroareCitire = e;
        for (const int i : std::as_const(pozitii)) {
            RandCerere necitit;
            necitit.CerereID = m_randuri.at(i).CerereID;
            necitit.Necitit = true;
            // The list needs an entry for each text column before its second one can be written;
            // the others stay empty.
            QStringList celule(RandCerere::ColoaneTexte.size());
            celule[1] = TextCerereNecitita();
            necitit.SeteazaTexte(celule);
            m_randuri[i] = std::move(necitit);
        }
        return;
    }
    for (RandCerere& r : citite) {
        const auto it = pozitii.constFind(r.CerereID);
        if (it != pozitii.cend())
            m_randuri[it.value()] = std::move(r);
    }
    // An application deleted since the list was filled keeps its key and says
    // it is gone; the window takes it out once the clerk touches it.
    for (const int i : std::as_const(pozitii))
        if (!m_randuri.at(i).Citit) {
            RandCerere gol;
            gol.CerereID = m_randuri.at(i).CerereID;
            QStringList celule(RandCerere::ColoaneTexte.size());
            celule[1] = TextCerereStearsa();
            gol.SeteazaTexte(celule);
            m_randuri[i] = std::move(gol);
        }
}

void ModelCereri::Umple(QList<RandCerere> randuri)
{
    beginResetModel();
    m_randuri = std::move(randuri);
    // The returned order is not needed, since after a reset the views keep no index into the old
    // rows.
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
    // The new row goes after those with an equal key: among amounts 5, 12 and 20 a new 12 lands at
    // position 2. The search relies on the rows already being in the order of the column in force.
    const auto it = std::upper_bound(m_randuri.begin(), m_randuri.end(), rand, [c](const RandCerere& a, const RandCerere& b) {
        QString ta, tb;
        return inainte(cheieDe(a, c, ta), cheieDe(b, c, tb));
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
    // Has the old row read first, because its kind and holder cells may be kept below and an
    // unread row has none. The parameter hides the method's name, hence `this->`.
    this->rand(pozitie);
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
    // Also catches the -1 that pozitia() gives for an unknown key.
    if (pozitie < 0 || pozitie >= m_randuri.size())
        return;
    beginRemoveRows({}, pozitie, pozitie);
    m_randuri.removeAt(pozitie);
    endRemoveRows();
}

// The sort column stays in force, so the next Umple() sorts by it again.
void ModelCereri::Goleste()
{
    beginResetModel();
    m_randuri.clear();
    endResetModel();
}

// Looks at the keys alone, which unread rows have too, so the search reads no page.
int ModelCereri::pozitia(qint64 cerereId) const
{
    for (int i = 0; i < m_randuri.size(); ++i)
        if (m_randuri.at(i).CerereID == cerereId)
            return i;
    return -1;
}

} // namespace kestrova
