#pragma once
// The import of another register of the program: the families of another
// Kestrova105 database file, of any generation the schema upgrade knows,
// added to this database under new keys.
//
// The chosen file is never changed: it is copied into a folder of its own in
// the system's temporary folder (CopieImport, readable by its user only) as a
// reader of it sees it (CopiazaPentruImport), a damaged file is refused, and
// the copy is brought to today's columns by the schema steps of the upgrade
// (ActualizareSchema). Every column that a table has in this database and in
// the copy is taken over; a column the copy lacks keeps its default. The copy
// goes with its folder on every way out of the import; a folder that a
// killed program left is removed at the next start (StergeCopiiRamase).
//
// A family comes whole or not at all: its dossier, its application, the
// member links, incomes, goods, dwelling, members who left, inquiries,
// decisions, certificates and history of the application, and the persons
// they name. A family is left out, and named in the end message with why,
// when any of these rows holds a value the program's own save would refuse
// (ValoareNepermisa; a number stored as text is read by the number reader,
// a text cleaned as a one-line field cleans it and written so), when its
// incomes add up to more than "Total venituri" keeps (CifreSuma digits),
// names a person who is not in the file or cannot come
// (no surname or first name, no valid CNP: PersoanaNepermisa), has no
// member, has one CNP twice among its members, when its application has no
// date (the editor saves none without it) or when its application's state
// is not in this register's list. A person comes only with a family
// that names it; one person per CNP: a person of this register with the
// same CNP and name is the one the family names, whatever application she
// is a member of already (of this register, or of a family of the file
// taken before), another name under the CNP keeps the family out.
//
// Keys are new, above this database's largest: persons in the order of
// their former keys, dossiers likewise, each application under its
// dossier's new key, the rows of the application following it, the
// inquiries', decisions' and certificates' own keys drawn anew. A family
// whose application is here already (the same NrCerere, DataCerere and
// holder's CNP, as the application holds them or as the file held them when
// an import brought it: CereriImportate) is not brought again, so a file
// gains each family once; a file with nothing but such families is refused,
// and so is a file with no family, or none that can come. Such a family
// whose file names a member (by CNP) its application here lacks is named
// with that member in the question, the end message and the refusal
// (MembriLipsa); the application stays as it is and the member does not
// come: the clerk adds her in the application's window.
//
// Dossier and application numbers stay unique (NumereImport): a family whose
// number is taken gets the next free one. A decision keeps the number it was
// signed with; one whose number and year a decision here has too is named in
// the end message. A dossier or application number the file does not hold
// (NULL, empty) is written as 0 and said. Families are named in the messages
// by their numbers in the file and their holder, never by the file's keys.
// Through the menu, the clerk is asked before anything is written when a
// number would change, a decision shares its number, a family comes without
// a number or rows are left out (how many families, and why).
//
// The file is read table by table through the database's own connection,
// the copy attached to it; what decides a family is kept in the copy and in
// temporary tables of that connection (the faults found and the CNPs that
// can repeat aside, nothing row by row in memory); the rows are then copied
// from the copy by statements over a few thousand families each, so the
// memory the import takes does not grow with the file.
//
// The run is all or nothing: one transaction, rolled back on "Renunt" or on
// an error, under one progress window that is up from the copy of the file
// to the last row written. The test whether the file is in already runs
// inside that transaction, so of two PCs importing it at once only the first
// one writes.
#include "platform/db/database.h"
#include "import/importcopie.h"
#include "import/numereimport.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <optional>

namespace kestrova {

struct RezultatImport {
    enum class Stare {
        Importat, // every row written and committed
        Refuzat,  // the file cannot be imported (motiv says why): nothing written
        Renuntat, // the clerk pressed "Renunt": nothing written
    };
    Stare stare = Stare::Refuzat;
    QString motiv; // why the file was refused, for the clerk

    // A file refused with the reason, nothing written.
    static RezultatImport refuzat(const QString& motiv)
    {
        RezultatImport r;
        r.motiv = motiv;
        return r;
    }
    // The same, the reason naming the rows of `rez` left out (their lists
    // kept, for the file that holds them whole).
    static RezultatImport refuzat(const QString& motiv, const RezultatImport& rez)
    {
        RezultatImport r = rez;
        r.stare = Stare::Refuzat;
        r.motiv = motiv;
        return r;
    }
    // "Renunt" pressed, nothing written.
    static RezultatImport renuntat()
    {
        RezultatImport r;
        r.stare = Stare::Renuntat;
        return r;
    }

    int Persoane = 0;
    int Dosare = 0;
    int Cereri = 0;
    int Legaturi = 0;
    int FaraNrCasa = 0; // imported dossiers with an empty Nr
    int FaraNrAp = 0;   // imported dossiers with an empty Ap
    int Venituri = 0;   // incomes written (the import of a foreign register)
    // The other rows of the families written, by kind ("Venituri", "Anchete", ...).
    QList<std::pair<QString, int>> Alte;
    int Existente = 0;         // families of the file already in this register, left as they are
    int PersoaneExistente = 0; // persons of the families who were in this register already (same CNP and name)
    int PersoaneNeaduse = 0;   // persons of the file that no family brought
    int PersoaneDeja = 0;      // persons of a foreign register that an earlier run brought
    // The persons a foreign register brings into no application, by its
    // id and name, when the register holds an earlier foreign import's
    // persons: the persons of a second file that join no family of it.
    ListaRanduri PersoaneFaraCerere;
    // Of those, the persons the foreign register now names otherwise than
    // this register (a name corrected there since), in words: they keep the
    // name they have here.
    ListaRanduri NumePastrate;
    // The families of the file already in this register (Existente) whose
    // file version has a member the register's application lacks, each with
    // those members, in words. The application is left as it is: the clerk
    // adds a member in its window, where the aid is computed again.
    ListaRanduri MembriLipsa;
    // The rows left out, each in words: a family by its dossier's and
    // application's numbers and its holder's name, another row by the keys
    // it has in the file.
    ListaRanduri Omise;
    int FamiliiOmise = 0; // how many of them are families
    // The families written that the file gave no dossier or application
    // number (NULL, empty or 0): they get 0, the register's "no number".
    ListaRanduri FaraNumar;
    // Families whose number was taken, and the number they got instead
    // (NumereImport, TextNumarSchimbat).
    ListaRanduri NumereSchimbate;
    // The decisions written whose number and year a decision of this
    // register has too, in words: they keep the number they were signed with.
    ListaRanduri DispozitiiComune;
};

// Why `v`, read from another file, cannot be stored in the column `coloana`
// of `tabela` as the program's own save would store it: a number that is
// not whole, negative or outside its column's range, a number given as a
// text the number reader holds or refuses ("1.000"), an amount that cannot
// be read, is negative or has more than CifreSuma digits before its comma,
// a date that is not a whole date (a time of day may follow it), a text
// longer than its column once cleaned as a one-line field cleans it, or a
// long text (Memo) holding a control character other than a line break or
// a tab. Nothing for a good value and for a column the catalogue does not
// know. The value stored is the one CitesteValoareIn gives.
std::optional<QString> ValoareNepermisa(const QString& tabela, const QString& coloana, const QVariant& v);

// Checks the file, brings a temporary copy of it up to date and imports it
// into `db`. A file that is not a database of the program (RefuzaFisierul,
// VerificaTabeleProgram, no CereriMembrii), a register that is incomplete
// (it lacks a table or column it must hold: told by name, nothing of it
// brought), one that is damaged, that cannot be
// brought up to date, or whose applications are already here is refused
// with the reason.
// Database errors of the import itself are thrown as DbError, with nothing
// written. The whole run is under one progress window; "Renunt" at any
// point gives Renuntat, with nothing written.
RezultatImport ImportaBaza(Database& db, const QString& fisier);
// The same, from a copy already made by CopiazaPentruImport; `fisier` names
// the file in the messages.
RezultatImport ImportaCopie(Database& db, const QString& copie, const QString& fisier);

class Mers;

// ImportaCopie under the caller's progress window (mersimport.h), from the
// copy's check on; `intreaba`, when given, is asked before anything is
// written when numbers would change, decisions share a number, families
// come without a number or rows are left out, and its false stops the
// import (Renuntat). What the count for the question decided is written as
// it is when no other connection has written the register since the count
// began, and decided again inside the writing transaction otherwise. The
// memory the import took is given back however it ends.
RezultatImport ImportaCopieSubFereastra(Database& db, const QString& copie, const QString& fisier, Mers& mers,
                                        const std::function<bool(const RezultatImport&)>& intreaba = {});

// The clerk's import. When the database file holds the tables of a foreign
// register, it first offers their import (ImportaRegistruStrain); otherwise,
// or on "Nu", the file picked through ui(): a file holding a foreign
// register's tables is offered for that import, any other goes through
// ImportaBaza. The refusal, the end message or the error is shown. True
// when an import was committed (the lists shown must be read again).
bool ImportDinAltaBaza();

} // namespace kestrova
