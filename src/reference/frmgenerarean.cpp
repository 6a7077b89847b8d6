#include "reference/frmgenerarean.h"

#include "core/functii.h"
#include "core/globals.h"
#include "platform/db/database.h"
#include "platform/ui/butoane.h"
#include "platform/ui/fieldbehaviour.h"
#include "platform/ui/ui.h"
#include "platform/ui/culoarefocus.h"
#include "reference/luniplata.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStandardItemModel>
#include <QTreeView>
#include <QVBoxLayout>

namespace kestrova {

namespace {

const QString RandNegasit = QStringLiteral("Randul curent nu a fost gasit. Dati clic pe Refresh lista!");

QString numeLuna(qint64 m)
{
    return m >= 1 && m <= 12 ? NumeLuni[static_cast<std::size_t>(m)] : QString();
}

void cifreSiPunct(QLineEdit* t, const QString& separatori)
{
    t->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-9%1]*").arg(QRegularExpression::escape(separatori))), t));
}

QLineEdit* camp(QWidget* parinte, const char* nume)
{
    auto* t = new QLineEdit(parinte);
    t->setObjectName(QString::fromLatin1(nume));
    return t;
}

struct RandLuna {
    qint64 luna = 0;
    qint64 an = 0;
};

std::optional<RandLuna> citesteRand(qint64 cheie)
{
    const std::optional<Row> r =
        BD().first(QStringLiteral("SELECT Luna, An FROM StatePlata WHERE StatPlataID = ?"), {cheie});
    if (!r)
        return std::nullopt;
    return RandLuna{r->integer(QStringLiteral("Luna")), r->integer(QStringLiteral("An"))};
}

} // namespace

frmGenerareAn::frmGenerareAn(QWidget* parent)
    : FereastraLista(QStringLiteral("Generare An Nou"), QStringLiteral("Generare An Nou"),
                     {QStringLiteral("Luna"), QStringLiteral("An")}, {2200, 2200}, parent)
{
    setObjectName(QStringLiteral("frmGenerareAn"));
    lvw->setObjectName(QStringLiteral("lvwLuni"));
    model->setHeaderData(0, Qt::Horizontal, QStringLiteral("Stat Plata ID"));
    cmdAdd->setText(QStringLiteral("&Adaugare Luna"));
    cmdAdd->setToolTip(QStringLiteral("ALT-A: Adaugare Luna"));
    cmdEdit->setText(QStringLiteral("&Modificare Luna"));
    cmdDelete->setText(QStringLiteral("&Stergere Luna"));

    chkTotiAnii = new QCheckBox(QStringLiteral("Toti anii"), this);
    chkTotiAnii->setObjectName(QStringLiteral("chkTotiAnii"));
    cmdRefresh = Buton(this, "cmdRefresh", QStringLiteral("Refresh lista"));

    fraAnNou = new QGroupBox(QStringLiteral("Generare an nou"), this);
    fraAnNou->setObjectName(QStringLiteral("fraAnNou"));
    txtAn = camp(fraAnNou, "txtAn");
    FieldBehaviour::digitsOnly(txtAn, 4);
    cmdGenerare = Buton(fraAnNou, "cmdGenerare", QStringLiteral("Generare An Nou"));
    txtOreMunca = camp(fraAnNou, "txtOreMunca");
    txtSalarMinim = camp(fraAnNou, "txtSalarMinim");
    cifreSiPunct(txtOreMunca, QStringLiteral("."));
    cifreSiPunct(txtSalarMinim, QStringLiteral("."));
    auto* fa = new QFormLayout(fraAnNou);
    fa->addRow(QStringLiteral("Anul"), txtAn);
    fa->addRow(cmdGenerare);
    fa->addRow(QStringLiteral("Nr. ore munca"), txtOreMunca);
    fa->addRow(QStringLiteral("Salar minim"), txtSalarMinim);

    const auto cadru = [this](const char* nume, const QString& titlu, const QString& sugestie, QLineEdit*& luna,
                              const char* numeLuna, QLineEdit*& valoare, const char* numeValoare,
                              const QString& etichetaValoare, QPushButton*& buton, const char* numeButon,
                              const QString& textButon) {
        auto* g = new QGroupBox(titlu, this);
        g->setObjectName(QString::fromLatin1(nume));
        g->setToolTip(sugestie);
        auto* continut = new QWidget(g);
        continut->setObjectName(QString::fromLatin1(nume) + QStringLiteral("_continut"));
        luna = camp(continut, numeLuna);
        FieldBehaviour::digitsOnly(luna, 2);
        valoare = camp(continut, numeValoare);
        cifreSiPunct(valoare, QStringLiteral("."));
        buton = Buton(continut, numeButon, textButon);
        // The frames' buttons have no action of their own.
        buton->setEnabled(false);
        auto* f = new QFormLayout(continut);
        f->setContentsMargins(0, 0, 0, 0);
        f->addRow(QStringLiteral("Din luna"), luna);
        f->addRow(etichetaValoare, valoare);
        f->addRow(buton);
        auto* l = new QVBoxLayout(g);
        l->addWidget(continut);
        continut->hide();  // opens collapsed: only the caption shows
        g->installEventFilter(this);
        return g;
    };
    fraModOre = cadru("fraModOre", QStringLiteral("Modificare numar ore"),
                      QStringLiteral("Dati click pentru a modifica numar ore"), txtLunaModOre, "txtLunaModOre",
                      txtModNrOre, "txtModNrOre", QStringLiteral("Numar ore nou"), cmdModificareNrOre,
                      "cmdModificareNrOre", QStringLiteral("Modificare Numar Ore"));
    fraModSalar = cadru("fraModSalar", QStringLiteral("Modificare salar minim"),
                        QStringLiteral("Dati click pentru a modifica salarul"), txtLunaModSalar, "txtLunaModSalar",
                        txtModSalar, "txtModSalar", QStringLiteral("Salar minim nou"), cmdModSalarMinim,
                        "cmdModSalarMinim", QStringLiteral("Modificare Salar Minim"));

    auto* bara = new QHBoxLayout;
    bara->addWidget(chkTotiAnii);
    bara->addStretch();
    bara->addWidget(cmdRefresh);
    panouLateral->addLayout(bara);
    panouLateral->addWidget(fraAnNou);
    panouLateral->addWidget(fraModOre);
    panouLateral->addWidget(fraModSalar);
    panouLateral->addStretch();

    connect(chkTotiAnii, &QCheckBox::clicked, this, &frmGenerareAn::chkTotiAnii_Click);
    connect(cmdRefresh, &QPushButton::clicked, this, &frmGenerareAn::cmdRefresh_Click);
    connect(cmdGenerare, &QPushButton::clicked, this, &frmGenerareAn::cmdGenerare_Click);
    FieldBehaviour::attach(this);
    resize(760, 460);
    Form_Load();
}

void frmGenerareAn::Form_Load()
{
    try {
        const std::optional<Row> ultim =
            BD().first(QStringLiteral("SELECT An FROM StatePlata ORDER BY StatPlataID DESC LIMIT 1"));
        if (!ultim) {
            // An empty table: the list is empty, and the dialog can add the first months.
            AnLista = AnSetat;
            txtAn->setText(QString::number(AnSetat));
        } else {
            AnLista = static_cast<int>(ultim->integer(QStringLiteral("An")));
            const luniplata::LuniAn l =
                luniplata::Luni(BD(), AnLista, QStringLiteral(", "), QStringLiteral(", "));
            if (l.lipsa.isEmpty()) {
                txtAn->setText(QString::number(AnLista + 1));
            } else {
                ui().message(QStringLiteral("Pentru anul %1 nu exista lunile: %2. Corectati!").arg(AnLista).arg(l.lipsa));
                txtAn->setText(QString::number(AnLista));
            }
            if (!l.dubluri.isEmpty())
                ui().message(QStringLiteral("Pentru anul %1 lunile: %2se gasesc de mai multe ori. Corectati! ")
                                 .arg(AnLista)
                                 .arg(l.dubluri));
        }
    } catch (const DbError& e) {
        showError(e.number(), e.description());
    }
    Reincarca();
}

std::vector<FereastraLista::Rand> frmGenerareAn::CitesteRanduri()
{
    const Rows randuri =
        m_totiAnii ? BD().query(QStringLiteral("SELECT StatPlataID, Luna, An FROM StatePlata ORDER BY StatPlataID"))
                   : BD().query(QStringLiteral("SELECT StatPlataID, Luna, An FROM StatePlata WHERE An = ? ORDER BY Luna"),
                                {AnLista});
    std::vector<Rand> v;
    v.reserve(static_cast<std::size_t>(randuri.size()));
    for (const Row& r : randuri)
        v.push_back({r.integer(QStringLiteral("StatPlataID")),
                     {numeLuna(r.integer(QStringLiteral("Luna"))), r.text(QStringLiteral("An"))}});
    return v;
}

void frmGenerareAn::chkTotiAnii_Click()
{
    m_totiAnii = chkTotiAnii->isChecked();
    Reincarca();
}

void frmGenerareAn::cmdRefresh_Click()
{
    Reincarca(CheieSelectata(), PozitieSelectata());
}

bool frmGenerareAn::VerificaAn()
{
    if (txtAn->text().toInt() < 2009) {
        ui().message(QStringLiteral("Introduceti un an mai mare decat 2009!"));
        txtAn->setFocus();
        return false;
    }
    return true;
}

void frmGenerareAn::cmdGenerare_Click()
{
    if (!VerificaAn())
        return;
    const int an = txtAn->text().toInt();
    try {
        if (const std::optional<QString> refuz = luniplata::GenereazaAn(BD(), an)) {
            ui().message(*refuz);
            return;
        }
    } catch (const DbError& e) {
        showError(e.number(), e.description());
        return;
    }
    // The list shows the new year, whatever the tick of "Toti anii".
    AnLista = an;
    m_totiAnii = false;
    Reincarca();
    ui().message(QStringLiteral("Generarea a avut loc cu succes!"));
}

void frmGenerareAn::deschideLuna(int mod, qint64 cheie, int pozitie)
{
    Add = mod;
    frmAddLuna f(mod, cheie, this);
    ESTE_OK = ui().execDialog(f) == QDialog::Accepted;
    Add = 0;
    if (!ESTE_OK)
        return;
    // A month saved in another year than the one listed brings its year into the list.
    if (!m_totiAnii && f.AnSalvat() != AnLista)
        AnLista = f.AnSalvat();
    Reincarca(f.CheieSalvata(), pozitie);
}

void frmGenerareAn::cmdAdd_Click()
{
    if (!Functii::VerificaBD())
        return;
    deschideLuna(1, 0, NrRanduri() - 1);
}

void frmGenerareAn::cmdEdit_Click()
{
    if (NrRanduri() == 0 || !Functii::VerificaBD())
        return;
    const std::optional<qint64> cheie = CheieSelectata();
    if (!cheie) {
        ui().message(QStringLiteral("Selectati mai intai o luna"), MsgIcon::Information);
        return;
    }
    try {
        if (!citesteRand(*cheie)) {
            ui().message(RandNegasit);
            return;
        }
    } catch (const DbError& e) {
        showError(e.number(), e.description());
        return;
    }
    deschideLuna(2, *cheie, PozitieSelectata());
}

void frmGenerareAn::cmdDelete_Click()
{
    const std::optional<qint64> cheie = CheieSelectata();
    if (!cheie) {
        ui().message(QStringLiteral("Selectati un rand!"));
        return;
    }
    const int pozitie = PozitieSelectata();
    try {
        const std::optional<RandLuna> rand = citesteRand(*cheie);
        if (!rand) {
            ui().message(RandNegasit);
            return;
        }
        if (rand->an == AnSetat && rand->luna == LunaSetata) {
            ui().message(QStringLiteral("Luna %1 %2 este luna activa. Alegeti alta luna activa inainte de a o sterge!")
                             .arg(numeLuna(rand->luna))
                             .arg(rand->an));
            return;
        }
        if (!ui().yesNo(QStringLiteral("Sigur doriti sa stergeti?"), MsgIcon::None))
            return;
        Tranzactie t(BD());
        BD().execOne(QStringLiteral("DELETE FROM StatePlata WHERE StatPlataID = ?"), {*cheie});
        t.commit();
    } catch (const DbError& e) {
        if (e.kind() == DbError::Kind::RowGone)
            ui().message(RandNegasit);
        else
            showError(e.number(), e.description());
        return;
    }
    // The row that moved up, or the new last row.
    Reincarca(std::nullopt, pozitie);
}

bool frmGenerareAn::TastaLista(QKeyEvent* k)
{
    if (k->key() == Qt::Key_A && !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        cmdAdd_Click();
        return true;
    }
    return false;
}

bool frmGenerareAn::CadruDeschis(QGroupBox* cadru) const
{
    const QList<QWidget*> copii = cadru->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    return !copii.isEmpty() && copii.first()->isVisibleTo(cadru);
}

void frmGenerareAn::ComutaCadru(QGroupBox* cadru)
{
    const QList<QWidget*> copii = cadru->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    if (!copii.isEmpty())
        copii.first()->setVisible(!copii.first()->isVisibleTo(cadru));
}

bool frmGenerareAn::eventFilter(QObject* watched, QEvent* event)
{
    if ((watched == fraModOre || watched == fraModSalar) && event->type() == QEvent::MouseButtonPress) {
        ComutaCadru(static_cast<QGroupBox*>(watched));
        return true;
    }
    return FereastraLista::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------

frmAddLuna::frmAddLuna(int mod, qint64 cheie, QWidget* parent) : QDialog(parent), m_mod(mod), m_cheie(cheie)
{
    setObjectName(QStringLiteral("frmAddLuna"));
    auto* fraAddLuna = new QGroupBox(this);
    fraAddLuna->setObjectName(QStringLiteral("fraAddLuna"));
    for (int i = 0; i < 3; ++i)
        txtAddLuna[i] = camp(fraAddLuna, QStringLiteral("txtAddLuna(%1)").arg(i).toLatin1().constData());
    FieldBehaviour::digitsOnly(txtAddLuna[0], 4);
    cifreSiPunct(txtAddLuna[1], QStringLiteral(".,"));
    cifreSiPunct(txtAddLuna[2], QStringLiteral(".,"));
    cboLuna = new QComboBox(fraAddLuna);
    cboLuna->setObjectName(QStringLiteral("cboLuna"));
    auto* f = new QFormLayout(fraAddLuna);
    f->addRow(QStringLiteral("Anul"), txtAddLuna[0]);
    f->addRow(QStringLiteral("Luna"), cboLuna);
    f->addRow(QStringLiteral("Nr. ore munca"), txtAddLuna[1]);
    f->addRow(QStringLiteral("Salar minim"), txtAddLuna[2]);
    cmdOK = Buton(this, "cmdOK", QStringLiteral("&OK <Alt-O>"), QStringLiteral("Alt-O: Salvare date"));
    cmdCancel = Buton(this, "cmdCancel", QStringLiteral("&Renunt <ESC>"), QStringLiteral("ESC sau ALT-R: Inchide fereastra"));
    auto* butoane = new QHBoxLayout;
    butoane->addStretch();
    butoane->addWidget(cmdOK);
    butoane->addWidget(cmdCancel);
    auto* tot = new QVBoxLayout(this);
    tot->addWidget(fraAddLuna);
    tot->addLayout(butoane);
    connect(cmdOK, &QPushButton::clicked, this, &frmAddLuna::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    // Tab and Enter go down the form: the year, the month, then the rest.
    setTabOrder(txtAddLuna[0], cboLuna);
    setTabOrder(cboLuna, txtAddLuna[1]);
    setTabOrder(txtAddLuna[1], txtAddLuna[2]);
    setTabOrder(txtAddLuna[2], cmdOK);
    setTabOrder(cmdOK, cmdCancel);
    FieldBehaviour::attach(this);
    CuloareFocusFereastra(this);

    IncarcaLuni();
    if (m_mod == 1) {
        setWindowTitle(QStringLiteral("Adaugare luna "));
    } else if (m_mod == 2) {
        setWindowTitle(QStringLiteral("Modificare luna "));
        try {
            if (const std::optional<RandLuna> r = citesteRand(m_cheie)) {
                txtAddLuna[0]->setText(r->an == 0 ? QString() : QString::number(r->an));
                cboLuna->setCurrentIndex(r->luna >= 1 && r->luna <= 12 ? static_cast<int>(r->luna) - 1 : -1);
            }
        } catch (const DbError& e) {
            showError(e.number(), e.description());
        }
    } else {
        ui().message(QStringLiteral("Add transmis incorect!"));
    }
}

void frmAddLuna::IncarcaLuni()
{
    cboLuna->clear();
    for (int m = 1; m <= 12; ++m)
        cboLuna->addItem(NumeLuni[static_cast<std::size_t>(m)], m);
    cboLuna->setCurrentIndex(-1);
}

bool frmAddLuna::VerificaControale()
{
    if (txtAddLuna[0]->text().toInt() < 2009) {
        ui().message(QStringLiteral("Introduceti un an mai mare decat 2010!"));
        txtAddLuna[0]->setFocus();
        return false;
    }
    if (cboLuna->currentIndex() < 0) {
        ui().message(QStringLiteral("Selectati luna pe care doriti sa o adaugati!"));
        cboLuna->setFocus();
        return false;
    }
    return true;
}

void frmAddLuna::cmdOK_Click()
{
    if (!Functii::VerificaBD())
        return;
    if (!VerificaControale())
        return;
    const int an = txtAddLuna[0]->text().toInt();
    const int luna = cboLuna->currentIndex() + 1;
    std::optional<QString> refuz;
    try {
        // The duplicate check and the key under one write lock.
        Tranzactie t(BD());
        if (m_mod == 1) {
            if (BD().first(QStringLiteral("SELECT An FROM StatePlata WHERE An = ? AND Luna = ?"), {an, luna})) {
                refuz = QStringLiteral("Anul %1, luna %2 exista!").arg(an).arg(numeLuna(luna));
            } else {
                const qint64 id = BD().nextKey(QStringLiteral("StatePlata"), QStringLiteral("StatPlataID"));
                BD().exec(QStringLiteral("INSERT INTO StatePlata (StatPlataID, Luna, An) VALUES (?, ?, ?)"),
                          {id, luna, an});
                m_cheie = id;
            }
        } else if (m_mod == 2) {
            // The active month stays among the payment months: its row is not moved to another month.
            const std::optional<RandLuna> inainte = citesteRand(m_cheie);
            if (inainte && inainte->an == AnSetat && inainte->luna == LunaSetata && (an != AnSetat || luna != LunaSetata))
                refuz = QStringLiteral("Luna %1 %2 este luna activa. Alegeti alta luna activa inainte de a o modifica!")
                            .arg(numeLuna(inainte->luna))
                            .arg(inainte->an);
            else if (BD().first(QStringLiteral("SELECT An FROM StatePlata WHERE An = ? AND Luna = ? AND StatPlataID <> ?"),
                           {an, luna, m_cheie}))
                refuz = QStringLiteral("Pentru anul %1 si luna %2 exista deja pe un alt rand. Corectati!!")
                            .arg(an)
                            .arg(numeLuna(luna));
            else
                BD().execOne(QStringLiteral("UPDATE StatePlata SET An = ?, Luna = ? WHERE StatPlataID = ?"),
                             {an, luna, m_cheie});
        } else {
            refuz = QStringLiteral("Cod transmis incorect!");
        }
        if (!refuz)
            t.commit();
    } catch (const DbError& e) {
        if (e.kind() == DbError::Kind::RowGone)
            ui().message(RandNegasit);
        else
            showError(e.number(), e.description());
        return;
    }
    if (refuz) {
        ui().message(*refuz);
        return;
    }
    m_an = an;
    accept();
}

} // namespace kestrova
