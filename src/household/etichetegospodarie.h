#pragma once
// The captions of the household dialogs (the member editor, the dwelling,
// the reason a member leaves) and the lists their combos offer, shared by
// the dialogs and by the messages that name their fields: a refusal of a
// save says what another PC changed by the caption the clerk sees and the
// value as the dialog shows it.

#include "core/listedategen.h"
#include "household/membru.h"
#include "household/versiunecerere.h"
#include "household/workingset.h"

#include <array>

namespace kestrova {

// ---- the member editor (frmAddMembru) ----
namespace etichetemembru {
inline constexpr const char* CNP = "CNP:";
inline constexpr const char* DataNasterii = "Data nasterii:";
inline constexpr const char* Nume = "Nume:";
inline constexpr const char* Prenume = "Prenume:";
inline constexpr const char* TipAct = "Tip act:";
inline constexpr const char* Seria = "Seria:";
inline constexpr const char* Nr = "Nr:";
inline constexpr const char* Eliberat = "Eliberat:";
inline constexpr const char* DataElib = "Data";  // beside "Eliberat:"
inline constexpr const char* Rudenie = "Rudenie:";
inline constexpr const char* Cetatenie = "Cetatenie:";
inline constexpr const char* Tara = "Tara:";
inline constexpr const char* Resedinta = "Resedinta:";
inline constexpr const char* Localitate = "Localitate:";
inline constexpr const char* LocuitAfara = "Daca a locuit in afara tarii in ultimii 2 ani";
inline constexpr const char* Perioada = "Perioada";
inline constexpr const char* TaraPerioada = "Tara";
inline constexpr const char* StCivila = "Stare civila:";
inline constexpr const char* Studii = "Studii:";
inline constexpr const char* Profesie = "Profesie:";
inline constexpr const char* LucreazaAfara = "Daca a lucrat afara tarii in ultimii 2 ani";
inline constexpr const char* SituatieScolara = "Situatie scolara:";
inline constexpr const char* Scoala = "Scoala nr:";
inline constexpr const char* Clasa = "Clasa:";
inline constexpr const char* LocScoala = "Localitatea:";
inline constexpr const char* Repetent = "Copil repetent";
inline constexpr const char* Abandon = "Copilul a abandonat scoala";
inline constexpr const char* FaraScoala = "Copil de varsta scolara care nu urmeaza o forma de invatamant";
inline constexpr const char* Absente = "Absente";
inline constexpr const char* Absente10 = "10 - 19 absente";
inline constexpr const char* Absente20 = "20 de absente";
inline constexpr const char* Peste20Absente = "Peste 20 de absente";
inline constexpr const char* NiciOAbsenta = "Nici una";
inline constexpr const char* DrAsSociala = "Alte dr de As Sociala";
inline constexpr const char* AjutorSocial = "Ajutor social";
inline constexpr const char* Alocatie = "Alocatie sustinere";
inline constexpr const char* Incalzire = "Incalzire in sezonul anterior";
inline constexpr const char* Statut = "Statut membru:";
inline constexpr const char* MotivSchimbare = "Motivul schimbarii:";
inline constexpr const char* Venit = "Venituri din luna anterioara:";
inline constexpr const char* Dizabilitate = "Grad de dizabilitate";
inline constexpr const char* RealizeazaVenit = "Realizeaza venituri din munca";
inline constexpr const char* Expira = "Expira la data:";
inline constexpr const char* MotivExpirare = "Motivul expirarii:";
// The frame of the income from work, in the member editor and in the
// dialog of the reason a member leaves, and its two boxes.
inline constexpr const char* VenitMunca = "Realizeaza venituri din munca?";
inline constexpr const char* VenitNu = "Nu";
inline constexpr const char* VenitDa = "Da, in suma de";
} // namespace etichetemembru

// A DateGen list of a member editor's combo (campmembru::Lista), as the
// combo loads it.
struct ListaMembruDateGen {
    int combo;
    int tip;
    OrdineLista ordine;
    LitereLista litere;
    int ales; // the row chosen once it is loaded, -1 none
};
inline constexpr std::array<ListaMembruDateGen, 13> ListeMembruDateGen{{
    {campmembru::Valuta, 34, OrdineLista::CaStocate, LitereLista::CaStocate, 0},
    {campmembru::MotivSchimbare, 35, OrdineLista::CaStocate, LitereLista::CaStocate, -1},
    {campmembru::TipAct, 28, OrdineLista::DupaOrdine, LitereLista::Mici, 1},
    {campmembru::Cetatenie, 25, OrdineLista::DupaOrdine, LitereLista::Mici, 0},
    {campmembru::Resedinta, 11, OrdineLista::DupaOrdine, LitereLista::Mici, 0},
    {campmembru::StCivila, 21, OrdineLista::DupaOrdine, LitereLista::Mici, -1},
    {campmembru::Studii, 22, OrdineLista::DupaOrdine, LitereLista::Mici, -1},
    {campmembru::Profesie, 3, OrdineLista::DupaOrdine, LitereLista::Mici, -1},
    {campmembru::DrAsSociala, 24, OrdineLista::DupaOrdine, LitereLista::Mici, -1},
    {campmembru::Statut, 36, OrdineLista::DupaOrdine, LitereLista::Mici, 1},
    {campmembru::SituatieScolara, 33, OrdineLista::DupaOrdine, LitereLista::Mici, -1},
    {campmembru::IncalzireTrecut, 6, OrdineLista::DupaOrdine, LitereLista::Mici, -1},
    {campmembru::Rudenie, 2, OrdineLista::DupaOrdine, LitereLista::Mici, -1},
}};
// The text a member editor's combo shows for the code.
QString TextListaMembru(TexteDateGen& liste, int combo, qint64 cod);
// The DateGen list of a member editor's combo; 0 for a combo of another table.
int TipListaMembru(int combo);

// The fields of a member of the application that are the application's own
// (her kinship, citizenship, studies, rights, ...; not her identity, which is
// the person's), as the member editor shows them: each labelled by `cine`
// and the editor's caption, its value as the editor shows it.
void AdaugaCampuriMembru(CampuriTinute& c, const QString& cine, TexteDateGen& liste, const MembruCerere& m);

// ---- the goods (frmBife) and the incomes (frmAddVenituri) ----
// The exclusion items are the rows of ListaBife numbered below
// PrimaBifaValoare (one tick each, Cereri.Bife); the goods with a value are
// numbered from it on (position k of BifeValori is number k + PrimaBifaValoare).
inline constexpr int PrimaBifaValoare = 11;
// The income kinds the incomes dialog shows: codes 1 to UltimulCodVenit.
inline constexpr int UltimulCodVenit = 78;

// ---- the reason a member leaves (frmMotiv) ----
// Its list of reasons is the member editor's (MotivSchimbare), its currency
// the member editor's too (Valuta).

// ---- the dwelling (frmAddLocuinta) ----
namespace eticheteLocuinta {
// The dwelling kinds chkLocuinta(0..6), codes 1 to 7.
inline constexpr std::array<const char*, 7> Tipuri{"Casa cu curte", "Casa fara curte", "Apartament la bloc",
                                                   "Locuinta sociala", "Locuinta de serviciu",
                                                   "Locuinta de necesitate", "Institutionalizat/Nu are locuinta"};
inline constexpr const char* NrCamere = "Nr. Camere";
// The lists cboLocuinta(0..4): their captions and DateGen lists.
struct Lista {
    const char* eticheta;
    int tip;
};
inline constexpr std::array<Lista, 5> Liste{{
    {"Mod Dobandire", 32},
    {"Regim juridic", 5},
    {"Locuieste", 26},
    {"Tip Locuinta", 29},
    {"Tip Incalzire", 6},
}};
inline constexpr const char* Polita = "Are incheiata polita de asigurare";
inline constexpr const char* CadruPolita = "Date despre polita de asigurare a locuintei";
inline constexpr const char* Societate = "De la societatea";
inline constexpr const char* NrPolita = "Nr polita";
inline constexpr const char* DeLa = "Valabila de la data";
inline constexpr const char* PanaLa = "pana la data";
inline constexpr const char* Riscuri = "Polita acopera riscurile obligatorii";
} // namespace eticheteLocuinta

// The dwelling's fields as its dialog shows them, each labelled by
// `prefix` and the dialog's caption.
void AdaugaCampuriLocuinta(CampuriTinute& c, const QString& prefix, TexteDateGen& liste,
                           const std::array<LocuintaBifa, SetLucruCerere::NrLocuinte>& tipuri, const DateLocuinta& l);

} // namespace kestrova
