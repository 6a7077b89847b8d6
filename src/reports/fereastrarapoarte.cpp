/*
 * Supplies the fixed choice lists, decides whether the statement buttons show, and gives the
 * reports windows their common frame. A derived window's constructor calls the Creeaza methods in
 * its own order, but the panel has to exist first, and CreeazaIesire has to come before
 * CreeazaGrila for the tab order to include the closing button. Printing goes from the panel's
 * buttons to m_tiparire, which sets the page through SetarePagina, while the grid's BeforePrinting
 * consults m_afisate. GolesteGrila resets the grid and m_afisate together, so the two stay in
 * step.
 */
#include "reports/fereastrarapoarte.h"

#include "core/globals.h"
#include "core/raport/primarie.h"
#include "core/setari.h"
#include "platform/db/database.h"
#include "platform/grid/grid.h"
#include "platform/grid/printers.h"
#include "platform/grid/raportgrid.h"
#include "platform/ui/butoane.h"
#include "platform/ui/ecran.h"
#include "platform/ui/masuri.h"
#include "platform/ui/ui.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>

namespace kestrova::rapoarte {

const QStringList& TipuriRaport()
{
    // Built once, at the first call, and kept. The texts follow the table's order because
    // frmRapoarte uses the position chosen in the list as the report type.
    static const QStringList tipuri = [] {
        QStringList l;
        for (const DescriereRaport& d : TabelRapoarte())
            l.append(d.text);
        return l;
    }();
    return tipuri;
}

QStringList OrdonariRaport(bool cuNr)
{
    // The chosen position travels in the options, so the first four entries keep the same places
    // in both lists and "Nr" comes last, at 4.
    QStringList l = {QStringLiteral("Ordinea introducerii datelor"), QStringLiteral("NrCerere"),
                     QStringLiteral("Nume, Prenume"), QStringLiteral("Strada")};
    if (cuNr)
        l.append(QStringLiteral("Nr"));
    return l;
}

const QStringList& TipuriCerere()
{
    static const QStringList l = {QStringLiteral("Toate"), QStringLiteral("Complementare"),
                                  QStringLiteral("Monoparentale")};
    return l;
}

const QStringList& FormatePagina()
{
    // IncarcaImprimante chooses "A4" by its position, 1.
    static const QStringList l = {QStringLiteral("A3"), QStringLiteral("A4"), QStringLiteral("A5")};
    return l;
}

bool ArataButoaneBAS(const QString& localitate, const QString& codFiscal, const QString& localitateBAS,
                     const QString& codFiscalBAS)
{
    const QString loc = localitateBAS.trimmed();
    // The emptiness test comes first, otherwise an empty setting would match a town hall with an
    // empty locality. A setting " Sat " matches "SAT"; the fiscal codes below are compared as
    // text, so "012" and "12" differ.
    if (!loc.isEmpty() && localitate.trimmed().compare(loc, Qt::CaseInsensitive) == 0)
        return true;
    const QString cod = codFiscalBAS.trimmed();
    return !cod.isEmpty() && codFiscal.trimmed() == cod;
}

bool ArataButoaneBAS(Database& db)
{
    const std::optional<Row> r = primarie::PrimulRand(db);
    if (!r)
        return false;
    return ArataButoaneBAS(r->text(QStringLiteral("Localitate")), r->text(QStringLiteral("CodFiscal")),
                           setari().LocalitateBAS, setari().CodFiscalBAS);
}

} // namespace kestrova::rapoarte

namespace kestrova {

BazaRapoarte::BazaRapoarte(QWidget* parent, const QString& nume, const QString& titlu,
                           const ListePanouRapoarte& liste, const FelPanouRapoarte& fel)
    : QDialog(parent)
{
    setObjectName(nume);
    setWindowTitle(titlu);
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);

    // Only the panel part of this object is assigned: the controls made by the function become the
    // window's own members. Until this line has run, picSus and the buttons used by the other
    // methods are not set.
    static_cast<PanouRapoarte&>(*this) = CreeazaPanouRapoarte(this, liste, fel);
}

// Defined here because the header only declares TiparireGrid, and unique_ptr needs the complete
// type to delete it.
BazaRapoarte::~BazaRapoarte() = default;

QVBoxLayout* BazaRapoarte::CreeazaAsezare()
{
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(2, 0, 0, 0);
    l->setSpacing(1);
    l->addWidget(picSus);
    return l;
}

void BazaRapoarte::CreeazaIesire(int latimeTwips)
{
    cmdClose = Buton(picSus, "cmdClose", QStringLiteral("&Iesire"));
    cmdClose->setMinimumSize(Twips(latimeTwips), Twips(465));
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);
}

void BazaRapoarte::CreeazaGrila()
{
    grid = new Grid(this);
    grid->setObjectName(QStringLiteral("Grid"));
    grid->SetReadOnly(true);
    grid->SetCols(5);
    grid->SetRows(30);
    // SetarePagina is virtual and runs at each call, so a derived window's version and the panel's
    // current choices apply.
    m_tiparire = std::make_unique<TiparireGrid>(*grid, [this] { SetarePagina(); });
    grid->BeforePrinting = [this] {
        return m_afisate.Acceptate(BD(), QStringLiteral("tiparirea"), QStringLiteral("nu s-a tiparit nimic"));
    };
    // Tab reaches the report under the panel before Iesire, which comes last.
    if (cmdClose)
        setTabOrder(grid, cmdClose);
    connect(cmdPreview, &QPushButton::clicked, this, [this] { m_tiparire->Previzualizare(); });
    connect(cmdPrint, &QPushButton::clicked, this, [this] { m_tiparire->TiparireToate(); });
    connect(cmdPrintPage, &QPushButton::clicked, this, [this] { m_tiparire->TiparirePagina(); });
}

void BazaRapoarte::IncarcaImprimante()
{
    cboFormatPagina->setCurrentIndex(1);
    const QStringList imprimante = PrinterChoices();
    cboPrinter->addItems(imprimante);
    const qsizetype curenta = imprimante.indexOf(CurrentPrinter());
    // When the current printer is not in the list, indexOf gives -1 and the last entry is taken:
    // position 2 of 3.
    cboPrinter->setCurrentIndex(int(curenta >= 0 ? curenta : imprimante.size() - 1));
}

void BazaRapoarte::VerificaDatePrimarie()
{
    try {
        if (primarie::NrRanduri(BD()) == 0)
            ui().message(QStringLiteral("Introduceti mai intai datele primariei si abia apoi continuati!"));
    } catch (const DbError& e) {
        showError(e.number(), e.description());
    }
}

void BazaRapoarte::SetarePagina()
{
    grid::SetarePaginaGrid(*grid, {cboPrinter->currentText(), cboFormatPagina->currentIndex(), chkPortret->isChecked()});
}

void BazaRapoarte::GolesteGrila()
{
    m_afisate.Goleste();
    // Cleared at the old size, before shrinking, so that cells surviving in the 30 by 5 grid keep
    // no text. Row 0 and column 0 are left alone.
    if (grid->Rows() >= 2 && grid->Cols() >= 2)
        grid->Range(1, 1, grid->Rows() - 1, grid->Cols() - 1).Clear();
    grid->SetCols(5);
    grid->SetRows(30);
}

void BazaRapoarte::LatesteLaGrila()
{
    // The columns, and the vertical scroll bar beside them when the rows
    // are more than the grid shows.
    int nevoie = grid->ColumnsWidth();
    // A visible scroll bar has already narrowed the viewport; one that is due but not yet shown
    // has to be added. Columns of 900 and a bar of 17 in a viewport of 800 lack 117 pixels.
    if (grid->verticalScrollBar()->maximum() > 0 && !grid->verticalScrollBar()->isVisible())
        nevoie += grid->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, grid);
    const int lipsa = nevoie - grid->viewport()->width();
    if (lipsa <= 0)
        return;
    resize(MarimePeEcran(this, QSize(width() + lipsa, height())));
    if (isVisible())
        AduceInEcran(this);
}

} // namespace kestrova
