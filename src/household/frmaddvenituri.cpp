/*
 * Shows one grid row per income kind and edits the amounts held in the working set. The
 * constructor builds the controls, reads the kinds, then fills in the stored amounts. The list of
 * codes built while reading links the two sides: element i belongs to grid row i + 1 and to
 * position code - 1 of VenituriCerere. Amounts are read back through ColoanaSume, for the total
 * shown as well as for OK. The working set is written at a single point, after the amounts and
 * their sum have passed the checks.
 */
#include "household/frmaddvenituri.h"

#include "household/comun.h"
#include "household/etichetegospodarie.h"
#include "household/listegospodarie.h"
#include "platform/db/database.h"
#include "platform/grid/grid.h"
#include "platform/ui/butoane.h"
#include "platform/ui/ui.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kestrova {

namespace {
// The kinds VenituriCerere holds for the dialog: positions 0 to 77.
constexpr int UltimulCod = UltimulCodVenit;
const QColor Crem(255, 255, 200);
} // namespace

frmAddVenituri::frmAddVenituri(SetLucruCerere& set, QWidget* parent) : QDialog(parent), m_set(set)
{
    setObjectName(QStringLiteral("frmAddVenituri"));
    setWindowTitle(QStringLiteral("Venituri"));

    grid = new Grid(this);
    grid->setObjectName(QStringLiteral("Grid"));
    lblTotalVenituri = new QLabel(this);
    lblTotalVenituri->setObjectName(QStringLiteral("lblTotalVenituri"));
    QFont f = lblTotalVenituri->font();
    f.setBold(true);
    lblTotalVenituri->setFont(f);
    const BaraOkRenunt butoane = CreeazaBaraOkRenunt(this, {.ok = QStringLiteral("&OK <ALT-O>"),
                                                            .sugestieOk = QStringLiteral("Alt-O: Salvare date")});
    cmdOK = butoane.cmdOK;
    cmdCancel = butoane.cmdCancel;

    auto* jos = new QHBoxLayout;
    jos->addWidget(lblTotalVenituri);
    jos->addStretch();
    jos->addWidget(butoane.bara);
    auto* tot = new QVBoxLayout(this);
    tot->addWidget(grid, 1);
    tot->addLayout(jos);

    connect(cmdOK, &QPushButton::clicked, this, &frmAddVenituri::cmdOK_Click);

    // Must exist before AfisVenituri runs, because Total reads the amounts through it.
    m_sume = new ColoanaSume(grid, 2, 1, [this] { AfisTotal(); });
    try {
        IncarcaGrid();
    } catch (const DbError& e) {
        // The window still opens after a failed read, with OK disabled. The flag makes AfisTotal
        // show a notice in place of a sum.
        m_necitit = true;
        cmdOK->setEnabled(false);
        showError(e.number(), e.description());
    }
    // Needed after a failed read too: with no codes it fills no row, but its call to AfisTotal
    // puts the notice in the label.
    AfisVenituri();
    MarimeGrila(*grid, 30);
    AtaseazaRenuntare(this, grid);
}

void frmAddVenituri::IncarcaGrid()
{
    FormatGrid(*grid);
    grid->SetCols(3);
    grid->SetRows(1);
    grid->Column(1).SetWidth(560);
    grid->Column(2).SetWidth(110);
    grid->Column(1).SetAlignment(grid::Align::LeftMiddle);
    grid->Column(2).SetAlignment(grid::Align::RightMiddle);
    grid->Cell(0, 1).SetText(QStringLiteral("Tip venit"));
    grid->Cell(0, 2).SetText(QStringLiteral("Suma (lei)"));
    m_coduri.clear();
    for (const RandNumerotat& r : TipuriVenit(BD())) {
        // A code outside the range has no position in VenituriCerere. It is skipped before both
        // the code and the row are added, so the two stay in step: if code 5 is the third one
        // kept, it is m_coduri[2], row 3 and position 4.
        if (r.Nr < 1 || r.Nr > UltimulCod)
            continue;
        m_coduri.push_back(int(r.Nr));
        grid->AddItem(r.Denumire.simplified());
    }
    if (grid->Rows() > 1) {
        // The long names of the kinds are read whole, on several lines.
        InaltimiDupaText(*grid, 1);
        // With 3 columns the range ends at column 1, so the amounts keep their own background.
        grid->Range(1, 1, grid->Rows() - 1, grid->Cols() - 2).SetBackColor(Crem);
        grid->SetActiveCell(1, 2);
    }
    grid->Refresh();
    grid->SetAutoRedraw(true);
}

void frmAddVenituri::AfisVenituri()
{
    for (std::size_t i = 0; i < m_coduri.size(); ++i)
        grid->Cell(int(i) + 1, 2).SetText(m_set.VenituriCerere[std::size_t(m_coduri[i] - 1)].toPlainString());
    if (grid->Rows() > 1)
        grid->Cell(grid->ActiveRow(), 2).SetBackColor(grid::RgbValue(65535));
    AfisTotal();
}

// Stops at the first addition that gives no result. A grid with only its header totals zero, not
// nothing.
std::optional<Currency> frmAddVenituri::Total() const
{
    std::optional<Currency> total = Currency();
    for (int r = 1; r < grid->Rows() && total; ++r) {
        const std::optional<Currency> suma = m_sume->Suma(r);
        // A cell still being corrected counts as nothing until it is valid.
        total = SumaVerificata(*total, suma.value_or(Currency()));
    }
    // A total the application cannot keep is no figure to show.
    if (total && !IncapeInCifreSuma(*total))
        return std::nullopt;
    return total;
}

void frmAddVenituri::AfisTotal()
{
    if (m_necitit) {
        // A total of the kinds not read would be a figure that is not the application's.
        lblTotalVenituri->setText(QStringLiteral("Tipurile de venit nu pot fi citite din baza de date: totalul nu se "
                                                 "afiseaza."));
        return;
    }
    const std::optional<Currency> total = Total();
    lblTotalVenituri->setText(total ? QStringLiteral("Total venituri: ") + total->toPlainString() + QStringLiteral(" lei")
                                    : QStringLiteral("Total venituri: prea mare, are mai mult de %1 cifre").arg(CifreSuma));
}

void frmAddVenituri::cmdOK_Click()
{
    if (!m_sume->Verifica())
        return;
    // Working on a copy keeps the stored amounts of kinds the grid does not show, and leaves the
    // working set untouched if the total is refused.
    auto venituri = m_set.VenituriCerere;
    for (std::size_t i = 0; i < m_coduri.size(); ++i)
        venituri[std::size_t(m_coduri[i] - 1)] = m_sume->Suma(int(i) + 1).value_or(Currency());
    // The editor adds the incomes up into its "Total venituri": a total that
    // field cannot keep never reaches it, nor any figure computed from it.
    std::optional<Currency> total = Currency();
    // Adds every position, not just the rows shown: 100 in the grid and 50 stored under an
    // unlisted kind are checked as 150, though the label says 100.
    for (std::size_t i = 0; i < std::size_t(UltimulCod) && total; ++i)
        total = SumaVerificata(*total, venituri[i]);
    if (!total || !IncapeInCifreSuma(*total)) {
        ui().message(QStringLiteral("Total venituri este prea mare: cererea primeste cel mult %1 cifre inainte de "
                                    "virgula. Corectati sumele!")
                         .arg(CifreSuma),
                     MsgIcon::Critical, QStringLiteral("Eroare"));
        grid->setFocus();
        return;
    }
    m_set.VenituriCerere = venituri;
    accept();
}

} // namespace kestrova
