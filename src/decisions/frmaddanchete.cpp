/*
 * Lets the clerk add or change a social inquiry, and keeps the validity shown in step with the
 * inquiry date. The constructor builds the fields and then loads them through Porneste; leaving
 * the date field, or pressing OK, runs Recalculeaza, which fills the four labels. Those labels are
 * data as well as display, because DinCampuri reads the reason and the counts back from them. A
 * loaded inquiry is remembered twice: m_incarcat is the row handed to the check and the save,
 * m_stocat the results that belong to its original date. On OK the order is check, recompute,
 * collect the fields, store.
 */
#include "decisions/frmaddanchete.h"

#include "core/bd/catalog.h"
#include "core/functii.h"
#include "core/inregistrarestearsa.h"
#include "core/listedategen.h"
#include "decisions/campuri.h"
#include "platform/db/database.h"
#include "platform/ui/butoane.h"
#include "platform/ui/culoarefocus.h"
#include "platform/ui/dataoptionala.h"
#include "platform/ui/fieldbehaviour.h"
#include "platform/ui/listacodata.h"
#include "platform/ui/panouinfo.h"
#include "platform/ui/renuntare.h"
#include "platform/ui/ui.h"

#include <QDialogButtonBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace kestrova {

using namespace decizii;

namespace {

// Takes the place of the expiry date in lblDataExp, both for a computed result and for a stored
// inquiry that has no valid expiry date.
const QString Incetata = QStringLiteral("Cererea este INCETATA!");
const QString FaraCopii = QStringLiteral("La aceasta data nu mai exista nici un copil, deci Ancheta e lipsita de sens!");
const QString MesajStearsa = MesajInregistrareStearsa(QStringLiteral("Ancheta"));

} // namespace

// `cheie` is the application's key when adding and the inquiry's when changing; the base class
// sorts it into CerereID or Cheie. The fields, lists and labels must all exist before Porneste
// runs at the end, since its callback fills them.
frmAddAnchete::frmAddAnchete(ModEditare mod, qint64 cheie, QWidget* parent)
    : FereastraPeCerere(mod, cheie, QStringLiteral("frmAddAnchete"), QStringLiteral("Adaugare Ancheta"),
                        QStringLiteral("Adaugare Ancheta"), parent)
{
    dtpData[0] = new DataOptionala(this);
    dtpData[0]->setObjectName(QStringLiteral("dtpData(0)"));
    // Sends the date field's events through eventFilter, which recomputes the validity when the
    // field is left.
    dtpData[0]->installEventFilter(this);
    for (int i = 0; i < 12; ++i) {
        auto* t = new QLineEdit(this);
        t->setObjectName(QStringLiteral("txtCerere(%1)").arg(i));
        // Field 0 is the author, which is not in TexteAncheta, so the table is always one behind
        // the fields: txtCerere[5] takes its column from TexteAncheta[4]. The loading and the
        // collecting rely on the same shift.
        const char* coloana = i == 0 ? "Intocmitor" : TexteAncheta[static_cast<std::size_t>(i - 1)].coloana;
        LimitaTastare(t, LimitaTextAncheta(QString::fromLatin1(coloana)));
        txtCerere[static_cast<std::size_t>(i)] = t;
    }
    // The rooms are a whole number, the surface square metres with decimals.
    FieldBehaviour::numar(txtCerere[1], FormatNumar{0, false, 2});
    FieldBehaviour::numar(txtCerere[2], FormatNumar{1, false, 3});
    FieldBehaviour::capitaliseOnLeave(txtCerere[0], &Functii::PrimaLiteraMare);
    for (int i = 0; i < 4; ++i) {
        auto* c = new ListaCodata(this);
        c->setObjectName(QStringLiteral("cboCerere(%1)").arg(i));
        cboCerere[static_cast<std::size_t>(i)] = c;
    }
    auto eticheta = [](const QString& text, QWidget* p) { return new QLabel(text, p); };
    // Makes a framed label for a computed value, which the clerk can see but not type over.
    auto calculat = [this](const char* nume) {
        auto* l = new QLabel(this);
        l->setObjectName(QString::fromLatin1(nume));
        l->setFrameShape(QFrame::StyledPanel);
        l->setMinimumWidth(90);
        return l;
    };
    lblDataExp = calculat("lblDataExp");
    lblMotiv = calculat("lblMotiv");
    lblNrMembrii = calculat("lblNrMembrii");
    lblNrCopii = calculat("lblNrCopii");

    auto* g = new QGridLayout;
    g->addWidget(eticheta(QString::fromLatin1(EtichetaDataAncheta), this), 0, 0);
    g->addWidget(dtpData[0], 0, 1);
    g->addWidget(eticheta(QString::fromLatin1(EtichetaIntocmitor), this), 0, 2);
    g->addWidget(txtCerere[0], 0, 3);
    g->addWidget(eticheta(QString::fromLatin1(EtichetaDataExpirarii), this), 1, 0);
    g->addWidget(lblDataExp, 1, 1);
    g->addWidget(eticheta(QString::fromLatin1(EtichetaMotivExpirarii), this), 1, 2);
    g->addWidget(lblMotiv, 1, 3);
    g->addWidget(eticheta(QString::fromLatin1(EtichetaNrMembrii), this), 2, 0);
    g->addWidget(lblNrMembrii, 2, 1);
    g->addWidget(eticheta(QString::fromLatin1(EtichetaNrCopii), this), 2, 2);
    g->addWidget(lblNrCopii, 2, 3);

    // The fields placed here were created on the window; adding them to this group's layout makes
    // them children of the group box.
    auto* locuinta = new QGroupBox(QStringLiteral("2. Locuinta"), this);
    auto* gl = new QGridLayout(locuinta);
    gl->addWidget(eticheta(QString::fromLatin1(CoduriAncheta[0].eticheta), locuinta), 0, 0);
    gl->addWidget(cboCerere[0], 0, 1);
    gl->addWidget(eticheta(QString::fromLatin1(CoduriAncheta[1].eticheta), locuinta), 0, 2);
    gl->addWidget(cboCerere[1], 0, 3);
    gl->addWidget(eticheta(QString::fromLatin1(TexteAncheta[0].eticheta), locuinta), 1, 0);
    gl->addWidget(txtCerere[1], 1, 1);
    gl->addWidget(eticheta(QString::fromLatin1(TexteAncheta[1].eticheta), locuinta), 1, 2);
    gl->addWidget(txtCerere[2], 1, 3);
    gl->addWidget(eticheta(QString::fromLatin1(TexteAncheta[2].eticheta), locuinta), 2, 0);
    gl->addWidget(txtCerere[3], 2, 1, 1, 3);
    gl->addWidget(eticheta(QString::fromLatin1(TexteAncheta[3].eticheta), locuinta), 3, 0);
    gl->addWidget(txtCerere[4], 3, 1, 1, 3);

    auto* g2 = new QGridLayout;
    g2->addWidget(eticheta(QString::fromLatin1(CoduriAncheta[2].eticheta), this), 0, 0);
    g2->addWidget(cboCerere[2], 0, 1);
    g2->addWidget(eticheta(QString::fromLatin1(CoduriAncheta[3].eticheta), this), 1, 0);
    g2->addWidget(cboCerere[3], 1, 1);
    // The free texts after the rooms' four, in the order of txtCerere(5..11).
    for (int i = 0; i < 7; ++i) {
        // Labels and fields keep the shift of one: the first row pairs TexteAncheta[4] with
        // txtCerere[5], the last TexteAncheta[10] with txtCerere[11].
        g2->addWidget(eticheta(QString::fromLatin1(TexteAncheta[std::size_t(4 + i)].eticheta), this), 2 + i, 0);
        g2->addWidget(txtCerere[static_cast<std::size_t>(5 + i)], 2 + i, 1);
    }
    g2->setColumnStretch(1, 1);

    auto* l = new QVBoxLayout(this);
    l->addWidget(picSus);
    l->addLayout(g);
    l->addWidget(locuinta);
    l->addLayout(g2);
    l->addWidget(bara);

    // Set out explicitly because the fields were created by type, the text fields ahead of the
    // lists; tabbing in that order would jump around the window. The loop below links each widget
    // to the one before it.
    QList<QWidget*> ordine{dtpData[0], txtCerere[0], cboCerere[0], cboCerere[1], txtCerere[1], txtCerere[2],
                           txtCerere[3], txtCerere[4], cboCerere[2], cboCerere[3]};
    for (int i = 5; i < 12; ++i)
        ordine << txtCerere[static_cast<std::size_t>(i)];
    ordine << cmdOK << cmdCancel;
    for (int i = 1; i < ordine.size(); ++i)
        setTabOrder(ordine[i - 1], ordine[i]);
    dtpData[0]->setFocus(); // the window opens on its first field, not on OK

    FieldBehaviour::attach(this);
    CuloareFocusFereastra(this);
    connect(cmdOK, &QPushButton::clicked, this, &frmAddAnchete::cmdOK_Click);

    Porneste(
        [this] {
            // The lists are filled ahead of the record, because AfisAncheta selects its codes in
            // them.
            for (std::size_t i = 0; i < CoduriAncheta.size(); ++i)
                IncarcaListaDateGen(cboCerere[i], CoduriAncheta[i].listaDateGen, OrdineLista::DupaOrdine,
                                    LitereLista::Mici);
            if (Adaug == ModEditare::Modificare) {
                AfisAncheta();
            } else {
                CereCererea(BD(), CerereID); // deleted on another PC: said, and the window is not opened
                // The date goes in before Recalculeaza, which reads it from the field. With
                // nothing stored yet, the validity is computed for today.
                dtpData[0]->setData(QDate::currentDate());
                Recalculeaza();
            }
        },
        QStringLiteral("Modificare Ancheta"), MesajStearsa);
}

// Runs on loading, on leaving a changed date and on OK. The caller gets the same result the labels
// show, including the expiry date that is then saved, so display and stored row cannot drift
// apart.
Expirare frmAddAnchete::Recalculeaza()
{
    // Noted before anything is computed, so eventFilter does not repeat the work for the same
    // date. If the computation throws, eventFilter clears it again.
    m_dataCalcul = dtpData[0]->data();
    // Going back to the stored date brings the stored results back: an inquiry stored for 10 March
    // and moved to 12 March is computed, and set again to 10 March it shows what it was saved
    // with.
    if (m_stocat && m_dataCalcul == m_stocat->data) {
        // What was stored for this date stays, though computed today it may
        // differ (an imported inquiry, a CNP corrected since).
        lblDataExp->setText(m_stocat->dataExp);
        lblMotiv->setText(m_stocat->motiv);
        lblNrMembrii->setText(m_stocat->membri);
        lblNrCopii->setText(m_stocat->copii);
        return m_stocat->expirare;
    }
    // The members are read afresh by the application's key, so CerereID must be set by now; when
    // changing, AfisAncheta takes it from the inquiry first.
    const Expirare e = CalculExpirare(m_dataCalcul, CnpMembri(CerereID));
    // With no child left there is no expiry date or reason to show, so the notice replaces them
    // and the clerk is told. The counts are still filled in below.
    if (e.motiv == Expirare::Motiv::Incetata) {
        lblDataExp->setText(Incetata);
        lblMotiv->clear();
        ui().message(FaraCopii);
    } else {
        lblDataExp->setText(Functii::TextDataScurta(e.sfarsit));
        lblMotiv->setText(e.textMotiv());
    }
    lblNrCopii->setText(QString::number(e.copii));
    lblNrMembrii->setText(QString::number(e.membri));
    return e;
}

// Watches the date field for the moment it loses focus. The event is passed on afterwards in
// either case, so the field still does its own work on leaving.
bool frmAddAnchete::eventFilter(QObject* watched, QEvent* event)
{
    // Left with the date the labels already show: nothing to compute. A date
    // being typed is not yet the field's, and one given back (Esc, or the
    // same date typed again) is the one shown.
    if (watched == dtpData[0] && event->type() == QEvent::FocusOut && dtpData[0]->data() != m_dataCalcul) {
        // Caught here because an exception must not travel out through Qt's event handling;
        // Porneste and Salveaza catch only what is thrown inside them.
        try {
            Recalculeaza();
        } catch (const DbError& e) {
            // Nothing computed for the date shown before stays beside the
            // new one; the next time the date is left it is tried again.
            for (QLabel* l : {lblDataExp, lblMotiv, lblNrMembrii, lblNrCopii})
                l->clear();
            // An invalid date differs from any real date in the field, which is what makes the
            // next leaving compute again.
            m_dataCalcul = QDate();
            showError(e.number(), e.description());
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Loads the inquiry named by Cheie. The steps depend on each other: CerereID and the date field
// are set first, then m_stocat is built from them, and only then can Recalculeaza recognise the
// date as the stored one.
void frmAddAnchete::AfisAncheta()
{
    const std::optional<DateAncheta> a = CitesteAncheta(BD(), Cheie);
    // The exception ends up in Porneste, which tells the clerk and marks the window as not to be
    // shown.
    if (!a) // deleted on another PC: said, and the window is not opened
        throw DbError(DbError::Kind::RowGone, QStringLiteral("Ancheta nu mai exista in baza de date."));
    CerereID = a->CerereID;
    m_incarcat = a;
    if (a->DataAncheta.isValid())
        dtpData[0]->setData(a->DataAncheta);
    txtCerere[0]->setText(a->Intocmitor);
    // Takes the date from the field rather than from the row. When the row has no valid date the
    // field keeps its own, and the comparison in Recalculeaza must still match so that the stored
    // results are shown.
    CalculStocat s{dtpData[0]->data(),
                   a->DataExpirarii.isValid() ? Functii::TextDataScurta(a->DataExpirarii) : Incetata,
                   a->Motiv,
                   a->NrMembrii,
                   a->NrCopii,
                   {}};
    s.expirare.sfarsit = a->DataExpirarii;
    // Whether the application had ended is what the checks read of it.
    s.expirare.motiv = a->DataExpirarii.isValid() ? Expirare::Motiv::SaseLuni : Expirare::Motiv::Incetata;
    s.expirare.copii = ValoareIntreaga(a->NrCopii);
    s.expirare.membri = ValoareIntreaga(a->NrMembrii);
    m_stocat = s;
    Recalculeaza(); // shows what was stored
    // Each table entry holds a pointer to the member it stands for, so list i and field i + 1 are
    // filled without naming the columns. DinCampuri walks the same tables the other way.
    for (std::size_t i = 0; i < CoduriAncheta.size(); ++i)
        cboCerere[i]->alegeCod(a.value().*CoduriAncheta[i].camp);
    for (std::size_t i = 0; i < TexteAncheta.size(); ++i)
        txtCerere[i + 1]->setText(a.value().*TexteAncheta[i].camp);
}

// Collects what the window shows. The expiry date is left unset, for cmdOK_Click to fill in, and
// the reason and counts come from the labels, so they are right only after Recalculeaza has run
// for the current date. An AnchetaID of 0 stands for an inquiry being added.
DateAncheta frmAddAnchete::DinCampuri() const
{
    DateAncheta a;
    a.AnchetaID = Adaug == ModEditare::Modificare ? Cheie : 0;
    a.CerereID = CerereID;
    a.DataAncheta = dtpData[0]->data();
    a.Intocmitor = txtCerere[0]->text();
    a.Motiv = lblMotiv->text();
    a.NrMembrii = lblNrMembrii->text();
    a.NrCopii = lblNrCopii->text();
    for (std::size_t i = 0; i < CoduriAncheta.size(); ++i)
        a.*CoduriAncheta[i].camp = cboCerere[i]->cod();
    for (std::size_t i = 0; i < TexteAncheta.size(); ++i)
        a.*TexteAncheta[i].camp = txtCerere[i + 1]->text();
    return a;
}

void frmAddAnchete::cmdOK_Click()
{
    // Texts over their limit stop the save before the database is touched.
    if (!TexteInLimita(this))
        return;
    Salveaza(
        [this] {
            // The check gets Recalculeaza as a callback, so it works from the validity of the date
            // now in the field, even if the labels still show an earlier one. m_incarcat is empty
            // when adding.
            if (const std::optional<RefuzAncheta> r =
                    VerificaAncheta(BD(), DinCampuri(), [this] { return Recalculeaza(); }, m_incarcat)) {
                ui().message(r->mesaj);
                QWidget* camp = nullptr;
                // Takes the clerk to the field that was refused; a refusal tied to no field leaves
                // the focus where it is.
                switch (r->camp) {
                case CampAncheta::Data: camp = dtpData[0]; break;
                case CampAncheta::Intocmitor: camp = txtCerere[0]; break;
                case CampAncheta::NrCamere: camp = txtCerere[1]; break;
                case CampAncheta::SuprUtila: camp = txtCerere[2]; break;
                case CampAncheta::TipLocuinta: camp = cboCerere[0]; break;
                case CampAncheta::RegimJuridic: camp = cboCerere[1]; break;
                case CampAncheta::TipDetinere: camp = cboCerere[3]; break;
                case CampAncheta::Niciunul: break;
                }
                if (camp)
                    camp->setFocus();
                // Keeps the window open, with everything typed still in it.
                return false;
            }
            // The validity, reason and counts stored are those of the date
            // saved: a stored inquiry keeps its own while its date stays.
            const Expirare e = Recalculeaza();
            // Collected again rather than reused from the check: that copy was taken before the
            // labels were refreshed, so its reason and counts could belong to another date.
            DateAncheta a = DinCampuri();
            a.DataExpirarii = e.sfarsit;
            // Passing the row as loaded lets the save notice that it has changed meanwhile. A
            // DbError thrown here is handled by Salveaza, and the window is then not accepted.
            Cheie = SalveazaAncheta(BD(), a, m_incarcat);
            return true;
        },
        MesajStearsa);
}

} // namespace kestrova
