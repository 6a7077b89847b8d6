/*
 * Lists a member's certificates that are not marked as current, in the order received, and places
 * the window in the lower right corner of the screen. Everything happens in the constructor: the
 * rows come from the vector passed in, and the database is asked only for the names of the
 * certificate types.
 */
#include "household/frmistoricadv.h"

#include "core/functii.h"
#include "household/adeverinte.h"
#include "platform/db/database.h"
#include "platform/ui/ui.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QScreen>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <numeric>

namespace kestrova {

frmIstoricAdv::frmIstoricAdv(const std::vector<AdeverintaMembru>& adeverinte, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmIstoricAdv"));
    setWindowTitle(QStringLiteral("Istoricul Adeverintelor"));
    lstV = new QTreeWidget(this);
    lstV->setObjectName(QStringLiteral("lstV"));
    lstV->setRootIsDecorated(false);
    lstV->setHeaderLabels({QStringLiteral("ID"), QStringLiteral("Tip Adeverinta"), QStringLiteral("Nr. Adev"),
                           QStringLiteral("Data Adev"), QStringLiteral("Data Dep"), QStringLiteral("Data Exp")});
    // Widths in the proportions of the window's columns; the key column is hidden.
    const int latimi[] = {0, 190, 100, 125, 125, 125};
    for (int c = 0; c < 6; ++c)
        lstV->setColumnWidth(c, latimi[c]);
    lstV->setColumnHidden(0, true);
    // The list shows its columns whole and about eight rows.
    const int bara = lstV->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, lstV);
    // The columns add up to 665 pixels; the frame and a vertical scroll bar are added so that
    // neither hides part of the last column.
    lstV->setMinimumSize(std::accumulate(std::begin(latimi), std::end(latimi), 0) + 2 * lstV->frameWidth() + bara,
                         lstV->header()->sizeHint().height() + 8 * (lstV->fontMetrics().height() + 6)
                             + 2 * lstV->frameWidth());
    auto* l = new QVBoxLayout(this);
    l->addWidget(lstV);

    QHash<int, QString> tipuri;
    try {
        if (!adeverinte.empty())
            tipuri = adeverinte::TipuriAdeverinte();
    } catch (const DbError& e) {
        // The rows are still listed after a failed read: tipuri stays empty, so each type shows as
        // blank text.
        showError(e.number(), e.description());
    }
    for (const AdeverintaMembru& a : adeverinte) {
        // Only the value 1 marks a current certificate; any other value puts it in the history.
        if (a.AdvCurenta == 1)
            continue;
        auto* item = new QTreeWidgetItem(lstV);
        item->setText(1, tipuri.value(a.TipAdeverinta));
        item->setText(2, a.NrAdev);
        item->setText(3, Functii::TextDataScurta(a.DataAdeverinta));
        item->setText(4, Functii::TextDataScurta(a.DataDepunerii));
        item->setText(5, Functii::TextDataScurta(a.DataExpAdev));
    }

    // The lower right corner of the screen.
    adjustSize();
    if (const QScreen* s = QGuiApplication::primaryScreen()) {
        const QRect ecran = s->availableGeometry();
        // Uses the final size, hence adjustSize() before it. The available area already leaves out
        // a taskbar.
        move(ecran.right() - width() - 4, ecran.bottom() - height() - 48);
    }
}

} // namespace kestrova
