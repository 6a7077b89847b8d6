/*
 * Stands in for the clerk: dialog calls are recorded in m_shown and answered from replies queued
 * beforehand. One queue, m_replies, serves questions, texts, colours and fonts alike, so replies
 * must be queued in the order the calls will come. Modal windows take no reply; execDialog runs a
 * handler from m_dialogs instead. An absent reply or handler, or a reply of another kind, throws
 * std::logic_error.
 */
#include "platform/ui/scriptedui.h"

namespace kestrova {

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
    // An empty t is still an answer, OK pressed on an empty box; only cancelText queues nullopt.
    return reply(Reply(std::in_place_type<std::optional<QString>>, t));
}

ScriptedUi& ScriptedUi::cancelText()
{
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
    if (m_replies.empty())
        throw std::logic_error("ScriptedUi: no scripted reply for: " + what.toStdString());
    // The reply leaves the queue before its kind is checked, so a mismatch uses it up too.
    Reply r = std::move(m_replies.front());
    m_replies.pop_front();
    if (!std::holds_alternative<T>(r))
        throw std::logic_error("ScriptedUi: scripted reply of the wrong kind for: " + what.toStdString());
    return std::get<T>(r);
}

Answer ScriptedUi::ask(const QString& text, MsgButtons buttons, MsgIcon icon, const QString& title)
{
    m_shown.append({Kind::Message, text, title, buttons, icon, {}});
    // A box with OK alone takes no reply: two such messages and then a YesNo question need one
    // answer() queued, not three.
    if (buttons == MsgButtons::Ok)
        return Answer::Ok;
    return next<Answer>(text);
}

std::optional<QString> ScriptedUi::nextText(Kind kind, const QString& prompt, const QString& title)
{
    // Recorded before the reply is taken, so a call that throws still shows in m_shown.
    m_shown.append({kind, prompt, title, MsgButtons::Ok, MsgIcon::None, {}});
    return next<std::optional<QString>>(prompt);
}

std::optional<QString> ScriptedUi::inputBox(const QString& prompt, const QString& title, const QString&)
{
    return nextText(Kind::InputBox, prompt, title);
}

std::optional<QColor> ScriptedUi::chooseColor(const QColor&)
{
    m_shown.append({Kind::Color, {}, {}, MsgButtons::Ok, MsgIcon::None, {}});
    return next<std::optional<QColor>>(QStringLiteral("colour"));
}

std::optional<QFont> ScriptedUi::chooseFont(const QFont&)
{
    m_shown.append({Kind::Font, {}, {}, MsgButtons::Ok, MsgIcon::None, {}});
    return next<std::optional<QFont>>(QStringLiteral("font"));
}

QString ScriptedUi::chooseFolder(const QString& title, const QString&)
{
    // A cancel becomes empty text, as Ui promises, so here cancelText() and text("") look the same
    // to the caller.
    return nextText(Kind::Folder, title, title).value_or(QString());
}

QString ScriptedUi::chooseOpenFile(const QString& title, const QString&, const QString&)
{
    return nextText(Kind::OpenFile, title, title).value_or(QString());
}

QString ScriptedUi::chooseSaveFile(const QString& title, const QString&, const QString&)
{
    return nextText(Kind::SaveFile, title, title).value_or(QString());
}

bool ScriptedUi::openExternal(const QString& path)
{
    m_shown.append({Kind::OpenExternal, path, {}, MsgButtons::Ok, MsgIcon::None, {}});
    return externalSucceeds;
}

bool ScriptedUi::startProgram(const QString& program, const QStringList& arguments)
{
    m_shown.append({Kind::StartProgram, program, {}, MsgButtons::Ok, MsgIcon::None, arguments});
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

int ScriptedUi::execDialog(QDialog& dialog)
{
    m_shown.append({Kind::Dialog, dialog.objectName(), dialog.windowTitle(), MsgButtons::Ok, MsgIcon::None, {}});
    // The handler is found by the dialog's objectName, which must therefore be set and match the
    // key in m_dialogs.
    const auto it = m_dialogs.constFind(dialog.objectName());
    if (it == m_dialogs.constEnd())
        throw std::logic_error("ScriptedUi: no handler for window " + dialog.objectName().toStdString());
    dialog.show();
    // The handler acts on the shown window in place of an exec() loop, and its return value, not
    // the dialog's own result, goes to the caller.
    const int result = (*it)(dialog);
    dialog.hide();
    return result;
}

} // namespace kestrova
