/*
 * Each call appends an entry to m_shown and then gets its result from the front of the m_replies
 * queue, from a dialog handler or from a flag. Recording comes first, so a call that throws for
 * want of a reply or handler still leaves its entry. Text boxes, folder pickers and file pickers
 * take the same reply type, so next() cannot tell their replies apart and the script must be
 * queued in the order of the calls. Progress windows take their cancel step from m_cancelAt
 * instead.
 */
#include "scriptedui/scriptedui.h"

#include <type_traits>

namespace kestrova {

namespace {
ScriptedUi::Shown entry(ScriptedUi::Kind kind, const QString& text, const QString& title = {},
                        MsgButtons buttons = MsgButtons::Ok, MsgIcon icon = MsgIcon::None)
{
    ScriptedUi::Shown s;
    s.kind = kind;
    s.text = text;
    s.title = title;
    s.buttons = buttons;
    s.icon = icon;
    return s;
}
} // namespace

ScriptedUi& ScriptedUi::reply(Reply r)
{
    m_replies.push_back(std::move(r));
    return *this;
}

ScriptedUi& ScriptedUi::answer(Answer a)
{
    return reply(Reply(std::in_place_type<Answer>, a));
}

ScriptedUi& ScriptedUi::text(const QString& t)
{
    return reply(Reply(std::in_place_type<std::optional<QString>>, t));
}

ScriptedUi& ScriptedUi::cancelText()
{
    // The alternative is named because a bare std::nullopt would fit the text, colour and font
    // optionals alike.
    return reply(Reply(std::in_place_type<std::optional<QString>>, std::nullopt));
}

QStringList ScriptedUi::messages() const
{
    QStringList out;
    for (const Shown& s : m_shown)
        if (s.kind == Kind::Message)
            out << s.text;
    return out;
}

template <typename T>
T ScriptedUi::next(const QString& what)
{
    if (m_replies.empty() && cancelsUnscripted) {
        // T{} is an empty optional, the same as a scripted cancel; Answer is no optional and needs
        // its own value.
        if constexpr (std::is_same_v<T, Answer>)
            return Answer::Cancel;
        else
            return T{};
    }
    if (m_replies.empty())
        throw std::logic_error("ScriptedUi: no scripted reply for: " + what.toStdString());
    Reply r = std::move(m_replies.front());
    // The reply leaves the queue before its type is checked, so a mismatch uses it up: with a text
    // and then an Answer queued, ask() throws, and a second ask() gets the Answer.
    m_replies.pop_front();
    if (!std::holds_alternative<T>(r))
        throw std::logic_error("ScriptedUi: scripted reply of the wrong kind for: " + what.toStdString());
    return std::get<T>(r);
}

Answer ScriptedUi::ask(const QString& text, MsgButtons buttons, MsgIcon icon, const QString& title,
                       std::optional<Answer> defaultButton)
{
    Shown s = entry(Kind::Message, text, title, buttons, icon);
    s.defaultButton = defaultButton;
    m_shown.append(s);
    // A box with only Ok takes nothing from the queue; an Answer scripted for it would go to the
    // next question.
    if (buttons == MsgButtons::Ok)
        return Answer::Ok;
    // Must come before next(), which would give Cancel, a button that a Yes/No question does not
    // have.
    if (m_replies.empty() && cancelsUnscripted && buttons == MsgButtons::YesNo)
        return Answer::No;
    return next<Answer>(text);
}

std::optional<QString> ScriptedUi::nextText(Kind kind, const QString& prompt, const QString& title)
{
    m_shown.append(entry(kind, prompt, title));
    return next<std::optional<QString>>(prompt);
}

std::optional<QString> ScriptedUi::inputBox(const QString& prompt, const QString& title, const QString&)
{
    return nextText(Kind::InputBox, prompt, title);
}

std::optional<QColor> ScriptedUi::chooseColor(const QColor&)
{
    m_shown.append(entry(Kind::Color, {}));
    return next<std::optional<QColor>>(QStringLiteral("colour"));
}

std::optional<QFont> ScriptedUi::chooseFont(const QFont&)
{
    m_shown.append(entry(Kind::Font, {}));
    return next<std::optional<QFont>>(QStringLiteral("font"));
}

QString ScriptedUi::chooseFolder(const QString& title, const QString&)
{
    // A cancelled picker and an empty scripted text both return an empty string.
    return nextText(Kind::Folder, title, title).value_or(QString());
}

QString ScriptedUi::chooseOpenFile(const QString& title, const QString&, const QString&)
{
    return nextText(Kind::OpenFile, title, title).value_or(QString());
}

QString ScriptedUi::chooseSaveFile(const QString& title, const QString& suggested, const QString& filter)
{
    m_shown.append(entry(Kind::SaveFile, title, title));
    // Filled in before next(), which may throw, so the entry is complete either way.
    m_shown.last().arguments = {suggested, filter};
    return next<std::optional<QString>>(title).value_or(QString());
}

bool ScriptedUi::openExternal(const QString& path, QString* reason)
{
    m_shown.append(entry(Kind::OpenExternal, path));
    if (!externalSucceeds && reason)
        *reason = QStringLiteral("No program opens this file.");
    return externalSucceeds;
}

bool ScriptedUi::startProgram(const QString& program, const QStringList& arguments)
{
    Shown s = entry(Kind::StartProgram, program);
    s.arguments = arguments;
    m_shown.append(s);
    return externalSucceeds;
}

} // namespace kestrova

namespace kestrova {

QStringList ScriptedUi::dialogsShown() const
{
    QStringList out;
    for (const Shown& s : m_shown)
        if (s.kind == Kind::Dialog)
            out << s.text;
    return out;
}

namespace {
// Records its steps into the Shown entry of its window, by index, so the
// entry stays valid while the list grows.
class ScriptedProgress : public Progress {
public:
    ScriptedProgress(QList<ScriptedUi::Shown>& shown, qsizetype index, std::optional<int> cancelAt)
        : m_shown(shown), m_index(index), m_cancelAt(cancelAt) {}
    bool step(int value) override
    {
        m_shown[m_index].told << value;
        m_shown[m_index].lastStep = value;
        // Once set, the cancel stays: with m_cancelAt 3, steps 1 and 2 return true, a jump to 5
        // returns false, and so does any later step, even a lower one.
        if (m_cancelAt && value >= *m_cancelAt)
            m_cancelled = true;
        return !m_cancelled;
    }
    void setLabel(const QString& text) override { m_shown[m_index].text = text; }
    void setCancelText(const QString& text) override { m_shown[m_index].cancelText = text; }
    bool cancelled() const override { return m_cancelled; }

private:
    // Refers to the ScriptedUi's own list, so that object must outlive the progress window, and
    // its list must not be cleared while the window is still used.
    QList<ScriptedUi::Shown>& m_shown;
    qsizetype m_index;
    std::optional<int> m_cancelAt;
    bool m_cancelled = false;
};
} // namespace

std::unique_ptr<Progress> ScriptedUi::progress(const QString& label, int maximum, const QString& title)
{
    Shown s = entry(Kind::Progress, label, title);
    s.maximum = maximum;
    m_shown.append(s);
    auto p = std::make_unique<ScriptedProgress>(m_shown, m_shown.size() - 1, m_cancelAt);
    // The cancel step serves one window; the next one runs uncancelled unless cancelProgressAt()
    // is called again.
    m_cancelAt.reset();
    return p;
}

int ScriptedUi::execDialog(QDialog& dialog)
{
    m_shown.append(entry(Kind::Dialog, dialog.objectName(), dialog.windowTitle()));
    const auto it = m_dialogs.constFind(dialog.objectName());
    // A handler registered for the object name wins over the general one; an empty m_anyDialog
    // counts as none.
    if (it == m_dialogs.constEnd() && !m_anyDialog)
        throw std::logic_error("ScriptedUi: no handler for window " + dialog.objectName().toStdString());
    // Held by value: a handler may open windows of its own.
    const DialogHandler handler = it != m_dialogs.constEnd() ? *it : m_anyDialog;
    // The dialog is shown without exec(), so no modal loop waits for input: the handler runs at
    // once on the visible window, and its return value is the result.
    dialog.show();
    const int result = handler(dialog);
    dialog.hide();
    return result;
}

} // namespace kestrova
