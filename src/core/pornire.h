#pragma once
// The program's start: one running copy per user on the PC, the settings
// file, the database found and opened, settings loaded, schema brought up
// to date, the self-update, the login, then the main window.

#include <QString>
#include <functional>

namespace kestrova {

struct OptiuniPornire {
    // The program folder: the settings file and, by default, the database live here.
    QString caleProgram;
    // The lock that keeps a second copy of the program from running for the same user.
    QString caleBlocare;
    // The self-update, run when [Generale] OpresteActualizareAutomata is 0.
    std::function<void()> pornireActualizare;
    // Shows the main window.
    std::function<void()> arataFereastraPrincipala;
};

enum class RezultatPornire {
    Ruleaza,   // the main window is shown: the program runs
    Iesire,    // the program ends now
};

class DbError;
// Why the database could not be used, in words for the clerk.
QString CauzaEroareBD(const DbError& e);

// The default lock file of the current user.
QString CaleBlocareImplicita();

RezultatPornire Main(const OptiuniPornire& optiuni);

// Lets a later Main in the same process take the lock again (tests).
void ElibereazaInstanta();

} // namespace kestrova
