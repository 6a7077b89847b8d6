#pragma once
// A stored value as the forms write it: a text as it stands, a number
// without grouping or trailing zeros, an amount as TextSuma gives it;
// Null is the empty text.

#include "printforms/dateformular.h"

#include <optional>

namespace kestrova {

QString TextCamp(const Inregistrare& rand, const QString& coloana);

// The identity-document kind as the forms' three cells take it: the short
// name ("CI") the code has in TipuriActe, else the text of list 28; nothing
// when list 28 has no row for the code.
std::optional<QString> TextTipAct(const ListeFormular& liste, qint64 tipAct);

} // namespace kestrova
