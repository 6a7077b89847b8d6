/*
 * Builds a modal question about one element of MembriCerere and writes the answer into the
 * caller's working set. The constructor creates the fields, connects them and only then loads the
 * two lists; chkVenit_Click afterwards keeps the two boxes exclusive and switches the amount and
 * currency fields. cmdOK_Click reads those fields back, using the currency combo's enabled state
 * as part of the answer. The set is held by reference, so it must outlive the dialog.
 */
#include "household/frmmotiv.h"

#include "household/etichetegospodarie.h"

#include "core/listedategen.h"
#include "household/comun.h"
#include "platform/db/database.h"
#include "platform/ui/butoane.h"
#include "platform/ui/culoarefocus.h"
#include "platform/ui/fieldbehaviour.h"
#include "platform/ui/listacodata.h"
#include "platform/ui/renuntare.h"
#include "platform/ui/ui.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kestrova {

frmMotiv::frmMotiv(SetLucruCerere& set, int elem, QWidget* parent) : QDialog(parent), m_set(set), m_elem(elem)
{
    setObjectName(QStringLiteral("frmMotiv"));
    setWindowTitle(QStringLiteral("Motiv"));

    cboMembru11 = ComboCod(this, "cboMembru_11");
    cboMembru11->setMinimumContentsLength(40);
    Frame1 = new QGroupBox(QString::fromLatin1(etichetemembru::VenitMunca), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    chkVenit[0] = new QCheckBox(QString::fromLatin1(etichetemembru::VenitNu), Frame1);
    chkVenit[0]->setObjectName(QStringLiteral("chkVenit_0"));
    chkVenit[1] = new QCheckBox(QString::fromLatin1(etichetemembru::VenitDa), Frame1);
    chkVenit[1]->setObjectName(QStringLiteral("chkVenit_1"));
    txtMembru19 = new QLineEdit(Frame1);
    txtMembru19->setObjectName(QStringLiteral("txtMembru_19"));
    // An amount: digits with "," or "." before at most four decimals.
    FieldBehaviour::numar(txtMembru19, FormatNumar{4});
    txtMembru19->setMaximumWidth(120);
    cboMembru15 = ComboCod(Frame1, "cboMembru_15");
    cboMembru15->setMinimumContentsLength(12);
    // lineEdit() is null for a combo that is not editable, hence the test before the typing limit.
    if (cboMembru15->lineEdit())
        LimitaTastare(cboMembru15->lineEdit(), 20);
    // OK is the only button: the dialog has no Cancel.
    const BaraOkRenunt butoane = CreeazaBaraOkRenunt(this, {.sugestieOk = QStringLiteral("Alt-O: Salvare date")});
    cmdOK = butoane.cmdOK;
    // removeButton only detaches the button and leaves it without a parent, so nothing else would
    // delete it. butoane.cmdCancel must not be used after this.
    butoane.bara->removeButton(butoane.cmdCancel);
    delete butoane.cmdCancel;

    auto* venit = new QHBoxLayout(Frame1);
    venit->addWidget(chkVenit[0]);
    venit->addSpacing(12);
    venit->addWidget(chkVenit[1]);
    venit->addWidget(txtMembru19);
    venit->addWidget(cboMembru15);
    venit->addStretch();

    auto* motiv = new QFormLayout;
    motiv->addRow(QString::fromLatin1(etichetemembru::MotivSchimbare), cboMembru11);
    auto* tot = new QVBoxLayout(this);
    tot->addLayout(motiv);
    tot->addWidget(Frame1);
    tot->addWidget(butoane.bara);

    CuloareFocus(cboMembru11);
    CuloareFocus(cboMembru15);
    CuloareFocus(txtMembru19);
    FieldBehaviour::attach(this);
    FereastraFixa(this, cmdOK);

    // toggled also fires for setChecked from code, so unticking one box inside chkVenit_Click
    // calls the handler again for that box.
    connect(chkVenit[0], &QCheckBox::toggled, this, [this](bool b) { chkVenit_Click(0, b); });
    connect(chkVenit[1], &QCheckBox::toggled, this, [this](bool b) { chkVenit_Click(1, b); });
    connect(cmdOK, &QPushButton::clicked, this, &frmMotiv::cmdOK_Click);

    try {
        IncarcaListaDateGen(cboMembru15, 34, OrdineLista::CaStocate);
        if (cboMembru15->count() > 0)
            cboMembru15->setCurrentIndex(0);
        IncarcaListaDateGen(cboMembru11, 35, OrdineLista::CaStocate);
        // The reason chosen shows whole, the longest one too.
        LatimeComboDupaRanduri(cboMembru11);
    } catch (const DbError& e) {
        // The constructor goes on after a failed read, so the dialog still opens with whatever was
        // loaded. If list 34 fails, list 35 is not tried.
        showError(e.number(), e.description());
    }
    txtMembru19->setEnabled(false);
    cboMembru15->setEnabled(false);
    // The member leaves the list whatever the answer: only what was typed
    // here is lost.
    AtaseazaRenuntare(this)->intrebare(
        QStringLiteral("Membrul iese oricum din lista. Renuntati la motivul si la suma introduse?"));
}

// Acts on a tick only. The early return also ends the nested call that setChecked(false) on the
// other box causes.
void frmMotiv::chkVenit_Click(int index, bool bifat)
{
    if (!bifat)
        return;
    if (index == 1) {
        chkVenit[0]->setChecked(false);
        txtMembru19->setEnabled(true);
        cboMembru15->setEnabled(true);
    } else {
        chkVenit[1]->setChecked(false);
        // Emptied before it is disabled, so cmdOK_Click finds no earlier amount. The currency
        // keeps its selection; being disabled is what makes it count as 0.
        txtMembru19->clear();
        txtMembru19->setEnabled(false);
        cboMembru15->setEnabled(false);
    }
}

void frmMotiv::cmdOK_Click()
{
    if (!NumereCorecte(this))
        return;
    // With 3 members, position 3 writes nothing, yet the dialog is still accepted.
    if (m_elem >= 0 && std::size_t(m_elem) < m_set.MembriCerere.size()) {
        MembruCerere& m = m_set.MembriCerere[std::size_t(m_elem)];
        // The code is narrowed to one byte, so the list's codes must stay within 0 to 255.
        m.MotivID = static_cast<std::uint8_t>(cboMembru11->cod());
        m.suma = CitesteNumar(txtMembru19->text(), FormatNumar{4}).valoare.value_or(Currency());
        m.TipValuta = cboMembru15->isEnabled() ? static_cast<std::uint8_t>(cboMembru15->cod()) : 0;
    }
    accept();
}

} // namespace kestrova
