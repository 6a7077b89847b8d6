// The two beneficiary statements: who is listed, the holders' and members'
// codes, the terminated rights' marks, the addresses, and the statement
// buttons of the reports window writing their Calc documents.

#include "listefixture.h"
#include "reports/declaratiibas.h"
#include "reports/frmrapoarte.h"
#include "scriptedui/scriptedui.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace kestrova;
using namespace kestrova::test;
using rapoarte::DeclaratieBAS;

namespace {

class Declaratii : public ListeFixture {
protected:
    static void aplicatie(qint64 id, const QString& nume, int stare, const QDate& dataStare, int membri = 1,
                          int tip = 1)
    {
        familie(id, "Floresti", "Lunga", QString::number(id));
        BD().exec("UPDATE Familii SET Judet = 'Cluj' WHERE FamilieID = ?", {id});
        persoana(id, nume, "T", QStringLiteral("1%1").arg(id, 12, 10, QChar(u'0')));
        Cerere c;
        c.id = id;
        c.stare = stare;
        c.tip = tip;
        c.membri = membri;
        c.copii = membri - 1;
        c.cuantum = 350.5;
        cerere(c);
        BD().exec("UPDATE Cereri SET DataStare = ? WHERE CerereID = ?", {dataStare, id});
    }
    static void altMembru(qint64 cerere, qint64 id, const QString& nume, int rudenie)
    {
        persoana(id, nume, "M", QStringLiteral("5%1").arg(id, 12, 10, QChar(u'0')));
        membru(cerere, id, rudenie);
    }
    static void registru()
    {
        aplicatie(1, "Albu", 2, QDate(2024, 1, 10), 5, 2);
        altMembru(1, 11, "Albu S", 2);
        altMembru(1, 12, "Albu C4", 4);
        altMembru(1, 13, "Albu R5", 5);
        altMembru(1, 14, "Albu R10", 10);
        membru(1, 1, 1);
        aplicatie(2, "Barbu", 3, QDate(2017, 12, 31));
        aplicatie(3, "Cazan", 3, QDate(2018, 1, 1));
        aplicatie(4, "Dobre", 4, QDate(2018, 3, 5));
        aplicatie(5, "Enache", 4, QDate(2019, 6, 1), 2); // no member rows
        aplicatie(6, "Florea", 5, QDate(2024, 1, 1));
        aplicatie(7, "Ghita", 7, QDate(2024, 1, 1), 1);   // a member, but one stored
        altMembru(7, 71, "Ghita C", 3);
        aplicatie(8, "Hutu", 4, QDate(2016, 5, 5));
        aplicatie(9, "Ionescu", 8, QDate(2024, 2, 2), 1, 0);
        aplicatie(10, "Jianu", 4, QDate());
    }

    static QList<QStringList> randuri(const grid::Sheet& f, int primul)
    {
        QList<QStringList> rez;
        for (int r = primul; r < f.Rows(); ++r) {
            QStringList rand;
            for (int c = 1; c < f.Cols(); ++c)
                rand << f.text(r, c);
            while (!rand.isEmpty() && rand.back().isEmpty())
                rand.removeLast();
            rez << rand;
        }
        return rez;
    }
};

TEST_F(Declaratii, A23ListsHoldersThenTheirMembersWithTheirCodes)
{
    registru();
    const grid::Sheet f = rapoarte::ConstruiesteDeclaratie(BD(), DeclaratieBAS::A23);
    EXPECT_EQ(f.text(6, 7), "Calitate (T/S/C)");
    const QString adr = "Floresti, str. Lunga, nr. ";
    const QList<QStringList> asteptat = {
        {"1", "Cluj", "Floresti", adr + "1", "Albu T", "1000000000001", "T", "4", "350,50", "M"},
        {"", "", "", "", "Albu S M", "5000000000011", "S"},
        {"", "", "", "", "Albu C4 M", "5000000000012", "C"},
        {"", "", "", "", "Albu R5 M", "5000000000013"},
        {"", "", "", "", "Albu R10 M", "5000000000014", "C"},
        // Suspended in 2018: listed, without the terminated marks.
        {"2", "Cluj", "Floresti", adr + "3", "Cazan T", "1000000000003", "T", "0", "350,50", "B"},
        {"3", "Cluj", "Floresti", adr + "4", "Dobre T", "1000000000004", "T", "0", "350,50", "B", "", "", "1",
         "05.03.2018"},
        // Two members stored but no other member row: one row.
        {"4", "Cluj", "Floresti", adr + "5", "Enache T", "1000000000005", "T", "1", "350,50", "B", "", "", "0",
         "01.06.2019"},
        // One member stored: its other member is not listed.
        {"5", "Cluj", "Floresti", adr + "7", "Ghita T", "1000000000007", "T", "0", "350,50", "B"},
        // Neither family type: no mark.
        {"6", "Cluj", "Floresti", adr + "9", "Ionescu T", "1000000000009", "T", "0", "350,50"},
        // Terminated at no known date: listed, not in 2018, no date.
        {"7", "Cluj", "Floresti", adr + "10", "Jianu T", "1000000000010", "T", "0", "350,50", "B", "", "", "0"},
    };
    const QList<QStringList> citit = randuri(f, 7);
    ASSERT_EQ(citit.size(), asteptat.size());
    for (int i = 0; i < citit.size(); ++i)
        EXPECT_EQ(citit[i], asteptat[i]) << i;
}

TEST_F(Declaratii, A23AddressesKeepOnlyTheKnownParts)
{
    struct Caz {
        QString localitate, strada, nr, bloc, sc, ap;
        QString adresa;
    };
    const Caz cazuri[] = {
        {"Floresti", "Lunga", "12", "B1", "A", "4", "Floresti, str. Lunga, nr. 12, bl. B1, sc. A, ap. 4"},
        {QString(), "Mare", QString(), "", QString(), "", ", str. Mare"},
        {QString(), QString(), QString(), QString(), QString(), QString(), ""},
        {"Sat", "", "3", QString(), QString(), "7", "Sat, nr. 3, ap. 7"},
    };
    qint64 id = 1;
    for (const Caz& c : cazuri) {
        persoana(id, QStringLiteral("N%1").arg(id), "P");
        BD().exec("INSERT INTO Familii (FamilieID, Localitate, Strada, Nr, Bloc, Sc, Ap) VALUES (?, ?, ?, ?, ?, ?, ?)",
                  {id, c.localitate.isNull() ? Param() : Param(c.localitate), c.strada.isNull() ? Param() : Param(c.strada),
                   c.nr.isNull() ? Param() : Param(c.nr), c.bloc.isNull() ? Param() : Param(c.bloc),
                   c.sc.isNull() ? Param() : Param(c.sc), c.ap.isNull() ? Param() : Param(c.ap)});
        Cerere k;
        k.id = id;
        cerere(k);
        ++id;
    }
    const grid::Sheet f = rapoarte::ConstruiesteDeclaratie(BD(), DeclaratieBAS::A23);
    ASSERT_EQ(f.Rows(), 7 + 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(f.text(7 + i, 4), cazuri[i].adresa) << i;

    // A village office's word; "str." while the settings hold none.
    const struct {
        const char* strSat;
        const char* adresa;
    } cuvinte[] = {{"sat", "Floresti, sat Lunga, nr. 12, bl. B1, sc. A, ap. 4"},
                   {"", "Floresti, str. Lunga, nr. 12, bl. B1, sc. A, ap. 4"}};
    for (const auto& c : cuvinte) {
        setariInMemorie().StrSat = QString::fromLatin1(c.strSat);
        EXPECT_EQ(rapoarte::ConstruiesteDeclaratie(BD(), DeclaratieBAS::A23).text(7, 4), c.adresa) << c.strSat;
    }
}

TEST_F(Declaratii, A25ListsTheHoldersWithACurrentRight)
{
    registru();
    const grid::Sheet f = rapoarte::ConstruiesteDeclaratie(BD(), DeclaratieBAS::A25);
    ASSERT_EQ(f.Cols(), 20);
    EXPECT_EQ(f.text(7, 5), "Nume si prenume");
    const QStringList unu(13, "1");
    const QList<QStringList> citit = randuri(f, 8);
    ASSERT_EQ(citit.size(), 3);
    EXPECT_EQ(citit[0], QStringList({"1", "Cluj", "Floresti", "ASF", "Albu T", "1000000000001"}) + unu);
    EXPECT_EQ(citit[1].mid(0, 6), QStringList({"2", "Cluj", "Floresti", "ASF", "Ghita T", "1000000000007"}));
    EXPECT_EQ(citit[2].mid(0, 6), QStringList({"3", "Cluj", "Floresti", "ASF", "Ionescu T", "1000000000009"}));
}

TEST_F(Declaratii, NoHolderLeavesTheTitlesAlone)
{
    for (DeclaratieBAS d : {DeclaratieBAS::A23, DeclaratieBAS::A25}) {
        const grid::Sheet f = rapoarte::ConstruiesteDeclaratie(BD(), d);
        EXPECT_EQ(f.Rows(), rapoarte::PrimulRandDeclaratie(d));
        EXPECT_EQ(f.text(rapoarte::PrimulRandDeclaratie(d) - 1, 1), "Nr. crt.");
    }
}

// The buttons of the window: HOME is the test's folder, a stand-in Calc is
// the only office program.
class ButoaneBAS : public Declaratii {
protected:
    void SetUp() override
    {
        Declaratii::SetUp();
        m_home = qgetenv("HOME");
        m_path = qgetenv("PATH");
        m_config = qgetenv("XDG_CONFIG_HOME");
        qputenv("HOME", QFile::encodeName(dir.file("home")));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir.file("home/.config")));
        const QString f = dir.write("bin/soffice", "#!/bin/sh\n");
        QFile::setPermissions(f, QFile::permissions(f) | QFile::ExeOwner | QFile::ExeUser);
        qputenv("PATH", QFile::encodeName(dir.file("bin")));
        setariInMemorie().LocalitateBAS = "floresti";
        registru();
    }
    void TearDown() override
    {
        qputenv("HOME", m_home);
        qputenv("PATH", m_path);
        qputenv("XDG_CONFIG_HOME", m_config);
        Declaratii::TearDown();
    }
    QString documente() const { return dir.file("home/Documents"); }
    QByteArray m_home, m_path, m_config;
};

TEST_F(ButoaneBAS, EachButtonOpensItsCalcDocumentWhateverTheOfficeSetting)
{
    struct Caz {
        int buton;
        int appWord;
        QString fisier;
    };
    const Caz cazuri[] = {{0, 1, "A23BAS_ASF.ods"}, {1, 4, "A25BAS_ASF.ods"}, {0, 2, "A23BAS_ASF.ods"}};
    for (const Caz& c : cazuri) {
        SCOPED_TRACE(c.fisier.toStdString());
        setariInMemorie().AppWord = std::uint8_t(c.appWord);
        frmRapoarte w;
        ASSERT_FALSE(w.cmdBAS[c.buton]->isHidden());
        ASSERT_TRUE(w.cmdBAS[c.buton]->isEnabled());
        sui->clear();
        w.cmdBAS[c.buton]->click();
        EXPECT_TRUE(sui->messages().isEmpty());
        ASSERT_FALSE(sui->shown().isEmpty());
        EXPECT_EQ(sui->shown().back().kind, ScriptedUi::Kind::StartProgram);
        EXPECT_EQ(sui->shown().back().text, dir.file("bin/soffice"));
        EXPECT_EQ(sui->shown().back().arguments, QStringList{documente() + "/" + c.fisier});
        EXPECT_TRUE(QFileInfo::exists(documente() + "/" + c.fisier));
    }
    EXPECT_EQ(QDir(documente()).entryList(QDir::Files), (QStringList{"A23BAS_ASF.ods", "A25BAS_ASF.ods"}));
}

TEST_F(ButoaneBAS, ACopyStillOpenIsToldAndKept)
{
    setariInMemorie().AppWord = 1;
    QDir().mkpath(documente());
    dir.write("home/Documents/A25BAS_ASF.ods", "vechi");
    dir.write("home/Documents/.~lock.A25BAS_ASF.ods#", "x");
    frmRapoarte w;
    sui->clear();
    w.cmdBAS[1]->click();
    EXPECT_EQ(sui->messages(), QStringList{"Inchideti mai intai ods-ul deschis anterior"});
    QFile f(documente() + "/A25BAS_ASF.ods");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "vechi");
}

TEST_F(ButoaneBAS, WithoutCalcItIsTold)
{
    QFile::remove(dir.file("bin/soffice"));
    setariInMemorie().AppWord = 1;
    frmRapoarte w;
    sui->clear();
    w.cmdBAS[0]->click();
    EXPECT_EQ(sui->messages(), QStringList{"Nu aveti instalat Open/Libre Office! "});
    EXPECT_FALSE(QFileInfo::exists(documente() + "/A23BAS_ASF.ods"));
}

} // namespace
