#pragma once
// A small disk of its own for a test: a memory file system mounted on a
// folder (only where this process may mount one, as root), which the test
// fills to the last byte or makes readable only. Unmounted with the object.

#include <QString>

namespace kestrova::test {

class DiscDeTest {
public:
    // Mounts `kilo` KiB on the folder (made when missing).
    explicit DiscDeTest(const QString& folder, int kilo = 512);
    ~DiscDeTest();
    DiscDeTest(const DiscDeTest&) = delete;
    DiscDeTest& operator=(const DiscDeTest&) = delete;

    // Mounted; else why not, for the test's skip message.
    bool ok() const { return m_montat; }
    QString motiv() const { return m_motiv; }
    QString cale() const { return m_cale; }

    // Fills the disk to its last byte with the file Umplutura.
    bool Umple();
    static constexpr const char* Umplutura = "umplutura.bin";
    // The disk readable only (true), or writable again (false).
    bool DoarCitire(bool doar);

private:
    QString m_cale;
    QString m_motiv;
    bool m_montat = false;
};

} // namespace kestrova::test
