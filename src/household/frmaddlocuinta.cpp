/*
 * Moves the dwelling data of the working set into form fields and, on OK, back again. The
 * constructor builds the fields, fills the five lists through IncarcaListe and only then has
 * AfisLocuinta show the stored values; cmdOK_Click copies each field back and accepts. The two
 * copying methods mirror each other, so a field added to one needs its counterpart in the other.
 * Array positions link the parts: the same index picks a combo's label, its list and the member it
 * is stored in.
 */
#include "household/frmaddlocuinta.h"

#include "core/bd/catalog.h"
#include "core/listedategen.h"
#include "household/comun.h"
#include "household/etichetegospodarie.h"
#include "platform/db/database.h"
#include "platform/ui/butoane.h"
#include "platform/ui/culoarefocus.h"
#include "platform/ui/dataoptionala.h"
#include "platform/ui/fieldbehaviour.h"
#include "platform/ui/listacodata.h"
#include "platform/ui/ui.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

namespace kestrova {

frmAddLocuinta::frmAddLocuinta(SetLucruCerere& set, QWidget* parent) : QDialog(parent), m_set(set)
{
    setObjectName(QStringLiteral("frmAddLocuinta"));
    setWindowTitle(QStringLiteral("Adaugare date locuinta"));

    namespace e = eticheteLocuinta;
    auto* stanga = new QVBoxLayout;
    for (int i = 0; i < 7; ++i) {
        chkLocuinta[i] = new QCheckBox(QString::fromLatin1(e::Tipuri[std::size_t(i)]), this);
        chkLocuinta[i]->setObjectName(QStringLiteral("chkLocuinta_%1").arg(i));
        EnterMutaFocus(chkLocuinta[i]);
        stanga->addWidget(chkLocuinta[i]);
    }
    txtNrCamere = new QLineEdit(this);
    txtNrCamere->setObjectName(QStringLiteral("txtNrCamere"));
    FieldBehaviour::numar(txtNrCamere, FormatNumar{0, false, 2});
    txtNrCamere->setMaximumWidth(50);
    auto* camere = new QHBoxLayout;
    camere->addWidget(new QLabel(QString::fromLatin1(e::NrCamere), this));
    camere->addWidget(txtNrCamere);
    camere->addStretch();
    stanga->addSpacing(8);
    stanga->addLayout(camere);
    stanga->addStretch();

    for (int i = 0; i < 5; ++i) {
        cboLocuinta[i] = ComboCod(this, "");
        cboLocuinta[i]->setObjectName(QStringLiteral("cboLocuinta_%1").arg(i));
    }
    // The rows are shown in another order than the array's. The index, not the place on screen,
    // decides which list a combo is filled from and which member it is saved to, so the display
    // order can change here alone, together with the tab order below.
    auto* liste = new QFormLayout;
    for (const int i : {2, 1, 0, 3, 4})
        liste->addRow(QString::fromLatin1(e::Liste[std::size_t(i)].eticheta), cboLocuinta[i]);

    chkPolita[0] = new QCheckBox(QString::fromLatin1(e::Polita), this);
    chkPolita[0]->setObjectName(QStringLiteral("chkPolita_0"));
    // The policy fields are children of this frame, so hiding it hides them all. The box that
    // opens it, chkPolita[0], belongs to the dialog itself and stays reachable.
    fraPolita = new QGroupBox(QString::fromLatin1(e::CadruPolita), this);
    fraPolita->setObjectName(QStringLiteral("fraPolita"));
    txtLocuinta[0] = new QLineEdit(fraPolita);
    txtLocuinta[0]->setObjectName(QStringLiteral("txtLocuinta_0"));
    LimitaTastare(txtLocuinta[0], catalog::LimitaText(QStringLiteral("Cereri"), QStringLiteral("SocietatePolita")));
    txtLocuinta[1] = new QLineEdit(fraPolita);
    txtLocuinta[1]->setObjectName(QStringLiteral("txtLocuinta_1"));
    LimitaTastare(txtLocuinta[1], catalog::LimitaText(QStringLiteral("Cereri"), QStringLiteral("NrPolita")));
    for (int i = 0; i < 2; ++i) {
        dtpData[i] = new DataOptionala(fraPolita);
        dtpData[i]->setObjectName(QStringLiteral("dtpData_%1").arg(i));
    }
    chkPolita[1] = new QCheckBox(QString::fromLatin1(e::Riscuri), fraPolita);
    chkPolita[1]->setObjectName(QStringLiteral("chkPolita_1"));
    auto* polita = new QGridLayout(fraPolita);
    polita->addWidget(new QLabel(QString::fromLatin1(e::Societate), fraPolita), 0, 0);
    polita->addWidget(txtLocuinta[0], 0, 1, 1, 3);
    polita->addWidget(new QLabel(QString::fromLatin1(e::NrPolita), fraPolita), 1, 0);
    polita->addWidget(txtLocuinta[1], 1, 1, 1, 3);
    polita->addWidget(new QLabel(QString::fromLatin1(e::DeLa), fraPolita), 2, 0);
    polita->addWidget(dtpData[0], 2, 1);
    polita->addWidget(new QLabel(QString::fromLatin1(e::PanaLa), fraPolita), 2, 2);
    polita->addWidget(dtpData[1], 2, 3);
    polita->addWidget(chkPolita[1], 3, 0, 1, 4);

    auto* dreapta = new QVBoxLayout;
    dreapta->addLayout(liste);
    dreapta->addSpacing(8);
    dreapta->addWidget(chkPolita[0]);
    dreapta->addWidget(fraPolita);
    dreapta->addStretch();

    auto* sus = new QHBoxLayout;
    sus->addLayout(stanga);
    sus->addSpacing(16);
    sus->addLayout(dreapta, 1);

    const BaraOkRenunt butoane = CreeazaBaraOkRenunt(this, {.sugestieOk = QStringLiteral("Alt-O: Salvare date")});
    cmdOK = butoane.cmdOK;
    cmdCancel = butoane.cmdCancel;

    auto* tot = new QVBoxLayout(this);
    tot->addLayout(sus);
    tot->addWidget(butoane.bara);

    // The clerk's order through the fields, as they stand: the lists top to
    // bottom, "Tip Incalzire" the last of them, then the policy. The OK row
    // goes in whole (OK, Renunt), last: the row hands the focus to its OK.
    QWidget* ordine[] = {chkLocuinta[0], chkLocuinta[1], chkLocuinta[2], chkLocuinta[3], chkLocuinta[4],
                         chkLocuinta[5], chkLocuinta[6], txtNrCamere, cboLocuinta[2], cboLocuinta[1],
                         cboLocuinta[0], cboLocuinta[3], cboLocuinta[4], chkPolita[0], txtLocuinta[0],
                         txtLocuinta[1], dtpData[0], dtpData[1], chkPolita[1], butoane.bara};
    // Each call links one neighbouring pair, so the 20 entries give 19 links; a new field must be
    // put into the array at its place to join the chain.
    for (std::size_t i = 1; i < std::size(ordine); ++i)
        setTabOrder(ordine[i - 1], ordine[i]);

    CuloareFocus(txtNrCamere);
    for (QLineEdit* t : txtLocuinta)
        CuloareFocus(t);
    for (QComboBox* c : cboLocuinta)
        CuloareFocus(c);
    FieldBehaviour::attach(this);

    // Connected before AfisLocuinta runs, so that ticking the box for a stored policy also opens
    // the frame. The signal comes only when the state changes: for an application without a policy
    // the box stays unticked and nothing is sent, which is why the frame is hidden explicitly
    // below.
    connect(chkPolita[0], &QCheckBox::toggled, fraPolita, &QWidget::setVisible);
    connect(cmdOK, &QPushButton::clicked, this, &frmAddLocuinta::cmdOK_Click);

    fraPolita->setVisible(false);
    // The lists must have their rows before AfisLocuinta selects among them by code. A database
    // error is shown and the dialog still opens.
    try {
        IncarcaListe();
    } catch (const DbError& e) {
        showError(e.number(), e.description());
    }
    AfisLocuinta();
    AtaseazaRenuntare(this);
}

void frmAddLocuinta::IncarcaListe()
{
    for (int i = 0; i < 5; ++i) {
        IncarcaListaDateGen(cboLocuinta[i], eticheteLocuinta::Liste[std::size_t(i)].tip);
        // Every row readable in the closed combo, the policy frame shown or not.
        LatimeComboDupaRanduri(cboLocuinta[i]);
    }
}

void frmAddLocuinta::AfisLocuinta()
{
    const DateLocuinta& l = m_set.LocuintaCerere;
    for (int i = 0; i < 7; ++i)
        chkLocuinta[i]->setChecked(m_set.LocuinteCerere[std::size_t(i)].Bifat);
    // A stored 0 appears as an empty field, while 3 appears as "3".
    txtNrCamere->setText(l.NrCamere != 0 ? QString::number(l.NrCamere) : QString());
    cboLocuinta[2]->alegeCod(l.GospodLoc);
    cboLocuinta[1]->alegeCod(l.RegimJuridLoc);
    cboLocuinta[0]->alegeCod(l.TipDobandire);
    cboLocuinta[3]->alegeCod(l.TipLocuinta);
    cboLocuinta[4]->alegeCod(l.TipIncalzire);
    chkPolita[0]->setChecked(l.Polita);
    txtLocuinta[0]->setText(l.SocietatePolita.trimmed());
    txtLocuinta[1]->setText(l.NrPolita.trimmed());
    dtpData[0]->setData(l.DataStartPolita);
    dtpData[1]->setData(l.DataStopPolita);
    chkPolita[1]->setChecked(l.AcoperaRiscuri);
}

void frmAddLocuinta::cmdOK_Click()
{
    // Checked before anything is written, so a refused number leaves the working set as it was.
    if (!NumereCorecte(this))
        return;
    // The code follows from the position, so the first box gets 1 and the seventh 7. It is written
    // for unticked kinds too; Bifat alone tells whether the kind applies.
    for (int i = 0; i < 7; ++i) {
        m_set.LocuinteCerere[std::size_t(i)].Cod = i + 1;
        m_set.LocuinteCerere[std::size_t(i)].Bifat = chkLocuinta[i]->isChecked();
    }
    // A reference, so the assignments below change the working set directly. The room count is
    // limited to 0 to 255 before it is narrowed to one byte: 300 is stored as 255, where the bare
    // cast would give 44.
    DateLocuinta& l = m_set.LocuintaCerere;
    // The number the text begins with ("1." is 1, "." is 0), to the nearest
    // whole number, a half to the even one.
    l.NrCamere = static_cast<std::uint8_t>(std::clamp<qint64>(CitesteNumar(txtNrCamere->text(), FormatNumar{}).intreg(), 0, 255));
    // The casts keep one byte, so the codes in these five lists have to stay within 0 to 255; 256
    // would become 0. The index pairs must match those in AfisLocuinta, or a value would come back
    // in another list.
    l.GospodLoc = static_cast<std::uint8_t>(cboLocuinta[2]->cod());
    l.RegimJuridLoc = static_cast<std::uint8_t>(cboLocuinta[1]->cod());
    l.TipDobandire = static_cast<std::uint8_t>(cboLocuinta[0]->cod());
    l.TipLocuinta = static_cast<std::uint8_t>(cboLocuinta[3]->cod());
    l.TipIncalzire = static_cast<std::uint8_t>(cboLocuinta[4]->cod());
    // Unticking the policy clears nothing else: insurer, number, dates and the risks tick are
    // stored as they stand in the hidden frame, and ticking the box again shows them.
    l.Polita = chkPolita[0]->isChecked();
    l.SocietatePolita = txtLocuinta[0]->text().trimmed();
    l.NrPolita = txtLocuinta[1]->text().trimmed();
    l.DataStartPolita = dtpData[0]->data();
    l.DataStopPolita = dtpData[1]->data();
    l.AcoperaRiscuri = chkPolita[1]->isChecked();
    accept();
}

} // namespace kestrova
