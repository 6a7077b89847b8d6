#pragma once
// The SQL functions the register import reads its copy with (importregistru.h):
// they let a statement pass over the rows that need no look from C++.

#include "platform/db/database.h"

#include <QString>
#include <QStringList>

namespace kestrova::importregistru {

// Registers on `db` (and on every connection opened after it):
//  import_rand_sigur(coloane, v1, ..., vn): 1 when each value is NULL or one
//    that SigurPermisa settles for its column, `coloane` naming the table and
//    the columns of the values ("Tabela:Col1,Col2"); a column the
//    catalogue does not know passes, as randNepermis passes over it;
//  import_cnp_bun(v): 1 when v is a text that the person editor takes as
//    a CNP as it stands (Functii::ValidareCNP, told from the bytes:
//    CnpValidSimplu), 0 otherwise.
void AdaugaFunctiileCitirii(Database& db);

// The call of import_rand_sigur over the columns `coloane` of `tabela`,
// each read as `alias`.column; "1" for no column.
QString RandSigurSql(const QString& tabela, const QStringList& coloane, const QString& alias);

} // namespace kestrova::importregistru
