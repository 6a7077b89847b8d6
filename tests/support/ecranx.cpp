#include "support/ecranx.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QProcess>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <signal.h>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

namespace kestrova::test {

ServerX::~ServerX()
{
    if (m_pid <= 0)
        return;
    kill(static_cast<pid_t>(m_pid), SIGTERM);
    waitpid(static_cast<pid_t>(m_pid), nullptr, 0);
}

bool ServerX::porneste(QSize ecran)
{
    int capete[2];
    if (pipe2(capete, O_CLOEXEC) != 0) {
        std::perror("Xvfb: pipe");
        return false;
    }
    // Everything the child needs is made before the fork.
    const std::string fd = std::to_string(capete[1]);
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
        _exit(127);
    }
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
    setenv("DISPLAY", (":" + numar).c_str(), 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    return true;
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
        if ((e->response_type & 0x7f) != XCB_CLIENT_MESSAGE)
            return false;
        const auto* m = reinterpret_cast<const xcb_client_message_event_t*>(e);
        if (atom == XCB_NONE || m->type != atom)
            return false;
        primit = m->data.data32[0];
        return true;
    }
};

bool xdotool(const QStringList& argumente)
{
    QProcess p;
    p.start(QStringLiteral("xdotool"), argumente);
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        std::fprintf(stderr, "xdotool %s: %s\n", qPrintable(argumente.join(u' ')),
                     qPrintable(QString::fromLocal8Bit(p.readAllStandardError())));
        return false;
    }
    return Sincron();
}

} // namespace

bool Sincron()
{
    auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11)
        return false;
    xcb_connection_t* c = x11->connection();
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

bool Click(QWidget* w, QPoint p)
{
    if (p == QPoint(-1, -1))
        p = w->rect().center();
    const QPoint g = w->mapToGlobal(p);
    return xdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(g.x()), QString::number(g.y()),
                    QStringLiteral("click"), QStringLiteral("1")});
}

bool Tasta(const QString& taste)
{
    return xdotool(QStringList{QStringLiteral("key"), QStringLiteral("--")}
                   + taste.split(u' ', Qt::SkipEmptyParts));
}

bool Scrie(const QString& text)
{
    return xdotool({QStringLiteral("type"), QStringLiteral("--"), text});
}

} // namespace x

} // namespace kestrova::test
