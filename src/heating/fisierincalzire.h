#pragma once
// "Incalzire.db" opened for the heating statements window the way the
// register is opened at start: what is found in its place is told, naming
// the file, before anything is written to it. A file that can be read is
// shown whole; one that cannot be written is opened for reading only and
// its writes are refused with the reason.

#include <QString>
#include <functional>
#include <optional>

namespace kestrova {
class Database;
class DbError;
struct IdentitateFisier;
}

namespace kestrova::incalzire {

// How the window's heating file was opened.
struct FisierIncalzire {
    // The file can be read but not written (its mode, a read-only share, an
    // administrator's lock): it is open for reading only.
    bool doarCitire = false;
    // Why it cannot be written, naming the file or its folder ("fisierul
    // ... este doar pentru citire. Cereti ...").
    QString motivDoarCitire;
};

// Opens "Incalzire.db" of `folder` on `db`. Nothing (the window does not
// open) when it is missing, a folder, out of reach or unreadable, damaged
// (not a database, or SQLite's check finds damage) or another program's
// database: each told with the file's name, that nothing was changed in it
// and what to do. An empty file (no byte, or a database without a table) is
// made a new heating database only when the clerk says so; No leaves it as
// it was. A file that lacks a table or column the statements read (another
// layout) is told naming them and left as it was, never completed. A file
// that cannot be written opens for reading only. Otherwise the lookup
// indexes it lacks are added. Nothing is written to the file before these
// checks.
std::optional<FisierIncalzire> DeschideFisier(Database& db, const QString& folder);

// The heating file open on `db` is known from now on by `id`, what it says
// it is (CitesteIdentitate; DaIdentitate once its checks passed), as
// DeschideFisier knows the window's file: a file put at its path is used
// only when it holds the same identity (none asked when `id` is empty) and
// the tables the statements read; another one is refused by every
// statement, naming it, and nothing is written into it.
// `textAlt` words the refusal of another file at the path (VerificareFisier::
// textAlt) for a writer other than the statements window; empty: the
// window's words, which speak of the statement it shows.
void UrmaresteFisierul(Database& db, const IdentitateFisier& id,
                       std::function<QString(const QString& fisier, bool faraIdentitate)> textAlt = {});

// A failure of the heating file at `fisier` as the clerk reads it: the file
// named, then what happened, what stayed as it was and what to do.
QString MesajEroare(const QString& fisier, const DbError& e);

// A statement whose data could not be read from the heating file `inc` (or
// from the register, where its town hall is read: then the register is the
// file named, as the failure is its): the file named, that nothing read is
// shown (`urmare`: "nu se afiseaza nici o cifra din ele", "nu s-a facut
// nici un document"), then the cause and what to do.
QString MesajNecitit(const Database& inc, const DbError& e, const QString& urmare);
// The file of that failure as the message names it ("baza de date a
// ajutoarelor de incalzire ...", or the register's "baza de date ...").
QString FisierNecitit(const Database& inc, const DbError& e);

// The refusal of `actiune` ("arhivarea") on a file open for reading only.
QString MesajDoarCitire(const FisierIncalzire& f, const QString& actiune);

// Before `actiune` ("arhivarea") asks anything: the heating file open on
// `inc` cannot be written now (found damaged, or it, its folder or its disk
// made readable only since it was opened: core/scriererefuzata.h). The clerk
// is told so, naming the file or its folder, that nothing was changed and
// what to do; true then. False when the write may be tried.
bool ScriereRefuzata(const Database& inc, const QString& actiune);

} // namespace kestrova::incalzire
