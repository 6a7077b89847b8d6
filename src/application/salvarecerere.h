#pragma once
// The check and the save of the application editor, as plain code over the
// values of the window's fields (CampuriCerere) and the working set, so that
// they run and are tested without the window; the editor's OK fills the
// fields and calls SalveazaCerere.
//
// The save writes the whole application in one transaction of the database
// (BEGIN IMMEDIATE): the new lookup names, the family and the application,
// the persons found by CNP or added, their links and certificates, the
// incomes, dwelling kinds, goods quantities and the members who left. Any
// failure rolls all of it back: nothing is ever half-saved. Keys are taken
// inside the transaction, and the dossier and application numbers are
// checked again there. A person is her CNP: a member is stored as the one
// person of Membrii with that CNP, shared by every application that lists
// her, and added only when there is none. A person that another PC put into
// another application after the clerk typed her CNP (so the member editor
// told her nothing) is asked about before she is saved here too. An edited
// application must still be there, at the
// mark it was loaded at (Cereri.Versiune, drawn anew by every save that
// changes it and by the other windows that change the application's rows):
// a change made on another PC after the clerk opened the application is
// never overwritten. An OK that changes nothing writes nothing.
// On a network installation (ReteaSetat) the lock file
// "snet.txt" of the database folder is held around the save for the
// messages the clerks know; the transaction is what keeps two saves apart.

#include "application/campuricerere.h"
#include "core/inregistrarestearsa.h"
#include "household/versiunecerere.h"
#include "household/workingset.h"
#include "platform/currency/currency.h"
#include "platform/db/database.h"

#include <QDate>
#include <QString>
#include <array>
#include <cstdint>
#include <optional>
#include <set>
#include <stdexcept>

namespace kestrova {

// The control the clerk is sent to after a refusal.
struct Tinta {
    enum class Control { Niciunul, Txt, Data, Combo, CmdAdd, Lvw };
    Control control = Control::Niciunul;
    int index = 0; // txtCerere, dtpData or cboCerere index; for Lvw the member's row, or -1
};

struct Verificare {
    bool ok = true;
    Tinta tinta;
    // The application is gone (deleted from another PC): the editor closes.
    bool inchide = false;
};

// Whether the dossier number belongs to another family (add mode: to any
// family; edit mode: the first family found is not this one). Shows
// "Numarul ... a fost alocat altui dosar" when it does. Returns false then.
bool VerificaNrDosar(Database& db, const CampuriCerere& c);
// The same for the application number: "... a fost alocat altei cereri".
bool VerificaNrCerere(Database& db, const CampuriCerere& c);

// What the save says of an application without its date (no date, or one
// before 1900, the stored form of none); the import of another register
// leaves such an application out with the same words.
inline constexpr const char* MesajFaraDataCerere = "Nu puteti salva datele inainte de a Data cererea";

// The checks before a save, in their order, stopping at the first failure
// with its message; then every value against its column in the catalogue
// (text length, whole-number range), with a message naming the field.
Verificare VerificaControale(Database& db, const CampuriCerere& c, const SetLucruCerere& set);

// A save refused inside its transaction (a number taken meanwhile by
// another PC, or the application changed there): the message for the clerk
// and the field to correct.
class RefuzSalvare : public std::runtime_error {
public:
    RefuzSalvare(const QString& mesaj, Tinta tinta)
        : std::runtime_error(mesaj.toStdString()), m_mesaj(mesaj), m_tinta(tinta) {}
    const QString& mesaj() const { return m_mesaj; }
    const Tinta& tinta() const { return m_tinta; }

private:
    QString m_mesaj;
    Tinta m_tinta;
};

// A member whose person became a member of another application after the
// clerk typed her CNP (MembruCerere::InAltaCerere false): found inside the
// save's transaction, which is rolled back so that the clerk can be asked
// with no lock held. `membru` is her position, `mesaj` the member editor's
// notice ("CNP-ul acestei persoane exista in Baza de Date la ...").
class PersoanaInAltaCerere : public std::runtime_error {
public:
    PersoanaInAltaCerere(std::size_t membru, const QString& mesaj)
        : std::runtime_error(mesaj.toStdString()), m_membru(membru), m_mesaj(mesaj) {}
    std::size_t membru() const { return m_membru; }
    const QString& mesaj() const { return m_mesaj; }

private:
    std::size_t m_membru;
    QString m_mesaj;
};

// A member whose save would change a person's identity that matters beyond
// this application: other applications list her (the change is theirs
// too), or another PC changed the same field after the clerk took her over.
// Found inside the save's transaction, which is rolled back so that the
// clerk can be asked with no lock held; `intrebare` is the whole question.
class IdentitateDeConfirmat : public std::runtime_error {
public:
    IdentitateDeConfirmat(std::size_t membru, const QString& intrebare)
        : std::runtime_error(intrebare.toStdString()), m_membru(membru), m_intrebare(intrebare) {}
    std::size_t membru() const { return m_membru; }
    const QString& intrebare() const { return m_intrebare; }

private:
    std::size_t m_membru;
    QString m_intrebare;
};

// The computed values the save stores beside the fields.
struct CalculeSalvare {
    qint64 NrCopii = 0;    // the children field before the calculation ran
    Currency Cuantum;
};

// Writes the application in one transaction and returns its key (the new one
// in add mode). Throws DbError (rolled back; CerereStearsa when the edited
// application was deleted meanwhile) or RefuzSalvare (rolled back), the
// latter when an edited application no longer carries the mark of
// set.VersiuneCerere. With `acceptate`, a member whose person joined another
// application unknown to the clerk, and whose position is not in
// `acceptate`, throws PersoanaInAltaCerere (rolled back); without it every
// member is saved. An edited application whose rows would read back as
// they are stored is not written at all and keeps its mark, unless
// `rescriere` asks for its rows as this save writes them in any case (a
// trial register made to hold what the editor stores); `scrisa` (when
// given) tells whether the save wrote. A save that writes draws a new
// mark.
//
// A person found by her CNP whose identity the member took over
// (MembruCerere::IdentitateIncarcata) keeps what the clerk did not change
// as her row has it now: a correction made meanwhile on another PC stays.
// A save that changes a person draws a new mark for every application
// that lists her. With `identitateAcceptata`, a member whose save changes
// the identity of a person other applications list, or changes a field
// another PC changed since she was taken over, and whose position is not
// in it, throws IdentitateDeConfirmat (rolled back).
enum class Rescriere { DacaSeSchimba, Intotdeauna };
qint64 ScrieCerere(Database& db, const CampuriCerere& c, const SetLucruCerere& set, const CalculeSalvare& calcule,
                   bool* scrisa = nullptr, Rescriere rescriere = Rescriere::DacaSeSchimba,
                   const std::set<std::size_t>* acceptate = nullptr,
                   const std::set<std::size_t>* identitateAcceptata = nullptr);

// The stored application as its editor and its household dialogs show it,
// field by field, each by the caption the clerk sees and with its value as
// shown there (a coded list's text, dates dd.mm.yyyy, amounts with a
// decimal comma, boxes "da" or "nu"): the editor's fields of its Cereri and
// Familii rows, each member's fields and certificates, the incomes, goods,
// dwelling and documents, and the members who left. The columns no window
// shows are not among them. The lists' texts are read from `db`. The editor
// keeps it as it loaded the application (SetLucruCerere::CampuriIncarcate);
// a save refused because another PC changed the application names each
// field that differs now, with its value as loaded and as it is now.
CampuriTinute CampuriCerereAfisate(Database& db, const Row& cerere, const std::optional<Row>& familie,
                                   const SetLucruCerere& set);

// The notice when the editor's members list and its working set hold
// different counts of members (a fault of the program).
QString MesajMembriNepotriviti();

enum class RezultatSalvare {
    Salvat,    // written; CerereID is its key
    Oprit,     // refused before anything was written; the editor stays open (focus: tinta)
    Eroare,    // the transaction failed and was rolled back; the editor stays open
    Inchide,   // the application was deleted from another PC; the editor closes
};

struct Salvare {
    RezultatSalvare rezultat = RezultatSalvare::Oprit;
    qint64 CerereID = 0;
    Tinta tinta;
    // Salvat: false when the application was as stored and nothing was written.
    bool Scrisa = false;
};

// The OK of the editor without its window: the check, the lock and the
// question "Salvati?" on a network installation, the calculation of the
// amount (its messages), the transaction, the release of the lock and the
// notice of a status date that is not the first of its month. A member
// whose person joined another application after her CNP was typed is told
// with the member editor's notice and a question: Yes saves her as that
// same person, No keeps the editor open on her. A member whose identity
// change reaches other applications (or overwrites another PC's change) is
// asked about the same way, naming the fields and the applications. An application deleted by
// another PC, before the OK or while it waited to write, gives the message
// that closes the editor (Inchide).
Salvare SalveazaCerere(Database& db, const CampuriCerere& c, const SetLucruCerere& set);

// Deletes an application with everything that belongs to it, in one
// transaction: its inquiries, decisions, member links and dependent rows
// (incomes, dwelling, goods, certificates, members who left, history), then
// its persons that no other application uses, and its family when no other
// application has it. DbError RowGone when the application is not there.
void StergeCerere(Database& db, qint64 cerereId);

} // namespace kestrova
