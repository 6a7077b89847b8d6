// A stored code that a window's list does not hold survives the window:
// opened on it, the list shows it by its number, and OK pressed without a
// change stores it back. One row per coded list of the reference, start-up
// and option windows.
#include "bazareferinta.h"
#include "core/frmoptiuni.h"
#include "core/setari.h"
#include "platform/ini/fileinihelper.h"
#include "support/coduripastrate.h"
#include "reference/frmgenerarean.h"


using namespace kestrova;
using namespace kestrova::test;

namespace {

struct CoduriPastrate : BazaReferinta {
    qint64 cheieLuna = 0;

    void SetUp() override
    {
        BazaReferinta::SetUp();
        CaleAplicatie = dir.path();  // the settings file of the options window
        setariInMemorie().FontName[0] = QStringLiteral("Arial");
        setariInMemorie().FontSize[0] = 10;
    }

    static qint64 setare(const char* sectiune, const char* cheie)
    {
        return FileIniHelper().ReadIni(CaleSetari(), sectiune, cheie).toLongLong();
    }

    std::vector<CodPastrat> randuri()
    {
        return {
            {"frmAddLuna", "StatePlata.Luna", 99,
             [this](qint64 cod) {
                 BD().exec("INSERT INTO StatePlata (StatPlataID, An, Luna)"
                           " SELECT COALESCE(MAX(StatPlataID), 0) + 1, 2030, ? FROM StatePlata", {cod});
                 cheieLuna = BD().scalar("SELECT MAX(StatPlataID) FROM StatePlata").toLongLong();
                 return std::make_unique<frmAddLuna>(ModEditare::Modificare, cheieLuna);
             },
             ListaNumita("cboLuna"),
             [this] { return BD().scalar("SELECT Luna FROM StatePlata WHERE StatPlataID = ?", {cheieLuna}).toLongLong(); }},
            {"frmOptiuni", "[App] AppWord", 9,
             [](qint64 cod) {
                 setariInMemorie().AppWord = static_cast<std::uint8_t>(cod);
                 setariInMemorie().DataCerereTiparita = 1; // the other list the window needs
                 return std::make_unique<frmOptiuni>();
             },
             ListaNumita("cboAppWord"),
             [] { return setari().AppWord == setare("App", "AppWord") ? qint64(setari().AppWord) : -1; }},
            {"frmOptiuni", "[Generale] DataCerereTiparita", 9,
             [](qint64 cod) {
                 setariInMemorie().DataCerereTiparita = static_cast<std::uint8_t>(cod);
                 setariInMemorie().AppWord = 1; // the other list the window needs
                 return std::make_unique<frmOptiuni>();
             },
             ListaNumita("cboDataCerere"),
             [] {
                 return setari().DataCerereTiparita == setare("Generale", "DataCerereTiparita") ? qint64(setari().DataCerereTiparita)
                                                                                        : -1;
             }},
        };
    }
};

} // namespace

TEST_F(CoduriPastrate, AStoredCodeTheListDoesNotHoldSurvivesOpenAndOk)
{
    VerificaCoduriPastrate(randuri(), ecran());
}
