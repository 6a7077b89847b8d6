/*
 * Decides whether values read from an import file may be stored in the database's columns, and
 * builds the clerk's message for those that may not. ValoareNepermisaIn is the full check by the
 * column's type in the catalog; SigurPermisa is a quick test on the raw cell, whose false means
 * only that the full check must decide. PersoanaNepermisa checks a person's name and CNP.
 * PersoaneInCereri holds the CNPs already in applications, read once, and those of this import,
 * added as it goes, so Refuz can find a person in either.
 */
#include "reference/importverificare.h"

#include "core/functii.h"
#include "household/membru.h"
#include "reference/importbd.h"
#include "reference/numereimport.h"
#include "platform/currency/currency.h"
#include "platform/db/dataiso.h"

#include <QDate>
#include <QTime>
#include <array>
#include <cmath>
#include <stdexcept>

namespace kestrova {

namespace {

// A date in its stored form, "YYYY-MM-DD" and nothing after it, of a day
// that exists (a year below 1900 too: the stored form of no date).
template <typename Ch>
bool dataStocata(const Ch* t, qsizetype n)
{
    // A template because the text comes as UTF-16 from a QString and as UTF-8 bytes from a raw
    // cell. The calendar test is needed on top of the parse: 2023-02-29 has the right form but is
    // no day.
    const std::optional<std::array<int, 3>> p = PartiDataIso(t, n);
    return n == 10 && p && QDate::isValid((*p)[0], (*p)[1], (*p)[2]);
}

} // namespace

// A value as the file holds it, for the messages: a whole number too large
// for a key in all its digits, not in powers of ten.
QString TextValoare(const QVariant& v)
{
    if (v.typeId() == QMetaType::Double) {
        const double d = v.toDouble();
        // Infinity equals its own trunc, so only isfinite keeps it out of the whole-number form.
        // 1e20 gives 100000000000000000000; 2.5 goes on to toString.
        if (std::isfinite(d) && d == std::trunc(d))
            return QString::number(d, 'f', 0);
    }
    return v.toString();
}

// Returns the message for a refused value, or nothing when it is accepted. A column the catalog
// does not know and a NULL are accepted without a check, so whether a value is required has to be
// tested elsewhere.
std::optional<QString> ValoareNepermisaIn(const catalog::Coloana* c, const QVariant& v)
{
    if (!c || v.isNull())
        return std::nullopt;
    // The value's text, for the messages and for what is checked as text;
    // a number read as a number needs none.
    QString text;
    const auto faText = [&] {
        // A null QString marks the text as not made yet. The lambdas share `text` by reference, so
        // code that reads `text` directly must run after faText().
        if (text.isNull())
            text = TextValoare(v);
        return text;
    };
    const auto arata = [&] {
        faText();
        return TextInMesaj(text);
    };
    const auto nepermis = [&](const QString& deCe) {
        // The three texts go into one arg call, which fills all places in one pass: a "%3" inside
        // the file's value stays as it is.
        return std::optional<QString>(QStringLiteral("%1: valoarea \"%2\" %3").arg(c->nume, arata(), deCe));
    };
    // Bytes are refused before the switch, so no column type accepts them.
    if (v.typeId() == QMetaType::QByteArray)
        return nepermis(QStringLiteral("nu este un text sau un numar"));
    switch (c->tip) {
    case catalog::Tip::Boolean:
    case catalog::Tip::Byte:
    case catalog::Tip::Integer:
    case catalog::Tip::Long: {
        // As the program reads them: a whole number, a number with no
        // fraction, or a text of digits; an empty text is no value.
        bool ok = false;
        qint64 n = 0;
        if (v.typeId() == QMetaType::Double) {
            const double d = v.toDouble();
            // Doubles hold whole numbers exactly up to 2^53, about 9.007e15, so the limit keeps
            // the conversion to qint64 exact. 12.0 passes as 12; 12.5 and 1e16 are both refused as
            // not whole.
            ok = std::isfinite(d) && d == std::trunc(d) && std::abs(d) < 9e15;
            n = static_cast<qint64>(d);
        } else if (v.typeId() == QMetaType::LongLong) {
            ok = true;
            n = v.toLongLong();
        } else if (faText().trimmed().isEmpty()) {
            return std::nullopt;
        } else {
            // `text` is already filled by the test of the branch above. The conversion fails on
            // "12.5", on letters and on a number too large for 64 bits, and all get the same
            // message.
            n = text.trimmed().toLongLong(&ok);
        }
        if (!ok)
            return nepermis(QStringLiteral("nu este un numar intreg"));
        // Tested before the interval, so a negative number gets its own message even where the
        // column has no interval.
        if (n < 0)
            return nepermis(QStringLiteral("nu poate fi negativ"));
        const std::optional<catalog::Interval> i = catalog::IntervalColoana(*c);
        if (i && (n < i->min || n > i->max))
            return nepermis(QStringLiteral("nu este intre %1 si %2").arg(i->min).arg(i->max));
        return std::nullopt;
    }
    case catalog::Tip::Currency:
        try {
            // A value that cannot be read as money throws DbError; catching it here makes it a
            // refusal of this one value instead of an end to the import.
            if (currencyFromDb(v) < Currency())
                return nepermis(QStringLiteral("nu poate fi negativa"));
        } catch (const DbError&) {
            return nepermis(QStringLiteral("nu este o suma de bani"));
        }
        return std::nullopt;
    case catalog::Tip::Single:
    case catalog::Tip::Double: {
        bool ok = false;
        const double d = v.toDouble(&ok);
        // Qt also reads the texts "inf" and "nan" as numbers, so a successful conversion does not
        // prove a finite value.
        if (!ok || !std::isfinite(d))
            return nepermis(QStringLiteral("nu este un numar"));
        if (d < 0)
            return nepermis(QStringLiteral("nu poate fi negativ"));
        return std::nullopt;
    }
    case catalog::Tip::Date: {
        // ISO text, a time of day after it at most; a year below 1900 is
        // the stored form of no date.
        if (v.typeId() != QMetaType::QString)
            return nepermis(QStringLiteral("nu este o data"));
        const QString t = faText().trimmed();
        if (t.isEmpty())
            return std::nullopt;
        // The usual stored form is accepted here, without the slower parsing below.
        if (dataStocata(t.utf16(), t.size()))
            return std::nullopt;
        const bool ora = t.size() == 10
            || ((t[10] == u' ' || t[10] == u'T') && QTime::fromString(t.mid(11), Qt::ISODate).isValid());
        if (!QDate::fromString(t.left(10), Qt::ISODate).isValid() || !ora)
            return nepermis(QStringLiteral("nu este o data"));
        return std::nullopt;
    }
    case catalog::Tip::Text:
    case catalog::Tip::Memo:
        // The size counts UTF-16 units, so a character outside the basic plane counts as two. A
        // `marime` of 0 sets no limit.
        if (c->marime > 0 && faText().size() > c->marime)
            return std::optional<QString>(QStringLiteral("%1: textul \"%2\" are %3 caractere, iar in baza de date incap cel mult %4")
                                              .arg(c->nume, arata())
                                              .arg(text.size())
                                              .arg(c->marime));
        // The text is not trimmed here: a single blank is not empty and passes.
        if (!c->permiteGol && faText().isEmpty())
            return std::optional<QString>(QStringLiteral("%1: nu poate fi gol").arg(c->nume));
        for (const QChar ch : faText())
            if ((ch.unicode() < 0x20 && ch != u'\t' && ch != u'\r' && ch != u'\n') || ch.unicode() == 0x7F) {
                // The copy for the message has each control character replaced by "?", tabs and
                // line ends included, although those are allowed in the value. The code reported
                // is that of the first one refused: 7 for a bell.
                QString aratat = arata();
                for (QChar& x : aratat)
                    if (x.unicode() < 0x20 || x.unicode() == 0x7F)
                        x = u'?';
                return std::optional<QString>(
                    QStringLiteral("%1: textul \"%2\" contine un caracter de control (cod %3)")
                        .arg(c->nume, aratat)
                        .arg(ch.unicode()));
            }
        return std::nullopt;
    }
    return std::nullopt;
}

// Turns the catalog's out_of_range into nullptr, which ValoareNepermisaIn takes as "nothing to
// check".
const catalog::Coloana* ColoanaCatalog(const QString& tabela, const QString& coloana)
{
    try {
        return catalog::TabelaDupaNume(tabela).coloana(coloana);
    } catch (const std::out_of_range&) {
        return nullptr;
    }
}

// True only when the raw cell certainly passes, found without making a QVariant or a QString.
// False is no refusal: a NULL, or the text "12" in a whole-number column, gives false here and is
// accepted by ValoareNepermisaIn. A rule made stricter there must be made stricter here too, or
// the quick test would let the value through.
bool SigurPermisa(const catalog::Coloana& c, const RowView& r, int i, RowView::Storage s)
{
    using S = RowView::Storage;
    switch (c.tip) {
    case catalog::Tip::Boolean:
    case catalog::Tip::Byte:
    case catalog::Tip::Integer:
    case catalog::Tip::Long: {
        if (s != S::Integer)
            return false;
        const qint64 n = r.integer(i);
        if (n < 0)
            return false;
        const std::optional<catalog::Interval> in = catalog::IntervalColoana(c);
        return !in || (n >= in->min && n <= in->max);
    }
    case catalog::Tip::Currency:
        if (s == S::Integer) {
            const qint64 n = r.integer(i);
            return n >= 0 && n <= Currency::MaxLei;
        }
        if (s == S::Real) {
            // An amount that Currency cannot take gives an empty optional, tested before it is
            // compared with zero.
            const std::optional<Currency> v = Currency::fromDoubleChecked(r.real(i));
            return v && !(*v < Currency());
        }
        return false;
    case catalog::Tip::Single:
    case catalog::Tip::Double:
        if (s == S::Integer)
            return r.integer(i) >= 0;
        if (s == S::Real) {
            const double d = r.real(i);
            return std::isfinite(d) && d >= 0;
        }
        return false;
    case catalog::Tip::Date:
        if (s != S::Text)
            return false;
        {
            const QByteArrayView b = r.utf8(i);
            // Just the bare ten-character date passes; one with a time or blanks around it is left
            // to the full check.
            return dataStocata(b.data(), b.size());
        }
    case catalog::Tip::Text:
    case catalog::Tip::Memo: {
        if (s != S::Text)
            return false;
        // UTF-8 takes at least as many bytes as the text has UTF-16 units,
        // and a control character is one byte of its own.
        const QByteArrayView b = r.utf8(i);
        // Counting bytes can err only towards false: with a limit of 10, a ten-letter name with
        // one "ş" has 11 bytes and goes to the full check, which counts 10 and accepts it.
        if ((c.marime > 0 && b.size() > c.marime) || (!c.permiteGol && b.isEmpty()))
            return false;
        for (const char ch : b) {
            // Where plain char is signed, the bytes of "ş" would be negative and pass for control
            // characters without this cast.
            const auto u = static_cast<unsigned char>(ch);
            if ((u < 0x20 && u != '\t' && u != '\r' && u != '\n') || u == 0x7F)
                return false;
        }
        return true;
    }
    }
    return false;
}

std::optional<QString> ValoareNepermisa(const QString& tabela, const QString& coloana, const QVariant& v)
{
    return ValoareNepermisaIn(ColoanaCatalog(tabela, coloana), v);
}

// Gives the first refusal only, in the order name, first name, CNP. The CNP is validated trimmed,
// so blanks around it are no error.
std::optional<QString> PersoanaNepermisa(const QString& nume, const QString& prenume, const QString& cnp)
{
    // The person editor's own refusals, its words after the field's name.
    if (nume.trimmed().isEmpty())
        return QStringLiteral("Nume: Nu puteti salva datele inainte de a introduce Numele");
    if (prenume.trimmed().isEmpty())
        return QStringLiteral("Prenume: Nu puteti salva datele inainte de a introduce Prenumele");
    const QString c = cnp.trimmed();
    if (c.isEmpty())
        return QStringLiteral("CNP: Nu puteti salva datele inainte de a introduce CNP-ul");
    if (!Functii::ValidareCNP(c, false))
        return QStringLiteral("CNP: CNP-ul \"%1\" este gresit").arg(TextInMesaj(c));
    return std::nullopt;
}

// Builds each message in advance, so Refuz needs no query per person. Applications written after
// this read are known only through Adauga.
PersoaneInCereri::PersoaneInCereri(const Database& db)
{
    // The member editor's lookup (CautaCnpInCereri) for every CNP at once.
    db.forEachRow(QStringLiteral("SELECT M.CNP, C.NrCerere, M.MembruID, M.Nume, M.Prenume FROM Cereri AS C "
                                 "INNER JOIN CereriMembrii AS CM ON C.CerereID = CM.CerereID "
                                 "INNER JOIN Membrii AS M ON M.MembruID = CM.MembruID "
                                 "WHERE M.CNP IS NOT NULL ORDER BY C.NrCerere, C.CerereID"),
                  {}, [&](const RowView& r) {
                      const QString cnp = r.text(0).trimmed();
                      // The first row of a CNP wins, and the query's order makes it the
                      // application that sorts first by number. The SQL leaves out NULLs; a CNP of
                      // blanks only is dropped here.
                      if (cnp.isEmpty() || m_registru.contains(cnp))
                          return;
                      const CnpInCerere gasit{r.text(1), r.integer(2), r.text(3), r.text(4)};
                      m_registru.insert(cnp, MesajCnpInCerere(gasit, true, 0).value_or(QString()));
                  });
}

// The applications in the database are looked up before those of this import, so their message
// wins when both hold the CNP. An empty CNP is not refused here; PersoanaNepermisa does that.
std::optional<QString> PersoaneInCereri::Refuz(const QString& cnp) const
{
    const QString c = cnp.trimmed();
    if (c.isEmpty())
        return std::nullopt;
    if (const auto r = m_registru.constFind(c); r != m_registru.cend())
        return *r;
    if (const auto i = m_import.constFind(c); i != m_import.cend())
        return QStringLiteral("CNP-ul acestei persoane este deja in %1, adusa de acest import").arg(*i);
    return std::nullopt;
}

// Call it after Refuz for the same person: once added, the CNP is refused, even for the family
// that brought it. A repeated CNP keeps the first family, the one the message names.
void PersoaneInCereri::Adauga(const QString& cnp, const QString& familie)
{
    const QString c = cnp.trimmed();
    if (!c.isEmpty() && !m_import.contains(c))
        m_import.insert(c, familie);
}

} // namespace kestrova
