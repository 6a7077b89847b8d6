// The household dialogs over a new database with the shipped lists: each
// opened on a working set, changed, then OK (the working set holds exactly
// the change) or Cancel (nothing changes).

#include "platform/ui/fieldbehaviour.h"
#include "application/datecalculbd.h"
#include "core/bd/bazanoua.h"
#include "core/globals.h"
#include "household/frmaddacte.h"
#include "household/frmaddlocuinta.h"
#include "household/frmaddmembrii2.h"
#include "household/frmaddvenituri.h"
#include "household/frmbife.h"
#include "household/etichetegospodarie.h"
#include "household/frmmotiv.h"
#include "household/membru.h"
#include "household/versiunecerere.h"
#include "household/workingset.h"
#include "platform/db/database.h"
#include "platform/grid/grid.h"
#include "platform/ui/dataoptionala.h"
#include "platform/ui/listacodata.h"
#include "platform/ui/renuntare.h"
#include "support/douapc.h"
#include "support/tastare.h"
#include "support/testsupport.h"
#include "support/textintreg.h"

#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QRegularExpression>
#include <QPushButton>
#include <QTest>
#include <tuple>
#include <gtest/gtest.h>
#include <optional>

using namespace kestrova;

namespace {

Currency C(const char* text)
{
    return *Currency::parse(QString::fromLatin1(text));
}

// One new database for every case; the cases that change a list do it
// inside a transaction that they roll back.
class Dialoguri : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_dir = new test::TempFolder;
        BD().open(CreeazaBazaNoua(s_dir->path(), test::dataDir()));
    }
    static void TearDownTestSuite()
    {
        BD().close();
        delete s_dir;
        s_dir = nullptr;
    }

    // The text of a DateGen code, and the code of its first row in Ordine order.
    static QString textCod(int tip, int cod)
    {
        return BD().scalar("SELECT Continut FROM DateGen WHERE Tip = ? AND DataID = ?", {tip, cod}).toString();
    }
    static QList<int> coduri(int tip, bool ordonat = true)
    {
        QList<int> c;
        for (const Row& r : BD().query(ordonat ? "SELECT DataID FROM DateGen WHERE Tip = ? ORDER BY Ordine, DataID"
                                               : "SELECT DataID FROM DateGen WHERE Tip = ? ORDER BY rowid",
                                       {tip}))
            c << int(r.integer("DataID"));
        return c;
    }

    test::ScopedUi sui;
    SetLucruCerere set;

private:
    static test::TempFolder* s_dir;
};
test::TempFolder* Dialoguri::s_dir = nullptr;

// The line edit a grid opened on its current cell.
QLineEdit* editorGrid(Grid* g)
{
    for (QLineEdit* e : g->findChildren<QLineEdit*>())
        if (!e->isHidden())
            return e;
    return nullptr;
}

// The clerk types into the current cell of a grid and presses Enter.
void tasteaza(Grid* g, const QString& text, bool enter = true)
{
    for (const QChar ch : text) {
        QWidget* tinta = g->IsEditing() ? static_cast<QWidget*>(editorGrid(g)) : g;
        QTest::keyClick(tinta, ch.toLatin1());
    }
    if (enter)
        QTest::keyClick(g->IsEditing() ? static_cast<QWidget*>(editorGrid(g)) : g, Qt::Key_Return);
}

// Shows the dialog through the Ui service as the editor does; `actiune`
// acts as the clerk and closes it.
int deschide(QDialog& w, std::function<void()> actiune)
{
    auto* sui = dynamic_cast<ScriptedUi*>(&ui());
    sui->onDialog(w.objectName(), [&](QDialog&) {
        actiune();
        return w.result();
    });
    return ui().execDialog(w);
}

} // namespace

// ---------------------------------------------------------------- dwelling

TEST_F(Dialoguri, LocuintaNouaOkStocheazaCodurileSiNimicAltceva)
{
    set.LocuinteCerere[7] = {8, true}; // the kind this dialog never shows
    frmAddLocuinta w(set);
    for (QCheckBox* c : w.chkLocuinta)
        EXPECT_FALSE(c->isChecked());
    EXPECT_EQ(w.txtNrCamere->text(), "");
    for (QComboBox* c : w.cboLocuinta)
        EXPECT_EQ(c->currentText(), "");
    EXPECT_FALSE(w.chkPolita[0]->isChecked());
    EXPECT_FALSE(w.fraPolita->isVisibleTo(&w));
    EXPECT_TRUE(w.dtpData[0]->esteGoala());

    const int r = deschide(w, [&] { w.cmdOK->click(); });
    EXPECT_EQ(r, QDialog::Accepted);
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(set.LocuinteCerere[std::size_t(i)], (LocuintaBifa{i + 1, false})) << i;
    EXPECT_EQ(set.LocuinteCerere[7], (LocuintaBifa{8, true}));
    // Empty policy dates stay no date, never the date a picker opened on.
    EXPECT_EQ(set.LocuintaCerere, DateLocuinta{});
}

TEST_F(Dialoguri, LocuintaArataSetulSiStocheazaExactSchimbarea)
{
    const QList<int> gospod = coduri(26), regim = coduri(5), dobandire = coduri(32),
                     incalzire = coduri(6);
    ASSERT_GE(incalzire.size(), 2);
    set.LocuinteCerere[0] = {1, true};
    set.LocuinteCerere[2] = {3, true};
    set.LocuinteCerere[7] = {8, true};
    set.LocuintaCerere = {3, std::uint8_t(gospod[0]), std::uint8_t(dobandire[0]), std::uint8_t(regim[0]),
                          std::uint8_t(incalzire[0]), 200, true,
                          QStringLiteral("Asigurari O'Brien SA"), QStringLiteral("PAD-1"), QDate(2024, 1, 15),
                          QDate(2025, 1, 14), true};
    SetLucruCerere inainte = set;

    frmAddLocuinta w(set);
    EXPECT_TRUE(w.chkLocuinta[0]->isChecked());
    EXPECT_FALSE(w.chkLocuinta[1]->isChecked());
    EXPECT_TRUE(w.chkLocuinta[2]->isChecked());
    EXPECT_EQ(w.txtNrCamere->text(), "3");
    EXPECT_EQ(w.cboLocuinta[2]->currentText(), textCod(26, gospod[0]));
    EXPECT_EQ(w.cboLocuinta[1]->currentText(), textCod(5, regim[0]));
    EXPECT_EQ(w.cboLocuinta[0]->currentText(), textCod(32, dobandire[0]));
    // A code the list no longer holds is shown by its number and kept.
    EXPECT_EQ(w.cboLocuinta[3]->currentText(), "200");
    EXPECT_EQ(w.cboLocuinta[4]->currentText(), textCod(6, incalzire[0]));
    EXPECT_TRUE(w.fraPolita->isVisibleTo(&w));
    EXPECT_EQ(w.txtLocuinta[0]->text(), "Asigurari O'Brien SA");
    EXPECT_EQ(w.dtpData[0]->data(), QDate(2024, 1, 15));
    EXPECT_EQ(w.dtpData[1]->data(), QDate(2025, 1, 14));
    EXPECT_TRUE(w.chkPolita[1]->isChecked());

    // Cancel after changes leaves everything as it was.
    {
        frmAddLocuinta c(set);
        const int r = deschide(c, [&] {
            c.chkLocuinta[5]->setChecked(true);
            c.txtNrCamere->setText("9");
            c.chkPolita[0]->setChecked(false);
            c.dtpData[0]->goleste();
            sui->answer(Answer::Yes); // "Renuntati la modificarile facute?"
            c.cmdCancel->click();
        });
        EXPECT_EQ(r, QDialog::Rejected);
        EXPECT_EQ(set, inainte);
    }

    deschide(w, [&] {
        w.chkLocuinta[0]->setChecked(false);
        w.chkLocuinta[6]->setChecked(true);
        w.txtNrCamere->setText("05");
        // A text typed in another case chooses the row; a cleared or unknown text chooses nothing.
        w.cboLocuinta[4]->setEditText(textCod(6, incalzire[1]).toLower());
        w.cboLocuinta[2]->setEditText("");
        w.cboLocuinta[1]->setEditText("nu exista in lista");
        // The policy box unticked hides the frame; its fields are stored as they stand.
        w.chkPolita[0]->setChecked(false);
        EXPECT_FALSE(w.fraPolita->isVisibleTo(&w));
        w.txtLocuinta[1]->setText("  PAD-2  ");
        w.dtpData[1]->goleste();
        w.cmdOK->click();
    });
    SetLucruCerere astept = inainte;
    astept.LocuinteCerere[0].Bifat = false;
    astept.LocuinteCerere[6] = {7, true};
    for (int i = 0; i < 7; ++i)
        astept.LocuinteCerere[std::size_t(i)].Cod = i + 1;
    astept.LocuintaCerere.NrCamere = 5;
    astept.LocuintaCerere.TipIncalzire = std::uint8_t(incalzire[1]);
    astept.LocuintaCerere.GospodLoc = 0;
    astept.LocuintaCerere.RegimJuridLoc = 0;
    astept.LocuintaCerere.Polita = false;
    astept.LocuintaCerere.NrPolita = "PAD-2";
    astept.LocuintaCerere.DataStopPolita = QDate();
    EXPECT_EQ(set, astept);

    // Shown again: 05 comes back as 5.
    frmAddLocuinta din(set);
    EXPECT_EQ(din.txtNrCamere->text(), "5");
    EXPECT_TRUE(din.dtpData[1]->esteGoala());
}

// A policy's company and number stored longer than their fields (an import,
// an older layout) open whole and an OK that did not touch them keeps them
// whole in the working set.
TEST_F(Dialoguri, LocuintaUnTextMaiLungDecatCampulRamaneIntreg)
{
    const QString societate = QStringLiteral("Societatea de Asigurare si Reasigurare ").repeated(4) + "SA";
    const QString numar = QStringLiteral("PAD-2024-000123456789-A");
    set.LocuintaCerere.Polita = true;
    set.LocuintaCerere.SocietatePolita = societate;
    set.LocuintaCerere.NrPolita = numar;
    frmAddLocuinta w(set);
    EXPECT_LT(LimitaTastare(w.txtLocuinta[0]), societate.size());
    EXPECT_LT(LimitaTastare(w.txtLocuinta[1]), numar.size());
    EXPECT_EQ(w.txtLocuinta[0]->text(), societate);
    EXPECT_EQ(w.txtLocuinta[1]->text(), numar);
    EXPECT_EQ(deschide(w, [&] { w.cmdOK->click(); }), QDialog::Accepted) << sui->messages().join("; ").toStdString();
    EXPECT_EQ(set.LocuintaCerere.SocietatePolita, societate);
    EXPECT_EQ(set.LocuintaCerere.NrPolita, numar);
}

// At the opening size, the policy frame hidden, in the application's font
// and in bold, each combo shows every row of its list whole when chosen.
TEST_F(Dialoguri, LocuintaListeleArataRandurileIntregi)
{
    for (const bool bold : {false, true}) {
        SCOPED_TRACE(bold ? "bold" : "normal");
        std::optional<test::FontAplicatieBold> gros;
        if (bold)
            gros.emplace();
        frmAddLocuinta w(set);
        w.show();
        QCoreApplication::processEvents();
        ASSERT_FALSE(w.fraPolita->isVisible());
        for (ListaCodata* c : w.cboLocuinta) {
            ASSERT_GT(c->count(), 0) << c->objectName().toStdString();
            for (int i = 0; i < c->count(); ++i)
                EXPECT_TRUE(test::TextIntregInCombo(*c, c->itemText(i))) << c->itemText(i).toStdString();
        }
        EXPECT_TRUE(test::TextIntregInCombo(*w.cboLocuinta[2], QStringLiteral("IMPREUNA CU ALTA PERSOANA SINGURA SAU FAMILIE")));
    }
}

TEST_F(Dialoguri, LocuintaNumarulDeCamereDinText)
{
    // A whole number of at most two digits, read whole; anything else is
    // shown as typed and refused at OK, naming it.
    struct Caz { const char* tastat; int camere; const char* mesaj; };
    const Caz cazuri[] = {
        {"", 0, nullptr}, {"05", 5, nullptr}, {"99", 99, nullptr}, {"7", 7, nullptr}, {" 3 ", 3, nullptr},
        {".", 0, "\".\" nu este un numar. Campul primeste un numar intreg, fara zecimale."},
        {"1.", 0, "\"1.\" nu poate fi pastrat. Campul primeste un numar intreg, fara zecimale."},
        {"2,5", 0, "\"2,5\" nu poate fi pastrat. Campul primeste un numar intreg, fara zecimale."},
        {"123", 0, "\"123\" nu poate fi pastrat. Campul primeste cel mult 2 cifre."},
        {"a1-23", 0, "\"a1-23\" nu este un numar. Campul primeste doar cifre."},
    };
    for (const Caz& c : cazuri) {
        SetLucruCerere s;
        frmAddLocuinta w(s);
        QTest::keyClicks(w.txtNrCamere, c.tastat);
        EXPECT_EQ(w.txtNrCamere->text(), c.tastat);
        sui->clear();
        w.cmdOK_Click();
        EXPECT_EQ(sui->messages(), c.mesaj ? QStringList{c.mesaj} : QStringList{}) << c.tastat;
        EXPECT_EQ(w.result() == QDialog::Accepted, c.mesaj == nullptr) << c.tastat;
        EXPECT_EQ(s.LocuintaCerere.NrCamere, c.camere) << c.tastat;
    }
}

TEST_F(Dialoguri, DataOptionalaGoalaPanaCandEsteTastata)
{
    DataOptionala d;
    EXPECT_TRUE(d.esteGoala());
    EXPECT_FALSE(d.data().isValid());
    d.setData(QDate(1899, 12, 30)); // the empty date of stored values
    EXPECT_TRUE(d.esteGoala());
    d.setData(QDate(2024, 2, 29));
    EXPECT_EQ(d.data(), QDate(2024, 2, 29));
    EXPECT_EQ(d.text(), "29.02.2024");
    QTest::keyClick(&d, Qt::Key_Delete);
    EXPECT_TRUE(d.esteGoala());
    // Part of a date typed into an empty field leaves it empty; the whole date fills it.
    QTest::keyClicks(&d, "15");
    EXPECT_TRUE(d.esteGoala());
    QTest::keyClicks(&d, ".03.2024");
    EXPECT_EQ(d.data(), QDate(2024, 3, 15));
}

TEST_F(Dialoguri, CampurileSeColoreazaCatTimpAuFocusul)
{
    frmAddLocuinta w(set);
    for (QWidget* camp : std::initializer_list<QWidget*>{w.txtNrCamere, w.txtLocuinta[0], w.cboLocuinta[3]}) {
        QFocusEvent intra(QEvent::FocusIn);
        QApplication::sendEvent(camp, &intra);
        EXPECT_EQ(camp->palette().color(QPalette::Base), QColor(192, 255, 255)) << camp->objectName().toStdString();
        QFocusEvent iese(QEvent::FocusOut);
        QApplication::sendEvent(camp, &iese);
        EXPECT_EQ(camp->palette().color(QPalette::Base), QColor(Qt::white)) << camp->objectName().toStdString();
    }
}

// ---------------------------------------------------------------- documents

TEST_F(Dialoguri, ActeUnCaracterPeRandulListei)
{
    const int nr = int(BD().scalar("SELECT COUNT(*) FROM ListaActe").toLongLong());
    ASSERT_EQ(nr, 28);
    struct Caz { QString inainte; QList<int> bifeaza; QList<int> bifateLaDeschidere; QString dupa; };
    const QString zero = QString(nr, u'0');
    const Caz cazuri[] = {
        {"", {}, {}, zero},
        {"101", {}, {0, 2}, "101" + QString(nr - 3, u'0')},
        {"1x1", {}, {0, 2}, "101" + QString(nr - 3, u'0')},
        {QString(40, u'1'), {}, {}, QString(nr, u'1')},
        {"", {4, 27}, {}, QString(4, u'0') + "1" + QString(nr - 6, u'0') + "1"},
    };
    for (const Caz& c : cazuri) {
        SetLucruCerere s;
        s.ActeBife = c.inainte;
        frmAddActe w(s);
        ASSERT_EQ(w.lstBife->count(), nr);
        EXPECT_EQ(w.lstBife->item(0)->text(),
                  "1. - " + BD().scalar("SELECT Denumire FROM ListaActe WHERE NrAct = 1").toString());
        for (int i : c.bifateLaDeschidere)
            EXPECT_EQ(w.lstBife->item(i)->checkState(), Qt::Checked) << c.inainte.toStdString() << " row " << i;
        int bifate = 0;
        for (int i = 0; i < nr; ++i)
            bifate += w.lstBife->item(i)->checkState() == Qt::Checked;
        if (c.inainte.size() < 40) {
            EXPECT_EQ(bifate, c.bifateLaDeschidere.size());
        }
        for (int i : c.bifeaza)
            w.lstBife->item(i)->setCheckState(Qt::Checked);
        deschide(w, [&] { w.cmdOK->click(); });
        EXPECT_EQ(s.ActeBife, c.dupa) << c.inainte.toStdString();
    }

    // Cancel after ticking.
    set.ActeBife = "0101";
    frmAddActe w(set);
    EXPECT_EQ(deschide(w, [&] {
        w.lstBife->item(0)->setCheckState(Qt::Checked);
        w.reject(); // the close box
    }), QDialog::Rejected);
    EXPECT_EQ(set.ActeBife, "0101");

    // An empty list stores the empty text.
    Tranzactie t(BD());
    BD().exec("DELETE FROM ListaActe");
    frmAddActe gol(set);
    EXPECT_EQ(gol.lstBife->count(), 0);
    gol.cmdOK_Click();
    EXPECT_EQ(set.ActeBife, "");
    t.rollback();
}

// ---------------------------------------------------------------- member who leaves

TEST_F(Dialoguri, MotivScrieDoarTreiCampuriAleMembruluiAles)
{
    const QList<int> valute = coduri(34, false), motive = coduri(35, false);
    ASSERT_GE(valute.size(), 2);
    ASSERT_GE(motive.size(), 2);

    struct Caz {
        const char* ce;
        std::function<void(frmMotiv&)> clerk;
        std::uint8_t motiv;
        Currency suma;
        std::uint8_t valuta;
    };
    const std::vector<Caz> cazuri = {
        {"OK la deschidere", [](frmMotiv&) {}, 0, Currency(), 0},
        {"motiv, Da, 1500.50, prima valuta",
         [&](frmMotiv& w) {
             w.cboMembru11->setCurrentIndex(1);
             w.chkVenit[1]->click();
             QTest::keyClicks(w.txtMembru19, "1500.50");
         },
         std::uint8_t(motive[1]), C("1500.5"), std::uint8_t(valute[0])},
        {"Da, suma, apoi Nu",
         [](frmMotiv& w) {
             w.chkVenit[1]->click();
             QTest::keyClicks(w.txtMembru19, "700");
             w.chkVenit[0]->click();
             EXPECT_FALSE(w.txtMembru19->isEnabled());
             EXPECT_FALSE(w.chkVenit[1]->isChecked());
         },
         0, Currency(), 0},
        {"Da, suma, valuta a doua, apoi Da debifat",
         [](frmMotiv& w) {
             w.chkVenit[1]->click();
             QTest::keyClicks(w.txtMembru19, "700");
             w.cboMembru15->setCurrentIndex(1);
             w.chkVenit[1]->click();
         },
         0, C("700"), std::uint8_t(valute[1])},
        {"suma cu virgula", [](frmMotiv& w) {
             w.chkVenit[1]->click();
             QTest::keyClicks(w.txtMembru19, "1,5");
         },
         0, C("1.5"), std::uint8_t(valute[0])},
    };
    for (const Caz& c : cazuri) {
        SetLucruCerere s;
        MembruCerere m;
        m.Nume = "Pop";
        m.Prenume = "Ana";
        m.MotivID = 9;
        m.suma = C("123");
        m.TipValuta = 4;
        m.StareMembru = 2;
        s.MembriCerere = {m, m, m}; // three members of the same name
        const SetLucruCerere inainte = s;
        frmMotiv w(s, 1);
        EXPECT_EQ(w.cboMembru11->currentText(), "");
        EXPECT_EQ(w.cboMembru15->currentText(), textCod(34, valute[0]));
        EXPECT_FALSE(w.cboMembru15->isEnabled());
        EXPECT_EQ(deschide(w, [&] {
            c.clerk(w);
            w.cmdOK->click();
        }), QDialog::Accepted);
        SetLucruCerere astept = inainte;
        astept.MembriCerere[1].MotivID = c.motiv;
        astept.MembriCerere[1].suma = c.suma;
        astept.MembriCerere[1].TipValuta = c.valuta;
        EXPECT_EQ(s, astept) << c.ce;
        EXPECT_EQ(s.MembriCerere[1].suma, c.suma) << c.ce;
    }

    // No Cancel button: the close box changes nothing.
    set.MembriCerere.resize(1);
    set.MembriCerere[0].MotivID = 3;
    const SetLucruCerere inainte = set;
    frmMotiv w(set, 0);
    EXPECT_EQ(w.findChild<QPushButton*>("cmdCancel"), nullptr);
    EXPECT_EQ(deschide(w, [&] {
        w.cboMembru11->setCurrentIndex(0);
        sui->answer(Answer::Yes); // "Renuntati la modificarile facute?"
        w.close();
    }), QDialog::Rejected);
    EXPECT_EQ(set, inainte);
}

// ---------------------------------------------------------------- incomes

TEST_F(Dialoguri, VenituriSumeleTipurilorSiTotalul)
{
    set.VenituriCerere[3] = C("2500.5");
    set.VenituriCerere[77] = C("100");
    set.VenituriCerere[78] = C("7"); // no kind of the dialog
    const SetLucruCerere inainte = set;

    frmAddVenituri w(set);
    ASSERT_EQ(w.grid->Rows(), 79);
    EXPECT_EQ(w.grid->Cell(1, 1).Text(),
              BD().scalar("SELECT Denumire FROM ListaVenituri WHERE CodVenit = 1").toString().simplified());
    EXPECT_EQ(w.grid->Cell(1, 2).Text(), "0");
    EXPECT_EQ(w.grid->Cell(4, 2).Text(), "2500.5");
    EXPECT_EQ(w.lblTotalVenituri->text(), "Total venituri: 2600.5 lei");

    deschide(w, [&] {
        // The comma is a decimal separator. Enter on the last row takes the
        // amount there and then: the total follows.
        w.grid->SetActiveCell(78, 2);
        tasteaza(w.grid, "250,75");
        EXPECT_EQ(w.grid->Cell(78, 2).Text(), "250.75");
        EXPECT_EQ(w.lblTotalVenituri->text(), "Total venituri: 2751.25 lei");
        EXPECT_EQ(w.grid->ActiveRow(), 78);
        w.grid->SetActiveCell(2, 2);
        // Enter goes down the amount column.
        tasteaza(w.grid, "10");
        EXPECT_EQ(w.grid->ActiveRow(), 3);
        EXPECT_EQ(w.grid->Cell(3, 2).BackColor(), grid::RgbValue(65535));
        EXPECT_EQ(w.grid->Cell(2, 2).BackColor(), QColor(255, 255, 255));
        w.cmdOK->click();
    });
    SetLucruCerere astept = inainte;
    astept.VenituriCerere[77] = C("250.75");
    astept.VenituriCerere[1] = C("10");
    EXPECT_EQ(set, astept);

    // Cancel after edits: the label moved, the working set did not.
    frmAddVenituri c(set);
    EXPECT_EQ(deschide(c, [&] {
        c.grid->SetActiveCell(1, 2);
        tasteaza(c.grid, "999");
        EXPECT_EQ(c.lblTotalVenituri->text(), "Total venituri: 3760.25 lei");
        sui->answer(Answer::Yes); // "Renuntati la modificarile facute?"
        c.cmdCancel->click();
    }), QDialog::Rejected);
    EXPECT_EQ(set, astept);
}

TEST_F(Dialoguri, VenituriSumaGresitaRefuzataInCelula)
{
    struct Caz { const char* tastat; const char* fel; };
    // Typed past the key filter (pasted): two separators, a minus, a
    // number Currency cannot hold, blanks around. The text
    // is quoted as the cell holds it, told as the cell's editor tells it.
    const Caz cazuri[] = {{"1.2.3", "nu este un numar"},       {"-5", "nu poate fi pastrat"},
                          {"1,5,", "nu este un numar"},        {"99999999999999999", "nu poate fi pastrat"},
                          {" 1.2.3 ", "nu este un numar"}};
    for (const Caz& c : cazuri) {
        test::ScopedUi u;
        SetLucruCerere s;
        const SetLucruCerere inainte = s;
        frmAddVenituri w(s);
        w.show();
        w.grid->SetActiveCell(5, 2);
        w.grid->Cell(5, 2).SetText(c.tastat);
        // Leaving the cell is refused with a message naming the row.
        w.grid->SetActiveCell(6, 2);
        EXPECT_EQ(w.grid->ActiveRow(), 5) << c.tastat;
        ASSERT_EQ(u->messages().size(), 1) << c.tastat;
        EXPECT_TRUE(u->messages()[0].startsWith("Randul 5 (")) << u->messages()[0].toStdString();
        EXPECT_TRUE(u->messages()[0].contains(QStringLiteral("\"%1\" %2.").arg(c.tastat, c.fel)))
            << u->messages()[0].toStdString();
        // So is OK, which leaves the working set alone.
        w.grid->SetActiveCell(1, 2);
        w.cmdOK_Click();
        EXPECT_EQ(w.result(), 0);
        EXPECT_EQ(w.grid->ActiveRow(), 5);
        EXPECT_EQ(s, inainte);
    }

    // A total the application cannot keep is said so, never shown as a number.
    SetLucruCerere s;
    s.VenituriCerere[0] = C("900000000");
    s.VenituriCerere[1] = C("100000000");
    frmAddVenituri w(s);
    EXPECT_FALSE(w.Total().has_value());
    EXPECT_EQ(w.lblTotalVenituri->text(), "Total venituri: prea mare, are mai mult de 9 cifre");
}

// A thousands dot typed in an amount cell ("1.000") is held and named, never
// taken as 1 (neither at Enter nor at OK); an amount the program wrote with
// three decimals ("186.534") is the amount it is. Corrected, the typed
// amount is taken.
TEST_F(Dialoguri, VenituriPunctulMiilorTastatNuDevineAltNumar)
{
    set.VenituriCerere[3] = C("186.534");
    const SetLucruCerere inainte = set;
    frmAddVenituri w(set);
    deschide(w, [&] {
        w.grid->SetActiveCell(2, 2);
        tasteaza(w.grid, "1.000");
        // Held in the cell's editor: Enter does not take it.
        EXPECT_TRUE(w.grid->IsEditing());
        EXPECT_EQ(w.lblTotalVenituri->text(), "Total venituri: 186.534 lei");
        // OK names it and takes nothing.
        w.cmdOK->click();
        ASSERT_EQ(sui->messages().size(), 1);
        EXPECT_TRUE(sui->messages()[0].startsWith("Randul 2 (")) << sui->messages()[0].toStdString();
        EXPECT_TRUE(sui->messages()[0].contains("\"1.000\" nu poate fi pastrat.")) << sui->messages()[0].toStdString();
        EXPECT_EQ(w.grid->ActiveRow(), 2);
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(set, inainte);
        // Written as the clerk means it, it is taken.
        w.grid->SetActiveCell(2, 2);
        tasteaza(w.grid, "1000");
        EXPECT_EQ(w.grid->ActiveRow(), 3);
        // The stored amount opened in its editor (F2) and left as it is: the
        // same amount, shown as the clerk writes it, and taken so.
        w.grid->SetActiveCell(4, 2);
        QTest::keyClick(w.grid, Qt::Key_F2);
        ASSERT_TRUE(w.grid->IsEditing());
        EXPECT_EQ(editorGrid(w.grid)->text(), "186,534");
        QTest::keyClick(editorGrid(w.grid), Qt::Key_Return);
        EXPECT_FALSE(w.grid->IsEditing());
        EXPECT_TRUE(sui->messages().size() == 1) << sui->messages().join(" | ").toStdString();
        w.cmdOK->click();
    });
    SetLucruCerere astept = inainte;
    astept.VenituriCerere[1] = C("1000");
    EXPECT_EQ(set, astept);
    EXPECT_EQ(set.VenituriCerere[3], C("186.534"));
}

// Each amount fits, their total does not: OK refuses naming the total and
// the editor gets nothing; a total that fits is taken.
TEST_F(Dialoguri, VenituriTotalCareNuIncapeRefuzatLaOK)
{
    const QString mesaj = "Total venituri este prea mare: cererea primeste cel mult 9 cifre inainte de virgula. "
                          "Corectati sumele!";
    const struct {
        const char* descriere;
        const char* stocat0;  // VenituriCerere[0] before the dialog
        const char* rand2;    // typed in row 2 (kind 2)
        const char* rand3;    // typed in row 3 (kind 3)
        bool primit;
    } cazuri[] = {
        {"two typed", "0", "900000000", "100000000", false},
        {"stored and typed", "999999000", "1000", "0", false},
        {"at the limit", "999999000", "999", "0", true},
        {"one over the limit", "999999000", "999", "1", false},
    };
    for (const auto& c : cazuri) {
        test::ScopedUi u;
        SetLucruCerere s;
        s.VenituriCerere[0] = C(c.stocat0);
        const SetLucruCerere inainte = s;
        frmAddVenituri w(s);
        w.show();
        w.grid->SetActiveCell(2, 2);
        tasteaza(w.grid, c.rand2);
        w.grid->SetActiveCell(3, 2);
        tasteaza(w.grid, c.rand3);
        ASSERT_TRUE(u->messages().isEmpty()) << c.descriere << ": " << u->messages().join(" | ").toStdString();
        w.cmdOK_Click();
        if (c.primit) {
            EXPECT_EQ(w.result(), QDialog::Accepted) << c.descriere;
            EXPECT_TRUE(u->messages().isEmpty()) << c.descriere;
            EXPECT_EQ(s.VenituriCerere[1], C(c.rand2)) << c.descriere;
        } else {
            EXPECT_EQ(u->messages(), QStringList{mesaj}) << c.descriere;
            EXPECT_EQ(w.result(), 0) << c.descriere;
            EXPECT_TRUE(w.isVisible()) << c.descriere;
            EXPECT_EQ(s, inainte) << c.descriere;
        }
    }
}

TEST_F(Dialoguri, VenituriListaScurtaScrieDoarTipurileAratate)
{
    set.VenituriCerere[2] = C("5");
    set.VenituriCerere[50] = C("6");
    Tranzactie t(BD());
    BD().exec("DELETE FROM ListaVenituri WHERE CodVenit > 3 OR CodVenit = 2");
    frmAddVenituri w(set);
    ASSERT_EQ(w.grid->Rows(), 3);
    EXPECT_EQ(w.Coduri(), (std::vector<int>{1, 3}));
    EXPECT_EQ(w.grid->Cell(2, 2).Text(), "5");
    w.grid->SetActiveCell(1, 2);
    tasteaza(w.grid, "4");
    w.cmdOK_Click();
    t.rollback();
    EXPECT_EQ(set.VenituriCerere[0], C("4"));
    EXPECT_EQ(set.VenituriCerere[2], C("5"));
    EXPECT_EQ(set.VenituriCerere[50], C("6"));
}

// A list a household dialog is built on that cannot be read (its table
// gone, a damaged page): the error is told, no total is shown as a figure
// of the rows not read, and OK is disabled.
TEST_F(Dialoguri, AListThatCannotBeReadShowsNoTotal)
{
    set.VenituriCerere[0] = C("700");
    set.BifeValori[0] = C("2");
    const struct {
        const char* tabela;
        std::function<QString()> total; // the window's total, opened
        std::function<bool()> ok;
    } cazuri[] = {
        {"ListaVenituri", [&] { return frmAddVenituri(set).lblTotalVenituri->text(); },
         [&] { return frmAddVenituri(set).cmdOK->isEnabled(); }},
        {"ListaBife", [&] { return frmBife(set).txtVenituri->text(); }, [&] { return frmBife(set).cmdOK->isEnabled(); }},
    };
    for (const auto& c : cazuri) {
        SCOPED_TRACE(c.tabela);
        Tranzactie t(BD());
        BD().exec(QStringLiteral("ALTER TABLE %1 RENAME TO %1Veche").arg(c.tabela));
        sui->clear();
        const QString total = c.total();
        EXPECT_EQ(sui->messages().size(), 1);
        EXPECT_FALSE(total.contains(QRegularExpression("\\d"))) << total.toStdString();
        EXPECT_FALSE(c.ok());
        t.rollback();
    }
}

// ---------------------------------------------------------------- goods

namespace {

// The grid row of the goods item with this NrBifa.
int randBifa(const frmBife& w, int nrBifa)
{
    const auto& nr = w.NrBife();
    const auto it = std::find(nr.begin(), nr.end(), nrBifa);
    return it == nr.end() ? -1 : int(it - nr.begin()) + 1;
}

QString ruleaza(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(60000))
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

TEST_F(Dialoguri, BifeNouaOkZeceZerouriSiCantitatiZero)
{
    frmBife w(set);
    ASSERT_EQ(w.lstBife->count(), 10);
    EXPECT_EQ(w.lstBife->item(2)->text(),
              "3. - " + BD().scalar("SELECT Denumire FROM ListaBife WHERE NrBifa = 3").toString());
    ASSERT_EQ(w.grid->Rows(), 76);
    EXPECT_EQ(w.grid->Cell(0, 4).Text(), "Valoare (EUR)");
    EXPECT_EQ(w.grid->Cell(0, 5).Text(), "Cantitate (ha, buc)");
    for (int r = 1; r < w.grid->Rows(); ++r)
        EXPECT_EQ(w.grid->Cell(r, 5).Text(), "");
    EXPECT_EQ(w.txtVenituri->text(), "0");
    deschide(w, [&] { w.cmdOK->click(); });
    SetLucruCerere astept;
    astept.Bife = "0000000000";
    EXPECT_EQ(set, astept);
}

TEST_F(Dialoguri, BifeArataSchimbaSiRenunta)
{
    set.Bife = "0100000001";
    set.BifeValori[2] = C("1.5");  // NrBifa 13
    set.BifeValori[74] = C("3");   // NrBifa 85
    const SetLucruCerere inainte = set;
    frmBife w(set);
    EXPECT_EQ(w.lstBife->item(1)->checkState(), Qt::Checked);
    EXPECT_EQ(w.lstBife->item(9)->checkState(), Qt::Checked);
    EXPECT_EQ(w.lstBife->item(0)->checkState(), Qt::Unchecked);
    const int r13 = randBifa(w, 13), r85 = randBifa(w, 85);
    ASSERT_GT(r13, 0);
    ASSERT_GT(r85, 0);
    EXPECT_EQ(w.grid->Cell(r13, 5).Text(), "1.5");
    EXPECT_EQ(w.grid->Cell(r85, 5).Text(), "3");
    const Currency v13 = BD().one("SELECT Valoare FROM ListaBife WHERE NrBifa = 13").currency("Valoare");
    const Currency v85 = BD().one("SELECT Valoare FROM ListaBife WHERE NrBifa = 85").currency("Valoare");
    EXPECT_EQ(w.txtVenituri->text(), (v13 * C("1.5") + v85 * C("3")).toPlainString());

    frmBife c(set);
    EXPECT_EQ(deschide(c, [&] {
        c.lstBife->item(4)->setCheckState(Qt::Checked);
        c.grid->SetActiveCell(1, 5);
        tasteaza(c.grid, "7");
        sui->answer(Answer::Yes); // "Renuntati la modificarile facute?"
        c.cmdCancel->click();
    }), QDialog::Rejected);
    EXPECT_EQ(set, inainte);

    deschide(w, [&] {
        w.lstBife->item(1)->setCheckState(Qt::Unchecked);
        w.lstBife->item(2)->setCheckState(Qt::Checked);
        // 2,5 becomes 2.5 once the cell is left (both separators count).
        w.grid->SetActiveCell(1, 5);
        tasteaza(w.grid, "2,5");
        EXPECT_EQ(w.grid->Cell(1, 5).Text(), "2.5");
        w.grid->SetActiveCell(r85, 5);
        tasteaza(w.grid, "\b", false);
        w.grid->Cell(r85, 5).SetText("");
        w.cmdOK->click();
    });
    SetLucruCerere astept = inainte;
    astept.Bife = "0010000001";
    astept.BifeValori[0] = C("2.5");
    astept.BifeValori[74] = Currency();
    EXPECT_EQ(set, astept);
}

// The window opens with the focus on the quantity shown current: "0,5"
// typed at once and Enter go into the grid, the window stays open, and OK
// stores the quantity.
TEST_F(Dialoguri, BifeSeDeschideInGrilaSiEnterNuInchide)
{
    frmBife w(set);
    w.show();
    ASSERT_TRUE(test::Activa(&w));
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == w.grid; }, 30000))
        << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "none");
    EXPECT_EQ(w.grid->ActiveRow(), 1);
    test::Tasteaza(QStringLiteral("0,5"));
    test::Apasa(Qt::Key_Return);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.result(), 0);
    EXPECT_EQ(w.grid->Cell(1, 5).Text(), "0.5");
    w.cmdOK->click();
    EXPECT_EQ(w.result(), int(QDialog::Accepted));
    EXPECT_EQ(set.BifeValori[std::size_t(w.NrBife()[0] - PrimaBifaValoare)], C("0.5"));
}

TEST_F(Dialoguri, BifeDecidCuantumulCaInCalcul)
{
    // A two-parent family of three with two children under 18, 200 lei per
    // member, state date in 2015: 0.328 x 525.5 rounded up = 173 lei, unless
    // the goods remove the right.
    lunaActivaInMemorie().Luna = 3;
    lunaActivaInMemorie().An = 2015;
    SetLucruCerere baza;
    for (int rudenie : {1, 3, 3}) {
        MembruCerere m;
        m.RudenieID = std::uint8_t(rudenie);
        m.Data18Ani = rudenie == 3 ? QDate(2030, 1, 1) : QDate();
        baza.MembriCerere.push_back(m);
    }
    const auto cuantum = [](const SetLucruCerere& s) {
        return CalculCuantum(s, "200", 1, QDate(2015, 3, 15)).Cuantum;
    };
    ASSERT_EQ(cuantum(baza), C("173"));

    const int nrVii = int(BD().scalar("SELECT NrBifa FROM ListaBife WHERE NrBifa > 10 AND Valoare = 1500 "
                                      "ORDER BY NrBifa").toLongLong());
    ASSERT_GT(nrVii, 10);
    struct Caz { const char* ce; int bifa; const char* cantitate; const char* total; Currency cuantum; };
    const Caz cazuri[] = {
        {"nimic", -1, "", "0", C("173")},
        {"un bun exclus", 3, "", "0", Currency()},
        {"1500 EUR sub 2500", 0, "1", "1500", C("173")},
        {"2500 EUR exact", 0, "1.6666", "2499.9", C("173")},
        {"3000 EUR peste 2500", 0, "2", "3000", Currency()},
    };
    for (const Caz& c : cazuri) {
        SetLucruCerere s = baza;
        frmBife w(s);
        deschide(w, [&] {
            if (c.bifa > 0)
                w.lstBife->item(c.bifa - 1)->setCheckState(Qt::Checked);
            if (c.bifa == 0) {
                w.grid->SetActiveCell(randBifa(w, nrVii), 5);
                tasteaza(w.grid, c.cantitate);
            }
            EXPECT_EQ(w.txtVenituri->text(), c.total) << c.ce;
            w.cmdOK->click();
        });
        EXPECT_EQ(cuantum(s), c.cuantum) << c.ce;
    }

    // A quantity of more digits than an amount takes is held in its cell at
    // entry: no total is computed from it.
    SetLucruCerere s = baza;
    frmBife w(s);
    w.grid->SetActiveCell(randBifa(w, nrVii), 5);
    tasteaza(w.grid, "1234567890123");
    EXPECT_TRUE(w.grid->IsEditing());
    EXPECT_EQ(w.Total(), Currency());
    EXPECT_EQ(w.txtVenituri->text(), "0");
    ResetGlobals();
}

TEST_F(Dialoguri, BifeListaTiparitaPeA4)
{
    set.BifeValori[2] = C("2");     // NrBifa 13, 1500 EUR
    frmBife w(set);
    test::TempFolder dir;
    const QString fisier = dir.file("bife.pdf");
    sui->onDialog("PrintPreview", [&](QDialog&) {
        // What the preview shows is the print layout.
        EXPECT_EQ(w.grid->Column(4).Width(), 0);
        EXPECT_EQ(w.grid->PageSetup().PaperSize, grid::PaperA4);
        EXPECT_TRUE(w.grid->ExportPdf(fisier));
        return 0;
    });
    w.cmdPreview->click();
    EXPECT_EQ(sui->dialogsShown(), QStringList{"PrintPreview"});
    // Back on screen: the unit values again, the print box hidden.
    EXPECT_EQ(w.grid->Column(4).Width(), 80);
    EXPECT_EQ(w.grid->Column(6).Width(), 0);
    EXPECT_EQ(w.grid->Cell(1, 1).BackColor(), QColor(255, 255, 200));

    const QString text = ruleaza("pdftotext", {"-layout", fisier, "-"});
    EXPECT_TRUE(text.contains(QRegularExpression("VENITUL NET \\(EURO\\) +3000,00"))) << text.toStdString();
    EXPECT_TRUE(text.contains("Cantitate (ha,"));
    EXPECT_TRUE(text.contains("Teren arabil (ha)"));
    EXPECT_TRUE(text.contains("Vii nobile pe rod (ha)"));
    EXPECT_FALSE(text.contains("Valoare (EUR)"));

    // Print asks first; No prints nothing.
    sui->answer(Answer::No);
    w.cmdPrint->click();
    EXPECT_EQ(sui->messages().last(), "Doriti sa tipariti lista de bunuri?");
    EXPECT_EQ(w.grid->Column(4).Width(), 80);
}

TEST_F(Dialoguri, BifeRenuntIntreabaDoarDupaOSchimbare)
{
    // The preview draws the page layout and goes back: it changes nothing the
    // clerk typed, so Renunt closes without a question.
    set.Bife = "0100000000";
    set.BifeValori[2] = C("2");
    const SetLucruCerere inainte = set;
    sui->onDialog("PrintPreview", [](QDialog&) { return 0; });
    struct Caz {
        const char* ce;
        std::function<void(frmBife&)> actiune;
        bool intreaba;
    };
    const Caz cazuri[] = {
        {"nimic", [](frmBife&) {}, false},
        {"previzualizare", [](frmBife& w) { w.cmdPreview->click(); }, false},
        {"o bifa", [](frmBife& w) { w.lstBife->item(4)->setCheckState(Qt::Checked); }, true},
        {"o cantitate, apoi previzualizare",
         [](frmBife& w) {
             w.grid->SetActiveCell(1, 5);
             tasteaza(w.grid, "3");
             w.cmdPreview->click();
         },
         true},
    };
    for (const Caz& c : cazuri) {
        SCOPED_TRACE(c.ce);
        sui->clear();
        frmBife w(set);
        EXPECT_EQ(deschide(w, [&] {
            c.actiune(w);
            if (c.intreaba)
                sui->answer(Answer::Yes);
            w.cmdCancel->click();
        }), QDialog::Rejected);
        EXPECT_EQ(sui->messages().contains(Renuntare::Intrebare), c.intreaba) << sui->messages().join("; ").toStdString();
        EXPECT_TRUE(sui->allRepliesUsed());
        EXPECT_EQ(set, inainte);
    }
}

TEST_F(Dialoguri, BifeListaScurtaNuCade)
{
    set.Bife = "1111111111";
    set.BifeValori[60] = C("4");
    Tranzactie t(BD());
    BD().exec("DELETE FROM ListaBife WHERE NrBifa > 3 AND NrBifa < 70");
    frmBife w(set);
    EXPECT_EQ(w.lstBife->count(), 3);
    ASSERT_EQ(w.grid->Rows(), 1 + 16);
    w.grid->SetActiveCell(1, 5);
    tasteaza(w.grid, "1");
    w.cmdOK_Click();
    t.rollback();
    EXPECT_EQ(set.Bife, "111");
    EXPECT_EQ(set.BifeValori[70 - 11], C("1"));
    EXPECT_EQ(set.BifeValori[60], C("4")); // an item the list no longer shows
}

// ---------------------------------------------------------------- simple person editor

TEST_F(Dialoguri, Membrii2VerificariInOrdine)
{
    BD().exec("INSERT INTO Membrii (MembruID, Nume, Prenume, CNP, SerieBI, NrBI) VALUES (9001, 'Ionescu', 'Maria', "
              "'2850101123456', 'XB', '111')");
    struct Caz { const char* campuri[6]; const char* mesaj; int focus; };
    const Caz cazuri[] = {
        {{" ", "Ion", "1850101123451", "AB", "1", ""}, "Nu puteti salva datele inainte de a introduce Numele", 0},
        {{"Pop", "", "1850101123451", "AB", "1", ""}, "Nu puteti salva datele inainte de a introduce Prenumele", 1},
        {{"Pop", "Ion", "", "AB", "1", ""}, "Nu puteti salva datele inainte de a introduce CNP-ul", 2},
        {{"Pop", "Ion", "2850101123456", "", "", ""}, "CNP-ul acestei persoane exista in Baza de Date la Ionescu Maria", 2},
        {{"Pop", "Ion", "185010112345", "", "", ""}, "CNP incorect", 2},
        {{"Pop", "Ion", "1850101123451", "", "1", ""},
         "Nu puteti salva datele inainte de a introduce Seria actului de identitate", 3},
        {{"Pop", "Ion", "1850101123451", "AB", "", ""},
         "Nu puteti salva datele inainte de a introduce Numarul actului de identitate", 4},
    };
    for (const Caz& c : cazuri) {
        test::ScopedUi u;
        frmAddMembrii2 w(ModEditare::Adaugare);
        w.show();
        for (int i = 0; i < 6; ++i)
            w.txtMembru[i]->setText(c.campuri[i]);
        w.cmdOK_Click();
        EXPECT_EQ(u->messages(), QStringList{c.mesaj});
        EXPECT_EQ(w.result(), 0);
        EXPECT_EQ(BD().scalar("SELECT COUNT(*) FROM Membrii WHERE CNP = ?", {c.campuri[2]}).toInt(),
                  QString(c.campuri[2]) == "2850101123456" ? 1 : 0);
    }
    BD().exec("DELETE FROM Membrii WHERE MembruID = 9001");
}

TEST_F(Dialoguri, Membrii2AdaugaSiModifica)
{
    Tranzactie t(BD());
    BD().exec("INSERT INTO Familii (FamilieID) VALUES (50)");
    BD().exec("INSERT INTO Cereri (CerereID, FamilieID, NrCerere) VALUES (50, 50, 7)");
    const qint64 urmator = BD().scalar("SELECT COALESCE(MAX(MembruID), 0) + 1 FROM Membrii").toLongLong();

    frmAddMembrii2 w(ModEditare::Adaugare, 0, 50);
    EXPECT_EQ(w.windowTitle(), "Adaugare date persoana");
    w.show();
    QTest::keyClicks(w.txtMembru[0], "o'neil");
    QTest::keyClicks(w.txtMembru[1], "ana-maria");
    QTest::keyClicks(w.txtMembru[2], "19a00101123456"); // a letter shows, 13 characters at most
    QTest::keyClicks(w.txtMembru[3], "x1b");            // capitals; a digit shows
    QTest::keyClicks(w.txtMembru[4], "12a34");
    QTest::keyClicks(w.txtMembru[5], "spclep sector 1");
    for (QLineEdit* e : w.txtMembru)
        emit e->editingFinished();
    EXPECT_EQ(w.txtMembru[2]->text(), "19a0010112345");
    EXPECT_EQ(w.txtMembru[3]->text(), "X1B");
    EXPECT_EQ(w.txtMembru[0]->text(), "O'neil");
    // A letter among the digits (a digit in the series) is refused at OK,
    // never dropped to make another CNP, series or number; corrected, the
    // person is saved.
    for (const auto& [camp, corect, mesaj] :
         {std::tuple{2, "1900101123456", "Campul \"CNP\": \"19a0010112345\" nu este corect. Campul primeste doar cifre."},
          std::tuple{3, "XB", "Campul \"Seria\": \"X1B\" nu este corect. Campul primeste doar litere."},
          std::tuple{4, "1234", "Campul \"Nr\": \"12a34\" nu este corect. Campul primeste doar cifre."}}) {
        sui->clear();
        w.cmdOK_Click();
        EXPECT_EQ(sui->messages(), QStringList{mesaj});
        EXPECT_NE(w.result(), QDialog::Accepted);
        w.txtMembru[static_cast<std::size_t>(camp)]->setText(corect);
    }
    EXPECT_EQ(BD().scalar("SELECT COUNT(*) FROM Membrii WHERE MembruID = ?", {urmator}).toInt(), 0);
    sui->clear();
    deschide(w, [&] { w.cmdOK->click(); });
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_EQ(sui->messages(), QStringList{});
    EXPECT_EQ(w.MembruID(), urmator);
    const Row r = BD().one("SELECT * FROM Membrii WHERE MembruID = ?", {urmator});
    EXPECT_EQ(r.text("Nume"), "O'neil");
    EXPECT_EQ(r.text("Prenume"), "Ana-maria");
    EXPECT_EQ(r.text("CNP"), "1900101123456");
    EXPECT_EQ(r.text("SerieBI"), "XB");
    EXPECT_EQ(r.text("NrBI"), "1234");
    EXPECT_EQ(r.text("Eliberat"), "Spclep sector 1");
    EXPECT_EQ(BD().scalar("SELECT COUNT(*) FROM CereriMembrii WHERE CerereID = 50 AND MembruID = ?", {urmator}).toInt(), 1);

    // Edit mode: the person's own CNP passes the duplicate check.
    frmAddMembrii2 e(ModEditare::Modificare, urmator);
    EXPECT_EQ(e.windowTitle(), "Modificare date persoana");
    EXPECT_EQ(e.txtMembru[0]->text(), "O'neil");
    EXPECT_EQ(e.txtMembru[5]->text(), "Spclep sector 1");
    e.txtMembru[4]->setText("999");
    // She is a member of application 7: the change is its too, said first;
    // No writes nothing.
    const QString intrebare = "Datele persoanei O'neil Ana-maria (CNP 1900101123456) se schimba:\n- Nr: "
                              "\"1234\" devine \"999\"\n\nSchimbarea se face si in cererea nr. 7, unde persoana este "
                              "membru.\n\nSalvati persoana? (Nu: va intoarceti la ea, nesalvata.)";
    sui->clear();
    sui->answer(Answer::No);
    e.cmdOK_Click();
    EXPECT_EQ(sui->messages(), QStringList{intrebare});
    EXPECT_NE(e.result(), QDialog::Accepted);
    EXPECT_EQ(BD().scalar("SELECT NrBI FROM Membrii WHERE MembruID = ?", {urmator}).toString(), "1234");
    sui->clear();
    sui->answer(Answer::Yes);
    e.cmdOK_Click();
    EXPECT_EQ(sui->messages(), QStringList{intrebare});
    EXPECT_EQ(e.result(), QDialog::Accepted);
    EXPECT_EQ(BD().scalar("SELECT NrBI FROM Membrii WHERE MembruID = ?", {urmator}).toString(), "999");
    EXPECT_EQ(BD().scalar("SELECT COUNT(*) FROM Membrii WHERE CNP = '1900101123456'").toInt(), 1);

    // Cancel writes nothing.
    frmAddMembrii2 c(ModEditare::Modificare, urmator);
    c.txtMembru[0]->setText("Altul");
    sui->answer(Answer::Yes); // "Renuntati la modificarile facute?"
    deschide(c, [&] { c.cmdCancel->click(); });
    EXPECT_EQ(BD().scalar("SELECT Nume FROM Membrii WHERE MembruID = ?", {urmator}).toString(), "O'neil");
    t.rollback();
}

// A person deleted on another PC (with the last application that had her)
// after the editor opened her: the first OK says so and closes the window,
// writing nothing.
TEST_F(Dialoguri, Membrii2APersonDeletedMeanwhileClosesTheWindowAtOnce)
{
    Tranzactie t(BD());
    BD().exec("INSERT INTO Membrii (MembruID, Nume, Prenume, CNP, SerieBI, NrBI) VALUES (9201, 'Ionescu', 'Maria', "
              "'2850101123456', 'XB', '111')");
    frmAddMembrii2 w(ModEditare::Modificare, 9201);
    w.show();
    w.txtMembru[4]->setText("999");
    BD().exec("DELETE FROM Membrii WHERE MembruID = 9201");
    sui->clear();
    w.cmdOK_Click();
    EXPECT_EQ(sui->messages(), QStringList{"Aceasta persoana a fost stearsa de alt utilizator. Modificarile dvs. nu pot "
                                           "avea loc. Aceasta fereastra se va inchide!"});
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.result(), QDialog::Rejected);
    EXPECT_EQ(BD().scalar("SELECT COUNT(*) FROM Membrii WHERE CNP = '2850101123456'").toInt(), 0);
    t.rollback();
}

// A person another PC changed after the editor loaded her: OK is refused
// before any question, naming each field changed there with its value as
// loaded and as it is now; the save itself refuses the same way when the
// change comes between the question and the write. Nothing is written and
// the window stays open with what was typed.
TEST_F(Dialoguri, Membrii2APersonChangedOnAnotherPcIsRefusedNamingTheFields)
{
    Tranzactie t(BD());
    BD().exec("INSERT INTO Familii (FamilieID) VALUES (60)");
    BD().exec("INSERT INTO Cereri (CerereID, FamilieID, NrCerere) VALUES (60, 60, 7)");
    BD().exec("INSERT INTO Membrii (MembruID, Nume, Prenume, CNP, SerieBI, NrBI, Eliberat) VALUES (9301, 'Ionescu', "
              "'Maria', '2850101123456', 'XB', '111', 'Spclep')");
    BD().exec("INSERT INTO CereriMembrii (CerereID, MembruID) VALUES (60, 9301)");
    const QString refuz = "Persoana a fost modificata pe alt calculator dupa ce ati deschis-o. Inchideti si deschideti-o "
                          "din nou.\n\nDatele persoanei Ionescu Maria (CNP 2850101123456) au fost schimbate pe alt "
                          "calculator: %1.";
    // Each field by the window's caption, never by its column.
    const struct {
        const char* altPC;  // what the other PC writes
        int camp;           // the field the clerk changes
        const char* tastat;
        const char* schimbat;
    } cazuri[] = {
        {"UPDATE Membrii SET NrBI = '222' WHERE MembruID = 9301", 5, "Politia", "Nr \"111\" a devenit \"222\""},
        {"UPDATE Membrii SET Nume = 'Pop', Eliberat = NULL WHERE MembruID = 9301", 5, "Politia",
         "Nume \"Ionescu\" a devenit \"Pop\"; Eliberat de \"Spclep\" a devenit nimic"},
        {"UPDATE Membrii SET Prenume = 'Ioana' WHERE MembruID = 9301", 5, "Politia",
         "Prenume \"Maria\" a devenit \"Ioana\""},
        {"UPDATE Membrii SET CNP = '2850101123457' WHERE MembruID = 9301", 5, "Politia",
         "CNP \"2850101123456\" a devenit \"2850101123457\""},
        // The same field the clerk changes.
        {"UPDATE Membrii SET SerieBI = 'XC' WHERE MembruID = 9301", 3, "XD", "Seria \"XB\" a devenit \"XC\""},
    };
    for (const auto& c : cazuri) {
        SCOPED_TRACE(c.altPC);
        Tranzactie caz(BD());
        frmAddMembrii2 w(ModEditare::Modificare, 9301);
        w.show();
        w.txtMembru[c.camp]->setText(c.tastat);
        BD().exec(c.altPC);
        const QString inainte = BD().one("SELECT * FROM Membrii WHERE MembruID = 9301").text("NrBI");
        sui->clear();
        w.cmdOK_Click();
        EXPECT_EQ(sui->messages(), QStringList{refuz.arg(c.schimbat)}); // no question first
        for (const char* coloana : {"SerieBI", "NrBI", "Eliberat \""})
            EXPECT_FALSE(sui->messages().value(0).contains(QLatin1StringView(coloana))) << coloana;
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(w.txtMembru[c.camp]->text(), c.tastat);
        EXPECT_EQ(BD().one("SELECT * FROM Membrii WHERE MembruID = 9301").text("NrBI"), inainte);
        caz.rollback();
    }
    // Changed between the question and the write: the save's own check.
    DatePersoana incarcata = CitestePersoana(BD(), 9301);
    BD().exec("UPDATE Membrii SET NrBI = '333' WHERE MembruID = 9301");
    DatePersoana noua = incarcata;
    noua.Campuri[5] = "Politia";
    try {
        SalveazaPersoana(BD(), noua, 9301, 0, incarcata);
        ADD_FAILURE() << "saved over another PC's change";
    } catch (const RandModificat& e) {
        EXPECT_EQ(e.mesaj(), refuz.arg("Nr \"111\" a devenit \"333\""));
    }
    EXPECT_EQ(BD().one("SELECT Eliberat FROM Membrii WHERE MembruID = 9301").text("Eliberat"), "Spclep");
    t.rollback();
}

// The other PC of Membrii2TwoPCsAddingOneCnpAtOnceStoreOnePerson: a new
// person of its own names with the CNP both type, added to application 50;
// OK once the other PC is ready too. Hands back the outcome and the messages.
TEST(Membrii2DouaPC, Copil)
{
    const QString bd = test::CopilDouaPC::Registru();
    if (bd.isEmpty())
        return;
    test::ScopedUi sui;
    ResetGlobals();
    CaleAplicatie = setariInMemorie().CaleBD = QFileInfo(bd).absolutePath();
    ScopedBD deschisa(bd);
    const int pc = test::CopilDouaPC::Care();
    frmAddMembrii2 w(ModEditare::Adaugare, 0, 50);
    w.show();
    const QString campuri[6] = {pc == 0 ? "Pop" : "Rus", "Ion", "1910303123458", "AB", QString::number(pc + 1), ""};
    for (int i = 0; i < 6; ++i)
        w.txtMembru[i]->setText(campuri[i]);
    test::CopilDouaPC::Gata();
    w.cmdOK_Click();
    test::CopilDouaPC::Rezultat(QStringLiteral("%1 %2|").arg(w.result() == QDialog::Accepted ? "salvat" : "oprit",
                                                              w.focusWidget() == w.txtMembru[2] ? "CNP" : "-")
                                + sui->messages().join(u'|'));
}

// Two PCs add a person with the same new CNP at once, both past the
// window's check: one person is stored, and the other PC is told whose the
// CNP is, its window open on the CNP.
TEST_F(Dialoguri, Membrii2TwoPCsAddingOneCnpAtOnceStoreOnePerson)
{
    BD().exec("INSERT INTO Familii (FamilieID) VALUES (50)");
    BD().exec("INSERT INTO Cereri (CerereID, FamilieID) VALUES (50, 50)");
    const qint64 persoane = BD().scalar("SELECT COUNT(*) FROM Membrii").toLongLong();
    const test::TempFolder lucru;
    QStringList spuse = test::DouaPCDeodata("Membrii2DouaPC.Copil", BD().file(), {}, lucru);
    ASSERT_EQ(spuse.size(), 2);
    spuse.sort();
    const QString salvat = BD().scalar("SELECT Nume || ' ' || Prenume FROM Membrii WHERE CNP = '1910303123458'").toString();
    EXPECT_EQ(spuse, (QStringList{"oprit CNP|CNP-ul acestei persoane exista in Baza de Date la " + salvat, "salvat -|"}));
    EXPECT_EQ(BD().scalar("SELECT COUNT(*) FROM Membrii WHERE CNP = '1910303123458'").toInt(), 1);
    EXPECT_EQ(BD().scalar("SELECT COUNT(*) FROM Membrii").toLongLong(), persoane + 1);
    EXPECT_EQ(BD().scalar("SELECT COUNT(*) FROM CereriMembrii WHERE CerereID = 50").toInt(), 1);
    BD().exec("DELETE FROM CereriMembrii WHERE CerereID = 50");
    BD().exec("DELETE FROM Membrii WHERE CNP = '1910303123458'");
    BD().exec("DELETE FROM Cereri WHERE CerereID = 50");
    BD().exec("DELETE FROM Familii WHERE FamilieID = 50");
}

// OK pressed with Alt+O while the CNP field has the focus: the field is left
// once more as the window closes. A person just added or changed is never
// the duplicate of itself; another person's CNP is still refused, once.
TEST_F(Dialoguri, Membrii2AltODinCampulCnp)
{
    Tranzactie t(BD());
    BD().exec("INSERT INTO Membrii (MembruID, Nume, Prenume, CNP, SerieBI, NrBI) VALUES (9101, 'Ionescu', 'Maria', "
              "'2850101123456', 'XB', '111'), (9102, 'Pop', 'Dan', '1900202123457', 'XB', '222')");
    const QString dublat = QStringLiteral("CNP-ul acestei persoane exista in Baza de Date la Ionescu Maria");
    struct Caz {
        const char* nume;
        ModEditare mod;
        qint64 membru;
        const char* cnp;
        bool salvat;
    };
    const Caz cazuri[] = {
        {"new person", ModEditare::Adaugare, 0, "1910303123458", true},
        {"person changed, own CNP", ModEditare::Modificare, 9101, "2850101123456", true},
        {"new person, another's CNP", ModEditare::Adaugare, 0, "2850101123456", false},
        {"person changed to another's CNP", ModEditare::Modificare, 9102, "2850101123456", false},
    };
    for (const Caz& c : cazuri) {
        SCOPED_TRACE(c.nume);
        test::ScopedUi u;
        const qint64 persoane = BD().scalar("SELECT COUNT(*) FROM Membrii").toLongLong();
        frmAddMembrii2 w(c.mod, c.membru);
        w.show();
        w.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        if (c.mod == ModEditare::Adaugare) {
            w.txtMembru[0]->setText("Vasile");
            w.txtMembru[1]->setText("Ana");
            w.txtMembru[3]->setText("AB");
        }
        w.txtMembru[4]->setText("77");
        w.txtMembru[2]->setFocus();
        w.txtMembru[2]->selectAll();
        QTest::keyClicks(w.txtMembru[2], c.cnp);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_O, Qt::AltModifier);
        ASSERT_TRUE(test::ApasareTerminata(&w));
        EXPECT_EQ(u->messages(), c.salvat ? QStringList() : QStringList{dublat});
        EXPECT_EQ(w.isVisible(), !c.salvat);
        EXPECT_EQ(w.result(), c.salvat ? QDialog::Accepted : QDialog::Rejected);
        if (c.salvat)
            EXPECT_EQ(BD().scalar("SELECT CNP || '/' || NrBI FROM Membrii WHERE MembruID = ?", {w.MembruID()}).toString(),
                      QString::fromLatin1(c.cnp) + "/77");
        else
            EXPECT_EQ(w.focusWidget(), w.txtMembru[2]);
        if (!c.salvat) {
            // The message box of the refusal takes the focus to its own
            // window: that is no leaving of the field, and nothing more is said.
            QWidget alta;
            auto* acolo = new QLineEdit(&alta);
            alta.show();
            alta.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&alta));
            acolo->setFocus();
            EXPECT_EQ(u->messages().count(dublat), 1);
            alta.hide();
            w.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        }
        EXPECT_EQ(BD().scalar("SELECT COUNT(*) FROM Membrii").toLongLong(),
                  persoane + (c.salvat && c.mod == ModEditare::Adaugare ? 1 : 0));
        if (w.isVisible()) {
            // The window closed without a save: nothing more is said.
            w.reject();
            EXPECT_EQ(u->messages().count(dublat), 1);
        }
    }
    t.rollback();
}

// The reason's list shows its longest reason whole in its closed field, a
// reason of sixty letters too.
TEST_F(Dialoguri, MotivArataMotivulIntreg)
{
    Tranzactie t(BD());
    BD().exec("INSERT INTO DateGen (Tip, DataID, Continut, Ordine) VALUES (35, 99, ?, 99)",
              {QStringLiteral("Stabilirea domiciliului in alta localitate decat cea de resedinta")});
    frmMotiv w(set, 0);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    QComboBox* c = w.cboMembru11;
    ASSERT_GT(c->count(), 0);
    int cel = 0;
    QString lung;
    for (int i = 0; i < c->count(); ++i)
        if (c->fontMetrics().horizontalAdvance(c->itemText(i)) > cel) {
            cel = c->fontMetrics().horizontalAdvance(c->itemText(i));
            lung = c->itemText(i);
        }
    // The combo's text line keeps two pixels each side and one for the cursor.
    EXPECT_LE(cel, c->lineEdit()->width() - 2 * 2 - 1) << lung.toStdString() << " in " << c->lineEdit()->width();
    w.hide();
    t.rollback();
}
