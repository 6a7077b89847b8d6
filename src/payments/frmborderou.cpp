#include "payments/frmborderou.h"

#include "core/asteptare.h"
#include "core/globals.h"
#include "core/setari.h"
#include "payments/codfiscal.h"
#include "platform/db/database.h"
#include "platform/grid/grid.h"
#include "platform/grid/raportgrid.h"
#include "platform/sheetfile/sheetfile.h"
#include "platform/ui/butoane.h"
#include "platform/ui/fieldbehaviour.h"
#include "platform/ui/masuri.h"
#include "platform/ui/ui.h"
#include "reference/primarie.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <functional>

namespace kestrova {

namespace {

QComboBox* lista(QWidget* parent, const char* nume, int latime)
{
    auto* c = new QComboBox(parent);
    c->setObjectName(QString::fromLatin1(nume));
    c->setEditable(false);
    c->setMinimumWidth(Twips(latime));
    return c;
}

QLabel* eticheta(QWidget* parent, const char* nume, const QString& text)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(nume));
    return l;
}

QLineEdit* camp(QWidget* parent, const char* nume, int latime)
{
    auto* t = new QLineEdit(parent);
    t->setObjectName(QString::fromLatin1(nume));
    t->setFixedWidth(Twips(latime));
    return t;
}

} // namespace

frmBorderou::frmBorderou(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmBorderou"));
    setWindowTitle(QStringLiteral("Borderou"));
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);

    picSus = new QWidget(this);
    picSus->setObjectName(QStringLiteral("picSus"));
    cmdPrint = Buton(picSus, "cmdPrint", QStringLiteral("&Tiparire"), QStringLiteral("ALT-T: Tiparire"));
    cmdPrintPage = Buton(picSus, "cmdPrintPage", QStringLiteral("Tiparire &pagina"),
                         QStringLiteral("ALT-P: Tiparire pagina"));
    cmdPreview = Buton(picSus, "cmdPreview", QStringLiteral("&Vizualizare"),
                       QStringLiteral("ALT-P: Previzualizare pagina de tiparit"));
    cmdExport = Buton(picSus, "cmdExport", QStringLiteral("Export &Excel"),
                      QStringLiteral("ALT-E: Exportare catre document Excel"));
    cboTipRaport = lista(picSus, "cboTipRaport", 3795);
    cboTipAloc = lista(picSus, "cboTipAloc", 2715);
    cmdOK = Buton(picSus, "cmdOK", QStringLiteral("OK"));
    lblAnexa3 = eticheta(picSus, "lblAnexa3", QStringLiteral("Ordonare 1 dupa:"));
    Label1 = eticheta(picSus, "Label1", QStringLiteral("Ordonare 2 dupa:"));
    cboOrd[0] = lista(picSus, "cboOrd0", 2025);
    cboOrd[1] = lista(picSus, "cboOrd1", 2025);
    cmdClose = Buton(picSus, "cmdClose", QStringLiteral("Iesire"));
    cmdExportGrid = Buton(picSus, "cmdExportGrid", QStringLiteral("Export Grid"));

    for (QPushButton* b : {cmdPrint, cmdPrintPage})
        b->setMinimumWidth(Twips(1680));
    for (QPushButton* b : {cmdPreview, cmdExport})
        b->setMinimumWidth(Twips(1485));
    cmdOK->setMinimumSize(Twips(1005), Twips(465));
    cmdClose->setMinimumSize(Twips(1005), Twips(465));
    cmdExportGrid->setMinimumWidth(Twips(975));

    // The top panel, column by column as designed.
    auto* sus = new QHBoxLayout(picSus);
    sus->setContentsMargins(2, 2, 2, 2);
    {
        auto* g = new QGridLayout;
        g->addWidget(cmdPrint, 0, 0);
        g->addWidget(cmdPreview, 0, 1);
        g->addWidget(cmdPrintPage, 1, 0);
        g->addWidget(cmdExport, 1, 1);
        sus->addLayout(g);
    }
    {
        auto* g = new QGridLayout;
        g->addWidget(cboTipRaport, 0, 0, 1, 2);
        g->addWidget(cboTipAloc, 1, 0);
        g->addWidget(cmdOK, 1, 1);
        sus->addLayout(g);
    }
    {
        auto* g = new QGridLayout;
        g->addWidget(lblAnexa3, 0, 0);
        g->addWidget(cboOrd[0], 0, 1);
        g->addWidget(Label1, 1, 0);
        g->addWidget(cboOrd[1], 1, 1);
        sus->addLayout(g);
    }
    {
        auto* v = new QVBoxLayout;
        v->addWidget(cmdClose);
        v->addWidget(cmdExportGrid);
        sus->addLayout(v);
    }
    sus->addStretch();

    Label2 = eticheta(this, "Label2", QStringLiteral("Cod Fiscal"));
    txtCodFiscal = camp(this, "txtCodFiscal", 2265);
    Label3 = eticheta(this, "Label3", QStringLiteral("Nume As Social"));
    txtNumeAsSoc = camp(this, "txtNumeAsSoc", 3705);

    grid = new Grid(this);
    grid->setObjectName(QStringLiteral("Grid"));
    grid->SetReadOnly(true);
    grid->SetCols(5);
    grid->SetRows(30);

    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(2, 0, 0, 0);
    l->setSpacing(1);
    l->addWidget(picSus);
    {
        auto* h = new QHBoxLayout;
        h->addWidget(Label2);
        h->addWidget(txtCodFiscal);
        h->addSpacing(Twips(75));
        h->addWidget(Label3);
        h->addWidget(txtNumeAsSoc);
        h->addStretch();
        l->addLayout(h);
    }
    l->addWidget(grid, 1);

    m_tiparire = std::make_unique<TiparireGrid>(*grid, [this] { SetariPagina(); }, &NumarSetare);

    connect(cmdOK, &QPushButton::clicked, this, &frmBorderou::cmdOK_Click);
    connect(cmdExport, &QPushButton::clicked, this, &frmBorderou::cmdExport_Click);
    connect(cmdExportGrid, &QPushButton::clicked, this, &frmBorderou::cmdExportGrid_Click);
    connect(cmdPreview, &QPushButton::clicked, this, [this] { m_tiparire->Previzualizare(); });
    connect(cmdPrint, &QPushButton::clicked, this, [this] { m_tiparire->TiparireToate(); });
    connect(cmdPrintPage, &QPushButton::clicked, this, [this] { m_tiparire->TiparirePagina(); });
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);

    IncarcaListe();
    IncarcaDatePrimarie();

    FieldBehaviour::attach(this);
    resize(Twips(13005), Twips(8355));
}

frmBorderou::~frmBorderou() = default;

void frmBorderou::IncarcaListe()
{
    cboOrd[0]->addItems(plati::OrdonariListaPlata());
    cboOrd[1]->addItems(plati::OrdonariListaPlata());
    cboTipRaport->addItems(plati::StariListaPlata());
    cboTipAloc->addItems(plati::TipuriAlocatie());
    for (QComboBox* c : {cboOrd[0], cboOrd[1], cboTipRaport, cboTipAloc})
        c->setCurrentIndex(-1);
}

void frmBorderou::IncarcaDatePrimarie()
{
    try {
        const std::optional<Row> primarie = primarie::PrimulRand(BD());
        if (!primarie) {
            ui().message(QStringLiteral("Introduceti mai intai datele primariei si abia apoi continuati!"));
            return;
        }
        txtCodFiscal->setText(primarie->text(QStringLiteral("CodFiscal")));
        txtNumeAsSoc->setText(primarie->text(QStringLiteral("AsSocial")));
    } catch (const DbError& e) {
        showError(e.number(), e.description());
    }
}

plati::OptiuniListaPlata frmBorderou::Optiuni() const
{
    plati::OptiuniListaPlata o;
    o.stare = cboTipRaport->currentIndex();
    o.textStare = cboTipRaport->currentText();
    o.tip = cboTipAloc->currentIndex();
    o.ordine0 = cboOrd[0]->currentIndex();
    o.ordine1 = cboOrd[1]->currentIndex();
    o.luna = lunaActiva().Luna;
    o.an = lunaActiva().An;
    return o;
}

bool frmBorderou::listeAlese()
{
    if (cboTipRaport->currentIndex() < 0) {
        ui().message(QStringLiteral("Selectati din lista un tip de raport!"));
        cboTipRaport->setFocus();
        return false;
    }
    if (cboTipAloc->currentIndex() < 0) {
        ui().message(QStringLiteral("Selectati din lista un tip de alocatie!"));
        cboTipAloc->setFocus();
        return false;
    }
    return true;
}

void frmBorderou::InitGrid()
{
    grid::InitGrid(*grid, setari().FontSize[0], setari().FontB[0] != 0, setari().HeightRowBorderou);
}

void frmBorderou::cmdOK_Click()
{
    if (!listeAlese())
        return;
    const plati::OptiuniListaPlata o = Optiuni();
    InitGrid();
    if (!CuAsteptare([&] { return plati::ListaPlata(BD(), *grid, rapoarte::Mediu::Grila, o); })) {
        // A cancelled or failed build leaves the empty grid of the opening.
        if (grid->Rows() >= 2 && grid->Cols() >= 2)
            grid->Range(1, 1, grid->Rows() - 1, grid->Cols() - 1).Clear();
        grid->SetCols(5);
        grid->SetRows(30);
    }
    grid->Refresh();
    grid->SetAutoRedraw(true);
}

void frmBorderou::cmdExport_Click()
{
    if (!listeAlese())
        return;
    const plati::OptiuniListaPlata o = Optiuni();
    CuAsteptare([&] { return plati::ExportListaPlata(BD(), o); });
}

void frmBorderou::cmdExportGrid_Click()
{
    const QString folder = sheetfile::FolderDocumente();
    const QString propus = folder.isEmpty() ? QStringLiteral("BorderouASF.cel")
                                            : QDir(folder).filePath(QStringLiteral("BorderouASF.cel"));
    const QString cale = ui().chooseSaveFile(QStringLiteral("Export Grid"), propus,
                                             QStringLiteral("Fisiere grila (*.cel)"));
    if (cale.isEmpty())
        return;
    if (!grid->SaveFile(cale))
        ui().message(QStringLiteral("Fisierul %1 nu a putut fi salvat:\n%2")
                         .arg(QDir::toNativeSeparators(cale), grid->LastError()),
                     MsgIcon::Critical);
}

void frmBorderou::SetariPagina()
{
    // A4 landscape, the margins 1.4, 0.5, 0.5 and 1.0 cm; the printer stays.
    grid::SetarePaginaGrid(*grid, {QString(), 1, false});
}

bool frmBorderou::VerificaCodFiscal()
{
    return kestrova::VerificaCodFiscal(txtCodFiscal);
}

} // namespace kestrova
