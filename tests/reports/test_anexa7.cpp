// The Annex 7 list: which applications and members it takes for the working
// month, its rows in the grid template and in the workbook, the gathered
// count messages, the town hall's header and the window opened on it alone.

#include "listefixture.h"
#include "platform/grid/grid.h"
#include "platform/grid/raportgrid.h"
#include "reports/anexa7.h"
#include "reports/frmrapoarte.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace kestrova;
using namespace kestrova::test;
using rapoarte::Mediu;

namespace {

const QDate Ziua(2024, 3, 1); // the first day of the fixture's working month

struct Anexa7 : ListeFixture {
    void SetUp() override
    {
        ListeFixture::SetUp();
        QDir().mkpath(dir.file("Acte"));
        ASSERT_TRUE(QFile::copy(dataDir() + "/Acte/ANEXA7.cel", dir.file("Acte/ANEXA7.cel")));
    }

    struct Aplicatie {
        QString nume = {};
        int lucratori = 1;
        QVariant nrLucratori = {}; // overrides `lucratori` when set (a Null: QVariant of no value)
        QDate start = QDate(2024, 1, 1);
        QDate stop = {};
        std::optional<double> cuantum = 100;
        int stare = 2;
        QString localitate = QStringLiteral("Floresti");
        std::optional<qint64> nr = {};
    };
    // An application with its family and its holder (key id), the holder a
    // member not marked exempt.
    static void aplicatie(qint64 id, const Aplicatie& a)
    {
        familie(id, a.localitate);
        persoana(id, a.nume, QStringLiteral("P%1").arg(id), QStringLiteral("1800101%1").arg(id, 6, 10, QChar('0')));
        Cerere c;
        c.id = id;
        c.nr = a.nr;
        c.stare = a.stare;
        c.cuantum = a.cuantum;
        cerere(c);
        const Param lucratori = a.nrLucratori.isValid() ? Param(a.nrLucratori) : Param(a.lucratori);
        BD().exec(QStringLiteral("UPDATE Cereri SET DataStart = ?, DataStop = ?, NrLucratori = ? WHERE CerereID = ?"),
                  {a.start, a.stop, lucratori, id});
        apt(id, id, 1, std::nullopt);
    }
    // A member of an application; `scutit` unset leaves the mark Null.
    static void apt(qint64 cerere, qint64 membru, int rudenie, std::optional<int> scutit)
    {
        BD().exec(QStringLiteral("INSERT INTO CereriMembrii (CerereID, MembruID, RudenieID, Scutit) VALUES (?, ?, ?, ?)"),
                  {cerere, membru, rudenie, scutit});
    }

    grid::Sheet anexa(Mediu mediu = Mediu::Grila)
    {
        grid::Sheet foaie;
        EXPECT_TRUE(rapoarte::Anexa7(BD(), foaie, mediu, o));
        return foaie;
    }
    // The list rows: from row 12 while column 1 holds a number.
    static QList<QStringList> persoane(const grid::Sheet& f)
    {
        QList<QStringList> rez;
        for (int r = 12; r < f.Rows() && !f.text(r, 1).isEmpty(); ++r)
            rez << QStringList{f.text(r, 1), f.text(r, 2), f.text(r, 3), f.text(r, 4), f.text(r, 5)};
        return rez;
    }
    static QStringList coloana(const grid::Sheet& f, int c)
    {
        QStringList rez;
        for (const QStringList& r : persoane(f))
            rez << r[c - 1];
        return rez;
    }
    static grid::Sheet sablon()
    {
        grid::Sheet s;
        EXPECT_TRUE(s.OpenFile(rapoarte::CaleSablonAnexa7()));
        return s;
    }
};

} // namespace

TEST_F(Anexa7, TheMonthsFirstDayTheStatesTheWorkersAndTheAmountChooseTheApplications)
{
    struct Caz {
        const char* nume;
        Anexa7::Aplicatie a;
        bool listata;
    };
    const QVariant nul = QVariant(QMetaType::fromType<int>());
    const Caz cazuri[] = {
        {"IncepeInZiua", {.start = Ziua}, true},
        {"IncepeInAjun", {.start = Ziua.addDays(-1)}, true},
        {"IncepeDupa", {.start = Ziua.addDays(1)}, false},
        {"FaraInceput", {.start = QDate()}, false},
        {"OpritaInZiua", {.stop = Ziua}, false},
        {"OpritaDupa", {.stop = Ziua.addDays(1)}, true},
        {"OpritaInainte", {.stop = Ziua.addDays(-1)}, false},
        {"LucratoriZero", {.lucratori = 0}, false},
        {"LucratoriNul", {.nrLucratori = nul}, false},
        {"CuantumNul", {.cuantum = std::nullopt}, false},
        {"CuantumZero", {.cuantum = 0}, true},
        {"CuantumNegativ", {.cuantum = -1}, false},
        {"Stare1", {.stare = 1}, false},
        {"Stare3", {.stare = 3}, false},
        {"Stare4", {.stare = 4}, false},
        {"Stare5", {.stare = 5}, false},
        {"Stare6", {.stare = 6}, true},
        {"Stare7", {.stare = 7}, true},
        {"Stare8", {.stare = 8}, true},
    };
    QStringList asteptate;
    qint64 id = 0;
    for (const Caz& c : cazuri) {
        Aplicatie a = c.a;
        a.nume = QString::fromLatin1(c.nume);
        aplicatie(++id, a);
        if (c.listata)
            asteptate << a.nume;
    }
    const grid::Sheet f = anexa();
    EXPECT_EQ(coloana(f, 2), asteptate);
    EXPECT_TRUE(sui->messages().isEmpty()) << sui->messages().join('\n').toStdString();
}

TEST_F(Anexa7, EveryMemberNotExemptGetsANumberedRowAndTheTemplatesRowsMoveDown)
{
    aplicatie(1, {.nume = "Popa", .lucratori = 2, .localitate = "Floresti"});
    persoana(11, "Popa", "Ana", "2850101123456");
    persoana(12, "Popa", "Copil", "5100101123456");
    apt(1, 12, 3, 1); // exempt
    apt(1, 11, 2, 0);
    aplicatie(2, {.nume = "Albu", .lucratori = 3, .localitate = "Gilau"});
    persoana(21, "Albu", "Dan", "0800101123456");
    persoana(22, QString(), "Fara nume", "1900101123456");
    apt(2, 22, 2, std::nullopt); // no mark: fit for work
    apt(2, 21, 2, 0);

    const grid::Sheet gol = sablon();
    const grid::Sheet f = anexa();
    // The applications in their order, each one's members in the order entered.
    EXPECT_EQ(persoane(f), (QList<QStringList>{
                               {"1", "Popa", "P1", "1800101000001", "Floresti"},
                               {"2", "Popa", "Ana", "2850101123456", "Floresti"},
                               {"3", "Albu", "P2", "1800101000002", "Gilau"},
                               {"4", "", "Fara nume", "1900101123456", "Gilau"},
                               {"5", "Albu", "Dan", "0800101123456", "Gilau"},
                           }));
    // Row 17 is the empty row left under the list; the template's rows from
    // 13 on follow it, five rows lower.
    EXPECT_EQ(f.Rows(), gol.Rows() + 5);
    for (int c = 1; c <= 5; ++c)
        EXPECT_EQ(f.text(17, c), "") << c;
    EXPECT_EQ(f.text(18, 3), "Aprobat primar");
    EXPECT_EQ(f.text(19, 3), "( L.S. )");
    EXPECT_EQ(*f.mergeAt(18, 3), (grid::CellRange{18, 3, 18, 4}));
    // The rest of the template as it was: titles, widths, the line under the titles.
    for (int c = 1; c <= 5; ++c) {
        EXPECT_EQ(f.text(11, c), gol.text(11, c));
        EXPECT_EQ(f.columnWidth(c), gol.columnWidth(c));
        EXPECT_EQ(f.hLine(12, c), grid::Thin);
    }
    EXPECT_EQ(f.text(11, 4), "CNP");
    // Styled as a report grid.
    EXPECT_EQ(f.Style(), grid::StilRaport());
    EXPECT_TRUE(sui->messages().isEmpty()) << sui->messages().join('\n').toStdString();
}

TEST_F(Anexa7, CountMismatchesAreToldInOneMessageAfterTheList)
{
    aplicatie(1, {.nume = "Trei", .lucratori = 3});
    persoana(11, "Trei", "Doi", "2850101123456");
    apt(1, 11, 2, 0);
    // Every member exempt: nothing listed, the next one takes its row and number.
    aplicatie(2, {.nume = "Scutiti", .lucratori = 1});
    BD().exec("UPDATE CereriMembrii SET Scutit = 1 WHERE CerereID = 2");
    aplicatie(3, {.nume = "Unu", .lucratori = 1, .nr = 77});

    const grid::Sheet f = anexa();
    EXPECT_EQ(coloana(f, 1), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(coloana(f, 2), (QStringList{"Trei", "Trei", "Unu"}));
    EXPECT_EQ(sui->messages(),
              QStringList{"Cererea nr 1  - 1 are 3 lucratori, insa nu exista decat 2 membrii apti de munca. Verificati!\n"
                          "Cererea nr 2  - 2 are 1 lucratori. Verificati, pentru ca aici nu exista nici unul apt"});

    // Many: every one named, in the order of the list (the box shows the
    // start, its "Detalii" the whole message).
    for (qint64 id = 100; id < 291; ++id)
        aplicatie(id, {.nume = "Multi", .lucratori = 4});
    sui->clear();
    anexa();
    ASSERT_EQ(sui->messages().size(), 1);
    const QStringList linii = sui->messages()[0].split('\n');
    ASSERT_EQ(linii.size(), 193);
    EXPECT_EQ(linii[29], "Cererea nr 127  - 127 are 4 lucratori, insa nu exista decat 1 membrii apti de munca. Verificati!");
    EXPECT_EQ(linii[192], "Cererea nr 290  - 290 are 4 lucratori, insa nu exista decat 1 membrii apti de munca. Verificati!");
    EXPECT_FALSE(sui->messages()[0].contains("si inca"));
}

TEST_F(Anexa7, TheTownHallCompletesTheHeaderLabels)
{
    struct Caz {
        QVariant str, nr, localitate;
        QString adresa;
    };
    const QVariant nul = QVariant(QMetaType::fromType<QString>());
    const Caz cazuri[] = {
        {"", "12", "Floresti", ", nr. 12, Floresti"},
        {"Lunga", "3", nul, "Str. Lunga, nr. 3"},
        {"Lunga", nul, "Floresti", "Str. Lunga, Floresti"},
        {nul, nul, nul, ""},
    };
    aplicatie(1, {.nume = "Popa"});
    const grid::Sheet gol = sablon();
    for (const Caz& c : cazuri) {
        SCOPED_TRACE(c.adresa.toStdString());
        BD().exec("UPDATE DatePrimarie SET Str = ?, Nr = ?, Localitate = ?, CodPostal = '407280'",
                  {Param(c.str), Param(c.nr), Param(c.localitate)});
        const grid::Sheet g = anexa(Mediu::Grila);
        const grid::Sheet x = anexa(Mediu::Foaie);
        for (const grid::Sheet* f : {&g, &x}) {
            EXPECT_EQ(f->text(3, 1), "Județul:  Cluj");
            EXPECT_EQ(f->text(4, 1), "Adresa:  " + c.adresa);
            EXPECT_EQ(f->text(5, 1), "Cod fiscal:  RO123");
            EXPECT_EQ(f->text(6, 1), "Cod poștal:  407280");
            // A Null value: the two blanks alone.
            EXPECT_EQ(f->text(7, 1), "Oficiul poștal:  ");
        }
        // The grid appends the name to the label, the workbook shows it alone.
        EXPECT_EQ(g.text(2, 1), gol.text(2, 1) + "  Primaria");
        EXPECT_EQ(x.text(2, 1), "Primaria");
    }
    EXPECT_TRUE(sui->messages().isEmpty());

    // No town-hall row: told once, the labels stay, the list is still made.
    BD().exec("DELETE FROM DatePrimarie");
    for (Mediu m : {Mediu::Grila, Mediu::Foaie}) {
        sui->clear();
        const grid::Sheet f = anexa(m);
        EXPECT_EQ(sui->messages(), QStringList{"Dupa ce iesiti din aceasta fereastra Introduceti datele primariei!"});
        for (int r = 2; r <= 7; ++r)
            EXPECT_EQ(f.text(r, 1), gol.text(r, 1)) << r;
        EXPECT_EQ(coloana(f, 2), QStringList{"Popa"});
    }
}

TEST_F(Anexa7, TheApplicationsFollowTheOrderingCombos)
{
    aplicatie(1, {.nume = "Popa", .nr = 30});
    aplicatie(2, {.nume = "Albu", .nr = 10});
    aplicatie(3, {.nume = "Marin", .nr = 20});
    struct Caz {
        int ordine0, ordine1;
        QStringList nume;
    };
    const Caz cazuri[] = {
        {-1, -1, {"Popa", "Albu", "Marin"}},
        {0, 2, {"Popa", "Albu", "Marin"}},
        {2, -1, {"Albu", "Marin", "Popa"}},
        {1, 0, {"Albu", "Marin", "Popa"}},
    };
    for (const Caz& c : cazuri) {
        SCOPED_TRACE(c.ordine0 * 10 + c.ordine1);
        o.ordine0 = c.ordine0;
        o.ordine1 = c.ordine1;
        EXPECT_EQ(coloana(anexa(), 2), c.nume);
    }
}

TEST_F(Anexa7, TheWorkbookDrawsTheLinesAndTheApprovalUnderTheList)
{
    for (int k : {0, 3}) {
        SCOPED_TRACE(k);
        for (const char* t : {"CereriMembrii", "Cereri", "Membrii", "Familii"})
            BD().exec(QStringLiteral("DELETE FROM %1").arg(t));
        for (int i = 1; i <= k; ++i)
            aplicatie(i, {.nume = QStringLiteral("N%1").arg(i)});
        const grid::Sheet f = anexa(Mediu::Foaie);
        const int r = 12 + k; // the empty row under the list
        EXPECT_EQ(f.Rows(), r + 3);
        EXPECT_EQ(persoane(f).size(), k);
        for (int i = 12; i < r; ++i) {
            EXPECT_EQ(f.kind(i, 1), grid::ValueKind::Number);
            EXPECT_EQ(f.text(i, 1), QString::number(i - 11));
            EXPECT_EQ(f.kind(i, 4), grid::ValueKind::Text);
        }
        // Lines over A12:E(r): outer left and right, inside, the bottom.
        for (int i = 12; i <= r; ++i) {
            for (int c = 1; c <= 6; ++c)
                EXPECT_EQ(f.vLine(i, c), grid::Thin) << i << "," << c;
            if (i > 12) {
                for (int c = 1; c <= 5; ++c)
                    EXPECT_EQ(f.hLine(i, c), grid::Thin) << i << "," << c;
            }
        }
        for (int c = 1; c <= 5; ++c) {
            EXPECT_EQ(f.hLine(r + 1, c), grid::Thin);
            EXPECT_EQ(f.hLine(r + 2, c), grid::LineNone);
            // The template's line under the titles stays.
            EXPECT_EQ(f.hLine(12, c), grid::Thin);
        }
        for (int i : {r + 1, r + 2}) {
            EXPECT_EQ(*f.mergeAt(i, 3), (grid::CellRange{i, 3, i, 4}));
            EXPECT_EQ(grid::Align::horizontal(f.alignment(i, 3)), grid::Align::Center);
        }
        EXPECT_EQ(f.text(r + 1, 3), "Aprobat primar");
        EXPECT_EQ(f.text(r + 2, 3), "( L.S. )");
    }
}

TEST_F(Anexa7, AMissingTemplateIsToldAndTheSheetStays)
{
    aplicatie(1, {.nume = "Popa"});
    // Another letter case is found.
    ASSERT_TRUE(QFile::rename(dir.file("Acte/ANEXA7.cel"), dir.file("Acte/Anexa7.cel")));
    EXPECT_EQ(coloana(anexa(), 2), QStringList{"Popa"});

    // Missing, told as missing; damaged, told as damaged and naming it.
    QFile::remove(dir.file("Acte/Anexa7.cel"));
    const QString ceFaceti = ", asa ca raportul nu s-a facut. Reinstalati programul sau chemati persoana care se "
                             "ocupa de calculatoare.";
    const QString cale = QDir::toNativeSeparators(rapoarte::CaleSablonAnexa7());
    const QString deteriorat = "Fisierul " + cale + " este deteriorat (nu este o grila intreaga)" + ceFaceti;
    for (const bool stricat : {false, true}) {
        if (stricat)
            dir.write("Acte/ANEXA7.cel", "{\"format\": \"kestrova-grid\", \"rows\": ");
        for (Mediu m : {Mediu::Grila, Mediu::Foaie}) {
            sui->clear();
            grid::Sheet f;
            f.SetRows(3);
            f.Cell(1, 1).SetText("inainte");
            EXPECT_FALSE(rapoarte::Anexa7(BD(), f, m, o));
            EXPECT_EQ(sui->messages(),
                      QStringList{stricat ? deteriorat : "Fisierul " + cale + " nu exista" + ceFaceti});
            EXPECT_EQ(f.text(1, 1), "inainte");
            EXPECT_EQ(f.Rows(), 3);
        }
    }
}

TEST_F(Anexa7, CancellingLeavesTheSheetEmpty)
{
    aplicatie(1, {.nume = "N"});
    aplicatie(2, {.nume = "N"});
    sui->cancelProgressAt(1);
    grid::Sheet f;
    EXPECT_FALSE(rapoarte::Anexa7(BD(), f, Mediu::Grila, o));
    EXPECT_EQ(f.Rows(), 1);
    EXPECT_TRUE(sui->messages().isEmpty());
}

namespace {

// The reports window over the fixture, its documents folder in the test's
// home and a stand-in office program.
struct FereastraAnexa7 : Anexa7 {
    QByteArray home, config;
    void SetUp() override
    {
        Anexa7::SetUp();
        home = qgetenv("HOME");
        config = qgetenv("XDG_CONFIG_HOME");
        qputenv("HOME", QFile::encodeName(dir.file("home")));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir.file("home/.config")));
        setariInMemorie().AppWord = 1;
        lunaActivaInMemorie().Luna = 3;
        lunaActivaInMemorie().An = 2024;
    }
    void TearDown() override
    {
        qputenv("HOME", home);
        qputenv("XDG_CONFIG_HOME", config);
        Anexa7::TearDown();
    }
    QString documente() const { return dir.file("home/Documents"); }
};

} // namespace

TEST_F(FereastraAnexa7, TheWindowOpensOnTheListRebuildsItAndExportsTheFixedWorkbook)
{
    aplicatie(1, {.nume = "Popa"});
    frmRapoarte w;
    w.ArataAnexa7();
    EXPECT_FALSE(w.cboTipRaport->isEnabled());
    EXPECT_EQ(coloana(w.grid->sheet(), 2), QStringList{"Popa"});
    EXPECT_EQ(w.grid->text(11, 4), "CNP");
    EXPECT_TRUE(w.grid->AutoRedraw());

    // OK builds it again from what the register holds now.
    aplicatie(2, {.nume = "Albu"});
    w.cmdOK->click();
    EXPECT_EQ(coloana(w.grid->sheet(), 2), (QStringList{"Popa", "Albu"}));
    EXPECT_TRUE(sui->messages().isEmpty()) << sui->messages().join('\n').toStdString();
    // The list's month is the working month: before the applications start, nobody.
    lunaActivaInMemorie().Luna = 12;
    lunaActivaInMemorie().An = 2023;
    w.cmdOK->click();
    EXPECT_TRUE(coloana(w.grid->sheet(), 2).isEmpty());
    EXPECT_EQ(w.grid->text(13, 3), "Aprobat primar");
    lunaActivaInMemorie().Luna = 3;
    lunaActivaInMemorie().An = 2024;

    // Export writes the workbook "ANEXA7" (replaced each time) and opens it; the grid stays.
    w.grid->Cell(1, 1).SetText("grila");
    for (int i = 0; i < 2; ++i) {
        sui->clear();
        w.cmdExport->click();
        EXPECT_TRUE(sui->messages().isEmpty()) << sui->messages().join('\n').toStdString();
        ASSERT_FALSE(sui->shown().isEmpty());
        EXPECT_EQ(sui->shown().back().kind, ScriptedUi::Kind::OpenExternal);
        EXPECT_EQ(sui->shown().back().text, documente() + "/ANEXA7.xlsx");
        EXPECT_EQ(QDir(documente()).entryList(QDir::Files), QStringList{"ANEXA7.xlsx"});
    }
    EXPECT_EQ(w.grid->text(1, 1), "grila");

    // While the earlier copy is open nothing is written.
    QFile lacat(documente() + "/.~lock.ANEXA7.xlsx#");
    ASSERT_TRUE(lacat.open(QIODevice::WriteOnly));
    lacat.close();
    const QDateTime inainte = QFileInfo(documente() + "/ANEXA7.xlsx").lastModified();
    sui->clear();
    w.cmdExport->click();
    EXPECT_EQ(sui->messages(), QStringList{"Inchideti mai intai ANEXA7.xls!"});
    EXPECT_EQ(QFileInfo(documente() + "/ANEXA7.xlsx").lastModified(), inainte);
}
