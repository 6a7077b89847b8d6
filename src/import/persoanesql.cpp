#include "import/persoanesql.h"
#include "import/importverificare.h"

#include "platform/db/database.h"

#include <QByteArray>

#include <array>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>
#include <sqlite3.h>

namespace kestrova {

bool CnpValidSimplu(QByteArrayView cnp)
{
    if (cnp.size() != 13)
        return false;
    std::array<int, 13> c{};
    for (std::size_t i = 0; i < c.size(); ++i) {
        const char ch = cnp[static_cast<qsizetype>(i)];
        if (ch < '0' || ch > '9')
            return false;
        c[i] = ch - '0';
    }
    const int luna = c[3] * 10 + c[4];
    if (luna < 1 || luna > 12)
        return false;
    const int zile = luna == 2 ? 29 : (luna == 4 || luna == 6 || luna == 9 || luna == 11) ? 30 : 31;
    const int zi = c[5] * 10 + c[6];
    if (zi < 1 || zi > zile)
        return false;
    const int judet = c[7] * 10 + c[8];
    if (!((judet >= 1 && judet <= 47) || judet == 51 || judet == 52 || judet == 99))
        return false;
    static constexpr int ponderi[12] = {2, 7, 9, 1, 4, 6, 3, 5, 8, 2, 7, 9};
    int suma = 0;
    for (int i = 0; i < 12; ++i)
        suma += c[static_cast<std::size_t>(i)] * ponderi[i];
    const int control = suma % 11 == 10 ? 1 : suma % 11;
    return control == c[12];
}

namespace {

// The columns of the register the person's texts go into, looked up once:
// Membrii's Nume, Prenume, CNP, SerieBI, NrBI, and the dossier's staircase.
struct Coloane {
    std::array<const catalog::Coloana*, 5> membrii{};
    const catalog::Coloana* scara = nullptr;
};

const Coloane& coloane()
{
    static const Coloane c = [] {
        Coloane c;
        const char* const nume[] = {"Nume", "Prenume", "CNP", "SerieBI", "NrBI"};
        for (std::size_t i = 0; i < c.membrii.size(); ++i)
            c.membrii[i] = ColoanaCatalog(QStringLiteral("Membrii"), QString::fromLatin1(nume[i]));
        c.scara = ColoanaCatalog(QStringLiteral("Familii"), QStringLiteral("Sc"));
        return c;
    }();
    return c;
}

// A text value's bytes; nothing for any other value.
std::optional<QByteArrayView> text(sqlite3_value* v)
{
    if (sqlite3_value_type(v) != SQLITE_TEXT)
        return std::nullopt;
    const auto* b = reinterpret_cast<const char*>(sqlite3_value_text(v));
    return QByteArrayView(b, sqlite3_value_bytes(v));
}

// A text that goes into `c` as it is; NULL too when `gol`, as an empty text.
bool textSimplu(const catalog::Coloana* c, sqlite3_value* v, bool gol)
{
    if (!c)
        return false;
    if (gol && sqlite3_value_type(v) == SQLITE_NULL)
        return TextSigurPermis(*c, {});
    const std::optional<QByteArrayView> b = text(v);
    return b && TextSigurPermis(*c, *b);
}

bool persoanaSimpla(sqlite3_value** a)
{
    const Coloane& c = coloane();
    if (sqlite3_value_type(a[0]) != SQLITE_INTEGER)
        return false;
    // The surname and first name, not empty; the CNP; the series and number.
    for (int i = 1; i <= 5; ++i)
        if (!textSimplu(c.membrii[static_cast<std::size_t>(i - 1)], a[i], i >= 4))
            return false;
    if (sqlite3_value_bytes(a[1]) == 0 || sqlite3_value_bytes(a[2]) == 0)
        return false;
    if (!CnpValidSimplu(*text(a[3])))
        return false;
    for (int i = 6; i <= 10; ++i) {
        const int t = sqlite3_value_type(a[i]);
        if (t != SQLITE_INTEGER && t != SQLITE_NULL)
            return false;
    }
    return sqlite3_value_type(a[11]) == SQLITE_NULL || textSimplu(c.scara, a[11], false);
}

void importPersoanaSimpla(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    sqlite3_result_int(ctx, persoanaSimpla(argv) ? 1 : 0);
}

// What a function keeps from row to row of one run of its statement:
// kept by SQLite under the constant argument `arg`, freed when the run
// ends. `f(state, nou)` works on it, `nou` at the first row (or once SQLite
// let it go). Lost (no memory to keep it), what was met would be forgotten:
// an error, never a row taken on trust.
template <typename T, typename F>
void cuStareaRularii(sqlite3_context* ctx, int arg, F&& f)
{
    auto* stare = static_cast<T*>(sqlite3_get_auxdata(ctx, arg));
    const bool nou = !stare;
    if (nou)
        stare = new T();
    f(*stare, nou);
    if (nou) {
        sqlite3_set_auxdata(ctx, arg, stare, [](void* v) { delete static_cast<T*>(v); });
        if (!sqlite3_get_auxdata(ctx, arg))
            sqlite3_result_error_nomem(ctx);
    }
}

// The texts met so far by one run of a statement, three bits each (a
// Bloom filter): 4 MB, whatever the number of rows, in which a text not met
// before finds its three bits set by others seldom enough that, as a rule,
// no text of a file of a few hundred thousand rows is taken for one met.
constexpr std::size_t BitiVazute = std::size_t(1) << 25;
struct Vazute {
    std::vector<quint64> biti = std::vector<quint64>(BitiVazute / 64);
};

void importPoateRepeta(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    cuStareaRularii<Vazute>(ctx, 1, [&](Vazute& vazute, bool) {
        const auto* b = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
        const std::size_t h =
            std::hash<std::string_view>{}(std::string_view(b ? b : "", static_cast<std::size_t>(sqlite3_value_bytes(argv[0]))));
        // The three bits of the text, from the two halves of its hash.
        const std::size_t pas = (h >> 32) | 1;
        bool vazut = true;
        for (std::size_t i = 0; i < 3; ++i) {
            const std::size_t bitul = (h + i * pas) % BitiVazute;
            quint64& cuvant = vazute.biti[bitul / 64];
            const quint64 bit = quint64(1) << (bitul % 64);
            vazut = vazut && (cuvant & bit);
            cuvant |= bit;
        }
        sqlite3_result_int(ctx, vazut ? 1 : 0);
    });
}

// The row before, as import_in_ordine keeps it from row to row.
struct Ordine {
    bool bun = true;
    sqlite3_int64 randuri = 0; // the rows met in order
    sqlite3_int64 rand = 0;
    int tip = 0; // 0 before the first row
    sqlite3_int64 intreg = 0;
    double real = 0;
    QByteArray text;
};

// Whether `id` comes surely not before the id of the row before `o`.
bool nuInainte(const Ordine& o, sqlite3_value* id)
{
    const int tip = sqlite3_value_type(id);
    if (o.tip == 0 || (o.tip == SQLITE_NULL && tip != SQLITE_BLOB))
        return true;
    switch (tip) {
    case SQLITE_NULL:
        return false; // the row before has an id (NULL came above)
    case SQLITE_INTEGER:
        return o.tip == SQLITE_INTEGER && sqlite3_value_int64(id) >= o.intreg;
    case SQLITE_FLOAT:
        return o.tip == SQLITE_FLOAT && sqlite3_value_double(id) >= o.real;
    case SQLITE_TEXT:
        if (o.tip == SQLITE_INTEGER || o.tip == SQLITE_FLOAT)
            return true;
        return o.tip == SQLITE_TEXT
            && QByteArrayView(reinterpret_cast<const char*>(sqlite3_value_text(id)), sqlite3_value_bytes(id)) == o.text;
    default:
        return false;
    }
}

void importInOrdine(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    cuStareaRularii<Ordine>(ctx, 2, [&](Ordine& o, bool) {
        const sqlite3_int64 rand = sqlite3_value_int64(argv[0]);
        if (o.bun && o.tip != 0 && (rand != o.rand + 1 || !nuInainte(o, argv[1])))
            o.bun = false;
        if (o.bun) {
            o.rand = rand;
            o.tip = sqlite3_value_type(argv[1]);
            if (o.tip == SQLITE_INTEGER)
                o.intreg = sqlite3_value_int64(argv[1]);
            else if (o.tip == SQLITE_FLOAT)
                o.real = sqlite3_value_double(argv[1]);
            else if (o.tip == SQLITE_TEXT)
                o.text = QByteArray(reinterpret_cast<const char*>(sqlite3_value_text(argv[1])), sqlite3_value_bytes(argv[1]));
        }
        sqlite3_result_int64(ctx, o.bun ? ++o.randuri : 0);
    });
}

// The row before, as import_ord keeps it from row to row.
struct CheiePeId {
    bool bun = true;
    sqlite3_int64 rand = 0, id = 0;
};

void importOrd(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    cuStareaRularii<CheiePeId>(ctx, 2, [&](CheiePeId& c, bool nou) {
        const sqlite3_int64 rand = sqlite3_value_int64(argv[0]), primul = sqlite3_value_int64(argv[2]);
        if (c.bun) {
            const bool intreg = sqlite3_value_type(argv[1]) == SQLITE_INTEGER;
            const sqlite3_int64 id = intreg ? sqlite3_value_int64(argv[1]) : 0;
            // A run that begins past the first row has lost what it met (SQLite
            // may let it go): the rows are then under keys of their own.
            const bool urmeaza = nou ? rand == primul : rand == c.rand + 1 && id > c.id;
            c.bun = intreg && urmeaza && id > -PesteIdSql && id < PesteIdSql;
            c.rand = rand;
            c.id = id;
        }
        sqlite3_int64 departe = 0;
        if (c.bun)
            sqlite3_result_int64(ctx, c.id);
        else if (!__builtin_sub_overflow(rand, primul, &departe) && departe >= 0 && departe < PesteIdSql)
            sqlite3_result_int64(ctx, 2 * PesteIdSql + departe);
        else
            sqlite3_result_null(ctx);
    });
}

} // namespace

void FunctiiSqlPersoane(Database& db)
{
    db.adaugaFunctie("import_persoana_simpla", 12, importPersoanaSimpla);
    db.adaugaFunctie("import_poate_repeta", 2, importPoateRepeta);
    db.adaugaFunctie("import_in_ordine", 3, importInOrdine);
    db.adaugaFunctie("import_ord", 3, importOrd);
}

} // namespace kestrova
