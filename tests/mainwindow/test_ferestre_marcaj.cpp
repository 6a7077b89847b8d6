// Every window the main window reaches (the walk of test_plimbare), over a
// register whose names, street, inquiry and town hall hold markup
// characters: every label, status bar panel, tool tip and list cell shows
// them as written, never read as markup (no bold word, no entity turned
// into "&", no name in angle brackets gone).
#include "mainwindow/modelcereri.h"
#include "platform/ui/textsimplu.h"
#include "support/plimbare.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QStatusBar>
#include <QToolTip>

#include <map>

using namespace kestrova;
using namespace kestrova::test;

namespace {

const QString Nume = QStringLiteral("O'Brien \"Ion\" &amp; <b>x</b>");
const QString Prenume = QStringLiteral("<Ana>");
const QString Strada = QStringLiteral("<i>Lunga</i> &lt;2&gt;");
const QString Motiv = QStringLiteral("<u>motiv</u> &copy;");
const QString Primarie = QStringLiteral("Primaria <b>Vadeni</b> & Co");

// Whether a text holds one of the register's markup values.
bool AreMarcaj(const QString& text)
{
    for (const QString& v : {Nume, Prenume, Strada, Motiv, Primarie})
        if (text.contains(v))
            return true;
    return false;
}

// The tip on the screen, as it reads.
QString SfatAfisat()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* l = qobject_cast<QLabel*>(w); l && l->isVisible() && QToolTip::isVisible())
            return TextAfisat(*l);
    return QStringLiteral("<fara sfat>");
}

class FerestreMarcaj : public Plimbare {
protected:
    std::map<QString, QStringList> citite; // window: what was read as markup
    int etichete = 0;                      // labels that showed a value with markup
    int sfaturi = 0;                       // tips that did

    void dupaRegistru() override
    {
        BD().exec(QStringLiteral("UPDATE Membrii SET Nume = ?, Prenume = ? WHERE MembruID = 1"), {Nume, Prenume});
        BD().exec(QStringLiteral("UPDATE Familii SET Strada = ?"), {Strada});
        BD().exec(QStringLiteral("UPDATE Anchete SET Motiv = ?"), {Motiv});
        BD().exec(QStringLiteral("UPDATE DatePrimarie SET Denumire = ?"), {Primarie});
    }

    void gresit(const QWidget& fereastra, const QString& ce)
    {
        citite[fereastra.objectName() + u'|' + fereastra.windowTitle()] << ce;
    }

    void sfat(QWidget& fereastra, QWidget* tinta, const QPoint& loc, const QString& asteptat, const QString& ce)
    {
        QToolTip::hideText();
        QHelpEvent e(QEvent::ToolTip, loc, tinta->mapToGlobal(loc));
        QApplication::sendEvent(tinta, &e);
        ++sfaturi;
        if (SfatAfisat() != asteptat)
            gresit(fereastra, ce + QStringLiteral(": ") + SfatAfisat());
        QToolTip::hideText();
    }

    void cerceteaza(QWidget& fereastra) override
    {
        for (QLabel* l : fereastra.findChildren<QLabel*>()) {
            if (!AreMarcaj(l->text()))
                continue;
            ++etichete;
            if (TextAfisat(*l) != l->text())
                gresit(fereastra, l->objectName() + QStringLiteral(": ") + TextAfisat(*l));
        }
        for (QWidget* w : fereastra.findChildren<QWidget*>())
            if (w->isVisible() && AreMarcaj(w->toolTip()))
                sfat(fereastra, w, QPoint(2, 2), w->toolTip(), w->objectName());
        for (QAbstractItemView* v : fereastra.findChildren<QAbstractItemView*>()) {
            QAbstractItemModel* m = v->model();
            if (!m || !v->isVisible())
                continue;
            for (int r = 0; r < std::min(m->rowCount(), 20); ++r)
                for (int c = 0; c < m->columnCount(); ++c) {
                    const QModelIndex i = m->index(r, c);
                    const QString text = i.data(Qt::ToolTipRole).toString();
                    const QRect loc = v->visualRect(i);
                    if (!AreMarcaj(text) || !loc.isValid() || !v->viewport()->rect().intersects(loc))
                        continue;
                    sfat(fereastra, v->viewport(), loc.center(), text,
                         v->objectName() + QStringLiteral(" %1,%2").arg(r).arg(c));
                }
        }
    }
};

} // namespace

TEST_F(FerestreMarcaj, RegisterValuesWithMarkupShowAsWrittenInEveryWindow)
{
    plimbaTot();

    // The main window once its list is whole, the holder's application
    // chosen: "Anchetele lui ..." names the holder as written.
    frmMain& f = *w;
    ASSERT_GT(interior(f).modelCereri->rowCount(), 0);
    f.lvwCereri->selectionModel()->setCurrentIndex(interior(f).modelCereri->index(0, ColNrCerere),
                                                    QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    interior(f).opt[0]->click();
    Asteapta();
    cerceteaza(f);
    auto* explic = f.findChild<QLabel*>(QStringLiteral("lblExplic"));
    ASSERT_NE(explic, nullptr);
    EXPECT_TRUE(explic->text().startsWith(QStringLiteral("Anchetele lui ")));
    EXPECT_TRUE(explic->text().contains(Nume)) << explic->text().toStdString();
    EXPECT_EQ(TextAfisat(*explic), explic->text());

    for (const auto& [fereastra, lista] : citite)
        EXPECT_EQ(lista, QStringList{}) << fereastra.toStdString();
    EXPECT_GT(etichete, 0);
    EXPECT_GT(sfaturi, 0);
    aAjunsLa({"frmMain", "frmAddCerere", "frmAddMembru", "frmAddAnchete"});
}

// The label kit itself: a label left to Qt's guess shows plain text once
// shown; one that asks for rich text keeps it.
TEST(TextSimplu, LabelsShowTheirTextAsWrittenUnlessTheyAskForRichText)
{
    QWidget f;
    auto* simplu = new QLabel(Nume, &f);
    auto* bogat = new QLabel(QStringLiteral("<b>titlu</b>"), &f);
    bogat->setTextFormat(Qt::RichText);
    f.show();
    Asteapta();
    EXPECT_EQ(TextAfisat(*simplu), Nume);
    EXPECT_EQ(TextAfisat(*bogat), QStringLiteral("titlu"));
    simplu->setText(Prenume);
    EXPECT_EQ(TextAfisat(*simplu), Prenume);

    QToolTip::showText(f.mapToGlobal(QPoint(1, 1)), Strada, &f);
    EXPECT_EQ(SfatAfisat(), Strada);
    QToolTip::hideText();
}
