// A stored code that an editor's list does not hold (a list changed since,
// or a code written by another program) survives opening the record and
// pressing OK without changing anything, and the list shows it by its number.
#include "application/frmaddcerere.h"
#include "core/globals.h"
#include "household/workingset.h"
#include "support/coduripastrate.h"
#include "support/registru.h"


using namespace kestrova;
using namespace kestrova::test;

namespace {

class CoduriPastrate : public Registru {
protected:
    void SetUp() override
    {
        Registru::SetUp();
        lunaActivaInMemorie().Luna = 3;
        lunaActivaInMemorie().An = 2015;
        SetLucru().Goleste();
        // An application the editor saves unchanged: numbers, place, dates,
        // every coded list chosen, and its holder.
        dosar(1, QStringLiteral("Pop"), QStringLiteral("Ana"), QStringLiteral("2850315091234"));
        BD().exec("UPDATE Familii SET NrDosar = 10, Judet = 'Braila' WHERE FamilieID = 1");
        BD().exec("UPDATE Cereri SET DataCerere = '2015-01-15', DataStare = '2015-02-01', ReprLegal = 1, ModPlata = 1 "
                  "WHERE CerereID = 1");
        BD().exec("INSERT INTO CereriMembrii (CerereID, MembruID, RudenieID) VALUES (1, 1, 1)");
    }
    void TearDown() override
    {
        SetLucru().Goleste();
        Registru::TearDown();
    }
};

} // namespace

TEST_F(CoduriPastrate, AStoredCodeTheListDoesNotHoldSurvivesOpenAndOk)
{
    const auto cerere = [] { return new frmAddCerere(ModEditare::Modificare, 1); };
    const auto rand = [&](const char* coloana, Lista l) {
        return CodPastrat{"frmAddCerere", QStringLiteral("Cereri.") + QLatin1String(coloana), 99,
                          CodInRandul1("Cereri", coloana, "CerereID", cerere),
                          [l](QDialog& d) { return static_cast<frmAddCerere&>(d).cbo(l); },
                          CodDinRandul1("Cereri", coloana, "CerereID")};
    };
    VerificaCoduriPastrate({rand("ReprLegal", Lista::ReprLegal), rand("ModPlata", Lista::ModPlata),
                            rand("TipCerere", Lista::TipCerere), rand("Stare", Lista::Stare)},
                           *sui);
}
