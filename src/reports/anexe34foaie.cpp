// The layout of the annexes in both media: the grid version in grid pixels,
// the workbook version in spreadsheet characters and points turned into the
// sheet's pixels. The texts stand in the same cells in both. The older
// layout is the same statement in 22 columns with its titles from row 13.

#include "core/raport/primarie.h"
#include "platform/grid/pagefit.h"
#include "platform/grid/sheetrender.h"
#include "platform/sheetfile/sheetfile.h"
#include "platform/ui/ui.h"
#include "reports/anexe34.h"

#include <algorithm>
#include <array>
#include <memory>

namespace kestrova::rapoarte {

namespace {

using grid::ValueKind;

enum Al { S, C, D }; // left, centre, right

struct Coloana {
    int latimeGrila;
    double latimeFoaie;
    Al aliniere;
};

// Columns 1 to 16, both annexes.
constexpr std::array<Coloana, 16> Comune = {{
    {30, 4, D}, {90, 12, S}, {130, 17.3, S}, {105, 14, C}, {90, 12, S}, {40, 5, D}, {40, 5, C}, {40, 5, C},
    {40, 5, C}, {40, 5, D}, {40, 5, C}, {100, 13.3, S}, {50, 6.6, C}, {50, 6.6, C}, {60, 8, D}, {60, 8, C},
}};
// Columns 17 to 24 of annex 3.
constexpr std::array<Coloana, 8> Anexa3 = {{
    {60, 8, D}, {45, 6, D}, {45, 6, D}, {60, 9, D}, {60, 9, D}, {45, 6, D}, {45, 6, C}, {45, 6, C},
}};
// Columns 17 to 24 of annex 4 (23 and 24 hidden but for code 6, whose grid
// alignment is set below). Code 6 right-aligns 17 to 19 like 2 and 5.
constexpr std::array<Coloana, 8> Anexa4 = {{
    {60, 8, D}, {60, 8, D}, {60, 8, D}, {58, 7.7, D}, {55, 7.3, D}, {45, 6, C}, {0, 0, C}, {0, 0, C},
}};
// The older layout's columns 17 to 22, annex 3 and annex 4 (21 and 22
// hidden but for code 6).
constexpr std::array<Coloana, 6> Anexa3Vechi = {{
    {60, 8, D}, {45, 6, D}, {45, 6, D}, {45, 6, D}, {45, 6, D}, {45, 6, D},
}};
constexpr std::array<Coloana, 6> Anexa4Vechi = {{
    {60, 8, D}, {58, 7.7, D}, {55, 7.3, D}, {45, 6, D}, {0, 0, D}, {0, 0, D},
}};

const QString TitluriAdresa[] = {
    QStringLiteral("Nume"), QStringLiteral("Prenume"), QStringLiteral("CNP"), QStringLiteral("Strada"),
    QStringLiteral("Nr."), QStringLiteral("Bloc"), QStringLiteral("Sc."), QStringLiteral("Et."),
    QStringLiteral("Ap."), QStringLiteral("Sect"), QStringLiteral("Localitate"), QStringLiteral("Of Postal"),
    QStringLiteral("Cod Postal"),
};

QString titluFel(int cod)
{
    switch (cod) {
    case 2: return QStringLiteral("DISPOZITII MODIFICARE CUANTUM/INCETARE DREPT");
    case 5: return QStringLiteral("DISPOZITII SUSPENDARE DREPT");
    case 6: return QStringLiteral("DISPOZITII DE MODIFICARE/INCETARE/SUSPENDARE/RELUARE DREPT");
    default: return QStringLiteral("DOCUMENTE STABILIRE PLATI DREPTURI NOI");
    }
}

// The cells that reach a workbook as numbers, by annex and layout.
bool esteNumar(int anexa, bool vechi, int c)
{
    if (c == 1 || c == 15)
        return true;
    if (vechi)
        return anexa == 3 ? (c == 17 || c == 18 || c == 20) : (c == 18 || c == 19);
    return anexa == 3 ? (c == 17 || c == 18 || c == 22) : (c == 20 || c == 21);
}

class Scriere {
public:
    Scriere(grid::Sheet& f, Mediu mediu, int cod, FormatAnexa format)
        : f(f), grila(mediu == Mediu::Grila), vechi(format == FormatAnexa::Vechi), cod(cod),
          anexa(NumarAnexa(cod)), Coloane(vechi ? 23 : 25), Ultima(Coloane - 1),
          T(vechi ? 13 : anexa == 3 ? 19 : 18), K(anexa == 3 ? 1 : 2)
    {
    }

    void Goleste()
    {
        if (f.Rows() > 1 && f.Cols() > 1)
            f.Range(1, 1, f.Rows() - 1, f.Cols() - 1).Clear();
        f.SetRows(1);
    }

    void Cap(const std::optional<Row>& primarie);
    void Rand(const QStringList& valori);
    void Incheie();

private:
    void coloaneNoi();
    void coloaneVechi();
    void titluriNoi();
    void titluriVechi();
    void latimiTitluri();
    // The grid centres its cells vertically; a workbook keeps them at the
    // bottom.
    int al(Al a) const
    {
        const int v = grila ? grid::Align::Middle : grid::Align::Bottom;
        return (a == S ? grid::Align::Left : a == C ? grid::Align::Center : grid::Align::Right) + v;
    }
    int inaltime(int grilaPx, double foaiePt) const
    {
        return grila ? grilaPx : sheetfile::PixeliInaltime(foaiePt);
    }
    void coloana(int c, const Coloana& k)
    {
        f.Column(c).SetWidth(grila ? k.latimeGrila : sheetfile::PixeliLatime(k.latimeFoaie));
    }
    void text(int r, int c, const QString& t) { f.Cell(r, c).SetText(t); }
    void merge(int r1, int c1, int r2, int c2) { f.Range(r1, c1, r2, c2).Merge(); }
    void mergeText(int r1, int c1, int r2, int c2, const QString& t)
    {
        merge(r1, c1, r2, c2);
        text(r1, c1, t);
    }
    // A heading over the cells r1,c1 to r2,c2; a single cell is only written.
    struct Titlu {
        int r1, c1, r2, c2;
        const char* text;
    };
    void titluri(std::initializer_list<Titlu> lista)
    {
        for (const Titlu& t : lista) {
            if (t.r1 == t.r2 && t.c1 == t.c2)
                text(t.r1, t.c1, QString::fromUtf8(t.text));
            else
                mergeText(t.r1, t.c1, t.r2, t.c2, QString::fromUtf8(t.text));
        }
    }
    // The four outer edges, then the two inside ones.
    void chenar(int r1, int c1, int r2, int c2, int exterior, int interior)
    {
        grid::RangeRef b = f.Range(r1, c1, r2, c2);
        for (int e : {grid::EdgeTop, grid::EdgeBottom, grid::EdgeLeft, grid::EdgeRight})
            b.SetBorders(e, exterior);
        if (interior != grid::LineNone) {
            b.SetBorders(grid::InsideVertical, interior);
            b.SetBorders(grid::InsideHorizontal, interior);
        }
    }

    grid::Sheet& f;
    const bool grila, vechi;
    const int cod, anexa;
    const int Coloane, Ultima; // with the fixed column 0
    const int T, K; // the first title row and the title rows below it
    int nrCrt = 0;
};

void Scriere::Cap(const std::optional<Row>& primarie)
{
    if (grila) {
        f.SetDefaultFont(QStringLiteral("Arial"), 8, true);
        f.SetDefaultRowHeight(14);
    } else {
        f.SetDefaultFont(QStringLiteral("Arial"), 8, false);
        f.PageSetup().Zoom = 70;
    }
    f.SetCols(Coloane);
    f.SetRows(T + K + 1);

    // The two lower title rows are high in both annexes (annex 4's first
    // title row keeps the default height).
    f.SetRowHeight(anexa == 3 ? T : T + K, inaltime(36, 28));
    f.SetRowHeight(1, inaltime(30, 30));
    f.SetRowHeight(11, inaltime(100, 100));
    f.SetRowHeight(T + 1, inaltime(36, 28));

    for (int c = 1; c <= 16; ++c)
        coloana(c, Comune[c - 1]);
    for (int c = 1; c <= 16; ++c)
        f.Column(c).SetAlignment(al(Comune[c - 1].aliniere));
    if (vechi)
        coloaneVechi();
    else
        coloaneNoi();

    f.Range(1, 1, T + K, Ultima).SetFontBold(true);
    // The column titles head every printed page.
    f.PageSetup().SetRepeatRows(T, T + K);

    // Title lines.
    f.Range(1, 5, 2, 10).SetAlignment(al(C));
    merge(1, 5, 1, 10);
    f.Cell(1, 5).Font().SetSize(12);
    text(1, 5, QStringLiteral("BORDEROU"));
    merge(2, 5, 2, 10);
    if (cod == 6)
        merge(2, 5, 2, 12);
    text(2, 5, titluFel(cod));
    // Annex 3 writes its reference into an inner cell of the block; the
    // block shows it all the same.
    text(1, anexa == 3 ? Coloane - 3 : Coloane - 5,
         anexa == 3 ? QStringLiteral("Anexa nr.3") : QStringLiteral("Anexa nr.4"));
    if (!grila)
        f.Range(1, 17, 2, 19).SetFontSize(7);
    else if (vechi)
        f.Range(1, 17, 2, 19).SetFontSize(6);
    merge(1, Coloane - 5, 1, Ultima);
    merge(2, Coloane - 5, 2, Ultima);
    text(2, Coloane - 5, QStringLiteral("la normele metodologice"));

    // The town-hall and delegate boxes: thick lines in the grid, thin ones
    // in the workbook. Their values take the page's width where the titles
    // leave it free, so a long county, address or name wraps on few lines:
    // the town hall's locality up to the title (columns 3-4), its county,
    // address, fiscal and postal codes across the page, its post office up
    // to the delegate's box, and the delegate's values across the page.
    const int linie = grila ? grid::Thick : grid::Thin;
    const QString etichete[] = {QStringLiteral("PRIMARIA"), QStringLiteral("JUDET"), QStringLiteral("ADRESA"),
                                QStringLiteral("CUI"), QStringLiteral("COD POSTAL"), QStringLiteral("OFICIU POSTAL")};
    for (int i = 0; i < 6; ++i) {
        const int r = 2 + i;
        const int capat = r == 2 ? 4 : r == 7 ? 7 : Ultima;
        text(r, 2, etichete[i]);
        merge(r, 3, r, capat);
        chenar(r, 2, r, capat, linie, grid::LineNone);
        f.Range(r, 2, r, 2).SetBorders(grid::EdgeRight, linie);
    }
    text(9, 2, QStringLiteral("Nr."));
    text(10, 2, QStringLiteral("Data"));
    merge(11, 2, 11, 3);
    f.Cell(11, 2).SetAlignment(grid::Align::Center + grid::Align::Top);
    text(11, 2, QStringLiteral("INSUSIT PRIMAR"));
    merge(7, 8, 7, Ultima);
    f.Cell(7, 8).SetAlignment(al(C));
    text(7, 8, QStringLiteral("DELEGAT PRIMARIE"));
    f.Range(8, 8, 10, Ultima).SetAlignment(al(S));
    mergeText(8, 8, 8, 9, QStringLiteral("Nume"));
    mergeText(9, 8, 9, 9, QStringLiteral("Prenume"));
    mergeText(10, 8, 10, 9, QStringLiteral("CNP"));
    for (int r = 8; r <= 10; ++r)
        merge(r, 10, r, Ultima);
    chenar(7, 8, 10, Ultima, linie, linie);

    if (primarie) {
        const auto t = [&](const char* c) { return primarie->text(QString::fromLatin1(c)); };
        text(2, 3, t("Localitate"));
        text(3, 3, t("Judet"));
        QString adresa = t("Localitate");
        if (!t("Str").isEmpty())
            adresa += QStringLiteral(", str. ") + t("Str");
        if (!t("Nr").isEmpty())
            adresa += QStringLiteral(", nr. ") + t("Nr");
        text(4, 3, adresa);
        text(5, 3, t("CodFiscal"));
        text(6, 3, t("CodPostal"));
        text(7, 3, t("OfPostal"));
        // A name of one word is the surname; the first name is what
        // follows the first blank.
        const QString asSocial = t("AsSocial");
        const qsizetype blanc = asSocial.indexOf(u' ');
        text(8, 10, blanc < 0 ? asSocial : asSocial.left(blanc));
        text(9, 10, blanc < 0 ? QString() : asSocial.mid(blanc + 1));
        text(10, 10, t("CNPAsSocial"));
    } else {
        ui().message(QStringLiteral("Dupa ce iesiti din aceasta fereastra Introduceti datele primariei!"));
    }
    // The boxes' labels and values wrap inside them (a label standing in
    // a column of the table takes no more of its width than its longest
    // word), in rows grown to hold them. In the grid a row of a box is
    // also high enough for its label between the thick lines, which take
    // two pixels of each row they border.
    f.Range(2, 2, 7, 3).SetWrapText(true);
    f.Range(8, 10, 10, 10).SetWrapText(true);
    if (grila)
        for (int r = 2; r <= 10; ++r)
            f.SetRowHeight(r, std::max(f.RowHeight(r), f.DefaultRowHeight() + 4));
    grid::fitRowHeights(f, 2, 7);
    grid::fitMergedRowHeights(f, 2, 10);

    // Column titles.
    f.Range(T, 1, T + 1, Ultima).SetAlignment(al(C));
    f.Range(T, 1, T + K, Ultima).SetWrapText(true);
    mergeText(T, 1, T + K, 1, QStringLiteral("Nr. Crt."));
    mergeText(T, 2, T, 4, QStringLiteral("Titular"));
    mergeText(T, 5, T, 14, QStringLiteral("Adresa"));
    for (int c = 2; c <= 14; ++c)
        text(T + 1, c, TitluriAdresa[c - 2]);
    mergeText(T, 15, T + K, 15, QStringLiteral("Nr. copii"));
    mergeText(T, 16, T + K, 16, QStringLiteral("Tip familie*"));
    if (vechi)
        titluriVechi();
    else
        titluriNoi();
    // A workbook's title breaks after the slash of "net/persoana" as the
    // grid does: the office program keeps a slashed pair on one line.
    if (!grila) {
        const int c = 17, r = T;
        f.Cell(r, c).SetText(f.text(r, c).replace(QStringLiteral("net/"), QStringLiteral("net/\n")));
    }
    latimiTitluri();
}

// No column title is cut: a column is at least as wide as the longest word
// of each title that stands in it alone, as the grid or the office program
// breaks its lines (hidden columns stay hidden).
void Scriere::latimiTitluri()
{
    for (int c = 1; c <= Ultima; ++c) {
        const int latime = f.columnWidth(c);
        if (latime <= 0)
            continue;
        int nevoie = latime;
        for (int r = T; r <= T + K; ++r) {
            const std::optional<grid::CellRange> m = f.mergeAt(r, c);
            if (m && m->c1 != m->c2)
                continue;
            const QString titlu = f.text(r, c);
            nevoie = std::max(nevoie, grila ? grid::widestUnbreakable(titlu, f.cellFont(r, c))
                                            : grid::widestWord(titlu, f.cellFont(r, c)));
        }
        if (nevoie > latime)
            f.Column(c).SetWidth(nevoie);
    }
}

void Scriere::coloaneNoi()
{
    const std::array<Coloana, 8>& dreapta = anexa == 3 ? Anexa3 : Anexa4;
    for (int c = 17; c <= 24; ++c)
        coloana(c, dreapta[c - 17]);
    if (cod == 6)
        for (int c : {23, 24})
            coloana(c, Coloana{45, 6, C});
    for (int c = 17; c <= 24; ++c) {
        // The hidden columns of codes 2 and 5 are right-aligned in the grid.
        const bool ascunsa = anexa == 4 && cod != 6 && c >= 23;
        f.Column(c).SetAlignment(al(ascunsa && grila ? D : dreapta[c - 17].aliniere));
    }
}

void Scriere::coloaneVechi()
{
    const std::array<Coloana, 6>& dreapta = anexa == 3 ? Anexa3Vechi : Anexa4Vechi;
    for (int c = 17; c <= 22; ++c)
        coloana(c, dreapta[c - 17]);
    // Code 6 shows columns 21 and 22 and leaves 17 to 22 as the sheet
    // aligns them.
    if (cod == 6) {
        for (int c : {21, 22})
            coloana(c, Coloana{45, 6, D});
        return;
    }
    for (int c = 17; c <= 22; ++c)
        f.Column(c).SetAlignment(al(dreapta[c - 17].aliniere));
}

void Scriere::titluriVechi()
{
    if (anexa == 3) {
        titluri({{13, 21, 13, 22, "Documente transmise**"}, {13, 17, 14, 17, "Venit net/persoana"},
                 {13, 18, 14, 18, "Nr inreg cerere"}, {13, 19, 14, 19, "Nr. dispozitie"},
                 {13, 20, 14, 20, "Cuantum lunar alocatie"}, {14, 21, 14, 21, "dispozitie"},
                 {14, 22, 14, 22, "cerere"}});
        return;
    }
    for (int c = 2; c <= 14; ++c)
        merge(14, c, 15, c);
    // The group spans the columns of the kinds of decision the code lists.
    mergeText(13, 18, 13, cod == 6 ? 22 : 20, QStringLiteral("Tip dispozitie"));
    titluri({{13, 17, 15, 17, "Nr dispozitie"}, {14, 18, 14, 19, "Modificare cuantum"},
             {15, 18, 15, 18, "Cuantum vechi(lei)"}, {15, 19, 15, 19, "Cuantum nou(lei)"}});
    mergeText(14, 20, 15, 20, cod == 5 ? QStringLiteral("Suspendare drept") : QStringLiteral("Incetare drept"));
    if (cod == 6) {
        mergeText(14, 21, 15, 21, QStringLiteral("Suspendare drept"));
        mergeText(14, 22, 15, 22, QStringLiteral("Reluare drept"));
    }
}

void Scriere::titluriNoi()
{
    if (anexa == 3) {
        titluri({{19, 19, 19, 21, "Dispozitie primar"}, {19, 23, 19, 24, "Documente transmise**"},
                 {19, 17, 20, 17, "Venit net/persoana"}, {19, 18, 20, 18, "Nr inreg cerere"},
                 {20, 19, 20, 19, "Nr. dispozitie"}, {20, 20, 20, 20, "Data dispozitie"},
                 {20, 21, 20, 21, "Data start"}, {19, 22, 20, 22, "Cuantum lunar alocatie"},
                 {20, 23, 20, 23, "Dispozitie"}, {20, 24, 20, 24, "Cerere"}});
    } else {
        for (int c = 2; c <= 14; ++c)
            merge(19, c, 20, c);
        titluri({{18, 17, 18, 19, "Dispozitie primar"}, {18, 20, 18, 21, "Tip decizie"},
                 {19, 17, 20, 17, "Nr dispozitie"}, {19, 18, 20, 18, "Data dispozitie"},
                 {19, 19, 20, 19, "Data start"}, {19, 20, 19, 21, "Modificare cuantum"},
                 {20, 20, 20, 20, "Cuantum vechi(lei)"}, {20, 21, 20, 21, "Cuantum nou(lei)"}});
        mergeText(19, 22, 20, 22, cod == 5 ? QStringLiteral("Suspendare drept") : QStringLiteral("Incetare drept"));
        if (cod == 6) {
            mergeText(19, 23, 20, 23, QStringLiteral("Suspendare drept"));
            mergeText(19, 24, 20, 24, QStringLiteral("Reluare drept"));
        }
    }
}

void Scriere::Rand(const QStringList& valori)
{
    f.AddItem(valori.join(u'\t'));
    if (grila)
        return;
    const int r = f.Rows() - 1;
    for (int c = 1; c <= Ultima; ++c)
        if (esteNumar(anexa, vechi, c) && !f.text(r, c).isEmpty())
            f.Cell(r, c).SetKind(ValueKind::Number);
}

void Scriere::Incheie()
{
    // The records' texts (a long name, street or locality) wrap inside
    // their columns, in rows grown to hold them.
    if (const int ultimRand = f.Rows() - 1; ultimRand > T + K) {
        f.Range(T + K + 1, 1, ultimRand, Ultima).SetWrapText(true);
        grid::fitRowHeights(f, T + K + 1, ultimRand);
    }
    f.AddItem(QString());
    const int ultimul = f.Rows() - 1;
    chenar(T, 1, ultimul, Ultima, grid::Thick, grid::Thin);
    f.Range(T + 1, 1, T + 1, Ultima).SetBorders(grid::EdgeBottom, grid::Thick);
    for (int c : {1, 4, 14})
        f.Range(T, c, ultimul, c).SetBorders(grid::EdgeRight, grid::Thick);
}

} // namespace

bool Anexa34(Database& db, grid::Sheet& foaie, Mediu mediu, const OptiuniRaport& o, int cod, FormatAnexa format)
{
    Scriere s(foaie, mediu, cod, format);
    s.Goleste();
    const std::optional<Row> primarie = primarie::PrimulRand(db);
    s.Cap(primarie);
    // The town hall's fields the heading shows.
    if (o.afisate)
        o.afisate->AdaugaPrimarie(primarie, {QStringLiteral("Localitate"), QStringLiteral("Judet"),
                                             QStringLiteral("Str"), QStringLiteral("Nr"), QStringLiteral("CodFiscal"),
                                             QStringLiteral("CodPostal"), QStringLiteral("OfPostal"),
                                             QStringLiteral("AsSocial"), QStringLiteral("CNPAsSocial")});

    const std::vector<RandAnexa> randuri = RanduriAnexa(db, cod, o);
    const int total = int(randuri.size());
    std::unique_ptr<Progress> progres;
    if (total > 0)
        progres = ui().progress(QStringLiteral("Se construieste anexa ..."), total);
    for (int i = 0; i < total; ++i) {
        // The window is told every hundredth row and the last.
        if ((i % 100 == 0 || i + 1 == total) && !progres->step(i + 1)) {
            s.Goleste();
            return false;
        }
        s.Rand(ValoriAnexa(randuri[i], cod, i + 1, mediu, format));
        if (o.afisate) {
            // The application, its latest decision and its street's postal
            // data, which its version does not stand for.
            const RandAnexa& r = randuri[i];
            const QString nume = CereriAfisate::Nume(r.nrCerere, r.nume + u' ' + r.prenume);
            o.afisate->Adauga(r.cerereId, r.versiune, nume);
            o.afisate->AdaugaDispozitie(r.cerereId, r.dispozitie, nume);
            o.afisate->AdaugaStrada(r.strada, r.ofPostal, r.codPostal);
        }
    }
    s.Incheie();
    return true;
}

} // namespace kestrova::rapoarte
