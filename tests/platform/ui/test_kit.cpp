// The window kit: the OK/Cancel row, the coded list's stored codes and
// texts, and what a full field says.
#include "platform/ui/valoaretinuta.h"
#include "platform/ui/bariera.h"
#include "platform/ui/butoane.h"
#include "platform/ui/fieldbehaviour.h"
#include "platform/ui/listacodata.h"
#include "platform/ui/renuntare.h"
#include "scriptedui/scriptedui.h"
#include "support/testsupport.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QTest>
#include <QToolTip>
#include <QVBoxLayout>
#include <QLabel>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <functional>
#include <gtest/gtest.h>

using namespace kestrova;

TEST(BaraOkRenunt, OkBeforeCancelAndCancelAsksBeforeLosingWhatWasTyped)
{
    test::ScopedUi sui;
    QDialog d;
    auto* camp = new QLineEdit(&d);
    const BaraOkRenunt b = CreeazaBaraOkRenunt(&d, {.ok = QStringLiteral("&Salvare"), .sugestieOk = QStringLiteral("Alt-S")});
    auto* l = new QVBoxLayout(&d);
    l->addWidget(camp);
    l->addWidget(b.bara);
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));

    EXPECT_EQ(b.cmdOK->objectName(), QStringLiteral("cmdOK"));
    EXPECT_EQ(b.cmdCancel->objectName(), QStringLiteral("cmdCancel"));
    EXPECT_EQ(b.cmdOK->text(), QStringLiteral("&Salvare"));
    EXPECT_EQ(b.cmdCancel->text(), QStringLiteral("&Renunt <ESC>"));
    EXPECT_FALSE(b.cmdOK->autoDefault());
    EXPECT_FALSE(b.cmdCancel->autoDefault());
    EXPECT_LT(b.cmdOK->geometry().x(), b.cmdCancel->geometry().x());

    // Nothing typed: Cancel closes at once. Typed work: asked, No keeps it open.
    Renuntare::attach(&d);
    camp->setText(QStringLiteral("scris"));
    sui->answer(Answer::No);
    b.cmdCancel->click();
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(sui->messages(), QStringList{Renuntare::Intrebare});
    sui->answer(Answer::Yes);
    b.cmdCancel->click();
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(d.result(), QDialog::Rejected);
}

TEST(ListaCodata, AStoredCodeTheListDoesNotHoldIsKeptAndShownByItsNumber)
{
    ListaCodata cbo;
    cbo.adauga(1, QStringLiteral("casa"));
    cbo.adauga(2, QStringLiteral("bloc"));
    struct Caz {
        qint64 cod;
        QString text;
    };
    for (const Caz& c : {Caz{2, QStringLiteral("bloc")}, Caz{99, QStringLiteral("99")}, Caz{0, QString()},
                         Caz{1, QStringLiteral("casa")}}) {
        cbo.alegeCod(c.cod);
        EXPECT_EQ(cbo.cod(), c.cod) << c.cod;
        EXPECT_EQ(cbo.text(), c.text) << c.cod;
    }
    cbo.alegeCod(99);
    EXPECT_EQ(cbo.count(), 3) << "the kept code has one row, however often it is shown";
}

// Typing completes to a row whatever way the rows came: added one by one,
// loaded at once, or loaded again after the clerk has typed (the completer
// is joined to the rows only when the clerk comes to type).
TEST(ListaCodata, TypingCompletesToARowHoweverTheRowsCame)
{
    struct Caz {
        const char* cum;
        std::function<void(ListaCodata&)> umple;
        const char* tastat;
        QString text;
        qint64 cod;
    };
    const auto incarca = [](ListaCodata& c, QStringList texte) {
        QList<qint64> coduri;
        for (int i = 0; i < texte.size(); ++i)
            coduri << 10 + i;
        c.incarca(coduri, texte);
    };
    const Caz cazuri[] = {
        {"rows added", [](ListaCodata& c) { c.adauga(1, QStringLiteral("casa")); c.adauga(2, QStringLiteral("Bloc")); },
         "bl", QStringLiteral("bloc"), 2},
        {"rows loaded", [&](ListaCodata& c) { incarca(c, {QStringLiteral("Zorilor"), QStringLiteral("Primaverii")}); },
         "pri", QStringLiteral("primaverii"), 11},
        {"rows loaded again after typing",
         [&](ListaCodata& c) {
             incarca(c, {QStringLiteral("Zorilor")});
             QTest::keyClicks(&c, QStringLiteral("z"));
             c.setText(QString());
             incarca(c, {QStringLiteral("Unirii"), QStringLiteral("Viilor")});
         },
         "vi", QStringLiteral("viilor"), 11},
    };
    for (const Caz& caz : cazuri) {
        SCOPED_TRACE(caz.cum);
        QWidget w;
        auto* cbo = new ListaCodata(&w);
        caz.umple(*cbo);
        cbo->setText(QString());
        w.show();
        QApplication::setActiveWindow(&w);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
        cbo->setFocus();
        QTest::keyClicks(cbo, QString::fromLatin1(caz.tastat));
        EXPECT_EQ(cbo->text(), caz.text);
        EXPECT_EQ(cbo->cod(), caz.cod);
    }
}

// A text typed into a coded list that names none of its rows, a single
// blank too, is held in the list with a tip, never left as "no code" nor
// taken for the first row: Tab, Enter and the window's Alt+O refuse it, OK
// naming the list by its label; Esc puts back what the list showed. Letters
// that complete to a row choose it; a text the program puts there is not
// held; a list whose text is itself the value keeps any text.
TEST(ListaCodata, ATextTypedThatNamesNoRowIsHeldWithATipAndOkNamesTheList)
{
    struct Caz {
        const char* cum;
        const char* tastat;
        bool liber;          // the list takes any text
        bool tinut;          // held in the list
        const char* ramas;   // the text once left (or held)
        qint64 cod;
        bool gol = false;    // the list shows no row when the focus comes
    };
    const Caz cazuri[] = {
        {"a letter no row starts with", "x", false, true, "x", 0},
        {"letters after a whole row", "acordatx", false, true, "acordatx", 0},
        {"letters that complete to a row", "ac", false, false, "ACORDAT", 1},
        {"a row in another case", "respins", false, false, "RESPINS", 2},
        {"any text where the text is the value", "x", true, false, "x", 0},
        {"a blank over a row", " ", false, true, " ", 0},
        {"a blank in an empty list", " ", false, true, " ", 0, true},
        {"two blanks in an empty list", "  ", false, true, "  ", 0, true},
        {"a blank after a letter", "a ", false, true, "a ", 0, true},
        {"nothing typed in an empty list", "", false, false, "", 0, true},
    };
    for (const Caz& c : cazuri) {
        SCOPED_TRACE(c.cum);
        test::ScopedUi sui;
        QDialog d;
        auto* eticheta = new QLabel(QStringLiteral("Stare:"), &d);
        auto* lista = new ListaCodata(&d);
        lista->setObjectName(QStringLiteral("cboStare"));
        eticheta->setBuddy(lista);
        lista->adauga(1, QStringLiteral("ACORDAT"));
        lista->adauga(2, QStringLiteral("RESPINS"));
        lista->alegeCod(c.gol ? 0 : 2);
        if (c.liber)
            lista->textLiber();
        auto* dupa = new QLineEdit(&d);
        TexteButoane texte;
        texte.ok = QStringLiteral("&OK <ALT-O>");
        const BaraOkRenunt b = CreeazaBaraOkRenunt(&d, texte);
        bool salvat = false;
        QObject::connect(b.cmdOK, &QPushButton::clicked, &d, [&] { salvat = true; });
        auto* l = new QVBoxLayout(&d);
        l->addWidget(eticheta);
        l->addWidget(lista);
        l->addWidget(dupa);
        l->addWidget(b.bara);
        FieldBehaviour::attach(&d);
        d.show();
        QApplication::setActiveWindow(&d);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
        lista->setFocus();
        ASSERT_TRUE(QTest::qWaitFor([&] { return lista->hasFocus(); }, 5000));
        lista->lineEdit()->selectAll();
        QTest::keyClicks(lista, QString::fromLatin1(c.tastat));
        QTest::keyClick(lista, Qt::Key_Tab);
        EXPECT_EQ(lista->hasFocus(), c.tinut);
        EXPECT_EQ(lista->text(), QString::fromLatin1(c.ramas));
        if (!c.tinut) {
            EXPECT_EQ(lista->cod(), c.cod);
            continue;
        }
        EXPECT_TRUE(QToolTip::isVisible());
        EXPECT_TRUE(QToolTip::text().contains(QStringLiteral("nu este in lista"))) << QToolTip::text().toStdString();
        const QString mesaj = QStringLiteral("Campul \"Stare\": \"%1\" nu este in lista: alegeti unul din randurile ei.")
                                  .arg(QString::fromLatin1(c.tastat));
        for (const QKeyCombination tasta : {QKeyCombination(Qt::Key_Return), QKeyCombination(Qt::AltModifier, Qt::Key_O)}) {
            SCOPED_TRACE(QKeySequence(tasta).toString().toStdString());
            sui->clear();
            QTest::keyClick(QApplication::focusWidget(), tasta.key(), tasta.keyboardModifiers());
            EXPECT_EQ(sui->messages(), QStringList{mesaj});
            EXPECT_FALSE(salvat);
            EXPECT_TRUE(lista->hasFocus());
        }
        sui->clear();
        QTest::mouseClick(b.cmdOK, Qt::LeftButton);
        EXPECT_EQ(sui->messages(), QStringList{mesaj});
        EXPECT_FALSE(salvat);
        // Esc: what the list showed, its code.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        EXPECT_EQ(lista->text(), c.gol ? QString() : QStringLiteral("RESPINS"));
        EXPECT_EQ(lista->cod(), c.gol ? 0 : 2);
        // A text the program puts there is not held.
        lista->setText(QStringLiteral("altceva"));
        QTest::keyClick(lista, Qt::Key_Tab);
        EXPECT_TRUE(dupa->hasFocus());
    }
}

// The button the clerk reached by Tab is told apart from the default one:
// the same button drawn as the default without the focus and with the
// focus without being the default looks otherwise.
TEST(BaraOkRenunt, TheFocusedButtonIsDrawnApartFromTheDefaultOne)
{
    QDialog d;
    auto* camp = new QLineEdit(&d);
    const BaraOkRenunt b = CreeazaBaraOkRenunt(&d);
    auto* l = new QVBoxLayout(&d);
    l->addWidget(camp);
    l->addWidget(b.bara);
    d.show();
    QApplication::setActiveWindow(&d);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    camp->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return camp->hasFocus(); }, 5000));
    ASSERT_TRUE(b.cmdOK->isDefault());
    const QImage implicit = b.cmdOK->grab().toImage();
    b.cmdOK->setDefault(false);
    const QImage simplu = b.cmdOK->grab().toImage();
    QTest::keyClick(camp, Qt::Key_Tab);
    ASSERT_TRUE(QTest::qWaitFor([&] { return b.cmdOK->hasFocus(); }, 5000));
    const QImage cuFocus = b.cmdOK->grab().toImage();
    EXPECT_NE(cuFocus, implicit);
    EXPECT_NE(cuFocus, simplu);
}

TEST(BaraOkRenunt, AtTheMarginsOkTakesTheLeftEdgeAndStillOnlyDoesWhatTheDialogConnects)
{
    test::ScopedUi sui;
    QDialog d;
    const BaraOkRenunt b = CreeazaBaraOkRenunt(&d, {}, AsezareButoane::LaMargini);
    auto* l = new QVBoxLayout(&d);
    l->addWidget(b.bara);
    d.resize(600, 100);
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    EXPECT_LT(b.cmdOK->geometry().x(), 30);
    EXPECT_TRUE(b.cmdOK->isDefault());
    EXPECT_GT(b.cmdCancel->geometry().right(), b.bara->width() - 30);
    int apasat = 0;
    QObject::connect(b.cmdOK, &QPushButton::clicked, &d, [&] { ++apasat; });
    b.cmdOK->click();
    EXPECT_EQ(apasat, 1);
    EXPECT_TRUE(d.isVisible()) << "OK closes nothing by itself";
}

TEST(ListaCodata, AClosedComboShowsItsTextFromTheStartAndAWideTextAsItsTip)
{
    QDialog d;
    auto* lista = new ListaCodata(&d);
    auto* simplu = new QComboBox(&d);
    simplu->setEditable(true);
    auto* camp = new QLineEdit(&d);
    const QString lung = QStringLiteral("Proprietate personala a unui membru al familiei");
    lista->adauga(1, lung);
    lista->adauga(2, QStringLiteral("bloc"));
    simplu->addItems({lung, QStringLiteral("bloc")});
    auto* l = new QVBoxLayout(&d);
    for (QComboBox* c : {static_cast<QComboBox*>(lista), simplu}) {
        c->setFixedWidth(90);
        c->setToolTip(QStringLiteral("Alegeti din lista"));
        l->addWidget(c);
    }
    l->addWidget(camp);
    // The combos of a window get it from the field behaviour; a coded list has it of its own.
    FieldBehaviour::attach(&d);
    d.show();
    QApplication::setActiveWindow(&d);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));

    for (QComboBox* c : {static_cast<QComboBox*>(lista), simplu}) {
        SCOPED_TRACE(c == lista ? "ListaCodata" : "QComboBox");
        // A row chosen while the clerk is elsewhere.
        camp->setFocus();
        QApplication::processEvents();
        c->setCurrentIndex(1);
        c->setCurrentIndex(0);
        EXPECT_EQ(c->lineEdit()->cursorPosition(), 0);
        EXPECT_EQ(c->toolTip(), lung);
        // Typed into, the end of the text shows; left, the start again.
        c->setFocus();
        QApplication::processEvents();
        c->lineEdit()->end(false);
        camp->setFocus();
        EXPECT_EQ(c->lineEdit()->cursorPosition(), 0);
        // A text that fits: the window's own tip again.
        c->setCurrentIndex(1);
        EXPECT_EQ(c->toolTip(), QStringLiteral("Alegeti din lista"));
    }
}

TEST(FieldBehaviour, AFullFieldRefusesTheNextCharacterAndSaysHowManyItTakes)
{
    QDialog d;
    auto* camp = new QLineEdit(&d);
    LimitaTastare(camp, 5);
    auto* l = new QVBoxLayout(&d);
    l->addWidget(camp);
    FieldBehaviour::attach(&d);
    d.show();
    QApplication::setActiveWindow(&d);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    camp->setFocus();

    QTest::keyClicks(camp, QStringLiteral("abcde"));
    EXPECT_FALSE(QToolTip::isVisible());
    QTest::keyClicks(camp, QStringLiteral("f"));
    EXPECT_EQ(camp->text(), QStringLiteral("abcde"));
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), QStringLiteral("Campul primeste cel mult 5 caractere."));
    QToolTip::hideText();
    QTRY_VERIFY_WITH_TIMEOUT(!QToolTip::isVisible(), 3000);

    // A selection typed over is no overflow.
    camp->selectAll();
    QTest::keyClicks(camp, QStringLiteral("x"));
    EXPECT_EQ(camp->text(), QStringLiteral("x"));
    EXPECT_FALSE(QToolTip::isVisible());
}

// The same where the keys reach the line by another road: an editable combo
// hands them to its line past the line's filters, and a field of a window
// without the whole behaviour (the main window's search) has only the tip.
// Tab and Shift+Tab leave a box of several lines as they leave any field,
// never typing a tab into it; Ctrl+Tab types one.
TEST(FieldBehaviour, TabLeavesABoxOfSeveralLinesAndCtrlTabTypesATab)
{
    for (const bool plain : {true, false}) {
        SCOPED_TRACE(plain ? "QPlainTextEdit" : "QTextEdit");
        QDialog d;
        auto* inainte = new QLineEdit(&d);
        QWidget* cutie = plain ? static_cast<QWidget*>(new QPlainTextEdit(&d)) : new QTextEdit(&d);
        auto* dupa = new QLineEdit(&d);
        auto* l = new QVBoxLayout(&d);
        l->addWidget(inainte);
        l->addWidget(cutie);
        l->addWidget(dupa);
        FieldBehaviour::attach(&d);
        d.show();
        QApplication::setActiveWindow(&d);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
        const auto text = [&] {
            return plain ? static_cast<QPlainTextEdit*>(cutie)->toPlainText() : static_cast<QTextEdit*>(cutie)->toPlainText();
        };
        cutie->setFocus();
        ASSERT_TRUE(QTest::qWaitFor([&] { return cutie->hasFocus(); }, 5000));
        QTest::keyClicks(cutie, QStringLiteral("ab"));
        QTest::keyClick(cutie, Qt::Key_Tab, Qt::ControlModifier);
        QTest::keyClicks(cutie, QStringLiteral("c"));
        EXPECT_EQ(text(), QStringLiteral("ab\tc"));
        EXPECT_TRUE(cutie->hasFocus());
        QTest::keyClick(cutie, Qt::Key_Tab);
        EXPECT_TRUE(dupa->hasFocus());
        QTest::keyClick(dupa, Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_TRUE(cutie->hasFocus());
        QTest::keyClick(cutie, Qt::Key_Backtab, Qt::ShiftModifier);
        EXPECT_TRUE(inainte->hasFocus());
        EXPECT_EQ(text(), QStringLiteral("ab\tc"));
    }
}

TEST(FieldBehaviour, AFullComboOrSearchFieldSaysHowManyItTakes)
{
    QDialog d;
    auto* combo = new QComboBox(&d);
    combo->setEditable(true);
    LimitaTastare(combo->lineEdit(), 3);
    auto* l = new QVBoxLayout(&d);
    l->addWidget(combo);
    FieldBehaviour::attach(&d);
    QDialog fara;
    auto* cauta = new QLineEdit(&fara);
    LimitaTastare(cauta, 3);
    FieldBehaviour::spuneLimita(cauta);
    for (QWidget* camp : {static_cast<QWidget*>(combo), static_cast<QWidget*>(cauta)}) {
        QWidget* fereastra = camp->window();
        fereastra->show();
        QApplication::setActiveWindow(fereastra);
        ASSERT_TRUE(QTest::qWaitForWindowActive(fereastra));
        camp->setFocus();
        QToolTip::hideText();
        QTest::keyClicks(camp, QStringLiteral("abc"));
        EXPECT_FALSE(QToolTip::isVisible());
        QTest::keyClicks(camp, QStringLiteral("d"));
        EXPECT_TRUE(QToolTip::isVisible());
        EXPECT_EQ(QToolTip::text(), QStringLiteral("Campul primeste cel mult 3 caractere."));
        fereastra->hide();
    }
}

// A text the program puts into a field with a limit (a stored value longer
// than today's column) is kept whole, and a save passes it while the clerk
// leaves it as it was; the keys still stop at the limit, and once she has
// changed it the save names the field.
TEST(FieldBehaviour, AStoredTextLongerThanTheLimitIsKeptWholeUntilTheClerkChangesIt)
{
    test::ScopedUi sui;
    enum class Fel { Text, Combo, Cifre };
    const struct {
        const char* ce;
        Fel fel;
        QString lung;
    } cazuri[] = {
        {"text", Fel::Text, QStringLiteral("Abcdefghij").repeated(20)},
        {"combo", Fel::Combo, QStringLiteral("Abcdefghij").repeated(8)},
        {"cifre", Fel::Cifre, QStringLiteral("123456789012345")},
    };
    for (const auto& c : cazuri) {
        SCOPED_TRACE(c.ce);
        QDialog d;
        auto* l = new QVBoxLayout(&d);
        QLineEdit* camp = nullptr;
        QWidget* tinta = nullptr;
        if (c.fel == Fel::Combo) {
            auto* cb = new QComboBox(&d);
            cb->setEditable(true);
            camp = cb->lineEdit();
            tinta = cb;
        } else {
            camp = new QLineEdit(&d);
            tinta = camp;
        }
        l->addWidget(tinta);
        FieldBehaviour::attach(&d);
        if (c.fel == Fel::Cifre)
            FieldBehaviour::digitsOnly(camp, 13);
        else
            LimitaTastare(camp, 20);
        const int limita = c.fel == Fel::Cifre ? 13 : 20;
        if (auto* cb = qobject_cast<QComboBox*>(tinta))
            cb->setEditText(c.lung);
        else
            camp->setText(c.lung);
        EXPECT_EQ(camp->text(), c.lung);
        EXPECT_TRUE(NumereCorecte(&d));
        EXPECT_TRUE(sui->messages().isEmpty()) << sui->messages().join("; ").toStdString();

        d.show();
        QApplication::setActiveWindow(&d);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
        tinta->setFocus();
        ASSERT_TRUE(QTest::qWaitFor([&] { return tinta->hasFocus(); }, 5000));
        QTest::keyClick(tinta, Qt::Key_End);
        QTest::keyClicks(tinta, QStringLiteral("7"));
        EXPECT_EQ(camp->text(), c.lung);
        EXPECT_TRUE(QToolTip::isVisible());
        EXPECT_EQ(QToolTip::text(), TextLimita(limita));
        QTest::keyClick(tinta, Qt::Key_Backspace);
        EXPECT_EQ(camp->text(), c.lung.chopped(1));
        tinta->clearFocus();
        EXPECT_FALSE(NumereCorecte(&d));
        ASSERT_EQ(sui->messages().size(), 1);
        EXPECT_TRUE(sui->messages()[0].contains(TextLimita(limita))) << sui->messages()[0].toStdString();
        EXPECT_TRUE(tinta->hasFocus());
        sui->clear();

        // Shortened to the limit it passes; typed in full, it stops there.
        camp->selectAll();
        QTest::keyClicks(tinta, c.lung.left(limita + 3));
        EXPECT_EQ(camp->text(), c.lung.left(limita));
        EXPECT_TRUE(NumereCorecte(&d));
        EXPECT_TRUE(sui->messages().isEmpty());
    }
}

// A typed number is read whole: the number it is, or why it is none — never
// its first digits.
TEST(CitesteNumar, TheWholeTextIsTheNumberOrTheReasonItIsNone)
{
    const FormatNumar intreg{};
    const FormatNumar doua{2};
    const FormatNumar patru{4};
    FormatNumar cod;
    cod.blancuri = false;
    FormatNumar octet; // a row height: 0 to 255
    octet.minim = 0;
    octet.maxim = 255;
    FormatNumar luna; // a month: 1 to 12
    luna.minim = 1;
    luna.maxim = 12;
    const QString interval = "Campul primeste un numar intre 0 si 255.";
    const QString faraZecimale = "Campul primeste un numar intreg, fara zecimale.";
    const struct {
        const char* text;
        FormatNumar format;
        const char* numar; // nullptr: not a number of the field
        QString motiv;
    } cazuri[] = {
        {"48,5", intreg, nullptr, faraZecimale},
        {"48,5", doua, "48.5", {}},
        {"48.5", doua, "48.5", {}},
        {"5,", doua, "5", {}},
        {"1.234,56", doua, nullptr, "Nu se scriu puncte intre mii: scrieti 1234,56."},
        {"1.234,56", patru, nullptr, "Nu se scriu puncte intre mii: scrieti 1234,56."},
        {"1,234.56", patru, nullptr, "Numarul are o singura virgula, pentru zecimale; nu se scriu puncte intre mii."},
        {"0,12345", patru, nullptr, "Campul primeste cel mult 4 zecimale."},
        {"-5", intreg, nullptr, "Campul nu primeste numere negative."},
        {"-5", FormatNumar{0, true}, "-5", {}},
        {"5-", FormatNumar{0, true}, nullptr, "Campul primeste un singur numar."},
        {"12a3", intreg, nullptr, "Campul primeste doar cifre."},
        {"12a3", doua, nullptr, "Campul primeste doar un numar, cu virgula pentru zecimale."},
        {"48 5", intreg, nullptr, "Campul primeste un singur numar."},
        // A word after the number is the reason, not the digits before it.
        {"1.000 lei", doua, nullptr, "Campul primeste doar un numar, cu virgula pentru zecimale."},
        {"1.000 lei", intreg, nullptr, "Campul primeste doar cifre."},
        {"12,345 RON", doua, nullptr, "Campul primeste doar un numar, cu virgula pentru zecimale."},
        {"12,5x", intreg, nullptr, "Campul primeste doar cifre."},
        {"007", intreg, "7", {}},
        {" 5 ", intreg, "5", {}},
        {" 5 ", cod, nullptr, "Campul primeste doar cifre, fara blancuri."},
        {"+1850305400015", cod, nullptr, "Campul primeste doar cifre."}, // a code has no sign
        {"1850-305", cod, nullptr, "Campul primeste doar cifre."},
        {"123", FormatNumar{0, false, 2}, nullptr, "Campul primeste cel mult 2 cifre."},
        {"0012", FormatNumar{0, false, 2}, "12", {}},
        // Counts as Romanian writes them.
        {"0,12", FormatNumar{1}, nullptr, "Campul primeste cel mult o zecimala."},
        {"1.23", FormatNumar{1}, nullptr, "Campul primeste cel mult o zecimala."},
        {"12", FormatNumar{0, false, 1}, nullptr, "Campul primeste cel mult o cifra."},
        {"123456789012345678901", FormatNumar{0, false, 20}, nullptr, "Campul primeste cel mult 20 de cifre."},
        // An amount with decimals as the database gives it back: 11 whole
        // digits; whole lei, or decimals that are all 0, as many as fit.
        {"99999999999,9999", patru, "99999999999.9999", {}},
        {"99999999999999,9999", FormatNumar{4, false, 15}, nullptr,
         "Un numar cu zecimale are cel mult 11 cifre inainte de virgula."},
        {"123456789012,5", doua, nullptr, "Un numar cu zecimale are cel mult 11 cifre inainte de virgula."},
        {"123456789012,00", doua, "123456789012", {}},
        {"922337203685477", FormatNumar{4, false, 15}, "922337203685477", {}},
        // Neither an exponent, nor a minus or digits of other scripts.
        {"1e3", doua, nullptr, "Campul primeste doar un numar, cu virgula pentru zecimale."},
        {"2e1", intreg, nullptr, "Campul primeste doar cifre."},
        {"\u22125", doua, nullptr, "Campul primeste doar un numar, cu virgula pentru zecimale."},
        {"\u0663", intreg, nullptr, "Campul primeste doar cifre."},
        {"\uFF14\uFF18", doua, nullptr, "Campul primeste doar un numar, cu virgula pentru zecimale."},
        // A range: the number whole, inside it.
        {"255", octet, "255", {}},
        {"0", octet, "0", {}},
        {"300", octet, nullptr, interval},
        {"1e3", octet, nullptr, "Campul primeste doar cifre."},
        {"48,5", octet, nullptr, faraZecimale},
        {"4a", octet, nullptr, "Campul primeste doar cifre."},
        {"0", luna, nullptr, "Campul primeste un numar intre 1 si 12."},
        {"13", luna, nullptr, "Campul primeste un numar intre 1 si 12."},
    };
    // Texts no number is written as: the rest the field refuses are numbers
    // it does not take (a comma where it takes none, too many digits or
    // decimals, a sign, outside its range), and a message says so.
    const QSet<QString> nenumere = {"1,234.56", "5-", "12a3", "48 5", "1.000 lei", "12,345 RON", "12,5x", "1e3",
                                    "2e1", "\u22125", "\u0663", "\uFF14\uFF18", "4a"};
    for (const auto& c : cazuri) {
        SCOPED_TRACE(c.text);
        const QString text = QString::fromUtf8(c.text);
        const NumarCitit n = CitesteNumar(text, c.format);
        // A code of digits (a CNP) is never called a number.
        EXPECT_EQ(NumarNeprimit(text, c.format), !c.numar && c.format.blancuri && !nenumere.contains(text));
        EXPECT_FALSE(n.gol);
        if (c.numar) {
            ASSERT_TRUE(n.ok()) << n.motiv.toStdString();
            EXPECT_EQ(*n.valoare, *Currency::parse(QString::fromLatin1(c.numar)));
        } else {
            EXPECT_FALSE(n.ok());
            EXPECT_EQ(n.motiv, c.motiv);
        }
    }
    EXPECT_TRUE(CitesteNumar("  ", intreg).gol);
    EXPECT_EQ(TextLimita(1), "Campul primeste cel mult un caracter.");
    EXPECT_EQ(TextLimita(15), "Campul primeste cel mult 15 caractere.");
    EXPECT_EQ(TextLimita(50), "Campul primeste cel mult 50 de caractere.");
    EXPECT_EQ(TextLimita(101), "Campul primeste cel mult 101 caractere.");
    EXPECT_FALSE(CitesteNumar("-", FormatNumar{0, true}).ok());
    // While typed: over the top at once, under the bottom only once left
    // (the "1" of "12" is on its way).
    EXPECT_EQ(MotivRefuzNumar("300", octet), interval);
    EXPECT_EQ(MotivRefuzNumar("25", octet), "");
    EXPECT_EQ(MotivRefuzNumar("0", luna), "");
}

// "1.000" is a thousand in Romanian writing and 1 with three decimals in
// other writing: wherever a dot can stand between thousands (digits other
// than a lone 0 before it, exactly three after, no comma before it) the
// field reads neither and asks, whatever its decimals; "0.164" and "1.5"
// are what they say. The rule looks at the text, not at the field.
TEST(CitesteNumar, ADotThatMaySplitThousandsIsReadAsNeither)
{
    const FormatNumar intreg{};
    const FormatNumar doua{2};
    const FormatNumar trei{3};
    const FormatNumar patru{4};
    const FormatNumar cuSemn{4, true};
    const FormatNumar suma{4, false, 15}; // an amount cell: as many lei as an amount holds
    const QString mieSauUnu = "Punctul poate desparti miile sau zecimalele: scrieti 1000 sau 1,000.";
    const QString mie = "Nu se scriu puncte intre mii: scrieti 1000.";
    const struct {
        const char* text;
        FormatNumar format;
        const char* numar; // nullptr: held
        QString motiv;
    } cazuri[] = {
        {"1.000", intreg, nullptr, mie},
        {"1.000", doua, nullptr, mie},
        {"1.000", trei, nullptr, mieSauUnu},
        {"1.000", patru, nullptr, mieSauUnu},
        {" 1.000 ", patru, nullptr, mieSauUnu},
        {"12.345", patru, nullptr, "Punctul poate desparti miile sau zecimalele: scrieti 12345 sau 12,345."},
        {"12.345", intreg, nullptr, "Nu se scriu puncte intre mii: scrieti 12345."},
        {"-1.000", cuSemn, nullptr, "Punctul poate desparti miile sau zecimalele: scrieti -1000 sau -1,000."},
        // Where no number is negative the sign is what is wrong, never "-1000" suggested.
        {"-1.000", patru, nullptr, "Campul nu primeste numere negative."},
        {"-1.000", intreg, nullptr, "Campul nu primeste numere negative."},
        {"-1.000,50", doua, nullptr, "Campul nu primeste numere negative."},
        {"1.000,50", patru, nullptr, "Nu se scriu puncte intre mii: scrieti 1000,50."},
        {"1.000,50", doua, nullptr, "Nu se scriu puncte intre mii: scrieti 1000,50."},
        // Neither 1000,50 nor 1000,5 is a whole number: no way of writing it is offered.
        {"1.000,50", intreg, nullptr, "Campul primeste un numar intreg, fara zecimale."},
        {"2.500,00", intreg, nullptr, "Nu se scriu puncte intre mii: scrieti 2500."},
        {"10.000", FormatNumar{3, false, 4}, nullptr,
         "Nu se scriu puncte intre mii, iar campul nu primeste 10000: primeste cel mult 4 cifre. Pentru zecimale scrieti 10,000."},
        {"1.000.000", FormatNumar{2, false, 4}, nullptr, "Campul primeste cel mult 4 cifre."},
        {"1.000.000", patru, nullptr, "Nu se scriu puncte intre mii: scrieti 1000000."},
        {"1.000.000", intreg, nullptr, "Nu se scriu puncte intre mii: scrieti 1000000."},
        {"01.000", patru, nullptr, mieSauUnu},
        // A dot no thousands have: what it says.
        {"0.164", patru, "0.164", {}},
        {"00.164", patru, "0.164", {}},
        {"0.164", trei, "0.164", {}},
        {"1.5", patru, "1.5", {}},
        {"1.5", doua, "1.5", {}},
        {"1.0005", patru, "1.0005", {}},
        {"1.00", patru, "1", {}},
        {".164", patru, "0.164", {}},
        {"1,000", patru, "1", {}},
        {"0.164", doua, nullptr, "Campul primeste cel mult 2 zecimale."},
        {"1.5", intreg, nullptr, "Campul primeste un numar intreg, fara zecimale."},
        // A number of more lei than an amount holds is a number, too large.
        {"999999999999999", suma, nullptr, MotivPreaMare()},
        {"922337203685477", suma, "922337203685477", {}},
    };
    for (const auto& c : cazuri) {
        SCOPED_TRACE(c.text);
        const NumarCitit n = CitesteNumarTastat(QString::fromLatin1(c.text), c.format);
        if (c.numar) {
            ASSERT_TRUE(n.ok()) << n.motiv.toStdString();
            EXPECT_EQ(*n.valoare, *Currency::parse(QString::fromLatin1(c.numar)));
        } else {
            EXPECT_FALSE(n.ok());
            EXPECT_EQ(n.motiv, c.motiv);
            // The message names it a number the field does not take, not "no number".
            EXPECT_TRUE(NumarNeprimit(QString::fromLatin1(c.text), c.format));
        }
    }
    // A text the program wrote there ("186.534", an amount of three
    // decimals) is the amount it is; the clerk typing it is asked.
    EXPECT_EQ(CitesteNumar("186.534", patru).valoare, Currency::parse(u"186.534"));
    EXPECT_FALSE(CitesteNumarTastat("186.534", patru).ok());
    EXPECT_FALSE(CitesteNumar("186.534", doua).ok());
    EXPECT_FALSE(CitesteNumar("1.000,50", patru).ok());
    // While typed: "1.000" may still become "1.0005" in a field of four
    // decimals, and is told at once where it cannot.
    EXPECT_EQ(MotivRefuzNumar("1.000", patru), "");
    EXPECT_EQ(MotivRefuzNumar("1.000", trei), mieSauUnu);
    EXPECT_EQ(MotivRefuzNumar("1.000", doua), mie);
    EXPECT_EQ(MotivRefuzNumar("1.000", intreg), mie);
    EXPECT_EQ(MotivRefuzNumar("1.000,", patru), "Nu se scriu puncte intre mii: scrieti 1000.");
    EXPECT_EQ(MotivRefuzNumar("99999999999999999", suma), "Campul primeste cel mult 15 cifre.");
    EXPECT_EQ(MotivRefuzNumar("999999999999999", suma), MotivPreaMare());
}

namespace {

// The editor a table opens on a cell: a number field of the format.
class DelegatNumar : public QStyledItemDelegate {
public:
    explicit DelegatNumar(const FormatNumar& format) : m_format(format) {}
    QWidget* createEditor(QWidget* parinte, const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        auto* e = new QLineEdit(parinte);
        FieldBehaviour::numar(e, m_format);
        return e;
    }

private:
    FormatNumar m_format;
};

// A window with one field of a number kind, labelled, and an OK.
struct FereastraNumar {
    QDialog d;
    QLineEdit* camp = new QLineEdit;
    QLineEdit* zecimale = nullptr; // the ISR's decimals box
    QTableWidget* tabel = nullptr; // a grid whose cell editor is the field
    QPushButton* ok = new QPushButton(QStringLiteral("OK"));

    FereastraNumar(const QString& eticheta, const std::function<void(FereastraNumar&)>& fa)
    {
        auto* l = new QHBoxLayout(&d);
        auto* e = new QLabel(eticheta);
        e->setBuddy(camp);
        l->addWidget(e);
        l->addWidget(camp);
        fa(*this);
        l->addWidget(ok);
        ok->setDefault(true);
        FieldBehaviour::attach(&d);
        d.show();
        QApplication::setActiveWindow(&d);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&d));
    }
};

// The clerk types (or pastes) `text` over what the field (or the grid's
// cell) holds; the widget that has the focus after it.
QLineEdit* Tasteaza(FereastraNumar& f, const QString& text, bool lipit = false)
{
    QToolTip::hideText();
    if (f.tabel) {
        f.tabel->setFocus();
        f.tabel->setCurrentCell(0, 0);
        f.tabel->editItem(f.tabel->item(0, 0));
    } else {
        if (QLineEdit* tinut = qobject_cast<QLineEdit*>(QApplication::focusWidget()); tinut && TineTextTastat(tinut))
            QTest::keyClick(tinut, Qt::Key_Escape);
        f.camp->setText(QStringLiteral("7"));
        if (f.zecimale)
            f.zecimale->setText(QStringLiteral("000"));
        f.camp->setFocus();
    }
    auto* camp = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    EXPECT_NE(camp, nullptr);
    if (!camp)
        return nullptr;
    camp->selectAll();
    if (lipit) {
        QApplication::clipboard()->setText(text);
        QTest::keyClick(camp, Qt::Key_V, Qt::ControlModifier);
    } else {
        QTest::keyClicks(camp, text);
    }
    return qobject_cast<QLineEdit*>(QApplication::focusWidget());
}

// The reason a held field's tip gives: Tab refused shows it; a grid's cell
// shows it as it is typed (its Tab is the grid's).
QString MotivSfat(QLineEdit* camp, bool tab = true)
{
    if (tab)
        QTest::keyClick(camp, Qt::Key_Tab);
    const QString coada = SfatCuEsc(QString());
    if (!QTest::qWaitFor([] { return QToolTip::isVisible() && QToolTip::text().endsWith(SfatCuEsc(QString())); }, 5000))
        return {};
    return QToolTip::text().chopped(coada.size());
}

// The ways of writing it a reason offers: "scrieti 1000 sau 1,000."
QStringList Sugestii(const QString& motiv)
{
    static const QRegularExpression re(QStringLiteral("scrieti (\\S+?)(?: sau (\\S+?))?\\.$"));
    const QRegularExpressionMatch m = re.match(motiv);
    QStringList s;
    for (int i = 1; m.hasMatch() && i <= 2; ++i)
        if (!m.captured(i).isEmpty())
            s << m.captured(i);
    return s;
}

} // namespace

// Every kind of number field, typed as the clerk types: a field that holds a
// text names itself, quotes the text as it holds it and gives the true
// reason; a way of writing it offers is one the same field takes (typed
// there, it is kept), and none is offered where none fits.
TEST(CampNumar, ASuggestionIsOneTheFieldTakesAndTheReasonIsTrue)
{
    test::ScopedUi sui;
    FormatNumar pagina;
    pagina.minim = 1;
    pagina.maxim = 32767;
    const struct {
        const char* fel;
        const char* eticheta;
        std::function<void(FereastraNumar&)> fa;
    } feluri[] = {
        {"whole", "Nr copii", [](FereastraNumar& f) { FieldBehaviour::numar(f.camp, FormatNumar{}); }},
        {"whole, 3 digits", "Nr luni retroactiv", [](FereastraNumar& f) { FieldBehaviour::numar(f.camp, FormatNumar{0, false, 3}); }},
        {"amount", "Venit", [](FereastraNumar& f) { FieldBehaviour::numar(f.camp, FormatNumar{2}); }},
        {"coefficient", "Coeficient", [](FereastraNumar& f) { FieldBehaviour::numar(f.camp, FormatNumar{4}); }},
        {"signed", "Diferenta", [](FereastraNumar& f) { FieldBehaviour::numar(f.camp, FormatNumar{4, true}); }},
        {"range", "Pagina", [&](FereastraNumar& f) { FieldBehaviour::numar(f.camp, pagina); }},
        {"two boxes", "Valoare", [](FereastraNumar& f) {
             f.zecimale = new QLineEdit;
             f.zecimale->setAccessibleName(QStringLiteral("Valoare, zecimalele"));
             f.d.layout()->addWidget(f.zecimale);
             FieldBehaviour::numarInDouaCasute(f.camp, f.zecimale, FormatNumar{3, false, 4});
         }},
        {"CNP", "CNP", [](FereastraNumar& f) { FieldBehaviour::digitsOnly(f.camp, 13); }},
        {"grid cell", "Suma", [](FereastraNumar& f) {
             f.camp->hide();
             f.tabel = new QTableWidget(1, 1);
             f.tabel->setItem(0, 0, new QTableWidgetItem(QStringLiteral("7")));
             f.tabel->setItemDelegate(new DelegatNumar(FormatNumar{2}));
             f.d.layout()->addWidget(f.tabel);
         }},
    };
    const QStringList texte = {"10.000", "1.000", "99999999", "2.500,00", "2.500,50", ".5", "0,5", " 2880520270034",
                               "1.000.000", "-1.000", "12.345", "1.000,5", "-5", "12a"};
    // What OK says for the cases a clerk met ("" when the field takes the text).
    const QMap<QPair<QString, QString>, QString> mesaje = {
        {{"two boxes", "10.000"}, "Campul \"Valoare\": \"10.000\" nu poate fi pastrat. Nu se scriu puncte intre mii, iar "
                                  "campul nu primeste 10000: primeste cel mult 4 cifre. Pentru zecimale scrieti 10,000."},
        {{"two boxes", "99999999"}, "Campul \"Valoare\": \"99999999\" nu poate fi pastrat. Campul primeste cel mult 4 cifre."},
        {{"two boxes", ".5"}, ""},
        {{"whole, 3 digits", "2.500,00"},
         "Campul \"Nr luni retroactiv\": \"2.500,00\" nu poate fi pastrat. Campul primeste cel mult 3 cifre."},
        {{"range", "2.500,00"}, "Campul \"Pagina\": \"2.500,00\" nu poate fi pastrat. Nu se scriu puncte intre mii: scrieti 2500."},
        {{"whole", "2.500,50"},
         "Campul \"Nr copii\": \"2.500,50\" nu poate fi pastrat. Campul primeste un numar intreg, fara zecimale."},
        {{"CNP", " 2880520270034"},
         "Campul \"CNP\": \" 2880520270034\" nu este corect. Campul primeste doar cifre, fara blancuri."},
        {{"amount", "1.000"}, "Campul \"Venit\": \"1.000\" nu poate fi pastrat. Nu se scriu puncte intre mii: scrieti 1000."},
        {{"coefficient", "1.000"}, "Campul \"Coeficient\": \"1.000\" nu poate fi pastrat. Punctul poate desparti miile "
                                   "sau zecimalele: scrieti 1000 sau 1,000."},
        {{"signed", "-1.000"}, "Campul \"Diferenta\": \"-1.000\" nu poate fi pastrat. Punctul poate desparti miile sau "
                               "zecimalele: scrieti -1000 sau -1,000."},
        {{"amount", "-5"}, "Campul \"Venit\": \"-5\" nu poate fi pastrat. Campul nu primeste numere negative."},
        {{"whole", "12a"}, "Campul \"Nr copii\": \"12a\" nu este un numar. Campul primeste doar cifre."},
        {{"CNP", "1.000"}, "Campul \"CNP\": \"1.000\" nu este corect. Campul primeste doar cifre."},
    };
    for (const auto& fel : feluri) {
        FereastraNumar f(QString::fromLatin1(fel.eticheta), fel.fa);
        for (const QString& text : texte) {
            SCOPED_TRACE(std::string(fel.fel) + ": \"" + text.toStdString() + "\"");
            // Pasted whole (a CNP copied with a blank before it), in the box it lands in.
            QLineEdit* camp = Tasteaza(f, text, true);
            ASSERT_NE(camp, nullptr);
            const auto asteptat = mesaje.constFind({QString::fromLatin1(fel.fel), text});
            if (!TineTextTastat(camp)) {
                EXPECT_TRUE(asteptat == mesaje.cend() || asteptat->isEmpty()) << "taken, yet expected: " << asteptat->toStdString();
                continue;
            }
            const QString motiv = MotivSfat(camp, !f.tabel);
            ASSERT_FALSE(motiv.isEmpty());
            EXPECT_TRUE(camp->hasFocus());
            if (!f.tabel) {
                // OK names the field, quotes what it holds and gives the tip's reason.
                sui->clear();
                QTest::keyClick(camp, Qt::Key_Return);
                ASSERT_EQ(sui->messages().size(), 1);
                const QString mesaj = sui->messages().constFirst();
                EXPECT_TRUE(mesaj.startsWith("Campul \"" + NumeCamp(camp) + "\": \"" + camp->text() + "\" "))
                    << mesaj.toStdString();
                EXPECT_TRUE(mesaj.endsWith(motiv)) << mesaj.toStdString();
                if (asteptat != mesaje.cend()) {
                    EXPECT_EQ(mesaj, *asteptat);
                }
            }
            // Each way offered, typed in the same field, is kept.
            for (const QString& sugestie : Sugestii(motiv)) {
                SCOPED_TRACE("offered " + sugestie.toStdString());
                QLineEdit* acolo = Tasteaza(f, sugestie);
                ASSERT_NE(acolo, nullptr);
                EXPECT_FALSE(TineTextTastat(acolo)) << MotivSfat(acolo, !f.tabel).toStdString();
                if (f.tabel)
                    QTest::keyClick(acolo, Qt::Key_Escape);
            }
            if (f.tabel && QApplication::focusWidget() && QApplication::focusWidget() != f.tabel)
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        }
    }
}
