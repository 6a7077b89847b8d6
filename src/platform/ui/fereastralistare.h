#pragma once
// The pieces the list windows share: the white top panel with the
// information icon and a bold heading (picSus, imgInfo, lblInfo), the bottom
// panel with Adaugare, Modificare, Stergere and Iesire (picJos), and a
// report-style list (one row selected at a time, whole rows, no tree).

#include <QString>

class QLabel;
class QPushButton;
class QTreeWidget;
class QWidget;

namespace kestrova {

struct PanouInfo {
    QWidget* picSus;
    QLabel* imgInfo;
    QLabel* lblInfo;
};
PanouInfo CreeazaPanouInfo(QWidget* parent, const QString& antet);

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
