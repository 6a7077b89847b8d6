#include "platform/ui/fieldbehaviour.h"
#include "platform/ui/valoaretinuta.h"
#include "platform/ui/qtui.h"
#include "support/dialogreal.h"
#include "support/tastare.h"
#include "support/testsupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QToolTip>
#include <QThread>
#include <QTimer>
#include <functional>
#include <optional>
#include <QDialog>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>
#include "support/textromana.h"
#include "platform/ui/exceptie.h"
#include "platform/currency/currency.h"
#include <stdexcept>

using namespace kestrova;

TEST(ScriptedUi, AnswersInOrderAndRecordsEverything)
{
    test::ScopedUi sui;
    sui->answer(Answer::Yes).text("abc").cancelText();
    ui().message("Salvat");
    EXPECT_TRUE(ui().yesNo("Sigur?"));
    EXPECT_EQ(ui().inputBox("Numar:").value_or("-"), QString("abc"));
    EXPECT_FALSE(ui().inputBox("Altul:").has_value());
    EXPECT_EQ(sui->messages(), QStringList({"Salvat", "Sigur?"}));
    EXPECT_TRUE(sui->allRepliesUsed());
    EXPECT_THROW(ui().yesNo("Nescriptat?"), std::logic_error);
    showError(13, "Tipuri nepotrivite");
    EXPECT_EQ(sui->messages().last(), QString("Tipuri nepotrivite"));
    EXPECT_TRUE(sui->shown().last().title.isEmpty());
}

// An error message shows its description alone: the number and the source
// go to the log, and a caller's own prefix is followed by the description.
TEST(ScriptedUi, ErrorMessagesShowTheDescriptionAndLogTheNumberAndSource)
{
    test::ScopedUi sui;
    const struct {
        int numar;
        const char* text;
        const char* sursa;
        const char* jurnal; // the log's line
    } cazuri[] = {
        {75, "Fisierul de setari nu poate fi scris.", "Kestrova105",
         "Eroarea 75: Fisierul de setari nu poate fi scris. [Kestrova105]"},
        {0, "Fisierul a.pdf nu poate fi scris.", "Kestrova105", "Fisierul a.pdf nu poate fi scris. [Kestrova105]"},
        {-1, "Eroare", "", "Eroarea -1: Eroare"},
    };
    for (const auto& c : cazuri) {
        SCOPED_TRACE(c.jurnal);
        const test::JurnalPrins jurnal;
        showError(c.numar, QString::fromUtf8(c.text), QString::fromUtf8(c.sursa));
        EXPECT_EQ(sui->messages().last(), QString::fromUtf8(c.text));
        EXPECT_EQ(test::MotivNeromanesc(sui->messages().last()), QString());
        EXPECT_EQ(jurnal.linii(), QStringList{QString::fromUtf8(c.jurnal)});
    }
    EXPECT_EQ(TextEroare(5, QStringLiteral("Baza de date este ocupata.")), QStringLiteral("Baza de date este ocupata."));

    // A failure that is neither the database's nor a file's: Romanian, its
    // own English text in the log.
    const test::JurnalPrins jurnal;
    const QString depasire = TextExceptie(CurrencyOverflow());
    const QString alta = TextExceptie(std::out_of_range("unknown table X"));
    EXPECT_TRUE(depasire.contains(QStringLiteral("suma"))) << depasire.toStdString();
    EXPECT_TRUE(alta.contains(QStringLiteral("erori neasteptate"))) << alta.toStdString();
    EXPECT_EQ(test::MesajeNeromanesti({depasire, alta}), QStringList());
    EXPECT_EQ(jurnal.linii(), QStringList({"Exceptie: amount out of range", "Exceptie: unknown table X"}));
}

// The check every message test can use: what gives a text away as not the
// clerk's Romanian.
TEST(TextRomana, TellsALibrarysEnglishAnErrorNumberAndTheProgramsName)
{
    const struct {
        const char* text;
        bool romana;
    } cazuri[] = {
        {"Fisierul /tmp/a.xlsx nu a putut fi scris:\nDiscul este plin.\nFisierul mai vechi a ramas cum era.", true},
        {"CNP invalid.\r\nNr caractere insuficiente", true},
        {"Discul este plin. (No space left on device)", false},
        {"Fisierul nu a putut fi scris (Unknown error)", false},
        {"Fisierul scris este incomplet (Zip generic error ZIP_ER_ZLIB)", false},
        {"5 Baza de date este ocupata de alt calculator. Incercati din nou. (database is locked) Kestrova105", false},
        {"13 Discul este plin.", false},
        {"Eroare Kestrova105", false},
        {"UNIQUE constraint failed: T.ID", false},
    };
    for (const auto& c : cazuri) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(test::MotivNeromanesc(QString::fromUtf8(c.text)).isEmpty(), c.romana);
    }
}

TEST(FieldBehaviour, EnterMovesOnAndFocusSelectsAll)
{
    QWidget w;
    auto* layout = new QVBoxLayout(&w);
    auto* a = new QLineEdit("unu");
    auto* b = new QLineEdit("doi");
    layout->addWidget(a);
    layout->addWidget(b);
    FieldBehaviour::attach(&w);
    // A field added after attach is covered too.
    auto* c = new QLineEdit("trei", &w);
    layout->addWidget(c);
    w.show();
    QApplication::setActiveWindow(&w);
    a->setFocus();
    QTest::keyClick(a, Qt::Key_Return);
    EXPECT_TRUE(b->hasFocus());
    QTest::keyClick(b, Qt::Key_Enter);
    EXPECT_TRUE(c->hasFocus());
    QApplication::processEvents();
    EXPECT_EQ(c->selectedText(), QString("trei"));
}

TEST(FieldBehaviour, DigitsOnlyAndCapitalise)
{
    QLineEdit cnp;
    FieldBehaviour::digitsOnly(&cnp, 13);
    // Every key shows up to the field's length: a letter is never dropped
    // to join the digits around it into another code.
    QTest::keyClicks(&cnp, "12a34567890123456");
    EXPECT_EQ(cnp.text(), QString("12a3456789012"));
    FormatNumar cod;
    cod.blancuri = false;
    EXPECT_EQ(CitesteNumar(cnp.text(), cod).motiv, QString("Campul primeste doar cifre."));
    QLineEdit name;
    FieldBehaviour::capitaliseOnLeave(&name, [](const QString& s) { return s.toUpper(); });
    name.setText("pop");
    emit name.editingFinished();
    EXPECT_EQ(name.text(), QString("POP"));
}

TEST(ScriptedUi, ModalWindowsRunTheirHandler)
{
    test::ScopedUi sui;
    QDialog d;
    d.setObjectName("frmLogin");
    sui->onDialog("frmLogin", [](QDialog& w) {
        w.accept();
        return w.result();
    });
    EXPECT_EQ(ui().execDialog(d), QDialog::Accepted);
    EXPECT_EQ(sui->dialogsShown(), QStringList{"frmLogin"});
    QDialog other;
    other.setObjectName("frmAltul");
    EXPECT_THROW(ui().execDialog(other), std::logic_error);
}

TEST(ScriptedUi, ProgressRecordsStepsAndCancelsWhereScripted)
{
    test::ScopedUi sui;
    {
        auto p = ui().progress("Recalculez...", 10);
        for (int i = 1; i <= 10; ++i)
            EXPECT_TRUE(p->step(i));
        EXPECT_FALSE(p->cancelled());
    }
    sui->cancelProgressAt(3);
    auto p = ui().progress("Din nou", 10);
    p->setCancelText("Opreste tiparirea");
    EXPECT_TRUE(p->step(1));
    EXPECT_TRUE(p->step(2));
    EXPECT_FALSE(p->step(3));
    EXPECT_TRUE(p->cancelled());
    ASSERT_EQ(sui->shown().size(), 2);
    EXPECT_EQ(sui->shown()[0].kind, ScriptedUi::Kind::Progress);
    EXPECT_EQ(sui->shown()[0].lastStep, 10);
    EXPECT_EQ(sui->shown()[0].maximum, 10);
    EXPECT_EQ(sui->shown()[1].lastStep, 3);
    EXPECT_EQ(sui->shown()[0].cancelText, QString());
    EXPECT_EQ(sui->shown()[1].cancelText, "Opreste tiparirea");
    // The cancel was for that window only.
    EXPECT_TRUE(ui().progress("Al treilea", 5)->step(5));
}

TEST(ScriptedUi, QuestionsRecordTheirDefaultButton)
{
    test::ScopedUi sui;
    sui->answer(Answer::No);
    EXPECT_FALSE(ui().yesNo("Stergeti?", MsgIcon::Question, {}, Answer::No));
    EXPECT_EQ(sui->shown().last().defaultButton, Answer::No);
}

// ---- the Qt implementation speaks Romanian ----

namespace {

// Runs `clerk` on the modal window once it shows and is the active window
// (the clerk's keys reach it only then), then lets `open` return.
template <typename Fereastra>
void cuFereastra(const std::function<void()>& open, const std::function<void(Fereastra*)>& clerk)
{
    bool vazuta = false;
    QTimer t;
    t.setInterval(20);
    QObject::connect(&t, &QTimer::timeout, [&] {
        auto* w = qobject_cast<Fereastra*>(QApplication::activeModalWidget());
        if (!w || !w->isVisible())
            return;
        t.stop();
        vazuta = true;
        QPointer<Fereastra> fereastra(w);
        const bool activa = test::Activa(w);
        if (activa)
            clerk(w);
        // A window never active, or a clerk stopped by a failed assertion,
        // leaves the window open: closed here, the test fails instead of
        // waiting for it.
        if (fereastra && fereastra->isVisible() && (!activa || ::testing::Test::HasFatalFailure()))
            fereastra->reject();
    });
    t.start();
    open();
    EXPECT_TRUE(vazuta);
}

QStringList texteButoane(QWidget* w)
{
    QStringList texte;
    for (QDialogButtonBox* bb : w->findChildren<QDialogButtonBox*>())
        for (QAbstractButton* b : bb->buttons())
            if (b->isVisible())
                texte << b->text();
    return texte;
}

} // namespace

TEST(QtUi, MessageBoxesSayDaNuOKAnulareReincercare)
{
    QtUi q;
    struct Caz {
        MsgButtons butoane;
        QStringList texte;
        std::optional<Answer> implicit;
        QString textImplicit;
    } cazuri[] = {
        {MsgButtons::Ok, {"OK"}, std::nullopt, "OK"},
        {MsgButtons::OkCancel, {"Anulare", "OK"}, std::nullopt, "OK"},
        {MsgButtons::YesNo, {"Da", "Nu"}, Answer::No, "Nu"},
        {MsgButtons::YesNo, {"Da", "Nu"}, Answer::Yes, "Da"},
        {MsgButtons::YesNoCancel, {"Anulare", "Da", "Nu"}, std::nullopt, "Da"},
        {MsgButtons::RetryCancel, {"Anulare", "Reincercare"}, std::nullopt, "Reincercare"},
    };
    for (const Caz& c : cazuri) {
        SCOPED_TRACE(c.texte.join('/').toStdString());
        std::optional<Answer> raspuns;
        cuFereastra<QMessageBox>([&] { raspuns = q.ask("Sigur?", c.butoane, MsgIcon::Question, "Titlu", c.implicit); },
                                 [&](QMessageBox* box) {
                                     QStringList texte;
                                     for (QAbstractButton* b : box->buttons())
                                         texte << QString(b->text()).remove(u'&');
                                     texte.sort();
                                     EXPECT_EQ(texte, c.texte);
                                     EXPECT_EQ(box->defaultButton() ? QString(box->defaultButton()->text()).remove(u'&')
                                                                    : QString(),
                                               c.textImplicit);
                                     // Enter presses the default button.
                                     QTest::keyClick(box, Qt::Key_Return);
                                 });
        ASSERT_TRUE(raspuns.has_value());
        EXPECT_EQ(QStringLiteral("%1").arg(int(*raspuns)),
                  QStringLiteral("%1").arg(int(c.textImplicit == "Da"     ? Answer::Yes
                                               : c.textImplicit == "Nu"   ? Answer::No
                                               : c.textImplicit == "OK"   ? Answer::Ok
                                                                          : Answer::Retry)));
    }
}

// Da and Nu answer their letters, as the office's message boxes do ("Renuntati
// la modificarile facute?" answered by N or D, without the mouse).
TEST(QtUi, DaAndNuAnswerTheirLetters)
{
    QtUi q;
    const std::pair<Qt::Key, Answer> cazuri[] = {{Qt::Key_D, Answer::Yes}, {Qt::Key_N, Answer::No}};
    for (const auto& [tasta, asteptat] : cazuri) {
        SCOPED_TRACE(int(asteptat));
        std::optional<Answer> raspuns;
        cuFereastra<QMessageBox>([&] { raspuns = q.ask(QStringLiteral("Renuntati la modificarile facute?"), MsgButtons::YesNo, MsgIcon::Question, QString(), std::nullopt); },
                                 [&](QMessageBox* box) { QTest::keyClick(box, tasta); });
        ASSERT_TRUE(raspuns.has_value());
        EXPECT_EQ(int(*raspuns), int(asteptat));
    }
}

// A box asked without a title is never untitled: it takes the title of the
// window it opens over, or, over none, says what kind of box it is.
TEST(QtUi, ABoxAskedWithoutATitleIsNeverUntitled)
{
    QtUi q;
    QWidget fereastra;
    fereastra.setWindowTitle(QStringLiteral("Adaugare membru nou"));
    fereastra.show();
    QApplication::setActiveWindow(&fereastra);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&fereastra));
    QString titlu;
    cuFereastra<QMessageBox>([&] { q.message(QStringLiteral("Completati numele!")); },
                             [&](QMessageBox* box) { titlu = box->windowTitle(); box->accept(); });
    EXPECT_EQ(titlu, QStringLiteral("Adaugare membru nou"));
    fereastra.hide();
    QApplication::setActiveWindow(nullptr);
    const std::pair<MsgIcon, const char*> fara[] = {{MsgIcon::Critical, "Eroare"}, {MsgIcon::Question, "Intrebare"},
                                                    {MsgIcon::None, "Mesaj"}};
    for (const auto& [fel, asteptat] : fara) {
        cuFereastra<QMessageBox>([&] { q.message(QStringLiteral("Completati numele!"), fel); },
                                 [&](QMessageBox* box) { titlu = box->windowTitle(); box->accept(); });
        EXPECT_EQ(titlu, QString::fromLatin1(asteptat));
    }
}

// A task's closing message comes right after its last step: by then its
// progress window is gone and stays gone, whether the task was long enough
// for the window to show or ended before it did.
TEST(QtUi, TheProgressWindowIsGoneOnceTheLastStepIsReported)
{
    QtUi q;
    const auto vizibile = [] {
        int n = 0;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<QProgressDialog*>(w) && w->isVisible())
                ++n;
        return n;
    };
    // What the task does between its first and its last step (ms), and how
    // many steps it has.
    const struct {
        int lucruMs;
        int pasi;
        bool ultimulDeDouaOri;
    } cazuri[] = {{0, 1, false}, {100, 1, false}, {100, 1, true}, {700, 1, false}, {100, 3653, false}, {0, 0, false}};
    for (const auto& c : cazuri) {
        SCOPED_TRACE(testing::Message() << c.lucruMs << " ms, " << c.pasi << " steps");
        auto p = q.progress("Se refac adeverintele curente...", c.pasi, "Mentenanta");
        EXPECT_TRUE(p->step(0));
        QThread::msleep(c.lucruMs);
        for (int i = 1; i <= c.pasi; ++i)
            EXPECT_TRUE(p->step(i));
        if (c.ultimulDeDouaOri) {
            EXPECT_TRUE(p->step(c.pasi));
        }
        EXPECT_EQ(vizibile(), 0);
        // The closing message's own event loop, longer than the window's delay.
        QTest::qWait(800);
        EXPECT_EQ(vizibile(), 0);
        EXPECT_FALSE(p->cancelled());
    }
}

// A new label, however long, leaves the progress window and its "Renunt"
// where they were: the text wraps inside the window's width, and one too long
// for it ends in "..." with its whole in the tool tip.
TEST(QtUi, TheProgressWindowKeepsItsSizeWhenItsLabelChanges)
{
    QtUi q;
    auto p = q.progress("Se recalculeaza cererile...", 100, "Recalculare");
    QProgressDialog* d = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            p->step(1);
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* pd = qobject_cast<QProgressDialog*>(w); pd && pd->isVisible())
                    d = pd;
            return d != nullptr;
        },
        10000));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(d));
    auto* renunt = d->findChild<QPushButton*>();
    auto* eticheta = d->findChild<QLabel*>();
    ASSERT_TRUE(renunt && eticheta);
    const QRect fereastra = d->geometry();
    const QRect buton = renunt->geometry();
    const QString cale = "/srv/asistenta-sociala/registrul-cererilor/alocatii/arhiva-2015/import-primarie/"
                         "familii-si-membri/Kestrova105-copie-de-siguranta.mdb";
    const QString fraza = QString("Se recalculeaza cererea familiei Popescu-Dumitrescu din strada Mihai Viteazul. ")
                              .repeated(6);
    for (const QString& text : {cale, fraza, QString("Cererea 12"), cale + " " + fraza}) {
        SCOPED_TRACE(text.left(40).toStdString());
        p->setLabel(text);
        EXPECT_TRUE(p->step(2));
        EXPECT_EQ(d->geometry(), fereastra);
        EXPECT_EQ(renunt->geometry(), buton);
        // What is shown fits the label: every line whole, none below it.
        const QRect cerut = eticheta->fontMetrics().boundingRect(QRect(0, 0, eticheta->width(), 1 << 20),
                                                                 Qt::TextWordWrap, eticheta->text());
        EXPECT_LE(cerut.width(), eticheta->width());
        EXPECT_LE(cerut.height(), eticheta->height());
        EXPECT_TRUE(d->rect().contains(eticheta->geometry()));
        if (eticheta->text() != text) {
            EXPECT_TRUE(eticheta->text().endsWith(QChar(0x2026)));
            EXPECT_EQ(eticheta->toolTip(), text);
        } else {
            EXPECT_TRUE(eticheta->toolTip().isEmpty());
        }
    }
    EXPECT_TRUE(p->step(100));
}

TEST(QtUi, AMessageNeverBreaksAPath)
{
    QtUi q;
    const QString cale = "/srv/asistenta-sociala/registrul-cererilor/alocatii/Kestrova105.mdb";
    cuFereastra<QMessageBox>([&] { q.message("Baza de date " + cale + " nu a fost gasita. Doriti sa continuati?"); },
                             [&](QMessageBox* box) {
                                 auto* eticheta = box->findChild<QLabel*>("qt_msgbox_label");
                                 if (!eticheta) {
                                     ADD_FAILURE() << "no label";
                                     box->accept();
                                     return;
                                 }
                                 QString vazut = eticheta->text();
                                 vazut.remove(QChar(0x2060));
                                 EXPECT_TRUE(vazut.contains(cale));
                                 EXPECT_GE(eticheta->width(), eticheta->fontMetrics().horizontalAdvance(cale));
                                 box->accept();
                             });
}

// The end of an import may list thousands of families: the box stays within
// the screen and the whole list is in its details.
TEST(QtUi, ALongListStaysOnTheScreenWholeInTheDetails)
{
    QtUi q;
    for (const int linii : {5, 30, 31, 2000}) {
        SCOPED_TRACE(linii);
        QStringList randuri;
        for (int i = 1; i <= linii; ++i)
            randuri << QStringLiteral("- familia %1 (Popescu Ion): 777 -> %2").arg(i).arg(900 + i);
        const QString text = randuri.join(u'\n');
        cuFereastra<QMessageBox>([&] { q.message(text); },
                                 [&](QMessageBox* box) {
                                     auto* eticheta = box->findChild<QLabel*>("qt_msgbox_label");
                                     ASSERT_NE(eticheta, nullptr);
                                     QString vazut = eticheta->text();
                                     vazut.remove(QChar(0x2060));
                                     EXPECT_LE(vazut.count(u'\n') + 1, 30);
                                     EXPECT_TRUE(vazut.startsWith(randuri.first()));
                                     if (linii <= 30) {
                                         EXPECT_EQ(vazut, text);
                                         EXPECT_TRUE(box->detailedText().isEmpty());
                                     } else {
                                         EXPECT_EQ(box->detailedText(), text);
                                         EXPECT_TRUE(vazut.contains(QStringLiteral("Inca %1 randuri").arg(linii - 28)));
                                     }
                                     EXPECT_LE(box->sizeHint().height(), 1000);
                                     box->accept();
                                 });
    }
}

// A message of long lines (the counts of a list, each longer than the
// box's usual width) fits its screen with its OK in sight and its whole
// text: laid out wider, or scrolling inside the box when even the widest
// box is too short for it.
TEST(QtUi, AMessageOfLongLinesFitsTheScreenWithItsButtonsInSight)
{
    QtUi q;
    const struct {
        int linii, litere; // the lines and the letters of each
        bool deruleaza;    // even the widest box is too short
    } cazuri[] = {{20, 40, false}, {20, 105, false}, {30, 600, true}};
    for (const auto& c : cazuri) {
        SCOPED_TRACE(c.litere);
        QStringList randuri;
        for (int i = 1; i <= c.linii; ++i) {
            QString r = QStringLiteral("Cererea nr %1  - %1/2024 are 3 lucratori, insa nu exista decat").arg(4000 + i);
            while (r.size() < c.litere)
                r += QStringLiteral(" 2 membrii apti de munca. Verificati!");
            randuri << r.left(c.litere);
        }
        const QString text = randuri.join(u'\n');
        cuFereastra<QMessageBox>([&] { q.message(text); },
                                 [&](QMessageBox* box) {
                                     const QRect loc = box->screen()->availableGeometry();
                                     // The box and the frame a desktop puts around it.
                                     EXPECT_LE(box->height() + 40, loc.height());
                                     QAbstractButton* ok = box->button(QMessageBox::Ok);
                                     ASSERT_NE(ok, nullptr);
                                     EXPECT_TRUE(ok->isVisible());
                                     EXPECT_TRUE(box->rect().contains(QRect(ok->mapTo(box, QPoint(0, 0)), ok->size())));
                                     auto* eticheta = box->findChild<QLabel*>("qt_msgbox_label");
                                     ASSERT_NE(eticheta, nullptr);
                                     QString vazut = eticheta->text();
                                     vazut.remove(QChar(0x2060));
                                     EXPECT_EQ(vazut, text);
                                     EXPECT_EQ(box->findChild<QScrollArea*>("derulareMesaj") != nullptr, c.deruleaza);
                                     if (!c.deruleaza) { // the whole text shows
                                         EXPECT_GE(eticheta->height(), eticheta->heightForWidth(eticheta->width()));
                                     }
                                     box->accept();
                                 });
    }
}

// A question longer than the box: what it asks and the counts that decide
// it stay in the text the box shows, the long lists are cut there and whole
// in the details.
TEST(QtUi, ALongQuestionShowsItsQuestionAndCountsWithTheListsInTheDetails)
{
    const auto lista = [](const QString& fel, int n) {
        QStringList r;
        for (int i = 1; i <= n; ++i)
            r << QStringLiteral("- %1 %2 (Popescu Ion): CNP-ul 1800101010015 este in registru").arg(fel).arg(i);
        return r.join(u'\n');
    };
    struct Caz {
        const char* ce;
        QString text;
        QStringList vazute; // lines the box shows whole
    } cazuri[] = {
        {"one long list",
         "Din fisierul /tmp/a.mdb se vor adauga in registru 3 familii.\n2000 de familii din fisier nu se vor importa: "
         "de ce, mai jos.\n\nRanduri neimportate: 2000\n"
             + lista("familia", 2000) + "\n\nImportati familiile din fisier?",
         {"Din fisierul /tmp/a.mdb se vor adauga in registru 3 familii.", "Randuri neimportate: 2000",
          "- familia 1 (Popescu Ion): CNP-ul 1800101010015 este in registru", "Importati familiile din fisier?"}},
        {"two lists",
         "Se adauga acum 5 familii.\n\nFamilii fara numar: 40\n" + lista("fara numar", 40)
             + "\n\nRanduri neimportate: 700\n" + lista("omisa", 700) + "\n\nImportati registrul strain?\nDa: se importa "
             "acum.\nNu: alegeti o alta baza de date din care se importa.",
         {"Se adauga acum 5 familii.", "Familii fara numar: 40", "Randuri neimportate: 700", "Importati registrul strain?",
          "Nu: alegeti o alta baza de date din care se importa."}},
        {"no list",
         [] {
             QStringList r;
             for (int i = 1; i <= 100; ++i)
                 r << QStringLiteral("Rand %1").arg(i);
             return r.join(u'\n') + "\n\nDoriti sa continuati?";
         }(),
         {"Rand 1", "Doriti sa continuati?"}},
    };
    QtUi q;
    for (const Caz& c : cazuri) {
        SCOPED_TRACE(c.ce);
        cuFereastra<QMessageBox>([&] { q.ask(c.text, MsgButtons::YesNo, MsgIcon::Question, QStringLiteral("Import"), std::nullopt); },
                                 [&](QMessageBox* box) {
                                     auto* eticheta = box->findChild<QLabel*>("qt_msgbox_label");
                                     ASSERT_NE(eticheta, nullptr);
                                     QString vazut = eticheta->text();
                                     vazut.remove(QChar(0x2060));
                                     const QStringList randuri = vazut.split(u'\n');
                                     EXPECT_LE(randuri.size(), 30) << vazut.toStdString();
                                     for (const QString& r : c.vazute)
                                         EXPECT_TRUE(randuri.contains(r)) << r.toStdString() << "\n---\n" << vazut.toStdString();
                                     EXPECT_TRUE(vazut.contains("apasati \"Detalii...\"")) << vazut.toStdString();
                                     EXPECT_EQ(box->detailedText(), c.text);
                                     EXPECT_LE(box->sizeHint().height(), 1000);
                                     box->button(QMessageBox::No)->click();
                                 });
    }
}

// The input box's field is a one-line field: a text pasted on several
// lines comes back on one, a text of blanks is no text.
TEST(QtUi, TheInputBoxTakesAPasteOnOneLineAndBlanksAsNothing)
{
    QtUi q;
    const struct {
        const char* lipit;
        const char* intors;
    } cazuri[] = {
        {"Stan\nGheorghe", "Stan Gheorghe"},
        {"Iarna\r\n2026\r\n", "Iarna 2026 "},
        {"   ", ""},
        {"\n \t\r\n", ""},
        {"  Iarna", "  Iarna"},
    };
    for (const auto& c : cazuri) {
        SCOPED_TRACE(c.lipit);
        std::optional<QString> scris;
        cuFereastra<QInputDialog>([&] { scris = q.inputBox("Denumire:", "Arhiva", "veche"); },
                                  [&](QInputDialog* d) {
                                      auto* camp = d->findChild<QLineEdit*>();
                                      ASSERT_NE(camp, nullptr);
                                      ASSERT_TRUE(test::Focalizeaza(camp));
                                      camp->selectAll();
                                      QApplication::clipboard()->setText(QString::fromLatin1(c.lipit));
                                      QTest::keyClick(camp, Qt::Key_V, Qt::ControlModifier);
                                      EXPECT_EQ(camp->text(), QString::fromLatin1(c.intors));
                                      QTest::keyClick(camp, Qt::Key_Return);
                                  });
        EXPECT_EQ(scris.value_or("-"), QString::fromLatin1(c.intors));
    }
}

// A number prompt's box holds a text that is no number of it (OK names the
// box and stays), and its "Anulare" cancels whatever the box holds: nothing
// is answered. The way of writing it the tip offers is one OK answers.
TEST(QtUi, ANumberPromptsAnulareCancelsWhateverItsBoxHolds)
{
    test::ScopedUi sui; // the messages a held box gives
    QtUi q;
    FormatNumar pagina;
    pagina.minim = 1;
    pagina.maxim = 32767;
    for (const char* tastat : {"2.500,00", "12a", "99999", "3"}) {
        SCOPED_TRACE(tastat);
        sui->clear();
        std::optional<QString> raspuns = QStringLiteral("neatins");
        cuFereastra<QInputDialog>([&] { raspuns = q.inputNumber("Pagina:", "?", pagina); },
                                  [&](QInputDialog* d) {
                                      auto* camp = d->findChild<QLineEdit*>();
                                      ASSERT_NE(camp, nullptr);
                                      ASSERT_TRUE(test::Focalizeaza(camp));
                                      QTest::keyClicks(camp, QString::fromLatin1(tastat));
                                      auto* butoane = d->findChild<QDialogButtonBox*>();
                                      ASSERT_NE(butoane, nullptr);
                                      if (TineTextTastat(camp)) {
                                          QTest::mouseClick(butoane->button(QDialogButtonBox::Ok), Qt::LeftButton);
                                          EXPECT_TRUE(d->isVisible());
                                          ASSERT_EQ(sui->messages().size(), 1);
                                          EXPECT_TRUE(sui->messages()[0].startsWith(
                                              QStringLiteral("Campul \"Pagina\": \"%1\" ").arg(tastat)))
                                              << sui->messages()[0].toStdString();
                                      }
                                      QTest::mouseClick(butoane->button(QDialogButtonBox::Cancel), Qt::LeftButton);
                                      if (!QTest::qWaitFor([d] { return !d->isVisible(); }, 2000)) {
                                          ADD_FAILURE() << "Anulare left the box open";
                                          d->reject();
                                      }
                                  });
        EXPECT_FALSE(raspuns.has_value()) << raspuns->toStdString();
    }
    // The way of writing it the tip offers is one the box takes: typed
    // there, OK answers it.
    std::optional<QString> raspuns;
    QString oferit;
    cuFereastra<QInputDialog>([&] { raspuns = q.inputNumber("Pagina:", "?", pagina); },
                              [&](QInputDialog* d) {
                                  auto* camp = d->findChild<QLineEdit*>();
                                  ASSERT_NE(camp, nullptr);
                                  ASSERT_TRUE(test::Focalizeaza(camp));
                                  QTest::keyClicks(camp, QStringLiteral("2.500,00"));
                                  QTest::keyClick(camp, Qt::Key_Tab);
                                  ASSERT_TRUE(QTest::qWaitFor([] { return QToolTip::isVisible(); }, 5000));
                                  static const QRegularExpression re(QStringLiteral("scrieti (\\S+)\\.\n"));
                                  oferit = re.match(QToolTip::text()).captured(1);
                                  EXPECT_EQ(oferit, QStringLiteral("2500")) << QToolTip::text().toStdString();
                                  camp->selectAll();
                                  QTest::keyClicks(camp, oferit);
                                  QTest::mouseClick(d->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok),
                                                    Qt::LeftButton);
                                  if (!QTest::qWaitFor([d] { return !d->isVisible(); }, 2000)) {
                                      ADD_FAILURE() << "the way offered was refused";
                                      d->reject();
                                  }
                              });
    EXPECT_EQ(raspuns.value_or("-"), QStringLiteral("2500"));
}

TEST(QtUi, InputBoxAndPickersSpeakRomanian)
{
    QtUi q;
    test::TempFolder dir;
    std::optional<QString> scris;
    cuFereastra<QInputDialog>([&] { scris = q.inputBox("Numar:", "Titlu", "12"); },
                              [&](QInputDialog* d) {
                                  QStringList texte = texteButoane(d);
                                  texte.sort();
                                  // Each answers its letter: the field has the keys.
                                  EXPECT_EQ(texte, (QStringList{"&Anulare", "&OK"}));
                                  d->reject();
                              });
    EXPECT_FALSE(scris.has_value());

    struct Caz {
        const char* ce;
        std::function<QString()> alege;
        QString accept;
    } cazuri[] = {
        {"folder", [&] { return q.chooseFolder("Alegeti dosarul", dir.path()); }, "Alege"},
        {"open", [&] { return q.chooseOpenFile("Deschideti", dir.path(), "Foi (*.xlsx)"); }, "Deschide"},
        {"save", [&] { return q.chooseSaveFile("Salvati", dir.file("a.xlsx"), "Foi (*.xlsx)"); }, "Salveaza"},
    };
    for (const Caz& c : cazuri) {
        SCOPED_TRACE(c.ce);
        QString ales = "neatins";
        cuFereastra<QFileDialog>([&] { ales = c.alege(); },
                                 [&](QFileDialog* d) {
                                     QStringList texte = texteButoane(d);
                                     QStringList asteptate{"Anulare", c.accept};
                                     texte.sort();
                                     asteptate.sort();
                                     EXPECT_EQ(texte, asteptate);
                                     for (const char* nume : {"lookInLabel", "fileNameLabel", "fileTypeLabel"}) {
                                         if (QString(c.ce) == "folder" && QString(nume) == "fileTypeLabel")
                                             continue; // a folder has no file type: the line is hidden
                                         auto* l = d->findChild<QLabel*>(nume);
                                         EXPECT_NE(l, nullptr) << nume;
                                         if (l) {
                                             EXPECT_FALSE(l->text().contains("Look") || l->text().contains("File"))
                                                 << l->text().toStdString();
                                         }
                                     }
                                     if (auto* l = d->findChild<QLabel*>("lookInLabel")) {
                                         EXPECT_EQ(l->text(), "Cauta in:");
                                     }
                                     d->reject();
                                 });
        EXPECT_EQ(ales, "");
    }
}

// The desktop's opener that fails is reported: at once with the reason when
// it ends within the first moments, later by a message naming the file when
// it ends with an error after the program has run a while.
TEST(QtUi, AnOpenerThatFailsIsReported)
{
    QTemporaryDir bin;
    ASSERT_TRUE(bin.isValid());
    const QString opener = QDir(bin.path()).filePath(QStringLiteral("xdg-open"));
    const auto scrie = [&](const QByteArray& script) {
        QFile::remove(opener);
        QFile f(opener);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\n" + script);
        f.close();
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    };
    const QByteArray vechi = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(bin.path()));
    struct PathInapoi {
        QByteArray v;
        ~PathInapoi() { qputenv("PATH", v); }
    } inapoi{vechi};
    const QString pagina = QDir(bin.path()).filePath(QStringLiteral("pagina.html"));
    QtUi real;
    test::ScopedUi sui;

    scrie("echo 'browser: cannot open display' >&2\nexit 4\n");
    QString motiv;
    // The opener's code and what it printed go to the log; the clerk reads Romanian.
    std::optional<test::JurnalPrins> jurnal(std::in_place);
    EXPECT_FALSE(real.openExternal(pagina, &motiv));
    EXPECT_EQ(motiv, QStringLiteral("Programul care deschide fisierul s-a oprit fara sa-l deschida."));
    EXPECT_EQ(jurnal->linii(), QStringList{QStringLiteral("xdg-open, codul 4: browser: cannot open display")});
    jurnal.reset();

    scrie("exit 0\n");
    motiv.clear();
    EXPECT_TRUE(real.openExternal(pagina, &motiv));
    EXPECT_TRUE(motiv.isEmpty());

    scrie("/bin/sleep 2\nexit 3\n");
    EXPECT_TRUE(real.openExternal(pagina, &motiv));
    EXPECT_TRUE(sui->messages().isEmpty());
    QTRY_COMPARE_WITH_TIMEOUT(sui->messages().size(), 1, 10000);
    EXPECT_TRUE(sui->messages()[0].contains(QDir::toNativeSeparators(pagina))) << sui->messages()[0].toStdString();
    EXPECT_TRUE(sui->messages()[0].contains(QStringLiteral("s-a oprit fara sa-l deschida")));
    EXPECT_EQ(test::MesajeNeromanesti(sui->messages()), QStringList());
}

// A task's progress window never comes over a dialog the clerk has not
// answered yet: it steps aside while the dialog is open (whether it was up
// already or its half second ran out during the dialog) and comes back after.
// Each dialog is the real one, answered with a click 1.5 s after it opened.
TEST(QtUi, NoProgressWindowComesOverADialogTheClerkHasNotAnswered)
{
    QtUi q;
    test::TempFolder dir;
    QFile(dir.file("a.mdb")).open(QIODevice::WriteOnly);
    const auto apasa = [](QDialog* d, const QString& text) {
        EXPECT_TRUE(test::ApasaButon(d, text)) << text.toStdString();
    };
    const auto scrie = [](QDialog* d, const char* camp, const QString& text) {
        auto* e = d->findChild<QLineEdit*>(QString::fromLatin1(camp));
        ASSERT_NE(e, nullptr) << camp;
        e->clear();
        QTest::keyClicks(e, text);
    };
    struct Caz {
        const char* ce;
        std::function<QString()> deschide; // the dialog, and what the clerk got from it
        std::function<void(QDialog*)> raspunde;
        QString asteptat;
    } cazuri[] = {
        {"question", [&] { return q.yesNo("Importati familiile din fisier?") ? QString("Da") : QString("Nu"); },
         [&](QDialog* d) { apasa(d, "Da"); }, "Da"},
        {"message", [&] { q.message("Gata."); return QString("OK"); }, [&](QDialog* d) { apasa(d, "OK"); }, "OK"},
        {"input box", [&] { return q.inputBox("Numar:", "Titlu", {}).value_or("-"); },
         [&](QDialog* d) {
             QTest::keyClicks(d->findChild<QLineEdit*>(), "12");
             apasa(d, "OK");
         },
         "12"},
        {"open file", [&] { return q.chooseOpenFile("Deschideti", dir.path(), "Baze (*.mdb)"); },
         [&](QDialog* d) {
             scrie(d, "fileNameEdit", "a.mdb");
             apasa(d, "Deschide");
         },
         dir.file("a.mdb")},
        {"folder", [&] { return q.chooseFolder("Alegeti dosarul", dir.path()); }, [&](QDialog* d) { apasa(d, "Alege"); },
         dir.path()},
        {"colour", [&] { return q.chooseColor(Qt::red).value_or(QColor()).name(); }, [&](QDialog* d) { apasa(d, "OK"); },
         "#ff0000"},
        {"window",
         [&] {
             QDialog w;
             auto* butoane = new QDialogButtonBox(QDialogButtonBox::Ok, &w);
             QObject::connect(butoane, &QDialogButtonBox::accepted, &w, &QDialog::accept);
             (new QVBoxLayout(&w))->addWidget(butoane);
             return q.execDialog(w) == QDialog::Accepted ? QString("OK") : QString("Renunt");
         },
         [&](QDialog* d) { apasa(d, "OK"); }, "OK"},
    };
    for (const Caz& c : cazuri)
        for (const bool dejaSus : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.ce << (dejaSus ? ", the progress window up before it" : ""));
            auto p = q.progress("Se copiaza fisierul...", 10, "Import");
            EXPECT_TRUE(p->step(1));
            if (dejaSus) {
                ASSERT_TRUE(test::AsteaptaStare([] { return test::ProgreseVizibile() == 1; }));
            }
            test::Clerc clerc({{1500, c.raspunde}});
            EXPECT_EQ(c.deschide(), c.asteptat);
            ASSERT_EQ(clerc.vazute().size(), 1);
            EXPECT_FALSE(clerc.vazute()[0].progresPeste);
            EXPECT_FALSE(clerc.vazute()[0].altaDeasupra);
            EXPECT_FALSE(clerc.vazute()[0].blocat);
            // The task goes on: its window is back (the half second is long past).
            EXPECT_TRUE(p->step(5));
            EXPECT_TRUE(test::AsteaptaStare([] { return test::ProgreseVizibile() == 1; }));
            EXPECT_TRUE(p->step(10));
            EXPECT_EQ(test::ProgreseVizibile(), 0);
            EXPECT_FALSE(p->cancelled());
        }
}

// A task run from inside a window the service opened has its progress window
// over that window as ever, and it steps aside for a question of its own.
TEST(QtUi, ATaskInsideADialogShowsItsProgressWindowAndStepsAsideForItsQuestion)
{
    QtUi q;
    QDialog w;
    auto* porneste = new QPushButton("Import", &w);
    (new QVBoxLayout(&w))->addWidget(porneste);
    bool vazutInFereastra = false;
    std::optional<bool> raspuns;
    std::unique_ptr<test::Clerc> clerc;
    QObject::connect(porneste, &QPushButton::clicked, &w, [&] {
        auto p = q.progress("Se citesc familiile...", 10, "Import");
        EXPECT_TRUE(p->step(1));
        vazutInFereastra = test::AsteaptaStare([] { return test::ProgreseVizibile() == 1; });
        clerc = std::make_unique<test::Clerc>(std::deque<test::Clerc::Pas>{{1500, [](QDialog* d) {
            auto* box = qobject_cast<QMessageBox*>(d);
            ASSERT_NE(box, nullptr);
            QTest::mouseClick(box->button(QMessageBox::Yes), Qt::LeftButton);
        }}});
        raspuns = q.yesNo("Importati registrul strain?");
        EXPECT_TRUE(p->step(10));
        w.accept();
    });
    QTimer::singleShot(0, porneste, [porneste] { QTest::mouseClick(porneste, Qt::LeftButton); });
    EXPECT_EQ(q.execDialog(w), QDialog::Accepted);
    EXPECT_TRUE(vazutInFereastra);
    EXPECT_EQ(raspuns, std::optional<bool>(true));
    ASSERT_TRUE(clerc);
    ASSERT_EQ(clerc->vazute().size(), 1);
    EXPECT_FALSE(clerc->vazute()[0].progresPeste);
    EXPECT_EQ(test::ProgreseVizibile(), 0);
}

// A task that ends right after its question (the clerk answered after the
// window's half second) closes its progress window without it ever coming
// back over the closing message, not even for a moment.
TEST(QtUi, AProgressWindowThatSteppedAsideStaysAwayWhenItsTaskEndsAtOnce)
{
    QtUi q;
    struct Aratari : QObject {
        int n = 0;
        bool eventFilter(QObject* o, QEvent* e) override
        {
            if (e->type() == QEvent::Show && qobject_cast<QProgressDialog*>(o))
                ++n;
            return false;
        }
    } aratari;
    for (const int maxim : {10, 3653}) {
        SCOPED_TRACE(maxim);
        auto p = q.progress("Se importa...", maxim, "Import");
        EXPECT_TRUE(p->step(0));
        test::Clerc clerc({{1500, [](QDialog* d) { EXPECT_TRUE(test::ApasaButon(d, "Da")); }}});
        EXPECT_TRUE(q.yesNo("Importati familiile din fisier?"));
        qApp->installEventFilter(&aratari);
        aratari.n = 0;
        EXPECT_TRUE(p->step(maxim));
        cuFereastra<QMessageBox>([&] { q.message("Import terminat."); }, [](QMessageBox* box) { box->accept(); });
        qApp->removeEventFilter(&aratari);
        EXPECT_EQ(aratari.n, 0);
        EXPECT_EQ(test::ProgreseVizibile(), 0);
    }
}
