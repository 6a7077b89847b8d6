#pragma once
// Another PC in the middle of a large write (see the class).

#include "platform/db/asteptarebaza.h"
#include "platform/db/database.h"

#include <memory>

namespace kestrova::test {

// Another PC holding the file of `db` while a large write of `db` runs:
// reading it (BEGIN and a read of `tabela`), so the write waits for it
// where it puts pages out in its middle and at its commit, or, for the
// wait that comes back, writing first and reading once that wait is let
// go. The waits of `db` are shown under windows of their own meanwhile:
// each lets go or gives up at its third look.
class AltPCLaMijloc {
public:
    enum class Sfarsit {
        Lasa,                 // the other PC lets go at the first wait
        Renunta,              // the clerk gives up the first wait
        RenuntaLaADouaVenire, // the first wait let go, the second given up
    };
    AltPCLaMijloc(Database& db, Sfarsit sf, const QString& tabela) : m_db(db), m_sf(sf), m_tabela(tabela)
    {
        m_alt.open(db.file());
        if (sf == Sfarsit::RenuntaLaADouaVenire) {
            m_alt.exec(QStringLiteral("BEGIN IMMEDIATE"));
            m_tine = true;
        } else {
            citeste();
        }
        SeteazaAsteptare(db, [this]() -> std::unique_ptr<AsteptareVazuta> {
            return std::make_unique<Fereastra>(*this, ++m_ferestre);
        });
    }
    ~AltPCLaMijloc()
    {
        SeteazaAsteptare(m_db, nullptr);
        elibereaza();
    }
    AltPCLaMijloc(const AltPCLaMijloc&) = delete;
    AltPCLaMijloc& operator=(const AltPCLaMijloc&) = delete;

    // Waiting windows made so far.
    int ferestre() const { return m_ferestre; }
    // The other PC's connection, to read what it sees before it lets go.
    Database& alt() { return m_alt; }
    void elibereaza()
    {
        if (m_tine) {
            m_tine = false;
            m_alt.exec(QStringLiteral("COMMIT"));
        }
    }

private:
    struct Fereastra : AsteptareVazuta {
        AltPCLaMijloc& p;
        int a;
        int priviri = 0;
        Fereastra(AltPCLaMijloc& pc, int al) : p(pc), a(al) {}
        bool tine() override
        {
            if (++priviri < 3)
                return true;
            if (p.m_sf == Sfarsit::Lasa) {
                p.elibereaza();
                return true;
            }
            if (p.m_sf == Sfarsit::RenuntaLaADouaVenire && a == 1) {
                p.elibereaza();
                p.citeste();
                return true;
            }
            return false;
        }
    };
    void citeste()
    {
        m_alt.exec(QStringLiteral("BEGIN"));
        m_alt.query(QStringLiteral("SELECT COUNT(*) FROM ") + m_tabela);
        m_tine = true;
    }
    Database& m_db;
    Sfarsit m_sf;
    QString m_tabela;
    Database m_alt;
    int m_ferestre = 0;
    bool m_tine = false;
};

} // namespace kestrova::test
