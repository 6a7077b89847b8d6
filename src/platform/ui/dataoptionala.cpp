#include "platform/ui/dataoptionala.h"

#include "platform/ui/bariera.h"
#include "platform/ui/valoaretinuta.h"

#include <algorithm>
#include "platform/ui/lipire.h"
#include "platform/ui/ui.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QChildEvent>
#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTimer>
#include <QToolTip>
#include <functional>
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

// The day (0) or month (1) of a text being typed that no date has: typed
// whole (two digits, or ended by its dot) and outside 1-31 or 1-12; -1 when
// there is none.
int ParteImposibila(const QStringList& parti)
{
    for (int i = 0; i < 2 && i < parti.size(); ++i) {
        const QString& p = parti[i];
        const bool intreaga = p.size() == 2 || (i < parti.size() - 1 && !p.isEmpty());
        const int v = p.toInt();
        if (intreaga && (v < 1 || v > (i == 0 ? 31 : 12)))
            return i;
    }
    return -1;
}

// A text of digits and dots being typed ("01.1", "01.12.20") with one more
// digit: a dot comes by itself after a two-digit day or month. Empty when
// the digit has no place: the year is whole, or the text is no date typed
// (a text pasted and held, with other characters).
QString CuCifra(const QString& tastat, QChar cifra)
{
    for (const QChar ch : tastat)
        if (ch != u'.' && !(ch >= u'0' && ch <= u'9'))
            return {};
    QString nou = tastat;
    QStringList parti = nou.split(u'.');
    if (parti.size() > 3 || (parti.size() == 3 && parti.last().size() >= 4))
        return {};
    if (parti.size() < 3 && parti.last().size() >= 2) {
        if (parti.last().size() > 2)
            return {};
        nou += u'.';
    }
    return nou + cifra;
}

// Day, month and year of a text typed, whole: one or two digits, one or
// two, and four.
bool DataIntreaga(const QStringList& parti)
{
    if (parti.size() != 3 || parti[2].size() != 4)
        return false;
    for (int i = 0; i < 3; ++i) {
        if (parti[i].isEmpty() || (i < 2 && parti[i].size() > 2))
            return false;
        for (const QChar ch : parti[i])
            if (ch < u'0' || ch > u'9')
                return false;
    }
    return true;
}

// The typing of one date edit: a child object of the field, watching the
// field and its text line. The field and the line are held as plain objects
// and looked at as widgets only while they are whole: a widget being
// destroyed still sends events (its children's, its focus) to its filters.
class Tastare : public QObject {
public:
    explicit Tastare(QDateTimeEdit* camp) : QObject(camp), m_obiect(camp)
    {
        setObjectName(QLatin1String(NumeTastare));
        QLineEdit* linie = camp->findChild<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly);
        m_linie = linie;
        m_bariera = new Bariera(this, camp, [this](bool apasat, QWidget* apasatPe) {
            if (apasat)
                QApplication::beep();
            else if (EsteButon(apasatPe))
                refuzaOk(); // the tip may have faded, or stand far from the button: the button says which field
            else
                arataSfat(); // a tip shown before the button is let go would close at once
        });
        camp->installEventFilter(this);
        if (linie)
            linie->installEventFilter(this);
        QObject::connect(camp, &QDateTimeEdit::dateTimeChanged, this, [this] { dataSchimbata(); });
    }

    // False while a date is only partly typed, or typed but not a day of the
    // calendar (the field says so); true otherwise.
    bool incheie()
    {
        if (!m_activ)
            return true;
        refuza();
        return false;
    }

    // Enter while a date is typed and not a day: the message OK gives,
    // naming the field, wherever the field stands in a window with an OK.
    bool incheieLaEnter()
    {
        if (m_activ && EnterCaOk(camp())) {
            refuzaOk();
            return false;
        }
        return incheie();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Nothing is done for a field (or its line) that is being destroyed.
        QDateTimeEdit* campViu = camp();
        if (!campViu)
            return false;
        if (watched == m_linie.data()) {
            if (event->type() == QEvent::ChildPolished) {
                legaMeniul(static_cast<QChildEvent*>(event)->child());
                return false;
            }
            if (m_activ)
                return mouseInTastare(event);
            QLineEdit* l = linie();
            if (event->type() == QEvent::MouseButtonRelease
                && static_cast<QMouseEvent*>(event)->button() == Qt::MiddleButton
                && QGuiApplication::clipboard()->supportsSelection()) {
                lipeste(QGuiApplication::clipboard()->text(QClipboard::Selection));
                return true;
            }
            // A click into the field, like the focus, offers the whole date to be replaced.
            if (l && event->type() == QEvent::MouseButtonRelease && l->selectedText().isEmpty())
                selecteazaTot();
            return false;
        }
        if (watched != m_obiect)
            return false;
        switch (event->type()) {
        case QEvent::Wheel:
        case QEvent::ContextMenu:
            // Neither steps nor pastes into a date being typed.
            return m_activ;
        case QEvent::FocusIn:
            if (m_activ) {
                // Back after a refused leave or from another window: the typing goes on.
                arata();
                return true;
            }
            // After the click that gave the focus has placed the cursor.
            QTimer::singleShot(0, this, [this] {
                QDateTimeEdit* c = camp();
                if (c && c->hasFocus() && !m_activ)
                    selecteazaTot();
            });
            break;
        case QEvent::FocusOut:
            // The field would turn what is typed into its old date as it loses
            // the focus: it does not see the focus go while a date is typed.
            if (m_activ) {
                const Qt::FocusReason motiv = static_cast<QFocusEvent*>(event)->reason();
                if (motiv != Qt::ActiveWindowFocusReason && motiv != Qt::PopupFocusReason) {
                    // Left by the mouse (the press is refused too) or by the
                    // program: the focus comes back.
                    QTimer::singleShot(0, this, [this] {
                        if (QDateTimeEdit* c = camp(); c && m_activ && !c->hasFocus()) {
                            c->setFocus(Qt::OtherFocusReason);
                            arataSfat(); // the focus going and coming closed the tip
                        }
                    });
                    if (motiv != Qt::MouseFocusReason)
                        refuza();
                }
                return true;
            }
            break;
        case QEvent::ShortcutOverride:
            // Alt and Ctrl keys come to the field while a date is typed (the
            // window's Alt+O would save the old date).
            if (m_activ) {
                event->accept();
                return true;
            }
            break;
        case QEvent::KeyPress:
            return tasta(static_cast<QKeyEvent*>(event));
        case QEvent::ChildPolished:
            legaCalendarul(static_cast<QChildEvent*>(event)->child());
            break;
        default:
            break;
        }
        return false;
    }

private:
    QDateTimeEdit* camp() const { return qobject_cast<QDateTimeEdit*>(m_obiect); }
    QLineEdit* linie() const { return qobject_cast<QLineEdit*>(m_linie.data()); }

    void porneste(bool da)
    {
        if (da && !m_activ)
            if (QDateTimeEdit* c = camp())
                m_tinuta = c->date();
        m_activ = da;
        if (!da)
            m_text.clear();
        m_bariera->activa(da);
    }

    // The mouse over the text of a date being typed: the date edit would
    // read the unfinished text as a date of its own as soon as a click moves
    // the cursor (31.04 became 30.04), so the text takes no click, drag or
    // wheel until the date is whole, dropped (Esc) or emptied (Delete); a
    // click says again what the field waits for. The calendar's arrow works.
    bool mouseInTastare(QEvent* event)
    {
        switch (event->type()) {
        case QEvent::MouseButtonRelease:
            arataSfat(); // after the release: a tip shown before it would close at once
            return true;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
            return true;
        default:
            return false;
        }
    }

    // The calendar of the field, made by the date edit when first opened
    // (the window it opens in is polished before it shows). Moving through
    // its days is not choosing one: the date edit would take every day the
    // selection passes and keep it when the calendar is closed with Esc.
    // Only a day clicked, or Enter on a day, becomes the field's date (the
    // calendar's activation); Esc puts back the date it opened on.
    void legaCalendarul(QObject* copil)
    {
        QDateTimeEdit* c = camp();
        auto* fereastra = qobject_cast<QWidget*>(copil);
        if (!c || !fereastra || !fereastra->isWindow() || !fereastra->findChild<QCalendarWidget*>())
            return;
        QObject::disconnect(fereastra, SIGNAL(newDateSelected(QDate)), c, SLOT(setDate(QDate)));
    }

    bool calendarDeschis() const
    {
        QDateTimeEdit* c = camp();
        QCalendarWidget* cal = c && c->calendarPopup() ? c->findChild<QCalendarWidget*>() : nullptr;
        return cal && cal->isVisible();
    }

    // The field's date changed. A day picked in the calendar ends a typing
    // in progress. Any other change while a date is typed is the date edit's
    // own reading of a text the clerk has not finished (30.04 of a refused
    // 31.04), which the mouse no longer starts: should anything else start
    // it, the field goes back to the date it held.
    void dataSchimbata()
    {
        if (!m_activ || m_iau)
            return;
        if (calendarDeschis()) {
            porneste(false);
            QToolTip::hideText();
            return;
        }
        QDateTimeEdit* c = camp();
        if (!c || c->date() == m_tinuta)
            return;
        m_iau = true;
        c->setDate(m_tinuta);
        m_iau = false;
        arata();
    }

    // The date is not finished: a beep, and a tip under the field saying why.
    void refuza()
    {
        QApplication::beep();
        arataSfat();
    }

    // The tip comes once the event at hand is handled: a tip closes on the
    // focus coming back, on a press or release of the mouse and on a key.
    // Without a text it says why the date typed is not taken.
    void arataSfat(const QString& text = {})
    {
        QTimer::singleShot(0, this, [this, text] {
            QDateTimeEdit* c = camp();
            if (c && (m_activ || !text.isEmpty()))
                ArataSfatCamp(c, text.isEmpty() ? motivData() : text);
        });
    }

    // OK pressed while a date is typed: a message naming the field, then the
    // typing goes on.
    void refuzaOk()
    {
        QDateTimeEdit* c = camp();
        if (!c || !m_activ)
            return;
        QToolTip::hideText();
        const QString nume = NumeCamp(c);
        ui().message((nume.isEmpty() ? QString() : QStringLiteral("Campul \"%1\": ").arg(nume))
                     + motivData());
        c->setFocus(Qt::OtherFocusReason);
    }

    // Why the date typed is not taken: a day of the calendar outside the
    // field's dates is named so (31.12.1899 is before the field's first day).
    QString motivData() const
    {
        const QStringList parti = m_text.split(u'.');
        QDateTimeEdit* c = camp();
        if (c && DataIntreaga(parti)) {
            const QDate d(parti[2].toInt(), parti[1].toInt(), parti[0].toInt());
            // The first day of the range is the empty state of a field that has one.
            const QDate prima = c->specialValueText().isEmpty() ? c->minimumDate() : c->minimumDate().addDays(1);
            const QString format = QStringLiteral("dd.MM.yyyy");
            if (d.isValid() && d < prima)
                return QStringLiteral("Data %1 este inainte de %2, prima data a campului: corectati-o sau apasati Esc.")
                    .arg(m_text, prima.toString(format));
            if (d.isValid() && d > c->maximumDate())
                return QStringLiteral("Data %1 este dupa %2, ultima data a campului: corectati-o sau apasati Esc.")
                    .arg(m_text, c->maximumDate().toString(format));
        }
        return TextDataNeterminata(m_text);
    }

    // A key that has no place in a date: a beep, and the tip says how a date is typed.
    void refuzaCaracter()
    {
        QApplication::beep();
        arataSfat(TextDataDinCifre());
    }

    // The whole date selected, the cursor on the day (where the arrows act).
    void selecteazaTot()
    {
        if (QLineEdit* l = linie())
            l->setSelection(int(l->text().size()), -int(l->text().size()));
    }

    // Shows the date as typed so far. The field's own checker, which would
    // turn a partial or impossible date into some other date, is left out.
    void arata()
    {
        QLineEdit* l = linie();
        if (!l)
            return;
        const QSignalBlocker b(l);
        const QValidator* verificare = l->validator();
        l->setValidator(nullptr);
        l->setText(m_text);
        l->setValidator(verificare);
        l->setCursorPosition(int(m_text.size()));
        m_totAles = false;
        // A day or month that no date has stays named while it is shown.
        if (ParteImposibila(m_text.split(u'.')) >= 0)
            arataSfat();
    }

    // Puts the field's own date back on show.
    void renunta(bool selecteaza = true)
    {
        if (!m_activ)
            return;
        porneste(false);
        QToolTip::hideText();
        if (QDateTimeEdit* c = camp())
            c->setDate(c->date());
        if (selecteaza)
            selecteazaTot();
    }

    bool tasta(QKeyEvent* e)
    {
        QDateTimeEdit* c = camp();
        const Qt::KeyboardModifiers mod = e->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier);
        const int key = e->key();
        if (e->matches(QKeySequence::Paste)) {
            lipeste(QGuiApplication::clipboard()->text());
            return true;
        }
        // F4 and Alt+Down open the calendar, as a list's keys open the list;
        // they change no date (the date edit would step the day). While a
        // date is typed they are refused as the other keys.
        if (!m_activ && ((key == Qt::Key_F4 && mod == Qt::NoModifier) || (key == Qt::Key_Down && mod == Qt::AltModifier))) {
            DeschideCalendarul(c);
            return true;
        }
        if (mod != Qt::NoModifier) {
            if (m_activ && e->matches(QKeySequence::SelectAll)) {
                // The text typed so far, all of it chosen: the next digit starts the date again.
                selecteazaTot();
                m_totAles = true;
                return true;
            }
            // A key that presses a button of the window says which field holds it.
            if (m_activ && (e->modifiers() & Qt::AltModifier) && ApasaButon(c, e))
                refuzaOk();
            else if (m_activ)
                refuza();
            return m_activ; // nothing reaches a date being typed
        }
        const QString t = e->text();
        const QChar ch = t.size() == 1 ? t[0] : QChar();
        if (key == Qt::Key_Tab || key == Qt::Key_Backtab) {
            if (m_activ)
                return !incheie();
            // Tab leaves the field rather than stepping to the month or the year.
            const bool inapoi = key == Qt::Key_Backtab || (e->modifiers() & Qt::ShiftModifier);
            if (c->sectionCount() > 0)
                c->setCurrentSectionIndex(inapoi ? 0 : c->sectionCount() - 1);
            return false;
        }
        if (ch.isDigit()) {
            cifra(ch);
            return true;
        }
        if (!m_activ) {
            // A separator with nothing typed would make the date edit skip a
            // part of the date; a letter has no place in a date, nor a blank
            // (over the date chosen whole it would empty a field that may be
            // empty: its empty state shows as a blank).
            if (esteSeparator(ch))
                return true;
            if (ch.isPrint()) {
                refuzaCaracter();
                return true;
            }
            return false;
        }
        switch (key) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return !incheieLaEnter();
        case Qt::Key_Escape:
            renunta();
            return true;
        case Qt::Key_Backspace:
            if (m_totAles)
                m_text.clear();
            else
                m_text.chop(1);
            if (m_text.isEmpty()) {
                renunta();
            } else {
                arata();
                // What a paste held after a whole date, taken back: the date is the field's.
                iaDacaIntreaga();
            }
            return true;
        case Qt::Key_Delete:
            renunta();
            return false; // the field goes on to empty itself where it can
        default:
            break;
        }
        if (esteSeparator(ch)) {
            separa();
            return true;
        }
        if (!t.isEmpty() && ch.isPrint())
            refuzaCaracter();
        return true; // arrows and the rest wait until the date is whole
    }

    // A separator typed after a day or a month.
    void separa()
    {
        const QStringList parti = m_text.split(u'.');
        if (!m_totAles && parti.size() < 3 && !parti.last().isEmpty()) {
            m_text += u'.';
            arata();
        }
    }

    // A date pasted (by the keys, the field's menu or the middle button) is
    // taken only whole: its characters are read as keys would be, and the
    // date is the field's when its year ends the text pasted. Anything else
    // is held with its tip like a typed text, never taken as another date
    // or cut: a day that the calendar lacks ("31.04.2026"), a date not
    // finished, a character with no place in a date, or text after a whole
    // date ("01.12.2026x", "01.12.2026 abc") stay shown as pasted.
    void lipeste(const QString& text)
    {
        const QString t = text.trimmed();
        if (t.isEmpty())
            return;
        QString tastat;
        bool cuLoc = true;
        for (const QChar ch : t) {
            if (ch >= u'0' && ch <= u'9') {
                const QString nou = CuCifra(tastat, ch);
                if (nou.isEmpty()) {
                    cuLoc = false; // a digit after the year
                    break;
                }
                tastat = nou;
            } else if (esteSeparator(ch) && !tastat.isEmpty()) {
                const QStringList parti = tastat.split(u'.');
                if (parti.size() < 3 && !parti.last().isEmpty())
                    tastat += u'.';
            } else {
                cuLoc = false;
                break;
            }
        }
        // A paste is shown as pasted: its digits read as typed must be its own
        // parts ("2026-12-31" is no day.month.year, never "20.26.1231").
        if (cuLoc && std::any_of(t.begin(), t.end(), esteSeparator)) {
            QString parti = t;
            for (QChar& ch : parti)
                if (esteSeparator(ch))
                    ch = u'.';
            const QStringList lipite = parti.split(u'.', Qt::SkipEmptyParts);
            const QStringList tastate = tastat.split(u'.', Qt::SkipEmptyParts);
            if (lipite.size() != tastate.size())
                cuLoc = false;
            for (qsizetype i = 0; cuLoc && i < lipite.size(); ++i)
                cuLoc = lipite[i].toInt() == tastate[i].toInt();
        }
        if (!m_activ)
            porneste(true);
        m_text = cuLoc ? tastat : t;
        arata();
        if (!cuLoc)
            refuza();
        else
            iaDacaIntreaga();
    }

    // The text shown is a whole date (its year of four digits typed): the
    // field takes it, or says why not.
    void iaDacaIntreaga()
    {
        const QStringList parti = m_text.split(u'.');
        if (DataIntreaga(parti))
            ia(QDate(parti[2].toInt(), parti[1].toInt(), parti[0].toInt()));
    }

    // The field's menu: its "Paste" pastes as above.
    void legaMeniul(QObject* copil)
    {
        auto* meniu = qobject_cast<QMenu*>(copil);
        if (!meniu)
            return;
        if (QAction* a = ActiuneLipire(meniu)) {
            QObject::disconnect(a, &QAction::triggered, nullptr, nullptr);
            QObject::connect(a, &QAction::triggered, this, [this] { lipeste(QGuiApplication::clipboard()->text()); });
        }
    }

    // Every digit typed is shown as typed: a day or month that no date has
    // is named at once (with a beep) and never becomes another date.
    void cifra(QChar ch)
    {
        if (!m_activ)
            porneste(true);
        if (m_totAles)
            m_text.clear();
        const QString nou = CuCifra(m_text, ch);
        if (nou.isEmpty()) {
            refuza();
            return;
        }
        const bool imposibila = ParteImposibila(m_text.split(u'.')) >= 0;
        m_text = nou;
        arata();
        const QStringList parti = nou.split(u'.');
        if (parti.size() == 3 && parti.last().size() == 4)
            ia(QDate(parti[2].toInt(), parti[1].toInt(), parti[0].toInt()));
        else if (!imposibila && ParteImposibila(parti) >= 0)
            QApplication::beep();
    }

    void ia(const QDate& d)
    {
        QDateTimeEdit* c = camp();
        // The first day of the range is the empty state of a field that has one.
        const bool areGol = !c->specialValueText().isEmpty();
        if (!d.isValid() || d < c->minimumDate() || d > c->maximumDate() || (areGol && d == c->minimumDate())) {
            refuza();
            return;
        }
        porneste(false);
        QToolTip::hideText();
        c->setDate(d);
        selecteazaTot();
    }

    QObject* m_obiect;
    QPointer<QObject> m_linie;
    Bariera* m_bariera = nullptr;
    bool m_activ = false;
    bool m_totAles = false; // the text typed is all chosen (Ctrl+A): the next digit replaces it
    bool m_iau = false;     // the typing is putting the field's date back
    QDate m_tinuta;         // the field's date when the typing began
    QString m_text;
};

Tastare* tastareDe(QObject* camp)
{
    return camp ? camp->findChild<Tastare*>(QLatin1String(NumeTastare), Qt::FindDirectChildrenOnly) : nullptr;
}

} // namespace

void DeschideCalendarul(QDateTimeEdit* camp)
{
    if (!camp || !camp->calendarPopup() || camp->isReadOnly() || !camp->isEnabled())
        return;
    // The date edit opens its calendar for a press on its arrow.
    QStyleOptionComboBox o;
    o.initFrom(camp);
    o.editable = true;
    o.frame = camp->hasFrame();
    o.subControls = QStyle::SC_All;
    const QPointF loc = camp->style()->subControlRect(QStyle::CC_ComboBox, &o, QStyle::SC_ComboBoxArrow, camp).center();
    const QPointF global = camp->mapToGlobal(loc);
    QMouseEvent apasare(QEvent::MouseButtonPress, loc, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(camp, &apasare);
    QMouseEvent eliberare(QEvent::MouseButtonRelease, loc, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(camp, &eliberare);
}

QString TextDataNeterminata(const QString& tastat)
{
    const QStringList parti = tastat.split(u'.');
    // A text pasted that no typing gives (a letter, text after the year).
    if (CuCifra(tastat, u'0').isEmpty() && !DataIntreaga(parti))
        return QStringLiteral("\"%1\" nu este o data. %2 Corectati sau apasati Esc.").arg(tastat, TextDataDinCifre());
    if (parti.size() == 3 && parti.last().size() == 4)
        return QStringLiteral("Data %1 nu exista in calendar: corectati-o sau apasati Esc.").arg(tastat);
    switch (ParteImposibila(parti)) {
    case 0: return QStringLiteral("Ziua %1 nu exista: corectati data sau apasati Esc.").arg(parti[0]);
    case 1: return QStringLiteral("Luna %1 nu exista: corectati data sau apasati Esc.").arg(parti[1]);
    default: break;
    }
    return QStringLiteral("Data %1 nu este completa: completati-o sau apasati Esc.").arg(tastat);
}

QString TextDataDinCifre()
{
    return QStringLiteral("O data se tasteaza din cifre: zi.luna.an, de exemplu 01.12.2026.");
}

void TastareData(QDateTimeEdit* camp)
{
    if (camp && !tastareDe(camp)) {
        // A year below 1900 is no date to the register: it is refused as typed.
        // (A field that may be empty shows its first day, 31.12.1899, as empty.)
        if (camp->specialValueText().isEmpty() && camp->minimumDate() < QDate(1900, 1, 1))
            camp->setMinimumDate(QDate(1900, 1, 1));
        new Tastare(camp);
    }
}

bool IncheieTastareData(QWidget* camp)
{
    Tastare* t = tastareDe(camp);
    return !t || t->incheie();
}

bool IncheieTastareDataLaEnter(QWidget* camp)
{
    Tastare* t = tastareDe(camp);
    return !t || t->incheieLaEnter();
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

DataOptionala::~DataOptionala()
{
    // The typing and the calendar's filter end before the field's parts are destroyed.
    delete tastareDe(this);
    if (m_calendar)
        m_calendar->removeEventFilter(this);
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
