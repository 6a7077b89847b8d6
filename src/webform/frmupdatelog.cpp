/*
 * Builds a read-only text window and fills it in the constructor, so creating it blocks until the
 * server answers or the request fails.
 */
#include "webform/frmupdatelog.h"

#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace kestrova {

frmUpdateLog::frmUpdateLog(QWidget* parent) : frmUpdateLog(Updater::MediuProgram(), parent)
{
}

frmUpdateLog::frmUpdateLog(const Updater::Mediu& mediu, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmUpdateLog"));
    setWindowTitle(QStringLiteral("Istoric actualizari"));
    Txt = new QPlainTextEdit(this);
    Txt->setObjectName(QStringLiteral("Txt"));
    Txt->setReadOnly(true);
    Txt->setFont(QFont(QStringLiteral("Tahoma"), 9));
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(Txt);
    // Room for lines of some eighty characters, thirty of them.
    const QFontMetrics fm(Txt->font());
    // With an x 6 pixels wide, the width is 6 * 80 + 40 = 520.
    resize(fm.horizontalAdvance(QLatin1Char('x')) * 80 + 40, fm.lineSpacing() * 30);
    // Also takes and clears any pending log-write failure, so a second window won't repeat it.
    Txt->setPlainText(Updater::IstoricActualizari(mediu));
}

} // namespace kestrova
