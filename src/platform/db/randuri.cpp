// The rows of a result: Row, read by column name, and RowView, read in place
// from its statement.
#include "platform/db/interne.h"

#include <QStringDecoder>
#include <cmath>
#include <iterator>

namespace kestrova {

using namespace bdintern;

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

namespace {
// Out of the way of the readers, which look at every value of a large result.
[[noreturn]] Q_DECL_COLD_FUNCTION Q_NEVER_INLINE void coloanaLipsa(int i)
{
    throw DbError(DbError::Kind::Other, QStringLiteral("Coloana %1 nu exista in rezultat").arg(i));
}
} // namespace

// Inlined into each reader below: a call per value read would cost more
// than the check.
inline void RowView::checkIndex(int i) const
{
    if (Q_UNLIKELY(i < 0 || i >= m_columns))
        coloanaLipsa(i);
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

} // namespace kestrova
