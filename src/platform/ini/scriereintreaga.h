#pragma once
// Every file the program writes is written whole or not at all: under a
// temporary name beside its final name (".NAME.XXXXXX.part"), checked (the
// writer's own status, then the data on the disk), and only then renamed over
// the final name. A failed or cancelled write leaves no file, and an older
// file of that name as it was; what a killed write left in the folder is
// removed by the next write there. The reasons are Romanian texts for the
// clerk.

#include <QByteArray>
#include <QString>
#include <functional>

namespace kestrova {

// How a write ended.
struct RezultatScriere {
    bool ok = false;
    bool anulat = false; // the clerk pressed "Renunt"; no file was written
    QString eroare;      // why the write failed, for the message
    explicit operator bool() const { return ok; }

    static RezultatScriere Reusit() { return {true, false, {}}; }
    static RezultatScriere Esuat(const QString& eroare = {}) { return {false, false, eroare}; }
    static RezultatScriere Anulat() { return {false, true, {}}; }
};

// Who may read the written file.
enum class AccesFisier {
    Obisnuit, // as any new file of the user (the umask decides)
    Privat,   // its user alone, from the moment it exists
};

// Runs `scrie` on a new, empty temporary file beside `tinta` and, when it
// succeeds, brings that file's data to the disk and renames it over `tinta`.
// A failure says why: a full disk first ("Discul este plin."), a folder that
// cannot be written, or the writer's own reason.
RezultatScriere ScrieIntreg(const QString& tinta, const std::function<RezultatScriere(const QString& temporar)>& scrie,
                            AccesFisier acces = AccesFisier::Obisnuit);

// `octeti` as the whole content of `tinta`, through ScrieIntreg.
RezultatScriere ScrieOcteti(const QString& tinta, const QByteArray& octeti, AccesFisier acces = AccesFisier::Obisnuit);

// A copy of the file `sursa` as `tinta`, through ScrieIntreg; an ordinary
// copy gets the source's permissions.
RezultatScriere CopiazaFisier(const QString& sursa, const QString& tinta, AccesFisier acces = AccesFisier::Obisnuit);

// A failed write's message: the file, the reason, the older file kept, what to do.
QString MesajNescris(const QString& tinta, const RezultatScriere& rezultat);

// Why a write into `folder` failed, told first by what the folder shows (a
// full disk, read only; the writer's reason then logged), else `eroare`.
QString MotivNescris(const QString& folder, const QString& eroare = {});

// A system error number (errno) in Romanian (an unknown one also logged);
// `folder` is named where the folder is the cause.
QString CauzaSistem(int cod, const QString& folder);
// The cause when the file itself may only be read (marked so, or locked
// against changes), whatever its folder allows.
QString CauzaFisierDoarCitire(const QString& fisier);

// Reads a written PDF back: the header, the end mark, and the
// cross-reference table where the trailer says it starts (so no byte is
// missing before it). Empty when the file is whole, else what is wrong.
QString VerificaPdf(const QString& cale);

// Removes the temporary files that killed writes left in the folder; those
// of a write still running (in another program too) stay.
void StergeScrieriRamase(const QString& folder);

} // namespace kestrova
