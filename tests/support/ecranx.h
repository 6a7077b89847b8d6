#pragma once
// Windows driven on a real X screen, as the clerk drives them: the test
// program starts its own X server (Xvfb) before the application, and the
// keys and clicks go through that server (its test extension, as a
// keyboard and a mouse would give them), so they reach the window as X
// events: presses and releases, the focus and the window system's order.
//
// A test program that does this defines PeEcranX() returning true; every
// other test program stays on the offscreen platform.

#include <QPoint>
#include <QSize>
#include <QString>

class QWidget;

namespace kestrova::test {

// Defined by a test program whose windows are shown on an X screen.
[[gnu::weak]] bool PeEcranX();

// The X server of one test program: started before the application (it sets
// DISPLAY and QT_QPA_PLATFORM=xcb), ended with the object. Xvfb picks a
// free display itself and says which when it is ready to take clients.
class ServerX {
public:
    ServerX() = default;
    ~ServerX();
    ServerX(const ServerX&) = delete;
    ServerX& operator=(const ServerX&) = delete;

    // False (with the reason on stderr) when no server could be started.
    bool porneste(QSize ecran = QSize(1366, 768));

private:
    long m_pid = 0;
};

// The input of the clerk, through the X server. Each returns once the
// application has handled everything sent so far (see Sincron), false when
// the server has no key for a character or the application never answered.
namespace x {

// A press and release of the left button at `p` in the widget (its middle by default).
bool Click(QWidget* w, QPoint p = QPoint(-1, -1));
// Keys named as X names them, separated by blanks, one press and release
// each, a combination held together: "ctrl+a", "Tab", "Escape", "Return",
// "Down", "BackSpace", "Delete", a single character.
bool Tasta(const QString& taste);
// Characters typed one after the other, as on the keyboard.
bool Scrie(const QString& text);
// Waits until the application has taken and handled every event the X
// server sent it before this call (a message sent to itself through the
// server comes back after them), then lets what they queued run.
bool Sincron();

} // namespace x

} // namespace kestrova::test
