// The heating-aid statements window: each mode's title, controls, what it
// lays out at opening and on each choice, where Export goes, and the archive
// button's refusals and success, with the clerk's answers scripted.

#include "heating/frmgrid.h"
#include "heating/arhiva.h"
#include "core/asteptare.h"
#include "platform/db/asteptarebaza.h"
#include "platform/grid/grid.h"
#include "platform/grid/printers.h"
#include "platform/sheetfile/sheetfile.h"
#include "support/calcreader.h"
#include "support/dialogreal.h"
#include "support/douapc.h"
#include "support/incalzire.h"
#include "support/tabelastricata.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <iostream>
#include <sys/wait.h>
#include <unistd.h>

using namespace kestrova;

namespace {

struct CazMod {
    int mod;
    const char* titlu;
    bool ordini, filtru, coduri, arhiva, export_;
    // What the grid shows at opening: the title cell (row 7, column 3),
    // empty when nothing is laid out.
    const char* laDeschidere;
    const char* filtruText;
};

void PrintTo(const CazMod& c, std::ostream* os) { *os << "mod " << c.mod; }

class Moduri : public test::FixtureIncalzire, public ::testing::WithParamInterface<CazMod> {};

TEST_P(Moduri, TitleControlsAndFirstFill)
{
    Standard();
    const CazMod& c = GetParam();
    frmGrid f(c.mod);
    ASSERT_TRUE(f.Deschide());
    EXPECT_EQ(f.windowTitle(), QString::fromLatin1(c.titlu));
    EXPECT_EQ(!f.cboOrd[0]->isHidden(), c.ordini);
    EXPECT_EQ(!f.lblAnexa3->isHidden(), c.ordini);
    EXPECT_EQ(!f.chkExtrage->isHidden(), c.filtru);
    EXPECT_EQ(!f.cboCodAbonat->isHidden(), c.coduri);
    EXPECT_EQ(!f.cmdSave->isHidden(), c.arhiva);
    EXPECT_EQ(f.cmdExport->isEnabled(), c.export_);
    EXPECT_EQ(f.grid->Cell(7, 3).Text(), QString::fromLatin1(c.laDeschidere));
    if (c.filtru) {
        EXPECT_EQ(f.chkExtrage->text(), QString::fromLatin1(c.filtruText));
    }
    // A statement opens in its first order; the archived ones offer their centralizers.
    if (c.ordini) {
        EXPECT_EQ(f.cboOrd[1]->count(), 5);
        EXPECT_EQ(f.cboOrd[0]->currentIndex(), 0);
        EXPECT_EQ(f.cboOrd[1]->currentIndex(), 0);
    }
    EXPECT_EQ(!f.cboCentralizator->isHidden(), c.mod == 15 || c.mod == 16);
    EXPECT_FALSE(f.windowTitle().endsWith(u'-'));
}

INSTANTIATE_TEST_SUITE_P(
    Cazuri, Moduri,
    ::testing::Values(
        CazMod{3, "Situatie centralizatoare (Anexa 3) - lemne", true, false, false, true, true,
               "SITUATIA CENTRALIZATOARE", ""},
        CazMod{4, "Raport statistic (Anexa 4) - lemne", false, true, false, false, true, "",
               "Se extrag si datele din oct-dec 2006"},
        CazMod{5, "Stat de plata - lemne", true, false, false, false, true, "STAT DE PLATA", ""},
        CazMod{6, "Situatie centralizatoare: consumatori individuali - gaz", true, true, false, true, true,
               "SITUATIA CENTRALIZATOARE", "Se extrag si cei cu Diferenta = 0"},
        CazMod{7, "Raport statistic (Anexa 4) - gaz", false, true, false, false, true, "",
               "Se extrag si datele din oct-dec 2006"},
        CazMod{8, "Stat de plata - gaz", true, true, false, false, true, "STAT DE PLATA",
               "Se extrag si cei cu Diferenta = 0"},
        CazMod{9, "Stat de plata: dispozitii pozitive - lemne", true, false, false, false, false,
               "SITUATIA CENTRALIZATOARE", ""},
        CazMod{10, "Stat de plata: dispozitii negative - lemne", true, false, false, false, false,
               "SITUATIA CENTRALIZATOARE", ""},
        CazMod{11, "Stat de plata: dispozitii noi - gaz", true, false, false, false, true, "SITUATIA CENTRALIZATOARE", ""},
        CazMod{12, "Stat de plata: dispozitii de modificare - gaz", true, true, false, false, true,
               "SITUATIA CENTRALIZATOARE", "Se extrag si cei cu Diferenta = 0"},
        CazMod{13, "Situatie centralizatoare: consumatori colectivi - gaz", true, false, true, true, true, "", ""},
        CazMod{14, "Stat de plata: consumatori colectivi - gaz", true, false, true, false, true, "", ""},
        // The latest centralizer (7) is a collective one: its title cell is (7,2).
        CazMod{15, "Situatie centralizatoare colectiv arhivata (Anexa 3) - gaz", true, false, false, false, true, "", ""},
        CazMod{16, "Stat de plata colectiv arhivat (Anexa 3) - gaz", true, false, false, false, true, "", ""},
        CazMod{17, "Stat de plata: dispozitii de incetare - gaz", true, false, false, false, true,
               "SITUATIA CENTRALIZATOARE", ""},
        CazMod{20, "Situatie centralizatoare: toti (consumatori colectivi + individuali) - gaz", true, true, false,
               false, false, "SITUATIA CENTRALIZATOARE", "Se extrag si cei cu Diferenta = 0"},
        CazMod{2, "Form1", false, false, false, false, false, "", ""}),
    [](const auto& i) { return "mod" + std::to_string(i.param.mod); });

// The documents folder, where the workbooks go, of the test's own for its
// life: HOME and the configuration folder under `dir`.
struct DocumentePropriu {
    QByteArray home = qgetenv("HOME"), config = qgetenv("XDG_CONFIG_HOME");
    explicit DocumentePropriu(const test::TempFolder& dir)
    {
        qputenv("HOME", QFile::encodeName(dir.file("home")));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir.file("home/.config")));
    }
    ~DocumentePropriu()
    {
        qputenv("HOME", home);
        qputenv("XDG_CONFIG_HOME", config);
    }
};

using Fereastra = test::FixtureIncalzire;

// Mode 3 opens in the order of entry and follows the order chosen; the
// archived modes take the centralizer asked for.
TEST_F(Fereastra, RefillsOnTheUsersChoices)
{
    Standard();
    frmGrid f(3);
    ASSERT_TRUE(f.Deschide());
    EXPECT_EQ(f.NrCereri, 5);
    EXPECT_EQ(f.grid->Cell(13, 2).Text(), QStringLiteral("Nume101 Prenume101"));
    inc.exec(QStringLiteral("UPDATE Membrii SET Nume = 'Avram' WHERE MembruID = 102"));
    f.cboOrd[0]->setCurrentIndex(3); // Nume
    f.cboOrd_Click();
    EXPECT_EQ(f.NrCereri, 5);
    EXPECT_EQ(f.grid->Cell(13, 2).Text(), QStringLiteral("Avram Prenume102"));

    frmGrid gaz(6);
    ASSERT_TRUE(gaz.Deschide());
    EXPECT_EQ(gaz.NrCereri, 3);
    gaz.chkExtrage->setChecked(true);
    gaz.chkExtrage_Click();
    EXPECT_EQ(gaz.NrCereri, 4);

    frmGrid lemneArhivat(16, 5);
    ASSERT_TRUE(lemneArhivat.Deschide());
    EXPECT_EQ(lemneArhivat.windowTitle(), QStringLiteral("Stat de plata arhivat (Anexa 3) - lemne"));
    EXPECT_EQ(lemneArhivat.NrCereri, 2);

    // A collective code: only one chosen from the list counts.
    frmGrid col(13);
    ASSERT_TRUE(col.Deschide());
    col.cboCodAbonat->setEditText(QStringLiteral("A%"));
    col.cboCodAbonat_Click();
    EXPECT_EQ(sui->messages().last(), QStringLiteral("Selectati un cod din lista!"));
    EXPECT_EQ(col.NrCereri, 0);
    col.cboCodAbonat->setCurrentIndex(col.cboCodAbonat->findText(QStringLiteral("A%1")));
    col.cboCodAbonat_Click();
    EXPECT_EQ(col.NrCereri, 2);
}

// A collective code typed is read as the search reads it: blanks around it
// and the case aside, it is the code the list holds.
TEST_F(Fereastra, ACollectiveCodeTypedIsTheListsCodeWhateverItsCaseAndBlanks)
{
    Standard();
    frmGrid col(13);
    ASSERT_TRUE(col.Deschide());
    col.show();
    const struct {
        const char* tastat;
        bool ales;
    } cazuri[] = {{"A%1", true}, {"a%1", true}, {"A%1 ", true}, {" a%1  ", true}, {"A%", false}, {"A%1x", false}};
    for (const auto& c : cazuri) {
        SCOPED_TRACE(c.tastat);
        col.cboCodAbonat->setCurrentIndex(-1);
        col.cboCodAbonat->setEditText(QString());
        sui->clear();
        col.cboCodAbonat->setFocus();
        QTest::keyClicks(col.cboCodAbonat, QString::fromLatin1(c.tastat));
        // What the completion offered is taken back: the text is as typed.
        col.cboCodAbonat->setEditText(QString::fromLatin1(c.tastat));
        QTest::keyClick(col.cboCodAbonat, Qt::Key_Return);
        EXPECT_EQ(sui->messages().contains(QStringLiteral("Selectati un cod din lista!")), !c.ales)
            << sui->messages().join("\n").toStdString();
        if (c.ales) {
            EXPECT_EQ(col.NrCereri, 2);
        }
    }
}

// A read of the heating file that fails while a statement is laid out again
// (a page of its applications damaged since the window opened), in every
// mode and form: the clerk is told the data cannot be read, naming the file;
// the grid keeps no figure or total of what was read before the failure, no
// application is counted, print, preview, export and archive say why nothing
// is made (before any question), and the file keeps its bytes. An export
// read anew meets the same damage and writes no document.
struct CazNecitit {
    int mod;
    bool douaPerioade = false;
};

void PrintTo(const CazNecitit& c, std::ostream* os) { *os << "mod " << c.mod << (c.douaPerioade ? " 2p" : ""); }

class StatNecitita : public test::FixtureIncalzire, public ::testing::WithParamInterface<CazNecitit> {};

TEST_P(StatNecitita, IsToldNamingTheFileAndShowsNoFigure)
{
    Standard();
    primarie(QStringLiteral("Vrancea"), QStringLiteral("Valea Mare"), QStringLiteral("Ion Popescu"));
    const CazNecitit c = GetParam();
    const incalzire::DescriereMod* m = incalzire::DescrierePentruMod(c.mod);
    ASSERT_NE(m, nullptr);
    const QString fisier = incalzire::CaleFisier(dir.path());
    frmGrid f(c.mod);
    ASSERT_TRUE(f.Deschide());
    if (!f.cboCodAbonat->isHidden()) {
        f.cboCodAbonat->setCurrentIndex(f.cboCodAbonat->findText(QStringLiteral("A%1")));
        f.cboCodAbonat_Click();
    }
    if (c.douaPerioade) {
        f.chkDouaPerioade->setChecked(true);
        f.chkDouaPerioade_Click();
    }
    const auto celule = [&] {
        QStringList t;
        for (int r = 0; r < f.grid->Rows(); ++r)
            for (int k = 0; k < f.grid->Cols(); ++k)
                if (!f.grid->Cell(r, k).Text().isEmpty())
                    t << f.grid->Cell(r, k).Text();
        return t;
    };
    ASSERT_FALSE(celule().isEmpty()) << "a statement is shown before the damage";

    test::StricaTabela(fisier, QStringLiteral("Cereri"));
    QFile citit(fisier);
    ASSERT_TRUE(citit.open(QIODevice::ReadOnly));
    const QByteArray octeti = citit.readAll();
    citit.close();

    // The export reads the statement again: nothing is written of a part read.
    if (f.cmdExport->isEnabled()) {
        sui->clear();
        sui->answer(Answer::Yes);
        f.cmdExport_Click();
        ASSERT_EQ(sui->messages().size(), 2) << sui->messages().join("\n").toStdString(); // the question, then
        EXPECT_TRUE(sui->messages()[1].startsWith(
            QStringLiteral("Datele situatiei nu pot fi citite din baza de date a ajutoarelor de incalzire %1, de aceea "
                           "nu s-a facut nici un document.")
                .arg(QDir::toNativeSeparators(fisier))))
            << sui->messages()[1].toStdString();
    }

    sui->clear();
    if (m->fel == incalzire::FelStat::Arhivat)
        f.cboCentralizator_Click();
    else if (m->fel == incalzire::FelStat::Anexa4)
        f.chkExtrage_Click();
    else
        f.cboOrd_Click();
    ASSERT_EQ(sui->messages().size(), 1) << sui->messages().join("\n").toStdString();
    const QString mesaj = sui->messages()[0];
    EXPECT_TRUE(mesaj.startsWith(QStringLiteral("Datele situatiei nu pot fi citite din baza de date a ajutoarelor de "
                                                "incalzire %1, de aceea nu se afiseaza nici o cifra")
                                     .arg(QDir::toNativeSeparators(fisier))))
        << mesaj.toStdString();
    EXPECT_TRUE(mesaj.contains(QStringLiteral("Baza de date este deteriorata."))) << mesaj.toStdString();
    EXPECT_EQ(celule(), QStringList());
    EXPECT_EQ(f.NrCereri, 0);
    EXPECT_TRUE(f.grid->AutoRedraw());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);

    // Nothing is printed of an empty grid, and the export reads again.
    for (QPushButton* b : {f.cmdPreview, f.cmdPrint, f.cmdPrintPage}) {
        sui->clear();
        b->click();
        ASSERT_EQ(sui->messages().size(), 1) << b->objectName().toStdString();
        EXPECT_TRUE(sui->messages()[0].contains(QDir::toNativeSeparators(fisier)));
        EXPECT_TRUE(sui->messages()[0].contains(QStringLiteral("nu este nimic de")));
    }
    if (f.cmdExport->isEnabled()) {
        sui->clear();
        f.cmdExport_Click();
        ASSERT_EQ(sui->messages().size(), 1);
        EXPECT_TRUE(sui->messages()[0].contains(QStringLiteral("nu este nimic de exportat")));
        EXPECT_TRUE(sui->allRepliesUsed()) << "asked";
    }
    if (!f.cmdSave->isHidden()) {
        sui->clear();
        f.cmdSave_Click();
        ASSERT_EQ(sui->messages().size(), 1);
        EXPECT_FALSE(sui->messages()[0].contains(QStringLiteral("Nu exista nici o cerere")));
    }
    ASSERT_TRUE(citit.open(QIODevice::ReadOnly));
    EXPECT_EQ(citit.readAll(), octeti);
}

INSTANTIATE_TEST_SUITE_P(
    Moduri, StatNecitita,
    ::testing::ValuesIn([] {
        std::vector<CazNecitit> v;
        for (const incalzire::DescriereMod& m : incalzire::TabelModuri()) {
            v.push_back({m.numar});
            if (m.controale.douaPerioade)
                v.push_back({m.numar, true});
        }
        return v;
    }()),
    [](const auto& i) { return "mod" + std::to_string(i.param.mod) + (i.param.douaPerioade ? "_2p" : ""); });

// An amount stored as "abc" in every application of the heating file, in
// every mode and form: the statement, the statistics and the archived
// centralizers alike tell the data cannot be read, naming the value, and
// show no figure, no total and no count.
class SumaNecitita : public test::FixtureIncalzire, public ::testing::WithParamInterface<CazNecitit> {};

TEST_P(SumaNecitita, IsToldAndNothingIsCounted)
{
    Standard();
    primarie(QStringLiteral("Vrancea"), QStringLiteral("Valea Mare"), QStringLiteral("Ion Popescu"));
    const CazNecitit c = GetParam();
    inc.exec(QStringLiteral("UPDATE Cereri SET Cuantum = 'abc'"));
    frmGrid f(c.mod);
    sui->clear();
    ASSERT_TRUE(f.Deschide());
    if (!f.cboCodAbonat->isHidden()) {
        f.cboCodAbonat->setCurrentIndex(f.cboCodAbonat->findText(QStringLiteral("A%1")));
        f.cboCodAbonat_Click();
    }
    if (c.douaPerioade) {
        f.chkDouaPerioade->setChecked(true);
        f.chkDouaPerioade_Click();
    }
    ASSERT_FALSE(sui->messages().isEmpty());
    const QString mesaj = sui->messages().last();
    EXPECT_TRUE(mesaj.startsWith(QStringLiteral("Datele situatiei nu pot fi citite"))) << mesaj.toStdString();
    EXPECT_TRUE(mesaj.contains(QStringLiteral("\"abc\""))) << mesaj.toStdString();
    // No figure: no cell holds a digit.
    for (int r = 0; r < f.grid->Rows(); ++r)
        for (int k = 0; k < f.grid->Cols(); ++k)
            EXPECT_FALSE(f.grid->Cell(r, k).Text().contains(QRegularExpression(QStringLiteral("[0-9]"))))
                << r << "," << k << ": " << f.grid->Cell(r, k).Text().toStdString();
    EXPECT_EQ(f.NrCereri, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Moduri, SumaNecitita,
    ::testing::ValuesIn([] {
        std::vector<CazNecitit> v;
        for (const incalzire::DescriereMod& m : incalzire::TabelModuri()) {
            v.push_back({m.numar});
            if (m.controale.douaPerioade)
                v.push_back({m.numar, true});
        }
        return v;
    }()),
    [](const auto& i) { return "mod" + std::to_string(i.param.mod) + (i.param.douaPerioade ? "_2p" : ""); });

// The town hall is read from the register beside the heating file: a damage
// met there names the register, never the heating file, and the grid is
// emptied all the same.
TEST_F(Fereastra, ARegisterThatCannotBeReadIsNamedNotTheHeatingFile)
{
    Standard();
    primarie(QStringLiteral("Vrancea"), QStringLiteral("Valea Mare"), QStringLiteral("Ion Popescu"));
    frmGrid f(3);
    ASSERT_TRUE(f.Deschide());
    ASSERT_EQ(f.NrCereri, 5);
    test::StricaTabela(BD().file(), QStringLiteral("DatePrimarie"));
    sui->clear();
    f.cboOrd_Click();
    ASSERT_EQ(sui->messages().size(), 1) << sui->messages().join("\n").toStdString();
    EXPECT_TRUE(sui->messages()[0].startsWith(
        QStringLiteral("Datele situatiei nu pot fi citite din baza de date %1, de aceea nu se afiseaza nici o cifra")
            .arg(QDir::toNativeSeparators(BD().file()))))
        << sui->messages()[0].toStdString();
    EXPECT_FALSE(sui->messages()[0].contains(incalzire::NumeFisier())) << sui->messages()[0].toStdString();
    EXPECT_EQ(f.NrCereri, 0);
    EXPECT_EQ(f.grid->Rows(), 1);
}

// A failing query is shown, and the grid draws again.
TEST_F(Fereastra, AFailedFillIsShownAndTheGridRedraws)
{
    Standard();
    frmGrid f(5);
    ASSERT_TRUE(f.Deschide());
    inc.exec(QStringLiteral("DROP TABLE Membrii"));
    const qsizetype inainte = sui->messages().size();
    f.cboOrd[0]->setCurrentIndex(1);
    f.cboOrd_Click();
    EXPECT_GT(sui->messages().size(), inainte);
    EXPECT_TRUE(f.grid->AutoRedraw());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// Without an active session the window warns, lays nothing out and refuses
// to export, preview or print an empty statement, each with its reason and
// before asking anything; an archived centralizer is shown, previewed and
// exported all the same.
TEST_F(Fereastra, NoActiveSessionLaysNothingOutAndRefusesTheExport)
{
    Standard();
    inc.exec(QStringLiteral("UPDATE Sesiuni SET Activ = 0"));
    for (int mod : {3, 4, 6, 8, 13, 20}) {
        SCOPED_TRACE(mod);
        sui->clear();
        frmGrid f(mod);
        ASSERT_TRUE(f.Deschide());
        EXPECT_EQ(f.grid->Cell(7, 3).Text(), QString());
        EXPECT_EQ(sui->messages(), QStringList{incalzire::MesajFaraSesiune()});
        bool scris = false;
        f.exporta = [&](const grid::Sheet&, const QString&) { return scris = true; };
        sui->clear();
        f.cmdExport_Click();
        EXPECT_FALSE(scris);
        if (f.cmdExport->isEnabled()) {
            EXPECT_EQ(sui->messages(), QStringList{incalzire::MesajExportFaraSesiune()});
        }
        sui->clear();
        for (QPushButton* b : {f.cmdPreview, f.cmdPrint, f.cmdPrintPage})
            b->click();
        const QString tiparirea = incalzire::MesajFaraSesiunePentru(QStringLiteral("tiparirea"));
        EXPECT_EQ(sui->messages(),
                  (QStringList{incalzire::MesajFaraSesiunePentru(QStringLiteral("previzualizarea")), tiparirea, tiparirea}));
        EXPECT_EQ(sui->shown().size(), 3) << "no question, no preview";
    }
    EXPECT_EQ(incalzire::MesajFaraSesiunePentru(QStringLiteral("tiparirea")),
              QStringLiteral("Nu exista nici o sesiune activa in baza de date a ajutoarelor de incalzire, motiv pentru "
                             "care nu se poate face tiparirea."));
    frmGrid arhivat(16, 5);
    ASSERT_TRUE(arhivat.Deschide());
    EXPECT_EQ(arhivat.NrCereri, 2);
    sui->clear();
    sui->answer(Answer::No);
    arhivat.cmdPrint->click();
    EXPECT_EQ(sui->messages(), QStringList{QStringLiteral("Doriti sa tipariti toate paginile?")});
    bool scris = false;
    arhivat.exporta = [&](const grid::Sheet&, const QString&) { return scris = true; };
    sui->answer(Answer::Yes);
    arhivat.cmdExport_Click();
    EXPECT_TRUE(scris);
}

// The archived statement's window with no centralizer archived shows no
// statement: "Vizualizare" says there is nothing to show, "Tiparire" and
// "Tiparire pagina" that there is nothing to print, "Export Excel" that
// there is nothing to export, and the grid's own "Fisier PDF..." that it is
// empty; nothing is asked, no blank page goes to the printer or a file and
// no workbook is written.
TEST_F(Fereastra, AnArchivedStatementWithNoArchiveHasNothingToPrintOrExport)
{
    Standard();
    inc.exec(QStringLiteral("UPDATE Cereri SET CentralizatorID = NULL"));
    inc.exec(QStringLiteral("DELETE FROM Centralizatoare"));
    for (int mod : {15, 16}) { // "Centralizator arhivat", "Stat de plata arhivat"
        SCOPED_TRACE(mod);
        frmGrid f(mod);
        ASSERT_TRUE(f.Deschide());
        ASSERT_EQ(f.cboCentralizator->count(), 0);
        ASSERT_TRUE(f.cmdExport->isEnabled());
        bool scris = false;
        f.exporta = [&](const grid::Sheet&, const QString&) { return scris = true; };
        sui->clear();
        f.cmdPreview->click();
        f.cmdPrint->click();
        f.cmdPrintPage->click();
        f.cmdExport->click();
        const QString pdf = dir.file(QStringLiteral("gol.pdf"));
        sui->text(pdf);
        EXPECT_FALSE(f.grid->SavePdf());
        const QString nimic = QStringLiteral("Nu exista nici un centralizator arhivat: nu este nimic de tiparit.");
        EXPECT_EQ(sui->messages(),
                  (QStringList{QStringLiteral("Nu exista nici un centralizator arhivat: nu este nimic de previzualizat."),
                               nimic, nimic,
                               QStringLiteral("Nu exista nici un centralizator arhivat: nu este nimic de exportat."),
                               MesajNimicDeTiparit()}));
        EXPECT_EQ(sui->shown().size(), 5) << "no question, no preview, no file asked";
        EXPECT_FALSE(scris);
        EXPECT_FALSE(QFile::exists(pdf));
    }
}

// The window's season closed on another PC (another connection to the same
// file) after the window opened, or replaced by a new one: preview, print,
// export and archive are each refused with the reason, before anything is
// asked; nothing is written, stored or marked. Opened again, the season is
// exported as before.
TEST_F(Fereastra, ASeasonClosedOnAnotherPCRefusesEveryActionOnItsStatement)
{
    Standard();
    const QString schimbata = QStringLiteral("Sesiunea activa a ajutoarelor de incalzire s-a schimbat de cand a fost "
                                             "deschisa fereastra, motiv pentru care nu se poate face %1. Inchideti "
                                             "fereastra si deschideti-o din nou.");
    const struct {
        const char* nume;
        QStringList inchide;  // what the other PC does
        std::function<QString(const QString&)> refuz;
    } cazuri[] = {
        {"closed", {QStringLiteral("UPDATE Sesiuni SET Activ = 0 WHERE SesiuneID = 2")},
         [](const QString& a) { return incalzire::MesajFaraSesiunePentru(a); }},
        {"another opened", {QStringLiteral("UPDATE Sesiuni SET Activ = 0"),
                            QStringLiteral("INSERT INTO Sesiuni (SesiuneID, AnActiv, Activ) VALUES (3, 2008, 1)")},
         [&](const QString& a) { return schimbata.arg(a); }},
    };
    const auto numar = [&](const char* sql) { return inc.scalar(QString::fromLatin1(sql)).toInt(); };
    for (const auto& c : cazuri) {
        for (int mod : {3, 6, 13}) {
            SCOPED_TRACE(testing::Message() << c.nume << ", mod " << mod);
            frmGrid f(mod);
            ASSERT_TRUE(f.Deschide());
            if (mod == 13) {
                f.cboCodAbonat->setCurrentIndex(f.cboCodAbonat->findText(QStringLiteral("A%1")));
                f.cboCodAbonat_Click();
            }
            ASSERT_GT(f.NrCereri, 0);
            bool scris = false;
            f.exporta = [&](const grid::Sheet&, const QString&) { return scris = true; };
            Database altPC;
            altPC.open(incalzire::CaleFisier(dir.path()));
            for (const QString& sql : c.inchide)
                altPC.exec(sql);
            altPC.close();

            sui->clear();
            f.cmdExport_Click();
            f.cmdSave_Click();
            for (QPushButton* b : {f.cmdPreview, f.cmdPrint, f.cmdPrintPage})
                b->click();
            EXPECT_EQ(sui->messages(), (QStringList{c.refuz(QStringLiteral("exportul")), c.refuz(QStringLiteral("arhivarea")),
                                                    c.refuz(QStringLiteral("previzualizarea")),
                                                    c.refuz(QStringLiteral("tiparirea")),
                                                    c.refuz(QStringLiteral("tiparirea"))}));
            EXPECT_EQ(sui->shown().size(), 5) << "no question, no name asked, no preview";
            EXPECT_FALSE(scris);
            EXPECT_EQ(numar("SELECT COUNT(*) FROM Centralizatoare"), 3);
            EXPECT_EQ(numar("SELECT COUNT(*) FROM Cereri WHERE CentralizatorID > 7"), 0);

            // The season open again: the same window exports.
            inc.exec(QStringLiteral("DELETE FROM Sesiuni WHERE SesiuneID = 3"));
            inc.exec(QStringLiteral("UPDATE Sesiuni SET Activ = 1 WHERE SesiuneID = 2"));
            sui->clear();
            sui->answer(Answer::Yes);
            f.cmdExport_Click();
            EXPECT_TRUE(scris);
        }
    }
}

// A Ui whose name box is answered while another PC closes the season: the
// close is committed after the window's check and before the archive's write.
class UiInchideSesiunea : public ScriptedUi {
public:
    explicit UiInchideSesiunea(QString fisier) : m_fisier(std::move(fisier)) {}
    std::optional<QString> inputBox(const QString& prompt, const QString& title, const QString& text) override
    {
        Database altPC;
        altPC.open(m_fisier);
        altPC.exec(QStringLiteral("UPDATE Sesiuni SET Activ = 0 WHERE SesiuneID = 2"));
        return ScriptedUi::inputBox(prompt, title, text);
    }

private:
    QString m_fisier;
};

TEST_F(Fereastra, ASeasonClosedWhileTheArchiveIsNamedStoresAndMarksNothing)
{
    Standard();
    frmGrid f(3);
    ASSERT_TRUE(f.Deschide());
    ASSERT_EQ(f.NrCereri, 5);
    const auto nearhivate = [&] {
        return inc.scalar(QStringLiteral("SELECT COUNT(*) FROM Cereri WHERE CentralizatorID IS NULL OR "
                                         "CentralizatorID = 0")).toInt();
    };
    const int inainte = nearhivate();
    auto* ecran = new UiInchideSesiunea(incalzire::CaleFisier(dir.path()));
    std::unique_ptr<Ui> vechi = setUi(std::unique_ptr<Ui>(ecran));
    const auto inapoi = qScopeGuard([&] { setUi(std::move(vechi)); });
    ecran->answer(Answer::Yes).text(QStringLiteral("Lemne ianuarie"));
    f.cmdSave_Click();
    ASSERT_EQ(ecran->messages().size(), 2);
    EXPECT_TRUE(ecran->messages()[0].startsWith(QStringLiteral("ATENTIE! Arhivarea")));
    EXPECT_EQ(ecran->messages()[1], incalzire::MesajFaraSesiunePentru(QStringLiteral("arhivarea")));
    EXPECT_TRUE(ecran->allRepliesUsed());
    EXPECT_EQ(inc.scalar(QStringLiteral("SELECT COUNT(*) FROM Centralizatoare")).toInt(), 3);
    EXPECT_EQ(inc.scalar(QStringLiteral("SELECT COUNT(*) FROM Cereri WHERE CentralizatorID > 7")).toInt(), 0);
    EXPECT_EQ(nearhivate(), inainte);
}

// Enter on the archive's real question, pressed without reading it, answers
// "Nu": no name is asked, nothing is archived.
TEST_F(Fereastra, EnterOnTheArchiveQuestionArchivesNothing)
{
    Standard();
    frmGrid f(3);
    ASSERT_TRUE(f.Deschide());
    const auto nearhivate = [&] {
        return inc.scalar(QStringLiteral("SELECT COUNT(*) FROM Cereri WHERE CentralizatorID IS NULL OR "
                                         "CentralizatorID = 0")).toInt();
    };
    const int inainte = nearhivate();
    const int centralizatoare = inc.scalar(QStringLiteral("SELECT COUNT(*) FROM Centralizatoare")).toInt();
    test::CuDialoguriReale reale;
    QString intrebare;
    test::Clerc clerc({{0, [&](QDialog* d) {
                      auto* box = qobject_cast<QMessageBox*>(d);
                      ASSERT_NE(box, nullptr);
                      intrebare = box->text();
                      // The key goes where the clerk's would: to the box's focused button.
                      QWidget* tinta = QApplication::focusWidget();
                      QTest::keyClick(tinta && d->isAncestorOf(tinta) ? tinta : d, Qt::Key_Return);
                  }},
                  // The name the archive would ask next, given up.
                  {0, [](QDialog* d) { d->reject(); }}});
    f.cmdSave_Click();
    ASSERT_EQ(clerc.vazute().size(), 1) << "only the question, no name asked";
    EXPECT_FALSE(clerc.vazute()[0].blocat);
    EXPECT_TRUE(intrebare.startsWith(QStringLiteral("ATENTIE! Arhivarea"))) << intrebare.toStdString();
    EXPECT_EQ(nearhivate(), inainte);
    EXPECT_EQ(inc.scalar(QStringLiteral("SELECT COUNT(*) FROM Centralizatoare")).toInt(), centralizatoare);
}

// A Ui on which another PC closes the window's season while the clerk is
// asked something: the question, page box or file dialog whose text starts
// with `la` (empty: never).
class UiInchideLaIntrebare : public ScriptedUi {
public:
    UiInchideLaIntrebare(QString fisier, QString la) : m_fisier(std::move(fisier)), m_la(std::move(la)) {}
    Answer ask(const QString& text, MsgButtons b, MsgIcon i, const QString& t, std::optional<Answer> d) override
    {
        inchide(text);
        return ScriptedUi::ask(text, b, i, t, d);
    }
    std::optional<QString> inputBox(const QString& prompt, const QString& title, const QString& text) override
    {
        inchide(prompt);
        return ScriptedUi::inputBox(prompt, title, text);
    }
    QString chooseSaveFile(const QString& title, const QString& suggested, const QString& filter) override
    {
        inchide(title);
        return ScriptedUi::chooseSaveFile(title, suggested, filter);
    }

private:
    void inchide(const QString& text)
    {
        if (m_la.isEmpty() || !text.startsWith(m_la))
            return;
        Database altPC;
        altPC.open(m_fisier);
        altPC.exec(QStringLiteral("UPDATE Sesiuni SET Activ = 0 WHERE SesiuneID = 2"));
    }
    QString m_fisier;
    QString m_la;
};

// The season closed on another PC while the export's question, the print's
// question, the page box or the PDF file dialog is open: the clerk's answer
// writes nothing, opens nothing and is told why. The same steps with the
// season still open write the file: what the refusal stops is the write.
TEST_F(Fereastra, ASeasonClosedWhileAQuestionIsOpenWritesNothing)
{
    Standard();
    setariInMemorie().AppWord = 1;
    const DocumentePropriu documente(dir);
    ASSERT_TRUE(SetCurrentPrinter(FisierPdf()));
    const QString pdf = dir.file("stat.pdf");
    const QString exportul = QStringLiteral("Exportul va dura");
    const QString toate = QStringLiteral("Doriti sa tipariti toate paginile?");
    const QString pagina = QStringLiteral("Introduceti nr paginii");
    const struct {
        const char* nume;
        int mod;
        QString la;          // what is open when the season closes
        QString actiune;     // as the refusal names it
        std::function<void(frmGrid&, ScriptedUi&)> fa;
    } cazuri[] = {
        {"export, wood", 3, exportul, QStringLiteral("exportul"),
         [](frmGrid& f, ScriptedUi& u) { u.answer(Answer::Yes); f.cmdExport->click(); }},
        {"export, individual gas", 6, exportul, QStringLiteral("exportul"),
         [](frmGrid& f, ScriptedUi& u) { u.answer(Answer::Yes); f.cmdExport->click(); }},
        {"export, statistical report", 4, exportul, QStringLiteral("exportul"),
         [](frmGrid& f, ScriptedUi& u) { u.answer(Answer::Yes); f.cmdExport->click(); }},
        {"print, its question", 3, toate, QStringLiteral("tiparirea"),
         [&](frmGrid& f, ScriptedUi& u) { u.answer(Answer::Yes).text(pdf); f.cmdPrint->click(); }},
        {"print, the file dialog", 3, FisierPdf(), QStringLiteral("tiparirea"),
         [&](frmGrid& f, ScriptedUi& u) { u.answer(Answer::Yes).text(pdf); f.cmdPrint->click(); }},
        {"print a page, the page box", 6, pagina, QStringLiteral("tiparirea"),
         [&](frmGrid& f, ScriptedUi& u) { u.text(QStringLiteral("1")).text(pdf); f.cmdPrintPage->click(); }},
        {"print a page, the file dialog", 6, FisierPdf(), QStringLiteral("tiparirea"),
         [&](frmGrid& f, ScriptedUi& u) { u.text(QStringLiteral("1")).text(pdf); f.cmdPrintPage->click(); }},
    };
    // The workbooks in the documents folder, and the PDF named in the dialog.
    const auto scrise = [&] {
        QStringList v = QDir(sheetfile::FolderDocumente()).entryList(QDir::Files);
        if (QFile::exists(pdf))
            v << pdf;
        return v;
    };
    for (const auto& c : cazuri) {
        for (const bool inchisa : {true, false}) {
            SCOPED_TRACE(testing::Message() << c.nume << (inchisa ? ", closed" : ", still open"));
            inc.exec(QStringLiteral("UPDATE Sesiuni SET Activ = 1 WHERE SesiuneID = 2"));
            QDir(sheetfile::FolderDocumente()).removeRecursively();
            QFile::remove(pdf);
            frmGrid f(c.mod);
            ASSERT_TRUE(f.Deschide());
            if (c.mod != 4) {
                ASSERT_GT(f.NrCereri, 0);
            }
            auto* ecran = new UiInchideLaIntrebare(incalzire::CaleFisier(dir.path()), inchisa ? c.la : QString());
            std::unique_ptr<Ui> vechi = setUi(std::unique_ptr<Ui>(ecran));
            const auto inapoiUi = qScopeGuard([&] { setUi(std::move(vechi)); });
            c.fa(f, *ecran);
            EXPECT_TRUE(ecran->allRepliesUsed());
            bool deschis = false;
            for (const ScriptedUi::Shown& s : ecran->shown())
                deschis = deschis || s.kind == ScriptedUi::Kind::OpenExternal || s.kind == ScriptedUi::Kind::StartProgram;
            if (inchisa) {
                EXPECT_EQ(scrise(), QStringList());
                EXPECT_FALSE(deschis);
                ASSERT_FALSE(ecran->messages().isEmpty());
                EXPECT_EQ(ecran->messages().last(), incalzire::MesajFaraSesiunePentru(c.actiune));
            } else {
                EXPECT_EQ(scrise().size(), 1) << ecran->messages().join(" | ").toStdString();
            }
        }
    }
}

TEST_F(Fereastra, AFileThatCannotBeMadeKeepsTheWindowClosed)
{
    setariInMemorie().CaleBD = dir.file(QStringLiteral("nu-exista/nici-aici"));
    test::TempFolder alt;
    setariInMemorie().CaleBD = alt.write(QStringLiteral("fisier"), "x"); // a file where the folder should be
    frmGrid f(3);
    EXPECT_FALSE(f.Deschide());
    EXPECT_EQ(sui->messages().size(), 1);
}

struct CazExport {
    int mod;
    const char* tip;   // the report type the workbook is named by
    const char* celula; // (12,1)
};

TEST_F(Fereastra, ExportWritesTheModesStatement)
{
    Standard();
    const CazExport cazuri[] = {
        {3, "Situatie centralizatoare (Anexa 3) - lemne", "NR. CRT"},
        {5, "Stat de plata - lemne", "NR. CRT"},
        {6, "Situatie centralizatoare: consumatori individuali - gaz", "nr. crt"},
        {8, "Stat de plata - gaz", "nr. crt"},
        {11, "Stat de plata: dispozitii noi - gaz", "nr. crt"},
        {12, "Stat de plata: dispozitii de modificare - gaz", "nr. crt"},
        {17, "Stat de plata: dispozitii de incetare - gaz", "nr. crt"},
        {15, "Situatie centralizatoare colectiv arhivata (Anexa 3) - gaz", "nr. crt"},
    };
    for (const CazExport& c : cazuri) {
        SCOPED_TRACE(c.mod);
        frmGrid f(c.mod);
        ASSERT_TRUE(f.Deschide());
        QString tip;
        grid::Sheet scris;
        f.exporta = [&](const grid::Sheet& s, const QString& t) {
            tip = t;
            scris = s;
            return true;
        };
        sui->answer(Answer::No);
        f.cmdExport_Click();
        EXPECT_EQ(tip, QString());
        sui->answer(Answer::Yes);
        f.cmdExport_Click();
        EXPECT_EQ(tip, QString::fromLatin1(c.tip));
        EXPECT_EQ(scris.Cell(12, 1).Text(), QString::fromLatin1(c.celula));
    }
    // Collective: a code not chosen from the list is refused before asking.
    frmGrid col(14);
    ASSERT_TRUE(col.Deschide());
    bool scris = false;
    col.exporta = [&](const grid::Sheet&, const QString&) { return scris = true; };
    col.cboCodAbonat->setEditText(QStringLiteral("O'"));
    col.cmdExport_Click();
    EXPECT_FALSE(scris);
    EXPECT_EQ(sui->messages().last(), QStringLiteral("Selectati un cod din lista!"));
    col.cboCodAbonat->setCurrentIndex(col.cboCodAbonat->findText(QStringLiteral("O'N")));
    sui->answer(Answer::Yes);
    col.cmdExport_Click();
    EXPECT_TRUE(scris);
}

// The wood statements (current and archived) offer the two payment periods:
// ticked, the grid and the export show the statement with both periods and
// their total; cleared, the one-period statement comes back.
TEST_F(Fereastra, WoodStatementsOfferTheTwoPeriods)
{
    Standard();
    primarie(QStringLiteral("Olt"), QStringLiteral("Valea Mare"), QStringLiteral("Ion Primarul"));
    const QString totalDoua = QStringLiteral("TOTAL NOV - MARTIE  -LEI- ");
    for (int mod : {3, 4, 6, 8, 9, 13}) {
        frmGrid f(mod);
        ASSERT_TRUE(f.Deschide());
        EXPECT_EQ(!f.chkDouaPerioade->isHidden(), mod == 3) << mod;
    }
    frmGrid f(5);
    ASSERT_TRUE(f.Deschide());
    EXPECT_FALSE(f.chkDouaPerioade->isHidden());
    f.cboOrd[0]->setCurrentIndex(0);
    f.cboOrd_Click();
    const int randuri = f.NrCereri;
    ASSERT_GT(randuri, 0);
    EXPECT_NE(f.grid->Cell(12, 13).Text(), totalDoua);

    f.chkDouaPerioade->setChecked(true);
    f.chkDouaPerioade_Click();
    EXPECT_EQ(f.grid->Cell(12, 13).Text(), totalDoua);
    EXPECT_EQ(f.NrCereri, randuri);
    grid::Sheet scris;
    f.exporta = [&](const grid::Sheet& s, const QString&) {
        scris = s;
        return true;
    };
    sui->answer(Answer::Yes);
    f.cmdExport_Click();
    EXPECT_EQ(scris.Cell(12, 13).Text(), totalDoua);
    sui->clear();

    f.chkDouaPerioade->setChecked(false);
    f.chkDouaPerioade_Click();
    EXPECT_NE(f.grid->Cell(12, 13).Text(), totalDoua);
    EXPECT_EQ(f.NrCereri, randuri);

    frmGrid arhivat(16, 5);
    ASSERT_TRUE(arhivat.Deschide());
    EXPECT_FALSE(arhivat.chkDouaPerioade->isHidden());
    arhivat.chkDouaPerioade->setChecked(true);
    arhivat.chkDouaPerioade_Click();
    EXPECT_EQ(arhivat.grid->Cell(12, 13).Text(), totalDoua);
    EXPECT_EQ(arhivat.NrCereri, 2);
    EXPECT_TRUE(sui->messages().isEmpty()) << sui->messages().join("\n").toStdString();
}

TEST_F(Fereastra, ArchiveRefusesThenStoresTheNamedCentralizer)
{
    Standard();
    // A month without applications: nothing to archive.
    lunaActivaInMemorie().Luna = 5;
    frmGrid gol(3);
    ASSERT_TRUE(gol.Deschide());
    gol.cmdSave_Click();
    EXPECT_EQ(sui->messages().last(), QStringLiteral("Nu exista nici o cerere pentru arhivare"));

    lunaActivaInMemorie().Luna = 1;
    frmGrid f(3);
    ASSERT_TRUE(f.Deschide());

    const QString treizeci(30, u'x');
    const struct {
        QString nume;
        const char* mesaj;
    } refuzuri[] = {{QString(treizeci + u'y'), "Denumirea centralizatorului trebuie sa fie de maxim 30 caractere"},
                    {QString(), "Introduceti o denumire!"},
                    {QStringLiteral("   "), "Introduceti o denumire!"}};
    for (const auto& r : refuzuri) {
        sui->answer(Answer::Yes).text(r.nume);
        f.cmdSave_Click();
        EXPECT_EQ(sui->messages().last(), QString::fromLatin1(r.mesaj));
    }
    // "Anulare" gives the archive up: the question, and no word after it.
    const qsizetype mesaje = sui->messages().size();
    sui->answer(Answer::Yes).cancelText();
    f.cmdSave_Click();
    EXPECT_EQ(sui->messages().size(), mesaje + 1) << sui->messages().last().toStdString();
    EXPECT_TRUE(sui->messages().last().endsWith("Sigur vreti sa ARHIVATI?")) << sui->messages().last().toStdString();
    sui->answer(Answer::No);
    f.cmdSave_Click();
    EXPECT_EQ(inc.scalar(QStringLiteral("SELECT COUNT(*) FROM Centralizatoare")).toInt(), 3);

    sui->answer(Answer::Yes).text(treizeci);
    f.cmdSave_Click();
    EXPECT_EQ(sui->messages().last(), QStringLiteral("Arhivare finalizata cu succes!"));
    EXPECT_EQ(inc.scalar(QStringLiteral("SELECT Denumire FROM Centralizatoare WHERE CentralizatorID = 8")).toString(),
              treizeci);
    EXPECT_EQ(inc.scalar(QStringLiteral("SELECT COUNT(*) FROM Cereri WHERE CentralizatorID = 8")).toInt(), 2);
}

// The heating file, or its folder, made readable only after the window
// opened (the connection the window holds could still write into the
// file): the archive is refused before its question, naming the file or the
// folder, and nothing is written, not even a journal; once the file can be
// written again, the archive goes through. Root, whom the permission bits
// do not stop, is stopped by the immutable attribute (DoarCitire).
TEST_F(Fereastra, AFileOrFolderMadeReadOnlyAfterTheWindowOpenedIsRefusedBeforeTheArchiveQuestion)
{
    Standard();
    lunaActivaInMemorie().Luna = 1;
    const QString fisier = incalzire::CaleFisier(dir.path());
    const auto octeti = [&] {
        QFile q(fisier);
        return q.open(QIODevice::ReadOnly) ? q.readAll() : QByteArray();
    };
    const QString urmare = QStringLiteral(". Nu s-a schimbat nimic in fisier. Cereti persoanei care se ocupa de "
                                          "calculatoare sa faca din nou posibila scrierea, apoi incercati din nou.");
    const struct {
        const char* nume;
        QString cale;
        bool folder;
        QString mesaj;
    } cazuri[] = {
        {"the file", fisier, false,
         "Nu se poate face arhivarea: baza de date a ajutoarelor de incalzire nu poate fi scrisa, pentru ca fisierul "
             + QDir::toNativeSeparators(fisier) + " este doar pentru citire" + urmare},
        {"its folder", dir.path(), true,
         "Nu se poate face arhivarea: baza de date a ajutoarelor de incalzire nu poate fi scrisa, pentru ca dosarul "
             + QDir::toNativeSeparators(dir.path())
             + " este doar pentru citire (programul scrie in el jurnalul bazei de date)" + urmare},
    };
    frmGrid f(3);
    ASSERT_TRUE(f.Deschide());
    int refuzate = 0;
    for (const auto& c : cazuri) {
        SCOPED_TRACE(c.nume);
        const QByteArray inainte = octeti();
        test::DoarCitire doarCitire(c.cale, c.folder);
        if (!doarCitire.ok()) {
            std::cout << "[ SKIPPED  ] " << c.nume << ": it cannot be made read-only here\n";
            continue;
        }
        ++refuzate;
        sui->clear();
        sui->answer(Answer::Yes).text(QStringLiteral("Ianuarie"));
        f.cmdSave_Click();
        EXPECT_EQ(sui->messages(), QStringList{c.mesaj});
        EXPECT_FALSE(sui->allRepliesUsed()) << "asked";
        EXPECT_EQ(octeti(), inainte);
        EXPECT_FALSE(QFile::exists(fisier + "-journal"));
        EXPECT_EQ(inc.scalar(QStringLiteral("SELECT COUNT(*) FROM Centralizatoare")).toInt(), 3);
    }
    if (refuzate == 0)
        GTEST_SKIP() << "neither the file nor the folder can be made read-only here";
    sui->clear();
    sui->answer(Answer::Yes).text(QStringLiteral("Ianuarie"));
    f.cmdSave_Click();
    EXPECT_EQ(sui->messages().last(), QStringLiteral("Arhivare finalizata cu succes!"));
    EXPECT_EQ(inc.scalar(QStringLiteral("SELECT COUNT(*) FROM Cereri WHERE CentralizatorID = 8")).toInt(), 2);
}

// Another heating file moved over "Incalzire.db" (by another process) while
// a statement is open: the archive stores and marks nothing in it, and the
// clerk is told which file and that the statement shown is the former
// file's; the same file's copy put back is archived into again.
TEST_F(Fereastra, AnotherHeatingFileMovedOverTheOpenOneIsNeverArchivedInto)
{
    Standard();
    const QString fisier = incalzire::CaleFisier(dir.path());
    const QString copie = dir.file("copie.db");
    const QString alta = dir.file("alta.db");
    ASSERT_TRUE(QFile::copy(fisier, copie));
    ASSERT_TRUE(QFile::copy(fisier, alta));
    {
        Database d;
        d.open(alta);
        d.exec(QStringLiteral("UPDATE IdentitateFisier SET Identitate = 'alt fisier'"));
    }
    lunaActivaInMemorie().Luna = 1;
    frmGrid f(3);
    ASSERT_TRUE(f.Deschide());
    const auto mutaPeste = [&](const QString& din) {
        const pid_t pc = fork();
        ASSERT_GE(pc, 0);
        if (pc == 0) {
            const QString t = fisier + ".nou";
            QFile::remove(t);
            const bool ok = QFile::copy(din, t)
                            && ::rename(QFile::encodeName(t).constData(), QFile::encodeName(fisier).constData()) == 0;
            _exit(ok ? 0 : 1);
        }
        int stare = 0;
        waitpid(pc, &stare, 0);
        ASSERT_TRUE(WIFEXITED(stare) && WEXITSTATUS(stare) == 0);
    };
    mutaPeste(alta);
    const QByteArray inainte = [&] {
        QFile q(fisier);
        return q.open(QIODevice::ReadOnly) ? q.readAll() : QByteArray();
    }();
    sui->answer(Answer::Yes).text(QStringLiteral("Ianuarie"));
    f.cmdSave_Click();
    const QString m = sui->messages().last();
    EXPECT_TRUE(m.startsWith(QStringLiteral("Baza de date a ajutoarelor de incalzire %1 are alt semn de recunoastere")
                                 .arg(QDir::toNativeSeparators(fisier))))
        << m.toStdString();
    EXPECT_TRUE(m.contains(QStringLiteral("situatia afisata este cea a fisierului de dinainte"))) << m.toStdString();
    for (const QString& s : sui->messages())
        EXPECT_NE(s, QStringLiteral("Arhivare finalizata cu succes!"));
    QFile q(fisier);
    ASSERT_TRUE(q.open(QIODevice::ReadOnly));
    EXPECT_EQ(q.readAll(), inainte) << "nothing written into the other file";
    q.close();

    mutaPeste(copie);
    sui->answer(Answer::Yes).text(QStringLiteral("Ianuarie"));
    f.cmdSave_Click();
    EXPECT_EQ(sui->messages().last(), QStringLiteral("Arhivare finalizata cu succes!"));
}

// The question before the archive says how many rows of the statement shown
// it archives (the new applications) and how many stay (the modifications);
// what the archive then marks and what the statement shows afterwards are
// those very rows. A statement of modifications only is told so, unasked.
TEST_F(Fereastra, TheArchiveQuestionNamesTheRowsItArchivesAndThoseThatStay)
{
    Standard();
    const QString atentie = QStringLiteral("ATENTIE! Arhivarea se face dupa ce v-ati tiparit Centralizatorul si Statul "
                                           "de Plata. ");
    const QString sigur = QStringLiteral("\nSigur vreti sa ARHIVATI?");
    const struct {
        int mod;
        const char* cod;
        bool extrage;
        int arata, arhivate, raman;
        QString intrebare;
    } cazuri[] = {
        {3, nullptr, false, 5, 2, 3,
         atentie + QStringLiteral("Se arhiveaza 2 cereri noi ale lunii: dupa arhivare ele n-o sa mai apara in "
                                  "viitoarele Centralizatoare si State de Plata. Nu se arhiveaza 3 cereri de "
                                  "modificare din acest stat: ele vor aparea in continuare in viitoarele "
                                  "Centralizatoare si State de Plata ale lunii.") + sigur},
        {6, nullptr, false, 3, 2, 1,
         atentie + QStringLiteral("Se arhiveaza 2 cereri noi ale lunii: dupa arhivare ele n-o sa mai apara in "
                                  "viitoarele Centralizatoare si State de Plata. Nu se arhiveaza 1 cerere de "
                                  "modificare din acest stat: ea va aparea in continuare in viitoarele "
                                  "Centralizatoare si State de Plata ale lunii.") + sigur},
        {6, nullptr, true, 4, 2, 2, {}},
        {13, "A%1", false, 2, 1, 1,
         atentie + QStringLiteral("Se arhiveaza 1 cerere noua a lunii: dupa arhivare ea n-o sa mai apara in "
                                  "viitoarele Centralizatoare si State de Plata. Nu se arhiveaza 1 cerere de "
                                  "modificare din acest stat: ea va aparea in continuare in viitoarele "
                                  "Centralizatoare si State de Plata ale lunii.") + sigur},
    };
    for (const auto& c : cazuri) {
        SCOPED_TRACE(testing::Message() << "mod " << c.mod << (c.extrage ? ", extrage" : ""));
        inc.exec(QStringLiteral("UPDATE Cereri SET CentralizatorID = 0 WHERE CentralizatorID > 7"));
        inc.exec(QStringLiteral("DELETE FROM Centralizatoare WHERE CentralizatorID > 7"));
        frmGrid f(c.mod);
        ASSERT_TRUE(f.Deschide());
        if (c.extrage) {
            f.chkExtrage->setChecked(true);
            f.chkExtrage_Click();
        }
        if (c.cod) {
            f.cboCodAbonat->setCurrentIndex(f.cboCodAbonat->findText(QString::fromLatin1(c.cod)));
            f.cboCodAbonat_Click();
        }
        ASSERT_EQ(f.NrCereri, c.arata);
        sui->clear();
        sui->answer(Answer::Yes).text(QStringLiteral("Arhiva"));
        f.cmdSave_Click();
        ASSERT_EQ(sui->messages().size(), 2);
        if (!c.intrebare.isEmpty())
            EXPECT_EQ(sui->messages()[0], c.intrebare);
        else
            EXPECT_TRUE(sui->messages()[0].contains(QStringLiteral("Se arhiveaza %1 cereri noi").arg(c.arhivate))
                        && sui->messages()[0].contains(QStringLiteral("Nu se arhiveaza %1 cereri de modificare")
                                                           .arg(c.raman)))
                << sui->messages()[0].toStdString();
        EXPECT_EQ(sui->messages()[1], QStringLiteral("Arhivare finalizata cu succes!"));
        EXPECT_EQ(inc.scalar(QStringLiteral("SELECT COUNT(*) FROM Cereri WHERE CentralizatorID = 8")).toInt(),
                  c.arhivate);

        // Laid out again: the rows said to stay, and nothing left to archive.
        if (c.cod)
            f.cboCodAbonat_Click();
        else
            f.cboOrd_Click();
        EXPECT_EQ(f.NrCereri, c.raman);
        sui->clear();
        f.cmdSave_Click();
        EXPECT_EQ(sui->messages(),
                  QStringList{QStringLiteral("Cererile acestui stat au fost arhivate deja, in centralizatorul 8 - %1 - "
                                             "Arhiva. Nu s-a arhivat nimic. %2 din acest stat nu se arhiveaza.")
                                  .arg(QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")),
                                       c.raman == 1 ? QStringLiteral("1 cerere de modificare")
                                                    : QStringLiteral("%1 cereri de modificare").arg(c.raman))});
        EXPECT_EQ(sui->shown().size(), 1) << "no question, no name asked";
    }
}

// A Ui on which the other PC lets the heating file go once the waiting
// window is up.
class UiElibereazaLaAsteptare : public ScriptedUi {
public:
    std::function<void()> laAsteptare;
    QString asteptata; // the waiting window's label
    std::unique_ptr<Progress> progress(const QString& label, int maximum, const QString& title) override
    {
        std::unique_ptr<Progress> p = ScriptedUi::progress(label, maximum, title);
        if (label == asteptata && laAsteptare)
            std::exchange(laAsteptare, {})();
        return p;
    }
};

// A heating file another PC holds (its exclusive lock: not even read) is
// waited for under the waiting window as the register is: the window opens
// by itself once the other PC lets go, and "Renunt" ends the wait with the
// file named; the file keeps its bytes either way.
TEST_F(Fereastra, AHeatingFileHeldByAnotherPcIsWaitedForInSight)
{
    Standard();
    const QString fisier = incalzire::CaleFisier(dir.path());
    const auto octeti = [&] {
        QFile f(fisier);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const QByteArray inainte = octeti();
    for (const bool renunta : {true, false}) {
        SCOPED_TRACE(renunta ? "Renunt" : "let go");
        auto* ecran = new UiElibereazaLaAsteptare;
        ecran->asteptata = TextAsteptareBaza(fisier);
        // The window and its Renunt name the heating file, not "the database".
        EXPECT_TRUE(ecran->asteptata.startsWith(
            QStringLiteral("Baza de date %1 este folosita acum de alt calculator").arg(QDir::toNativeSeparators(fisier))));
        EXPECT_TRUE(TextAsteptareOprita(fisier).contains(QDir::toNativeSeparators(fisier)));
        std::unique_ptr<Ui> vechi = setUi(std::unique_ptr<Ui>(ecran));
        const auto inapoi = qScopeGuard([&] { setUi(std::move(vechi)); });
        Database altPC;
        altPC.open(fisier);
        altPC.exec(QStringLiteral("BEGIN EXCLUSIVE"));
        if (renunta)
            ecran->cancelProgressAt(0);
        else
            ecran->laAsteptare = [&] {
                altPC.exec(QStringLiteral("COMMIT"));
                altPC.close();
            };
        frmGrid f(3);
        EXPECT_EQ(f.Deschide(), !renunta);
        int ferestre = 0;
        for (const ScriptedUi::Shown& s : ecran->shown())
            ferestre += s.kind == ScriptedUi::Kind::Progress && s.text == TextAsteptareBaza(fisier);
        EXPECT_EQ(ferestre, 1);
        if (renunta) {
            ASSERT_EQ(ecran->messages().size(), 1);
            const QString m = ecran->messages()[0];
            EXPECT_TRUE(m.contains(QDir::toNativeSeparators(fisier))) << m.toStdString();
            EXPECT_EQ(m, TextAsteptareOprita(fisier));
            altPC.exec(QStringLiteral("ROLLBACK"));
        } else {
            // Only the statement's own word on the town hall's data.
            for (const QString& m : ecran->messages())
                EXPECT_FALSE(m.contains(incalzire::NumeFisier())) << m.toStdString();
            EXPECT_EQ(f.NrCereri, 5);
        }
        EXPECT_FALSE(altPC.isOpen() && altPC.inTransaction());
    }
    EXPECT_EQ(octeti(), inainte);
}

} // namespace

namespace {

// The archived statements offer every stored centralizer, the newest first
// and chosen; another one chosen is laid out under its own kind's title.
TEST_F(Fereastra, ArchivedStatementsOfferEveryCentralizer)
{
    Standard();
    frmGrid f(16);
    ASSERT_TRUE(f.Deschide());
    ASSERT_EQ(f.cboCentralizator->count(), 3);
    EXPECT_EQ(f.cboCentralizator->itemText(0), QStringLiteral("7 - 01.02.2008 - Gaz colectiv ianuarie"));
    EXPECT_EQ(f.cboCentralizator->itemText(2), QStringLiteral("5 - 01.02.2008 - Lemne ianuarie"));
    EXPECT_EQ(f.cboCentralizator->currentIndex(), 0);
    EXPECT_EQ(f.Centralizator(), 7);

    const struct {
        int item;
        qint64 id;
        const char* titlu;
        int cereri;
        bool douaPerioade;
    } alegeri[] = {
        {2, 5, "Stat de plata arhivat (Anexa 3) - lemne", 2, true},
        {1, 6, "Stat de plata arhivat individual (Anexa 3) - gaz", 1, false},
        {0, 7, "Stat de plata colectiv arhivat (Anexa 3) - gaz", 1, false},
    };
    for (const auto& a : alegeri) {
        SCOPED_TRACE(a.id);
        f.cboCentralizator->setCurrentIndex(a.item);
        f.cboCentralizator_Click();
        EXPECT_EQ(f.Centralizator(), a.id);
        EXPECT_EQ(f.windowTitle(), QString::fromLatin1(a.titlu));
        EXPECT_EQ(f.NrCereri, a.cereri);
        EXPECT_EQ(!f.chkDouaPerioade->isHidden(), a.douaPerioade);
    }

    // The one the switch names is chosen; an id no centralizer has shows nothing.
    frmGrid ales(15, 6);
    ASSERT_TRUE(ales.Deschide());
    EXPECT_EQ(ales.cboCentralizator->currentData().toLongLong(), 6);
    EXPECT_EQ(ales.windowTitle(), QStringLiteral("Situatie centralizatoare arhivata individual (Anexa 3) - gaz"));
    frmGrid lipsa(15, 99);
    ASSERT_TRUE(lipsa.Deschide());
    EXPECT_EQ(lipsa.cboCentralizator->currentIndex(), -1);
    EXPECT_EQ(lipsa.windowTitle(), QStringLiteral("Form1"));
    EXPECT_EQ(lipsa.NrCereri, 0);
    EXPECT_EQ(lipsa.grid->Cell(7, 3).Text(), QString());
}

// A heating export is written into the documents folder and the clerk is
// told where; the names offered for a workbook and a PDF end without a dash.
TEST_F(Fereastra, ExportTellsTheFilesPathAndNamesHaveNoDanglingDash)
{
    Standard();
    setariInMemorie().AppWord = 1;
    const DocumentePropriu documente(dir);

    frmGrid f(5);
    ASSERT_TRUE(f.Deschide());
    sui->answer(Answer::Yes);
    f.cmdExport_Click();
    QString deschis;
    for (const ScriptedUi::Shown& s : sui->shown())
        if (s.kind == ScriptedUi::Kind::OpenExternal)
            deschis = s.text;
    ASSERT_FALSE(deschis.isEmpty());
    EXPECT_TRUE(QFileInfo::exists(deschis));
    EXPECT_TRUE(QFileInfo(deschis).fileName().startsWith(QStringLiteral("Stat de plata - lemne 2"))) << deschis.toStdString();
    ASSERT_FALSE(sui->messages().isEmpty());
    EXPECT_EQ(sui->messages().last(),
              QStringLiteral("Documentul a fost salvat in fisierul:\n") + QDir::toNativeSeparators(deschis));

    sui->clear();
    sui->cancelText();
    EXPECT_FALSE(f.grid->SavePdf());
    QString propus;
    for (const ScriptedUi::Shown& s : sui->shown())
        if (s.kind == ScriptedUi::Kind::SaveFile)
            propus = s.arguments.value(0);
    EXPECT_EQ(QFileInfo(propus).fileName(), QStringLiteral("Stat de plata - lemne.pdf"));
}

} // namespace

// The other PC: archives the wood statement of January, agreeing and
// naming it "Lemne ianuarie", and hands back its messages.
TEST(ArhivareDouaPC, Copil)
{
    const QString fisier = test::CopilDouaPC::Registru();
    if (fisier.isEmpty())
        return;
    test::ScopedUi sui;
    ResetGlobals();
    InitLuni();
    const QString folder = QFileInfo(fisier).absolutePath();
    CaleAplicatie = setariInMemorie().CaleBD = folder;
    lunaActivaInMemorie().Luna = 1;
    ScopedBD deschisa(QDir(folder).filePath(QStringLiteral("Kestrova105.mdb")));
    frmGrid f(3);
    ASSERT_TRUE(f.Deschide());
    test::CopilDouaPC::Deschis();
    sui->clear();
    sui->answer(Answer::Yes).text(QStringLiteral("Lemne ianuarie"));
    test::CopilDouaPC::Gata();
    f.cmdSave_Click();
    test::CopilDouaPC::Rezultat(sui->messages().join(u'|'));
}

namespace {

// Two PCs archive the same statement at once: one centralizer holds its
// applications, and the other PC is told which.
TEST_F(Fereastra, TwoPCsArchivingAtOnceStoreOneCentralizer)
{
    Standard();
    QStringList spuse = test::DouaPCDeodata("ArhivareDouaPC.Copil", incalzire::CaleFisier(dir.path()), {}, dir, true);
    ASSERT_EQ(spuse.size(), 2);
    spuse.sort();
    const QString intrebare = QStringLiteral("ATENTIE! Arhivarea se face dupa ce v-ati tiparit Centralizatorul si Statul "
                                             "de Plata. Se arhiveaza 2 cereri noi ale lunii: dupa arhivare ele n-o "
                                             "sa mai apara in viitoarele Centralizatoare si State de Plata. Nu se "
                                             "arhiveaza 3 cereri de modificare din acest stat: ele vor aparea in "
                                             "continuare in viitoarele Centralizatoare si State de Plata ale lunii."
                                             "\nSigur vreti sa ARHIVATI?|");
    EXPECT_EQ(spuse, (QStringList{intrebare + QStringLiteral("Arhivare finalizata cu succes!"),
                                  intrebare + QStringLiteral("Cererile acestui stat au fost arhivate deja, in "
                                                             "centralizatorul 8 - %1 - Lemne ianuarie. Nu s-a "
                                                             "arhivat nimic.")
                                                  .arg(QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")))}));
    EXPECT_EQ(inc.scalar(QStringLiteral("SELECT COUNT(*) FROM Centralizatoare")).toInt(), 4);
    EXPECT_EQ(inc.scalar(QStringLiteral("SELECT GROUP_CONCAT(CerereID) FROM (SELECT CerereID FROM Cereri "
                                        "WHERE CentralizatorID = 8 ORDER BY CerereID)"))
                  .toString(),
              QStringLiteral("101,102"));
}

} // namespace

namespace {

// What a choice box of the window shows: a list's item, a tick, a code.
QString Arata(QWidget* w)
{
    if (auto* c = qobject_cast<QComboBox*>(w))
        return c->isEditable() ? c->currentText() : QString::number(c->currentIndex());
    return qobject_cast<QCheckBox*>(w)->isChecked() ? QStringLiteral("bifat") : QStringLiteral("nebifat");
}

// Every choice box of every mode, chosen with the clerk's keys: a choice the
// window takes lays the statement out again (the grid is drawn anew); one it
// refuses says why, once, and its box shows again what the grid shows. With
// the season current every choice is taken but a code the list lacks; once
// another PC closed it, every choice on a current statement is refused with
// that reason, while an archived centralizer is still chosen.
TEST_F(Fereastra, EveryChoiceBoxEitherLaysTheStatementOutOrGivesBackWhatTheGridShows)
{
    Standard();
    primarie(QStringLiteral("Vrancea"), QStringLiteral("Valea Mare"), QStringLiteral("Ion Popescu"));
    const QString schimbata = QStringLiteral("Sesiunea activa a ajutoarelor de incalzire s-a schimbat de cand a fost "
                                             "deschisa fereastra, motiv pentru care nu se poate face reafisarea "
                                             "situatiei. Inchideti fereastra si deschideti-o din nou.");
    const QString selectati = QStringLiteral("Selectati un cod din lista!");
    for (const bool inchisa : {false, true}) {
        for (const incalzire::DescriereMod& m : incalzire::TabelModuri()) {
            SCOPED_TRACE(testing::Message() << "mod " << m.numar << (inchisa ? ", season closed" : ""));
            inc.exec(QStringLiteral("DELETE FROM Sesiuni WHERE SesiuneID = 3"));
            inc.exec(QStringLiteral("UPDATE Sesiuni SET Activ = (SesiuneID = 2)"));
            frmGrid f(m.numar);
            ASSERT_TRUE(f.Deschide());
            f.show();
            f.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
            const bool coduri = !f.cboCodAbonat->isHidden();
            // A collective statement of a code in use, chosen as the clerk does.
            const auto tasteaza = [&](const QString& cod, Qt::Key tasta) {
                f.cboCodAbonat->setFocus();
                f.cboCodAbonat->lineEdit()->selectAll();
                QTest::keyClicks(f.cboCodAbonat->lineEdit(), cod);
                // What the completion offered is taken back: the text is as typed.
                f.cboCodAbonat->setEditText(cod);
                QTest::keyClick(f.cboCodAbonat->lineEdit(), tasta);
            };
            if (coduri) {
                tasteaza(QStringLiteral("A%1"), Qt::Key_Return);
                ASSERT_EQ(f.NrCereri, 2);
            }
            if (inchisa) {
                Database altPC;
                altPC.open(incalzire::CaleFisier(dir.path()));
                altPC.exec(QStringLiteral("UPDATE Sesiuni SET Activ = 0"));
                altPC.exec(QStringLiteral("INSERT INTO Sesiuni (SesiuneID, AnActiv, Activ) VALUES (3, 2008, 1)"));
            }
            const bool refuzat = inchisa && m.fel != incalzire::FelStat::Arhivat;
            struct Alegere {
                QWidget* cutie;
                std::function<void()> alege;
                QString refuz; // why it is refused; empty: taken
            };
            std::vector<Alegere> alegeri;
            for (QComboBox* c : {f.cboOrd[0], f.cboOrd[1], f.cboCentralizator})
                alegeri.push_back({c, [c] {
                                       c->setFocus();
                                       QTest::keyClick(c, c->currentIndex() + 1 < c->count() ? Qt::Key_Down : Qt::Key_Up);
                                   },
                                   refuzat ? schimbata : QString()});
            for (QCheckBox* c : {f.chkExtrage, f.chkDouaPerioade})
                alegeri.push_back({c, [c] {
                                       c->setFocus();
                                       QTest::keyClick(c, Qt::Key_Space);
                                   },
                                   refuzat ? schimbata : QString()});
            alegeri.push_back({f.cboCodAbonat, [&] { tasteaza(QStringLiteral("AB1"), Qt::Key_Return); },
                               refuzat ? schimbata : QString()});
            // A code the list lacks, put in with Enter, or left with Tab.
            alegeri.push_back({f.cboCodAbonat, [&] { tasteaza(QStringLiteral("AP-9999"), Qt::Key_Return); }, selectati});
            alegeri.push_back({f.cboCodAbonat, [&] { tasteaza(QStringLiteral("AP-9999"), Qt::Key_Tab); }, selectati});
            for (const Alegere& a : alegeri) {
                if (a.cutie->isHidden() || (a.refuz == selectati && !coduri))
                    continue;
                SCOPED_TRACE(testing::Message() << a.cutie->objectName().toStdString() << " "
                                                << (a.refuz.isEmpty() ? "taken" : a.refuz.left(12).toStdString()));
                const QStringList inainte = {Arata(f.cboOrd[0]), Arata(f.cboOrd[1]), Arata(f.chkExtrage),
                                             Arata(f.chkDouaPerioade), Arata(f.cboCodAbonat), Arata(f.cboCentralizator)};
                const QString cod = f.cboCodAbonat->currentText();
                const QString era = Arata(a.cutie);
                // Drawn anew by a fill only.
                f.grid->SetAutoRedraw(false);
                sui->clear();
                a.alege();
                if (a.refuz.isEmpty()) {
                    EXPECT_TRUE(f.grid->AutoRedraw()) << "laid out";
                    EXPECT_EQ(sui->messages(), QStringList()) << sui->messages().join("\n").toStdString();
                    EXPECT_NE(Arata(a.cutie), era) << "the new choice shows";
                } else {
                    EXPECT_FALSE(f.grid->AutoRedraw()) << "nothing laid out";
                    EXPECT_EQ(sui->messages(), QStringList{a.refuz});
                    EXPECT_EQ((QStringList{Arata(f.cboOrd[0]), Arata(f.cboOrd[1]), Arata(f.chkExtrage),
                                           Arata(f.chkDouaPerioade), Arata(f.cboCodAbonat), Arata(f.cboCentralizator)}),
                              inainte);
                    EXPECT_EQ(f.cboCodAbonat->currentText(), cod);
                }
                f.grid->SetAutoRedraw(true);
            }
            if (coduri && !inchisa) {
                // The code the last choice took, written as the list holds it.
                EXPECT_EQ(f.cboCodAbonat->currentText(), QStringLiteral("AB1"));
                EXPECT_EQ(f.NrCereri, 1);
            }
        }
    }
}

} // namespace

struct CazSchimbatAltundeva {
    const char* nume;
    const char* sql;
    QStringList randuri; // what the question's lines say; none: no question
};
void PrintTo(const CazSchimbatAltundeva& c, std::ostream* os) { *os << c.nume; }

class SchimbateAltundeva : public test::FixtureIncalzire,
                           public ::testing::WithParamInterface<CazSchimbatAltundeva> {};

TEST_P(SchimbateAltundeva, RowsChangedOrDeletedElsewhereAreNamedBeforeExport)
{
    const CazSchimbatAltundeva& c = GetParam();
    Standard();
    frmGrid f(6);
    ASSERT_TRUE(f.Deschide());
    ASSERT_EQ(f.NrCereri, 3);
    for (const QString& sql : QString::fromLatin1(c.sql).split(u';', Qt::SkipEmptyParts))
        inc.exec(sql.trimmed());
    std::optional<grid::Sheet> scris;
    f.exporta = [&](const grid::Sheet& s, const QString&) {
        scris = s;
        return true;
    };
    const qsizetype inainte = sui->messages().size();
    if (c.randuri.isEmpty()) {
        sui->answer(Answer::Yes);
        f.cmdExport_Click();
        EXPECT_TRUE(scris.has_value());
        EXPECT_TRUE(sui->allRepliesUsed());
        return;
    }
    sui->answer(Answer::Yes).answer(Answer::No);
    f.cmdExport_Click();
    EXPECT_FALSE(scris.has_value());
    ASSERT_EQ(sui->messages().size(), inainte + 2);
    const QString intrebare = sui->messages().last();
    EXPECT_TRUE(intrebare.startsWith(QStringLiteral("Statul afisat are 3 cereri; pe alt calculator")))
        << intrebare.toStdString();
    for (const QString& r : c.randuri)
        EXPECT_TRUE(intrebare.contains(r)) << intrebare.toStdString();
    EXPECT_TRUE(intrebare.contains(QStringLiteral("Doriti totusi exportul randurilor afisate?")));

    // "Da": the rows as laid out.
    sui->answer(Answer::Yes).answer(Answer::Yes);
    f.cmdExport_Click();
    ASSERT_TRUE(scris.has_value());
    EXPECT_TRUE(sui->allRepliesUsed());
}

// Another writer that changes or deletes a row after the statement was
// laid out: the export (and the print, through the same check) asks first,
// naming each such row, counted out of the rows the grid shows; "Nu" writes
// nothing, "Da" gives the rows as laid out. Nothing changed: no question.
INSTANTIATE_TEST_SUITE_P(
    Cazuri, SchimbateAltundeva,
    ::testing::Values(
        CazSchimbatAltundeva{"nimic", "", {}},
        CazSchimbatAltundeva{"suma", "UPDATE Cereri SET Cuantum = 265 WHERE CerereID = 201",
                             {"- cererea nr. 201 (", "a fost modificata"}},
        CazSchimbatAltundeva{"stearsa", "DELETE FROM Cereri WHERE CerereID = 202",
                             {"- cererea nr. 202 (", "a fost stearsa"}},
        CazSchimbatAltundeva{"abonat", "UPDATE CereriGaz SET NumeAbonat = 'Alt nume' WHERE CerereID = 203",
                             {"- cererea nr. 203 (", "a fost modificata"}},
        CazSchimbatAltundeva{
            "arhivataSiStearsa",
            "INSERT INTO Centralizatoare (CentralizatorID, Denumire, Tip) VALUES (99, 'Alt calculator', 2); "
            "UPDATE Cereri SET CentralizatorID = 99 WHERE CerereID = 201; DELETE FROM Cereri WHERE CerereID = 203",
            {"- 1 cerere din acest stat a fost arhivata in centralizatorul", "Alt calculator",
             "- cererea nr. 203 (", "a fost stearsa"}},
        // A backup put back, then another centralizer stored under an id
        // the statement already knew.
        CazSchimbatAltundeva{
            "arhivataSubUnNumarCunoscut",
            "DELETE FROM Centralizatoare WHERE CentralizatorID = 7; "
            "INSERT INTO Centralizatoare (CentralizatorID, Denumire, Tip) VALUES (7, 'Dupa copie', 2); "
            "UPDATE Cereri SET CentralizatorID = 7 WHERE CerereID = 202",
            {"- 1 cerere din acest stat a fost arhivata in centralizatorul 7", "Dupa copie"}}),
    [](const auto& i) { return std::string(i.param.nume); });

// After an archive, made here or on another PC, the grid keeps the rows it
// shows, and its print and its workbook hold those very rows (a statement
// selected now would lack the archived ones). Rows another PC archived since
// the grid was laid out are said before the print and the export: "Nu"
// prints and writes nothing; this window's own archive is not asked about.
TEST_F(Fereastra, PrintAndExportHoldTheGridsRowsAfterAnArchive)
{
    Standard();
    ASSERT_TRUE(SetCurrentPrinter(FisierPdf()));
    const QString pdf = dir.file("stat.pdf");
    // The names of a statement's rows, from row 13 to its total.
    const auto nume = [](const grid::Sheet& s) {
        QStringList v;
        for (int r = 13; r < s.Rows() && !s.text(r, 2).isEmpty() && s.text(r, 2) != QStringLiteral("TOTAL"); ++r)
            v << s.text(r, 2);
        return v;
    };
    const QString spus = QStringLiteral("pe alt calculator dupa ce statul a fost afisat");
    for (const int mod : {3, 5, 6}) {
        for (const bool altPc : {false, true}) {
            SCOPED_TRACE(testing::Message() << "mode " << mod << (altPc ? ", another PC" : ", this window"));
            inc.exec(QStringLiteral("UPDATE Cereri SET CentralizatorID = 0 WHERE CentralizatorID > 7"));
            inc.exec(QStringLiteral("DELETE FROM Centralizatoare WHERE CentralizatorID > 7"));
            const qsizetype dinainte = sui->messages().size();
            frmGrid f(mod);
            ASSERT_TRUE(f.Deschide());
            const QStringList afisate = nume(f.grid->sheet());
            ASSERT_EQ(afisate.size(), f.NrCereri);
            const std::uint8_t tip = mod == 6 ? incalzire::Arhiva::GazIndividual : incalzire::Arhiva::Lemne;
            if (altPc) {
                ASSERT_GT(incalzire::ArhiveazaCentralizator(inc, tip, QStringLiteral("Alt calculator"),
                                                            QDate(2008, 1, 31), 2, 1)
                              .id,
                          0);
            } else if (mod != 5) {
                sui->answer(Answer::Yes).text(QStringLiteral("Aici"));
                f.cmdSave_Click();
                ASSERT_EQ(sui->messages().last(), QStringLiteral("Arhivare finalizata cu succes!"));
            } else {
                continue; // the payment statement has no archive button
            }
            incalzire::ParametriSelectie acum;
            acum.sesiune = 2;
            acum.luna = 1;
            acum.ordine1 = 0;
            const qsizetype curente = mod == 6 ? incalzire::SqlStatGaz(inc, 1, acum).size()
                                               : incalzire::SqlStatLemne(inc, 1, acum).size();
            ASSERT_LT(curente, afisate.size());
            EXPECT_EQ(nume(f.grid->sheet()), afisate);

            std::optional<grid::Sheet> scris;
            f.exporta = [&](const grid::Sheet& s, const QString&) {
                scris = s;
                return true;
            };
            const qsizetype inainte = sui->messages().size();
            if (altPc) {
                sui->answer(Answer::Yes).answer(Answer::No);
                f.cmdExport_Click();
                EXPECT_FALSE(scris.has_value());
                ASSERT_EQ(sui->messages().size(), inainte + 2);
                EXPECT_TRUE(sui->messages().last().contains(spus)) << sui->messages().last().toStdString();
                EXPECT_TRUE(sui->messages().last().contains(QStringLiteral("Alt calculator")));
                sui->answer(Answer::Yes);
            }
            sui->answer(Answer::Yes);
            f.cmdExport_Click();
            ASSERT_TRUE(scris.has_value());
            EXPECT_EQ(nume(*scris), afisate);

            // The print: all the pages, into the PDF named.
            QFile::remove(pdf);
            if (altPc) {
                sui->answer(Answer::Yes).text(pdf).answer(Answer::No);
                f.cmdPrint->click();
                EXPECT_FALSE(QFile::exists(pdf));
                EXPECT_TRUE(sui->messages().last().contains(spus));
                sui->answer(Answer::Yes).text(pdf).answer(Answer::Yes);
            } else {
                sui->answer(Answer::Yes).text(pdf);
            }
            f.cmdPrint->click();
            EXPECT_TRUE(sui->allRepliesUsed());
            const QString tiparit = test::pdfText(pdf).simplified();
            for (const QString& n : afisate)
                EXPECT_TRUE(tiparit.contains(n)) << n.toStdString();
            for (const QString& m : sui->messages().mid(dinainte))
                if (!altPc) {
                    EXPECT_FALSE(m.contains(spus));
                }
        }
    }
}

// Every value a statement prints or exports is in the check before it: for
// each statement and each table its values come from (the heating file's,
// and the register's town hall data of its heading), another connection
// changes a value shown, and the print and the export name that row or
// those data ("Nu": no PDF, no workbook); the workbook after "Da" and the
// PDF hold the value as laid out. Nothing committed elsewhere, a change of
// a row the statement does not show, or a town-hall field it does not
// print, asks nothing.
TEST_F(Fereastra, EveryTableAStatementPrintsIsInTheCheckBeforeItsPrintAndExport)
{
    const auto date = [&] {
        for (const char* t : {"CereriVelna", "CereriGaz", "Cereri", "Membrii", "Centralizatoare", "Barem", "Sesiuni"})
            inc.exec(QStringLiteral("DELETE FROM ") + QLatin1String(t));
        Standard();
        velna(101, 36, 3);
        velna(101, 99, 1); // a second row of the same application is not shown
        velna(102, 32, 2);
    };
    ASSERT_TRUE(SetCurrentPrinter(FisierPdf()));
    struct Caz {
        const char* nume;
        int mod;
        bool douaPerioade;
        const char* sql;        // run on another connection once the statement is laid out
        const char* cerere;     // the row named; empty: no question
        const char* valoare;    // a value the PDF shows as laid out
        bool registru = false;  // `sql` on the register, `cerere` what the question says
    };
    const Caz cazuri[] = {
        {"two periods, the second period's amount", 3, true, "UPDATE CereriVelna SET Cuantum2 = 37 WHERE Cuantum2 = 36",
         "cererea nr. 101", "36,00"},
        {"two periods, the second period's months", 3, true, "UPDATE CereriVelna SET NrLuni2 = 1 WHERE CerereID = 102",
         "cererea nr. 102", "64,00"},
        {"two periods, a second period added", 3, true, "INSERT INTO CereriVelna (CerereID, Cuantum2, NrLuni2) "
                                                        "VALUES (104, 10, 3)",
         "cererea nr. 104", ""},
        {"two periods, a second row of an application not shown", 3, true,
         "UPDATE CereriVelna SET Cuantum2 = 5 WHERE Cuantum2 = 99", "", ""},
        {"two periods, the first period's amount", 3, true, "UPDATE Cereri SET Cuantum = 53 WHERE CerereID = 101",
         "cererea nr. 101", "54,00"},
        {"two periods, the applicant's name", 3, true, "UPDATE Membrii SET Nume = 'Altul' "
                                                       "WHERE MembruID = (SELECT MembruID FROM Cereri WHERE CerereID = 102)",
         "cererea nr. 102", ""},
        {"wood centralizer, the months", 3, false, "UPDATE Cereri SET NrLuni = 2 WHERE CerereID = 101",
         "cererea nr. 101", "54,00"},
        {"wood centralizer, an application of another month", 3, false,
         "UPDATE Cereri SET Cuantum = 1 WHERE CerereID = 109", "", ""},
        {"gas, the subscriber's name", 6, false, "UPDATE CereriGaz SET NumeAbonat = 'Alt abonat' WHERE CerereID = 201",
         "cererea nr. 201", ""},
        {"gas, the identity act", 6, false, "UPDATE Membrii SET Serie = 'ZZ' "
                                            "WHERE MembruID = (SELECT MembruID FROM Cereri WHERE CerereID = 203)",
         "cererea nr. 203", ""},
        {"wood centralizer, the town hall's county", 3, false, "UPDATE DatePrimarie SET Judet = 'Arges'",
         "- datele primariei au fost modificate (judetul)", "", true},
        {"two periods, the mayor", 3, true, "UPDATE DatePrimarie SET Primar = 'Alt Primar'",
         "- datele primariei au fost modificate (primarul)", "", true},
        {"gas, the town hall's locality", 6, false, "UPDATE DatePrimarie SET Localitate = 'Alta'",
         "- datele primariei au fost modificate (localitatea)", "", true},
        {"wood centralizer, a town-hall field it does not print", 3, false, "UPDATE DatePrimarie SET Email = 'x@y.ro'",
         "", "", true},
    };
    BD().exec(QStringLiteral("DELETE FROM DatePrimarie"));
    primarie(QStringLiteral("Vrancea"), QStringLiteral("Valea Mare"), QStringLiteral("Ion Popescu"));
    const QString pdf = dir.file("stat.pdf");
    for (const Caz& c : cazuri) {
        SCOPED_TRACE(c.nume);
        date();
        frmGrid f(c.mod);
        ASSERT_TRUE(f.Deschide());
        if (c.douaPerioade) {
            f.chkDouaPerioade->setChecked(true);
            f.chkDouaPerioade_Click();
        }
        const grid::Sheet afisat = f.grid->sheet();
        std::optional<grid::Sheet> scris;
        f.exporta = [&](const grid::Sheet& s, const QString&) {
            scris = s;
            return true;
        };
        // Nothing committed elsewhere: no question.
        sui->clear();
        sui->answer(Answer::Yes);
        f.cmdExport_Click();
        ASSERT_TRUE(scris.has_value());
        EXPECT_TRUE(sui->allRepliesUsed());
        scris.reset();

        Database altPc;
        altPc.open(c.registru ? BD().file() : incalzire::CaleFisier(dir.path()));
        altPc.exec(QString::fromLatin1(c.sql));
        altPc.close();
        sui->clear();
        QFile::remove(pdf);
        if (!*c.cerere) {
            sui->answer(Answer::Yes).text(pdf);
            f.cmdPrint->click();
            EXPECT_TRUE(QFile::exists(pdf));
            sui->answer(Answer::Yes);
            f.cmdExport_Click();
            EXPECT_TRUE(scris.has_value());
            EXPECT_TRUE(sui->allRepliesUsed());
        } else {
            sui->answer(Answer::Yes).text(pdf).answer(Answer::No);
            f.cmdPrint->click();
            EXPECT_FALSE(QFile::exists(pdf));
            ASSERT_FALSE(sui->messages().isEmpty());
            if (c.registru) {
                EXPECT_TRUE(sui->messages().last().contains(QLatin1String(c.cerere)))
                    << sui->messages().last().toStdString();
            } else {
                EXPECT_TRUE(sui->messages().last().contains(QStringLiteral("- %1 (").arg(QLatin1String(c.cerere))))
                    << sui->messages().last().toStdString();
                EXPECT_TRUE(sui->messages().last().contains(QStringLiteral("a fost modificata")));
            }
            sui->answer(Answer::Yes).answer(Answer::No);
            f.cmdExport_Click();
            EXPECT_FALSE(scris.has_value());
            EXPECT_TRUE(sui->messages().last().contains(QLatin1String(c.cerere)));

            sui->answer(Answer::Yes).text(pdf).answer(Answer::Yes);
            f.cmdPrint->click();
            EXPECT_TRUE(QFile::exists(pdf));
            sui->answer(Answer::Yes).answer(Answer::Yes);
            f.cmdExport_Click();
            ASSERT_TRUE(scris.has_value());
            EXPECT_TRUE(sui->allRepliesUsed());
        }
        // "Da": the rows as laid out, in the grid, the PDF and the workbook.
        EXPECT_EQ(f.grid->sheet().text(13, 2), afisat.text(13, 2));
        if (*c.valoare) {
            EXPECT_TRUE(test::pdfText(pdf).contains(QLatin1String(c.valoare)));
            QStringList foaie;
            for (int r = 0; r < scris->Rows(); ++r)
                for (int k = 0; k < scris->Cols(); ++k)
                    foaie << scris->text(r, k);
            EXPECT_TRUE(foaie.contains(QLatin1String(c.valoare))) << foaie.join('|').toStdString();
        }
    }
}

// The statistical report prints the counts it was laid out with: once
// another connection changed what it counts, the print says how many of its
// figures are no longer current and asks ("Nu": no PDF); the town hall's
// locality of its heading changed in the register is said the same way; a
// change it does not count or print, or none, asks nothing.
TEST_F(Fereastra, TheStatisticalReportAsksBeforeItsPrintWhenItsCountsChangedElsewhere)
{
    Standard();
    primarie(QStringLiteral("Vrancea"), QStringLiteral("Valea Mare"), QStringLiteral("Ion Popescu"));
    ASSERT_TRUE(SetCurrentPrinter(FisierPdf()));
    struct Caz {
        const char* nume;
        const char* sql; // on another connection, once the report is laid out
        bool intreaba;
        const char* spus = "s-au modificat cererile pe care le numara:"; // with `registru`: the register's
        bool registru = false; // `sql` on the register
    };
    const Caz cazuri[] = {
        {"nothing", "", false},
        {"a gas application, not counted by the wood report", "UPDATE Cereri SET NrLuni = 1 WHERE CerereID = 201", false},
        {"a wood application's months", "UPDATE Cereri SET NrLuni = 1 WHERE CerereID = 101", true},
        {"a wood application deleted", "DELETE FROM Cereri WHERE CerereID = 102", true},
        {"the town hall's locality", "UPDATE DatePrimarie SET Localitate = 'Alta'", true,
         "datele primariei au fost modificate (localitatea).", true},
        {"the town hall's mayor, not printed by the report", "UPDATE DatePrimarie SET Primar = 'Alt Primar'", false,
         "", true},
    };
    const QString pdf = dir.file("anexa4.pdf");
    for (const Caz& c : cazuri) {
        SCOPED_TRACE(c.nume);
        sui->clear();
        frmGrid f(4);
        ASSERT_TRUE(f.Deschide());
        const grid::Sheet afisat = f.grid->sheet();
        sui->clear();
        if (*c.sql) {
            Database altPc;
            altPc.open(c.registru ? BD().file() : incalzire::CaleFisier(dir.path()));
            altPc.exec(QString::fromLatin1(c.sql));
        }
        QFile::remove(pdf);
        if (!c.intreaba) {
            sui->answer(Answer::Yes).text(pdf);
            f.cmdPrint->click();
            EXPECT_TRUE(QFile::exists(pdf));
            EXPECT_TRUE(sui->allRepliesUsed());
            continue;
        }
        sui->answer(Answer::Yes).text(pdf).answer(Answer::No);
        f.cmdPrint->click();
        EXPECT_FALSE(QFile::exists(pdf));
        ASSERT_FALSE(sui->messages().isEmpty());
        EXPECT_TRUE(sui->messages().last().startsWith(QStringLiteral("Pe alt calculator, dupa ce situatia a fost afisata, ")
                                                      + QLatin1String(c.spus)))
            << sui->messages().last().toStdString();
        EXPECT_TRUE(sui->messages().last().endsWith(QStringLiteral("Doriti totusi tiparirea situatiei afisate?")));
        sui->answer(Answer::Yes).text(pdf).answer(Answer::Yes);
        f.cmdPrint->click();
        EXPECT_TRUE(QFile::exists(pdf));
        EXPECT_TRUE(sui->allRepliesUsed());
        // "Da": the report as laid out.
        ASSERT_EQ(f.grid->Rows(), afisat.Rows());
        for (int r = 0; r < afisat.Rows(); ++r)
            for (int k = 0; k < afisat.Cols(); ++k)
                EXPECT_EQ(f.grid->sheet().text(r, k), afisat.text(r, k)) << r << ", " << k;
    }
}
