#pragma once
// Pieces the household dialogs share beside the window kit: leaving a
// dialog with a grid, the coded list that completes from any part of a text,
// the grid styling of the incomes and goods dialogs, and the amount column of
// those two grids (typing, checking, colours of the row being edited).

#include "platform/currency/currency.h"
#include "platform/ui/numartastat.h"

#include <QObject>
#include <QSet>
#include <QString>
#include <functional>
#include <optional>

class QDialog;
class QWidget;

namespace kestrova {

class Grid;
class ListaCodata;
class Renuntare;

// ---- leaving without saving ----

// Esc, the close box and Renunt ask before what was typed in the dialog is
// lost (Renuntare); the cells of the grid, when one is given, count as typed
// too. Attached once the dialog shows its data.
Renuntare* AtaseazaRenuntare(QDialog* d, const Grid* grid = nullptr);

// ---- coded lists ----

// The coded list of the household dialogs: a ListaCodata (loaded with
// IncarcaListaDateGen, showing stored codes with alegeCod) where typing
// completes from any part of the rows' texts.
ListaCodata* ComboCod(QWidget* parent, const char* nume);
// Enter on the widget moves the focus on, as in the fields.
void EnterMutaFocus(QWidget* w);

// ---- checked amounts ----
// Digits before the comma of an amount the clerk types: in the amount
// cells and in the application's "Total venituri", which the incomes add up to.
inline constexpr int CifreSuma = 9;
// Whether a sum of such amounts still has at most CifreSuma digits before
// its comma (one the application's total can keep).
bool IncapeInCifreSuma(Currency suma);
// Sum and product that report a result Currency cannot hold (nothing).
std::optional<Currency> SumaVerificata(Currency a, Currency b);
std::optional<Currency> ProdusVerificat(Currency a, Currency b);

// ---- grids of the incomes and goods dialogs ----

// The grid look both dialogs share: flat header without numbers or letters,
// grid lines, the blue colours, focus frame, and the grid font of the settings.
void FormatGrid(Grid& g);

// The grid's part in its dialog's size: wide enough for every column and tall
// enough for the header row and `randuri` rows of the default height.
void MarimeGrila(Grid& g, int randuri);

// The names of a column wrap onto as many lines as they need: each row
// from row 1 gets the height of its text at the column's width.
void InaltimiDupaText(Grid& g, int coloana);

// The amount column of an editable grid: the amount is typed as in a number
// field (FieldBehaviour::numar, FormatSuma): a text that is no amount keeps
// the cell with a tip until corrected or Esc; the amount cell of the row being edited is yellow; Enter goes to
// the amount cell of the row; an amount is a number with "." or "," as
// separator, not negative, that Currency holds: anything else is refused
// when the cell is left, with a message naming the row, and the cell stays
// current. A valid amount is rewritten in its plain form ("2,5" -> "2.5").
// Only the amount column can be edited; in it Tab and Enter take the amount
// and go down a row, Shift+Tab up a row. After every move the owner's
// `totalSchimbat` runs.
class ColoanaSume : public QObject {
    Q_OBJECT
public:
    ColoanaSume(Grid* grid, int coloana, int coloanaNume, std::function<void()> totalSchimbat);

    // An amount: not negative, at most four decimals and CifreSuma digits before them.
    static FormatNumar FormatSuma();

    // The amount of a row: 0 for an empty cell, nothing for a text that is
    // not a valid amount. A cell the clerk typed in is read as typed text
    // ("1.000" is held, never 1) until its amount is taken.
    std::optional<Currency> Suma(int rand) const;
    // Commits an open edit and checks every row; on the first bad row the
    // clerk is told, the row's amount cell becomes current and false is returned.
    bool Verifica();

private:
    bool verificaRand(int rand);
    // The cell of the row read as the program wrote it, or as typed.
    NumarCitit citeste(int rand) const;
    void coloreaza(int rand, bool activ);

    Grid* m_grid;
    int m_col;
    int m_colNume;
    std::function<void()> m_totalSchimbat;
    // Rows whose amount the clerk typed and that is not taken yet.
    QSet<int> m_tastate;
};

} // namespace kestrova
