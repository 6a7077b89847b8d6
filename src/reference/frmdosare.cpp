/*
 * Lists the dossiers, edits them one at a time, and shows a third window whose actions are
 * disabled. The list window fills its rows from dosare::Toate and keeps each dossier's key with
 * its row; edit and delete go by that key and read the dossier again first, since another user may
 * have deleted it. The editor gathers its fields into a dosare::Dosar, has dosare::Verifica judge
 * it and then saves it together with the copy read at opening. The rules for the fields and for
 * deletion are in the dosare functions, and the windows show the refusals these return.
 */
#include "reference/frmdosare.h"

#include "core/functii.h"
#include "core/inregistrarestearsa.h"
#include "household/versiunecerere.h"
#include "platform/db/database.h"
#include "platform/ui/intrebareireversibila.h"
#include "platform/ui/butoane.h"
#include "platform/ui/renuntare.h"
#include "platform/ui/culoarefocus.h"
#include "platform/ui/fieldbehaviour.h"
#include "platform/ui/masuri.h"
#include "platform/ui/panoulistare.h"
#include "platform/ui/ui.h"
#include "reference/dosare.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace kestrova {

namespace {

// Shared by the list, for edit and delete, and by the editor, when a save finds the dossier gone.
const QString DosarSters = QStringLiteral("Dosarul a fost sters de alt utilizator!");

} // namespace

// Headings and widths pair up by position, seven of each, and the cells of a row come in the order
// of the texts in dosare::Dosar. A change to the columns has to keep all three in step.
frmDosare::frmDosare(QWidget* parent)
    : FereastraLista(QStringLiteral("Evidenta Dosare"), QStringLiteral("Evidenta Dosare"),
                     {QStringLiteral("Nr dosar"), QStringLiteral("Judet"), QStringLiteral("Localitate"),
                      QStringLiteral("Strada"), QStringLiteral("Nr"), QStringLiteral("Sc"), QStringLiteral("Ap")},
                     {2000, 2000, 2000, 2000, 2000, 2000, 2000}, parent)
{
    setObjectName(QStringLiteral("frmDosare"));
    lvw->setObjectName(QStringLiteral("lvwDosare"));
    Reincarca();
}

// The key travels beside the texts, so a dossier is found again by its key and not by the number
// shown in the first column.
RanduriLista frmDosare::CitesteRanduri()
{
    RanduriLista v;
    for (const dosare::Dosar& d : dosare::Toate(BD()))
        v.Adauga(d.cheie, QStringList(d.texte.begin(), d.texte.end()));
    return v;
}

// Gives the selected key only if the dossier can still be read from the database. The empty result
// covers three cases, each already reported to the user: nothing selected (with the caller's
// text), a failed read, and a dossier deleted meanwhile. Only the last one reloads the list.
std::optional<qint64> frmDosare::dosarSelectat(const QString& faraSelectie)
{
    const std::optional<qint64> cheie = CheieSelectata();
    if (!cheie) {
        ui().message(faraSelectie);
        return std::nullopt;
    }
    try {
        if (dosare::Citeste(BD(), *cheie))
            return cheie;
    } catch (const DbError& e) {
        showError(e.number(), e.description());
        return std::nullopt;
    }
    ui().message(DosarSters);
    // The key no longer leads to a row, so only the position is handed over.
    Reincarca(std::nullopt, PozitieSelectata());
    return std::nullopt;
}

void frmDosare::cmdAdd_Click()
{
    AdaugaCu<frmAddDosare>();
}

void frmDosare::cmdEdit_Click()
{
    const std::optional<qint64> cheie = dosarSelectat(QStringLiteral("Selectati mai intai un dosar!"));
    if (!cheie)
        return;
    // Taken before the editor opens and passed to Reincarca beside the key, for the case where the
    // dossier is no longer in the list afterwards.
    const int pozitie = PozitieSelectata();
    frmAddDosare f(ModEditare::Modificare, *cheie, this);
    DeschideEditor(ModEditare::Modificare, f);
    // Read again whatever the editor's result: it may have found the dossier gone.
    Reincarca(cheie, pozitie);
}

void frmDosare::cmdDelete_Click()
{
    // The function given here returns true when the dossier no longer exists, whether deleted now
    // or found already gone, and false when it stays because the user declined or the deletion was
    // refused.
    StergeSelectat(QStringLiteral("Selectati mai intai un dosar"), DosarSters, [](qint64 cheie, const QString& nrDosar) {
        if (!dosare::Citeste(BD(), cheie)) {
            ui().message(DosarSters);
            return true;
        }
        // The question is put only for a dossier without applications. One with two applications
        // goes straight to dosare::Sterge, whose refusal is shown, so nobody confirms a deletion
        // that cannot take place.
        if (dosare::CereriDosar(BD(), cheie).isEmpty()
            && !confirmIrreversible(QStringLiteral("Sigur doriti sa stergeti datele dosarului %1 ?").arg(nrDosar),
                                    MsgIcon::None))
            return false;
        // Checked again under the deletion's lock: an application added meanwhile refuses it.
        if (const std::optional<QString> refuz = dosare::Sterge(BD(), cheie, nrDosar)) {
            ui().message(*refuz);
            return false;
        }
        return true;
    });
}

// ---------------------------------------------------------------------------

frmAddDosare::frmAddDosare(ModEditare mod, qint64 cheie, QWidget* parent) : QDialog(parent), m_mod(mod), m_cheie(cheie)
{
    // The window is first built with the captions for adding; the end of the constructor replaces
    // them and loads the texts when an existing dossier is edited.
    setObjectName(QStringLiteral("frmAddDosare"));
    setWindowTitle(QStringLiteral("Adaugare date Dosar"));
    const PanouInfo sus = CreeazaPanouInfo(this, QStringLiteral("Adaugare Dosar nou"));
    lblInfo = sus.lblInfo;

    auto* fra = new QGroupBox(QStringLiteral("Date referitoare la Datele din Dosar"), this);
    fra->setObjectName(QStringLiteral("fraDosar"));
    auto* grila = new QGridLayout(fra);
    // One index serves as the dosare::Camp value, the place in txtMembru and the row of the grid,
    // so the order of dosare::Campuri is also the order on screen.
    for (int i = 0; i < dosare::NrCampuri; ++i) {
        const dosare::CampDosar& c = dosare::Campuri()[static_cast<std::size_t>(i)];
        auto* t = new QLineEdit(fra);
        t->setObjectName(QStringLiteral("txtMembru(%1)").arg(i));
        LimitaTastare(t, dosare::Limita(static_cast<dosare::Camp>(i)));
        txtMembru[static_cast<std::size_t>(i)] = t;
        grila->addWidget(new QLabel(QString::fromLatin1(c.eticheta), fra), i, 0);
        grila->addWidget(t, i, 1);
    }
    // The dossier number takes no decimals and keeps the length limit that dosare::Limita gives
    // for it.
    FieldBehaviour::numar(txtMembru[dosare::NrDosar], FormatNumar{0, false, dosare::Limita(dosare::NrDosar)});
    for (dosare::Camp c : {dosare::Judet, dosare::Localitate, dosare::Strada})
        FieldBehaviour::capitaliseOnLeave(txtMembru[c], &Functii::PrimaLiteraMare);

    auto* indicatii = new QVBoxLayout;
    for (const char* t : {"Utilizati tasta ENTER sau TAB pentru a trece dintr-un camp in altul!",
                          "Pentru a renunta puteti folosi si tasta ESC sau combinatia de taste: Alt-R",
                          "Pentru a salva puteti folosi si combinatia de taste: Alt-O"})
        indicatii->addWidget(new QLabel(QString::fromLatin1(t), this));

    const BaraOkRenunt bara = CreeazaBaraOkRenunt(this, {.ok = QStringLiteral("&OK <ALT-O>"),
                                                         .sugestieOk = QStringLiteral("Alt-O: Salvare date"),
                                                         .sugestieRenunt = QStringLiteral("ESC sau ALT-R: Inchide fereastra")});
    cmdOK = bara.cmdOK;
    cmdCancel = bara.cmdCancel;
    connect(cmdOK, &QPushButton::clicked, this, &frmAddDosare::cmdOK_Click);

    auto* tot = new QVBoxLayout(this);
    tot->setContentsMargins(0, 0, 0, 0);
    tot->addWidget(sus.picSus);
    auto* corp = new QVBoxLayout;
    corp->setContentsMargins(9, 0, 9, 9);
    corp->addWidget(fra);
    corp->addLayout(indicatii);
    corp->addWidget(bara.bara);
    tot->addLayout(corp);
    FieldBehaviour::attach(this);
    CuloareFocusFereastra(this);

    // The copy read here is kept whole in m_incarcat, because cmdOK_Click passes it to
    // dosare::Salveaza as the state the user started from. When adding, it stays empty.
    if (m_mod == ModEditare::Modificare) {
        setWindowTitle(QStringLiteral("Modificare date Dosar"));
        lblInfo->setText(QStringLiteral("Modificare Dosar"));
        try {
            m_incarcat = dosare::Citeste(BD(), m_cheie);
            if (m_incarcat)
                for (std::size_t i = 0; i < txtMembru.size(); ++i)
                    txtMembru[i]->setText(m_incarcat->texte[i]);
        } catch (const DbError& e) {
            showError(e.number(), e.description());
        }
    }
    Renuntare::attach(this);
}

// Copies only the texts into a temporary dossier and leaves the decision to dosare::Verifica. A
// refusal carries the field it concerns, which indexes txtMembru directly to place the cursor.
bool frmAddDosare::VerificaControale()
{
    dosare::Dosar d;
    for (std::size_t i = 0; i < txtMembru.size(); ++i)
        d.texte[i] = txtMembru[i]->text();
    if (const std::optional<dosare::Refuz> r = dosare::Verifica(d)) {
        ui().message(r->mesaj);
        txtMembru[r->camp]->setFocus();
        return false;
    }
    return true;
}

void frmAddDosare::cmdOK_Click()
{
    if (!VerificaControale())
        return;
    dosare::Dosar d;
    d.cheie = m_cheie;
    for (std::size_t i = 0; i < txtMembru.size(); ++i)
        d.texte[i] = txtMembru[i]->text();
    // The key returned by the save replaces m_cheie. A database error goes first to
    // InchideDacaStearsa, with the message for a deleted dossier; the window is accepted only
    // after a successful save.
    if (SalvareReusita([&] { m_cheie = dosare::Salveaza(BD(), d, m_mod == ModEditare::Adaugare, m_incarcat); },
                       [this](const DbError& e) { return InchideDacaStearsa(e, this, DosarSters); }))
        accept();
}

// ---------------------------------------------------------------------------

frmDispozitii::frmDispozitii(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmDispozitii"));
    setWindowTitle(QStringLiteral("Dispozitii de modificare"));
    fraCerere = new QGroupBox(QStringLiteral("Datele cererii"), this);
    fraCerere->setObjectName(QStringLiteral("fraCerere"));
    fraCerere->setMinimumHeight(Twips(1200));
    lvw = ListaRaport(this, "lvw");
    lvw->setHeaderHidden(true);  // no columns: the window loads nothing
    // Creates picJos and the four buttons through its arguments, so it has to come before
    // cmdPrint, which is placed in that panel.
    CreeazaPanouButoane(this, picJos, cmdAdd, cmdEdit, cmdDelete, cmdClose);
    cmdPrint = Buton(picJos, "cmdPrint", QStringLiteral("Ti&parire"), QStringLiteral("ALT-P: Tiparire"));
    // The cast relies on the panel having a horizontal box layout. Index 3 makes cmdPrint the
    // fourth item, after the three action buttons and before cmdClose.
    static_cast<QHBoxLayout*>(picJos->layout())->insertWidget(3, cmdPrint);
    // The window has no behaviour: its actions are shown disabled; Iesire closes it.
    for (QPushButton* p : {cmdAdd, cmdEdit, cmdDelete, cmdPrint})
        p->setEnabled(false);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);
    auto* tot = new QVBoxLayout(this);
    tot->setContentsMargins(0, 0, 0, 0);
    auto* corp = new QVBoxLayout;
    corp->setContentsMargins(6, 6, 6, 0);
    corp->addWidget(fraCerere);
    corp->addWidget(lvw, 1);
    tot->addLayout(corp, 1);
    tot->addWidget(picJos);
}

} // namespace kestrova
