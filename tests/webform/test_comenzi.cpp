// The main window's web-form commands: the checks before them, the form
// each one chooses and the opening of the page.
#include "mainwindow/frmmain.h"
#include "support/frmmaintest.h"
#include "mainwindow/modelcereri.h"
#include "support/registru.h"
#include "support/serverhttps.h"
#include "platform/net/net.h"
#include "webform/updater.h"
#include "webform/formularweb.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QTreeView>
#include <functional>

using namespace kestrova;
using namespace kestrova::test;

namespace {

// Drives a real main window through its buttons and menu entries and checks what each command
// leaves behind. SetUp prepares the settings, the query file and the page before a window exists;
// a test then adds its applications and calls deschide, which builds the window and forgets what
// was shown meanwhile. After selecteaza and a command, the result is read from two places: the
// messages and page openings that sui recorded, and drelvo_output.js in the test's folder, through
// date and context. Both outlast a command, so a test clears sui and removes the data file where
// an earlier result could pass for a new one.
class Comenzi : public Registru {
protected:
    std::unique_ptr<frmMain> w;

    void SetUp() override
    {
        Registru::SetUp();
        setariInMemorie().AfisCereri = 1;
        lunaActivaInMemorie().Luna = 3;
        lunaActivaInMemorie().An = 2024;
        primarie("Primaria Test");
        // linie() expects this same address in the context line; change the two together.
        setariInMemorie().ServerCerere = "https://formular.example";
        // The files check test compares these exact bytes, blank before the line end included,
        // with the file on disk at its end.
        dir.write("Acte/sql_cerere.txt", "SELECT CerereID, Stare FROM Cereri \r\nWHERE CerereID = ${CerereID};\r\n");
        dir.write("StartCerereWeb.html", "<html></html>");
    }
    void TearDown() override
    {
        // The window goes before the register it works on is taken down; left to the unique_ptr,
        // it would be destroyed only after the base TearDown.
        w.reset();
        Registru::TearDown();
    }
    frmMain& deschide()
    {
        w = std::make_unique<frmMain>();
        w->show();
        // Whatever the window showed while starting is dropped, so tests can count the messages of
        // their own commands.
        sui->clear();
        return *w;
    }
    void selecteaza(int rand)
    {
        // ClearAndSelect with Rows leaves one whole row selected, whatever was selected before.
        // The index comes straight from modelCereri, which works as long as the view shows that
        // model without a proxy between them.
        w->lvwCereri->selectionModel()->setCurrentIndex(interior(*w).modelCereri->index(rand, 1),
                                                        QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    // Opened without the Text flag, so the "\r\n" ends stay as written; the blank forms test
    // checks for them. A missing file reads as empty.
    QByteArray date() const
    {
        QFile f(dir.file("drelvo_output.js"));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // The context line the file carries, or "" without a file.
    QByteArray context() const
    {
        // Lines end in "\r\n": the split takes the "\n" and chopped(1) the "\r" left behind, so
        // the result compares equal to linie().
        for (const QByteArray& l : date().split('\n'))
            if (l.startsWith("location.hash"))
                return l.chopped(1);
        return {};
    }
    QStringList deschise()
    {
        // Messages and page openings share one list in sui; this keeps the openings, in their
        // order, with the path each was given.
        QStringList out;
        for (const auto& s : sui->shown())
            if (s.kind == ScriptedUi::Kind::OpenExternal)
                out << s.text;
        return out;
    }
};

QByteArray linie(const char* tip)
{
    return QByteArray("location.hash='#") + tip + "_asf_vmg';SERVER_CERERE='https://formular.example';";
}

} // namespace

// Four passes over one table of cases, and their order matters: the third leaves application 3
// under another number, so the fourth selects application 4.
TEST_F(Comenzi, EachCommandChoosesItsFormAfterTheChecks)
{
    dosar(3, "Ion", "Pop", "1850101123456", 2);
    dosar(4, "Ana", "Pop", "2850101123456", 7);
    BD().exec("INSERT INTO Familii (FamilieID, Localitate) VALUES (5, 'L')");
    BD().exec("INSERT INTO Membrii (MembruID, Nume, Prenume) VALUES (5, 'Fara', 'Stare')");
    // Stare is NULL here, the case where cmdCerere must still fall back to the plain "cerere"
    // form.
    BD().exec("INSERT INTO Cereri (CerereID, FamilieID, NrCerere, Stare, TipCerere, MembruID1) VALUES (5, 5, 5, NULL, 1, 5)");
    deschide();
    ASSERT_EQ(interior(*w).modelCereri->rowCount(), 3);
    // Looked up again at each use, because rows move when one is added or leaves the list; -1
    // means the application is not listed.
    auto rand = [&](qint64 id) {
        for (int r = 0; r < interior(*w).modelCereri->rowCount(); ++r)
            if (interior(*w).modelCereri->rand(r).CerereID == id)
                return r;
        return -1;
    };

    using Comanda = std::function<void(frmMain&)>;
    // A disabled button ignores click(), so the two button commands enable theirs first; this
    // tests the command's own checks, not the button's state.
    const Comanda cerere = [](frmMain& f) { interior(f).cmdCerere->setEnabled(true); interior(f).cmdCerere->click(); };
    const Comanda ancheta = [](frmMain& f) { interior(f).cmdPrintAncheta->setEnabled(true); interior(f).cmdPrintAncheta->click(); };
    const Comanda anexa1 = [](frmMain& f) { interior(f).mnuAnexa1->trigger(); };
    const Comanda anexa1a = [](frmMain& f) { interior(f).mnuAnexa1a->trigger(); };
    // cmdCerere goes by Stare: 7 gives "cerere_1a", 2 or NULL gives "cerere". The two Anexa
    // entries name their form themselves, so each is tried on the Stare for which cmdCerere would
    // choose the other one.
    const struct {
        const char* nume;
        Comanda comanda;
        qint64 cerere;
        const char* tip;
    } cazuri[] = {
        {"cmdCerere stare 2", cerere, 3, "cerere"},
        {"cmdCerere stare 7", cerere, 4, "cerere_1a"},
        {"cmdCerere fara stare", cerere, 5, "cerere"},
        {"cmdPrintAncheta stare 7", ancheta, 4, "ancheta"},
        {"Anexa 1 stare 7", anexa1, 4, "cerere"},
        {"Anexa 1a stare 2", anexa1a, 3, "cerere_1a"},
    };
    for (const auto& c : cazuri) {
        SCOPED_TRACE(c.nume);
        // Several cases expect the same form, so a file left by the case before could hide a
        // command that wrote nothing.
        QFile::remove(dir.file("drelvo_output.js"));
        selecteaza(rand(c.cerere));
        sui->clear();
        c.comanda(*w);
        EXPECT_TRUE(sui->messages().isEmpty()) << sui->messages().join("|").toStdString();
        EXPECT_EQ(context(), linie(c.tip));
        // The number is expected as the hexadecimal ASCII code of its digit: application 3 appears
        // as "33", application 5 as "35". Built this way, the check holds for one-digit numbers.
        EXPECT_TRUE(date().contains(QByteArray("\"CerereID\":\"3") + char('0' + c.cerere) + "\""));
        EXPECT_EQ(deschise(), QStringList{dir.file("StartCerereWeb.html")});
        ASSERT_TRUE(w->RecCereri.has_value());
        EXPECT_EQ(w->RecCereri->integer("CerereID"), c.cerere);
    }

    // No selection: the message, no file, no page.
    for (const auto& c : cazuri) {
        SCOPED_TRACE(c.nume);
        QFile::remove(dir.file("drelvo_output.js"));
        sui->clear();
        // Qt's clearSelection leaves the current index where it was, so the expected message
        // depends on the command looking at the selection.
        w->lvwCereri->selectionModel()->clearSelection();
        c.comanda(*w);
        EXPECT_EQ(sui->messages(), QStringList{"Selecati mai intai o cerere!"});
        EXPECT_TRUE(deschise().isEmpty());
        EXPECT_FALSE(QFile::exists(dir.file("drelvo_output.js")));
    }

    // The application was deleted by another PC after it was selected: the
    // command says so, opens nothing and the row leaves the list.
    for (const auto& c : cazuri) {
        SCOPED_TRACE(c.nume);
        // From the second case on, the case before has renumbered application 3 and its row has
        // left the list; both are put back. In the first case the row is still there and this is
        // skipped.
        if (rand(3) < 0) {
            BD().exec("UPDATE Cereri SET CerereID = 3 WHERE CerereID = 1003");
            interior(*w).modelCereri->AdaugaChei({3});
        }
        selecteaza(rand(3));
        // Read before the command, since the message needs the number and the row is gone
        // afterwards.
        const QString nr = interior(*w).modelCereri->celula(rand(3), ColNrCerere).trimmed();
        // Renumbering stands in for the deletion: number 3 is no longer found, yet the record
        // survives for the next case. The SQL goes past the model, so the list still shows the row
        // when the command runs.
        BD().exec("UPDATE Cereri SET CerereID = 1003 WHERE CerereID = 3");
        sui->clear();
        c.comanda(*w);
        EXPECT_EQ(sui->messages(), QStringList{frmMain::MesajCerereDisparuta(nr)});
        EXPECT_TRUE(deschise().isEmpty());
        EXPECT_EQ(rand(3), -1);
    }

    // The database file gone: VerificaBD has its say, nothing more.
    for (const auto& c : cazuri) {
        SCOPED_TRACE(c.nume);
        selecteaza(rand(4));
        sui->clear();
        // The test's own connection is closed before the file is renamed, and opened again once
        // the file is back, so the next case starts from a working database.
        bd.reset();
        QFile::rename(CaleFisierBD(), CaleFisierBD() + ".x");
        c.comanda(*w);
        QFile::rename(CaleFisierBD() + ".x", CaleFisierBD());
        bd = std::make_unique<ScopedBD>(CaleFisierBD());
        EXPECT_EQ(sui->messages().size(), 1);
        EXPECT_TRUE(deschise().isEmpty());
    }
}

// With no rows at all the four commands stay silent, without even the "Selecati mai intai o
// cerere!" they give when rows exist but none is selected.
TEST_F(Comenzi, EmptyListDoesNothingAndBlankFormsNeedNoSelection)
{
    deschide();
    ASSERT_EQ(interior(*w).modelCereri->rowCount(), 0);
    interior(*w).cmdCerere->setEnabled(true);
    interior(*w).cmdCerere->click();
    interior(*w).cmdPrintAncheta->setEnabled(true);
    interior(*w).cmdPrintAncheta->click();
    interior(*w).mnuAnexa1->trigger();
    interior(*w).mnuAnexa1a->trigger();
    EXPECT_TRUE(sui->shown().isEmpty());
    EXPECT_FALSE(QFile::exists(dir.file("drelvo_output.js")));

    const struct {
        QAction* intrare;
        const char* tip;
    } goale[] = {{interior(*w).mnuCerereGoala, "cerere"}, {interior(*w).mnucerereMod, "cerere_1a"}, {interior(*w).mnuAnchetaGoala, "ancheta"}};
    for (const auto& g : goale) {
        SCOPED_TRACE(g.tip);
        sui->clear();
        EXPECT_TRUE(g.intrare->isEnabled());
        g.intrare->trigger();
        EXPECT_EQ(context(), linie(g.tip));
        // One empty array inside the outer one: the query's result without rows, which makes the
        // form blank.
        EXPECT_TRUE(date().endsWith("DRELVO_OUTPUT=[[]]\r\n"));
        EXPECT_EQ(deschise(), QStringList{dir.file("StartCerereWeb.html")});
        EXPECT_TRUE(sui->messages().isEmpty());
    }
}

// Each part breaks one thing, and what would disturb the next part is put back first. The blank
// form entries are used because they need no application in the register.
TEST_F(Comenzi, MissingFilesAndAFailedOpeningAreReported)
{
    deschide();
    struct Mesaj {
        QString text;
        QString titlu;
    };
    // The last thing shown, or empty texts when nothing was, so a missing message fails the
    // comparison instead of reading from an empty list.
    auto ultim = [&]() {
        const auto& s = sui->shown();
        return s.isEmpty() ? Mesaj{} : Mesaj{s.last().text, s.last().title};
    };

    // The browser does not start.
    sui->externalSucceeds = false;
    interior(*w).mnuCerereGoala->trigger();
    EXPECT_EQ(ultim().titlu, "StartCerereWeb");
    EXPECT_TRUE(ultim().text.contains("StartCerereWeb.html"));
    // Why, and the data file that was written, so the page can be opened by hand.
    EXPECT_TRUE(ultim().text.contains("No program opens this file.")) << ultim().text.toStdString();
    EXPECT_TRUE(ultim().text.contains(QDir::toNativeSeparators(dir.file("drelvo_output.js")))) << ultim().text.toStdString();
    EXPECT_TRUE(QFileInfo(dir.file("drelvo_output.js")).isFile());
    sui->externalSucceeds = true;

    // No page: the data file is written, the page is not opened.
    sui->clear();
    QFile::remove(dir.file("StartCerereWeb.html"));
    interior(*w).mnuCerereGoala->trigger();
    // Named as missing, with where it comes from.
    ASSERT_EQ(sui->messages().size(), 1);
    EXPECT_TRUE(sui->messages().first().startsWith("Fisierul 'StartCerereWeb.html' nu exista in "
                                                   + QDir::toNativeSeparators(dir.path()) + ". "));
    EXPECT_TRUE(sui->messages().first().contains("serverul de actualizari")) << sui->messages().first().toStdString();
    EXPECT_EQ(ultim().titlu, "StartCerereWeb");
    EXPECT_EQ(sui->shown().last().icon, MsgIcon::Critical);
    EXPECT_TRUE(deschise().isEmpty());
    // With the page back, the failures below can come only from the query file.
    dir.write("StartCerereWeb.html", "<html></html>");

    // An empty query file, one of line ends only, and none at all: named.
    for (const QByteArray& continut : {QByteArray(), QByteArray("\r\n\r\n")}) {
        sui->clear();
        dir.write("Acte/sql_cerere.txt", continut);
        interior(*w).mnuAnchetaGoala->trigger();
        ASSERT_EQ(sui->messages().size(), 1);
        EXPECT_TRUE(sui->messages()[0].contains("sql_cerere.txt"));
        EXPECT_TRUE(deschise().isEmpty());
    }
    sui->clear();
    QFile::remove(dir.file("Acte/sql_cerere.txt"));
    interior(*w).mnuAnchetaGoala->trigger();
    ASSERT_EQ(sui->messages().size(), 1);
    EXPECT_TRUE(sui->messages()[0].contains("sql_cerere.txt"));
    EXPECT_TRUE(sui->messages()[0].contains("nu exista. ")) << sui->messages()[0].toStdString();
    EXPECT_TRUE(sui->messages()[0].contains("serverul de actualizari")) << sui->messages()[0].toStdString();
    EXPECT_TRUE(deschise().isEmpty());
    // One that is there but cannot be read (a folder of that name): told as
    // unreadable, not as missing.
    sui->clear();
    ASSERT_TRUE(QDir().mkpath(dir.file("Acte/sql_cerere.txt")));
    interior(*w).mnuAnchetaGoala->trigger();
    ASSERT_EQ(sui->messages().size(), 1);
    EXPECT_TRUE(sui->messages()[0].contains("nu poate fi citit")) << sui->messages()[0].toStdString();
    // The folder has to go, or the next write could not create a file of that name.
    ASSERT_TRUE(QDir(dir.file("Acte/sql_cerere.txt")).removeRecursively());

    // A failing query: Sql2Json's message and no page.
    sui->clear();
    // No table Nicaieri exists, so the file reads well and the failure comes from running the
    // query.
    dir.write("Acte/sql_cerere.txt", "SELECT * FROM Nicaieri;");
    interior(*w).mnuAnchetaGoala->trigger();
    ASSERT_EQ(sui->shown().size(), 1);
    EXPECT_EQ(sui->shown()[0].title, "Formularul web nu s-a facut");
    EXPECT_TRUE(deschise().isEmpty());
}

// The main window's check of the web-form files against a server that
// trickles the query file for minutes: the window does not wait for it (its
// buttons are on at once, the check still under way), and closing the
// window ends the check at once, the file on disk as it was.
TEST_F(Comenzi, TheFilesCheckNeverHoldsTheMainWindow)
{
    ServerHttps https;
    ASSERT_TRUE(https.ok()) << https.eroare().toStdString();
    ServerHttps::Raspuns picurat;
    picurat.fel = ServerHttps::Raspuns::Fel::Picura;
    // At one byte a step, 60000 bytes 20 ms apart take 1200 s, far beyond the waits of this test.
    picurat.corp = QByteArray(60000, ' ');
    picurat.pasMs = 20;
    https.raspunde(Updater::CaleInterogari, picurat);
    https.raspunde(Updater::CaleFont, picurat);
    // Address and trust are set before deschide, because the window's start-up timer begins the
    // check by itself.
    setariInMemorie().ServerActualizare = https.adresa().toString();
    Updater::SeteazaIncredereTest({https.autoritati(), net::GenereazaChei().publica});
    // The trust set above is shared by the whole process; the destructor resets it even when a
    // failed ASSERT leaves the test early, so later tests do not inherit it.
    struct Uita {
        ~Uita() { Updater::SeteazaIncredereTest({}); }
    } uita;
    dosar(3, "Ion", "Pop", "1850101123456", 2);

    deschide();
    QElapsedTimer ceas;
    ceas.start();
    Updater::VerificareFormularWeb* v = nullptr;
    // The timer fires only while events are processed, so the test runs the event loop itself
    // until the check appears as a child of the window.
    while (!(v = w->findChild<Updater::VerificareFormularWeb*>()) && ceas.elapsed() < 20000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    ASSERT_NE(v, nullptr) << "the start-up timer never ran";
    // Waits until the server has seen the request, so the checks below meet a transfer under way.
    // The clock is not restarted: both waits share the 20 s.
    while (!https.caiCerute().contains(Updater::CaleInterogari) && ceas.elapsed() < 20000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_FALSE(v->terminata());
    EXPECT_TRUE(interior(*w).cmdCerere->isEnabled());
    EXPECT_TRUE(interior(*w).cmdSelect->isEnabled());
    EXPECT_TRUE(interior(*w).cmdPrintAncheta->isEnabled());

    ceas.restart();
    // The check is a child of the window and is destroyed with it; v must not be used from here
    // on.
    w.reset();
    EXPECT_LT(ceas.elapsed(), 1000);
    QFile f(dir.file("Acte/sql_cerere.txt"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("SELECT CerereID, Stare FROM Cereri \r\nWHERE CerereID = ${CerereID};\r\n"));
}
