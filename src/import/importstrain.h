#pragma once
// The import of a foreign register: the persons and families of another case
// register, whose tables ("dbo_persoane", "dbo_familie", ...) an office
// brings with any SQLite tool into the database file itself or into a file
// of their own. The foreign tables are only read.
//
// What comes in:
// - every foreign person (dbo_persoane, by ascending id) as a new person of
//   Membrii: names, identity-card series and number trimmed, the CNP as read,
//   identity-document kind 2, and the foreign keys in the import's own
//   columns (ID, id_loc, id_strada, id_nr_postal, id_nr_bloc, id_nr_ap,
//   scara), which the import adds to Membrii when they are missing; one
//   person per CNP (PersoaneDupaCnp): a person the register holds under the
//   same CNP and name is that person, and no new row, whatever application
//   she is a member of already (of the register, or of a family taken
//   before); another name under a CNP the register or an earlier foreign
//   person holds keeps the person out;
// - every distinct holder of dbo_familie (ascending) as one dossier (county
//   and locality of the town hall, the street, house number and apartment of
//   the holder's address, the dossier number of the holder's document of
//   kind 2, 0 without one) and one application under the dossier's key, in
//   state 2, holder and partner the holder, NrMembrii the family's rows;
// - for each member of the family one member link, with the foreign kinship
//   and occupation keys unchanged and their texts (80 and 50 characters, "-"
//   without a value) in the import's own columns Rudenie, Ocupatie and
//   TipMembru (0) of CereriMembrii, added when missing;
// - every income row of dbo_venituri_familie of each member as an income of
//   the application (Venituri: its source as the income code, the amounts
//   of one code added up).
//
// A family comes whole or not at all, and only as the program's editors
// would let the clerk save it: a member who did not come as a person (no
// surname or first name, no valid CNP, an id dbo_persoane holds twice, a
// value the save would refuse), a member with no key, one person twice in
// the family, a link holding a value the save would refuse,
// or an income row that cannot be read or is not in the list of incomes,
// keeps the whole family out, so NrMembrii is always the number of its
// links. Rows of dbo_familie with no holder are left out together.
//
// Dossier and application numbers stay unique: a family whose dossier number
// (above 0) the register holds already, as a dossier's or an application's
// number, or that an earlier family of the foreign register keeps, gets the
// next free number instead, above the largest number held, for its dossier
// and its application alike (RezultatImport::NumereSchimbate).
//
// Problems met are listed in the end message in the words the clerk knows,
// a family by its holder's key, name and dossier number ("Familie not: ",
// "Familia 5 (Pop Ion, dosarul nr. 12) nu s-a importat: nu are membrul 9
// (...)"); a person or family holding a value the program's save would
// refuse is left out and listed, never written in part. The question before
// the import says the same.
//
// Each value is taken as the editors take it (CitesteValoareIn): a number
// given as text read by the number reader ("1.000" held, the family left
// out), every text cleaned as a one-line field cleans it; the incomes of one
// source and the application's total kept within CifreSuma digits, or the
// family is left out and listed.
//
// The run is all or nothing: one transaction, rolled back on "Renunt" or an
// error; keys and the new numbers are those of the count's plan when no
// other connection has written the register since the count began
// (PlanStrain), drawn inside the transaction otherwise (NumereImport). One
// progress window (mersimport.h) is up from the start: through the menu from
// the moment the file is chosen, the reading and counting before the
// question, the plan and the writing after it; a file another PC is writing
// is waited for under it.
//
// A later run recognises what an earlier one brought: a person by its
// foreign key (Membrii.ID) and its CNP together, a family by its dossier
// number and holder's CNP noted in CereriImportate. A foreign key says only
// which row of its own file a person is: another file may number other
// people alike, so a person whose key is here under another CNP is another
// person (named with both CNPs when it cannot come). It
// brings the families left out before, with the persons already here (never
// a person twice), and says in its question how many come and how many are
// in; a run with nothing new is refused before the question. A register
// with no family says so.
//
// A family already in whose rows name a member its application here lacks
// (a new child, say) is named with that member in the question, the end
// message and the refusal (MembriLipsa): the application stays as it is, the
// member comes as a person, and the clerk adds her in the application's
// window. A later run names the persons that join no application
// (PersoaneFaraCerere): a member or holder of a family of the file left out
// with the words that her family does not come, a person of no family of
// the file plainly.

#include "platform/db/database.h"
#include "import/importbd.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

namespace kestrova {

// The schema of the database file itself, and of a foreign file attached.
inline const QString SchemaPrincipala = QStringLiteral("main");

// Whether the schema holds any of the foreign register's tables.
bool AreTabeleStraine(const Database& db, const QString& schema = SchemaPrincipala);

// The foreign tables and columns the import reads that the schema lacks, in
// words ("lipsesc: tabela dbo_strazi; coloanele dbo_persoane.scara, ..."),
// or nothing when every one is there.
std::optional<QString> LipsuriStraine(const Database& db, const QString& schema = SchemaPrincipala);

class Mers;

// How many persons and families the foreign tables of the schema hold, and
// how many families would get a new number if they were imported now into
// `registru` (db itself when null); or why they cannot be imported now (a
// second run, no town-hall data). Under the caller's progress window, when
// given, from PasVerificat on; "Renunt" throws Oprit.
struct MarimeStraina {
    qint64 persoane = 0;
    qint64 familii = 0;
    int numereFolosite = 0;
    // What would be left out, in words, and how many families of it.
    ListaRanduri omise;
    int familiiOmise = 0;
    // The families that come without a dossier number (they get 0), in words.
    ListaRanduri faraNumar;
    // The families that come now, and what an earlier run brought already.
    int familiiNoi = 0;
    int existente = 0;
    int persoaneDeja = 0;
    ListaRanduri numePastrate; // RezultatImport::NumePastrate
    ListaRanduri persoaneFaraCerere; // RezultatImport::PersoaneFaraCerere
    ListaRanduri membriLipsa; // RezultatImport::MembriLipsa
    std::optional<QString> refuz;
};
//
// `plan`, when given, receives the plan the count made (what each person and
// family becomes, under the keys and numbers drawn as they would be now):
// the import that follows takes it as it is when the register has not been
// written by any other connection since the count began, and plans again
// otherwise. It holds temporary tables of the register's connection.
class PlanStrain;
MarimeStraina NumaraStrain(Database& db, const QString& schema = SchemaPrincipala, Database* registru = nullptr,
                           Mers* mers = nullptr, std::shared_ptr<PlanStrain>* plan = nullptr);

// The question before the import, after its opening words: what comes in,
// what happens to the numbers that are taken, and what is left out and why.
// (A long list: IntrebareImport.)
QString IntrebareStrain(const MarimeStraina& m, bool listeInFisier = false);

// Imports the foreign tables of the schema into db's register (see above).
// Refused with the reason, nothing written: missing tables or columns, no
// town-hall data (its county and locality go into the dossiers), persons
// already imported.
// Under a progress window of its own; the overload under the caller's,
// after the count, throws Oprit on "Renunt".
// The count's plan, when given, is taken as it is if still true (NumaraStrain).
RezultatImport ImportaRegistruStrain(Database& db, const QString& schema = SchemaPrincipala);
RezultatImport ImportaRegistruStrain(Database& db, const QString& schema, Mers& mers,
                                     std::shared_ptr<PlanStrain> plan = {});

// The same from a separate file, copied and checked by CopiazaPentruImport
// into `copie`; the copy is attached read-only while it is read. `fisier`
// names the file in the messages.
RezultatImport ImportaRegistruStrainDinCopie(Database& db, const QString& copie, const QString& fisier);
RezultatImport ImportaRegistruStrainDinCopie(Database& db, const QString& copie, const QString& fisier, Mers& mers,
                                             std::shared_ptr<PlanStrain> plan = {});

} // namespace kestrova
