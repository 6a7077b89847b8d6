#include "heating/frmgrid.h"
#include "platform/ui/exceptie.h"
#include "platform/ui/intrebareireversibila.h"

#include "core/asteptare.h"
#include "core/exportfoaie.h"
#include "core/globals.h"
#include "core/raport/primarie.h"
#include "core/setari.h"
#include "heating/arhiva.h"
#include "heating/bazaincalzire.h"
#include "heating/cadrustat.h"
#include "heating/fisierincalzire.h"
#include "heating/moduri.h"
#include "heating/statincalzire.h"
#include "platform/grid/grid.h"
#include "platform/db/eroarebd.h"
#include "platform/db/fisiere.h"
#include "platform/grid/raportgrid.h"
#include "platform/ui/butoane.h"
#include "platform/ui/ecran.h"
#include "platform/ui/fieldbehaviour.h"
#include "platform/ui/listacodata.h"
#include "platform/ui/numarat.h"
#include "platform/ui/ui.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace kestrova {

using namespace incalzire;

namespace {

const QString kSelectatiCod = QStringLiteral("Selectati un cod din lista!");

} // namespace

frmGrid::frmGrid(int tip, qint64 centralizator, QWidget* parent)
    : QDialog(parent), Tip(tip), m_mod(DescrierePentruMod(tip)), m_centralizator(centralizator)
{
    setObjectName(QStringLiteral("frmGrid"));
    setWindowTitle(QStringLiteral("Form1"));
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint);

    picSus = new QWidget(this);
    picSus->setObjectName(QStringLiteral("picSus"));
    lblAnexa3 = new QLabel(QStringLiteral("Ordonare 1 dupa:"), picSus);
    lblAnexa3->setObjectName(QStringLiteral("lblAnexa3"));
    Label1 = new QLabel(QStringLiteral("Ordonare 2 dupa:"), picSus);
    Label1->setObjectName(QStringLiteral("Label1"));
    for (int i = 0; i < 2; ++i) {
        cboOrd[i] = new QComboBox(picSus);
        cboOrd[i]->setObjectName(QStringLiteral("cboOrd(%1)").arg(i));
        cboOrd[i]->setMinimumContentsLength(22);
        connect(cboOrd[i], &QComboBox::activated, this, [this] { cboOrd_Click(); });
    }
    chkExtrage = new QCheckBox(QStringLiteral("Se extrag si datele din oct-dec 2007"), picSus);
    chkExtrage->setObjectName(QStringLiteral("chkExtrage"));
    connect(chkExtrage, &QCheckBox::clicked, this, [this] { chkExtrage_Click(); });
    chkDouaPerioade = new QCheckBox(QStringLiteral("Doua perioade (nov-dec si ian-mar)"), picSus);
    chkDouaPerioade->setObjectName(QStringLiteral("chkDouaPerioade"));
    connect(chkDouaPerioade, &QCheckBox::clicked, this, [this] { chkDouaPerioade_Click(); });
    lblCodAbonat = new QLabel(QStringLiteral("Selectati cod abonat (colectiv):"), picSus);
    lblCodAbonat->setObjectName(QStringLiteral("lblCodAbonat"));
    cboCodAbonat = new QComboBox(picSus);
    cboCodAbonat->setObjectName(QStringLiteral("cboCodAbonat"));
    cboCodAbonat->setEditable(true);
    cboCodAbonat->setInsertPolicy(QComboBox::NoInsert);
    // A blank typed into the empty box chooses no code (the combo's own
    // completion would complete the empty text to the first code).
    CompletareDupaRanduri(cboCodAbonat);
    cboCodAbonat->setMinimumContentsLength(14);
    FieldBehaviour::unRand(cboCodAbonat->lineEdit());
    connect(cboCodAbonat, &QComboBox::activated, this, [this] { cboCodAbonat_Click(); });
    // A code typed is chosen when Enter puts it in or the clerk leaves the
    // box (a click elsewhere, Tab): the box never shows a code the statement
    // is not of. Enter on a text the list holds as it is typed is the
    // combo's own choice (activated) and is not taken twice.
    connect(cboCodAbonat->lineEdit(), &QLineEdit::editingFinished, this, [this] {
        if (cboCodAbonat->currentText() != m_afisat.cod)
            cboCodAbonat_Click();
    });
    lblCentralizator = new QLabel(QStringLiteral("Centralizator arhivat:"), picSus);
    lblCentralizator->setObjectName(QStringLiteral("lblCentralizator"));
    cboCentralizator = new QComboBox(picSus);
    cboCentralizator->setObjectName(QStringLiteral("cboCentralizator"));
    cboCentralizator->setMinimumContentsLength(46); // "12 - dd.mm.yyyy - " and a name of 30
    cboCentralizator->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    lblCentralizator->setBuddy(cboCentralizator);
    connect(cboCentralizator, &QComboBox::activated, this, [this] { cboCentralizator_Click(); });

    cmdPreview = Buton(picSus, "cmdPreview", QStringLiteral("&Vizualizare"),
                       QStringLiteral("ALT-V: Previzualizare pagina de tiparit"));
    cmdPrint = Buton(picSus, "cmdPrint", QStringLiteral("&Tiparire"), QStringLiteral("ALT-T: Tiparire"));
    cmdPrintPage = Buton(picSus, "cmdPrintPage", QStringLiteral("Tiparire &pagina"), QStringLiteral("ALT-P: Tiparire pagina"));
    cmdExport = Buton(picSus, "cmdExport", QStringLiteral("Export &Excel"),
                      QStringLiteral("ALT-E: Exportare catre document Excel"));
    cmdSave = Buton(picSus, "cmdSave", QStringLiteral("&Arhivare"), QStringLiteral("ALT-A: Arhivare"));
    cmdClose = Buton(picSus, "cmdClose", QStringLiteral("&Iesire <Alt-I>"), QStringLiteral("ALT-I: Inchide fereastra"));

    auto* sus = new QHBoxLayout(picSus);
    // The archived centralizer's list goes under the buttons: beside them
    // the top panel would be wider than a laptop's screen.
    auto* stanga = new QVBoxLayout;
    auto* butoane = new QHBoxLayout;
    for (QWidget* w : {static_cast<QWidget*>(cmdPreview), static_cast<QWidget*>(cmdPrint),
                       static_cast<QWidget*>(cmdPrintPage), static_cast<QWidget*>(cmdExport),
                       static_cast<QWidget*>(cmdSave)})
        butoane->addWidget(w);
    butoane->addStretch(1);
    stanga->addLayout(butoane);
    sus->addLayout(stanga);
    auto* ordini = new QVBoxLayout;
    auto* o1 = new QHBoxLayout;
    o1->addWidget(lblAnexa3);
    o1->addWidget(cboOrd[0]);
    auto* o2 = new QHBoxLayout;
    o2->addWidget(Label1);
    o2->addWidget(cboOrd[1]);
    ordini->addLayout(o1);
    ordini->addLayout(o2);
    sus->addLayout(ordini);
    auto* filtre = new QVBoxLayout;
    filtre->addWidget(chkExtrage);
    filtre->addWidget(chkDouaPerioade);
    auto* coduri = new QHBoxLayout;
    coduri->addWidget(lblCodAbonat);
    coduri->addWidget(cboCodAbonat);
    filtre->addLayout(coduri);
    auto* arhivate = new QHBoxLayout;
    arhivate->addWidget(lblCentralizator);
    arhivate->addWidget(cboCentralizator, 1);
    stanga->addLayout(arhivate);
    sus->addLayout(filtre);
    sus->addStretch(1);
    sus->addWidget(cmdClose);

    grid = new Grid(this);
    grid->setObjectName(QStringLiteral("Grid"));
    grid->SetReadOnly(true);
    // Tab as the eye reads the top panel: the buttons, the archived list
    // under them, the orders and the filters to their right, then the
    // statement, Iesire last.
    {
        QWidget* const ordine[] = {cmdPreview, cmdPrint, cmdPrintPage, cmdExport, cmdSave, cboCentralizator,
                                   cboOrd[0], cboOrd[1], chkExtrage, chkDouaPerioade, cboCodAbonat, grid, cmdClose};
        for (std::size_t i = 1; i < std::size(ordine); ++i)
            setTabOrder(ordine[i - 1], ordine[i]);
    }
    picJos = new QWidget(this);
    picJos->setObjectName(QStringLiteral("picJos"));
    picJos->setFixedHeight(8);

    auto* l = new QVBoxLayout(this);
    l->addWidget(picSus);
    l->addWidget(grid, 1);
    l->addWidget(picJos);
    // 1200 × 760, or what a shorter screen leaves: the grid scrolls.
    resize(MarimePeEcran(this, QSize(1200, 760)));

    for (QWidget* w : {static_cast<QWidget*>(cboOrd[0]), static_cast<QWidget*>(cboOrd[1]),
                       static_cast<QWidget*>(lblAnexa3), static_cast<QWidget*>(Label1),
                       static_cast<QWidget*>(chkExtrage), static_cast<QWidget*>(chkDouaPerioade),
                       static_cast<QWidget*>(cboCodAbonat),
                       static_cast<QWidget*>(lblCodAbonat), static_cast<QWidget*>(cboCentralizator),
                       static_cast<QWidget*>(lblCentralizator), static_cast<QWidget*>(cmdSave)})
        w->setVisible(false);

    m_tiparire = std::make_unique<TiparireGrid>(*grid, [this] { SetarePagina(); });
    // Without the window's session current the statement is empty or of a
    // closed season: preview and print are refused as the export is, before
    // anything is asked.
    connect(cmdPreview, &QPushButton::clicked, this, [this] {
        if (!refuzatFaraSesiune(QStringLiteral("previzualizarea")) && !nimicDe(QStringLiteral("previzualizat")))
            m_tiparire->Previzualizare();
    });
    connect(cmdPrint, &QPushButton::clicked, this, [this] {
        if (!refuzatFaraSesiune(QStringLiteral("tiparirea")) && !nimicDe(QStringLiteral("tiparit")))
            m_tiparire->TiparireToate();
    });
    connect(cmdPrintPage, &QPushButton::clicked, this, [this] {
        if (!refuzatFaraSesiune(QStringLiteral("tiparirea")) && !nimicDe(QStringLiteral("tiparit")))
            m_tiparire->TiparirePagina();
    });
    // The season read again just before the pages go: it may have been
    // closed on another PC while a question or the file dialog was open.
    // Rows another PC archived since the grid was laid out are said then too.
    grid->BeforePrinting = [this] {
        return !refuzatFaraSesiune(QStringLiteral("tiparirea"))
               && arhivateAltundevaAcceptate(QStringLiteral("tiparirea"), QStringLiteral("nu s-a tiparit nimic"))
               && anexa4Acceptata(QStringLiteral("tiparirea"), QStringLiteral("nu s-a tiparit nimic"));
    };
    connect(cmdExport, &QPushButton::clicked, this, [this] { cmdExport_Click(); });
    connect(cmdSave, &QPushButton::clicked, this, [this] { cmdSave_Click(); });
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);

    exporta = [](kestrova::grid::Sheet&& foaie, const QString& tip) { return ExportaStat(std::move(foaie), tip); };

    m_anexa4.grid = grid;
    m_anexa4.bd = &m_bd;
    m_anexa4.fereastra = this;
}

frmGrid::~frmGrid() = default;

QString frmGrid::ModuriText()
{
    QStringList moduri;
    for (const DescriereMod& m : TabelModuri())
        moduri << QString::number(m.numar) + u' ' + m.nume.left(1).toLower() + m.nume.mid(1);
    return QStringLiteral("Folosire: Kestrova105 --incalzire MOD [--centralizator ID]\nMOD: ") +
           moduri.join(QStringLiteral(", "));
}

bool frmGrid::Deschide()
{
    const std::optional<FisierIncalzire> fisier = DeschideFisier(m_bd, setari().CaleBD);
    if (!fisier)
        return false;
    m_fisier = *fisier;
    try {
        m_sesiune = SesiuneCurenta(m_bd);
    } catch (const DbError& e) {
        const QString cale = m_bd.file();
        m_bd.close();
        ui().message(MesajEroare(cale, e), MsgIcon::Critical);
        return false;
    }
    m_anexa4.sesiune = m_sesiune;
    Form_Load();
    return true;
}

ParametriSelectie frmGrid::parametri() const
{
    ParametriSelectie p;
    p.sesiune = m_sesiune ? m_sesiune->id : 0;
    p.luna = lunaActiva().Luna ? lunaActiva().Luna : 1;
    p.arhiva = m_centralizator;
    p.ordine1 = cboOrd[0]->currentIndex();
    p.ordine2 = cboOrd[1]->currentIndex();
    p.extrage = chkExtrage->isChecked();
    return p;
}

ContextStat frmGrid::contextStat()
{
    ContextStat c;
    c.bd = &m_bd;
    c.selectie = parametri();
    c.anActiv = m_sesiune ? m_sesiune->anActiv : std::nullopt;
    return c;
}

std::optional<QString> frmGrid::codAles() const
{
    // The code as the list holds it, however the clerk typed it.
    const int rand = RandDupaText(cboCodAbonat);
    if (rand < 0)
        return std::nullopt;
    return cboCodAbonat->itemText(rand);
}

void frmGrid::umple(const std::function<void()>& f)
{
    // Told once the wait cursor is gone; the grid draws again either way.
    std::optional<QString> eroare;
    std::optional<DbError> citire;
    m_necitit.reset();
    m_randuri.reset();
    CuAsteptare([&] {
        const auto redeseneaza = qScopeGuard([this] {
            grid->SetAutoRedraw(true);
            grid->Refresh();
        });
        try {
            f();
        } catch (const DbError& e) {
            citire = e;
        } catch (const std::exception& e) {
            eroare = TextExceptie(e);
        }
        return true;
    });
    if (citire)
        necitit(*citire);
    if (eroare)
        showError(0, *eroare);
}

void frmGrid::necitit(const DbError& e)
{
    GolesteGrid(*grid);
    NrCereri = 0;
    m_necitit = FisierNecitit(m_bd, e);
    ui().message(MesajNecitit(m_bd, e, QStringLiteral("nu se afiseaza nici o cifra si nici un total din ele")),
                 MsgIcon::Critical);
}

Interogare frmGrid::interogareAfisata(const QString& cod) const
{
    switch (m_mod->fel) {
    case FelStat::Lemne:
        return InterogareStatLemne(m_mod->tip, parametri());
    case FelStat::Gaz:
        return InterogareStatGaz(m_mod->tip, parametri());
    case FelStat::GazColectiv:
        return InterogareStatGazColectiv(m_mod->tip, cod, parametri());
    default:
        // No statement of its own: an archive that is none selects nothing.
        return InterogareStatLemne(Stat::CentralizatorArhivat, {});
    }
}

ParametriSelectie frmGrid::randuriNoi(const std::function<Rows(const ParametriSelectie&)>& selectie)
{
    ParametriSelectie p = parametri();
    m_randuri.reset();
    // Read before the rows: a commit made while they are read is then
    // taken for one made after, and the rows are compared.
    m_versiuneAfisata = versiuneDate(m_bd);
    primariaLaAfisare({QStringLiteral("Judet"), QStringLiteral("Localitate"), QStringLiteral("Primar")});
    auto randuri = std::make_shared<const Rows>(selectie(p));
    // The archive they were selected under: a statement shows the rows not
    // archived yet, an archived one those of its centralizer.
    m_arhivaAfisata =
        m_mod->tip == Stat::CentralizatorArhivat || m_mod->tip == Stat::PlataArhivata ? p.arhiva : 0;
    m_randuri = randuri;
    p.randuri = std::move(randuri);
    return p;
}

void frmGrid::primariaLaAfisare(const QStringList& coloane)
{
    m_primarieAfisata.Incepe(BD());
    m_primarieAfisata.AdaugaPrimarie(primarie::PrimulRand(BD()), coloane);
}

bool frmGrid::primariaSchimbata(const QString& urmare, QStringList& schimbate)
{
    try {
        // Nothing is read while no other connection committed to the register.
        schimbate = m_primarieAfisata.Cauta(BD()).referinte;
    } catch (const DbError& e) {
        ui().message(CauzaEroare(e) + QStringLiteral(" De aceea ") + urmare + u'.', MsgIcon::Critical);
        return false;
    }
    return true;
}

bool frmGrid::arhivateAltundevaAcceptate(const QString& actiune, const QString& urmare)
{
    if (!m_randuri || m_randuri->isEmpty())
        return true;
    QStringList primaria;
    if (!primariaSchimbata(urmare, primaria))
        return false;
    ArhivateDupa a;
    RanduriSchimbate schimbate;
    try {
        // No other connection committed since the rows were read: nothing
        // of them changed elsewhere (an archive made here is no question).
        if (versiuneDate(m_bd) != m_versiuneAfisata) {
            QSet<qint64> cereri;
            for (const Row& r : *m_randuri)
                cereri.insert(r.integer(QStringLiteral("CerereID")));
            a = CereriArhivateDupa(m_bd, m_arhivaAfisata, cereri, m_arhivateAici);
            schimbate = RanduriSchimbateDupa(m_bd, *m_randuri);
        }
    } catch (const DbError& e) {
        ui().message(MesajNecitit(m_bd, e, urmare), MsgIcon::Critical);
        return false;
    }
    if (a.cereri == 0 && schimbate.empty() && primaria.isEmpty())
        return true;
    // Every row of the grid is counted among those it holds: the archived,
    // deleted and changed ones named, out of all that the grid shows.
    QStringList text{QStringLiteral("Statul afisat are %1; pe alt calculator dupa ce statul a fost afisat:")
                         .arg(Numarat(qint64(m_randuri->size()), QStringLiteral("cerere"), QStringLiteral("cereri")))};
    if (a.cereri > 0) {
        QStringList care;
        for (const CentralizatorArhivat& c : a.centralizatoare)
            care << TextCentralizator(c);
        text << QStringLiteral("- %1 din acest stat %2 %3 %4")
                    .arg(Numarat(a.cereri, QStringLiteral("cerere"), QStringLiteral("cereri")),
                         a.cereri == 1 ? QStringLiteral("a fost arhivata") : QStringLiteral("au fost arhivate"),
                         care.size() == 1 ? QStringLiteral("in centralizatorul") : QStringLiteral("in centralizatoarele"),
                         care.join(QStringLiteral(", ")));
    }
    for (const QString& c : schimbate.sterse)
        text << QStringLiteral("- ") + c + QStringLiteral(" a fost stearsa");
    for (const QString& c : schimbate.modificate)
        text << QStringLiteral("- ") + c + QStringLiteral(" a fost modificata");
    for (const QString& p : primaria)
        text << QStringLiteral("- ") + p;
    text << QStringLiteral("Statul afisat nu mai este cel curent.")
         << QStringLiteral("Doriti totusi %1 randurilor afisate?").arg(actiune);
    return confirmIrreversible(text.join(u'\n'), MsgIcon::Warning);
}

bool frmGrid::anexa4Acceptata(const QString& actiune, const QString& urmare)
{
    if (!m_mod || m_mod->fel != FelStat::Anexa4 || m_necitit)
        return true;
    QStringList primaria;
    if (!primariaSchimbata(urmare, primaria))
        return false;
    int schimbate = 0;
    try {
        if (versiuneDate(m_bd) != m_versiuneAfisata)
            schimbate = CifreSchimbateAnexa4(m_mod->tip, m_anexa4, grid->sheet());
    } catch (const DbError& e) {
        ui().message(MesajNecitit(m_bd, e, urmare), MsgIcon::Critical);
        return false;
    }
    if (schimbate == 0 && primaria.isEmpty())
        return true;
    QStringList text;
    if (schimbate > 0) {
        const QString cifre = schimbate == 1
                                  ? QStringLiteral("o cifra din situatia afisata nu mai este cea curenta")
                                  : Numarat(schimbate, QStringLiteral("cifra"), QStringLiteral("cifre"))
                                        + QStringLiteral(" din situatia afisata nu mai sunt cele curente");
        text << QStringLiteral("Pe alt calculator, dupa ce situatia a fost afisata, s-au modificat "
                               "cererile pe care le numara: %1.")
                    .arg(cifre);
    }
    if (!primaria.isEmpty())
        text << QStringLiteral("Pe alt calculator, dupa ce situatia a fost afisata, %1.")
                    .arg(primaria.join(QStringLiteral("; ")));
    text << QStringLiteral("Doriti totusi %1 situatiei afisate?").arg(actiune);
    return confirmIrreversible(text.join(u'\n'), MsgIcon::Warning);
}

void frmGrid::afisLemne(std::uint8_t tip)
{
    if (chkDouaPerioade->isChecked()) {
        ContextStat c = contextStat();
        umple([&] {
            c.selectie = randuriNoi([&](const ParametriSelectie& p) { return SqlStatLemne(m_bd, tip, p); });
            NrCereri = int(AfisStatLemne2Perioade(tip, c, *grid));
        });
        return;
    }
    umple([&] {
        const ParametriSelectie p = randuriNoi([&](const ParametriSelectie& q) { return SqlStatLemne(m_bd, tip, q); });
        NrCereri = AfisStatLemne(*grid, tip, m_bd, p);
    });
}

void frmGrid::afisGaz(std::uint8_t tip)
{
    umple([&] {
        const ParametriSelectie p = randuriNoi([&](const ParametriSelectie& q) { return SqlStatGaz(m_bd, tip, q); });
        NrCereri = AfisStatGaz(*grid, tip, m_bd, p);
    });
}

void frmGrid::afisColectiv(std::uint8_t tip, const QString& cod)
{
    umple([&] {
        const ParametriSelectie p =
            randuriNoi([&](const ParametriSelectie& q) { return SqlStatGazColectiv(m_bd, tip, cod, q); });
        NrCereri = AfisStatGazColectiv(*grid, tip, cod, m_bd, p);
    });
}

void frmGrid::afisAnexa4(std::uint8_t tip)
{
    m_anexa4.chkExtrage = chkExtrage->isChecked() ? 1 : 0;
    umple([&] {
        // Read before the counts, as a statement's rows are.
        m_versiuneAfisata = versiuneDate(m_bd);
        primariaLaAfisare({QStringLiteral("Localitate")});
        AfisAnexa4(tip, m_anexa4);
    });
}

void frmGrid::IncarcaOrdonari()
{
    // The first order (that of entry) until the clerk chooses another.
    for (QComboBox* c : cboOrd) {
        c->addItems(Ordonari());
        c->setCurrentIndex(0);
    }
}

void frmGrid::IncarcaCoduriAbonat()
{
    cboCodAbonat->clear();
    try {
        cboCodAbonat->addItems(CoduriAbonatColectiv(m_bd));
    } catch (const DbError& e) {
        ui().message(MesajEroare(m_bd.file(), e), MsgIcon::Critical);
    }
    cboCodAbonat->setCurrentIndex(-1);
    cboCodAbonat->setEditText(QString());
}

void frmGrid::arataOrdonari()
{
    IncarcaOrdonari();
    for (QWidget* w : {static_cast<QWidget*>(cboOrd[0]), static_cast<QWidget*>(cboOrd[1]),
                       static_cast<QWidget*>(lblAnexa3), static_cast<QWidget*>(Label1)})
        w->setVisible(true);
}

void frmGrid::arataFiltruGaz()
{
    chkExtrage->setText(QStringLiteral("Se extrag si cei cu Diferenta = 0"));
    chkExtrage->setVisible(true);
}

void frmGrid::arataFiltruStatistica()
{
    // The season before the current one, by its own year.
    if (m_sesiune) {
        try {
            if (const auto an = incalzire::AnActivSesiune(m_bd, m_sesiune->id - 1))
                chkExtrage->setText(QStringLiteral("Se extrag si datele din oct-dec %1").arg(*an));
        } catch (const DbError&) {
            // No year that was not read: the statement's own fill tells why.
            chkExtrage->setText(QStringLiteral("Se extrag si datele din oct-dec ale sezonului anterior"));
        }
    }
    chkExtrage->setVisible(true);
}

void frmGrid::arataCoduri()
{
    IncarcaCoduriAbonat();
    lblCodAbonat->setVisible(true);
    cboCodAbonat->setVisible(true);
}

void frmGrid::arataCentralizatoare()
{
    cboCentralizator->clear();
    try {
        for (const CentralizatorArhivat& c : CentralizatoareArhivate(m_bd))
            cboCentralizator->addItem(TextCentralizator(c), c.id);
    } catch (const DbError& e) {
        ui().message(MesajEroare(m_bd.file(), e), MsgIcon::Critical);
    }
    // The one asked for, or the newest; an id no centralizer has chooses none.
    if (m_centralizator == 0 && cboCentralizator->count() > 0)
        m_centralizator = cboCentralizator->itemData(0).toLongLong();
    cboCentralizator->setCurrentIndex(cboCentralizator->findData(m_centralizator));
    lblCentralizator->setVisible(true);
    cboCentralizator->setVisible(true);
}

void frmGrid::afisArhivat()
{
    const std::uint8_t tip = m_mod->tip;
    const bool plata = tip == Stat::PlataArhivata;
    int arhivat = 0;
    try {
        arhivat = incalzire::TipCentralizator(m_bd, m_centralizator).value_or(0);
    } catch (const DbError& e) {
        // Not "no such centralizer": what it is cannot be read.
        necitit(e);
        return;
    }
    chkDouaPerioade->setVisible(arhivat == Arhiva::Lemne);
    switch (arhivat) {
    case Arhiva::Lemne:
        setWindowTitle(plata ? QStringLiteral("Stat de plata arhivat (Anexa 3) - lemne")
                             : QStringLiteral("Situatie centralizatoare arhivata (Anexa 3) - lemne"));
        afisLemne(tip);
        break;
    case Arhiva::GazIndividual:
        setWindowTitle(plata ? QStringLiteral("Stat de plata arhivat individual (Anexa 3) - gaz")
                             : QStringLiteral("Situatie centralizatoare arhivata individual (Anexa 3) - gaz"));
        afisGaz(tip);
        break;
    case Arhiva::GazColectiv:
        setWindowTitle(plata ? QStringLiteral("Stat de plata colectiv arhivat (Anexa 3) - gaz")
                             : QStringLiteral("Situatie centralizatoare colectiv arhivata (Anexa 3) - gaz"));
        afisColectiv(tip, QString());
        break;
    default:
        // No such centralizer: the mode's own title over an empty grid.
        setWindowTitle(m_mod->titlu.isEmpty() ? QStringLiteral("Form1") : m_mod->titlu);
        umple([this] {
            FormatareGrid(*grid);
            NrCereri = 0;
        });
        break;
    }
}

bool frmGrid::faraSesiune() const
{
    // An archived centralizer is shown whatever the current session.
    return m_mod && !m_sesiune && m_mod->fel != FelStat::Arhivat;
}

std::optional<QString> frmGrid::motivFaraSesiune(const QString& actiune)
{
    // An archived centralizer stays what it is whatever the current session.
    if (!m_mod || m_mod->fel == FelStat::Arhivat)
        return std::nullopt;
    if (!m_sesiune)
        return MesajFaraSesiunePentru(actiune);
    try {
        return RefuzSesiuneInchisa(m_sesiune->id, SesiuneCurenta(m_bd), actiune);
    } catch (const DbError& e) {
        ui().message(MesajEroare(m_bd.file(), e), MsgIcon::Critical);
        return QString();
    }
}

bool frmGrid::refuzatFaraSesiune(const QString& actiune)
{
    const std::optional<QString> motiv = motivFaraSesiune(actiune);
    if (motiv && !motiv->isEmpty())
        ui().message(*motiv, MsgIcon::Warning);
    return motiv.has_value();
}

bool frmGrid::nimicDe(const QString& ce)
{
    if (m_necitit) {
        ui().message(QStringLiteral("Datele situatiei nu au putut fi citite din %1: nu este nimic de %2.")
                         .arg(*m_necitit, ce),
                     MsgIcon::Warning);
        return true;
    }
    // The archived statement's window with no centralizer archived shows no
    // statement: a blank page is not printed, an empty workbook not written.
    if (!m_mod || m_mod->fel != FelStat::Arhivat || cboCentralizator->currentIndex() >= 0)
        return false;
    ui().message(QStringLiteral("Nu exista nici un centralizator arhivat: nu este nimic de %1.").arg(ce),
                 MsgIcon::Warning);
    return true;
}

void frmGrid::afis()
{
    switch (m_mod->fel) {
    case FelStat::Lemne:
        afisLemne(m_mod->tip);
        break;
    case FelStat::Gaz:
        afisGaz(m_mod->tip);
        break;
    case FelStat::GazColectiv:
        afisColectiv(m_mod->tip, m_afisat.cod);
        break;
    case FelStat::Anexa4:
        afisAnexa4(m_mod->tip);
        break;
    case FelStat::Arhivat:
        afisArhivat();
        break;
    }
}

void frmGrid::Form_Load()
{
    // Export: the statements that have a workbook, and the statistics.
    cmdExport->setEnabled(m_mod && m_mod->cuExport);
    if (!m_mod)
        return;
    if (faraSesiune())
        ui().message(MesajFaraSesiune(), MsgIcon::Warning);
    const ControaleMod& c = m_mod->controale;
    if (c.filtruStatistica)
        arataFiltruStatistica();
    if (!m_mod->titlu.isEmpty())
        setWindowTitle(m_mod->titlu);
    if (c.filtruGaz)
        arataFiltruGaz();
    if (c.ordonari)
        arataOrdonari();
    if (c.coduri)
        arataCoduri();
    chkDouaPerioade->setVisible(c.douaPerioade);
    cmdSave->setVisible(c.arhivare);
    if (m_mod->fel == FelStat::Arhivat)
        arataCentralizatoare();
    if (m_mod->laDeschidere && !faraSesiune())
        afis();
    retineAlese();
}

void frmGrid::retineAlese()
{
    m_afisat.ordine = {cboOrd[0]->currentIndex(), cboOrd[1]->currentIndex()};
    m_afisat.extrage = chkExtrage->isChecked();
    m_afisat.douaPerioade = chkDouaPerioade->isChecked();
    m_afisat.centralizator = cboCentralizator->currentIndex();
}

void frmGrid::arataAlese()
{
    for (int i = 0; i < 2; ++i) {
        const QSignalBlocker b(cboOrd[i]);
        cboOrd[i]->setCurrentIndex(m_afisat.ordine[i]);
    }
    for (auto [c, bifat] : {std::pair{chkExtrage, m_afisat.extrage}, std::pair{chkDouaPerioade, m_afisat.douaPerioade}}) {
        const QSignalBlocker b(c);
        c->setChecked(bifat);
    }
    {
        const QSignalBlocker b(cboCentralizator);
        cboCentralizator->setCurrentIndex(m_afisat.centralizator);
    }
    const QSignalBlocker b(cboCodAbonat);
    cboCodAbonat->setCurrentIndex(cboCodAbonat->findText(m_afisat.cod, Qt::MatchFixedString | Qt::MatchCaseSensitive));
    cboCodAbonat->setEditText(m_afisat.cod);
}

bool frmGrid::refuzatAles(const QString& motiv, MsgIcon icon)
{
    // Given back first: while the message is read, the box already shows
    // what the grid shows.
    arataAlese();
    if (!motiv.isEmpty())
        ui().message(motiv, icon);
    return true;
}

bool frmGrid::refacereRefuzata()
{
    const std::optional<QString> motiv = motivFaraSesiune(QStringLiteral("reafisarea situatiei"));
    return motiv && refuzatAles(*motiv, MsgIcon::Warning);
}

void frmGrid::cboOrd_Click()
{
    if (!m_mod || !m_mod->laOrdonare)
        return;
    if (m_mod->controale.coduri) {
        // The statement of the code typed in the box, or of none while the
        // box is empty; a text that is no code is refused.
        const auto cod = codAles();
        if (!cod && !cboCodAbonat->currentText().trimmed().isEmpty()) {
            refuzatAles(kSelectatiCod);
            return;
        }
        if (refacereRefuzata())
            return;
        alegeCod(cod.value_or(QString()));
    } else if (refacereRefuzata()) {
        return;
    }
    afis();
    retineAlese();
}

void frmGrid::chkExtrage_Click()
{
    if (!m_mod || !(m_mod->controale.filtruGaz || m_mod->controale.filtruStatistica) || refacereRefuzata())
        return;
    afis();
    retineAlese();
}

void frmGrid::alegeCod(const QString& cod)
{
    m_afisat.cod = cod;
    const QSignalBlocker b(cboCodAbonat);
    cboCodAbonat->setCurrentIndex(cboCodAbonat->findText(cod, Qt::MatchFixedString | Qt::MatchCaseSensitive));
    cboCodAbonat->setEditText(cod);
}

void frmGrid::chkDouaPerioade_Click()
{
    // The statement the orders show, in the form now chosen.
    cboOrd_Click();
}

void frmGrid::cboCentralizator_Click()
{
    if (!m_mod || m_mod->fel != FelStat::Arhivat || cboCentralizator->currentIndex() < 0)
        return;
    m_centralizator = cboCentralizator->currentData().toLongLong();
    afisArhivat();
    retineAlese();
}

void frmGrid::cboCodAbonat_Click()
{
    // A code refused gives the box back the code whose statement the grid
    // shows (none before the first). Its message takes the focus from the
    // box, which leaves the box again: one choice is told once.
    if (m_codInLucru)
        return;
    m_codInLucru = true;
    const auto gata = qScopeGuard([this] { m_codInLucru = false; });
    const auto cod = codAles();
    if (!cod) {
        refuzatAles(kSelectatiCod);
        return;
    }
    if (!m_mod || !m_mod->controale.coduri || refacereRefuzata())
        return;
    alegeCod(*cod);
    afis();
    retineAlese();
}

void frmGrid::SetarePagina()
{
    kestrova::grid::PageSettings& p = grid->PageSetup();
    p.PaperSize = kestrova::grid::PaperA4;
    p.Orientation = m_mod && m_mod->portret ? kestrova::grid::Portrait : kestrova::grid::Landscape;
    p.SetMargins(1.4, 0.5, 0.5, 1.0);
}

void frmGrid::cmdExport_Click()
{
    if (!cmdExport->isEnabled() || !m_mod)
        return;
    // Without the window's session current every statement but an archived
    // one is empty or of a closed season.
    if (refuzatFaraSesiune(QStringLiteral("exportul")) || nimicDe(QStringLiteral("exportat")))
        return;
    std::optional<QString> cod;
    if (m_mod->controale.coduri) {
        cod = codAles();
        if (!cod) {
            ui().message(kSelectatiCod);
            return;
        }
    }
    if (!ui().yesNo(QStringLiteral("Exportul va dura de la cateva secunde la cateva minute. Sigur doriti sa exportati?")))
        return;
    // Rows of the grid archived on another PC since it was laid out are said.
    if (!arhivateAltundevaAcceptate(QStringLiteral("exportul"), QStringLiteral("nu s-a facut nici un document")))
        return;
    // The season read again just before the workbook is written: it may
    // have been closed on another PC while the question was open.
    if (m_mod->fel == FelStat::Anexa4) {
        m_anexa4.chkExtrage = chkExtrage->isChecked() ? 1 : 0;
        std::optional<kestrova::grid::Sheet> foaie;
        umple([&] { foaie = FoaieAnexa4(m_mod->tip, m_anexa4); });
        if (foaie && !refuzatFaraSesiune(QStringLiteral("exportul")))
            exporta(std::move(*foaie), TitluAnexa4(m_mod->tip));
        return;
    }
    // The rows the grid shows, not selected again: an archive made since
    // (here or on another PC) leaves the grid as it was, and its workbook too.
    ParametriSelectie p = parametri();
    p.randuri = m_randuri;
    const std::optional<int> an = m_sesiune ? m_sesiune->anActiv : std::nullopt;
    std::optional<kestrova::grid::Sheet> foaie;
    ContextStat context = contextStat();
    context.selectie.randuri = m_randuri;
    // The wood statement in the form the grid shows; false: no layout, said.
    const auto lemne = [&](std::uint8_t tip) -> bool {
        if (!chkDouaPerioade->isChecked()) {
            foaie = FoaieStatLemne(tip, m_bd, p);
            return true;
        }
        kestrova::grid::Sheet f;
        if (!FoaieStatLemne2Perioade(tip, context, f))
            return false;
        foaie = std::move(f);
        return true;
    };
    bool refuzat = false;
    std::optional<DbError> citire;
    const bool facut = CuAsteptare([&] {
        const std::uint8_t tip = m_mod->tip;
        // An archived centralizer is written as the kind it was archived as.
        const FelStat fel = m_mod->fel;
        try {
            const auto arhivat =
                fel == FelStat::Arhivat ? incalzire::TipCentralizator(m_bd, m_centralizator).value_or(0) : 0;
            if (fel == FelStat::Lemne || arhivat == Arhiva::Lemne)
                refuzat = !lemne(tip);
            else if (fel == FelStat::Gaz || arhivat == Arhiva::GazIndividual)
                foaie = FoaieStatGaz(tip, m_bd, p, an);
            else if (fel == FelStat::GazColectiv || arhivat == Arhiva::GazColectiv)
                foaie = FoaieStatGazColectiv(tip, arhivat != 0 ? QString() : *cod, m_bd, p);
        } catch (const DbError& e) {
            citire = e;
            return false;
        }
        return true;
    });
    if (citire) {
        ui().message(MesajNecitit(m_bd, *citire, QStringLiteral("nu s-a facut nici un document")),
                     MsgIcon::Critical);
        return;
    }
    if (!facut || refuzat)
        return;
    if (!foaie) {
        ui().message(QStringLiteral("Tipul %1, transmis incorect").arg(Tip));
        return;
    }
    if (refuzatFaraSesiune(QStringLiteral("exportul")))
        return;
    exporta(std::move(*foaie), windowTitle());
}

void frmGrid::cmdSave_Click()
{
    const std::uint8_t tipArhiva = m_mod ? m_mod->tipArhiva : 0;
    if (tipArhiva == 0)
        return;
    if (m_fisier.doarCitire) {
        ui().message(MesajDoarCitire(m_fisier, QStringLiteral("arhivarea")), MsgIcon::Warning);
        return;
    }
    // A file found damaged, or made readable only (it, its folder or its
    // disk) since the window opened, is not written: told before anything
    // is asked.
    if (ScriereRefuzata(m_bd, QStringLiteral("arhivarea")))
        return;
    if (refuzatFaraSesiune(QStringLiteral("arhivarea")))
        return;
    QString cod;
    if (m_mod->controale.coduri) {
        const auto ales = codAles();
        if (!ales) {
            ui().message(kSelectatiCod);
            return;
        }
        cod = *ales;
    }
    if (nimicDe(QStringLiteral("arhivat")))
        return;
    if (NrCereri == 0) {
        ui().message(QStringLiteral("Nu exista nici o cerere pentru arhivare"));
        return;
    }
    // The question names what the archive marks and what it leaves, counted
    // over the statement shown as it stands now.
    const qint64 sesiune = m_sesiune ? m_sesiune->id : 0;
    const int luna = lunaActiva().Luna ? lunaActiva().Luna : 1;
    CereriArhivare numarate;
    try {
        numarate = NumaraArhivare(m_bd, tipArhiva, sesiune, luna, cod, interogareAfisata(cod));
        if (numarate.arhivate == 0) {
            ui().message(MesajNimicDeArhivat(numarate, ArhivateDeja(m_bd, tipArhiva, sesiune, luna, cod)));
            return;
        }
    } catch (const DbError& e) {
        ui().message(MesajEroare(m_bd.file(), e), MsgIcon::Critical);
        return;
    }
    if (!confirmIrreversible(IntrebareArhivare(numarate)))
        return;
    const auto denumire = ui().inputBox(QStringLiteral("Scrieti denumirea sub care vreti sa apara Centralizatorul in Arhiva"),
                                        QStringLiteral("Arhiva"));
    // "Anulare" gives up the archive; a name of blanks only is no name.
    if (!denumire)
        return;
    if (denumire->trimmed().isEmpty()) {
        ui().message(QStringLiteral("Introduceti o denumire!"));
        return;
    }
    if (denumire->size() > kMaxDenumire) {
        ui().message(QStringLiteral("Denumirea centralizatorului trebuie sa fie de maxim 30 caractere"));
        return;
    }
    try {
        const RezultatArhivare a =
            ArhiveazaCentralizator(m_bd, tipArhiva, *denumire, QDate::currentDate(), sesiune, luna, cod);
        if (a.refuzSesiune) {
            ui().message(*a.refuzSesiune, MsgIcon::Warning);
            return;
        }
        if (a.id == 0) {
            ui().message(a.deja ? MesajArhivateDeja(*a.deja) : QStringLiteral("Nu exista nici o cerere pentru arhivare"));
            return;
        }
        m_arhivateAici.insert(a.id);
    } catch (const DbError& e) {
        ui().message(MesajEroare(m_bd.file(), e), MsgIcon::Critical);
        return;
    }
    ui().message(QStringLiteral("Arhivare finalizata cu succes!"));
}

} // namespace kestrova
