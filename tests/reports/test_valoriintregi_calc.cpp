// The longest families the editors take (a surname of 20 characters, a
// first name of 30, a locality of 50, a long street), with the longest
// social worker's name and town-hall locality (50 each), on paper: "Lista
// membrii" (portrait, the narrowest page), "Lista toti beneficiarii",
// "Toate cererile", the lists of children and of adults, the payment list
// and annexes 3 and 4, each printed by the grid to a PDF and written as the
// workbooks a clerk opens (fitted to their page as the export fits them),
// and the A23 declaration's workbook, which LibreOffice Calc prints to PDFs
// in one run. Every PDF is read back word by word with its place on the
// page (pdftotext -bbox): each value of the register and the social
// worker's name in every closing line and delegate box stand whole in one
// place (their words in order, on one line or on lines under each other
// where the cell wraps), no text runs over another or off the page, annex
// 3's words are of a legible size, and on the pages Calc printed no word is
// cut by its cell (a row too low for its lines) or crossed by a rule. The
// PDFs and their pages as pictures are left in the build folder's
// artefacte/liste, to look at.

#include "anexe34fixture.h"
#include "core/setari.h"
#include "payments/listaplata.h"
#include "platform/ini/fileinihelper.h"
#include "platform/grid/pagefit.h"
#include "platform/grid/raportgrid.h"
#include "platform/grid/sheetrender.h"
#include "platform/sheetfile/sheetfile.h"
#include "reports/cadrulista.h"
#include "reports/declaratiibas.h"
#include "support/calcreader.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace kestrova {
namespace {

using rapoarte::Mediu;
using rapoarte::TipRaport;

using Cuvant = test::PdfWord;

QString faraSpatii(QString s)
{
    s.remove(QRegularExpression(QStringLiteral("\\s")));
    return s;
}

// Whether the rest of the value, from `de` on, follows the word `inainte`:
// the next word beside it on its line, or at the start of a line just under
// it within the column the value took so far.
bool urmeaza(const QList<Cuvant>& cs, const QString& v, qsizetype de, const Cuvant& inainte, double st, double dr,
             int adancime = 0)
{
    if (de == v.size())
        return true;
    if (adancime > 60)
        return false;
    const double h = inainte.y2 - inainte.y1;
    for (const Cuvant& c : cs) {
        if (c.page != inainte.page || c.text.isEmpty() || !QStringView(v).mid(de).startsWith(c.text))
            continue;
        const bool peLinie = std::abs(c.y1 - inainte.y1) < h / 2 && c.x1 >= inainte.x2 - 0.5 && c.x1 - inainte.x2 < 2 * h;
        const bool dedesubt = c.y1 > inainte.y1 + h / 2 && c.y1 - inainte.y2 < h && c.x1 < dr + 1 && c.x2 > st - 1;
        if ((peLinie || dedesubt)
            && urmeaza(cs, v, de + c.text.size(), c, std::min(st, c.x1), std::max(dr, c.x2), adancime + 1))
            return true;
    }
    return false;
}

// The value stands whole somewhere in the PDF (blanks aside: a wrapped line
// drops the blank it breaks at).
bool intreg(const QList<Cuvant>& cs, const QString& valoare)
{
    const QString v = faraSpatii(valoare);
    for (const Cuvant& c : cs)
        if (!c.text.isEmpty() && v.startsWith(c.text) && urmeaza(cs, v, c.text.size(), c, c.x1, c.x2))
            return true;
    return false;
}

// Two words whose boxes cross: a text printed over another.
QString suprapuse(const QList<Cuvant>& cs)
{
    for (qsizetype i = 0; i < cs.size(); ++i)
        for (qsizetype j = i + 1; j < cs.size(); ++j) {
            const Cuvant& a = cs[i];
            const Cuvant& b = cs[j];
            if (a.page != b.page)
                continue;
            const double x = std::min(a.x2, b.x2) - std::max(a.x1, b.x1);
            const double y = std::min(a.y2, b.y2) - std::max(a.y1, b.y1);
            if (x > 1 && y > 0.4 * std::min(a.y2 - a.y1, b.y2 - b.y1))
                return a.text + QStringLiteral(" / ") + b.text;
        }
    return {};
}

// The two longest families, beside the fixture's.
const QString NumeA = QStringLiteral("Constantinescu-Popov");            // 20
const QString PrenumeA = QStringLiteral("Alexandramariamagdalenaeugenia"); // 30
const QString NumeB = QStringLiteral("Dumitrescu-Stanciule");            // 20
const QString PrenumeB = QStringLiteral("Gheorghemihaivalentinflorinel"); // 29
const QString PrenumeCopil = QStringLiteral("Ioanaelisabetaalexandrinamaria"); // 30
const QString Localitate = QStringLiteral("Sfantu Gheorghe de Campie, satul Valea Dulce Mare"); // 49
const QString LocalitateB = QStringLiteral("Comuna Sfantu Gheorghe de Campie, satul Vadeni-Noi"); // 50
const QString Strada = QStringLiteral("Bulevardul Mihail Kogalniceanu si Ionel Teodoreanu");
// The town hall's: the social worker (surname, then first names) and the
// locality, 50 characters each.
const QString NumeAsSocial = QStringLiteral("Popescu-Dumitrescu");
const QString PrenumeAsSocial = QStringLiteral("Mariana Alexandra Ecaterina Ana");
const QString AsSocial = NumeAsSocial + u' ' + PrenumeAsSocial;
const QString LocalitatePrimarie = QStringLiteral("Comuna Sfantu Gheorghe de Campie, satul Valea Mare");

struct Persoana {
    QString nume, prenume, cnp;
};

struct Lucrare {
    QString fisier;     // the PDF
    QString nume;       // for the messages
    QStringList valori; // what it prints whole
    double puncte = 0;   // the least size of the values' words, in points (0: any)
    bool deCalc = false; // a workbook Calc printed
};

// The leftmost and rightmost inked columns of a page rendered at `dpi`, and
// the page's width, in pixels.
struct Cerneala {
    int stanga = -1, dreapta = -1, latime = 0;
};
Cerneala cerneala(const QString& pdf, int pagina, int dpi, const QString& lucru)
{
    const QString baza = QDir(lucru).filePath(QStringLiteral("margine"));
    QProcess p;
    p.start(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QString::number(dpi),
                                         QStringLiteral("-f"), QString::number(pagina), QStringLiteral("-l"),
                                         QString::number(pagina), QStringLiteral("-singlefile"), pdf, baza});
    EXPECT_TRUE(p.waitForFinished(120000));
    const QImage img = QImage(baza + QStringLiteral(".png")).convertToFormat(QImage::Format_Grayscale8);
    EXPECT_FALSE(img.isNull());
    Cerneala c{img.width(), -1, img.width()};
    for (int y = 0; y < img.height(); ++y) {
        const uchar* rand = img.constScanLine(y);
        for (int x = 0; x < img.width(); ++x)
            if (rand[x] < 160) {
                c.stanga = std::min(c.stanga, x);
                c.dreapta = std::max(c.dreapta, x);
            }
    }
    return c;
}

class ValoriIntregi : public test::Anexe34Fixture {
protected:
    void SetUp() override
    {
        Anexe34Fixture::SetUp();
        // The settings a new program folder starts with (fonts, row heights).
        FileIniHelper ini;
        CitesteSetari(ini);
        setariInMemorie().CaleBD = dir.path();
        setariInMemorie().StrSat = QStringLiteral("str.");
        setariInMemorie().FormatAnexaNou = true;
        BD().exec(QStringLiteral("UPDATE DatePrimarie SET AsSocial = ?, Localitate = ?"), {AsSocial, LocalitatePrimarie});
        // In payment with a new decision in March (annex 3), and ended in
        // March (annex 4).
        familie(20, 2, Localitate, {{NumeA, PrenumeA, QStringLiteral("2840229125789")},
                                    {NumeA, PrenumeCopil, QStringLiteral("6120315125786")},
                                    {NumeB, PrenumeB, QStringLiteral("1830101125780")}});
        familie(30, 7, LocalitateB, {{NumeB, PrenumeB + u'a', QStringLiteral("1790512125784")},
                                     {NumeB, PrenumeCopil, QStringLiteral("5100710125781")}});
        decizie(200, 20, 2001, QDate(2024, 3, 18), 0, 1234.5);
        decizie(300, 30, 3001, QDate(2024, 3, 19), 0, 999);
    }

    std::vector<Persoana> persoane;

    void familie(qint64 id, int stare, const QString& localitate, const std::vector<Persoana>& membri)
    {
        aplicatie({id, stare, QDate(2024, 3, 11), 1, membri[0].nume, membri[0].prenume, membri[0].cnp, localitate,
                   Strada, QStringLiteral("123A"), QStringLiteral("B12"), QStringLiteral("C"), QStringLiteral("4"),
                   QStringLiteral("145"), int(membri.size()) - 1, 350, 900 + id, 1234.5});
        BD().exec(QStringLiteral("UPDATE Cereri SET NrMembrii = ? WHERE CerereID = ?"), {qint64(membri.size()), id});
        BD().exec(QStringLiteral("UPDATE Membrii SET NrBI = 'ZX123456' WHERE MembruID = ?"), {id});
        membru(id, id, 1);
        persoane.push_back(membri[0]);
        for (std::size_t i = 1; i < membri.size(); ++i) {
            const qint64 m = id * 10 + qint64(i);
            persoana(m, membri[i].nume, membri[i].prenume, membri[i].cnp);
            membru(id, m, i == 1 && stare == 2 ? 3 : 2 + int(i));
            persoane.push_back(membri[i]);
        }
    }

    // The values of the two families a list of persons prints.
    QStringList nume() const
    {
        QStringList v;
        for (const Persoana& p : persoane)
            v << rapoarte::TextNume(p.nume, p.prenume) << p.cnp;
        return v;
    }
    QStringList titulari() const { return alese([](const Persoana& p) { return p.prenume == PrenumeA || p.prenume == PrenumeB + u'a'; }); }
    // The children (the lists of children) and the others (of adults).
    QStringList copii() const { return alese([](const Persoana& p) { return p.prenume == PrenumeCopil; }); }
    QStringList adulti() const { return alese([](const Persoana& p) { return p.prenume != PrenumeCopil; }); }
    template <typename F> QStringList alese(F alege) const
    {
        QStringList v;
        for (const Persoana& p : persoane)
            if (alege(p))
                v << rapoarte::TextNume(p.nume, p.prenume) << p.cnp;
        return v;
    }
    // The address as the sheet holds it in the column, the street and
    // number of the register in it.
    static QStringList adrese(const grid::Sheet& f, int coloana)
    {
        QStringList v;
        for (int r = 1; r < f.Rows(); ++r)
            if (const QString a = f.text(r, coloana); a.contains(Strada)) {
                EXPECT_TRUE(a.contains(QStringLiteral("nr. 123A")) && a.contains(QStringLiteral("ap. 145")))
                    << a.toStdString();
                if (!v.contains(a))
                    v << a;
            }
        EXPECT_FALSE(v.isEmpty()) << "column " << coloana;
        return v;
    }
    // The same from the column that holds them.
    static QStringList adrese(const grid::Sheet& f)
    {
        for (int c = 1; c < f.Cols(); ++c)
            for (int r = 1; r < f.Rows(); ++r)
                if (f.text(r, c).contains(Strada))
                    return adrese(f, c);
        ADD_FAILURE() << "no address";
        return {};
    }
};

TEST_F(ValoriIntregi, LongestFamiliesPrintWholeInTheGridAndInEveryWorkbook)
{
    const QString lucru = dir.file(QStringLiteral("pdf"));
    QDir().mkpath(lucru);
    std::vector<Lucrare> lucrari;
    QStringList foi;
    const auto fisier = [&](const QString& nume) { return QDir(lucru).filePath(nume); };
    const auto grila = [&](const QString& nume, const grid::Sheet& g, const QStringList& valori, double puncte = 0) {
        const QString pdf = fisier(nume + QStringLiteral(".pdf"));
        EXPECT_TRUE(grid::renderPdf(pdf, g)) << nume.toStdString();
        lucrari.push_back({pdf, nume, valori, puncte});
    };
    // Written as the export writes it: fitted to its page first.
    const auto registru = [&](const QString& nume, const grid::Sheet& f, sheetfile::Format format,
                              const QStringList& valori, double puncte = 0) {
        const QString cale = fisier(nume + sheetfile::Extensie(format));
        grid::Sheet deScris = f;
        grid::fitColumnsToPage(deScris);
        ASSERT_TRUE(sheetfile::Scrie(deScris, cale, format).ok) << cale.toStdString();
        foi << cale;
        lucrari.push_back({fisier(nume + QStringLiteral(".pdf")), nume + sheetfile::Extensie(format), valori, puncte, true});
    };
    const auto initGrila = [](grid::Sheet& g) {
        grid::InitGrid(g, setari().FontSize[0], setari().FontB[0] != 0, setari().HeightRowRaport);
    };

    // The reports window's lists: the grid as it prints, the workbook the
    // export writes for the other office programs and the one it writes
    // for LibreOffice (a copy of the grid but for the types with a layout
    // of their own).
    // A4; "Lista membrii" on its narrowest page, upright.
    o.formatPagina = 1;
    for (const TipRaport tip : {TipRaport::ListaMembrii, TipRaport::ListaBeneficiari, TipRaport::Anexa3PlatiNoiRepuneri,
                                TipRaport::Anexa4ModificariIncetari, TipRaport::ToateCererile, TipRaport::ListaCopii,
                                TipRaport::ListaAdulti}) {
        const rapoarte::DescriereRaport* d = rapoarte::DescrierePentru(int(tip));
        ASSERT_TRUE(d && d->constructor);
        SCOPED_TRACE(d->text.toStdString());
        o.tip = int(tip);
        o.portret = tip == TipRaport::ListaMembrii;
        const QString n = QStringLiteral("r%1").arg(int(tip));
        grid::Sheet g;
        initGrila(g);
        ASSERT_TRUE(d->constructor(BD(), g, Mediu::Grila, o));
        grid::SetarePaginaGrid(g, {QString(), o.formatPagina, o.portret});
        grid::Sheet x;
        const Mediu mediu = d->exportator ? Mediu::Foaie : d->mediuExport;
        if (mediu == Mediu::Grila)
            initGrila(x);
        ASSERT_TRUE(d->constructor(BD(), x, mediu, o));
        grid::SetarePaginaExcel(x, o.formatPagina, o.portret);
        grid::Sheet ods = x;
        if (!d->exportator && d->codAnexa == 0 && !d->foaieProprie) {
            ods = g;
            grid::SetarePaginaExcel(ods, o.formatPagina, o.portret);
        }

        QStringList valori, valoriX, valoriOds;
        const bool a3 = d->codAnexa == 1;
        if (d->codAnexa != 0) {
            // The holder's surname, first name and CNP, the street and the
            // locality each in a column; the town hall's locality, and the
            // delegate's surname, first names and CNP in the heading.
            valori = {NumeA, NumeB, a3 ? PrenumeA : PrenumeB + u'a', Strada, a3 ? Localitate : LocalitateB,
                      QStringLiteral("2700101123456"), LocalitatePrimarie, NumeAsSocial, PrenumeAsSocial};
            valori.removeAt(a3 ? 1 : 0);
            valoriX = valoriOds = valori;
        } else if (tip == TipRaport::ListaMembrii) {
            // The grid closes with the social worker's name; the workbook
            // has no closing line.
            valori = nume() << Localitate << LocalitateB << adrese(g, 4) << AsSocial << g.text(8, 8);
            valoriX = valoriOds = nume() << Localitate << LocalitateB << adrese(x, 4);
        } else if (tip != TipRaport::ListaBeneficiari) {
            // The lists of applications, of children and of adults, with
            // the family's address.
            const QStringList persoane = tip == TipRaport::ToateCererile ? titulari()
                                         : tip == TipRaport::ListaCopii  ? copii()
                                                                         : adulti();
            valori = persoane + adrese(g);
            valoriX = persoane + adrese(x);
            valoriOds = persoane + adrese(ods);
        } else {
            valori = valoriX = valoriOds = nume() << AsSocial;
        }
        // Annex 3 at a legible size: about 7 pt in the workbooks; 7 pt in
        // the grid, where the 30-letter first name and the hyphenated
        // surname break inside themselves rather than take the font lower
        // (their letters still in order, line under line).
        grila(n + QStringLiteral("_grila"), g, valori, a3 ? 7 : 0);
        registru(n + QStringLiteral("_x"), x, sheetfile::Format::Xlsx, valoriX, a3 ? 6.8 : 0);
        registru(n + QStringLiteral("_o"), ods, sheetfile::Format::Ods, valoriOds, a3 ? 6.8 : 0);
    }

    // The payment list: the grid, and the workbook of its export.
    {
        plati::OptiuniListaPlata p;
        p.stare = 0;
        p.textStare = plati::StariListaPlata().value(0);
        p.tip = 0;
        p.luna = 3;
        p.an = 2024;
        grid::Sheet g;
        grid::InitGrid(g, setari().FontSize[0], setari().FontB[0] != 0, setari().HeightRowBorderou);
        ASSERT_TRUE(plati::ListaPlata(BD(), g, Mediu::Grila, p));
        grid::SetarePaginaGrid(g, {QString(), 1, false});
        grid::Sheet f;
        ASSERT_TRUE(plati::ListaPlata(BD(), f, Mediu::Foaie, p));
        grid::SetarePaginaExcel(f, 1, true);
        grid::orientByShape(f);
        grila(QStringLiteral("plata_grila"), g, titulari() << adrese(g, 5));
        const QStringList valori = titulari() << adrese(f, 5);
        registru(QStringLiteral("plata_x"), f, sheetfile::Format::Xlsx, valori);
        registru(QStringLiteral("plata_o"), f, sheetfile::Format::Ods, valori);
    }

    // The A23 declaration's workbook: its one-line column titles and the
    // long addresses.
    {
        const grid::Sheet a23 = rapoarte::ConstruiesteDeclaratie(BD(), rapoarte::DeclaratieBAS::A23);
        const QStringList titluri = {QStringLiteral("Calitate (T/S/C)"), QStringLiteral("Familie (B/M)"),
                                     QStringLiteral("Incetat in 2018"), QStringLiteral("Data incetarii")};
        registru(QStringLiteral("a23_o"), a23, sheetfile::Format::Ods, titluri + titulari() << adrese(a23));
    }
    ASSERT_FALSE(HasFatalFailure());

    // "Lista membrii" upright: the table, its last column and the lines
    // that close it on the right end at the right margin (0.5 cm), inside
    // the page.
    for (int pagina : {1, 2}) {
        const Cerneala c = cerneala(fisier(QStringLiteral("r21_grila.pdf")), pagina, 100, lucru);
        const int margine = c.latime - int(0.5 / 2.54 * 100);
        EXPECT_LE(c.dreapta, margine + 2) << "page " << pagina;
        EXPECT_GE(c.dreapta, margine - 4) << "page " << pagina;
    }

    const QString eroare = test::convertWithCalc(foi, lucru, QStringLiteral("pdf"));
    ASSERT_TRUE(eroare.isEmpty()) << eroare.toStdString();

    const QString artefacte = QStringLiteral(KESTROVA_ARTEFACTE);
    QDir().mkpath(artefacte);
    for (const Lucrare& l : lucrari) {
        SCOPED_TRACE(l.nume.toStdString());
        ASSERT_GE(test::pdfPages(l.fisier), 1);
        const QList<Cuvant> cs = test::pdfWords(l.fisier);
        for (const QString& v : l.valori)
            EXPECT_TRUE(intreg(cs, v)) << "not whole: " << v.toStdString();
        const QString peste = suprapuse(cs);
        EXPECT_TRUE(peste.isEmpty()) << "text over text: " << peste.toStdString();
        // Inside the page, and inside what the page shows: a text cut at
        // the edge of the printed columns keeps its words in the PDF, but
        // beyond the ink (a page rendered at 72 dpi: a pixel a point).
        std::vector<Cerneala> pagini;
        for (const Cuvant& c : cs) {
            EXPECT_TRUE(c.x1 >= 0 && c.y1 >= 0 && c.x2 <= c.pageWidth && c.y2 <= c.pageHeight)
                << "off page " << c.page << ": " << c.text.toStdString();
            while (int(pagini.size()) < c.page)
                pagini.push_back(cerneala(l.fisier, int(pagini.size()) + 1, 72, lucru));
            const Cerneala& k = pagini[size_t(c.page) - 1];
            EXPECT_TRUE(c.x1 >= k.stanga - 1.5 && c.x2 <= k.dreapta + 2.5)
                << "cut at the edge of page " << c.page << ": " << c.text.toStdString() << " " << c.x1 << ".."
                << c.x2 << " ink " << k.stanga << ".." << k.dreapta;
        }
        if (l.puncte > 0) {
            // The values' words (a box of Arial is 1.117 times its size high).
            const QString toate = faraSpatii(l.valori.join(QString()));
            for (const Cuvant& c : cs) {
                if (c.text.size() >= 4 && toate.contains(c.text)) {
                    EXPECT_GE((c.y2 - c.y1) / 1.117, l.puncte) << c.text.toStdString() << " is "
                                                               << (c.y2 - c.y1) / 1.117 << " pt";
                }
            }
        }
        const QString kept = QDir(artefacte).filePath(QFileInfo(l.fisier).fileName());
        QFile::remove(kept);
        QFile::copy(l.fisier, kept);
        // A PDF's text holds the words a cell clips too: the rendered page
        // shows whether Calc printed each of them whole.
        if (l.deCalc) {
            const QString taiat = test::clippedWord(l.fisier, cs, lucru);
            EXPECT_TRUE(taiat.isEmpty()) << "cut on the page: " << taiat.toStdString();
        }
        QProcess ppm;
        ppm.start(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("100"),
                                               l.fisier, QDir(artefacte).filePath(QFileInfo(l.fisier).completeBaseName())});
        ASSERT_TRUE(ppm.waitForFinished(120000));
    }
}

} // namespace
} // namespace kestrova
