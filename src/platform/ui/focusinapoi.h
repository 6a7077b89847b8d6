#pragma once
// The keys go back to the window that opened a window when it closes,
// however it closed (its OK, Renunt, Esc, the title bar's close box, a
// question answered before it closed, the program), so the clerk goes on
// by keys where he was: that window becomes the active one, with the field
// that had the focus in it. The opener is the window active when the window
// showed (else the one it belongs to); one that has closed meanwhile hands
// on to its own opener. A window draws the focus of its field from the
// moment it shows, as after a Tab. Called once by main (and by the tests'
// main).

class QWidget;

namespace kestrova {

void InstaleazaFocusInapoi();

// The window the keys go back to when `fereastra` closes, or null.
QWidget* Deschizator(const QWidget* fereastra);

} // namespace kestrova
