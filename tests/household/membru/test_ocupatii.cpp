// The occupations list (list 3): today's codes in a new database, and the
// upgrade of the earlier installer's list while no member uses the codes
// whose meaning changes.
#include "core/bd/createbd.h"
#include "membrutest.h"

using namespace kestrova;
using namespace kestrova::test;

namespace {

// Each row becomes "code text" in the order of Ordine, so comparing one list checks codes, wording
// and order together.
QStringList Ocupatii()
{
    QStringList l;
    for (const Row& r : BD().query("SELECT DataID, Continut FROM DateGen WHERE Tip = 3 ORDER BY Ordine"))
        l << QString::number(r.integer("DataID")) + " " + r.text("Continut");
    return l;
}

const QStringList Noi{"1 SALARIAT", "2 LUCRATOR INDEPENDENT", "3 SOMER", "4 LUCRATOR OCAZIONAL", "5 PENSIONAR",
                      "6 CASNIC(A)", "7 IN CONCEDIU PENTRU CRESTEREA COPILULUI", "8 ELEV", "9 STUDENT",
                      "10 LUCRATOR AGRICOL", "11 FARA OCUPATIE"};
const QStringList Vechi{"1 SALARIAT", "2 PENSIONAR", "3 SOMER INDEMNIZAT", "4 SOMER NEINDEMNIZAT", "5 LUCRATOR AGRICOL",
                        "6 LUCRATOR PE CONT PROPRIU", "7 CASNIC(A)", "8 ELEV/STUDENT",
                        "9 IN CONCEDIU PENTRU CRESTEREA COPILULUI", "10 FARA OCUPATIE"};

// The code comes from the position, not from the text, so Vechi must stay numbered from 1 without
// gaps: at i = 7, "8 ELEV/STUDENT" is stored as DataID 8 with the text "ELEV/STUDENT".
void ScrieVechi()
{
    BD().exec("DELETE FROM DateGen WHERE Tip = 3");
    for (int i = 0; i < Vechi.size(); ++i)
        BD().exec("INSERT INTO DateGen (Denumire, Tip, DataID, Continut, Ordine) VALUES ('OCUPATIE', 3, ?, ?, ?)",
                  {i + 1, Vechi[i].section(' ', 1), i + 1});
}

} // namespace

TEST_F(BazaMembri, ANewDatabaseHoldsTodaysOccupationCodes)
{
    EXPECT_EQ(Ocupatii(), Noi);
}

TEST_F(BazaMembri, UpgradeRewritesTheEarlierListOnlyWhileNoMemberUsesTheChangedCodes)
{
    struct Caz {
        const char* nume;
        int ocupatie; // of the one member, 0 for none
        QStringList dupa;
    };
    // Only code 1 has the same text in both lists. Code 2 would turn a PENSIONAR into a LUCRATOR
    // INDEPENDENT, and code 10 a FARA OCUPATIE into a LUCRATOR AGRICOL, so one such member keeps
    // the whole list as it was.
    const Caz cazuri[] = {
        {"no member", 0, Noi},
        {"a member with code 1 (unchanged)", 1, Noi},
        {"a member with code 2", 2, Vechi},
        {"a member with code 10", 10, Vechi},
    };
    for (const Caz& c : cazuri) {
        SCOPED_TRACE(c.nume);
        // The cases share one database: an earlier case may have left Noi behind.
        ScrieVechi();
        BD().exec("DELETE FROM CereriMembrii");
        if (c.ocupatie) {
            // Only the links are deleted between cases, so person 1 and application 1 may exist
            // already.
            BD().exec("INSERT INTO Membrii (MembruID, Nume, Prenume, CNP) VALUES (1, 'A', 'B', '1') "
                      "ON CONFLICT DO NOTHING");
            BD().exec("INSERT INTO Cereri (CerereID, NrCerere) VALUES (1, 1) ON CONFLICT DO NOTHING");
            BD().exec("INSERT INTO CereriMembrii (CerereID, MembruID, RudenieID, OcupatieID) VALUES (1, 1, 1, ?)",
                      {c.ocupatie});
        }
        ActualizareBD(BD());
        EXPECT_EQ(Ocupatii(), c.dupa);
        EXPECT_TRUE(ecran().messages().isEmpty()) << ecran().messages().join("; ").toStdString();
    }
    // A list changed by the office is not the earlier one: left alone.
    BD().exec("DELETE FROM CereriMembrii");
    // The last case left Vechi in place. With the links gone, only the changed text can hold the
    // upgrade back.
    BD().exec("UPDATE DateGen SET Continut = 'MUNCITOR' WHERE Tip = 3 AND DataID = 1");
    ActualizareBD(BD());
    EXPECT_EQ(Ocupatii().first(), "1 MUNCITOR");
}
