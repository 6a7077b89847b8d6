#include "decisions/campuri.h"

#include "core/functii.h"
#include "core/globals.h"
#include "platform/db/database.h"
#include "platform/ui/butoane.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QLineEdit>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <cmath>
#include <limits>

namespace kestrova::decizii {

Currency ValoareNumerica(const QString& text)
{
    static const QRegularExpression numar(QStringLiteral("^\\s*(\\d*(?:[.,]\\d*)?)"));
    const QRegularExpressionMatch m = numar.match(text);
    QString cifre = m.hasMatch() ? m.captured(1) : QString();
    if (cifre.startsWith(u'.') || cifre.startsWith(u','))
        cifre.prepend(u'0');
    if (cifre.endsWith(u'.') || cifre.endsWith(u','))
        cifre.chop(1);
    if (cifre.isEmpty())
        return Currency();
    return Currency::parse(cifre).value_or(Currency());
}

qint32 ValoareIntreaga(const QString& text)
{
    const Currency v = ValoareNumerica(text).roundedHalfEven(0);
    const std::int64_t lei = v.wholeLei();
    if (lei > std::numeric_limits<qint32>::max())
        return std::numeric_limits<qint32>::max();
    return static_cast<qint32>(lei);
}

int AnPatruCifre(int an)
{
    if (an >= 0 && an <= 29)
        return 2000 + an;
    if (an >= 30 && an <= 99)
        return 1900 + an;
    return an;
}

void IncarcaListaDateGen(QComboBox* combo, int tip)
{
    combo->clear();
    const Rows randuri = BD().query(QStringLiteral("SELECT DataID, Continut FROM DateGen WHERE Tip = ? ORDER BY Ordine"), {tip});
    for (const Row& r : randuri)
        combo->addItem(r.text(QStringLiteral("Continut")).toLower(), r.integer(QStringLiteral("DataID")));
    combo->setCurrentIndex(-1);
}

void IncarcaLuni(QComboBox* combo)
{
    combo->clear();
    for (int luna = 1; luna <= 12; ++luna)
        combo->addItem(NumeLuni[static_cast<std::size_t>(luna)], luna);
    combo->setCurrentIndex(-1);
}

void AlegeCod(QComboBox* combo, qint64 cod)
{
    combo->setCurrentIndex(combo->findData(cod));
}

int CodAles(const QComboBox* combo)
{
    return combo->currentIndex() < 0 ? 0 : combo->currentData().toInt();
}

QWidget* PanouInfo(QWidget* fereastra, QLabel*& lblInfo, const QString& text)
{
    auto* sus = new QFrame(fereastra);
    sus->setFrameShape(QFrame::Panel);
    auto* imagine = new QLabel(sus);
    imagine->setPixmap(fereastra->style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));
    lblInfo = new QLabel(text, sus);
    lblInfo->setObjectName(QStringLiteral("lblInfo"));
    QFont f = lblInfo->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 2);
    lblInfo->setFont(f);
    auto* l = new QHBoxLayout(sus);
    l->addWidget(imagine);
    l->addWidget(lblInfo, 1);
    return sus;
}

QHBoxLayout* ButoaneJos(QWidget* fereastra, QPushButton*& cmdOK, QPushButton*& cmdCancel, const QString& sugestieOK)
{
    cmdOK = Buton(fereastra, "cmdOK", QStringLiteral("&OK"), sugestieOK);
    cmdCancel = Buton(fereastra, "cmdCancel", QStringLiteral("&Renunt"), QStringLiteral("ESC sau ALT-R: Inchide fereastra"));
    auto* jos = new QHBoxLayout;
    jos->addStretch(1);
    jos->addWidget(cmdOK);
    jos->addWidget(cmdCancel);
    return jos;
}

void CifreSi(QLineEdit* camp, const QString& separatori)
{
    const QString model = separatori.isEmpty()
                              ? QStringLiteral("[0-9]*")
                              : QStringLiteral("[0-9%1]*").arg(QRegularExpression::escape(separatori));
    camp->setValidator(new QRegularExpressionValidator(QRegularExpression(model), camp));
}

} // namespace kestrova::decizii
