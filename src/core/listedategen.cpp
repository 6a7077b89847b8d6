#include "core/listedategen.h"

#include "core/globals.h"
#include "platform/db/database.h"
#include "platform/ui/listacodata.h"

#include <QStandardItemModel>

namespace kestrova {

QList<ElementLista> CitesteListaDateGen(int tip, OrdineLista ordine, LitereLista litere)
{
    return CitesteListaDateGen(BD(), tip, ordine, litere);
}

QList<ElementLista> CitesteListaDateGen(Database& db, int tip, OrdineLista ordine, LitereLista litere)
{
    const Rows rows = db.query(ordine == OrdineLista::DupaOrdine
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
    // The rows go into the combo's own model at once, as adauga would make
    // them one by one (a stored code missing from the list is added later).
    if (auto* model = qobject_cast<QStandardItemModel*>(cbo->model()); model && cbo->modelColumn() == 0
        && !cbo->rootModelIndex().isValid()) {
        QList<QStandardItem*> randuri;
        randuri.reserve(lista.size());
        for (const ElementLista& e : lista) {
            auto* rand = new QStandardItem(e.text);
            rand->setData(QVariant::fromValue<qint64>(e.cod), Qt::UserRole);
            randuri.append(rand);
        }
        model->invisibleRootItem()->appendRows(randuri);
    } else {
        for (const ElementLista& e : lista)
            cbo->adauga(e.cod, e.text);
    }
    cbo->alege(-1);
}

} // namespace kestrova
