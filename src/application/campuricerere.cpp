/*
 * Two tables bind the editor's fields, and a third the household member's fields, to database
 * columns; the functions look rows up in them or convert one value by the row's kind. On load,
 * CampuriDinRanduri walks the field and list tables and TextDinRand turns each column into text.
 * On save, ValoareDeSalvat goes the other way, from text to a parameter. Members travel through
 * CitesteColoana and ValoareColoana, which reach the field through the pointer stored in its row.
 * The tables are constant and nothing else is shared, so calls for different columns do not depend
 * on each other.
 */
#include "application/campuricerere.h"

#include "core/bd/catalog.h"
#include "core/functii.h"

#include <algorithm>
#include <stdexcept>

namespace kestrova {

// The row count must match the array size: a shorter list still compiles and leaves zeroed rows at
// the end, which carry the code of NrDosar and no column name. The trimming flag acts on Text rows
// only, so NrDosar2 and NrCerere2 are the texts that keep their outer blanks. Values left out at
// the end of a row take the defaults: not calculated, and blank for a stored NULL.
const std::array<CampEditor, 27> CampuriEditor = {{
    // The family.
    {Camp::NrDosar, "Familii", "NrDosar", "Nr. dosar", FelCamp::Numar, true, 9},
    {Camp::NrDosar2, "Familii", "NrDosar2", "Nr. nou dosar", FelCamp::Text, false, 10},
    {Camp::Judet, "Familii", "Judet", "Judetul", FelCamp::Text, true, 50},
    {Camp::Localitate, "Familii", "Localitate", "Localitatea", FelCamp::Text, true, 50},
    {Camp::Nr, "Familii", "Nr", "Nr", FelCamp::Text, true, 10},
    {Camp::Bloc, "Familii", "Bloc", "Bloc", FelCamp::Text, true, 0},
    {Camp::Sc, "Familii", "Sc", "Sc", FelCamp::Text, true, 10},
    {Camp::Ap, "Familii", "Ap", "Ap", FelCamp::Text, true, 10},
    {Camp::Telefon, "Familii", "Telefon", "Telefon", FelCamp::Text, true, 0},
    {Camp::Mobil, "Familii", "Mobil", "Mobil", FelCamp::Text, true, 0},
    {Camp::JudetR, "Familii", "JudetR", "Judetul (resedinta)", FelCamp::Text, true, 0},
    {Camp::LocalitateR, "Familii", "LocalitateR", "Localitatea (resedinta)", FelCamp::Text, true, 0},
    {Camp::NrR, "Familii", "NrR", "Nr (resedinta)", FelCamp::Text, true, 0},
    {Camp::BlocR, "Familii", "BlocR", "Bloc (resedinta)", FelCamp::Text, true, 0},
    {Camp::ScR, "Familii", "ScR", "Sc (resedinta)", FelCamp::Text, true, 0},
    {Camp::ApR, "Familii", "ApR", "Ap (resedinta)", FelCamp::Text, true, 0},
    // The application. The total comes before the income per member and the
    // number of members after both: the editor recomputes the income per
    // member from the total as soon as the number of members is shown.
    {Camp::NrCerere, "Cereri", "NrCerere", "Nr. cerere", FelCamp::Numar, true, 9},
    {Camp::NrCerere2, "Cereri", "NrCerere2", "Nr. nou cerere", FelCamp::Text, false, 10},
    {Camp::VenitTotal, "Cereri", "VenitTotal", "Total venituri", FelCamp::Suma, true, 0},
    {Camp::VenitPeMembru, "Cereri", "VenitPeMembru", "Venit/membru", FelCamp::Suma, true, 0},
    {Camp::NrMembrii, "Cereri", "NrMembrii", "Nr membrii", FelCamp::Numar, true, 0, true},
    {Camp::NrCopii, "Cereri", "NrCopii", "Nr copii", FelCamp::Numar, true, 0, true},
    {Camp::Cuantum, "Cereri", "Cuantum", "Cuantum", FelCamp::Suma, true, 0, true},
    {Camp::NumeTitularCont, "Cereri", "NumeTitularCont", "Nume titular cont", FelCamp::Text, true, 50},
    {Camp::Cont, "Cereri", "Cont", "Numar cont bancar", FelCamp::Text, true, 50},
    {Camp::Banca, "Cereri", "Banca", "Deschis la banca", FelCamp::Text, true, 34},
    {Camp::LuniRetro, "Cereri", "LuniRetro", "Nr luni retroactiv", FelCamp::Numar, true, 3, false, "0"},
}};

// Lists that store a code have no row here; CampuriDinRanduri reads those one by one.
const std::array<TextLista, 3> TexteListe = {{
    {Lista::Strada, "Familii", "Strada", "Sat/Str", 50, "Strazi"},
    {Lista::StradaR, "Familii", "StradaR", "Sat/Str (resedinta)", 0, nullptr},
    {Lista::MotivStare, "Cereri", "MotivStare", "Motiv", 0, "Motive"},
}};

const CampEditor& DescriereCamp(Camp camp)
{
    for (const CampEditor& c : CampuriEditor)
        if (c.camp == camp)
            return c;
    // Reached for a code without a row, such as one cast from the unused indexes 25 to 28. A new
    // Camp value therefore needs its row in CampuriEditor before it is looked up.
    throw std::out_of_range("camp necunoscut");
}

int LimitaCamp(Camp camp)
{
    const CampEditor& c = DescriereCamp(camp);
    return catalog::LimitaText(QString::fromLatin1(c.tabela), QString::fromLatin1(c.coloana), c.limitaFereastra);
}

int LimitaLista(Lista lista)
{
    for (const TextLista& t : TexteListe)
        if (t.lista == lista)
            return catalog::LimitaText(QString::fromLatin1(t.tabela), QString::fromLatin1(t.coloana),
                                       t.limitaFereastra);
    // A list without a row, such as Stare, gets 0, which means no limit; unlike DescriereCamp,
    // this lookup does not throw.
    return 0;
}

FormatNumar FormatTastat(const CampEditor& camp, int cifre)
{
    // Two decimals for an amount and none for the other kinds; the caller gives the number of
    // digits.
    return FormatNumar{camp.fel == FelCamp::Suma ? 2 : 0, false, cifre};
}

FormatNumar FormatCitit(const CampEditor& camp)
{
    // Reading accepts four decimals where typing allows two, so that a stored amount such as
    // 12.3456 shown in the field can be read again at the save.
    return FormatNumar{camp.fel == FelCamp::Suma ? 4 : 0};
}

qint64 ValoareNumar(const QString& text)
{
    // The 0 returned for an unreadable text looks the same as a typed 0, so a caller that must
    // tell them apart has to check the text first.
    return CitesteNumar(text, FormatNumar{}).intreg();
}

Param ValoareDeSalvat(const CampEditor& camp, const QString& text)
{
    // The kind also fixes the type of the parameter: qint64, Currency or QString. The calculat
    // flag is not consulted, so for those fields the caller has to put in its own value.
    switch (camp.fel) {
    case FelCamp::Numar:
        return ValoareNumar(text);
    case FelCamp::Suma:
        // An empty or unreadable amount becomes zero, not NULL: a NULL total that was loaded as a
        // blank text is stored as 0 by this conversion.
        return CitesteNumar(text, FormatCitit(camp)).valoare.value_or(Currency());
    case FelCamp::Text:
        break;
    }
    return camp.taiat ? text.trimmed() : text;
}

QString TextDinRand(const CampEditor& camp, const Row& rand)
{
    const QString coloana = QString::fromLatin1(camp.coloana);
    // NULL is settled before the conversion, so a missing amount shows blank and not as a zero,
    // while LuniRetro shows "0". Text columns skip this test and never use textNul.
    if (camp.fel != FelCamp::Text && rand.isNull(coloana))
        return QString::fromLatin1(camp.textNul);
    switch (camp.fel) {
    case FelCamp::Numar:
        return QString::number(rand.integer(coloana));
    case FelCamp::Suma:
        return rand.currency(coloana).toPlainString();
    case FelCamp::Text:
        break;
    }
    return rand.text(coloana);
}

CampuriCerere CampuriDinRanduri(const Row& cerere, const Row& familie)
{
    // Names are compared by content, not by pointer. Any table other than "Familii" selects the
    // application's row, and the explicit reference return type avoids copying the row.
    const auto rand = [&](const char* tabela) -> const Row& {
        return QLatin1StringView(tabela) == QLatin1StringView("Familii") ? familie : cerere;
    };
    // The mode, both IDs and the members list's row count keep their defaults here; the caller
    // fills them in.
    CampuriCerere c;
    for (const CampEditor& d : CampuriEditor)
        c.text(d.camp) = TextDinRand(d, rand(d.tabela));
    for (const TextLista& l : TexteListe)
        c.text(l.lista) = rand(l.tabela).text(QString::fromLatin1(l.coloana));
    // A NULL column leaves the optional empty, which keeps "no entry chosen" apart from a stored
    // code 0. Only the code is set; the text of these lists stays empty.
    const auto cod = [&](Lista lista, const char* coloana) {
        const QString k = QString::fromLatin1(coloana);
        if (!cerere.isNull(k))
            c.cod(lista) = static_cast<int>(cerere.integer(k));
    };
    cod(Lista::ReprLegal, "ReprLegal");
    cod(Lista::ModPlata, "ModPlata");
    cod(Lista::TipCerere, "TipCerere");
    cod(Lista::Stare, "Stare");
    // Index 0 is the application's date, index 1 the state date.
    c.dtpData = {cerere.date(QStringLiteral("DataCerere")), cerere.date(QStringLiteral("DataStare"))};
    c.chkVmg = cerere.boolean(QStringLiteral("VMG"));
    c.chkIncalzire = cerere.boolean(QStringLiteral("Inc"));
    c.chkSupl = cerere.boolean(QStringLiteral("Supl"));
    // Requested benefits: "1" in the first three places ticks a box.
    const QString solicita = cerere.text(QStringLiteral("A1Solicita"));
    // The order of the pointers is the order of the places in the stored text, so it must not
    // change on its own.
    bool* const bife[] = {&c.chkVmg_s, &c.chkIncalzire_s, &c.chkSupl_s};
    // The bound covers both odd lengths: "10" ticks the first box, clears the second and leaves
    // the third false, and characters past the third are ignored.
    for (qsizetype i = 0; i < std::min<qsizetype>(solicita.size(), 3); ++i)
        *bife[i] = solicita[i] == u'1';
    return c;
}

std::uint8_t Octet(qint64 valoare, const QString& coloana)
{
    // The range is tested before the cast because the cast would wrap silently: 256 would become 0
    // and -1 would become 255. Both 0 and 255 are accepted.
    if (valoare < 0 || valoare > 255)
        throw DbError(DbError::Kind::Other,
                      QStringLiteral("Valoarea %1 din coloana %2 nu incape intr-un octet").arg(valoare).arg(coloana));
    return static_cast<std::uint8_t>(valoare);
}

namespace {
using M = MembruCerere;
} // namespace

// The type of the member field decides how its column is read and written, so changing a type in
// MembruCerere changes the conversion too. Two fields of the same type swapped between rows would
// still compile and exchange their data. The fourth value is given only where the text is checked
// against a lookup table.
const std::array<ColoanaMembru, 49> ColoaneMembru = {{
    // The person.
    {"Membrii", "Nume", &M::Nume},
    {"Membrii", "Prenume", &M::Prenume},
    {"Membrii", "CNP", &M::CNP},
    {"Membrii", "TipAct", &M::TipAct},
    {"Membrii", "SerieBI", &M::SerieBI},
    {"Membrii", "NrBI", &M::NrBI},
    {"Membrii", "Eliberat", &M::Eliberat, "Politii"},
    {"Membrii", "DataElib", &M::DataElib},
    {"Membrii", "Dizabilitate", &M::Dizabilitate},
    // The member of this application.
    {"CereriMembrii", "RudenieID", &M::RudenieID},
    {"CereriMembrii", "CetatenieID", &M::CetatenieID},
    {"CereriMembrii", "TaraCetatenie", &M::TaraCetatenie},
    {"CereriMembrii", "ResedintaID", &M::ResedintaID},
    {"CereriMembrii", "LocResedinta", &M::LocResedinta},
    {"CereriMembrii", "TaraResedinta", &M::TaraResedinta},
    {"CereriMembrii", "StCivila", &M::StCivila},
    {"CereriMembrii", "Studii", &M::Studii},
    {"CereriMembrii", "DrAsSociala", &M::DrAsSociala},
    {"CereriMembrii", "OcupatieID", &M::OcupatieID},
    {"CereriMembrii", "LucreazaAfara", &M::LucreazaAfara},
    {"CereriMembrii", "UScolara", &M::UScolara, "Scoli"},
    {"CereriMembrii", "Repetent", &M::Repetent},
    {"CereriMembrii", "Abandon", &M::Abandon},
    {"CereriMembrii", "Peste20abs", &M::Peste20abs},
    {"CereriMembrii", "Diminuare20", &M::Diminuare20},
    {"CereriMembrii", "Diminuare50", &M::Diminuare50},
    {"CereriMembrii", "Data18Ani", &M::Data18Ani},
    {"CereriMembrii", "Motiv", &M::Motiv},
    {"CereriMembrii", "MotivID", &M::MotivID},
    {"CereriMembrii", "StareMembru", &M::StareMembru},
    {"CereriMembrii", "Suma", &M::suma},
    {"CereriMembrii", "TipValuta", &M::TipValuta},
    {"CereriMembrii", "MotivStare", &M::MotivStare, "Motive"},
    {"CereriMembrii", "DataStare", &M::DataStare},
    {"CereriMembrii", "Perioada1", &M::Perioada1},
    {"CereriMembrii", "TaraAfara1", &M::TaraAfara1},
    {"CereriMembrii", "Perioada2", &M::Perioada2},
    {"CereriMembrii", "TaraAfara2", &M::TaraAfara2},
    {"CereriMembrii", "LocuitAfara", &M::LocuitAfara},
    {"CereriMembrii", "Perioada11", &M::Perioada11},
    {"CereriMembrii", "TaraAfara11", &M::TaraAfara11},
    {"CereriMembrii", "Perioada22", &M::Perioada22},
    {"CereriMembrii", "TaraAfara22", &M::TaraAfara22},
    {"CereriMembrii", "Venit", &M::Venit},
    {"CereriMembrii", "LocScoala", &M::LocScoala, "LocScolare"},
    {"CereriMembrii", "VMG", &M::VMG},
    {"CereriMembrii", "Alocatie", &M::Alocatie},
    {"CereriMembrii", "Incalzire", &M::Incalzire},
    {"CereriMembrii", "TipIncalzTrecut", &M::TipIncalzTrecut},
}};

void CitesteColoana(const Row& rand, const ColoanaMembru& coloana, MembruCerere& membru)
{
    // The row's table name is not checked here: the caller must pass a database row that contains
    // this column.
    const QString c = QString::fromLatin1(coloana.coloana);
    std::visit(
        [&](auto camp) {
            using T = std::remove_reference_t<decltype(membru.*camp)>;
            // The reference is stripped from T above because the expression's type is an lvalue
            // reference, which would match none of these tests. The choice must be made at compile
            // time, since each branch assigns a different type. What remains for the last branch
            // is Currency. A code such as 300 throws in Octet before the assignment, leaving this
            // field as it was and the fields read earlier already set.
            if constexpr (std::is_same_v<T, QString>)
                membru.*camp = rand.text(c);
            else if constexpr (std::is_same_v<T, std::uint8_t>)
                membru.*camp = Octet(rand.integer(c), c);
            else if constexpr (std::is_same_v<T, bool>)
                membru.*camp = rand.boolean(c);
            else if constexpr (std::is_same_v<T, QDate>)
                membru.*camp = rand.date(c);
            else
                membru.*camp = rand.currency(c);
        },
        coloana.camp);
}

Param ValoareColoana(const MembruCerere& membru, const ColoanaMembru& coloana)
{
    // Param is built explicitly because std::visit needs the same return type for every
    // alternative of the variant.
    return std::visit([&](auto camp) { return Param(membru.*camp); }, coloana.camp);
}

} // namespace kestrova
