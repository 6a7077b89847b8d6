#pragma once
// The member editor's logic without its window: what its fields hold as one
// plain record, the copy of a member into those fields and back, the checks
// of OK, the age from a CNP and the person lookups by CNP.

#include "household/listemembri.h"
#include "household/workingset.h"
#include "platform/currency/currency.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <vector>

namespace kestrova {

class Database;

// ---- age from the CNP ----

// What the birth date in a CNP gives, counted at the first day of the
// active month (LunaSetata, AnSetat).
struct VarstaCNP {
    // The text of the birth-date label: "5 Martie 1985", or "Luna incorecta" /
    // "Zi incorecta" when the code holds no usable date (then nothing else is set).
    QString text;
    bool dataValida = false;
    QDate nastere;
    int varsta = 0;
    // The 18th birthday when it falls in the active year or later, else no date.
    QDate data18Ani;
    QString motiv; // "implinirea varstei de 18 ani" with data18Ani, else empty
};
// Works out the birth date, age and end of childhood from a 13-character CNP.
// A negative age is reported to the clerk.
VarstaCNP CalculVarsta(const QString& cnp);

// The adults of an application: the entitled person, the partner and the
// other adults (kinship 1, 2, 4, 5); every other kinship is a child's.
bool EsteAdult(qint64 rudenie);

// ---- the fields ----

// The positions of the editor's controls (txtMembru(i), cboMembru(i),
// chkMembru(i), dtpData(i)) that the logic reads by name.
namespace campmembru {
enum Text { Nume = 0, Prenume = 1, SerieBI = 2, NrBI = 3, Venit = 18, Suma = 19 };
enum Lista {
    Rudenie = 0, TipAct = 1, Cetatenie = 2, Resedinta = 3, StCivila = 4, Studii = 5, Profesie = 6,
    DrAsSociala = 7, Statut = 8, Eliberat = 9, Scoala = 10, MotivSchimbare = 11, SituatieScolara = 12,
    LocScoala = 13, IncalzireTrecut = 14, MotivExpirare = 15, Valuta = 16,
};
enum Bifa { LucreazaAfara = 0, Repetent = 2, Abandon = 3, LocuitAfara = 4, Dizabilitate = 5 };
enum Data { DataElib = 0, DataStare = 1, Data18Ani = 2 };
} // namespace campmembru

// A coded list as the editor shows it: the code of the row chosen (0: none)
// and the text shown.
struct CampCod {
    qint64 cod = 0;
    QString text;
    // Set by the copy into the fields: a code to show only when the list holds
    // it (the studies list the member's kinship does not read).
    bool doarDinLista = false;
};

// What the member editor's controls hold.
struct CampuriMembru {
    QString CNP;                    // the text of cboCNP
    qint64 PersoanaAleasa = 0;      // MembruID of the CNP list's row chosen; 0 none
    QDate DataNastCNP;
    QString TextDataNast;           // lblDataNast
    QString TextVarsta;             // lblVarsta
    std::array<QString, 20> txt{};  // txtMembru
    std::array<CampCod, 17> cbo{};  // cboMembru; the lists without codes (9, 10, 13, 15) only by text
    std::array<bool, 14> bifa{};    // chkMembru
    std::array<QDate, 3> data{};    // dtpData; no date: empty
    bool venitDa = false;           // chkVenit(1) "Da, in suma de"
    bool valutaActiva = false;      // cboMembru(16) enabled
};

// The member the fields make (what OK stores), certificates aside.
// `liste` names the kinship and the occupation as the lists store them.
MembruCerere MembruDinCampuri(const CampuriMembru& c, const ListeMembri& liste);
// Shows a stored member in the fields, which hold the window's opening state:
// a value the member does not have (a code 0, an empty date) leaves its field
// as it was. A stored code is shown even when its list does not hold it.
void CampuriDinMembru(const MembruCerere& m, CampuriMembru& c);

// Repetent as OK stores it: 1 when the school situation is empty or
// "Copil repetent" is ticked.
std::uint8_t RepetentDinCampuri(const CampuriMembru& c);
// Whether "Copil repetent" may stay ticked with the school situation shown: a
// pupil's situation (its text begins with "elev"), or the stored code the list
// does not hold (`codPastrat`, 0 none), which the clerk did not choose and of
// which nothing is known.
bool RepetentPermis(const CampCod& situatie, qint64 codPastrat);

// ---- checks of OK ----

// The field a refused OK sends the clerk back to.
enum class CampRefuz { CNP, Nume, Prenume, Rudenie, SituatieScolara, Venit, Suma };
struct RefuzMembru {
    QString mesaj;
    CampRefuz camp = CampRefuz::CNP;
};
// The checks of OK in their order; nothing when the member may be stored.
// A child (the children's kinships) needs a school situation chosen from its
// list: without one the allowance would not count the child.
// `rudenieAleasa`: a kinship row is chosen. `pozitie` is the member's own
// position in `membri` when changing one, -1 when adding.
std::optional<RefuzMembru> VerificaMembru(const CampuriMembru& c, bool rudenieAleasa,
                                          const std::vector<MembruCerere>& membri, int pozitie);
// Whether another member of the application (not the one at `pozitie`) has the CNP.
bool EsteCnpDublat(const std::vector<MembruCerere>& membri, const QString& cnp, int pozitie);

// ---- lookups by CNP ----

// The first application (by number) with a member of the CNP.
struct CnpInCerere {
    QString NrCerere;
    qint64 MembruID = 0;
    QString Nume;
    QString Prenume;
};
std::optional<CnpInCerere> CautaCnpInCereri(Database& db, const QString& cnp);
// The same for a person about to become a member of the application
// `cerereId` (0: a new one): the first other application with a member of
// the CNP, unless a member of `cerereId` already has it as stored (a person
// the application kept since before is not news to the clerk).
std::optional<CnpInCerere> CnpInAltaCerere(Database& db, const QString& cnp, qint64 cerereId);
// The member editor's notice for a CNP found in an application (information
// only: the person is shared by the applications that list her), nothing
// when there is none to give: adding (`adaug`) tells of every CNP found,
// with the application's number; changing tells of one found for another
// person than the CNP list's row chosen (`persoanaAleasa`).
std::optional<QString> MesajCnpInCerere(const std::optional<CnpInCerere>& gasit, bool adaug, qint64 persoanaAleasa);

// The numbers of the applications that list the person as a member, the
// application `faraCerere` aside (0: none), in number order.
QStringList NumereCereriPersoana(Database& db, qint64 membruId, qint64 faraCerere = 0);
// "Datele persoanei ... se schimba: ... Schimbarea se face si in cererile nr.
// 20, 21, unde persoana este membru." and the choice `salvati`: asked before
// a person's identity is changed for the applications of `numere` too.
// `schimbari` are the lines of the fields that change ("- Nume: "Pop"
// devine "Rusu"").
QString IntrebareIdentitate(const QString& persoana, const QStringList& schimbari, const QStringList& numere,
                            const QString& salvati);

// A person of Membrii, as the editor takes it over when its CNP is typed.
struct PersoanaCnp {
    qint64 MembruID = 0;
    QString Nume;
    QString Prenume;
    qint64 TipAct = 0;
    QString SerieBI;
    QString NrBI;
    QString Eliberat;
    QDate DataElib;
    bool Dizabilitate = false;
};
// The first person (by key) with the CNP.
std::optional<PersoanaCnp> CautaPersoana(Database& db, const QString& cnp);
// Takes the person over into the fields; a person without a document kind
// gets the identity card of list 28 (2).
void CampuriDinPersoana(const PersoanaCnp& p, CampuriMembru& c);

// ---- a person of Membrii (the person editor frmAddMembrii2) ----

// The captions of the person editor's fields txtMembru(0..5).
inline constexpr std::array<const char*, 6> EtichetePersoana{"Nume:", "Prenume:", "CNP:", "Seria:", "Nr:",
                                                             "Eliberat de :"};
// The person's texts, in the order of the editor's fields txtMembru(0..5).
struct DatePersoana {
    std::array<QString, 6> Campuri; // Nume, Prenume, CNP, SerieBI, NrBI, Eliberat
    bool operator==(const DatePersoana&) const = default;
};
DatePersoana CitestePersoana(Database& db, qint64 membruId);
// The person editor's refusal of a CNP another person has: "CNP-ul acestei
// persoane exista in Baza de Date la " and the name ("Nume Prenume") of the
// first person (by key) with the CNP, the person `exceptie` aside; nothing
// when there is none.
std::optional<QString> RefuzCnpAltaPersoana(Database& db, const QString& cnp, std::optional<qint64> exceptie);
// What another PC changed of a person since the window loaded her: "Datele
// persoanei <nume> (CNP <cnp>) au fost schimbate pe alt calculator: " and
// each field changed with its value as loaded and as it is now; empty
// when nothing changed.
QString PersoanaSchimbata(const DatePersoana& incarcat, const DatePersoana& acum);
// RandModificat naming the fields (PersoanaSchimbata) when the person's row
// is no longer as the window loaded it; DbError RowGone when it is gone.
void VerificaPersoanaNeschimbata(Database& db, qint64 membruId, const DatePersoana& incarcat);
// The person editor's question before it changes a person other
// applications list (those of `cerereId` aside): the fields that change
// and the applications' numbers; nothing when none lists her or nothing
// changes. A person changed or deleted on another PC meanwhile is refused
// first, as the save would refuse her (VerificaPersoanaNeschimbata), so
// the question only ever shows the values her row holds now.
std::optional<QString> IntrebarePersoana(Database& db, qint64 membruId, qint64 cerereId, const DatePersoana& incarcat,
                                         const DatePersoana& noua);
// A person's save refused inside its transaction: the CNP became another
// person's after the window checked it (saved meanwhile on another PC).
class CnpAltaPersoana : public std::runtime_error {
public:
    explicit CnpAltaPersoana(const QString& mesaj) : std::runtime_error(mesaj.toStdString()), m_mesaj(mesaj) {}
    const QString& mesaj() const { return m_mesaj; }

private:
    QString m_mesaj;
};
// Writes the person in one transaction, the texts as typed: without a key it
// adds the person under the table's largest key plus one, and links it to
// the application `cerereId` when that is not 0; with a key the person's row
// is changed, refused with RandModificat (nothing written) when it is no
// longer as the window loaded it (`incarcat`). A CNP another person has is
// refused there too, with CnpAltaPersoana ("CNP-ul acestei persoane exista
// in Baza de Date la ..."), nothing written. The applications the person
// is in (and `cerereId`) get a new version, so an application editor opened
// before cannot write the old values back; a person whose fields are already
// as given is not written and no version is raised. Returns the person's key.
qint64 SalveazaPersoana(Database& db, const DatePersoana& p, std::optional<qint64> membruId, qint64 cerereId,
                        const std::optional<DatePersoana>& incarcat = std::nullopt);

// ---- lists ----

struct RanduriCodate {
    QList<qint64> coduri;
    QStringList texte;
};
// Every person's CNP, keyed by MembruID.
RanduriCodate PersoaneCnp(Database& db);
// The editor's lists that are not DateGen lists: schools, police offices,
// school localities, in the order of their tables.
enum class ListaMembru { Scoli, Politii, LocScolare };
RanduriCodate CitesteLista(Database& db, ListaMembru lista);

} // namespace kestrova
