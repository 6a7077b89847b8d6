/*
 * Three SQLite callbacks and the function that registers them on a Database. Each looks at the
 * storage type of the value it is given before reading it, so SQLite's own conversions never turn
 * a text like 12abc into a number. A value a callback does not accept becomes NULL, not an error,
 * so the statement around it runs on. They share no state.
 */
#include "import/familiisql.h"

#include "household/comun.h"
#include "platform/currency/currency.h"
#include "platform/db/database.h"

#include <sqlite3.h>

namespace kestrova {

namespace {

// The largest amount in ten-thousandths that keeps CifreSuma digits before the comma.
constexpr std::int64_t limitaSuma()
{
    // Were CifreSuma 3, this would give 10000 * 1000 - 1 = 9999999, that is 999.9999 lei.
    std::int64_t limita = Currency::Scale;
    for (int i = 0; i < CifreSuma; ++i)
        limita *= 10;
    return limita - 1;
}

void importSuma(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    sqlite3_value* v = argv[0];
    std::optional<Currency> c;
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER: {
        const sqlite3_int64 lei = sqlite3_value_int64(v);
        // A whole number outside the range leaves c empty and so ends as NULL below.
        if (lei >= 0 && lei <= Currency::MaxLei)
            c = Currency::fromLei(lei);
        break;
    }
    case SQLITE_FLOAT:
        c = Currency::fromDoubleChecked(sqlite3_value_double(v));
        break;
    default:
        break;
    }
    if (!c || c->raw() < 0 || c->raw() > limitaSuma() || !IncapeInCifreSuma(*c)) {
        sqlite3_result_null(ctx);
        return;
    }
    sqlite3_result_int64(ctx, c->raw());
}

void importLei(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) != SQLITE_INTEGER) {
        sqlite3_result_null(ctx);
        return;
    }
    const sqlite3_int64 raw = sqlite3_value_int64(argv[0]);
    // 120000 gives the INTEGER 12, 125000 the REAL 12.5.
    if (raw % Currency::Scale == 0)
        sqlite3_result_int64(ctx, raw / Currency::Scale);
    else
        sqlite3_result_double(ctx, static_cast<double>(raw) / Currency::Scale);
}

void importNrDosar(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    // A NULL maxim reads as 0, and then no number passes the last test.
    const sqlite3_int64 maxim = sqlite3_value_int64(argv[1]);
    sqlite3_value* v = argv[0];
    sqlite3_int64 n = 0;
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER:
        n = sqlite3_value_int64(v);
        break;
    case SQLITE_TEXT: {
        const auto* b = sqlite3_value_text(v);
        const int lungime = sqlite3_value_bytes(v);
        // Nine digits stay below a billion, so n cannot overflow; 012 leaves here with n still 0,
        // hence NULL.
        if (lungime < 1 || lungime > 9 || b[0] < '1' || b[0] > '9')
            break;
        for (int i = 0; i < lungime; ++i) {
            if (b[i] < '0' || b[i] > '9') {
                // The break leaves only the loop, so n is cleared first: 12a would otherwise pass
                // as 12.
                n = 0;
                break;
            }
            n = n * 10 + (b[i] - '0');
        }
        break;
    }
    default:
        break;
    }
    if (n < 1 || n > maxim) {
        sqlite3_result_null(ctx);
        return;
    }
    sqlite3_result_int64(ctx, n);
}

} // namespace

void FunctiiSqlFamilii(Database& db)
{
    db.adaugaFunctie("import_suma", 1, importSuma);
    db.adaugaFunctie("import_lei", 1, importLei);
    db.adaugaFunctie("import_nr_dosar", 2, importNrDosar);
}

} // namespace kestrova
