// The heating-aid workbooks printed by LibreOffice Calc (one headless run,
// to PDF): the statistical report's column headings head its second page,
// and a town-hall locality as long as the town-hall window takes is whole
// in the head of the report and of the statements, as .xlsx and as .ods.

#include "core/globals.h"
#include "heating/statincalzire.h"
#include "heating/statistica.h"
#include "platform/sheetfile/sheetfile.h"
#include "support/calcreader.h"
#include "support/incalzire.h"

#include <functional>

using namespace kestrova;
using namespace kestrova::incalzire;

namespace {

using IncalzirePdf = test::FixtureIncalzire;

TEST_F(IncalzirePdf, HeadingsOnEveryPageAndTheLocalityWhole)
{
    const QString localitate = QStringLiteral("Sfantu Gheorghe-Dealul Mare al Judetului Covasna I");
    primarie(QStringLiteral("Covasna"), localitate, QStringLiteral("Ionescu Vasile"));
    Standard();
    setariInMemorie().AfisSerieStatPlata = 1;
    ParametriSelectie p;
    p.sesiune = 2;
    p.luna = 1;
    StareAnexa4 stare;
    stare.bd = &inc;
    stare.sesiune = Sesiune{2, 2007};

    const struct {
        const char* nume;
        std::function<std::optional<grid::Sheet>()> foaie;
    } foi[] = {
        {"anexa4", [&] { return FoaieAnexa4(1, stare); }},
        {"lemne", [&] { return FoaieStatLemne(Stat::Plata, inc, p); }},
        {"gaz", [&] { return FoaieStatGaz(Stat::Plata, inc, p, 2007); }},
        {"colectiv", [&] { return FoaieStatGazColectiv(Stat::Plata, QStringLiteral("A%1"), inc, p); }},
    };
    QStringList fisiere;
    for (const auto& f : foi) {
        const std::optional<grid::Sheet> foaie = f.foaie();
        ASSERT_TRUE(foaie) << f.nume;
        const QString baza = dir.file(QString::fromLatin1(f.nume));
        ASSERT_TRUE(sheetfile::ScrieXlsx(*foaie, baza + QStringLiteral("_x.xlsx")).ok) << f.nume;
        ASSERT_TRUE(sheetfile::ScrieOds(*foaie, baza + QStringLiteral("_o.ods")).ok) << f.nume;
        fisiere << baza + QStringLiteral("_x.xlsx") << baza + QStringLiteral("_o.ods");
    }
    const QString eroare = test::convertWithCalc(fisiere, dir.path(), QStringLiteral("pdf"));
    ASSERT_TRUE(eroare.isEmpty()) << eroare.toStdString();

    for (const auto& f : foi)
        for (const char* fel : {"_x", "_o"}) {
            const QString pdf = dir.file(QString::fromLatin1(f.nume) + QString::fromLatin1(fel) + QStringLiteral(".pdf"));
            SCOPED_TRACE(pdf.toStdString());
            const int pagini = test::pdfPages(pdf);
            ASSERT_GE(pagini, 1);
            EXPECT_TRUE(test::pdfText(pdf, 1, 1).contains(localitate));
            if (QByteArray(f.nume) != "anexa4")
                continue;
            // The report runs on to a second page, headed as the first.
            ASSERT_GE(pagini, 2);
            for (int pagina = 2; pagina <= pagini; ++pagina) {
                const QString text = test::pdfText(pdf, pagina, pagina);
                for (const char* titlu : {"Numar beneficiari", "Familii cu", "2 membri", "4 membri"})
                    EXPECT_TRUE(text.contains(QString::fromLatin1(titlu))) << pagina << " " << titlu;
            }
        }
}

} // namespace
