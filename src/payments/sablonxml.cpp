/*
 * Turns an XML report template into a painted grid in three stages: the file is read and checked
 * into a Sablon, its queries are run and the first row of each is kept under the query's number,
 * and the result is painted. IncarcaSablonXML runs the stages in that order and changes the sheet
 * after the first two have succeeded. Cititor checks each section against what the earlier ones
 * stored, so the sections are read in a fixed order. A fault found by it is thrown, caught in
 * CitesteSablon and handed back as a line and a cause.
 */
#include "payments/sablonxml.h"

#include "core/functii.h"
#include "core/globals.h"
#include "core/setari.h"
#include "platform/db/database.h"
#include "platform/db/eroarebd.h"
#include "platform/grid/pagefit.h"
#include "platform/grid/raportgrid.h"
#include "platform/grid/sheetrender.h"
#include "platform/ini/fileinihelper.h"
#include "platform/ini/jurnal.h"
#include "platform/ini/sablonlipsa.h"
#include "platform/ui/ui.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <cmath>
#include <limits>

namespace kestrova::sablon {

namespace {

// An element of the file as read: its local name, its attributes in
// document order, its child elements, its text (its own and its
// descendants', as the template reads it) and where it starts.
struct Nod {
    QString nume;
    QList<QPair<QString, QString>> atribute;
    std::vector<Nod> copii;
    QString text;
    bool textPropriu = false; // text other than blanks directly inside it
    int linie = 0;

    // The first child of that exact name, null when there is none; later children of the same name
    // are not seen through it. The pointer leads into copii, so it holds as long as the tree is
    // neither moved nor changed.
    const Nod* copil(const QString& n) const
    {
        for (const Nod& c : copii)
            if (c.nume == n)
                return &c;
        return nullptr;
    }
    std::optional<QString> atribut(const QString& n) const
    {
        for (const auto& a : atribute)
            if (a.first == n)
                return a.second;
        return std::nullopt;
    }
    QString textCurat() const { return text.trimmed(); }
};

// Wraps the fault in a type of its own, so that the catch in CitesteSablon takes what esec threw
// and lets other exceptions pass.
struct Eroare {
    EroareSablon e;
};

// Leaves the reading at once. Being noreturn, it lets the callers use an optional right after the
// check that calls it, with no branch for the empty case.
[[noreturn]] void esec(int linie, const QString& cauza)
{
    throw Eroare{{linie, cauza}};
}

// Why the XML reader stopped, in the system's words (the reader's own text
// is English): the faults a hand-edited template has, by the reader's text,
// then by its kind; where on the line it stopped.
QString cauzaXml(const QXmlStreamReader& xml)
{
    // The table is tried from the top and the first pattern that fits decides. What the pattern
    // captures goes into the markers in order: "Expected '>', but got '/'" becomes: se astepta
    // ">", dar apare "/". A text that no pattern fits falls back on the kind of error, and the
    // column is added in either case.
    const QString text = xml.errorString();
    static const struct {
        const char* tipar; // the reader's text, a regular expression
        const char* romana; // %1, %2: what the reader names
    } texte[] = {
        {"^Opening and ending tag mismatch\\.?$", "eticheta de inchidere nu se potriveste cu cea deschisa"},
        {"^Premature end of document\\.?$", "documentul se termina inainte de inchiderea tuturor elementelor"},
        {"^Extra content at end of document\\.?$", "dupa elementul radacina mai urmeaza continut"},
        {"^Invalid XML character\\.?$", "caracter nepermis in XML"},
        {"^Invalid XML name\\.?$", "nume de element sau atribut nepermis"},
        {"^Start tag expected\\.?$", "lipseste eticheta de deschidere a unui element"},
        {"^Expected '(.*)', but got '(.*)'\\.?$", "se astepta \"%1\", dar apare \"%2\""},
        {"^Unexpected '(.*)'\\.?$", "\"%1\" nu este permis aici"},
        {"^Attribute '(.*)' redefined\\.?$", "atributul %1 apare de doua ori"},
        {"^Entity '(.*)' not declared\\.?$", "entitatea %1 nu este declarata (un \"&\" trebuie scris \"&amp;\")"},
        {"^Invalid entity value\\.?$", "entitate nepermisa"},
        {"^Encountered incorrectly encoded content\\.?$", "textul nu este in codificarea declarata a fisierului"},
    };
    QString cauza;
    for (const auto& t : texte) {
        const QRegularExpressionMatch m = QRegularExpression(QString::fromLatin1(t.tipar)).match(text);
        if (m.hasMatch()) {
            cauza = QString::fromUtf8(t.romana);
            for (int i = 1; i <= m.lastCapturedIndex(); ++i)
                cauza = cauza.arg(m.captured(i));
            break;
        }
    }
    if (cauza.isEmpty())
        cauza = xml.error() == QXmlStreamReader::PrematureEndOfDocumentError
                    ? QStringLiteral("documentul se termina inainte de inchiderea tuturor elementelor")
                    : QStringLiteral("textul nu este XML corect");
    return cauza + QStringLiteral(", coloana %1").arg(xml.columnNumber());
}

// Why the database refused a template's query, in the system's words: the
// texts of SQLite (English) that a template's query meets, and the system's
// own Romanian texts kept without the English detail after them.
QString cauzaInterogare(const DbError& e)
{
    // SQLite prepares one statement; the driver refuses the rest of the text
    // as a misuse, which SQLite itself calls "not an error".
    constexpr int SqliteMisuse = 21;
    // SQLite's extended codes keep the primary code in the low byte, so the mask compares that
    // alone: 2067, for instance, is 8 * 256 + 19 and counts as 19.
    if ((e.number() & 0xFF) == SqliteMisuse)
        return QStringLiteral("intrarea contine mai multe comenzi SQL; fiecare intrare are o singura comanda SELECT");
    const QString d = e.description();
    // SQLite's own words say which table, column or word is wrong.
    const QString sqlite = TextSqlite(e);
    // True when a text of SQLite's own was found. It decides below who words a fault that the
    // table does not know.
    const bool romana = !sqlite.isEmpty();
    static const struct {
        const char* tipar;
        const char* romana;
    } texte[] = {
        {"^no such table: (.+)$", "tabelul %1 nu exista in baza de date"},
        {"^no such column: (.+)$", "coloana %1 nu exista"},
        {"^near \"(.*)\": syntax error$", "comanda SQL este gresita langa \"%1\""},
        {"^incomplete input$", "comanda SQL este incompleta"},
        {"^unrecognized token: \"(.*)\"$", "comanda SQL contine un simbol necunoscut: %1"},
        {"^ambiguous column name: (.+)$", "coloana %1 exista in mai multe tabele; precizati tabelul"},
        {"^no such function: (.+)$", "functia %1 nu exista"},
        {"^wrong number of arguments to function (.+)\\(\\)$", "functia %1 are alt numar de argumente"},
        {"^misuse of aggregate( function)?:? (.+)$", "functia %2 nu poate fi folosita aici"},
        {"^SELECTs to the left and right of (.+) do not have the same number of result columns$",
         "partile unui %1 au numar diferit de coloane"},
        {"^no tables specified$", "comanda SQL nu numeste niciun tabel"},
        {"^sub-select returns (\\d+) columns - expected 1$", "o subinterogare da %1 coloane in loc de una"},
    };
    for (const auto& t : texte) {
        const QRegularExpressionMatch m = QRegularExpression(QString::fromLatin1(t.tipar)).match(sqlite);
        if (m.hasMatch()) {
            QString cauza = QString::fromUtf8(t.romana);
            for (int i = 1; i <= m.lastCapturedIndex(); ++i)
                cauza = cauza.arg(m.captured(i));
            return cauza;
        }
    }
    // SQLite gave a text but no pattern fitted it, so the general wording for database errors is
    // used instead of the English one.
    if (romana)
        return CauzaEroare(e);
    // A text of the database layer's own (no SQLite code), already Romanian.
    static const QRegularExpression engleza(QStringLiteral("\\b(the|no|not|such|error|of|to|is|at|unable)\\b"),
                                            QRegularExpression::CaseInsensitiveOption);
    // A description is shown as it stands if it has no error number and none of these English
    // words as a whole word; "notat" does not count as "not". Otherwise the clerk gets the neutral
    // sentence below.
    if (e.number() == 0 && !d.contains(engleza))
        return d;
    return QStringLiteral("baza de date a refuzat interogarea");
}

std::optional<Nod> citesteXml(const QString& cale, EroareSablon& eroare)
{
    QFile f(cale);
    // Asked before opening, so that a missing file and one that cannot be read reach the clerk as
    // different messages. The second is also logged with the system's reason.
    if (!QFileInfo::exists(cale)) {
        eroare = {0, QStringLiteral("fisierul nu exista"), {}, EroareSablon::Fisier::Lipsa};
        return std::nullopt;
    }
    if (!QFileInfo(cale).isFile() || !f.open(QIODevice::ReadOnly)) {
        JurnalizeazaEroare(QStringLiteral("%1: %2").arg(cale, f.errorString()));
        eroare = {0, QStringLiteral("fisierul nu poate fi citit"), {}, EroareSablon::Fisier::Necitit};
        return std::nullopt;
    }
    QXmlStreamReader xml(&f);
    // The elements still open, outermost first. An element joins its parent's children when it
    // closes, so the children end up in document order and the last one to close is the root.
    std::vector<Nod> stiva;
    std::optional<Nod> radacina;
    // atEnd() also turns true after an error, so the loop ends on a malformed file too and the
    // cause is looked up after it.
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType t = xml.readNext();
        if (t == QXmlStreamReader::StartElement) {
            Nod n;
            n.nume = xml.name().toString();
            n.linie = int(xml.lineNumber());
            for (const QXmlStreamAttribute& a : xml.attributes())
                n.atribute.append({a.name().toString(), a.value().toString()});
            stiva.push_back(std::move(n));
        } else if (t == QXmlStreamReader::EndElement) {
            // The reader reports an end tag after its matching start tag and turns a mismatch into
            // an error, so the stack has an element here.
            Nod n = std::move(stiva.back());
            stiva.pop_back();
            if (stiva.empty())
                radacina = std::move(n);
            else
                stiva.back().copii.push_back(std::move(n));
        } else if (t == QXmlStreamReader::Characters && !stiva.empty()) {
            // The text is added to every open element, but marks textPropriu in the innermost one
            // alone. In an element A holding an element B with the text "x", both texts contain
            // "x" while only B has text of its own.
            const QString text = xml.text().toString();
            if (!xml.isWhitespace())
                stiva.back().textPropriu = true;
            for (Nod& n : stiva)
                n.text += text;
        }
    }
    // Checked before the root: when content follows the closed root element, a root has been
    // stored already and the document is still refused.
    if (xml.hasError()) {
        eroare = {int(xml.lineNumber()), cauzaXml(xml)};
        return std::nullopt;
    }
    if (!radacina) {
        eroare = {int(xml.lineNumber()), QStringLiteral("documentul nu are element radacina")};
        return std::nullopt;
    }
    return radacina;
}

// Reads a whole number and holds it to min and max, both included. The limits apply to the rounded
// value: "0.4" for NRCOL becomes 0 and is refused, as its lowest value is 1. `ce` names the place
// in the message.
long long intreg(const Nod& n, const QString& text, const QString& ce, long long min, long long max)
{
    const std::optional<long long> v = NumarIntreg(text);
    if (!v)
        esec(n.linie, QStringLiteral("%1: \"%2\" nu este un numar").arg(ce, text));
    if (*v < min || *v > max)
        esec(n.linie, QStringLiteral("%1: %2 nu este intre %3 si %4").arg(ce).arg(*v).arg(min).arg(max));
    return *v;
}

bool daNu(const Nod& n, const QString& text, const QString& ce)
{
    const std::optional<bool> v = ValoareDaNu(text);
    if (!v)
        esec(n.linie, QStringLiteral("%1: \"%2\" nu este True sau False").arg(ce, text));
    return *v;
}

// Takes a decimal with a point or a comma, above 0 and up to 1000. Zero is refused, so a size
// cannot be switched off with it.
double marimeFont(const Nod& n, const QString& text, const QString& ce)
{
    const std::optional<double> v = NumarZecimal(text);
    if (!v || !(*v > 0) || *v > 1000)
        esec(n.linie, QStringLiteral("%1: \"%2\" nu este o marime de font").arg(ce, text));
    return *v;
}

// The n-th attribute (from 0) of an entry; its absence is an error.
QString atributPozitie(const Nod& n, int pozitie, const QString& ce)
{
    // The attribute is found by its place and its name is not looked at, so the order in which the
    // file writes the attributes matters. The message counts from 1, the parameter from 0.
    if (pozitie >= n.atribute.size())
        esec(n.linie, QStringLiteral("%1: lipseste atributul %2").arg(ce).arg(pozitie + 1));
    return n.atribute[pozitie].second;
}

// The entries of RECORDSETS, ROWHEIGHTS and COLOANE: every child element,
// whatever its name; text between them is not allowed.
const std::vector<Nod>& intrari(const Nod& sectiune)
{
    // textPropriu covers the section's own text; sectiune.text would not do, since it also holds
    // the texts of the entries. Blanks and line breaks between entries pass.
    if (sectiune.textPropriu)
        esec(sectiune.linie, QStringLiteral("sectiunea %1 contine text in afara intrarilor").arg(sectiune.nume));
    return sectiune.copii;
}

// Upper limits for the template's numbers. Each value is held to one of them before it is cast to
// int, so the casts lose nothing.
constexpr int Maxim16 = std::numeric_limits<std::int16_t>::max();
constexpr int Maxim32 = std::numeric_limits<std::int32_t>::max();

// Carries the state of one reading from section to section: sizes, the table's first row and the
// attribute texts that elements share. It keeps references to the grid's size and to the template
// being filled, so both must outlive it.
struct Cititor {
    const Dimensiuni& grila;
    Sablon& s;
    // What PROPRIETATI stored (0 until read), and the grid's size after it.
    int nrCol = 0, nrRand = 0, rand1 = 0;
    // The bounds inGrila checks against. They start as the present grid's size and follow NRRAND
    // and NRCOL, whereas nrRand and nrCol stay 0 when the template does not give them.
    int randuri = 0, coloane = 0;
    // The ten attribute texts shared by the elements.
    QString r1 = {}, or1 = {}, c1 = {}, oc1 = {}, r2 = {}, or2 = {}, c2 = {}, oc2 = {}, hAlign = {}, vAlign = {};

    // Stores the properties in document order, the order in which they are painted later. Names it
    // does not know are passed over. RAND1TABEL and FILENAMESETARI are kept aside, as the grid
    // itself has no use for them.
    void proprietati(const Nod& sec)
    {
        randuri = grila.randuri;
        coloane = grila.coloane;
        for (const Nod& n : sec.copii) {
            const QString t = n.textCurat();
            const QString& x = n.nume;
            if (x == u"DEFAULTFONT")
                s.proprietati.push_back({Proprietate::FontNume, t});
            else if (x == u"DEFAULTFONTSIZE")
                s.proprietati.push_back({Proprietate::FontMarime, t, marimeFont(n, t, x)});
            else if (x == u"DEFAULTFONTBOLD")
                s.proprietati.push_back({Proprietate::FontBold, t, 0, daNu(n, t, x)});
            else if (x == u"DEFAULTFONTITALIC")
                s.proprietati.push_back({Proprietate::FontItalic, t, 0, daNu(n, t, x)});
            else if (x == u"DEFAULTFONTUNDERLINE")
                s.proprietati.push_back({Proprietate::FontSubliniat, t, 0, daNu(n, t, x)});
            else if (x == u"DEFAULTROWHEIGHT")
                s.proprietati.push_back({Proprietate::InaltimeRand, t, double(intreg(n, t, x, 0, Maxim32))});
            else if (x == u"NRCOL") {
                // Sets the bound for later checks as well as the base for "cols". Without NRCOL
                // the bound is still the grid's width, but "cols" then counts from -1.
                nrCol = coloane = int(intreg(n, t, x, 1, Maxim16));
                s.proprietati.push_back({Proprietate::NrCol, t, double(nrCol)});
            } else if (x == u"NRRAND") {
                nrRand = randuri = int(intreg(n, t, x, 1, Maxim16));
                s.proprietati.push_back({Proprietate::NrRand, t, double(nrRand)});
            } else if (x == u"RAND1TABEL")
                rand1 = int(intreg(n, t, x, std::numeric_limits<std::int16_t>::min(), Maxim16));
            else if (x == u"FILENAMESETARI")
                s.fisierSetari = t;
        }
    }

    // Collects the queries under the number in each entry's first attribute. The map gives them
    // back in ascending order, which is the order they are run in, and areSet relies on the
    // finished list when the elements are read.
    void recordsets(const Nod& sec)
    {
        std::map<int, Interogare> tabel;
        for (const Nod& n : intrari(sec)) {
            const QString a = atributPozitie(n, 0, QStringLiteral("RECORDSETS"));
            const double v = std::nearbyint(grid::leadingNumber(a));
            // Compared as a double before the cast, since a value beyond int could not be
            // converted to one.
            if (v < 0 || v > Maxim16)
                esec(n.linie, QStringLiteral("RECORDSETS: numarul %1 nu este intre 0 si %2").arg(a).arg(Maxim16));
            const int numar = int(v);
            // The table holds the numbers 0 up to this one: those above go.
            tabel.erase(tabel.upper_bound(numar), tabel.end());
            // A repeated number replaces the earlier query. Entries numbered 1, 3, 2 leave 1 and
            // 2: reading 2 has just removed 3. An entry meant to survive must therefore not be
            // followed by a lower number.
            tabel[numar] = {numar, n.textCurat(), n.linie};
        }
        for (auto& [numar, i] : tabel)
            s.interogari.push_back(i);
    }

    bool areSet(int numar) const
    {
        for (const Interogare& i : s.interogari)
            if (i.numar == numar)
                return true;
        return false;
    }

    // Stops the reading when a cell lies outside the grid as it will be after PROPRIETATI. Indexes
    // start at 0, so a grid of 10 rows takes rows 0 to 9. Painting relies on this check and makes
    // none of its own.
    void inGrila(const Nod& n, int rand, int coloana) const
    {
        if (rand < 0 || rand >= randuri)
            esec(n.linie, QStringLiteral("randul %1 este in afara grilei (0 - %2)").arg(rand).arg(randuri - 1));
        if (coloana < 0 || coloana >= coloane)
            esec(n.linie, QStringLiteral("coloana %1 este in afara grilei (0 - %2)").arg(coloana).arg(coloane - 1));
    }
    // Works out a row from its reference and offset. The result is known to fit 16 bits but not to
    // lie in the grid, so the callers pass it on to inGrila.
    int rand(const Nod& n, const QString& r, const QString& o) const
    {
        const std::optional<int> v = CalcRand(r, o, rand1, nrRand - 1);
        if (!v)
            esec(n.linie, QStringLiteral("randul \"%1\" + \"%2\" depaseste limitele").arg(r, o));
        return *v;
    }
    int coloana(const Nod& n, const QString& c, const QString& o) const
    {
        const std::optional<int> v = CalcColoana(c, o, nrCol - 1);
        if (!v)
            esec(n.linie, QStringLiteral("coloana \"%1\" + \"%2\" depaseste limitele").arg(c, o));
        return *v;
    }

    void inaltimi(const Nod& sec)
    {
        for (const Nod& n : intrari(sec)) {
            // The entry's text is the row and its first attribute the height. Negative rows are
            // let through here so that inGrila refuses them with the grid's real limits in the
            // message.
            const int r = int(intreg(n, n.textCurat(), QStringLiteral("ROWHEIGHTS"), std::numeric_limits<std::int16_t>::min(),
                                     Maxim16));
            const int h = int(intreg(n, atributPozitie(n, 0, QStringLiteral("ROWHEIGHTS")),
                                     QStringLiteral("ROWHEIGHTS"), 0, Maxim32));
            // Column 0 stands in because a height concerns the row alone.
            inGrila(n, r, 0);
            s.inaltimiRanduri.push_back({r, h});
        }
    }

    // The entry's text is the column; its attributes are, by place, the width, the horizontal and
    // the vertical alignment. All three must be present, but an alignment word that is not known
    // raises no fault and adds nothing to the code.
    void coloaneSectiune(const Nod& sec)
    {
        for (const Nod& n : intrari(sec)) {
            const QString ce = QStringLiteral("COLOANE");
            const int c = int(intreg(n, n.textCurat(), ce, std::numeric_limits<std::int16_t>::min(), Maxim16));
            const int w = int(intreg(n, atributPozitie(n, 0, ce), ce, 0, Maxim32));
            const QString h = atributPozitie(n, 1, ce);
            const QString v = atributPozitie(n, 2, ce);
            inGrila(n, 0, c);
            s.coloane.push_back({c, w, AliniereCelula(h, v)});
        }
    }

    // Reads a cell's TEXT: plain text when nrrec is absent, else the name of a field, or with
    // compadres the list that an address is composed from. Other attributes are ignored.
    TextSablon text(const Nod& n)
    {
        TextSablon t;
        t.text = n.textCurat();
        for (const auto& [nume, valoare] : n.atribute) {
            if (nume == u"nrrec")
                t.nrrec = int(intreg(n, valoare, nume, 0, 255));
            else if (nume == u"sepnum")
                t.sepnum = int(intreg(n, valoare, nume, 0, 255));
            else if (nume == u"compadres")
                t.compadres = daNu(n, valoare, nume);
        }
        // Checked now because painting gives an unknown number an empty set and would write a
        // field-not-found text into the cell instead of refusing the template.
        if (t.nrrec && !areSet(*t.nrrec))
            esec(n.linie, QStringLiteral("TEXT: setul de date %1 nu exista").arg(*t.nrrec));
        // An address is taken from set 1 whatever number nrrec gives, so that set must exist too.
        if (t.nrrec && t.compadres && !areSet(1))
            esec(n.linie, QStringLiteral("TEXT: adresa se compune din setul de date 1, care nu exista"));
        return t;
    }

    // Turns each RANGE and CELL into a block with its actions, kept in document order; other
    // elements are skipped. Must run after the other sections, since it needs the grid's size, the
    // table's first row and the list of queries.
    void elemente(const Nod& sec)
    {
        for (const Nod& n : sec.copii) {
            const bool bloc = n.nume == u"RANGE";
            if (!bloc && n.nume != u"CELL")
                continue;
            Element e;
            if (bloc) {
                // A RANGE starts from empty texts, so nothing of an earlier element reaches it.
                // What it sets stays behind for the CELLs that follow.
                r1 = or1 = c1 = oc1 = r2 = or2 = c2 = oc2 = hAlign = vAlign = QString();
                for (const auto& [nume, v] : n.atribute) {
                    QString* tinta = nume == u"r1" ? &r1 : nume == u"offsetr1" ? &or1 : nume == u"c1" ? &c1
                                   : nume == u"offsetc1" ? &oc1 : nume == u"r2" ? &r2 : nume == u"offsetr2" ? &or2
                                   : nume == u"c2" ? &c2 : nume == u"offsetc2" ? &oc2 : nume == u"hAlign" ? &hAlign
                                   : nume == u"vAlign" ? &vAlign : nullptr;
                    if (tinta)
                        *tinta = v;
                }
                const int ra = rand(n, r1, or1), ca = coloana(n, c1, oc1);
                const int rb = rand(n, r2, or2), cb = coloana(n, c2, oc2);
                inGrila(n, ra, ca);
                inGrila(n, rb, cb);
                // The corners may be given in any order: rows 8 and 3 make the block of rows 3 to
                // 8.
                e.bloc = {std::min(ra, rb), std::min(ca, cb), std::max(ra, rb), std::max(ca, cb)};
            } else {
                // Only the alignments are cleared for a CELL; its row, column and offsets carry
                // over from the element before when it does not give them. After a RANGE with
                // r1="5" and offsetr1="1", a CELL with just c="4" takes row 5 with offset 1 again.
                // Inserting or moving an element can therefore shift the cells after it.
                hAlign = vAlign = QString();
                for (const auto& [nume, v] : n.atribute) {
                    QString* tinta = nume == u"r" ? &r1 : nume == u"offsetr" ? &or1 : nume == u"c" ? &c1
                                   : nume == u"offsetc" ? &oc1 : nume == u"hAlign" ? &hAlign
                                   : nume == u"vAlign" ? &vAlign : nullptr;
                    if (tinta)
                        *tinta = v;
                }
                const int r = rand(n, r1, or1), c = coloana(n, c1, oc1);
                inGrila(n, r, c);
                e.bloc = {r, c, r, c};
            }
            // Both words are needed; with one alone the element sets no alignment.
            if (!hAlign.isEmpty() && !vAlign.isEmpty())
                e.aliniere = AliniereCelula(hAlign, vAlign);
            // The order of the child elements is the order of painting, so a later one overrides
            // an earlier one of the same kind. MERGE and BORDER count in a RANGE alone, TEXT in a
            // CELL alone; elsewhere they are passed over without a fault.
            for (const Nod& a : n.copii) {
                const QString t = a.textCurat();
                const QString& x = a.nume;
                if (bloc && x == u"MERGE")
                    e.actiuni.push_back({Actiune::Merge});
                else if (x == u"FONTNAME")
                    e.actiuni.push_back({Actiune::FontNume, t});
                else if (x == u"FONTSIZE")
                    e.actiuni.push_back({Actiune::FontMarime, t, marimeFont(a, t, x)});
                else if (x == u"FONTBOLD")
                    e.actiuni.push_back({Actiune::FontBold, t, 0, daNu(a, t, x)});
                else if (x == u"FONTITALIC")
                    e.actiuni.push_back({Actiune::FontItalic, t, 0, daNu(a, t, x)});
                else if (x == u"WRAP")
                    e.actiuni.push_back({Actiune::Wrap, t, 0, daNu(a, t, x)});
                else if (bloc && x == u"BORDER") {
                    // The first attribute says which edge, the element's text how thick the line
                    // is.
                    Actiune m{Actiune::Margine, t};
                    m.margine = MarginePozitie(atributPozitie(a, 0, x));
                    m.linie = MargineGrosime(t);
                    e.actiuni.push_back(m);
                } else if (!bloc && x == u"TEXT") {
                    Actiune m{Actiune::Text, t};
                    m.textSablon = text(a);
                    e.actiuni.push_back(m);
                }
            }
            s.elemente.push_back(std::move(e));
        }
    }
};

// The one reading of numbers that the whole, decimal and yes/no readers share. The entire trimmed
// text must be a number: "12,5" gives 12.5, while "12 px", "1e3" and "1.234,5" give nothing.
std::optional<double> numar(const QString& text)
{
    static const QRegularExpression forma(QStringLiteral("^[+-]?(\\d+([.,]\\d*)?|[.,]\\d+)$"));
    const QString t = text.trimmed();
    if (!forma.match(t).hasMatch())
        return std::nullopt;
    QString n = t;
    n.replace(u',', u'.');
    bool ok = false;
    const double v = n.toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

// Adds a reference and an offset, rounding the sum rather than its parts. When a base is given it
// takes the place of `a`, which is then a word and not a number.
std::optional<int> suma16(const QString& a, const QString& b, std::optional<int> baza)
{
    const double v = std::nearbyint((baza ? double(*baza) : grid::leadingNumber(a)) + grid::leadingNumber(b));
    // Tested before the cast, while the sum is still a double and cannot have overflowed.
    if (v < std::numeric_limits<std::int16_t>::min() || v > Maxim16)
        return std::nullopt;
    return int(v);
}

// The text before (1) or after (2) the value's first blank; a value
// without a blank is whole before it and has nothing after it.
QString parte(const QString& valoare, int sepnum)
{
    // "Pop Ana Maria" gives "Pop" for 1 and "Ana Maria" for 2: the value is cut once, at its first
    // blank.
    const qsizetype b = valoare.indexOf(u' ');
    if (b < 0)
        return sepnum == 1 ? valoare : QString();
    return sepnum == 1 ? valoare.left(b) : valoare.mid(b + 1);
}

} // namespace

// Picks the message by the kind of fault, a refused command first, then a missing file, then one
// that cannot be read. What remains is a fault inside the file, told with its line when that is
// known, that is above 0.
QString MesajSablonInvalid(const QString& cale, const EroareSablon& eroare)
{
    // The program keeps its own copy of each template it ships.
    const QString nefacut = QStringLiteral("raportul nu s-a facut");
    // The copy is looked for under the same file name in the program's own folder "Rapoarte",
    // wherever the template itself lies.
    const QString copie = QDir(CaleAplicatie).filePath(QStringLiteral("Rapoarte/") + QFileInfo(cale).fileName());
    if (!eroare.comandaRefuzata.isEmpty())
        return MesajSablonDeteriorat(cale, QStringLiteral("contine o comanda care nu citeste: ") + eroare.comandaRefuzata,
                                     nefacut, copie);
    if (eroare.fisier == EroareSablon::Fisier::Lipsa)
        return MesajSablonLipsa(cale, nefacut, copie);
    if (eroare.fisier == EroareSablon::Fisier::Necitit)
        return QStringLiteral("Fisierul ") + cale
             + QStringLiteral(" nu poate fi citit (verificati drepturile de acces), asa ca raportul nu s-a facut.");
    const QString unde = eroare.linie > 0 ? QStringLiteral("linia %1: ").arg(eroare.linie) : QString();
    return MesajSablonDeteriorat(cale, QStringLiteral("are cod XML invalid (") + unde + eroare.cauza + u')', nefacut,
                                 copie);
}

std::optional<long long> NumarIntreg(const QString& text)
{
    const std::optional<double> v = numar(text);
    // Keeps the value where a double still holds each whole number exactly, and well inside long
    // long, so the cast below is defined.
    if (!v || std::fabs(*v) > 9.0e15)
        return std::nullopt;
    // Rounds to the nearest whole number, and under the default rounding mode halves go to the
    // even one: 2.5 gives 2 and 3.5 gives 4.
    return static_cast<long long>(std::nearbyint(*v));
}

std::optional<double> NumarZecimal(const QString& text)
{
    return numar(text);
}

// Accepts True and False in any case, then a number, where 0 is false and anything else true, so
// "-1" is true. Other texts give nothing, which daNu reports as a fault.
std::optional<bool> ValoareDaNu(const QString& text)
{
    const QString t = text.trimmed();
    if (t.compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (t.compare(QStringLiteral("False"), Qt::CaseInsensitive) == 0)
        return false;
    if (const std::optional<double> v = numar(t))
        return *v != 0;
    return std::nullopt;
}

// Adds the horizontal and the vertical code into one. The words are compared exactly, and an
// unknown one adds nothing: "right" with "top" gives the code for right alone.
int AliniereCelula(const QString& orizontal, const QString& vertical)
{
    int cod = 0;
    if (orizontal == u"left")
        cod = grid::Align::Left;
    else if (orizontal == u"center")
        cod = grid::Align::Center;
    else if (orizontal == u"right")
        cod = grid::Align::Right;
    if (vertical == u"center")
        cod += grid::Align::Middle;
    else if (vertical == u"bottom")
        cod += grid::Align::Bottom;
    return cod;
}

// The place of the word in the table is the edge number handed to SetBorders, so the table must
// keep the order of the grid's edge codes. A word not listed counts as the left edge.
int MarginePozitie(const QString& cuvant)
{
    static const char* const margini[] = {"EdgeLeft", "EdgeRight", "EdgeTop", "EdgeBottom",
                                          "InsideVertical", "InsideHorizontal", "DiagonalUp", "DiagonalDown"};
    for (int i = 0; i < 8; ++i)
        if (cuvant == QLatin1String(margini[i]))
            return i;
    return grid::EdgeLeft;
}

// A word other than these two, one in another case included, yields the code for no line.
int MargineGrosime(const QString& cuvant)
{
    if (cuvant == u"Thin")
        return grid::Thin;
    if (cuvant == u"Thick")
        return grid::Thick;
    return grid::LineNone;
}

// "Rand1" stands for the table's first row and "rows" for the last row; other references are read
// as a number. With the first row at 5, "Rand1" and "3" give 8. Nothing is returned when the sum
// does not fit 16 bits.
std::optional<int> CalcRand(const QString& referinta, const QString& adaos, int primulRandTabel, int ultimulRand)
{
    if (referinta == u"Rand1")
        return suma16(referinta, adaos, primulRandTabel);
    if (referinta == u"rows")
        return suma16(referinta, adaos, ultimulRand);
    return suma16(referinta, adaos, std::nullopt);
}

// As for rows, with "cols" as the one word; "Rand1" has no meaning here and is read like a number.
std::optional<int> CalcColoana(const QString& referinta, const QString& adaos, int ultimaColoana)
{
    if (referinta == u"cols")
        return suma16(referinta, adaos, ultimaColoana);
    return suma16(referinta, adaos, std::nullopt);
}

// Cuts the list at its commas and pairs the pieces two by two: "a,b,c,d," gives (a, b) and (c, d).
// Blanks around the pieces are kept and become part of them.
std::vector<PerecheAdresa> ImparteLista(const QString& lista)
{
    std::vector<PerecheAdresa> perechi;
    QStringList articole = lista.split(u',');
    // A closing comma is thus required: "a,b,c,d" loses d here, and c, left without a partner, is
    // dropped by the loop. The call needs no check, since split gives one piece even for an empty
    // text.
    articole.removeLast(); // the text after the last comma
    for (qsizetype i = 0; i + 1 < articole.size(); i += 2)
        perechi.push_back({articole[i], articole[i + 1]});
    return perechi;
}

// Reads and checks a template without touching the grid or the database. Returns nothing when all
// went well; on a fault `sablon` keeps its earlier content, because the reading fills a local one
// and moves it over at the end.
std::optional<EroareSablon> CitesteSablon(const QString& cale, const Dimensiuni& grila, Sablon& sablon)
{
    EroareSablon eroare;
    const std::optional<Nod> radacina = citesteXml(cale, eroare);
    if (!radacina)
        return eroare;
    Sablon s;
    Cititor c{grila, s};
    try {
        const char* const nume[] = {"PROPRIETATI", "RECORDSETS", "ROWHEIGHTS", "COLOANE", "ELEMENTE"};
        const Nod* sectiuni[5];
        for (int i = 0; i < 5; ++i) {
            // The sections may stand in any order in the file, but all five must be there, even if
            // empty. The pointers lead into radacina, which lives until the function returns.
            sectiuni[i] = radacina->copil(QLatin1String(nume[i]));
            if (!sectiuni[i])
                esec(radacina->linie, QStringLiteral("lipseste sectiunea %1").arg(QLatin1String(nume[i])));
        }
        // The order of these calls matters: the sizes and the first row from PROPRIETATI are
        // needed by the checks on heights, columns and elements, and the elements ask which data
        // sets RECORDSETS defined.
        c.proprietati(*sectiuni[0]);
        c.recordsets(*sectiuni[1]);
        c.inaltimi(*sectiuni[2]);
        c.coloaneSectiune(*sectiuni[3]);
        c.elemente(*sectiuni[4]);
    } catch (const Eroare& e) {
        return e.e;
    }
    sablon = std::move(s);
    return std::nullopt;
}

bool SetDate::areCamp(const QString& nume) const
{
    return coloane.contains(nume, Qt::CaseInsensitive);
}

// Tells two cases apart: a field the query does not have gives nothing, while a field with no row
// behind it gives a null value. Names are compared without regard to case, and of two equal ones
// the first is used.
std::optional<QVariant> SetDate::valoare(const QString& nume) const
{
    for (qsizetype i = 0; i < coloane.size(); ++i) {
        if (coloane[i].compare(nume, Qt::CaseInsensitive) == 0)
            return size_t(i) < valori.size() ? valori[size_t(i)] : QVariant();
    }
    return std::nullopt;
}

// Builds the text that takes the place of {sOrder}. It starts with a blank, so it can follow the
// query directly. Positions 2 and 1 give " ORDER BY Nume, Prenume, NrCerere".
QString ClauzaOrdonareSablon(int ordine0, int ordine1)
{
    // Positions of the ordering lists and the fields they stand for.
    static const char* const campuri[] = {nullptr, "NrCerere", "Nume, Prenume", "Strada", "Nr"};
    // Without a valid first ordering there is no clause at all, even when a second was chosen. The
    // test also keeps the null entry at position 0 from being read.
    if (ordine0 < 1 || ordine0 > 3)
        return {};
    QString c = QStringLiteral(" ORDER BY ") + QLatin1String(campuri[ordine0]);
    if (ordine1 >= 1 && ordine1 <= 4)
        c += QStringLiteral(", ") + QLatin1String(campuri[ordine1]);
    return c;
}

// Replaces each {name} in a query by its value. The braces are checked over the whole text before
// anything is replaced; nested or unpaired ones are refused. `setari` may be null, but `eroare`
// must not be, as it is written without a test.
std::optional<QString> ParseazaSQL(const QString& sql, const QString& ordonare, const IniValues* setari,
                                   QString* eroare)
{
    QStringList nume;
    qsizetype start = -1;
    for (qsizetype i = 0; i < sql.size(); ++i) {
        if (sql[i] == u'{') {
            if (start >= 0) {
                *eroare = QStringLiteral("acolada deschisa de doua ori");
                return std::nullopt;
            }
            start = i + 1;
        } else if (sql[i] == u'}') {
            if (start < 0) {
                *eroare = QStringLiteral("acolada inchisa fara sa fi fost deschisa");
                return std::nullopt;
            }
            // A name used twice is listed twice. The first replacement already covers all its
            // places, so the second finds nothing to do.
            nume << sql.mid(start, i - start);
            start = -1;
        }
    }
    if (start >= 0) {
        *eroare = QStringLiteral("acolada neinchisa");
        return std::nullopt;
    }
    QString rezultat = sql;
    // The names come from the original text, so braces in an inserted value do not add new ones to
    // look up.
    for (const QString& n : nume) {
        const QString semn = u'{' + n + u'}';
        if (n == u"sOrder") {
            rezultat.replace(semn, ordonare);
        } else if (n.isEmpty()) {
            // An empty pair of braces is simply removed.
            rezultat.replace(semn, QString());
        } else if (n == u"LunaSetata" || n == u"AnSetat") {
            // The working month and year the main window shows, set or not
            // in the settings file.
            rezultat.replace(semn, QString::number(n == u"LunaSetata" ? int(lunaActiva().Luna) : int(lunaActiva().An)),
                             Qt::CaseSensitive);
        } else {
            // Other names are keys of the section "Setari" in the template's settings file. Only a
            // whole number from 0 to 255 is accepted and written back as digits, so no other text
            // from that file becomes part of the SQL.
            const QString valoare = setari ? setari->value(QStringLiteral("Setari"), n) : QString();
            const std::optional<long long> v = NumarInLimite(valoare, 0, 255);
            if (!v) {
                *eroare = QStringLiteral("valoarea \"%1\" a cheii %2 nu este intre 0 si 255").arg(valoare, n);
                return std::nullopt;
            }
            rezultat.replace(semn, QString::number(*v), Qt::CaseSensitive);
        }
    }
    return rezultat;
}

// Runs the queries one by one and stops at the first that fails. The sets are gathered in a local
// map, so on a fault `seturi` is not changed.
std::optional<EroareSablon> RuleazaInterogari(const Sablon& sablon, Database& db, const QString& ordonare,
                                              Seturi& seturi)
{
    std::optional<IniValues> setari;
    Seturi rezultat;
    for (const Interogare& i : sablon.interogari) {
        // The settings file is read at most once, and only if a query has a brace. Its name is
        // taken relative to the program's folder; without a name the settings are empty, which
        // still serves {sOrder}, {LunaSetata} and {AnSetat}.
        if (!setari && i.sql.contains(u'{')) {
            FileIniHelper ini;
            const QString f = sablon.fisierSetari;
            setari = f.isEmpty() ? IniValues() : ini.ReadAll(QDir(CaleAplicatie).absoluteFilePath(f));
        }
        QString cauza;
        const std::optional<QString> sql = ParseazaSQL(i.sql, ordonare, setari ? &*setari : nullptr, &cauza);
        if (!sql)
            return EroareSablon{i.linie, QStringLiteral("RECORDSETS %1: ").arg(i.numar) + cauza};
        SetDate set;
        try {
            // queryReadOnly refuses a command that does not read. Of the result the first row
            // alone is kept; with no rows the values stay empty and valoare gives a null for each
            // field.
            const Rows rows = db.queryReadOnly(*sql, {}, &set.coloane);
            if (!rows.isEmpty()) {
                for (int k = 0; k < rows.first().size(); ++k)
                    set.valori.push_back(rows.first().value(k));
            }
        } catch (const DbError& e) {
            // A refused command is told with its own text as the template has it, before the
            // braces were replaced, and gets a message different from that of a faulty query.
            if (e.kind() == DbError::Kind::NotReading)
                return EroareSablon{i.linie, e.description(), i.sql.trimmed()};
            return EroareSablon{i.linie, QStringLiteral("RECORDSETS %1: ").arg(i.numar) + cauzaInterogare(e)};
        }
        rezultat[i.numar] = std::move(set);
    }
    seturi = std::move(rezultat);
    return std::nullopt;
}

// Gives a database value the form it has on paper. A null becomes an empty text; whole numbers and
// other kinds not named below use Qt's own conversion.
QString TextValoare(const QVariant& v)
{
    if (v.isNull() || !v.isValid())
        return QString();
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float: {
        // Fractional values of the register are amounts in lei.
        const std::optional<Currency> suma = Currency::fromDoubleChecked(v.toDouble());
        // An amount that Currency cannot hold is still shown, as a plain number of up to 15
        // significant digits.
        return suma ? Functii::FormatSuma(*suma) : QString::number(v.toDouble(), 'g', 15);
    }
    case QMetaType::QDate:
        return v.toDate().toString(QStringLiteral("dd.MM.yyyy"));
    case QMetaType::QString: {
        // Dates are kept as ISO text.
        static const QRegularExpression iso(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}$"));
        const QString s = v.toString();
        // The whole text must have this form, so a date inside a longer text is left alone.
        // "2013-04-05" becomes "05.04.2013", while "2013-02-31" fits the pattern but is no real
        // date and stays as it is.
        if (iso.match(s).hasMatch()) {
            const QDate d = QDate::fromString(s, Qt::ISODate);
            if (d.isValid())
                return d.toString(QStringLiteral("dd.MM.yyyy"));
        }
        return s;
    }
    default:
        return v.toString();
    }
}

// A name the query does not have is reported in the cell itself and the rest of the report is
// still painted; a field that exists but is null gives an empty text.
QString ValoareCamp(const SetDate& set, const QString& nume)
{
    const std::optional<QVariant> v = set.valoare(nume);
    if (!v)
        return QStringLiteral(" The field ") + nume + QStringLiteral(" is not exist");
    return TextValoare(*v);
}

// Joins the fields of the list into one line, in the list's order, each after its own prefix.
QString CompuneAdresa(const SetDate& set, const QString& lista)
{
    QStringList parti;
    for (const PerecheAdresa& p : ImparteLista(lista)) {
        const std::optional<QVariant> v = set.valoare(p.camp);
        // A missing or null field is left out together with its prefix and its comma: with "str."
        // before "Teilor" and "nr." before a null, the result is "str. Teilor". An unknown name is
        // skipped here, where ValoareCamp would report it.
        if (!v || v->isNull() || !v->isValid())
            continue;
        parti << (p.prefix.isEmpty() ? QString() : p.prefix + u' ') + TextValoare(*v);
    }
    return parti.join(QStringLiteral(", "));
}

// Expects a template that CitesteSablon accepted: rows, columns and data set numbers are used
// without further checks.
void PicteazaSablon(grid::Sheet& foaie, const Sablon& sablon, const Seturi& seturi)
{
    // Comes first because it sets the grid's size, which the heights, widths and blocks below were
    // checked against, and the defaults that the elements then override.
    for (const Proprietate& p : sablon.proprietati) {
        switch (p.fel) {
        case Proprietate::FontNume: foaie.SetDefaultFontName(p.text); break;
        case Proprietate::FontMarime: foaie.SetDefaultFontSize(p.numar); break;
        case Proprietate::FontBold: foaie.SetDefaultFontBold(p.daNu); break;
        case Proprietate::FontItalic: foaie.SetDefaultFontItalic(p.daNu); break;
        case Proprietate::FontSubliniat: foaie.SetDefaultFontUnderline(p.daNu); break;
        case Proprietate::InaltimeRand: foaie.SetDefaultRowHeight(int(p.numar)); break;
        case Proprietate::NrCol: foaie.SetCols(int(p.numar)); break;
        case Proprietate::NrRand: foaie.SetRows(int(p.numar)); break;
        }
    }
    for (const auto& [rand, inaltime] : sablon.inaltimiRanduri)
        foaie.SetRowHeight(rand, inaltime);
    for (const Coloana& c : sablon.coloane) {
        foaie.Column(c.coloana).SetWidth(c.latime);
        foaie.Column(c.coloana).SetAlignment(c.aliniere);
    }
    // Static, because the lambda returns a reference that must outlive its call; it stands for a
    // number that has no set.
    static const SetDate gol;
    const auto set = [&seturi](int n) -> const SetDate& {
        const auto it = seturi.find(n);
        return it == seturi.end() ? gol : it->second;
    };
    for (const Element& e : sablon.elemente) {
        const grid::CellRange& b = e.bloc;
        grid::RangeRef bloc = foaie.Range(b.r1, b.c1, b.r2, b.c2);
        // A negative code means that the element gave no alignment, so the column's stays in
        // force.
        if (e.aliniere >= 0)
            bloc.SetAlignment(e.aliniere);
        for (const Actiune& a : e.actiuni) {
            switch (a.fel) {
            case Actiune::Merge: bloc.Merge(); break;
            case Actiune::FontNume: bloc.SetFontName(a.text); break;
            case Actiune::FontMarime: bloc.SetFontSize(a.marime); break;
            case Actiune::FontBold: bloc.SetFontBold(a.daNu); break;
            case Actiune::FontItalic: bloc.SetFontItalic(a.daNu); break;
            case Actiune::Wrap: bloc.SetWrapText(a.daNu); break;
            case Actiune::Margine: bloc.SetBorders(a.margine, a.linie); break;
            case Actiune::Text: {
                const TextSablon& t = a.textSablon;
                grid::CellRef celula = foaie.Cell(b.r1, b.c1);
                // Without a data set number the text is literal, and sepnum and compadres have no
                // effect.
                if (!t.nrrec) {
                    celula.SetText(t.text);
                    break;
                }
                // An address written here stays when sepnum is 0. With sepnum 1 or 2 the next step
                // overwrites it with part of a field, since both set the text of the same cell.
                if (t.compadres)
                    celula.SetText(CompuneAdresa(set(1), t.text));
                if (t.sepnum == 1 || t.sepnum == 2)
                    celula.SetText(parte(ValoareCamp(set(*t.nrrec), t.text), t.sepnum));
                else if (t.sepnum == 0 && !t.compadres)
                    celula.SetText(ValoareCamp(set(*t.nrrec), t.text));
                break;
            }
            }
        }
    }
    // A wrapped text takes the lines it needs: its row grows (never shrinks
    // below the template's height).
    if (foaie.Rows() > 1) {
        // Row 0 is not fitted, and a grid with that single row would ask for the range 1 to 0,
        // hence the test above. This comes after all texts, fonts and merges, because the lines a
        // text needs depend on them.
        grid::fitRowHeights(foaie, 1, foaie.Rows() - 1);
        grid::fitMergedRowHeights(foaie, 1, foaie.Rows() - 1);
    }
}

// False means that the clerk has been told why and the grid was not changed. The orderings are
// positions in the window's lists and have an effect only in queries containing {sOrder}.
bool IncarcaSablonXML(grid::Sheet& foaie, Database& db, const QString& cale, int ordine0, int ordine1)
{
    Sablon sablon;
    Seturi seturi;
    // The sheet's present size is passed in for templates that do not set their own.
    std::optional<EroareSablon> eroare = CitesteSablon(cale, {foaie.Rows(), foaie.Cols()}, sablon);
    if (!eroare)
        eroare = RuleazaInterogari(sablon, db, ClauzaOrdonareSablon(ordine0, ordine1), seturi);
    if (eroare) {
        ui().message(MesajSablonInvalid(cale, *eroare));
        return false;
    }
    // The first change to the sheet, placed after the last step that can report a fault. It must
    // precede the painting, whose defaults are meant to replace the font and row height taken from
    // the settings.
    grid::InitGrid(foaie, setari().FontSize[0], setari().FontB[0] != 0, setari().HeightRowRaport);
    PicteazaSablon(foaie, sablon, seturi);
    foaie.Refresh();
    foaie.SetAutoRedraw(true);
    return true;
}

} // namespace kestrova::sablon
