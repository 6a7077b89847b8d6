/*
 * Shows the reasons as a one-column list and edits one of them in a small dialog. frmMotive
 * supplies the rows and passes the key-based steps as lambdas to the helpers of FereastraLista;
 * frmAdMotive supplies loading and saving to EditorTexte. Both reach the database through
 * listenume.
 */
#include "reference/frmmotive.h"

#include "platform/db/database.h"
#include "platform/ui/intrebareireversibila.h"
#include "platform/ui/ui.h"
#include "reference/listenume.h"

#include <QLineEdit>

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
    // Called here and not left to the base constructor, from which a virtual call would not reach
    // this class's CitesteRanduri.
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
    AdaugaCu<frmAdMotive>();
}

// The lambda looks the reason up again by its key, since it may have been deleted after the list
// was read.
void frmMotive::cmdEdit_Click()
{
    ModificaCu<frmAdMotive>(Selectati, listenume::MesajRandSters(),
                            [](qint64 cheie) { return listenume::CitesteMotiv(BD(), cheie).has_value(); });
}

void frmMotive::cmdDelete_Click()
{
    StergeSelectat(Selectati, listenume::MesajRandSters(), [](qint64 cheie, const QString& nume) {
        if (!confirmIrreversible(QStringLiteral("Sigur doriti sa stergeti Motivul ") + nume + QStringLiteral(" ?"),
                                 MsgIcon::None))
            return false;
        listenume::StergeMotiv(BD(), cheie);
        return true;
    });
}

// ---------------------------------------------------------------------------

frmAdMotive::frmAdMotive(ModEditare mod, qint64 cheie, QWidget* parent)
    : EditorTexte(mod, cheie, QStringLiteral("Motive"), {{QString::fromLatin1(listenume::EtichetaMotiv), "Denumire", 50}},
                  QStringLiteral("Adaugare Motiv"), QStringLiteral("Modificare Motiv"), parent)
{
    setObjectName(QStringLiteral("frmAdMotive"));
    txtText[0]->setToolTip(QStringLiteral("Denumirea Motivului poate fi de maxim 50 de caractere alfanumerice"));
    Porneste();
}

// Keeps the reason as read, so that Salveaza can hand it over beside the new text. When the key is
// not found, m_incarcat is empty and the box is left alone.
void frmAdMotive::Incarca()
{
    m_incarcat = listenume::CitesteMotiv(BD(), m_cheie);
    if (m_incarcat)
        txtText[0]->setText(m_incarcat->denumire);
}

listenume::Salvare frmAdMotive::Salveaza(qint64 cheie)
{
    return listenume::SalveazaMotiv(BD(), {cheie, txtText[0]->text()}, m_incarcat);
}

} // namespace kestrova
