#include "platform/ui/numartastat.h"
#include "platform/ui/valoaretinuta.h"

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

// The parts of a number written with dots between its thousands: its sign,
// its first digits (not a lone 0), its groups of three digits after each
// dot, and what follows a comma ("1.000", "-12.345", "1.000,50").
struct PuncteMii {
    QString semn, cifre, zecimale;
    int grupe = 0;
    bool virgula = false;
};

std::optional<PuncteMii> puncteMii(const QString& text)
{
    const QString t = text.trimmed();
    PuncteMii p;
    qsizetype i = 0;
    if (i < t.size() && (t[i] == u'-' || t[i] == u'+'))
        p.semn = t[i++] == u'-' ? QStringLiteral("-") : QString();
    const auto cifra = [&](qsizetype k) { return k < t.size() && t[k] >= u'0' && t[k] <= u'9'; };
    for (; cifra(i); ++i)
        p.cifre += t[i];
    // Zeros in front are no thousands: "0.164" is a fraction.
    if (p.cifre.isEmpty() || p.cifre.count(u'0') == p.cifre.size())
        return std::nullopt;
    while (i < t.size() && t[i] == u'.') {
        if (!cifra(i + 1) || !cifra(i + 2) || !cifra(i + 3) || cifra(i + 4))
            return std::nullopt;
        p.cifre += t.mid(i + 1, 3);
        ++p.grupe;
        i += 4;
    }
    if (p.grupe == 0)
        return std::nullopt;
    if (i < t.size() && t[i] == u',') {
        p.virgula = true;
        for (++i; cifra(i); ++i)
            p.zecimale += t[i];
    }
    return i == t.size() ? std::optional<PuncteMii>(p) : std::nullopt;
}

// A field's reason as what follows "campul nu primeste X:": "Campul
// primeste cel mult 4 cifre." becomes "primeste cel mult 4 cifre".
QString CaPropozitie(QString text)
{
    if (text.endsWith(u'.'))
        text.chop(1);
    if (text.startsWith(QStringLiteral("Campul ")))
        text.remove(0, 7);
    else if (!text.isEmpty())
        text[0] = text[0].toLower();
    return text;
}

// A dot that may stand between thousands is no decimal point the field
// guesses: "1.000" is a thousand in Romanian writing and 1 elsewhere, so the
// clerk says which ("" when the text has no such dot, or may still become a
// number of more decimals: "1.000" on its way to "1.0005"). Each way of
// writing it offered is one the field takes; when the field takes neither,
// the reason is why it does not take the number.
QString motivPuncteMii(const QString& text, const FormatNumar& f, bool intreg, bool tastat)
{
    if (!f.blancuri)
        return {};
    const std::optional<PuncteMii> p = puncteMii(text);
    if (!p)
        return {};
    // "-1.000" where no number is negative: the sign is what is wrong.
    if (!p->semn.isEmpty() && !f.negativ)
        return QStringLiteral("Campul nu primeste numere negative.");
    const bool oZecimala = p->grupe == 1 && !p->virgula; // "1.000": a thousand, or 1 with three decimals
    if (oZecimala && !intreg && f.zecimale > 3)
        return {};
    // A text the program wrote ("186.534", an amount of three decimals) has
    // a decimal point: only the clerk's typing is asked.
    if (oZecimala && !tastat && f.zecimale >= 3)
        return {};
    QString cifre = p->cifre; // without zeros in front: "01.000" is 1000
    while (cifre.size() > 4 && cifre.startsWith(u'0'))
        cifre.remove(0, 1);
    // The number as thousands, its decimals kept, or without the zeros past
    // the field's decimals ("2.500,00" is 2500 in a whole-number field).
    QString zecimale = p->virgula ? p->zecimale : QString();
    const QString mii = p->semn + cifre + (zecimale.isEmpty() ? QString() : u',' + zecimale);
    while (zecimale.size() > f.zecimale && zecimale.endsWith(u'0'))
        zecimale.chop(1);
    const QString miiScurt = p->semn + cifre + (zecimale.isEmpty() ? QString() : u',' + zecimale);
    const NumarCitit caMii = CitesteNumar(mii, f);
    const QString miiPrimit = caMii.ok() ? mii : CitesteNumar(miiScurt, f).ok() ? miiScurt : QString();
    // The number with three decimals ("1,000").
    const QString caZecimale = oZecimala ? p->semn + cifre.chopped(3) + u',' + cifre.right(3) : QString();
    const bool zecimalePrimite = !caZecimale.isEmpty() && CitesteNumar(caZecimale, f).ok();
    if (!miiPrimit.isEmpty() && zecimalePrimite)
        return QStringLiteral("Punctul poate desparti miile sau zecimalele: scrieti %1 sau %2.").arg(miiPrimit, caZecimale);
    if (!miiPrimit.isEmpty())
        return QStringLiteral("Nu se scriu puncte intre mii: scrieti %1.").arg(miiPrimit);
    const QString motivMii = CitesteNumar(miiScurt, f).motiv;
    if (zecimalePrimite)
        return QStringLiteral("Nu se scriu puncte intre mii, iar campul nu primeste %1: %2. Pentru zecimale scrieti %3.")
            .arg(miiScurt, CaPropozitie(motivMii), caZecimale);
    // Neither: why the field does not take the number ("2.500,50" where
    // no decimals are, "1.000.000" where four digits are).
    return motivMii;
}

} // namespace

QString MotivPreaMare()
{
    return QStringLiteral("Numarul este mai mare decat poate tine o suma.");
}

bool EsteCuPuncteMii(const QString& text)
{
    return puncteMii(text).has_value();
}

namespace {

// Whether the text is written as a number: a sign, digits and one "," or
// "." among them, or dots between thousands ("48,5", "-3", "1.000,50").
bool EsteNumarScris(const QString& text)
{
    if (puncteMii(text))
        return true;
    const QString t = text.trimmed();
    qsizetype i = t.startsWith(u'-') || t.startsWith(u'+') ? 1 : 0;
    int cifre = 0, separatoare = 0;
    for (; i < t.size(); ++i) {
        if (t[i] >= u'0' && t[i] <= u'9')
            ++cifre;
        else if ((t[i] == u',' || t[i] == u'.') && ++separatoare == 1)
            continue;
        else
            return false;
    }
    return cifre > 0;
}

} // namespace

bool NumarNeprimit(const QString& text, const FormatNumar& f)
{
    const NumarCitit n = CitesteNumarTastat(text, f);
    return f.blancuri && !n.ok() && !n.gol && EsteNumarScris(text);
}

FelTextTinut FelTextNumar(const QString& text, const FormatNumar& f)
{
    if (!f.blancuri)
        return FelTextTinut::Text;
    return NumarNeprimit(text, f) ? FelTextTinut::NumarNeprimit : FelTextTinut::Nenumar;
}

QString TextTinut(const QString& text, const QString& motiv, FelTextTinut fel)
{
    if (fel == FelTextTinut::DinLista)
        return motiv;
    const QString valoare = fel == FelTextTinut::Nenumar ? QStringLiteral("\"%1\" nu este un numar. %2")
        : fel == FelTextTinut::NumarNeprimit            ? QStringLiteral("\"%1\" nu poate fi pastrat. %2")
                                                        : QStringLiteral("\"%1\" nu este corect. %2");
    return valoare.arg(text, motiv);
}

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

namespace {

// Why the text is not a number of the field; `intreg`: the text is all the
// clerk typed (not one on its way to a number).
QString motivRefuz(const QString& text, const FormatNumar& f, bool intreg, bool tastat)
{
    if (QString m = motivPuncteMii(text, f, intreg, tastat); !m.isEmpty())
        return m;
    qsizetype i = 0;
    const qsizetype n = text.size();
    // A character no number holds is the reason, wherever it stands: "1.000
    // lei" is told it takes a number, not how many decimals.
    for (const QChar c : text)
        if (!((c >= u'0' && c <= u'9') || c == u',' || c == u'.' || (f.blancuri && (c.isSpace() || c == u'-' || c == u'+'))))
            return !f.blancuri && c.isSpace() ? QStringLiteral("Campul primeste doar cifre, fara blancuri.")
                                              : motivCaracter(f);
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
            // A code of digits has no comma: it is a character it does not hold.
            if (!f.blancuri)
                return motivCaracter(f);
            if (f.zecimale == 0)
                return QStringLiteral("Campul primeste un numar intreg, fara zecimale.");
            if (virgula)
                return QStringLiteral("Numarul are o singura virgula, pentru zecimale; nu se scriu puncte intre mii.");
            virgula = true;
            continue;
        }
        if (c < u'0' || c > u'9')
            return (c == u'-' || c == u'+') && f.blancuri ? QStringLiteral("Campul primeste un singur numar.")
                                                         : motivCaracter(f);
        if (virgula) {
            // (A dot between thousands, "1.234", is told apart before.)
            if (++dupa > f.zecimale)
                return QStringLiteral("Campul primeste cel mult %1.")
                    .arg(CuNumar(f.zecimale, QStringLiteral("o zecimala"), QStringLiteral("zecimale")));
            // An amount with decimals is kept as the database can give it
            // back: more whole digits would come back as another number.
            if (c != u'0' && inainte > Currency::CifreIntregiCuZecimale)
                return QStringLiteral("Un numar cu zecimale are cel mult %1 inainte de virgula.")
                    .arg(CuNumar(Currency::CifreIntregiCuZecimale, QStringLiteral("o cifra"), QStringLiteral("cifre")));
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
    // Digits past what an amount holds only grow with the next ones.
    if (inainte > 0 && f.blancuri) {
        QString cifre = text.trimmed();
        if (cifre.endsWith(u',') || cifre.endsWith(u'.'))
            cifre.chop(1);
        if (!Currency::parse(cifre))
            return MotivPreaMare();
    }
    return {};
}

} // namespace

QString MotivRefuzNumar(const QString& text, const FormatNumar& f)
{
    return motivRefuz(text, f, false, true);
}

namespace {

NumarCitit citeste(const QString& text, const FormatNumar& f, bool tastat)
{
    NumarCitit r;
    const QString t = f.blancuri ? text.trimmed() : text;
    if (t.isEmpty()) {
        r.gol = true;
        r.motiv = QStringLiteral("Campul nu are nici un numar.");
        return r;
    }
    r.motiv = motivRefuz(t, f, true, tastat);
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

} // namespace

NumarCitit CitesteNumar(const QString& text, const FormatNumar& f)
{
    return citeste(text, f, false);
}

NumarCitit CitesteNumarTastat(const QString& text, const FormatNumar& f)
{
    return citeste(text, f, true);
}

} // namespace kestrova
