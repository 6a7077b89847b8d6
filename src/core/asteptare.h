#pragma once

#include <QString>
#include <functional>
#include <memory>

namespace kestrova {

class AsteptareVazuta;
class Database;

// The label of the window under which the program waits while another PC
// writes the database file `fisier` (the register, the heating file): the
// file named.
QString TextAsteptareBaza(const QString& fisier);

// The Ui service's progress window a wait for another PC's lock on `fisier`
// is shown under (platform/db/asteptarebaza.h): TextAsteptareBaza(fisier)
// and "Renunt".
std::unique_ptr<AsteptareVazuta> FereastraAsteptareBaza(const QString& fisier);

// From now on every statement of `db` that finds the database locked by
// another PC waits under FereastraAsteptareBaza of the file `db` has open
// at that moment: the window comes up within a second, goes when the
// statement goes on by itself, and "Renunt" fails the statement (nothing
// written, TextAsteptareOprita(file)).
void AsteptareInVedere(Database& db);

// Runs a piece of work under the wait cursor. A database error is reported
// once the cursor is back, and counts as nothing done (false).
bool CuAsteptare(const std::function<bool()>& lucru);

}  // namespace kestrova
