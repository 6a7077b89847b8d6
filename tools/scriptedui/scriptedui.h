#pragma once
// A Ui for tests: answers the questions from a script, in order, and records
// everything shown. A question with no scripted answer left throws, so a test
// never passes on an answer it did not mean to give.

#include "platform/ui/ui.h"

#include <QDialog>
#include <QHash>
#include <QList>
#include <deque>
#include <functional>
#include <stdexcept>
#include <variant>

namespace kestrova {

class ScriptedUi : public Ui {
public:
    enum class Kind { Message, InputBox, Color, Font, Folder, OpenFile, SaveFile, OpenExternal, StartProgram, Dialog, Progress };

    struct Shown {
        Kind kind = Kind::Message;
        QString text;       // message text, prompt, or the path/program
        QString title;
        MsgButtons buttons = MsgButtons::Ok;
        MsgIcon icon = MsgIcon::None;
        QStringList arguments;              // a program's; a save picker's suggested file and filter
        std::optional<Answer> defaultButton; // of a question
        int maximum = 0;                     // of a progress window
        int lastStep = -1;                   // the last step a progress window was told
        QString cancelText;                  // a progress window's own Cancel text, if set
        QList<int> told;                     // every step a progress window was told, in order
    };

    // A scripted reply: an Answer for ask(), a text for inputBox and the
    // pickers (an empty optional for Cancel), a colour or a font.
    using Reply = std::variant<Answer, std::optional<QString>, std::optional<QColor>, std::optional<QFont>>;

    ScriptedUi& reply(Reply r);
    ScriptedUi& answer(Answer a);
    ScriptedUi& text(const QString& t);
    ScriptedUi& cancelText();

    // What the clerk does in a modal window, by the window's object name
    // ("frmLogin"): the handler acts on the open dialog (types, clicks) and
    // returns its result. A window with no handler throws.
    using DialogHandler = std::function<int(QDialog&)>;
    ScriptedUi& onDialog(const QString& objectName, DialogHandler handler)
    {
        m_dialogs.insert(objectName, std::move(handler));
        return *this;
    }
    // What the clerk does in every window that has no handler of its own.
    ScriptedUi& onAnyDialog(DialogHandler handler)
    {
        m_anyDialog = std::move(handler);
        return *this;
    }
    // The object names of the windows shown, in order.
    QStringList dialogsShown() const;

    // A question or picker with no scripted reply left is cancelled (No for
    // a Yes/No question) instead of throwing: for walking through windows.
    bool cancelsUnscripted = false;

    // The next progress window answers "cancelled" from this step on.
    ScriptedUi& cancelProgressAt(int step)
    {
        m_cancelAt = step;
        return *this;
    }

    // Whether openExternal/startProgram report success.
    bool externalSucceeds = true;

    const QList<Shown>& shown() const { return m_shown; }
    // The texts of all message boxes and questions, in order.
    QStringList messages() const;
    bool allRepliesUsed() const { return m_replies.empty(); }
    void clear()
    {
        m_shown.clear();
        m_replies.clear();
        m_cancelAt.reset();
    }

    Answer ask(const QString& text, MsgButtons buttons, MsgIcon icon, const QString& title,
               std::optional<Answer> defaultButton) override;
    std::unique_ptr<Progress> progress(const QString& label, int maximum, const QString& title) override;
    std::optional<QString> inputBox(const QString& prompt, const QString& title, const QString& defaultText) override;
    std::optional<QColor> chooseColor(const QColor& initial) override;
    std::optional<QFont> chooseFont(const QFont& initial) override;
    QString chooseFolder(const QString& title, const QString& startFolder) override;
    QString chooseOpenFile(const QString& title, const QString& folder, const QString& filter) override;
    QString chooseSaveFile(const QString& title, const QString& suggested, const QString& filter) override;
    bool openExternal(const QString& path, QString* reason = nullptr) override;
    bool startProgram(const QString& program, const QStringList& arguments) override;
    int execDialog(QDialog& dialog) override;

private:
    template <typename T>
    T next(const QString& what);
    std::optional<QString> nextText(Kind kind, const QString& prompt, const QString& title);

    std::deque<Reply> m_replies;
    QHash<QString, DialogHandler> m_dialogs;
    DialogHandler m_anyDialog;
    QList<Shown> m_shown;
    std::optional<int> m_cancelAt;
};

} // namespace kestrova
