#pragma once
// Windows driven on a real X screen, as the clerk drives them: the test
// program starts its own X server (Xvfb) before the application, and the
// keys and clicks go through that server (its test extension, as a
// keyboard and a mouse would give them), so they reach the window as X
// events: presses and releases, the focus and the window system's order.
//
// A test program that does this defines PeEcranX() returning true; every
// other test program stays on the offscreen platform.
// A test that needs a window manager as well starts a server with one for
// a program of its own that it runs as a child (pornestePentruCopii,
// pornesteGestionar).

#include <QPoint>
#include <QSize>
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <vector>

class QDateTimeEdit;
class QLineEdit;
class QWidget;

namespace kestrova::test {

// Defined by a test program whose windows are shown on an X screen.
[[gnu::weak]] bool PeEcranX();

// An X server of the tests, ended with the object (its window manager
// first). Xvfb picks a free display itself and says which when it is ready
// to take clients. Each start is false (with the reason on stderr) when the
// program could not be started.
class ServerX {
public:
    ServerX() = default;
    ~ServerX();
    ServerX(const ServerX&) = delete;
    ServerX& operator=(const ServerX&) = delete;

    // The server of this program, started before the application: it sets
    // DISPLAY and QT_QPA_PLATFORM=xcb.
    bool porneste(QSize ecran = QSize(1366, 768));
    // A server for the programs this one starts (they get afisaj() as their
    // DISPLAY); this program's environment stays as it is.
    bool pornestePentruCopii(QSize ecran = QSize(1366, 768));
    // The display the server took (":N"), empty before it started.
    QString afisaj() const { return m_afisaj; }
    // The window manager (openbox) on the started server, returned once it
    // runs (it has run its start-up command), so that it frames the windows
    // shown after it.
    bool pornesteGestionar();

private:
    long m_pid = 0;
    long m_gestionar = 0;
    QString m_afisaj;
};

// The line a date field is typed into and shows its date in.
QLineEdit* Linia(QDateTimeEdit* c);

// The input of the clerk, through the X server. Each returns once the
// application has handled everything sent so far (see Sincron), false when
// the server has no key for a character or the application never answered.
namespace x {

// A press and release of the left button (or of `buton`: 2 the middle one)
// at `p` in the widget (its middle by default).
bool Click(QWidget* w, QPoint p = QPoint(-1, -1), int buton = 1);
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

// A click on the arrow of a date field that opens its calendar; true once it is open.
bool DeschideCalendarul(QDateTimeEdit* c);
// True once the calendar of the date field has closed.
bool CalendarInchis(QDateTimeEdit* c);

// Whether the X server gives the keys to the widget's window (its input
// focus is there): after a window closes, Qt may take its opener for the
// active window before the window manager has moved the focus, and keys
// sent then go elsewhere.
bool FocusPe(const QWidget* w);

// A widget as a result names it: its object name, else its class.
QString Nume(const QWidget* w);

// Cases of the clerk's keys run one after another, each step once the state
// it waits for holds (a window active, a field focused, a popup shown),
// never after a time, and only once the keys of the step before were
// handled. A step may block (a dialog's own loop) while the next ones run
// inside it. Every case starts from the same state (`acasa`: the
// main window active with its field), and a case whose step waited in vain
// is told with what was active and focused, and what it left open is closed
// (`curata`, called until `acasa` holds again) before the next case.
class Pasi {
public:
    struct Pas {
        QString ce; // what the step waits for, as a result names it
        std::function<bool()> cand;
        std::function<void()> fa;
    };

    Pasi(QString acasaCe, std::function<bool()> acasa, std::function<void()> curata)
        : m_acasaCe(std::move(acasaCe)), m_acasa(std::move(acasa)), m_curata(std::move(curata))
    {
    }

    // A case: its steps, after the start state.
    void caz(const QString& nume, std::vector<Pas> pasi);
    // What the running case found wrong (its line says it instead of "ok").
    void gresit(const QString& ce);
    // Runs the cases: one line each, "<name> ok" or what went wrong.
    // `termenPas`: how long one step waits for its state, in ms.
    QStringList ruleaza(int termenPas = 30000);

private:
    struct Rand {
        int caz;   // index in m_nume
        bool start; // the case's first step (waits for acasa)
        Pas pas;
    };
    QString m_acasaCe;
    std::function<bool()> m_acasa;
    std::function<void()> m_curata;
    QStringList m_nume;
    std::deque<Rand> m_pasi;
    QStringList m_gresite; // of the running case
};

} // namespace x

} // namespace kestrova::test
