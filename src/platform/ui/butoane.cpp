#include "platform/ui/butoane.h"

#include "platform/ui/bariera.h"
#include "platform/ui/renuntare.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QPen>
#include <QProxyStyle>
#include <QPushButton>
#include <QStyleOption>
#include <algorithm>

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

namespace {

// The button that has the focus is told apart from the default one (which
// the desktop's style draws alike): a dotted frame inside it, as on the
// office's Windows desktops.
class FocusVizibil : public QProxyStyle {
public:
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override
    {
        QProxyStyle::drawControl(element, option, painter, widget);
        if (element != CE_PushButton || !(option->state & State_HasFocus))
            return;
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing, false);
        painter->setPen(QPen(option->palette.buttonText().color(), 1, Qt::DotLine));
        painter->setBrush(Qt::NoBrush);
        const int m = std::max(3, option->rect.height() / 7);
        painter->drawRect(option->rect.adjusted(m, m, -m - 1, -m - 1));
        painter->restore();
    }
};

// OK before Cancel, as on the office's Windows desktops, whatever order the
// desktop running the program prefers.
class OrdineButoane : public QProxyStyle {
public:
    OrdineButoane() : QProxyStyle(new FocusVizibil) {}
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override
    {
        if (hint == QStyle::SH_DialogButtonLayout)
            return QDialogButtonBox::WinLayout;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

QStyle* StilOrdineButoane()
{
    static QStyle* stil = [] {
        auto* s = new OrdineButoane;
        s->setParent(qApp); // deleted with the application, after every window
        return s;
    }();
    return stil;
}

} // namespace

void InstaleazaFocusVizibil()
{
    if (!dynamic_cast<FocusVizibil*>(QApplication::style()))
        QApplication::setStyle(new FocusVizibil);
}

BaraOkRenunt CreeazaBaraOkRenunt(QDialog* fereastra, const TexteButoane& texte, AsezareButoane asezare)
{
    BaraOkRenunt b{};
    b.bara = new QDialogButtonBox(fereastra);
    b.bara->setObjectName(QStringLiteral("picButoane"));
    b.bara->setStyle(StilOrdineButoane());
    b.cmdOK = Buton(b.bara, "cmdOK", texte.ok, texte.sugestieOk);
    b.cmdCancel = Buton(b.bara, "cmdCancel", texte.renunt, texte.sugestieRenunt);
    // The box keeps the buttons of the reset role before its stretch: OK
    // at the left edge that way, though it still only does what the
    // dialog connects to it.
    b.bara->addButton(b.cmdOK, asezare == AsezareButoane::LaMargini ? QDialogButtonBox::ResetRole
                                                                     : QDialogButtonBox::AcceptRole);
    b.bara->addButton(b.cmdCancel, QDialogButtonBox::RejectRole);
    // Enter on the last field presses it (FieldBehaviour), wherever it stands.
    b.cmdOK->setDefault(true);
    // Leaving stores nothing: Renunt works even while a field holds a text it cannot keep.
    TreceBariera(b.cmdCancel);
    QObject::connect(b.cmdCancel, &QPushButton::clicked, fereastra, [fereastra] {
        if (Renuntare::confirma(fereastra))
            fereastra->reject();
    });
    return b;
}

namespace {

// Fixes the window's size when it is shown and whenever its title changes.
class MarimeFixa : public QObject {
public:
    explicit MarimeFixa(QDialog* fereastra) : QObject(fereastra), m_fereastra(fereastra) {}

    void aplica()
    {
        // The title bar's font is the desktop's; a bold application font
        // with room for the icon and the close button is a safe measure.
        QFont f = QApplication::font();
        f.setBold(true);
        const int titlu = QFontMetrics(f).horizontalAdvance(m_fereastra->windowTitle()) + 120;
        m_fereastra->setFixedSize(m_fereastra->sizeHint().expandedTo(QSize(titlu, 0)));
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_fereastra && (event->type() == QEvent::Show || event->type() == QEvent::WindowTitleChange))
            aplica();
        return QObject::eventFilter(watched, event);
    }

private:
    QDialog* m_fereastra;
};

} // namespace

void FereastraFixa(QDialog* fereastra, QPushButton* ok)
{
    fereastra->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                              | Qt::WindowCloseButtonHint);
    ok->setDefault(true);
    auto* marime = new MarimeFixa(fereastra);
    fereastra->installEventFilter(marime);
    marime->aplica();
}

} // namespace kestrova
