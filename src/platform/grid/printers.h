#pragma once
// The program's current printer: chosen by its device name, it stays the
// printer on which grids preview and print for the rest of the run.

#include <QString>
#include <QStringList>

namespace kestrova {

// Device names of the installed printers, in the system's order.
QStringList InstalledPrinters();
// The choice offered beside the printers that writes the pages to a PDF file
// ("Fisier PDF..."), so a PC without a printer can still hand them out.
QString FisierPdf();
// The PDF file the clerk names in the save dialog, `nume` proposed in the
// folder she last chose a PDF file in during this run (at first her
// Documents folder); ".pdf" added when she typed no extension; "" when she
// gave up. Every "Fisier PDF..." asks through it.
QString AlegeFisierPdf(const QString& nume);
// What the clerk reads once a PDF file is written: its pages and where it is
// ("Cele 3 pagini au fost salvate in fisierul PDF:" and the path).
QString MesajPdfSalvat(const QString& cale, int pagini);
// What the clerk reads when what she asked to print, show or save as a PDF
// holds nothing: no page is printed and no file written.
QString MesajNimicDeTiparit();
// The installed printers followed by FisierPdf(): what a printer list offers.
QStringList PrinterChoices();
// The chosen printer, or the system's default printer while none was chosen
// ("" when no printer is installed).
QString CurrentPrinter();
// The first installed printer whose device name equals `deviceName`, or the
// PDF choice, becomes the current printer; false (and no change) when none
// matches.
bool SetCurrentPrinter(const QString& deviceName);
// Printing goes to a PDF file: the PDF choice is current, or no printer is installed.
bool PrintsToPdf();

} // namespace kestrova
