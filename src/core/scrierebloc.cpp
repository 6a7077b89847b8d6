/*
 * Gathers parameter rows and sends them to the database when 1000 are waiting, when the statement
 * changes or when told to. A false result must end the caller's loop.
 */
#include "core/scrierebloc.h"

namespace kestrova {

bool ScriereBlocuri::adauga(const QString& sql, Params valori)
{
    if (sql != m_sql && !goleste())
        return false;
    m_sql = sql;
    m_bloc.append(std::move(valori));
    ++m_facute;
    if (m_bloc.size() >= Bloc)
        return goleste();
    return true;
}

bool ScriereBlocuri::sari()
{
    ++m_facute;
    // Asks the progress window at multiples of 1000 alone, so 999 skips cost nothing.
    return m_facute % Bloc != 0 || m_progres.step(m_facute);
}

bool ScriereBlocuri::goleste()
{
    if (m_bloc.isEmpty())
        return !m_progres.cancelled();
    m_db.execMany(m_sql, m_bloc);
    m_bloc.clear();
    return m_progres.step(m_facute);
}

bool ScriereBlocuri::incheie(int total)
{
    return goleste() && m_progres.step(total);
}

} // namespace kestrova
