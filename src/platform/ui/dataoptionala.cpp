#include "platform/ui/dataoptionala.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QChildEvent>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QWheelEvent>

namespace kestrova {

namespace {

// The empty state is the date just before the first date a field can hold.
const QDate Gol(1899, 12, 31);

const char* const NumeTastare = "TastareData";

bool esteSeparator(QChar c)
{
    return c == u'.' || c == u'/' || c == u'-' || c == u',';
}

// The typing of one date edit: a child object of the field, watching the
// field and its text line.
class Tastare : public QObject {
public:
    explicit Tastare(QDateTimeEdit* camp) : QObject(camp), m_camp(camp)
    {
        setObjectName(QLatin1String(NumeTastare));
        m_linie = camp->findChild<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly);
        camp->installEventFilter(this);
        if (m_linie)
            m_linie->installEventFilter(this);
    }

    // False while a date is only partly typed (with a beep); true otherwise.
    bool incheie()
    {
        if (!m_activ)
            return true;
        QApplication::beep();
        return false;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_linie) {
            // A click into the field, like the focus, offers the whole date to be replaced.
            if (event->type() == QEvent::MouseButtonRelease && !m_activ && m_linie->selectedText().isEmpty())
                selecteazaTot();
            return false;
        }
        switch (event->type()) {
        case QEvent::FocusIn:
            renunta();
            // After the click that gave the focus has placed the cursor.
            QTimer::singleShot(0, this, [this] {
                if (m_camp->hasFocus() && !m_activ)
                    selecteazaTot();
            });
            break;
        case QEvent::FocusOut:
            // Left half typed: the field shows its date again as it loses the focus.
            if (m_activ) {
                QApplication::beep();
                renunta(false);
            }
            break;
        case QEvent::KeyPress:
            return tasta(static_cast<QKeyEvent*>(event));
        default:
            break;
        }
        return false;
    }

private:
    // The whole date selected, the cursor on the day (where the arrows act).
    void selecteazaTot()
    {
        if (m_linie)
            m_linie->setSelection(int(m_linie->text().size()), -int(m_linie->text().size()));
    }

    // Shows the date as typed so far. The field's own checker, which would
    // turn a partial or impossible date into some other date, is left out.
    void arata()
    {
        if (!m_linie)
            return;
        const QSignalBlocker b(m_linie);
        const QValidator* verificare = m_linie->validator();
        m_linie->setValidator(nullptr);
        m_linie->setText(m_text);
        m_linie->setValidator(verificare);
        m_linie->setCursorPosition(int(m_text.size()));
    }

    // Puts the field's own date back on show.
    void renunta(bool selecteaza = true)
    {
        if (!m_activ)
            return;
        m_activ = false;
        m_text.clear();
        m_camp->setDate(m_camp->date());
        if (selecteaza)
            selecteazaTot();
    }

    bool tasta(QKeyEvent* e)
    {
        const Qt::KeyboardModifiers mod = e->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
        const int key = e->key();
        if (mod != Qt::NoModifier)
            return m_activ; // shortcuts go on; nothing else reaches a half-typed date
        const QString t = e->text();
        const QChar c = t.size() == 1 ? t[0] : QChar();
        if (key == Qt::Key_Tab || key == Qt::Key_Backtab) {
            if (m_activ)
                return !incheie();
            // Tab leaves the field rather than stepping to the month or the year.
            const bool inapoi = key == Qt::Key_Backtab || (e->modifiers() & Qt::ShiftModifier);
            if (m_camp->sectionCount() > 0)
                m_camp->setCurrentSectionIndex(inapoi ? 0 : m_camp->sectionCount() - 1);
            return false;
        }
        if (c.isDigit()) {
            cifra(c);
            return true;
        }
        if (!m_activ) {
            // A separator with nothing typed would make the date edit skip a part of the date.
            return esteSeparator(c);
        }
        switch (key) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return !incheie();
        case Qt::Key_Escape:
            renunta();
            return true;
        case Qt::Key_Backspace:
            m_text.chop(1);
            if (m_text.isEmpty())
                renunta();
            else
                arata();
            return true;
        case Qt::Key_Delete:
            renunta();
            return false; // the field goes on to empty itself where it can
        default:
            break;
        }
        if (esteSeparator(c)) {
            const QStringList parti = m_text.split(u'.');
            if (parti.size() < 3 && !parti.last().isEmpty()) {
                m_text += u'.';
                arata();
            }
            return true;
        }
        if (!t.isEmpty() && c.isPrint())
            QApplication::beep();
        return true; // arrows and the rest wait until the date is whole
    }

    void cifra(QChar c)
    {
        if (!m_activ) {
            m_activ = true;
            m_text.clear();
        }
        QString nou = m_text;
        QStringList parti = nou.split(u'.');
        if (parti.size() < 3 && parti.last().size() == 2) {
            nou += u'.';
            parti.append(QString());
        }
        if (parti.size() == 3 && parti.last().size() == 4) {
            QApplication::beep();
            return;
        }
        nou += c;
        parti.last() += c;
        // A day or month that cannot be is refused at its second digit.
        const int maxim = parti.size() == 1 ? 31 : parti.size() == 2 ? 12 : 9999;
        if (parti.size() < 3 && parti.last().size() == 2 && (parti.last().toInt() < 1 || parti.last().toInt() > maxim)) {
            QApplication::beep();
            return;
        }
        m_text = nou;
        arata();
        if (parti.size() == 3 && parti.last().size() == 4)
            ia(QDate(parti[2].toInt(), parti[1].toInt(), parti[0].toInt()));
    }

    void ia(const QDate& d)
    {
        // The first day of the range is the empty state of a field that has one.
        const bool areGol = !m_camp->specialValueText().isEmpty();
        if (!d.isValid() || d < m_camp->minimumDate() || d > m_camp->maximumDate()
            || (areGol && d == m_camp->minimumDate())) {
            QApplication::beep();
            return;
        }
        m_activ = false;
        m_text.clear();
        m_camp->setDate(d);
        selecteazaTot();
    }

    QDateTimeEdit* m_camp;
    QPointer<QLineEdit> m_linie;
    bool m_activ = false;
    QString m_text;
};

Tastare* tastareDe(QObject* camp)
{
    return camp ? camp->findChild<Tastare*>(QLatin1String(NumeTastare), Qt::FindDirectChildrenOnly) : nullptr;
}

} // namespace

void TastareData(QDateTimeEdit* camp)
{
    if (camp && !tastareDe(camp))
        new Tastare(camp);
}

bool IncheieTastareData(QWidget* camp)
{
    Tastare* t = tastareDe(camp);
    return !t || t->incheie();
}

DataOptionala::DataOptionala(QWidget* parent) : QDateEdit(parent)
{
    setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    setDateRange(Gol, QDate(9999, 12, 31));
    setSpecialValueText(QStringLiteral(" "));
    setCalendarPopup(true);
    setDate(Gol);
    // The calendar is made when it is first opened (urmaresteCalendarul):
    // most fields of an editor are never opened that way.
    connect(this, &QDateEdit::dateChanged, this, [this] { emit dataSchimbata(data()); });
    TastareData(this);
}

QDate DataOptionala::data() const
{
    return esteGoala() ? QDate() : date();
}

void DataOptionala::setData(const QDate& data)
{
    setDate(data.isValid() && data.year() >= 1900 ? data : Gol);
}

bool DataOptionala::esteGoala() const
{
    return date() <= Gol;
}

void DataOptionala::goleste()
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
        goleste();
        return;
    }
    if (key == Qt::Key_Backspace && lineEdit()->selectedText() == lineEdit()->text()) {
        goleste();
        return;
    }
    if (esteGoala() && (key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp || key == Qt::Key_PageDown)) {
        porneste();
        return;
    }
    QDateEdit::keyPressEvent(e);
}

bool DataOptionala::focusNextPrevChild(bool next)
{
    // An empty field has no day, month or year for Tab to step through: Tab leaves it.
    if (esteGoala())
        return QWidget::focusNextPrevChild(next);
    return QDateEdit::focusNextPrevChild(next);
}

void DataOptionala::wheelEvent(QWheelEvent* e)
{
    if (esteGoala()) {
        e->ignore();
        return;
    }
    QDateEdit::wheelEvent(e);
}

void DataOptionala::mousePressEvent(QMouseEvent* e)
{
    // A press on the arrow makes the calendar and shows it.
    urmaresteCalendarul();
    QDateEdit::mousePressEvent(e);
}

bool DataOptionala::event(QEvent* e)
{
    // Whatever else opens the calendar shows its window, a child of the
    // field, which is polished first.
    if (e->type() == QEvent::ChildPolished && !m_calendar)
        if (static_cast<QChildEvent*>(e)->child()->findChild<QCalendarWidget*>())
            urmaresteCalendarul();
    return QDateEdit::event(e);
}

void DataOptionala::urmaresteCalendarul()
{
    if (m_calendar || !calendarPopup())
        return;
    m_calendar = calendarWidget();
    if (m_calendar)
        m_calendar->installEventFilter(this);
}

bool DataOptionala::eventFilter(QObject* watched, QEvent* event)
{
    // The calendar of an empty field opens on today, not on the empty state.
    if (event->type() == QEvent::Show && m_calendar && watched == m_calendar && esteGoala())
        m_calendar->setSelectedDate(QDate::currentDate());
    return QDateEdit::eventFilter(watched, event);
}

} // namespace kestrova
