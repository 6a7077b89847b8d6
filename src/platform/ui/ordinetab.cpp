/*
 * Flattens a window's nested layouts into one list of the widgets that accept Tab, then links
 * neighbours in that list. Two functions call each other: one puts a layout's items in reading
 * order, the other adds an item's widget and goes down into the layout it holds. Both append to
 * the same list, so the order of visits is the result.
 */
#include "platform/ui/ordinetab.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QLayout>
#include <QScrollArea>
#include <QWidget>
#include <algorithm>
#include <tuple>
#include <vector>

namespace kestrova {

namespace {

void adauga(QLayout* asezare, QList<QWidget*>& ordine);

void adaugaElement(QLayoutItem* element, QList<QWidget*>& ordine)
{
    if (QWidget* w = element->widget()) {
        if (w->focusPolicy() & Qt::TabFocus)
            ordine << w;
        // The widget itself is already in the list, so it comes before its own children.
        if (QLayout* propriu = w->layout())
            adauga(propriu, ordine);
        else if (auto* derulare = qobject_cast<QScrollArea*>(w); derulare && derulare->widget()
                 && derulare->widget()->layout())
            adauga(derulare->widget()->layout(), ordine); // parts that scroll, where they stand
    } else if (QLayout* l = element->layout()) {
        adauga(l, ordine);
    }
}

void adauga(QLayout* asezare, QList<QWidget*>& ordine)
{
    std::vector<std::tuple<int, int, int>> elemente; // row, column, index
    if (auto* grila = qobject_cast<QGridLayout*>(asezare)) {
        for (int i = 0; i < grila->count(); ++i) {
            int r = 0, c = 0, rs = 0, cs = 0;
            grila->getItemPosition(i, &r, &c, &rs, &cs);
            elemente.emplace_back(r, c, i);
        }
        // Tuples compare by row, then column, so a cell added late still takes its place.
        std::stable_sort(elemente.begin(), elemente.end());
    } else {
        for (int i = 0; i < asezare->count(); ++i)
            elemente.emplace_back(0, i, i);
        // Items are counted as added, but these two directions show the first one last.
        const auto* cutie = qobject_cast<QBoxLayout*>(asezare);
        if (cutie && (cutie->direction() == QBoxLayout::RightToLeft || cutie->direction() == QBoxLayout::BottomToTop))
            std::reverse(elemente.begin(), elemente.end());
    }
    for (const auto& [r, c, i] : elemente)
        adaugaElement(asezare->itemAt(i), ordine);
}

} // namespace

QList<QWidget*> OrdineDinAsezare(QWidget* fereastra)
{
    QList<QWidget*> ordine;
    if (QLayout* l = fereastra->layout())
        adauga(l, ordine);
    return ordine;
}

void OrdineTab(QWidget* fereastra)
{
    const QList<QWidget*> ordine = OrdineDinAsezare(fereastra);
    for (qsizetype i = 1; i < ordine.size(); ++i)
        QWidget::setTabOrder(ordine[i - 1], ordine[i]);
}

} // namespace kestrova
