/*
 * Lets the clerk tick the goods that exclude an applicant and enter quantities for the valued
 * goods, and works out their total in EUR. The constructor fills the check-list and the grid from
 * the database, then lays the working set's ticks and quantities over them. From then on the
 * entries live in the widgets alone, and go back to the working set when OK is pressed. Grid row i
 * + 1 belongs to entry i of both m_nrBife and m_valori, a pairing that loading, totalling and
 * storing all rest on. Printing reshapes the same grid for the page and then restores it for the
 * screen.
 */
#include "household/frmbife.h"

#include "core/functii.h"
#include "core/globals.h"
#include "household/comun.h"
#include "household/etichetegospodarie.h"
#include "household/listegospodarie.h"
#include "platform/db/database.h"
#include "platform/grid/grid.h"
#include "platform/ui/butoane.h"
#include "platform/ui/ordinetab.h"
#include "platform/ui/ui.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace kestrova {

namespace {

// The range is inclusive: it starts at 11 and covers 75 positions, so the last one is 11 + 75 - 1
// = 85.
constexpr int UltimaBifaValoare = PrimaBifaValoare + int(SetLucruCerere::NrBifeValori) - 1; // 85
const QColor Crem(255, 255, 200);
const QColor Alb(255, 255, 255);
// Grid columns by index. The total column has width 0 on screen and is widened only for the page,
// where it takes the place of the value column.
constexpr int ColValoare = 4;
constexpr int ColCantitate = 5;
constexpr int ColTotal = 6;

// An empty total means that the sum did not fit, not that there are no goods; without goods the
// total is a plain zero.
QString textTotal(const std::optional<Currency>& total)
{
    return total ? total->toPlainString() : QStringLiteral("prea mare");
}

} // namespace

// Holds the working set by reference, so the set must outlive the window. Here it is only read;
// cmdOK_Click is the one place that writes to it.
frmBife::frmBife(SetLucruCerere& set, QWidget* parent) : QDialog(parent), m_set(set)
{
    setObjectName(QStringLiteral("frmBife"));
    setWindowTitle(QStringLiteral("Bunuri care duc la excludere"));

    auto* lblBife = new QLabel(QStringLiteral("Bunuri ce duc la excludere:"), this);
    lstBife = new QListWidget(this);
    lstBife->setObjectName(QStringLiteral("lstBife"));
    lstBife->setWordWrap(true);
    lstBife->setMaximumHeight(200);
    grid = new Grid(this);
    grid->setObjectName(QStringLiteral("Grid"));
    auto* lblTotal = new QLabel(QStringLiteral("Total"), this);
    txtVenituri = new QLineEdit(this);
    txtVenituri->setObjectName(QStringLiteral("txtVenituri"));
    txtVenituri->setReadOnly(true);
    txtVenituri->setAlignment(Qt::AlignRight);
    txtVenituri->setMaximumWidth(140);
    lblTotal->setBuddy(txtVenituri);
    const BaraOkRenunt butoane = CreeazaBaraOkRenunt(this, {.ok = QStringLiteral("&OK <ALT-O>"),
                                                            .sugestieOk = QStringLiteral("Alt-O: Salvare date")});
    cmdOK = butoane.cmdOK;
    cmdCancel = butoane.cmdCancel;
    cmdPreview = Buton(this, "cmdPreview", QStringLiteral("&Previzualizare"), QStringLiteral("Previzualizare lista de bunuri"));
    cmdPrint = Buton(this, "cmdPrint", QStringLiteral("&Tiparire"), QStringLiteral("Tiparire lista de bunuri"));

    auto* jos = new QHBoxLayout;
    jos->addWidget(lblTotal);
    jos->addWidget(txtVenituri);
    jos->addWidget(new QLabel(QStringLiteral("EUR"), this));
    jos->addStretch();
    jos->addWidget(cmdPreview);
    jos->addWidget(cmdPrint);
    jos->addSpacing(20);
    jos->addWidget(butoane.bara);
    auto* tot = new QVBoxLayout(this);
    tot->addWidget(lblBife);
    tot->addWidget(lstBife);
    tot->addWidget(grid, 1);
    tot->addLayout(jos);

    connect(cmdOK, &QPushButton::clicked, this, &frmBife::cmdOK_Click);
    connect(cmdPreview, &QPushButton::clicked, this, &frmBife::cmdPreview_Click);
    connect(cmdPrint, &QPushButton::clicked, this, &frmBife::cmdPrint_Click);

    // The callback writes to txtVenituri, so that box has to exist before the quantity column is
    // watched.
    m_sume = new ColoanaSume(grid, ColCantitate, 3, [this] { AfisTotal(); });
    try {
        IncarcaLista();
        IncarcaGrid();
    } catch (const DbError& e) {
        // Without the whole list OK would drop the ticks of the items not shown.
        m_necitit = true;
        cmdOK->setEnabled(false);
        showError(e.number(), e.description());
    }

    // The working set's ticks and quantities.
    for (int i = 0; i < lstBife->count() && i < m_set.Bife.size(); ++i)
        if (m_set.Bife[i] == u'1')
            lstBife->item(i)->setCheckState(Qt::Checked);
    for (std::size_t i = 0; i < m_nrBife.size(); ++i) {
        // Goods numbers start at 11 but positions at 0: item 11 reads position 0 and item 85
        // position 74. A zero quantity is left as a blank cell, and a row without an amount counts
        // as zero when totalled or stored.
        const Currency q = m_set.BifeValori[std::size_t(m_nrBife[i] - PrimaBifaValoare)];
        if (!q.isZero())
            grid->Cell(int(i) + 1, ColCantitate).SetText(q.toPlainString());
    }
    // Fills the total box from the start, also after a failed read, when it shows "necitit"
    // instead of a figure.
    AfisTotal();
    MarimeGrila(*grid, 20);
    AtaseazaRenuntare(this, grid);
    // Tab as the window reads: the list, the grid, the total, the print
    // buttons beside it, then OK and Renunt.
    OrdineTab(this);
    // The window opens on the quantity shown current: what the clerk types
    // first goes into the grid, not into the check-list's search.
    grid->setFocus();
}

// The row's place in the list, not the number shown in its text, ties an item to its character in
// Bife. The order in which BifeExcludere returns the items must therefore stay the same, or saved
// ticks would land on other goods.
void frmBife::IncarcaLista()
{
    lstBife->clear();
    for (const RandNumerotat& r : BifeExcludere(BD(), PrimaBifaValoare)) {
        auto* item = new QListWidgetItem(QString::number(r.Nr) + QStringLiteral(". - ") + r.Denumire, lstBife);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
}

void frmBife::IncarcaGrid()
{
    FormatGrid(*grid);
    grid->SetCols(7);
    // Leaves just the heading row 0, so the goods added below start at row 1.
    grid->SetRows(1);
    // Entry 0 of both tables is a filler, as the loop starts at column 1. The last width, 0, keeps
    // the total column out of sight.
    const int latimi[] = {0, 22, 24, 374, 80, 80, 0};
    const int alinieri[] = {0, grid::Align::CenterMiddle, grid::Align::CenterMiddle, grid::Align::LeftMiddle,
                            grid::Align::RightMiddle, grid::Align::CenterMiddle, grid::Align::CenterMiddle};
    for (int c = 1; c <= 6; ++c) {
        grid->Column(c).SetWidth(latimi[c]);
        grid->Column(c).SetAlignment(alinieri[c]);
    }
    grid->Cell(0, ColValoare).SetText(QStringLiteral("Valoare (EUR)"));
    grid->Cell(0, ColCantitate).SetText(QStringLiteral("Cantitate (ha, buc)"));
    grid->Range(0, 1, 0, 6).SetWrapText(true);
    grid->SetRowHeight(0, 34);
    m_nrBife.clear();
    m_valori.clear();
    for (const BunCuValoare& b : BunuriCuValoare(BD(), PrimaBifaValoare, UltimaBifaValoare)) {
        // Both vectors must grow by one for each row added; skipping a row in only one of them
        // would price the goods after it with a neighbour's value.
        m_nrBife.push_back(int(b.NrBifa));
        m_valori.push_back(b.Valoare);
        // The tabs part the text into columns 1 to 4. simplified() turns tabs and line breaks
        // inside the name into spaces, so that a name cannot push the value into the quantity
        // column.
        grid->AddItem(b.Tip + u'\t' + b.Cod + u'\t' + b.Denumire.simplified() + u'\t' + b.Valoare.toPlainString());
    }
    if (grid->Rows() > 1) {
        // With 7 columns this paints 1 to 4, leaving the quantity column in its own colour as the
        // one to type in.
        grid->Range(1, 1, grid->Rows() - 1, grid->Cols() - 3).SetBackColor(Crem);
        grid->Cell(randTotal(), ColTotal).Font().SetBold(true);
        grid->SetActiveCell(1, ColCantitate);
        grid->Cell(1, ColCantitate).SetBackColor(grid::RgbValue(65535));
    }
    grid->Refresh();
    grid->SetAutoRedraw(true);
}

// With 3 goods the grid has 4 rows and the result is 3; with 20 goods it is 6. Without goods it is
// 0, the heading row, so callers first make sure that a data row exists.
int frmBife::randTotal() const
{
    // Beside the sixth goods row, or the last one of a shorter list.
    return std::min(6, grid->Rows() - 1);
}

std::optional<Currency> frmBife::Total() const
{
    std::optional<Currency> total = Currency();
    // Stops at the first product or sum that does not fit, since nothing added later could make
    // the total valid again. A value of 100 with a quantity of 2.5 adds 250.
    for (std::size_t i = 0; i < m_nrBife.size() && total; ++i) {
        const Currency q = m_sume->Suma(int(i) + 1).value_or(Currency());
        if (q.isZero())
            continue;
        const std::optional<Currency> valoare = ProdusVerificat(m_valori[i], q);
        total = valoare ? SumaVerificata(*total, *valoare) : std::nullopt;
    }
    return total;
}

void frmBife::AfisTotal()
{
    // A total of goods not read would be a figure that is not the application's.
    if (m_necitit) {
        txtVenituri->setText(QStringLiteral("necitit"));
        return;
    }
    txtVenituri->setText(textTotal(Total()));
}

void frmBife::cmdOK_Click()
{
    // The check comes before anything is written, so a refused quantity leaves the working set
    // untouched and the window open. Without it, a cell that gives no amount would be stored as
    // zero.
    if (!m_sume->Verifica())
        return;
    // Rebuilt whole, one character for each list row: three items with only the second ticked give
    // "010".
    QString bife;
    for (int i = 0; i < lstBife->count(); ++i)
        bife += lstBife->item(i)->checkState() == Qt::Checked ? u'1' : u'0';
    m_set.Bife = bife;
    // Zeros are written too, so that clearing a cell also removes the quantity stored earlier.
    for (std::size_t i = 0; i < m_nrBife.size(); ++i)
        m_set.BifeValori[std::size_t(m_nrBife[i] - PrimaBifaValoare)] = m_sume->Suma(int(i) + 1).value_or(Currency());
    accept();
}

void frmBife::cmdPreview_Click()
{
    if (!m_sume->Verifica())
        return;
    // The page layout is applied to the very grid shown on screen, so each FormatTiparire must be
    // followed by FormatEcran.
    FormatTiparire();
    grid->PrintPreview(100);
    FormatEcran();
}

void frmBife::cmdPrint_Click()
{
    if (!m_sume->Verifica())
        return;
    if (!ui().yesNo(QStringLiteral("Doriti sa tipariti lista de bunuri?")))
        return;
    FormatTiparire();
    grid->PrintAll();
    FormatEcran();
}

// Needs at least one data row, which coloaneSiRanduri checks before calling. The thin lines cover
// columns 2 to 5.
void frmBife::liniiTiparire(bool tiparire)
{
    // Thin lines round every printed cell but the kind, and the total in a
    // box of thick lines beside the goods; none on screen.
    const int ultim = grid->Rows() - 1;
    for (int edge : {grid::InsideHorizontal, grid::InsideVertical, grid::EdgeLeft, grid::EdgeRight, grid::EdgeTop,
                     grid::EdgeBottom})
        grid->Range(1, 2, ultim, grid->Cols() - 2).SetBorders(edge, tiparire ? grid::Thin : grid::LineNone);
    const int rt = randTotal();
    // The left edge is not set here: the thin right edge of the quantity column already closes the
    // box on that side.
    for (int edge : {grid::EdgeTop, grid::EdgeBottom, grid::EdgeRight})
        grid->Range(rt, ColTotal, rt, ColTotal).SetBorders(edge, tiparire ? grid::Thick : grid::LineNone);
}

// The columns and the colours of the data rows for the page or for the
// screen; false when the grid has no data row.
bool frmBife::coloaneSiRanduri(bool tiparire)
{
    // The widths are switched before the row check, so an empty grid changes its columns as well.
    grid->Column(ColTotal).SetWidth(tiparire ? 200 : 0);
    grid->Column(ColValoare).SetWidth(tiparire ? 0 : 80);
    const int ultim = grid->Rows() - 1;
    if (ultim < 1)
        return false;
    // For the page, columns 1 to 5 turn white, which also wipes the mark on the active quantity
    // cell. For the screen, only 1 to 4 turn cream again.
    grid->Range(1, 1, ultim, grid->Cols() - (tiparire ? 2 : 3)).SetBackColor(tiparire ? Alb : Crem);
    liniiTiparire(tiparire);
    return true;
}

void frmBife::FormatTiparire()
{
    // Redrawing stays off until FormatEcran turns it on again, after the printing.
    grid->SetAutoRedraw(false);
    grid->PageSetup().PaperSize = grid::PaperA4;
    grid->PageSetup().SetMargins(1.4, 0.5, 0.5, 1.0);
    if (coloaneSiRanduri(true))
        grid->Cell(randTotal(), ColTotal)
            .SetText(QStringLiteral("VENITUL NET (EURO)     ")
                     + (Total() ? Functii::FormatSuma(*Total()) : QStringLiteral("prea mare")));
    grid->SetDefaultFont(QStringLiteral("Arial"), 8, false);
    grid->SetDefaultRowHeight(14);
    grid->Refresh();
}

void frmBife::FormatEcran()
{
    if (coloaneSiRanduri(false)) {
        // Puts back the mark that the white page background painted over.
        grid->Cell(grid->ActiveRow(), ColCantitate).SetBackColor(grid::RgbValue(65535));
        // The total is written for the page only: the screen's cells stay
        // what the clerk typed, so a preview alone changes nothing.
        grid->Cell(randTotal(), ColTotal).SetText(QString());
    }
    // A blank font name falls back to Arial, and a size of zero or less to 9 below.
    const QString font = setari().FontName[0].trimmed().isEmpty() ? QStringLiteral("Arial") : setari().FontName[0];
    grid->SetDefaultFontName(font);
    grid->SetDefaultFontSize(setari().FontSize[0] > 0 ? setari().FontSize[0] : 9);
    grid->SetDefaultRowHeight(18);
    grid->Refresh();
    grid->SetAutoRedraw(true);
}

} // namespace kestrova
