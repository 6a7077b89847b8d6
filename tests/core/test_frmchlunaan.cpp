/*
 * Presses the month window's OK by calling its handler directly, with no window shown, and
 * compares what it leaves in three places: the messages, the active month in memory and the
 * settings file. Each test first resets the globals and sets CaleAplicatie, then opens a ScopedBD,
 * because the window's OK looks the month up in StatePlata through BD(). The second test runs the
 * options window through the same steps, since both write the same settings file. Active month,
 * settings and CaleAplicatie are global, so they carry over from one window to the next until
 * ResetGlobals.
 */
#include "core/bd/bazanoua.h"
#include "core/frmchlunaan.h"
#include "core/frmoptiuni.h"
#include "core/globals.h"
#include "core/setari.h"
#include "platform/db/database.h"
#include "platform/ini/fileinihelper.h"
#include "platform/ini/scriereintreaga.h"
#include "support/discdetest.h"
#include "support/testsupport.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <iostream>
#include <memory>
#include <QLineEdit>
#include <gtest/gtest.h>

using namespace kestrova;

TEST(frmChLunaAn, OnlyAPaymentMonthOfTheDatabaseBecomesActive)
{
    // Declared before bd and so destroyed after it: the database is closed before its folder goes.
    test::TempFolder dir;
    ResetGlobals();
    CaleAplicatie = dir.path();
    // January 2013 has no row in StatePlata, so a month wrongly taken over can't be mistaken for
    // the starting one.
    lunaActivaInMemorie().Luna = 1;
    lunaActivaInMemorie().An = 2013;
    ScopedBD bd(dir.file("Kestrova105.mdb"), Database::OpenMode::Create);
    BD().exec("CREATE TABLE StatePlata (StatPlataID INTEGER PRIMARY KEY, An INTEGER, Luna INTEGER)");
    // 2008 and 2500 are the outermost years accepted: the cases refuse 2007 and 2501 as years,
    // before any question of whether such a month exists.
    BD().exec("INSERT INTO StatePlata (An, Luna) VALUES (2024, 3), (2008, 1), (2500, 12)");

    // The typed texts, the message expected (nullptr when OK succeeds) and the month active
    // afterwards. The active month isn't reset between cases, so the refused rows expect 1/2013
    // only because they precede the accepted ones; a refused row added at the end would have to
    // expect 3/2024.
    struct Case { const char* luna; const char* an; const char* message; int lunaDupa; int anDupa; };
    const Case cases[] = {
        {"0", "2024", "Luna incorecta!", 1, 2013},
        {"13", "1900", "Luna incorecta!", 1, 2013},   // the month is tested before the year
        {"x", "2024", "Luna incorecta!", 1, 2013},
        {"3", "2007", "An incorect!", 1, 2013},
        {"3", "2501", "An incorect!", 1, 2013},
        // A month is read whole: "3.5" and "3,5" are no month, never month 3.
        {"3.5", "2024", "Luna incorecta!", 1, 2013},
        {"3,5", "2024", "Luna incorecta!", 1, 2013},
        {"3", "2024,5", "An incorect!", 1, 2013},
        {"4", "2024", "Luna aleasa nu exista in lunile de plata. Adaugati-o din Lunile de plata.", 1, 2013},
        {"1", "2008", nullptr, 1, 2008},
        {"12", "2500", nullptr, 12, 2500},
        {"03", "2024", nullptr, 3, 2024},
        {" 3 ", " 2024 ", nullptr, 3, 2024},
    };
    FileIniHelper ini;
    for (const Case& c : cases) {
        test::ScopedUi sui;
        frmChLunaAn w;
        w.txtLuna->setText(c.luna);
        w.txtAn->setText(c.an);
        w.cmdOK_Click();
        // The whole list is compared, so a second message after the first one fails too.
        EXPECT_EQ(sui->messages(), c.message ? QStringList{c.message} : QStringList{}) << c.luna << "/" << c.an;
        EXPECT_EQ(lunaActiva().Luna, c.lunaDupa) << c.luna;
        EXPECT_EQ(lunaActiva().An, c.anDupa) << c.an;
        // A dialog that was never accepted has the result Rejected, so this ties closing with OK
        // to the absence of a message.
        EXPECT_EQ(w.result() == QDialog::Accepted, c.message == nullptr);
        if (!c.message) {
            // The file gets the number and not the typed text: "03" and " 3 " are both stored as
            // "3".
            EXPECT_EQ(ini.ReadIni(CaleSetari(), "Setari", "LunaSetata"), QString::number(c.lunaDupa));
            EXPECT_EQ(ini.ReadIni(CaleSetari(), "Setari", "AnSetat"), QString::number(c.anDupa));
        }
    }
    ResetGlobals();
}

// The settings file on a full disk or on one that can only be read: the
// month window and the options window each say which file could not be
// written and why, stay open with what was chosen, and the program goes on
// with what the file holds; once the disk takes the file again, the same OK
// saves it.
TEST(frmChLunaAn, ASettingNotWrittenIsNotUsed)
{
    // plin chooses how the disc is made to refuse the write, by filling it or by making it
    // read-only; motiv is the piece of the message that must tell the two apart.
    const struct {
        const char* disc;
        bool plin;
        const char* motiv;
    } discuri[] = {
        {"full", true, "Discul este plin."},
        {"read-only", false, "poate fi doar citit"},
    };
    for (const auto& d : discuri) {
        for (const bool optiuni : {false, true}) {
            SCOPED_TRACE(std::string(d.disc) + (optiuni ? " options" : " month"));
            test::TempFolder dir;
            test::DiscDeTest disc(dir.file("disc"));
            if (!disc.ok()) {
                std::cout << "skipped: " << disc.motiv().toStdString() << '\n';
                // Leaves the whole test, not just this round, and does so before this round has
                // touched the globals.
                GTEST_SKIP() << disc.motiv().toStdString();
            }
            ResetGlobals();
            // Only the settings file lives on the test disc. The database is created in dir
            // itself, so the month lookup still works and the write of the settings is the one
            // step that fails.
            CaleAplicatie = disc.cale();
            FileIniHelper ini;
            ASSERT_EQ(ini.WriteIni(CaleSetari(), {{"Setari", "LunaSetata", "1"},
                                                  {"Setari", "AnSetat", "2024"},
                                                  {"Generale", "StrSat", "Str."}}),
                      1);
            CitesteSetari(ini);
            ASSERT_EQ(setari().StrSat, "Str.");
            // The bytes as they were before the disc refuses writes, to prove later that the
            // failed save didn't shorten or half rewrite the file.
            const QByteArray fisier = [&] {
                QFile f(CaleSetari());
                return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
            }();
            ScopedBD bd(dir.file("Kestrova105.mdb"), Database::OpenMode::Create);
            BD().exec("CREATE TABLE StatePlata (StatPlataID INTEGER PRIMARY KEY, An INTEGER, Luna INTEGER)");
            BD().exec("INSERT INTO StatePlata (An, Luna) VALUES (2024, 3)");
            // Comes after the settings file and the database are written, as the setup itself
            // needs a disc that accepts files.
            ASSERT_TRUE(d.plin ? disc.Umple() : disc.DoarCitire(true));

            test::ScopedUi sui;
            std::unique_ptr<QDialog> w;
            if (optiuni) {
                auto o = std::make_unique<frmOptiuni>();
                o->txtStrSat->setText("Sat");
                w = std::move(o);
            } else {
                auto l = std::make_unique<frmChLunaAn>();
                l->txtLuna->setText("3");
                l->txtAn->setText("2024");
                w = std::move(l);
            }
            // The casts rely on optiuni, which also chose the type put in w; the two must stay in
            // step.
            const auto ok = [&] {
                if (optiuni)
                    static_cast<frmOptiuni&>(*w).cmdOK_Click();
                else
                    static_cast<frmChLunaAn&>(*w).cmdOK_Click();
            };
            ok();
            // Stops here on a wrong count, because the next line reads the first message.
            ASSERT_EQ(sui->messages().size(), 1);
            const QString m = sui->messages()[0];
            EXPECT_TRUE(m.startsWith("Fisierul " + QDir::toNativeSeparators(CaleSetari()) + " nu a putut fi scris:\n"))
                << m.toStdString();
            EXPECT_TRUE(m.contains(QString::fromLatin1(d.motiv))) << m.toStdString();
            // What the file holds is what is used; the window keeps the choice.
            EXPECT_NE(w->result(), QDialog::Accepted);
            // The month tells old from new here: January was loaded and March typed, while the
            // year is 2024 in both.
            EXPECT_EQ(lunaActiva().Luna, 1);
            EXPECT_EQ(lunaActiva().An, 2024);
            EXPECT_EQ(setari().StrSat, "Str.");
            if (optiuni)
                EXPECT_EQ(static_cast<frmOptiuni&>(*w).txtStrSat->text(), "Sat");
            else
                EXPECT_EQ(static_cast<frmChLunaAn&>(*w).txtLuna->text(), "3");
            {
                QFile f(CaleSetari());
                ASSERT_TRUE(f.open(QIODevice::ReadOnly));
                EXPECT_EQ(f.readAll(), fisier);
            }

            // Each kind of disc is undone in its own way: the filler file is deleted, or the write
            // ban is lifted.
            ASSERT_TRUE(d.plin ? QFile::remove(disc.cale() + "/" + test::DiscDeTest::Umplutura)
                               : disc.DoarCitire(false));
            sui->clear();
            // The same window and nothing typed again, so this also shows that the failed OK left
            // it usable.
            ok();
            EXPECT_EQ(sui->messages(), QStringList{});
            EXPECT_EQ(w->result(), QDialog::Accepted);
            // Each window saves only its own setting: after the options the month is still 1,
            // after the month window the street word is still "Str.".
            EXPECT_EQ(lunaActiva().Luna, optiuni ? 1 : 3);
            EXPECT_EQ(setari().StrSat, optiuni ? "Sat" : "Str.");
            // Read back from the file, so the values checked next can't come from memory alone.
            CitesteSetari(ini);
            EXPECT_EQ(lunaActiva().Luna, optiuni ? 1 : 3);
            EXPECT_EQ(setari().StrSat, optiuni ? "Sat" : "Str.");
            w.reset();
            ResetGlobals();
        }
    }
}

TEST(frmChLunaAn, ANewDatabaseIsReadyForThisMonthAtTheFirstStart)
{
    test::TempFolder dir;
    ResetGlobals();
    InitLuni();
    CaleAplicatie = dir.path();
    // The first start: a new database as the installer makes it, a settings file with the database folder only.
    ScopedBD bd(CreeazaBazaNoua(dir.path(), test::dataDir()));
    // The file written below holds no month or year, so CitesteSetari has to fall back on today's.
    FileIniHelper ini;
    ini.WriteIni(CaleSetari(), "Generale", "CaleBD", dir.path());
    CitesteSetari(ini);
    const QDate azi = QDate::currentDate();
    EXPECT_EQ(lunaActiva().Luna, azi.month());
    EXPECT_EQ(lunaActiva().An, azi.year());
    // Ordered by key, the rows must run January to December, which lets row m - 1 be checked as
    // month m.
    const Rows luni = BD().query("SELECT Luna, An FROM StatePlata ORDER BY StatPlataID");
    ASSERT_EQ(luni.size(), 12);
    for (int m = 1; m <= 12; ++m) {
        EXPECT_EQ(luni[m - 1].integer("Luna"), m);
        EXPECT_EQ(luni[m - 1].integer("An"), azi.year());
    }

    // The month window takes the month it opens with, and any other month of this year.
    for (int luna : {azi.month(), azi.month() % 12 + 1}) {
        test::ScopedUi sui;
        frmChLunaAn w;
        // The first round leaves the fields as the window filled them. The second types the
        // following month, with December wrapping round: 12 % 12 + 1 = 1, still in this year.
        if (luna != azi.month())
            w.txtLuna->setText(QString::number(luna));
        w.cmdOK_Click();
        EXPECT_TRUE(sui->messages().isEmpty()) << sui->messages().join(" | ").toStdString();
        EXPECT_EQ(w.result(), QDialog::Accepted);
        EXPECT_EQ(lunaActiva().Luna, luna);
    }
    // Next year has no payment months yet: the clerk is told where to add them.
    test::ScopedUi sui;
    // Opens with the month accepted last; only the year is changed, to one for which StatePlata
    // has no rows.
    frmChLunaAn w;
    w.txtAn->setText(QString::number(azi.year() + 1));
    w.cmdOK_Click();
    EXPECT_EQ(sui->messages(),
              QStringList{"Luna aleasa nu exista in lunile de plata. Adaugati-o din Lunile de plata."});
    EXPECT_NE(w.result(), QDialog::Accepted);
    ResetGlobals();
}
