// Opens the reports window over a register folder, to look at it:
//   arata_rapoarte FOLDER [demo|anexa7]
// With "demo" every report type gets a stand-in builder that lists the
// register's applications, so OK shows the report look in the grid. With
// "anexa7" the window opens on the Annex 7 list, its template read from
// FOLDER/Acte.
#include "core/globals.h"
#include "platform/db/database.h"
#include "reports/frmrapoarte.h"

#include <QApplication>
#include <QDir>

using namespace kestrova;
using namespace kestrova::rapoarte;

namespace {

bool listaDemo(Database& db, grid::Sheet& foaie, Mediu, const OptiuniRaport& o)
{
    // Both joins are inner, so an application without its holder or its family does not appear.
    const Rows rows = db.query(QStringLiteral(
        "SELECT C.NrCerere, M.Nume, M.Prenume, M.CNP, F.Strada, F.Nr FROM Cereri C "
        "JOIN Membrii M ON M.MembruID = C.MembruID1 JOIN Familii F ON F.FamilieID = C.FamilieID "
        "ORDER BY M.Nume, M.Prenume LIMIT 300"));
    // Column 0 and row 0 count in these sizes: seven columns leave 1 to 6 for data, and eight rows
    // end at row 7, the title row.
    foaie.SetCols(7);
    foaie.SetRows(8);
    foaie.Range(2, 1, 2, 5).Merge();
    foaie.Cell(2, 1).SetText(QStringLiteral("Consiliul local (demonstratie)"));
    foaie.Range(4, 1, 4, 6).Merge();
    foaie.Cell(4, 1).SetText(QStringLiteral("Raportul %1, luna %2/%3").arg(o.tip).arg(o.luna).arg(o.an));
    foaie.Cell(4, 1).SetAlignment(grid::Align::CenterMiddle);
    foaie.Range(4, 1, 4, 1).SetFontBold(true);
    const QStringList titluri = {QStringLiteral("Nr. Crt."), QStringLiteral("Nr cerere"), QStringLiteral("Nume"),
                                 QStringLiteral("Prenume"), QStringLiteral("CNP"), QStringLiteral("Adresa")};
    for (int c = 0; c < titluri.size(); ++c)
        foaie.Cell(7, c + 1).SetText(titluri[c]);
    foaie.Range(7, 1, 7, 6).SetFontBold(true);
    foaie.Range(7, 1, 7, 6).SetBorders(grid::EdgeBottom, grid::Thick);
    int n = 0;
    // The six fields follow the order of titluri and must change together with it; n is raised
    // before use, so the first record shows 1.
    for (const Row& r : rows)
        foaie.AddItem(QStringList{QString::number(++n), r.text(QStringLiteral("NrCerere")), r.text(QStringLiteral("Nume")),
                                  r.text(QStringLiteral("Prenume")), r.text(QStringLiteral("CNP")),
                                  r.text(QStringLiteral("Strada")) + QStringLiteral(" ") + r.text(QStringLiteral("Nr"))}
                          .join(u'\t'));
    foaie.Column(2).SetWidth(150);
    foaie.Column(3).SetWidth(150);
    foaie.Column(4).SetWidth(150);
    foaie.Column(5).SetWidth(120);
    foaie.Column(6).SetWidth(220);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (argc < 2)
        return 2;
    const QString folder = QString::fromLocal8Bit(argv[1]);
    // QByteArray compares the text, where a bare char pointer would compare addresses. Another
    // word leaves both flags false and the window opens plain.
    const bool demo = argc > 2 && QByteArray(argv[2]) == "demo";
    const bool anexa7 = argc > 2 && QByteArray(argv[2]) == "anexa7";
    CaleAplicatie = folder;
    // Declared before the window, so it is destroyed after it and the register outlives its user.
    ScopedBD bd(QDir(folder).filePath(QStringLiteral("Kestrova105.mdb")));
    setariInMemorie().FontSize[0] = 10;
    setariInMemorie().FontName[0] = QStringLiteral("Times New Roman");
    setariInMemorie().HeightRowRaport = 36;
    // The Annex 7 list follows this working month: an application starting on 2 March 2026 is left
    // out, one starting on 1 March can be listed.
    lunaActivaInMemorie().Luna = 3;
    lunaActivaInMemorie().An = 2026;
    setariInMemorie().AppWord = 2;
    // As the program's start-up sets them.
    InitLuni();
    setariInMemorie().FormatAnexaNou = true;
    frmRapoarte::Constructori constructori;
    // The requested type is ignored, so each one gets the same list.
    if (demo)
        constructori = [](int) -> Constructor { return &listaDemo; };
    frmRapoarte w({}, nullptr, constructori);
    w.show();
    if (anexa7)
        w.ArataAnexa7();
    return app.exec();
}
