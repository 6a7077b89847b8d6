/*
 * Dialog that adds or changes one school certificate of a member of an application. The
 * constructor builds the fields and calls incarca, which checks that the records still exist and
 * fills the fields; cmdOK_Click then validates, stores through SalveazaAdeverinta and closes. The
 * outcome is left in members: ESTE_OK for a stored certificate, m_stearsa for a record already
 * gone at loading, and m_cerereStearsa when it was the application itself that was gone. The
 * certificate as loaded stays in m_incarcat and goes along with the save, so that a change made
 * meanwhile on another PC can be noticed.
 */
#include "household/frmadadeverinte.h"

#include "core/functii.h"
#include "core/inregistrarestearsa.h"
#include "core/listedategen.h"
#include "household/adeverintebd.h"
#include "household/comun.h"
#include "platform/db/database.h"
#include "platform/ui/butoane.h"
#include "platform/ui/culoarefocus.h"
#include "platform/ui/dataoptionala.h"
#include "platform/ui/fieldbehaviour.h"
#include "platform/ui/listacodata.h"
#include "platform/ui/renuntare.h"
#include "platform/ui/ui.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kestrova {

// A request to modify without a certificate becomes an addition. The rest of the class relies on
// this: in Modificare mode adev has a value and is dereferenced without another test.
frmAdAdeverinte::frmAdAdeverinte(ModEditare mod, qint64 cerereId, qint64 membruId,
                                 const std::optional<adeverinte::Adeverinta>& adev, QWidget* parent)
    : QDialog(parent), m_mod(mod == ModEditare::Modificare && adev ? ModEditare::Modificare : ModEditare::Adaugare), m_cerereId(cerereId), m_membruId(membruId)
{
    setObjectName(QStringLiteral("frmAdAdeverinte"));
    // Names the widget and hands back the same pointer with its own type, so creation, naming and
    // assignment fit in one expression.
    const auto numit = [](auto* w, const char* nume) {
        w->setObjectName(QString::fromLatin1(nume));
        return w;
    };
    const auto eticheta = [&](const char* nume) {
        auto* l = numit(new QLabel(this), nume);
        // The texts stay selectable with the mouse, so the clerk can copy them.
        l->setTextInteractionFlags(Qt::TextSelectableByMouse);
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
        return l;
    };
    lblNrCerere = eticheta("lblNrCerere");
    lblTitular = eticheta("lblTitular");
    lblElev = eticheta("lblElev");
    txtNrAdev = numit(new QLineEdit(this), "txtNrAdev");
    dtpDataAdev = numit(new DataOptionala(this), "dtpDataAdev");
    dtpDataDep = numit(new DataOptionala(this), "dtpDataDep");
    dtpDataExp = numit(new DataOptionala(this), "dtpDataExp");
    cboTipAdev = numit(new ListaCodata(this), "cboTipAdev");
    cboTipAdev->setMinimumContentsLength(24);
    const BaraOkRenunt bara = CreeazaBaraOkRenunt(this, {.ok = QStringLiteral("&OK <ALT-O>"),
                                                         .sugestieOk = QStringLiteral("Clic aici pentru a salva datele"),
                                                         .sugestieRenunt = QStringLiteral("Clic aici pentru a renunta")},
                                                         AsezareButoane::LaMargini);
    cmdOK = bara.cmdOK;
    cmdCancel = bara.cmdCancel;

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Nr cerere:"), lblNrCerere);
    form->addRow(QStringLiteral("Titular:"), lblTitular);
    form->addRow(QStringLiteral("Elev:"), lblElev);
    form->addRow(QString::fromLatin1(adeverinte::EtichetaNrAdev), txtNrAdev);
    form->addRow(QString::fromLatin1(adeverinte::EtichetaDataAdev), dtpDataAdev);
    form->addRow(QString::fromLatin1(adeverinte::EtichetaDataDepunerii), dtpDataDep);
    form->addRow(QString::fromLatin1(adeverinte::EtichetaDataExpirarii), dtpDataExp);
    form->addRow(QString::fromLatin1(adeverinte::EtichetaTipAdev), cboTipAdev);
    auto* tot = new QVBoxLayout(this);
    tot->addLayout(form);
    tot->addSpacing(6);
    tot->addWidget(bara.bara);

    LimitaTastare(txtNrAdev, 8);
    FieldBehaviour::cod(txtNrAdev, FelCod::CifreSiPuncte);
    CuloareFocus(txtNrAdev);
    connect(cmdOK, &QPushButton::clicked, this, &frmAdAdeverinte::cmdOK_Click);
    // However the dialog closes without storing, ESTE_OK says so.
    connect(this, &QDialog::rejected, this, [this] { ESTE_OK = false; });
    FieldBehaviour::attach(this);

    // Must follow the creation of the fields it fills and come before AtaseazaRenuntare, or the
    // loaded values would count as typed by the clerk.
    incarca(adev);
    FereastraFixa(this, cmdOK);
    AtaseazaRenuntare(this);
}

void frmAdAdeverinte::incarca(const std::optional<adeverinte::Adeverinta>& adev)
{
    try {
        // Deleted on another PC since the list was read: said, and the window is not opened.
        CereCererea(BD(), m_cerereId);
        // A certificate that is gone is raised as RowGone, so that it takes the same path through
        // the catch below as a deleted application.
        if (m_mod == ModEditare::Modificare && !adeverinte::CitesteAdeverinta(adev->AdevID))
            throw DbError(DbError::Kind::RowGone, QStringLiteral("Adeverinta nu mai exista in baza de date."));
        const adeverinte::AntetAdeverinta antet = adeverinte::CitesteAntet(BD(), m_cerereId, m_membruId);
        lblNrCerere->setText(antet.NrCerere);
        lblTitular->setText(antet.Titular);
        lblElev->setText(antet.Elev);
        IncarcaListaDateGen(cboTipAdev, adeverinte::ListaTipuri);
    } catch (const DbError& e) {
        // The cast tells a deleted application from a deleted certificate. The fields stay
        // unfilled and OK is disabled, so nothing can be stored from this window.
        if (InchideDacaStearsa(e, this, adeverinte::RandNegasit())) {
            m_stearsa = true;
            m_cerereStearsa = dynamic_cast<const CerereStearsa*>(&e) != nullptr;
            cmdOK->setEnabled(false);
            return;
        }
        // Another database error is only shown; the filling goes on below with the values received
        // in adev.
        showError(e.number(), e.description());
    }
    // Cleared first, so that a certificate without a kind leaves the list with no choice instead
    // of whichever row was current after loading.
    cboTipAdev->alege(-1);
    if (m_mod == ModEditare::Modificare) {
        setWindowTitle(QStringLiteral("Modificare adeverinta"));
        m_adevId = adev->AdevID;
        // Kept exactly as received, apart from the fields the clerk edits; a new certificate
        // leaves it empty.
        m_incarcat = adev;
        txtNrAdev->setText(adev->NrAdev);
        dtpDataAdev->setData(adev->DataAdeverinta);
        dtpDataExp->setData(adev->DataExpAdev);
        dtpDataDep->setData(adev->DataDepunerii);
        if (adev->TipAdeverinta)
            cboTipAdev->alegeCod(*adev->TipAdeverinta);
    } else {
        setWindowTitle(QStringLiteral("Adaugare adeverinta"));
        // A new certificate starts with today as its date. The other two dates start empty, and
        // cmdOK_Click insists on the expiry date only.
        dtpDataAdev->setData(QDate::currentDate());
        dtpDataDep->goleste();
        dtpDataExp->goleste();
    }
}

// The checks run one after another and the first that fails returns, leaving the window open with
// what was typed. The database is asked for only once the fields have passed.
void frmAdAdeverinte::cmdOK_Click()
{
    // A code typed wrong and left without the keys is named, never stored.
    if (!NumereCorecte(this))
        return;
    // A number made only of spaces counts as missing.
    if (txtNrAdev->text().trimmed().isEmpty()) {
        ui().message(QStringLiteral("Nu ati introdus numarul adeverintei"));
        txtNrAdev->setFocus();
        return;
    }
    // Every kind of certificate expires: one kept without its expiry date
    // would never be current, nor listed when it expires.
    if (dtpDataExp->esteGoala()) {
        ui().message(QStringLiteral("Nu ati introdus data expirarii adeverintei"));
        dtpDataExp->setFocus();
        return;
    }
    if (!ListeAlese({cboTipAdev}))
        return;
    if (!Functii::VerificaBD())
        return;
    adeverinte::Adeverinta a;
    // A new certificate is passed with the id 0; the id that the save returns is put in m_adevId.
    a.AdevID = m_mod == ModEditare::Modificare ? m_adevId : 0;
    a.CerereID = m_cerereId;
    a.MembruID = m_membruId;
    a.NrAdev = txtNrAdev->text();
    a.DataAdeverinta = dtpDataAdev->data();
    a.DataDepunerii = dtpDataDep->data();
    a.DataExpAdev = dtpDataExp->data();
    a.TipAdeverinta = int(cboTipAdev->cod());
    // Changed on another PC since it was loaded: told, the window stays
    // open with what was typed.
    // The member already holding this certificate (here or on another PC)
    // is told as the member editor tells it.
    bool existenta = false;
    // AdeverintaExistenta is caught inside the first lambda, so SalvareReusita sees it end
    // normally; existenta carries that refusal out to the test below. Other errors from the save
    // are left to SalvareReusita.
    const bool salvat = SalvareReusita(
        [&] {
            try {
                m_adevId = adeverinte::SalveazaAdeverinta(BD(), a, m_incarcat);
            } catch (const adeverinte::AdeverintaExistenta& e) {
                existenta = true;
                ui().message(e.mesaj(), MsgIcon::Information, QString());
            }
        },
                                       [this](const DbError& e) {
                                           // Deleted meanwhile (another PC): nothing to change; the
                                           // opener reads its list again.
                                           m_cerereStearsa = dynamic_cast<const CerereStearsa*>(&e) != nullptr;
                                           // The result tells SalvareReusita whether the error was
                                           // a deletion already dealt with here. The flag is set
                                           // beforehand, so that it is right by the time the
                                           // window closes.
                                           return InchideDacaStearsa(e, this, adeverinte::RandNegasit());
                                       });
    // After a duplicate the focus goes to the expiry date and the clerk can correct the entry and
    // press OK again.
    if (!salvat || existenta) {
        if (existenta)
            dtpDataExp->setFocus();
        return;
    }
    // Set before accept(), so the opener finds it as soon as the dialog ends. accept() does not
    // emit rejected, so the handler that clears ESTE_OK does not run.
    ESTE_OK = true;
    accept();
}

void frmAdAdeverinte::cmdCancel_Click()
{
    // Goes through the button itself, so a call from code follows the same path as the clerk's
    // click.
    cmdCancel->click();
}

} // namespace kestrova
