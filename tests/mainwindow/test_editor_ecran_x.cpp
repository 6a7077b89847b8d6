// The application editor on a laptop's screen (1366 × 768) of a real X
// server with a window manager, on a machine busy with twice as many
// programs as it has cores: whenever the window manager frames the window
// and however the editor is opened (from the list, at a member as the
// member search and the expiring certificates open it, or new), it opens
// inside the screen with OK and Renunt in sight and its parts scrolling.
//
// On the same screen, the clerk's keys go through the X server to the
// windows as she opens them from the main window: the Menu key, the tip of
// a list holding a text it lacks, F4 and the calendar of a date.
//
// Each test starts the X server and the window manager (and the load), and
// runs the windows in a second process of this program on that screen (a
// child test, which does nothing in an ordinary run).
#include "application/frmaddcerere.h"
#include "household/frmadadeverinte.h"
#include "household/frmadeverinte.h"
#include "mainwindow/frmmain.h"
#include "mainwindow/modelcereri.h"
#include "platform/ui/dataoptionala.h"
#include "platform/ui/listacodata.h"
#include "platform/ui/qtui.h"
#include "support/ecranx.h"
#include "support/frmmaintest.h"
#include "support/registru.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QCalendarWidget>
#include <QCursor>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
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
#include <QToolTip>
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

// Twice as many busy programs as the machine has cores.
std::vector<Proces> Incarcare()
{
    std::vector<Proces> incarcare(static_cast<std::size_t>(2 * QThread::idealThreadCount()));
    for (Proces& p : incarcare)
        p.p->start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("while :; do :; done")});
    return incarcare;
}

// Runs the child test `filtru` of this program on the X screen, telling it
// through `variabila` the file it writes its lines to; its lines.
QStringList LiniiCopil(ServerX& x, TempFolder& lucru, const char* variabila, const char* filtru)
{
    const QString rezultat = lucru.file(QStringLiteral("rezultat"));
    Proces copil;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), x.afisaj());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QString::fromLatin1(variabila), rezultat);
    copil.p->setProcessEnvironment(env);
    copil.p->setProcessChannelMode(QProcess::ForwardedChannels);
    copil.p->start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + QLatin1String(filtru)});
    const bool gata = copil.p->waitForFinished(900000);
    EXPECT_TRUE(gata) << filtru << " did not end";
    if (!gata)
        return {};
    EXPECT_EQ(copil.p->exitCode(), 0);
    QFile f(rezultat);
    if (!f.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "the child wrote nothing";
        return {};
    }
    return QString::fromUtf8(f.readAll()).split(u'\n');
}

TEST(EditorPeEcranXIncarcat, EveryOpenIsInsideTheScreenWithItsButtonsInSight)
{
    TempFolder lucru;

    // The X server, on a display number it chooses, and its window manager.
    ServerX x;
    ASSERT_TRUE(x.pornestePentruCopii()) << "Xvfb is installed by scripts/install-deps.sh";
    ASSERT_TRUE(x.pornesteGestionar()) << "openbox is installed by scripts/install-deps.sh";

    std::vector<Proces> incarcare = Incarcare();

    const QStringList linii = LiniiCopil(x, lucru, VarRezultat, "EditorPeEcranX.Copil");
    EXPECT_EQ(linii.size(), 3 * DeschideriPeCale) << linii.join(u'\n').toStdString();
    for (const QString& l : linii) {
        SCOPED_TRACE(l.toStdString());
        EXPECT_TRUE(l.section(u' ', 1, 1) == QLatin1String("ok"));
    }
}

} // namespace

namespace {

const char* const VarTaste = "KESTROVA_TASTEX_REZULTAT";

// The first two entries of a menu that can be chosen.
QList<QAction*> Alegibile(const QMenu* m)
{
    QList<QAction*> a;
    for (QAction* x : m->actions())
        if (x->isVisible() && x->isEnabled() && !x->isSeparator())
            a << x;
    return a;
}

bool InCamp(const QWidget* camp)
{
    const QWidget* f = QApplication::focusWidget();
    return f && camp && (f == camp || camp->isAncestorOf(f));
}

QMessageBox* Mesaj()
{
    auto* m = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    return m && QApplication::activeWindow() == m && x::FocusPe(m) ? m : nullptr;
}

// The shown window of the class, whatever is active.
template <class Fereastra>
Fereastra* Deschisa()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<Fereastra*>(w); f && f->isVisible())
            return f;
    return nullptr;
}

// The window of the class when it is the active one, no popup over it,
// and the X server gives it the keys.
template <class Fereastra>
Fereastra* Activa()
{
    auto* f = qobject_cast<Fereastra*>(QApplication::activeWindow());
    return f && !QApplication::activePopupWidget() && x::FocusPe(f) ? f : nullptr;
}

// The tip's own window, while it shows.
QWidget* Sfat()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->inherits("QTipLabel") && w->isVisible())
            return w;
    return nullptr;
}

using Pas = x::Pasi::Pas;

} // namespace

// The child of the keys' cases: the main window on the X screen it is given,
// with the program's own dialogs, driven by X keys; one line per case.
TEST_F(EditorPeEcranX, CopilTaste)
{
    const QString rezultat = qEnvironmentVariable(VarTaste);
    if (rezultat.isEmpty())
        return;
    fixtura();
    // The children are pupils: they have certificates.
    BD().exec(QStringLiteral("UPDATE CereriMembrii SET Studii = 3 WHERE RudenieID = 3"));
    // Their CNPs whole (the application editor names a short one as it opens).
    for (int i = 0; i < 10; ++i)
        BD().exec(QStringLiteral("UPDATE Membrii SET CNP = ? WHERE MembruID = ?"),
                  {QStringLiteral("5") + QString::number(10 + i) + QStringLiteral("0101270034"), 10 + i});
    // A state of the year of the scale.
    BD().exec(QStringLiteral("UPDATE Cereri SET DataStare = '2027-02-01'"));
    lunaActivaInMemorie().Luna = 3;
    lunaActivaInMemorie().An = 2027;
    std::unique_ptr<Ui> scriptat = setUi(std::make_unique<QtUi>());
    const auto reda = qScopeGuard([&] { setUi(std::move(scriptat)); });

    frmMain w;
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w, 20000));
    frmMainTest f = interior(w);
    f.lstStare->selectAll();
    f.cmdCauta->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.modelCereri->rowCount() == 1; }, 20000)) << "the list filled";
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &w; }, 20000));
    // The clerk clicks the application in the list.
    ASSERT_TRUE(x::Click(w.lvwCereri->viewport(), w.lvwCereri->visualRect(f.modelCereri->index(0, ColNrCerere)).center()));

    const auto acasa = [&] {
        return QApplication::activeWindow() == &w && x::FocusPe(&w) && QApplication::focusWidget() == w.lvwCereri
               && !QApplication::activePopupWidget() && !QApplication::activeModalWidget()
               && w.lvwCereri->currentIndex().isValid();
    };
    const auto curata = [&] {
        if (QWidget* p = QApplication::activePopupWidget()) {
            p->close();
        } else if (QWidget* m = QApplication::activeModalWidget()) {
            if (auto* b = qobject_cast<QMessageBox*>(m))
                b->done(QMessageBox::Yes);
            else if (auto* d = qobject_cast<QDialog*>(m))
                d->reject();
        } else {
            w.activateWindow();
            w.lvwCereri->setFocus(Qt::OtherFocusReason);
        }
    };
    x::Pasi pasi(QStringLiteral("the main window active, its list focused"), acasa, curata);
    const auto gresit = [&](const QString& ce) { pasi.gresit(ce); };
    const auto tasta = [](const char* t) { return [t] { x::Tasta(QString::fromLatin1(t)); }; };
    const auto mereu = [] { return true; };

    // 1. The list's menu by the Menu key, as by Shift+F10.
    auto* meniu = w.findChild<QMenu*>(QStringLiteral("mnuListaCereri"));
    auto* mnuBD = w.findChild<QMenu*>(QStringLiteral("mnuBD"));
    ASSERT_TRUE(meniu && mnuBD);
    for (const char* k : {"Menu", "shift+F10"})
        pasi.caz(QStringLiteral("the list's menu by ") + QString::fromLatin1(k),
                 {{QString(), mereu, tasta(k)},
                  {QStringLiteral("the menu shown, its first entry highlighted"),
                   [=] { return meniu->isVisible() && !Alegibile(meniu).isEmpty() && meniu->activeAction() == Alegibile(meniu)[0]; },
                   tasta("Down")},
                  {QStringLiteral("its second entry highlighted"),
                   [=] { return Alegibile(meniu).size() > 1 && meniu->activeAction() == Alegibile(meniu)[1]; },
                   tasta("Escape")},
                  {QStringLiteral("the menu closed"), [=] { return !meniu->isVisible(); }, {}}});

    // The certificate editor as the clerk opens it: Baza date, Adeverinte
    // scolarizare, the first pupil chosen, Adaugare.
    const auto adaugare = [] { return Deschisa<frmAdAdeverinte>(); };
    const auto activa = [] { return Activa<frmAdAdeverinte>() != nullptr; };
    const std::vector<Pas> deschideAdeverinta{
        {QString(), mereu, tasta("alt+b")},
        {QStringLiteral("the menu Baza date"), [=] { return QApplication::activePopupWidget() == mnuBD; }, tasta("a")},
        {QStringLiteral("Adeverinte active, a pupil chosen"),
         [] { return Activa<frmAdeverinte>() && Activa<frmAdeverinte>()->MembruID != 0; }, tasta("alt+a")},
        {QStringLiteral("Adaugare adeverinta active, Nr adev focused"),
         [=] { return activa() && QApplication::focusWidget() == adaugare()->txtNrAdev; }, {}}};
    // Closed by Renunt (Da to the question when something was typed), then Adeverinte by Iesire.
    const std::vector<Pas> inchideAdeverinta{
        {QString(), mereu, tasta("alt+r")},
        {QStringLiteral("the question or Adeverinte"), [] { return Mesaj() || Activa<frmAdeverinte>(); },
         [] {
             if (Mesaj())
                 x::Tasta(QStringLiteral("d"));
         }},
        {QStringLiteral("Adeverinte active"), [] { return Activa<frmAdeverinte>() != nullptr; }, tasta("alt+i")}};
    const auto cuAdeverinta = [&](const QString& nume, std::vector<Pas> mijloc) {
        std::vector<Pas> tot = deschideAdeverinta;
        for (Pas& p : mijloc)
            tot.push_back(std::move(p));
        tot.insert(tot.end(), inchideAdeverinta.begin(), inchideAdeverinta.end());
        pasi.caz(nume, std::move(tot));
    };
    const auto adeverinte = [] { return BD().scalar(QStringLiteral("SELECT COUNT(*) FROM Adeverinte")).toInt(); };

    // 2. "Tip Adev": a text the list lacks is held with a tip naming the list and the text.
    const auto tipAdev = [=] { return adaugare() ? adaugare()->cboTipAdev : nullptr; };
    // Reached by a click into it, or by Tab from Data expirarii clicked
    // before (the mouse left over that field, where the tip may come).
    for (const bool clic : {true, false})
        for (const char* t : {"zz", " ", "q"}) {
            const QString text = QString::fromLatin1(t);
            std::vector<Pas> ajunge;
            if (clic) {
                ajunge.push_back({QString(), mereu, [=] { x::Click(tipAdev()->lineEdit()); }});
            } else {
                ajunge.push_back({QString(), mereu, [=] { x::Click(test::Linia(adaugare()->dtpDataExp)); }});
                ajunge.push_back({QStringLiteral("Data expirarii focused"),
                                  [=] { return activa() && InCamp(adaugare()->dtpDataExp); }, tasta("Tab")});
            }
            ajunge.push_back(
                {QStringLiteral("Tip Adev focused"), [=] { return activa() && InCamp(tipAdev()); },
                 [=] {
                     x::Scrie(text);
                     x::Tasta(QStringLiteral("Tab"));
                 }});
            ajunge.push_back(
                {QStringLiteral("the tip naming Tip Adev and the text"),
                 [=] {
                     return QToolTip::isVisible() && QToolTip::text().contains(QStringLiteral("Tip Adev"))
                            && QToolTip::text().contains(u'"' + text + u'"');
                 },
                 [=] {
                     if (!activa() || !InCamp(tipAdev()) || tipAdev()->currentText() != text)
                         gresit(QStringLiteral("the text not held in the list"));
                     // A tip under the mouse pointer is hidden at once.
                     if (Sfat() && Sfat()->geometry().contains(QCursor::pos()))
                         gresit(QStringLiteral("the tip under the mouse pointer"));
                 }});
            ajunge.push_back({QString(), mereu, tasta("Escape")});
            ajunge.push_back({QStringLiteral("Esc: the list empty again"),
                              [=] { return activa() && InCamp(tipAdev()) && tipAdev()->currentText().isEmpty(); }, {}});
            cuAdeverinta(QStringLiteral("Tip Adev holds \"%1\" with its tip, reached by %2")
                             .arg(text, clic ? QStringLiteral("a click") : QStringLiteral("Tab")),
                         std::move(ajunge));
        }
    // An emptied list, OK: the list is named, the window stays open, nothing is written.
    cuAdeverinta(
        QStringLiteral("an emptied Tip Adev refused by OK"),
        {{QString(), mereu, [] { x::Scrie(QStringLiteral("12")); }},
         {QStringLiteral("Nr adev typed"), [=] { return adaugare() && adaugare()->txtNrAdev->text() == u"12"; },
          [=] { x::Click(test::Linia(adaugare()->dtpDataExp)); }},
         {QStringLiteral("Data expirarii focused"), [=] { return adaugare() && InCamp(adaugare()->dtpDataExp); },
          [] { x::Scrie(QStringLiteral("01092027")); }},
         {QStringLiteral("the expiry date typed"), [=] { return adaugare() && adaugare()->dtpDataExp->data() == QDate(2027, 9, 1); },
          [=] { x::Click(tipAdev()->lineEdit()); }},
         {QStringLiteral("Tip Adev focused"), [=] { return activa() && InCamp(tipAdev()); }, tasta("Down")},
         {QStringLiteral("a row chosen"), [=] { return tipAdev() && tipAdev()->randAles() >= 0; }, tasta("ctrl+a BackSpace")},
         {QStringLiteral("the list emptied"), [=] { return tipAdev() && tipAdev()->currentText().isEmpty(); }, tasta("alt+o")},
         {QStringLiteral("a message"), [] { return Mesaj() != nullptr; },
          [=] {
              if (Mesaj()->text() != QLatin1String("Selectati din lista: Tip Adev!"))
                  gresit(QStringLiteral("the message was \"") + Mesaj()->text() + u'"');
              x::Tasta(QStringLiteral("Return"));
          }},
         {QStringLiteral("back in Tip Adev"), [=] { return activa() && InCamp(tipAdev()); },
          [=] {
              if (adeverinte() != 0)
                  gresit(QStringLiteral("a certificate was written"));
          }}});

    // 3. F4 and the calendar: Esc leaves the field as it was, Enter takes
    // the day, the keys come back to the field, the window's Alt keys work.
    const auto calendar = [&](std::function<QWidget*()> fereastra, std::function<DataOptionala*()> camp) {
        auto inainte = std::make_shared<QDate>();
        auto pe = std::make_shared<QDate>(); // the day the calendar opens on
        const auto inapoi = [=] {
            return fereastra() && QApplication::activeWindow() == fereastra() && x::FocusPe(fereastra())
                   && !QApplication::activePopupWidget()
                   && InCamp(camp());
        };
        const auto deschis = [=](QDate zi) {
            return [=] {
                return fereastra() && camp()->calendarWidget()->isVisible() && QApplication::activePopupWidget()
                       && camp()->calendarWidget()->selectedDate() == zi;
            };
        };
        return std::vector<Pas>{
            {QString(), mereu, [=] { x::Click(test::Linia(camp()), QPoint(4, test::Linia(camp())->height() / 2)); }},
            {QStringLiteral("the date field focused"), inapoi,
             [=] {
                 *inainte = camp()->data();
                 *pe = inainte->isValid() ? *inainte : QDate::currentDate();
                 x::Tasta(QStringLiteral("F4"));
             }},
            {QStringLiteral("F4: the calendar on the field's date"), [=] { return deschis(*pe)(); }, tasta("Down")},
            {QStringLiteral("Down: a week later"), [=] { return deschis(pe->addDays(7))(); }, tasta("Escape")},
            {QStringLiteral("Esc: the calendar closed, the keys in the field"), inapoi,
             [=] {
                 if (camp()->data() != *inainte)
                     gresit(QStringLiteral("Esc changed the date to ") + camp()->data().toString(Qt::ISODate));
                 x::Tasta(QStringLiteral("F4"));
             }},
            {QStringLiteral("F4 again"), [=] { return deschis(*pe)(); }, tasta("Right")},
            {QStringLiteral("Right: the next day"), [=] { return deschis(pe->addDays(1))(); }, tasta("Return")},
            {QStringLiteral("Enter: the calendar closed, the keys in the field"), inapoi,
             [=] {
                 if (camp()->data() != pe->addDays(1))
                     gresit(QStringLiteral("Enter gave ") + camp()->data().toString(Qt::ISODate));
             }}};
    };
    const auto cuCalendar = [&](const char* nume, std::function<DataOptionala*()> camp) {
        std::vector<Pas> mijloc = calendar([=] { return adaugare(); }, camp);
        // Alt+O presses OK: Nr adev is asked first.
        mijloc.push_back({QString(), mereu, tasta("alt+o")});
        mijloc.push_back({QStringLiteral("Alt+O: the number asked"),
                          [] { return Mesaj() && Mesaj()->text() == QLatin1String("Nu ati introdus numarul adeverintei"); },
                          tasta("Return")});
        mijloc.push_back({QStringLiteral("back in the window"), activa, {}});
        cuAdeverinta(QString::fromLatin1(nume), std::move(mijloc));
    };
    cuCalendar("the calendar of Data adeverinta (a date)", [=] { return adaugare()->dtpDataAdev; });
    cuCalendar("the calendar of Data expirarii (empty)", [=] { return adaugare()->dtpDataExp; });

    // The application editor's Data cerere, the editor opened by its button's key.
    const auto editor = [] { return Deschisa<frmAddCerere>(); };
    {
        std::vector<Pas> tot{{QString(), mereu, tasta("alt+o")},
                             {QStringLiteral("the application editor active"), [] { return Activa<frmAddCerere>() != nullptr; }, {}}};
        for (Pas& p : calendar([=] { return editor(); }, [=] { return editor()->dtpData[0]; }))
            tot.push_back(std::move(p));
        // Alt+R presses Renunt: the question, the date being changed.
        tot.push_back({QString(), mereu, tasta("alt+r")});
        tot.push_back({QStringLiteral("Alt+R: the question"), [] { return Mesaj() != nullptr; }, tasta("d")});
        pasi.caz(QStringLiteral("the calendar of Data cerere"), std::move(tot));
    }

    const QStringList linii = pasi.ruleaza();
    QFile iesire(rezultat);
    ASSERT_TRUE(iesire.open(QIODevice::WriteOnly));
    iesire.write(linii.join(u'\n').toUtf8());
}

// The keys of the clerk on a laptop's screen of a real X server with a
// window manager: the Menu key opens the list's menu as Shift+F10 does, a
// text "Tip Adev" lacks is held with its tip and an emptied list is named by
// OK, F4 opens a date's calendar and its keys give the field its day or
// leave it as it was. Each case is a line of the child.
TEST(TastePeEcranXCuGestionar, TheListsMenuTheListsTipAndTheCalendarsByRealKeys)
{
    TempFolder lucru;
    ServerX x;
    ASSERT_TRUE(x.pornestePentruCopii()) << "Xvfb is installed by scripts/install-deps.sh";
    ASSERT_TRUE(x.pornesteGestionar()) << "openbox is installed by scripts/install-deps.sh";
    std::vector<Proces> incarcare = Incarcare();

    const QStringList linii = LiniiCopil(x, lucru, VarTaste, "EditorPeEcranX.CopilTaste");
    EXPECT_EQ(linii.size(), 12) << linii.join(u'\n').toStdString();
    for (const QString& l : linii)
        EXPECT_TRUE(l.endsWith(QLatin1String(" ok"))) << l.toStdString();
}

