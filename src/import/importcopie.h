#pragma once
// The first stage of an import from a file: the chosen file copied, as a
// reader of it sees it, into a folder of its own that only its user may
// enter, and checked. The file itself is never changed. A file another PC
// is writing is waited for under the import's window, "Renunt" heard.

#include "platform/db/database.h"

#include <QLockFile>
#include <QString>
#include <QTemporaryDir>
#include <memory>
#include <optional>

namespace kestrova {

class Mers;

// Why the file cannot be imported into `db`, decided before it is copied:
// it is not an SQLite database, or it is the file of `db` itself.
std::optional<QString> RefuzaFisierul(const Database& db, const QString& fisier);

// The folder of one import's copy: "Kestrova105-import-XXXXXX" in the
// system's temporary folder (readable by its user only), with a lock that
// tells a later start the import is still running. It goes with everything
// in it when the object goes.
class CopieImport {
public:
    CopieImport();
    ~CopieImport();
    CopieImport(const CopieImport&) = delete;
    CopieImport& operator=(const CopieImport&) = delete;

    // False when the folder could not be made; eroare() says why.
    bool valida() const;
    QString eroare() const;
    // The copy's path: "Kestrova105.mdb" in the folder.
    QString fisier() const;

private:
    QTemporaryDir m_folder;
    std::unique_ptr<QLockFile> m_lacat;
    QString m_eroare;
};

// Removes from `folder` (the system's temporary folder unless given) the
// copies that imports stopped by a kill or a crash left: their folders whose
// lock is held by no running program, and the folders
// "Kestrova105-XXXXXX/Kestrova105.mdb" of earlier versions untouched for an
// hour. Folders of imports still running stay. With them go the lock
// folders "Kestrova105-XXXXXX" of starts that were killed (NumeBlocareProprie,
// core/pornire.h): the lock in it held by no running program, or none and
// the folder empty for a minute. Returns how many went.
int StergeCopiiRamase(const QString& folder = {});

// Copies the file to import into `copie` (a new file of a temporary folder)
// as a reader of it sees it, and checks the copy. Why it cannot be imported
// (RefuzaFisierul, a copy that failed, a damaged file), or nothing.
std::optional<QString> CopiazaPentruImport(const Database& db, const QString& fisier, const QString& copie);

// CopiazaPentruImport under the import's window, when there is one: told
// as the copy and the check end, and while the file is waited for (its
// label then says so); "Renunt" meanwhile throws Oprit.
std::optional<QString> CopiazaSubFereastra(const Database& db, const QString& fisier, const QString& copie, Mers* mers);

} // namespace kestrova
