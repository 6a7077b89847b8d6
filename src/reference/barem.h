#pragma once
// The allowance scale's coefficients as the scale window reads and writes
// them: one scale (by its start date), one cell per kind of family, income
// class and number of children. The first row of a cell is the one shown
// and written, as every reader of the scale finds it first.

#include "platform/currency/currency.h"
#include "platform/db/database.h"

#include <QDate>
#include <QStringList>
#include <optional>
#include <vector>

namespace kestrova::barem {

struct Celula {
    int tip;
    Currency suma;  // the income class: 0.4 or 1.06
    int nrPers;
};

// The coefficient of the cell in the scale starting `inceput`; nothing when
// the scale has no row for it.
std::optional<Currency> Coeficient(Database& db, const QDate& inceput, const Celula& c);

// Writes every coefficient into its cell of the scale starting `inceput`,
// in one transaction; a cell without a row fails the whole write (DbError).
// With `incarcati` (each cell's coefficient as the window loaded it, in the
// order of `valori`), a cell changed meanwhile refuses the whole write with
// RandModificat naming each cell changed (by `etichete`, the window's names
// of the cells in the same order) with both coefficients. A cell that keeps
// its coefficient is not written.
void ScrieCoeficienti(Database& db, const QDate& inceput, const std::vector<std::pair<Celula, Currency>>& valori,
                      const std::optional<std::vector<std::optional<Currency>>>& incarcati = std::nullopt,
                      const QStringList& etichete = {});

} // namespace kestrova::barem
