#include "application/datecalculbd.h"
#include "bazareferinta.h"
#include "platform/ui/fieldbehaviour.h"
#include "platform/ui/renuntare.h"
#include "reference/frmbarembun.h"
#include "reference/frmisr.h"
#include "support/tabelastricata.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QTest>
#include <QToolTip>

using namespace kestrova;
using namespace kestrova::test;

namespace {

struct BaremBun : BazaReferinta {
    void SetUp() override
    {
        BazaReferinta::SetUp();
        BD().exec("INSERT INTO Cereri (CerereID, Stare, TipCerere, DataCerere, VenitPeMembru, NrCopii, Cuantum)"
                  " VALUES (1, 2, 1, '2015-03-01', 100, 2, 173)");
    }
    static QString praguri()
    {
        return BD().scalar("SELECT Continut FROM DateGen WHERE Denumire = 'PRAGURI_VENIT'").toString();
    }
    static Currency coeficient(int tip, const char* suma, int nrPers)
    {
        return BD()
            .one("SELECT Barem FROM Barem WHERE DataInceput = '2014-11-01' AND Tip = ? AND ABS(Suma - ?) < 0.00005"
                 " AND NrPers = ?",
                 {tip, C(suma), nrPers})
            .currency("Barem");
    }
    static Currency cuantumStocat()
    {
        return BD().one("SELECT Cuantum FROM Cereri WHERE CerereID = 1").currency("Cuantum");
    }
};

} // namespace

TEST_F(BaremBun, LoadsCellsThresholdsIsrAndAmounts)
{
    frmBaremBun f;
    EXPECT_TRUE(ecran().messages().isEmpty()) << ecran().messages().join(" | ").toStdString();
    EXPECT_EQ(f.windowTitle(), "Nivel Alocatii");
    // Cell order: type 1 class 0.4, type 2 class 0.4, type 1 class 1.06, type 2 class 1.06.
    const char* asteptat[16] = {"0.164", "0.328", "0.492", "0.656", "0.214", "0.428", "0.642", "0.856",
                                 "0.15",  "0.3",   "0.45",  "0.6",   "0.204", "0.408", "0.612", "0.816"};
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(f.Txt[i]->text(), asteptat[i]) << i;
    EXPECT_EQ(f.lbl[0]->text(), "87 LEI");  // 0.164 * 525.5 = 86.182
    EXPECT_EQ(f.lbl[15]->text(), "429 LEI");  // 428.808
    EXPECT_EQ(f.txtPrag1->text(), "210.2");
    EXPECT_EQ(f.txtPrag2->text(), "557.03");
    EXPECT_EQ(f.lblPrag1[0]->text(), "210.2 lei");
    EXPECT_EQ(f.lblPrag1[1]->text(), "210.2 lei");
    EXPECT_EQ(f.lblPrag2->text(), "557.03 lei");
    EXPECT_EQ(f.lblISR->text(), "525.5");

    // Typing recomputes only that cell's label; a text that is not a number has no amount.
    f.Txt[3]->setText("0.1");
    EXPECT_EQ(f.lbl[3]->text(), "53 LEI");  // 52.55
    f.Txt[3]->setText(".");
    EXPECT_EQ(f.lbl[3]->text(), "");
    EXPECT_EQ(f.lbl[2]->text(), "259 LEI");

    // Without an ISR row the amounts are those of an ISR of 500, rounded up as well.
    BD().exec("DELETE FROM DateGen WHERE Denumire = 'ISR'");
    BD().exec("UPDATE Barem SET Barem = 0.1231 WHERE DataInceput = '2014-11-01' AND Tip = 1 AND Suma = 0.4 AND NrPers = 2");
    frmBaremBun g;
    EXPECT_EQ(g.lblISR->text(), "500");
    EXPECT_EQ(g.lbl[0]->text(), "82 LEI");
    EXPECT_EQ(g.lbl[1]->text(), "62 LEI");  // 61.55
}

// The scale or the ISR that cannot be read (a damaged page): told once, and
// neither the ISR, nor an amount of it, nor a coefficient is shown as a
// figure that is not the register's (not the window's design ISR 500, not
// 0); nothing can be saved over what was not read.
TEST_F(BaremBun, AScaleOrAnIsrThatCannotBeReadShowsNoFigure)
{
    for (const char* tabela : {"Barem", "DateGen"}) {
        SCOPED_TRACE(tabela);
        TempFolder folder;
        deschisa.reset();
        deschisa = std::make_unique<ScopedBD>(CreeazaBazaNoua(folder.path(), dataDir()));
        StricaTabela(BD().file(), tabela);
        ecran().clear();
        {
            frmBaremBun f;
            EXPECT_EQ(ecran().messages().size(), 1) << ecran().messages().join(" | ").toStdString();
            EXPECT_EQ(f.lblISR->text(), "");
            for (const QLabel* l : f.lbl)
                EXPECT_EQ(l->text(), "") << l->objectName().toStdString();
            EXPECT_FALSE(f.cmdOK->isEnabled());
            EXPECT_FALSE(f.cmdSave->isEnabled());
        }
        if (QLatin1String(tabela) == QLatin1String("DateGen")) {
            ecran().clear();
            frmISR f;
            EXPECT_EQ(ecran().messages().size(), 1);
            EXPECT_EQ(f.txtValoare->text() + f.txtZecimale->text(), "");
            EXPECT_FALSE(f.cmdOK->isEnabled());
        }
        deschisa.reset();
    }
}

TEST_F(BaremBun, CoefficientSaveRefusesBadCellsAndChangesNoAmount)
{
    const struct {
        int celula;
        const char* text;
        const char* mesaj;
    } refuzuri[] = {
        {0, "", "Nivelul de venit trebuie sa fie diferit de 0 (zero)"},
        {15, "0", "Nivelul de venit trebuie sa fie diferit de 0 (zero)"},
        {7, "0.000", "Nivelul de venit trebuie sa fie diferit de 0 (zero)"},
        {4, "12abc", "Coeficientul trebuie sa fie un numar (cu punct ca separator zecimal)!"},
        {9, "0.2.5", "Coeficientul trebuie sa fie un numar (cu punct ca separator zecimal)!"},
        {12, ".", "Coeficientul trebuie sa fie un numar (cu punct ca separator zecimal)!"},
    };
    for (const auto& r : refuzuri) {
        ecran().clear();
        frmBaremBun f;
        f.show();
        f.Txt[r.celula]->setText(r.text);
        f.cmdOK->click();
        EXPECT_EQ(ecran().messages(), QStringList{r.mesaj}) << r.text;
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(f.focusWidget(), f.Txt[r.celula]) << r.text;
        EXPECT_EQ(coeficient(1, "0.4", 1), C("0.164"));
    }

    // The first bad cell in cell order gets the focus.
    ecran().clear();
    frmBaremBun f;
    f.show();
    f.Txt[14]->setText("0");
    f.Txt[5]->setText("");
    f.cmdOK->click();
    EXPECT_EQ(f.focusWidget(), f.Txt[5]);

    // A good save writes the 16 rows of the 2014 scale and no stored amount.
    f.Txt[5]->setText("0.5");
    f.Txt[14]->setText("0.7");
    f.Txt[0]->setText("0.2");
    f.cmdOK->click();
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(coeficient(1, "0.4", 1), C("0.2"));
    EXPECT_EQ(coeficient(2, "0.4", 2), C("0.5"));
    EXPECT_EQ(coeficient(2, "1.06", 3), C("0.7"));
    EXPECT_EQ(BD().scalar("SELECT Barem FROM Barem WHERE DataInceput = '2013-07-01' AND Tip = 1 AND Suma = 0.4 AND NrPers = 1")
                  .toDouble(),
              0.08);
    EXPECT_EQ(cuantumStocat(), C("173"));
}

// A coefficient is an amount of four decimals that the calculation
// multiplies by the ISR: one it cannot hold is never typed, never stored,
// and the message names its cell.
TEST_F(BaremBun, CoefficientTooLargeForTheCalculationIsRefusedNamingTheCell)
{
    const struct {
        int celula;
        const char* text;
        const char* sfat;  // what the cell says while the text typed is shown
        const char* nume;
    } cazuri[] = {
        {1, "12345678901234", "Campul primeste cel mult 8 cifre.",
         "Familie cu sot, sotie si copii in intretinere, Familii cu 2 copii, Venit net pana la 210.2 lei"},
        {6, "123456789", "Campul primeste cel mult 8 cifre.",
         "Familii monoparentale, Familii cu 3 copii, Venit net pana la 210.2 lei"},
        {8, "0.123456", "Campul primeste cel mult 4 zecimale.",
         "Familie cu sot, sotie si copii in intretinere, Familii cu 1 copil, de la 210.2 lei pana la 557.03 lei"},
        {15, "99999999.99999", "Campul primeste cel mult 4 zecimale.",
         "Familii monoparentale, Familii cu 4 copii, de la 210.2 lei pana la 557.03 lei"},
    };
    for (const auto& c : cazuri) {
        ecran().clear();
        frmBaremBun f;
        f.show();
        f.Txt[c.celula]->setFocus();
        f.Txt[c.celula]->clear();
        QTest::keyClicks(f.Txt[c.celula], c.text);
        // Every key shows as typed; the cell says what it takes and keeps the focus.
        EXPECT_EQ(f.Txt[c.celula]->text(), c.text);
        EXPECT_TRUE(QTest::qWaitFor([&] { return QToolTip::isVisible() && QToolTip::text() == SfatCuEsc(c.sfat); }, 5000))
            << QToolTip::text().toStdString();
        QTest::keyClick(f.Txt[c.celula], Qt::Key_Escape);
        // Set without typing (a pasted or loaded value): refused at OK.
        f.Txt[c.celula]->setText(c.text);
        f.cmdOK->click();
        ASSERT_EQ(ecran().messages().size(), 1) << c.text;
        EXPECT_EQ(ecran().messages()[0],
                  QString("Coeficientul din celula \"%1\" nu incape: cel mult 8 cifre inainte de punct si 4 zecimale!")
                      .arg(c.nume));
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(f.focusWidget(), f.Txt[c.celula]) << c.text;
    }
    EXPECT_EQ(coeficient(1, "0.4", 2), C("0.328"));
    EXPECT_EQ(coeficient(2, "1.06", 4), C("0.816"));

    // The largest coefficient a cell takes is stored, and the editor's
    // calculation gives an amount with it, without an exception.
    ecran().clear();
    frmBaremBun f;
    f.show();
    f.Txt[1]->setText("99999999.9999");
    f.cmdOK->click();
    EXPECT_TRUE(ecran().messages().isEmpty()) << ecran().messages().join(" | ").toStdString();
    EXPECT_EQ(coeficient(1, "0.4", 2), C("99999999.9999"));
    SetLucruCerere set;
    MembruCerere m;
    m.RudenieID = 1;
    set.MembriCerere.push_back(m);
    m.RudenieID = 3;
    m.Data18Ani = QDate(2030, 1, 1);
    m.Diminuare50 = 1;
    set.MembriCerere.push_back(m);
    set.MembriCerere.push_back(m);
    // 52,549,999,999.9474 rounded up, less twice half the one-child amount (86.182).
    EXPECT_EQ(CalculCuantum(set, "100", 1, QDate(2015, 3, 15)).Cuantum, C("52549999914"));
    EXPECT_TRUE(ecran().messages().isEmpty()) << ecran().messages().join(" | ").toStdString();
}

TEST_F(BaremBun, MissingScaleRowLeavesItsCellEmptyAndRefusesTheSave)
{
    BD().exec("DELETE FROM Barem WHERE DataInceput = '2014-11-01' AND Tip = 2 AND Suma = 1.06 AND NrPers = 3");
    frmBaremBun f;
    ASSERT_EQ(ecran().messages().size(), 1);
    EXPECT_TRUE(ecran().messages()[0].contains("Tip 2, Suma 1.06, NrPers 3"));
    EXPECT_EQ(f.Txt[14]->text(), "");
    EXPECT_EQ(f.lbl[14]->text(), "");
    ecran().clear();
    f.Txt[0]->setText("0.3");
    f.cmdOK->click();
    ASSERT_EQ(ecran().messages().size(), 1);
    EXPECT_TRUE(ecran().messages()[0].contains("Tip 2, Suma 1.06, NrPers 3"));
    EXPECT_EQ(coeficient(1, "0.4", 1), C("0.164"));
}

TEST_F(BaremBun, ThresholdSave)
{
    const struct {
        const char* prag1;
        const char* prag2;
        const char* stocat;  // nullptr: refused with the message
        const char* mesaj;
    } cazuri[] = {
        {"210,2", "557.03", "210.2|557.03", nullptr},
        {"300", "600,5", "300|600.5", nullptr},
        {"0", "557", nullptr, "Valorile trebuie sa fie mai mari ca zero!"},
        {"", "557", nullptr, "Valorile trebuie sa fie mai mari ca zero!"},
        // A number the threshold does not take is told why, never "not a number".
        {"-5", "557", nullptr, "Pragul 1: Campul nu primeste numere negative."},
        {"210", "12abc", nullptr, "Pragul 2 trebuie sa fie un numar!"},
        {"0.2.5", "557", nullptr, "Pragul 1 trebuie sa fie un numar!"},
        {".", "557", nullptr, "Pragul 1 trebuie sa fie un numar!"},
        {"557", "557", nullptr, "Pragul 1 trebuie sa fie mai mic decat pragul 2!"},
        {"600", "557", nullptr, "Pragul 1 trebuie sa fie mai mic decat pragul 2!"},
        // A dot that may split thousands: a thousand or one, never 1.
        {"1.000,50", "2000", nullptr, "Pragul 1: Nu se scriu puncte intre mii: scrieti 1000,50."},
        {"210", "1.000.000", nullptr, "Pragul 2: Nu se scriu puncte intre mii: scrieti 1000000."},
        {"0.164", "1.5", "0.164|1.5", nullptr},
    };
    for (const auto& c : cazuri) {
        BD().exec("UPDATE DateGen SET Continut = '1|2' WHERE Denumire = 'PRAGURI_VENIT'");
        ecran().clear();
        frmBaremBun f;
        f.show();
        f.txtPrag1->setText(c.prag1);
        f.txtPrag2->setText(c.prag2);
        f.cmdSave->click();
        EXPECT_TRUE(f.isVisible());
        if (c.stocat) {
            EXPECT_EQ(praguri(), c.stocat);
            EXPECT_TRUE(ecran().messages().isEmpty());
            // The headings name the thresholds saved, and leaving asks nothing
            // about what is saved already.
            const QStringList p = QString::fromLatin1(c.stocat).split(u'|');
            EXPECT_EQ(f.lblPrag1[0]->text(), p[0] + " lei");
            EXPECT_EQ(f.lblPrag1[1]->text(), p[0] + " lei");
            EXPECT_EQ(f.lblPrag2->text(), p[1] + " lei");
            EXPECT_FALSE(Renuntare::a(&f)->modificat());
            f.cmdCancel->click();
            EXPECT_TRUE(ecran().messages().isEmpty()) << ecran().messages().join(" | ").toStdString();
            EXPECT_FALSE(f.isVisible());
        } else {
            EXPECT_EQ(praguri(), "1|2") << c.prag1 << " " << c.prag2;
            EXPECT_EQ(ecran().messages(), QStringList{c.mesaj}) << c.prag1 << " " << c.prag2;
            EXPECT_EQ(ecran().shown()[0].title, "Eroare valori introduse.");
        }
        EXPECT_EQ(cuantumStocat(), C("173"));
    }
    // A cell takes "," or "." before the decimals; a letter shows and is refused.
    frmBaremBun f;
    for (const char* text : {"0,5", "0.5"}) {
        f.Txt[0]->clear();
        f.Txt[0]->insert(text);
        EXPECT_EQ(f.Txt[0]->text(), text);
        EXPECT_EQ(frmBaremBun::Numar(f.Txt[0]->text()).valoare, C("0.5"));
    }
    f.Txt[0]->clear();
    f.Txt[0]->insert("0.5a");
    EXPECT_EQ(f.Txt[0]->text(), "0.5a");
    EXPECT_FALSE(frmBaremBun::Numar(f.Txt[0]->text()).ok());
}

// The amount beside a coefficient is the one of the text the cell shows: a
// text that is not a coefficient has none, never the amount of the number
// it was on its way to ("48.5" then ".1").
// A cell's amount follows the coefficient it stands for: a number typed,
// and while the cell holds a text with its tip, the coefficient Esc puts
// back (0.656: 345 lei), never the number the text was on its way to.
TEST_F(BaremBun, ACellHoldingAWrongTextShowsTheAmountOfTheCoefficientEscPutsBack)
{
    frmBaremBun f;
    f.show();
    QApplication::setActiveWindow(&f);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    const struct {
        const char* text;
        const char* lei;
    } cazuri[] = {{"48.5", "25487 LEI"}, {"48.5.1", "345 LEI"}, {"48,5", "25487 LEI"}, {"1e3", "345 LEI"},
                  {"0,5 1", "345 LEI"}, {"1.000", "345 LEI"}, {"", ""}};
    for (const auto& c : cazuri) {
        SCOPED_TRACE(c.text);
        f.Txt[3]->setFocus();
        f.Txt[3]->selectAll();
        QTest::keyClick(f.Txt[3], Qt::Key_Backspace);
        QTest::keyClicks(f.Txt[3], c.text);
        QTest::keyClick(f.Txt[3], Qt::Key_Tab);
        EXPECT_EQ(f.lbl[3]->text(), c.lei);
        if (f.Txt[3]->hasFocus()) {
            // Held: Esc gives back the coefficient and its amount.
            QTest::keyClick(f.Txt[3], Qt::Key_Escape);
            EXPECT_EQ(f.Txt[3]->text(), "0.656");
            EXPECT_EQ(f.lbl[3]->text(), "345 LEI");
        }
        f.Txt[3]->setText("0.656");
    }
}

// A cell holding a text is named by its own row and column (the amount
// beside it belongs to the cell before it), by OK and by the save's check;
// "1.000" in a cell is a thousand or a question, never 1.
TEST_F(BaremBun, AHeldCellIsNamedByItsOwnRowAndColumn)
{
    frmBaremBun f;
    f.show();
    QApplication::setActiveWindow(&f);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    QSet<QString> nume;
    for (int i = 0; i < frmBaremBun::NrCelule; ++i)
        nume.insert(f.NumeCelula(i));
    EXPECT_EQ(nume.size(), frmBaremBun::NrCelule);
    for (const int i : {0, 3, 9, 12}) {
        for (const char* text : {"0.2.5", "1.000"}) {
            SCOPED_TRACE(std::to_string(i) + " " + text);
            f.Txt[i]->setFocus();
            f.Txt[i]->selectAll();
            QTest::keyClicks(f.Txt[i], text);
            QTest::keyClick(f.Txt[i], Qt::Key_Tab);
            ASSERT_TRUE(f.Txt[i]->hasFocus());
            ecran().clear();
            QTest::mouseClick(f.cmdOK, Qt::LeftButton);
            ASSERT_EQ(ecran().messages().size(), 1);
            EXPECT_TRUE(ecran().messages()[0].startsWith("Campul \"" + f.NumeCelula(i) + "\": \"" + text + "\""))
                << ecran().messages()[0].toStdString();
            EXPECT_TRUE(f.isVisible());
            QTest::keyClick(f.Txt[i], Qt::Key_Escape);
        }
    }
    // Put there without the keys, the save names the cell too.
    const Currency stocat = coeficient(2, "1.06", 2);
    ecran().clear();
    f.Txt[9]->setText("1.000,5");
    f.cmdOK->click();
    EXPECT_EQ(ecran().messages(),
              QStringList{"Coeficientul din celula \"" + f.NumeCelula(9) + "\": Nu se scriu puncte intre mii: scrieti 1000,5."});
    EXPECT_EQ(coeficient(2, "1.06", 2), stocat) << "nothing stored";
}

// The same values typed again in the other writing ("0,164" over 0.164,
// "210,20" over 210.2, "0.1500") are no change: Esc closes the window
// without asking. Another value is one; so is a text held with its tip,
// which Renunt asks about too.
TEST_F(BaremBun, TheSameValuesTypedAgainAreNoChangeToAskAbout)
{
    const struct {
        const char* ce;
        std::vector<std::pair<int, const char*>> tastate; // cell (16, 17: the thresholds), text
        bool intreaba;
        bool renunt = false; // closed by Renunt (a text held keeps Esc for itself)
    } cazuri[] = {
        {"the same values", {{0, "0,164"}, {8, "0.1500"}, {16, "210,20"}, {17, "557,030"}}, false},
        {"another value", {{0, "0,165"}}, true},
        {"a text held", {{3, "1.000"}}, true, true},
    };
    for (const auto& c : cazuri) {
        SCOPED_TRACE(c.ce);
        frmBaremBun f;
        f.show();
        QApplication::setActiveWindow(&f);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
        for (const auto& [celula, text] : c.tastate) {
            QLineEdit* camp = celula < 16 ? f.Txt[celula] : celula == 16 ? f.txtPrag1 : f.txtPrag2;
            camp->setFocus();
            QTest::keyClick(camp, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(camp, QString::fromLatin1(text));
        }
        ecran().clear();
        ecran().answer(Answer::No);
        if (c.renunt)
            QTest::mouseClick(f.cmdCancel, Qt::LeftButton);
        else
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        EXPECT_EQ(ecran().messages(), c.intreaba ? QStringList{Renuntare::Intrebare} : QStringList{});
        EXPECT_EQ(f.isVisible(), c.intreaba);
    }
}
