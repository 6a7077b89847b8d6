// A stored code that an editor's list does not hold (a list changed since,
// or a code written by another program) survives opening the record and
// pressing OK without changing anything, and the list shows it by its number.
#include "bazadecizii.h"
#include "decisions/frmaddanchete.h"
#include "decisions/frmadddispozitie.h"
#include "support/coduripastrate.h"


using namespace kestrova;
using namespace kestrova::test;

namespace {

class CoduriPastrate : public BazaDecizii {
protected:
    void SetUp() override
    {
        BazaDecizii::SetUp();
        cerereCu(1, 2, 50, QDate(2013, 4, 15), QDate(2013, 4, 15), {}, 1);
        membru(1, 101, cnp(QDate(2010, 5, 5)));
        // A decision and an inquiry of the application with every field their checks ask for.
        BD().exec("INSERT INTO Dispozitii (DispozitieID, CerereID, NrDisp, DataDisp, DinData, Luna, An, Actiune, Cuantum) "
                  "VALUES (1, 1, 7, '2013-05-02', '2013-05-01', 5, 2013, 1, 50)");
        BD().exec("INSERT INTO Anchete (AnchetaID, CerereID, DataAncheta, Intocmitor, NrCamere, SuprUtila, TipLocuinta, "
                  "RegimJuridic, TipLocuire, TipDetinere, NrCopii) VALUES (1, 1, '2013-05-02', 'Ion', '2', '40', 1, 1, 1, 1, 1)");
    }
};

} // namespace

TEST_F(CoduriPastrate, AStoredCodeTheListDoesNotHoldSurvivesOpenAndOk)
{
    const auto dispozitie = [] { return new frmAddDispozitie(ModEditare::Modificare, 1); };
    const auto ancheta = [] { return new frmAddAnchete(ModEditare::Modificare, 1); };
    const auto listaAnchetei = [](int i) {
        return [i](QDialog& d) { return static_cast<frmAddAnchete&>(d).cboCerere[static_cast<std::size_t>(i)]; };
    };
    const auto randAnchetei = [&](const char* coloana, int i) {
        return CodPastrat{"frmAddAnchete", QStringLiteral("Anchete.") + QLatin1String(coloana), 99,
                          CodInRandul1("Anchete", coloana, "AnchetaID", ancheta), listaAnchetei(i),
                          CodDinRandul1("Anchete", coloana, "AnchetaID")};
    };
    VerificaCoduriPastrate(
        {
            {"frmAddDispozitie", "Dispozitii.Actiune", 99, CodInRandul1("Dispozitii", "Actiune", "DispozitieID", dispozitie),
             [](QDialog& d) { return static_cast<frmAddDispozitie&>(d).cboDispoz[0]; },
             CodDinRandul1("Dispozitii", "Actiune", "DispozitieID")},
            randAnchetei("TipLocuinta", 0),
            randAnchetei("RegimJuridic", 1),
            randAnchetei("TipLocuire", 2),
            randAnchetei("TipDetinere", 3),
        },
        *sui);
}
