#pragma once
// Two PCs working on one register at the same moment, played by two
// processes of the test program itself. Each is started on a test of its own
// (the child test) that does nothing in an ordinary run: it asks
// `CopilDouaPC::Registru()` and returns when that is empty.
//
// While both get ready this process holds the register's write lock: each PC
// reads, asks and copies as far as it can before it must write, and only then
// is the lock let go, so the two meet exactly where a check made before the
// write lock would let both through. A PC that must write to open its window
// (a schema completed at opening) opens it first and says so (Deschis); the
// lock is taken once both have.

#include "platform/db/database.h"
#include "support/testsupport.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace kestrova::test {

// The child's side.
struct CopilDouaPC {
    // The register the child works on; empty in an ordinary run.
    static QString Registru() { return qEnvironmentVariable("KESTROVA_DOUAPC_BD"); }
    // What the parent asked the child to do (DouaPCDeodata's `ce`).
    static QString Ce() { return qEnvironmentVariable("KESTROVA_DOUAPC_CE"); }
    // Which of the two children this is: 0 or 1, in the order started.
    static int Care() { return qEnvironmentVariable("KESTROVA_DOUAPC_REZULTAT").right(1).toInt(); }
    // This PC has opened what it works in (DouaPCDeodata's `deschidInainte`):
    // returns once both have and the write lock is held.
    static void Deschis()
    {
        {
            QFile deschis(qEnvironmentVariable("KESTROVA_DOUAPC_REZULTAT") + QStringLiteral(".deschis"));
            ASSERT_TRUE(deschis.open(QIODevice::WriteOnly));
        }
        const QDeadlineTimer termen(120000);
        while (!termen.hasExpired() && !QFile::exists(qEnvironmentVariable("KESTROVA_DOUAPC_START")))
            QThread::msleep(20);
    }
    // This PC is ready: what it does next meets the other PC.
    static void Gata()
    {
        QFile gata(qEnvironmentVariable("KESTROVA_DOUAPC_REZULTAT") + QStringLiteral(".gata"));
        ASSERT_TRUE(gata.open(QIODevice::WriteOnly));
    }
    // What the child hands back to the parent.
    static void Rezultat(const QString& text)
    {
        QFile f(qEnvironmentVariable("KESTROVA_DOUAPC_REZULTAT"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text.toUtf8());
    }
};

// Two children started on the test `testCopil` ("Suite.Copil") work on the
// register `bd` at once, each told `ce`; their results, in the order they
// were started. With `deschidInainte` the children open their windows before
// the write lock is taken, and say so (CopilDouaPC::Deschis).
inline QStringList DouaPCDeodata(const QString& testCopil, const QString& bd, const QString& ce,
                                 const TempFolder& lucru, bool deschidInainte = false)
{
    const auto rezultat = [&](int i) { return lucru.file(QStringLiteral("douapc%1").arg(i)); };
    const QString start = lucru.file(QStringLiteral("douapc.start"));
    QFile::remove(start);
    for (int i = 0; i < 2; ++i)
        for (const char* dupa : {"", ".gata", ".deschis"})
            QFile::remove(rezultat(i) + QLatin1String(dupa));
    const auto asteapta = [&](const char* dupa) {
        const QDeadlineTimer termen(120000);
        while (!termen.hasExpired() && !(QFile::exists(rezultat(0) + QLatin1String(dupa))
                                         && QFile::exists(rezultat(1) + QLatin1String(dupa))))
            QThread::msleep(20);
    };
    Database lacat;
    lacat.open(bd);
    std::unique_ptr<Tranzactie> blocare;
    if (!deschidInainte)
        blocare = std::make_unique<Tranzactie>(lacat);

    std::vector<std::unique_ptr<QProcess>> copii;
    for (int i = 0; i < 2; ++i) {
        auto p = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("KESTROVA_DOUAPC_BD"), bd);
        env.insert(QStringLiteral("KESTROVA_DOUAPC_CE"), ce);
        env.insert(QStringLiteral("KESTROVA_DOUAPC_REZULTAT"), rezultat(i));
        env.insert(QStringLiteral("KESTROVA_DOUAPC_START"), start);
        p->setProcessEnvironment(env);
        p->setProcessChannelMode(QProcess::ForwardedChannels);
        p->start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + testCopil});
        copii.push_back(std::move(p));
    }
    if (deschidInainte) {
        asteapta(".deschis");
        blocare = std::make_unique<Tranzactie>(lacat);
        QFile f(start);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // Both ready, and a moment more to reach the write lock.
    asteapta(".gata");
    QThread::msleep(2500);
    blocare.reset();
    lacat.close();

    QStringList out;
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(copii[i]->waitForFinished(120000));
        EXPECT_EQ(copii[i]->exitCode(), 0);
        QFile f(rezultat(i));
        if (!f.open(QIODevice::ReadOnly)) {
            ADD_FAILURE() << "child " << i << " wrote no result";
            out << QString();
            continue;
        }
        out << QString::fromUtf8(f.readAll());
    }
    return out;
}

// One other PC, a process of this test program started on the test
// `testCopil` and told `ce`, on the register `bd` while this process works
// on it too: the child opens its window and says so (CopilDouaPC::Deschis),
// then waits until Porneste lets it act; Rezultat is what it handed back.
// So either PC can be made to save first, each from a window opened before
// the other saved.
class AltPCDeschis {
public:
    AltPCDeschis(const QString& testCopil, const QString& bd, const QString& ce, const TempFolder& lucru)
        : m_rezultat(lucru.file(QStringLiteral("altpc0"))), m_start(lucru.file(QStringLiteral("altpc.start")))
    {
        for (const QString& f : {m_rezultat, m_rezultat + QStringLiteral(".deschis"),
                                 m_rezultat + QStringLiteral(".gata"), m_start})
            QFile::remove(f);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("KESTROVA_DOUAPC_BD"), bd);
        env.insert(QStringLiteral("KESTROVA_DOUAPC_CE"), ce);
        env.insert(QStringLiteral("KESTROVA_DOUAPC_REZULTAT"), m_rezultat);
        env.insert(QStringLiteral("KESTROVA_DOUAPC_START"), m_start);
        m_proces.setProcessEnvironment(env);
        m_proces.setProcessChannelMode(QProcess::ForwardedChannels);
        m_proces.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + testCopil});
    }
    ~AltPCDeschis()
    {
        if (m_proces.state() != QProcess::NotRunning) {
            Porneste();
            m_proces.waitForFinished(120000);
        }
    }
    AltPCDeschis(const AltPCDeschis&) = delete;
    AltPCDeschis& operator=(const AltPCDeschis&) = delete;

    // Returns once the other PC's window is open (false: it ended first).
    bool AsteaptaDeschis()
    {
        const QDeadlineTimer termen(120000);
        while (!termen.hasExpired() && !QFile::exists(m_rezultat + QStringLiteral(".deschis"))) {
            if (m_proces.state() == QProcess::NotRunning)
                return false;
            m_proces.waitForFinished(20);
        }
        return QFile::exists(m_rezultat + QStringLiteral(".deschis"));
    }
    // The other PC goes on (saves).
    void Porneste()
    {
        QFile f(m_start);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // What the other PC handed back, once it ended.
    QString Rezultat()
    {
        EXPECT_TRUE(m_proces.waitForFinished(120000));
        EXPECT_EQ(m_proces.exitCode(), 0);
        QFile f(m_rezultat);
        if (!f.open(QIODevice::ReadOnly)) {
            ADD_FAILURE() << "the other PC wrote no result";
            return {};
        }
        return QString::fromUtf8(f.readAll());
    }

private:
    QString m_rezultat;
    QString m_start;
    QProcess m_proces;
};

} // namespace kestrova::test
