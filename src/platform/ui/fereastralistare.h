#pragma once
// The pieces the list windows share: the information header (panouinfo.h),
// the bottom panel with Adaugare, Modificare, Stergere and Iesire (picJos),
// and a report-style list (one row selected at a time, whole rows, no tree).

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

QTreeWidget* ListaRaport(QWidget* parent, const char* nume);

} // namespace kestrova
