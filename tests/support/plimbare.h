#pragma once
// A walk through every window the main window reaches: its menus, the list's
// right-click menu, the buttons of each of its panes' pages, each statement
// the heating chooser opens, and in each window reached every button that
// opens another window (OK and Renunt close the window: they are left
// alone), over a family of twelve with an inquiry, a decision and a heating
// season. A test says what it does in each window (`cerceteaza`) before the
// window's buttons are pressed.

#include "heating/bazaincalzire.h"
#include "heating/moduri.h"
#include "household/workingset.h"
#include "mainwindow/frmmain.h"
#include "mainwindow/modelcereri.h"
#include "support/frmmaintest.h"
#include "support/registru.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QListWidget>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <algorithm>
#include <memory>
#include <set>

namespace kestrova::test {

// The posted events (layouts, moves, tips) handled.
inline void Asteapta()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

// Brings the page (of a tab or stacked widget) that holds the widget to the front.
inline void ArataPagina(QWidget* camp)
{
    for (QWidget* w = camp; w && !w->isWindow(); w = w->parentWidget())
        if (auto* stiva = qobject_cast<QStackedWidget*>(w->parentWidget()))
            stiva->setCurrentWidget(w);
    Asteapta();
}

// A window of the program, not one of Qt's own (the print preview, a menu,
// a tip): a class of the program's or a plain dialog it names ("frmAlegeStat").
inline bool AFerestreiProgramului(const QWidget& f)
{
    return !QString::fromLatin1(f.metaObject()->className()).startsWith(u'Q')
        || f.objectName().startsWith(QLatin1String("frm"));
}

class Plimbare : public Registru {
protected:
    std::unique_ptr<frmMain> w;
    std::set<QString> vazute; // windows walked, by name and title
    QStringList ferestre;     // in the order walked

    // What the test does in a window the walk reached (the main window too),
    // before its buttons are pressed.
    virtual void cerceteaza(QWidget& fereastra) = 0;
    // What the test changes in the register before the main window opens.
    virtual void dupaRegistru() {}
    // What a test does in a window still open once its buttons were pressed
    // (its OK, which the walk leaves alone, may close it here).
    virtual void laSfarsit(QWidget&) {}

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

    // The window looked at, then every button of it that opens another window.
    void plimba(QWidget& fereastra)
    {
        const QString cheie = fereastra.objectName() + u'|' + fereastra.windowTitle();
        if (vazute.count(cheie))
            return;
        vazute.insert(cheie);
        ferestre << cheie;
        fereastra.activateWindow();
        Asteapta();
        cerceteaza(fereastra);
        if (!fereastra.isVisible())
            return;
        // A row chosen in each list, for the buttons that change the chosen row.
        for (QAbstractItemView* v : fereastra.findChildren<QAbstractItemView*>())
            if (v->model() && v->model()->rowCount() > 0 && !v->currentIndex().isValid())
                v->setCurrentIndex(v->model()->index(0, 0));
        QList<QPointer<QPushButton>> butoane;
        for (QPushButton* b : fereastra.findChildren<QPushButton*>())
            butoane << b;
        for (const QPointer<QPushButton>& b : butoane) {
            if (!b || !fereastra.isVisible() || b->window() != &fereastra)
                continue;
            ArataPagina(b);
            if (!b->isVisible() || !b->isEnabled() || b->isDefault() || b->objectName() == QLatin1String("cmdCancel"))
                continue;
            SCOPED_TRACE(b->objectName().toStdString());
            b->click();
            Asteapta();
            deschiseFaraAsteptare(fereastra);
        }
        if (fereastra.isVisible())
            laSfarsit(fereastra);
    }

    // Windows shown without waiting for them (not through the Ui service).
    void deschiseFaraAsteptare(QWidget& deasupra)
    {
        for (QWidget* t : QApplication::topLevelWidgets())
            if (t != w.get() && t != &deasupra && t->isVisible() && AFerestreiProgramului(*t)) {
                plimba(*t);
                t->close();
            }
    }

    // The register's family, then the main window and every window it reaches.
    void plimbaTot()
    {
        familieDeDoisprezece();
        ancheta(1, 1, QDate(2027, 2, 1));
        dispozitie(1, 1, 10, QDate(2027, 2, 15), 1, 250);
        Database inc;
        incalzire::DeschideBaza(inc, setari().CaleBD);
        inc.exec(QStringLiteral("INSERT INTO Sesiuni (SesiuneID, AnActiv, Activ) VALUES (1, 2026, 1)"));
        dupaRegistru();

        sui->cancelsUnscripted = true;
        int stareIncalzire = -1;
        sui->onAnyDialog([this, &stareIncalzire](QDialog& d) {
            if (d.objectName() == QLatin1String("frmAlegeStat") && stareIncalzire >= 0) {
                d.findChild<QListWidget*>(QStringLiteral("lstStat"))->setCurrentRow(stareIncalzire);
                return int(QDialog::Accepted);
            }
            if (!AFerestreiProgramului(d))
                return int(QDialog::Rejected);
            plimba(d);
            return int(QDialog::Rejected);
        });

        w = std::make_unique<frmMain>();
        w->show();
        frmMain& f = *w;
        Asteapta();
        const auto selecteaza = [&] {
            f.lvwCereri->selectionModel()->setCurrentIndex(interior(f).modelCereri->index(0, ColNrCerere),
                                                            QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
            emit f.lvwCereri->customContextMenuRequested(QPoint(5, 5));
            while (QWidget* p = QApplication::activePopupWidget())
                p->close();
        };
        // The main window itself.
        vazute.insert(f.objectName());
        ferestre << f.objectName() + u'|' + f.windowTitle();
        cerceteaza(f);

        QList<QAction*> intrari;
        for (QMenu* m : f.findChildren<QMenu*>())
            for (QAction* a : m->actions())
                if (!a->isSeparator() && !a->menu() && a->isVisible() && !intrari.contains(a))
                    intrari << a;
        ASSERT_GE(intrari.size(), 30);
        for (QAction* a : intrari) {
            SCOPED_TRACE(a->objectName().toStdString());
            if (a->objectName() == QLatin1String("mnuExit") || a->objectName() == QLatin1String("mnuExit2"))
                continue;
            selecteaza();
            a->trigger();
            deschiseFaraAsteptare(f);
        }
        for (QPushButton* pagina : interior(f).opt) {
            pagina->click();
            Asteapta();
            for (QPushButton* b : f.findChildren<QPushButton*>()) {
                if (!b->isVisible() || !b->isEnabled()
                    || std::find(interior(f).opt.begin(), interior(f).opt.end(), b) != interior(f).opt.end())
                    continue;
                SCOPED_TRACE(b->objectName().toStdString());
                selecteaza();
                b->click();
                deschiseFaraAsteptare(f);
            }
        }
        QAction* meniuIncalzire = f.findChild<QAction*>(QStringLiteral("mnuIncalzire"));
        ASSERT_NE(meniuIncalzire, nullptr);
        for (stareIncalzire = 0; stareIncalzire < int(incalzire::TabelModuri().size()); ++stareIncalzire) {
            meniuIncalzire->trigger();
            deschiseFaraAsteptare(f);
        }
    }

    // The walk reached each of the windows named.
    void aAjunsLa(std::initializer_list<const char*> nume) const
    {
        for (const char* n : nume)
            EXPECT_TRUE(std::any_of(ferestre.begin(), ferestre.end(),
                                    [&](const QString& f) { return f.startsWith(QLatin1String(n) + u'|'); }))
                << n;
    }
};

} // namespace kestrova::test
