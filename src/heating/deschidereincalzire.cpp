#include "heating/deschidereincalzire.h"

#include "core/globals.h"
#include "heating/bazaincalzire.h"
#include "heating/frmgrid.h"
#include "platform/ui/butoane.h"
#include "platform/ui/ui.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace kestrova {

const QList<ModIncalzire>& ModuriIncalzire()
{
    static const QList<ModIncalzire> moduri = {
        {3, QStringLiteral("Centralizator lemne")},
        {4, QStringLiteral("Raport statistic lemne")},
        {5, QStringLiteral("Stat de plata lemne")},
        {6, QStringLiteral("Centralizator gaz individual")},
        {7, QStringLiteral("Raport statistic gaz")},
        {8, QStringLiteral("Stat de plata gaz")},
        {9, QStringLiteral("Dispozitii pozitive lemne")},
        {10, QStringLiteral("Dispozitii negative lemne")},
        {11, QStringLiteral("Dispozitii noi gaz")},
        {12, QStringLiteral("Dispozitii de modificare gaz")},
        {13, QStringLiteral("Centralizator gaz colectiv")},
        {14, QStringLiteral("Stat de plata gaz colectiv")},
        {15, QStringLiteral("Centralizator arhivat")},
        {16, QStringLiteral("Stat de plata arhivat")},
        {17, QStringLiteral("Dispozitii de incetare gaz")},
        {20, QStringLiteral("Centralizator gaz (toti)")},
    };
    return moduri;
}

std::optional<int> AlegeModIncalzire(QWidget* parinte)
{
    QDialog f(parinte);
    f.setObjectName(QStringLiteral("frmAlegeStat"));
    f.setWindowTitle(QStringLiteral("Ajutoare de incalzire"));
    auto* eticheta = new QLabel(QStringLiteral("Alegeti situatia:"), &f);
    auto* lstStat = new QListWidget(&f);
    lstStat->setObjectName(QStringLiteral("lstStat"));
    for (const ModIncalzire& m : ModuriIncalzire()) {
        auto* rand = new QListWidgetItem(m.nume, lstStat);
        rand->setData(Qt::UserRole, m.mod);
    }
    lstStat->setCurrentRow(0);
    eticheta->setBuddy(lstStat);
    const BaraOkRenunt jos = CreeazaBaraOkRenunt(&f, {.sugestieOk = QStringLiteral("Alt-O: Deschide situatia")});
    QObject::connect(jos.cmdOK, &QPushButton::clicked, &f, &QDialog::accept);
    QObject::connect(lstStat, &QListWidget::itemDoubleClicked, &f, &QDialog::accept);
    auto* l = new QVBoxLayout(&f);
    l->addWidget(eticheta);
    l->addWidget(lstStat);
    l->addWidget(jos.bara);
    lstStat->setMinimumHeight(lstStat->sizeHintForRow(0) * int(ModuriIncalzire().size()) + 4);
    if (ui().execDialog(f) != QDialog::Accepted || !lstStat->currentItem())
        return std::nullopt;
    return lstStat->currentItem()->data(Qt::UserRole).toInt();
}

void DeschideIncalzire(QWidget* parinte)
{
    const std::optional<int> mod = AlegeModIncalzire(parinte);
    if (!mod)
        return;
    // The window would make an empty file in its place: a missing one is told instead.
    const QString cale = incalzire::CaleFisier(setari().CaleBD);
    if (!QFileInfo(cale).isFile()) {
        ui().message(QStringLiteral("Nu exista baza de date a ajutoarelor de incalzire \"") + incalzire::NumeFisier() +
                         QStringLiteral("\" in folderul ") + QDir::toNativeSeparators(setari().CaleBD) + QLatin1Char('.'),
                     MsgIcon::Warning);
        return;
    }
    frmGrid f(*mod, 0, parinte);
    if (f.Deschide())
        ui().execDialog(f);
}

} // namespace kestrova
