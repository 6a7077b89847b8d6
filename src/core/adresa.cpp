/*
 * Joins the fields of an address into one line of text. AdaugaAdresa does the joining, at the end
 * of a string the caller owns; TextAdresa hands it an empty one, and AdresaDinRand reads the
 * fields from a row before calling TextAdresa. VedereAdresa holds only views, so the strings
 * behind it must outlive the call.
 */
#include "core/adresa.h"

#include "core/functii.h"

namespace kestrova {

QString CuvantStradaSauStr(const QString& strSat)
{
    const QString cuvant = Functii::CuvantStrada(strSat);
    return cuvant.isEmpty() ? QStringLiteral("str.") : cuvant;
}

void AdaugaAdresa(QString& t, const VedereAdresa& a, const QString& strSat, bool blancDupaCuvant)
{
    const QString cuvant = a.strada.isEmpty() ? QString() : Functii::CuvantStrada(strSat);
    // With no word, the blank would follow the one in ", " and leave two before the street.
    const bool blanc = blancDupaCuvant && !cuvant.isEmpty();
    const QStringView virgula(u", "), nr(u", nr. "), bl(u", bl. "), sc(u", sc. "), ap(u", ap. ");
    // A label counts only with its value: number "12" takes 6 + 2 = 8 characters, an empty one 0.
    const auto parte = [](QStringView valoare, QStringView eticheta) {
        return valoare.isEmpty() ? 0 : eticheta.size() + valoare.size();
    };
    // A text of its own is made at its final length; a caller's buffer keeps
    // the room it has.
    if (t.isEmpty())
        t.reserve(a.localitate.size()
                  + (a.strada.isEmpty() ? 0 : virgula.size() + cuvant.size() + blanc + a.strada.size())
                  + parte(a.nr, nr) + parte(a.bloc, bl) + parte(a.sc, sc) + parte(a.ap, ap));
    t += a.localitate;
    if (!a.strada.isEmpty()) {
        t += virgula;
        t += cuvant;
        if (blanc)
            t += u' ';
        t += a.strada;
    }
    const auto adauga = [&t](QStringView valoare, QStringView eticheta) {
        if (!valoare.isEmpty()) {
            t += eticheta;
            t += valoare;
        }
    };
    adauga(a.nr, nr);
    adauga(a.bloc, bl);
    adauga(a.sc, sc);
    adauga(a.ap, ap);
}

QString TextAdresa(const VedereAdresa& a, const QString& strSat, bool blancDupaCuvant)
{
    QString t;
    AdaugaAdresa(t, a, strSat, blancDupaCuvant);
    return t;
}

QString AdresaDinRand(const Row& r, const QString& strSat, bool cuBloc)
{
    const auto t = [&r](const char* coloana) { return r.text(QString::fromLatin1(coloana)); };
    const QString localitate = t("Localitate"), strada = t("Strada"), nr = t("Nr"), sc = t("Sc"), ap = t("Ap");
    const QString bloc = cuBloc ? t("Bloc") : QString();
    // The braces follow the struct's order, with the block last, though the text has it before the
    // staircase.
    return TextAdresa({localitate, strada, nr, sc, ap, bloc}, strSat);
}

} // namespace kestrova
