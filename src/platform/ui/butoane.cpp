#include "platform/ui/butoane.h"

#include <QPushButton>

namespace kestrova {

QPushButton* Buton(QWidget* parent, const char* nume, const QString& text, const QString& sugestie)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(nume));
    if (!sugestie.isEmpty())
        b->setToolTip(sugestie);
    b->setAutoDefault(false);
    return b;
}

} // namespace kestrova
