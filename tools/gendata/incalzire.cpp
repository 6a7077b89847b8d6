/*
 * Fills a database with random sample data for heating applications on wood or gas: sessions,
 * amount brackets, members, applications and monthly batches. CreeazaIncalzire makes a new
 * database file and hands it to GenereazaIncalzire, which runs a Generator over it; IncalzireCache
 * builds on both to keep a reusable folder for a given wood count and month. The Generator takes
 * its random numbers from one seeded engine, so adding, removing or moving a draw changes the data
 * that follows for the same seed. Rows are gathered in lists and then inserted in bulk inside one
 * transaction.
 */
#include "gendata/incalzire.h"

#include "gendata/registru.h"
#include "heating/bazaincalzire.h"
#include "platform/currency/currency.h"
#include "platform/db/database.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QProcessEnvironment>
#include <algorithm>
#include <random>
#include <vector>

namespace kestrova::gendata {

namespace {

const char* const Nume[] = {
    "Popescu", "Ionescu", "Popa",     "Radu",     "Dumitru", "Stan",    "Stoica", "Gheorghe", "Matei",  "Rusu",
    "Munteanu", "Mihai",  "Marin",    "Ciobanu",  "Florea",  "Ilie",    "Lazar",  "Nistor",   "Tudor",  "Dinu",
    "Barbu",   "Toma",    "Oprea",    "Voicu",    "Dobre",   "Neagu",   "Sandu",  "Anghel",   "Vasile", "Preda",
};
const char* const PrenumeB[] = {"Ion", "Gheorghe", "Vasile", "Constantin", "Mihai", "Andrei", "Florin", "Marian",
                                "Nicolae", "Stefan", "Dumitru", "Petre"};
const char* const PrenumeF[] = {"Maria", "Elena", "Ioana", "Ana", "Mihaela", "Florica", "Georgeta", "Ileana",
                                "Niculina", "Aurelia", "Victoria", "Floarea"};
const char* const Strazi[] = {"Principala", "Scolii", "Bisericii", "Garii", "Morii", "Campului", "Florilor",
                              "Libertatii", "Unirii", "Viilor", "Plopilor", "Teilor", "Pacii", "Lunca", "Zorilor"};
// The repeated entry is a weight: a uniform pick gives Valea Mare three times in five.
const char* const Localitati[] = {"Valea Mare", "Valea Mare", "Valea Mare", "Pietrosu", "Luncani"};
// The collective subscribers: block associations with one gas contract.
struct Colectiv {
    // The three fields go, in this order, to CodAbonat, NumeAbonat and AdresaAbonat of CereriGaz.
    const char* cod;
    const char* nume;
    const char* adresa;
};
const Colectiv Colective[] = {
    {"AP-1021", "Asociatia de proprietari nr. 12", "Str. Garii bl. A1"},
    {"AP-1034", "Asociatia de proprietari nr. 15", "Str. Unirii bl. C3"},
    {"AP-2207", "Asociatia de proprietari Teilor", "Str. Teilor bl. 7"},
    {"AP-3310", "Asociatia de locatari Pacii", "Str. Pacii bl. 2"},
};

// The monthly amounts of the 9 brackets, highest first, and the upper
// income limit of each; the lowest bracket (min -1) also has a second amount.
const int CuantumLemne[9] = {54, 50, 45, 40, 36, 32, 28, 24, 16};
const int CuantumGaz[9] = {262, 190, 150, 120, 90, 70, 45, 25, 10};
// Shares its index with the two amount tables, rising while they fall: index 1 covers incomes from
// 155.01 to 210 and pays 50 for wood or 190 for gas.
const int LimitaSus[9] = {155, 210, 260, 310, 355, 425, 480, 540, 615};

// Takes the array by reference so that N is deduced; a plain pointer does not compile here.
template <typename T, std::size_t N>
constexpr int marime(const T (&)[N])
{
    return static_cast<int>(N);
}

// Keeps a reference to the database, which must outlive it, and its own copy of the options. Ids
// are numbered from 1 whatever the tables already hold, so it is meant for empty ones.
class Generator {
public:
    Generator(Database& db, const OptiuniIncalzire& o) : m_db(db), m_o(o), m_rng(o.samanta) {}

    RezumatIncalzire ruleaza();

private:
    // Both ends are included and a must not exceed b. The standard does not fix the algorithm of
    // the distributions, so the same seed can give other data under another standard library.
    int intre(int a, int b) { return std::uniform_int_distribution<int>(a, b)(m_rng); }
    bool sansa(double p) { return std::uniform_real_distribution<double>(0, 1)(m_rng) < p; }
    template <typename T, std::size_t N>
    const T& unul(const T (&v)[N])
    {
        return v[intre(0, static_cast<int>(N) - 1)];
    }
    // The length of the month is looked up, so February 2024 draws from 1 to 29 and the date is
    // valid.
    QDate dataInLuna(int an, int luna) { return QDate(an, luna, intre(1, QDate(an, luna, 1).daysInMonth())); }

    Database& m_db;
    OptiuniIncalzire m_o;
    std::mt19937 m_rng;
};

// Writes sessions and brackets first, builds the applications and their dependent rows in one
// loop, then inserts them. The batches come last, under the ids 1 to 3 that the loop has already
// put into the applications.
RezumatIncalzire Generator::ruleaza()
{
    RezumatIncalzire r;
    const int an = AnSesiuneActiva(m_o.azi);
    Tranzactie tr(m_db);
    // The loop below relies on these ids: 1 is the closed session of the year before, 2 the active
    // one.
    m_db.execMany(QStringLiteral("INSERT INTO Sesiuni (SesiuneID, AnActiv, Activ) VALUES (?, ?, ?)"),
                  {{1, an - 1, false}, {2, an, true}});
    QList<Params> barem;
    for (int sesiune = 1; sesiune <= 2; ++sesiune)
        for (int tip = 1; tip <= 2; ++tip)
            for (int i = 0; i < 9; ++i) {
                const int* cuantum = tip == 1 ? CuantumLemne : CuantumGaz;
                // Each bracket starts 0.01 above the limit of the one before, so they do not
                // overlap. The second amount of the first bracket is 54 + 6 = 60 for wood and 262
                // + 20 = 282 for gas; the Lege416 case below repeats these additions and must
                // change with them.
                barem << Params{tip, sesiune, i == 0 ? -1.0 : LimitaSus[i - 1] + 0.01, double(LimitaSus[i]),
                                Currency::fromLei(cuantum[i]),
                                i == 0 ? Param(Currency::fromLei(cuantum[0] + (tip == 1 ? 6 : 20))) : Param()};
            }
    m_db.execMany(QStringLiteral("INSERT INTO Barem (Tip, SesiuneID, \"min\", \"max\", Cuantum, Cuantum2) "
                                 "VALUES (?, ?, ?, ?, ?, ?)"),
                  barem);

    // The cold months of a session, in order: October to March.
    const int luni[6] = {10, 11, 12, 1, 2, 3};
    // The active session's months up to today's (all six after March).
    std::vector<int> luniPanaAzi;
    // In January this gives 10, 11, 12, 1. In October it holds a single month, so nothing is
    // archived.
    for (int l : luni) {
        luniPanaAzi.push_back(l);
        if (l == m_o.azi.month())
            break;
    }
    // The first of them is archived when later ones follow.
    const int lunaArhivata = luniPanaAzi.size() > 1 ? luniPanaAzi.front() : 0;
    QList<Params> membri, cereri, gaz, velna;
    CNPuriUnice cnpuri;
    // Each application gets its own member under the same id, which also links its gas or velna
    // row.
    for (int id = 1; id <= m_o.cereri; ++id) {
        const bool barbat = sansa(0.5);
        const QDate nastere(intre(1935, 1995), intre(1, 12), intre(1, 28));
        membri << Params{id, QString::fromLatin1(unul(Nume)),
                         QString::fromLatin1(barbat ? unul(PrenumeB) : unul(PrenumeF)),
                         cnpuri.CNP(nastere, barbat, intre(1, 40), intre(1, 999)),
                         QStringLiteral("X") + QChar(u'A' + intre(0, 25)),
                         QString::number(intre(100000, 999999))};

        const bool lemne = sansa(m_o.proportieLemne);
        // One application in twelve belongs to the session before.
        const bool veche = m_o.lunaUnica == 0 && intre(1, 12) == 1;
        const int sesiune = veche ? 1 : 2;
        const int anSesiune = veche ? an - 1 : an;
        // The month is drawn even when the next step replaces it for an old application, whose
        // session is over and so can use all six months.
        int luna = m_o.lunaUnica ? m_o.lunaUnica : luniPanaAzi[intre(0, int(luniPanaAzi.size()) - 1)];
        if (veche)
            luna = luni[intre(0, 5)];
        // A session runs over New Year: for session year 2023, November falls in 2023 and February
        // in 2024.
        const int anLuna = luna >= 10 ? anSesiune : anSesiune + 1;
        const QDate dataCurenta = dataInLuna(anLuna, luna);
        const QDate data = dataInLuna(anSesiune, intre(10, 11));

        const int treapta = intre(0, 8);
        const int* scala = lemne ? CuantumLemne : CuantumGaz;
        const bool modificare = sansa(0.2);
        Currency cuantum = Currency::fromLei(scala[treapta]);
        Currency diferenta;
        if (modificare) {
            // The clamp keeps the index inside the tables near both ends. For wood, bracket 3
            // against 5 gives 40 - 32 = 8, against 1 it gives 40 - 50 = -10, and against itself 0.
            const int alta = std::clamp(treapta + intre(-2, 2), 0, 8);
            diferenta = Currency::fromLei(scala[treapta] - scala[alta]);
            if (!lemne && sansa(0.15)) { // a cessation
                // The difference must be taken before the amount is cleared: 150 becomes a
                // difference of -150 and an amount of 0.
                diferenta = -cuantum;
                cuantum = Currency();
            }
        }
        // Only the first bracket has a second amount, so the flag is drawn for that one alone.
        const bool lege416 = treapta == 0 && sansa(0.3);
        if (lege416)
            cuantum = Currency::fromLei(scala[0] + (lemne ? 6 : 20));
        // Modifications and applications of the old session stay out of the batches. With a single
        // month so far, lunaArhivata is 0 and matches no month.
        const bool arhivata = m_o.lunaUnica == 0 && !veche && luna == lunaArhivata && !modificare;
        qint64 centralizator = 0;
        bool colectiv = false;
        if (!lemne)
            colectiv = sansa(0.25);
        if (arhivata) {
            // These numbers must agree with the Centralizatoare rows inserted at the end: 1 wood,
            // 2 individual gas, 3 collective gas.
            centralizator = lemne ? 1 : (colectiv ? 3 : 2);
            ++r.arhivate;
        }
        const int nrLuni = lemne ? intre(3, 5) : 5;
        // The 23 values are matched to the INSERT below by position alone. Outside a batch,
        // CentralizatorID is either 0 or an empty Param at even odds, so both forms occur in the
        // data.
        cereri << Params{id,
                         id,
                         sesiune,
                         lemne ? 1 : 2,
                         modificare ? 2 : 1,
                         sansa(0.03),
                         lege416,
                         nrLuni,
                         cuantum,
                         intre(0, 6),
                         data,
                         dataCurenta,
                         diferenta,
                         centralizator ? Param(centralizator) : (sansa(0.5) ? Param(0) : Param()),
                         id,
                         QString::number(1000 + id),
                         dataCurenta,
                         QString::fromLatin1(unul(Localitati)),
                         QString::fromLatin1(unul(Strazi)),
                         QString::number(intre(1, 180)),
                         colectiv ? QString::number(intre(1, 3)) : QString(),
                         colectiv ? QString::number(intre(1, 40)) : QString(),
                         QString()};
        if (lemne) {
            ++r.lemne;
            // Half of the wood applications get a second amount one bracket lower: bracket 2 (45)
            // gives 40, while the last one stays at 16.
            if (sansa(0.5))
                velna << Params{id, Currency::fromLei(scala[std::min(treapta + 1, 8)]), intre(1, 3)};
        } else if (colectiv) {
            ++r.gazColectiv;
            const Colectiv& c = Colective[intre(0, marime(Colective) - 1)];
            gaz << Params{id, QString::fromLatin1(c.cod), QString::fromLatin1(c.nume), QString::fromLatin1(c.adresa), true};
        } else {
            ++r.gazIndividual;
            // Most beneficiaries hold their own contract (an empty name).
            const int fel = intre(0, 9);
            // The step of 7 keeps the codes distinct: id 1 gives GZ3100007, id 2 GZ3100014. Of the
            // ten values of fel, six give an empty name, two an empty Param and two another
            // person's name.
            gaz << Params{id, QStringLiteral("GZ%1").arg(3100000 + id * 7),
                          fel < 6 ? Param(QString()) : (fel < 8 ? Param() : Param(QString::fromLatin1(unul(Nume)) + QStringLiteral(" ") + QString::fromLatin1(unul(PrenumeF)))),
                          Param(), false};
        }
    }
    m_db.execMany(QStringLiteral("INSERT INTO Membrii (MembruID, Nume, Prenume, CNP, Serie, Nr) VALUES (?, ?, ?, ?, ?, ?)"),
                  membri);
    m_db.execMany(QStringLiteral("INSERT INTO Cereri (CerereID, MembruID, SesiuneID, TipID, TipCerere, Finalizat, "
                                 "Lege416, NrLuni, Cuantum, NrMembrii, Data, DataCurenta, Diferenta, CentralizatorID, "
                                 "NrCerere, NrDispozitie, DataDispozitie, Localitate, Strada, Nr, Sc, Ap, Sector) "
                                 "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                  cereri);
    m_db.execMany(QStringLiteral("INSERT INTO CereriGaz (CerereID, CodAbonat, NumeAbonat, AdresaAbonat, TipAbonatGaz) "
                                 "VALUES (?, ?, ?, ?, ?)"),
                  gaz);
    m_db.execMany(QStringLiteral("INSERT INTO CereriVelna (CerereID, Cuantum2, NrLuni2) VALUES (?, ?, ?)"), velna);
    if (m_o.lunaUnica == 0 && lunaArhivata != 0) {
        const QDate prima(lunaArhivata >= 10 ? an : an + 1, lunaArhivata ? lunaArhivata : 10, 1);
        // The batch is dated the fifth of the following month: 1 October leads to 5 November.
        const QDate ziua = prima.addMonths(1).addDays(4);
        // The locale is named outright so that the month is in Romanian whatever the system's
        // settings.
        const QString numeLuna = QLocale(QLocale::Romanian).monthName(prima.month());
        m_db.execMany(QStringLiteral("INSERT INTO Centralizatoare (CentralizatorID, Denumire, Data, Tip) VALUES (?, ?, ?, ?)"),
                      {{1, QStringLiteral("Lemne %1 %2").arg(numeLuna).arg(prima.year()), ziua, 1},
                       {2, QStringLiteral("Gaz individual %1 %2").arg(numeLuna).arg(prima.year()), ziua, 2},
                       {3, QStringLiteral("Gaz colectiv %1 %2").arg(numeLuna).arg(prima.year()), ziua, 3}});
        r.centralizatoare = 3;
    }
    tr.commit();
    return r;
}

} // namespace

// Gives the year in which the session began: February 2024 belongs to 2023, October 2024 to 2024.
int AnSesiuneActiva(const QDate& azi)
{
    return azi.month() >= 10 ? azi.year() : azi.year() - 1;
}

RezumatIncalzire GenereazaIncalzire(Database& db, const OptiuniIncalzire& optiuni)
{
    Generator g(db, optiuni);
    return g.ruleaza();
}

// Refuses to touch an existing file and returns the path of the new one. The summary is optional:
// rezumat may be null, and it is filled only on success.
QString CreeazaIncalzire(const QString& folder, const OptiuniIncalzire& optiuni, RezumatIncalzire* rezumat)
{
    const QString cale = incalzire::CaleFisier(folder);
    if (QFile::exists(cale))
        throw DbError(DbError::Kind::Other, QStringLiteral("Fisierul %1 exista deja.").arg(QDir::toNativeSeparators(cale)));
    Database db;
    incalzire::DeschideBaza(db, folder);
    try {
        const RezumatIncalzire r = GenereazaIncalzire(db, optiuni);
        if (rezumat)
            *rezumat = r;
    } catch (...) {
        // The file is closed before it is removed, since Windows does not delete an open one.
        // Without the removal, a half-filled file would make the next call fail on the exists
        // check.
        db.close();
        QFile::remove(cale);
        throw;
    }
    db.close();
    return cale;
}

// Returns the folder, not the file. An existing database is reused unchecked, so after a change to
// the generator the old folders must be deleted by hand.
QString IncalzireCache(int lemne, int luna)
{
    QString baza = QProcessEnvironment::systemEnvironment().value(QStringLiteral("KESTROVA_BENCH_DIR"));
    if (baza.isEmpty())
        baza = QDir::tempPath();
    const QString folder = QDir(baza).filePath(QStringLiteral("kestrova-bench-incalzire-%1-%2").arg(lemne).arg(luna));
    if (QFile::exists(incalzire::CaleFisier(folder)))
        return folder;
    QDir().mkpath(folder);
    OptiuniIncalzire o;
    // With lemne 100 this makes 200 applications, of which about 100 come out as wood.
    o.cereri = lemne * 2;
    o.proportieLemne = 0.5;
    o.lunaUnica = luna;
    // Half of the applications are wood; the count is made exact afterwards.
    const QString cale = CreeazaIncalzire(folder, o);
    Database db;
    db.open(cale);
    const qint64 n = db.scalar(QStringLiteral("SELECT COUNT(*) FROM Cereri WHERE TipID = 1")).toLongLong();
    if (n != lemne) {
        Tranzactie tr(db);
        // With 107 wood applications for 100 wanted, the 7 with the highest ids become gas; with
        // 95, the last 5 gas ones become wood. There are enough to convert, as the total is twice
        // the target.
        if (n > lemne) {
            db.exec(QStringLiteral("UPDATE Cereri SET TipID = 2 WHERE CerereID IN (SELECT CerereID FROM Cereri "
                                   "WHERE TipID = 1 ORDER BY CerereID DESC LIMIT ?)"),
                    {n - lemne});
        } else {
            db.exec(QStringLiteral("UPDATE Cereri SET TipID = 1 WHERE CerereID IN (SELECT CerereID FROM Cereri "
                                   "WHERE TipID = 2 ORDER BY CerereID DESC LIMIT ?)"),
                    {lemne - n});
        }
        // Applications just turned into wood still have their gas subscriber row, which must go.
        db.exec(QStringLiteral("DELETE FROM CereriGaz WHERE CerereID IN (SELECT CerereID FROM Cereri WHERE TipID = 1)"));
        tr.commit();
    }
    db.close();
    return folder;
}

} // namespace kestrova::gendata
