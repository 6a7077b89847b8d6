#pragma once
// The frame shared by the lists of applications and persons: a heading block
// (country, local council, county), title, subtitle and working month, the
// column titles on row 8, one numbered row per record from row 9 on with a
// thin line under each and a thick one under the last, and the footer with
// the social worker's name. The same frame fills the report grid (grid
// widths and look) or a scratch sheet written as a workbook (spreadsheet
// widths in characters and heights in points, turned into the sheet's pixels).

#include "core/adresa.h"
#include "platform/db/database.h"
#include "reports/raport.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <memory>
#include <functional>
#include <span>
#include <vector>

namespace kestrova {
class Progress;
}

namespace kestrova::rapoarte {

// Implicita: the column gets no alignment of its own.
enum class Aliniere { Stanga, Centru, Dreapta, Implicita };

// One data column of a list. A width below 0 leaves the column the sheet's
// default width (a column without a title of its own, say).
struct ColoanaLista {
    QString titlu;
    int latimeGrila = -1;         // grid pixels
    Aliniere aliniereGrila = Aliniere::Stanga;
    double latimeFoaie = -1;      // workbook characters
    Aliniere aliniereFoaie = Aliniere::Stanga;
    grid::ValueKind fel = grid::ValueKind::Text;
    QString titluFoaie = {};      // the workbook's title when it differs
    // The records' cells wrap inside the column, the rows grown to hold
    // them: every Text column does, this asks it of the others too.
    bool impachetat = false;
};

// What a list fixes of the frame.
struct CadruLista {
    QString titlu;                // row 4
    QString titluFoaie;           // row 4 in the workbook when it differs
    QString subtitlu;             // row 5
    std::vector<ColoanaLista> coloane;
    // Where "As Social," and the name stand: a column of the footer rows'
    // merged columns, which show them (the name wrapping in its row grown).
    int coloanaSubsol = 5;
    int subsolDe = 5, subsolPana = 7; // the footer rows' merged columns
    // Lists that have a grid version only build it for both media.
    bool doarGrila = false;
};

// The ordering of a list from the two ordering combos' positions: a fixed
// fragment per position (0 the order of entry, 1 "NrCerere", 2 "Nume,
// Prenume" of the person listed, 3 "Strada", 4 "Nr" by its leading number,
// then as text), over the aliases C (Cereri), F (Familii) and M (the person
// listed, Membrii). Nothing chosen or item 0 in the first combo orders by
// entry alone; `cheie` (the order of entry) always closes the clause.
QString ClauzaOrdonare(int ordine0, int ordine1, const QString& cheie = QStringLiteral("C.CerereID"));
// The same rule over a list's own fragments, one per combo position of the
// first and of the second combo (position 0 and an empty fragment: no key).
QString ClauzaOrdonareDin(const QStringList& fragmente0, const QStringList& fragmente1, int ordine0, int ordine1,
                          const QString& cheie);

// The lists read their rows by position (the columns of their own SELECT,
// in order): the text of a value (Null is "", as Row::text) and its date.
QString TextLaPozitie(const Row& r, int pozitie);
QDate DataLaPozitie(const Row& r, int pozitie);

// "05.03.2013" and two blanks; the empty text for no date.
QString TextDataLista(const QDate& data);
// "NrCerere / " and the date text of DataCerere, from their positions in the row.
QString TextNrDataCerere(const Row& r, int nrCerere, int dataCerere);
// Nume, a blank, Prenume.
QString TextNume(const QString& nume, const QString& prenume);
// The address fields of a family, as read.
struct Adresa {
    QString localitate, strada, nr, sc, ap;
};
// Localitate, then ", " StrSat " " Strada, ", nr. " Nr, ", sc. " Sc,
// ", ap. " Ap, each part only when the field is neither Null nor empty.
// The list of expiring certificates writes StrSat and the street without
// the blank between them (blancDupaStrSat false).
QString TextAdresa(const Adresa& a, bool blancDupaStrSat = true);
// The same with a street word of the caller's in place of StrSat.
QString TextAdresaCu(const Adresa& a, const QString& cuvantStrada, bool blancDupaCuvant = true);

// Fills one list into a sheet. The constructor replaces what the sheet held
// and writes the heading (the town hall read by primarie::PrimulRand; with no
// row a message, once, and empty texts); Rand adds the numbered records;
// Incheie the last line and the footer.
class ScriereLista {
public:
    ScriereLista(Database& db, grid::Sheet& foaie, Mediu mediu, const CadruLista& cadru, const OptiuniRaport& o);
    ~ScriereLista();

    // A record row: the running number, then the texts of columns 2 to N.
    // Returns the sheet row written.
    int Rand(const QStringList& texte);
    // The same from views of the texts (good for the call only).
    int Rand(std::span<const QStringView> texte);
    // The thick line under the last row and the footer. `totalul`, when
    // given, writes into the empty row under the records (its number given)
    // and the closing rows before the rows are fitted to their texts: the
    // columns are measured once, for the fitting and the grid's painting.
    void Incheie(const std::function<void(int randTotal)>& totalul = {});
    // Leaves the sheet empty (a cancelled list).
    void Goleste();
    // The application a record comes from, with the version (Cereri.Versiune)
    // its row was read with, for OptiuniRaport::afisate.
    void Cerere(qint64 cerere, const QVariant& versiune, const QString& nrCerere, const QString& nume);

    // The progress window over `total` records, made on the first call; false
    // once the clerk has cancelled (the sheet is then left empty).
    bool Pas(int facute, int total);

private:
    int aliniere(Aliniere a) const;
    Mediu mediu() const { return m_cadru.doarGrila ? Mediu::Grila : m_mediu; }

    grid::Sheet& m_foaie;
    Mediu m_mediu;
    const CadruLista& m_cadru;
    int m_n;
    int m_nrCurent = 1;
    QString m_asSocial;
    std::unique_ptr<Progress> m_progres;
    CereriAfisate* m_afisate;
};

// The six columns of a list of persons, the ones ScriePersoane fills.
// "Nr copii" is centred in the list of applications and right-aligned
// elsewhere; the lists of children have a wider CNP column in the workbook.
std::vector<ColoanaLista> ColoaneListaPersoane(Aliniere nrCopii = Aliniere::Dreapta, double latimeCnp = 16,
                                               const QString& numeFoaie = {});
// The columns a list of persons selects, in this order (SQL text).
QString ColoanePersoane(); // the application (CerereID) last
// Writes the rows of a list of persons read with ColoanePersoane (the
// dossier, "NrCerere / date", the name, the CNP, the children), then the
// list's end. False once the clerk has cancelled.
bool ScriePersoane(ScriereLista& lista, const Rows& rows);

} // namespace kestrova::rapoarte
