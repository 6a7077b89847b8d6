// The decision's and the inquiry's saves without their windows: a row
// deleted by another PC between the checks and the write.
#include "bazadecizii.h"
#include "decisions/anchetabd.h"
#include "decisions/dispozitiebd.h"
#include "decisions/frmaddanchete.h"
#include "decisions/frmadddispozitie.h"
#include "application/salvarecerere.h"
#include "core/globals.h"
#include "core/inregistrarestearsa.h"
#include "household/adeverintebd.h"
#include "household/membru.h"
#include "support/douapc.h"
#include "support/tabelastricata.h"

#include <functional>
#include <QPushButton>

using namespace kestrova;
using namespace kestrova::test;

namespace {

class Salvari : public BazaDecizii {};

// New rows of application 1, as their windows fill them.
DateDispozitie dispozitieNoua()
{
    DateDispozitie d;
    d.CerereID = 1;
    d.Actiune = ActiuneAcordare;
    d.Luna = 5;
    d.An = QStringLiteral("2013");
    return d;
}
DateAncheta anchetaNoua()
{
    DateAncheta a;
    a.CerereID = 1;
    a.DataAncheta = QDate(2013, 5, 2);
    a.Intocmitor = QStringLiteral("Ion");
    return a;
}
adeverinte::Adeverinta adeverintaNoua(qint64 membru)
{
    adeverinte::Adeverinta a;
    a.CerereID = 1;
    a.MembruID = membru;
    a.TipAdeverinta = 1;
    a.DataExpAdev = QDate(2013, 9, 1);
    return a;
}

} // namespace

// An editor whose row could not be read (a damaged page) tells the error
// and writes nothing over the row: its OK is disabled, never a save of the
// fields' defaults.
TEST_F(Salvari, AnEditorThatCouldNotReadItsRowWritesNothingOverIt)
{
    const struct {
        const char* tabela;
        std::function<std::unique_ptr<QDialog>()> deschide;
    } cazuri[] = {
        {"Anchete", [] { return std::make_unique<frmAddAnchete>(ModEditare::Modificare, 5); }},
        {"Dispozitii", [] { return std::make_unique<frmAddDispozitie>(ModEditare::Modificare, 6); }},
    };
    for (const auto& c : cazuri) {
        SCOPED_TRACE(c.tabela);
        TempFolder folder;
        bd.reset();
        bd = std::make_unique<ScopedBD>(CreeazaBazaNoua(folder.path(), dataDir()));
        cerereCu(1, 2, 50, QDate(2013, 4, 15), QDate(2013, 4, 15), {}, 1);
        ancheta(5, 1, QDate(2013, 5, 2));
        dispozitie(6, 1, 40, QDate(2013, 5, 2), ActiuneAcordare, 50);
        StricaTabela(BD().file(), c.tabela);
        sui->clear();
        const std::unique_ptr<QDialog> f = c.deschide();
        EXPECT_EQ(sui->messages().size(), 1) << sui->messages().join(" | ").toStdString();
        auto* ok = f->findChild<QPushButton*>(QStringLiteral("cmdOK"));
        ASSERT_NE(ok, nullptr);
        EXPECT_FALSE(ok->isEnabled());
        bd.reset();
    }
}

TEST_F(Salvari, ASaveOverARowDeletedMeanwhileWritesNothing)
{
    cerereCu(1, 2, 50, QDate(2013, 4, 15), QDate(2013, 4, 15), {}, 1);
    DateDispozitie d;
    d.DispozitieID = 5;
    d.CerereID = 1;
    d.Actiune = ActiuneAcordare;
    d.Luna = 5;
    d.An = QStringLiteral("2013");
    DateAncheta a;
    a.AnchetaID = 5;
    a.CerereID = 1;
    a.DataAncheta = QDate(2013, 5, 2);
    const struct {
        const char* tabela;
        std::function<void()> salveaza;
    } cazuri[] = {
        {"Dispozitii", [&d] { SalveazaDispozitie(BD(), d); }},
        {"Anchete", [&a] { SalveazaAncheta(BD(), a); }},
    };
    for (const auto& c : cazuri) {
        SCOPED_TRACE(c.tabela);
        try {
            c.salveaza();
            ADD_FAILURE() << "saved";
        } catch (const DbError& e) {
            EXPECT_EQ(e.kind(), DbError::Kind::RowGone);
        }
        EXPECT_EQ(BD().scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(c.tabela)).toInt(), 0);
        EXPECT_FALSE(BD().inTransaction());
    }
}

// Every row written under an application, saved after another PC deleted
// the application (after the window's checks): refused inside its
// transaction as the application's deletion, nothing written.
TEST_F(Salvari, ARowUnderAnApplicationDeletedMeanwhileIsNeverWritten)
{
    const DateDispozitie d = dispozitieNoua();
    const DateAncheta a = anchetaNoua();
    const adeverinte::Adeverinta adev = adeverintaNoua(1);
    DatePersoana p;
    p.Campuri = {QStringLiteral("Rus"), QStringLiteral("Ana"), QStringLiteral("2850315091234"), {}, {}, {}};
    const struct {
        const char* tabela;
        std::function<void()> salveaza;
    } cazuri[] = {
        {"Dispozitii", [&d] { SalveazaDispozitie(BD(), d); }},
        {"Anchete", [&a] { SalveazaAncheta(BD(), a); }},
        {"Adeverinte", [&adev] { adeverinte::SalveazaAdeverinta(BD(), adev); }},
        {"CereriMembrii", [&p] { SalveazaPersoana(BD(), p, std::nullopt, 1); }},
    };
    for (const auto& c : cazuri) {
        SCOPED_TRACE(c.tabela);
        try {
            c.salveaza();
            ADD_FAILURE() << "saved";
        } catch (const CerereStearsa&) {
        }
        EXPECT_EQ(BD().scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(c.tabela)).toInt(), 0);
        EXPECT_FALSE(BD().inTransaction());
    }
    EXPECT_EQ(BD().scalar(QStringLiteral("SELECT COUNT(*) FROM Membrii WHERE CNP = '2850315091234'")).toInt(), 0);
}

// One PC deletes application 1 while another saves a new decision, inquiry
// or certificate for it, both past the checks before their writes: whichever
// writes first, no row is left under an application that is not there, and
// a save that came second was told the application is gone.
TEST(SalvariDouaPC, Copil)
{
    const QString bd = CopilDouaPC::Registru();
    if (bd.isEmpty())
        return;
    ScopedUi sui;
    ResetGlobals();
    ScopedBD deschisa(bd);
    const QString ce = CopilDouaPC::Ce();
    QString rezultat = QStringLiteral("salvat");
    if (CopilDouaPC::Care() == 0) {
        CopilDouaPC::Gata();
        StergeCerere(BD(), 1);
        rezultat = QStringLiteral("sters");
    } else {
        const DateDispozitie d = dispozitieNoua();
        const DateAncheta a = anchetaNoua();
        const adeverinte::Adeverinta adev = adeverintaNoua(2);
        try {
            // The window's checks pass before the other PC deletes.
            if (ce == QStringLiteral("Dispozitii")) {
                EXPECT_FALSE(VerificaDispozitie(BD(), d));
            }
            CopilDouaPC::Gata();
            if (ce == QStringLiteral("Dispozitii"))
                SalveazaDispozitie(BD(), d);
            else if (ce == QStringLiteral("Anchete"))
                SalveazaAncheta(BD(), a);
            else
                adeverinte::SalveazaAdeverinta(BD(), adev);
        } catch (const CerereStearsa&) {
            rezultat = QStringLiteral("stearsa");
        } catch (const DbError& e) {
            rezultat = e.description();
        }
    }
    CopilDouaPC::Rezultat(rezultat);
}

TEST_F(Salvari, TwoPCsDeletingAndWritingUnderOneApplicationLeaveNoOrphan)
{
    for (const char* tabela : {"Dispozitii", "Anchete", "Adeverinte"}) {
        SCOPED_TRACE(tabela);
        for (const char* t : {"Dispozitii", "Anchete", "Adeverinte", "CereriMembrii", "Cereri", "Familii", "Membrii"})
            BD().exec(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(t)));
        cerereCu(1, 2, 50, QDate(2013, 4, 15), QDate(2013, 4, 15), {}, 1);
        membru(1, 2, cnp(QDate(2010, 1, 1)));
        const QStringList spuse = DouaPCDeodata(QStringLiteral("SalvariDouaPC.Copil"), BD().file(),
                                                QString::fromLatin1(tabela), dir);
        ASSERT_EQ(spuse.size(), 2);
        EXPECT_EQ(spuse[0], QStringLiteral("sters"));
        EXPECT_TRUE(spuse[1] == QStringLiteral("salvat") || spuse[1] == QStringLiteral("stearsa"))
            << spuse[1].toStdString();
        EXPECT_EQ(BD().scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE CerereID NOT IN (SELECT CerereID FROM "
                                             "Cereri)")
                                  .arg(QString::fromLatin1(tabela)))
                      .toInt(),
                  0);
    }
}
