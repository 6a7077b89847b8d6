#include "platform/ui/fieldbehaviour.h"

#include "platform/ui/bariera.h"
#include "platform/ui/dataoptionala.h"
#include "platform/ui/lipire.h"
#include "platform/ui/listacodata.h"
#include "platform/ui/ui.h"
#include "platform/ui/valoaretinuta.h"

#include <QAbstractItemView>
#include <algorithm>
#include <functional>
#include <optional>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QCoreApplication>
#include <QChildEvent>
#include <QComboBox>
#include <QCompleter>
#include <QDateTimeEdit>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTextEdit>
#include <QTimer>
#include <QToolTip>
#include <QValidator>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QWidget>

namespace kestrova {

namespace {

const char* const NumeLimitaTastare = "LimitaTastare";

// The limit of what the clerk types into a field (LimitaTastare): a key or
// an input method's text that would take the field past it is refused, with
// the tip under the field. A text the program sets passes untouched. An
// editable combo hands its keys to its line straight, past the line's
// filters: the combo is watched too.
class FiltruLimita : public QObject {
public:
    explicit FiltruLimita(QLineEdit* camp) : QObject(camp), m_camp(camp)
    {
        setObjectName(QLatin1String(NumeLimitaTastare));
        camp->installEventFilter(this);
        if (auto* cb = qobject_cast<QComboBox*>(camp->parentWidget()); cb && cb->lineEdit() == camp) {
            m_combo = cb;
            cb->installEventFilter(this);
        }
    }
    ~FiltruLimita() override
    {
        if (m_combo)
            m_combo->removeEventFilter(this);
    }

    QLineEdit* camp() const { return m_camp; }
    int limita = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (!m_camp || m_camp->isReadOnly() || limita <= 0)
            return false;
        QString adaugat;
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<const QKeyEvent*>(event);
            if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
                return false;
            adaugat = key->text();
            if (adaugat.isEmpty() || !adaugat.at(0).isPrint())
                return false;
        } else if (event->type() == QEvent::InputMethod) {
            adaugat = static_cast<const QInputMethodEvent*>(event)->commitString();
            if (adaugat.isEmpty())
                return false;
        } else {
            return false;
        }
        if (m_camp->text().size() - m_camp->selectedText().size() + adaugat.size() <= limita)
            return false;
        QToolTip::showText(m_camp->mapToGlobal(QPoint(0, m_camp->height())), TextLimita(limita), m_camp);
        return true;
    }

private:
    QLineEdit* m_camp;
    QPointer<QComboBox> m_combo;
};

FiltruLimita* filtruLimita(const QLineEdit* camp)
{
    return dynamic_cast<FiltruLimita*>(
        camp->findChild<QObject*>(QLatin1String(NumeLimitaTastare), Qt::FindDirectChildrenOnly));
}


// The editor a grid or list opens on one of its cells: it belongs to that
// control, which has its own rules for it (the first key typed is the value's
// first character, Enter and Tab move between cells).
bool isCellEditor(const QObject* o)
{
    const QWidget* w = qobject_cast<const QWidget*>(o);
    const QWidget* viewport = w ? w->parentWidget() : nullptr;
    const auto* area = viewport ? qobject_cast<const QAbstractScrollArea*>(viewport->parentWidget()) : nullptr;
    return area && area->viewport() == viewport;
}

bool isField(QObject* o)
{
    return (qobject_cast<QLineEdit*>(o) || qobject_cast<QComboBox*>(o) || qobject_cast<QAbstractSpinBox*>(o))
        && !isCellEditor(o);
}

// The keys that open a combo's list.
bool opensList(const QKeyEvent* key)
{
    const bool alt = key->modifiers() & Qt::AltModifier;
    return key->key() == Qt::Key_F4 || (alt && (key->key() == Qt::Key_Down || key->key() == Qt::Key_Up))
        || key->key() == Qt::Key_Space;
}

// The list of a combo opens on the row the combo holds (the row its text
// names in an editable one), or on its first row when none is chosen, drawn
// as the current one: Down moves one row on from the row shown, Enter takes
// that row. Called as the list's window shows, after the combo placed its
// own current row.
void RandCurentLaDeschidere(QComboBox* cb)
{
    QAbstractItemView* v = cb->view();
    QAbstractItemModel* m = v ? v->model() : nullptr;
    if (!m || !v->selectionModel() || cb->count() == 0)
        return;
    // In an editable combo the text shown is the choice: the row it names, else none.
    int rand = cb->isEditable() ? RandDupaText(cb) : cb->currentIndex();
    if (rand < 0)
        rand = 0;
    const QModelIndex index = m->index(rand, cb->modelColumn(), cb->rootModelIndex());
    if (!index.isValid())
        return;
    QItemSelectionModel::SelectionFlags cum = QItemSelectionModel::ClearAndSelect;
    if (v->selectionBehavior() == QAbstractItemView::SelectRows)
        cum |= QItemSelectionModel::Rows;
    v->selectionModel()->setCurrentIndex(index, cum);
    v->scrollTo(index, QAbstractItemView::PositionAtCenter);
}

QLineEdit* editorOf(QObject* o)
{
    if (auto* le = qobject_cast<QLineEdit*>(o))
        return le;
    if (auto* cb = qobject_cast<QComboBox*>(o))
        return cb->lineEdit();
    return nullptr;
}

bool isEnter(const QKeyEvent* key)
{
    return (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && key->modifiers() == Qt::NoModifier;
}

// No field of the window comes after this one in the tab order.
bool isLastField(QWidget* field)
{
    QWidget* window = field->window();
    for (QWidget* next = field->nextInFocusChain(); next && next != field && next != window;
         next = next->nextInFocusChain()) {
        if (next->window() != window || next->focusProxy() || !(next->focusPolicy() & Qt::TabFocus))
            continue;
        if (isField(next) && next->isVisible() && next->isEnabled())
            return false;
    }
    return true;
}

// The window's default button (its OK) when it can be pressed.
QPushButton* defaultButton(QWidget* field)
{
    for (QPushButton* b : field->window()->findChildren<QPushButton*>())
        if (b->isDefault() && b->isVisible() && b->isEnabled())
            return b;
    return nullptr;
}

// A character typed into a full field: the field keeps what it holds and
// says, where the clerk types, how much it takes.
void semnalizeazaLimita(QLineEdit* le, const QKeyEvent* key)
{
    const QString text = key->text();
    if (le->isReadOnly() || le->maxLength() >= 32767 || text.isEmpty() || !text.at(0).isPrint()
        || (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
        return;
    if (le->text().size() - le->selectedText().size() + text.size() <= le->maxLength())
        return;
    QToolTip::showText(le->mapToGlobal(QPoint(0, le->height())), TextLimita(le->maxLength()), le);
}

// What a one-line text makes of a character that is not a printable one:
// a break of a line or page, a TAB and every other blank (the no-break
// space, the wide and narrow spaces) become a plain blank; a control
// character and an invisible one (a zero-width space or joiner, a soft
// hyphen, a byte-order mark, a direction mark) become nothing.
enum class Rand { Pastrat, Blanc, Nimic };

Rand felCaracter(char32_t c)
{
    if (c == u' ')
        return Rand::Pastrat;
    if (c == u'\t' || c == u'\n' || c == u'\r' || c == u'\v' || c == u'\f' || (c >= 0x1C && c <= 0x1F) || c == 0x85)
        return Rand::Blanc;
    switch (QChar::category(c)) {
    case QChar::Separator_Space:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return Rand::Blanc;
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Other_Surrogate: // half of a pair, alone
        return Rand::Nimic;
    default:
        return QChar::isNonCharacter(c) ? Rand::Nimic : Rand::Pastrat;
    }
}

// The text with each character that is not a printable one made a blank or
// nothing (CR LF is one break: one blank); `cursor`, when given, moved with
// the text.
QString RanduriInBlancuri(const QString& text, int* cursor)
{
    const auto curat = [](QStringView t) {
        QString r;
        r.reserve(t.size());
        for (qsizetype i = 0; i < t.size();) {
            char32_t c = t[i].unicode();
            qsizetype lungime = 1;
            if (QChar::isHighSurrogate(c) && i + 1 < t.size() && QChar::isLowSurrogate(t[i + 1].unicode())) {
                c = QChar::surrogateToUcs4(t[i], t[i + 1]);
                lungime = 2;
            }
            if (c == u'\r' && i + 1 < t.size() && t[i + 1] == u'\n')
                lungime = 2;
            switch (felCaracter(c)) {
            case Rand::Pastrat: r += t.mid(i, lungime); break;
            case Rand::Blanc: r += u' '; break;
            case Rand::Nimic: break;
            }
            i += lungime;
        }
        return r;
    };
    // Plain text (most of what is typed) takes the short way.
    const bool simplu = std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() >= 0x20 && c.unicode() < 0x7F; });
    if (simplu)
        return text;
    const QString rand = curat(text);
    if (cursor)
        *cursor = std::min(int(curat(QStringView(text).left(std::clamp(*cursor, 0, int(text.size())))).size()), int(rand.size()));
    return rand;
}

// True when the field reads its text with a typing of its own (a number, a
// code), which shows every key and judges blanks itself.
bool areTastareProprie(QLineEdit* camp);

// A one-line field's text kept on one line, before the field shows it or
// tells anyone it changed (a line edit lets its validator rewrite the text).
class PeUnRand : public QValidator {
public:
    explicit PeUnRand(QLineEdit* camp) : QValidator(camp), m_camp(camp) { setObjectName(QStringLiteral("PeUnRand")); }
    State validate(QString& text, int& pos) const override
    {
        text = RanduriInBlancuri(text, &pos);
        // Blanks typed into a number are shown as typed: its reader judges them.
        if (text.trimmed().isEmpty() && !(m_camp && areTastareProprie(m_camp))) {
            text.clear();
            pos = 0;
        }
        return Acceptable;
    }

private:
    QPointer<QLineEdit> m_camp;
};

// Says so when a key does not fit a full field, in a window without the
// whole field behaviour.
bool lipireIntreaga(QLineEdit* le, QObject* watched, QEvent* event);

// A field of a window with no FieldBehaviour (the main window's search):
// a full field says so, and a paste comes whole, held with the limit's tip.
class SpuneLimita : public QObject {
public:
    explicit SpuneLimita(QLineEdit* camp) : QObject(camp)
    {
        camp->installEventFilter(this);
        FieldBehaviour::unRand(camp);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* le = qobject_cast<QLineEdit*>(watched);
        if (!le)
            return false;
        if (event->type() == QEvent::KeyPress)
            semnalizeazaLimita(le, static_cast<QKeyEvent*>(event));
        return lipireIntreaga(le, watched, event);
    }
};

const char* const NumeTastareNumar = "TastareNumar";
// The typing of a list that takes only its own rows (FieldBehaviour::dinLista).
const char* const NumeTastareLista = "TastareLista";

// What a field typed by the keys takes.
struct RegulaTastare {
    // Why a text being typed cannot become a value of the field ("" while it can).
    std::function<QString(const QString&)> refuzTastat;
    // Why the text cannot be left in the field ("" when it can: empty, or whole).
    std::function<QString(const QString&)> refuzPlecare;
    bool numar = true;      // the value is a number (a save names it so)
    bool doarLungime = false; // any text: only its length is watched (a paste past the limit)
    bool majuscule = false; // letters are shown in capitals as they are typed
    bool lista = false;     // a list's text: the reason names the text ("\"a\" nu este in lista")
    std::optional<FormatNumar> format; // a number's format
};

RegulaTastare regulaNumar(const FormatNumar& format)
{
    RegulaTastare r;
    r.format = format;
    r.refuzTastat = [format](const QString& text) { return MotivRefuzNumar(text, format); };
    r.refuzPlecare = [format](const QString& text) {
        const NumarCitit n = CitesteNumarTastat(text, format);
        return n.gol || n.ok() ? QString() : n.motiv;
    };
    return r;
}

RegulaTastare regulaCod(FelCod fel)
{
    RegulaTastare r;
    r.refuzTastat = [fel](const QString& text) -> QString {
        for (const QChar c : text) {
            const bool cifra = c >= u'0' && c <= u'9';
            const bool litera = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
            if (fel == FelCod::CifreSiPuncte && !cifra && c != u'.')
                return QStringLiteral("Campul primeste doar cifre si puncte.");
            if (fel == FelCod::Litere && !litera)
                return QStringLiteral("Campul primeste doar litere.");
        }
        return {};
    };
    r.refuzPlecare = r.refuzTastat;
    r.numar = false;
    r.majuscule = fel == FelCod::Litere;
    return r;
}

// The typing of one field of a number (or of a code of one kind of
// characters). Every key typed is shown as typed; as soon as the text cannot
// be a value of the field, a tip under it says why. A text typed that is not
// one keeps the focus in the field, as a date only partly typed does: Tab,
// Enter, a click elsewhere in the window and its Alt keys are refused with
// the tip, so no OK takes a value the clerk did not type. Backspace corrects;
// Esc puts back the text the field had when the focus came. A text the
// program put there (a stored value) holds nothing. The text line of an
// editable combo is typed through the combo, which has the focus and the keys.
class TastareNumar : public QObject {
public:
    TastareNumar(QLineEdit* camp, RegulaTastare regula)
        : QObject(camp), m_camp(camp), m_tinta(camp), m_regula(std::move(regula)), m_tinut(camp->text())
    {
        setObjectName(QLatin1String(m_regula.lista ? NumeTastareLista : NumeTastareNumar));
        if (auto* cb = qobject_cast<QComboBox*>(camp->parentWidget()); cb && cb->lineEdit() == camp)
            m_tinta = cb;
        m_tintaMeta = m_tinta->metaObject();
        m_bariera = new Bariera(this, m_tinta, [this](bool apasat, QWidget* apasatPe) {
            if (apasat)
                QApplication::beep();
            else if (EsteButon(apasatPe))
                refuzaOk(); // the tip may have faded, or stand far from the button: the button says which field
            else
                arataSfat(); // a tip shown before the button is let go would close at once
        });
        m_tinta->installEventFilter(this);
        connect(camp, &QLineEdit::textEdited, this, [this](const QString& tastat) {
            QString text = tastat;
            if (m_regula.majuscule && text != text.toUpper() && m_camp) {
                text = text.toUpper();
                const int cursor = m_camp->cursorPosition();
                m_tastat = text;
                m_camp->setText(text);
                m_camp->setCursorPosition(cursor);
            }
            m_tastat = text;
            // A list the clerk empties has no row chosen: its row goes with
            // its text, so no window reads the row it showed before.
            if (auto* cb = qobject_cast<QComboBox*>(m_tinta); cb && m_regula.lista && text.isEmpty()
                && cb->currentIndex() >= 0)
                cb->setCurrentIndex(-1);
            QString motiv = m_regula.refuzTastat(text);
            if (motiv.isEmpty())
                motiv = motivLimita(text);
            if (!motiv.isEmpty())
                arataSfat(motiv);
            else
                QToolTip::hideText();
            actualizeaza();
        });
        connect(camp, &QLineEdit::textChanged, this, [this] { actualizeaza(); });
    }

    bool numar() const { return m_regula.numar; }
    const std::optional<FormatNumar>& format() const { return m_regula.format; }
    // The text the field stands for: its own, or while it holds a text the
    // clerk typed that it cannot keep, the one Esc puts back.
    QString textLuat() const { return !m_camp ? QString() : motiv().isEmpty() ? m_camp->text() : m_tinut; }
    bool doarLungime() const { return m_regula.doarLungime; }
    // The field's limit of characters, which a paste may go past: the text
    // pasted is kept whole and held with the limit's tip until it fits.
    void limita(int maxim) { m_limita = maxim; }
    // How a message names the text: no number ("12a"), or a number the
    // field does not take ("300" for 0-255, "1.000" a thousand or 1).
    FelTextTinut fel(const QString& text) const
    {
        if (m_regula.lista)
            return FelTextTinut::DinLista;
        if (!m_regula.numar)
            return FelTextTinut::Text;
        return m_regula.format ? FelTextNumar(text, *m_regula.format) : FelTextTinut::Nenumar;
    }
    // Why the text cannot be left in the field ("" when it can).
    QString refuz(const QString& text) const { return m_regula.refuzPlecare(text); }
    // Why a text the program put there is no number of the field ("" when it is).
    QString refuzScris(const QString& text) const
    {
        if (!m_regula.format)
            return refuz(text);
        const NumarCitit n = CitesteNumar(text, *m_regula.format);
        return n.gol || n.ok() ? QString() : n.motiv;
    }
    // Why the text the clerk typed, still shown, cannot be left ("" when it
    // can, or when the program put the text there).
    QString motivTastat() const { return motiv(); }

    // False while the field holds a typed text that is not a value of it
    // (the field says so); true otherwise.
    bool incheie()
    {
        if (motiv().isEmpty())
            return true;
        QApplication::beep();
        arataSfat();
        return false;
    }

    // Enter while the field holds its text: the message naming the field
    // that OK gives (EnterCaOk), else the tip. False while held.
    bool incheieLaEnter()
    {
        if (motiv().isEmpty())
            return true;
        if (EnterCaOk(m_tinta))
            refuzaOk();
        else
            incheie();
        return false;
    }

protected:
    bool eventFilter(QObject* obj, QEvent* event) override
    {
        // A field on its way out still tells its focus leaving, from
        // ~QWidget, when it is no longer a line edit (or combo): nothing of
        // it may be read then.
        if (obj->metaObject() != m_tintaMeta)
            return false;
        switch (event->type()) {
        case QEvent::FocusIn:
            if (motiv().isEmpty())
                m_tinut = m_camp ? m_camp->text() : QString();
            actualizeaza();
            break;
        case QEvent::FocusOut: {
            if (motiv().isEmpty())
                break;
            const Qt::FocusReason cum = static_cast<QFocusEvent*>(event)->reason();
            if (cum == Qt::ActiveWindowFocusReason || cum == Qt::PopupFocusReason)
                break;
            // Left by the mouse (the press is refused too) or by the program:
            // the focus comes back, and the field does not see it go.
            // The tip comes back with it: the focus going and coming closed it,
            // and a click elsewhere says at once why nothing else is reached.
            QTimer::singleShot(0, this, [this] {
                if (m_camp && !motiv().isEmpty() && !m_camp->hasFocus()) {
                    m_tinta->setFocus(Qt::OtherFocusReason);
                    arataSfat();
                }
            });
            if (cum != Qt::MouseFocusReason)
                arataSfat();
            return true;
        }
        case QEvent::ShortcutOverride:
            // Alt keys come to the field while it waits (Alt+O would save).
            if (!motiv().isEmpty() && (static_cast<QKeyEvent*>(event)->modifiers() & Qt::AltModifier)) {
                event->accept();
                return true;
            }
            break;
        case QEvent::KeyPress: {
            if (motiv().isEmpty())
                break;
            auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Escape) {
                QToolTip::hideText();
                if (isCellEditor(m_camp)) {
                    // The grid drops the edit: the cell keeps what it held.
                    m_tastat = QString();
                    actualizeaza();
                    return false;
                }
                if (m_camp) {
                    m_camp->setText(m_tinut);
                    // The text given back is no typing: a completion list
                    // of what was typed goes with it, or it would keep the keys.
                    if (QCompleter* c = m_camp->completer(); c && c->popup() && c->popup()->isVisible())
                        c->popup()->hide();
                }
                return true;
            }
            // A key that presses a button of the window (its Alt key, Enter
            // on the field before OK): the button says which field holds it.
            const int k = key->key();
            if (((key->modifiers() & Qt::AltModifier) && ApasaButon(m_tinta, key))
                || ((k == Qt::Key_Return || k == Qt::Key_Enter) && EnterCaOk(m_tinta))) {
                refuzaOk();
                return true;
            }
            // A list's keys that open it or move to another row choose a row,
            // which ends the text held.
            if (m_regula.lista && (opensList(key) || k == Qt::Key_Up || k == Qt::Key_Down || k == Qt::Key_PageUp
                                   || k == Qt::Key_PageDown))
                break;
            // The keys that leave the field (the arrows leave a grid's cell).
            if (k == Qt::Key_Tab || k == Qt::Key_Backtab || k == Qt::Key_Return || k == Qt::Key_Enter
                || k == Qt::Key_Up || k == Qt::Key_Down || k == Qt::Key_PageUp || k == Qt::Key_PageDown
                || (key->modifiers() & Qt::AltModifier)) {
                QApplication::beep();
                arataSfat();
                return true;
            }
            break;
        }
        default:
            break;
        }
        return false;
    }

private:
    // Why the field may not be left: the text the clerk typed, still shown,
    // is not a value of the field ("" when it is, or is empty).
    QString motiv() const
    {
        if (!m_camp || m_tastat.isNull() || m_camp->text() != m_tastat)
            return {};
        const QString m = m_regula.refuzPlecare(m_tastat);
        return m.isEmpty() ? motivLimita(m_tastat) : m;
    }

    QString motivLimita(const QString& text) const
    {
        return m_limita > 0 && text.size() > m_limita ? TextLimita(m_limita) : QString();
    }

    void actualizeaza()
    {
        if (m_camp && m_camp->text() != m_tastat)
            m_tastat = QString(); // put there by the program
        m_bariera->activa(m_camp && m_camp->hasFocus() && !motiv().isEmpty());
    }

    void arataSfat(QString text = {})
    {
        if (text.isEmpty())
            text = motiv();
        if (!m_camp || text.isEmpty())
            return;
        // A list's tip names the list, as its message does: the tip may stand
        // over another field (over a button's row it would take the click).
        if (m_regula.lista)
            text = MesajCampTinut(m_tinta, m_camp->text(), text, FelTextTinut::DinLista);
        ArataSfatCamp(m_camp, SfatCuEsc(text));
    }

    // OK pressed while the field holds its text: a message naming the field,
    // then the focus back in it.
    void refuzaOk()
    {
        const QString text = motiv();
        if (!m_camp || text.isEmpty())
            return;
        QToolTip::hideText();
        ui().message(MesajCampTinut(m_tinta, m_camp->text(), text, fel(m_camp->text())));
        if (m_tinta)
            m_tinta->setFocus(Qt::OtherFocusReason);
    }

    QPointer<QLineEdit> m_camp;
    QPointer<QWidget> m_tinta; // the widget that has the focus and the keys: the field, or its combo
    const QMetaObject* m_tintaMeta = nullptr; // its class, while it is whole
    RegulaTastare m_regula;
    Bariera* m_bariera = nullptr;
    QString m_tinut;  // the text when the focus came, for Esc
    QString m_tastat; // the text as the clerk last typed it (null: put there by the program)
    int m_limita = 0; // characters the field takes (0: as its length allows)
};

TastareNumar* tastareNumarDe(QObject* camp)
{
    if (auto* cb = qobject_cast<QComboBox*>(camp); cb && cb->lineEdit())
        camp = cb->lineEdit();
    if (!camp)
        return nullptr;
    QObject* t = camp->findChild<QObject*>(QLatin1String(NumeTastareNumar), Qt::FindDirectChildrenOnly);
    if (!t)
        t = camp->findChild<QObject*>(QLatin1String(NumeTastareLista), Qt::FindDirectChildrenOnly);
    return dynamic_cast<TastareNumar*>(t);
}

bool areTastareProprie(QLineEdit* camp)
{
    const TastareNumar* t = tastareNumarDe(camp);
    // A list shows blanks as typed too: they name no row, and are held.
    return t && !t->doarLungime();
}

// The events by which a text comes into a field from elsewhere: the paste
// keys, the field's menu, the middle button (the X selection), a drop.
bool aduceText(const QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress: return static_cast<const QKeyEvent*>(event)->matches(QKeySequence::Paste);
    case QEvent::Drop: return true;
    case QEvent::MouseButtonRelease: return static_cast<const QMouseEvent*>(event)->button() == Qt::MiddleButton;
    default: return false;
    }
}

// A text pasted into a field with a limit comes whole, never cut at the
// limit (a CNP pasted with a blank lost its last digit): for the event the
// limit is lifted, and a field left longer than its limit is held with the
// limit's tip, as a number field holds a text that is not a number, until
// the clerk shortens it or presses Esc. False when the field has no limit.
bool lipesteIntreg(QLineEdit* le, const std::function<void()>& lipeste)
{
    const int limita = LimitaTastare(le);
    if (limita <= 0 || le->isReadOnly() || isCellEditor(le))
        return false;
    TastareNumar* t = tastareNumarDe(le);
    if (!t) {
        RegulaTastare text;
        text.refuzTastat = [](const QString&) { return QString(); };
        text.refuzPlecare = text.refuzTastat;
        text.numar = false;
        text.doarLungime = true;
        t = new TastareNumar(le, std::move(text));
    }
    t->limita(limita);
    if (le->maxLength() < 32767) {
        // A limit of the line's own becomes one that never cuts. A new
        // length sets the text again, which drops the selection the paste replaces.
        const int inceput = le->selectionStart(), lungime = int(le->selectedText().size()),
                  cursor = le->cursorPosition();
        LimitaTastare(le, limita);
        if (inceput >= 0)
            le->setSelection(cursor == inceput ? inceput + lungime : inceput, cursor == inceput ? -lungime : lungime);
        else
            le->setCursorPosition(cursor);
    }
    lipeste();
    return true;
}

// A paste into `le` (the field watched, or the line of the combo watched)
// by the keys, the middle button, a drop or the field's own menu: it comes
// whole. True when the event was taken.
bool lipireIntreaga(QLineEdit* le, QObject* watched, QEvent* event)
{
    if (aduceText(event))
        // The event goes on to the widget itself (its other filters have seen it).
        return lipesteIntreg(le, [watched, event] { static_cast<QObject*>(watched)->event(event); });
    // The field's menu opens after its event is over: its "Paste" pastes whole.
    if (event->type() == QEvent::ChildPolished && watched == le)
        if (auto* meniu = qobject_cast<QMenu*>(static_cast<QChildEvent*>(event)->child()))
            if (QAction* a = ActiuneLipire(meniu); a && LimitaTastare(le) > 0) {
                QObject::disconnect(a, &QAction::triggered, nullptr, nullptr);
                QPointer<QLineEdit> camp(le);
                QObject::connect(a, &QAction::triggered, le, [camp] {
                    if (camp && !lipesteIntreg(camp, [camp] { camp->paste(); }))
                        camp->paste();
                });
            }
    return false;
}

} // namespace

QString TextPeUnRand(const QString& text, int* cursor)
{
    QString rand = RanduriInBlancuri(text, cursor);
    // A letter written with combining marks ("S" and a comma below) is the
    // letter ("Ș"): the text is kept in its composed form (NFC), so one name
    // is one spelling wherever it is compared or stored. Only a text with a
    // character from U+0300 on can have another form.
    for (const QChar ch : std::as_const(rand))
        if (ch.unicode() >= 0x0300) {
            QString compus = rand.normalized(QString::NormalizationForm_C);
            if (compus != rand) {
                if (cursor)
                    *cursor = int(rand.left(*cursor).normalized(QString::NormalizationForm_C).size());
                rand = std::move(compus);
            }
            break;
        }
    if (rand.trimmed().isEmpty()) {
        rand.clear();
        if (cursor)
            *cursor = 0;
    }
    return rand;
}

QString TextLimita(int maxim)
{
    return QStringLiteral("Campul primeste cel mult %1.").arg(CuNumar(maxim, QStringLiteral("un caracter"), QStringLiteral("caractere")));
}

QString SfatCuEsc(const QString& motiv)
{
    return motiv + QStringLiteral("\nCorectati sau apasati Esc pentru valoarea de dinainte.");
}

QString MesajCampTinut(const QWidget* camp, const QString& text, const QString& motiv, bool numar)
{
    return MesajCampTinut(camp, text, motiv, numar ? FelTextTinut::Nenumar : FelTextTinut::Text);
}

QString MesajCampTinut(const QWidget* camp, const QString& text, const QString& motiv, FelTextTinut fel)
{
    const QString nume = camp ? NumeCamp(camp) : QString();
    return (nume.isEmpty() ? QString() : QStringLiteral("Campul \"%1\": ").arg(nume)) + TextTinut(text, motiv, fel);
}

FieldBehaviour::FieldBehaviour(QWidget* window) : QObject(window) {}

FieldBehaviour* FieldBehaviour::attach(QWidget* window)
{
    auto* fb = new FieldBehaviour(window);
    fb->install(window);
    return fb;
}

void FieldBehaviour::install(QObject* object)
{
    object->installEventFilter(this);
    prepare(object);
    for (QObject* child : object->children())
        if (child->isWidgetType())
            install(child);
}

bool FieldBehaviour::eventFilter(QObject* watched, QEvent* event)
{
    {
        auto* cb = qobject_cast<QComboBox*>(watched);
        QLineEdit* le = cb ? cb->lineEdit() : qobject_cast<QLineEdit*>(watched);
        if (le && (cb || isField(le)) && lipireIntreaga(le, watched, event))
            return true;
    }
    switch (event->type()) {
    case QEvent::Polish:
        prepare(watched);
        break;
    case QEvent::MouseButtonPress:
        if (auto* cb = qobject_cast<QComboBox*>(watched))
            LatimeListaDupaRanduri(cb);
        break;
    case QEvent::Show:
        // The window of a combo's list (a child of the combo, holding its
        // view); asked of that window only, as view() makes it.
        if (auto* cb = qobject_cast<QComboBox*>(watched->parent());
            cb && watched->inherits("QComboBoxPrivateContainer") && cb->view()->parentWidget() == watched)
            RandCurentLaDeschidere(cb);
        break;
    case QEvent::ChildAdded: {
        QObject* child = static_cast<QChildEvent*>(event)->child();
        if (child && child->isWidgetType())
            install(child);
        break;
    }
    case QEvent::FocusIn: {
        // A date field has its own typing, which offers the whole date on entry.
        if (!isField(watched) || qobject_cast<QDateTimeEdit*>(watched))
            break;
        QPointer<QObject> target(watched);
        // Select after the click that gave the focus has placed the cursor.
        QTimer::singleShot(0, this, [target] {
            if (!target)
                return;
            if (auto* le = editorOf(target))
                le->selectAll();
            else if (auto* sb = qobject_cast<QAbstractSpinBox*>(target))
                sb->selectAll();
        });
        break;
    }
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Tab && key->modifiers() == Qt::ControlModifier) {
            if (auto* te = qobject_cast<QTextEdit*>(watched); te && !te->isReadOnly()) {
                te->insertPlainText(QStringLiteral("\t"));
                return true;
            }
            if (auto* pe = qobject_cast<QPlainTextEdit*>(watched); pe && !pe->isReadOnly()) {
                pe->insertPlainText(QStringLiteral("\t"));
                return true;
            }
        }
        if (auto* cb = qobject_cast<QComboBox*>(watched); cb && opensList(key))
            LatimeListaDupaRanduri(cb);
        if (auto* le = qobject_cast<QLineEdit*>(watched))
            semnalizeazaLimita(le, key);
        // An editable combo hands the keys to its line past the line's filters.
        if (auto* cb = qobject_cast<QComboBox*>(watched); cb && cb->lineEdit())
            semnalizeazaLimita(cb->lineEdit(), key);
        if (!isEnter(key))
            break;
        // Enter on a button presses that button.
        if (auto* button = qobject_cast<QPushButton*>(watched)) {
            if (button->isEnabled())
                button->click();
            return true;
        }
        if (isField(watched)) {
            auto* cb = qobject_cast<QComboBox*>(watched);
            if (cb && cb->view() && cb->view()->isVisible())
                break;  // Enter picks from an open list
            // A date only partly typed keeps the focus until it is whole or dropped.
            if (!IncheieTastareDataLaEnter(qobject_cast<QWidget*>(watched)))
                return true;
            if (TastareNumar* t = tastareNumarDe(watched); t && !t->incheieLaEnter())
                return true;
            if (auto* w = qobject_cast<QWidget*>(watched)) {
                // Let the field finish its own editing (combo completion, line edit signals).
                if (auto* le = editorOf(w))
                    emit le->editingFinished();
                // On the last field Enter presses the window's default button;
                // elsewhere it is the same as the clerk pressing Tab.
                QPushButton* ok = isLastField(w) ? defaultButton(w) : nullptr;
                if (ok) {
                    ok->click();
                } else {
                    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
                    QCoreApplication::sendEvent(w, &tab);
                }
            }
            return true;
        }
        break;
    }
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void FieldBehaviour::prepare(QObject* object)
{
    // Only a finished widget can be told apart; a widget still being made is
    // prepared when it is polished before it shows.
    if (auto* le = qobject_cast<QLineEdit*>(object); le && isField(le))
        unRand(le);
    if (auto* date = qobject_cast<QDateTimeEdit*>(object))
        TastareData(date);
    else if (auto* cb = qobject_cast<QComboBox*>(object); cb && cb->isEditable())
        TextDeLaInceput(cb);
    // Tab leaves a box of several lines as it leaves any field; Ctrl+Tab
    // types a tab where one is wanted.
    if (auto* te = qobject_cast<QTextEdit*>(object))
        te->setTabChangesFocus(true);
    else if (auto* pe = qobject_cast<QPlainTextEdit*>(object))
        pe->setTabChangesFocus(true);
}

void FieldBehaviour::capitaliseOnLeave(QLineEdit* field, QString (*fix)(const QString&))
{
    QObject::connect(field, &QLineEdit::editingFinished, field, [field, fix] {
        const QString fixed = fix(field->text());
        if (fixed != field->text())
            field->setText(fixed);
    });
}

void FieldBehaviour::unRand(QLineEdit* field)
{
    // A spin or date box checks its text itself.
    if (field->validator() || qobject_cast<QAbstractSpinBox*>(field->parentWidget()))
        return;
    field->setValidator(new PeUnRand(field));
    if (const QString text = TextPeUnRand(field->text()); text != field->text())
        field->setText(text);
}

void FieldBehaviour::spuneLimita(QLineEdit* field)
{
    new SpuneLimita(field);
}

void FieldBehaviour::digitsOnly(QLineEdit* field, int maxLength)
{
    FormatNumar cod;
    cod.blancuri = false;
    numar(field, cod);
    if (maxLength > 0) {
        LimitaTastare(field, maxLength);
        if (!isCellEditor(field))
            LatimeCampPentru(field, QString(maxLength, u'9')); // a CNP's 13 digits whole
    }
}

QString NumarCelMaiLat(const FormatNumar& format)
{
    int cifre = format.cifre;
    if (format.maxim || format.minim)
        cifre = int(std::max(QString::number(std::abs(format.maxim.value_or(0))).size(),
                             QString::number(std::abs(format.minim.value_or(0))).size()));
    int zecimale = format.zecimale;
    if (cifre == 0 && zecimale > 0) {
        // An amount of lei: 9999999,99.
        cifre = 7;
        zecimale = std::min(zecimale, 2);
    }
    cifre = std::min(cifre, 10);
    if (cifre == 0)
        return {};
    QString proba = format.negativ || format.minim.value_or(0) < 0 ? QStringLiteral("-") : QString();
    proba += QString(cifre, u'9');
    if (zecimale > 0)
        proba += u',' + QString(zecimale, u'9');
    return proba;
}

void FieldBehaviour::numar(QLineEdit* field, const FormatNumar& format)
{
    delete tastareNumarDe(field);
    new TastareNumar(field, regulaNumar(format));
    // A full field would cut the text typed ("48,5" in two places is 48).
    LimitaTastare(field, 0);
    // The widest number shown whole; a cell's editor is as wide as its cell.
    if (const QString proba = NumarCelMaiLat(format); !proba.isEmpty() && !isCellEditor(field))
        LatimeCampPentru(field, proba);
}

namespace {

bool areSeparator(const QString& text)
{
    return text.contains(u',') || text.contains(u'.');
}

QLineEdit* casutaZecimale(const QLineEdit* intregi)
{
    return intregi ? qobject_cast<QLineEdit*>(intregi->property(CasutaZecimale).value<QObject*>()) : nullptr;
}

// The "," typed after the whole part moves on to the decimals box.
class DouaCasute : public QObject {
public:
    DouaCasute(QLineEdit* intregi, QLineEdit* zecimale) : QObject(intregi), m_intregi(intregi), m_zecimale(zecimale)
    {
        intregi->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress || !m_intregi || !m_zecimale)
            return false;
        if (static_cast<QKeyEvent*>(event)->text() != QLatin1String(","))
            return false;
        // Typed over a number that has its comma already, or a text held,
        // the comma is the field's to judge.
        QString ramas = m_intregi->text();
        if (m_intregi->hasSelectedText())
            ramas.remove(m_intregi->selectionStart(), m_intregi->selectedText().size());
        if (areSeparator(ramas) || TineTextTastat(m_intregi))
            return false;
        m_zecimale->setFocus(Qt::TabFocusReason);
        return true;
    }

private:
    QPointer<QLineEdit> m_intregi, m_zecimale;
};

} // namespace

void FieldBehaviour::numarInDouaCasute(QLineEdit* intregi, QLineEdit* zecimale, const FormatNumar& format)
{
    numar(intregi, format);
    digitsOnly(zecimale, format.zecimale);
    intregi->setProperty(CasutaZecimale, QVariant::fromValue(static_cast<QObject*>(zecimale)));
    new DouaCasute(intregi, zecimale);
    QObject::connect(intregi, &QLineEdit::editingFinished, intregi, [intregi] { NumarInCasute(intregi); });
}

void NumarInCasute(QLineEdit* intregi)
{
    QLineEdit* zecimale = casutaZecimale(intregi);
    const TastareNumar* t = tastareNumarDe(intregi);
    const QString text = intregi->text().trimmed();
    if (!zecimale || !t || !t->format() || TineTextTastat(intregi) || !areSeparator(text)
        || !CitesteNumar(text, *t->format()).ok())
        return;
    const qsizetype virgula = std::max(text.indexOf(u','), text.indexOf(u'.'));
    const QString lei = text.left(virgula), dupa = text.mid(virgula + 1);
    intregi->setText(lei.isEmpty() ? QStringLiteral("0") : lei);
    zecimale->setText(dupa.isEmpty() ? QString(t->format()->zecimale, u'0') : dupa);
}

QString TextDouaCasute(const QLineEdit* intregi)
{
    const QLineEdit* zecimale = casutaZecimale(intregi);
    if (!zecimale || areSeparator(intregi->text()))
        return intregi->text();
    return intregi->text().trimmed() + u',' + zecimale->text().trimmed();
}

void FieldBehaviour::cod(QLineEdit* field, FelCod fel)
{
    delete tastareNumarDe(field);
    new TastareNumar(field, regulaCod(fel));
}

namespace {

RegulaTastare regulaLista(std::function<bool(const QString&)> numesteRand)
{
    // An empty text is no choice; any other text names a row or is held, a
    // blank too: a row is never chosen for a text that does not name it.
    const auto refuz = [numesteRand = std::move(numesteRand)](const QString& text) -> QString {
        if (text.isEmpty() || numesteRand(text))
            return {};
        return QStringLiteral("\"%1\" nu este in lista: alegeti unul din randurile ei.").arg(text);
    };
    RegulaTastare r;
    // Blanks alone never grow into a row: held as they are typed.
    r.refuzTastat = [refuz](const QString& text) { return text.trimmed().isEmpty() ? refuz(text) : QString(); };
    r.refuzPlecare = refuz;
    r.numar = false;
    r.lista = true;
    return r;
}

} // namespace

void FieldBehaviour::dinLista(QComboBox* cbo, std::function<bool(const QString&)> numesteRand)
{
    QLineEdit* le = cbo ? cbo->lineEdit() : nullptr;
    if (!le || tastareNumarDe(le))
        return;
    new TastareNumar(le, regulaLista(std::move(numesteRand)));
}

void FieldBehaviour::oriceText(QComboBox* cbo)
{
    QLineEdit* le = cbo ? cbo->lineEdit() : nullptr;
    if (!le)
        return;
    if (QObject* t = le->findChild<QObject*>(QLatin1String(NumeTastareLista), Qt::FindDirectChildrenOnly))
        delete t;
}

bool NumereCorecte(QWidget* fereastra)
{
    for (QObject* o : fereastra->findChildren<QObject*>(QLatin1String(NumeTastareNumar))) {
        auto* t = dynamic_cast<TastareNumar*>(o);
        auto* camp = t ? qobject_cast<QLineEdit*>(t->parent()) : nullptr;
        if (!camp || !camp->isEnabled() || camp->isHidden())
            continue;
        // A code of letters or dots is judged as typed: a stored one stays as
        // it was; a number the program put there is read as the program writes.
        QString motiv = t->motivTastat();
        if (motiv.isEmpty() && t->numar())
            motiv = t->refuzScris(camp->text());
        if (motiv.isEmpty())
            continue;
        QWidget* tinta = camp;
        if (auto* cb = qobject_cast<QComboBox*>(camp->parentWidget()); cb && cb->lineEdit() == camp)
            tinta = cb;
        ui().message(MesajCampTinut(tinta, camp->text(), motiv, t->fel(camp->text())));
        camp->setFocus();
        return false;
    }
    return TexteInLimita(fereastra);
}

bool TexteInLimita(QWidget* fereastra)
{
    for (QObject* o : fereastra->findChildren<QObject*>(QLatin1String(NumeLimitaTastare))) {
        auto* f = dynamic_cast<FiltruLimita*>(o);
        QLineEdit* camp = f ? f->camp() : nullptr;
        // A longer stored text the clerk left as it was is written back whole.
        if (!camp || !camp->isEnabled() || camp->isHidden() || camp->isReadOnly() || !camp->isModified()
            || camp->text().size() <= f->limita)
            continue;
        QWidget* tinta = camp;
        if (auto* cb = qobject_cast<QComboBox*>(camp->parentWidget()); cb && cb->lineEdit() == camp)
            tinta = cb;
        ui().message(MesajCampTinut(tinta, camp->text(), TextLimita(f->limita), false));
        camp->setFocus();
        return false;
    }
    return true;
}

void LimitaTastare(QLineEdit* camp, int limita)
{
    FiltruLimita* f = filtruLimita(camp);
    camp->setMaxLength(32767); // lengthened only: the text stays whole
    if (limita <= 0 || limita >= 32767) {
        delete f;
        return;
    }
    if (!f)
        f = new FiltruLimita(camp);
    f->limita = limita;
}

int LimitaTastare(const QLineEdit* camp)
{
    if (const FiltruLimita* f = filtruLimita(camp))
        return f->limita;
    return camp->maxLength() < 32767 ? camp->maxLength() : 0;
}

bool IncheieTastareNumar(QWidget* camp)
{
    TastareNumar* t = tastareNumarDe(camp);
    return !t || t->incheie();
}

std::optional<Currency> ValoareNumar(QWidget* camp)
{
    const TastareNumar* t = tastareNumarDe(camp);
    // A code of digits ("050", a CNP) is no number: "050" is not "50".
    if (!t || !t->numar() || !t->format() || !t->format()->blancuri)
        return std::nullopt;
    return CitesteNumar(t->textLuat(), *t->format()).valoare;
}

QString TextLuat(QWidget* camp)
{
    if (const TastareNumar* t = tastareNumarDe(camp))
        return t->textLuat();
    const QLineEdit* le = editorOf(camp);
    return le ? le->text() : QString();
}

bool TineTextTastat(QWidget* camp)
{
    TastareNumar* t = tastareNumarDe(camp);
    return t && !t->motivTastat().isEmpty();
}

bool EnterCaOk(QWidget* camp)
{
    return camp && !isCellEditor(camp) && defaultButton(camp);
}

void LatimeCampPentru(QLineEdit* camp, const QString& proba)
{
    const QFontMetrics fm(camp->font());
    // A line edit keeps two pixels each side of its text and one for the
    // cursor, beside its text margins; the style adds the frame.
    const QMargins m = camp->textMargins();
    const int text = fm.horizontalAdvance(proba) + 2 * 2 + 1 + m.left() + m.right();
    QStyleOptionFrame o;
    o.initFrom(camp);
    o.lineWidth = camp->hasFrame() ? camp->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &o, camp) : 0;
    const int latime = camp->style()->sizeFromContents(QStyle::CT_LineEdit, &o, QSize(text, fm.height()), camp).width();
    camp->setMinimumWidth(std::max(camp->minimumWidth(), latime));
    camp->setProperty(ProbaLatime, proba);
}

void LatimeListaDupaRanduri(QComboBox* cbo)
{
    QAbstractItemView* v = cbo ? cbo->view() : nullptr;
    if (!v)
        return;
    const QFontMetrics fm(v->font());
    int text = 0;
    for (int i = 0, n = cbo->count(); i < n; ++i)
        text = std::max(text, fm.horizontalAdvance(cbo->itemText(i)));
    if (text == 0) {
        v->setMinimumWidth(0);
        return;
    }
    // The row's own margins, the list's frame and, for a long list, its scroll bar.
    const int margini = 2 * (v->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, v) + 1)
        + 2 * v->frameWidth() + fm.averageCharWidth() * 2;
    const int bara = cbo->count() > cbo->maxVisibleItems()
        ? v->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, v->verticalScrollBar())
        : 0;
    int latime = text + margini + bara;
    if (const QScreen* ecran = cbo->screen())
        latime = std::min(latime, ecran->availableGeometry().width());
    v->setMinimumWidth(latime);
}

namespace {

// Brings the combo's editor back to the start of its text and keeps the tool
// tip showing the whole text while it does not fit. The combo and its editor
// are held as plain objects and looked at as widgets only while they are
// whole: a combo being destroyed sends its editor's events to this filter.
class InceputText : public QObject {
public:
    explicit InceputText(QComboBox* cbo) : QObject(cbo), m_obiect(cbo), m_sugestie(cbo->toolTip())
    {
        setObjectName(QStringLiteral("InceputText"));
        cbo->installEventFilter(this);
        if (QLineEdit* le = cbo->lineEdit()) {
            m_linie = le;
            le->installEventFilter(this);
        }
        connect(cbo, &QComboBox::currentTextChanged, this, [this] { aplica(false); });
    }

    // A text the program set (a row chosen, a record shown) or a field left
    // shows from its start; a text being typed keeps its cursor, also where
    // the one-line rule made a typed no-break space a blank (the line counts
    // that as set, not typed): the start comes when the field is left.
    void aplica(bool parasit)
    {
        QComboBox* cbo = qobject_cast<QComboBox*>(m_obiect);
        if (!cbo)
            return;
        QLineEdit* le = cbo->lineEdit();
        const bool inLucru = cbo->hasFocus() || (le && le->hasFocus());
        if (le && (parasit ? !inLucru : !le->isModified() && !inLucru))
            le->setCursorPosition(0);
        const QString text = cbo->currentText();
        const int loc = le ? le->width() - 8 : cbo->width() - 24;
        const bool intreg = text.isEmpty() || cbo->fontMetrics().horizontalAdvance(text) <= loc;
        // A tool tip the window set itself stays while the text fits.
        if (cbo->toolTip() != m_pus)
            m_sugestie = cbo->toolTip();
        m_pus = intreg ? m_sugestie : text;
        cbo->setToolTip(m_pus);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if ((watched == m_obiect || watched == m_linie.data())
            && (event->type() == QEvent::FocusOut || event->type() == QEvent::Resize || event->type() == QEvent::Show))
            aplica(true);
        return QObject::eventFilter(watched, event);
    }

private:
    QObject* m_obiect;
    QPointer<QObject> m_linie;
    QString m_sugestie;
    QString m_pus;
};

} // namespace

void TextDeLaInceput(QComboBox* cbo)
{
    if (!cbo || cbo->findChild<InceputText*>(QStringLiteral("InceputText"), Qt::FindDirectChildrenOnly))
        return;
    new InceputText(cbo);
}


} // namespace kestrova
