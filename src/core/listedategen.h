#pragma once
// The coded lists of DateGen in the windows: one loader for every combo that
// offers a list's rows (code DataID as the row's code, text Continut).

#include <QList>
#include <QString>

namespace kestrova {

class Database;
class ListaCodata;

enum class OrdineLista {
    DupaOrdine, // by Ordine; rows of one Ordine by code
    CaStocate,  // in the order the rows were stored
};
enum class LitereLista {
    CaStocate, // the texts as stored
    Mici,      // the texts in lower case
};

struct ElementLista {
    qint64 cod = 0;
    QString text;
};

// The rows of list `tip` (for a list that is not a combo, such as a
// multi-select list). Database errors reach the caller as DbError.
QList<ElementLista> CitesteListaDateGen(int tip, OrdineLista ordine = OrdineLista::DupaOrdine,
                                        LitereLista litere = LitereLista::CaStocate);
// The same from the database given rather than BD().
QList<ElementLista> CitesteListaDateGen(Database& db, int tip, OrdineLista ordine = OrdineLista::DupaOrdine,
                                        LitereLista litere = LitereLista::CaStocate);

// Replaces the combo's rows with list `tip`; no row is chosen afterwards.
// Database errors reach the caller as DbError.
void IncarcaListaDateGen(ListaCodata* cbo, int tip, OrdineLista ordine = OrdineLista::DupaOrdine,
                         LitereLista litere = LitereLista::CaStocate);

} // namespace kestrova
