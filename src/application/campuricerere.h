#pragma once
// The application editor's fields by name, and the columns they are stored
// in: one table drives the fields' input limits, the checks before a save,
// the load of a stored application and the save. The same for the columns
// of a household member (Membrii and CereriMembrii), which the load and the
// save walk alike.

#include "platform/ui/numartastat.h"
#include "household/workingset.h"
#include "platform/db/database.h"
#include "platform/ui/modeditare.h"

#include <QDate>
#include <QString>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <variant>

namespace kestrova {

// The editor's text fields; the value is the field's index in txtCerere.
enum class Camp : int {
    NrDosar = 0,
    NrCerere = 1,
    Nr = 2,
    Sc = 3,
    Ap = 4,
    Localitate = 5,
    Judet = 6,
    Telefon = 7,
    Mobil = 8,
    NumeTitularCont = 9,
    Cont = 10,
    Banca = 11,
    VenitTotal = 12,
    VenitPeMembru = 13,
    Cuantum = 14,
    NrMembrii = 15,
    NrCopii = 16,
    Bloc = 17,
    BlocR = 18,
    ScR = 19,
    NrR = 20,
    ApR = 21,
    LuniRetro = 22,
    LocalitateR = 23,
    JudetR = 24,
    NrDosar2 = 29,
    NrCerere2 = 30,
};
constexpr std::size_t Index(Camp c) { return static_cast<std::size_t>(c); }

// The editor's lists; the value is the list's index in cboCerere. Street,
// reason and residence street keep a typed text; the others a code.
enum class Lista : int {
    Strada = 0,
    ReprLegal = 1,
    ModPlata = 2,
    TipCerere = 3,
    Stare = 4,
    MotivStare = 5,
    StradaR = 6,
};
constexpr std::size_t Index(Lista l) { return static_cast<std::size_t>(l); }

// How a field's text is stored.
enum class FelCamp {
    Text,  // as typed (without the blanks around it when `taiat`)
    Numar, // a whole number (ValoareNumar)
    Suma,  // an amount, "." or "," as the decimal separator
};

struct CampEditor {
    Camp camp;
    const char* tabela;
    const char* coloana;
    const char* eticheta;  // the field's name in the messages
    FelCamp fel;
    bool taiat;            // a text stored without the blanks around it
    int limitaFereastra;   // the window's own input limit; 0 for none
    // The save stores a value of its own (the amount, the counts), not the field's.
    bool calculat = false;
    // What the field shows for a stored NULL.
    const char* textNul = "";
};

// Every text field the editor loads and saves, in the order the save writes
// them (the family's, then the application's); the checks go in this order.
extern const std::array<CampEditor, 27> CampuriEditor;
const CampEditor& DescriereCamp(Camp camp);

// The lists whose typed text is stored, each with the lookup table that
// receives a new name (nullptr when none).
struct TextLista {
    Lista lista;
    const char* tabela;
    const char* coloana;
    const char* eticheta;
    int limitaFereastra;
    const char* tabelaNume;
};
extern const std::array<TextLista, 3> TexteListe;

// The editor's captions of the fields the tables above do not name, and of
// the buttons that open its household dialogs: the refusal of a save names
// the fields by them.
namespace eticheteeditor {
inline constexpr const char* DataCerere = "Data";
inline constexpr const char* TipCerere = "pt acordarea:";
inline constexpr const char* ReprLegal = "Reprezentant legal al";
inline constexpr const char* ModPlata = "Modalitati de plata:";
inline constexpr const char* Stare = "Statut cerere:";
// The boxes of the benefits: those the family receives (chkVmg, chkIncalzire,
// chkSupl) and those it asks for (the _s boxes, Cereri.A1Solicita).
inline constexpr const char* Beneficiaza = "beneficiaza:";
inline constexpr std::array<const char*, 3> Beneficii{"Vmg", "Incalzire", "Supl."};
inline constexpr const char* Solicita = "solicita:";
inline constexpr std::array<const char*, 3> Solicitate{"Vmg", "Inc.", "Supl."};
inline constexpr const char* Venituri = "&Venituri";
inline constexpr const char* Bunuri = "&Bunuri";
inline constexpr const char* Locuinta = "&Locuinta";
inline constexpr const char* Acte = "A&cte";
// The columns of the members list and of the list of the members who left.
inline constexpr std::array<const char*, 17> ColoaneMembri{
    "ID",         "Nume",  "Prenume", "CNP",       "Ocupatie", "Rudenie", "Venit",   "Alte venituri", "Data Exp.",
    "Motivul Expirarii", "Data nast.", "Serie", "Numar", "RudenieID", "MotivID", "Suma", "TipValuta"};
} // namespace eticheteeditor
// The kinds of application ("pt acordarea"), codes 1 and 2.
inline constexpr std::array<const char*, 2> TipuriCerere{"alocatiei pt familiile cu sot, etc",
                                                         "alocatiei de sustinere pentru familia monoparentala"};
// The DateGen lists of the editor's coded lists.
inline constexpr int ListaReprLegal = 27;
inline constexpr int ListaModPlata = 12;
inline constexpr int ListaStare = 1;

// The input limit of a field: the column's size in the catalogue, or the
// window's own tighter limit; 0 for none.
int LimitaCamp(Camp camp);
int LimitaLista(Lista lista);

// How a number field of the editor is typed: a whole number, or lei with
// two decimals; and how its save reads it (up to four stored decimals).
FormatNumar FormatTastat(const CampEditor& camp, int cifre);
FormatNumar FormatCitit(const CampEditor& camp);

// The whole number a field's text holds, read whole ("012" and " 12 " are
// 12); 0 for an empty text or one that is not a whole number ("1,5"), which
// the save refuses first.
qint64 ValoareNumar(const QString& text);

// The value the save stores for a field that holds `text`.
Param ValoareDeSalvat(const CampEditor& camp, const QString& text);
// The text a field shows for its stored column.
QString TextDinRand(const CampEditor& camp, const Row& rand);

// What the editor's fields hold: what a stored application gives them, and
// what OK saves.
struct CampuriCerere {
    ModEditare ModCerere = ModEditare::Adaugare;
    qint64 CerereID = 0;          // edit mode: the application and its family (RecCerere)
    qint64 FamilieID = 0;
    std::array<QString, 31> txtCerere{};          // the texts as typed; 25 to 28 unused
    // The code chosen in each cboCerere, nothing when no entry is chosen;
    // the text of each (street, reason and residence street are typed).
    std::array<std::optional<int>, 7> codCerere{};
    std::array<QString, 7> textCerere{};
    std::array<QDate, 2> dtpData{};                // no date: invalid
    bool chkVmg = false, chkIncalzire = false, chkSupl = false;
    bool chkVmg_s = false, chkIncalzire_s = false, chkSupl_s = false;
    int randuriLvw = 0;                            // rows of the members list

    QString& text(Camp camp) { return txtCerere[Index(camp)]; }
    const QString& text(Camp camp) const { return txtCerere[Index(camp)]; }
    QString& text(Lista lista) { return textCerere[Index(lista)]; }
    const QString& text(Lista lista) const { return textCerere[Index(lista)]; }
    std::optional<int>& cod(Lista lista) { return codCerere[Index(lista)]; }
    const std::optional<int>& cod(Lista lista) const { return codCerere[Index(lista)]; }
};

// The fields of a stored application (its Cereri row and its family's
// Familii row, an empty row when the family is gone): the texts, the typed
// texts and the codes of the lists (nothing for a NULL), the dates and the
// boxes.
CampuriCerere CampuriDinRanduri(const Row& cerere, const Row& familie);


// One stored column of a household member, with the member's field.
struct ColoanaMembru {
    const char* tabela; // "Membrii" (the person) or "CereriMembrii" (the member's link)
    const char* coloana;
    std::variant<QString MembruCerere::*, std::uint8_t MembruCerere::*, bool MembruCerere::*, QDate MembruCerere::*,
                 Currency MembruCerere::*>
        camp;
    // The lookup table whose names the text is checked against (nullptr when none).
    const char* tabelaNume = nullptr;
};
// Every stored column of a member but the keys, the person's first.
extern const std::array<ColoanaMembru, 49> ColoaneMembru;

// A stored code or count kept in a byte; one that does not fit is a DbError
// (kind Other) naming the column.
std::uint8_t Octet(qint64 valoare, const QString& coloana);

// The member's field set from its stored column. A stored code that does
// not fit its byte is a DbError (kind Other).
void CitesteColoana(const Row& rand, const ColoanaMembru& coloana, MembruCerere& membru);
// The value the save stores for the column.
Param ValoareColoana(const MembruCerere& membru, const ColoanaMembru& coloana);

} // namespace kestrova
