// The main window's document commands: the decision of the decisions list,
// the calculation sheet and the income declaration of the selected
// application, and the batches of decisions, each filled from its template,
// written beside the program and opened.

#include "mainwindow/frmmain.h"

#include "core/functii.h"
#include "core/globals.h"
#include "core/lunaactiva.h"
#include "decisions/anchetedispozitii.h"
#include "decisions/deschidedocument.h"
#include "decisions/documentdeclaratie.h"
#include "decisions/documentdispozitie.h"
#include "decisions/documentfisa.h"
#include "decisions/frmanexa2.h"
#include "decisions/lotdispozitii.h"
#include "decisions/sabloanedocumente.h"
#include "mainwindow/modelcereri.h"
#include "platform/db/database.h"
#include "platform/rtf/rtf.h"
#include "platform/ui/dataoptionala.h"
#include "platform/ui/ui.h"

#include <QAction>
#include <QDir>
#include <QTreeView>
#include <QTreeWidget>
#include <functional>
#include <utility>

namespace kestrova {

namespace {

// The batches' menu entries, each with its letter in its menu.
const QString kOpresteTiparirea = QStringLiteral("&Opreste tiparirea");
const QString kRepausAnexa2 = QStringLiteral("&Tiparire toate dispozitiile ...");
const QString kRepausToateDisp = QStringLiteral("Tiparire toate dispozitiile (Anexele &2) ...");

// Reads the template from the database folder's "acte", fills its body,
// writes the document beside the program and opens it. Each step tells the
// clerk why it stopped.
void DocumentDinSablon(const QString& sablon, const QString& document, const std::function<bool(QByteArray&)>& completeaza,
                       const QString& mesajDeschis = QStringLiteral("Inchideti documentul deschis anterior!"),
                       MsgIcon icon = MsgIcon::Warning)
{
    std::optional<rtf::Sablon> s = CitesteSablonDocument(sablon);
    if (!s)
        return;
    if (!completeaza(s->corp))
        return;
    const QString cale = QDir(CaleAplicatie).filePath(document);
    if (!ScrieDocument(cale, rtf::document(s->antet, {s->corp}), mesajDeschis, icon))
        return;
    DeschideDocument(cale);
}

// The document of the selected application (`cerere`, nothing when none):
// DocumentDinSablon with its id; a database error is shown.
void DocumentCerere(const std::function<std::optional<qint64>()>& cerere, const QString& sablon, const QString& document,
                    const std::function<bool(qint64, QByteArray&)>& completeaza,
                    const QString& mesajDeschis = QStringLiteral("Inchideti documentul deschis anterior!"),
                    MsgIcon icon = MsgIcon::Warning)
{
    try {
        const std::optional<qint64> id = cerere();
        if (!id)
            return;
        DocumentDinSablon(sablon, document, [&](QByteArray& corp) { return completeaza(*id, corp); }, mesajDeschis, icon);
    } catch (const DbError& e) {
        showError(e.number(), e.description());
    }
}

// A click on a batch's menu entry while it reads "Opreste tiparirea": the
// batch is asked to stop (`oprire`) and the entry reads `repaus` again.
bool OpresteLot(QAction* meniu, const QString& repaus, bool& oprire)
{
    if (meniu->text() != kOpresteTiparirea)
        return false;
    oprire = true;
    meniu->setText(repaus);
    return true;
}

// Runs a batch into "Disp.rtf" beside the program while its menu entry reads
// "Opreste tiparirea"; the entry then reads `repaus`. The path written, or
// nothing.
std::optional<std::pair<QString, RezultatLot>> RuleazaLot(QAction* meniu, const QString& repaus, const SelectieLot& s,
                                                          const QString& titlu)
{
    meniu->setText(kOpresteTiparirea);
    const QString cale = QDir(CaleAplicatie).filePath(QStringLiteral("Disp.rtf"));
    std::optional<RezultatLot> r;
    try {
        r = ScrieLotDispozitii(s, cale, titlu);
    } catch (const DbError& e) {
        showError(e.number(), e.description());
    }
    meniu->setText(repaus);
    if (!r)
        return std::nullopt;
    return std::make_pair(cale, *r);
}

} // namespace

void frmMain::cmdPrintDisp_Click()
{
    if (!Functii::VerificaBD())
        return;
    if (lvwDispozitii->topLevelItemCount() == 0)
        return;
    QTreeWidgetItem* it = lvwDispozitii->currentItem();
    if (!it || !it->isSelected()) {
        ui().message(QStringLiteral("Selecati mai intai o dispozitie!"));
        return;
    }
    try {
        const std::optional<Row> disp = decizii::Dispozitia(BD(), it->text(0).toLongLong());
        if (!disp) {
            // Gone with its application (deleted on another PC): told as the
            // list tells it, the application's row taken out.
            if (m_cerereAfisata != 0 && !CitesteCerereGasita(m_cerereAfisata))
                return;
            ui().message(QStringLiteral("Randul curent nu a fost gasit. Dati clic pe o Cerere!"));
            return;
        }
        const QString sablon = SablonDispozitie(static_cast<int>(disp->integer(QStringLiteral("Actiune"))));
        if (sablon.isEmpty()) {
            ui().message(QStringLiteral("Dispozitia nu are un tip cunoscut; alegeti tipul in dispozitie."));
            return;
        }
        const qint64 id = disp->integer(QStringLiteral("DispozitieID"));
        DocumentDinSablon(sablon, QStringLiteral("Disp.rtf"),
                          [id](QByteArray& corp) { return CompleteazaDispozitie(id, corp); });
    } catch (const DbError& e) {
        showError(e.number(), e.description());
    }
}

void frmMain::cmdFisaCalcul_Click()
{
    const QDate dataFisa = dtpDataFisa->data();
    DocumentCerere([this] { return CerereFormularWeb(); }, QStringLiteral("fisa.rtf"), QStringLiteral("FisaCerere.rtf"),
                   [&](qint64 id, QByteArray& corp) { return CompleteazaFisa(id, corp, dataFisa); });
}

void frmMain::cmdDeclaratie_Click()
{
    DocumentCerere([this] { return CerereFormularWeb(); }, QStringLiteral("declaratie.rtf"), QStringLiteral("Declar.rtf"),
                   [](qint64 id, QByteArray& corp) { return CompleteazaDeclaratie(id, corp); },
                   QStringLiteral("Inchideti Declaratia anteriora!"), MsgIcon::Information);
}

// ---------------------------------------------------------------------------
// Batches of decisions

bool frmMain::AlegeLotDispozitii()
{
    frmAnexa2 f(this);
    ESTE_OK = ui().execDialog(f) == QDialog::Accepted;
    if (!ESTE_OK)
        return false;
    StatutDisp = f.StatutDisp;
    TipDisp = f.TipDisp;
    LunaDisp = f.LunaDisp;
    NrActMin = f.NrActMin;
    NrActMax = f.NrActMax;
    OptiuneAnexa2 = f.Optiune;
    NrCerereMin = f.NrCerereMin;
    NrCerereMax = f.NrCerereMax;
    return true;
}

void frmMain::mnuAnexa2_Click()
{
    if (OpresteLot(mnuAnexa2, kRepausAnexa2, OprireTiparire))
        return;
    if (!Functii::VerificaBD())
        return;
    if (!AlegeLotDispozitii())
        return;
    const SelectieLot s{.mod = SelectieLot::Mod::DupaNrDispozitie, .Actiune = StatutDisp, .NrMin = NrActMin,
                        .NrMax = NrActMax, .Luna = LunaDisp, .An = AnulLuniiDrepturilor(LunaDisp, lunaActiva()),
                        .TipCerere = TipDisp};
    OprireTiparire = false;
    if (const auto r = RuleazaLot(mnuAnexa2, kRepausAnexa2, s, QStringLiteral("Tiparire toate dispozitiile ...")))
        DeschideLot(r->first);
}

void frmMain::mnuToateDisp_Click()
{
    if (OpresteLot(mnuToateDisp, kRepausToateDisp, OprireTiparire))
        return;
    if (!AlegeLotDispozitii())
        return;
    // The printing way of the dialog's options: only "Cererile de la Nr
    // Cerere:" (the second) is made.
    ModTiparAnexa2 = OptiuneAnexa2 + 1;
    if (ModTiparAnexa2 != 2) {
        ui().message(QStringLiteral("Aceasta facilitate nu e realizata inca!"));
        return;
    }
    const SelectieLot s{
        .mod = SelectieLot::Mod::DupaNrCerere, .Actiune = StatutDisp, .NrMin = NrCerereMin, .NrMax = NrCerereMax};
    OprireTiparire = false;
    const auto r = RuleazaLot(mnuToateDisp, kRepausToateDisp, s, QStringLiteral("Generare dispozitii ..."));
    if (!r)
        return;
    ui().message(QStringLiteral("Au fost generate %1 dispozitii!").arg(r->second.numar));
    DeschideLot(r->first);
}

} // namespace kestrova
