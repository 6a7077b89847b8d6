// The programs that the clerk runs and that a release ships are the program
// folder's Kestrova105 and kestrova-initdb, built the same whether the tests
// are built or not. They must not take a test switch from the environment: a
// trusted test authority or update key, a test update server, a report file,
// an end at the first paint of the main window, a stop of the database's
// build half-way, a folder of list files. No name of ours ("KESTROVA_") is
// in them at all. The names
// are looked for in the built file's bytes, as ASCII and as UTF-16 (how a Qt
// string literal is stored); the tests' own build of the program holds them,
// which shows that the search finds them.

#include <QFile>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

const QStringList Comutatoare = {"KESTROVA_TEST_CA", "KESTROVA_TEST_CHEIE", "KESTROVA_TEST_SERVER_ACTUALIZARE",
                                 "KESTROVA_TEST_RAPORT", "KESTROVA_TEST_DESENAT", "KESTROVA_TEST_UTILIZABIL"};
const QStringList ComutatoareInitdb = {"KESTROVA_PAUZA_INITDB"};

QByteArray utf16(const QString& s)
{
    return QByteArray(reinterpret_cast<const char*>(s.utf16()), s.size() * 2);
}

// Which of the names (the program's switches unless given) are in the file,
// in either encoding.
QStringList gasite(const QString& program, const QStringList& nume = Comutatoare)
{
    QFile f(program);
    if (!f.open(QIODevice::ReadOnly))
        return {"<" + program + " nu poate fi citit>"};
    const QByteArray continut = f.readAll();
    QStringList rez;
    for (const QString& c : nume)
        if (continut.contains(c.toLatin1()) || continut.contains(utf16(c)))
            rez << c;
    return rez;
}

TEST(ProgramComutatoare, TheProgramHoldsNoTestSwitchAndTheTestsBuildHoldsThemAll)
{
    const QStringList oricare = {"KESTROVA_"};
    for (const char* program : {KESTROVA_PROGRAM, KESTROVA_INITDB}) {
        EXPECT_EQ(gasite(QString::fromUtf8(program), Comutatoare + ComutatoareInitdb + oricare), QStringList{})
            << program;
    }
    EXPECT_EQ(gasite(QStringLiteral(KESTROVA_PROGRAM_TEST)), Comutatoare);
    EXPECT_EQ(gasite(QStringLiteral(KESTROVA_INITDB_TEST), ComutatoareInitdb), ComutatoareInitdb);
}

} // namespace
