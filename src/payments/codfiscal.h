#pragma once

#include <QtGlobal>

class QLineEdit;
class QString;

namespace kestrova {

// The number a fiscal code starts with, read as the old registers read it:
// leading blanks skipped, then the digits; an empty text or one that starts
// with letters gives 0.
qint64 NumarCodFiscal(const QString& text);

// The payment list's and the second reports window's fiscal-code check: a
// code that reads 0 warns "Introduceti codul fiscal!", puts the focus on the
// field when the window has one, and answers false.
bool VerificaCodFiscal(QLineEdit* txtCodFiscal);

}  // namespace kestrova
