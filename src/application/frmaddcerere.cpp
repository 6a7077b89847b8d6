#include "application/frmaddcerere.h"

#include "application/calculcuantum.h"
#include "application/datecalculbd.h"
#include "core/functii.h"
#include "core/globals.h"
#include "household/comun.h"
#include "household/frmaddacte.h"
#include "household/frmaddlocuinta.h"
#include "household/frmaddmembru.h"
#include "household/frmaddvenituri.h"
#include "household/frmbife.h"
#include "household/frmmotiv.h"
#include "platform/ui/intrebareireversibila.h"
#include "platform/ui/butoane.h"
#include "platform/ui/culoarefocus.h"
#include "core/listedategen.h"
#include "platform/db/citireunitara.h"
#include "platform/ui/dataoptionala.h"
#include "platform/ui/ecran.h"
#include "platform/ui/listacodata.h"
#include "platform/ui/masuri.h"
#include "platform/ui/panoulistare.h"
#include "platform/ui/fieldbehaviour.h"
#include "platform/ui/ordinetab.h"
#include "platform/ui/renuntare.h"
#include "platform/ui/ui.h"
#include "platform/ui/valoaretinuta.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDateEdit>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QScreen>
#include <QStyle>
#include <QStackedWidget>
#include <QTextDocument>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <iterator>
#include <memory>

namespace kestrova {

namespace {

frmAddCerere* g_instanta = nullptr;

// The fields of the residence address, made with its page.
constexpr Camp CampuriResedinta[] = {Camp::NrR, Camp::BlocR, Camp::ScR, Camp::ApR, Camp::LocalitateR, Camp::JudetR};

bool esteResedinta(Camp camp)
{
    return std::find(std::begin(CampuriResedinta), std::end(CampuriResedinta), camp) != std::end(CampuriResedinta);
}

// A caption of one line of plain text. QLabel measures its text three times
// when its size hints are first asked (at any width, on one line, wrapped as
// narrow as it goes); a caption that never wraps measures the same each time,
// so it is measured once, while its text, font and alignment stay as measured.
class Eticheta : public QLabel {
public:
    Eticheta(const QString& text, QWidget* parent) : QLabel(text, parent) {}

    QSize sizeHint() const override { return simpla() ? marime() : QLabel::sizeHint(); }
    QSize minimumSizeHint() const override { return simpla() ? marime() : QLabel::minimumSizeHint(); }

private:
    bool simpla() const
    {
        const Qt::TextFormat f = textFormat();
        return !wordWrap() && (f == Qt::PlainText || (f == Qt::AutoText && !Qt::mightBeRichText(text())))
            && indent() < 0 && frameWidth() == 0 && !buddy() && pixmap().isNull() && !(alignment() & Qt::AlignRight);
    }

    QSize marime() const
    {
        ensurePolished();
        const QMargins m = contentsMargins();
        const int extra = 2 * margin();
        const int aliniere =
            QStyle::visualAlignment(text().isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight, alignment())
            & ~(Qt::AlignVCenter | Qt::AlignHCenter);
        if (!m_masurat || text() != m_text || font() != m_font || aliniere != m_aliniere) {
            m_text = text();
            m_font = font();
            m_aliniere = aliniere;
            const int latime = 2000 - extra - m.left() - m.right();
            m_masura = fontMetrics().boundingRect(0, 0, latime, 2000, aliniere, m_text).size();
            m_masurat = true;
        }
        return (m_masura + QSize(extra + m.left() + m.right(), extra + m.top() + m.bottom())).expandedTo(minimumSize());
    }

    mutable bool m_masurat = false;
    mutable QString m_text;
    mutable QFont m_font;
    mutable int m_aliniere = 0;
    mutable QSize m_masura;
};

QLabel* eticheta(const QString& text, QWidget* parent)
{
    return new Eticheta(text, parent);
}

QGroupBox* cadru(const QString& titlu, const char* nume, QWidget* parent)
{
    auto* g = new QGroupBox(titlu, parent);
    g->setObjectName(QString::fromLatin1(nume));
    return g;
}

// A check that reads the database; a database error is shown and fails it.
template <typename F>
bool verificareFaraEroareBD(F verifica)
{
    try {
        return verifica();
    } catch (const DbError& e) {
        showError(e.number(), e.description());
        return false;
    }
}

// The layout of a strip of boxes standing side by side, edge to edge.
QHBoxLayout* fasie(QWidget* w)
{
    auto* l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    return l;
}

// The list is as wide as the columns it shows, so the window makes room
// for them; only the members who left scroll to their hidden codes.
void latimeMinima(QTreeWidget* lista)
{
    // Once the editor shows, a longer text widens its column alone: the list
    // scrolls sideways and the editor's parts keep their width.
    if (lista->window()->isVisible())
        return;
    // Never wider than the screen leaves room for: past that the list
    // scrolls sideways, and the window stays whole on a small screen.
    int latime = LatimeColoaneVizibile(lista);
    if (const QScreen* ecran = lista->screen())
        latime = std::min(latime, ecran->availableGeometry().width() - Twips(1200));
    lista->setMinimumWidth(latime);
}

void coloane(QTreeWidget* lista, int nr)
{
    const auto& titluri = eticheteeditor::ColoaneMembri;
    // Widths in twips; the columns the members list leaves empty are narrower,
    // so the birth date and the identity document show without scrolling.
    static const int latimi[] = {0, 1500, 1600, 1800, 2500, 2300, 900, 1300, 1300, 1700, 1900, 800, 1000, 0, 0, 0, 0};
    QStringList h;
    for (int i = 0; i < nr; ++i)
        h << QString::fromLatin1(titluri[std::size_t(i)]);
    lista->setColumnCount(nr);
    lista->setHeaderLabels(h);
    // The birth date is written out with its month's name: the longest month.
    QStringList nasteri;
    for (int luna = 1; luna <= 12; ++luna)
        nasteri << Functii::TextDataLunga(QDate(2000, luna, 28));
    for (int i = 0; i < nr; ++i) {
        if (latimi[i] == 0) {
            lista->setColumnHidden(i, true);
            continue;
        }
        lista->setColumnWidth(i, Twips(latimi[i]));
        // Values of a known shape whole, and every heading.
        LatesteColoana(lista, i,
                       i == 3    ? QStringList{QStringLiteral("0000000000000")}
                       : i == 8  ? QStringList{QStringLiteral("00.00.0000")}
                       : i == 10 ? nasteri
                                 : QStringList{});
    }
    latimeMinima(lista);
}

// Every shown column as wide as its widest cell (names, occupations,
// kinships), never narrower than it was.
void latimiDupaRanduri(QTreeWidget* lista)
{
    for (int c = 0; c < lista->columnCount(); ++c) {
        if (lista->isColumnHidden(c))
            continue;
        QStringList texte;
        for (int r = 0; r < lista->topLevelItemCount(); ++r)
            texte << lista->topLevelItem(r)->text(c);
        LatesteColoana(lista, c, texte);
    }
    latimeMinima(lista);
}

QTreeWidget* listaMembri(QWidget* parent, const char* nume)
{
    QTreeWidget* l = ListaRaport(parent, nume);
    l->header()->setStretchLastSection(false);
    return l;
}

// One address: the street list, then number, block, staircase and flat, the
// locality and the county.
QWidget* panouAdresa(QWidget* parent, const char* nume, ListaCodata* strada, const std::array<QLineEdit*, 6>& campuri)
{
    auto* p = new QWidget(parent);
    p->setObjectName(QString::fromLatin1(nume));
    auto* g = new QGridLayout(p);
    g->setContentsMargins(0, 0, 0, 0);
    g->addWidget(eticheta(QStringLiteral("Sat/Str"), p), 0, 0);
    g->addWidget(strada, 0, 1, 1, 7);
    const char* const titluri[] = {"Nr", "Bloc", "Sc", "Ap"};
    for (int i = 0; i < 4; ++i) {
        g->addWidget(eticheta(QString::fromLatin1(titluri[i]), p), 1, i * 2);
        g->addWidget(campuri[static_cast<std::size_t>(i)], 1, i * 2 + 1);
    }
    g->addWidget(eticheta(QStringLiteral("Localitatea(*):"), p), 2, 0);
    g->addWidget(campuri[4], 2, 1, 1, 7);
    g->addWidget(eticheta(QStringLiteral("Judetul(*):"), p), 3, 0);
    g->addWidget(campuri[5], 3, 1, 1, 7);
    return p;
}

} // namespace

// ---------------------------------------------------------------------------
// Construction

frmAddCerere::frmAddCerere(ModEditare modCerere, qint64 cerereId, QWidget* parent)
    : QDialog(parent), m_modCerere(modCerere), m_cerereId(modCerere == ModEditare::Modificare ? cerereId : 0)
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
    // The residence address, also while its page is not made.
    renuntare->adaugaStare([this] {
        QStringList t{textLista(Lista::StradaR)};
        for (Camp c : CampuriResedinta)
            t << textCamp(c);
        return t.join(u'\n');
    });
    // The text field or list that has the focus shows it in light cyan, as in
    // the household editors (a palette, not a style sheet: a style sheet on the
    // window would polish each of its hundred controls through the style sheet).
    for (QLineEdit* t : txtCerere)
        if (t)
            CuloareFocus(t);
    for (ListaCodata* c : cboCerere)
        if (c)
            CuloareFocus(c);
}

frmAddCerere::~frmAddCerere()
{
    if (g_instanta == this) {
        g_instanta = nullptr;
        Form_Unload();
    }
    // The dialog hides as QDialog's destructor runs, and the field with the
    // focus then says it lost it (a typed total's editingFinished): this
    // window's own members are gone by then, so none of its slots may run.
    for (QObject* c : findChildren<QObject*>())
        disconnect(c, nullptr, this, nullptr);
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
    frmAddCerere editor(ModEditare::Modificare, cerereId, parent);
    editor.DeschideMembruAutomat(targetId);
    return ui().execDialog(editor) == QDialog::Accepted;
}

void frmAddCerere::construieste()
{
    // The residence address's fields come with its page (construiesteResedinta).
    for (int i = 0; i <= 30; ++i) {
        if ((i >= 25 && i <= 28) || esteResedinta(static_cast<Camp>(i)))
            continue;
        txtCerere[static_cast<std::size_t>(i)] = new QLineEdit(this);
        txtCerere[static_cast<std::size_t>(i)]->setObjectName(QStringLiteral("txtCerere_%1").arg(i));
    }
    // Street, reason and residence street keep a typed text; the others are
    // coded lists, a code chosen from them.
    for (int i = 0; i < 7; ++i) {
        if (static_cast<Lista>(i) == Lista::StradaR)
            continue;
        auto* c = new ListaCodata(this);
        c->setObjectName(QStringLiteral("cboCerere_%1").arg(i));
        c->installEventFilter(this);
        if (static_cast<Lista>(i) == Lista::Strada || static_cast<Lista>(i) == Lista::MotivStare)
            c->textLiber();
        cboCerere[static_cast<std::size_t>(i)] = c;
    }
    for (int i = 0; i < 2; ++i) {
        // The date field that may be empty, as in every editor.
        auto* d = new DataOptionala(this);
        d->setObjectName(QStringLiteral("dtpData_%1").arg(i));
        dtpData[static_cast<std::size_t>(i)] = d;
    }
    // The computed fields only receive values.
    for (const CampEditor& d : CampuriEditor)
        if (d.calculat || d.camp == Camp::VenitPeMembru)
            txt(d.camp)->setReadOnly(true);
    FieldBehaviour::numar(txt(Camp::VenitTotal), FormatTastat(DescriereCamp(Camp::VenitTotal), CifreSuma));
    txt(Camp::LuniRetro)->setText(QStringLiteral("0"));

    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(Twips(120), Twips(90), Twips(120), Twips(90));
    l->setSpacing(Twips(60));
    // On a screen too short for the whole window (a laptop's 768 rows) the
    // parts above the OK row scroll, and the OK row stays in sight.
    auto* parti = new QWidget(this);
    parti->setObjectName(QStringLiteral("picParti"));
    auto* lp = new QVBoxLayout(parti);
    lp->setContentsMargins(0, 0, 0, 0);
    lp->setSpacing(Twips(60));
    lp->addWidget(construiesteAntet());
    lp->addWidget(construiesteAdresa());
    lp->addWidget(construiesteCerere());
    lp->addWidget(construiesteMembri(), 1);
    scrParti = new PartiDerulante(parti, this);
    l->addWidget(scrParti, 1);
    InitListe();
    const BaraOkRenunt jos =
        CreeazaBaraOkRenunt(this, {.ok = QStringLiteral("OK"), .sugestieOk = QString(), .sugestieRenunt = QString()});
    cmdOK = jos.cmdOK;
    cmdCancel = jos.cmdCancel;
    // OK is pressed by Alt+O, as in every other window.
    cmdOK->setShortcut(QKeySequence(Qt::ALT | Qt::Key_O));
    // Enabled once the application is loaded whole (Form_Load).
    cmdOK->setEnabled(false);
    l->addWidget(jos.bara);
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(250);
}

QWidget* frmAddCerere::construiesteAntet()
{
    auto* w = new QWidget(this);
    auto* l = fasie(w);

    auto* fraDosar = cadru(QStringLiteral("Nr. dosar/cerere"), "fraDosar", w);
    auto* ld = new QHBoxLayout(fraDosar);
    ld->addWidget(txt(Camp::NrDosar));
    ld->addWidget(eticheta(QStringLiteral("/"), fraDosar));
    ld->addWidget(txt(Camp::NrCerere));
    auto* fraDosar2 = cadru(QStringLiteral("Nr. nou dosar/cerere"), "fraDosar2", w);
    auto* ld2 = new QHBoxLayout(fraDosar2);
    ld2->addWidget(txt(Camp::NrDosar2));
    ld2->addWidget(eticheta(QStringLiteral("/"), fraDosar2));
    ld2->addWidget(txt(Camp::NrCerere2));
    // The frames' captions name the pairs, the "/" between them names none:
    // each field carries its own name for the messages that name it.
    for (Camp c : {Camp::NrDosar, Camp::NrCerere, Camp::NrDosar2, Camp::NrCerere2}) {
        txt(c)->setFixedWidth(Twips(1300));
        txt(c)->setAccessibleName(QString::fromLatin1(DescriereCamp(c).eticheta));
    }

    auto* fraCerere = new QGroupBox(QStringLiteral("Cererea"), w);
    auto* lc = new QGridLayout(fraCerere);
    lc->addWidget(eticheta(QString::fromLatin1(eticheteeditor::DataCerere), fraCerere), 0, 0);
    lc->addWidget(dtpData[0], 0, 1);
    lc->addWidget(eticheta(QString::fromLatin1(eticheteeditor::TipCerere), fraCerere), 0, 2);
    lc->addWidget(cbo(Lista::TipCerere), 0, 3);
    lc->setColumnStretch(3, 1);
    dtpData[0]->setFixedWidth(Twips(1650));
    cbo(Lista::TipCerere)->setMinimumWidth(Twips(5200));

    l->addWidget(fraDosar);
    l->addWidget(fraDosar2);
    l->addWidget(fraCerere, 1);
    return w;
}

QWidget* frmAddCerere::construiesteAdresa()
{
    auto* w = new QWidget(this);
    auto* l = fasie(w);

    // The two addresses share one place; the option buttons switch between them.
    auto* fraAdresa = cadru(QStringLiteral("Adresa"), "fraAdresa", w);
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

    // The residence address is made when it is first shown (construiesteResedinta):
    // the two pages are alike, so the place is as large before as after.
    picAdresa = new QStackedWidget(fraAdresa);
    Picture1 = panouAdresa(picAdresa, "Picture1", cbo(Lista::Strada),
                           {txt(Camp::Nr), txt(Camp::Bloc), txt(Camp::Sc), txt(Camp::Ap), txt(Camp::Localitate),
                            txt(Camp::Judet)});
    picAdresa->addWidget(Picture1);
    la->addWidget(picAdresa);

    auto* fraPlata = cadru(QStringLiteral("Contact si plata"), "fraPlata", w);
    auto* g = new QGridLayout(fraPlata);
    g->addWidget(eticheta(QStringLiteral("Telefon:"), fraPlata), 0, 0);
    auto* tel = new QHBoxLayout;
    tel->addWidget(txt(Camp::Telefon));
    tel->addWidget(eticheta(QStringLiteral("Mobil:"), fraPlata));
    tel->addWidget(txt(Camp::Mobil));
    g->addLayout(tel, 0, 1);
    g->addWidget(eticheta(QString::fromLatin1(eticheteeditor::ReprLegal), fraPlata), 1, 0);
    g->addWidget(cbo(Lista::ReprLegal), 1, 1);
    g->addWidget(eticheta(QString::fromLatin1(eticheteeditor::ModPlata), fraPlata), 2, 0);
    g->addWidget(cbo(Lista::ModPlata), 2, 1);
    picPlata = new QWidget(fraPlata);
    picPlata->setObjectName(QStringLiteral("picPlata"));
    auto* gp = new QGridLayout(picPlata);
    gp->setContentsMargins(0, 0, 0, 0);
    gp->addWidget(eticheta(QStringLiteral("Nume titular cont"), picPlata), 0, 0);
    gp->addWidget(txt(Camp::NumeTitularCont), 0, 1);
    gp->addWidget(eticheta(QStringLiteral("Numar cont bancar"), picPlata), 1, 0);
    gp->addWidget(txt(Camp::Cont), 1, 1);
    gp->addWidget(eticheta(QStringLiteral("Deschis la banca"), picPlata), 2, 0);
    gp->addWidget(txt(Camp::Banca), 2, 1);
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
    auto* l = fasie(w);

    auto* fraStare = cadru(QStringLiteral("Statut"), "fraStare", w);
    auto* g = new QGridLayout(fraStare);
    g->addWidget(eticheta(QString::fromLatin1(eticheteeditor::Stare), fraStare), 0, 0);
    g->addWidget(cbo(Lista::Stare), 0, 1);
    g->addWidget(dtpData[1], 0, 2);
    g->addWidget(eticheta(QStringLiteral("Motiv"), fraStare), 1, 0);
    g->addWidget(cbo(Lista::MotivStare), 1, 1, 1, 2);
    g->addWidget(eticheta(QStringLiteral("Nr luni retroactiv:"), fraStare), 2, 0);
    g->addWidget(txt(Camp::LuniRetro), 2, 1);
    txt(Camp::LuniRetro)->setMaximumWidth(Twips(700));
    cbo(Lista::Stare)->setMinimumWidth(Twips(2600));
    dtpData[1]->setFixedWidth(Twips(1650));
    g->setColumnStretch(1, 1);

    auto* fraAnexa = cadru(QStringLiteral("Anexa 1a beneficiaza/solicita :"), "fraAnexa", w);
    auto* ga = new QGridLayout(fraAnexa);
    const auto bifa = [fraAnexa](const char* text) { return new QCheckBox(QString::fromLatin1(text), fraAnexa); };
    chkVmg = bifa(eticheteeditor::Beneficii[0]);
    chkIncalzire = bifa(eticheteeditor::Beneficii[1]);
    chkSupl = bifa(eticheteeditor::Beneficii[2]);
    chkVmg_s = bifa(eticheteeditor::Solicitate[0]);
    chkIncalzire_s = bifa(eticheteeditor::Solicitate[1]);
    chkSupl_s = bifa(eticheteeditor::Solicitate[2]);
    chkVmg->setObjectName(QStringLiteral("chkVmg"));
    chkIncalzire->setObjectName(QStringLiteral("chkIncalzire"));
    chkSupl->setObjectName(QStringLiteral("chkSupl"));
    chkVmg_s->setObjectName(QStringLiteral("chkVmg_s"));
    chkIncalzire_s->setObjectName(QStringLiteral("chkIncalzire_s"));
    chkSupl_s->setObjectName(QStringLiteral("chkSupl_s"));
    ga->addWidget(eticheta(QString::fromLatin1(eticheteeditor::Beneficiaza), fraAnexa), 0, 0);
    ga->addWidget(chkVmg, 0, 1);
    ga->addWidget(chkIncalzire, 0, 2);
    ga->addWidget(chkSupl, 0, 3);
    ga->addWidget(eticheta(QString::fromLatin1(eticheteeditor::Solicita), fraAnexa), 1, 0);
    ga->addWidget(chkVmg_s, 1, 1);
    ga->addWidget(chkIncalzire_s, 1, 2);
    ga->addWidget(chkSupl_s, 1, 3);

    Picture2 = new QGroupBox(QStringLiteral("Venituri si cuantum"), w);
    Picture2->setObjectName(QStringLiteral("Picture2"));
    auto* gv = new QGridLayout(Picture2);
    gv->addWidget(eticheta(QStringLiteral("Total venituri"), Picture2), 0, 0);
    gv->addWidget(txt(Camp::VenitTotal), 0, 1);
    gv->addWidget(eticheta(QStringLiteral("lei"), Picture2), 0, 2);
    gv->addWidget(eticheta(QStringLiteral("Venit/membru"), Picture2), 1, 0);
    gv->addWidget(txt(Camp::VenitPeMembru), 1, 1);
    gv->addWidget(eticheta(QStringLiteral("lei"), Picture2), 1, 2);
    gv->addWidget(eticheta(QStringLiteral("Cuantum:"), Picture2), 2, 0);
    gv->addWidget(txt(Camp::Cuantum), 2, 1);
    gv->addWidget(eticheta(QStringLiteral("lei"), Picture2), 2, 2);
    // The original layout's width, or the widest amount's (already asked by the field) where wider.
    for (Camp c : {Camp::VenitTotal, Camp::VenitPeMembru, Camp::Cuantum})
        txt(c)->setFixedWidth(std::max(Twips(1400), txt(c)->minimumWidth()));
    QFont gros = txt(Camp::Cuantum)->font();
    gros.setBold(true);
    txt(Camp::Cuantum)->setFont(gros);

    auto* fraGospodarie = cadru(QStringLiteral("Gospodaria"), "fraGospodarie", w);
    auto* gg = new QGridLayout(fraGospodarie);
    cmdVenit = Buton(fraGospodarie, "cmdVenit", QString::fromLatin1(eticheteeditor::Venituri));
    cmdBife = Buton(fraGospodarie, "cmdBife", QString::fromLatin1(eticheteeditor::Bunuri));
    cmdLocuinta = Buton(fraGospodarie, "cmdLocuinta", QString::fromLatin1(eticheteeditor::Locuinta));
    // Alt+A is "Adaugare membru": the documents take Alt+C.
    cmdActe = Buton(fraGospodarie, "cmdActe", QString::fromLatin1(eticheteeditor::Acte));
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

void frmAddCerere::construiesteResedinta()
{
    if (Picture3)
        return;
    std::array<QLineEdit*, 6> campuri{};
    for (std::size_t i = 0; i < campuri.size(); ++i) {
        const int index = static_cast<int>(CampuriResedinta[i]);
        auto* t = new QLineEdit(this);
        t->setObjectName(QStringLiteral("txtCerere_%1").arg(index));
        txtCerere[static_cast<std::size_t>(index)] = t;
        campuri[i] = t;
    }
    auto* strada = new ListaCodata(this);
    strada->setObjectName(QStringLiteral("cboCerere_%1").arg(static_cast<int>(Lista::StradaR)));
    strada->installEventFilter(this);
    cboCerere[Index(Lista::StradaR)] = strada;
    Picture3 = panouAdresa(picAdresa, "Picture3", strada, campuri);
    picAdresa->addWidget(Picture3);

    // The fields as the window's others: focus colour, limits, the texts kept for them.
    for (Camp c : CampuriResedinta) {
        QLineEdit* t = campFacut(c);
        CuloareFocus(t);
        limiteaza(c);
        {
            const QSignalBlocker b(t);
            scrieText(c, m_texteResedinta[Index(c)]);
        }
        const int index = static_cast<int>(c);
        connect(t, &QLineEdit::textChanged, this, [this, index] { txtCerere_Change(index); });
    }
    CuloareFocus(strada);
    limiteaza(Lista::StradaR);
    scrieTextLista(Lista::StradaR, m_stradaR);
    OrdineTab(this);
}

QWidget* frmAddCerere::construiesteMembri()
{
    auto* w = new QWidget(this);
    auto* l = new QVBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);

    auto* fraMembri = cadru(QStringLiteral("Lista membrilor: "), "fraMembri", w);
    auto* lm = new QVBoxLayout(fraMembri);
    lvw = listaMembri(fraMembri, "lvw");
    lvw->installEventFilter(this);
    lvw->setMinimumHeight(Twips(2700)); // a household of eight without scrolling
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
    rand->addWidget(txt(Camp::NrMembrii));
    rand->addSpacing(Twips(240));
    rand->addWidget(eticheta(QStringLiteral("Nr copii"), fraMembri));
    rand->addWidget(txt(Camp::NrCopii));
    txt(Camp::NrMembrii)->setFixedWidth(Twips(700));
    txt(Camp::NrCopii)->setFixedWidth(Twips(700));
    lm->addLayout(rand);
    lblCopiiNenumarati = new QLabel(fraMembri);
    lblCopiiNenumarati->setObjectName(QStringLiteral("lblCopiiNenumarati"));
    lblCopiiNenumarati->setWordWrap(true);
    lblCopiiNenumarati->setStyleSheet(QStringLiteral("color: #c00000;"));
    lblCopiiNenumarati->hide();
    lm->addWidget(lblCopiiNenumarati);

    auto* fraIesiti = cadru(QStringLiteral("Lista membrilor iesiti:"), "fraIesiti", w);
    auto* li = new QVBoxLayout(fraIesiti);
    lvwIesiti = listaMembri(fraIesiti, "lvwIesiti");
    lvwIesiti->installEventFilter(this);
    lvwIesiti->setToolTip(QStringLiteral("Pentru stergere membru iesit folositi tasta DEL"));
    lvwIesiti->setMinimumHeight(Twips(1300));
    lvwIesiti->setMaximumHeight(Twips(1800));
    li->addWidget(lvwIesiti, 1);
    auto* nota = eticheta(QStringLiteral("Pentru stergere membru iesit folositi tasta DEL"), fraIesiti);
    nota->setObjectName(QStringLiteral("lblIesiti"));
    li->addWidget(nota);

    l->addWidget(fraMembri, 3);
    l->addWidget(fraIesiti, 1);
    return w;
}

void frmAddCerere::conecteaza()
{
    for (int i = 0; i <= 30; ++i)
        if (QLineEdit* t = txtCerere[static_cast<std::size_t>(i)])
            connect(t, &QLineEdit::textChanged, this, [this, i] { txtCerere_Change(i); });
    // Leaving "Total venituri" (or Enter in it) ends what was typed there.
    connect(txt(Camp::VenitTotal), &QLineEdit::editingFinished, this, &frmAddCerere::txtVenitTotal_LostFocus);
    for (Lista l : {Lista::ModPlata, Lista::TipCerere, Lista::Stare})
        connect(cbo(l), &QComboBox::currentIndexChanged, this, [this, l] { cboCerere_Click(static_cast<int>(l)); });
    // The bank account shows as soon as its payment mode is typed whole.
    connect(cbo(Lista::ModPlata), &QComboBox::editTextChanged, this,
            [this] { cboCerere_Click(static_cast<int>(Lista::ModPlata)); });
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
    connect(cmdOK, &QPushButton::clicked, this, &frmAddCerere::cmdOK_Click);
    txt(Camp::NrDosar)->installEventFilter(this);
    txt(Camp::NrCerere)->installEventFilter(this);
    connect(Timer1, &QTimer::timeout, this, &frmAddCerere::Timer1_Timer);
}

// ---------------------------------------------------------------------------
// Opening

void frmAddCerere::showEvent(QShowEvent* e)
{
    Form_Load();
    QDialog::showEvent(e);
}

// Loaded and fitted to the screen before the dialog places itself, so that
// it is placed at the size it shows.
void frmAddCerere::setVisible(bool vizibil)
{
    if (vizibil && !isVisible()) {
        Form_Load();
        scrParti->Recalculeaza(); // the lists widened to the rows just loaded
        adjustSize();
    }
    QDialog::setVisible(vizibil);
}

void frmAddCerere::Form_Load()
{
    if (m_incarcat)
        return;
    m_incarcat = true;
    // Whatever an earlier editor left behind is gone before anything is read.
    SetLucru().Goleste();
    m_incarcare = true;
    // The lists and the stored application with its parts are read from one
    // look at the register and one state of it (citireunitara.h); a failure
    // is told once that has ended.
    std::optional<CitireUnitara> citire;
    const auto esec = [this, &citire](const DbError& e) {
        citire.reset();
        showError(e.number(), e.description());
        m_incarcareCompleta = false;
    };

    try {
        citire.emplace(BD());
        InitControale();
        IncarcaStraziMotive();
        IncarcaListe();
        IncarcaTipCerere();
    } catch (const DbError& e) {
        esec(e);
    }

    if (m_modCerere == ModEditare::Modificare) {
        // Every part counts as unread until it is read whole.
        for (ParteCerere p : {ParteCerere::Bunuri, ParteCerere::Locuinte, ParteCerere::Venituri, ParteCerere::Membri,
                              ParteCerere::Iesiti})
            SetLucru().Marcheaza(p, false);
        try {
            const std::optional<RanduriCerere> r = CitesteRanduriCerere(BD(), m_cerereId);
            if (!r)
                throw DbError(DbError::Kind::RowGone, QStringLiteral("Cererea nu mai exista in baza de date."));
            m_recCerere = r->cerere;
            m_recFamilie = r->familie;
            m_liste = ListeMembri::Citeste(BD());
        } catch (const DbError& e) {
            esec(e);
        }
        if (m_recCerere && m_liste) {
            try {
                AfisDate(*m_recCerere, m_recFamilie);
            } catch (const DbError& e) {
                esec(e);
            }
            try {
                AfisMembrii();
                VerificaNrCopii(*m_recCerere);
            } catch (const DbError& e) {
                esec(e);
            }
        }
        // The read goes on for the members who left, the amount and the
        // application as loaded, below.
        // A load that failed before the fields were shown still offers the usual rows.
        if (!m_listeAlese) {
            alegeImplicit(Lista::ReprLegal);
            alegeImplicit(Lista::ModPlata);
        }
        setWindowTitle(QStringLiteral("Modificare cerere"));
    } else {
        citire.reset();
        try {
            InitCerereNoua();
        } catch (const DbError& e) {
            esec(e);
        }
    }
    if (!m_targetId.isEmpty())
        Timer1->start();
    if (m_modCerere == ModEditare::Modificare && m_recCerere && m_liste) {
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
    QStringList faraSituatie;
    if (m_modCerere == ModEditare::Modificare && m_incarcareCompleta) {
        ActualizeazaCuantum();
        faraSituatie = CopiiFaraSituatieScolara(SetLucru(), lunaActiva().Luna, lunaActiva().An);
    }
    // The application as loaded, field by field, from the same read: a save
    // refused because another PC changed it names what changed.
    if (m_modCerere == ModEditare::Modificare && m_incarcareCompleta && m_recCerere) {
        try {
            SetLucru().CampuriIncarcate = CampuriCerereAfisate(BD(), *m_recCerere, m_recFamilie, SetLucru());
        } catch (const DbError& e) {
            // Without it a refusal says only that the application changed.
            citire.reset();
            showError(e.number(), e.description());
        }
    }
    citire.reset();
    // Children stored without a school situation are named once, at the opening.
    if (!faraSituatie.isEmpty())
        ui().message(QStringLiteral("Copiii fara Situatie scolara nu sunt numarati la alocatie:\r\n")
                         + faraSituatie.join(QStringLiteral("\r\n"))
                         + QStringLiteral("\r\nAlegeti Situatia scolara la Modificare membru."),
                     MsgIcon::Warning);
    // What was loaded is what Renunt compares with.
    m_setIncarcat = SetLucru();
    Renuntare::a(this)->retine();
}

void frmAddCerere::InitControale()
{
    for (const CampEditor& d : CampuriEditor)
        limiteaza(d.camp);
    for (const TextLista& l : TexteListe)
        limiteaza(l.lista);
}

void frmAddCerere::limiteaza(Camp camp)
{
    QLineEdit* t = campFacut(camp);
    if (!t)
        return; // the page applies it when it is made
    const CampEditor& d = DescriereCamp(camp);
    const int limita = LimitaCamp(camp);
    if (d.fel == FelCamp::Numar && !d.calculat)
        FieldBehaviour::numar(t, FormatTastat(d, limita));
    else if (limita > 0)
        LimitaTastare(t, limita);
}

void frmAddCerere::limiteaza(Lista lista)
{
    if (ListaCodata* c = listaFacuta(lista))
        LimitaTastare(c->lineEdit(), LimitaLista(lista));
}

void frmAddCerere::IncarcaStraziMotive()
{
    const NumeLista strazi = CitesteStrazi(BD());
    const NumeLista motive = CitesteMotive(BD());
    {
        const QSignalBlocker b(cbo(Lista::Strada));
        cbo(Lista::Strada)->incarca(strazi.coduri, strazi.texte);
    }
    const QSignalBlocker b(cbo(Lista::MotivStare));
    cbo(Lista::MotivStare)->incarca(motive.coduri, motive.texte);
}

void frmAddCerere::IncarcaListe()
{
    const std::pair<Lista, int> liste[] = {{Lista::ReprLegal, ListaReprLegal}, {Lista::ModPlata, ListaModPlata}, {Lista::Stare, ListaStare}};
    for (const auto& [lista, tip] : liste) {
        const QSignalBlocker b(cbo(lista));
        IncarcaListaDateGen(cbo(lista), tip, OrdineLista::DupaOrdine, LitereLista::CaStocate);
    }
    // A stored application chooses its own rows as it is shown (AfisCampuri),
    // the usual ones only where it has none: choosing a row twice would lay
    // out its text twice and show and hide the bank account on the way.
    if (m_modCerere != ModEditare::Modificare) {
        alegeImplicit(Lista::ReprLegal);
        alegeImplicit(Lista::ModPlata);
    }
}

void frmAddCerere::alegeImplicit(Lista lista)
{
    ListaCodata* c = cbo(lista);
    if (lista == Lista::ReprLegal && c->count() > 0)
        c->alege(0);
    // The third payment mode is the usual one where the list has three.
    else if (lista == Lista::ModPlata && c->count() >= 3)
        c->alege(2);
}

void frmAddCerere::IncarcaTipCerere()
{
    ListaCodata* c = cbo(Lista::TipCerere);
    const QSignalBlocker b(c);
    c->clear();
    for (std::size_t i = 0; i < TipuriCerere.size(); ++i)
        c->adauga(qint64(i) + 1, QString::fromLatin1(TipuriCerere[i]));
    c->alege(-1);
}

void frmAddCerere::InitListe()
{
    coloane(lvw, 13);
    coloane(lvwIesiti, 17);
}

void frmAddCerere::InitCerereNoua()
{
    const LocImplicit loc = CitesteLocImplicit(BD());
    scrieText(Camp::Judet, loc.judet);
    scrieText(Camp::Localitate, loc.localitate);
    dtpData[0]->setDate(QDate::currentDate());
    dtpData[1]->setDate(PrimaZiLunaUrmatoare(QDate::currentDate()));
    SetLucru().Bife.clear();
    SetLucru().ActeBife.clear();
}

QDate frmAddCerere::PrimaZiLunaUrmatoare(const QDate& data)
{
    if (!data.isValid())
        return {};
    return QDate(data.year(), data.month(), 1).addMonths(1);
}

void frmAddCerere::scrieVenitPeMembru(const QString& exact)
{
    m_venitPeMembru = exact;
    const std::optional<Currency> v = Currency::parse(exact);
    scrieText(Camp::VenitPeMembru, v ? TextVenitPeMembru(*v) : exact);
}

QString frmAddCerere::TextVenitPeMembru(Currency venit)
{
    return venit.roundedHalfEven(2).toPlainString();
}

QString frmAddCerere::VenitPeMembru() const
{
    return m_venitPeMembru;
}

void frmAddCerere::scrieText(Camp camp, const QString& text)
{
    QLineEdit* t = campFacut(camp);
    if (!t) {
        m_texteResedinta[Index(camp)] = text;
        return;
    }
    if (t->text() == text)
        return;
    // A stored text longer than today's limit is shown whole (LimitaTastare); the save tells the clerk.
    t->setText(text);
}

void frmAddCerere::AfisDate(const Row& c, const std::optional<Row>& familie)
{
    static const Row gol;
    AfisCampuri(CampuriDinRanduri(c, familie ? *familie : gol));
    IncarcaDateCerere(BD(), c, SetLucru());
}

void frmAddCerere::AfisCampuri(const CampuriCerere& c)
{
    // The application date first: it sets the state date, shown after it.
    dtpData[0]->setData(c.dtpData[0]);
    for (const CampEditor& d : CampuriEditor) {
        if (d.camp == Camp::VenitPeMembru)
            scrieVenitPeMembru(c.text(d.camp));
        else
            scrieText(d.camp, c.text(d.camp));
    }
    for (const TextLista& l : TexteListe)
        scrieTextLista(l.lista, c.text(l.lista));
    // A code the list does not hold is kept, shown by its number.
    for (Lista l : {Lista::ReprLegal, Lista::ModPlata, Lista::TipCerere, Lista::Stare})
        if (c.cod(l))
            cbo(l)->alegeCod(*c.cod(l));
        else
            alegeImplicit(l);
    m_listeAlese = true;
    dtpData[1]->setData(c.dtpData[1]);
    chkVmg->setChecked(c.chkVmg);
    chkIncalzire->setChecked(c.chkIncalzire);
    chkSupl->setChecked(c.chkSupl);
    chkVmg_s->setChecked(c.chkVmg_s);
    chkIncalzire_s->setChecked(c.chkIncalzire_s);
    chkSupl_s->setChecked(c.chkSupl_s);
}

void frmAddCerere::scrieTextLista(Lista lista, const QString& text)
{
    ListaCodata* c = listaFacuta(lista);
    if (!c) {
        m_stradaR = text;
        return;
    }
    // A stored text longer than today's limit is shown whole (LimitaTastare); the save tells the clerk.
    c->setText(text);
}

QString frmAddCerere::textCamp(Camp camp) const
{
    const QLineEdit* t = campFacut(camp);
    return t ? t->text() : m_texteResedinta[Index(camp)];
}

QString frmAddCerere::textLista(Lista lista) const
{
    const ListaCodata* c = listaFacuta(lista);
    return c ? c->currentText() : m_stradaR;
}

void frmAddCerere::AfisMembrii()
{
    const MembriIncarcati m = IncarcaMembri(BD(), m_cerereId, *m_liste);
    SetLucru().MembriCerere = m.membri;
    SetLucru().Marcheaza(ParteCerere::Membri, true);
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
    latimiDupaRanduri(lvw);
    lvw->setUpdatesEnabled(true);
    activeazaButoaneMembri();
}

void frmAddCerere::VerificaNrCopii(const Row& cerere)
{
    const int copii = NrCopiiNumarati(SetLucru(), lunaActiva().Luna, lunaActiva().An);
    const qint64 salvat = cerere.integer(QStringLiteral("NrCopii"));
    scrieText(Camp::NrCopii, QString::number(copii));
    if (copii != salvat)
        ui().message(QStringLiteral("Numarul de copii salvati in baza de date este diferit\r\nsi se va recalcula."),
                     MsgIcon::Warning);
}

void frmAddCerere::AfisIesiti()
{
    SetLucru().MembriIesiti = IncarcaIesiti(BD(), m_cerereId, *m_liste);
    SetLucru().Marcheaza(ParteCerere::Iesiti, true);
    for (const MembruIesit& m : SetLucru().MembriIesiti)
        arataIesit(m);
    latimiDupaRanduri(lvwIesiti);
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
    return CitesteNumar(camp->text(), FormatNumar{4}).valoare.value_or(Currency());
}

QString frmAddCerere::TextSuma(Currency suma)
{
    return suma.toPlainString();
}

QLineEdit* frmAddCerere::txt(Camp camp)
{
    if (!campFacut(camp) && esteResedinta(camp))
        construiesteResedinta();
    return campFacut(camp);
}

ListaCodata* frmAddCerere::cbo(Lista lista)
{
    if (!listaFacuta(lista) && lista == Lista::StradaR)
        construiesteResedinta();
    return listaFacuta(lista);
}

int frmAddCerere::Cod(int indexCombo) const
{
    const ListaCodata* c = cboCerere[static_cast<std::size_t>(indexCombo)];
    return c ? static_cast<int>(c->cod()) : 0;
}

QDate frmAddCerere::DataCerere() const
{
    return dtpData[0]->data();
}

QDate frmAddCerere::DataStare() const
{
    return dtpData[1]->data();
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
    latimiDupaRanduri(lvw);
}

void frmAddCerere::ActualizeazaNrMembri()
{
    // Members that could not be read are not counted as none.
    if (!SetLucru().Citit(ParteCerere::Membri))
        return;
    const auto& membri = SetLucru().MembriCerere;
    const int randuri = lvw->topLevelItemCount();
    if (!membri.empty() && static_cast<int>(membri.size()) != randuri)
        ui().message(MesajMembriNepotriviti());
    scrieText(Camp::NrMembrii, QString::number(randuri));
    ActualizeazaCuantum();
}

void frmAddCerere::ActualizeazaCuantum()
{
    if (m_incarcare)
        return; // the load shows the stored amount
    // Nor is an amount computed from members or goods that could not be
    // read: the stored one stays in sight.
    if (!SetLucru().Citit(ParteCerere::Membri) || !SetLucru().Citit(ParteCerere::Bunuri))
        return;
    try {
        const RezultatCalcul r =
            CalculCuantum(SetLucru(), m_venitPeMembru, static_cast<int>(cbo(Lista::TipCerere)->cod()), DataStare());
        scrieText(Camp::NrCopii, QString::number(r.NrCopii));
        scrieText(Camp::Cuantum, TextSuma(r.Cuantum));
        // Why a child is missing from the count, for as long as it is.
        const QStringList faraSituatie = CopiiFaraSituatieScolara(SetLucru(), lunaActiva().Luna, lunaActiva().An);
        lblCopiiNenumarati->setText(QStringLiteral("Nu sunt numarati la alocatie, fara Situatie scolara: ")
                                    + faraSituatie.join(QStringLiteral(", ")));
        lblCopiiNenumarati->setVisible(!faraSituatie.isEmpty());
    } catch (const DbError& e) {
        // The scale or the ISR could not be read: no amount, not the one
        // computed before from other fields.
        scrieText(Camp::Cuantum, QString());
        showError(e.number(), e.description());
    }
}

// ---------------------------------------------------------------------------
// Field events

void frmAddCerere::txtCerere_Change(int index)
{
    // A total the field holds with a tip ("3.000" is a thousand or 3) takes
    // part in no figure: "Venit/membru" and the amount after it come from the
    // total the field stands for, the one Esc puts back.
    const FormatNumar format = FormatCitit(DescriereCamp(Camp::VenitTotal));
    const NumarCitit n = CitesteNumar(TextLuat(txt(Camp::VenitTotal)), format);
    if (!n.gol && !n.ok())
        scrieVenitPeMembru(QString());
    else if (const std::optional<Currency> v =
                 kestrova::VenitPeMembru(n.valoare.value_or(Currency()), ValoareCamp(txt(Camp::NrMembrii))))
        scrieVenitPeMembru(TextSuma(*v));
    if (index != static_cast<int>(Camp::VenitTotal))
        return;
    // A total the clerk is typing is not finished: its amount (and what the
    // calculation has to say) comes once she leaves the field, so no message
    // stops her in the middle of a number. A total written by the program
    // (the load, the incomes dialog) is calculated at once.
    if (txt(Camp::VenitTotal)->hasFocus() && !m_incarcare) {
        m_venitTastat = true;
        return;
    }
    ActualizeazaCuantum();
}

void frmAddCerere::txtVenitTotal_LostFocus()
{
    if (!m_venitTastat)
        return;
    m_venitTastat = false;
    ActualizeazaCuantum();
}

void frmAddCerere::cboCerere_Click(int index)
{
    const Lista l = static_cast<Lista>(index);
    if (l == Lista::ModPlata)
        picPlata->setVisible(cbo(Lista::ModPlata)->cod() == 2);
    else if (l == Lista::TipCerere || l == Lista::Stare)
        ActualizeazaCuantum();
}

void frmAddCerere::cboCerere_LostFocus(int index)
{
    const Lista l = static_cast<Lista>(index);
    if (l == Lista::Strada) {
        const QString t = cbo(Lista::Strada)->currentText();
        if (!t.isEmpty()) {
            const QString corectat = Functii::PrimaLiteraMare(t);
            if (corectat != t)
                cbo(Lista::Strada)->setEditText(corectat);
        }
    } else if (l == Lista::TipCerere || l == Lista::Stare) {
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
    if (index != 0)
        construiesteResedinta();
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
            if (watched == txt(Camp::NrDosar) && !txt(Camp::NrDosar)->text().trimmed().isEmpty())
                VerificaNrDosar();
            else if (watched == txt(Camp::NrCerere) && !txt(Camp::NrCerere)->text().trimmed().isEmpty())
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
    if (cbo(Lista::TipCerere)->cod() != 0)
        return true;
    ui().message(QStringLiteral("Introduceti tipul de alocatie!"));
    cbo(Lista::TipCerere)->setFocus();
    return false;
}

void frmAddCerere::cmdAdd_Click()
{
    if (!verificaTip())
        return;
    if (!ParteCitita(DialogGospodarie::Membru))
        return;
    Adaug = ModEditare::Adaugare;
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
        ui().message(QStringLiteral("Selectati un membru"), MsgIcon::Information);
        return;
    }
    ElemMat = r;
    Adaug = ModEditare::Modificare;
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
        ui().message(QStringLiteral("Selectati un membru"));
        return;
    }
    QTreeWidgetItem* rand = lvw->topLevelItem(r);
    if (!confirmIrreversible(QStringLiteral("Sigur doriti sa eliminati datele persoanei ") + rand->text(1) + u' '
                                 + rand->text(2) + QStringLiteral(" din aceasta cerere?"),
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
    latimiDupaRanduri(lvwIesiti);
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

bool frmAddCerere::ParteCitita(DialogGospodarie dialog)
{
    std::optional<ParteCerere> parte;
    switch (dialog) {
    case DialogGospodarie::Membru:
    case DialogGospodarie::Motiv: parte = ParteCerere::Membri; break;
    case DialogGospodarie::Venituri: parte = ParteCerere::Venituri; break;
    case DialogGospodarie::Bife: parte = ParteCerere::Bunuri; break;
    case DialogGospodarie::Locuinta: parte = ParteCerere::Locuinte; break;
    case DialogGospodarie::Acte: break;
    }
    if (!parte || SetLucru().Citit(*parte))
        return true;
    ui().message(MesajParteNecitita(*parte));
    return false;
}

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
    if (!ParteCitita(DialogGospodarie::Venituri))
        return;
    Adaug = m_modCerere;
    ArataDialog(DialogGospodarie::Venituri);
    // Saved or not, the total follows the working set.
    scrieText(Camp::VenitTotal, TextSuma(SetLucruCerere::TotalVenituri(SetLucru().VenituriCerere)));
    ActualizeazaCuantum();
}

void frmAddCerere::cmdBife_Click()
{
    if (!ParteCitita(DialogGospodarie::Bife))
        return;
    ArataDialog(DialogGospodarie::Bife);
    ActualizeazaNrMembri();
}

void frmAddCerere::cmdLocuinta_Click()
{
    if (!ParteCitita(DialogGospodarie::Locuinta))
        return;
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
        c.txtCerere[i] = txtCerere[i] ? txtCerere[i]->text() : m_texteResedinta[i];
    // The income per member is shown rounded; the check and the save take it whole.
    c.text(Camp::VenitPeMembru) = m_venitPeMembru;
    for (std::size_t i = 0; i < cboCerere.size(); ++i) {
        const ListaCodata* b = cboCerere[i];
        c.textCerere[i] = textLista(static_cast<Lista>(i));
        if (!b)
            continue; // the residence street, not made yet: a typed text, no code
        // A typed text that matches no entry is no choice.
        if (b->randAles() >= 0)
            c.codCerere[i] = static_cast<int>(b->cod());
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
    return verificareFaraEroareBD([this] { return kestrova::VerificaNrDosar(BD(), Campuri()); });
}

bool frmAddCerere::VerificaNrCerere()
{
    return verificareFaraEroareBD([this] { return kestrova::VerificaNrCerere(BD(), Campuri()); });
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
        w = txt(static_cast<Camp>(tinta.index));
        break;
    case Tinta::Control::Data:
        w = dtpData[static_cast<std::size_t>(tinta.index)];
        break;
    case Tinta::Control::Combo:
        w = cbo(static_cast<Lista>(tinta.index));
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
    else if (Picture3 && Picture3->isAncestorOf(w))
        opt[1]->setChecked(true);
    // The message box just closed: the window takes the keyboard back.
    activateWindow();
    w->setFocus();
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
