/*
 * Builds a lower-case map of tables and columns from a join that gives one row per column, each
 * repeating user_version; without tables marca stays 0.
 */
#include "platform/db/schemafisier.h"

namespace kestrova {

SchemaFisier CitesteSchema(const Database& db)
{
    SchemaFisier s;
    db.forEachRow(QStringLiteral("SELECT m.name, p.name, (SELECT user_version FROM pragma_user_version) "
                                 "FROM sqlite_master AS m, pragma_table_info(m.name) AS p WHERE m.type = 'table'"),
                  {}, [&s](const RowView& r) {
                      s.coloane[r.text(0).toLower()].insert(r.text(1).toLower());
                      s.marca = r.integer(2);
                  });
    return s;
}

} // namespace kestrova
