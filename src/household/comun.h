#pragma once
// Pieces the household dialogs share: coded lists of DateGen in combo boxes,
// the grid styling of the incomes and goods dialogs, and the amount column
// of those two grids (typing, checking, colours of the row being edited).

#include "platform/currency/currency.h"

#include <QObject>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

class QComboBox;
class QDialog;
class QHBoxLayout;
class QPushButton;
class QWidget;

namespace kestrova {

class Grid;
class ListaCodata;
class Renuntare;

// ---- buttons ----

// The dialog's cmdOK (with its caption) and cmdCancel ("&Renunt <ESC>"),
// named and hinted as everywhere; Cancel closes the dialog without storing.
void ButoaneOkRenunt(QDialog* d, const QString& textOk, QPushButton*& ok, QPushButton*& cancel);
// Esc, the close box and Renunt ask before what was typed in the dialog is
// lost (Renuntare); the cells of the grid, when one is given, count as typed
// too. Attached once the dialog shows its data.
Renuntare* AtaseazaRenuntare(QDialog* d, const Grid* grid = nullptr);
// The bar along the bottom: the buttons on the right.
QHBoxLayout* BaraButoane(QPushButton* ok, QPushButton* cancel);

// ---- coded lists ----

// The coded list of the household dialogs: typing completes from any part
// of the rows' texts.
ListaCodata* ComboCod(QWidget* parent, const char* nume);
// Fills the combo with the rows of DateGen list `tip`: in Ordine order when
// `ordonat`, otherwise in the order of the table. Nothing is chosen.
void IncarcaListaDateGen(ListaCodata* cbo, int tip, bool ordonat);
// The code of the row whose text the combo shows (blanks around it aside);
// 0 when the text matches no row or the code does not fit a byte.
std::uint8_t CodAles(const ListaCodata* cbo);
// Chooses the row of a code; 0 leaves the combo without a choice. A code
// the list does not hold gets a row of its own, shown by its number.
void AlegeCod(ListaCodata* cbo, int cod);

// The size of a text column of the catalogue (0 when it has none).
int MarimeColoana(const char* tabela, const char* coloana);
// Enter on the widget moves the focus on, as in the fields.
void EnterMutaFocus(QWidget* w);

// ---- checked amounts ----
// Sum and product that report a result Currency cannot hold (nothing).
std::optional<Currency> SumaVerificata(Currency a, Currency b);
std::optional<Currency> ProdusVerificat(Currency a, Currency b);

// ---- grids of the incomes and goods dialogs ----

// The grid look both dialogs share: flat header without numbers or letters,
// grid lines, the blue colours, focus frame, and the grid font of the settings.
void FormatGrid(Grid& g);

// The names of a column wrap onto as many lines as they need: each row
// from row 1 gets the height of its text at the column's width.
void InaltimiDupaText(Grid& g, int coloana);

// The amount column of an editable grid: only digits, "," and "." can be
// typed; the amount cell of the row being edited is yellow; Enter goes to
// the amount cell of the row; an amount is a number with "." or "," as
// separator, not negative, that Currency holds: anything else is refused
// when the cell is left, with a message naming the row, and the cell stays
// current. A valid amount is rewritten in its plain form ("2,5" -> "2.5").
// Only the amount column can be edited. After every move the owner's
// `totalSchimbat` runs.
class ColoanaSume : public QObject {
    Q_OBJECT
public:
    ColoanaSume(Grid* grid, int coloana, int coloanaNume, std::function<void()> totalSchimbat);

    // The amount of a row: 0 for an empty cell, nothing for a text that is
    // not a valid amount.
    std::optional<Currency> Suma(int rand) const;
    // Commits an open edit and checks every row; on the first bad row the
    // clerk is told, the row's amount cell becomes current and false is returned.
    bool Verifica();

private:
    bool verificaRand(int rand);
    void coloreaza(int rand, bool activ);

    Grid* m_grid;
    int m_col;
    int m_colNume;
    std::function<void()> m_totalSchimbat;
};

} // namespace kestrova
