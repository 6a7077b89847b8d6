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
// Tab leaves a box of several lines too (Ctrl+Tab types a tab in it).
// Attach it once to a window; fields added later to the window are covered too.
// Names capitalised on leaving and digits-only fields are opted into per field.

#include "platform/ui/numartastat.h"

#include <QObject>

#include <functional>

class QComboBox;
class QLineEdit;
class QString;
class QWidget;

namespace kestrova {

// What a full field says: "Campul primeste cel mult 50 caractere."
QString TextLimita(int maxim);

// The tip of a field that holds a text it cannot keep: why, and how to get out.
QString SfatCuEsc(const QString& motiv);

// What OK says of a field that holds a text it cannot keep: the field by its
// label (none for a null field), the text, why.
QString MesajCampTinut(const QWidget* camp, const QString& text, const QString& motiv, bool numar);

// Makes the field at least as wide as it needs to show `proba` whole in its
// own font ("0000" for a year), its frame and margins included. The field
// keeps the text as its property ProbaLatime, for a window that lays the
// field out narrower to be found.
void LatimeCampPentru(QLineEdit* camp, const QString& proba);
inline constexpr char ProbaLatime[] = "probaLatime";

// The widest number a field of the format shows: its digits (an amount with
// no count of digits as 9999999,99), its sign and decimals; none for a whole
// number of any size.
QString NumarCelMaiLat(const FormatNumar& format);

// False while the number field holds a typed text that is not a number of
// it (the field says so in its tip); true for any other widget.
bool IncheieTastareNumar(QWidget* camp);

// The most characters the clerk types into a field (its column's size; 0:
// none). The field's own maxLength stays open, so a text the program puts
// there (a stored value longer than today's column, brought by an import or
// an older layout) is kept and shown whole, and written back whole when the
// clerk leaves it as it was; a key that would take the field past the limit
// is refused with the tip (TextLimita), a paste past it is held with the tip.
// Every limited field of the program gets its limit here, never from
// QLineEdit::setMaxLength, which cuts the text the program sets.
void LimitaTastare(QLineEdit* camp, int limita);
int LimitaTastare(const QLineEdit* camp);

// The text a field stands for: its own, or while it holds a text the clerk
// typed that it cannot keep (with its tip), the text it held before, which
// Esc puts back. A figure the window computes from a field reads it here,
// so a held text takes part in none.
QString TextLuat(QWidget* camp);

// The number a number field stands for (TextLuat read by the field's
// format), for telling "0,164" and "0.1640" apart from "0.164" by value;
// nothing for a field that is no number field or holds no number.
std::optional<Currency> ValoareNumar(QWidget* camp);

// The two boxes of numarInDouaCasute: the number the whole box holds shown
// in both, as leaving the box does (for a save pressed while it has the
// focus); the number the two hold, as one text ("525,050").
void NumarInCasute(QLineEdit* intregi);
QString TextDouaCasute(const QLineEdit* intregi);
inline constexpr char CasutaZecimale[] = "casutaZecimale";

// Before a save reads the window's fields: the first number field shown
// whose text is not a number of it (put there without the keys, which keep
// the field), or the first field the clerk changed that holds more than its
// limit (a longer stored text she edited), is named to the clerk and gets
// the focus; false when there is one. A longer stored text left as it was
// passes, and is written back whole.
bool NumereCorecte(QWidget* fereastra);
// Only the second half of it: the first field the clerk changed that holds
// more than its limit is named and gets the focus; false when there is one.
// For a window whose numbers are checked its own way.
bool TexteInLimita(QWidget* fereastra);

// The characters of a code the clerk types that is not a number.
enum class FelCod {
    CifreSiPuncte, // a document number: digits, with dots ("12.3")
    Litere,        // letters only, shown in capitals (the series of an identity card)
};

// What a one-line field makes of a text that comes into it: it holds
// printable characters only. Each line break (CR LF, CR, LF and the other
// breaks of a line or page), a TAB and every other blank (a no-break space)
// become one plain blank; a control character and an invisible one (a
// zero-width space, a soft hyphen, a byte-order mark) become nothing; a text
// of blanks only is no text. `cursor`, when given, is a position in the
// text, moved with it. Every field, combo and grid cell of the program takes
// its text through it (unRand).
QString TextPeUnRand(const QString& text, int* cursor = nullptr);

// Makes the combo's drop-down list at least as wide as its longest row (no
// wider than the screen), so no row is cut; the combo itself keeps its width.
// Called as the list opens, for every combo of a window with the behaviour
// and by ListaCodata itself.
void LatimeListaDupaRanduri(QComboBox* cbo);

// A closed editable combo shows its text from the start (which tells rows
// such as "Proprietate personala" and "Proprietate de stat" apart), not the
// end its editor scrolled to; a text wider than the combo is its tool tip.
// Set once per combo: for every combo of a window with the behaviour, and by
// ListaCodata itself.
void TextDeLaInceput(QComboBox* cbo);

class FieldBehaviour : public QObject {
    Q_OBJECT
public:
    // Installs the behaviour on every text field, combo box, spin box and date
    // field of the window (now and later). The object lives as long as the window.
    static FieldBehaviour* attach(QWidget* window);

    // Only the tip of a full field (TextLimita) and one line (unRand), for a
    // field of a window that has not the whole behaviour (the main window's search).
    static void spuneLimita(QLineEdit* field);
    // The field holds one line (TextPeUnRand), whatever brings the text in:
    // typing, a paste, a drop, the program. Every text field of a window with
    // the behaviour has it; this is for a field of a window without it (an
    // input box). Not for a field that checks its text with a validator of
    // its own (a spin box's).
    static void unRand(QLineEdit* field);
    // The field's text goes through the given function when the field loses the focus.
    static void capitaliseOnLeave(QLineEdit* field, QString (*fix)(const QString&));
    // The field takes only the digits 0-9 (at most maxLength of them when > 0,
    // then shown whole), with no blank: a code (CNP, telephone) or a number
    // typed as digits.
    static void digitsOnly(QLineEdit* field, int maxLength = 0);
    // The field takes one number of the format (numartastat.h). Every key is
    // shown as typed; a text that cannot be a number of the field is named in
    // a tip at once, and the field keeps the focus (Tab, Enter, a click
    // elsewhere and the window's Alt keys refused) until it is corrected, or
    // Esc puts back what it held: "48,5" in a whole-number field never
    // becomes 485, 48 or 49.
    // The number's digits are counted by the format, not by the field's length.
    // The field is made wide enough for its widest number (NumarCelMaiLat).
    static void numar(QLineEdit* field, const FormatNumar& format);
    // A number typed in two boxes, its whole part and its decimals, with the
    // window's own "," between them: one number to the reader. The whole box
    // is a number field of the format, which takes the number whole as typed
    // ("525,5", "525.5"; "1.000" held with its tip as in any field); a ","
    // typed after its digits moves on to the decimals box; a number left
    // there with its decimals is shown in the two boxes (525 and 5). The
    // decimals box takes digits as typed ("050" is 0.050), as many as the
    // format's decimals.
    static void numarInDouaCasute(QLineEdit* intregi, QLineEdit* zecimale, const FormatNumar& format);
    // The field takes a code of the kind, typed the way a number field is:
    // every key shown, a character the code cannot hold named in a tip and
    // the field held until corrected or Esc; the field's length is its own.
    // A text the program puts there (a stored code) is kept as it is.
    static void cod(QLineEdit* field, FelCod fel);
    // An editable list that takes only its own rows: a text typed that
    // `numesteRand` finds no row for, a blank too, is held the way a number
    // field holds a text that is no number, its tip saying it is not in the
    // list, until it is corrected, a row is chosen (the list's keys open it)
    // or Esc; a button names the list. An empty text is no row chosen. A
    // text the program puts there holds nothing. A box that already has a
    // typing of its own (a number, a CNP) keeps it. The list decides which
    // text names a row (ListaCodata, listacodata.h).
    static void dinLista(QComboBox* cbo, std::function<bool(const QString&)> numesteRand);
    // The list takes any text again (the typed text is its value).
    static void oriceText(QComboBox* cbo);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit FieldBehaviour(QWidget* window);
    void install(QObject* object);
    void prepare(QObject* object);
};

} // namespace kestrova
