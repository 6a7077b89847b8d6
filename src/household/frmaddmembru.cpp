#include "household/frmaddmembru.h"

#include "core/bd/catalog.h"
#include "core/bd/liste.h"
#include "core/functii.h"
#include "core/globals.h"
#include "household/adeverinte.h"
#include "household/comun.h"
#include "household/frmaddact.h"
#include "household/frmistoricadv.h"
#include "platform/db/database.h"
#include "platform/grid/grid.h"
#include "platform/ui/butoane.h"
#include "platform/ui/culoarefocus.h"
#include "platform/ui/dataoptionala.h"
#include "platform/ui/fieldbehaviour.h"
#include "platform/ui/listacodata.h"
#include "platform/ui/ordinetab.h"
#include "platform/ui/renuntare.h"
#include "platform/ui/ui.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QEvent>
#include <QFocusEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyle>
#include <QTimer>
#include <QValidator>
#include <QVBoxLayout>

namespace kestrova {

namespace {

const QString Motiv18Ani = QStringLiteral("implinirea varstei de 18 ani");

// Characters a field accepts; letters optionally turned into capitals.
class FiltruCaractere : public QValidator {
public:
    FiltruCaractere(bool litere, bool majuscule, QObject* parent)
        : QValidator(parent), m_litere(litere), m_majuscule(majuscule) {}
    State validate(QString& input, int&) const override
    {
        if (m_majuscule)
            input = input.toUpper();
        for (const QChar c : input) {
            const bool cifra = c >= u'0' && c <= u'9';
            const bool litera = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
            if (!(cifra || c == u'.' || (m_litere && litera)))
                return Invalid;
        }
        return Acceptable;
    }

private:
    bool m_litere;
    bool m_majuscule;
};

// The adults: the entitled person, the partner and the other adults.
bool esteAdult(qint64 rudenie)
{
    return rudenie == 1 || rudenie == 2 || rudenie == 4 || rudenie == 5;
}

// The number at the start of a text, blanks anywhere ignored, "." as the decimal point.
Currency Suma(const QString& text)
{
    QString t = text;
    t.remove(QRegularExpression(QStringLiteral("\\s")));
    return NumarLaInceput(t);
}

// The size of a text column of the catalogue.
int Marime(const char* tabela, const char* coloana)
{
    const catalog::Coloana* c = catalog::TabelaDupaNume(QString::fromLatin1(tabela)).coloana(QString::fromLatin1(coloana));
    return c ? c->marime : 0;
}

// The grid's look: no row numbers or letters, grid lines, raised headers and
// the window's own colours.
void FormatGridAdeverinte(Grid& g)
{
    g.SetReadOnly(true);
    g.SetRows(1);
    grid::GridStyle s;
    s.DisplayRowNumbers = false;
    s.DisplayColumnLetters = false;
    s.ShowGridLines = true;
    s.Appearance = 1;
    s.BackColorFixed = QColor(90, 158, 214);
    s.BackColorFixedSel = QColor(110, 180, 230);
    s.BackColorBkg = QColor(90, 158, 214);
    s.BackColorSel = QColor(231, 235, 247);
    s.GridColor = QColor(148, 190, 231);
    s.ShowFocusRect = true;
    g.SetStyle(s);
    g.Refresh();
}

} // namespace

VarstaCNP CalculVarsta(const QString& cnp)
{
    VarstaCNP v;
    const auto numar = [&](int poz, int n) { return cnp.mid(poz, n).toInt(); };
    int secol = 0;
    switch (cnp.isEmpty() ? u'0' : cnp[0].unicode()) {
    case u'1': case u'2': secol = 1900; break;
    case u'5': case u'6': secol = 2000; break;
    default: break;
    }
    int an = secol + numar(1, 2);
    // A code without a known century gets the one of the system's birth dates.
    if (an < 100)
        an += an < 30 ? 2000 : 1900;
    const int luna = numar(3, 2);
    if (luna > 12) {
        v.text = QStringLiteral("Luna incorecta");
        return v;
    }
    const int zi = numar(5, 2);
    // Month 00, a day past 31 or past the end of its month: no birth date.
    if (zi > 31 || luna < 1 || !QDate::isValid(an, luna, zi)) {
        v.text = QStringLiteral("Zi incorecta");
        return v;
    }
    if (NumeLuni[1].isEmpty())
        InitLuni();
    v.dataValida = true;
    v.nastere = QDate(an, luna, zi);
    v.text = QString::number(zi) + u' ' + NumeLuni[luna] + u' ' + QString::number(an);
    const QDate referinta(AnSetat, LunaSetata, 1);
    v.varsta = Functii::VarstaLaData(referinta, v.nastere, QString());
    // 29 February of a year whose 18th is not a leap year runs on to 1 March.
    const QDate la18 = QDate(an + 18, 1, 1).addMonths(luna - 1).addDays(zi - 1);
    if (la18.year() >= AnSetat) {
        v.data18Ani = la18;
        v.motiv = Motiv18Ani;
    }
    return v;
}

frmAddMembru::frmAddMembru(SetLucruCerere& set, std::uint8_t adaug, int elemMat, QWidget* parent)
    : QDialog(parent), m_set(set), m_modMembru(adaug == 2 ? 2 : 1), m_pozMembru(elemMat)
{
    if (m_modMembru == 2 && (m_pozMembru < 0 || m_pozMembru >= int(m_set.MembriCerere.size())))
        m_modMembru = 1;
    m_elemMat = elemMat;
    setObjectName(QStringLiteral("frmAddMembru"));
    setWindowTitle(QStringLiteral("Adaugare membru nou"));
    construiesteFereastra();

    // Load: grid, limits, the person list and the lists, then the member.
    InitGrid();
    InitControale();
    try {
        m_liste = ListeMembri::Citeste(BD());
        IncarcaCNP();
        IncarcaListe();
        if (m_modMembru == 2)
            adeverinte::AfisAdeverinte(*Grid, m_set.MembriCerere[m_pozMembru].Adeverinte,
                                       adeverinte::TipuriAdeverinte());
    } catch (const DbError& e) {
        showError(e.number(), e.description());
    }
    const bool auRanduri = Grid->Rows() > 1;
    cmdModAct->setVisible(auRanduri);
    cmdDelRand->setVisible(auRanduri);
    conecteaza();
    if (m_modMembru == 1) {
        dtpData[0]->SetData(QDate::currentDate());
    } else {
        setWindowTitle(QStringLiteral("Modificare membru"));
        lblInfo->setText(QStringLiteral("Modificare membru"));
        AfisMembru();
    }
    FieldBehaviour::attach(this);
    cboCNP->setFocus();
    // Esc, the close box and Renunt ask before what was typed here is lost,
    // the certificates in the grid included.
    AtaseazaRenuntare(this, Grid);
}

frmAddMembru::~frmAddMembru() = default;

std::optional<int> frmAddMembru::Deschide(SetLucruCerere& set, std::uint8_t adaug, int elemMat, QWidget* parent)
{
    frmAddMembru w(set, adaug, elemMat, parent);
    ui().execDialog(w);
    if (!w.ESTE_OK_Cerere())
        return std::nullopt;
    return w.ElemMat();
}

void frmAddMembru::construiesteFereastra()
{
    const auto eticheta = [](const QString& text, QWidget* p) { return new QLabel(text, p); };
    const auto txt = [this](int i, QWidget* p) {
        auto* e = new QLineEdit(p);
        e->setObjectName(QStringLiteral("txtMembru_%1").arg(i));
        txtMembru[i] = e;
        return e;
    };
    const auto cbo = [this](int i, QWidget* p) {
        auto* c = new ListaCodata(p);
        c->setObjectName(QStringLiteral("cboMembru_%1").arg(i));
        c->setMinimumContentsLength(22);
        c->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        cboMembru[i] = c;
        return c;
    };
    const auto chk = [this](int i, const QString& text, QWidget* p) {
        auto* c = new QCheckBox(text, p);
        c->setObjectName(QStringLiteral("chkMembru_%1").arg(i));
        chkMembru[i] = c;
        return c;
    };
    const auto dtp = [this](int i, QWidget* p) {
        auto* d = new DataOptionala(p);
        d->setObjectName(QStringLiteral("dtpData_%1").arg(i));
        dtpData[i] = d;
        return d;
    };
    const auto panou = [](const char* nume, QWidget* p) {
        auto* w = new QWidget(p);
        w->setObjectName(QString::fromLatin1(nume));
        return w;
    };

    // Header strip.
    auto* picSus = new QFrame(this);
    picSus->setObjectName(QStringLiteral("picSus"));
    picSus->setAutoFillBackground(true);
    picSus->setStyleSheet(QStringLiteral("#picSus { background: white; }"));
    auto* imgInfo = new QLabel(picSus);
    imgInfo->setObjectName(QStringLiteral("imgInfo"));
    imgInfo->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));
    lblInfo = new QLabel(QStringLiteral("Adaugare membru nou"), picSus);
    lblInfo->setObjectName(QStringLiteral("lblInfo"));
    QFont f = lblInfo->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.3);
    lblInfo->setFont(f);
    auto* sus = new QHBoxLayout(picSus);
    sus->addWidget(imgInfo);
    sus->addWidget(lblInfo, 1);

    Frame2 = new QGroupBox(QStringLiteral("Date referitoare la membrii familiei"), this);
    Frame2->setObjectName(QStringLiteral("Frame2"));

    // Identity.
    auto* stanga = new QWidget(Frame2);
    auto* id = new QGridLayout(stanga);
    id->setContentsMargins(0, 0, 0, 0);
    cboCNP = new ListaCodata(stanga);
    cboCNP->setObjectName(QStringLiteral("cboCNP"));
    cboCNP->setMinimumContentsLength(15);
    cboCNP->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    lblDataNast = new QLabel(stanga);
    lblDataNast->setObjectName(QStringLiteral("lblDataNast"));
    lblDataNast->setMinimumWidth(130);
    lblVarsta = new QLabel(QStringLiteral("Varsta:"), stanga);
    lblVarsta->setObjectName(QStringLiteral("lblVarsta"));
    id->addWidget(eticheta(QStringLiteral("CNP:"), stanga), 0, 0);
    id->addWidget(cboCNP, 0, 1);
    id->addWidget(eticheta(QStringLiteral("Data nasterii:"), stanga), 0, 2);
    id->addWidget(lblDataNast, 0, 3);
    id->addWidget(lblVarsta, 0, 4, 1, 2);
    id->addWidget(eticheta(QStringLiteral("Nume:"), stanga), 1, 0);
    id->addWidget(txt(0, stanga), 1, 1);
    id->addWidget(eticheta(QStringLiteral("Prenume:"), stanga), 1, 2);
    id->addWidget(txt(1, stanga), 1, 3, 1, 3);
    id->addWidget(eticheta(QStringLiteral("Tip act:"), stanga), 2, 0);
    id->addWidget(cbo(1, stanga), 2, 1);
    id->addWidget(eticheta(QStringLiteral("Seria:"), stanga), 2, 2);
    id->addWidget(txt(2, stanga), 2, 3);
    id->addWidget(eticheta(QStringLiteral("Nr:"), stanga), 2, 4);
    id->addWidget(txt(3, stanga), 2, 5);
    txtMembru[3]->setMinimumWidth(90);
    id->addWidget(eticheta(QStringLiteral("Eliberat:"), stanga), 3, 0);
    id->addWidget(cbo(9, stanga), 3, 1);
    id->addWidget(eticheta(QStringLiteral("Data"), stanga), 3, 2);
    id->addWidget(dtp(0, stanga), 3, 3, 1, 3);
    id->addWidget(eticheta(QStringLiteral("Rudenie:"), stanga), 4, 0);
    id->addWidget(cbo(0, stanga), 4, 1);

    // Adults.
    picTitular = panou("picTitular", stanga);
    auto* tit = new QGridLayout(picTitular);
    tit->setContentsMargins(0, 4, 0, 0);
    tit->addWidget(eticheta(QStringLiteral("Cetatenie:"), picTitular), 0, 0);
    tit->addWidget(cbo(2, picTitular), 0, 1);
    picCetatenie = panou("picCetatenie", picTitular);
    auto* cet = new QHBoxLayout(picCetatenie);
    cet->setContentsMargins(0, 0, 0, 0);
    cet->addWidget(eticheta(QStringLiteral("Tara:"), picCetatenie));
    cet->addWidget(txt(5, picCetatenie), 1);
    tit->addWidget(picCetatenie, 0, 2, 1, 2);
    tit->addWidget(eticheta(QStringLiteral("Resedinta:"), picTitular), 1, 0);
    tit->addWidget(cbo(3, picTitular), 1, 1);
    picResedinta = panou("picResedinta", picTitular);
    auto* res = new QHBoxLayout(picResedinta);
    res->setContentsMargins(0, 0, 0, 0);
    res->addWidget(eticheta(QStringLiteral("Localitate:"), picResedinta));
    res->addWidget(txt(6, picResedinta), 1);
    res->addWidget(eticheta(QStringLiteral("Tara:"), picResedinta));
    res->addWidget(txt(7, picResedinta), 1);
    tit->addWidget(picResedinta, 1, 2, 1, 2);
    tit->addWidget(chk(4, QStringLiteral("Daca a locuit in afara tarii in ultimii 2 ani"), picTitular), 2, 0, 1, 4);
    const auto perioade = [&](const char* nume, int p1, int t1, int p2, int t2) {
        QWidget* w = panou(nume, picTitular);
        auto* g = new QGridLayout(w);
        g->setContentsMargins(20, 0, 0, 0);
        g->addWidget(eticheta(QStringLiteral("Perioada"), w), 0, 0);
        g->addWidget(txt(p1, w), 0, 1);
        g->addWidget(eticheta(QStringLiteral("Tara"), w), 0, 2);
        g->addWidget(txt(t1, w), 0, 3);
        g->addWidget(eticheta(QStringLiteral("Perioada"), w), 1, 0);
        g->addWidget(txt(p2, w), 1, 1);
        g->addWidget(eticheta(QStringLiteral("Tara"), w), 1, 2);
        g->addWidget(txt(t2, w), 1, 3);
        return w;
    };
    picLocuieste = perioade("picLocuieste", 10, 12, 11, 13);
    tit->addWidget(picLocuieste, 3, 0, 1, 4);
    tit->addWidget(eticheta(QStringLiteral("Stare civila:"), picTitular), 4, 0);
    tit->addWidget(cbo(4, picTitular), 4, 1);
    tit->addWidget(eticheta(QStringLiteral("Studii:"), picTitular), 5, 0);
    tit->addWidget(cbo(5, picTitular), 5, 1);
    tit->addWidget(eticheta(QStringLiteral("Profesie:"), picTitular), 6, 0);
    tit->addWidget(cbo(6, picTitular), 6, 1, 1, 2);
    tit->addWidget(chk(0, QStringLiteral("Daca a lucrat afara tarii in ultimii 2 ani"), picTitular), 7, 0, 1, 4);
    picLucreaza = perioade("picLucreaza", 17, 14, 16, 15);
    tit->addWidget(picLucreaza, 8, 0, 1, 4);
    tit->setColumnStretch(3, 1);

    // Children.
    picElev = panou("picElev", stanga);
    auto* elev = new QGridLayout(picElev);
    elev->setContentsMargins(0, 4, 0, 0);
    elev->addWidget(eticheta(QStringLiteral("Situatie scolara:"), picElev), 0, 0);
    elev->addWidget(cbo(12, picElev), 0, 1);
    elev->addWidget(eticheta(QStringLiteral("Scoala nr:"), picElev), 1, 0);
    elev->addWidget(cbo(10, picElev), 1, 1);
    auto* lblClasa = eticheta(QStringLiteral("Clasa:"), picElev);
    elev->addWidget(lblClasa, 1, 2);
    elev->addWidget(txt(9, picElev), 1, 3);
    elev->addWidget(eticheta(QStringLiteral("Localitatea:"), picElev), 2, 0);
    elev->addWidget(cbo(13, picElev), 2, 1);
    elev->addWidget(chk(2, QStringLiteral("Copil repetent"), picElev), 3, 0, 1, 2);
    elev->addWidget(chk(3, QStringLiteral("Copilul a abandonat scoala"), picElev), 4, 0, 1, 2);
    elev->addWidget(chk(9, QStringLiteral("Copil de varsta scolara care nu urmeaza o forma de invatamant"), picElev), 5, 0,
                    1, 4);
    auto* absente = new QGroupBox(QStringLiteral("Absente"), picElev);
    auto* abs = new QHBoxLayout(absente);
    abs->addWidget(chk(11, QStringLiteral("10 - 19 absente"), absente));
    abs->addWidget(chk(12, QStringLiteral("20 de absente"), absente));
    abs->addWidget(chk(10, QStringLiteral("Peste 20 de absente"), absente));
    abs->addWidget(chk(13, QStringLiteral("Nici una"), absente));
    elev->addWidget(absente, 6, 0, 1, 4);
    elev->setRowStretch(7, 1);
    // Kept with the window but stored nowhere, and not shown.
    lblClasa->hide();
    txtMembru[9]->hide();
    chkMembru[9]->hide();

    id->addWidget(picTitular, 5, 0, 1, 6);
    id->addWidget(picElev, 6, 0, 1, 6);
    id->setRowStretch(7, 1);

    // Rights, state, incomes.
    auto* dreapta = new QWidget(Frame2);
    auto* dr = new QGridLayout(dreapta);
    dr->setContentsMargins(0, 0, 0, 0);
    dr->addWidget(eticheta(QStringLiteral("Alte dr de As Sociala"), dreapta), 0, 0);
    dr->addWidget(cbo(7, dreapta), 0, 1, 1, 2);
    picDrepturi = panou("picDrepturi", dreapta);
    auto* drp = new QGridLayout(picDrepturi);
    drp->setContentsMargins(20, 0, 0, 0);
    drp->addWidget(chk(6, QStringLiteral("Ajutor social"), picDrepturi), 0, 0);
    drp->addWidget(chk(7, QStringLiteral("Alocatie sustinere"), picDrepturi), 0, 1);
    drp->addWidget(chk(8, QStringLiteral("Incalzire in sezonul anterior"), picDrepturi), 1, 0);
    drp->addWidget(cbo(14, picDrepturi), 1, 1);
    dr->addWidget(picDrepturi, 1, 0, 1, 3);
    dr->addWidget(eticheta(QStringLiteral("Statut membru:"), dreapta), 2, 0);
    dr->addWidget(cbo(8, dreapta), 2, 1);
    dr->addWidget(dtp(1, dreapta), 2, 2);
    dr->addWidget(eticheta(QStringLiteral("Motivul schimbarii:"), dreapta), 3, 0);
    dr->addWidget(cbo(11, dreapta), 3, 1, 1, 2);
    dr->addWidget(eticheta(QStringLiteral("Venituri din luna anterioara:"), dreapta), 4, 0);
    auto* venit = new QHBoxLayout;
    venit->addWidget(txt(18, dreapta), 1);
    venit->addWidget(eticheta(QStringLiteral("lei"), dreapta));
    dr->addLayout(venit, 4, 1);
    dr->addWidget(chk(5, QStringLiteral("Grad de dizabilitate"), dreapta), 5, 0, 1, 3);
    dr->addWidget(chk(1, QStringLiteral("Realizeaza venituri din munca"), dreapta), 5, 2);
    chkMembru[1]->hide();
    dr->addWidget(eticheta(QStringLiteral("Expira la data:"), dreapta), 6, 0);
    dr->addWidget(dtp(2, dreapta), 6, 1);
    dr->addWidget(eticheta(QStringLiteral("Motivul expirarii:"), dreapta), 7, 0);
    dr->addWidget(cbo(15, dreapta), 7, 1, 1, 2);
    Frame1 = new QGroupBox(QStringLiteral("Realizeaza venituri din munca?"), dreapta);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto* fr1 = new QHBoxLayout(Frame1);
    for (int i = 0; i < 2; ++i) {
        chkVenit[i] = new QCheckBox(i == 0 ? QStringLiteral("Nu") : QStringLiteral("Da, in suma de"), Frame1);
        chkVenit[i]->setObjectName(QStringLiteral("chkVenit_%1").arg(i));
        fr1->addWidget(chkVenit[i]);
    }
    fr1->addWidget(txt(19, Frame1), 1);
    fr1->addWidget(cbo(16, Frame1));
    dr->addWidget(Frame1, 8, 0, 1, 3);
    dr->setRowStretch(9, 1);
    dr->setColumnStretch(1, 1);

    auto* fr2 = new QHBoxLayout(Frame2);
    fr2->addWidget(stanga, 3);
    fr2->addSpacing(12);
    fr2->addWidget(dreapta, 2);

    // Certificates.
    auto* acte = new QWidget(this);
    Grid = new kestrova::Grid(acte);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->setMinimumHeight(120);
    cmdAddRand = Buton(acte, "cmdAddRand", QStringLiteral("&Adauga act"), QStringLiteral("ALT-A: Adaugare"));
    cmdModAct = Buton(acte, "cmdModAct", QStringLiteral("&Modifica act"), QStringLiteral("ALT-M: Modificare"));
    cmdDelRand = Buton(acte, "cmdDelRand", QStringLiteral("&Sterge act"), QStringLiteral("ALT-S: Stergere"));
    cmdIstoricAdv = Buton(acte, "cmdIstoricAdv", QStringLiteral("Istoric &Adeverinte"));
    cmdIstoricAdv->hide();
    auto* act = new QHBoxLayout(acte);
    act->setContentsMargins(0, 0, 0, 0);
    act->addWidget(Grid, 1);
    auto* actb = new QVBoxLayout;
    actb->addWidget(cmdAddRand);
    actb->addWidget(cmdModAct);
    actb->addWidget(cmdDelRand);
    actb->addWidget(cmdIstoricAdv);
    actb->addStretch();
    act->addLayout(actb);

    // Buttons.
    auto* picButtons = new QWidget(this);
    picButtons->setObjectName(QStringLiteral("picButtons"));
    cmdOK = Buton(picButtons, "cmdOK", QStringLiteral("&OK <ALT-O>"), QStringLiteral("Alt-O: Salvare date"));
    cmdCancel = Buton(picButtons, "cmdCancel", QStringLiteral("&Renunt <ESC>"),
                      QStringLiteral("ESC sau ALT-R: Inchide fereastra"));
    auto* but = new QHBoxLayout(picButtons);
    but->addWidget(cmdOK);
    but->addStretch();
    but->addWidget(cmdCancel);

    auto* tot = new QVBoxLayout(this);
    tot->addWidget(picSus);
    tot->addWidget(Frame2, 1);
    tot->addWidget(acte);
    tot->addWidget(picButtons);

    // Focus colour of the fields.
    CuloareFocus(cboCNP);
    for (QLineEdit* t : txtMembru)
        if (t)
            CuloareFocus(t);
    for (ListaCodata* c : cboMembru)
        CuloareFocus(c);

    // At start: the adult panel, no benefits, no periods abroad.
    picElev->hide();
    picDrepturi->hide();
    cboMembru[14]->hide();
    picLocuieste->hide();
    picLucreaza->hide();
    txtMembru[19]->setEnabled(false);
    cboMembru[16]->setEnabled(false);

    // Tab goes through the fields as the window shows them.
    OrdineTab(this);

    resize(1060, 760);
}

void frmAddMembru::InitGrid()
{
    FormatGridAdeverinte(*Grid);
    adeverinte::PregatesteGrid(*Grid);
}

void frmAddMembru::InitControale()
{
    const auto limita = [](QLineEdit* e, int parte, int catalog) {
        e->setMaxLength(catalog > 0 && catalog < parte ? catalog : parte);
    };
    limita(txtMembru[0], 20, Marime("Membrii", "Nume"));
    limita(txtMembru[1], 30, Marime("Membrii", "Prenume"));
    limita(cboCNP->lineEdit(), 13, Marime("Membrii", "CNP"));
    limita(txtMembru[2], 3, Marime("Membrii", "SerieBI"));
    limita(txtMembru[3], 9, Marime("Membrii", "NrBI"));
    limita(cboMembru[9]->lineEdit(), 50, Marime("Membrii", "Eliberat"));
    limita(txtMembru[5], 50, Marime("CereriMembrii", "TaraCetatenie"));
    limita(txtMembru[6], 50, Marime("CereriMembrii", "LocResedinta"));
    limita(txtMembru[7], 50, Marime("CereriMembrii", "TaraResedinta"));
    // The texts whose length the window leaves open take the column's size.
    const struct { int i; const char* coloana; } coloane[] = {
        {10, "Perioada11"}, {12, "TaraAfara11"}, {11, "Perioada22"}, {13, "TaraAfara22"},
        {17, "Perioada1"}, {14, "TaraAfara1"}, {16, "Perioada2"}, {15, "TaraAfara2"},
    };
    for (const auto& c : coloane)
        txtMembru[c.i]->setMaxLength(Marime("CereriMembrii", c.coloana));
    limita(cboMembru[10]->lineEdit(), 50, Marime("CereriMembrii", "UScolara"));
    limita(cboMembru[13]->lineEdit(), 50, Marime("CereriMembrii", "LocScoala"));
    cboMembru[8]->lineEdit()->setMaxLength(20);
    cboMembru[11]->lineEdit()->setMaxLength(20);
    cboMembru[16]->lineEdit()->setMaxLength(20);

    txtMembru[2]->setValidator(new FiltruCaractere(true, true, txtMembru[2]));
    txtMembru[3]->setValidator(new FiltruCaractere(false, false, txtMembru[3]));
    cboCNP->lineEdit()->setValidator(new FiltruCaractere(false, false, cboCNP));
    FieldBehaviour::capitaliseOnLeave(txtMembru[0], &Functii::PrimaLiteraMare);
    FieldBehaviour::capitaliseOnLeave(txtMembru[1], &Functii::PrimaLiteraMare);
}

void frmAddMembru::IncarcaCNP()
{
    const Rows persoane = BD().query(QStringLiteral("SELECT MembruID, CNP FROM Membrii"));
    QList<qint64> chei;
    QStringList cnp;
    chei.reserve(persoane.size());
    cnp.reserve(persoane.size());
    for (const Row& r : persoane) {
        chei << r.integer("MembruID");
        cnp << r.text("CNP");
    }
    cboCNP->incarca(std::move(chei), std::move(cnp));
}

void frmAddMembru::IncarcaListe()
{
    struct Lista {
        int combo;
        const char* sql;
        const char* cod;
        const char* text;
        bool mici;      // texts in lower case
        int ales;       // row chosen afterwards, -1 none
    };
    const Lista liste[] = {
        {16, "SELECT DataID, Continut FROM DateGen WHERE Tip = 34", "DataID", "Continut", false, 0},
        {11, "SELECT DataID, Continut FROM DateGen WHERE Tip = 35", "DataID", "Continut", false, -1},
        {10, "SELECT ScoalaID, Denumire FROM Scoli", "ScoalaID", "Denumire", false, -1},
        {9, "SELECT PolitiaID, Denumire FROM Politii", "PolitiaID", "Denumire", false, -1},
        {1, "SELECT DataID, Continut FROM DateGen WHERE Tip = 28 ORDER BY Ordine", "DataID", "Continut", true, 1},
        {2, "SELECT DataID, Continut FROM DateGen WHERE Tip = 25 ORDER BY Ordine", "DataID", "Continut", true, 0},
        {3, "SELECT DataID, Continut FROM DateGen WHERE Tip = 11 ORDER BY Ordine", "DataID", "Continut", true, 0},
        {4, "SELECT DataID, Continut FROM DateGen WHERE Tip = 21 ORDER BY Ordine", "DataID", "Continut", true, -1},
        {5, "SELECT DataID, Continut FROM DateGen WHERE Tip = 22 ORDER BY Ordine", "DataID", "Continut", true, -1},
        {6, "SELECT DataID, Continut FROM DateGen WHERE Tip = 3 ORDER BY Ordine", "DataID", "Continut", true, -1},
        {7, "SELECT DataID, Continut FROM DateGen WHERE Tip = 24 ORDER BY Ordine", "DataID", "Continut", true, -1},
        {8, "SELECT DataID, Continut FROM DateGen WHERE Tip = 36 ORDER BY Ordine", "DataID", "Continut", true, 1},
        {12, "SELECT DataID, Continut FROM DateGen WHERE Tip = 33 ORDER BY Ordine", "DataID", "Continut", true, -1},
        {13, "SELECT LocScolaraID, Denumire FROM LocScolare", "LocScolaraID", "Denumire", false, -1},
        {14, "SELECT DataID, Continut FROM DateGen WHERE Tip = 6 ORDER BY Ordine", "DataID", "Continut", true, -1},
        {0, "SELECT DataID, Continut FROM DateGen WHERE Tip = 2 ORDER BY Ordine", "DataID", "Continut", true, -1},
    };
    for (const Lista& l : liste) {
        ListaCodata* c = cboMembru[l.combo];
        c->clear();
        // The first member of an application is the entitled person, named
        // as the kinship list names it, so the members list reads the same
        // before and after the application is saved.
        if (l.combo == 0 && m_modMembru == 1 && m_set.MembriCerere.empty()) {
            const QString titular = m_liste.Rudenie(1);
            c->adauga(1, titular.isEmpty() ? QStringLiteral("TITULARUL") : titular.toLower());
            c->alege(0);
            continue;
        }
        for (const Row& r : BD().query(QString::fromLatin1(l.sql))) {
            const QString t = r.text(QString::fromLatin1(l.text));
            c->adauga(r.integer(QString::fromLatin1(l.cod)), l.mici ? t.toLower() : t);
        }
        c->alege(l.ales < c->count() ? l.ales : -1);
    }
}

void frmAddMembru::conecteaza()
{
    connect(cmdOK, &QPushButton::clicked, this, &frmAddMembru::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmAddMembru::cmdCancel_Click);
    connect(cmdAddRand, &QPushButton::clicked, this, &frmAddMembru::cmdAddRand_Click);
    connect(cmdModAct, &QPushButton::clicked, this, &frmAddMembru::cmdModAct_Click);
    connect(cmdDelRand, &QPushButton::clicked, this, &frmAddMembru::cmdDelRand_Click);
    connect(cmdIstoricAdv, &QPushButton::clicked, this, &frmAddMembru::cmdIstoricAdv_Click);

    connect(cboMembru[0], &QComboBox::currentTextChanged, this, &frmAddMembru::aplicaRudenie);
    connect(cboMembru[2], &QComboBox::currentTextChanged, this,
            [this] { picCetatenie->setVisible(cboMembru[2]->cod() != 1); });
    connect(cboMembru[3], &QComboBox::currentTextChanged, this,
            [this] { picResedinta->setVisible(cboMembru[3]->cod() != 1); });
    connect(cboMembru[7], &QComboBox::currentTextChanged, this, [this] {
        const qint64 v = cboMembru[7]->cod();
        picDrepturi->setVisible(v != 1 && v != 3);
    });
    picCetatenie->setVisible(cboMembru[2]->cod() != 1);
    picResedinta->setVisible(cboMembru[3]->cod() != 1);
    connect(chkMembru[0], &QCheckBox::toggled, picLucreaza, &QWidget::setVisible);
    connect(chkMembru[4], &QCheckBox::toggled, picLocuieste, &QWidget::setVisible);
    connect(chkMembru[8], &QCheckBox::toggled, cboMembru[14], &QWidget::setVisible);
    for (int i = 0; i < 2; ++i)
        connect(chkVenit[i], &QCheckBox::toggled, this, [this, i](bool on) {
            if (on)
                chkVenit_Click(i);
        });
    for (ListaCodata* c : cboMembru)
        connect(c, &QComboBox::currentTextChanged, this, &frmAddMembru::regulaScolara);
    for (int i : {2, 3, 10, 11, 12, 13})
        chkMembru[i]->installEventFilter(this);
    cboCNP->installEventFilter(this);
    cboCNP->lineEdit()->installEventFilter(this);

    connect(Grid, &kestrova::Grid::SelChange, this, [this](int r1, int, int, int) {
        if (r1 >= 1 && r1 < Grid->Rows()) {
            cmdModAct->setEnabled(true);
            cmdDelRand->setEnabled(true);
        }
    });
}

void frmAddMembru::aplicaRudenie()
{
    const qint64 v = cboMembru[0]->cod();
    if (v == 0 && cboMembru[0]->currentText().isEmpty())
        return;
    const bool adult = esteAdult(v);
    picElev->setVisible(!adult);
    picTitular->setVisible(adult);
}

void frmAddMembru::regulaScolara()
{
    if (!cboMembru[12]->currentText().startsWith(QLatin1String("elev"), Qt::CaseInsensitive))
        chkMembru[2]->setChecked(false);
}

void frmAddMembru::chkVenit_Click(int index)
{
    if (index == 0) {
        chkVenit[1]->setChecked(false);
        txtMembru[19]->clear();
        txtMembru[19]->setEnabled(false);
        cboMembru[16]->setEnabled(false);
    } else {
        chkVenit[0]->setChecked(false);
        txtMembru[19]->setEnabled(true);
        cboMembru[16]->setEnabled(true);
    }
}

bool frmAddMembru::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut && (watched == cboCNP || watched == cboCNP->lineEdit())) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // The list opening or a message box of the check itself is no departure.
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason && !cboCNP->hasFocus()) {
            if (!m_plecareCnp) {
                m_plecareCnp = true;
                QTimer::singleShot(0, this, [this] {
                    m_plecareCnp = false;
                    // Not after the window closed (Cancel pressed from the field).
                    if (isVisible() && !cboCNP->hasFocus())
                        cboCNP_LostFocus();
                });
            }
        }
        return QDialog::eventFilter(watched, event);
    }
    if (event->type() == QEvent::MouseButtonPress) {
        auto* box = qobject_cast<QCheckBox*>(watched);
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (box && mouse->button() == Qt::LeftButton) {
            if (box == chkMembru[2]) {
                const ListaCodata* sit = cboMembru[12];
                if (sit->currentText().isEmpty() || sit->cod() < 3) {
                    ui().message(QStringLiteral("Pentru a putea fi repetent copilul trebuie sa fie elev."),
                                 MsgIcon::Warning, QString());
                    box->setChecked(false);
                    return true;
                }
                box->setChecked(false); // the click ticks it
            } else {
                for (int i : {2, 3, 10, 11, 12, 13})
                    chkMembru[i]->setChecked(false);
            }
        }
    }
    if (event->type() == QEvent::MouseButtonRelease && watched == chkMembru[2]) {
        // A press refused above leaves no click behind.
        const ListaCodata* sit = cboMembru[12];
        if (sit->currentText().isEmpty() || sit->cod() < 3)
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

bool frmAddMembru::esteCnpDublat(const QString& cnp) const
{
    for (int i = 0; i < int(m_set.MembriCerere.size()); ++i) {
        if (m_modMembru == 2 && i == m_pozMembru)
            continue;
        if (m_set.MembriCerere[i].CNP == cnp)
            return true;
    }
    return false;
}

bool frmAddMembru::VerificaCNPAltaCerere()
{
    const QString cnp = cboCNP->currentText().trimmed();
    if (!Functii::ValidareCNP(cnp, true))
        return false;
    const auto r = BD().first(QStringLiteral("SELECT C.NrCerere, M.MembruID, M.Nume, M.Prenume FROM Cereri AS C "
                                             "INNER JOIN CereriMembrii AS CM ON C.CerereID = CM.CerereID "
                                             "INNER JOIN Membrii AS M ON M.MembruID = CM.MembruID "
                                             "WHERE M.CNP = ? ORDER BY C.NrCerere, C.CerereID"),
                              {cnp});
    if (!r)
        return true;
    const QString persoana = QStringLiteral("CNP-ul acestei persoane exista in Baza de Date la ") + r->text("Nume") +
                             u' ' + r->text("Prenume");
    if (m_modMembru == 1) {
        ui().message(persoana + QStringLiteral(", cererea nr: ") + r->text("NrCerere"));
        return false;
    }
    if (r->integer("MembruID") != cboCNP->cod()) {
        ui().message(persoana);
        return false;
    }
    return true;
}

void frmAddMembru::cboCNP_LostFocus()
{
    try {
        VerificaCNPAltaCerere();
        const QString text = cboCNP->currentText();
        if (text.size() != 13)
            return;
        const VarstaCNP v = CalculVarsta(text);
        lblDataNast->setText(v.text);
        if (v.dataValida) {
            DataNastCNP = v.nastere;
            lblVarsta->setText(QStringLiteral("Varsta: ") + QString::number(v.varsta));
            dtpData[2]->SetData(v.data18Ani);
            cboMembru[15]->setEditText(v.motiv);
        }
        const QString cnp = text.trimmed();
        if (esteCnpDublat(cnp)) {
            ui().message(QStringLiteral("CNP-ul acestei persoane se gaseste deja in lista "));
            cboCNP->setFocus();
            return;
        }
        const auto p = BD().first(QStringLiteral("SELECT * FROM Membrii WHERE CNP = ? ORDER BY MembruID"), {cnp});
        if (!p)
            return;
        if (m_modMembru == 1 || p->integer("MembruID") != m_set.MembriCerere[m_pozMembru].MembruID)
            AfisPersoana(*p);
    } catch (const DbError& e) {
        showError(e.number(), e.description());
    }
}

void frmAddMembru::AfisPersoana(const Row& r)
{
    txtMembru[0]->setText(r.text("Nume"));
    txtMembru[1]->setText(r.text("Prenume"));
    const qint64 tipAct = r.integer("TipAct");
    cboMembru[1]->setCod(tipAct == 0 ? 2 : tipAct);
    txtMembru[2]->setText(r.text("SerieBI"));
    txtMembru[3]->setText(r.text("NrBI"));
    cboMembru[9]->setText(r.text("Eliberat"));
    // A person without an issue date shows none.
    dtpData[0]->SetData(r.date("DataElib"));
    chkMembru[5]->setChecked(r.integer("Dizabilitate") == 1);
}

bool frmAddMembru::VerificaControale()
{
    const auto esec = [](const QString& mesaj, QWidget* camp) {
        ui().message(mesaj);
        camp->setFocus();
        return false;
    };
    const QString cnp = cboCNP->currentText().trimmed();
    if (cnp.isEmpty())
        return esec(QStringLiteral("Nu puteti salva datele inainte de a introduce CNP-ul"), cboCNP);
    if (cnp.size() != 13)
        return esec(QStringLiteral("CNP incorect pentru ca are %1 caractere.").arg(cnp.size()), cboCNP);
    if (esteCnpDublat(cnp))
        return esec(QStringLiteral("CNP-ul acestei persoane se gaseste deja in lista "), cboCNP);
    if (txtMembru[0]->text().trimmed().isEmpty())
        return esec(QStringLiteral("Nu puteti salva datele inainte de a introduce Numele"), txtMembru[0]);
    if (txtMembru[1]->text().trimmed().isEmpty())
        return esec(QStringLiteral("Nu puteti salva datele inainte de a introduce Prenumele"), txtMembru[1]);
    if (cboMembru[0]->randAles() < 0)
        return esec(QStringLiteral("Nu puteti salva datele inainte de a introduce Gradul de rudenie"), cboMembru[0]);
    return true;
}

void frmAddMembru::SalveazaMembru(int index)
{
    if (m_modMembru == 1)
        m_set.MembriCerere.resize(std::size_t(index) + 1);
    MembruCerere& m = m_set.MembriCerere[std::size_t(index)];
    m = MembruCerere{};
    const auto text = [](const QString& t) { return t.trimmed(); };
    const auto cod = [this](int i) { return static_cast<std::uint8_t>(cboMembru[i]->cod()); };
    const auto flag = [this](int i) { return static_cast<std::uint8_t>(chkMembru[i]->isChecked() ? 1 : 0); };

    m.MembruID = cboCNP->randAles() >= 0 ? cboCNP->cod() : 0;
    m.Nume = text(txtMembru[0]->text());
    m.Prenume = text(txtMembru[1]->text());
    m.CNP = text(cboCNP->currentText());
    m.RudenieID = cod(0);
    // The kinship as the list stores it, as the members list shows it once loaded.
    m.RudenieText = m_liste.Rudenie(m.RudenieID);
    if (m.RudenieText.isEmpty())
        m.RudenieText = text(cboMembru[0]->currentText());
    m.TipAct = cod(1);
    m.SerieBI = text(txtMembru[2]->text());
    m.NrBI = text(txtMembru[3]->text());
    m.Eliberat = text(cboMembru[9]->currentText());
    m.DataElib = dtpData[0]->Data();
    m.CetatenieID = cod(2);
    m.TaraCetatenie = text(txtMembru[5]->text());
    m.ResedintaID = cod(3);
    m.LocResedinta = text(txtMembru[6]->text());
    m.TaraResedinta = text(txtMembru[7]->text());
    m.StCivila = cod(4);
    if (esteAdult(m.RudenieID)) {
        m.Studii = cod(5);
        m.OcupatieID = cod(6);
        m.OcupatieText = text(cboMembru[6]->currentText());
    } else {
        m.Studii = cod(12);
        m.OcupatieID = 0;
        m.OcupatieText = text(cboMembru[12]->currentText()).toUpper();
    }
    m.DrAsSociala = cod(7);
    m.LocuitAfara = chkMembru[4]->isChecked();
    m.Perioada11 = text(txtMembru[10]->text());
    m.TaraAfara11 = text(txtMembru[12]->text());
    m.Perioada22 = text(txtMembru[11]->text());
    m.TaraAfara22 = text(txtMembru[13]->text());
    m.LucreazaAfara = chkMembru[0]->isChecked();
    m.Perioada1 = text(txtMembru[17]->text());
    m.TaraAfara1 = text(txtMembru[14]->text());
    m.Perioada2 = text(txtMembru[16]->text());
    m.TaraAfara2 = text(txtMembru[15]->text());
    m.UScolara = text(cboMembru[10]->currentText());
    m.LocScoala = text(cboMembru[13]->currentText());
    m.VMG = flag(6);
    m.Alocatie = flag(7);
    m.Incalzire = flag(8);
    m.TipIncalzTrecut = cod(14);
    m.Venit = Suma(txtMembru[18]->text());
    m.Dizabilitate = flag(5);
    m.Repetent = (cboMembru[12]->currentText().isEmpty() || chkMembru[2]->isChecked()) ? 1 : 0;
    m.Abandon = flag(3);
    m.Peste20abs = flag(10);
    m.Diminuare20 = flag(11);
    m.Diminuare50 = flag(12);
    m.Data18Ani = dtpData[2]->Data();
    m.Motiv = text(cboMembru[15]->currentText());
    m.StareMembru = cod(8);
    m.MotivID = cod(11);
    m.MotivStare = text(cboMembru[11]->currentText());
    m.suma = Suma(txtMembru[19]->text());
    m.TipValuta = cboMembru[16]->isEnabled() ? cod(16) : 0;
    m.DataStare = dtpData[1]->Data();
    m.DataNasterii = DataNastCNP;
    m.DataNasteriiText = text(lblDataNast->text());
    m.Adeverinte = adeverinte::AdeverinteDinGrid(*Grid);
}

void frmAddMembru::AfisMembru()
{
    const MembruCerere& m = m_set.MembriCerere[std::size_t(m_pozMembru)];
    const auto cod = [this](int i, qint64 v) {
        if (v != 0)
            cboMembru[i]->setCod(v);
    };
    const auto bifa = [this](int i, bool on) { chkMembru[i]->setChecked(on); };

    cboCNP->setText(m.CNP);
    DataNastCNP = m.DataNasterii;
    lblDataNast->setText(m.DataNasteriiText);
    if (m.DataNasterii.isValid())
        lblVarsta->setText(QStringLiteral("Varsta: ")
                           + QString::number(Functii::VarstaInAni(QDate(AnSetat, LunaSetata, 1), m.DataNasterii)));
    txtMembru[0]->setText(m.Nume);
    txtMembru[1]->setText(m.Prenume);
    cod(0, m.RudenieID);
    cod(1, m.TipAct);
    txtMembru[2]->setText(m.SerieBI);
    txtMembru[3]->setText(m.NrBI);
    cboMembru[9]->setText(m.Eliberat);
    if (m.DataElib.isValid())
        dtpData[0]->SetData(m.DataElib);
    cod(2, m.CetatenieID);
    txtMembru[5]->setText(m.TaraCetatenie);
    cod(3, m.ResedintaID);
    txtMembru[6]->setText(m.LocResedinta.trimmed());
    txtMembru[7]->setText(m.TaraResedinta.trimmed());
    cod(4, m.StCivila);
    cod(5, m.Studii);
    cod(12, m.Studii);
    cod(6, m.OcupatieID);
    bifa(4, m.LocuitAfara);
    txtMembru[10]->setText(m.Perioada11);
    txtMembru[12]->setText(m.TaraAfara11);
    txtMembru[11]->setText(m.Perioada22);
    txtMembru[13]->setText(m.TaraAfara22);
    bifa(0, m.LucreazaAfara);
    txtMembru[17]->setText(m.Perioada1);
    txtMembru[14]->setText(m.TaraAfara1);
    txtMembru[16]->setText(m.Perioada2);
    txtMembru[15]->setText(m.TaraAfara2);
    cod(7, m.DrAsSociala);
    bifa(6, m.VMG == 1);
    bifa(7, m.Alocatie == 1);
    bifa(8, m.Incalzire == 1);
    cod(14, m.TipIncalzTrecut);
    txtMembru[18]->setText(m.Venit.toPlainString());
    bifa(5, m.Dizabilitate != 0);
    cboMembru[10]->setText(m.UScolara);
    cboMembru[13]->setText(m.LocScoala);
    if (m.Studii != 0)
        bifa(2, m.Repetent != 0);
    bifa(3, m.Abandon != 0);
    bifa(10, m.Peste20abs != 0);
    bifa(11, m.Diminuare20 != 0);
    bifa(12, m.Diminuare50 != 0);
    if (m.StareMembru != 0)
        cboMembru[8]->setCod(m.StareMembru);
    else
        cboMembru[8]->alege(-1);
    cod(11, m.MotivID);
    if (m.suma > Currency()) {
        chkVenit[1]->setChecked(true);
        txtMembru[19]->setText(m.suma.toPlainString());
        cboMembru[16]->setCod(m.TipValuta);
    }
    if (m.DataStare.isValid())
        dtpData[1]->SetData(m.DataStare);
    dtpData[2]->SetData(m.Data18Ani);
    cboMembru[15]->setEditText(m.Motiv);
}

void frmAddMembru::AdeverintaCurenta(const QString& tip)
{
    adeverinte::AdeverintaCurenta(*Grid, tip);
}

void frmAddMembru::cmdOK_Click()
{
    if (!VerificaControale())
        return;
    const int index = m_modMembru == 1 ? Functii::NrElemente(m_set.MembriCerere) : m_pozMembru;
    SalveazaMembru(index);
    m_elemMat = index;
    m_esteOkCerere = true;
    accept();
}

void frmAddMembru::cmdCancel_Click()
{
    if (!Renuntare::confirma(this))
        return;
    m_esteOkCerere = false;
    reject();
}

void frmAddMembru::cmdAddRand_Click()
{
    Adaug = 1;
    frmAddAct act(*this);
    ui().execDialog(act);
    activateWindow(); // the keys of this window work again at once
}

void frmAddMembru::cmdModAct_Click()
{
    Adaug = 2;
    int rand = Grid->SelectionFirstRow();
    if (rand < 1)
        rand = 1;
    if (rand >= Grid->Rows())
        return;
    TextRand.clear();
    for (int c = 0; c < adeverinte::NrColoane; ++c)
        TextRand += Grid->text(rand, c) + u'|';
    RowSelectat = rand;
    frmAddAct act(*this);
    ui().execDialog(act);
    activateWindow();
}

void frmAddMembru::cmdDelRand_Click()
{
    const grid::CellRange sel = Grid->Selection();
    if (sel.r2 > sel.r1) {
        ui().message(QStringLiteral("Trebuie selectata doar o singura adeverinta"), MsgIcon::Information);
        return;
    }
    if (sel.r1 < 1 || sel.r1 >= Grid->Rows()) {
        ui().message(QStringLiteral("Selectati o adeverinta!"), MsgIcon::Information);
        return;
    }
    const int r = sel.r1;
    const QString tip = Grid->text(r, adeverinte::ColTip);
    if (!ui().yesNo(QStringLiteral("Sigur doriti sa stergeti\nAdeverinta ") + tip + QStringLiteral("\ncu Nr. ") +
                        Grid->text(r, adeverinte::ColNr),
                    MsgIcon::Question, QString()))
        return;
    Grid->RemoveItem(r);
    if (adeverinte::NumarAdeverinte(tip, *Grid) >= 1)
        AdeverintaCurenta(tip);
    if (Grid->Rows() <= 1) {
        cmdModAct->hide();
        cmdDelRand->hide();
    }
}

void frmAddMembru::cmdIstoricAdv_Click()
{
    static const std::vector<AdeverintaMembru> niciuna;
    frmIstoricAdv istoric(m_modMembru == 2 ? m_set.MembriCerere[std::size_t(m_pozMembru)].Adeverinte : niciuna);
    ui().execDialog(istoric);
}

} // namespace kestrova
