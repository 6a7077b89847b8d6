#pragma once
// The focus colour of the reference-data windows: a text box, list or combo
// that has the focus is light cyan (red 192, green 255, blue 255) and turns
// white again when the focus leaves.

#include <QObject>

class QWidget;

namespace kestrova {

class CuloareFocus : public QObject {
    Q_OBJECT
public:
    // Covers the text boxes, combos and lists of the window, now and later.
    static void attach(QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit CuloareFocus(QWidget* window);
    void install(QObject* object);
};

} // namespace kestrova
