#pragma once
// The "Paste" of a text field's own menu (QLineEdit's, which a date or spin
// box shows too), so that a field that reads a paste its own way can take it.

#include <QAction>
#include <QCoreApplication>
#include <QMenu>

namespace kestrova {

inline QAction* ActiuneLipire(QMenu* meniu)
{
    // As the menu names it, with its keys after a tab.
    const QString lipire = QCoreApplication::translate("QLineEdit", "&Paste");
    for (QAction* a : meniu->actions())
        if (a->objectName() == QLatin1String("edit-paste") || a->text().section(u'\t', 0, 0) == lipire)
            return a;
    return nullptr;
}

} // namespace kestrova
