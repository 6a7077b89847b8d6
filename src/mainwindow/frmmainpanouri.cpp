// The main window's inquiry and decision panes: their columns, their filling
// for the selected application, the heading that names its holder, and their
// commands new, change and delete, through the two editors and the deletions
// of the decisions subsystem.

#include "mainwindow/frmmain.h"
#include "core/scriererefuzata.h"

#include "core/functii.h"
#include "core/inregistrarestearsa.h"
#include "decisions/anchetedispozitii.h"
#include "decisions/frmaddanchete.h"
#include "decisions/frmadddispozitie.h"
#include "mainwindow/modelcereri.h"
#include "platform/db/database.h"
#include "platform/ui/intrebareireversibila.h"
#include "platform/ui/ui.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QTreeWidget>
#include <algorithm>
#include <memory>
#include <optional>

namespace kestrova {

namespace {

// The columns of a pane: titles and design widths in twips (0: hidden).
void coloane(QTreeWidget* l, const std::initializer_list<std::pair<const char*, int>>& c)
{
    QStringList titluri;
    for (const auto& [titlu, latime] : c)
        titluri << QString::fromLatin1(titlu);
    l->setColumnCount(static_cast<int>(titluri.size()));
    l->setHeaderLabels(titluri);
    // The design's widths are meant for the 8-point system font, 13 pixels
    // high; a title always shows whole.
    const double scara = std::max(1.0, QFontMetrics(l->font()).height() / 13.0);
    int i = 0;
    for (const auto& [titlu, latime] : c) {
        // A hidden column keeps its index, so column 0 can carry the record's key out of sight
        // while text(0) still reads it.
        if (latime == 0)
            l->setColumnHidden(i, true);
        else
            l->setColumnWidth(i, std::max(qRound(Twips(latime) * scara), l->header()->sectionSizeHint(i)));
        ++i;
    }
}

// What differs between the two panes when the shared commands run: the key's column name in the
// recordset, the prompt when no row is selected, and the start of the delete question, which is
// completed with the row's text.
struct DatePanou {
    QString cheie;
    QString selectati;   // edit
    QString intrebare;   // delete
};

DatePanou datePanou(bool anchete)
{
    if (anchete)
        return {QStringLiteral("AnchetaID"), QStringLiteral("Selectati o ancheta"),
                QStringLiteral("Sigur doriti sa stergeti ancheta ")};
    return {QStringLiteral("DispozitieID"), QStringLiteral("Selectati o dispozitie"),
            QStringLiteral("Sigur doriti sa stergeti dispozitia ")};
}

// The list's current item when it is also selected.
QTreeWidgetItem* randSelectatPanou(QTreeWidget* lista)
{
    // Qt keeps the current item apart from the selection, so a row can be current without being
    // highlighted; such a row counts as no choice.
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
    // The checks run from the database to the list to the selection, and an empty list returns
    // without a message. `it` is set only once the first two pass, so callers start it at nullptr.
    if (!Functii::VerificaBD())
        return nullptr;
    if (lista->topLevelItemCount() == 0)
        return nullptr;
    it = randSelectatPanou(lista);
    if (!it) {
        faraSelectie();
        return nullptr;
    }
    // The list row and the record are matched by key, not by position. The pointer returned points
    // into `randuri`, so it holds only until that recordset is filled again.
    const qint64 valoare = it->text(0).toLongLong();
    for (const Row& r : randuri)
        if (r.integer(cheie) == valoare)
            return &r;
    ui().message(RandNegasitCerere);
    return nullptr;
}

// Builds the editor of either pane. `cheie` depends on the mode: adaugaInPanou passes the
// application's id, modificaInPanou the key of the inquiry or decision itself. The caller owns the
// window and must ask Stearsa() before opening it.
std::unique_ptr<FereastraPeCerere> editor(bool anchete, ModEditare mod, qint64 cheie, QWidget* parinte)
{
    if (anchete)
        return std::make_unique<frmAddAnchete>(mod, cheie, parinte);
    return std::make_unique<frmAddDispozitie>(mod, cheie, parinte);
}

// Makes the row with the key (column 0) current; with no key, the row with
// the largest key. The list keeps its current row when no row has the key.
void alegeRandul(QTreeWidget* lista, std::optional<qint64> cheie)
{
    QTreeWidgetItem* ales = nullptr;
    qint64 maxim = 0;
    for (int i = 0; i < lista->topLevelItemCount(); ++i) {
        QTreeWidgetItem* it = lista->topLevelItem(i);
        const qint64 k = it->text(0).toLongLong();
        // With no key, rows 4, 9, 7 give 9: 4 is taken because nothing is chosen yet, 9 beats it
        // and 7 does not. The test on `ales` lets the first row win whatever its key, so the
        // starting 0 of `maxim` is never compared.
        if (cheie ? k == *cheie : (!ales || k > maxim)) {
            ales = it;
            maxim = k;
        }
    }
    if (!ales)
        return;
    lista->setCurrentItem(ales);
    lista->scrollToItem(ales);
}

} // namespace

void frmMain::InitColoaneAnchete()
{
    // The order must match the cells that afisAnchete puts in each row; column 0 is the hidden
    // AnchetaID by which rows are found again.
    coloane(lvwAnchete, {{"ID", 0}, {"Data", 1800}, {"Nr membrii", 800}, {"Nr copii", 800},
                         {"Data expirarii", 1800}, {"Motivul expirarii", 4000}});
}

void frmMain::InitColoaneDispozitii()
{
    // Same order as the cells built in afisDispozitii, with DispozitieID hidden in column 0.
    coloane(lvwDispozitii, {{"ID", 0}, {"Nr disp", 700}, {"Data", 1800}, {"Tip decizie", 2000},
                            {"Cuantum", 1000}, {"Luna", 1700}, {"Anul", 1000}});
}

// The holder's name for the panes' headings. A listed application gives the name its row shows, an
// unlisted one is looked up in the database. A row that could not be read throws instead, so that
// AfisAnchete or AfisDispozitii blanks the panes.
QString frmMain::numeSolicitant(qint64 cerereId) const
{
    const int r = modelCereri->pozitia(cerereId);
    // The error the model kept from its own reading is thrown on; the Damaged one stands in only
    // when it kept none.
    if (r >= 0 && modelCereri->rand(r).Necitit)
        throw modelCereri->EroareCitire().value_or(DbError(DbError::Kind::Damaged, TextPanouriNecitite()));
    if (r >= 0)
        return modelCereri->celula(r, ColSolicitant);
    return ListaCereri::NumeTitular(cerereId);
}

// Empties both panes together with their recordsets, since randPanou looks up list rows in those
// recordsets.
void frmMain::golestePanouri()
{
    lvwAnchete->clear();
    lvwDispozitii->clear();
    RecAnchete.clear();
    RecDispozitii.clear();
    // 0 stands for no application shown; cmdPrintDisp_Click and ScoateCererileSterse test for it
    // before using the id.
    m_cerereAfisata = 0;
    ActiveazaButoaneAnchete(false);
    ActiveazaButoaneDispozitii(false);
    m_explicAnchete.clear();
    m_explicDispozitii.clear();
    // Comes after both texts are cleared, because the label is only a copy of one of them.
    afiseazaExplicatia();
}

void frmMain::PanouriNecitite()
{
    // Must come first: it clears the two heading texts that are set next.
    golestePanouri();
    m_explicAnchete = TextPanouriNecitite();
    m_explicDispozitii = m_explicAnchete;
    afiseazaExplicatia();
}

QString frmMain::TextPanouriNecitite()
{
    return QStringLiteral("Datele cererii selectate nu pot fi citite din baza de date.");
}

// Each pane keeps its own heading text, and the label shows the one of the page in front: 0 for
// inquiries, 1 for decisions, empty for other pages. Call it after changing either text.
void frmMain::afiseazaExplicatia()
{
    switch (pagini->currentIndex()) {
    case 0: lblExplic->setText(m_explicAnchete); break;
    case 1: lblExplic->setText(m_explicDispozitii); break;
    default: lblExplic->clear(); break;
    }
}

// Fills the inquiries pane through afisAnchete. If a read fails, both panes are blanked, not just
// this one, and the error goes on to the caller, which has to report it.
void frmMain::AfisAnchete(qint64 cerereId)
{
    try {
        afisAnchete(cerereId);
    } catch (const DbError&) {
        PanouriNecitite(); // nothing of another application stays in sight
        throw;
    }
}

void frmMain::afisAnchete(qint64 cerereId)
{
    lvwAnchete->clear();
    // Set before the read, so the id already names the new application while its records are
    // fetched; on failure PanouriNecitite puts it back to 0.
    m_cerereAfisata = cerereId;
    if (modelCereri->rowCount() == 0)
        return;
    // Kept as a member because the change and delete commands later find the selected row's record
    // in it.
    RecAnchete = decizii::AncheteCerere(BD(), cerereId);
    if (RecAnchete.isEmpty()) {
        ActiveazaButoaneAnchete(false);
        m_explicAnchete.clear();
        afiseazaExplicatia();
        return;
    }
    QTreeWidgetItem* ultimul = nullptr;
    for (const Row& r : RecAnchete) {
        const QString id = QString::number(r.integer(QStringLiteral("AnchetaID")));
        ultimul = new QTreeWidgetItem(lvwAnchete, QStringList{
            id,
            Functii::TextDataScurta(r.date(QStringLiteral("DataAncheta"))),
            ListaCereri::TextNumar(r.value(QStringLiteral("NrMembrii"))),
            ListaCereri::TextNumar(r.value(QStringLiteral("NrCopii"))),
            Functii::TextDataScurta(r.date(QStringLiteral("DataExpirarii"))),
            r.text(QStringLiteral("Motiv")),
        });
    }
    ActiveazaButoaneAnchete(true);
    // The last record read becomes the current row. `ultimul` is set here, as the empty case has
    // already returned.
    lvwAnchete->setCurrentItem(ultimul);
    lvwAnchete->scrollToItem(ultimul);
    // The name may need a database read that fails after the rows are in; the wrapper then clears
    // them again.
    m_explicAnchete = QStringLiteral("Anchetele lui ") + numeSolicitant(cerereId) + u'.';
    afiseazaExplicatia();
}

void frmMain::AfisDispozitii(qint64 cerereId)
{
    try {
        afisDispozitii(cerereId);
    } catch (const DbError&) {
        PanouriNecitite();
        throw;
    }
}

void frmMain::afisDispozitii(qint64 cerereId)
{
    lvwDispozitii->clear();
    m_cerereAfisata = cerereId;
    if (modelCereri->rowCount() == 0)
        return;
    RecDispozitii = decizii::DispozitiiCerere(BD(), cerereId);
    if (RecDispozitii.isEmpty()) {
        ActiveazaButoaneDispozitii(false);
        m_explicDispozitii.clear();
        afiseazaExplicatia();
        return;
    }
    // Read once for the whole fill, to turn each row's Actiune code into its text.
    const QHash<qint64, QString> tipuri = ListaCereri::NumeLista(20);
    QTreeWidgetItem* ultimul = nullptr;
    for (const Row& r : RecDispozitii) {
        // A decision without an Actiune gets an empty cell, and so does a code that the list does
        // not hold.
        const QVariant actiune = r.value(QStringLiteral("Actiune"));
        ultimul = new QTreeWidgetItem(lvwDispozitii, QStringList{
            QString::number(r.integer(QStringLiteral("DispozitieID"))),
            ListaCereri::TextNumar(r.value(QStringLiteral("NrDisp"))),
            Functii::TextDataScurta(r.date(QStringLiteral("DataDisp"))),
            actiune.isValid() ? tipuri.value(actiune.toLongLong()) : QString(),
            ListaCereri::TextNumar(r.value(QStringLiteral("Cuantum"))),
            ListaCereri::TextNumar(r.value(QStringLiteral("Luna"))),
            ListaCereri::TextNumar(r.value(QStringLiteral("An"))),
        });
    }
    ActiveazaButoaneDispozitii(true);
    lvwDispozitii->setCurrentItem(ultimul);
    lvwDispozitii->scrollToItem(ultimul);
    m_explicDispozitii = QStringLiteral("Dispozitiile lui ") + numeSolicitant(cerereId) + u'.';
    afiseazaExplicatia();
}


void frmMain::lvwDispozitii_DblClick()
{
    if (cmdEditDisp->isEnabled())
        cmdEditDisp_Click();
}

// ---------------------------------------------------------------------------
// The panes' commands

void frmMain::cmdAddAncheta_Click() { adaugaInPanou(Panou::Anchete); }
void frmMain::cmdEditAncheta_Click() { modificaInPanou(Panou::Anchete); }
void frmMain::cmdDelAncheta_Click() { stergeDinPanou(Panou::Anchete); }
void frmMain::cmdAddDisp_Click() { adaugaInPanou(Panou::Dispozitii); }
void frmMain::cmdEditDisp_Click() { modificaInPanou(Panou::Dispozitii); }
void frmMain::cmdDelDisp_Click() { stergeDinPanou(Panou::Dispozitii); }

// Adds a record to the application selected in the main list. The application is read again first,
// the editor runs, and after an accepted dialog the pane is reread and the new row made current.
void frmMain::adaugaInPanou(Panou panou)
{
    const bool anchete = panou == Panou::Anchete;
    if (!Functii::VerificaBD())
        return;
    Adaug = ModEditare::Adaugare;
    if (modelCereri->rowCount() == 0)
        return;
    const int r = randSelectat();
    if (r < 0) {
        ui().message(QStringLiteral("Selectati o cerere"), MsgIcon::Information);
        return;
    }
    const qint64 id = modelCereri->rand(r).CerereID;
    try {
        // Read afresh rather than taken from the list, so that a deletion or a changed number of
        // children made on another PC is seen before the editor opens.
        CitesteCerere(id);
    } catch (const DbError& e) {
        showError(e.number(), e.description());
        return;
    }
    if (!RecCereri) {
        SpuneCerereStearsa(QStringLiteral("Cererea selectata a fost stearsa de alt utilizator! Dati clic pe Cauta"));
        return;
    }
    // No children recorded (none, or the count never filled in): no decision.
    if (!anchete && RecCereri->integer(QStringLiteral("NrCopii")) <= 0) {
        ui().message(QStringLiteral(
            "Nu se poate creea dispozitia pentru ca in cerere inca nu au fost introdusi copiii!"));
        return;
    }
    // ESTE_OK is a member shared with other dialogs, such as the one in AlegeLotDispozitii, so an
    // earlier answer is cleared first.
    ESTE_OK = false;
    {
        // One deleted on another PC was told as the window was made: not opened.
        const std::unique_ptr<FereastraPeCerere> f = editor(anchete, ModEditare::Adaugare, id, this);
        ESTE_OK = !f->Stearsa() && ui().execDialog(*f) == QDialog::Accepted;
    }
    // A cancelled dialog leaves the pane as it was. After a failed refresh the panes are already
    // blank, so there is no row to choose.
    if (!ESTE_OK || !reafiseazaPanou(panou, id))
        return;
    // The new row is the one with the largest key (a new key is the largest plus one).
    alegeRandul(anchete ? lvwAnchete : lvwDispozitii, std::nullopt);
}

// Rereads one pane and turns a database error into a message and false, so the commands can stop
// without handling the exception themselves.
bool frmMain::reafiseazaPanou(Panou panou, qint64 cerereId)
{
    try {
        if (panou == Panou::Anchete)
            AfisAnchete(cerereId);
        else
            AfisDispozitii(cerereId);
    } catch (const DbError& e) {
        showError(e.number(), e.description());
        return false;
    }
    return true;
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
    // Both keys are copied now, because `rand` points into the recordset that the refresh below
    // replaces.
    const qint64 cheie = rand->integer(d.cheie);
    const qint64 cerere = rand->integer(QStringLiteral("CerereID"));
    // The application deleted on another PC is told as the list tells it,
    // before its record's window.
    try {
        if (!CitesteCerereGasita(cerere))
            return;
    } catch (const DbError& e) {
        showError(e.number(), e.description());
        return;
    }
    // AdaugaRandCerere reads Adaug: while it is Modificare, the selected application's row is
    // rewritten instead of a new one being added. It is reset once the editor is gone.
    Adaug = ModEditare::Modificare;
    ESTE_OK = false;
    bool stearsa = false;
    {
        // A record deleted on another PC was told as the window was made: not opened.
        const std::unique_ptr<FereastraPeCerere> f = editor(anchete, ModEditare::Modificare, cheie, this);
        // Kept in a local because the editor is destroyed at the end of this block and the answer
        // is needed after it.
        stearsa = f->Stearsa();
        ESTE_OK = !stearsa && ui().execDialog(*f) == QDialog::Accepted;
    }
    Adaug.reset();
    if (!ESTE_OK && !stearsa)
        return;
    // Saved, or deleted elsewhere: the pane shows its records as they are now.
    if (!reafiseazaPanou(panou, cerere) || stearsa)
        return;
    // The refill leaves the last row current, so the edited one is chosen again by its key. After
    // a deletion elsewhere that key is gone and the last row stays current.
    alegeRandul(anchete ? lvwAnchete : lvwDispozitii, cheie);
}

// Deletes the selected record and then takes its row out by hand, without rereading the pane. The
// recordset still holds the deleted record until the next fill, but randPanou starts from a list
// row and so no longer reaches it.
void frmMain::stergeDinPanou(Panou panou)
{
    const bool anchete = panou == Panou::Anchete;
    const DatePanou d = datePanou(anchete);
    QTreeWidget* lista = anchete ? lvwAnchete : lvwDispozitii;
    QTreeWidgetItem* it = nullptr;
    const Row* rand = randPanou(lista, anchete ? RecAnchete : RecDispozitii, d.cheie,
                                [&d] { ui().message(d.selectati + u'!'); }, it);
    if (!rand || ScriereRefuzata())
        return;
    // Column 1 names the record in the question: the date of an inquiry, the number of a decision.
    // Decision 15 gives "Sigur doriti sa stergeti dispozitia 15 ?".
    if (!confirmIrreversible(d.intrebare + it->text(1) + QStringLiteral(" ?")))
        return;
    // Noted while the row is still in the list; it serves both to remove the row and to pick its
    // neighbour.
    const int pozitie = lista->indexOfTopLevelItem(it);
    try {
        // A row another PC removed meanwhile is gone all the same.
        if (anchete)
            decizii::StergeAncheta(BD(), rand->integer(d.cheie));
        else
            decizii::StergeDispozitie(BD(), rand->integer(d.cheie));
    } catch (const DbError& e) {
        showError(e.number(), e.description());
        return;
    }
    // takeTopLevelItem hands the item over to the caller, which must free it; `it` may not be used
    // after this.
    delete lista->takeTopLevelItem(pozitie);
    const int ramase = lista->topLevelItemCount();
    if (ramase == 0) {
        if (anchete)
            ActiveazaButoaneAnchete(false);
        else
            ActiveazaButoaneDispozitii(false);
    } else {
        // The row that moved up into the gap, or the last one. With three rows, deleting position
        // 0 leaves two and picks min(0, 1) = 0, the former second row; deleting position 2 picks
        // min(2, 1) = 1.
        QTreeWidgetItem* vecin = lista->topLevelItem(std::min(pozitie, ramase - 1));
        lista->setCurrentItem(vecin);
        // randSelectatPanou wants a row both current and selected, so the next command can act on
        // this one at once.
        vecin->setSelected(true);
        lista->scrollToItem(vecin);
    }
    lista->setFocus();
}

} // namespace kestrova
