#pragma once
// Buttons as the windows make them: named after their control, with the
// keyboard hint shown on hover, and never pressed by Enter in a field
// (Enter moves on to the next field; on the last field it presses the
// window's default button, see FieldBehaviour).

#include <QString>

class QDialog;
class QPushButton;
class QWidget;

namespace kestrova {

QPushButton* Buton(QWidget* parent, const char* nume, const QString& text, const QString& sugestie = {});

// A small window of fixed size: its size follows its contents and is at
// least wide enough for its whole title, it has no maximise button, and
// `ok` is its default button. Esc closes it as Cancel (QDialog's own).
void FereastraFixa(QDialog* fereastra, QPushButton* ok);

} // namespace kestrova
