#pragma once
// The one progress window of an import from another register, from the
// moment the file is chosen (or the import starts) to the last row written:
// its stages tell it a few times a second, and "Renunt" stops the import
// wherever it is (Oprit), its transaction rolled back.

#include "core/asteptare.h"
#include "platform/db/database.h"
#include "platform/ui/ui.h"

#include <QElapsedTimer>
#include <QString>
#include <algorithm>
#include <functional>
#include <memory>

namespace kestrova {

// "Renunt" pressed: the import stops and its transaction rolls back.
struct Oprit {};

// The progress window of the whole import, of Pasi steps, told a few times
// a second (each time the window redraws and the program answers), and
// always at the end of a stage.
class Mers {
public:
    static constexpr int Pasi = 1000;

    // `eticheta`: the window's first label, said again after a wait.
    explicit Mers(Progress& p, const QString& eticheta = {}) : m_progres(p), m_eticheta(eticheta) { m_ceas.start(); }

    // Moves the window to `valoare`; throws Oprit once "Renunt" was pressed.
    void la(int valoare, bool acum = false)
    {
        if (m_blocat) {
            m_blocat = false;
            m_progres.setLabel(m_eticheta);
        }
        pas(valoare, acum);
    }
    // Work that cannot say how far it is (a read of the register): the
    // window is told where it stands, so it answers and hears "Renunt".
    void tine() { la(m_ultim); }
    // The register waited for while another PC writes it (`blocat`), or a
    // long statement: the window says so and hears "Renunt" (BazaAscultata).
    // `fisier`: the database waited for, named by the window.
    void asteapta(bool blocat, const QString& fisier)
    {
        if (blocat != m_blocat) {
            m_blocat = blocat;
            m_progres.setLabel(blocat ? TextAsteptareBaza(fisier) : m_eticheta);
        }
        pas(m_ultim, blocat);
    }
    // `facut` of `total` of the stage from `deLa` to `panaLa`.
    void intre(int deLa, int panaLa, qint64 facut, qint64 total, bool acum = false)
    {
        la(deLa + static_cast<int>(total > 0 ? (panaLa - deLa) * std::min(facut, total) / total : 0), acum);
    }
    void eticheta(const QString& text)
    {
        m_eticheta = text;
        if (!m_blocat)
            m_progres.setLabel(text);
    }
    // The last step, which closes the window; false when "Renunt" came at the very end.
    bool sfarsit() { return m_progres.step(Pasi) && !m_progres.cancelled(); }

    // A stage of `total` steps of its own, from `deLa` to `panaLa` of the
    // window, for code that tells a Progress now and then (ScriereBlocuri,
    // after each block): false once "Renunt" was pressed.
    class Etapa : public Progress {
    public:
        Etapa(Mers& mers, int deLa, int panaLa, qint64 total) : m_mers(mers), m_deLa(deLa), m_panaLa(panaLa), m_total(total) {}
        bool step(int value) override
        {
            try {
                m_mers.intre(m_deLa, m_panaLa, value, m_total, true);
                return true;
            } catch (const Oprit&) {
                return false;
            }
        }
        void setLabel(const QString& text) override { m_mers.eticheta(text); }
        bool cancelled() const override { return m_mers.m_progres.cancelled(); }

    private:
        Mers& m_mers;
        int m_deLa, m_panaLa;
        qint64 m_total;
    };

private:
    void pas(int valoare, bool acum)
    {
        m_ultim = std::min(valoare, Pasi - 1);
        if (!acum && m_ceas.elapsed() < 40)
            return;
        m_ceas.restart();
        if (!m_progres.step(m_ultim) || m_progres.cancelled())
            throw Oprit{};
    }

    Progress& m_progres;
    QString m_eticheta;
    QElapsedTimer m_ceas;
    int m_ultim = 0;
    bool m_blocat = false;
};

// For its life, the waits and long statements of `db` are steps of the
// import's window: while another PC's write holds the database the window
// says so, and "Renunt" ends the wait or the statement, which then fails as
// a DbError with oprita() true (the import stopped, not failed).
// `mers` may also be a function that gives the window when it is needed,
// told whether for a wait, or nothing (a window that comes up only for a wait).
class BazaAscultata {
public:
    using Fereastra = std::function<Mers*(bool blocat)>;
    BazaAscultata(const Database& db, Mers& mers) : BazaAscultata(db, [&mers](bool) { return &mers; }) {}
    BazaAscultata(const Database& db, Fereastra mers)
        : m_watch(db, [mers = std::move(mers), fisier = db.file()](bool blocat) {
              try {
                  if (Mers* m = mers(blocat))
                      m->asteapta(blocat, fisier);
                  return true;
              } catch (const Oprit&) {
                  return false;
              }
          })
    {
    }
    bool oprita() const { return m_watch.stopped(); }

private:
    DatabaseWatch m_watch;
};

// The window itself, its first label naming the first stage.
inline std::unique_ptr<Progress> FereastraImport(const QString& eticheta)
{
    return ui().progress(eticheta, Mers::Pasi, QStringLiteral("Import"));
}

// The stages of an import from a file on the window: copied, checked.
constexpr int PasCopiat = 100;
constexpr int PasVerificat = 150;

} // namespace kestrova
