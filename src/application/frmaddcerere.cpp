#include "application/frmaddcerere.h"

#include "application/calculcuantum.h"
#include "application/datecalculbd.h"
#include "core/bd/catalog.h"
#include "core/functii.h"
#include "core/globals.h"
#include "household/frmaddacte.h"
#include "household/frmaddlocuinta.h"
#include "household/frmaddmembru.h"
#include "household/frmaddvenituri.h"
#include "household/frmbife.h"
#include "household/frmmotiv.h"
#include "platform/ui/butoane.h"
#include "platform/ui/dataoptionala.h"
#include "platform/ui/panoulistare.h"
#include "platform/ui/fieldbehaviour.h"
#include "platform/ui/ordinetab.h"
#include "platform/ui/renuntare.h"
#include "platform/ui/ui.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QStackedWidget>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <memory>

namespace kestrova {

namespace {

frmAddCerere* g_instanta = nullptr;

// Twips (the unit of the window's design) to pixels at 96 dots per inch.
constexpr int Px(int twips) { return twips / 15; }

struct LimitaTxt {
    int index;
    const char* tabela;
    const char* coloana;
    int limitaFereastra; // the window's own limit, 0 when it has none
};

// Each text field with the column it shows; its limit is the column's size,
// or the window's own limit when that is tighter.
const LimitaTxt LimiteTxt[] = {
    {0, "Familii", "NrDosar", 9},       {1, "Cereri", "NrCerere", 9},
    {2, "Familii", "Nr", 10},           {3, "Familii", "Sc", 10},
    {4, "Familii", "Ap", 10},           {5, "Familii", "Localitate", 50},
    {6, "Familii", "Judet", 50},        {7, "Familii", "Telefon", 0},
    {8, "Familii", "Mobil", 0},         {9, "Cereri", "NumeTitularCont", 50},
    {10, "Cereri", "Cont", 50},         {11, "Cereri", "Banca", 34},
    {17, "Familii", "Bloc", 0},         {18, "Familii", "BlocR", 0},
    {19, "Familii", "ScR", 0},          {20, "Familii", "NrR", 0},
    {21, "Familii", "ApR", 0},          {22, "Cereri", "LuniRetro", 3},
    {23, "Familii", "LocalitateR", 0},  {24, "Familii", "JudetR", 0},
    {29, "Familii", "NrDosar2", 10},    {30, "Cereri", "NrCerere2", 10},
};

int limitaColoana(const char* tabela, const char* coloana, int limitaFereastra)
{
    const catalog::Coloana* c =
        catalog::TabelaDupaNume(QString::fromLatin1(tabela)).coloana(QString::fromLatin1(coloana));
    const int marime = c && c->tip == catalog::Tip::Text ? c->marime : 0;
    if (marime > 0 && limitaFereastra > 0)
        return std::min(marime, limitaFereastra);
    return marime > 0 ? marime : limitaFereastra;
}

// The reference data of a calculation that only counts the children.
struct FaraDateCalcul : DateCalculCuantum {
    std::optional<Currency> Barem(int, int, Currency, const QDate&) override { return std::nullopt; }
    std::optional<Currency> ValoareBifa(int) override { return std::nullopt; }
    std::optional<QString> Isr() override { return std::nullopt; }
    std::optional<QString> PraguriVenit() override { return std::nullopt; }
};

QString textNumar(const Row& r, const char* coloana)
{
    const QString c = QString::fromLatin1(coloana);
    return r.isNull(c) ? QString() : QString::number(r.integer(c));
}

QString textSuma(const Row& r, const char* coloana)
{
    const QString c = QString::fromLatin1(coloana);
    return r.isNull(c) ? QString() : frmAddCerere::TextSuma(r.currency(c));
}

QLabel* eticheta(const QString& text, QWidget* parent)
{
    return new QLabel(text, parent);
}

void coloane(QTreeWidget* lista, int nr)
{
    static const char* const titluri[] = {"ID", "Nume", "Prenume", "CNP", "Ocupatie", "Rudenie", "Venit",
                                          "Alte venituri", "Data Exp.", "Motivul Expirarii", "Data nast.",
                                          "Serie", "Numar", "RudenieID", "MotivID", "Suma", "TipValuta"};
    // Widths in twips; the columns the members list leaves empty are narrower,
    // so the birth date and the identity document show without scrolling.
    static const int latimi[] = {0, 1500, 1600, 1800, 2500, 2300, 900, 1300, 1300, 1700, 1900, 800, 1000, 0, 0, 0, 0};
    QStringList h;
    for (int i = 0; i < nr; ++i)
        h << QString::fromLatin1(titluri[i]);
    lista->setColumnCount(nr);
    lista->setHeaderLabels(h);
    for (int i = 0; i < nr; ++i) {
        if (latimi[i] == 0)
            lista->setColumnHidden(i, true);
        else
            lista->setColumnWidth(i, Px(latimi[i]));
    }
}

QTreeWidget* listaMembri(QWidget* parent, const char* nume)
{
    QTreeWidget* l = ListaRaport(parent, nume);
    l->header()->setStretchLastSection(false);
    return l;
}

} // namespace

// ---------------------------------------------------------------------------
// Construction

frmAddCerere::frmAddCerere(std::uint8_t modCerere, qint64 cerereId, QWidget* parent)
    : QDialog(parent), m_modCerere(modCerere), m_cerereId(modCerere == 2 ? cerereId : 0)
{
    g_instanta = this;
    setObjectName(QStringLiteral("frmAddCerere"));
    setWindowTitle(QStringLiteral("Adaugare cerere"));
    construieste();
    conecteaza();
    FieldBehaviour::attach(this);
    OrdineTab(this);
    // Esc, the close box and Renunt ask before typed work is lost: the fields,
    // and what the household dialogs keep in the working set.
    Renuntare* renuntare = Renuntare::attach(this);
    renuntare->ignora(opt[0]);
    renuntare->ignora(opt[1]);
    renuntare->adaugaStare([this] { return SetLucru() == m_setIncarcat ? QString() : QStringLiteral("modificat"); });
    // The field that has the focus shows it in light cyan.
    setStyleSheet(QStringLiteral("QLineEdit:focus, QComboBox:focus { background-color: rgb(192, 255, 255); }"));
}

frmAddCerere::~frmAddCerere()
{
    if (g_instanta == this) {
        g_instanta = nullptr;
        Form_Unload();
    }
}

frmAddCerere* frmAddCerere::Instanta()
{
    return g_instanta;
}

void frmAddCerere::DeschideMembruAutomat(const QString& targetId)
{
    m_targetId = targetId;
}

bool frmAddCerere::EditeazaLaMembru(QWidget* parent, qint64 cerereId, const QString& targetId)
{
    frmAddCerere editor(2, cerereId, parent);
    editor.DeschideMembruAutomat(targetId);
    return ui().execDialog(editor) == QDialog::Accepted;
}

void frmAddCerere::construieste()
{
    for (int i = 0; i <= 30; ++i) {
        if (i >= 25 && i <= 28)
            continue;
        txtCerere[static_cast<std::size_t>(i)] = new QLineEdit(this);
        txtCerere[static_cast<std::size_t>(i)]->setObjectName(QStringLiteral("txtCerere_%1").arg(i));
    }
    for (int i = 0; i < 7; ++i) {
        auto* c = new QComboBox(this);
        c->setObjectName(QStringLiteral("cboCerere_%1").arg(i));
        // Street, reason and residence street keep a typed text; the coded lists are chosen from.
        const bool editabil = i == 0 || i == 5 || i == 6;
        c->setEditable(editabil);
        if (editabil)
            c->setInsertPolicy(QComboBox::NoInsert);
        c->installEventFilter(this);
        cboCerere[static_cast<std::size_t>(i)] = c;
    }
    for (int i = 0; i < 2; ++i) {
        // The date field that may be empty, as in every editor.
        auto* d = new DataOptionala(this);
        d->setObjectName(QStringLiteral("dtpData_%1").arg(i));
        dtpData[static_cast<std::size_t>(i)] = d;
    }
    // The computed fields only receive values.
    for (int i : {13, 14, 15, 16})
        txtCerere[static_cast<std::size_t>(i)]->setReadOnly(true);
    txtCerere[12]->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9]{0,9}([.,][0-9]{0,4})?")), txtCerere[12]));
    txtCerere[22]->setText(QStringLiteral("0"));

    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(Px(120), Px(90), Px(120), Px(90));
    l->setSpacing(Px(60));
    l->addWidget(construiesteAntet());
    l->addWidget(construiesteAdresa());
    l->addWidget(construiesteCerere());
    l->addWidget(construiesteMembri(), 1);
    l->addWidget(construiesteButoane());
    resize(Px(19200), Px(12300));
}

QWidget* frmAddCerere::construiesteAntet()
{
    auto* w = new QWidget(this);
    auto* l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);

    auto* fraDosar = new QGroupBox(QStringLiteral("Nr. dosar/cerere"), w);
    fraDosar->setObjectName(QStringLiteral("fraDosar"));
    auto* ld = new QHBoxLayout(fraDosar);
    ld->addWidget(txtCerere[0]);
    ld->addWidget(eticheta(QStringLiteral("/"), fraDosar));
    ld->addWidget(txtCerere[1]);
    auto* fraDosar2 = new QGroupBox(QStringLiteral("Nr. nou dosar/cerere"), w);
    fraDosar2->setObjectName(QStringLiteral("fraDosar2"));
    auto* ld2 = new QHBoxLayout(fraDosar2);
    ld2->addWidget(txtCerere[29]);
    ld2->addWidget(eticheta(QStringLiteral("/"), fraDosar2));
    ld2->addWidget(txtCerere[30]);
    for (int i : {0, 1, 29, 30})
        txtCerere[static_cast<std::size_t>(i)]->setFixedWidth(Px(1300));

    auto* fraCerere = new QGroupBox(QStringLiteral("Cererea"), w);
    auto* lc = new QGridLayout(fraCerere);
    lc->addWidget(eticheta(QStringLiteral("Data"), fraCerere), 0, 0);
    lc->addWidget(dtpData[0], 0, 1);
    lc->addWidget(eticheta(QStringLiteral("pt acordarea:"), fraCerere), 0, 2);
    lc->addWidget(cboCerere[3], 0, 3);
    lc->setColumnStretch(3, 1);
    dtpData[0]->setFixedWidth(Px(1650));
    cboCerere[3]->setMinimumWidth(Px(5200));

    l->addWidget(fraDosar);
    l->addWidget(fraDosar2);
    l->addWidget(fraCerere, 1);
    return w;
}

QWidget* frmAddCerere::construiesteAdresa()
{
    auto* w = new QWidget(this);
    auto* l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);

    // The two addresses share one place; the option buttons switch between them.
    auto* fraAdresa = new QGroupBox(QStringLiteral("Adresa"), w);
    fraAdresa->setObjectName(QStringLiteral("fraAdresa"));
    auto* la = new QVBoxLayout(fraAdresa);
    auto* optiuni = new QHBoxLayout;
    opt[0] = new QRadioButton(QStringLiteral("domiciliu"), fraAdresa);
    opt[1] = new QRadioButton(QStringLiteral("resedinta"), fraAdresa);
    opt[0]->setObjectName(QStringLiteral("opt_0"));
    opt[1]->setObjectName(QStringLiteral("opt_1"));
    opt[0]->setChecked(true);
    optiuni->addWidget(opt[0]);
    optiuni->addWidget(opt[1]);
    optiuni->addStretch(1);
    la->addLayout(optiuni);

    picAdresa = new QStackedWidget(fraAdresa);
    const auto panou = [this](const char* nume, int strada, int nr, int bloc, int sc, int ap, int loc, int jud) {
        auto* p = new QWidget(picAdresa);
        p->setObjectName(QString::fromLatin1(nume));
        auto* g = new QGridLayout(p);
        g->setContentsMargins(0, 0, 0, 0);
        g->addWidget(eticheta(QStringLiteral("Sat/Str"), p), 0, 0);
        g->addWidget(cboCerere[static_cast<std::size_t>(strada)], 0, 1, 1, 7);
        const int campuri[] = {nr, bloc, sc, ap};
        const char* const titluri[] = {"Nr", "Bloc", "Sc", "Ap"};
        for (int i = 0; i < 4; ++i) {
            g->addWidget(eticheta(QString::fromLatin1(titluri[i]), p), 1, i * 2);
            g->addWidget(txtCerere[static_cast<std::size_t>(campuri[i])], 1, i * 2 + 1);
        }
        g->addWidget(eticheta(QStringLiteral("Localitatea(*):"), p), 2, 0);
        g->addWidget(txtCerere[static_cast<std::size_t>(loc)], 2, 1, 1, 7);
        g->addWidget(eticheta(QStringLiteral("Judetul(*):"), p), 3, 0);
        g->addWidget(txtCerere[static_cast<std::size_t>(jud)], 3, 1, 1, 7);
        return p;
    };
    Picture1 = panou("Picture1", 0, 2, 17, 3, 4, 5, 6);
    Picture3 = panou("Picture3", 6, 20, 18, 19, 21, 23, 24);
    picAdresa->addWidget(Picture1);
    picAdresa->addWidget(Picture3);
    la->addWidget(picAdresa);

    auto* fraPlata = new QGroupBox(QStringLiteral("Contact si plata"), w);
    fraPlata->setObjectName(QStringLiteral("fraPlata"));
    auto* g = new QGridLayout(fraPlata);
    g->addWidget(eticheta(QStringLiteral("Telefon:"), fraPlata), 0, 0);
    auto* tel = new QHBoxLayout;
    tel->addWidget(txtCerere[7]);
    tel->addWidget(eticheta(QStringLiteral("Mobil:"), fraPlata));
    tel->addWidget(txtCerere[8]);
    g->addLayout(tel, 0, 1);
    g->addWidget(eticheta(QStringLiteral("Reprezentant legal al"), fraPlata), 1, 0);
    g->addWidget(cboCerere[1], 1, 1);
    g->addWidget(eticheta(QStringLiteral("Modalitati de plata:"), fraPlata), 2, 0);
    g->addWidget(cboCerere[2], 2, 1);
    picPlata = new QWidget(fraPlata);
    picPlata->setObjectName(QStringLiteral("picPlata"));
    auto* gp = new QGridLayout(picPlata);
    gp->setContentsMargins(0, 0, 0, 0);
    gp->addWidget(eticheta(QStringLiteral("Nume titular cont"), picPlata), 0, 0);
    gp->addWidget(txtCerere[9], 0, 1);
    gp->addWidget(eticheta(QStringLiteral("Numar cont bancar"), picPlata), 1, 0);
    gp->addWidget(txtCerere[10], 1, 1);
    gp->addWidget(eticheta(QStringLiteral("Deschis la banca"), picPlata), 2, 0);
    gp->addWidget(txtCerere[11], 2, 1);
    // The panel keeps its place while hidden, so the window does not jump.
    QSizePolicy sp = picPlata->sizePolicy();
    sp.setRetainSizeWhenHidden(true);
    picPlata->setSizePolicy(sp);
    picPlata->hide();
    g->addWidget(picPlata, 3, 0, 1, 2);
    g->setColumnStretch(1, 1);

    l->addWidget(fraAdresa, 1);
    l->addWidget(fraPlata, 1);
    return w;
}

QWidget* frmAddCerere::construiesteCerere()
{
    auto* w = new QWidget(this);
    auto* l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);

    auto* fraStare = new QGroupBox(QStringLiteral("Statut"), w);
    fraStare->setObjectName(QStringLiteral("fraStare"));
    auto* g = new QGridLayout(fraStare);
    g->addWidget(eticheta(QStringLiteral("Statut cerere:"), fraStare), 0, 0);
    g->addWidget(cboCerere[4], 0, 1);
    g->addWidget(dtpData[1], 0, 2);
    g->addWidget(eticheta(QStringLiteral("Motiv"), fraStare), 1, 0);
    g->addWidget(cboCerere[5], 1, 1, 1, 2);
    g->addWidget(eticheta(QStringLiteral("Nr luni retroactiv:"), fraStare), 2, 0);
    g->addWidget(txtCerere[22], 2, 1);
    txtCerere[22]->setMaximumWidth(Px(700));
    cboCerere[4]->setMinimumWidth(Px(2600));
    dtpData[1]->setFixedWidth(Px(1650));
    g->setColumnStretch(1, 1);

    auto* fraAnexa = new QGroupBox(QStringLiteral("Anexa 1a beneficiaza/solicita :"), w);
    fraAnexa->setObjectName(QStringLiteral("fraAnexa"));
    auto* ga = new QGridLayout(fraAnexa);
    chkVmg = new QCheckBox(QStringLiteral("Vmg"), fraAnexa);
    chkIncalzire = new QCheckBox(QStringLiteral("Incalzire"), fraAnexa);
    chkSupl = new QCheckBox(QStringLiteral("Supl."), fraAnexa);
    chkVmg_s = new QCheckBox(QStringLiteral("Vmg"), fraAnexa);
    chkIncalzire_s = new QCheckBox(QStringLiteral("Inc."), fraAnexa);
    chkSupl_s = new QCheckBox(QStringLiteral("Supl."), fraAnexa);
    chkVmg->setObjectName(QStringLiteral("chkVmg"));
    chkIncalzire->setObjectName(QStringLiteral("chkIncalzire"));
    chkSupl->setObjectName(QStringLiteral("chkSupl"));
    chkVmg_s->setObjectName(QStringLiteral("chkVmg_s"));
    chkIncalzire_s->setObjectName(QStringLiteral("chkIncalzire_s"));
    chkSupl_s->setObjectName(QStringLiteral("chkSupl_s"));
    ga->addWidget(eticheta(QStringLiteral("beneficiaza:"), fraAnexa), 0, 0);
    ga->addWidget(chkVmg, 0, 1);
    ga->addWidget(chkIncalzire, 0, 2);
    ga->addWidget(chkSupl, 0, 3);
    ga->addWidget(eticheta(QStringLiteral("solicita:"), fraAnexa), 1, 0);
    ga->addWidget(chkVmg_s, 1, 1);
    ga->addWidget(chkIncalzire_s, 1, 2);
    ga->addWidget(chkSupl_s, 1, 3);

    Picture2 = new QGroupBox(QStringLiteral("Venituri si cuantum"), w);
    Picture2->setObjectName(QStringLiteral("Picture2"));
    auto* gv = new QGridLayout(Picture2);
    gv->addWidget(eticheta(QStringLiteral("Total venituri"), Picture2), 0, 0);
    gv->addWidget(txtCerere[12], 0, 1);
    gv->addWidget(eticheta(QStringLiteral("lei"), Picture2), 0, 2);
    gv->addWidget(eticheta(QStringLiteral("Venit/membru"), Picture2), 1, 0);
    gv->addWidget(txtCerere[13], 1, 1);
    gv->addWidget(eticheta(QStringLiteral("lei"), Picture2), 1, 2);
    gv->addWidget(eticheta(QStringLiteral("Cuantum:"), Picture2), 2, 0);
    gv->addWidget(txtCerere[14], 2, 1);
    gv->addWidget(eticheta(QStringLiteral("lei"), Picture2), 2, 2);
    for (int i : {12, 13, 14})
        txtCerere[static_cast<std::size_t>(i)]->setFixedWidth(Px(1400));
    QFont gros = txtCerere[14]->font();
    gros.setBold(true);
    txtCerere[14]->setFont(gros);

    auto* fraGospodarie = new QGroupBox(QStringLiteral("Gospodaria"), w);
    fraGospodarie->setObjectName(QStringLiteral("fraGospodarie"));
    auto* gg = new QGridLayout(fraGospodarie);
    cmdVenit = Buton(fraGospodarie, "cmdVenit", QStringLiteral("&Venituri"));
    cmdBife = Buton(fraGospodarie, "cmdBife", QStringLiteral("&Bunuri"));
    cmdLocuinta = Buton(fraGospodarie, "cmdLocuinta", QStringLiteral("&Locuinta"));
    cmdActe = Buton(fraGospodarie, "cmdActe", QStringLiteral("&Acte"));
    gg->addWidget(cmdVenit, 0, 0);
    gg->addWidget(cmdBife, 0, 1);
    gg->addWidget(cmdLocuinta, 1, 0);
    gg->addWidget(cmdActe, 1, 1);

    l->addWidget(fraStare, 2);
    l->addWidget(fraAnexa);
    l->addWidget(Picture2);
    l->addWidget(fraGospodarie);
    return w;
}

QWidget* frmAddCerere::construiesteMembri()
{
    auto* w = new QWidget(this);
    auto* l = new QVBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);

    auto* fraMembri = new QGroupBox(QStringLiteral("Lista membrilor: "), w);
    fraMembri->setObjectName(QStringLiteral("fraMembri"));
    auto* lm = new QVBoxLayout(fraMembri);
    lvw = listaMembri(fraMembri, "lvw");
    lvw->installEventFilter(this);
    lvw->setMinimumHeight(Px(2700)); // a household of eight without scrolling
    lm->addWidget(lvw, 1);
    // The buttons and the counts under the list, which keeps the window's whole width.
    auto* rand = new QHBoxLayout;
    cmdAdd = Buton(fraMembri, "cmdAdd", QStringLiteral("&Adaugare membru"));
    cmdEdit = Buton(fraMembri, "cmdEdit", QStringLiteral("&Modificare membru"));
    cmdDelete = Buton(fraMembri, "cmdDelete", QStringLiteral("&Stergere membru"));
    rand->addWidget(cmdAdd);
    rand->addWidget(cmdEdit);
    rand->addWidget(cmdDelete);
    rand->addStretch(1);
    rand->addWidget(eticheta(QStringLiteral("Nr membrii"), fraMembri));
    rand->addWidget(txtCerere[15]);
    rand->addSpacing(Px(240));
    rand->addWidget(eticheta(QStringLiteral("Nr copii"), fraMembri));
    rand->addWidget(txtCerere[16]);
    txtCerere[15]->setFixedWidth(Px(700));
    txtCerere[16]->setFixedWidth(Px(700));
    lm->addLayout(rand);

    auto* fraIesiti = new QGroupBox(QStringLiteral("Lista membrilor iesiti:"), w);
    fraIesiti->setObjectName(QStringLiteral("fraIesiti"));
    auto* li = new QVBoxLayout(fraIesiti);
    lvwIesiti = listaMembri(fraIesiti, "lvwIesiti");
    lvwIesiti->installEventFilter(this);
    lvwIesiti->setToolTip(QStringLiteral("Pentru stergere membru iesit folositi tasta DEL"));
    lvwIesiti->setMinimumHeight(Px(1300));
    lvwIesiti->setMaximumHeight(Px(1800));
    li->addWidget(lvwIesiti, 1);
    auto* nota = eticheta(QStringLiteral("Pentru stergere membru iesit folositi tasta DEL"), fraIesiti);
    nota->setObjectName(QStringLiteral("lblIesiti"));
    li->addWidget(nota);

    l->addWidget(fraMembri, 3);
    l->addWidget(fraIesiti, 1);
    return w;
}

QWidget* frmAddCerere::construiesteButoane()
{
    auto* w = new QWidget(this);
    auto* l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    cmdOK = Buton(w, "cmdOK", QStringLiteral("OK"));
    cmdCancel = Buton(w, "cmdCancel", QStringLiteral("&Renunt <ESC>"));
    // Enabled once the application is loaded whole (Form_Load).
    cmdOK->setEnabled(false);
    l->addStretch(1);
    l->addWidget(cmdOK);
    l->addWidget(cmdCancel);
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(250);
    return w;
}

void frmAddCerere::conecteaza()
{
    for (int i = 0; i <= 30; ++i)
        if (QLineEdit* t = txtCerere[static_cast<std::size_t>(i)])
            connect(t, &QLineEdit::textChanged, this, [this, i] { txtCerere_Change(i); });
    for (int i : {2, 3, 4})
        connect(cboCerere[static_cast<std::size_t>(i)], &QComboBox::currentIndexChanged, this,
                [this, i] { cboCerere_Click(i); });
    for (int i = 0; i < 2; ++i)
        connect(dtpData[static_cast<std::size_t>(i)], &QDateEdit::dateChanged, this, [this, i] { dtpData_Change(i); });
    for (int i = 0; i < 2; ++i)
        connect(opt[static_cast<std::size_t>(i)], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                opt_Click(i);
        });
    connect(lvw, &QTreeWidget::itemDoubleClicked, this, [this] { cmdEdit_Click(); });
    connect(cmdAdd, &QPushButton::clicked, this, &frmAddCerere::cmdAdd_Click);
    connect(cmdEdit, &QPushButton::clicked, this, &frmAddCerere::cmdEdit_Click);
    connect(cmdDelete, &QPushButton::clicked, this, &frmAddCerere::cmdDelete_Click);
    connect(cmdVenit, &QPushButton::clicked, this, &frmAddCerere::cmdVenit_Click);
    connect(cmdBife, &QPushButton::clicked, this, &frmAddCerere::cmdBife_Click);
    connect(cmdLocuinta, &QPushButton::clicked, this, &frmAddCerere::cmdLocuinta_Click);
    connect(cmdActe, &QPushButton::clicked, this, &frmAddCerere::cmdActe_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmAddCerere::cmdCancel_Click);
    connect(cmdOK, &QPushButton::clicked, this, &frmAddCerere::cmdOK_Click);
    txtCerere[0]->installEventFilter(this);
    txtCerere[1]->installEventFilter(this);
    connect(Timer1, &QTimer::timeout, this, &frmAddCerere::Timer1_Timer);
}

// ---------------------------------------------------------------------------
// Opening

void frmAddCerere::showEvent(QShowEvent* e)
{
    Form_Load();
    QDialog::showEvent(e);
}

void frmAddCerere::Form_Load()
{
    if (m_incarcat)
        return;
    m_incarcat = true;
    // Whatever an earlier editor left behind is gone before anything is read.
    SetLucru().Goleste();
    m_incarcare = true;
    const auto esec = [this](const DbError& e) {
        showError(e.number(), e.description());
        m_incarcareCompleta = false;
    };

    try {
        InitControale();
        IncarcaStraziMotive();
        IncarcaListe();
        IncarcaTipCerere();
        InitListe();
    } catch (const DbError& e) {
        esec(e);
    }

    if (m_modCerere == 2) {
        try {
            m_recCerere = BD().first(QStringLiteral("SELECT * FROM Cereri WHERE CerereID = ?"), {m_cerereId});
            if (!m_recCerere)
                throw DbError(DbError::Kind::RowGone, QStringLiteral("Cererea nu mai exista in baza de date."));
            m_recFamilie = BD().first(QStringLiteral("SELECT * FROM Familii WHERE FamilieID = ?"),
                                      {m_recCerere->integer(QStringLiteral("FamilieID"))});
            m_liste = ListeMembri::Citeste(BD());
        } catch (const DbError& e) {
            esec(e);
        }
        if (m_recCerere && m_liste) {
            try {
                AfisDate(*m_recCerere, m_recFamilie);
            } catch (const DbError& e) {
                ui().message(QStringLiteral("Eroare in AfisDate: ") + QString::number(e.number()) + u' '
                             + e.description());
                m_incarcareCompleta = false;
            }
            try {
                AfisMembrii();
                VerificaNrCopii(*m_recCerere);
            } catch (const DbError& e) {
                esec(e);
            }
        }
        setWindowTitle(QStringLiteral("Modificare cerere"));
    } else {
        try {
            InitCerereNoua();
        } catch (const DbError& e) {
            esec(e);
        }
    }
    if (!m_targetId.isEmpty())
        Timer1->start();
    if (m_modCerere == 2 && m_recCerere && m_liste) {
        try {
            AfisIesiti();
        } catch (const DbError& e) {
            esec(e);
        }
    }

    activeazaButoaneMembri();
    // A window that does not hold the whole stored application must not
    // write it back.
    cmdOK->setEnabled(m_incarcareCompleta);
    m_incarcare = false;
    // The amount and the children as the save would compute them now (a child
    // may have come of age since the application was stored).
    if (m_modCerere == 2 && m_incarcareCompleta)
        ActualizeazaCuantum();
    // What was loaded is what Renunt compares with.
    m_setIncarcat = SetLucru();
    Renuntare::a(this)->retine();
}

void frmAddCerere::InitControale()
{
    for (const LimitaTxt& l : LimiteTxt) {
        const int limita = LimitaCamp(l.index);
        QLineEdit* t = txtCerere[static_cast<std::size_t>(l.index)];
        if (l.index == 0 || l.index == 1 || l.index == 22)
            FieldBehaviour::digitsOnly(t, limita);
        else if (limita > 0)
            t->setMaxLength(limita);
    }
    const auto limitaCombo = [this](int i, const char* tabela, const char* coloana, int proprie) {
        cboCerere[static_cast<std::size_t>(i)]->lineEdit()->setMaxLength(limitaColoana(tabela, coloana, proprie));
    };
    limitaCombo(0, "Familii", "Strada", 50);
    limitaCombo(5, "Cereri", "MotivStare", 0);
    limitaCombo(6, "Familii", "StradaR", 0);
}

int frmAddCerere::LimitaCamp(int index)
{
    for (const LimitaTxt& l : LimiteTxt)
        if (l.index == index)
            return limitaColoana(l.tabela, l.coloana, l.limitaFereastra);
    return 0;
}

void frmAddCerere::umpleCombo(QComboBox* combo, const Rows& randuri, const QString& coloanaCod,
                              const QString& coloanaText)
{
    const QSignalBlocker b(combo);
    combo->clear();
    for (const Row& r : randuri)
        combo->addItem(r.text(coloanaText), r.integer(coloanaCod));
    combo->setCurrentIndex(-1);
}

void frmAddCerere::IncarcaStraziMotive()
{
    umpleCombo(cboCerere[0], BD().query(QStringLiteral("SELECT StradaID, Denumire FROM Strazi ORDER BY rowid")),
               QStringLiteral("StradaID"), QStringLiteral("Denumire"));
    umpleCombo(cboCerere[5], BD().query(QStringLiteral("SELECT MotivID, Denumire FROM Motive ORDER BY rowid")),
               QStringLiteral("MotivID"), QStringLiteral("Denumire"));
    for (int i : {0, 5, 6})
        cboCerere[static_cast<std::size_t>(i)]->setEditText(QString());
}

void frmAddCerere::IncarcaListe()
{
    const auto lista = [](int tip) {
        return BD().query(QStringLiteral("SELECT DataID, Continut FROM DateGen WHERE Tip = ? ORDER BY Ordine, rowid"),
                          {tip});
    };
    umpleCombo(cboCerere[1], lista(27), QStringLiteral("DataID"), QStringLiteral("Continut"));
    umpleCombo(cboCerere[2], lista(12), QStringLiteral("DataID"), QStringLiteral("Continut"));
    umpleCombo(cboCerere[4], lista(1), QStringLiteral("DataID"), QStringLiteral("Continut"));
    if (cboCerere[1]->count() > 0)
        cboCerere[1]->setCurrentIndex(0);
    // The third payment mode is the usual one where the list has three.
    if (cboCerere[2]->count() >= 3)
        cboCerere[2]->setCurrentIndex(2);
}

void frmAddCerere::IncarcaTipCerere()
{
    QComboBox* c = cboCerere[3];
    const QSignalBlocker b(c);
    c->clear();
    c->addItem(QStringLiteral("alocatiei pt familiile cu sot, etc"), 1);
    c->addItem(QStringLiteral("alocatiei de sustinere pentru familia monoparentala"), 2);
    c->setCurrentIndex(-1);
}

void frmAddCerere::InitListe()
{
    coloane(lvw, 13);
    coloane(lvwIesiti, 17);
}

void frmAddCerere::InitCerereNoua()
{
    if (const std::optional<Row> r = BD().first(QStringLiteral("SELECT Denumire FROM Judete ORDER BY rowid")))
        scrieText(6, r->text(QStringLiteral("Denumire")));
    if (const std::optional<Row> r = BD().first(QStringLiteral("SELECT Denumire FROM Localitati ORDER BY rowid")))
        scrieText(5, r->text(QStringLiteral("Denumire")));
    dtpData[0]->setDate(QDate::currentDate());
    dtpData[1]->setDate(PrimaZiLunaUrmatoare(QDate::currentDate()));
    SetLucru().Bife.clear();
    SetLucru().ActeBife.clear();
}

bool frmAddCerere::IsLeapYear(int an)
{
    if ((an & 3) != 0)
        return false;
    if (an % 100 == 0)
        return an % 400 == 0;
    return true;
}

QDate frmAddCerere::PrimaZiLunaUrmatoare(const QDate& data)
{
    int zile = 31;
    switch (data.month()) {
    case 4: case 6: case 9: case 11: zile = 30; break;
    case 2: zile = IsLeapYear(data.year()) ? 29 : 28; break;
    default: break;
    }
    return data.addDays(zile - data.day() + 1);
}

void frmAddCerere::alegeCod(int indexCombo, qint64 cod)
{
    QComboBox* c = cboCerere[static_cast<std::size_t>(indexCombo)];
    int i = c->findData(cod);
    if (i < 0) {
        c->addItem(QString::number(cod), cod);
        i = c->count() - 1;
    }
    c->setCurrentIndex(i);
}

void frmAddCerere::scrieVenitPeMembru(const QString& exact)
{
    m_venitPeMembru = exact;
    const std::optional<Currency> v = Currency::parse(exact);
    scrieText(13, v ? TextVenitPeMembru(*v) : exact);
}

QString frmAddCerere::TextVenitPeMembru(Currency venit)
{
    return venit.roundedHalfEven(2).toPlainString();
}

QString frmAddCerere::VenitPeMembru() const
{
    return m_venitPeMembru;
}

void frmAddCerere::scrieText(int index, const QString& text)
{
    QLineEdit* t = txtCerere[static_cast<std::size_t>(index)];
    if (t->text() == text)
        return;
    // A stored text longer than today's limit is shown whole; the save tells the clerk.
    if (t->maxLength() < text.size())
        t->setMaxLength(static_cast<int>(text.size()));
    t->setText(text);
}

void frmAddCerere::AfisDate(const Row& c, const std::optional<Row>& familie)
{
    static const Row gol;
    const Row& f = familie ? *familie : gol;
    const auto text = [](const Row& r, const char* col) { return r.text(QString::fromLatin1(col)); };
    const auto combo = [this](int i, const QString& t) {
        QLineEdit* e = cboCerere[static_cast<std::size_t>(i)]->lineEdit();
        if (e->maxLength() < t.size())
            e->setMaxLength(static_cast<int>(t.size()));
        cboCerere[static_cast<std::size_t>(i)]->setEditText(t);
    };

    scrieText(0, textNumar(f, "NrDosar"));
    scrieText(1, textNumar(c, "NrCerere"));
    scrieText(29, text(f, "NrDosar2"));
    scrieText(30, text(c, "NrCerere2"));
    dtpData[0]->SetData(c.date(QStringLiteral("DataCerere")));
    combo(0, text(f, "Strada"));
    scrieText(2, text(f, "Nr"));
    scrieText(17, text(f, "Bloc"));
    scrieText(3, text(f, "Sc"));
    scrieText(4, text(f, "Ap"));
    scrieText(5, text(f, "Localitate"));
    scrieText(6, text(f, "Judet"));
    scrieText(7, text(f, "Telefon"));
    scrieText(8, text(f, "Mobil"));
    combo(6, text(f, "StradaR"));
    scrieText(20, text(f, "NrR"));
    scrieText(18, text(f, "BlocR"));
    scrieText(19, text(f, "ScR"));
    scrieText(21, text(f, "ApR"));
    scrieText(23, text(f, "LocalitateR"));
    scrieText(24, text(f, "JudetR"));
    if (!c.isNull(QStringLiteral("ReprLegal")))
        alegeCod(1, c.integer(QStringLiteral("ReprLegal")));
    if (!c.isNull(QStringLiteral("ModPlata")))
        alegeCod(2, c.integer(QStringLiteral("ModPlata")));
    scrieText(9, text(c, "NumeTitularCont"));
    scrieText(10, text(c, "Cont"));
    scrieText(11, text(c, "Banca"));
    if (const qint64 tip = c.integer(QStringLiteral("TipCerere")); tip != 0)
        alegeCod(3, tip);
    if (c.isNull(QStringLiteral("Stare")))
        cboCerere[4]->setCurrentIndex(-1);
    else
        alegeCod(4, c.integer(QStringLiteral("Stare")));
    scrieText(12, textSuma(c, "VenitTotal"));
    scrieVenitPeMembru(textSuma(c, "VenitPeMembru"));
    scrieText(14, textSuma(c, "Cuantum"));
    scrieText(15, textNumar(c, "NrMembrii"));
    scrieText(16, textNumar(c, "NrCopii"));
    dtpData[1]->SetData(c.date(QStringLiteral("DataStare")));
    combo(5, text(c, "MotivStare"));
    scrieText(22, c.isNull(QStringLiteral("LuniRetro")) ? QStringLiteral("0") : textNumar(c, "LuniRetro"));
    chkVmg->setChecked(c.boolean(QStringLiteral("VMG")));
    chkIncalzire->setChecked(c.boolean(QStringLiteral("Inc")));
    chkSupl->setChecked(c.boolean(QStringLiteral("Supl")));
    // Requested benefits: "1" in the first three places ticks a box; nothing clears one.
    const QString solicita = text(c, "A1Solicita");
    QCheckBox* const bife[] = {chkVmg_s, chkIncalzire_s, chkSupl_s};
    for (qsizetype i = 0; i < std::min<qsizetype>(solicita.size(), 3); ++i)
        if (solicita[i] == u'1')
            bife[i]->setChecked(true);
    IncarcaDateCerere(BD(), c, SetLucru());
}

void frmAddCerere::AfisMembrii()
{
    const MembriIncarcati m = IncarcaMembri(BD(), m_cerereId, *m_liste);
    SetLucru().MembriCerere = m.membri;
    lvw->setUpdatesEnabled(false);
    QList<QTreeWidgetItem*> randuri;
    randuri.reserve(static_cast<qsizetype>(m.membri.size()));
    for (std::size_t i = 0; i < m.membri.size(); ++i) {
        const MembruCerere& x = m.membri[i];
        auto* it = new QTreeWidgetItem;
        it->setText(0, QString::number(x.MembruID));
        it->setText(1, x.Nume);
        it->setText(2, x.Prenume);
        it->setText(3, x.CNP);
        it->setText(4, m.coloanaOcupatie[i]);
        it->setText(5, x.RudenieText);
        it->setText(10, x.DataNasteriiText);
        it->setText(11, x.SerieBI);
        it->setText(12, x.NrBI);
        randuri << it;
    }
    lvw->addTopLevelItems(randuri);
    lvw->setUpdatesEnabled(true);
    activeazaButoaneMembri();
}

void frmAddCerere::VerificaNrCopii(const Row& cerere)
{
    // The children counted as the calculation counts them (without its reference data).
    FaraDateCalcul faraDate;
    const RezultatCalcul r = CalculeazaCuantum(
        IntrareDinSetLucru(SetLucru(), Currency(), 0, QDate(), LunaSetata, AnSetat), faraDate);
    const qint64 salvat = cerere.integer(QStringLiteral("NrCopii"));
    scrieText(16, QString::number(r.NrCopii));
    if (r.NrCopii != salvat)
        ui().message(QStringLiteral("Numarul de copii salvati in baza de date este diferit\r\nsi se va recalcula."),
                     MsgIcon::Warning);
}

void frmAddCerere::AfisIesiti()
{
    SetLucru().MembriIesiti = IncarcaIesiti(BD(), m_cerereId, *m_liste);
    for (const MembruIesit& m : SetLucru().MembriIesiti)
        arataIesit(m);
}

void frmAddCerere::arataIesit(const MembruIesit& m)
{
    auto* it = new QTreeWidgetItem(lvwIesiti);
    it->setText(0, QString::number(m.MembruID));
    for (int c = 1; c <= 12; ++c)
        it->setText(c, m.Coloane[static_cast<std::size_t>(c)]);
    it->setText(13, QString::number(m.RudenieID));
    it->setText(14, QString::number(m.MotivID));
    it->setText(15, TextSuma(m.Suma));
    it->setText(16, QString::number(m.TipValuta));
    for (int c = 1; c <= 16; ++c)
        it->setForeground(c, QColor(255, 0, 0));
}

// ---------------------------------------------------------------------------
// Values of the fields

Currency frmAddCerere::ValoareCamp(const QLineEdit* camp)
{
    return Functii::ValoareCy(camp->text().trimmed());
}

QString frmAddCerere::TextSuma(Currency suma)
{
    return suma.toPlainString();
}

int frmAddCerere::Cod(int indexCombo) const
{
    const QComboBox* c = cboCerere[static_cast<std::size_t>(indexCombo)];
    return c->currentIndex() >= 0 ? c->currentData().toInt() : 0;
}

QDate frmAddCerere::DataCerere() const
{
    return dtpData[0]->Data();
}

QDate frmAddCerere::DataStare() const
{
    return dtpData[1]->Data();
}

Currency frmAddCerere::SumaVenituri(const std::array<Currency, SetLucruCerere::NrVenituri>& venituri)
{
    Currency s;
    for (std::size_t i = 0; i + 1 < venituri.size(); ++i)
        s += venituri[i];
    return s;
}

// ---------------------------------------------------------------------------
// Members list and amount

void frmAddCerere::AfisRandMembru(int mod)
{
    const auto& membri = SetLucru().MembriCerere;
    if (ElemMat < 0 || static_cast<std::size_t>(ElemMat) >= membri.size())
        return;
    const MembruCerere& m = membri[static_cast<std::size_t>(ElemMat)];
    QTreeWidgetItem* it = nullptr;
    if (mod == 1) {
        it = new QTreeWidgetItem(lvw);
    } else {
        it = lvw->topLevelItem(ElemMat);
        if (!it)
            return;
    }
    it->setText(0, QString::number(m.MembruID));
    it->setText(1, m.Nume);
    it->setText(2, m.Prenume);
    it->setText(3, m.CNP);
    it->setText(4, m.OcupatieText);
    it->setText(5, m.RudenieText);
    if (m.Data18Ani.isValid())
        it->setText(8, Functii::TextDataScurta(m.Data18Ani));
    it->setText(9, m.Motiv);
    it->setText(10, m.DataNasteriiText);
    it->setText(11, m.SerieBI);
    it->setText(12, m.NrBI);
}

void frmAddCerere::ActualizeazaNrMembri()
{
    const auto& membri = SetLucru().MembriCerere;
    const int randuri = lvw->topLevelItemCount();
    if (!membri.empty() && static_cast<int>(membri.size()) != randuri)
        ui().message(QStringLiteral("Exceptie Tarv in Calcule: Nr Membrii din lista este diferite de cel din matrice. "
                                    "Sunati la 0700-111222"));
    scrieText(15, QString::number(randuri));
    ActualizeazaCuantum();
}

void frmAddCerere::ActualizeazaCuantum()
{
    if (m_incarcare)
        return; // the load shows the stored amount
    try {
        const Currency c = CalculCuantum(SetLucru(), m_venitPeMembru, Cod(3), DataStare(), txtCerere[16]);
        scrieText(14, TextSuma(c));
    } catch (const DbError& e) {
        showError(e.number(), e.description());
    }
}

// ---------------------------------------------------------------------------
// Field events

void frmAddCerere::txtCerere_Change(int index)
{
    const Currency membri = ValoareCamp(txtCerere[15]);
    if (membri > Currency())
        scrieVenitPeMembru(TextSuma(ValoareCamp(txtCerere[12]) / membri));
    if (index == 12)
        ActualizeazaCuantum();
}

void frmAddCerere::cboCerere_Click(int index)
{
    if (index == 2)
        picPlata->setVisible(Cod(2) == 2);
    else if (index == 3 || index == 4)
        ActualizeazaCuantum();
}

void frmAddCerere::cboCerere_LostFocus(int index)
{
    if (index == 0) {
        const QString t = cboCerere[0]->currentText();
        if (!t.isEmpty()) {
            const QString corectat = Functii::PrimaLiteraMare(t);
            if (corectat != t)
                cboCerere[0]->setEditText(corectat);
        }
    } else if (index == 3 || index == 4) {
        ActualizeazaCuantum();
    }
}

void frmAddCerere::dtpData_Change(int index)
{
    if (index != 0)
        return;
    const QDate d = DataCerere();
    if (d.isValid())
        dtpData[1]->setDate(PrimaZiLunaUrmatoare(d));
}

void frmAddCerere::opt_Click(int index)
{
    picAdresa->setCurrentWidget(index == 0 ? Picture1 : Picture3);
}

bool frmAddCerere::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut) {
        const auto* fe = static_cast<QFocusEvent*>(event);
        for (int i = 0; i < 7; ++i)
            if (watched == cboCerere[static_cast<std::size_t>(i)] && fe->reason() != Qt::PopupFocusReason)
                cboCerere_LostFocus(i);
        if (fe->reason() != Qt::PopupFocusReason && !m_incarcare && isVisible()) {
            if (watched == txtCerere[0] && !txtCerere[0]->text().trimmed().isEmpty())
                VerificaNrDosar();
            else if (watched == txtCerere[1] && !txtCerere[1]->text().trimmed().isEmpty())
                VerificaNrCerere();
        }
    } else if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (watched == lvw && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
            cmdEdit_Click();
            return true;
        }
        if (watched == lvwIesiti && key == Qt::Key_Delete) {
            lvwIesiti_KeyDown(key);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------
// Members and members who left

int frmAddCerere::RandSelectatMembri() const
{
    QTreeWidgetItem* it = lvw->currentItem();
    if (!it || !it->isSelected())
        return -1;
    return lvw->indexOfTopLevelItem(it);
}

void frmAddCerere::activeazaButoaneMembri()
{
    const bool are = lvw->topLevelItemCount() > 0;
    cmdEdit->setEnabled(are);
    cmdDelete->setEnabled(are);
}

bool frmAddCerere::verificaTip()
{
    if (Cod(3) != 0)
        return true;
    ui().message(QStringLiteral("Introduceti tipul de alocatie!"));
    cboCerere[3]->setFocus();
    return false;
}

void frmAddCerere::cmdAdd_Click()
{
    if (!verificaTip())
        return;
    Adaug = 1;
    ESTE_OK = false;
    ArataDialog(DialogGospodarie::Membru);
    if (!ESTE_OK)
        return;
    AfisRandMembru(1);
    if (const int n = lvw->topLevelItemCount(); n > 0) {
        QTreeWidgetItem* ultim = lvw->topLevelItem(n - 1);
        lvw->scrollToItem(ultim);
        lvw->setCurrentItem(ultim);
        lvw->setFocus();
    }
    ActualizeazaNrMembri();
    activeazaButoaneMembri();
    // A person added back after leaving is no longer among the members who left.
    if (const int n = lvw->topLevelItemCount(); n > 0) {
        const qint64 x = lvw->topLevelItem(n - 1)->text(0).toLongLong();
        auto& iesiti = SetLucru().MembriIesiti;
        if (x > 0) {
            for (int i = static_cast<int>(iesiti.size()) - 1; i >= 0; --i) {
                if (iesiti[static_cast<std::size_t>(i)].MembruID == x) {
                    iesiti.erase(iesiti.begin() + i);
                    delete lvwIesiti->takeTopLevelItem(i);
                    break;
                }
            }
        }
    }
}

void frmAddCerere::cmdEdit_Click()
{
    if (!verificaTip())
        return;
    if (lvw->topLevelItemCount() == 0)
        return;
    const int r = RandSelectatMembri();
    if (r < 0) {
        ui().message(QStringLiteral("Selectati o cerere"), MsgIcon::Information);
        return;
    }
    ElemMat = r;
    Adaug = 2;
    ESTE_OK = false;
    ArataDialog(DialogGospodarie::Membru);
    if (ESTE_OK) {
        AfisRandMembru(2);
        ActualizeazaNrMembri();
    }
}

void frmAddCerere::cmdDelete_Click()
{
    if (lvw->topLevelItemCount() == 0)
        return;
    const int r = RandSelectatMembri();
    if (r < 0) {
        ui().message(QStringLiteral("Selectati o cerere"));
        return;
    }
    QTreeWidgetItem* rand = lvw->topLevelItem(r);
    if (!ui().yesNo(QStringLiteral("Sigur doriti sa eliminati datele persoanei ") + rand->text(1) + u' ' + rand->text(2)
                        + QStringLiteral(" din aceasta cerere?"),
                    MsgIcon::None))
        return;
    // The reason, the income and its currency; the removal goes on however the dialog closes.
    ArataDialog(DialogGospodarie::Motiv);
    MutaInIesiti();
    Functii::StergeElement(SetLucru().MembriCerere, r);
    delete lvw->takeTopLevelItem(r);
    if (const int n = lvw->topLevelItemCount(); n > 0) {
        QTreeWidgetItem* urmator = lvw->topLevelItem(std::min(r, n - 1));
        lvw->scrollToItem(urmator);
        lvw->setCurrentItem(urmator);
    }
    activeazaButoaneMembri();
    lvw->setFocus();
    ActualizeazaNrMembri();
}

void frmAddCerere::MutaInIesiti()
{
    const int p = RandSelectatMembri();
    const auto& membri = SetLucru().MembriCerere;
    if (p < 0 || static_cast<std::size_t>(p) >= membri.size())
        return;
    const QTreeWidgetItem* rand = lvw->topLevelItem(p);
    const MembruCerere& m = membri[static_cast<std::size_t>(p)];
    MembruIesit iesit;
    iesit.MembruID = rand->text(0).toLongLong();
    for (int c = 1; c <= 12; ++c)
        iesit.Coloane[static_cast<std::size_t>(c)] = rand->text(c);
    iesit.RudenieID = m.RudenieID;
    iesit.MotivID = m.MotivID;
    iesit.Suma = m.suma;
    iesit.TipValuta = m.TipValuta;
    SetLucru().MembriIesiti.push_back(iesit);
    arataIesit(iesit);
}

void frmAddCerere::lvwIesiti_KeyDown(int key)
{
    if (key != Qt::Key_Delete || lvwIesiti->topLevelItemCount() == 0)
        return;
    QTreeWidgetItem* it = lvwIesiti->currentItem();
    if (!it || !it->isSelected())
        return;
    const int i = lvwIesiti->indexOfTopLevelItem(it);
    auto& iesiti = SetLucru().MembriIesiti;
    if (i >= 0 && static_cast<std::size_t>(i) < iesiti.size())
        iesiti.erase(iesiti.begin() + i);
    delete lvwIesiti->takeTopLevelItem(i);
}

// ---------------------------------------------------------------------------
// Household dialogs

void frmAddCerere::ArataDialog(DialogGospodarie dialog)
{
    SetLucruCerere& set = SetLucru();
    if (dialog == DialogGospodarie::Membru) {
        // The member editor stores into the working set and says where.
        frmAddMembru membru(set, Adaug, ElemMat, this);
        ui().execDialog(membru);
        activateWindow();
        ESTE_OK = membru.ESTE_OK_Cerere();
        if (ESTE_OK)
            ElemMat = membru.ElemMat();
        return;
    }
    std::unique_ptr<QDialog> w;
    switch (dialog) {
    case DialogGospodarie::Motiv:
        w = std::make_unique<frmMotiv>(set, RandSelectatMembri(), this);
        break;
    case DialogGospodarie::Venituri:
        w = std::make_unique<frmAddVenituri>(set, this);
        break;
    case DialogGospodarie::Bife:
        w = std::make_unique<frmBife>(set, this);
        break;
    case DialogGospodarie::Locuinta:
        w = std::make_unique<frmAddLocuinta>(set, this);
        break;
    case DialogGospodarie::Acte:
        w = std::make_unique<frmAddActe>(set, this);
        break;
    case DialogGospodarie::Membru:
        return;
    }
    ui().execDialog(*w);
    activateWindow();
}

void frmAddCerere::cmdVenit_Click()
{
    Adaug = m_modCerere;
    ArataDialog(DialogGospodarie::Venituri);
    // Saved or not, the total follows the working set.
    scrieText(12, TextSuma(SumaVenituri(SetLucru().VenituriCerere)));
    ActualizeazaCuantum();
}

void frmAddCerere::cmdBife_Click()
{
    ArataDialog(DialogGospodarie::Bife);
    ActualizeazaNrMembri();
}

void frmAddCerere::cmdLocuinta_Click()
{
    Adaug = m_modCerere;
    ArataDialog(DialogGospodarie::Locuinta);
}

void frmAddCerere::cmdActe_Click()
{
    ArataDialog(DialogGospodarie::Acte);
}

// ---------------------------------------------------------------------------
// Timer, Cancel and closing

void frmAddCerere::Timer1_Timer()
{
    const int n = lvw->topLevelItemCount();
    for (int i = 0; i < n && i < lvw->topLevelItemCount(); ++i) {
        QTreeWidgetItem* it = lvw->topLevelItem(i);
        if (it->text(0) != m_targetId)
            continue;
        Timer1->stop();
        lvw->setCurrentItem(it);
        it->setSelected(true);
        cmdEdit_Click();
    }
}

CampuriCerere frmAddCerere::Campuri() const
{
    CampuriCerere c;
    c.ModCerere = m_modCerere;
    c.CerereID = m_cerereId;
    if (m_recCerere)
        c.FamilieID = m_recCerere->integer(QStringLiteral("FamilieID"));
    for (std::size_t i = 0; i < txtCerere.size(); ++i)
        if (txtCerere[i])
            c.txtCerere[i] = txtCerere[i]->text();
    // The income per member is shown rounded; the check and the save take it whole.
    c.txtCerere[13] = m_venitPeMembru;
    for (std::size_t i = 0; i < cboCerere.size(); ++i) {
        const QComboBox* b = cboCerere[i];
        c.textCerere[i] = b->currentText();
        // A typed text that matches no entry is no choice.
        if (b->currentIndex() >= 0 && (!b->isEditable() || b->itemText(b->currentIndex()) == b->currentText()))
            c.codCerere[i] = b->currentData().toInt();
    }
    c.dtpData = {DataCerere(), DataStare()};
    c.chkVmg = chkVmg->isChecked();
    c.chkIncalzire = chkIncalzire->isChecked();
    c.chkSupl = chkSupl->isChecked();
    c.chkVmg_s = chkVmg_s->isChecked();
    c.chkIncalzire_s = chkIncalzire_s->isChecked();
    c.chkSupl_s = chkSupl_s->isChecked();
    c.randuriLvw = lvw->topLevelItemCount();
    return c;
}

bool frmAddCerere::VerificaNrDosar()
{
    try {
        return kestrova::VerificaNrDosar(BD(), Campuri());
    } catch (const DbError& e) {
        showError(e.number(), e.description());
        return false;
    }
}

bool frmAddCerere::VerificaNrCerere()
{
    try {
        return kestrova::VerificaNrCerere(BD(), Campuri());
    } catch (const DbError& e) {
        showError(e.number(), e.description());
        return false;
    }
}

void frmAddCerere::cmdOK_Click()
{
    if (!m_incarcareCompleta || !Functii::VerificaBD())
        return;
    const Salvare s = SalveazaCerere(BD(), Campuri(), SetLucru());
    switch (s.rezultat) {
    case RezultatSalvare::Salvat:
        m_cerereId = s.CerereID;
        accept();
        break;
    case RezultatSalvare::Inchide:
        reject();
        break;
    case RezultatSalvare::Oprit:
        mutaFocus(s.tinta);
        break;
    case RezultatSalvare::Eroare:
        break; // the error was shown; what the clerk typed stays
    }
}

void frmAddCerere::mutaFocus(const Tinta& tinta)
{
    QWidget* w = nullptr;
    switch (tinta.control) {
    case Tinta::Control::Txt:
        w = txtCerere[static_cast<std::size_t>(tinta.index)];
        break;
    case Tinta::Control::Data:
        w = dtpData[static_cast<std::size_t>(tinta.index)];
        break;
    case Tinta::Control::Combo:
        w = cboCerere[static_cast<std::size_t>(tinta.index)];
        break;
    case Tinta::Control::CmdAdd:
        w = cmdAdd;
        break;
    case Tinta::Control::Lvw:
        w = lvw;
        if (QTreeWidgetItem* it = tinta.index >= 0 ? lvw->topLevelItem(tinta.index) : nullptr) {
            lvw->setCurrentItem(it);
            lvw->scrollToItem(it);
        }
        break;
    case Tinta::Control::Niciunul:
        return;
    }
    if (!w)
        return;
    // A field of the address that is not shown: its address is shown first.
    if (Picture1->isAncestorOf(w))
        opt[0]->setChecked(true);
    else if (Picture3->isAncestorOf(w))
        opt[1]->setChecked(true);
    // The message box just closed: the window takes the keyboard back.
    activateWindow();
    w->setFocus();
}

void frmAddCerere::cmdCancel_Click()
{
    if (!Renuntare::confirma(this))
        return;
    reject();
}

void frmAddCerere::done(int r)
{
    Timer1->stop();
    Form_Unload();
    QDialog::done(r);
}

void frmAddCerere::Form_Unload()
{
    SetLucru().Goleste();
}

} // namespace kestrova
