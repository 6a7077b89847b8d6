/*
 * Runs an X server for the tests, with Openbox on it when asked, and drives the program's windows
 * through it with XTEST keys and clicks. Input functions queue fake events on Qt's own X
 * connection and end in Sincron, which returns once a mark sent after them has come back and the
 * windows have handled what came before it. Pasi queues the steps of all cases in one list and
 * plays it from timers, so steps go on inside the event loop of a dialog that an earlier step
 * opened. The X functions need a running QApplication on the xcb platform and return false without
 * it.
 */
#include "support/ecranx.h"

#include <QAbstractNativeEventFilter>
#include <QCalendarWidget>
#include <QApplication>
#include <QCoreApplication>
#include <QDateTimeEdit>
#include <QDeadlineTimer>
#include <QFile>
#include <QGuiApplication>
#include <QHash>
#include <QLineEdit>
#include <QList>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QToolTip>
#include <QMessageBox>
#include <QWidget>
#include <QWindow>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <signal.h>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <optional>
#include <vector>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

namespace kestrova::test {

// The window manager goes first, being a client of the server. The tests for a positive pid
// matter: kill() with 0 or a negative number signals whole groups of processes. waitpid() reaps
// each child so none stays a zombie.
ServerX::~ServerX()
{
    if (m_gestionar > 0) {
        kill(static_cast<pid_t>(m_gestionar), SIGKILL);
        waitpid(static_cast<pid_t>(m_gestionar), nullptr, 0);
    }
    if (m_pid <= 0)
        return;
    kill(static_cast<pid_t>(m_pid), SIGTERM);
    waitpid(static_cast<pid_t>(m_pid), nullptr, 0);
}

// Qt chooses its platform and display when the application object is made, so this must run before
// QApplication is constructed. The variables are set only after the server has answered, and a
// failed start leaves the environment as it was.
bool ServerX::porneste(QSize ecran)
{
    if (!pornestePentruCopii(ecran))
        return false;
    setenv("DISPLAY", m_afisaj.toLocal8Bit().constData(), 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    return true;
}

// Starts the server without touching this process's environment: a caller that wants only child
// processes on it passes them the display itself.
bool ServerX::pornestePentruCopii(QSize ecran)
{
    int capete[2];
    // Close-on-exec keeps both ends out of other programs started from here; the child lifts it
    // again for the one end Xvfb needs.
    if (pipe2(capete, O_CLOEXEC) != 0) {
        std::perror("Xvfb: pipe");
        return false;
    }
    // Everything the child needs is made before the fork.
    const std::string fd = std::to_string(capete[1]);
    // Width, height and a colour depth of 24 bits: a QSize of 1280 by 800 gives "1280x800x24".
    const std::string rezolutie = std::to_string(ecran.width()) + "x" + std::to_string(ecran.height()) + "x24";
    const pid_t pid = fork();
    if (pid < 0) {
        std::perror("Xvfb: fork");
        close(capete[0]);
        close(capete[1]);
        return false;
    }
    if (pid == 0) {
        // The server ends with the test program, however that ends.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        fcntl(capete[1], F_SETFD, 0); // the end Xvfb writes its display to stays open in it
        const int nul = open("/dev/null", O_WRONLY);
        if (nul >= 0) {
            dup2(nul, STDOUT_FILENO);
            dup2(nul, STDERR_FILENO);
        }
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", rezolutie.c_str(), "-nolisten", "tcp",
               "-noreset", static_cast<char*>(nullptr));
        // Reached only when execlp fails. _exit leaves without running the exit handlers or
        // flushing the stdio buffers copied from the parent.
        _exit(127);
    }
    // The parent must drop its copy of the writing end, or the read below would never see the end
    // of the pipe when Xvfb dies without writing.
    close(capete[1]);
    // Xvfb writes the display's number once it takes clients; nothing (the
    // pipe closed) when it could not start.
    std::string numar;
    char c = 0;
    while (read(capete[0], &c, 1) == 1 && c != '\n')
        numar += c;
    close(capete[0]);
    if (numar.empty()) {
        std::fprintf(stderr, "Xvfb did not start (is the xvfb package installed?)\n");
        waitpid(pid, nullptr, 0);
        return false;
    }
    m_pid = pid;
    // The number alone was read: "99" and a newline on the pipe give the display ":99".
    m_afisaj = QLatin1Char(':') + QString::fromStdString(numar);
    return true;
}

// Needs a server started before, since the display name comes from it. The wait handles this
// program's events and lasts at most 60 s. After a time-out m_gestionar still holds the pid, so
// the destructor ends the process.
bool ServerX::pornesteGestionar()
{
    if (m_afisaj.isEmpty())
        return false;
    // Openbox runs its start-up command once it manages the screen: it
    // makes a file the wait below sees.
    QTemporaryDir lucru;
    if (!lucru.isValid()) {
        std::fprintf(stderr, "openbox: no temporary folder\n");
        return false;
    }
    const std::string pornire = "touch '" + lucru.filePath(QStringLiteral("pornit")).toStdString() + "'";
    const std::string afisaj = "DISPLAY=" + m_afisaj.toStdString();
    // Everything the child needs is made before the fork: its environment
    // is this program's with the server's display.
    std::vector<char*> mediu;
    // The inherited DISPLAY is left out rather than followed by a second one, because a lookup
    // usually stops at the first match.
    for (char** v = environ; *v; ++v)
        if (std::strncmp(*v, "DISPLAY=", 8) != 0)
            mediu.push_back(*v);
    // The list holds borrowed pointers, into environ and into afisaj, so both must stay unchanged
    // until the fork has copied them.
    mediu.push_back(const_cast<char*>(afisaj.c_str()));
    mediu.push_back(nullptr);
    const char* const argumente[] = {"openbox", "--sm-disable", "--startup", pornire.c_str(), nullptr};
    const pid_t pid = fork();
    if (pid < 0) {
        std::perror("openbox: fork");
        return false;
    }
    if (pid == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        const int nul = open("/dev/null", O_WRONLY);
        if (nul >= 0) {
            dup2(nul, STDOUT_FILENO);
            dup2(nul, STDERR_FILENO);
        }
        execvpe("openbox", const_cast<char* const*>(argumente), mediu.data());
        _exit(127);
    }
    m_gestionar = pid;
    const QString fisier = lucru.filePath(QStringLiteral("pornit"));
    bool oprit = false; // openbox ended before it ran the command
    const bool pornit = QTest::qWaitFor(
        [&] {
            if (QFile::exists(fisier))
                return true;
            // A pid returned here means openbox has ended and has been reaped. Its number may then
            // be given to another process, which is why m_gestionar is set to 0 below before the
            // destructor could signal it.
            oprit = waitpid(pid, nullptr, WNOHANG) == pid;
            return oprit;
        },
        60000);
    if (oprit)
        m_gestionar = 0;
    if (!pornit || oprit) {
        std::fprintf(stderr, "openbox did not start (is the openbox package installed?)\n");
        return false;
    }
    return true;
}

// Only direct children are searched, so a line edit nested deeper, such as the one in the
// calendar's year box, is not taken for the date's own.
QLineEdit* Linia(QDateTimeEdit* c)
{
    return c->findChild<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly);
}

namespace x {

namespace {

// The marks this program sends itself through the X server, seen as they
// come back among the other events.
class Marcaje : public QAbstractNativeEventFilter {
public:
    xcb_atom_t atom = XCB_NONE;
    quint32 primit = 0;

    bool nativeEventFilter(const QByteArray& tip, void* mesaj, qintptr*) override
    {
        if (tip != "xcb_generic_event_t")
            return false;
        const auto* e = static_cast<const xcb_generic_event_t*>(mesaj);
        // The server sets the top bit of the type on events sent with SendEvent, as the marks are:
        // a client message, 33, arrives as 161, and the mask brings it back to 33.
        if ((e->response_type & 0x7f) != XCB_CLIENT_MESSAGE)
            return false;
        const auto* m = reinterpret_cast<const xcb_client_message_event_t*>(e);
        if (atom == XCB_NONE || m->type != atom)
            return false;
        primit = m->data.data32[0];
        // True keeps the mark from Qt, which has no use for it.
        return true;
    }
};

// Null without an application or on a platform other than X11. The connection belongs to Qt and
// must not be closed here.
xcb_connection_t* conexiune()
{
    auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

// The keyboard of the server: the key (and whether Shift goes with it) that
// gives a key symbol.
struct Tasta {
    xcb_keycode_t cod = 0;
    bool shift = false;
};

std::optional<Tasta> tastaPentru(xcb_connection_t* c, xcb_keysym_t simbol)
{
    // The keyboard map is read once and kept for the life of the process, so a layout changed
    // after the first key is not noticed. A failed read leaves the list empty and the next call
    // tries again.
    static std::vector<xcb_keysym_t> simboluri;
    static int peTasta = 0;
    static xcb_keycode_t primul = 0;
    if (simboluri.empty()) {
        const xcb_setup_t* s = xcb_get_setup(c);
        primul = s->min_keycode;
        // Key codes start at 8 or above in X, so the count is at most 248 and fits the uint8_t of
        // the request.
        const int cate = s->max_keycode - s->min_keycode + 1;
        xcb_get_keyboard_mapping_reply_t* r =
            xcb_get_keyboard_mapping_reply(c, xcb_get_keyboard_mapping(c, primul, static_cast<uint8_t>(cate)), nullptr);
        if (!r)
            return std::nullopt;
        peTasta = r->keysyms_per_keycode;
        const xcb_keysym_t* k = xcb_get_keyboard_mapping_keysyms(r);
        simboluri.assign(k, k + xcb_get_keyboard_mapping_keysyms_length(r));
        std::free(r);
    }
    // The map is one flat list with peTasta symbols per key. The whole unshifted level is searched
    // before the shifted one, so a key that needs no Shift wins. With primul 8 and peTasta 7, a
    // match at entry 211 is i = 30 on level 1: key code 38 with Shift.
    for (int nivel = 0; nivel < 2 && nivel < peTasta; ++nivel)
        for (std::size_t i = 0; i * peTasta < simboluri.size(); ++i)
            if (simboluri[i * peTasta + nivel] == simbol)
                return Tasta{static_cast<xcb_keycode_t>(primul + i), nivel == 1};
    return std::nullopt;
}

// The key symbols of the keys named as X names them.
xcb_keysym_t simbol(const QString& nume)
{
    static const QHash<QString, xcb_keysym_t> numite{
        {QStringLiteral("Tab"), 0xff09},      {QStringLiteral("Escape"), 0xff1b}, {QStringLiteral("Return"), 0xff0d},
        {QStringLiteral("BackSpace"), 0xff08}, {QStringLiteral("Delete"), 0xffff}, {QStringLiteral("Left"), 0xff51},
        {QStringLiteral("Up"), 0xff52},        {QStringLiteral("Right"), 0xff53},  {QStringLiteral("Down"), 0xff54},
        {QStringLiteral("Home"), 0xff50},      {QStringLiteral("End"), 0xff57},    {QStringLiteral("ctrl"), 0xffe3},
        {QStringLiteral("shift"), 0xffe1},     {QStringLiteral("alt"), 0xffe9},    {QStringLiteral("space"), 0x20},
        {QStringLiteral("F4"), 0xffc1},       {QStringLiteral("F10"), 0xffc7},    {QStringLiteral("Menu"), 0xff67},
    };
    if (const auto it = numite.constFind(nume); it != numite.constEnd())
        return *it;
    // A Latin-1 character is its own key symbol in X, so "a" gives 0x61. An unknown name gives 0,
    // which combinatie refuses.
    return nume.size() == 1 && nume[0].unicode() < 0x100 ? nume[0].unicode() : 0;
}

// Only queues the request; Sincron flushes the connection at the end.
void apasa(xcb_connection_t* c, xcb_keycode_t cod, bool jos)
{
    xcb_test_fake_input(c, jos ? XCB_KEY_PRESS : XCB_KEY_RELEASE, cod, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
}

// Presses the keys of one combination in order ("ctrl+a") and lets them go in reverse.
bool combinatie(xcb_connection_t* c, const QList<xcb_keysym_t>& simboluri)
{
    // The keys now held down, in the order pressed, so that they can be let go in reverse.
    QList<xcb_keycode_t> apasate;
    for (xcb_keysym_t s : simboluri) {
        const std::optional<Tasta> t = tastaPentru(c, s);
        // The symbol 0 needs its own test: unused places in the keyboard map hold 0 too, so the
        // search could find a key for it.
        if (!s || !t) {
            std::fprintf(stderr, "no key gives the symbol 0x%x\n", unsigned(s));
            for (auto it = apasate.rbegin(); it != apasate.rend(); ++it)
                apasa(c, *it, false);
            return false;
        }
        // A shifted symbol brings its own Shift: "A" alone goes out as Shift down, A down, A up,
        // Shift up.
        if (t->shift) {
            const std::optional<Tasta> shift = tastaPentru(c, 0xffe1);
            if (!shift)
                return false;
            apasa(c, shift->cod, true);
            apasate << shift->cod;
        }
        apasa(c, t->cod, true);
        apasate << t->cod;
    }
    for (auto it = apasate.rbegin(); it != apasate.rend(); ++it)
        apasa(c, *it, false);
    return true;
}

} // namespace

// Waits until the input sent so far has reached the windows. The mark follows that input on the
// same connection, so once it is back the events before it have been read. False without an X
// connection, or when the mark takes more than 30 s.
bool Sincron()
{
    xcb_connection_t* c = conexiune();
    if (!c)
        return false;
    // Made on the first call and kept until the process ends, since the filter stays installed on
    // the application.
    static Marcaje* marcaje = nullptr;
    static QWindow* tinta = nullptr;
    static quint32 trimis = 0;
    if (!marcaje) {
        const char nume[] = "KESTROVA_TEST_SINCRON";
        xcb_intern_atom_reply_t* r =
            xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, sizeof nume - 1, nume), nullptr);
        if (!r)
            return false;
        marcaje = new Marcaje;
        marcaje->atom = r->atom;
        std::free(r);
        qApp->installNativeEventFilter(marcaje);
        // A window of this program that is never shown: a message sent to
        // it comes to this program whatever the window selects.
        tinta = new QWindow;
        tinta->create();
    }
    xcb_client_message_event_t e{};
    e.response_type = XCB_CLIENT_MESSAGE;
    e.format = 32;
    e.window = static_cast<xcb_window_t>(tinta->winId());
    e.type = marcaje->atom;
    // Each call has its own number. If mark 4 came too late for its call and arrives while mark 5
    // is awaited, 4 >= 5 is false and the wait goes on.
    e.data.data32[0] = ++trimis;
    xcb_send_event(c, 0, e.window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&e));
    xcb_flush(c);
    const quint32 asteptat = trimis;
    if (!QTest::qWaitFor([asteptat] { return marcaje->primit >= asteptat; }, 30000))
        return false;
    // The events read before the mark are queued for the windows: delivered
    // now, then what their handlers queued (timers of no delay, posted events).
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        QCoreApplication::sendPostedEvents();
    }
    return true;
}

// The button is numbered as X does it: 1 left, 2 middle, 3 right. The point is in the widget's own
// coordinates, and (-1, -1) stands for its centre.
bool Click(QWidget* w, QPoint p, int buton)
{
    xcb_connection_t* c = conexiune();
    if (!c)
        return false;
    if (p == QPoint(-1, -1))
        p = w->rect().center();
    const QPoint g = w->mapToGlobal(p);
    const xcb_window_t radacina = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    // The pointer is moved first because a fake button event carries no position: it happens
    // wherever the pointer is.
    xcb_test_fake_input(c, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, radacina, static_cast<int16_t>(g.x()),
                        static_cast<int16_t>(g.y()), 0);
    const auto b = static_cast<uint8_t>(buton);
    xcb_test_fake_input(c, XCB_BUTTON_PRESS, b, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    xcb_test_fake_input(c, XCB_BUTTON_RELEASE, b, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    return Sincron();
}

// Spaces separate combinations and "+" joins the keys of one: "ctrl+a Delete" is two combinations.
// A plus sign itself cannot be named here, as it splits into empty names; Scrie takes it as a
// character. The windows are waited for once, after the last combination.
bool Tasta(const QString& taste)
{
    xcb_connection_t* c = conexiune();
    if (!c)
        return false;
    for (const QString& t : taste.split(u' ', Qt::SkipEmptyParts)) {
        QList<xcb_keysym_t> simboluri;
        for (const QString& parte : t.split(u'+'))
            simboluri << simbol(parte);
        if (!combinatie(c, simboluri))
            return false;
    }
    return Sincron();
}

// Types characters up to 0xff that the keyboard map holds. At the first other one it returns
// false, with the keys for the characters before it already queued.
bool Scrie(const QString& text)
{
    xcb_connection_t* c = conexiune();
    if (!c)
        return false;
    for (const QChar ch : text)
        if (!combinatie(c, {ch.unicode() < 0x100 ? xcb_keysym_t(ch.unicode()) : 0}))
            return false;
    return Sincron();
}

bool DeschideCalendarul(QDateTimeEdit* c)
{
    // The click lands 6 pixels in from the right edge at half height, on the drop-down arrow:
    // (114, 12) in an edit of 120 by 24. The edit must have its calendar popup turned on, since
    // calendarWidget() is null otherwise.
    return Click(c, QPoint(c->width() - 6, c->height() / 2))
           && QTest::qWaitFor([c] { return c->calendarWidget()->isVisible(); }, 10000);
}

bool CalendarInchis(QDateTimeEdit* c)
{
    return QTest::qWaitFor([c] { return !c->calendarWidget()->isVisible(); }, 10000);
}

// Asks the X server which window has the keyboard, which can differ from what Qt believes. The
// answer is for the whole top-level window, whichever widget in it has the focus. internalWinId()
// is used because winId() would create a native window just by asking.
bool FocusPe(const QWidget* w)
{
    xcb_connection_t* c = conexiune();
    if (!c || !w || !w->window()->internalWinId())
        return false;
    xcb_get_input_focus_reply_t* r = xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr);
    if (!r)
        return false;
    const bool pe = r->focus == static_cast<xcb_window_t>(w->window()->internalWinId());
    std::free(r);
    return pe;
}

QString Nume(const QWidget* w)
{
    return w ? (w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName())
             : QStringLiteral("(none)");
}

void Pasi::caz(const QString& nume, std::vector<Pas> pasi)
{
    const int i = int(m_nume.size());
    m_nume << nume;
    // The row flagged as start waits for the home state and marks where a case begins. A case of
    // two steps takes four rows: start, the two steps, and a closing wait for home that still
    // counts against this case.
    m_pasi.push_back({i, true, {m_acasaCe, m_acasa, {}}});
    for (Pas& p : pasi)
        m_pasi.push_back({i, false, std::move(p)});
    // The case ends back in its start state.
    m_pasi.push_back({i, false, {m_acasaCe, m_acasa, {}}});
}

// Notes a failure against the case now running without stopping it; the notes are joined into that
// case's line when it ends.
void Pasi::gresit(const QString& ce)
{
    m_gresite << ce;
}

// Returns one line per case played, "name ok" or "name:" with its failures, and a further line if
// the run itself broke off. termenPas is the time in ms that a step's state may take to come
// about.
QStringList Pasi::ruleaza(int termenPas)
{
    QStringList linii;
    int curent = -1;
    bool curatare = false; // a case waited in vain: what it left open is closed
    QDeadlineTimer termen(termenPas);
    bool gata = false;
    // A step that only waits in Sincron leaves the loop level as it was, say 0, and 0 <= 0 holds
    // the next step back. A dialog's exec() raises the level to 1, and the steps meant for that
    // dialog can run.
    std::vector<int> niveluri; // the loop level of each step running, outermost first
    // Writes nothing while cleaning up, because the failed case got its line at the moment its
    // wait ran out.
    const auto incheie = [&] {
        if (curent >= 0 && !curatare)
            linii << m_nume[curent]
                         + (m_gresite.isEmpty() ? QStringLiteral(" ok") : QStringLiteral(": ") + m_gresite.join(QStringLiteral("; ")));
        m_gresite.clear();
    };
    // Each step once its state holds, by a new timer each time (a step that
    // blocks keeps its own timer from firing again).
    std::function<void()> bataie = [&] {
        if (gata)
            return;
        if (m_pasi.empty()) {
            // After a failure in the last case there is no start row left to wait for home, so the
            // cleaning goes on here until home is reached or the time is up.
            if (curatare && !m_acasa() && !termen.hasExpired()) {
                m_curata();
                QTimer::singleShot(20, bataie);
                return;
            }
            incheie();
            gata = true;
            return;
        }
        // The next beat is set before the step runs: if the step blocks in a dialog, this timer
        // fires inside the dialog's loop and carries the list on.
        QTimer::singleShot(20, bataie);
        // A step still sending its keys (waiting for them to be handled)
        // is let finish: only a dialog's own loop, opened by its keys, runs
        // the next steps.
        if (!niveluri.empty() && QThread::currentThread()->loopLevel() <= niveluri.back())
            return;
        Rand& r = m_pasi.front();
        if (!r.pas.cand()) {
            if (!termen.hasExpired()) {
                if (curatare && !m_acasa())
                    m_curata();
                return;
            }
            if (curatare) {
                // What the case left open would not close: no case can start.
                linii << QStringLiteral("never back to ") + m_acasaCe + QStringLiteral(" (active ")
                             + Nume(QApplication::activeWindow()) + u')';
                m_pasi.clear();
                gata = true;
                return;
            }
            m_gresite << QStringLiteral("waited in vain for ") + r.pas.ce + QStringLiteral(" (active ")
                             + Nume(QApplication::activeWindow()) + QStringLiteral(", focus ")
                             + Nume(QApplication::focusWidget()) + QStringLiteral(", popup ")
                             + Nume(QApplication::activePopupWidget())
                             + (QToolTip::isVisible() ? QStringLiteral(", tip \"") + QToolTip::text() + u'"' : QString())
                             + (qobject_cast<QMessageBox*>(QApplication::activeWindow())
                                    ? QStringLiteral(", message \"")
                                          + qobject_cast<QMessageBox*>(QApplication::activeWindow())->text() + u'"'
                                    : QString())
                             + u')';
            linii << m_nume[r.caz] + QStringLiteral(": ") + m_gresite.join(QStringLiteral("; "));
            m_gresite.clear();
            // The rest of the failed case is dropped up to the next start row. Until that row's
            // home state holds, each beat calls m_curata, with a fresh time limit of its own.
            curatare = true;
            termen = QDeadlineTimer(termenPas);
            while (!m_pasi.empty() && !m_pasi.front().start)
                m_pasi.pop_front();
            return;
        }
        // The row is moved out and removed before it runs, because beats inside a dialog it opens
        // take further rows from the front of the same list.
        Rand rand = std::move(m_pasi.front());
        m_pasi.pop_front();
        termen = QDeadlineTimer(termenPas);
        if (rand.start) {
            // The earlier case is closed while curatare and curent still describe it. With
            // curatare cleared first, a failed case would get a second line saying ok.
            incheie();
            curatare = false;
            curent = rand.caz;
        }
        if (rand.pas.fa) {
            niveluri.push_back(QThread::currentThread()->loopLevel());
            rand.pas.fa();
            // Steps nest strictly: those run inside a dialog's loop end before the step that
            // opened it, so the last level is always that of the innermost step.
            niveluri.pop_back();
        }
    };
    QTimer::singleShot(0, bataie);
    // One time limit per row and one spare, capped at an hour: 12 rows at 10000 ms give 130000 ms.
    // The product is taken in 64 bits so that a long list cannot overflow int before the cap
    // applies.
    const int termenTot = int(std::min<qint64>(qint64(termenPas) * qint64(m_pasi.size() + 1), 3600000));
    if (!QTest::qWaitFor([&] { return gata; }, termenTot)) {
        gata = true;
        linii << QStringLiteral("the steps never ended");
    }
    return linii;
}

} // namespace x

} // namespace kestrova::test
