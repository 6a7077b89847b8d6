#include "platform/grid/printers.h"

#include <QPrinterInfo>

namespace kestrova {

namespace {
QString& chosen()
{
    static QString name;
    return name;
}
} // namespace

QStringList InstalledPrinters()
{
    return QPrinterInfo::availablePrinterNames();
}

QString CurrentPrinter()
{
    if (!chosen().isEmpty())
        return chosen();
    return QPrinterInfo::defaultPrinterName();
}

bool SetCurrentPrinter(const QString& deviceName)
{
    for (const QString& name : InstalledPrinters()) {
        if (name == deviceName) {
            chosen() = name;
            return true;
        }
    }
    return false;
}

} // namespace kestrova
