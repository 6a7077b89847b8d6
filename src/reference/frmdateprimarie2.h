#pragma once
// The town hall's data: name, codes, county, locality, address and the
// names of the mayor, the secretary and the social worker.

#include "platform/ui/listacodata.h"

#include <QDialog>
#include <QVariantList>
#include <optional>
#include <array>

class QLabel;
class QLineEdit;
class QPushButton;

namespace kestrova {

class frmDatePrimarie2 : public QDialog {
    Q_OBJECT
public:
    explicit frmDatePrimarie2(QWidget* parent = nullptr);

    static constexpr int NrCampuri = 13;
    // Denumire, CodFiscal, CodJudet, Judet, Localitate, Str, Nr, Primar,
    // Secretar, AsSocial, CNPAsSocial, OfPostal, CodPostal.
    std::array<QLineEdit*, NrCampuri> txtText{};
    ListaCodata* cbo;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;

    static const std::array<const char*, NrCampuri> Coloane;

    void IncarcaTipLocalitate();
    void IncarcaDate();
    bool VerificaControale();
    void Salveaza();

private:
    std::optional<QVariantList> m_incarcat;  // the town hall's row as it was loaded
};

} // namespace kestrova
