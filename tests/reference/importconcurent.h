#pragma once
// Two PCs importing into one register at the same moment, played by two
// processes of the test program itself. Each is started on a test of its own
// (the test `Copil` of the suite) that does nothing in an ordinary run.
//
// While both get ready this process holds the register's write lock: each PC
// gets as far as it can before it must write, and only then is the lock let
// go, so the two meet exactly where a test that runs before the write lock
// would let both through.

#include "core/globals.h"
#include "platform/db/database.h"
#include "reference/importbd.h"
#include "reference/importstrain.h"
#include "support/testsupport.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>

namespace kestrova::test {

struct ImportCopil {
    QString stare; // "Importat", "Refuzat", "Renuntat"
    QString motiv;
};

// The body of the child's test: imports the file KESTROVA_IMPORT_SURSA
// (empty: the foreign register's tables of the register) into the register
// KESTROVA_IMPORT_BD and writes the result into KESTROVA_IMPORT_REZULTAT.
inline void RuleazaCopilImport()
{
    const QString bd = qEnvironmentVariable("KESTROVA_IMPORT_BD");
    if (bd.isEmpty())
        return;
    const QString sursa = qEnvironmentVariable("KESTROVA_IMPORT_SURSA");
    ScopedUi sui;
    ResetGlobals();
    CaleAplicatie = setariInMemorie().CaleBD = QFileInfo(bd).absolutePath();
    ScopedBD deschisa(bd);
    {
        QFile gata(qEnvironmentVariable("KESTROVA_IMPORT_REZULTAT") + QStringLiteral(".gata"));
        ASSERT_TRUE(gata.open(QIODevice::WriteOnly));
    }
    RezultatImport r;
    try {
        r = sursa.isEmpty() ? ImportaRegistruStrain(BD()) : ImportaBaza(BD(), sursa);
    } catch (const DbError& e) {
        r.motiv = QStringLiteral("DbError: ") + e.description();
    }
    const char* stari[] = {"Importat", "Refuzat", "Renuntat"};
    QFile f(qEnvironmentVariable("KESTROVA_IMPORT_REZULTAT"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(stari[static_cast<int>(r.stare)]) + '\n' + r.motiv.toUtf8());
}

// Two children started on the test `testCopil` ("Suite.Copil") import
// `sursa` into the register `bd` at once; their results.
inline QList<ImportCopil> DouaImporturiDeodata(const QString& testCopil, const QString& bd, const QString& sursa,
                                               const TempFolder& lucru)
{
    QList<ImportCopil> out;
    Database lacat;
    lacat.open(bd);
    auto blocare = std::make_unique<Tranzactie>(lacat);

    std::vector<std::unique_ptr<QProcess>> copii;
    for (int i = 0; i < 2; ++i) {
        auto p = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("KESTROVA_IMPORT_BD"), bd);
        env.insert(QStringLiteral("KESTROVA_IMPORT_SURSA"), sursa);
        env.insert(QStringLiteral("KESTROVA_IMPORT_REZULTAT"), lucru.file(QStringLiteral("rezultat%1").arg(i)));
        p->setProcessEnvironment(env);
        p->setProcessChannelMode(QProcess::ForwardedChannels);
        p->start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + testCopil});
        copii.push_back(std::move(p));
    }
    // Both ready to import, and a moment more to reach the write lock.
    const QDeadlineTimer termen(120000);
    while (!termen.hasExpired()
           && !(QFile::exists(lucru.file("rezultat0.gata")) && QFile::exists(lucru.file("rezultat1.gata"))))
        QThread::msleep(20);
    QThread::msleep(2500);
    blocare.reset();
    lacat.close();

    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(copii[i]->waitForFinished(120000));
        EXPECT_EQ(copii[i]->exitCode(), 0);
        QFile f(lucru.file(QStringLiteral("rezultat%1").arg(i)));
        if (!f.open(QIODevice::ReadOnly)) {
            ADD_FAILURE() << "child " << i << " wrote no result";
            continue;
        }
        const QString text = QString::fromUtf8(f.readAll());
        out << ImportCopil{text.section(u'\n', 0, 0), text.section(u'\n', 1)};
    }
    return out;
}

} // namespace kestrova::test
