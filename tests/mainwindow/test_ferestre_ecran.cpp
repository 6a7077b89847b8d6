// Every window the main window opens (its menus, its buttons, the list's
// right-click menu, each statement the heating chooser offers), on a
// laptop's screen of 1366 × 768: each opens inside the screen's free area
// with its buttons in sight, and stays so with the parts that grow shown (a
// child's panels in the member editor, a long list of members in the
// application editor).
#include "application/frmaddcerere.h"
#include "household/frmaddlocuinta.h"
#include "household/frmaddmembru.h"
#include "household/workingset.h"
#include "heating/bazaincalzire.h"
#include "heating/frmgrid.h"
#include "heating/moduri.h"
#include "mainwindow/frmmain.h"
#include "mainwindow/modelcereri.h"
#include "platform/ui/listacodata.h"
#include "support/frmmaintest.h"
#include "support/inecran.h"
#include "support/registru.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QTreeWidget>
#include <functional>
#include <map>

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

// The posted layouts, resizes and moves done: the window as the clerk sees it.
void Aseaza()
{
    for (int i = 0; i < 6; ++i)
        QCoreApplication::processEvents();
}

void InchidePopup()
{
    while (QWidget* p = QApplication::activePopupWidget())
        p->close();
}

class FerestrePeEcran : public Registru {
protected:
    std::unique_ptr<frmMain> w;
    // Window and state → what was out of sight.
    std::map<QString, QStringList> vazute;
    // What makes a window's parts grow, by its name; `verifica` looks again.
    std::map<QString, std::function<void(QDialog&, const std::function<void(const QString&)>&)>> cresteri;

    void SetUp() override
    {
        Registru::SetUp();
        lunaActivaInMemorie().Luna = 3;
        lunaActivaInMemorie().An = 2027;
        SetLucru().Goleste();
    }
    void TearDown() override
    {
        w.reset();
        SetLucru().Goleste();
        Registru::TearDown();
    }

    void verifica(QWidget& f, const QString& stare)
    {
        Aseaza();
        vazute[f.objectName() + stare] = Afara(f);
    }

    // A family of twelve: the holder, a partner and ten children, with long
    // names, an inquiry and a decision.
    static void fixtura()
    {
        familieDeDoisprezece();
        ancheta(1, 1, QDate(2027, 2, 1));
        dispozitie(1, 1, 10, QDate(2027, 2, 15), 1, 250);
        // The heating aid's data: a current season and archived centralizers
        // of the longest names, the latest a collective gas one.
        Database inc;
        incalzire::DeschideBaza(inc, setari().CaleBD);
        inc.exec(QStringLiteral("INSERT INTO Sesiuni (SesiuneID, AnActiv, Activ) VALUES (1, 2026, 1)"));
        for (int tip = 1; tip <= 3; ++tip)
            inc.exec(QStringLiteral("INSERT INTO Centralizatoare (CentralizatorID, Denumire, Data, Tip) VALUES (?, ?, ?, ?)"),
                     {tip, QStringLiteral("Centralizator ianuarie %1 - ABCDE").arg(tip).left(30), QDate(2027, 1, 31), tip});
    }
};

} // namespace

TEST_F(FerestrePeEcran, EveryWindowOfTheMainWindowFitsTheScreenAlsoWithItsGrowingPartsShown)
{
    fixtura();
    ASSERT_EQ(QGuiApplication::primaryScreen()->geometry(), QRect(0, 0, 1366, 768));
    sui->cancelsUnscripted = true;
    // The heating chooser's row to open, none while the menus are tried.
    int stareIncalzire = -1;
    sui->onAnyDialog([this, &stareIncalzire](QDialog& d) {
        verifica(d, QString());
        if (const auto c = cresteri.find(d.objectName()); c != cresteri.end())
            c->second(d, [&](const QString& stare) { verifica(d, stare); });
        if (d.objectName() == QLatin1String("frmAlegeStat") && stareIncalzire >= 0) {
            d.findChild<QListWidget*>(QStringLiteral("lstStat"))->setCurrentRow(stareIncalzire);
            return int(QDialog::Accepted);
        }
        return int(QDialog::Rejected);
    });
    // Each heating statement, by its mode.
    cresteri["frmGrid"] = [](QDialog& d, const auto& verifica) {
        verifica(QStringLiteral(" mode %1").arg(static_cast<frmGrid&>(d).Tip));
    };
    // The application editor: a member added and one changed, in the member
    // editor, and the household's windows.
    cresteri["frmAddCerere"] = [](QDialog& d, const auto& verifica) {
        auto& e = static_cast<frmAddCerere&>(d);
        verifica(QStringLiteral(" with %1 members").arg(e.lvw->topLevelItemCount()));
        e.cmdAdd->click();
        e.lvw->setCurrentItem(e.lvw->topLevelItem(e.lvw->topLevelItemCount() - 1));
        e.cmdEdit->click();
        for (QPushButton* b : {e.cmdVenit, e.cmdBife, e.cmdLocuinta, e.cmdActe})
            b->click();
    };
    // The dwelling: the insurance policy's frame shown.
    cresteri["frmAddLocuinta"] = [](QDialog& d, const auto& verifica) {
        auto& l = static_cast<frmAddLocuinta&>(d);
        l.chkPolita[0]->setChecked(true);
        if (l.fraPolita->isVisible())
            verifica(QStringLiteral(" with its policy"));
    };
    // The member editor: an adult with every panel shown, then a child.
    cresteri["frmAddMembru"] = [](QDialog& d, const auto& verifica) {
        auto& m = static_cast<frmAddMembru&>(d);
        m.cboMembru[0]->setCod(2);
        m.cboMembru[2]->setCod(2);
        m.cboMembru[3]->setCod(2);
        m.cboMembru[7]->setCod(2);
        for (int i : {0, 4, 8})
            m.chkMembru[i]->setChecked(true);
        if (m.picLocuieste->isVisible() && m.picLucreaza->isVisible() && m.picCetatenie->isVisible())
            verifica(QStringLiteral(" as an adult with every panel"));
        m.cboMembru[0]->setCod(3);
        if (m.picElev->isVisible())
            verifica(QStringLiteral(" as a child"));
    };

    w = std::make_unique<frmMain>();
    w->show();
    frmMain& f = *w;
    Aseaza();
    const auto selecteaza = [&] {
        f.lvwCereri->selectionModel()->setCurrentIndex(interior(f).modelCereri->index(0, ColNrCerere),
                                                        QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        // The right-click menu enables the printed forms of the selected application.
        emit f.lvwCereri->customContextMenuRequested(QPoint(5, 5));
        InchidePopup();
    };
    // Windows shown without waiting (not through the Ui) are looked at too.
    const auto ferestreDeschise = [&] {
        for (QWidget* t : QApplication::topLevelWidgets())
            if (t != &f && t->isVisible() && t->isWindow() && !qobject_cast<QMenu*>(t)) {
                verifica(*t, QString());
                t->close();
            }
    };

    // Every menu entry: the menu bar's, the list's right-click menu and the button's pop-up.
    QList<QAction*> intrari;
    for (QMenu* m : f.findChildren<QMenu*>())
        for (QAction* a : m->actions())
            if (!a->isSeparator() && !a->menu() && a->isVisible() && !intrari.contains(a))
                intrari << a;
    ASSERT_GE(intrari.size(), 30);
    for (QAction* a : intrari) {
        SCOPED_TRACE(a->objectName().toStdString());
        selecteaza();
        a->trigger();
        InchidePopup();
        ferestreDeschise();
    }
    // Every button, on each of the panes' pages.
    QList<QPushButton*> apasate;
    for (QPushButton* pagina : interior(f).opt) {
        pagina->click();
        Aseaza();
        for (QPushButton* b : f.findChildren<QPushButton*>()) {
            if (apasate.contains(b) || !b->isVisible() || !b->isEnabled()
                || std::find(interior(f).opt.begin(), interior(f).opt.end(), b) != interior(f).opt.end())
                continue;
            SCOPED_TRACE(b->objectName().toStdString());
            apasate << b;
            selecteaza();
            b->click();
            InchidePopup();
            ferestreDeschise();
        }
    }

    // Every statement the heating chooser opens.
    QAction* meniuIncalzire = f.findChild<QAction*>(QStringLiteral("mnuIncalzire"));
    ASSERT_NE(meniuIncalzire, nullptr);
    for (stareIncalzire = 0; stareIncalzire < int(incalzire::TabelModuri().size()); ++stareIncalzire) {
        SCOPED_TRACE(stareIncalzire);
        meniuIncalzire->trigger();
        ferestreDeschise();
    }

    QStringList ferestre;
    for (const auto& [fereastra, afara] : vazute) {
        ferestre << fereastra;
        EXPECT_EQ(afara, QStringList{}) << fereastra.toStdString();
    }
    // The windows of the short screen's faults are among those looked at.
    for (const char* nume : {"frmPrint", "frmPrintM", "frmAddCerere with 12 members", "frmAddMembru as a child",
                             "frmAddMembru as an adult with every panel", "frmAddLocuinta with its policy", "frmBorderou",
                             "frmAnexa2"})
        EXPECT_TRUE(ferestre.contains(QString::fromLatin1(nume))) << nume << " in " << ferestre.join(", ").toStdString();
    for (const incalzire::DescriereMod& m : incalzire::TabelModuri())
        EXPECT_TRUE(ferestre.contains(QStringLiteral("frmGrid mode %1").arg(m.numar))) << m.numar;
}
