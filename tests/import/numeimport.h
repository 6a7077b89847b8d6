#pragma once
// The names of a person as another register holds them beside the names
// this register holds under the same CNP, for both imports: they are one
// person when the search of persons would take them for one (the letters
// ş ţ with the cedilla or ș ț with the comma below, case, blanks around),
// and a new person comes with the blanks around its names gone.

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
    {"another name under the CNP", "Pop", "Ana", "Popa", "Ana", CazNume::Refuzata, nullptr, nullptr},
    {"a new person, blanks around", nullptr, nullptr, "  Şerbănescu ", "\tIon ", CazNume::Noua, "Şerbănescu Ion",
     "Serbanescu"},
};

} // namespace kestrova::test
