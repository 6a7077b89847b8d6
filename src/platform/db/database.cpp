// The connection of a Database: opened on its file (reading nothing more than
// the header and the schema), closed, and the function every connection has.
#include "platform/db/interne.h"
#include "platform/db/eroarebd.h"
#include "platform/ini/jurnal.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSet>
#include <QSqlError>
#include <algorithm>
#include <atomic>
#include <mutex>
#include <vector>

namespace kestrova {

using namespace bdintern;

namespace {

QString connectionName()
{
    static std::atomic<int> counter{0};
    return QStringLiteral("kestrova_bd_%1").arg(++counter);
}

// The marks this process drew (a few bytes each: an import of 50,000
// families keeps about a megabyte of them).
QSet<qint64>& marciDeAici()
{
    static QSet<qint64> m;
    return m;
}

std::mutex& pazaMarci()
{
    static std::mutex p;
    return p;
}

void marcaNouaSql(sqlite3_context* ctx, int, sqlite3_value**)
{
    sqlite3_result_int64(ctx, MarcaNoua());
}

// cheie_cautare(text): NULL stays NULL; a value that is not text is read
// as its text. Plain ASCII (most names) takes the short way.
void cheieCautareSql(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    const int n = sqlite3_value_bytes(argv[0]);
    if (!bytes) {
        sqlite3_result_null(ctx);
        return;
    }
    bool ascii = true;
    for (int i = 0; i < n && ascii; ++i)
        ascii = (static_cast<unsigned char>(bytes[i]) & 0x80) == 0;
    if (ascii) {
        char* out = static_cast<char*>(sqlite3_malloc(n + 1));
        if (!out) {
            sqlite3_result_error_nomem(ctx);
            return;
        }
        // As CheieCautare: blanks around dropped, a run of blanks inside one blank.
        const auto blanc = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
        int m = 0;
        bool blancInainte = false;
        for (int i = 0; i < n; ++i) {
            const char c = bytes[i];
            if (blanc(c)) {
                blancInainte = m > 0;
                continue;
            }
            if (blancInainte)
                out[m++] = ' ';
            blancInainte = false;
            out[m++] = (c >= 'A' && c <= 'Z') ? static_cast<char>(c + ('a' - 'A')) : c;
        }
        out[m] = 0;
        sqlite3_result_text(ctx, out, m, sqlite3_free);
        return;
    }
    const QByteArray cheie = CheieCautare(QString::fromUtf8(bytes, n)).toUtf8();
    sqlite3_result_text(ctx, cheie.constData(), static_cast<int>(cheie.size()), SQLITE_TRANSIENT);
}

} // namespace

namespace bdintern {

// The connection's SQLite handle, or null.
sqlite3* handleOf(const QString& connection)
{
    const QVariant handle = QSqlDatabase::database(connection, false).driver()->handle();
    return handle.isValid() && qstrcmp(handle.typeName(), "sqlite3*") == 0 ? *static_cast<sqlite3* const*>(handle.data())
                                                                          : nullptr;
}

sqlite3* handleOrThrow(const QString& connection)
{
    sqlite3* handle = handleOf(connection);
    if (!handle)
        throw DbError(DbError::Kind::Other, QStringLiteral("Legatura SQLite nu este disponibila"));
    return handle;
}

} // namespace bdintern

// ---- the database ---------------------------------------------------------


Database::Database() : m_connection(connectionName()) {}

Database::~Database()
{
    close();
    asteptari().remove(this);
    uitaVerificarea(this);
}

void Database::requireOpen() const
{
    if (m_refuz)
        throw *m_refuz;
    if (!isOpen())
        throw DbError(DbError::Kind::Other, QStringLiteral("Baza de date nu este deschisa"));
    if (ferestreSpuse > 0)
        if (const Asteptare* a = asteptareDe(this); a && a->inFereastra)
            throw DbError(DbError::Kind::Busy, cause(SqliteBusy), SqliteBusy);
}

bool Database::isOpen() const
{
    return QSqlDatabase::contains(m_connection) && QSqlDatabase::database(m_connection, false).isOpen();
}

QString Database::file() const
{
    return m_file;
}

void Database::open(const QString& file, OpenMode mode)
{
    close();
    const QFileInfo info(file);
    const QFileInfo folder(info.absolutePath());
    if (!folder.exists() || !folder.isDir())
        throw DbError(DbError::Kind::Unreachable, QStringLiteral("Dosarul %1 nu poate fi gasit").arg(folder.filePath()));
    if (mode != OpenMode::Create && !info.exists())
        throw DbError(DbError::Kind::Missing, QStringLiteral("Fisierul %1 nu exista").arg(file));
    if (info.exists() && info.isDir())
        throw DbError(DbError::Kind::Unreachable, QStringLiteral("%1 este un dosar").arg(file));
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
        db.setDatabaseName(info.absoluteFilePath());
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(BusyTimeoutMs)
                             + (mode == OpenMode::ReadOnly ? QStringLiteral(";QSQLITE_OPEN_READONLY") : QString()));
        if (!db.open()) {
            const DbError err = makeError(db.lastError());
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(m_connection);
            throw DbError(err.kind() == DbError::Kind::Other ? DbError::Kind::Unreachable : err.kind(),
                          err.description(), err.number());
        }
    }
    m_file = info.absoluteFilePath();
    m_depth = 0;
    m_refuz.reset();
    m_scrisDeNoi = false;
    if (const std::optional<StareFisier> f = fisierLa(m_file)) {
        static std::atomic<qint64> deschideri{0};
        FisierDeschis d{*f, std::nullopt, 0, mode};
        d.deschidere = ++deschideri;
        fisiereDeschise().insert(this, d);
    }
    if (m_veghe)
        m_veghe->arma(handleOf(m_connection));
    // The connection's own settings, which change nothing in the file, are
    // made on a damaged file too.
    struct Deschidere {
        bool& in;
        ~Deschidere() { in = false; }
    } deschidere{m_deschidere = true};
    m_scris = mode == OpenMode::ReadOnly;
    m_marcatInTranzactie = false;
    try {
        // Until the first write the file is only read: a file left in
        // another journal mode (its "-wal" beside it) is not checkpointed
        // into the file when the connection closes.
        if (sqlite3* h = handleOf(m_connection))
            sqlite3_db_config(h, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        query(QStringLiteral("PRAGMA busy_timeout = %1").arg(BusyTimeoutMs));
        // The wait is in sight from the first read, which may already find
        // another PC's lock.
        std::shared_ptr<Asteptare>& a = asteptari()[this];
        if (!a)
            a = std::make_shared<Asteptare>();
        a->handle = handleOf(m_connection);
        if (a->fereastra)
            armeaza(*a);
        // Reading the schema tells a file that is not a database at once.
        // Read in a transaction that holds the file as committed (no other
        // PC is half-way through writing it) while its size is looked at:
        // a file cut short or grown by a piece of a page is damaged,
        // whatever its pages hold (SQLite would read it without a word).
        sqlite3* h = handleOf(m_connection);
        if (h)
            sqlite3_exec(h, "BEGIN", nullptr, nullptr, nullptr);
        query(QStringLiteral("SELECT COUNT(*) FROM sqlite_master"));
        const qint64 marime = QFileInfo(m_file).size();
        // The file as it is opened, between two commits of other PCs.
        if (const auto f = fisiereDeschise().find(this); f != fisiereDeschise().end()) {
            if (const std::optional<StareFisier> acum = fisierLa(m_file); acum && acum->acelasiFisier(f->stare))
                f->stare = *acum;
            f->contor = contorConexiune(h);
            f->versiune = versiuneDate(h).value_or(0);
        }
        int pagina = 0;
        if (QFile f(m_file); marime > 0 && f.open(QIODevice::ReadOnly))
            pagina = marimePagina(f.read(100));
        if (h && !sqlite3_get_autocommit(h))
            sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
        if (pagina > 0 && marime % pagina != 0) {
            JurnalizeazaEroare(QStringLiteral("%1: %2 octeti, nu un numar intreg de pagini de %3")
                                   .arg(m_file)
                                   .arg(marime)
                                   .arg(pagina));
            if (mode != OpenMode::ReadOnly)
                marcheazaFisier(m_file);
            throw EroareDeteriorata();
        }
        // The connection's own settings: nothing of them goes into the file.
        exec(QStringLiteral("PRAGMA foreign_keys = ON"));
        exec(QStringLiteral("PRAGMA synchronous = FULL"));
        registerFunctions(m_connection);
    } catch (...) {
        close();
        throw;
    }
}

namespace {

// The functions added by the program's modules (Database::adaugaFunctie),
// registered on every connection opened. Only the GUI thread opens files.
struct FunctieInregistrata {
    QByteArray nume;
    int argumente;
    Database::FunctieSql functie;
};

std::vector<FunctieInregistrata>& functiiAdaugate()
{
    static std::vector<FunctieInregistrata> f;
    return f;
}

void inregistreaza(sqlite3* db, const FunctieInregistrata& f)
{
    const int rc = sqlite3_create_function_v2(db, f.nume.constData(), f.argumente,
                                              SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS, nullptr, f.functie,
                                              nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        throw DbError(DbError::Kind::Other,
                      QStringLiteral("Functia %1 nu poate fi inregistrata").arg(QString::fromLatin1(f.nume)), rc);
}

} // namespace

void Database::registerFunctions(const QString& connection)
{
    sqlite3* db = handleOf(connection);
    if (!db)
        throw DbError(DbError::Kind::Other, QStringLiteral("Legatura SQLite nu este disponibila"));
    int rc = sqlite3_create_function_v2(db, "cheie_cautare", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS,
                                        nullptr, cheieCautareSql, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        throw DbError(DbError::Kind::Other, QStringLiteral("Functia cheie_cautare nu poate fi inregistrata"), rc);
    // A new value each call, as random(): not deterministic.
    rc = sqlite3_create_function_v2(db, "marca_noua", 0, SQLITE_UTF8 | SQLITE_INNOCUOUS, nullptr, marcaNouaSql, nullptr,
                                    nullptr, nullptr);
    if (rc != SQLITE_OK)
        throw DbError(DbError::Kind::Other, QStringLiteral("Functia marca_noua nu poate fi inregistrata"), rc);
    for (const FunctieInregistrata& f : functiiAdaugate())
        inregistreaza(db, f);
}

void Database::adaugaFunctie(const char* nume, int argumente, FunctieSql functie)
{
    const FunctieInregistrata f{nume, argumente, functie};
    std::vector<FunctieInregistrata>& toate = functiiAdaugate();
    const auto aceeasi = [&](const FunctieInregistrata& g) { return g.nume == f.nume && g.argumente == f.argumente; };
    if (const auto it = std::find_if(toate.begin(), toate.end(), aceeasi); it == toate.end())
        toate.push_back(f);
    else if (it->functie != functie)
        throw DbError(DbError::Kind::Other, QStringLiteral("Functia %1 este deja alta").arg(QString::fromLatin1(nume)));
    requireOpen();
    if (sqlite3* db = handleOf(m_connection))
        inregistreaza(db, f);
}

void Database::close()
{
    fisiereDeschise().remove(this);
    if (m_veghe)
        m_veghe->m_handle = nullptr;
    if (m_refuz) {
        m_refuz.reset();
        m_file.clear();
    }
    if (Asteptare* a = asteptareDe(this)) {
        incheieAsteptarea(this);
        a->handle = nullptr;
    }
    if (QSqlDatabase::contains(readingConnection())) {
        QSqlDatabase::database(readingConnection(), false).close();
        QSqlDatabase::removeDatabase(readingConnection());
    }
    if (!QSqlDatabase::contains(m_connection))
        return;
    if (m_depth > 0) {
        try {
            exec(QStringLiteral("ROLLBACK"));
        } catch (const DbError&) {
        }
        m_depth = 0;
    }
    dropStatements(this);
    {
        QSqlDatabase db = QSqlDatabase::database(m_connection, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(m_connection);
    m_file.clear();
}

Database& BD()
{
    // Never destroyed: at exit Qt's own registry of connections may be gone
    // already, and the process end closes the file anyway.
    static Database* db = new Database;
    return *db;
}

qint64 MarcaNoua()
{
    qint64 m = 0;
    sqlite3_randomness(int(sizeof m), &m);
    const std::lock_guard<std::mutex> l(pazaMarci());
    marciDeAici().insert(m);
    return m;
}

bool MarcaDeAici(qint64 marca)
{
    const std::lock_guard<std::mutex> l(pazaMarci());
    return marciDeAici().contains(marca);
}

} // namespace kestrova
