#include "platform/ui/fieldbehaviour.h"
#include "bazareferinta.h"
#include "decisions/documentdispozitie.h"
#include "household/versiunecerere.h"
#include "mainwindow/frmmain.h"
#include "reference/frmdateprimarie.h"
#include "reference/frmdateprimarie2.h"
#include "support/tabelastricata.h"

#include <QAction>
#include <functional>
#include <QApplication>
#include <QClipboard>
#include <QToolTip>
#include <QFocusEvent>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace kestrova;
using namespace kestrova::test;

namespace {

struct Primarie : BazaReferinta {
    static void completeaza(frmDatePrimarie2& f, const QString& judet = "Cluj", int tip = 1)
    {
        const QStringList valori = {"Primaria Nou", "123456", "CJ", judet, "Floresti", "Principala", "1",
                                    "Ion Pop", "Ana Pop", "Maria Ionescu", "2800101123456", "Floresti", "407280"};
        for (int i = 0; i < frmDatePrimarie2::NrCampuri; ++i)
            f.txtText[i]->setText(valori[i]);
        f.cbo->setCurrentIndex(f.cbo->findData(tip));
    }
    static qint64 numar(const char* tabela)
    {
        return BD().scalar(QString("SELECT COUNT(*) FROM %1").arg(tabela)).toLongLong();
    }
    static QString prima(const char* sql)
    {
        return BD().scalar(sql).toString();
    }
};

} // namespace

TEST_F(Primarie, EmptyTablesThenSaveCreatesTheThreeRowsAndASecondSaveEditsThem)
{
    BD().exec("DELETE FROM DatePrimarie");
    BD().exec("DELETE FROM Judete");
    BD().exec("DELETE FROM Localitati");
    {
        frmDatePrimarie2 f;
        f.show();
        for (QLineEdit* t : f.txtText)
            EXPECT_EQ(t->text(), "");
        EXPECT_EQ(f.cbo->currentText(), "Comuna");
        EXPECT_EQ(LimitaTastare(f.txtText[2]), 5);
        EXPECT_EQ(LimitaTastare(f.txtText[10]), 13);
        completeaza(f, "  Cluj  ");
        f.cmdOK->click();
        EXPECT_FALSE(f.isVisible());
    }
    EXPECT_EQ(numar("DatePrimarie"), 1);
    EXPECT_EQ(prima("SELECT Judet FROM DatePrimarie"), "Cluj");
    EXPECT_EQ(prima("SELECT TipLocalitate FROM DatePrimarie"), "1");
    EXPECT_EQ(prima("SELECT JudetID || ':' || Denumire FROM Judete"), "1:  Cluj  ");
    EXPECT_EQ(prima("SELECT LocalitateID || ':' || Denumire FROM Localitati"), "1:Floresti");

    BD().exec("UPDATE Judete SET JudetID = 7");
    {
        frmDatePrimarie2 f;
        EXPECT_EQ(f.txtText[0]->text(), "Primaria Nou");
        EXPECT_EQ(f.txtText[10]->text(), "2800101123456");
        f.txtText[3]->setText("Alba");
        f.cbo->setCurrentIndex(1);
        f.cmdOK->click();
    }
    EXPECT_EQ(numar("DatePrimarie"), 1);
    EXPECT_EQ(numar("Judete"), 1);
    EXPECT_EQ(prima("SELECT JudetID || ':' || Denumire FROM Judete"), "7:Alba");
    EXPECT_EQ(prima("SELECT TipLocalitate FROM DatePrimarie"), "2");
}

TEST_F(Primarie, KindOfLocalityBlankFieldsAndTwoRows)
{
    // What the window shows is what the decisions print: a kind they print
    // no word for (0, none, a code the list lacks) is shown as none.
    const struct {
        QVariant stocat;
        const char* arata;
        const char* tiparit;
    } tipuri[] = {{2, "Oras", "orașul"}, {3, "Municipiu", "municipiul"}, {1, "Comuna", "comuna"},
                  {0, "", ""},           {QVariant(), "", ""},          {9, "", ""}};
    BD().exec("DELETE FROM DatePrimarie");
    BD().exec("INSERT INTO DatePrimarie (Denumire) VALUES ('P')");
    for (const auto& t : tipuri) {
        SCOPED_TRACE(t.stocat.toString().toStdString());
        BD().exec("UPDATE DatePrimarie SET TipLocalitate = ?", {Param(t.stocat)});
        frmDatePrimarie2 f;
        EXPECT_EQ(f.cbo->currentText(), QString::fromUtf8(t.arata));
        EXPECT_EQ(f.cbo->currentText().isEmpty(), f.cbo->cod() == 0);
        EXPECT_EQ(TipulLocalitatii(BD().one("SELECT * FROM DatePrimarie")).nominativ, QString::fromUtf8(t.tiparit));
    }

    // A field of blanks is empty: message and focus, nothing written.
    {
        frmDatePrimarie2 f;
        f.show();
        completeaza(f);
        f.txtText[7]->setText("   ");
        f.cmdOK->click();
        EXPECT_EQ(ecran().messages(), QStringList{"Toate campurile sunt obligatorii! Completati campul \"Primar\"."});
        EXPECT_EQ(f.focusWidget(), f.txtText[7]);
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(prima("SELECT Denumire FROM DatePrimarie"), "P");
    }
    // The fiscal and postal codes are digits: a blank inside one is held and
    // named, never stored.
    for (const int i : {1, 12}) {
        ecran().clear();
        frmDatePrimarie2 f;
        f.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
        completeaza(f);
        f.txtText[i]->clear();
        f.txtText[i]->setFocus();
        ASSERT_TRUE(QTest::qWaitFor([&] { return f.txtText[i]->hasFocus(); }));
        QTest::keyClicks(f.txtText[i], "4305 857");
        QTest::mouseClick(f.cmdOK, Qt::LeftButton);
        ASSERT_EQ(ecran().messages().size(), 1) << i;
        EXPECT_TRUE(ecran().messages()[0].startsWith(i == 1 ? "Campul \"Cod Fiscal" : "Campul \"Cod Postal"))
            << ecran().messages()[0].toStdString();
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(prima("SELECT Denumire FROM DatePrimarie"), "P");
    }
    // Every field filled but no kind of locality: refused, the combo has the focus.
    {
        ecran().clear();
        BD().exec("UPDATE DatePrimarie SET TipLocalitate = NULL");
        frmDatePrimarie2 f;
        f.show();
        completeaza(f);
        f.cbo->setCurrentIndex(-1);
        f.cmdOK->click();
        EXPECT_EQ(ecran().messages(), QStringList{"Selectati Tip Localitate din lista"});
        EXPECT_EQ(f.focusWidget(), f.cbo);
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(prima("SELECT Denumire FROM DatePrimarie"), "P");
    }

    // Two rows: the message, empty fields; a save writes the first row, the one every reader uses.
    ecran().clear();
    BD().exec("INSERT INTO DatePrimarie (Denumire) VALUES ('A doua')");
    frmDatePrimarie2 f;
    EXPECT_EQ(ecran().messages(), QStringList{"Tabela Date Primarie contine mai mult de un rand. Sunati la: 0700111222!"});
    EXPECT_EQ(f.txtText[0]->text(), "");
    completeaza(f);
    f.cmdOK->click();
    EXPECT_EQ(numar("DatePrimarie"), 2);
    EXPECT_EQ(prima("SELECT Denumire FROM DatePrimarie ORDER BY rowid LIMIT 1"), "Primaria Nou");
    EXPECT_EQ(prima("SELECT Denumire FROM DatePrimarie ORDER BY rowid DESC LIMIT 1"), "A doua");
}

// A town hall whose kind was never set (0, none, a code the list lacks)
// opens with no kind, as the decisions print it: OK asks for one and writes
// nothing until it is chosen; the kind chosen is then the one printed.
TEST_F(Primarie, AStoredKindOutsideTheListOpensWithNoneAndOkAsksForIt)
{
    for (const QVariant& stocat : {QVariant(0), QVariant(), QVariant(7)}) {
        SCOPED_TRACE(stocat.toString().toStdString());
        BD().exec("DELETE FROM DatePrimarie");
        {
            frmDatePrimarie2 f;
            completeaza(f);
            f.cmdOK->click();
        }
        BD().exec("UPDATE DatePrimarie SET TipLocalitate = ?", {Param(stocat)});
        ecran().clear();
        frmDatePrimarie2 f;
        f.show();
        EXPECT_EQ(f.cbo->currentText(), "");
        f.cmdOK->click();
        EXPECT_EQ(ecran().messages(), QStringList{"Selectati Tip Localitate din lista"});
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(BD().scalar("SELECT TipLocalitate FROM DatePrimarie"), stocat.isNull() ? QVariant() : stocat);
        f.cbo->setCurrentIndex(f.cbo->findData(2));
        f.cmdOK->click();
        EXPECT_FALSE(f.isVisible());
        EXPECT_EQ(prima("SELECT TipLocalitate FROM DatePrimarie"), "2");
        EXPECT_EQ(prima("SELECT Primar FROM DatePrimarie"), "Ion Pop");
        EXPECT_EQ(TipulLocalitatii(BD().one("SELECT * FROM DatePrimarie")).nominativ, QStringLiteral("orașul"));
    }
}

// Another PC changes one field of the town hall's row while a window shows
// it: the save is refused, naming the field by the caption the window
// "Date Primarie 2" gives it and its values as shown there (the kind of
// locality by its text), never by a column's name; the older window, which
// shows the columns the other lacks, names them alike.
TEST_F(Primarie, ARefusalNamesEachChangedFieldByItsCaptionAndShownValue)
{
    const auto rand = [](int tip) {
        BD().exec("DELETE FROM DatePrimarie");
        BD().exec("INSERT INTO DatePrimarie (Denumire, CodFiscal, CodJudet, Judet, Localitate, Str, Nr, Primar,"
                  " Secretar, AsSocial, CNPAsSocial, OfPostal, CodPostal, TipLocalitate, Email, Politia) VALUES"
                  " ('Primaria Floresti', '4242', 'CJ', 'Cluj', 'Floresti', 'Avram Iancu', '1', 'Ion Pop', 'Dan Ene',"
                  " 'Maria Rus', '2800101123456', 'OP1', '407280', ?, 'primaria@floresti.ro', 'Postul Floresti')",
                  {tip});
    };
    enum Fereastra { Noua, Veche };
    const struct {
        Fereastra fereastra;
        const char* coloana;
        QVariant dupa;
        const char* schimbare;
        int tip = 1; // the kind of locality the window loads
    } cazuri[] = {
        {Noua, "Denumire", "Primaria Noua", "Denumire \"Primaria Floresti\" a devenit \"Primaria Noua\""},
        {Noua, "CodFiscal", "4243", "Cod Fiscal \"4242\" a devenit \"4243\""},
        {Noua, "CodJudet", "BH", "Cod Judet \"CJ\" a devenit \"BH\""},
        {Noua, "Judet", "Bihor", "Judet \"Cluj\" a devenit \"Bihor\""},
        {Noua, "Localitate", "Dej", "Localitate \"Floresti\" a devenit \"Dej\""},
        {Noua, "Str", "Unirii", "Str. \"Avram Iancu\" a devenit \"Unirii\""},
        {Noua, "Nr", "2", "Nr. \"1\" a devenit \"2\""},
        {Noua, "Primar", "Ana Pop", "Primar \"Ion Pop\" a devenit \"Ana Pop\""},
        {Noua, "Secretar", QVariant(), "Secretar \"Dan Ene\" a devenit nimic"},
        {Noua, "AsSocial", "Ioana Rus", "As. Social \"Maria Rus\" a devenit \"Ioana Rus\""},
        {Noua, "CNPAsSocial", "2900101123456", "CNP As. Social \"2800101123456\" a devenit \"2900101123456\""},
        {Noua, "OfPostal", "OP2", "Of. Postal \"OP1\" a devenit \"OP2\""},
        {Noua, "CodPostal", "407281", "Cod Postal \"407280\" a devenit \"407281\""},
        {Noua, "TipLocalitate", 3, "Tip Localitate \"Comuna\" a devenit \"Municipiu\""},
        // A kind the list lacks is said so, never shown by its code; one
        // such kind that became another is still told.
        {Noua, "TipLocalitate", 9, "Tip Localitate \"Comuna\" a devenit \"o valoare care nu este in lista\""},
        {Veche, "TipLocalitate", 9,
         "Tip Localitate \"o valoare care nu este in lista\" a devenit o alta valoare care nu este in lista", 7},
        {Veche, "TipLocalitate", QVariant(), "Tip Localitate \"o valoare care nu este in lista\" a devenit nimic", 7},
        {Veche, "TipLocalitate", 2, "Tip Localitate \"Comuna\" a devenit \"Oras\""},
        {Veche, "Email", "office@floresti.ro", "E-mail \"primaria@floresti.ro\" a devenit \"office@floresti.ro\""},
        {Veche, "Politia", "Sectia 2", "Politia \"Postul Floresti\" a devenit \"Sectia 2\""},
        {Veche, "CodFiscal", "4243", "Cod Fiscal \"4242\" a devenit \"4243\""},
    };
    // The columns whose names are not the clerk's words.
    const QStringList coloane = {"CodFiscal", "CodJudet", "AsSocial", "CNPAsSocial", "OfPostal", "CodPostal",
                                 "TipLocalitate", "Email"};
    for (const auto& c : cazuri) {
        SCOPED_TRACE(std::string(c.coloana) + (c.fereastra == Veche ? " (older window)" : ""));
        rand(c.tip);
        std::unique_ptr<QDialog> f;
        QPushButton* ok = nullptr;
        if (c.fereastra == Noua) {
            auto* w = new frmDatePrimarie2;
            ok = w->cmdOK;
            f.reset(w);
        } else {
            auto* w = new frmDatePrimarie;
            ok = w->cmdOK;
            f.reset(w);
        }
        f->show();
        BD().exec(QStringLiteral("UPDATE DatePrimarie SET %1 = ?").arg(QString::fromLatin1(c.coloana)), {Param(c.dupa)});
        ecran().clear();
        ok->click();
        ASSERT_EQ(ecran().messages().size(), 1);
        const QString mesaj = ecran().messages().constFirst();
        EXPECT_EQ(mesaj, MesajModificat(RandTinut::Primarie) + QStringLiteral("\n\nSchimbat pe alt calculator: ")
                             + QString::fromUtf8(c.schimbare) + u'.');
        for (const QString& coloana : coloane)
            EXPECT_FALSE(mesaj.contains(coloana)) << coloana.toStdString();
        // Nor a kind's code.
        for (const char* cod : {"\"7\"", "\"9\""})
            EXPECT_FALSE(mesaj.contains(QLatin1StringView(cod))) << cod;
        EXPECT_TRUE(f->isVisible());
        EXPECT_EQ(BD().scalar(QStringLiteral("SELECT %1 FROM DatePrimarie").arg(QString::fromLatin1(c.coloana))),
                  c.dupa.isNull() ? QVariant() : c.dupa);
    }
}

TEST_F(Primarie, FailedWriteKeepsTheWindowAndWritesNothing)
{
    BD().exec("CREATE TRIGGER refuza BEFORE INSERT ON Localitati BEGIN SELECT RAISE(ABORT, 'refuzat'); END");
    BD().exec("DELETE FROM Localitati");
    const QString inainte = prima("SELECT Denumire FROM DatePrimarie");
    frmDatePrimarie2 f;
    f.show();
    completeaza(f);
    f.cmdOK->click();
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(f.txtText[0]->text(), "Primaria Nou");
    EXPECT_TRUE(ecran().messages().join(" ").contains("a ramas cum era")) << ecran().messages().join(" ").toStdString();
    EXPECT_EQ(prima("SELECT Denumire FROM DatePrimarie"), inainte);
}

TEST_F(Primarie, MainWindowReadsItsCaptionAgainWhenTheWindowCloses)
{
    BD().exec("DELETE FROM DatePrimarie");
    frmMain w;
    w.show();
    EXPECT_TRUE(ecran().messages().contains("Introduceti datele primariei!"));
    QAction* meniu = w.findChild<QAction*>("mnuDatePrimarie");
    ASSERT_TRUE(meniu);
    EXPECT_TRUE(meniu->isEnabled());
    for (const char* nume : {"mnuBarem", "mnuISR", "mnuGenAnNou"})
        EXPECT_TRUE(w.findChild<QAction*>(nume)->isEnabled()) << nume;

    // Cancel after typing, confirmed: nothing written, the caption read again.
    ecran().clear();
    ecran().answer(Answer::Yes);
    ecran().onDialog("frmDatePrimarie2", [](QDialog& d) {
        auto& f = static_cast<frmDatePrimarie2&>(d);
        completeaza(f);
        f.cmdCancel->click();
        return d.result();
    });
    meniu->trigger();
    EXPECT_EQ(numar("DatePrimarie"), 0);
    EXPECT_EQ(ecran().messages(),
              (QStringList{"Renuntati la modificarile facute?", "Introduceti datele primariei!"}));

    ecran().clear();
    ecran().onDialog("frmDatePrimarie2", [](QDialog& d) {
        auto& f = static_cast<frmDatePrimarie2&>(d);
        completeaza(f);
        f.cmdOK->click();
        return d.result();
    });
    meniu->trigger();
    EXPECT_TRUE(w.windowTitle().endsWith("Primaria Nou")) << w.windowTitle().toStdString();
    EXPECT_TRUE(ecran().messages().isEmpty());
}

// A stored text longer than its field (an import, an older layout) opens
// whole in both windows and an OK that did not touch it stores it whole; the
// keys still stop at the field's size.
TEST_F(Primarie, AStoredTextLongerThanItsFieldIsShownAndStoredWhole)
{
    BD().exec("DELETE FROM DatePrimarie");
    {
        frmDatePrimarie2 f;
        completeaza(f);
        f.cmdOK->click();
        ASSERT_FALSE(f.isVisible()) << ecran().messages().join("; ").toStdString();
    }
    const QString lung = QStringLiteral("Primarul Comunei ").repeated(18) + "Floresti"; // 314 characters
    // The field by the town hall's column: the window of today (its own
    // limits) and the older one (a field per column).
    const struct {
        bool vechi;
        int camp;
    } cazuri[] = {{false, 7}, {false, 5}, {true, 8}};
    for (const auto& c : cazuri) {
        const QString coloana = QString::fromLatin1(frmDatePrimarie2::Coloane[c.camp]);
        SCOPED_TRACE((c.vechi ? "frmDatePrimarie " : "frmDatePrimarie2 ") + coloana.toStdString());
        BD().exec(QString("UPDATE DatePrimarie SET %1 = ?").arg(coloana), {lung});
        std::unique_ptr<QWidget> w;
        QLineEdit* camp = nullptr;
        QPushButton* ok = nullptr;
        if (c.vechi) {
            auto* f = new frmDatePrimarie;
            w.reset(f);
            camp = f->txtText[f->Coloane.indexOf(coloana)];
            ok = f->cmdOK;
        } else {
            auto* f = new frmDatePrimarie2;
            w.reset(f);
            camp = f->txtText[c.camp];
            ok = f->cmdOK;
        }
        w->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
        EXPECT_EQ(camp->text(), lung);
        EXPECT_LT(LimitaTastare(camp), lung.size());
        ecran().clear();
        ok->click();
        EXPECT_TRUE(ecran().messages().isEmpty()) << ecran().messages().join("; ").toStdString();
        EXPECT_FALSE(w->isVisible());
        EXPECT_EQ(prima(qPrintable(QString("SELECT %1 FROM DatePrimarie").arg(coloana))), lung);
    }
    // Typed, the field takes what its column takes.
    frmDatePrimarie2 f;
    f.show();
    QApplication::setActiveWindow(&f);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    f.txtText[7]->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.txtText[7]->hasFocus(); }, 5000));
    f.txtText[7]->selectAll();
    QTest::keyClicks(f.txtText[7], QString(60, u'a'));
    EXPECT_EQ(f.txtText[7]->text(), QString(LimitaTastare(f.txtText[7]), u'a'));

    // The long text changed by the clerk but still too long: OK names the
    // field and writes nothing.
    f.txtText[5]->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return f.txtText[5]->hasFocus(); }, 5000));
    QTest::keyClick(f.txtText[5], Qt::Key_End);
    QTest::keyClick(f.txtText[5], Qt::Key_Backspace);
    ecran().clear();
    f.cmdOK->click();
    ASSERT_EQ(ecran().messages().size(), 1);
    EXPECT_TRUE(ecran().messages()[0].contains(TextLimita(LimitaTastare(f.txtText[5]))))
        << ecran().messages()[0].toStdString();
    EXPECT_TRUE(f.isVisible());
    EXPECT_TRUE(f.txtText[5]->hasFocus());
    const QString strada = QString::fromLatin1(frmDatePrimarie2::Coloane[5]);
    EXPECT_EQ(prima(qPrintable(QString("SELECT %1 FROM DatePrimarie").arg(strada))), lung);
}

TEST_F(Primarie, OlderWindowBuildsAFieldPerColumnAndChecksFourFields)
{
    BD().exec("DELETE FROM DatePrimarie");
    BD().exec("DELETE FROM Judete");
    BD().exec("DELETE FROM Localitati");
    frmDatePrimarie f;
    f.show();
    const QList<ColumnInfo> coloane = BD().columns("DatePrimarie");
    ASSERT_EQ(f.txtText.size(), coloane.size());
    for (int i = 0; i < coloane.size(); ++i)
        EXPECT_EQ(f.lbl[i]->text(), coloane[i].name);
    const auto camp = [&](const char* coloana) { return f.txtText[f.Coloane.indexOf(coloana)]; };
    EXPECT_EQ(LimitaTastare(camp("CodJudet")), 5);
    EXPECT_EQ(LimitaTastare(camp("CNPAsSocial")), 13);

    const struct {
        const char* coloana;
        const char* mesaj;
    } obligatorii[] = {
        {"Denumire", "Nu puteti salva datele inainte de a introduce denumirea primariei"},
        {"CodFiscal", "Nu puteti salva datele inainte de a introduce Codul Fiscal"},
        {"Judet", "Nu puteti salva datele inainte de a introduce denumirea judetului"},
        {"Localitate", "Nu puteti salva datele inainte de a introduce denumirea localitatii"},
    };
    for (const auto& o : obligatorii) {
        ecran().clear();
        f.cmdOK->click();
        EXPECT_EQ(ecran().messages(), QStringList{o.mesaj});
        EXPECT_EQ(f.focusWidget(), camp(o.coloana));
        camp(o.coloana)->setText("x ");
    }
    camp("Localitate")->setText("Dej");
    camp("TipLocalitate")->setText("");
    ecran().clear();
    f.cmdOK->click();
    EXPECT_TRUE(ecran().messages().isEmpty());
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(prima("SELECT Judet FROM DatePrimarie"), "x ");
    EXPECT_TRUE(BD().one("SELECT TipLocalitate FROM DatePrimarie").isNull("TipLocalitate"));
    EXPECT_EQ(prima("SELECT Denumire FROM Localitati"), "Dej");
    EXPECT_EQ(prima("SELECT Denumire FROM Judete"), "x ");
}

// A number field holds only what its column holds (TipLocalitate is a
// byte): typing stops at its digits, and a value out of range, typed or
// loaded, is refused at OK naming the field, with nothing written.
// The town hall's row that cannot be read (a damaged page): told, and never
// written over with the window's empty fields.
TEST_F(Primarie, OlderWindowDoesNotWriteOverARowItCouldNotRead)
{
    BD().exec("INSERT INTO DatePrimarie (Denumire) VALUES ('Primaria Vadeni')");
    StricaTabela(BD().file(), "DatePrimarie");
    ecran().clear();
    frmDatePrimarie f;
    EXPECT_EQ(ecran().messages().size(), 1) << ecran().messages().join(" | ").toStdString();
    EXPECT_FALSE(f.cmdOK->isEnabled());
}

TEST_F(Primarie, OlderWindowNumberFieldsAreBoundedByTheirColumn)
{
    BD().exec("DELETE FROM DatePrimarie");
    BD().exec("INSERT INTO DatePrimarie (Denumire, CodFiscal, Judet, Localitate, TipLocalitate)"
              " VALUES ('Primaria Dej', '123', 'Cluj', 'Dej', 2)");
    {
        frmDatePrimarie f;
        f.show();
        QLineEdit* tip = f.txtText[f.Coloane.indexOf("TipLocalitate")];
        tip->clear();
        // Every key shows; more digits than the column holds is refused at OK (below).
        QTest::keyClicks(tip, "1234");
        EXPECT_EQ(tip->text(), "1234");
    }
    const struct {
        const char* text;
        const char* stocat;  // nullptr: refused
    } cazuri[] = {
        {"999", nullptr},
        {"256", nullptr},
        {"255", "255"},
        {"0", "0"},
    };
    for (const auto& c : cazuri) {
        ecran().clear();
        BD().exec("UPDATE DatePrimarie SET TipLocalitate = 2");
        frmDatePrimarie f;
        f.show();
        QLineEdit* tip = f.txtText[f.Coloane.indexOf("TipLocalitate")];
        tip->setText(c.text);
        f.cmdOK->click();
        if (c.stocat) {
            EXPECT_TRUE(ecran().messages().isEmpty()) << c.text << ecran().messages().join(" | ").toStdString();
            EXPECT_EQ(prima("SELECT TipLocalitate FROM DatePrimarie"), c.stocat);
        } else {
            EXPECT_EQ(ecran().messages(),
                      QStringList{QString("Valoarea %1 din campul \"TipLocalitate\" nu este permisa: trebuie sa fie "
                                          "intre 0 si 255.")
                                      .arg(c.text)});
            EXPECT_TRUE(f.isVisible());
            EXPECT_EQ(f.focusWidget(), tip);
            EXPECT_EQ(prima("SELECT TipLocalitate FROM DatePrimarie"), "2");
        }
    }

    // A value stored out of range by an older version is shown and must be corrected.
    ecran().clear();
    BD().exec("UPDATE DatePrimarie SET TipLocalitate = 999");
    frmDatePrimarie f;
    f.show();
    EXPECT_EQ(f.txtText[f.Coloane.indexOf("TipLocalitate")]->text(), "999");
    f.cmdOK->click();
    ASSERT_EQ(ecran().messages().size(), 1);
    EXPECT_TRUE(ecran().messages()[0].contains("\"TipLocalitate\""));
    EXPECT_EQ(prima("SELECT TipLocalitate FROM DatePrimarie"), "999");
}

// Both windows of the town hall's data take a field of one kind alike, by
// the clerk's keys and pastes: the social worker's CNP holds digits only (a
// letter is held with a tip, the focus kept), a name pasted on two lines is
// one line, and a name of blanks is no name.
TEST_F(Primarie, BothWindowsTakeTheCnpAsDigitsAndAPastedNameOnOneLine)
{
    BD().exec("DELETE FROM DatePrimarie");
    BD().exec("INSERT INTO DatePrimarie (Denumire, CodFiscal, Judet, Localitate) VALUES ('Primaria Dej', '123', 'Cluj', 'Dej')");
    const auto incearca = [](QWidget& f, QLineEdit* cnp, QLineEdit* primar) {
        f.show();
        f.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
        cnp->setFocus();
        cnp->selectAll();
        QTest::keyClicks(cnp, "12a");
        QTest::keyClick(cnp, Qt::Key_Tab);
        EXPECT_TRUE(cnp->hasFocus());
        EXPECT_TRUE(QToolTip::isVisible());
        EXPECT_EQ(cnp->text(), "12a");
        QTest::keyClick(cnp, Qt::Key_Escape);
        QToolTip::hideText();

        const struct {
            const char* lipit;
            const char* aratat;
        } cazuri[] = {{"Stan\nGheorghe", "Stan Gheorghe"}, {"Stan\r\nGheorghe\n", "Stan Gheorghe "}, {"   ", ""}, {" \n\t ", ""}};
        for (const auto& c : cazuri) {
            primar->setFocus();
            primar->selectAll();
            QApplication::clipboard()->setText(QString::fromLatin1(c.lipit));
            QTest::keyClick(primar, Qt::Key_V, Qt::ControlModifier);
            EXPECT_EQ(primar->text(), QString::fromLatin1(c.aratat)) << c.lipit;
        }
    };
    {
        frmDatePrimarie f;
        incearca(f, f.txtText[f.Coloane.indexOf("CNPAsSocial")], f.txtText[f.Coloane.indexOf("Primar")]);
        QLineEdit* primar = f.txtText[f.Coloane.indexOf("Primar")];
        primar->selectAll();
        QApplication::clipboard()->setText("Stan\nGheorghe");
        QTest::keyClick(primar, Qt::Key_V, Qt::ControlModifier);
        ecran().clear();
        f.cmdOK->click();
        EXPECT_TRUE(ecran().messages().isEmpty()) << ecran().messages().join(" | ").toStdString();
        EXPECT_EQ(prima("SELECT Primar FROM DatePrimarie"), "Stan Gheorghe");
    }
    frmDatePrimarie2 f;
    incearca(f, f.txtText[10], f.txtText[7]);
}

TEST_F(Primarie, FieldsAndTheListOfKindsTakeTheFocusColour)
{
    frmDatePrimarie2 f;
    f.show();
    const QColor cyan(192, 255, 255);
    for (QWidget* w : std::initializer_list<QWidget*>{f.txtText[0], f.cbo, f.txtText[12]}) {
        QFocusEvent intra(QEvent::FocusIn, Qt::TabFocusReason);
        QApplication::sendEvent(w, &intra);
        EXPECT_EQ(w->palette().color(QPalette::Base), cyan) << w->objectName().toStdString();
        QFocusEvent iese(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(w, &iese);
        EXPECT_EQ(w->palette().color(QPalette::Base), QColor(Qt::white)) << w->objectName().toStdString();
    }
}
