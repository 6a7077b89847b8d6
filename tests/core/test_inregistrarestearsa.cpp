// A record another PC deleted while an editor shows it: the check that finds
// it gone, and the editor told so and closed as cancelled.
#include "core/globals.h"
#include "core/inregistrarestearsa.h"
#include "platform/db/database.h"
#include "support/testsupport.h"

#include <QDialog>
#include <gtest/gtest.h>

using namespace kestrova;

// Runs statements that fail against a one-row table and passes each DbError, with an open window,
// to InchideDacaStearsa. For a missing row it must return true, show the message once and hide the
// window; for an unrelated error it must return false and leave both alone.
TEST(InregistrareStearsa, OnlyAGoneRowClosesTheEditorWithItsKindsMessage)
{
    test::TempFolder dir;
    test::ScopedUi sui;
    ResetGlobals();
    ScopedBD bd(dir.file("Kestrova105.mdb"), Database::OpenMode::Create);
    BD().exec("CREATE TABLE Anchete (AnchetaID INTEGER PRIMARY KEY, CerereID INTEGER)");
    BD().exec("INSERT INTO Anchete (AnchetaID, CerereID) VALUES (4, 1)");

    const QString mesaj = MesajInregistrareStearsa(QStringLiteral("Ancheta"));
    EXPECT_EQ(mesaj, "Aceasta Ancheta a fost stearsa de alt utilizator. Modificarile dvs. nu pot avea loc. Aceasta "
                     "fereastra se va inchide!");
    // Row 4 exists, so the check passes; the cases below ask for 5, which was never inserted.
    EXPECT_NO_THROW(CereInregistrarea(BD(), "Anchete", "AnchetaID", 4));

    const struct {
        const char* caz;
        std::function<void()> fa;
        bool inchisa;
    } cazuri[] = {
        {"row gone", [] { CereInregistrarea(BD(), "Anchete", "AnchetaID", 5); }, true},
        {"update of a row gone", [] { BD().execOne("UPDATE Anchete SET CerereID = 2 WHERE AnchetaID = 5"); }, true},
        {"another error", [] { BD().exec("UPDATE Lipsa SET X = 1"); }, false},
    };
    for (const auto& c : cazuri) {
        SCOPED_TRACE(c.caz);
        sui->clear();
        QDialog fereastra;
        // Shown first, since a window never shown would pass the closed check below without being
        // closed.
        fereastra.show();
        try {
            c.fa();
            // Reached only if the statement did not throw, which would leave the handler untested.
            ADD_FAILURE() << "no error";
        } catch (const DbError& e) {
            EXPECT_EQ(InchideDacaStearsa(e, &fereastra, mesaj), c.inchisa);
        }
        EXPECT_EQ(sui->messages(), c.inchisa ? QStringList{mesaj} : QStringList{});
        EXPECT_EQ(fereastra.isVisible(), !c.inchisa);
    }
    // CerereID is still 1: the failed update to 2 aimed at row 5 touched no other row.
    EXPECT_EQ(BD().scalar("SELECT CerereID FROM Anchete WHERE AnchetaID = 4").toInt(), 1);
}
