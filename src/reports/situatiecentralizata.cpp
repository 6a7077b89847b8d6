/*
 * Builds the centralised statement of beneficiaries, as a grid or as a workbook sheet, directly on
 * the sheet without the list frame. The header and column titles come first, then the applications
 * and their members are read with two queries and joined in memory, and each application adds rows
 * according to whether the one before had the same holder. Borders are drawn once the last table
 * row is known, and the footer is added after them. Row positions are taken from the sheet's
 * current end, so the order of these steps matters.
 */
#include "reports/situatiecentralizata.h"

#include "core/functii.h"
#include "core/raport/primarie.h"
#include "platform/grid/pagefit.h"
#include "platform/grid/sheetrender.h"
#include "platform/sheetfile/sheetfile.h"
#include "platform/ui/ui.h"
#include "reports/cadrulista.h"

#include <QHash>
#include <algorithm>
#include <memory>

namespace kestrova::rapoarte {

namespace {

// Data columns are numbered from 1; the sheet gets one more for the fixed column 0.
constexpr int Coloane = 6;
// The header fills the rows above this one, and application rows start at the next, row 8.
constexpr int RandTitluri = 7;

// The applications listed: those in the payment states and state 9.
const QString StariListate = QStringLiteral("(1,2,6,7,8,9)");

struct Persoana {
    qint64 id = 0;
    QString nume, cnp;
};

// What differs between the grid and the workbook.
struct Aspect {
    // Indexed from 0, so column c is read at c - 1, unlike `inaltimi`, which is indexed by the row
    // number itself and leaves element 0 unused.
    int latimi[Coloane];
    int alinieri[Coloane];          // horizontal part
    int inaltimi[9];                // rows 1..8, 0 keeps the default
    int linie;                      // the header box and the table's outer lines
    QString titluNrCrt, titluCnpMembru;
};

int aliniere(Mediu m, int orizontal)
{
    // An alignment is the sum of a horizontal and a vertical part, so callers must pass the
    // horizontal part alone.
    return orizontal + (m == Mediu::Grila ? grid::Align::Middle : grid::Align::Bottom);
}

Aspect aspect(Mediu m)
{
    using grid::Align::Center, grid::Align::Left, grid::Align::Right;
    if (m == Mediu::Grila)
        return {{50, 160, 105, 60, 160, 105},
                {Right, Left, Center, Left, Left, Center},
                {0, 36, 54, 54, 36, 0, 30, 50, 0},
                grid::Thick,
                QStringLiteral("Nr. Crt."),
                QStringLiteral("CNP membru familie ")};
    // The workbook's widths are given in characters and its heights in points; both are turned
    // into pixels here, so that the code setting them is the same for both media.
    const auto px = [](double caractere) { return sheetfile::PixeliLatime(caractere); };
    const auto pt = [](double puncte) { return sheetfile::PixeliInaltime(puncte); };
    return {{px(7), px(25), px(13.3), px(10), px(25), px(13.3)},
            {Left, Left, Center, Left, Left, Center},
            {0, pt(25), pt(25), pt(25), pt(18), pt(32), pt(13), pt(25), pt(13)},
            grid::Thin,
            QStringLiteral("Nr crt."),
            QStringLiteral("CNP membru familie")};
}

void cutie(grid::RangeRef r, int linie)
{
    for (int e : {grid::EdgeTop, grid::EdgeBottom, grid::EdgeLeft, grid::EdgeRight})
        r.SetBorders(e, linie);
}

void goleste(grid::Sheet& foaie)
{
    // The cells are cleared before the rows are cut, and only if there is something beyond the
    // fixed row and column; otherwise the range would end before it starts. Also used to empty the
    // sheet on cancel.
    if (foaie.Rows() > 1 && foaie.Cols() > 1)
        foaie.Range(1, 1, foaie.Rows() - 1, foaie.Cols() - 1).Clear();
    foaie.SetRows(1);
}

} // namespace

bool SituatieCentralizata(Database& db, grid::Sheet& foaie, Mediu mediu, const OptiuniRaport& o)
{
    const bool grila = mediu == Mediu::Grila;
    const Aspect a = aspect(mediu);

    // The earlier content goes first, then the sheet is sized to the header and title rows only;
    // the rest grows through AddItem.
    goleste(foaie);
    foaie.SetCols(Coloane + 1);
    foaie.SetRows(RandTitluri + 1);
    for (int c = 1; c <= Coloane; ++c)
        foaie.Column(c).SetWidth(a.latimi[c - 1]);
    for (int c = 1; c <= Coloane; ++c)
        foaie.Column(c).SetAlignment(aliniere(mediu, a.alinieri[c - 1]));
    for (int r = 1; r <= RandTitluri; ++r)
        if (a.inaltimi[r] > 0)
            foaie.SetRowHeight(r, a.inaltimi[r]);

    // The header: the council's box, the mayor's certification, the title.
    if (grila) {
        // The two media merge different cells in the first row: columns 5 and 6 in the grid, 4 and
        // 5 in the workbook.
        foaie.Range(1, Coloane - 1, 1, Coloane).Merge();
        grid::CellRef c = foaie.Cell(1, Coloane - 1);
        c.SetAlignment(aliniere(mediu, grid::Align::Right));
        c.Font().SetItalic(true);
        c.Font().SetUnderline(true);
        c.SetWrapText(true);
    } else {
        foaie.Range(1, Coloane - 2, 1, Coloane - 1).Merge();
    }
    foaie.Range(2, 2, 2, Coloane).Merge();
    foaie.Cell(2, 2).Font().SetBold(true);
    cutie(foaie.Range(2, 1, 2, Coloane), a.linie);

    // May hold no row: the header below and the footer at the end both test it and write dots in
    // place of the missing names.
    const std::optional<Row> primarie = primarie::PrimulRand(db);
    // Recorded even when the row is missing, with the two fields this report prints.
    if (o.afisate)
        o.afisate->AdaugaPrimarie(primarie, {QStringLiteral("Denumire"), QStringLiteral("AsSocial")});
    if (primarie) {
        foaie.Cell(2, 2).SetText(QStringLiteral("CONSILIUL LOCAL ") + primarie->text(QStringLiteral("Denumire")));
    } else {
        ui().message(QStringLiteral("Dupa ce iesiti din aceasta fereastra Introduceti datele primariei!"));
        foaie.Cell(2, 2).SetText(QStringLiteral("CONSILIUL LOCAL") + QString(57, u'.'));
    }

    grid::RangeRef accent = foaie.Range(4, 1, 6, Coloane);
    accent.SetFontBold(true);
    accent.SetFontItalic(true);

    // This block covers rows 3 and 4 in columns 1 and 2, so the title merged in row 4 has to start
    // at column 3 to stay clear of it.
    foaie.Range(3, 1, 4, 2).Merge();
    grid::CellRef certificare = foaie.Cell(3, 1);
    certificare.SetAlignment(aliniere(mediu, grid::Align::Center));
    certificare.SetWrapText(true);
    certificare.Font().SetBold(true);
    certificare.SetText(QStringLiteral("CERTIFICARE\nPRIMAR"));

    foaie.Range(4, 3, 4, Coloane).Merge();
    foaie.Cell(4, 3).SetAlignment(aliniere(mediu, grid::Align::Center));
    foaie.Cell(4, 3).Font().SetSize(16);
    foaie.Cell(4, 3).SetText(QStringLiteral("SITUATIA CENTRALIZATA"));

    foaie.Range(5, 2, 5, Coloane).Merge();
    foaie.Cell(5, 2).SetAlignment(aliniere(mediu, grid::Align::Center));
    if (!grila)
        foaie.Cell(5, 2).SetWrapText(true);
    // Both media name the working year.
    foaie.Cell(5, 2).SetText(QStringLiteral("privind beneficiarii de alocatie de sustinere - ") + QString::number(o.an));

    // The holder's title reads the same in the grid, its copy and the workbook.
    const QString titluri[Coloane] = {a.titluNrCrt, QStringLiteral("Nume si prenume titular"),
                                      QStringLiteral("CNP titular"), QStringLiteral("Numar membrii familie"),
                                      QStringLiteral("Nume si prenume membrii familie"), a.titluCnpMembru};
    for (int c = 1; c <= Coloane; ++c)
        foaie.Cell(RandTitluri, c).SetText(titluri[c - 1]);
    grid::RangeRef randTitluri = foaie.Range(RandTitluri, 1, RandTitluri, Coloane);
    randTitluri.SetWrapText(true);
    randTitluri.SetAlignment(aliniere(mediu, grid::Align::Center));
    randTitluri.SetFontBold(true);
    // The column titles head every printed page, whole.
    foaie.PageSetup().SetRepeatRows(RandTitluri, RandTitluri);
    // Must follow the texts, widths, wrapping and font, since the height needed depends on them.
    grid::fitRowHeights(foaie, RandTitluri, RandTitluri);

    // The applications in family order with their holders, and every member
    // of them (holders included) by application and member.
    enum { CerereID, MembruID1, NrCerere, NrMembrii, Nume, Prenume, Cnp, Versiune };
    // The LEFT JOIN keeps applications without a holder row. Sorting by family brings a family's
    // applications together, which the comparison with the previous holder in the loop relies on.
    const Rows cereri = db.query(
        QStringLiteral("SELECT C.CerereID, C.MembruID1, C.NrCerere, C.NrMembrii, M.Nume, M.Prenume, M.CNP, C.Versiune"
                       " FROM Cereri AS C LEFT JOIN Membrii AS M ON M.MembruID = C.MembruID1"
                       " WHERE C.Stare IN ")
        + StariListate + QStringLiteral(" ORDER BY C.FamilieID, C.CerereID"));
    QHash<qint64, QList<Persoana>> membri;
    db.forEach(QStringLiteral("SELECT CM.CerereID, CM.MembruID, M.Nume, M.Prenume, M.CNP"
                              " FROM CereriMembrii AS CM JOIN Cereri AS C ON C.CerereID = CM.CerereID"
                              " LEFT JOIN Membrii AS M ON M.MembruID = CM.MembruID WHERE C.Stare IN ")
                   + StariListate + QStringLiteral(" ORDER BY CM.CerereID, CM.MembruID"),
               {}, [&](const Row& r) {
                   membri[r.value(0).toLongLong()].append(
                       {r.value(1).toLongLong(), TextNume(TextLaPozitie(r, 2), TextLaPozitie(r, 3)),
                        TextLaPozitie(r, 4)});
               });
    // membriiCererii returns a reference, so the empty list needs an object that outlives the
    // call. References into `membri` stay valid because the hash is not changed once it is loaded.
    const QList<Persoana> niciunul;
    const auto membriiCererii = [&](qint64 cerere) -> const QList<Persoana>& {
        const auto it = membri.constFind(cerere);
        return it == membri.cend() ? niciunul : *it;
    };

    int nrCurent = 1;
    const QChar tab = u'\t';
    // Appends one row from tab-separated fields, putting the running number in column 1, so
    // `campuri` starts at column 2. Holders and members share the one numbering. The new row is
    // the last, at Rows() - 1.
    const auto rand = [&](const QString& campuri, bool cerereInColoana2) {
        foaie.AddItem(QString::number(nrCurent++) + tab + campuri);
        const int r = foaie.Rows() - 1;
        foaie.Cell(r, 1).SetKind(grid::ValueKind::Number);
        foaie.Cell(r, 4).SetKind(grid::ValueKind::Number);
        // Column 2 usually holds a name; it is numeric only in rows that carry an application id
        // there.
        if (cerereInColoana2)
            foaie.Cell(r, 2).SetKind(grid::ValueKind::Number);
    };

    const int total = int(cereri.size());
    std::unique_ptr<Progress> progres = ui().progress(QStringLiteral("Se construieste lista ..."), total);
    QStringList nepotriviri;
    qint64 cerereAnterioara = 0;
    // An optional, so that "no previous holder" cannot be confused with an id; the first
    // application thus always takes the full branch.
    std::optional<qint64> titularAnterior;
    for (int i = 0; i < total; ++i) {
        // The progress window is stepped at rows 1, 101, 201 and so on, and at the last one, so a
        // cancel takes effect only at those points. The sheet is then emptied before returning
        // false.
        if ((i % 100 == 0 || i + 1 == total) && !progres->step(i + 1)) {
            goleste(foaie);
            return false;
        }
        const Row& c = cereri[i];
        const qint64 cerere = c.value(CerereID).toLongLong();
        const QVariant titularId = c.value(MembruID1);
        const qint64 titular = titularId.toLongLong();
        const QString nrCerere = TextLaPozitie(c, NrCerere);
        // Done before the rows are decided, so an application that adds no row of its own is
        // recorded too.
        if (o.afisate)
            o.afisate->Adauga(cerere, c.value(Versiune),
                              CereriAfisate::Nume(nrCerere, TextNume(TextLaPozitie(c, Nume), TextLaPozitie(c, Prenume))));
        // The member rows carry the application's number past the last
        // column of the grid, where the grid drops it; the workbook has no
        // such field.
        const QString dupa = grila ? tab + nrCerere : QString();

        // The members other than the holder (none without a holder).
        const QList<Persoana>& toti = titularId.isNull() ? niciunul : membriiCererii(cerere);
        const auto altul = [&](const Persoana& m) { return m.id != titular; };
        int numarati = 0;

        // Example: application 10 has holder A and member B, and application 11 has A, B and C.
        // Application 11 then adds a single row, for C.
        if (!titularId.isNull() && titularAnterior == titular) {
            // The same holder as the application just before: only the
            // members that one did not have, under its own application id.
            const QList<Persoana>& anteriori = membriiCererii(cerereAnterioara);
            for (const Persoana& m : toti) {
                if (!altul(m))
                    continue;
                // Counted before the test for repeated members, because the check against
                // NrMembrii concerns the whole application and not just the rows written. In the
                // example B and C count, giving 2.
                ++numarati;
                const bool avut = std::any_of(anteriori.cbegin(), anteriori.cend(),
                                              [&](const Persoana& p) { return p.id == m.id; });
                if (!avut)
                    rand(QString::number(cerere) + tab + tab + u'1' + tab + m.nume + tab + m.cnp + dupa, true);
            }
        } else {
            const QString nume = TextNume(TextLaPozitie(c, Nume), TextLaPozitie(c, Prenume));
            const QString cnp = TextLaPozitie(c, Cnp);
            // The holder fills both halves of the row, as the holder in columns 2 and 3 and as the
            // first family member in 5 and 6.
            rand(nume + tab + cnp + tab + TextLaPozitie(c, NrMembrii) + tab + nume + tab + cnp, false);
            // Three tabs leave columns 2, 3 and 4 empty, so the member's name lands in column 5.
            const QString gol = QString(3, tab);
            for (const Persoana& m : toti) {
                if (!altul(m))
                    continue;
                ++numarati;
                rand(gol + m.nume + tab + m.cnp + dupa, false);
            }
        }

        const QVariant nrMembrii = c.value(NrMembrii);
        // `numarati` leaves out the holder, hence the 1 taken off here and added back in the text.
        // A stored 4 with 2 others found reports 3 members instead of 4; a Null count is not
        // checked.
        if (!nrMembrii.isNull() && nrMembrii.toLongLong() - 1 != numarati)
            nepotriviri << QStringLiteral("Cererea %1 %2 %3 are %4 membrii in loc de %5")
                               .arg(nrCerere, TextLaPozitie(c, Nume), TextLaPozitie(c, Prenume))
                               .arg(numarati + 1)
                               .arg(TextLaPozitie(c, NrMembrii));

        cerereAnterioara = cerere;
        // An application without a holder clears the value, so the next one starts a full block of
        // its own.
        titularAnterior = titularId.isNull() ? std::nullopt : std::optional<qint64>(titular);
    }
    // Ends the progress display before the closing messages are shown.
    progres.reset();

    if (!nepotriviri.isEmpty())
        ui().message(nepotriviri.join(u'\n')); // a long list whole under "Detalii"
    ui().message(QString::number(total) + QStringLiteral(" cereri parcurse"));

    // The names wrap inside their columns, in rows grown to hold them.
    if (const int ultimRand = foaie.Rows() - 1; ultimRand > RandTitluri) {
        // Wrapping is set before the heights are fitted, and the whole step is skipped when no
        // application row was written.
        for (int c : {2, 5})
            foaie.Range(RandTitluri + 1, c, ultimRand, c).SetWrapText(true);
        grid::fitRowHeights(foaie, RandTitluri + 1, ultimRand);
    }

    // The table's lines. The workbook's block closes with an empty row.
    if (!grila) {
        foaie.AddItem(QString());
        foaie.SetRowHeight(RandTitluri + 1, a.inaltimi[RandTitluri + 1]);
    }
    // Read after the workbook's closing row and before the footer rows, so the borders take in the
    // first and leave out the second.
    const int ultimul = foaie.Rows() - 1;
    grid::RangeRef tabel = foaie.Range(RandTitluri, 1, ultimul, Coloane);
    cutie(tabel, a.linie);
    tabel.SetBorders(grid::InsideHorizontal, grid::Thin);
    tabel.SetBorders(grid::InsideVertical, grid::Thin);
    if (grila) {
        // Drawn after the thin inner lines, which would otherwise replace these thick column
        // edges.
        for (int c : {1, 3, 5, 6})
            foaie.Range(RandTitluri, c, ultimul, c).SetBorders(grid::EdgeRight, grid::Thick);
        foaie.Range(RandTitluri, 1, RandTitluri, Coloane).SetBorders(grid::EdgeBottom, grid::Thick);
    }

    // The footer: who drew it up, and where they sign.
    foaie.AddItem(QString());
    // The second of two rows added: the first stays empty between the table and the footer.
    foaie.AddItem(QString());
    int r = foaie.Rows() - 1;
    foaie.Cell(r, 4).Font().SetBold(true);
    foaie.Cell(r, 4).SetText(QStringLiteral("Intocmit"));
    foaie.Range(r, 5, r, 6).Merge();
    foaie.Cell(r, 5).SetText(primarie ? QStringLiteral("Nume ") + primarie->text(QStringLiteral("AsSocial"))
                                      : QStringLiteral("Nume") + QString(23, u'.'));
    // A long name wraps inside the two columns, its row grown to hold it.
    foaie.Cell(r, 5).SetWrapText(true);
    // The name stands in a merged range, so its row is fitted by the variant for merged cells,
    // after the text and wrapping are set.
    grid::fitMergedRowHeights(foaie, r, r);
    foaie.AddItem(QString());
    r = foaie.Rows() - 1;
    // Only the grid merges the signature cells; in the workbook the text starts in column 5
    // unmerged.
    if (grila)
        foaie.Range(r, 5, r, 6).Merge();
    foaie.Cell(r, 5).SetText(QStringLiteral("Semnatura") + QString(30, u'.'));
    return true;
}

} // namespace kestrova::rapoarte
