#include "platform/db/schemafisier.h"

namespace kestrova {

SchemaFisier CitesteSchema(const Database& db)
{
    SchemaFisier s;
    db.forEachRow(QStringLiteral("SELECT m.name, p.name FROM sqlite_master AS m, pragma_table_info(m.name) AS p "
                                 "WHERE m.type = 'table'"),
                  {}, [&s](const RowView& r) { s.coloane[r.text(0).toLower()].insert(r.text(1).toLower()); });
    return s;
}

} // namespace kestrova
