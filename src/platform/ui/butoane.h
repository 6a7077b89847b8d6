#pragma once
// Buttons as the windows make them: named after their control, with the
// keyboard hint shown on hover, and never pressed by Enter in a field
// (Enter moves on to the next field).

#include <QString>

class QPushButton;
class QWidget;

namespace kestrova {

QPushButton* Buton(QWidget* parent, const char* nume, const QString& text, const QString& sugestie = {});

} // namespace kestrova
