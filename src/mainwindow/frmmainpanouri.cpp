// The inquiry and decision panes' commands of the main window: new, change
// and delete, through the two editors of the decisions subsystem.

#include "mainwindow/frmmain.h"

#include "core/functii.h"
#include "decisions/frmaddanchete.h"
#include "decisions/frmadddispozitie.h"
#include "mainwindow/modelcereri.h"
#include "platform/db/database.h"
#include "platform/ui/ui.h"

#include <QTreeWidget>
#include <memory>

namespace kestrova {

namespace {

struct DatePanou {
    QString tabela;
    QString cheie;
    QString selectati;   // edit
    QString intrebare;   // delete
    QString actiune;     // delete error
};

DatePanou datePanou(bool anchete)
{
    if (anchete)
        return {QStringLiteral("Anchete"), QStringLiteral("AnchetaID"), QStringLiteral("Selectati o ancheta"),
                QStringLiteral("Sigur doriti sa stergeti ancheta "), QStringLiteral("Delete Anchete")};
    return {QStringLiteral("Dispozitii"), QStringLiteral("DispozitieID"), QStringLiteral("Selectati o dispozitie"),
            QStringLiteral("Sigur doriti sa stergeti dispozitia "), QStringLiteral("Delete Dispozitii")};
}

// The list's current item when it is also selected.
QTreeWidgetItem* randSelectatPanou(QTreeWidget* lista)
{
    QTreeWidgetItem* it = lista->currentItem();
    return it && it->isSelected() ? it : nullptr;
}

const QString RandNegasitCerere = QStringLiteral("Randul curent nu a fost gasit. Dati clic pe Cerere!");

// The row of the pane's recordset that the selected list row shows; nothing
// (after the database check, or a message) when there is none.
template <typename FaraSelectie>
const Row* randPanou(QTreeWidget* lista, const Rows& randuri, const QString& cheie, FaraSelectie faraSelectie,
                     QTreeWidgetItem*& it)
{
    if (!Functii::VerificaBD())
        return nullptr;
    if (lista->topLevelItemCount() == 0)
        return nullptr;
    it = randSelectatPanou(lista);
    if (!it) {
        faraSelectie();
        return nullptr;
    }
    const qint64 valoare = it->text(0).toLongLong();
    for (const Row& r : randuri)
        if (r.integer(cheie) == valoare)
            return &r;
    ui().message(RandNegasitCerere);
    return nullptr;
}

std::unique_ptr<QDialog> editor(bool anchete, std::uint8_t adaug, qint64 cheie, QWidget* parinte)
{
    if (anchete)
        return std::make_unique<frmAddAnchete>(adaug, cheie, parinte);
    return std::make_unique<frmAddDispozitie>(adaug, cheie, parinte);
}

} // namespace

void frmMain::cmdAddAncheta_Click() { adaugaInPanou(Panou::Anchete); }
void frmMain::cmdEditAncheta_Click() { modificaInPanou(Panou::Anchete); }
void frmMain::cmdDelAncheta_Click() { stergeDinPanou(Panou::Anchete); }
void frmMain::cmdAddDisp_Click() { adaugaInPanou(Panou::Dispozitii); }
void frmMain::cmdEditDisp_Click() { modificaInPanou(Panou::Dispozitii); }
void frmMain::cmdDelDisp_Click() { stergeDinPanou(Panou::Dispozitii); }

void frmMain::adaugaInPanou(Panou panou)
{
    const bool anchete = panou == Panou::Anchete;
    if (!Functii::VerificaBD())
        return;
    Adaug = 1;
    if (modelCereri->rowCount() == 0)
        return;
    const int r = randSelectat();
    if (r < 0) {
        ui().message(QStringLiteral("Selectati o cerere"), MsgIcon::Information);
        return;
    }
    const qint64 id = modelCereri->rand(r).CerereID;
    try {
        CitesteCerere(id);
    } catch (const DbError& e) {
        showError(e.number(), e.description());
        return;
    }
    if (!RecCereri) {
        ui().message(QStringLiteral("Cererea selectata a fost stearsa de alt utilizator! Dati clic pe Cauta"));
        return;
    }
    // No children recorded (none, or the count never filled in): no decision.
    if (!anchete && RecCereri->integer(QStringLiteral("NrCopii")) <= 0) {
        ui().message(QStringLiteral(
            "Nu se poate creea dispozitia pentru ca in cerere inca nu au fost introdusi copiii!"));
        return;
    }
    ESTE_OK = false;
    {
        const std::unique_ptr<QDialog> f = editor(anchete, Adaug, id, this);
        ESTE_OK = ui().execDialog(*f) == QDialog::Accepted;
    }
    if (!ESTE_OK)
        return;
    try {
        if (anchete)
            AfisAnchete(id);
        else
            AfisDispozitii(id);
    } catch (const DbError& e) {
        showError(e.number(), e.description());
    }
}

void frmMain::modificaInPanou(Panou panou)
{
    const bool anchete = panou == Panou::Anchete;
    const DatePanou d = datePanou(anchete);
    QTreeWidgetItem* it = nullptr;
    const Row* rand = randPanou(anchete ? lvwAnchete : lvwDispozitii, anchete ? RecAnchete : RecDispozitii, d.cheie,
                                [&d] { ui().message(d.selectati, MsgIcon::Information); }, it);
    if (!rand)
        return;
    const qint64 cheie = rand->integer(d.cheie);
    const qint64 cerere = rand->integer(QStringLiteral("CerereID"));
    Adaug = 2;
    ESTE_OK = false;
    {
        const std::unique_ptr<QDialog> f = editor(anchete, Adaug, cheie, this);
        ESTE_OK = ui().execDialog(*f) == QDialog::Accepted;
    }
    Adaug = 0;
    if (!ESTE_OK)
        return;
    try {
        if (anchete)
            AfisAnchete(cerere);
        else
            AfisDispozitii(cerere);
    } catch (const DbError& e) {
        showError(e.number(), e.description());
    }
}

void frmMain::stergeDinPanou(Panou panou)
{
    const bool anchete = panou == Panou::Anchete;
    const DatePanou d = datePanou(anchete);
    QTreeWidget* lista = anchete ? lvwAnchete : lvwDispozitii;
    QTreeWidgetItem* it = nullptr;
    const Row* rand = randPanou(lista, anchete ? RecAnchete : RecDispozitii, d.cheie,
                                [&d] { ui().message(d.selectati + u'!'); }, it);
    if (!rand)
        return;
    if (!ui().yesNo(d.intrebare + it->text(1) + QStringLiteral(" ?"), MsgIcon::Question, {}, Answer::No))
        return;
    const int pozitie = lista->indexOfTopLevelItem(it);
    try {
        // A row another PC removed meanwhile is gone all the same.
        BD().exec(QStringLiteral("DELETE FROM ") + d.tabela + QStringLiteral(" WHERE ") + d.cheie + QStringLiteral(" = ?"),
                  {rand->integer(d.cheie)});
    } catch (const DbError& e) {
        ui().message(QStringLiteral("Exceptie Tarvexo din \"") + d.actiune + QStringLiteral("\" ") +
                     QString::number(e.number()) + u' ' + e.description());
        return;
    }
    delete lista->takeTopLevelItem(pozitie);
    const int ramase = lista->topLevelItemCount();
    if (ramase == 0) {
        if (anchete)
            ActiveazaButoaneAnchete(false);
        else
            ActiveazaButoaneDispozitii(false);
    } else {
        QTreeWidgetItem* vecin = lista->topLevelItem(std::min(pozitie, ramase - 1));
        lista->setCurrentItem(vecin);
        vecin->setSelected(true);
        lista->scrollToItem(vecin);
    }
    lista->setFocus();
}

} // namespace kestrova
