#pragma once
// The coded lists of DateGen in the windows: one loader for every combo that
// offers a list's rows (code DataID as the row's code, text Continut).

#include <QHash>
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

// What a combo filled with `lista` shows for a stored code, for a message
// that names the value as the window shows it: the text of the code's first
// row; "" for no code (0); TextInAfaraListei for a code the list lacks, never
// the code's number.
QString TextCod(const QList<ElementLista>& lista, qint64 cod);
// The value of a stored code its list does not hold.
QString TextInAfaraListei();

// The DateGen lists a message reads its values from, each read once on first
// use, as a combo of the window loads it. Database errors reach the caller
// as DbError.
class TexteDateGen {
public:
    explicit TexteDateGen(Database& db) : m_db(db) {}
    // TextCod of the code in list `tip`, read in the order and letters of the window's combo.
    QString text(int tip, qint64 cod, OrdineLista ordine = OrdineLista::DupaOrdine,
                 LitereLista litere = LitereLista::CaStocate);

private:
    Database& m_db;
    QHash<qint64, QList<ElementLista>> m_liste; // key: tip * 4 + ordine * 2 + litere
};

// Replaces the combo's rows with list `tip`; no row is chosen afterwards.
// Database errors reach the caller as DbError.
void IncarcaListaDateGen(ListaCodata* cbo, int tip, OrdineLista ordine = OrdineLista::DupaOrdine,
                         LitereLista litere = LitereLista::CaStocate);

} // namespace kestrova
