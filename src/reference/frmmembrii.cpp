/*
 * Lists the family members and finds one as the user types a surname, a first name or a CNP. A
 * change in a search box sorts the list by that box's column, if it is not already, and selects
 * the first match; Enter searches again and opens the person found. Heading clicks and searches
 * both sort through SorteazaDupa, which records the column in m_coloanaSortare.
 */
#include "reference/frmmembrii.h"

#include "platform/db/database.h"
#include "platform/ui/fieldbehaviour.h"
#include "platform/ui/ordinetab.h"
#include "platform/ui/ui.h"
#include "reference/membrii.h"

#include <QBoxLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTreeView>

namespace kestrova {

// The sort key is set before the rows are read, and the widths that depend on the rows come after
// Reincarca.
frmMembrii::frmMembrii(QWidget* parent)
    : FereastraLista(QStringLiteral("Persoane (membrii familiilor)"), QStringLiteral("Membrii familiilor"),
                     {QStringLiteral("Nume"), QStringLiteral("Prenume"), QStringLiteral("CNP"),
                      QStringLiteral("Tip Act"), QStringLiteral("Serie BI"), QStringLiteral("Nr BI")},
                     {1500, 2000, 1500, 800, 800, 1000}, parent)
{
    setObjectName(QStringLiteral("frmMembrii"));
    lvw->setObjectName(QStringLiteral("lvwMembrii"));
    // The list sorts and searches by the cells' search keys.
    model->SeteazaCheieSortare([](QStringView text) { return CheieCautare(text.toString()); });

    auto* fraCautare = new QGroupBox(QStringLiteral("Cautare membru dupa:"), this);
    fraCautare->setObjectName(QStringLiteral("fraCautare"));
    auto* rand = new QHBoxLayout(fraCautare);
    static const char* const etichete[] = {"Nume:", "Prenume:", "CNP:"};
    // Box i searches column i + 1, and the labels, the messages and Txt_Change all rely on this
    // order. Only the placing on screen, in the next loop, differs.
    for (int i = 0; i < 3; ++i) {
        auto* t = new QLineEdit(fraCautare);
        t->setObjectName(QStringLiteral("Txt(%1)").arg(i));
        t->installEventFilter(this);
        FieldBehaviour::unRand(t);
        connect(t, &QLineEdit::textChanged, this, [this, i] { Txt_Change(i); });
        Txt[static_cast<std::size_t>(i)] = t;
    }
    // On screen: the CNP, then the surname, then the first name; Tab follows.
    for (int i : {2, 0, 1}) {
        auto* l = new QLabel(QString::fromLatin1(etichete[i]), fraCautare);
        l->setBuddy(Txt[static_cast<std::size_t>(i)]);
        rand->addWidget(l);
        rand->addWidget(Txt[static_cast<std::size_t>(i)], 1);
    }
    // Goes in after the base layout's first item. The cast is unchecked, so the base window must
    // keep a box layout.
    static_cast<QBoxLayout*>(layout())->insertWidget(1, fraCautare);
    // Tab as the window reads: the search boxes above the list, the list,
    // then the buttons under it.
    OrdineTab(this);

    // Headings whole beside their sort mark, the 13 digits of a CNP whole.
    for (int c = 1; c <= 6; ++c)
        LatimeColoana(c, c == 3 ? QStringLiteral("0000000000000") : QString());

    Reincarca();
    // Each column as wide as the widest text it holds.
    for (int c = 1; c <= 6; ++c)
        LatimeColoanaDupaRanduri(c);
    // A clicked heading sorts by its column, always ascending.
    lvw->header()->setSectionsClickable(true);
    lvw->header()->setSortIndicatorShown(true);
    // Section -1 shows no sort mark, as the rows are still in the order they were read.
    lvw->header()->setSortIndicator(-1, Qt::AscendingOrder);
    // Sorting is not switched on in the view itself, where a second click on a heading would
    // reverse the order.
    connect(lvw->header(), &QHeaderView::sectionClicked, this, [this](int c) { SorteazaDupa(c); });
}

RanduriLista frmMembrii::CitesteRanduri()
{
    RanduriLista v;
    // The rows are collected through a reference to the local v, so the callback must not be kept
    // beyond this call.
    membrii::Toate(BD(), [&v](qint64 cheie, const QStringList& texte) { v.Adauga(cheie, texte); });
    return v;
}

void frmMembrii::SorteazaDupa(int coloana)
{
    m_coloanaSortare = coloana;
    lvw->sortByColumn(coloana, Qt::AscendingOrder);
}

// Typing in box 2, the CNP, searches column 3. The sort comes first, so the match is the first one
// in that column's order. Without a match the selection stays where it was and false is returned.
bool frmMembrii::Txt_Change(int index)
{
    const int coloana = index + 1;
    if (m_coloanaSortare != coloana)
        SorteazaDupa(coloana);
    const int gasit = membrii::PrimaPotrivire(
        model->rowCount(), [this, coloana](int r) { return model->CheieSortare(r, coloana); },
        Txt[static_cast<std::size_t>(index)]->text());
    if (gasit < 0)
        return false;
    const QModelIndex idx = model->index(gasit, coloana);
    lvw->setCurrentIndex(idx);
    // Selects the whole row and drops any earlier selection.
    lvw->selectionModel()->select(idx, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    lvw->scrollTo(idx);
    return true;
}

// Searches again instead of trusting the selection, which the user may have moved since typing.
void frmMembrii::Txt_Enter(int index)
{
    if (Txt_Change(index)) {
        cmdEdit_Click();
        return;
    }
    static const char* const ce[] = {"Numele: ", "Prenumele: ", "CNP-ul: "};
    ui().message(QStringLiteral("Nu s-a gasit ") + QString::fromLatin1(ce[index]) + Txt[static_cast<std::size_t>(index)]->text());
}

// Handles Enter from both the main keys and the keypad. Returning true stops the key here, so it
// does not also reach the box or a default button.
bool frmMembrii::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)
            for (int i = 0; i < 3; ++i)
                if (watched == Txt[static_cast<std::size_t>(i)]) {
                    Txt_Enter(i);
                    return true;
                }
    }
    return FereastraLista::eventFilter(watched, event);
}

} // namespace kestrova
