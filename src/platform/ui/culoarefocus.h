#pragma once
// The editors' focus colour: a text field or combo box takes a light cyan
// background (red 192, green 255, blue 255) while it has the focus and white
// again when it loses it. Opted into per field.

class QWidget;

namespace kestrova {

void CuloareFocus(QWidget* camp);

} // namespace kestrova
