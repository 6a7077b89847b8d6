// The windows that load a record and write it back, open on two PCs at
// once, each PC a process of its own: whichever saves second, still showing
// the record as it loaded it, is refused with the message naming what the
// other PC changed, and the first PC's change stays. A record deleted on
// another PC before its window opens is told at once, and the window is not
// opened. The other PC is this test program started again on the test
// `FereastraAltPC.Copil`, which does nothing in an ordinary run.

#include "bazadecizii.h"
#include "application/salvarecerere.h"
#include "decisions/anchetedispozitii.h"
#include "decisions/frmaddanchete.h"
#include "decisions/frmadddispozitie.h"
#include "household/adeverinte.h"
#include "household/adeverintebd.h"
#include "household/frmadadeverinte.h"
#include "household/frmadeverinte.h"
#include "household/versiunecerere.h"
#include "core/globals.h"
#include "core/inregistrarestearsa.h"
#include "core/registruinlocuit.h"
#include "platform/db/identitate.h"
#include "platform/ui/dataoptionala.h"
#include "platform/ui/listacodata.h"
#include "reference/frmdateprimarie2.h"
#include "reference/frmdosare.h"
#include "reference/frmsate.h"
#include "support/douapc.h"

#include <QFile>
#include <QScopeGuard>
#include <QFileInfo>
#include <QPushButton>
#include <QTreeWidget>
#include <functional>
#include <memory>
#include <vector>
#include <sys/wait.h>
#include <unistd.h>

using namespace kestrova;
using namespace kestrova::test;

namespace {

// Between the other PC's messages in its result.
const QChar Separator(0x1e);

// A field one PC changes: its column, its value before and after, and how
// the clerk changes it in the window.
struct CampSchimbat {
    const char* coloana;
    QVariant inainte;
    QVariant dupa;
    // How the refusal names the change: "<label> <before> a devenit <after>".
    const char* schimbare;
    std::function<void(QDialog&)> schimba;
};

// A window that writes a row: the row (table, key) and the field each PC changes.
struct CazFereastra {
    const char* fereastra;
    RandTinut ce;
    const char* tabela;
    const char* coloanaCheie;
    qint64 cheie;
    CampSchimbat acesta; // this PC's
    CampSchimbat altul;  // the other PC's
    std::function<std::unique_ptr<QDialog>()> deschide;
};

QLineEdit* text(QDialog& d, const char* nume)
{
    return d.findChild<QLineEdit*>(QString::fromLatin1(nume));
}
DataOptionala* data(QDialog& d, const char* nume)
{
    return d.findChild<DataOptionala*>(QString::fromLatin1(nume));
}
void tasteaza(QLineEdit* t, const QString& s)
{
    t->clear();
    t->insert(s);
}

const std::vector<CazFereastra>& Cazuri()
{
    static const std::vector<CazFereastra> cazuri{
        {"frmAddDispozitie", RandTinut::Dispozitie, "Dispozitii", "DispozitieID", 6,
         {"NrDisp", 40, 41, "Nr dispozitie \"40\" a devenit \"41\"",
          [](QDialog& d) { tasteaza(text(d, "txtDispoz(0)"), "41"); }},
         {"DataDisp", "2013-05-02", "2013-05-03", "Data dispozitie \"02.05.2013\" a devenit \"03.05.2013\"",
          [](QDialog& d) { data(d, "dtpData(0)")->setData(QDate(2013, 5, 3)); }},
         [] { return std::make_unique<frmAddDispozitie>(ModEditare::Modificare, 6); }},
        {"frmAddAnchete", RandTinut::Ancheta, "Anchete", "AnchetaID", 5,
         {"StareSanatate", "buna", "rea", "Starea de sanatate a membrilor \"buna\" a devenit \"rea\"",
          [](QDialog& d) { tasteaza(text(d, "txtCerere(9)"), "rea"); }},
         {"Aspecte", "nimic deosebit", "datorii", "Alte aspecte constatate \"nimic deosebit\" a devenit \"datorii\"",
          [](QDialog& d) { tasteaza(text(d, "txtCerere(11)"), "datorii"); }},
         [] { return std::make_unique<frmAddAnchete>(ModEditare::Modificare, 5); }},
        {"frmAdAdeverinte", RandTinut::Adeverinta, "Adeverinte", "AdevID", 7,
         {"NrAdev", "10", "11", "Nr adev \"10\" a devenit \"11\"",
          [](QDialog& d) { tasteaza(text(d, "txtNrAdev"), "11"); }},
         {"DataAdeverinta", "2013-05-02", "2013-05-03", "Data adev \"02.05.2013\" a devenit \"03.05.2013\"",
          [](QDialog& d) { data(d, "dtpDataAdev")->setData(QDate(2013, 5, 3)); }},
         [] {
             return std::make_unique<frmAdAdeverinte>(ModEditare::Modificare, 1, 2, adeverinte::CitesteAdeverinta(7));
         }},
        // The reference windows whose rows the register shares (a street or
        // village, a family's dossier).
        {"frmAdSate", RandTinut::Strada, "Strazi", "StradaID", 1,
         {"Denumire", "Florilor", "Teilor", "Nume strada / sat \"Florilor\" a devenit \"Teilor\"",
          [](QDialog& d) { tasteaza(text(d, "txtText(0)"), "Teilor"); }},
         {"CodPostal", "500001", "500002", "Cod Postal \"500001\" a devenit \"500002\"",
          [](QDialog& d) { tasteaza(text(d, "txtText(2)"), "500002"); }},
         [] { return std::make_unique<frmAdSate>(ModEditare::Modificare, 1); }},
        {"frmAddDosare", RandTinut::Dosar, "Familii", "FamilieID", 1,
         {"NrDosar", "12", "13", "Nr dosar \"12\" a devenit \"13\"",
          [](QDialog& d) { tasteaza(text(d, "txtMembru(0)"), "13"); }},
         {"Strada", "Florilor", "Teilor", "Strada \"Florilor\" a devenit \"Teilor\"",
          [](QDialog& d) { tasteaza(text(d, "txtMembru(3)"), "Teilor"); }},
         [] { return std::make_unique<frmAddDosare>(ModEditare::Modificare, 1); }},
        // The town hall's data (its first row), named by its columns.
        {"frmDatePrimarie2", RandTinut::Primarie, "DatePrimarie", "rowid", 1,
         {"Primar", "Ion Pop", "Ana Pop", "Primar \"Ion Pop\" a devenit \"Ana Pop\"",
          [](QDialog& d) { tasteaza(text(d, "txtText(7)"), "Ana Pop"); }},
         {"Secretar", "Dan Ene", "Vlad Ene", "Secretar \"Dan Ene\" a devenit \"Vlad Ene\"",
          [](QDialog& d) { tasteaza(text(d, "txtText(8)"), "Vlad Ene"); }},
         [] { return std::make_unique<frmDatePrimarie2>(); }},
    };
    return cazuri;
}

const CazFereastra& Caz(const QString& fereastra)
{
    for (const CazFereastra& c : Cazuri())
        if (fereastra == QLatin1String(c.fereastra))
            return c;
    throw std::logic_error("no such window");
}

void ApasaOk(QDialog& d)
{
    d.findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
}

// The pupil's new certificate as the clerk types it in the certificates
// window: number 20, kind 3, expiring 01.12.2013.
void AdeverintaNoua(frmAdAdeverinte& f, const QDate& expirare = QDate(2013, 12, 1))
{
    tasteaza(f.txtNrAdev, QStringLiteral("20"));
    f.dtpDataExp->setData(expirare);
    f.cboTipAdev->alegeCod(3);
}

// The globals a PC of these tests works with, over the register `bd`.
void PregatesteGlobale(const QString& bd)
{
    ResetGlobals();
    InitLuni();
    lunaActivaInMemorie().Luna = 3;
    lunaActivaInMemorie().An = 2024;
    CaleAplicatie = QFileInfo(bd).absolutePath();
    setariInMemorie().CaleBD = QFileInfo(bd).absolutePath();
}

class DouaPC : public BazaDecizii {
protected:
    void SetUp() override
    {
        BazaDecizii::SetUp();
        SetUpRegistru();
    }
    // The rows of every case on the register BD().
    void SetUpRegistru()
    {
        // Application 1 of April 2013 with one child (member 2), its
        // decision 6, its inquiry 5 and the child's certificate 7.
        cerereCu(1, 2, 50, QDate(2013, 4, 15), QDate(2013, 4, 15), {}, 1);
        membru(1, 2, cnp(QDate(2010, 1, 1)));
        BD().exec("UPDATE CereriMembrii SET RudenieID = 3, Studii = 3 WHERE MembruID = 2"); // a pupil
        cerereCu(3, 2, 50, QDate(2013, 4, 15), QDate(2013, 4, 15), {}, 1);
        BD().exec("INSERT INTO Dispozitii (DispozitieID, CerereID, NrDisp, DataDisp, DinData, Luna, An, Actiune, Cuantum)"
                  " VALUES (6, 1, 40, '2013-05-02', '2013-05-01', 5, 2013, 1, 50)");
        BD().exec("INSERT INTO Anchete (AnchetaID, CerereID, DataAncheta, Intocmitor, DataExpirarii, Motiv, NrMembrii,"
                  " NrCopii, TipLocuinta, RegimJuridic, TipLocuire, TipDetinere, NrCamere, SuprUtila, StareSanatate,"
                  " Aspecte) VALUES (5, 1, '2013-05-02', 'Ion', '2013-11-02', '', '2', '1', 1, 1, 1, 1, '2', '40',"
                  " 'buna', 'nimic deosebit')");
        BD().exec("INSERT INTO Adeverinte (AdevID, CerereID, MembruID, TipAdeverinta, NrAdev, DataAdeverinta,"
                  " DataExpAdev, AdvCurenta) VALUES (7, 1, 2, 3, '10', '2013-05-02', '2013-09-01', 1)");
        BD().exec("UPDATE Familii SET NrDosar = 12, Judet = 'Cluj', Strada = 'Florilor' WHERE FamilieID = 1");
        BD().exec("INSERT INTO Strazi (StradaID, Denumire, OfPostal, CodPostal) VALUES (1, 'Florilor', 'OP1', '500001')");
        BD().exec("DELETE FROM DatePrimarie");
        BD().exec("INSERT INTO DatePrimarie (Denumire, CodFiscal, CodJudet, Judet, Localitate, Str, Nr, Primar, Secretar,"
                  " AsSocial, CNPAsSocial, OfPostal, CodPostal, TipLocalitate) VALUES ('Primaria Floresti', '4242', 'CJ',"
                  " 'Cluj', 'Floresti', 'Avram Iancu', '1', 'Ion Pop', 'Dan Ene', 'Maria Rus', '2800101123456', 'OP1',"
                  " '407280', 1)");
        for (const char* t : {"Judete", "Localitati"})
            BD().exec(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(t)));
        BD().exec("INSERT INTO Judete (JudetID, Denumire) VALUES (1, 'Cluj')");
        BD().exec("INSERT INTO Localitati (LocalitateID, Denumire) VALUES (1, 'Floresti')");
        PregatesteGlobale(BD().file());
    }
    static QVariant valoare(const CazFereastra& c, const CampSchimbat& camp)
    {
        return BD().scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                               .arg(QString::fromLatin1(camp.coloana), QString::fromLatin1(c.tabela),
                                    QString::fromLatin1(c.coloanaCheie)),
                           {c.cheie});
    }
    static QStringList mesaje(const QString& rezultat)
    {
        return rezultat.isEmpty() ? QStringList() : rezultat.split(Separator);
    }
};

// The refusal among `mesaje`: the record's message naming the other PC's change.
::testing::AssertionResult Refuzat(const QStringList& mesaje, const CazFereastra& c, const CampSchimbat& schimbatDeAltul)
{
    for (const QString& m : mesaje)
        if (m.startsWith(MesajModificat(c.ce)) && m.contains(QString::fromLatin1(schimbatDeAltul.schimbare)))
            return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "no refusal naming " << schimbatDeAltul.schimbare << " among: "
                                         << mesaje.join(" | ").toStdString();
}

bool UnRefuz(const QStringList& mesaje)
{
    for (const QString& m : mesaje)
        if (m.contains(QStringLiteral("pe alt calculator")))
            return true;
    return false;
}

} // namespace

// The other PC: opens the window named by the parent, changes its own
// field, says it is open and, once let go, presses OK; hands back the
// messages it got. Told "Sterge <table> <key>", it deletes that record
// instead, as its delete command does.
TEST(FereastraAltPC, Copil)
{
    const QString bd = CopilDouaPC::Registru();
    if (bd.isEmpty())
        return;
    ScopedUi sui;
    PregatesteGlobale(bd);
    ScopedBD deschisa(bd);
    if (const QStringList sterge = CopilDouaPC::Ce().split(u' '); sterge.value(0) == QLatin1String("Sterge")) {
        const qint64 cheie = sterge.value(2).toLongLong();
        if (sterge[1] == QLatin1String("Cereri"))
            StergeCerere(BD(), cheie);
        else if (sterge[1] == QLatin1String("Dispozitii"))
            decizii::StergeDispozitie(BD(), cheie);
        else if (sterge[1] == QLatin1String("Anchete"))
            decizii::StergeAncheta(BD(), cheie);
        else
            adeverinte::StergeAdeverinta(BD(), cheie);
        CopilDouaPC::Rezultat(QStringLiteral("sters"));
        return;
    }
    // A new certificate of the pupil: kind 3 expiring 01.12.2013.
    if (CopilDouaPC::Ce() == QLatin1String("Adeverinta noua")) {
        frmAdAdeverinte f(ModEditare::Adaugare, 1, 2, std::nullopt);
        f.show();
        AdeverintaNoua(f);
        CopilDouaPC::Deschis();
        ApasaOk(f);
        CopilDouaPC::Rezultat(sui->messages().join(Separator));
        return;
    }
    const CazFereastra& c = Caz(CopilDouaPC::Ce());
    const std::unique_ptr<QDialog> f = c.deschide();
    f->show();
    c.altul.schimba(*f);
    CopilDouaPC::Deschis();
    ApasaOk(*f);
    CopilDouaPC::Rezultat(sui->messages().join(Separator));
}

// Both PCs open the record, each changes a field of its own; in both
// orders the PC that saves second is refused naming the first PC's change,
// its own change is not written, and its window stays open with it.
TEST_F(DouaPC, TheSecondSaveOfEveryWindowIsRefusedNamingTheFirstPCsChange)
{
    for (const CazFereastra& c : Cazuri()) {
        for (const bool altulPrimul : {true, false}) {
            SCOPED_TRACE(std::string(c.fereastra) + (altulPrimul ? ", the other PC saves first" : ", this PC saves first"));
            for (const CampSchimbat* camp : {&c.acesta, &c.altul})
                BD().exec(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ?")
                              .arg(QString::fromLatin1(c.tabela), QString::fromLatin1(camp->coloana),
                                   QString::fromLatin1(c.coloanaCheie)),
                          {camp->inainte, c.cheie});
            sui->clear();
            const std::unique_ptr<QDialog> f = c.deschide();
            f->show();
            c.acesta.schimba(*f);

            AltPCDeschis altPC(QStringLiteral("FereastraAltPC.Copil"), BD().file(), QString::fromLatin1(c.fereastra), dir);
            ASSERT_TRUE(altPC.AsteaptaDeschis());
            QStringList aleAltuia;
            if (altulPrimul) {
                altPC.Porneste();
                aleAltuia = mesaje(altPC.Rezultat());
                ApasaOk(*f);
                EXPECT_FALSE(UnRefuz(aleAltuia)) << aleAltuia.join(" | ").toStdString();
                EXPECT_TRUE(Refuzat(sui->messages(), c, c.altul));
                EXPECT_TRUE(f->isVisible());
                EXPECT_EQ(valoare(c, c.altul).toString(), c.altul.dupa.toString());
                EXPECT_EQ(valoare(c, c.acesta).toString(), c.acesta.inainte.toString());
            } else {
                ApasaOk(*f);
                EXPECT_FALSE(UnRefuz(sui->messages())) << sui->messages().join(" | ").toStdString();
                EXPECT_FALSE(f->isVisible());
                altPC.Porneste();
                aleAltuia = mesaje(altPC.Rezultat());
                EXPECT_TRUE(Refuzat(aleAltuia, c, c.acesta));
                EXPECT_EQ(valoare(c, c.acesta).toString(), c.acesta.dupa.toString());
                EXPECT_EQ(valoare(c, c.altul).toString(), c.altul.inainte.toString());
            }
            EXPECT_FALSE(BD().inTransaction());
        }
    }
}

// Both PCs open the record; the other PC changes a field, this PC presses
// OK without a change: this PC's OK writes no row and raises no version of
// the application, so the other PC's save, which follows, goes through.
TEST_F(DouaPC, AnUnchangedOkOfEveryWindowLeavesTheOtherPCsChangeToBeSaved)
{
    const auto versiune = [] { return BD().scalar("SELECT COALESCE(Versiune, 0) FROM Cereri WHERE CerereID = 1").toLongLong(); };
    for (const CazFereastra& c : Cazuri()) {
        SCOPED_TRACE(c.fereastra);
        for (const CampSchimbat* camp : {&c.acesta, &c.altul})
            BD().exec(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ?")
                          .arg(QString::fromLatin1(c.tabela), QString::fromLatin1(camp->coloana),
                               QString::fromLatin1(c.coloanaCheie)),
                      {camp->inainte, c.cheie});
        sui->clear();
        const std::unique_ptr<QDialog> f = c.deschide();
        f->show();
        AltPCDeschis altPC(QStringLiteral("FereastraAltPC.Copil"), BD().file(), QString::fromLatin1(c.fereastra), dir);
        ASSERT_TRUE(altPC.AsteaptaDeschis());
        const qint64 inainte = versiune();
        ApasaOk(*f);
        EXPECT_EQ(sui->messages(), QStringList{});
        EXPECT_FALSE(f->isVisible());
        EXPECT_EQ(versiune(), inainte) << "no version raised";
        altPC.Porneste();
        const QStringList aleAltuia = mesaje(altPC.Rezultat());
        EXPECT_FALSE(UnRefuz(aleAltuia)) << aleAltuia.join(" | ").toStdString();
        EXPECT_EQ(valoare(c, c.altul).toString(), c.altul.dupa.toString());
        EXPECT_EQ(valoare(c, c.acesta).toString(), c.acesta.inainte.toString());
    }
}

// The same certificate (the pupil's kind and expiry date in the
// application), added in the certificates window: from this PC over one it
// already has, and from two PCs at once in either order. The one added
// second is refused with the member editor's message, its window staying
// open, and the register holds it once.
TEST_F(DouaPC, TheSameCertificateIsAddedOnceFromOnePCOrTwo)
{
    const QString mesaj = adeverinte::MesajAdeverintaExistenta(
        BD().scalar("SELECT Continut FROM DateGen WHERE Tip = 30 AND DataID = 3").toString(), QDate(2013, 12, 1));
    const auto randuri = [](const QDate& exp) {
        return BD().scalar("SELECT COUNT(*) FROM Adeverinte WHERE CerereID = 1 AND MembruID = 2 AND TipAdeverinta = 3"
                           " AND DataExpAdev = ?", {exp}).toLongLong();
    };
    {
        SCOPED_TRACE("one PC, over the certificate it holds");
        sui->clear();
        frmAdAdeverinte f(ModEditare::Adaugare, 1, 2, std::nullopt);
        f.show();
        AdeverintaNoua(f, QDate(2013, 9, 1));
        ApasaOk(f);
        EXPECT_EQ(sui->messages(), QStringList{adeverinte::MesajAdeverintaExistenta(
                                       BD().scalar("SELECT Continut FROM DateGen WHERE Tip = 30 AND DataID = 3").toString(),
                                       QDate(2013, 9, 1))});
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(randuri(QDate(2013, 9, 1)), 1);
    }
    for (const bool altulPrimul : {true, false}) {
        SCOPED_TRACE(altulPrimul ? "the other PC saves first" : "this PC saves first");
        BD().exec("DELETE FROM Adeverinte WHERE AdevID <> 7");
        sui->clear();
        frmAdAdeverinte f(ModEditare::Adaugare, 1, 2, std::nullopt);
        f.show();
        AdeverintaNoua(f);
        AltPCDeschis altPC(QStringLiteral("FereastraAltPC.Copil"), BD().file(), QStringLiteral("Adeverinta noua"), dir);
        ASSERT_TRUE(altPC.AsteaptaDeschis());
        if (altulPrimul) {
            altPC.Porneste();
            EXPECT_EQ(mesaje(altPC.Rezultat()), QStringList{});
            ApasaOk(f);
            EXPECT_EQ(sui->messages(), QStringList{mesaj});
            EXPECT_TRUE(f.isVisible());
        } else {
            ApasaOk(f);
            EXPECT_EQ(sui->messages(), QStringList{});
            EXPECT_FALSE(f.isVisible());
            altPC.Porneste();
            EXPECT_EQ(mesaje(altPC.Rezultat()), QStringList{mesaj});
        }
        EXPECT_EQ(randuri(QDate(2013, 12, 1)), 1);
        EXPECT_FALSE(BD().inTransaction());
    }
}

// The register's backup put back by another PC (a process of its own, by a
// move) while a window is open on it: the same register, so every window
// goes on and its row's own check decides. A row changed since the backup
// was made is refused naming the field, from the value the window loaded
// to the one the backup holds, and the window stays open with what was
// typed; a row the backup holds as the window loaded it is saved.
TEST_F(DouaPC, TheRegistersBackupPutBackLeavesEachRowsOwnCheckToDecide)
{
    // As the start does: the register known by its identity.
    UrmaresteInlocuirea(BD(), CitesteIdentitate(BD()));
    const auto uita = qScopeGuard([] { SeteazaVerificareFisier(BD(), {}); });
    const QString cale = BD().file();
    const QString copie = dir.file("copie.mdb");
    const auto scrie = [](const CazFereastra& c, const CampSchimbat& camp, const QVariant& v) {
        BD().exec(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ?")
                      .arg(QString::fromLatin1(c.tabela), QString::fromLatin1(camp.coloana),
                           QString::fromLatin1(c.coloanaCheie)),
                  {v, c.cheie});
    };
    for (const CazFereastra& c : Cazuri()) {
        for (const bool schimbatDeAtunci : {true, false}) {
            SCOPED_TRACE(std::string(c.fereastra)
                         + (schimbatDeAtunci ? ", the row changed since the backup" : ", the row as the backup holds it"));
            scrie(c, c.acesta, c.acesta.inainte);
            scrie(c, c.altul, schimbatDeAtunci ? c.altul.dupa : c.altul.inainte);
            QFile::remove(copie);
            ASSERT_TRUE(QFile::copy(cale, copie));
            scrie(c, c.altul, c.altul.inainte);
            sui->clear();
            const std::unique_ptr<QDialog> f = c.deschide();
            f->show();
            c.acesta.schimba(*f);

            const pid_t altPC = fork();
            ASSERT_GE(altPC, 0);
            if (altPC == 0)
                _exit(::rename(QFile::encodeName(copie).constData(), QFile::encodeName(cale).constData()) == 0 ? 0 : 1);
            int stare = 0;
            waitpid(altPC, &stare, 0);
            ASSERT_EQ(WEXITSTATUS(stare), 0);

            ApasaOk(*f);
            if (schimbatDeAtunci) {
                EXPECT_TRUE(Refuzat(sui->messages(), c, c.altul));
                EXPECT_TRUE(f->isVisible());
                EXPECT_EQ(valoare(c, c.acesta).toString(), c.acesta.inainte.toString());
                EXPECT_EQ(valoare(c, c.altul).toString(), c.altul.dupa.toString());
            } else {
                EXPECT_FALSE(UnRefuz(sui->messages())) << sui->messages().join(" | ").toStdString();
                EXPECT_FALSE(f->isVisible());
                EXPECT_EQ(valoare(c, c.acesta).toString(), c.acesta.dupa.toString());
            }
            for (const QString& m : sui->messages())
                EXPECT_FALSE(m.contains("inlocuita")) << m.toStdString();
            EXPECT_FALSE(BD().inTransaction());
        }
    }
}

namespace {

// Another PC deletes a record (or a whole application) through its own
// delete command; returns once it did.
void AltPCSterge(const char* tabela, qint64 cheie, const TempFolder& lucru)
{
    AltPCDeschis altPC(QStringLiteral("FereastraAltPC.Copil"), BD().file(),
                       QStringLiteral("Sterge %1 %2").arg(QString::fromLatin1(tabela)).arg(cheie), lucru);
    EXPECT_EQ(altPC.Rezultat(), QStringLiteral("sters"));
}

} // namespace

// An editor made for a record another PC deleted (the record itself, or its
// application) tells it at once, in the words of what was deleted, and is
// not opened: nothing to type into, OK disabled.
TEST_F(DouaPC, AnEditorOfARecordDeletedOnAnotherPCTellsItAndDoesNotOpen)
{
    const QString cerereStearsa = MesajInregistrareStearsa(QStringLiteral("cerere"));
    const struct {
        const char* caz;
        const char* tabela;
        qint64 cheie;
        std::function<std::unique_ptr<QDialog>()> deschide;
        QString mesaj;
    } cazuri[] = {
        {"Modificare dispozitie", "Dispozitii", 6,
         [] { return std::make_unique<frmAddDispozitie>(ModEditare::Modificare, 6); },
         MesajInregistrareStearsa(QStringLiteral("Dispozitie"))},
        {"Modificare ancheta", "Anchete", 5, [] { return std::make_unique<frmAddAnchete>(ModEditare::Modificare, 5); },
         MesajInregistrareStearsa(QStringLiteral("Ancheta"))},
        {"Modificare adeverinta", "Adeverinte", 7,
         [adev = adeverinte::CitesteAdeverinta(7)] {
             return std::make_unique<frmAdAdeverinte>(ModEditare::Modificare, 1, 2, adev);
         },
         adeverinte::RandNegasit()},
        {"Adaugare dispozitie", "Cereri", 1, [] { return std::make_unique<frmAddDispozitie>(ModEditare::Adaugare, 1); },
         cerereStearsa},
        {"Adaugare ancheta", "Cereri", 1, [] { return std::make_unique<frmAddAnchete>(ModEditare::Adaugare, 1); },
         cerereStearsa},
        {"Adaugare adeverinta", "Cereri", 1,
         [] { return std::make_unique<frmAdAdeverinte>(ModEditare::Adaugare, 1, 2, std::nullopt); }, cerereStearsa},
    };
    for (const auto& c : cazuri) {
        SCOPED_TRACE(c.caz);
        // Each case on the register as it was: every window's row there.
        bd.reset();
        TempFolder folder;
        bd = std::make_unique<ScopedBD>(CreeazaBazaNoua(folder.path(), dataDir()));
        SetUpRegistru();
        AltPCSterge(c.tabela, c.cheie, folder);
        sui->clear();
        const std::unique_ptr<QDialog> f = c.deschide();
        EXPECT_EQ(sui->messages(), QStringList{c.mesaj});
        bool stearsa = false;
        if (const auto* p = dynamic_cast<const FereastraPeCerere*>(f.get()))
            stearsa = p->Stearsa();
        else if (const auto* a = dynamic_cast<const frmAdAdeverinte*>(f.get()))
            stearsa = a->Stearsa();
        EXPECT_TRUE(stearsa);
        EXPECT_FALSE(f->findChild<QPushButton*>(QStringLiteral("cmdOK"))->isEnabled());
        bd.reset();
    }
}

// "Adaugare" in the pupils' certificates window, on a pupil whose
// application another PC deleted after the list was read: told as the list
// tells it, no editor opened, the application's pupils out of the list.
TEST_F(DouaPC, AddingACertificateUnderAnApplicationDeletedOnAnotherPCOpensNoEditor)
{
    frmAdeverinte f;
    f.show();
    int rand = -1;
    for (int i = 0; i < f.lvwCereri->topLevelItemCount(); ++i)
        if (f.lvwCereri->topLevelItem(i)->text(0) == "1")
            rand = i;
    ASSERT_GE(rand, 0);
    f.lvwCereri->setCurrentItem(f.lvwCereri->topLevelItem(rand));
    f.lvwCereri_ItemClick();
    ASSERT_EQ(f.CerereID, 1);

    AltPCSterge("Cereri", 1, dir);
    sui->clear();
    f.cmdAdd->click(); // a window shown would find no handler in the scripted Ui
    EXPECT_EQ(sui->dialogsShown(), QStringList{});
    ASSERT_EQ(sui->messages().size(), 1);
    EXPECT_TRUE(sui->messages()[0].contains("a fost stearsa de alt utilizator")) << sui->messages()[0].toStdString();
    for (int i = 0; i < f.lvwCereri->topLevelItemCount(); ++i)
        EXPECT_NE(f.lvwCereri->topLevelItem(i)->text(0), "1");
    EXPECT_EQ(f.lvwAdev->topLevelItemCount(), 0);
}
