/*
 * Lays out lists of certificates on a grid sheet, either for the window's grid or for a workbook.
 * The pupils' list hands its rows to the shared ScriereLista frame, one application per row. The
 * expiring certificates have a layout of their own: the current flags are recomputed inside a
 * transaction, the records are read into memory, and then the head, the rows and the closing row
 * are written in that order. Both report progress as they write and return false when the clerk
 * cancels.
 */
#include "reports/listeacte.h"

#include "core/functii.h"
#include "core/globals.h"
#include "household/adeverintebd.h"
#include "platform/grid/sheetrender.h"
#include "platform/sheetfile/sheetfile.h"
#include "platform/ui/ui.h"
#include "reports/cadrulista.h"

#include <QHash>
#include <algorithm>
#include <memory>
#include <vector>

namespace kestrova::rapoarte {

namespace {

using grid::ValueKind;
constexpr Aliniere St = Aliniere::Stanga, Ce = Aliniere::Centru, Dr = Aliniere::Dreapta, Im = Aliniere::Implicita;

// The two frames differ in the subtitle alone; the choice of applications is made in the query of
// AdeverinteScolarizare.
CadruLista cadruElevi(bool cuAdeverinta)
{
    CadruLista k;
    k.titlu = QStringLiteral("LISTA");
    k.subtitlu = cuAdeverinta ? QStringLiteral("elevi care au adeverinta de scolarizare ")
                              : QStringLiteral("elevi fara adeverinta de scolarizare ");
    // Columns 4 and 5 have no title, width or alignment of their own and
    // stay empty; they carry the footer.
    k.coloane = {
        {QStringLiteral("Nr. Crt."), 30, Dr, -1, Dr, ValueKind::Number},
        {QStringLiteral("Titular"), 200, St, -1, St, ValueKind::Text},
        {QStringLiteral("CNP"), 200, Ce, -1, Ce, ValueKind::Text},
        {QString(), -1, Im, -1, Im, ValueKind::Text},
        {QString(), -1, Im, -1, Im, ValueKind::Text},
    };
    k.coloanaSubsol = 5;
    k.subsolDe = 3;
    k.subsolPana = 5;
    k.doarGrila = true;
    return k;
}

// ---- the expiring certificates ----

constexpr int ColoaneActe = 10;
// Row 0 counts in Rows(), so a sheet of PrimulRand = 7 rows ends at row 6, the column titles, and
// the first AddItem lands on row 7.
constexpr int RandTitlu = 2, RandColoane = 6, PrimulRand = 7;

// Both widths belong to one column but differ in unit: the grid's goes to SetWidth as it stands,
// the sheet's passes through PixeliLatime first.
struct ColoanaAct {
    const char* titlu;
    int latimeGrila;    // -1: the grid's default
    double latimeFoaie; // -1: the sheet's default
};
const ColoanaAct ColoaneAct[ColoaneActe] = {
    {"Nr. Crt.", 38, 5},       {"Numele", 80, 10.6}, {"Prenumele", 110, 14.6}, {"CNP", 100, 13.2},
    {"Adresa", 160, 20},       {"Tip act", 100, 13.2}, {"Data Dep", 100, 13.2}, {"Data Act", -1, -1},
    {"Data expirarii", -1, -1}, {"Motivul", -1, -1},
};


// Adds the vertical part to a horizontal constant, so the argument must not carry a vertical part
// already.
int aliniere(Mediu mediu, int orizontal)
{
    return orizontal + (mediu == Mediu::Grila ? grid::Align::Middle : grid::Align::Bottom);
}

// With a single row or column there is nothing past index 0 and the range would run backwards, as
// from 1 to 0, hence the test before Clear.
void golesteFoaie(grid::Sheet& foaie)
{
    if (foaie.Rows() > 1 && foaie.Cols() > 1)
        foaie.Range(1, 1, foaie.Rows() - 1, foaie.Cols() - 1).Clear();
    foaie.SetRows(1);
}

void antetActe(grid::Sheet& foaie, Mediu mediu, const OptiuniRaport& o)
{
    const bool grila = mediu == Mediu::Grila;
    golesteFoaie(foaie);
    foaie.SetCols(ColoaneActe + 1);
    foaie.SetRows(PrimulRand);
    for (int c = 1; c <= ColoaneActe; ++c) {
        const ColoanaAct& k = ColoaneAct[c - 1];
        if (grila && k.latimeGrila >= 0)
            foaie.Column(c).SetWidth(k.latimeGrila);
        else if (!grila && k.latimeFoaie >= 0)
            foaie.Column(c).SetWidth(sheetfile::PixeliLatime(k.latimeFoaie));
    }
    foaie.Column(1).SetAlignment(aliniere(mediu, grid::Align::Right));
    foaie.Column(4).SetAlignment(aliniere(mediu, grid::Align::Center));
    foaie.SetRowHeight(1, grila ? 30 : sheetfile::PixeliInaltime(30));
    foaie.SetRowHeight(RandColoane, grila ? 40 : sheetfile::PixeliInaltime(40));

    foaie.Range(RandTitlu, 1, RandTitlu, ColoaneActe).Merge();
    grid::CellRef titlu = foaie.Cell(RandTitlu, 1);
    titlu.Font().SetBold(true);
    titlu.Font().SetSize(12);
    titlu.SetAlignment(aliniere(mediu, grid::Align::Center));
    // The month is clamped just as ActeExpira clamps it for the query, so the title and the
    // records speak of the same month.
    titlu.SetText(QStringLiteral("LISTA ACTE CARE EXPIRA IN LUNA ") + NumeLuni[std::clamp(o.luna, 1, 12)].toUpper());

    grid::RangeRef titluri = foaie.Range(RandColoane, 1, RandColoane, ColoaneActe);
    titluri.SetAlignment(aliniere(mediu, grid::Align::Center));
    titluri.SetWrapText(true);
    titluri.SetFontBold(true);
    for (int c = 1; c <= ColoaneActe; ++c)
        foaie.Cell(RandColoane, c).SetText(QString::fromLatin1(ColoaneAct[c - 1].titlu));
    foaie.PageSetup().SetRepeatRows(RandTitlu, RandColoane);
    // The number of the closing row is not known until the records are in; incheieActe sets it
    // then.
    foaie.PageSetup().FooterRow = 0;
}

// The empty closing row and the boxes: thick around the titles, the records
// and the closing row, thin lines inside, thick above the closing row and
// right of the names and of the address.
void incheieActe(grid::Sheet& foaie)
{
    foaie.AddItem(QString());
    const int ultimul = foaie.Rows() - 1;
    // The closing row prints on one page with the last record.
    foaie.PageSetup().FooterRow = ultimul;
    grid::RangeRef tot = foaie.Range(RandColoane, 1, ultimul, ColoaneActe);
    for (int e : {grid::EdgeTop, grid::EdgeBottom, grid::EdgeLeft, grid::EdgeRight})
        tot.SetBorders(e, grid::Thick);
    tot.SetBorders(grid::InsideHorizontal, grid::Thin);
    tot.SetBorders(grid::InsideVertical, grid::Thin);
    // This edge is also one of the inside lines drawn thin above, so the thick line has to come
    // after them. With three records in rows 7 to 9 the closing row is 10: the thick line runs
    // between 9 and 10, and the two vertical ones below stop at row 9.
    foaie.Range(ultimul, 1, ultimul, ColoaneActe).SetBorders(grid::EdgeTop, grid::Thick);
    for (int c : {2, 5})
        foaie.Range(RandColoane, c, ultimul - 1, c).SetBorders(grid::EdgeRight, grid::Thick);
}

} // namespace

bool AdeverinteScolarizare(Database& db, grid::Sheet& foaie, Mediu mediu, const OptiuniRaport& o, bool cuAdeverinta)
{
    // Static, so each frame is built once and outlives the writer that is given it.
    static const CadruLista cu = cadruElevi(true), fara = cadruElevi(false);
    ScriereLista lista(db, foaie, mediu, cuAdeverinta ? cu : fara, o);
    // Every application whose family and holder exist, whatever its state;
    // its examined pupil is its child pupil with the lowest MembruID.
    enum { Nume, Prenume, Cnp, CerereID, NrCerere, Versiune };
    // The grouped subquery gives one pupil per application, so an application takes one row
    // however many pupils it has. EXISTS and NOT EXISTS split the same applications in two, each
    // falling in exactly one list for a given day. The comparison is strict: with o.azi on 15
    // March, a certificate expiring that day does not count and one expiring on the 16th does; a
    // Null expiry does not count either. The enum above must follow the order of the selected
    // columns.
    const Rows rows = db.query(
        QStringLiteral("SELECT M.Nume, M.Prenume, M.CNP, C.CerereID, C.NrCerere, C.Versiune"
                       " FROM Familii AS F JOIN Cereri AS C ON F.FamilieID = C.FamilieID"
                       " JOIN Membrii AS M ON C.MembruID1 = M.MembruID"
                       " JOIN (SELECT CerereID, MIN(MembruID) AS ElevID FROM CereriMembrii"
                       "  WHERE RudenieID IN (3,6,7,8,9,10) AND Studii IN (3,4) GROUP BY CerereID) AS E"
                       "  ON E.CerereID = C.CerereID"
                       " WHERE ")
            + (cuAdeverinta ? QString() : QStringLiteral("NOT "))
            + QStringLiteral("EXISTS (SELECT 1 FROM Adeverinte AS A WHERE A.CerereID = C.CerereID"
                             " AND A.MembruID = E.ElevID AND A.DataExpAdev > ?)")
            + ClauzaOrdonare(o.ordine0, o.ordine1),
        {o.azi});
    const int total = int(rows.size());
    for (int i = 0; i < total; ++i) {
        if (!lista.Pas(i + 1, total))
            return false;
        const Row& r = rows[i];
        const QString nume = TextNume(TextLaPozitie(r, Nume), TextLaPozitie(r, Prenume));
        lista.Rand({nume, TextLaPozitie(r, Cnp)});
        lista.Cerere(r.value(CerereID).toLongLong(), r.value(Versiune), TextLaPozitie(r, NrCerere), nume);
    }
    lista.Incheie();
    return true;
}

bool ActeExpira(Database& db, grid::Sheet& foaie, Mediu mediu, const OptiuniRaport& o)
{
    // Opened before the recompute and committed once the sheet is finished, so an early return
    // leaves the new flags uncommitted. The recompute has to precede the reading, which selects by
    // AdvCurenta.
    Tranzactie t(db);
    adeverinte::RecalculeazaCurenteTabelaLaNevoie(db, o.azi);
    // The recompute counts as a change of the applications it touched: the
    // versions the list is laid out from are those after it.
    if (o.afisate)
        o.afisate->Incepe(db);

    // The columns read, by position.
    enum { Nume, Prenume, Cnp, Localitate, Strada, Nr, Sc, Ap, Tip, Depunere, Act, Expirare, Motiv, CerereID, NrCerere,
           Versiune, CodTip };
    // The period is half open, from this day up to but excluding the first of the next month, so
    // month lengths do not matter: December 2024 gives 1 December 2024 and 1 January 2025.
    const QDate inceput(o.an, std::clamp(o.luna, 1, 12), 1);
    // Each row's texts, read straight from the statement; a date is written
    // once per day it holds, and the rows share that text.
    QHash<qint64, QString> zile;
    // The reference points into the hash and a later insert may move the entries, so it must be
    // copied before the next call. The row built below does so, each text being copied into the
    // list before the next date is looked up. Invalid dates share one Julian day value and so one
    // entry.
    const auto textData = [&](const QDate& data) -> const QString& {
        auto it = zile.constFind(data.toJulianDay());
        if (it == zile.constEnd())
            it = zile.insert(data.toJulianDay(), Functii::TextDataScurta(data));
        return *it;
    };
    // Collected before anything is written, because the progress needs the number of records
    // first.
    std::vector<QStringList> randuri;
    // The kind reads 'nesetat' when the certificate has none and 'necunoscut' when the coded list
    // has no such entry. The inner COALESCE keeps an entry with a Null text apart from a missing
    // one: it gives an empty text. The left join keeps a certificate whose member is not found.
    db.forEachRow(
        QStringLiteral("SELECT M.Nume, M.Prenume, M.CNP, F.Localitate, F.Strada, F.Nr, F.Sc, F.Ap,"
                       " CASE WHEN A.TipAdeverinta IS NULL THEN 'nesetat'"
                       "  ELSE COALESCE((SELECT COALESCE(D.Continut, '') FROM DateGen AS D"
                       "   WHERE D.Tip = 30 AND D.DataID = A.TipAdeverinta LIMIT 1), 'necunoscut') END,"
                       " A.DataDepunerii, A.DataAdeverinta, A.DataExpAdev, C.MotivStare, C.CerereID, C.NrCerere,"
                       " C.Versiune, A.TipAdeverinta"
                       " FROM Adeverinte AS A JOIN Cereri AS C ON C.CerereID = A.CerereID"
                       " JOIN Familii AS F ON F.FamilieID = C.FamilieID"
                       " LEFT JOIN Membrii AS M ON M.MembruID = A.MembruID"
                       " WHERE C.Stare IN (2,3,6,7,8) AND A.DataExpAdev >= ? AND A.DataExpAdev < ?"
                       " AND A.AdvCurenta = 1 ORDER BY C.NrCerere, A.AdevID"),
        {inceput, inceput.addMonths(1)}, [&](const RowView& r) {
            if (o.afisate) {
                o.afisate->Adauga(r.integer(CerereID), r.isNull(Versiune) ? 0 : r.integer(Versiune),
                                  CereriAfisate::Nume(r.text(NrCerere), TextNume(r.text(Nume), r.text(Prenume))));
                // The kind's text comes from the coded list, which the
                // application's version does not stand for.
                o.afisate->AdaugaTipAdeverinta(r.value(CodTip), r.text(Tip));
            }
            // The ten texts stand in the order of ColoaneAct. The number is taken before the row
            // is added, so the first record gets 1.
            randuri.push_back({
                QString::number(randuri.size() + 1),
                r.text(Nume),
                r.text(Prenume),
                r.text(Cnp),
                TextAdresa({r.text(Localitate), r.text(Strada), r.text(Nr), r.text(Sc), r.text(Ap)}, false),
                r.text(Tip),
                textData(r.date(Depunere)),
                textData(r.date(Act)),
                textData(r.date(Expirare)),
                r.text(Motiv),
            });
        });

    // Step 1 is the recompute, then one step per record.
    const int total = int(randuri.size()) + 1;
    const std::unique_ptr<Progress> progres = ui().progress(QStringLiteral("Se construieste lista ..."), total);
    const auto renunta = [&] {
        golesteFoaie(foaie);
        return false;
    };
    if (!progres->step(1))
        return renunta();

    antetActe(foaie, mediu, o);
    for (int i = 0; i < int(randuri.size()); ++i) {
        const int pas = i + 2;
        // Asks at the first record, at every hundredth after it and at the last: 250 records make
        // total 251, and the steps shown are 2, 102, 202 and 251.
        if ((pas % 100 == 2 || pas == total) && !progres->step(pas))
            return renunta();
        foaie.AddItem(randuri[i]);
        foaie.Cell(foaie.Rows() - 1, 1).SetKind(ValueKind::Number);
    }
    // Names, addresses, certificate kinds and reasons wrap inside their
    // columns, in rows grown to hold them.
    if (foaie.Rows() > PrimulRand) {
        for (int c : {2, 3, 5, 6, 10})
            foaie.Range(PrimulRand, c, foaie.Rows() - 1, c).SetWrapText(true);
        // Done before the closing row is added, so the last row here is still a record. An empty
        // list has exactly PrimulRand rows and skips this block, whose range would otherwise run
        // from 7 to 6.
        grid::fitRowHeights(foaie, PrimulRand, foaie.Rows() - 1);
    }
    incheieActe(foaie);
    t.commit();
    // The flags are committed by now, so the answer to this last step is not looked at.
    progres->step(total);
    // Runs after the commit, so what it reads from the database includes the new flags. It is
    // called for every finished list, even one whose recompute found nothing to do; the test is
    // needed because calling an empty std::function throws.
    if (o.dupaRecalculareActe)
        o.dupaRecalculareActe();
    return true;
}

} // namespace kestrova::rapoarte
