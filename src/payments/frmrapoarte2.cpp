#include "payments/frmrapoarte2.h"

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

QComboBox* lista(QWidget* parent, const char* nume, const QStringList& texte)
{
    auto* c = new QComboBox(parent);
    c->setObjectName(QString::fromLatin1(nume));
    c->addItems(texte);
    c->setCurrentIndex(-1);
    return c;
}

QLabel* eticheta(QWidget* parent, const char* nume, const QString& text)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(nume));
    return l;
}

void pastreazaLocul(QWidget* w)
{
    QSizePolicy p = w->sizePolicy();
    p.setRetainSizeWhenHidden(true);
    w->setSizePolicy(p);
}

} // namespace

frmRapoarte2::frmRapoarte2(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmRapoarte2"));
    setWindowTitle(QStringLiteral("Rapoarte"));
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);

    picSus = new QWidget(this);
    picSus->setObjectName(QStringLiteral("picSus"));

    cmdPrint = Buton(picSus, "cmdPrint", QStringLiteral("&Tiparire"), QStringLiteral("ALT-T: Tiparire"));
    cmdPreview = Buton(picSus, "cmdPreview", QStringLiteral("&Vizualizare"),
                       QStringLiteral("ALT-P: Previzualizare pagina de tiparit"));
    cmdPrintPage = Buton(picSus, "cmdPrintPage", QStringLiteral("Tiparire &pagina"),
                         QStringLiteral("ALT-P: Tiparire pagina"));
    cmdExport = Buton(picSus, "cmdExport", QStringLiteral("Export &Excel"),
                      QStringLiteral("ALT-E: Exportare catre document Excel"));
    Label9 = eticheta(picSus, "Label9", QStringLiteral("Format pagina"));
    cboFormatPagina = lista(picSus, "cboFormatPagina", {});
    chkPortret = new QCheckBox(QStringLiteral("Portret"), picSus);
    chkPortret->setObjectName(QStringLiteral("chkPortret"));

    cboTipRaport = lista(picSus, "cboTipRaport", {});
    cboTipCerere = lista(picSus, "cboTipCerere", {});
    cboPrinter = lista(picSus, "cboPrinter", {});
    cmdOK = Buton(picSus, "cmdOK", QStringLiteral("OK"));
    lblNrLuni = eticheta(picSus, "lblNrLuni", QStringLiteral("Nr luni"));
    txtNrLuni = new QLineEdit(QStringLiteral("6"), picSus);
    txtNrLuni->setObjectName(QStringLiteral("txtNrLuni"));
    txtNrLuni->setMaximumWidth(Twips(495) + 10);

    lblAnexa3 = eticheta(picSus, "lblAnexa3", QStringLiteral("Ordonare 1 dupa:"));
    cboOrd[0] = lista(picSus, "cboOrd0", {});
    Label1 = eticheta(picSus, "Label1", QStringLiteral("Ordonare 2 dupa:"));
    cboOrd[1] = lista(picSus, "cboOrd1", {});
    cmdClose = Buton(picSus, "cmdClose", QStringLiteral("Iesire"));

    for (QWidget* w : {static_cast<QWidget*>(lblNrLuni), static_cast<QWidget*>(txtNrLuni)}) {
        w->hide();
        pastreazaLocul(w);
    }
    pastreazaLocul(cboTipCerere);
    cboTipRaport->setMinimumWidth(Twips(3795));
    cboPrinter->setMinimumWidth(Twips(3255));
    cboOrd[0]->setMinimumWidth(Twips(2025));
    cboOrd[1]->setMinimumWidth(Twips(2025));
    for (QPushButton* b : {cmdPrint, cmdPrintPage})
        b->setMinimumWidth(Twips(1680));
    cmdPreview->setMinimumWidth(Twips(1485));
    cmdExport->setMinimumWidth(Twips(1485));
    cmdOK->setMinimumSize(Twips(1005), Twips(465));
    cmdClose->setMinimumSize(Twips(1245), Twips(465));

    // The top panel, column by column.
    auto* sus = new QHBoxLayout(picSus);
    sus->setContentsMargins(2, 2, 2, 2);
    {
        auto* g = new QGridLayout;
        g->addWidget(cmdPrint, 0, 0);
        g->addWidget(cmdPreview, 0, 1);
        g->addWidget(cmdPrintPage, 1, 0);
        g->addWidget(cmdExport, 1, 1);
        auto* format = new QHBoxLayout;
        format->addWidget(Label9);
        format->addWidget(cboFormatPagina);
        g->addLayout(format, 2, 0);
        g->addWidget(chkPortret, 2, 1);
        sus->addLayout(g);
    }
    {
        auto* g = new QGridLayout;
        g->addWidget(cboTipRaport, 0, 0, 1, 2);
        g->addWidget(cboTipCerere, 1, 0);
        g->addWidget(cmdOK, 1, 1);
        g->addWidget(cboPrinter, 2, 0);
        auto* luni = new QVBoxLayout;
        luni->setSpacing(0);
        luni->addWidget(lblNrLuni);
        luni->addWidget(txtNrLuni);
        g->addLayout(luni, 2, 1);
        sus->addLayout(g);
    }
    {
        auto* v = new QVBoxLayout;
        v->setSpacing(1);
        v->addWidget(lblAnexa3);
        v->addWidget(cboOrd[0]);
        v->addWidget(Label1);
        v->addWidget(cboOrd[1]);
        v->addStretch();
        sus->addLayout(v);
    }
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
    const QStringList imprimante = InstalledPrinters();
    cboPrinter->addItems(imprimante);
    cboPrinter->setCurrentIndex(int(imprimante.indexOf(CurrentPrinter())));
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
    IncarcaSablonXML(QDir(CaleBD).filePath(QStringLiteral("Rapoarte/Anexa3.xml")));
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
    o.luna = LunaSetata;
    o.an = AnSetat;
    grid::Sheet foaie;
    std::optional<DbError> eroare;
    bool ok = false;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        ok = plati::FoaieCopii7Ani(BD(), foaie, o);
    } catch (const DbError& e) {
        eroare = e;
    }
    QApplication::restoreOverrideCursor();
    if (eroare)
        showError(eroare->number(), eroare->description());
    if (ok)
        Functii::ExportaFoaie(foaie, plati::TitluCopii7Ani());
}

void frmRapoarte2::AfisListaPersoane(int codStare)
{
    OptiuniRaport o;
    o.ordine0 = cboOrd[0]->currentIndex();
    o.ordine1 = cboOrd[1]->currentIndex();
    o.tipCerere = cboTipCerere->currentIndex();
    o.luna = LunaSetata;
    o.an = AnSetat;
    grid::InitGrid(*grid, FontSize[0], FontB[0] != 0, HeightRowRaport);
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
