/*
 * Turns a member's or a dwelling's data into caption and value pairs, appended to a list that the
 * caller owns. Each function walks the fields in a fixed order, finds the text of coded values
 * through TexteDateGen, and adds an entry even when the value is empty. A member's codes go
 * through TextListaMembru, which looks up the combo in ListeMembruDateGen, so that table and the
 * captions in the header must stay in step with what is added here.
 */
#include "household/etichetegospodarie.h"

#include "core/functii.h"

namespace kestrova {

namespace {

QString eticheta(const char* titlu)
{
    return EtichetaCamp(QString::fromLatin1(titlu));
}

// A caption that several fields share, with what tells them apart
// ("Tara (cetatenie)").
QString eticheta(const char* titlu, const char* cadru)
{
    return eticheta(titlu) + QStringLiteral(" (") + eticheta(cadru).toLower() + u')';
}

} // namespace

// The list's order and letter case are passed along with its number, so the text matches what the
// combo loads. A combo missing from the table gives an empty string, with no error.
QString TextListaMembru(TexteDateGen& liste, int combo, qint64 cod)
{
    for (const ListaMembruDateGen& l : ListeMembruDateGen)
        if (l.combo == combo)
            return liste.text(l.tip, cod, l.ordine, l.litere);
    return {};
}

// The first match wins, here and in TextListaMembru, so a combo may have only one row in the
// table.
int TipListaMembru(int combo)
{
    for (const ListaMembruDateGen& l : ListeMembruDateGen)
        if (l.combo == combo)
            return l.tip;
    return 0;
}

// Every member gives the same number of entries, since adult and child each add one for m.Studii;
// a field's place does not depend on its value.
void AdaugaCampuriMembru(CampuriTinute& c, const QString& cine, TexteDateGen& liste, const MembruCerere& m)
{
    namespace e = etichetemembru;
    using namespace campmembru;
    const auto camp = [&](const QString& eticheta, const QString& valoare) {
        c.push_back({cine + QStringLiteral(": ") + eticheta, valoare});
    };
    const auto lista = [&](int combo, qint64 cod) { return TextListaMembru(liste, combo, cod); };
    const auto data = [](const QDate& d) { return Functii::TextDataScurta(d); };
    // A period abroad: its row's caption and the number of the row.
    const auto perioada = [](const char* titlu, int rand, const char* cadru) {
        // Living abroad and working abroad both have rows 1 and 2 with the same captions; the
        // frame in brackets is what tells them apart.
        return eticheta(titlu) + u' ' + QString::number(rand) + QStringLiteral(" (") + eticheta(cadru).toLower() + u')';
    };

    camp(eticheta(e::Rudenie), lista(Rudenie, m.RudenieID));
    camp(eticheta(e::Cetatenie), lista(Cetatenie, m.CetatenieID));
    camp(eticheta(e::Tara, e::Cetatenie), m.TaraCetatenie);
    camp(eticheta(e::Resedinta), lista(Resedinta, m.ResedintaID));
    camp(eticheta(e::Localitate, e::Resedinta), m.LocResedinta);
    camp(eticheta(e::Tara, e::Resedinta), m.TaraResedinta);
    camp(eticheta(e::LocuitAfara), TextBifa(m.LocuitAfara));
    // The fields with doubled digits (Perioada11, TaraAfara22) belong to living abroad, those with
    // one digit (Perioada1, TaraAfara2) to working abroad. Mixing them up compiles and shows the
    // value under the wrong caption.
    camp(perioada(e::Perioada, 1, e::LocuitAfara), m.Perioada11);
    camp(perioada(e::TaraPerioada, 1, e::LocuitAfara), m.TaraAfara11);
    camp(perioada(e::Perioada, 2, e::LocuitAfara), m.Perioada22);
    camp(perioada(e::TaraPerioada, 2, e::LocuitAfara), m.TaraAfara22);
    camp(eticheta(e::StCivila), lista(StCivila, m.StCivila));
    // An adult's studies and a child's school situation are one column.
    if (EsteAdult(m.RudenieID))
        camp(eticheta(e::Studii), lista(Studii, m.Studii));
    else
        camp(eticheta(e::SituatieScolara), lista(SituatieScolara, m.Studii));
    camp(eticheta(e::Profesie), lista(Profesie, m.OcupatieID));
    camp(eticheta(e::LucreazaAfara), TextBifa(m.LucreazaAfara));
    camp(perioada(e::Perioada, 1, e::LucreazaAfara), m.Perioada1);
    camp(perioada(e::TaraPerioada, 1, e::LucreazaAfara), m.TaraAfara1);
    camp(perioada(e::Perioada, 2, e::LucreazaAfara), m.Perioada2);
    camp(perioada(e::TaraPerioada, 2, e::LucreazaAfara), m.TaraAfara2);
    camp(eticheta(e::Scoala), m.UScolara);
    camp(eticheta(e::LocScoala, "scoala"), m.LocScoala);
    camp(eticheta(e::Repetent), TextBifa(m.Repetent != 0));
    camp(eticheta(e::Abandon), TextBifa(m.Abandon != 0));
    // The numbers in these field names are not counts of absences: Diminuare20 goes with "10 - 19
    // absente" and Diminuare50 with "20 de absente".
    camp(eticheta(e::Absente10, e::Absente), TextBifa(m.Diminuare20 != 0));
    camp(eticheta(e::Absente20, e::Absente), TextBifa(m.Diminuare50 != 0));
    camp(eticheta(e::Peste20Absente, e::Absente), TextBifa(m.Peste20abs != 0));
    camp(eticheta(e::DrAsSociala), lista(DrAsSociala, m.DrAsSociala));
    // For these three rights only the value 1 shows as ticked, unlike the school ticks above,
    // where any value other than 0 does.
    camp(eticheta(e::AjutorSocial), TextBifa(m.VMG == 1));
    camp(eticheta(e::Alocatie), TextBifa(m.Alocatie == 1));
    camp(eticheta(e::Incalzire), TextBifa(m.Incalzire == 1));
    // Added whether or not the heating tick is set, so a type stored without the tick is still
    // shown.
    camp(eticheta(e::Incalzire) + QStringLiteral(" (tip)"), lista(IncalzireTrecut, m.TipIncalzTrecut));
    camp(eticheta(e::Statut), lista(Statut, m.StareMembru));
    camp(eticheta(e::Statut) + QStringLiteral(" (data)"), data(m.DataStare));
    // The reason's list shows the text of its code; a code the list lacks,
    // the text stored with it.
    const QString motiv = lista(MotivSchimbare, m.MotivID);
    // Code 0 takes the stored text whatever the list answers for it.
    camp(eticheta(e::MotivSchimbare), motiv == TextInAfaraListei() || m.MotivID == 0 ? m.MotivStare : motiv);
    camp(eticheta(e::Venit), SumaAfisata(m.Venit));
    camp(eticheta(e::Expira), data(m.Data18Ani));
    camp(eticheta(e::MotivExpirare), m.Motiv);
    // "Nu", or "Da, in suma de" the amount in its currency.
    camp(eticheta(e::VenitMunca),
         m.suma > Currency() ? (eticheta(e::VenitDa).toLower() + u' ' + SumaAfisata(m.suma) + u' '
                                + lista(Valuta, m.TipValuta))
                                   .trimmed()
                             : eticheta(e::VenitNu).toLower());
}

void AdaugaCampuriLocuinta(CampuriTinute& c, const QString& prefix, TexteDateGen& liste,
                           const std::array<LocuintaBifa, SetLucruCerere::NrLocuinte>& tipuri, const DateLocuinta& l)
{
    namespace e = eticheteLocuinta;
    const auto camp = [&](const QString& eticheta, const QString& valoare) {
        c.push_back({prefix + QStringLiteral(": ") + eticheta, valoare});
    };
    // Captions and ticks are paired by position, so tipuri must follow the order of e::Tipuri and
    // have at least as many elements.
    for (std::size_t k = 0; k < e::Tipuri.size(); ++k)
        camp(eticheta(e::Tipuri[k]), TextBifa(tipuri[k].Bifat));
    // A room count of 0 is shown as an empty value, not as "0".
    camp(eticheta(e::NrCamere), l.NrCamere == 0 ? QString() : QString::number(l.NrCamere));
    // Paired by index with e::Liste: TipDobandire with "Mod Dobandire", and so on to TipIncalzire
    // with "Tip Incalzire". A list added there needs its code at the same place here, or the loop
    // reads past the end of this array.
    const qint64 coduri[] = {l.TipDobandire, l.RegimJuridLoc, l.GospodLoc, l.TipLocuinta, l.TipIncalzire};
    for (std::size_t i = 0; i < e::Liste.size(); ++i)
        camp(eticheta(e::Liste[i].eticheta), liste.text(e::Liste[i].tip, coduri[i]));
    camp(eticheta(e::Polita), TextBifa(l.Polita));
    // Trimmed, so spaces around the stored text do not show up as part of the value.
    camp(eticheta(e::Societate), l.SocietatePolita.trimmed());
    camp(eticheta(e::NrPolita), l.NrPolita.trimmed());
    camp(eticheta(e::DeLa), Functii::TextDataScurta(l.DataStartPolita));
    camp(eticheta(e::PanaLa), Functii::TextDataScurta(l.DataStopPolita));
    camp(eticheta(e::Riscuri), TextBifa(l.AcoperaRiscuri));
}

} // namespace kestrova
