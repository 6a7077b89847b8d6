#include "platform/ui/butoane.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QFontMetrics>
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
