#include "decisions/campuri.h"

#include "core/functii.h"
#include "core/globals.h"
#include "platform/ui/listacodata.h"

#include <QLineEdit>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <cmath>
#include <limits>

namespace kestrova::decizii {

Currency ValoareNumerica(const QString& text)
{
    static const QRegularExpression numar(QStringLiteral("^\\s*(\\d*(?:[.,]\\d*)?)"));
    const QRegularExpressionMatch m = numar.match(text);
    QString cifre = m.hasMatch() ? m.captured(1) : QString();
    if (cifre.startsWith(u'.') || cifre.startsWith(u','))
        cifre.prepend(u'0');
    if (cifre.endsWith(u'.') || cifre.endsWith(u','))
        cifre.chop(1);
    if (cifre.isEmpty())
        return Currency();
    return Currency::parse(cifre).value_or(Currency());
}

qint32 ValoareIntreaga(const QString& text)
{
    const Currency v = ValoareNumerica(text).roundedHalfEven(0);
    const std::int64_t lei = v.wholeLei();
    if (lei > std::numeric_limits<qint32>::max())
        return std::numeric_limits<qint32>::max();
    return static_cast<qint32>(lei);
}

Interval IntervalTastat(const QString& min, const QString& max)
{
    return {min.trimmed().isEmpty() ? std::numeric_limits<qint32>::min() : ValoareIntreaga(min),
            max.trimmed().isEmpty() ? std::numeric_limits<qint32>::max() : ValoareIntreaga(max)};
}

int AnPatruCifre(int an)
{
    if (an >= 0 && an <= 29)
        return 2000 + an;
    if (an >= 30 && an <= 99)
        return 1900 + an;
    return an;
}

void IncarcaLuni(ListaCodata* lista)
{
    lista->clear();
    for (int luna = 1; luna <= 12; ++luna)
        lista->adauga(luna, NumeLuni[static_cast<std::size_t>(luna)]);
    lista->alege(-1);
}


void CifreSi(QLineEdit* camp, const QString& separatori)
{
    const QString model = separatori.isEmpty()
                              ? QStringLiteral("[0-9]*")
                              : QStringLiteral("[0-9%1]*").arg(QRegularExpression::escape(separatori));
    camp->setValidator(new QRegularExpressionValidator(QRegularExpression(model), camp));
}

} // namespace kestrova::decizii
