#pragma once
// The network save lock: the file "snet.txt" in the database folder, present
// while a PC saves an application. Taking it creates the file (an exclusive
// create, so only one PC succeeds) with the PC's name, its process and the
// time; releasing it removes the file, when it is still this save's.
//
// A lock left behind by a save that stopped half-way (the PC crashed or lost
// the network) would block every PC for good: one older than two minutes, or
// one naming this PC whose process is gone, is taken over after telling the
// clerk. An empty file (as older versions left it) counts by its age. The
// lock's time is the older of the time written in it and the file's own
// time; either one further ahead than a clock can plausibly drift was
// written by a PC whose clock runs ahead and does not count, and a lock
// left with no believable time at all is taken over.
//
// The lock only keeps the clerks' messages; two saves are kept apart by the
// database transaction whatever happens to the file.

#include <QDateTime>
#include <QString>
#include <optional>

namespace kestrova {

class BlocareSalvare {
public:
    // The lock of the database folder; pcName names this PC (the host name when empty).
    explicit BlocareSalvare(const QString& folder, const QString& pcName = {});
    ~BlocareSalvare();
    BlocareSalvare(const BlocareSalvare&) = delete;
    BlocareSalvare& operator=(const BlocareSalvare&) = delete;

    // Takes the lock; false when another PC's save holds it or the file
    // cannot be made (folder not writable, network gone).
    bool Ia();
    // Releases the lock when this object holds it.
    void Elibereaza();
    bool Luata() const { return m_luata; }

    QString Fisier() const { return m_fisier; }
    static QString NumeFisier() { return QStringLiteral("snet.txt"); }
    static QString NumePCImplicit();
    // A lock older than this is taken over; a time further than this ahead
    // of now is not believed.
    static constexpr qint64 VechimeMaximaSec = 120;
    // When a lock was taken: the older of the time written in it and the
    // file's time, leaving out an invalid one and one more than
    // VechimeMaximaSec after `acum`; nothing when neither is left.
    static std::optional<QDateTime> MomentBlocare(const QDateTime& scris, const QDateTime& fisier,
                                                  const QDateTime& acum);

private:
    bool creeaza();
    QString continutPropriu() const;

    QString m_fisier;
    QString m_pc;
    QString m_continut; // what this save wrote into the file
    bool m_luata = false;
};

} // namespace kestrova
