// A stored code that an editor's list does not hold (a list changed since,
// or a code written by another program) survives opening the record and
// pressing OK without changing anything, and the list shows it by its number.
#include "bazadecizii.h"
#include "decisions/frmaddanchete.h"
#include "decisions/frmadddispozitie.h"
#include "platform/ui/listacodata.h"

#include <QPushButton>
#include <functional>
#include <memory>

using namespace kestrova;
using namespace kestrova::test;

namespace {

// One coded field of one window: the stored code is written into the
// fixture's record (key 1 of the table) before the window opens on it.
struct CodPastrat {
    const char* fereastra;
    const char* tabela;
    const char* coloana;
    const char* cheie;
    qint64 cod;
    std::function<std::unique_ptr<QDialog>()> deschide;
    std::function<QComboBox*(QDialog&)> lista;
};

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
    const auto dispozitie = [] { return std::make_unique<frmAddDispozitie>(2, 1); };
    const auto ancheta = [] { return std::make_unique<frmAddAnchete>(2, 1); };
    const auto listaAnchetei = [](int i) {
        return [i](QDialog& d) -> QComboBox* { return static_cast<frmAddAnchete&>(d).cboCerere[static_cast<std::size_t>(i)]; };
    };
    const CodPastrat randuri[] = {
        {"frmAddDispozitie", "Dispozitii", "Actiune", "DispozitieID", 99, dispozitie,
         [](QDialog& d) -> QComboBox* { return static_cast<frmAddDispozitie&>(d).cboDispoz[0]; }},
        {"frmAddAnchete", "Anchete", "TipLocuinta", "AnchetaID", 99, ancheta, listaAnchetei(0)},
        {"frmAddAnchete", "Anchete", "RegimJuridic", "AnchetaID", 99, ancheta, listaAnchetei(1)},
        {"frmAddAnchete", "Anchete", "TipLocuire", "AnchetaID", 99, ancheta, listaAnchetei(2)},
        {"frmAddAnchete", "Anchete", "TipDetinere", "AnchetaID", 99, ancheta, listaAnchetei(3)},
    };
    for (const CodPastrat& r : randuri) {
        SCOPED_TRACE(QStringLiteral("%1 %2.%3").arg(r.fereastra, r.tabela, r.coloana).toStdString());
        const QString unde = QStringLiteral(" FROM %1 WHERE %2 = 1").arg(r.tabela, r.cheie);
        const qint64 inainte = BD().scalar(QStringLiteral("SELECT %1").arg(r.coloana) + unde).toLongLong();
        BD().exec(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = 1").arg(r.tabela, r.coloana, r.cheie), {r.cod});
        sui->clear();
        {
            const std::unique_ptr<QDialog> d = r.deschide();
            EXPECT_EQ(r.lista(*d)->currentText(), QString::number(r.cod));
            d->findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
            EXPECT_EQ(d->result(), QDialog::Accepted) << sui->messages().join(" | ").toStdString();
        }
        EXPECT_EQ(BD().scalar(QStringLiteral("SELECT %1").arg(r.coloana) + unde).toLongLong(), r.cod);
        BD().exec(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = 1").arg(r.tabela, r.coloana, r.cheie), {inainte});
    }
}
