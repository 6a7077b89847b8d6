/*
 * Keeps one printer name for the whole run and answers from it where pages go. The name stays
 * empty until SetCurrentPrinter accepts one, and until then CurrentPrinter falls back to the
 * system's default printer; PrintsToPdf judges that result. The PDF choice is held in the same
 * name as a printer's, so the lists and the setter treat it as one more entry.
 */
#include "platform/grid/printers.h"
#include "platform/ui/numarat.h"
#include "platform/ui/ui.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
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

QString AlegeFisierPdf(const QString& nume)
{
    // Set only after a file was chosen, so a cancelled dialog keeps the last folder; one deleted
    // since then gives way to Documents.
    static QString folder;
    QString unde = folder;
    if (unde.isEmpty() || !QDir(unde).exists())
        unde = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString propus = unde.isEmpty() ? nume : QDir(unde).filePath(nume);
    QString cale = ui().chooseSaveFile(FisierPdf(), propus, QStringLiteral("Fisiere PDF (*.pdf)"));
    if (cale.isEmpty())
        return {};
    // A suffix of any kind counts: "raport" becomes "raport.pdf", while "raport.txt" is kept as
    // typed.
    if (QFileInfo(cale).suffix().isEmpty())
        cale += QStringLiteral(".pdf");
    folder = QFileInfo(cale).absolutePath();
    return cale;
}

QString MesajPdfSalvat(const QString& cale, int pagini)
{
    const QString ce = pagini == 1 ? QStringLiteral("Pagina a fost salvata")
                                   : QStringLiteral("Cele %1 au fost salvate")
                                         .arg(Numarat(pagini, QStringLiteral("pagina"), QStringLiteral("pagini")));
    return ce + QStringLiteral(" in fisierul PDF:\n") + QDir::toNativeSeparators(cale);
}

QString MesajNimicDeTiparit()
{
    return QStringLiteral("Nu este nimic de tiparit: grila este goala. Nu a fost tiparita nici o pagina si nu a fost "
                          "scris nici un fisier.");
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
    // Names are compared exactly, case included, with the printers installed at the time of the
    // call.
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
