#pragma once
// The date field that may be empty, used by every editor for a date the
// clerk may leave out: a date edit shown as dd.MM.yyyy with a calendar
// drop-down, plus an empty state shown as a blank field.
//
// - Data() is the date, or an invalid QDate while the field is empty;
//   SetData() with an invalid date (or a year below 1900) empties it.
// - An empty field starts at today's date as soon as the clerk types a digit
//   or opens the calendar, so a date is only ever one the clerk chose.
// - Delete, or Backspace over the whole selected text, empties the field.
// - DataSchimbata is emitted for every change, the emptying included
//   (with the invalid date).

#include <QDateEdit>

namespace kestrova {

class DataOptionala : public QDateEdit {
    Q_OBJECT
public:
    explicit DataOptionala(QWidget* parent = nullptr);

    QDate Data() const;
    void SetData(const QDate& data);
    bool EsteGoala() const;
    void Goleste();

signals:
    // The date after a change; invalid when the field became empty.
    void DataSchimbata(const QDate& data);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    bool focusNextPrevChild(bool next) override;
    void wheelEvent(QWheelEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void porneste();
};

} // namespace kestrova
