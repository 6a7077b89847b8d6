#include "reports/borderou.h"

#include "core/exportfoaie.h"
#include "core/functii.h"
#include "core/globals.h"
#include "core/raport/primarie.h"
#include "platform/db/database.h"
#include "platform/grid/pagefit.h"
#include "platform/grid/raportgrid.h"
#include "platform/grid/sheetrender.h"
#include "platform/ui/ui.h"
#include "reports/cadrulista.h"
#include "reports/sablongrila.h"

#include <QDir>

namespace kestrova::rapoarte {

namespace {

constexpr int PrimulRand = 6;   // the first data row, under the template's header
constexpr int RandTitluri = 5;  // the column titles, inside the workbook's ruled block
constexpr int PrimaColoana = 2, UltimaColoana = 7;

// The holders of the applications in the chosen states whose state changed
// in the working month. No state chosen selects nothing.
Rows titulari(Database& db, const OptiuniRaport& o)
{
    const QList<int> stari = o.stari.isEmpty() ? QList<int>{0} : o.stari;
    Params p;
    QStringList semne;
    for (int s : stari) {
        semne << QStringLiteral("?");
        p << s;
    }
    const QDate inceput(o.an, std::clamp(o.luna, 1, 12), 1);
    p << inceput << inceput.addMonths(1);
    return db.query(QStringLiteral("SELECT C.CerereID, C.NrCerere, M.Nume, M.Prenume, M.CNP, C.Versiune"
                                   " FROM Familii AS F JOIN Cereri AS C ON F.FamilieID = C.FamilieID"
                                   " JOIN Membrii AS M ON C.MembruID1 = M.MembruID"
                                   " WHERE C.Stare IN (")
                        + semne.join(u',') + QStringLiteral(") AND C.DataStare >= ? AND C.DataStare < ?")
                        + ClauzaOrdonare(o.ordine0, o.ordine1),
                    p);
}

} // namespace

bool BorderouBeneficiari(Database& db, grid::Sheet& foaie, Mediu mediu, const OptiuniRaport& o)
{
    // The titles' row and the data's columns; the name is matched in any letter case.
    if (!DeschideSablonGrila(foaie, QDir(CaleAplicatie).filePath(QStringLiteral("Acte/") + SablonBorderou),
                             {RandTitluri + 1, UltimaColoana + 1}))
        return false;
    if (mediu == Mediu::Grila)
        grid::InitGridSablon(foaie, setari().FontName[0], setari().FontSize[0], setari().FontB[0] != 0, 0);

    QString denumire;
    const std::optional<Row> primarie = primarie::PrimulRand(db);
    if (o.afisate)
        o.afisate->AdaugaPrimarie(primarie, {QStringLiteral("Denumire")});
    if (primarie) {
        denumire = primarie->text(QStringLiteral("Denumire"));
        foaie.Cell(3, 5).SetText(denumire);
    } else {
        ui().message(QStringLiteral("Dupa ce iesiti din aceasta fereastra Introduceti datele primariei!"));
    }

    const QString borderou = o.nrBorderou + u'/' + Functii::TextDataScurta(o.dataBorderou);
    const Rows rows = titulari(db, o);
    qint32 nr = 1;
    for (const Row& r : rows) {
        const QString titular = TextNume(r.text(QStringLiteral("Nume")), r.text(QStringLiteral("Prenume")));
        foaie.AddItem(QStringList{QString(), QString::number(nr), denumire, titular, r.text(QStringLiteral("CNP")),
                                  QStringLiteral("ASF"), borderou}
                          .join(u'\t'));
        if (o.afisate)
            o.afisate->Adauga(r.integer(QStringLiteral("CerereID")), r.value(QStringLiteral("Versiune")),
                              CereriAfisate::Nume(r.text(QStringLiteral("NrCerere")), titular));
        if (mediu == Mediu::Foaie)
            foaie.Cell(foaie.Rows() - 1, PrimaColoana).SetKind(grid::ValueKind::Number);
        ++nr;
    }

    const int ultimul = foaie.Rows() - 1;
    // The town hall's name in the heading and the town hall and the holder
    // in each record wrap inside their columns, in rows grown to hold them.
    foaie.Cell(3, 5).SetWrapText(true);
    grid::fitMergedRowHeights(foaie, 3, 3);
    if (ultimul >= PrimulRand) {
        foaie.Range(PrimulRand, 3, ultimul, 4).SetWrapText(true);
        grid::fitRowHeights(foaie, PrimulRand, ultimul);
    }
    if (mediu == Mediu::Grila) {
        if (rows.empty())
            return true;
        // Each edge over the block from row 6 and the given column to the
        // sheet's last column.
        const struct {
            int coloana, latura;
        } linii[] = {{2, grid::EdgeBottom}, {2, grid::EdgeLeft},  {3, grid::EdgeLeft},  {3, grid::EdgeRight},
                     {4, grid::EdgeLeft},   {4, grid::EdgeRight}, {5, grid::EdgeLeft},  {5, grid::EdgeRight},
                     {6, grid::EdgeLeft},   {6, grid::EdgeRight}, {7, grid::EdgeLeft},  {7, grid::EdgeRight},
                     {2, grid::InsideHorizontal}, {2, grid::EdgeBottom}};
        for (const auto& l : linii)
            foaie.Range(PrimulRand, l.coloana, ultimul, foaie.Cols() - 1).SetBorders(l.latura, grid::Thin);
        return true;
    }
    // The workbook rules the titles' row with the records (the titles alone
    // when there is none).
    foaie.Range(ultimul, PrimaColoana, ultimul, UltimaColoana).SetBorders(grid::EdgeBottom, grid::Thin);
    grid::RangeRef bloc = foaie.Range(RandTitluri, PrimaColoana, ultimul, UltimaColoana);
    for (int latura : {grid::EdgeLeft, grid::EdgeRight, grid::InsideHorizontal, grid::InsideVertical})
        bloc.SetBorders(latura, grid::Thin);
    return true;
}

bool ExportBorderouBeneficiari(Database& db, const OptiuniRaport& o)
{
    grid::Sheet foaie;
    if (!BorderouBeneficiari(db, foaie, Mediu::Foaie, o))
        return false;
    foaie.SetAutoRedraw(true);
    grid::SetarePaginaExcel(foaie, o.formatPagina, o.portret);
    const std::optional<Row> primarie = primarie::PrimulRand(db);
    const QString localitate = primarie ? primarie->text(QStringLiteral("Localitate")) : QString();
    return Functii::ExportaFoaieFixa(std::move(foaie), QStringLiteral("borderou_ASF_") + localitate,
                                     QStringLiteral("Inchideti mai intai Borderou_beneficiari.xlsx!"));
}

} // namespace kestrova::rapoarte
