/*
 * Puts the Ui interface on Qt's own dialogs, so code that calls through Ui gets a real window and
 * the clerk's answer.
 */
#pragma once
#include "platform/ui/ui.h"

namespace kestrova {

// Qt dialogs, parented to the active window.
class QtUi : public Ui {
public:
    // Only Ui gives title and defaultButton their default values, so a call made on a QtUi itself
    // has to pass them.
    Answer ask(const QString& text, MsgButtons buttons, MsgIcon icon, const QString& title,
               std::optional<Answer> defaultButton) override;
    std::unique_ptr<Progress> progress(const QString& label, int maximum, const QString& title) override;
    std::optional<QString> inputBox(const QString& prompt, const QString& title, const QString& defaultText) override;
    // Ui's own body drops the format and calls inputBox; this override is what receives the format
    // for the number field.
    std::optional<QString> inputNumber(const QString& prompt, const QString& title, const FormatNumar& format) override;
    std::optional<QColor> chooseColor(const QColor& initial) override;
    std::optional<QFont> chooseFont(const QFont& initial) override;
    QString chooseFolder(const QString& title, const QString& startFolder) override;
    QString chooseOpenFile(const QString& title, const QString& folder, const QString& filter) override;
    QString chooseSaveFile(const QString& title, const QString& suggested, const QString& filter) override;
    bool openExternal(const QString& path, QString* reason = nullptr) override;
    bool startProgram(const QString& program, const QStringList& arguments) override;
    int execDialog(QDialog& dialog) override;
};

} // namespace kestrova
