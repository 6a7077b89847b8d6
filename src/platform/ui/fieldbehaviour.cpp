#include "platform/ui/fieldbehaviour.h"

#include "platform/ui/dataoptionala.h"
#include "platform/ui/listacodata.h"

#include <QAbstractItemView>
#include <algorithm>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QCoreApplication>
#include <QChildEvent>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTextEdit>
#include <QTimer>
#include <QToolTip>
#include <QWidget>

namespace kestrova {

namespace {

// The editor a grid or list opens on one of its cells: it belongs to that
// control, which has its own rules for it (the first key typed is the value's
// first character, Enter and Tab move between cells).
bool isCellEditor(const QObject* o)
{
    const QWidget* w = qobject_cast<const QWidget*>(o);
    const QWidget* viewport = w ? w->parentWidget() : nullptr;
    const auto* area = viewport ? qobject_cast<const QAbstractScrollArea*>(viewport->parentWidget()) : nullptr;
    return area && area->viewport() == viewport;
}

bool isField(QObject* o)
{
    return (qobject_cast<QLineEdit*>(o) || qobject_cast<QComboBox*>(o) || qobject_cast<QAbstractSpinBox*>(o))
        && !isCellEditor(o);
}

// The keys that open a combo's list.
bool opensList(const QKeyEvent* key)
{
    const bool alt = key->modifiers() & Qt::AltModifier;
    return key->key() == Qt::Key_F4 || (alt && (key->key() == Qt::Key_Down || key->key() == Qt::Key_Up))
        || key->key() == Qt::Key_Space;
}

QLineEdit* editorOf(QObject* o)
{
    if (auto* le = qobject_cast<QLineEdit*>(o))
        return le;
    if (auto* cb = qobject_cast<QComboBox*>(o))
        return cb->lineEdit();
    return nullptr;
}

bool isEnter(const QKeyEvent* key)
{
    return (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && key->modifiers() == Qt::NoModifier;
}

// No field of the window comes after this one in the tab order.
bool isLastField(QWidget* field)
{
    QWidget* window = field->window();
    for (QWidget* next = field->nextInFocusChain(); next && next != field && next != window;
         next = next->nextInFocusChain()) {
        if (next->window() != window || next->focusProxy() || !(next->focusPolicy() & Qt::TabFocus))
            continue;
        if (isField(next) && next->isVisible() && next->isEnabled())
            return false;
    }
    return true;
}

// The window's default button (its OK) when it can be pressed.
QPushButton* defaultButton(QWidget* field)
{
    for (QPushButton* b : field->window()->findChildren<QPushButton*>())
        if (b->isDefault() && b->isVisible() && b->isEnabled())
            return b;
    return nullptr;
}

// A character typed into a full field: the field keeps what it holds and
// says, where the clerk types, how much it takes.
void semnalizeazaLimita(QLineEdit* le, const QKeyEvent* key)
{
    const QString text = key->text();
    if (le->isReadOnly() || le->maxLength() >= 32767 || text.isEmpty() || !text.at(0).isPrint()
        || (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
        return;
    if (le->text().size() - le->selectedText().size() + text.size() <= le->maxLength())
        return;
    QToolTip::showText(le->mapToGlobal(QPoint(0, le->height())), TextLimita(le->maxLength()), le);
}

} // namespace

QString TextLimita(int maxim)
{
    return QStringLiteral("Campul primeste cel mult %1 caractere.").arg(maxim);
}

FieldBehaviour::FieldBehaviour(QWidget* window) : QObject(window) {}

FieldBehaviour* FieldBehaviour::attach(QWidget* window)
{
    auto* fb = new FieldBehaviour(window);
    fb->install(window);
    return fb;
}

void FieldBehaviour::install(QObject* object)
{
    object->installEventFilter(this);
    prepare(object);
    for (QObject* child : object->children())
        if (child->isWidgetType())
            install(child);
}

bool FieldBehaviour::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Polish:
        prepare(watched);
        break;
    case QEvent::MouseButtonPress:
        if (auto* cb = qobject_cast<QComboBox*>(watched))
            LatimeListaDupaRanduri(cb);
        break;
    case QEvent::ChildAdded: {
        QObject* child = static_cast<QChildEvent*>(event)->child();
        if (child && child->isWidgetType())
            install(child);
        break;
    }
    case QEvent::FocusIn: {
        // A date field has its own typing, which offers the whole date on entry.
        if (!isField(watched) || qobject_cast<QDateTimeEdit*>(watched))
            break;
        QPointer<QObject> target(watched);
        // Select after the click that gave the focus has placed the cursor.
        QTimer::singleShot(0, this, [target] {
            if (!target)
                return;
            if (auto* le = editorOf(target))
                le->selectAll();
            else if (auto* sb = qobject_cast<QAbstractSpinBox*>(target))
                sb->selectAll();
        });
        break;
    }
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        if (auto* cb = qobject_cast<QComboBox*>(watched); cb && opensList(key))
            LatimeListaDupaRanduri(cb);
        if (auto* le = qobject_cast<QLineEdit*>(watched))
            semnalizeazaLimita(le, key);
        if (!isEnter(key))
            break;
        // Enter on a button presses that button.
        if (auto* button = qobject_cast<QPushButton*>(watched)) {
            if (button->isEnabled())
                button->click();
            return true;
        }
        if (isField(watched)) {
            auto* cb = qobject_cast<QComboBox*>(watched);
            if (cb && cb->view() && cb->view()->isVisible())
                break;  // Enter picks from an open list
            // A date only partly typed keeps the focus until it is whole or dropped.
            if (!IncheieTastareData(qobject_cast<QWidget*>(watched)))
                return true;
            if (auto* w = qobject_cast<QWidget*>(watched)) {
                // Let the field finish its own editing (combo completion, line edit signals).
                if (auto* le = editorOf(w))
                    emit le->editingFinished();
                // On the last field Enter presses the window's default button;
                // elsewhere it is the same as the clerk pressing Tab.
                QPushButton* ok = isLastField(w) ? defaultButton(w) : nullptr;
                if (ok) {
                    ok->click();
                } else {
                    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
                    QCoreApplication::sendEvent(w, &tab);
                }
            }
            return true;
        }
        break;
    }
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void FieldBehaviour::prepare(QObject* object)
{
    // Only a finished widget can be told apart; a widget still being made is
    // prepared when it is polished before it shows.
    if (auto* date = qobject_cast<QDateTimeEdit*>(object))
        TastareData(date);
    else if (auto* cb = qobject_cast<QComboBox*>(object); cb && cb->isEditable())
        TextDeLaInceput(cb);
}

void FieldBehaviour::capitaliseOnLeave(QLineEdit* field, QString (*fix)(const QString&))
{
    QObject::connect(field, &QLineEdit::editingFinished, field, [field, fix] {
        const QString fixed = fix(field->text());
        if (fixed != field->text())
            field->setText(fixed);
    });
}

void FieldBehaviour::digitsOnly(QLineEdit* field, int maxLength)
{
    const QString pattern = maxLength > 0 ? QStringLiteral("[0-9]{0,%1}").arg(maxLength) : QStringLiteral("[0-9]*");
    field->setValidator(new QRegularExpressionValidator(QRegularExpression(pattern), field));
    if (maxLength > 0)
        field->setMaxLength(maxLength);
}

void LatimeCampPentru(QLineEdit* camp, const QString& proba)
{
    const QFontMetrics fm(camp->font());
    // A line edit keeps two pixels each side of its text and one for the
    // cursor, beside its text margins; the style adds the frame.
    const QMargins m = camp->textMargins();
    const int text = fm.horizontalAdvance(proba) + 2 * 2 + 1 + m.left() + m.right();
    QStyleOptionFrame o;
    o.initFrom(camp);
    o.lineWidth = camp->hasFrame() ? camp->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &o, camp) : 0;
    const int latime = camp->style()->sizeFromContents(QStyle::CT_LineEdit, &o, QSize(text, fm.height()), camp).width();
    camp->setMinimumWidth(std::max(camp->minimumWidth(), latime));
}

} // namespace kestrova
