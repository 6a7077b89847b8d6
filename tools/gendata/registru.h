#pragma once
// A realistic register for trying out and measuring the program: families of
// one to eight persons with valid personal numeric codes, their applications
// in every state, incomes, dwellings, goods, certificates, social inquiries
// and decisions over several years, the town hall, the streets and the
// payment months. The same seed gives the same register.

#include <QDate>
#include <QSet>
#include <QString>
#include <QTemporaryDir>
#include <cstdint>
#include <memory>

namespace kestrova {
class ScopedBD;
}

namespace kestrova::gendata {

struct Optiuni {
    int familii = 1000;
    std::uint32_t samanta = 105;
    // Certificates are spread around this day, so that some expire in its month.
    QDate azi = QDate::currentDate();
};

struct Rezumat {
    qint64 familii = 0;
    qint64 persoane = 0;
    qint64 anchete = 0;
    qint64 dispozitii = 0;
    qint64 adeverinte = 0;
    qint64 venituri = 0;
};

// Fills BD(), a new seeded database, with the register.
Rezumat GenereazaRegistru(const Optiuni& optiuni);

// Creates "Kestrova105.mdb" in the folder (which must not hold one yet),
// fills it and closes it again; returns the file's path.
QString CreeazaRegistru(const QString& folder, const Optiuni& optiuni, Rezumat* rezumat = nullptr);

// The benchmarks' register of that many families (seed 105), made once and
// kept in $KESTROVA_BENCH_DIR (default: the temporary folder's
// "kestrova-bench-registru"); returns its folder.
QString RegistruCache(int familii);

// A private copy of that register, in a temporary folder that is CaleBD,
// opened as BD() (the globals reset and the months named first): for the
// benchmarks that write. Closed and removed with the object.
class CopieRegistru {
public:
    explicit CopieRegistru(int familii);
    ~CopieRegistru();
    CopieRegistru(const CopieRegistru&) = delete;
    CopieRegistru& operator=(const CopieRegistru&) = delete;
    QString fisier() const { return m_fisier; }

private:
    QTemporaryDir m_dir;
    QString m_fisier;
    std::unique_ptr<ScopedBD> m_bd;
};

// A valid personal numeric code for the birth date, the sex, a county code
// (1 to 46) and a serial number (1 to 999).
QString CNP(const QDate& nastere, bool barbat, int judet, int serial);

// The codes of one register, each held by one person: the code of the birth
// date, sex, county and serial, or, when another person holds it, the one of
// the next serial (after 999 the next county) that nobody holds. No random
// number is drawn, so the rest of the register stays as the seed makes it.
class CNPuriUnice {
public:
    QString CNP(const QDate& nastere, bool barbat, int judet, int serial);

private:
    QSet<QString> m_date;
};

} // namespace kestrova::gendata
