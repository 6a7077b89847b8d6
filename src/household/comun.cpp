/*
 * Helpers for dialogs that edit amounts in a grid; most of the code serves ColoanaSume, which
 * turns one grid column into a checked amount column. It works through the grid's signals: opening
 * an editor marks the row in m_tastate, leaving the cell runs verificaRand, and a valid amount is
 * rewritten in plain form and unmarked. The mark decides how the cell's text is read, so mark and
 * text must change together. Verifica repeats the check over the whole column and returns its
 * verdict to the owner. The free functions keep no state between calls.
 */
#include "household/comun.h"

#include "core/globals.h"
#include "platform/grid/grid.h"
#include "platform/grid/sheetrender.h"
#include "platform/ui/fieldbehaviour.h"
#include "platform/ui/listacodata.h"
#include "platform/ui/renuntare.h"
#include "platform/ui/ui.h"
#include "platform/ui/valoaretinuta.h"

#include <QDialog>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QCompleter>
#include <QFontMetrics>
#include <QLineEdit>
#include <QStyle>

namespace kestrova {

// ---------------------------------------------------------------- leaving without saving

Renuntare* AtaseazaRenuntare(QDialog* d, const Grid* grid)
{
    Renuntare* r = Renuntare::attach(d);
    // The lambda keeps the bare grid pointer and reads the cells each time it is called, so the
    // grid must live as long as the Renuntare can call it. The tab after each cell keeps moved
    // text visible: "ab" beside an empty cell differs from "a" beside "b".
    if (grid)
        r->adaugaStare([grid] {
            QString t;
            for (int rand = 0; rand < grid->Rows(); ++rand)
                for (int c = 0; c < grid->Cols(); ++c)
                    t += grid->text(rand, c) + u'\t';
            return t;
        });
    return r;
}

// ---------------------------------------------------------------- coded lists

ListaCodata* ComboCod(QWidget* parent, const char* nume)
{
    auto* cbo = new ListaCodata(parent);
    cbo->setObjectName(QString::fromLatin1(nume));
    // A match in the middle of a row's text cannot be completed inline after the cursor, so the
    // matches are offered in a popup.
    cbo->completer()->setCompletionMode(QCompleter::PopupCompletion);
    cbo->completer()->setFilterMode(Qt::MatchContains);
    // With this policy the width follows the 18 characters, not the longest text loaded, so a long
    // row cannot stretch the dialog.
    cbo->setMinimumContentsLength(18);
    cbo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    return cbo;
}

namespace {
// Turns a plain Enter into a Tab key press on the same widget; Enter with a modifier passes
// through unchanged.
class FiltruEnter : public QObject {
public:
    explicit FiltruEnter(QObject* parent) : QObject(parent) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(event);
            if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && k->modifiers() == Qt::NoModifier) {
                // sendEvent delivers at once and takes no ownership, so the event can live on the
                // stack. The Tab comes through this filter too and passes, its key being neither
                // Return nor Enter.
                QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
                QCoreApplication::sendEvent(watched, &tab);
                // The Enter ends here; otherwise it could also press the dialog's default button.
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }
};
} // namespace

void EnterMutaFocus(QWidget* w)
{
    // The filter is a child of the widget it watches and is deleted with it.
    w->installEventFilter(new FiltruEnter(w));
}

// ---------------------------------------------------------------- checked amounts

bool IncapeInCifreSuma(Currency suma)
{
    // The limit is 10 to the power CifreSuma, here 1,000,000,000, and is itself excluded on both
    // sides: 999,999,999 whole lei fit, 1,000,000,000 do not.
    std::int64_t limita = 1;
    for (int i = 0; i < CifreSuma; ++i)
        limita *= 10;
    return suma.wholeLei() < limita && suma.wholeLei() > -limita;
}

// Only CurrencyOverflow becomes an empty result; another exception still reaches the caller. Test
// the result before using it, since an empty one is not zero.
std::optional<Currency> SumaVerificata(Currency a, Currency b)
{
    try {
        return a + b;
    } catch (const CurrencyOverflow&) {
        return std::nullopt;
    }
}

std::optional<Currency> ProdusVerificat(Currency a, Currency b)
{
    try {
        return a * b;
    } catch (const CurrencyOverflow&) {
        return std::nullopt;
    }
}

// ---------------------------------------------------------------- grids

void FormatGrid(Grid& g)
{
    // Row 0 and column 0 keep their contents. With only a header row the range would end above its
    // start, so nothing is cleared.
    if (g.Rows() >= 2)
        g.Range(1, 1, g.Rows() - 1, g.Cols() - 1).Clear();
    g.SetAutoRedraw(false);
    g.SetDisplayRowNumbers(false);
    g.SetDisplayColumnLetters(false);
    g.SetShowGridLines(true);
    g.SetAppearance(1);
    g.SetBackColorFixed(QColor(90, 158, 214));
    g.SetBackColorFixedSel(QColor(110, 160, 230));
    g.SetBackColorBkg(QColor(90, 158, 214));
    g.SetBackColorSel(QColor(231, 235, 247));
    g.SetGridColor(QColor(148, 190, 231));
    g.SetShowFocusRect(true);
    // A blank font name falls back to Arial and a size of zero or less to 9.
    const QString font = setari().FontName[0].trimmed().isEmpty() ? QStringLiteral("Arial") : setari().FontName[0];
    g.SetDefaultFont(font, setari().FontSize[0] > 0 ? setari().FontSize[0] : 9, setari().FontB[0] != 0);
}

void MarimeGrila(Grid& g, int randuri)
{
    // Measured from the grid as it stands, so column widths and the header's height must be set
    // before the call.
    grid::SheetGeometry geo;
    geo.build(g);
    // Room for a scroll bar is added in both directions, so that a bar showing up covers no row or
    // column. With a header of 20, 5 rows of 18, a frame of 1 and a bar of 16, the height is 20 +
    // 90 + 2 + 16 = 128.
    const int bara = g.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &g);
    const int antet = geo.rows() > 0 ? int(geo.rowHeight(0)) : 0;
    g.setMinimumSize(int(geo.width()) + 2 * g.frameWidth() + bara,
                     antet + randuri * grid::effectiveDefaultRowHeight(g) + 2 * g.frameWidth() + bara);
}

void InaltimiDupaText(Grid& g, int coloana)
{
    // Heights are worked out once, from the current texts, fonts and width; call again after
    // changing one of them.
    if (g.Rows() < 2)
        return;
    g.Range(1, coloana, g.Rows() - 1, coloana).SetWrapText(true);
    const int linie = grid::effectiveDefaultRowHeight(g);
    // The text is measured 6 pixels narrower than the column, and never below 20, so a very narrow
    // column still gives a usable width.
    const int latime = std::max(20, g.Column(coloana).Width() - 6);
    for (int r = 1; r < g.Rows(); ++r) {
        const QFontMetrics fm(grid::paintFont(g.cellFont(r, coloana), 96));
        const QRect loc = fm.boundingRect(QRect(0, 0, latime, 10000), Qt::TextWordWrap, g.Cell(r, coloana).Text());
        // Rounds up to whole lines: at a spacing of 15, a height of 31 gives (31 + 14) / 15 = 3
        // lines. An empty text gives 0 and is raised to 1.
        const int linii = std::max(1, (loc.height() + fm.lineSpacing() - 1) / fm.lineSpacing());
        // A single line keeps the default height; 3 lines of 15 give 51.
        g.SetRowHeight(r, linii == 1 ? linie : linii * fm.lineSpacing() + 6);
    }
}

namespace {

const QColor Galben = grid::RgbValue(65535);
const QColor Alb(255, 255, 255);

// The row's name as the message shows it: short enough for one line.
QString numeScurt(const QString& nume)
{
    const QString t = nume.simplified();
    // 70 characters pass whole; from 71 on, 67 are kept and the three dots bring the length back
    // to 70.
    return t.size() > 70 ? t.left(67) + QStringLiteral("...") : t;
}

} // namespace

// The object is a child of the grid, so m_grid stays valid for its lifetime and the owner need not
// delete it.
ColoanaSume::ColoanaSume(Grid* grid, int coloana, int coloanaNume, std::function<void()> totalSchimbat)
    : QObject(grid), m_grid(grid), m_col(coloana), m_colNume(coloanaNume), m_totalSchimbat(std::move(totalSchimbat))
{
    // The amount is typed as a number field is: every key shows, a text that
    // is no amount is named in a tip and keeps the cell until corrected or
    // dropped (Esc), never stored.
    connect(grid, &Grid::EditorOpened, this, [this](QLineEdit* editor) {
        // An amount the program wrote ("186.534") opens as the clerk writes
        // it ("186,534"): read as typed from now on, it keeps its value.
        const int rand = m_grid->ActiveRow();
        // A row already marked holds the clerk's own text and is left alone. The test must come
        // before the insert below, which would make it always fail.
        if (!m_tastate.contains(rand) && CitesteNumar(editor->text(), FormatSuma()).ok())
            editor->setText(editor->text().replace(u'.', u','));
        m_tastate.insert(rand);
        FieldBehaviour::numar(editor, FormatSuma());
        editor->setAccessibleName(numeScurt(m_grid->Cell(m_grid->ActiveRow(), m_colNume).Text()));
    });
    connect(grid, &Grid::EditStart, this, [this](int row, int col, bool& cancel) {
        // Refusing the edit here is what keeps the other columns read-only.
        if (col != m_col) {
            cancel = true;
            return;
        }
        coloreaza(row, true);
    });
    connect(grid, &Grid::KeyDown, this, [this](int& key, Qt::KeyboardModifiers mod) {
        const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
        if (enter && m_grid->ActiveCol() != m_col) {
            m_grid->SetActiveCell(m_grid->ActiveRow(), m_col);
            key = 0;
            return;
        }
        if (m_grid->ActiveCol() != m_col || !(enter || key == Qt::Key_Tab || key == Qt::Key_Backtab))
            return;
        // In the amounts Tab is Enter: the amount is taken and the next row's
        // amount becomes current (Shift+Tab, the row above). At either end
        // the amount is still taken, the total follows it and Tab leaves the
        // grid for the window's next control (Shift+Tab, the previous one).
        const int rand = m_grid->ActiveRow();
        // Shift reverses Enter as well as Tab.
        const bool inapoi = key == Qt::Key_Backtab || (mod & Qt::ShiftModifier);
        // Data rows run from 1 to Rows() - 1: with Rows() at 5, Tab moves on from rows 1 to 3 and
        // leaves the grid from row 4.
        if (inapoi ? rand > 1 : rand < m_grid->Rows() - 1) {
            key = inapoi ? Qt::Key_Up : Qt::Key_Return;
            return;
        }
        // The commit comes first so that the check reads what is in an open editor. A refused
        // amount returns before the total runs and the focus stays in the grid.
        key = 0;
        m_grid->CommitEdit();
        if (!verificaRand(rand))
            return;
        if (m_totalSchimbat)
            m_totalSchimbat();
        m_grid->LeaveGrid(!inapoi);
    });
    connect(grid, &Grid::AfterEdit, this, [this](int oldRow, int, int& newRow, int&, bool& cancel) {
        if (!verificaRand(oldRow)) {
            cancel = true;
            return;
        }
        // Old row first, new row second: when both are the same row, it ends up yellow.
        coloreaza(oldRow, false);
        coloreaza(newRow, true);
        if (m_totalSchimbat)
            m_totalSchimbat();
    });
}

FormatNumar ColoanaSume::FormatSuma()
{
    return FormatNumar{4, false, CifreSuma};
}

NumarCitit ColoanaSume::citeste(int rand) const
{
    const QString text = m_grid->Cell(rand, m_col).Text();
    return m_tastate.contains(rand) ? CitesteNumarTastat(text, FormatSuma()) : CitesteNumar(text, FormatSuma());
}

std::optional<Currency> ColoanaSume::Suma(int rand) const
{
    // The empty case is tested first, so an empty cell counts as zero and passes verificaRand.
    const NumarCitit n = citeste(rand);
    if (n.gol)
        return Currency();
    return n.valoare;
}

bool ColoanaSume::verificaRand(int rand)
{
    // The header row or a row outside the grid has no amount to refuse, so it never blocks a move.
    if (rand < 1 || rand >= m_grid->Rows())
        return true;
    const QString text = m_grid->Cell(rand, m_col).Text();
    const std::optional<Currency> v = Suma(rand);
    if (!v) {
        // The text quoted as the cell holds it, told as its editor tells it.
        ui().message(QStringLiteral("Randul %1 (%2): ").arg(rand).arg(numeScurt(m_grid->Cell(rand, m_colNume).Text()))
                         + TextTinut(text, citeste(rand).motiv, FelTextNumar(text, FormatSuma())),
                     MsgIcon::Warning);
        return false;
    }
    // Taken: written as the program writes amounts, and read so from now on.
    if (!text.trimmed().isEmpty() && text != v->toPlainString())
        m_grid->Cell(rand, m_col).SetText(v->toPlainString());
    // Unmarked only after the plain form is in the cell; sooner, the typed text would be read by
    // the program's rules.
    m_tastate.remove(rand);
    return true;
}

bool ColoanaSume::Verifica()
{
    m_grid->CommitEdit();
    for (int r = 1; r < m_grid->Rows(); ++r) {
        if (!verificaRand(r)) {
            // When the bad cell is already current, there is no move and its colour stays as it
            // is.
            if (m_grid->ActiveRow() != r || m_grid->ActiveCol() != m_col) {
                coloreaza(m_grid->ActiveRow(), false);
                // The move itself checks nothing more: the row is already reported.
                m_grid->blockSignals(true);
                // With the signals blocked the handlers that colour the rows do not run, so both
                // rows are coloured by hand around the move.
                m_grid->SetActiveCell(r, m_col);
                m_grid->blockSignals(false);
                coloreaza(r, true);
            }
            m_grid->setFocus();
            return false;
        }
    }
    // Reached only when every row passed; a grid without data rows passes too.
    if (m_totalSchimbat)
        m_totalSchimbat();
    return true;
}

void ColoanaSume::coloreaza(int rand, bool activ)
{
    if (rand >= 1 && rand < m_grid->Rows())
        m_grid->Cell(rand, m_col).SetBackColor(activ ? Galben : Alb);
}

} // namespace kestrova
