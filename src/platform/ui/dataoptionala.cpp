#include "platform/ui/dataoptionala.h"

#include <QCalendarWidget>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QWheelEvent>

namespace kestrova {

namespace {
// The empty state is the date just before the first date a field can hold.
const QDate Gol(1899, 12, 31);
} // namespace

DataOptionala::DataOptionala(QWidget* parent) : QDateEdit(parent)
{
    setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    setDateRange(Gol, QDate(9999, 12, 31));
    setSpecialValueText(QStringLiteral(" "));
    setCalendarPopup(true);
    setDate(Gol);
    if (QCalendarWidget* cal = calendarWidget())
        cal->installEventFilter(this);
    connect(this, &QDateEdit::dateChanged, this, [this] { emit DataSchimbata(Data()); });
}

QDate DataOptionala::Data() const
{
    return EsteGoala() ? QDate() : date();
}

void DataOptionala::SetData(const QDate& data)
{
    setDate(data.isValid() && data.year() >= 1900 ? data : Gol);
}

bool DataOptionala::EsteGoala() const
{
    return date() <= Gol;
}

void DataOptionala::Goleste()
{
    setDate(Gol);
}

void DataOptionala::porneste()
{
    setDate(QDate::currentDate());
    setSelectedSection(QDateTimeEdit::DaySection);
}

void DataOptionala::keyPressEvent(QKeyEvent* e)
{
    const int key = e->key();
    if (key == Qt::Key_Delete && e->modifiers() == Qt::NoModifier) {
        Goleste();
        return;
    }
    if (key == Qt::Key_Backspace && lineEdit()->selectedText() == lineEdit()->text()) {
        Goleste();
        return;
    }
    if (EsteGoala()) {
        if (key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp || key == Qt::Key_PageDown) {
            porneste();
            return;
        }
        if (!e->text().isEmpty() && e->text()[0].isDigit())
            porneste();
    }
    QDateEdit::keyPressEvent(e);
}

bool DataOptionala::focusNextPrevChild(bool next)
{
    // An empty field has no day, month or year for Tab to step through: Tab leaves it.
    if (EsteGoala())
        return QWidget::focusNextPrevChild(next);
    return QDateEdit::focusNextPrevChild(next);
}

void DataOptionala::wheelEvent(QWheelEvent* e)
{
    if (EsteGoala()) {
        e->ignore();
        return;
    }
    QDateEdit::wheelEvent(e);
}

bool DataOptionala::eventFilter(QObject* watched, QEvent* event)
{
    // The calendar of an empty field opens on today, not on the empty state.
    if (event->type() == QEvent::Show && watched == calendarWidget() && EsteGoala())
        calendarWidget()->setSelectedDate(QDate::currentDate());
    return QDateEdit::eventFilter(watched, event);
}

} // namespace kestrova
