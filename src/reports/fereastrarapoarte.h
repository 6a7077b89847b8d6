#pragma once
// What the reports window decides without a widget: its fixed lists and the
// statement buttons' town hall (what each report type shows and how it is
// exported is its row in TabelRapoarte). Then the base of the three reports
// windows (frmRapoarte, frmRapoarte2, frmBorderou).

#include "core/raport/panourapoarte.h"
#include "reports/raport.h"

#include <QDialog>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

namespace kestrova {

class Database;
class Grid;
class TiparireGrid;

namespace rapoarte {

// The texts of the report types, in the order of the type list.
const QStringList& TipuriRaport();
// The ordering lists: the first has four items, the second also "Nr".
QStringList OrdonariRaport(bool cuNr);
const QStringList& TipuriCerere();
const QStringList& FormatePagina();

// The town hall (its DatePrimarie row) for which the two statement buttons
// show: its trimmed locality matches `localitateBAS` in any letter case, or
// its trimmed fiscal code equals `codFiscalBAS` as text. An empty setting
// matches nothing; no row, nothing.
bool ArataButoaneBAS(const QString& localitate, const QString& codFiscal, const QString& localitateBAS,
                     const QString& codFiscalBAS);
// The same over the database's town-hall row and the settings.
bool ArataButoaneBAS(Database& db);

// The type whose grid list comes after a deferred recompute (the window's
// wait message and timer).
constexpr int TipActeExpira = int(TipRaport::ActeExpira);

} // namespace rapoarte

// What the reports windows share: the top panel (CreeazaPanouRapoarte),
// whose controls are the window's own, the read-only grid under it (30 rows
// and 5 columns at opening) and the preview and print buttons over that
// grid.
class BazaRapoarte : public QDialog, public PanouRapoarte {
    Q_OBJECT
public:
    ~BazaRapoarte() override;

    QPushButton* cmdClose = nullptr;
    Grid* grid = nullptr;

    // The preview and print buttons' actions over the grid.
    TiparireGrid& tiparire() { return *m_tiparire; }

protected:
    // The window named `nume`, its title, its top panel made.
    BazaRapoarte(QWidget* parent, const QString& nume, const QString& titlu, const ListePanouRapoarte& liste,
                 const FelPanouRapoarte& fel = {});

    // The grid, and the preview and print buttons on it (made where the
    // window's controls come in their order).
    void CreeazaGrila();
    // The window's layout with the panel on top; the window adds what comes
    // under it.
    QVBoxLayout* CreeazaAsezare();
    // The closing button, "Iesire", in the panel.
    void CreeazaIesire(int latimeTwips);
    // A4 chosen, the printers and, last, the PDF file (chosen when no
    // printer is installed).
    void IncarcaImprimante();
    // Without the town hall's data: the message, the window still opens.
    void VerificaDatePrimarie();
    // The page before a preview or print: the printer, format and
    // orientation chosen in the panel.
    virtual void SetarePagina();
    // Back to the empty grid of the opening (a report cancelled or failed).
    void GolesteGrila();
    // A report wider than the grid widens the window, as far as the screen
    // lets it, so that its last column shows whole.
    void LatesteLaGrila();
    // The applications the grid's list was laid out from: before its pages
    // go, those another PC deleted or changed since are asked about.
    rapoarte::CereriAfisate m_afisate;

private:
    std::unique_ptr<TiparireGrid> m_tiparire;
};

} // namespace kestrova
