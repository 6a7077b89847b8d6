#pragma once
// The program speaks Romanian whatever the PC's language: the texts Qt
// itself shows (the right-click menu of a field, the scroll bars' menu, the
// colour, font and file pickers with their overwrite question, the print
// preview's tool bar, the page setup, the standard buttons) are Romanian, and
// Romanian is the default locale, so calendars show Romanian month and day
// names. Amounts and dates the program writes keep their own formatting.
//
// Called once at start, after the application object is made and before
// any window.

class QCoreApplication;
class QString;

namespace kestrova {

void InstaleazaLimbaRomana(QCoreApplication& app);

// The Romanian of one of Qt's own texts ("&Copy" gives "&Copiaza"); the
// empty text for a text the program does not translate.
QString TraducereQt(const char* text);

} // namespace kestrova
