// Every value stays inside its field: two applications alike but for their
// free texts, one with ordinary values and one with the longest real ones,
// are drawn page by page on a recording; on the long one no value may cover
// another text or a logo, nor leave the page's frame. No text of a page,
// a value or the form's own wording, filled or blank, touches a line.
#include "cerneala.h"
#include "formularfixture.h"

#include "printforms/cerere12.h"
#include "printforms/cererem12pag2.h"
#include "printforms/frmprint.h"
#include "printforms/frmprintm.h"
#include "printforms/dictmembrii.h"
#include "printforms/formular.h"
#include "printforms/paginim.h"
#include "support/calcreader.h"
#include "core/bd/catalog.h"

#include <QComboBox>
#include <QDir>
#include <QProcess>
#include <QRegularExpression>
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
// The holder's first name as long as the member editor takes it.
const QString Prenume30 = QStringLiteral("ALEXANDRU-CONSTANTIN MIHAI-GHE"); // 30
// A Romanian account: 24 characters.
const QString ContLung = QStringLiteral("RO98BBBB2C42118604951111");
// The largest amount of six digits, and a member's whole income of six.
const char* const SumaLunga = "999999.99";
const char* const SumaScurta = "1500";
// The town hall's locality: of 23 characters, and as long as its window takes.
const QString LocalitateLunga = QStringLiteral("Sfantu Gheorghe de Vale"); // 23
const QString LocalitateMaxima = QStringLiteral("Comuna Sfantu Gheorghe de Campie, satul Vadeni-Noi"); // 50

// A text `n` characters long that starts with `semn` (so that it is told
// from the others) and goes on in the widest capitals with diacritics, a
// blank after every eight; digits only for a field that takes digits.
QString valoareLaLimita(const QString& semn, int n, bool cifre = false)
{
    const QString umplutura = cifre ? QStringLiteral("9081726354") : QStringLiteral("WMŞĂÎŢWM ");
    QString v = semn;
    for (int i = 0; v.size() < n; ++i)
        v += umplutura.at(i % umplutura.size());
    v = v.left(n);
    if (v.endsWith(u' '))
        v[v.size() - 1] = u'W';
    return v;
}

// The values of one long family, by column: the same for each person but
// for a person's own number in front of the texts that the forms print
// more than once (so that each is found whole where it stands).
using ValoriFamilie = QHash<QString, QString>;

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

    static void localitate(const QString& nume)
    {
        BD().exec(QStringLiteral("UPDATE DatePrimarie SET Localitate = ?"), {nume});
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
             // The account holder's name as long as its column takes it.
             {QStringLiteral("NumeTitularCont"),
              v("POPESCU ION", (NumeLung + u' ' + PrenumeLung)
                                   .left(catalog::MarimeText(QStringLiteral("Cereri"), QStringLiteral("NumeTitularCont"))))},
             {QStringLiteral("Cont"), v("RO49AAAA1B31007593840000", ContLung)},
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
        membru(id, baza + 1, 1, cu(persoana, {{QStringLiteral("Prenume"), v("ION", Prenume30)}}), cu(strainatate, venit));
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

    // The long family `id` (holder, partner, two children at school, an
    // adult who entered) with the values given: the persons' texts each with
    // the person's number in front, so that each value is told where it stands.
    static void familieCu(qint64 id, const ValoriFamilie& v)
    {
        const auto p = [&](const char* c) { return Param(v.value(QString::fromLatin1(c))); };
        const qint64 baza = id * 10;
        Campuri familie, cerere{{QStringLiteral("ModPlata"), 2}, {QStringLiteral("Polita"), 1},
                                                 {QStringLiteral("DataCerere"), QDate(2024, 11, 28)},
                                                 {QStringLiteral("NrCerere"), 999999999}};
        for (const char* c : {"Strada", "Nr", "Bloc", "Sc", "Ap", "Localitate", "Judet", "Telefon", "Mobil"})
            familie.append({QString::fromLatin1(c), p(c)});
        familie.append({QStringLiteral("NrDosar"), 999999999});
        for (const char* c : {"NumeTitularCont", "Cont", "Banca", "SocietatePolita", "NrPolita"})
            cerere.append({QString::fromLatin1(c), p(c)});
        cerereCompleta(id, baza + 1, cerere, familie);
        // Every counted good of the goods tables, at the quantity given.
        if (const std::optional<Currency> c = Currency::parse(v.value(QStringLiteral("Cantitate"))))
            for (int bun = 9; bun <= 83; ++bun)
                insereaza(QStringLiteral("BifeText"), {{QStringLiteral("CerereID"), id}, {QStringLiteral("NrBifa"), bun},
                                                       {QStringLiteral("Valoare"), *c}});
        for (int m = 1; m <= 5; ++m) {
            const int rudenie = m == 1 ? 1 : m == 2 ? 2 : m <= 4 ? 3 : 4;
            const auto numarat = [&](const char* c) {
                const QString t = v.value(QString::fromLatin1(c));
                return t.isEmpty() ? Param() : Param(QString::number(m) + t.mid(1));
            };
            Campuri persoana{{QStringLiteral("CNP"), p("CNP")},
                                              {QStringLiteral("SerieBI"), p("SerieBI")},
                                              {QStringLiteral("NrBI"), p("NrBI")}};
            for (const char* c : {"Nume", "Prenume", "Eliberat"})
                persoana.append({QString::fromLatin1(c), numarat(c)});
            Campuri legatura{{QStringLiteral("CetatenieID"), 3}, {QStringLiteral("ResedintaID"), 2},
                                            {QStringLiteral("LucreazaAfara"), 1}, {QStringLiteral("LocuitAfara"), 1},
                                            {QStringLiteral("Studii"), 3}, {QStringLiteral("Venit"), *Currency::parse(QStringLiteral("999999.99"))}};
            for (const char* c : {"TaraCetatenie", "LocResedinta", "TaraResedinta", "Perioada1", "TaraAfara1", "Perioada11",
                                  "TaraAfara11", "Perioada2", "TaraAfara2", "Perioada22", "TaraAfara22", "UScolara",
                                  "LocScoala"})
                legatura.append({QString::fromLatin1(c), numarat(c)});
            if (m == 5)
                legatura.append({QStringLiteral("StareMembru"), 2});
            membru(id, baza + m, rudenie, persoana, legatura);
        }
    }

    // The town hall's data of the commitment's header, as long as its
    // windows take them (`real` false), or long as a town hall's really are:
    // locality, street, number, county, fiscal code, postal code, social
    // worker, e-mail.
    static QStringList primarieCu(bool real)
    {
        QStringList primarie;
        for (const auto& [coloana, fereastra, realist] :
             {std::tuple<const char*, int, const char*>{"Localitate", 50, "Comuna Sfantu Gheorghe de Campie, satul Vadeni-Noi"},
              {"Str", 50, "Bulevardul Eroilor Revoluţiei din Decembrie 1989"},
              {"Nr", 50, "123A bis"},
              {"Judet", 0, "Caraş-Severin"},
              {"CodFiscal", 50, "RO 4322123"},
              {"CodPostal", 10, "327045"},
              {"AsSocial", 50, "ŞTEFĂNESCU-ŢÂRŢĂRESCU MĂDĂLINA-ŞTEFANIA"},
              {"Email", 50, "asistenta.sociala@primaria-sfantugheorghe.ro"}}) {
            const int n = catalog::LimitaText(QStringLiteral("DatePrimarie"), QString::fromLatin1(coloana), fereastra);
            primarie << (real ? QString::fromUtf8(realist)
                              : valoareLaLimita(QStringLiteral("P") + QChar(char16_t(u'A' + primarie.size())), n));
            BD().exec(QStringLiteral("UPDATE DatePrimarie SET ") + QString::fromLatin1(coloana) + QStringLiteral(" = ?"),
                      {primarie.last()});
        }
        return primarie;
    }

    // Prints every page of the form's window to the PDF `nume` in
    // `artefacte` through its "Fisier PDF..." choice, keeps its pages as
    // pictures beside it, and returns the file's path.
    QString tiparestePdf(FereastraFormular& f, const QDir& artefacte, const QString& nume)
    {
        f.cboPrinters->setCurrentIndex(f.cboPrinters->findText(QStringLiteral("Fisier PDF...")));
        const QString cale = artefacte.filePath(nume + QStringLiteral(".pdf"));
        QFile::remove(cale);
        sui->text(cale);
        f.cmdPrintTot->click();
        const QString pastrat = keepPages(cale, artefacte.path());
        EXPECT_TRUE(pastrat.isEmpty()) << pastrat.toStdString();
        return cale;
    }

    // Every page of a form: kinds 1 to 4 through the application form's
    // plan (3 and 4 blank, of no application), "1a" and "1a-gol" through
    // the modification form's.
    static QList<RecordingCanvas> pagini(const QString& forma, qint64 cerere)
    {
        QList<RecordingCanvas> rez;
        if (forma.startsWith(QLatin1String("1a"))) {
            const bool gol = forma == QLatin1String("1a-gol");
            ContextTiparire ctx = context(1, gol ? 0 : cerere);
            if (gol)
                ctx.TipFormular = TipFormular::ModificareGoala;
            ctx.AngajamentPlata = 1;
            ctx.NrCerereTiparita = 1;
            ctx.DictMembrii = std::make_shared<DictMembrii>(DictMembrii::Citeste(cerere));
            const int n = PaginiM::NumarPagini(ctx.DictMembrii->Count(), true, CerereM12::Pagina2TineMembrul(ctx));
            for (int p = 0; p < n; ++p) {
                RecordingCanvas t(false);
                PaginiM::TiparestePagina(t, ctx, p);
                rez.append(t);
            }
            return rez;
        }
        const int tip = forma.toInt();
        ContextTiparire ctx = context(tip, tip > 2 ? 0 : cerere);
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
    double rezerva; // how near a letter may come: half the pen and a hair of paper
};

// The solid lines of a page, a rectangle as its four sides (dotted lines are
// for writing by hand: a value may stand on one). A letter keeps 0.1 mm of
// paper from a line's edge: half the pen's width (on paper, 600 dots an
// inch) and 0.1 mm from its middle.
QList<Segment> liniiPline(const RecordingCanvas& t)
{
    QList<Segment> rez;
    for (const OperatieCanvas& op : t.operatii()) {
        if (op.stare.DrawStyle != 0)
            continue;
        const double r = op.stare.DrawWidth * 25.4 / 600 / 2 + 0.1;
        const double xa = std::min(op.x1, op.x2), xb = std::max(op.x1, op.x2);
        const double ya = std::min(op.y1, op.y2), yb = std::max(op.y1, op.y2);
        if (op.tip == OperatieCanvas::Tip::Linie)
            rez.append({xa, ya, xb, yb, r});
        else if (op.tip == OperatieCanvas::Tip::Dreptunghi)
            rez.append({{xa, ya, xb, ya, r}, {xa, yb, xb, yb, r}, {xa, ya, xa, yb, r}, {xb, ya, xb, yb, r}});
    }
    return rez;
}

// The line a row of cells stands on: the cells' marks end on it.
bool bazaCelule(const Segment& l, const QList<Segment>& linii)
{
    return l.y1 == l.y2 && std::count_if(linii.begin(), linii.end(), [&](const Segment& o) {
                               return o.x1 == o.x2 && o.y2 == l.y1 && o.x1 >= l.x1 && o.x1 <= l.x2 && o.y2 - o.y1 < 5;
                           }) >= 2;
}

// A line through the letters or touching them: a divider between two boxes
// as much as a row's rule or a frame.
bool atinge(const Segment& l, const QRectF& litere)
{
    const QRectF r = litere.adjusted(-l.rezerva, -l.rezerva, l.rezerva, l.rezerva);
    if (l.x1 == l.x2)
        return l.x1 > r.left() && l.x1 < r.right() && l.y1 < r.bottom() && r.top() < l.y2;
    if (l.y1 == l.y2)
        return l.y1 > r.top() && l.y1 < r.bottom() && l.x1 < r.right() && r.left() < l.x2;
    return false;
}

// No text of a page has a letter on a line or touching one: a divider
// between two boxes, a row's rule, a frame. Each letter is measured on its
// own, so a line under a stretch of a long text is tried against the letters
// above it only. Each text that touches a line is reported with the texts of
// its row and the line.
void niciUnTextPeLinii(const RecordingCanvas& t, const std::string& unde)
{
    const QList<Segment> linii = liniiPline(t);
    const QList<OperatieCanvas> texte = t.operatii(OperatieCanvas::Tip::Text);
    for (const OperatieCanvas& op : texte) {
        if (op.text.trimmed().isEmpty())
            continue;
        const double baza = LiniaDeBaza(op);
        const QList<QRectF> litere = LitereCaractere(op);
        const QRectF tot = LitereText(op);
        const auto peLinie = [&](const Segment& l) {
            if (!atinge(l, tot))
                return false;
            for (const QRectF& litera : litere) {
                // A descender may reach through the line its row of cells
                // stands on, as handwriting does; the letters stand above it.
                QRectF r = litera;
                if (bazaCelule(l, linii))
                    r.setBottom(std::min(r.bottom(), baza));
                if (!r.isEmpty() && atinge(l, r))
                    return true;
            }
            return false;
        };
        for (const Segment& l : linii) {
            if (peLinie(l)) {
                QString rand;
                for (const OperatieCanvas& o : texte)
                    if (qAbs(o.y1 - op.y1) < 0.01)
                        rand += o.text;
                ADD_FAILURE() << unde << ": \"" << op.text.toStdString() << "\" of \"" << rand.toStdString()
                              << "\" at x " << op.x1 << " y " << op.y1 << " (" << op.stare.FontName.toStdString()
                              << " " << op.stare.FontSize << ") touches the line " << l.x1 << "," << l.y1 << " - "
                              << l.x2 << "," << l.y2;
                break;
            }
        }
    }
}

// One page of a long family against the same page of the ordinary one: no
// letter of the page below the least size a form prints, no text on a line
// or a logo, and none of the long family's own values over another text or
// off the page's frame.
void verificaPagina(const RecordingCanvas& t, const RecordingCanvas& scurt, const std::string& unde)
{
    // The page's frame: its rightmost and lowest line.
    double dreapta = 0, jos = 0;
    for (const OperatieCanvas& l : t.operatii()) {
        if (l.tip == OperatieCanvas::Tip::Linie || l.tip == OperatieCanvas::Tip::Dreptunghi) {
            dreapta = std::max({dreapta, l.x1, l.x2});
            jos = std::max({jos, l.y1, l.y2});
        }
    }
    QList<Cutie> obstacole;
    for (const OperatieCanvas& op : t.operatii(OperatieCanvas::Tip::Text)) {
        if (op.text.trimmed().isEmpty())
            continue;
        obstacole.append(cerneala(op));
        EXPECT_GE(op.stare.FontSize, MarimeMinima - 1e-9)
            << unde << ": \"" << op.text.toStdString() << "\" at x " << op.x1 << " y " << op.y1 << " in "
            << op.stare.FontSize << " pt";
    }
    for (const OperatieCanvas& img : t.operatii(OperatieCanvas::Tip::Imagine))
        obstacole.append({img.x1, img.y1, img.x2, img.y2, QStringLiteral("<logo>")});
    // A block that long values made taller still ends on the sheet, above
    // the printer's margin.
    for (const OperatieCanvas& op : t.operatii())
        EXPECT_LE(std::max(op.y1, op.y2), 287) << unde << ": \"" << op.text.toStdString() << "\" ends too low";

    // No text of the page, fixed or not, touches a logo.
    for (const OperatieCanvas& img : t.operatii(OperatieCanvas::Tip::Imagine)) {
        for (const OperatieCanvas& op : t.operatii(OperatieCanvas::Tip::Text)) {
            if (!op.text.trimmed().isEmpty()) {
                EXPECT_FALSE(seSuprapun(cerneala(op), {img.x1, img.y1, img.x2, img.y2, {}}))
                    << unde << ": \"" << op.text.toStdString() << "\" touches a logo";
            }
        }
    }
    // No text of the page, a value or the form's own wording, has a
    // letter on a line or touching one.
    niciUnTextPeLinii(t, unde);
    const QStringList texteFormular = scurt.texte();
    for (const Cutie& v : valoriProprii(t, scurt)) {
        // The form's own wording that a taller block moved keeps where it
        // reaches across; a value keeps inside the page's frame.
        if (!texteFormular.contains(v.text)) {
            EXPECT_GE(v.x1, 0) << unde << ": " << v.text.toStdString();
            EXPECT_LE(v.x2, std::min(dreapta + 1, 205.0)) << unde << ": " << v.text.toStdString();
            EXPECT_LE(v.y2, std::max(jos + 1, 20.0)) << unde << ": " << v.text.toStdString();
        }
        for (const Cutie& o : obstacole) {
            if (o.x1 == v.x1 && o.y1 == v.y1 && o.text == v.text)
                continue;
            EXPECT_FALSE(seSuprapun(v, o)) << unde << ": \"" << v.text.toStdString() << "\" at x " << v.x1 << " y "
                                           << v.y1 << " covers \"" << o.text.toStdString() << "\" at x " << o.x1
                                           << " y " << o.y1;
        }
    }
}

} // namespace

TEST_F(Incadrare, EveryLongValueStaysInsideItsFieldOnEveryPage)
{
    for (const QString& forma : {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("1a")}) {
        localitate(QStringLiteral("Vadeni"));
        const QList<RecordingCanvas> scurte = pagini(forma, 1);
        for (const QString& loc : {LocalitateLunga, LocalitateMaxima}) {
            localitate(loc);
            const QList<RecordingCanvas> lungi = pagini(forma, 2);
            ASSERT_EQ(scurte.size(), lungi.size()) << forma.toStdString();
            for (qsizetype p = 0; p < lungi.size(); ++p)
                verificaPagina(lungi[p], scurte[p],
                               "form " + forma.toStdString() + ", page " + std::to_string(p + 1) + ", " +
                                   loc.toStdString());
        }
    }
}

// Every text a page writes, at the longest its editor takes (the column's
// size, or the window's smaller limit): table, column, the window's limit.
struct CampLimita {
    const char* tabela;
    const char* coloana;
    int fereastra;
    bool cifre = false;
};
const CampLimita CampuriLaLimita[] = {
    {"Familii", "Strada", 50},       {"Familii", "Nr", 10},        {"Familii", "Bloc", 0},
    {"Familii", "Sc", 10},           {"Familii", "Ap", 10},        {"Familii", "Localitate", 50},
    {"Familii", "Judet", 50},        {"Familii", "Telefon", 0},    {"Familii", "Mobil", 0},
    {"Cereri", "NumeTitularCont", 50}, {"Cereri", "Cont", 50},     {"Cereri", "Banca", 34},
    {"Cereri", "SocietatePolita", 0}, {"Cereri", "NrPolita", 0},
    // The person editors: the member window and the person window.
    {"Membrii", "Nume", 50},         {"Membrii", "Prenume", 50},   {"Membrii", "CNP", 13, true},
    {"Membrii", "SerieBI", 5},       {"Membrii", "NrBI", 10, true}, {"Membrii", "Eliberat", 50},
    {"CereriMembrii", "TaraCetatenie", 50}, {"CereriMembrii", "LocResedinta", 50},
    {"CereriMembrii", "TaraResedinta", 50}, {"CereriMembrii", "Perioada1", 0},
    {"CereriMembrii", "TaraAfara1", 0}, {"CereriMembrii", "Perioada11", 0}, {"CereriMembrii", "TaraAfara11", 0},
    {"CereriMembrii", "Perioada2", 0}, {"CereriMembrii", "TaraAfara2", 0}, {"CereriMembrii", "Perioada22", 0},
    {"CereriMembrii", "TaraAfara22", 0},
    {"CereriMembrii", "UScolara", 50}, {"CereriMembrii", "LocScoala", 50},
};


ValoriFamilie valoriLaLimita()
{
    ValoriFamilie v;
    int i = 0;
    for (const CampLimita& c : CampuriLaLimita) {
        const int n = catalog::LimitaText(QString::fromLatin1(c.tabela), QString::fromLatin1(c.coloana), c.fereastra);
        const QString semn =
            c.cifre ? QString() : QString(QChar(char16_t(u'A' + i % 26))) + QChar(char16_t(u'A' + i / 26));
        if (!c.cifre)
            ++i;
        v.insert(QString::fromLatin1(c.coloana), valoareLaLimita(semn, n, c.cifre));
    }
    // A quantity as wide as the goods window's cells take: eleven whole
    // digits with four decimals (the store gives back no more exactly).
    v.insert(QStringLiteral("Cantitate"), QStringLiteral("99999999999.9999"));
    return v;
}

// Long values as a register really holds them: a school with its patron's
// name and its town, diacritics, names of two parts.
ValoriFamilie valoriReale()
{
    return {
        {QStringLiteral("Strada"), QStringLiteral("Aleea Eroilor Revoluţiei din Decembrie 1989 nr. 2")},
        {QStringLiteral("Nr"), QStringLiteral("123A bis")},
        {QStringLiteral("Bloc"), QStringLiteral("B12 scara Vest")},
        {QStringLiteral("Sc"), QStringLiteral("1234567890")},
        {QStringLiteral("Ap"), QStringLiteral("123 bis")},
        {QStringLiteral("Localitate"), QStringLiteral("Sfântu Gheorghe de Câmpie, sat Văleni-Noi")},
        {QStringLiteral("Judet"), QStringLiteral("Caraş-Severin (Banatul Montan)")},
        {QStringLiteral("Telefon"), QStringLiteral("0268111222")},
        {QStringLiteral("NumeTitularCont"), QStringLiteral("ŞTEFĂNESCU-ŢÂRŢĂRESCU MĂDĂLINA")},
        {QStringLiteral("Cont"), QStringLiteral("RO49AAAA1B31007593840000")},
        {QStringLiteral("Banca"), QStringLiteral("Banca Comercială Română Braşov")},
        {QStringLiteral("SocietatePolita"), QStringLiteral("Pool-ul de Asigurare Împotriva Dezastrelor")},
        {QStringLiteral("NrPolita"), QStringLiteral("RA-065-1234567")},
        {QStringLiteral("Nume"), QStringLiteral("ŞTEFĂNESCU-ŢÂRŢĂRESCU")},
        {QStringLiteral("Prenume"), QStringLiteral("MĂDĂLINA-ŞTEFANIA ÎNGERAŞ")},
        {QStringLiteral("CNP"), QStringLiteral("2800101080011")},
        {QStringLiteral("SerieBI"), QStringLiteral("MW")},
        {QStringLiteral("NrBI"), QStringLiteral("1234567890")},
        {QStringLiteral("Eliberat"), QStringLiteral("SPCLEP SFÂNTU GHEORGHE CÂMPIE")},
        {QStringLiteral("TaraCetatenie"), QStringLiteral("Republica Democrată Congo")},
        {QStringLiteral("LocResedinta"), QStringLiteral("Villafranca del Penedès")},
        {QStringLiteral("TaraResedinta"), QStringLiteral("Regatul Spaniei")},
        {QStringLiteral("Perioada1"), QStringLiteral("01.2019 - 12.2021, sezonier")},
        {QStringLiteral("TaraAfara1"), QStringLiteral("Marele Ducat al Luxemburgului")},
        {QStringLiteral("Perioada11"), QStringLiteral("03.2020 - 11.2022")},
        {QStringLiteral("TaraAfara11"), QStringLiteral("Regatul Unit al Marii Britanii")},
        {QStringLiteral("Perioada2"), QStringLiteral("02.2022 - 10.2023, cules de căpşuni şi sparanghel")},
        {QStringLiteral("TaraAfara2"), QStringLiteral("Republica Federală Germania")},
        {QStringLiteral("Perioada22"), QStringLiteral("04.2023 - 09.2024, îngrijitoare bătrâni")},
        {QStringLiteral("TaraAfara22"), QStringLiteral("Regatul Ţărilor de Jos (Olanda)")},
        {QStringLiteral("UScolara"), QStringLiteral("Şcoala Gimnazială nr. 5 \"Mihai Eminescu\" Sfântu Gh.")},
        {QStringLiteral("LocScoala"), QStringLiteral("Sfântu Gheorghe de Câmpie, sat Văleni-Noi, jud. CS")},
        {QStringLiteral("Cantitate"), QStringLiteral("12500.75")},
    };
}

// The whole text of a form's pages without blanks, in the order written.
QString textFaraBlancuri(const QList<RecordingCanvas>& pagini)
{
    QString rez;
    for (const RecordingCanvas& t : pagini)
        for (const OperatieCanvas& op : t.operatii(OperatieCanvas::Tip::Text))
            rez += op.text;
    return rez.remove(QRegularExpression(QStringLiteral("\\s")));
}

// Every page of the three forms with every value as long as its editor
// takes it (wide capitals with diacritics), and with long values as a
// register really holds them (a school's whole name and town): no letter
// below the least size, every value printed whole, nothing over another
// text, a line or a logo.
TEST_F(Incadrare, EveryValueAtItsLimitPrintsWholeAtTheLeastSizeOrMore)
{
    localitate(QStringLiteral("Vadeni"));
    QHash<QString, QList<RecordingCanvas>> scurte;
    for (const QString& forma : {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("1a"), QStringLiteral("3"),
                                 QStringLiteral("4"), QStringLiteral("1a-gol")})
        scurte.insert(forma, pagini(forma, 1));
    // A good of each goods table named longer than its row holds at 10
    // points left of the quantities' rule that the wide quantity moves.
    for (const int bun : {11, 23, 85})
        BD().exec(QStringLiteral("UPDATE ListaBife SET Denumire = ? WHERE NrBifa = ?"),
                  {QStringLiteral("Autoturisme, autoutilitare, autocamioane de orice fel, motociclete, scutere si remorci cu vechime sub 10 ani"),
                   bun});
    const std::pair<const char*, ValoriFamilie> familii[] = {{"at the limit", valoriLaLimita()},
                                                            {"real", valoriReale()}};
    qint64 id = 3;
    for (const auto& [nume, valori] : familii) {
        familieCu(id, valori);
        const QStringList primarie = primarieCu(nume == std::string("real"));
        for (const QString& forma : {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("1a")}) {
            const QList<RecordingCanvas> lungi = pagini(forma, id);
            ASSERT_EQ(lungi.size(), scurte[forma].size()) << forma.toStdString();
            for (qsizetype p = 0; p < lungi.size(); ++p)
                verificaPagina(lungi[p], scurte[forma][p],
                               std::string(nume) + ", form " + forma.toStdString() + ", page " + std::to_string(p + 1));
            // Each value the form prints, whole: the persons' with their own number in front.
            const QString text = textFaraBlancuri(lungi);
            QStringList asteptate;
            for (const char* c : {"Strada", "Nr", "Bloc", "Sc", "Ap", "Localitate", "Judet", "Telefon", "CNP", "SerieBI",
                                  "NrBI", "SocietatePolita", "NrPolita"})
                asteptate << valori.value(QString::fromLatin1(c));
            // The payment into an account and the commitment's header: the
            // application form and the modification form.
            if (forma != QLatin1String("2")) {
                for (const char* c : {"NumeTitularCont", "Cont", "Banca"})
                    asteptate << valori.value(QString::fromLatin1(c));
                asteptate << primarie[4] << primarie[5] << primarie[6] << primarie[7];
            }
            // The holder and the children's names, identity and schools.
            for (const int m : {1, 3, 4}) {
                for (const char* c : {"Nume", "Prenume", "Eliberat", "UScolara", "LocScoala"}) {
                    if (m == 1 && (c == std::string("UScolara") || c == std::string("LocScoala")))
                        continue;
                    if (forma == QLatin1String("1a") && m > 1)
                        continue;
                    if (m > 1 && c == std::string("Eliberat"))
                        continue;
                    asteptate << QString::number(m) + valori.value(QString::fromLatin1(c)).mid(1);
                }
            }
            if (forma != QLatin1String("1a"))
                for (const char* c : {"TaraCetatenie", "LocResedinta", "TaraResedinta", "Perioada1", "TaraAfara1",
                                      "Perioada11", "TaraAfara11", "Perioada2", "TaraAfara2", "Perioada22",
                                      "TaraAfara22"})
                    asteptate << QStringLiteral("1") + valori.value(QString::fromLatin1(c)).mid(1);
            // The goods' quantities, on the application form's goods tables.
            if (forma == QLatin1String("1")) {
                const QString cantitate = TextSuma(
                    BD().query(QStringLiteral("SELECT Valoare FROM BifeText WHERE CerereID = ?"), {id})
                        .at(0)
                        .currency(QStringLiteral("Valoare")));
                int cantitati = 0;
                for (const RecordingCanvas& t : lungi)
                    cantitati += int(t.texte().count(cantitate));
                EXPECT_EQ(cantitati, 75) << nume << ": every quantity \"" << cantitate.toStdString() << "\" whole";
            }
            for (const QString& v : asteptate) {
                QString faraBlancuri = v;
                faraBlancuri.remove(QRegularExpression(QStringLiteral("\\s")));
                EXPECT_TRUE(text.contains(faraBlancuri)) << nume << ", form " << forma.toStdString() << ": \""
                                                         << v.toStdString() << "\" is not printed whole";
            }
        }
        // The blank forms with the town hall's data at the same lengths.
        for (const QString& forma : {QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("1a-gol")}) {
            const QList<RecordingCanvas> goale = pagini(forma, id);
            const QList<RecordingCanvas> obisnuite = scurte.value(forma);
            ASSERT_EQ(goale.size(), obisnuite.size()) << forma.toStdString();
            for (qsizetype p = 0; p < goale.size(); ++p)
                verificaPagina(goale[p], obisnuite[p],
                               std::string(nume) + ", blank form " + forma.toStdString() + ", page " + std::to_string(p + 1));
        }
        ++id;
    }
}

// The dwelling models come from a list the office may edit: seven models,
// one as long as the list's column takes and one as long as a real one
// may be, wrap inside their rows at the least size or more, every letter
// printed; the rows grow, and the blocks under them (with their marks) move
// down clear of them, on the application, the inquiry and their blank
// forms. Page 2 of the modification form ends with the first changed
// member's block a few mm above the sheet's margin: its blocks take up the
// free room between them first, and it holds models as long as real ones
// may be (three and four lines); longer ones send the member's block on.
TEST_F(Incadrare, DwellingModelsAsLongAsTheirListTakesWrapInTheirRows)
{
    const auto modele = [](const QStringList& texte) {
        BD().exec(QStringLiteral("DELETE FROM DateGen WHERE Tip = 4"));
        for (qsizetype i = 0; i < texte.size(); ++i)
            BD().exec(QStringLiteral("INSERT INTO DateGen (Tip, DataID, Continut, Ordine) VALUES (4, ?, ?, ?)"),
                      {i + 1, texte[i], i + 1});
    };
    const QStringList obisnuite{QStringLiteral("CASA CU CURTE"), QStringLiteral("CASA FARA CURTE"),
                                QStringLiteral("APARTAMENT LA BLOC"), QStringLiteral("LOCUINTA SOCIALA"),
                                QStringLiteral("LOCUINTA DE SERVICIU"), QStringLiteral("LOCUINTA DE NECESITATE"),
                                QStringLiteral("INSTITUTIONALIZAT/NU ARE LOCUINTA")};
    QStringList lungi = obisnuite;
    lungi[1] = valoareLaLimita(QStringLiteral("MZ"), catalog::MarimeText(QStringLiteral("DateGen"), QStringLiteral("Continut")));
    lungi[4] = QStringLiteral("LOCUINTA DE SERVICIU ATRIBUITA DE PRIMARIE PE DURATA CONTRACTULUI DE MUNCA");
    // The family lives in the models after the long ones: their marks move down with their rows.
    for (const int cod : {3, 6})
        insereaza(QStringLiteral("Locuinte"), {{QStringLiteral("CerereID"), 2}, {QStringLiteral("Cod"), cod}});
    const QStringList forme{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("1a"), QStringLiteral("3"),
                            QStringLiteral("4"), QStringLiteral("1a-gol")};
    modele(obisnuite);
    QHash<QString, QList<RecordingCanvas>> scurte;
    for (const QString& forma : forme)
        scurte.insert(forma, pagini(forma, 2));
    QStringList reale = obisnuite;
    reale[1] = QStringLiteral("LOCUINTA DE SERVICIU ATRIBUITA DE PRIMARIE PE DURATA CONTRACTULUI DE MUNCA, "
                              "IN IMOBILUL CONSILIULUI LOCAL DIN SATUL VADENI-NOI");
    reale[4] = lungi[4];
    for (const QString& forma : forme) {
        const bool modificare = forma.startsWith(QLatin1String("1a"));
        modele(modificare ? reale : lungi);
        const QList<RecordingCanvas> lungiPagini = pagini(forma, 2);
        ASSERT_EQ(lungiPagini.size(), scurte[forma].size()) << forma.toStdString();
        int cuModele = 0;
        for (qsizetype p = 0; p < lungiPagini.size(); ++p) {
            const RecordingCanvas& t = lungiPagini[p];
            if (!t.texte().contains(QStringLiteral("Model locuinta:")))
                continue;
            ++cuModele;
            const std::string unde = "form " + forma.toStdString() + ", page " + std::to_string(p + 1);
            verificaPagina(t, scurte[forma][p], unde);
            const QString text = textFaraBlancuri({t});
            for (const QString& m : modificare ? reale : lungi)
                EXPECT_TRUE(text.contains(QString(m).remove(u' '))) << unde << ": \"" << m.toStdString() << "\"";
            // Each model's letters inside its row, the marks in theirs: the
            // rows are the rectangles from the block's left, in order.
            QList<QRectF> randuri;
            for (const OperatieCanvas& op : t.operatii(OperatieCanvas::Tip::Dreptunghi)) {
                const QRectF r = QRectF(QPointF(op.x1, op.y1), QPointF(op.x2, op.y2)).normalized();
                if (qAbs(r.width() - 54) < 0.01 && qAbs(r.left() - 31) < 0.01)
                    randuri << r;
            }
            ASSERT_EQ(randuri.size(), 7) << unde;
            for (const OperatieCanvas& op : t.operatii(OperatieCanvas::Tip::Text)) {
                const QRectF l = LitereText(op);
                const auto rand = std::find_if(randuri.begin(), randuri.end(), [&](const QRectF& r) {
                    return r.intersects(l);
                });
                if (rand == randuri.end() || op.text.trimmed().isEmpty())
                    continue;
                EXPECT_TRUE(rand->adjusted(0.1, 0.1, -0.1, -0.1).contains(l))
                    << unde << ": \"" << op.text.toStdString() << "\" leaves its row";
                if (op.text == QLatin1String("X")) {
                    const qsizetype k = rand - randuri.begin();
                    EXPECT_TRUE(k == 2 || k == 5) << unde << ": a mark in row " << k + 1;
                }
            }
            EXPECT_GT(randuri[1].height(), 3.75 + (modificare ? 4 : 10)) << unde << ": the long model's row grows";
            EXPECT_GT(randuri[4].height(), 3.75 + 2) << unde << ": the long model's row grows";
        }
        EXPECT_EQ(cuModele, 1) << forma.toStdString();
    }

    // A model as long as the list's column takes leaves no room on page 2
    // of the modification form for the first member's block: it moves to
    // the first member page, which numbers its blocks from 1, and every
    // page keeps on the sheet.
    modele(lungi);
    const auto numereMembri = [](const RecordingCanvas& t) {
        QStringList n;
        for (const OperatieCanvas& op : t.operatii(OperatieCanvas::Tip::Text))
            if (qAbs(op.x1 - 30) < 0.01 && op.text.endsWith(u'.'))
                n << op.text;
        return n;
    };
    for (const QString& forma : {QStringLiteral("1a"), QStringLiteral("1a-gol")}) {
        const QList<RecordingCanvas> p = pagini(forma, 2);
        ASSERT_GE(p.size(), 5) << forma.toStdString();
        EXPECT_EQ(numereMembri(scurte[forma][1]), QStringList{QStringLiteral("1.")}) << forma.toStdString();
        EXPECT_TRUE(numereMembri(p[1]).isEmpty()) << forma.toStdString() << ": a member's block on page 2";
        EXPECT_EQ(numereMembri(p[2]), QStringList({QStringLiteral("1."), QStringLiteral("2."), QStringLiteral("3.")}))
            << forma.toStdString();
        const QString text = textFaraBlancuri({p[1]});
        for (const QString& m : lungi)
            EXPECT_TRUE(text.contains(QString(m).remove(u' '))) << forma.toStdString() << ": \"" << m.toStdString() << "\"";
        for (qsizetype i = 0; i < p.size(); ++i)
            verificaPagina(p[i], i < scurte[forma].size() ? scurte[forma][i] : RecordingCanvas(false),
                           "form " + forma.toStdString() + " with the longest model, page " + std::to_string(i + 1));
    }
}

// The forms' own wording keeps off the lines as the values do: every text
// of every page of the three forms printed blank, with the town hall's
// longest locality.
TEST_F(Incadrare, EveryTextOfTheBlankFormsKeepsOffTheLines)
{
    localitate(LocalitateMaxima);
    for (const QString& forma : {QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("1a-gol")}) {
        const QList<RecordingCanvas> goale = pagini(forma, 2);
        ASSERT_FALSE(goale.isEmpty()) << forma.toStdString();
        for (qsizetype p = 0; p < goale.size(); ++p)
            niciUnTextPeLinii(goale[p], "blank form " + forma.toStdString() + ", page " + std::to_string(p + 1));
    }
}

// The personal-data notice of the three forms names the town hall's
// service: with no locality, a short one, one of 23 characters and one as
// long as the town hall's window takes, every word of it keeps clear of
// every line of its page and of every other text, and a margin from the
// frame's right side.
TEST_F(Incadrare, ThePersonalDataNoticeWrapsInsideItsFrame)
{
    for (const QString& loc : {QString(), QStringLiteral("Vadeni"), LocalitateLunga, LocalitateMaxima}) {
        localitate(loc);
        for (const QString& forma : {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("1a")}) {
            int pagini12 = 0;
            for (const RecordingCanvas& t : pagini(forma, 1)) {
                if (!t.texte().join(u' ').contains(QStringLiteral("ANPIS/AJPIS")))
                    continue;
                ++pagini12;
                const std::string unde = "form " + forma.toStdString() + ", \"" + loc.toStdString() + "\"";
                const QList<Segment> linii = liniiPline(t);
                // The notice: from its first word to the web address after it.
                const QList<OperatieCanvas> texte = t.operatii(OperatieCanvas::Tip::Text);
                qsizetype prim = -1, ultim = -1;
                for (qsizetype i = 0; i < texte.size(); ++i) {
                    if (prim < 0 && (texte[i].text.startsWith(QLatin1String("Am luat ")) ||
                                     (texte[i].text == QLatin1String("Am") && i + 1 < texte.size() &&
                                      texte[i + 1].text == QLatin1String("luat"))))
                        prim = i;
                    if (prim >= 0 && ultim < 0 && texte[i].text.startsWith(QLatin1String("Pentru informatii")))
                        ultim = i;
                }
                ASSERT_GE(prim, 0) << unde;
                ASSERT_GT(ultim, prim) << unde;
                for (qsizetype i = prim; i <= ultim; ++i) {
                    const OperatieCanvas& op = texte[i];
                    if (op.text.trimmed().isEmpty())
                        continue;
                    const QRectF litere = LitereText(op);
                    QRectF peLinie = litere;
                    peLinie.setBottom(std::min(litere.bottom(), LiniaDeBaza(op)));
                    for (const Segment& l : linii)
                        EXPECT_FALSE(atinge(l, bazaCelule(l, linii) ? peLinie : litere))
                            << unde << ": \"" << op.text.toStdString() << "\" at x " << op.x1 << " y " << op.y1
                            << " touches the line " << l.x1 << "," << l.y1 << " - " << l.x2 << "," << l.y2;
                    // Nor near the frame's right side: a paragraph keeps a margin in its frame.
                    for (const Segment& l : linii) {
                        if (l.x1 == l.x2 && l.x1 >= litere.right() && l.y1 < litere.bottom() && litere.top() < l.y2) {
                            EXPECT_GE(l.x1 - litere.right(), 1) << unde << ": \"" << op.text.toStdString()
                                                                 << "\" ends near the frame at x " << l.x1;
                        }
                    }
                    for (qsizetype j = 0; j < i; ++j)
                        EXPECT_FALSE(!texte[j].text.trimmed().isEmpty() && LitereText(texte[j]).intersects(litere))
                            << unde << ": \"" << op.text.toStdString() << "\" covers \"" << texte[j].text.toStdString()
                            << "\"";
                }
            }
            EXPECT_EQ(pagini12, 1) << forma.toStdString();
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
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), tiparestePdf(f, artefacte, nume), QStringLiteral("-")});
        p.waitForFinished(60000);
        return QString::fromUtf8(p.readAllStandardOutput());
    };
    // A long amount is shared among its boxes and a long text among its
    // cells: read back without the blanks between the boxes.
    const auto faraSpatii = [](QString s) { return s.remove(QRegularExpression(QStringLiteral("\\s"))); };
    localitate(LocalitateLunga);
    frmPrint cerere(1, 2);
    const QString textCerere = tipareste(cerere, QStringLiteral("cerere"));
    EXPECT_TRUE(faraSpatii(textCerere).contains(QStringLiteral("999999,99")));
    EXPECT_TRUE(faraSpatii(textCerere).contains(QStringLiteral("77999999,22"))) << "the family's total";
    EXPECT_TRUE(textCerere.simplified().contains(QStringLiteral("SPAS Sfantu Gheorghe de Vale/ANPIS/AJPIS")));
    frmPrint ancheta(2, 2);
    const QString textAncheta = tipareste(ancheta, QStringLiteral("ancheta"));
    EXPECT_TRUE(faraSpatii(textAncheta).contains(QStringLiteral("999999,99")));
    EXPECT_TRUE(textAncheta.simplified().contains(QStringLiteral("SPAS Sfantu Gheorghe de Vale/ANPIS/AJPIS")));
    frmPrintM modificare(1, 2);
    modificare.resize(1000, 700);
    modificare.grab().save(artefacte.filePath(QStringLiteral("fereastra-modificare.png")));
    const QString textModificare = tipareste(modificare, QStringLiteral("modificare"));
    EXPECT_TRUE(faraSpatii(textModificare).contains(QStringLiteral("999999,99")));
    EXPECT_TRUE(faraSpatii(textModificare).contains(QStringLiteral("123456")));
    EXPECT_TRUE(faraSpatii(textModificare).contains(faraSpatii(Prenume30)));
    EXPECT_TRUE(faraSpatii(textModificare).contains(ContLung));
    EXPECT_TRUE(sui->messages().contains(QStringLiteral("Cele %1 pagini au fost salvate in fisierul PDF:\n")
                                             .arg(modificare.nrPagini()) +
                                         QDir::toNativeSeparators(artefacte.filePath(QStringLiteral("modificare.pdf")))));
}

// The three forms of the family at the limit and of the real long one
// printed through their windows' "Fisier PDF...": no word of the file in a
// size below the least a form prints (a word's box is its size times the
// face's height, 1.107 for the serif face, 1.117 for the sans), and the
// real school's name and staircase read back whole. The files and their
// pages stay in the build folder's artefacte/formulare/limita, to look at.
TEST_F(Incadrare, TheFormsAtTheLimitPrintToPdfAtTheLeastSizeOrMore)
{
    setariInMemorie().AngajamentPlata = 1;
    setariInMemorie().NrCerereTiparita = 1;
    setariInMemorie().DataCerereTiparita = 2;
    const QDir artefacte(QStringLiteral(KESTROVA_ARTEFACTE "/limita"));
    QDir().mkpath(artefacte.path());
    const std::pair<const char*, ValoriFamilie> familii[] = {{"limita", valoriLaLimita()}, {"real", valoriReale()}};
    qint64 id = 3;
    for (const auto& [nume, valori] : familii) {
        familieCu(id, valori);
        primarieCu(nume == std::string("real"));
        frmPrint cerere(1, id);
        frmPrint ancheta(2, id);
        frmPrintM modificare(1, id);
        const std::pair<FereastraFormular*, const char*> ferestre[] = {
            {&cerere, "cerere"}, {&ancheta, "ancheta"}, {&modificare, "modificare"}};
        for (const auto& [fereastra, forma] : ferestre) {
            const QString fisier = QString::fromLatin1(nume) + u'-' + QString::fromLatin1(forma);
            const QList<PdfWord> cuvinte = pdfWords(tiparestePdf(*fereastra, artefacte, fisier));
            ASSERT_FALSE(cuvinte.isEmpty()) << fisier.toStdString();
            for (const PdfWord& c : cuvinte)
                EXPECT_GE(c.y2 - c.y1, MarimeMinima * 1.107 - 0.01)
                    << fisier.toStdString() << ", page " << c.page << ": \"" << c.text.toStdString() << "\" in "
                    << (c.y2 - c.y1) / 1.107 << " pt or less";
            if (nume == std::string("real") && std::string(forma) != "modificare") {
                QString text;
                for (const PdfWord& c : cuvinte)
                    text += c.text;
                for (const char* camp : {"UScolara", "LocScoala"}) {
                    const QString v = QStringLiteral("3") + valori.value(QString::fromLatin1(camp)).mid(1);
                    EXPECT_TRUE(text.contains(QString(v).remove(u' '))) << fisier.toStdString() << ": " << v.toStdString();
                }
                EXPECT_TRUE(text.contains(valori.value(QStringLiteral("Sc")))) << fisier.toStdString();
            }
        }
        ++id;
    }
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
// among more characters, a few to a box, each box's share inside its box
// and clear of its edges, never below the least size a form prints (the
// boxes filled in order, or two lines over them, when an even share would
// go below it); a dotted line and a free line shrink to their width.
TEST(IncadrareValori, BoxRowsAndFreeLinesKeepToTheirSpace)
{
    struct Caz {
        const char* text;
        double x;
        bool dreapta;
        int casute;
        double decalaj; // how far right of its box's left edge the row writes a character
        QStringList grupe; // what each box holds, from the row's first box
        int linii = 1;     // the lines the row's text takes
    };
    const auto g = [](std::initializer_list<const char*> l) {
        QStringList r;
        for (const char* s : l)
            r << QString::fromUtf8(s);
        return r;
    };
    const Caz cazuri[] = {
        {"12345", 100, false, 5, 1, g({"1", "2", "3", "4", "5"})}, // fits: one per box, as always
        {"123A bis", 100, false, 5, 1, g({"12", "3A", " b", "i", "s"})},
        {"123 bis", 120, true, 4, 1, g({"12", "3 ", "bi", "s"})}, // right-aligned: the last box at x
        // An even share ("C b", "is") is below the least size in the data's
        // wide face: the boxes fill in order.
        {"C bis", 81, true, 2, 0.5, {}},
        // A first name of 30 characters in the 29 boxes of the modification form.
        {"ALEXANDRU-CONSTANTIN-MIHAI-GH", 100, false, 29, 1.25, {}},
        {"ALEXANDRU-CONSTANTIN-MIHAI-GHE", 20, false, 29, 1.25,
         QStringList{QStringLiteral("AL")} + QString::fromLatin1("EXANDRU-CONSTANTIN-MIHAI-GHE").split(QString(), Qt::SkipEmptyParts)},
        // An account with its currency in 24 boxes; wide letters in 10.
        {"RO49AAAA1B31007593840000 / EUR", 44, false, 24, 1, {}},
        // Two wide letters in a box would go below the least size: one to a
        // box, in two lines.
        {"WWWWWWWWWWWWWWW", 100, false, 10, 1, QString::fromLatin1("WWWWWWWWWWWWWWW").split(QString(), Qt::SkipEmptyParts), 2},
        // A staircase's name in the two boxes of "Sc.", a block's in five:
        // two lines, broken at the blank when both lines so fit.
        {"C intrarea", 81, true, 2, 0.5, {}, 2},
        {"B12 scara Vest Mare", 43, false, 5, 1, {}, 2},
        // Wide letters one to a box, as the account of the modification form
        // (10 points) and a member's name on the family pages (11) write them.
        {"RO12WBAN0000000000012345", 44, false, 24, 1, {}},
        {"MMWW", 100, false, 4, 1, g({"M", "M", "W", "W"})},
        // A row that writes its letters far right in their boxes: a wide
        // letter makes it smaller down to the least size only, and stands in
        // the middle of its box where even that leaves it too wide.
        {"MWŞĂ", 100, false, 4, 3.2, g({"M", "W", "Ş", "Ă"})},
        {"WM", 120, true, 4, 2.8, g({"W", "M"})},
    };
    // Each case in the data's face of the pages (9 and 11 points) and in the
    // form's face at 10, as the modification form's account is written.
    const std::pair<const char*, int> fonturi[] = {{"MS Sans Serif", 9}, {"Times New Roman", 10}, {"MS Sans Serif", 11}};
    for (const Caz& c : cazuri) {
        for (const auto& [fata, marime] : fonturi) {
            RecordingCanvas t;
            t.FontName = QString::fromLatin1(fata);
            t.FontBold = true;
            t.FontSize = marime;
            Cerere12::ScrieInCasute(t, QString::fromUtf8(c.text), c.x, 50, 4.5, c.dreapta, c.casute, c.decalaj);
            const QList<OperatieCanvas> ops = t.operatii(OperatieCanvas::Tip::Text);
            QStringList scrise;
            QList<double> randuri; // the lines' tops, from the first
            for (const OperatieCanvas& op : ops) {
                scrise << op.text;
                if (!randuri.contains(op.y1))
                    randuri << op.y1;
            }
            ASSERT_EQ(randuri.size(), c.linii) << c.text << " in " << fata << " " << marime;
            // The characters in order (a blank where the lines break aside).
            if (c.linii == 1)
                EXPECT_EQ(scrise.join(QString()), QString::fromUtf8(c.text));
            else
                EXPECT_EQ(scrise.join(QString()).remove(u' '), QString::fromUtf8(c.text).remove(u' '));
            if (!c.grupe.isEmpty()) {
                EXPECT_EQ(scrise, c.grupe) << c.text;
            }
            const double prima = (c.dreapta ? c.x - (c.casute - 1) * 4.5 : c.x) - c.decalaj;
            for (qsizetype i = 0; i < ops.size(); ++i) {
                // The box of the i-th share of its line (the last ones when
                // fewer than the boxes), the first line above the last.
                qsizetype dinLinie = 0, peLinie = 0;
                for (qsizetype j = 0; j < ops.size(); ++j)
                    if (ops[j].y1 == ops[i].y1) {
                        dinLinie += j < i ? 1 : 0;
                        ++peLinie;
                    }
                if (i > 0 && ops[i].y1 != ops[i - 1].y1) {
                    EXPECT_GT(ops[i].y1, ops[i - 1].y1) << c.text << ": the lines go down in the text's order";
                }
                const qsizetype k = c.dreapta ? c.casute - peLinie + dinLinie : dinLinie;
                EXPECT_GE(ops[i].stare.FontSize, std::min<double>(marime, MarimeMinima)) << c.text << ": never below the least";
                const double stanga = prima + 4.5 * k;
                const QRectF litere = LitereText(ops[i]);
                const std::string unde = std::string(c.text) + " in " + fata + " " + std::to_string(marime) + ": \"" +
                                         ops[i].text.toStdString() + "\"";
                EXPECT_GE(litere.left(), stanga + 0.2) << unde;
                EXPECT_LE(litere.right(), stanga + 4.5 - 0.2) << unde;
                EXPECT_LE(ops[i].stare.FontSize, marime) << c.text << ": never larger";
                EXPECT_EQ(ops[i].stare.FontSize, ops[0].stare.FontSize) << c.text << ": one size for the row";
            }
            EXPECT_EQ(t.FontSize, marime) << "the font is left as it was";
        }
    }

    // On a dotted line (a pitch below the boxes' 4.5 mm) a longer text is one
    // run over the row's length, smaller.
    {
        RecordingCanvas t;
        t.FontName = QStringLiteral("MS Sans Serif");
        t.FontBold = true;
        t.FontSize = 10;
        const QString banca = QStringLiteral("Banca Comerciala Romana Sucursala Brasov Centru");
        Cerere12::ScrieInCasute(t, banca, 68, 50, 3, false, 27);
        const QList<OperatieCanvas> ops = t.operatii(OperatieCanvas::Tip::Text);
        ASSERT_EQ(ops.size(), 1);
        EXPECT_EQ(ops[0].text, banca);
        EXPECT_DOUBLE_EQ(ops[0].x1, 68);
        EXPECT_LE(ops[0].x2, 68 + 27 * 3 - 1.5 + 1e-9);
        EXPECT_LT(ops[0].stare.FontSize, 10);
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

// The one-line writer with a width never goes below the least size: a
// value its line does not hold at it runs on to the room it is given, then
// takes more lines (below its line, or above it with the last on it), each
// between the room's left side and its end, every letter in order.
TEST(IncadrareValori, AValueTooLongForItsLineRunsOnThenWraps)
{
    const QString scoala = QStringLiteral("Şcoala Gimnazială nr. 5 \"Mihai Eminescu\" Sfântu Gh.");
    const QString lat = QStringLiteral("WMŞĂÎŢWMWMWMŞĂÎŢWMWMWMŞĂÎŢWMWMWMŞĂÎŢWMWMWMŞĂÎŢWMWM"); // 50, no blank
    struct Caz {
        QString text;
        double latime;
        LocValoare loc;
        int linii;           // the lines it takes
        double marimeMinima; // the least size its letters may have
    };
    const Caz cazuri[] = {
        {QStringLiteral("Vadeni"), 30, {}, 1, 11},                  // fits: as it is
        {QStringLiteral("Sfantu Gheorghe de Campie"), 40, {}, 1, 7}, // smaller, on its line
        {scoala, 28.5, {168}, 1, 7},                                 // on to the frame
        {scoala, 28.5, {140}, 2, 7},                                 // on to the frame, then a second line
        {scoala, 28.5, {}, 3, 7},                                    // no room past its line: more lines
        {lat, 28.5, {168, 60}, 2, 7},                                // further lines from further left
        {lat, 28.5, {168, 0, 4, true}, 2, 7},                        // upwards, 4 mm apart
    };
    for (const Caz& c : cazuri) {
        RecordingCanvas t;
        t.FontName = QStringLiteral("MS Sans Serif");
        t.FontBold = true;
        t.FontSize = 11;
        const double x = 100, y = 50;
        const int linii = ScrieValoare(t, x, y, c.text, c.latime, c.loc);
        const std::string unde = c.text.toStdString() + " in " + std::to_string(c.latime);
        EXPECT_EQ(linii, c.linii) << unde;
        EXPECT_EQ(t.FontSize, 11) << "the font is left as it was";
        const QList<OperatieCanvas> ops = t.operatii(OperatieCanvas::Tip::Text);
        QString scris;
        QList<double> randuri;
        for (const OperatieCanvas& op : ops) {
            scris += op.text;
            EXPECT_GE(op.stare.FontSize, c.marimeMinima - 1e-9) << unde;
            EXPECT_GE(op.stare.FontSize, MarimeMinima - 1e-9) << unde;
            const double stanga = c.loc.stanga > 0 ? c.loc.stanga : x;
            const double capat = std::max(x + c.latime, c.loc.capat);
            EXPECT_GE(op.x1, (op.y1 == ops.first().y1 ? x : stanga) - 1e-9) << unde << ": \"" << op.text.toStdString() << "\"";
            EXPECT_LE(op.x2, capat + 1e-9) << unde << ": \"" << op.text.toStdString() << "\"";
            if (!randuri.contains(op.y1))
                randuri << op.y1;
        }
        EXPECT_EQ(QString(scris).remove(u' '), QString(c.text).remove(u' ')) << unde << ": every letter, in order";
        EXPECT_EQ(randuri.size(), c.linii) << unde;
        for (qsizetype i = 1; i < randuri.size(); ++i)
            EXPECT_GT(randuri[i], randuri[i - 1]) << unde << ": the lines go down in the text's order";
        if (c.loc.inSus) {
            // The last line on the field's own line: where a one-line value would stand.
            RecordingCanvas unul;
            static_cast<StareCanvas&>(unul) = t;
            unul.FontSize = MarimeMinima;
            const double sus = y + 0.8 * (t.TextHeight() - unul.TextHeight());
            EXPECT_NEAR(randuri.last(), sus, 1e-6) << unde;
            EXPECT_NEAR(randuri[1] - randuri[0], 4, 1e-6) << unde;
        }
    }
    EXPECT_EQ(ScrieValoare(*std::make_unique<RecordingCanvas>(), 0, 0, QString(), 10), 0) << "Null prints nothing";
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


// The bank account on its dotted line: its characters, one a place of 3 mm,
// stand with the same gap between each two of them whatever their widths
// (a "1" beside an "A"), from the line's first place to where the last
// place would end it, so that it reads as typed; pdftotext then reads it
// back whole.
TEST_F(Incadrare, TheAccountNumberIsSpreadEvenlyOverItsPlaces)
{
    for (const qint64 cerere : {1, 2}) {
        const QString cont = cerere == 1 ? QStringLiteral("RO49AAAA1B31007593840000") : ContLung;
        SCOPED_TRACE(cont.toStdString());
        QList<OperatieCanvas> litere;
        for (const RecordingCanvas& pagina : pagini(QStringLiteral("1"), cerere)) {
            const QList<OperatieCanvas> texte = pagina.operatii(OperatieCanvas::Tip::Text);
            for (qsizetype i = 0; i + cont.size() <= texte.size() && litere.isEmpty(); ++i) {
                QString sir;
                for (qsizetype k = 0; k < cont.size() && texte[i + k].text.size() == 1; ++k)
                    sir += texte[i + k].text;
                if (sir == cont)
                    litere = texte.mid(i, cont.size());
            }
        }
        ASSERT_EQ(litere.size(), cont.size()) << "the account is not written a character at a time";
        EXPECT_NEAR(litere.first().x1, 98, 1e-6) << "it starts at the line's first place";
        double minim = 1e9, maxim = -1e9;
        for (qsizetype i = 0; i + 1 < litere.size(); ++i) {
            EXPECT_DOUBLE_EQ(litere[i].y1, litere[0].y1) << "on one base line";
            const double gol = litere[i + 1].x1 - litere[i].x2;
            minim = std::min(minim, gol);
            maxim = std::max(maxim, gol);
        }
        EXPECT_LT(maxim - minim, 0.01) << "gaps from " << minim << " to " << maxim << " mm";
        EXPECT_GT(minim, 0) << "no two characters touch";
        // Where one character to a place would end the last.
        EXPECT_NEAR(litere.last().x2, 98 + 3 * (cont.size() - 1) + (litere.last().x2 - litere.last().x1), 1e-6);
    }
}
