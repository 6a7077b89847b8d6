#include "core/listedategen.h"

#include "core/globals.h"
#include "platform/db/database.h"
#include "platform/ui/listacodata.h"

namespace kestrova {

void IncarcaListaDateGen(ListaCodata* cbo, int tip, OrdineLista ordine, LitereLista litere)
{
    const Rows rows = BD().query(ordine == OrdineLista::DupaOrdine
                                     ? QStringLiteral("SELECT DataID, Continut FROM DateGen WHERE Tip = ? "
                                                      "ORDER BY Ordine, DataID")
                                     : QStringLiteral("SELECT DataID, Continut FROM DateGen WHERE Tip = ? ORDER BY rowid"),
                                 {tip});
    cbo->clear();
    for (const Row& r : rows) {
        const QString text = r.text(QStringLiteral("Continut"));
        cbo->adauga(r.integer(QStringLiteral("DataID")), litere == LitereLista::Mici ? text.toLower() : text);
    }
    cbo->alege(-1);
}

} // namespace kestrova
