#pragma once
// The names of a person as another register holds them beside the names
// this register holds under the same CNP, for both imports: they are one
// person when the search of persons would take them for one (the letters
// ş ţ with the cedilla or ș ț with the comma below, a letter composed or
// written with combining marks, case, blanks around and a run of blanks
// inside),
// and a new person comes with the blanks around its names gone.

#include "core/globals.h"
#include "gendata/registru.h"
#include "import/importbd.h"
#include "platform/db/database.h"

#include <QDate>
#include <gtest/gtest.h>

namespace kestrova::test {

struct CazNume {
    const char* ce;
    const char* registruNume; // this register's person of the CNP, or nullptr for none
    const char* registruPrenume;
    const char* nume; // as the other register holds them (UTF-8)
    const char* prenume;
    enum Urmare { Aceeasi, Noua, Refuzata } urmare;
    const char* scris;  // a new person: its names as written, "Nume Prenume"
    const char* cautat; // a new person: a surname typed in the search that finds it
};

inline const CazNume CazuriNume[] = {
    {"cedilla here, comma below there", "Șerban", "Ion", "Şerban", "Ion", CazNume::Aceeasi, nullptr, nullptr},
    {"case, blanks and both letters", "ŢĂRANU", "Ana", "  țăranu ", "ana\t", CazNume::Aceeasi, nullptr, nullptr},
    {"a double blank inside, on either side", "Marian  Ion", "Ana Maria", "Marian Ion", "Ana  Maria", CazNume::Aceeasi,
     nullptr, nullptr},
    {"another name under the CNP", "Pop", "Ana", "Popa", "Ana", CazNume::Refuzata, nullptr, nullptr},
    {"a new person, blanks around", nullptr, nullptr, "  Şerbănescu ", "\tIon ", CazNume::Noua, "Şerbănescu Ion",
     "Serbanescu"},
    // Letters written with combining marks (NFD: "S" and U+0326 the comma
    // below, "a" and U+0306 the breve) are the letters.
    {"combining marks there, cedilla here", "Ştefănescu", "Ana", "S\xCC\xA6tefa\xCC\x86nescu", "Ana", CazNume::Aceeasi,
     nullptr, nullptr},
    {"combining marks here, composed letters there", "Ta\xCC\x86ta\xCC\x86ru", "Ioana", "TĂTĂRU", "Ioana",
     CazNume::Aceeasi, nullptr, nullptr},
    {"a new person written with combining marks", nullptr, nullptr, "S\xCC\xA6ipos\xCC\xA7", "Ana", CazNume::Noua,
     "Șipoş Ana", "Sipos"},
};

// The CNP of case i, whose family is numbered 600 + i and whose register
// person, where it has one, has the key 20 + i.
inline QString CnpCazNume(int i)
{
    return gendata::CNP(QDate(1960, 1, 1), true, 2, 300 + i);
}

// What each case left in the register after the import that gave `r`: the
// same person kept, a new one written trimmed and found by the search,
// another name left out and named `omisRefuzata` times in the list.
inline void VerificaCazuriNume(const RezultatImport& r, qsizetype omisRefuzata)
{
    const auto numar = [](const QString& sql, const Params& p) { return BD().scalar(sql, p).toLongLong(); };
    for (int i = 0; i < int(std::size(CazuriNume)); ++i) {
        const CazNume& c = CazuriNume[i];
        SCOPED_TRACE(c.ce);
        const Rows titular = BD().query("SELECT M.MembruID, M.Nume, M.Prenume FROM Cereri C JOIN Membrii M ON "
                                        "M.MembruID = C.MembruID1 WHERE C.NrCerere = ?",
                                        {600 + i});
        switch (c.urmare) {
        case CazNume::Aceeasi:
            ASSERT_EQ(titular.size(), 1);
            EXPECT_EQ(titular[0].integer("MembruID"), 20 + i);
            EXPECT_EQ(numar("SELECT COUNT(*) FROM Membrii WHERE CNP = ?", {CnpCazNume(i)}), 1);
            break;
        case CazNume::Refuzata:
            EXPECT_TRUE(titular.isEmpty());
            EXPECT_EQ(r.Omise.toate().filter(QStringLiteral("CNP-ul %1 este in registru al persoanei %2 %3")
                                         .arg(CnpCazNume(i), QString::fromUtf8(c.registruNume), QString::fromUtf8(c.registruPrenume)))
                          .size(),
                      omisRefuzata)
                << r.Omise.toate().join('\n').toStdString();
            break;
        case CazNume::Noua:
            ASSERT_EQ(titular.size(), 1);
            EXPECT_EQ(titular[0].text("Nume") + u' ' + titular[0].text("Prenume"), QString::fromUtf8(c.scris));
            EXPECT_EQ(numar("SELECT COUNT(*) FROM Membrii WHERE cheie_cautare(Nume) LIKE ? ESCAPE '\\' AND MembruID = ?",
                            {CautaPrefix(QString::fromUtf8(c.cautat)), titular[0].integer("MembruID")}),
                      1);
            break;
        }
    }
}

} // namespace kestrova::test
