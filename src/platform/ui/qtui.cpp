#include "platform/ui/qtui.h"

#include "platform/currency/currency.h"
#include "platform/ini/jurnal.h"
#include "platform/ui/bariera.h"
#include "platform/ui/exceptie.h"
#include "platform/ui/fieldbehaviour.h"
#include "platform/ui/textsimplu.h"

#include <QApplication>
#include <QColorDialog>
#include <QDialog>
#include <QDesktopServices>
#include <QDir>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QGridLayout>
#include <QLabel>
#include <QScreen>
#include <QScrollArea>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeDatabase>
#include <QProcess>
#include <QProgressDialog>
#include <QPointer>
#include <QPushButton>
#include <QStandardPaths>
#include <QStyle>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <memory>

namespace kestrova {

namespace {
std::unique_ptr<Ui>& current()
{
    static std::unique_ptr<Ui> service;
    return service;
}

// How long the opener is watched for a failure before it counts as started.
constexpr int OpenerWaitMs = 1500;

// The label of a progress window keeps the size the window was made with:
// a text wraps inside its width, on at most three lines, and one longer than
// that ends in "..." with its whole in the tool tip. A new label never
// resizes the window, so "Renunt" stays under the pointer.
class EtichetaProgres : public QLabel {
public:
    explicit EtichetaProgres(const QString& text)
    {
        setWordWrap(true);
        const QFontMetrics fm(font());
        const int latime = std::clamp(fm.horizontalAdvance(text) + 2, fm.averageCharWidth() * 50,
                                      fm.averageCharWidth() * 80);
        m_marime = QSize(latime, fm.lineSpacing() * Randuri);
    }
    QSize sizeHint() const override { return m_marime; }
    QSize minimumSizeHint() const override { return m_marime; }

    // The text as it fits the label.
    QString potrivit(const QString& text) const
    {
        const QFontMetrics fm(font());
        const int latime = testAttribute(Qt::WA_Resized) ? std::min(width(), m_marime.width()) : m_marime.width();
        const QRect cutie(0, 0, std::max(latime, 1), 1 << 20);
        const auto incape = [&](const QString& t) {
            const QRect r = fm.boundingRect(cutie, Qt::TextWordWrap, t);
            return r.height() <= m_marime.height() && r.width() <= cutie.width(); // a word too long for a line too
        };
        if (incape(text))
            return text;
        const QString puncte(QChar(0x2026));
        qsizetype jos = 0, sus = text.size();
        while (jos < sus) {
            const qsizetype mijloc = (jos + sus + 1) / 2;
            if (incape(text.left(mijloc) + puncte))
                jos = mijloc;
            else
                sus = mijloc - 1;
        }
        return text.left(jos).trimmed() + puncte;
    }

private:
    static constexpr int Randuri = 3;
    QSize m_marime;
};

// A progress window steps aside while a dialog of this service opened
// after it is up: the dialog is what the clerk answers, and the progress
// window (application-modal, showing itself from its own timer once the task
// has run half a second) would otherwise come up over it, take its keys and
// clicks and give Enter to "Renunt". It comes back once the dialog is closed.
class FereastraProgres : public QProgressDialog {
public:
    FereastraProgres(const QString& label, int maximum, QWidget* parent);
    ~FereastraProgres() override;

    // The label's text, fitted to the label (EtichetaProgres).
    void eticheta(const QString& text)
    {
        const QString potrivit = m_eticheta->potrivit(text);
        m_eticheta->setToolTip(potrivit == text ? QString() : text);
        setLabelText(potrivit);
    }

    void setVisible(bool visible) override
    {
        if (visible && deasupra()) {
            // Its own timer, or a step, would show it over the dialog.
            m_deArata = true;
            return;
        }
        if (!visible)
            m_deArata = false;
        QProgressDialog::setVisible(visible);
    }

    // A dialog opened over it: it hides until the dialog is answered.
    void inLaturi()
    {
        if (!deasupra() || !isVisible())
            return;
        QProgressDialog::setVisible(false);
        m_deArata = true;
    }
    // A dialog closed: it comes back once nothing it was under is open,
    // when the program next handles its events (a task that goes on steps
    // at once; one that ends at once has told its last step, or hidden it,
    // by then, and it never flashes).
    void revino()
    {
        if (m_deArata && !deasupra())
            QTimer::singleShot(0, this, [this] {
                if (m_deArata && !deasupra() && (maximum() == 0 || value() < maximum())) {
                    m_deArata = false;
                    QProgressDialog::setVisible(true);
                }
            });
    }

private:
    // Whether a dialog opened after it is up now.
    bool deasupra() const;

    int m_nivel; // the dialogs of the service that were open when it was made: those are under it
    bool m_deArata = false;
    EtichetaProgres* m_eticheta = nullptr;
};

// The dialogs of the service open now, nested, and the progress windows alive.
int dialogeDeschise = 0;
QList<FereastraProgres*>& ferestreProgres()
{
    static QList<FereastraProgres*> f;
    return f;
}

FereastraProgres::FereastraProgres(const QString& label, int maximum, QWidget* parent)
    : QProgressDialog(label, QStringLiteral("Renunt"), 0, maximum, parent), m_nivel(dialogeDeschise)
{
    m_eticheta = new EtichetaProgres(label);
    m_eticheta->setAlignment(
        Qt::Alignment(style()->styleHint(QStyle::SH_ProgressDialog_TextLabelAlignment, nullptr, this)));
    setLabel(m_eticheta);
    eticheta(label);
    ferestreProgres().append(this);
}

FereastraProgres::~FereastraProgres()
{
    ferestreProgres().removeOne(this);
}

bool FereastraProgres::deasupra() const
{
    return dialogeDeschise > m_nivel;
}

// A dialog of the service for as long as it lives: the progress windows
// step aside while it is open and come back after.
class DialogDeschis {
public:
    DialogDeschis()
    {
        ++dialogeDeschise;
        for (FereastraProgres* p : ferestreProgres())
            p->inLaturi();
    }
    ~DialogDeschis()
    {
        --dialogeDeschise;
        for (FereastraProgres* p : ferestreProgres())
            p->revino();
    }
    DialogDeschis(const DialogDeschis&) = delete;
    DialogDeschis& operator=(const DialogDeschis&) = delete;
};

// The window a dialog opens over: the active one, or, when that is a
// progress window (which steps aside while the dialog is open), the window
// under it.
QWidget* parentWindow()
{
    QWidget* w = QApplication::activeWindow();
    while (w && dynamic_cast<FereastraProgres*>(w))
        w = w->parentWidget() ? w->parentWidget()->window() : nullptr;
    return w;
}

// A box always has a title: the one asked for, else the title of the window
// it opens over, else what kind of box it is.
QString TitluCaseta(const QString& titlu, QWidget* peste, MsgIcon fel = MsgIcon::None)
{
    if (!titlu.trimmed().isEmpty())
        return titlu;
    if (peste && !peste->windowTitle().trimmed().isEmpty())
        return peste->windowTitle();
    switch (fel) {
    case MsgIcon::Critical: return QStringLiteral("Eroare");
    case MsgIcon::Warning: return QStringLiteral("Atentie");
    case MsgIcon::Question: return QStringLiteral("Intrebare");
    default: return QStringLiteral("Mesaj");
    }
}

// Debian ships no Romanian translation of Qt's own dialogs: the texts of
// their buttons and labels are set here. Da and Nu answer their letter too.
const QString TextDa = QStringLiteral("&Da");
const QString TextNu = QStringLiteral("&Nu");
const QString TextOK = QStringLiteral("OK");
const QString TextAnulare = QStringLiteral("Anulare");
const QString TextReincercare = QStringLiteral("Reincercare");

void TexteRomanesti(QMessageBox& box)
{
    const std::pair<QMessageBox::StandardButton, const QString*> texte[] = {
        {QMessageBox::Yes, &TextDa},          {QMessageBox::No, &TextNu},
        {QMessageBox::Ok, &TextOK},           {QMessageBox::Cancel, &TextAnulare},
        {QMessageBox::Retry, &TextReincercare},
    };
    for (const auto& [buton, text] : texte)
        if (QAbstractButton* b = box.button(buton))
            b->setText(*text);
}

// The OK and Cancel of a dialog's own button box.
void TexteRomanesti(QDialogButtonBox* butoane)
{
    if (!butoane)
        return;
    if (QPushButton* b = butoane->button(QDialogButtonBox::Ok))
        b->setText(TextOK);
    if (QPushButton* b = butoane->button(QDialogButtonBox::Cancel))
        b->setText(TextAnulare);
}

// Qt's own file dialog (the same on every desktop) with Romanian labels.
void PregatesteFisiere(QFileDialog& d, const QString& titlu, const QString& accept)
{
    d.setOption(QFileDialog::DontUseNativeDialog, true);
    d.setWindowTitle(titlu);
    d.setLabelText(QFileDialog::LookIn, QStringLiteral("Cauta in:"));
    d.setLabelText(QFileDialog::FileName, QStringLiteral("Nume fisier:"));
    d.setLabelText(QFileDialog::FileType, QStringLiteral("Tip fisier:"));
    d.setLabelText(QFileDialog::Accept, accept);
    d.setLabelText(QFileDialog::Reject, TextAnulare);
    // The names alone: the detailed view's column titles would be English.
    d.setViewMode(QFileDialog::List);
}

// A path in a message stays on one line: the characters of a word that
// holds a slash or a backslash are joined so the box never breaks it.
QString CaiIntregi(const QString& text)
{
    static const QChar Lipire(0x2060); // word joiner
    QString out;
    out.reserve(text.size());
    qsizetype inceput = 0;
    while (inceput < text.size()) {
        qsizetype sfarsit = inceput;
        while (sfarsit < text.size() && !text.at(sfarsit).isSpace())
            ++sfarsit;
        const QStringView cuvant = QStringView(text).mid(inceput, sfarsit - inceput);
        const bool cale = cuvant.contains(u'/') || cuvant.contains(u'\\');
        for (qsizetype i = 0; i < cuvant.size(); ++i) {
            out += cuvant.at(i);
            if (cale && i + 1 < cuvant.size() && !cuvant.at(i).isHighSurrogate())
                out += Lipire;
        }
        while (sfarsit < text.size() && text.at(sfarsit).isSpace())
            out += text.at(sfarsit++);
        inceput = sfarsit;
    }
    return out;
}

// The field that had the focus before a box opened gets it back when the
// box closes, in its own window, so the clerk goes on where he was (and a
// key such as Alt+O reaches that window's buttons, not a stray field).
class FocusInapoi {
public:
    FocusInapoi() : m_camp(QApplication::focusWidget()) {}
    ~FocusInapoi()
    {
        if (!m_camp || !m_camp->isVisible() || !m_camp->isEnabled())
            return;
        if (QWidget* fereastra = m_camp->window(); fereastra && fereastra != QApplication::activeWindow())
            fereastra->activateWindow();
        m_camp->setFocus(Qt::OtherFocusReason);
    }
    FocusInapoi(const FocusInapoi&) = delete;
    FocusInapoi& operator=(const FocusInapoi&) = delete;

private:
    QPointer<QWidget> m_camp;
};

QString AlegeFisier(QFileDialog& d)
{
    if (d.exec() != QDialog::Accepted)
        return {};
    const QStringList alese = d.selectedFiles();
    return alese.isEmpty() ? QString() : alese.first();
}
} // namespace

namespace {
// Every program and test that makes windows uses the Ui service, so the
// labels' plain text comes with it, from the application's start.
void TextSimpluLaPornire()
{
    InstaleazaTextSimplu(*QCoreApplication::instance());
}
} // namespace
Q_COREAPP_STARTUP_FUNCTION(TextSimpluLaPornire)

Ui& ui()
{
    auto& s = current();
    if (!s)
        s = std::make_unique<QtUi>();
    return *s;
}

std::unique_ptr<Ui> setUi(std::unique_ptr<Ui> service)
{
    auto old = std::move(current());
    current() = std::move(service);
    return old;
}

QString TextEroare(int number, const QString& description, const QString& source)
{
    QString jurnal = description;
    if (number != 0)
        jurnal = QStringLiteral("Eroarea %1: ").arg(number) + jurnal;
    if (!source.isEmpty())
        jurnal += QStringLiteral(" [") + source + u']';
    JurnalizeazaEroare(jurnal);
    return description;
}

QString TextExceptie(const std::exception& e)
{
    JurnalizeazaEroare(QStringLiteral("Exceptie: ") + QString::fromUtf8(e.what()));
    if (dynamic_cast<const CurrencyOverflow*>(&e))
        return QStringLiteral("O suma a iesit prea mare pentru program, asa ca lucrarea s-a oprit. Verificati sumele "
                              "introduse si incercati din nou.");
    return QStringLiteral("Lucrarea s-a oprit din cauza unei erori neasteptate a programului. Incercati din nou; daca "
                          "se repeta, chemati persoana care se ocupa de calculatoare.");
}

void showError(int number, const QString& description, const QString& source)
{
    ui().message(TextEroare(number, description, source));
}

// The lines a message box shows at most; a longer text goes to the details.
constexpr qsizetype RanduriMesaj = 30;

// What a box shows of a text longer than RanduriMesaj lines, the whole text
// being in its details. A question and the counts that decide it are the
// lines of the text; its long lists are the runs of lines that begin with
// "- ". Every other line stays, and each list is cut to its first lines,
// as many as fit, followed by how many more there are. A text with too
// few such lists shows its start and its last paragraph (where a question
// ends), the lines between counted.
QString TextVazut(const QStringList& randuri)
{
    const QString inca = QStringLiteral("...\nInca %1 randuri: apasati \"Detalii...\".");
    struct Lista {
        qsizetype inceput, lungime;
    };
    QList<Lista> liste;
    for (qsizetype i = 0; i < randuri.size(); ++i)
        if (randuri[i].startsWith(QStringLiteral("- "))) {
            if (liste.isEmpty() || liste.last().inceput + liste.last().lungime != i)
                liste.append({i, 0});
            ++liste.last().lungime;
        }
    qsizetype inListe = 0;
    for (const Lista& l : liste)
        inListe += l.lungime;
    // The most lines of each list that let the text fit: a list cut takes
    // two lines more (the dots and the count).
    const auto randuriCu = [&](qsizetype k) {
        qsizetype n = randuri.size() - inListe;
        for (const Lista& l : liste)
            n += l.lungime <= k ? l.lungime : k + 2;
        return n;
    };
    qsizetype k = randuri.size();
    while (k >= 0 && randuriCu(k) > RanduriMesaj)
        --k;
    QStringList vazut;
    if (k >= 0 && !liste.isEmpty()) {
        qsizetype i = 0;
        for (const Lista& l : liste) {
            while (i < l.inceput)
                vazut << randuri[i++];
            for (qsizetype j = 0; j < l.lungime && j < k; ++j)
                vazut << randuri[i + j];
            if (l.lungime > k)
                vazut << inca.arg(l.lungime - k);
            i += l.lungime;
        }
        while (i < randuri.size())
            vazut << randuri[i++];
        return vazut.join(u'\n');
    }
    // The start, and the last paragraph when it is short.
    qsizetype coada = randuri.size();
    while (coada > 0 && !randuri[coada - 1].trimmed().isEmpty())
        --coada;
    if (coada == 0 || randuri.size() - coada > RanduriMesaj / 3)
        coada = randuri.size() - 1;
    // The start, the dots and the count, a blank line, the last paragraph.
    vazut = randuri.first(RanduriMesaj - 3 - (randuri.size() - coada));
    vazut << inca.arg(coada - vazut.size()) << QString();
    vazut << randuri.mid(coada);
    return vazut.join(u'\n');
}

namespace {

// What a window's frame and title bar take of the screen's height, beyond
// the window itself.
constexpr int CadruFereastra = 40;
// The height of a message box's details when shown (Qt's own).
constexpr int InaltimeDetalii = 110;

// A message box fits its screen with its buttons in sight: a text that
// would make it taller is laid out wider, up to the widest box Qt lays out
// on that screen, and what is still too tall scrolls inside the box.
// Called once the box has its text, icon and buttons.
void IncapePeEcran(QMessageBox& box)
{
    auto* eticheta = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    auto* grila = qobject_cast<QGridLayout*>(box.layout());
    const QScreen* ecran = box.parentWidget() ? box.parentWidget()->screen() : QGuiApplication::primaryScreen();
    if (!eticheta || !grila || !ecran)
        return;
    const QRect loc = ecran->availableGeometry();
    // As QMessageBox lays itself out: its text wraps at the soft limit, and
    // the box is never wider than the hard one.
    const int latimeEcran = ecran->geometry().width();
    const int moale = std::min(latimeEcran / 2, 500);
    const int tare = latimeEcran <= 1024 ? latimeEcran : std::min(latimeEcran - 480, 1000);
    const int inalt = loc.height() - CadruFereastra - (box.detailedText().isEmpty() ? 0 : InaltimeDetalii);
    const auto inaltimeCu = [&](int latimeText) {
        eticheta->setWordWrap(true);
        eticheta->setMinimumWidth(latimeText);
        grila->invalidate();
        grila->activate();
        const int latime = std::max(moale, grila->totalMinimumSize().width());
        return grila->hasHeightForWidth() ? grila->totalHeightForWidth(latime) : grila->totalMinimumSize().height();
    };
    if (inaltimeCu(0) <= inalt) {
        eticheta->setMinimumWidth(0);
        return;
    }
    // The widest text the box allows: the hard limit less what stands
    // beside the text (the icon, the margins).
    const int proba = 100;
    inaltimeCu(proba);
    const int alaturi = std::max(0, grila->totalMinimumSize().width() - proba);
    const int lat = std::max(proba, tare - alaturi);
    for (int w = std::min(moale, lat); w <= lat; w += 20)
        if (inaltimeCu(w) <= inalt)
            return;
    if (inaltimeCu(lat) <= inalt)
        return;
    // Still too tall at its widest: the text scrolls in the height left.
    const int ramas = inalt - (inaltimeCu(lat) - eticheta->heightForWidth(lat));
    int rand = 0, coloana = 0, randuri = 1, coloane = 1;
    grila->getItemPosition(grila->indexOf(eticheta), &rand, &coloana, &randuri, &coloane);
    grila->removeWidget(eticheta);
    auto* derulare = new QScrollArea(&box);
    derulare->setObjectName(QStringLiteral("derulareMesaj"));
    derulare->setFrameShape(QFrame::NoFrame);
    derulare->setWidgetResizable(true);
    derulare->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    const int bara = derulare->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    eticheta->setMinimumWidth(lat - bara);
    derulare->setWidget(eticheta);
    derulare->setFixedSize(lat, std::max(ramas, 3 * eticheta->fontMetrics().height()));
    grila->addWidget(derulare, rand, coloana, randuri, coloane);
}

} // namespace

Answer QtUi::ask(const QString& text, MsgButtons buttons, MsgIcon icon, const QString& title,
                 std::optional<Answer> defaultButton)
{
    const DialogDeschis deschis;
    QMessageBox box(parentWindow());
    // A box of fixed size: no maximise button.
    box.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                       | Qt::WindowCloseButtonHint);
    box.setWindowTitle(TitluCaseta(title, box.parentWidget(), icon));
    // A long list (the families an import left out, say) would make a box
    // taller than the screen: the box shows its start and the whole text in
    // the details, which scroll.
    const QStringList randuri = text.split(u'\n');
    if (randuri.size() > RanduriMesaj) {
        box.setText(CaiIntregi(TextVazut(randuri)));
        box.setDetailedText(text);
    } else {
        box.setText(CaiIntregi(text));
    }
    switch (icon) {
    case MsgIcon::None: box.setIcon(QMessageBox::NoIcon); break;
    case MsgIcon::Information: box.setIcon(QMessageBox::Information); break;
    case MsgIcon::Warning: box.setIcon(QMessageBox::Warning); break;
    case MsgIcon::Critical: box.setIcon(QMessageBox::Critical); break;
    case MsgIcon::Question: box.setIcon(QMessageBox::Question); break;
    }
    QMessageBox::StandardButtons set;
    QMessageBox::StandardButton escape = QMessageBox::NoButton;
    QMessageBox::StandardButton first = QMessageBox::NoButton;
    switch (buttons) {
    case MsgButtons::Ok: set = QMessageBox::Ok; escape = first = QMessageBox::Ok; break;
    case MsgButtons::OkCancel: set = QMessageBox::Ok | QMessageBox::Cancel; escape = QMessageBox::Cancel; first = QMessageBox::Ok; break;
    case MsgButtons::YesNo: set = QMessageBox::Yes | QMessageBox::No; escape = QMessageBox::No; first = QMessageBox::Yes; break;
    case MsgButtons::YesNoCancel: set = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel; escape = QMessageBox::Cancel; first = QMessageBox::Yes; break;
    case MsgButtons::RetryCancel: set = QMessageBox::Retry | QMessageBox::Cancel; escape = QMessageBox::Cancel; first = QMessageBox::Retry; break;
    }
    box.setStandardButtons(set);
    TexteRomanesti(box);
    box.setEscapeButton(escape);
    box.setDefaultButton(first);
    if (defaultButton) {
        QMessageBox::StandardButton def = QMessageBox::NoButton;
        switch (*defaultButton) {
        case Answer::Ok: def = QMessageBox::Ok; break;
        case Answer::Cancel: def = QMessageBox::Cancel; break;
        case Answer::Yes: def = QMessageBox::Yes; break;
        case Answer::No: def = QMessageBox::No; break;
        case Answer::Retry: def = QMessageBox::Retry; break;
        }
        if (set.testFlag(def))
            box.setDefaultButton(def);
    }
    IncapePeEcran(box);
    const FocusInapoi focus;
    switch (box.exec()) {
    case QMessageBox::Ok: return Answer::Ok;
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::No: return Answer::No;
    case QMessageBox::Retry: return Answer::Retry;
    default: return buttons == MsgButtons::YesNo ? Answer::No : Answer::Cancel;
    }
}

namespace {

// The input box, its field a number field of the format when one is given.
std::optional<QString> casetaText(const QString& prompt, const QString& title, const QString& defaultText,
                                  const FormatNumar* numar)
{
    const DialogDeschis deschis;
    QInputDialog d(parentWindow());
    d.setWindowTitle(TitluCaseta(title, d.parentWidget()));
    d.setLabelText(prompt);
    d.setTextValue(defaultText);
    // Its buttons answer their letters (Alt+O, Alt+A): the field has the keys.
    d.setOkButtonText(QStringLiteral("&") + TextOK);
    d.setCancelButtonText(QStringLiteral("&") + TextAnulare);
    if (auto* camp = d.findChild<QLineEdit*>()) {
        FieldBehaviour::unRand(camp);
        if (numar)
            FieldBehaviour::numar(camp, *numar);
    }
    // "Anulare" leaves the box whatever it holds: nothing is taken from it.
    if (auto* butoane = d.findChild<QDialogButtonBox*>())
        if (QPushButton* anulare = butoane->button(QDialogButtonBox::Cancel))
            TreceBariera(anulare);
    if (d.exec() != QDialog::Accepted)
        return std::nullopt;
    return d.textValue();
}

} // namespace

std::optional<QString> QtUi::inputBox(const QString& prompt, const QString& title, const QString& defaultText)
{
    return casetaText(prompt, title, defaultText, nullptr);
}

std::optional<QString> QtUi::inputNumber(const QString& prompt, const QString& title, const FormatNumar& format)
{
    return casetaText(prompt, title, {}, &format);
}

std::optional<QColor> QtUi::chooseColor(const QColor& initial)
{
    const DialogDeschis deschis;
    QColorDialog d(initial, parentWindow());
    d.setOption(QColorDialog::DontUseNativeDialog, true);
    TexteRomanesti(d.findChild<QDialogButtonBox*>());
    if (d.exec() != QDialog::Accepted || !d.selectedColor().isValid())
        return std::nullopt;
    return d.selectedColor();
}

std::optional<QFont> QtUi::chooseFont(const QFont& initial)
{
    const DialogDeschis deschis;
    QFontDialog d(initial, parentWindow());
    d.setOption(QFontDialog::DontUseNativeDialog, true);
    TexteRomanesti(d.findChild<QDialogButtonBox*>());
    if (d.exec() != QDialog::Accepted)
        return std::nullopt;
    return d.selectedFont();
}

QString QtUi::chooseFolder(const QString& title, const QString& startFolder)
{
    const DialogDeschis deschis;
    QFileDialog d(parentWindow(), {}, startFolder);
    d.setFileMode(QFileDialog::Directory);
    d.setOption(QFileDialog::ShowDirsOnly, true);
    PregatesteFisiere(d, title, QStringLiteral("Alege"));
    d.setLabelText(QFileDialog::FileName, QStringLiteral("Dosar:"));
    // Only folders are listed: the file type line has nothing to choose.
    for (const char* nume : {"fileTypeLabel", "fileTypeCombo"})
        if (QWidget* w = d.findChild<QWidget*>(QString::fromLatin1(nume)))
            w->hide();
    return AlegeFisier(d);
}

QString QtUi::chooseOpenFile(const QString& title, const QString& folder, const QString& filter)
{
    const DialogDeschis deschis;
    QFileDialog d(parentWindow(), {}, folder, filter);
    d.setFileMode(QFileDialog::ExistingFile);
    d.setAcceptMode(QFileDialog::AcceptOpen);
    PregatesteFisiere(d, title, QStringLiteral("Deschide"));
    return AlegeFisier(d);
}

QString QtUi::chooseSaveFile(const QString& title, const QString& suggested, const QString& filter)
{
    const DialogDeschis deschis;
    QFileDialog d(parentWindow(), {}, suggested, filter);
    d.setFileMode(QFileDialog::AnyFile);
    d.setAcceptMode(QFileDialog::AcceptSave);
    PregatesteFisiere(d, title, QStringLiteral("Salveaza"));
    return AlegeFisier(d);
}

bool QtUi::openExternal(const QString& path, QString* reason)
{
    const QString cale = QFileInfo(path).absoluteFilePath();
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    // The desktop's opener (xdg-open) runs on its own and reports a file
    // without a program only on the console: ask first which program the
    // desktop has for the file's type.
    const auto esec = [reason](const QString& motiv) {
        if (reason)
            *reason = motiv;
        return false;
    };
    const QString xdgOpen = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (xdgOpen.isEmpty())
        return esec(QStringLiteral("Programul xdg-open (xdg-utils) nu este instalat."));
    const QString xdgMime = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    if (QFileInfo(cale).isFile() && !xdgMime.isEmpty()) {
        const QMimeType tip = QMimeDatabase().mimeTypeForFile(cale);
        QProcess q;
        q.start(xdgMime, {QStringLiteral("query"), QStringLiteral("default"), tip.name()});
        if (q.waitForFinished(10000) && q.exitStatus() == QProcess::NormalExit && q.exitCode() == 0 &&
            q.readAllStandardOutput().trimmed().isEmpty())
        {
            JurnalizeazaEroare(QStringLiteral("xdg-mime: niciun program pentru %1 (%2)").arg(cale, tip.name()));
            return esec(QStringLiteral("Nu exista nici un program pentru fisierele %1.")
                            .arg(QFileInfo(cale).suffix().isEmpty() ? QFileInfo(cale).fileName()
                                                                    : QStringLiteral(".") + QFileInfo(cale).suffix()));
        }
    }
    // The opener either hands the file over and ends (a desktop's own
    // opener) or runs the program itself until it closes: a failure within
    // the first moments is the caller's to report; one that comes later is
    // told to the clerk when it happens.
    auto* p = new QProcess(qApp);
    p->setProcessChannelMode(QProcess::MergedChannels);
    p->start(xdgOpen, {cale});
    if (!p->waitForStarted(5000)) {
        delete p;
        return esec(QStringLiteral("Programul xdg-open nu poate fi pornit."));
    }
    // What the opener prints is read as it comes (a program that runs all
    // day must never block on a full pipe); the start of it is kept for
    // the reason.
    auto iesit = std::make_shared<QByteArray>();
    QObject::connect(p, &QProcess::readyReadStandardOutput, p, [p, iesit] {
        const QByteArray bucata = p->readAllStandardOutput();
        if (iesit->size() < 4096)
            iesit->append(bucata.left(4096 - iesit->size()));
    });
    const auto motivIesire = [iesit](QProcess& q) {
        if (q.exitStatus() != QProcess::NormalExit)
            return QStringLiteral("Programul care deschide fisierul s-a oprit neasteptat.");
        if (iesit->size() < 4096)
            iesit->append(q.readAllStandardOutput().left(4096 - iesit->size()));
        // Its code and what it printed (in its own language) go to the log.
        JurnalizeazaEroare(QStringLiteral("xdg-open, codul %1: %2")
                               .arg(q.exitCode())
                               .arg(QString::fromLocal8Bit(*iesit).trimmed()));
        return QStringLiteral("Programul care deschide fisierul s-a oprit fara sa-l deschida.");
    };
    if (p->waitForFinished(OpenerWaitMs)) {
        const bool reusit = p->exitStatus() == QProcess::NormalExit && p->exitCode() == 0;
        const QString motiv = reusit ? QString() : motivIesire(*p);
        delete p;
        return reusit || esec(motiv);
    }
    QObject::connect(p, &QProcess::finished, p, [p, cale, motivIesire](int cod, QProcess::ExitStatus stare) {
        if (stare != QProcess::NormalExit || cod != 0)
            ui().message(QStringLiteral("Fisierul '%1' nu a putut fi deschis.\n%2\nDeschideti-l de mana.")
                             .arg(QDir::toNativeSeparators(cale), motivIesire(*p)),
                         MsgIcon::Critical, QStringLiteral("Deschidere fisier"));
        p->deleteLater();
    });
    return true;
#else
    if (QDesktopServices::openUrl(QUrl::fromLocalFile(cale)))
        return true;
    if (reason)
        *reason = QStringLiteral("Nu exista nici un program pentru acest fisier.");
    return false;
#endif
}

namespace {
class QtProgress : public Progress {
public:
    QtProgress(const QString& label, int maximum, const QString& title)
        : m_dialog(label, maximum, QApplication::activeWindow())
    {
        m_dialog.setWindowTitle(TitluCaseta(title, m_dialog.parentWidget()));
        m_dialog.setWindowModality(Qt::ApplicationModal);
        m_dialog.setMinimumDuration(500);
        m_dialog.setAutoClose(false);
        m_dialog.setAutoReset(false);
        m_dialog.setValue(0);
    }
    bool step(int value) override
    {
        m_dialog.setValue(value);
        QApplication::processEvents();
        m_renuntat = m_renuntat || m_dialog.wasCanceled();
        // The last step ends the window: the task's closing message must not
        // open under a finished progress bar. A task shorter than the delay
        // before the window shows has it still pending, to pop up (at 100 %,
        // its "Renunt" taking Enter) over the closing message: reset() stops
        // that as well.
        if (value >= m_dialog.maximum()) {
            m_dialog.hide();
            m_dialog.reset();
        }
        return !m_renuntat;
    }
    void setLabel(const QString& text) override { m_dialog.eticheta(text); }
    void setCancelText(const QString& text) override { m_dialog.setCancelButtonText(text); }
    bool cancelled() const override { return m_renuntat || m_dialog.wasCanceled(); }

private:
    FereastraProgres m_dialog;
    bool m_renuntat = false;
};
} // namespace

std::unique_ptr<Progress> QtUi::progress(const QString& label, int maximum, const QString& title)
{
    return std::make_unique<QtProgress>(label, maximum, title);
}

int QtUi::execDialog(QDialog& dialog)
{
    const DialogDeschis deschis;
    return dialog.exec();
}

bool QtUi::startProgram(const QString& program, const QStringList& arguments)
{
    return QProcess::startDetached(program, arguments);
}

} // namespace kestrova
