#pragma once
// The tab order of a window read from its layouts: top to bottom, left to
// right, a group's fields one after the other before the next group's. A
// vertical layout is taken top to bottom, a horizontal one left to right, a
// grid row by row, and a widget with a layout of its own (a frame, a panel,
// the pages of a stack, the parts a scroll area holds) is entered where it
// stands.

#include <QList>

class QWidget;

namespace kestrova {

// The widgets the keyboard reaches, in the order the window's layouts show them.
QList<QWidget*> OrdineDinAsezare(QWidget* fereastra);
// Makes that order the window's tab order.
void OrdineTab(QWidget* fereastra);

} // namespace kestrova
