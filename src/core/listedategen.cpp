#include "core/listedategen.h"

#include "core/globals.h"
#include "platform/db/database.h"
#include "platform/ui/listacodata.h"

namespace kestrova {

QList<ElementLista> CitesteListaDateGen(int tip, OrdineLista ordine, LitereLista litere)
{
    const Rows rows = BD().query(ordine == OrdineLista::DupaOrdine
                                     ? QStringLiteral("SELECT DataID, Continut FROM DateGen WHERE Tip = ? "
                                                      "ORDER BY Ordine, DataID")
                                     : QStringLiteral("SELECT DataID, Continut FROM DateGen WHERE Tip = ? ORDER BY rowid"),
                                 {tip});
    QList<ElementLista> lista;
    lista.reserve(rows.size());
    for (const Row& r : rows) {
        const QString text = r.text(QStringLiteral("Continut"));
        lista.append({r.integer(QStringLiteral("DataID")), litere == LitereLista::Mici ? text.toLower() : text});
    }
    return lista;
}

void IncarcaListaDateGen(ListaCodata* cbo, int tip, OrdineLista ordine, LitereLista litere)
{
    const QList<ElementLista> lista = CitesteListaDateGen(tip, ordine, litere);
    cbo->clear();
    for (const ElementLista& e : lista)
        cbo->adauga(e.cod, e.text);
    cbo->alege(-1);
}

} // namespace kestrova
