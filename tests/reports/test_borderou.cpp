// The beneficiary statement: the template's header, the rows of the chosen
// states changed in the working month, the grid's and the workbook's lines,
// the town hall's name and the workbook's file, also from the window.

#include "listefixture.h"
#include "reports/borderou.h"
#include "reports/frmrapoarte.h"
#include "platform/grid/grid.h"
#include "platform/grid/gridfile.h"
#include "scriptedui/scriptedui.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace kestrova;
using namespace kestrova::test;
using rapoarte::Mediu;

namespace {

class Borderou : public ListeFixture {
protected:
    void SetUp() override
    {
        ListeFixture::SetUp();
        // The program folder's template, under the name it is shipped with.
        QDir().mkpath(dir.file("Acte"));
        ASSERT_TRUE(QFile::copy(dataDir() + "/Acte/Borderou_beneficiari.cel", dir.file("Acte/Borderou_beneficiari.cel")));
        o.nrBorderou = "12";
        o.dataBorderou = QDate(2024, 4, 5);
    }

    static void schimbare(qint64 id, const QString& nume, const QString& prenume, int stare, const QDate& data)
    {
        familie(id);
        persoana(id, nume, prenume, QStringLiteral("28%1").arg(id, 11, 10, QChar(u'0')));
        if (prenume.isNull())
            BD().exec("UPDATE Membrii SET Prenume = NULL WHERE MembruID = ?", {id});
        Cerere c;
        c.id = id;
        c.stare = stare;
        cerere(c);
        BD().exec("UPDATE Cereri SET DataStare = ? WHERE CerereID = ?", {data, id});
    }
    // Changes around March 2024.
    static void registru()
    {
        schimbare(1, "Popescu", "Ion", 2, QDate(2024, 3, 1));
        schimbare(2, "Albu", "Ana", 6, QDate(2024, 3, 31));
        schimbare(3, "Zamfir", "Dan", 2, QDate(2024, 2, 29));
        schimbare(4, "Ursu", "Eva", 2, QDate(2024, 4, 1));
        schimbare(5, "Dinu", "Vlad", 3, QDate(2024, 3, 15));
        schimbare(6, "Barbu", QString(), 2, QDate(2024, 3, 10));
        schimbare(7, "Enache", "Ilie", 2, QDate(2023, 3, 10));
        schimbare(8, "Mocanu", "Rita", 2, QDate());
    }

    grid::Sheet borderou(Mediu mediu = Mediu::Grila)
    {
        grid::Sheet f;
        EXPECT_TRUE(rapoarte::BorderouBeneficiari(BD(), f, mediu, o));
        return f;
    }
    static QStringList randuri(const grid::Sheet& f, int c)
    {
        QStringList rez;
        for (int r = 6; r < f.Rows(); ++r)
            rez << f.text(r, c);
        return rez;
    }
};

TEST_F(Borderou, ChosenStatesChangedInTheWorkingMonth)
{
    registru();
    o.ordine0 = 2; // by name
    struct Caz {
        QList<int> stari;
        QStringList nume;
    };
    const Caz cazuri[] = {
        {{}, {}},
        {{2}, {"Barbu ", "Popescu Ion"}},
        {{2, 6}, {"Albu Ana", "Barbu ", "Popescu Ion"}},
        {{3}, {"Dinu Vlad"}},
        {{6, 3, 2}, {"Albu Ana", "Barbu ", "Dinu Vlad", "Popescu Ion"}},
        {{4, 5}, {}},
    };
    for (const Caz& c : cazuri) {
        SCOPED_TRACE(QString("stari %1").arg(c.stari.size()).toStdString());
        o.stari = c.stari;
        const grid::Sheet f = borderou();
        EXPECT_EQ(randuri(f, 4), c.nume);
        QStringList numere;
        for (int i = 1; i <= c.nume.size(); ++i)
            numere << QString::number(i);
        EXPECT_EQ(randuri(f, 2), numere);
    }
    // Without an ordering the order of entry.
    o.ordine0 = 0;
    o.ordine1 = 2;
    o.stari = {2, 6};
    EXPECT_EQ(randuri(borderou(), 4), (QStringList{"Popescu Ion", "Albu Ana", "Barbu "}));
}

TEST_F(Borderou, RowsUnderTheTemplatesHeader)
{
    schimbare(1, "Popescu", "Ion", 2, QDate(2024, 3, 20));
    o.stari = {2};
    const grid::Sheet f = borderou();
    ASSERT_EQ(f.Rows(), 7);
    ASSERT_EQ(f.Cols(), 8);
    EXPECT_EQ(f.text(1, 2), "BORDEROU");
    EXPECT_EQ(f.text(3, 5), "Primaria");
    EXPECT_EQ(f.text(5, 4), "Nume si prenume beneficiar");
    QStringList rand;
    for (int c = 1; c < f.Cols(); ++c)
        rand << f.text(6, c);
    EXPECT_EQ(rand, (QStringList{"", "1", "Primaria", "Popescu Ion", "2800000000001", "ASF", "12/05.04.2024"}));

    // No statement number: the date after "/"; no date: the number and "/".
    o.nrBorderou.clear();
    EXPECT_EQ(borderou().text(6, 7), "/05.04.2024");
    o.nrBorderou = "3";
    o.dataBorderou = QDate();
    EXPECT_EQ(borderou().text(6, 7), "3/");
    EXPECT_TRUE(sui->messages().isEmpty());
}

TEST_F(Borderou, GridLinesFrameTheRowsOnly)
{
    registru();
    o.stari = {2, 6};
    const grid::Sheet f = borderou();
    ASSERT_EQ(f.Rows(), 9);
    for (int r = 6; r < f.Rows(); ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(f.vLine(r, 1), 0);
        for (int c = 2; c <= 8; ++c)
            EXPECT_EQ(f.vLine(r, c), grid::Thin) << c;
    }
    for (int c = 2; c <= 7; ++c) {
        SCOPED_TRACE(c);
        for (int linie = 7; linie <= f.Rows(); ++linie)
            EXPECT_EQ(f.hLine(linie, c), grid::Thin) << linie;
        EXPECT_EQ(f.hLine(f.Rows(), 1), 0);
    }

    // Nothing chosen: the template alone, without lines of the report.
    o.stari.clear();
    const grid::Sheet gol = borderou();
    ASSERT_EQ(gol.Rows(), 6);
    grid::Sheet sablon;
    ASSERT_TRUE(sablon.OpenFile(dir.file("Acte/Borderou_beneficiari.cel")));
    sablon.Cell(3, 5).SetText("Primaria");
    for (int c = 1; c <= 8; ++c)
        EXPECT_EQ(gol.vLine(5, c), sablon.vLine(5, c)) << c;
}

TEST_F(Borderou, WorkbookRulesTheBlockFromTheTitles)
{
    registru();
    o.stari = {2, 6};
    const grid::Sheet f = borderou(Mediu::Foaie);
    ASSERT_EQ(f.Rows(), 9);
    EXPECT_EQ(f.kind(6, 2), grid::ValueKind::Number);
    EXPECT_EQ(f.kind(6, 5), grid::ValueKind::Text);
    for (int r = 5; r < f.Rows(); ++r)
        for (int c = 2; c <= 8; ++c)
            EXPECT_EQ(f.vLine(r, c), grid::Thin) << r << "," << c;
    for (int linie = 6; linie <= f.Rows(); ++linie)
        for (int c = 2; c <= 7; ++c)
            EXPECT_EQ(f.hLine(linie, c), grid::Thin) << linie << "," << c;

    // No rows: row 5 alone, with its verticals.
    o.stari = {5};
    const grid::Sheet gol = borderou(Mediu::Foaie);
    ASSERT_EQ(gol.Rows(), 6);
    for (int c = 2; c <= 8; ++c)
        EXPECT_EQ(gol.vLine(5, c), grid::Thin) << c;
    for (int c = 2; c <= 7; ++c)
        EXPECT_EQ(gol.hLine(6, c), grid::Thin) << c;
}

TEST_F(Borderou, WithoutTheTownHallTheRowsGoOnWithoutItsName)
{
    registru();
    BD().exec("DELETE FROM DatePrimarie");
    o.stari = {2};
    const grid::Sheet f = borderou();
    EXPECT_EQ(sui->messages(), QStringList{"Dupa ce iesiti din aceasta fereastra Introduceti datele primariei!"});
    EXPECT_EQ(f.text(3, 5), "");
    EXPECT_EQ(randuri(f, 3), (QStringList{"", ""}));
    EXPECT_EQ(randuri(f, 4).size(), 2);
}

TEST_F(Borderou, MissingOrDamagedTemplateIsToldAndTheSheetIsLeftAlone)
{
    registru();
    const QString sablon = dir.file("Acte/Borderou_beneficiari.cel");
    QFile f(sablon);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray intreg = f.readAll();
    f.close();
    QFile::remove(sablon);
    const QString ceFaceti = ", asa ca raportul nu s-a facut. Reinstalati programul sau chemati persoana care se ocupa "
                             "de calculatoare.";
    // A damaged one is named as it is on the disk.
    const QString peDisc = QDir::toNativeSeparators(dir.file("Acte/BORDEROU_Beneficiari.cel"));
    grid::Sheet mic;
    mic.SetRows(4);
    mic.SetCols(8);
    const struct {
        const char* nume;
        QByteArray continut; // empty: no file
        QString mesaj;
    } cazuri[] = {
        {"missing", {}, "Fisierul " + QDir::toNativeSeparators(sablon) + " nu exista" + ceFaceti},
        {"not a grid", "nu este o grila", "Fisierul " + peDisc + " este deteriorat (nu este o grila intreaga)" + ceFaceti},
        {"cut short", intreg.left(intreg.size() * 4 / 10),
         "Fisierul " + peDisc + " este deteriorat (nu este o grila intreaga)" + ceFaceti},
        {"rows missing", grid::GridFile::write(mic),
         "Fisierul " + peDisc + " este deteriorat (nu are toate randurile si coloanele raportului)" + ceFaceti},
    };
    for (const auto& c : cazuri) {
        SCOPED_TRACE(c.nume);
        if (!c.continut.isEmpty())
            dir.write("Acte/BORDEROU_Beneficiari.cel", c.continut);
        sui->clear();
        grid::Sheet f;
        f.SetRows(3);
        f.Cell(1, 1).SetText("inainte");
        const grid::Sheet inainte = f;
        EXPECT_FALSE(rapoarte::BorderouBeneficiari(BD(), f, Mediu::Grila, o));
        EXPECT_EQ(sui->messages(), QStringList{c.mesaj});
        EXPECT_TRUE(f == inainte);
    }
}

// The workbook's file: HOME is the test's folder, the office program of the
// settings opens .xlsx files through the desktop.
class BorderouExport : public Borderou {
protected:
    void SetUp() override
    {
        Borderou::SetUp();
        m_home = qgetenv("HOME");
        m_config = qgetenv("XDG_CONFIG_HOME");
        qputenv("HOME", QFile::encodeName(dir.file("home")));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir.file("home/.config")));
        setariInMemorie().AppWord = 1;
        registru();
        o.stari = {2, 6};
    }
    void TearDown() override
    {
        qputenv("HOME", m_home);
        qputenv("XDG_CONFIG_HOME", m_config);
        Borderou::TearDown();
    }
    QString documente() const { return dir.file("home/Documents"); }
    QStringList scrise() const { return QDir(documente()).entryList({"*.xlsx", "*.ods"}, QDir::Files); }
    QByteArray m_home, m_config;
};

TEST_F(BorderouExport, WrittenUnderTheLocalitysName)
{
    ASSERT_TRUE(rapoarte::ExportBorderouBeneficiari(BD(), o));
    EXPECT_EQ(scrise(), QStringList{"borderou_ASF_Floresti.xlsx"});
    EXPECT_EQ(sui->shown().back().kind, ScriptedUi::Kind::OpenExternal);

    // A name no file may hold is made fit for one.
    BD().exec("UPDATE DatePrimarie SET Localitate = 'Sat/Nou'");
    ASSERT_TRUE(rapoarte::ExportBorderouBeneficiari(BD(), o));
    EXPECT_TRUE(scrise().contains("borderou_ASF_Sat-Nou.xlsx"));

    // An earlier copy still open: told, nothing written.
    QFile::remove(documente() + "/borderou_ASF_Floresti.xlsx");
    dir.write("home/Documents/.~lock.borderou_ASF_Floresti.xlsx#", "x");
    BD().exec("UPDATE DatePrimarie SET Localitate = 'Floresti'");
    sui->clear();
    EXPECT_FALSE(rapoarte::ExportBorderouBeneficiari(BD(), o));
    EXPECT_EQ(sui->messages(), QStringList{"Inchideti mai intai Borderou_beneficiari.xlsx!"});
    EXPECT_FALSE(QFileInfo::exists(documente() + "/borderou_ASF_Floresti.xlsx"));
}

TEST_F(BorderouExport, WithoutTheTownHallTheNameHasNoLocality)
{
    BD().exec("DELETE FROM DatePrimarie");
    ASSERT_TRUE(rapoarte::ExportBorderouBeneficiari(BD(), o));
    EXPECT_EQ(sui->messages(), QStringList{"Dupa ce iesiti din aceasta fereastra Introduceti datele primariei!"});
    EXPECT_EQ(scrise(), QStringList{"borderou_ASF_.xlsx"});
}

TEST_F(BorderouExport, TheWindowsExportWritesTheStatementsOwnFile)
{
    lunaActivaInMemorie().Luna = 3;
    lunaActivaInMemorie().An = 2024;
    frmRapoarte w;
    w.cboTipRaport->setCurrentIndex(20);
    w.cboTipRaport_Click();
    for (int i = 0; i < w.lstStare->count(); ++i)
        w.lstStare->item(i)->setSelected(w.lstStare->item(i)->data(Qt::UserRole).toInt() == 2);
    w.cmdExport->click();
    EXPECT_EQ(scrise(), QStringList{"borderou_ASF_Floresti.xlsx"});

    // OK builds it in the window's grid.
    w.cmdOK->click();
    EXPECT_EQ(w.grid->sheet().text(1, 2), "BORDEROU");
    EXPECT_EQ(w.grid->sheet().Rows(), 8);
}

} // namespace
