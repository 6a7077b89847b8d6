// Every text of the town hall's data ("Datele primariei") and of two
// families as long as the field that edits it takes (the limits read from
// the editors, the catalogue's size where a column has no field), in words,
// the people's and places' names in the widest letters a clerk types
// (capitals, W and M, Romanian diacritics), on paper: every type of the reports window, annex 7, the payment list and
// the template report as the grid prints them to a PDF and as the workbooks a
// clerk opens (fitted to their page as the export fits them), the
// statements to the benefits agency, and the decisions, the calculation
// sheet and the income declaration filled from their templates. LibreOffice
// prints the workbooks and the documents to PDFs in one run. Every PDF is
// read back word by word with its place on the page (pdftotext -bbox) and
// rendered: each value it prints stands whole (its words in order, on one
// line or on lines under each other where the cell wraps; in a document, in
// the text's flow), no text runs over another or off the page, no word is
// cut by its cell or crossed by a rule, annex 3's words are of a legible
// size, no real word (4 to 18 letters) breaks inside but on a sheet printed
// at its least size (a document never breaks one), and no page ends on the
// column titles without a record under them, no page is blank, no column
// titles head a page of another table, no value prints under 7 pt where
// its output keeps that size, no label or column title breaks inside a
// word, and a decision's closing ("Intocmit la") and its last article stay
// on the page of its signatures. A second run gives every text in the
// widest letters alone (W and M in capitals): the lists, the annexes and
// the heating statements as the grid prints them, every word on their
// pages at 7 pt or more.
// The PDFs and their pages as pictures are left in the build folder's
// artefacte/liste (the widest run's in artefacte/liste/late), to look at.

#include "platform/ui/fieldbehaviour.h"
#include "anexe34fixture.h"
#include "application/campuricerere.h"
#include "core/bd/catalog.h"
#include "core/setari.h"
#include "decisions/documentdeclaratie.h"
#include "decisions/documentdispozitie.h"
#include "decisions/documentfisa.h"
#include "decisions/sabloanedocumente.h"
#include "gendata/incalzire.h"
#include "heating/bazaincalzire.h"
#include "household/frmaddmembru.h"
#include "household/workingset.h"
#include "payments/listaplata.h"
#include "payments/sablonxml.h"
#include "platform/grid/pagefit.h"
#include "platform/grid/raportgrid.h"
#include "platform/grid/sheetrender.h"
#include "platform/canvas/pagecanvas.h"
#include "platform/ini/fileinihelper.h"
#include "platform/rtf/rtf.h"
#include "platform/sheetfile/sheetfile.h"
#include "printforms/contexttiparire.h"
#include "printforms/dateformular.h"
#include "printforms/paginiformular.h"
#include "reference/frmdateprimarie2.h"
#include "reports/anexa7.h"
#include "reports/cadrulista.h"
#include "reports/declaratiibas.h"
#include "support/calcreader.h"
#include "support/stateincalzire.h"
#include "support/textlalimita.h"

#include <QDir>
#include <QFile>
#include <QFontMetricsF>
#include <QImage>
#include <QLineEdit>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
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

// Romanian s and t with the comma below: a document writes them so, also
// for a value typed with the cedilla (as the clerk's keyboard may give it).
QString cuVirgula(QString s)
{
    return s.replace(u'\u015F', u'\u0219')
        .replace(u'\u015E', u'\u0218')
        .replace(u'\u0163', u'\u021B')
        .replace(u'\u0162', u'\u021A');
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

// The longest text a field takes: the phrase's words in turn, cut at `n`.
QString plin(int n, const QString& fraza)
{
    return test::textAtLimit(n, fraza.split(u' '));
}

// The phrase in the widest letters a clerk types: each letter a capital W
// or M in turn, its words as long as they were (blanks, hyphens, digits and
// signs kept).
QString celMaiLat(QString fraza)
{
    int i = 0;
    for (QChar& ch : fraza) {
        if (ch.isLetter())
            ch = i++ % 2 ? u'M' : u'W';
        else
            i = 0;
    }
    return fraza;
}

// Words of the texts, as the PDF lists them (split at blanks).
QSet<QString> cuvinte(const QStringList& texte)
{
    QSet<QString> rez;
    for (const QString& t : texte)
        for (const QString& c : t.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
            if (c.size() >= 2)
                rez.insert(c);
    return rez;
}

// The pieces of a value a printed line never breaks inside (between
// blanks, and after a hyphen between two letters) that are real words: of
// four letters to eighteen ("Constantinescu", "Popescu-Dumitrescu"'s
// parts).
QStringList cuvinteReale(const QString& valoare)
{
    static const QRegularExpression rupere(QStringLiteral("\\s+|(?<=\\p{L}-)(?=\\p{L})"));
    QStringList rez;
    for (const QString& b : valoare.split(rupere, Qt::SkipEmptyParts))
        if (b.size() >= 4 && b.size() <= 18)
            rez << b;
    return rez;
}

// The first real word of the values that no word of the PDF holds whole
// (in any letter case: a document may print a value in capitals): a line
// broke inside it.
QString cuvantRupt(const QList<Cuvant>& cs, const QStringList& valori)
{
    for (const QString& v : valori)
        for (const QString& b : cuvinteReale(v))
            if (std::none_of(cs.begin(), cs.end(), [&](const Cuvant& c) { return c.text.contains(b, Qt::CaseInsensitive); }))
                return b;
    return {};
}

// The size, in points, a sheet's values print at: the middle of their
// words' widths on the page against their widths in the sheet's font (0
// for no word of six letters or more).
double marimeTiparita(const QList<Cuvant>& cs, const QStringList& valori, const grid::FontSpec& font)
{
    const QFontMetricsF fm(grid::paintFont(font, 96));
    const QSet<QString> deMasurat = cuvinte(valori);
    std::vector<double> marimi;
    for (const Cuvant& c : cs)
        if (c.text.size() >= 6 && deMasurat.contains(c.text))
            marimi.push_back(font.size * (c.x2 - c.x1) / (fm.horizontalAdvance(c.text) * 72 / 96));
    if (marimi.empty())
        return 0;
    std::nth_element(marimi.begin(), marimi.begin() + marimi.size() / 2, marimi.end());
    return marimi[marimi.size() / 2];
}

// The town hall's data, column by column: a phrase of its kind for each
// text column (the catalogue's other columns take the generic one).
const QMap<QString, QString> FrazePrimarie = {
    {QStringLiteral("Denumire"), QStringLiteral("PRIMĂRIA COMUNEI MĂGUREŞTI-WĂLEANU DIN JUDEŢUL MEHEDINŢI ŞI MUREŞ")},
    {QStringLiteral("CodFiscal"), QStringLiteral("RO 4322560 cod de inregistrare fiscala 4322560")},
    {QStringLiteral("CodJudet"), QStringLiteral("BN 06")},
    {QStringLiteral("Judet"), QStringLiteral("Bistrita-Nasaud, Regiunea de Dezvoltare Nord-Vest, Romania")},
    {QStringLiteral("Localitate"), QStringLiteral("COMUNA MĂGUREŞTI-WĂLEANU, SATUL MÂNĂŞTUR ÎMPĂRĂŢIA MOMÂRLANI")},
    {QStringLiteral("Str"), QStringLiteral("Bulevardul Mihail Kogalniceanu si Ionel Teodoreanu")},
    {QStringLiteral("Nr"), QStringLiteral("123A, bloc B12, scara C, etaj 4, apartament 145")},
    {QStringLiteral("Primar"), QStringLiteral("MĂNĂŞTURESCU-WÂLMĂNESCU ŞTEFĂNIŢĂ MIHĂIŢĂ WILHELM MÂNDRUŢ")},
    {QStringLiteral("Secretar"), QStringLiteral("WĂLMĂNESCU-MĂNĂŞTURESCU MĂDĂLINA ŞTEFĂNIŢA MÂNDRUŢA MIMI")},
    {QStringLiteral("AsSocial"), QStringLiteral("MĂRGĂRIŢESCU-WÂLMĂNESCU MĂDĂLINA ŞTEFĂNIŢA WILMA MIMI")},
    {QStringLiteral("CNPAsSocial"), QStringLiteral("2700101123456")},
    {QStringLiteral("OfPostal"), QStringLiteral("Oficiul postal nr. 2 Sfantu Gheorghe")},
    {QStringLiteral("CodPostal"), QStringLiteral("407280")},
    {QStringLiteral("Email"), QStringLiteral("registratura.primaria@sfantugheorghedecampie.ro")},
    {QStringLiteral("Politia"), QStringLiteral("Politia Comunei Sfantu Gheorghe de Campie")},
};

struct Persoana {
    QString nume, prenume, cnp;
};

// One printed output: its PDF, the sheet or the document it came from.
struct Lucrare {
    QString fisier;        // the PDF
    QString nume;          // for the messages
    QStringList valori;    // what it prints whole
    double puncte = 0;     // the least size of the values' words, in points (0: any)
    bool flux = false;     // a document or form: its values read whole in its lines
    bool casute = false;   // a form whose letters stand each in its box
    bool incheiere = false; // a decision: "Intocmit la" on the page of the signatures
    std::optional<grid::FontSpec> font = {}; // a sheet's own font
    // The words of the column titles repeated on every page, and of the
    // records under them (none: no heading to check).
    QString titlu = {};
    QSet<QString> inregistrari = {};
    // Every word on its pages (not only the values') at `puncte` or more.
    bool oriceCuvant = false;
    // Words that print whole wherever they stand (the labels and column
    // titles of a sheet: a blank is always at hand beside them).
    QStringList intregi = {};
    // The size a sheet prints at when it is fitted to its least scale: 7 pt
    // in the grid; in a workbook, the size at the least zoom the office
    // program is left (grid::minimumPrintScale).
    double celMaiMic = grid::MinPrintedPoints;
    // A workbook printed by LibreOffice: every run of its text at 7 pt or
    // more, by the PDF's own font operators.
    bool deCalc = false;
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

// A page whose column titles stand with no record under them (a heading
// row left alone at a page's foot), or 0.
int titluFaraRanduri(const QList<Cuvant>& cs, const QString& titlu, const QSet<QString>& inregistrari)
{
    QMap<int, const Cuvant*> ultimul; // the lowest of the titles' word, per page
    for (const Cuvant& c : cs)
        if (c.text == titlu && (!ultimul.contains(c.page) || c.y1 > ultimul[c.page]->y1))
            ultimul[c.page] = &c;
    for (auto it = ultimul.cbegin(); it != ultimul.cend(); ++it) {
        bool rand = false;
        for (const Cuvant& c : cs)
            rand = rand || (c.page == it.key() && c.y1 > it.value()->y2 && inregistrari.contains(c.text));
        if (!rand)
            return it.key();
    }
    return 0;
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
        lucru = dir.file(QStringLiteral("pdf"));
        QDir().mkpath(lucru);
        QDir().mkpath(dir.file(QStringLiteral("Acte")));
        for (const char* nume : {"Acte/Borderou_beneficiari.cel", "Acte/ANEXA7.cel"})
            QFile::copy(test::dataDir() + u'/' + QLatin1String(nume), dir.file(QLatin1String(nume)));

        // Every text column of the town hall's data as long as its field in
        // "Datele primariei" takes (the catalogue's size for a column the
        // window has no field for).
        {
            frmDatePrimarie2 editor;
            for (const catalog::Coloana& c : catalog::TabelaDupaNume(QStringLiteral("DatePrimarie")).coloane) {
                if (c.tip != catalog::Tip::Text)
                    continue;
                int limita = catalog::LimitaText(QStringLiteral("DatePrimarie"), c.nume);
                for (int i = 0; i < frmDatePrimarie2::NrCampuri; ++i)
                    if (c.nume == QLatin1String(frmDatePrimarie2::Coloane[size_t(i)]))
                        limita = LimitaTastare(editor.txtText[size_t(i)]);
                ASSERT_GT(limita, 0) << c.nume.toStdString();
                const QString v = valoare(limita, FrazePrimarie.value(c.nume, QStringLiteral("Sfantu Gheorghe de Campie")));
                BD().exec(QStringLiteral("UPDATE DatePrimarie SET %1 = ?").arg(c.nume), {v});
                primarie.insert(c.nume, v);
            }
            BD().exec(QStringLiteral("UPDATE DatePrimarie SET TipLocalitate = 1"));
        }
        ASSERT_GE(primarie.value(QStringLiteral("Judet")).size(), 50);

        // A family as long as the application and member editors take it.
        {
            SetLucruCerere set;
            set.Goleste();
            frmAddMembru editor(set, ModEditare::Adaugare, 0);
            limitaNume = LimitaTastare(editor.txtMembru[0]);
            limitaPrenume = LimitaTastare(editor.txtMembru[1]);
        }
        ASSERT_GT(limitaNume, 0);
        ASSERT_GT(limitaPrenume, 0);
        const auto camp = [this](Camp c, const QString& fraza) { return valoare(LimitaCamp(c), fraza); };
        adresa = {camp(Camp::Judet, QStringLiteral("Bistrita-Nasaud Regiunea Nord-Vest")),
                  camp(Camp::Localitate, QStringLiteral("Sfantu Gheorghe de Campie, satul Valea Dulce Mare")),
                  valoare(LimitaLista(Lista::Strada), QStringLiteral("Bulevardul Mihail Kogalniceanu si Ionel Teodoreanu")),
                  camp(Camp::Nr, QStringLiteral("123A bis")), camp(Camp::Bloc, QStringLiteral("B12 scara Vest")),
                  camp(Camp::Sc, QStringLiteral("C intrarea")),
                  valoare(catalog::LimitaText(QStringLiteral("Familii"), QStringLiteral("Etaj")), QStringLiteral("4 mansarda")),
                  camp(Camp::Ap, QStringLiteral("145 mansarda"))};
        localitateB = camp(Camp::Localitate, QStringLiteral("Comuna Sfantu Gheorghe de Campie, satul Vadeni-Noi"));
        const QString numeA = valoare(limitaNume, QStringLiteral("Constantinescu-Popovici"));
        const QString numeB = valoare(limitaNume, QStringLiteral("MĂNĂŞTURESCU-WÂLMĂNESCU"));
        const QString prenumeA = valoare(limitaPrenume, QStringLiteral("Alexandra Maria Magdalena Eugenia"));
        const QString prenumeB = valoare(limitaPrenume, QStringLiteral("ŞTEFĂNIŢĂ MIHĂIŢĂ WILHELM MÂNDRUŢ"));
        const QString prenumeC = valoare(limitaPrenume, QStringLiteral("Florinela Ana Gabriela Smaranda"));
        // A child's first names written as one word.
        prenumeCopil = valoare(limitaPrenume, QStringLiteral("Ioanaelisabetaalexandrinamariaelena"));
        // In payment with a new decision in March (annex 3), and ended in
        // March (annex 4).
        familie(20, 2, adresa.localitate, {{numeA, prenumeA, QStringLiteral("2840229125789")},
                                           {numeA, prenumeCopil, QStringLiteral("6120315125786")},
                                           {numeB, prenumeB, QStringLiteral("1830101125780")}});
        // Its child turns 7 in the working month.
        familie(30, 7, localitateB, {{numeB, prenumeC, QStringLiteral("1790512125784")},
                                     {numeB, prenumeCopil, QStringLiteral("5170312125781")}});
        // Rejected.
        familie(40, 5, localitateB, {{numeA, prenumeB, QStringLiteral("1850607125782")}});
        titulari << numeA << prenumeA << numeB << prenumeC;
        // The lists of pupils and of certificates: the first family's child
        // turns 18 next month and its school certificate expired in the
        // working month; the second's holds until long after today.
        BD().exec(QStringLiteral("UPDATE CereriMembrii SET Studii = 3 WHERE MembruID IN (201, 301)"));
        BD().exec(QStringLiteral("UPDATE CereriMembrii SET Data18Ani = '2024-04-15' WHERE MembruID = 201"));
        // Both in payment with workers on record (annex 7).
        BD().exec(QStringLiteral("UPDATE Cereri SET DataStart = '2024-01-01', NrLucratori = NrMembrii"
                                 " WHERE CerereID IN (20, 30)"));
        BD().exec(QStringLiteral("INSERT INTO Adeverinte (AdevID, CerereID, MembruID, TipAdeverinta, NrAdev,"
                                 " DataAdeverinta, DataExpAdev, DataDepunerii, AdvCurenta)"
                                 " VALUES (1, 20, 201, 1, '123', '2023-09-15', '2024-03-20', '2023-09-20', 1),"
                                 " (2, 30, 301, 1, '124', '2023-09-15', '2099-06-30', '2023-09-20', 1)"));
        decizie(200, 20, 2001, QDate(2024, 3, 18), 0, 1234.5);
        decizie(300, 30, 3001, QDate(2024, 3, 19), 0, 999);
        // The decisions' kinds 1 to 6 on the first family, for the
        // documents; its members' incomes for the declaration.
        for (int actiune = 1; actiune <= 6; ++actiune)
            BD().exec(QStringLiteral("INSERT INTO Dispozitii (DispozitieID, CerereID, NrDisp, DataDisp, DinData, Actiune,"
                                     " Cuantum, CuantumVechi, Motiv) VALUES (?, 20, ?, '2024-03-18', '2024-04-01', ?,"
                                     " 1234.5, 800, 'venitul familiei s-a schimbat')"),
                      {900 + actiune, 9000 + actiune, actiune});
        BD().exec(QStringLiteral("UPDATE Cereri SET VenitPeMembru = 100, VenitTotal = 300 WHERE CerereID = 20"));
        BD().exec(QStringLiteral("INSERT INTO Venituri (CerereID, CodVenit, Valoare) VALUES (20, 4, 250.25), (20, 17, 50)"));
    }

    // The texts at their limits in the widest letters (celMaiLat) rather
    // than in realistic ones.
    bool late = false;
    QString valoare(int n, const QString& fraza) const { return plin(n, late ? celMaiLat(fraza) : fraza); }

    QMap<QString, QString> primarie; // column -> value
    struct {
        QString judet, localitate, strada, nr, bloc, sc, etaj, ap;
    } adresa;
    QString localitateB, prenumeCopil;
    int limitaNume = 0, limitaPrenume = 0;
    QStringList titulari; // the holders' names, word groups apart
    QStringList alteValori; // the heating register's
    std::vector<Persoana> persoane;

    void familie(qint64 id, int stare, const QString& localitate, const std::vector<Persoana>& membri)
    {
        aplicatie({id, stare, QDate(2024, 3, 11), 1, membri[0].nume, membri[0].prenume, membri[0].cnp, localitate,
                   adresa.strada, adresa.nr, adresa.bloc, adresa.sc, adresa.etaj, adresa.ap, int(membri.size()) - 1,
                   350, 900 + id, 1234.5});
        BD().exec(QStringLiteral("UPDATE Familii SET Judet = ? WHERE FamilieID = ?"), {adresa.judet, id});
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

    // Every value of the town hall and of the families at their limits.
    QStringList toateValorile() const
    {
        QStringList v = primarie.values();
        for (const Persoana& p : persoane)
            v << p.nume << p.prenume << p.cnp;
        v << adresa.judet << adresa.localitate << localitateB << adresa.strada << adresa.nr << adresa.bloc << adresa.sc
          << adresa.etaj << adresa.ap << alteValori;
        v.removeDuplicates();
        v.removeAll(QString());
        return v;
    }
    // The texts of the cells of a sheet that hold any of the values: each
    // prints whole from its cell's start.
    QStringList valoriIn(const grid::Sheet& f) const
    {
        QStringList rez;
        const QStringList toate = toateValorile();
        for (int r = 1; r < f.Rows(); ++r)
            for (int c = 0; c < f.Cols(); ++c)
                if (const QString t = f.text(r, c); !t.isEmpty() && f.columnWidth(c) > 0 && !rez.contains(t))
                    for (const QString& v : toate)
                        if (t.contains(v)) {
                            rez << t;
                            break;
                        }
        return rez;
    }
    // The values a document's placeholders carry (in any letter case).
    QStringList valoriIn(const rtf::Valori& d) const
    {
        QStringList rez;
        for (const QString& v : toateValorile())
            for (const QString& t : d)
                if (t.contains(v, Qt::CaseInsensitive)) {
                    rez << v;
                    break;
                }
        return rez;
    }

    // The outputs printed, and the files the office program prints in one run.
    QString lucru;
    std::vector<Lucrare> lucrari;
    QStringList fisiere;
    QString fisier(const QString& nume) const { return QDir(lucru).filePath(nume); }

    // The heading check of a sheet: the longest word of the rows it repeats
    // on every page, and the words of the records under them; the words of
    // its labels and column titles (its rows down to the column titles, the
    // words no value holds), which print whole.
    void cuTitluri(Lucrare& l, const grid::Sheet& f) const
    {
        const grid::PageSettings& p = f.PageSetup();
        if (!p.HasRepeatRows() || p.RepeatLastRow >= f.Rows() - 1)
            return;
        QStringList titluri, inregistrari, antet;
        for (int c = 1; c < f.Cols(); ++c)
            titluri << f.text(p.RepeatLastRow, c);
        const int ultimul = p.FooterRow > p.RepeatLastRow ? p.FooterRow - 1 : f.Rows() - 1;
        for (int r = p.RepeatLastRow + 1; r <= ultimul; ++r)
            for (int c = 1; c < f.Cols(); ++c)
                inregistrari << f.text(r, c);
        for (const QString& c : cuvinte(titluri))
            if (c.size() > l.titlu.size() && c.at(0).isLetter())
                l.titlu = c;
        l.inregistrari = cuvinte(inregistrari) - cuvinte(titluri);
        for (int r = 1; r <= p.RepeatLastRow; ++r)
            for (int c = 1; c < f.Cols(); ++c)
                if (f.columnWidth(c) > 0)
                    antet << f.text(r, c);
        const QString valori = toateValorile().join(u'\n');
        static const QRegularExpression rupere(QStringLiteral("[\\s/]+|(?<=\\p{L}-)(?=\\p{L})"));
        static const QRegularExpression semne(QStringLiteral("^[(\"]+|[,.:;*)\"]+$"));
        for (const QString& cuvant : cuvinte(antet))
            for (QString b : cuvant.split(rupere, Qt::SkipEmptyParts))
                if (b.remove(semne).size() >= 3 && std::all_of(b.cbegin(), b.cend(), [](QChar ch) { return ch.isLetter(); })
                    && !valori.contains(b, Qt::CaseInsensitive) && !l.intregi.contains(b))
                    l.intregi << b;
    }
    void grila(const QString& nume, const grid::Sheet& g, double puncte = 0)
    {
        Lucrare l{fisier(nume + QStringLiteral(".pdf")), nume, valoriIn(g), puncte};
        EXPECT_TRUE(grid::renderPdf(l.fisier, g)) << nume.toStdString();
        l.font = g.DefaultFont();
        l.oriceCuvant = late;
        cuTitluri(l, g);
        lucrari.push_back(l);
    }
    // Written as the export writes it: fitted to its page first.
    void registru(const QString& nume, const grid::Sheet& f, sheetfile::Format format, double puncte = 0)
    {
        const QString cale = fisier(nume + sheetfile::Extensie(format));
        grid::Sheet deScris = f;
        grid::fitColumnsToPage(deScris, true, true);
        ASSERT_TRUE(sheetfile::Scrie(deScris, cale, format).ok) << cale.toStdString();
        fisiere << cale;
        Lucrare l{fisier(nume + QStringLiteral(".pdf")), nume + sheetfile::Extensie(format), valoriIn(f), puncte};
        l.font = deScris.DefaultFont();
        l.celMaiMic = deScris.DefaultFont().size * grid::minimumPrintScale(deScris, true);
        l.deCalc = true;
        cuTitluri(l, deScris);
        lucrari.push_back(l);
    }
    // The workbooks of a type of the reports window: the one the export
    // writes for the other office programs and the one it writes for
    // LibreOffice (a copy of the grid `g` but for the types with a layout
    // of their own).
    void registreRaport(const rapoarte::DescriereRaport& d, const grid::Sheet& g, const QString& n, double puncte)
    {
        grid::Sheet x;
        const Mediu mediu = d.exportator ? Mediu::Foaie : d.mediuExport;
        if (mediu == Mediu::Grila)
            initGrila(x);
        ASSERT_TRUE(d.constructor(BD(), x, mediu, o));
        grid::SetarePaginaExcel(x, o.formatPagina, o.portret);
        grid::Sheet ods = x;
        if (!d.exportator && d.codAnexa == 0 && !d.foaieProprie) {
            ods = g;
            grid::SetarePaginaExcel(ods, o.formatPagina, o.portret);
        }
        registru(n + QStringLiteral("_x"), x, sheetfile::Format::Xlsx, puncte);
        registru(n + QStringLiteral("_o"), ods, sheetfile::Format::Ods, puncte);
    }
    static void initGrila(grid::Sheet& g)
    {
        grid::InitGrid(g, setari().FontSize[0], setari().FontB[0] != 0, setari().HeightRowRaport);
    }

    // The heating-aid statements of each kind over a small heating register,
    // its people, addresses and subscribers at their columns' sizes (their
    // heading and the mayor's signature from the town hall's data): the grid
    // as the window sets it up to print (at `puncte` or more), and, `cuFoi`,
    // the workbook.
    void stateIncalzire(double puncte, bool cuFoi)
    {
        using namespace incalzire;
        const QString folder = dir.file(QStringLiteral("incalzire"));
        QDir().mkpath(folder);
        gendata::OptiuniIncalzire oi;
        oi.cereri = 30;
        oi.lunaUnica = 1;
        gendata::CreeazaIncalzire(folder, oi);
        Database inc;
        inc.open(CaleFisier(folder));
        if (late) {
            const auto limita = [](const char* tabela, const char* coloana) {
                for (const catalog::Coloana& c : TabelaDupaNume(QLatin1String(tabela)).coloane)
                    if (c.nume == QLatin1String(coloana))
                        return c.marime;
                ADD_FAILURE() << tabela << "." << coloana;
                return 0;
            };
            const struct {
                const char* tabela;
                const char* coloana;
                QString fraza;
            } campuri[] = {
                {"Membrii", "Nume", QStringLiteral("Constantinescu-Popovici")},
                {"Membrii", "Prenume", QStringLiteral("Alexandra Maria Magdalena Eugenia")},
                {"Membrii", "Serie", QStringLiteral("ZX")},
                {"Membrii", "Nr", QStringLiteral("123456")},
                {"Cereri", "Localitate", QStringLiteral("Sfantu Gheorghe de Campie satul Valea Dulce Mare")},
                {"Cereri", "Strada", QStringLiteral("Bulevardul Mihail Kogalniceanu si Ionel Teodoreanu")},
                {"Cereri", "Nr", QStringLiteral("123A bis")},
                {"Cereri", "Sc", QStringLiteral("C intrarea")},
                {"Cereri", "Ap", QStringLiteral("145 mansarda")},
                {"Cereri", "Sector", QStringLiteral("Sector 6")},
                {"CereriGaz", "CodAbonat", QStringLiteral("DEG 0012345678 contract colectiv")},
                {"CereriGaz", "NumeAbonat",
                 QStringLiteral("Asociatia de Proprietari Bloc Turnul Vechi din Sfantu Gheorghe de Campie")},
                {"CereriGaz", "AdresaAbonat",
                 QStringLiteral("Strada Mihail Kogalniceanu numarul 12 bloc A4 scara B Sfantu Gheorghe de Campie")},
            };
            for (const auto& c : campuri) {
                const QString v = valoare(limita(c.tabela, c.coloana), c.fraza);
                inc.exec(QStringLiteral("UPDATE %1 SET %2 = ?").arg(QLatin1String(c.tabela), QLatin1String(c.coloana)), {v});
                alteValori << v;
            }
        }
        ParametriSelectie p;
        p.sesiune = 2;
        p.luna = 1;
        p.ordine1 = 3;
        int k = 0;
        for (const test::StatTiparit& s : test::StateIncalzire(inc, p, gendata::AnSesiuneActiva(QDate::currentDate()), true)) {
            SCOPED_TRACE(s.nume.toStdString());
            const QString n = QStringLiteral("stat%1").arg(k++);
            grila(n + QStringLiteral("_grila"), s.grila, puncte);
            lucrari.back().nume = s.nume;
            if (s.foaie && cuFoi) {
                registru(n + QStringLiteral("_x"), *s.foaie, sheetfile::Format::Xlsx);
                registru(n + QStringLiteral("_o"), *s.foaie, sheetfile::Format::Ods);
            }
        }
        inc.close();
    }

    // The reports window's options every type is built with: A4, every
    // state, a borderou's number and date.
    void optiuniRapoarte()
    {
        o.formatPagina = 1;
        o.nrLuni = QStringLiteral("0");
        o.stari = {1, 2, 3, 4, 5, 6, 7, 8};
        o.nrBorderou = QStringLiteral("12");
        o.dataBorderou = QDate(2024, 3, 28);
    }

    // Every output printed, read back and looked at.
    void verifica()
    {
        const QString artefacte = QStringLiteral(KESTROVA_ARTEFACTE) + (late ? QStringLiteral("/late") : QString());
        QDir().mkpath(artefacte);
        for (const Lucrare& l : lucrari) {
            SCOPED_TRACE(l.nume.toStdString());
            const int nrPagini = test::pdfPages(l.fisier);
            ASSERT_GE(nrPagini, 1);
            // The values and the PDF's words in one spelling of s and t.
            QList<Cuvant> cs = test::pdfWords(l.fisier);
            for (Cuvant& c : cs)
                c.text = cuVirgula(c.text);
            QStringList valori;
            for (const QString& v : l.valori)
                valori << cuVirgula(v);
            // No page without a word on it.
            for (int p = 1; p <= nrPagini; ++p)
                EXPECT_TRUE(std::any_of(cs.begin(), cs.end(), [&](const Cuvant& c) { return c.page == p; }))
                    << "page " << p << " of " << nrPagini << " is blank";
            if (l.incheiere) {
                // The page of a word standing whole ("PRIMAR," of the signature,
                // not the title's "PRIMARULUI").
                const auto pagina = [&](const QString& cuvant) {
                    static const QRegularExpression punctuatie(QStringLiteral("[,.:;]+$"));
                    for (const Cuvant& c : cs)
                        if (QString(c.text).remove(punctuatie) == cuvant)
                            return c.page;
                    return 0;
                };
                EXPECT_GT(pagina(QStringLiteral("PRIMAR")), 0);
                EXPECT_EQ(pagina(QStringLiteral("Întocmit")), pagina(QStringLiteral("PRIMAR")))
                    << "the closing left the page of the signatures";
                // Nor do the signatures stand on a page without the decision's text.
                int ultimulArticol = 0;
                for (const Cuvant& c : cs)
                    if (c.text == QLatin1String("Art."))
                        ultimulArticol = c.page;
                EXPECT_EQ(ultimulArticol, pagina(QStringLiteral("PRIMAR"))) << "the last article left the signatures' page";
            }
            // A document's text as its lines read (a form's letters in their
            // boxes), as its words follow each other (a table's cell), blanks
            // aside, or wrapped in its box (its lines under each other).
            QString linii, inOrdine;
            if (l.flux) {
                linii = faraSpatii(cuVirgula(test::pdfText(l.fisier)));
                for (const Cuvant& c : cs)
                    inOrdine += c.text;
            }
            for (const QString& v : valori) {
                if (l.flux)
                    EXPECT_TRUE(linii.contains(faraSpatii(v), Qt::CaseInsensitive)
                                || inOrdine.contains(faraSpatii(v), Qt::CaseInsensitive) || intreg(cs, v))
                        << "not whole: " << v.toStdString();
                else
                    EXPECT_TRUE(intreg(cs, v)) << "not whole: " << v.toStdString();
            }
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
            // A real word breaks inside only on a sheet printed at its least
            // size whose columns take the page's whole width and still cannot
            // hold the words of all of them whole (annex 3's 24 columns with
            // every value at its limit); anywhere else its column is as wide as
            // its longest word. A document never breaks one.
            if (!l.casute) {
                const QString rupt = cuvantRupt(cs, valori);
                const double marime = rupt.isEmpty() || !l.font ? 0 : marimeTiparita(cs, valori, *l.font);
                EXPECT_TRUE(rupt.isEmpty() || (marime > 0 && marime <= l.celMaiMic * 1.03))
                    << "a word broken inside on a page printed at " << marime << " pt: " << rupt.toStdString();
                const double margine = 0.5 / 2.54 * 72;
                EXPECT_TRUE(rupt.isEmpty() || pagini.empty() || pagini[0].dreapta >= 0.98 * pagini[0].latime - margine)
                    << "a word broken inside where the columns leave the page free from " << pagini[0].dreapta
                    << " to " << pagini[0].latime - margine << ": " << rupt.toStdString();
            }
            if (l.deCalc) {
                const QList<test::PdfTextSize> marimi = test::pdfTextSizes(l.fisier);
                EXPECT_FALSE(marimi.isEmpty());
                for (const test::PdfTextSize& m : marimi)
                    if (m.points < grid::MinPrintedPoints) {
                        ADD_FAILURE() << "a text printed at " << m.points << " pt on page " << m.page;
                        break;
                    }
            }
            if (l.puncte > 0) {
                // The values' words, or every word on the pages (a word's
                // box is as high as its font's ascent and descent: 1.117
                // times its size in Arial): the smallest told.
                double inalt = 1.117;
                if (l.font) {
                    QFont f = grid::paintFont(*l.font, 96);
                    f.setPixelSize(1000);
                    const QFontMetricsF fm(f);
                    inalt = (fm.ascent() + fm.descent()) / 1000;
                }
                const QString toate = faraSpatii(valori.join(QString()));
                const Cuvant* mic = nullptr;
                for (const Cuvant& c : cs)
                    if ((l.oriceCuvant ? c.text.size() >= 2 : c.text.size() >= 4 && toate.contains(c.text))
                        && (!mic || c.y2 - c.y1 < mic->y2 - mic->y1))
                        mic = &c;
                EXPECT_TRUE(!mic || (mic->y2 - mic->y1) / inalt >= l.puncte - 0.05)
                    << mic->text.toStdString() << " on page " << mic->page << " is " << (mic->y2 - mic->y1) / inalt
                    << " pt";
            }
            // The labels and column titles whole: no line breaks inside
            // their words.
            for (const QString& cuvant : l.intregi)
                EXPECT_TRUE(std::any_of(cs.begin(), cs.end(),
                                        [&](const Cuvant& c) { return c.text.contains(cuVirgula(cuvant)); }))
                    << "a label or column title broken inside: " << cuvant.toStdString();
            // A PDF's text holds the words a cell clips too: the rendered page
            // shows whether each of them printed whole.
            const QString taiat = test::clippedWord(l.fisier, cs, lucru);
            EXPECT_TRUE(taiat.isEmpty()) << "cut on the page: " << taiat.toStdString();
            if (!l.titlu.isEmpty() && !l.inregistrari.isEmpty()) {
                const int pagina = titluFaraRanduri(cs, l.titlu, l.inregistrari);
                EXPECT_EQ(pagina, 0) << "the column titles stand alone at the foot of page " << pagina;
            }
            const QString pastrat = test::keepPages(l.fisier, artefacte);
            EXPECT_TRUE(pastrat.isEmpty()) << pastrat.toStdString();
        }
    }
};

TEST_F(ValoriIntregi, EveryValueAtItsEditorsLimitPrintsWholeInEveryOutputAndFormat)
{
    // Every type of the reports window: the grid as it prints, the workbook
    // the export writes for the other office programs and the one it writes
    // for LibreOffice (a copy of the grid but for the types with a layout of
    // their own). A4; "Lista membrii" on its narrowest page, upright.
    optiuniRapoarte();
    for (const rapoarte::DescriereRaport& d : rapoarte::TabelRapoarte()) {
        if (!d.constructor)
            continue;
        SCOPED_TRACE(d.text.toStdString());
        const TipRaport tip = d.tip;
        o.tip = int(tip);
        o.portret = tip == TipRaport::ListaMembrii;
        const QString n = QStringLiteral("r%1").arg(int(tip));
        grid::Sheet g;
        initGrila(g);
        ASSERT_TRUE(d.constructor(BD(), g, Mediu::Grila, o));
        grid::SetarePaginaGrid(g, {QString(), o.formatPagina, o.portret});
        // Annexes 3 and 4 at a legible size: 7 pt in the grid and in the
        // workbooks.
        const bool anexa = d.codAnexa != 0;
        grila(n + QStringLiteral("_grila"), g, anexa ? 7 : 0);
        registreRaport(d, g, n, anexa ? 7 : 0);
    }

    // Annex 7, from its template: the grid and the workbook of its export.
    {
        o.portret = false;
        grid::Sheet g;
        ASSERT_TRUE(rapoarte::Anexa7(BD(), g, Mediu::Grila, o));
        grid::SetarePaginaGrid(g, {QString(), o.formatPagina, o.portret});
        grid::Sheet f;
        ASSERT_TRUE(rapoarte::Anexa7(BD(), f, Mediu::Foaie, o));
        grid::SetarePaginaExcel(f, o.formatPagina, o.portret);
        grila(QStringLiteral("anexa7_grila"), g);
        registru(QStringLiteral("anexa7_x"), f, sheetfile::Format::Xlsx);
        registru(QStringLiteral("anexa7_o"), f, sheetfile::Format::Ods);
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
        grila(QStringLiteral("plata_grila"), g);
        registru(QStringLiteral("plata_x"), f, sheetfile::Format::Xlsx);
        registru(QStringLiteral("plata_o"), f, sheetfile::Format::Ods);
    }

    // The template report over the town hall's data.
    {
        grid::Sheet g;
        g.SetCols(5);
        g.SetRows(30);
        ASSERT_TRUE(sablon::IncarcaSablonXML(g, BD(), test::dataDir() + QStringLiteral("/Rapoarte/Anexa3.xml"), 0, 0));
        grid::SetarePaginaGrid(g, {QString(), 1, false});
        grila(QStringLiteral("sablon_grila"), g);
    }

    // The statements to the benefits agency, as their workbooks.
    for (const rapoarte::DeclaratieBAS d : {rapoarte::DeclaratieBAS::A23, rapoarte::DeclaratieBAS::A25}) {
        const grid::Sheet f = rapoarte::ConstruiesteDeclaratie(BD(), d);
        registru(rapoarte::NumeDeclaratie(d) + QStringLiteral("_o"), f, sheetfile::Format::Ods);
        registru(rapoarte::NumeDeclaratie(d) + QStringLiteral("_x"), f, sheetfile::Format::Xlsx);
    }

    // The heating-aid statements, grids and workbooks.
    stateIncalzire(0, true);

    // The documents: the decision of each kind, the calculation sheet and
    // the income declaration, filled from their templates and printed by
    // LibreOffice Writer.
    {
        std::vector<std::pair<QString, std::optional<rtf::Valori>>> documente;
        for (int actiune = 1; actiune <= 6; ++actiune)
            documente.emplace_back(SablonDispozitie(actiune), ValoriDispozitie(BD(), 900 + actiune));
        documente.emplace_back(QStringLiteral("fisa.rtf"), ValoriFisa(BD(), 20, QDate(2024, 3, 20)));
        documente.emplace_back(QStringLiteral("declaratie.rtf"), ValoriDeclaratie(BD(), 20));
        for (std::size_t i = 0; i < documente.size(); ++i) {
            const auto& [sablonRtf, valori] = documente[i];
            SCOPED_TRACE(sablonRtf.toStdString());
            ASSERT_TRUE(valori);
            const std::optional<rtf::Sablon> s = rtf::CitesteSablon(test::dataDir() + QStringLiteral("/acte/") + sablonRtf,
                                                                    CampuriSablon(sablonRtf));
            ASSERT_TRUE(s);
            const QString nume = QStringLiteral("doc%1_").arg(i) + QFileInfo(sablonRtf).completeBaseName();
            const QString cale = fisier(nume + QStringLiteral(".rtf"));
            ASSERT_TRUE(rtf::scrie(cale, rtf::document(s->antet, {rtf::completeaza(s->corp, *valori)})));
            fisiere << cale;
            Lucrare l{fisier(nume + QStringLiteral(".pdf")), sablonRtf, valoriIn(*valori)};
            l.flux = true;
            l.incheiere = i < 6;
            lucrari.push_back(l);
        }
    }
    // The social inquiry of the first family, filled in, as the printer
    // draws it.
    {
        for (const char* sigla : {"sigla_guvern.jpg", "siglaPlati.jpg"})
            QFile::copy(QDir(test::dataDir()).filePath(QString::fromLatin1(sigla)), dir.file(QString::fromLatin1(sigla)));
        ContextTiparire ctx = ContextTiparire::DinSetari(TipFormular::AnchetaCompletata, 20);
        ctx.Date = std::make_shared<const DateFormular>(DateFormular::Citeste(20));
        ctx.CaleAplicatie = CaleAplicatie;
        const NumarMembri n = NumaraMembri(20);
        const PlanPagini plan = CalculeazaPagini(ctx, n.copii, n.majori);
        // The holder, the family's address and the town hall's locality.
        const Persoana& titular = persoane.front();
        Lucrare l{fisier(QStringLiteral("ancheta.pdf")), QStringLiteral("Ancheta sociala"),
                  {titular.nume, titular.prenume, titular.cnp, adresa.judet, adresa.localitate, adresa.strada,
                   adresa.nr, adresa.bloc, adresa.sc, adresa.ap, primarie.value(QStringLiteral("Localitate"))}};
        // The dwelling models of its list, as the form lists them.
        l.valori << ctx.liste().ModeleLocuinta.mid(0, 7);
        l.flux = true;
        l.casute = true;
        l.puncte = grid::MinPrintedPoints;
        {
            QPrinter pdf(QPrinter::HighResolution);
            pdf.setOutputFormat(QPrinter::PdfFormat);
            pdf.setOutputFileName(l.fisier);
            CanvasImprimanta::PregatesteA4(pdf);
            CanvasImprimanta t(pdf);
            for (int pagina = 0; pagina <= plan.ultimaPagMajori + 2; ++pagina) {
                if (pagina > 0)
                    t.NewPage();
                TiparestePagina(t, ctx, plan, pagina);
            }
        }
        lucrari.push_back(l);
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

    const QString eroare = test::convertWithCalc(fisiere, lucru, QStringLiteral("pdf"));
    ASSERT_TRUE(eroare.isEmpty()) << eroare.toStdString();

    verifica();
}

// The same texts in the widest letters a clerk types (W and M, capitals):
// every type of the reports window (the lists, annexes 3 and 4...) and
// every heating statement as the grid prints them and as LibreOffice prints
// their workbooks, each glyph at 7 pt or more, each value whole, no label
// or column title broken inside.
class ValoriLate : public ValoriIntregi {
protected:
    void SetUp() override
    {
        late = true;
        ValoriIntregi::SetUp();
    }
};

TEST_F(ValoriLate, ListsAnnexesAndHeatingStatementsPrintWholeAtSevenPointsOrMore)
{
    optiuniRapoarte();
    for (const rapoarte::DescriereRaport& d : rapoarte::TabelRapoarte()) {
        if (!d.constructor)
            continue;
        SCOPED_TRACE(d.text.toStdString());
        o.tip = int(d.tip);
        o.portret = d.tip == TipRaport::ListaMembrii;
        grid::Sheet g;
        initGrila(g);
        ASSERT_TRUE(d.constructor(BD(), g, Mediu::Grila, o));
        grid::SetarePaginaGrid(g, {QString(), o.formatPagina, o.portret});
        const QString n = QStringLiteral("r%1").arg(int(d.tip));
        grila(n + QStringLiteral("_grila"), g, grid::MinPrintedPoints);
        lucrari.back().nume = d.text;
        registreRaport(d, g, n, grid::MinPrintedPoints);
    }
    stateIncalzire(grid::MinPrintedPoints, true);
    ASSERT_FALSE(HasFatalFailure());
    // The workbooks, as LibreOffice prints them.
    const QString eroare = test::convertWithCalc(fisiere, lucru, QStringLiteral("pdf"));
    ASSERT_TRUE(eroare.isEmpty()) << eroare.toStdString();
    verifica();
}

} // namespace
} // namespace kestrova
