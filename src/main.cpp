#include "core/aplicatie.h"
#include "core/globals.h"
#include "core/pornire.h"
#include "heating/frmgrid.h"
#include "household/frmaddmembrii2.h"
#include "mainwindow/frmmain.h"
#include "payments/frmrapoarte2.h"
#include "platform/ini/scriereintreaga.h"
#include "platform/ui/butoane.h"
#include "platform/ui/focusinapoi.h"
#include "platform/ui/limbaromana.h"
#include "platform/ui/ui.h"
#include "printforms/frmprint.h"
#include "printforms/frmprintm.h"
#include "reference/frmdateprimarie.h"
#include "reference/frmdosare.h"
#include "reference/frmmentenanta.h"
#include "import/importbd.h"
#include "reports/frmrapoarte.h"
#include "webform/updater.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QSslCertificate>
#include <QTimer>
#include <QTemporaryDir>
#include <csignal>
#include <functional>
#include <memory>
#include <optional>

namespace {

// A window of a switch that takes no arguments, shown modal.
template <class Fereastra>
void DeschideModal(const QStringList&)
{
    Fereastra f;
    kestrova::ui().execDialog(f);
}

} // namespace

int main(int argc, char** argv)
{
    // The copies the self-update starts keep the output of the one before
    // them; when that output was a pipe now closed, a warning written there
    // must not end the program.
    std::signal(SIGPIPE, SIG_IGN);
    kestrova::Aplicatie app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kestrova105"));
    kestrova::InstaleazaLimbaRomana(app);
    kestrova::InstaleazaFocusVizibil();
    kestrova::InstaleazaFocusInapoi();
#ifdef KESTROVA_TEST_BUILD
    // The tests' own build of the program only (kestrova-program-test, never
    // the program folder's): a local update server, a test authority and a
    // test update key, each named by the environment.
    if (const QString server = qEnvironmentVariable("KESTROVA_TEST_SERVER_ACTUALIZARE"); !server.isEmpty())
        kestrova::InlocuiesteServerActualizareImplicit(server);
    kestrova::Updater::IncredereTest incredere;
    if (const QString ca = qEnvironmentVariable("KESTROVA_TEST_CA"); !ca.isEmpty())
        incredere.autoritati = QSslCertificate::fromPath(ca);
    if (const QString cheie = qEnvironmentVariable("KESTROVA_TEST_CHEIE"); !cheie.isEmpty()) {
        QFile f(cheie);
        if (f.open(QIODevice::ReadOnly))
            incredere.cheie = kestrova::net::CitesteCheiePublica(f.readAll());
    }
    kestrova::Updater::SeteazaIncredereTest(incredere);
#endif

    std::unique_ptr<kestrova::frmMain> fereastra;
    kestrova::OptiuniPornire optiuni;
    optiuni.caleProgram = QCoreApplication::applicationDirPath();
    optiuni.caleBlocare = kestrova::CaleBlocareImplicita(optiuni.caleProgram);
    optiuni.pornireActualizare = [] { return kestrova::Updater::PornireActualizare(); };
    // A restart of the self-update waits for the copy that started it to end.
    if (kestrova::Updater::EsteRepornire(QCoreApplication::arguments().mid(1),
                                         QFileInfo(QCoreApplication::applicationFilePath()).fileName(),
                                         QCoreApplication::applicationName()))
        optiuni.asteptareBlocareMs = kestrova::AsteptareRepornireMs;
    optiuni.arataFereastraPrincipala = [&fereastra] {
        fereastra = std::make_unique<kestrova::frmMain>();
        fereastra->show();
    };

    // Windows that no menu opens, each by a switch of its own (README,
    // "Windows that no menu opens"). Such a start runs beside a running copy
    // (a lock of its own) and without the self-update; it still upgrades the
    // schema and asks the password, and it ends when its window closes.
    // Each opener gets the arguments after its switch.
    struct FereastraSingura {
        const char* comutator;
        std::function<void(const QStringList& dupa)> deschide;
    };
    const FereastraSingura ferestreSingure[] = {
        // The older town-hall window.
        {"--dateprimarie", DeschideModal<kestrova::frmDatePrimarie>},
        // The simple person editor: a new person, or with a MembruID after
        // the switch, that person.
        {"--membrii2",
         [](const QStringList& dupa) {
             const qint64 membruID = dupa.value(0).toLongLong();
             kestrova::frmAddMembrii2 f(membruID > 0 ? kestrova::ModEditare::Modificare : kestrova::ModEditare::Adaugare, membruID);
             kestrova::ui().execDialog(f);
         }},
        // The dossier list, and the empty dispositions window.
        {"--dosare", DeschideModal<kestrova::frmDosare>},
        {"--dispozitii", DeschideModal<kestrova::frmDispozitii>},
        // The maintenance window with its hidden tools shown.
        {"--mentenanta",
         [](const QStringList&) {
             kestrova::frmMentenanta f(nullptr, false);
             kestrova::ui().execDialog(f);
         }},
        // The import of another register of the program.
        {"--import", [](const QStringList&) { kestrova::ImportDinAltaBaza(); }},
        // The reports window on the Annex 7 list, built once the window shows.
        {"--anexa7",
         [](const QStringList&) {
             kestrova::frmRapoarte f;
             QTimer::singleShot(0, &f, [&f] { f.ArataAnexa7(); });
             kestrova::ui().execDialog(f);
         }},
        // The second reports window (its menu entry stays hidden).
        {"--rapoarte2", DeschideModal<kestrova::frmRapoarte2>},
        // The printed application form or social inquiry: TIP 1 or 2 with the
        // application's CerereID, 3 and 4 blank; the modification form "1a"
        // with the CerereID, "1a-gol" blank (with a CerereID, its member
        // pages follow that application's changes).
        {"--formular",
         [](const QStringList& dupa) {
             if (dupa.value(0).startsWith(QLatin1String("1a")))
                 kestrova::DeschideFormularM(dupa);
             else
                 kestrova::DeschideFormular(dupa);
         }},
        // The heating-aid statements window in mode MOD; modes 15 (the
        // archived centralizer) and 16 (the archived payment statement) show
        // the one --centralizator names (the latest one without it).
        {"--incalzire",
         [](const QStringList& dupa) {
             bool ok = false;
             const int mod = dupa.value(0).toInt(&ok);
             if (!ok) {
                 kestrova::ui().message(kestrova::frmGrid::ModuriText());
                 return;
             }
             const qsizetype poz = dupa.indexOf(QLatin1String("--centralizator"));
             const qint64 centralizator = poz >= 0 ? dupa.value(poz + 1).toLongLong() : 0;
             kestrova::frmGrid f(mod, centralizator);
             if (f.Deschide())
                 kestrova::ui().execDialog(f);
         }},
    };
    const QStringList argumente = QCoreApplication::arguments();
    // Made only for a window started by its switch: a plain start has no folder to leave behind.
    std::optional<QTemporaryDir> blocareProprie;
    bool fereastraSingura = false;
    for (const FereastraSingura& fs : ferestreSingure) {
        const qsizetype poz = argumente.indexOf(QLatin1String(fs.comutator));
        if (poz < 0)
            continue;
        fereastraSingura = true;
        blocareProprie.emplace(kestrova::FolderBlocareProprie());
        optiuni.caleBlocare = QDir(blocareProprie->path()).filePath(kestrova::NumeBlocareProprie());
        optiuni.asteptareBlocareMs = 0;
        optiuni.pornireActualizare = nullptr;
        optiuni.arataFereastraPrincipala = [deschide = fs.deschide, dupa = argumente.mid(poz + 1)] { deschide(dupa); };
        break;
    }

    // The copies of files that an import stopped by a kill or a crash left in
    // the temporary folder hold a register's personal data: they go now, with
    // the lock folders of killed starts.
    kestrova::StergeCopiiRamase();

    if (kestrova::Main(optiuni) != kestrova::RezultatPornire::Ruleaza || fereastraSingura) {
        // A window started by its switch holds a lock in a folder of its own:
        // the lock goes first, then the folder with it.
        kestrova::ElibereazaInstanta();
        return 0;
    }
#ifdef KESTROVA_TEST_BUILD
    // Test programs only: once the main window's start-up timer has run and
    // the web-form files' check beside it has ended, write what the status
    // bar and the web-form buttons show to the file named by
    // KESTROVA_TEST_RAPORT, and end. Connected after the window's own
    // handler, so it runs when that has finished.
    const QString raport = qEnvironmentVariable("KESTROVA_TEST_RAPORT");
    if (!raport.isEmpty() && fereastra) {
        auto* timer = fereastra->findChild<QTimer*>(QStringLiteral("TimerMSG_UPD"));
        auto* panou5 = fereastra->findChild<QLabel*>(QStringLiteral("sbrPanel(5)"));
        auto* cmdCerere = fereastra->findChild<QPushButton*>(QStringLiteral("cmdCerere"));
        QObject::connect(timer, &QTimer::timeout, fereastra.get(), [f = fereastra.get(), panou5, cmdCerere, raport] {
            auto scrie = [panou5, cmdCerere, raport] {
                kestrova::ScrieOcteti(raport, "panou5=" + panou5->text().trimmed().toUtf8() + "\n"
                                                  + QByteArray("cmdCerere=") + (cmdCerere->isEnabled() ? "1" : "0") + "\n");
                QCoreApplication::quit();
            };
            auto* verificare = f->findChild<kestrova::Updater::VerificareFormularWeb*>();
            if (verificare && !verificare->terminata())
                QObject::connect(verificare, &kestrova::Updater::VerificareFormularWeb::gata, f, scrie);
            else
                scrie();
        });
    }
    // Test programs only: the seconds until the main window is usable
    // (bench/mainwindow, bench_pornire): with KESTROVA_TEST_UTILIZABIL set,
    // the program ends once its start-up timer has run and the window has
    // taken the next round of events (a click made meanwhile would run now).
    if (!qEnvironmentVariableIsEmpty("KESTROVA_TEST_UTILIZABIL") && fereastra) {
        auto* timer = fereastra->findChild<QTimer*>(QStringLiteral("TimerMSG_UPD"));
        QObject::connect(timer, &QTimer::timeout, fereastra.get(),
                         [] { QTimer::singleShot(0, qApp, [] { QCoreApplication::quit(); }); });
    }
    // Test programs only: the start-up measured as a whole process (bench/
    // mainwindow, bench_pornire). With KESTROVA_TEST_DESENAT set, the program
    // ends as soon as the main window's list of applications is first painted.
    if (!qEnvironmentVariableIsEmpty("KESTROVA_TEST_DESENAT") && fereastra) {
        class SfarsitLaDesen : public QObject {
        public:
            using QObject::QObject;
            bool eventFilter(QObject* o, QEvent* e) override
            {
                // The loop ends once this paint (and the round of events
                // it is part of) is done; nothing queued after it runs.
                if (e->type() == QEvent::Paint && !m_gata) {
                    m_gata = true;
                    QCoreApplication::quit();
                }
                return QObject::eventFilter(o, e);
            }

        private:
            bool m_gata = false;
        };
        if (auto* lista = fereastra->findChild<QAbstractScrollArea*>(QStringLiteral("lvwCereri")))
            lista->viewport()->installEventFilter(new SfarsitLaDesen(fereastra.get()));
    }
#endif
    return app.exec();
}
