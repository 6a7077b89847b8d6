/*
 * Works out an amount for a household from its members, ticked items, goods and income per member.
 * CalculCuantum() parses the typed income, gathers the input and shows the messages;
 * CalculeazaCuantum() counts the children, applies the exclusions and the goods limit, then passes
 * the rest to CalculBarem(), which finds the income class and the scale row and takes off the
 * reductions. Reference data comes through DateCalculCuantum, asked for only when a step needs it.
 * Messages are collected in a list on the way, so the calculation itself opens no dialog.
 */
#include "application/calculcuantum.h"

#include "core/functii.h"
#include "core/globals.h"


namespace kestrova {

namespace {

// Used when the reference data holds no ISR, and also the one value at which the amount is not
// rounded up.
const Currency Isr500 = Currency::fromLei(500);
// Income classes as multiples of the ISR.
const Currency Clasa04 = Currency::fromRaw(4000);    // 0.4
// Raw values count ten-thousandths, so 7400 stands for 0.74.
const Currency Clasa074 = Currency::fromRaw(7400);   // 0.74 (until 30.06.2013)
const Currency Clasa106 = Currency::fromRaw(10600);  // 1.06 (from 01.07.2013)
// Income per member limits of the classes before 01.07.2013.
const Currency PragVechiJos = Currency::fromLei(200);
const Currency PragVechiSus = Currency::fromLei(370);
// Goods value limits in EUR: a single member, a larger family.
const Currency LimitaBunuriUnMembru = Currency::fromLei(1000);
const Currency LimitaBunuriFamilie = Currency::fromLei(2500);
const Currency Reducere20 = Currency::fromRaw(2000); // 0.2
const Currency Reducere50 = Currency::fromRaw(5000); // 0.5

// Earlier dates use the fixed limits above and the 0.74 class; this day and later ones use the
// limits read from the reference data and the 1.06 class.
const QDate DataPraguriNoi(2013, 7, 1);

MesajCalcul eroare(const QString& text)
{
    return {text, MsgIcon::Critical, QStringLiteral("Eroare")};
}

MesajCalcul mesaj(const QString& text)
{
    return {text, MsgIcon::None, {}};
}

} // namespace

QString MesajBunNecunoscut(int nrBifa)
{
    return QStringLiteral("Bunul cu Nr %1 nu se afla in lista bunurilor, asa ca valoarea lui nu intra in calcul. "
                          "Sunati la 0700-111222!")
        .arg(nrBifa);
}

// Codes 3 and 6 to 10 count as children; 4 and 5 do not. The same test decides who is counted and
// whose reduction flags apply.
bool EsteCopil(std::uint8_t rudenieID)
{
    return rudenieID == 3 || (rudenieID >= 6 && rudenieID <= 10);
}

IntrareCalcul IntrareDinSetLucru(const SetLucruCerere& set, std::optional<Currency> venitPeMembru, int tipCerere,
                                 const QDate& dataStare, int lunaSetata, int anSetat)
{
    IntrareCalcul in;
    in.Membri.reserve(set.MembriCerere.size());
    // The braces fill each entry by position, so their order has to follow the declaration of
    // MembruCalcul.
    for (const MembruCerere& m : set.MembriCerere)
        in.Membri.push_back({m.RudenieID, m.Data18Ani, m.Repetent, m.Abandon, m.Peste20abs, m.Diminuare20,
                             m.Diminuare50});
    in.Bife = set.Bife;
    in.BifeValori = set.BifeValori;
    in.VenitPeMembru = venitPeMembru;
    in.TipCerere = tipCerere;
    in.DataStare = dataStare;
    in.LunaSetata = lunaSetata;
    in.AnSetat = anSetat;
    return in;
}

// The checks run in a fixed order and each failed one returns at once. The child count is complete
// before the first check that can add a message, so r.NrCopii is valid even when no amount
// follows; NrCopiiNumarati() relies on this.
RezultatCalcul CalculeazaCuantum(const IntrareCalcul& in, DateCalculCuantum& date)
{
    RezultatCalcul r;
    if (in.Membri.empty())
        return r;

    // Children who still have a right on the first day of the active month.
    const QDate ziuaReferinta(in.AnSetat, in.LunaSetata, 1);
    // For September 2024, a child turning 18 on 1 September still counts and one turning 18 on 31
    // August does not. An invalid month or date counts nobody.
    for (const MembruCalcul& m : in.Membri) {
        if (ziuaReferinta.isValid() && m.Data18Ani.isValid() && m.Data18Ani >= ziuaReferinta
            && EsteCopil(m.RudenieID) && m.Repetent == 0 && m.Abandon == 0 && m.Peste20abs == 0)
            ++r.NrCopii;
    }
    if (r.NrCopii == 0)
        return r;

    // Any ticked exclusion item removes the right.
    if (in.Bife.contains(u'1'))
        return r;

    // Goods held, in EUR, against the limit for the household's size. A
    // negative quantity or value is refused, never subtracted; a value or a
    // total too large for an amount is over every limit.
    Currency totalBunuri;
    for (std::size_t i = 0; i < in.BifeValori.size(); ++i) {
        const Currency cantitate = in.BifeValori[i];
        // Skipped before the lookup, so an item not held needs no value in the reference data.
        if (cantitate.isZero())
            continue;
        // Quantities are numbered from 11: index 0 is item 11, index 3 is item 14.
        const int nrBifa = static_cast<int>(i) + 11;
        if (cantitate < Currency()) {
            r.Mesaje.push_back(eroare(QStringLiteral("Cantitatea bunului cu Nr %1 este negativa: %2")
                                          .arg(nrBifa)
                                          .arg(cantitate.toPlainString())));
            return r;
        }
        const std::optional<Currency> valoare = date.ValoareBifa(nrBifa);
        // An unknown item adds a message and nothing to the total, and the calculation goes on;
        // the negative cases stop it.
        if (!valoare) {
            r.Mesaje.push_back(mesaj(MesajBunNecunoscut(nrBifa)));
            continue;
        }
        if (*valoare < Currency()) {
            r.Mesaje.push_back(eroare(QStringLiteral("Valoarea din ListaBife a bunului cu Nr %1 este negativa: %2")
                                          .arg(nrBifa)
                                          .arg(valoare->toPlainString())));
            return r;
        }
        try {
            totalBunuri += *valoare * cantitate;
        } catch (const CurrencyOverflow&) {
            r.Mesaje.push_back(eroare(QStringLiteral("Valoarea bunurilor depaseste orice limita la bunul cu Nr %1 "
                                                     "(cantitatea %2). Verificati cantitatea!")
                                          .arg(nrBifa)
                                          .arg(cantitate.toPlainString())));
            return r;
        }
    }
    // All members count towards the size, not just the children. A total equal to the limit
    // passes: a single member with 1000 goes on, one with 1000.01 gets no amount and no message.
    const Currency limita = in.Membri.size() == 1 ? LimitaBunuriUnMembru : LimitaBunuriFamilie;
    if (totalBunuri > limita)
        return r;

    // A typed income that is not a number, or is negative, gives no class, with a message.
    if (!in.VenitPeMembru) {
        r.Mesaje.push_back(eroare(QStringLiteral("Venitul pe membru de familie nu este un numar!")));
        return r;
    }
    if (*in.VenitPeMembru < Currency()) {
        r.Mesaje.push_back(eroare(QStringLiteral("Venitul pe membru de familie nu poate fi negativ!")));
        return r;
    }

    IntrareBarem barem;
    barem.TipCerere = in.TipCerere;
    barem.Data = in.DataStare;
    barem.VenitPeMembru = in.VenitPeMembru;
    barem.NrCopii = r.NrCopii;
    // Every child flagged, whether or not the child was counted above.
    for (const MembruCalcul& m : in.Membri)
        if (EsteCopil(m.RudenieID) && (m.Diminuare20 != 0 || m.Diminuare50 != 0))
            barem.Diminuari.push_back({m.Diminuare20 != 0, m.Diminuare50 != 0});
    const RezultatBarem rb = CalculBarem(barem, date, r.Mesaje);
    // Only a missing scale row needs a message here; StareBarem::Eroare arrives with its own
    // already in the list. An invalid date has year 0 in Qt and so gets the first text.
    if (rb.Stare == StareBarem::FaraBarem) {
        if (in.DataStare.year() < 2012)
            r.Mesaje.push_back(mesaj(QStringLiteral("Modificati Data statut de la 2012 in sus!")));
        else
            r.Mesaje.push_back(mesaj(QStringLiteral("A aparut o exceptie in CalculCuantum. Sunati la 0700-111222")));
    }
    r.Cuantum = rb.Cuantum;
    return r;
}

// The tests go from no text at all to text that does not parse, each with its own message. An
// empty result has therefore been explained already, and callers need not add anything.
std::optional<Functii::Praguri> CitestePraguri(const std::optional<QString>& text, std::vector<MesajCalcul>& mesaje)
{
    if (!text) {
        mesaje.push_back(eroare(QStringLiteral("PRAGURI_VENIT nu exista!")));
        return std::nullopt;
    }
    if (text->trimmed().isEmpty()) {
        mesaje.push_back(eroare(QStringLiteral("Nu sunt definite praguri venit!")));
        return std::nullopt;
    }
    if (!text->contains(u'|')) {
        mesaje.push_back(eroare(QStringLiteral("Format praguri gresit!")));
        return std::nullopt;
    }
    const Functii::Praguri praguri = Functii::ImpartePraguri(*text);
    if (!praguri.ok) {
        mesaje.push_back(eroare(QStringLiteral("Format praguri gresit!\nPragurile trebuie sa fie numere.")));
        return std::nullopt;
    }
    return praguri;
}

// Without an income, or with one below zero or above the upper limit, the state stays as
// RezultatClasa sets it; only unreadable limits give Eroare. With the limits of 200 and 370 from
// before 01.07.2013, an income of 200 is in class 0.4, 200.01 in 0.74, and 370.01 in none.
RezultatClasa ClasaVenit(const std::optional<Currency>& venitPeMembru, const QDate& data, DateCalculCuantum& date,
                         std::vector<MesajCalcul>& mesaje)
{
    RezultatClasa r;
    if (!venitPeMembru)
        return r;
    // A negative income is in no class: it never reaches the lowest one.
    const Currency venit = *venitPeMembru;
    if (venit < Currency())
        return r;
    const std::optional<Functii::Praguri> praguri = PraguriLaData(data, date, mesaje);
    if (!praguri) {
        r.Stare = StareBarem::Eroare;
        return r;
    }
    if (venit <= praguri->jos)
        r.Clasa = Clasa04;
    else if (venit <= praguri->sus)
        r.Clasa = data < DataPraguriNoi ? Clasa074 : Clasa106;
    else
        return r;
    r.Stare = StareBarem::Calculat;
    return r;
}

std::optional<Functii::Praguri> PraguriLaData(const QDate& data, DateCalculCuantum& date, std::vector<MesajCalcul>& mesaje)
{
    // Qt orders an invalid date before every valid one, so it takes the old limits too.
    if (data < DataPraguriNoi)
        return Functii::Praguri{true, PragVechiJos, PragVechiSus};
    return date.PraguriCitite(mesaje);
}

std::optional<Functii::Praguri> DateCalculCuantum::PraguriCitite(std::vector<MesajCalcul>& mesaje)
{
    // The text is fetched and parsed again on each call, and a bad one adds its message each time.
    return CitestePraguri(PraguriVenit(), mesaje);
}

namespace {
RezultatBarem calculBarem(const IntrareBarem& in, DateCalculCuantum& date, std::vector<MesajCalcul>& mesaje);
} // namespace

// Wraps the calculation so that an overflow in any of its steps becomes a message and a zero
// amount instead of an exception reaching the caller. Eroare, not FaraBarem, keeps
// CalculeazaCuantum() from adding a second message.
RezultatBarem CalculBarem(const IntrareBarem& in, DateCalculCuantum& date, std::vector<MesajCalcul>& mesaje)
{
    try {
        return calculBarem(in, date, mesaje);
    } catch (const CurrencyOverflow&) {
        // Reference data so large that the amount does not fit.
        mesaje.push_back(mesaj(QStringLiteral("A aparut o exceptie in CalculCuantum. Sunati la 0700-111222")));
        return {StareBarem::Eroare, Currency()};
    }
}

namespace {
// The amount is the scale coefficient times the ISR, less the reductions and never below zero.
// Each early return names its reason in Stare, so a caller must look there before reading an
// amount of zero as a result.
RezultatBarem calculBarem(const IntrareBarem& in, DateCalculCuantum& date, std::vector<MesajCalcul>& mesaje)
{
    RezultatBarem r;

    // Income class by the income per member and the thresholds of the date.
    const RezultatClasa rc = ClasaVenit(in.VenitPeMembru, in.Data, date, mesaje);
    if (rc.Stare != StareBarem::Calculat) {
        r.Stare = rc.Stare;
        return r;
    }
    const Currency clasa = rc.Clasa;

    // Without a family type there is no scale row to look for.
    if (in.TipCerere != 1 && in.TipCerere != 2) {
        r.Stare = StareBarem::FaraTip;
        return r;
    }

    // The scale is looked up for at most four children: 7 are treated as 4.
    const int nrPers = in.NrCopii >= 4 ? 4 : in.NrCopii;
    // An invalid date or no children skips the lookup and is handled like a missing row.
    const std::optional<Currency> barem =
        in.Data.isValid() && nrPers >= 1 ? date.Barem(in.TipCerere, nrPers, clasa, in.Data) : std::nullopt;
    if (!barem) {
        r.Stare = StareBarem::FaraBarem;
        return r;
    }

    Currency isr = Isr500;
    // A missing ISR leaves 500 in place, but one that is not a number stops the calculation, so a
    // typing error is not covered up by the default.
    if (const std::optional<QString> textIsr = date.Isr()) {
        const std::optional<Currency> valoare = Currency::parse(textIsr->trimmed());
        if (!valoare) {
            mesaje.push_back(eroare(QStringLiteral("Valoarea ISR din DateGen nu este un numar: ") + *textIsr));
            r.Stare = StareBarem::Eroare;
            return r;
        }
        isr = *valoare;
    }

    Currency cuantum = *barem * isr;
    // With an ISR of 525.5 and a coefficient of 0.33 the product 173.415 becomes 174; with an ISR
    // of 500 it is kept as it comes.
    if (isr != Isr500 && cuantum > Currency())
        cuantum = cuantum.ceilLei();

    // 20 % and 50 % of the one-child amount (not rounded) for each flag.
    Currency reduceri;
    if (!in.Diminuari.empty()) {
        // The reductions are based on the one-child row whatever the family's size, and a family
        // without flags never needs that row.
        const std::optional<Currency> baremUnCopil = date.Barem(in.TipCerere, 1, clasa, in.Data);
        if (!baremUnCopil) {
            r.Stare = StareBarem::FaraBarem;
            return r;
        }
        const Currency sumaUnCopil = *baremUnCopil * isr;
        // A child with both flags takes off 20 % and 50 %, so 70 % of the one-child amount.
        for (const IntrareBarem::Diminuare& d : in.Diminuari) {
            if (d.d20)
                reduceri += sumaUnCopil * Reducere20;
            if (d.d50)
                reduceri += sumaUnCopil * Reducere50;
        }
    }

    // The sum is rounded once, not each part: two reductions of 26.3 make 52.6 and take off 53,
    // where rounding each would give 52. A half goes to the even side, so 32.5 becomes 32.
    cuantum -= reduceri.roundedHalfEven(0);
    r.Stare = StareBarem::Calculat;
    r.Cuantum = cuantum > Currency() ? cuantum : Currency();
    return r;
}
} // namespace

namespace {
// The reference data of a calculation that only counts the children.
struct FaraDateCalcul : DateCalculCuantum {
    // Empty answers are enough because the children are counted before any reference data is asked
    // for.
    std::optional<Currency> Barem(int, int, Currency, const QDate&) override { return std::nullopt; }
    std::optional<Currency> ValoareBifa(int) override { return std::nullopt; }
    std::optional<QString> Isr() override { return std::nullopt; }
    std::optional<QString> PraguriVenit() override { return std::nullopt; }
};
} // namespace

// Runs the whole calculation with a zero income, type 0 and no date, and keeps only the count.
// Messages raised on the way are dropped, so nothing is shown.
int NrCopiiNumarati(const SetLucruCerere& set, int lunaSetata, int anSetat)
{
    FaraDateCalcul faraDate;
    return CalculeazaCuantum(IntrareDinSetLucru(set, Currency(), 0, QDate(), lunaSetata, anSetat), faraDate).NrCopii;
}

QStringList CopiiFaraSituatieScolara(const SetLucruCerere& set, int lunaSetata, int anSetat)
{
    QStringList nume;
    const QDate ziuaReferinta(anSetat, lunaSetata, 1);
    if (!ziuaReferinta.isValid())
        return nume;
    // The same conditions as the count in CalculeazaCuantum(), except that Repetent is set and
    // Studii is 0: these are children left out of the count by that one flag.
    for (const MembruCerere& m : set.MembriCerere)
        if (EsteCopil(m.RudenieID) && m.Studii == 0 && m.Repetent != 0 && m.Abandon == 0 && m.Peste20abs == 0
            && m.Data18Ani.isValid() && m.Data18Ani >= ziuaReferinta)
            nume << (m.Nume + u' ' + m.Prenume).trimmed();
    return nume;
}

std::optional<Currency> VenitPeMembru(Currency venitTotal, Currency nrMembri)
{
    // A count of zero or below gives no value instead of a division; CalculeazaCuantum() answers
    // an empty income with a message.
    if (nrMembri > Currency())
        return venitTotal / nrMembri;
    return std::nullopt;
}

// The month and year come from the global lunaActiva(), not from the arguments, so the same
// request can give another result once the active month changes. Messages are shown here in the
// order they arose, after the calculation has ended; the returned list still holds them, and a
// caller showing it would repeat them.
RezultatCalcul CalculCuantum(const SetLucruCerere& set, const QString& venitPeMembru, int tipCerere,
                             const QDate& dataStare, DateCalculCuantum& date)
{
    const std::optional<Currency> venit = Functii::VenitTastat(venitPeMembru);
    const RezultatCalcul r =
        CalculeazaCuantum(IntrareDinSetLucru(set, venit, tipCerere, dataStare, lunaActiva().Luna, lunaActiva().An), date);
    for (const MesajCalcul& m : r.Mesaje)
        ui().ask(m.Text, MsgButtons::Ok, m.Icon, m.Titlu);
    return r;
}

} // namespace kestrova
