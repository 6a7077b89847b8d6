/*
 * Runs the reports window: the panel's choices are gathered by Optiuni, a builder fills the grid
 * or a separate sheet, and the result is shown or exported. cmdOK_Click and cmdExport_Click choose
 * the path, and ruleazaInGrila does the work in the grid. m_tipAfisat, m_optiuniAfisate and
 * m_afisate describe what the grid shows; the export compares them with the current choices to
 * decide whether to reuse the list or to ask about changes. After ArataAnexa7 the window serves
 * that annex alone, with the type list disabled.
 */
#include "reports/frmrapoarte.h"

#include "core/asteptare.h"
#include "core/exportfoaie.h"
#include "core/globals.h"
#include "core/listedategen.h"
#include "core/raport/panourapoarte.h"
#include "platform/db/database.h"
#include "platform/grid/grid.h"
#include "platform/grid/raportgrid.h"
#include "platform/ui/butoane.h"
#include "platform/ui/dataoptionala.h"
#include "platform/ui/fieldbehaviour.h"
#include "platform/ui/masuri.h"
#include "platform/ui/ui.h"
#include "reports/anexa7.h"
#include "reports/anexe34.h"
#include "reports/declaratiibas.h"
#include "reports/fereastrarapoarte.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTimer>
#include <QVBoxLayout>
#include <optional>

namespace kestrova {

using namespace rapoarte;

namespace {

// Whether two choices select the same rows (the page's format aside).
bool aceleasiRanduri(const OptiuniRaport& a, const OptiuniRaport& b)
{
    // A new option that changes which rows are listed, or their order, has to be added here;
    // otherwise the export would take an outdated grid for the current one. The codes in stari
    // compare in order, which holds because Optiuni reads them from top to bottom.
    return a.tip == b.tip && a.ordine0 == b.ordine0 && a.ordine1 == b.ordine1 && a.tipCerere == b.tipCerere
           && a.membrii == b.membrii && a.nrLuni == b.nrLuni && a.stari == b.stari && a.nrBorderou == b.nrBorderou
           && a.dataBorderou == b.dataBorderou && a.luna == b.luna && a.an == b.an;
}

bool construieste(const Constructor& constructor, grid::Sheet& foaie, Mediu mediu, const OptiuniRaport& o)
{
    // False covers both a type without a builder and a builder that gave up, so callers treat the
    // two alike.
    if (!constructor)
        return false;
    return CuAsteptare([&] { return constructor(BD(), foaie, mediu, o); });
}

} // namespace

// A caller may pass its own source of builders; an empty one falls back to ConstructorPentru. The
// same source decides which types are enabled in the list and what the buttons run.
frmRapoarte::frmRapoarte(std::function<void()> dupaRecalculareActe, QWidget* parent, Constructori constructori)
    : BazaRapoarte(parent, QStringLiteral("frmRapoarte"), QStringLiteral("Rapoarte"),
                        {FormatePagina(), TipuriRaport(), TipuriCerere(), OrdonariRaport(false), OrdonariRaport(true)}),
      m_dupaRecalculareActe(std::move(dupaRecalculareActe)),
      m_constructori(constructori ? std::move(constructori) : Constructori(&ConstructorPentru))
{
    chkMembrii = new QCheckBox(QStringLiteral("Titular + membrii"), picSus);
    chkMembrii->setObjectName(QStringLiteral("chkMembrii"));

    dataNrFrame = new QGroupBox(QStringLiteral("Nr./ data borderou"), picSus);
    dataNrFrame->setObjectName(QStringLiteral("dataNrFrame"));
    txtNrBord = new QLineEdit(dataNrFrame);
    txtNrBord->setObjectName(QStringLiteral("txtNrBord"));
    txtNrBord->setMaximumWidth(Twips(585) + 10);
    dtpBorderou = new DataOptionala(dataNrFrame);
    dtpBorderou->setObjectName(QStringLiteral("dtpBorderou"));
    lstStare = new QListWidget(dataNrFrame);
    lstStare->setObjectName(QStringLiteral("lstStare"));
    lstStare->setSelectionMode(QAbstractItemView::MultiSelection);
    lstStare->setFixedHeight(Twips(705) + 10);
    {
        auto* g = new QGridLayout(dataNrFrame);
        g->setContentsMargins(4, 2, 4, 4);
        g->addWidget(txtNrBord, 0, 0);
        g->addWidget(dtpBorderou, 0, 1);
        g->setColumnStretch(2, 1);
        g->addWidget(lstStare, 1, 0, 1, 3);
    }
    dataNrFrame->setMinimumWidth(Twips(3165));

    CreeazaIesire(1245);
    cmdBAS[0] = Buton(picSus, "cmdBAS0", QStringLiteral("A23 BAS"));
    cmdBAS[1] = Buton(picSus, "cmdBAS1", QStringLiteral("A25 BAS"));
    for (QPushButton* b : cmdBAS) {
        b->hide();
        PastreazaLocul(b);
    }
    // Hidden until a type that uses them is chosen; cboTipRaport_Click then shows what the type's
    // row in the table asks for.
    for (QWidget* w : {static_cast<QWidget*>(lblNrLuni), static_cast<QWidget*>(txtNrLuni),
                       static_cast<QWidget*>(chkMembrii), static_cast<QWidget*>(dataNrFrame)}) {
        w->hide();
        PastreazaLocul(w);
    }

    ordonare->addWidget(chkMembrii);
    sus->addWidget(dataNrFrame);
    {
        auto* v = new QVBoxLayout;
        v->addWidget(cmdClose);
        v->addWidget(cmdBAS[0]);
        v->addWidget(cmdBAS[1]);
        v->addStretch();
        sus->addLayout(v);
    }
    sus->addStretch();

    // Comes after CreeazaIesire, because the tab order from the grid to cmdClose is set only if
    // that button exists.
    CreeazaGrila();
    lblMesaj = new QLabel(QStringLiteral(". . . . . "), this);
    lblMesaj->setObjectName(QStringLiteral("lblMesaj"));
    lblMesaj->setFont(QFont(QStringLiteral("Tahoma"), 12));
    lblMesaj->setAlignment(Qt::AlignCenter);
    lblMesaj->hide();
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(50);
    // One tick per start: the short delay returns control to the event loop, so the wait message
    // can be painted before the report occupies the window.
    Timer1->setSingleShot(true);

    QVBoxLayout* l = CreeazaAsezare();
    l->addWidget(grid, 1);
    // The message shares the layout with the grid and takes its place while the grid is hidden.
    l->addWidget(lblMesaj, 1);

    // The activated signal comes from the user's choice and not from setCurrentIndex, so
    // ArataAnexa7 can clear the list without running this handler.
    connect(cboTipRaport, &QComboBox::activated, this, [this] { cboTipRaport_Click(); });
    connect(cmdOK, &QPushButton::clicked, this, &frmRapoarte::cmdOK_Click);
    connect(cmdExport, &QPushButton::clicked, this, &frmRapoarte::cmdExport_Click);
    for (int i = 0; i < 2; ++i)
        connect(cmdBAS[i], &QPushButton::clicked, this, [this, i] { cmdBAS_Click(i); });
    connect(Timer1, &QTimer::timeout, this, &frmRapoarte::Timer1_Timer);

    incarcaListe();
    VerificaDatePrimarie();
    dtpBorderou->setData(QDate::currentDate());
    // A database error here is shown and the window still opens, with the two buttons left hidden
    // or as far as they were set.
    try {
        const bool bas = ArataButoaneBAS(BD());
        cmdBAS[0]->setVisible(bas);
        cmdBAS[1]->setVisible(bas);
    } catch (const DbError& e) {
        showError(e.number(), e.description());
    }

    // The keys start on the choice of the list, what the clerk fills first.
    cboTipRaport->setFocus();
    FieldBehaviour::attach(this);
    resize(Twips(19320), Twips(10590));
}

frmRapoarte::~frmRapoarte() = default;

void frmRapoarte::incarcaListe()
{
    // A type without a builder yet cannot be chosen.
    if (auto* model = qobject_cast<QStandardItemModel*>(cboTipRaport->model())) {
        // Disabled types stay in the list instead of being removed, since the position is the
        // type's number.
        for (int tip = 0; tip < cboTipRaport->count(); ++tip) {
            if (!m_constructori(tip))
                model->item(tip)->setEnabled(false);
        }
    }
    IncarcaImprimante();
    try {
        for (const ElementLista& e : CitesteListaDateGen(1)) {
            auto* item = new QListWidgetItem(e.text, lstStare);
            item->setData(Qt::UserRole, e.cod);
        }
    } catch (const DbError& e) {
        showError(e.number(), e.description());
    }
    // The states are preselected by position, not by code: the second, third, seventh and eighth
    // entries. A list of 5 entries gets just the second and third, and an empty one, after a
    // failed read, none.
    for (int i : {1, 2, 6, 7}) {
        if (i < lstStare->count())
            lstStare->item(i)->setSelected(true);
    }
}

OptiuniRaport frmRapoarte::Optiuni() const
{
    OptiuniRaport o;
    o.tip = cboTipRaport->currentIndex();
    o.ordine0 = cboOrd[0]->currentIndex();
    o.ordine1 = cboOrd[1]->currentIndex();
    o.tipCerere = cboTipCerere->currentIndex();
    // isHidden tells whether the type hid the box; isVisible would also be false while the window
    // itself is not yet shown. The other controls are read even when hidden.
    o.membrii = !chkMembrii->isHidden() && chkMembrii->isChecked();
    o.nrLuni = txtNrLuni->text();
    for (int i = 0; i < lstStare->count(); ++i) {
        if (lstStare->item(i)->isSelected())
            o.stari.append(lstStare->item(i)->data(Qt::UserRole).toInt());
    }
    o.nrBorderou = txtNrBord->text();
    o.dataBorderou = dtpBorderou->data();
    o.formatPagina = cboFormatPagina->currentIndex();
    o.portret = chkPortret->isChecked();
    o.luna = lunaActiva().Luna;
    o.an = lunaActiva().An;
    o.dupaRecalculareActe = m_dupaRecalculareActe;
    return o;
}

void frmRapoarte::cboTipRaport_Click()
{
    const DescriereRaport* d = DescrierePentru(cboTipRaport->currentIndex());
    // With no row in the table for the position, the default set of options applies.
    const OptiuniAratate a = d ? d->optiuni : OptiuniAratate();
    lblNrLuni->setVisible(a.nrLuni);
    txtNrLuni->setVisible(a.nrLuni);
    chkMembrii->setVisible(a.membrii);
    cboTipCerere->setVisible(a.tipCerere);
    dataNrFrame->setVisible(a.borderou);
}

void frmRapoarte::ArataAnexa7()
{
    // Set before cmdOK_Click is called, which would otherwise stop at the empty type list and ask
    // for a type. Nothing in this class turns the mode off again.
    m_anexa7 = true;
    cboTipRaport->setCurrentIndex(-1);
    cboTipRaport->setEnabled(false);
    cmdOK_Click();
}

void frmRapoarte::cmdOK_Click()
{
    if (m_anexa7) {
        // The -1 stands for no type: in this mode ruleazaInGrila takes the Anexa7 builder without
        // looking at it.
        ruleazaInGrila(-1, false);
        return;
    }
    const int tip = cboTipRaport->currentIndex();
    if (tip < 0) {
        ui().message(QStringLiteral("Selectati din lista un tip de raport!"));
        return;
    }
    construiesteInGrila(tip, false);
}

void frmRapoarte::cmdExport_Click()
{
    if (m_anexa7) {
        if (!documentNouAcceptat())
            return;
        try {
            ExportaAnexa7(BD(), Optiuni());
        } catch (const DbError& e) {
            showError(e.number(), e.description());
        }
        return;
    }
    const int tip = cboTipRaport->currentIndex();
    if (tip < 0) {
        ui().message(QStringLiteral("Selectati din lista un tip de raport!"));
        return;
    }
    // The position is at least 0 here and the list was filled from the same table, so the row is
    // there to dereference.
    const DescriereRaport& d = *DescrierePentru(tip);
    // LibreOffice: the grid version, then a copy of the grid; the annexes
    // write their workbook under a fixed name, and the lists with a workbook
    // of their own write that one, as for every other office program.
    const bool anexaFixa = setari().AppWord == 2 && d.codAnexa != 0;
    if (setari().AppWord == 2 && !anexaFixa && !d.foaieProprie) {
        // The list the grid shows, while its choices stand, is written as it
        // was laid out, once the clerk has heard what another PC changed.
        if (tip == m_tipAfisat && aceleasiRanduri(m_optiuniAfisate, Optiuni())) {
            if (m_afisate.Acceptate(BD(), QStringLiteral("exportul"), QStringLiteral("nu s-a facut nici un document")))
                exportaGrila(tip, Optiuni());
            return;
        }
        construiesteInGrila(tip, true);
        return;
    }
    const Constructor constructor = m_constructori(tip);
    // Tested before the exporter as well, so a type without a builder is not exported even if its
    // row has an exporter of its own.
    if (!constructor)
        return;
    if (!documentNouAcceptat())
        return;
    const OptiuniRaport o = Optiuni();
    // A type with its own exporter writes its document itself; the sheet and the page setup below
    // are not used for it.
    if (d.exportator) {
        CuAsteptare([&] { return d.exportator(BD(), o); });
        return;
    }
    const Mediu mediu = d.mediuExport;
    grid::Sheet foaie;
    // A sheet built in the grid's layout needs the grid's font and row height first; the other
    // layouts start from an empty sheet.
    if (mediu == Mediu::Grila)
        grid::InitGrid(foaie, setari().FontSize[0], setari().FontB[0] != 0, setari().HeightRowRaport);
    if (!construieste(constructor, foaie, mediu, o))
        return;
    grid::SetarePaginaExcel(foaie, o.formatPagina, o.portret);
    const QString text = cboTipRaport->itemText(tip);
    if (anexaFixa)
        Functii::ExportaFoaieFixa(std::move(foaie), NumeFisierAnexa(tip, text), MesajAnexaDeschisa(text));
    else
        Functii::ExportaFoaie(std::move(foaie), text);
}

bool frmRapoarte::documentNouAcceptat()
{
    // A workbook of its own reads the register anew: while the grid shows
    // the same list with the same choices, what another PC deleted or
    // changed since it was laid out is asked about first.
    const bool afisata = m_anexa7 ? !m_afisate.empty() : cboTipRaport->currentIndex() == m_tipAfisat;
    return !afisata || !aceleasiRanduri(m_optiuniAfisate, Optiuni())
           || m_afisate.Acceptate(BD(), QStringLiteral("exportul"), QStringLiteral("nu s-a facut nici un document"),
                                  CereriAfisate::Randuri::DinRegistru);
}

void frmRapoarte::cmdBAS_Click(int index)
{
    // The index is the button's place in cmdBAS, as connected in the constructor.
    const DeclaratieBAS d = index == 0 ? DeclaratieBAS::A23 : DeclaratieBAS::A25;
    CuAsteptare([d] { return ExportaDeclaratie(BD(), d); });
}

void frmRapoarte::construiesteInGrila(int tip, bool copiaza)
{
    if (!m_constructori(tip))
        return;
    if (tip == TipActeExpira) {
        // The current certificates are recomputed first: the wait message
        // shows while the timer runs the report.
        m_tipAmanat = tip;
        // The export request waits with the type, so that an export of this report continues after
        // the delay. The options are not kept: ruleazaInGrila reads the panel when the timer
        // fires.
        m_copiazaAmanat = copiaza;
        grid->hide();
        lblMesaj->show();
        Timer1->start();
        return;
    }
    ruleazaInGrila(tip, copiaza);
}

void frmRapoarte::Timer1_Timer()
{
    Timer1->stop();
    const int tip = m_tipAmanat;
    // Taken and cleared before the report runs, so a later tick without a new request finds -1 and
    // does nothing.
    m_tipAmanat = -1;
    if (tip >= 0)
        ruleazaInGrila(tip, m_copiazaAmanat);
}

void frmRapoarte::ruleazaInGrila(int tip, bool copiaza)
{
    OptiuniRaport o = Optiuni();
    o.pentruFoaie = copiaza;
    // The builder gets the window's own record of applications, the one consulted later before
    // printing and exporting.
    o.afisate = &m_afisate;
    grid::InitGrid(*grid, setari().FontSize[0], setari().FontB[0] != 0, setari().HeightRowRaport);
    // The applications' versions read before the list's rows.
    const Constructor constructor = m_anexa7 ? Constructor(&Anexa7) : m_constructori(tip);
    // Incepe runs inside the wrapper, right before the builder and under the same wait. The
    // wrapper refers to local variables, which is enough because construieste finishes before this
    // method goes on.
    const bool ok = constructor && construieste(
                                       [&](Database& db, grid::Sheet& foaie, Mediu mediu, const OptiuniRaport& op) {
                                           m_afisate.Incepe(db);
                                           return constructor(db, foaie, mediu, op);
                                       },
                                       *grid, Mediu::Grila, o);
    if (!ok)
        GolesteGrila();
    // A failed report, or Annex 7, leaves no type on record, so cmdExport_Click will not take the
    // grid for a finished list.
    m_tipAfisat = ok && !m_anexa7 ? tip : -1;
    // Kept for Annex 7 too, whose export compares them. After a failure they do no harm, since
    // GolesteGrila has emptied m_afisate.
    m_optiuniAfisate = o;
    grid->Refresh();
    grid->SetAutoRedraw(true);
    // Undoes the swap made for the deferred report; for the others the message was already hidden
    // and the grid shown.
    lblMesaj->hide();
    grid->show();
    if (!ok || !copiaza)
        return;
    // The copy goes out with the options the list was built from, not with a second reading of the
    // panel.
    exportaGrila(tip, o);
}

void frmRapoarte::exportaGrila(int tip, const OptiuniRaport& o)
{
    // The page setup is applied to a copy, which is then handed over, so the grid on screen keeps
    // its contents and its own settings.
    grid::Sheet copie = grid->sheet();
    copie.SetAutoRedraw(true);
    grid::SetarePaginaExcel(copie, o.formatPagina, o.portret);
    Functii::ExportaFoaie(std::move(copie), cboTipRaport->itemText(tip));
}

} // namespace kestrova
