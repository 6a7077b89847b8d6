#pragma once

#include "platform/ui/numartastat.h"

#include <QStringList>

class QCheckBox;
class QComboBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;
class QWidget;

namespace kestrova {

// The lists the top panel of a reports window opens with (none chosen).
struct ListePanouRapoarte {
    QStringList formate;
    QStringList tipuriRaport;
    QStringList tipuriCerere;
    QStringList ordonare1;
    QStringList ordonare2;
};

// What a window's panel leaves out or lays out otherwise: the payment
// list's has no page format, orientation, printer or month count, and its
// order labels stand beside their lists.
struct FelPanouRapoarte {
    bool formatSiImprimanta = true;
    bool ordiniAlaturi = false;
};

// The top panel the reports windows share: print, preview, print page and
// export, the page format and orientation, the report and application
// types with OK, the printer, the month count, and the two orders. The
// first two columns are laid out in `sus`; the orders column is `ordonare`,
// where a window adds its own controls under them before it adds the rest
// of its panel to `sus` (with the order labels beside their lists the
// orders are a grid of their own and `ordonare` is null). The controls a
// window's kind leaves out are null.
struct PanouRapoarte {
    QWidget* picSus = nullptr;
    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdPreview = nullptr;
    QPushButton* cmdPrintPage = nullptr;
    QPushButton* cmdExport = nullptr;
    QLabel* Label9 = nullptr;
    QComboBox* cboFormatPagina = nullptr;
    QCheckBox* chkPortret = nullptr;
    QComboBox* cboTipRaport = nullptr;
    QComboBox* cboTipCerere = nullptr;
    QComboBox* cboPrinter = nullptr;
    QPushButton* cmdOK = nullptr;
    QLabel* lblNrLuni = nullptr;
    QLineEdit* txtNrLuni = nullptr;
    QLabel* lblAnexa3 = nullptr;
    QLabel* Label1 = nullptr;
    QComboBox* cboOrd[2] = {};
    QHBoxLayout* sus = nullptr;
    QVBoxLayout* ordonare = nullptr;
};

PanouRapoarte CreeazaPanouRapoarte(QWidget* fereastra, const ListePanouRapoarte& liste,
                                   const FelPanouRapoarte& fel = {});

// A control hidden at opening keeps its place, so the others do not move
// when it shows.
void PastreazaLocul(QWidget* w);

// "Nr luni": a whole number of months, 0 to 600, typed as a number field is.
FormatNumar FormatNrLuni();

}  // namespace kestrova

