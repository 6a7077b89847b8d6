#pragma once
// The program's log, through Qt's message handler: what the clerk is not
// shown of a failure (an error's number, a library's own text, the part of
// the program it came from) is written here, for whoever looks after the
// PCs. A message box holds the Romanian words alone.

#include <QLoggingCategory>
#include <QString>

namespace kestrova {

Q_DECLARE_LOGGING_CATEGORY(JurnalErori) // "kestrova.erori"

// One line of the log about a failure.
void JurnalizeazaEroare(const QString& text);

} // namespace kestrova
