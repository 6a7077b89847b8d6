#pragma once
// The one way the system talks to the clerk outside its own windows: message
// boxes, questions, input boxes, colour, font, file and folder choice, and
// opening a document or folder in another program. The program installs the
// Qt implementation at start; tests install ScriptedUi.

#include "platform/ui/numartastat.h"

#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

class QDialog;
class QWidget;

namespace kestrova {

enum class MsgIcon { None, Information, Warning, Critical, Question };
enum class MsgButtons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel };
enum class Answer { Ok, Cancel, Yes, No, Retry };

// A long task's progress window. The task reports each step; the window shows
// only when the task lasts longer than half a second. step() answers false once
// the clerk has pressed "Renunt": the task then stops and rolls its work back.
class Progress {
public:
    virtual ~Progress() = default;
    // Step `value` of the maximum given when the window was made.
    virtual bool step(int value) = 0;
    virtual void setLabel(const QString& text) = 0;
    // The text of the Cancel button ("Renunt" unless a task names its own).
    virtual void setCancelText(const QString& text) { (void)text; }
    virtual bool cancelled() const = 0;
};

class Ui {
public:
    virtual ~Ui() = default;

    // A message box. Without a title the box has none. `defaultButton` is the
    // button Enter presses; without it the first button is the default.
    virtual Answer ask(const QString& text, MsgButtons buttons, MsgIcon icon = MsgIcon::None,
                       const QString& title = {}, std::optional<Answer> defaultButton = std::nullopt) = 0;

    // The progress window of a long task of `maximum` steps, with its label.
    virtual std::unique_ptr<Progress> progress(const QString& label, int maximum, const QString& title = {}) = 0;
    // The text typed, or nothing when the clerk cancelled.
    virtual std::optional<QString> inputBox(const QString& prompt, const QString& title = {},
                                            const QString& defaultText = {}) = 0;
    // An input box for a number: its field is a number field of the format
    // (FieldBehaviour::numar): every key shown, a text that is not a number
    // of it named in a tip and OK refused until it is corrected or Esc. The
    // text, or nothing when the clerk cancelled; without a box of its own
    // (a scripted Ui) the plain input box's answer, which the caller reads
    // through CitesteNumar as always.
    virtual std::optional<QString> inputNumber(const QString& prompt, const QString& title, const FormatNumar&)
    {
        return inputBox(prompt, title);
    }
    virtual std::optional<QColor> chooseColor(const QColor& initial) = 0;
    virtual std::optional<QFont> chooseFont(const QFont& initial) = 0;
    // Empty text when cancelled.
    virtual QString chooseFolder(const QString& title, const QString& startFolder = {}) = 0;
    virtual QString chooseOpenFile(const QString& title, const QString& folder = {}, const QString& filter = {}) = 0;
    virtual QString chooseSaveFile(const QString& title, const QString& suggested = {}, const QString& filter = {}) = 0;
    // Opens a file or folder in the program the desktop associates with it;
    // false when there is none or it cannot be started, with the reason in
    // `reason`.
    virtual bool openExternal(const QString& path, QString* reason = nullptr) = 0;
    // Starts a program with arguments, without waiting; false when it did not start.
    virtual bool startProgram(const QString& program, const QStringList& arguments) = 0;

    // Shows a window modally and returns its result (QDialog::Accepted or
    // Rejected). Every modal window of the system is shown through here, so
    // tests can stand in for the clerk.
    virtual int execDialog(QDialog& dialog) = 0;

    // Conveniences over ask().
    void message(const QString& text, MsgIcon icon = MsgIcon::None, const QString& title = {})
    {
        ask(text, MsgButtons::Ok, icon, title);
    }
    bool yesNo(const QString& text, MsgIcon icon = MsgIcon::Question, const QString& title = {},
               std::optional<Answer> defaultButton = std::nullopt)
    {
        return ask(text, MsgButtons::YesNo, icon, title, defaultButton) == Answer::Yes;
    }
};

// The service in force. Before any install it is the Qt implementation.
Ui& ui();
// Installs a service and returns the one it replaces.
std::unique_ptr<Ui> setUi(std::unique_ptr<Ui> service);

// An error as the clerk reads it: its description alone. Its number and,
// when given, its source go to the log with it (platform/ini/jurnal.h); a
// message box never shows them.
QString TextEroare(int number, const QString& description, const QString& source = {});

// The standard error message: the description (TextEroare), OK, no title;
// the number and the source go to the log.
void showError(int number, const QString& description, const QString& source = QStringLiteral("Kestrova105"));

} // namespace kestrova
