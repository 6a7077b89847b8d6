// The small windows as the keyboard meets them: Enter moves on from field
// to field and presses OK on the last field, Enter on a button presses that
// button, Esc is Cancel; and each window is of fixed size, without a
// maximise button, wide enough for its title.
#include "core/frmabout.h"
#include "core/frmchlunaan.h"
#include "core/frmgeneral.h"
#include "core/frmlogin.h"
#include "core/frmoptiuni.h"
#include "core/globals.h"
#include "core/parola.h"
#include "core/setari.h"
#include "platform/db/database.h"
#include "platform/ui/listacodata.h"
#include "platform/ui/renuntare.h"
#include "support/altpcscrie.h"
#include "support/bazablocata.h"
#include "support/dialogreal.h"
#include "support/tastare.h"
#include "support/testsupport.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

using namespace kestrova;

namespace {

struct Fereastra {
    std::unique_ptr<QDialog> d;
    QWidget* primul = nullptr;    // the first field (nullptr: a window without fields)
    QWidget* urmator = nullptr;   // where Enter in the first field goes
    QWidget* ultimul = nullptr;   // the last field
    QPushButton* cancel = nullptr;
    // What OK did, seen from outside the window.
    std::function<bool()> okFacut;
};

struct Tastatura : ::testing::Test {
    test::TempFolder dir;
    test::ScopedUi sui;
    std::unique_ptr<ScopedBD> bd;

    void SetUp() override
    {
        ResetGlobals();
        CaleAplicatie = dir.path();
        lunaActivaInMemorie().Luna = 1;
        lunaActivaInMemorie().An = 2013;
        bd = std::make_unique<ScopedBD>(dir.file("Kestrova105.mdb"), Database::OpenMode::Create);
        BD().exec("CREATE TABLE StatePlata (StatPlataID INTEGER PRIMARY KEY, An INTEGER, Luna INTEGER)");
        BD().exec("INSERT INTO StatePlata (An, Luna) VALUES (2024, 3)");
    }
    void TearDown() override
    {
        bd.reset();
        ResetGlobals();
    }

    // Each window, filled so that its OK succeeds; what it is filled with is
    // its starting point, as if loaded (Esc after typing asks first: that is
    // the editors' keyboard test).
    std::vector<std::pair<const char*, std::function<Fereastra()>>> ferestre()
    {
        return {
            {"frmChLunaAn",
             [] {
                 auto* w = new frmChLunaAn;
                 w->txtLuna->setText("3");
                 w->txtAn->setText("2024");
                 Renuntare::a(w)->retine();
                 return Fereastra{std::unique_ptr<QDialog>(w), w->txtLuna, w->txtAn, w->txtAn, w->cmdCancel,
                                  [] { return lunaActiva().Luna == 3 && lunaActiva().An == 2024; }};
             }},
            {"frmLogin",
             [] {
                 setariInMemorie().Parola = HashParola("Corect");
                 auto* w = new frmLogin;
                 w->txtPassword->setText("Corect");
                 return Fereastra{std::unique_ptr<QDialog>(w), w->txtPassword, nullptr, w->txtPassword, w->cmdCancel,
                                  [w] { return w->OK; }};
             }},
            {"frmParola",
             [] {
                 setariInMemorie().Parola.clear();
                 auto* w = new frmParola;
                 w->txtPassNew->setText("Noua");
                 w->txtPassRenew->setText("Noua");
                 Renuntare::a(w)->retine();
                 return Fereastra{std::unique_ptr<QDialog>(w), w->txtPassOld, w->txtPassNew, w->txtPassRenew,
                                  w->cmdCancel, [] { return ParolaCorecta(setari().Parola, "Noua"); }};
             }},
            {"frmOptiuni",
             [] {
                 setariInMemorie().FontName[0] = "Arial";
                 setariInMemorie().FontSize[0] = 10;
                 // As a settings file read gives them (the two lists are needed).
                 setariInMemorie().AppWord = 1;
                 setariInMemorie().DataCerereTiparita = 1;
                 auto* w = new frmOptiuni;
                 w->txtStrSat->setText("Satul");
                 Renuntare::a(w)->retine();
                 return Fereastra{std::unique_ptr<QDialog>(w), w->txtHeightRowRaport, w->txtHeightRowBorderou,
                                  w->cboNrCerereAnexa3, w->cmdCancel, [] { return setari().StrSat == "Satul"; }};
             }},
            {"frmGeneral",
             [this] {
                 // It shows the folder of the settings file; its OK says that the program closes.
                 auto* w = new frmGeneral;
                 return Fereastra{std::unique_ptr<QDialog>(w), w->Txt, nullptr, w->Txt, w->cmdCancel, [this] {
                                      return sui->messages().contains(
                                          "Programul se va inchide. Dati clic pe OK si reporniti-l din nou");
                                  }};
             }},
            {"frmAbout",
             [] {
                 auto* w = new frmAbout;
                 return Fereastra{std::unique_ptr<QDialog>(w), nullptr, nullptr, w->cmdOK, nullptr,
                                  [] { return true; }};
             }},
        };
    }

    static void arata(QDialog& d, QWidget* focus)
    {
        d.show();
        QApplication::setActiveWindow(&d);
        if (focus)
            focus->setFocus();
    }
};

} // namespace

TEST_F(Tastatura, EnterMovesOnThenPressesOKAndEscCancels)
{
    for (const auto& [nume, fa] : ferestre()) {
        SCOPED_TRACE(nume);
        sui->clear();
        // Enter in the first field moves on and leaves the window open.
        if (Fereastra f = fa(); f.urmator) {
            arata(*f.d, f.primul);
            QTest::keyClick(f.primul, Qt::Key_Return);
            EXPECT_TRUE(f.urmator->hasFocus());
            EXPECT_TRUE(f.d->isVisible());
            EXPECT_FALSE(f.okFacut());
        }
        // Enter on the last field (or on OK, in a window without fields) is OK.
        {
            Fereastra f = fa();
            arata(*f.d, f.ultimul);
            QTest::keyClick(f.ultimul, Qt::Key_Return);
            EXPECT_EQ(f.d->result(), QDialog::Accepted);
            EXPECT_FALSE(f.d->isVisible());
            EXPECT_TRUE(f.okFacut());
        }
        ResetGlobals();
        CaleAplicatie = dir.path();
        QFile::remove(CaleSetari());
        sui->clear();
        // Esc in a field is Cancel.
        {
            Fereastra f = fa();
            arata(*f.d, f.ultimul);
            QTest::keyClick(f.ultimul, Qt::Key_Escape);
            EXPECT_EQ(f.d->result(), QDialog::Rejected);
            EXPECT_FALSE(f.d->isVisible());
            EXPECT_FALSE(f.okFacut() && f.cancel);
        }
        // Enter on Cancel presses Cancel.
        if (Fereastra f = fa(); f.cancel) {
            arata(*f.d, f.cancel);
            QTest::keyClick(f.cancel, Qt::Key_Return);
            EXPECT_EQ(f.d->result(), QDialog::Rejected);
            EXPECT_FALSE(f.okFacut());
        }
    }
}

TEST_F(Tastatura, EnterOnAButtonPressesThatButton)
{
    setariInMemorie().Parola = HashParola("Veche");
    frmParola w;
    w.txtPassOld->setText("Veche");
    arata(w, w.cmdReset);
    QTest::keyClick(w.cmdReset, Qt::Key_Return);
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_TRUE(setari().Parola.isEmpty());
}

TEST_F(Tastatura, FixedSizeNoMaximiseButtonAndTheWholeTitle)
{
    for (const auto& [nume, fa] : ferestre()) {
        SCOPED_TRACE(nume);
        Fereastra f = fa();
        if (QString(nume) == "frmGeneral")
            static_cast<frmGeneral&>(*f.d).Tip = 2;
        f.d->show();
        EXPECT_FALSE(f.d->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
        EXPECT_FALSE(f.d->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
        EXPECT_EQ(f.d->minimumSize(), f.d->maximumSize());
        EXPECT_FALSE(f.d->windowTitle().isEmpty());
        EXPECT_GT(f.d->width(), QFontMetrics(QApplication::font()).horizontalAdvance(f.d->windowTitle()));
        f.d->close();
    }
}

TEST_F(Tastatura, ActiveMonthOnABusyDatabaseIsReportedAndTheWindowStaysOpen)
{
    frmChLunaAn w;
    arata(w, w.txtAn);
    w.txtLuna->setText("3");
    w.txtAn->setText("2024");
    {
        test::BazaBlocata altPC;
        w.cmdOK_Click();
    }
    ASSERT_EQ(sui->messages().size(), 1);
    EXPECT_TRUE(sui->messages()[0].startsWith("Baza de date este ocupata de alt calculator.")) << sui->messages()[0].toStdString();
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.txtLuna->text(), "3");
    EXPECT_EQ(w.txtAn->text(), "2024");
    EXPECT_EQ(lunaActiva().Luna, 1);
    // Once the other PC lets go, the same OK goes through.
    w.cmdOK_Click();
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_EQ(lunaActiva().Luna, 3);
}

// Another PC holds the register at OK, met through the program's real
// windows: the waiting window comes up within a second with "Renunt"; the
// month is saved by itself once the other PC lets go, while "Renunt" saves
// nothing, says so, and leaves the window open with what was typed.
TEST_F(Tastatura, ActiveMonthWaitsInSightForAnotherPc)
{
    for (const bool renunta : {false, true}) {
        SCOPED_TRACE(renunta ? "Renunt" : "let go");
        lunaActivaInMemorie() = {1, 2013};
        const test::CuDialoguriReale reale;
        frmChLunaAn w;
        arata(w, w.txtAn);
        w.txtLuna->setText("3");
        w.txtAn->setText("2024");
        test::AltPCScrie altPC(test::AltPCScrie::Blocare::Exclusiva);
        const test::AsteptariVazute vazute;

        QElapsedTimer ceas;
        qint64 fereastraLa = -1;
        QString eticheta;
        bool renuntPeFereastra = false;
        QStringList mesaje;
        QTimer priveste;
        priveste.setInterval(20);
        QObject::connect(&priveste, &QTimer::timeout, [&] {
            for (QWidget* x : QApplication::topLevelWidgets()) {
                if (!x->isVisible())
                    continue;
                if (auto* p = qobject_cast<QProgressDialog*>(x); p && fereastraLa < 0) {
                    fereastraLa = ceas.elapsed();
                    eticheta = p->labelText();
                    for (QPushButton* b : p->findChildren<QPushButton*>())
                        if (b->isVisible() && b->text() == "Renunt") {
                            renuntPeFereastra = true;
                            if (renunta)
                                QTest::mouseClick(b, Qt::LeftButton);
                        }
                    if (!renunta)
                        altPC.Elibereaza();
                    return;
                }
                if (auto* m = qobject_cast<QMessageBox*>(x); m && !m->buttons().isEmpty()) {
                    mesaje << m->text();
                    QTest::mouseClick(m->buttons().first(), Qt::LeftButton);
                    return;
                }
            }
        });
        priveste.start();
        ceas.start();
        w.cmdOK_Click();
        priveste.stop();
        altPC.Elibereaza();

        ASSERT_GE(fereastraLa, 0) << "no waiting window while the register was locked";
        // Up within a second (room left for a loaded machine).
        EXPECT_LT(fereastraLa, 2500);
        EXPECT_EQ(eticheta, TextAsteptareBaza(BD().file()));
        EXPECT_TRUE(eticheta.contains(QDir::toNativeSeparators(BD().file()))) << eticheta.toStdString();
        EXPECT_TRUE(renuntPeFereastra);
        EXPECT_EQ(test::ProgreseVizibile(), 0);
        if (renunta) {
            ASSERT_EQ(mesaje.size(), 1);
            EXPECT_TRUE(mesaje[0].contains("nu s-a salvat nimic")) << mesaje[0].toStdString();
            EXPECT_TRUE(w.isVisible());
            EXPECT_NE(w.result(), QDialog::Accepted);
            EXPECT_EQ(w.txtLuna->text(), "3");
            EXPECT_EQ(lunaActiva().Luna, 1);
        } else {
            EXPECT_EQ(mesaje, QStringList{});
            EXPECT_EQ(w.result(), QDialog::Accepted);
            EXPECT_EQ(lunaActiva().Luna, 3);
            EXPECT_EQ(lunaActiva().An, 2024);
        }
    }
}

// A list the options need, emptied by the keys (Ctrl+A, BackSpace, Tab,
// Alt+O): OK names the list, the window stays open and no setting is
// written or changed; the list chosen again saves.
TEST_F(Tastatura, AnEmptiedRequiredListOfTheOptionsIsNamedAndNothingIsWritten)
{
    struct Caz {
        const char* lista;
        const char* mesaj;
    };
    const Caz cazuri[] = {
        {"cboAppWord", "Selectati din lista: Aplicatia folosita pentru a deschide Dispozitiile,etc!"},
        {"cboDataCerere", "Selectati din lista: Data Cerere din Cererea tiparita!"},
    };
    for (const Caz& c : cazuri) {
        SCOPED_TRACE(c.lista);
        setariInMemorie().FontName[0] = "Arial";
        setariInMemorie().FontSize[0] = 10;
        setariInMemorie().AppWord = 2;
        setariInMemorie().DataCerereTiparita = 3;
        QFile::remove(CaleSetari());
        sui->clear();
        frmOptiuni w;
        w.show();
        ASSERT_TRUE(test::Activa(&w));
        auto* lista = w.findChild<ListaCodata*>(QString::fromLatin1(c.lista));
        ASSERT_NE(lista, nullptr);
        const int rand = lista->randAles();
        ASSERT_GE(rand, 0);
        ASSERT_TRUE(test::Focalizeaza(lista, Qt::TabFocusReason));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        test::Apasa(Qt::Key_Backspace);
        EXPECT_EQ(lista->currentText(), QString());
        test::Apasa(Qt::Key_Tab);
        EXPECT_FALSE(lista->hasFocus());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_O, Qt::AltModifier);
        ASSERT_TRUE(test::ApasareTerminata(&w));
        EXPECT_EQ(sui->messages(), QStringList{QString::fromLatin1(c.mesaj)});
        EXPECT_TRUE(w.isVisible());
        EXPECT_TRUE(lista->hasFocus());
        EXPECT_EQ(setari().AppWord, 2);
        EXPECT_EQ(setari().DataCerereTiparita, 3);
        EXPECT_FALSE(QFile::exists(CaleSetari()));

        // Chosen again: saved.
        sui->clear();
        lista->alege(rand);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_O, Qt::AltModifier);
        ASSERT_TRUE(test::ApasareTerminata(&w));
        EXPECT_EQ(w.result(), QDialog::Accepted) << sui->messages().join("; ").toStdString();
        EXPECT_EQ(setari().AppWord, 2);
        EXPECT_EQ(setari().DataCerereTiparita, 3);
    }
}
