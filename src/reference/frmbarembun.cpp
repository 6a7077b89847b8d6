#include "reference/frmbarembun.h"

#include "application/calculcuantum.h"
#include "application/datecalculbd.h"
#include "core/functii.h"
#include "core/praguri.h"
#include "household/versiunecerere.h"
#include "platform/db/database.h"
#include "platform/ui/butoane.h"
#include "platform/ui/renuntare.h"
#include "platform/ui/fieldbehaviour.h"
#include "platform/ui/ui.h"
#include "platform/ui/valoaretinuta.h"
#include "platform/ui/culoarefocus.h"
#include "reference/parametri.h"

#include <QDialogButtonBox>
#include <algorithm>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kestrova {

namespace {

const QDate InceputBarem(2014, 11, 1);

// A coefficient is read as an amount of four decimals and multiplied by the
// ISR (at most 9999.999 in the ISR window), then by the reduction shares of
// up to 256 children: eight whole digits keep every product an amount.
constexpr int CifreIntregi = 8;
constexpr int Zecimale = 4;

// Whether the coefficient's text has at most the digits a coefficient holds.
bool incape(const QString& text)
{
    const QString t = text.trimmed();
    const qsizetype punct = std::max(t.indexOf(u'.'), t.indexOf(u','));
    const qsizetype intregi = punct < 0 ? t.size() : punct;
    const qsizetype zecimale = punct < 0 ? 0 : t.size() - punct - 1;
    return intregi <= CifreIntregi && zecimale <= Zecimale;
}

QString textCopii(int n)
{
    return n == 1 ? QStringLiteral("Familii cu 1 copil") : QStringLiteral("Familii cu %1 copii").arg(n);
}

} // namespace

frmBaremBun::Celula frmBaremBun::CelulaBarem(int index)
{
    // Cells 0-7 are the 0.4 class, 8-15 the 1.06 class; in each, four of
    // type 1 then four of type 2.
    const int tip = (index % 8) < 4 ? 1 : 2;
    const Currency suma = index < 8 ? Currency::fromRaw(4000) : Currency::fromRaw(10600);
    return {tip, suma, index % 4 + 1};
}

NumarCitit frmBaremBun::Numar(const QString& text)
{
    // Digits past what a coefficient holds are told apart at the save.
    return CitesteNumar(text, FormatNumar{Zecimale});
}

frmBaremBun::frmBaremBun(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmBaremBun"));
    setWindowTitle(QStringLiteral("Nivel Alocatii"));

    const auto eticheta = [this](const QString& text, const QString& nume = {}) {
        auto* l = new QLabel(text, this);
        if (!nume.isEmpty())
            l->setObjectName(nume);
        return l;
    };
    // A number with "," or "." before its decimals, no more digits than a
    // coefficient holds.
    for (int i = 0; i < NrCelule; ++i) {
        Txt[i] = new QLineEdit(this);
        Txt[i]->setObjectName(QStringLiteral("Txt(%1)").arg(i));
        FieldBehaviour::numar(Txt[i], FormatNumar{Zecimale, false, CifreIntregi});
        Txt[i]->setAlignment(Qt::AlignRight);
        Txt[i]->setMaximumWidth(fontMetrics().horizontalAdvance(QStringLiteral("0.00000")) + 16);
        lbl[i] = eticheta(QStringLiteral("RON"), QStringLiteral("lbl(%1)").arg(i));
        lbl[i]->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("0000 LEI")));
        connect(Txt[i], &QLineEdit::textChanged, this, [this, i] { Txt_Change(i); });
    }
    txtPrag1 = new QLineEdit(QStringLiteral("0"), this);
    txtPrag1->setObjectName(QStringLiteral("txtPrag1"));
    txtPrag2 = new QLineEdit(QStringLiteral("0"), this);
    txtPrag2->setObjectName(QStringLiteral("txtPrag2"));
    for (QLineEdit* t : {txtPrag1, txtPrag2}) {
        FieldBehaviour::numar(t, FormatNumar{Zecimale, false, 6});
        t->setAlignment(Qt::AlignRight);
        t->setMaximumWidth(fontMetrics().horizontalAdvance(QStringLiteral("00000000")) + 16);
    }
    lblPrag1[0] = eticheta({}, QStringLiteral("lblPrag1(0)"));
    lblPrag1[1] = eticheta({}, QStringLiteral("lblPrag1(1)"));
    lblPrag2 = eticheta({}, QStringLiteral("lblPrag2"));
    lblISR = eticheta(QStringLiteral("500"), QStringLiteral("lblISR"));
    cmdSave = Buton(this, "cmdSave", QStringLiteral("&Salveaza"), QStringLiteral("Alt-S: Salvare date"));
    const BaraOkRenunt bara = CreeazaBaraOkRenunt(
        this, {.ok = QStringLiteral("&OK <ALT-O>"), .sugestieOk = QStringLiteral("Alt-O: Salvare date")});
    cmdOK = bara.cmdOK;
    cmdCancel = bara.cmdCancel;

    // Two blocks of rows (two-parent families, single-parent families), two
    // columns of classes; each cell is a coefficient and its amount.
    auto* grila = new QGridLayout;
    grila->setHorizontalSpacing(12);
    auto* antet1 = new QHBoxLayout;
    antet1->setSpacing(5);
    antet1->addWidget(eticheta(QStringLiteral("Venit net pana la")));
    antet1->addWidget(lblPrag1[0]);
    antet1->addStretch();
    auto* antet2 = new QHBoxLayout;
    antet2->setSpacing(5);
    antet2->addWidget(eticheta(QStringLiteral("de la")));
    antet2->addWidget(lblPrag1[1]);
    antet2->addWidget(eticheta(QStringLiteral("pana la")));
    antet2->addWidget(lblPrag2);
    antet2->addStretch();
    grila->addLayout(antet1, 0, 1, 1, 2);
    grila->addLayout(antet2, 0, 3, 1, 2);
    int rand = 1;
    for (int tip = 1; tip <= 2; ++tip) {
        auto* titlu = eticheta(tip == 1 ? QStringLiteral("Familie cu sot, sotie si copii in intretinere:")
                                        : QStringLiteral("Familii monoparentale:"));
        QFont f = titlu->font();
        f.setBold(true);
        titlu->setFont(f);
        grila->addWidget(titlu, rand++, 0, 1, 5);
        for (int n = 1; n <= 4; ++n, ++rand) {
            grila->addWidget(eticheta(textCopii(n)), rand, 0);
            const int i04 = (tip - 1) * 4 + (n - 1);
            const int i106 = 8 + i04;
            grila->addWidget(Txt[i04], rand, 1);
            grila->addWidget(lbl[i04], rand, 2);
            grila->addWidget(Txt[i106], rand, 3);
            grila->addWidget(lbl[i106], rand, 4);
        }
    }

    auto* praguri = new QGroupBox(this);
    auto* lp = new QHBoxLayout(praguri);
    lp->addWidget(eticheta(QString::fromLatin1(EtichetaPrag1)));
    lp->addWidget(txtPrag1);
    lp->addWidget(eticheta(QStringLiteral("lei")));
    lp->addSpacing(16);
    lp->addWidget(eticheta(QString::fromLatin1(EtichetaPrag2)));
    lp->addWidget(txtPrag2);
    lp->addWidget(eticheta(QStringLiteral("lei")));
    lp->addSpacing(16);
    lp->addWidget(cmdSave);
    lp->addStretch();

    auto* isr = new QHBoxLayout;
    isr->addWidget(eticheta(QStringLiteral("ISR = ")));
    isr->addWidget(lblISR);
    isr->addStretch();
    isr->addWidget(bara.bara);

    auto* tot = new QVBoxLayout(this);
    tot->addLayout(grila);
    tot->addWidget(praguri);
    tot->addLayout(isr);

    // Tab order: the cells in their index order, then the thresholds and the buttons.
    QWidget* anterior = Txt[0];
    for (int i = 1; i < NrCelule; ++i) {
        setTabOrder(anterior, Txt[i]);
        anterior = Txt[i];
    }
    for (QWidget* w : std::initializer_list<QWidget*>{txtPrag1, txtPrag2, cmdSave, cmdOK, cmdCancel}) {
        setTabOrder(anterior, w);
        anterior = w;
    }

    connect(cmdSave, &QPushButton::clicked, this, &frmBaremBun::cmdSave_Click);
    connect(cmdOK, &QPushButton::clicked, this, &frmBaremBun::cmdOK_Click);
    FieldBehaviour::attach(this);
    CuloareFocusFereastra(this);
    Form_Load();
    Renuntare::attach(this);
}

void frmBaremBun::Form_Load()
{
    try {
        m_praguriIncarcate = CitesteParametru(BD(), QStringLiteral("PRAGURI_VENIT"));
        const QString praguri = Functii::PraguriVenit();
        if (!praguri.isEmpty()) {
            const QStringList p = praguri.split(u'|');
            txtPrag1->setText(p.value(0));
            txtPrag2->setText(p.value(1));
            AfisPraguri(p.value(0), p.value(1));
        }
        QStringList lipsa;
        m_incarcati.emplace();
        for (int i = 0; i < NrCelule; ++i) {
            const Celula c = CelulaBarem(i);
            const std::optional<Currency> coef = barem::Coeficient(BD(), InceputBarem, c);
            m_incarcati->push_back(coef);
            m_randLipsa[i] = !coef;
            if (coef) {
                Txt[i]->setText(coef->toPlainString());
            } else {
                Txt[i]->clear();
                lipsa << QStringLiteral("Tip %1, Suma %2, NrPers %3").arg(c.tip).arg(c.suma.toPlainString()).arg(c.nrPers);
            }
        }
        if (!lipsa.isEmpty())
            ui().message(QStringLiteral("Baremul din 01.11.2014 nu are randurile:\n") + lipsa.join(u'\n'),
                         MsgIcon::Critical, QStringLiteral("Eroare"));
        if (const std::optional<QString> isr = DateCalculBD(BD()).Isr()) {
            m_isrText = *isr;
            lblISR->setText(m_isrText);
        }
    } catch (const DbError& e) {
        // What was not read is shown as nothing, never as the design's ISR
        // or an amount of it; nothing can be saved over it.
        m_necitit = true;
        lblISR->clear();
        cmdOK->setEnabled(false);
        cmdSave->setEnabled(false);
        showError(e.number(), e.description());
    }
    NumesteCelule();
    AfisSume();
}

void frmBaremBun::AfisPraguri(const QString& prag1, const QString& prag2)
{
    lblPrag1[0]->setText(prag1 + QStringLiteral(" lei"));
    lblPrag1[1]->setText(prag1 + QStringLiteral(" lei"));
    lblPrag2->setText(prag2 + QStringLiteral(" lei"));
    NumesteCelule();
}

void frmBaremBun::NumesteCelule()
{
    // The label beside a cell is the amount of the cell before it: a cell is
    // named by its row and its column.
    for (int i = 0; i < NrCelule; ++i)
        Txt[i]->setAccessibleName(NumeCelula(i));
}

void frmBaremBun::Txt_Change(int index)
{
    // The amount of the coefficient the cell stands for: a text it holds
    // with its tip ("1.000" is a thousand or 1, "0.2.5") takes part in none,
    // the label keeps the amount of the coefficient Esc puts back. An empty
    // cell has no amount.
    const std::optional<Currency> coef = ValoareNumar(Txt[index]);
    if (!coef || m_necitit) {
        lbl[index]->clear();
        return;
    }
    const Currency isr = Functii::ValoareCy(lblISR->text());
    try {
        lbl[index]->setText(QString::number(Functii::RotunjireSus(isr * *coef)) + QStringLiteral(" LEI"));
    } catch (const CurrencyOverflow&) {
        // A coefficient too large for an amount (refused at the save): no amount.
        lbl[index]->setText(QStringLiteral("? LEI"));
    }
}

QString frmBaremBun::NumeCelula(int index) const
{
    const Celula c = CelulaBarem(index);
    const QString familie = c.tip == 1 ? QStringLiteral("Familie cu sot, sotie si copii in intretinere")
                                       : QStringLiteral("Familii monoparentale");
    const QString coloana = index < 8 ? QStringLiteral("Venit net pana la ") + lblPrag1[0]->text()
                                      : QStringLiteral("de la ") + lblPrag1[1]->text() + QStringLiteral(" pana la ")
                                            + lblPrag2->text();
    return familie + QStringLiteral(", ") + textCopii(c.nrPers) + QStringLiteral(", ") + coloana.trimmed();
}

void frmBaremBun::AfisSume()
{
    for (int i = 0; i < NrCelule; ++i)
        Txt_Change(i);
}

bool frmBaremBun::VerificaNiveluri()
{
    for (int i = 0; i < NrCelule; ++i) {
        if (m_randLipsa[i]) {
            const Celula c = CelulaBarem(i);
            ui().message(QStringLiteral("Baremul din 01.11.2014 nu are randul Tip %1, Suma %2, NrPers %3. "
                                        "Coeficientii nu pot fi salvati.")
                             .arg(c.tip)
                             .arg(c.suma.toPlainString())
                             .arg(c.nrPers),
                         MsgIcon::Critical, QStringLiteral("Eroare"));
            return false;
        }
        const QString text = Txt[i]->text().trimmed();
        const NumarCitit citit = Numar(text);
        const std::optional<Currency> coef = citit.valoare;
        // Digits with one separator, more than a coefficient holds: named below.
        const bool cifre = std::count_if(text.begin(), text.end(), [](QChar c) { return c == u'.' || c == u','; }) <= 1
            && std::all_of(text.begin(), text.end(), [](QChar c) { return (c >= u'0' && c <= u'9') || c == u'.' || c == u','; });
        if (!text.isEmpty() && !coef && !(cifre && !incape(text))) {
            // A number written with dots between thousands: the cell says which it is.
            ui().message(NumarNeprimit(text, FormatNumar{Zecimale}) ? QStringLiteral("Coeficientul din celula \"%1\": %2").arg(NumeCelula(i), citit.motiv)
                                     : QStringLiteral("Coeficientul trebuie sa fie un numar (cu punct ca separator zecimal)!"));
            Txt[i]->setFocus();
            return false;
        }
        if (!incape(text) && cifre) {
            ui().message(QStringLiteral("Coeficientul din celula \"%1\" nu incape: cel mult %2 cifre inainte "
                                        "de punct si %3 zecimale!")
                             .arg(NumeCelula(i))
                             .arg(CifreIntregi)
                             .arg(Zecimale),
                         MsgIcon::Critical, QStringLiteral("Eroare"));
            Txt[i]->setFocus();
            return false;
        }
        if (!coef || coef->isZero()) {
            ui().message(QStringLiteral("Nivelul de venit trebuie sa fie diferit de 0 (zero)"));
            Txt[i]->setFocus();
            return false;
        }
    }
    return true;
}

void frmBaremBun::cmdSave_Click()
{
    const NumarCitit citit1 = Numar(txtPrag1->text());
    const NumarCitit citit2 = Numar(txtPrag2->text());
    const std::optional<Currency> p1 = citit1.valoare;
    const std::optional<Currency> p2 = citit2.valoare;
    const auto refuza = [](QLineEdit* t, const QString& text, const QString& titlu) {
        ui().message(text, MsgIcon::Critical, titlu);
        t->setFocus();
    };
    // A number with dots between thousands is a thousand or less: the threshold says which.
    const auto nuNumar = [](const QLineEdit* t, const NumarCitit& n, int prag) {
        return NumarNeprimit(t->text(), FormatNumar{Zecimale}) ? QStringLiteral("Pragul %1: %2").arg(prag).arg(n.motiv)
                                                                : QStringLiteral("Pragul %1 trebuie sa fie un numar!").arg(prag);
    };
    const QString titlu = QStringLiteral("Eroare valori introduse.");
    if (!p1 && !citit1.gol)
        return refuza(txtPrag1, nuNumar(txtPrag1, citit1, 1), titlu);
    if (!p2 && !citit2.gol)
        return refuza(txtPrag2, nuNumar(txtPrag2, citit2, 2), titlu);
    if (!p1 || !p2 || *p1 <= Currency() || *p2 <= Currency())
        return refuza(!p1 || *p1 <= Currency() ? txtPrag1 : txtPrag2,
                      QStringLiteral("Valorile trebuie sa fie mai mari ca zero!"), titlu);
    if (*p1 >= *p2)
        return refuza(txtPrag1, QStringLiteral("Pragul 1 trebuie sa fie mai mic decat pragul 2!"), titlu);
    QString text1 = txtPrag1->text().trimmed();
    QString text2 = txtPrag2->text().trimmed();
    const QString valoare = text1.replace(u',', u'.') + u'|' + text2.replace(u',', u'.');
    const bool salvat = SalvareReusita([&] {
        Tranzactie t(BD());
        if (m_praguriIncarcate)
            ScrieParametruNeschimbat(BD(), QStringLiteral("PRAGURI_VENIT"), valoare, *m_praguriIncarcate,
                                     RandTinut::Praguri);
        else
            ScrieParametru(BD(), QStringLiteral("PRAGURI_VENIT"), valoare);
        t.commit();
    });
    // What this window wrote is what a second save here starts from, what
    // the headings show, and no change left to ask about when leaving.
    if (salvat) {
        m_praguriIncarcate = ParametruCitit{valoare};
        AfisPraguri(text1, text2);
        if (Renuntare* r = Renuntare::a(this)) {
            r->retine(txtPrag1);
            r->retine(txtPrag2);
        }
    }
}

void frmBaremBun::cmdOK_Click()
{
    if (!Functii::VerificaBD())
        return;
    if (!VerificaNiveluri())
        return;
    std::vector<std::pair<Celula, Currency>> valori;
    for (int i = 0; i < NrCelule; ++i)
        valori.emplace_back(CelulaBarem(i), *Numar(Txt[i]->text()).valoare);
    QStringList etichete;
    for (int i = 0; i < NrCelule; ++i)
        etichete << NumeCelula(i);
    // The first row of each cell, the one the load showed.
    if (SalvareReusita([&] {
            barem::ScrieCoeficienti(BD(), InceputBarem, valori,
                                    m_incarcati && m_incarcati->size() == valori.size() ? m_incarcati : std::nullopt,
                                    etichete);
        }))
        accept();
}

} // namespace kestrova
