// A stored code that an editor's list does not hold (a list changed since,
// or a code written by another program) survives opening the record and
// pressing OK without changing anything, and the list shows it by its number.
#include "application/frmaddcerere.h"
#include "core/globals.h"
#include "household/workingset.h"
#include "platform/ui/listacodata.h"
#include "support/registru.h"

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

class CoduriPastrate : public Registru {
protected:
    void SetUp() override
    {
        Registru::SetUp();
        LunaSetata = 3;
        AnSetat = 2015;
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
    const auto cerere = [] { return std::make_unique<frmAddCerere>(2, 1); };
    const auto listaCererii = [](Lista l) {
        return [l](QDialog& d) -> QComboBox* { return static_cast<frmAddCerere&>(d).cbo(l); };
    };
    const CodPastrat randuri[] = {
        {"frmAddCerere", "Cereri", "ReprLegal", "CerereID", 99, cerere, listaCererii(Lista::ReprLegal)},
        {"frmAddCerere", "Cereri", "ModPlata", "CerereID", 99, cerere, listaCererii(Lista::ModPlata)},
        {"frmAddCerere", "Cereri", "TipCerere", "CerereID", 99, cerere, listaCererii(Lista::TipCerere)},
        {"frmAddCerere", "Cereri", "Stare", "CerereID", 99, cerere, listaCererii(Lista::Stare)},
    };
    for (const CodPastrat& r : randuri) {
        SCOPED_TRACE(QStringLiteral("%1 %2.%3").arg(r.fereastra, r.tabela, r.coloana).toStdString());
        const QString unde = QStringLiteral(" FROM %1 WHERE %2 = 1").arg(r.tabela, r.cheie);
        const qint64 inainte = BD().scalar(QStringLiteral("SELECT %1").arg(r.coloana) + unde).toLongLong();
        BD().exec(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = 1").arg(r.tabela, r.coloana, r.cheie), {r.cod});
        sui->clear();
        {
            const std::unique_ptr<QDialog> d = r.deschide();
            d->show();
            EXPECT_EQ(r.lista(*d)->currentText(), QString::number(r.cod));
            d->findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
            EXPECT_EQ(d->result(), QDialog::Accepted) << sui->messages().join(" | ").toStdString();
        }
        EXPECT_EQ(BD().scalar(QStringLiteral("SELECT %1").arg(r.coloana) + unde).toLongLong(), r.cod);
        BD().exec(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = 1").arg(r.tabela, r.coloana, r.cheie), {inainte});
    }
}
