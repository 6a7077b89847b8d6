// Annexes 3 and 4 with every text of the town hall and of the families at
// the limit their editors accept (the town hall's from its window, the
// family's from the application editor's fields and the catalogue), in
// realistic words: printed by the grid to a PDF and written as .xlsx and
// .ods, which LibreOffice Calc prints in one run. On every page: records
// under the boxes on page 1, the column titles whole above the records of
// every page and never alone at a page's foot, the records at 7 pt or more
// (as printed, from the width of their CNPs),
// no word a rule crosses or a cell cuts, no title word broken, and the
// words of names and addresses whole where the page holds them.
// The PDFs and their pages as pictures are left in the build folder's
// artefacte/anexe.

#include "platform/ui/fieldbehaviour.h"
#include "anexe34fixture.h"
#include "application/campuricerere.h"
#include "core/bd/catalog.h"
#include "core/setari.h"
#include "platform/grid/pagefit.h"
#include "platform/grid/raportgrid.h"
#include "platform/grid/sheetrender.h"
#include "platform/ini/fileinihelper.h"
#include "platform/sheetfile/sheetfile.h"
#include "reference/frmdateprimarie2.h"
#include "support/calcreader.h"
#include "support/textlalimita.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace kestrova {
namespace {

using rapoarte::Mediu;
using test::PdfWord;

// The pieces a line may never break inside: words, and the parts of a
// word a line may break after a hyphen or a slash.
QStringList bucati(const QString& text)
{
    QStringList rez;
    for (const QString& parte : text.split(QRegularExpression(QStringLiteral("[\\s/-]+")), Qt::SkipEmptyParts))
        if (parte.size() >= 3)
            rez << parte;
    return rez;
}

struct Tiparire {
    QString nume;  // for the messages
    QString pdf;
    bool deCalc = false;
};

class Anexe34Limite : public test::Anexe34Fixture {
protected:
    static constexpr int Familii = 24;

    void SetUp() override
    {
        Anexe34Fixture::SetUp();
        FileIniHelper ini;
        CitesteSetari(ini);
        setariInMemorie().CaleBD = dir.path();
        setariInMemorie().StrSat = QStringLiteral("str.");
        setariInMemorie().FormatAnexaNou = true;
        primarieLaLimita();
        // Only the families below: the fixture's own are older.
        BD().exec(QStringLiteral("UPDATE Cereri SET DataStare = '2020-01-01'"));
        familiiLaLimita();
    }

    // Every text field of the town hall's window filled to its limit.
    void primarieLaLimita()
    {
        const QStringList cuvinte[frmDatePrimarie2::NrCampuri] = {
            {"Primaria", "Municipiului", "Sfantu", "Gheorghe", "de", "Campie"},
            {"RO", "12345678"},
            {"CJ"},
            {"Bistrita-Nasaud", "Caras-Severin", "Satu", "Mare", "Mehedinti"},
            {"Comuna", "Sfantu", "Gheorghe", "de", "Campie,", "satul", "Valea", "Mare"},
            {"Bulevardul", "Mihail", "Kogalniceanu", "si", "Ionel", "Teodoreanu"},
            {"123A", "bis", "corp", "B"},
            {"Constantin", "Alexandru", "Popescu-Dumitrescu", "Stanciulescu"},
            {"Ecaterina", "Magdalena", "Ionescu-Vladimirescu", "Georgescu"},
            {"Popescu-Dumitrescu", "Mariana", "Alexandra", "Ecaterina", "Ana"},
            {"2700101123456"},
            {"Floresti", "Cluj"},
            {"407280", "400"},
        };
        frmDatePrimarie2 fereastra;
        QStringList atribuiri;
        Params valori;
        for (int i = 0; i < frmDatePrimarie2::NrCampuri; ++i) {
            const int limita = LimitaTastare(fereastra.txtText[i]);
            ASSERT_GT(limita, 0) << frmDatePrimarie2::Coloane[i];
            ASSERT_LT(limita, 32767) << frmDatePrimarie2::Coloane[i];
            atribuiri << QString::fromLatin1(frmDatePrimarie2::Coloane[i]) + QStringLiteral(" = ?");
            valori.push_back(test::textAtLimit(limita, cuvinte[i]));
            primarie.insert(QString::fromLatin1(frmDatePrimarie2::Coloane[i]), test::textAtLimit(limita, cuvinte[i]));
        }
        BD().exec(QStringLiteral("UPDATE DatePrimarie SET ") + atribuiri.join(QStringLiteral(", ")), valori);
    }

    // Families whose every text of the annex is at its editor's limit:
    // half new rights (annex 3), half changes and terminations (annex 4).
    void familiiLaLimita()
    {
        const int nume = catalog::LimitaText(QStringLiteral("Membrii"), QStringLiteral("Nume"), 50);
        const int prenume = catalog::LimitaText(QStringLiteral("Membrii"), QStringLiteral("Prenume"), 50);
        const QStringList nume1 = {"Constantinescu", "Popescu-Dumitrescu", "Stanciulescu", "Georgescu", "Ionescu"};
        const QStringList prenume1 = {"Alexandra", "Mariana", "Ecaterina", "Magdalena", "Valentina", "Florentina"};
        for (int i = 0; i < Familii; ++i) {
            const qint64 id = 100 + i;
            const int stare = i % 2 == 0 ? 2 : (i % 4 == 1 ? 4 : 7);
            Aplicatie a{id, stare, QDate(2024, 3, 1 + i % 28), 1 + i % 2,
                        test::textAtLimit(nume, nume1, i), test::textAtLimit(prenume, prenume1, i),
                        QStringLiteral("2840229%1").arg(125700 + i),
                        test::textAtLimit(LimitaCamp(Camp::Localitate), {"Sfantu", "Gheorghe", "de", "Campie,", "satul", "Valea", "Dulce"}, i),
                        test::textAtLimit(LimitaLista(Lista::Strada), {"Bulevardul", "Mihail", "Kogalniceanu", "si", "Ionel", "Teodoreanu"}, i),
                        test::textAtLimit(LimitaCamp(Camp::Nr), {"123A", "bis"}),
                        test::textAtLimit(LimitaCamp(Camp::Bloc), {"B12", "tronson", "C"}),
                        test::textAtLimit(LimitaCamp(Camp::Sc), {"A", "intrarea", "B"}),
                        test::textAtLimit(catalog::LimitaText(QStringLiteral("Familii"), QStringLiteral("Etaj")), {"4", "mansarda"}),
                        test::textAtLimit(LimitaCamp(Camp::Ap), {"145", "bis", "A"}),
                        99, 99999.5, 999999000 + i, 99999.5};
            aplicatie(a);
            decizie(1000 + i, id, 999999000 + i, QDate(2024, 3, 18), stare == 7 ? 88888.5 : 0, 99999.5);
            BD().exec(QStringLiteral("INSERT INTO Strazi (StradaID, Denumire, LocalitateID, OfPostal, CodPostal)"
                                     " VALUES (?, ?, 1, ?, ?)"),
                      {id, a.strada,
                       test::textAtLimit(catalog::LimitaText(QStringLiteral("Strazi"), QStringLiteral("OfPostal")),
                                {"Oficiul", "Postal", "Sfantu", "Gheorghe", "nr.", "2"}),
                       test::textAtLimit(catalog::LimitaText(QStringLiteral("Strazi"), QStringLiteral("CodPostal")),
                                {"407280", "sector", "3"})});
            cnp << a.cnp;
            texte << a.nume << a.prenume << a.localitate << a.strada;
        }
    }

    QHash<QString, QString> primarie;
    QStringList cnp;    // the holders'
    QStringList texte;  // the records' names and addresses
};

TEST_F(Anexe34Limite, RecordsOnPageOneTitlesOnEveryPageSevenPointsAndNoWordCut)
{
    const QString lucru = dir.file(QStringLiteral("pdf"));
    QDir().mkpath(lucru);
    const auto cale = [&](const QString& nume) { return QDir(lucru).filePath(nume); };
    std::vector<Tiparire> tiparite;
    QStringList foi;
    // The words of the column titles, by annex.
    QHash<QString, QStringList> titluri;
    o.formatPagina = 1;
    o.portret = false;
    for (const int cod : {1, 2}) {
        const QString n = QStringLiteral("anexa%1").arg(rapoarte::NumarAnexa(cod));
        grid::Sheet g;
        grid::InitGrid(g, setari().FontSize[0], setari().FontB[0] != 0, setari().HeightRowRaport);
        ASSERT_TRUE(rapoarte::Anexa34(BD(), g, Mediu::Grila, o, cod));
        grid::SetarePaginaGrid(g, {QString(), o.formatPagina, o.portret});
        QStringList cuvinte;
        for (int r = g.PageSetup().RepeatFirstRow; r <= g.PageSetup().RepeatLastRow; ++r)
            for (int c = 1; c < g.Cols(); ++c)
                if (g.columnWidth(c) > 0)
                    cuvinte << bucati(g.text(r, c));
        ASSERT_TRUE(cuvinte.contains(QStringLiteral("Titular")));
        titluri.insert(n, cuvinte);
        const QString pdf = cale(n + QStringLiteral("_grila.pdf"));
        ASSERT_TRUE(grid::renderPdf(pdf, g));
        tiparite.push_back({n + QStringLiteral(" grid"), pdf});

        grid::Sheet x;
        ASSERT_TRUE(rapoarte::Anexa34(BD(), x, Mediu::Foaie, o, cod));
        grid::SetarePaginaExcel(x, o.formatPagina, o.portret);
        grid::fitColumnsToPage(x, true, true); // as the export writes it
        for (const sheetfile::Format format : {sheetfile::Format::Xlsx, sheetfile::Format::Ods}) {
            const QString fisier = cale(n + sheetfile::Extensie(format).replace(u'.', u'_') + sheetfile::Extensie(format));
            ASSERT_TRUE(sheetfile::Scrie(x, fisier, format).ok);
            foi << fisier;
            tiparite.push_back({n + sheetfile::Extensie(format), QFileInfo(fisier).path() + u'/'
                                                                     + QFileInfo(fisier).completeBaseName() + QStringLiteral(".pdf"),
                                true});
        }
    }
    const QString eroare = test::convertWithCalc(foi, lucru, QStringLiteral("pdf"));
    ASSERT_TRUE(eroare.isEmpty()) << eroare.toStdString();

    // The records' words, and the town hall's in its boxes.
    QStringList deIntreg;
    for (const QString& t : texte)
        deIntreg << bucati(t);
    for (const char* c : {"Localitate", "Judet", "Str", "Nr", "CodFiscal", "OfPostal", "CodPostal", "AsSocial",
                          "CNPAsSocial"})
        deIntreg << bucati(primarie.value(QString::fromLatin1(c)));
    deIntreg.removeDuplicates();
    for (const Tiparire& t : tiparite) {
        SCOPED_TRACE(t.nume.toStdString());
        const QList<PdfWord> cs = test::pdfWords(t.pdf);
        const int pagini = test::pdfPages(t.pdf);
        ASSERT_GE(pagini, 2);
        const QStringList& titlu = titluri.value(t.nume.left(6));
        for (int p = 1; p <= pagini; ++p) {
            SCOPED_TRACE(p);
            // The records of the page, and where the column titles stand.
            double primulRand = 1e9, ultimRand = -1, titluSus = 1e9, titluJos = -1;
            for (const PdfWord& c : cs) {
                if (c.page != p)
                    continue;
                if (cnp.contains(c.text)) {
                    primulRand = std::min(primulRand, c.y1);
                    ultimRand = std::max(ultimRand, c.y1);
                    // The size it prints at, from its width: a digit of
                    // Arial (or Liberation Sans), bold or not, is 1139/2048
                    // of the size wide. (A word's box is as high as the
                    // font file says, which an office program's PDF states
                    // larger than the size it prints.) A sheet fitted to
                    // its least scale prints at 7 pt exactly: its boxes
                    // read to a thousandth.
                    const double puncte = (c.x2 - c.x1) / (c.text.size() * 1139.0 / 2048);
                    EXPECT_GE(puncte, grid::MinPrintedPoints - 0.01) << c.text.toStdString() << " is " << puncte
                                                                     << " pt";
                }
                if (c.text == QStringLiteral("Titular")) {
                    titluSus = std::min(titluSus, c.y1);
                    titluJos = std::max(titluJos, c.y1);
                }
            }
            if (p == 1) {
                EXPECT_GE(ultimRand, 0) << "no record on page 1";
            }
            if (ultimRand < 0) {
                // A page without records (the closing) has no column titles.
                EXPECT_LT(titluJos, 0) << "column titles alone at the foot of the page";
                continue;
            }
            // The titles head the page's records, whole: each of their
            // words on the page above the first record.
            EXPECT_LT(titluJos, primulRand);
            for (const QString& cuvant : titlu) {
                const bool are = std::any_of(cs.begin(), cs.end(), [&](const PdfWord& c) {
                    return c.page == p && c.y1 < primulRand && c.text.contains(cuvant);
                });
                EXPECT_TRUE(are) << "title word not whole: " << cuvant.toStdString();
            }
        }
        // Names and addresses keep their words whole where the page holds
        // them: annex 4's columns do at 7 pt. Annex 3's eight more columns
        // do not, and its widest columns break their words, each after its
        // first eight letters at the least.
        const bool intregi = t.nume.startsWith(QStringLiteral("anexa4"));
        for (const QString& b : deIntreg) {
            const bool are = std::any_of(cs.begin(), cs.end(), [&](const PdfWord& c) {
                return c.text.contains(b) || (!intregi && c.text.size() >= 8 && b.startsWith(c.text));
            });
            EXPECT_TRUE(are) << "word broken: " << b.toStdString();
        }
        // Every letter LibreOffice prints of a workbook at 7 pt or more, as
        // the PDF's own font operators size it.
        if (t.deCalc) {
            const QList<test::PdfTextSize> marimi = test::pdfTextSizes(t.pdf);
            ASSERT_FALSE(marimi.isEmpty());
            const auto mic = std::min_element(marimi.begin(), marimi.end(), [](const auto& a, const auto& b) {
                return a.points < b.points;
            });
            EXPECT_GE(mic->points, grid::MinPrintedPoints) << "page " << mic->page;
        }
        const QString taiat = test::clippedWord(t.pdf, cs, lucru);
        EXPECT_TRUE(taiat.isEmpty()) << "cut on the page: " << taiat.toStdString();
        // The pages as pictures, to look at.
        const QString pastrat = test::keepPages(t.pdf, QStringLiteral(KESTROVA_ARTEFACTE));
        EXPECT_TRUE(pastrat.isEmpty()) << pastrat.toStdString();
    }
}

} // namespace
} // namespace kestrova

namespace kestrova {
namespace {

// Real street names, 30 to 43 of the field's 50 characters, beside number,
// block, staircase, floor and flat texts of a few words each: every annex 3
// workbook (its three kinds) and annex 4 code 6's workbook and grid print
// every street word whole while the page has room at 7 pt; a workbook may
// break one only where its letters print at the floor (no column has width
// left to give); the letters stay at 7 pt or more.
class StraziReale : public test::Anexe34Fixture {
protected:
    void SetUp() override
    {
        Anexe34Fixture::SetUp();
        FileIniHelper ini;
        CitesteSetari(ini);
        setariInMemorie().CaleBD = dir.path();
        setariInMemorie().StrSat = QStringLiteral("str.");
        setariInMemorie().FormatAnexaNou = true;
        BD().exec(QStringLiteral("UPDATE Cereri SET DataStare = '2020-01-01'"));
        const QStringList strazi = {
            QStringLiteral("Bulevardul Mihail Kogălniceanu colț Sălăjan"), // 43
            QStringLiteral("Strada Constructorilor de Locuințe Noi"),      // 38
            QStringLiteral("Aleea Pictor Ion Șerbănescu din Cartier"),     // 39
            QStringLiteral("Bulevardul Unității Naționale 1918 Vest"),     // 39
        };
        for (int k = 0; k < strazi.size(); ++k)
            strada(50 + k, strazi[k], QStringLiteral("Oficiul Postal Floresti %1").arg(k + 1), QStringLiteral("40728%1").arg(k));
        const QStringList nume = {"Popescu", "Ionescu", "Lazar", "Munteanu"};
        // States: 2 new (annex 3 codes 1, 3), 6 resumed (codes 1, 4), 3, 4, 7, 8 (annex 4 code 6).
        const int stari[] = {2, 6, 3, 4, 7, 8, 2, 6, 3, 7, 8, 4};
        for (int i = 0; i < 36; ++i) {
            const qint64 id = 200 + i;
            const int stare = stari[i % 12];
            Aplicatie a{id, stare, QDate(2024, 3, 1 + i % 28), 1 + i % 2, nume[i % 4],
                        QStringLiteral("Maria"), QStringLiteral("2840229%1").arg(125700 + i), QStringLiteral("Floresti"),
                        strazi[i % 4], QStringLiteral("123A bis"), QStringLiteral("B12 tronson C"), QStringLiteral("A intrarea B"),
                        QStringLiteral("4 mansarda"), QStringLiteral("145 bis A"), 2, 450.5, 1000 + i, 350};
            aplicatie(a);
            decizie(2000 + i, id, 3000 + i, QDate(2024, 3, 18), stare == 7 ? 300 : 0, 350);
            for (const QString& w : strazi[i % 4].split(u' '))
                if (w.size() >= 3)
                    cuvinte << w;
        }
        cuvinte.removeDuplicates();
    }
    QStringList cuvinte; // the streets' words
};

TEST_F(StraziReale, StreetWordsPrintWholeWhileAColumnHasRoom)
{
    const QString lucru = dir.file(QStringLiteral("pdf"));
    QDir().mkpath(lucru);
    o.formatPagina = 1;
    o.portret = false;
    QStringList foi;
    std::vector<Tiparire> tiparite;
    std::vector<QStringList> deIntreg; // by print: the street words its sheet holds
    const auto cuvinteDin = [&](const grid::Sheet& f) {
        QStringList are;
        for (const QString& w : cuvinte)
            for (int r = 1; r < f.Rows() && !are.contains(w); ++r)
                for (int c = 1; c < f.Cols(); ++c)
                    if (f.text(r, c).contains(w)) {
                        are << w;
                        break;
                    }
        return are;
    };
    for (const int cod : {1, 3, 4, 6}) {
        grid::Sheet x;
        ASSERT_TRUE(rapoarte::Anexa34(BD(), x, Mediu::Foaie, o, cod));
        grid::SetarePaginaExcel(x, o.formatPagina, o.portret);
        grid::fitColumnsToPage(x, true, true); // as the export writes it
        for (const sheetfile::Format format : {sheetfile::Format::Xlsx, sheetfile::Format::Ods}) {
            const QString baza = QStringLiteral("strazi_cod%1%2").arg(cod).arg(format == sheetfile::Format::Xlsx ? "x" : "o");
            const QString fisier = QDir(lucru).filePath(baza + sheetfile::Extensie(format));
            ASSERT_TRUE(sheetfile::Scrie(x, fisier, format).ok);
            foi << fisier;
            deIntreg.push_back(cuvinteDin(x));
            tiparite.push_back({QStringLiteral("cod %1 ").arg(cod) + sheetfile::Extensie(format),
                                QDir(lucru).filePath(baza + QStringLiteral(".pdf")), true});
        }
    }
    {
        grid::Sheet g;
        grid::InitGrid(g, setari().FontSize[0], setari().FontB[0] != 0, setari().HeightRowRaport);
        ASSERT_TRUE(rapoarte::Anexa34(BD(), g, Mediu::Grila, o, 6));
        grid::SetarePaginaGrid(g, {QString(), o.formatPagina, o.portret});
        const QString pdf = QDir(lucru).filePath(QStringLiteral("strazi_cod6_grila.pdf"));
        ASSERT_TRUE(grid::renderPdf(pdf, g));
        deIntreg.push_back(cuvinteDin(g));
        tiparite.push_back({QStringLiteral("cod 6 grid"), pdf});
    }
    const QString eroare = test::convertWithCalc(foi, lucru, QStringLiteral("pdf"));
    ASSERT_TRUE(eroare.isEmpty()) << eroare.toStdString();
    for (size_t i = 0; i < tiparite.size(); ++i) {
        const Tiparire& t = tiparite[i];
        SCOPED_TRACE(t.nume.toStdString());
        const QList<PdfWord> cs = test::pdfWords(t.pdf);
        ASSERT_FALSE(cs.isEmpty());
        EXPECT_GE(deIntreg[i].size(), 5);
        QStringList rupte;
        for (const QString& w : deIntreg[i])
            if (std::none_of(cs.begin(), cs.end(), [&](const PdfWord& c) { return c.text.contains(w); }))
                rupte << w;
        // A street word broken only where the page holds no more at 7 pt:
        // the letters then print at the floor (below 7.1 pt), never with
        // room to spare as at 7.3 pt.
        double puncte = 0;
        if (t.deCalc) {
            const QList<test::PdfTextSize> marimi = test::pdfTextSizes(t.pdf);
            ASSERT_FALSE(marimi.isEmpty());
            const auto mic = std::min_element(marimi.begin(), marimi.end(),
                                              [](const auto& a, const auto& b) { return a.points < b.points; });
            EXPECT_GE(mic->points, grid::MinPrintedPoints) << "page " << mic->page;
            puncte = mic->points;
        }
        EXPECT_TRUE(rupte.isEmpty() || (t.deCalc && puncte < 7.1))
            << "words broken at " << puncte << " pt: " << rupte.join(", ").toStdString();
        const QString pastrat = test::keepPages(t.pdf, QStringLiteral(KESTROVA_ARTEFACTE));
        EXPECT_TRUE(pastrat.isEmpty()) << pastrat.toStdString();
    }
}

} // namespace
} // namespace kestrova
