// The decision's and the inquiry's saves without their windows: a row
// deleted by another PC between the checks and the write.
#include "bazadecizii.h"
#include "decisions/anchetabd.h"
#include "decisions/dispozitiebd.h"

#include <functional>

using namespace kestrova;
using namespace kestrova::test;

namespace {

class Salvari : public BazaDecizii {};

} // namespace

TEST_F(Salvari, ASaveOverARowDeletedMeanwhileWritesNothing)
{
    cerereCu(1, 2, 50, QDate(2013, 4, 15), QDate(2013, 4, 15), {}, 1);
    DateDispozitie d;
    d.DispozitieID = 5;
    d.CerereID = 1;
    d.Actiune = ActiuneAcordare;
    d.Luna = 5;
    d.An = QStringLiteral("2013");
    DateAncheta a;
    a.AnchetaID = 5;
    a.CerereID = 1;
    a.DataAncheta = QDate(2013, 5, 2);
    const struct {
        const char* tabela;
        std::function<void()> salveaza;
    } cazuri[] = {
        {"Dispozitii", [&d] { SalveazaDispozitie(BD(), d); }},
        {"Anchete", [&a] { SalveazaAncheta(BD(), a); }},
    };
    for (const auto& c : cazuri) {
        SCOPED_TRACE(c.tabela);
        try {
            c.salveaza();
            ADD_FAILURE() << "saved";
        } catch (const DbError& e) {
            EXPECT_EQ(e.kind(), DbError::Kind::RowGone);
        }
        EXPECT_EQ(BD().scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(c.tabela)).toInt(), 0);
        EXPECT_FALSE(BD().inTransaction());
    }
}
