// Every value stays inside its field: two applications alike but for their
// free texts, one with ordinary values and one with the longest real ones,
// are drawn page by page on a recording; on the long one no value may cover
// another text or a logo, nor leave the page's frame.
#include "cerneala.h"
#include "formularfixture.h"

#include "printforms/cerere12.h"
#include "printforms/frmprint.h"
#include "printforms/frmprintm.h"
#include "printforms/dictmembrii.h"
#include "printforms/formular.h"
#include "printforms/paginim.h"

#include <QComboBox>
#include <QDir>
#include <QProcess>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace kestrova;
using namespace kestrova::test;

namespace {

struct Cutie {
    double x1, y1, x2, y2;
    QString text;
};

// The part of a text's box its letters cover: the line height less the
// leading, a hair inside the advance.
Cutie cerneala(const OperatieCanvas& op)
{
    const double h = op.y2 - op.y1;
    return {op.x1 + 0.1, op.y1 + 0.2 * h, op.x2 - 0.1, op.y2 - 0.2 * h, op.text};
}

bool seSuprapun(const Cutie& a, const Cutie& b)
{
    return a.x1 < b.x2 && b.x1 < a.x2 && a.y1 < b.y2 && b.y1 < a.y2;
}

// Where the family's data are the longest a register holds.
const QString NumeLung = QStringLiteral("DUMITRESCU-STANCIULESCU-POPOVICI-ANGHELESCU-VASILESCU-IONES"); // 58
const QString PrenumeLung = QStringLiteral("ALEXANDRU-CONSTANTIN-MIHAI-GHEORGHE-FLORIN-CRISTIAN-VALENTI"); // 58
// The largest amount of six digits, and a member's whole income of six.
const char* const SumaLunga = "999999.99";
const char* const SumaScurta = "1500";

class Incadrare : public FormularFixture {
protected:
    void SetUp() override
    {
        FormularFixture::SetUp();
        BD().exec(QStringLiteral("UPDATE DatePrimarie SET Localitate = ?"),
                  {QStringLiteral("Comuna Sfantu Gheorghe de Campie")});
        // The dwelling models as a register holds them, the longest among them.
        BD().exec(QStringLiteral("DELETE FROM DateGen WHERE Tip = 4"));
        int i = 0;
        for (const char* m : {"CASA", "APARTAMENT", "INSTITUTIONALIZAT/NU ARE LOCUINTA", "LOCUINTA SOCIALA"}) {
            ++i;
            BD().exec(QStringLiteral("INSERT INTO DateGen (Tip, DataID, Continut, Ordine) VALUES (4, ?, ?, ?)"),
                      {i, QString::fromLatin1(m), i});
        }
        familia(1, false);
        familia(2, true);
    }

    // One family: holder, partner, two children (one at school), an adult
    // member who entered; money paid into an account, the dwelling insured.
    static void familia(qint64 id, bool lung)
    {
        const auto v = [lung](const char* scurt, const QString& lungime) {
            return lung ? lungime : QString::fromLatin1(scurt);
        };
        const qint64 baza = id * 10;
        const Currency suma = *Currency::parse(QString::fromLatin1(lung ? SumaLunga : SumaScurta));
        cerereCompleta(
            id, baza + 1,
            {{QStringLiteral("ModPlata"), 2},
             {QStringLiteral("DataCerere"), lung ? QDate(2024, 11, 28) : QDate(2024, 3, 5)},
             {QStringLiteral("NumeTitularCont"), v("POPESCU ION", NumeLung + u' ' + PrenumeLung)},
             {QStringLiteral("Cont"), v("RO49AAAA1B31007593840000", QStringLiteral("RO49AAAA1B31007593840000 / EUR"))},
             {QStringLiteral("Banca"), v("BCR", QStringLiteral("Banca Comerciala Romana Sucursala Brasov Centru"))},
             {QStringLiteral("Polita"), 1},
             {QStringLiteral("SocietatePolita"), v("PAID", QStringLiteral("Pool-ul de Asigurare Impotriva Dezastrelor"))},
             {QStringLiteral("NrPolita"), v("123", QStringLiteral("RA-065-123456789/2024"))},
             {QStringLiteral("DataStartPolita"), QDate(2024, 1, 1)},
             {QStringLiteral("DataStopPolita"), QDate(2024, 12, 31)},
             {QStringLiteral("VenitTotal"), suma}},
            {{QStringLiteral("NrDosar"), v("701", QStringLiteral("2024/ASF/000701-bis"))},
             {QStringLiteral("Strada"), v("Morii", QStringLiteral("Aleea Eroilor Revolutiei din Decembrie 1989"))},
             {QStringLiteral("Nr"), v("14A", QStringLiteral("123A bis"))},
             {QStringLiteral("Bloc"), v("C2", QStringLiteral("B12 bis scara"))},
             {QStringLiteral("Sc"), v("1", QStringLiteral("C bis"))},
             {QStringLiteral("Ap"), v("7", QStringLiteral("123 bis"))},
             {QStringLiteral("Localitate"), v("Zarnesti", QStringLiteral("Sfantu Gheorghe de Campie, sat Vadeni"))},
             {QStringLiteral("Judet"), v("Brasov", QStringLiteral("Caras-Severin (Banatul Montan)"))},
             {QStringLiteral("Telefon"), v("0268111222", QStringLiteral("0268111222 / 0744123456"))}});
        const Campuri persoana{{QStringLiteral("Nume"), v("POPESCU", NumeLung)},
                               {QStringLiteral("Prenume"), v("ION", PrenumeLung)},
                               {QStringLiteral("SerieBI"), v("BV", QStringLiteral("BVX"))},
                               {QStringLiteral("NrBI"), v("123456", QStringLiteral("12345678"))},
                               {QStringLiteral("Eliberat"), v("SPCLEP ZARNESTI", QStringLiteral("SPCLEP SFANTU GHEORGHE CAMPIE"))}};
        const Campuri strainatate{
            {QStringLiteral("CetatenieID"), 3},
            {QStringLiteral("TaraCetatenie"), v("Moldova", QStringLiteral("Republica Democratica Congo"))},
            {QStringLiteral("ResedintaID"), 2},
            {QStringLiteral("LocResedinta"), v("Chisinau", QStringLiteral("Villafranca del Penedes"))},
            {QStringLiteral("TaraResedinta"), v("Spania", QStringLiteral("Regatul Spaniei (Catalonia)"))},
            {QStringLiteral("LucreazaAfara"), 1},
            {QStringLiteral("Perioada1"), v("2019", QStringLiteral("01.2019 - 12.2021, sezonier"))},
            {QStringLiteral("TaraAfara1"), v("Italia", QStringLiteral("Marele Ducat al Luxemburgului"))},
            {QStringLiteral("LocuitAfara"), 1},
            {QStringLiteral("Perioada11"), v("2020", QStringLiteral("03.2020 - 11.2022, cu intreruperi"))},
            {QStringLiteral("TaraAfara11"), v("Spania", QStringLiteral("Regatul Unit al Marii Britanii"))}};
        const Campuri venit{{QStringLiteral("Venit"), suma}};
        membru(id, baza + 1, 1, persoana, cu(strainatate, venit));
        membru(id, baza + 2, 2, persoana, cu(strainatate, venit));
        for (int c = 3; c <= 4; ++c)
            membru(id, baza + c, 3, persoana,
                   cu(venit, {{QStringLiteral("Studii"), 3},
                              {QStringLiteral("UScolara"), v("Nr 2", QStringLiteral("Scoala Gimnaziala Vadeni"))},
                              {QStringLiteral("LocScoala"), v("Zarnesti", QStringLiteral("Sfantu Gheorghe de Campie"))}}));
        // Entered the family, employed, with a monthly income of six digits.
        membru(id, baza + 5, 4, persoana,
               cu(strainatate, cu(venit, {{QStringLiteral("StareMembru"), 2},
                                          {QStringLiteral("MotivID"), 2},
                                          {QStringLiteral("Suma"), lung ? Currency::fromLei(123456) : suma},
                                          {QStringLiteral("TipValuta"), 1}})));
        // Every income of the table and every counted good.
        for (int cod = 1; cod <= 78; ++cod)
            insereaza(QStringLiteral("Venituri"), {{QStringLiteral("CerereID"), id}, {QStringLiteral("CodVenit"), cod},
                                                   {QStringLiteral("Valoare"), suma}});
        for (int bun = 9; bun <= 83; ++bun)
            insereaza(QStringLiteral("BifeText"), {{QStringLiteral("CerereID"), id}, {QStringLiteral("NrBifa"), bun},
                                                   {QStringLiteral("Valoare"), lung ? Currency::fromRaw(1234565000) : Currency::fromLei(2)}});
    }

    // Every page of a form: kinds 1 and 2 through the application form's
    // plan, "1a" through the modification form's.
    static QList<RecordingCanvas> pagini(const QString& forma, qint64 cerere)
    {
        QList<RecordingCanvas> rez;
        if (forma == QLatin1String("1a")) {
            ContextTiparire ctx = context(1, cerere);
            ctx.AngajamentPlata = 1;
            ctx.NrCerereTiparita = 1;
            ctx.DictMembrii = std::make_shared<DictMembrii>(DictMembrii::Citeste(cerere));
            const int n = PaginiM::NumarPagini(ctx.DictMembrii->Count(), true);
            for (int p = 0; p < n; ++p) {
                RecordingCanvas t(false);
                PaginiM::TiparestePagina(t, ctx, p);
                rez.append(t);
            }
            return rez;
        }
        ContextTiparire ctx = context(forma.toInt(), cerere);
        ctx.AngajamentPlata = 1;
        ctx.NrCerereTiparita = 1;
        ctx.NrCerereInAncheta = 1;
        const NumarMembri n = NumaraMembri(cerere);
        const PlanPagini plan = CalculeazaPagini(ctx, n.copii, n.majori);
        for (int p = 0; p < plan.nrPagini; ++p) {
            RecordingCanvas t(false);
            TiparestePagina(t, ctx, plan, p);
            rez.append(t);
        }
        return rez;
    }
};

// A text of the page that the ordinary family's page does not have at the
// same place: one of the long family's own values.
bool valoareProprie(const OperatieCanvas& op, const RecordingCanvas& scurt)
{
    const QList<OperatieCanvas> fixe = scurt.operatii(OperatieCanvas::Tip::Text);
    return std::none_of(fixe.begin(), fixe.end(), [&](const OperatieCanvas& f) {
        return f.text == op.text && qAbs(f.x1 - op.x1) < 0.01 && qAbs(f.y1 - op.y1) < 0.01 && qAbs(f.x2 - op.x2) < 0.01;
    });
}

QList<Cutie> valoriProprii(const RecordingCanvas& lung, const RecordingCanvas& scurt)
{
    QList<Cutie> rez;
    for (const OperatieCanvas& op : lung.operatii(OperatieCanvas::Tip::Text))
        if (!op.text.trimmed().isEmpty() && valoareProprie(op, scurt))
            rez.append(cerneala(op));
    return rez;
}

struct Segment {
    double x1, y1, x2, y2;
};

// The solid lines of a page, a rectangle as its four sides (dotted lines are
// for writing by hand: a value may stand on one).
QList<Segment> liniiPline(const RecordingCanvas& t)
{
    QList<Segment> rez;
    for (const OperatieCanvas& op : t.operatii()) {
        if (op.stare.DrawStyle != 0)
            continue;
        const double xa = std::min(op.x1, op.x2), xb = std::max(op.x1, op.x2);
        const double ya = std::min(op.y1, op.y2), yb = std::max(op.y1, op.y2);
        if (op.tip == OperatieCanvas::Tip::Linie)
            rez.append({xa, ya, xb, yb});
        else if (op.tip == OperatieCanvas::Tip::Dreptunghi)
            rez.append({{xa, ya, xb, ya}, {xa, yb, xb, yb}, {xa, ya, xa, yb}, {xb, ya, xb, yb}});
    }
    return rez;
}

// A mark between two cells of a row: a vertical line with another one a
// cell's width away (1 to 5 mm) on each side, over the same height. A value
// longer than its row shares the row's cells and may cross these marks,
// never the row's ends.
bool intreCasute(const Segment& l, const QList<Segment>& linii)
{
    if (l.x1 != l.x2)
        return false;
    const auto vecin = [&](int semn) {
        return std::any_of(linii.begin(), linii.end(), [&](const Segment& o) {
            const double d = semn * (o.x1 - l.x1);
            return o.x1 == o.x2 && d > 1 && d <= 5.01 && o.y1 < l.y2 && l.y1 < o.y2;
        });
    };
    return vecin(1) && vecin(-1);
}

// The line a row of cells stands on: marks of the cells end on it.
bool bazaCelule(const Segment& l, const QList<Segment>& linii)
{
    return l.y1 == l.y2 && std::count_if(linii.begin(), linii.end(), [&](const Segment& o) {
                               return o.x1 == o.x2 && o.y2 == l.y1 && o.x1 >= l.x1 && o.x1 <= l.x2 && o.y2 - o.y1 < 5;
                           }) >= 2;
}

bool taie(const Segment& l, const QRectF& r)
{
    if (l.x1 == l.x2)
        return l.x1 > r.left() && l.x1 < r.right() && l.y1 < r.bottom() && r.top() < l.y2;
    if (l.y1 == l.y2)
        return l.y1 > r.top() && l.y1 < r.bottom() && l.x1 < r.right() && r.left() < l.x2;
    return false;
}

} // namespace

TEST_F(Incadrare, EveryLongValueStaysInsideItsFieldOnEveryPage)
{
    for (const QString& forma : {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("1a")}) {
        const QList<RecordingCanvas> scurte = pagini(forma, 1);
        const QList<RecordingCanvas> lungi = pagini(forma, 2);
        ASSERT_EQ(scurte.size(), lungi.size()) << forma.toStdString();
        for (qsizetype p = 0; p < lungi.size(); ++p) {
            const RecordingCanvas& t = lungi[p];
            const std::string unde = "form " + forma.toStdString() + ", page " + std::to_string(p + 1);
            // The page's frame: its rightmost and lowest line.
            double dreapta = 0, jos = 0;
            for (const OperatieCanvas& l : t.operatii()) {
                if (l.tip == OperatieCanvas::Tip::Linie || l.tip == OperatieCanvas::Tip::Dreptunghi) {
                    dreapta = std::max({dreapta, l.x1, l.x2});
                    jos = std::max({jos, l.y1, l.y2});
                }
            }
            QList<Cutie> obstacole;
            for (const OperatieCanvas& op : t.operatii(OperatieCanvas::Tip::Text))
                if (!op.text.trimmed().isEmpty())
                    obstacole.append(cerneala(op));
            for (const OperatieCanvas& img : t.operatii(OperatieCanvas::Tip::Imagine))
                obstacole.append({img.x1, img.y1, img.x2, img.y2, QStringLiteral("<logo>")});

            // No text of the page, fixed or not, touches a logo.
            for (const OperatieCanvas& img : t.operatii(OperatieCanvas::Tip::Imagine)) {
                for (const OperatieCanvas& op : t.operatii(OperatieCanvas::Tip::Text)) {
                    if (!op.text.trimmed().isEmpty()) {
                        EXPECT_FALSE(seSuprapun(cerneala(op), {img.x1, img.y1, img.x2, img.y2, {}}))
                            << unde << ": \"" << op.text.toStdString() << "\" touches a logo";
                    }
                }
            }
            // No value's letters cross a frame, a rule or the ends of its row of cells.
            const QList<Segment> linii = liniiPline(t);
            for (const OperatieCanvas& op : t.operatii(OperatieCanvas::Tip::Text)) {
                if (op.text.trimmed().isEmpty() || !valoareProprie(op, scurte[p]))
                    continue;
                const QRectF litere = LitereText(op);
                // A descender may reach through the line its row of cells
                // stands on, as handwriting does; the letters stand above it.
                QRectF peLinie = litere;
                peLinie.setBottom(std::min(litere.bottom(), LiniaDeBaza(op)));
                for (const Segment& l : linii) {
                    if (taie(l, bazaCelule(l, linii) ? peLinie : litere) && !intreCasute(l, linii)) {
                        QString rand;
                        for (const OperatieCanvas& o : t.operatii(OperatieCanvas::Tip::Text))
                            if (qAbs(o.y1 - op.y1) < 0.01)
                                rand += o.text;
                        ADD_FAILURE() << unde << ": \"" << op.text.toStdString() << "\" of \"" << rand.toStdString() << "\" at x " << op.x1 << " y "
                                      << op.y1 << " crosses the line " << l.x1 << "," << l.y1 << " - " << l.x2 << ","
                                      << l.y2;
                        break;
                    }
                }
            }
            for (const Cutie& v : valoriProprii(t, scurte[p])) {
                EXPECT_GE(v.x1, 0) << unde << ": " << v.text.toStdString();
                EXPECT_LE(v.x2, std::min(dreapta + 1, 205.0)) << unde << ": " << v.text.toStdString();
                EXPECT_LE(v.y2, std::max(jos + 1, 20.0)) << unde << ": " << v.text.toStdString();
                for (const Cutie& o : obstacole) {
                    if (o.x1 == v.x1 && o.y1 == v.y1 && o.text == v.text)
                        continue;
                    EXPECT_FALSE(seSuprapun(v, o)) << unde << ": \"" << v.text.toStdString() << "\" at x "
                                                   << v.x1 << " y " << v.y1 << " covers \"" << o.text.toStdString()
                                                   << "\" at x " << o.x1 << " y " << o.y1;
                }
            }
        }
    }
}

// The long family's three forms printed whole through the windows' "Fisier
// PDF..." choice: every page in the file, its values read back from it. The
// files and one PNG per page stay in the build folder's
// artefacte/formulare/lungi, to look at.
TEST_F(Incadrare, TheLongFormsPrintWholeToPdf)
{
    setariInMemorie().AngajamentPlata = 1;
    setariInMemorie().NrCerereTiparita = 1;
    setariInMemorie().DataCerereTiparita = 2;
    const QDir artefacte(QStringLiteral(KESTROVA_ARTEFACTE "/lungi"));
    QDir().mkpath(artefacte.path());
    const auto tipareste = [&](FereastraFormular& f, const QString& nume) {
        f.cboPrinters->setCurrentIndex(f.cboPrinters->findText(QStringLiteral("Fisier PDF...")));
        const QString cale = artefacte.filePath(nume + QStringLiteral(".pdf"));
        QFile::remove(cale);
        sui->text(cale);
        f.cmdPrintTot->click();
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), cale, QStringLiteral("-")});
        p.waitForFinished(60000);
        const QString text = QString::fromUtf8(p.readAllStandardOutput());
        p.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("60"), QStringLiteral("-png"), cale,
                                             artefacte.filePath(nume)});
        p.waitForFinished(120000);
        return text;
    };
    frmPrint cerere(1, 2);
    const QString textCerere = tipareste(cerere, QStringLiteral("cerere"));
    EXPECT_TRUE(textCerere.contains(QStringLiteral("999999,99")));
    EXPECT_TRUE(textCerere.contains(QStringLiteral("Comuna Sfantu Gheorghe de Campie")));
    frmPrint ancheta(2, 2);
    EXPECT_TRUE(tipareste(ancheta, QStringLiteral("ancheta")).contains(QStringLiteral("999999,99")));
    frmPrintM modificare(1, 2);
    modificare.resize(1000, 700);
    modificare.grab().save(artefacte.filePath(QStringLiteral("fereastra-modificare.png")));
    const QString textModificare = tipareste(modificare, QStringLiteral("modificare"));
    EXPECT_TRUE(textModificare.contains(QStringLiteral("999999,99")));
    EXPECT_TRUE(textModificare.contains(QStringLiteral("123456")));
    EXPECT_TRUE(sui->messages().contains(QStringLiteral("Cele %1 pagini au fost salvate in fisierul PDF:\n")
                                             .arg(modificare.nrPagini()) +
                                         QDir::toNativeSeparators(artefacte.filePath(QStringLiteral("modificare.pdf")))));
}

// "Data cerere" and its date keep a blank between them, on both forms that print it.
TEST_F(Incadrare, TheApplicationDateStandsABlankAfterItsLabel)
{
    for (const QString& forma : {QStringLiteral("1"), QStringLiteral("1a")}) {
        const RecordingCanvas t = pagini(forma, 2).first();
        const QList<OperatieCanvas> texte = t.operatii(OperatieCanvas::Tip::Text);
        const auto gaseste = [&](const QString& text) {
            const auto it = std::find_if(texte.begin(), texte.end(), [&](const OperatieCanvas& o) { return o.text == text; });
            return it == texte.end() ? OperatieCanvas() : *it;
        };
        const OperatieCanvas eticheta = gaseste(QStringLiteral("Data cerere"));
        const OperatieCanvas data = gaseste(QStringLiteral("28-11-2024"));
        ASSERT_FALSE(eticheta.text.isEmpty()) << forma.toStdString();
        ASSERT_FALSE(data.text.isEmpty()) << forma.toStdString();
        EXPECT_GE(data.x1 - eticheta.x2, 1) << forma.toStdString(); // a blank at 12 points
        EXPECT_NEAR(data.y1, eticheta.y1, 0.5) << forma.toStdString();
    }
}

// The two primitives that keep a value whole: a box row shares its boxes
// among more characters in a smaller size; a free line shrinks to its width.
TEST(IncadrareValori, BoxRowsAndFreeLinesKeepToTheirSpace)
{
    struct Caz {
        const char* text;
        double x;
        bool dreapta;
        int casute;
        double stanga, capat; // the row's span: x of its first box, end of its last
    };
    const Caz cazuri[] = {
        {"12345", 100, false, 5, 100, 122.5},     // fits: one per box, as always
        {"123A bis", 100, false, 5, 100, 122.5},  // longer: closer, same row
        {"123 bis", 120, true, 4, 106.5, 124.5},  // right-aligned: the row ends at its last box
        {"C bis", 81, true, 2, 76.5, 85.5},
        // Wide letters, a run shorter than the row at its own size: not enlarged.
        {"Wiiiiiiiiiiiiii", 100, false, 10, 100, 145},
    };
    for (const Caz& c : cazuri) {
        RecordingCanvas t;
        t.FontName = QStringLiteral("MS Sans Serif");
        t.FontBold = true;
        t.FontSize = 9;
        Cerere12::ScrieInCasute(t, QString::fromLatin1(c.text), c.x, 50, 4.5, c.dreapta, c.casute);
        const QList<OperatieCanvas> ops = t.operatii(OperatieCanvas::Tip::Text);
        ASSERT_EQ(ops.size(), qsizetype(qstrlen(c.text))) << c.text;
        for (qsizetype i = 0; i < ops.size(); ++i) {
            EXPECT_GE(ops[i].x1, c.stanga - 1e-9) << c.text;
            EXPECT_LE(ops[i].x2, c.capat) << c.text;
            EXPECT_LE(ops[i].stare.FontSize, 9) << c.text << ": never larger";
            if (i > 0) {
                EXPECT_LE(ops[i - 1].x2, ops[i].x1) << c.text << ": characters overlap";
            }
        }
        EXPECT_EQ(t.FontSize, 9) << "the font is left as it was";
    }

    RecordingCanvas t;
    t.FontSize = 11;
    ScrieValoare(t, 10, 10, QStringLiteral("Comuna Sfantu Gheorghe de Campie"), 45);
    ScrieValoare(t, 10, 20, QStringLiteral("Vadeni"), 45);
    const QList<OperatieCanvas> ops = t.operatii(OperatieCanvas::Tip::Text);
    ASSERT_EQ(ops.size(), 2);
    EXPECT_NEAR(ops[0].x2, 55, 1e-6);
    EXPECT_LT(ops[0].stare.FontSize, 11);
    EXPECT_EQ(ops[1].stare.FontSize, 11) << "a value that fits keeps its size";
    EXPECT_EQ(t.FontSize, 11);
}

// The commitment's sentence: the name, the address and the identity card's
// number all on the page, within its margins, however long they are.
TEST(IncadrareValori, AParagraphWrapsWithinItsMargins)
{
    RecordingCanvas t;
    t.FontName = QStringLiteral("Arial");
    t.FontSize = 12;
    const int linii = ScrieParagraf(t, 30, 100, 159, 5, 6,
                                    {{QStringLiteral("Subsemnatul ")},
                                     {NumeLung + u' ' + PrenumeLung + u' ', true},
                                     {QStringLiteral("domiciliat /a în ")},
                                     {QStringLiteral("Sfantu Gheorghe de Campie, sat Vadeni, str Aleea Eroilor "
                                                     "Revolutiei din Decembrie 1989, nr. 123A bis "),
                                      true},
                                     {QStringLiteral("posesor al BI/CI nr. ")},
                                     {QStringLiteral("KX123456 "), true},
                                     {QStringLiteral("sunt de acord"), true, true}});
    EXPECT_GE(linii, 3);
    QStringList cuvinte;
    double yMax = 0;
    for (const OperatieCanvas& op : t.operatii(OperatieCanvas::Tip::Text)) {
        EXPECT_GE(op.x1, 30 - 1e-9) << op.text.toStdString();
        EXPECT_LE(op.x2, 189 + 1e-9) << op.text.toStdString();
        yMax = std::max(yMax, op.y1);
        if (!op.text.trimmed().isEmpty())
            cuvinte << op.text;
    }
    EXPECT_DOUBLE_EQ(yMax, 100 + 6 * (linii - 1));
    EXPECT_TRUE(cuvinte.contains(QStringLiteral("KX123456")));
    EXPECT_EQ(t.operatii(OperatieCanvas::Tip::Text).first().x1, 35) << "the first line is indented";
    EXPECT_FALSE(t.FontBold);
    EXPECT_FALSE(t.FontUnderline);
}
