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

QString FisierPdf()
{
    return QStringLiteral("Fisier PDF...");
}

QStringList PrinterChoices()
{
    QStringList choices = InstalledPrinters();
    choices.append(FisierPdf());
    return choices;
}

QString CurrentPrinter()
{
    if (!chosen().isEmpty())
        return chosen();
    return QPrinterInfo::defaultPrinterName();
}

bool SetCurrentPrinter(const QString& deviceName)
{
    if (deviceName == FisierPdf()) {
        chosen() = deviceName;
        return true;
    }
    for (const QString& name : InstalledPrinters()) {
        if (name == deviceName) {
            chosen() = name;
            return true;
        }
    }
    return false;
}

bool PrintsToPdf()
{
    const QString name = CurrentPrinter();
    return name.isEmpty() || name == FisierPdf();
}

} // namespace kestrova
