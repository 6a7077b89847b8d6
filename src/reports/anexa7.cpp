#include "reports/anexa7.h"

#include "core/exportfoaie.h"
#include "core/functii.h"
#include "core/globals.h"
#include "core/raport/primarie.h"
#include "reports/cadrulista.h"
#include "platform/db/database.h"
#include "platform/grid/pagefit.h"
#include "platform/grid/raportgrid.h"
#include "platform/grid/sheetrender.h"
#include "platform/ui/ui.h"
#include "reports/cadrulista.h"
#include "reports/sablongrila.h"

#include <QDir>
#include <QHash>
#include <algorithm>
#include <vector>

namespace kestrova::rapoarte {

namespace {

constexpr int PrimulRand = 12;  // the template's first list row
constexpr int Coloane = 5;      // number, surname, first name, CNP, locality

// The town hall's address: "Str. " Str, ", nr. " Nr, ", " Localitate, each
// part only when the field is neither Null nor empty.
QString adresaPrimarie(const Row& p)
{
    QString t;
    const QString str = p.text(QStringLiteral("Str"));
    const QString nr = p.text(QStringLiteral("Nr"));
    const QString localitate = p.text(QStringLiteral("Localitate"));
    if (!str.isEmpty())
        t = QStringLiteral("Str. ") + str;
    if (!nr.isEmpty())
        t += QStringLiteral(", nr. ") + nr;
    if (!localitate.isEmpty())
        t += QStringLiteral(", ") + localitate;
    return t;
}

// Rows 2 to 7: the label, two blanks and the value (in the workbook row 2
// holds the town hall's name alone).
void antet(Database& db, grid::Sheet& foaie, Mediu mediu, CereriAfisate* afisate)
{
    const std::optional<Row> p = primarie::PrimulRand(db);
    if (afisate)
        afisate->AdaugaPrimarie(p, {QStringLiteral("Denumire"), QStringLiteral("Judet"), QStringLiteral("Str"), QStringLiteral("Nr"), QStringLiteral("Localitate"), QStringLiteral("CodFiscal"), QStringLiteral("CodPostal"), QStringLiteral("OfPostal")});
    if (!p) {
        ui().message(QStringLiteral("Dupa ce iesiti din aceasta fereastra Introduceti datele primariei!"));
        return;
    }
    const QString valori[] = {p->text(QStringLiteral("Denumire")), p->text(QStringLiteral("Judet")), adresaPrimarie(*p),
                              p->text(QStringLiteral("CodFiscal")), p->text(QStringLiteral("CodPostal")),
                              p->text(QStringLiteral("OfPostal"))};
    for (int i = 0; i < 6; ++i) {
        grid::CellRef c = foaie.Cell(2 + i, 1);
        if (i == 0 && mediu == Mediu::Foaie)
            c.SetText(valori[i]);
        else
            c.SetText(c.Text() + QStringLiteral("  ") + valori[i]);
    }
}

struct Persoana {
    QString nume, prenume, cnp;
};

struct CerereAnexa {
    qint64 id = 0;
    QString nrCerere;
    QString nrLucratori;
    qint64 lucratori = 0;
    QString localitate;
    QString titular;
    QVariant versiune; // Cereri.Versiune, for OptiuniRaport::afisate
};

void golesteFoaia(grid::Sheet& foaie)
{
    if (foaie.Rows() > 1 && foaie.Cols() > 1)
        foaie.Range(1, 1, foaie.Rows() - 1, foaie.Cols() - 1).Clear();
    foaie.SetRows(1);
}

} // namespace

QString CaleSablonAnexa7()
{
    return QDir(CaleAplicatie).filePath(QStringLiteral("Acte/ANEXA7.cel"));
}


bool Anexa7(Database& db, grid::Sheet& foaie, Mediu mediu, const OptiuniRaport& o)
{
    // The header lines from row 2, the list's columns from row 12.
    if (!DeschideSablonGrila(foaie, CaleSablonAnexa7(), {PrimulRand + 1, Coloane + 1}))
        return false;
    if (mediu == Mediu::Grila) {
        grid::InitGridSablon(foaie, setari().FontName[0], setari().FontSize[0], setari().FontB[0] != 0, 0);
    } else {
        // The workbook keeps the head: the list, its lines and the approval
        // lines are drawn from row 12 down.
        foaie.SetRows(PrimulRand + 1);
    }
    antet(db, foaie, mediu, o.afisate);

    // The applications in payment with workers on record whose period holds
    // the first day of the month; the holder (M) for the ordering.
    const QDate ziua(o.an, std::clamp(o.luna, 1, 12), 1);
    const QString selectie = QStringLiteral(
        " FROM Familii AS F JOIN Cereri AS C ON F.FamilieID = C.FamilieID"
        " JOIN Membrii AS M ON C.MembruID1 = M.MembruID"
        " WHERE C.Cuantum >= 0 AND C.DataStart <= ? AND (C.DataStop > ? OR C.DataStop IS NULL)"
        " AND C.Stare IN (2,6,7,8) AND C.NrLucratori > 0");
    const Params p = {ziua, ziua};
    std::vector<CerereAnexa> cereri;
    db.forEach(QStringLiteral("SELECT C.CerereID, C.NrCerere, C.NrLucratori, F.Localitate, M.Nume, M.Prenume, C.Versiune")
                   + selectie
                   + ClauzaOrdonare(o.ordine0, o.ordine1),
               p, [&](const Row& r) {
                   cereri.push_back({r.value(0).toLongLong(), TextLaPozitie(r, 1), TextLaPozitie(r, 2),
                                     r.value(2).toLongLong(), TextLaPozitie(r, 3),
                                     TextNume(TextLaPozitie(r, 4), TextLaPozitie(r, 5)), r.value(6)});
               });

    // Their members not exempt from work (a member without a mark is not),
    // each application's in the order they were entered.
    QHash<qint64, std::vector<Persoana>> apti;
    db.forEach(QStringLiteral("SELECT CM.CerereID, M.Nume, M.Prenume, M.CNP FROM CereriMembrii AS CM"
                              " JOIN Membrii AS M ON M.MembruID = CM.MembruID"
                              " WHERE COALESCE(CM.Scutit, 0) = 0 AND CM.CerereID IN (SELECT C.CerereID")
                   + selectie + QStringLiteral(") ORDER BY CM.CerereID, CM.rowid"),
               p, [&](const Row& r) {
                   apti[r.value(0).toLongLong()].push_back(
                       {TextLaPozitie(r, 1), TextLaPozitie(r, 2), TextLaPozitie(r, 3)});
               });

    // The persons in list order, and what the counts have to say.
    struct Rand {
        const Persoana* persoana;
        const QString* localitate;
    };
    std::vector<Rand> randuri;
    QStringList mesaje;
    const int total = int(cereri.size());
    std::unique_ptr<Progress> progres = ui().progress(QStringLiteral("Se construieste lista ..."), std::max(total, 1));
    for (int i = 0; i < total; ++i) {
        if ((i % 100 == 0 || i + 1 == total) && !progres->step(i + 1)) {
            golesteFoaia(foaie);
            return false;
        }
        const CerereAnexa& c = cereri[i];
        const QString cerere = QStringLiteral("Cererea nr %1  - %2 are %3").arg(c.id).arg(c.nrCerere, c.nrLucratori);
        const auto gasit = apti.constFind(c.id);
        if (gasit == apti.constEnd()) {
            mesaje << cerere + QStringLiteral(" lucratori. Verificati, pentru ca aici nu exista nici unul apt");
            continue;
        }
        for (const Persoana& m : *gasit)
            randuri.push_back({&m, &c.localitate});
        if (o.afisate)
            o.afisate->Adauga(c.id, c.versiune, CereriAfisate::Nume(c.nrCerere, c.titular));
        const qint64 numar = qint64(gasit->size());
        if (numar != c.lucratori)
            mesaje << cerere + QStringLiteral(" lucratori, insa nu exista decat %1 membrii apti de munca. Verificati!")
                                   .arg(numar);
    }
    progres.reset();

    const int k = int(randuri.size());
    if (mediu == Mediu::Grila) {
        // As if a row were inserted under each person written: the list
        // fills rows 12 on, an empty row follows it and the template's rows
        // from 13 move down by the number of persons.
        if (k > 0)
            foaie.InsertRowsAt(PrimulRand + 1, k);
    } else {
        foaie.SetRows(PrimulRand + k + 3);
    }
    for (int i = 0; i < k; ++i) {
        const int r = PrimulRand + i;
        const Persoana& m = *randuri[size_t(i)].persoana;
        foaie.Cell(r, 1).SetText(QString::number(i + 1));
        if (mediu == Mediu::Foaie)
            foaie.Cell(r, 1).SetKind(grid::ValueKind::Number);
        foaie.Cell(r, 2).SetText(m.nume);
        foaie.Cell(r, 3).SetText(m.prenume);
        foaie.Cell(r, 4).SetText(m.cnp);
        foaie.Cell(r, 5).SetText(*randuri[size_t(i)].localitate);
    }

    // The heading's values, the names and the locality wrap inside their
    // columns, in rows grown to hold them.
    foaie.Range(2, 1, 7, 1).SetWrapText(true);
    grid::fitMergedRowHeights(foaie, 2, 7);
    if (k > 0) {
        for (int c : {2, 3, 5})
            foaie.Range(PrimulRand, c, PrimulRand + k - 1, c).SetWrapText(true);
        grid::fitRowHeights(foaie, PrimulRand, PrimulRand + k - 1);
    }

    if (mediu == Mediu::Foaie) {
        // The lines over the list and one empty row under it, then the
        // approval lines.
        const int r = PrimulRand + k;
        foaie.Range(r, 1, r, Coloane).SetBorders(grid::EdgeBottom, grid::Thin);
        grid::RangeRef tabel = foaie.Range(PrimulRand, 1, r, Coloane);
        for (int latura : {grid::EdgeLeft, grid::EdgeRight, grid::InsideHorizontal, grid::InsideVertical})
            tabel.SetBorders(latura, grid::Thin);
        foaie.Range(r + 1, 3, r + 1, 4).Merge();
        foaie.Range(r + 2, 3, r + 2, 4).Merge();
        foaie.Cell(r + 1, 3).SetText(QStringLiteral("Aprobat primar"));
        foaie.Cell(r + 1, 3).SetAlignment(grid::Align::Center + grid::Align::Bottom);
        foaie.Cell(r + 2, 3).SetText(QStringLiteral("( L.S. )"));
        foaie.Cell(r + 2, 3).SetAlignment(grid::Align::Center + grid::Align::Bottom);
    }

    // The column titles head every printed page of the list.
    foaie.PageSetup().SetRepeatRows(PrimulRand - 1, PrimulRand - 1);
    foaie.PageSetup().RepeatUntilRow = PrimulRand + std::max(k, 1) - 1;

    // Every application found is named: a long list shows its start in
    // the box and the whole of it under "Detalii".
    if (!mesaje.isEmpty())
        ui().message(mesaje.join(u'\n'));
    return true;
}

bool ExportaAnexa7(Database& db, const OptiuniRaport& o)
{
    grid::Sheet foaie;
    if (!Anexa7(db, foaie, Mediu::Foaie, o))
        return false;
    grid::SetarePaginaExcel(foaie, o.formatPagina, o.portret);
    return Functii::ExportaFoaieFixa(std::move(foaie), QStringLiteral("ANEXA7"), QStringLiteral("Inchideti mai intai ANEXA7.xls!"));
}

} // namespace kestrova::rapoarte
