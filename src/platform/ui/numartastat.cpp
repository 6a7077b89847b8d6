#include "platform/ui/numartastat.h"

namespace kestrova {

namespace {

QString motivCaracter(const FormatNumar& f)
{
    return f.zecimale > 0 ? QStringLiteral("Campul primeste doar un numar, cu virgula pentru zecimale.")
                          : QStringLiteral("Campul primeste doar cifre.");
}

// Why a number read whole is outside the field's range ("" when inside).
QString motivInterval(const Currency& v, const FormatNumar& f, bool intreg)
{
    if (intreg ? (f.minim && v < Currency::fromLei(*f.minim)) || (f.maxim && v > Currency::fromLei(*f.maxim))
               : f.maxim && v > Currency::fromLei(*f.maxim))
        return TextInterval(f);
    return {};
}

} // namespace

QString CuNumar(int n, const QString& unu, const QString& multe)
{
    if (n == 1)
        return unu;
    // From twenty on, and for whole hundreds, the noun takes "de".
    const int rest = n % 100;
    const bool de = n >= 20 && (rest == 0 || rest >= 20);
    return QString::number(n) + (de ? QStringLiteral(" de ") : QStringLiteral(" ")) + multe;
}

QString TextInterval(const FormatNumar& f)
{
    if (f.minim && f.maxim)
        return QStringLiteral("Campul primeste un numar intre %1 si %2.").arg(*f.minim).arg(*f.maxim);
    if (f.maxim)
        return QStringLiteral("Campul primeste un numar de cel mult %1.").arg(*f.maxim);
    return QStringLiteral("Campul primeste un numar de cel putin %1.").arg(f.minim.value_or(0));
}

QString MotivRefuzNumar(const QString& text, const FormatNumar& f)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (f.blancuri && i < n && text[i].isSpace())
        ++i;
    // A code of digits (no blanks) has no sign either.
    if (i < n && f.blancuri && (text[i] == u'-' || text[i] == u'+')) {
        if (text[i] == u'-' && !f.negativ)
            return QStringLiteral("Campul nu primeste numere negative.");
        ++i;
    }
    int inainte = 0;   // digits before the comma, leading zeros not counted
    int dupa = 0;
    bool virgula = false;
    bool punct = false; // the decimal point typed was "."
    bool blancDupa = false; // a blank after the number: only blanks may follow
    for (; i < n; ++i) {
        const QChar c = text[i];
        if (c.isSpace() && f.blancuri) {
            blancDupa = true;
            continue;
        }
        if (blancDupa)
            return QStringLiteral("Campul primeste un singur numar.");
        if (c == u',' || c == u'.') {
            if (f.zecimale == 0)
                return QStringLiteral("Campul primeste un numar intreg, fara zecimale.");
            if (virgula)
                return QStringLiteral("Numarul are o singura virgula, pentru zecimale; nu se scriu puncte intre mii.");
            virgula = true;
            punct = c == u'.';
            continue;
        }
        if (c < u'0' || c > u'9')
            return (c == u'-' || c == u'+') && f.blancuri ? QStringLiteral("Campul primeste un singur numar.")
                                                         : motivCaracter(f);
        if (virgula) {
            if (++dupa > f.zecimale)
                // "1.234" in a field of two decimals: a dot between thousands.
                return QStringLiteral("Campul primeste cel mult %1%2")
                    .arg(CuNumar(f.zecimale, QStringLiteral("o zecimala"), QStringLiteral("zecimale")),
                         punct && f.zecimale < 3 ? QStringLiteral("; nu se scriu puncte intre mii.") : QStringLiteral("."));
        } else {
            if (inainte > 0 || c != u'0')
                ++inainte;
            // A code of digits is as long as its field; a number fits an amount.
            const int maxim = f.cifre > 0 ? f.cifre : (f.blancuri ? 14 : 0);
            if (maxim > 0 && inainte > maxim)
                return QStringLiteral("Campul primeste cel mult %1.").arg(CuNumar(maxim, QStringLiteral("o cifra"), QStringLiteral("cifre")));
        }
    }
    // A number over the top of its range only grows with the next digits;
    // one under the bottom may still be on its way (the "1" of "12").
    if (f.maxim && inainte > 0) {
        QString cifre = text.trimmed();
        if (cifre.endsWith(u',') || cifre.endsWith(u'.'))
            cifre.chop(1);
        if (const std::optional<Currency> v = Currency::parse(cifre))
            return motivInterval(*v, f, false);
    }
    return {};
}

NumarCitit CitesteNumar(const QString& text, const FormatNumar& f)
{
    NumarCitit r;
    const QString t = f.blancuri ? text.trimmed() : text;
    if (t.isEmpty()) {
        r.gol = true;
        r.motiv = QStringLiteral("Campul nu are nici un numar.");
        return r;
    }
    r.motiv = MotivRefuzNumar(t, f);
    if (!r.motiv.isEmpty())
        return r;
    // What is left is one number, perhaps not finished ("-", "12,").
    QString cifre = t;
    if (cifre.endsWith(u',') || cifre.endsWith(u'.'))
        cifre.chop(1);
    r.valoare = Currency::parse(cifre);
    if (!r.valoare) {
        r.motiv = motivCaracter(f);
    } else if (QString motiv = motivInterval(*r.valoare, f, true); !motiv.isEmpty()) {
        r.valoare.reset();
        r.motiv = motiv;
    }
    return r;
}

} // namespace kestrova
