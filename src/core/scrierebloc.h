#pragma once
// Many rows written inside the caller's transaction in blocks of one
// prepared statement, the progress window told between blocks:
//
//     Tranzactie t(db);
//     auto progres = ui().progress(QStringLiteral("Se scriu..."), total);
//     ScriereBlocuri scriere(db, *progres);
//     for (const Rand& r : randuri)
//         if (!(schimbat(r) ? scriere.adauga(sql, {r.valoare, r.cheie}) : scriere.sari()))
//             return false;               // Cancel: the transaction rolls back
//     if (!scriere.incheie(total))
//         return false;
//     t.commit();
//
// Every row handed over, written or skipped, moves the progress on.

#include "platform/db/database.h"
#include "platform/ui/ui.h"

namespace kestrova {

class ScriereBlocuri {
public:
    static constexpr int Bloc = 1000;

    ScriereBlocuri(Database& db, Progress& progres) : m_db(db), m_progres(progres) {}

    // One row of `sql`; a row of another statement first writes the rows
    // gathered so far. False once the clerk pressed Cancel.
    bool adauga(const QString& sql, Params valori);
    // A row read and left out.
    bool sari();
    // Writes what is gathered.
    bool goleste();
    // Writes what is gathered and brings the progress window to its end
    // (`total` steps), which closes it.
    bool incheie(int total);

    int facute() const { return m_facute; }

private:
    Database& m_db;
    Progress& m_progres;
    QString m_sql;
    QList<Params> m_bloc;
    int m_facute = 0;
};

} // namespace kestrova
