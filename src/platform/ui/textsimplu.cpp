/*
 * An event filter on the whole application turns labels left at AutoText into plain text, and
 * TextAfisat works out what a label displays.
 */
#include "platform/ui/textsimplu.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QTextDocument>

namespace kestrova {

namespace {

class TextSimplu : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* obiect, QEvent* e) override
    {
        if (e->type() == QEvent::Polish)
            if (auto* l = qobject_cast<QLabel*>(obiect); l && l->textFormat() == Qt::AutoText)
                l->setTextFormat(Qt::PlainText);
        // False lets the event go on to its receiver.
        return false;
    }
};

} // namespace

void InstaleazaTextSimplu(QCoreApplication& app)
{
    static const char* const Instalat = "kestrova_text_simplu";
    // The mark is kept on the application itself, so a repeated call adds no second filter.
    if (app.property(Instalat).toBool())
        return;
    app.setProperty(Instalat, true);
    app.installEventFilter(new TextSimplu(&app));
}

QString TextAfisat(const QLabel& eticheta)
{
    const Qt::TextFormat f = eticheta.textFormat();
    if (f == Qt::PlainText || f == Qt::MarkdownText || (f == Qt::AutoText && !Qt::mightBeRichText(eticheta.text())))
        return eticheta.text();
    // Markup is rendered and read back: "<b>x</b>" as RichText gives "x".
    QTextDocument d;
    d.setHtml(eticheta.text());
    return d.toPlainText();
}

} // namespace kestrova
