#pragma once
// The dossiers (Familii): the list, the record the dossier editor changes
// (its number and address), the editor's checks, its save and the deletion
// of a dossier no application uses.

#include "platform/db/database.h"

#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

namespace kestrova::dosare {

// The editor's fields, in the order of the window.
enum Camp { NrDosar, Judet, Localitate, Strada, Nr, Sc, Ap, NrCampuri };

struct CampDosar {
    const char* coloana;  // in Familii
    const char* eticheta;
    int limita;           // the window's own limit
};
const std::array<CampDosar, NrCampuri>& Campuri();
// The field's input limit (the window's, within the column's size).
int Limita(Camp c);

// A dossier as its editor shows it: the texts of the seven fields, the
// number as its digits ("" for none).
struct Dosar {
    qint64 cheie = 0;
    std::array<QString, NrCampuri> texte;
    bool operator==(const Dosar&) const = default;
};

// Every dossier, in key order.
std::vector<Dosar> Toate(Database& db);
std::optional<Dosar> Citeste(Database& db, qint64 cheie);

// The first refused field and the message for the clerk; nothing when the
// dossier may be saved.
struct Refuz {
    Camp camp;
    QString mesaj;
};
std::optional<Refuz> Verifica(const Dosar& d);

// Adds the dossier (its key the largest plus one, taken in the writing
// transaction) or, with a key, changes it (DbError RowGone when it is gone)
// and raises the version of its applications, so an application editor
// opened before cannot write the old address back. A change refuses with
// RandModificat, writing nothing, when the dossier is no longer as the
// editor loaded it (`incarcat`), naming each field changed. A change that
// leaves the dossier as it is writes nothing and raises no version. Returns
// the key saved. The texts are stored as typed.
qint64 Salveaza(Database& db, const Dosar& d, bool adaugare, const std::optional<Dosar>& incarcat = std::nullopt);

// The numbers of the applications in the dossier, in number order.
QStringList CereriDosar(Database& db, qint64 cheie);

// Deletes the dossier unless applications use it: nothing when deleted, else
// the refusal naming the applications' numbers. DbError RowGone when the
// dossier is gone.
std::optional<QString> Sterge(Database& db, qint64 cheie, const QString& nrDosar);

} // namespace kestrova::dosare
