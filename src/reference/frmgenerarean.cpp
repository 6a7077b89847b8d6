/*
 * Shows the payment months of one year or of all years, generates a whole new year, and adds,
 * changes or deletes single months. AnLista and m_totiAnii decide which rows CitesteRanduri asks
 * for, so code that changes what is listed sets them first and calls Reincarca afterwards. The
 * reading and writing of months is left to luniplata: a refusal comes back as text and a failure
 * as DbError, and both end as messages here. The month dialog keeps the key and the year it saved,
 * which the list then uses to select the row and to follow it into its year.
 */
#include "reference/frmgenerarean.h"
#include "core/scriererefuzata.h"

#include "core/functii.h"
#include "core/globals.h"
#include "platform/db/database.h"
#include "platform/ui/intrebareireversibila.h"
#include "platform/ui/butoane.h"
#include "platform/ui/renuntare.h"
#include "platform/ui/fieldbehaviour.h"
#include "platform/ui/ordinetab.h"
#include "platform/ui/ui.h"
#include "platform/ui/culoarefocus.h"
#include "platform/ui/listacodata.h"
#include "reference/luniplata.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace kestrova {

namespace {

// Shared by the check before an edit or a deletion and by arataEroare, so a vanished month is told
// in the same words whether it is noticed before the write or during it.
const QString RandNegasit = QStringLiteral("Randul curent nu a fost gasit. Dati clic pe Refresh lista!");

// A month another PC deleted meanwhile is told as not found; another
// database error is shown.
void arataEroare(const DbError& e)
{
    if (e.kind() == DbError::Kind::RowGone)
        ui().message(RandNegasit);
    else
        showError(e.number(), e.description());
}

// NumeLuni is indexed by the month number itself: 3 reads NumeLuni[3]. A stored month outside 1 to
// 12, such as 0 or 13, gives an empty text instead of a read outside the names.
QString numeLuna(qint64 m)
{
    return m >= 1 && m <= 12 ? NumeLuni[static_cast<std::size_t>(m)] : QString();
}

QLineEdit* camp(QWidget* parinte, const char* nume)
{
    auto* t = new QLineEdit(parinte);
    t->setObjectName(QString::fromLatin1(nume));
    return t;
}

using luniplata::RandLuna;

} // namespace

// Form_Load must stay last: it writes into txtAn and fills the list, so the fields, the headings
// and the layout have to exist by then.
frmGenerareAn::frmGenerareAn(QWidget* parent)
    : FereastraLista(QStringLiteral("Generare An Nou"), QStringLiteral("Generare An Nou"),
                     {QStringLiteral("Luna"), QStringLiteral("An")}, {2200, 2200}, parent)
{
    setObjectName(QStringLiteral("frmGenerareAn"));
    lvw->setObjectName(QStringLiteral("lvwLuni"));
    // The two headings given to the base are columns 1 and 2; column 0 comes before them and gets
    // its heading here.
    model->setHeaderData(0, Qt::Horizontal, QStringLiteral("Stat Plata ID"));
    cmdAdd->setText(QStringLiteral("&Adaugare Luna"));
    cmdAdd->setToolTip(QStringLiteral("ALT-A: Adaugare Luna"));
    cmdEdit->setText(QStringLiteral("&Modificare Luna"));
    cmdDelete->setText(QStringLiteral("&Stergere Luna"));

    chkTotiAnii = new QCheckBox(QStringLiteral("Toti anii"), this);
    chkTotiAnii->setObjectName(QStringLiteral("chkTotiAnii"));
    cmdRefresh = Buton(this, "cmdRefresh", QStringLiteral("Re&fresh lista"));

    fraAnNou = new QGroupBox(QStringLiteral("Generare an nou"), this);
    fraAnNou->setObjectName(QStringLiteral("fraAnNou"));
    txtAn = camp(fraAnNou, "txtAn");
    // No decimals and at most four digits. VerificaAn and cmdGenerare_Click read the box with the
    // same format, so the three must change together.
    FieldBehaviour::numar(txtAn, FormatNumar{0, false, 4});
    cmdGenerare = Buton(fraAnNou, "cmdGenerare", QStringLiteral("&Generare An Nou"));
    txtOreMunca = camp(fraAnNou, "txtOreMunca");
    txtSalarMinim = camp(fraAnNou, "txtSalarMinim");
    FieldBehaviour::numar(txtOreMunca, FormatNumar{2});
    FieldBehaviour::numar(txtSalarMinim, FormatNumar{2});
    auto* fa = new QFormLayout(fraAnNou);
    fa->addRow(QStringLiteral("Anul"), txtAn);
    fa->addRow(cmdGenerare);
    fa->addRow(QStringLiteral("Nr. ore munca"), txtOreMunca);
    fa->addRow(QStringLiteral("Salar minim"), txtSalarMinim);

    // Builds one collapsible frame and hands its two fields and its button back through the
    // pointer references, which are members of the window. Both frames are made here so that they
    // collapse in the same way.
    const auto cadru = [this](const char* nume, const QString& titlu, const QString& sugestie, QLineEdit*& luna,
                              const char* numeLuna, QLineEdit*& valoare, const char* numeValoare,
                              const QString& etichetaValoare, QPushButton*& buton, const char* numeButon,
                              const QString& textButon) {
        auto* g = new QGroupBox(titlu, this);
        g->setObjectName(QString::fromLatin1(nume));
        g->setToolTip(sugestie);
        // Holds everything inside the frame, so hiding this one widget collapses it. ComutaCadru
        // and CadruDeschis find it as the frame's first direct child widget; another child created
        // on the frame before it would be toggled in its place.
        auto* continut = new QWidget(g);
        continut->setObjectName(QString::fromLatin1(nume) + QStringLiteral("_continut"));
        luna = camp(continut, numeLuna);
        FieldBehaviour::numar(luna, FormatNumar{0, false, 2});
        valoare = camp(continut, numeValoare);
        FieldBehaviour::numar(valoare, FormatNumar{2});
        buton = Buton(continut, numeButon, textButon);
        // The frames' buttons have no action of their own.
        buton->setEnabled(false);
        auto* f = new QFormLayout(continut);
        f->setContentsMargins(0, 0, 0, 0);
        f->addRow(QStringLiteral("Din luna"), luna);
        f->addRow(etichetaValoare, valoare);
        f->addRow(buton);
        auto* l = new QVBoxLayout(g);
        l->addWidget(continut);
        continut->hide();  // opens collapsed: only the caption shows
        // A group box that is not checkable emits no clicked signal, so the click on the caption
        // is caught in eventFilter.
        g->installEventFilter(this);
        return g;
    };
    fraModOre = cadru("fraModOre", QStringLiteral("Modificare numar ore"),
                      QStringLiteral("Dati click pentru a modifica numar ore"), txtLunaModOre, "txtLunaModOre",
                      txtModNrOre, "txtModNrOre", QStringLiteral("Numar ore nou"), cmdModificareNrOre,
                      "cmdModificareNrOre", QStringLiteral("Modificare Numar Ore"));
    fraModSalar = cadru("fraModSalar", QStringLiteral("Modificare salar minim"),
                        QStringLiteral("Dati click pentru a modifica salarul"), txtLunaModSalar, "txtLunaModSalar",
                        txtModSalar, "txtModSalar", QStringLiteral("Salar minim nou"), cmdModSalarMinim,
                        "cmdModSalarMinim", QStringLiteral("Modificare Salar Minim"));

    auto* bara = new QHBoxLayout;
    bara->addWidget(chkTotiAnii);
    bara->addStretch();
    bara->addWidget(cmdRefresh);
    panouLateral->addLayout(bara);
    panouLateral->addWidget(fraAnNou);
    panouLateral->addWidget(fraModOre);
    panouLateral->addWidget(fraModSalar);
    // The stretch takes the spare height, so the frames stay together at the top whether they are
    // open or collapsed.
    panouLateral->addStretch();

    connect(chkTotiAnii, &QCheckBox::clicked, this, &frmGenerareAn::chkTotiAnii_Click);
    connect(cmdRefresh, &QPushButton::clicked, this, &frmGenerareAn::cmdRefresh_Click);
    connect(cmdGenerare, &QPushButton::clicked, this, &frmGenerareAn::cmdGenerare_Click);
    FieldBehaviour::attach(this);
    // Tab as the window reads: the list, the panel at its right, then the
    // list's buttons under them, Iesire last.
    OrdineTab(this);
    Form_Load();
}

// Chooses the year to list and the year proposed for generation. If the last stored year is 2024
// and has all its months, 2024 is listed and 2025 proposed; if months are missing they are named
// in a message and the box stays at 2024. Months found more than once are told separately and do
// not change the proposal.
void frmGenerareAn::Form_Load()
{
    try {
        const std::optional<int> ultim = luniplata::UltimulAn(BD());
        if (!ultim) {
            // An empty table: the list is empty, and the dialog can add the first months.
            AnLista = lunaActiva().An;
            txtAn->setText(QString::number(lunaActiva().An));
        } else {
            AnLista = *ultim;
            const luniplata::LuniAn l =
                luniplata::Luni(BD(), AnLista, QStringLiteral(", "), QStringLiteral(", "));
            if (l.lipsa.isEmpty()) {
                txtAn->setText(QString::number(AnLista + 1));
            } else {
                ui().message(QStringLiteral("Pentru anul %1 nu exista lunile: %2. Corectati!").arg(AnLista).arg(l.lipsa));
                txtAn->setText(QString::number(AnLista));
            }
            if (!l.dubluri.isEmpty())
                ui().message(QStringLiteral("Pentru anul %1 lunile: %2se gasesc de mai multe ori. Corectati! ")
                                 .arg(AnLista)
                                 .arg(l.dubluri));
        }
    } catch (const DbError& e) {
        showError(e.number(), e.description());
    }
    // Runs after a database error too, with what AnLista holds by then: still 0 if the last year
    // could not be read, that year if only the check of its months failed.
    Reincarca();
}

// An empty optional asks for all years, otherwise only AnLista is read. The texts follow the order
// of the headings, month then year, and the key travels beside them.
RanduriLista frmGenerareAn::CitesteRanduri()
{
    const std::vector<RandLuna> randuri =
        luniplata::Randuri(BD(), m_totiAnii ? std::nullopt : std::optional<int>(AnLista));
    RanduriLista v;
    for (const RandLuna& r : randuri)
        v.Adauga(r.cheie, {numeLuna(r.luna), r.anText});
    return v;
}

// The list goes by m_totiAnii and not by the tick itself, because cmdGenerare_Click resets the
// flag without touching the box. This click brings the two back together.
void frmGenerareAn::chkTotiAnii_Click()
{
    m_totiAnii = chkTotiAnii->isChecked();
    Reincarca();
}

// Passes the selected key together with its position, so the selection can be kept over the reload
// even though rows may have come or gone.
void frmGenerareAn::cmdRefresh_Click()
{
    Reincarca(CheieSelectata(), PozitieSelectata());
}

bool frmGenerareAn::VerificaAn()
{
    if (CitesteNumar(txtAn->text(), FormatNumar{0, false, 4}).intreg() < 2009) {
        ui().message(QStringLiteral("Introduceti un an mai mare decat 2009!"));
        txtAn->setFocus();
        return false;
    }
    return true;
}

// The year is checked before ScriereRefuzata is asked, so a wrong year is told first. A refusal or
// an error returns before AnLista and m_totiAnii are touched, and the list stays as it was.
void frmGenerareAn::cmdGenerare_Click()
{
    if (!VerificaAn() || ScriereRefuzata())
        return;
    const int an = int(CitesteNumar(txtAn->text(), FormatNumar{0, false, 4}).intreg());
    try {
        if (const std::optional<QString> refuz = luniplata::GenereazaAn(BD(), an)) {
            ui().message(*refuz);
            return;
        }
    } catch (const DbError& e) {
        showError(e.number(), e.description());
        return;
    }
    // The list shows the new year, whatever the tick of "Toti anii".
    AnLista = an;
    m_totiAnii = false;
    Reincarca();
    ui().message(QStringLiteral("Generarea a avut loc cu succes!"));
}

// The common end of adding and changing. AnLista has to move before the reload: with 2024 listed
// and a month saved in 2025, the saved key would not be among the rows of 2024. When all years are
// listed the row is there anyway and AnLista is left alone.
void frmGenerareAn::deschideLuna(ModEditare mod, qint64 cheie, int pozitie)
{
    frmAddLuna f(mod, cheie, this);
    if (!DeschideEditor(mod, f))
        return;
    // A month saved in another year than the one listed brings its year into the list.
    if (!m_totiAnii && f.AnSalvat() != AnLista)
        AnLista = f.AnSalvat();
    Reincarca(f.CheieSalvata(), pozitie);
}

void frmGenerareAn::cmdAdd_Click()
{
    if (!Functii::VerificaBD())
        return;
    // A new month has no key yet, so 0 is passed; the dialog replaces it after the insert. The
    // position is that of the last row, or -1 for an empty list.
    deschideLuna(ModEditare::Adaugare, 0, NrRanduri() - 1);
}

void frmGenerareAn::cmdEdit_Click()
{
    if (NrRanduri() == 0 || !Functii::VerificaBD())
        return;
    const std::optional<qint64> cheie = CheieSelectata();
    if (!cheie) {
        ui().message(QStringLiteral("Selectati mai intai o luna"), MsgIcon::Information);
        return;
    }
    // Read again because the list may be older than the table. Without this the dialog would open
    // with empty fields for a month that no longer exists.
    try {
        if (!luniplata::Rand(BD(), *cheie)) {
            ui().message(RandNegasit);
            return;
        }
    } catch (const DbError& e) {
        showError(e.number(), e.description());
        return;
    }
    deschideLuna(ModEditare::Modificare, *cheie, PozitieSelectata());
}

// The checks run from the cheapest to the question put to the user: a row is selected, it is still
// stored, it is not the active month, writing is allowed. Only then is the confirmation asked, so
// nobody confirms a deletion that is refused a moment later.
void frmGenerareAn::cmdDelete_Click()
{
    const std::optional<qint64> cheie = CheieSelectata();
    if (!cheie) {
        ui().message(QStringLiteral("Selectati un rand!"));
        return;
    }
    // Taken before the deletion, since afterwards the key no longer leads to a row and only the
    // place in the list is left to select by.
    const int pozitie = PozitieSelectata();
    try {
        const std::optional<RandLuna> rand = luniplata::Rand(BD(), *cheie);
        if (!rand) {
            ui().message(RandNegasit);
            return;
        }
        // Compares the row just read and not the texts of the list, which may be out of date. The
        // year and the month must both match: the same month of another year can be deleted.
        if (rand->an == lunaActiva().An && rand->luna == lunaActiva().Luna) {
            ui().message(QStringLiteral("Luna %1 %2 este luna activa. Alegeti alta luna activa inainte de a o sterge!")
                             .arg(numeLuna(rand->luna))
                             .arg(rand->an));
            return;
        }
        if (ScriereRefuzata() || !confirmIrreversible(QStringLiteral("Sigur doriti sa stergeti luna %1 %2?")
                                                                      .arg(numeLuna(rand->luna))
                                                                      .arg(rand->an),
                                                                  MsgIcon::None))
            return;
        luniplata::StergeLuna(BD(), *cheie);
    } catch (const DbError& e) {
        // The row can still vanish between the read above and the deletion, for instance while the
        // confirmation is open; arataEroare tells that as not found.
        arataEroare(e);
        return;
    }
    // The row that moved up, or the new last row.
    Reincarca(std::nullopt, pozitie);
}

// A plain A, with or without Shift, adds a month while the list has the keyboard. Ctrl+A and Alt+A
// are left out; Alt+A is already the letter of the button.
bool frmGenerareAn::TastaLista(QKeyEvent* k)
{
    if (k->key() == Qt::Key_A && !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        cmdAdd_Click();
        return true;
    }
    return false;
}

// Asks for visibility relative to the frame: isVisible would also be false while the window itself
// is not shown, and an open frame would then count as collapsed.
bool frmGenerareAn::CadruDeschis(QGroupBox* cadru) const
{
    const QList<QWidget*> copii = cadru->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    return !copii.isEmpty() && copii.first()->isVisibleTo(cadru);
}

void frmGenerareAn::ComutaCadru(QGroupBox* cadru)
{
    const QList<QWidget*> copii = cadru->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    if (!copii.isEmpty())
        copii.first()->setVisible(!copii.first()->isVisibleTo(cadru));
}

// The identity test is what makes the cast to QGroupBox valid. A press that the contents do not
// accept is passed up to the frame by Qt, so a click on the empty space inside an open frame
// collapses it too.
bool frmGenerareAn::eventFilter(QObject* watched, QEvent* event)
{
    if ((watched == fraModOre || watched == fraModSalar) && event->type() == QEvent::MouseButtonPress) {
        ComutaCadru(static_cast<QGroupBox*>(watched));
        return true;
    }
    return FereastraLista::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------

frmAddLuna::frmAddLuna(ModEditare mod, qint64 cheie, QWidget* parent) : QDialog(parent), m_mod(mod), m_cheie(cheie)
{
    setObjectName(QStringLiteral("frmAddLuna"));
    auto* fraAddLuna = new QGroupBox(this);
    fraAddLuna->setObjectName(QStringLiteral("fraAddLuna"));
    // The temporary Latin-1 text lives until the end of the whole statement, and camp copies it
    // into the object name before that. Keeping the pointer for later use would leave it dangling.
    for (int i = 0; i < 3; ++i)
        txtAddLuna[i] = camp(fraAddLuna, QStringLiteral("txtAddLuna(%1)").arg(i).toLatin1().constData());
    FieldBehaviour::numar(txtAddLuna[0], FormatNumar{0, false, 4});
    FieldBehaviour::numar(txtAddLuna[1], FormatNumar{2});
    FieldBehaviour::numar(txtAddLuna[2], FormatNumar{2});
    // Created after the three fields, so by default Tab would reach it last; the setTabOrder chain
    // below puts it right after the year.
    cboLuna = new ListaCodata(fraAddLuna);
    cboLuna->setObjectName(QStringLiteral("cboLuna"));
    auto* f = new QFormLayout(fraAddLuna);
    f->addRow(QString::fromLatin1(luniplata::EtichetaAn), txtAddLuna[0]);
    f->addRow(QString::fromLatin1(luniplata::EtichetaLuna), cboLuna);
    f->addRow(QStringLiteral("Nr. ore munca"), txtAddLuna[1]);
    f->addRow(QStringLiteral("Salar minim"), txtAddLuna[2]);
    const BaraOkRenunt bara = CreeazaBaraOkRenunt(this, {.ok = QStringLiteral("&OK <Alt-O>"),
                                                         .sugestieOk = QStringLiteral("Alt-O: Salvare date")});
    cmdOK = bara.cmdOK;
    cmdCancel = bara.cmdCancel;
    auto* tot = new QVBoxLayout(this);
    tot->addWidget(fraAddLuna);
    tot->addWidget(bara.bara);
    connect(cmdOK, &QPushButton::clicked, this, &frmAddLuna::cmdOK_Click);
    // Tab and Enter go down the form: the year, the month, then the rest.
    setTabOrder(txtAddLuna[0], cboLuna);
    setTabOrder(cboLuna, txtAddLuna[1]);
    setTabOrder(txtAddLuna[1], txtAddLuna[2]);
    setTabOrder(txtAddLuna[2], cmdOK);
    setTabOrder(cmdOK, cmdCancel);
    FieldBehaviour::attach(this);
    CuloareFocusFereastra(this);

    // Must come before the stored month is chosen: it empties the list and ends with nothing
    // selected, so run later it would drop the loaded month.
    IncarcaLuni();
    if (m_mod == ModEditare::Adaugare) {
        setWindowTitle(QStringLiteral("Adaugare luna "));
    } else {
        setWindowTitle(QStringLiteral("Modificare luna "));
        try {
            // Kept after the loading because cmdOK_Click hands it to ModificaLuna along with the
            // new values. If the row is missing or the read fails, it stays empty and so do the
            // fields.
            m_incarcat = luniplata::Rand(BD(), m_cheie);
            if (const std::optional<RandLuna>& r = m_incarcat) {
                // A stored year of 0 is shown as an empty box.
                txtAddLuna[0]->setText(r->an == 0 ? QString() : QString::number(r->an));
                // A month outside 1 to 12 is kept, shown by its number.
                cboLuna->alegeCod(r->luna);
            }
        } catch (const DbError& e) {
            showError(e.number(), e.description());
        }
    }
    // Attached once the fields hold their starting values, so it meets the form as the user first
    // sees it.
    Renuntare::attach(this);
}

// Each month's code is its number, so cod() can be saved directly as the month. Nothing is chosen
// at the end, which makes the user pick a month when adding one.
void frmAddLuna::IncarcaLuni()
{
    cboLuna->clear();
    for (int m = 1; m <= 12; ++m)
        cboLuna->adauga(m, NumeLuni[static_cast<std::size_t>(m)]);
    cboLuna->alege(-1);
}

// Stops at the first wrong field and puts the cursor in it, so one message is shown at a time.
bool frmAddLuna::VerificaControale()
{
    if (CitesteNumar(txtAddLuna[0]->text(), FormatNumar{0, false, 4}).intreg() < 2009) {
        ui().message(QStringLiteral("Introduceti un an mai mare decat 2010!"));
        txtAddLuna[0]->setFocus();
        return false;
    }
    if (cboLuna->cod() == 0) {
        ui().message(QStringLiteral("Selectati luna pe care doriti sa o adaugati!"));
        cboLuna->setFocus();
        return false;
    }
    return true;
}

// The dialog closes only after a write that went through. A failed check, a refusal or a database
// error returns with the window open and the typed values in place.
void frmAddLuna::cmdOK_Click()
{
    if (!Functii::VerificaBD())
        return;
    if (!VerificaControale() || ScriereRefuzata())
        return;
    const int an = int(CitesteNumar(txtAddLuna[0]->text(), FormatNumar{0, false, 4}).intreg());
    const int luna = static_cast<int>(cboLuna->cod());
    std::optional<QString> refuz;
    try {
        if (m_mod == ModEditare::Adaugare) {
            const luniplata::Adaugare a = luniplata::AdaugaLuna(BD(), an, luna);
            refuz = a.refuz;
            // The new row's key replaces the 0 given at opening, so CheieSalvata leads the list to
            // it. A change keeps the key it came with.
            if (a.cheie)
                m_cheie = *a.cheie;
        } else {
            // The active month goes along because a change could move the very month the program
            // is working in; the decision is left to ModificaLuna, whose refusal is shown below.
            refuz = luniplata::ModificaLuna(BD(), m_cheie, an, luna, lunaActiva().An, lunaActiva().Luna, m_incarcat);
        }
    } catch (const DbError& e) {
        arataEroare(e);
        return;
    }
    if (refuz) {
        ui().message(*refuz);
        return;
    }
    // Set only on success; deschideLuna reads it after the dialog has closed to decide which year
    // to list.
    m_an = an;
    accept();
}

} // namespace kestrova
