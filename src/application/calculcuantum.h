#pragma once
// The monthly allowance amount of the application open in the editor.
//
// CalculeazaCuantum is the calculation itself: a pure function of the
// household facts it is given and of the reference data (scale, goods values,
// ISR, income thresholds) that it reads through DateCalculCuantum at the
// moment of the call. It shows nothing: the messages for the clerk come back
// in the result, in the order in which they arose.
//
// CalculCuantum is the editor's entry point: it takes the working set and the
// editor's three fields, shows the messages through the Ui service and
// returns the amount and the number of children counted (the editor shows them).

#include "core/functii.h"
#include "household/workingset.h"
#include "platform/currency/currency.h"
#include "platform/ui/ui.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace kestrova {

// The reference data the calculation reads. Every call reads afresh; nothing
// is cached between calculations.
struct MesajCalcul;

class DateCalculCuantum {
public:
    virtual ~DateCalculCuantum() = default;
    // Barem (the amount as a multiple of the ISR) of the first scale row with
    // this family type, number of children (1 to 4) and income class that is
    // in force on the state date; nothing when no row applies.
    virtual std::optional<Currency> Barem(int tip, int nrPers, Currency clasa, const QDate& dataStare) = 0;
    // The unit value in EUR of goods item nrBifa; nothing when the goods list
    // has no such item.
    virtual std::optional<Currency> ValoareBifa(int nrBifa) = 0;
    // The stored text of the "ISR" parameter; nothing when there is no such row.
    virtual std::optional<QString> Isr() = 0;
    // The stored text of the "PRAGURI_VENIT" parameter; nothing when there is no such row.
    virtual std::optional<QString> PraguriVenit() = 0;
    // The thresholds of PraguriVenit() as CitestePraguri reads them, its messages added to mesaje.
    virtual std::optional<Functii::Praguri> PraguriCitite(std::vector<MesajCalcul>& mesaje);
};

// What the calculation needs of one member.
struct MembruCalcul {
    std::uint8_t RudenieID = 0;
    QDate Data18Ani;
    std::uint8_t Repetent = 0;
    std::uint8_t Abandon = 0;
    std::uint8_t Peste20abs = 0;
    std::uint8_t Diminuare20 = 0;
    std::uint8_t Diminuare50 = 0;
};

struct IntrareCalcul {
    std::vector<MembruCalcul> Membri;
    QString Bife;                                                // exclusion items, "1" ticked
    std::array<Currency, SetLucruCerere::NrBifeValori> BifeValori{};  // quantities of goods 11 to 85
    // Nothing when the typed income is not a number.
    std::optional<Currency> VenitPeMembru = Currency();
    int TipCerere = 0;      // 1 two-parent, 2 single-parent family, 0 not chosen
    QDate DataStare;
    int LunaSetata = 0;     // the active month and year
    int AnSetat = 0;
};

struct MesajCalcul {
    QString Text;
    MsgIcon Icon = MsgIcon::None;
    QString Titlu;
};

struct RezultatCalcul {
    Currency Cuantum;       // whole lei once rounded; never below 0
    int NrCopii = 0;        // children counted
    std::vector<MesajCalcul> Mesaje;
};

// Kinship codes of a child: 3 and 6 to 10.
// The notice of a good whose number the list of goods (ListaBife) lacks:
// it is left out of the calculation.
QString MesajBunNecunoscut(int nrBifa);

bool EsteCopil(std::uint8_t rudenieID);

// The scale step of an amount, shared by the editor and the recalculation
// of the register: income class, scale row, ISR, rounding and reductions.
struct IntrareBarem {
    int TipCerere = 0;                      // 1 two-parent, 2 single-parent family
    QDate Data;                             // picks the class period and the scale row
    std::optional<Currency> VenitPeMembru;  // nothing: no income stored, no class
    int NrCopii = 0;                        // 4 stands for four or more
    struct Diminuare {
        bool d20 = false;
        bool d50 = false;
    };
    std::vector<Diminuare> Diminuari;       // one per child with a reduction flag
};

enum class StareBarem {
    Calculat,   // Cuantum holds the amount
    FaraClasa,  // the income fits no class of its period: amount 0
    FaraTip,    // no family type chosen: amount 0
    FaraBarem,  // no scale row for the type, class, children and date
    Eroare,     // the thresholds or the ISR could not be read (messages added)
};

struct RezultatBarem {
    StareBarem Stare = StareBarem::FaraClasa;
    Currency Cuantum;  // whole lei unless the ISR is exactly 500; never below 0
};

// The income class (the scale's "Suma": 0.4, 0.74 or 1.06) of an income per
// member on a date: before 01.07.2013 the fixed limits 200 and 370, from then
// the two thresholds of "PRAGURI_VENIT". Stare is Calculat with the class,
// FaraClasa above the top limit or without an income, Eroare when the
// thresholds cannot be read (messages added).
struct RezultatClasa {
    StareBarem Stare = StareBarem::FaraClasa;
    Currency Clasa;
};
// The two income thresholds in force on a date: 200 and 370 lei before
// 01.07.2013, then those of "PRAGURI_VENIT"; nothing, with the reason added
// to mesaje, when they cannot be read.
std::optional<Functii::Praguri> PraguriLaData(const QDate& data, DateCalculCuantum& date,
                                              std::vector<MesajCalcul>& mesaje);
RezultatClasa ClasaVenit(const std::optional<Currency>& venitPeMembru, const QDate& data, DateCalculCuantum& date,
                         std::vector<MesajCalcul>& mesaje);

// The amount of the scale row times the ISR (rounded up to whole lei unless
// the ISR is exactly 500), less the reductions of 20 % and 50 % of the
// one-child amount per flagged child (their total rounded half to even).
// The thresholds and the ISR are read through `date`; a missing ISR counts
// as 500.
RezultatBarem CalculBarem(const IntrareBarem& intrare, DateCalculCuantum& date, std::vector<MesajCalcul>& mesaje);

// The two thresholds of the stored text; nothing, with the reason for the
// clerk added to mesaje, when the text cannot give them.
std::optional<Functii::Praguri> CitestePraguri(const std::optional<QString>& text, std::vector<MesajCalcul>& mesaje);

IntrareCalcul IntrareDinSetLucru(const SetLucruCerere& set, std::optional<Currency> venitPeMembru, int tipCerere,
                                 const QDate& dataStare, int lunaSetata, int anSetat);

// A goods quantity or value below 0, a goods total that does not fit an
// amount (over every limit), an income that is not a number or is negative
// give amount 0 and a message.
RezultatCalcul CalculeazaCuantum(const IntrareCalcul& intrare, DateCalculCuantum& date);

// The children of the working set as the calculation counts them, in the
// active month and year.
int NrCopiiNumarati(const SetLucruCerere& set, int lunaSetata, int anSetat);

// The children the calculation leaves out only for want of a school
// situation (members stored before the member editor asked for one, whose
// empty situation set Repetent): young enough on the first day of the
// active month, not left school, not over the absences. "Nume Prenume" of
// each, in the order of the working set.
QStringList CopiiFaraSituatieScolara(const SetLucruCerere& set, int lunaSetata, int anSetat);

// The income per member of a total shared by the members: total / members,
// nothing when the number of members is not above 0 (the income per member
// then stays what it was).
std::optional<Currency> VenitPeMembru(Currency venitTotal, Currency nrMembri);

// The editor's calculation over the working set and its fields:
// venitPeMembru is the text of the income per member, tipCerere the code of
// the application type (0 when none), dataStare the state date; the active
// month and year are the settings'. The messages are shown through ui(), and
// are also in the result with the amount and the children counted.
RezultatCalcul CalculCuantum(const SetLucruCerere& set, const QString& venitPeMembru, int tipCerere,
                             const QDate& dataStare, DateCalculCuantum& date);

} // namespace kestrova
