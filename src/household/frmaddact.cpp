/*
 * Shows one certificate row of the member editor's grid as form fields and puts it back when the
 * clerk confirms. The constructor fills the fields, from defaults for a new row or from the
 * editor's TextRand for a change, and keeps the expiry date it opened with. cmdOK_Click runs the
 * field checks, has ExistaDubluri compare kind and expiry date with the grid, and lets scrieRand
 * store the row before the dialog is accepted. The editor is held by reference, so it must outlive
 * the dialog, and its Adaug and TextRand must be set before construction.
 */
#include "household/frmaddact.h"

#include "core/bd/catalog.h"
#include "core/functii.h"
#include "core/globals.h"
#include "core/listedategen.h"
#include "household/adeverinte.h"
#include "household/comun.h"
#include "household/frmaddmembru.h"
#include "platform/grid/grid.h"
#include "platform/ui/butoane.h"
#include "platform/ui/culoarefocus.h"
#include "platform/ui/dataoptionala.h"
#include "platform/ui/fieldbehaviour.h"
#include "platform/ui/listacodata.h"
#include "platform/ui/renuntare.h"
#include "platform/ui/ui.h"

#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kestrova {

using namespace adeverinte;

frmAddAct::frmAddAct(frmAddMembru& membru, QWidget* parent)
    : QDialog(parent ? parent : &membru), m_membru(membru), m_mod(membru.Adaug)
{
    setObjectName(QStringLiteral("frmAddAct"));
    cboTipAct = new ListaCodata(this);
    cboTipAct->setObjectName(QStringLiteral("cboTipAct"));
    cboTipAct->setMinimumContentsLength(24);
    txtNrAct = new QLineEdit(this);
    txtNrAct->setObjectName(QStringLiteral("txtNrAct"));
    for (int i = 0; i < 2; ++i) {
        dtpData[i] = new DataOptionala(this);
        dtpData[i]->setObjectName(QStringLiteral("dtpData_%1").arg(i));
    }
    dtpExpirare = new QDateEdit(QDate::currentDate(), this);
    dtpExpirare->setObjectName(QStringLiteral("dtpData_2"));
    dtpExpirare->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    dtpExpirare->setCalendarPopup(true);
    const BaraOkRenunt bara = CreeazaBaraOkRenunt(this, {.ok = QStringLiteral("&OK <Alt-O>"),
                                                         .sugestieOk = QStringLiteral("Clic aici pentru a salva datele"),
                                                         .sugestieRenunt = QStringLiteral("Clic aici pentru a renunta")},
                                                         AsezareButoane::LaMargini);
    cmdOK = bara.cmdOK; // its letter underlined: Alt+O
    cmdCancel = bara.cmdCancel;

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Tip Adeverinta:"), cboTipAct);
    form->addRow(QStringLiteral("Nr. Adeverinta:"), txtNrAct);
    form->addRow(QStringLiteral("Data Adeverinta:"), dtpData[0]);
    form->addRow(QStringLiteral("Data Depunerii:"), dtpData[1]);
    form->addRow(QStringLiteral("Data Expirarii:"), dtpExpirare);
    auto* tot = new QVBoxLayout(this);
    tot->addLayout(form);
    tot->addWidget(bara.bara);
    CuloareFocus(cboTipAct);
    CuloareFocus(txtNrAct);

    // Load.
    try {
        IncarcaListaDateGen(cboTipAct, 30);
    } catch (const DbError& e) {
        showError(e.number(), e.description());
    }
    cboTipAct->alege(-1);
    dtpData[0]->goleste();
    dtpData[1]->goleste();
    if (m_mod == ModEditare::Adaugare) {
        setWindowTitle(QStringLiteral("Adaugare act"));
        dtpExpirare->setDate(QDate::currentDate());
    } else {
        setWindowTitle(QStringLiteral("Modificare act"));
        const QStringList t = m_membru.TextRand.split(QLatin1Char('|'));
        // A text with fewer parts than expected gives empty strings for the missing ones instead
        // of an index past the end: with "A|12", camp(1) is "12" and camp(2) is empty.
        const auto camp = [&](int i) { return i < t.size() ? t[i] : QString(); };
        cboTipAct->setText(camp(ColTip));
        txtNrAct->setText(camp(ColNr));
        dtpData[0]->setData(DataDinText(camp(ColData)));
        dtpData[1]->setData(DataDinText(camp(ColDepunere)));
        // A certificate stored without an expiry date opens on today's date.
        const QDate exp = DataDinText(camp(ColExpirare));
        dtpExpirare->setDate(exp.isValid() ? exp : QDate::currentDate());
        cboTipAct->setEnabled(false);
    }
    const int marime = catalog::MarimeText(QStringLiteral("Adeverinte"), QStringLiteral("NrAdev"));
    int limita = marime > 0 ? marime : 15;
    if (NumeBD.indexOf(QLatin1String("105"), 0, Qt::CaseInsensitive) > 0)
        limita = 6;
    LimitaTastare(txtNrAct, limita);
    FieldBehaviour::cod(txtNrAct, FelCod::CifreSiPuncte);
    // Taken only after the field has its final opening value. For a row stored without an expiry
    // date this is today's date, so leaving it as shown counts as unchanged in ExistaDubluri.
    m_expirareInitiala = dtpExpirare->date();

    connect(cmdOK, &QPushButton::clicked, this, &frmAddAct::cmdOK_Click);
    // However the dialog closes without storing, the member editor learns it.
    connect(this, &QDialog::rejected, this, [this] { m_membru.ESTE_OK = false; });
    FieldBehaviour::attach(this);
    AtaseazaRenuntare(this);
}

bool frmAddAct::ExistaDubluri(const QString& mod)
{
    if (mod != QLatin1String("adaugare") && mod != QLatin1String("modificare"))
        return false;
    const QDate exp = dtpExpirare->date();
    // The kind is locked during a change, so an unchanged date cannot create a new duplicate, and
    // the scan would only find the row being changed. Once the date differs, the row's own old
    // date no longer matches, so the loop needs no exception for it.
    if (mod == QLatin1String("modificare") && exp == m_expirareInitiala)
        return false;
    const grid::Sheet& g = *m_membru.Grid;
    const QString tip = cboTipAct->currentText();
    // Row 0 is passed over, as scrieRand refuses rows below 1. Expiry dates are compared as dates,
    // not as text, and a row without one never matches, since the field holds a valid date.
    for (int r = 1; r < g.Rows(); ++r) {
        if (g.text(r, ColTip) == tip && DataDinText(g.text(r, ColExpirare)) == exp) {
            ui().message(MesajAdeverintaExistenta(tip, exp), MsgIcon::Information, QString());
            return true;
        }
    }
    return false;
}

void frmAddAct::cmdOK_Click()
{
    // A code typed wrong and left without the keys is named, never stored.
    if (!NumereCorecte(this))
        return;
    if (!ListeAlese({cboTipAct}))
        return;
    if (txtNrAct->text().trimmed().isEmpty()) {
        ui().message(QStringLiteral("Nu ati completat numarul adeverintei"), MsgIcon::Information);
        txtNrAct->setFocus();
        return;
    }
    m_membru.cmdDelRand->setVisible(true);
    m_membru.cmdModAct->setVisible(true);
    if (ExistaDubluri(m_mod == ModEditare::Adaugare ? QStringLiteral("adaugare") : QStringLiteral("modificare")))
        return;
    scrieRand();
    accept();
}

void frmAddAct::scrieRand()
{
    Grid& g = *m_membru.Grid;
    int r = m_membru.RowSelectat;
    if (m_mod == ModEditare::Adaugare) {
        g.AddItem(QString());
        // The new row is the last: with 4 rows after the addition, r is 3. RowSelectat counts only
        // for a change.
        r = g.Rows() - 1;
    }
    if (r < 1 || r >= g.Rows())
        return;
    // Name and code are read from the same list row, so the cell's text and its tag cannot
    // disagree; the tag carries the numeric code as text.
    const int ales = cboTipAct->randAles();
    const QString tip = cboTipAct->itemText(ales);
    g.Cell(r, ColTip).SetText(tip);
    g.Cell(r, ColTip).SetTag(QString::number(cboTipAct->itemData(ales).toLongLong()));
    g.Cell(r, ColNr).SetText(txtNrAct->text());
    g.Cell(r, ColData).SetText(Functii::TextDataScurta(dtpData[0]->data()));
    g.Cell(r, ColDepunere).SetText(Functii::TextDataScurta(dtpData[1]->data()));
    g.Cell(r, ColExpirare).SetText(Functii::TextDataScurta(dtpExpirare->date()));
    // Called last, so that anything it reads from the grid already includes this certificate.
    m_membru.AdeverintaCurenta(tip);
}

// Presses the button from code, so a caller takes the same route as a clerk's click. Connecting
// this method to that button's clicked signal would make it call itself.
void frmAddAct::cmdCancel_Click()
{
    cmdCancel->click();
}

} // namespace kestrova
