/*
 * Turns stored values into the texts the forms print, choosing the form of each by the type the
 * value carries.
 */
#include "printforms/valori.h"

#include "printforms/formular.h"

namespace kestrova {

QString TextCamp(const Inregistrare& rand, const QString& coloana)
{
    const QVariant v = rand.value(coloana);
    if (!v.isValid() || v.isNull())
        return {};
    // The value's own type decides, not the column's name: an integer 12 becomes "12", while a
    // floating value is read again as currency for TextSuma.
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return TextSuma(rand.currency(coloana));
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::ULongLong:
    case QMetaType::UInt:
        return QString::number(v.toLongLong());
    default:
        return v.toString();
    }
}

std::optional<QString> TextTipAct(const ListeFormular& liste, qint64 tipAct)
{
    const auto it = liste.TipuriActe.find(tipAct);
    if (it == liste.TipuriActe.end())
        return std::nullopt;
    return it->second;
}

} // namespace kestrova
