// The small windows of start-up and settings: database folder, login,
// password, options and About.
#include "core/frmabout.h"
#include "core/frmgeneral.h"
#include "core/frmlogin.h"
#include "core/frmoptiuni.h"
#include "core/globals.h"
#include "core/parola.h"
#include "core/setari.h"
#include "platform/ui/fieldbehaviour.h"
#include "support/tastare.h"
#include "support/testsupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolTip>
#include <gtest/gtest.h>

using namespace kestrova;

namespace {
// GoogleTest builds a new fixture for each test, so each gets its own temporary folder and
// scripted UI. The globals outlive the fixture, which is why they are reset both before and after
// a test.
struct Ferestre : ::testing::Test {
    test::TempFolder dir;
    test::ScopedUi sui;
    FileIniHelper ini;
    void SetUp() override
    {
        // The reset goes first, so whatever it clears, the folder assigned next stays in place.
        ResetGlobals();
        CaleAplicatie = dir.path();
    }
    void TearDown() override { ResetGlobals(); }
    // Reads the value back through the ini helper, so a check on it is separate from one on the
    // copy in memory that setari() returns.
    QString key(const char* s, const char* k) { return ini.ReadIni(CaleSetari(), s, k); }
    // Gives the raw file for checks where blanks or line ends matter. The file is opened without
    // text translation, so "\r\n" stays as two bytes; if it can't be opened, the result is empty.
    QByteArray settingsBytes()
    {
        QFile f(CaleSetari());
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }
};
} // namespace

TEST(Parola, HashesAreSaltedAndCompareExactly)
{
    const QString h1 = HashParola("Secret 1");
    const QString h2 = HashParola("Secret 1");
    // The same password hashed twice gives two different texts, so a password can't be checked by
    // hashing it again and comparing; ParolaCorecta has to be used.
    EXPECT_NE(h1, h2);
    EXPECT_FALSE(h1.contains("Secret"));
    EXPECT_FALSE(ParolaInClar(h1));
    EXPECT_TRUE(ParolaCorecta(h1, "Secret 1"));
    EXPECT_FALSE(ParolaCorecta(h1, "secret 1"));
    EXPECT_FALSE(ParolaCorecta(h1, "Secret 1 "));
    // A stored value that is not a hash is compared as plain text, still exactly, which is what
    // lets a settings file with an unhashed password log in.
    EXPECT_TRUE(ParolaCorecta("plain", "plain"));
    EXPECT_TRUE(ParolaInClar("plain"));
    EXPECT_FALSE(ParolaCorecta("plain", "Plain"));
    EXPECT_TRUE(ParolaCorecta("", ""));
    EXPECT_FALSE(ParolaCorecta("", "x"));
    // A value with the hash prefix but a broken remainder refuses the password instead of matching
    // it.
    EXPECT_FALSE(ParolaCorecta("pbkdf2-sha256$broken", "x"));
}

TEST_F(Ferestre, LoginRefusesWrongPasswordThenRewritesLegacyPlainText)
{
    // The plain password is placed both in memory and in the file, so the checks after the login
    // can show that both copies were replaced by the same hash.
    setariInMemorie().Parola = "Abc";
    ini.WriteIni(CaleSetari(), "Generale", "pass", "Abc");
    frmLogin login;
    login.txtPassword->setText("abc");
    login.cmdOK_Click();
    EXPECT_FALSE(login.OK);
    EXPECT_EQ(sui->messages(), QStringList{"Parola gresita, mai incercati!"});
    EXPECT_EQ(sui->shown()[0].title, QString("Login"));
    // The same window is used after the refusal: a wrong password must leave it ready for another
    // try. This time the button itself is pressed, which also covers its connection to the
    // handler.
    login.txtPassword->setText("Abc");
    login.cmdOK->click();
    EXPECT_TRUE(login.OK);
    const QString stored = key("Generale", "pass");
    EXPECT_FALSE(ParolaInClar(stored));
    EXPECT_EQ(setari().Parola, stored);
    EXPECT_TRUE(ParolaCorecta(stored, "Abc"));

    frmLogin again;
    again.cmdCancel_Click();
    EXPECT_FALSE(again.OK);
}

TEST_F(Ferestre, PasswordWindowSetsChangesAndRemoves)
{
    struct Step { const char* old_; const char* nou; const char* re; const char* message; };
    frmParola w;
    // No password yet: the old field must stay empty.
    const Step steps[] = {
        {"x", "n", "n", "Parola veche este incorecta!"},
        {"", "   ", "   ", "Parola noua inexistenta!"},
        {"", "Noua", "Alta", "Parola noua trebuie sa fie la fel in cele doua casute de text!"},
    };
    // Each step has to leave the password empty, because the next one starts from that state. A
    // new password made only of blanks counts as missing.
    for (const Step& s : steps) {
        sui->clear();
        w.txtPassOld->setText(s.old_);
        w.txtPassNew->setText(s.nou);
        w.txtPassRenew->setText(s.re);
        w.cmdOK_Click();
        EXPECT_EQ(sui->messages(), QStringList{s.message});
        EXPECT_TRUE(setari().Parola.isEmpty());
    }
    sui->clear();
    // The new password is trimmed before it is compared and hashed: "  Noua " agrees with "Noua",
    // and "Noua" is what opens it afterwards. The old field is still empty from the last step, as
    // it must be while no password is set.
    w.txtPassNew->setText("  Noua ");
    w.txtPassRenew->setText("Noua");
    w.cmdOK_Click();
    EXPECT_TRUE(sui->messages().isEmpty());
    EXPECT_TRUE(ParolaCorecta(setari().Parola, "Noua"));
    EXPECT_EQ(key("Generale", "pass"), setari().Parola);

    frmParola reset;
    reset.txtPassOld->setText(" Noua");  // compared as typed
    reset.cmdReset_Click();
    EXPECT_EQ(sui->messages().size(), 1);
    EXPECT_FALSE(setari().Parola.isEmpty());
    reset.txtPassOld->setText("Noua");
    reset.cmdReset_Click();
    EXPECT_TRUE(setari().Parola.isEmpty());
    // Removing the password keeps its key in the file with nothing after the equals sign.
    EXPECT_TRUE(settingsBytes().contains("pass=\r\n"));
}

TEST_F(Ferestre, DatabaseFolderWindowStoresTrimmedFolder)
{
    ini.WriteIni(CaleSetari(), "Generale", "CaleBD", "/old");
    frmGeneral w;
    w.Tip = 2;
    w.show();
    EXPECT_EQ(w.Txt->text(), QString("/old"));
    EXPECT_EQ(w.windowTitle(), QString("Selectati locatia Bazei de Date"));
    // The scripted answer is queued before the click that uses it. A cancelled choice leaves the
    // field as it was, and an answered one replaces its text.
    sui->cancelText();
    w.cmdBrowse_Click();
    EXPECT_EQ(w.Txt->text(), QString("/old"));
    sui->text(dir.path());
    w.cmdBrowse_Click();
    EXPECT_EQ(w.Txt->text(), dir.path());
    // Only the outer blanks are dropped; the one inside "/srv/date asf" belongs to the folder name
    // and stays.
    w.Txt->setText("  /srv/date asf  ");
    w.cmdOK_Click();
    EXPECT_EQ(key("Generale", "CaleBD"), QString("/srv/date asf"));
    EXPECT_EQ(sui->messages(), QStringList{"Programul se va inchide. Dati clic pe OK si reporniti-l din nou"});
    EXPECT_EQ(w.result(), QDialog::Accepted);

    // A folder made only of blanks must not replace the stored one, so the value saved by the
    // first window is still there.
    frmGeneral blank;
    blank.show();
    blank.Txt->setText("   ");
    blank.cmdOK_Click();
    EXPECT_EQ(key("Generale", "CaleBD"), QString("/srv/date asf"));
}

TEST_F(Ferestre, OptionsWriteEveryKeyAndRefuseBadFontSize)
{
    ini.WriteIni(CaleSetari(), "Generale", "CaleBD", dir.path());
    CitesteSetari(ini);
    // A stored 2 shows the box unchecked, and OK then writes Motiv as 0, not the 2 it started
    // from.
    setariInMemorie().MotivDinCereri = 2;
    {
        frmOptiuni w;
        EXPECT_FALSE(w.chkMotiv->isChecked());
        EXPECT_EQ(w.txtStrSat->text(), QString());
        w.txtAnexa3->setText(" Centralizator.xls ");
        w.cboNrCerereAnexa3->setCurrentIndex(2);
        w.chkReteaSetat->setChecked(true);
        // Position 3 in the list is expected to be stored as 4, one more than its index.
        w.cboAppWord->setCurrentIndex(3);
        w.txtHeightRowRaport->setText(""); // no height: 0, the default at the next start
        w.txtStrSat->setText("  Sat  ");
        // The font has to be queued before cmdFont_Click asks for it. Its bold flag is stored as
        // 255, not 1, while italic and underline, which are off, are stored as 0.
        sui->reply(std::optional<QFont>(QFont("Liberation Serif", 12, QFont::Bold)));
        w.cmdFont_Click(0);
        w.cmdOK_Click();
        EXPECT_EQ(w.result(), QDialog::Accepted);
    }
    // The list also holds keys whose fields were not touched above, such as HeightRowBorderou,
    // since OK writes those too. Anexa3 appears here without its outer blanks because key()
    // returns it so; the raw bytes checked afterwards still have them.
    struct Key { const char* section; const char* key; const char* value; };
    const Key keys[] = {
        {"Ordonari", "NrCerereAnexa3", "NrDispozitie"}, {"Generale", "CuloareVenit", ""},
        {"Fonturi", "FontSize0", "12"}, {"Fonturi", "FontName0", "Liberation Serif"}, {"Fonturi", "FontB0", "255"},
        {"Fonturi", "FontI0", "0"}, {"Fonturi", "FontU0", "0"}, {"Afisari", "AfisCereri", "1"},
        {"Fisiere", "Anexa3", "Centralizator.xls"}, {"Fisiere", "Anexa4", "Statistica.xls"},
        {"Fisiere", "StatPlata", "StatPlata.xls"}, {"Generale", "AfisSerieStatPlata", "0"},
        {"Generale", "Anexa2ExportWord", "0"}, {"Generale", "StrSat", "Sat"}, {"Generale", "ReteaSetat", "1"},
        {"Generale", "Motiv", "0"}, {"Borderou", "HeightRowBorderou", "36"}, {"Raport", "HeightRowRaport", "0"},
        {"App", "AppWord", "4"}, {"Generale", "DataCerereTiparita", "1"}, {"Cereri", "Cerere13Pag", "0"},
        {"Cereri", "Ancheta14Pag", "0"}, {"Generale", "NotificareActe", "0"}, {"Cereri", "AngajamentPlata", "0"},
        {"Cereri", "CertificarePrimar", "0"}, {"Generale", "NrCerereInAncheta", "0"},
        {"Generale", "NrCerereTiparita", "0"}, {"Generale", "OpresteActualizareAutomata", "0"},
    };
    for (const Key& k : keys)
        EXPECT_EQ(key(k.section, k.key), QString::fromLatin1(k.value)) << k.key;
    // File names are written as typed, blanks included.
    EXPECT_TRUE(settingsBytes().contains("Anexa3= Centralizator.xls \r\n"));
    // ServerCerere: the address shown is written as it stands.
    EXPECT_EQ(key("Generale", "ServerCerere"), ServerCerereImplicit);
    // OK updates the settings in memory as well, with no second CitesteSetari.
    EXPECT_EQ(setari().FontB[0], 255);
    EXPECT_EQ(setari().ReteaSetat, 1);
    EXPECT_EQ(setari().AppWord, 4);

    // A size of 80 is over the limit of 72 and is refused at OK. The unchecked network box is a
    // second change made alongside it: ReteaSetat staying 1 shows that a refused OK doesn't keep
    // the valid changes either.
    frmOptiuni big;
    sui->reply(std::optional<QFont>(QFont("Liberation Serif", 80)));
    big.cmdFont_Click(0);
    sui->clear();
    big.chkReteaSetat->setChecked(false);
    big.cmdOK_Click();
    EXPECT_EQ(sui->messages(), QStringList{"Marimea caracterelor nu poate fi mai mare de 72"});
    EXPECT_EQ(setari().ReteaSetat, 1);
    EXPECT_NE(big.result(), QDialog::Accepted);
}

// The row heights are a number of 0 to 255 typed by keys: anything else
// keeps the field with a tip naming the range, OK writes nothing, and a
// height typed right is the height written.
TEST_F(Ferestre, OptionsHoldARowHeightOutsideItsRangeWithTheRangeInTheTip)
{
    ini.WriteIni(CaleSetari(), "Generale", "CaleBD", dir.path());
    CitesteSetari(ini);
    const QString interval = "Campul primeste un numar intre 0 si 255.";
    const struct {
        const char* tastat;
        QString sfat;
        // Selects the wording expected at OK: "300", "48,5" and "-4" are numbers that can't be
        // kept, while "1e3" and "4a" are reported as not being numbers.
        bool numar = true; // a number, only not one the field takes
    } cazuri[] = {
        {"300", interval},
        {"1e3", "Campul primeste doar cifre.", false},
        {"48,5", "Campul primeste un numar intreg, fara zecimale."},
        {"4a", "Campul primeste doar cifre.", false},
        {"-4", "Campul nu primeste numere negative."},
    };
    // Both heights are remembered before the window opens and compared after each refused OK,
    // since one wrong field must stop the other from being written too.
    const QString raport = key("Raport", "HeightRowRaport"), borderou = key("Borderou", "HeightRowBorderou");
    frmOptiuni w;
    w.show();
    // A widget has keyboard focus only in an active window, so without this the hasFocus checks
    // below could fail.
    test::Activa(&w);
    for (QLineEdit* camp : {w.txtHeightRowRaport, w.txtHeightRowBorderou}) {
        for (const auto& c : cazuri) {
            SCOPED_TRACE(camp->objectName().toStdString() + " " + c.tastat);
            ASSERT_TRUE(test::Intra(test::Intrare::Click, camp));
            // Selecting everything first makes the typed text replace the old height instead of
            // being added to it.
            QTest::keyClick(camp, Qt::Key_A, Qt::ControlModifier);
            test::Tasteaza(QString::fromLatin1(c.tastat));
            // Letters and signs are not filtered while typing; the text stands as typed and is
            // judged when the field is left.
            EXPECT_EQ(camp->text(), QString::fromLatin1(c.tastat));
            QTest::keyClick(camp, Qt::Key_Tab);
            EXPECT_TRUE(camp->hasFocus());
            // The tip is waited for, up to five seconds, instead of being read at once. It is
            // compared with the sentence passed through SfatCuEsc, while the message at OK carries
            // the plain sentence.
            EXPECT_TRUE(QTest::qWaitFor([&] { return QToolTip::isVisible() && QToolTip::text() == SfatCuEsc(c.sfat); }, 5000))
                << QToolTip::text().toStdString();
            // OK says what the field holds and why: "300" is a number, above 255.
            sui->clear();
            QTest::mouseClick(w.cmdOK, Qt::LeftButton);
            EXPECT_TRUE(w.isVisible());
            ASSERT_EQ(sui->messages().size(), 1);
            // Only the end is compared, because the message begins with the name of the field,
            // which differs between the two. For "300" it ends in: "300" nu poate fi pastrat.
            // Campul primeste un numar intre 0 si 255.
            EXPECT_TRUE(sui->messages()[0].endsWith(
                QStringLiteral("\"%1\" %2. ").arg(c.tastat, c.numar ? "nu poate fi pastrat" : "nu este un numar") + c.sfat))
                << sui->messages()[0].toStdString();
            EXPECT_EQ(key("Raport", "HeightRowRaport"), raport);
            EXPECT_EQ(key("Borderou", "HeightRowBorderou"), borderou);
            // Escape gives up the refused text, so the next case, or the other field, can be
            // entered.
            QTest::keyClick(camp, Qt::Key_Escape);
        }
    }
    // Put there without the keys: named at OK, nothing written.
    w.txtHeightRowRaport->setText("300");
    sui->clear();
    w.cmdOK_Click();
    EXPECT_EQ(sui->messages(), QStringList{"Campul \"Rapoarte - Inaltimea implicita a randului\": \"300\" nu poate fi pastrat. " + interval});
    EXPECT_NE(w.result(), QDialog::Accepted);
    EXPECT_EQ(key("Raport", "HeightRowRaport"), raport);
    ASSERT_TRUE(test::Intra(test::Intrare::Click, w.txtHeightRowRaport));
    QTest::keyClick(w.txtHeightRowRaport, Qt::Key_A, Qt::ControlModifier);
    // 255 is the top of the range and must be accepted: the click into the other field succeeds
    // only if this one lets the focus go. The 40 is still being edited when OK runs, and it has to
    // be saved all the same.
    test::Tasteaza("255");
    ASSERT_TRUE(test::Intra(test::Intrare::Click, w.txtHeightRowBorderou));
    QTest::keyClick(w.txtHeightRowBorderou, Qt::Key_A, Qt::ControlModifier);
    test::Tasteaza("40");
    sui->clear();
    w.cmdOK_Click();
    EXPECT_EQ(w.result(), QDialog::Accepted) << sui->messages().join("; ").toStdString();
    EXPECT_EQ(key("Raport", "HeightRowRaport"), "255");
    EXPECT_EQ(key("Borderou", "HeightRowBorderou"), "40");
}

TEST_F(Ferestre, OptionsLeaveAnEmptyStreetWordEmpty)
{
    // "Str/Sat:" is the field's prompt: OK without a word typed stores none,
    // and the addresses get no word before the street.
    ini.WriteIni(CaleSetari(), "Generale", "CaleBD", dir.path());
    CitesteSetari(ini);
    frmOptiuni w;
    // The prompt must be a placeholder and not text, or OK would store "Str/Sat:" as the word.
    EXPECT_EQ(w.txtStrSat->text(), QString());
    EXPECT_EQ(w.txtStrSat->placeholderText(), QString("Str/Sat:"));
    w.cmdOK_Click();
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_TRUE(settingsBytes().contains("StrSat=\r\n"));
    EXPECT_EQ(setari().StrSat, QString());
}

TEST_F(Ferestre, AboutReportsMissingSystemInformation)
{
    ProgrameInfoSistem = {"no-such-program-kestrova"};
    frmAbout w;
    EXPECT_TRUE(w.lblVersion->text().startsWith("Versiunea "));
    w.StartSysInfo();
    EXPECT_EQ(sui->messages(), QStringList{"System Information Is Unavailable At This Time"});
    // With a program that can be found, the start is recorded by the scripted UI. The last entry
    // is the one checked because the earlier message was not cleared.
    ProgrameInfoSistem = {"sh"};
    w.StartSysInfo();
    EXPECT_EQ(sui->shown().last().kind, ScriptedUi::Kind::StartProgram);
}
