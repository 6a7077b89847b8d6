/*
 * Remembers what a laid-out list showed and compares it with the database before the list is
 * printed or exported. Incepe clears the previous list and notes the data version; the Adauga
 * calls then collect applications and reference queries while the rows are laid out. Acceptate
 * runs the check through Cauta and, when something differs, has Intrebare word the question.
 * Applications are compared by version number, reference values by their text.
 */
#include "core/raport/cereriafisate.h"

#include "platform/db/database.h"
#include "platform/db/eroarebd.h"
#include "platform/db/fisiere.h"
#include "platform/ui/intrebareireversibila.h"
#include "platform/ui/numarat.h"
#include "platform/ui/ui.h"

#include <QHash>
#include <QSet>
#include <algorithm>

namespace kestrova::rapoarte {

namespace {

// A value as the comparison sees it: Null and the empty text alike, as the
// lists print them.
QString textValoare(const QVariant& v)
{
    // Comparing as text also makes an integer 5 equal to the text "5", so a difference of storage
    // type alone is not reported as a change.
    return v.isNull() ? QString() : v.toString();
}

// DatePrimarie's columns a heading prints, as the question names them.
const std::pair<const char*, const char*> kCampuriPrimarie[] = {
    {"Denumire", "denumirea"},
    {"CodFiscal", "codul fiscal"},
    {"Judet", "judetul"},
    {"Localitate", "localitatea"},
    {"Str", "strada"},
    {"Nr", "numarul"},
    {"Primar", "primarul"},
    {"Secretar", "secretarul"},
    {"AsSocial", "asistentul social"},
    {"CNPAsSocial", "CNP-ul asistentului social"},
    {"OfPostal", "oficiul postal"},
    {"CodPostal", "codul postal"},
    {"Email", "adresa de email"},
    {"Politia", "politia"},
};

} // namespace

void CereriAfisate::Incepe(Database& db)
{
    // Goleste sets the version to 0, so it has to run before the new one is noted.
    Goleste();
    m_versiuneDate = versiuneDate(db);
}

void CereriAfisate::Adauga(qint64 cerere, qint64 versiune, const QString& nume)
{
    // A name is kept once per application.
    if (m_numite.contains(cerere))
        return;
    m_numite.insert(cerere);
    // A null name marks an entry to be named later by m_numire; a null one given here is stored as
    // empty but not null, so that nume() returns it as it is.
    m_cereri.push_back({cerere, versiune, nume.isNull() ? QStringLiteral("") : nume});
}

void CereriAfisate::Adauga(qint64 cerere, qint64 versiune)
{
    m_cereri.push_back({cerere, versiune, QString()});
}

// The pointers lead into m_cereri itself, not to copies: nume() works out positions from them, and
// they hold only until m_cereri grows or is cleared. For a repeated application the first version
// added is the one compared.
std::vector<const CereriAfisate::Cerere*> CereriAfisate::distincte() const
{
    std::vector<const Cerere*> d;
    QSet<qint64> vazute;
    for (const Cerere& c : m_cereri)
        if (!vazute.contains(c.id)) {
            vazute.insert(c.id);
            d.push_back(&c);
        }
    return d;
}

QString CereriAfisate::nume(const Cerere& c) const
{
    if (!c.nume.isNull() || !m_numire)
        return c.nume;
    // The position is the entry's offset in m_cereri, repeats included: for keys 4, 4, 9 added in
    // turn, application 9 is asked for as position 2, not 1.
    return m_numire(&c - m_cereri.data());
}

void CereriAfisate::Adauga(qint64 cerere, const QVariant& versiune, const QString& nume)
{
    // Cauta reads a Null version as 0 too, so one that was Null and still is counts as unchanged.
    Adauga(cerere, versiune.isNull() ? 0 : versiune.toLongLong(), nume);
}

QString CereriAfisate::Nume(const QString& nrCerere, const QString& titular)
{
    // Both values go in with one arg call, so a "%2" typed inside a number or a name is not taken
    // for a placeholder.
    return QStringLiteral("cererea nr. %1 (%2)").arg(nrCerere.trimmed(), titular.trimmed());
}

void CereriAfisate::Adauga(Referinta r)
{
    QString cheie = r.sql;
    // The type goes into the key beside the text, so a bound integer 5 and a bound text "5" count
    // as different queries; the control characters keep neighbouring values from running together.
    for (const Param& p : r.parametri)
        cheie += u'\x1f' + textValoare(p.value()) + u'\x1e' + QString::number(p.value().typeId());
    if (m_chei.contains(cheie))
        return;
    m_chei.insert(cheie);
    m_referinte.push_back(std::move(r));
}

void CereriAfisate::AdaugaPrimarie(const std::optional<Row>& primarie, const QStringList& coloane)
{
    // Only the table's own columns, each by its fixed name, make the query.
    QStringList citite, campuri;
    QVariantList valori;
    for (const QString& c : coloane)
        for (const auto& [coloana, eticheta] : kCampuriPrimarie)
            if (c == QLatin1String(coloana)) {
                // The three lists grow together, so position i is the same column in the query, in
                // its label and in its shown value. A name not in kCampuriPrimarie is skipped.
                citite << QLatin1String(coloana);
                campuri << QLatin1String(eticheta);
                valori << (primarie ? primarie->value(c) : QVariant());
            }
    // Without a known column the SELECT would have nothing between SELECT and FROM.
    if (citite.isEmpty())
        return;
    Adauga({QStringLiteral("datele primariei"), QStringLiteral("au fost modificate"),
            QStringLiteral("SELECT ") + citite.join(QStringLiteral(", "))
                + QStringLiteral(" FROM DatePrimarie ORDER BY rowid LIMIT 1"),
            {}, campuri, valori});
}

// `valori` must hold the number, date, old amount and amount in the order of the SELECT, since
// Cauta pairs them by position.
void CereriAfisate::AdaugaDispozitie(qint64 cerere, const QVariantList& valori, const QString& numeCerere)
{
    // The annexes' latest decision: by date, an undated one after every
    // dated one, ties to the highest key.
    Adauga({QStringLiteral("dispozitia pentru ") + numeCerere, QStringLiteral("a fost modificata"),
            QStringLiteral("SELECT NrDisp, DataDisp, CuantumVechi, Cuantum FROM Dispozitii WHERE CerereID = ?"
                           " ORDER BY DataDisp IS NULL, DataDisp DESC, DispozitieID DESC LIMIT 1"),
            {cerere},
            {QStringLiteral("numarul"), QStringLiteral("data"), QStringLiteral("cuantumul vechi"),
             QStringLiteral("cuantumul")},
            valori});
}

void CereriAfisate::AdaugaStrada(const QString& strada, const QVariant& ofPostal, const QVariant& codPostal)
{
    if (strada.trimmed().isEmpty())
        return;
    // Only the label is trimmed; the query looks for the street text as it was given.
    Adauga({QStringLiteral("strada ") + strada.trimmed(), QStringLiteral("a fost modificata"),
            QStringLiteral("SELECT OfPostal, CodPostal FROM Strazi WHERE Denumire = ? COLLATE NOCASE"
                           " ORDER BY StradaID LIMIT 1"),
            {strada}, {QStringLiteral("oficiul postal"), QStringLiteral("codul postal")}, {ofPostal, codPostal}});
}

void CereriAfisate::AdaugaTipAdeverinta(const QVariant& tip, const QString& text)
{
    // A certificate without a kind reads no list.
    if (tip.isNull())
        return;
    // The two COALESCE calls keep two cases apart: a row with a Null text reads as '', while a
    // code with no row makes the subquery Null and reads as 'necunoscut'. The single field has an
    // empty label, so the question adds no brackets.
    Adauga({QStringLiteral("tipul de act \"%1\"").arg(text.trimmed()), QStringLiteral("a fost modificat"),
            QStringLiteral("SELECT COALESCE((SELECT COALESCE(D.Continut, '') FROM DateGen AS D"
                           " WHERE D.Tip = 30 AND D.DataID = ? LIMIT 1), 'necunoscut')"),
            {Param(tip)}, {QString()}, {text}});
}

void CereriAfisate::Goleste()
{
    m_versiuneDate = 0;
    m_cereri.clear();
    m_numite.clear();
    // The naming function goes too, so Numeste has to be called after Incepe, not before it.
    m_numire = nullptr;
    m_referinte.clear();
    m_chei.clear();
}

CereriAfisate::Schimbari CereriAfisate::Cauta(Database& db) const
{
    Schimbari s;
    // With no list the database is not touched at all, not even for its version.
    if (empty() || versiuneDate(db) == m_versiuneDate)
        return s;
    // The other tables' rows the list showed, each read anew.
    for (const Referinta& r : m_referinte) {
        const std::optional<Row> acum = db.first(r.sql, r.parametri);
        QStringList schimbate;
        bool schimbat = false;
        for (qsizetype i = 0; i < r.campuri.size(); ++i) {
            // A row that is gone gives Null for each field, which equals a shown empty value: a
            // deleted street is reported if its office was shown as "3", but not if both office
            // and code were shown empty.
            const QVariant v = acum && i < acum->size() ? acum->value(int(i)) : QVariant();
            if (textValoare(v) != textValoare(r.valori.value(i))) {
                schimbat = true;
                // An unnamed field still marks the reference as changed; it only stays out of the
                // list in brackets.
                if (!r.campuri[i].isEmpty())
                    schimbate << r.campuri[i];
            }
        }
        if (schimbat)
            s.referinte << r.nume + u' ' + r.modificat
                               + (schimbate.isEmpty() ? QString() : QStringLiteral(" (") + schimbate.join(QStringLiteral(", ")) + u')');
    }
    // The versions of the applications shown, by key (a Null version is 0).
    const std::vector<const Cerere*> cereri = distincte();
    QHash<qint64, qint64> acum;
    QList<qint64> chei;
    chei.reserve(qsizetype(cereri.size()));
    for (const Cerere* c : cereri)
        chei << c->id;
    // The keys are read in groups, so `acum` gathers the rows over the calls. A key still absent
    // after the last one has no row in Cereri.
    CheiInGrupuri(chei, [&](const QString& semne, const Params& p) {
        db.forEachRow(QStringLiteral("SELECT CerereID, Versiune FROM Cereri WHERE CerereID IN (") + semne + u')', p,
                      [&](const RowView& r) { acum.insert(r.integer(0), r.isNull(1) ? 0 : r.integer(1)); });
    });
    for (const Cerere* c : cereri) {
        // Shown with version 7 and now at 9, an application is named as changed unless 9 is a mark
        // drawn here; at 7 it is passed over.
        const auto gasit = acum.constFind(c->id);
        if (gasit == acum.constEnd())
            s.sterse << nume(*c);
        else if (*gasit != c->versiune && !MarcaDeAici(*gasit))
            s.modificate << nume(*c); // changed by another PC, not by a save on this one
    }
    return s;
}

QString CereriAfisate::Intrebare(const Schimbari& s, const QString& actiune, Randuri ce) const
{
    // The count is of distinct applications, so an application added once for each member counts
    // as one.
    QStringList text{QStringLiteral("Lista afisata are %1; pe alt calculator dupa ce lista a fost afisata:")
                         .arg(Numarat(qint64(distincte().size()), QStringLiteral("cerere"), QStringLiteral("cereri")))};
    for (const QString& c : s.sterse)
        text << QStringLiteral("- ") + c + QStringLiteral(" a fost stearsa");
    for (const QString& c : s.modificate)
        text << QStringLiteral("- ") + c + QStringLiteral(" a fost modificata");
    for (const QString& r : s.referinte)
        text << QStringLiteral("- ") + r;
    // The closing question depends on what will be written: the rows as shown, or a document made
    // from the current register.
    text << QStringLiteral("Lista afisata nu mai este cea curenta.")
         << (ce == Randuri::Afisate
                 ? QStringLiteral("Doriti totusi %1 randurilor afisate?").arg(actiune)
                 : QStringLiteral("Documentul se face din registru, asa cum este acum. Doriti totusi %1?").arg(actiune));
    return text.join(u'\n');
}

bool CereriAfisate::Acceptate(Database& db, const QString& actiune, const QString& urmare, Randuri ce) const
{
    Schimbari s;
    try {
        // A failed read refuses the action, because an unchecked list must not pass for an
        // unchanged one. Only DbError is caught here.
        s = Cauta(db);
    } catch (const DbError& e) {
        ui().message(CauzaEroare(e) + QStringLiteral(" De aceea ") + urmare + u'.', MsgIcon::Critical);
        return false;
    }
    // With no change the question is neither built nor shown.
    return s.empty() || confirmIrreversible(Intrebare(s, actiune, ce), MsgIcon::Warning);
}

} // namespace kestrova::rapoarte
