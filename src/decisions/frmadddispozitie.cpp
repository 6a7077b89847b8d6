#include "decisions/frmadddispozitie.h"

#include "core/functii.h"
#include "decisions/campuri.h"
#include "platform/db/database.h"
#include "platform/ui/butoane.h"
#include "platform/ui/fieldbehaviour.h"
#include "platform/ui/renuntare.h"
#include "platform/ui/ui.h"
#include "platform/ui/culoarefocus.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace kestrova {

using namespace decizii;

namespace {

const QString MesajStearsa = QStringLiteral(
    "Aceasta Dispozitie a fost stearsa de alt utilizator. Modificarile dvs. nu pot avea loc. Aceasta fereastra se va inchide!");

QString textSuma(const Row& r, const QString& coloana)
{
    return r.isNull(coloana) ? QString() : r.currency(coloana).toPlainString();
}

} // namespace

int ActiuneDinStare(qint64 stare)
{
    switch (stare) {
    case 2: return ActiuneAcordare;
    case 3: return ActiuneSuspendare;
    case 4: return ActiuneIncetare;
    case 5: return ActiuneRespingere;
    case 6: return ActiuneReluare;
    case 7:
    case 8: return ActiuneModificare;
    default: return 0;
    }
}

frmAddDispozitie::frmAddDispozitie(std::uint8_t adaug, qint64 cheie, QWidget* parent)
    : QDialog(parent), Adaug(adaug)
{
    setObjectName(QStringLiteral("frmAddDispozitie"));
    setWindowTitle(QStringLiteral("Adaugare dispozitii"));
    if (Adaug == 2)
        DispozitieID = cheie;
    else
        CerereID = cheie;

    QWidget* sus = PanouInfo(this, lblInfo, QStringLiteral("Adaugare Dispozitie"));

    auto eticheta = [this](const QString& text) { return new QLabel(text, this); };
    for (int i = 0; i < 2; ++i) {
        cboDispoz[static_cast<std::size_t>(i)] = new QComboBox(this);
        cboDispoz[static_cast<std::size_t>(i)]->setObjectName(QStringLiteral("cboDispoz(%1)").arg(i));
    }
    for (int i = 0; i < 5; ++i) {
        txtDispoz[static_cast<std::size_t>(i)] = new QLineEdit(this);
        txtDispoz[static_cast<std::size_t>(i)]->setObjectName(QStringLiteral("txtDispoz(%1)").arg(i));
    }
    dtpData[0] = new QDateEdit(this);
    dtpData[0]->setObjectName(QStringLiteral("dtpData(0)"));
    dtpData[0]->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    dtpData[0]->setCalendarPopup(true);
    lblNrCerere = new QLabel(this);
    lblNrCerere->setObjectName(QStringLiteral("lblNrCerere"));
    lblDataCerere = new QLabel(this);
    lblDataCerere->setObjectName(QStringLiteral("lblDataCerere"));

    // InitControale
    const int lungimi[4] = {8, 4, 8, 8};
    for (int i = 0; i < 4; ++i) {
        txtDispoz[static_cast<std::size_t>(i)]->setMaxLength(lungimi[i]);
        CifreSi(txtDispoz[static_cast<std::size_t>(i)], QStringLiteral(".,"));
    }

    picMiddle = new QWidget(this);
    picMiddle->setObjectName(QStringLiteral("picMiddle"));
    lblModificarea = new QLabel(QStringLiteral("se stabileste suma de:"), picMiddle);
    lblModificarea->setObjectName(QStringLiteral("lblModificarea"));
    lblLei = new QLabel(QStringLiteral("lei"), picMiddle);
    lblInSuma = new QLabel(QStringLiteral("in suma de:"), picMiddle);
    lblInSuma->setObjectName(QStringLiteral("lblInSuma"));
    lblInSumaLei = new QLabel(QStringLiteral("lei"), picMiddle);
    lblInSumaLei->setObjectName(QStringLiteral("lblInSumaLei"));
    txtDispoz[2]->setParent(picMiddle);
    txtDispoz[3]->setParent(picMiddle);
    auto* lm = new QHBoxLayout(picMiddle);
    lm->setContentsMargins(0, 0, 0, 0);
    lm->addWidget(lblModificarea);
    lm->addWidget(txtDispoz[2]);
    lm->addWidget(lblLei);
    lm->addWidget(lblInSuma);
    lm->addWidget(txtDispoz[3]);
    lm->addWidget(lblInSumaLei);
    lm->addStretch(1);
    lblMotiv = new QLabel(QStringLiteral("Motivul suspendarii:"), this);
    lblMotiv->setObjectName(QStringLiteral("lblMotiv"));

    auto* g = new QGridLayout;
    g->addWidget(eticheta(QStringLiteral("Nr cerere:")), 0, 0);
    g->addWidget(lblNrCerere, 0, 1);
    g->addWidget(eticheta(QStringLiteral("Data cerere:")), 0, 2);
    g->addWidget(lblDataCerere, 0, 3);
    g->addWidget(eticheta(QStringLiteral("Tip dispozitie")), 1, 0);
    g->addWidget(cboDispoz[0], 1, 1, 1, 3);
    g->addWidget(eticheta(QStringLiteral("Nr dispozitie:")), 2, 0);
    g->addWidget(txtDispoz[0], 2, 1);
    g->addWidget(eticheta(QStringLiteral("Data dispozitie:")), 2, 2);
    g->addWidget(dtpData[0], 2, 3);
    g->addWidget(eticheta(QStringLiteral("Incepand cu luna:")), 3, 0);
    g->addWidget(cboDispoz[1], 3, 1);
    g->addWidget(eticheta(QStringLiteral("anul:")), 3, 2);
    g->addWidget(txtDispoz[1], 3, 3);
    g->addWidget(picMiddle, 4, 0, 1, 4);
    g->addWidget(lblMotiv, 5, 0);
    g->addWidget(txtDispoz[4], 5, 1, 1, 3);

    QHBoxLayout* jos = ButoaneJos(this, cmdOK, cmdCancel, QStringLiteral("Alt-O: Salvare date"));

    auto* l = new QVBoxLayout(this);
    l->addWidget(sus);
    l->addLayout(g);
    l->addStretch(1);
    l->addLayout(jos);

    setTabOrder(cboDispoz[0], txtDispoz[0]);
    setTabOrder(txtDispoz[0], dtpData[0]);
    setTabOrder(dtpData[0], cboDispoz[1]);
    setTabOrder(cboDispoz[1], txtDispoz[1]);
    setTabOrder(txtDispoz[1], txtDispoz[2]);
    setTabOrder(txtDispoz[2], txtDispoz[3]);
    setTabOrder(txtDispoz[3], txtDispoz[4]);
    setTabOrder(txtDispoz[4], cmdOK);
    setTabOrder(cmdOK, cmdCancel);

    FieldBehaviour::attach(this);
    CuloareFocusFereastra(this);
    connect(cboDispoz[0], &QComboBox::currentIndexChanged, this, [this] { cboDispoz_Click(); });
    connect(cmdOK, &QPushButton::clicked, this, &frmAddDispozitie::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmAddDispozitie::cmdCancel_Click);

    try {
        IncarcaListe();
        if (Adaug == 2) {
            AfisDispozitie();
            setWindowTitle(QStringLiteral("Modificare Dispozitie"));
            lblInfo->setText(QStringLiteral("Modificare Dispozitie"));
        } else {
            AfisDateCerere();
            dtpData[0]->setDate(QDate::currentDate());
        }
    } catch (const DbError& e) {
        showError(e.number(), e.description());
    }
    Renuntare::attach(this);
}

void frmAddDispozitie::IncarcaListe()
{
    IncarcaListaDateGen(cboDispoz[0], 20);
    decizii::IncarcaLuni(cboDispoz[1]);
}

void frmAddDispozitie::AfisDateCerere()
{
    const std::optional<Row> c = BD().first(
        QStringLiteral("SELECT NrCerere, DataCerere, DataStare, Cuantum, Stare, MotivStare FROM Cereri WHERE CerereID = ?"),
        {CerereID});
    if (!c) {
        ui().message(QStringLiteral("Exceptie. Cererea a fost probabil stearsa de alt utilizator"));
        return;
    }
    lblNrCerere->setText(c->text(QStringLiteral("NrCerere")));
    lblDataCerere->setText(Functii::TextDataScurta(c->date(QStringLiteral("DataCerere"))));
    const qint64 stare = c->integer(QStringLiteral("Stare"));
    if (stare == 7 || stare == 8) {
        const std::optional<Row> d = BD().first(
            QStringLiteral("SELECT Cuantum FROM Dispozitii WHERE CerereID = ? ORDER BY DispozitieID DESC"), {CerereID});
        if (d)
            txtDispoz[2]->setText(textSuma(*d, QStringLiteral("Cuantum")));
        txtDispoz[3]->setText(textSuma(*c, QStringLiteral("Cuantum")));
    } else {
        txtDispoz[2]->setText(textSuma(*c, QStringLiteral("Cuantum")));
    }
    const int actiune = ActiuneDinStare(stare);
    if (actiune != 0)
        AlegeCod(cboDispoz[0], actiune);
    const QDate dataStare = c->date(QStringLiteral("DataStare"));
    if (dataStare.isValid()) {
        AlegeCod(cboDispoz[1], dataStare.month());
        txtDispoz[1]->setText(QString::number(dataStare.year()));
    }
    txtDispoz[4]->setText(c->text(QStringLiteral("MotivStare")));
}

void frmAddDispozitie::AfisDispozitie()
{
    const std::optional<Row> d =
        BD().first(QStringLiteral("SELECT * FROM Dispozitii WHERE DispozitieID = ?"), {DispozitieID});
    if (!d)
        return; // the checks on OK tell the clerk and close the window
    CerereID = d->integer(QStringLiteral("CerereID"));
    AlegeCod(cboDispoz[0], d->integer(QStringLiteral("Actiune")));
    txtDispoz[0]->setText(d->isNull(QStringLiteral("NrDisp")) ? QString() : d->text(QStringLiteral("NrDisp")));
    const QDate dataDisp = d->date(QStringLiteral("DataDisp"));
    if (dataDisp.isValid())
        dtpData[0]->setDate(dataDisp);
    if (const std::optional<Row> c =
            BD().first(QStringLiteral("SELECT NrCerere, DataCerere FROM Cereri WHERE CerereID = ?"), {CerereID})) {
        lblNrCerere->setText(c->text(QStringLiteral("NrCerere")));
        lblDataCerere->setText(Functii::TextDataScurta(c->date(QStringLiteral("DataCerere"))));
    }
    const QDate din = d->date(QStringLiteral("DinData"));
    if (din.isValid()) {
        AlegeCod(cboDispoz[1], din.month());
        txtDispoz[1]->setText(QString::number(din.year()));
    }
    if (CodAles(cboDispoz[0]) == ActiuneModificare) {
        txtDispoz[3]->setText(textSuma(*d, QStringLiteral("Cuantum")));
        txtDispoz[2]->setText(textSuma(*d, QStringLiteral("CuantumVechi")));
    } else {
        txtDispoz[2]->setText(textSuma(*d, QStringLiteral("Cuantum")));
    }
    txtDispoz[4]->setText(d->text(QStringLiteral("Motiv")));
}

void frmAddDispozitie::cboDispoz_Click()
{
    switch (CodAles(cboDispoz[0])) {
    case ActiuneAcordare:
        lblModificarea->setText(QStringLiteral("se stabileste suma de:"));
        for (QWidget* w : std::initializer_list<QWidget*>{lblInSuma, txtDispoz[3], lblInSumaLei, lblMotiv, txtDispoz[4]})
            w->hide();
        picMiddle->show();
        break;
    case ActiuneModificare:
        lblModificarea->setText(QStringLiteral("se modifica suma de:"));
        for (QWidget* w : std::initializer_list<QWidget*>{lblInSuma, txtDispoz[3], lblInSumaLei, lblMotiv, txtDispoz[4]})
            w->show();
        lblMotiv->setText(QStringLiteral("Motivul modificarii"));
        picMiddle->show();
        break;
    case ActiuneSuspendare:
    case ActiuneRespingere:
    case ActiuneIncetare: {
        const int k = CodAles(cboDispoz[0]);
        lblMotiv->setText(k == ActiuneSuspendare   ? QStringLiteral("Motivul suspendarii")
                          : k == ActiuneRespingere ? QStringLiteral("Motivul respingerii")
                                                   : QStringLiteral("Motivul incetarii"));
        lblMotiv->show();
        txtDispoz[4]->show();
        picMiddle->hide();
        break;
    }
    case ActiuneReluare:
        lblModificarea->setText(QStringLiteral("cu suma de:"));
        for (QWidget* w : std::initializer_list<QWidget*>{lblInSuma, txtDispoz[3], lblInSumaLei})
            w->hide();
        lblMotiv->setText(QStringLiteral("Motivul reluarii"));
        lblMotiv->show();
        txtDispoz[4]->show();
        picMiddle->show();
        break;
    default:
        break;
    }
}

bool frmAddDispozitie::VerificaControale()
{
    if (Adaug == 2) {
        const qint64 n =
            BD().scalar(QStringLiteral("SELECT COUNT(DispozitieID) FROM Dispozitii WHERE DispozitieID = ?"), {DispozitieID})
                .toLongLong();
        if (n == 0) {
            ui().message(MesajStearsa);
            reject();
            return false;
        }
    }
    if (CodAles(cboDispoz[0]) == 0) {
        ui().message(QStringLiteral("Tip Dispozitie incorect. Selectati un tip din lista!"));
        cboDispoz[0]->setFocus();
        return false;
    }
    if (CodAles(cboDispoz[1]) == 0) {
        ui().message(QStringLiteral("Selectati o luna corecta!"));
        cboDispoz[1]->setFocus();
        return false;
    }
    if (txtDispoz[1]->text().trimmed().isEmpty()) {
        ui().message(QStringLiteral("Nu puteti salva datele inainte de a introduce Anul"));
        txtDispoz[1]->setFocus();
        return false;
    }
    try {
        const Row c = BD().one(QStringLiteral("SELECT DataCerere FROM Cereri WHERE CerereID = ?"), {CerereID});
        const QDate dataCerere = c.date(QStringLiteral("DataCerere"));
        const Currency an = ValoareNumerica(txtDispoz[1]->text());
        const Currency anCerere = Currency::fromLei(dataCerere.isValid() ? dataCerere.year() : 0);
        if (anCerere > an) {
            ui().message(QStringLiteral("Anul dispozitiei nu poate fi mai mic decat anul depunerii cererii"));
            txtDispoz[1]->setFocus();
            return false;
        }
        if (dataCerere.isValid() && CodAles(cboDispoz[1]) < dataCerere.month() && !(an > anCerere)) {
            ui().message(QStringLiteral("Luna dispozitiei nu poate fi mai mica decat luna depunerii cererii"));
            cboDispoz[1]->setFocus();
            return false;
        }
    } catch (const DbError& e) {
        ui().message(QStringLiteral("Err in Verifica Controale: ") + QString::number(e.number()) + u' ' + e.description());
        return false;
    }
    return true;
}

bool frmAddDispozitie::scrie()
{
    const int actiune = CodAles(cboDispoz[0]);
    const int luna = CodAles(cboDispoz[1]);
    const qint32 an = ValoareIntreaga(txtDispoz[1]->text());
    const QDate dinData(an, luna, 1);
    const Currency suma2 = ValoareNumerica(txtDispoz[2]->text());
    const Currency cuantum = actiune == ActiuneModificare ? ValoareNumerica(txtDispoz[3]->text()) : suma2;
    const Params comune{ValoareIntreaga(txtDispoz[0]->text()), dtpData[0]->date(), dinData, luna,
                        an, actiune, cuantum, txtDispoz[4]->text()};
    Tranzactie t(BD());
    if (Adaug == 2) {
        Params p = comune;
        QString sql = QStringLiteral("UPDATE Dispozitii SET NrDisp = ?, DataDisp = ?, DinData = ?, Luna = ?, An = ?, "
                                     "Actiune = ?, Cuantum = ?, Motiv = ?");
        if (actiune == ActiuneModificare) {
            sql += QStringLiteral(", CuantumVechi = ?");
            p.push_back(suma2);
        }
        sql += QStringLiteral(" WHERE DispozitieID = ?");
        p.push_back(DispozitieID);
        BD().execOne(sql, p);
    } else {
        DispozitieID = BD().nextKey(QStringLiteral("Dispozitii"), QStringLiteral("DispozitieID"));
        Params p{DispozitieID, CerereID};
        p.append(comune);
        p.push_back(actiune == ActiuneModificare ? Param(suma2) : Param(nullptr));
        BD().exec(QStringLiteral("INSERT INTO Dispozitii (DispozitieID, CerereID, NrDisp, DataDisp, DinData, Luna, An, "
                                 "Actiune, Cuantum, Motiv, CuantumVechi) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                  p);
    }
    t.commit();
    return true;
}

void frmAddDispozitie::cmdOK_Click()
{
    if (!Functii::VerificaBD())
        return;
    try {
        if (!VerificaControale())
            return;
        scrie();
    } catch (const DbError& e) {
        if (e.kind() == DbError::Kind::RowGone) {
            ui().message(MesajStearsa);
            reject();
            return;
        }
        showError(e.number(), e.description());
        return;
    }
    accept();
}

void frmAddDispozitie::cmdCancel_Click()
{
    if (!Renuntare::confirma(this))
        return;
    reject();
}

} // namespace kestrova
