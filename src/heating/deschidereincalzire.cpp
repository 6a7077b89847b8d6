/*
 * Shows a list filled from TabelModuri, then builds a frmGrid with the mode number of the row
 * picked. An empty optional passed between the two steps ends the flow before any frmGrid exists.
 */
#include "heating/deschidereincalzire.h"

#include "heating/frmgrid.h"
#include "heating/moduri.h"
#include "platform/ui/butoane.h"
#include "platform/ui/ui.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace kestrova {

std::optional<int> AlegeModIncalzire(QWidget* parinte)
{
    QDialog f(parinte);
    f.setObjectName(QStringLiteral("frmAlegeStat"));
    f.setWindowTitle(QStringLiteral("Ajutoare de incalzire"));
    auto* eticheta = new QLabel(QStringLiteral("Alegeti situatia:"), &f);
    auto* lstStat = new QListWidget(&f);
    lstStat->setObjectName(QStringLiteral("lstStat"));
    for (const incalzire::DescriereMod& m : incalzire::TabelModuri()) {
        auto* rand = new QListWidgetItem(m.nume, lstStat);
        // The mode number travels with its row, so the result does not depend on the row's
        // position in the list.
        rand->setData(Qt::UserRole, m.numar);
    }
    // Preselects the first row, so OK pressed at once returns that row's mode.
    lstStat->setCurrentRow(0);
    eticheta->setBuddy(lstStat);
    const BaraOkRenunt jos = CreeazaBaraOkRenunt(&f, {.sugestieOk = QStringLiteral("Alt-O: Deschide situatia")});
    QObject::connect(jos.cmdOK, &QPushButton::clicked, &f, &QDialog::accept);
    QObject::connect(lstStat, &QListWidget::itemDoubleClicked, &f, &QDialog::accept);
    auto* l = new QVBoxLayout(&f);
    l->addWidget(eticheta);
    l->addWidget(lstStat);
    l->addWidget(jos.bara);
    // Room for all rows without scrolling, taking the first row's height for each: 10 rows of 18
    // pixels give 184.
    lstStat->setMinimumHeight(lstStat->sizeHintForRow(0) * int(incalzire::TabelModuri().size()) + 4);
    // Accepting with no current row counts as Cancel, which also keeps the next line from a null
    // item.
    if (ui().execDialog(f) != QDialog::Accepted || !lstStat->currentItem())
        return std::nullopt;
    return lstStat->currentItem()->data(Qt::UserRole).toInt();
}

void DeschideIncalzire(QWidget* parinte)
{
    const std::optional<int> mod = AlegeModIncalzire(parinte);
    if (!mod)
        return;
    frmGrid f(*mod, 0, parinte);
    // Deschide must succeed before the window is shown.
    if (f.Deschide())
        ui().execDialog(f);
}

} // namespace kestrova
