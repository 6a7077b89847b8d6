/*
 * Supplies the parts of a list window: a row of buttons, a one-row-at-a-time report list with its
 * arrow key handling, and the arithmetic of column widths. Design widths in twips become pixels
 * first and are then widened where a heading needs more. The total of the visible columns is read
 * from the widths the view has at that moment, so it is asked for after they are set.
 */
#include "platform/ui/panoulistare.h"

#include "platform/ui/butoane.h"
#include "platform/ui/masuri.h"

#include <QStyleOptionViewItem>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTreeWidget>
#include <QWidget>
#include <algorithm>
#include <tuple>

namespace kestrova {

PanouButoane CreeazaPanouButoane(QWidget* parent)
{
    PanouButoane p{};
    p.picJos = new QWidget(parent);
    p.picJos->setObjectName(QStringLiteral("picJos"));
    p.cmdAdd = Buton(p.picJos, "cmdAdd", QStringLiteral("&Adaugare"), QStringLiteral("ALT-A: Adaugare"));
    p.cmdEdit = Buton(p.picJos, "cmdEdit", QStringLiteral("&Modificare"), QStringLiteral("ALT-M: Modificare"));
    p.cmdDelete = Buton(p.picJos, "cmdDelete", QStringLiteral("&Stergere"), QStringLiteral("ALT-S: Stergere"));
    p.cmdClose = Buton(p.picJos, "cmdClose", QStringLiteral("&Iesire <Alt-I>"), QStringLiteral("ALT-I: Inchide fereastra"));
    auto* jos = new QHBoxLayout(p.picJos);
    jos->addWidget(p.cmdAdd);
    jos->addWidget(p.cmdEdit);
    jos->addWidget(p.cmdDelete);
    // The stretch keeps the closing button at the far right, apart from the three that act on
    // rows.
    jos->addStretch();
    jos->addWidget(p.cmdClose);
    return p;
}

void CreeazaPanouButoane(QWidget* parent, QWidget*& picJos, QPushButton*& cmdAdd, QPushButton*& cmdEdit,
                         QPushButton*& cmdDelete, QPushButton*& cmdClose)
{
    const PanouButoane p = CreeazaPanouButoane(parent);
    // Copies the five pointers into the caller's variables in one assignment; both lists must keep
    // the same order, since four of them share a type and a swap would still compile.
    std::tie(picJos, cmdAdd, cmdEdit, cmdDelete, cmdClose) =
        std::tie(p.picJos, p.cmdAdd, p.cmdEdit, p.cmdDelete, p.cmdClose);
}

namespace {

// An arrow on a list whose current row is only framed (as Tab leaves the
// first row) selects that row first: an arrow that cannot move (Up on the
// first row, either on a list of one) selects the row it stands on, one
// that moves selects the row it comes to.
class SelectieLaSageti : public QObject {
public:
    // The list is the filter's parent, so the filter lives exactly as long as the list and nobody
    // has to keep a pointer to it.
    explicit SelectieLaSageti(QAbstractItemView* lista) : QObject(lista), m_lista(lista) { lista->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != m_lista || event->type() != QEvent::KeyPress)
            return false;
        const auto* tasta = static_cast<QKeyEvent*>(event);
        const int k = tasta->key();
        if (tasta->modifiers() != Qt::NoModifier
            || (k != Qt::Key_Up && k != Qt::Key_Down && k != Qt::Key_PageUp && k != Qt::Key_PageDown
                && k != Qt::Key_Home && k != Qt::Key_End))
            return false;
        QItemSelectionModel* selectie = m_lista->selectionModel();
        const QModelIndex curent = m_lista->currentIndex();
        // This runs before the view handles the key, so a move that follows replaces the
        // selection, while a key that cannot move leaves this row selected.
        if (selectie && curent.isValid() && !selectie->isSelected(curent))
            selectie->select(curent, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        // The key is never consumed: the view must still see it to move the current row.
        return false;
    }

private:
    QAbstractItemView* m_lista;
};

} // namespace

QTreeWidget* ListaRaport(QWidget* parent, const char* nume)
{
    auto* l = new QTreeWidget(parent);
    new SelectieLaSageti(l);
    l->setObjectName(QString::fromLatin1(nume));
    l->setRootIsDecorated(false);
    l->setUniformRowHeights(true);
    l->setAllColumnsShowFocus(true);
    l->setSelectionMode(QAbstractItemView::SingleSelection);
    l->setSelectionBehavior(QAbstractItemView::SelectRows);
    return l;
}

int LatimeColoanaPentru(const QTreeView* lista, int coloana, const QStringList& texte)
{
    // Measured as the list's cells measure their text: by the style, the
    // cell's margins included.
    QStyleOptionViewItem o;
    o.initFrom(lista);
    o.widget = lista;
    o.features = QStyleOptionViewItem::HasDisplay;
    o.displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    int latime = 0;
    for (const QString& t : texte) {
        if (t.isEmpty())
            continue;
        o.text = t;
        latime = std::max(latime, lista->style()->sizeFromContents(QStyle::CT_ItemViewItem, &o, QSize(), lista).width());
    }
    QHeaderView* h = lista->header();
    const bool semn = h->isSortIndicatorShown();
    // The sort arrow takes room in the heading, so it is switched on while measuring and then put
    // back as it was; a column sized without it could cut its heading once sorting is shown.
    h->setSortIndicatorShown(true);
    latime = std::max(latime, h->sectionSizeHint(coloana));
    h->setSortIndicatorShown(semn);
    return latime;
}

int LatesteColoana(QTreeView* lista, int coloana, const QStringList& texte)
{
    // A column is only ever widened: at 100 pixels with texts needing 80 it stays at 100, with
    // texts needing 130 it becomes 130.
    const int latime = std::max(lista->columnWidth(coloana), LatimeColoanaPentru(lista, coloana, texte));
    lista->setColumnWidth(coloana, latime);
    return latime;
}

void LatimiColoaneTwips(QTreeView* lista, const QList<int>& twips, int prima)
{
    for (int i = 0; i < twips.size(); ++i) {
        // Entry 0 belongs to column `prima`, so columns before it keep their widths.
        const int coloana = prima + i;
        lista->setColumnHidden(coloana, twips[i] == 0);
        if (twips[i] == 0)
            continue;
        // 1500 twips set 100 pixels; a width of 0 has already hidden the column instead.
        lista->setColumnWidth(coloana, Twips(twips[i]));
        // With no texts given, only the heading can widen the column.
        LatesteColoana(lista, coloana, {});
    }
}

int LatimeColoaneVizibile(const QTreeView* lista)
{
    int latime = 0;
    for (int i = 0, n = lista->header()->count(); i < n; ++i)
        if (!lista->isColumnHidden(i))
            latime += lista->columnWidth(i);
    // The frame counts on both sides, and the scroll bar's width is added even while none is
    // shown, so its appearance does not cover the last column.
    return latime + 2 * lista->frameWidth()
        + lista->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, lista->verticalScrollBar());
}

} // namespace kestrova
