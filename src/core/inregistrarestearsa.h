#pragma once
// A record an editor shows that another PC deleted meanwhile: the editor
// cannot store its changes, tells the clerk so in the words of the record's
// kind, and closes as cancelled (the opener refreshes nothing).
//
//   try {
//       CereInregistrarea(BD(), QStringLiteral("Anchete"), QStringLiteral("AnchetaID"), id); // before the checks
//       ... the checks, the save (a save that finds the row gone throws RowGone too) ...
//   } catch (const DbError& e) {
//       if (!InchideDacaStearsa(e, this, MesajInregistrareStearsa(QStringLiteral("Ancheta"))))
//           showError(e.number(), e.description());
//       return;
//   }

#include <QString>

class QDialog;

namespace kestrova {

class Database;
class DbError;

// "Aceasta <fel> a fost stearsa de alt utilizator. Modificarile dvs. nu pot
// avea loc. Aceasta fereastra se va inchide!", `fel` as the record is named
// in it ("Dispozitie", "Ancheta", "cerere").
QString MesajInregistrareStearsa(const QString& fel);

// DbError RowGone when the table has no row with that key. The table and
// its key column are the caller's fixed names.
void CereInregistrarea(Database& db, const QString& tabela, const QString& coloanaCheie, qint64 cheie);

// For an error saying the row is gone (DbError RowGone): shows `mesaj`,
// closes the window as cancelled and returns true. Any other error: false,
// nothing shown (the caller reports it).
bool InchideDacaStearsa(const DbError& e, QDialog* fereastra, const QString& mesaj);

} // namespace kestrova
