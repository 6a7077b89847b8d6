#pragma once
// A walk through every window the main window reaches: the windows of the
// program's start (the database folder, the login), its menus, the list's
// right-click menu, the buttons of each of its panes' pages, its notice of
// expiring certificates and its status bar's panels, each statement the
// heating chooser opens, and in each window reached every button that opens
// another window (OK and Renunt close the window: they are left alone), over
// a family of twelve with a pupil, a certificate that expires this month, an
// inquiry, a decision and a heating season with its beneficiaries. A test
// says what it does in each window (`cerceteaza`) before the window's
// buttons are pressed; a window whose options change with a list (the
// reports' type) is looked at once for each set of options it shows. A file
// or folder picker the walk meets is opened as the program opens it (Qt's
// own dialog): it takes the keys, and Esc gives them back.

#include "core/frmgeneral.h"
#include "core/frmlogin.h"
#include "core/parola.h"
#include "decisions/frmanexa2.h"
#include "heating/bazaincalzire.h"
#include "heating/moduri.h"
#include "household/workingset.h"
#include "mainwindow/frmmain.h"
#include "mainwindow/modelcereri.h"
#include "mainwindow/panounotificare.h"
#include "platform/ui/listacodata.h"
#include "platform/ui/qtui.h"
#include "support/frmmaintest.h"
#include "support/registru.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>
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

// The generation of decisions filled in: application 1's type, from March
// 2027 on (it has February's decision alone), from number 500.
inline void PregatesteGenerarea(QWidget& fereastra)
{
    auto& f = dynamic_cast<frmAnexa2&>(fereastra);
    f.cboTipCerere->alegeCod(1);
    f.cboDispoz[1]->alegeCod(3);
    f.txtDispoz[1]->setText(QStringLiteral("2027"));
    f.txtDispoz[0]->setText(QStringLiteral("500"));
}

// Questions the walk answers "Da" so that what is behind them opens or
// runs, on the walk's own register: the window, the button, the question's
// start and what the walk fills in first.
struct IntrebareCuDa {
    const char* fereastra;
    const char* buton;
    const char* intrebare;
    void (*pregateste)(QWidget&) = nullptr;
};
inline constexpr IntrebareCuDa IntrebariCuDa[] = {
    // Taking a member out of the application asks the reason (frmMotiv).
    {"frmAddCerere", "cmdDelete", "Sigur doriti sa eliminati"},
    // "Genereaza" writes the decisions once asked.
    {"frmAnexa2", "cmdGenerate", "Se va genera", PregatesteGenerarea},
};

// The choice of a batch of decisions ("Generare dispozitii", "Anexa 2"),
// answered with the register's decision (February 2027, granted, of
// application type 1) in the way both batches make, by the applications'
// numbers: the batch then runs and writes its document. The dialog's result.
inline int AlegeLotul(QDialog& d)
{
    auto* f = dynamic_cast<frmAnexa2*>(&d);
    if (!f || !d.isVisible())
        return int(QDialog::Rejected);
    f->cboCerere[0]->alegeCod(1);
    f->cboTipDisp->alegeCod(1);
    f->cboLuna->alegeCod(2);
    f->opt[1]->setChecked(true);
    f->cmdOK->click();
    return d.result();
}

// Lists whose choice changes the options a window shows: the window and the list.
inline constexpr std::pair<const char*, const char*> ListeCuOptiuni[] = {
    {"frmRapoarte", "cboTipRaport"}, // each report type its options
};

// What a window shows: its visible controls, a list with its items.
inline QString ControaleAratate(QWidget& fereastra)
{
    QStringList l;
    for (QWidget* c : fereastra.findChildren<QWidget*>()) {
        if (c->window() != &fereastra || !c->isVisible() || c->objectName().isEmpty())
            continue;
        QString t = c->objectName();
        if (auto* lista = qobject_cast<QComboBox*>(c))
            for (int i = 0; i < lista->count(); ++i)
                t += u'|' + lista->itemText(i);
        l << t;
    }
    return l.join(u'\n');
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
        optiuniDupaLista(fereastra, cheie);
        // A row chosen in each list, for the buttons that change the chosen
        // row: a list with rows and none chosen has its first chosen.
        for (QAbstractItemView* v : fereastra.findChildren<QAbstractItemView*>())
            if (v->model() && v->model()->rowCount() > 0 && v->selectionModel()
                && !v->selectionModel()->hasSelection() && v->selectionMode() != QAbstractItemView::NoSelection)
                v->selectionModel()->setCurrentIndex(v->model()->index(0, 0),
                                                     QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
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
            const IntrebareCuDa* da = nullptr;
            for (const IntrebareCuDa& i : IntrebariCuDa)
                if (fereastra.objectName() == QLatin1String(i.fereastra) && b->objectName() == QLatin1String(i.buton))
                    da = &i;
            const qsizetype aratate = sui->shown().size();
            if (da && da->pregateste)
                da->pregateste(fereastra);
            if (da)
                sui->answer(Answer::Yes);
            b->click();
            Asteapta();
            if (da && (!sui->allRepliesUsed() || !IntrebatDupa(aratate, da->intrebare))) {
                ADD_FAILURE() << fereastra.objectName().toStdString() << ' ' << da->buton << " asked no \""
                              << da->intrebare << "...\": " << sui->messages().join(u'|').toStdString();
                sui->clear();
            }
            if (b)
                dialoguriFisier(fereastra, aratate);
            deschiseFaraAsteptare(fereastra);
        }
        if (fereastra.isVisible())
            laSfarsit(fereastra);
    }

    // Whether a question starting so was asked since `dela` (or since the
    // record was cleared, when a window opened behind it cleared it).
    bool IntrebatDupa(qsizetype dela, const char* intrebare)
    {
        const QList<ScriptedUi::Shown>& s = sui->shown();
        for (qsizetype i = dela < s.size() ? dela : 0; i < s.size(); ++i)
            if (s[i].buttons != MsgButtons::Ok && s[i].text.startsWith(QLatin1String(intrebare)))
                return true;
        return dela >= s.size() && sui->allRepliesUsed();
    }

    // A window whose options change with a list: looked at again for each
    // item of the list that shows other options, then the list as it was.
    void optiuniDupaLista(QWidget& fereastra, const QString& cheie)
    {
        for (const auto& [nume, numeLista] : ListeCuOptiuni) {
            if (fereastra.objectName() != QLatin1String(nume))
                continue;
            auto* lista = fereastra.findChild<QComboBox*>(QLatin1String(numeLista));
            if (!lista) {
                ADD_FAILURE() << nume << " has no " << numeLista;
                continue;
            }
            const int inainte = lista->currentIndex();
            std::set<QString> aratate{ControaleAratate(fereastra)};
            for (int i = 0; i < lista->count() && fereastra.isVisible(); ++i) {
                if (!(lista->model()->flags(lista->model()->index(i, lista->modelColumn())) & Qt::ItemIsEnabled))
                    continue;
                lista->setCurrentIndex(i);
                emit lista->activated(i);
                Asteapta();
                if (!aratate.insert(ControaleAratate(fereastra)).second)
                    continue;
                SCOPED_TRACE(lista->itemText(i).toStdString());
                ferestre << cheie + QStringLiteral(" [%1]").arg(lista->itemText(i));
                cerceteaza(fereastra);
            }
            if (fereastra.isVisible() && lista->currentIndex() != inainte) {
                lista->setCurrentIndex(inainte);
                emit lista->activated(inainte);
                Asteapta();
            }
        }
    }

    // The file and folder pickers asked for since `dela` (of the scripted
    // Ui's record), each opened as the program opens it over the window: it
    // takes the keys, and Esc closes it and gives them back to the control
    // that had them.
    void dialoguriFisier(QWidget& deschizator, qsizetype dela)
    {
        const QList<ScriptedUi::Shown> aratate = sui->shown().mid(std::min(dela, sui->shown().size()));
        for (const ScriptedUi::Shown& s : aratate) {
            if (s.kind != ScriptedUi::Kind::OpenFile && s.kind != ScriptedUi::Kind::SaveFile
                && s.kind != ScriptedUi::Kind::Folder)
                continue;
            const QString cheie = QStringLiteral("QFileDialog|") + s.title;
            if (vazute.count(cheie) || !deschizator.isVisible())
                continue;
            vazute.insert(cheie);
            ferestre << cheie;
            alegeFisier(deschizator, s);
        }
    }

    void alegeFisier(QWidget& deschizator, const ScriptedUi::Shown& s)
    {
        SCOPED_TRACE(s.title.toStdString());
        deschizator.activateWindow();
        if (!QTest::qWaitForWindowActive(&deschizator, 10000)) {
            ADD_FAILURE() << deschizator.objectName().toStdString() << " never active before its picker";
            return;
        }
        Asteapta();
        QPointer<QWidget> taste = QApplication::focusWidget();
        bool deschis = false;
        QTimer::singleShot(0, &deschizator, [&] {
            QPointer<QFileDialog> d;
            const bool activ = QTest::qWaitFor([&] {
                d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
                const QWidget* f = QApplication::focusWidget();
                return d && QApplication::activeWindow() == d && f && f->window() == d;
            }, 10000);
            if (!d)
                return;
            deschis = true;
            EXPECT_TRUE(activ) << "the picker does not have the keys: " << (QApplication::focusWidget()
                                   ? QApplication::focusWidget()->metaObject()->className() : "none");
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : d.data(), Qt::Key_Escape);
            Asteapta();
            if (d && d->isVisible()) {
                ADD_FAILURE() << "Esc left the picker open";
                d->reject();
            }
        });
        QtUi real;
        const QString ales = s.kind == ScriptedUi::Kind::OpenFile ? real.chooseOpenFile(s.title, dir.path(), {})
            : s.kind == ScriptedUi::Kind::SaveFile                ? real.chooseSaveFile(s.title, dir.file(QStringLiteral("x")), {})
                                                                  : real.chooseFolder(s.title, dir.path());
        EXPECT_TRUE(deschis) << "no picker opened";
        EXPECT_EQ(ales, QString());
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &deschizator; }, 10000))
            << "after the picker the keys are in "
            << (QApplication::activeWindow() ? QApplication::activeWindow()->objectName().toStdString() : "no window")
            << ", not in " << deschizator.objectName().toStdString();
        if (taste) {
            EXPECT_EQ(QApplication::focusWidget(), taste.data())
                << "the keys came back to "
                << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "nothing")
                << ", not to " << taste->objectName().toStdString();
        }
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
        // The decision is one a batch prints: in force from February, over an income within the scale.
        BD().exec(QStringLiteral("UPDATE Dispozitii SET DinData = ? WHERE DispozitieID = 1"), {QDate(2027, 2, 1)});
        BD().exec(QStringLiteral("UPDATE Cereri SET VenitPeMembru = 100 WHERE CerereID = 1"));
        // A pupil, with a certificate that expires this month (the main
        // window's notice).
        BD().exec(QStringLiteral("UPDATE CereriMembrii SET Studii = 3 WHERE CerereID = 1 AND MembruID = 10"));
        adeverinta(1, 1, 10, QDate::currentDate());
        setariInMemorie().NotificareActe = 1;
        // The version file installed beside the program: its status bar panel.
        {
            QFile versiune(dir.file(QStringLiteral("version.txt")));
            ASSERT_TRUE(versiune.open(QIODevice::WriteOnly));
            versiune.write("1.0.5\r\n");
        }
        // A street, for the main window's search by street.
        BD().exec(QStringLiteral("INSERT INTO Strazi (StradaID, Denumire, OfPostal, CodPostal) VALUES (1, 'Garii', '1', '810001')"));
        // The template of a granting decision, for the batches' document.
        QDir().mkpath(dir.file(QStringLiteral("acte")));
        QFile::copy(QDir(dataDir()).filePath(QStringLiteral("acte/acordare.rtf")), dir.file(QStringLiteral("acte/acordare.rtf")));
        Database inc;
        incalzire::DeschideBaza(inc, setari().CaleBD);
        inc.exec(QStringLiteral("INSERT INTO Sesiuni (SesiuneID, AnActiv, Activ) VALUES (1, 2026, 1)"));
        // Beneficiaries of the active month in each statement: wood new and
        // changed up, individual gas new and changed, a collective consumer.
        struct Beneficiar {
            int id, tipId, tipCerere, cuantum, diferenta;
            const char* cod; // gas: the subscriber code
            bool colectiv;
        };
        const Beneficiar beneficiari[] = {{101, 1, 1, 54, 0, nullptr, false},   {102, 1, 2, 50, 4, nullptr, false},
                                          {201, 2, 1, 262, 0, "GZ1001", false}, {202, 2, 2, 150, 30, "GZ1002", false},
                                          {301, 2, 1, 90, 0, "A1", true}};
        for (const Beneficiar& b : beneficiari) {
            inc.exec(QStringLiteral("INSERT INTO Membrii (MembruID, Nume, Prenume, CNP, Serie, Nr) VALUES (?, ?, ?, ?, ?, ?)"),
                     {b.id, QStringLiteral("Popescu"), QStringLiteral("Ion %1").arg(b.id),
                      QStringLiteral("1800101%1").arg(b.id, 6, 10, QLatin1Char('0')), QStringLiteral("VM"),
                      QStringLiteral("123456")});
            inc.exec(QStringLiteral("INSERT INTO Cereri (CerereID, MembruID, SesiuneID, TipID, TipCerere, Finalizat, Lege416, "
                                    "NrLuni, Cuantum, NrMembrii, Data, DataCurenta, Diferenta, CentralizatorID, NrCerere, "
                                    "NrDispozitie, DataDispozitie, Localitate, Strada, Nr) "
                                    "VALUES (?, ?, 1, ?, ?, 0, 0, 5, ?, 2, ?, ?, ?, 0, ?, ?, ?, 'Valea Mare', 'Garii', '3')"),
                     {b.id, b.id, b.tipId, b.tipCerere, b.cuantum, QDate(2026, 10, 20), QDate(2027, 3, 10), b.diferenta,
                      b.id, QStringLiteral("D%1").arg(b.id), QDate(2027, 3, 5)});
            if (b.cod)
                inc.exec(QStringLiteral("INSERT INTO CereriGaz (CerereID, CodAbonat, NumeAbonat, AdresaAbonat, TipAbonatGaz) "
                                        "VALUES (?, ?, 'Vasile Ana', 'Garii 3', ?)"),
                         {b.id, QString::fromLatin1(b.cod), b.colectiv});
        }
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
            return AlegeLotul(d);
        });

        // The windows of the program's start, opened as the start opens
        // them: the database folder's (the register not found, "Da" to
        // choosing another) and the login, with a password set.
        {
            frmGeneral general;
            general.Tip = 2;
            ui().execDialog(general);
        }
        {
            const QString parola = setari().Parola;
            setariInMemorie().Parola = HashParola(QStringLiteral("Parola"));
            frmLogin login;
            ui().execDialog(login);
            setariInMemorie().Parola = parola;
        }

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
        // The notice of the certificates that expire this month, clicked.
        auto* notificare = f.findChild<PanouNotificare*>(QStringLiteral("picNotific"));
        ASSERT_NE(notificare, nullptr);
        EXPECT_TRUE(notificare->isVisible()) << "no notice of the certificate that expires this month";
        if (notificare->isVisible()) {
            QTest::mouseClick(notificare, Qt::LeftButton, {}, QPoint(5, 5));
            deschiseFaraAsteptare(f);
        }
        // The status bar's panels, each double-clicked (the active month, the
        // history of the updates).
        for (QLabel* panou : interior(f).sbrPanel)
            if (panou && panou->isVisible()) {
                SCOPED_TRACE(panou->text().toStdString());
                QTest::mouseDClick(panou, Qt::LeftButton);
                deschiseFaraAsteptare(f);
            }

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
            const qsizetype aratate = sui->shown().size();
            // A batch of decisions writes its document beside the program.
            const QString document = QDir(CaleAplicatie).filePath(QStringLiteral("Disp.rtf"));
            const bool lot = a->objectName() == QLatin1String("mnuAnexa2") || a->objectName() == QLatin1String("mnuToateDisp");
            if (lot)
                QFile::remove(document);
            a->trigger();
            if (lot) {
                EXPECT_TRUE(QFile::exists(document)) << "the batch wrote no document: " << sui->messages().join(u'|').toStdString();
            }
            dialoguriFisier(f, aratate);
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
                const qsizetype aratate = sui->shown().size();
                b->click();
                dialoguriFisier(f, aratate);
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
