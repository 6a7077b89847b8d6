/*
 * Reads the digits at the start of a fiscal code as a number and turns down a code that reads 0.
 */
#include "payments/codfiscal.h"

#include <QLineEdit>
#include <QString>

#include <limits>

#include "platform/ui/ui.h"

namespace kestrova {

qint64 NumarCodFiscal(const QString& text)
{
    qint64 n = 0;
    qsizetype i = 0;
    while (i < text.size() && text.at(i).isSpace())
        ++i;
    for (; i < text.size() && text.at(i) >= QLatin1Char('0') && text.at(i) <= QLatin1Char('9'); ++i) {
        // Stops before the next digit could overflow and returns the number read so far; any digit
        // still fits after 922337203685477579.
        if (n > (std::numeric_limits<qint64>::max() - 9) / 10)
            break;
        n = n * 10 + (text.at(i).unicode() - '0');
    }
    return n;
}

bool VerificaCodFiscal(QLineEdit* txtCodFiscal)
{
    if (NumarCodFiscal(txtCodFiscal ? txtCodFiscal->text() : QString()) != 0)
        return true;
    ui().message(QStringLiteral("Introduceti codul fiscal!"));
    if (txtCodFiscal)
        txtCodFiscal->setFocus();
    return false;
}

}  // namespace kestrova
