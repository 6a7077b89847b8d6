#pragma once
// Opening a written document in the word processor the settings name
// (AppWord), always through the Ui service.

#include "platform/ui/ui.h"

#include <QString>

namespace kestrova {

// 1 (Word) and 3 (WordPad): the desktop's program for the file; 2: LibreOffice
// Writer; 4 and 5: WPS Office when installed; any other value: nothing. A
// failure is told to the clerk here, so callers see none.
void DeschideDocument(const QString& caleDocument);

} // namespace kestrova

#include <QByteArray>

namespace kestrova {

// Writes a document over the previous one, whole or not at all. When the
// word processor still holds the previous one (LibreOffice's lock file
// beside it) the clerk gets `mesajDeschis`; a write that fails (a full disk,
// a folder that cannot be written) is told with its reason; either way
// nothing is written and the previous document stays.
bool ScrieDocument(const QString& cale, const QByteArray& text,
                   const QString& mesajDeschis = QStringLiteral("Inchideti documentul deschis anterior!"),
                   MsgIcon icon = MsgIcon::Warning);

} // namespace kestrova
