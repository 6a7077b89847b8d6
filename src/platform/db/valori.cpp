// Values as they go into the file and come out of it: search keys, dates,
// amounts and bound parameters.
#include "platform/db/interne.h"

#include <cmath>

namespace kestrova {

using namespace bdintern;

QString CheieCautare(const QString& text)
{
    // Blanks around dropped and a run of blanks inside as one ("  Marian  Ion "
    // is "Marian Ion"); lower case (Ă, Â, Î, Ș, Ş, Ț, Ţ become their small
    // letters), then the Romanian letters without their marks.
    // A letter written with combining marks (NFD) is the letter: the key
    // is taken from the composed form (NFC), so "S" and a comma below is "ș".
    // Only a text with a character from U+0300 on can have another form.
    QString cheie = text.simplified();
    for (const QChar ch : std::as_const(cheie))
        if (ch.unicode() >= 0x0300) {
            cheie = cheie.normalized(QString::NormalizationForm_C);
            break;
        }
    cheie = std::move(cheie).toCaseFolded();
    for (QChar& c : cheie) {
        switch (c.unicode()) {
        case 0x0103: // ă
        case 0x00E2: // â
            c = u'a';
            break;
        case 0x00EE: // î
            c = u'i';
            break;
        case 0x0219: // ș
        case 0x015F: // ş
            c = u's';
            break;
        case 0x021B: // ț
        case 0x0163: // ţ
            c = u't';
            break;
        default:
            break;
        }
    }
    return cheie;
}

QString EscapeLike(const QString& text)
{
    QString out;
    out.reserve(text.size() + 4);
    for (const QChar ch : text) {
        if (ch == u'\\' || ch == u'%' || ch == u'_')
            out += u'\\';
        out += ch;
    }
    return out;
}

QString CautaPrefix(const QString& text)
{
    return EscapeLike(CheieCautare(text)) + u'%';
}

// ---- values ---------------------------------------------------------------

QVariant dateToDb(const QDate& d)
{
    if (!d.isValid() || d.year() < 1900)
        return {};
    return d.toString(Qt::ISODate);
}

QDate dateFromDb(const QVariant& v)
{
    if (v.isNull() || v.typeId() != QMetaType::QString)
        return {};
    const QString text = v.toString();
    // The stored form read at once; anything else the long way.
    if (const std::optional<QDate> d = dataIso(text.utf16(), text.size()))
        return *d;
    const QDate d = QDate::fromString(text.left(10), Qt::ISODate);
    if (!d.isValid() || d.year() < 1900)
        return {};
    return d;
}

Currency currencyFromDb(const QVariant& v, const QString& where)
{
    if (v.isNull())
        return {};
    std::optional<Currency> c;
    switch (v.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int: {
        const qlonglong lei = v.toLongLong();
        if (lei >= Currency::MinLei && lei <= Currency::MaxLei)
            c = Currency::fromLei(lei);
        break;
    }
    case QMetaType::ULongLong:
    case QMetaType::UInt: {
        const qulonglong lei = v.toULongLong();
        if (lei <= qulonglong(Currency::MaxLei))
            c = Currency::fromLei(qlonglong(lei));
        break;
    }
    case QMetaType::Double:
        c = Currency::fromDoubleChecked(v.toDouble());
        break;
    default:
        c = Currency::parse(v.toString());
        break;
    }
    if (!c)
        throw DbError(DbError::Kind::Other,
                      QStringLiteral("Valoarea \"%1\"%2 nu este o suma de bani valida")
                          .arg(v.toString().left(40), where.isEmpty() ? QString() : QStringLiteral(" din ") + where));
    return *c;
}

Param::Param(Currency c)
{
    if (c.raw() % Currency::Scale == 0) {
        m_value = qlonglong(c.wholeLei());
        return;
    }
    // An amount with decimals is stored as a double, which gives it back
    // exactly up to 11 whole digits: a longer one is refused, never stored
    // as another number.
    std::int64_t limita = 1;
    for (int i = 0; i < Currency::CifreIntregiCuZecimale; ++i)
        limita *= 10;
    if (c.wholeLei() >= limita || c.wholeLei() <= -limita)
        throw DbError(DbError::Kind::Other,
                      QStringLiteral("Suma %1 are prea multe cifre ca sa fie pastrata exact: o suma cu zecimale are cel "
                                     "mult %2 cifre inainte de virgula.")
                          .arg(c.toPlainString().replace(u'.', u','))
                          .arg(Currency::CifreIntregiCuZecimale));
    m_value = static_cast<double>(c.raw()) / Currency::Scale;
}

Param::Param(const QDate& d) : m_value(dateToDb(d)) {}

Param::Param(const QVariant& v)
{
    if (v.isNull())
        return;
    if (v.typeId() == QMetaType::QDate)
        m_value = dateToDb(v.toDate());
    else if (v.typeId() == QMetaType::QDateTime)
        m_value = dateToDb(v.toDateTime().date());
    else if (v.typeId() == QMetaType::Bool)
        m_value = qlonglong(v.toBool() ? 1 : 0);
    else
        m_value = v;
}

void CheiInGrupuri(const QList<qint64>& chei, const std::function<void(const QString& semne, const Params& valori)>& f,
                   const Params& inainte)
{
    constexpr qsizetype Grup = 500;
    for (qsizetype i = 0; i < chei.size(); i += Grup) {
        Params p = inainte;
        QString semne;
        for (qsizetype j = i; j < std::min(chei.size(), i + Grup); ++j) {
            p << chei[j];
            semne += semne.isEmpty() ? QStringLiteral("?") : QStringLiteral(",?");
        }
        f(semne, p);
    }
}

} // namespace kestrova
