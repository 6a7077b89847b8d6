// The register generator: what the measurements and trials rely on.
#include "application/datecalculbd.h"
#include "application/frmaddcerere.h"
#include "core/functii.h"
#include "core/lunaactiva.h"
#include "core/globals.h"
#include "gendata/registru.h"
#include "household/workingset.h"
#include "platform/db/database.h"
#include "support/testsupport.h"

#include <QDir>
#include <QLineEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <gtest/gtest.h>

using namespace kestrova;

namespace {

class Generator : public ::testing::Test {
protected:
    test::TempFolder dir;
    test::ScopedUi sui;
    void SetUp() override
    {
        ResetGlobals();
        InitLuni();
        CaleAplicatie = dir.path();
    }
    void TearDown() override { ResetGlobals(); }
    QString creeaza(const QString& nume, int familii)
    {
        QDir(dir.path()).mkpath(nume);
        gendata::Optiuni o;
        o.familii = familii;
        o.azi = QDate(2024, 3, 15);
        return gendata::CreeazaRegistru(dir.file(nume), o);
    }
};

} // namespace

TEST_F(Generator, CodesAreValidForBothCenturiesAndSexes)
{
    for (const auto& [data, barbat, prima] : {std::tuple{QDate(1985, 2, 28), true, u'1'}, std::tuple{QDate(1999, 12, 31), false, u'2'},
                                              std::tuple{QDate(2004, 7, 9), true, u'5'}, std::tuple{QDate(2020, 1, 1), false, u'6'}}) {
        const QString cnp = gendata::CNP(data, barbat, 9, 17);
        EXPECT_TRUE(Functii::ValidareCNP(cnp, false)) << cnp.toStdString();
        EXPECT_EQ(cnp[0], QChar(prima));
        EXPECT_EQ(Functii::DataNasteriiDinCNP(cnp, false), data);
    }
}

TEST_F(Generator, ATakenCodeGivesTheNextFreeSerial)
{
    gendata::CNPuriUnice cnp;
    const QDate d(1990, 5, 17);
    const struct {
        int judet, serial;
        QString asteptat;
    } cazuri[] = {
        {12, 998, gendata::CNP(d, true, 12, 998)},
        {12, 998, gendata::CNP(d, true, 12, 999)}, // taken: the next serial
        {12, 998, gendata::CNP(d, true, 13, 1)},   // both taken: the next county's first
        {46, 999, gendata::CNP(d, true, 46, 999)},
        {46, 999, gendata::CNP(d, true, 1, 1)},    // after the last county, the first
        {12, 998, gendata::CNP(d, true, 13, 2)},
    };
    for (const auto& c : cazuri) {
        const QString dat = cnp.CNP(d, true, c.judet, c.serial);
        EXPECT_EQ(dat, c.asteptat);
        EXPECT_TRUE(Functii::ValidareCNP(dat, false)) << dat.toStdString();
    }
    // The other sex has codes of its own.
    EXPECT_EQ(cnp.CNP(d, false, 12, 998), gendata::CNP(d, false, 12, 998));
}

// The imports refuse a register where two persons hold one code, and the
// application editor keeps one row per goods box: a register of this size
// used to have both.
TEST_F(Generator, EveryCodeOnePersonEveryGoodsBoxOneRow)
{
    ScopedBD bd(creeaza("a", 20000));
    EXPECT_EQ(BD().scalar("SELECT COUNT(*) FROM Membrii WHERE CNP IS NULL OR CNP = ''").toInt(), 0);
    QStringList dubluri;
    for (const Row& r : BD().query("SELECT CNP FROM Membrii GROUP BY CNP HAVING COUNT(*) > 1"))
        dubluri << r.text("CNP");
    EXPECT_EQ(dubluri, QStringList());
    for (const Row& r : BD().query("SELECT CNP FROM Membrii"))
        ASSERT_TRUE(Functii::ValidareCNP(r.text("CNP"), false)) << r.text("CNP").toStdString();
    EXPECT_EQ(BD().scalar("SELECT COUNT(*) FROM (SELECT 1 FROM BifeText GROUP BY CerereID, NrBifa "
                          "HAVING COUNT(*) > 1)").toInt(),
              0);
    // Goods are still there, up to three boxes an application.
    EXPECT_GT(BD().scalar("SELECT COUNT(*) FROM BifeText").toInt(), 20000);
    EXPECT_EQ(BD().scalar("SELECT MAX(n) FROM (SELECT COUNT(*) AS n FROM BifeText GROUP BY CerereID)").toInt(), 3);
}

TEST_F(Generator, RegisterIsConsistentAndCoversEveryState)
{
    const QString cale = creeaza("a", 300);
    ScopedBD bd(cale);
    EXPECT_EQ(BD().scalar("SELECT COUNT(*) FROM Cereri").toInt(), 300);

    for (const Row& r : BD().query("SELECT CNP FROM Membrii"))
        ASSERT_TRUE(Functii::ValidareCNP(r.text("CNP"), false)) << r.text("CNP").toStdString();

    QSet<qint64> stari;
    for (const Row& r : BD().query("SELECT DISTINCT Stare FROM Cereri"))
        stari << r.integer("Stare");
    EXPECT_EQ(stari, (QSet<qint64>{1, 2, 3, 4, 5, 6, 7, 8}));

    // Members, children and the holder agree with the application.
    const Rows cereri = BD().query(
        "SELECT C.CerereID, C.NrMembrii, C.NrCopii, C.VenitTotal, "
        "(SELECT COUNT(*) FROM CereriMembrii CM WHERE CM.CerereID = C.CerereID) AS Membri, "
        "(SELECT COUNT(*) FROM CereriMembrii CM WHERE CM.CerereID = C.CerereID AND (CM.RudenieID = 3 OR CM.RudenieID >= 6)) AS Copii, "
        "(SELECT RudenieID FROM CereriMembrii CM WHERE CM.CerereID = C.CerereID AND CM.MembruID = C.MembruID1) AS RudTitular, "
        "(SELECT COUNT(*) FROM Familii F WHERE F.FamilieID = C.FamilieID) AS Fam, "
        "(SELECT IFNULL(SUM(Valoare), 0) FROM Venituri V WHERE V.CerereID = C.CerereID) AS Venit, "
        "(SELECT COUNT(*) FROM Dispozitii D WHERE D.CerereID = C.CerereID) AS Disp "
        "FROM Cereri C");
    QSet<int> marimi;
    for (const Row& r : cereri) {
        SCOPED_TRACE(r.integer("CerereID"));
        EXPECT_EQ(r.integer("NrMembrii"), r.integer("Membri"));
        // Children counted as the calculation counts them: those of age are not.
        EXPECT_LE(r.integer("NrCopii"), r.integer("Copii"));
        EXPECT_EQ(r.integer("RudTitular"), 1);
        EXPECT_EQ(r.integer("Fam"), 1);
        EXPECT_EQ(r.currency("VenitTotal"), r.currency("Venit"));
        EXPECT_GE(r.integer("Disp"), 1);
        marimi << static_cast<int>(r.integer("Membri"));
    }
    EXPECT_GE(*std::min_element(marimi.begin(), marimi.end()), 1);
    EXPECT_LE(*std::max_element(marimi.begin(), marimi.end()), 8);
    EXPECT_GE(marimi.size(), 6);

    // Several years of decisions and inquiries; certificates of which some expire this month.
    EXPECT_GE(BD().scalar("SELECT COUNT(DISTINCT An) FROM Dispozitii").toInt(), 5);
    EXPECT_GE(BD().scalar("SELECT COUNT(*) FROM Anchete").toInt(), 300);
    EXPECT_GT(BD().scalar("SELECT COUNT(*) FROM Adeverinte WHERE AdvCurenta = 1 "
                          "AND DataExpAdev BETWEEN '2024-03-01' AND '2024-03-31'").toInt(), 0);
    // The current certificate is the one that expires last, one per member and kind.
    EXPECT_EQ(BD().scalar("SELECT COUNT(*) FROM Adeverinte A WHERE AdvCurenta = 1 AND EXISTS (SELECT 1 FROM Adeverinte B "
                          "WHERE B.MembruID = A.MembruID AND B.TipAdeverinta = A.TipAdeverinta AND B.DataExpAdev > A.DataExpAdev)").toInt(),
              0);
    EXPECT_GT(BD().scalar("SELECT COUNT(*) FROM DatePrimarie").toInt(), 0);
    // A kind of locality the town-hall window offers (commune, town, city),
    // which the decisions print.
    EXPECT_EQ(BD().scalar("SELECT COUNT(*) FROM DatePrimarie WHERE TipLocalitate IS NULL OR TipLocalitate NOT IN (1, 2, 3)")
                  .toInt(),
              0);
    EXPECT_GE(BD().scalar("SELECT COUNT(*) FROM StatePlata WHERE An = 2024").toInt(), 12);
}

TEST_F(Generator, SameSeedSameRegister)
{
    QStringList coduri[2];
    for (int i = 0; i < 2; ++i) {
        ScopedBD bd(creeaza(QString::number(i), 40));
        for (const Row& r : BD().query("SELECT CNP FROM Membrii ORDER BY MembruID"))
            coduri[i] << r.text("CNP");
    }
    EXPECT_FALSE(coduri[0].isEmpty());
    EXPECT_EQ(coduri[0], coduri[1]);
}

// A trial register is what the program itself would have stored: opened in
// the application editor, every application computes the amount it holds,
// and every grant, change or resumption holds the amount the same household
// gives from the day its right starts; its certificate numbers are ones the
// certificate dialogs accept.
TEST_F(Generator, StoredAmountsAreTheEditorsCalculation)
{
    ScopedBD bd(creeaza("a", 300));
    setariInMemorie().CaleBD = dir.file("a");
    lunaActivaInMemorie().Luna = 3;
    lunaActivaInMemorie().An = 2024;
    int pozitive = 0, dispozitiiVerificate = 0, diferite = 0;
    for (const Row& rand : BD().query("SELECT CerereID, Cuantum, NrCopii FROM Cereri ORDER BY CerereID")) {
        const qint64 id = rand.integer("CerereID");
        frmAddCerere editor(ModEditare::Modificare, id);
        editor.Form_Load();
        const CampuriCerere c = editor.Campuri();
        const auto calcul = [&](const QDate& data) {
            return CalculCuantum(SetLucru(), c.txtCerere[13], c.codCerere[3].value_or(0), data);
        };
        const RezultatCalcul r = calcul(c.dtpData[1]);
        if ((rand.currency("Cuantum") != r.Cuantum || rand.integer("NrCopii") != r.NrCopii) && ++diferite <= 10)
            ADD_FAILURE() << "CerereID " << id << ": stored " << rand.currency("Cuantum").toPlainString().toStdString()
                          << ", editor " << r.Cuantum.toPlainString().toStdString();
        pozitive += r.Cuantum > Currency();
        for (const Row& d : BD().query("SELECT DispozitieID, Actiune, DinData, Cuantum FROM Dispozitii "
                                       "WHERE CerereID = ? AND Actiune IN (1, 2, 6)", {id})) {
            ++dispozitiiVerificate;
            const Currency asteptat = calcul(d.date("DinData")).Cuantum;
            if (d.currency("Cuantum") != asteptat && ++diferite <= 10)
                ADD_FAILURE() << "DispozitieID " << d.integer("DispozitieID") << ": stored "
                              << d.currency("Cuantum").toPlainString().toStdString() << ", editor "
                              << asteptat.toPlainString().toStdString();
        }
    }
    EXPECT_EQ(diferite, 0);
    EXPECT_GT(pozitive, 100);
    EXPECT_GT(dispozitiiVerificate, 300);
    // A change decision names the amount before it.
    EXPECT_EQ(BD().scalar("SELECT COUNT(*) FROM Dispozitii D WHERE Actiune = 2 AND IFNULL(CuantumVechi, -1) <> "
                          "(SELECT P.Cuantum FROM Dispozitii P WHERE P.CerereID = D.CerereID AND P.DispozitieID < "
                          "D.DispozitieID ORDER BY P.DispozitieID DESC LIMIT 1)").toInt(),
              0);

    const QRegularExpression numar("^[0-9.]{1,6}$");
    for (const Row& a : BD().query("SELECT NrAdev FROM Adeverinte"))
        ASSERT_TRUE(numar.match(a.text("NrAdev")).hasMatch()) << a.text("NrAdev").toStdString();
    ResetGlobals();
}

// The register as the sqlite3 program prints it, a statement a line.
static QStringList dump(const QString& fisier)
{
    QProcess p;
    p.start(QStringLiteral("sqlite3"), {fisier, QStringLiteral(".dump")});
    EXPECT_TRUE(p.waitForFinished(120000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    return QString::fromUtf8(p.readAllStandardOutput()).split(u'\n');
}

// OK in the editor on a generated application the clerk did not change
// leaves the register byte for byte; a phone typed rewrites the family's
// row and the application's version and nothing else: every other row of
// the application is stored as the editor itself stores it.
TEST_F(Generator, AnOkOnAGeneratedApplicationWritesOnlyWhatTheClerkChanged)
{
    const QString cale = creeaza("a", 20);
    ScopedBD bd(cale);
    setariInMemorie().CaleBD = dir.file("a");
    lunaActivaInMemorie().Luna = 3;
    lunaActivaInMemorie().An = 2024;
    const auto ok = [](qint64 id, const QString& telefon) {
        frmAddCerere editor(ModEditare::Modificare, id);
        editor.Form_Load();
        if (!telefon.isEmpty())
            editor.txt(Camp::Telefon)->setText(telefon);
        editor.cmdOK_Click();
        return editor.result();
    };
    const auto octeti = [&] {
        QFile f(cale);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const Rows cereri = BD().query("SELECT CerereID FROM Cereri ORDER BY CerereID");
    ASSERT_EQ(cereri.size(), 20);
    for (const Row& r : cereri) {
        const qint64 id = r.integer("CerereID");
        SCOPED_TRACE(id);
        const QStringList inainte = dump(cale);
        const QByteArray fisier = octeti();
        EXPECT_EQ(ok(id, {}), int(QDialog::Accepted)) << sui->messages().join(" / ").toStdString();
        EXPECT_EQ(dump(cale), inainte);
        EXPECT_EQ(octeti(), fisier);

        EXPECT_EQ(ok(id, QStringLiteral("0711%1").arg(id, 6, 10, QLatin1Char('0'))), int(QDialog::Accepted));
        QStringList dupa = dump(cale);
        QStringList vechi = inainte;
        std::sort(vechi.begin(), vechi.end());
        std::sort(dupa.begin(), dupa.end());
        QStringList scoase, adaugate;
        std::set_difference(vechi.begin(), vechi.end(), dupa.begin(), dupa.end(), std::back_inserter(scoase));
        std::set_difference(dupa.begin(), dupa.end(), vechi.begin(), vechi.end(), std::back_inserter(adaugate));
        // StareAdeverinte counts the certificates' writes for the start-up's rule.
        const auto tabele = [](const QStringList& randuri) {
            QStringList t;
            for (const QString& rand : randuri)
                if (const QString tabela = rand.section(u' ', 2, 2).section(u'(', 0, 0);
                    tabela != QLatin1String("StareAdeverinte"))
                    t << tabela;
            return t;
        };
        EXPECT_EQ(tabele(scoase), (QStringList{"Cereri", "Familii"})) << scoase.join(u'\n').toStdString();
        EXPECT_EQ(tabele(adaugate), (QStringList{"Cereri", "Familii"})) << adaugate.join(u'\n').toStdString();
    }
    ResetGlobals();
}

// The tool's register is a database folder like any other: its list files,
// those the program folder ships, lie beside it.
TEST_F(Generator, TheToolsRegisterHasItsListFiles)
{
    ASSERT_TRUE(QDir(dir.path()).mkpath("reg"));
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(KESTROVA_GENDATA), {dir.file("reg"), "3"});
    ASSERT_TRUE(p.waitForFinished(240000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    for (const char* f : {"venituri.txt", "bife.txt", "acte.txt"}) {
        QFile facut(QDir(dir.file("reg")).filePath(f)), livrat(QDir(test::dataDir()).filePath(f));
        ASSERT_TRUE(facut.open(QIODevice::ReadOnly)) << f;
        ASSERT_TRUE(livrat.open(QIODevice::ReadOnly)) << f;
        EXPECT_EQ(facut.readAll(), livrat.readAll()) << f;
    }
}
