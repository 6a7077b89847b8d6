#pragma once
// The panel and the list of the list windows: the bottom button panel
// (PanouButoane: Adaugare, Modificare, Stergere and Iesire on picJos) and a
// report-style list (ListaRaport: one row selected at a time, whole rows, no
// tree). Their header is the information header (panouinfo.h).

#include "platform/ui/panouinfo.h"

#include <QString>

class QLabel;
class QPushButton;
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

} // namespace kestrova
