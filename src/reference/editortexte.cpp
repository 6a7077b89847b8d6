/*
 * Builds and runs a small dialog that edits a record made of a few texts, leaving the reading and
 * the saving to the derived window. The constructor makes a label and a field for each entry of
 * `campuri`, in that order, so a text is found in txtText by its entry's position. Porneste then
 * loads the record when there is one to change, and cmdOK_Click saves it and closes the dialog.
 * m_cheie starts as the key given and ends as the key saved.
 */
#include "reference/editortexte.h"
#include "core/scriererefuzata.h"

#include "core/bd/catalog.h"
#include "core/inregistrarestearsa.h"
#include "platform/db/database.h"
#include "platform/ui/butoane.h"
#include "platform/ui/culoarefocus.h"
#include "platform/ui/fieldbehaviour.h"
#include "platform/ui/renuntare.h"
#include "platform/ui/ui.h"

#include <algorithm>

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kestrova {

EditorTexte::EditorTexte(ModEditare mod, qint64 cheie, const QString& tabel, const std::vector<Camp>& campuri,
                         const QString& titluAdaugare, const QString& titluModificare, QWidget* parent)
    : QDialog(parent), m_mod(mod), m_cheie(cheie)
{
    auto* formular = new QFormLayout;
    for (std::size_t i = 0; i < campuri.size(); ++i) {
        auto* eticheta = new QLabel(campuri[i].eticheta, this);
        eticheta->setObjectName(QStringLiteral("lblLabel(%1)").arg(i));
        auto* text = new QLineEdit(this);
        text->setObjectName(QStringLiteral("txtText(%1)").arg(i));
        const int limita = catalog::LimitaText(tabel, QString::fromLatin1(campuri[i].coloana), campuri[i].limita);
        LimitaTastare(text, limita);
        // Wide enough for a whole text of its limit in capitals (a long
        // reason, a village's name), up to a line's worth.
        if (limita > 0)
            LatimeCampPentru(text, QString(std::min(limita, 60), u'N'));
        eticheta->setBuddy(text);
        formular->addRow(eticheta, text);
        lblLabel.push_back(eticheta);
        txtText.push_back(text);
    }

    const BaraOkRenunt bara = CreeazaBaraOkRenunt(this, {.ok = QStringLiteral("&OK <ALT-O>"),
                                                         .sugestieOk = QStringLiteral("Clic aici pentru a salva datele"),
                                                         .sugestieRenunt = QStringLiteral("Clic aici pentru a renunta")});
    cmdOK = bara.cmdOK;
    cmdCancel = bara.cmdCancel;
    connect(cmdOK, &QPushButton::clicked, this, &EditorTexte::cmdOK_Click);

    auto* tot = new QVBoxLayout(this);
    tot->addLayout(formular);
    tot->addWidget(bara.bara);
    FieldBehaviour::attach(this);
    CuloareFocusFereastra(this);
    setWindowTitle(m_mod == ModEditare::Adaugare ? titluAdaugare : titluModificare);
}

// Kept out of the constructor because Incarca is virtual: while this base class is being
// constructed, the derived window's version cannot be reached yet.
void EditorTexte::Porneste()
{
    if (m_mod == ModEditare::Modificare) {
        try {
            Incarca();
            // A stored text wider than the field's limit in capitals is still shown whole.
            for (QLineEdit* t : txtText)
                LatimeCampPentru(t, t->text());
        } catch (const DbError& e) {
            // A record that could not be read is not written over with empty fields.
            cmdOK->setEnabled(false);
            showError(e.number(), e.description());
        }
    }
    Renuntare::attach(this);
}

void EditorTexte::cmdOK_Click()
{
    // Both checks come before the save, and either one ends the click with the dialog still open
    // and the texts as typed.
    if (!TexteInLimita(this) || ScriereRefuzata())
        return;
    listenume::Salvare s;
    try {
        s = Salveaza(m_mod == ModEditare::Adaugare ? 0 : m_cheie);
    } catch (const DbError& e) {
        // An error that InchideDacaStearsa recognises as a deleted record is dealt with there; any
        // other is shown and the dialog stays open.
        if (!InchideDacaStearsa(e, this, MesajInregistrareStearsa(QStringLiteral("inregistrare"))))
            showError(e.number(), e.description());
        return;
    }
    // A refusal is a result of the save, not an exception. Setting the focus needs at least one
    // field, so `campuri` must not be empty.
    if (s.refuz) {
        ui().message(*s.refuz);
        txtText[0]->setFocus();
        return;
    }
    // A save without a refusal must carry a key. For a new record it replaces the constructor's
    // key, and CheieSalvata gives it to the caller once the dialog has closed.
    m_cheie = *s.cheie;
    accept();
}

} // namespace kestrova
