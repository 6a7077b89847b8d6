#include "payments/frmrapoarte2.h"

#include "core/asteptare.h"
#include "core/exportfoaie.h"
#include "core/globals.h"
#include "core/setari.h"
#include "payments/codfiscal.h"
#include "payments/listepersoane.h"
#include "payments/sablonxml.h"
#include "platform/db/database.h"
#include "platform/grid/grid.h"
#include "platform/grid/printers.h"
#include "platform/grid/raportgrid.h"
#include "platform/ui/butoane.h"
#include "platform/ui/fieldbehaviour.h"
#include "platform/ui/masuri.h"
#include "platform/ui/ui.h"
#include "reference/primarie.h"
#include "reports/fereastrarapoarte.h"
#include "reports/panourapoarte.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGridLayout>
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
constexpr int TipCopii7Ani = 8;
constexpr int TipNrLuni = 15;

} // namespace

frmRapoarte2::frmRapoarte2(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmRapoarte2"));
    setWindowTitle(QStringLiteral("Rapoarte"));
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);

    const PanouRapoarte p = CreeazaPanouRapoarte(this, {});
    picSus = p.picSus;
    cmdPrint = p.cmdPrint;
    cmdPreview = p.cmdPreview;
    cmdPrintPage = p.cmdPrintPage;
    cmdExport = p.cmdExport;
    Label9 = p.Label9;
    cboFormatPagina = p.cboFormatPagina;
    chkPortret = p.chkPortret;
    cboTipRaport = p.cboTipRaport;
    cboTipCerere = p.cboTipCerere;
    cboPrinter = p.cboPrinter;
    cmdOK = p.cmdOK;
    lblNrLuni = p.lblNrLuni;
    txtNrLuni = p.txtNrLuni;
    lblAnexa3 = p.lblAnexa3;
    cboOrd[0] = p.cboOrd0;
    Label1 = p.Label1;
    cboOrd[1] = p.cboOrd1;
    cmdClose = Buton(picSus, "cmdClose", QStringLiteral("Iesire"));

    for (QWidget* w : {static_cast<QWidget*>(lblNrLuni), static_cast<QWidget*>(txtNrLuni)}) {
        w->hide();
        PastreazaLocul(w);
    }
    PastreazaLocul(cboTipCerere);
    cmdClose->setMinimumSize(Twips(1245), Twips(465));

    p.ordonare->addStretch();
    QHBoxLayout* sus = p.sus;
    {
        auto* v = new QVBoxLayout;
        v->addWidget(cmdClose);
        v->addStretch();
        sus->addLayout(v);
    }
    sus->addStretch();

    grid = new Grid(this);
    grid->setObjectName(QStringLiteral("Grid"));
    grid->SetReadOnly(true);
    grid->SetCols(5);
    grid->SetRows(30);

    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(2, 0, 0, 0);
    l->setSpacing(1);
    l->addWidget(picSus);
    l->addWidget(grid, 1);

    m_tiparire = std::make_unique<TiparireGrid>(*grid, [this] { setariPagina(); }, &NumarSetare);

    connect(cboTipRaport, &QComboBox::activated, this, [this] { cboTipRaport_Click(); });
    connect(cmdOK, &QPushButton::clicked, this, &frmRapoarte2::cmdOK_Click);
    connect(cmdExport, &QPushButton::clicked, this, &frmRapoarte2::cmdExport_Click);
    connect(cmdPreview, &QPushButton::clicked, this, [this] { m_tiparire->Previzualizare(); });
    connect(cmdPrint, &QPushButton::clicked, this, [this] { m_tiparire->TiparireToate(); });
    connect(cmdPrintPage, &QPushButton::clicked, this, [this] { m_tiparire->TiparirePagina(); });
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);

    incarcaListe();
    verificaDatePrimarie();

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
    for (QComboBox* c : {cboOrd[0], cboOrd[1], cboTipRaport, cboTipCerere})
        c->setCurrentIndex(-1);
    cboFormatPagina->setCurrentIndex(1);
    // The printers and, last, the PDF file (chosen when no printer is installed).
    const QStringList imprimante = PrinterChoices();
    cboPrinter->addItems(imprimante);
    const qsizetype curenta = imprimante.indexOf(CurrentPrinter());
    cboPrinter->setCurrentIndex(int(curenta >= 0 ? curenta : imprimante.size() - 1));
}

void frmRapoarte2::verificaDatePrimarie()
{
    try {
        if (primarie::NrRanduri(BD()) == 0)
            ui().message(QStringLiteral("Introduceti mai intai datele primariei si abia apoi continuati!"));
    } catch (const DbError& e) {
        showError(e.number(), e.description());
    }
}

void frmRapoarte2::cboTipRaport_Click()
{
    const int tip = cboTipRaport->currentIndex();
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

void frmRapoarte2::setariPagina()
{
    grid::SetarePaginaGrid(*grid, {cboPrinter->currentText(), cboFormatPagina->currentIndex(), chkPortret->isChecked()});
}

void frmRapoarte2::cmdOK_Click()
{
    IncarcaSablonXML(QDir(setari().CaleBD).filePath(QStringLiteral("Rapoarte/Anexa3.xml")));
}

bool frmRapoarte2::IncarcaSablonXML(const QString& cale)
{
    return sablon::IncarcaSablonXML(*grid, BD(), cale, cboOrd[0]->currentIndex(), cboOrd[1]->currentIndex());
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
    if (CuAsteptare([&] { return plati::FoaieCopii7Ani(BD(), foaie, o); }))
        Functii::ExportaFoaie(foaie, plati::TitluCopii7Ani());
}

void frmRapoarte2::AfisListaPersoane(int codStare)
{
    OptiuniRaport o;
    o.ordine0 = cboOrd[0]->currentIndex();
    o.ordine1 = cboOrd[1]->currentIndex();
    o.tipCerere = cboTipCerere->currentIndex();
    o.luna = lunaActiva().Luna;
    o.an = lunaActiva().An;
    grid::InitGrid(*grid, setari().FontSize[0], setari().FontB[0] != 0, setari().HeightRowRaport);
    try {
        plati::ListaPersoane(BD(), *grid, o, codStare);
    } catch (const DbError& e) {
        showError(e.number(), e.description());
    }
    grid->Refresh();
    grid->SetAutoRedraw(true);
}

bool frmRapoarte2::VerificaCodFiscal()
{
    return kestrova::VerificaCodFiscal(nullptr);
}

} // namespace kestrova
