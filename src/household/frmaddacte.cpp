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
#include <QVBoxLayout>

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
                                                            .sugestieOk = QStringLiteral("Alt-O: Salvare date"),
                                                            .renunt = QStringLiteral("&Renunt <ESC>")});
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
    for (int k = 0; k < m_set.ActeBife.size() && k < lstBife->count(); ++k)
        if (m_set.ActeBife[k] == u'1')
            lstBife->item(k)->setCheckState(Qt::Checked);
    // Long names read whole on a line; rows enough for the usual list.
    const QFontMetrics fm(lstBife->font());
    lstBife->setMinimumSize(fm.averageCharWidth() * 100, fm.lineSpacing() * 22);
    AtaseazaRenuntare(this);
}

void frmAddActe::IncarcaActe()
{
    lstBife->clear();
    for (const RandNumerotat& r : ActeNecesare(BD())) {
        auto* item = new QListWidgetItem(QString::number(r.Nr) + QStringLiteral(". - ") + r.Denumire, lstBife);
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
