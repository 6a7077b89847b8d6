#pragma once
// The program's start: one running copy per user and program folder, the settings
// file, the database found and opened, settings loaded, schema brought up
// to date, the self-update, the login, then the main window.

#include <QString>
#include <functional>

namespace kestrova {

struct OptiuniPornire {
    // The program folder: the settings file and, by default, the database live here.
    QString caleProgram;
    // The lock that keeps a second copy of the program from running for the
    // same user and program folder.
    QString caleBlocare;
    // How long to wait for that lock: 0 for a plain start (a running copy
    // ends this one at once, with "Programul este deja pornit."). A restart
    // of the self-update waits for the copy before it to end and, past the
    // wait, ends with a message.
    int asteptareBlocareMs = 0;
    // The self-update, run when [Generale] OpresteActualizareAutomata is 0.
    // It answers whether start-up goes on; false ends the program (it has
    // started the next copy of itself, or the update cannot go on).
    std::function<bool()> pornireActualizare;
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

// Waiting for a restart's lock: 30 s.
inline constexpr int AsteptareRepornireMs = 30000;

// The lock file of the current user for the program folder, in the
// temporary folder (dosarTemporar, or the system's when empty).
QString CaleBlocareImplicita(const QString& caleProgram, const QString& dosarTemporar = {});

// A window started by its switch runs beside a running copy under a lock
// of its own: this file in a folder "Kestrova105-XXXXXX" made for it in the
// temporary folder (FolderBlocareProprie). A start that was killed leaves
// the folder; a later start removes it once no running program holds the
// lock in it.
inline QString NumeBlocareProprie()
{
    return QStringLiteral("Kestrova105.lock");
}
// The template of that folder, in the temporary folder.
QString FolderBlocareProprie();

RezultatPornire Main(const OptiuniPornire& optiuni);

// Lets a later Main in the same process take the lock again (tests).
void ElibereazaInstanta();

} // namespace kestrova
