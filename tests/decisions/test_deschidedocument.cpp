/*
 * Checks how a document is opened for each value of the AppWord setting, and what the user is told
 * when that fails. Each case sets AppWord in the in-memory settings, calls DeschideDocument and
 * reads what the ScopedUi recorded; the last test also asks the real QtUi. The setting and the
 * environment belong to the whole process, so two small guards put them back at the end of their
 * scope. A guard has to be created before the change it undoes.
 */
#include "core/globals.h"
#include "decisions/deschidedocument.h"
#include "platform/ui/qtui.h"
#include "scriptedui/scriptedui.h"
#include "support/testsupport.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kestrova;

namespace {

// Only the common beginning of the message: the reason follows the line break, so the tests
// compare with startsWith.
const QString kEroare = QStringLiteral(
    "Setati corect din Optiuni, aplicatia pentru deschiderea rtf-ului: MS Word sau Oppen Office Writer\r\n");

// Sets an environment variable for the scope, then puts the old value back.
struct VariabilaMediu {
    QByteArray nume;
    QByteArray vechi;
    bool exista;
    // Members are initialised before the body runs, so the old value is read before qputenv
    // replaces it. exista is kept apart because qgetenv returns an empty array both for an unset
    // variable and for an empty one.
    VariabilaMediu(const char* n, const QByteArray& valoare) : nume(n), vechi(qgetenv(n)), exista(qEnvironmentVariableIsSet(n))
    {
        qputenv(n, valoare);
    }
    ~VariabilaMediu()
    {
        if (exista)
            qputenv(nume.constData(), vechi);
        else
            qunsetenv(nume.constData());
    }
};

// The default initialiser takes the value when the guard is created, and the destructor writes it
// back even when an ASSERT leaves the test early.
struct AppWordVechi {
    std::uint8_t v = setari().AppWord;
    ~AppWordVechi() { setariInMemorie().AppWord = v; }
};

} // namespace

TEST(DeschideDocument, DupaAppWord)
{
    AppWordVechi pastrat;
    const QString cale = QStringLiteral("/tmp/prog/Disp.rtf");
    struct Caz {
        int appWord;
        ScriptedUi::Kind kind;
        QString program;
        QStringList argumente;
    };
    // Values 1 and 3 hand the path itself to the desktop's opener; 2 starts soffice, with the
    // --writer switch before the path.
    const QList<Caz> cazuri = {
        {1, ScriptedUi::Kind::OpenExternal, cale, {}},
        {2, ScriptedUi::Kind::StartProgram, QStringLiteral("soffice"), {QStringLiteral("--writer"), cale}},
        {3, ScriptedUi::Kind::OpenExternal, cale, {}},
    };
    for (const Caz& c : cazuri) {
        SCOPED_TRACE(c.appWord);
        test::ScopedUi scoped;
        setariInMemorie().AppWord = static_cast<std::uint8_t>(c.appWord);
        DeschideDocument(cale);
        // An ASSERT, because the lines below index the first entry.
        ASSERT_EQ(scoped->shown().size(), 1);
        EXPECT_EQ(scoped->shown()[0].kind, c.kind);
        EXPECT_EQ(scoped->shown()[0].text, c.program);
        if (c.kind == ScriptedUi::Kind::StartProgram) {
            EXPECT_EQ(scoped->shown()[0].arguments, c.argumente);
        }
    }
    // Values outside 1 to 5 open nothing and say nothing; 255 is the largest the one-byte setting
    // can hold.
    for (int nimic : {0, 6, 255}) {
        SCOPED_TRACE(nimic);
        test::ScopedUi scoped;
        setariInMemorie().AppWord = static_cast<std::uint8_t>(nimic);
        DeschideDocument(cale);
        EXPECT_TRUE(scoped->shown().isEmpty());
    }
}

TEST(DeschideDocument, EsecSpusCuMotivul)
{
    AppWordVechi pastrat;
    for (int appWord : {1, 2, 3}) {
        SCOPED_TRACE(appWord);
        test::ScopedUi scoped;
        scoped->externalSucceeds = false;
        setariInMemorie().AppWord = static_cast<std::uint8_t>(appWord);
        DeschideDocument(QStringLiteral("/tmp/x.rtf"));
        ASSERT_EQ(scoped->messages().size(), 1);
        EXPECT_TRUE(scoped->messages()[0].startsWith(kEroare));
        // Strictly longer than the prefix, so a message without a reason fails.
        EXPECT_GT(scoped->messages()[0].size(), kEroare.size());
    }
    // WPS: started when installed, otherwise the same message names why.
    for (int appWord : {4, 5}) {
        SCOPED_TRACE(appWord);
        test::ScopedUi scoped;
        setariInMemorie().AppWord = static_cast<std::uint8_t>(appWord);
        DeschideDocument(QStringLiteral("/tmp/x.rtf"));
        // The expected result depends on the machine, so the test makes the same search for wps
        // and checks the matching outcome.
        if (QStandardPaths::findExecutable(QStringLiteral("wps")).isEmpty()) {
            ASSERT_EQ(scoped->messages().size(), 1);
            EXPECT_TRUE(scoped->messages()[0].startsWith(kEroare));
        } else {
            ASSERT_EQ(scoped->shown().size(), 1);
            EXPECT_EQ(scoped->shown()[0].arguments, QStringList{QStringLiteral("/tmp/x.rtf")});
        }
    }
}

// A PC without the program the settings name: the clerk is told which
// program is missing, never left with nothing on the screen.
TEST(DeschideDocument, ProgramLipsaSpusFunctionarului)
{
    AppWordVechi pastrat;
    // An empty directory used as the whole PATH hides the installed programs from the search.
    QTemporaryDir gol;
    ASSERT_TRUE(gol.isValid());
    {
        // LibreOffice not installed.
        VariabilaMediu path("PATH", QFile::encodeName(gol.path()));
        test::ScopedUi scoped;
        setariInMemorie().AppWord = 2;
        DeschideDocument(QStringLiteral("/tmp/x.rtf"));
        ASSERT_EQ(scoped->messages().size(), 1);
        EXPECT_TRUE(scoped->messages()[0].startsWith(kEroare));
        EXPECT_TRUE(scoped->messages()[0].contains(QStringLiteral("soffice"))) << scoped->messages()[0].toStdString();
        EXPECT_TRUE(scoped->shown().size() == 1);
    }
    // The desktop's opener with no program for .rtf: the real Ui says so
    // instead of handing the file to an opener that fails on the console.
    if (QStandardPaths::findExecutable(QStringLiteral("xdg-open")).isEmpty() ||
        QStandardPaths::findExecutable(QStringLiteral("xdg-mime")).isEmpty())
        GTEST_SKIP() << "xdg-utils is not installed (scripts/install-deps.sh installs it)";
    // The PATH guard ended with its block, so the xdg tools were looked up on the machine's own
    // PATH.
    const QString doc = QDir(gol.path()).filePath(QStringLiteral("Disp.rtf"));
    QFile f(doc);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("{\\rtf1 x}");
    f.close();
    // The desktop's data with the file types but no program.
    const QString date = QDir(gol.path()).filePath(QStringLiteral("share"));
    ASSERT_TRUE(QDir().mkpath(date));
    ASSERT_TRUE(QFile::link(QStringLiteral("/usr/share/mime"), QDir(date).filePath(QStringLiteral("mime"))));
    const QByteArray xdg = QFile::encodeName(date);
    // Data and configuration, the user's and the system's, all point to the prepared directory, so
    // a default program set on this machine cannot be found.
    VariabilaMediu a("XDG_DATA_HOME", xdg), b("XDG_DATA_DIRS", xdg), c("XDG_CONFIG_HOME", xdg),
        d("XDG_CONFIG_DIRS", xdg), e("XDG_CURRENT_DESKTOP", ""), g("DE", "");
    QtUi real;
    QString motiv;
    EXPECT_FALSE(real.openExternal(doc, &motiv));
    EXPECT_TRUE(motiv.contains(QStringLiteral(".rtf"))) << motiv.toStdString();
}
