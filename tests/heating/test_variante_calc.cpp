// The statement variants' workbooks as LibreOffice Calc opens them: the
// TOTAL formulas computed by Calc over the rows, exact products, the CNP as
// text, a hidden identity column, and 0 under a statement without rows.

#include "core/globals.h"
#include "heating/variante.h"
#include "support/calcreader.h"
#include "support/incalzire.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace kestrova;
using namespace kestrova::incalzire;
using namespace kestrova::test;

namespace {

// Exports the wood and gas statements to files, has LibreOffice Calc convert them and checks what
// Calc itself computed and displayed. The scripted window records what each export asked to open,
// and deschis reads the path from there, so it has to be called before the next export. The
// converted files are then read back as sheets and compared as values, types and texts. Home and
// configuration folders are moved into the test's own folder while it runs, because programs
// started from here inherit the environment.
class VarianteCalc : public FixtureIncalzire {
protected:
    void SetUp() override
    {
        FixtureIncalzire::SetUp();
        // Kept before they are overwritten, so that TearDown can put them back for the tests that
        // follow in the same process.
        m_home = qgetenv("HOME");
        m_config = qgetenv("XDG_CONFIG_HOME");
        // The folder belongs to the base fixture, so this can only come after its set-up.
        qputenv("HOME", QFile::encodeName(dir.file("home")));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir.file("home/.config")));
    }
    void TearDown() override
    {
        // Put back before the base tear-down, while the folder they point to still belongs to this
        // test.
        qputenv("HOME", m_home);
        qputenv("XDG_CONFIG_HOME", m_config);
        FixtureIncalzire::TearDown();
    }
    // The file the last export asked the office program to open.
    QString deschis()
    {
        QString f;
        // There is no early exit, so the last match wins. A started program has the file as its
        // first argument, an external opening has it as the text; with neither, the result is
        // empty.
        for (const ScriptedUi::Shown& s : sui->shown())
            if (s.kind == ScriptedUi::Kind::StartProgram)
                f = s.arguments.value(0);
            else if (s.kind == ScriptedUi::Kind::OpenExternal)
                f = s.text;
        return f;
    }
    QByteArray m_home, m_config;
};

} // namespace

TEST_F(VarianteCalc, CalcComputesTheTotals)
{
    primarie(QStringLiteral("Olt"), QStringLiteral("Valea Mare"), QStringLiteral("Ion Primarul"));
    sesiune(1, 2006, false);
    sesiune(2, 2007, true);
    const auto lemn = [&](qint64 id, double cuantum, int luni, double c2, int l2) {
        CerereIncalzire c;
        c.id = id;
        c.cuantum = cuantum;
        c.nrLuni = luni;
        cerere(c);
        velna(id, c2, l2);
    };
    lemn(1, 100, 2, 60, 3);
    lemn(2, 100, 2, 60, 3);
    // Lands in row 15: 50.5 x 3 = 151.5, plus 80 x 1 gives 231.5.
    lemn(3, 50.5, 3, 80, 1);
    // Paid only in November - December: no second-period record.
    {
        CerereIncalzire c;
        c.id = 4;
        c.cuantum = 75.25;
        c.nrLuni = 2;
        cerere(c);
    }
    for (qint64 id : {11, 12}) {
        CerereIncalzire c;
        c.id = id;
        c.tipID = 2;
        c.cuantum = id == 11 ? 120 : 80.5;
        cerere(c);
        gaz(id, {QStringLiteral("GZ%1").arg(id), QString(), std::nullopt, false});
    }
    ContextStat ctx;
    ctx.bd = &inc;
    ctx.selectie.sesiune = 2;
    ctx.selectie.luna = 1;
    ctx.anActiv = 2007;
    setariInMemorie().AppWord = 1;
    setariInMemorie().AfisSerieStatPlata = 0;

    ASSERT_TRUE(ExportStatLemne2Perioade(Stat::Plata, ctx));
    const QString lemne = deschis();
    ASSERT_TRUE(ExportStatGazV2(Stat::Centralizator, ctx));
    const QString gaz = deschis();
    // Changes the shared context, so the month is set back to January before the .ods export.
    ctx.selectie.luna = 2; // no row in February
    ASSERT_TRUE(ExportStatGazV2(Stat::Plata, ctx));
    const QString gol = deschis();
    // With LibreOffice the same statement as .ods: numbers shown with a
    // decimal comma and two decimals whatever Calc's own locale.
    setariInMemorie().AppWord = 2;
    ctx.selectie.luna = 1;
    ASSERT_TRUE(ExportStatLemne2Perioade(Stat::Plata, ctx));
    const QString ods = deschis();
    ASSERT_TRUE(ods.endsWith(".ods")) << ods.toStdString();
    // Each export tells the clerk where its file is, nothing else.
    QStringList spuse;
    // The messages are compared in order, so this list follows the order of the exports.
    for (const QString& f : {lemne, gaz, gol, ods})
        spuse << QStringLiteral("Documentul a fost salvat in fisierul:\n") + QDir::toNativeSeparators(f);
    ASSERT_EQ(sui->messages(), spuse);
    // The paths must differ, or a later export would have replaced an earlier file before Calc
    // read it.
    ASSERT_NE(lemne, gaz);
    ASSERT_NE(gaz, gol);

    const QString lucru = dir.file("calc");
    QDir().mkpath(lucru);
    const QString eroare = convertWithCalc({lemne, gaz, gol, ods}, lucru);
    ASSERT_TRUE(eroare.isEmpty()) << eroare.toStdString();
    auto citeste = [&](const QString& fisier) {
        CalcSheet x;
        QString err;
        // A check that does not stop the test, because the ASSERT macros need a function returning
        // void. After a failed read the sheet comes back as it is and the later checks fail too.
        EXPECT_TRUE(readFods(QDir(lucru).filePath(QFileInfo(fisier).completeBaseName() + ".fods"), x, err))
            << err.toStdString();
        return x;
    };

    const CalcSheet l = citeste(lemne);
    EXPECT_EQ(l.cell(7, 3).text, QStringLiteral("STAT DE PLATA"));
    // The value is the stored number with a decimal point; the text, checked on the .ods below, is
    // what the user sees, with a comma.
    EXPECT_EQ(l.cell(15, 9).value, QStringLiteral("151.5"));
    EXPECT_EQ(l.cell(15, 13).value, QStringLiteral("231.5"));
    EXPECT_EQ(l.cell(13, 3).type, QStringLiteral("string"));
    // As a number this code would lose its leading zero.
    EXPECT_EQ(l.cell(13, 3).text, QStringLiteral("0700101000001"));
    EXPECT_TRUE(l.hiddenColumns.value(4));
    EXPECT_EQ(l.cell(13, 4).text, QStringLiteral("VM 123456"));
    // The row without a second period: its total is the first period.
    EXPECT_EQ(l.cell(16, 9).value, QStringLiteral("150.5"));
    EXPECT_EQ(l.cell(16, 12).text, QString());
    EXPECT_EQ(l.cell(16, 13).value, QStringLiteral("150.5"));
    EXPECT_EQ(l.cell(17, 2).text, QStringLiteral("TOTAL"));
    // The sums over rows 13 to 16: amounts 100 + 100 + 50.5 + 75.25 = 325.75, first products 200 +
    // 200 + 151.5 + 150.5 = 702, second products 180 + 180 + 80 = 440, and 702 + 440 = 1142.
    const QList<QPair<int, QString>> totaluri = {{7, "325.75"}, {9, "702"}, {10, "200"}, {12, "440"}, {13, "1142"}};
    for (const auto& [c, v] : totaluri) {
        EXPECT_EQ(l.cell(17, c).type, QStringLiteral("float")) << c;
        EXPECT_EQ(l.cell(17, c).value, v) << c;
    }
    EXPECT_EQ(l.cell(17, 8).text, QString());
    EXPECT_EQ(l.cell(20, 5).text, QStringLiteral("PRIMAR"));
    EXPECT_EQ(l.cell(21, 5).text, QStringLiteral("Ion Primarul"));

    const CalcSheet o = citeste(ods);
    EXPECT_EQ(o.cell(15, 9).value, QStringLiteral("151.5"));
    EXPECT_EQ(o.cell(15, 9).text, QStringLiteral("151,50"));
    EXPECT_EQ(o.cell(17, 13).value, QStringLiteral("1142"));
    EXPECT_EQ(o.cell(17, 13).text, QStringLiteral("1142,00"));

    const CalcSheet g = citeste(gaz);
    EXPECT_EQ(g.cell(10, 5).text, QStringLiteral("noiembrie 2007 - martie 2008"));
    // The subscriber name was stored empty, so the applicant's name stands in its place.
    EXPECT_EQ(g.cell(13, 3).text, QStringLiteral("Nume11 Prenume11"));
    EXPECT_EQ(g.cell(15, 2).text, QStringLiteral("TOTAL"));
    EXPECT_EQ(g.cell(15, 8).value, QStringLiteral("200.5"));

    const CalcSheet z = citeste(gol);
    EXPECT_EQ(z.cell(13, 2).text, QStringLiteral("TOTAL"));
    // The payment sheet keeps the identity act column, so its amount is in column 9, not 8 as in
    // the centralizing one. The 0 must be a number even without rows.
    EXPECT_EQ(z.cell(13, 9).type, QStringLiteral("float"));
    EXPECT_EQ(z.cell(13, 9).value, QStringLiteral("0"));
    EXPECT_EQ(z.cell(12, 10).text, QStringLiteral("Semnatura"));
}
