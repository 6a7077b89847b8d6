// A stored code that a window's list does not hold survives the window:
// opened on it, the list shows it by its number, and OK pressed without a
// change stores it back. One row per coded list of the reference, start-up
// and option windows.
#include "bazareferinta.h"
#include "core/frmoptiuni.h"
#include "core/setari.h"
#include "platform/ini/fileinihelper.h"
#include "platform/ui/listacodata.h"
#include "reference/frmgenerarean.h"

#include <QPushButton>
#include <functional>

using namespace kestrova;
using namespace kestrova::test;

namespace {

struct CodPastrat {
    const char* fereastra;
    const char* camp;   // table.column, or [section] key of the settings
    const char* lista;  // the list's object name
    qint64 cod;         // a code the list does not hold
    // Stores the code where the window reads it, and opens the window on it.
    std::function<std::unique_ptr<QDialog>(qint64 cod)> deschide;
    // The code stored after OK.
    std::function<qint64()> stocat;
};

struct CoduriPastrate : BazaReferinta {
    qint64 cheieLuna = 0;

    void SetUp() override
    {
        BazaReferinta::SetUp();
        CaleAplicatie = dir.path();  // the settings file of the options window
        FontName[0] = QStringLiteral("Arial");
        FontSize[0] = 10;
    }

    static qint64 setare(const char* sectiune, const char* cheie)
    {
        return FileIniHelper().ReadIni(CaleSetari(), sectiune, cheie).toLongLong();
    }

    std::vector<CodPastrat> randuri()
    {
        return {
            {"frmAddLuna", "StatePlata.Luna", "cboLuna", 99,
             [this](qint64 cod) {
                 BD().exec("INSERT INTO StatePlata (StatPlataID, An, Luna)"
                           " SELECT COALESCE(MAX(StatPlataID), 0) + 1, 2030, ? FROM StatePlata", {cod});
                 cheieLuna = BD().scalar("SELECT MAX(StatPlataID) FROM StatePlata").toLongLong();
                 return std::make_unique<frmAddLuna>(2, cheieLuna);
             },
             [this] { return BD().scalar("SELECT Luna FROM StatePlata WHERE StatPlataID = ?", {cheieLuna}).toLongLong(); }},
            {"frmOptiuni", "[App] AppWord", "cboAppWord", 9,
             [](qint64 cod) {
                 AppWord = static_cast<std::uint8_t>(cod);
                 return std::make_unique<frmOptiuni>();
             },
             [] { return AppWord == setare("App", "AppWord") ? qint64(AppWord) : -1; }},
            {"frmOptiuni", "[Generale] DataCerereTiparita", "cboDataCerere", 9,
             [](qint64 cod) {
                 DataCerereTiparita = static_cast<std::uint8_t>(cod);
                 return std::make_unique<frmOptiuni>();
             },
             [] {
                 return DataCerereTiparita == setare("Generale", "DataCerereTiparita") ? qint64(DataCerereTiparita)
                                                                                        : -1;
             }},
        };
    }
};

} // namespace

TEST_F(CoduriPastrate, AStoredCodeTheListDoesNotHoldSurvivesOpenAndOk)
{
    for (const CodPastrat& r : randuri()) {
        SCOPED_TRACE(std::string(r.fereastra) + " " + r.camp);
        ecran().clear();
        const std::unique_ptr<QDialog> d = r.deschide(r.cod);
        auto* lista = d->findChild<ListaCodata*>(QString::fromLatin1(r.lista));
        ASSERT_NE(lista, nullptr);
        EXPECT_EQ(lista->currentText(), QString::number(r.cod));
        EXPECT_EQ(lista->cod(), r.cod);
        d->findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
        EXPECT_EQ(ecran().messages(), QStringList{});
        EXPECT_EQ(d->result(), QDialog::Accepted);
        EXPECT_EQ(r.stocat(), r.cod);
    }
}
