#include "reference/frmmotive.h"

#include "core/bd/catalog.h"
#include "core/inregistrarestearsa.h"
#include "platform/db/database.h"
#include "platform/ui/butoane.h"
#include "platform/ui/renuntare.h"
#include "platform/ui/culoarefocus.h"
#include "platform/ui/fieldbehaviour.h"
#include "platform/ui/ui.h"
#include "reference/listenume.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace kestrova {

namespace {

const QString Selectati = QStringLiteral("Selectati mai intai un Motiv");

} // namespace

frmMotive::frmMotive(QWidget* parent)
    : FereastraLista(QStringLiteral("Motive"), QStringLiteral("Evidenta Motive"), {QStringLiteral("Motiv")}, {2000},
                     parent)
{
    setObjectName(QStringLiteral("frmMotive"));
    PermiteSortare(true);
    Reincarca();
}

RanduriLista frmMotive::CitesteRanduri()
{
    RanduriLista v;
    for (const listenume::Motiv& m : listenume::Motive(BD()))
        v.Adauga(m.cheie, {m.denumire});
    return v;
}

void frmMotive::cmdAdd_Click()
{
    Adaug = 1;
    frmAdMotive d(1, 0, this);
    ESTE_OK = ui().execDialog(d) == QDialog::Accepted;
    if (ESTE_OK)
        Reincarca(d.CheieSalvata());
}

void frmMotive::cmdEdit_Click()
{
    Adaug = 2;
    ModificaSelectat(
        Selectati, listenume::MesajRandSters(),
        [](qint64 cheie) { return listenume::CitesteMotiv(BD(), cheie).has_value(); },
        [this](qint64 cheie) {
            frmAdMotive d(2, cheie, this);
            ESTE_OK = ui().execDialog(d) == QDialog::Accepted;
        });
}

void frmMotive::cmdDelete_Click()
{
    const std::optional<qint64> cheie = CheieSelectata();
    if (!cheie) {
        ui().message(Selectati);
        return;
    }
    const int pozitie = PozitieSelectata();
    const QString nume = model->Text(pozitie, 1);
    if (!ui().yesNo(QStringLiteral("Sigur doriti sa stergeti Motivul ") + nume + QStringLiteral(" ?"), MsgIcon::None, {},
                    Answer::No))
        return;
    try {
        listenume::StergeMotiv(BD(), *cheie);
    } catch (const DbError& e) {
        if (e.kind() == DbError::Kind::RowGone)
            ui().message(listenume::MesajRandSters());
        else {
            showError(e.number(), e.description());
            return;
        }
    }
    // The row that moved up, or the new last row.
    Reincarca(std::nullopt, pozitie);
}

// ---------------------------------------------------------------------------

frmAdMotive::frmAdMotive(int adaug, qint64 cheie, QWidget* parent) : QDialog(parent), m_adaug(adaug), m_cheie(cheie)
{
    setObjectName(QStringLiteral("frmAdMotive"));
    lblLabel[0] = new QLabel(QStringLiteral("Denumire motiv"), this);
    lblLabel[0]->setObjectName(QStringLiteral("lblLabel(0)"));
    txtText[0] = new QLineEdit(this);
    txtText[0]->setObjectName(QStringLiteral("txtText(0)"));
    txtText[0]->setToolTip(QStringLiteral("Denumirea Motivului poate fi de maxim 50 de caractere alfanumerice"));
    txtText[0]->setMaxLength(catalog::LimitaText(QStringLiteral("Motive"), QStringLiteral("Denumire"), 50));
    lblLabel[0]->setBuddy(txtText[0]);

    const BaraOkRenunt bara = CreeazaBaraOkRenunt(this, {.ok = QStringLiteral("&OK <ALT-O>"),
                                                         .sugestieOk = QStringLiteral("Clic aici pentru a salva datele"),
                                                         .sugestieRenunt = QStringLiteral("Clic aici pentru a renunta")});
    cmdOK = bara.cmdOK;
    cmdCancel = bara.cmdCancel;
    connect(cmdOK, &QPushButton::clicked, this, &frmAdMotive::cmdOK_Click);

    auto* campuri = new QFormLayout;
    campuri->addRow(lblLabel[0], txtText[0]);
    auto* tot = new QVBoxLayout(this);
    tot->addLayout(campuri);
    tot->addWidget(bara.bara);
    FieldBehaviour::attach(this);
    CuloareFocusFereastra(this);

    setWindowTitle(m_adaug == 1 ? QStringLiteral("Adaugare Motiv") : QStringLiteral("Modificare Motiv"));
    if (m_adaug == 2) {
        try {
            m_incarcat = listenume::CitesteMotiv(BD(), m_cheie);
            if (m_incarcat)
                txtText[0]->setText(m_incarcat->denumire);
        } catch (const DbError& e) {
            showError(e.number(), e.description());
        }
    }
    Renuntare::attach(this);
}

void frmAdMotive::cmdOK_Click()
{
    listenume::Salvare s;
    try {
        s = listenume::SalveazaMotiv(BD(), {m_adaug == 1 ? 0 : m_cheie, txtText[0]->text()}, m_incarcat);
    } catch (const DbError& e) {
        if (!InchideDacaStearsa(e, this, MesajInregistrareStearsa(QStringLiteral("inregistrare"))))
            showError(e.number(), e.description());
        return;
    }
    if (s.refuz) {
        ui().message(*s.refuz);
        txtText[0]->setFocus();
        return;
    }
    m_cheie = *s.cheie;
    accept();
}

} // namespace kestrova
