#pragma once
// A realistic heating-aid database "Incalzire.db" for trying out and
// measuring the heating-aid statements window: two sessions (the one before
// and the active one), a 9-row scale per heating kind and session, wood
// applications with second periods, individual and collective gas consumers
// under a few subscriber codes, new applications, modifications and
// cessations over the cold months up to today's, the first of them archived
// when later ones follow. The same seed gives the same data.

#include <QDate>
#include <QString>
#include <cstdint>

namespace kestrova {
class Database;
}

namespace kestrova::gendata {

struct OptiuniIncalzire {
    int cereri = 1000;
    std::uint32_t samanta = 105;
    // The share of wood applications; the rest are gas.
    double proportieLemne = 0.55;
    // 1 to 12: every application of the active session in that month, none
    // archived (the benchmarks' one big statement); 0: spread over the cold
    // months, the first one archived.
    int lunaUnica = 0;
    // The active session's cold season starts in October of the year of
    // this day (of the year before, before October).
    QDate azi = QDate::currentDate();
};

struct RezumatIncalzire {
    qint64 lemne = 0;
    qint64 gazIndividual = 0;
    qint64 gazColectiv = 0;
    qint64 arhivate = 0;
    qint64 centralizatoare = 0;
};

// The year in which the active session's cold season begins.
int AnSesiuneActiva(const QDate& azi);

// Fills `db`, an open heating-aid database with its schema and no rows.
RezumatIncalzire GenereazaIncalzire(Database& db, const OptiuniIncalzire& optiuni);

// Creates "Incalzire.db" in the folder (which must not hold one yet), fills
// it and closes it; returns the file's path. DbError when the folder already
// has one or cannot be written.
QString CreeazaIncalzire(const QString& folder, const OptiuniIncalzire& optiuni, RezumatIncalzire* rezumat = nullptr);

// The benchmarks' heating-aid database (made once and kept in
// $KESTROVA_BENCH_DIR, default the temporary folder's
// "kestrova-bench-incalzire-<N>-<luna>"): `lemne` wood applications, all in
// month `luna` of the active session, and as many gas applications. Returns
// its folder.
QString IncalzireCache(int lemne, int luna);

} // namespace kestrova::gendata
