// The check stage of the imports: a value, a person and a person's place in
// an application as the program's editors would take them (importverificare.h),
// then each import's persons and families checked whole with them (the
// register import: importregistru.h; the foreign register's: importstrainintern.h).

#include "import/importverificare.h"
#include "import/importmesaje.h"
#include "import/importregistru.h"
#include "import/importstrainintern.h"
#include "reference/persoanecnp.h"

#include "core/functii.h"
#include "household/membru.h"
#include "import/importbd.h"
#include "import/numereimport.h"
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

std::optional<QString> ValoareNepermisaIn(const catalog::Coloana* c, const QVariant& v)
{
    if (!c || v.isNull())
        return std::nullopt;
    // The value's text, for the messages and for what is checked as text;
    // a number read as a number needs none.
    QString text;
    const auto faText = [&] {
        if (text.isNull())
            text = TextValoare(v);
        return text;
    };
    const auto arata = [&] {
        faText();
        return TextInMesaj(text);
    };
    const auto nepermis = [&](const QString& deCe) {
        return std::optional<QString>(QStringLiteral("%1: valoarea \"%2\" %3").arg(c->nume, arata(), deCe));
    };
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
            ok = std::isfinite(d) && d == std::trunc(d) && std::abs(d) < 9e15;
            n = static_cast<qint64>(d);
        } else if (v.typeId() == QMetaType::LongLong) {
            ok = true;
            n = v.toLongLong();
        } else if (faText().trimmed().isEmpty()) {
            return std::nullopt;
        } else {
            n = text.trimmed().toLongLong(&ok);
        }
        if (!ok)
            return nepermis(QStringLiteral("nu este un numar intreg"));
        if (n < 0)
            return nepermis(QStringLiteral("nu poate fi negativ"));
        const std::optional<catalog::Interval> i = catalog::IntervalColoana(*c);
        if (i && (n < i->min || n > i->max))
            return nepermis(QStringLiteral("nu este intre %1 si %2").arg(i->min).arg(i->max));
        return std::nullopt;
    }
    case catalog::Tip::Currency:
        try {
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
        if (c->marime > 0 && faText().size() > c->marime)
            return std::optional<QString>(QStringLiteral("%1: textul \"%2\" are %3 caractere, iar in baza de date incap cel mult %4")
                                              .arg(c->nume, arata())
                                              .arg(text.size())
                                              .arg(c->marime));
        if (!c->permiteGol && faText().isEmpty())
            return std::optional<QString>(QStringLiteral("%1: nu poate fi gol").arg(c->nume));
        for (const QChar ch : faText())
            if ((ch.unicode() < 0x20 && ch != u'\t' && ch != u'\r' && ch != u'\n') || ch.unicode() == 0x7F) {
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

const catalog::Coloana* ColoanaCatalog(const QString& tabela, const QString& coloana)
{
    try {
        return catalog::TabelaDupaNume(tabela).coloana(coloana);
    } catch (const std::out_of_range&) {
        return nullptr;
    }
}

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
            return dataStocata(b.data(), b.size());
        }
    case catalog::Tip::Text:
    case catalog::Tip::Memo: {
        if (s != S::Text)
            return false;
        // UTF-8 takes at least as many bytes as the text has UTF-16 units,
        // and a control character is one byte of its own.
        const QByteArrayView b = r.utf8(i);
        if ((c.marime > 0 && b.size() > c.marime) || (!c.permiteGol && b.isEmpty()))
            return false;
        for (const char ch : b) {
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

PersoaneInCereri::PersoaneInCereri(const Database& db, const std::function<void()>& citit)
{
    // The member editor's lookup (CautaCnpInCereri) for every CNP at once.
    db.forEachRow(QStringLiteral("SELECT M.CNP, C.NrCerere, M.MembruID, M.Nume, M.Prenume FROM Cereri AS C "
                                 "INNER JOIN CereriMembrii AS CM ON C.CerereID = CM.CerereID "
                                 "INNER JOIN Membrii AS M ON M.MembruID = CM.MembruID "
                                 "WHERE M.CNP IS NOT NULL ORDER BY C.NrCerere, C.CerereID"),
                  {}, [&](const RowView& r) {
                      if (citit)
                          citit();
                      const QString cnp = r.text(0).trimmed();
                      if (cnp.isEmpty() || m_registru.contains(cnp))
                          return;
                      const CnpInCerere gasit{r.text(1), r.integer(2), r.text(3), r.text(4)};
                      m_registru.insert(cnp, MesajCnpInCerere(gasit, true, 0).value_or(QString()));
                  });
}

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

void PersoaneInCereri::Adauga(const QString& cnp, const QString& familie)
{
    const QString c = cnp.trimmed();
    if (!c.isEmpty() && !m_import.contains(c))
        m_import.insert(c, familie);
}

} // namespace kestrova

// ---- the foreign register's checks (importstrainintern.h)

namespace kestrova::importstrain {

QString numePersoana(const Row& r)
{
    return (trim(r.value(QStringLiteral("Nume"))) + u' ' + trim(r.value(QStringLiteral("Prenume")))).trimmed();
}

// Why a foreign person cannot come, its CNP aside (PersoaneDupaCnp).
std::optional<QString> persoanaGresita(const Row& r, const QString& id, int ori)
{
    if (ori > 1)
        return QStringLiteral("id-ul %1 apare de %2 ori in dbo_persoane").arg(id).arg(ori);
    if (!numarSauGol(r.value(QStringLiteral("id"))).value_or(std::nullopt))
        return QStringLiteral("id: valoarea \"%1\" nu este un numar intreg").arg(id);
    const std::pair<const char*, QVariant> texte[] = {
        {"Nume", trim(r.value(QStringLiteral("Nume")))},
        {"Prenume", trim(r.value(QStringLiteral("Prenume")))},
        {"CNP", r.value(QStringLiteral("cui"))},
        {"SerieBI", trim(r.value(QStringLiteral("act_serie")))},
        {"NrBI", trim(r.value(QStringLiteral("act_numar")))},
    };
    for (const auto& [coloana, valoare] : texte)
        if (std::optional<QString> m = ValoareNepermisa(QStringLiteral("Membrii"), QString::fromLatin1(coloana), valoare))
            return m;
    if (std::optional<QString> m = PersoanaNepermisa(trim(r.value(QStringLiteral("Nume"))),
                                                     trim(r.value(QStringLiteral("Prenume"))), trim(r.value(QStringLiteral("cui")))))
        return m;
    for (const char* c : {"id_loc", "id_strada", "id_nr_postal", "id_nr_bloc", "id_nr_ap"})
        if (!numarSauGol(r.value(QString::fromLatin1(c))))
            return QStringLiteral("%1: valoarea \"%2\" nu este un numar intreg")
                .arg(QString::fromLatin1(c), r.value(QString::fromLatin1(c)).toString().left(40));
    // The staircase holds what the dossier's staircase holds.
    if (const catalog::Coloana* sc = ColoanaCatalog(QStringLiteral("Familii"), QStringLiteral("Sc"))) {
        catalog::Coloana scara = *sc;
        scara.nume = QStringLiteral("scara");
        if (std::optional<QString> m = ValoareNepermisaIn(&scara, r.value(QStringLiteral("scara"))))
            return m;
    }
    return std::nullopt;
}

namespace {

// A member's every income row, added up by source into the family's
// incomes; why a row cannot come, or nothing.
std::optional<QString> venituriMembru(QMap<qint64, Currency>& venitPeCod, const QList<Row>& randuri,
                                      const QSet<qint64>& coduri)
{
    for (qsizetype i = 0; i < randuri.size(); ++i) {
        const QVariant cod = randuri[i].value(QStringLiteral("id_sursa_venit"));
        const QVariant suma = randuri[i].value(QStringLiteral("Valoare"));
        std::optional<QString> gresit = ValoareNepermisa(QStringLiteral("Venituri"), QStringLiteral("CodVenit"), cod);
        if (!gresit)
            gresit = suma.isNull() ? std::optional<QString>(QStringLiteral("Valoare: venitul nu are suma (valoarea lipseste)"))
                                   : ValoareNepermisa(QStringLiteral("Venituri"), QStringLiteral("Valoare"), suma);
        const qint64 c = cheie(cod).toLongLong();
        if (!gresit && (cheie(cod).isEmpty() || (!coduri.isEmpty() && !coduri.contains(c))))
            gresit = QStringLiteral("CodVenit: sursa de venit \"%1\" nu este in lista veniturilor").arg(cheie(cod));
        const Currency lei = gresit ? Currency() : currencyFromDb(suma);
        if (!gresit && lei < Currency())
            gresit = QStringLiteral("Valoare: venitul %1 este negativ").arg(suma.toString());
        if (gresit)
            return (randuri.size() > 1 ? QStringLiteral("venitul %1 din %2: ").arg(i + 1).arg(randuri.size())
                                       : QStringLiteral("venitul: "))
                + *gresit;
        if (lei > Currency())
            venitPeCod[c] = venitPeCod.value(c) + lei;
    }
    return std::nullopt;
}

// The members of the family, every one of them or the family stays out:
// each a person that came, in no other application, with its kinship,
// occupation and incomes.
std::optional<QString> membriFamiliei(FamilieStraina& f, const QList<Row>& randuri, const Context& x)
{
    QHash<qint64, QString> legat; // MembruID -> the member's foreign key
    for (const Row& m : randuri) {
        const QString idMembru = cheie(m.value(QStringLiteral("id_pers_membru")));
        if (idMembru.isEmpty())
            return QStringLiteral("randul %1 din dbo_familie nu are membru (id_pers_membru este gol)")
                .arg(cheie(m.value(QStringLiteral("id"))).isEmpty() ? QStringLiteral("fara id") : cheie(m.value(QStringLiteral("id"))));
        if (!x.persoane.membru.contains(idMembru))
            return QStringLiteral("nu are membrul %1 (%2)")
                .arg(idMembru, x.persoane.gresita.contains(idMembru) ? x.persoane.gresita.value(idMembru)
                                                                      : QStringLiteral("lipseste din dbo_persoane"));
        const qint64 membruID = x.persoane.membru.value(idMembru);
        if (legat.contains(membruID))
            return legat.value(membruID) == idMembru
                ? QStringLiteral("membrul %1 apare de doua ori").arg(idMembru)
                : QStringLiteral("membrii %1 si %2 sunt aceeasi persoana (acelasi CNP si nume)").arg(legat.value(membruID), idMembru);
        legat.insert(membruID, idMembru);
        const QString cnp = x.persoane.cnp.value(idMembru);
        if (const std::optional<QString> alta = x.inCereri.Refuz(cnp)) {
            const int rand = x.citit.persoana.value(idMembru, -1);
            return QStringLiteral("membrul %1 (%2): %3")
                .arg(idMembru, rand < 0 ? QString() : TextInMesaj(numePersoana(x.citit.persoane[rand])), *alta);
        }
        f.cnpuri << cnp;
        // A value of a list: its key unchanged and its text cut to the column's size.
        struct Valoare {
            QVariant cod = qlonglong(0);
            QString text = QStringLiteral("-");
        };
        const auto valoare = [&](const QHash<QString, Row>& lista, const char* coloana, int lungime) {
            Valoare v;
            const QString k = cheie(m.value(QString::fromLatin1(coloana)));
            if (lista.contains(k)) {
                v.cod = lista.value(k).value(QStringLiteral("id"));
                v.text = lista.value(k).value(QStringLiteral("Nume")).toString().left(lungime);
            }
            return v;
        };
        const Valoare rudenie = valoare(x.citit.rudenii, "id_relatie_rudenie", 80);
        const Valoare ocupatie = valoare(x.citit.ocupatii, "id_ocupatie", 50);
        std::optional<QString> gresit = ValoareNepermisa(QStringLiteral("CereriMembrii"), QStringLiteral("RudenieID"), rudenie.cod);
        if (!gresit)
            gresit = ValoareNepermisa(QStringLiteral("CereriMembrii"), QStringLiteral("OcupatieID"), ocupatie.cod);
        if (gresit)
            return QStringLiteral("membrul %1: ").arg(idMembru) + *gresit;
        f.legaturi << Params{membruID, rudenie.cod, rudenie.text, ocupatie.cod, ocupatie.text};
        if (const std::optional<QString> v = venituriMembru(f.venitPeCod, x.citit.venituri.value(idMembru), x.aici.coduriVenit))
            return QStringLiteral("membrul %1: ").arg(idMembru) + *v;
    }
    return std::nullopt;
}

// One family of the foreign register, the rows of one holder: whether it
// comes (`f` filled), is here already, or is left out (the line said).
enum class Familia { Vine, Adusa, Omisa };

Familia verificaFamilia(FamilieStraina& f, const QList<Row>& randuri, const Context& x, QString& deCe)
{
    const QString h = cheie(randuri.first().value(QStringLiteral("id_pers_titular")));
    f.h = h;
    if (h.isEmpty()) {
        QStringList ids;
        for (const Row& r : randuri)
            ids << (r.value(QStringLiteral("id")).isNull() ? QStringLiteral("-") : TextInMesaj(cheie(r.value(QStringLiteral("id")))));
        deCe = QStringLiteral("Randurile din dbo_familie cu id %1 nu au titular (id_pers_titular este gol)")
                   .arg(ids.join(QStringLiteral(", ")));
        return Familia::Omisa;
    }
    // The dossier's number, by which the clerk finds the family too.
    const QString nrDoc = x.citit.documente.contains(h) ? trim(x.citit.documente.value(h).value(QStringLiteral("nr_doc"))) : QString();
    const QString dosarul = nrDoc.isEmpty() || nrDoc == QStringLiteral("0") ? QStringLiteral("fara numar de dosar")
                                                                          : QStringLiteral("dosarul nr. ") + TextInMesaj(nrDoc);
    const int randTitular = x.citit.persoana.value(h, -1);
    if (randTitular < 0) {
        deCe = QStringLiteral("Familie not: ") + h + QStringLiteral(" (%1)").arg(dosarul);
        return Familia::Omisa;
    }
    const Row& titular = x.citit.persoane[randTitular];
    f.titular = numePersoana(titular);
    f.cnpTitular = x.persoane.cnp.value(h);
    f.cine = QStringLiteral("%1 (%2, %3)").arg(h, TextInMesaj(f.titular), dosarul);
    f.nrDosar = nrDoc.toLongLong();
    // Brought by an earlier run: its holder is an application's, or its
    // number and holder's CNP were noted.
    if (x.aici.titulariAdusi.contains(h)
        || x.aici.familiiAduse.contains(QString::number(f.nrDosar) + u'|' + f.cnpTitular))
        return Familia::Adusa;
    if (!x.persoane.membru.contains(h)) {
        deCe = QStringLiteral("INCORECT. Trebuie sa existe obligatoriu titularul (familia %1)").arg(f.cine)
            + (x.persoane.gresita.contains(h) ? QStringLiteral(": ") + x.persoane.gresita.value(h) : QString());
        return Familia::Omisa;
    }
    const auto gaseste = [&](const QHash<QString, Row>& t, const char* coloana) -> std::optional<QString> {
        const QString k = cheie(titular.value(QString::fromLatin1(coloana)));
        if (!t.contains(k))
            return std::nullopt;
        return trim(t.value(k).value(QStringLiteral("Nume")));
    };
    f.strada = gaseste(x.citit.strazi, "id_strada");
    f.nr = gaseste(x.citit.blocuri, "id_nr_postal");
    f.ap = gaseste(x.citit.apartamente, "id_nr_ap");
    f.titularID = x.persoane.membru.value(h);
    f.membri = randuri.size();
    std::optional<QString> gresit = ValoareNepermisa(QStringLiteral("Familii"), QStringLiteral("NrDosar"), nrDoc);
    for (const auto& [coloana, valoare] : {std::pair{"Strada", f.strada}, std::pair{"Nr", f.nr}, std::pair{"Ap", f.ap}})
        if (!gresit && valoare)
            gresit = ValoareNepermisa(QStringLiteral("Familii"), QString::fromLatin1(coloana), *valoare);
    if (!gresit)
        gresit = ValoareNepermisa(QStringLiteral("Cereri"), QStringLiteral("NrMembrii"), qlonglong(randuri.size()));
    if (gresit) {
        deCe = QStringLiteral("Familia %1: ").arg(f.cine) + *gresit;
        return Familia::Omisa;
    }
    if (const std::optional<QString> lipsa = membriFamiliei(f, randuri, x)) {
        deCe = QStringLiteral("Familia %1 nu s-a importat: ").arg(f.cine) + *lipsa;
        return Familia::Omisa;
    }
    return Familia::Vine;
}

} // namespace

// Every family of the foreign register, the rows of one holder following
// each other: those that come, in the order of their holders.
std::vector<FamilieStraina> verificaFamiliile(RezultatImport& rez, const Context& x, PersoaneInCereri& inCereri,
                                              const std::function<void()>& unul)
{
    const Rows& familie = x.citit.familie;
    std::vector<FamilieStraina> familii;
    for (qsizetype inceput = 0; inceput < familie.size();) {
        const QString h = cheie(familie[inceput].value(QStringLiteral("id_pers_titular")));
        qsizetype sfarsit = inceput;
        while (sfarsit < familie.size() && cheie(familie[sfarsit].value(QStringLiteral("id_pers_titular"))) == h)
            ++sfarsit;
        for (qsizetype i = inceput; i < sfarsit; ++i)
            unul();
        FamilieStraina f;
        QString deCe;
        switch (verificaFamilia(f, familie.mid(inceput, sfarsit - inceput), x, deCe)) {
        case Familia::Adusa: ++rez.Existente; break;
        case Familia::Omisa:
            rez.Omise << deCe;
            ++rez.FamiliiOmise;
            break;
        case Familia::Vine: {
            // One text for the whole family, shared by its members' CNPs.
            const QString nume = QStringLiteral("familia ") + f.cine;
            for (const QString& cnp : f.cnpuri)
                inCereri.Adauga(cnp, nume);
            familii.push_back(std::move(f));
            break;
        }
        }
        inceput = sfarsit;
    }
    return familii;
}

} // namespace kestrova::importstrain

// ---- the register import's checks (importregistru.h)

namespace kestrova::importregistru {

namespace {

// NrCerere, DataCerere and the holder's CNP, as one text.
QString semnatura(const QVariant& nrCerere, const QDate& data, const QString& cnp)
{
    return QStringLiteral("%1|%2|%3").arg(nrCerere.toLongLong()).arg(data.toString(Qt::ISODate), cnp.trimmed());
}

// NrCerere, DataCerere and the holder's CNP of every application, as one
// text each: as the application holds them, and, for an application an
// import brought, as the other register held them (a new number it got
// here, or a change made here since, leaves it known).
QSet<QString> semnaturiCereri(const Database& db, Mers& mers)
{
    QSet<QString> v;
    db.forEachRow(QStringLiteral("SELECT C.NrCerere, C.DataCerere, M.CNP FROM Cereri AS C "
                                 "LEFT JOIN Membrii AS M ON M.MembruID = C.MembruID1 "
                                 "UNION ALL SELECT NrCerere, DataCerere, CNP FROM CereriImportate"),
                  {}, [&](const RowView& r) {
                      mers.tine();
                      v.insert(semnatura(r.value(0), r.date(1), r.text(2)));
                  });
    return v;
}

} // namespace

// ---- check: why each person cannot come (the values, the person editor's
// rules, a CNP another name holds), or the person of this register it is.
void Import::verificaPersoanele()
{
    PersoaneDupaCnp cnpuri(m_db, [&] { m_mers.tine(); });
    QHash<qint64, int> locul; // key in the file -> its place among the persons
    for (int i = 0; i < static_cast<int>(m_persoane.size()); ++i) {
        m_mers.intre(PasCitit, PasVerificatPersoane, i, static_cast<qint64>(m_persoane.size()));
        PersoanaFisier& p = m_persoane[i];
        p.existenta.reset();
        p.aceeasi = -1;
        // As the person editor would save it: names and a valid CNP.
        if (!p.gresit)
            p.gresit = PersoanaNepermisa(p.nume, p.prenume, p.cnp);
        if (p.gresit)
            continue;
        locul.insert(p.cheie, i);
        using Fel = PersoaneDupaCnp::Potrivire::Fel;
        const PersoaneDupaCnp::Potrivire r = cnpuri.Potriveste(p.cheie, p.cnp, p.nume, p.prenume, QStringLiteral("fisier"));
        switch (r.fel) {
        case Fel::Noua: break;
        case Fel::DinRegistru: p.existenta = r.cheie; break;
        case Fel::CaPrima: p.aceeasi = locul.value(r.cheie, -1); break;
        case Fel::Refuzata: p.gresit = r.motiv; break;
        }
    }
}

// ---- check: each family whole, or left out with why; those already here
// counted. The families that come, by their application's index, and what
// each is known by at a later import; or why nothing can come.
std::optional<QString> Import::verificaFamiliile(const QString& fisier, std::vector<int>& familii,
                                                 std::vector<Semnatura>& semnaturi)
{
    RezultatImport& rez = m_rez;
    // An application's state is one of this register's states (the list
    // of states, when it has any): the lists and payments go by it.
    QSet<qint64> stari;
    m_db.forEachRow(QStringLiteral("SELECT DataID FROM DateGen WHERE Tip = 1"), {},
                    [&](const RowView& r) { stari.insert(r.integer(0)); });
    // The window told all along: what is looked at, and the reads of the register.
    const qint64 deFacut = 2 * static_cast<qint64>(m_referinte.size()) + static_cast<qint64>(m_dosare.size());
    qint64 facute = 0;
    const auto unul = [&] { m_mers.intre(PasVerificatPersoane, PasFamiliiVerificate, ++facute, deFacut); };
    for (const Referinta& r : m_referinte)
        if (unul(); const std::optional<QString> m = lipsaPersoana(r.persoana))
            m_cereri[r.cerere].problema.retine(r.loc, (r.eticheta.isNull() && r.loc.etapa == EtapaLegaturi
                                                           ? QStringLiteral("membrul %1: ").arg(r.persoana)
                                                           : r.eticheta)
                                                          + *m);
    const QSet<QString> existente = semnaturiCereri(m_db, m_mers);
    // The persons of each application's member links, and who is in an
    // application already: one person in one application.
    std::vector<std::vector<qint64>> membri(m_cereri.size());
    for (const Referinta& r : m_referinte)
        if (unul(); r.loc.etapa == EtapaLegaturi)
            membri[r.cerere].push_back(r.persoana);
    PersoaneInCereri inCereri(m_db, [&] { m_mers.tine(); });
    for (const DosarFisier& d : m_dosare) {
        unul();
        const auto it = m_cerereDosar.constFind(d.cheie);
        if (it == m_cerereDosar.constEnd()) {
            rez.Omise << QStringLiteral("dosarul %1 (strada %2): nu are nici o cerere in fisier")
                             .arg(numarFisier(d.nr), d.strada.isEmpty() ? QStringLiteral("-") : d.strada);
            continue;
        }
        CerereFisier& c = m_cereri[*it];
        c.inclusa = false;
        if (!stari.isEmpty() && c.stare && !stari.contains(*c.stare))
            c.problema.retine({EtapaStare, 0, 0}, QStringLiteral("Stare: starea %1 nu exista in lista starilor").arg(*c.stare));
        if (d.gresit)
            c.problema.retine({EtapaDosar, 0, 0}, QStringLiteral("dosarul: ") + *d.gresit);
        if (c.problema.are()) {
            rez.Omise << numeFamilie(c) + QStringLiteral(": ") + c.problema.text;
            ++rez.FamiliiOmise;
            continue;
        }
        // Brought by an earlier import of the file (or typed here): the same
        // number, date and holder's CNP.
        const QString cnpTitular = c.titular ? m_persoane[m_persoana.value(*c.titular)].cnp : QString();
        if (existente.contains(semnatura(c.nr, c.data, cnpTitular))) {
            ++rez.Existente;
            continue;
        }
        if (const std::optional<QString> deCe = inAltaCerere(c, *it, membri, inCereri)) {
            rez.Omise << numeFamilie(c) + QStringLiteral(": ") + *deCe;
            ++rez.FamiliiOmise;
            continue;
        }
        c.inclusa = true;
        if (faraNumar(d.nr) || faraNumar(c.nr))
            rez.FaraNumar << numeFamilie(c);
        familii.push_back(*it);
        semnaturi.push_back({c.nr.toLongLong(), c.data, cnpTitular.trimmed()});
    }
    if (familii.empty() && rez.Existente == 0)
        return ((m_cereri.empty() && m_dosare.empty()
                          ? QStringLiteral("Fisierul %1 nu contine nici o familie. Nu s-a importat nimic.")
                          : QStringLiteral("Nici o familie din fisierul %1 nu se poate importa. Nu s-a importat nimic."))
                         .arg(CaleInMesaj(fisier))
                     + ListaFaraNumar(rez.FaraNumar) + ListaOmise(rez.Omise));
    if (familii.empty())
        return (QStringLiteral("%1 din fisierul %2 exista deja in baza de date (acelasi numar, aceeasi "
                                    "data si acelasi CNP al titularului): fisierul pare importat deja. Nu s-a "
                                    "importat nimic.")
                         .arg(Numarat(rez.Existente, QStringLiteral("cerere"), QStringLiteral("cereri")))
                         .arg(CaleInMesaj(fisier))
                     + ListaOmise(rez.Omise));
    return std::nullopt;
}

// Why the family cannot come as the member editor would let the clerk save
// it: an application without members, or a member who is in another
// application already (of this register, or of a family the import takes);
// or nothing, its members then held by it.
std::optional<QString> Import::inAltaCerere(const CerereFisier& c, int index, const std::vector<std::vector<qint64>>& membri,
                                            PersoaneInCereri& inCereri) const
{
    if (c.membri == 0)
        return QStringLiteral("cererea nu are nici un membru in fisier");
    QStringList cnpuri;
    for (const qint64 k : membri[static_cast<std::size_t>(index)]) {
        const PersoanaFisier& p = m_persoane[m_persoana.value(k)];
        if (const std::optional<QString> alta = inCereri.Refuz(p.cnp))
            return QStringLiteral("membrul %1: ").arg(TextInMesaj((p.nume + u' ' + p.prenume).trimmed())) + *alta;
        cnpuri << p.cnp;
    }
    // One text for the whole family, shared by its members' CNPs.
    const QString nume = numeFamilie(c);
    for (const QString& cnp : cnpuri)
        inCereri.Adauga(cnp, nume);
    return std::nullopt;
}

} // namespace kestrova::importregistru
