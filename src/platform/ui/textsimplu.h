#pragma once
// A label shows its text as written: a name such as `O'Brien "Ion" &amp; <b>x</b>`
// from the register or a file is never read as markup. Every label of the
// program (its own, the status bar's panels, the message boxes' texts and the
// tool tips, which Qt shows through a label too) whose text format is left
// at Qt's "guess" becomes plain text before it is first shown; a label the
// program means as rich text says so with Qt::RichText.
//
// Installed once on the application by the window kit as the application
// starts, so every program and test that shows a window has it.

#include <QString>

class QCoreApplication;
class QLabel;

namespace kestrova {

void InstaleazaTextSimplu(QCoreApplication& app);

// The label's text as it reads on the screen.
QString TextAfisat(const QLabel& eticheta);

} // namespace kestrova
