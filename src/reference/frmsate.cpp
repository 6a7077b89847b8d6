#include "reference/frmsate.h"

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

frmSate::frmSate(QWidget* parent)
    : FereastraLista(QStringLiteral("Sate / strazi"), QStringLiteral("Evidenta sate si strazi"),
                     {QStringLiteral("Denumire sat /strada"), QStringLiteral("Of Postal"), QStringLiteral("Cod Postal")},
                     {2000, 2000, 2000}, parent)
{
    setObjectName(QStringLiteral("frmSate"));
    lvw->setObjectName(QStringLiteral("lvwSate"));
    Reincarca();
}

RanduriLista frmSate::CitesteRanduri()
{
    RanduriLista v;
    for (const listenume::Strada& s : listenume::Strazi(BD()))
        v.Adauga(s.cheie, {s.denumire, s.ofPostal, s.codPostal});
    return v;
}

void frmSate::cmdAdd_Click()
{
    Adaug = 1;
    frmAdSate d(1, 0, this);
    ESTE_OK = ui().execDialog(d) == QDialog::Accepted;
    if (ESTE_OK)
        Reincarca(d.CheieSalvata());
}

void frmSate::cmdEdit_Click()
{
    Adaug = 2;
    ModificaSelectat(
        QStringLiteral("Selectati mai intai un sat / strada /"), listenume::MesajRandSters(),
        [](qint64 cheie) { return listenume::CitesteStrada(BD(), cheie).has_value(); },
        [this](qint64 cheie) {
            frmAdSate d(2, cheie, this);
            ESTE_OK = ui().execDialog(d) == QDialog::Accepted;
        });
}

void frmSate::cmdDelete_Click()
{
    const std::optional<qint64> cheie = CheieSelectata();
    if (!cheie) {
        ui().message(QStringLiteral("Selectati mai intai un sat /strada"));
        return;
    }
    const int pozitie = PozitieSelectata();
    const QString nume = model->Text(pozitie, 1);
    try {
        if (const std::optional<QString> refuz = listenume::RefuzStergereStrada(BD(), nume)) {
            ui().message(*refuz);
            return;
        }
        if (!ui().yesNo(QStringLiteral("Sigur doriti sa stergeti datele satului/strazii ") + nume + QStringLiteral(" ?"),
                        MsgIcon::None, {}, Answer::No))
            return;
        // Tested again under the write lock: a family may have taken the name meanwhile.
        if (const std::optional<QString> refuz = listenume::StergeStrada(BD(), *cheie)) {
            ui().message(*refuz);
            return;
        }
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

frmAdSate::frmAdSate(int adaug, qint64 cheie, QWidget* parent) : QDialog(parent), m_adaug(adaug), m_cheie(cheie)
{
    setObjectName(QStringLiteral("frmAdSate"));
    static const char* const Coloane[3] = {"Denumire", "OfPostal", "CodPostal"};
    // The name as the window limits it; the post office and code by their columns.
    static const int LimiteFereastra[3] = {50, 0, 0};
    const QString etichete[3] = {QStringLiteral("Nume strada / sat"), QStringLiteral("Oficiul Postal"),
                                 QStringLiteral("Cod Postal")};
    auto* campuri = new QFormLayout;
    for (int i = 0; i < 3; ++i) {
        lblLabel[i] = new QLabel(etichete[i], this);
        lblLabel[i]->setObjectName(QStringLiteral("lblLabel(%1)").arg(i));
        txtText[i] = new QLineEdit(this);
        txtText[i]->setObjectName(QStringLiteral("txtText(%1)").arg(i));
        txtText[i]->setMaxLength(
            catalog::LimitaText(QStringLiteral("Strazi"), QString::fromLatin1(Coloane[i]), LimiteFereastra[i]));
        lblLabel[i]->setBuddy(txtText[i]);
        campuri->addRow(lblLabel[i], txtText[i]);
    }
    txtText[0]->setToolTip(QStringLiteral("Denumirea strazii / satului poate fi de maxim 50 de caractere alfanumerice"));

    const BaraOkRenunt bara = CreeazaBaraOkRenunt(this, {.ok = QStringLiteral("&OK <ALT-O>"),
                                                         .sugestieOk = QStringLiteral("Clic aici pentru a salva datele"),
                                                         .sugestieRenunt = QStringLiteral("Clic aici pentru a renunta")});
    cmdOK = bara.cmdOK;
    cmdCancel = bara.cmdCancel;
    connect(cmdOK, &QPushButton::clicked, this, &frmAdSate::cmdOK_Click);

    auto* tot = new QVBoxLayout(this);
    tot->addLayout(campuri);
    tot->addWidget(bara.bara);
    FieldBehaviour::attach(this);
    CuloareFocusFereastra(this);

    setWindowTitle(m_adaug == 1 ? QStringLiteral("Adaugare strada / sat") : QStringLiteral("Modificare strada / sat"));
    if (m_adaug == 2) {
        try {
            m_incarcat = listenume::CitesteStrada(BD(), m_cheie);
            if (m_incarcat) {
                txtText[0]->setText(m_incarcat->denumire);
                txtText[1]->setText(m_incarcat->ofPostal);
                txtText[2]->setText(m_incarcat->codPostal);
            }
        } catch (const DbError& e) {
            showError(e.number(), e.description());
        }
    }
    Renuntare::attach(this);
}

void frmAdSate::cmdOK_Click()
{
    listenume::Salvare s;
    try {
        s = listenume::SalveazaStrada(
            BD(), {m_adaug == 1 ? 0 : m_cheie, txtText[0]->text(), txtText[1]->text(), txtText[2]->text()},
            m_incarcat);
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
