#pragma once
// Another PC writing the register: a second connection holds a write
// transaction (BEGIN IMMEDIATE: every write of BD() waits for it) or the
// exclusive lock (BEGIN EXCLUSIVE: every read waits as well) until it lets
// go. With AsteptariVazute the program's own waits are in sight.

#include "core/asteptare.h"
#include "platform/db/asteptarebaza.h"
#include "platform/db/database.h"
#include "scriptedui/scriptedui.h"

namespace kestrova::test {

class AltPCScrie {
public:
    enum class Blocare { Scriere, Exclusiva };
    explicit AltPCScrie(Blocare b = Blocare::Scriere)
    {
        m_bd.open(BD().file());
        m_bd.exec(b == Blocare::Scriere ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("BEGIN EXCLUSIVE"));
        m_tine = true;
    }
    ~AltPCScrie() { Elibereaza(); }
    AltPCScrie(const AltPCScrie&) = delete;
    AltPCScrie& operator=(const AltPCScrie&) = delete;

    // The other PC commits and lets the register go.
    void Elibereaza()
    {
        if (!m_tine)
            return;
        m_tine = false;
        m_bd.exec(QStringLiteral("COMMIT"));
        m_bd.close();
    }
    bool Tine() const { return m_tine; }

private:
    Database m_bd;
    bool m_tine = false;
};

// Another PC's change committed: `sql` run on a connection of its own to
// BD()'s file (a change through BD() is one made on this PC).
inline void ScrieAltPC(const QString& sql, const Params& p = {})
{
    Database alt;
    alt.open(BD().file());
    alt.exec(sql, p);
}

// BD()'s waits for another PC under the Ui service's window for the life of
// the object, as after the start-up. `laFereastra`, when given, is called
// each time the waiting window is told (after it is), to let the other PC
// go once the window is up.
class AsteptariVazute {
public:
    explicit AsteptariVazute(std::function<void()> laFereastra = {})
    {
        if (!laFereastra) {
            AsteptareInVedere(BD());
            return;
        }
        SeteazaAsteptare(BD(), [f = std::move(laFereastra)]() -> std::unique_ptr<AsteptareVazuta> {
            struct Privita : AsteptareVazuta {
                std::unique_ptr<AsteptareVazuta> fereastra = FereastraAsteptareBaza(BD().file());
                std::function<void()> f;
                bool tine() override
                {
                    const bool inca = fereastra->tine();
                    f();
                    return inca;
                }
            };
            auto p = std::make_unique<Privita>();
            p->f = f;
            return p;
        });
    }
    ~AsteptariVazute() { SeteazaAsteptare(BD(), nullptr); }
    AsteptariVazute(const AsteptariVazute&) = delete;
    AsteptariVazute& operator=(const AsteptariVazute&) = delete;
};

// How many waiting windows the scripted Ui was asked for.
inline int FerestreAsteptare(const ScriptedUi& ui)
{
    int n = 0;
    for (const ScriptedUi::Shown& s : ui.shown())
        n += s.kind == ScriptedUi::Kind::Progress && s.text == TextAsteptareBaza(BD().file());
    return n;
}

} // namespace kestrova::test
