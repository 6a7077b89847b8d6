#include "household/frmaddacte.h"

#include "household/comun.h"
#include "platform/db/database.h"
#include "platform/ui/ui.h"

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
    ButoaneOkRenunt(this, QStringLiteral("&OK <ALT-O>"), cmdOK, cmdCancel);

    auto* tot = new QVBoxLayout(this);
    tot->addWidget(lblLabels2);
    tot->addWidget(lstBife, 1);
    tot->addLayout(BaraButoane(cmdOK, cmdCancel));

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
    resize(760, 560);
    AtaseazaRenuntare(this);
}

void frmAddActe::IncarcaActe()
{
    lstBife->clear();
    const Rows rows = BD().query(QStringLiteral("SELECT NrAct, Denumire FROM ListaActe ORDER BY NrAct"));
    for (const Row& r : rows) {
        auto* item = new QListWidgetItem(QString::number(r.integer(QStringLiteral("NrAct"))) + QStringLiteral(". - ")
                                             + r.text(QStringLiteral("Denumire")),
                                         lstBife);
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
