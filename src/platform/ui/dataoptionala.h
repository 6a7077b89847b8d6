#pragma once
// A date field that may hold no date: a check box beside a date edit shown
// as dd.MM.yyyy. While the box is clear the field holds no date (date()
// gives an invalid QDate) and the edit is blank and disabled; ticking the box
// brings back the date last shown, or today. Writing an invalid date clears it.

#include <QDate>
#include <QWidget>

class QCheckBox;
class QDateEdit;

namespace kestrova {

class DataOptionala : public QWidget {
    Q_OBJECT
public:
    explicit DataOptionala(QWidget* parent = nullptr);

    // The date held, or an invalid QDate for none.
    QDate date() const;
    void setDate(const QDate& date);
    void clear() { setDate({}); }
    bool areData() const;

    QCheckBox* bifa() const { return m_bifa; }
    QDateEdit* editor() const { return m_edit; }

signals:
    // After every change of the date held (an invalid QDate for none).
    void dateChanged(const QDate& date);

private:
    void arata();

    QCheckBox* m_bifa;
    QDateEdit* m_edit;
    QDate m_ultima;     // the date shown when the box is ticked again
    bool m_intern = false;
};

} // namespace kestrova
