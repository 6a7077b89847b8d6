// The income thresholds and the ISR open on two PCs at once, each PC a
// process of its own: the PC that saves second, still showing the values it
// loaded, is refused with a message naming what changed, and the first PC's
// values stay. The other PC is this test program started again on the test
// `ParametriAltPC.Copil`, which does nothing in an ordinary run.

#include "bazareferinta.h"
#include "household/versiunecerere.h"
#include "reference/frmbarembun.h"
#include "reference/frmisr.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>

using namespace kestrova;
using namespace kestrova::test;

namespace {

// Between the other PC's messages in its result file.
const QChar Separator(0x1e);

// The other PC: opens the window named by KESTROVA_ALTPC_FEREASTRA over the
// database KESTROVA_ALTPC_BD, types the values, saves and writes the
// messages it got (one a line) into KESTROVA_ALTPC_REZULTAT.
TEST(ParametriAltPC, Copil)
{
    const QString bd = qEnvironmentVariable("KESTROVA_ALTPC_BD");
    if (bd.isEmpty())
        GTEST_SKIP() << "started only by the two-PC tests";
    ScopedUi sui;
    ResetGlobals();
    InitLuni();
    lunaActivaInMemorie().Luna = 3;
    lunaActivaInMemorie().An = 2015;
    setariInMemorie().CaleBD = QFileInfo(bd).absolutePath();
    ScopedBD deschisa(bd);
    const QString fereastra = qEnvironmentVariable("KESTROVA_ALTPC_FEREASTRA");
    if (fereastra == "praguri") {
        frmBaremBun f;
        f.txtPrag1->setText("211");
        f.cmdSave->click();
    } else {
        frmISR f;
        f.txtValoare->setText("530");
        f.txtZecimale->setText("000");
        f.cmdOK->click();
    }
    QFile r(qEnvironmentVariable("KESTROVA_ALTPC_REZULTAT"));
    ASSERT_TRUE(r.open(QIODevice::WriteOnly));
    r.write(sui->messages().join(Separator).toUtf8());
}

struct ParametriDouaPC : BazaReferinta {
    void SetUp() override
    {
        BazaReferinta::SetUp();
        // A family of two children in the first income class.
        BD().exec("INSERT INTO Cereri (CerereID, Stare, TipCerere, DataCerere, DataStare, VenitPeMembru, NrCopii,"
                  " Bife, Cuantum) VALUES (1, 2, 1, '2015-03-01', '2015-03-01', 100, 2, '0000000000', 173)");
        for (int m = 1; m <= 3; ++m) {
            BD().exec("INSERT INTO Membrii (MembruID, Nume) VALUES (?, 'X')", {m});
            BD().exec("INSERT INTO CereriMembrii (CerereID, MembruID, RudenieID, Data18Ani) VALUES (1, ?, ?, ?)",
                      {m, m == 1 ? 1 : 3, m == 1 ? QDate() : QDate(2030, 1, 1)});
        }
    }
    static QString praguri()
    {
        return BD().scalar("SELECT Continut FROM DateGen WHERE Denumire = 'PRAGURI_VENIT'").toString();
    }
    static QString cuantum() { return BD().scalar("SELECT Cuantum FROM Cereri WHERE CerereID = 1").toString(); }

    // The other PC saves in the window `fereastra`; the messages it got.
    QStringList altPC(const char* fereastra)
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("KESTROVA_ALTPC_BD", BD().file());
        env.insert("KESTROVA_ALTPC_FEREASTRA", fereastra);
        env.insert("KESTROVA_ALTPC_REZULTAT", dir.file("altpc.txt"));
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::ForwardedChannels);
        p.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=ParametriAltPC.Copil"});
        EXPECT_TRUE(p.waitForFinished(120000));
        EXPECT_EQ(p.exitCode(), 0);
        QFile r(dir.file("altpc.txt"));
        if (!r.open(QIODevice::ReadOnly)) {
            ADD_FAILURE() << "the other PC wrote no result";
            return {};
        }
        const QString text = QString::fromUtf8(r.readAll());
        return text.isEmpty() ? QStringList() : text.split(Separator);
    }
};

} // namespace

TEST_F(ParametriDouaPC, TheThresholdsSavedSecondAreRefusedAndTheFirstPCsStay)
{
    frmBaremBun f;
    f.show();
    EXPECT_EQ(f.txtPrag1->text(), "210.2");

    // The other PC saves threshold 1 while this window still shows 210.2.
    EXPECT_EQ(altPC("praguri"), QStringList());
    EXPECT_EQ(praguri(), "211|557.03");

    f.txtPrag2->setText("560");
    f.cmdSave->click();
    EXPECT_EQ(ecran().messages(),
              QStringList{MesajModificat(RandTinut::Praguri)
                          + "\n\nSchimbat pe alt calculator: Prag 1 \"210,2\" a devenit \"211\"."});
    EXPECT_TRUE(ecran().messages().value(0).startsWith(
        "Pragurile de venit au fost modificate pe alt calculator"));
    EXPECT_EQ(praguri(), "211|557.03");
    EXPECT_TRUE(f.isVisible());
    EXPECT_FALSE(BD().inTransaction());

    // Opened again, it shows the other PC's threshold and saves over it,
    // then saves a second time from the same window.
    ecran().clear();
    frmBaremBun g;
    g.show();
    g.txtPrag2->setText("560");
    g.cmdSave->click();
    EXPECT_EQ(praguri(), "211|560");
    g.txtPrag1->setText("212");
    g.cmdSave->click();
    EXPECT_EQ(ecran().messages(), QStringList());
    EXPECT_EQ(praguri(), "212|560");
}

TEST_F(ParametriDouaPC, TheIsrSavedSecondIsRefusedAndTheFirstPCsAmountsStay)
{
    frmISR f;
    f.show();
    EXPECT_EQ(f.txtValoare->text(), "525");

    const QStringList altul = altPC("isr");
    ASSERT_EQ(altul.size(), 1) << altul.join(" | ").toStdString();
    EXPECT_TRUE(altul[0].startsWith("A fost recalculat cuantumul pentru 1 cereri.")) << altul[0].toStdString();
    EXPECT_EQ(isr(), "530");
    const QString cuantum530 = cuantum();
    EXPECT_EQ(cuantum530, "174");  // 0.328 * 530 = 173.84, rounded up

    f.txtValoare->setText("600");
    f.cmdOK->click();
    EXPECT_EQ(ecran().messages(), QStringList{MesajModificat(RandTinut::Isr)
                                              + "\n\nSchimbat pe alt calculator: Valoare \"525,5\" a devenit \"530\"."});
    EXPECT_EQ(isr(), "530");
    EXPECT_EQ(cuantum(), cuantum530);
    EXPECT_TRUE(f.isVisible());
    EXPECT_FALSE(BD().inTransaction());

    // Opened again, the clerk's ISR is stored and the amounts follow it.
    ecran().clear();
    frmISR g;
    g.show();
    EXPECT_EQ(g.txtValoare->text(), "530");
    g.txtValoare->setText("600");
    g.cmdOK->click();
    EXPECT_EQ(isr(), "600");
    EXPECT_EQ(cuantum(), "197");  // 196.8
    EXPECT_FALSE(g.isVisible());
}
