/*
 * Builds a window's header strip from Qt widgets that `parent` ends up owning, so the struct
 * returned holds plain pointers and may be copied or dropped.
 */
#include "platform/ui/panouinfo.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QWidget>

namespace kestrova {

PanouInfo CreeazaPanouInfo(QWidget* parent, const QString& antet)
{
    PanouInfo p{};
    p.picSus = new QWidget(parent);
    p.picSus->setObjectName(QStringLiteral("picSus"));
    // Without this a plain child widget does not paint the Window colour set below.
    p.picSus->setAutoFillBackground(true);
    QPalette ps = p.picSus->palette();
    ps.setColor(QPalette::Window, Qt::white);
    ps.setColor(QPalette::WindowText, Qt::black);
    p.picSus->setPalette(ps);
    p.imgInfo = new QLabel(p.picSus);
    p.imgInfo->setObjectName(QStringLiteral("imgInfo"));
    p.imgInfo->setPixmap(parent->style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));
    p.lblInfo = new QLabel(antet, p.picSus);
    p.lblInfo->setObjectName(QStringLiteral("lblInfo"));
    QFont f = p.lblInfo->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.3);
    p.lblInfo->setFont(f);
    auto* sus = new QHBoxLayout(p.picSus);
    sus->addWidget(p.imgInfo);
    // The stretch gives the heading all spare width, keeping the icon at the left.
    sus->addWidget(p.lblInfo, 1);
    return p;
}

} // namespace kestrova
