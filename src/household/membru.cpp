/*
 * Moves a member's data between the editor's fields, the MembruCerere record and the database, and
 * decides when a save must be refused or questioned. CampuriDinMembru fills the fields from a
 * record, VerificaMembru judges them and MembruDinCampuri builds the record again; both
 * conversions walk the same three mapping tables. A person of Membrii takes another path:
 * CitestePersoana gives a snapshot, IntrebarePersoana compares it with the new values, and
 * SalveazaPersoana compares again inside its transaction. Ages are reckoned from the first day of
 * the active month, so lunaActiva must be set beforehand.
 */
#include "household/membru.h"
#include <algorithm>

#include "core/functii.h"
#include "core/bd/liste.h"
#include "core/globals.h"
#include "core/inregistrarestearsa.h"
#include "household/versiunecerere.h"
#include "platform/db/database.h"


namespace kestrova {

namespace {

const QString Motiv18Ani = QStringLiteral("implinirea varstei de 18 ani");

// The free texts of a member and the text fields that edit them.
struct TextMembru {
    // A pointer to a data member: m.*camp reaches the text in whichever record is at hand, so one
    // row serves both loading and saving.
    QString MembruCerere::*camp;
    int txt;
};
// The field numbers do not follow the order of the rows: Perioada22 is field 11 and TaraAfara11 is
// field 12. Each number may appear once only, or two members would overwrite each other's field.
const TextMembru TexteMembru[] = {
    {&MembruCerere::Nume, 0},         {&MembruCerere::Prenume, 1},      {&MembruCerere::SerieBI, 2},
    {&MembruCerere::NrBI, 3},         {&MembruCerere::TaraCetatenie, 5}, {&MembruCerere::LocResedinta, 6},
    {&MembruCerere::TaraResedinta, 7}, {&MembruCerere::Perioada11, 10},  {&MembruCerere::TaraAfara11, 12},
    {&MembruCerere::Perioada22, 11},  {&MembruCerere::TaraAfara22, 13}, {&MembruCerere::Perioada1, 17},
    {&MembruCerere::TaraAfara1, 14},  {&MembruCerere::Perioada2, 16},   {&MembruCerere::TaraAfara2, 15},
};
// The codes every member keeps whatever its kinship, and their lists.
struct CodMembru {
    std::uint8_t MembruCerere::*camp;
    int cbo;
};
// RudenieID must stay in this table: MembruDinCampuri fills it from here and then uses it to
// choose between the two sets of study fields.
const CodMembru CoduriMembru[] = {
    {&MembruCerere::RudenieID, campmembru::Rudenie},         {&MembruCerere::TipAct, campmembru::TipAct},
    {&MembruCerere::CetatenieID, campmembru::Cetatenie},     {&MembruCerere::ResedintaID, campmembru::Resedinta},
    {&MembruCerere::StCivila, campmembru::StCivila},         {&MembruCerere::DrAsSociala, campmembru::DrAsSociala},
    {&MembruCerere::TipIncalzTrecut, campmembru::IncalzireTrecut}, {&MembruCerere::MotivID, campmembru::MotivSchimbare},
};
// The yes/no values kept as a byte; `exact`: ticked only by 1 (else by any value but 0).
struct BifaMembru {
    std::uint8_t MembruCerere::*camp;
    int chk;
    bool exact;
};
// A stored 2 leaves VMG unticked but ticks Abandon. Saving writes only 0 or 1, so such a 2 does
// not survive a load followed by a save.
const BifaMembru BifeMembru[] = {
    {&MembruCerere::VMG, 6, true},         {&MembruCerere::Alocatie, 7, true},
    {&MembruCerere::Incalzire, 8, true},   {&MembruCerere::Dizabilitate, campmembru::Dizabilitate, false},
    {&MembruCerere::Abandon, campmembru::Abandon, false}, {&MembruCerere::Peste20abs, 10, false},
    {&MembruCerere::Diminuare20, 11, false}, {&MembruCerere::Diminuare50, 12, false},
};

// Keeps the low eight bits only: 255 stays 255, but 256 would become 0, which elsewhere here means
// no code.
std::uint8_t octet(qint64 cod)
{
    return static_cast<std::uint8_t>(cod);
}

} // namespace

// Takes the century from the first digit, then two digits each for year, month and day. On failure
// it returns early with the reason in text and without setting dataValida; on success text holds
// the date in words. Digits that are missing or unreadable count as 0, so a CNP cut short after
// the year ends as an incorrect day.
VarstaCNP CalculVarsta(const QString& cnp)
{
    VarstaCNP v;
    const auto numar = [&](int poz, int n) { return cnp.mid(poz, n).toInt(); };
    int secol = 0;
    // An empty CNP has no first character to read, so it is treated as one starting with 0.
    switch (cnp.isEmpty() ? u'0' : cnp[0].unicode()) {
    case u'1': case u'2': secol = 1900; break;
    case u'5': case u'6': secol = 2000; break;
    default: break;
    }
    // With first digit 1 and year 04 this gives 1904, which the window below leaves alone. With
    // first digit 3 the century is 0, so year 25 becomes 2025 and year 45 becomes 1945.
    int an = secol + numar(1, 2);
    // A code without a known century gets the one of the system's birth dates.
    if (an < 100)
        an += an < 30 ? 2000 : 1900;
    const int luna = numar(3, 2);
    if (luna > 12) {
        v.text = QStringLiteral("Luna incorecta");
        return v;
    }
    const int zi = numar(5, 2);
    // Month 00, a day past 31 or past the end of its month: no birth date.
    if (zi > 31 || luna < 1 || !QDate::isValid(an, luna, zi)) {
        v.text = QStringLiteral("Zi incorecta");
        return v;
    }
    // The month names are filled on first need and counted from 1, so this must come before the
    // text is put together.
    if (NumeLuni[1].isEmpty())
        InitLuni();
    v.dataValida = true;
    v.nastere = QDate(an, luna, zi);
    v.text = QString::number(zi) + u' ' + NumeLuni[luna] + u' ' + QString::number(an);
    // Age is taken on the first day of the active month, not today: someone born on the 15th of
    // that month has not yet reached the new age.
    const QDate referinta(lunaActiva().An, lunaActiva().Luna, 1);
    v.varsta = Functii::VarstaLaData(referinta, v.nastere, QString());
    // 29 February of a year whose 18th is not a leap year runs on to 1 March.
    const QDate la18 = QDate(an + 18, 1, 1).addMonths(luna - 1).addDays(zi - 1);
    // Only the years are compared. With June 2024 active, an 18th birthday in March 2024 is still
    // filled in, while one in December 2023 is not.
    if (la18.year() >= lunaActiva().An) {
        v.data18Ani = la18;
        v.motiv = Motiv18Ani;
    }
    return v;
}

// Decides which fields count for a member: these codes use Studii and Profesie, every other code
// uses SituatieScolara. Code 0, no kinship chosen, therefore falls on the children's side.
// Loading, saving and checking all rely on this same answer.
bool EsteAdult(qint64 rudenie)
{
    return rudenie == 1 || rudenie == 2 || rudenie == 4 || rudenie == 5;
}

// ---------------------------------------------------------------- fields

std::uint8_t RepetentDinCampuri(const CampuriMembru& c)
{
    // An empty school situation gives 1 whatever the box says. CampuriDinMembru matches this by
    // leaving the box alone when the member has no studies code.
    return (c.cbo[campmembru::SituatieScolara].text.isEmpty() || c.bifa[campmembru::Repetent]) ? 1 : 0;
}

bool RepetentPermis(const CampCod& situatie, qint64 codPastrat)
{
    // The code already kept for the member is accepted whatever its text, so an existing choice
    // stays allowed. A kept code of 0 means there is none and must not match an empty combo.
    if (codPastrat != 0 && situatie.cod == codPastrat)
        return true;
    return situatie.text.startsWith(QLatin1String("elev"), Qt::CaseInsensitive);
}

// Builds a complete record without refusing anything: an amount that cannot be read quietly
// becomes the default Currency. VerificaMembru therefore has to accept the fields first.
MembruCerere MembruDinCampuri(const CampuriMembru& c, const ListeMembri& liste)
{
    using namespace campmembru;
    MembruCerere m;
    for (const TextMembru& t : TexteMembru)
        m.*t.camp = c.txt[std::size_t(t.txt)].trimmed();
    // Must run before the kinship text and the EsteAdult test below, which read the RudenieID set
    // here.
    for (const CodMembru& k : CoduriMembru)
        m.*k.camp = octet(c.cbo[std::size_t(k.cbo)].cod);
    for (const BifaMembru& b : BifeMembru)
        m.*b.camp = c.bifa[std::size_t(b.chk)] ? 1 : 0;

    m.MembruID = c.PersoanaAleasa;
    // Trimmed as in VerificaMembru, because EsteCnpDublat compares the stored CNPs exactly.
    m.CNP = c.CNP.trimmed();
    // The kinship as the list stores it, as the members list shows it once loaded.
    m.RudenieText = liste.Rudenie(m.RudenieID);
    if (m.RudenieText.isEmpty())
        m.RudenieText = c.cbo[Rudenie].text.trimmed();
    m.Eliberat = c.cbo[Eliberat].text.trimmed();
    m.DataElib = c.data[DataElib];
    // Studies and occupation come from the adults' or the children's fields.
    // The members list shows the occupation as the list stores it, as it
    // does after a load; the combo shows it in lower case.
    const auto caStocat = [](const QString& stocat, const QString& aratat) {
        // When the list does not hold the code, the text shown in the combo is kept instead of an
        // empty one.
        return stocat.isEmpty() ? aratat.trimmed() : stocat;
    };
    if (EsteAdult(m.RudenieID)) {
        m.Studii = octet(c.cbo[Studii].cod);
        m.OcupatieID = octet(c.cbo[Profesie].cod);
        m.OcupatieText = caStocat(liste.Ocupatie(m.OcupatieID), c.cbo[Profesie].text);
    } else {
        m.Studii = octet(c.cbo[SituatieScolara].cod);
        // A child has no occupation code; OcupatieText carries the schooling text instead, looked
        // up by the studies code.
        m.OcupatieID = 0;
        m.OcupatieText = caStocat(liste.Scolarizare(m.Studii), c.cbo[SituatieScolara].text);
    }
    m.LocuitAfara = c.bifa[LocuitAfara];
    m.LucreazaAfara = c.bifa[LucreazaAfara];
    m.UScolara = c.cbo[Scoala].text.trimmed();
    m.LocScoala = c.cbo[LocScoala].text.trimmed();
    m.Venit = CitesteNumar(c.txt[Venit], Functii::FormatVenit()).valoare.value_or(Currency());
    m.Repetent = RepetentDinCampuri(c);
    m.Data18Ani = c.data[Data18Ani];
    m.Motiv = c.cbo[MotivExpirare].text.trimmed();
    m.StareMembru = octet(c.cbo[Statut].cod);
    // The same combo feeds two members: its code went into MotivID through CoduriMembru, its text
    // goes here.
    m.MotivStare = c.cbo[MotivSchimbare].text.trimmed();
    m.suma = CitesteNumar(c.txt[Suma], Functii::FormatVenit()).valoare.value_or(Currency());
    // With the currency field inactive, the code still selected in the combo is ignored and 0 is
    // stored.
    m.TipValuta = c.valutaActiva ? octet(c.cbo[Valuta].cod) : 0;
    m.DataStare = c.data[DataStare];
    // Copied and not worked out from the CNP, so whoever changes the CNP must bring DataNastCNP
    // and TextDataNast up to date before saving.
    m.DataNasterii = c.DataNastCNP;
    m.DataNasteriiText = c.TextDataNast.trimmed();
    return m;
}

// Writes into fields that already hold the editor's opening state, and several values are
// deliberately left alone when the record has nothing for them. Pass a freshly prepared c, or
// values of a previously shown member could remain.
void CampuriDinMembru(const MembruCerere& m, CampuriMembru& c)
{
    using namespace campmembru;
    // A code of 0 means nothing was stored, so the combo keeps its opening choice.
    const auto cod = [&c](int i, qint64 v, bool doarDinLista = false) {
        if (v != 0)
            c.cbo[std::size_t(i)] = CampCod{v, QString(), doarDinLista};
    };
    c.CNP = m.CNP;
    c.DataNastCNP = m.DataNasterii;
    c.TextDataNast = m.DataNasteriiText;
    if (m.DataNasterii.isValid())
        c.TextVarsta = QStringLiteral("Varsta: ")
            + QString::number(Functii::VarstaInAni(QDate(lunaActiva().An, lunaActiva().Luna, 1), m.DataNasterii));
    for (const TextMembru& t : TexteMembru)
        c.txt[std::size_t(t.txt)] = m.*t.camp;
    // These two repeat what the loop above has just copied, now trimmed, so they must stay after
    // it.
    c.txt[6] = m.LocResedinta.trimmed();
    c.txt[7] = m.TaraResedinta.trimmed();
    for (const CodMembru& k : CoduriMembru)
        cod(k.cbo, m.*k.camp);
    // Both studies lists show the code; the one the kinship reads keeps it
    // even when its list does not hold it.
    const bool adult = EsteAdult(m.RudenieID);
    // For kinship 1 with studies code 4, the Studii combo gets 4 with the flag off and
    // SituatieScolara gets 4 with the flag on. For a child the flags are the other way round.
    cod(Studii, m.Studii, !adult);
    cod(SituatieScolara, m.Studii, adult);
    cod(Profesie, m.OcupatieID);
    // Set directly and not through cod, so that a stored 0 also replaces the opening status.
    c.cbo[Statut] = CampCod{m.StareMembru, QString(), false};
    c.cbo[Eliberat].text = m.Eliberat;
    c.cbo[Scoala].text = m.UScolara;
    c.cbo[LocScoala].text = m.LocScoala;
    c.cbo[MotivExpirare].text = m.Motiv;

    for (const BifaMembru& b : BifeMembru)
        c.bifa[std::size_t(b.chk)] = b.exact ? m.*b.camp == 1 : m.*b.camp != 0;
    c.bifa[LocuitAfara] = m.LocuitAfara;
    c.bifa[LucreazaAfara] = m.LucreazaAfara;
    // Without a school situation the box keeps its opening state.
    if (m.Studii != 0)
        c.bifa[Repetent] = m.Repetent != 0;

    c.txt[Venit] = m.Venit.toPlainString();
    // Only an amount above zero turns on the income answer and its currency. With a zero amount a
    // stored TipValuta is not shown, and both keep their opening state.
    if (m.suma > Currency()) {
        c.venitDa = true;
        c.valutaActiva = true;
        c.txt[Suma] = m.suma.toPlainString();
        cod(Valuta, m.TipValuta);
    }
    // No issue date shows none.
    c.data[DataElib] = m.DataElib;
    // An absent status date keeps the opening one, unlike the issue date and the 18th birthday,
    // which are copied even when they are not valid.
    if (m.DataStare.isValid())
        c.data[DataStare] = m.DataStare;
    c.data[Data18Ani] = m.Data18Ani;
}

// ---------------------------------------------------------------- checks

bool EsteCnpDublat(const std::vector<MembruCerere>& membri, const QString& cnp, int pozitie)
{
    // The member being edited is skipped by position, otherwise it would count as its own
    // duplicate. A position outside the list, such as -1 for a new member, skips nobody.
    for (int i = 0; i < int(membri.size()); ++i)
        if (i != pozitie && membri[std::size_t(i)].CNP == cnp)
            return true;
    return false;
}

// Returns the first reason for refusal together with the field to go to, or nothing when the
// fields may be saved. The order of the checks decides which of several problems the user sees,
// and some checks rely on those before them.
std::optional<RefuzMembru> VerificaMembru(const CampuriMembru& c, bool rudenieAleasa,
                                          const std::vector<MembruCerere>& membri, int pozitie)
{
    const QString cnp = c.CNP.trimmed();
    if (cnp.isEmpty())
        return RefuzMembru{QStringLiteral("Nu puteti salva datele inainte de a introduce CNP-ul"), CampRefuz::CNP};
    // A blank among the digits is the reason, not the length it gives.
    if (std::any_of(cnp.begin(), cnp.end(), [](QChar ch) { return ch.isSpace(); }))
        return RefuzMembru{QStringLiteral("CNP incorect pentru ca are un spatiu intre cifre. Scrieti cele 13 cifre fara spatii."),
                           CampRefuz::CNP};
    if (cnp.size() != 13)
        return RefuzMembru{QStringLiteral("CNP incorect pentru ca are %1 caractere.").arg(cnp.size()), CampRefuz::CNP};
    if (EsteCnpDublat(membri, cnp, pozitie))
        return RefuzMembru{QStringLiteral("CNP-ul acestei persoane se gaseste deja in lista "), CampRefuz::CNP};
    if (c.txt[campmembru::Nume].trimmed().isEmpty())
        return RefuzMembru{QStringLiteral("Nu puteti salva datele inainte de a introduce Numele"), CampRefuz::Nume};
    if (c.txt[campmembru::Prenume].trimmed().isEmpty())
        return RefuzMembru{QStringLiteral("Nu puteti salva datele inainte de a introduce Prenumele"), CampRefuz::Prenume};
    // Must precede the school check: without a kinship the code is 0, EsteAdult says no, and the
    // user would be asked for a school situation instead of the missing kinship.
    if (!rudenieAleasa)
        return RefuzMembru{QStringLiteral("Nu puteti salva datele inainte de a introduce Gradul de rudenie"),
                           CampRefuz::Rudenie};
    if (!EsteAdult(c.cbo[campmembru::Rudenie].cod) && c.cbo[campmembru::SituatieScolara].cod == 0)
        return RefuzMembru{QStringLiteral("Nu puteti salva datele inainte de a introduce Situatia scolara"),
                           CampRefuz::SituatieScolara};
    // An amount is read whole (a blank inside it too) or refused, never cut.
    const auto suma = [](const QString& text) {
        // An empty amount is accepted; MembruDinCampuri then stores the default Currency for it.
        const NumarCitit n = CitesteNumar(text, Functii::FormatVenit());
        return n.gol || n.ok();
    };
    if (!suma(c.txt[campmembru::Venit]))
        return RefuzMembru{QStringLiteral("Venitul din luna anterioara trebuie sa fie o suma (de exemplu 587,45)!"),
                           CampRefuz::Venit};
    // Text left in the amount field does not block the save while the income answer is off.
    if (c.venitDa && !suma(c.txt[campmembru::Suma]))
        return RefuzMembru{QStringLiteral("Suma veniturilor din munca trebuie sa fie o suma (de exemplu 587,45)!"),
                           CampRefuz::Suma};
    return std::nullopt;
}

// ---------------------------------------------------------------- lookups

std::optional<CnpInCerere> CautaCnpInCereri(Database& db, const QString& cnp)
{
    // The inner joins find a person only through an application; one who is in Membrii alone gives
    // no result. Of several applications, the first by number and then by CerereID is returned.
    const auto r = db.first(QStringLiteral("SELECT C.NrCerere, M.MembruID, M.Nume, M.Prenume FROM Cereri AS C "
                                           "INNER JOIN CereriMembrii AS CM ON C.CerereID = CM.CerereID "
                                           "INNER JOIN Membrii AS M ON M.MembruID = CM.MembruID "
                                           "WHERE M.CNP = ? ORDER BY C.NrCerere, C.CerereID"),
                            {cnp});
    if (!r)
        return std::nullopt;
    return CnpInCerere{r->text("NrCerere"), r->integer("MembruID"), r->text("Nume"), r->text("Prenume")};
}

// Finds the CNP in an application other than cerereId, but only while cerereId does not hold it
// yet. If application 7 already has a member with this CNP, asking for 7 returns nothing even when
// application 9 has it too. The four values are bound in the order of the question marks, so
// cerereId and cnp each appear twice.
std::optional<CnpInCerere> CnpInAltaCerere(Database& db, const QString& cnp, qint64 cerereId)
{
    const auto r = db.first(QStringLiteral("SELECT C.NrCerere, M.MembruID, M.Nume, M.Prenume FROM Cereri AS C "
                                           "INNER JOIN CereriMembrii AS CM ON C.CerereID = CM.CerereID "
                                           "INNER JOIN Membrii AS M ON M.MembruID = CM.MembruID "
                                           "WHERE M.CNP = ? AND C.CerereID <> ? AND NOT EXISTS (SELECT 1 FROM "
                                           "CereriMembrii AS A INNER JOIN Membrii AS P ON P.MembruID = A.MembruID "
                                           "WHERE A.CerereID = ? AND P.CNP = ?) ORDER BY C.NrCerere, C.CerereID LIMIT 1"),
                            {cnp, cerereId, cerereId, cnp});
    if (!r)
        return std::nullopt;
    return CnpInCerere{r->text("NrCerere"), r->integer("MembruID"), r->text("Nume"), r->text("Prenume")};
}

// When adding, any match gives a message with the application number. When editing, a match on the
// same person is expected: with person 12 chosen, a find of 12 gives nothing, and a find of 15
// gives the message without a number.
std::optional<QString> MesajCnpInCerere(const std::optional<CnpInCerere>& gasit, bool adaug, qint64 persoanaAleasa)
{
    if (!gasit)
        return std::nullopt;
    const QString persoana =
        QStringLiteral("CNP-ul acestei persoane exista in Baza de Date la ") + gasit->Nume + u' ' + gasit->Prenume;
    if (adaug)
        return persoana + QStringLiteral(", cererea nr: ") + gasit->NrCerere;
    if (gasit->MembruID != persoanaAleasa)
        return persoana;
    return std::nullopt;
}

// Lists each application number once, even if two applications share it, and leaves out
// faraCerere, the application the caller is already working on.
QStringList NumereCereriPersoana(Database& db, qint64 membruId, qint64 faraCerere)
{
    QStringList nr;
    for (const Row& r : db.query(QStringLiteral("SELECT DISTINCT C.NrCerere FROM Cereri AS C INNER JOIN CereriMembrii "
                                                "AS CM ON CM.CerereID = C.CerereID WHERE CM.MembruID = ? AND "
                                                "C.CerereID <> ? ORDER BY C.NrCerere"),
                                 {membruId, faraCerere}))
        nr << r.text(QStringLiteral("NrCerere"));
    return nr;
}

// Only puts the text together. Numbers 12 and 15 give the plural wording with "12, 15", a single
// one gives the singular, and an empty list drops that paragraph. The closing question comes from
// the caller as salvati.
QString IntrebareIdentitate(const QString& persoana, const QStringList& schimbari, const QStringList& numere,
                            const QString& salvati)
{
    QString t = QStringLiteral("Datele persoanei ") + persoana + QStringLiteral(" se schimba:\n") + schimbari.join(u'\n');
    if (!numere.isEmpty())
        t += (numere.size() == 1 ? QStringLiteral("\n\nSchimbarea se face si in cererea nr. ")
                                 : QStringLiteral("\n\nSchimbarea se face si in cererile nr. "))
             + numere.join(QStringLiteral(", ")) + QStringLiteral(", unde persoana este membru.");
    return t + QStringLiteral("\n\n") + salvati;
}

std::optional<PersoanaCnp> CautaPersoana(Database& db, const QString& cnp)
{
    // Searches Membrii alone, so a person without any application is found too, unlike in
    // CautaCnpInCereri. If several rows share the CNP, the lowest MembruID is used.
    const auto r = db.first(QStringLiteral("SELECT MembruID, Nume, Prenume, TipAct, SerieBI, NrBI, Eliberat, DataElib, "
                                           "Dizabilitate FROM Membrii WHERE CNP = ? ORDER BY MembruID"),
                            {cnp});
    if (!r)
        return std::nullopt;
    // The values are matched to the members of PersoanaCnp by position, so a change of order there
    // must be repeated here.
    return PersoanaCnp{r->integer("MembruID"), r->text("Nume"), r->text("Prenume"),    r->integer("TipAct"),
                       r->text("SerieBI"),     r->text("NrBI"), r->text("Eliberat"),   r->date("DataElib"),
                       r->integer("Dizabilitate") == 1};
}

// Replaces only the name, the identity document and the disability box; kinship, studies, income
// and the rest stay as entered.
void CampuriDinPersoana(const PersoanaCnp& p, CampuriMembru& c)
{
    using namespace campmembru;
    c.txt[Nume] = p.Nume;
    c.txt[Prenume] = p.Prenume;
    // A person stored without a document type gets code 2; any other code is passed on unchanged.
    c.cbo[TipAct] = CampCod{p.TipAct == 0 ? 2 : p.TipAct, QString(), true};
    c.txt[SerieBI] = p.SerieBI;
    c.txt[NrBI] = p.NrBI;
    c.cbo[Eliberat].text = p.Eliberat;
    // A person without an issue date shows none.
    c.data[DataElib] = p.DataElib;
    c.bifa[Dizabilitate] = p.Dizabilitate;
}

// ---------------------------------------------------------------- a person of Membrii

DatePersoana CitestePersoana(Database& db, qint64 membruId)
{
    const Row r = db.one(QStringLiteral("SELECT Nume, Prenume, CNP, SerieBI, NrBI, Eliberat FROM Membrii WHERE MembruID = ?"),
                         {membruId});
    DatePersoana p;
    // This order is relied on elsewhere: positions 0, 1 and 2 are read by number as surname, first
    // name and CNP, EtichetePersoana is indexed in step with it, and the INSERT and UPDATE in
    // SalveazaPersoana bind their values in the same sequence.
    const char* coloane[6] = {"Nume", "Prenume", "CNP", "SerieBI", "NrBI", "Eliberat"};
    for (std::size_t i = 0; i < p.Campuri.size(); ++i)
        p.Campuri[i] = r.text(QString::fromLatin1(coloane[i]));
    return p;
}

// Goes through all the rows with this CNP because the first may be the excepted person. With rows
// 4 and 9 and exception 4, the refusal names person 9. Without an exception, as for a new person,
// any row refuses.
std::optional<QString> RefuzCnpAltaPersoana(Database& db, const QString& cnp, std::optional<qint64> exceptie)
{
    for (const Row& r : db.query(QStringLiteral("SELECT MembruID, Nume, Prenume FROM Membrii WHERE CNP = ? ORDER BY MembruID"),
                                 {cnp})) {
        if (exceptie && r.integer(QStringLiteral("MembruID")) == *exceptie)
            continue;
        return QStringLiteral("CNP-ul acestei persoane exista in Baza de Date la ") + r.text(QStringLiteral("Nume"))
            + QStringLiteral(" ") + r.text(QStringLiteral("Prenume"));
    }
    return std::nullopt;
}

namespace {
// The word for an empty value stands without quotes, which tells it apart from a field that really
// holds that word.
QString valoarePersoana(const QString& v)
{
    return v.isEmpty() ? QStringLiteral("nimic") : QStringLiteral("\"%1\"").arg(v);
}

QString numeDatePersoana(const DatePersoana& p)
{
    // Trimming removes the stray blank when the surname or the first name is empty.
    return (p.Campuri[0] + u' ' + p.Campuri[1]).trimmed() + QStringLiteral(" (CNP ") + p.Campuri[2] + u')';
}

// The person's row now, when it is still there.
std::optional<DatePersoana> persoanaAcum(Database& db, qint64 membruId)
{
    // A row that is gone is an ordinary answer here, so its presence is tested before
    // CitestePersoana, which expects to find it.
    if (!db.first(QStringLiteral("SELECT 1 FROM Membrii WHERE MembruID = ?"), {membruId}))
        return std::nullopt;
    return CitestePersoana(db, membruId);
}
} // namespace

// Returns an empty text when the six fields agree. Otherwise it names the person as she was loaded
// and gives the old and the new value of each differing field.
QString PersoanaSchimbata(const DatePersoana& incarcat, const DatePersoana& acum)
{
    QStringList campuri;
    for (std::size_t i = 0; i < acum.Campuri.size(); ++i)
        if (acum.Campuri[i] != incarcat.Campuri[i])
            campuri << EtichetaCamp(QString::fromLatin1(EtichetePersoana[i])) + u' ' + valoarePersoana(incarcat.Campuri[i])
                           + QStringLiteral(" a devenit ") + valoarePersoana(acum.Campuri[i]);
    if (campuri.isEmpty())
        return {};
    return QStringLiteral("Datele persoanei ") + numeDatePersoana(incarcat)
           + QStringLiteral(" au fost schimbate pe alt calculator: ") + campuri.join(QStringLiteral("; ")) + u'.';
}

// Tells two cases apart by exception: DbError with RowGone for a deleted row, RandModificat for a
// changed one. Only the fields of DatePersoana are compared, so a change in another column of
// Membrii does not stop the save.
void VerificaPersoanaNeschimbata(Database& db, qint64 membruId, const DatePersoana& incarcat)
{
    const std::optional<DatePersoana> acum = persoanaAcum(db, membruId);
    if (!acum)
        throw DbError(DbError::Kind::RowGone, QStringLiteral("Inregistrarea nu mai exista"));
    if (!(*acum == incarcat))
        throw RandModificat(RandTinut::Persoana, PersoanaSchimbata(incarcat, *acum));
}

// No value means the save needs no question, either because nothing changed or because no
// application besides cerereId includes the person. It holds no transaction while the user thinks,
// which is why SalveazaPersoana checks the row again.
std::optional<QString> IntrebarePersoana(Database& db, qint64 membruId, qint64 cerereId, const DatePersoana& incarcat,
                                         const DatePersoana& noua)
{
    // A save certain to be refused is refused before the question, naming
    // what another PC changed; the question then shows the row as it is.
    VerificaPersoanaNeschimbata(db, membruId, incarcat);
    QStringList schimbari;
    for (std::size_t i = 0; i < noua.Campuri.size(); ++i)
        if (noua.Campuri[i] != incarcat.Campuri[i])
            schimbari << QStringLiteral("- ") + EtichetaCamp(QString::fromLatin1(EtichetePersoana[i])) + QStringLiteral(": ")
                             + valoarePersoana(incarcat.Campuri[i]) + QStringLiteral(" devine ")
                             + valoarePersoana(noua.Campuri[i]);
    const QStringList numere = NumereCereriPersoana(db, membruId, cerereId);
    if (schimbari.isEmpty() || numere.isEmpty())
        return std::nullopt;
    return IntrebareIdentitate(numeDatePersoana(incarcat), schimbari, numere,
                               QStringLiteral("Salvati persoana? (Nu: va intoarceti la ea, nesalvata.)"));
}

// Adds the person when membruId is empty, otherwise updates that row, and returns the id in both
// cases. cerereId matters only when adding: it links the new person to that application, and 0
// saves her without a link. Every refusal is thrown before the first write.
qint64 SalveazaPersoana(Database& db, const DatePersoana& p, std::optional<qint64> membruId, qint64 cerereId,
                        const std::optional<DatePersoana>& incarcat)
{
    // Holds the six texts in the order of Campuri. The id is appended last in either branch, so
    // MembruID must remain the last parameter of both statements.
    Params valori;
    for (const QString& t : p.Campuri)
        valori << t;
    Tranzactie tr(db);
    // An application deleted on another PC gets no member.
    if (!membruId && cerereId != 0)
        CereCererea(db, cerereId);
    // The CNP again, now that no other PC can write: it may have been saved
    // for another person since the window checked it.
    if (const QString cnp = p.Campuri[2].trimmed(); !cnp.isEmpty())
        if (const std::optional<QString> refuz = RefuzCnpAltaPersoana(db, cnp, membruId))
            throw CnpAltaPersoana(*refuz);
    if (!membruId) {
        // The new key is taken inside the transaction that inserts it, so another save cannot take
        // the same number in between.
        membruId = db.nextKey(QStringLiteral("Membrii"), QStringLiteral("MembruID"));
        db.exec(QStringLiteral("INSERT INTO Membrii (Nume, Prenume, CNP, SerieBI, NrBI, Eliberat, MembruID) "
                               "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                valori << *membruId);
        if (cerereId != 0) {
            db.exec(QStringLiteral("INSERT INTO CereriMembrii (CerereID, MembruID) VALUES (?, ?)"), {cerereId, *membruId});
            MarcheazaCerereModificata(db, cerereId);
        }
    } else {
        // Compared with the loaded snapshot before the new values: if another PC has meanwhile
        // saved exactly what is typed here, the save is still refused as changed. Without a
        // snapshot this comparison is left out.
        if (incarcat)
            VerificaPersoanaNeschimbata(db, *membruId, *incarcat);
        // A person saved as she is stays as she is: no application of hers
        // gets a new version, so an editor open on one of them still saves.
        const std::optional<DatePersoana> acum = persoanaAcum(db, *membruId);
        // Leaves without a commit because nothing has been written up to here.
        if (acum && *acum == p)
            return *membruId;
        db.execOne(QStringLiteral("UPDATE Membrii SET Nume = ?, Prenume = ?, CNP = ?, SerieBI = ?, NrBI = ?, "
                                  "Eliberat = ? WHERE MembruID = ?"),
                   valori << *membruId);
        // The person's data is shared by all her applications, so each must count as modified, not
        // just the one being edited.
        MarcheazaCereriPersoana(db, *membruId);
    }
    tr.commit();
    return *membruId;
}

// ---------------------------------------------------------------- lists

RanduriCodate PersoaneCnp(Database& db)
{
    // No order is requested, so callers must not rely on one. The two lists run in parallel:
    // position i of coduri belongs to position i of texte, and both must grow together.
    const Rows persoane = db.query(QStringLiteral("SELECT MembruID, CNP FROM Membrii"));
    RanduriCodate l;
    l.coduri.reserve(persoane.size());
    l.texte.reserve(persoane.size());
    for (const Row& r : persoane) {
        l.coduri << r.integer("MembruID");
        l.texte << r.text("CNP");
    }
    return l;
}

RanduriCodate CitesteLista(Database& db, ListaMembru lista)
{
    // Any value other than Scoli and Politii reads LocScolare, so a new kind of list needs its own
    // branch here. The common name Cod lets one loop read all three tables.
    const char* sql = lista == ListaMembru::Scoli     ? "SELECT ScoalaID AS Cod, Denumire FROM Scoli"
                      : lista == ListaMembru::Politii ? "SELECT PolitiaID AS Cod, Denumire FROM Politii"
                                                      : "SELECT LocScolaraID AS Cod, Denumire FROM LocScolare";
    RanduriCodate l;
    for (const Row& r : db.query(QString::fromLatin1(sql))) {
        l.coduri << r.integer("Cod");
        l.texte << r.text("Denumire");
    }
    return l;
}

} // namespace kestrova
