/*
 * Resets the application editor's shared set, copies a person's identity out of and into a member,
 * totals incomes and words the notice for an unreadable part.
 */
#include "household/workingset.h"

namespace kestrova {

// The fields' own initialisers define the empty state, so a new field needs one there and no line
// here.
void SetLucruCerere::Goleste()
{
    *this = SetLucruCerere{};
}

Currency SetLucruCerere::TotalVenituri(const std::array<Currency, NrVenituri>& venituri)
{
    Currency s;
    for (std::size_t i = 0; i + 1 < venituri.size(); ++i)
        s += venituri[i];
    return s;
}

IdentitatePersoana IdentitateMembru(const MembruCerere& m, std::int64_t membruId)
{
    // Filled by position: reordering the struct's fields would silently swap texts of the same
    // type.
    return {membruId, m.Nume, m.Prenume, m.CNP, m.TipAct, m.SerieBI, m.NrBI, m.Eliberat, m.DataElib, m.Dizabilitate};
}

void PuneIdentitate(const IdentitatePersoana& p, MembruCerere& m)
{
    // The key is not copied; the caller sets MembruID itself.
    m.Nume = p.Nume;
    m.Prenume = p.Prenume;
    m.CNP = p.CNP;
    m.TipAct = p.TipAct;
    m.SerieBI = p.SerieBI;
    m.NrBI = p.NrBI;
    m.Eliberat = p.Eliberat;
    m.DataElib = p.DataElib;
    m.Dizabilitate = p.Dizabilitate;
}

QString MesajParteNecitita(ParteCerere p)
{
    // Expects a single part; combined bits would leave the sentence without its subject.
    QString ce;
    switch (p) {
    case ParteCerere::Bunuri: ce = QStringLiteral("Bunurile"); break;
    case ParteCerere::Locuinte: ce = QStringLiteral("Datele locuintei"); break;
    case ParteCerere::Venituri: ce = QStringLiteral("Veniturile"); break;
    case ParteCerere::Membri: ce = QStringLiteral("Membrii"); break;
    case ParteCerere::Iesiti: ce = QStringLiteral("Membrii iesiti din familie"); break;
    }
    return ce + QStringLiteral(" acestei cereri nu pot fi citite din baza de date, de aceea nu se afiseaza si nu se "
                               "calculeaza nimic din ele. Cererea nu se poate salva.");
}

SetLucruCerere& SetLucru()
{
    static SetLucruCerere set;
    return set;
}

} // namespace kestrova
