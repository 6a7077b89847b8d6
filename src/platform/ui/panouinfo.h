#pragma once
// The information header of the windows: a white panel along the top
// (picSus) with the information icon (imgInfo) and a bold heading (lblInfo)
// that says what the window does or which record it shows.
//
//   const PanouInfo sus = CreeazaPanouInfo(this, QStringLiteral("Adaugare membru nou"));
//   layout->addWidget(sus.picSus);
//   ...
//   sus.lblInfo->setText(QStringLiteral("Modificare membru"));

#include <QString>

class QLabel;
class QWidget;

namespace kestrova {

struct PanouInfo {
    QWidget* picSus;
    QLabel* imgInfo;
    QLabel* lblInfo;
};
PanouInfo CreeazaPanouInfo(QWidget* parent, const QString& antet);

} // namespace kestrova
