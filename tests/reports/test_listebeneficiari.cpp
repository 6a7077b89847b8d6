// The lists of beneficiaries: the applications reaching six months (the
// month N months back, in the grid and the workbook alike) and the children
// and adults of the applications in payment with their holders and ages.

#include "listefixture.h"
#include "platform/grid/sheetrender.h"
#include "platform/grid/grid.h"
#include "reports/frmrapoarte.h"
#include "reports/listebeneficiari.h"

#include <QComboBox>
#include <QFile>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace kestrova;
using namespace kestrova::test;
using rapoarte::Mediu;

namespace {

constexpr int Tip6Luni = 15, TipCopii = 17, TipAdulti = 18;

struct Beneficiari : ListeFixture {
    // An application in payment with its family and holder, filed on `data`.
    static void cerereDin(qint64 id, const QDate& data, int stare = 2, std::optional<int> copii = std::nullopt)
    {
        familie(id);
        persoana(id, QString("T%1").arg(id), "P", "1800101123456");
        Cerere c;
        c.id = id;
        c.data = data;
        c.stare = stare;
        c.copii = copii;
        cerere(c);
    }
    // The application dates the list shows ("dd.MM.yyyy" of column 3).
    static QStringList date(const grid::Sheet& f, Mediu m = Mediu::Grila)
    {
        QStringList rez;
        for (const QString& t : coloana(f, 3, m))
            rez << t.section(QStringLiteral(" / "), 1).trimmed();
        return rez;
    }
};

} // namespace

TEST_F(Beneficiari, GridListsTheMonthTheCountGivesAndRefusesCountsOutOfRange)
{
    // One application on the 15th of every month from January 2021 to December 2024.
    qint64 id = 0;
    for (int an = 2021; an <= 2024; ++an)
        for (int luna = 1; luna <= 12; ++luna)
            cerereDin(++id, QDate(an, luna, 15));

    struct Caz {
        int luna, an;
        QString nrLuni;
        QString listata; // the date listed; empty for none; "!" for the refusal
    };
    const QList<Caz> cazuri = {
        {3, 2024, "6", "15.09.2023"},
        {7, 2024, "6", "15.01.2024"},
        {1, 2024, "6", "15.07.2023"},
        {6, 2024, "6", "15.12.2023"},
        {12, 2024, "6", "15.06.2024"},
        {1, 2024, "14", "15.11.2022"},
        {3, 2024, "0", "15.03.2024"},
        {3, 2024, "", "15.03.2024"},
        {3, 2024, " 12", "15.03.2023"},
        {3, 2024, "600", ""},
        // Read whole: never its first digits, never rounded.
        {3, 2024, "abc", "!"},
        {3, 2024, "6.5", "!"},
        {3, 2024, "12 luni", "!"},
        {3, 2024, "1e3", "!"},
        {3, 2024, "-1", "!"},
        {3, 2024, "601", "!"},
        {3, 2024, "-0.4", "!"},
    };
    for (const Caz& k : cazuri) {
        SCOPED_TRACE(QString("%1/%2 N=\"%3\"").arg(k.luna).arg(k.an).arg(k.nrLuni).toStdString());
        sui->clear();
        o.luna = k.luna;
        o.an = k.an;
        o.nrLuni = k.nrLuni;
        grid::Sheet f;
        f.SetRows(3);
        f.SetCols(4);
        f.Cell(1, 1).SetText("before");
        const bool ok = construieste(Tip6Luni, f);
        if (k.listata == "!") {
            // Nothing built, the sheet as it was, one message.
            EXPECT_FALSE(ok);
            EXPECT_EQ(sui->messages(), QStringList{"Numarul de luni trebuie sa fie intre 0 si 600!"});
            EXPECT_EQ(f.Rows(), 3);
            EXPECT_EQ(f.text(1, 1), "before");
            continue;
        }
        ASSERT_TRUE(ok);
        EXPECT_TRUE(sui->messages().isEmpty());
        EXPECT_EQ(date(f), k.listata.isEmpty() ? QStringList{} : QStringList{k.listata});
        // The subtitle names six months whatever the count.
        EXPECT_EQ(f.text(5, 1), "cererilor care implinesc 6 luni ");
    }
}

TEST_F(Beneficiari, WorkbookListsTheSameMonthAsTheGrid)
{
    // Active July 2024, six months back: January 2024. Earlier applications
    // are past six months, later ones not yet there; neither is listed.
    cerereDin(1, QDate(2024, 2, 1));
    cerereDin(2, QDate(2024, 1, 31));
    cerereDin(3, QDate(2024, 1, 1));
    cerereDin(4, QDate(2023, 12, 31));
    cerereDin(5, QDate(2019, 5, 5));
    cerereDin(6, QDate());
    o.luna = 7;
    o.an = 2024;
    o.ordine0 = 1;
    struct Caz {
        QString nrLuni;
        QStringList listate; // "!" for the refusal
    };
    const QList<Caz> cazuri = {
        {"6", {"31.01.2024", "01.01.2024"}},
        {"7", {"31.12.2023"}},
        {"5", {"01.02.2024"}},
        {"-1", {"!"}},
    };
    for (const Caz& k : cazuri) {
        SCOPED_TRACE(k.nrLuni.toStdString());
        o.nrLuni = k.nrLuni;
        for (Mediu m : {Mediu::Grila, Mediu::Foaie}) {
            SCOPED_TRACE(int(m));
            sui->clear();
            grid::Sheet f;
            const bool ok = construieste(Tip6Luni, f, m);
            if (k.listate == QStringList{"!"}) {
                EXPECT_FALSE(ok);
                EXPECT_EQ(sui->messages(), QStringList{"Numarul de luni trebuie sa fie intre 0 si 600!"});
                continue;
            }
            ASSERT_TRUE(ok);
            EXPECT_TRUE(sui->messages().isEmpty());
            EXPECT_EQ(date(f, m), k.listate);
        }
    }
}

TEST_F(Beneficiari, SixMonthsListsApplicationsInPaymentWithTheirHolders)
{
    for (int stare = 1; stare <= 8; ++stare)
        cerereDin(stare, QDate(2023, 9, stare), stare, stare);
    // No holder row: not listed.
    cerereDin(9, QDate(2023, 9, 20));
    BD().exec("DELETE FROM Membrii WHERE MembruID = 9");
    BD().exec("UPDATE Familii SET NrDosar = 41 WHERE FamilieID = 2");
    BD().exec("UPDATE Cereri SET NrCerere = 230 WHERE CerereID = 2");
    o.nrLuni = "6";
    o.luna = 3; // September 2023
    for (Mediu m : {Mediu::Grila, Mediu::Foaie}) {
        SCOPED_TRACE(int(m));
        const grid::Sheet f = lista(Tip6Luni, m);
        EXPECT_EQ(inregistrari(f, m), (QList<QStringList>{
                                          {"1", "", "1 / 01.09.2023  ", "T1 P", "1800101123456", "1"},
                                          {"2", "41", "230 / 02.09.2023  ", "T2 P", "1800101123456", "2"},
                                          {"3", "", "6 / 06.09.2023  ", "T6 P", "1800101123456", "6"},
                                          {"4", "", "7 / 07.09.2023  ", "T7 P", "1800101123456", "7"},
                                          {"5", "", "8 / 08.09.2023  ", "T8 P", "1800101123456", "8"},
                                      }));
        EXPECT_EQ(f.Cols(), 7);
        EXPECT_EQ(f.text(4, 1), "LISTA");
        EXPECT_EQ(f.text(8, 4), "Nume si Prenume");
        EXPECT_EQ(f.hLine(14, 1), grid::Thick);
    }
    // Grid widths and footer: label and name in column 5 of rows merged over
    // 5 and 6.
    const grid::Sheet g = lista(Tip6Luni);
    const QList<int> latimi = {30, 60, 130, 200, 110, 60};
    for (int c = 1; c <= 6; ++c)
        EXPECT_EQ(g.columnWidth(c), latimi[c - 1]);
    EXPECT_EQ(g.columnAlignment(5), grid::Align::CenterMiddle);
    EXPECT_EQ(g.text(g.Rows() - 3, 5), "As Social,");
    EXPECT_EQ(*g.mergeAt(g.Rows() - 3, 5), (grid::CellRange{g.Rows() - 3, 5, g.Rows() - 3, 6}));
    EXPECT_EQ(g.text(g.Rows() - 2, 5), "Maria Ionescu");
    EXPECT_EQ(*g.mergeAt(g.Rows() - 2, 5), (grid::CellRange{g.Rows() - 2, 5, g.Rows() - 2, 6}));

    // Nothing selected, workbook: the footer in column 4 of rows 10 and 11
    // merged over 4 to 6.
    o.an = 2000;
    const grid::Sheet w = lista(Tip6Luni, Mediu::Foaie);
    EXPECT_EQ(w.Rows(), 12);
    EXPECT_EQ(w.hLine(9, 1), grid::Thick);
    EXPECT_EQ(w.text(10, 4), "As Social,");
    EXPECT_EQ(*w.mergeAt(10, 4), (grid::CellRange{10, 4, 10, 6}));
    EXPECT_EQ(w.text(11, 4), "Maria Ionescu");
    EXPECT_EQ(*w.mergeAt(11, 4), (grid::CellRange{11, 4, 11, 6}));
}

TEST_F(Beneficiari, AgesAtTheWorkingMonth)
{
    struct Caz {
        int luna, an;
        QString cnp;
        QString varsta;
        bool semnalata;
    };
    const QList<Caz> cazuri = {
        {3, 2024, "5100331123456", "14", false}, // born on the 31st of the working month
        {3, 2024, "5100401123456", "13", false}, // born on the 1st of the month after
        {12, 2024, "5101215123456", "14", false},
        {12, 2024, "5110115123456", "13", false},
        {3, 2024, "6240315123456", "0", false},
        {3, 2024, "5240415123456", "-1", true},
        {3, 2024, "5101315123456", "", true}, // month 13
        {3, 2024, "5100332123456", "", true}, // day 32
        {3, 2024, "", "", true},
        {3, 2024, "X100331123456", "", true},
        {3, 2024, "1800101123456", "44", false},
    };
    for (const Caz& k : cazuri) {
        SCOPED_TRACE(k.cnp.toStdString());
        sui->clear();
        const rapoarte::VarstaLista v =
            rapoarte::VarstaInLista(k.cnp, QDate(k.an, 1, 1).addMonths(k.luna));
        EXPECT_EQ(v.text, k.varsta);
        EXPECT_EQ(v.semnalata, k.semnalata);
        EXPECT_TRUE(sui->messages().isEmpty());
    }
}

TEST_F(Beneficiari, ChildrenAndAdultsByKinshipAndState)
{
    // Application 1 in payment: holder, partner, one member per kinship code.
    familie(1, "Floresti", "Lunga", "3", "", "2");
    persoana(1, "Pop", "Ion", "1800101123456");
    Cerere c;
    c.id = 1;
    c.nr = 230;
    c.data = QDate(2024, 3, 5);
    cerere(c);
    nrDosar(1, 17);
    membru(1, 1, 1);
    for (int rudenie = 2; rudenie <= 10; ++rudenie) {
        persoana(100 + rudenie, QString("R%1").arg(rudenie), "X", "5100331123456");
        membru(1, 100 + rudenie, rudenie);
    }
    // The child of kinship 3 is also on application 2, in payment, and on
    // applications 3 to 5 (states 3, 4, 5); application 2's holder has no row.
    for (int id = 2; id <= 5; ++id) {
        cerereDin(id, QDate(2024, 1, id), id == 2 ? 7 : id);
        membru(id, 103, 3);
    }
    BD().exec("DELETE FROM Membrii WHERE MembruID = 2");

    // In the order of entry: application 1's members, then application 2's.
    for (Mediu m : {Mediu::Grila, Mediu::Foaie}) {
        SCOPED_TRACE(int(m));
        sui->clear();
        const grid::Sheet copii = lista(TipCopii, m);
        EXPECT_EQ(coloana(copii, 4, m), (QStringList{"R3 X", "R6 X", "R7 X", "R8 X", "R9 X", "R10 X", "R3 X"}));
        EXPECT_EQ(coloana(copii, 1, m), (QStringList{"1", "2", "3", "4", "5", "6", "7"}));
        EXPECT_EQ(inregistrari(copii, m).value(0),
                  (QStringList{"1", "17", "230 / 05.03.2024  ", "R3 X", "5100331123456",
                               "Floresti, str. Lunga, nr. 3, ap. 2", "Pop Ion", "14"}));
        // The same child on application 2, whose holder has no row.
        EXPECT_EQ(inregistrari(copii, m).value(6),
                  (QStringList{"7", "", "2 / 02.01.2024  ", "R3 X", "5100331123456", "Loc", "", "14"}));

        const grid::Sheet adulti = lista(TipAdulti, m);
        EXPECT_EQ(coloana(adulti, 4, m), (QStringList{"Pop Ion", "R2 X", "R4 X", "R5 X"}));
        // The holder's own row names the holder twice.
        EXPECT_EQ(coloana(adulti, 7, m), (QStringList{"Pop Ion", "Pop Ion", "Pop Ion", "Pop Ion"}));
        EXPECT_EQ(coloana(adulti, 8, m), (QStringList{"44", "14", "14", "14"}));
    }
}

TEST_F(Beneficiari, TitlesColumnsAndFooters)
{
    struct Caz {
        int tip;
        Mediu m;
        QString titlu, subtitlu, nume, cnp;
        int subsol; // the column of the footer's texts, first of their merged range
    };
    const QList<Caz> cazuri = {
        {TipCopii, Mediu::Grila, "LISTA COPII", " ", "Nume si prenume copil", "CNP copil", 5},
        {TipCopii, Mediu::Foaie, "Lista copii", "", "Nume si prenume copil", "CNP copil", 6},
        {TipAdulti, Mediu::Grila, "LISTA ADULTI", " ", "Nume si prenume adult", "CNP", 5},
        {TipAdulti, Mediu::Foaie, "Lista adulti", "", "Nume si prenume", "CNP", 6},
    };
    dosar(1, "Pop", "Ion", "1800101123456");
    membru(1, 1, 1);
    persoana(2, "Pop", "Ana", "6100331123456");
    membru(1, 2, 3);
    for (const Caz& k : cazuri) {
        SCOPED_TRACE(QString("%1 %2").arg(k.tip).arg(int(k.m)).toStdString());
        sui->clear();
        const grid::Sheet f = lista(k.tip, k.m);
        EXPECT_EQ(f.Cols(), 9);
        EXPECT_EQ(f.text(4, 1), k.titlu);
        EXPECT_EQ(f.text(5, 1), k.subtitlu);
        EXPECT_EQ(f.text(6, 1), "Luna Martie anul 2024");
        const QStringList titluri = {"Nr. Crt.", "Nr dosar", "Nr/Data cerere", k.nume, k.cnp, "Adresa",
                                     "Titular cerere", "Varsta"};
        for (int c = 1; c <= 8; ++c)
            EXPECT_EQ(f.text(8, c), titluri[c - 1]);
        if (k.m == Mediu::Grila) {
            const QList<int> latimi = {30, 60, 130, 200, 120, 250, 200, 60};
            for (int c = 1; c <= 8; ++c)
                EXPECT_EQ(f.columnWidth(c), latimi[c - 1]);
            EXPECT_EQ(f.columnAlignment(8), grid::Align::CenterMiddle);
        }
        EXPECT_EQ(f.kind(9, 8), grid::ValueKind::Number);
        EXPECT_EQ(f.kind(9, 5), grid::ValueKind::Text);
        // One record row, the thick line under it, then the footer whose
        // texts stand in the first column of their merged range.
        EXPECT_EQ(f.hLine(10, 1), grid::Thick);
        EXPECT_EQ(f.text(11, k.subsol), "As Social,");
        EXPECT_EQ(*f.mergeAt(11, k.subsol), (grid::CellRange{11, k.subsol, 11, 8}));
        EXPECT_EQ(f.text(12, k.subsol), "Maria Ionescu");
        EXPECT_EQ(*f.mergeAt(12, k.subsol), (grid::CellRange{12, k.subsol, 12, 8}));
        // The thick left line: the children grid only.
        const bool stanga = k.tip == TipCopii && k.m == Mediu::Grila;
        EXPECT_EQ(f.vLine(9, 1), stanga ? grid::Thick : grid::LineNone);
        for (int c = 2; c <= 8; ++c)
            EXPECT_EQ(f.vLine(9, c), grid::LineNone) << c;
    }
}

TEST_F(Beneficiari, MessagesAfterTheList)
{
    // Two applications in payment counting 2 and 1 children; one suspended
    // counting 5.
    cerereDin(1, QDate(2024, 1, 1), 2, 2);
    cerereDin(2, QDate(2024, 1, 2), 8, 1);
    cerereDin(3, QDate(2024, 1, 3), 3, 5);
    const QStringList cnpuri = {"5100331123456", "5101315123456", "5100332123456", "5240415123456"};
    for (int i = 0; i < cnpuri.size(); ++i) {
        persoana(10 + i, QString("C%1").arg(i), "X", cnpuri[i]);
        membru(i < 2 ? 1 : 2, 10 + i, 3);
    }
    membru(1, 1, 1);
    const QString semnalate = "3 persoane din lista au CNP-ul incorect (varsta lor a ramas necompletata)"
                              " sau varsta negativa pentru ca Luna setata este anterioara lunii nasterii!";
    struct Caz {
        int tip;
        Mediu m;
        QStringList mesaje;
    };
    const QList<Caz> cazuri = {
        {TipCopii, Mediu::Grila, {"4", "Sunt 3 copii", semnalate}},
        {TipCopii, Mediu::Foaie, {semnalate}},
        {TipAdulti, Mediu::Grila, {}},
        {TipAdulti, Mediu::Foaie, {}},
    };
    for (const Caz& k : cazuri) {
        sui->clear();
        const grid::Sheet f = lista(k.tip, k.m);
        EXPECT_EQ(sui->messages(), k.mesaje) << k.tip << " " << int(k.m);
        if (k.tip == TipCopii) {
            EXPECT_EQ(coloana(f, 8, k.m), (QStringList{"14", "", "", "-1"}));
        }
    }

    // The count alone when the allowance counts every listed child.
    BD().exec("UPDATE Cereri SET NrCopii = 3 WHERE CerereID = 2");
    BD().exec("DELETE FROM CereriMembrii WHERE MembruID IN (11, 12, 13)");
    sui->clear();
    lista(TipCopii);
    EXPECT_EQ(sui->messages(), (QStringList{"1", "Sunt 5 copii"}));
    BD().exec("UPDATE Cereri SET NrCopii = 0 WHERE CerereID = 1");
    BD().exec("UPDATE Cereri SET NrCopii = 1 WHERE CerereID = 2");
    sui->clear();
    lista(TipCopii);
    EXPECT_EQ(sui->messages(), QStringList{"1"});

    // Nothing in payment: the count 0, no sum; the left line on the title row.
    BD().exec("UPDATE Cereri SET Stare = 4");
    sui->clear();
    const grid::Sheet gol = lista(TipCopii);
    EXPECT_EQ(sui->messages(), QStringList{"0"});
    EXPECT_EQ(gol.hLine(9, 1), grid::Thick);
    EXPECT_EQ(gol.vLine(8, 1), grid::Thick);
}

// With LibreOffice the Export of the children list writes a copy of its
// grid: that copy is the list's workbook version, which shows no count
// messages; OK still shows them with the grid.
TEST_F(Beneficiari, TheWorkbookCopyOfTheChildrenGridShowsNoCountMessages)
{
    const QByteArray home = qgetenv("HOME"), config = qgetenv("XDG_CONFIG_HOME");
    qputenv("HOME", QFile::encodeName(dir.file("home")));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir.file("home/.config")));
    setariInMemorie().AppWord = 2;
    lunaActivaInMemorie().Luna = 3;
    lunaActivaInMemorie().An = 2024;
    cerereDin(1, QDate(2024, 1, 1), 2, 5);
    persoana(10, "Pop", "Ana", "6100331123456");
    membru(1, 10, 3);

    frmRapoarte w([] {});
    w.cboTipRaport->setCurrentIndex(TipCopii);
    w.cboTipRaport_Click();
    w.cmdExport->click();
    EXPECT_TRUE(sui->messages().isEmpty()) << sui->messages().join("; ").toStdString();
    ASSERT_FALSE(sui->shown().isEmpty());
    EXPECT_EQ(sui->shown().back().kind, ScriptedUi::Kind::StartProgram);
    EXPECT_TRUE(sui->shown().back().arguments.value(0).endsWith(".ods"));
    EXPECT_EQ(coloana(w.grid->sheet(), 4), QStringList{"Pop Ana"});

    sui->clear();
    w.cmdOK->click();
    EXPECT_EQ(sui->messages(), (QStringList{"1", "Sunt 5 copii"}));
    qputenv("HOME", home);
    qputenv("XDG_CONFIG_HOME", config);
}

TEST_F(Beneficiari, ChildrenCountAgreesWithTheListWhenTheAllowanceCountsEveryListedChild)
{
    // Two children, one entrusted for adoption (kinship 10), both counted by
    // the allowance.
    cerereDin(1, QDate(2024, 1, 1), 2, 2);
    persoana(10, "C", "Trei", "5100331123456");
    membru(1, 10, 3);
    persoana(11, "C", "Zece", "5100331123457");
    membru(1, 11, 10);
    // An application in payment whose family row is gone is not listed, and
    // its children are not counted either.
    cerereDin(2, QDate(2024, 1, 2), 2, 4);
    BD().exec("DELETE FROM Familii WHERE FamilieID = 2");

    const grid::Sheet f = lista(TipCopii);
    EXPECT_EQ(coloana(f, 4), (QStringList{"C Trei", "C Zece"}));
    EXPECT_EQ(sui->messages(), QStringList{"2"});
}

// An address longer than its column wraps inside it, its row grown; a short
// one keeps one line. The lists of children, adults and applications and
// the members list, in the grid and in the workbook.
TEST_F(Beneficiari, ALongAddressWrapsInsideItsColumn)
{
    familie(1, "Vadeni", "Stefan cel Mare", "179", "A", "31");
    persoana(1, "Popescu", "Ion", "1800101123456");
    Cerere c;
    c.id = 1;
    cerere(c);
    membru(1, 1, 1);
    persoana(10, "Popescu", "Ana", "6100331123456");
    membru(1, 10, 3);
    cerereDin(2, QDate(2024, 1, 2));
    membru(2, 2, 1);
    persoana(11, "Pop", "Dan", "6100331123457");
    membru(2, 11, 3);

    struct Caz {
        int tip;
        int adresa; // its column
    };
    const Caz cazuri[] = {{TipCopii, 6}, {TipAdulti, 6}, {0, 7}, {21, 4}};
    for (const Caz& k : cazuri) {
        for (Mediu m : {Mediu::Grila, Mediu::Foaie}) {
            SCOPED_TRACE(QString("tip %1 mediu %2").arg(k.tip).arg(int(m)).toStdString());
            const grid::Sheet f = lista(k.tip, m);
            // The first record of each family (a record has its running number).
            int lung = -1, scurt = -1;
            for (int r = 1; r < f.Rows(); ++r) {
                if (f.text(r, 1).toInt() <= 0)
                    continue;
                int& rand = f.text(r, k.adresa).contains("Stefan cel Mare") ? lung : scurt;
                if (rand < 0)
                    rand = r;
            }
            ASSERT_GT(lung, 0);
            ASSERT_GT(scurt, 0);
            const QString adresa = f.text(lung, k.adresa);
            ASSERT_GT(grid::textWidth(adresa, f.cellFont(lung, k.adresa)), f.columnWidth(k.adresa));
            EXPECT_TRUE(f.wrap(lung, k.adresa));
            EXPECT_GE(f.RowHeight(lung), 2 * f.RowHeight(scurt) - 4) << adresa.toStdString();
        }
    }
}

TEST_F(Beneficiari, PrintedFooterStandsWithTheLastChild)
{
    // One application in payment whose children grow one by one: at some
    // counts the footer ("As Social," and the name) would have started the
    // last page alone or been split over two; it never does.
    familie(1, "Floresti", "Lunga", "3", "", "2");
    persoana(1, "Pop", "Ion", "1800101123456");
    Cerere c;
    c.id = 1;
    c.nr = 230;
    c.data = QDate(2024, 3, 5);
    cerere(c);
    nrDosar(1, 17);
    membru(1, 1, 1);
    int singur = 0, impartit = 0;
    for (int n = 1; n <= 110; ++n) {
        SCOPED_TRACE(n);
        persoana(100 + n, QString("Copil%1").arg(n), "Ionut-Alexandru", "5100331123456");
        membru(1, 100 + n, 3);
        grid::Sheet f = lista(TipCopii);
        const int subsol = f.Rows() - randuriSubsol(Mediu::Grila);
        ASSERT_EQ(f.PageSetup().FooterRow, subsol);
        ASSERT_EQ(f.text(subsol + 1, 5), "As Social,");
        grid::SheetGeometry g;
        g.build(f);
        const QSizeF pagina = grid::printableSize(f.PageSetup());
        const std::vector<grid::PageSpan> pagini = grid::paginate(f, g, pagina);
        // The last page holds the whole footer and at least the last child.
        EXPECT_LT(pagini.back().firstRow, subsol);
        EXPECT_EQ(pagini.back().lastRow, f.Rows() - 1);
        if (pagini.size() > 1) {
            EXPECT_LT(pagini[pagini.size() - 2].lastRow, subsol - 1);
        }

        f.PageSetup().FooterRow = 0;
        const std::vector<grid::PageSpan> inainte = grid::paginate(f, g, pagina);
        if (inainte.back().firstRow == subsol)
            ++singur;
        else if (inainte.back().firstRow > subsol)
            ++impartit;
    }
    EXPECT_GT(singur, 0);
    EXPECT_GT(impartit, 0);
}
