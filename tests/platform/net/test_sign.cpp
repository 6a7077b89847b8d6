// kestrova-sign run as the office runs it: keys, a signed release folder,
// and a verify that fails on any changed byte.

#include "platform/net/net.h"
#include "support/testsupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <gtest/gtest.h>

using namespace kestrova;

namespace {

// The code stays -1 when the tool did not start, did not end in time or crashed, so it is not
// mistaken for the 0 of success or the 1 of a failed verify.
struct Rezultat {
    int cod = -1;
    QString iesire;
};

// Runs the tool to its end, for at most 30 seconds. A failed start also makes the wait return
// false. The output is all of standard output followed by all of standard error, not in the order
// they were written.
Rezultat Sign(const QStringList& argumente)
{
    QProcess p;
    p.start(QStringLiteral(KESTROVA_SIGN), argumente);
    if (!p.waitForFinished(30000) || p.exitStatus() != QProcess::NormalExit)
        return {};
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError())};
}

// A file that cannot be opened gives the same empty array as an empty file, so a test that needs
// the difference must ask for existence separately.
QByteArray Continut(const QString& cale)
{
    QFile f(cale);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A release folder as the update server serves it, with one key pair.
class KestrovaSign : public ::testing::Test {
protected:
    // Each test starts with a fresh key pair and an unsigned release. The asserts matter: a fatal
    // failure here keeps the test body from running on a half-made folder.
    void SetUp() override
    {
        secret = chei.file(QStringLiteral("birou.secret"));
        publica = chei.file(QStringLiteral("birou.public"));
        ASSERT_EQ(Sign({QStringLiteral("genkey"), secret, publica}).cod, 0);
        ASSERT_TRUE(QDir(release.path()).mkpath(QStringLiteral("Kestrova105/Acte")));
        for (const auto& [cale, continut] : fisiere)
            release.write(cale, continut);
    }

    QString Fisier(const QString& cale) const { return release.file(cale); }

    // The spaces and CR LF around the version are deliberate: the program's signature must carry
    // the normalised "1.0.6", not the raw bytes of version.txt.
    const QList<QPair<QString, QByteArray>> fisiere = {
        {QStringLiteral("Kestrova105/Kestrova105.exe"), QByteArray("\x7f" "ELF", 4) + QByteArray(5000, '\x01')},
        {QStringLiteral("Kestrova105/version.txt"), " 1.0.6 \r\n"},
        {QStringLiteral("Kestrova105/update-log.txt"), "1.0.6: actualizare automata\r\n"},
        {QStringLiteral("prag-asf.txt"), "210.2|557.03\r\n"},
        {QStringLiteral("StartCerereWeb.html"), "<html></html>"},
        {QStringLiteral("Kestrova105/Acte/sql_cerere.txt"), "SELECT 1\r\n"},
        {QStringLiteral("MTCORSVA.TTF"), QByteArray(700, '\x02')},
    };
    // Kept apart from the release, so the keys never lie in the signed tree. It also serves as the
    // folder with nothing to sign.
    test::TempFolder chei;
    test::TempFolder release;
    QString secret;
    QString publica;
};

TEST_F(KestrovaSign, GenkeyNeverOverwritesAndKeepsTheSecretPrivate)
{
    const QFileInfo s(secret);
    // Masks out the group and other bits and expects none of them set; the owner's bits are left
    // out of the comparison.
    EXPECT_EQ(s.permissions() & (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
                                 | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther),
              QFileDevice::Permissions());
    EXPECT_TRUE(s.permissions() & QFileDevice::ReadOwner);
    const QByteArray cheieSecreta = Continut(secret);
    const QByteArray cheiePublica = Continut(publica);
    EXPECT_EQ(net::CitesteCheieSecreta(cheieSecreta).size(), 64);
    EXPECT_EQ(net::CitesteCheiePublica(cheiePublica).size(), 32);

    // Each of the two calls names one existing file and one new path. Both must fail, and the new
    // path must not appear: a refused run leaves no half of a pair behind.
    const QString alta = chei.file(QStringLiteral("alta"));
    EXPECT_NE(Sign({QStringLiteral("genkey"), secret, alta}).cod, 0);
    EXPECT_NE(Sign({QStringLiteral("genkey"), alta, publica}).cod, 0);
    EXPECT_FALSE(QFileInfo::exists(alta));
    EXPECT_EQ(Continut(secret), cheieSecreta);
    EXPECT_EQ(Continut(publica), cheiePublica);
}

TEST_F(KestrovaSign, SignsEverySignedFileAndVerifyPasses)
{
    const Rezultat semnat = Sign({QStringLiteral("sign"), secret, release.path()});
    ASSERT_EQ(semnat.cod, 0) << semnat.iesire.toStdString();
    // These two files get no signature of their own. The version is protected through the
    // program's signature, which binds it.
    EXPECT_FALSE(QFileInfo::exists(Fisier(QStringLiteral("Kestrova105/version.txt.sig"))));
    EXPECT_FALSE(QFileInfo::exists(Fisier(QStringLiteral("Kestrova105/update-log.txt.sig"))));

    // What the program checks: each file against its own path, the program
    // against the normalised version of version.txt.
    const QByteArray cheie = net::CitesteCheiePublica(Continut(publica));
    for (const QString& cale : net::CaiSemnate(QStringLiteral("Kestrova105"))) {
        // Only the program is signed together with a version; the other files are bound to an
        // empty one.
        const QString versiune = cale.endsWith(QLatin1String(".exe")) ? QStringLiteral("1.0.6") : QString();
        QString motiv;
        EXPECT_TRUE(net::VerificaSemnatura(cheie, Continut(Fisier(cale + QStringLiteral(".sig"))), cale, versiune,
                                           Continut(Fisier(cale)), &motiv))
            << cale.toStdString() << ": " << motiv.toStdString();
    }
    const Rezultat verificat = Sign({QStringLiteral("verify"), publica, release.path()});
    EXPECT_EQ(verificat.cod, 0) << verificat.iesire.toStdString();
}

TEST_F(KestrovaSign, VerifyFailsOnAnyChange)
{
    ASSERT_EQ(Sign({QStringLiteral("sign"), secret, release.path()}).cod, 0);
    // version.txt is listed although it has no signature file: a changed version no longer matches
    // the one bound in the program's signature.
    const QStringList schimbate = {
        QStringLiteral("Kestrova105/Kestrova105.exe"), QStringLiteral("Kestrova105/version.txt"),
        QStringLiteral("prag-asf.txt"), QStringLiteral("StartCerereWeb.html"),
        QStringLiteral("Kestrova105/Acte/sql_cerere.txt"), QStringLiteral("MTCORSVA.TTF"),
        QStringLiteral("MTCORSVA.TTF.sig"),
    };
    for (const QString& cale : schimbate) {
        const QByteArray original = Continut(Fisier(cale));
        QByteArray schimbat = original;
        // Index 1 exists in each listed file. In " 1.0.6 \r\n" it is the digit 1, which becomes 0,
        // so the version reads 0.0.6; in the last entry it falls in the path line of the
        // signature.
        schimbat[1] = char(schimbat[1] ^ 1);
        release.write(cale, schimbat);
        const Rezultat r = Sign({QStringLiteral("verify"), publica, release.path()});
        // Exactly 1, since a run that crashed or timed out would give -1 and prove nothing about
        // the check.
        EXPECT_EQ(r.cod, 1) << cale.toStdString() << ": " << r.iesire.toStdString();
        // Put back before the next round, so that each failure has a single cause.
        release.write(cale, original);
    }
    // A missing signature counts as a failure too. Signing again over the remaining signature
    // files must succeed and make the folder whole.
    ASSERT_TRUE(QFile::remove(Fisier(QStringLiteral("prag-asf.txt.sig"))));
    EXPECT_EQ(Sign({QStringLiteral("verify"), publica, release.path()}).cod, 1);
    ASSERT_EQ(Sign({QStringLiteral("sign"), secret, release.path()}).cod, 0);
    EXPECT_EQ(Sign({QStringLiteral("verify"), publica, release.path()}).cod, 0);

    // Another office's key.
    const QString altaSecreta = chei.file(QStringLiteral("alta.secret"));
    const QString altaPublica = chei.file(QStringLiteral("alta.public"));
    ASSERT_EQ(Sign({QStringLiteral("genkey"), altaSecreta, altaPublica}).cod, 0);
    EXPECT_EQ(Sign({QStringLiteral("verify"), altaPublica, release.path()}).cod, 1);
}

TEST_F(KestrovaSign, RefusesWhatItCannotSign)
{
    // The program without its version.
    ASSERT_TRUE(QFile::remove(Fisier(QStringLiteral("Kestrova105/version.txt"))));
    EXPECT_NE(Sign({QStringLiteral("sign"), secret, release.path()}).cod, 0);
    // Normalises to an empty text, which is refused just like a missing file.
    release.write(QStringLiteral("Kestrova105/version.txt"), " \r\n");
    EXPECT_NE(Sign({QStringLiteral("sign"), secret, release.path()}).cod, 0);
    // This file needs no version, yet it has no signature either: a refused run must not leave the
    // folder partly signed.
    EXPECT_FALSE(QFileInfo::exists(Fisier(QStringLiteral("prag-asf.txt.sig"))));
    // The public key in place of the secret one, a folder with nothing to sign.
    release.write(QStringLiteral("Kestrova105/version.txt"), "1.0.6\r\n");
    EXPECT_NE(Sign({QStringLiteral("sign"), publica, release.path()}).cod, 0);
    EXPECT_NE(Sign({QStringLiteral("sign"), secret, chei.path()}).cod, 0);
    EXPECT_NE(Sign({QStringLiteral("verify"), publica, chei.path()}).cod, 0);
    // An unknown command fails even with a good key and a good folder.
    EXPECT_NE(Sign({QStringLiteral("semneaza"), secret, release.path()}).cod, 0);
}

} // namespace
