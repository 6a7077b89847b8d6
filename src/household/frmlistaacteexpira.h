#pragma once
// The list of the members whose current certificate expires in today's
// month (the system clock's, not the active month), for the applications
// that hold a right. A double click opens that row's application in the
// application editor, at that member, through the opener's callback; after a
// save there the list is read again. When nothing expires any more the main window's notice is hidden
// and the window closes itself a quarter of a second later.

#include "platform/ui/modeditare.h"

#include <QDialog>
#include <optional>
#include <QString>
#include <cstdint>
#include <functional>

class QTimer;
class QTreeWidget;

namespace kestrova {

class frmListaActeExpira : public QDialog {
    Q_OBJECT
public:
    // Opens the application cerereId in the application editor, at the member
    // whose key (as text) is membruId, over parent; true when the clerk saved it.
    using DeschideCerere = std::function<bool(QWidget* parent, qint64 cerereId, const QString& membruId)>;

    // ascundeNotificare hides the opener's notice (nothing when empty);
    // deschideCerere opens a row's application (a double click does nothing
    // when empty).
    explicit frmListaActeExpira(std::function<void()> ascundeNotificare = {}, QWidget* parent = nullptr,
                                DeschideCerere deschideCerere = {});

    // Columns: 0 the member's key (hidden), 1 "#", 2 "Membru", 3 "Tip Act",
    // 4 "Data Exp"; each row keeps its application's key (Qt::UserRole of column 0).
    QTreeWidget* lstV;
    QTimer* Timer1;

    // ---- as the opener of the application editor ----
    // 2 while the editor is open from here, 0 otherwise.
    std::optional<ModEditare> Adaug;  // while an application is open from the list
    // The editor's last outcome: true saved.
    bool ESTE_OK = false;
    // True while the editor is open from here.
    bool AutoOpen = false;
    // The member key (text) of the row whose application is open.
    QString TargetID;

    // Reads the list again; when nothing expires, hides the notice and arms
    // the closing timer.
    void AfisLista();
    void lstV_DblClick();
    void Timer1_Timer();

private:
    std::function<void()> m_ascundeNotificare;
    DeschideCerere m_deschideCerere;
};

} // namespace kestrova
