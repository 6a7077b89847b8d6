#include "core/frmchlunaan.h"
#include "core/globals.h"
#include "platform/db/database.h"
#include "platform/ini/fileinihelper.h"
#include "support/testsupport.h"

#include <QLineEdit>
#include <gtest/gtest.h>

using namespace kestrova;

TEST(frmChLunaAn, OnlyAPaymentMonthOfTheDatabaseBecomesActive)
{
    test::TempFolder dir;
    ResetGlobals();
    CaleAplicatie = dir.path();
    LunaSetata = 1;
    AnSetat = 2013;
    ScopedBD bd(dir.file("Kestrova105.mdb"), Database::OpenMode::Create);
    BD().exec("CREATE TABLE StatePlata (StatPlataID INTEGER PRIMARY KEY, An INTEGER, Luna INTEGER)");
    BD().exec("INSERT INTO StatePlata (An, Luna) VALUES (2024, 3), (2008, 1), (2500, 12)");

    struct Case { const char* luna; const char* an; const char* message; int lunaDupa; int anDupa; };
    const Case cases[] = {
        {"0", "2024", "Luna incorecta!", 1, 2013},
        {"13", "1900", "Luna incorecta!", 1, 2013},   // the month is tested before the year
        {"x", "2024", "Luna incorecta!", 1, 2013},
        {"3", "2007", "An incorect!", 1, 2013},
        {"3", "2501", "An incorect!", 1, 2013},
        {"3.5", "2024", "An sau Luna incorecta!", 1, 2013},
        {"4", "2024", "An sau Luna incorecta!", 1, 2013},
        {"1", "2008", nullptr, 1, 2008},
        {"12", "2500", nullptr, 12, 2500},
        {"03", "2024", nullptr, 3, 2024},
    };
    FileIniHelper ini;
    for (const Case& c : cases) {
        test::ScopedUi sui;
        frmChLunaAn w;
        w.txtLuna->setText(c.luna);
        w.txtAn->setText(c.an);
        w.cmdOK_Click();
        EXPECT_EQ(sui->messages(), c.message ? QStringList{c.message} : QStringList{}) << c.luna << "/" << c.an;
        EXPECT_EQ(LunaSetata, c.lunaDupa) << c.luna;
        EXPECT_EQ(AnSetat, c.anDupa) << c.an;
        EXPECT_EQ(w.result() == QDialog::Accepted, c.message == nullptr);
        if (!c.message) {
            EXPECT_EQ(ini.ReadIni(CaleSetari(), "Setari", "LunaSetata"), QString::number(c.lunaDupa));
            EXPECT_EQ(ini.ReadIni(CaleSetari(), "Setari", "AnSetat"), QString::number(c.anDupa));
        }
    }
    ResetGlobals();
}
