#pragma once
// The streets and villages of the locality: the list frmSate and the dialog
// frmAdSate that adds or changes one street with its post office and code.

#include "reference/editortexte.h"
#include "reference/fereastralista.h"
#include "reference/listenume.h"

namespace kestrova {

class frmSate : public FereastraLista {
    Q_OBJECT
public:
    explicit frmSate(QWidget* parent = nullptr);

    void cmdAdd_Click() override;
    void cmdEdit_Click() override;
    void cmdDelete_Click() override;

protected:
    RanduriLista CitesteRanduri() override;
};

class frmAdSate : public EditorTexte {
    Q_OBJECT
public:
    // Adds a street, or changes the street with that key. Its fields:
    // 0 the name, 1 the post office, 2 the postal code.
    frmAdSate(ModEditare mod, qint64 cheie, QWidget* parent = nullptr);

protected:
    void Incarca() override;
    listenume::Salvare Salveaza(qint64 cheie) override;

private:
    std::optional<listenume::Strada> m_incarcat;  // the street as it was loaded for a change
};

} // namespace kestrova
