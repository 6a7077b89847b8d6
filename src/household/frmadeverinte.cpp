#include "household/frmadeverinte.h"
#include "core/scriererefuzata.h"

#include "core/functii.h"
#include "core/globals.h"
#include "core/inregistrarestearsa.h"
#include "household/adeverinte.h"
#include "household/adeverintebd.h"
#include "household/frmadadeverinte.h"
#include "platform/db/database.h"
#include "platform/ui/intrebareireversibila.h"
#include "platform/ui/culoarefocus.h"
#include "platform/ui/masuri.h"
#include "platform/ui/panoulistare.h"
#include "platform/ui/ui.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <optional>

namespace kestrova {

namespace {

const QString SelectatiAdeverinta = QStringLiteral("Selectati mai intai o adeverinta");

// A pupil's row of the list. It keeps the pupil, not its texts: a text is
// made when the list asks for it (the rows painted, or every row when the
// list is sorted), so filling a list of a hundred thousand pupils costs
// little more than reading them. The birth date is read from the CNP when
// the row is made (a wrong CNP is reported then, never while painting).
class RandElev : public QTreeWidgetItem {
public:
    RandElev(adeverinte::Elev elev, const QDate& nastere, const QDate& referinta)
        : QTreeWidgetItem(UserType), m_elev(std::move(elev)), m_nastere(nastere), m_referinta(referinta)
    {
    }

    QVariant data(int column, int role) const override
    {
        if (role == Qt::DisplayRole || role == Qt::EditRole) {
            switch (column) {
            case 0:
                return QString::number(m_elev.CerereID);
            case 1:
                return m_elev.NrCerere;
            case 2:
                return m_elev.Titular();
            case 3:
                return m_elev.Nume();
            case 4:
                return varsta().DataNasterii;
            case 5:
                return varsta().Varsta;
            default:
                break;
            }
        } else if (role == Qt::UserRole && column == 0) {
            return m_elev.MembruID;
        }
        return QTreeWidgetItem::data(column, role);
    }

private:
    const adeverinte::VarstaElev& varsta() const
    {
        if (!m_varsta)
            m_varsta = adeverinte::VarstaDinNastere(m_elev.CNP, m_nastere, m_referinta);
        return *m_varsta;
    }

    adeverinte::Elev m_elev;
    QDate m_nastere;
    QDate m_referinta;
    mutable std::optional<adeverinte::VarstaElev> m_varsta;
};

} // namespace

frmAdeverinte::frmAdeverinte(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmAdeverinte"));
    setWindowTitle(QStringLiteral("Adeverinte"));
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);

    const PanouInfo panou = CreeazaPanouInfo(this, QStringLiteral("Evidenta adeverinte"));
    picSus = panou.picSus;
    lblInfo = panou.lblInfo;
    lvwCereri = ListaRaport(this, "lvwCereri");
    lvwAdev = ListaRaport(this, "lvwAdev");

    const PanouButoane butoane = CreeazaPanouButoane(this);
    picJos = butoane.picJos;
    cmdAdd = butoane.cmdAdd;
    cmdEdit = butoane.cmdEdit;
    cmdDelete = butoane.cmdDelete;
    cmdClose = butoane.cmdClose;

    // The pupils' list keeps its height and follows the window's width; the
    // certificates' list takes the rest; Iesire stays at the right edge.
    auto* tot = new QVBoxLayout(this);
    tot->setContentsMargins(0, 0, 0, 0);
    tot->addWidget(picSus);
    auto* mijloc = new QVBoxLayout;
    mijloc->setContentsMargins(6, 0, 6, 0);
    lvwCereri->setFixedHeight(Twips(3600));
    mijloc->addWidget(lvwCereri);
    mijloc->addWidget(lvwAdev, 1);
    tot->addLayout(mijloc, 1);
    tot->addWidget(picJos);
    CuloareFocusFereastra(this);

    // A pupil is chosen by selecting the row (a click or the arrow keys), not
    // by the list taking the focus.
    connect(lvwCereri, &QTreeWidget::itemSelectionChanged, this, [this] {
        if (QTreeWidgetItem* it = lvwCereri->currentItem(); it && it->isSelected())
            lvwCereri_ItemClick();
    });
    lvwCereri->header()->setSectionsClickable(true);
    connect(lvwCereri->header(), &QHeaderView::sectionClicked, this, &frmAdeverinte::lvwCereri_ColumnClick);
    connect(lvwAdev, &QTreeWidget::itemDoubleClicked, this, [this] { lvwAdev_DblClick(); });
    lvwAdev->installEventFilter(this);
    connect(cmdAdd, &QPushButton::clicked, this, &frmAdeverinte::cmdAdd_Click);
    connect(cmdEdit, &QPushButton::clicked, this, &frmAdeverinte::cmdEdit_Click);
    connect(cmdDelete, &QPushButton::clicked, this, &frmAdeverinte::cmdDelete_Click);
    connect(cmdClose, &QPushButton::clicked, this, &frmAdeverinte::cmdClose_Click);

    InitListe();
    AfisElevi();
    // The list would highlight its first pupil when it takes the focus: that
    // pupil is the chosen one from the start, with his or her certificates.
    if (QTreeWidgetItem* primul = lvwCereri->topLevelItem(0)) {
        lvwCereri->setCurrentItem(primul);
        primul->setSelected(true);
    }
}

void frmAdeverinte::InitListe()
{
    lvwCereri->setHeaderLabels({QStringLiteral("ID"), QStringLiteral("Nr Cerere"), QStringLiteral("Nume Titular"),
                                QStringLiteral("Nume Scolar"), QStringLiteral("Data nast"), QStringLiteral("Varsta")});
    LatimiColoaneTwips(lvwCereri, {0, 1000, 2500, 3000, 2000, 1000});
    lvwAdev->setHeaderLabels({QStringLiteral("ID"), QStringLiteral("Nr Adev"), QStringLiteral("Data Dep"),
                              QStringLiteral("Data Adev"), QStringLiteral("Data expirarii"),
                              QStringLiteral("Tip adeverinta")});
    LatimiColoaneTwips(lvwAdev, {0, 1000, 2000, 2000, 2000, 2000});

    // The window's size follows from the lists: the pupils' list shows its
    // columns whole, the certificates' list a dozen rows.
    int latime = 0;
    for (int c = 1; c < 6; ++c)
        latime += lvwCereri->columnWidth(c);
    const int bara = lvwCereri->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, lvwCereri);
    lvwCereri->setMinimumWidth(latime + 2 * lvwCereri->frameWidth() + bara);
    lvwAdev->setMinimumHeight(lvwAdev->header()->sizeHint().height() + 12 * (lvwAdev->fontMetrics().height() + 6)
                              + 2 * lvwAdev->frameWidth());
}

void frmAdeverinte::AfisElevi()
{
    const QDate referinta = adeverinte::DataVarsta(lunaActiva().Luna, lunaActiva().An);
    // Each pupil becomes its row as it is read, apart from the list, and
    // the rows are added in one go: one insertion into the list, not one
    // per row.
    QList<QTreeWidgetItem*> randuri;
    bool negativa = false;
    try {
        adeverinte::Elevi([&](adeverinte::Elev&& e) {
            const QDate nastere = adeverinte::NastereElev(e.CNP);
            negativa = negativa || (nastere.isValid() && Functii::VarstaInAni(referinta, nastere) < 0);
            randuri.push_back(new RandElev(std::move(e), nastere, referinta));
        });
    } catch (const DbError& e) {
        qDeleteAll(randuri);
        showError(e.number(), e.description());
        return;
    }
    if (randuri.isEmpty())
        return;
    const QSignalBlocker blocat(lvwCereri);
    lvwCereri->clear();
    lvwCereri->addTopLevelItems(randuri);
    // One notice for the whole list, not one box per pupil.
    if (negativa)
        ui().message(QStringLiteral("Varsta e negativa pentru ca Luna setata este anterioara lunii nasterii!"));
}

void frmAdeverinte::lvwCereri_ItemClick()
{
    QTreeWidgetItem* it = lvwCereri->currentItem();
    if (!it)
        return;
    CerereID = it->text(0).toLongLong();
    MembruID = it->data(0, Qt::UserRole).toLongLong();
    AfisAdeverinte(CerereID, MembruID);
}

void frmAdeverinte::lvwCereri_ColumnClick(int coloana)
{
    // Always ascending, by the column's text ("10" before "9").
    lvwCereri->sortItems(coloana, Qt::AscendingOrder);
}

void frmAdeverinte::AfisAdeverinte(qint64 cerereId, qint64 membruId)
{
    afisAdeverinte(cerereId, membruId, true);
}

bool frmAdeverinte::scoateCerereaStearsa(qint64 cerereId, bool spune)
{
    if (cerereId == 0)
        return false;
    try {
        CereCererea(BD(), cerereId);
        return false;
    } catch (const CerereStearsa&) {
    }
    QString nr;
    const QSignalBlocker blocat(lvwCereri);
    lvwCereri->clearSelection();
    lvwCereri->setCurrentItem(nullptr);
    for (int i = lvwCereri->topLevelItemCount() - 1; i >= 0; --i)
        if (lvwCereri->topLevelItem(i)->text(0).toLongLong() == cerereId) {
            nr = lvwCereri->topLevelItem(i)->text(1);
            delete lvwCereri->takeTopLevelItem(i);
        }
    if (spune)
        SpuneCerereStearsa(MesajCerereScoasaDinLista(nr.trimmed()));
    lvwAdev->clear();
    cmdEdit->setEnabled(false);
    cmdDelete->setEnabled(false);
    if (CerereID == cerereId) {
        CerereID = 0;
        MembruID = 0;
    }
    return true;
}

void frmAdeverinte::afisAdeverinte(qint64 cerereId, qint64 membruId, bool spuneStearsa)
{
    QList<adeverinte::Adeverinta> acte;
    QHash<int, QString> tipuri;
    try {
        // An application deleted on another PC shows none of its certificates.
        if (scoateCerereaStearsa(cerereId, spuneStearsa))
            return;
        acte = adeverinte::AdeverinteElev(cerereId, membruId);
        if (!acte.isEmpty())
            tipuri = adeverinte::TipuriAdeverinte();
    } catch (const DbError& e) {
        showError(e.number(), e.description());
        return;
    }
    lvwAdev->clear();
    cmdEdit->setEnabled(!acte.isEmpty());
    cmdDelete->setEnabled(!acte.isEmpty());
    for (const adeverinte::Adeverinta& a : acte) {
        auto* it = new QTreeWidgetItem(lvwAdev);
        it->setText(0, QString::number(a.AdevID));
        it->setText(1, a.NrAdev);
        it->setText(2, Functii::TextDataLunga(a.DataDepunerii));
        it->setText(3, Functii::TextDataLunga(a.DataAdeverinta));
        it->setText(4, Functii::TextDataLunga(a.DataExpAdev));
        it->setText(5, a.TipAdeverinta ? tipuri.value(*a.TipAdeverinta) : QString());
        if (!a.DataExpAdev.isValid())
            ui().message(QStringLiteral("Adeverinta fara data expirarii"));
    }
}

int frmAdeverinte::randAdevSelectat() const
{
    QTreeWidgetItem* it = lvwAdev->currentItem();
    if (!it || !it->isSelected())
        return -1;
    return lvwAdev->indexOfTopLevelItem(it);
}

void frmAdeverinte::selecteazaAdev(int pozitie)
{
    const int n = lvwAdev->topLevelItemCount();
    if (n == 0)
        return;
    QTreeWidgetItem* it = lvwAdev->topLevelItem(qBound(0, pozitie, n - 1));
    lvwAdev->setCurrentItem(it);
    it->setSelected(true);
    lvwAdev->scrollToItem(it);
    lvwAdev->setFocus();
}

void frmAdeverinte::cmdAdd_Click()
{
    if (CerereID == 0 || MembruID == 0) {
        ui().message(QStringLiteral("Selectati mai intai un elev"));
        return;
    }
    Adaug = ModEditare::Adaugare;
    ESTE_OK = false;
    qint64 cheie = 0;
    bool spusStearsa = false;
    {
        frmAdAdeverinte dialog(*Adaug, CerereID, MembruID, std::nullopt, this);
        // One deleted on another PC was told as the window was made: not opened.
        ESTE_OK = !dialog.Stearsa() && ui().execDialog(dialog) == QDialog::Accepted && dialog.ESTE_OK;
        cheie = dialog.AdevID();
        spusStearsa = dialog.SpusCerereStearsa();
    }
    if (spusStearsa)
        afisAdeverinte(CerereID, MembruID, false); // the dialog told the deletion
    if (!ESTE_OK)
        return;
    AfisAdeverinte(CerereID, MembruID);
    int poz = lvwAdev->topLevelItemCount() - 1;
    for (int i = 0; i < lvwAdev->topLevelItemCount(); ++i)
        if (lvwAdev->topLevelItem(i)->text(0).toLongLong() == cheie)
            poz = i;
    selecteazaAdev(poz);
}

void frmAdeverinte::cmdEdit_Click()
{
    Adaug = ModEditare::Modificare;
    const int poz = randAdevSelectat();
    if (poz < 0) {
        ui().message(SelectatiAdeverinta);
        return;
    }
    const qint64 cheie = lvwAdev->topLevelItem(poz)->text(0).toLongLong();
    std::optional<adeverinte::Adeverinta> adev;
    try {
        adev = adeverinte::CitesteAdeverinta(cheie);
    } catch (const DbError& e) {
        showError(e.number(), e.description());
        return;
    }
    if (!adev) {
        certificatPierdut(poz);
        return;
    }
    ESTE_OK = false;
    bool spusStearsa = false;
    {
        frmAdAdeverinte dialog(*Adaug, CerereID, MembruID, adev, this);
        ESTE_OK = !dialog.Stearsa() && ui().execDialog(dialog) == QDialog::Accepted && dialog.ESTE_OK;
        spusStearsa = dialog.SpusCerereStearsa();
    }
    // Read again whatever the editor did.
    afisAdeverinte(CerereID, MembruID, !spusStearsa);
    if (CerereID == 0)
        return;
    lvwAdev->setFocus();
    selecteazaAdev(poz);
}

void frmAdeverinte::cmdDelete_Click()
{
    const int poz = randAdevSelectat();
    if (poz < 0) {
        ui().message(SelectatiAdeverinta);
        return;
    }
    QTreeWidgetItem* it = lvwAdev->topLevelItem(poz);
    if (ScriereRefuzata())
        return;
    if (!confirmIrreversible(QStringLiteral("Sigur doriti sa stergeti datele adeverintei ") + it->text(1) + QStringLiteral(" ?")))
        return;
    try {
        adeverinte::StergeAdeverinta(BD(), it->text(0).toLongLong());
    } catch (const DbError& e) {
        if (e.kind() == DbError::Kind::RowGone) {
            certificatPierdut(poz);
        } else {
            showError(e.number(), e.description());
        }
        return;
    }
    delete lvwAdev->takeTopLevelItem(poz);
    if (lvwAdev->topLevelItemCount() == 0) {
        cmdEdit->setEnabled(false);
        cmdDelete->setEnabled(false);
        return;
    }
    // The certificate that followed, or the one before when the last went.
    selecteazaAdev(poz);
}

void frmAdeverinte::certificatPierdut(int poz)
{
    // With its application (deleted on another PC), or alone.
    try {
        if (scoateCerereaStearsa(CerereID, true))
            return;
    } catch (const DbError& e) {
        showError(e.number(), e.description());
        return;
    }
    ui().message(adeverinte::RandNegasit());
    AfisAdeverinte(CerereID, MembruID);
    selecteazaAdev(poz);
}

void frmAdeverinte::cmdClose_Click()
{
    reject();
}

void frmAdeverinte::lvwAdev_DblClick()
{
    cmdEdit_Click();
}

void frmAdeverinte::lvwAdev_KeyDown(int tasta)
{
    if (tasta == Qt::Key_Return || tasta == Qt::Key_Enter)
        cmdEdit_Click();
    else if (tasta == Qt::Key_Delete)
        cmdDelete_Click();
}

bool frmAdeverinte::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == lvwAdev && event->type() == QEvent::KeyPress) {
        const int tasta = static_cast<QKeyEvent*>(event)->key();
        if (tasta == Qt::Key_Return || tasta == Qt::Key_Enter || tasta == Qt::Key_Delete) {
            lvwAdev_KeyDown(tasta);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace kestrova
