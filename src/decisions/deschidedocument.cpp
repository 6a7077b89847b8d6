#include "decisions/deschidedocument.h"

#include "core/globals.h"
#include "platform/rtf/rtf.h"
#include "platform/ui/ui.h"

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
    switch (AppWord) {
    case 1:
    case 3:
        if (!ui().openExternal(caleDocument))
            raporteaza(QStringLiteral("Nu exista o aplicatie pentru documentele rtf."));
        return;
    case 2:
        if (!ui().startProgram(QStringLiteral("soffice"), {QStringLiteral("--writer"), caleDocument}))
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
    QString eroare;
    if (rtf::documentDeschis(cale) || !rtf::scrie(cale, text, &eroare)) {
        ui().message(mesajDeschis, icon);
        return false;
    }
    return true;
}

} // namespace kestrova
