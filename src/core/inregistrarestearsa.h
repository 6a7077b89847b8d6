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

#include "platform/db/database.h"

#include <QString>
#include <functional>

class QDialog;
class QObject;

namespace kestrova {

// "Aceasta <fel> a fost stearsa de alt utilizator. Modificarile dvs. nu pot
// avea loc. Aceasta fereastra se va inchide!", `fel` as the record is named
// in it ("Dispozitie", "Ancheta", "cerere").
QString MesajInregistrareStearsa(const QString& fel);

// An application another PC deleted, met by a window that lists it: "Cererea
// nr. <nr> a fost stearsa de alt utilizator. A fost scoasa din lista."
// ("Cererea a fost ..." without a number); the window then takes its rows out.
QString MesajCerereScoasaDinLista(const QString& nrCerere);

// Tells the clerk `mesaj` (the window's own words) that an application was
// deleted on another PC, then whoever lists applications: every window that
// says so says it through here, and the main list takes out that row and
// every other row deleted elsewhere.
void SpuneCerereStearsa(const QString& mesaj);
// `asculta` runs after each such message while `cine` lives.
void AscultaCereriSterse(QObject* cine, std::function<void()> asculta);

// DbError RowGone when the table has no row with that key. The table and
// its key column are the caller's fixed names.
void CereInregistrarea(Database& db, const QString& tabela, const QString& coloanaCheie, qint64 cheie);

// The application a row is written under is no longer there: another PC
// deleted it. A DbError of kind RowGone; every editor that reports a row
// gone (InchideDacaStearsa) tells this one as the application's deletion.
class CerereStearsa : public DbError {
public:
    CerereStearsa() : DbError(DbError::Kind::RowGone, QStringLiteral("Cererea nu mai exista in baza de date.")) {}
};

// CerereStearsa when the application `cerereId` is not there. Every save of
// a row that belongs to an application (an inquiry, a decision, a
// certificate, a member's link) asks it inside its writing transaction, so
// no row is left under an application deleted meanwhile.
void CereCererea(Database& db, qint64 cerereId);

// For an error saying the row is gone (DbError RowGone): shows `mesaj`
// (for CerereStearsa the application's, through SpuneCerereStearsa: "Aceasta
// cerere a fost stearsa de alt utilizator..."), closes the window as cancelled and returns true. Any other error: false,
// nothing shown (the caller reports it).
bool InchideDacaStearsa(const DbError& e, QDialog* fereastra, const QString& mesaj);

} // namespace kestrova
