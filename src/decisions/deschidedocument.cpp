/*
 * Writes a finished document to disk and opens it in the program chosen by setari().AppWord.
 * ScrieDocument comes first and its result decides whether there is a new document to open. Both
 * functions tell the clerk about a failure themselves, so a caller should not add a message of its
 * own.
 */
#include "decisions/deschidedocument.h"

#include "core/globals.h"
#include "platform/ini/scriereintreaga.h"
#include "platform/rtf/rtf.h"
#include "platform/ui/ui.h"

#include <QDir>
#include <QStandardPaths>

namespace kestrova {

namespace {

void raporteaza(const QString& motiv)
{
    ui().message(QStringLiteral("Setati corect din Optiuni, aplicatia pentru deschiderea rtf-ului: "
                                "MS Word sau Oppen Office Writer\r\n")
                 + motiv);
}

} // namespace

void DeschideDocument(const QString& caleDocument)
{
    switch (setari().AppWord) {
    case 1:
    case 3: {
        QString motiv;
        // The reason from the desktop is preferred; the fixed text stands in when none was given,
        // so the clerk never sees the settings hint alone.
        if (!ui().openExternal(caleDocument, &motiv))
            raporteaza(motiv.isEmpty() ? QStringLiteral("Nu exista o aplicatie pentru documentele rtf.") : motiv);
        return;
    }
    case 2:
        // Looked up before starting, so that a missing program and one that fails to start get
        // different messages.
        if (QStandardPaths::findExecutable(QStringLiteral("soffice")).isEmpty())
            raporteaza(QStringLiteral("Programul soffice (LibreOffice Writer) nu este instalat."));
        else if (!ui().startProgram(QStringLiteral("soffice"), {QStringLiteral("--writer"), caleDocument}))
            raporteaza(QStringLiteral("Programul soffice nu poate fi pornit."));
        return;
    case 4:
    case 5: {
        const QString wps = QStandardPaths::findExecutable(QStringLiteral("wps"));
        if (wps.isEmpty()) {
            raporteaza(QStringLiteral("Programul wps nu este instalat."));
            return;
        }
        if (!ui().startProgram(wps, {caleDocument}))
            raporteaza(QStringLiteral("Programul wps nu poate fi pornit."));
        return;
    }
    default:
        return;
    }
}

bool ScrieDocument(const QString& cale, const QByteArray& text, const QString& mesajDeschis, MsgIcon icon)
{
    QString blocare;
    // Tested before the write, because afterwards the previous document would already be replaced
    // under the open word processor. The path found is added to the message.
    if (rtf::documentDeschis(cale, &blocare)) {
        ui().message(mesajDeschis + QStringLiteral("\r\n(") + QDir::toNativeSeparators(blocare) +
                         QStringLiteral(")"),
                     icon);
        return false;
    }
    // A write that fails is not a document held open: its reason is told.
    QString eroare;
    if (!rtf::scrie(cale, text, &eroare)) {
        ui().message(MesajNescris(cale, RezultatScriere::Esuat(eroare)), MsgIcon::Critical);
        return false;
    }
    return true;
}

} // namespace kestrova
