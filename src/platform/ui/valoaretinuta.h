#pragma once
// A value held in its field with a tip takes part in nothing: what a button
// of its window says when pressed by the mouse, by its Alt key or by Enter,
// and how the message names what the field holds.

#include "platform/ui/numartastat.h"

#include <QString>

class QKeyEvent;
class QWidget;

namespace kestrova {

// Romanian writing puts a dot between thousands ("1.000" is a thousand),
// other writing a decimal point: CitesteNumar reads a dot that may be either
// (digits other than a lone 0 before it, exactly three after, no comma
// before) as neither, in a field of any decimals, and its reason asks for
// "1000" or "1,000". Whether the text is such a number ("1.000", "12.345",
// "1.000,50").
bool EsteCuPuncteMii(const QString& text);

// The number the clerk typed: as CitesteNumar, and "1.000" is asked in a
// field of three or more decimals too (CitesteNumar reads a text the
// program wrote there, "186.534", as the amount it is).
NumarCitit CitesteNumarTastat(const QString& text, const FormatNumar& format);

// Whether the field holds a text the clerk typed that it cannot keep.
bool TineTextTastat(QWidget* camp);

// Why a number of more digits than an amount holds is none.
QString MotivPreaMare();

// Whether the text is a number, only not one the field takes: with more
// digits or decimals than it takes, outside its range, negative where it
// takes none, larger than an amount holds, written with dots between
// thousands.
bool NumarNeprimit(const QString& text, const FormatNumar& format);

// What the text held is: no number ("12a"), a number the field does not
// take ("300" where 0-255, "99999999" where 4 digits, "1.000"), a text of a
// code (a CNP, a box of digits: never called a number); a text a list lacks
// (the reason names it).
enum class FelTextTinut { Nenumar, NumarNeprimit, Text, DinLista };

// What a field of the format holds, as a message names it.
FelTextTinut FelTextNumar(const QString& text, const FormatNumar& format);

// The text held, quoted as the field holds it, what it is and why: "\"48,5\"
// nu poate fi pastrat. Campul primeste un numar intreg, fara zecimale."
QString TextTinut(const QString& text, const QString& motiv, FelTextTinut fel);

// What a button says of a field that holds a text it cannot keep: the field
// by its label (none for a null field), the text, why.
QString MesajCampTinut(const QWidget* camp, const QString& text, const QString& motiv, FelTextTinut fel);

// Whether the widget is (inside) a push or tool button: a button that acts.
bool EsteButon(const QWidget* w);

// Whether the key (an Alt key) presses a button or shortcut of the field's window.
bool ApasaButon(const QWidget* camp, const QKeyEvent* key);

// Whether Enter on a field that holds a text it cannot keep says what OK
// says (the message naming the field): a field of a window with an OK (a
// default button), wherever it stands in the window; not a grid's cell,
// which Enter only leaves, nor a field of a window without OK (the tip).
bool EnterCaOk(QWidget* camp);

// Enter in a date field: as IncheieTastareData, and where EnterCaOk, the
// message OK gives.
bool IncheieTastareDataLaEnter(QWidget* camp);

// (NumeCamp names a field by its accessible name where the window gives it
// one: a cell of a table of fields, a grid's cell by its row.)

} // namespace kestrova
