#pragma once
// The mark of an application (Cereri.Versiune): drawn anew by every change
// of the application's rows, so that an editor opened before a change made
// on another PC does not write over it. A mark is a 64-bit value drawn at
// random by the statement that writes the row (marca_noua(), from the
// system's randomness; the process keeps the marks it drew, so a list can
// tell a change saved on this PC from one made on another), never a
// count: a count comes
// back once a backup is put back or two registers share a past, and two
// different states of the row would then carry the same number. Marks are
// only compared for equality; those an older version counted stay as they
// are, and Null reads as 0.
//
// The other windows that write a row another window may hold (a dossier, a
// person, the town hall's data, a reason, a street, a payment month, the
// scale) take part in the same check: what they write into a family or a
// person draws a new mark for every application that holds it, and their
// own save compares the row as it is now with the row as they loaded it,
// inside the writing transaction, and writes nothing when another window or
// PC changed it meanwhile. The clerk reads a message naming what changed.

#include "platform/currency/currency.h"
#include "platform/db/database.h"

#include <QList>
#include <QString>
#include <functional>
#include <optional>
#include <stdexcept>
#include <utility>

namespace kestrova {

// What a window holds that another PC may change meanwhile: each names
// itself in the refusal of a save over it.
enum class RandTinut {
    Cerere,       // the application (its editor)
    Persoana,     // a person of the household
    Dosar,        // a family's dossier
    Motiv,        // a reason
    Strada,       // a street or village
    LunaPlata,    // a payment month
    Primarie,     // the town hall's data
    Coeficienti,  // the scale's coefficients
    Praguri,      // the income thresholds
    Isr,          // the ISR
    Dispozitie,   // a decision
    Ancheta,      // a social inquiry
    Adeverinta,   // a pupil's certificate
};

// What the clerk reads when the record changed after the window loaded it.
QString MesajModificat(RandTinut ce);
// The application editor's: MesajModificat(RandTinut::Cerere).
QString MesajCerereModificata();

// Draws a new mark for the application: a window other than the editor
// that changes the application's rows calls it in its transaction, so an
// editor opened before the change cannot write over it. A statement that
// changes applications by itself sets "Versiune = marca_noua()" the same way.
void MarcheazaCerereModificata(Database& db, qint64 cerereId);
// The same for every application of the family (its dossier), and for every
// application the person is a member of.
void MarcheazaCereriFamilie(Database& db, qint64 familieId);
void MarcheazaCereriPersoana(Database& db, qint64 membruId);

// A save refused because its row changed since the window loaded it; the
// transaction is rolled back, nothing is written. mesaj() names the record
// and, when the refusal knows them, the fields changed (`campuri`: each
// field with its value as loaded and as it is now).
class RandModificat : public std::runtime_error {
public:
    explicit RandModificat(RandTinut ce, QString campuri = {})
        : std::runtime_error("row changed since it was loaded"), m_ce(ce), m_campuri(std::move(campuri))
    {
    }
    RandTinut ce() const { return m_ce; }
    QString mesaj() const
    {
        return m_campuri.isEmpty() ? MesajModificat(m_ce) : MesajModificat(m_ce) + QStringLiteral("\n\n") + m_campuri;
    }

private:
    RandTinut m_ce;
    QString m_campuri;
};

// Runs a window's save: a register that cannot be written now
// (ScriereRefuzata) is told and nothing runs; a row changed since the
// window loaded it gives the message naming that row; another database error goes to `eroare` (true:
// it handled it) or is shown. True when it saved; on false the window
// stays open with what was typed.
bool SalvareReusita(const std::function<void()>& salveaza,
                    const std::function<bool(const DbError&)>& eroare = {});

// A field of a held row as its window shows it: the field's label and its
// value as text. A coded field whose code its list lacks reads alike for
// every such code: `cod` keeps the stored code, so that two of them still
// tell a change (it is never shown).
struct CampTinut {
    CampTinut() = default;
    CampTinut(QString eticheta_, QString valoare_, QString cod_ = {})
        : eticheta(std::move(eticheta_)), valoare(std::move(valoare_)), cod(std::move(cod_))
    {
    }
    QString eticheta;
    QString valoare;
    QString cod;
    bool operator==(const CampTinut&) const = default;
};
using CampuriTinute = QList<CampTinut>;

// A field's name and value in a refusal are the window's own: its caption
// (EtichetaCamp), a coded list's text, a date as dd.mm.yyyy, an amount with
// a decimal comma (SumaAfisata) and a tick box as "da" or "nu" (TextBifa);
// never a column's name or a stored code.
//
// A window's caption as the name of its field: without the number of its
// place in a numbered form ("3. ", "5.", "B. "), the mark of a required field
// "(*)" and the colon and blanks at its end ("Cod Fiscal (*)" is "Cod
// Fiscal", "Scara :" is "Scara", "B. Alte aspecte" is "Alte aspecte").
QString EtichetaCamp(const QString& titlu);
// A tick box: "da" when ticked, else "nu".
QString TextBifa(bool bifat);
// An amount with two decimals at least after a decimal comma ("150,50").
QString SumaAfisata(const Currency& suma);
// A coded field shown by `text`, its list's text for the stored `cod`
// (TextCod, core/listedategen.h): the code kept only when the list lacks it.
CampTinut CampCodat(const QString& eticheta, const QString& text, qint64 cod);
// What another PC changed, field by field ("Nr dispozitie \"40\" a devenit
// \"41\"; ..."), the row as loaded against the row now, field by field (rows of
// other fields, such as an application that gained a member, by label: one
// held by one side only is empty on the other, "nimic"); empty when they
// show alike and hold the same codes. A code out of its list that became
// another such code reads "... a devenit o alta valoare care nu este in lista".
QString CampuriSchimbate(const CampuriTinute& incarcat, const CampuriTinute& acum);

// The check of a save, inside its writing transaction: the row as the
// window reads it now against the row as it was loaded, field by field
// (`campuri`: the row's fields as CampuriTinute). RandModificat naming `ce`
// and each field another PC changed, with its value as loaded and as it is
// now; DbError RowGone when the row is gone. A save whose row, as it would
// write it, shows alike with the row now writes nothing and raises no
// version (the callers compare the same CampuriTinute).
template <typename Rand, typename Campuri>
void VerificaNeschimbat(const std::optional<Rand>& acum, const Rand& incarcat, RandTinut ce, Campuri campuri)
{
    if (!acum)
        throw DbError(DbError::Kind::RowGone, QStringLiteral("Inregistrarea nu mai exista"));
    const QString schimbate = CampuriSchimbate(campuri(incarcat), campuri(*acum));
    if (!schimbate.isEmpty())
        throw RandModificat(ce, schimbate);
}

} // namespace kestrova
