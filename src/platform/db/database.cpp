#include "platform/db/database.h"
#include "platform/db/asteptarebaza.h"
#include "platform/db/dataiso.h"
#include "platform/db/eroarebd.h"
#include "platform/db/fisiere.h"
#include "platform/ini/fileinihelper.h"
#include "platform/ini/jurnal.h"
#include "platform/ini/scriereintreaga.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QThread>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QSqlResult>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlDriver>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStorageInfo>
#include <QStringDecoder>
#include <QSysInfo>
#include <QTemporaryFile>
#include <QUrl>
#include <algorithm>
#include <cerrno>
#include <iterator>
#include <utility>
#include <atomic>
#include <sqlite3.h>
#include <sys/stat.h>
#include <cmath>

namespace kestrova {

namespace {

constexpr int BusyTimeoutMs = 15000;

DbError sqliteError(sqlite3* handle, int code, const QString& what);

// SQLite primary result codes that the kinds are told by.
constexpr int SqlitePerm = 3;
constexpr int SqliteBusy = 5;
constexpr int SqliteLocked = 6;
constexpr int SqliteReadOnly = 8;
constexpr int SqliteIoErr = 10;
constexpr int SqliteCorrupt = 11;
constexpr int SqliteFull = 13;
constexpr int SqliteCantOpen = 14;
constexpr int SqliteConstraint = 19;
constexpr int SqliteNotADb = 26;
constexpr int SqliteAuth = 23;

DbError::Kind kindOf(int code)
{
    switch (code & 0xFF) {
    case SqliteBusy:
    case SqliteLocked:
        return DbError::Kind::Busy;
    case SqlitePerm:
    case SqliteReadOnly:
    case SqliteIoErr:
    case SqliteCantOpen:
        return DbError::Kind::Unreachable;
    case SqliteConstraint:
        return DbError::Kind::Constraint;
    case SqliteFull:
        return DbError::Kind::Full;
    case SqliteCorrupt:
    case SqliteNotADb:
        return DbError::Kind::Damaged;
    default:
        return DbError::Kind::Other;
    }
}

// What the clerk is told of a failure SQLite reports: what happened.
QString cause(int code)
{
    switch (code & 0xFF) {
    case SqliteBusy:
    case SqliteLocked:
        return QStringLiteral("Baza de date este ocupata de alt calculator.");
    case SqliteFull:
        return QStringLiteral("Discul este plin.");
    case SqliteNotADb:
        return QStringLiteral("Fisierul nu este o baza de date a programului.");
    case SqliteCorrupt:
        return QStringLiteral("Baza de date este deteriorata.");
    case SqlitePerm:
    case SqliteReadOnly:
        return QStringLiteral("Baza de date nu poate fi scrisa: nu aveti drept de scriere in ea.");
    case SqliteIoErr:
    case SqliteCantOpen:
        return QStringLiteral("Baza de date nu poate fi citita sau scrisa.");
    case SqliteConstraint:
        return QStringLiteral("Baza de date nu a primit datele: o inregistrare cu aceeasi cheie exista deja, "
                              "sau lipseste inregistrarea de care depind.");
    default:
        return QStringLiteral("Baza de date nu a putut face operatia ceruta.");
    }
}

// What stayed as it was and what the clerk can do, after the cause.
QString urmare(int code)
{
    const QString pastrat = QStringLiteral("Baza de date a ramas cum era. ");
    switch (code & 0xFF) {
    case SqliteBusy:
    case SqliteLocked:
        return pastrat + QStringLiteral("Incercati din nou peste cateva clipe.");
    case SqliteFull:
        return pastrat + QStringLiteral("Faceti loc pe disc si incercati din nou.");
    case SqliteNotADb:
    case SqliteCorrupt:
        return QStringLiteral("Nu s-a schimbat nimic in fisier, iar programul nu mai scrie nimic in el: datele se pot "
                              "doar citi. Chemati persoana care se ocupa de calculatoare (baza de date se reface din "
                              "ultima ei copie).");
    case SqlitePerm:
    case SqliteReadOnly:
    case SqliteIoErr:
    case SqliteCantOpen:
        return pastrat + QStringLiteral("Verificati reteaua si drepturile de acces, apoi incercati din nou.");
    case SqliteConstraint:
        return pastrat + QStringLiteral("Verificati datele si incercati din nou.");
    default:
        return pastrat + QStringLiteral("Incercati din nou; daca se repeta, chemati persoana care se ocupa de "
                                        "calculatoare.");
    }
}

// A failure SQLite reports (`code`, its own `text`), as the clerk reads it
// after `what` (the action, "Fisierul X nu a putut fi copiat. "): the
// number and SQLite's English go to the log.
// SQLite's own text of the last failure it reported on this thread (the
// program has one), for a reader who translates it: see TextSqlite.
thread_local QString g_ultimulTextSqlite;
thread_local int g_ultimulCodSqlite = 0;

DbError eroareSqlite(int code, const QString& text, const QString& what = {})
{
    JurnalizeazaEroare(QStringLiteral("SQLite %1: %2").arg(code).arg(text));
    g_ultimulTextSqlite = text;
    g_ultimulCodSqlite = code;
    return DbError(kindOf(code), what + cause(code) + u' ' + urmare(code), code);
}

DbError makeError(const QSqlError& e)
{
    bool ok = false;
    const int code = e.nativeErrorCode().toInt(&ok);
    QString text = e.databaseText();
    if (text.isEmpty())
        text = e.driverText();
    if (text.isEmpty())
        text = e.text();
    if (!ok) {
        JurnalizeazaEroare(QStringLiteral("QtSql: ") + text);
        return DbError(DbError::Kind::Other, cause(0) + u' ' + urmare(0));
    }
    return eroareSqlite(code, text);
}

QVariant normalised(const QVariant& v)
{
    return v.isNull() ? QVariant() : v;
}

QString connectionName()
{
    static std::atomic<int> counter{0};
    return QStringLiteral("kestrova_bd_%1").arg(++counter);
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

// The connection's SQLite handle, or null.
sqlite3* handleOf(const QString& connection)
{
    const QVariant handle = QSqlDatabase::database(connection, false).driver()->handle();
    return handle.isValid() && qstrcmp(handle.typeName(), "sqlite3*") == 0 ? *static_cast<sqlite3* const*>(handle.data())
                                                                          : nullptr;
}

// Set by the authorizer when it refuses: SQLite then reports the refusal
// under more than one code.
thread_local bool citireRefuzata = false;

int refuza()
{
    citireRefuzata = true;
    return SQLITE_DENY;
}

// The authorizer of the reading connection: a statement may select, read
// columns, call functions (not load_extension) and recurse, and ask the
// pragmas that only describe the schema. Anything else (a pragma that sets
// a value, such as journal_mode or query_only; ATTACH, and VACUUM, which
// attaches its target; a transaction, a temporary table) is refused when
// the statement is prepared, before it runs.
int autorizeazaCitire(void*, int actiune, const char* a, const char* b, const char*, const char*)
{
    switch (actiune) {
    case SQLITE_SELECT:
    case SQLITE_READ:
    case SQLITE_RECURSIVE:
        return SQLITE_OK;
    case SQLITE_FUNCTION:
        return b && sqlite3_stricmp(b, "load_extension") == 0 ? refuza() : SQLITE_OK;
    case SQLITE_PRAGMA: {
        static const char* const descriu[] = {"table_info", "table_xinfo", "index_list", "index_info",
                                              "index_xinfo", "foreign_key_list"};
        for (const char* p : descriu)
            if (a && sqlite3_stricmp(a, p) == 0)
                return SQLITE_OK;
        return refuza();
    }
    default:
        return refuza();
    }
}

} // namespace

QString CheieCautare(const QString& text)
{
    // Blanks around dropped and a run of blanks inside as one ("  Marian  Ion "
    // is "Marian Ion"); lower case (Ă, Â, Î, Ș, Ş, Ț, Ţ become their small
    // letters), then the Romanian letters without their marks.
    QString cheie = text.simplified().toCaseFolded();
    for (QChar& c : cheie) {
        switch (c.unicode()) {
        case 0x0103: // ă
        case 0x00E2: // â
            c = u'a';
            break;
        case 0x00EE: // î
            c = u'i';
            break;
        case 0x0219: // ș
        case 0x015F: // ş
            c = u's';
            break;
        case 0x021B: // ț
        case 0x0163: // ţ
            c = u't';
            break;
        default:
            break;
        }
    }
    return cheie;
}

QString EscapeLike(const QString& text)
{
    QString out;
    out.reserve(text.size() + 4);
    for (const QChar ch : text) {
        if (ch == u'\\' || ch == u'%' || ch == u'_')
            out += u'\\';
        out += ch;
    }
    return out;
}

QString CautaPrefix(const QString& text)
{
    return EscapeLike(CheieCautare(text)) + u'%';
}

QString CauzaEroare(const DbError& e)
{
    const QString d = e.description();
    // A write refused on a file found damaged: what happened is the damage.
    if (d == TextBazaDeteriorata())
        return cause(SqliteCorrupt);
    for (int cod : {SqliteBusy, SqliteFull, SqliteCorrupt, SqliteReadOnly, SqliteConstraint, 0})
        if (const QString dupa = u' ' + urmare(cod); d.endsWith(dupa))
            return d.chopped(dupa.size());
    return d;
}

DbError EroareDeteriorata()
{
    return DbError(DbError::Kind::Damaged, cause(SqliteCorrupt) + u' ' + urmare(SqliteCorrupt), SqliteCorrupt);
}

QString TextSqlite(const DbError& e)
{
    return e.number() != 0 && e.number() == g_ultimulCodSqlite ? g_ultimulTextSqlite : QString();
}

DbError::DbError(Kind kind, const QString& description, int number)
    : std::runtime_error(description.toStdString()), m_kind(kind), m_description(description), m_number(number)
{
}

namespace {

// The wait for another PC's lock of each Database given a window to wait
// under (SeteazaAsteptare), kept while it closes and opens again.
struct Asteptare {
    FereastraAsteptare fereastra;
    sqlite3* handle = nullptr; // while open
    std::unique_ptr<AsteptareVazuta> vazuta;
    QElapsedTimer ceas;
    bool oprita = false;
    // The window is being told: what it lets the program do meanwhile (a
    // timer's work) must not use the connection that waits.
    bool inFereastra = false;
};

// Never destroyed, as BD() is not.
QHash<const Database*, std::shared_ptr<Asteptare>>& asteptari()
{
    static auto* a = new QHash<const Database*, std::shared_ptr<Asteptare>>;
    return *a;
}

Asteptare* asteptareDe(const Database* db)
{
    const auto it = asteptari().constFind(db);
    return it == asteptari().constEnd() ? nullptr : it->get();
}

// Waiting windows up now, and those being told: the statements' quick way
// past the registry.
int ferestreAsteptare = 0;
int ferestreSpuse = 0;

// A lock held this long is waited for in sight (the window itself comes up
// half a second later): another PC's ordinary commit is over long before.
constexpr int AsteptareNevazutaMs = 100;

// The connection's wait for a lock: under the window when there is one,
// else the busy timeout.
void armeaza(Asteptare& a)
{
    if (!a.handle)
        return;
    if (!a.fereastra) {
        sqlite3_busy_timeout(a.handle, BusyTimeoutMs);
        return;
    }
    sqlite3_busy_handler(
        a.handle,
        [](void* p, int ori) -> int {
            auto* a = static_cast<Asteptare*>(p);
            if (ori == 0 && !a->vazuta) {
                a->ceas.start();
                a->oprita = false;
            }
            if (a->oprita)
                return 0;
            if (a->ceas.elapsed() >= AsteptareNevazutaMs) {
                a->inFereastra = true;
                ++ferestreSpuse;
                try {
                    if (!a->vazuta) {
                        a->vazuta = a->fereastra();
                        if (a->vazuta)
                            ++ferestreAsteptare;
                    }
                    if (a->vazuta && !a->vazuta->tine())
                        a->oprita = true;
                } catch (...) {
                    a->oprita = true;
                }
                a->inFereastra = false;
                --ferestreSpuse;
                // No window to wait under: as long as the busy timeout.
                if (a->oprita || (!a->vazuta && a->ceas.elapsed() >= BusyTimeoutMs))
                    return 0;
            }
            QThread::msleep(20);
            return 1;
        },
        &a);
}

// A statement of `db` has ended: its waiting window, if any, closes. One
// refused while the window is told leaves it to its own.
void incheieAsteptarea(const Database* db) noexcept
{
    if (ferestreAsteptare == 0)
        return;
    if (Asteptare* a = asteptareDe(db); a && a->vazuta && !a->inFereastra) {
        a->vazuta.reset();
        --ferestreAsteptare;
    }
}

// ---- the mark of a damaged file -----------------------------------------

// What a file is, as far as a mark needs: what changes when it is replaced
// by another file (its copy) and stays while it is only read. Not the
// inode: on a network share each PC may see another one.
struct Identitate {
    qint64 marime = -1;
    qint64 modificat = 0;  // seconds since the epoch (UTC)
    QByteArray antet;      // SHA-256 of the first page, hex
    // The same file: its size and first page as they were, its time of
    // change within the two seconds PCs of a share may round it to.
    bool operator==(const Identitate& o) const
    {
        return marime == o.marime && antet == o.antet && std::abs(modificat - o.modificat) <= 2;
    }
    bool valida() const { return marime >= 0 && !antet.isEmpty(); }
};

// The page size the header gives; 0 when it gives none SQLite would take.
int marimePagina(const QByteArray& antet)
{
    if (antet.size() < 100 || !antet.startsWith(QByteArrayView("SQLite format 3\0", 16)))
        return 0;
    const int p = (static_cast<quint8>(antet[16]) << 8) | static_cast<quint8>(antet[17]);
    const int marime = p == 1 ? 65536 : p;
    return marime >= 512 && marime <= 65536 && (marime & (marime - 1)) == 0 ? marime : 0;
}

Identitate identitateFisier(const QString& cale)
{
    Identitate id;
    QFile f(cale);
    if (!f.open(QIODevice::ReadOnly))
        return id;
    const QByteArray inceput = f.read(100);
    const int pagina = marimePagina(inceput);
    const QByteArray antet = inceput + f.read((pagina > 0 ? pagina : 4096) - inceput.size());
    const QFileInfo info(cale);
    id.marime = info.size();
    id.modificat = info.lastModified().toSecsSinceEpoch();
    id.antet = QCryptographicHash::hash(antet, QCryptographicHash::Sha256).toHex();
    return id;
}

// The files found damaged, by their absolute path, each as it was when it
// was found so (or when another PC's mark was read): kept while the file is
// that file.
QHash<QString, Identitate>& fisiereDeteriorate()
{
    static QHash<QString, Identitate> fisiere;
    return fisiere;
}

// The mark file's lines: a word for whoever opens it, then the file it names.
QByteArray textMarca(const QString& fisier, const Identitate& id)
{
    const QString nume = QFileInfo(fisier).fileName();
    QString t = QStringLiteral("Fisierul %1 a fost gasit deteriorat la %2 pe calculatorul %3.\r\n"
                               "Programul nu mai scrie in el, pe nici un calculator, pana cand este inlocuit cu "
                               "ultima lui copie buna. Dupa inlocuire acest semn nu mai are efect si se sterge "
                               "singur.\r\n")
                    .arg(nume, QDateTime::currentDateTime().toString(QStringLiteral("dd.MM.yyyy HH:mm:ss")),
                         QSysInfo::machineHostName());
    t += QStringLiteral("marime=%1\r\nmodificat=%2\r\nantet=%3\r\n")
             .arg(id.marime)
             .arg(id.modificat)
             .arg(QString::fromLatin1(id.antet));
    return t.toUtf8();
}

// The file a mark names; an invalid one for a text that names none.
Identitate citesteMarca(const QByteArray& text)
{
    Identitate id;
    for (const QByteArray& linie : text.split('\n')) {
        const QByteArray l = linie.trimmed();
        const qsizetype egal = l.indexOf('=');
        if (egal <= 0)
            continue;
        const QByteArray cheie = l.left(egal), valoare = l.mid(egal + 1);
        if (cheie == "marime")
            id.marime = valoare.toLongLong();
        else if (cheie == "modificat")
            id.modificat = valoare.toLongLong();
        else if (cheie == "antet")
            id.antet = valoare;
    }
    return id;
}

QByteArray citesteFisierMic(const QString& cale)
{
    QFile f(cale);
    return f.open(QIODevice::ReadOnly) ? f.read(4096) : QByteArray();
}

// Marks the file at `cale` damaged as it is now: in this process and, for
// every PC sharing it, in the mark file beside it. A mark that cannot be
// written (a folder that can only be read) is logged; this process holds
// the file damaged all the same.
void marcheazaFisier(const QString& cale)
{
    const Identitate id = identitateFisier(cale);
    fisiereDeteriorate().insert(cale, id);
    if (!id.valida())
        return;
    const QString marca = MarcaDeteriorare(cale);
    if (citesteMarca(citesteFisierMic(marca)) == id)
        return;
    const RezultatScriere scris = ScrieOcteti(marca, textMarca(cale, id));
    if (!scris)
        JurnalizeazaEroare(QStringLiteral("Semnul de deteriorare %1 nu a putut fi scris: %2").arg(marca, scris.eroare));
}

// Whether the pages of the file at `cale` read whole now, on a connection of
// its own that only reads: what tells a file replaced by its copy from the
// same damaged file written since. Not read (locked, unreadable): not whole.
bool paginiIntregi(const QString& cale)
{
    sqlite3* h = nullptr;
    bool intreg = false;
    if (sqlite3_open_v2(QFile::encodeName(cale).constData(), &h, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_busy_timeout(h, 2000);
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(h, "PRAGMA quick_check(1)", -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
            intreg = QByteArrayView(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))) == "ok";
        sqlite3_finalize(st);
    }
    sqlite3_close_v2(h);
    return intreg;
}

// The file at `cale` is held damaged: by this process, or by the mark of
// another PC. A file changed since it was marked (replaced, or written by a
// PC that was already writing) is looked at whole: its pages read, the mark
// is void (forgotten, its mark file removed); otherwise it is marked again
// as it is now.
bool esteDeteriorat(const QString& cale)
{
    if (cale.isEmpty())
        return false;
    QHash<QString, Identitate>& fisiere = fisiereDeteriorate();
    const QString marca = MarcaDeteriorare(cale);
    const auto it = fisiere.constFind(cale);
    const bool cuMarca = QFileInfo::exists(marca);
    if (it == fisiere.constEnd() && !cuMarca)
        return false;
    const Identitate acum = identitateFisier(cale);
    if (it != fisiere.constEnd() && it.value() == acum)
        return true;
    const QByteArray text = cuMarca ? citesteFisierMic(marca) : QByteArray();
    const Identitate marcat = citesteMarca(text);
    if (marcat.valida() && marcat == acum) {
        fisiere.insert(cale, acum);
        return true;
    }
    if (!paginiIntregi(cale)) {
        marcheazaFisier(cale);
        return true;
    }
    fisiere.remove(cale);
    // Removed unless another PC marked it again meanwhile.
    if (cuMarca && citesteFisierMic(marca) == text)
        QFile::remove(marca);
    return false;
}

DbError bazaDeteriorata()
{
    return DbError(DbError::Kind::Damaged, TextBazaDeteriorata(), SqliteCorrupt);
}

// The file each open Database has open, as this PC's system names it (its
// device and inode): a file replaced at its path since (by its copy) is
// another one, and a connection to the one before would write where no
// one reads any more.
struct FisierDeschis {
    dev_t dispozitiv = 0;
    ino_t inod = 0;
    Database::OpenMode mod = Database::OpenMode::Existing;
};

QHash<const Database*, FisierDeschis>& fisiereDeschise()
{
    static auto* f = new QHash<const Database*, FisierDeschis>;
    return *f;
}

std::optional<FisierDeschis> fisierLa(const QString& cale)
{
    struct stat st {};
    if (::stat(QFile::encodeName(cale).constData(), &st) != 0)
        return std::nullopt;
    return FisierDeschis{st.st_dev, st.st_ino};
}

} // namespace

QString MarcaDeteriorare(const QString& fisier)
{
    return fisier + QStringLiteral(".deteriorat");
}

void marcheazaDeteriorata(const Database* db)
{
    if (!db || db->m_file.isEmpty())
        return;
    // A file that is no SQLite database at all, met when opened, is another
    // program's: nothing is put beside it.
    if (db->m_deschidere && !citesteFisierMic(db->m_file).startsWith(QByteArrayView("SQLite format 3\0", 16)))
        return;
    // Found so before, and the same file still: nothing more to look at.
    if (const auto it = fisiereDeteriorate().constFind(db->m_file);
        it != fisiereDeteriorate().constEnd() && it.value() == identitateFisier(db->m_file)) {
        if (db->m_depth > 0)
            const_cast<Database*>(db)->m_marcatInTranzactie = true;
        return;
    }
    // With another file attached (an import's copy) the damage may be that
    // file's: the register's own pages are looked at before it is called
    // damaged.
    if (sqlite3* h = handleOf(db->m_connection); h && sqlite3_db_name(h, 2)) {
        sqlite3_stmt* st = nullptr;
        bool intreg = false;
        if (sqlite3_prepare_v2(h, "PRAGMA main.quick_check(1)", -1, &st, nullptr) == SQLITE_OK
            && sqlite3_step(st) == SQLITE_ROW)
            intreg = QByteArrayView(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))) == "ok";
        sqlite3_finalize(st);
        if (intreg)
            return;
    }
    // Found inside a transaction: its rollback may still put pages back,
    // so the file is named again once it is over.
    if (db->m_depth > 0)
        const_cast<Database*>(db)->m_marcatInTranzactie = true;
    marcheazaFisier(db->m_file);
}

namespace {

// The error of a failed statement of `db`; the clerk's giving up its wait
// when that is what ended it.
DbError dupaAsteptare(const Database* db, const DbError& e)
{
    // A file opened only to read, or one that is no database at all when
    // opened, is left without a mark beside it.
    const auto deschis = fisiereDeschise().constFind(db);
    const bool doarCitire = deschis != fisiereDeschise().constEnd() && deschis->mod == Database::OpenMode::ReadOnly;
    if (e.kind() == DbError::Kind::Damaged && !doarCitire)
        marcheazaDeteriorata(db);
    Asteptare* a = asteptareDe(db);
    if (a && a->inFereastra)
        return e;
    const bool oprita = a && std::exchange(a->oprita, false);
    incheieAsteptarea(db);
    if (oprita && e.kind() == DbError::Kind::Busy)
        return DbError(DbError::Kind::Busy, TextAsteptareOprita(db->file()));
    return e;
}

// Closes the waiting window of a statement when the statement is done (also
// when it throws).
struct SfarsitAsteptare {
    const Database* db;
    ~SfarsitAsteptare() { incheieAsteptarea(db); }
};

} // namespace

QString TextBazaDeteriorata()
{
    return QStringLiteral("Baza de date este deteriorata, asa ca programul nu mai scrie nimic in ea: nu s-a salvat "
                          "nimic, iar fisierul a ramas cum era. Datele se pot doar citi si tipari. Chemati persoana "
                          "care se ocupa de calculatoare (baza de date se reface din ultima ei copie).");
}

bool Database::damaged() const
{
    return esteDeteriorat(m_file);
}

void Database::markDamaged()
{
    marcheazaDeteriorata(this);
}

void Database::inainteDeScriere() const
{
    // Inside a transaction BEGIN has looked already; only this process's
    // own finding since is heeded.
    if (m_depth > 0) {
        if (fisiereDeteriorate().contains(m_file))
            throw bazaDeteriorata();
        return;
    }
    if (damaged())
        throw bazaDeteriorata();
    pregatesteScrierea();
}

void Database::pregatesteScrierea() const
{
    if (m_scris)
        return;
    sqlite3* h = handleOf(m_connection);
    if (!h)
        throw DbError(DbError::Kind::Other, QStringLiteral("Legatura SQLite nu este disponibila"));
    // The journal a shared folder works with; a file in it already is not touched.
    const auto jurnal = [h](const char* sql) {
        QByteArray mod;
        sqlite3_stmt* st = nullptr;
        int rc = sqlite3_prepare_v2(h, sql, -1, &st, nullptr);
        if (rc == SQLITE_OK) {
            rc = sqlite3_step(st);
            if (rc == SQLITE_ROW) {
                mod = QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))).toLower();
                rc = SQLITE_OK;
            }
        }
        sqlite3_finalize(st);
        if (rc != SQLITE_OK && rc != SQLITE_DONE)
            throw sqliteError(h, rc, QString());
        return mod;
    };
    if (jurnal("PRAGMA journal_mode") != "delete")
        jurnal("PRAGMA journal_mode = DELETE");
    sqlite3_db_config(h, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    m_scris = true;
}

QString TextAsteptareOprita(const QString& fisier)
{
    const QString baza = fisier.isEmpty() ? QStringLiteral("baza de date")
                                          : QStringLiteral("baza de date %1").arg(QDir::toNativeSeparators(fisier));
    return QStringLiteral("Ati renuntat la asteptare: %1 era folosita de alt calculator, asa ca nu s-a salvat nimic. "
                          "Puteti incerca din nou.")
        .arg(baza);
}

void SeteazaAsteptare(Database& db, FereastraAsteptare fereastra)
{
    std::shared_ptr<Asteptare>& a = asteptari()[&db];
    if (!a)
        a = std::make_shared<Asteptare>();
    incheieAsteptarea(&db);
    a->fereastra = std::move(fereastra);
    armeaza(*a);
}

DatabaseWatch::DatabaseWatch(const Database& db, std::function<bool(bool)> tine) : m_tine(std::move(tine))
{
    if (!db.isOpen())
        return;
    // A wait under the database's own window has no timeout of SQLite's.
    const Asteptare* proprie = asteptareDe(&db);
    m_timeout = proprie && proprie->fereastra ? BusyTimeoutMs
                                              : db.scalar(QStringLiteral("PRAGMA busy_timeout")).toInt();
    m_handle = handleOf(db.m_connection);
    if (!m_handle)
        return;
    m_ceas.start();
    sqlite3_busy_handler(
        m_handle,
        [](void* p, int ori) -> int {
            auto* w = static_cast<DatabaseWatch*>(p);
            if (ori == 0)
                w->m_asteptare.start();
            if (w->m_asteptare.elapsed() >= w->m_timeout || !w->spune(true))
                return 0;
            QThread::msleep(25);
            return 1;
        },
        this);
    // Every thousand steps of a statement: a look at the clock, the caller
    // told a few times a second.
    sqlite3_progress_handler(
        m_handle, 1000,
        [](void* p) -> int {
            auto* w = static_cast<DatabaseWatch*>(p);
            return w->m_ceas.elapsed() >= 40 && !w->spune(false) ? 1 : 0;
        },
        this);
}

DatabaseWatch::~DatabaseWatch()
{
    if (!m_handle)
        return;
    sqlite3_progress_handler(m_handle, 0, nullptr, nullptr);
    // The database's own wait again, when it has one.
    for (const std::shared_ptr<Asteptare>& a : std::as_const(asteptari()))
        if (a->handle == m_handle && a->fereastra) {
            armeaza(*a);
            return;
        }
    sqlite3_busy_timeout(m_handle, m_timeout);
}

bool DatabaseWatch::spune(bool asteapta)
{
    m_ceas.restart();
    if (!m_stopped && !m_tine(asteapta))
        m_stopped = true;
    return !m_stopped;
}

// ---- values ---------------------------------------------------------------

QVariant dateToDb(const QDate& d)
{
    if (!d.isValid() || d.year() < 1900)
        return {};
    return d.toString(Qt::ISODate);
}

namespace {

// A text in the stored form "YYYY-MM-DD..." read at once: the date, or no
// date for a day that does not exist or a year below 1900; nothing when the
// text is not in that form. `t` holds at least `n` characters.
template <typename Char>
std::optional<QDate> dataIso(const Char* t, qsizetype n)
{
    const std::optional<std::array<int, 3>> p = PartiDataIso(t, n);
    if (!p)
        return std::nullopt;
    const QDate d((*p)[0], (*p)[1], (*p)[2]);
    if (!d.isValid() || d.year() < 1900)
        return QDate();
    return d;
}

} // namespace

QDate dateFromDb(const QVariant& v)
{
    if (v.isNull() || v.typeId() != QMetaType::QString)
        return {};
    const QString text = v.toString();
    // The stored form read at once; anything else the long way.
    if (const std::optional<QDate> d = dataIso(text.utf16(), text.size()))
        return *d;
    const QDate d = QDate::fromString(text.left(10), Qt::ISODate);
    if (!d.isValid() || d.year() < 1900)
        return {};
    return d;
}

Currency currencyFromDb(const QVariant& v, const QString& where)
{
    if (v.isNull())
        return {};
    std::optional<Currency> c;
    switch (v.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int: {
        const qlonglong lei = v.toLongLong();
        if (lei >= Currency::MinLei && lei <= Currency::MaxLei)
            c = Currency::fromLei(lei);
        break;
    }
    case QMetaType::ULongLong:
    case QMetaType::UInt: {
        const qulonglong lei = v.toULongLong();
        if (lei <= qulonglong(Currency::MaxLei))
            c = Currency::fromLei(qlonglong(lei));
        break;
    }
    case QMetaType::Double:
        c = Currency::fromDoubleChecked(v.toDouble());
        break;
    default:
        c = Currency::parse(v.toString());
        break;
    }
    if (!c)
        throw DbError(DbError::Kind::Other,
                      QStringLiteral("Valoarea \"%1\"%2 nu este o suma de bani valida")
                          .arg(v.toString().left(40), where.isEmpty() ? QString() : QStringLiteral(" din ") + where));
    return *c;
}

Param::Param(Currency c)
{
    if (c.raw() % Currency::Scale == 0) {
        m_value = qlonglong(c.wholeLei());
        return;
    }
    // An amount with decimals is stored as a double, which gives it back
    // exactly up to 11 whole digits: a longer one is refused, never stored
    // as another number.
    std::int64_t limita = 1;
    for (int i = 0; i < Currency::CifreIntregiCuZecimale; ++i)
        limita *= 10;
    if (c.wholeLei() >= limita || c.wholeLei() <= -limita)
        throw DbError(DbError::Kind::Other,
                      QStringLiteral("Suma %1 are prea multe cifre ca sa fie pastrata exact: o suma cu zecimale are cel "
                                     "mult %2 cifre inainte de virgula.")
                          .arg(c.toPlainString().replace(u'.', u','))
                          .arg(Currency::CifreIntregiCuZecimale));
    m_value = static_cast<double>(c.raw()) / Currency::Scale;
}

Param::Param(const QDate& d) : m_value(dateToDb(d)) {}

Param::Param(const QVariant& v)
{
    if (v.isNull())
        return;
    if (v.typeId() == QMetaType::QDate)
        m_value = dateToDb(v.toDate());
    else if (v.typeId() == QMetaType::QDateTime)
        m_value = dateToDb(v.toDateTime().date());
    else if (v.typeId() == QMetaType::Bool)
        m_value = qlonglong(v.toBool() ? 1 : 0);
    else
        m_value = v;
}

// ---- rows -----------------------------------------------------------------

QString Row::columnName(int i) const
{
    return m_columns && i >= 0 && i < m_columns->names.size() ? m_columns->names[i] : QString();
}

int Row::indexOf(const QString& column) const
{
    if (m_columns) {
        if (const auto as = m_columns->spelled.constFind(column); as != m_columns->spelled.constEnd())
            return as.value();
        const auto it = m_columns->index.constFind(column.toLower());
        if (it != m_columns->index.constEnd())
            return it.value();
    }
    throw DbError(DbError::Kind::Other, QStringLiteral("Coloana %1 nu exista in rezultat").arg(column));
}

bool Row::has(const QString& column) const
{
    return m_columns && (m_columns->spelled.contains(column) || m_columns->index.contains(column.toLower()));
}

QVariant Row::value(const QString& column) const
{
    return m_values[indexOf(column)];
}

QVariant Row::value(int i) const
{
    if (i < 0 || i >= m_values.size())
        throw DbError(DbError::Kind::Other, QStringLiteral("Coloana %1 nu exista in rezultat").arg(i));
    return m_values[i];
}

bool Row::isNull(const QString& column) const
{
    return value(column).isNull();
}

QString textFromDb(const QVariant& v)
{
    if (v.isNull())
        return QStringLiteral("");
    if (v.typeId() == QMetaType::Double)
        return QString::number(v.toDouble(), 'g', 15);
    return v.toString();
}

qint64 integerFromDb(const QVariant& v, const QString& column)
{
    if (v.isNull())
        return 0;
    if (v.typeId() == QMetaType::Double)
        return static_cast<qint64>(std::nearbyint(v.toDouble()));
    bool ok = false;
    const qint64 n = v.toLongLong(&ok);
    if (!ok) {
        const QString s = v.toString().trimmed();
        if (s.isEmpty())
            return 0;
        throw DbError(DbError::Kind::Other, QStringLiteral("Valoarea \"%1\" din %2 nu este un numar").arg(s, column));
    }
    return n;
}


QString Row::text(const QString& column) const
{
    return textFromDb(value(column));
}

qint64 Row::integer(const QString& column) const
{
    return integerFromDb(value(column), column);
}

double Row::real(const QString& column) const
{
    const QVariant v = value(column);
    if (v.isNull())
        return 0;
    bool ok = false;
    const double d = v.toDouble(&ok);
    if (!ok)
        throw DbError(DbError::Kind::Other,
                      QStringLiteral("Valoarea \"%1\" din %2 nu este un numar").arg(v.toString(), column));
    return d;
}

bool Row::boolean(const QString& column) const
{
    return integer(column) != 0;
}

Currency Row::currency(const QString& column) const
{
    const int i = indexOf(column);
    const QString tabela = i < m_columns->tables.size() ? m_columns->tables[i] : QString();
    return currencyFromDb(m_values[i], tabela.isEmpty() ? column : tabela + u'.' + m_columns->names[i]);
}

QDate Row::date(const QString& column) const
{
    return dateFromDb(value(column));
}

// ---- rows read in place -----------------------------------------------------

int RowView::size() const
{
    return m_columns;
}

void RowView::checkIndex(int i) const
{
    if (i < 0 || i >= size())
        throw DbError(DbError::Kind::Other, QStringLiteral("Coloana %1 nu exista in rezultat").arg(i));
}

bool RowView::isNull(int i) const
{
    checkIndex(i);
    return sqlite3_column_type(m_stmt, i) == SQLITE_NULL;
}

RowView::Storage RowView::storage(int i) const
{
    checkIndex(i);
    switch (sqlite3_column_type(m_stmt, i)) {
    case SQLITE_NULL:
        return Storage::Null;
    case SQLITE_INTEGER:
        return Storage::Integer;
    case SQLITE_FLOAT:
        return Storage::Real;
    case SQLITE_BLOB:
        return Storage::Blob;
    default:
        return Storage::Text;
    }
}

double RowView::real(int i) const
{
    checkIndex(i);
    return sqlite3_column_double(m_stmt, i);
}

QByteArrayView RowView::utf8(int i) const
{
    checkIndex(i);
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, i));
    return QByteArrayView(bytes, sqlite3_column_bytes(m_stmt, i));
}

namespace {
// A stored text as the file holds it (UTF-8), decoded by Qt: cheaper than
// asking SQLite for a UTF-16 copy, which it converts and keeps beside it.
QString textOf(sqlite3_stmt* st, int i)
{
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(st, i));
    return QString::fromUtf8(bytes, sqlite3_column_bytes(st, i));
}
} // namespace

// The value QtSql's driver makes of the column (numbers at LowPrecisionDouble).
QVariant RowView::value(int i) const
{
    checkIndex(i);
    switch (sqlite3_column_type(m_stmt, i)) {
    case SQLITE_NULL:
        return {};
    case SQLITE_INTEGER:
        return qlonglong(sqlite3_column_int64(m_stmt, i));
    case SQLITE_FLOAT:
        return sqlite3_column_double(m_stmt, i);
    case SQLITE_BLOB:
        return QByteArray(static_cast<const char*>(sqlite3_column_blob(m_stmt, i)), sqlite3_column_bytes(m_stmt, i));
    default:
        return textOf(m_stmt, i);
    }
}

QString RowView::text(int i) const
{
    checkIndex(i);
    // Numbers written straight from the stored value, as textFromDb writes
    // them, without a QVariant between.
    switch (sqlite3_column_type(m_stmt, i)) {
    case SQLITE_NULL:
        return QStringLiteral("");
    case SQLITE_TEXT:
        return textOf(m_stmt, i);
    case SQLITE_INTEGER:
        return QString::number(sqlite3_column_int64(m_stmt, i));
    case SQLITE_FLOAT:
        return QString::number(sqlite3_column_double(m_stmt, i), 'g', 15);
    default:
        return textFromDb(value(i));
    }
}

void RowView::appendText(int i, QString& into) const
{
    checkIndex(i);
    const int type = sqlite3_column_type(m_stmt, i);
    if (type == SQLITE_INTEGER) {
        // Its digits written straight into the text, as QString::number
        // writes them.
        const qint64 v = sqlite3_column_int64(m_stmt, i);
        char16_t cifre[24];
        char16_t* sfarsit = cifre + std::size(cifre);
        char16_t* p = sfarsit;
        quint64 u = v < 0 ? 0 - quint64(v) : quint64(v);
        do {
            *--p = char16_t(u'0' + u % 10);
            u /= 10;
        } while (u > 0);
        if (v < 0)
            *--p = u'-';
        into.append(reinterpret_cast<const QChar*>(p), sfarsit - p);
        return;
    }
    if (type == SQLITE_NULL)
        return;
    if (type != SQLITE_TEXT) {
        into += text(i);
        return;
    }
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(m_stmt, i));
    const int n = sqlite3_column_bytes(m_stmt, i);
    // UTF-8 never takes fewer bytes than UTF-16 takes code units. Decoded as
    // QString::fromUtf8 decodes (an opening byte order mark kept).
    const qsizetype avea = into.size();
    into.resize(avea + n);
    QChar* out = into.data() + avea;
    // Plain ASCII, most stored texts, widened byte by byte; the rest from
    // the first other byte through the decoder.
    int k = 0;
    for (; k < n && static_cast<unsigned char>(bytes[k]) < 0x80; ++k)
        out[k] = QChar(char16_t(bytes[k]));
    if (k == n)
        return;
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    const QChar* sfarsit = utf8.appendToBuffer(out + k, QByteArrayView(bytes + k, n - k));
    into.truncate(sfarsit - into.constData());
}

qint64 RowView::integer(int i) const
{
    checkIndex(i);
    switch (sqlite3_column_type(m_stmt, i)) {
    case SQLITE_NULL:
        return 0;
    case SQLITE_INTEGER:
        return sqlite3_column_int64(m_stmt, i);
    default:
        return integerFromDb(value(i), QString::fromUtf8(sqlite3_column_name(m_stmt, i)));
    }
}

Currency RowView::currency(int i, const QString& where) const
{
    // A number makes no allocation as a QVariant.
    return currencyFromDb(value(i), where);
}

QDate RowView::date(int i) const
{
    checkIndex(i);
    if (sqlite3_column_type(m_stmt, i) != SQLITE_TEXT)
        return {};
    // The stored form read from the bytes; anything else as dateFromDb reads it.
    if (const std::optional<QDate> d = dataIso(sqlite3_column_text(m_stmt, i), sqlite3_column_bytes(m_stmt, i)))
        return *d;
    return dateFromDb(value(i));
}

// ---- prepared statements ----------------------------------------------------

namespace {

enum class StatementKind {
    Rows,        // reads or writes rows: kept prepared
    Transaction, // BEGIN, COMMIT, ROLLBACK, SAVEPOINT, RELEASE: run once
    Other,       // schema, pragmas, VACUUM: may change what prepared statements see
};

StatementKind statementKind(const QString& sql)
{
    qsizetype i = 0;
    while (i < sql.size() && sql[i].isSpace())
        ++i;
    qsizetype j = i;
    while (j < sql.size() && sql[j].isLetter())
        ++j;
    const QStringView word = QStringView(sql).mid(i, j - i);
    const auto is = [word](const char* w) { return word.compare(QLatin1StringView(w), Qt::CaseInsensitive) == 0; };
    if (is("SELECT") || is("WITH") || is("INSERT") || is("UPDATE") || is("DELETE") || is("REPLACE"))
        return StatementKind::Rows;
    if (is("BEGIN") || is("COMMIT") || is("END") || is("ROLLBACK") || is("SAVEPOINT") || is("RELEASE"))
        return StatementKind::Transaction;
    return StatementKind::Other;
}

// The connection's prepared statements by SQL text. A statement is reset as
// soon as its call is done (so it holds no lock and no transaction waits on
// it); one already running (a forEach whose callback asks the same text)
// is not shared: the inner call gets a statement of its own.
struct StatementCache {
    struct Entry {
        explicit Entry(const QSqlDatabase& db) : query(db)
        {
            query.setForwardOnly(true);
            query.setNumericalPrecisionPolicy(QSql::LowPrecisionDouble);
        }
        QSqlQuery query;
        bool prepared = false;
        bool inUse = false;
        qsizetype bound = 0; // values bound at the last run
        // The result's columns of the last run (Row::Columns), reused while
        // they stay the same.
        std::shared_ptr<const void> columns;
    };

    // Statements kept at most; past that the idle ones are dropped.
    static constexpr qsizetype Limit = 256;

    std::shared_ptr<Entry> take(const QSqlDatabase& db, const QString& sql, bool keep)
    {
        const StatementKind kind = statementKind(sql);
        if (kind == StatementKind::Other) {
            // finalised: a schema change must find none running
            entries.clear();
            raw.clear();
        }
        std::shared_ptr<Entry> e;
        if (keep && kind == StatementKind::Rows) {
            const auto it = entries.constFind(sql);
            if (it != entries.constEnd() && !it.value()->inUse) {
                e = it.value();
            } else if (it == entries.constEnd()) {
                if (entries.size() >= Limit)
                    entries.removeIf([](const auto& kv) { return !kv.value()->inUse; });
                e = std::make_shared<Entry>(db);
                entries.insert(sql, e);
            }
        }
        if (!e)
            e = std::make_shared<Entry>(db);
        e->inUse = true;
        return e;
    }

    QHash<QString, std::shared_ptr<Entry>> entries;

    // Statements of forEachRow, prepared on the connection's SQLite handle.
    struct Raw {
        sqlite3_stmt* stmt = nullptr;
        bool inUse = false;
        Raw() = default;
        Raw(const Raw&) = delete;
        Raw& operator=(const Raw&) = delete;
        ~Raw() { sqlite3_finalize(stmt); }
    };

    std::shared_ptr<Raw> takeRaw(sqlite3* handle, const QString& sql)
    {
        const StatementKind kind = statementKind(sql);
        if (kind == StatementKind::Other) {
            entries.clear();
            raw.clear();
        }
        std::shared_ptr<Raw> e;
        const auto it = raw.constFind(sql);
        if (it != raw.constEnd() && !it.value()->inUse) {
            e = it.value();
        } else {
            auto nou = std::make_shared<Raw>();
            const QByteArray text = sql.toUtf8();
            const char* rest = nullptr;
            const int rc = sqlite3_prepare_v3(handle, text.constData(), int(text.size()), SQLITE_PREPARE_PERSISTENT,
                                              &nou->stmt, &rest);
            if (rc != SQLITE_OK)
                throw sqliteError(handle, rc, QString());
            if (rest && !QByteArray(rest).trimmed().isEmpty())
                throw DbError(DbError::Kind::Other, QStringLiteral("O singura comanda se poate rula odata"));
            e = nou;
            if (it == raw.constEnd() && kind == StatementKind::Rows) {
                if (raw.size() >= Limit)
                    raw.removeIf([](const auto& kv) { return !kv.value()->inUse; });
                raw.insert(sql, e);
            }
        }
        e->inUse = true;
        return e;
    }

    QHash<QString, std::shared_ptr<Raw>> raw;
};

// The statements of each open Database (the program has one, tools and
// tests a few), dropped when it closes. Never destroyed, as BD() is not.
QHash<const Database*, StatementCache>& statementCaches()
{
    static auto* caches = new QHash<const Database*, StatementCache>;
    return *caches;
}

StatementCache& statementsOf(const Database* db)
{
    return statementCaches()[db];
}

void dropStatements(const Database* db)
{
    statementCaches().remove(db);
}

} // namespace

// ---- the database ---------------------------------------------------------


Database::Database() : m_connection(connectionName()) {}

Database::~Database()
{
    close();
    asteptari().remove(this);
}

void Database::requireOpen() const
{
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
    if (const std::optional<FisierDeschis> f = fisierLa(m_file))
        fisiereDeschise().insert(this, {f->dispozitiv, f->inod, mode});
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

void Database::registerFunctions(const QString& connection)
{
    sqlite3* db = handleOf(connection);
    if (!db)
        throw DbError(DbError::Kind::Other, QStringLiteral("Legatura SQLite nu este disponibila"));
    const int rc = sqlite3_create_function_v2(db, "cheie_cautare", 1,
                                              SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS, nullptr,
                                              cheieCautareSql, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        throw DbError(DbError::Kind::Other, QStringLiteral("Functia cheie_cautare nu poate fi inregistrata"), rc);
}

void Database::close()
{
    fisiereDeschise().remove(this);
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

// Runs one statement and hands back the executed query.
class Database::Statement {
public:
    // A statement on another connection of the same file (the reading one)
    // is never kept.
    Statement(const Database& db, const QString& sql, const Params& params, bool keep = true,
              const QString* connection = nullptr)
        : m_sfarsit{&db}, m_lease{take(db, sql, keep && !connection, connection)}, m_query(m_lease.entry->query)
    {
        StatementCache::Entry& e = *m_lease.entry;
        if (!e.prepared || e.bound != params.size()) {
            if (!m_query.prepare(sql))
                throw dupaAsteptare(m_sfarsit.db, makeError(m_query.lastError()));
            e.prepared = true;
            e.bound = params.size();
            e.columns.reset();
        }
        // A statement that writes first finds the file fit for it (a damaged
        // file is only read); BEGIN, COMMIT and ROLLBACK are Tranzactie's.
        if (!m_sfarsit.db->m_deschidere && statementKind(sql) != StatementKind::Transaction) {
            const QVariant h = m_query.result() ? m_query.result()->handle() : QVariant();
            sqlite3_stmt* s = h.isValid() ? *static_cast<sqlite3_stmt* const*>(h.constData()) : nullptr;
            if (!s || !sqlite3_stmt_readonly(s))
                m_sfarsit.db->inainteDeScriere();
        }
        for (int i = 0; i < params.size(); ++i)
            m_query.bindValue(i, params[i].value());
        if (!m_query.exec())
            throw dupaAsteptare(m_sfarsit.db, makeError(m_query.lastError()));
    }

    Rows rows(int limit = -1, QStringList* names = nullptr)
    {
        Rows out;
        const auto columns = columnsOf(names);
        const int n = int(columns->names.size());
        while ((limit < 0 || out.size() < limit) && m_query.next()) {
            Row r;
            r.m_columns = columns;
            r.m_values.reserve(n);
            for (int i = 0; i < n; ++i)
                r.m_values << normalised(m_query.value(i));
            out << r;
        }
        throwIfFailed();
        return out;
    }

    // One Row for the whole result, its values replaced by each next row.
    qint64 each(const std::function<void(const Row&)>& fa)
    {
        Row r;
        r.m_columns = columnsOf(nullptr);
        const int n = int(r.m_columns->names.size());
        r.m_values.resize(n);
        qint64 count = 0;
        while (m_query.next()) {
            for (int i = 0; i < n; ++i)
                r.m_values[i] = normalised(m_query.value(i));
            fa(r);
            ++count;
        }
        throwIfFailed();
        return count;
    }

    int changed() const { return m_query.numRowsAffected(); }

private:
    std::shared_ptr<const Row::Columns> columnsOf(QStringList* names) const
    {
        const QSqlRecord rec = m_query.record();
        auto kept = std::static_pointer_cast<const Row::Columns>(m_lease.entry->columns);
        if (!kept || !sameColumns(*kept, rec)) {
            auto columns = std::make_shared<Row::Columns>();
            for (int i = 0; i < rec.count(); ++i) {
                columns->names << rec.fieldName(i);
                columns->tables << rec.field(i).tableName();
            }
            // Of two columns with one name (SELECT * over a join) the first wins.
            for (int i = rec.count() - 1; i >= 0; --i)
                columns->index.insert(rec.fieldName(i).toLower(), i);
            for (int i = 0; i < rec.count(); ++i)
                if (columns->index.value(rec.fieldName(i).toLower()) == i)
                    columns->spelled.insert(rec.fieldName(i), i);
            kept = columns;
            m_lease.entry->columns = kept;
        }
        if (names)
            *names = kept->names;
        return kept;
    }

    static bool sameColumns(const Row::Columns& c, const QSqlRecord& rec)
    {
        if (c.names.size() != rec.count())
            return false;
        for (int i = 0; i < rec.count(); ++i)
            if (c.names[i] != rec.fieldName(i))
                return false;
        return true;
    }

    void throwIfFailed() const
    {
        if (m_query.lastError().isValid())
            throw dupaAsteptare(m_sfarsit.db, makeError(m_query.lastError()));
    }

    // The statement taken for this call, reset and handed back when the
    // call is done (also when it throws).
    struct Lease {
        std::shared_ptr<StatementCache::Entry> entry;
        ~Lease()
        {
            entry->query.finish();
            entry->inUse = false;
        }
    };
    static std::shared_ptr<StatementCache::Entry> take(const Database& db, const QString& sql, bool keep,
                                                       const QString* connection)
    {
        db.requireOpen();
        if (connection)
            return std::make_shared<StatementCache::Entry>(QSqlDatabase::database(*connection, false));
        return statementsOf(&db).take(QSqlDatabase::database(db.m_connection, false), sql, keep);
    }

    SfarsitAsteptare m_sfarsit;
    Lease m_lease;
    QSqlQuery& m_query;
};

Rows Database::query(const QString& sql, const Params& params) const
{
    Statement st(*this, sql, params);
    return st.rows();
}

qint64 Database::forEach(const QString& sql, const Params& params, const std::function<void(const Row&)>& fa) const
{
    Statement st(*this, sql, params);
    return st.each(fa);
}

namespace {

// Binds the values to a statement of forEachRow or execMany as QtSql binds them.
void bindRaw(sqlite3* handle, sqlite3_stmt* st, const Params& params)
{
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    if (sqlite3_bind_parameter_count(st) != params.size())
        throw DbError(DbError::Kind::Other, QStringLiteral("Numarul valorilor nu este cel al comenzii"));
    for (int i = 0; i < params.size(); ++i) {
        const QVariant& v = params[i].value();
        int rc = SQLITE_OK;
        if (v.isNull()) {
            rc = sqlite3_bind_null(st, i + 1);
        } else {
            switch (v.typeId()) {
            case QMetaType::LongLong:
            case QMetaType::Int:
            case QMetaType::UInt:
            case QMetaType::ULongLong:
            case QMetaType::Bool:
                rc = sqlite3_bind_int64(st, i + 1, v.toLongLong());
                break;
            case QMetaType::Double:
                rc = sqlite3_bind_double(st, i + 1, v.toDouble());
                break;
            case QMetaType::QByteArray: {
                const QByteArray b = v.toByteArray();
                rc = sqlite3_bind_blob(st, i + 1, b.constData(), int(b.size()), SQLITE_TRANSIENT);
                break;
            }
            default: {
                const QString t = v.toString();
                rc = sqlite3_bind_text16(st, i + 1, t.utf16(), int(t.size() * qsizetype(sizeof(QChar))),
                                         SQLITE_TRANSIENT);
                break;
            }
            }
        }
        if (rc != SQLITE_OK)
            throw sqliteError(handle, rc, QString());
    }
}

sqlite3* handleOrThrow(const QString& connection)
{
    sqlite3* handle = handleOf(connection);
    if (!handle)
        throw DbError(DbError::Kind::Other, QStringLiteral("Legatura SQLite nu este disponibila"));
    return handle;
}

// A statement of forEachRow or execMany, reset and handed back when the
// call is done (also when it throws).
struct RawLease {
    explicit RawLease(std::shared_ptr<StatementCache::Raw> r) : raw(std::move(r)) {}
    RawLease(const RawLease&) = delete;
    RawLease& operator=(const RawLease&) = delete;
    ~RawLease()
    {
        sqlite3_reset(raw->stmt);
        sqlite3_clear_bindings(raw->stmt);
        raw->inUse = false;
    }
    std::shared_ptr<StatementCache::Raw> raw;
};

} // namespace

qint64 Database::forEachRow(const QString& sql, const Params& params,
                            const std::function<void(const RowView&)>& fa) const
{
    requireOpen();
    sqlite3* handle = handleOrThrow(m_connection);
    const RawLease lease{statementsOf(this).takeRaw(handle, sql)};
    sqlite3_stmt* st = lease.raw->stmt;
    bindRaw(handle, st, params);
    qint64 count = 0;
    const int columns = sqlite3_column_count(st);
    const SfarsitAsteptare sfarsit{this};
    for (;;) {
        const int rc = sqlite3_step(st);
        if (rc == SQLITE_DONE)
            break;
        if (rc != SQLITE_ROW)
            throw dupaAsteptare(this, sqliteError(handle, rc, QString()));
        fa(RowView(st, columns));
        ++count;
    }
    return count;
}

std::optional<Row> Database::first(const QString& sql, const Params& params) const
{
    Statement st(*this, sql, params);
    Rows r = st.rows(1);
    if (r.isEmpty())
        return std::nullopt;
    return r.first();
}

Row Database::one(const QString& sql, const Params& params) const
{
    auto r = first(sql, params);
    if (!r)
        throw DbError(DbError::Kind::RowGone, QStringLiteral("Inregistrarea nu mai exista"));
    return *r;
}

QVariant Database::scalar(const QString& sql, const Params& params) const
{
    auto r = first(sql, params);
    if (!r || r->size() == 0)
        return {};
    return r->value(0);
}

Rows Database::queryReadOnly(const QString& sql, const Params& params, QStringList* columns) const
{
    requireOpen();
    // A statement of nothing but blanks and comments reaches SQLite as no
    // statement at all; it is refused here.
    static const QRegularExpression vid(QStringLiteral(R"(\A(\s|--[^\n]*(\n|\z)|/\*.*?\*/)*\z)"),
                                        QRegularExpression::DotMatchesEverythingOption);
    if (vid.match(sql).hasMatch())
        throw DbError(DbError::Kind::Other, QStringLiteral("Interogarea este goala"));
    const QString citire = openReadingConnection();
    citireRefuzata = false;
    try {
        Statement st(*this, sql, params, false, &citire);
        return st.rows(-1, columns);
    } catch (const DbError& e) {
        // Refused by the authorizer, or a write the read-only connection
        // could not make: told as such, not as missing access rights.
        const int cod = e.number() & 0xFF;
        if (citireRefuzata || cod == SqliteAuth || cod == SqliteReadOnly)
            throw DbError(DbError::Kind::NotReading, QStringLiteral("Comanda nu doar citeste datele"), e.number());
        throw;
    }
}

QString Database::readingConnection() const
{
    return m_connection + QStringLiteral("_citire");
}

QString Database::openReadingConnection() const
{
    const QString nume = readingConnection();
    if (QSqlDatabase::contains(nume))
        return nume;
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nume);
    db.setDatabaseName(m_file);
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=%1").arg(BusyTimeoutMs));
    const auto renunta = [&db, &nume] {
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(nume);
    };
    if (!db.open()) {
        const DbError err = makeError(db.lastError());
        renunta();
        throw err;
    }
    sqlite3* h = handleOf(nume);
    QSqlQuery pragma(db);
    if (!h || !pragma.exec(QStringLiteral("PRAGMA query_only = ON"))) {
        const DbError err = h ? makeError(pragma.lastError())
                              : DbError(DbError::Kind::Other, QStringLiteral("Legatura SQLite nu este disponibila"));
        pragma = QSqlQuery();
        renunta();
        throw err;
    }
    pragma = QSqlQuery();
    try {
        registerFunctions(nume);
    } catch (...) {
        renunta();
        throw;
    }
    sqlite3_set_authorizer(h, autorizeazaCitire, nullptr);
    return nume;
}

void Database::laFisierulDeAcum()
{
    if (m_depth > 0 || m_deschidere || m_file.isEmpty())
        return;
    const auto it = fisiereDeschise().constFind(this);
    if (it == fisiereDeschise().constEnd())
        return;
    const std::optional<FisierDeschis> acum = fisierLa(m_file);
    if (acum && acum->dispozitiv == it->dispozitiv && acum->inod == it->inod)
        return;
    // Opened again on the file now at the path, when no statement of it is
    // running; else the write is refused, the next one finds it done.
    const QString fisier = m_file;
    const OpenMode mod = it->mod == OpenMode::Create ? OpenMode::Existing : it->mod;
    const StatementCache& st = statementsOf(this);
    const bool inLucru = std::any_of(st.entries.cbegin(), st.entries.cend(), [](const auto& e) { return e->inUse; })
                         || std::any_of(st.raw.cbegin(), st.raw.cend(), [](const auto& e) { return e->inUse; });
    if (!acum)
        throw DbError(DbError::Kind::Unreachable, cause(SqliteCantOpen) + u' ' + urmare(SqliteCantOpen), SqliteCantOpen);
    if (inLucru)
        throw DbError(DbError::Kind::Unreachable,
                      QStringLiteral("Fisierul %1 a fost inlocuit cat timp era deschis, asa ca nu s-a salvat nimic. "
                                     "Incercati din nou.")
                          .arg(QDir::toNativeSeparators(fisier)));
    open(fisier, mod);
}

int Database::exec(const QString& sql, const Params& params)
{
    laFisierulDeAcum();
    Statement st(*this, sql, params);
    return st.changed();
}

int Database::execOne(const QString& sql, const Params& params)
{
    const int n = exec(sql, params);
    if (n <= 0)
        throw DbError(DbError::Kind::RowGone, QStringLiteral("Inregistrarea nu mai exista"));
    return n;
}

int Database::execMany(const QString& sql, const QList<Params>& lists)
{
    laFisierulDeAcum();
    requireOpen();
    // Bound and stepped on the SQLite handle: QtSql's own bookkeeping of
    // each run would cost more than a one-row write.
    sqlite3* handle = handleOrThrow(m_connection);
    const RawLease lease{statementsOf(this).takeRaw(handle, sql)};
    sqlite3_stmt* st = lease.raw->stmt;
    if (!sqlite3_stmt_readonly(st))
        inainteDeScriere();
    int changed = 0;
    const SfarsitAsteptare sfarsit{this};
    for (const Params& params : lists) {
        bindRaw(handle, st, params);
        int rc = sqlite3_step(st);
        while (rc == SQLITE_ROW)
            rc = sqlite3_step(st);
        if (rc != SQLITE_DONE)
            throw dupaAsteptare(this, sqliteError(handle, rc, QString()));
        changed += sqlite3_changes(handle);
    }
    return changed;
}

qint64 Database::nextKey(const QString& table, const QString& column)
{
    if (!inTransaction())
        throw DbError(DbError::Kind::Other, QStringLiteral("Cheia noua se ia numai intr-o tranzactie"));
    const QVariant max = scalar(QStringLiteral("SELECT MAX(%1) FROM %2").arg(quoteName(column), quoteName(table)));
    return max.isNull() ? 1 : max.toLongLong() + 1;
}

// ---- backup ---------------------------------------------------------------

QString Database::backup(const QDateTime& when)
{
    requireOpen();
    const QString nereusita = QStringLiteral("Copia bazei de date nu a putut fi facuta. ");
    if (inTransaction())
        throw DbError(DbError::Kind::Other, nereusita + QStringLiteral("O modificare a bazei de date este in curs."));
    const QFileInfo info(m_file);
    const QDir folder = info.absoluteDir();
    const QString nume = info.completeBaseName() + QStringLiteral("_copie_") + when.toString(QStringLiteral("yyyy-MM-dd_HHmmss"));
    const QString extensie = info.suffix().isEmpty() ? QString() : u'.' + info.suffix();

    // Written under a name of its own first and given its dated name only
    // once checked: a copy that failed half-way is never taken for a good one.
    QTemporaryFile temporar(folder.filePath(u'.' + nume + extensie + QStringLiteral(".XXXXXX.part")));
    temporar.setAutoRemove(false);
    if (!temporar.open()) {
        JurnalizeazaEroare(QStringLiteral("Copia bazei de date: ") + temporar.errorString());
        const bool plin = QStorageInfo(folder.absolutePath()).bytesAvailable() == 0;
        const QString cauza = nereusita
            + (plin ? QStringLiteral("Discul este plin.")
                    : QStringLiteral("In dosarul %1 nu se poate scrie.").arg(QDir::toNativeSeparators(folder.absolutePath())));
        throw DbError(plin ? DbError::Kind::Full : DbError::Kind::Unreachable,
                      cauza + QStringLiteral(" Baza de date a ramas cum era. ")
                          + (plin ? QStringLiteral("Faceti loc pe disc si incercati din nou.")
                                  : QStringLiteral("Verificati drepturile de acces si incercati din nou.")));
    }
    const QString cale = temporar.fileName();
    temporar.close();
    // Held while it is written: the clean-up of another start leaves it alone.
    const FisierTinut tinut(cale);
    struct Sterge {
        QString cale;
        ~Sterge()
        {
            if (!cale.isEmpty())
                QFile::remove(cale);
        }
    } sterge{cale};

    try {
        // An existing empty file is what VACUUM INTO accepts as its target.
        exec(QStringLiteral("VACUUM INTO ?"), {cale});
        Database copie;
        copie.open(cale);
        const QString verificare = copie.scalar(QStringLiteral("PRAGMA quick_check")).toString();
        const qint64 obiecte = copie.scalar(QStringLiteral("SELECT COUNT(*) FROM sqlite_master")).toLongLong();
        copie.close();
        if (verificare != QLatin1String("ok")
            || obiecte != scalar(QStringLiteral("SELECT COUNT(*) FROM sqlite_master")).toLongLong()) {
            JurnalizeazaEroare(QStringLiteral("Copia bazei de date, verificarea: ") + verificare.left(200));
            throw DbError(DbError::Kind::Damaged,
                          QStringLiteral("Copia scrisa nu a trecut verificarea; ea nu a fost pastrata. "
                                         "Baza de date a ramas cum era. Incercati din nou."));
        }
    } catch (const DbError& e) {
        throw DbError(e.kind(), nereusita + e.description(), e.number());
    }
    // The copy is read by whoever may read the database.
    QFile::setPermissions(cale, QFile::permissions(m_file));

    // The rename never replaces a file: a name taken meanwhile (by another
    // PC's copy in the same second) moves on to the next suffix.
    for (int n = 1; n <= 100; ++n) {
        const QString tinta = folder.filePath(nume + (n > 1 ? QStringLiteral("_%1").arg(n) : QString()) + extensie);
        if (QFile::exists(tinta))
            continue;
        QFile f(cale);
        if (f.rename(tinta)) {
            sterge.cale.clear();
            return tinta;
        }
        if (!QFile::exists(tinta)) {
            JurnalizeazaEroare(QStringLiteral("Copia bazei de date, %1: %2").arg(tinta, f.errorString()));
            const QString cauza = nereusita + QStringLiteral("Fisierul %1 nu poate fi scris.").arg(QDir::toNativeSeparators(tinta));
            throw DbError(DbError::Kind::Unreachable,
                          cauza + QStringLiteral(" Baza de date a ramas cum era. Verificati drepturile de acces "
                                                 "si incercati din nou."));
        }
    }
    throw DbError(DbError::Kind::Other,
                  nereusita + QStringLiteral("Exista deja prea multe copii cu numele %1.").arg(nume + extensie));
}

int removeBackupLeftovers(const QString& file)
{
    const QFileInfo info(file);
    const QString extensie = info.suffix().isEmpty() ? QString() : u'.' + info.suffix();
    // ".NAME_copie_DATE[_N].EXT.XXXXXX.part", as backup() names its copy in
    // the making, and the "-journal" SQLite writes beside it while it fills it.
    const QRegularExpression nume(u'^' + QRegularExpression::escape(u'.' + info.completeBaseName() + QStringLiteral("_copie_"))
                                  + QStringLiteral(".+") + QRegularExpression::escape(extensie)
                                  + QStringLiteral("\\.[A-Za-z0-9]{6}\\.part(-journal)?$"));
    const QDir folder = info.absoluteDir();
    int sterse = 0;
    for (const QString& n : folder.entryList({QStringLiteral(".*.part"), QStringLiteral(".*.part-journal")},
                                             QDir::Files | QDir::Hidden | QDir::System)) {
        const QString cale = folder.filePath(n);
        // A journal belongs to its copy: left alone while that is held.
        const QString copie = n.endsWith(QLatin1String("-journal")) ? cale.chopped(8) : cale;
        if (nume.match(n).hasMatch() && !FisierTinut::EsteTinut(copie) && QFile::remove(cale))
            ++sterse;
    }
    return sterse;
}

namespace {

// A failure of the C interface of SQLite, told as makeError tells QtSql's.
DbError sqliteError(sqlite3* handle, int code, const QString& what)
{
    if (handle)
        code = sqlite3_extended_errcode(handle);
    const QString text = handle ? QString::fromUtf8(sqlite3_errmsg(handle)) : QString::fromUtf8(sqlite3_errstr(code));
    if (code == SQLITE_READONLY_ROLLBACK) {
        JurnalizeazaEroare(QStringLiteral("SQLite %1: %2").arg(code).arg(text));
        const QString cauza = what + QStringLiteral("A ramas in el o scriere neterminata (un jurnal).");
        return DbError(DbError::Kind::Unreachable,
                       cauza + QStringLiteral(" Deschideti-l o data cu programul care l-a scris si incercati din nou."),
                       code);
    }
    return eroareSqlite(code, text, what);
}

} // namespace

namespace {

// A new file readable and writable by its user alone from the moment it
// exists (the umask can only narrow that); false when it exists already or
// cannot be made.
bool fisierPrivatNou(QFile& f)
{
    return f.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

// `source` copied byte for byte into the new private file `target`.
bool copiePrivata(const QString& source, const QString& target)
{
    QFile in(source);
    QFile out(target);
    if (!in.open(QIODevice::ReadOnly) || !fisierPrivatNou(out))
        return false;
    QByteArray bloc(1 << 16, Qt::Uninitialized);
    qint64 n = 0;
    while ((n = in.read(bloc.data(), bloc.size())) > 0)
        if (out.write(bloc.constData(), n) != n)
            return false;
    return n == 0 && out.flush();
}

// `source` copied into `target`, an empty file made for its user alone.
void copiazaBaza(const QString& source, const QString& target, const std::function<bool()>& whileWaiting,
                 const std::function<bool(qint64, qint64)>& afterStep, const QString& what)
{
    struct Legaturi {
        sqlite3* din = nullptr;
        sqlite3* in = nullptr;
        ~Legaturi()
        {
            sqlite3_close_v2(din);
            sqlite3_close_v2(in);
        }
    } l;
    int rc = sqlite3_open_v2(QFile::encodeName(QFileInfo(source).absoluteFilePath()).constData(), &l.din,
                             SQLITE_OPEN_READONLY, nullptr);
    if (rc != SQLITE_OK)
        throw sqliteError(l.din, rc, what);
    // Another program's write holding the source is waited for up to the
    // busy timeout; `whileWaiting`, when given, is told every few tens of
    // milliseconds of it and ends the wait by answering false.
    struct Asteptare {
        const std::function<bool()>* spune;
        QElapsedTimer ceas;
    } asteptare{&whileWaiting, {}};
    if (whileWaiting) {
        asteptare.ceas.start();
        sqlite3_busy_handler(
            l.din,
            [](void* p, int) -> int {
                auto* a = static_cast<Asteptare*>(p);
                if (a->ceas.elapsed() >= BusyTimeoutMs || !(*a->spune)())
                    return 0;
                QThread::msleep(25);
                return 1;
            },
            &asteptare);
    } else {
        sqlite3_busy_timeout(l.din, BusyTimeoutMs);
    }
    rc = sqlite3_open_v2(QFile::encodeName(target).constData(), &l.in, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                         nullptr);
    const auto esec = [&](sqlite3* h, int cod) {
        const DbError e = sqliteError(h, cod, what);
        sqlite3_close_v2(l.in);
        l.in = nullptr;
        QFile::remove(target);
        QFile::remove(target + QStringLiteral("-journal"));
        return e;
    };
    if (rc != SQLITE_OK)
        throw esec(l.in, rc);
    // One read transaction of the source for the whole copy, taken before
    // its first page: what another PC commits meanwhile is either all in it
    // or not at all, however many steps the copy takes.
    rc = sqlite3_exec(l.din, "BEGIN", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_exec(l.din, "SELECT COUNT(*) FROM sqlite_master", nullptr, nullptr, nullptr);
    struct Citire {
        sqlite3* db;
        ~Citire()
        {
            if (!sqlite3_get_autocommit(db))
                sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        }
    } citire{l.din};
    sqlite3_backup* b = nullptr;
    bool oprita = false;
    if (rc == SQLITE_OK) {
        b = sqlite3_backup_init(l.in, "main", l.din, "main");
        if (!b)
            throw esec(l.in, sqlite3_errcode(l.in));
        // A few megabytes a step; between steps the caller is told how far
        // the copy is and may end it.
        constexpr int PaginiPePas = 256;
        do {
            rc = sqlite3_backup_step(b, afterStep ? PaginiPePas : -1);
            if (rc == SQLITE_OK && afterStep) {
                const int total = sqlite3_backup_pagecount(b);
                if (!afterStep(total - sqlite3_backup_remaining(b), total)) {
                    oprita = true;
                    break;
                }
            }
        } while (rc == SQLITE_OK);
    }
    const int fin = b ? sqlite3_backup_finish(b) : SQLITE_OK;
    if (oprita)
        throw esec(nullptr, SQLITE_INTERRUPT);
    if (rc != SQLITE_DONE && (rc == SQLITE_READONLY_ROLLBACK || sqlite3_extended_errcode(l.din) == SQLITE_READONLY_ROLLBACK)) {
        // A writer stopped half-way left its journal beside the file, which
        // a reader may not roll back: the file and the journal are copied as
        // they lie and the copy is brought back to the last commit, as the
        // next writer of the file would bring the file.
        sqlite3_close_v2(l.in);
        l.in = nullptr;
        QFile::remove(target);
        const QString jurnal = target + QStringLiteral("-journal");
        const auto sterge = [&] {
            QFile::remove(target);
            QFile::remove(jurnal);
        };
        if (!copiePrivata(source, target) || !copiePrivata(source + QStringLiteral("-journal"), jurnal)) {
            sterge();
            throw DbError(DbError::Kind::Unreachable, what + QStringLiteral("Fisierul nu poate fi citit."));
        }
        sqlite3* copie = nullptr;
        rc = sqlite3_open_v2(QFile::encodeName(target).constData(), &copie, SQLITE_OPEN_READWRITE, nullptr);
        if (rc == SQLITE_OK)
            rc = sqlite3_exec(copie, "SELECT COUNT(*) FROM sqlite_master", nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) {
            const DbError e = sqliteError(copie, rc, what);
            sqlite3_close_v2(copie);
            sterge();
            throw e;
        }
        sqlite3_close_v2(copie);
        return;
    }
    if (rc != SQLITE_DONE)
        throw esec(nullptr, rc);
    if (fin != SQLITE_OK)
        throw esec(l.in, fin);
}

} // namespace

void copyDatabaseFile(const QString& source, const QString& target, const std::function<bool()>& whileWaiting,
                      const std::function<bool(qint64 copied, qint64 total)>& afterStep)
{
    const QString what = QStringLiteral("Fisierul %1 nu a putut fi copiat. ").arg(QDir::toNativeSeparators(source));
    if (QFileInfo::exists(target))
        throw DbError(DbError::Kind::Other, what + QStringLiteral("Fisierul %1 exista deja.").arg(target));
    if (!QFileInfo(source).isFile())
        throw DbError(DbError::Kind::Missing, what + QStringLiteral("Fisierul nu exista."));
    // The copy may hold another office's register: made for its user alone
    // before SQLite writes a byte into it (SQLite gives its journal the
    // file's own mode), and given its name only when whole.
    const RezultatScriere scris = ScrieIntreg(
        target,
        [&](const QString& temporar) {
            copiazaBaza(source, temporar, whileWaiting, afterStep, what);
            return RezultatScriere::Reusit();
        },
        AccesFisier::Privat);
    if (!scris)
        throw DbError(scris.eroare.startsWith(CauzaSistem(ENOSPC, {})) ? DbError::Kind::Full : DbError::Kind::Unreachable,
                      what + scris.eroare);
}

QStringList databaseProblems(const Database& db, int limit)
{
    QStringList out;
    try {
        for (const Row& r : db.query(QStringLiteral("PRAGMA quick_check(%1)").arg(std::max(1, limit))))
            out << r.value(0).toString();
    } catch (const DbError& e) {
        return {e.description()};
    }
    if (out == QStringList{QStringLiteral("ok")})
        return {};
    return out;
}

void attachReadOnly(Database& db, const QString& file, const QString& schema)
{
    const QString uri = QStringLiteral("file:")
                        + QString::fromLatin1(QUrl::toPercentEncoding(QFileInfo(file).absoluteFilePath(), "/"))
                        + QStringLiteral("?mode=ro");
    db.exec(QStringLiteral("ATTACH DATABASE ? AS %1").arg(Database::quoteName(schema)), {uri});
}

void detach(Database& db, const QString& schema)
{
    db.exec(QStringLiteral("DETACH DATABASE %1").arg(Database::quoteName(schema)));
}

QStringList columnsIn(const Database& db, const QString& schema, const QString& table)
{
    QStringList out;
    for (const Row& r : db.query(QStringLiteral("SELECT name FROM pragma_table_info(?, ?) ORDER BY cid"), {table, schema}))
        out << r.text(QStringLiteral("name"));
    return out;
}

// ---- transactions ---------------------------------------------------------

void Database::begin()
{
    laFisierulDeAcum();
    // A transaction is for writing: refused on a damaged file before it
    // takes the write lock.
    inainteDeScriere();
    if (m_depth == 0) {
        exec(QStringLiteral("BEGIN IMMEDIATE"));
        // Another PC may have found the file damaged while this one waited
        // for the write lock: looked at again once the lock is held.
        if (damaged()) {
            try {
                exec(QStringLiteral("ROLLBACK"));
            } catch (const DbError&) {
            }
            throw bazaDeteriorata();
        }
    } else {
        exec(QStringLiteral("SAVEPOINT tr%1").arg(m_depth));
    }
    ++m_depth;
}

void Database::commitTop()
{
    // Damage found in the transaction (here, or by another PC meanwhile):
    // nothing of it is committed.
    if (m_depth == 1 && (m_marcatInTranzactie || damaged())) {
        rollbackTop();
        throw bazaDeteriorata();
    }
    if (m_depth == 1)
        exec(QStringLiteral("COMMIT"));
    else
        exec(QStringLiteral("RELEASE tr%1").arg(m_depth - 1));
    --m_depth;
}

void Database::rollbackTop() noexcept
{
    if (m_depth <= 0 || !isOpen())
        return;
    try {
        if (m_depth == 1) {
            exec(QStringLiteral("ROLLBACK"));
        } else {
            exec(QStringLiteral("ROLLBACK TO tr%1").arg(m_depth - 1));
            exec(QStringLiteral("RELEASE tr%1").arg(m_depth - 1));
        }
    } catch (const DbError&) {
        // SQLite may have rolled back on its own already (I/O or full disk).
    }
    --m_depth;
    // The damage found in the transaction: the file is named as its
    // rollback left it.
    if (m_depth == 0 && std::exchange(m_marcatInTranzactie, false))
        marcheazaFisier(m_file);
}

Tranzactie::Tranzactie(Database& db) : m_db(db), m_level(db.m_depth)
{
    m_db.begin();
}

Tranzactie::~Tranzactie()
{
    if (!m_done && m_db.m_depth == m_level + 1)
        m_db.rollbackTop();
}

void Tranzactie::commit()
{
    if (m_done || m_db.m_depth != m_level + 1)
        throw DbError(DbError::Kind::Other, QStringLiteral("Tranzactia nu mai este deschisa"));
    m_db.commitTop();
    m_done = true;
}

void Tranzactie::rollback()
{
    if (m_done)
        return;
    if (m_db.m_depth == m_level + 1)
        m_db.rollbackTop();
    m_done = true;
}

// ---- schema ---------------------------------------------------------------

QString Database::quoteName(const QString& name)
{
    static const QRegularExpression valid(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    if (!valid.match(name).hasMatch())
        throw DbError(DbError::Kind::Other, QStringLiteral("Nume nepermis: \"%1\"").arg(name));
    return QLatin1Char('"') + name + QLatin1Char('"');
}

QStringList Database::tables() const
{
    QStringList out;
    for (const Row& r : query(QStringLiteral(
             "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' "
             "ORDER BY name")))
        out << r.text(QStringLiteral("name"));
    return out;
}

bool Database::tableExists(const QString& table) const
{
    return first(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE"),
                 {table})
        .has_value();
}

bool Database::indexExists(const QString& index) const
{
    return first(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'index' AND name = ? COLLATE NOCASE"),
                 {index})
        .has_value();
}

QList<ColumnInfo> Database::columns(const QString& table) const
{
    QList<ColumnInfo> out;
    for (const Row& r : query(QStringLiteral("SELECT name, type, \"notnull\" AS nn, dflt_value, pk "
                                             "FROM pragma_table_info(?) ORDER BY cid"),
                              {table})) {
        ColumnInfo c;
        c.name = r.text(QStringLiteral("name"));
        c.type = r.text(QStringLiteral("type"));
        c.notNull = r.boolean(QStringLiteral("nn"));
        c.primaryKey = r.integer(QStringLiteral("pk")) > 0;
        c.defaultValue = r.text(QStringLiteral("dflt_value"));
        out << c;
    }
    return out;
}

std::optional<ColumnInfo> Database::column(const QString& table, const QString& column) const
{
    for (const ColumnInfo& c : columns(table))
        if (c.name.compare(column, Qt::CaseInsensitive) == 0)
            return c;
    return std::nullopt;
}

bool Database::columnExists(const QString& table, const QString& column) const
{
    return this->column(table, column).has_value();
}

QString Database::columnType(const QString& table, const QString& column) const
{
    const auto c = this->column(table, column);
    return c ? c->type : QString();
}

bool Database::isUnique(const QString& table, const QString& column) const
{
    const QList<ColumnInfo> cols = columns(table);
    int pkCount = 0;
    bool columnIsPk = false;
    for (const ColumnInfo& c : cols) {
        if (c.primaryKey) {
            ++pkCount;
            if (c.name.compare(column, Qt::CaseInsensitive) == 0)
                columnIsPk = true;
        }
    }
    if (columnIsPk && pkCount == 1)
        return true;
    for (const Row& idx : query(QStringLiteral("SELECT name FROM pragma_index_list(?) WHERE \"unique\" = 1"), {table})) {
        const Rows parts = query(QStringLiteral("SELECT name FROM pragma_index_info(?)"), {idx.text(QStringLiteral("name"))});
        if (parts.size() == 1 && parts[0].text(QStringLiteral("name")).compare(column, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

QList<ForeignKey> Database::foreignKeys(const QString& table) const
{
    QList<ForeignKey> out;
    for (const Row& r : query(QStringLiteral("SELECT \"from\" AS col, \"table\" AS parent, \"to\" AS pcol, on_update, "
                                             "on_delete FROM pragma_foreign_key_list(?) ORDER BY id, seq"),
                              {table})) {
        ForeignKey fk;
        fk.column = r.text(QStringLiteral("col"));
        fk.parentTable = r.text(QStringLiteral("parent"));
        fk.parentColumn = r.text(QStringLiteral("pcol"));
        fk.onUpdate = r.text(QStringLiteral("on_update"));
        fk.onDelete = r.text(QStringLiteral("on_delete"));
        out << fk;
    }
    return out;
}

bool Database::foreignKeyExists(const QString& table, const QString& column, const QString& parentTable,
                                const QString& parentColumn) const
{
    for (const ForeignKey& fk : foreignKeys(table))
        if (fk.column.compare(column, Qt::CaseInsensitive) == 0
            && fk.parentTable.compare(parentTable, Qt::CaseInsensitive) == 0
            && fk.parentColumn.compare(parentColumn, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

void Database::addColumn(const QString& table, const QString& column, const QString& definition)
{
    exec(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3").arg(quoteName(table), quoteName(column), definition));
}

void Database::renameColumn(const QString& table, const QString& from, const QString& to)
{
    exec(QStringLiteral("ALTER TABLE %1 RENAME COLUMN %2 TO %3").arg(quoteName(table), quoteName(from), quoteName(to)));
}

void Database::dropColumn(const QString& table, const QString& column)
{
    exec(QStringLiteral("ALTER TABLE %1 DROP COLUMN %2").arg(quoteName(table), quoteName(column)));
}

void Database::renameTable(const QString& from, const QString& to)
{
    exec(QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(quoteName(from), quoteName(to)));
}

void Database::addForeignKey(const QString& table, const QString& constraintName, const QString& column,
                             const QString& parentTable, const QString& parentColumn)
{
    const QString qTable = quoteName(table);
    const QString qName = quoteName(constraintName);
    const QString qColumn = quoteName(column);
    const QString qParent = quoteName(parentTable);
    const QString qParentColumn = quoteName(parentColumn);

    for (const QString& other : tables())
        for (const ForeignKey& fk : foreignKeys(other))
            if (fk.parentTable.compare(table, Qt::CaseInsensitive) == 0)
                throw DbError(DbError::Kind::Other,
                              QStringLiteral("Tabela %1 este referita de %2 si nu poate fi refacuta").arg(table, other));

    Tranzactie t(*this);
    const QString createSql = scalar(QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ? "
                                                    "COLLATE NOCASE"),
                                     {table})
                                  .toString();
    const qsizetype open = createSql.indexOf(QLatin1Char('('));
    const qsizetype close = createSql.lastIndexOf(QLatin1Char(')'));
    if (createSql.isEmpty() || open < 0 || close < open)
        throw DbError(DbError::Kind::Other, QStringLiteral("Tabela %1 nu exista").arg(table));
    const QString body = createSql.mid(open + 1, close - open - 1);
    const QString temp = table + QStringLiteral("_refacuta");
    const QString qTemp = quoteName(temp);

    QStringList names;
    for (const ColumnInfo& c : columns(table))
        names << quoteName(c.name);
    const QString list = names.join(QStringLiteral(", "));

    // Its indexes and triggers go with the old table and are made again.
    QStringList indexes;
    for (const Row& r : query(QStringLiteral("SELECT sql FROM sqlite_master WHERE type IN ('index', 'trigger')"
                                             " AND tbl_name = ? COLLATE NOCASE AND sql IS NOT NULL"),
                              {table}))
        indexes << r.text(QStringLiteral("sql"));

    exec(QStringLiteral("CREATE TABLE %1 (%2, CONSTRAINT %3 FOREIGN KEY (%4) REFERENCES %5 (%6) "
                        "ON UPDATE CASCADE ON DELETE CASCADE)")
             .arg(qTemp, body, qName, qColumn, qParent, qParentColumn));
    exec(QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM %3").arg(qTemp, list, qTable));
    exec(QStringLiteral("DROP TABLE %1").arg(qTable));
    exec(QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(qTemp, qTable));
    for (const QString& sql : indexes)
        exec(sql);
    t.commit();
}

void Database::ensureUnique(const QString& table, const QString& column)
{
    if (isUnique(table, column))
        return;
    exec(QStringLiteral("CREATE UNIQUE INDEX %1 ON %2 (%3)")
             .arg(quoteName(QStringLiteral("ux_%1_%2").arg(table, column)), quoteName(table), quoteName(column)));
}

Database& BD()
{
    // Never destroyed: at exit Qt's own registry of connections may be gone
    // already, and the process end closes the file anyway.
    static Database* db = new Database;
    return *db;
}

} // namespace kestrova
