// Every window the main window reaches — its menus, its buttons, the
// windows those open and the windows these open in turn — and in each every
// field and grid column that takes typing, found from the widgets
// themselves: a table of hostile texts is typed and then pasted into each.
// Whatever the field, a text is either kept as exactly what it says (a text
// whole, a number read as that number, a date as that day) or held in the
// field with a tip saying why; never turned into another value, never cut
// in silence.
#include "core/globals.h"
#include "platform/grid/grid.h"
#include "platform/ui/bariera.h"
#include "platform/ui/dataoptionala.h"
#include "platform/ui/focusinapoi.h"
#include "platform/ui/listacodata.h"
#include "platform/ui/renuntare.h"
#include "platform/ui/fieldbehaviour.h"
#include "platform/ui/numartastat.h"
#include "platform/ui/valoaretinuta.h"
#include "support/plimbare.h"

#include <QAbstractItemView>
#include <QButtonGroup>
#include <QCalendarWidget>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDialog>
#include <QFile>
#include <QKeySequence>
#include <QLabel>
#include <QMap>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QKeyEvent>
#include <memory>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOption>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <QTreeView>
#include <iostream>
#include <QToolTip>
#include <functional>
#include <map>
#include <set>

using namespace kestrova;
using namespace kestrova::test;

namespace {

// What a hostile text means: a number, a day, or only a text.
struct Intrare {
    const char* nume;   // how the trace names it
    QString text;
    std::optional<qint64> numar; // the whole number it is, when it is one
    QDate data;                  // the day it is, when it is one
    // The day its keys give a date field typed one by one, when it is not
    // the same: the keys after a whole date are refused, the date stands.
    QDate dataTastata = {};
    const char* zecimal = nullptr; // the number with decimals it is, when it is one
};

QString Lung()
{
    QString t;
    while (t.size() < 300)
        t += QStringLiteral("Strada Lunga 12 ");
    return t.left(300);
}

const std::vector<Intrare>& Intrari()
{
    static const std::vector<Intrare> intrari = {
        {"exponent", QStringLiteral("2E3"), {}, {}},
        {"full-width digits", QStringLiteral("\uFF11\uFF12"), {}, {}},
        {"minus sign", QStringLiteral("\u22120,5"), {}, {}},
        {"no-break space between thousands", QStringLiteral("1\u00A0234"), {}, {}},
        {"thousands dots", QStringLiteral("1.000.000"), {}, {}},
        {"trailing garbage", QStringLiteral("75lei"), {}, {}},
        {"Arabic-Indic digits", QStringLiteral("\u0664\u0662"), {}, {}},
        {"hexadecimal", QStringLiteral("0x1F"), {}, {}},
        {"a plus in front", QStringLiteral("+12"), 12, {}},
        {"forty digits", QString(40, u'9'), {}, {}},
        {"overlong text", Lung(), {}, {}},
        {"a day no month has", QStringLiteral("31.06.2026"), {}, {}},
        {"29 February of a common year", QStringLiteral("29.02.2027"), {}, {}},
        {"a year before 1900", QStringLiteral("15.03.1850"), {}, {}},
        {"ISO date", QStringLiteral("2026-03-15"), {}, {}},
        {"zeros in front", QStringLiteral("0042"), 42, {}},
        {"a whole date", QStringLiteral("15.03.2026"), {}, QDate(2026, 3, 15)},
        {"a date with text after it", QStringLiteral("01.12.2026 abc"), {}, {}, QDate(2026, 12, 1)},
        // A dot that may stand between thousands is a thousand or a question, never 1 or 12.345.
        {"a dot between thousands", QStringLiteral("1.000"), {}, {}},
        {"five digits with a dot", QStringLiteral("12.345"), {}, {}},
        {"a thousand with decimals", QStringLiteral("1.000,50"), {}, {}},
        {"a fraction with a dot", QStringLiteral("0.164"), {}, {}, {}, "0.164"},
        {"one and a half with a dot", QStringLiteral("1.5"), {}, {}, {}, "1.5"},
    };
    return intrari;
}

enum class Mod { Tastat, Lipit };

// Places not yet made to hold what they cannot keep, each named with why;
// the walk covers every other field, text and way in.
struct Ramas {
    const char* fereastra;  // nullptr: every window
    const char* camp;       // nullptr: every field
    const char* intrare;    // nullptr: every text
    std::optional<Mod> mod; // nullopt: typed and pasted
};
const Ramas Ramase[] = {
    // A document number is a code of digits and dots, kept as typed.
    {"frmAddAct", "txtNrAct", "a dot between thousands", std::nullopt},
    {"frmAddAct", "txtNrAct", "five digits with a dot", std::nullopt},
    {"frmAdAdeverinte", "txtNrAdev", "a dot between thousands", std::nullopt},
    {"frmAdAdeverinte", "txtNrAdev", "five digits with a dot", std::nullopt},
};

bool EsteRamas(const QString& fereastra, const QString& camp, const char* intrare, Mod m)
{
    for (const Ramas& r : Ramase)
        if ((!r.fereastra || fereastra == QLatin1String(r.fereastra)) && (!r.camp || camp.startsWith(QLatin1String(r.camp)))
            && (!r.intrare || qstrcmp(r.intrare, intrare) == 0) && (!r.mod || *r.mod == m))
            return true;
    return false;
}

// Every key of the text, as the keyboard sends it (a character outside
// ASCII comes as its text, as an input method gives it); true when a tip
// spoke up along the way.
bool Tasteaza(QWidget* w, const QString& text)
{
    bool sfat = false;
    for (const QChar c : text) {
        QWidget* tinta = QApplication::focusWidget() ? QApplication::focusWidget() : w;
        const ushort u = c.unicode();
        const Qt::Key tasta = u < 128 ? Qt::Key(QChar(c).toUpper().unicode()) : Qt::Key_unknown;
        QTest::sendKeyEvent(QTest::Press, tinta, tasta, QString(c), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, tinta, tasta, QString(c), Qt::NoModifier);
        sfat = sfat || QToolTip::isVisible();
    }
    return sfat;
}

void Lipeste(const QString& text)
{
    QApplication::clipboard()->setText(text);
    if (QWidget* f = QApplication::focusWidget())
        QTest::keyClick(f, Qt::Key_V, Qt::ControlModifier);
}

// The window made the active one again before a field is tried. A combo's
// completion list, shown while a text was typed, is made the active window
// by the offscreen platform and stays so once hidden, so that no later Tab
// could move the focus (a window manager never activates it: on an X screen
// Tab moves on from the list's combo).
// The window active, as the clerk's keys find it: the window system makes it
// so a while after it is asked (on a busy machine more than a few event
// rounds), unless a modal window over it keeps it from being active.
void Activeaza(QWidget& fereastra)
{
    if (QApplication::activeWindow() != &fereastra && fereastra.isVisible()) {
        fereastra.activateWindow();
        const QWidget* modala = QApplication::activeModalWidget();
        if (!modala || modala == &fereastra)
            (void)QTest::qWaitForWindowActive(&fereastra, 10000);
        Asteapta();
    }
}

bool EsteCampNumar(const QObject* camp)
{
    return camp->findChild<QObject*>(QStringLiteral("TastareNumar"), Qt::FindDirectChildrenOnly) != nullptr;
}

bool FocusIn(const QWidget* camp)
{
    const QWidget* f = QApplication::focusWidget();
    return f && (f == camp || camp->isAncestorOf(f));
}

// Held: the field (or the field the window sent the rest of the text to,
// as the ISR's decimals) keeps the focus and a tip says why.
bool Tinut(const QWidget* camp)
{
    const QWidget* f = QApplication::focusWidget();
    const bool inFereastra = f && f->window() == camp->window()
        && (qobject_cast<const QLineEdit*>(f) || qobject_cast<const QComboBox*>(f) || qobject_cast<const QAbstractSpinBox*>(f));
    // A tip comes with the key or right after it (the events handled): no wait.
    return (FocusIn(camp) || inFereastra) && QToolTip::isVisible();
}

// The number a text kept by a number field is read as.
std::optional<qint64> NumarDin(const QString& text)
{
    const NumarCitit n = CitesteNumar(text, FormatNumar{4, true});
    if (!n.ok() || n.valoare->wholeLei() * 10000 != n.valoare->raw())
        return std::nullopt;
    return n.valoare->wholeLei();
}

// Whether a number field kept the number the text is (a whole number, or
// one with decimals).
bool NumarPastrat(const QString& pastrat, const Intrare& i)
{
    if (i.zecimal)
        return CitesteNumar(pastrat, FormatNumar{4, true}).valoare == Currency::parse(QString::fromLatin1(i.zecimal));
    return i.numar && NumarDin(pastrat) == i.numar;
}

QString Scurt(const QString& t)
{
    return t.size() > 40 ? t.left(40) + QStringLiteral("...(") + QString::number(t.size()) + u')' : t;
}

// The widget that takes the focus for a line the clerk types in: the
// field, or the combo of a combo's line; nothing for a line read only, a
// spin or date box's own, or the editor a grid or list opens on a cell
// (the grid's).
QWidget* CampAlLiniei(QLineEdit* linie)
{
    if (linie->isReadOnly() || qobject_cast<QAbstractSpinBox*>(linie->parentWidget()))
        return nullptr;
    if (auto* vp = linie->parentWidget(); vp && qobject_cast<QAbstractScrollArea*>(vp->parentWidget()))
        return nullptr;
    if (auto* combo = qobject_cast<QComboBox*>(linie->parentWidget()); combo && combo->lineEdit() == linie)
        return combo;
    return linie;
}

class CampuriPlimbate : public Plimbare {
protected:
    QStringList gresite; // what a field did wrong
    int campuri = 0;
    int coloane = 0;

    void cerceteaza(QWidget& fereastra) override { incearcaCampuri(fereastra); }

    void gresit(const QWidget& fereastra, const QString& camp, const Intrare& i, Mod m, const QString& ce)
    {
        if (EsteRamas(fereastra.objectName(), camp, i.nume, m))
            return;
        gresite << QStringLiteral("%1 %2, %3 %4: %5")
                       .arg(fereastra.objectName(), camp, QString::fromLatin1(i.nume),
                            m == Mod::Tastat ? QStringLiteral("typed") : QStringLiteral("pasted"), ce);
    }

    // A line of text (a field, a combo's line): the text typed or pasted
    // over all it held, then Tab.
    void incearcaLinie(QWidget& fereastra, QLineEdit* linie, QWidget* camp, const QString& nume)
    {
        const bool numar = EsteCampNumar(linie);
        const QString inainte = linie->text();
        // The decimals box of a number typed in two boxes, which the lei box fills on leaving.
        QLineEdit* zecimale = qobject_cast<QLineEdit*>(linie->property(CasutaZecimale).value<QObject*>());
        const QString zecimaleInainte = zecimale ? zecimale->text() : QString();
        for (const Mod m : {Mod::Tastat, Mod::Lipit})
            for (const Intrare& i : Intrari()) {
                if (!camp->isVisible() || !camp->isEnabled() || !fereastra.isVisible())
                    return;
                Activeaza(fereastra);
                camp->setFocus(Qt::MouseFocusReason);
                Asteapta();
                if (!FocusIn(camp))
                    return; // the window moved the focus away (a message, a page)
                const QString laIntrare = linie->text();
                linie->selectAll();
                QToolTip::hideText();
                bool sfatLaTastare = false;
                if (m == Mod::Tastat) {
                    sfatLaTastare = Tasteaza(camp, i.text);
                } else {
                    Lipeste(i.text);
                }
                const QString aratat = linie->text();
                const qsizetype spuse = sui->messages().size();
                // What a one-line field shows of the text: a blank for a no-break space.
                const QString dat = TextPeUnRand(i.text);
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                Asteapta();
                if (FocusIn(camp) && !QToolTip::isVisible()) {
                    // The first Tab closed the list a combo offered.
                    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                    Asteapta();
                }
                // A list that takes only its own items (a subscriber code):
                // a text it lacks is refused with a message, and the box
                // shows again what it held.
                const auto* lista = qobject_cast<const QComboBox*>(camp);
                const bool refuzatDeLista = lista && lista->findText(aratat.trimmed(), Qt::MatchFixedString) < 0
                                            && sui->messages().size() > spuse && linie->text() == laIntrare;
                if (refuzatDeLista) {
                } else if (Tinut(camp)) {
                    if (aratat.compare(dat, Qt::CaseInsensitive) != 0 && !(m == Mod::Tastat && sfatLaTastare))
                        gresit(fereastra, nume, i, m, QStringLiteral("held as \"%1\"").arg(Scurt(aratat)));
                    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
                    Asteapta();
                    if (FocusIn(camp) && linie->text() != laIntrare)
                        gresit(fereastra, nume, i, m, QStringLiteral("Esc left \"%1\"").arg(Scurt(linie->text())));
                } else if (FocusIn(camp)) {
                    gresit(fereastra, nume, i, m, QStringLiteral("held with no tip"));
                    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
                } else if (m == Mod::Tastat && sfatLaTastare && LimitaTastare(linie) > 0 && LimitaTastare(linie) < dat.size()
                           && linie->text().compare(dat.left(LimitaTastare(linie)), Qt::CaseInsensitive) == 0) {
                    // Typed past the field's size: each key refused said so.
                } else if (numar) {
                    // Left with a number: the one the text is (in two boxes,
                    // the lei and the decimals, a number with decimals is the
                    // one both hold).
                    const bool cuZecimale = i.text.contains(u',') || i.text.contains(u'.');
                    if (!NumarPastrat(zecimale && cuZecimale ? TextDouaCasute(linie) : linie->text(), i))
                        gresit(fereastra, nume, i, m, QStringLiteral("kept \"%1\"").arg(Scurt(linie->text())));
                } else if (linie->text().compare(dat, Qt::CaseInsensitive) != 0) {
                    // A text field keeps the text whole.
                    gresit(fereastra, nume, i, m, QStringLiteral("kept \"%1\"").arg(Scurt(linie->text())));
                }
                if (linie->text() != inainte && fereastra.isVisible())
                    linie->setText(inainte);
                if (zecimale && zecimale->text() != zecimaleInainte && fereastra.isVisible())
                    zecimale->setText(zecimaleInainte);
            }
    }

    void incearcaData(QWidget& fereastra, QDateTimeEdit* camp, const QString& nume)
    {
        const QDate inainte = camp->date();
        for (const Mod m : {Mod::Tastat, Mod::Lipit})
            for (const Intrare& i : Intrari()) {
                if (!camp->isVisible() || !camp->isEnabled() || !fereastra.isVisible())
                    return;
                Activeaza(fereastra);
                camp->setFocus(Qt::MouseFocusReason);
                Asteapta();
                if (!FocusIn(camp))
                    return;
                QTest::keyClick(camp, Qt::Key_A, Qt::ControlModifier);
                QToolTip::hideText();
                bool sfatLaTastare = false;
                if (m == Mod::Tastat) {
                    sfatLaTastare = Tasteaza(camp, i.text);
                    Asteapta();
                    sfatLaTastare = sfatLaTastare || QToolTip::isVisible();
                } else {
                    Lipeste(i.text);
                }
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                Asteapta();
                const QDate data = m == Mod::Tastat && i.dataTastata.isValid() ? i.dataTastata : i.data;
                const bool inIntervalul = data.isValid() && data >= camp->minimumDate() && data <= camp->maximumDate();
                if (Tinut(camp)) {
                    if (inIntervalul)
                        gresit(fereastra, nume, i, m, QStringLiteral("a whole date held"));
                    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
                    Asteapta();
                } else if (FocusIn(camp)) {
                    gresit(fereastra, nume, i, m, QStringLiteral("held with no tip"));
                    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
                } else if (inIntervalul ? camp->date() != data : (camp->date() != inainte || !sfatLaTastare)) {
                    // A text that is no day leaves the date as it was, and says so.
                    gresit(fereastra, nume, i, m,
                           QStringLiteral("left with %1%2")
                               .arg(camp->date().toString(QStringLiteral("dd.MM.yyyy")),
                                    sfatLaTastare ? QString() : QStringLiteral(", no tip")));
                }
                if (camp->date() != inainte && fereastra.isVisible())
                    camp->setDate(inainte);
            }
    }

    void incearcaText(QWidget& fereastra, QWidget* camp, const QString& nume)
    {
        const auto text = [camp] {
            if (auto* te = qobject_cast<QTextEdit*>(camp))
                return te->toPlainText();
            return static_cast<QPlainTextEdit*>(camp)->toPlainText();
        };
        for (const Mod m : {Mod::Tastat, Mod::Lipit})
            for (const Intrare& i : Intrari()) {
                if (!camp->isVisible() || !fereastra.isVisible())
                    return;
                Activeaza(fereastra);
                camp->setFocus(Qt::MouseFocusReason);
                QTest::keyClick(camp, Qt::Key_A, Qt::ControlModifier);
                if (m == Mod::Tastat)
                    Tasteaza(camp, i.text);
                else
                    Lipeste(i.text);
                if (text() != i.text && !Tinut(camp))
                    gresit(fereastra, nume, i, m, QStringLiteral("kept \"%1\"").arg(Scurt(text())));
            }
    }

    // Each column of a grid whose cells open an editor, on its first row.
    void incearcaGrila(QWidget& fereastra, Grid* g, const QString& nume)
    {
        if (g->ReadOnly() || g->Rows() < 2)
            return;
        for (int c = 1; c < g->Cols(); ++c) {
            bool areEditor = false;
            for (const Mod m : {Mod::Tastat, Mod::Lipit})
                for (const Intrare& i : Intrari()) {
                    if (!fereastra.isVisible() || !g->isVisible())
                        return;
                    Activeaza(fereastra);
                    g->setFocus(Qt::MouseFocusReason);
                    g->SetActiveCell(1, c);
                    if (g->ActiveCol() != c || !g->StartEdit())
                        break;
                    if (!areEditor) {
                        areEditor = true;
                        ++coloane;
                    }
                    const QString inainte = g->Cell(1, c).Text();
                    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
                    if (!editor)
                        break;
                    const bool numar = EsteCampNumar(editor);
                    editor->selectAll();
                    QToolTip::hideText();
                    bool sfatLaTastare = false;
                    if (m == Mod::Tastat) {
                        sfatLaTastare = Tasteaza(editor, i.text);
                    } else {
                        Lipeste(i.text);
                    }
                    const QString coloana = QStringLiteral("%1 column %2 \"%3\"").arg(nume).arg(c).arg(g->Cell(0, c).Text());
                    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                    Asteapta();
                    if (g->IsEditing()) {
                        if (!QToolTip::isVisible())
                            gresit(fereastra, coloana, i, m, QStringLiteral("held with no tip"));
                        g->CancelEdit();
                        Asteapta();
                    } else {
                        const QString ramas = g->Cell(1, c).Text();
                        const bool bine = numar ? NumarPastrat(ramas, i)
                                                : (ramas.compare(TextPeUnRand(i.text), Qt::CaseInsensitive) == 0
                                                   || NumarPastrat(ramas, i));
                        if (!bine && !(m == Mod::Tastat && sfatLaTastare && ramas == inainte))
                            gresit(fereastra, coloana, i, m, QStringLiteral("kept \"%1\"").arg(Scurt(ramas)));
                        g->Cell(1, c).SetText(inainte);
                    }
                }
        }
    }

    static QString NumeCamp(const QWidget* camp)
    {
        const auto* combo = qobject_cast<const QComboBox*>(camp);
        return camp->objectName().isEmpty() && combo ? QStringLiteral("(combo)") : camp->objectName();
    }

    // Every field of the window that takes typing.
    void incearcaCampuri(QWidget& fereastra)
    {
        QList<QPointer<QWidget>> toate;
        for (QWidget* c : fereastra.findChildren<QWidget*>())
            toate << c;
        for (const QPointer<QWidget>& p : toate) {
            QWidget* c = p.data();
            if (!c || c->window() != &fereastra || !fereastra.isVisible())
                continue;
            SCOPED_TRACE(c->objectName().toStdString());
            if (auto* g = qobject_cast<Grid*>(c)) {
                ArataPagina(g);
                if (g->isVisible())
                    incearcaGrila(fereastra, g, g->objectName());
                continue;
            }
            if (auto* d = qobject_cast<QDateTimeEdit*>(c)) {
                ArataPagina(d);
                if (d->isVisible() && d->isEnabled() && !d->isReadOnly()) {
                    ++campuri;
                    incearcaData(fereastra, d, d->objectName());
                }
                continue;
            }
            if (qobject_cast<QTextEdit*>(c) || qobject_cast<QPlainTextEdit*>(c)) {
                const bool citire = qobject_cast<QTextEdit*>(c) ? static_cast<QTextEdit*>(c)->isReadOnly()
                                                                : static_cast<QPlainTextEdit*>(c)->isReadOnly();
                ArataPagina(c);
                if (!citire && c->isVisible() && c->isEnabled()) {
                    ++campuri;
                    incearcaText(fereastra, c, c->objectName());
                }
                continue;
            }
            auto* linie = qobject_cast<QLineEdit*>(c);
            QWidget* camp = linie ? CampAlLiniei(linie) : nullptr;
            if (!camp)
                continue;
            ArataPagina(camp);
            if (!camp->isVisible() || !camp->isEnabled())
                continue;
            ++campuri;
            incearcaLinie(fereastra, linie, camp, NumeCamp(camp));
        }
    }
};

} // namespace

TEST_F(CampuriPlimbate, EveryFieldAndGridColumnOfEveryWindowKeepsWhatIsTypedOrPastedOrHoldsItWithATip)
{
    plimbaTot();

    std::cout << ferestre.size() << " windows, " << campuri << " fields, " << coloane << " grid columns:\n  "
              << ferestre.join(QStringLiteral("\n  ")).toStdString() << std::endl;
    EXPECT_EQ(gresite, QStringList{}) << gresite.join(QStringLiteral("\n")).toStdString();
    // The walk reached the windows where the clerk types most.
    aAjunsLa({"frmAddCerere", "frmAddMembru", "frmAddVenituri", "frmBife", "frmOptiuni", "frmISR", "frmBaremBun",
              "frmAddDispozitie", "frmAddAnchete", "frmAddLocuinta"});
    EXPECT_GE(coloane, 2);
}

namespace {

// The one-line text fields of a window (a field, a combo's line), with the
// widget that takes the focus for each; not a number or code, which its
// reader holds, nor a grid's cell.
QList<QPair<QLineEdit*, QWidget*>> LiniiText(QWidget& fereastra)
{
    QList<QPair<QLineEdit*, QWidget*>> linii;
    for (QLineEdit* linie : fereastra.findChildren<QLineEdit*>())
        if (QWidget* camp = CampAlLiniei(linie); camp && linie->window() == &fereastra && !EsteCampNumar(linie))
            linii.append({linie, camp});
    return linii;
}

bool AreRandNou(const QString& text)
{
    return text.contains(u'\n') || text.contains(u'\r') || text.contains(QChar::LineSeparator)
        || text.contains(QChar::ParagraphSeparator);
}

// The text cells of the register (and of the heating file) that hold a line
// break or blanks only, as "table.column #rowid: text"; `pastrate` counts
// the cells that hold the two lines pasted as one.
QStringList TexteStricate(int* pastrate = nullptr)
{
    QStringList stricate;
    const auto cauta = [&](Database& bd, const QString& fisier) {
        for (const Row& t : bd.query(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'")))
            for (const ColumnInfo& c : bd.columns(t.text(QStringLiteral("name")))) {
                if (!c.type.startsWith(QLatin1String("TEXT"), Qt::CaseInsensitive))
                    continue;
                const QString tabela = t.text(QStringLiteral("name"));
                bd.forEach(QStringLiteral("SELECT rowid, \"%1\" FROM \"%2\" WHERE typeof(\"%1\") = 'text'").arg(c.name, tabela), {},
                           [&](const Row& r) {
                               const QString text = r.value(1).toString();
                               if (pastrate && text.compare(QLatin1String("Stan Gheorghe"), Qt::CaseInsensitive) == 0)
                                   ++*pastrate;
                               // A line break, a TAB, a control or invisible character, blanks only.
                               if (AreRandNou(text) || TextPeUnRand(text) != text)
                                   stricate << QStringLiteral("%1 %2.%3 #%4: \"%5\"")
                                                   .arg(fisier, tabela, c.name, r.value(0).toString(), text);
                           });
            }
    };
    cauta(BD(), QStringLiteral("register"));
    Database inc;
    incalzire::DeschideBaza(inc, setari().CaleBD);
    cauta(inc, QStringLiteral("heating"));
    return stricate;
}

// A line break, a TAB or another blank pasted into a one-line field is shown
// as a blank, a control or invisible character as nothing, a text of blanks
// is no text (or the field holds it with a tip); saved by the window's OK,
// none reaches the register.
class RanduriPlimbate : public Plimbare {
protected:
    QStringList gresite;
    int campuri = 0;
    int salvari = 0;

    struct Lipire {
        const char* nume;
        QString text;
        QString aratat; // what the field shows
        bool tastat = false; // typed key by key, not pasted
    };
    static const std::vector<Lipire>& Lipiri()
    {
        static const std::vector<Lipire> l = {
            {"a line break", QStringLiteral("Stan\nGheorghe"), QStringLiteral("Stan Gheorghe")},
            {"CR LF, one at the end", QStringLiteral("Stan\r\nGheorghe\r\n"), QStringLiteral("Stan Gheorghe ")},
            {"blanks only", QStringLiteral("   "), QString()},
            {"blanks and a line break", QStringLiteral(" \n\t "), QString()},
            // A TAB and every other blank a blank; a control or invisible character nothing.
            {"a TAB", QStringLiteral("Stan\tGheorghe"), QStringLiteral("Stan Gheorghe")},
            {"a no-break space", QStringLiteral("Stan\u00A0Gheorghe"), QStringLiteral("Stan Gheorghe")},
            {"invisible characters", QStringLiteral("\uFEFFSt\u00ADan\u200B Ghe\u200Dorghe\u2060\u200E"),
             QStringLiteral("Stan Gheorghe")},
            {"control characters", QStringLiteral("\u0001Stan \u001BGhe\u007Forghe\u0085"), QStringLiteral("Stan Gheorghe ")},
            {"invisible characters typed", QStringLiteral("St\u00ADan\u200B\u00A0Gheorghe\uFEFF"), QStringLiteral("Stan Gheorghe"),
             true},
        };
        return l;
    }

    // The plain text fields of each window, found before a paste (a paste
    // past a field's limit gives it a typing of its own, as a number's).
    std::map<const QWidget*, QList<QPointer<QLineEdit>>> texte;

    void cerceteaza(QWidget& fereastra) override
    {
        for (const auto& [linie, camp] : LiniiText(fereastra)) {
            if (camp == linie)
                texte[&fereastra] << linie;
            ArataPagina(camp);
            if (!camp->isVisible() || !camp->isEnabled() || !fereastra.isVisible())
                continue;
            ++campuri;
            const QString inainte = linie->text();
            const QString nume = fereastra.objectName() + u' ' + camp->objectName();
            for (const Lipire& l : Lipiri()) {
                Activeaza(fereastra);
                camp->setFocus(Qt::MouseFocusReason);
                Asteapta();
                if (!FocusIn(camp))
                    break;
                linie->selectAll();
                QToolTip::hideText();
                if (l.tastat)
                    Tasteaza(camp, l.text);
                else
                    Lipeste(l.text);
                const QString aratat = linie->text();
                const bool tinut = Tinut(camp);
                if (AreRandNou(aratat))
                    gresite << QStringLiteral("%1, %2: shows a line break").arg(nume, QString::fromLatin1(l.nume));
                else if (aratat.compare(l.aratat, Qt::CaseInsensitive) != 0 && !tinut)
                    gresite << QStringLiteral("%1, %2: shows \"%3\"").arg(nume, QString::fromLatin1(l.nume), aratat);
                // Put back by the program: a text held is let go.
                if (fereastra.isVisible() && linie->text() != inainte)
                    linie->setText(inainte);
                QToolTip::hideText();
            }
        }
    }

    // Every text field pasted on two lines, then OK; left open (refused),
    // every one pasted with blanks, then OK again. A window with no text
    // field is left as it is.
    void laSfarsit(QWidget& fereastra) override
    {
        for (const QString& text : {QStringLiteral("Stan\nGheorghe"), QStringLiteral("   "),
                                    QStringLiteral("Stan\tGhe\u200Borghe\u0001")}) {
            if (!fereastra.isVisible())
                return;
            bool lipit = false;
            // Not a list's line: a list keeps the row chosen, its code.
            for (const QPointer<QLineEdit>& linie : texte[&fereastra]) {
                if (!linie)
                    continue;
                ArataPagina(linie);
                if (!linie->isVisible() || !linie->isEnabled() || !fereastra.isVisible())
                    continue;
                Activeaza(fereastra);
                linie->setFocus(Qt::MouseFocusReason);
                Asteapta();
                if (!FocusIn(linie))
                    continue;
                linie->selectAll();
                Lipeste(text);
                lipit = true;
            }
            if (!lipit)
                return;
            QPushButton* ok = nullptr;
            for (QPushButton* b : fereastra.findChildren<QPushButton*>())
                if (b->window() == &fereastra && (b->isDefault() || b->objectName() == QLatin1String("cmdOK"))
                    && b->isVisible() && b->isEnabled())
                    ok = b;
            if (!ok || !fereastra.isVisible())
                return;
            ++salvari;
            ok->click();
            Asteapta();
            deschiseFaraAsteptare(fereastra);
        }
    }
};

// In every window the walk reaches, each number field holds "1.000" (a
// thousand or 1: never taken) in turn: nothing the window shows follows the
// held text (its computed figures show what the text Esc gives back gives),
// and Esc gives back the text and every figure. On the first field held,
// every button of the window is pressed by a click and by its Alt key, and
// Enter is pressed in the field: none acts — no window opens, nothing is
// written, no file or question — and each says which field holds what, as
// OK does; the keys stay in the field.
class ValoriTinute : public Plimbare {
protected:
    QStringList gresite;
    int ferestre = 0;
    int butoane = 0;
    int campuri = 0; // number fields held

    // The texts the window shows beside the field: its labels and other fields.
    static QMap<QObject*, QString> Afisat(QWidget& fereastra, const QLineEdit* camp)
    {
        QMap<QObject*, QString> m;
        for (QLabel* l : fereastra.findChildren<QLabel*>())
            if (l->isVisible() && l->window() == &fereastra) // not a tip's own window
                m[l] = l->text();
        for (QLineEdit* e : fereastra.findChildren<QLineEdit*>())
            if (e != camp && e->isVisible())
                m[e] = e->text();
        return m;
    }

    static int FerestreDeschise()
    {
        int n = 0;
        for (QWidget* t : QApplication::topLevelWidgets())
            n += t->isVisible() && AFerestreiProgramului(*t);
        return n;
    }

    static qint64 Scrieri() { return BD().scalar(QStringLiteral("SELECT total_changes()")).toLongLong(); }

    // "1.000" (a thousand or 1) typed into the number field, then Tab; a
    // code of digits and dots keeps it as typed: there a letter is held.
    // The text held, or "" when the field held neither.
    static QString Tine(QWidget& fereastra, QLineEdit* camp, QWidget* tinta, const QMap<QObject*, QString>& afisatInainte)
    {
        const QString inainte = camp->text();
        for (const QString& text : {QStringLiteral("1.000"), QStringLiteral("12a")}) {
            Activeaza(fereastra);
            tinta->setFocus(Qt::MouseFocusReason);
            Asteapta();
            camp->selectAll();
            Tasteaza(tinta, text);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            Asteapta();
            if (FocusIn(tinta) && QToolTip::isVisible() && camp->text() == text)
                return text;
            if (FocusIn(tinta))
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            // What the attempt left in the window's fields goes back (a field
            // the window made anew meanwhile is not one of them).
            if (fereastra.isVisible()) {
                camp->setText(inainte);
                for (QLineEdit* e : fereastra.findChildren<QLineEdit*>())
                    if (afisatInainte.contains(e) && e->text() != afisatInainte.value(e))
                        e->setText(afisatInainte.value(e));
            }
        }
        return {};
    }

    // What the window shows that is not what it showed before the field held its text.
    static QStringList Schimbate(const QMap<QObject*, QString>& inainte, const QMap<QObject*, QString>& acum)
    {
        QStringList schimbate;
        for (auto it = acum.begin(); it != acum.end(); ++it)
            if (inainte.contains(it.key()) && inainte.value(it.key()) != it.value())
                schimbate << QStringLiteral("%1 \"%2\" (was \"%3\")").arg(it.key()->objectName(), it.value(), inainte.value(it.key()));
        return schimbate;
    }

    void cerceteaza(QWidget& fereastra) override
    {
        if (&fereastra == w.get())
            return;
        // Every number field of the window shown: held, nothing the window
        // shows follows it, and Esc gives back the text and every figure.
        QList<QPair<QPointer<QLineEdit>, QPointer<QWidget>>> numere;
        for (QLineEdit* l : fereastra.findChildren<QLineEdit*>()) {
            if (l->window() != &fereastra || !EsteCampNumar(l) || l->isReadOnly())
                continue;
            // The editor a grid opens on a cell is the grid's.
            if (auto* vp = l->parentWidget(); vp && qobject_cast<QAbstractScrollArea*>(vp->parentWidget()))
                continue;
            QWidget* t = l;
            if (auto* combo = qobject_cast<QComboBox*>(l->parentWidget()); combo && combo->lineEdit() == l)
                t = combo;
            numere.append({l, t});
        }
        QLineEdit* camp = nullptr;
        QWidget* tinta = nullptr;
        for (const auto& [l, t] : numere) {
            if (!l || !t)
                continue;
            ArataPagina(t);
            if (!t->isVisible() || !t->isEnabled() || !fereastra.isVisible())
                continue;
            const QString nume = fereastra.objectName() + u' ' + t->objectName();
            const QString inainte = l->text();
            const QMap<QObject*, QString> afisat = Afisat(fereastra, l);
            const QString text = Tine(fereastra, l, t, afisat);
            // (A code as short as two letters holds neither whole.)
            if (text.isEmpty())
                continue;
            ++campuri;
            if (!camp) {
                camp = l;
                tinta = t;
            }
            // What OK says of the held text names the field by a name of words
            // (not "" nor the "/" between two fields).
            const QString eticheta = kestrova::NumeCamp(t);
            if (!std::any_of(eticheta.begin(), eticheta.end(), [](QChar c) { return c.isLetter(); }))
                gresite << nume + QStringLiteral(": its messages name it \"%1\"").arg(eticheta);
            for (const QString& s : Schimbate(afisat, Afisat(fereastra, l)))
                gresite << nume + QStringLiteral(": shows %1 while the field holds \"%2\"").arg(s, text);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            Asteapta();
            if (l->text() != inainte)
                gresite << nume + QStringLiteral(": Esc left \"%1\"").arg(l->text());
            for (const QString& s : Schimbate(afisat, Afisat(fereastra, l)))
                gresite << nume + QStringLiteral(": after Esc shows %1").arg(s);
        }
        if (!camp) {
            for (const auto& [l, t] : numere)
                if (l && t && t->isVisible() && t->isEnabled()) {
                    gresite << fereastra.objectName() + QStringLiteral(": no number field held \"1.000\" or \"12a\"");
                    break;
                }
            return;
        }
        // The window's buttons, tried on its first number field held.
        ArataPagina(tinta);
        const QString nume = fereastra.objectName() + u' ' + tinta->objectName();
        const QString inainte = camp->text();
        const QMap<QObject*, QString> afisatInainte = Afisat(fereastra, camp);
        const QString tinut = Tine(fereastra, camp, tinta, afisatInainte);
        if (tinut.isEmpty())
            return;
        ++ferestre;
        const qint64 scrieri = Scrieri();
        const int deschise = FerestreDeschise();
        const auto verifica = [&](const QString& cum) {
            Asteapta();
            if (!fereastra.isVisible()) {
                gresite << nume + QStringLiteral(": ") + cum + QStringLiteral(" closed the window");
                return false;
            }
            if (!FocusIn(tinta) || camp->text() != tinut)
                gresite << nume + QStringLiteral(": ") + cum + QStringLiteral(" took the keys from the field");
            if (Scrieri() != scrieri)
                gresite << nume + QStringLiteral(": ") + cum + QStringLiteral(" wrote to the register");
            if (FerestreDeschise() != deschise || !sui->dialogsShown().isEmpty())
                gresite << nume + QStringLiteral(": ") + cum + QStringLiteral(" opened a window");
            return true;
        };
        // What a button says: one message naming the text held.
        const auto numesteCampul = [&](const QString& cum) {
            const QStringList m = sui->messages();
            if (sui->shown().size() != 1 || m.size() != 1 || !m[0].contains(u'"' + tinut + u'"'))
                gresite << nume + QStringLiteral(": ") + cum + QStringLiteral(" said [%1]").arg(m.join(QStringLiteral(" | ")));
        };
        QList<QPointer<QPushButton>> lista;
        for (QPushButton* b : fereastra.findChildren<QPushButton*>())
            lista << b;
        for (const QPointer<QPushButton>& b : lista) {
            if (!b || b->window() != &fereastra || !b->isVisible() || !b->isEnabled()
                || b->property("treceBariera").toBool())
                continue;
            ++butoane;
            const QString numeButon = b->objectName().isEmpty() ? b->text() : b->objectName();
            sui->clear();
            QTest::mouseClick(b, Qt::LeftButton);
            if (!verifica(QStringLiteral("a click on ") + numeButon))
                return;
            numesteCampul(QStringLiteral("a click on ") + numeButon);
            if (!b)
                continue;
            const QKeySequence alt = QKeySequence::mnemonic(b->text());
            if (alt.isEmpty())
                continue;
            sui->clear();
            QTest::keyClick(QApplication::focusWidget(), alt[0].key(), alt[0].keyboardModifiers());
            if (!verifica(QStringLiteral("the Alt key of ") + numeButon))
                return;
            numesteCampul(QStringLiteral("the Alt key of ") + numeButon);
        }
        // Enter says what OK says, in a window with an OK; elsewhere the tip.
        sui->clear();
        QToolTip::hideText();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        if (!verifica(QStringLiteral("Enter")))
            return;
        bool areOk = false;
        for (QPushButton* b : fereastra.findChildren<QPushButton*>())
            areOk = areOk || (b->isDefault() && b->isVisible() && b->isEnabled() && b->window() == &fereastra);
        if (areOk)
            numesteCampul(QStringLiteral("Enter"));
        else if (!sui->messages().isEmpty() || !QToolTip::isVisible())
            gresite << nume + QStringLiteral(": Enter in a window without OK said [%1] and no tip").arg(sui->messages().join(u'|'));
        // A click elsewhere in the window: the tip at once.
        QToolTip::hideText();
        Asteapta();
        for (QWidget* altul : fereastra.findChildren<QWidget*>()) {
            if (altul == tinta || tinta->isAncestorOf(altul) || altul->window() != &fereastra || !altul->isVisible()
                || !(qobject_cast<QLineEdit*>(altul) || qobject_cast<QComboBox*>(altul)))
                continue;
            sui->clear();
            QTest::mouseClick(altul, Qt::LeftButton, {}, QPoint(4, altul->height() / 2));
            if (!verifica(QStringLiteral("a click on ") + altul->objectName()))
                return;
            if (!QToolTip::isVisible())
                gresite << nume + QStringLiteral(": a click on %1 showed no tip").arg(altul->objectName());
            break;
        }
        sui->clear();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        Asteapta();
        if (fereastra.isVisible() && camp->text() != inainte)
            camp->setText(inainte);
    }
};

} // namespace

TEST_F(RanduriPlimbate, NoOneLineFieldOfAnyWindowHoldsOrStoresALineBreakAnInvisibleCharacterOrANameOfBlanks)
{
    // What the new register holds already (its seeded lists).
    const QStringList inainte = TexteStricate();

    plimbaTot();

    std::cout << ferestre.size() << " windows, " << campuri << " text fields, " << salvari << " OKs pressed:\n  "
              << ferestre.join(QStringLiteral("\n  ")).toStdString() << std::endl;
    EXPECT_EQ(gresite, QStringList{}) << gresite.join(QStringLiteral("\n")).toStdString();
    int pastrate = 0;
    const QStringList stricate = TexteStricate(&pastrate);
    EXPECT_EQ(stricate, inainte) << stricate.join(QStringLiteral("\n")).toStdString();
    // The windows saved what they were given, on one line.
    EXPECT_GE(pastrate, 3);
    aAjunsLa({"frmAddCerere", "frmDatePrimarie2", "frmAdMotive", "frmAdSate", "frmMembrii", "frmGrid"});
    EXPECT_GE(campuri, 50);
    EXPECT_GE(salvari, 10);
}

TEST_F(ValoriTinute, AHeldValueInAnyWindowLetsNoButtonActAndShowsNothingComputedFromIt)
{
    plimbaTot();
    std::cout << ferestre << " windows, " << campuri << " number fields held, " << butoane
              << " buttons tried while a value is held" << std::endl;
    EXPECT_EQ(gresite, QStringList{}) << gresite.join(QStringLiteral("\n")).toStdString();
    EXPECT_GE(ferestre, 10);
}

namespace {

// The control the focus stands for: a combo for its line, a grid for its
// cell's editor, a date or spin box for its text.
QWidget* Controlul(QWidget* w)
{
    for (QWidget* p = w; p && !p->isWindow(); p = p->parentWidget())
        if (qobject_cast<Grid*>(p) || qobject_cast<QComboBox*>(p) || qobject_cast<QAbstractSpinBox*>(p))
            return p;
    return w;
}

QString NumeControl(const QWidget* w)
{
    if (!w)
        return QStringLiteral("(none)");
    if (!w->objectName().isEmpty())
        return w->objectName();
    if (const auto* b = qobject_cast<const QAbstractButton*>(w))
        return QStringLiteral("\"%1\"").arg(b->text());
    return QString::fromLatin1(w->metaObject()->className());
}

QString Sir(const QList<QWidget*>& l)
{
    QStringList n;
    for (const QWidget* w : l)
        n << NumeControl(w);
    return n.join(QStringLiteral(" > "));
}

// Lists whose typed text is itself the value (stored as typed): a text the
// list lacks is kept, shown as typed.
const std::pair<const char*, const char*> ListeCuOriceText[] = {
    {"frmAddCerere", "cboCerere_0"},  // the street
    {"frmAddCerere", "cboCerere_5"},  // the reason of the status
    {"frmAddMembru", "cboMembru_9"},  // the issuer of the identity card
    {"frmAddMembru", "cboMembru_10"}, // the school
    {"frmAddMembru", "cboMembru_11"}, // the reason of the member's status
    {"frmAddMembru", "cboMembru_13"}, // the school's place
    {"frmAddMembru", "cboMembru_15"}, // the reason a certificate expires
    {"frmMain", "cboStrada"},         // the search's street: a text searched for
};

bool IaOriceText(const QWidget& fereastra, const QWidget& lista)
{
    for (const auto& [f, l] : ListeCuOriceText)
        if (fereastra.objectName() == QLatin1String(f) && lista.objectName() == QLatin1String(l))
            return true;
    return false;
}

// What an adding window needs typed before its OK reaches its lists: the
// field its OK names (by the window and the field), and a text it takes.
const struct {
    const char* fereastra;
    const char* camp;
    const char* text;
} CampuriNecesare[] = {
    {"frmAddLuna", "txtAddLuna(0)", "2027"},
    {"frmAddCerere", "txtCerere_0", "18"},
    {"frmAddCerere", "txtCerere_1", "18"},
    {"frmAddCerere", "dtpData_0", "10.01.2027"},
    {"frmAddCerere", "txtCerere_5", "Sfantu Gheorghe"},
    {"frmAddCerere", "txtCerere_6", "Covasna"},
    // A member saved stays in the application's list: each OK a CNP of its own.
    {"frmAddMembru", "cboCNP", "1900101140018|1900101140026|1900101140034|1900101140042|1900101140050|"
                               "1900101140069|1900101140077|1900101140085|1900101140093|1900101140106"},
    {"frmAddMembru", "txtMembru_0", "Marin"},
    {"frmAddMembru", "txtMembru_1", "Vasile"},
    {"frmAddMembru", "txtMembru_2", "Vasile"},
    {"frmAddMembru", "txtMembru_3", "KV"},
    {"frmAddMembru", "txtMembru_4", "123456"},
    {"frmAddAnchete", "txtCerere(0)", "Ionescu Maria"},
    {"frmAddAnchete", "txtCerere(1)", "3"},
    {"frmAddAnchete", "txtCerere(2)", "60"},
    {"frmAdAdeverinte", "txtNrAdev", "123"},
    {"frmAdAdeverinte", "dtpDataExp", "31.12.2027"},
};

// The text for the field (the next of its texts, where it has several
// parted by "|"); null when OK names no field of the table.
QString TextNecesar(const QWidget& fereastra, const QWidget* camp)
{
    static std::map<QString, int> folosite;
    for (const auto& c : CampuriNecesare)
        if (camp && fereastra.objectName() == QLatin1String(c.fereastra) && camp->objectName() == QLatin1String(c.camp)) {
            const QStringList texte = QString::fromLatin1(c.text).split(u'|');
            int& n = folosite[fereastra.objectName() + u'|' + camp->objectName()];
            return texte[n++ % texte.size()];
        }
    return {};
}

// In every window the walk reaches, by the keys alone: the window opens with
// the focus on a field, not on its OK; Tab goes through its controls to the
// end and round to where it started, through and out of its grids, as the
// window shows them (OK, Renunt and Iesire last), and Shift+Tab goes back the
// same way; every button is reached by Tab and by a key; every list that
// takes typing, given a text it lacks or a blank and Tab, either holds it
// with a tip (Enter and Alt+O then say which list, and write nothing; Esc
// puts back what it showed), or keeps it as typed where the text is the
// value; never leaves it shown for nothing nor takes a row for it.
class TastePlimbate : public Plimbare {
protected:
    QStringList gresite;
    int ordini = 0;
    int liste = 0;
    int tinute = 0;
    int intrebari = 0; // windows closed by Esc and D to the discard question

    static qint64 Scrieri() { return BD().scalar(QStringLiteral("SELECT total_changes()")).toLongLong(); }

    // What the application's and the inquiry's editors need before an OK
    // reaches their lists: the file number, the dates, the county; the
    // inquiry's author, rooms and area.
    void dupaRegistru() override
    {
        Plimbare::dupaRegistru();
        BD().exec(QStringLiteral("UPDATE Familii SET NrDosar = '17', Judet = 'Covasna' WHERE FamilieID = 1"));
        BD().exec(QStringLiteral("UPDATE Cereri SET DataCerere = '2027-01-10', DataStare = '2027-01-15' WHERE CerereID = 1"));
        BD().exec(QStringLiteral("UPDATE Anchete SET Intocmitor = 'Ionescu Maria', NrCamere = '3', SuprUtila = '60' "
                                 "WHERE AnchetaID = 1"));
        // Every field of the town hall's data, which Date Primarie 2 needs.
        BD().exec(QStringLiteral("UPDATE DatePrimarie SET CodFiscal = '4404324', CodJudet = '14', Judet = 'Covasna', "
                                 "Localitate = 'Sfantu Gheorghe', Str = '1 Decembrie 1918', Nr = '2', Primar = 'Pop Ion', "
                                 "Secretar = 'Dan Ana', AsSocial = 'Ene Ioana', CNPAsSocial = '2800101141236', "
                                 "OfPostal = '1', CodPostal = '520008', TipLocalitate = 3"));
    }

    static bool AreCampDeScris(QWidget& fereastra)
    {
        for (QWidget* c : fereastra.findChildren<QWidget*>()) {
            if (c->window() != &fereastra || !c->isVisible() || !c->isEnabled())
                continue;
            if (auto* l = qobject_cast<QLineEdit*>(c); l && !l->isReadOnly() && CampAlLiniei(l))
                return true;
            if (qobject_cast<QDateTimeEdit*>(c))
                return true;
        }
        return false;
    }

    void cerceteaza(QWidget& fereastra) override
    {
        const QString nume = fereastra.objectName();
        if (!QTest::qWaitForWindowActive(&fereastra)) {
            gresite << nume + QStringLiteral(": never the active window");
            return;
        }
        // The focus a window opens with.
        if (auto* b = qobject_cast<QPushButton*>(QApplication::focusWidget());
            b && b->window() == &fereastra && b->isDefault() && AreCampDeScris(fereastra))
            gresite << nume + QStringLiteral(": opens with the focus on %1, not on a field").arg(NumeControl(b));
        // ... and shows it from the opening on, as after a Tab (the style
        // draws a focus frame only for a window keys moved in).
        if (QWidget* c = QApplication::focusWidget(); c && c->window() == &fereastra) {
            QStyleOption o;
            o.initFrom(c);
            if (!(o.state & QStyle::State_KeyboardFocusChange))
                gresite << nume + QStringLiteral(": its focus on %1 shows only after a Tab").arg(NumeControl(c));
        }
        grilaLaDeschidere(fereastra);
        tab(fereastra);
        butoane(fereastra);
        listele(fereastra);
        deschideri(fereastra);
        grilele(fereastra);
        listeGolite(fereastra);
    }

    // Every button of the window is reached by the keys: a Tab stop, and a
    // letter (its underlined one), a key of its own, Enter (the default
    // button) or Esc (Renunt). A group of page buttons, one of them chosen,
    // is one Tab stop whose buttons the arrows choose, as options are.
    void butoane(QWidget& fereastra)
    {
        for (QPushButton* b : fereastra.findChildren<QPushButton*>()) {
            if (b->window() != &fereastra || (b->isCheckable() && b->group() && b->group()->exclusive()))
                continue;
            ArataPagina(b);
            if (!b->isVisible())
                continue;
            const QString nume = fereastra.objectName() + u' ' + NumeControl(b);
            if (!(b->focusPolicy() & Qt::TabFocus))
                gresite << nume + QStringLiteral(": no Tab stop");
            const bool tasta = !QKeySequence::mnemonic(b->text()).isEmpty() || !b->shortcut().isEmpty() || b->isDefault()
                || b->objectName() == QLatin1String("cmdCancel");
            if (!tasta)
                gresite << nume + QStringLiteral(": no letter or key");
            // Its letter is no other button's shown with it (the same letter
            // on two would press neither).
            const QKeySequence litera = QKeySequence::mnemonic(b->text());
            if (!litera.isEmpty())
                for (QPushButton* alt : fereastra.findChildren<QPushButton*>())
                    if (alt != b && alt->window() == &fereastra && alt->isVisible()
                        && (QKeySequence::mnemonic(alt->text()) == litera || alt->shortcut() == litera))
                        gresite << nume + QStringLiteral(": %1 is %2's letter too")
                                              .arg(litera.toString(), NumeControl(alt));
        }
    }

    // Once its buttons were walked, a window that asks before typed work is
    // lost is given a change in a text field and Esc, then D to "Renuntati la
    // modificarile facute?": it closes having written nothing, and the keys
    // are back in the window that opened it.
    void laSfarsit(QWidget& fereastra) override
    {
        Renuntare* r = Renuntare::a(&fereastra);
        if (!r || !fereastra.isVisible())
            return;
        const QString nume = fereastra.objectName();
        QLineEdit* linie = nullptr;
        for (const auto& [l, camp] : LiniiText(fereastra)) {
            ArataPagina(camp);
            if (l == camp && camp->isVisible() && camp->isEnabled() && !l->isReadOnly()) {
                linie = l;
                break;
            }
        }
        if (!linie)
            return;
        Activeaza(fereastra);
        linie->setFocus(Qt::TabFocusReason);
        Asteapta();
        if (!FocusIn(linie))
            return;
        QTest::keyClick(linie, Qt::Key_End);
        Tasteaza(linie, QStringLiteral("Zq"));
        if (!r->modificat())
            return; // a field the question does not look at
        ++intrebari;
        QWidget* deschizator = Deschizator(&fereastra);
        sui->clear();
        sui->answer(Answer::Yes);
        const qint64 scrieri = Scrieri();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        Asteapta();
        if (!sui->allRepliesUsed()) {
            gresite << nume + QStringLiteral(": Esc after a change asked nothing");
            sui->clear();
            return;
        }
        if (fereastra.isVisible())
            gresite << nume + QStringLiteral(": D to the question left the window open");
        if (Scrieri() != scrieri)
            gresite << nume + QStringLiteral(": D to the question wrote to the register");
        if (deschizator && !QTest::qWaitFor([&] { return QApplication::activeWindow() == deschizator; }, 5000))
            gresite << nume + QStringLiteral(": the keys went to %1, not back to %2")
                                  .arg(NumeControl(QApplication::activeWindow()), NumeControl(deschizator));
    }

    // A button that closes the window: its OK (the default button), Renunt, Iesire.
    static bool Inchide(const QWidget* w)
    {
        const auto* b = qobject_cast<const QPushButton*>(w);
        if (!b)
            return false;
        QString text = b->text();
        text.remove(u'&');
        return b->isDefault() || b->objectName() == QLatin1String("cmdCancel") || text.startsWith(QLatin1String("Renunt"))
            || text.startsWith(QLatin1String("Iesire"));
    }

    // Tab follows what the eye sees: from each control to the next, never
    // back left on the same row nor up in the same column (up to another
    // column on the right is the next column's start); OK, Renunt and Iesire
    // come last, one after the other.
    void dupaAsezare(QWidget& fereastra, const QList<QWidget*>& sir)
    {
        const QString nume = fereastra.objectName();
        QList<qsizetype> inchid;
        for (qsizetype i = 0; i < sir.size(); ++i)
            if (Inchide(sir[i]))
                inchid << i;
        // The round as the clerk meets it: from the control after the closing buttons.
        qsizetype start = 0;
        if (!inchid.isEmpty()) {
            qsizetype ultim = inchid.last();
            // A run of closing buttons that wraps round the end.
            if (inchid.first() == 0)
                for (qsizetype k = 0; k + 1 < inchid.size() && inchid[k + 1] == inchid[k] + 1; ++k)
                    ultim = inchid[k + 1];
            start = (ultim + 1) % sir.size();
        }
        QList<QWidget*> runda;
        for (qsizetype i = 0; i < sir.size(); ++i)
            runda << sir[(start + i) % sir.size()];
        qsizetype primaInchidere = runda.size();
        for (qsizetype i = 0; i < runda.size(); ++i)
            if (Inchide(runda[i])) {
                primaInchidere = i;
                break;
            }
        const auto loc = [&](QWidget* w) { return QRect(w->mapTo(&fereastra, QPoint(0, 0)), w->size()); };
        // A button in the row of OK and Renunt, between them as the row shows it, is of that row.
        const auto inRand = [&](QWidget* w) {
            const QRect a = loc(runda[primaInchidere]), b = loc(w);
            return qobject_cast<QPushButton*>(w) && b.top() < a.bottom() && a.top() < b.bottom();
        };
        for (qsizetype i = primaInchidere; i < runda.size(); ++i)
            if (!Inchide(runda[i]) && !inRand(runda[i])) {
                gresite << nume + QStringLiteral(": Tab reaches %1 after %2 (OK, Renunt, Iesire last): %3")
                                      .arg(NumeControl(runda[i]), NumeControl(runda[primaInchidere]), Sir(runda));
                break;
            }
        for (qsizetype i = 1; i < primaInchidere; ++i) {
            const QRect a = loc(runda[i - 1]), b = loc(runda[i]);
            const bool acelasiRand = b.top() < a.bottom() && a.top() < b.bottom();
            QString gresit;
            if (acelasiRand && b.right() < a.left())
                gresit = QStringLiteral("back left");
            else if (!acelasiRand && b.bottom() < a.top() && b.left() <= a.right())
                gresit = QStringLiteral("back up");
            if (!gresit.isEmpty())
                gresite << nume + QStringLiteral(": Tab goes %1 from %2 to %3: %4")
                                      .arg(gresit, NumeControl(runda[i - 1]), NumeControl(runda[i]), Sir(runda));
        }
    }

    // The controls Tab (or Shift+Tab) goes through from the focus until the
    // focus is back where it started; empty when it never comes back.
    QList<QWidget*> ocol(QWidget& fereastra, bool inainte)
    {
        QWidget* start = Controlul(QApplication::focusWidget());
        QList<QWidget*> sir{start};
        int peLoc = 0;
        for (int pas = 0; pas < 4000; ++pas) {
            QWidget* f = QApplication::focusWidget();
            if (!f || f->window() != &fereastra || !fereastra.isVisible()) {
                gresite << fereastra.objectName()
                               + QStringLiteral(": %1 took the focus out of the window after %2")
                                     .arg(inainte ? QStringLiteral("Tab") : QStringLiteral("Shift+Tab"), Sir(sir));
                return {};
            }
            auto* g = qobject_cast<Grid*>(Controlul(f));
            const QPoint celula = g ? QPoint(g->ActiveCol(), g->ActiveRow()) : QPoint();
            if (inainte)
                QTest::keyClick(f, Qt::Key_Tab);
            else
                QTest::keyClick(f, Qt::Key_Backtab, Qt::ShiftModifier);
            Asteapta();
            QWidget* acum = Controlul(QApplication::focusWidget());
            // A start that is no Tab stop (a page that has the keys when its
            // window opens): the round starts at the first control Tab reaches.
            if (pas == 0 && !(start->focusPolicy() & Qt::TabFocus) && acum != start) {
                start = acum;
                sir = {acum};
                continue;
            }
            // Round to the start (in a window of one control, at once).
            if (acum == start && (acum != sir.last() || (sir.size() == 1 && !g)))
                return sir;
            if (acum == sir.last() && (!g || celula == QPoint(g->ActiveCol(), g->ActiveRow()))) {
                if (++peLoc < 3)
                    continue;
                gresite << fereastra.objectName()
                               + QStringLiteral(": %1 stays on %2 after %3")
                                     .arg(inainte ? QStringLiteral("Tab") : QStringLiteral("Shift+Tab"), NumeControl(acum), Sir(sir));
                return {};
            }
            peLoc = 0;
            if (acum != sir.last())
                sir << acum;
        }
        gresite << fereastra.objectName() + QStringLiteral(": Tab never came back to %1: %2").arg(NumeControl(start), Sir(sir));
        return {};
    }

    void tab(QWidget& fereastra)
    {
        if (!QApplication::focusWidget() || QApplication::focusWidget()->window() != &fereastra) {
            QTest::keyClick(&fereastra, Qt::Key_Tab);
            Asteapta();
        }
        if (!QApplication::focusWidget() || QApplication::focusWidget()->window() != &fereastra)
            return; // nothing in the window takes the focus
        sui->clear();
        const QList<QWidget*> inainte = ocol(fereastra, true);
        if (inainte.isEmpty())
            return;
        const QList<QWidget*> inapoi = ocol(fereastra, false);
        if (inapoi.isEmpty())
            return;
        ++ordini;
        dupaAsezare(fereastra, inainte);
        QList<QWidget*> asteptat{inainte.first()};
        for (qsizetype i = inainte.size() - 1; i > 0; --i)
            asteptat << inainte[i];
        if (inapoi != asteptat)
            gresite << fereastra.objectName()
                           + QStringLiteral(": Shift+Tab goes %1, Tab went %2").arg(Sir(inapoi), Sir(inainte));
        // Every control that takes Tab is on the way (a group of options by its chosen one).
        for (QWidget* c : fereastra.findChildren<QWidget*>()) {
            if (c->window() != &fereastra || !c->isVisible() || !c->isEnabled() || !(c->focusPolicy() & Qt::TabFocus)
                || c->focusProxy() || qobject_cast<QRadioButton*>(c) || Controlul(c) != c)
                continue;
            if (!inainte.contains(c))
                gresite << fereastra.objectName()
                               + QStringLiteral(": Tab never reaches %1 (%2)").arg(NumeControl(c), Sir(inainte));
        }
    }

    void listele(QWidget& fereastra)
    {
        QList<QPointer<QComboBox>> toate;
        for (QComboBox* c : fereastra.findChildren<QComboBox*>())
            toate << c;
        // A text the list lacks, and a single blank: neither chooses a row.
        for (const QString& text : {QStringLiteral("Qzx"), QStringLiteral(" ")})
        for (const QPointer<QComboBox>& p : toate) {
            QComboBox* c = p.data();
            if (!c || c->window() != &fereastra || !fereastra.isVisible() || !c->isEditable())
                continue;
            ArataPagina(c);
            if (!c->isVisible() || !c->isEnabled())
                continue;
            const QString nume = fereastra.objectName() + u' ' + NumeControl(c) + QStringLiteral(" \"%1\"").arg(text);
            Activeaza(fereastra);
            c->setFocus(Qt::TabFocusReason);
            Asteapta();
            if (!FocusIn(c)) {
                gresite << nume + QStringLiteral(": takes no focus");
                continue;
            }
            ++liste;
            const QString inainte = c->currentText();
            c->lineEdit()->selectAll();
            QToolTip::hideText();
            Tasteaza(c, text);
            sui->clear();
            const qint64 scrieri = Scrieri();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            Asteapta();
            if (FocusIn(c) && !QToolTip::isVisible()) {
                // The first Tab closed the list a combo offered.
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                Asteapta();
            }
            if (FocusIn(c) && QToolTip::isVisible() && c->currentText() == text) {
                ++tinute;
                // What OK says, by Enter and by Alt+O: the list by its name and the text.
                QList<QKeyCombination> taste;
                bool areOk = false;
                for (QPushButton* b : fereastra.findChildren<QPushButton*>())
                    areOk = areOk || (b->isDefault() && b->isVisible() && b->isEnabled() && b->window() == &fereastra);
                if (areOk)
                    taste << QKeyCombination(Qt::Key_Return);
                if (ApasaButon(c, std::make_unique<QKeyEvent>(QEvent::KeyPress, Qt::Key_O, Qt::AltModifier).get()))
                    taste << QKeyCombination(Qt::AltModifier, Qt::Key_O);
                for (const QKeyCombination t : taste) {
                    sui->clear();
                    QTest::keyClick(QApplication::focusWidget(), t.key(), t.keyboardModifiers());
                    Asteapta();
                    const QStringList m = sui->messages();
                    if (!fereastra.isVisible()) {
                        gresite << nume + QStringLiteral(": %1 closed the window").arg(QKeySequence(t).toString());
                        return;
                    }
                    if (m.size() != 1 || !m[0].startsWith(QStringLiteral("Campul \"")) || !m[0].contains(u'"' + text + u'"'))
                        gresite << nume + QStringLiteral(": %1 said [%2]").arg(QKeySequence(t).toString(), m.join(u'|'));
                    if (!FocusIn(c) || c->currentText() != text)
                        gresite << nume + QStringLiteral(": %1 took the text from the list").arg(QKeySequence(t).toString());
                }
                if (Scrieri() != scrieri)
                    gresite << nume + QStringLiteral(": wrote to the register while the list held \"%1\"").arg(text);
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
                Asteapta();
                if (QApplication::activePopupWidget())
                    gresite << nume + QStringLiteral(": Esc left a list open over the window, which keeps the keys");
                if (c->currentText() != inainte)
                    gresite << nume + QStringLiteral(": Esc left \"%1\", not \"%2\"").arg(c->currentText(), inainte);
            } else if (!sui->messages().isEmpty() && c->currentText() == inainte) {
                // Refused with a message, the list showing again what it held.
            } else if (FocusIn(c)) {
                gresite << nume + QStringLiteral(": held \"%1\" with no tip").arg(c->currentText());
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            } else if (text.trimmed().isEmpty() && !qobject_cast<ListaCodata*>(c) && c->currentText().isEmpty()
                       && inainte.isEmpty()) {
                // A list of texts alone (a subscriber's code) left empty as it was: nothing chosen.
            } else if (!IaOriceText(fereastra, *c)) {
                gresite << nume + QStringLiteral(": a text not in the list left it as \"%1\", not held").arg(c->currentText());
            } else if (c->currentText() != text && !(text.trimmed().isEmpty() && c->currentText().isEmpty())) {
                // Where the text is the value, a blank is no text.
                gresite << nume + QStringLiteral(": a text typed became \"%1\"").arg(c->currentText());
            }
            if (fereastra.isVisible() && c->currentText() != inainte)
                c->setEditText(inainte);
        }
    }

    // --- Lists emptied, grids typed in, lists opened ---------------------

    int golite = 0;   // coded lists emptied by the keys, then OK
    int refuzate = 0; // ... refused, the keys put on the list, nothing written
    int numite = 0;   // ... of them named "Selectati din lista: <its label>!"
    int primite = 0;  // ... saved, the list stored as none
    QStringList salvateGoale; // ... which
    QStringList oprite; // OK stopped by another field: the list not judged
    int grile = 0;    // grid cells typed in, then Enter
    int grileLaDeschidere = 0; // windows opening with the keys in a grid
    int bife = 0;     // check-lists ticked by Space, then Enter
    int deschise = 0; // combos opened by Alt+Down

    // The register's rows, by table and rowid.
    using Instantaneu = std::map<QString, std::map<qint64, QVariantList>>;
    static Instantaneu Fotografie()
    {
        Instantaneu f;
        for (const Row& t : BD().query(
                 QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%'"))) {
            auto& randuri = f[t.text(QStringLiteral("name"))];
            BD().forEach(QStringLiteral("SELECT rowid, * FROM \"%1\"").arg(t.text(QStringLiteral("name"))), {},
                         [&](const Row& r) {
                             QVariantList v;
                             for (int i = 1; i < r.size(); ++i)
                                 v << r.value(i);
                             randuri[r.value(0).toLongLong()] = v;
                         });
        }
        return f;
    }

    // A cell a save wrote: its old value (none for a new row) and its new one.
    struct Scris {
        QString unde;
        QVariant vechi, nou;
        bool randNou = false;
    };
    static QList<Scris> Diferente(const Instantaneu& inainte, const Instantaneu& dupa)
    {
        QList<Scris> d;
        for (const auto& [tabela, randuri] : dupa) {
            const auto t = inainte.find(tabela);
            QStringList coloane;
            for (const ColumnInfo& c : BD().columns(tabela))
                coloane << c.name;
            for (const auto& [rowid, valori] : randuri) {
                const QVariantList* vechi = nullptr;
                if (t != inainte.end())
                    if (const auto r = t->second.find(rowid); r != t->second.end())
                        vechi = &r->second;
                for (qsizetype i = 0; i < valori.size(); ++i)
                    if (!vechi || i >= vechi->size() || (*vechi)[i] != valori[i])
                        d << Scris{QStringLiteral("%1.%2 #%3").arg(tabela, coloane.value(i)).arg(rowid),
                                   vechi && i < vechi->size() ? (*vechi)[i] : QVariant(), valori[i], !vechi};
            }
        }
        return d;
    }

    // The register put back as the snapshot holds it, after a save the
    // walk made: the window shown again meets the rows it loaded, so its
    // next OK is judged on its lists, not refused as changed meanwhile.
    static void PuneInapoi(const Instantaneu& poza)
    {
        BD().exec(QStringLiteral("PRAGMA foreign_keys = OFF"));
        // Twice: a table's triggers may change another one put back before.
        for (int pas = 0; pas < 2; ++pas) {
            const Instantaneu acum = Fotografie();
            Tranzactie t(BD());
            for (const auto& [tabela, randuri] : poza) {
                if (const auto a = acum.find(tabela); a != acum.end() && a->second == randuri)
                    continue;
                QStringList coloane{QStringLiteral("rowid")}, semne{QStringLiteral("?")};
                for (const ColumnInfo& c : BD().columns(tabela)) {
                    coloane << u'"' + c.name + u'"';
                    semne << QStringLiteral("?");
                }
                BD().exec(QStringLiteral("DELETE FROM \"%1\"").arg(tabela));
                const QString sql = QStringLiteral("INSERT INTO \"%1\" (%2) VALUES (%3)")
                                        .arg(tabela, coloane.join(u','), semne.join(u','));
                for (const auto& [rowid, valori] : randuri) {
                    Params p{rowid};
                    for (const QVariant& v : valori)
                        p << Param(v);
                    BD().exec(sql, p);
                }
            }
            t.commit();
        }
        BD().exec(QStringLiteral("PRAGMA foreign_keys = ON"));
    }

    static QByteArray FisierSetari()
    {
        QFile f(CaleSetari());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // The window's OK: its default button, or the one named so.
    static QPushButton* ButonOk(QWidget& fereastra)
    {
        QPushButton* ok = nullptr;
        for (QPushButton* b : fereastra.findChildren<QPushButton*>())
            if (b->window() == &fereastra && (b->isDefault() || b->objectName() == QLatin1String("cmdOK")) && b->isVisible()
                && b->isEnabled())
                ok = b;
        return ok;
    }

    // A list that takes only its own rows (a coded list, or a combo of rows
    // with the field behaviour): its line has the list's typing.
    static bool EsteListaDeRanduri(const QComboBox* c)
    {
        return c->isEditable() && c->lineEdit()
            && c->lineEdit()->findChild<QObject*>(QStringLiteral("TastareLista"), Qt::FindDirectChildrenOnly);
    }

    // A window the check closed (a save taken, Enter pressing OK) is shown
    // again for the rest of the walk.
    void redeschide(QWidget& fereastra)
    {
        if (!fereastra.isVisible()) {
            fereastra.show();
            Asteapta();
        }
        Activeaza(fereastra);
    }

    // Every coded list of the window, a row chosen in it, is emptied by the
    // keys (Ctrl+A, BackSpace, Tab), then OK: a list the record needs is
    // named ("Selectati din lista: ...", the focus on it), the window stays
    // open and nothing is written (nor the settings file); a list it may
    // lack is saved as none: no row left behind in the combo, and no cell
    // written with the row it showed before it was emptied.
    void listeGolite(QWidget& fereastra)
    {
        if (&fereastra == w.get() || !ButonOk(fereastra))
            return;
        QList<QPointer<QComboBox>> liste;
        for (QComboBox* c : fereastra.findChildren<QComboBox*>())
            if (EsteListaDeRanduri(c) && !IaOriceText(fereastra, *c))
                liste << c;
        if (liste.isEmpty())
            return;
        // A row in every list first, as the clerk fills the window in: each
        // list emptied is then the one OK meets empty.
        for (QComboBox* c : liste)
            for (int r = 0; r < c->count() && RandDupaText(c) < 0; ++r)
                if (!c->itemText(r).trimmed().isEmpty())
                    c->setCurrentIndex(r);
        const bool stergeLaInchidere = fereastra.testAttribute(Qt::WA_DeleteOnClose);
        fereastra.setAttribute(Qt::WA_DeleteOnClose, false);
        Instantaneu poza = Fotografie();
        for (const QPointer<QComboBox>& p : liste) {
            QComboBox* c = p.data();
            if (!c || c->window() != &fereastra)
                continue;
            redeschide(fereastra);
            ArataPagina(c);
            if (!c->isVisible() || !c->isEnabled() || c->count() == 0)
                continue;
            const QString nume = fereastra.objectName() + u' ' + NumeControl(c);
            const int randInainte = c->currentIndex();
            const QString textInainte = c->currentText();
            // Another row than the one shown, chosen as the clerk would.
            const int aratat = RandDupaText(c);
            int rand = -1;
            for (int r = 0; r < c->count() && rand < 0; ++r)
                if (r != aratat && !c->itemText(r).trimmed().isEmpty())
                    rand = r;
            if (rand < 0)
                continue;
            const qint64 codAratat = aratat >= 0 ? c->itemData(aratat).toLongLong() : 0;
            c->setCurrentIndex(rand);
            const QString textAles = c->itemText(rand);
            const qint64 codAles = c->itemData(rand).toLongLong();
            Activeaza(fereastra);
            c->setFocus(Qt::TabFocusReason);
            Asteapta();
            if (!FocusIn(c))
                continue;
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            Asteapta();
            if (FocusIn(c) && !QToolTip::isVisible()) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                Asteapta();
            }
            // Put back as it was; a list that showed no row keeps the row
            // chosen, so that it stops no later list's OK.
            const auto pune = [&] {
                if (!p)
                    return;
                if (aratat < 0) {
                    c->setCurrentIndex(rand);
                    c->setEditText(textAles);
                    return;
                }
                c->setCurrentIndex(randInainte);
                c->setEditText(textInainte);
            };
            if (!c->currentText().isEmpty() || FocusIn(c)) {
                gresite << nume + QStringLiteral(": emptied by the keys, shows \"%1\"%2")
                                      .arg(c->currentText(), FocusIn(c) ? QStringLiteral(" and keeps the keys") : QString());
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
                pune();
                continue;
            }
            ++golite;
            if (c->currentIndex() >= 0)
                gresite << nume + QStringLiteral(": emptied, still on row %1 \"%2\"").arg(c->currentIndex()).arg(c->itemText(c->currentIndex()));
            QPushButton* ok = ButonOk(fereastra);
            if (!ok) {
                pune();
                continue;
            }
            const qint64 scrieri = Scrieri();
            const QByteArray setariInainte = FisierSetari();
            QStringList m;
            // A field of an adding window that OK names before the lists is
            // typed in (CampuriNecesare), and OK pressed again.
            // Each field once: one named again is not what stops OK.
            QList<QWidget*> tastate;
            for (int incercare = 0; incercare < 8; ++incercare) {
                sui->clear();
                // By its letter where it has one, as the clerk presses it (the
                // button shows itself pressed a moment, then acts); else a click.
                if (const QKeySequence litera = QKeySequence::mnemonic(ok->text()); !litera.isEmpty()) {
                    const QPointer<QPushButton> buton(ok);
                    QTest::keyClick(QApplication::focusWidget(), litera[0].key(), litera[0].keyboardModifiers());
                    (void)QTest::qWaitFor([&] { return !buton || !buton->isDown(); }, 5000);
                } else {
                    ok->click();
                }
                Asteapta();
                m = sui->messages();
                QWidget* camp = QApplication::focusWidget();
                const QString text = fereastra.isVisible() && !m.isEmpty() && !FocusIn(c) ? TextNecesar(fereastra, camp) : QString();
                if (text.isNull() || Scrieri() != scrieri || tastate.contains(camp))
                    break;
                tastate << camp;
                QTest::keyClick(camp, Qt::Key_A, Qt::ControlModifier);
                Tasteaza(camp, text);
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                Asteapta();
            }
            const bool deschisa = fereastra.isVisible();
            const bool scris = Scrieri() != scrieri || FisierSetari() != setariInainte;
            const QString eticheta = NumeCamp(c);
            // Named by the shared words and its label, or by the window's
            // own words (as the system words them) with the keys put on it.
            const bool numita = !eticheta.isEmpty() && m.contains(MesajListaNealeasa(c));
            if (deschisa && !m.isEmpty() && (numita || FocusIn(c))) {
                ++refuzate;
                if (numita)
                    ++numite;
                else if (m.contains(MesajListaNealeasa(c)))
                    gresite << nume + QStringLiteral(": refused as \"%1\", a list with no label").arg(MesajListaNealeasa(c));
                if (scris)
                    gresite << nume + QStringLiteral(": refused, yet written");
            } else if (deschisa && !m.isEmpty()) {
                oprite << nume + QStringLiteral(" [%1] at %2").arg(m.join(u'|'), NumeControl(QApplication::focusWidget()));
            } else if (!deschisa || scris) {
                ++primite;
                salvateGoale << nume;
                const Instantaneu dupa = Fotografie();
                for (const Scris& s : Diferente(poza, dupa)) {
                    const bool text = s.nou.typeId() == QMetaType::QString && textAles.trimmed().size() >= 3
                        && s.nou.toString().trimmed().compare(textAles.trimmed(), Qt::CaseInsensitive) == 0;
                    const bool cod = !s.randNou && codAles != 0 && codAles != codAratat
                        && s.nou.typeId() != QMetaType::QString && s.nou.toLongLong() == codAles
                        && s.vechi.toLongLong() == codAratat;
                    if (text || cod)
                        gresite << nume + QStringLiteral(": emptied, saved %1 as \"%2\" (the row chosen before)")
                                              .arg(s.unde, s.nou.toString());
                }
                PuneInapoi(poza);
            } else {
                gresite << nume + QStringLiteral(": OK neither named the list nor saved [%1]").arg(m.join(u'|'));
            }
            if (!p)
                break;
            redeschide(fereastra);
            pune();
        }
        redeschide(fereastra);
        fereastra.setAttribute(Qt::WA_DeleteOnClose, stergeLaInchidere);
    }

    // The current cell of a grid that has the keys when its window opens
    // is a cell of the sheet, shown on screen and framed as current.
    void grilaLaDeschidere(QWidget& fereastra)
    {
        auto* g = qobject_cast<Grid*>(Controlul(QApplication::focusWidget()));
        if (!g || g->window() != &fereastra)
            return;
        ++grileLaDeschidere;
        const QString nume = fereastra.objectName() + u' ' + NumeControl(g);
        if (g->ActiveRow() < 1 || g->ActiveRow() >= g->Rows() || g->ActiveCol() < 0 || g->ActiveCol() >= g->Cols())
            gresite << nume + QStringLiteral(": opens with the keys on no cell (%1, %2)").arg(g->ActiveRow()).arg(g->ActiveCol());
        else if (!g->CellRect(g->ActiveRow(), g->ActiveCol()).intersects(g->viewport()->rect()))
            gresite << nume + QStringLiteral(": opens with its current cell off screen");
        else if (!g->Style().ShowFocusRect)
            gresite << nume + QStringLiteral(": opens with the keys on a cell it does not frame");
    }

    // A value typed into the cell and Enter: the cell takes it, or holds it
    // in its editor with a tip; Enter never closes the window leaving it
    // untaken. A cell that opens no editor is left alone.
    void tasteazaInCelula(QWidget& fereastra, Grid& g, int r, int c)
    {
        const QString nume = fereastra.objectName() + u' ' + NumeControl(&g) + QStringLiteral(" cell %1,%2").arg(r).arg(c);
        Activeaza(fereastra);
        g.setFocus(Qt::TabFocusReason);
        g.SetActiveCell(r, c);
        if (g.ActiveRow() != r || g.ActiveCol() != c || !g.StartEdit())
            return;
        g.CancelEdit();
        Asteapta();
        if (!FocusIn(&g))
            return;
        ++grile;
        const QString text = g.Cell(r, c).Text() == QLatin1String("7") ? QStringLiteral("8") : QStringLiteral("7");
        Tasteaza(&g, text);
        Asteapta();
        if (!g.IsEditing()) {
            gresite << nume + QStringLiteral(": typing \"%1\" opens no editor").arg(text);
            return;
        }
        sui->clear();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        Asteapta();
        const QString ramas = g.Cell(r, c).Text();
        const bool luat = ramas == text || NumarDin(ramas) == text.toLongLong();
        if (!fereastra.isVisible()) {
            if (!luat)
                gresite << nume + QStringLiteral(": Enter closed the window, \"%1\" typed not taken (\"%2\")").arg(text, ramas);
            redeschide(fereastra);
        } else if (g.IsEditing()) {
            if (!QToolTip::isVisible())
                gresite << nume + QStringLiteral(": Enter left \"%1\" in the editor, no tip").arg(text);
            g.CancelEdit();
        } else if (!luat) {
            gresite << nume + QStringLiteral(": Enter dropped \"%1\" typed, the cell shows \"%2\"%3")
                                  .arg(text, ramas, sui->messages().isEmpty() ? QString() : u' ' + sui->messages().join(u'|'));
        }
        Asteapta();
    }

    // In every grid that takes typing, a value typed into a cell and Enter:
    // the cell takes it (or holds it with a tip), and Enter never closes the
    // window leaving the text untaken. In a check-list, Space ticks the row
    // and Enter keeps the tick.
    void grilele(QWidget& fereastra)
    {
        const bool stergeLaInchidere = fereastra.testAttribute(Qt::WA_DeleteOnClose);
        fereastra.setAttribute(Qt::WA_DeleteOnClose, false);
        QList<QPointer<Grid>> toate;
        for (Grid* g : fereastra.findChildren<Grid*>())
            toate << g;
        for (const QPointer<Grid>& p : toate) {
            Grid* g = p.data();
            if (!g || g->window() != &fereastra)
                continue;
            redeschide(fereastra);
            ArataPagina(g);
            if (!g->isVisible() || !g->isEnabled() || g->ReadOnly() || g->Rows() < 2)
                continue;
            g->setFocus(Qt::TabFocusReason);
            Asteapta();
            // The cell the keys are on, then every cell that takes typing
            // on its row and on the grid's last row (where Enter has no row
            // below to go to).
            QList<QPoint> celule{QPoint(g->ActiveCol(), std::max(1, g->ActiveRow()))};
            for (const int r : {celule[0].y(), g->Rows() - 1})
                for (int c = 0; c < g->Cols(); ++c)
                    if (!celule.contains(QPoint(c, r)))
                        celule << QPoint(c, r);
            for (const QPoint& celula : celule) {
                if (!p || !fereastra.isVisible())
                    break;
                tasteazaInCelula(fereastra, *g, celula.y(), celula.x());
            }
        }
        for (QListWidget* l : fereastra.findChildren<QListWidget*>()) {
            if (l->window() != &fereastra || !fereastra.isVisible())
                continue;
            ArataPagina(l);
            // A row with a tick box of its own.
            const auto bifabil = [](const QListWidgetItem* i) {
                return i && (i->flags() & Qt::ItemIsUserCheckable) && i->data(Qt::CheckStateRole).isValid();
            };
            QListWidgetItem* bifa = l->currentItem();
            for (int i = 0; i < l->count() && !bifabil(bifa); ++i)
                bifa = l->item(i);
            if (!l->isVisible() || !l->isEnabled() || !bifabil(bifa))
                continue;
            const QString nume = fereastra.objectName() + u' ' + NumeControl(l);
            Activeaza(fereastra);
            l->setFocus(Qt::TabFocusReason);
            l->setCurrentItem(bifa);
            Asteapta();
            if (!FocusIn(l))
                continue;
            ++bife;
            const Qt::CheckState inainte = bifa->checkState();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
            Asteapta();
            if (bifa->checkState() == inainte) {
                gresite << nume + QStringLiteral(": Space ticks nothing");
                continue;
            }
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            Asteapta();
            if (bifa->checkState() == inainte)
                gresite << nume + QStringLiteral(": Enter dropped the tick");
            redeschide(fereastra);
            bifa->setCheckState(inainte);
        }
        fereastra.setAttribute(Qt::WA_DeleteOnClose, stergeLaInchidere);
    }

    // Every combo opens by Alt+Down on its row (the row its text names in
    // one that takes typing), the first when none is chosen, highlighted;
    // Down moves one row on; Esc closes it with the combo as it was.
    void deschideri(QWidget& fereastra)
    {
        QList<QPointer<QComboBox>> toate;
        for (QComboBox* c : fereastra.findChildren<QComboBox*>())
            toate << c;
        for (const QPointer<QComboBox>& p : toate) {
            QComboBox* c = p.data();
            if (!c || c->window() != &fereastra || !fereastra.isVisible())
                continue;
            ArataPagina(c);
            if (!c->isVisible() || !c->isEnabled() || c->count() < 2)
                continue;
            const QString nume = fereastra.objectName() + u' ' + NumeControl(c);
            Activeaza(fereastra);
            c->setFocus(Qt::TabFocusReason);
            Asteapta();
            if (!FocusIn(c))
                continue;
            const int randInainte = c->currentIndex();
            const QString textInainte = c->currentText();
            int asteptat = c->isEditable() ? RandDupaText(c) : c->currentIndex();
            if (asteptat < 0)
                asteptat = 0;
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down, Qt::AltModifier);
            QAbstractItemView* v = c->view();
            if (!QTest::qWaitFor([&] { return v->isVisible(); }, 5000)) {
                gresite << nume + QStringLiteral(": Alt+Down opens no list");
                continue;
            }
            ++deschise;
            const QModelIndex curent = v->currentIndex();
            if (curent.row() != asteptat)
                gresite << nume + QStringLiteral(": opens on row %1, not %2 \"%3\"").arg(curent.row()).arg(asteptat).arg(c->itemText(asteptat));
            else if (!v->selectionModel()->isSelected(curent))
                gresite << nume + QStringLiteral(": opens on row %1 not highlighted").arg(asteptat);
            else {
                QTest::keyClick(v, Qt::Key_Down);
                Asteapta();
                if (v->currentIndex().row() != std::min(asteptat + 1, c->count() - 1))
                    gresite << nume + QStringLiteral(": Down from row %1 goes to row %2").arg(asteptat).arg(v->currentIndex().row());
            }
            QTest::keyClick(v, Qt::Key_Escape);
            Asteapta();
            if (v->isVisible()) {
                gresite << nume + QStringLiteral(": Esc leaves its list open");
                c->hidePopup();
            }
            if (c->currentIndex() != randInainte || c->currentText() != textInainte) {
                gresite << nume + QStringLiteral(": Esc on its open list changed it to \"%1\"").arg(c->currentText());
                c->setCurrentIndex(randInainte);
                c->setEditText(textInainte);
            }
        }
    }
};

} // namespace

TEST_F(TastePlimbate, EveryWindowByKeysTabGoesRoundAndBackAndNoListDropsATextItLacks)
{
    plimbaTot();
    std::cout << ferestre.size() << " windows, " << ordini << " Tab orders walked round and back, " << liste
              << " editable lists given a text they lack or a blank (" << tinute << " held), " << intrebari
              << " windows left by Esc and D; " << golite << " coded lists emptied then OK (" << refuzate
              << " refused, " << numite << " of them by the shared words, " << primite << " saved as none, " << oprite.size() << " stopped by another field), " << grile
              << " grid cells typed in then Enter, " << grileLaDeschidere
              << " windows opening with the keys on a grid's cell, " << bife << " check-lists ticked then Enter, " << deschise
              << " combos opened by Alt+Down:\n  "
              << ferestre.join(QStringLiteral("\n  ")).toStdString() << "\nLists saved as none:\n  "
              << salvateGoale.join(QStringLiteral(", ")).toStdString() << "\nOK stopped by another field:\n  "
              << oprite.join(QStringLiteral("\n  ")).toStdString() << std::endl;
    EXPECT_EQ(gresite, QStringList{}) << gresite.join(QStringLiteral("\n")).toStdString();
    aAjunsLa({"frmAddCerere", "frmAddMembru", "frmAddVenituri", "frmBife", "frmAddAnchete", "frmAddDispozitie",
              "frmRapoarte", "frmGeneral", "frmLogin", "frmListaActeExpira", "frmAdeverinte", "frmAdAdeverinte",
              "frmMotiv", "frmAnexa2", "frmGrid", "QFileDialog", "frmUpdateLog"});
    EXPECT_GE(ordini, 20);
    EXPECT_GE(tinute, 10);
    EXPECT_GE(intrebari, 5);
    EXPECT_GE(golite, 50);
    EXPECT_GE(refuzate, 25);
    EXPECT_GE(primite, 15);
    // Every emptied list judged: an OK stopped by another field needs that
    // field in CampuriNecesare.
    EXPECT_EQ(oprite, QStringList{}) << oprite.join(u'\n').toStdString();
    EXPECT_GE(grile, 4);
    EXPECT_GE(bife, 2);
    EXPECT_GE(deschise, 90);
}

namespace {

// The questions of the program, each by its opening: those whose "Da" cannot
// be undone (an archive, a deletion, a bulk generation, an import, changes
// thrown away), and those whose "Da" loses nothing (a print, a save the
// clerk asked for, leaving the program).
const char* const Ireversibile[] = {
    "Sigur doriti sa stergeti",
    "Sigur doriti sa eliminati",
    "ATENTIE! Arhivarea",
    "Renuntati la modificarile facute?",
    "Se va genera",
    "Se vor genera",
};
const char* const Reversibile[] = {
    "Doriti sa tipariti",
    "Sigur vreti sa parasiti programul?",
    "Salvati?",
    "Exportul va dura",
};

class IntrebariPlimbate : public Plimbare {
protected:
    QList<ScriptedUi::Shown> intrebari; // every question asked, in order

    void cerceteaza(QWidget&) override { aduna(); }
    void laSfarsit(QWidget&) override { aduna(); }

    // The questions asked since the last look, kept before a window's own
    // steps clear the scripted Ui.
    void aduna()
    {
        for (const ScriptedUi::Shown& s : sui->shown())
            if (s.kind == ScriptedUi::Kind::Message && s.buttons != MsgButtons::Ok
                && std::none_of(intrebari.begin(), intrebari.end(),
                                [&](const ScriptedUi::Shown& v) { return v.text == s.text; }))
                intrebari << s;
    }
};

} // namespace

TEST_F(IntrebariPlimbate, EveryQuestionWhoseYesCannotBeUndoneHasNoAsItsDefault)
{
    plimbaTot();
    aduna();
    QStringList neclasate, gresite;
    std::set<std::string> atinse;
    for (const ScriptedUi::Shown& s : intrebari) {
        const auto incepe = [&](const char* inceput) { return s.text.startsWith(QLatin1String(inceput)); };
        const auto ireversibila = std::find_if(std::begin(Ireversibile), std::end(Ireversibile), incepe);
        if (ireversibila != std::end(Ireversibile)) {
            atinse.insert(*ireversibila);
            if (s.defaultButton != Answer::No)
                gresite << s.text;
        } else if (std::none_of(std::begin(Reversibile), std::end(Reversibile), incepe)) {
            neclasate << s.text;
        }
    }
    std::cout << intrebari.size() << " questions asked by the walk:" << std::endl;
    for (const ScriptedUi::Shown& s : intrebari)
        std::cout << "  " << (s.defaultButton == Answer::No ? "Nu" : "Da") << ": "
                  << s.text.section(u'\n', 0, 0).left(90).toStdString() << std::endl;
    EXPECT_EQ(gresite, QStringList{}) << "\"Da\" the default of:\n" << gresite.join(u'\n').toStdString();
    EXPECT_EQ(neclasate, QStringList{}) << "questions of neither kind:\n" << neclasate.join(u'\n').toStdString();
    // The walk deletes from the main list and its panes, takes a member out
    // of an application and throws a window's changes away; the other
    // windows' questions are each asked in the tests of their window.
    for (const char* i : {"Sigur doriti sa stergeti", "Sigur doriti sa eliminati", "Renuntati la modificarile facute?"})
        EXPECT_TRUE(atinse.count(i)) << "not reached: " << i;
}

namespace {

// In every window the walk reaches, each date field with a calendar, by the
// keys alone: F4 and Alt+Down open its calendar on the field's date (today
// when the field is empty) with the keys in it; the arrows move the day and
// change nothing in the field; Esc closes it and leaves the field as it was,
// Enter takes the day into it; either way the keys are back in the field.
class CalendarePlimbate : public Plimbare {
protected:
    QStringList gresite;
    int campuri = 0;

    static QString Zi(const QDate& d) { return d.toString(QStringLiteral("dd.MM.yyyy")); }

    void cerceteaza(QWidget& fereastra) override
    {
        QList<QPointer<QDateTimeEdit>> date;
        for (QDateTimeEdit* d : fereastra.findChildren<QDateTimeEdit*>()) {
            if (d->window() != &fereastra)
                continue;
            if (d->calendarPopup())
                date << d;
            else if (!d->isReadOnly())
                gresite << fereastra.objectName() + u' ' + d->objectName() + QStringLiteral(": a date field without a calendar");
        }
        for (const QPointer<QDateTimeEdit>& d : date) {
            if (!d || !fereastra.isVisible())
                continue;
            ArataPagina(d);
            if (!d->isVisible() || !d->isEnabled() || d->isReadOnly())
                continue;
            ++campuri;
            for (const QKeyCombination tasta : {QKeyCombination(Qt::Key_F4), QKeyCombination(Qt::AltModifier, Qt::Key_Down)})
                for (const bool iau : {false, true})
                    if (d && fereastra.isVisible())
                        incearca(fereastra, *d, tasta, iau);
        }
    }

    void incearca(QWidget& fereastra, QDateTimeEdit& camp, QKeyCombination tasta, bool iau)
    {
        const QString nume = QStringLiteral("%1 %2, %3 then %4")
                                 .arg(fereastra.objectName(), camp.objectName(), QKeySequence(tasta).toString(),
                                      iau ? QStringLiteral("Enter") : QStringLiteral("Esc"));
        Activeaza(fereastra);
        camp.setFocus(Qt::TabFocusReason);
        Asteapta();
        if (!FocusIn(&camp)) {
            gresite << nume + QStringLiteral(": the field takes no focus");
            return;
        }
        const auto* optionala = qobject_cast<const DataOptionala*>(&camp);
        const QDate inainte = camp.date();
        const QDate deschis = optionala && optionala->esteGoala() ? QDate::currentDate() : inainte;
        QTest::keyClick(QApplication::focusWidget(), tasta.key(), tasta.keyboardModifiers());
        QCalendarWidget* cal = camp.calendarWidget();
        if (!QTest::qWaitFor([&] { return cal && cal->isVisible(); }, 5000)) {
            gresite << nume + QStringLiteral(": no calendar opened");
            return;
        }
        const auto inchide = [&] {
            if (QWidget* p = QApplication::activePopupWidget())
                p->close();
            Asteapta();
            if (fereastra.isVisible() && camp.date() != inainte)
                camp.setDate(inainte);
        };
        if (cal->selectedDate() != deschis)
            gresite << nume + QStringLiteral(": the calendar opens on %1, not on %2").arg(Zi(cal->selectedDate()), Zi(deschis));
        if (!FocusIn(cal)) {
            gresite << nume + QStringLiteral(": the keys are in %1, not in the calendar").arg(NumeControl(QApplication::focusWidget()));
            inchide();
            return;
        }
        const bool inapoi = deschis >= camp.maximumDate();
        const QDate ales = deschis.addDays(inapoi ? -1 : 1);
        QTest::keyClick(QApplication::focusWidget(), inapoi ? Qt::Key_Left : Qt::Key_Right);
        Asteapta();
        if (cal->selectedDate() != ales)
            gresite << nume + QStringLiteral(": an arrow chose %1, not %2").arg(Zi(cal->selectedDate()), Zi(ales));
        if (camp.date() != inainte)
            gresite << nume + QStringLiteral(": an arrow in the calendar put %1 in the field").arg(Zi(camp.date()));
        QTest::keyClick(QApplication::focusWidget(), iau ? Qt::Key_Return : Qt::Key_Escape);
        if (!QTest::qWaitFor([&] { return !cal->isVisible(); }, 5000)) {
            gresite << nume + QStringLiteral(": the calendar stays open");
            inchide();
            return;
        }
        Asteapta();
        if (!fereastra.isVisible()) {
            gresite << nume + QStringLiteral(": closed the window");
            return;
        }
        const QDate asteptat = iau ? ales : inainte;
        if (camp.date() != asteptat)
            gresite << nume + QStringLiteral(": the field holds %1, not %2").arg(Zi(camp.date()), Zi(asteptat));
        if (!FocusIn(&camp))
            gresite << nume + QStringLiteral(": the keys went to %1, not back to the field").arg(NumeControl(QApplication::focusWidget()));
        if (camp.date() != inainte)
            camp.setDate(inainte);
    }
};

} // namespace

TEST_F(CalendarePlimbate, EveryDateFieldOpensItsCalendarByF4AndAltDownAndEnterOrEscGiveTheKeysBack)
{
    plimbaTot();
    std::cout << ferestre.size() << " windows, " << campuri << " date fields with a calendar:\n  "
              << ferestre.join(QStringLiteral("\n  ")).toStdString() << std::endl;
    EXPECT_EQ(gresite, QStringList{}) << gresite.join(QStringLiteral("\n")).toStdString();
    aAjunsLa({"frmAddCerere", "frmAddMembru", "frmAddAct", "frmAddAnchete", "frmAddDispozitie", "frmAdAdeverinte",
              "frmRapoarte", "frmAnexa2", "frmMain"});
    EXPECT_GE(campuri, 10);
    // The import's file picker, opened and left by Esc; the reports window
    // looked at again for the options of its types.
    EXPECT_TRUE(ferestre.contains(QStringLiteral("QFileDialog|Alegeti baza de date din care se importa")));
    EXPECT_GE(std::count_if(ferestre.begin(), ferestre.end(),
                            [](const QString& f) { return f.startsWith(QLatin1String("frmRapoarte|Rapoarte [")); }),
              3);
}
