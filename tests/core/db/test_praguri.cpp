/*
 * Checks the income thresholds text in two stages. The database test reads the PRAGURI_VENIT row
 * of a new database through PraguriVenit, then rewrites its content case by case and finally
 * deletes it, comparing the returned text and the recorded message. The plain test needs no
 * database and gives texts straight to VerificaPraguri, which is stricter: "|" passes the reader
 * but is NuSuntNumere there.
 */
#include "bdtest.h"

#include "core/praguri.h"

using namespace kestrova;
using namespace kestrova::test;

TEST_F(DosarBD, PraguriVenitReadsTheStoredThresholdsOrTellsWhatIsWrong)
{
    CreeazaBazaNoua(dir.path());
    ScopedBD bd(fisierBD());
    EXPECT_EQ(Functii::PraguriVenit(), "210.2|557.03");
    EXPECT_TRUE(ecran().messages().isEmpty());

    struct Caz { QVariant continut; const char* rezultat; const char* mesaj; };
    const Caz cazuri[] = {
        {" 200|500 ", " 200|500 ", nullptr}, // returned as stored, not trimmed
        {"|", "|", nullptr},                 // the pieces are not checked here
        {"210.2", "", "Format praguri gresit!"},
        {"", "", "Nu sunt definite praguri venit!"},
        {"   ", "", "Nu sunt definite praguri venit!"},
        {QVariant(), "", "Nu sunt definite praguri venit!"},
    };
    for (const Caz& c : cazuri) {
        ecran().clear();
        // Each case overwrites the row that a new database already has, so the deletion has to
        // come after the loop: an UPDATE would find nothing to change.
        BD().exec("UPDATE DateGen SET Continut = ? WHERE Denumire = 'PRAGURI_VENIT'", {c.continut});
        EXPECT_EQ(Functii::PraguriVenit(), c.rezultat) << c.continut.toString().toStdString();
        if (!c.mesaj) {
            EXPECT_TRUE(ecran().shown().isEmpty());
            continue;
        }
        ASSERT_EQ(ecran().shown().size(), 1);
        EXPECT_EQ(ecran().shown()[0].text, c.mesaj);
        EXPECT_EQ(ecran().shown()[0].title, "Eroare");
        EXPECT_EQ(ecran().shown()[0].icon, MsgIcon::Critical);
    }

    ecran().clear();
    BD().exec("DELETE FROM DateGen WHERE Denumire = 'PRAGURI_VENIT'");
    EXPECT_EQ(Functii::PraguriVenit(), "");
    EXPECT_EQ(ecran().messages(), QStringList{"PRAGURI_VENIT nu exista!"});
}

TEST(Praguri, OneCheckOfTheText)
{
    using S = Functii::StarePraguri;
    struct Caz { const char* text; S stare; };
    // Blanks around the numbers and a decimal comma are accepted, while "1|" fails because its
    // second piece is empty.
    for (const Caz& c : {Caz{"210.2|557.03", S::Valide}, Caz{" 200 | 500 ", S::Valide}, Caz{"210,2|557", S::Valide},
                         Caz{"", S::Goale}, Caz{"  ", S::Goale}, Caz{"210.2", S::FaraBara}, Caz{"|", S::NuSuntNumere},
                         Caz{"a|b", S::NuSuntNumere}, Caz{"1|2'", S::NuSuntNumere}, Caz{"1|", S::NuSuntNumere}})
        EXPECT_EQ(Functii::VerificaPraguri(c.text), c.stare) << c.text;
}
