#pragma once
// The program's current printer: chosen by its device name, it stays the
// printer on which grids preview and print for the rest of the run.

#include <QString>
#include <QStringList>

namespace kestrova {

// Device names of the installed printers, in the system's order.
QStringList InstalledPrinters();
// The chosen printer, or the system's default printer while none was chosen
// ("" when no printer is installed).
QString CurrentPrinter();
// The first installed printer whose device name equals `deviceName` becomes
// the current printer; false (and no change) when none matches.
bool SetCurrentPrinter(const QString& deviceName);

} // namespace kestrova
