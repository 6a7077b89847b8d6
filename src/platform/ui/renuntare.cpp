#include "platform/ui/renuntare.h"

#include "platform/ui/fieldbehaviour.h"
#include "platform/ui/intrebareireversibila.h"
#include "platform/ui/ui.h"
#include "platform/ui/valoaretinuta.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QCompleter>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>
#include <algorithm>
#include <optional>

namespace kestrova {

const QString Renuntare::Intrebare = QStringLiteral("Renuntati la modificarile facute?");

namespace {

// The rows of a list as text: what each shows and whether it is ticked.
QString textLista(const QAbstractItemView* lista)
{
    const QAbstractItemModel* m = lista->model();
    if (!m)
        return {};
    QString t = QString::number(m->rowCount()) + u';';
    for (int r = 0; r < m->rowCount(); ++r)
        for (int c = 0; c < m->columnCount(); ++c) {
            const QModelIndex i = m->index(r, c);
            t += i.data(Qt::DisplayRole).toString() + u'|' + i.data(Qt::CheckStateRole).toString() + u';';
        }
    return t;
}

// What a field holds, or nothing for a widget that holds no typed data.
std::optional<QString> valoare(QWidget* w)
{
    if (auto* le = qobject_cast<QLineEdit*>(w)) {
        // A combo's or a date field's own editor is read through its owner.
        QWidget* p = le->parentWidget();
        if (le->isReadOnly() || qobject_cast<QComboBox*>(p) || qobject_cast<QAbstractSpinBox*>(p))
            return std::nullopt;
        // A number is compared by its value: "0,164" typed over "0.164" is
        // no change. A text held with its tip is one, whatever it says.
        if (!TineTextTastat(le))
            if (const std::optional<Currency> v = ValoareNumar(le))
                return QStringLiteral("#%1").arg(v->raw());
        return le->text();
    }
    if (auto* cb = qobject_cast<QComboBox*>(w))
        return cb->isEditable() ? cb->currentText() : QString::number(cb->currentIndex()) + u'|' + cb->currentText();
    if (auto* sb = qobject_cast<QAbstractSpinBox*>(w))
        return sb->text();
    if (auto* b = qobject_cast<QAbstractButton*>(w))
        return b->isCheckable() ? std::optional<QString>(b->isChecked() ? QStringLiteral("1") : QStringLiteral("0"))
                                : std::nullopt;
    if (auto* te = qobject_cast<QTextEdit*>(w))
        return te->isReadOnly() ? std::nullopt : std::optional<QString>(te->toPlainText());
    if (auto* pe = qobject_cast<QPlainTextEdit*>(w))
        return pe->isReadOnly() ? std::nullopt : std::optional<QString>(pe->toPlainText());
    if (auto* v = qobject_cast<QAbstractItemView*>(w))
        return textLista(v);
    return std::nullopt;
}

// Closes a list or calendar open over the window; false when none is open.
bool inchideListaDeschisa()
{
    if (QWidget* popup = QApplication::activePopupWidget()) {
        popup->close();
        return true;
    }
    for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget()) {
        auto* cb = qobject_cast<QComboBox*>(w);
        if (!cb)
            continue;
        if (cb->view() && cb->view()->isVisible()) {
            cb->hidePopup();
            return true;
        }
        QCompleter* completer = cb->lineEdit() ? cb->lineEdit()->completer() : nullptr;
        if (completer && completer->popup() && completer->popup()->isVisible()) {
            completer->popup()->hide();
            return true;
        }
        break;
    }
    return false;
}

} // namespace

Renuntare::Renuntare(QWidget* fereastra) : QObject(fereastra), m_fereastra(fereastra)
{
    setObjectName(QStringLiteral("Renuntare"));
}

Renuntare* Renuntare::attach(QWidget* fereastra)
{
    if (Renuntare* r = a(fereastra))
        return r;
    auto* r = new Renuntare(fereastra);
    fereastra->installEventFilter(r);
    r->retine();
    return r;
}

Renuntare* Renuntare::a(const QWidget* fereastra)
{
    return fereastra ? fereastra->findChild<Renuntare*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

bool Renuntare::confirma(QWidget* fereastra)
{
    Renuntare* r = a(fereastra);
    return !r || r->poateRenunta();
}

void Renuntare::retine()
{
    m_campuri = stareCampuri();
    m_suplimentar = stareSuplimentara();
}

void Renuntare::retine(QWidget* camp)
{
    for (auto& [c, inainte] : m_campuri)
        if (c == camp)
            if (std::optional<QString> v = valoare(camp))
                inainte = *v;
}

void Renuntare::adaugaStare(std::function<QString()> stare)
{
    m_suplimentar << stare();
    m_stari.push_back(std::move(stare));
}

void Renuntare::ignora(QWidget* camp)
{
    m_ignorate.emplace_back(camp);
    std::erase_if(m_campuri, [camp](const auto& c) { return c.first == camp; });
}

std::vector<std::pair<QPointer<QWidget>, QString>> Renuntare::stareCampuri() const
{
    std::vector<std::pair<QPointer<QWidget>, QString>> stare;
    for (QWidget* w : m_fereastra->findChildren<QWidget*>()) {
        // Lists and calendars open over the window and other windows are not its fields.
        if (w->window() != m_fereastra)
            continue;
        if (std::find(m_ignorate.begin(), m_ignorate.end(), w) != m_ignorate.end())
            continue;
        if (std::optional<QString> v = valoare(w))
            stare.emplace_back(w, *v);
    }
    return stare;
}

QStringList Renuntare::stareSuplimentara() const
{
    QStringList stare;
    for (const auto& s : m_stari)
        stare << s();
    return stare;
}

bool Renuntare::modificat() const
{
    if (stareSuplimentara() != m_suplimentar)
        return true;
    for (const auto& [camp, inainte] : m_campuri) {
        // A field that is gone (a row editor) is no change by itself.
        if (!camp)
            continue;
        if (valoare(camp) != std::optional<QString>(inainte))
            return true;
    }
    return false;
}

bool Renuntare::poateRenunta()
{
    if (!modificat())
        return true;
    return confirmIrreversible(m_intrebare.isEmpty() ? Intrebare : m_intrebare);
}

bool Renuntare::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_fereastra)
        return QObject::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->matches(QKeySequence::Cancel)) {
            // Esc that reaches the window while a list is open only closes the list.
            if (inchideListaDeschisa() || !poateRenunta()) {
                key->accept();
                return true;
            }
        }
    } else if (event->type() == QEvent::Close && m_fereastra->isVisible()) {
        if (!poateRenunta()) {
            event->ignore();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace kestrova
