#pragma once
// The panel and the list of the list windows: the bottom button panel
// (PanouButoane: Adaugare, Modificare, Stergere and Iesire on picJos) and a
// report-style list (ListaRaport: one row selected at a time, whole rows, no
// tree; the arrows select the row they move to, or the row only framed
// where they cannot move). Their header is the information header (panouinfo.h).

#include "platform/ui/panouinfo.h"

#include <QString>
#include <QStringList>

class QLabel;
class QPushButton;
class QTreeView;
class QTreeWidget;
class QWidget;

namespace kestrova {

struct PanouButoane {
    QWidget* picJos;
    QPushButton* cmdAdd;
    QPushButton* cmdEdit;
    QPushButton* cmdDelete;
    QPushButton* cmdClose; // at the right edge
};
PanouButoane CreeazaPanouButoane(QWidget* parent);
// The same panel handed to a window's own members.
void CreeazaPanouButoane(QWidget* parent, QWidget*& picJos, QPushButton*& cmdAdd, QPushButton*& cmdEdit,
                         QPushButton*& cmdDelete, QPushButton*& cmdClose);

QTreeWidget* ListaRaport(QWidget* parent, const char* nume);

// The width a column of the list needs to show each text whole in the
// list's font (the cell's margins included) and its heading whole with room
// for the sort mark.
int LatimeColoanaPentru(const QTreeView* lista, int coloana, const QStringList& texte);
// Widens the column to that width when it is narrower; returns its width.
int LatesteColoana(QTreeView* lista, int coloana, const QStringList& texte);
// The columns from `prima` on at their widths in twips of the original
// layout, each widened to show its heading whole (the headings set first);
// a width of 0 hides its column.
void LatimiColoaneTwips(QTreeView* lista, const QList<int>& twips, int prima = 0);
// The width that shows the list's visible columns whole: their widths, the
// list's frame and a vertical scroll bar.
int LatimeColoaneVizibile(const QTreeView* lista);

} // namespace kestrova
