#pragma once
// The reasons of an application's state: the list frmMotive and the dialog
// frmAdMotive that adds or changes one reason.

#include "reference/editortexte.h"
#include "reference/fereastralista.h"
#include "reference/listenume.h"

namespace kestrova {

class frmMotive : public FereastraLista {
    Q_OBJECT
public:
    explicit frmMotive(QWidget* parent = nullptr);

    void cmdAdd_Click() override;
    void cmdEdit_Click() override;
    void cmdDelete_Click() override;

protected:
    RanduriLista CitesteRanduri() override;
};

class frmAdMotive : public EditorTexte {
    Q_OBJECT
public:
    // Adds a reason, or changes the reason with that key.
    frmAdMotive(ModEditare mod, qint64 cheie, QWidget* parent = nullptr);

protected:
    void Incarca() override;
    listenume::Salvare Salveaza(qint64 cheie) override;

private:
    std::optional<listenume::Motiv> m_incarcat;  // the reason as it was loaded for a change
};

} // namespace kestrova
