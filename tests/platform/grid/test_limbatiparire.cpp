// The print preview, its page setup and the PDF file's overwrite question
// speak Romanian on a PC set to another language: no text of theirs is left
// to Qt's English.
#include "platform/grid/grid.h"
#include "platform/ui/limbaromana.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>
#include <QTranslator>
#include <gtest/gtest.h>
#include <memory>

using namespace kestrova;

namespace {

// Installed before the program's translator, Qt asks it only for the texts
// that no translator installed after it gives: the English left over.
class Netradus : public QTranslator {
public:
    // Mutable because translate() is const yet has to append here; SetUp() empties the list before
    // each test.
    mutable QStringList texte;
    // A QTranslator with no file loaded reports itself empty, which would make installTranslator()
    // return early as if it held nothing.
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* sourceText, const char*, int) const override
    {
        // Texts from any other context pass unrecorded, so a test fails only on the print and file
        // dialogs' own texts.
        static const QByteArrayList contexte = {"QPrintPreviewDialog", "QPageSetupWidget", "QPageSetupDialog",
                                                "QPrintDialog", "QFileDialog"};
        // Not words: a zoom, units and page counts, and the form's inner name.
        static const QByteArrayList nuSuntCuvinte = {"%1%", "mm", "Form", "Didot (DD)", "Cicero (CC)", "Alt+Left",
                                                     "Alt+Right", "Alt+Up"};
        const QByteArray t(sourceText);
        // The size test comes first so that t[0] is not read from an empty text. A text that opens
        // with a digit and contains " (", such as "5 (x)", is skipped as a size, not a sentence.
        if (contexte.contains(QByteArray(context)) && !nuSuntCuvinte.contains(t) && !t.startsWith("Pica")
            && !(t.size() > 2 && t[0] >= '0' && t[0] <= '9' && t.contains(" (")))
            texte << QStringLiteral("%1: %2").arg(QLatin1String(context), QString::fromUtf8(t));
        // A null string tells Qt that this translator has no match, so the window still shows what
        // it would show without it.
        return {};
    }
};

// Every text a window shows: its title, captions, buttons, lists, and the
// names and tips of its tool bars' actions.
QStringList texteAratate(QWidget& w)
{
    QStringList t{w.windowTitle()};
    for (QLabel* l : w.findChildren<QLabel*>())
        t << l->text();
    for (QAbstractButton* b : w.findChildren<QAbstractButton*>())
        t << b->text();
    for (QGroupBox* g : w.findChildren<QGroupBox*>())
        t << g->title();
    for (QComboBox* c : w.findChildren<QComboBox*>())
        for (int i = 0; i < c->count(); ++i)
            t << c->itemText(i);
    // An action without a tip of its own gives one derived from its text, so a caption left in
    // English can turn up twice here.
    for (QToolBar* b : w.findChildren<QToolBar*>())
        for (QAction* a : b->actions())
            t << a->text() << a->toolTip();
    t.removeAll(QString());
    return t;
}

struct LimbaTiparire : ::testing::Test {
    static inline Netradus* netradus = nullptr;
    static void SetUpTestSuite()
    {
        // A PC whose own language is not Romanian.
        QLocale::setDefault(QLocale::c());
        netradus = new Netradus;
        // Qt asks the translator installed last first. Installed after the Romanian one, this one
        // would be asked before it and would record texts that do have a translation.
        QCoreApplication::installTranslator(netradus);
        InstaleazaLimbaRomana(*QCoreApplication::instance());
    }
    void SetUp() override { netradus->texte.clear(); }
};

// The English of the print windows as the clerks reported it.
const char* const Engleza[] = {"Fit width", "Fit page", "Zoom in", "Zoom out", "Print", "Page setup",
                               "Show facing pages", "Show single page", "Page Setup", "Paper", "Page size:",
                               "Orientation", "Portrait", "Landscape", "Margins", "Millimeters (mm)", "Print Preview"};

// Compares whole entries, case included: "Print" does not match "Print Preview", and "Page setup"
// and "Page Setup" both need their place in the list.
void faraEngleza(const QStringList& texte)
{
    for (const char* e : Engleza)
        EXPECT_FALSE(texte.contains(QString::fromLatin1(e))) << e;
}

} // namespace

TEST_F(LimbaTiparire, ThePreviewsToolBarIsRomanian)
{
    Grid g;
    g.SetCols(3);
    g.SetRows(40);
    g.Cell(1, 1).SetText(QStringLiteral("Popescu Ion"));
    std::unique_ptr<QPrintPreviewDialog> dlg(g.createPreviewDialog(100));
    // The unique_ptr owns the dialog; were it also to delete itself on closing, it would be
    // destroyed twice.
    dlg->setAttribute(Qt::WA_DeleteOnClose, false);
    dlg->show();
    QApplication::processEvents();
    const QStringList texte = texteAratate(*dlg);
    faraEngleza(texte);
    QStringList sfaturi;
    for (QToolBar* b : dlg->findChildren<QToolBar*>())
        for (QAction* a : b->actions())
            if (!a->isSeparator() && !a->toolTip().isEmpty())
                sfaturi << a->toolTip();
    // One joined string checks the wording, the number and the order of the tips together.
    EXPECT_EQ(sfaturi.join(u'|'), QStringLiteral("Potriveste pe latime|Pagina intreaga|Micsoreaza|Mareste|Portret|Peisaj|"
                                                  "Prima pagina|Pagina anterioara|Pagina urmatoare|Ultima pagina|"
                                                  "O singura pagina|Doua pagini alaturate|Toate paginile|"
                                                  "Configurare pagina|Tipareste (Ctrl+P)|Fisier PDF (Alt+F)"));
    // Catches English that the fixed list above does not name, and prints each such text with its
    // context.
    EXPECT_TRUE(netradus->texte.isEmpty()) << netradus->texte.join(u'\n').toStdString();
}

TEST_F(LimbaTiparire, ThePageSetupIsRomanian)
{
    QPrinter printer(QPrinter::HighResolution);
    QPageSetupDialog d(&printer);
    d.show();
    QApplication::processEvents();
    const QStringList texte = texteAratate(d);
    faraEngleza(texte);
    // The absence of English alone would also hold for a window with no texts, so these must be
    // present.
    for (const char* ro : {"Configurare pagina", "Hartie", "Dimensiune pagina:", "Orientare", "Portret", "Peisaj",
                           "Margini", "Milimetri (mm)", "Toli (in)", "Alta dimensiune", "Plic C5"})
        EXPECT_TRUE(texte.contains(QString::fromLatin1(ro))) << ro;
    EXPECT_TRUE(netradus->texte.isEmpty()) << netradus->texte.join(u'\n').toStdString();
}

TEST_F(LimbaTiparire, ThePdfFilesOverwriteQuestionIsRomanian)
{
    QTemporaryDir dir;
    const QString cale = dir.filePath(QStringLiteral("Lista membrii.pdf"));
    // The file has to exist, even empty, or the dialog has nothing to ask about.
    QFile f(cale);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    QFileDialog d(nullptr, QStringLiteral("Fisier PDF..."), cale, QStringLiteral("Fisiere PDF (*.pdf)"));
    // Qt's own dialog asks through a QMessageBox, which the timer below can find among the
    // top-level widgets; a native one would not.
    d.setOption(QFileDialog::DontUseNativeDialog);
    d.setAcceptMode(QFileDialog::AcceptSave);
    d.show();
    QApplication::processEvents();
    d.selectFile(cale);
    QString intrebare;
    QStringList butoane;
    // Must be queued before accept(): the question blocks there in its own event loop, and this
    // runs inside that loop to read the box and close it.
    QTimer::singleShot(0, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* m = qobject_cast<QMessageBox*>(w); m && m->isVisible()) {
                intrebare = m->text();
                for (QAbstractButton* b : m->buttons())
                    butoane << b->text();
                // Answers without agreeing to replace, which ends the nested loop and lets
                // accept() return.
                m->reject();
            }
    });
    // QFileDialog::accept() is protected, so it is called by name; the direct connection makes the
    // call return only once the question is answered.
    QMetaObject::invokeMethod(&d, "accept", Qt::DirectConnection);
    EXPECT_EQ(intrebare, QStringLiteral("Lista membrii.pdf exista deja.\nDoriti sa-l inlocuiti?"));
    // The order of the buttons depends on the platform's style; sorting makes the comparison
    // independent of it.
    butoane.sort();
    EXPECT_EQ(butoane.join(u'|'), QStringLiteral("&Da|&Nu"));
    EXPECT_TRUE(d.isVisible()); // not replaced: the clerk chooses again
    EXPECT_TRUE(netradus->texte.isEmpty()) << netradus->texte.join(u'\n').toStdString();
}
