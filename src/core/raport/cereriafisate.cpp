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

void CereriAfisate::Incepe(Database& db)
{
    Goleste();
    m_versiuneDate = versiuneDate(db);
}

void CereriAfisate::Adauga(qint64 cerere, qint64 versiune, const QString& nume)
{
    // A name is kept once per application.
    if (m_numite.contains(cerere))
        return;
    m_numite.insert(cerere);
    m_cereri.push_back({cerere, versiune, nume.isNull() ? QStringLiteral("") : nume});
}

void CereriAfisate::Adauga(qint64 cerere, qint64 versiune)
{
    m_cereri.push_back({cerere, versiune, QString()});
}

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
    return m_numire(&c - m_cereri.data());
}

void CereriAfisate::Adauga(qint64 cerere, const QVariant& versiune, const QString& nume)
{
    Adauga(cerere, versiune.isNull() ? 0 : versiune.toLongLong(), nume);
}

QString CereriAfisate::Nume(const QString& nrCerere, const QString& titular)
{
    return QStringLiteral("cererea nr. %1 (%2)").arg(nrCerere.trimmed(), titular.trimmed());
}

void CereriAfisate::Goleste()
{
    m_versiuneDate = 0;
    m_cereri.clear();
    m_numite.clear();
    m_numire = nullptr;
}

CereriAfisate::Schimbari CereriAfisate::Cauta(Database& db) const
{
    Schimbari s;
    if (m_cereri.empty() || versiuneDate(db) == m_versiuneDate)
        return s;
    // The versions of the applications shown, by key (a Null version is 0).
    const std::vector<const Cerere*> cereri = distincte();
    QHash<qint64, qint64> acum;
    QList<qint64> chei;
    chei.reserve(qsizetype(cereri.size()));
    for (const Cerere* c : cereri)
        chei << c->id;
    CheiInGrupuri(chei, [&](const QString& semne, const Params& p) {
        db.forEachRow(QStringLiteral("SELECT CerereID, Versiune FROM Cereri WHERE CerereID IN (") + semne + u')', p,
                      [&](const RowView& r) { acum.insert(r.integer(0), r.isNull(1) ? 0 : r.integer(1)); });
    });
    for (const Cerere* c : cereri) {
        const auto gasit = acum.constFind(c->id);
        if (gasit == acum.constEnd())
            s.sterse << nume(*c);
        else if (*gasit != c->versiune)
            s.modificate << nume(*c);
    }
    return s;
}

QString CereriAfisate::Intrebare(const Schimbari& s, const QString& actiune, Randuri ce) const
{
    QStringList text{QStringLiteral("Lista afisata are %1; pe alt calculator dupa ce lista a fost afisata:")
                         .arg(Numarat(qint64(distincte().size()), QStringLiteral("cerere"), QStringLiteral("cereri")))};
    for (const QString& c : s.sterse)
        text << QStringLiteral("- ") + c + QStringLiteral(" a fost stearsa");
    for (const QString& c : s.modificate)
        text << QStringLiteral("- ") + c + QStringLiteral(" a fost modificata");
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
        s = Cauta(db);
    } catch (const DbError& e) {
        ui().message(CauzaEroare(e) + QStringLiteral(" De aceea ") + urmare + u'.', MsgIcon::Critical);
        return false;
    }
    return s.empty() || confirmIrreversible(Intrebare(s, actiune, ce), MsgIcon::Warning);
}

} // namespace kestrova::rapoarte
