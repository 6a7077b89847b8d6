#pragma once
// The second reports window: OK paints the report template "Anexa3.xml" of
// the database folder's "Rapoarte" into the grid, Export writes the list of
// children turning seven (report type 8) to a workbook, and the page,
// preview and print buttons work on whatever the grid holds.

#include "reports/fereastrarapoarte.h"

namespace kestrova {

class frmRapoarte2 : public BazaRapoarte {
    Q_OBJECT
public:
    explicit frmRapoarte2(QWidget* parent = nullptr);
    ~frmRapoarte2() override;

    void cboTipRaport_Click();
    void cmdOK_Click();
    void cmdExport_Click();

    // Paints a report template into the grid; a template that cannot be
    // read or run is told and leaves the grid as it was.
    bool IncarcaSablonXML(const QString& cale);
    // The list of persons of a state (0 all, 2 with a current right, another
    // that state) with the window's type of application and orderings.
    void AfisListaPersoane(int codStare);
    // The list of children turning seven as a workbook.
    void ExportCopii7AniExcel();
    // The window has no fiscal-code field: always "Introduceti codul
    // fiscal!" and false.
    bool VerificaCodFiscal();

private:
    void incarcaListe();
};

} // namespace kestrova
