/*
 * Fills a grid with a made-up list and builds a window in which that grid can be previewed,
 * printed and saved. The fill lays out title, heading, records and a signature line by row number,
 * with redrawing off until the end. The window fills its grid once when it is built; after that
 * its buttons work on the same grid. Preview and both print buttons first copy the paper and
 * orientation chosen on the bar into the grid's page setup, replacing what the fill had set.
 */
#include "support/griddemo.h"

#include "platform/grid/grid.h"
#include "platform/ui/ui.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

namespace kestrova {

using namespace grid;

// Rows 1 and 2 hold the title and subtitle, row 3 stays blank, row 4 has the headings and the
// records start at row 5. With `rows` 0 the frame closes around the headings alone.
void fillDemoGrid(Grid& g, int rows)
{
    // Stays off until the last line, so a return added in between would leave the grid without
    // automatic redrawing.
    g.SetAutoRedraw(false);
    // With a single row the range would end at row 0, before its own start.
    if (g.Rows() >= 2)
        g.Range(1, 1, g.Rows() - 1, g.Cols() - 1).Clear();
    g.SetBackColorFixed(QColor(90, 158, 214));
    g.SetBackColorFixedSel(QColor(110, 160, 230));
    g.SetBackColorBkg(QColor(90, 158, 214));
    g.SetBackColorSel(QColor(231, 235, 247));
    g.SetGridColor(QColor(148, 190, 231));
    g.SetAppearance(1);
    g.SetDefaultFont(QStringLiteral("Arial"), 9, false);
    g.SetDefaultRowHeight(20);
    g.SetCols(7);
    // Rows 0 to 4 exist from here on, so the first AddItem below lands in row 5.
    g.SetRows(5);
    // Entry 0 only fills the place of column 0, which the loop skips, so that the index equals the
    // column number.
    const int widths[] = {0, 40, 200, 110, 70, 120, 90};
    const int aligns[] = {0, Align::RightMiddle, Align::LeftMiddle, Align::CenterMiddle, Align::RightMiddle,
                          Align::LeftMiddle, Align::RightMiddle};
    for (int c = 1; c < 7; ++c) {
        g.Column(c).SetWidth(widths[c]);
        g.Column(c).SetAlignment(aligns[c]);
    }
    g.Range(1, 1, 1, 6).Merge();
    g.Cell(1, 1).SetAlignment(Align::CenterMiddle);
    g.Cell(1, 1).Font().SetSize(14);
    g.Cell(1, 1).Font().SetBold(true);
    g.Cell(1, 1).SetText(QStringLiteral("LISTA DEMONSTRATIVA"));
    g.SetRowHeight(1, 36);
    g.Range(2, 1, 2, 6).Merge();
    g.Cell(2, 1).SetAlignment(Align::CenterMiddle);
    g.Cell(2, 1).SetText(QStringLiteral("Luna martie anul 2014"));
    g.SetRowHeight(4, 40);
    const QStringList titles = {QStringLiteral("Nr. Crt."), QStringLiteral("Nume si prenume"), QStringLiteral("CNP"),
                                QStringLiteral("Nr copii"), QStringLiteral("Localitate"), QStringLiteral("Suma")};
    // Columns count from 1 and the titles from 0, hence c - 1.
    for (int c = 1; c <= 6; ++c)
        g.Cell(4, c).SetText(titles[c - 1]);
    g.Range(4, 1, 4, 6).SetWrapText(true);
    g.Range(4, 1, 4, 6).SetAlignment(Align::CenterMiddle);
    g.Range(4, 1, 4, 6).SetFontBold(true);
    g.Range(4, 1, 4, 6).SetBorders(EdgeTop, Thick);
    g.Range(4, 1, 4, 6).SetBorders(EdgeBottom, Thin);
    for (int i = 1; i <= rows; ++i) {
        // The tabs part the six columns, starting at column 1. For i = 7 the row reads 7, Persoana
        // 7, 1800101000007, 3, Localitatea 7, 450.00, as 7 % 4 is 3 and 150 * 3 is 450.
        g.AddItem(QStringLiteral("%1\tPersoana %1\t%2\t%3\tLocalitatea %4\t%5.00")
                      .arg(i)
                      .arg(1800101000000LL + i)
                      .arg(i % 4)
                      .arg(i % 13)
                      .arg(150 * (i % 4)));
        g.Range(g.Rows() - 1, 1, g.Rows() - 1, 6).SetBorders(EdgeBottom, Thin);
    }
    // Taken before the closing rows are added, so the frame ends at the last record: 200 records
    // give 205 rows and last = 204.
    const int last = g.Rows() - 1;
    g.Range(4, 1, last, 6).SetBorders(InsideVertical, Thin);
    g.Range(4, 1, last, 6).SetBorders(EdgeLeft, Thick);
    g.Range(4, 1, last, 6).SetBorders(EdgeRight, Thick);
    // Has to come after the loop, which gave this same edge a thin line.
    g.Range(last, 1, last, 6).SetBorders(EdgeBottom, Thick);
    g.AddItem(QString());
    // Four empty columns push the text into column 5, where the merge below starts.
    g.AddItem(QStringLiteral("\t\t\t\tAs Social,"));
    g.Range(g.Rows() - 1, 5, g.Rows() - 1, 6).Merge();
    g.PageSetup().PaperSize = PaperA4;
    g.PageSetup().Orientation = Portrait;
    g.PageSetup().SetMargins(1.4, 0.5, 0.5, 1.0);
    g.Refresh();
    g.SetAutoRedraw(true);
}

// Returns the window without showing it. Qt::Window keeps it a separate window even with a parent;
// without one, the caller has to delete it.
QWidget* makeGridDemoWindow(QWidget* parent)
{
    auto* w = new QWidget(parent, Qt::Window);
    w->setWindowTitle(QStringLiteral("Grila"));
    auto* layout = new QVBoxLayout(w);
    auto* bar = new QHBoxLayout;
    auto* paper = new QComboBox;
    paper->setObjectName(QStringLiteral("cboFormatPagina"));
    paper->addItems({QStringLiteral("A3"), QStringLiteral("A4"), QStringLiteral("A5")});
    // A4, as fillDemoGrid sets it.
    paper->setCurrentIndex(1);
    auto* portrait = new QCheckBox(QStringLiteral("Portret"));
    portrait->setObjectName(QStringLiteral("chkPortret"));
    portrait->setChecked(true);
    auto* preview = new QPushButton(QStringLiteral("&Vizualizare"));
    auto* print = new QPushButton(QStringLiteral("&Tiparire"));
    auto* printPage = new QPushButton(QStringLiteral("Tiparire &pagina"));
    auto* save = new QPushButton(QStringLiteral("Salvare grila"));
    // The casts give the list one element type, which the loop needs; its order is the order on
    // the bar.
    for (QWidget* b : {static_cast<QWidget*>(paper), static_cast<QWidget*>(portrait), static_cast<QWidget*>(preview),
                       static_cast<QWidget*>(print), static_cast<QWidget*>(printPage), static_cast<QWidget*>(save)})
        bar->addWidget(b);
    bar->addStretch();
    layout->addLayout(bar);
    auto* grid = new Grid;
    grid->setObjectName(QStringLiteral("Grid"));
    layout->addWidget(grid, 1);
    fillDemoGrid(*grid, 200);

    // The codes follow the order of the combo box's items. With nothing selected the index is -1
    // and the paper stays as it was.
    auto pageSetup = [grid, paper, portrait] {
        const int codes[] = {PaperA3, PaperA4, PaperA5};
        if (paper->currentIndex() >= 0)
            grid->PageSetup().PaperSize = codes[paper->currentIndex()];
        grid->PageSetup().Orientation = portrait->isChecked() ? Portrait : Landscape;
        grid->PageSetup().SetMargins(1.4, 0.5, 0.5, 1.0);
    };
    QObject::connect(preview, &QPushButton::clicked, grid, [grid, pageSetup] {
        pageSetup();
        grid->PrintPreview(100);
    });
    // A refusal returns before pageSetup, so the grid's settings stay unchanged.
    QObject::connect(print, &QPushButton::clicked, grid, [grid, pageSetup] {
        if (!ui().yesNo(QStringLiteral("Doriti sa tipariti toate paginile?"), MsgIcon::None))
            return;
        pageSetup();
        grid->PrintAll();
    });
    QObject::connect(printPage, &QPushButton::clicked, grid, [grid, pageSetup] {
        auto answer = ui().inputBox(QStringLiteral("Introduceti nr paginii pe care doriti sa o tipariti"),
                                    QStringLiteral("?"));
        // A cancelled question counts as page 0, which prints nothing.
        const int page = answer ? int(leadingNumber(*answer)) : 0;
        if (page == 0)
            return;
        pageSetup();
        grid->PrintPage(page);
    });
    // An empty path skips SaveFile and shows no message; only a failed save reports LastError.
    QObject::connect(save, &QPushButton::clicked, grid, [grid] {
        const QString path = ui().chooseSaveFile(QStringLiteral("Salvare grila"), QStringLiteral("grila.cel"),
                                                 QStringLiteral("Grile (*.cel)"));
        if (!path.isEmpty() && !grid->SaveFile(path))
            ui().message(grid->LastError(), MsgIcon::Critical);
    });
    w->resize(900, 600);
    return w;
}

} // namespace kestrova
