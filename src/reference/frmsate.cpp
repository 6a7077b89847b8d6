/*
 * Lists the streets and villages with their post office and postal code, and edits one of them in
 * a dialog. frmSate reads the rows and gives the helpers of FereastraLista the steps for one key;
 * frmAdSate fills three text fields and saves them through listenume. Deleting has more steps than
 * the other actions, because a street can be refused both before and after the clerk confirms.
 */
#include "reference/frmsate.h"

#include "platform/db/database.h"
#include "platform/ui/intrebareireversibila.h"
#include "platform/ui/fieldbehaviour.h"
#include "platform/ui/ui.h"
#include "reference/listenume.h"

#include <QLineEdit>
#include <QTreeView>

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
    // The three texts go in the order of the column headings given to the constructor.
    for (const listenume::Strada& s : listenume::Strazi(BD()))
        v.Adauga(s.cheie, {s.denumire, s.ofPostal, s.codPostal});
    return v;
}

void frmSate::cmdAdd_Click()
{
    AdaugaCu<frmAdSate>();
}

void frmSate::cmdEdit_Click()
{
    ModificaCu<frmAdSate>(QStringLiteral("Selectati mai intai un sat / strada /"), listenume::MesajRandSters(),
                          [](qint64 cheie) { return listenume::CitesteStrada(BD(), cheie).has_value(); });
}

// Tests for a refusal by the street's name before asking, so the clerk does not confirm a deletion
// that is already known to be impossible. StergeStrada then deletes by key and can still refuse.
// The lambda returns true only when the street was deleted; a refusal or a declined question
// returns false.
void frmSate::cmdDelete_Click()
{
    StergeSelectat(QStringLiteral("Selectati mai intai un sat /strada"), listenume::MesajRandSters(),
                   [](qint64 cheie, const QString& nume) {
                       if (const std::optional<QString> refuz = listenume::RefuzStergereStrada(BD(), nume)) {
                           ui().message(*refuz);
                           return false;
                       }
                       if (!confirmIrreversible(QStringLiteral("Sigur doriti sa stergeti datele satului/strazii ")
                                                    + nume + QStringLiteral(" ?"),
                                                MsgIcon::None))
                           return false;
                       // Tested again under the write lock: a family may have taken the name meanwhile.
                       if (const std::optional<QString> refuz = listenume::StergeStrada(BD(), cheie)) {
                           ui().message(*refuz);
                           return false;
                       }
                       return true;
                   });
}

// ---------------------------------------------------------------------------

frmAdSate::frmAdSate(ModEditare mod, qint64 cheie, QWidget* parent)
    : EditorTexte(mod, cheie, QStringLiteral("Strazi"),
                  // The name as the window limits it; the post office and code by their columns.
                  {{QString::fromLatin1(listenume::EtichetaStrada), "Denumire", 50},
                   {QString::fromLatin1(listenume::EtichetaOfPostal), "OfPostal", 0},
                   {QString::fromLatin1(listenume::EtichetaCodPostal), "CodPostal", 0}},
                  QStringLiteral("Adaugare strada / sat"), QStringLiteral("Modificare strada / sat"), parent)
{
    setObjectName(QStringLiteral("frmAdSate"));
    txtText[0]->setToolTip(QStringLiteral("Denumirea strazii / satului poate fi de maxim 50 de caractere alfanumerice"));
    // A postal code is digits: no blank is stored inside it (the field keeps
    // its width and the catalogue's limit).
    const int limita = LimitaTastare(txtText[2]);
    FieldBehaviour::digitsOnly(txtText[2]);
    // Restored after digitsOnly, so that the limit read before it is the one that holds.
    LimitaTastare(txtText[2], limita);
    Porneste();
}

// Keeps the street as read for Salveaza to pass along. If the key is no longer found, m_incarcat
// stays empty and the fields are not filled.
void frmAdSate::Incarca()
{
    m_incarcat = listenume::CitesteStrada(BD(), m_cheie);
    if (m_incarcat) {
        txtText[0]->setText(m_incarcat->denumire);
        txtText[1]->setText(m_incarcat->ofPostal);
        txtText[2]->setText(m_incarcat->codPostal);
    }
}

// The braces fill the record by position: key, name, post office, postal code. The street as
// loaded goes with it, so the saving function has both the earlier and the new values.
listenume::Salvare frmAdSate::Salveaza(qint64 cheie)
{
    return listenume::SalveazaStrada(BD(), {cheie, txtText[0]->text(), txtText[1]->text(), txtText[2]->text()},
                                     m_incarcat);
}

} // namespace kestrova
