// The failures of the database layer: their kinds, what the clerk reads of
// them (what happened, what stayed as it was and what to do) and SQLite's own
// text, which goes to the log.
#include "platform/db/interne.h"
#include "platform/db/eroarebd.h"
#include "platform/ini/jurnal.h"

#include <QDir>
#include <QRegularExpression>
#include <QSqlError>

namespace kestrova {

using namespace bdintern;

namespace {

// number and SQLite's English go to the log.
// SQLite's own text of the last failure it reported on this thread (the
// program has one), for a reader who translates it: see TextSqlite.
thread_local QString g_ultimulTextSqlite;
thread_local int g_ultimulCodSqlite = 0;

} // namespace

namespace bdintern {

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


DbError eroareSqlite(int code, const QString& text, const QString& what)
{
    JurnalizeazaEroare(QStringLiteral("SQLite %1: %2").arg(code).arg(text));
    g_ultimulTextSqlite = text;
    g_ultimulCodSqlite = code;
    // A statement of the program that names a table or column the file
    // lacks: the file has another layout, which trying again cannot mend.
    if ((code & 0xFF) == 1) {
        static const QRegularExpression tabela(QStringLiteral(R"(^no such table: (?:\w+\.)?(\w+))"));
        static const QRegularExpression coloana(
            QStringLiteral(R"((?:^no such column: (?:\w+\.)?(\w+))|(?:^table (\w+) has no column named (\w+)))"));
        QString lipsa;
        if (const QRegularExpressionMatch m = tabela.match(text); m.hasMatch())
            lipsa = QStringLiteral("tabela %1").arg(m.captured(1));
        else if (const QRegularExpressionMatch c = coloana.match(text); c.hasMatch())
            lipsa = c.captured(1).isEmpty() ? QStringLiteral("coloana %1 a tabelei %2").arg(c.captured(3), c.captured(2))
                                            : QStringLiteral("coloana %1").arg(c.captured(1));
        if (!lipsa.isEmpty())
            return DbError(DbError::Kind::Schema,
                           what
                               + QStringLiteral("Baza de date nu are %1, pe care o cere programul: fisierul are alta "
                                                "forma decat o baza de date a programului.")
                                     .arg(lipsa)
                               + u' ' + TextAltaForma(),
                           code);
    }
    return DbError(kindOf(code), what + cause(code) + u' ' + urmare(code), code);
}

QString TextAltaForma()
{
    return QStringLiteral("Baza de date a ramas cum era. Incercarea din nou nu ajuta: chemati persoana care se "
                          "ocupa de calculatoare, ca in folderul bazei de date sa fie pusa baza de date a programului "
                          "(ultima ei copie buna).");
}

// The description of a failure of a statement of `db`, naming its file:
// the damage, another program's file, a file or folder that cannot be
// written with its true cause.
DbError cuNumeleFisierului(const Database& db, const DbError& e)
{
    const int cod = e.number() & 0xFF;
    const QString fisier = QDir::toNativeSeparators(db.file());
    if (fisier.isEmpty() || e.number() == 0)
        return e;
    const QString dupa = u' ' + urmare(cod);
    if (!e.description().endsWith(cause(cod) + dupa))
        return e;
    const QString inainte = e.description().chopped(cause(cod).size() + dupa.size());
    switch (cod) {
    case SqliteCorrupt:
        return DbError(e.kind(), inainte + QStringLiteral("Baza de date %1 este deteriorata.").arg(fisier) + dupa,
                       e.number());
    case SqliteNotADb:
        return DbError(e.kind(),
                       inainte + QStringLiteral("Fisierul %1 nu este o baza de date a programului.").arg(fisier) + dupa,
                       e.number());
    case SqlitePerm:
    case SqliteReadOnly:
    case SqliteIoErr:
    case SqliteCantOpen:
        if (const std::optional<QString> motiv = MotivNescriere(db.file()))
            return DbError(e.kind(), inainte + TextNescriere(db.file(), *motiv), e.number());
        return DbError(e.kind(), inainte + QStringLiteral("Baza de date %1 nu poate fi citita sau scrisa.").arg(fisier) + dupa,
                       e.number());
    default:
        return e;
    }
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

} // namespace bdintern

QString CauzaEroare(const DbError& e)
{
    const QString d = e.description();
    // A write refused on a file found damaged: what happened is the damage.
    const QString refuz = TextBazaDeteriorata().mid(QStringLiteral("Baza de date").size());
    if (d.startsWith(QStringLiteral("Baza de date")) && d.endsWith(refuz))
        return d.chopped(refuz.size()) + QStringLiteral(" este deteriorata.");
    if (d.endsWith(u' ' + TextAltaForma()))
        return d.chopped(TextAltaForma().size() + 1);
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

} // namespace kestrova
