/*
 * Builds the control panel at the top of a reports window and returns pointers to its parts.
 * CreeazaPanouRapoarte first creates the controls, then sets their widths, then places them in
 * columns; the flags in FelPanouRapoarte decide which controls exist and how the orders are
 * arranged. The same flag guards both the creation and the placing of the optional controls, so
 * the two must be changed together. No signals are connected here.
 */
#include "core/raport/panourapoarte.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/ui/butoane.h"
#include "platform/ui/fieldbehaviour.h"
#include "platform/ui/masuri.h"

namespace kestrova {

namespace {

// Adding items to an empty combo box selects the first one, so the index is set back to -1
// afterwards to open with nothing chosen.
QComboBox* lista(QWidget* parent, const char* nume, const QStringList& texte)
{
    auto* c = new QComboBox(parent);
    c->setObjectName(QString::fromLatin1(nume));
    c->addItems(texte);
    c->setCurrentIndex(-1);
    return c;
}

QLabel* eticheta(QWidget* parent, const char* nume, const QString& text)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(nume));
    return l;
}

}  // namespace

// sizePolicy() returns a copy, so the changed policy has to be set back on the widget to take
// effect.
void PastreazaLocul(QWidget* w)
{
    QSizePolicy p = w->sizePolicy();
    p.setRetainSizeWhenHidden(true);
    w->setSizePolicy(p);
}

// Qt's parent tree owns the controls: they are children of picSus, and picSus of `fereastra`. The
// returned struct only points to them and must not be used once the window is destroyed. The panel
// is not put into a layout of the window here; that is left to the caller.
PanouRapoarte CreeazaPanouRapoarte(QWidget* fereastra, const ListePanouRapoarte& liste, const FelPanouRapoarte& fel)
{
    PanouRapoarte p;
    QWidget* picSus = p.picSus = new QWidget(fereastra);
    picSus->setObjectName(QStringLiteral("picSus"));

    p.cmdPrint = Buton(picSus, "cmdPrint", QStringLiteral("&Tiparire"), QStringLiteral("ALT-T: Tiparire"));
    p.cmdPreview = Buton(picSus, "cmdPreview", QStringLiteral("&Vizualizare"),
                         QStringLiteral("ALT-P: Previzualizare pagina de tiparit"));
    p.cmdPrintPage = Buton(picSus, "cmdPrintPage", QStringLiteral("Tiparire &pagina"),
                           QStringLiteral("ALT-P: Tiparire pagina"));
    p.cmdExport = Buton(picSus, "cmdExport", QStringLiteral("Export &Excel"),
                        QStringLiteral("ALT-E: Exportare catre document Excel"));
    if (fel.formatSiImprimanta) {
        p.Label9 = eticheta(picSus, "Label9", QStringLiteral("Format pagina"));
        p.cboFormatPagina = lista(picSus, "cboFormatPagina", liste.formate);
        p.chkPortret = new QCheckBox(QStringLiteral("Portret"), picSus);
        p.chkPortret->setObjectName(QStringLiteral("chkPortret"));
    }

    // Qt's default tab order follows creation order among siblings, so moving these creations
    // about also changes how Tab walks the panel.
    p.cboTipRaport = lista(picSus, "cboTipRaport", liste.tipuriRaport);
    p.cboTipCerere = lista(picSus, "cboTipCerere", liste.tipuriCerere);
    // The printer list starts without entries, as ListePanouRapoarte carries none for it.
    if (fel.formatSiImprimanta)
        p.cboPrinter = lista(picSus, "cboPrinter", {});
    p.cmdOK = Buton(picSus, "cmdOK", QStringLiteral("&OK"));
    if (fel.formatSiImprimanta) {
        p.lblNrLuni = eticheta(picSus, "lblNrLuni", QStringLiteral("Nr luni"));
        p.txtNrLuni = new QLineEdit(QStringLiteral("6"), picSus);
        p.txtNrLuni->setObjectName(QStringLiteral("txtNrLuni"));
        p.txtNrLuni->setMaximumWidth(Twips(495) + 10);
        // The starting text "6" lies within the 0 to 600 that this format allows.
        FieldBehaviour::numar(p.txtNrLuni, FormatNrLuni());
    }

    p.lblAnexa3 = eticheta(picSus, "lblAnexa3", QStringLiteral("Ordonare 1 dupa:"));
    p.cboOrd[0] = lista(picSus, "cboOrd0", liste.ordonare1);
    p.Label1 = eticheta(picSus, "Label1", QStringLiteral("Ordonare 2 dupa:"));
    p.cboOrd[1] = lista(picSus, "cboOrd1", liste.ordonare2);

    p.cboTipRaport->setMinimumWidth(Twips(3795));
    // Null when the panel is made without format and printer.
    if (p.cboPrinter)
        p.cboPrinter->setMinimumWidth(Twips(3255));
    p.cboOrd[0]->setMinimumWidth(Twips(2025));
    p.cboOrd[1]->setMinimumWidth(Twips(2025));
    for (QPushButton* b : {p.cmdPrint, p.cmdPrintPage})
        b->setMinimumWidth(Twips(1680));
    p.cmdPreview->setMinimumWidth(Twips(1485));
    p.cmdExport->setMinimumWidth(Twips(1485));
    p.cmdOK->setMinimumSize(Twips(1005), Twips(465));

    // The panel, column by column as designed.
    p.sus = new QHBoxLayout(picSus);
    p.sus->setContentsMargins(2, 2, 2, 2);
    {
        auto* g = new QGridLayout;
        g->addWidget(p.cmdPrint, 0, 0);
        g->addWidget(p.cmdPreview, 0, 1);
        g->addWidget(p.cmdPrintPage, 1, 0);
        g->addWidget(p.cmdExport, 1, 1);
        if (fel.formatSiImprimanta) {
            auto* format = new QHBoxLayout;
            format->addWidget(p.Label9);
            format->addWidget(p.cboFormatPagina);
            g->addLayout(format, 2, 0);
            g->addWidget(p.chkPortret, 2, 1);
        }
        p.sus->addLayout(g);
    }
    {
        auto* g = new QGridLayout;
        // The report type spans both columns, above the application type and the OK button.
        g->addWidget(p.cboTipRaport, 0, 0, 1, 2);
        g->addWidget(p.cboTipCerere, 1, 0);
        g->addWidget(p.cmdOK, 1, 1);
        if (fel.formatSiImprimanta) {
            g->addWidget(p.cboPrinter, 2, 0);
            auto* luni = new QVBoxLayout;
            // No spacing, so that the label and its field read as one cell beside the printer.
            luni->setSpacing(0);
            luni->addWidget(p.lblNrLuni);
            luni->addWidget(p.txtNrLuni);
            g->addLayout(luni, 2, 1);
        }
        p.sus->addLayout(g);
    }
    if (fel.ordiniAlaturi) {
        auto* g = new QGridLayout;
        g->addWidget(p.lblAnexa3, 0, 0);
        g->addWidget(p.cboOrd[0], 0, 1);
        g->addWidget(p.Label1, 1, 0);
        g->addWidget(p.cboOrd[1], 1, 1);
        p.sus->addLayout(g);
        // Leaves `ordonare` null, so a caller must test it before adding controls under the
        // orders.
        return p;
    }
    p.ordonare = new QVBoxLayout;
    p.ordonare->setSpacing(1);
    p.ordonare->addWidget(p.lblAnexa3);
    p.ordonare->addWidget(p.cboOrd[0]);
    p.ordonare->addWidget(p.Label1);
    p.ordonare->addWidget(p.cboOrd[1]);
    // The orders column joins `sus` before the return, so whatever the window later adds to `sus`
    // stands after it, while additions to `ordonare` still land under the orders.
    p.sus->addLayout(p.ordonare);
    return p;
}

// Zero is a permitted entry, so code that reads the field has to cope with 0 months.
FormatNumar FormatNrLuni()
{
    FormatNumar f;
    f.minim = 0;
    f.maxim = 600;
    return f;
}

}  // namespace kestrova

