// The mark of a file found damaged: kept here and beside the file for every
// PC, heeded before each write, void once the file is replaced; and what is
// looked at before a write.
#include "platform/db/interne.h"
#include "platform/ini/jurnal.h"
#include "platform/ini/scriereintreaga.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QSysInfo>
#include <QDir>

namespace kestrova {

using namespace bdintern;

namespace bdintern {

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

namespace {

// What is at a mark's path, as far as telling it changed needs.
QByteArray stareMarca(const QString& marca)
{
    const QFileInfo i(marca);
    return QByteArray::number(i.isDir()) + ':' + QByteArray::number(i.size()) + ':'
           + QByteArray::number(i.lastModified().toMSecsSinceEpoch());
}

// Marks found void that could not be removed (a folder at the mark's path,
// a folder that can only be read), by their file's path, with what was at
// the mark's path then: looked at again only once that changes, never at
// every write.
QHash<QString, QByteArray>& marciNule()
{
    static QHash<QString, QByteArray> m;
    return m;
}

// A mark that is in the way, told once to the clerk through the databases
// open on its file, and to the log.
void spuneMarcaBlocata(const QString& cale, const QString& marca)
{
    static QSet<QString> spuse;
    if (spuse.contains(marca))
        return;
    spuse.insert(marca);
    const bool dosar = QFileInfo(marca).isDir();
    JurnalizeazaEroare(QStringLiteral("Semnul de deteriorare %1 nu poate fi sters").arg(marca));
    const QString text =
        (dosar ? QStringLiteral("In locul semnului de deteriorare %1 se afla un dosar cu acelasi nume.")
               : QStringLiteral("Semnul de deteriorare %1 nu poate fi sters (dosarul bazei de date este doar pentru "
                                "citire)."))
            .arg(QDir::toNativeSeparators(marca))
        + QStringLiteral(" Baza de date %1 este buna si se lucreaza in ea, dar daca se deterioreaza, celelalte "
                         "calculatoare nu pot fi anuntate. Chemati persoana care se ocupa de calculatoare sa %2.")
              .arg(QDir::toNativeSeparators(cale),
                   dosar ? QStringLiteral("stearga dosarul") : QStringLiteral("stearga semnul"));
    for (auto it = fisiereDeschise().cbegin(); it != fisiereDeschise().cend(); ++it)
        if (it.key()->file() == cale)
            if (const VerificareFisier* v = verificareDe(it.key()); v && v->anunt) {
                v->anunt(text);
                return;
            }
}

} // namespace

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
    if (!scris) {
        JurnalizeazaEroare(QStringLiteral("Semnul de deteriorare %1 nu a putut fi scris: %2").arg(marca, scris.eroare));
        if (QFileInfo(marca).isDir())
            spuneMarcaBlocata(cale, marca);
    }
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
    if (it == fisiere.constEnd()) {
        const auto nula = marciNule().constFind(cale);
        if (nula != marciNule().constEnd() && nula.value() == stareMarca(marca))
            return false;
    }
    const Identitate acum = identitateFisier(cale);
    if (it != fisiere.constEnd() && it.value().aceeasiScriere(acum))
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
    // Whole now: a file this process or a mark held damaged was put back
    // from its copy, and every connection to it opens it anew.
    if (it != fisiere.constEnd() || marcat.valida())
        marcheazaInlocuit(cale);
    fisiere.remove(cale);
    // Removed unless another PC marked it again meanwhile.
    if (cuMarca && citesteFisierMic(marca) == text && !QFile::remove(marca) && QFileInfo::exists(marca)) {
        marciNule().insert(cale, stareMarca(marca));
        spuneMarcaBlocata(cale, marca);
    }
    return false;
}

bool numitInMesaje(const Database* db)
{
    const VerificareFisier* v = verificareDe(db);
    return v && v->numesteFisierul;
}

DbError bazaDeteriorata(const Database* db)
{
    return DbError(DbError::Kind::Damaged, TextBazaDeteriorata(*db), SqliteCorrupt);
}

} // namespace bdintern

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

QString TextBazaDeteriorata(const QString& fisier)
{
    const QString baza = fisier.isEmpty() ? QStringLiteral("Baza de date")
                                          : QStringLiteral("Baza de date %1").arg(QDir::toNativeSeparators(fisier));
    return baza
           + QStringLiteral(" este deteriorata, asa ca programul nu mai scrie nimic in ea: nu s-a salvat "
                            "nimic, iar fisierul a ramas cum era. Datele se pot doar citi si tipari. Chemati persoana "
                            "care se ocupa de calculatoare (baza de date se reface din ultima ei copie).");
}

QString TextBazaDeteriorata()
{
    return TextBazaDeteriorata(QString());
}

QString TextBazaDeteriorata(const Database& db)
{
    return TextBazaDeteriorata(numitInMesaje(&db) ? db.file() : QString());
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
            throw bazaDeteriorata(this);
        return;
    }
    if (damaged())
        throw bazaDeteriorata(this);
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

} // namespace kestrova
