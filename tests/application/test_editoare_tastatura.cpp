// The windows that hold typed data, by keyboard: the household's, the
// application's and the decisions' editors, and the options, password,
// month and reference-data windows. Esc with a list open closes only the
// list; Esc, Renunt or the close box on a changed window ask before anything
// is lost, and an unchanged window closes without a question. Tab goes
// through the application and member editors as the windows show them.
#include "application/frmaddcerere.h"
#include "core/frmchlunaan.h"
#include "core/frmgeneral.h"
#include "core/frmlogin.h"
#include "core/frmoptiuni.h"
#include "core/globals.h"
#include "decisions/frmaddanchete.h"
#include "decisions/frmadddispozitie.h"
#include "decisions/frmanexa2.h"
#include "household/frmaddact.h"
#include "household/frmaddacte.h"
#include "household/frmaddlocuinta.h"
#include "household/frmaddmembrii2.h"
#include "household/frmaddmembru.h"
#include "household/frmaddvenituri.h"
#include "household/frmadadeverinte.h"
#include "household/frmbife.h"
#include "household/frmmotiv.h"
#include "household/workingset.h"
#include "platform/grid/grid.h"
#include "platform/ui/dataoptionala.h"
#include "platform/ui/listacodata.h"
#include "platform/ui/renuntare.h"
#include "reference/frmbarembun.h"
#include "reference/frmdateprimarie.h"
#include "reference/frmdateprimarie2.h"
#include "reference/frmisr.h"
#include "reference/frmmembrii.h"
#include "reference/frmmentenanta.h"
#include "payments/frmborderou.h"
#include "reports/frmrapoarte.h"
#include "ferestrereferinta.h"
#include "fixturaeditoare.h"
#include "support/registru.h"
#include "support/tastare.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>
#include <QToolTip>
#include <QTreeWidget>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

using namespace kestrova;

namespace {

// One editor: how to open it, what the clerk changes, which list she opens,
// and how a change is seen to be kept.
struct Editor {
    const char* nume;
    std::function<std::unique_ptr<QDialog>()> deschide;
    std::function<void(QDialog&)> schimba;
    std::function<QComboBox*(QDialog&)> lista;
    std::function<bool(QDialog&)> schimbat;
    // What Esc asks about a changed window.
    QString intrebare = Renuntare::Intrebare;
};

// The clerk replaces a field's text by typing.
void tasteaza(QLineEdit* camp, const QString& text)
{
    camp->setFocus();
    camp->selectAll();
    QTest::keyClicks(camp, text);
}

// A field of a window that opens with its own type, and the text it must hold.
template <typename W>
std::function<void(QDialog&)> scrie(QLineEdit* W::* camp, const char* text)
{
    return [camp, text](QDialog& d) { tasteaza(static_cast<W&>(d).*camp, QString::fromLatin1(text)); };
}
template <typename W>
std::function<bool(QDialog&)> tine(QLineEdit* W::* camp, const char* text)
{
    return [camp, text](QDialog& d) { return (static_cast<W&>(d).*camp)->text() == QString::fromLatin1(text); };
}
// The same for a field known by its name.
std::function<void(QDialog&)> scrieIn(const char* nume, const char* text)
{
    return [nume, text](QDialog& d) {
        tasteaza(d.findChild<QLineEdit*>(QString::fromLatin1(nume)), QString::fromLatin1(text));
    };
}
std::function<bool(QDialog&)> tineIn(const char* nume, const char* text)
{
    return [nume, text](QDialog& d) {
        return d.findChild<QLineEdit*>(QString::fromLatin1(nume))->text() == QString::fromLatin1(text);
    };
}

class EditoareTastatura : public test::FixturaEditoare {
protected:
    // Esc as the keyboard gives it: to the field that has the focus.
    static void esc(QDialog& d)
    {
        QWidget* w = QApplication::focusWidget();
        QTest::keyClick(w && w->window() == &d ? w : &d, Qt::Key_Escape);
    }

    std::vector<Editor> editoare()
    {
        std::vector<Editor> e;
        e.push_back({"frmAddCerere, new",
                     [] { return std::make_unique<frmAddCerere>(ModEditare::Adaugare); },
                     [](QDialog& d) { QTest::keyClicks(static_cast<frmAddCerere&>(d).txt(Camp::Nr), QStringLiteral("12A")); },
                     [](QDialog& d) { return static_cast<frmAddCerere&>(d).cbo(Lista::Stare); },
                     [](QDialog& d) { return static_cast<frmAddCerere&>(d).txt(Camp::Nr)->text() == QStringLiteral("12A"); }});
        e.push_back({"frmAddCerere, change",
                     [] { return std::make_unique<frmAddCerere>(ModEditare::Modificare, 7); },
                     [](QDialog& d) { QTest::keyClicks(static_cast<frmAddCerere&>(d).txt(Camp::Telefon), QStringLiteral("0722")); },
                     [](QDialog& d) { return static_cast<frmAddCerere&>(d).cbo(Lista::ReprLegal); },
                     [](QDialog& d) { return static_cast<frmAddCerere&>(d).txt(Camp::Telefon)->text() == QStringLiteral("0722"); }});
        e.push_back({"frmAddMembru",
                     [this] { return std::make_unique<frmAddMembru>(set, ModEditare::Adaugare, 0); },
                     [](QDialog& d) { QTest::keyClicks(static_cast<frmAddMembru&>(d).txtMembru[0], QStringLiteral("Pop")); },
                     [](QDialog& d) { return static_cast<frmAddMembru&>(d).cboMembru[4]; },
                     [](QDialog& d) { return static_cast<frmAddMembru&>(d).txtMembru[0]->text() == QStringLiteral("Pop"); }});
        e.push_back({"frmAddAct",
                     [this] {
                         membruPentruAct = std::make_unique<frmAddMembru>(set, ModEditare::Adaugare, 0);
                         membruPentruAct->Adaug = ModEditare::Adaugare;
                         return std::make_unique<frmAddAct>(*membruPentruAct);
                     },
                     [](QDialog& d) { QTest::keyClicks(static_cast<frmAddAct&>(d).txtNrAct, QStringLiteral("15")); },
                     [](QDialog& d) { return static_cast<frmAddAct&>(d).cboTipAct; },
                     [](QDialog& d) { return static_cast<frmAddAct&>(d).txtNrAct->text() == QStringLiteral("15"); }});
        e.push_back({"frmAddLocuinta",
                     [this] { return std::make_unique<frmAddLocuinta>(set); },
                     [](QDialog& d) { QTest::keyClicks(static_cast<frmAddLocuinta&>(d).txtNrCamere, QStringLiteral("3")); },
                     [](QDialog& d) { return static_cast<frmAddLocuinta&>(d).cboLocuinta[0]; },
                     [](QDialog& d) { return static_cast<frmAddLocuinta&>(d).txtNrCamere->text() == QStringLiteral("3"); }});
        e.push_back({"frmAddVenituri",
                     [this] { return std::make_unique<frmAddVenituri>(set); },
                     [](QDialog& d) {
                         static_cast<frmAddVenituri&>(d).grid->Cell(1, 2).SetText(QStringLiteral("120"));
                     },
                     nullptr,
                     [](QDialog& d) { return static_cast<frmAddVenituri&>(d).grid->text(1, 2) == QStringLiteral("120"); }});
        e.push_back({"frmBife",
                     [this] { return std::make_unique<frmBife>(set); },
                     [](QDialog& d) { static_cast<frmBife&>(d).lstBife->item(0)->setCheckState(Qt::Checked); },
                     nullptr,
                     [](QDialog& d) { return static_cast<frmBife&>(d).lstBife->item(0)->checkState() == Qt::Checked; }});
        e.push_back({"frmAddActe",
                     [this] { return std::make_unique<frmAddActe>(set); },
                     [](QDialog& d) { static_cast<frmAddActe&>(d).lstBife->item(1)->setCheckState(Qt::Checked); },
                     nullptr,
                     [](QDialog& d) { return static_cast<frmAddActe&>(d).lstBife->item(1)->checkState() == Qt::Checked; }});
        e.push_back({"frmMotiv",
                     [this] { return std::make_unique<frmMotiv>(set, 0); },
                     [](QDialog& d) { QTest::mouseClick(static_cast<frmMotiv&>(d).chkVenit[1], Qt::LeftButton); },
                     [](QDialog& d) { return static_cast<frmMotiv&>(d).cboMembru11; },
                     [](QDialog& d) { return static_cast<frmMotiv&>(d).chkVenit[1]->isChecked(); },
                     // The member leaves whatever the answer: the question says so.
                     QStringLiteral("Membrul iese oricum din lista. Renuntati la motivul si la suma introduse?")});
        e.push_back({"frmAddMembrii2",
                     [] { return std::make_unique<frmAddMembrii2>(ModEditare::Adaugare); },
                     [](QDialog& d) { QTest::keyClicks(static_cast<frmAddMembrii2&>(d).txtMembru[0], QStringLiteral("Ion")); },
                     nullptr,
                     [](QDialog& d) { return static_cast<frmAddMembrii2&>(d).txtMembru[0]->text() == QStringLiteral("Ion"); }});
        e.push_back({"frmAddDispozitie",
                     [] { return std::make_unique<frmAddDispozitie>(ModEditare::Adaugare, 7); },
                     [](QDialog& d) { QTest::keyClicks(static_cast<frmAddDispozitie&>(d).txtDispoz[0], QStringLiteral("44")); },
                     [](QDialog& d) { return static_cast<frmAddDispozitie&>(d).cboDispoz[0]; },
                     [](QDialog& d) { return static_cast<frmAddDispozitie&>(d).txtDispoz[0]->text() == QStringLiteral("44"); }});
        e.push_back({"frmAddAnchete",
                     [] { return std::make_unique<frmAddAnchete>(ModEditare::Adaugare, 7); },
                     [](QDialog& d) { QTest::keyClicks(static_cast<frmAddAnchete&>(d).txtCerere[5], QStringLiteral("bine")); },
                     [](QDialog& d) { return static_cast<frmAddAnchete&>(d).cboCerere[0]; },
                     [](QDialog& d) { return static_cast<frmAddAnchete&>(d).txtCerere[5]->text().endsWith(QStringLiteral("bine")); }});

        // The options, password and month windows, and the reference data.
        e.push_back({"frmOptiuni", [] { return std::make_unique<frmOptiuni>(); },
                     scrie(&frmOptiuni::txtStrSat, "str."),
                     [](QDialog& d) { return static_cast<frmOptiuni&>(d).cboAppWord; },
                     tine(&frmOptiuni::txtStrSat, "str.")});
        e.push_back({"frmParola", [] { return std::make_unique<frmParola>(); }, scrie(&frmParola::txtPassNew, "abc"),
                     nullptr, tine(&frmParola::txtPassNew, "abc")});
        e.push_back({"frmChLunaAn", [] { return std::make_unique<frmChLunaAn>(); }, scrie(&frmChLunaAn::txtLuna, "4"),
                     nullptr, tine(&frmChLunaAn::txtLuna, "4")});
        e.push_back({"frmGeneral",
                     [] {
                         auto f = std::make_unique<frmGeneral>();
                         f->Tip = 2;
                         return f;
                     },
                     scrie(&frmGeneral::Txt, "/srv/date"), nullptr, tine(&frmGeneral::Txt, "/srv/date")});
        e.push_back({"frmDatePrimarie2", [] { return std::make_unique<frmDatePrimarie2>(); },
                     [](QDialog& d) { tasteaza(static_cast<frmDatePrimarie2&>(d).txtText[6], QStringLiteral("99")); },
                     [](QDialog& d) { return static_cast<frmDatePrimarie2&>(d).cbo; },
                     [](QDialog& d) { return static_cast<frmDatePrimarie2&>(d).txtText[6]->text() == QStringLiteral("99"); }});
        e.push_back({"frmDatePrimarie", [] { return std::make_unique<frmDatePrimarie>(); }, scrieIn("txtText(1)", "99"),
                     nullptr, tineIn("txtText(1)", "99")});
        e.push_back({"frmISR", [] { return std::make_unique<frmISR>(); }, scrie(&frmISR::txtValoare, "7"), nullptr,
                     tine(&frmISR::txtValoare, "7")});
        e.push_back({"frmBaremBun", [] { return std::make_unique<frmBaremBun>(); },
                     [](QDialog& d) { tasteaza(static_cast<frmBaremBun&>(d).Txt[0], QStringLiteral("0.5")); },
                     nullptr,
                     [](QDialog& d) { return static_cast<frmBaremBun&>(d).Txt[0]->text() == QStringLiteral("0.5"); }});
        e.push_back({"frmAddLuna", &test::AdaugareLuna, scrieIn("txtAddLuna(0)", "2016"),
                     [](QDialog& d) { return d.findChild<QComboBox*>(QStringLiteral("cboLuna")); },
                     tineIn("txtAddLuna(0)", "2016")});
        e.push_back({"frmAdSate", &test::AdaugareStrada, scrieIn("txtText(0)", "Zorilor"), nullptr,
                     tineIn("txtText(0)", "Zorilor")});
        e.push_back({"frmAdMotive", &test::AdaugareMotiv, scrieIn("txtText(0)", "Mutare"), nullptr,
                     tineIn("txtText(0)", "Mutare")});
        e.push_back({"frmAddDosare", &test::AdaugareDosar, scrieIn("txtMembru(0)", "12"), nullptr,
                     tineIn("txtMembru(0)", "12")});
        return e;
    }
};

// The questions asked (any Da/Nu box).
int intrebari(const ScriptedUi& s)
{
    return static_cast<int>(std::count_if(s.shown().begin(), s.shown().end(),
                                          [](const ScriptedUi::Shown& m) { return m.buttons == MsgButtons::YesNo; }));
}

} // namespace

TEST_F(EditoareTastatura, AnUnchangedEditorClosesOnEscWithoutAQuestion)
{
    for (const Editor& ed : editoare()) {
        SCOPED_TRACE(ed.nume);
        std::unique_ptr<QDialog> d = ed.deschide();
        arata(*d);
        sui->clear();
        esc(*d);
        EXPECT_FALSE(d->isVisible());
        EXPECT_EQ(d->result(), QDialog::Rejected);
        EXPECT_EQ(intrebari(*sui), 0) << sui->messages().join(QStringLiteral("; ")).toStdString();
    }
}

TEST_F(EditoareTastatura, EscWithAListOpenClosesOnlyTheList)
{
    for (const Editor& ed : editoare()) {
        if (!ed.lista)
            continue;
        SCOPED_TRACE(ed.nume);
        std::unique_ptr<QDialog> d = ed.deschide();
        arata(*d);
        ed.schimba(*d);
        QComboBox* c = ed.lista(*d);
        // The list's own keyboard, and a desktop that leaves the keys with the field.
        for (bool laLista : {true, false}) {
            SCOPED_TRACE(laLista ? "Esc to the list" : "Esc to the field");
            sui->clear();
            c->setFocus();
            c->showPopup();
            ASSERT_TRUE(c->view()->isVisible());
            QTest::keyClick(laLista ? static_cast<QWidget*>(c->view()) : c, Qt::Key_Escape);
            EXPECT_FALSE(c->view()->isVisible());
            EXPECT_TRUE(d->isVisible());
            EXPECT_TRUE(ed.schimbat(*d)) << "the typed data stays";
            EXPECT_EQ(intrebari(*sui), 0);
        }
        sui->answer(Answer::Yes);
        esc(*d);
        EXPECT_FALSE(d->isVisible());
    }
}

TEST_F(EditoareTastatura, EscRenuntAndTheCloseBoxAskBeforeChangesAreLost)
{
    for (const Editor& ed : editoare()) {
        SCOPED_TRACE(ed.nume);
        std::unique_ptr<QDialog> d = ed.deschide();
        arata(*d);
        ed.schimba(*d);
        ASSERT_TRUE(ed.schimbat(*d));
        auto* renunt = d->findChild<QPushButton*>(QStringLiteral("cmdCancel"));

        // Each way out, answered Nu: the editor stays with what was typed.
        struct Iesire {
            const char* nume;
            std::function<void()> fa;
        };
        std::vector<Iesire> iesiri{{"Esc", [&] { esc(*d); }}, {"close box", [&] { d->close(); }}};
        if (renunt)
            iesiri.push_back({"Renunt", [&] { renunt->click(); }});
        for (const Iesire& i : iesiri) {
            SCOPED_TRACE(i.nume);
            sui->clear();
            sui->answer(Answer::No);
            i.fa();
            ASSERT_EQ(sui->shown().size(), 1);
            EXPECT_EQ(sui->shown()[0].text, ed.intrebare);
            EXPECT_EQ(sui->shown()[0].buttons, MsgButtons::YesNo);
            EXPECT_EQ(sui->shown()[0].defaultButton, Answer::No);
            EXPECT_TRUE(d->isVisible());
            EXPECT_TRUE(ed.schimbat(*d));
        }
        // Da closes it as cancelled.
        sui->clear();
        sui->answer(Answer::Yes);
        if (renunt)
            renunt->click();
        else
            esc(*d);
        EXPECT_FALSE(d->isVisible());
        EXPECT_EQ(d->result(), QDialog::Rejected);
        EXPECT_TRUE(sui->allRepliesUsed());
    }
}

TEST_F(EditoareTastatura, WhatTheApplicationEditorKeepsInMemoryCountsAsAChange)
{
    // An income saved by the incomes dialog changes no field of the editor
    // when the total stays the same, but it is still typed work.
    frmAddCerere e(ModEditare::Modificare, 7);
    arata(e);
    SetLucru().VenituriCerere[3] = *Currency::parse(QStringLiteral("5"));
    SetLucru().VenituriCerere[4] = *Currency::parse(QStringLiteral("-5"));
    sui->answer(Answer::No);
    esc(e);
    EXPECT_TRUE(e.isVisible());
    EXPECT_EQ(sui->messages(), QStringList{Renuntare::Intrebare});
    // Switching between the two addresses is no change.
    SetLucru().VenituriCerere[3] = Currency();
    SetLucru().VenituriCerere[4] = Currency();
    e.opt[1]->setChecked(true);
    sui->clear();
    esc(e);
    EXPECT_FALSE(e.isVisible());
    EXPECT_TRUE(sui->messages().isEmpty());
}

// ---------------------------------------------------------------- tab order

namespace {

// Walks the window with Tab from its first field and returns the widgets
// reached, each once, given as the control the clerk sees (a combo for its
// line edit).
QList<QWidget*> cuTab(QDialog& d, QWidget* primul, const QList<QWidget*>& campuri)
{
    const auto control = [&](QWidget* w) -> QWidget* {
        for (; w && w != &d; w = w->parentWidget())
            if (campuri.contains(w))
                return w;
        return nullptr;
    };
    QList<QWidget*> vazute;
    primul->setFocus();
    for (int i = 0; i < 300; ++i) {
        QWidget* f = control(QApplication::focusWidget());
        // A date field takes Tab from day to month to year before it lets go.
        if (f && !vazute.isEmpty() && vazute.last() == f) {
        } else if (f && vazute.contains(f)) {
            break;
        } else if (f) {
            vazute << f;
        }
        // A grid keeps Tab for its own cells; the walk steps past it as the mouse would.
        if (qobject_cast<Grid*>(QApplication::focusWidget())) {
            QWidget* n = QApplication::focusWidget()->nextInFocusChain();
            while (!(n->focusPolicy() & Qt::TabFocus) || !n->isVisible() || !n->isEnabled())
                n = n->nextInFocusChain();
            n->setFocus(Qt::TabFocusReason);
            continue;
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    return vazute;
}

// Within one frame or panel the fields come top to bottom, then left to right.
void inOrdineaFerestrei(QDialog& d, const QList<QWidget*>& vazute)
{
    for (qsizetype i = 1; i < vazute.size(); ++i) {
        QWidget* a = vazute[i - 1];
        QWidget* b = vazute[i];
        if (a->parentWidget() != b->parentWidget())
            continue;
        const QRect ra(a->mapTo(&d, QPoint()), a->size());
        const QRect rb(b->mapTo(&d, QPoint()), b->size());
        const bool acelasiRand = rb.top() < ra.bottom() && ra.top() < rb.bottom();
        EXPECT_TRUE(acelasiRand ? rb.left() > ra.left() : rb.top() > ra.top())
            << a->objectName().toStdString() << " then " << b->objectName().toStdString();
    }
}

// The names in `asteptat` come in this order among the fields reached.
void inOrdine(const QList<QWidget*>& vazute, const QStringList& asteptat)
{
    QStringList nume;
    for (QWidget* w : vazute)
        if (asteptat.contains(w->objectName()))
            nume << w->objectName();
    EXPECT_EQ(nume, asteptat);
}

QList<QWidget*> campuri(QDialog& d)
{
    QList<QWidget*> c;
    for (QWidget* w : d.findChildren<QWidget*>())
        if (!w->objectName().isEmpty() && (w->focusPolicy() & Qt::TabFocus) && !qobject_cast<QLineEdit*>(w->parentWidget()))
            c << w;
    return c;
}

} // namespace

TEST_F(EditoareTastatura, TabGoesThroughTheApplicationEditorAsTheWindowShowsIt)
{
    for (ModEditare mod : {ModEditare::Adaugare, ModEditare::Modificare}) {
        SCOPED_TRACE(int(mod));
        frmAddCerere e(mod, 7);
        arata(e);
        const QList<QWidget*> vazute = cuTab(e, e.txt(Camp::NrDosar), campuri(e));
        inOrdine(vazute, {"txtCerere_0", "txtCerere_1", "txtCerere_29", "txtCerere_30", "dtpData_0", "cboCerere_3",
                          "cboCerere_0", "txtCerere_2", "txtCerere_17", "txtCerere_3", "txtCerere_4", "txtCerere_5",
                          "txtCerere_6", "txtCerere_7", "txtCerere_8", "cboCerere_1", "cboCerere_2", "cboCerere_4",
                          "dtpData_1", "cboCerere_5", "txtCerere_22", "chkVmg", "chkSupl_s", "txtCerere_12",
                          "cmdVenit", "cmdActe", "lvw", "cmdAdd", "lvwIesiti", "cmdOK", "cmdCancel"});
        inOrdineaFerestrei(e, vazute);
        sui->answer(Answer::Yes);
        e.close();
    }
}

TEST_F(EditoareTastatura, TabGoesThroughTheMemberEditorAsTheWindowShowsIt)
{
    frmAddMembru w(set, ModEditare::Adaugare, 0);
    arata(w);
    // A child's panel instead of the adult's: its fields come in the same place.
    for (bool copil : {false, true}) {
        SCOPED_TRACE(copil ? "child" : "adult");
        if (copil) {
            w.cboMembru[0]->clear();
            w.cboMembru[0]->adauga(3, QStringLiteral("copil natural"));
            w.cboMembru[0]->alege(0);
            // The child's panel laid out where the window shows it (its
            // parts scroll: they take their new size through the event loop).
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        }
        const QList<QWidget*> vazute = cuTab(w, w.cboCNP, campuri(w));
        QStringList asteptat{"cboCNP", "txtMembru_0", "txtMembru_1", "cboMembru_1", "txtMembru_2", "txtMembru_3",
                             "cboMembru_9", "dtpData_0", "cboMembru_0"};
        asteptat << (copil ? QStringList{"cboMembru_12", "cboMembru_10", "cboMembru_13", "chkMembru_2", "chkMembru_11"}
                           : QStringList{"cboMembru_2", "cboMembru_3", "chkMembru_4", "cboMembru_4",
                                         "cboMembru_6", "chkMembru_0"});
        asteptat << QStringList{"cboMembru_7", "cboMembru_8", "dtpData_1", "cboMembru_11", "txtMembru_18",
                                "chkMembru_5", "dtpData_2", "cboMembru_15", "chkVenit_0", "chkVenit_1", "Grid",
                                "cmdAddRand", "cmdOK", "cmdCancel"};
        inOrdine(vazute, asteptat);
        inOrdineaFerestrei(w, vazute);
    }
}

// In the application editor's members list the arrows select the row they
// move to, as in every list: Alt+M then opens the member editor at it.
TEST_F(EditoareTastatura, TheArrowsSelectTheMemberTheyMoveTo)
{
    familieDeDoisprezece();
    frmAddCerere e(ModEditare::Modificare, 1);
    arata(e);
    ASSERT_GE(e.lvw->topLevelItemCount(), 3);
    e.lvw->clearSelection();
    e.lvw->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(QTest::qWaitFor([&] { return e.lvw->hasFocus(); }, 5000));
    for (const int rand : {1, 2, 1}) {
        QTest::keyClick(e.lvw, rand == 1 && e.RandSelectatMembri() == 2 ? Qt::Key_Up : Qt::Key_Down);
        EXPECT_EQ(e.RandSelectatMembri(), rand);
    }
    // From no row at all, the first arrow selects the row it comes to.
    e.lvw->setCurrentItem(nullptr);
    e.lvw->clearSelection();
    QTest::keyClick(e.lvw, Qt::Key_Down);
    EXPECT_GE(e.RandSelectatMembri(), 0);
    // From the frame Tab leaves on the first row (current, not selected),
    // an arrow that cannot move selects the row it stands on.
    e.lvw->setCurrentItem(e.lvw->topLevelItem(0), 0, QItemSelectionModel::NoUpdate);
    e.lvw->clearSelection();
    ASSERT_EQ(e.RandSelectatMembri(), -1);
    QTest::keyClick(e.lvw, Qt::Key_Up);
    EXPECT_EQ(e.RandSelectatMembri(), 0);
    QString deschis;
    sui->onDialog(QStringLiteral("frmAddMembru"), [&](QDialog& d) {
        deschis = d.windowTitle();
        return int(QDialog::Rejected);
    });
    sui->clear();
    QTest::keyClick(e.lvw, Qt::Key_M, Qt::AltModifier);
    // A button's key presses it a moment later, as a click drawn.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !deschis.isEmpty() || !sui->messages().isEmpty(); }, 5000));
    EXPECT_FALSE(deschis.isEmpty()) << sui->messages().join(u'|').toStdString();
    sui->answer(Answer::Yes);
    e.close();
}

// Maintenance's two panels by Tab as they read, the heating type where it
// stands on each; Tab leaves "Raport" for "Executa" and Iesire.
TEST_F(EditoareTastatura, TabGoesThroughMaintenancesPanelsAsTheyShow)
{
    frmMentenanta f;
    arata(f);
    {
        SCOPED_TRACE("Recalculari");
        const QList<QWidget*> vazute = cuTab(f, f.opt[0], campuri(f));
        inOrdine(vazute, {"cmdCereri", "chkVeche", "cmdRecalculare", "cboTipIncalzire", "txtNrCerere", "cmdExit"});
        inOrdineaFerestrei(f, vazute);
    }
    f.opt[1]->click();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    {
        SCOPED_TRACE("Dispozitii");
        const QList<QWidget*> vazute = cuTab(f, f.opt[0], campuri(f));
        inOrdine(vazute, {"cboAn", "cboLuna", "cboTipIncalzire", "txtNrCerere1", "txtNrCerere2", "chk0", "chk1",
                          "dtp", "txtRaport", "cmdExecuta", "cmdExit"});
        inOrdineaFerestrei(f, vazute);
    }
}

// Where the focus stands as each window opens, and the way Tab then goes:
// on the field that takes the typing (or the window's first stop), never
// on a default button; Tab as the window reads.
TEST_F(EditoareTastatura, EachWindowOpensOnItsFirstStopAndTabsAsItReads)
{
    struct Caz {
        const char* nume;
        std::function<std::unique_ptr<QDialog>()> deschide;
        const char* focus;     // where the focus is once the window shows ("": not checked here)
        const char* deLa;      // where the walk by Tab starts ("": no walk)
        QStringList ordine;    // the stops reached, in this order
    };
    const Caz cazuri[] = {
        {"frmBife", [this] { return std::make_unique<frmBife>(set); }, "Grid", "", {}},
        {"frmMentenanta", [] { return std::make_unique<frmMentenanta>(); }, "opt0", "", {}},
        {"frmParola", [] { return std::make_unique<frmParola>(); }, "txtPassOld", "txtPassOld",
         {"txtPassOld", "txtPassNew", "txtPassRenew", "cmdReset", "cmdOK", "cmdCancel"}},
        {"frmMembrii", [] { return std::make_unique<frmMembrii>(); }, "", "Txt(2)",
         {"Txt(2)", "Txt(0)", "Txt(1)", "lvwMembrii", "cmdAdd"}},
        // A list window opens on the choice of its list, not on Tiparire.
        {"frmRapoarte", [] { return std::make_unique<frmRapoarte>(); }, "cboTipRaport", "", {}},
        {"frmBorderou", [] { return std::make_unique<frmBorderou>(); }, "cboTipRaport", "", {}},
    };
    for (const Caz& c : cazuri) {
        SCOPED_TRACE(c.nume);
        std::unique_ptr<QDialog> d = c.deschide();
        arata(*d);
        if (*c.focus) {
            EXPECT_TRUE(QTest::qWaitFor(
                [&] { return QApplication::focusWidget() && QApplication::focusWidget()->objectName() == c.focus; },
                5000))
                << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "none");
        }
        if (*c.deLa) {
            QWidget* primul = d->findChild<QWidget*>(QString::fromLatin1(c.deLa));
            ASSERT_NE(primul, nullptr);
            const QList<QWidget*> vazute = cuTab(*d, primul, campuri(*d));
            inOrdine(vazute, c.ordine);
        }
        d->hide();
    }
}

// The read-only box of Mentenanta's unused numbers shows the focus Tab
// brings to it, in the editors' focus colour.
TEST_F(EditoareTastatura, MaintenancesNumbersBoxShowsItsFocus)
{
    frmMentenanta f;
    arata(f);
    auto* cutie = f.findChild<QWidget*>(QStringLiteral("txtNrCerere"));
    ASSERT_NE(cutie, nullptr);
    const QColor inainte = cutie->palette().color(QPalette::Base);
    EXPECT_NE(inainte, QColor(192, 255, 255));
    cutie->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(QTest::qWaitFor([&] { return cutie->hasFocus(); }, 5000));
    EXPECT_EQ(cutie->palette().color(QPalette::Base), QColor(192, 255, 255));
}

// The ISR's only button, captioned "Recalculare", shows the letter that
// presses it, R; Alt+O, which its hint names, presses it too: each key
// checks the value and names the box.
TEST_F(EditoareTastatura, TheIsrButtonShowsItsLetter)
{
    for (const Qt::Key tasta : {Qt::Key_R, Qt::Key_O}) {
        SCOPED_TRACE(tasta == Qt::Key_R ? "Alt+R" : "Alt+O");
        frmISR w;
        arata(w);
        EXPECT_EQ(QString(w.cmdOK->text()).remove(u'&'), QStringLiteral("Recalculare"));
        EXPECT_EQ(QKeySequence::mnemonic(w.cmdOK->text()), QKeySequence(Qt::ALT | Qt::Key_R)) << w.cmdOK->text().toStdString();
        tasteaza(w.txtValoare, QStringLiteral("0"));
        tasteaza(w.txtZecimale, QStringLiteral("5"));
        sui->clear();
        QTest::keyClick(w.txtZecimale, tasta, Qt::AltModifier);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !sui->messages().isEmpty(); }, 5000));
        EXPECT_EQ(sui->messages(), QStringList{QStringLiteral("ISR invalid.\nCampul \"Valoare\": ISR-ul 0,5 este mai mic de 1 leu.")});
        sui->answer(Answer::Yes);
        w.close();
    }
}

// ---------------------------------------------------------------- keys of the amounts and the ISR

namespace {

// Keys as the keyboard gives them: each to the widget that has the focus
// (the grid, then the cell editor it opens).
void tastatura(const QString& text)
{
    for (const QChar c : text)
        QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
}

} // namespace

TEST_F(EditoareTastatura, TabInTheIncomesTakesTheAmountAndMovesOn)
{
    frmAddVenituri v(set);
    arata(v);
    Grid* g = v.grid;
    const int ultimul = g->Rows() - 1;
    ASSERT_GT(ultimul, 2);
    g->setFocus();
    g->SetActiveCell(1, 2);

    // Tab takes the amount, the total follows and the next row's amount is current.
    tastatura(QStringLiteral("587,45"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(g->text(1, 2), QStringLiteral("587.45"));
    EXPECT_EQ(v.lblTotalVenituri->text(), QStringLiteral("Total venituri: 587.45 lei"));
    EXPECT_EQ(g->ActiveRow(), 2);
    EXPECT_EQ(g->ActiveCol(), 2);

    // Shift+Tab goes back up.
    tastatura(QStringLiteral("10"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(v.lblTotalVenituri->text(), QStringLiteral("Total venituri: 597.45 lei"));
    EXPECT_EQ(g->ActiveRow(), 1);

    // On the last row the amount is still taken.
    g->SetActiveCell(ultimul, 2);
    tastatura(QStringLiteral("2.55"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(v.lblTotalVenituri->text(), QStringLiteral("Total venituri: 600 lei"));
    EXPECT_EQ(g->ActiveRow(), ultimul);
    EXPECT_TRUE(sui->messages().isEmpty()) << sui->messages().join(QStringLiteral("; ")).toStdString();
    sui->answer(Answer::Yes);
    v.close();
}

TEST_F(EditoareTastatura, EnterInTheIsrMovesToTheDecimalsThenRecalculates)
{
    frmISR w;
    arata(w);
    tasteaza(w.txtValoare, QStringLiteral("0"));
    QTest::keyClick(w.txtValoare, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), w.txtZecimale);
    tasteaza(w.txtZecimale, QStringLiteral("5"));
    sui->clear();
    // Recalculare checks the value first: 0.5 is refused, the window stays.
    QTest::keyClick(w.txtZecimale, Qt::Key_Return);
    EXPECT_EQ(sui->messages(), QStringList{QStringLiteral("ISR invalid.\nCampul \"Valoare\": ISR-ul 0,5 este mai mic de 1 leu.")});
    EXPECT_TRUE(w.isVisible());
    sui->answer(Answer::Yes);
    w.close();
}

// Every date field of every window where the clerk types a date, by real
// keys: what is not a day of the calendar is refused with the reason shown
// under the field and the date the field held stays; Ctrl+A then a date
// replaces the text shown, whether a date was being typed or not.
TEST_F(EditoareTastatura, EveryDateFieldRefusesWhatIsNotACalendarDate)
{
    struct Caz {
        const char* tastat;
        QString motiv;
        bool ramane; // a date partly typed: the field keeps the focus
    };
    const Caz cazuri[] = {
        {"99.99.2026", TextDataNeterminata("99.99.2026"), true},
        {"00.13.2026", TextDataNeterminata("00.13.2026"), true},
        {"32.01.2026", TextDataNeterminata("32.01.2026"), true},
        {"31.04.2026", TextDataNeterminata("31.04.2026"), true},
        {"29.02.2025", TextDataNeterminata("29.02.2025"), true},
        {"1.1.26", TextDataNeterminata("1.1.26"), true}, // a year is typed with four digits
        {"ab.cd.efgh", TextDataDinCifre(), false},
    };
    // The reason names what is wrong.
    EXPECT_EQ(TextDataNeterminata("99"), "Ziua 99 nu exista: corectati data sau apasati Esc.");
    EXPECT_EQ(TextDataNeterminata("12.13"), "Luna 13 nu exista: corectati data sau apasati Esc.");
    EXPECT_EQ(TextDataNeterminata("1.1.26"), "Data 1.1.26 nu este completa: completati-o sau apasati Esc.");

    struct Fereastra {
        const char* nume;
        std::function<std::unique_ptr<QDialog>()> deschide;
        std::function<void(QDialog&)> pregateste; // brings its date fields into sight
    };
    std::vector<Fereastra> ferestre;
    for (const Editor& e : editoare())
        ferestre.push_back({e.nume, e.deschide, nullptr});
    for (Fereastra& f : ferestre)
        if (f.nume == std::string("frmAddLocuinta"))
            f.pregateste = [](QDialog& d) { static_cast<frmAddLocuinta&>(d).chkPolita[0]->click(); };
    BD().exec("INSERT INTO Membrii (MembruID, Nume, Prenume) VALUES (11, 'Pop', 'Ion')");
    ferestre.push_back({"frmAdAdeverinte",
                        [] { return std::make_unique<frmAdAdeverinte>(ModEditare::Adaugare, 7, 11, std::nullopt); },
                        nullptr});
    ferestre.push_back({"frmAnexa2", [] { return std::make_unique<frmAnexa2>(); }, nullptr});
    ferestre.push_back({"frmMentenanta", [] { return std::make_unique<frmMentenanta>(); },
                        [](QDialog& d) { static_cast<frmMentenanta&>(d).opt[1]->click(); }});
    ferestre.push_back({"frmRapoarte", [] { return std::make_unique<frmRapoarte>(); },
                        [](QDialog& d) {
                            auto& r = static_cast<frmRapoarte&>(d);
                            for (int i = 0; i < r.cboTipRaport->count() && !r.dtpBorderou->isVisible(); ++i) {
                                r.cboTipRaport->setCurrentIndex(i);
                                r.cboTipRaport_Click();
                            }
                        }});

    const auto linia = [](QDateTimeEdit* c) { return c->findChild<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly); };
    const auto sfat = [](const QString& text) {
        return QTest::qWaitFor([&] { return QToolTip::isVisible() && QToolTip::text() == text; }, 5000);
    };
    int campuri = 0;
    for (const Fereastra& f : ferestre) {
        SCOPED_TRACE(f.nume);
        std::unique_ptr<QDialog> d = f.deschide();
        arata(*d);
        if (f.pregateste)
            f.pregateste(*d);
        for (QDateTimeEdit* camp : d->findChildren<QDateTimeEdit*>()) {
            SCOPED_TRACE(camp->objectName().toStdString());
            ++campuri;
            ASSERT_TRUE(camp->isVisible() && camp->isEnabled());
            ASSERT_TRUE(test::Intra(test::Intrare::Click, camp));
            ASSERT_TRUE(camp->hasFocus());
            const QDate tinuta = camp->date();
            const QString aratata = linia(camp)->text();
            for (const Caz& c : cazuri) {
                SCOPED_TRACE(c.tastat);
                QTest::keyClicks(camp, QString::fromLatin1(c.tastat));
                if (c.ramane) {
                    QTest::keyClick(camp, Qt::Key_Tab);
                    EXPECT_TRUE(camp->hasFocus());
                }
                EXPECT_TRUE(sfat(c.motiv)) << QToolTip::text().toStdString();
                EXPECT_EQ(camp->date(), tinuta);
                if (c.ramane) {
                    QTest::keyClick(camp, Qt::Key_Escape);
                    EXPECT_TRUE(d->isVisible());
                }
                EXPECT_EQ(linia(camp)->text(), aratata);
                EXPECT_EQ(camp->date(), tinuta);
            }
            // Ctrl+A then a date, over a date being typed and over the date shown.
            QTest::keyClicks(camp, QStringLiteral("31.02.2026"));
            QTest::keyClick(camp, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(camp, QStringLiteral("05.06.2021"));
            EXPECT_EQ(camp->date(), QDate(2021, 6, 5));
            EXPECT_EQ(linia(camp)->text(), QStringLiteral("05.06.2021"));
            QTest::keyClick(camp, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(camp, QStringLiteral("07.08.2022"));
            EXPECT_EQ(camp->date(), QDate(2022, 8, 7));
            EXPECT_EQ(linia(camp)->text(), QStringLiteral("07.08.2022"));
        }
        sui->clear();
        d->hide();
    }
    // The application's, the member's (3), the dwelling's (2), the
    // certificate's (3), the document's (3) and one in each of the others.
    EXPECT_GE(campuri, 16);
}

// A hint line that names a key to save or to give up names the key of the
// window's own button: "Alt-O" where OK reads "&OK <ALT-O>".
TEST_F(EditoareTastatura, TheHintLinesNameTheKeysOfTheWindowsButtons)
{
    const QRegularExpression tasta(QStringLiteral("Pentru a (salva|renunta) .*combinatia de taste: Alt-(\\w)"));
    int indicii = 0;
    for (const Editor& ed : editoare()) {
        SCOPED_TRACE(ed.nume);
        std::unique_ptr<QDialog> d = ed.deschide();
        for (const QLabel* l : d->findChildren<QLabel*>()) {
            const QRegularExpressionMatch m = tasta.match(l->text());
            if (!m.hasMatch())
                continue;
            ++indicii;
            const QKeySequence alt(QStringLiteral("Alt+") + m.captured(2));
            const bool salva = m.captured(1) == u"salva";
            const QList<QPushButton*> butoane = d->findChildren<QPushButton*>();
            EXPECT_TRUE(std::any_of(butoane.begin(), butoane.end(), [&](const QPushButton* b) {
                const bool felul = salva ? b->objectName() == u"cmdOK" : b->objectName() == u"cmdCancel";
                return felul && QKeySequence::mnemonic(b->text()) == alt;
            })) << l->text().toStdString();
        }
    }
    EXPECT_GE(indicii, 2);
}
