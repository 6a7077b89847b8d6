// The application editor and the member editor on a real X screen, driven
// by keys and clicks that go through the X server: a date becomes a field's
// value only when it is typed whole or picked in the calendar; a refused
// date, Esc and a calendar closed with Esc leave the stored date (or the
// empty one); typing into "Total venituri" is never lost to the calculation.
#include "application/frmaddcerere.h"
#include "core/globals.h"
#include "household/frmadadeverinte.h"
#include "household/frmaddmembru.h"
#include "household/workingset.h"
#include "platform/ui/dataoptionala.h"
#include "platform/ui/listacodata.h"
#include "support/ecranx.h"
#include "support/registru.h"
#include "support/tastare.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolTip>
#include <QTreeWidget>
#include <QAbstractItemView>
#include <functional>
#include <tuple>
#include <gtest/gtest.h>
#include <memory>

namespace kestrova::test {
bool PeEcranX()
{
    return true;
}
} // namespace kestrova::test

using namespace kestrova;
namespace x = kestrova::test::x;

namespace {

// A click into the text of a date, right of its middle (on the year).
bool clickInData(QDateTimeEdit* c)
{
    QLineEdit* l = test::Linia(c);
    return x::Click(l, QPoint(l->width() * 3 / 4, l->height() / 2));
}

// The 15th of the month the open calendar shows, and its cell.
QDate aCincisprezecea(QDateTimeEdit* c, QRect* celula)
{
    QCalendarWidget* cal = c->calendarWidget();
    auto* zile = cal->findChild<QTableView*>();
    QAbstractItemModel* m = zile->model();
    for (int r = 0; r < m->rowCount(); ++r)
        for (int k = 0; k < m->columnCount(); ++k)
            if (m->index(r, k).data().toString() == QStringLiteral("15")) {
                *celula = zile->visualRect(m->index(r, k));
                return QDate(cal->yearShown(), cal->monthShown(), 15);
            }
    return {};
}

bool sfat(const QString& text)
{
    return QTest::qWaitFor([&] { return QToolTip::isVisible() && QToolTip::text() == text; }, 10000);
}

// Application 7 of 13.11.2018, its status date the first of the next month,
// with its holder whose status date is empty.
class EditoarePeEcran : public test::Registru {
protected:
    std::unique_ptr<frmAddCerere> w;

    void SetUp() override
    {
        Registru::SetUp();
        lunaActivaInMemorie().Luna = 3;
        lunaActivaInMemorie().An = 2019;
        SetLucru().Goleste();
        BD().exec(QStringLiteral("INSERT INTO Familii (FamilieID, NrDosar, Judet, Localitate, Strada, Nr) "
                                 "VALUES (7, 123, 'Braila', 'Vadeni', 'Ulmului', '12')"));
        BD().exec(QStringLiteral("INSERT INTO Membrii (MembruID, Nume, Prenume, CNP, TipAct, SerieBI, NrBI, Eliberat, DataElib) "
                                 "VALUES (11, 'Pop', 'Ana', '2850315091230', 1, 'XR', '123456', 'SPCLEP Braila', '2010-06-01')"));
        BD().exec(QStringLiteral("INSERT INTO Cereri (CerereID, FamilieID, NrCerere, DataCerere, Stare, DataStare, VenitTotal, "
                                 "NrMembrii, TipCerere, ReprLegal, ModPlata, MembruID1) "
                                 "VALUES (7, 7, 456, '2018-11-13', 2, '2018-12-01', 500, 2, 1, 2, 1, 11)"));
        BD().exec(QStringLiteral("INSERT INTO Membrii (MembruID, Nume, Prenume, CNP, TipAct) "
                                 "VALUES (12, 'Pop', 'Mihai', '5100223091234', 4)"));
        BD().exec(QStringLiteral("INSERT INTO CereriMembrii (CerereID, MembruID, RudenieID, OcupatieID, CetatenieID, Studii, "
                                 "ResedintaID, StareMembru, DataStare, Data18Ani, UScolara) VALUES "
                                 "(7, 11, 1, 1, 1, 2, 1, 1, NULL, NULL, NULL), (7, 12, 3, 0, 1, 3, 1, 1, NULL, '2030-02-23', 'Scoala 1')"));
        // Stored once as the editor stores it: an OK that changes nothing then writes nothing.
        {
            frmAddCerere e(ModEditare::Modificare, 7);
            e.Form_Load();
            e.cmdOK_Click();
            ASSERT_EQ(e.result(), int(QDialog::Accepted)) << sui->messages().join(QStringLiteral("; ")).toStdString();
        }
        SetLucru().Goleste();
        sui->clear();
    }
    void TearDown() override
    {
        w.reset();
        SetLucru().Goleste();
        Registru::TearDown();
    }

    frmAddCerere& deschide()
    {
        w = std::make_unique<frmAddCerere>(ModEditare::Modificare, 7);
        w->Form_Load();
        w->show();
        test::Activa(w.get());
        return *w;
    }

    // What the database holds of the application: its two dates, the
    // member's status date and the version.
    static QStringList stocat()
    {
        const Row r = BD().one(QStringLiteral(
            "SELECT C.DataCerere, C.DataStare, COALESCE(M.DataStare, 'NULL'), COALESCE(C.Versiune, 0) "
            "FROM Cereri C JOIN CereriMembrii M ON M.CerereID = C.CerereID WHERE C.CerereID = 7 AND M.MembruID = 11"));
        return {r.value(0).toString(), r.value(1).toString(), r.value(2).toString(), r.value(3).toString()};
    }

    // OK by the mouse; true once the window has closed.
    bool ok()
    {
        return x::Click(w->cmdOK) && QTest::qWaitFor([this] { return !w->isVisible(); }, 10000);
    }
};

} // namespace

// The clerk's sequences in "Data cererii" (13.11.2018): whatever follows a
// refused date, the field keeps the stored date until a whole date is typed
// or a day is picked, and OK stores only that.
TEST_F(EditoarePeEcran, ARefusedApplicationDateLeavesTheStoredOneWhateverFollows)
{
    struct Caz {
        const char* nume;
        std::function<void(DataOptionala*)> dupa; // what the clerk does after the refused date
        QDate ramasa;                              // the field's date after it
        QString aratata;                           // the text shown after it
    };
    const QDate stocata(2018, 11, 13);
    const Caz cazuri[] = {
        {"click, Ctrl+A, a letter, Esc",
         [](DataOptionala* d) {
             ASSERT_TRUE(clickInData(d));
             ASSERT_TRUE(x::Tasta(QStringLiteral("ctrl+a")));
             ASSERT_TRUE(x::Scrie(QStringLiteral("a")));
             EXPECT_EQ(d->date(), QDate(2018, 11, 13));
             EXPECT_NE(test::Linia(d)->text(), QStringLiteral("30.04.2026"));
             ASSERT_TRUE(x::Tasta(QStringLiteral("Escape")));
         },
         stocata, QStringLiteral("13.11.2018")},
        {"a click on the field, then Esc",
         [](DataOptionala* d) {
             ASSERT_TRUE(clickInData(d));
             ASSERT_TRUE(clickInData(d));
             EXPECT_EQ(d->date(), QDate(2018, 11, 13));
             ASSERT_TRUE(x::Tasta(QStringLiteral("Escape")));
         },
         stocata, QStringLiteral("13.11.2018")},
        {"the calendar opened and closed with Esc, then Esc",
         [](DataOptionala* d) {
             ASSERT_TRUE(x::DeschideCalendarul(d));
             ASSERT_TRUE(x::Tasta(QStringLiteral("Down Escape")));
             ASSERT_TRUE(x::CalendarInchis(d));
             EXPECT_EQ(d->date(), QDate(2018, 11, 13));
             ASSERT_TRUE(x::Tasta(QStringLiteral("Escape")));
         },
         stocata, QStringLiteral("13.11.2018")},
        {"Backspace to the month, then a letter and Tab",
         [](DataOptionala* d) {
             ASSERT_TRUE(x::Tasta(QStringLiteral("BackSpace BackSpace BackSpace BackSpace BackSpace")));
             ASSERT_TRUE(x::Scrie(QStringLiteral("x")));
             ASSERT_TRUE(x::Tasta(QStringLiteral("Tab")));
             EXPECT_EQ(d->date(), QDate(2018, 11, 13));
             ASSERT_TRUE(x::Tasta(QStringLiteral("Escape")));
         },
         stocata, QStringLiteral("13.11.2018")},
        {"a day picked in the calendar",
         [](DataOptionala* d) {
             ASSERT_TRUE(x::DeschideCalendarul(d));
             ASSERT_TRUE(x::Tasta(QStringLiteral("Down Return")));
             ASSERT_TRUE(x::CalendarInchis(d));
         },
         QDate(2018, 11, 20), QStringLiteral("20.11.2018")},
        {"Ctrl+A and a whole date",
         [](DataOptionala*) {
             ASSERT_TRUE(x::Tasta(QStringLiteral("ctrl+a")));
             ASSERT_TRUE(x::Scrie(QStringLiteral("30.04.2026")));
         },
         QDate(2026, 4, 30), QStringLiteral("30.04.2026")},
    };
    for (const Caz& c : cazuri) {
        SCOPED_TRACE(c.nume);
        const QStringList inainte = stocat();
        frmAddCerere& e = deschide();
        DataOptionala* d = e.dtpData[0];
        ASSERT_EQ(d->date(), stocata);
        ASSERT_TRUE(clickInData(d));
        ASSERT_TRUE(d->hasFocus());
        ASSERT_TRUE(x::Tasta(QStringLiteral("ctrl+a")));
        ASSERT_TRUE(x::Scrie(QStringLiteral("31.04.2026")));
        ASSERT_TRUE(x::Tasta(QStringLiteral("Tab")));
        EXPECT_TRUE(d->hasFocus());
        EXPECT_TRUE(sfat(TextDataNeterminata(QStringLiteral("31.04.2026")))) << QToolTip::text().toStdString();
        EXPECT_EQ(d->date(), stocata);

        c.dupa(d);
        EXPECT_EQ(d->date(), c.ramasa);
        EXPECT_EQ(test::Linia(d)->text(), c.aratata);
        // The status date follows only a date the clerk gave: the first of the next month.
        const QDate stare = QDate(c.ramasa.year(), c.ramasa.month(), 1).addMonths(1);
        EXPECT_EQ(e.dtpData[1]->date(), stare);

        ASSERT_TRUE(ok()) << sui->messages().join(QStringLiteral("; ")).toStdString();
        if (c.ramasa == stocata) {
            EXPECT_EQ(stocat(), inainte) << "an unchanged OK writes nothing";
        } else {
            EXPECT_EQ(stocat().mid(0, 2), (QStringList{c.ramasa.toString(Qt::ISODate), stare.toString(Qt::ISODate)}));
            BD().exec(QStringLiteral("UPDATE Cereri SET DataCerere = '2018-11-13', DataStare = '2018-12-01' WHERE CerereID = 7"));
        }
        sui->clear();
    }
}

// The calendar of "Data cererii": a day clicked, or Enter on a day, is the
// new date; a calendar closed with Esc, after moving through it, changes nothing.
TEST_F(EditoarePeEcran, ADayPickedInTheCalendarIsTheDateAndEscChangesNothing)
{
    frmAddCerere& e = deschide();
    DataOptionala* d = e.dtpData[0];

    ASSERT_TRUE(x::DeschideCalendarul(d));
    ASSERT_TRUE(x::Tasta(QStringLiteral("Down Down Right Escape")));
    ASSERT_TRUE(x::CalendarInchis(d));
    EXPECT_EQ(d->date(), QDate(2018, 11, 13));
    EXPECT_EQ(test::Linia(d)->text(), QStringLiteral("13.11.2018"));

    ASSERT_TRUE(x::DeschideCalendarul(d));
    ASSERT_TRUE(x::Tasta(QStringLiteral("Down Return")));
    ASSERT_TRUE(x::CalendarInchis(d));
    EXPECT_EQ(d->date(), QDate(2018, 11, 20));
    EXPECT_EQ(e.dtpData[1]->date(), QDate(2018, 12, 1));

    ASSERT_TRUE(x::DeschideCalendarul(d));
    QRect celula;
    const QDate aleasa = aCincisprezecea(d, &celula);
    ASSERT_EQ(aleasa, QDate(2018, 11, 15));
    ASSERT_TRUE(x::Click(d->calendarWidget()->findChild<QTableView*>()->viewport(), celula.center()));
    ASSERT_TRUE(x::CalendarInchis(d));
    EXPECT_EQ(d->date(), aleasa);

    ASSERT_TRUE(ok()) << sui->messages().join(QStringLiteral("; ")).toStdString();
    EXPECT_EQ(stocat().mid(0, 2), (QStringList{QStringLiteral("2018-11-15"), QStringLiteral("2018-12-01")}));
}

// The clerk without the mouse: F4 and Alt+Down on "Data cererii" open its
// calendar and change no date (Alt+Down stepped a day back); Esc closes it,
// the date as it was; Enter on a day moved to takes it; Alt+O saves, as
// every other window's OK does.
TEST_F(EditoarePeEcran, F4AndAltDownOpenTheCalendarAndAltOSaves)
{
    frmAddCerere& e = deschide();
    DataOptionala* d = e.dtpData[0];
    for (const char* tasta : {"F4", "alt+Down"}) {
        SCOPED_TRACE(tasta);
        d->setFocus();
        ASSERT_TRUE(QTest::qWaitFor([d] { return d->hasFocus(); }, 10000));
        ASSERT_TRUE(x::Tasta(QString::fromLatin1(tasta)));
        ASSERT_TRUE(QTest::qWaitFor([d] { return d->calendarWidget()->isVisible(); }, 10000));
        EXPECT_EQ(d->date(), QDate(2018, 11, 13));
        ASSERT_TRUE(x::Tasta(QStringLiteral("Escape")));
        ASSERT_TRUE(x::CalendarInchis(d));
        EXPECT_EQ(d->date(), QDate(2018, 11, 13));
        EXPECT_EQ(test::Linia(d)->text(), QStringLiteral("13.11.2018"));
    }
    ASSERT_TRUE(x::Tasta(QStringLiteral("F4")));
    ASSERT_TRUE(QTest::qWaitFor([d] { return d->calendarWidget()->isVisible(); }, 10000));
    ASSERT_TRUE(x::Tasta(QStringLiteral("Down Return")));
    ASSERT_TRUE(x::CalendarInchis(d));
    EXPECT_EQ(d->date(), QDate(2018, 11, 20));
    ASSERT_TRUE(x::Tasta(QStringLiteral("alt+o")));
    ASSERT_TRUE(QTest::qWaitFor([&e] { return !e.isVisible(); }, 10000)) << sui->messages().join(QStringLiteral("; ")).toStdString();
    EXPECT_EQ(e.result(), int(QDialog::Accepted));
    EXPECT_EQ(stocat().mid(0, 2), (QStringList{QStringLiteral("2018-11-20"), QStringLiteral("2018-12-01")}));
}

// The member's status date, left empty: its calendar opened with the mouse
// and closed with Esc leaves it empty, and the application's OK stores
// nothing; a day picked in the calendar is stored.
TEST_F(EditoarePeEcran, AnEmptyMemberDateStaysEmptyWhenItsCalendarIsClosedWithEsc)
{
    struct Caz {
        const char* nume;
        std::function<void(DataOptionala*)> inCalendar; // the calendar open
        QString stocata;
    };
    const Caz cazuri[] = {
        {"Esc",
         [](DataOptionala*) { ASSERT_TRUE(x::Tasta(QStringLiteral("Escape"))); },
         QStringLiteral("NULL")},
        {"arrows, then Esc",
         [](DataOptionala*) { ASSERT_TRUE(x::Tasta(QStringLiteral("Down Left Escape"))); },
         QStringLiteral("NULL")},
        {"Enter on a day",
         [](DataOptionala*) { ASSERT_TRUE(x::Tasta(QStringLiteral("Return"))); },
         QDate::currentDate().toString(Qt::ISODate)},
    };
    for (const Caz& c : cazuri) {
        SCOPED_TRACE(c.nume);
        const QStringList inainte = stocat();
        ASSERT_EQ(inainte[2], QStringLiteral("NULL"));
        frmAddCerere& e = deschide();
        bool deschis = false;
        sui->onDialog(QStringLiteral("frmAddMembru"), [&](QDialog& dialog) {
            auto& m = static_cast<frmAddMembru&>(dialog);
            test::Activa(&m);
            DataOptionala* d = m.dtpData[campmembru::DataStare];
            EXPECT_TRUE(d->esteGoala());
            deschis = x::DeschideCalendarul(d);
            if (!deschis)
                return int(QDialog::Rejected);
            c.inCalendar(d);
            EXPECT_TRUE(x::CalendarInchis(d));
            if (c.stocata == QStringLiteral("NULL")) {
                EXPECT_TRUE(d->esteGoala());
                EXPECT_EQ(test::Linia(d)->text().trimmed(), QString());
            }
            EXPECT_TRUE(x::Click(m.cmdOK));
            EXPECT_TRUE(QTest::qWaitFor([&m] { return m.result() == QDialog::Accepted; }, 10000))
                << sui->messages().join(QStringLiteral("; ")).toStdString();
            return m.result();
        });
        const QList<QTreeWidgetItem*> titular = e.lvw->findItems(QStringLiteral("11"), Qt::MatchExactly, 0);
        ASSERT_EQ(titular.size(), 1);
        ASSERT_TRUE(x::Click(e.lvw->viewport(), e.lvw->visualItemRect(titular[0]).center()));
        ASSERT_TRUE(x::Click(e.cmdEdit));
        ASSERT_TRUE(QTest::qWaitFor([&] { return deschis; }, 10000));
        test::Activa(&e);
        ASSERT_TRUE(ok()) << sui->messages().join(QStringLiteral("; ")).toStdString();
        if (c.stocata == QStringLiteral("NULL")) {
            EXPECT_EQ(stocat(), inainte) << "nothing is written, the version stays";
        } else {
            EXPECT_EQ(stocat()[2], c.stocata);
            EXPECT_NE(stocat()[3], inainte[3]) << "a new mark";
        }
        sui->clear();
    }
}

// "630.7" typed into "Total venituri" while the status date is in 2011 (no
// scale applies): every character stays, and the calculation's message
// comes once, when the total is left by Tab or Enter.
TEST_F(EditoarePeEcran, TypingTheTotalIncomeKeepsEveryCharacterAndWarnsOnce)
{
    BD().exec(QStringLiteral("UPDATE Cereri SET DataCerere = '2011-04-13', DataStare = '2011-05-01' WHERE CerereID = 7"));
    const QString mesaj = QStringLiteral("Modificati Data statut de la 2012 in sus!");
    frmAddCerere& e = deschide();
    QLineEdit* total = e.txt(Camp::VenitTotal);
    for (const char* iese : {"Tab", "Return"}) {
        SCOPED_TRACE(iese);
        sui->clear();
        ASSERT_TRUE(x::Click(total));
        ASSERT_TRUE(total->hasFocus());
        ASSERT_TRUE(x::Tasta(QStringLiteral("ctrl+a")));
        ASSERT_TRUE(x::Scrie(QStringLiteral("630.7")));
        EXPECT_EQ(total->text(), QStringLiteral("630.7"));
        EXPECT_EQ(sui->messages().count(mesaj), 0) << "nothing interrupts the typing";
        ASSERT_TRUE(x::Tasta(QString::fromLatin1(iese)));
        EXPECT_EQ(total->text(), QStringLiteral("630.7"));
        EXPECT_EQ(sui->messages(), QStringList{mesaj});
        EXPECT_FALSE(total->hasFocus());

        // Left again unchanged: no new calculation, no new message.
        ASSERT_TRUE(x::Click(total));
        ASSERT_TRUE(x::Tasta(QStringLiteral("Tab")));
        EXPECT_EQ(sui->messages(), QStringList{mesaj});
    }
}

// The members list by X keys: Down and Up select the member they move to,
// from the list reached by Tab with no row chosen.
TEST_F(EditoarePeEcran, TheArrowsSelectTheMemberTheyMoveTo)
{
    frmAddCerere& e = deschide();
    ASSERT_EQ(e.lvw->topLevelItemCount(), 2);
    e.lvw->clearSelection();
    e.lvw->setCurrentItem(nullptr);
    e.lvw->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(QTest::qWaitFor([&] { return e.lvw->hasFocus(); }, 5000));
    ASSERT_TRUE(x::Tasta(QStringLiteral("Down")));
    const int primul = e.RandSelectatMembri();
    EXPECT_GE(primul, 0);
    ASSERT_TRUE(x::Tasta(primul == 0 ? QStringLiteral("Down") : QStringLiteral("Up")));
    EXPECT_EQ(e.RandSelectatMembri(), primul == 0 ? 1 : 0);
    ASSERT_TRUE(x::Tasta(QStringLiteral("Up")));
    EXPECT_EQ(e.RandSelectatMembri(), 0);
    sui->answer(Answer::Yes);
    e.close();
}

// "Tip Adev" of the certificate editor by X keys, reached by Tab or by a
// click: a text the list lacks ("zz", a blank, "q") is held with its tip,
// Tab stays in the list, Esc empties it again.
TEST_F(EditoarePeEcran, ATextTheCertificateKindListLacksIsHeldWithItsTip)
{
    const char* const texte[] = {"zz", "space", "q"};
    for (const bool clic : {false, true})
    for (const char* taste : texte) {
        SCOPED_TRACE(taste);
        SCOPED_TRACE(clic ? "clicked into" : "reached by Tab");
        frmAdAdeverinte a(ModEditare::Adaugare, 7, 12, std::nullopt);
        a.show();
        ASSERT_TRUE(test::Activa(&a));
        if (clic) {
            ASSERT_TRUE(x::Click(a.cboTipAdev->lineEdit()));
            ASSERT_TRUE(QTest::qWaitFor([&] { return a.cboTipAdev->hasFocus(); }, 10000));
        } else {
            ASSERT_TRUE(test::Focalizeaza(a.cboTipAdev, Qt::TabFocusReason));
        }
        const QString t = QString::fromLatin1(taste);
        ASSERT_TRUE(t == u"space" ? x::Tasta(t) : x::Scrie(t));
        ASSERT_TRUE(x::Tasta(QStringLiteral("Tab")));
        EXPECT_TRUE(a.cboTipAdev->hasFocus());
        const QString scris = t == u"space" ? QStringLiteral(" ") : t;
        EXPECT_EQ(a.cboTipAdev->currentText(), scris);
        EXPECT_TRUE(QTest::qWaitFor([] { return QToolTip::isVisible(); }, 10000));
        EXPECT_TRUE(QToolTip::text().startsWith(QStringLiteral("Campul \"Tip Adev\": \"%1\" nu este in lista").arg(scris)))
            << QToolTip::text().toStdString();
        ASSERT_TRUE(x::Tasta(QStringLiteral("Escape")));
        EXPECT_EQ(a.cboTipAdev->currentText(), QString());
        EXPECT_TRUE(a.isVisible());
        QToolTip::hideText();
        a.hide();
    }
}

// "pt acordarea" opened by Alt+Down starts on its current row (the first
// when none is chosen): Enter takes the row shown, Down the next one.
TEST_F(EditoarePeEcran, TheKindOfApplicationListOpensOnTheRowItShows)
{
    frmAddCerere& e = deschide();
    ListaCodata* c = e.cbo(Lista::TipCerere);
    ASSERT_GE(c->count(), 2);
    for (const auto& [ales, taste, rand] : {std::tuple{-1, "Return", 0}, std::tuple{-1, "Down Return", 1},
                                            std::tuple{0, "Down Return", 1}, std::tuple{1, "Return", 1}}) {
        SCOPED_TRACE(taste);
        c->alege(ales);
        ASSERT_TRUE(test::Focalizeaza(c, Qt::TabFocusReason));
        ASSERT_TRUE(x::Tasta(QStringLiteral("alt+Down")));
        ASSERT_TRUE(QTest::qWaitFor([&] { return c->view()->isVisible(); }, 10000));
        EXPECT_EQ(c->view()->currentIndex().row(), ales < 0 ? 0 : ales);
        ASSERT_TRUE(x::Tasta(QString::fromLatin1(taste)));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !c->view()->isVisible(); }, 10000));
        EXPECT_EQ(c->randAles(), rand);
    }
    sui->answer(Answer::Yes);
    e.close();
}
