// The main window's document commands: the decision of the decisions list
// filled from its template, written beside the program and opened.

#include "mainwindow/frmmain.h"

#include "core/functii.h"
#include "core/globals.h"
#include "decisions/deschidedocument.h"
#include "decisions/documentdispozitie.h"
#include "platform/db/database.h"
#include "platform/rtf/rtf.h"
#include "platform/ui/ui.h"

#include <QDir>
#include <QTreeWidget>

namespace kestrova {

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
        const std::optional<Row> disp = BD().first(
            QStringLiteral("SELECT DispozitieID, Actiune FROM Dispozitii WHERE DispozitieID = ?"),
            {it->text(0).toLongLong()});
        if (!disp) {
            ui().message(QStringLiteral("Randul curent nu a fost gasit. Dati clic pe o Cerere!"));
            return;
        }
        const QString sablon = SablonDispozitie(static_cast<int>(disp->integer(QStringLiteral("Actiune"))));
        if (sablon.isEmpty()) {
            ui().message(QStringLiteral("Dispozitia nu are un tip cunoscut; alegeti tipul in dispozitie."));
            return;
        }
        std::optional<rtf::Sablon> s = rtf::CitesteSablon(QDir(CaleBD).filePath(QStringLiteral("acte/") + sablon));
        if (!s)
            return;
        if (!CompleteazaDispozitie(disp->integer(QStringLiteral("DispozitieID")), s->corp))
            return;
        const QString cale = QDir(CaleAplicatie).filePath(QStringLiteral("Disp.rtf"));
        if (!ScrieDocument(cale, rtf::document(s->antet, {s->corp})))
            return;
        DeschideDocument(cale);
    } catch (const DbError& e) {
        showError(e.number(), e.description());
    }
}

} // namespace kestrova
