#include "platform/ui/qtui.h"

#include <QApplication>
#include <QColorDialog>
#include <QDialog>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QProcess>
#include <QProgressDialog>
#include <QUrl>

namespace kestrova {

namespace {
std::unique_ptr<Ui>& current()
{
    static std::unique_ptr<Ui> service;
    return service;
}

QWidget* parentWindow()
{
    return QApplication::activeWindow();
}
} // namespace

Ui& ui()
{
    auto& s = current();
    if (!s)
        s = std::make_unique<QtUi>();
    return *s;
}

std::unique_ptr<Ui> setUi(std::unique_ptr<Ui> service)
{
    auto old = std::move(current());
    current() = std::move(service);
    return old;
}

void showError(int number, const QString& description, const QString& source)
{
    ui().message(QString::number(number) + u' ' + description + u' ' + source);
}

Answer QtUi::ask(const QString& text, MsgButtons buttons, MsgIcon icon, const QString& title,
                 std::optional<Answer> defaultButton)
{
    QMessageBox box(parentWindow());
    box.setWindowTitle(title.isEmpty() ? QStringLiteral(" ") : title);
    box.setText(text);
    switch (icon) {
    case MsgIcon::None: box.setIcon(QMessageBox::NoIcon); break;
    case MsgIcon::Information: box.setIcon(QMessageBox::Information); break;
    case MsgIcon::Warning: box.setIcon(QMessageBox::Warning); break;
    case MsgIcon::Critical: box.setIcon(QMessageBox::Critical); break;
    case MsgIcon::Question: box.setIcon(QMessageBox::Question); break;
    }
    QMessageBox::StandardButtons set;
    QMessageBox::StandardButton escape = QMessageBox::NoButton;
    switch (buttons) {
    case MsgButtons::Ok: set = QMessageBox::Ok; escape = QMessageBox::Ok; break;
    case MsgButtons::OkCancel: set = QMessageBox::Ok | QMessageBox::Cancel; escape = QMessageBox::Cancel; break;
    case MsgButtons::YesNo: set = QMessageBox::Yes | QMessageBox::No; escape = QMessageBox::No; break;
    case MsgButtons::YesNoCancel: set = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel; escape = QMessageBox::Cancel; break;
    case MsgButtons::RetryCancel: set = QMessageBox::Retry | QMessageBox::Cancel; escape = QMessageBox::Cancel; break;
    }
    box.setStandardButtons(set);
    box.setEscapeButton(escape);
    if (defaultButton) {
        QMessageBox::StandardButton def = QMessageBox::NoButton;
        switch (*defaultButton) {
        case Answer::Ok: def = QMessageBox::Ok; break;
        case Answer::Cancel: def = QMessageBox::Cancel; break;
        case Answer::Yes: def = QMessageBox::Yes; break;
        case Answer::No: def = QMessageBox::No; break;
        case Answer::Retry: def = QMessageBox::Retry; break;
        }
        if (set.testFlag(def))
            box.setDefaultButton(def);
    }
    switch (box.exec()) {
    case QMessageBox::Ok: return Answer::Ok;
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    case QMessageBox::Retry: return Answer::Retry;
    default: return buttons == MsgButtons::YesNo ? Answer::No : Answer::Cancel;
    }
}

std::optional<QString> QtUi::inputBox(const QString& prompt, const QString& title, const QString& defaultText)
{
    bool ok = false;
    const QString text = QInputDialog::getText(parentWindow(), title, prompt, QLineEdit::Normal, defaultText, &ok);
    if (!ok)
        return std::nullopt;
    return text;
}

std::optional<QColor> QtUi::chooseColor(const QColor& initial)
{
    const QColor c = QColorDialog::getColor(initial, parentWindow());
    if (!c.isValid())
        return std::nullopt;
    return c;
}

std::optional<QFont> QtUi::chooseFont(const QFont& initial)
{
    bool ok = false;
    const QFont f = QFontDialog::getFont(&ok, initial, parentWindow());
    if (!ok)
        return std::nullopt;
    return f;
}

QString QtUi::chooseFolder(const QString& title, const QString& startFolder)
{
    return QFileDialog::getExistingDirectory(parentWindow(), title, startFolder);
}

QString QtUi::chooseOpenFile(const QString& title, const QString& folder, const QString& filter)
{
    return QFileDialog::getOpenFileName(parentWindow(), title, folder, filter);
}

QString QtUi::chooseSaveFile(const QString& title, const QString& suggested, const QString& filter)
{
    return QFileDialog::getSaveFileName(parentWindow(), title, suggested, filter);
}

bool QtUi::openExternal(const QString& path)
{
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
}

namespace {
class QtProgress : public Progress {
public:
    QtProgress(const QString& label, int maximum, const QString& title)
        : m_dialog(label, QStringLiteral("Renunt"), 0, maximum, parentWindow())
    {
        m_dialog.setWindowTitle(title.isEmpty() ? QStringLiteral(" ") : title);
        m_dialog.setWindowModality(Qt::ApplicationModal);
        m_dialog.setMinimumDuration(500);
        m_dialog.setAutoClose(false);
        m_dialog.setAutoReset(false);
        m_dialog.setValue(0);
    }
    bool step(int value) override
    {
        m_dialog.setValue(value);
        QApplication::processEvents();
        return !m_dialog.wasCanceled();
    }
    void setLabel(const QString& text) override { m_dialog.setLabelText(text); }
    bool cancelled() const override { return m_dialog.wasCanceled(); }

private:
    QProgressDialog m_dialog;
};
} // namespace

std::unique_ptr<Progress> QtUi::progress(const QString& label, int maximum, const QString& title)
{
    return std::make_unique<QtProgress>(label, maximum, title);
}

int QtUi::execDialog(QDialog& dialog)
{
    return dialog.exec();
}

bool QtUi::startProgram(const QString& program, const QStringList& arguments)
{
    return QProcess::startDetached(program, arguments);
}

} // namespace kestrova
