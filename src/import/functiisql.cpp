/*
 * Two SQLite callbacks that turn a foreign value into text, and their registration. Each first
 * tries a plain form it can answer without a QVariant; what does not fit goes through caValoare,
 * then importstrain::cheie or importstrain::trim, then rezultatText. The short ways repeat the
 * outcome of those two functions, so a change to either function's rules must be matched here.
 */
#include "import/functiisql.h"
#include "import/importstrainintern.h"

#include "import/importverificare.h"
#include "platform/db/database.h"

#include "core/bd/catalog.h"

#include <QByteArray>
#include <QVariant>
#include <charconv>
#include <sqlite3.h>

namespace kestrova {

namespace {

// The value as a row read by the database layer gives it (RowView::value).
QVariant caValoare(sqlite3_value* v)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_NULL:
        return {};
    case SQLITE_INTEGER:
        return qlonglong(sqlite3_value_int64(v));
    case SQLITE_FLOAT:
        return sqlite3_value_double(v);
    case SQLITE_BLOB:
        // The bytes are copied, because SQLite's buffer belongs to the value and not to the
        // callback.
        return QByteArray(static_cast<const char*>(sqlite3_value_blob(v)), sqlite3_value_bytes(v));
    default:
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(v)), sqlite3_value_bytes(v));
    }
}

void rezultatText(sqlite3_context* ctx, const QString& t)
{
    const QByteArray b = t.toUtf8();
    // SQLITE_TRANSIENT makes SQLite take its own copy before b is destroyed; an empty t gives '',
    // not NULL.
    sqlite3_result_text(ctx, b.constData(), static_cast<int>(b.size()), SQLITE_TRANSIENT);
}

// A text a one-line field leaves as it is (TextSigurPermis over a text
// column of no size): printable characters, no blank around it.
bool textSimplu(const unsigned char* b, int n)
{
    static const catalog::Coloana oriceText{QStringLiteral("text"), catalog::Tip::Text};
    return TextSigurPermis(oriceText, QByteArrayView(reinterpret_cast<const char*>(b), n));
}

void importCheie(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    sqlite3_value* v = argv[0];
    switch (sqlite3_value_type(v)) {
    case SQLITE_NULL:
        // The literal outlives the statement, so SQLite needs no copy of it.
        sqlite3_result_text(ctx, "", 0, SQLITE_STATIC);
        return;
    case SQLITE_INTEGER: {
        char n[24];
        // The longest value, -9223372036854775808, has 20 characters; to_chars writes no closing
        // zero, so the length comes from r.ptr.
        const std::to_chars_result r = std::to_chars(n, n + sizeof n, static_cast<long long>(sqlite3_value_int64(v)));
        sqlite3_result_text(ctx, n, static_cast<int>(r.ptr - n), SQLITE_TRANSIENT);
        return;
    }
    case SQLITE_TEXT: {
        // Digits alone, without a 0 before them: the key as it is.
        const auto* b = sqlite3_value_text(v);
        const int n = sqlite3_value_bytes(v);
        // 0 and 120 pass, 012 and an empty text do not; 18 digits always fit a 64-bit integer.
        bool cifre = n > 0 && n <= 18 && (b[0] != '0' || n == 1);
        for (int j = 0; cifre && j < n; ++j)
            cifre = b[j] >= '0' && b[j] <= '9';
        if (cifre) {
            sqlite3_result_value(ctx, v);
            return;
        }
        break;
    }
    default:
        break;
    }
    rezultatText(ctx, importstrain::cheie(caValoare(v)));
}

void importText(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    sqlite3_value* v = argv[0];
    // Only a stored text may be handed back as it is: a number returned this way would stay a
    // number, while the long way answers with text.
    if (sqlite3_value_type(v) == SQLITE_TEXT && textSimplu(sqlite3_value_text(v), sqlite3_value_bytes(v))) {
        sqlite3_result_value(ctx, v);
        return;
    }
    rezultatText(ctx, importstrain::trim(caValoare(v)));
}

} // namespace

void FunctiiSqlImport(Database& db)
{
    // The argument count fixed here lets the callbacks read argv[0] without checking how many they
    // got.
    db.adaugaFunctie("import_cheie", 1, importCheie);
    db.adaugaFunctie("import_text", 1, importText);
}

} // namespace kestrova
