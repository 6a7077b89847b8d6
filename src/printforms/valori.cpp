#include "printforms/valori.h"

#include "printforms/formular.h"

namespace kestrova {

QString TextCamp(const Row& rand, const QString& coloana)
{
    const QVariant v = rand.value(coloana);
    if (!v.isValid() || v.isNull())
        return {};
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

std::optional<QString> TextTipAct(qint64 tipAct)
{
    const std::optional<Row> act =
        BD().first(QStringLiteral("SELECT D.Continut, T.DenScurt FROM DateGen AS D"
                                  " LEFT JOIN TipuriActe AS T ON T.TipActID = D.DataID"
                                  " WHERE D.Tip = 28 AND D.DataID = ?"),
                   {tipAct});
    if (!act)
        return std::nullopt;
    const QString scurt = act->text(QStringLiteral("DenScurt")).trimmed();
    return scurt.isEmpty() ? act->text(QStringLiteral("Continut")) : scurt;
}

} // namespace kestrova
