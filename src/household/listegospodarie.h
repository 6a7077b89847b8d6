#pragma once
// The lists the household dialogs offer, read without a window: the income
// kinds, the documents an application needs and the goods that exclude from
// the allowance. Database errors reach the caller as DbError.

#include "platform/currency/currency.h"

#include <QString>
#include <vector>

namespace kestrova {

class Database;

// A numbered row of a list: its number (code) and its name.
struct RandNumerotat {
    qint64 Nr = 0;
    QString Denumire;
};

// The income kinds (ListaVenituri), by code.
std::vector<RandNumerotat> TipuriVenit(Database& db);
// The documents an application may need (ListaActe), by number.
std::vector<RandNumerotat> ActeNecesare(Database& db);
// The exclusion items without a value (ListaBife numbers below `primaCuValoare`), by number.
std::vector<RandNumerotat> BifeExcludere(Database& db, int primaCuValoare);

// A goods item with a value (ListaBife): kind, code, name and value in EUR.
struct BunCuValoare {
    qint64 NrBifa = 0;
    QString Tip;
    QString Cod;
    QString Denumire;
    Currency Valoare;
};
// The goods items numbered from `prima` to `ultima`, by number.
std::vector<BunCuValoare> BunuriCuValoare(Database& db, int prima, int ultima);

} // namespace kestrova
