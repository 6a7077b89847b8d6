#include "import/importregistrusql.h"
#include "import/persoanesql.h"
#include "import/importverificare.h"

#include "core/bd/catalog.h"

#include <sqlite3.h>
#include <vector>

namespace kestrova::importregistru {

namespace {

// The columns a list names ("Tabela:Col1,Col2"), as the catalogue knows them.
using Coloane = std::vector<const catalog::Coloana*>;

Coloane coloaneDin(const QString& lista)
{
    Coloane c;
    const qsizetype doua = lista.indexOf(u':');
    if (doua < 0)
        return c;
    const QString tabela = lista.left(doua);
    const QString coloane = lista.mid(doua + 1);
    if (coloane.isEmpty())
        return c;
    for (const QString& nume : coloane.split(u','))
        c.push_back(ColoanaCatalog(tabela, nume));
    return c;
}

void randSigur(sqlite3_context* ctx, int argc, sqlite3_value** argv)
{
    if (argc < 1) {
        sqlite3_result_error(ctx, "import_rand_sigur: fara coloane", -1);
        return;
    }
    // The list is the same for every row of a statement: read once.
    auto* coloane = static_cast<Coloane*>(sqlite3_get_auxdata(ctx, 0));
    Coloane locale;
    if (!coloane) {
        const auto* t = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
        auto* noi = new Coloane(coloaneDin(QString::fromUtf8(t, sqlite3_value_bytes(argv[0]))));
        sqlite3_set_auxdata(ctx, 0, noi, [](void* p) { delete static_cast<Coloane*>(p); });
        coloane = static_cast<Coloane*>(sqlite3_get_auxdata(ctx, 0));
        if (!coloane) {
            // Not kept by SQLite (the list is no constant): used for this row alone.
            locale = coloaneDin(QString::fromUtf8(t, sqlite3_value_bytes(argv[0])));
            coloane = &locale;
        }
    }
    if (static_cast<int>(coloane->size()) != argc - 1) {
        sqlite3_result_error(ctx, "import_rand_sigur: alt numar de valori decat de coloane", -1);
        return;
    }
    for (int i = 1; i < argc; ++i) {
        const catalog::Coloana* c = (*coloane)[static_cast<std::size_t>(i - 1)];
        if (!c)
            continue;
        const int tip = sqlite3_value_type(argv[i]);
        if (tip == SQLITE_NULL)
            continue;
        if (!SigurPermisa(*c, argv[i], tip)) {
            sqlite3_result_int(ctx, 0);
            return;
        }
    }
    sqlite3_result_int(ctx, 1);
}

void cnpBun(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) != SQLITE_TEXT) {
        sqlite3_result_int(ctx, 0);
        return;
    }
    // The person editor's check, told from the bytes (CnpValidSimplu): a
    // text it cannot tell that way goes to the check one by one.
    const auto* t = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    sqlite3_result_int(ctx, CnpValidSimplu(QByteArrayView(t, sqlite3_value_bytes(argv[0]))) ? 1 : 0);
}

} // namespace

void AdaugaFunctiileCitirii(Database& db)
{
    db.adaugaFunctie("import_rand_sigur", -1, randSigur);
    db.adaugaFunctie("import_cnp_bun", 1, cnpBun);
}

QString RandSigurSql(const QString& tabela, const QStringList& coloane, const QString& alias)
{
    if (coloane.isEmpty())
        return QStringLiteral("1");
    QStringList valori;
    for (const QString& c : coloane)
        valori << alias + u'.' + Database::quoteName(c);
    // Names of this program's own tables and columns, quoted as a text.
    QString lista = tabela + u':' + coloane.join(u',');
    lista.replace(u'\'', QStringLiteral("''"));
    return QStringLiteral("import_rand_sigur('%1', %2)").arg(lista, valori.join(QStringLiteral(", ")));
}

} // namespace kestrova::importregistru
