/*
 * Runs a reports window where the clerk picks a report type, an application type and two orders,
 * with results in the grid or in an exported sheet. The constructor fills the lists and connects
 * the controls. The grid is filled in two ways: from an XML template by IncarcaSablonXML(), or
 * with a list of persons by AfisListaPersoane(). m_afisate has to match what the grid shows, so
 * the first empties it once the template is loaded and the second starts it anew before reading.
 */
#include "payments/frmrapoarte2.h"

#include "core/asteptare.h"
#include "core/exportfoaie.h"
#include "core/globals.h"
#include "payments/codfiscal.h"
#include "payments/listepersoane.h"
#include "payments/sablonxml.h"
#include "platform/db/database.h"
#include "platform/grid/grid.h"
#include "platform/grid/raportgrid.h"
#include "platform/ui/fieldbehaviour.h"
#include "platform/ui/masuri.h"
#include "platform/ui/ui.h"
#include "reports/fereastrarapoarte.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <optional>

namespace kestrova {

using namespace rapoarte;

namespace {

// The report types of this window: the first 18 of the reports window's.
constexpr int NrTipuri = 18;
// These are positions in cboTipRaport counted from 0, so 8 is the ninth type; they must follow any
// change in the order of TipuriRaport().
constexpr int TipCopii7Ani = 8;
constexpr int TipNrLuni = 15;

} // namespace

frmRapoarte2::frmRapoarte2(QWidget* parent)
    : BazaRapoarte(parent, QStringLiteral("frmRapoarte2"), QStringLiteral("Rapoarte"), {})
{
    CreeazaIesire(1245);

    for (QWidget* w : {static_cast<QWidget*>(lblNrLuni), static_cast<QWidget*>(txtNrLuni)}) {
        w->hide();
        PastreazaLocul(w);
    }
    PastreazaLocul(cboTipCerere);

    ordonare->addStretch();
    {
        auto* v = new QVBoxLayout;
        v->addWidget(cmdClose);
        v->addStretch();
        sus->addLayout(v);
    }
    sus->addStretch();

    CreeazaGrila();

    QVBoxLayout* l = CreeazaAsezare();
    l->addWidget(grid, 1);

    // activated comes only from the clerk's own choice, so setting the index in incarcaListe()
    // does not run the handler.
    connect(cboTipRaport, &QComboBox::activated, this, [this] { cboTipRaport_Click(); });
    connect(cmdOK, &QPushButton::clicked, this, &frmRapoarte2::cmdOK_Click);
    connect(cmdExport, &QPushButton::clicked, this, &frmRapoarte2::cmdExport_Click);

    incarcaListe();
    VerificaDatePrimarie();

    FieldBehaviour::attach(this);
    resize(Twips(19320), Twips(10590));
}

frmRapoarte2::~frmRapoarte2() = default;

void frmRapoarte2::incarcaListe()
{
    cboOrd[0]->addItems(OrdonariRaport(false));
    cboOrd[1]->addItems(OrdonariRaport(true));
    cboTipRaport->addItems(TipuriRaport().mid(0, NrTipuri));
    cboTipCerere->addItems(TipuriCerere());
    cboFormatPagina->addItems(FormatePagina());
    // A combo box selects its first entry when items are added to an empty one. Going back to -1
    // lets cmdExport_Click() tell that no type was chosen; the page format is left out and keeps
    // its selection.
    for (QComboBox* c : {cboOrd[0], cboOrd[1], cboTipRaport, cboTipCerere})
        c->setCurrentIndex(-1);
    IncarcaImprimante();
}

void frmRapoarte2::cboTipRaport_Click()
{
    const int tip = cboTipRaport->currentIndex();
    // Hidden at each choice and shown again for type 15 alone, so the month count goes away when
    // the clerk moves to another type.
    lblNrLuni->hide();
    txtNrLuni->hide();
    if (tip >= 0 && tip <= 4) {
        cboTipCerere->show();
    } else if (tip == TipNrLuni) {
        lblNrLuni->show();
        txtNrLuni->show();
    } else {
        cboTipCerere->hide();
    }
}

void frmRapoarte2::cmdOK_Click()
{
    IncarcaSablonXML(QDir(setari().CaleBD).filePath(QStringLiteral("Rapoarte/Anexa3.xml")));
}

bool frmRapoarte2::IncarcaSablonXML(const QString& cale)
{
    const bool ok = sablon::IncarcaSablonXML(*grid, BD(), cale, cboOrd[0]->currentIndex(), cboOrd[1]->currentIndex());
    // A template's report is no list of applications: once painted, the
    // grid holds none to ask about.
    if (ok)
        m_afisate.Goleste();
    return ok;
}

void frmRapoarte2::cmdExport_Click()
{
    const int tip = cboTipRaport->currentIndex();
    if (tip < 0) {
        ui().message(QStringLiteral("Selectati din lista un tip de raport!"));
        return;
    }
    if (tip == TipCopii7Ani)
        ExportCopii7AniExcel();
}

void frmRapoarte2::ExportCopii7AniExcel()
{
    OptiuniRaport o;
    o.ordine0 = cboOrd[0]->currentIndex();
    o.ordine1 = cboOrd[1]->currentIndex();
    o.luna = lunaActiva().Luna;
    o.an = lunaActiva().An;
    grid::Sheet foaie;
    // The sheet is exported only when its build answers true, so a build that was stopped produces
    // no document.
    if (CuAsteptare([&] { return plati::FoaieCopii7Ani(BD(), foaie, o); }))
        Functii::ExportaFoaie(std::move(foaie), plati::TitluCopii7Ani());
}

void frmRapoarte2::AfisListaPersoane(int codStare)
{
    OptiuniRaport o;
    o.ordine0 = cboOrd[0]->currentIndex();
    o.ordine1 = cboOrd[1]->currentIndex();
    o.tipCerere = cboTipCerere->currentIndex();
    o.luna = lunaActiva().Luna;
    o.an = lunaActiva().An;
    // The list gets the address of the member and not a copy, so whatever it writes there outlasts
    // this call.
    o.afisate = &m_afisate;
    grid::InitGrid(*grid, setari().FontSize[0], setari().FontB[0] != 0, setari().HeightRowRaport);
    try {
        // The applications' versions read before the list's rows: its print
        // asks about what another PC changed since.
        m_afisate.Incepe(BD());
        plati::ListaPersoane(BD(), *grid, o, codStare);
    } catch (const DbError& e) {
        // A list read in part is no list: the rows read are not shown as the whole.
        GolesteGrila();
        showError(e.number(), e.description());
    }
    // Reached after an error too, so the emptied grid is drawn as well.
    grid->Refresh();
    grid->SetAutoRedraw(true);
}

bool frmRapoarte2::VerificaCodFiscal()
{
    // With no field to read, the code counts as empty and gives 0, so the call shows the warning
    // and answers false.
    return kestrova::VerificaCodFiscal(nullptr);
}

} // namespace kestrova
