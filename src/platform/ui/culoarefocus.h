#pragma once
// The editors' focus colour: a text field, combo box, list or box of
// several lines takes a light cyan background (red 192, green 255, blue 255)
// while it has the focus and white again when it loses it.

class QWidget;

namespace kestrova {

// One field opts in.
void CuloareFocus(QWidget* camp);

// Every text field, combo box and list of a window, now and added later (a
// combo's own text field follows its combo).
void CuloareFocusFereastra(QWidget* fereastra);

} // namespace kestrova
