/*
 * Lays out a numbered list on a sheet, either for the on-screen grid or for a workbook, and
 * supplies the text and ORDER BY helpers that such lists share. A ScriereLista is constructed
 * first, which empties the sheet and writes the heading and column titles; then for each record
 * the caller runs Pas, Rand and Cerere, and Incheie closes the list. The social worker's name read
 * by the constructor is held until Incheie writes it in the footer. The CadruLista is kept by
 * reference, so it must outlive the writer. ScriePersoane is the ready-made loop for lists of
 * persons.
 */
#include "reports/cadrulista.h"

#include "core/functii.h"
#include "core/globals.h"
#include "core/raport/primarie.h"
#include "platform/grid/pagefit.h"
#include "platform/grid/sheetrender.h"
#include "platform/sheetfile/sheetfile.h"
#include "platform/ui/ui.h"

#include <QVarLengthArray>
#include <algorithm>
#include <iterator>

namespace kestrova::rapoarte {

namespace {

// The ordering combos' items as SQL, by position; the second combo alone
// has item 4.
const QStringList FragmenteOrdonare0 = {
    QString(),                                     // 0 "Ordinea introducerii datelor"
    QStringLiteral("C.NrCerere"),                  // 1 "NrCerere"
    QStringLiteral("M.Nume, M.Prenume"),           // 2 "Nume, Prenume"
    QStringLiteral("F.Strada"),                    // 3 "Strada"
};
// Built from the list above, so it must stay below it in this file: namespace-scope objects are
// initialised in order of definition. The cast puts number 9 before 10, which plain text order
// would reverse.
const QStringList FragmenteOrdonare1 = FragmenteOrdonare0 + QStringList{
    QStringLiteral("CAST(F.Nr AS INTEGER), F.Nr"), // 4 "Nr"
};

constexpr int RandTitluri = 8;

} // namespace

QString ClauzaOrdonare(int ordine0, int ordine1, const QString& cheie)
{
    return ClauzaOrdonareDin(FragmenteOrdonare0, FragmenteOrdonare1, ordine0, ordine1, cheie);
}

// The second key counts only when the first combo gives one. With the default fragments, positions
// 2 and 4 give " ORDER BY M.Nume, M.Prenume, CAST(F.Nr AS INTEGER), F.Nr, C.CerereID", while 0 and
// 4 give just " ORDER BY C.CerereID". The fragments enter the SQL as they are, so they must be
// fixed text and not something typed by the user.
QString ClauzaOrdonareDin(const QStringList& fragmente0, const QStringList& fragmente1, int ordine0, int ordine1,
                          const QString& cheie)
{
    // A combo with nothing chosen (-1) and a position past the end both count as no key, so the
    // index is never out of range.
    const auto fragment = [](const QStringList& fragmente, int pozitie) {
        return pozitie < 1 || pozitie >= fragmente.size() ? QString() : fragmente[pozitie];
    };
    QStringList parti;
    const QString primul = fragment(fragmente0, ordine0);
    if (!primul.isEmpty()) {
        parti << primul;
        const QString alDoilea = fragment(fragmente1, ordine1);
        if (!alDoilea.isEmpty())
            parti << alDoilea;
    }
    parti << cheie;
    return QStringLiteral(" ORDER BY ") + parti.join(QStringLiteral(", "));
}

QString TextDataLista(const QDate& data)
{
    const QString t = Functii::TextDataScurta(data);
    return t.isEmpty() ? t : t + QStringLiteral("  ");
}

// With no date the separator stays: number 12 gives "12 / ".
QString TextNrDataCerere(const Row& r, int nrCerere, int dataCerere)
{
    return TextLaPozitie(r, nrCerere) + QStringLiteral(" / ") + TextDataLista(DataLaPozitie(r, dataCerere));
}

QString TextLaPozitie(const Row& r, int pozitie)
{
    const QVariant v = r.value(pozitie);
    if (v.isNull())
        return QStringLiteral("");
    // Fifteen significant digits hide binary rounding (0.1 + 0.2 reads "0.3") and still print a
    // 13-digit whole number in full, without an exponent.
    if (v.typeId() == QMetaType::Double)
        return QString::number(v.toDouble(), 'g', 15);
    return v.toString();
}

QDate DataLaPozitie(const Row& r, int pozitie)
{
    return dateFromDb(r.value(pozitie));
}

QString TextNume(const QString& nume, const QString& prenume)
{
    return nume + u' ' + prenume;
}

QString TextAdresa(const Adresa& a, bool blancDupaStrSat)
{
    return TextAdresaCu(a, setari().StrSat, blancDupaStrSat);
}

QString TextAdresaCu(const Adresa& a, const QString& cuvantStrada, bool blancDupaCuvant)
{
    // The namespace must be spelled out: an unqualified name would find this namespace's own
    // TextAdresa and hide the shared one.
    return kestrova::TextAdresa({a.localitate, a.strada, a.nr, a.sc, a.ap}, cuvantStrada, blancDupaCuvant);
}

ScriereLista::ScriereLista(Database& db, grid::Sheet& foaie, Mediu mediu, const CadruLista& cadru,
                           const OptiuniRaport& o)
    : m_foaie(foaie), m_mediu(mediu), m_cadru(cadru), m_n(int(cadru.coloane.size())), m_afisate(o.afisate)
{
    // The member function is asked, not the parameter of the same name, because a frame marked
    // doarGrila is built as a grid whatever medium was requested.
    const bool grila = this->mediu() == Mediu::Grila;
    const int n = m_n;

    // What the sheet held goes; its look (style, fonts) stays.
    Goleste();
    m_foaie.SetCols(n + 1);
    // Row indexes start at 0, so nine rows end at the titles' row 8 and the first record appended
    // by Rand lands on row 9.
    m_foaie.SetRows(RandTitluri + 1);

    for (int c = 1; c <= n; ++c) {
        const ColoanaLista& col = cadru.coloane[c - 1];
        if (grila && col.latimeGrila >= 0)
            m_foaie.Column(c).SetWidth(col.latimeGrila);
        else if (!grila && col.latimeFoaie >= 0)
            m_foaie.Column(c).SetWidth(sheetfile::PixeliLatime(col.latimeFoaie));
    }
    for (int c = 1; c <= n; ++c) {
        const ColoanaLista& col = cadru.coloane[c - 1];
        const Aliniere a = grila ? col.aliniereGrila : col.aliniereFoaie;
        if (a != Aliniere::Implicita)
            m_foaie.Column(c).SetAlignment(aliniere(a));
    }

    // The town hall's row is handed to m_afisate even when there is none, together with the fields
    // this heading and the footer use.
    const std::optional<Row> primarie = primarie::PrimulRand(db);
    if (m_afisate)
        m_afisate->AdaugaPrimarie(primarie, {QStringLiteral("Localitate"), QStringLiteral("Judet"),
                                             QStringLiteral("AsSocial")});

    // The heading block (country, local council, county; title, subtitle,
    // month) spans the page's width, each value wrapping inside it in a row
    // grown to hold it (heightened once its texts are in).
    for (int r = 1; r <= 6; ++r) {
        m_foaie.Range(r, 1, r, n).Merge();
        m_foaie.Cell(r, 1).SetAlignment(aliniere(r <= 3 ? Aliniere::Stanga : Aliniere::Centru));
        m_foaie.Cell(r, 1).SetWrapText(true);
    }
    // The same figure is pixels in the grid but points in the workbook, hence the conversion for
    // the latter only.
    m_foaie.SetRowHeight(4, grila ? 36 : sheetfile::PixeliInaltime(36));
    m_foaie.SetRowHeight(RandTitluri, grila ? 50 : sheetfile::PixeliInaltime(50));
    m_foaie.Range(RandTitluri, 1, RandTitluri, n).SetFontBold(true);

    m_foaie.Cell(1, 1).SetText(QStringLiteral("ROMANIA"));
    if (primarie) {
        m_foaie.Cell(2, 1).SetText(QStringLiteral("Consiliul local ") + primarie->text(QStringLiteral("Localitate")));
        m_foaie.Cell(3, 1).SetText(primarie->text(QStringLiteral("Judet")));
        m_asSocial = primarie->text(QStringLiteral("AsSocial"));
    } else {
        ui().message(QStringLiteral("Dupa ce iesiti din aceasta fereastra Introduceti datele primariei!"));
    }

    m_foaie.Cell(4, 1).Font().SetBold(true);
    m_foaie.Cell(4, 1).SetText(!grila && !cadru.titluFoaie.isEmpty() ? cadru.titluFoaie : cadru.titlu);
    m_foaie.Cell(5, 1).SetText(cadru.subtitlu);
    // Keeps the index into NumeLuni between 1 and 12: month 0 reads as the first and 13 as the
    // twelfth.
    const int luna = std::clamp(o.luna, 1, 12);
    m_foaie.Cell(6, 1).SetText(QStringLiteral("Luna %1 anul %2").arg(NumeLuni[luna]).arg(o.an));
    // Must follow both the column widths and the heading texts, since the height needed depends on
    // how each text wraps in the merged width.
    grid::fitMergedRowHeights(m_foaie, 1, 6);

    for (int c = 1; c <= n; ++c) {
        const ColoanaLista& col = cadru.coloane[c - 1];
        m_foaie.Cell(RandTitluri, c).SetText(!grila && !col.titluFoaie.isEmpty() ? col.titluFoaie : col.titlu);
    }
    grid::RangeRef titluri = m_foaie.Range(RandTitluri, 1, RandTitluri, n);
    titluri.SetWrapText(true);
    titluri.SetAlignment(aliniere(Aliniere::Centru));
    titluri.SetBorders(grid::EdgeTop, grid::Thick);
    titluri.SetBorders(grid::EdgeBottom, grid::Thin);
    // The title and the column titles head every printed page.
    m_foaie.PageSetup().SetRepeatRows(4, RandTitluri);
    // Incheie sets the real footer row once the number of records is known.
    m_foaie.PageSetup().FooterRow = 0;
}

// Defined here because the header only forward-declares Progress, and the unique_ptr needs the
// complete type to destroy it.
ScriereLista::~ScriereLista() = default;

// Joins the horizontal place with the vertical one of the medium. Implicita ends up as left; the
// constructor skips it for columns, so those keep the sheet's own alignment.
int ScriereLista::aliniere(Aliniere a) const
{
    // The grid centres its rows vertically; a workbook keeps its cells'
    // vertical place at the bottom.
    const int vertical = mediu() == Mediu::Grila ? grid::Align::Middle : grid::Align::Bottom;
    switch (a) {
    case Aliniere::Stanga: return grid::Align::Left + vertical;
    case Aliniere::Centru: return grid::Align::Center + vertical;
    case Aliniere::Dreapta: return grid::Align::Right + vertical;
    case Aliniere::Implicita: break;
    }
    return grid::Align::Left + vertical;
}

// Only views are passed on, so `texte` has to live until the call returns; the first 16 need no
// heap allocation.
int ScriereLista::Rand(const QStringList& texte)
{
    QVarLengthArray<QStringView, 16> vederi;
    for (const QString& t : texte)
        vederi.append(t);
    return Rand(std::span<const QStringView>(vederi.constData(), std::size_t(vederi.size())));
}

int ScriereLista::Rand(std::span<const QStringView> texte)
{
    // Field by field into the row's own text store; the running number is
    // written from a buffer of its own.
    char16_t cifre[12];
    char16_t* sfarsit = cifre + std::size(cifre);
    char16_t* p = sfarsit;
    // Digits are written backwards from the buffer's end: 27 stores '7', then '2', and the view
    // starts at the '2'. The test p == sfarsit forces one digit for 0. Twelve characters are
    // enough for a 32-bit number, which has at most ten digits.
    for (unsigned n = unsigned(std::max(m_nrCurent, 0)); p == sfarsit || n > 0; n /= 10)
        *--p = char16_t(u'0' + n % 10);
    QVarLengthArray<QStringView, 16> campuri;
    campuri.append(QStringView(p, sfarsit - p));
    for (const QStringView t : texte)
        campuri.append(t);
    m_foaie.AddItem(std::span<const QStringView>(campuri.constData(), std::size_t(campuri.size())));
    const int r = m_foaie.Rows() - 1;
    for (int c = 1; c <= m_n; ++c)
        if (m_cadru.coloane[c - 1].fel != grid::ValueKind::Text)
            m_foaie.Cell(r, c).SetKind(m_cadru.coloane[c - 1].fel);
    m_foaie.Range(r, 1, r, m_n).SetBorders(grid::EdgeBottom, grid::Thin);
    ++m_nrCurent;
    return r;
}

// The last record's row is noted before the closing rows are added. With three records it is row
// 11, the total goes on row 12, "As Social," on 13 and the name on 14. With no records it is the
// titles' row 8, which then takes the thick line, and no cells are set to wrap.
void ScriereLista::Incheie(const std::function<void(int randTotal)>& totalul)
{
    const int ultimul = m_foaie.Rows() - 1;
    // Every text wraps inside its column (a long name, a locality, an
    // address), in rows grown to hold it, on paper and in the workbook; the
    // column titles' row grows the same way (a large font).
    bool impachetate = false;
    for (int c = 1; c <= m_n; ++c) {
        const ColoanaLista& col = m_cadru.coloane[c - 1];
        if ((col.impachetat || col.fel == grid::ValueKind::Text) && ultimul > RandTitluri) {
            m_foaie.Range(RandTitluri + 1, c, ultimul, c).SetWrapText(true);
            impachetate = true;
        }
    }
    m_foaie.Range(ultimul, 1, ultimul, m_n).SetBorders(grid::EdgeBottom, grid::Thick);

    // One tab per column to skip: for footer column 5, four tabs put the text in the fifth field.
    // The column has to lie between subsolDe and subsolPana to be shown by the merge.
    const QString inainte(m_cadru.coloanaSubsol - 1, u'\t');
    m_foaie.AddItem(QString());
    const int randTotal = m_foaie.Rows() - 1;
    // The footer prints on one page with the last record.
    m_foaie.PageSetup().FooterRow = m_foaie.Rows() - 1;
    m_foaie.AddItem(inainte + QStringLiteral("As Social,"));
    m_foaie.Range(m_foaie.Rows() - 1, m_cadru.subsolDe, m_foaie.Rows() - 1, m_cadru.subsolPana).Merge();
    m_foaie.AddItem(inainte + m_asSocial);
    // The social worker's name wraps inside the footer's columns, its row
    // grown to hold it.
    const int nume = m_foaie.Rows() - 1;
    m_foaie.Range(nume, m_cadru.subsolDe, nume, m_cadru.subsolPana).Merge();
    m_foaie.Cell(nume, m_cadru.subsolDe).SetWrapText(true);
    // Runs before the columns are measured, so that texts it writes count in the widths.
    if (totalul)
        totalul(randTotal);
    // The columns are measured once for the records and the closing.
    const std::vector<int> latimi = grid::fittedColumnWidths(m_foaie);
    grid::fitRowHeights(m_foaie, RandTitluri, impachetate ? ultimul : RandTitluri, latimi);
    grid::fitMergedRowHeights(m_foaie, nume, nume, latimi);
    if (mediu() == Mediu::Grila)
        m_foaie.AddItem(QString());
    m_progres.reset();
}

// Row 0 and column 0 are left out of the clearing, and the test avoids an inverted range on a
// sheet that has nothing else.
void ScriereLista::Goleste()
{
    if (m_foaie.Rows() > 1 && m_foaie.Cols() > 1)
        m_foaie.Range(1, 1, m_foaie.Rows() - 1, m_foaie.Cols() - 1).Clear();
    m_foaie.SetRows(1);
}

// `facute` counts from 1: for 250 records the window is stepped at 1, 101, 201 and 250, so a
// cancellation is noticed only there. After false the caller must stop without calling Rand or
// Incheie, as the sheet has been emptied.
bool ScriereLista::Pas(int facute, int total)
{
    if (!m_progres)
        m_progres = ui().progress(QStringLiteral("Se construieste lista ..."), total);
    // The window is told every hundredth record and the last.
    if (facute % 100 != 1 && facute != total)
        return true;
    if (!m_progres->step(facute)) {
        Goleste();
        m_progres.reset();
        return false;
    }
    return true;
}

// The first column is filled by Rand's running number and the other five by the texts
// ScriePersoane passes, so the order here must match that call.
std::vector<ColoanaLista> ColoaneListaPersoane(Aliniere nrCopii, double latimeCnp, const QString& numeFoaie)
{
    using grid::ValueKind;
    constexpr Aliniere St = Aliniere::Stanga, Ce = Aliniere::Centru, Dr = Aliniere::Dreapta;
    return {
        {QStringLiteral("Nr. Crt."), 30, Dr, 4, Dr, ValueKind::Number},
        {QStringLiteral("Nr dosar"), 60, Dr, 6, Dr, ValueKind::Number},
        {QStringLiteral("Nr/Data cerere"), 130, Dr, 16, Dr, ValueKind::Text},
        {QStringLiteral("Nume si Prenume"), 200, St, 31, St, ValueKind::Text, numeFoaie},
        {QStringLiteral("CNP"), 110, Ce, latimeCnp, Ce, ValueKind::Text},
        {QStringLiteral("Nr copii"), 60, nrCopii, 6, nrCopii, ValueKind::Number},
    };
}

// The order is tied to the enum in ScriePersoane, which reads by position; change both together.
// The caller's FROM must define the aliases F, C and M.
QString ColoanePersoane()
{
    return QStringLiteral(
        "F.NrDosar, C.NrCerere, C.DataCerere, C.NrCopii, M.Nume, M.Prenume, M.CNP, C.CerereID, C.Versiune");
}

void ScriereLista::Cerere(qint64 cerere, const QVariant& versiune, const QString& nrCerere, const QString& nume)
{
    if (m_afisate)
        m_afisate->Adauga(cerere, versiune, CereriAfisate::Nume(nrCerere, nume));
}

// Pas comes before the row is written, and a cancelled list returns without Incheie. With no rows
// the progress window is never made, yet the footer is still written and the result is true.
bool ScriePersoane(ScriereLista& lista, const Rows& rows)
{
    enum { NrDosar, NrCerere, DataCerere, NrCopii, Nume, Prenume, Cnp, CerereID, Versiune };
    const int total = int(rows.size());
    for (int i = 0; i < total; ++i) {
        if (!lista.Pas(i + 1, total))
            return false;
        const Row& r = rows[i];
        const QString nume = TextNume(TextLaPozitie(r, Nume), TextLaPozitie(r, Prenume));
        lista.Rand({TextLaPozitie(r, NrDosar), TextNrDataCerere(r, NrCerere, DataCerere), nume, TextLaPozitie(r, Cnp),
                    TextLaPozitie(r, NrCopii)});
        lista.Cerere(r.value(CerereID).toLongLong(), r.value(Versiune), TextLaPozitie(r, NrCerere), nume);
    }
    lista.Incheie();
    return true;
}

} // namespace kestrova::rapoarte
