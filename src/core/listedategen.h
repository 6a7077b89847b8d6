#pragma once
// The coded lists of DateGen in the windows: one loader for every combo that
// offers a list's rows (code DataID as the row's code, text Continut).

namespace kestrova {

class ListaCodata;

enum class OrdineLista {
    DupaOrdine, // by Ordine; rows of one Ordine by code
    CaStocate,  // in the order the rows were stored
};
enum class LitereLista {
    CaStocate, // the texts as stored
    Mici,      // the texts in lower case
};

// Replaces the combo's rows with list `tip`; no row is chosen afterwards.
// Database errors reach the caller as DbError.
void IncarcaListaDateGen(ListaCodata* cbo, int tip, OrdineLista ordine = OrdineLista::DupaOrdine,
                         LitereLista litere = LitereLista::CaStocate);

} // namespace kestrova
