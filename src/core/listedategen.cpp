/*
 * Reads the rows of a DateGen list and turns codes into texts, for combos and for messages. Both
 * CitesteListaDateGen forms end in one query; IncarcaListaDateGen puts its rows into a combo,
 * while TexteDateGen keeps each list it has read and looks codes up with TextCod. A kept list is
 * not read again, so later changes in DateGen do not show in that object.
 */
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

QString TextCod(const QList<ElementLista>& lista, qint64 cod)
{
    if (cod == 0)
        return {};
    for (const ElementLista& e : lista)
        if (e.cod == cod)
            return e.text;
    return TextInAfaraListei();
}

QString TextInAfaraListei()
{
    return QStringLiteral("o valoare care nu este in lista");
}

QString TexteDateGen::text(int tip, qint64 cod, OrdineLista ordine, LitereLista litere)
{
    if (cod == 0)
        return {};
    // The two low bits hold the order and the letters, so different combinations get different
    // keys: tip 5 with CaStocate order and Mici letters gives 5 * 4 + 2 + 1 = 23.
    const qint64 cheie = qint64(tip) * 4 + (ordine == OrdineLista::CaStocate ? 2 : 0)
                         + (litere == LitereLista::Mici ? 1 : 0);
    auto l = m_liste.find(cheie);
    // If the read throws, nothing is inserted and the next call tries again; an empty list is kept
    // like any other.
    if (l == m_liste.end())
        l = m_liste.insert(cheie, CitesteListaDateGen(m_db, tip, ordine, litere));
    return TextCod(*l, cod);
}

void IncarcaListaDateGen(ListaCodata* cbo, int tip, OrdineLista ordine, LitereLista litere)
{
    // Read before clear(), so a database error leaves the combo's rows as they were.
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
            // Qt::UserRole is where QComboBox's currentData() and findData() look by default.
            rand->setData(QVariant::fromValue<qint64>(e.cod), Qt::UserRole);
            randuri.append(rand);
        }
        // The model takes ownership of the items.
        model->invisibleRootItem()->appendRows(randuri);
    } else {
        for (const ElementLista& e : lista)
            cbo->adauga(e.cod, e.text);
    }
    cbo->alege(-1);
}

} // namespace kestrova
