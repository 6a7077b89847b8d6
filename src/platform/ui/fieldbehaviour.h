#pragma once
// The field behaviour every editor shares: a field selects its whole text
// when it gets the focus, and Enter moves on to the next field; on the last
// field Enter presses the window's default button (its OK), and on a button
// it presses that button. A date field takes a date typed whole (TastareData,
// dataoptionala.h); a combo's list opens as wide as its longest row, and a
// closed combo shows its text from the start (TextDeLaInceput). The
// editor a grid opens on a cell is the grid's, not a field of the window.
// A character typed into a field that holds all it may is refused and the
// field says so in a tip under it (TextLimita).
// Attach it once to a window; fields added later to the window are covered too.
// Names capitalised on leaving and digits-only fields are opted into per field.

#include <QObject>

class QLineEdit;
class QString;
class QWidget;

namespace kestrova {

// What a full field says: "Campul primeste cel mult 50 caractere."
QString TextLimita(int maxim);

// Makes the field at least as wide as it needs to show `proba` whole in its
// own font ("0000" for a year), its frame and margins included.
void LatimeCampPentru(QLineEdit* camp, const QString& proba);

class FieldBehaviour : public QObject {
    Q_OBJECT
public:
    // Installs the behaviour on every text field, combo box, spin box and date
    // field of the window (now and later). The object lives as long as the window.
    static FieldBehaviour* attach(QWidget* window);

    // The field's text goes through the given function when the field loses the focus.
    static void capitaliseOnLeave(QLineEdit* field, QString (*fix)(const QString&));
    // The field takes only the digits 0-9 (at most maxLength of them when > 0).
    static void digitsOnly(QLineEdit* field, int maxLength = 0);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit FieldBehaviour(QWidget* window);
    void install(QObject* object);
    void prepare(QObject* object);
};

} // namespace kestrova
