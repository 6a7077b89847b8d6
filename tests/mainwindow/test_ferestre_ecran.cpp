// Every window the main window reaches (the walk of test_plimbare: its
// menus, its buttons, the list's right-click menu, each statement the
// heating chooser offers, and the windows these open), on a laptop's screen
// of 1366 × 768: each opens inside the screen's free area with its buttons in
// sight, and stays so with the parts that grow shown (a child's panels in the
// member editor, a long list of members in the application editor).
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
#include "support/inecran.h"
#include "support/plimbare.h"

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

class FerestrePeEcran : public Plimbare {
protected:
    // Window and state → what was out of sight.
    std::map<QString, QStringList> vazuteEcran;
    // What makes a window's parts grow, by its name; `verifica` looks again.
    std::map<QString, std::function<void(QDialog&, const std::function<void(const QString&)>&)>> cresteri;

    void verifica(QWidget& f, const QString& stare)
    {
        Aseaza();
        vazuteEcran[f.objectName() + stare] = Afara(f);
    }

    void cerceteaza(QWidget& f) override
    {
        verifica(f, QString());
        auto* d = qobject_cast<QDialog*>(&f);
        if (const auto c = cresteri.find(f.objectName()); d && c != cresteri.end())
            c->second(*d, [&](const QString& stare) { verifica(f, stare); });
    }

    // Archived centralizers of the longest names, the latest a collective
    // gas one, beside the walk's heating season.
    static void centralizatoare()
    {
        Database inc;
        incalzire::DeschideBaza(inc, setari().CaleBD);
        for (int tip = 1; tip <= 3; ++tip)
            inc.exec(QStringLiteral("INSERT INTO Centralizatoare (CentralizatorID, Denumire, Data, Tip) VALUES (?, ?, ?, ?)"),
                     {tip, QStringLiteral("Centralizator ianuarie %1 - ABCDE").arg(tip).left(30), QDate(2027, 1, 31), tip});
    }
};

} // namespace

TEST_F(FerestrePeEcran, EveryWindowOfTheMainWindowFitsTheScreenAlsoWithItsGrowingPartsShown)
{
    centralizatoare();
    ASSERT_EQ(QGuiApplication::primaryScreen()->geometry(), QRect(0, 0, 1366, 768));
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

    plimbaTot();

    QStringList stari;
    for (const auto& [fereastra, afara] : vazuteEcran) {
        stari << fereastra;
        EXPECT_EQ(afara, QStringList{}) << fereastra.toStdString();
    }
    // The windows of the short screen's faults are among those looked at.
    for (const char* nume : {"frmPrint", "frmPrintM", "frmAddCerere with 12 members", "frmAddMembru as a child",
                             "frmAddMembru as an adult with every panel", "frmAddLocuinta with its policy", "frmBorderou",
                             "frmAnexa2"})
        EXPECT_TRUE(stari.contains(QString::fromLatin1(nume))) << nume << " in " << stari.join(", ").toStdString();
    for (const incalzire::DescriereMod& m : incalzire::TabelModuri())
        EXPECT_TRUE(stari.contains(QStringLiteral("frmGrid mode %1").arg(m.numar))) << m.numar;
}
