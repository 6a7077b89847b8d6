#include "reports/fereastrarapoarte.h"

#include "core/globals.h"
#include "reference/primarie.h"

namespace kestrova::rapoarte {

const QStringList& TipuriRaport()
{
    static const QStringList tipuri = {
        QStringLiteral("Toate cererile"),
        QStringLiteral("In plata"),
        QStringLiteral("Suspendate"),
        QStringLiteral("Incetate"),
        QStringLiteral("Respinse"),
        QStringLiteral("Lista copii care implinesc 18 ani"),
        QStringLiteral("Lista copii care au adeverinte de scolarizare"),
        QStringLiteral("Lista copii care nu au adeverinte de scolarizare"),
        QStringLiteral("Lista copii care implinesc 7 ani in anul curent"),
        QStringLiteral("Anexa 3 - Plati noi + repuneri"),
        QStringLiteral("Anexa 3 - Noi"),
        QStringLiteral("Anexa 3 - Repuneri"),
        QStringLiteral("Anexa 4 - Modificari/Incetari"),
        QStringLiteral("Anexa 4 - Suspendari"),
        QStringLiteral("Anexa 4 - Modificari/Incetari/Susp/Reluari"),
        QStringLiteral("Cereri - 6 luni"),
        QStringLiteral("Lista acte care expira in luna curenta"),
        QStringLiteral("Lista copii"),
        QStringLiteral("Lista adulti"),
        QStringLiteral("Lista toti beneficiarii"),
        QStringLiteral("Borderou beneficiari"),
        QStringLiteral("Lista membrii"),
    };
    return tipuri;
}

QStringList OrdonariRaport(bool cuNr)
{
    QStringList l = {QStringLiteral("Ordinea introducerii datelor"), QStringLiteral("NrCerere"),
                     QStringLiteral("Nume, Prenume"), QStringLiteral("Strada")};
    if (cuNr)
        l.append(QStringLiteral("Nr"));
    return l;
}

const QStringList& TipuriCerere()
{
    static const QStringList l = {QStringLiteral("Toate"), QStringLiteral("Complementare"),
                                  QStringLiteral("Monoparentale")};
    return l;
}

const QStringList& FormatePagina()
{
    static const QStringList l = {QStringLiteral("A3"), QStringLiteral("A4"), QStringLiteral("A5")};
    return l;
}

OptiuniAratate OptiuniPentru(int tip)
{
    OptiuniAratate o;
    o.tipCerere = tip >= 0 && tip <= 4;
    o.membrii = tip == 1;
    o.nrLuni = tip == 15;
    o.borderou = tip == 20;
    return o;
}

bool ArataButoaneBAS(const QString& localitate, const QString& codFiscal, const QString& localitateBAS,
                     const QString& codFiscalBAS)
{
    const QString loc = localitateBAS.trimmed();
    if (!loc.isEmpty() && localitate.trimmed().compare(loc, Qt::CaseInsensitive) == 0)
        return true;
    const QString cod = codFiscalBAS.trimmed();
    return !cod.isEmpty() && codFiscal.trimmed() == cod;
}

bool ArataButoaneBAS(Database& db)
{
    const std::optional<Row> r = primarie::PrimulRand(db);
    if (!r)
        return false;
    return ArataButoaneBAS(r->text(QStringLiteral("Localitate")), r->text(QStringLiteral("CodFiscal")),
                           LocalitateBAS, CodFiscalBAS);
}

Mediu MediuExport(int tip)
{
    return tip >= 5 && tip <= 7 ? Mediu::Grila : Mediu::Foaie;
}

bool FoaieProprie(int tip)
{
    return tip == 15 || tip == 20 || tip == 21;
}

} // namespace kestrova::rapoarte
