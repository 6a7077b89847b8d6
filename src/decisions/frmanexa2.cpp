/*
 * Collects a print selection and, separately from it, runs the bulk writing of grant decisions.
 * The constructor builds both halves of the dialog and fills their lists; from then on two button
 * handlers do the work. The OK handler checks the lists, copies the choice into the public fields
 * and accepts, so the opener reads plain values once the dialog has closed. The generate handler
 * plans, asks, writes and reports, in that order, and leaves the dialog open. Both handlers take a
 * list code of 0 to mean that nothing is chosen.
 */
#include "decisions/frmanexa2.h"
#include "core/scriererefuzata.h"

#include "core/globals.h"
#include "core/listedategen.h"
#include "decisions/campuri.h"
#include "decisions/generaredispozitii.h"
#include "platform/db/database.h"
#include "platform/ui/intrebareireversibila.h"
#include "platform/ui/butoane.h"
#include "platform/ui/culoarefocus.h"
#include "platform/ui/dataoptionala.h"
#include "platform/ui/fieldbehaviour.h"
#include "platform/ui/listacodata.h"
#include "platform/ui/ui.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kestrova {

using namespace decizii;

namespace {

// Shared by the print half and the generation half. The codes must stay above 0, since both click
// handlers refuse 0 as no choice; a generation compares the code with Cereri.TipCerere. alege(-1)
// leaves the list without a choice, so the clerk has to pick a type.
void tipuriCerere(ListaCodata* c)
{
    c->adauga(1, QStringLiteral("cu sot/sotie/etc"));
    c->adauga(2, QStringLiteral("monoparental"));
    c->alege(-1);
}

// The parent given here owns the list, as is usual for Qt widgets, so the raw pointers kept in the
// dialog are not deleted by hand.
ListaCodata* lista(QWidget* p, const QString& nume)
{
    auto* c = new ListaCodata(p);
    c->setObjectName(nume);
    return c;
}

// One number format serves application numbers, decision numbers and the year; the year field gets
// a tighter typing limit afterwards.
QLineEdit* camp(QWidget* p, const char* nume)
{
    auto* t = new QLineEdit(p);
    t->setObjectName(QString::fromLatin1(nume));
    FieldBehaviour::numar(t, FormatNumar{0, false, 9});
    return t;
}

// The applications a generation leaves out: "3 cereri care au deja o
// dispozitie de acordare pentru luna aleasa".
QString CereriCuDispozitie(qint32 numar)
{
    // Gives a fragment without a full stop, because the callers put it at the end of their own
    // sentence and close it themselves. With 1 it begins "o cerere care are", with 3 "3 cereri
    // care au".
    return (numar == 1 ? QStringLiteral("o cerere care are") : QStringLiteral("%1 cereri care au").arg(numar))
           + QStringLiteral(" deja o dispozitie de acordare pentru luna aleasa");
}

// A generation with nothing to write: every application of the type holds
// its grant for the month already, or the type has none.
QString NimicDeGenerat(qint32 sarite)
{
    return (sarite > 0 ? QStringLiteral("Toate cererile de acest tip au deja o dispozitie de acordare pentru luna aleasa.")
                       : QStringLiteral("Nu exista nici o cerere de acest tip."))
           + QStringLiteral(" Nu a fost generata nici o dispozitie.");
}

} // namespace

frmAnexa2::frmAnexa2(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmAnexa2"));
    setWindowTitle(QStringLiteral("Selectati modul de tiparire a dispozitiilor"));

    // ---- print selection ----
    auto* stanga = new QWidget(this);
    cboCerere[0] = lista(stanga, QStringLiteral("cboCerere(0)"));
    cboTipDisp = lista(stanga, QStringLiteral("cboTipDisp"));
    auto* Frame1 = new QGroupBox(stanga);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    const char* const optiuni[4] = {"Luna:", "Cererile de la Nr Cerere:", "Cererile de la Nr Dispozitie:",
                                    "Cererile afisate in lista"};
    for (int i = 0; i < 4; ++i) {
        // The four buttons share Frame1 as parent, which makes Qt treat them as one exclusive
        // group. Their index is the value handed back in Optiune, so reordering the captions
        // changes what the opener receives.
        opt[static_cast<std::size_t>(i)] = new QRadioButton(QString::fromLatin1(optiuni[i]), Frame1);
        opt[static_cast<std::size_t>(i)]->setObjectName(QStringLiteral("opt(%1)").arg(i));
    }
    // One button is checked from the start and the group is exclusive, so the OK handler finds
    // exactly one checked.
    opt[0]->setChecked(true);
    cboLuna = lista(Frame1, QStringLiteral("cboLuna"));
    txtCerereMin = camp(Frame1, "txtCerereMin");
    txtCerereMax = camp(Frame1, "txtCerereMax");
    txtDispozitieMin = camp(Frame1, "txtDispozitieMin");
    txtDispozitieMax = camp(Frame1, "txtDispozitieMax");
    cboOrder = new QComboBox(Frame1);
    cboOrder->setObjectName(QStringLiteral("cboOrder"));
    auto* gf = new QGridLayout(Frame1);
    gf->addWidget(opt[0], 0, 0);
    gf->addWidget(cboLuna, 0, 1, 1, 3);
    gf->addWidget(opt[1], 1, 0);
    gf->addWidget(txtCerereMin, 1, 1);
    gf->addWidget(new QLabel(QStringLiteral("la Nr Cerere:"), Frame1), 1, 2);
    gf->addWidget(txtCerereMax, 1, 3);
    gf->addWidget(opt[2], 2, 0);
    gf->addWidget(txtDispozitieMin, 2, 1);
    gf->addWidget(new QLabel(QStringLiteral("la Nr Dispozitie:"), Frame1), 2, 2);
    gf->addWidget(txtDispozitieMax, 2, 3);
    gf->addWidget(opt[3], 3, 0);
    gf->addWidget(new QLabel(QStringLiteral("Ordonate dupa:"), Frame1), 4, 0);
    gf->addWidget(cboOrder, 4, 1, 1, 3);
    auto* gs = new QGridLayout(stanga);
    gs->setContentsMargins(0, 0, 0, 0);
    gs->addWidget(new QLabel(QStringLiteral("Statut cerere"), stanga), 0, 0);
    gs->addWidget(cboCerere[0], 0, 1);
    gs->addWidget(new QLabel(QStringLiteral("Tip Dispozitie"), stanga), 1, 0);
    gs->addWidget(cboTipDisp, 1, 1);
    gs->addWidget(Frame1, 2, 0, 1, 2);
    gs->setRowStretch(3, 1);

    // ---- generation ----
    auto* dreapta = new QGroupBox(QStringLiteral("Generare automata dispozitii"), this);
    cboTipCerere = lista(dreapta, QStringLiteral("cboTipCerere"));
    dtpData[0] = new DataOptionala(dreapta);
    dtpData[0]->setObjectName(QStringLiteral("dtpData(0)"));
    cboDispoz[1] = lista(dreapta, QStringLiteral("cboDispoz(1)"));
    txtDispoz[1] = camp(dreapta, "txtDispoz(1)");
    // The year may be typed with at most 4 characters; it is turned into a four-digit year only
    // when a generation starts.
    LimitaTastare(txtDispoz[1], 4);
    LatimeCampPentru(txtDispoz[1], QStringLiteral("0000")); // the year whole
    txtDispoz[0] = camp(dreapta, "txtDispoz(0)");
    cmdGenerate = Buton(dreapta, "cmdGenerate", QStringLiteral("&Genereaza"));
    auto* gd = new QGridLayout(dreapta);
    gd->addWidget(new QLabel(QStringLiteral("Tip Cerere:"), dreapta), 0, 0);
    gd->addWidget(cboTipCerere, 0, 1, 1, 3);
    gd->addWidget(new QLabel(QStringLiteral("Data Cerere:"), dreapta), 1, 0);
    gd->addWidget(dtpData[0], 1, 1, 1, 3);
    gd->addWidget(new QLabel(QStringLiteral("Incepand cu luna:"), dreapta), 2, 0);
    gd->addWidget(cboDispoz[1], 2, 1);
    gd->addWidget(new QLabel(QStringLiteral("anul:"), dreapta), 2, 2);
    gd->addWidget(txtDispoz[1], 2, 3);
    gd->addWidget(new QLabel(QStringLiteral("Incepand cu nr dispozitie:"), dreapta), 3, 0);
    gd->addWidget(txtDispoz[0], 3, 1, 1, 3);
    gd->addWidget(cmdGenerate, 4, 1, 1, 3);
    gd->setRowStretch(5, 1);

    const BaraOkRenunt jos = CreeazaBaraOkRenunt(this, {.sugestieOk = QStringLiteral("Alt-O: Selecteaza modul de tiparire")});
    cmdOK = jos.cmdOK;
    cmdCancel = jos.cmdCancel;
    auto* mijloc = new QHBoxLayout;
    mijloc->addWidget(stanga, 3);
    mijloc->addWidget(dreapta, 2);
    auto* l = new QVBoxLayout(this);
    l->addLayout(mijloc);
    l->addWidget(jos.bara);

    FieldBehaviour::attach(this);
    CuloareFocusFereastra(this);
    connect(cmdGenerate, &QPushButton::clicked, this, &frmAnexa2::cmdGenerate_Click);
    connect(cmdOK, &QPushButton::clicked, this, &frmAnexa2::cmdOK_Click);

    decizii::IncarcaLuni(cboLuna);
    // The months are chosen by position, counted from 0, so active month 3 selects position 2. A
    // month outside 1 to 12 makes no choice here.
    if (lunaActiva().Luna >= 1 && lunaActiva().Luna <= 12)
        cboLuna->alege(lunaActiva().Luna - 1);
    tipuriCerere(cboTipCerere);
    tipuriCerere(cboTipDisp);
    // A database failure here is shown but does not stop the dialog from opening: the lines after
    // the catch still run, and the generation half does not depend on this list.
    try {
        IncarcaListaDateGen(cboCerere[0], 20, OrdineLista::DupaOrdine, LitereLista::CaStocate);
    } catch (const DbError& e) {
        showError(e.number(), e.description());
    }
    decizii::IncarcaLuni(cboDispoz[1]);
    dtpData[0]->setData(QDate::currentDate());
}

// Leaves the dialog open on the first thing missing. The public fields are written only after the
// checks have passed, and accept() comes last, so an opener that sees the dialog accepted finds
// them filled.
void frmAnexa2::cmdOK_Click()
{
    if (!TexteInLimita(this))
        return;
    // Checked in the order the lists stand in the window. All three are required whichever option
    // button is checked, so a month must be chosen even to print by application number.
    const struct {
        ListaCodata* lista;
        const char* mesaj;
    } alegeri[] = {
        {cboCerere[0], "Tip Dispozitie incorect. Selectati un tip din lista!"},
        {cboTipDisp, "Selectati tipul cererii!"},
        {cboLuna, "Selectati o luna corecta!"},
    };
    for (const auto& a : alegeri)
        if (a.lista->cod() == 0) {
            ui().message(QString::fromLatin1(a.mesaj));
            a.lista->setFocus();
            return;
        }
    // The fields are one byte wide, so a code must lie within 0 to 255 to arrive unchanged.
    StatutDisp = static_cast<std::uint8_t>(cboCerere[0]->cod());
    TipDisp = static_cast<std::uint8_t>(cboTipDisp->cod());
    LunaDisp = static_cast<std::uint8_t>(cboLuna->cod());
    // A blank number field means every number on that side.
    const Interval dispozitii = IntervalTastat(txtDispozitieMin->text(), txtDispozitieMax->text());
    NrActMin = dispozitii.min;
    NrActMax = dispozitii.max;
    // Both number intervals are handed back whichever button is checked; Optiune tells the opener
    // which button that was.
    for (int i = 0; i < 4; ++i)
        if (opt[static_cast<std::size_t>(i)]->isChecked())
            Optiune = i;
    const Interval cereri = IntervalTastat(txtCerereMin->text(), txtCerereMax->text());
    NrCerereMin = cereri.min;
    NrCerereMax = cereri.max;
    accept();
}

// Plans first, asks the clerk, then writes. The plan is read outside the writing transaction, so
// its figures can be out of date by the time the clerk answers; that is why the result is checked
// again for the same cases.
void frmAnexa2::cmdGenerate_Click()
{
    // The decision date is not among the required fields. When it is not valid, AnNumerotare takes
    // the typed year as the year of the numbering.
    const struct {
        bool lipsa;
        const char* mesaj;
        QWidget* camp;
    } verificari[] = {
        {static_cast<int>(cboTipCerere->cod()) == 0, "Selectati tipul cererii!", cboTipCerere},
        {static_cast<int>(cboDispoz[1]->cod()) == 0, "Selectati o luna corecta!", cboDispoz[1]},
        {txtDispoz[1]->text().trimmed().isEmpty(), "Nu puteti genera dispozitiile inainte de a introduce Anul", txtDispoz[1]},
        {txtDispoz[0]->text().trimmed().isEmpty(),
         "Nu puteti genera dispozitiile inainte de a introduce numarul de inceput", txtDispoz[0]},
    };
    // Only the first missing item is reported, and the focus goes to its field.
    for (const auto& v : verificari)
        if (v.lipsa) {
            ui().message(QString::fromLatin1(v.mesaj));
            v.camp->setFocus();
            return;
        }
    ParametriGenerare p;
    p.tipCerere = static_cast<int>(cboTipCerere->cod());
    p.dataDisp = dtpData[0]->data();
    p.luna = static_cast<int>(cboDispoz[1]->cod());
    p.an = AnPatruCifre(ValoareIntreaga(txtDispoz[1]->text()));
    p.nrStart = ValoareIntreaga(txtDispoz[0]->text());

    // Used for the plan and for the result, so a taken number is worded alike before and after the
    // question.
    const auto mesajOcupat = [](const NumarOcupat& o) {
        return MesajNumarOcupat(o) + QStringLiteral(" Alegeti alt numar de inceput!");
    };
    RezultatGenerare r;
    try {
        // The clerk is told what will be written and asked first; the
        // generation itself checks everything again inside its transaction.
        const PlanGenerare plan = PlanificaGenerare(BD(), p);
        if (plan.ocupat) {
            ui().message(mesajOcupat(*plan.ocupat));
            txtDispoz[0]->setFocus();
            return;
        }
        // Must come before the question: with nothing to write, nrUltim is nrStart - 1, so a start
        // of 50 would be announced as a range ending at 49.
        if (plan.numar == 0) {
            ui().message(NimicDeGenerat(plan.sarite));
            return;
        }
        // For a start number of 120 and 3 applications the question names 120 to 122; a single
        // decision gets its own wording without a range.
        QString intrebare = plan.numar == 1
                                ? QStringLiteral("Se va genera o dispozitie de acordare, cu nr %1.").arg(plan.nrStart)
                                : QStringLiteral("Se vor genera %1 dispozitii de acordare, de la nr %2 la nr %3.")
                                      .arg(plan.numar)
                                      .arg(plan.nrStart)
                                      .arg(plan.nrUltim);
        if (plan.sarite > 0)
            intrebare += QStringLiteral("\r\nSunt lasate deoparte ") + CereriCuDispozitie(plan.sarite) + u'.';
        // ScriereRefuzata is tested first, so the clerk is not asked to confirm a writing that is
        // refused anyway.
        if (ScriereRefuzata() || !confirmIrreversible(intrebare + QStringLiteral("\r\nContinuati?")))
            return;
        r = GenereazaCuProgres(p);
    } catch (const DbError& e) {
        showError(e.number(), e.description());
        // Without this return the untouched result, with numar 0 and sarite 0, would be reported
        // below as a type that has no applications.
        return;
    }
    // The stop and the taken number must be tested before numar == 0. Both come back with numar 0
    // as well, and would otherwise be reported as nothing to generate.
    if (r.oprit) {
        ui().message(QStringLiteral("Generarea a fost oprita. Nu a fost salvata nici o dispozitie."));
        return;
    }
    if (r.ocupat) {
        ui().message(mesajOcupat(*r.ocupat) + QStringLiteral(" Nu a fost salvata nici o dispozitie."));
        txtDispoz[0]->setFocus();
        return;
    }
    if (r.numar == 0) {
        // Another PC generated them between the question and the writing.
        ui().message(NimicDeGenerat(r.sarite));
        return;
    }
    ui().message(QStringLiteral("Au fost generate : %1 dispozitii, de la nr %2 la nr %3")
                     .arg(r.numar)
                     .arg(r.nrStart)
                     .arg(r.nrUltim));
    // These are the first and last applications served, in NrCerere order; those left out between
    // them are not named. If 10, 11 and 12 are of the type, 11 holds its grant already and the
    // start is 50, decisions 50 and 51 are written, the message says 10 to 12, and the next one
    // counts 1 left out.
    ui().message(QStringLiteral("A pornit de la NrCerere: %1 pana la NrCerere: %2").arg(r.primaCerere).arg(r.ultimaCerere));
    if (r.sarite > 0)
        ui().message(QStringLiteral("Nu s-au generat dispozitii pentru ") + CereriCuDispozitie(r.sarite) + u'.');
}

} // namespace kestrova
