/*
 * Fills an empty social-aid register with made-up families, reproducible because the random
 * choices come from one seeded generator. Reference rows go in first, then the families, each with
 * its persons, application, incomes, inquiries, decisions and certificates. Two further passes
 * read the stored rows back: one saves the applications again through the editor's own code, the
 * next replaces the provisional amounts with calculated ones. The passes work on the current
 * database returned by BD(), so that has to be open before generation starts. Adding, removing or
 * reordering a random draw changes the data drawn after it. The last part keeps a generated
 * register on disk and hands out private copies of it.
 */
#include "gendata/registru.h"

#include "application/calculcuantum.h"
#include "application/campuricerere.h"
#include "application/datecalculbd.h"
#include "application/incarcarecerere.h"
#include "application/salvarecerere.h"
#include "core/bd/bazanoua.h"
#include "core/globals.h"
#include "platform/currency/currency.h"
#include "platform/db/database.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QStringList>
#include <algorithm>
#include <array>
#include <cstdio>
#include <random>
#include <stdexcept>
#include <vector>

namespace kestrova::gendata {

namespace {

// Plain ASCII text, read with fromLatin1. The length of a list sets the range of the draw, so
// adding a name also changes which entries a given seed picks.
const char* const NumeFamilie[] = {
    "Popescu", "Ionescu",  "Popa",     "Pop",      "Radu",     "Dumitru",  "Stan",     "Stoica",   "Gheorghe",
    "Matei",   "Rusu",     "Munteanu", "Constantin", "Mihai",  "Marin",    "Ciobanu",  "Florea",   "Ilie",
    "Lazar",   "Nistor",   "Tudor",    "Dinu",     "Moldovan", "Barbu",    "Ene",      "Toma",     "Oprea",
    "Voicu",   "Dobre",    "Ursu",     "Neagu",    "Sandu",    "Cristea",  "Anghel",   "Vasile",   "Enache",
    "Tanase",  "Craciun",  "Preda",    "Nedelcu",  "Avram",    "Mocanu",   "Zamfir",   "Manea",    "Iordache",
    "Costea",  "Lungu",    "Nita",     "Diaconu",  "Badea",    "Petrescu", "Georgescu", "Stanciu", "Paraschiv",
};
const char* const PrenumeBarbat[] = {
    "Ion",     "Gheorghe", "Vasile", "Constantin", "Mihai", "Andrei", "Alexandru", "Florin", "Marian", "Adrian",
    "Daniel",  "Nicolae",  "Stefan", "Cristian",   "Ionut", "Gabriel", "Bogdan",   "Razvan", "Marius", "Dumitru",
    "Catalin", "Sorin",    "Liviu",  "Radu",       "Cosmin", "Paul",   "Victor",   "Eugen",  "Tudor",  "David",
};
const char* const PrenumeFemeie[] = {
    "Maria",  "Elena",   "Ioana",  "Ana",    "Mihaela",    "Andreea",   "Cristina", "Daniela", "Gabriela", "Alexandra",
    "Florentina", "Georgiana", "Nicoleta", "Ramona", "Simona", "Roxana", "Alina", "Monica", "Adriana", "Diana",
    "Larisa", "Bianca",  "Raluca", "Irina",  "Camelia",    "Teodora",   "Sofia",    "Antonia", "Denisa",   "Carmen",
};
// The position plus one becomes StradaID in the Strazi table, while a family stores the street's
// text and not its number.
const char* const Strazi[] = {
    "Principala", "Scolii",   "Bisericii", "Garii",     "Morii",        "Campului",   "Florilor",     "Libertatii",
    "Unirii",     "Viilor",   "Plopilor",  "Salcamilor", "Teilor",      "Pacii",      "Independentei", "Mihai Viteazu",
    "Stefan cel Mare", "Eminescu", "Crinului", "Zorilor", "Dunarii",    "Lacului",    "Izvorului",    "Padurii",
    "Livezii",    "Nucilor",  "Rozelor",   "Primaverii", "Tineretului", "Sportului", "Bordei",        "Lunca",
    "Pietroiu",   "Gradistea", "Ulmu",
};
// Income codes used most: salary, unemployment benefit, pension, farming,
// allowances, child-raising benefit, occasional work.
const int CoduriVenit[] = {1, 2, 5, 9, 13, 15, 21, 30, 41, 52};
// Indexed by a decision's action code minus one, and by an application's state minus one with
// states above 6 sharing the last text. Both uses need six entries, in this order.
const char* const MotiveDispozitii[] = {
    "Indeplineste conditiile legale", "Modificarea numarului de membri", "Modificarea veniturilor familiei",
    "Neprezentarea documentelor", "Venituri peste limita legala", "Reluarea conditiilor de acordare",
};

template <typename T, std::size_t N>
constexpr int marime(const T (&)[N])
{
    // The length is deduced from the array type, so passing a pointer in place of an array does
    // not compile.
    return static_cast<int>(N);
}

// Good for one run over empty tables: the key counters start at zero and are not read from the
// database.
class Generator {
public:
    Generator(const Optiuni& o) : m_o(o), m_rng(o.samanta) {}

    Rezumat ruleaza();

private:
    // Both ends are included and `a` must not exceed `b`. The distribution is built anew for the
    // call, so the state carried between draws is that of m_rng.
    int intre(int a, int b) { return std::uniform_int_distribution<int>(a, b)(m_rng); }
    bool sansa(int procente) { return intre(1, 100) <= procente; }
    QDate zi(const QDate& de, const QDate& pana)
    {
        // Both days can be drawn. When `pana` is not after `de` the result is `de` itself, and no
        // number is taken from the generator.
        const qint64 n = de.daysTo(pana);
        return n <= 0 ? de : de.addDays(std::uniform_int_distribution<qint64>(0, n)(m_rng));
    }
    template <typename T, std::size_t N>
    const T& unul(const T (&lista)[N])
    {
        return lista[static_cast<std::size_t>(intre(0, static_cast<int>(N) - 1))];
    }
    // A whole number of lei and bani in a range.
    Currency suma(int jos, int sus) { return Currency::fromRaw(qint64(intre(jos * 100, sus * 100)) * 100); }

    int stare();
    int numarCopii();
    void referinte();
    void familie(qint64 id);

    // `rudenie` decides how a person is treated: 1 is the holder, 2 the partner, 4 and 5 a further
    // adult, while 3 and 6 to 10 are handled as children. `id` stays 0 until the person's row is
    // written.
    struct Persoana {
        qint64 id = 0;
        QDate nastere;
        int rudenie = 1;
        int ocupatie = 0;
    };

    // A reference, not a copy: the caller's options must outlive the generator.
    const Optiuni& m_o;
    std::mt19937 m_rng;
    Rezumat m_r;
    // The last key given out in each table. The counters are raised before use and run on across
    // families, so keys start at 1 and do not repeat.
    qint64 m_membru = 0;
    qint64 m_ancheta = 0;
    qint64 m_dispozitie = 0;
    qint64 m_adeverinta = 0;
    // The last decision number used in each calendar year. A year not seen before starts from 0,
    // so its first decision gets number 1.
    QHash<int, int> m_nrDispPeAn;
    // Shared by the whole run, so that two persons of different families cannot get the same
    // personal code.
    CNPuriUnice m_cnp;
};

int Generator::stare()
{
    // Weights of the states 1 to 8: most applications are granted or ended.
    static const int ponderi[] = {8, 38, 8, 16, 7, 8, 10, 5};
    // The weights add up to 100 and are taken off the draw one by one until it drops to zero or
    // below. A draw of 47 goes to 39, 1 and then -7, which gives state 3.
    int x = intre(1, 100);
    for (int s = 0; s < 8; ++s) {
        x -= ponderi[s];
        if (x <= 0)
            return s + 1;
    }
    // Reached only if the weights are changed to add up to less than 100.
    return 2;
}

int Generator::numarCopii()
{
    // The position is the number of children, from 0 to 6, and the weights again add up to 100. A
    // draw of 36 goes to 31, 1 and -29, which gives two children.
    static const int ponderi[] = {5, 30, 30, 17, 10, 5, 3};
    int x = intre(1, 100);
    for (int c = 0; c < 7; ++c) {
        x -= ponderi[c];
        if (x <= 0)
            return c;
    }
    return 1;
}

// Pads with zeros on the left, so cod(7, 3) is "007". A number with more digits than `cifre` is
// not shortened, so callers keep it within the width.
QString cod(int n, int cifre)
{
    return QStringLiteral("%1").arg(n, cifre, 10, QLatin1Char('0'));
}

void Generator::referinte()
{
    Database& db = BD();
    Tranzactie t(db);
    db.exec(QStringLiteral("INSERT INTO DatePrimarie (Denumire, CodFiscal, CodJudet, Judet, Localitate, Str, Nr, Primar, "
                           "Secretar, AsSocial, OfPostal, CodPostal, TipLocalitate) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {"Primaria Comunei Vadeni", "4426121", "BR", "Braila", "Vadeni", "Principala", "1", "Stan Gheorghe",
             "Popa Elena", "Ionescu Maria", "Vadeni", "817200", 1});
    // The county and the locality get the fixed key 1, which the street rows below refer to.
    db.exec(QStringLiteral("INSERT INTO Judete (JudetID, Denumire) VALUES (1, 'Braila')"));
    db.exec(QStringLiteral("INSERT INTO Localitati (LocalitateID, Denumire) VALUES (1, 'Vadeni')"));
    for (int i = 0; i < marime(Strazi); ++i)
        db.exec(QStringLiteral("INSERT INTO Strazi (StradaID, Denumire, LocalitateID) VALUES (?, ?, 1)"),
                {i + 1, Strazi[i]});
    // One pay sheet a month from January 2012, the year of the earliest applications, to December
    // of the current year. A month that already has a sheet is skipped, and new keys continue
    // after the existing ones.
    for (int an = 2012; an <= m_o.azi.year(); ++an)
        for (int luna = 1; luna <= 12; ++luna)
            if (!db.first(QStringLiteral("SELECT 1 FROM StatePlata WHERE An = ? AND Luna = ?"), {an, luna}))
                db.exec(QStringLiteral("INSERT INTO StatePlata (StatPlataID, Luna, An) VALUES (?, ?, ?)"),
                        {db.nextKey(QStringLiteral("StatePlata"), QStringLiteral("StatPlataID")), luna, an});
    t.commit();
}

// Writes one family inside the transaction opened by ruleaza(). `id` serves at once as family key,
// application key, file number and application number. Persons come before the application because
// its row needs the keys of the holder and the partner.
void Generator::familie(qint64 id)
{
    Database& db = BD();
    // Type 1 is a couple and gets a partner below; type 2 has a holder alone.
    const int tip = sansa(70) ? 1 : 2;
    const int st = stare();
    // Ending 30 days before today leaves room for the first inquiry, at most 20 days later, and
    // the first decision, at most 30 days later, to fall no later than today.
    const QDate dataCerere = zi(QDate(2012, 1, 10), m_o.azi.addDays(-30));
    const QString nume = QString::fromLatin1(unul(NumeFamilie));

    // The persons: holder, partner, another adult now and then, children.
    std::vector<Persoana> persoane;
    const bool titularBarbat = tip == 1 ? sansa(50) : sansa(15);
    Persoana titular;
    titular.nastere = zi(QDate(1965, 1, 1), QDate(2000, 12, 31));
    titular.rudenie = 1;
    titular.ocupatie = intre(1, 10);
    // The order matters: the holder is at index 0 and a partner at index 1, and the sex of the
    // holder and the keys in the application row are looked up by these positions.
    persoane.push_back(titular);
    if (tip == 1) {
        Persoana p;
        p.nastere = zi(QDate(1965, 1, 1), QDate(2001, 12, 31));
        p.rudenie = 2;
        p.ocupatie = intre(1, 10);
        persoane.push_back(p);
    }
    if (sansa(10)) {
        Persoana p;
        p.nastere = zi(QDate(1940, 1, 1), QDate(1965, 12, 31));
        p.rudenie = sansa(50) ? 4 : 5;
        p.ocupatie = 2;
        persoane.push_back(p);
    }
    // Caps the household at eight persons: with three adults, a draw of six children is cut to
    // five.
    const int copii = std::min(numarCopii(), 8 - static_cast<int>(persoane.size()));
    // The later of two limits: the holder is at least 18 at the birth, and the child is still
    // under 18 on the application day. For a holder born in 1990 and an application in 2015 that
    // is 2008, not 1998.
    const QDate primulCopil = std::max(titular.nastere.addYears(18), dataCerere.addYears(-17));
    for (int c = 0; c < copii; ++c) {
        Persoana p;
        p.nastere = zi(primulCopil, dataCerere);
        p.rudenie = sansa(90) ? 3 : intre(6, 10);
        persoane.push_back(p);
    }

    // Persons and their membership of the application.
    QStringList numeDate;
    for (std::size_t i = 0; i < persoane.size(); ++i) {
        Persoana& p = persoane[i];
        // Kept in the vector as well, since the application and the certificates refer to the
        // person by this key.
        p.id = ++m_membru;
        const bool adult = p.rudenie == 1 || p.rudenie == 2 || p.rudenie == 4 || p.rudenie == 5;
        // The partner gets the sex opposite to the holder's; other persons are drawn evenly.
        const bool barbat = i == 0 ? titularBarbat : (p.rudenie == 2 ? !titularBarbat : sansa(50));
        const QString prenume = QString::fromLatin1(barbat ? unul(PrenumeBarbat) : unul(PrenumeFemeie));
        numeDate << prenume;
        db.exec(QStringLiteral("INSERT INTO Membrii (MembruID, Nume, Prenume, CNP, TipAct, SerieBI, NrBI, Eliberat, DataElib) "
                               "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                {p.id, nume, prenume, m_cnp.CNP(p.nastere, barbat, intre(1, 46), intre(1, 999)), adult ? 1 : 4,
                 adult ? QStringLiteral("XR") : QString(), adult ? cod(intre(100000, 999999), 6) : QString(),
                 adult ? QStringLiteral("SPCLEP Braila") : QString(), adult ? zi(p.nastere.addYears(18), dataCerere) : QDate()});
        // Age today in years of 365 days. Leap days make it run a few days ahead of the real
        // birthday, which is close enough for choosing a level of schooling.
        const int varsta = p.nastere.daysTo(m_o.azi) / 365;
        db.exec(QStringLiteral("INSERT INTO CereriMembrii (CerereID, MembruID, RudenieID, OcupatieID, CetatenieID, "
                               "ResedintaID, StCivila, Studii, DrAsSociala, Data18Ani, StareMembru, UScolara, LocScoala) "
                               "VALUES (?, ?, ?, ?, 1, 1, ?, ?, 1, ?, 1, ?, ?)"),
                {id, p.id, p.rudenie, adult ? p.ocupatie : 0,
                 adult ? (tip == 1 && p.rudenie <= 2 ? 2 : intre(1, 5)) : 1,
                 adult ? intre(1, 4) : (varsta < 6 ? 1 : (varsta < 15 ? 3 : 4)),
                 adult ? QDate() : p.nastere.addYears(18),
                 !adult && varsta >= 6 ? QStringLiteral("Scoala Gimnaziala Vadeni") : QString(),
                 !adult && varsta >= 6 ? QStringLiteral("Vadeni") : QString()});
        ++m_r.persoane;
    }
    // At least 1, because the holder is in the list, so the divisions by it below are defined.
    const int membri = static_cast<int>(persoane.size());

    // Incomes of the adults.
    Currency total;
    // Keyed by income code: two adults with the same code are added together and give one row.
    // `total` has to grow by the same sums to match these rows.
    QHash<int, Currency> venituri;
    for (const Persoana& p : persoane) {
        if (p.rudenie == 3 || p.rudenie >= 6)
            continue;
        if (sansa(25))
            continue; // no income
        const int codVenit = CoduriVenit[static_cast<std::size_t>(intre(0, marime(CoduriVenit) - 1))];
        const Currency v = suma(150, st == 5 ? 3500 : 1400);
        venituri[codVenit] += v;
        total += v;
    }
    // A rejected family's income lies above the upper threshold.
    if (st == 5 && total / membri <= Currency::fromLei(600)) {
        // Adding 600 lei per member raises the average by exactly 600. Four members with 1,000 lei
        // together have 250 each; 2,400 more makes 3,400, or 850 each. The sum is booked under
        // code 1 so that the rows still add up to the total.
        const Currency adaos = Currency::fromLei(600 * membri);
        venituri[1] += adaos;
        total += adaos;
    }
    const Currency peMembru = total / membri;
    // The amounts are the program's own calculation, made once the whole
    // register is written (CuantumuriDinCalcul); the decisions keep their
    // kinds here.

    // The family, its dwelling and its application.
    const bool bloc = sansa(15);
    db.exec(QStringLiteral("INSERT INTO Familii (FamilieID, NrDosar, NrDosar2, Judet, Localitate, Strada, Nr, Bloc, Sc, Etaj, Ap, Telefon) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            {id, id, sansa(20) ? QStringLiteral("N%1").arg(id) : QString(), "Braila", "Vadeni",
             QString::fromLatin1(unul(Strazi)), QString::number(intre(1, 250)),
             bloc ? QStringLiteral("B%1").arg(intre(1, 12)) : QString(),
             bloc ? QString(QChar(u'A' + intre(0, 3))) : QString(), bloc ? QString::number(intre(0, 4)) : QString(),
             bloc ? QString::number(intre(1, 60)) : QString(),
             sansa(70) ? QStringLiteral("07%1").arg(cod(intre(0, 99999999), 8)) : QString()});
    QString acte;
    for (int i = 0; i < 28; ++i)
        acte += sansa(60) ? u'1' : u'0';
    const bool banca = sansa(35);
    // A state 2 application reaches its state one month after it was made; the others on a day
    // between then and today. For states 4 and 5 this day also ends the inquiries.
    const QDate dataStare = st == 2 ? dataCerere.addMonths(1) : zi(dataCerere.addMonths(1), m_o.azi);
    // 0 stands for no partner and is written as NULL.
    const qint64 partener = tip == 1 ? persoane[1].id : 0;
    // State 2 carries no reason. The amount is left NULL here and filled in by
    // CuantumuriDinCalcul. The values must stay in the order of the column list, in which
    // Gospodarire is followed by two fixed zeros inside the statement.
    db.exec(QStringLiteral("INSERT INTO Cereri (CerereID, FamilieID, NrCerere, NrCerere2, DataCerere, MembruID1, MembruID2, "
                           "Stare, MotivStare, DataStare, VenitTotal, VenitPeMembru, NrMembrii, NrCopii, Cuantum, TipCerere, "
                           "ReprLegal, ModPlata, NumeTitularCont, Cont, Banca, Gospodarire, LunaGospod, GospodLoc, "
                           "RegimJuridLoc, TipIncalzire, TipLocuinta, Bife, NrCamere, ActeBife, TipDobandire, LuniRetro, "
                           "VMG, Inc, Supl, A1Solicita) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?, ?, ?)"),
            {id, id, id, sansa(10) ? QStringLiteral("C%1").arg(id) : QString(), dataCerere, persoane[0].id,
             partener ? Param(partener) : Param(), st,
             st == 2 ? QString() : QString::fromLatin1(MotiveDispozitii[std::min(st, 6) - 1]), dataStare, total,
             peMembru, membri, copii, Param(), tip, intre(1, 3), banca ? 2 : 1,
             banca ? nume + u' ' + numeDate[0] : QString(),
             banca ? QStringLiteral("RO%1BTRL%2").arg(cod(intre(10, 99), 2), cod(intre(0, 99999999), 16)) : QString(),
             banca ? QStringLiteral("Banca Transilvania") : QString(), intre(1, 2), intre(1, 5), intre(1, 4), intre(1, 2),
             sansa(5) ? QStringLiteral("0000010000") : QStringLiteral("0000000000"), intre(1, 5), acte, intre(1, 2),
             sansa(20), sansa(30), sansa(10), sansa(20) ? QStringLiteral("110") : QStringLiteral("000")});
    for (auto it = venituri.cbegin(); it != venituri.cend(); ++it) {
        db.exec(QStringLiteral("INSERT INTO Venituri (CerereID, CodVenit, Valoare) VALUES (?, ?, ?)"),
                {id, it.key(), it.value()});
        ++m_r.venituri;
    }
    db.exec(QStringLiteral("INSERT INTO Locuinte (CerereID, Cod) VALUES (?, ?)"), {id, intre(1, 7)});
    // Goods: one row per box, a box drawn twice gives the next free one.
    QSet<int> bife;
    // The search for a free box wraps from 83 to 9, so drawing 83 twice gives 83 and 9. At most
    // three of the 75 boxes are taken, so the search ends.
    for (int b = intre(0, 3); b > 0; --b) {
        int bifa = intre(9, 83);
        while (bife.contains(bifa))
            bifa = bifa == 83 ? 9 : bifa + 1;
        bife.insert(bifa);
        db.exec(QStringLiteral("INSERT INTO BifeText (CerereID, NrBifa, Valoare) VALUES (?, ?, ?)"),
                {id, bifa, Currency::fromLei(intre(1, 5))});
    }

    // Social inquiries, every six to twelve months from the application on.
    const QDate sfarsit = st == 4 || st == 5 ? std::min(dataStare, m_o.azi) : m_o.azi;
    QDate dataAncheta = dataCerere.addDays(intre(3, 20));
    // At most four inquiries, stopping early once the next date passes `sfarsit`. The first one is
    // called initial and the others re-evaluations.
    for (int a = 0; a < 4 && dataAncheta <= sfarsit; ++a) {
        db.exec(QStringLiteral("INSERT INTO Anchete (AnchetaID, CerereID, DataAncheta, Intocmitor, DataExpirarii, Motiv, "
                               "NrMembrii, NrCopii, TipLocuinta, RegimJuridic, TipLocuire, TipDetinere, NrCamere, SuprUtila, "
                               "Bunuri, Igiena, StareSanatate, Nevoi) "
                               "VALUES (?, ?, ?, 'Ionescu Maria', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                {++m_ancheta, id, dataAncheta, dataAncheta.addMonths(6),
                 a == 0 ? QStringLiteral("Ancheta initiala") : QStringLiteral("Reevaluare"), QString::number(membri),
                 QString::number(copii), intre(1, 7), intre(1, 5), intre(1, 3), intre(1, 2), QString::number(intre(1, 5)),
                 QString::number(intre(20, 120)), QStringLiteral("Mobilier, aragaz, televizor"),
                 sansa(80) ? QStringLiteral("Corespunzatoare") : QStringLiteral("Precara"),
                 sansa(85) ? QStringLiteral("Buna") : QStringLiteral("Boli cronice"),
                 QStringLiteral("Sprijin material")});
        ++m_r.anchete;
        dataAncheta = dataAncheta.addMonths(intre(6, 12));
    }

    // Decisions: the first one grants or rejects; later ones follow the state.
    std::vector<int> actiuni;
    if (st == 5) {
        // A rejected application has this one decision and no later changes.
        actiuni = {4};
    } else {
        actiuni.push_back(1);
        for (int m = intre(0, 2); m > 0; --m)
            actiuni.push_back(2);
        // The closing decisions lead to the state drawn: state 6 is stopped by action 3 and
        // resumed by action 6, states 7 and 8 end with one more change, and states 1 and 2 add
        // nothing.
        switch (st) {
        case 3: actiuni.push_back(3); break;
        case 4: actiuni.push_back(5); break;
        case 6: actiuni.push_back(3); actiuni.push_back(6); break;
        case 7:
        case 8: actiuni.push_back(2); break;
        default: break;
        }
    }
    QDate dataDisp = dataCerere.addDays(intre(5, 30));
    for (std::size_t k = 0; k < actiuni.size(); ++k) {
        // Later decisions can run past today as the months add up; they are then all dated today.
        if (dataDisp > m_o.azi)
            dataDisp = m_o.azi;
        // The right starts on the first day of the month after the decision: one dated 15 December
        // 2020 counts from 1 January 2021. Luna and An follow this day, while the number comes
        // from the year of the decision itself.
        const QDate din = QDate(dataDisp.year(), dataDisp.month(), 1).addMonths(1);
        const int actiune = actiuni[k];
        db.exec(QStringLiteral("INSERT INTO Dispozitii (DispozitieID, CerereID, NrDisp, DataDisp, DinData, Luna, An, Actiune, "
                               "Cuantum, Motiv) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 0, ?)"),
                {++m_dispozitie, id, ++m_nrDispPeAn[dataDisp.year()], dataDisp, din, din.month(), din.year(), actiune,
                 QString::fromLatin1(MotiveDispozitii[actiune - 1])});
        ++m_r.dispozitii;
        dataDisp = dataDisp.addMonths(intre(4, 14));
    }

    // Certificates: school certificates of pupils, unemployment certificates of
    // adults; one to three each, six months apart, the last one current.
    for (const Persoana& p : persoane) {
        const int varsta = p.nastere.daysTo(m_o.azi) / 365;
        // Takes the children from 7 to 18 years old, by their age today and not on the application
        // day.
        const bool elev = (p.rudenie == 3 || p.rudenie >= 6) && varsta >= 7 && varsta < 19;
        const bool somer = (p.rudenie == 1 || p.rudenie == 2) && (p.ocupatie == 3 || p.ocupatie == 4);
        if (!elev && !somer)
            continue;
        // Four in a hundred expire within the current month; the rest between 150 days ago and 180
        // days ahead.
        QDate expira = sansa(4) ? zi(QDate(m_o.azi.year(), m_o.azi.month(), 1),
                                      QDate(m_o.azi.year(), m_o.azi.month(), 1).addMonths(1).addDays(-1))
                                 : m_o.azi.addDays(intre(-150, 180));
        const int cate = intre(1, 3);
        // Runs backwards in time: the newest certificate comes first and is flagged as current,
        // and an older one expires on the day the newer was issued. One expiring on 30 September
        // was issued on 30 March, which is the expiry day of the one before.
        for (int k = 0; k < cate; ++k) {
            const QDate emisa = expira.addMonths(-6);
            db.exec(QStringLiteral("INSERT INTO Adeverinte (AdevID, CerereID, MembruID, TipAdeverinta, NrAdev, DataAdeverinta, "
                                   "DataExpAdev, DataDepunerii, AdvCurenta) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                    {++m_adeverinta, id, p.id, elev ? 3 : 1, QString::number(intre(1, 999)),
                     emisa, expira, emisa.addDays(intre(1, 10)), k == 0 ? Param(1) : Param()});
            ++m_r.adeverinte;
            expira = emisa;
        }
    }
    ++m_r.familii;
}

// Every application opened and written again as the editor writes it: the
// register then holds what the program itself stores ("" and 0 where the
// rows written above leave NULL, each certificate's flag 0 or 1 as the
// rule leaves it, the names the editor adds to its lookup lists, the
// application's version).
void CaEditorul()
{
    Database& db = BD();
    const ListeMembri liste = ListeMembri::Citeste(db);
    // The keys are read in full before the first save, so the rewriting does not disturb the list
    // being walked.
    const Rows cereri = db.query(QStringLiteral("SELECT CerereID FROM Cereri ORDER BY CerereID"));
    constexpr qsizetype PeTranzactie = 500;
    // The inner loop moves `i` on, so a transaction takes up to 500 applications and the last one
    // the remainder: 1,200 are saved as 500, 500 and 200.
    for (qsizetype i = 0; i < cereri.size();) {
        Tranzactie t(db);
        for (qsizetype k = 0; k < PeTranzactie && i < cereri.size(); ++k, ++i) {
            const qint64 id = cereri[i].integer(QStringLiteral("CerereID"));
            // Used below without a test, because the key was just read from Cereri. The family row
            // may be absent and is then replaced by an empty one.
            const std::optional<RanduriCerere> r = CitesteRanduriCerere(db, id);
            CampuriCerere c = CampuriDinRanduri(r->cerere, r->familie.value_or(Row()));
            c.ModCerere = ModEditare::Modificare;
            c.CerereID = id;
            c.FamilieID = r->cerere.integer(QStringLiteral("FamilieID"));
            SetLucruCerere set;
            IncarcaDateCerere(db, r->cerere, set);
            set.MembriCerere = IncarcaMembri(db, id, liste).membri;
            set.MembriIesiti = IncarcaIesiti(db, id, liste);
            c.randuriLvw = static_cast<int>(set.MembriCerere.size());
            // The amounts and children are the calculation's, stored next.
            CalculeSalvare calcule;
            calcule.NrCopii = r->cerere.integer(QStringLiteral("NrCopii"));
            calcule.Cuantum = r->cerere.currency(QStringLiteral("Cuantum"));
            ScrieCerere(db, c, set, calcule, nullptr, Rescriere::Intotdeauna);
        }
        t.commit();
    }
}

// Every application's amount and children counted as the editor computes
// them in the working month of `azi`; each grant, change or resumption
// decision the amount the same calculation gives from the day its right
// starts, and a change its former amount. A decision printed from the
// register thus shows its scale row beside the amount that row gives.
void CuantumuriDinCalcul(const QDate& azi)
{
    Database& db = BD();
    Tranzactie t(db);
    struct Dispozitie {
        qint64 id;
        int actiune;
        QDate din;
    };
    // Grouped by application and kept in key order, which is the order in which familie() wrote
    // them. The former amounts below depend on that order.
    QHash<qint64, std::vector<Dispozitie>> dispozitii;
    for (const Row& d : db.query(QStringLiteral("SELECT DispozitieID, CerereID, Actiune, DinData FROM Dispozitii "
                                                "ORDER BY CerereID, DispozitieID")))
        dispozitii[d.integer(QStringLiteral("CerereID"))].push_back(
            {d.integer(QStringLiteral("DispozitieID")), static_cast<int>(d.integer(QStringLiteral("Actiune"))),
             d.date(QStringLiteral("DinData"))});
    DateCalculRulare date(db);
    IntrareCalcul in;
    // The new values are collected first and written in two batches after the loop. The key comes
    // last in each row, to match the WHERE of its statement.
    QList<Params> cereri, sume;
    for (const CerereDeCalculat& c : ToateCererileDeCalculat(db)) {
        c.Intrare(in, azi.month(), azi.year());
        const RezultatCalcul r = CalculeazaCuantum(in, date);
        cereri.append({r.Cuantum, r.NrCopii, c.CerereID});
        Currency vechi;
        for (const Dispozitie& d : dispozitii.value(c.CerereID)) {
            Currency suma;
            if (d.actiune == 1 || d.actiune == 2 || d.actiune == 6) {
                // Changes the shared input after the application's own amount has been calculated,
                // so that amount is not affected. Intrare prepares the input again for the next
                // application.
                in.DataStare = d.din;
                suma = CalculeazaCuantum(in, date).Cuantum;
            }
            sume.append({suma, d.actiune == 2 ? Param(vechi) : Param(), d.id});
            // Actions other than 1, 2 and 6 leave 0 here. A grant of 300 followed by a change to
            // 350 stores 300 with no former amount, then 350 with 300 as the former one.
            vechi = suma;
        }
    }
    db.execMany(QStringLiteral("UPDATE Cereri SET Cuantum = ?, NrCopii = ? WHERE CerereID = ?"), cereri);
    db.execMany(QStringLiteral("UPDATE Dispozitii SET Cuantum = ?, CuantumVechi = ? WHERE DispozitieID = ?"), sume);
    t.commit();
}

// The order is fixed: the editor's pass needs complete applications, and the amounts come last so
// that they are calculated from the rows as the editor's save leaves them.
Rezumat Generator::ruleaza()
{
    referinte();
    constexpr int PeTranzactie = 500;
    for (int i = 1; i <= m_o.familii;) {
        Tranzactie t(BD());
        for (int k = 0; k < PeTranzactie && i <= m_o.familii; ++k, ++i)
            familie(i);
        t.commit();
    }
    CaEditorul();
    CuantumuriDinCalcul(m_o.azi);
    return m_r;
}

} // namespace

// Twelve digits and a control digit: one for sex and century, six for the birth date, two for the
// county and three for the serial number. `judet` must fit two digits and `serial` three, or the
// weights would fall on the wrong digits. The first digit covers births from 1900 to 2099.
QString CNP(const QDate& nastere, bool barbat, int judet, int serial)
{
    const int sex = nastere.year() >= 2000 ? (barbat ? 5 : 6) : (barbat ? 1 : 2);
    const QString fara = QString::number(sex) + cod(nastere.year() % 100, 2) + cod(nastere.month(), 2) +
                         cod(nastere.day(), 2) + cod(judet, 2) + cod(serial, 3);
    static const int ponderi[12] = {2, 7, 9, 1, 4, 6, 3, 5, 8, 2, 7, 9};
    int s = 0;
    // For 180051209123 the weighted sum is 205, and 205 modulo 11 gives the control digit 7. A
    // remainder of 10 would take two digits and becomes 1.
    for (int i = 0; i < 12; ++i)
        s += (fara[i].unicode() - u'0') * ponderi[i];
    int control = s % 11;
    if (control == 10)
        control = 1;
    return fara + QString::number(control);
}

// Tries the requested county and serial first and then moves on from there. No random number is
// drawn, so a clash does not shift the data generated afterwards.
QString CNPuriUnice::CNP(const QDate& nastere, bool barbat, int judet, int serial)
{
    for (int k = 0; k < 46 * 999; ++k) {
        const QString cnp = gendata::CNP(nastere, barbat, judet, serial);
        if (!m_date.contains(cnp)) {
            m_date.insert(cnp);
            return cnp;
        }
        // After serial 999 comes serial 1 of the next county, and after county 46 comes county 1.
        // The 46 * 999 rounds thus try each combination once, given a county from 1 to 46 and a
        // serial from 1 to 999, before giving up.
        if (++serial > 999) {
            serial = 1;
            judet = judet % 46 + 1;
        }
    }
    throw std::runtime_error("every personal code of one birth date and sex is taken");
}

// Writes to the database that BD() returns, which the caller must have opened with its schema and
// without register rows.
Rezumat GenereazaRegistru(const Optiuni& optiuni)
{
    Generator g(optiuni);
    return g.ruleaza();
}

QString CreeazaRegistru(const QString& folder, const Optiuni& optiuni, Rezumat* rezumat)
{
    const QString cale = CreeazaBazaNoua(folder);
    // Makes the new file the one BD() returns; it must stay in scope until generation is over.
    ScopedBD bd(cale);
    const Rezumat r = GenereazaRegistru(optiuni);
    if (rezumat)
        *rezumat = r;
    return cale;
}

QString RegistruCache(int familii)
{
    QString baza = qEnvironmentVariable("KESTROVA_BENCH_DIR");
    if (baza.isEmpty())
        baza = QDir(QDir::tempPath()).filePath(QStringLiteral("kestrova-bench-registru"));
    // The folder name carries the family count and a version suffix. An existing file is reused
    // without a look inside, so a change in the generated data needs a new suffix to take effect.
    const QString folder = QDir(baza).filePath(QStringLiteral("familii-%1-v5").arg(familii));
    if (!QFileInfo::exists(QDir(folder).filePath(QStringLiteral("Kestrova105.mdb")))) {
        QDir().mkpath(folder);
        // Progress goes to the error stream, which keeps it out of a benchmark's standard output.
        std::fprintf(stderr, "Generating a register of %d families in %s ...\n", familii, qPrintable(folder));
        QElapsedTimer t;
        t.start();
        Optiuni o;
        o.familii = familii;
        CreeazaRegistru(folder, o);
        std::fprintf(stderr, "  done in %.1f s\n", t.elapsed() / 1000.0);
    }
    return folder;
}

// Works on a copy in its own temporary folder, so changes made through it do not reach the cached
// register. The globals are reset before the database path is set, and the copy is opened last,
// once the file is in place.
CopieRegistru::CopieRegistru(int familii)
{
    ResetGlobals();
    InitLuni();
    setariInMemorie().CaleBD = m_dir.path();
    m_fisier = QDir(m_dir.path()).filePath(QStringLiteral("Kestrova105.mdb"));
    QFile::copy(QDir(RegistruCache(familii)).filePath(QStringLiteral("Kestrova105.mdb")), m_fisier);
    m_bd = std::make_unique<ScopedBD>(m_fisier);
}

// Defined here, where ScopedBD is a complete type, as destroying the pointer to it requires.
CopieRegistru::~CopieRegistru() = default;

} // namespace kestrova::gendata
