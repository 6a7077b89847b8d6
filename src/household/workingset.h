#pragma once
// The working set of the application editor: one application held in memory
// while the editor is open. The household dialogs change it in place, the
// allowance calculation, the validation and the save read it, and only the
// save writes it to the database. Closing the editor empties it.
//
// It is one plain struct, SetLucruCerere, with one process-wide instance
// (SetLucru()); the fields keep the names of the system's working-set
// variables (MembriCerere, BifeValori, Bife, ...). Dates are QDate, an invalid
// QDate meaning "no date"; amounts and quantities are Currency.

#include "household/versiunecerere.h"
#include "platform/currency/currency.h"

#include <QDate>
#include <QString>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace kestrova {

// One certificate of a member (a row of Adeverinte).
struct AdeverintaMembru {
    std::int64_t AdevID = 0;          // 0 for a certificate written by the member editor
    std::uint8_t TipAdeverinta = 0;   // DateGen list 30
    QString NrAdev;
    QDate DataAdeverinta;
    QDate DataDepunerii;
    QDate DataExpAdev;
    std::uint8_t AdvCurenta = 0;      // 1 for the current certificate of its kind
    bool operator==(const AdeverintaMembru&) const = default;
};

// A person's identity (her Membrii row) as the editor took her over: from
// the register when the application was loaded, or when her CNP was typed in
// the member editor and she was found. The save sets it against her row as
// it is then: what the clerk did not change is left as the row has it, so a
// correction made meanwhile on another PC is kept.
struct IdentitatePersoana {
    std::int64_t MembruID = 0;
    QString Nume;
    QString Prenume;
    QString CNP;
    std::uint8_t TipAct = 0;
    QString SerieBI;
    QString NrBI;
    QString Eliberat;
    QDate DataElib;
    std::uint8_t Dizabilitate = 0;
    bool operator==(const IdentitatePersoana&) const = default;
};

// One member of the application (Membrii + CereriMembrii, plus the derived
// texts shown in the members list).
struct MembruCerere {
    std::int64_t MembruID = 0;        // 0 for a person not yet in Membrii
    QString Nume;
    QString Prenume;
    QString CNP;
    std::uint8_t RudenieID = 0;       // DateGen list 2: 1 entitled, 2 partner, 3 and 6-10 children, 4-5 adults
    QString RudenieText;              // not stored
    std::uint8_t TipAct = 0;          // list 28
    QString SerieBI;
    QString NrBI;
    QString Eliberat;
    QDate DataElib;
    std::uint8_t CetatenieID = 0;     // list 25
    QString TaraCetatenie;
    std::uint8_t ResedintaID = 0;     // list 11
    QString LocResedinta;
    QString TaraResedinta;
    std::uint8_t StCivila = 0;        // list 21
    std::uint8_t Studii = 0;          // list 22 for adults, 33 for children
    std::uint8_t OcupatieID = 0;      // list 3; 0 for a child
    QString OcupatieText;             // not stored
    std::uint8_t DrAsSociala = 0;     // list 24
    QDate Data18Ani;                  // the 18th birthday, when the child's right ends
    QString Motiv;
    QString MotivStare;
    QDate DataNasterii;               // from the CNP, not stored
    QDate DataStare;
    QString DataNasteriiText;         // not stored
    bool LocuitAfara = false;
    QString Perioada11;
    QString TaraAfara11;
    QString Perioada22;
    QString TaraAfara22;
    bool LucreazaAfara = false;
    QString Perioada1;
    QString TaraAfara1;
    QString Perioada2;
    QString TaraAfara2;
    QString UScolara;
    QString LocScoala;
    std::uint8_t VMG = 0;
    std::uint8_t Alocatie = 0;
    std::uint8_t Incalzire = 0;
    std::uint8_t TipIncalzTrecut = 0; // list 6
    Currency Venit;                   // own income from work; not used by the calculation
    std::uint8_t Dizabilitate = 0;
    std::uint8_t Repetent = 0;
    std::uint8_t Abandon = 0;
    std::uint8_t Peste20abs = 0;
    std::uint8_t MotivID = 0;         // list 35
    Currency suma;                    // income stated with MotivID, in TipValuta
    std::uint8_t TipValuta = 0;       // list 34
    std::uint8_t StareMembru = 0;     // list 36
    std::uint8_t Diminuare20 = 0;     // allowance reduced by 20 % for this child
    std::uint8_t Diminuare50 = 0;     // allowance reduced by 50 % for this child
    std::vector<AdeverintaMembru> Adeverinte;
    // Not stored: the person was already a member of an application when the
    // clerk typed her CNP (the member editor told her so). The application's
    // save asks only about an application she joined after that.
    bool InAltaCerere = false;
    // Not stored: her identity as taken over (none for a person the clerk
    // typed whole, whose CNP the register did not hold).
    std::optional<IdentitatePersoana> IdentitateIncarcata;
    bool operator==(const MembruCerere&) const = default;
};

// The identity fields of a member, under her key `membruId`.
IdentitatePersoana IdentitateMembru(const MembruCerere& m, std::int64_t membruId);
// The member's identity fields set from `p` (the rest left as they are).
void PuneIdentitate(const IdentitatePersoana& p, MembruCerere& m);

// One dwelling kind; position k of LocuinteCerere is kind code k + 1.
struct LocuintaBifa {
    std::int32_t Cod = 0;
    bool Bifat = false;
    bool operator==(const LocuintaBifa&) const = default;
};

// The dwelling data, each field stored in the Cereri column of the same name.
struct DateLocuinta {
    std::uint8_t NrCamere = 0;
    std::uint8_t GospodLoc = 0;       // list 26
    std::uint8_t TipDobandire = 0;    // list 32
    std::uint8_t RegimJuridLoc = 0;   // list 5
    std::uint8_t TipIncalzire = 0;    // list 6
    std::uint8_t TipLocuinta = 0;     // list 29
    bool Polita = false;
    QString SocietatePolita;
    QString NrPolita;
    QDate DataStartPolita;
    QDate DataStopPolita;
    bool AcoperaRiscuri = false;
    bool operator==(const DateLocuinta&) const = default;
};

// A member who left the family: a row of the editor's list of leavers, and
// of CMIesiti when the application is saved.
struct MembruIesit {
    std::int64_t MembruID = 0;        // the person's key; 0 for a person not yet in Membrii
    // The texts of the list's columns 1 to 12 (Nume, Prenume, CNP, Ocupatie,
    // Rudenie, Venit, ..., Serie, Numar); index 0 is unused.
    std::array<QString, 13> Coloane;
    std::int64_t RudenieID = 0;       // DateGen list 2
    std::int64_t MotivID = 0;         // list 35
    Currency Suma;                    // income from work, in TipValuta
    std::int64_t TipValuta = 0;       // list 34
    bool operator==(const MembruIesit&) const = default;
};

// The parts of a stored application the editor reads apart from its own row.
enum class ParteCerere : std::uint8_t {
    Bunuri = 1,   // BifeValori (BifeText)
    Locuinte = 2, // LocuinteCerere (Locuinte)
    Venituri = 4, // VenituriCerere (Venituri)
    Membri = 8,   // MembriCerere (Membrii, CereriMembrii, Adeverinte)
    Iesiti = 16,  // MembriIesiti (CMIesiti)
};

struct SetLucruCerere {
    // A member's position is a byte: at most 256 members.
    static constexpr std::size_t MaxMembri = 256;
    static constexpr std::size_t NrLocuinte = 8;
    static constexpr std::size_t NrVenituri = 79;    // position k: CodVenit k + 1
    static constexpr std::size_t NrBifeValori = 75;  // position k: ListaBife.NrBifa k + 11, BifeText.NrBifa k + 9

    std::vector<MembruCerere> MembriCerere;          // in the order of the editor's members list
    std::array<LocuintaBifa, NrLocuinte> LocuinteCerere{};
    DateLocuinta LocuintaCerere;
    std::array<Currency, NrVenituri> VenituriCerere{};
    std::array<Currency, NrBifeValori> BifeValori{};
    QString Bife;        // one "1"/"0" per exclusion item, ListaBife.NrBifa 1 to 10
    QString ActeBife;    // one "1"/"0" per ListaActe row, in NrAct order
    std::uint8_t Gospodarire = 0;
    std::uint8_t LunaGospod = 0;
    // The members who left the family, in the order of the editor's list of
    // leavers: loaded from CMIesiti, grown by removing a member, stored again
    // by the save.
    std::vector<MembruIesit> MembriIesiti;
    // Cereri.Versiune, the mark the application was loaded with (0 for a new
// one or one never marked): the
    // save refuses to write over a change made meanwhile on another PC.
    std::int64_t VersiuneCerere = 0;
    // The application as the editor loaded it, field by field
    // (CampuriCerereAfisate; empty for a new one): a save refused because
    // another PC changed it names each field with both values.
    CampuriTinute CampuriIncarcate;
    // The parts of the stored application that could not be read (a damaged
    // register), ParteCerere bits: they hold nothing of the application, so
    // no dialog shows them and no figure is computed from them.
    std::uint8_t Necitite = 0;
    bool Citit(ParteCerere p) const { return (Necitite & static_cast<std::uint8_t>(p)) == 0; }
    void Marcheaza(ParteCerere p, bool citit)
    {
        Necitite = citit ? (Necitite & ~static_cast<std::uint8_t>(p)) : (Necitite | static_cast<std::uint8_t>(p));
    }

    // Back to the empty state: no member, every amount 0, every dwelling kind
    // unticked with code 0, empty texts and dates.
    void Goleste();
    // The application's total income (Cereri.VenitTotal) as the editor
    // shows it: the incomes of codes 1 to 78 (the last position's aside).
    static Currency TotalVenituri(const std::array<Currency, NrVenituri>& venituri);
    bool operator==(const SetLucruCerere&) const = default;
};

// What the clerk reads when she asks for a part of the application that
// could not be read: "Veniturile acestei cereri nu pot fi citite din baza
// de date, ...".
QString MesajParteNecitita(ParteCerere p);

// The one working set of the process.
SetLucruCerere& SetLucru();

} // namespace kestrova
