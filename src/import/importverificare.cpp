// The check stage of the imports: a value and a person as the program's
// editors would take them (importverificare.h),
// then each import's persons and families checked whole with them (the
// register import: importregistru.h; the foreign register's: importstrainintern.h).

#include "import/importverificare.h"
#include "import/familiisql.h"
#include "import/functiisql.h"
#include "import/importmesaje.h"
#include "import/importregistru.h"
#include "import/importstrainintern.h"
#include "reference/persoanecnp.h"

#include "core/functii.h"
#include "household/comun.h"
#include "household/limitemembru.h"
#include "application/campuricerere.h"
#include "decisions/anchetabd.h"
#include "household/workingset.h"
#include "import/importbd.h"
#include "import/numereimport.h"
#include "platform/currency/currency.h"
#include "platform/db/dataiso.h"
#include "platform/ui/fieldbehaviour.h"
#include "platform/ui/numartastat.h"
#include "platform/ui/valoaretinuta.h"

#include <QDate>
#include <sqlite3.h>
#include <QTime>
#include <algorithm>
#include <limits>
#include <array>
#include <cmath>
#include <cstring>
#include <stdexcept>

namespace kestrova {

namespace {

// A date in its stored form, "YYYY-MM-DD" and nothing after it, of a day
// that exists (a year below 1900 too: the stored form of no date).
template <typename Ch>
bool dataStocata(const Ch* t, qsizetype n)
{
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
        if (std::isfinite(d) && d == std::trunc(d))
            return QString::number(d, 'f', 0);
    }
    return v.toString();
}

ValoareCitita CitesteValoareIn(const catalog::Coloana* c, const QVariant& v)
{
    ValoareCitita rez;
    if (!c || v.isNull())
        return rez;
    // The value's text, for the messages and for what is checked as text;
    // a number read as a number needs none.
    QString text;
    const auto faText = [&] {
        if (text.isNull())
            text = TextValoare(v);
        return text;
    };
    // A text shown in a message: its control characters as "?".
    const auto aratat = [](const QString& t) {
        QString a = TextInMesaj(t);
        for (QChar& x : a)
            if (x.unicode() < 0x20 || x.unicode() == 0x7F)
                x = u'?';
        return a;
    };
    const auto nepermis = [&](const QString& deCe) {
        rez.refuz = QStringLiteral("%1: valoarea \"%2\" %3").arg(c->nume, aratat(faText()), deCe);
        return rez;
    };
    if (v.typeId() == QMetaType::QByteArray)
        return nepermis(QStringLiteral("nu este un text sau un numar"));
    // A number given as text is read as the clerk's typing is, by the
    // program's one reader: "1.000" is a thousand only where it cannot be
    // one and a dot of decimals, and is held otherwise; "1,5" is one and a half.
    const auto numarText = [&](const FormatNumar& format) -> std::optional<NumarCitit> {
        const NumarCitit n = CitesteNumarTastat(faText(), format);
        if (n.gol) {
            rez.valoare = QVariant(); // an empty text is no value
            return std::nullopt;
        }
        if (!n.ok()) {
            nepermis(QStringLiteral("nu poate fi citita ca numar: ") + n.motiv);
            return std::nullopt;
        }
        return n;
    };
    const bool esteText = v.typeId() == QMetaType::QString;
    switch (c->tip) {
    case catalog::Tip::Boolean:
    case catalog::Tip::Byte:
    case catalog::Tip::Integer:
    case catalog::Tip::Long: {
        // As the program reads them: a whole number, a number with no
        // fraction, or a text the number reader reads as a whole number.
        bool ok = false;
        qint64 n = 0;
        if (v.typeId() == QMetaType::Double) {
            const double d = v.toDouble();
            ok = std::isfinite(d) && d == std::trunc(d) && std::abs(d) < 9e15;
            n = static_cast<qint64>(d);
        } else if (v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int || v.typeId() == QMetaType::Bool) {
            ok = true;
            n = v.toLongLong();
        } else {
            FormatNumar format;
            format.negativ = true; // a negative number is named as such below
            const std::optional<NumarCitit> citit = numarText(format);
            if (!citit)
                return rez;
            ok = true;
            n = citit->intreg();
            rez.valoare = qlonglong(n);
        }
        if (!ok)
            return nepermis(QStringLiteral("nu este un numar intreg"));
        if (n < 0)
            return nepermis(QStringLiteral("nu poate fi negativ"));
        const std::optional<catalog::Interval> i = catalog::IntervalColoana(*c);
        if (i && (n < i->min || n > i->max))
            return nepermis(QStringLiteral("nu este intre %1 si %2").arg(i->min).arg(i->max));
        return rez;
    }
    case catalog::Tip::Currency: {
        Currency suma;
        if (esteText) {
            FormatNumar format = ColoanaSume::FormatSuma();
            format.negativ = true; // a negative amount is named as such below
            format.cifre = 0;      // and one too long
            const std::optional<NumarCitit> citit = numarText(format);
            if (!citit)
                return rez;
            suma = *citit->valoare;
            // Stored as the program stores an amount (Param(Currency)).
            rez.valoare = suma.raw() % Currency::Scale == 0 ? QVariant(qlonglong(suma.wholeLei())) : QVariant(suma.toDouble());
        } else {
            try {
                suma = currencyFromDb(v);
            } catch (const DbError&) {
                return nepermis(QStringLiteral("nu este o suma de bani"));
            }
        }
        if (suma < Currency())
            return nepermis(QStringLiteral("nu poate fi negativa"));
        // What the editors' amount boxes and cells take, and the
        // application's totals can keep.
        if (!IncapeInCifreSuma(suma))
            return nepermis(QStringLiteral("are mai mult de %1 cifre inainte de virgula").arg(CifreSuma));
        rez.suma = suma;
        return rez;
    }
    case catalog::Tip::Single:
    case catalog::Tip::Double: {
        double d = 0;
        if (esteText) {
            FormatNumar format;
            format.zecimale = 4;
            format.negativ = true;
            const std::optional<NumarCitit> citit = numarText(format);
            if (!citit)
                return rez;
            d = citit->valoare->toDouble();
            rez.valoare = d;
        } else {
            bool ok = false;
            d = v.toDouble(&ok);
            if (!ok || !std::isfinite(d))
                return nepermis(QStringLiteral("nu este un numar"));
        }
        if (d < 0)
            return nepermis(QStringLiteral("nu poate fi negativ"));
        return rez;
    }
    case catalog::Tip::Date: {
        // ISO text, a time of day after it at most; a year below 1900 is
        // the stored form of no date.
        if (!esteText)
            return nepermis(QStringLiteral("nu este o data"));
        // Blanks around it go: a blank text is no date (NULL), a day with
        // a blank before it is the day, never its text cut at ten characters.
        const QString t = faText().trimmed();
        const bool blancuri = t.size() != text.size();
        if (t.isEmpty()) {
            if (blancuri)
                rez.valoare = QVariant();
            return rez;
        }
        // The day is read as the program reads a stored date (PartiDataIso:
        // "YYYY-MM-DD", dashes and nothing else between its parts), never by
        // QDate's ISO parser, which takes any character there and let
        // "2025.12.31" in, a text the lists (strftime) show as no date. A time
        // of day after it goes: the register keeps the day alone.
        const bool ora = t.size() == 10
            || (t.size() > 10 && (t[10] == u' ' || t[10] == u'T') && QTime::fromString(t.mid(11), Qt::ISODate).isValid());
        const std::optional<std::array<int, 3>> p = PartiDataIso(t.utf16(), t.size());
        if (!ora || !p || !QDate::isValid((*p)[0], (*p)[1], (*p)[2]))
            return nepermis(QStringLiteral("nu este o data"));
        if (blancuri || t.size() != 10)
            rez.valoare = t.left(10);
        return rez;
    }
    case catalog::Tip::Text:
    case catalog::Tip::Memo: {
        // A one-line text as a one-line field takes it, typed or pasted:
        // line breaks, tabs and other blanks one blank, control, invisible
        // and direction characters nothing, and no blank around it. Only a
        // long text (Memo) keeps its lines and tabs.
        const bool peUnRand = c->tip == catalog::Tip::Text;
        const QString curat = peUnRand ? TextPeUnRand(faText()).trimmed() : faText();
        if (!esteText || curat != text)
            rez.valoare = curat;
        if (c->marime > 0 && curat.size() > c->marime) {
            rez.refuz = QStringLiteral("%1: textul \"%2\" are %3 caractere, iar programul pastreaza cel mult %4")
                            .arg(c->nume, TextInMesaj(curat))
                            .arg(curat.size())
                            .arg(c->marime);
            return rez;
        }
        if (!c->permiteGol && curat.isEmpty()) {
            rez.refuz = QStringLiteral("%1: nu poate fi gol").arg(c->nume);
            return rez;
        }
        for (const QChar ch : curat)
            if ((ch.unicode() < 0x20 && ch != u'\t' && ch != u'\r' && ch != u'\n') || ch.unicode() == 0x7F) {
                rez.refuz = QStringLiteral("%1: textul \"%2\" contine un caracter de control (cod %3)")
                                .arg(c->nume, aratat(curat))
                                .arg(ch.unicode());
                return rez;
            }
        return rez;
    }
    }
    return rez;
}

std::optional<QString> ValoareNepermisaIn(const catalog::Coloana* c, const QVariant& v)
{
    return CitesteValoareIn(c, v).refuz;
}

namespace {

// The input limit of the editor that keeps a text column, when below the
// column's size: the person editor's for a person and her place in an
// application, the application editor's for the family and the
// application, the inquiry editor's for an inquiry; the column's size for
// every other column.
int LimitaEditor(const QString& tabela, const QString& coloana)
{
    if (tabela == u"Membrii" || tabela == u"CereriMembrii")
        return LimitaCampMembru(tabela, coloana);
    if (tabela == u"Anchete")
        return LimitaTextAncheta(coloana);
    for (const CampEditor& c : CampuriEditor)
        if (tabela == QLatin1String(c.tabela) && coloana == QLatin1String(c.coloana) && c.fel == FelCamp::Text)
            return LimitaCamp(c.camp);
    for (const TextLista& l : TexteListe)
        if (tabela == QLatin1String(l.tabela) && coloana == QLatin1String(l.coloana))
            return LimitaLista(l.lista);
    return catalog::MarimeText(tabela, coloana);
}

} // namespace

const catalog::Coloana* ColoanaCatalog(const QString& tabela, const QString& coloana)
{
    // Every column as the catalogue has it, a text's size cut to what its
    // editor keeps: a value the editor could not hold is refused here as
    // one past its column, by both imports and all their checks.
    static const QHash<QString, catalog::Coloana> coloane = [] {
        QHash<QString, catalog::Coloana> h;
        for (const catalog::Tabela& t : catalog::Tabele())
            for (catalog::Coloana c : t.coloane) {
                if (c.tip == catalog::Tip::Text && c.marime > 0)
                    c.marime = LimitaEditor(t.nume, c.nume);
                // The first of a name, as the catalogue's own lookups find it.
                const QString k = t.nume.toLower() + u'.' + c.nume.toLower();
                if (!h.contains(k))
                    h.insert(k, c);
            }
        return h;
    }();
    const auto it = coloane.constFind(tabela.toLower() + u'.' + coloana.toLower());
    return it == coloane.constEnd() ? nullptr : &*it;
}

namespace {

// SigurPermisa on a value however it is read: `intreg`, `real` and `octeti`
// give it as a whole number, a double and a text's UTF-8 bytes.
template <typename Intreg, typename Real, typename Octeti>
bool sigurPermisa(const catalog::Coloana& c, RowView::Storage s, Intreg intreg, Real real, Octeti octeti)
{
    using S = RowView::Storage;
    switch (c.tip) {
    case catalog::Tip::Boolean:
    case catalog::Tip::Byte:
    case catalog::Tip::Integer:
    case catalog::Tip::Long: {
        if (s != S::Integer)
            return false;
        const qint64 n = intreg();
        if (n < 0)
            return false;
        const std::optional<catalog::Interval> in = catalog::IntervalColoana(c);
        return !in || (n >= in->min && n <= in->max);
    }
    case catalog::Tip::Currency:
        if (s == S::Integer) {
            const qint64 n = intreg();
            return n >= 0 && n <= Currency::MaxLei && IncapeInCifreSuma(Currency::fromLei(n));
        }
        if (s == S::Real) {
            const std::optional<Currency> v = Currency::fromDoubleChecked(real());
            return v && !(*v < Currency()) && IncapeInCifreSuma(*v);
        }
        return false;
    case catalog::Tip::Single:
    case catalog::Tip::Double:
        if (s == S::Integer)
            return intreg() >= 0;
        if (s == S::Real) {
            const double d = real();
            return std::isfinite(d) && d >= 0;
        }
        return false;
    case catalog::Tip::Date:
        if (s != S::Text)
            return false;
        {
            const QByteArrayView b = octeti();
            return dataStocata(b.data(), b.size());
        }
    case catalog::Tip::Text:
    case catalog::Tip::Memo:
        return s == S::Text && TextSigurPermis(c, octeti());
    }
    return false;
}

} // namespace

bool TextSigurPermis(const catalog::Coloana& c, QByteArrayView b)
{
    if (c.tip != catalog::Tip::Text && c.tip != catalog::Tip::Memo)
        return false;
    // UTF-8 takes at least as many bytes as the text has UTF-16 units.
    if ((c.marime > 0 && b.size() > c.marime) || (!c.permiteGol && b.isEmpty()))
        return false;
    // Printable ASCII and the letters from U+00C0 to U+05FF but the
    // combining marks (Romanian's among them), which hold no blank, control, invisible or direction
    // character: what TextPeUnRand leaves as it is. A long text's line
    // breaks and tabs too.
    // A one-line text has no blank around it.
    const bool lung = c.tip == catalog::Tip::Memo;
    if (!lung && !b.isEmpty() && (b.front() == ' ' || b.back() == ' '))
        return false;
    // Eight bytes at a time while they are all printable ASCII
    // (0x20 to 0x7E): none below 0x20, none above 0x7E.
    constexpr quint64 Unu = 0x0101010101010101ULL, Sus = 0x8080808080808080ULL;
    qsizetype j = 0;
    for (; j + 8 <= b.size(); j += 8) {
        quint64 w;
        std::memcpy(&w, b.data() + j, 8);
        const bool subSpatiu = ((w - Unu * 0x20) & ~w & Sus) != 0;
        const bool pesteTilda = (((w + Unu * (127 - 0x7E)) | w) & Sus) != 0;
        if (subSpatiu || pesteTilda)
            break;
    }
    for (; j < b.size(); ++j) {
        const auto u = static_cast<unsigned char>(b[j]);
        if (u >= 0x20 && u < 0x7F)
            continue;
        if (lung && (u == '\t' || u == '\r' || u == '\n'))
            continue;
        // Combining marks (U+0300 to U+037F, lead bytes 0xCC and 0xCD) go
        // the long way: TextPeUnRand composes them with their letter.
        if (((u >= 0xC3 && u <= 0xCB) || (u >= 0xCE && u <= 0xD7)) && j + 1 < b.size()
            && (static_cast<unsigned char>(b[j + 1]) & 0xC0) == 0x80) {
            ++j;
            continue;
        }
        return false;
    }
    return true;
}

bool SigurPermisa(const catalog::Coloana& c, const RowView& r, int i, RowView::Storage s)
{
    return sigurPermisa(
        c, s, [&] { return r.integer(i); }, [&] { return r.real(i); }, [&] { return r.utf8(i); });
}

bool SigurPermisa(const catalog::Coloana& c, sqlite3_value* v)
{
    return SigurPermisa(c, v, sqlite3_value_type(v));
}

bool SigurPermisa(const catalog::Coloana& c, sqlite3_value* v, int tip)
{
    using S = RowView::Storage;
    S s = S::Blob;
    switch (tip) {
    case SQLITE_NULL: s = S::Null; break;
    case SQLITE_INTEGER: s = S::Integer; break;
    case SQLITE_FLOAT: s = S::Real; break;
    case SQLITE_TEXT: s = S::Text; break;
    default: s = S::Blob; break;
    }
    return sigurPermisa(
        c, s, [&] { return qint64(sqlite3_value_int64(v)); }, [&] { return sqlite3_value_double(v); },
        [&] {
            const auto* t = reinterpret_cast<const char*>(sqlite3_value_text(v));
            return QByteArrayView(t, sqlite3_value_bytes(v));
        });
}

std::optional<QString> ValoareNepermisa(const QString& tabela, const QString& coloana, const QVariant& v)
{
    return ValoareNepermisaIn(ColoanaCatalog(tabela, coloana), v);
}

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

} // namespace kestrova

// ---- the foreign register's checks (importstrainintern.h)

namespace kestrova::importstrain {

QString numePersoana(const RowView& r)
{
    return (trim(r.value(1)) + u' ' + trim(r.value(2))).trimmed();
}

// Why a foreign person cannot come, its CNP aside (PersoaneDupaCnp).
std::optional<QString> persoanaGresita(const RowView& r, const QString& id, int ori)
{
    if (ori > 1)
        return QStringLiteral("id-ul %1 apare de %2 ori in dbo_persoane").arg(id).arg(ori);
    if (!numarSauGol(r.value(0)).value_or(std::nullopt))
        return QStringLiteral("id: valoarea \"%1\" nu este un numar intreg").arg(id);
    // The columns of Membrii they go into, looked up once.
    static const std::array<const catalog::Coloana*, 5> coloane = [] {
        std::array<const catalog::Coloana*, 5> c{};
        const char* const nume[] = {"Nume", "Prenume", "CNP", "SerieBI", "NrBI"};
        for (std::size_t i = 0; i < c.size(); ++i)
            c[i] = ColoanaCatalog(QStringLiteral("Membrii"), QString::fromLatin1(nume[i]));
        return c;
    }();
    std::array<QString, 5> texte;
    for (std::size_t i = 0; i < texte.size(); ++i) {
        texte[i] = trim(r.value(static_cast<int>(i) + 1));
        if (std::optional<QString> m = ValoareNepermisaIn(coloane[i], texte[i]))
            return m;
    }
    if (std::optional<QString> m = PersoanaNepermisa(texte[0], texte[1], texte[2]))
        return m;
    for (int i = 6; i <= 10; ++i)
        if (!numarSauGol(r.value(i)))
            return QStringLiteral("%1: valoarea \"%2\" nu este un numar intreg")
                .arg(QString::fromLatin1(ColoanePersoane[i]), TextInMesaj(r.value(i).toString().left(40)));
    // The staircase holds what the dossier's staircase holds.
    static const std::optional<catalog::Coloana> scara = []() -> std::optional<catalog::Coloana> {
        const catalog::Coloana* sc = ColoanaCatalog(QStringLiteral("Familii"), QStringLiteral("Sc"));
        if (!sc)
            return std::nullopt;
        catalog::Coloana c = *sc;
        c.nume = QStringLiteral("scara");
        return c;
    }();
    if (scara)
        if (std::optional<QString> m = ValoareNepermisaIn(&*scara, r.value(11)))
            return m;
    return std::nullopt;
}

namespace {

// A member's every income row, added up by source into the family's
// incomes; why a row cannot come, or nothing.
std::optional<QString> venituriMembru(QMap<qint64, Currency>& venitPeCod, const QList<std::pair<QVariant, QVariant>>& randuri,
                                      const QSet<qint64>& coduri)
{
    for (qsizetype i = 0; i < randuri.size(); ++i) {
        // The rows as read: id_sursa_venit, Valoare.
        const QVariant& cod = randuri[i].first;
        const QVariant& suma = randuri[i].second;
        // Read as the incomes window reads what the clerk types.
        static const catalog::Coloana* const colCod = ColoanaCatalog(QStringLiteral("Venituri"), QStringLiteral("CodVenit"));
        static const catalog::Coloana* const colValoare = ColoanaCatalog(QStringLiteral("Venituri"), QStringLiteral("Valoare"));
        const ValoareCitita codCitit = CitesteValoareIn(colCod, cod);
        std::optional<QString> gresit = codCitit.refuz;
        ValoareCitita sumaCitita;
        if (!gresit) {
            sumaCitita = CitesteValoareIn(colValoare, suma);
            gresit = sumaCitita.refuz;
        }
        if (!gresit && (suma.isNull() || (sumaCitita.valoare && sumaCitita.valoare->isNull())))
            gresit = QStringLiteral("Valoare: venitul nu are suma (valoarea lipseste)");
        const QVariant codValoare = codCitit.valoare.value_or(cod);
        const qint64 c = cheie(codValoare).toLongLong();
        if (!gresit && (cheie(codValoare).isEmpty() || (!coduri.isEmpty() && !coduri.contains(c))))
            gresit = QStringLiteral("sursa de venit \"%1\" nu este in lista veniturilor").arg(TextInMesaj(cheie(cod)));
        const Currency lei = gresit ? Currency() : sumaCitita.suma.value_or(Currency());
        if (gresit)
            return (randuri.size() > 1 ? QStringLiteral("venitul %1 din %2: ").arg(i + 1).arg(randuri.size())
                                       : QStringLiteral("venitul: "))
                + *gresit;
        if (lei > Currency()) {
            // The incomes of one source are one amount of the incomes
            // window, which keeps CifreSuma digits before its comma.
            const Currency total = venitPeCod.value(c) + lei;
            if (!IncapeInCifreSuma(total))
                return QStringLiteral("veniturile din sursa %1 adunate ar fi %2 lei, iar suma unui venit are cel mult %3 "
                                      "cifre inainte de virgula")
                    .arg(c)
                    .arg(total.toPlainString())
                    .arg(CifreSuma);
            venitPeCod[c] = total;
        }
    }
    return std::nullopt;
}

} // namespace

namespace {

// The temporary tables of the families' check, dropped when it ends:
// strain_g       each family: the rows of one holder following each other
//                in strain_f (from prim to ultim), in their order, and
//                whether its rows do not follow their members' keys (neord);
// strain_coduri  the codes of the list of incomes;
// strain_gdup    the persons here that more than one key of the foreign
//                register is;
// strain_vrau    the foreign persons with an income the incomes window
//                would not keep as it is;
// strain_cfam    the families that come not plainly, decided one by one;
// strain_lipsa   the persons (their rows of strain_p) a family already here
//                names that its application here lacks.
// (The incomes of every family are added up in strain_gv, which the
// writing reads: those of the families that do not plainly come are
// dropped once known.)
class TabeleFamilii {
public:
    explicit TabeleFamilii(Database& db) : m_db(db)
    {
        sterge();
        for (const char* sql : {
                 "CREATE TEMP TABLE strain_g (g INTEGER PRIMARY KEY, prim INTEGER NOT NULL, ultim INTEGER NOT NULL, "
                 "h TEXT NOT NULL, neord INTEGER NOT NULL)",
                 "CREATE TEMP TABLE strain_coduri (cod INTEGER PRIMARY KEY)",
                 "CREATE TEMP TABLE strain_gdup (membru INTEGER PRIMARY KEY)",
                 "CREATE TEMP TABLE strain_vrau (id TEXT PRIMARY KEY) WITHOUT ROWID",
                 "CREATE TEMP TABLE strain_cfam (g INTEGER PRIMARY KEY, prim INTEGER NOT NULL, ultim INTEGER NOT NULL, "
                 "nrdosar INTEGER NOT NULL, strada, nr, ap, "
                 "titular INTEGER NOT NULL, membri INTEGER NOT NULL, venit, cnp TEXT NOT NULL, pord INTEGER, simpla INTEGER)",
                 "CREATE TEMP TABLE strain_lipsa (ord INTEGER PRIMARY KEY)",
             })
            m_db.exec(QString::fromLatin1(sql));
    }
    ~TabeleFamilii() { sterge(); }
    TabeleFamilii(const TabeleFamilii&) = delete;
    TabeleFamilii& operator=(const TabeleFamilii&) = delete;

private:
    void sterge()
    {
        for (const char* t : {"strain_g", "strain_coduri", "strain_gdup", "strain_vrau",
                              "strain_cfam", "strain_lipsa"})
            try {
                m_db.exec(QStringLiteral("DROP TABLE IF EXISTS temp.%1").arg(QString::fromLatin1(t)));
            } catch (const DbError&) {
            }
    }
    Database& m_db;
};

// As SQL: `x` is a whole number stored as one that the column takes as it
// is (CitesteValoareIn answers nothing of it).
QString numarSimplu(const char* tabela, const char* coloana, const QString& x)
{
    const QString intreg = QStringLiteral("typeof(%1) = 'integer'").arg(x);
    const catalog::Coloana* c = ColoanaCatalog(QString::fromLatin1(tabela), QString::fromLatin1(coloana));
    if (!c)
        return intreg;
    const std::optional<catalog::Interval> i = catalog::IntervalColoana(*c);
    return QStringLiteral("(%1 AND %2 BETWEEN %3 AND %4)")
        .arg(intreg, x)
        .arg(i ? std::max<qint64>(0, i->min) : 0)
        .arg(i ? i->max : std::numeric_limits<qint64>::max());
}

// As SQL: the text `x`, already cleaned as a one-line field cleans it, is one
// the column takes (its UTF-8 bytes, never fewer than its UTF-16 units,
// within the column's size).
QString textSimplu(const char* tabela, const char* coloana, const QString& x)
{
    const catalog::Coloana* c = ColoanaCatalog(QString::fromLatin1(tabela), QString::fromLatin1(coloana));
    QStringList conditii{QStringLiteral("1")};
    if (c && c->marime > 0)
        conditii << QStringLiteral("length(CAST(%1 AS BLOB)) <= %2").arg(x).arg(c->marime);
    if (c && !c->permiteGol)
        conditii << QStringLiteral("%1 <> ''").arg(x);
    return QStringLiteral("(%1)").arg(conditii.join(QStringLiteral(" AND ")));
}

// As SQL: a list's name `x` taken into a column of `marime` characters as
// it is: a text a one-line field leaves as it is, whole (within the size in
// UTF-8 bytes, or of one byte per character).
QString numeSimplu(const QString& x, int marime)
{
    return QStringLiteral("(typeof(%1) = 'text' AND import_text(%1) = %1 AND (length(CAST(%1 AS BLOB)) <= %2 OR "
                          "length(CAST(%1 AS BLOB)) = length(%1)))")
        .arg(x)
        .arg(marime);
}

} // namespace

// ---- check: every family of the foreign register, the rows of one holder
// following each other: those that come go to temp.strain_fam in the order
// of their holders, under 0, 1, ... (k), with their place among the
// families read (g) and their rows in strain_f (prim to ultim): the member
// links of those decided one by one go to temp.strain_leg under their
// rows' places (a plain family's are made of its rows as they are written,
// simpla), their incomes to temp.strain_gv under the family's place; those
// already here counted, those left out listed with why.
//
// A family that plainly comes (every value one the editors take as it is,
// every sum within its digits, not brought before) is decided by statements
// over a block of families at a time; only the others are read into C++
// and decided one by one, with the words of what keeps them out.
void Import::verificaFamiliile()
{
    RezultatImport& rez = m_rez;
    m_familii = 0;
    m_familiiCitite = 0;
    // A family's member rows are those of strain_f from prim to ultim.
    m_db.exec(QStringLiteral("CREATE TEMP TABLE strain_fam (k INTEGER PRIMARY KEY, g INTEGER NOT NULL, prim INTEGER NOT NULL, "
                             "ultim INTEGER NOT NULL, nrdosar INTEGER NOT NULL, strada, nr, ap, titular INTEGER NOT NULL, "
                             "membri INTEGER NOT NULL, venit, cnp TEXT NOT NULL, pord INTEGER, simpla INTEGER)"));
    // (venit: the total income in ten-thousandths of a leu; pord: the
    // holder's row in strain_p, which names the family; simpla: its links
    // are its rows of strain_f as the editors take them, made as they are
    // written, not kept in strain_leg.)
    // A member link under its row's place in strain_f, and whether the
    // editors take it as it is (rau: a row of a family that does not plainly
    // come, gone once that is known). Those of the plain families only
    // when a later run needs them all (verificaFamiliileSimple).
    m_db.exec(QStringLiteral("CREATE TEMP TABLE strain_leg (ord INTEGER PRIMARY KEY, membru INTEGER, rudid, rud, ocupid, ocup, "
                             "rau INTEGER NOT NULL)"));
    // The few links that are not, found without reading a family's every link.
    m_db.exec(QStringLiteral("CREATE INDEX temp.strain_leg_rau ON strain_leg (ord) WHERE rau"));
    // The kinships and the occupations of the lists (strain_val), apart
    // from the larger lists, to be found quickly, by the check and by the
    // writing of the plain families' links: each with the text a member
    // link takes of its name (txt), and whether a link would not take it as
    // it is (rau).
    m_db.exec(QStringLiteral("CREATE TEMP TABLE strain_rud (id TEXT PRIMARY KEY, cod, txt, rau INTEGER NOT NULL) WITHOUT ROWID"));
    m_db.exec(QStringLiteral("CREATE TEMP TABLE strain_ocup (id TEXT PRIMARY KEY, cod, txt, rau INTEGER NOT NULL) WITHOUT ROWID"));
    // A family's incomes, the amounts of one code added up, in ten-thousandths of a leu.
    m_db.exec(QStringLiteral("CREATE TEMP TABLE strain_gv (g INTEGER NOT NULL, cod INTEGER NOT NULL, suma INTEGER NOT NULL, "
                             "PRIMARY KEY (g, cod)) WITHOUT ROWID"));
    const TabeleFamilii tabele(m_db);
    FunctiiSqlImport(m_db);
    FunctiiSqlFamilii(m_db);
    const bool unaCateUna = verificaFamiliileSimple();

    Bloc familii(m_db,
                 QStringLiteral("INSERT INTO temp.strain_cfam (g, prim, ultim, nrdosar, strada, nr, ap, titular, membri, venit, "
                                "cnp, pord) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                 m_etape);
    Bloc legaturi(m_db,
                  QStringLiteral("INSERT INTO temp.strain_leg (ord, membru, rudid, rud, ocupid, ocup, rau) VALUES (?, ?, ?, ?, ?, "
                                 "?, 0)"),
                  m_etape);
    Bloc venituri(m_db, QStringLiteral("INSERT INTO temp.strain_gv (g, cod, suma) VALUES (?, ?, ?)"), m_etape);

    // One member row of the family, as the rows and the person's decision give it.
    struct Membru {
        QString id;
        QVariant rand;              // the row's own id in dbo_familie
        bool persoana = false;      // the id is a person of dbo_persoane
        std::optional<qint64> aici;  // the person here, when it can come
        QString motiv;
        QVariant rudenie = qlonglong(0), ocupatie = qlonglong(0);
        QString textRudenie = QStringLiteral("-"), textOcupatie = QStringLiteral("-");
        qint64 venituri = 0;
    };
    std::vector<Membru> membri;
    QString h;
    qint64 grup = 0; // the family's place among the families read (strain_g)
    qint64 prim = 0, ultim = 0; // its rows in strain_f
    // The holder's row, as the first member row of the family gives it: its
    // decision (membru, motiv, CNP, name) and its street, house and
    // apartment (found, name); nothing when it is not in dbo_persoane. And
    // the dossier document's number.
    std::optional<QVariantList> t;
    std::optional<QVariant> doc;
    const bool aduse = m_db.first(QStringLiteral("SELECT 1 FROM temp.strain_fadus")).has_value();

    // The members of the family, every one of them or the family stays out:
    // each a person that came, once in the family, with its kinship,
    // occupation and incomes. A person of another application (of this
    // register, or of a family taken before) is the same person here too.
    QList<std::pair<QVariant, QVariant>> randuri; // a member's incomes: source, amount
    const auto membriFamiliei = [&](QList<Params>& legate, QMap<qint64, Currency>& venitPeCod) -> std::optional<QString> {
        QHash<qint64, QString> legat; // MembruID -> the member's foreign key
        for (const Membru& m : membri) {
            if (m.id.isEmpty())
                return QStringLiteral("randul %1 din dbo_familie nu are membru (id_pers_membru este gol)")
                    .arg(cheie(m.rand).isEmpty() ? QStringLiteral("fara id") : cheie(m.rand));
            if (!m.aici)
                return QStringLiteral("nu are membrul %1 (%2)")
                    .arg(m.id, m.persoana ? m.motiv : QStringLiteral("lipseste din dbo_persoane"));
            const qint64 membruID = *m.aici;
            if (legat.contains(membruID))
                return legat.value(membruID) == m.id
                    ? QStringLiteral("membrul %1 apare de doua ori").arg(m.id)
                    : QStringLiteral("membrii %1 si %2 sunt aceeasi persoana (acelasi CNP si nume)").arg(legat.value(membruID), m.id);
            legat.insert(membruID, m.id);
            static const catalog::Coloana* const colRudenie =
                ColoanaCatalog(QStringLiteral("CereriMembrii"), QStringLiteral("RudenieID"));
            static const catalog::Coloana* const colOcupatie =
                ColoanaCatalog(QStringLiteral("CereriMembrii"), QStringLiteral("OcupatieID"));
            const ValoareCitita rudenie = CitesteValoareIn(colRudenie, m.rudenie);
            std::optional<QString> gresit = rudenie.refuz;
            ValoareCitita ocupatie;
            if (!gresit) {
                ocupatie = CitesteValoareIn(colOcupatie, m.ocupatie);
                gresit = ocupatie.refuz;
            }
            if (gresit)
                return QStringLiteral("membrul %1: ").arg(m.id) + *gresit;
            legate << Params{membruID, Param(rudenie.valoare.value_or(m.rudenie)), m.textRudenie,
                             Param(ocupatie.valoare.value_or(m.ocupatie)), m.textOcupatie};
            if (m.venituri > 0) {
                randuri.clear();
                m_db.forEachRow(QStringLiteral("SELECT sursa, valoare FROM temp.strain_v WHERE id = ? ORDER BY ord"), {m.id},
                                [&](const RowView& r) { randuri.push_back({r.value(0), r.value(1)}); });
                if (const std::optional<QString> v = venituriMembru(venitPeCod, randuri, m_coduriVenit))
                    return QStringLiteral("membrul %1: ").arg(m.id) + *v;
            }
        }
        return std::nullopt;
    };

    // A family already here: the members its rows name that its application
    // here lacks (a person that comes, new or here already, whom no link of
    // the application names) are told with it, and kept (strain_lipsa) so
    // that none of them is said to be in no family. The application is left
    // as it is: the clerk adds a member in its window.
    const QString sqlLipsa =
        QStringLiteral("SELECT pm.ord, p.id, %1 FROM temp.strain_f AS f JOIN temp.strain_pm AS pm ON %2 JOIN temp.strain_p AS p "
                       "ON p.ord = pm.ord WHERE f.ord BETWEEN ? AND ? AND pm.membru IS NOT NULL AND NOT EXISTS (SELECT 1 FROM "
                       "CereriMembrii AS l WHERE l.CerereID = ? AND l.MembruID = pm.membru) ORDER BY f.ord")
            .arg(numele(QStringLiteral("p")), persoanaCu(QStringLiteral("pm"), QStringLiteral("f.m")));
    const auto lipsaDinCerere = [&](const QString& cine, const QVariant& cerere) {
        QStringList lipsa;
        QSet<qint64> spuse;
        m_db.forEachRow(sqlLipsa, {prim, ultim, cerere}, [&](const RowView& r) {
            if (spuse.contains(r.integer(0)))
                return;
            spuse.insert(r.integer(0));
            lipsa << QStringLiteral("%1 (persoana %2)").arg(TextInMesaj(r.text(2)), r.text(1));
            m_db.exec(QStringLiteral("INSERT OR IGNORE INTO temp.strain_lipsa (ord) VALUES (?)"), {r.integer(0)});
        });
        if (!lipsa.isEmpty())
            rez.MembriLipsa << QStringLiteral("Familia %1: %2").arg(cine, lipsa.join(QStringLiteral(", ")));
    };

    // One family of the foreign register, the rows of one holder: it comes
    // (written to the temporary tables), is here already, or is left out
    // (the line said).
    const auto hotaraste = [&] {
        const auto omisa = [&](const QString& deCe) {
            rez.Omise << deCe;
            ++rez.FamiliiOmise;
        };
        if (h.isEmpty()) {
            QStringList ids;
            for (const Membru& m : membri)
                ids << (m.rand.isNull() ? QStringLiteral("-") : TextInMesaj(cheie(m.rand)));
            omisa(QStringLiteral("Randurile din dbo_familie cu id %1 nu au titular (id_pers_titular este gol)")
                      .arg(ids.join(QStringLiteral(", "))));
            return;
        }
        // The dossier's number, by which the clerk finds the family too.
        const QString nrDoc = doc ? trim(*doc) : QString();
        const QString dosarul = nrDoc.isEmpty() || nrDoc == QStringLiteral("0") ? QStringLiteral("fara numar de dosar")
                                                                              : QStringLiteral("dosarul nr. ") + TextInMesaj(nrDoc);
        if (!t) {
            omisa(QStringLiteral("Familie not: ") + h + QStringLiteral(" (%1)").arg(dosarul));
            return;
        }
        const QString titular = t->at(3).toString();
        const QString cnpTitular = t->at(2).toString();
        const QString cine = QStringLiteral("%1 (%2, %3)").arg(h, TextInMesaj(titular), dosarul);
        const qint64 nrDosar = CitesteNumarTastat(nrDoc, FormatNumar{}).intreg();
        // Brought by an earlier run: its dossier number and holder's CNP
        // were noted. A holder's id alone may be another file's person.
        if (aduse && !cnpTitular.isEmpty()) {
            if (const std::optional<Row> deja = m_db.first(
                    QStringLiteral("SELECT cerere FROM temp.strain_fadus WHERE nr = ? AND cnp = ?"), {nrDosar, cnpTitular})) {
                ++rez.Existente;
                lipsaDinCerere(cine, deja->value(0));
                return;
            }
        }
        if (t->at(0).isNull()) {
            omisa(QStringLiteral("INCORECT. Trebuie sa existe obligatoriu titularul (familia %1)").arg(cine)
                  + (t->at(1).isNull() ? QString() : QStringLiteral(": ") + t->at(1).toString()));
            return;
        }
        const auto gasit = [&](int i) -> std::optional<QString> {
            if (t->at(i).toLongLong() == 0)
                return std::nullopt;
            return trim(t->at(i + 1));
        };
        const std::optional<QString> strada = gasit(4), nr = gasit(6), ap = gasit(8);
        const ValoareCitita nrCitit = CitesteValoareIn(ColoanaCatalog(QStringLiteral("Familii"), QStringLiteral("NrDosar")), nrDoc);
        std::optional<QString> gresit = nrCitit.refuz;
        for (const auto& [coloana, valoare] : {std::pair{"Strada", strada}, std::pair{"Nr", nr}, std::pair{"Ap", ap}})
            if (!gresit && valoare)
                gresit = ValoareNepermisa(QStringLiteral("Familii"), QString::fromLatin1(coloana), *valoare);
        if (!gresit)
            gresit = ValoareNepermisa(QStringLiteral("Cereri"), QStringLiteral("NrMembrii"), qlonglong(membri.size()));
        if (gresit) {
            omisa(QStringLiteral("Familia %1: ").arg(cine) + *gresit);
            return;
        }
        QList<Params> legate;
        QMap<qint64, Currency> venitPeCod;
        if (const std::optional<QString> lipsa = membriFamiliei(legate, venitPeCod)) {
            omisa(QStringLiteral("Familia %1 nu s-a importat: ").arg(cine) + *lipsa);
            return;
        }
        // The total income as the application editor makes it of the incomes
        // written, as its "Total venituri" keeps it.
        std::array<Currency, SetLucruCerere::NrVenituri> peCod{};
        for (auto it = venitPeCod.cbegin(); it != venitPeCod.cend(); ++it)
            if (it.key() >= 1 && it.key() <= static_cast<qint64>(peCod.size()))
                peCod[static_cast<std::size_t>(it.key() - 1)] = it.value();
        if (const Currency total = SetLucruCerere::TotalVenituri(peCod); !IncapeInCifreSuma(total)) {
            omisa(QStringLiteral("Familia %1 nu s-a importat: totalul veniturilor ar fi %2 lei, iar \"Total venituri\" al "
                                 "cererii are cel mult %3 cifre inainte de virgula")
                      .arg(cine, total.toPlainString())
                      .arg(CifreSuma));
            return;
        }
        // It comes.
        const QString nume = QStringLiteral("familia ") + cine;
        const qint64 k = grup;
        familii.adauga({k, prim, ultim, nrDosar, Param(strada), Param(nr), Param(ap), t->at(0).toLongLong(),
                        qlonglong(membri.size()), SetLucruCerere::TotalVenituri(peCod).raw(), cnpTitular, t->at(10).toLongLong()});
        // Every member row is a link, in the order of the rows.
        for (qsizetype i = 0; i < legate.size(); ++i)
            legaturi.adauga(Params{prim + i} + legate[i]);
        for (auto it = venitPeCod.cbegin(); it != venitPeCod.cend(); ++it)
            venituri.adauga({k, it.key(), it.value().raw()});
        ++rez.Dosare;
        ++rez.Cereri;
        if (nrDosar == 0)
            rez.FaraNumar << nume;
        if (!nr)
            ++rez.FaraNrCasa;
        if (!ap)
            ++rez.FaraNrAp;
        rez.Legaturi += static_cast<int>(legate.size());
        rez.Venituri += static_cast<int>(venitPeCod.size());
    };

    bool are = false;
    // The holder's columns, once per family (not again for each member row):
    // the dossier document, the holder's decision, name and address.
    const QString sqlTitular = QStringLiteral(
        "SELECT d.id IS NOT NULL, d.nume, tpm.id IS NOT NULL, tpm.membru, tpm.motiv, tpm.cnp, %5, "
        "s.id IS NOT NULL, s.nume, b.id IS NOT NULL, b.nume, a.id IS NOT NULL, a.nume, tpm.ord FROM (SELECT ? AS h) AS f "
        "LEFT JOIN temp.strain_doc AS d ON d.id = f.h "
        "LEFT JOIN temp.strain_pm AS tpm ON %4 "
        "LEFT JOIN temp.strain_p AS tp ON tp.ord = tpm.ord "
        "LEFT JOIN temp.strain_val AS s ON s.t = 1 AND s.id = %1 "
        "LEFT JOIN temp.strain_val AS b ON b.t = 2 AND b.id = %2 "
        "LEFT JOIN temp.strain_val AS a ON a.t = 3 AND a.id = %3")
        .arg(cheieAdresa(QStringLiteral("tp"), "kstrada"), cheieAdresa(QStringLiteral("tp"), "kbloc"),
             cheieAdresa(QStringLiteral("tp"), "kap"), persoanaCu(QStringLiteral("tpm"), QStringLiteral("f.h")),
             numele(QStringLiteral("tp")));
    // The families not plainly coming, their rows in the order read.
    if (unaCateUna)
        m_db.forEachRow(QStringLiteral("SELECT f.h, f.m, f.rid, pm.id IS NOT NULL, pm.membru, pm.motiv, "
                                       "r.id IS NOT NULL, r.cod, r.nume, o.id IS NOT NULL, o.cod, o.nume, (SELECT COUNT(*) "
                                       "FROM temp.strain_v AS v WHERE v.id = f.m), g.g, g.prim, g.ultim FROM temp.strain_g AS g JOIN "
                                       "temp.strain_f AS f ON f.ord BETWEEN g.prim AND g.ultim LEFT JOIN "
                                       "temp.strain_pm AS pm ON %1 "
                                       "LEFT JOIN temp.strain_val AS r ON r.t = 4 AND r.id = f.rud LEFT JOIN "
                                       "temp.strain_val AS o ON o.t = 5 AND o.id = f.ocup WHERE g.g NOT IN (SELECT s.g FROM "
                                       "temp.strain_fam AS s) ORDER BY f.ord")
                            .arg(persoanaCu(QStringLiteral("pm"), QStringLiteral("f.m"))),
                        {}, [&](const RowView& r) {
                            unul();
                            const QString titular = r.text(0);
                            if (!are || r.integer(13) != grup) {
                                if (are)
                                    hotaraste();
                                are = true;
                                grup = r.integer(13);
                                prim = r.integer(14);
                                ultim = r.integer(15);
                                h = titular;
                                membri.clear();
                                doc.reset();
                                t.reset();
                                m_db.forEachRow(sqlTitular, {titular}, [&](const RowView& p) {
                                    if (p.integer(0) != 0)
                                        doc = p.value(1);
                                    if (p.integer(2) != 0) {
                                        t.emplace();
                                        for (int i = 3; i < 14; ++i)
                                            t->append(p.value(i));
                                    }
                                });
                            }
                            Membru m;
                            m.id = r.text(1);
                            m.rand = r.value(2);
                            m.persoana = r.integer(3) != 0;
                            if (!r.isNull(4))
                                m.aici = r.integer(4);
                            m.motiv = r.text(5);
                            if (r.integer(6) != 0) {
                                m.rudenie = r.value(7);
                                m.textRudenie = TextPeUnRand(r.value(8).toString()).left(80);
                            }
                            if (r.integer(9) != 0) {
                                m.ocupatie = r.value(10);
                                m.textOcupatie = TextPeUnRand(r.value(11).toString()).left(50);
                            }
                            m.venituri = r.integer(12);
                            membri.push_back(std::move(m));
                        });
    if (are)
        hotaraste();
    familii.goleste();
    legaturi.goleste();
    venituri.goleste();
    scrieFamiliile(unaCateUna);
    // A second foreign file: its persons that join none of its families are
    // named, the clerk finds them in no application. A member a family here
    // already lacks was told with that family (MembriLipsa); one that a
    // family of the file left out names (as a member or its holder) is told
    // as such: that family is in the list of what does not come.
    if (m_db.first(QStringLiteral("SELECT 1 FROM temp.strain_adus"))) {
        m_db.exec(QStringLiteral("CREATE INDEX temp.strain_leg_m ON strain_leg (membru)"));
        m_db.forEachRow(QStringLiteral("SELECT p.id, %1, pm.ord IN (SELECT x.ord FROM temp.strain_f AS f JOIN temp.strain_pm AS x "
                                       "ON %2 UNION ALL SELECT x.ord FROM temp.strain_g AS g JOIN temp.strain_pm AS x ON %3) "
                                       "FROM temp.strain_pm AS pm JOIN temp.strain_p AS p ON p.ord = pm.ord WHERE pm.nou = 1 "
                                       "AND NOT EXISTS (SELECT 1 FROM temp.strain_leg AS l WHERE l.membru = pm.membru) AND "
                                       "pm.ord NOT IN (SELECT ord FROM temp.strain_lipsa) ORDER BY pm.membru")
                            .arg(numele(QStringLiteral("p")), persoanaCu(QStringLiteral("x"), QStringLiteral("f.m")),
                                 persoanaCu(QStringLiteral("x"), QStringLiteral("g.h"))),
                        {}, [&](const RowView& r) {
                            m_etape.tine();
                            rez.PersoaneFaraCerere << QStringLiteral("persoana %1 (%2)").arg(r.text(0), TextInMesaj(r.text(1)))
                                    + (r.integer(2) != 0 ? QStringLiteral(": familia ei nu se importa, vezi mai jos") : QString());
                        });
    }
}

// The families read (strain_g), and of them those that plainly come
// (strain_gs, their incomes in strain_gv), decided by statements over a
// block of families at a time: the holder a person that comes, with a
// dossier document whose number is a plain number above 0, an address the
// dossier takes as it is, not brought by an earlier run; every member row a
// person that comes, each once, its kinship and occupation plain numbers
// the member link takes (or none in the lists) with names taken whole;
// every income of its members one of the list's codes with an amount the
// incomes window keeps as it is, the amounts of one code and the total of
// codes 1 to 78 (SetLucruCerere::TotalVenituri) within CifreSuma digits.
// What each such family comes as is what the check one by one makes of it.
bool Import::verificaFamiliileSimple()
{
    RezultatImport& rez = m_rez;
    // A family begins where the holder is not the row before's (none before
    // the first row); the rows are read once, in their order. Its member
    // rows follow their members' keys when each key is above the row
    // before's: one key twice, or keys given as texts, make it one the check
    // one by one reads (neord).
    {
        Bloc familii(m_db, QStringLiteral("INSERT INTO temp.strain_g (prim, ultim, h, neord) VALUES (?, ?, ?, ?)"), m_etape);
        QByteArray h;
        qint64 prim = 0, ultim = 0, inainte = 0;
        bool neord = false, are = false;
        const auto adauga = [&] {
            familii.adauga({prim, ultim, QString::fromUtf8(h), neord});
            if (!h.isEmpty())
                ++m_familiiCitite;
        };
        m_db.forEachRow(QStringLiteral("SELECT ord, h, CAST(m AS INTEGER) FROM temp.strain_f ORDER BY ord"), {},
                        [&](const RowView& r) {
                            const QByteArrayView titular = r.utf8(1);
                            const qint64 membru = r.integer(2);
                            if (!are || titular != QByteArrayView(h)) {
                                if (are)
                                    adauga();
                                are = true;
                                h = titular.toByteArray();
                                prim = r.integer(0);
                                neord = false;
                            } else if (!(membru > inainte)) {
                                neord = true;
                            }
                            ultim = r.integer(0);
                            inainte = membru;
                        });
        if (are)
            adauga();
        familii.goleste();
    }
    for (const qint64 cod : std::as_const(m_coduriVenit))
        m_db.exec(QStringLiteral("INSERT OR IGNORE INTO temp.strain_coduri (cod) VALUES (?)"), {cod});
    // A new person is one key's alone: a person twice is one that is not
    // new, under a key of the register's (below the first new key) that
    // more than one holds, or under a new person's key (the first new key
    // or above), which that person holds too.
    // (Those not new are among the rows that take no new key, strain_pn.)
    if (m_decise > 0)
        m_db.exec(QStringLiteral("INSERT INTO temp.strain_gdup (membru) SELECT p.dmembru FROM temp.strain_pn AS n CROSS JOIN "
                                 "temp.strain_p AS p ON p.ord = n.ord WHERE p.dnou = 0 AND p.dmembru IS NOT NULL GROUP BY "
                                 "p.dmembru HAVING COUNT(*) + (p.dmembru >= ?) > 1"),
                  {m_primaPersoana});
    m_etape.tine();
    const qint64 grupuri = m_db.scalar(QStringLiteral("SELECT COALESCE(MAX(g), 0) FROM temp.strain_g")).toLongLong();

    // The limits, from the columns the values go into.
    const catalog::Coloana* nrDosar = ColoanaCatalog(QStringLiteral("Familii"), QStringLiteral("NrDosar"));
    const std::optional<catalog::Interval> dosare = nrDosar ? catalog::IntervalColoana(*nrDosar) : std::nullopt;
    const qint64 dosarMaxim = std::min<qint64>(dosare ? dosare->max : 999999999, 999999999);
    const catalog::Coloana* nrMembrii = ColoanaCatalog(QStringLiteral("Cereri"), QStringLiteral("NrMembrii"));
    const std::optional<catalog::Interval> membri = nrMembrii ? catalog::IntervalColoana(*nrMembrii) : std::nullopt;
    const qint64 maximMembri = membri ? membri->max : std::numeric_limits<qint64>::max();
    qint64 limitaSuma = Currency::Scale;
    for (int i = 0; i < CifreSuma; ++i)
        limitaSuma *= 10;
    // The number of the dossier document: digits, without a 0 before them.
    const QString nrDoc = QStringLiteral("import_nr_dosar(d.nume, %1)").arg(dosarMaxim);
    const QString doc = nrDoc + QStringLiteral(" IS NOT NULL");
    // The street, house number and apartment of the holder's address: its
    // list's name cleaned, what the dossier's column takes; none when the
    // list has no name under its key (an empty list is not looked in).
    QStringList adrese, conditiiAdresa;
    QString listeAdresa;
    const std::tuple<int, const char*, const char*, const char*> liste[] = {
        {1, "s", "kstrada", "Strada"}, {2, "b", "kbloc", "Nr"}, {3, "a", "kap", "Ap"}};
    for (const auto& [t, a, cheia, coloana] : liste) {
        const QString x = QString::fromLatin1(a);
        if (!m_db.first(QStringLiteral("SELECT 1 FROM temp.strain_val WHERE t = ?"), {t})) {
            adrese << QStringLiteral("NULL");
            continue;
        }
        adrese << QStringLiteral("CASE WHEN %1.id IS NULL THEN NULL ELSE import_text(%1.nume) END").arg(x);
        conditiiAdresa << QStringLiteral("(%1.id IS NULL OR %2)").arg(x, textSimplu("Familii", coloana, QStringLiteral("import_text(%1.nume)").arg(x)));
        listeAdresa += QStringLiteral("LEFT JOIN temp.strain_val AS %1 ON %1.t = %2 AND %1.id = %3 ")
                           .arg(x)
                           .arg(t)
                           .arg(cheieAdresa(QStringLiteral("tp"), cheia));
    }
    conditiiAdresa << QStringLiteral("1");
    const QString fadus = m_db.first(QStringLiteral("SELECT 1 FROM temp.strain_fadus"))
        ? QStringLiteral("NOT EXISTS (SELECT 1 FROM temp.strain_fadus AS x WHERE x.nr = %1 AND x.cnp = tpm.cnp)").arg(nrDoc)
        : QStringLiteral("1");
    // An income row as the incomes window keeps it.
    const QString venitSimplu = QStringLiteral("(%1 AND %2 AND import_suma(v.valoare) IS NOT NULL)")
                                    .arg(numarSimplu("Venituri", "CodVenit", QStringLiteral("v.sursa")),
                                         m_coduriVenit.isEmpty() ? QStringLiteral("1")
                                                                 : QStringLiteral("EXISTS (SELECT 1 FROM temp.strain_coduri "
                                                                                  "AS c WHERE c.cod = v.sursa)"));
    m_db.exec(QStringLiteral("INSERT OR IGNORE INTO temp.strain_vrau (id) SELECT v.id FROM temp.strain_v AS v WHERE NOT %1")
                  .arg(venitSimplu));
    for (const auto& [t, tabela, coloana, marime] :
         {std::tuple{4, "strain_rud", "RudenieID", 80}, std::tuple{5, "strain_ocup", "OcupatieID", 50}})
        m_db.exec(QStringLiteral("INSERT INTO temp.%2 (id, cod, txt, rau) SELECT l.id, l.cod, substr(l.nume, 1, %3), NOT (%4 AND "
                                 "%5) FROM temp.strain_val AS l WHERE l.t = %1")
                      .arg(t)
                      .arg(QString::fromLatin1(tabela))
                      .arg(marime)
                      .arg(numarSimplu("CereriMembrii", coloana, QStringLiteral("l.cod")), numeSimplu(QStringLiteral("l.nume"), marime)));
    m_etape.tine();
    // Each member row as its link would be written, and whether the editors
    // would take it as it is. A row that may name a person twice in its
    // family is not: a person two keys of the foreign register are
    // (strain_gdup); its key not above the row before's makes the family
    // one that does not plainly come (strain_g.neord).
    // (What no row holds is not looked for.)
    // (A new person's key is never NULL: when some persons are decided
    // otherwise, it is worked out, at a cost, only for the others.)
    const QString faraMembru =
        m_decise > 0 ? QStringLiteral("pm.ord IS NULL OR (NOT pm.nou AND pm.membru IS NULL)") : QStringLiteral("pm.membru IS NULL");
    QStringList rau{QStringLiteral("f.m = ''"), faraMembru};
    const auto are = [&](const char* tabela) {
        return m_db.first(QStringLiteral("SELECT 1 FROM temp.%1").arg(QString::fromLatin1(tabela))).has_value();
    };
    if (m_db.first(QStringLiteral("SELECT 1 FROM temp.strain_rud WHERE rau")))
        rau << QStringLiteral("r.rau IS 1");
    if (m_db.first(QStringLiteral("SELECT 1 FROM temp.strain_ocup WHERE rau")))
        rau << QStringLiteral("o.rau IS 1");
    if (are("strain_gdup"))
        rau << QStringLiteral("EXISTS (SELECT 1 FROM temp.strain_gdup AS x WHERE x.membru = pm.membru)");
    if (are("strain_vrau"))
        rau << QStringLiteral("EXISTS (SELECT 1 FROM temp.strain_vrau AS x WHERE x.id = f.m)");
    // A plain family's links are not kept: the writing makes them of its
    // rows as they are (legaturaDin), and only the links the editors would not
    // take are written here, which keep their family out. A later run keeps
    // them all: the persons that join no family are sought among them.
    const bool toate = are("strain_adus");
    // (A list row whose code or name is not plain is rau: its links make
    // their family one that does not plainly come, whose links go.)
    const QString legaturi =
        QStringLiteral("INSERT INTO temp.strain_leg (ord, membru, rudid, rud, ocupid, ocup, rau) SELECT f.ord, %1, (%2) "
                       "FROM temp.strain_g AS g CROSS JOIN temp.strain_f AS f ON f.ord BETWEEN g.prim AND g.ultim %3"
                       "WHERE g.g BETWEEN ? AND ?%4")
            .arg(valoriLegatura(QStringLiteral("f")).join(QStringLiteral(", ")), rau.join(QStringLiteral(" OR ")), legaturaDin(QStringLiteral("f")),
                 toate ? QString() : QStringLiteral(" AND (%1)").arg(rau.join(QStringLiteral(" OR "))));
    // The amounts of one code added up, row after row, for every family
    // (those that do not plainly come are dropped after).
    const QString sume = QStringLiteral("INSERT INTO temp.strain_gv (g, cod, suma) SELECT g.g, v.sursa, import_suma(v.valoare) "
                                        "FROM temp.strain_g AS g CROSS JOIN temp.strain_f AS f ON f.ord BETWEEN g.prim AND g.ultim "
                                        "CROSS JOIN temp.strain_v AS v ON v.id = f.m "
                                        "WHERE g.g BETWEEN ? AND ? AND import_suma(v.valoare) > 0 "
                                        "ON CONFLICT (g, cod) DO UPDATE SET suma = suma + excluded.suma");
    // The families that plainly come: the holder a person that comes, with
    // a dossier document whose number is a plain number above 0 and an
    // address the dossier takes as it is, not brought by an earlier run; not
    // too many members, their rows following their keys, no link the
    // editors would not take. Their total income with them, in
    // ten-thousandths of a leu, as the application editor makes it (codes 1
    // to 78), or -1 when the amounts of a code are beyond their digits: a
    // family whose total is not within its digits goes after (pesteSuma).
    const QString familii =
        (QStringLiteral("INSERT INTO temp.strain_fam (g, prim, ultim, nrdosar, strada, nr, ap, titular, membri, venit, cnp, pord, "
                       "simpla) "
                       "SELECT g.g, g.prim, g.ultim, %9, %2, tpm.membru, g.ultim - g.prim + 1, "
                       "(SELECT CASE WHEN MAX(v.suma) >= %7 THEN -1 ELSE COALESCE(SUM(CASE WHEN v.cod BETWEEN 1 AND %8 THEN "
                       "v.suma ELSE 0 END), 0) END FROM temp.strain_gv AS v WHERE v.g = g.g), tpm.cnp, tpm.ord, ")
            + (toate ? QStringLiteral("0 ") : QStringLiteral("1 ")) + QStringLiteral(
                       "FROM temp.strain_g AS g "
                       "CROSS JOIN temp.strain_pm AS tpm ON %10 "
                       "CROSS JOIN temp.strain_doc AS d ON d.id = g.h %3"
                       "WHERE g.g BETWEEN ? AND ? AND g.h <> '' AND %12 AND %1 AND %5 AND %4 AND "
                       "g.ultim - g.prim + 1 <= %6 AND NOT g.neord%11 ORDER BY g.g"))
            .arg(doc, adrese.join(QStringLiteral(", ")),
                 // The holder's row only for an address looked up in its lists.
                 listeAdresa.isEmpty() ? QString() : QStringLiteral("CROSS JOIN temp.strain_p AS tp ON tp.ord = tpm.ord ") + listeAdresa,
                 conditiiAdresa.join(QStringLiteral(" AND ")), fadus)
            .arg(maximMembri)
            .arg(limitaSuma)
            .arg(SetLucruCerere::NrVenituri - 1)
            .arg(nrDoc, persoanaCu(QStringLiteral("tpm"), QStringLiteral("g.h")), QStringLiteral("%1"),
                 m_decise > 0 ? QStringLiteral("(tpm.nou OR tpm.membru IS NOT NULL)") : QStringLiteral("tpm.membru IS NOT NULL"));
    // (The links are looked at only when one of the block's is not taken as it is.)
    const QString familiiLegaturiRele = familii.arg(QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM temp.strain_leg AS l WHERE "
                                                                    "l.ord BETWEEN g.prim AND g.ultim AND l.rau)"));
    const QString familiiLegaturiBune = familii.arg(QString());
    // Of a block's families (those with a key above the one before the block):
    // those whose total is beyond its digits go; the incomes and links of
    // those that do not plainly come go.
    const QString pesteSuma =
        QStringLiteral("DELETE FROM temp.strain_fam WHERE k > ? AND NOT venit BETWEEN 0 AND %1").arg(limitaSuma - 1);
    const QString ramase = QStringLiteral("DELETE FROM temp.strain_gv WHERE g BETWEEN ? AND ? AND g NOT IN (SELECT g FROM "
                                          "temp.strain_fam WHERE k > ?)");
    const QString faraLegaturi =
        QStringLiteral("DELETE FROM temp.strain_leg WHERE ord IN (SELECT l.ord FROM temp.strain_g AS g CROSS JOIN "
                       "temp.strain_leg AS l ON l.ord BETWEEN g.prim AND g.ultim WHERE g.g BETWEEN ? AND ? AND g.g NOT IN "
                       "(SELECT g FROM temp.strain_fam WHERE k > ?))");
    // A block's families as they count: their rows, those without a house
    // number and without an apartment, their number.
    const QString randuri = QStringLiteral("SELECT COALESCE(SUM(membri), 0), COALESCE(SUM(nr IS NULL), 0), "
                                           "COALESCE(SUM(ap IS NULL), 0), COUNT(*) FROM temp.strain_fam WHERE k > ?");
    qint64 simpleToate = 0, faraNr = 0, faraAp = 0, legaturiToate = 0;
    // The families that plainly come go straight to strain_fam, each under
    // the next key in the order of their places: a row under -1 first, so
    // that the first family's is 0 (scrieFamiliile merges the others in).
    m_db.exec(QStringLiteral("INSERT INTO temp.strain_fam (k, g, prim, ultim, nrdosar, titular, membri, cnp) VALUES (-1, 0, 0, "
                             "0, 0, 0, 0, '')"));
    constexpr qint64 PeBloc = 2500;
    bool rest = false;
    for (qint64 dela = 1; dela <= grupuri; dela += PeBloc) {
        const Params bloc{dela, dela + PeBloc - 1};
        const auto fa = [&](const QString& sql, const Params& p) {
            const int n = m_db.exec(sql, p);
            m_etape.tine();
            return n;
        };
        const Params inainte{m_db.scalar(QStringLiteral("SELECT MAX(k) FROM temp.strain_fam")).toLongLong()};
        fa(legaturi, bloc);
        fa(sume, bloc);
        // A link not taken as it is can only be of this block: those of the
        // blocks before went with their families.
        const bool rele = m_db.first(QStringLiteral("SELECT 1 FROM temp.strain_leg INDEXED BY strain_leg_rau WHERE rau LIMIT 1"))
                              .has_value();
        const int simple = fa(rele ? familiiLegaturiRele : familiiLegaturiBune, bloc) - fa(pesteSuma, inainte);
        // Incomes and links to drop only when a family of the block does not plainly come.
        if (simple < std::min(grupuri, dela + PeBloc - 1) - dela + 1) {
            rest = true;
            fa(ramase, bloc + inainte);
            fa(faraLegaturi, bloc + inainte);
        }
        // The rows of the families decided, as the check one by one tells them (unul).
        if (const std::optional<Row> n = m_db.first(randuri, inainte)) {
            m_facute += n->value(0).toLongLong();
            legaturiToate += n->value(0).toLongLong();
            faraNr += n->value(1).toLongLong();
            faraAp += n->value(2).toLongLong();
            simpleToate += n->value(3).toLongLong();
        }
        m_etape.la(m_deFacut / 9 + m_facute, m_deFacut + m_deFacut / 9);
    }
    // What the plain families add to the counts (those decided one by one are counted as they are).
    rez.Dosare += static_cast<int>(simpleToate);
    rez.Cereri += static_cast<int>(simpleToate);
    rez.FaraNrCasa += static_cast<int>(faraNr);
    rez.FaraNrAp += static_cast<int>(faraAp);
    rez.Legaturi += static_cast<int>(legaturiToate);
    rez.Venituri += static_cast<int>(m_db.scalar(QStringLiteral("SELECT COUNT(*) FROM temp.strain_gv")).toLongLong());
    return rest;
}

// Every family that comes, the plain ones (in strain_fam already) and those
// decided one by one (strain_cfam), under its place among them (0, 1, ...
// in the order read) in strain_fam; their links are in strain_leg already,
// under their rows' places in strain_f, and their incomes in strain_gv,
// under their place among the families read. When some family did not
// plainly come (`renumara`), the keys are given again.
void Import::scrieFamiliile(bool renumara)
{
    if (renumara) {
        // Both kinds merged in the order of their places, each row taking
        // the next key after the row under -1.
        const QString coloane = QStringLiteral("g, prim, ultim, nrdosar, strada, nr, ap, titular, membri, venit, cnp, pord, simpla");
        m_db.exec(QStringLiteral("INSERT INTO temp.strain_cfam (%1) SELECT %1 FROM temp.strain_fam WHERE k >= 0").arg(coloane));
        m_db.exec(QStringLiteral("DELETE FROM temp.strain_fam WHERE k >= 0"));
        m_db.exec(QStringLiteral("INSERT INTO temp.strain_fam (%1) SELECT %1 FROM temp.strain_cfam ORDER BY g").arg(coloane));
    }
    m_db.exec(QStringLiteral("DELETE FROM temp.strain_fam WHERE k = -1"));
    m_familii = m_db.scalar(QStringLiteral("SELECT COUNT(*) FROM temp.strain_fam")).toLongLong();
    m_etape.tine();
}

} // namespace kestrova::importstrain

// ---- the register import's checks (importregistru.h)

namespace kestrova::importregistru {

namespace {

// NrCerere, DataCerere and the holder's CNP: what an application is known by.
struct Semnatura {
    qint64 nr;
    qint64 zi; // the date's Julian day; none for no date
    QString cnp;
    bool operator==(const Semnatura&) const = default;
};

size_t qHash(const Semnatura& s, size_t seed = 0)
{
    return qHashMulti(seed, s.nr, s.zi, s.cnp);
}

Semnatura semnatura(const QVariant& nrCerere, const QDate& data, const QString& cnp)
{
    return {nrCerere.toLongLong(), data.isValid() ? data.toJulianDay() : std::numeric_limits<qint64>::min(), cnp.trimmed()};
}

// NrCerere, DataCerere and the holder's CNP of every application: as the
// application holds them, and, for an application an
// import brought, as the other register held them (a new number it got
// here, or a change made here since, leaves it known).
QSet<Semnatura> semnaturiCereri(const Database& db, Mers& mers)
{
    QSet<Semnatura> v;
    db.forEachRow(QStringLiteral("SELECT C.NrCerere, C.DataCerere, M.CNP FROM Cereri AS C "
                                 "LEFT JOIN Membrii AS M ON M.MembruID = C.MembruID1 "
                                 "UNION ALL SELECT NrCerere, DataCerere, CNP FROM CereriImportate"),
                  {}, [&](const RowView& r) {
                      mers.tine();
                      if (!r.text(2).trimmed().isEmpty())
                          v.insert(semnatura(r.value(0), r.date(1), r.text(2)));
                  });
    return v;
}

} // namespace

namespace {

QString dinCopie(const QString& tabela)
{
    return SchemaCopie + u'.' + Database::quoteName(tabela);
}

} // namespace

// ---- check: the person of this register each person of the file is, the
// first of the file with its CNP and name, or why it cannot come (a CNP
// another name holds); those whose own row is refused were set aside when
// read. Only what is not a new person is kept (temp.import_pm).
void Import::verificaPersoanele()
{
    m_db.exec(QStringLiteral("CREATE TEMP TABLE import_pm (cheie INTEGER PRIMARY KEY, existenta INTEGER, aceeasi INTEGER, "
                             "refuz TEXT)"));
    if (m_tPersoane.gol())
        return;
    PersoaneDupaCnp cnpuri(m_db, [&] { m_mers.tine(); });
    const auto coloana = [&](const char* c) {
        return m_tPersoane.pozitie(QString::fromLatin1(c)) < 0 ? QStringLiteral("NULL") : QStringLiteral("p.") + QString::fromLatin1(c);
    };
    QList<Params> bloc;
    const auto scrie = [&] {
        m_db.execMany(QStringLiteral("INSERT INTO temp.import_pm (cheie, existenta, aceeasi, refuz) VALUES (?, ?, ?, ?)"), bloc);
        bloc.clear();
    };
    qint64 i = 0;
    // With each person, the register's first person of its CNP (trimmed),
    // found through the register's index.
    const QString cnpTaiat = QStringLiteral("trim(%1)").arg(coloana("CNP"));
    m_db.forEachRow(QStringLiteral("SELECT p.MembruID, %1, %2, %3, %5, r.MembruID, r.Nume, r.Prenume FROM %4 AS p "
                                   "LEFT JOIN main.Membrii AS r ON r.MembruID = %6 %7 ORDER BY p.MembruID")
                        .arg(coloana("CNP"), coloana("Nume"), coloana("Prenume"), dinCopie(Membrii), cnpTaiat,
                             PersoaneDupaCnp::CautareSql(cnpTaiat),
                             // Those whose own row is refused, when there are any, go.
                             m_gresite ? QStringLiteral("WHERE NOT EXISTS (SELECT 1 FROM temp.import_gresite AS g WHERE "
                                                        "g.cheie = p.MembruID)")
                                       : QString()),
                    {}, [&](const RowView& r) {
                        m_mers.intre(PasCitit, PasVerificatPersoane, ++i, m_persoane);
                        const qint64 cheie = r.integer(0);
                        // As they are written: cleaned as one-line texts.
                        const auto curat = [&](int i) { return TextPeUnRand(r.text(i)).trimmed(); };
                        const QString cnp = curat(1);
                        using Fel = PersoaneDupaCnp::Potrivire::Fel;
                        PersoaneDupaCnp::Gasita gasita{r.text(4), std::nullopt, r.text(6), r.text(7)};
                        if (!r.isNull(5))
                            gasita.cheie = r.integer(5);
                        const PersoaneDupaCnp::Potrivire p =
                            cnpuri.Potriveste(cheie, cnp, curat(2), curat(3), QStringLiteral("fisier"),
                                              m_cnpDublate.contains(cnp), gasita);
                        switch (p.fel) {
                        case Fel::Noua: return;
                        case Fel::DinRegistru: bloc << Params{cheie, p.cheie, Param(), Param()}; break;
                        case Fel::CaPrima: bloc << Params{cheie, Param(), p.cheie, Param()}; break;
                        case Fel::Refuzata: bloc << Params{cheie, Param(), Param(), p.motiv}; break;
                        }
                        if (bloc.size() == 5000)
                            scrie();
                    });
    scrie();
}

// The faults of the families that name a person refused by its CNP
// (verificaPersoanele), by application, each where the reading would have
// met it.
QHash<qint64, Problema> Import::persoaneRefuzate()
{
    QHash<qint64, Problema> probleme;
    if (!m_db.first(QStringLiteral("SELECT 1 FROM temp.import_pm WHERE refuz IS NOT NULL")))
        return probleme;
    const auto refuz = [](const QString& k) {
        return QStringLiteral("(SELECT m.refuz FROM temp.import_pm AS m WHERE m.cheie = %1)").arg(k);
    };
    const auto retine = [&](qint64 cerere, const Loc& loc, const QString& text) { probleme[cerere].retine(loc, text); };
    // The holder and the partner.
    for (int j = 0; j < 2; ++j) {
        const QString c = QStringLiteral("MembruID%1").arg(j + 1);
        if (m_tCereri.pozitie(c) < 0)
            continue;
        const QString k = cheiePersoanaSql(QStringLiteral("c.") + c);
        m_db.forEachRow(QStringLiteral("SELECT i.cheie, %1, %2 FROM temp.import_c AS i JOIN %3 AS c ON c.CerereID = i.cheie "
                                       "WHERE %2 IS NOT NULL")
                            .arg(k, refuz(k), dinCopie(Cereri)),
                        {}, [&](const RowView& r) {
                            m_mers.tine();
                            retine(r.integer(0), {EtapaTitular + j, 0, 0},
                                   QStringLiteral("persoana %1: ").arg(r.integer(1)) + r.text(2));
                        });
    }
    // The rows naming a person, each where it stands in the order read.
    const auto randuri = [&](const Tabel& t, const QString& ordine, const QString& coloana, const Loc& loc,
                             const std::function<QString(const RowView&)>& eticheta) {
        if (t.gol() || t.pozitie(coloana) < 0 || t.pozitie(QStringLiteral("CerereID")) < 0)
            return;
        // The row's place among its application's rows, as the reading numbers it (randInCerere).
        QStringList dupa;
        for (const QString& o : ordine.split(QStringLiteral(", ")))
            if (o.compare(QStringLiteral("CerereID"), Qt::CaseInsensitive) != 0 && o.compare(QStringLiteral("rowid"), Qt::CaseInsensitive) != 0)
                dupa << QStringLiteral("s.") + o;
        dupa << QStringLiteral("s.rowid");
        const QString k = cheiePersoanaSql(QStringLiteral("x.") + coloana);
        m_db.forEachRow(QStringLiteral("SELECT x.CerereID, x.rand, %1, x.%2, %3 FROM (SELECT s.CerereID, s.%2, ROW_NUMBER() "
                                       "OVER (PARTITION BY s.CerereID ORDER BY %4) AS rand FROM %5 AS s) AS x JOIN "
                                       "temp.import_c AS i ON i.cheie = x.CerereID WHERE %3 IS NOT NULL")
                            .arg(k, Database::quoteName(coloana), refuz(k), dupa.join(QStringLiteral(", ")), dinCopie(t.nume)),
                        {}, [&](const RowView& r) {
                            m_mers.tine();
                            retine(r.integer(0), {loc.etapa, r.integer(1), loc.parte},
                                   eticheta(r) + QStringLiteral("persoana %1: ").arg(r.integer(2)) + r.text(4));
                        });
    };
    randuri(m_tLegaturi, QStringLiteral("CerereID, MembruID, rowid"), QStringLiteral("MembruID"), {EtapaLegaturi, 0, 2},
            [](const RowView& r) {
                return QStringLiteral("membrul %1: ")
                    .arg(r.storage(3) == RowView::Storage::Integer ? QString::number(r.integer(3)) : caText(r.value(3)));
            });
    for (std::size_t i = 0; i < m_tAlte.size(); ++i) {
        const TabelFamilie& tf = tabeleFamilie()[i];
        for (std::size_t j = 0; j < tf.persoane.size(); ++j) {
            const QString nume = m_tAlte[i].nume;
            randuri(m_tAlte[i], QString::fromLatin1(tf.ordine), QString::fromLatin1(tf.persoane[j]),
                    {EtapaAlte + static_cast<int>(i), 0, 1 + static_cast<int>(j)},
                    [nume](const RowView&) { return nume + QStringLiteral(": "); });
        }
    }
    return probleme;
}

// ---- check: each family whole, or left out with why; those already here
// counted. The families that come go to temp.import_familii in the order
// they will be written, with what each is known by at a later import; or
// why nothing can come.
std::optional<QString> Import::verificaFamiliile(const QString& fisier)
{
    RezultatImport& rez = m_rez;
    m_familii = m_faraNr = m_faraAp = 0;
    m_db.exec(QStringLiteral("CREATE TEMP TABLE import_familii (k INTEGER PRIMARY KEY, cerere INTEGER NOT NULL, "
                             "dosar INTEGER NOT NULL, titular INTEGER, nrdosar INTEGER NOT NULL, nrcerere INTEGER NOT NULL, "
                             "datacerere, cnp TEXT)"));
    // The families already here, by what they are known by (their number,
    // date and holder's CNP), to tell the members the file gives them that
    // the application here lacks.
    m_db.exec(QStringLiteral("CREATE TEMP TABLE import_deja (k INTEGER PRIMARY KEY, cerere INTEGER NOT NULL, nrdosar, "
                             "nrcerere, titular TEXT, nr INTEGER NOT NULL, data TEXT NOT NULL, cnp TEXT NOT NULL)"));
    // An application's state is one of this register's states (the list
    // of states, when it has any): the lists and payments go by it.
    QSet<qint64> stari;
    m_db.forEachRow(QStringLiteral("SELECT DataID FROM DateGen WHERE Tip = 1"), {},
                    [&](const RowView& r) { stari.insert(r.integer(0)); });
    QHash<qint64, Problema> probleme = persoaneRefuzate();
    const QSet<Semnatura> existente = semnaturiCereri(m_db, m_mers);
    if (m_tDosare.gol())
        return QStringLiteral("Fisierul %1 nu contine nici o familie. Nu s-a importat nimic.").arg(CaleInMesaj(fisier))
            + ListaOmise(rez.Omise);

    QList<Params> bloc;
    const auto scrie = [&] {
        m_db.execMany(QStringLiteral("INSERT INTO temp.import_familii (k, cerere, dosar, titular, nrdosar, nrcerere, "
                                     "datacerere, cnp) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                      bloc);
        bloc.clear();
    };
    QList<Params> deja;
    const auto scrieDeja = [&] {
        m_db.execMany(QStringLiteral("INSERT INTO temp.import_deja (cerere, nrdosar, nrcerere, titular, nr, data, cnp) "
                                     "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                      deja);
        deja.clear();
    };
    // One family: its dossier, its application and its members, as the rows give them.
    struct Membru {
        QString cnp;
        qint64 cheie;
    };
    struct Familie {
        qint64 dosar = 0;
        QVariant nrDosar, nrCerere;
        QString strada;
        bool faraNr = false, faraAp = false;
        std::optional<qint64> cerere, stare, titular;
        QDate data;
        QString cnpTitular, titularNume, numeTitular, prenumeTitular;
        bool cuTitular = false;
        QString dataZi; // DataCerere as the file stores it, when that is the text Param(data) gives
        // The holder's name as the messages give it, made when one is.
        const QString& numeleTitularului()
        {
            if (cuTitular && titularNume.isNull())
                titularNume = TextInMesaj((TextPeUnRand(numeTitular).trimmed() + u' ' + TextPeUnRand(prenumeTitular).trimmed()).trimmed());
            return titularNume;
        }
        int membri = 0;
        std::vector<Membru> persoane;
    } f;
    const auto gol = [](const RowView& r, int i) { return r.text(i).trimmed().isEmpty(); };
    bool are = false;
    qint64 cititi = 0, dosare = 0;
    const auto hotaraste = [&] {
        ++dosare;
        if (!f.cerere) {
            rez.Omise << QStringLiteral("dosarul %1 (strada %2): nu are nici o cerere in fisier")
                             .arg(numarFisier(f.nrDosar), f.strada.isEmpty() ? QStringLiteral("-") : f.strada);
            return;
        }
        Problema problema = m_probleme.value(*f.cerere);
        if (const auto p = probleme.constFind(*f.cerere); p != probleme.cend())
            problema.retine(p->loc, p->text);
        if (!stari.isEmpty() && f.stare && !stari.contains(*f.stare))
            problema.retine({EtapaStare, 0, 0}, QStringLiteral("Stare: starea %1 nu exista in lista starilor").arg(*f.stare));
        if (const auto d = m_dosareGresite.constFind(f.dosar); d != m_dosareGresite.cend())
            problema.retine({EtapaDosar, 0, 0}, QStringLiteral("dosarul: ") + *d);
        // Made only for a family that is named.
        const auto nume = [&] { return numeFamilie(f.nrDosar, f.nrCerere, f.numeleTitularului()); };
        if (problema.are()) {
            rez.Omise << nume() + QStringLiteral(": ") + problema.text;
            ++rez.FamiliiOmise;
            return;
        }
        // Brought by an earlier import of the file (or typed here): the same
        // number, date and holder's CNP. A number and a date without a
        // holder's CNP say nothing of who the family is.
        if (!f.cnpTitular.isEmpty() && existente.contains(semnatura(f.nrCerere, f.data, f.cnpTitular))) {
            ++rez.Existente;
            if (f.data.isValid()) {
                deja << Params{*f.cerere, Param(f.nrDosar), Param(f.nrCerere), f.numeleTitularului(), f.nrCerere.toLongLong(),
                               f.data.toString(Qt::ISODate), f.cnpTitular};
                if (deja.size() == 5000)
                    scrieDeja();
            }
            return;
        }
        // As the member editor would let the clerk save it: members, each
        // CNP once. A person of another application (of this register, or
        // of a family the import takes) is the same person in this one.
        if (f.membri == 0) {
            rez.Omise << nume() + QStringLiteral(": cererea nu are nici un membru in fisier");
            ++rez.FamiliiOmise;
            return;
        }
        for (std::size_t i = 1; i < f.persoane.size(); ++i) {
            const Membru& m = f.persoane[i];
            if (m.cnp.isEmpty()
                || std::none_of(f.persoane.cbegin(), f.persoane.cbegin() + static_cast<std::ptrdiff_t>(i),
                                [&](const Membru& a) { return a.cnp == m.cnp; }))
                continue;
            const std::optional<Row> p =
                m_db.first(QStringLiteral("SELECT Nume, Prenume FROM %1 WHERE MembruID = ?").arg(dinCopie(Membrii)), {m.cheie});
            const QString numeMembru =
                p ? (TextPeUnRand(p->text(QStringLiteral("Nume"))).trimmed() + u' '
                     + TextPeUnRand(p->text(QStringLiteral("Prenume"))).trimmed())
                        .trimmed()
                  : QString();
            rez.Omise << nume() + QStringLiteral(": membrul %1: CNP-ul acestei persoane se gaseste deja in lista")
                                    .arg(TextInMesaj(numeMembru));
            ++rez.FamiliiOmise;
            return;
        }
        if (faraNumar(f.nrDosar) || faraNumar(f.nrCerere))
            rez.FaraNumar << nume();
        m_faraNr += f.faraNr;
        m_faraAp += f.faraAp;
        bloc << Params{m_familii++, *f.cerere, f.dosar, f.titular ? Param(*f.titular) : Param(), f.nrDosar.toLongLong(),
                       f.nrCerere.toLongLong(), !f.dataZi.isNull() ? Param(f.dataZi) : f.data.isValid() ? Param(f.data) : Param(),
                       f.cnpTitular};
        if (bloc.size() == 5000)
            scrie();
    };
    const auto coloana = [](const Tabel& t, const QString& alias, const char* c) {
        return t.pozitie(QString::fromLatin1(c)) < 0 ? QStringLiteral("NULL") : alias + u'.' + QString::fromLatin1(c);
    };
    const Tabel& d = m_tDosare;
    const Tabel& c = m_tCereri;
    const bool legaturi = !m_tLegaturi.gol() && m_tLegaturi.pozitie(QStringLiteral("MembruID")) >= 0;
    const QString sql =
        QStringLiteral("SELECT d.FamilieID, %1, %2, %3, %4, i.cheie, %5, %6, %7, %8, t.CNP, t.Nume, t.Prenume, %9, "
                       "m.CNP, m.MembruID FROM %10 AS d "
                       "LEFT JOIN temp.import_c AS i ON i.dosar = d.FamilieID "
                       "LEFT JOIN %11 AS c ON c.CerereID = i.cheie "
                       "LEFT JOIN %12 AS t ON t.MembruID = %13 AND %13 <> 0 %14 "
                       "ORDER BY d.FamilieID%15")
            .arg(coloana(d, QStringLiteral("d"), "NrDosar"), coloana(d, QStringLiteral("d"), "Strada"),
                 coloana(d, QStringLiteral("d"), "Nr"), coloana(d, QStringLiteral("d"), "Ap"),
                 coloana(c, QStringLiteral("c"), "NrCerere"), coloana(c, QStringLiteral("c"), "DataCerere"),
                 coloana(c, QStringLiteral("c"), "Stare"), QStringLiteral("t.MembruID"),
                 legaturi ? QStringLiteral("l.rowid") : QStringLiteral("NULL"))
            .arg(dinCopie(Familii), dinCopie(Cereri), dinCopie(Membrii),
                 cheiePersoanaSql(QStringLiteral("c.MembruID1")),
                 legaturi ? QStringLiteral("LEFT JOIN %1 AS l ON l.CerereID = i.cheie LEFT JOIN %2 AS m ON m.MembruID = %3")
                                .arg(dinCopie(CereriMembrii), dinCopie(Membrii), cheiePersoanaSql(QStringLiteral("l.MembruID")))
                          : QStringLiteral("LEFT JOIN (SELECT NULL AS CNP, NULL AS MembruID) AS m ON 0"),
                 legaturi ? QStringLiteral(", l.MembruID, l.rowid") : QString());
    m_db.forEachRow(sql, {}, [&](const RowView& r) {
        m_mers.intre(PasVerificatPersoane, PasFamiliiVerificate, ++cititi, m_deVerificat);
        const qint64 dosar = r.integer(0);
        if (!are || dosar != f.dosar) {
            if (are)
                hotaraste();
            are = true;
            f = Familie();
            f.dosar = dosar;
            f.nrDosar = r.value(1);
            if (r.isNull(5)) // said only of a dossier without an application
                f.strada = r.text(2).trimmed();
            f.faraNr = gol(r, 3);
            f.faraAp = gol(r, 4);
            if (!r.isNull(5)) {
                f.cerere = r.integer(5);
                f.nrCerere = r.value(6);
                f.data = r.date(7);
                if (f.data.isValid() && f.data.year() >= 1900 && r.storage(7) == RowView::Storage::Text) {
                    // "YYYY-MM-DD" of that very day: written as it is.
                    const QByteArrayView b = r.utf8(7);
                    const auto cifre = [&](int de, int n) {
                        int v = 0;
                        for (int j = de; j < de + n; ++j) {
                            if (b[j] < '0' || b[j] > '9')
                                return -1;
                            v = v * 10 + (b[j] - '0');
                        }
                        return v;
                    };
                    if (b.size() == 10 && b[4] == '-' && b[7] == '-' && cifre(0, 4) == f.data.year()
                        && cifre(5, 2) == f.data.month() && cifre(8, 2) == f.data.day())
                        f.dataZi = QString::fromLatin1(b.data(), b.size());
                }
                if (!r.isNull(8))
                    f.stare = r.value(8).toLongLong();
                if (!r.isNull(9)) {
                    f.titular = r.integer(9);
                    f.cnpTitular = TextPeUnRand(r.text(10)).trimmed();
                    f.cuTitular = true;
                    f.numeTitular = r.text(11);
                    f.prenumeTitular = r.text(12);
                }
            }
        }
        if (!r.isNull(13)) {
            ++f.membri;
            f.persoane.push_back({TextPeUnRand(r.text(14)).trimmed(), r.integer(15)});
        }
    });
    if (are)
        hotaraste();
    scrie();
    scrieDeja();
    // Of the families already here, the members of the file (by CNP) whom
    // no application here known by the family's number, date and holder's
    // CNP holds: the family is told with them. The application stays as it
    // is; the members do not come (a person comes only with a family that
    // brings her).
    if (m_db.first(QStringLiteral("SELECT 1 FROM temp.import_deja")) && !m_tLegaturi.gol()
        && m_tLegaturi.pozitie(QStringLiteral("MembruID")) >= 0 && m_tLegaturi.pozitie(QStringLiteral("CerereID")) >= 0) {
        const auto coloana = [&](const char* c) {
            return m_tPersoane.pozitie(QString::fromLatin1(c)) < 0 ? QStringLiteral("NULL")
                                                                   : QStringLiteral("m.") + QString::fromLatin1(c);
        };
        const QString cnp = QStringLiteral("trim(%1)").arg(coloana("CNP"));
        const QString aici = QStringLiteral(
            "EXISTS (SELECT 1 FROM main.Membrii AS rm JOIN main.CereriMembrii AS rl ON rl.MembruID = rm.MembruID WHERE "
            "rm.CNP = %1 AND (EXISTS (SELECT 1 FROM main.Cereri AS c JOIN main.Membrii AS t ON t.MembruID = c.MembruID1 WHERE "
            "c.CerereID = rl.CerereID AND c.NrCerere = d.nr AND date(c.DataCerere) = d.data AND trim(t.CNP) = d.cnp) OR "
            "EXISTS (SELECT 1 FROM main.CereriImportate AS i WHERE i.CerereID = rl.CerereID AND i.NrCerere = d.nr AND "
            "date(i.DataCerere) = d.data AND trim(i.CNP) = d.cnp)))")
                                 .arg(cnp);
        qint64 familia = -1;
        QString nume;
        QStringList lipsa;
        QSet<QString> spuse;
        const auto spune = [&] {
            if (!lipsa.isEmpty())
                rez.MembriLipsa << nume + QStringLiteral(": ") + lipsa.join(QStringLiteral(", "));
            lipsa.clear();
            spuse.clear();
        };
        m_db.forEachRow(QStringLiteral("SELECT d.k, d.nrdosar, d.nrcerere, d.titular, %1, %2, %3 FROM temp.import_deja AS d "
                                       "JOIN %4 AS l ON l.CerereID = d.cerere JOIN %5 AS m ON m.MembruID = %6 WHERE %3 <> '' "
                                       "AND NOT %7 ORDER BY d.k, l.rowid")
                            .arg(coloana("Nume"), coloana("Prenume"), cnp, dinCopie(CereriMembrii), dinCopie(Membrii),
                                 cheiePersoanaSql(QStringLiteral("l.MembruID")), aici),
                        {}, [&](const RowView& r) {
                            m_mers.tine();
                            if (r.integer(0) != familia) {
                                spune();
                                familia = r.integer(0);
                                nume = numeFamilie(r.value(1), r.value(2), r.text(3));
                            }
                            const QString cnpMembru = TextPeUnRand(r.text(6)).trimmed();
                            if (spuse.contains(cnpMembru))
                                return;
                            spuse.insert(cnpMembru);
                            lipsa << QStringLiteral("%1 (CNP %2)")
                                         .arg(TextInMesaj((TextPeUnRand(r.text(4)).trimmed() + u' '
                                                           + TextPeUnRand(r.text(5)).trimmed())
                                                              .trimmed()),
                                              TextInMesaj(cnpMembru));
                        });
        spune();
    }
    if (m_familii == 0 && rez.Existente == 0)
        return (dosare == 0 ? QStringLiteral("Fisierul %1 nu contine nici o familie. Nu s-a importat nimic.")
                    : QStringLiteral("Nici o familie din fisierul %1 nu se poate importa. Nu s-a importat nimic."))
                   .arg(CaleInMesaj(fisier))
            + ListaFaraNumar(rez.FaraNumar) + ListaOmise(rez.Omise);
    if (m_familii == 0)
        return QStringLiteral("%1 din fisierul %2 exista deja in baza de date (acelasi numar, aceeasi "
                              "data si acelasi CNP al titularului): fisierul pare importat deja. Nu s-a "
                              "importat nimic.")
                   .arg(Numarat(rez.Existente, QStringLiteral("cerere"), QStringLiteral("cereri")))
                   .arg(CaleInMesaj(fisier))
            + ListaMembriLipsa(rez.MembriLipsa) + ListaOmise(rez.Omise);
    return std::nullopt;
}

} // namespace kestrova::importregistru
