/*
 * Turns the string of ticks in the working set into a checklist and back. The constructor loads
 * the documents through IncarcaActe, ticks them from ActeBife and sizes the list to its rows;
 * cmdOK_Click rebuilds the string from the ticks. A document is tied to its character by position
 * alone, so the rows must keep the order in which ActeNecesare returned them.
 */
#include "household/frmaddacte.h"

#include "household/comun.h"
#include "household/listegospodarie.h"
#include "platform/db/database.h"
#include "platform/ui/butoane.h"
#include "platform/ui/ui.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

namespace kestrova {

frmAddActe::frmAddActe(SetLucruCerere& set, QWidget* parent) : QDialog(parent), m_set(set)
{
    setObjectName(QStringLiteral("frmAddActe"));
    setWindowTitle(QStringLiteral("Adaugare acte necesare cererii"));

    auto* lblLabels2 = new QLabel(QStringLiteral("Lista actelor prezentate :"), this);
    lblLabels2->setObjectName(QStringLiteral("lblLabels_2"));
    lstBife = new QListWidget(this);
    lstBife->setObjectName(QStringLiteral("lstBife"));
    lstBife->setWordWrap(true);
    lstBife->setUniformItemSizes(false);
    const BaraOkRenunt butoane = CreeazaBaraOkRenunt(this, {.ok = QStringLiteral("&OK <ALT-O>"),
                                                            .sugestieOk = QStringLiteral("Alt-O: Salvare date")});
    cmdOK = butoane.cmdOK;
    cmdCancel = butoane.cmdCancel;

    auto* tot = new QVBoxLayout(this);
    tot->addWidget(lblLabels2);
    tot->addWidget(lstBife, 1);
    tot->addWidget(butoane.bara);

    connect(cmdOK, &QPushButton::clicked, this, &frmAddActe::cmdOK_Click);

    try {
        IncarcaActe();
    } catch (const DbError& e) {
        // Without the whole list OK would drop the flags of the rows not shown.
        cmdOK->setEnabled(false);
        showError(e.number(), e.description());
    }
    // The shorter of the two lengths ends the loop, so rows beyond the string stay unticked and
    // surplus characters are ignored. With "101" and four documents the first and third are
    // ticked, and OK without further change writes "1010".
    for (int k = 0; k < m_set.ActeBife.size() && k < lstBife->count(); ++k)
        if (m_set.ActeBife[k] == u'1')
            lstBife->item(k)->setCheckState(Qt::Checked);
    // The list shows its rows whole, each name on one line (up to a width of
    // about 120 characters, then wrapped), and all of them up to 30 rows.
    const QFontMetrics fm(lstBife->font());
    const int margini = 2 * lstBife->frameWidth() + lstBife->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, lstBife);
    int latime = 0;
    for (int i = 0; i < lstBife->count(); ++i)
        latime = std::max(latime, fm.horizontalAdvance(lstBife->item(i)->text()));
    const int inaltimeRand = std::max(fm.height() + 2, lstBife->count() ? lstBife->sizeHintForRow(0) : 0);
    // The minimum height holds at least 10 rows and at most 30: 4 documents get room for 10, while
    // 45 get room for 30 and scroll.
    lstBife->setMinimumSize(std::min(latime + 40, fm.averageCharWidth() * 120) + margini,
                            std::clamp(lstBife->count(), 10, 30) * inaltimeRand + 2 * lstBife->frameWidth());
    AtaseazaRenuntare(this);
}

void frmAddActe::IncarcaActe()
{
    lstBife->clear();
    for (const RandNumerotat& r : ActeNecesare(BD())) {
        auto* item = new QListWidgetItem(QString::number(r.Nr) + QStringLiteral(". - ") + r.Denumire, lstBife);
        // The user-checkable flag lets the clerk change the tick, and setting a state makes the
        // box appear. The list already owns the item as its parent.
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
}

void frmAddActe::cmdOK_Click()
{
    QString acte;
    for (int i = 0; i < lstBife->count(); ++i)
        acte += lstBife->item(i)->checkState() == Qt::Checked ? u'1' : u'0';
    m_set.ActeBife = acte;
    accept();
}

} // namespace kestrova
