#pragma once
// The date field that may be empty, used by every editor for a date the
// clerk may leave out: a date edit shown as dd.MM.yyyy with a calendar
// drop-down, plus an empty state shown as a blank field.
//
// - data() is the date, or an invalid QDate while the field is empty;
//   setData() with an invalid date (or a year below 1900) empties it.
// - A date is typed whole (see TastareData below); the arrow keys of an
//   empty field and its calendar start at today's date, so a date is only
//   ever one the clerk chose.
// - Delete, or Backspace over the whole selected text, empties the field.
// - dataSchimbata is emitted for every change, the emptying included
//   (with the invalid date).

#include <QDateEdit>
#include <QPointer>

class QCalendarWidget;
class QDateTimeEdit;

namespace kestrova {

// Typing a whole date into a date edit, however the field got the focus
// (click, Tab, Enter, back from a message box): the first digit starts a new
// date, replacing the one shown, and the field shows what is typed. Day,
// month and year are separated by "." (or "/", "-", ","), and a dot comes by
// itself after a two-digit day or month, so "01.12.2026", "1.12.2026" and
// "01122026" all give 1 December 2026. The date is taken as soon as its
// four-digit year is typed (a year of two digits is not finished); a date
// that does not exist, or that the field cannot hold, is refused with a beep
// and stays shown to be corrected. Every digit typed is shown as typed: a
// day or month that no date has ("99", "00", "13") is named in a tip at once
// and never turns into another date. A letter or a blank is refused with a
// tip saying how a date is typed. A date pasted is taken only whole: a text
// that is not a whole date and nothing more ("01.12.2026x") is held as
// pasted, with its tip, as a date typed and not finished is. Ctrl+A while a
// date is typed chooses all of it: the next digit starts the date again.
// While a date is only partly typed, or typed but not a day of the calendar
// ("31.02.2026"), the field keeps the focus: Tab, Enter, a click elsewhere
// in the window and the window's Alt keys are refused with a beep and a tip
// under the field (TextDataNeterminata), so no OK takes the old date in its
// place. Backspace takes back one character, Esc puts the old date back and
// Delete empties the field: a partial date never becomes a date.
// While a date is typed its text takes no click, drag, wheel or menu: the
// date edit would read the unfinished text as a date of its own (a refused
// 31.04 became 30.04), and the field keeps the date it held until a whole
// date is typed or a day is picked.
// Tab always leaves the field (never steps between its day, month and year).
// The arrow keys and the wheel work as in any date edit; F4 and Alt+Down
// open the calendar and change nothing by themselves. The calendar gives
// the field a day only when one is clicked, or Enter is pressed on one:
// moving through it changes nothing, and a calendar closed with Esc (or by
// a click elsewhere) leaves the field as it was, an empty one empty.
//
// Installed once per field; DataOptionala has it, and the field behaviour
// (fieldbehaviour.h) gives it to every other date edit of a window.
void TastareData(QDateTimeEdit* camp);
// The tip under a field left with a date that is not finished or not a day
// (naming a day or month that no date has).
QString TextDataNeterminata(const QString& tastat);
// The tip of a character typed into a date field that has no place in a date.
QString TextDataDinCifre();
// Opens the field's calendar (a field with one), as F4 and Alt+Down do.
void DeschideCalendarul(QDateTimeEdit* camp);
// Ends a typing in progress: true when there is none (or the date typed was
// taken), false while the date is only partly typed.
bool IncheieTastareData(QWidget* camp);

class DataOptionala : public QDateEdit {
    Q_OBJECT
public:
    explicit DataOptionala(QWidget* parent = nullptr);
    ~DataOptionala() override;

    QDate data() const;
    void setData(const QDate& data);
    bool esteGoala() const;
    void goleste();

signals:
    // The date after a change; invalid when the field became empty.
    void dataSchimbata(const QDate& data);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    bool focusNextPrevChild(bool next) override;
    void wheelEvent(QWheelEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* e) override;
    bool event(QEvent* e) override;

private:
    void porneste();
    void urmaresteCalendarul();

    QPointer<QCalendarWidget> m_calendar;
};

} // namespace kestrova
