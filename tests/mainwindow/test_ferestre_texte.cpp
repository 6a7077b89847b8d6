// Every window the main window reaches (the walk of test_plimbare), on a
// laptop's screen of 1366 × 768, as it opens: it fits the screen with every
// button in sight, no label, button, tick box, tab, frame title or list
// heading shows its text cut, and no field made wide enough for its widest
// value (a year, a CNP, an amount of 9999999,99) is laid out narrower: the
// text's width in the widget's own font is measured against the room the
// widget gives it, the widget's rectangle cut by the panels that hold it.
// No control stands over another of its panel.
#include "platform/ui/fieldbehaviour.h"
#include "support/inecran.h"
#include "support/plimbare.h"

#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>
#include <QTabBar>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QTextDocument>
#include <QTreeView>
#include <functional>
#include <iostream>
#include <map>
#include <vector>

using namespace kestrova;
using namespace kestrova::test;

namespace kestrova::test {
// A laptop's screen.
QSize EcranProgram()
{
    return {1366, 768};
}
} // namespace kestrova::test

namespace {

// The widgets' own style options (protected in Qt), reached through their class.
struct OptiuneButon : QPushButton {
    using QPushButton::initStyleOption;
};
struct OptiuneBifa : QCheckBox {
    using QCheckBox::initStyleOption;
};
struct OptiuneRadio : QRadioButton {
    using QRadioButton::initStyleOption;
};
struct OptiuneCadru : QGroupBox {
    using QGroupBox::initStyleOption;
};
struct OptiuneCamp : QLineEdit {
    using QLineEdit::initStyleOption;
};
struct OptiuneTab : QTabBar {
    using QTabBar::tabSizeHint;
};

// Texts a window may show cut, each named with why: {"frmX", "lblY", "why"}.
// None is needed now.
struct Exceptie {
    const char* fereastra; // the window's object name
    const char* widget;    // the widget's object name
    const char* motiv;
};
const std::vector<Exceptie> Exceptii = {};

bool EsteExceptie(const QWidget& fereastra, const QWidget* w)
{
    return std::any_of(Exceptii.begin(), Exceptii.end(), [&](const Exceptie& e) {
        return fereastra.objectName() == QLatin1String(e.fereastra) && w->objectName() == QLatin1String(e.widget);
    });
}

QString Nume(const QWidget* w, const QString& text)
{
    return QStringLiteral("%1 %2 \"%3\"")
        .arg(QString::fromLatin1(w->metaObject()->className()), w->objectName(), text.left(60));
}

// The room a text has: the rectangle `loc` of the widget (its own
// coordinates) as far as the window shows it.
QRect Arata(const QWidget* w, const QRect& loc)
{
    const QPoint origine = w->mapTo(w->window(), QPoint(0, 0));
    return loc & PartiArata(w).translated(-origine);
}

// "needs W×H, has W×H" when the text of `nevoie` does not fit `loc`.
QString NuIncape(QSize nevoie, const QRect& loc)
{
    if (nevoie.width() <= loc.width() && nevoie.height() <= loc.height())
        return {};
    return QStringLiteral(": needs %1x%2, has %3x%4").arg(nevoie.width()).arg(nevoie.height()).arg(loc.width()).arg(loc.height());
}

QString EticheTaiata(const QLabel* l)
{
    if (l->text().isEmpty() || !l->pixmap().isNull())
        return {};
    QRect loc = l->contentsRect().marginsRemoved(QMargins(l->margin(), l->margin(), l->margin(), l->margin()));
    const QFontMetrics fm(l->font());
    int indent = l->indent();
    if (indent < 0 && l->frameWidth() > 0)
        indent = fm.horizontalAdvance(u'x') / 2;
    if (indent > 0) {
        const Qt::Alignment a = l->alignment();
        if (a & Qt::AlignLeft)
            loc.setLeft(loc.left() + indent);
        if (a & Qt::AlignRight)
            loc.setRight(loc.right() - indent);
        if (a & Qt::AlignTop)
            loc.setTop(loc.top() + indent);
        if (a & Qt::AlignBottom)
            loc.setBottom(loc.bottom() - indent);
    }
    const bool bogat = l->textFormat() == Qt::RichText
        || (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(l->text()));
    QSize nevoie;
    if (bogat) {
        QTextDocument d;
        d.setDefaultFont(l->font());
        d.setDocumentMargin(0);
        d.setHtml(l->text());
        if (l->wordWrap())
            d.setTextWidth(loc.width());
        nevoie = QSize(int(std::ceil(d.idealWidth())), int(std::ceil(d.size().height())));
    } else {
        const int fel = (l->buddy() ? Qt::TextShowMnemonic : 0) | (l->wordWrap() ? Qt::TextWordWrap : 0);
        nevoie = fm.boundingRect(QRect(0, 0, l->wordWrap() ? loc.width() : 100000, 100000), fel, l->text()).size();
    }
    return NuIncape(nevoie, Arata(l, loc));
}

// The text (and icon) of a button in the room its style leaves inside it.
QString ButonTaiat(const QPushButton* b)
{
    if (b->text().isEmpty())
        return {};
    QStyleOptionButton o;
    (b->*(&OptiuneButon::initStyleOption))(&o);
    const QRect loc = b->style()->subElementRect(QStyle::SE_PushButtonContents, &o, b);
    QSize nevoie = b->fontMetrics().size(Qt::TextShowMnemonic, b->text());
    if (!b->icon().isNull())
        nevoie.rwidth() += b->iconSize().width() + 4;
    if (b->menu())
        nevoie.rwidth() += b->style()->pixelMetric(QStyle::PM_MenuButtonIndicator, &o, b);
    return NuIncape(nevoie, Arata(b, loc));
}

// A tick box's or radio button's text right of its box.
template <class Buton, class Acces, class Optiune>
QString BifaTaiata(const Buton* b, QStyle::SubElement element)
{
    if (b->text().isEmpty())
        return {};
    Optiune o;
    (b->*(&Acces::initStyleOption))(&o);
    const QRect loc = b->style()->subElementRect(element, &o, b);
    QSize nevoie = b->fontMetrics().size(Qt::TextShowMnemonic, b->text());
    if (!b->icon().isNull())
        nevoie.rwidth() += b->iconSize().width() + 4;
    return NuIncape(nevoie, Arata(b, loc));
}

QString TitluTaiat(const QGroupBox* g)
{
    if (g->title().isEmpty())
        return {};
    QStyleOptionGroupBox o;
    (g->*(&OptiuneCadru::initStyleOption))(&o);
    const QRect titlu = g->style()->subControlRect(QStyle::CC_GroupBox, &o, QStyle::SC_GroupBoxLabel, g);
    // The style lays the title out at its whole width: it is cut where the frame ends first.
    const QRect arata = Arata(g, titlu);
    if (arata == titlu && g->rect().contains(titlu))
        return {};
    return QStringLiteral(": title at %1, shown %2 of %3").arg(TextLoc(titlu), TextLoc(arata), TextLoc(g->rect()));
}

// A field made wide enough for a probe text (a year, a CNP, the widest
// amount) and laid out narrower.
QString CampIngust(const QLineEdit* c)
{
    const QString proba = c->property(ProbaLatime).toString();
    if (proba.isEmpty())
        return {};
    QStyleOptionFrame o;
    (c->*(&OptiuneCamp::initStyleOption))(&o);
    const QMargins m = c->textMargins();
    // Two pixels each side of the text and one for the cursor.
    const QRect loc = c->style()->subElementRect(QStyle::SE_LineEditContents, &o, c).marginsRemoved(m).adjusted(2, 0, -3, 0);
    return NuIncape(QSize(c->fontMetrics().horizontalAdvance(proba), 0), Arata(c, loc));
}

QStringList TaburiTaiate(const QTabBar* t)
{
    QStringList taiate;
    const QRect arata = Arata(t, t->rect());
    for (int i = 0; i < t->count(); ++i) {
        if (!t->isTabVisible(i))
            continue;
        const QRect tab = t->tabRect(i);
        const QSize nevoie = (t->*(&OptiuneTab::tabSizeHint))(i);
        if (!arata.contains(tab) || tab.width() < nevoie.width())
            taiate << Nume(t, t->tabText(i))
                    + QStringLiteral(": tab at %1 needs %2, bar shows %3").arg(TextLoc(tab)).arg(nevoie.width()).arg(TextLoc(arata));
    }
    return taiate;
}

// The headings of a list, each as wide as it needs (its sort mark with it
// when the list shows one).
QStringList TitluriTaiate(const QTreeView* v)
{
    QStringList taiate;
    const QHeaderView* h = v->header();
    if (h->isHidden() || !v->model())
        return taiate;
    for (int i = 0; i < h->count(); ++i) {
        if (h->isSectionHidden(i) || h->sectionSize(i) == 0)
            continue;
        const QString text = v->model()->headerData(i, Qt::Horizontal).toString();
        if (text.isEmpty())
            continue;
        // The last heading stretched to the list's edge gets all that is left.
        if (h->stretchLastSection() && h->visualIndex(i) == h->count() - 1
            && h->sectionViewportPosition(i) + h->sectionSize(i) >= h->viewport()->width())
            continue;
        const int nevoie = h->sectionSizeHint(i);
        if (h->sectionSize(i) < nevoie)
            taiate << Nume(v, text) + QStringLiteral(": heading %1 needs %2, has %3").arg(i).arg(nevoie).arg(h->sectionSize(i));
    }
    return taiate;
}

QStringList TexteTaiate(QWidget& f)
{
    QStringList taiate;
    for (QWidget* c : f.findChildren<QWidget*>()) {
        if (c->window() != &f || c->isWindow())
            continue;
        if (!c->isVisible())
            ArataPagina(c);
        if (!c->isVisible() || c->width() <= 0 || c->height() <= 0 || EsteExceptie(f, c))
            continue;
        const auto adauga = [&](const QString& text, const QString& cum) {
            if (!cum.isEmpty())
                taiate << Nume(c, text) + cum;
        };
        if (auto* l = qobject_cast<QLabel*>(c))
            adauga(l->text(), EticheTaiata(l));
        else if (auto* b = qobject_cast<QPushButton*>(c))
            adauga(b->text(), ButonTaiat(b));
        else if (auto* b = qobject_cast<QCheckBox*>(c))
            adauga(b->text(), BifaTaiata<QCheckBox, OptiuneBifa, QStyleOptionButton>(b, QStyle::SE_CheckBoxContents));
        else if (auto* b = qobject_cast<QRadioButton*>(c))
            adauga(b->text(), BifaTaiata<QRadioButton, OptiuneRadio, QStyleOptionButton>(b, QStyle::SE_RadioButtonContents));
        else if (auto* g = qobject_cast<QGroupBox*>(c))
            adauga(g->title(), TitluTaiat(g));
        else if (auto* e = qobject_cast<QLineEdit*>(c))
            adauga(e->property(ProbaLatime).toString(), CampIngust(e));
        else if (auto* t = qobject_cast<QTabBar*>(c))
            taiate << TaburiTaiate(t);
        else if (auto* v = qobject_cast<QTreeView*>(c))
            taiate << TitluriTaiate(v);
    }
    return taiate;
}

// Controls of one panel that stand over each other (a label over a field, a
// button over a list): each pair once.
QStringList Suprapuse(QWidget& f)
{
    const auto control = [](const QWidget* w) {
        return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QLabel*>(w) || qobject_cast<const QLineEdit*>(w)
            || qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractSpinBox*>(w)
            || qobject_cast<const QGroupBox*>(w) || qobject_cast<const QAbstractScrollArea*>(w);
    };
    QStringList suprapuse;
    QList<QWidget*> panouri = f.findChildren<QWidget*>();
    panouri << &f;
    for (QWidget* p : panouri) {
        if (p->window() != &f || !p->isVisible())
            continue;
        QList<QWidget*> copii;
        for (QWidget* c : p->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (!c->isWindow() && c->isVisible() && control(c) && !c->size().isEmpty())
                copii << c;
        for (int i = 0; i < copii.size(); ++i)
            for (int j = i + 1; j < copii.size(); ++j)
                if (copii[i]->geometry().intersects(copii[j]->geometry()))
                    suprapuse << Nume(copii[i], QString()) + QStringLiteral(" over ") + Nume(copii[j], QString()) + u' '
                            + TextLoc(copii[i]->geometry()) + u'/' + TextLoc(copii[j]->geometry());
    }
    return suprapuse;
}

class TextePlimbate : public Plimbare {
protected:
    std::map<QString, QStringList> afara;  // window → what is out of the screen
    std::map<QString, QStringList> taiate; // window → texts cut
    std::map<QString, QStringList> suprapuse; // window → controls over each other

    void cerceteaza(QWidget& fereastra) override
    {
        Asteapta();
        const QString cheie = fereastra.objectName() + u'|' + fereastra.windowTitle();
        afara[cheie] = Afara(fereastra);
        taiate[cheie] = TexteTaiate(fereastra);
        suprapuse[cheie] = Suprapuse(fereastra);
    }
};

} // namespace

TEST_F(TextePlimbate, EveryWindowFitsTheScreenAndShowsEveryTextAndWidestValueWholeWithNoControlOverAnother)
{
    ASSERT_EQ(QGuiApplication::primaryScreen()->geometry(), QRect(0, 0, 1366, 768));
    plimbaTot();

    std::cout << ferestre.size() << " windows:\n  " << ferestre.join(QStringLiteral("\n  ")).toStdString() << std::endl;
    for (const auto& [fereastra, lista] : afara)
        EXPECT_EQ(lista, QStringList{}) << fereastra.toStdString();
    for (const auto& [fereastra, lista] : taiate)
        EXPECT_EQ(lista, QStringList{}) << fereastra.toStdString();
    for (const auto& [fereastra, lista] : suprapuse)
        EXPECT_EQ(lista, QStringList{}) << fereastra.toStdString();
    aAjunsLa({"frmMain", "frmAddCerere", "frmAddMembru", "frmAddVenituri", "frmBife", "frmOptiuni", "frmISR",
              "frmBaremBun", "frmAddDispozitie", "frmAddAnchete", "frmAddLocuinta", "frmRapoarte", "frmGrid"});
}

// The check itself, on a window of one widget of each kind: each is named
// when squeezed below its text, none while the layout gives it its room.
TEST(TexteTaiate, NamesEachKindOfWidgetSqueezedBelowItsTextAndNoneWithItsRoom)
{
    const struct {
        const char* nume;
        std::function<QWidget*(QWidget*)> fa;
        std::function<void(QWidget*)> strange;
    } cazuri[] = {
        {"eticheta", [](QWidget* p) { return new QLabel(QStringLiteral("Denumirea strazii sau a satului"), p); },
         [](QWidget* w) { w->setFixedWidth(60); }},
        {"eticheta_randuri",
         [](QWidget* p) {
             auto* l = new QLabel(QStringLiteral("Pentru stergere membru iesit folositi tasta DEL"), p);
             l->setWordWrap(true);
             return l;
         },
         [](QWidget* w) { w->setFixedSize(80, 20); }},
        {"buton", [](QWidget* p) { return new QPushButton(QStringLiteral("Export Grid"), p); },
         [](QWidget* w) { w->setFixedWidth(50); }},
        {"bifa", [](QWidget* p) { return new QCheckBox(QStringLiteral("Are incheiata polita de asigurare"), p); },
         [](QWidget* w) { w->setFixedWidth(80); }},
        {"cadru", [](QWidget* p) { return new QGroupBox(QStringLiteral("Date despre polita de asigurare a locuintei"), p); },
         [](QWidget* w) { w->setFixedWidth(80); }},
        {"lista",
         [](QWidget* p) {
             auto* t = new QTreeWidget(p);
             t->setHeaderLabels({QStringLiteral("Denumire sat /strada"), QStringLiteral("Cod Postal")});
             t->setColumnWidth(0, t->header()->sectionSizeHint(0));
             return t;
         },
         [](QWidget* w) { static_cast<QTreeWidget*>(w)->setColumnWidth(0, 40); }},
        {"taburi",
         [](QWidget* p) {
             auto* t = new QTabWidget(p);
             for (const char* pagina : {"Date generale", "Date generale 2", "Recalculari"})
                 t->addTab(new QWidget(t), QString::fromLatin1(pagina));
             t->tabBar()->setObjectName(QStringLiteral("taburi")); // each tab named by its bar
             t->setMinimumWidth(t->tabBar()->sizeHint().width() + 8);
             return t;
         },
         [](QWidget* w) { w->setFixedWidth(120); }},
        {"camp",
         [](QWidget* p) {
             auto* e = new QLineEdit(p);
             LatimeCampPentru(e, QStringLiteral("9999999,99"));
             return e;
         },
         [](QWidget* w) { w->setFixedWidth(40); }},
    };
    for (const bool strans : {false, true}) {
        SCOPED_TRACE(strans ? "squeezed" : "with its room");
        QDialog f;
        auto* l = new QVBoxLayout(&f);
        for (const auto& c : cazuri) {
            QWidget* w = c.fa(&f);
            w->setObjectName(QString::fromLatin1(c.nume));
            if (strans)
                c.strange(w);
            l->addWidget(w);
        }
        f.show();
        Asteapta();
        const QStringList taiate = TexteTaiate(f);
        for (const auto& c : cazuri) {
            const QString nume = u' ' + QString::fromLatin1(c.nume) + u' ';
            EXPECT_EQ(std::any_of(taiate.begin(), taiate.end(), [&](const QString& t) { return t.contains(nume); }), strans)
                << c.nume << " in " << taiate.join(u'\n').toStdString();
        }
    }
}

TEST(Suprapuse, NamesTwoButtonsOverEachOtherAndNoneSideBySide)
{
    QDialog f;
    auto* a = new QPushButton(QStringLiteral("Adaugare"), &f);
    auto* b = new QPushButton(QStringLiteral("Modificare"), &f);
    a->setObjectName(QStringLiteral("cmdAdd"));
    b->setObjectName(QStringLiteral("cmdEdit"));
    a->setGeometry(10, 10, 90, 24);
    b->setGeometry(60, 20, 90, 24);
    f.resize(200, 80);
    f.show();
    Asteapta();
    const QStringList suprapuse = Suprapuse(f);
    ASSERT_EQ(suprapuse.size(), 1);
    EXPECT_TRUE(suprapuse[0].contains(QStringLiteral(" cmdAdd ")) && suprapuse[0].contains(QStringLiteral(" cmdEdit ")))
        << suprapuse[0].toStdString();
    b->move(110, 10);
    EXPECT_EQ(Suprapuse(f), QStringList{});
}
