// The application-form window: its controls, the page buttons, the scroll
// bars, printing the chosen pages on the chosen printer (a PDF file here),
// an error while drawing, and the switch that opens it.

#include "formularfixture.h"
#include "printforms/frmprint.h"
#include "printforms/frmprintm.h"
#include "platform/grid/printers.h"
#include "platform/sheetfile/sheetfile.h"
#include "support/tastare.h"
#include "support/textintreg.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>
#include <functional>
#include <memory>
#include <gtest/gtest.h>
#include <optional>
#include <vector>

using namespace kestrova;

namespace {

QString ruleaza(const QString& program, const QStringList& argumente)
{
    QProcess p;
    p.start(program, argumente);
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

int paginiPdf(const QString& fisier)
{
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(ruleaza(QStringLiteral("pdfinfo"), {fisier}));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// The windows of the forms filled for application 1.
struct FormularCompletat {
    const char* fereastra;
    std::function<std::unique_ptr<FereastraFormular>()> deschide;
};
std::vector<FormularCompletat> formulareCompletate()
{
    return {
        {"application form", [] { return std::make_unique<frmPrint>(1, 1); }},
        {"inquiry form", [] { return std::make_unique<frmPrint>(2, 1); }},
        {"modification form", [] { return std::make_unique<frmPrintM>(1, 1); }},
    };
}

class FereastraPrint : public test::FormularFixture {
protected:
    QString pdf;
    int imprimanteFacute = 0;

    void SetUp() override
    {
        FormularFixture::SetUp();
        pdf = dir.file(QStringLiteral("tiparit.pdf"));
        FereastraFormular::SetFabricaImprimanta([this](const QString&) {
            ++imprimanteFacute;
            auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
            p->setOutputFormat(QPrinter::PdfFormat);
            p->setOutputFileName(pdf);
            return p;
        });
    }
    void TearDown() override
    {
        FereastraFormular::SetFabricaImprimanta(nullptr);
        FormularFixture::TearDown();
    }
    // The printer list with one printer, chosen.
    static void oImprimanta(frmPrint& f)
    {
        f.cboPrinters->clear();
        f.cboPrinters->addItem(QStringLiteral("PDF"));
        f.cboPrinters->setCurrentIndex(0);
    }
};

} // namespace

TEST_F(FereastraPrint, ControlsCaptionsAndPageButtons)
{
    frmPrint f(3, 0);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Anexa 1"));
    // The inquiry's form is not titled as the application's.
    EXPECT_EQ(frmPrint(4, 0).windowTitle(), QStringLiteral("Ancheta sociala"));
    ASSERT_EQ(f.nrPagini(), 13);
    for (int i = 0; i < 13; ++i) {
        auto* b = f.findChild<QPushButton*>(QStringLiteral("optPag(%1)").arg(i));
        ASSERT_NE(b, nullptr) << i;
        EXPECT_EQ(b->text(), QStringLiteral("Pag. %1").arg(i + 1));
        EXPECT_EQ(b->toolTip(), QStringLiteral("Vizualizare pagina"));
        EXPECT_EQ(b->isChecked(), i == 0);
    }
    const std::tuple<const char*, const char*, const char*> butoane[] = {
        {"cmdPrint", "&Print o pag", "ALT-P: Listare"},
        {"cmdPrintImpar", "Print i&mpare", "ALT-M: Listeaza paginile impare"},
        {"cmdPrintPar", "Print p&are", "ALT-A: Listeaza paginile pare"},
        {"cmdPrintTot", "Print &tot", "ALT-T: Listeaza toate datele"},
        {"cmdCancel", "&Iesire <Alt-I>", "ALT-I: Inchide fereastra"},
    };
    for (const auto& [nume, text, sugestie] : butoane) {
        auto* b = f.findChild<QPushButton*>(QString::fromLatin1(nume));
        ASSERT_NE(b, nullptr) << nume;
        EXPECT_EQ(b->text(), QString::fromLatin1(text));
        EXPECT_EQ(b->toolTip(), QString::fromLatin1(sugestie));
    }
    EXPECT_FALSE(f.cboPrinters->isEditable());
    EXPECT_EQ(f.findChild<QWidget*>(QStringLiteral("chkColor")), nullptr);

    // One page pressed at a time; the preview shows the page pressed.
    const QImage pagina1 = f.imaginePrevizualizare().copy();
    f.optPag[5]->click();
    EXPECT_EQ(f.paginaCurenta(), 5);
    EXPECT_FALSE(f.optPag[0]->isChecked());
    EXPECT_NE(f.imaginePrevizualizare(), pagina1);
    f.optPag[0]->click();
    EXPECT_EQ(f.imaginePrevizualizare(), pagina1);

    // With the commitment the blank application has 14 pages.
    setariInMemorie().AngajamentPlata = 1;
    EXPECT_EQ(frmPrint(3, 0).nrPagini(), 14);
    EXPECT_EQ(frmPrint(4, 0).nrPagini(), 14);
}

// A form of 14 pages at its opening size, in the application's font and in
// bold: every page button whole and in sight, "Pag. 11" to "Pag. 14" in a
// second row.
TEST_F(FereastraPrint, EveryPageButtonWholeAtTheOpeningSize)
{
    setariInMemorie().AngajamentPlata = 1;
    for (const bool bold : {false, true}) {
        SCOPED_TRACE(bold ? "bold" : "normal");
        std::optional<test::FontAplicatieBold> gros;
        if (bold)
            gros.emplace();
        frmPrint f(4, 0);
        ASSERT_EQ(f.nrPagini(), 14);
        f.show();
        QCoreApplication::processEvents();
        for (QPushButton* b : f.optPag)
            EXPECT_TRUE(test::ButonIntreg(*b)) << b->text().toStdString();
        EXPECT_EQ(f.optPag[10]->y(), f.optPag[13]->y());
        EXPECT_GT(f.optPag[10]->y(), f.optPag[9]->y());
        for (QPushButton* b : {f.cmdPrint, f.cmdPrintImpar, f.cmdPrintPar, f.cmdPrintTot, f.cmdCancel})
            EXPECT_TRUE(test::ButonIntreg(*b)) << b->text().toStdString();
    }
}

// Every button has its own access key, and Alt+I typed on the window closes it
// (not "Print impare"); Alt+M prints the odd pages.
TEST_F(FereastraPrint, AltIClosesTheWindow)
{
    frmPrint f(3, 0);
    QHash<QString, QString> taste;
    for (const QAbstractButton* b : f.findChildren<QAbstractButton*>()) {
        const QKeySequence tasta = QKeySequence::mnemonic(b->text());
        if (tasta.isEmpty())
            continue;
        EXPECT_FALSE(taste.contains(tasta.toString())) << b->objectName().toStdString() << " and "
                                                        << taste.value(tasta.toString()).toStdString();
        taste.insert(tasta.toString(), b->objectName());
    }
    EXPECT_EQ(taste.value(QKeySequence(Qt::ALT | Qt::Key_I).toString()), QStringLiteral("cmdCancel"));

    oImprimanta(f);
    f.show();
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    f.optPag[2]->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_M, Qt::AltModifier);
    ASSERT_TRUE(test::ApasareTerminata(&f));
    EXPECT_EQ(paginiPdf(pdf), 7) << "pages 1, 3, ..., 13";
    EXPECT_TRUE(f.isVisible());

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_I, Qt::AltModifier);
    ASSERT_TRUE(test::ApasareTerminata(&f));
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(f.result(), QDialog::Rejected);
    EXPECT_TRUE(sui->messages().isEmpty());
}

TEST_F(FereastraPrint, FilledFormCountsTheFamily)
{
    cerereCompleta(40, 41);
    membru(40, 41, 1);
    for (int i = 0; i < 5; ++i)
        membru(40, 50 + i, 3);
    membru(40, 60, 4);
    frmPrint f(1, 40);
    // Five children: two children pages; one other adult: one page.
    EXPECT_EQ(f.plan().ultimaPagCopii, 4);
    EXPECT_EQ(f.plan().ultimaPagMajori, 5);
    EXPECT_EQ(f.nrPagini(), 13);
    EXPECT_EQ(sui->messages(), QStringList());
}

TEST_F(FereastraPrint, ScrollBarsFollowTheViewport)
{
    frmPrint f(3, 0);
    f.resize(1600, 1900);
    f.show();
    QApplication::processEvents();
    EXPECT_FALSE(f.HBar->isEnabled());
    EXPECT_FALSE(f.VBar->isEnabled());
    f.resize(500, 400);
    QApplication::processEvents();
    EXPECT_TRUE(f.HBar->isEnabled());
    EXPECT_TRUE(f.VBar->isEnabled());
    EXPECT_GE(f.HBar->singleStep(), 1);
    EXPECT_GE(f.VBar->singleStep(), 1);
    // The page follows the bars: its corner 200 twips in at 0, its far edge 400 twips in at the maximum.
    f.VBar->setValue(f.VBar->maximum());
    f.HBar->setValue(f.HBar->maximum());
    EXPECT_EQ(f.picPrint->y() + f.picPrint->height(), f.picTata->height() - 27);
    EXPECT_EQ(f.picPrint->x() + f.picPrint->width(), f.picTata->width() - 27);
    f.VBar->setValue(0);
    EXPECT_EQ(f.picPrint->y(), 13);
    // A window too small for the viewport shows no error.
    f.resize(50, 40);
    QApplication::processEvents();
    EXPECT_EQ(sui->messages(), QStringList());
}

// The page scrolls with the wheel over it or over its scroll bars (with
// Shift, or over HBar, across) and with the keys: a screen with PageDown
// and PageUp, the ends with Ctrl+End and Ctrl+Home whatever button has the
// focus, a line with the arrows while the page has the keys (at the opening,
// once clicked). Nothing is printed meanwhile.
TEST_F(FereastraPrint, TheWheelAndTheKeysScrollThePage)
{
    frmPrint f(3, 0);
    oImprimanta(f);
    f.resize(700, 500);
    f.show();
    QApplication::setActiveWindow(&f);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    const int linie = f.fontMetrics().lineSpacing();
    const int notch = QApplication::wheelScrollLines() * linie;
    ASSERT_GT(f.VBar->maximum(), 3 * notch);
    ASSERT_GT(f.HBar->maximum(), linie);
    const int sus = f.picPrint->y();
    const int stanga = f.picPrint->x();
    // The page has the keys as the window opens: PageDown shows the next screen of it.
    ASSERT_EQ(QApplication::focusWidget(), f.picTata);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageDown);
    EXPECT_EQ(f.VBar->value(), f.picTata->height() - linie);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageUp);
    EXPECT_EQ(f.VBar->value(), 0);

    // The page where the bars put it.
    const auto laBare = [&] {
        EXPECT_EQ(f.picPrint->y(), sus - f.VBar->value());
        EXPECT_EQ(f.picPrint->x(), stanga - f.HBar->value());
    };
    // A wheel's turn as the platform gives it, to the widget under the
    // pointer (the middle of `sub`, the page when over its viewport).
    const auto rotita = [&](QWidget* sub, int unghi, Qt::KeyboardModifiers taste = Qt::NoModifier) {
        const QPoint inFereastra = sub->mapTo(&f, sub->rect().center());
        QWidget* sub2 = f.childAt(inFereastra);
        ASSERT_NE(sub2, nullptr);
        const QPoint loc = sub2->mapFrom(&f, inFereastra);
        QWheelEvent e(loc, sub2->mapToGlobal(loc), QPoint(), QPoint(0, unghi), Qt::NoButton, taste, Qt::NoScrollPhase,
                      false);
        QApplication::sendEvent(sub2, &e);
    };
    rotita(f.picTata, -120);
    EXPECT_EQ(f.VBar->value(), notch);
    rotita(f.picTata, -240);
    EXPECT_EQ(f.VBar->value(), 3 * notch);
    rotita(f.VBar, 120);
    EXPECT_EQ(f.VBar->value(), 2 * notch);
    laBare();
    // A third of a notch (a fine wheel) is a line.
    rotita(f.picTata, -40, Qt::ShiftModifier);
    EXPECT_EQ(f.HBar->value(), linie);
    rotita(f.HBar, 40);
    EXPECT_EQ(f.HBar->value(), 0);
    EXPECT_EQ(f.VBar->value(), 2 * notch);
    laBare();

    // A click on the page gives it the arrows.
    const QPoint pePagina = f.picPrint->mapFrom(&f, f.picTata->mapTo(&f, QPoint(20, 20)));
    QTest::mouseClick(f.picPrint, Qt::LeftButton, Qt::NoModifier, pePagina);
    EXPECT_EQ(QApplication::focusWidget(), f.picTata);
    EXPECT_EQ(f.VBar->value(), 2 * notch) << "a click does not move the page";
    laBare();

    struct Tasta {
        QWidget* focus;
        int tasta;
        Qt::KeyboardModifiers taste;
        std::function<int()> valoare; // VBar's value after it
    };
    const int ecran = f.picTata->height() - linie;
    const Tasta taste[] = {
        {f.optPag[0], Qt::Key_PageDown, Qt::NoModifier, [&] { return 2 * notch + ecran; }},
        {f.picTata, Qt::Key_Up, Qt::NoModifier, [&] { return 2 * notch + ecran - linie; }},
        {f.picTata, Qt::Key_Down, Qt::NoModifier, [&] { return 2 * notch + ecran; }},
        {f.cmdPrint, Qt::Key_PageUp, Qt::NoModifier, [&] { return 2 * notch; }},
        {f.optPag[1], Qt::Key_End, Qt::ControlModifier, [&] { return f.VBar->maximum(); }},
        {f.cmdCancel, Qt::Key_Home, Qt::ControlModifier, [&] { return 0; }},
    };
    for (const Tasta& t : taste) {
        SCOPED_TRACE(QKeySequence(t.tasta | t.taste).toString().toStdString());
        t.focus->setFocus();
        QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(t.tasta), t.taste);
        EXPECT_EQ(f.VBar->value(), t.valoare());
        EXPECT_EQ(QApplication::focusWidget(), t.focus);
        laBare();
    }
    // Across with the arrows too.
    f.picTata->setFocus();
    QTest::keyClick(f.picTata, Qt::Key_Right);
    EXPECT_EQ(f.HBar->value(), linie);
    QTest::keyClick(f.picTata, Qt::Key_Left);
    EXPECT_EQ(f.HBar->value(), 0);
    EXPECT_EQ(imprimanteFacute, 0);
    EXPECT_TRUE(f.isVisible());
}

// Whichever form is written to a PDF file, the window says how many pages
// went to which file, in one titled message.
TEST_F(FereastraPrint, EveryFormWindowConfirmsThePdfFileWritten)
{
    cerereCompleta(1, 11);
    membru(1, 11, 1);
    const std::vector<FormularCompletat> cazuri = formulareCompletate();
    for (const auto& c : cazuri) {
        SCOPED_TRACE(c.fereastra);
        const std::unique_ptr<FereastraFormular> f = c.deschide();
        f->cboPrinters->setCurrentIndex(f->cboPrinters->findText(FisierPdf()));
        const QString cale = dir.file(QString::fromLatin1(c.fereastra) + QStringLiteral(".pdf"));
        const QString unde = QStringLiteral(" in fisierul PDF:\n") + QDir::toNativeSeparators(cale);
        for (QPushButton* b : {f->cmdPrintTot, f->cmdPrint}) {
            sui->clear();
            QFile::remove(cale);
            sui->text(cale);
            b->click();
            const int pagini = b == f->cmdPrint ? 1 : f->nrPagini();
            EXPECT_EQ(paginiPdf(cale), pagini);
            ASSERT_EQ(sui->shown().size(), 2); // the file dialog, then the message
            EXPECT_EQ(sui->shown()[1].title, QStringLiteral("Tiparire formular"));
            EXPECT_EQ(sui->shown()[1].text, pagini == 1 ? QStringLiteral("Pagina a fost salvata") + unde
                                                        : QStringLiteral("Cele %1 pagini au fost salvate").arg(pagini) + unde);
        }
    }
    EXPECT_EQ(imprimanteFacute, 0);
}

TEST_F(FereastraPrint, PrintsTheChosenPagesWithoutAnEmptySheet)
{
    frmPrint f(3, 0);
    oImprimanta(f);
    f.optPag[4]->click();
    struct Caz {
        QPushButton* buton;
        int pagini;
    };
    const Caz cazuri[] = {{f.cmdPrint, 1}, {f.cmdPrintPar, 6}, {f.cmdPrintImpar, 7}, {f.cmdPrintTot, 13}};
    for (const Caz& c : cazuri) {
        QFile::remove(pdf);
        c.buton->click();
        EXPECT_EQ(paginiPdf(pdf), c.pagini) << c.buton->objectName().toStdString();
        EXPECT_FALSE(QApplication::overrideCursor()) << c.buton->objectName().toStdString();
    }
    // The single page is the one pressed: page 5 of the blank application is the first other-adults page.
    QFile::remove(pdf);
    f.cmdPrint->click();
    EXPECT_TRUE(ruleaza(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")})
                    .contains(QStringLiteral("c) Date despre celelalte persoane majore")));
    // Printing leaves the preview on the page pressed.
    EXPECT_EQ(f.paginaCurenta(), 4);
    EXPECT_EQ(sui->messages(), QStringList());
}

TEST_F(FereastraPrint, NoPrinterChosenPrintsNothing)
{
    frmPrint f(4, 0);
    f.cboPrinters->clear();
    f.cmdPrintTot->click();
    EXPECT_EQ(sui->messages(), QStringList{QStringLiteral("Selectati o imprimanta din lista!")});
    EXPECT_EQ(imprimanteFacute, 0);
    EXPECT_FALSE(QFile::exists(pdf));
}

// Data the form cannot read are told once and never printed as an empty
// form: the window says it holds no data to show (its opener does not show
// it) and printing prints nothing, asks nothing.
TEST_F(FereastraPrint, AnErrorWhileReadingIsToldOnceAndNothingIsPrinted)
{
    cerereCompleta(40, 41);
    membru(40, 41, 1);
    // The town hall's table is gone (another PC, a damaged file).
    BD().exec(QStringLiteral("ALTER TABLE DatePrimarie RENAME TO DatePrimarieVeche"));
    frmPrint f(1, 40);
    EXPECT_EQ(sui->messages().size(), 1);
    EXPECT_FALSE(f.DateCitite());
    sui->clear();
    oImprimanta(f);
    QFile::remove(pdf);
    f.cmdPrintTot->click();
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_EQ(imprimanteFacute, 0);
    EXPECT_EQ(sui->messages(), QStringList());
    EXPECT_FALSE(QApplication::overrideCursor());
}

// The application of a filled form deleted on another PC: opened after the
// deletion, the window is told and not shown; deleted while the window is
// open, a print (to a printer or to a PDF file) says so before the printer
// or the file is asked for, prints nothing and closes the window.
TEST_F(FereastraPrint, TheFormOfAnApplicationDeletedElsewhereIsToldAndNotPrinted)
{
    const std::vector<FormularCompletat> cazuri = formulareCompletate();
    for (const auto& c : cazuri) {
        for (const bool inPdf : {true, false}) {
            SCOPED_TRACE(std::string(c.fereastra) + (inPdf ? " to a PDF file" : " to a printer"));
            Tranzactie t(BD());
            cerereCompleta(1, 11);
            membru(1, 11, 1);
            const std::unique_ptr<FereastraFormular> f = c.deschide();
            ASSERT_TRUE(f->DateCitite());
            f->show();
            if (inPdf) {
                f->cboPrinters->setCurrentIndex(f->cboPrinters->findText(FisierPdf()));
            } else {
                f->cboPrinters->clear();
                f->cboPrinters->addItem(QStringLiteral("PDF"));
                f->cboPrinters->setCurrentIndex(0);
            }
            const QString cale = dir.file(QStringLiteral("stearsa.pdf"));
            QFile::remove(cale);
            QFile::remove(pdf);
            BD().exec("DELETE FROM Cereri WHERE CerereID = 1");
            sui->clear();
            sui->text(cale);
            f->cmdPrintTot->click();
            EXPECT_EQ(sui->messages(), QStringList{FereastraFormular::MesajCerereStearsa()});
            EXPECT_EQ(sui->shown().size(), 1); // no file dialog
            EXPECT_FALSE(QFile::exists(cale));
            EXPECT_FALSE(QFile::exists(pdf));
            EXPECT_FALSE(f->isVisible());
            EXPECT_EQ(f->result(), QDialog::Rejected);

            // Opened after the deletion: told, nothing to show.
            sui->clear();
            const std::unique_ptr<FereastraFormular> g = c.deschide();
            EXPECT_FALSE(g->DateCitite());
            EXPECT_TRUE(sui->messages().filter("stearsa de alt utilizator").size() == 1)
                << sui->messages().join('|').toStdString();
            t.rollback();
            sui->clear();
        }
    }
    EXPECT_EQ(imprimanteFacute, 0);
}

TEST_F(FereastraPrint, TheSwitchChecksItsArguments)
{
    cerereCompleta(40, 41);
    membru(40, 41, 1);
    const QString folosire = QStringLiteral("Folosire: Kestrova105 --formular TIP [CERERE_ID]");
    struct Caz {
        QStringList argumente;
        QString mesaj; // the start of the message, or empty when the window opens
        int pagini;
    };
    const Caz cazuri[] = {
        {{}, folosire, 0},
        {{QStringLiteral("x")}, folosire, 0},
        {{QStringLiteral("5")}, folosire, 0},
        {{QStringLiteral("3"), QStringLiteral("abc")}, folosire, 0},
        {{QStringLiteral("1"), QStringLiteral("40"), QStringLiteral("7")}, folosire, 0},
        {{QStringLiteral("1")}, QStringLiteral("Selectati mai intai o cerere!"), 0},
        {{QStringLiteral("2")}, QStringLiteral("Selectati mai intai o cerere!"), 0},
        {{QStringLiteral("2"), QStringLiteral("999")}, QStringLiteral("Nu exista cererea 999."), 0},
        {{QStringLiteral("1"), QStringLiteral("40")}, QString(), 10},
        {{QStringLiteral("2"), QStringLiteral("40")}, QString(), 11},
        {{QStringLiteral("4")}, QString(), 14},
    };
    for (const Caz& c : cazuri) {
        sui->clear();
        int pagini = 0;
        sui->onDialog(QStringLiteral("frmPrint"), [&pagini](QDialog& d) {
            pagini = static_cast<frmPrint&>(d).nrPagini();
            return int(QDialog::Rejected);
        });
        DeschideFormular(c.argumente);
        SCOPED_TRACE(c.argumente.join(u' ').toStdString());
        if (c.mesaj.isEmpty()) {
            EXPECT_EQ(sui->messages(), QStringList());
        } else {
            ASSERT_EQ(sui->messages().size(), 1);
            EXPECT_TRUE(sui->messages()[0].startsWith(c.mesaj)) << sui->messages()[0].toStdString();
        }
        EXPECT_EQ(pagini, c.pagini);
    }
}

// "Fisier PDF..." beside the printers: the pages the printer gets go to the
// file the clerk names in the save dialog, which proposes the family's
// dossier number in the documents folder.
TEST_F(FereastraPrint, TheFilePdfChoiceWritesThePagesToTheFileNamed)
{
    cerereCompleta(1, 11);
    membru(1, 11, 1);
    frmPrint f(1, 1);
    ASSERT_GE(f.cboPrinters->count(), 1);
    EXPECT_EQ(f.cboPrinters->itemText(f.cboPrinters->count() - 1), QStringLiteral("Fisier PDF..."));
    if (InstalledPrinters().isEmpty()) {
        EXPECT_EQ(f.cboPrinters->currentText(), QStringLiteral("Fisier PDF...")) << "chosen when no printer is installed";
    }
    f.cboPrinters->setCurrentIndex(f.cboPrinters->count() - 1);

    // Cancel: nothing is written.
    sui->reply(std::optional<QString>());
    EXPECT_FALSE(f.Tipareste(AlegerePagini::Toate));
    ASSERT_EQ(sui->shown().size(), 1);
    EXPECT_EQ(sui->shown()[0].kind, ScriptedUi::Kind::SaveFile);
    EXPECT_EQ(sui->shown()[0].arguments.value(0),
              QDir(sheetfile::FolderDocumente()).filePath(QStringLiteral("Cerere dosar 701.pdf")));

    const QString cale = dir.file(QStringLiteral("cerere 701.pdf"));
    sui->text(cale);
    f.cmdPrintTot->click();
    EXPECT_EQ(paginiPdf(cale), f.nrPagini());
    const QString text = ruleaza(QStringLiteral("pdftotext"), {cale, QStringLiteral("-")});
    EXPECT_TRUE(text.contains(QStringLiteral("Anexa nr.1 la Normele metodologice")));
    EXPECT_TRUE(text.contains(QStringLiteral("Venitul lunar realizat ca membru asociat"))) << "page 7 is there";
    EXPECT_EQ(imprimanteFacute, 0);
    EXPECT_EQ(f.ultimaIesire(), cale);

    // A file that cannot be written is told in words alone, no error number before them.
    sui->clear();
    const QString faraFolder = dir.file(QStringLiteral("nu-exista/cerere 701.pdf"));
    sui->text(faraFolder);
    EXPECT_FALSE(f.Tipareste(AlegerePagini::Toate));
    EXPECT_EQ(sui->messages(), QStringList{QStringLiteral("Fisierul ") + QDir::toNativeSeparators(faraFolder)
                                           + QStringLiteral(" nu a putut fi scris:\nFolderul ")
                                           + QDir::toNativeSeparators(dir.file(QStringLiteral("nu-exista")))
                                           + QStringLiteral(" nu exista.\nNu a ramas niciun fisier cu acest nume. "
                                                            "Alegeti alt folder sau incercati din nou.")});
    EXPECT_FALSE(QFileInfo::exists(faraFolder));

    // The blank inquiry proposes its own name.
    frmPrint gol(4, 0);
    EXPECT_EQ(gol.numePdf(), QStringLiteral("Ancheta sociala necompletata.pdf"));
}
