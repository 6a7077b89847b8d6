#include "platform/ui/numartastat.h"

namespace kestrova {

namespace {

QString motivCaracter(const FormatNumar& f)
{
    return f.zecimale > 0 ? QStringLiteral("Campul primeste doar un numar, cu virgula pentru zecimale.")
                          : QStringLiteral("Campul primeste doar cifre.");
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
    if (!r.valoare)
        r.motiv = motivCaracter(f);
    return r;
}

} // namespace kestrova
