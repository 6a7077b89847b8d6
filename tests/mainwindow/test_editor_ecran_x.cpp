// The application editor on a laptop's screen (1366 × 768) of a real X
// server with a window manager, on a machine busy with twice as many
// programs as it has cores: whenever the window manager frames the window
// and however the editor is opened (from the list, at a member as the
// member search and the expiring certificates open it, or new), it opens
// inside the screen with OK and Renunt in sight and its parts scrolling.
//
// The test starts the X server, the window manager and the load, and runs
// the editor in a second process of this program on that screen (the child
// test, which does nothing in an ordinary run).
#include "application/frmaddcerere.h"
#include "mainwindow/frmmain.h"
#include "mainwindow/modelcereri.h"
#include "platform/ui/qtui.h"
#include "support/ecranx.h"
#include "support/frmmaintest.h"
#include "support/registru.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QListWidget>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QScopeGuard>
#include <QTest>
#include <QTreeView>
#include <QThread>
#include <QTimer>
#include <functional>
#include <memory>
#include <vector>

using namespace kestrova;
using namespace kestrova::test;

namespace {

// Opens of the editor by each way.
constexpr int DeschideriPeCale = 10;

const char* const VarRezultat = "KESTROVA_ECRANX_REZULTAT";

QString Text(const QRect& r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// What of the shown editor is out of sight; empty when it all is in sight.
QString Afara(frmAddCerere& e)
{
    QStringList afara;
    const QRect ecran = e.screen()->availableGeometry();
    const QRect cadru = e.frameGeometry();
    if (!ecran.contains(cadru))
        afara << QStringLiteral("frame ") + Text(cadru) + QStringLiteral(" on ") + Text(ecran);
    // The window cannot be made to fit by the clerk either when its minimum is taller than the screen.
    if (e.minimumHeight() + cadru.height() - e.height() > ecran.height())
        afara << QStringLiteral("minimum height %1").arg(e.minimumHeight());
    for (QPushButton* b : {e.cmdOK, e.cmdCancel})
        if (!b->isVisible() || !e.rect().contains(QRect(b->mapTo(&e, QPoint(0, 0)), b->size())))
            afara << b->text() + QStringLiteral(" out of the window");
    return afara.join(QStringLiteral("; "));
}

class EditorPeEcranX : public Registru {
protected:
    // A family of twelve: the editor is taller than the screen.
    static void fixtura() { familieDeDoisprezece(); }
};

// The child: opens the editor by each way on the X screen it is given, with
// the program's own dialogs, and writes one line per open, "ok" or what was
// out of sight.
TEST_F(EditorPeEcranX, Copil)
{
    const QString rezultat = qEnvironmentVariable(VarRezultat);
    if (rezultat.isEmpty())
        return;
    fixtura();
    lunaActivaInMemorie().Luna = 3;
    lunaActivaInMemorie().An = 2027;
    // The dialogs the program shows, modal, as the clerk gets them.
    std::unique_ptr<Ui> scriptat = setUi(std::make_unique<QtUi>());
    const auto reda = qScopeGuard([&] { setUi(std::move(scriptat)); });

    QStringList linii;
    QString caleCurenta; // how the editor was opened
    // Each editor shown is looked at once the window manager has framed it
    // and the fit holds (or not by the deadline), then closed; whatever else
    // opens (the member editor at its member) is closed.
    QPointer<frmAddCerere> privit;
    QDeadlineTimer termen;
    QTimer privitor;
    privitor.setInterval(20);
    QObject::connect(&privitor, &QTimer::timeout, [&] {
        for (QWidget* t : QApplication::topLevelWidgets()) {
            auto* d = qobject_cast<QDialog*>(t);
            if (!d || !d->isVisible())
                continue;
            auto* e = qobject_cast<frmAddCerere*>(d);
            if (!e) {
                if (QApplication::activeModalWidget() == d)
                    d->reject();
                continue;
            }
            if (e != privit) {
                privit = e;
                termen = QDeadlineTimer(30000);
            }
            if (QApplication::activeModalWidget() != e)
                continue; // the member editor over it first
            const bool incadrata = e->frameGeometry().top() < e->geometry().top();
            QString afara = Afara(*e);
            if (!termen.hasExpired() && (!incadrata || !afara.isEmpty()))
                continue;
            if (!incadrata)
                afara = QStringLiteral("never framed");
            auto* parti = e->findChild<QScrollArea*>(QStringLiteral("scrParti"));
            if (afara.isEmpty() && (!parti || parti->verticalScrollBar()->maximum() <= 0))
                afara = QStringLiteral("the parts do not scroll");
            linii << caleCurenta + QLatin1Char(' ') + (afara.isEmpty() ? QStringLiteral("ok") : afara)
                         + QStringLiteral(" | frame ") + Text(e->frameGeometry()) + QStringLiteral(" inside ")
                         + Text(e->geometry()) + QStringLiteral(" minimum %1").arg(e->minimumHeight());
            e->reject();
        }
    });
    privitor.start();

    frmMain w;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w, 20000));
    frmMainTest f = interior(w);
    // The list shows the application, whatever its state.
    f.lstStare->selectAll();
    f.cmdCauta->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.modelCereri->rowCount() == 1; }, 20000)) << "the list filled";
    const auto deschide = [&](const char* cale, const std::function<void()>& cum) {
        caleCurenta = QString::fromLatin1(cale);
        for (int i = 0; i < DeschideriPeCale; ++i)
            cum();
    };
    deschide("list", [&] {
        w.lvwCereri->selectionModel()->setCurrentIndex(f.modelCereri->index(0, ColNrCerere),
                                                       QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        f.cmdEdit->click();
    });
    deschide("member", [&] { frmAddCerere::EditeazaLaMembru(&w, 1, QStringLiteral("12")); });
    deschide("new", [&] {
        frmAddCerere e(ModEditare::Adaugare, 0, &w);
        ui().execDialog(e);
    });
    privitor.stop();

    QFile iesire(rezultat);
    ASSERT_TRUE(iesire.open(QIODevice::WriteOnly));
    iesire.write(linii.join(u'\n').toUtf8());
}

// A program of the test's own, ended by its id when the test ends.
struct Proces {
    std::unique_ptr<QProcess> p = std::make_unique<QProcess>();
    ~Proces()
    {
        if (p->state() != QProcess::NotRunning) {
            p->kill();
            p->waitForFinished(10000);
        }
    }
};

TEST(EditorPeEcranXIncarcat, EveryOpenIsInsideTheScreenWithItsButtonsInSight)
{
    TempFolder lucru;

    // The X server, on a display number it chooses, and its window manager.
    ServerX x;
    ASSERT_TRUE(x.pornestePentruCopii()) << "Xvfb is installed by scripts/install-deps.sh";
    ASSERT_TRUE(x.pornesteGestionar()) << "openbox is installed by scripts/install-deps.sh";

    // Twice as many busy programs as the machine has cores.
    std::vector<Proces> incarcare(static_cast<std::size_t>(2 * QThread::idealThreadCount()));
    for (Proces& p : incarcare)
        p.p->start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("while :; do :; done")});

    const QString rezultat = lucru.file(QStringLiteral("rezultat"));
    Proces copil;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), x.afisaj());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QString::fromLatin1(VarRezultat), rezultat);
    copil.p->setProcessEnvironment(env);
    copil.p->setProcessChannelMode(QProcess::ForwardedChannels);
    copil.p->start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=EditorPeEcranX.Copil")});
    ASSERT_TRUE(copil.p->waitForFinished(900000));
    EXPECT_EQ(copil.p->exitCode(), 0);

    QFile f(rezultat);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << "the child wrote nothing";
    const QStringList linii = QString::fromUtf8(f.readAll()).split(u'\n');
    EXPECT_EQ(linii.size(), 3 * DeschideriPeCale) << linii.join(u'\n').toStdString();
    for (const QString& l : linii) {
        SCOPED_TRACE(l.toStdString());
        EXPECT_TRUE(l.section(u' ', 1, 1) == QLatin1String("ok"));
    }
}

} // namespace
