// The clerk's writes over the register while another PC writes it: each
// waits under the waiting window and goes through by itself once the other
// PC lets go, or, given up at the window, writes nothing and fails as
// given up (what its window tells the clerk).
#include "application/salvarecerere.h"
#include "reference/dosare.h"
#include "reference/luniplata.h"
#include "support/altpcscrie.h"
#include "support/registru.h"

#include <QDate>
#include <functional>
#include <gtest/gtest.h>

using namespace kestrova;
using namespace kestrova::test;

namespace {

// Each case pairs a write with a query that tells whether it took effect, and one loop runs every
// case twice on the same database: first given up, then let go. The given-up run must leave
// nothing behind, so the second starts from the same rows and its query can turn true only through
// its own write.
class AsteptareBaza : public Registru {};

qint64 numar(const char* sql)
{
    return BD().scalar(QString::fromLatin1(sql)).toLongLong();
}

} // namespace

TEST_F(AsteptareBaza, EveryWriteWaitsInSightAndEndsWhenTheOtherPcLetsGoOrTheClerkGivesUp)
{
    const int an = QDate::currentDate().year() + 1;
    const struct {
        const char* ce;
        std::function<void()> scrie;
        std::function<bool()> scris;
    } cazuri[] = {
        {"an application deleted", [] { StergeCerere(BD(), 9); },
         [] { return numar("SELECT COUNT(*) FROM Cereri WHERE CerereID = 9") == 0; }},
        {"a payment month added",
         [] { EXPECT_TRUE(luniplata::AdaugaLuna(BD(), 2031, 5).cheie.has_value()); },
         [] { return numar("SELECT COUNT(*) FROM StatePlata WHERE An = 2031 AND Luna = 5") == 1; }},
        // The year after the one a new register holds.
        {"a payment year generated", [an] { EXPECT_EQ(luniplata::GenereazaAn(BD(), an), std::nullopt); },
         [an] {
             // A generated year counts as written only with all twelve months; a partial year
             // reads as not written.
             return BD().scalar(QStringLiteral("SELECT COUNT(*) FROM StatePlata WHERE An = ?"), {an}).toInt() == 12;
         }},
        {"a dossier saved",
         [] {
             dosare::Dosar d;
             d.texte[dosare::NrDosar] = QStringLiteral("77");
             d.texte[dosare::Localitate] = QStringLiteral("Vadeni");
             dosare::Salveaza(BD(), d, true);
         },
         [] { return numar("SELECT COUNT(*) FROM Familii WHERE NrDosar = 77") == 1; }},
    };
    for (const auto& c : cazuri) {
        for (const bool renunta : {true, false}) {
            SCOPED_TRACE(std::string(c.ce) + (renunta ? ", Renunt" : ", let go"));
            // The deletion case, once let go, removes application 9, so the next case finds the
            // count at 0 and builds it again. Member 9 and family 9 are cleared first so that
            // their ids are free.
            if (numar("SELECT COUNT(*) FROM Cereri WHERE CerereID = 9") == 0) {
                BD().exec(QStringLiteral("DELETE FROM Membrii WHERE MembruID = 9"));
                BD().exec(QStringLiteral("DELETE FROM Familii WHERE FamilieID = 9"));
                dosar(9, QStringLiteral("Pop"), QStringLiteral("Ion"), QStringLiteral("1800101010015"));
            }
            sui->clear();
            // Made after the rows above are set up, since those writes would otherwise meet the
            // lock too.
            AltPCScrie altPC;
            // Only the let-go run releases the lock from here, while the write is still waiting;
            // the given-up run keeps it held until its checks.
            const AsteptariVazute vazute([&] {
                if (!renunta)
                    altPC.Elibereaza();
            });
            if (renunta) {
                sui->cancelProgressAt(0);
                try {
                    c.scrie();
                    ADD_FAILURE() << "written past Renunt";
                } catch (const DbError& e) {
                    EXPECT_EQ(e.kind(), DbError::Kind::Busy);
                    EXPECT_EQ(e.description(), TextAsteptareOprita(BD().file()));
                }
                // Giving up must also leave no transaction open on this connection, or later
                // writes would run inside it.
                EXPECT_FALSE(BD().inTransaction());
                altPC.Elibereaza();
                EXPECT_FALSE(c.scris());
            } else {
                c.scrie();
                // The lock is already gone when the write returns, so it did not get past the
                // other PC.
                EXPECT_FALSE(altPC.Tine());
                EXPECT_TRUE(c.scris());
            }
            EXPECT_EQ(FerestreAsteptare(*sui), 1);
        }
    }
}
