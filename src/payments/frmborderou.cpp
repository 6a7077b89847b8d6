/*
 * Builds the payment list in a grid from the clerk's choices and sends it to the printer, a
 * workbook or a grid file. cmdOK_Click() copies the choices, reads the records, lays them out and,
 * if that succeeds, keeps them in m_lista. Printing and the grid file then ask through Acceptate()
 * about records changed since. The workbook export does the same while the choices still match the
 * kept list, and otherwise works from the choices alone.
 */
#include "payments/frmborderou.h"

#include "core/asteptare.h"
#include "core/globals.h"
#include "core/raport/primarie.h"
#include "payments/codfiscal.h"
#include "platform/db/database.h"
#include "platform/grid/grid.h"
#include "platform/grid/raportgrid.h"
#include "platform/sheetfile/sheetfile.h"
#include "platform/ui/butoane.h"
#include "platform/ui/ecran.h"
#include "platform/ui/fieldbehaviour.h"
#include "platform/ui/masuri.h"
#include "platform/ui/ui.h"

#include <QComboBox>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>

namespace kestrova {

namespace {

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

frmBorderou::frmBorderou(QWidget* parent)
    : BazaRapoarte(parent, QStringLiteral("frmBorderou"), QStringLiteral("Borderou"),
                        {{}, plati::StariListaPlata(), plati::TipuriAlocatie(), plati::OrdonariListaPlata(),
                         plati::OrdonariListaPlata()},
                        {.formatSiImprimanta = false, .ordiniAlaturi = true})
{
    // Both names stand for the same combo box, which belongs to the base class; after the renaming
    // a search by object name finds it as cboTipAloc.
    cboTipAloc = cboTipCerere;
    cboTipAloc->setObjectName(QStringLiteral("cboTipAloc"));
    cboTipAloc->setMinimumWidth(Twips(2715));
    CreeazaIesire(1005);
    cmdExportGrid = Buton(picSus, "cmdExportGrid", QStringLiteral("E&xport Grid"));
    // The original layout's width, or its text's where that is wider.
    cmdExportGrid->setMinimumWidth(std::max(Twips(975), cmdExportGrid->sizeHint().width()));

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

    CreeazaGrila();

    QVBoxLayout* l = CreeazaAsezare();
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

    // What another PC deleted or changed since the list was laid out is
    // asked about just before its pages go.
    grid->BeforePrinting = [this] {
        // With no list kept there is nothing to compare, so the answer is true without a question.
        return !m_lista
               || m_lista->cereri.Acceptate(BD(), QStringLiteral("tiparirea"), QStringLiteral("nu s-a tiparit nimic"));
    };
    connect(cmdOK, &QPushButton::clicked, this, &frmBorderou::cmdOK_Click);
    connect(cmdExport, &QPushButton::clicked, this, &frmBorderou::cmdExport_Click);
    connect(cmdExportGrid, &QPushButton::clicked, this, &frmBorderou::cmdExportGrid_Click);

    IncarcaDatePrimarie();

    // The keys start on the choice of the list, what the clerk fills first.
    cboTipRaport->setFocus();
    FieldBehaviour::attach(this);
    resize(MarimePeEcran(this, QSize(Twips(13005), Twips(8355))));
}

frmBorderou::~frmBorderou() = default;

// Fills the two town hall fields. The constructor calls it, so its messages can come up before the
// window is shown; a missing record or a database error is reported and the window still opens.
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

// A combo box without a choice gives -1 here, which is why cmdOK_Click() and cmdExport_Click()
// call listeAlese() first. That check covers the state and the allowance type; either order may
// still be -1.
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
    // Stops at the first missing choice and puts the focus on it, so the clerk gets one message at
    // a time.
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
    // The old records go before the build starts: if it fails, no later print or export can take
    // them for what the grid shows.
    m_lista.reset();
    if (!CuAsteptare([&] {
            // The records stay local until the whole list is laid out and move to m_lista only
            // then, so a build that stops halfway leaves m_lista empty.
            plati::ListaPlataCitita citita = plati::CitesteListaPlata(BD(), o);
            if (!plati::ListaPlata(BD(), *grid, rapoarte::Mediu::Grila, citita))
                return false;
            m_lista = std::move(citita);
            return true;
        }))
        GolesteGrila(); // a cancelled or failed build leaves the empty grid of the opening
    // Done after a good and a failed build alike, so the emptied grid is shown too.
    grid->Refresh();
    grid->SetAutoRedraw(true);
    LatesteLaGrila(); // the amounts' column whole at the window's edge
}

void frmBorderou::cmdExport_Click()
{
    if (!listeAlese())
        return;
    const plati::OptiuniListaPlata o = Optiuni();
    // The list the grid shows, when the choices are still its own.
    if (m_lista && m_lista->optiuni == o) {
        // A refusal ends the export here; it does not go on to the export from the choices below.
        if (!m_lista->cereri.Acceptate(BD(), QStringLiteral("exportul"), QStringLiteral("nu s-a facut nici un document")))
            return;
        CuAsteptare([&] { return plati::ExportListaPlata(BD(), *m_lista); });
        return;
    }
    CuAsteptare([&] { return plati::ExportListaPlata(BD(), o); });
}

void frmBorderou::cmdExportGrid_Click()
{
    const QString folder = sheetfile::FolderDocumente();
    const QString propus = folder.isEmpty() ? QStringLiteral("BorderouASF.cel")
                                            : QDir(folder).filePath(QStringLiteral("BorderouASF.cel"));
    const QString cale = ui().chooseSaveFile(QStringLiteral("Export Grid"), propus,
                                             QStringLiteral("Fisiere grila (*.cel)"));
    // No path means no file was chosen, so the clerk is not asked about changed records either.
    if (cale.isEmpty())
        return;
    // The grid's rows as laid out: what another PC changed since is asked about.
    if (m_lista
        && !m_lista->cereri.Acceptate(BD(), QStringLiteral("exportul"), QStringLiteral("nu s-a scris nici un fisier")))
        return;
    // The file is written from the grid itself and not from m_lista, so a grid without a kept list
    // can be saved as well.
    if (!grid->SaveFile(cale))
        ui().message(MesajNescris(cale, RezultatScriere::Esuat(grid->LastError())), MsgIcon::Critical);
}

void frmBorderou::SetarePagina()
{
    grid::SetarePaginaGrid(*grid, {QString(), 1, false});
}

bool frmBorderou::VerificaCodFiscal()
{
    // The method hides the free function of the same name, so the namespace is needed to reach the
    // one that takes a field.
    return kestrova::VerificaCodFiscal(txtCodFiscal);
}

} // namespace kestrova
