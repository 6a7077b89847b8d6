#pragma once
// The heating-aid statements window opened from the main window: the clerk
// picks the statement by its name, the window opens over "Incalzire.db".

#include <QList>
#include <QString>
#include <optional>

class QWidget;

namespace kestrova {

// A statement of the heating-aid window: its mode and its name.
struct ModIncalzire {
    int mod = 0;
    QString nume;
};
// Every statement the window makes, in the order of their modes.
const QList<ModIncalzire>& ModuriIncalzire();

// The statement chosen in the choice window ("frmAlegeStat"); nothing on Cancel.
std::optional<int> AlegeModIncalzire(QWidget* parinte = nullptr);

// Asks for the statement and shows the window. Without "Incalzire.db" in the
// database folder it says so and opens nothing; without an active session
// the window says so itself (the archived statements still open).
void DeschideIncalzire(QWidget* parinte = nullptr);

} // namespace kestrova
